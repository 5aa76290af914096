/*
 * Fills a per-user INI file with a fixed table of default sizes, colours, fonts and switches, and
 * reads colours and fonts back by key. The first call of Settings() builds the shared object,
 * whose constructor runs LoadFont and so writes the whole table over what the file held under
 * those keys. settingValue turns a row into a QVariant of the type its kind asks for, and
 * colorValue and fontValue test for that type when they read. A value changed later through
 * setValue therefore lasts until the next start.
 */
#include "gui/shell/AppSettings.h"

#include "gui/shell/Colors.h"

#include <QDebug>
#include <array>

namespace {

// The kind decides which fields of a row are read and which QVariant type is stored, so a new kind
// needs its own case in settingValue.
enum class SettingKind { Boolean, Integer, Real, Colour, Font };

// One default of the file. Colours use `colour`; fonts `number` as the base size and `bold`; integers, reals and
// booleans `number`.
struct SettingDefault {
    const char* key;
    SettingKind kind;
    // Holds booleans as 1.0 or 0.0 and integers as doubles, which is exact for any 32-bit int, so
    // the cast back in settingValue loses nothing.
    double number;
    QColor colour;
    bool bold;
};

constexpr SettingDefault boolean(const char* key, bool on) {
    return {key, SettingKind::Boolean, on ? 1.0 : 0.0, QColor(), false};
}
constexpr SettingDefault integer(const char* key, int n) {
    return {key, SettingKind::Integer, double(n), QColor(), false};
}
constexpr SettingDefault real(const char* key, double x) {
    return {key, SettingKind::Real, x, QColor(), false};
}
constexpr SettingDefault colour(const char* key, QColor c) {
    return {key, SettingKind::Colour, 0, c, false};
}
constexpr SettingDefault rgb(const char* key, int r, int g, int b) {
    return {key, SettingKind::Colour, 0, QColor(r, g, b), false};
}
// The base is the size before scaling; settingValue multiplies it by the font scale.
constexpr SettingDefault boldFont(const char* key, int base) {
    return {key, SettingKind::Font, double(base), QColor(), true};
}
constexpr SettingDefault normalFont(const char* key, int base) {
    return {key, SettingKind::Font, double(base), QColor(), false};
}

// Written after "FullScreen" and "GlobalFontScaling", in this order.
constexpr std::array kSettingDefaults{
    rgb("TouchScreen/BackColor", 0, 0, 0),
    integer("PageTitle/Height", 36),
    rgb("PageTitle/TextColor", 255, 255, 255),
    rgb("PageTitle/BackColor", 31, 31, 31),
    boldFont("PageTitle/Font", 18),
    integer("ErrorButton/Width", 75),
    colour("ErrorButton/TextColor", Colors::white),
    colour("ErrorButton/BackColor", Colors::warningRed),
    colour("ErrorButton/BackColorChecked", Colors::warningRed),
    colour("ErrorButton/ValueBackColor", Colors::warningRed),
    boldFont("ErrorButton/Font", 17),
    normalFont("MessageWindow/Font", 12),
    normalFont("ErrorPopupWindow/Font", 12),
    integer("PageHelp/Height", 30),
    rgb("PageHelp/TextColor", 255, 255, 255),
    rgb("PageHelp/BackColor", 128, 128, 128),
    normalFont("PageHelp/Font", 14),
    integer("DataTable/RowHeight", 24),
    rgb("DataTable/TextColor", 255, 255, 255),
    rgb("DataTable/PressedTextColor", 0, 0, 0),
    rgb("DataTable/BackColor", 128, 128, 128),
    normalFont("DataTable/Font", 10),
    boldFont("DataTable/HeaderFont", 12),
    integer("TouchControl/ShadowSize", 12),
    rgb("TouchControl/ShadowColor", 64, 64, 64),
    boolean("TouchButton/TriggerEventOnDown", false),
    boolean("TouchButton/DrawInnerBorderLines", false),
    boolean("TouchButton/DrawOuterBorderLines", true),
    rgb("TouchButton/TextColor", 255, 255, 255),
    rgb("TouchButton/PressedTextColor", 0, 0, 0),
    rgb("TouchButton/BackColor", 128, 128, 128),
    boldFont("TouchButton/Font", 11),
    normalFont("TouchButton/ValueFont", 11),
    boolean("TouchButton/PopUp/Shadow", false),
    boolean("KeyPad/Shadow", false),
    boldFont("KeyPad/TextButtonFont", 10),
    boldFont("KeyPad/DigitButtonFont", 14),
    boldFont("KeyPad/IndicatorFont", 15),
    boldFont("KeyPad/TitleFont", 10),
    boldFont("KeyPad/SingleTitleFont", 10),
    boolean("KeyBoard/Shadow", false),
    boldFont("KeyBoard/TextButtonFont", 11),
    boldFont("KeyBoard/CharacterButtonFont", 14),
    boldFont("KeyBoard/IndicatorFont", 15),
    boldFont("KeyBoard/TitleFont", 14),
    boolean("TablePopup/Shadow", false),
    boldFont("TablePopup/TableFont", 12),
    boldFont("TablePopup/TitleFont", 10),
    boldFont("TablePopup/TextButtonFont", 10),
    integer("StandardTable/RowHeight", 28),
    boldFont("StandardTable/TableFont", 11),
    boldFont("StandardTable/SmallTableFont", 10),
    integer("ToolBar/Padding/Left", 8),
    integer("ToolBar/Padding/Right", 8),
    integer("ToolBar/Padding/Top", 8),
    integer("ToolBar/Padding/Bottom", 8),
    integer("ToolBar/Button/Width", 68),
    integer("ToolBar/Button/Height", 68),
    rgb("ToolBar/Button/TextColor", 255, 255, 255),
    rgb("ToolBar/Button/PressedTextColor", 0, 0, 0),
    rgb("ToolBar/Button/BackColor", 128, 128, 128),
    boldFont("ToolBar/Button/Font", 11),
    normalFont("ToolBar/Button/ValueFont", 11),
    colour("MenuScreen/BackColor", Colors::lightestGray),
    real("MenuScreen/BackGradient", 0.24),
    integer("MenuScreen/Button/Width", 68),
    integer("MenuScreen/Button/Height", 68),
    rgb("MenuScreen/Button/TextColor", 255, 255, 255),
    rgb("MenuScreen/Button/PressedTextColor", 0, 0, 0),
    rgb("MenuScreen/Button/BackColor", 128, 128, 128),
    boldFont("MenuScreen/Button/Font", 9),
    normalFont("MenuScreen/Button/ValueFont", 11),
    boldFont("MenuScreen/Label/Font", 12),
    boldFont("MenuScreen/Label/SmallFont", 9),
    boldFont("MenuScreen/Title/Font", 10),
    boldFont("TestPatterns/ButtonFont", 9),
    colour("BackgroundLabels/BackColor", Colors::midGray),
    normalFont("BackgroundLabels/Font", 12),
};

// LoadFont and defaultKeys share these two constants, so the list of keys cannot drift from what
// is written.
const QString kFullScreenKey = QStringLiteral("FullScreen");
const QString kFontScaleKey = QStringLiteral("GlobalFontScaling");

QVariant settingValue(const SettingDefault& row, double fontScale) {
    switch (row.kind) {
    case SettingKind::Boolean:
        return row.number != 0;
    case SettingKind::Integer:
        return static_cast<int>(row.number);
    case SettingKind::Real:
        return row.number;
    case SettingKind::Colour:
        // Rebuilt from the three channels with alpha 255, so the stored colour is opaque whatever
        // alpha the table's colour has.
        return QColor(row.colour.red(), row.colour.green(), row.colour.blue(), 255);
    case SettingKind::Font: {
        // Adding 0.5 before the cast rounds a positive size to the nearest whole point: base 18 at
        // scale 1.25 gives 22.5, then 23.0, so 23; base 17 gives 21.25, then 21.75, so 21.
        QFont font(QStringLiteral("Arial"), static_cast<int>(row.number * fontScale + 0.5),
                   row.bold ? QFont::Bold : QFont::Normal, false);
        return font;
    }
    }
    // Reached only by a kind outside the enum; the result is an invalid QVariant.
    return {};
}

} // namespace

AppSettings::AppSettings(const QString& organization, const QString& application)
    : QSettings(QSettings::IniFormat, QSettings::UserScope, organization, application) {
    qDebug("AppSettings INI file at %s", qUtf8Printable(fileName()));
    LoadFont();
}

AppSettings::~AppSettings() {
    sync();
}

// Resets the file to the defaults. The scale has to be settled before the loop, as each font row
// is multiplied by it while it is written.
void AppSettings::LoadFont() {
    setValue(kFullScreenKey, false);
    setValue(kFontScaleKey, m_fontScale);
    // Read back what was just written: an edit of the file never reaches the fonts.
    m_fontScale = value(kFontScaleKey).toDouble();
    for (const SettingDefault& row : kSettingDefaults)
        setValue(QString::fromLatin1(row.key), settingValue(row, m_fontScale));
    // Puts the values on disk at once instead of leaving that to the event loop.
    sync();
}

// Gives the keys in the order LoadFont writes them, the two global ones first. A row added to the
// table shows up here without further work.
QStringList AppSettings::defaultKeys() {
    QStringList keys{kFullScreenKey, kFontScaleKey};
    for (const SettingDefault& row : kSettingDefaults)
        keys.append(QString::fromLatin1(row.key));
    return keys;
}

// A key that is not in the file gives an invalid QVariant, which passes neither test, so the
// caller gets an invalid QColor. Text that names no colour ends the same way, through fromString.
QColor AppSettings::colorValue(const QString& key) {
    const QVariant stored = Settings().value(key);
    if (stored.typeId() == QMetaType::QColor)
        return stored.value<QColor>();
    // A colour written by hand as text ("#ff0000", "red"); anything else is no colour.
    if (stored.typeId() == QMetaType::QString)
        return QColor::fromString(stored.toString());
    return QColor();
}

// Unlike colours, fonts have no text form here: a missing key or a font written as plain text
// gives QFont(), the application's default font.
QFont AppSettings::fontValue(const QString& key) {
    const QVariant stored = Settings().value(key);
    if (stored.typeId() == QMetaType::QFont)
        return stored.value<QFont>();
    return QFont();
}

// Built on the first call and destroyed at program exit. That first call must come after this
// file's own constants are initialised, as the constructor uses the key strings above.
AppSettings& Settings() {
    static AppSettings settings(QStringLiteral("Orvel"), QStringLiteral("ZRV"));
    return settings;
}
