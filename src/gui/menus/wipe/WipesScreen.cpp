/*
 * Shows the wipe patterns as a grid of buttons and edits the wipe of one bank at a time. Each bank
 * has its own list of Property objects, built from one table and read by index; the selected bank
 * is itself a property, and its text is also the device that values are sent to. Handlers send a
 * choice to the frame and update the page's copies, from which the setUp methods derive which
 * buttons show and which knob mode applies. Enumerations must be registered before the values that
 * name them, and properties must exist before the controls are made.
 */
#include "gui/menus/wipe/WipesScreen.h"

#include "foundation/Property.h"
#include "foundation/PropertyNames.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/PopUpTypeSelect.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/color/ColorPickerPopUp.h"
#include "gui/menus/color/ColorPictures.h"
#include "gui/menus/wipe/WipePatternPictures.h"
#include "gui/shell/TouchScreenWindow.h"
#include "model/WindowGeometry.h"

#include <iterator>

namespace {

constexpr int kWipeToolBarButtons = 10;
constexpr int kWipeButtonBarButtons = 9;
constexpr QColor kWipeCyan{0, 255, 255};

// The banks by index: device string and "Banks" member.
const char* const kWipeBankNames[WipesScreen::kBanks] = {propword::StageME1, propword::StageME2, propword::StagePGM};

// The text part of an enumeration member. The colours are not here because wipeBuildEnum() gives
// one pair to the whole enumeration.
struct WipeEnumMember {
    const char* name;
    const char* label;
    const char* abbreviation;
};

// Enumerations the DVE page owns; the wipe page registers them only when nothing has yet.
const WipeEnumMember kWipeBorderModes[] = {
    {"Off", "Off", "Off"},
    {"Hard", "Hard", "Hard"},
    {"Soft", "Soft", "Soft"},
    {"Halo", "Halo", "Halo"},
    {"Inside Halo", "Inside Halo", "In Halo"},
    {"Outside Halo", "Outside Halo", "Out Halo"},
};
// Custom must stay first: setButtonBarAspectBtnState() takes value 0 as the custom ratio and
// offers its button only then.
const WipeEnumMember kWipeAspectRatios[] = {
    {"Custom", "Custom", "Custom"}, {"1:1", "1:1", "1:1"}, {"3:2", "3:2", "3:2"},
    {"4:3", "4:3", "4:3"},          {"5:4", "5:4", "5:4"}, {"16:9", "16:9", "16:9"},
};

// N is deduced from the array, so a member added to a table needs no count to be changed with it.
template <std::size_t N>
Enum* wipeBuildEnum(const char* name, const WipeEnumMember (&members)[N], QColor back, QColor text) {
    // Never destroyed, so it stays registered through the whole shutdown.
    auto* e = new Enum(name);
    // The table's order decides the members' values: in the border modes Off is 0 and Hard is 1,
    // which the conversion for the frame relies on.
    for (const WipeEnumMember& m : members)
        e->addMember(m.name, m.label, m.abbreviation, back, text);
    return e;
}

// An enumeration already registered under the name wins and the local table is ignored. The check
// runs from the constructor; during static initialisation, whose order across source files is not
// fixed, it could come before the other definition exists.
template <std::size_t N> void wipeRegisterIfAbsent(const char* name, const WipeEnumMember (&members)[N]) {
    if (!Enum::all().contains(QString::fromLatin1(name)))
        wipeBuildEnum(name, members, Colors::functionButtonColor, Colors::white);
}

// The names must match kWipeBankNames, because getSelectedBankIndex() finds a bank by comparing
// the two.
const WipeEnumMember kWipeBankMembers[] = {
    {"M/E 1", "M/E 1", "M/E 1"}, {"M/E 2", "M/E 2", "M/E 2"}, {"PGM", "PGM", "PGM"}};
const WipeEnumMember kWipeDirections[] = {
    {"Normal", "Normal", "Normal"}, {"Reverse", "Reverse", "Reverse"}, {"N/R", "N/R", "N/R"}};

// Which of the page's values a tool-bar button shows.
enum WipeToolValue { kWipeNoValue, kWipeBankValue, kWipeDirectionValue, kWipeEdgeValue, kWipeAspectValue,
                     kWipePositionValue };

// The fixed part of one tool bar button. The value is named by a WipeToolValue rather than stored,
// because it belongs to the page and is read only when getHorizToolBarData() fills its table.
struct WipeToolRow {
    int behavior;
    bool visible;
    WipeToolValue value;
    const char* text;
    QColor valueBack;
    QColor valueText;
    QColor back;
    QColor textColor;
};

// A row's place is its button's index, so the page's button constants must agree with this order:
// Bank is row 0, Direction 2, Edge 3, Aspect Ratio 6 and Position 7. The invisible rows keep those
// places.
const WipeToolRow kWipeToolRows[kWipeToolBarButtons] = {
    {TouchButton::PopUp, true, kWipeBankValue, "Bank", Colors::yellow, Colors::black, Colors::subMenuButtonColor,
     Colors::white},
    {TouchButton::Click, false, kWipeNoValue, "", Colors::empty, Colors::empty, Colors::empty, Colors::empty},
    {TouchButton::PopUp, true, kWipeDirectionValue, "Direction@0.9", Colors::darkBlue, Colors::white,
     Colors::functionButtonColor, Colors::white},
    {TouchButton::Click, true, kWipeEdgeValue, "Edge", Colors::darkBlue, Colors::white, Colors::functionButtonColor,
     Colors::white},
    {TouchButton::Click, false, kWipeNoValue, "", Colors::empty, Colors::empty, Colors::empty, Colors::empty},
    {TouchButton::Click, false, kWipeNoValue, "", Colors::empty, Colors::empty, Colors::empty, Colors::empty},
    {TouchButton::PopUp, true, kWipeAspectValue, "Aspect\nRatio", Colors::darkBlue, Colors::white,
     Colors::functionButtonColor, Colors::white},
    {TouchButton::Toggle, true, kWipePositionValue, "Position", kWipeCyan, Colors::black, Colors::functionButtonColor,
     Colors::white},
    {TouchButton::Click, false, kWipeNoValue, "", Colors::empty, Colors::empty, Colors::empty, Colors::empty},
    {TouchButton::Click, false, kWipeNoValue, "", Colors::empty, Colors::empty, Colors::functionButtonColor,
     Colors::empty},
};

// The button bar: all hidden at first; the page shows rows 3, 6 and 7 by its rules. Checkable rows toggle.
struct WipeBarRow {
    // An empty text also makes getHorizButtonBarData() give the button the empty text colour.
    const char* text;
    bool checkable;
    bool exclusive;
};
const WipeBarRow kWipeBarRows[kWipeButtonBarButtons] = {
    {"", false, false},
    {"", false, false},
    {"", false, false},
    {"Edge\nWidth\nColor", true, true},
    {"Set\nLimit", false, true},
    {"Adjust\nSpot\nlight", false, true},
    {"Custom\nAspect", true, true},
    {"Set\nPosition", true, true},
    {"", false, false},
};

// The knob mode each checked button-bar row chooses.
struct WipeKnobModeRow {
    int button;
    int mode;
};
// A button that is not listed here, such as Set Limit in row 4, leads to KnobModeNone.
const WipeKnobModeRow kWipeKnobModeRows[] = {
    {WipesScreen::EdgeWidthColorButton, WipesScreen::KnobModeEdge},
    {WipesScreen::CustomAspectButton, WipesScreen::KnobModeCustomAspect},
    {WipesScreen::SetPositionButton, WipesScreen::KnobModePosition},
};

// A bank's properties, in place order: name, label, value (an enumeration's member 0 where one is named), minimum,
// maximum, default; an invalid QVariant is "none".
struct WipePropertyRow {
    // Where enumName is set, the value column is not read: the property starts with member 0 of
    // that enumeration.
    const char* name;
    const char* label;
    const char* enumName;
    QVariant value, minimum, maximum, defaultValue;
};
// The order is that of the WipeProperty indexes, with which the page reads both this table and
// each bank's list. A row inserted here without its index shifts every later property.
const WipePropertyRow kWipePropertyRows[WipesScreen::kWipeProperties] = {
    {"WipePattern", "Pattern", nullptr, 0, 0, 12, QVariant()},
    {"WipeEdgeType", "Edge", "DVEBorderMode", QVariant(), QVariant(), QVariant(), QVariant()},
    {"WipeDirection", "Direction", "Direction", QVariant(), QVariant(), QVariant(), QVariant()},
    {"WipeAspectType", "WipeAspectType", "AspectRatio", QVariant(), QVariant(), QVariant(), QVariant()},
    {"WipeAspect", "Aspect", nullptr, 1.0f, 1.0f, 10.0f, 1.0f},
    {"WipeHPos", "H\nPos", nullptr, 0, -32767, 32767, QVariant()},
    {"WipeVPos", "V\nPos", nullptr, 0, -32767, 32767, QVariant()},
    {"WipeWidth", "Edge\nWidth", nullptr, 100, 0, 1000, QVariant()},
    {"WipePos", "WipePos", "OnOff", QVariant(), QVariant(), QVariant(), QVariant()},
    {"WipeHue", "Hue", nullptr, 0, 0, 360, QVariant()},
    {"WipeLuma", "Luma", nullptr, 0, 0, 100, QVariant()},
    {"WipeSat", "Sat", nullptr, 0, 0, 100, QVariant()},
};

// Layout: the grid's cells are 62 pixels with 4 between them.
constexpr int kWipeGridLeft = 200;
constexpr int kWipeTitleTop = 16;
constexpr int kWipeTitleHeight = 16;
// A cell and its spacing: 62 + 4 = 66.
constexpr int kWipeCellPitch = 66;
constexpr int kWipeGridSpacing = 4;
constexpr int kWipePatternInset = 6;
constexpr int kWipeWheelSide = 37;
constexpr int kWipeWheelRight = 14;
constexpr QSize kWipeResetSize{68, 36};
constexpr int kWipeResetGap = 5;

} // namespace

// Built when the program loads, so "Banks" can be looked up by the time a page is constructed.
// Only the pointer is constant: updateControlsMEChange() replaces the members in place.
Enum* const WipesScreen::_banksEnum =
    wipeBuildEnum("Banks", kWipeBankMembers, Colors::subMenuButtonColor, Colors::white);
Enum* const WipesScreen::_directionEnum =
    wipeBuildEnum("Direction", kWipeDirections, Colors::functionButtonColor, Colors::white);

WipesScreen::WipesScreen(QWidget* parent) : MenuScreen(parent) {
    // Both names are used by the EnumValue members set below and by createProperties(), so they
    // must be registered first.
    wipeRegisterIfAbsent("DVEBorderMode", kWipeBorderModes);
    wipeRegisterIfAbsent("AspectRatio", kWipeAspectRatios);
    // The list needs its full size before the loop below assigns by index.
    m_patternImages.resize(kPatterns);
    m_ePosition = EnumValue(QStringLiteral("OnOff"), 0);
    m_eDirection = EnumValue(QStringLiteral("Direction"), 0);
    m_eEdgeType = EnumValue(QStringLiteral("DVEBorderMode"), 0);
    m_eAspect = EnumValue(QStringLiteral("AspectRatio"), 0);
    title = QString::fromLatin1(getMenuScreen(MENU_WIPE));
    pagePrompt = QStringLiteral("Select and adjust the desired wipe pattern");
    for (int n = 0; n < kPatterns; ++n)
        m_patternImages[static_cast<std::size_t>(n)] = WipePatternPictures::patternPicture(n);
    menuButtonText = QStringLiteral("Wipes");
    setObjectName(QStringLiteral("WipesMenuScreen"));
    // Must precede createControls(): the tool bar table is filled only once and reads the bank
    // from m_pageProperties, which would still be empty.
    createProperties();
    createControls();
    // What the controller starts every bank with, as the page shows it until reported: the first pattern, no edge,
    // the first direction and aspect type, and the rows' edge width and custom aspect.
    showsUntilReported(prop::WP_Type, QStringLiteral("0"));
    showsUntilReported(prop::WP_EdgeType, QStringLiteral("5")); // Off
    showsUntilReported(prop::WP_Direction, QString::number(m_eDirection.value()));
    // The frame has its own numbers for the aspect types, so the enumeration's value is converted
    // here just as it is when a ratio is sent.
    showsUntilReported(prop::WP_AspectRatioType, QString::number(static_cast<int>(getAspectValueForEnum(m_eAspect))));
    // Read from the property table, so that what is shown until a report and the property's
    // starting value cannot drift apart.
    showsUntilReported(prop::WP_EdgeWidth, kWipePropertyRows[WipeWidth].value.toString());
    showsUntilReported(prop::WP_CustomAspectRatio, kWipePropertyRows[WipeAspect].value.toString());
}

// The colour picker is a child of the page's parent, so Qt would not delete it along with the
// page. The Property objects are held by plain pointers in lists and are freed here too.
WipesScreen::~WipesScreen() {
    delete m_pColorWheelButton;
    delete m_pColorPickerPopUp;
    delete m_pResetButton;
    for (QList<Property*>& properties : m_bankProperties)
        qDeleteAll(properties);
    qDeleteAll(m_pageProperties);
}

// Gives each bank its own Property objects, in the table's order. It appends without clearing, so
// it may run only once per page; a second run would double the lists.
void WipesScreen::createProperties() {
    m_bankProperties.resize(kBanks);
    for (QList<Property*>& properties : m_bankProperties) {
        for (const WipePropertyRow& row : kWipePropertyRows) {
            // The enumeration is found by name, which is why registration comes before this
            // method. Member 0 is the starting value, for example Off for the edge type.
            const QVariant value =
                row.enumName ? QVariant(EnumValue(QString::fromLatin1(row.enumName), 0)) : row.value;
            properties.append(new Property(row.name, row.label, value, row.minimum, row.maximum, row.defaultValue));
        }
    }
    m_pageProperties.append(new Property("Bank", "Bank", QVariant(EnumValue(QStringLiteral("Banks"), 0)), QVariant(),
                                         QVariant(), QVariant()));
}

MenuScreen::ButtonData* WipesScreen::getHorizToolBarData(int* size) {
    // Built on the first call, with the values the page holds then.
    static ButtonData table[kWipeToolBarButtons];
    // The table is shared by all pages of this class and is not rebuilt; later values reach the
    // buttons through setValue(), as in setUpHorizontalToolBar().
    static bool built = false;
    if (!built) {
        built = true;
        for (int i = 0; i < kWipeToolBarButtons; ++i) {
            const WipeToolRow& row = kWipeToolRows[i];
            QVariant value;
            switch (row.value) {
            case kWipeBankValue:
                // QList::value() gives a null pointer for an empty list, so a missing bank
                // property leaves the value invalid.
                value = m_pageProperties.value(0) ? m_pageProperties.at(0)->value() : QVariant();
                break;
            case kWipeDirectionValue:
                value = QVariant(m_eDirection);
                break;
            case kWipeEdgeValue:
                value = QVariant(m_eEdgeType);
                break;
            case kWipeAspectValue:
                value = QVariant(m_eAspect);
                break;
            case kWipePositionValue:
                value = QVariant(m_ePosition);
                break;
            case kWipeNoValue:
                break;
            }
            // The row's visible flag fills two fields, the second and the third.
            table[i] = {row.behavior, row.visible, row.visible, false, false, false, value, row.text, row.valueBack,
                        row.valueText, row.back, row.textColor};
        }
    }
    *size = kWipeToolBarButtons;
    return table;
}

// The buttons start invisible. The page then shows them through setButtonBarAspectBtnState(),
// setButtonBarSetPosState() and the edge type handler.
MenuScreen::ButtonData* WipesScreen::getHorizButtonBarData(int* size) {
    static ButtonData table[kWipeButtonBarButtons];
    static bool built = false;
    if (!built) {
        built = true;
        for (int i = 0; i < kWipeButtonBarButtons; ++i) {
            const WipeBarRow& row = kWipeBarRows[i];
            const bool hasText = row.text[0] != '\0';
            table[i] = {TouchButton::Click, false,          false,         row.checkable,
                        false,              row.exclusive,  QVariant(),    row.text,
                        Colors::empty,      Colors::empty,  Colors::functionButtonColor,
                        hasText ? Colors::white : Colors::empty};
        }
    }
    *size = kWipeButtonBarButtons;
    return table;
}

void WipesScreen::createControls() {
    // These flags are set ahead of the base's createControls() so that it already sees which bars
    // the page wants.
    hasKnobsToolbar = true;
    hasButtonBar = true;
    usesJoystick = true;
    MenuScreen::createControls();

    m_pPatternTitle = new TitleBar(this);
    m_pPatternTitle->setBackgroundBrush(QBrush(Colors::subTitleYellow));
    m_pPatternTitle->setText(QStringLiteral("Wipe Patterns"));
    m_pPatternTitle->setFont(titleFont);
    m_pPatternTitle->setAlignment(Qt::AlignCenter);

    m_pPatternBox = new ToolBox(this);
    m_pPatternBox->setNoBackground(true);
    m_pPatternBox->setColumns(m_iGridColumns);
    m_pPatternBox->setRows(m_iGridColumns);
    m_pPatternBox->setSpacingX(kWipeGridSpacing);
    m_pPatternBox->setSpacingY(kWipeGridSpacing);
    for (int n = 0; n < kPatterns; ++n) {
        auto* button = new TouchButton(this);
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setBorderStyle(TouchButton::Flat);
        button->setDrawOuterBorderLines(false);
        button->setNoBackground(true);
        button->setBackColor(Colors::empty);
        button->setInsetX(kWipePatternInset);
        button->setInsetY(kWipePatternInset);
        button->setBackImage(m_patternImages[static_cast<std::size_t>(n)]);
        // The tag is the pattern number. onButtonClicked() sends it, and setUpCanvas() relies on
        // the same number being the button's index in the box.
        button->setTag(n);
        connect(button, &TouchButton::clicked, this, &WipesScreen::onButtonClicked);
        // True is passed only with the last button, n == 12.
        m_pPatternBox->addButton(button, n == kPatterns - 1);
    }
    // Matches the pattern property, which starts at 0.
    m_pPatternBox->setActiveButton(0);

    m_pResetButton = newKnobResetButton();
    m_pResetButton->setAutoCheck(true);
    connect(m_pResetButton, &TouchButton::clicked, this, &WipesScreen::onKnobModifierButtonClicked);

    if (auto* window = qobject_cast<TouchScreenWindow*>(DUZUtilities::GetTouchScreenWindowObj()))
        connect(window, &TouchScreenWindow::signalOutSettingChanged, this, &WipesScreen::slotOutSettingChanged);

    // The small wheel is the colour pickers' own wheel, scaled down.
    m_pColorWheelButton = new TouchButton(this);
    m_pColorWheelButton->setBackImage(ColorPictures::colorWheel().scaled(
        kWipeWheelSide, kWipeWheelSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_pColorWheelButton->setCheckable(false);
    m_pColorWheelButton->setAutoCheck(true);
    m_pColorWheelButton->setAutoExclusive(true);
    m_pColorWheelButton->setNoBackground(true);
    m_pColorWheelButton->setBorderStyle(TouchButton::Flat);
    m_pColorWheelButton->setContentsMargins(0, 0, 0, 0);
    m_pColorWheelButton->setInsetX(0);
    m_pColorWheelButton->setInsetY(0);
    m_pColorWheelButton->setDrawOuterBorderLines(false);
    m_pColorWheelButton->setBackColor(Colors::empty);
    m_pColorWheelButton->hide();
    connect(m_pColorWheelButton, &TouchButton::clicked, this, &WipesScreen::onColorWheelPopupClicked);

    // Over the page: a child of the page's parent.
    m_pColorPickerPopUp = new ColorPickerPopUp(parentWidget());
    // Signal and slot each have two overloads, so qOverload names the one meant; the colour-only
    // signal goes to the colour-only slot, and the other pair carries an extra unsigned char.
    connect(m_pColorPickerPopUp, qOverload<QRgb>(&ColorPickerPopUp::ColorPickerSelect), this,
            qOverload<QRgb>(&WipesScreen::onColorPickerPopUpColorSelect));
    connect(m_pColorPickerPopUp, qOverload<unsigned char, QRgb>(&ColorPickerPopUp::ColorPickerSelect), this,
            qOverload<unsigned char, QRgb>(&WipesScreen::onColorPickerPopUpColorSelect));

    m_pEdgeTypeSelect = new PopUpTypeSelect(this, QSize());
    connect(m_pEdgeTypeSelect, qOverload<QVariant>(&PopUpTypeSelect::acceptButtonClicked), this,
            &WipesScreen::onKeypadEdgeTypeAcceptButtonClicked);
    // Fills the list from the enumeration of m_eEdgeType. Its row numbers are then used as
    // enumeration values, both when a row is preselected and when one is accepted.
    m_pEdgeTypeSelect->setupTableUsingEnumValue(m_eEdgeType, false);
    // A layout made before the pattern box existed would have stopped early, so the page lays
    // itself out once everything is there.
    doLayout();
}

void WipesScreen::doLayout() {
    MenuScreen::doLayout();
    if (!m_pPatternBox)
        return;
    // One pitch per column, less the spacing after the last column and 2 more pixels. Four
    // columns, for example, would give 66 * 4 - 4 - 2 = 258.
    const int width = kWipeCellPitch * m_iGridColumns - kWipeGridSpacing - 2;
    m_pPatternTitle->setGeometry(kWipeGridLeft, kWipeTitleTop, width, kWipeTitleHeight);
    // The top is 16 + 16 + 8 - 1 = 39, half a title height below the title, less one pixel.
    m_pPatternBox->setGeometry(kWipeGridLeft, kWipeTitleTop + kWipeTitleHeight + kWipeTitleHeight / 2 - 1, width,
                               width + 2);
    if (KnobsToolBar* knobs = knobsToolbar()) {
        m_pColorWheelButton->setGeometry(knobs->x() + kWipeWheelRight, 0, kWipeWheelSide, kWipeWheelSide);
        // QRect::bottom() is the last row inside the rectangle, so the + 1 steps just below the
        // knobs before the gap of 5 is added.
        m_pResetButton->setGeometry(QRect(QPoint(knobs->x(), knobs->geometry().bottom() + 1 + kWipeResetGap),
                                          kWipeResetSize));
    }
}

bool WipesScreen::isActive() const {
    return MenuScreen::_activeMenuScreen == this;
}

void WipesScreen::onShow() {
    MenuScreen::onShow();
    setTitle();
    // Must come before the button bar: it refreshes m_ePosition, which setButtonBarSetPosState()
    // reads.
    setUpHorizontalToolBar();
    setUpHorizontalButtonBar();
    setUpKnobsToolBar();
}

// Gives the index into the per-bank lists, which is not always the enumeration's value. A missing,
// wrongly typed or invalid bank property gives 0.
int WipesScreen::getSelectedBankIndex() const {
    const QVariant value = m_pageProperties.isEmpty() ? QVariant() : m_pageProperties.at(0)->value();
    if (value.typeId() != QMetaType::QStringList || !EnumValue::isValid(value))
        return 0;
    // By name, so that a list of banks without M/E 2 still finds PGM's settings.
    const QString name = EnumValue(value.toStringList()).toString();
    // After M/E 2 has been taken out, PGM is member 1 of the enumeration but still bank 2 here.
    for (int b = 0; b < kBanks; ++b) {
        if (name == QLatin1String(kWipeBankNames[b]))
            return b;
    }
    return 0;
}

QVariant WipesScreen::selectedItem() const {
    return QVariant(selectedDevice());
}

// The bank's text doubles as the device name for the frame; with no bank property it is empty.
QString WipesScreen::selectedDevice() const {
    return m_pageProperties.isEmpty() ? QString() : m_pageProperties.at(0)->toString();
}

// An index outside the banks falls back to bank 0, so the returned reference is to an existing
// list once createProperties() has run.
const QList<Property*>& WipesScreen::bankProperties(int bank) const {
    return m_bankProperties.at(static_cast<std::size_t>(bank >= 0 && bank < kBanks ? bank : 0));
}

Property* WipesScreen::bankProperty(int bank, WipeProperty which) const {
    return bankProperties(bank).at(which);
}

// The order is Y, Cb, Cr; an index outside the banks gives those of bank 0.
std::array<unsigned short, 3> WipesScreen::edgeLevels(int bank) const {
    const std::size_t b = static_cast<std::size_t>(bank >= 0 && bank < kBanks ? bank : 0);
    return {m_usEdgeY[b], m_usEdgeCb[b], m_usEdgeCr[b]};
}

// The property holds a number at first and text after a touch on a pattern; toInt() reads both.
int WipesScreen::selectedPattern() const {
    return bankProperty(getSelectedBankIndex(), WipePattern)->value().toInt();
}

// Each bit of the mask stands for a pattern: 0x100C is 0x1000 + 0x8 + 0x4, bits 12, 3 and 2. The
// range is tested first because shifting by a negative or too large count is undefined.
bool WipesScreen::isPositionBtnDisplayable() const {
    const int pattern = selectedPattern();
    // Patterns 2, 3 and 12 move.
    return pattern >= 0 && pattern < kPatterns && ((0x100C >> pattern) & 1) != 0;
}

// True for patterns 4 to 12, with one comparison for both ends. Pattern 3 gives -1, which becomes
// a huge unsigned number and fails; 12 gives 8 and passes; 13 gives 9 and fails.
bool WipesScreen::isCustomAspectBtnDisplayable() const {
    return static_cast<unsigned>(selectedPattern() - 4) < 9U;
}

// Sends to the bank selected at this moment, so a handler that changes the bank must not send the
// old bank's values afterwards.
void WipesScreen::sendToFrame(const char* property, const QVariant& value) {
    setFrameValue(selectedDevice(), QString::fromLatin1(property), value, false);
}

void WipesScreen::setKnobMode(int mode) {
    m_iKnobMode = mode;
    setUpKnobsToolBar();
}

// Redraws everything that depends on the bank. The bank property must already hold the new bank,
// since each step reads it, and the tool bar must precede the button bar because it refreshes
// m_ePosition.
void WipesScreen::setAllDisplayAspect() {
    setTitle();
    setUpCanvas();
    setUpHorizontalToolBar();
    setUpHorizontalButtonBar();
    setUpKnobsToolBar();
}

void WipesScreen::setTitle() {
    titleDetail = selectedDevice();
    // The title bar belongs to the page on display.
    if (isActive())
        updateTitle();
}

// A pattern number with no button clears the grid instead of leaving the former pattern marked.
void WipesScreen::setUpCanvas() {
    const int pattern = selectedPattern();
    if (pattern >= 0 && pattern < m_pPatternBox->buttons().size())
        m_pPatternBox->setActiveButton(pattern);
    else
        m_pPatternBox->uncheckAllButtons();
}

// Copies the selected bank's values to the buttons and refreshes m_eEdgeType and m_ePosition on
// the way. The bank button is not touched, so whoever changes the bank from outside must set it.
void WipesScreen::setUpHorizontalToolBar() {
    const QList<Property*>& properties = bankProperties(getSelectedBankIndex());
    const QList<TouchButton*> buttons = hToolBar()->buttons();
    buttons.at(DirectionButton)->setValue(properties.at(WipeDirection)->value());
    buttons.at(EdgeButton)->setValue(properties.at(WipeEdgeType)->value());
    const QVariant edge = properties.at(WipeEdgeType)->value();
    // An EnumValue travels in a QVariant as a string list. Anything else, or a member that does
    // not exist, leaves m_eEdgeType as it was.
    if (edge.typeId() == QMetaType::QStringList && EnumValue::isValid(edge))
        m_eEdgeType.setValue(EnumValue(edge.toStringList()).value());
    buttons.at(AspectRatioButton)->setValue(properties.at(WipeAspectType)->value());
    buttons.at(PositionButton)->setValue(properties.at(WipePos)->value());
    m_ePosition.setValue(properties.at(WipePos)->value().toInt());
    // Which of the two buttons shows depends on the pattern alone: pattern 0 has neither, 2 only
    // Position, 4 only Aspect Ratio, and 12 both.
    buttons.at(PositionButton)->setVisible(isPositionBtnDisplayable());
    buttons.at(AspectRatioButton)->setVisible(isCustomAspectBtnDisplayable());
}

// Both steps may change the knob mode, so the knobs are set up after them.
void WipesScreen::setUpHorizontalButtonBar() {
    setButtonBarAspectBtnState();
    setButtonBarSetPosState();
    setUpKnobsToolBar();
}

// Offers Custom Aspect only for the custom ratio, value 0, with a pattern that has an aspect. A
// value outside the enumeration leaves the button as it is.
void WipesScreen::setButtonBarAspectBtnState() {
    const int a = bankProperty(getSelectedBankIndex(), WipeAspectType)->value().toInt();
    if (!EnumValue::isValid(QVariant(EnumValue(QStringLiteral("AspectRatio"), a))))
        return;
    TouchButton* custom = hButtonBar()->buttons().at(CustomAspectButton);
    if (a == 0 && isCustomAspectBtnDisplayable()) {
        custom->setVisible(true);
        return;
    }
    // A checked button has to release the knobs before it disappears, or they would stay in the
    // custom aspect mode with no button to leave it.
    if (custom->isChecked()) {
        custom->setChecked(false, true);
        setKnobMode(KnobModeNone);
    }
    custom->setVisible(false);
}

// Offers Set Position only while the pattern can move and the position switch is on, so
// m_ePosition must be current before the call.
void WipesScreen::setButtonBarSetPosState() {
    TouchButton* setPosition = hButtonBar()->buttons().at(SetPositionButton);
    if (isPositionBtnDisplayable() && m_ePosition.value() == 1) {
        setPosition->setVisible(true);
        // The button can still be checked from before it was hidden. Going from pattern 2 to 0 and
        // back, for instance, drops the knob mode and then restores it here.
        if (setPosition->isChecked())
            setKnobMode(KnobModePosition);
        return;
    }
    if (setPosition->isChecked()) {
        // Without the switch the button lets go; for a pattern that cannot move it stays checked, hidden.
        if (isPositionBtnDisplayable())
            setPosition->setChecked(false, true);
        setKnobMode(KnobModeNone);
    }
    setPosition->setVisible(false);
}

void WipesScreen::onButtonClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (!button)
        return;
    const QString pattern = QString::number(button->tag().toInt());
    sendToFrame(prop::WP_Type, QVariant(pattern));
    const int bank = getSelectedBankIndex();
    // The page's copy is written at once, so selectedPattern() gives the new pattern without
    // waiting for a report.
    bankProperty(bank, WipePattern)->setValue(QVariant(pattern));
}

void WipesScreen::onHorizToolBarValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (!button)
        return;
    // Only an existing enumeration member, carried as a string list, is acted on; other values
    // neither change the page nor reach the frame.
    const bool valid = value.typeId() == QMetaType::QStringList && EnumValue::isValid(value);
    if (!valid)
        return;
    const EnumValue member(value.toStringList());
    switch (button->tag().toInt()) {
    // Choosing a bank sends nothing. It only changes which bank the page shows and edits, and the
    // property must be written before the refresh that reads it.
    case BankButton:
        m_pageProperties.at(0)->setValue(value);
        setAllDisplayAspect();
        break;
    case DirectionButton:
        m_eDirection = member;
        sendToFrame(prop::WP_Direction, QVariant(m_eDirection.value()));
        break;
    case AspectRatioButton:
        m_eAspect = member;
        sendToFrame(prop::WP_AspectRatioType, QVariant(static_cast<int>(getAspectValueForEnum(m_eAspect))));
        setButtonBarAspectBtnState();
        break;
    case PositionButton:
        // Stored as the plain number, which setUpHorizontalToolBar() reads back with toInt(). The
        // property and m_ePosition both change before the button bar is updated from them.
        bankProperty(getSelectedBankIndex(), WipePos)->setValue(QVariant(member.value()));
        m_ePosition = member;
        setButtonBarSetPosState();
        // Switching the position off, member 0, also centres the wipe, after Set Position has been
        // put away.
        if (member.value() == 0)
            centrePosition();
        break;
    default:
        break;
    }
}

// Only Edge is handled here. The list opens on the row of the current edge type, which works
// because row and member value are the same number.
void WipesScreen::onHorizToolBarClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (!button || button->tag().toInt() != EdgeButton)
        return;
    m_pEdgeTypeSelect->selectRow(m_eEdgeType.value(), false);
    m_pEdgeTypeSelect->show();
    m_pEdgeTypeSelect->setOpenedFor(openedForSelection());
}

// The accepted row is taken as the enumeration's value, and a row without a member is ignored.
// Off, row 0, is sent as 5, Hard, row 1, as 0, and Outside Halo, row 5, as 4.
void WipesScreen::onKeypadEdgeTypeAcceptButtonClicked(QVariant row) {
    const EnumValue member(QStringLiteral("DVEBorderMode"), row.toInt());
    if (!EnumValue::isValid(QVariant(member)))
        return;
    m_eEdgeType = member;
    const int index = m_eEdgeType.value();
    // The frame counts the edge types from Hard; Off is 5.
    sendToFrame(prop::WP_EdgeType, QVariant(index == 0 ? 5 : index - 1));
    bankProperty(getSelectedBankIndex(), WipeEdgeType)->setValue(QVariant(m_eEdgeType));
    // The edge button is offered only while there is an edge. If it is still checked when another
    // type is chosen, the edge knobs are set up again; choosing Off unchecks it and frees the
    // knobs first.
    TouchButton* edgeButton = hButtonBar()->buttons().at(EdgeWidthColorButton);
    if (index != 0) {
        edgeButton->setVisible(true);
        if (edgeButton->isChecked())
            setKnobMode(KnobModeEdge);
        return;
    }
    if (edgeButton->isChecked()) {
        edgeButton->setChecked(false, true);
        setKnobMode(KnobModeNone);
    }
    edgeButton->setVisible(false);
}

void WipesScreen::onHorizButtonBarClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (!button)
        return;
    // Stays in force when the touch has unchecked the button or when the button has no row in the
    // mode table.
    int mode = KnobModeNone;
    if (button->isChecked()) {
        for (const WipeKnobModeRow& row : kWipeKnobModeRows) {
            if (row.button == button->tag().toInt())
                mode = row.mode;
        }
    }
    setKnobMode(mode);
}

// Selects a bank by its name, as a choice on the bank button would, but from outside the tool bar.
void WipesScreen::setSubScreen(QString name) {
    const EnumValue bank(QStringLiteral("Banks"), name);
    // A name that is no bank changes nothing here; the base notes it.
    if (!EnumValue::isValid(QVariant(bank))) {
        MenuScreen::setSubScreen(name);
        return;
    }
    m_pageProperties.at(0)->setValue(QVariant(bank));
    // Set directly, because setUpHorizontalToolBar() refreshes the other buttons but not this one.
    hToolBar()->buttons().at(BankButton)->setValue(QVariant(bank));
    setAllDisplayAspect();
    // The panel's request is no report: what is open for the bank shown until now closes at once.
    TouchControl::followOpenedItems();
}

// Rebuilds the bank choice with or without M/E 2. The per-bank properties stay as they are, so M/E
// 2's settings are still there if it returns.
void WipesScreen::updateControlsMEChange(bool withME2) {
    // The same Enum object is emptied and refilled, so whatever looks "Banks" up by name keeps
    // finding it. Without M/E 2 the members are M/E 1 as 0 and PGM as 1.
    _banksEnum->removeAllMembers();
    for (const WipeEnumMember& m : kWipeBankMembers) {
        if (withME2 || QLatin1String(m.name) != QLatin1String(propword::StageME2))
            _banksEnum->addMember(m.name, m.label, m.abbreviation, Colors::subMenuButtonColor, Colors::white);
    }
    // The bank selected until now may no longer exist or may have another number, so the selection
    // returns to the first member. It is looked up only after the refill, when member 0 exists
    // again.
    const QVariant first(EnumValue(QStringLiteral("Banks"), 0));
    m_pageProperties.at(0)->setValue(first);
    TouchButton* bankButton = hToolBar()->buttons().at(BankButton);
    // The members behind the button's pop-up have just been replaced, so the button is told before
    // it gets its new value.
    bankButton->setPopupTextsChanged(true);
    bankButton->setValue(first);
    setAllDisplayAspect();
}
