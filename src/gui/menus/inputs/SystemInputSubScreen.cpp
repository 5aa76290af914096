/*
 * Adjusts one input connector in detail: its colour, window and capture timing on four knobs, its
 * aspect ratio, and saving or restoring its settings. initializeMenu has to choose the connector
 * first, since it builds the device string that frame values are sent to. From then on
 * m_eKnobsBarBinding picks a row of the knob page table, which decides both what the knobs show
 * and which property a turn sends. Window pages name no property there and go through their own
 * send methods. Hiding the page drops the chosen slot and connector and turns the knobs off.
 */
#include "gui/menus/inputs/SystemInputSubScreen.h"

#include "foundation/Property.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CardInputInfo.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/PopUpOutputFormat.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"
#include "gui/menus/inputs/InputEnumTables.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/messages/MessageWindow.h"

#include <QLabel>
#include <QPixmap>

#include <iterator>

namespace {

// The page's enumerations: function-button face, white text. A name another page registered already stays.
const InputEnumTable kInputSubEnums[] = {
    {"Color", {{"RGB", "RGB", "RGB"}, {"SMPTE", "SMPTE", "SMPTE"}, {}}, 2},
    {"InputSyncMode",
     {{"Frm Sync", "Frame\nSync", "Frm Sync"}, {"Min Delay", "Min\nDelay", "Min Delay"}, {"Auto", "Auto", "Auto"}},
     3},
    {"InputOnOff", {{"Off", "Off", "Off"}, {"On", "On", "On"}, {}}, 2},
    {"DeInterlace",
     {{"Adaptive", "Motion\nAdaptive", "Adaptive"}, {"FieldFrame", "Field\nto\nFrame", "Fld>Fm"}, {}},
     2},
};

// AspectRatio is built from plain names and needs its own check for an earlier registration.
// "Custom" has to stay first, because setUpHorizontalToolBar takes value 0 as the custom ratio.
void registerInputSubEnums() {
    registerInputEnumTables(kInputSubEnums);
    if (!Enum::all().contains(QStringLiteral("AspectRatio")))
        buildNamedButtonEnum("AspectRatio", {"Custom", "1:1", "3:2", "4:3", "5:4", "16:9"});
}

// One knob property: name, label, value, minimum, maximum and default; an invalid default is "none".
struct InputSubKnobRow {
    const char* name;
    const char* label;
    // The literals set the variant's type: 100 is stored as an integer and 1.0 as a double, which
    // is why Gamma, the masks and Aspect are written with a decimal point.
    QVariant value, minimum, maximum, defaultValue;
};
// The knob pages refer to these rows by position: 0-2 are the overall settings, 3-5 the brightness
// and 6-8 the contrast of each colour, 9 and 10 Hue and Sat. A row put in the middle shifts every
// later index.
const InputSubKnobRow kInputSubColorKnobs[] = {
    {"Bright", "Bright", 100, 50, 150, 100},
    {"Contrast", "Contrast", 100, 50, 150, 100},
    {"Gamma", "Gamma", 1.0, 0.3, 3.0, 1.0},
    {"RBrightness", "Red\nBright", 100, 50, 150, 100},
    {"GBrightness", "Green\nBright", 100, 50, 150, 100},
    {"BBrightness", "Blue\nBright", 100, 50, 150, 100},
    {"RContrast", "Red\nContrast", 100, 50, 150, 100},
    {"GContrast", "Green\nContrast", 100, 50, 150, 100},
    {"BContrast", "Blue\nContrast", 100, 50, 150, 100},
    {"Hue", "Hue", 0, -90, 90, 0},
    {"Sat", "Sat", 100, 0, 125, 100},
};
// Also referred to by position: 0-3 size and position, 4-7 the source, 8-11 the masks, 12 the
// custom aspect.
const InputSubKnobRow kInputSubWindowKnobs[] = {
    {"SHSize", "H Size", 0, 0, 100, 0},
    {"SVSize", "V Size", 0, 0, 100, 0},
    {"SHPos", "H Pos", 0, -32767, 32767, QVariant()},
    {"SVPos", "V Pos", 0, -32767, 32767, QVariant()},
    {"PHSize", "Source\nH Size", 0, 0, 100, 0},
    {"PVSize", "Source\nV Size", 0, 0, 100, 0},
    {"PHPos", "Source\nH Pos", 0, 0, 100, 0},
    {"PVPos", "Source\nV Pos", 0, 0, 100, 0},
    {"Top", "Mask\nTop", 0.0, 0.0, 100.0, 0.0},
    {"Bottom", "Mask\nBottom", 0.0, 0.0, 100.0, 0.0},
    {"Left", "Mask\nLeft", 0.0, 0.0, 100.0, 0.0},
    {"Right", "Mask\nRight", 0.0, 0.0, 100.0, 0.0},
    {"Aspect", "Custom\nAspect", 1.0, 1.0, 10.0, 1.0},
};
// Counted along each line and then down: Sample is 0, HPos 1, HTotal 2, HActive 3, VPos 4, VActive
// 5, Sharpness 6, Flicker 7 and Motion 8.
const InputSubKnobRow kInputSubCaptureKnobs[] = {
    {"Sample", "Sample\nPhase", 0, -16, 15, 0},     {"HPos", "H\nPos", 0, -10, 10, QVariant()},
    {"HTotal", "H\nTotal", 0, -10, 10, QVariant()}, {"HActive", "H\nActive", 0, -10, 10, QVariant()},
    {"VPos", "V\nPos", 0, -10, 10, QVariant()},     {"VActive", "V\nActive", 0, -10, 10, QVariant()},
    {"Sharpness", "Sharp-\nness", 0, -10, 10, 0},   {"Flicker", "Flicker\nFilter", 12, 0, 20, 12},
    {"Motion", "Thres-\nhold", 15, 0, 15, 15},
};

// Which list a knob page binds, and the property index of knobs 0-3 (-1: hidden).
enum InputSubKnobList { kInputSubNoList, kInputSubColorList, kInputSubWindowList, kInputSubCaptureList };
struct InputSubKnobPage {
    InputSubKnobList list;
    // Positions in the list chosen above, so the same number means another property under another
    // list.
    int index[KnobsToolBar::kKnobCount];
    // The frame property each knob sends; null: the knob goes through the connector's window instead.
    const char* property[KnobsToolBar::kKnobCount];
};
// Indexed directly by the knob binding, so the rows must keep the order of its values. An example
// is the hue and saturation row: knobs 0 and 1 take colour entries 9 and 10, and knobs 2 and 3 are
// hidden. The empty braces of the window rows leave all their properties null.
const InputSubKnobPage kInputSubKnobPages[SystemInputSubScreen::kLastKnobsBinding + 1] = {
    {kInputSubNoList, {-1, -1, -1, -1}, {}},
    {kInputSubColorList, {0, 1, 2, -1}, {prop::INV_Brightness, prop::INV_Contrast, prop::INV_Gamma, nullptr}},
    {kInputSubColorList,
     {3, 4, 5, -1},
     {prop::INV_RedBrightness, prop::INV_GreenBrightness, prop::INV_BlueBrightness, nullptr}},
    {kInputSubColorList,
     {6, 7, 8, -1},
     {prop::INV_RedContrast, prop::INV_GreenContrast, prop::INV_BlueContrast, nullptr}},
    {kInputSubColorList, {9, 10, -1, -1}, {prop::INV_Hue, prop::INV_Saturation, nullptr, nullptr}},
    {kInputSubWindowList, {0, 1, 2, 3}, {}},
    {kInputSubWindowList, {-1, -1, -1, 12}, {}},
    {kInputSubWindowList, {4, 5, 6, 7}, {}},
    {kInputSubWindowList, {8, 9, 10, 11}, {}},
    {kInputSubCaptureList, {0, -1, -1, -1}, {prop::INC_SamplingPhase, nullptr, nullptr, nullptr}},
    {kInputSubCaptureList,
     {1, 2, 3, -1},
     {prop::INT_InputHPos, prop::INT_InputHTotal, prop::INT_InputHActive, nullptr}},
    {kInputSubCaptureList, {4, 5, -1, -1}, {prop::INT_InputVPos, prop::INT_InputVActive, nullptr, nullptr}},
    {kInputSubCaptureList, {6, -1, -1, -1}, {prop::INC_Sharpness, nullptr, nullptr, nullptr}},
    {kInputSubCaptureList, {7, -1, -1, -1}, {prop::INC_FLicker, nullptr, nullptr, nullptr}},
    {kInputSubCaptureList, {8, -1, -1, -1}, {prop::INC_MotionThreshold, nullptr, nullptr, nullptr}},
};

constexpr int kInputSubToolBarButtons = 10;
// These numbers are the places in getHorizToolBarData's table and the tags that
// onHorizToolBarClicked reads, so a button moved in one must be moved in the other.
enum InputSubToolBarIndex {
    kInputSubAspectRatio = 2,
    kInputSubCustomAspect = 3,
    kInputSubSave = 5,
    kInputSubRestoreSaved = 6,
    kInputSubRestoreDefault = 7,
    kInputSubBack = 9,
};

// Input cards sit in slots 1-7; a front card in state 2 is present and ready.
constexpr int kInputSubLastCardSlot = 7, kInputSubCardReady = 2;

// "InSaveRestore" value of tool-bar entries 5-7: save, restore saved, restore defaults.
constexpr int kInputSubSaveRestoreFirst = kInputSubSave;

// The "Reset" button just below the knob bar, at its left edge.
constexpr int kInputSubResetWidth = 68, kInputSubResetHeight = 36, kInputSubResetGap = 5;

} // namespace

SystemInputSubScreen::SystemInputSubScreen(QWidget* parent) : MenuScreen(parent) {
    // Comes first so that each enumeration name is registered before an EnumValue is built on it
    // below.
    registerInputSubEnums();
    title = QString::fromLatin1(getMenuScreen(MENU_SYSTEM_INPUT_SETUP));
    pagePrompt.clear();
    setObjectName(QStringLiteral("SystemInputSubScreen"));
    m_evColorSpace = EnumValue(QStringLiteral("Color"), 0);
    m_evSyncMode = EnumValue(QStringLiteral("InputSyncMode"), 0);
    m_evAutoAcquire = EnumValue(QStringLiteral("InputOnOff"), 0);
    m_evOneToOneSample = EnumValue(QStringLiteral("InputOnOff"), 0);
    m_evPulldownComp = EnumValue(QStringLiteral("InputOnOff"), 0);
    m_evDeInterlace = EnumValue(QStringLiteral("DeInterlace"), 0);
    m_evAspectRatio = EnumValue(QStringLiteral("AspectRatio"), 0);
    // The property lists are filled before any control is made, since the knob pages index into
    // them.
    createProperties();
    createControls();
}

// The pop-up is usually a child of the window and not of this page, so it would not go away with
// the page and is deleted here. The lists hold plain pointers made in createProperties, which need
// deleting too.
SystemInputSubScreen::~SystemInputSubScreen() {
    delete m_pFormatPopUp;
    qDeleteAll(m_listColorProperties);
    qDeleteAll(m_listWindowProperties);
    qDeleteAll(m_listCaptureProperties);
}

void SystemInputSubScreen::createProperties() {
    // The rows are taken by reference to the array, which keeps its length, so one lambda serves
    // three tables of different sizes. Row order becomes list order, which the knob pages rely on.
    const auto fill = [](QList<Property*>& list, const auto& rows) {
        for (const InputSubKnobRow& r : rows)
            list.append(new Property(r.name, r.label, r.value, r.minimum, r.maximum, r.defaultValue));
    };
    fill(m_listColorProperties, kInputSubColorKnobs);
    fill(m_listWindowProperties, kInputSubWindowKnobs);
    fill(m_listCaptureProperties, kInputSubCaptureKnobs);
}

// The table is static: it is built on the first call, and later calls return the same array, so
// the pointer stays valid and the caller must not free it. The constructor has registered
// AspectRatio by then. Hidden entries hold the unused places so that the others keep their index.
MenuScreen::ButtonData* SystemInputSubScreen::getHorizToolBarData(int* size) {
    static ButtonData table[kInputSubToolBarButtons] = {
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::popUpButton("Aspect\nRatio", EnumValue(QStringLiteral("AspectRatio"), 0), false),
        MenuScreen::customAspectToggle(),
        MenuScreen::hiddenButton(),
        MenuScreen::clickButton("Save\nSettings", Colors::functionButtonColor),
        MenuScreen::clickButton("Restore\nSaved\nSettings", Colors::functionButtonColor),
        MenuScreen::clickButton("Restore\nDefault\nSettings", Colors::functionButtonColor),
        MenuScreen::hiddenButton(),
        MenuScreen::clickButton("Back", Colors::subMenuButtonColor),
    };
    *size = kInputSubToolBarButtons;
    return table;
}

void SystemInputSubScreen::createControls() {
    // Both flags are set ahead of the base class call so that it already finds them set.
    hasKnobsToolbar = true;
    usesJoystick = true;
    MenuScreen::createControls();
    // The pop-up belongs to the window, so that it covers the knob bar's place above the page.
    QWidget* popupParent = DUZUtilities::GetTouchScreenWindowObj();
    // Without a touch screen window the pop-up goes to the page's parent, or to the page itself if
    // it has none.
    if (popupParent == nullptr)
        popupParent = parentWidget() != nullptr ? parentWidget() : this;
    m_pFormatPopUp = new PopUpOutputFormat(popupParent, QSize());
    // The signal has more than one form, so the one that carries a QVariant has to be named.
    connect(m_pFormatPopUp, qOverload<QVariant>(&VirtualTableKeypad::acceptButtonClicked), this,
            &SystemInputSubScreen::onFormatAcceptButtonClicked);
    if (KnobsToolBar* knobs = knobsToolbar())
        knobs->hideUnder(m_pFormatPopUp);
    m_pKnobModifierButton = Utils::createStdButton(QStringLiteral("Reset"), 0, this);
    // Reset acts once for each press and keeps no checked state, unlike the aspect lock, which
    // shares its click handler.
    m_pKnobModifierButton->setAutoExclusive(false);
    m_pKnobModifierButton->setCheckable(false);
    m_pKnobModifierButton->setBackColor(Colors::blue);
    m_pKnobModifierButton->hide();
    connect(m_pKnobModifierButton, &TouchButton::clicked, this, &SystemInputSubScreen::onKnobModifierButtonClicked);
    setupTable();
    createNICControls();
    createUICControls();
    createAspectLock();
    // Runs last, because it places the controls made by the calls above.
    doLayout();
}

void SystemInputSubScreen::doLayout() {
    MenuScreen::doLayout();
    if (m_pTable != nullptr)
        m_pTable->move(50, 8);
    // The button hangs from the knob bar, so the base layout has to run before this. Qt's bottom()
    // is the last row inside the rectangle: a bar at y 100 with height 60 ends at 159, and the
    // button starts at 164.
    if (KnobsToolBar* knobs = knobsToolbar(); knobs != nullptr && m_pKnobModifierButton != nullptr)
        m_pKnobModifierButton->setGeometry(knobs->x(), knobs->geometry().bottom() + kInputSubResetGap,
                                           kInputSubResetWidth, kInputSubResetHeight);
    doLayoutNICControls();
    doLayoutUICControls();
    doLayoutAspectLock();
}

void SystemInputSubScreen::updatePrompt(const QString& prompt) {
    setPagePrompt(prompt);
}

// Points the page at one connector. It must run before the page sends anything, and again after
// each hide, because onHide clears the slot and connector.
void SystemInputSubScreen::initializeMenu(int slot, int inputIndex, ModuleType module, int connectorType) {
    // While this is set, onKnobButtonValueChanged ignores knob changes, so loading the connector's
    // values does not send them back to the frame. A return added before the end would leave the
    // knobs dead.
    m_bUpdateInProgress = true;
    m_strDevice.clear();
    m_strInputFormat.clear();
    m_strEDIDFormat.clear();
    m_iInputIndex = inputIndex;
    m_iSlot = slot;
    m_eModuleType = module;
    if (ISBCDataInterface* data = GetDUZData()) {
        m_listInputFormats = data->getInputFormats();
        m_listEDIDFormats = data->getEDIDFormats();
    }
    // A native input's number is its index plus one, so index 4 is input 5. On a universal card
    // the same index 4 lies in channel 2, and the number is replaced by 2 below.
    m_iConnector = inputIndex + 1;
    m_iConnectorType = connectorType;
    // A universal card's connectors 0-2 belong to channel 1, the others to channel 2.
    if (module == MODULE_UNIVERSAL_INPUT)
        m_iConnector = inputIndex <= 2 ? 1 : 2;
    m_strDevice =
        QStringLiteral("%1 %2 %3 %4").arg(static_cast<int>(module)).arg(slot).arg(m_iConnector).arg(connectorType);
    // Called once slot, connector and device string are in place, so that the properties are
    // loaded for the new connector and not the last one.
    updateAllInputProperties();
    m_bUpdateInProgress = false;
}

void SystemInputSubScreen::onShow() {
    MenuScreen::onShow();
    setupICState();
}

void SystemInputSubScreen::onHide() {
    MenuScreen::onHide();
    setColorDefaultState();
    setCaptureProcessDefaultState();
    // The binding is turned off before the knob bar is set up, so if this page is still the active
    // one the call hides all four knobs.
    m_eKnobsBarBinding = KnobsOff;
    setUpKnobsToolBar();
    // With the slot at -1, card status changes no longer match this page, and setUpKnobsToolBar
    // falls back to the row without knobs.
    m_iConnector = -1;
    m_iInputIndex = -1;
    m_iSlot = -1;
    m_iConnectorType = CONNECTOR_BNC;
    clearMaskButtons();
}

void SystemInputSubScreen::slotCardStatusChanged(SlotNumber eSlotNum) {
    const int slot = static_cast<int>(eSlotNum);
    ISBCDataInterface* data = GetDUZData();
    // Only the slot being edited matters. A hidden page has slot -1 and so does not react.
    if (slot > kInputSubLastCardSlot || slot != m_iSlot || data == nullptr)
        return;
    // A card that is still ready needs no action. In any other state the operator is told and
    // taken back to the input page, because the connector being edited is gone.
    if (static_cast<int>(data->getFrontCardState(eSlotNum, data->getCardType(eSlotNum))) == kInputSubCardReady)
        return;
    putUpLeavingNote(QStringLiteral("The card in Slot %1 is no longer valid.\nExiting setup menu.").arg(m_iSlot),
                     QStringLiteral("Invalid card in Slot"), QString::fromLatin1(getMenuScreen(MENU_SYSTEM_INPUT)));
}

// Values go to the device string set by initializeMenu, so callers name only the property.
void SystemInputSubScreen::sendFrameValue(const char* property, const QVariant& value) {
    DUZUtilities::FrameSetValue(m_strDevice, QString::fromLatin1(property), value);
}

void SystemInputSubScreen::onHorizToolBarClicked() {
    // The button is found through sender(), so this works only when a button's signal calls it; a
    // direct call returns at once.
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    const int index = button->tag().toInt();
    switch (index) {
    case kInputSubSave:
    case kInputSubRestoreSaved:
    case kInputSubRestoreDefault:
        // The entry's index gives the value: save is 5 - 5 = 0, restore saved 1 and restore
        // default 2. The three buttons must therefore stay side by side in this order.
        sendFrameValue(prop::InSaveRestore, index - kInputSubSaveRestoreFirst);
        break;
    case kInputSubCustomAspect:
        // The tool bar is set up before the knobs, because setUpHorizontalToolBar may change the
        // binding back to size and position when the ratio is not custom.
        m_eKnobsBarBinding = button->isChecked() ? KnobsCustomAspect : KnobsSizePosition;
        setUpHorizontalToolBar();
        setUpKnobsToolBar();
        break;
    case kInputSubBack:
        DUZUtilities::ShowMenu(QString::fromLatin1(getMenuScreen(MENU_SYSTEM_INPUT)), nullptr);
        break;
    default:
        break;
    }
}

void SystemInputSubScreen::setUpKnobsToolBar() {
    KnobsToolBar* knobs = knobsToolbar();
    // Only the page on show may change the knob bar.
    if (_activeMenuScreen != this || knobs == nullptr)
        return;
    knobs->setVisible(true);
    // With no slot chosen, or a binding past the end of the table, row 0 is used and all knobs are
    // hidden. This also keeps the table index in range.
    const bool none = m_iSlot <= 0 || m_eKnobsBarBinding > kLastKnobsBinding;
    const InputSubKnobPage& page = kInputSubKnobPages[none ? KnobsOff : m_eKnobsBarBinding];
    // In the order of InputSubKnobList. The null entry for "no list" is not followed, because
    // bound() is false for it.
    const QList<Property*>* lists[] = {nullptr, &m_listColorProperties, &m_listWindowProperties,
                                       &m_listCaptureProperties};
    // Bind first, then hide: binding a knob lays the bar out again, which shows every knob.
    const auto bound = [&page](int knob) { return page.index[knob] >= 0 && page.list != kInputSubNoList; };
    for (int knob = 0; knob < KnobsToolBar::kKnobCount; ++knob)
        if (bound(knob))
            knobs->setUpKnobsToolBarIndex(static_cast<unsigned>(knob), *lists[page.list],
                                          static_cast<unsigned>(page.index[knob]), false);
    for (int knob = 0; knob < KnobsToolBar::kKnobCount; ++knob)
        if (TouchButton* button = knobs->knobButton(knob); button != nullptr && !bound(knob))
            button->hide();
    setStateKnobModifierButtons(m_eKnobsBarBinding);
}

void SystemInputSubScreen::setUpHorizontalToolBar() {
    HorizontalToolBar* bar = hToolBar();
    if (bar == nullptr)
        return;
    TouchButton* aspect = bar->buttons().value(kInputSubAspectRatio);
    TouchButton* custom = bar->buttons().value(kInputSubCustomAspect);
    if (aspect == nullptr || custom == nullptr)
        return;
    // Value 0 is "Custom", the first name of the AspectRatio enumeration.
    const bool isCustom = m_evAspectRatio.value() == 0;
    // Happens when a fixed ratio such as 4:3 is chosen while the custom-aspect knob is up: that
    // page no longer applies, so the knobs go back to size and position.
    if (m_eKnobsBarBinding == KnobsCustomAspect && !isCustom) {
        m_eKnobsBarBinding = KnobsSizePosition;
        m_pKnobModifierButton->show();
        // The knobs still hold the custom-aspect page: knob 3 would turn the aspect's value into a position.
        setUpKnobsToolBar();
    }
    // The aspect entries belong to these two pages alone, and the custom toggle appears only while
    // the ratio is custom.
    if (m_eKnobsBarBinding == KnobsSizePosition || m_eKnobsBarBinding == KnobsCustomAspect) {
        aspect->show();
        custom->setVisible(isCustom);
        // The toggle is unchecked as well as hidden, so that it does not come back still checked
        // when the ratio is custom again.
        if (!isCustom)
            custom->setChecked(false, true);
        return;
    }
    aspect->hide();
    if (!isCustom)
        custom->setChecked(false, true);
    custom->hide();
}

void SystemInputSubScreen::onKnobButtonValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    // Changes made while initializeMenu loads values are dropped, and the upper bound keeps the
    // table index below in range.
    if (m_bUpdateInProgress || button == nullptr || m_eKnobsBarBinding == KnobsOff ||
        m_eKnobsBarBinding > kLastKnobsBinding)
        return;
    const int knob = button->tag().toInt();
    if (knob < 0 || knob >= KnobsToolBar::kKnobCount)
        return;
    // These four pages have no property in the table: their knobs change the connector's window,
    // and each has its own way of sending the result.
    switch (m_eKnobsBarBinding) {
    case KnobsSizePosition:
        sendKnobChangeSizePos(knob, value);
        return;
    case KnobsCustomAspect:
        sendKnobChangeCustomAspect(value);
        return;
    case KnobsPanZoom:
        sendKnobChangePanZoom(knob, value);
        return;
    case KnobsMask:
        sendKnobChangeMask(knob, value);
        return;
    default:
        break;
    }
    const char* property = kInputSubKnobPages[m_eKnobsBarBinding].property[knob];
    // A knob with no property on this page sends nothing.
    if (property == nullptr)
        return;
    sendFrameValue(property, value.toString());
    // Only the two timing pages go on from here, since a colour or filter change does not alter
    // the captured area.
    if (m_eKnobsBarBinding != KnobsHTiming && m_eKnobsBarBinding != KnobsVTiming)
        return;
    // A moved capture invalidates the window built on the old one: it returns to its defaults; a resized capture
    // rescales the window to the new active size. Either way the frame is told.
    CardConnectorInfo* record = GetInputConnector();
    if (record == nullptr)
        return;
    // On the horizontal page knobs 0 and 1 are position and total and knob 2 is the active size;
    // on the vertical page knob 0 is the position and knob 1 the active size. Active size is the
    // case that rescales.
    const bool positionOrTotal = m_eKnobsBarBinding == KnobsHTiming ? knob <= 1 : knob == 0;
    if (!positionOrTotal)
        rescaleForActiveSize(value);
    else if (record->GetMaskWrapper() != nullptr)
        record->GetMaskWrapper()->resetAll();
    // The window is reset or rescaled first, then the mask properties are brought up to date, and
    // the changes are processed last.
    updateMaskProperties();
    processMaskPropertiesChanges();
}

void SystemInputSubScreen::onKnobModifierButtonClicked(bool) {
    // Two buttons share this slot, and the sender tells them apart.
    if (sender() == m_pAspectLockButton) {
        // The lock only changes how later size changes behave; nothing is sent.
        const bool locked = m_pAspectLockButton->isChecked();
        m_pAspectLockButton->setBackImage(locked ? m_imgLockClosed : m_imgLockOpened);
        m_pAspectLockButton->update();
        // The lock is remembered separately for each of the two pages, so locking size and
        // position leaves pan and zoom as it was.
        if (m_eKnobsBarBinding == KnobsSizePosition || m_eKnobsBarBinding == KnobsPanZoom)
            m_mapAspectLock.insert(m_eKnobsBarBinding, locked);
        return;
    }
    if (sender() != m_pKnobModifierButton)
        return;
    // These pages go through the connector's window and have no properties in the table, so they
    // are reset as a whole and not knob by knob.
    if (m_eKnobsBarBinding == KnobsSizePosition || m_eKnobsBarBinding == KnobsPanZoom ||
        m_eKnobsBarBinding == KnobsMask) {
        resetWindowPage();
        return;
    }
    // Relies on the colour bindings lying next to each other in the enumeration. All pages in this
    // range use the colour list, which is why the loop below can index it without asking the page.
    if (m_eKnobsBarBinding < KnobsBrightContrastGamma || m_eKnobsBarBinding > KnobsHueSat)
        return;
    const InputSubKnobPage& page = kInputSubKnobPages[m_eKnobsBarBinding];
    // Sends the default of each knob in use on this page: hue and saturation send 0 and 100, and
    // the two hidden knobs are skipped. Other colour pages keep their values.
    for (int knob = 0; knob < KnobsToolBar::kKnobCount; ++knob)
        if (page.property[knob] != nullptr)
            sendFrameValue(page.property[knob], m_listColorProperties.at(page.index[knob])->defaultValue());
}
