/*
 * Builds a page with two views over one button grid, switched by m_iMode, and keeps its check
 * marks in step with what the frame reports. A press runs from a per-button slot to sendOutput or
 * sendAssign, which look up the device and value in a constant table and send them without storing
 * a selection. Selections change when slotFrameValueChanged or the bus map names a button;
 * setupButtons then redraws the page from m_iMode, m_pGroupSelection and m_pAssignSelection. The
 * controls must exist before setupButtons runs, since it uses them without null checks.
 */
#include "gui/menus/inputs/SystemCleanFeedSetupScreen.h"

#include "foundation/CtrlBusElement.h"
#include "foundation/Debug.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/inputs/CleanFeedPictures.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/TouchScreenWindow.h"

#include <QLabel>
#include <QPoint>
#include <QRect>

namespace {

constexpr int kCleanToolBarButtons = 10;

// Back has to keep the tenth place, index 9, because onHorizToolBarClicked looks for the tag
// kBack, which is 9. The nine entries before it have their visible flag off and only hold their
// places. The table is not const because getHorizToolBarData hands out a plain pointer to it.
MenuScreen::ButtonData kCleanToolBar[kCleanToolBarButtons] = {
    {TouchButton::Click, false, false, false, false, false, {}, "", Colors::empty, Colors::empty, Colors::empty,
     Colors::empty},
    {TouchButton::Click, false, false, false, false, false, {}, "", Colors::empty, Colors::empty, Colors::empty,
     Colors::empty},
    {TouchButton::Click, false, false, false, false, false, {}, "", Colors::empty, Colors::empty, Colors::empty,
     Colors::empty},
    {TouchButton::Click, false, false, false, false, false, {}, "", Colors::empty, Colors::empty, Colors::empty,
     Colors::empty},
    {TouchButton::Click, false, false, false, false, false, {}, "", Colors::empty, Colors::empty, Colors::empty,
     Colors::empty},
    {TouchButton::Click, false, false, false, false, false, {}, "", Colors::empty, Colors::empty, Colors::empty,
     Colors::empty},
    {TouchButton::Click, false, false, false, false, false, {}, "", Colors::empty, Colors::empty, Colors::empty,
     Colors::empty},
    {TouchButton::Click, false, false, false, false, false, {}, "", Colors::empty, Colors::empty, Colors::empty,
     Colors::empty},
    {TouchButton::Click, false, false, false, false, false, {}, "", Colors::empty, Colors::empty, Colors::empty,
     Colors::empty},
    {TouchButton::Click, true, false, false, false, false, {}, "Back", Colors::white, Colors::brownButton,
     Colors::brownButton, Colors::white},
};

// The button grid over the picture (page coordinates, inclusive ranges): rows M/E 1, M/E 2, PGM; columns Clean 1,
// Clean 2, Out.
constexpr int kCleanColumnLeft[3] = {238, 316, 398};
constexpr int kCleanRowTop[3] = {78, 216, 353};
constexpr int kCleanButtonSide = 60;
// Both corner points belong to the rectangle, so each mode button is 75 - 8 + 1 = 68 pixels wide
// and high.
const QRect kCleanModeCleanFeedRect(QPoint(8, 8), QPoint(75, 75));
const QRect kCleanModeAssignRect(QPoint(8, 84), QPoint(75, 151));
// Inclusive corners give 713 - 84 + 1 = 630 by 447 - 8 + 1 = 440, the kWidth and kHeight of
// CleanFeedPictures, so the pixmap fits unscaled. A grid square at page position (238, 78) lies at
// (154, 70) in the picture; moving this rectangle without the grid would pull the buttons off
// their free squares.
const QRect kCleanPictureRect(QPoint(84, 8), QPoint(713, 447));

// An output button: where it lies, and the triple it sends (the stage and the output signal); the stage's
// selection group is its row.
struct CleanOutputRow {
    const char* text;
    // Indexes both kCleanRowTop and m_pGroupSelection, so it has to stay below kGroups.
    int row;
    int column;
    // Used in both directions: sent as decimal text on a press and compared with the device of an
    // incoming report.
    int device;
    int value;
};
// The order is tied to outputSlots in createControls and to the index each slot passes on: entry
// 4, M/E 2 Clean 2, is wired to onCleanME2Clean2Button, which sends entry 4. PGM has two entries,
// so the middle square of its row stays without a button.
const CleanOutputRow kCleanOutputs[SystemCleanFeedSetupScreen::kOutputButtons] = {
    {"ME 1\nClean 1", 0, 0, 0, 2}, {"ME 1\nClean 2", 0, 1, 0, 3}, {"ME 1\nOut", 0, 2, 0, 4},
    {"ME 2\nClean 1", 1, 0, 1, 2}, {"ME 2\nClean 2", 1, 1, 1, 3}, {"ME 2\nOut", 1, 2, 1, 4},
    {"PGM\nClean", 2, 0, 2, 2},    {"PGM\nOut", 2, 2, 2, 6},
};
// The output signal that only PGM has: its Out.
constexpr int kCleanPgmOutSignal = 6;

// An assign button: where it lies, and the stage and crosspoint of the clean-feed signal it puts on the assignable
// bus button.
struct CleanAssignRow {
    const char* text;
    int row;
    int column;
    int device;
    // Sent on a press and matched against the bus map in assignedFromBusMap, which takes the first
    // match; two entries must not share a crosspoint.
    int crosspoint;
};
// Bound to assignSlots and the indexes given to sendAssign in the same way as kCleanOutputs is to
// its slots.
const CleanAssignRow kCleanAssigns[SystemCleanFeedSetupScreen::kAssignButtons] = {
    {"ME 1\nClean 1", 0, 0, 0, 61}, {"ME 1\nClean 2", 0, 1, 0, 69}, {"ME 2\nClean 1", 1, 0, 1, 41},
    {"ME 2\nClean 2", 1, 1, 1, 45}, {"PGM\nClean", 2, 0, 2, 17},
};

// The bus button that carries the assigned clean feed.
constexpr int kCleanAssignableBusButton = 73;

// Row and column are not checked and must be 0 to 2. Row 1, column 2 gives the 60 x 60 square
// whose corner is at (398, 216).
QRect cleanGridRect(int row, int column) {
    return QRect(kCleanColumnLeft[column], kCleanRowTop[row], kCleanButtonSide, kCleanButtonSide);
}

// Sets no position and connects nothing: doLayout places the button and createControls wires it to
// its slot.
TouchButton* cleanGridButton(const char* text, QWidget* parent) {
    auto* button = new TouchButton(parent);
    button->setText(QString::fromLatin1(text));
    button->setCheckable(true);
    button->setBehavior(TouchButton::Click);
    button->setBackColor(Colors::functionButtonColor);
    button->setTextColor(Colors::white);
    return button;
}

TouchButton* cleanModeButton(const char* text, QWidget* parent) {
    auto* button = new TouchButton(parent);
    button->setText(QString::fromLatin1(text));
    button->setCheckable(true);
    button->setBorderStyle(TouchButton::Flat);
    button->setDrawOuterBorderLines(false);
    button->setBackColor(Colors::mutualExclusiveButtonColor);
    button->setTextColor(Colors::black);
    return button;
}

} // namespace

// The virtual call to createControls inside a constructor reaches this class's own version, even
// if a class derived from it overrides the method.
SystemCleanFeedSetupScreen::SystemCleanFeedSetupScreen(QWidget* parent) : MenuScreen(parent) {
    title = QString::fromLatin1(getMenuScreen(MENU_SYSTEM_CLEAN_FEED_SETUP));
    pagePrompt = QStringLiteral("Setup Clean Feed Output");
    menuButtonText = QStringLiteral("Clean\nFeed");
    setObjectName(QStringLiteral("SystemCleanFeedOutputMenuScreen"));
    createControls();
}

SystemCleanFeedSetupScreen::~SystemCleanFeedSetupScreen() = default;

// A caller that needs just the table may pass null for count. The table is static, so the pointer
// stays valid and must not be freed.
MenuScreen::ButtonData* SystemCleanFeedSetupScreen::getHorizToolBarData(int* count) {
    if (count)
        *count = kCleanToolBarButtons;
    return kCleanToolBar;
}

// An index outside 0 to 7 gives null, so callers have to test the result.
TouchButton* SystemCleanFeedSetupScreen::outputButton(int index) const {
    return index >= 0 && index < kOutputButtons ? m_pOutputs[index] : nullptr;
}

TouchButton* SystemCleanFeedSetupScreen::assignButton(int index) const {
    return index >= 0 && index < kAssignButtons ? m_pAssigns[index] : nullptr;
}

void SystemCleanFeedSetupScreen::createControls() {
    // The flags are set ahead of the base class's createControls so that they already hold when it
    // runs.
    hasKnobsToolbar = false;
    hasButtonBar = false;
    hasUserButtons = false;
    MenuScreen::createControls();

    // Both pictures are drawn once and kept as pixmaps; a change of mode then only swaps the one
    // on the label.
    m_assignPixmap = QPixmap::fromImage(CleanFeedPictures::assignPicture());
    m_cleanFeedPixmap = QPixmap::fromImage(CleanFeedPictures::outputsPicture());
    // Made before the buttons because Qt stacks later siblings above earlier ones: created last,
    // the label would cover the grid.
    m_pPicture = new QLabel(this);
    m_pPicture->show();

    using Slot = void (SystemCleanFeedSetupScreen::*)(bool);
    // Slot i handles the button made from table entry i. Inserting a button means changing the
    // table, this array and the index passed by the slots after it together.
    const Slot outputSlots[kOutputButtons] = {
        &SystemCleanFeedSetupScreen::onCleanME1Clean1Button, &SystemCleanFeedSetupScreen::onCleanME1Clean2Button,
        &SystemCleanFeedSetupScreen::onCleanME1OutButton,    &SystemCleanFeedSetupScreen::onCleanME2Clean1Button,
        &SystemCleanFeedSetupScreen::onCleanME2Clean2Button, &SystemCleanFeedSetupScreen::onCleanME2OutButton,
        &SystemCleanFeedSetupScreen::onCleanPGMCleanButton,  &SystemCleanFeedSetupScreen::onCleanPGMOutButton};
    const Slot assignSlots[kAssignButtons] = {
        &SystemCleanFeedSetupScreen::onAssignME1Clean1Button, &SystemCleanFeedSetupScreen::onAssignME1Clean2Button,
        &SystemCleanFeedSetupScreen::onAssignME2Clean1Button, &SystemCleanFeedSetupScreen::onAssignME2Clean2Button,
        &SystemCleanFeedSetupScreen::onAssignPGMCleanButton};
    m_pModeCleanFeed = cleanModeButton("Clean\nFeed\nOutputs", this);
    connect(m_pModeCleanFeed, &TouchButton::pressed, this, &SystemCleanFeedSetupScreen::onModeCleanFeed);
    for (int i = 0; i < kOutputButtons; ++i) {
        m_pOutputs[i] = cleanGridButton(kCleanOutputs[i].text, this);
        connect(m_pOutputs[i], &TouchButton::pressed, this, outputSlots[i]);
    }
    m_pModeAssign = cleanModeButton("Assign\nButton", this);
    connect(m_pModeAssign, &TouchButton::pressed, this, &SystemCleanFeedSetupScreen::onModeAssign);
    for (int i = 0; i < kAssignButtons; ++i) {
        m_pAssigns[i] = cleanGridButton(kCleanAssigns[i].text, this);
        connect(m_pAssigns[i], &TouchButton::pressed, this, assignSlots[i]);
    }

    // The cast gives null when there is no touch-screen window; the page is still built, but these
    // two connections are not made.
    if (auto* window = qobject_cast<TouchScreenWindow*>(DUZUtilities::GetTouchScreenWindowObj())) {
        connect(window, &TouchScreenWindow::signalSlotFrameValueChanged, this,
                &SystemCleanFeedSetupScreen::slotFrameValueChanged);
        connect(window, &TouchScreenWindow::onBusInputMappingChanged, this,
                &SystemCleanFeedSetupScreen::onSlotBusInputMappingChanged);
    }
}

void SystemCleanFeedSetupScreen::doLayout() {
    MenuScreen::doLayout();
    // The picture is the first of this page's own controls to be made, so while it is null the
    // buttons placed below do not exist either.
    if (m_pPicture == nullptr)
        return;
    m_pModeCleanFeed->setGeometry(kCleanModeCleanFeedRect);
    m_pModeAssign->setGeometry(kCleanModeAssignRect);
    m_pPicture->setGeometry(kCleanPictureRect);
    // The two tables share squares: M/E 1 Clean 1 is row 0, column 0 in both, so its output and
    // assign buttons lie on top of each other and setupButtons has to keep one set hidden.
    for (int i = 0; i < kOutputButtons; ++i)
        m_pOutputs[i]->setGeometry(cleanGridRect(kCleanOutputs[i].row, kCleanOutputs[i].column));
    for (int i = 0; i < kAssignButtons; ++i)
        m_pAssigns[i]->setGeometry(cleanGridRect(kCleanAssigns[i].row, kCleanAssigns[i].column));
    setupButtons();
}

void SystemCleanFeedSetupScreen::onShow() {
    MenuScreen::onShow();
}

void SystemCleanFeedSetupScreen::setSubScreen(QString name) {
    // Only the exact name "Clean" opens the outputs view; any other name opens the assign view.
    setMode(name == QLatin1String("Clean") ? kCleanFeedMode : kAssignMode);
}

// Changes the view only; nothing is sent to the frame and the stored selections of both views are
// kept.
void SystemCleanFeedSetupScreen::setMode(int mode) {
    m_iMode = mode;
    setupButtons();
}

void SystemCleanFeedSetupScreen::onModeCleanFeed(bool pressed) {
    if (pressed)
        setMode(kCleanFeedMode);
}

void SystemCleanFeedSetupScreen::onModeAssign(bool pressed) {
    if (pressed)
        setMode(kAssignMode);
}

// Redraws everything from the stored state, so it can be called after any change and as often as
// needed.
void SystemCleanFeedSetupScreen::setupButtons() {
    const bool assign = m_iMode == kAssignMode;
    m_pPicture->setPixmap(assign ? m_assignPixmap : m_cleanFeedPixmap);
    for (int i = 0; i < kOutputButtons; ++i) {
        // Comparing a row with a group works because both number the stages alike. A stage counted
        // as missing would have its buttons disabled, not hidden.
        if (kCleanOutputs[i].row == kGroupME2)
            m_pOutputs[i]->setEnabled(isME2Present());
        m_pOutputs[i]->setVisible(!assign);
    }
    for (int i = 0; i < kAssignButtons; ++i) {
        if (kCleanAssigns[i].row == kGroupME2)
            m_pAssigns[i]->setEnabled(isME2Present());
        m_pAssigns[i]->setVisible(assign);
    }

    // The mode buttons take places 0 and 1, and the loops fill the other 8 + 5, so all 15 places
    // hold a button before the array is walked.
    TouchButton* all[2 + kOutputButtons + kAssignButtons] = {m_pModeCleanFeed, m_pModeAssign};
    int n = 2;
    for (TouchButton* button : m_pOutputs)
        all[n++] = button;
    for (TouchButton* button : m_pAssigns)
        all[n++] = button;
    // The buttons' pressed signals lead to slots that send. Blocking them while the checks change
    // keeps a report from the frame from going back to it as a new choice.
    for (TouchButton* button : all)
        button->blockSignals(true);
    // Each stage shows at most one checked button, the one held by its group. Before the first
    // report the group is null and equals no button, so its row stays unchecked.
    for (int i = 0; i < kOutputButtons; ++i)
        m_pOutputs[i]->setChecked(m_pGroupSelection[kCleanOutputs[i].row] == m_pOutputs[i]);
    for (TouchButton* button : m_pAssigns) {
        button->setAutoExclusive(assign);
        button->setChecked(button == m_pAssignSelection);
    }
    m_pModeAssign->setChecked(assign);
    m_pModeCleanFeed->setChecked(!assign);
    for (TouchButton* button : all)
        button->blockSignals(false);
}

// ---- presses ---------------------------------------------------------------------------------------------------

void SystemCleanFeedSetupScreen::sendOutput(int index, bool pressed) {
    // Index 4 sends "3" under CLN_OutputProperty to device "1", both numbers as decimal text.
    // m_pGroupSelection is left alone until the frame's report reaches slotFrameValueChanged. A
    // false value sends nothing, so letting a button up is no command.
    if (pressed)
        DUZUtilities::FrameSetValue(QString::number(kCleanOutputs[index].device),
                                    QString::fromLatin1(prop::CLN_OutputProperty),
                                    QVariant(QString::number(kCleanOutputs[index].value)));
}

void SystemCleanFeedSetupScreen::sendAssign(int index, bool pressed) {
    // Index 2 sends "41" under CLN_AssignProperty to device "1". The result comes back as a change
    // of the bus map, through onSlotBusInputMappingChanged, and not under this property.
    if (pressed)
        DUZUtilities::FrameSetValue(QString::number(kCleanAssigns[index].device),
                                    QString::fromLatin1(prop::CLN_AssignProperty),
                                    QVariant(QString::number(kCleanAssigns[index].crosspoint)));
}

// The thirteen press slots differ only in the index they pass, which must be their button's place
// in kCleanOutputs or, for the assign slots, in kCleanAssigns.
void SystemCleanFeedSetupScreen::onCleanME1Clean1Button(bool pressed) {
    sendOutput(0, pressed);
}
void SystemCleanFeedSetupScreen::onCleanME1Clean2Button(bool pressed) {
    sendOutput(1, pressed);
}
void SystemCleanFeedSetupScreen::onCleanME1OutButton(bool pressed) {
    sendOutput(2, pressed);
}
void SystemCleanFeedSetupScreen::onCleanME2Clean1Button(bool pressed) {
    sendOutput(3, pressed);
}
void SystemCleanFeedSetupScreen::onCleanME2Clean2Button(bool pressed) {
    sendOutput(4, pressed);
}
void SystemCleanFeedSetupScreen::onCleanME2OutButton(bool pressed) {
    sendOutput(5, pressed);
}
void SystemCleanFeedSetupScreen::onCleanPGMCleanButton(bool pressed) {
    sendOutput(6, pressed);
}
// Entry 7 sends signal 6 and not the 4 of the other stages' Out, since PGM's Out has a signal of
// its own.
void SystemCleanFeedSetupScreen::onCleanPGMOutButton(bool pressed) {
    sendOutput(7, pressed);
}
// Counting starts again at 0 here because these indexes refer to kCleanAssigns.
void SystemCleanFeedSetupScreen::onAssignME1Clean1Button(bool pressed) {
    sendAssign(0, pressed);
}
void SystemCleanFeedSetupScreen::onAssignME1Clean2Button(bool pressed) {
    sendAssign(1, pressed);
}
void SystemCleanFeedSetupScreen::onAssignME2Clean1Button(bool pressed) {
    sendAssign(2, pressed);
}
void SystemCleanFeedSetupScreen::onAssignME2Clean2Button(bool pressed) {
    sendAssign(3, pressed);
}
void SystemCleanFeedSetupScreen::onAssignPGMCleanButton(bool pressed) {
    sendAssign(4, pressed);
}

void SystemCleanFeedSetupScreen::onHorizToolBarClicked() {
    // sender() is set only while a signal is calling the slot; a direct call gets null and does
    // nothing.
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button != nullptr && button->tag().toInt() == kBack)
        DUZUtilities::SetActiveScreen(QVariant(QString::fromLatin1(getMenuScreen(MENU_SYSTEM))));
}

// ---- reports ---------------------------------------------------------------------------------------------------

void SystemCleanFeedSetupScreen::slotFrameValueChanged(QString device, QString propertyName, QString value) {
    if (propertyName != QLatin1String(prop::CLN_OutputProperty))
        return;
    // The output is chosen by stage and signal together (a signal the stage does not have selects nothing), except
    // PGM's Out, which its signal alone names.
    const int signal = value.toInt();
    // Device "0" with value "3" picks entry 1, M/E 1 Clean 2. Value "6" picks entry 7, PGM Out,
    // whatever the device. Text that is no number converts to 0, which is no entry's signal.
    for (int i = 0; i < kOutputButtons; ++i) {
        const bool stageMatches = device.toInt() == kCleanOutputs[i].device || signal == kCleanPgmOutSignal;
        if (stageMatches && signal == kCleanOutputs[i].value) {
            // Replaces the choice of this one stage; the other groups keep theirs. No later entry
            // can match the same report, so the search ends here.
            m_pGroupSelection[kCleanOutputs[i].row] = m_pOutputs[i];
            setupButtons();
            return;
        }
    }
    // Reached when no entry fits, such as signal 3 for device 2. The stage's earlier selection
    // stays lit.
    DebugPrintf("Unexpected Value in SystemCleanFeedSetupScreen::onSlotFrameValueChanged");
}

void SystemCleanFeedSetupScreen::onSlotBusInputMappingChanged(int buttonIndex, int, SrcType, XPTInput, eTestPattern,
                                                              unsigned int, unsigned int, unsigned int, ModuleType,
                                                              QString) {
    if (buttonIndex != kCleanAssignableBusButton)
        return;
    // The reported crosspoint is not used; the map is read again, so this slot and
    // takeControllerState reach the selection in the same way.
    const std::optional<int> assigned = assignedFromBusMap();
    // The message is for the log only: the -1 is still passed on, and it clears the lit button.
    if (assigned && *assigned < 0)
        DebugPrintf("Unexpected Value in SystemCleanFeedSetupScreen::onSlotBusInputMappingChanged");
    showAssignedFromBusMap(assigned);
}

// The frame answers an assignment with the bus map of the assignable button, not with the assignment itself: a
// press the frame never took is undone by showing what that map holds now.
void SystemCleanFeedSetupScreen::takeControllerState() {
    showAssignedFromBusMap(assignedFromBusMap());
}

// The button remapped to a signal that is no clean feed holds none of them: no assign button stays lit for it.
void SystemCleanFeedSetupScreen::showAssignedFromBusMap(std::optional<int> assigned) {
    // An unknown map says nothing about the assignment, so the present selection stays and no
    // redraw is made.
    if (!assigned)
        return;
    // An index of 0 to 4 selects that button; -1 becomes null, which equals no button in
    // setupButtons.
    m_pAssignSelection = *assigned >= 0 ? m_pAssigns[*assigned] : nullptr;
    setupButtons();
}

std::optional<int> SystemCleanFeedSetupScreen::assignedFromBusMap() const {
    // A missing data interface and a missing map entry both end as nullopt. Callers must keep that
    // apart from -1, which means the map is known and holds none of the five signals.
    ISBCDataInterface* data = GetDUZData();
    const CtrlBusElement* entry =
        data ? data->getBusInputMap(static_cast<unsigned int>(kCleanAssignableBusButton), true) : nullptr;
    if (entry == nullptr)
        return std::nullopt;
    // Crosspoint 45 gives 3, the index of M/E 2 Clean 2, which is also its place in m_pAssigns.
    for (int i = 0; i < kAssignButtons; ++i)
        if (static_cast<int>(entry->GetXPTInput()) == kCleanAssigns[i].crosspoint)
            return i;
    return -1;
}
