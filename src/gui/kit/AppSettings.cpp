/*
 * Holds the table of appearance defaults, writes it to the settings file and turns stored values
 * back into colours and fonts for widgets. The first call of Settings() constructs the object,
 * whose constructor runs LoadFont, so the defaults are in place before that call returns. Font
 * sizes pass through two steps: the base size is multiplied by the font scale when written, and
 * the resulting points become pixels when read. The static readers go through Settings(), while
 * the size helpers work only on the font they are given.
 */
#include "gui/kit/AppSettings.h"

#include "gui/kit/Colors.h"

#include <QApplication>
#include <QDebug>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

enum class SettingKind { Boolean, Integer, Real, Colour, Font };

// One default of the file. Colours use `colour`; fonts `number` as the base size and `bold`; integers, reals and
// booleans `number`.
struct SettingDefault {
    // The part before the first slash becomes the section of the INI file: "PageTitle/Height" is
    // stored as Height under [PageTitle].
    const char* key;
    SettingKind kind;
    // A double holds every int exactly, so integer settings come back unchanged from the cast in
    // settingValue.
    double number;
    QColor colour;
    bool bold;
};

constexpr SettingDefault boolKey(const char* key, bool on) {
    return {key, SettingKind::Boolean, on ? 1.0 : 0.0, QColor(), false};
}
constexpr SettingDefault intKey(const char* key, int n) {
    return {key, SettingKind::Integer, double(n), QColor(), false};
}
constexpr SettingDefault realKey(const char* key, double x) {
    return {key, SettingKind::Real, x, QColor(), false};
}
constexpr SettingDefault colourKey(const char* key, QColor c) {
    return {key, SettingKind::Colour, 0, c, false};
}
constexpr SettingDefault rgbKey(const char* key, int r, int g, int b) {
    return {key, SettingKind::Colour, 0, QColor(r, g, b), false};
}
// The base is the size before scaling; settingValue applies the font scale when the row is
// written.
constexpr SettingDefault boldFontKey(const char* key, int base) {
    return {key, SettingKind::Font, double(base), QColor(), true};
}
constexpr SettingDefault normalFontKey(const char* key, int base) {
    return {key, SettingKind::Font, double(base), QColor(), false};
}

// Written after "FullScreen" and "GlobalFontScaling", in this order.
constexpr std::array kSettingDefaults{
    rgbKey("TouchScreen/BackColor", 0, 0, 0),
    intKey("PageTitle/Height", 36),
    rgbKey("PageTitle/TextColor", 255, 255, 255),
    rgbKey("PageTitle/BackColor", 31, 31, 31),
    boldFontKey("PageTitle/Font", 18),
    intKey("ErrorButton/Width", 75),
    colourKey("ErrorButton/TextColor", Colors::white),
    colourKey("ErrorButton/BackColor", Colors::warningRed),
    colourKey("ErrorButton/BackColorChecked", Colors::warningRed),
    colourKey("ErrorButton/ValueBackColor", Colors::warningRed),
    boldFontKey("ErrorButton/Font", 17),
    normalFontKey("MessageWindow/Font", 12),
    normalFontKey("ErrorPopupWindow/Font", 12),
    intKey("PageHelp/Height", 30),
    rgbKey("PageHelp/TextColor", 255, 255, 255),
    rgbKey("PageHelp/BackColor", 128, 128, 128),
    normalFontKey("PageHelp/Font", 14),
    intKey("DataTable/RowHeight", 24),
    rgbKey("DataTable/TextColor", 255, 255, 255),
    rgbKey("DataTable/PressedTextColor", 0, 0, 0),
    rgbKey("DataTable/BackColor", 128, 128, 128),
    normalFontKey("DataTable/Font", 10),
    boldFontKey("DataTable/HeaderFont", 12),
    intKey("TouchControl/ShadowSize", 12),
    rgbKey("TouchControl/ShadowColor", 64, 64, 64),
    boolKey("TouchButton/TriggerEventOnDown", false),
    boolKey("TouchButton/DrawInnerBorderLines", false),
    boolKey("TouchButton/DrawOuterBorderLines", true),
    rgbKey("TouchButton/TextColor", 255, 255, 255),
    rgbKey("TouchButton/PressedTextColor", 0, 0, 0),
    rgbKey("TouchButton/BackColor", 128, 128, 128),
    boldFontKey("TouchButton/Font", 11),
    normalFontKey("TouchButton/ValueFont", 11),
    boolKey("TouchButton/PopUp/Shadow", false),
    boolKey("KeyPad/Shadow", false),
    boldFontKey("KeyPad/TextButtonFont", 10),
    boldFontKey("KeyPad/DigitButtonFont", 14),
    boldFontKey("KeyPad/IndicatorFont", 15),
    boldFontKey("KeyPad/TitleFont", 10),
    boldFontKey("KeyPad/SingleTitleFont", 10),
    boolKey("KeyBoard/Shadow", false),
    boldFontKey("KeyBoard/TextButtonFont", 11),
    boldFontKey("KeyBoard/CharacterButtonFont", 14),
    boldFontKey("KeyBoard/IndicatorFont", 15),
    boldFontKey("KeyBoard/TitleFont", 14),
    boolKey("TablePopup/Shadow", false),
    boldFontKey("TablePopup/TableFont", 12),
    boldFontKey("TablePopup/TitleFont", 10),
    boldFontKey("TablePopup/TextButtonFont", 10),
    intKey("StandardTable/RowHeight", 28),
    boldFontKey("StandardTable/TableFont", 11),
    boldFontKey("StandardTable/SmallTableFont", 10),
    intKey("ToolBar/Padding/Left", 8),
    intKey("ToolBar/Padding/Right", 8),
    intKey("ToolBar/Padding/Top", 8),
    intKey("ToolBar/Padding/Bottom", 8),
    intKey("ToolBar/Button/Width", 68),
    intKey("ToolBar/Button/Height", 68),
    rgbKey("ToolBar/Button/TextColor", 255, 255, 255),
    rgbKey("ToolBar/Button/PressedTextColor", 0, 0, 0),
    rgbKey("ToolBar/Button/BackColor", 128, 128, 128),
    boldFontKey("ToolBar/Button/Font", 11),
    normalFontKey("ToolBar/Button/ValueFont", 11),
    colourKey("MenuScreen/BackColor", Colors::lightestGray),
    realKey("MenuScreen/BackGradient", 0.24),
    intKey("MenuScreen/Button/Width", 68),
    intKey("MenuScreen/Button/Height", 68),
    rgbKey("MenuScreen/Button/TextColor", 255, 255, 255),
    rgbKey("MenuScreen/Button/PressedTextColor", 0, 0, 0),
    rgbKey("MenuScreen/Button/BackColor", 128, 128, 128),
    boldFontKey("MenuScreen/Button/Font", 9),
    normalFontKey("MenuScreen/Button/ValueFont", 11),
    boldFontKey("MenuScreen/Label/Font", 12),
    boldFontKey("MenuScreen/Label/SmallFont", 9),
    boldFontKey("MenuScreen/Title/Font", 10),
    boldFontKey("TestPatterns/ButtonFont", 9),
    colourKey("BackgroundLabels/BackColor", Colors::midGray),
    normalFontKey("BackgroundLabels/Font", 12),
};

const QString kFullScreenKey = QStringLiteral("FullScreen");
const QString kFontScaleKey = QStringLiteral("GlobalFontScaling");

// Turns a row into the type its readers expect. This matters because colorValue and fontValue
// check the stored type exactly and do not convert a number.
QVariant settingValue(const SettingDefault& row, double fontScale) {
    switch (row.kind) {
    case SettingKind::Boolean:
        return row.number != 0;
    case SettingKind::Integer:
        return static_cast<int>(row.number);
    case SettingKind::Real:
        return row.number;
    case SettingKind::Colour:
        return QColor(row.colour.red(), row.colour.green(), row.colour.blue(), 255);
    case SettingKind::Font: {
        // Adding 0.5 before the cast rounds to the nearest whole point. With the scale at 1.1, a
        // base of 18 gives 19.8 and is stored as 20, and a base of 11 gives 12.1 and is stored as
        // 12.
        QFont font(QStringLiteral("Arial"), static_cast<int>(row.number * fontScale + 0.5),
                   row.bold ? QFont::Bold : QFont::Normal, false);
        return font;
    }
    }
    // Reached only by a kind outside the enumeration; the result is an invalid QVariant.
    return {};
}

} // namespace

AppSettings::AppSettings(const QString& organization, const QString& application)
    : QSettings(QSettings::IniFormat, QSettings::UserScope, organization, application) {
    qDebug("AppSettings INI file at %s", qUtf8Printable(fileName()));
    LoadFont();
    // Widgets without a font of their own (and pop-up windows, which do not inherit one) use the application's
    // default font: it follows the same one-point-one-pixel rule. Every GUI widget reads the settings when it is
    // built, so this runs before the first one shows.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        const QFont base = QApplication::font();
        // Qt reports a pixel size of -1 for a font sized in points, so a font already set in
        // pixels is left alone.
        if (base.pixelSize() <= 0)
            QApplication::setFont(screenFont(base));
    }
}

AppSettings::~AppSettings() {
    sync();
}

// Overwrites the listed keys only; other keys in the file stay as they are. The scale has to be
// settled before the loop, since every font row is multiplied by it.
void AppSettings::LoadFont() {
    setValue(kFullScreenKey, false);
    setValue(kFontScaleKey, m_fontScale);
    // Read back what was just written: an edit of the file never reaches the fonts.
    m_fontScale = value(kFontScaleKey).toDouble();
    for (const SettingDefault& row : kSettingDefaults)
        setValue(QString::fromLatin1(row.key), settingValue(row, m_fontScale));
    sync();
}

// Built from the same table LoadFont walks, so a new row appears in both. The two leading keys are
// named separately in each and must be kept in step by hand.
QStringList AppSettings::defaultKeys() {
    QStringList keys{kFullScreenKey, kFontScaleKey};
    for (const SettingDefault& row : kSettingDefaults)
        keys.append(QString::fromLatin1(row.key));
    return keys;
}

// A missing key gives an invalid QVariant, which matches neither type and so ends as an invalid
// QColor. Callers can test the result with isValid().
QColor AppSettings::colorValue(const QString& key) {
    const QVariant stored = Settings().value(key);
    if (stored.typeId() == QMetaType::QColor)
        return stored.value<QColor>();
    // A colour written by hand as text ("#ff0000", "red"); anything else is no colour.
    if (stored.typeId() == QMetaType::QString)
        return QColor::fromString(stored.toString());
    return QColor();
}

// For a missing key or a value of another type, QFont() supplies the application's default font.
QFont AppSettings::fontValue(const QString& key) {
    const QVariant stored = Settings().value(key);
    if (stored.typeId() == QMetaType::QFont)
        return screenFont(stored.value<QFont>());
    return screenFont(QFont());
}

// Setting a pixel size clears the point size, so a second pass changes nothing and the other
// helpers can call this on any font. A size of 10.5 points becomes 11 pixels, and 0.3 rounds to 0
// and is raised to 1, because Qt rejects a pixel size of zero.
QFont AppSettings::screenFont(QFont font) {
    if (font.pixelSize() <= 0 && font.pointSizeF() > 0)
        font.setPixelSize(std::max(1, qRound(font.pointSizeF())));
    return font;
}

int AppSettings::fontPixels(const QFont& font) {
    return screenFont(font).pixelSize();
}

// The change is added after conversion to pixels, so it means the same for point-sized fonts. A
// 12-pixel font with -4 becomes 8, and with -20 it stops at 1.
QFont AppSettings::resizedFont(const QFont& font, int pixels) {
    QFont sized = screenFont(font);
    sized.setPixelSize(std::max(1, sized.pixelSize() + pixels));
    return sized;
}

// Clamping comes before the cast because converting a double beyond the range of int is undefined.
// A 15-pixel font times 1.5 gives 22.5 and becomes 23; times 0.01 it gives 0.15 and becomes 1.
QFont AppSettings::scaledFont(const QFont& font, double factor) {
    QFont sized = screenFont(font);
    const double scaled = sized.pixelSize() * factor;
    // A factor that is not a number or is infinite leaves the size as it was.
    if (std::isfinite(scaled))
        sized.setPixelSize(static_cast<int>(std::clamp(scaled, 1.0, 1000.0) + 0.5));
    return sized;
}

// The local static is built once, even if several threads call first. The constructor and LoadFont
// must not call Settings(), colorValue or fontValue, since re-entering the initialisation of a
// local static is undefined.
AppSettings& Settings() {
    static AppSettings settings(QStringLiteral("Orvel"), QStringLiteral("ZRV"));
    return settings;
}
