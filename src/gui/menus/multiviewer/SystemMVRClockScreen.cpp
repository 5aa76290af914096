/*
 * Lets the user pick the multiviewer clock's source and display form, and mirrors the result on a
 * drawing of the card. A tool-bar change is only sent to the frame; the page's own two values
 * change when the frame reports the property back through slotFrameValueChanged. Those reports
 * also colour the LTC and SDI connectors. Card status signals decide whether the card is drawn as
 * available, and they recolour the SDI outputs from the last format reported.
 */
#include "gui/menus/multiviewer/SystemMVRClockScreen.h"

#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/FrameCard.h"
#include "gui/controls/FrameSlot.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/MVR.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TouchButton.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/TouchScreenWindow.h"
#include "model/MultiviewerLayouts.h"

#include <QLabel>

namespace {

struct MvrClockMember {
    const char* name;
    const char* label; // two-line label and abbreviation alike
};
// The order matters: the frame's numbers are compared with kMvrClockInternal (0) and kMvrClockLTC
// (1), so Internal has to stay first.
const MvrClockMember kMvrClockSourceMembers[] = {{"Internal", "Internal"}, {"LTC", "LTC"}};
const MvrClockMember kMvrClockDisplayMembers[] = {{"12HR", "12 HR"}, {"24HR", "24 HR"}};

template <std::size_t N> Enum* mvrClockBuildEnum(const char* name, const MvrClockMember (&members)[N]) {
    // Never destroyed: the tool-bar buttons find it by name for the whole run.
    auto* e = new Enum(name);
    for (const MvrClockMember& m : members)
        e->addMember(m.name, m.label, m.label, Colors::functionButtonColor, Colors::white);
    return e;
}

const QColor kMvrClockValueBack(0, 255, 255);
const QColor kMvrClockTitleBack(204, 153, 255);
constexpr int kMvrClockInternal = 0, kMvrClockLTC = 1;
constexpr int kMvrClockSDIConnectors[] = {2, 3};
// The front card state at which the drawing shows the card as available; slotCardStatusChanged
// treats every other state as not available.
constexpr int kMvrClockCardReady = 2;
constexpr int kMvrClockSlotLeft = 10, kMvrClockSlotRight = 59, kMvrClockSlotTop = 5, kMvrClockSlotBottomGap = 7;

MenuScreen::ButtonData mvrClockToggle(const char* text, const EnumValue& value) {
    return {TouchButton::Toggle,
            true,
            true,
            false,
            false,
            false,
            QVariant(value),
            text,
            kMvrClockValueBack,
            Colors::black,
            Colors::functionButtonColor,
            Colors::white};
}
} // namespace

Enum* const SystemMVRClockScreen::m_eClockSourceEnum = mvrClockBuildEnum("MVRClockSource", kMvrClockSourceMembers);
Enum* const SystemMVRClockScreen::m_eClockDisplayModeEnum =
    mvrClockBuildEnum("MVRClockDisplay", kMvrClockDisplayMembers);

// Until the frame reports, both values stand at 0, which is Internal and 12HR.
SystemMVRClockScreen::SystemMVRClockScreen(QWidget* parent)
    : MenuScreen(parent), m_clockSource(m_eClockSourceEnum, 0), m_clockDisplay(m_eClockDisplayModeEnum, 0) {
    title = QString::fromLatin1(getMenuScreen(MENU_SYSTEM_MV_CLOCK_SETUP));
    pagePrompt = QStringLiteral("Select clock source and display mode.");
    setObjectName(QStringLiteral("SystemMVRClockScreen"));
    // A virtual call made in a constructor reaches this class's own version, so an override in a
    // derived class would not run here.
    createControls();
}

SystemMVRClockScreen::~SystemMVRClockScreen() {
    // The card is taken out of the slot here, before the base class destructors run and child
    // widgets are destroyed.
    if (m_pSlot != nullptr)
        m_pSlot->setCard(nullptr);
}

MenuScreen::ButtonData* SystemMVRClockScreen::getHorizToolBarData(int* size) {
    // Static, so the pointer handed out stays valid after the return. It is filled on the first
    // call and shared by every instance of the page. The seven hidden entries keep Back at index
    // 9, which is what kBackButton expects.
    static ButtonData table[] = {
        mvrClockToggle("Clock\nSource", EnumValue(m_eClockSourceEnum, 0)),
        mvrClockToggle("Clock\nDisplay", EnumValue(m_eClockDisplayModeEnum, 0)),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        {TouchButton::Click, true, false, false, false, false, QVariant(), "Back", Colors::empty, Colors::empty,
         Colors::subMenuButtonColor, Colors::white},
    };
    *size = static_cast<int>(std::size(table));
    return table;
}

void SystemMVRClockScreen::createControls() {
    hasKnobsToolbar = false;
    MenuScreen::createControls();
    m_pSlot = new FrameSlot(this, nullptr, nullptr);
    m_pSlot->topLabel()->setText(QStringLiteral("Slot %1").arg(kSlot));
    m_pSlot->setTitleForType(MODULE_MULTIVIEWER);
    m_pSlot->setTitleBackColor(kMvrClockTitleBack);
    m_pSlot->setTitleTextColor(Colors::black);
    m_pSlot->setSlotNumber(kSlot);
    m_pCard = new MVR(m_pSlot, kSlot);
    m_pCard->setToolTip(QStringLiteral("MVR"));
    m_pSlot->setCard(m_pCard);
    // The card starts as not available and changes only when slotCardStatusChanged finds a
    // multiviewer card that is ready.
    m_pSlot->setSlotCardAvailable(false);
    // If the window object is missing or of another type the cast gives null, and no card status
    // signal is connected.
    if (auto* window = qobject_cast<TouchScreenWindow*>(DUZUtilities::GetTouchScreenWindowObj()))
        connect(window, &TouchScreenWindow::signalCardStatusChanged, this,
                &SystemMVRClockScreen::slotCardStatusChanged);
}

void SystemMVRClockScreen::doLayout() {
    MenuScreen::doLayout();
    // The slot exists only once createControls has made it, so an earlier layout pass has nothing
    // to place.
    if (m_pSlot == nullptr)
        return;
    const int toolBarHeight = hToolBar() != nullptr ? hToolBar()->height() : 0;
    // A QRect made from two points includes both, so the slot is 59 - 10 + 1 = 50 wide. With a
    // page 400 high and a tool bar of 80, its bottom row is 400 - 80 - 7 = 313.
    m_pSlot->setGeometry(QRect(QPoint(kMvrClockSlotLeft, kMvrClockSlotTop),
                               QPoint(kMvrClockSlotRight, height() - toolBarHeight - kMvrClockSlotBottomGap)));
}

void SystemMVRClockScreen::onShow() {
    MenuScreen::onShow();
}

void SystemMVRClockScreen::onHide() {
    MenuScreen::onHide();
}

void SystemMVRClockScreen::setUpHorizontalToolBar() {}

void SystemMVRClockScreen::onHorizToolBarClicked() {
    // The pressed button is known only through sender(), so a direct call that no signal started
    // does nothing.
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button != nullptr && button->tag().toInt() == kBackButton)
        DUZUtilities::SetActiveScreen(QString::fromLatin1(getMenuScreen(MENU_SYSTEM_MULTIVIEWER)));
}

void SystemMVRClockScreen::onHorizToolBarValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr || !EnumValue::isValid(value))
        return;
    const char* property = nullptr;
    if (button->tag().toInt() == kClockSourceButton)
        property = prop::MVRT_ClockSource;
    else if (button->tag().toInt() == kClockDisplayButton)
        property = prop::MVRT_ClockTimeMode;
    if (property == nullptr)
        return;
    // Nothing is stored here. The clock source, the connector colours and the enabled state of the
    // display button follow when the frame reports the new value.
    DUZUtilities::FrameSetValue(QString(), QString::fromLatin1(property), EnumValue(value.toStringList()).value());
}

void SystemMVRClockScreen::slotFrameValueChanged(QString, QString propertyName, QString value) {
    // Other properties are dropped before any parsing or tool-bar access.
    const bool clock = propertyName.startsWith(QLatin1String(prop::MVRT_));
    if (!clock && propertyName != QLatin1String(prop::MVR_OutputFormat))
        return;
    bool ok = false;
    // toInt answers 0 for text it cannot read, which would look like Internal or 12HR; ok tells
    // the two apart.
    const int v = value.toInt(&ok);
    const QList<TouchButton*> buttons = hToolBar()->buttons();
    if (propertyName == QLatin1String(prop::MVRT_ClockSource)) {
        // A number outside the enum is ignored: with two members, 2 leaves both the stored source
        // and the button as they were.
        if (ok && v >= 0 && v < m_eClockSourceEnum->getMemberCount()) {
            m_clockSource.setValue(v);
            buttons.at(kClockSourceButton)->setValue(QVariant(m_clockSource));
            buttons.at(kClockSourceButton)->update();
            // The 12 or 24 hour form is the internal clock's; LTC brings its own.
            buttons.at(kClockDisplayButton)->setEnabled(v == kMvrClockInternal);
            buttons.at(kClockDisplayButton)->update();
        }
        updateMVRLTCConnector();
    } else if (propertyName == QLatin1String(prop::MVRT_ClockTimeMode)) {
        if (ok && v >= 0 && v < m_eClockDisplayModeEnum->getMemberCount()) {
            m_clockDisplay.setValue(v);
            buttons.at(kClockDisplayButton)->setValue(QVariant(m_clockDisplay));
            buttons.at(kClockDisplayButton)->update();
        }
    } else if (propertyName == QLatin1String(prop::MVRT_LTCClockSignal)) {
        // Only a readable 1 means that the signal is there; any other number or text counts as
        // absent.
        m_bLTCSignalPresent = ok && v == 1;
        updateMVRLTCConnector();
    } else if (propertyName == QLatin1String(prop::MVR_OutputFormat)) {
        // The format is kept even while the slot holds no multiviewer, so that
        // slotCardStatusChanged can colour the outputs once the card is there.
        m_iOutputFormat = v;
        ISBCDataInterface* data = GetDUZData();
        if (data != nullptr && data->getCardType(static_cast<SlotNumber>(kSlot)) == MODULE_MULTIVIEWER)
            updateSDIConnectors();
    }
}

void SystemMVRClockScreen::updateMVRLTCConnector() {
    if (m_pCard == nullptr)
        return;
    // White stands for an input not in use: with the internal clock the LTC signal makes no
    // difference. With LTC chosen, green means that the signal is present and red that it is
    // missing.
    FrameCard::ConnectorState state = FrameCard::ConnectorWhite;
    if (m_clockSource.value() == kMvrClockLTC)
        state = m_bLTCSignalPresent ? FrameCard::ConnectorGreen : FrameCard::ConnectorRed;
    m_pCard->setConnectorState(kLTCConnector, state);
    m_pCard->update();
}

void SystemMVRClockScreen::updateSDIConnectors() {
    if (m_pSlot == nullptr || m_pCard == nullptr)
        return;
    // Both SDI outputs share one state, since they depend on the same output format.
    const auto state = isMVFormatValidForSDI(static_cast<eMVFormat>(m_iOutputFormat)) ? FrameCard::ConnectorWhite
                                                                                      : FrameCard::ConnectorGrey;
    for (int connector : kMvrClockSDIConnectors)
        m_pCard->setConnectorState(connector, state);
    m_pCard->update();
}

void SystemMVRClockScreen::slotCardStatusChanged(SlotNumber eSlotNum) {
    ISBCDataInterface* data = GetDUZData();
    if (eSlotNum != kSlot || data == nullptr)
        return;
    const ModuleType type = data->getCardType(eSlotNum);
    if (type != MODULE_MULTIVIEWER)
        return;
    if (data->getFrontCardState(eSlotNum, type) != kMvrClockCardReady) {
        m_pSlot->setSlotCardAvailable(false);
        return;
    }
    m_pSlot->setSlotCardAvailable(true);
    // The format may have been reported before the card was ready, so the outputs are coloured
    // again from the stored value.
    updateSDIConnectors();
}
