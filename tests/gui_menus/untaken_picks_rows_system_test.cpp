// Rows of the one table of picks the frame never took (UntakenPicksTable.h).
#include "foundation/Enum.h"
#include "gui/controls/CardInputInfo.h"
#include "gui/controls/ConnectorCard.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/DVE.h"
#include "gui/controls/FrameSlot.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/VerticalToolBar.h"
#include "gui/menus/inputs/SystemExtDSKScreen.h"
#include "gui/menus/inputs/SystemInputSetupScreen.h"
#include "gui/menus/inputs/SystemInputSubScreen.h"
#include "gui/menus/multiviewer/SystemMVRLayoutScreen.h"
#include "gui/menus/multiviewer/SystemMVRSetupScreen.h"
#include "gui/menus/outputs/SystemAuxUOCScreen.h"
#include "gui/menus/setup/SystemDVESetupScreen.h"
#include "gui/menus/setup/SystemMESetupScreen.h"
#include "gui/menus/setup/SystemTallySetupScreen.h"
#include "gui/menus/setup/SystemUserScreen.h"
#include "gui/menus/system/SystemDiagTallyScreen.h"
#include "gui/menus/system/SystemDiagnosticsScreen.h"
#include "gui/menus/widescreen/SystemWidescreenSetupScreen.h"
#include "gui/menus/widescreen/SystemWidescreenTypeSelectScreen.h"
#include "gui/shell/MenuScreen.h"
#include "gui/shell/messages/MessageWindow.h"

#include "UntakenPicksTable.h"

#include "support/ReportedFormat.h"

#include <QGroupBox>
#include <QTest>

namespace untaken {
namespace system_rows {

// Looks the page up by title in MenuScreen instead of through the rig, so the widescreen type row
// can call it from lambdas that leave their PageRig argument unused.
SystemWidescreenSetupScreen* widescreenSetup() {
    auto* page = dynamic_cast<SystemWidescreenSetupScreen*>(
        MenuScreen::getScreen(QStringLiteral("System Menu > Widescreen Setup")));
    // ASSERT_* returns without a value and so cannot stand in a function that returns a pointer.
    // ADD_FAILURE records the failure and carries on, and the caller then gets null.
    if (page == nullptr)
        ADD_FAILURE() << "no widescreen setup page";
    return page;
}

// The input setup page's connector at `position` of `slot`, then its setup sub-screen.
void inputConnector(PageRig& r, int slot, int position) {
    // The input setup page has to be shown and the slot's card reported before this is called:
    // both are looked up here, and neither is created. Positions count from 0, so position 4 of
    // slot 2 is the input the rows report as "1 2 5 1".
    auto* setup = untakenPage<SystemInputSetupScreen>(r);
    ASSERT_NE(setup, nullptr);
    // The cast gives null when the slot holds no card or one that is not a ConnectorCard, so the
    // assertion also catches a card report that never reached the page.
    auto* card = qobject_cast<ConnectorCard*>(setup->frameSlot(slot)->currentCard());
    ASSERT_NE(card, nullptr);
    // The card itself says where its connector lies, so the click follows the card's layout and no
    // pixel positions are kept here.
    QTest::mouseClick(card, Qt::LeftButton, {}, card->connectorRect(position).center());
    // The button opens the sub-screen for the connector just clicked, so it has to come after the
    // mouse click.
    ASSERT_TRUE(r.pressToolBar(8));
    // Takes away whatever the navigation sent, so that it does not mix with what the row's own
    // pick sends.
    r.takeSent();
}

// The frame reports its cards at every connection; the input setup page shows them as they come.
void reportCard(PageRig& r, int slot, ModuleType type, const char* cardProperty, int index) {
    // The value is the slot, a 2 and the module type as a number, the same shape as the "5 2 2"
    // written out in universalHd15ThenDvi.
    r.report(QString(), QStringLiteral("ST_Slot"), QStringLiteral("%1 2 %2").arg(slot).arg(type));
    // The card property goes by the card's index, not its slot: slot 2's native card has index 1,
    // and slot 5's universal card has index 2, which gives "2 2 0 0".
    r.report(QString(), QString::fromLatin1(cardProperty), QStringLiteral("%1 2 0 0").arg(index));
}

// Returns a bool rather than asserting, so that a row can join it with selectRow in a single
// ASSERT_TRUE. The && there keeps a row from being selected when the page did not open.
bool nativeCardShown(PageRig& r) {
    reportCard(r, 2, MODULE_NATIVE_INPUT, "ST_NICCard", 1);
    return r.showPage(QStringLiteral("System Menu > Input")) != nullptr;
}

// Preparation for the sync mode row: position 4 is input 5 of slot 2, whose device "1 2 5 1"
// carries the reported ING_FrameSyncMode.
void nativeConnector(PageRig& r) {
    ASSERT_TRUE(nativeCardShown(r));
    inputConnector(r, 2, 4);
}

// Reports the card before the page is shown, then opens position 0, the HD15 connector that
// universalHd15 describes. The sub-screen's capture and process boxes are then there for the row
// to click.
void universalConnector(PageRig& r) {
    reportCard(r, 5, MODULE_UNIVERSAL_INPUT, "ST_UICCard", 2);
    ASSERT_NE(r.showPage(QStringLiteral("System Menu > Input")), nullptr);
    inputConnector(r, 5, 0);
}

// Channel 1 of a universal card in slot 5 on its HD15 connector.
std::vector<ReportedTriple> universalHd15() {
    // All four share one device: slot 5, channel 1 and, as its last number, connector 2, which
    // matches the value of ING_ActiveConn. The other three are the start values of the rows: auto
    // acquire "On", colour space "RGB" and pulldown "Off".
    return {{"2 5 1 2", "ING_ActiveConn", "2"},
            {"2 5 1 2", "INC_AutoAcq", "1"},
            {"2 5 1 2", "INV_Colorspace", "0"},
            {"2 5 1 2", "INC_PulldownComp", "0"}};
}

// Channel 1 of the universal card in slot 5 reported on HD15, later on DVI; the input setup page shown.
std::vector<ReportedTriple> universalHd15ThenDvi() {
    // The cards are part of the reports here because the row that uses them has no preparation
    // step. The order counts: connector 3 comes after connector 2, so 3 is the last report and the
    // value the row expects to find held.
    return {{"", "ST_Slot", "5 2 2"},
            {"", "ST_UICCard", "2 2 0 0"},
            {"2 5 1 2", "ING_ActiveConn", "2"},
            {"2 5 1 3", "ING_ActiveConn", "3"}};
}
// Only clicks the connector, without opening the sub-screen or taking the sent messages as
// inputConnector does, because here the click is itself the pick and its message has to stay on
// record.
void touchUniversalConnector(PageRig& r, int position) {
    auto* setup = untakenPage<SystemInputSetupScreen>(r);
    ASSERT_NE(setup, nullptr);
    auto* card = qobject_cast<ConnectorCard*>(setup->frameSlot(5)->currentCard());
    ASSERT_NE(card, nullptr);
    QTest::mouseClick(card, Qt::LeftButton, {}, card->connectorRect(position).center());
}
// The connector the controller holds active for slot 5's channel 1.
std::string universalActiveConnector(PageRig&) {
    // Reads the controller's input record, not the page. The numbers are those of the reports, 2
    // for HD15 and 3 for DVI, so the row's "3" means that the last report still holds.
    const CardInputInfoUIC* record = GetDUZData()->getInputMapPointerUIC(SlotNumber{5}, 1);
    // A missing record reads as "none", which can match no connector number and so fails the row's
    // comparison without a null access.
    return record != nullptr ? std::to_string(record->iActiveConnector) : "none";
}

// The member an enumeration button shows.
std::string member(const TouchButton* button) {
    // The value goes through its string list into an EnumValue to get the member's text. Null is
    // allowed because the rows pass buttons().value(n), which gives null when the box has fewer
    // buttons; the comparison then fails on "none".
    return button != nullptr ? EnumValue(button->value().toStringList()).toString().toStdString() : "none";
}

// A member picked from an enumeration button's pop-up list.
void popUpPick(TouchButton* button, int member) {
    // Picks without opening the list, unlike choose, which presses the button and clicks the
    // member. The member is its position in the list, counted from 0.
    ASSERT_NE(button, nullptr);
    // The position is set first and the button's own value is then read back and sent, so what
    // goes out is the value as the button holds it, not the bare number passed in.
    button->setValue(QVariant(member));
    button->sendValue(button->value());
}

// A 1080i output format as the frame reports it: the output setup page's limits let its knobs turn.
ReportedTriple output1080i() {
    // Static because the triple keeps only the pointer from c_str(); the text of a local string
    // would be gone by the time the report is made.
    static const std::string text = reportedFormatText("1920x1080i @50").toStdString();
    return {"", "OS_Format", text.c_str()};
}

// The output setup page's timing knobs (button `button` of its button bar).
void timingKnobs(PageRig& r, int button) {
    // A press on a checked button would switch its knobs off again, so the button is pressed only
    // when it is not yet checked.
    if (!r.buttonBarButton(button)->isChecked()) {
        ASSERT_TRUE(r.pressButtonBar(button));
    }
}

// The knob as the timing button (off, then on again) sets it up from the page's value: the knob itself waits for the
// frame's echo.
std::string timingKnobShown(PageRig& r, int button, int knob) {
    // Needs the button checked beforehand, as timingKnobs leaves it: the first press switches the
    // knobs off and the second sets them up afresh. With an H offset reported as 5 and one turn
    // made, the knob then reads 6. Starting from an unchecked button, the two presses would end
    // with the knobs off.
    r.pressButtonBar(button);
    r.pressButtonBar(button);
    return untakenKnob(r, knob);
}

// A press of a pop-up button of the tool bar and a click on one of its members.
void choose(PageRig& r, int toolBarIndex, int member) {
    // Goes the operator's way: the press comes first, then the list is checked to exist, then the
    // member at that position, counted from 0, is clicked. A failure at any step ends the helper,
    // so nothing after it is clicked.
    ASSERT_TRUE(r.pressToolBar(toolBarIndex));
    TouchButton* button = r.toolBarButton(toolBarIndex);
    ASSERT_NE(button->popup(), nullptr);
    ASSERT_TRUE(PageRig::click(button->popup()->buttons().value(member)));
}

// A multiviewer window's cell and the tool-bar button that sets it.
std::string mvrWindowShown(PageRig& r, int row, int column, int toolBarIndex) {
    // Rows count from 0, so window 3 is row 2. Cell and button are joined in one text because they
    // part after a pick: turning window 3 off takes "On|On" to "On|Off", the cell keeping the
    // reported value while the button shows the picked one.
    const QTableWidgetItem* item = untakenPage<SystemMVRSetupScreen>(r)->windowTable()->item(row, column);
    return (item != nullptr ? item->text().toStdString() : "<none>") + "|" + untakenEnumMember(r, toolBarIndex);
}

// Output cards in slots 11 and 12 at 720p in a 1080p system, widescreen 0 side by side over slot 11's outputs.
std::vector<ReportedTriple> widescreenOutputs(std::vector<ReportedTriple> more) {
    // Both format texts are static because the triples below hold pointers into them, and the
    // returned vector outlives this call.
    static const std::string system = reportedFormatText("1920x1080p @50").toStdString();
    static const std::string output = reportedFormatText("1280x720p @50").toStdString();
    std::vector<ReportedTriple> all = {{"0", "OS_Format", system.c_str()},
                                       {"3 11 1", "UOC_Format", output.c_str()},
                                       {"3 11 2", "UOC_Format", output.c_str()},
                                       {"0", "WS_TYPE", "1"},
                                       {"0", "WS_ASSIGN_OUTPUTS", "0,1"}};
    // The row's own reports follow the common ones, so the formats and the widescreen's outputs
    // come before the DVI sync settings that concern them.
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

// The widescreen adjustment page of widescreen 0, with the two output cards as every connection reports them.
void widescreenAdjust(PageRig& r) {
    // The cards are reported before the page is opened, so that it finds both of them. Slot 11's
    // card has index 0 and slot 12's index 1, the first number of each ST_UOCCard value.
    for (const ReportedTriple& card : std::vector<ReportedTriple>{{"", "ST_Slot", "11 2 3"},
                                                                  {"", "ST_UOCCard", "0 2 0 2"},
                                                                  {"", "ST_Slot", "12 2 3"},
                                                                  {"", "ST_UOCCard", "1 2 0 2"}})
        r.report(card.device, card.property, QString::fromLatin1(card.value));
    // The extra argument "0" chooses the widescreen, the same one for which widescreenOutputs
    // reports its type and its outputs.
    ASSERT_NE(r.showPage(QStringLiteral("System Menu > Widescreen Setup > Setup"), {QStringLiteral("0")}), nullptr);
    r.takeSent();
}

// Output cards in slots 11 and 12 at 720p and 1080i in a 1080i system.
std::vector<ReportedTriple> outputCards(std::vector<ReportedTriple> more) {
    // Static for the same reason as in widescreenOutputs: the triples point into these texts. The
    // system text serves twice, since slot 12's output 2 runs at the system's own 1080i.
    static const std::string system = reportedFormatText("1920x1080i @59.94").toStdString();
    static const std::string progressive = reportedFormatText("1280x720p @59.94").toStdString();
    // Slot 12's output 2 is the only interlaced output among the three, and it is the one the
    // de-interlace row works on.
    std::vector<ReportedTriple> all = {{"0", "OS_Format", system.c_str()},
                                       {"3 11 1", "UOC_Format", progressive.c_str()},
                                       {"3 12 1", "UOC_Format", progressive.c_str()},
                                       {"3 12 2", "UOC_Format", system.c_str()}};
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

// The output converter page of Out Setup row `row`, with the cards as every connection reports them.
void outputConverter(PageRig& r, int row) {
    // The M/E card in slot 8 is reported too because its outputs take up the first rows of the
    // list. Its six outputs are rows 0 to 5, slot 11's two are rows 6 and 7 and slot 12's are rows
    // 8 and 9. Hence 6 for slot 11 output 1 and 9 for slot 12 output 2; without the M/E card those
    // numbers would point elsewhere.
    for (const ReportedTriple& card : std::vector<ReportedTriple>{{"", "ST_Slot", "8 2 0"},
                                                                  {"", "ST_MECard", "0 2 0 2"},
                                                                  {"", "ST_Slot", "11 2 3"},
                                                                  {"", "ST_UOCCard", "0 2 0 2"},
                                                                  {"", "ST_Slot", "12 2 3"},
                                                                  {"", "ST_UOCCard", "1 2 0 2"}})
        r.report(card.device, card.property, QString::fromLatin1(card.value));
    ASSERT_NE(r.showPage(QStringLiteral("System Menu > Out Setup")), nullptr);
    ASSERT_TRUE(r.selectRow(row));
    // The button acts on the selected row, so the row has to be selected first.
    ASSERT_TRUE(r.pressToolBar(8));
    // Confirms that the converter page really came up, since the row's pick and its reader both go
    // to whatever page is current.
    ASSERT_NE(r.pageAs<SystemAuxUOCScreen>(), nullptr);
    r.takeSent();
}

} // namespace system_rows

namespace left_rows {

// Black on Invalid Video, and Bus Display Brightness beside it: one preference's start value reaches no other.
std::string userPreferences(PageRig& r) {
    const SystemUserScreen* page = untakenPage<SystemUserScreen>(r);
    // Preference 5 reads as on or off and preference 0 as its plain value. The row expects "on|1"
    // to become "off|1", so a change in the second half shows that the pick touched the wrong
    // preference.
    return std::string(page->preference(5).toBool() ? "on|" : "off|") + page->preference(0).toString().toStdString();
}

} // namespace left_rows

// The entries are filled by position: name, page title, reports, preparation (nullptr for none),
// pick, reader, then the text before and after the pick and a flag. Some rows go on with who
// answers, a second pick and the messages expected from it. The lambdas capture nothing, so what a
// row needs has to come from the rig or from shared instances.
std::vector<UntakenPickCase> systemRows() {
    using Rig = PageRig;
    using namespace system_rows;
    // clang-format off
    return {
        {"Multiviewer layout 3, the link lost", "System Menu > Multiviewer > Select Layout", {{"", "MVR_Layout", "0"}},
         nullptr,
         [](Rig& r) { Rig::click(untakenPage<SystemMVRLayoutScreen>(r)->singleBox()->buttons().value(3)); },
         [](Rig& r) { return untakenChecked(untakenPage<SystemMVRLayoutScreen>(r)->singleBox()->buttons()); },
         "0", "3", true},
        {"Widescreen type 2, the link lost", "System Menu > Widescreen Setup",
         {{"0", "WS_TYPE", "1"}},
         [](Rig& r) {
             // The two output cards, which the next connection reports again.
             for (const ReportedTriple& card : std::vector<ReportedTriple>{{"", "ST_Slot", "11 2 3"},
                                                                           {"", "ST_UOCCard", "0 2 0 2"},
                                                                           {"", "ST_Slot", "12 2 3"},
                                                                           {"", "ST_UOCCard", "1 2 0 2"}})
                 r.report(card.device, card.property, QString::fromLatin1(card.value));
             // The type buttons sit on a page of their own behind this button, so it has to be
             // open before the pick clicks one of them.
             ASSERT_TRUE(r.pressToolBar(0));
         },
         [](Rig&) { Rig::click(widescreenSetup()->typePage()->typeButton(2)); },
         [](Rig&) {
             // The type page hands out its buttons one at a time, so they are gathered in order of
             // type. The position untakenChecked returns is then the type itself: "1" as reported
             // and "2" as picked.
             QList<TouchButton*> buttons;
             for (int type = 0; type < 6; ++type)
                 buttons.append(widescreenSetup()->typePage()->typeButton(type));
             return untakenChecked(buttons);
         },
         "1", "2", true},
        {"Input Setup: Freeze on slot 2 input 5", "System Menu > Input", {{"1 2 5 1", "ING_FreezeMode", "0"}},
         [](Rig& r) { ASSERT_TRUE(nativeCardShown(r) && r.selectRow(4)); },
         [](Rig& r) { r.pressToolBar(3); }, [](Rig& r) { return untakenEnumMember(r, 3); }, "Off", "On", true},
        {"Input Setup: Error Reporting on slot 2 input 5", "System Menu > Input",
         {{"1 2 5 1", "INC_ErrorReporting", "1"}},
         [](Rig& r) { ASSERT_TRUE(nativeCardShown(r) && r.selectRow(4)); },
         [](Rig& r) { r.pressToolBar(5); }, [](Rig& r) { return untakenEnumMember(r, 5); }, "On", "Off", true},
        // The active connector's device names the connector picked; what is given back is the input's last report.
        // (The link's loss takes the cards from the page, so it is met as the frame initialises.)
        {"Input Setup: slot 5 channel 1's HD15, the frame last on DVI", "System Menu > Input", universalHd15ThenDvi(),
         nullptr, [](Rig& r) { touchUniversalConnector(r, 0); }, universalActiveConnector, "3", "3", false,
         UntakenAnswer::Frame,
         [](Rig& r) {
             // Goes to the other connector and back, so that the last touch is a fresh pick of
             // HD15. The row expects one message from the pair, ING_ActiveConn 2 under the HD15's
             // device.
             touchUniversalConnector(r, 1);
             touchUniversalConnector(r, 0);
         },
         {sent("2 5 1 2", "ING_ActiveConn", 2)}},
        {"Input connector: sync mode Min Delay", "System Menu > Input", {{"1 2 5 1", "ING_FrameSyncMode", "0"}},
         nativeConnector,
         [](Rig& r) {
             // Position 1 of the list is "Min Delay"; the reported 0 shows as "Frm Sync".
             popUpPick(untakenPage<SystemInputSubScreen>(r)->syncModeButton(), 1);
         },
         [](Rig& r) { return member(untakenPage<SystemInputSubScreen>(r)->syncModeButton()); },
         "Frm Sync", "Min Delay", true},
        {"Input connector: universal colour space", "System Menu > Input", universalHd15(), universalConnector,
         [](Rig& r) { Rig::click(untakenPage<SystemInputSubScreen>(r)->captureBox()->buttons().value(3)); },
         [](Rig& r) { return member(untakenPage<SystemInputSubScreen>(r)->captureBox()->buttons().value(3)); },
         "RGB", "SMPTE", true},
        {"Input connector: universal auto acquire", "System Menu > Input", universalHd15(), universalConnector,
         [](Rig& r) { Rig::click(untakenPage<SystemInputSubScreen>(r)->captureBox()->buttons().value(0)); },
         [](Rig& r) { return member(untakenPage<SystemInputSubScreen>(r)->captureBox()->buttons().value(0)); },
         "On", "Off", true},
        {"Input connector: universal pulldown", "System Menu > Input", universalHd15(), universalConnector,
         [](Rig& r) { Rig::click(untakenPage<SystemInputSubScreen>(r)->processBox()->buttons().value(2)); },
         [](Rig& r) { return member(untakenPage<SystemInputSubScreen>(r)->processBox()->buttons().value(2)); },
         "Off", "On", true},
        {"Output Setup: reference output type", "System Menu > Output Setup", {output1080i(), {"", "OS_VidReferenceType", "0"}},
         nullptr, [](Rig& r) { r.pressToolBar(1); }, [](Rig& r) { return untakenEnumMember(r, 1); }, "BlackBurst", "Trilevel",
         true},
        {"Output Setup: reference input", "System Menu > Output Setup", {{"", "RT_VRef", "1"}}, nullptr,
         [](Rig& r) { popUpPick(r.toolBarButton(0), 0); }, [](Rig& r) { return untakenEnumMember(r, 0); }, "External", "FreeRun",
         true},
        {"Output Setup: V-lock", "System Menu > Output Setup", {{"", "RT_VRef", "1"}, {"", "OS_VLock", "0"}},
         nullptr,
         [](Rig& r) { r.pressToolBar(5); }, [](Rig& r) { return untakenEnumMember(r, 5); }, "Off", "On", true},
        {"Output Setup: reference H offset", "System Menu > Output Setup", {output1080i(), {"1", "RT_OutRefHOffset", "5"}},
         [](Rig& r) { timingKnobs(r, 1); }, [](Rig& r) { r.turnKnob(2, 1); },
         [](Rig& r) { return timingKnobShown(r, 1, 2); }, "5", "6", true},
        {"Output Setup: reference H offset never reported", "System Menu > Output Setup", {output1080i()},
         [](Rig& r) { timingKnobs(r, 1); }, [](Rig& r) { r.turnKnob(2, 1); },
         [](Rig& r) { return timingKnobShown(r, 1, 2); }, "0", "1", true},
        {"Output Setup: SDI V offset", "System Menu > Output Setup",
         {output1080i(), {"", "RT_VRef", "1"}, {"", "OS_VLock", "1"}, {"1", "OS_SDIVOffset", "3"}},
         [](Rig& r) { timingKnobs(r, 5); }, [](Rig& r) { r.turnKnob(3, 1); },
         [](Rig& r) { return timingKnobShown(r, 5, 3); }, "3", "4", true},
        {"Multiviewer Setup: window 3 turned off", "System Menu > Multiviewer",
         {{"", "MVR_Layout", "1"}, {"3", "MVR_EnableMode", "1"}}, [](Rig& r) { ASSERT_TRUE(r.selectRow(2)); },
         [](Rig& r) { choose(r, SystemMVRSetupScreen::kModeButton, 0); },
         [](Rig& r) { return mvrWindowShown(r, 2, SystemMVRSetupScreen::MODE, SystemMVRSetupScreen::kModeButton); },
         "On|On", "On|Off", true},
        {"Multiviewer Setup: window 4's UMD colour", "System Menu > Multiviewer",
         {{"", "MVR_Layout", "1"}, {"4", "MVR_UMDBackground", "4"}}, [](Rig& r) { ASSERT_TRUE(r.selectRow(3)); },
         [](Rig& r) { choose(r, SystemMVRSetupScreen::kUMDColorButton, 2); },
         [](Rig& r) {
             // The property's numbers are not list positions: the reported 4 reads "UMD1", while
             // position 2 of the list reads "UMD3". The cell stays at "UMD1" after the pick, as in
             // the row above.
             return mvrWindowShown(r, 3, SystemMVRSetupScreen::UMD_COLOR, SystemMVRSetupScreen::kUMDColorButton);
         },
         "UMD1|UMD1", "UMD1|UMD3", true},
        {"Multiviewer Clock: source", "System Menu > Multiviewer > Clock Setup", {{"", "MVRT_ClockSource", "0"}},
         nullptr, [](Rig& r) { r.pressToolBar(0); }, [](Rig& r) { return untakenEnumMember(r, 0); }, "Internal", "LTC", true},
        {"Multiviewer Clock: display", "System Menu > Multiviewer > Clock Setup", {{"", "MVRT_ClockTimeMode", "0"}},
         nullptr, [](Rig& r) { r.pressToolBar(1); }, [](Rig& r) { return untakenEnumMember(r, 1); }, "12HR", "24HR", true},
        {"Multiviewer Output: DVI sync", "System Menu > Multiviewer > Output Setup",
         {{"5 11 1 1", "MVR_DVISync", "3"}}, nullptr, [](Rig& r) { choose(r, 3, 2); },
         [](Rig& r) { return untakenEnumMember(r, 3); }, "-H-V", "-H+V", true},
        {"Widescreen Setup sub-page: DVI sync of both outputs, sent under their list", "System Menu > Widescreen Setup",
         widescreenOutputs({{"3 11 1", "UOC_DVISyncPolarity", "0"}, {"3 11 2", "UOC_DVISyncPolarity", "0"}}),
         widescreenAdjust, [](Rig& r) { popUpPick(r.toolBarButton(2), 2); },
         [](Rig& r) { return untakenEnumMember(r, 2); }, "+H+V", "-H+V", true},
        // A tally's colour is the controller's own: it holds the pick, and nothing of the earlier report comes back.
        {"Tally Closure Setup: tally 2's colour", "System Menu > Tally Closure Setup", {{"2", "Tally_SetGroup", "1"}},
         [](Rig& r) { untakenPage<SystemTallySetupScreen>(r)->table()->setCurrentCell(1, 3); },
         [](Rig& r) { popUpPick(r.toolBarButton(4), 3); },
         [](Rig& r) {
             // Tally 2 is row 1, and its colour shows as the icon in column 0, not as text. Member
             // 3 is "None", which takes the icon away, so here cell and button change together,
             // unlike the multiviewer's cells.
             const QTableWidgetItem* cell = untakenPage<SystemTallySetupScreen>(r)->table()->item(1, 0);
             return (cell->icon().isNull() ? "none|" : "icon|") + untakenEnumMember(r, 4);
         },
         "icon|Green", "none|None", true, UntakenAnswer::Controller, nullptr, {sent("2", "Tally_SetGroup", 3)}},
        {"Tally Closure Setup: tally 1's input cleared, reported under the input's own device",
         "System Menu > Tally Closure Setup", {{"3 1 1", "Tally_SetInput", "1"}},
         [](Rig& r) { untakenPage<SystemTallySetupScreen>(r)->table()->setCurrentCell(0, 3); },
         [](Rig& r) { r.pressToolBar(3); },
         [](Rig& r) {
             const QTableWidgetItem* cell = untakenPage<SystemTallySetupScreen>(r)->table()->item(0, 1);
             // The cell's text is empty both before and after, so the text alone could not tell
             // the two states apart. The user data can: it is valid while an input is assigned and
             // invalid once it is cleared.
             return cell->text().toStdString() + "|" + (cell->data(Qt::UserRole).isValid() ? "set" : "none");
         },
         "|set", "|none", true},
        {"User Preferences: Black on Invalid Video", "System Menu > User Preferences",
         {{"5", "USR_SetPrefProperty", "1"}}, nullptr,
         [](Rig& r) { Rig::click(untakenPage<SystemUserScreen>(r)->valueButton()); },
         [](Rig& r) { return untakenPage<SystemUserScreen>(r)->preference(5).toBool() ? "on" : "off"; }, "on", "off",
         true},
        {"Output converter: DVI sync of slot 11 output 1", "System Menu > Out Setup",
         outputCards({{"3 11 1", "UOC_DVISyncPolarity", "1"}}), [](Rig& r) { outputConverter(r, 6); },
         [](Rig& r) { popUpPick(r.toolBarButton(2), 2); }, [](Rig& r) { return untakenEnumMember(r, 2); }, "+H-V", "-H+V",
         true},
        {"Output converter: de-interlace of slot 12 output 2", "System Menu > Out Setup",
         outputCards({{"3 12 2", "UOC_DeintStatus", "1"}, {"3 12 2", "UOC_DeInterlace", "0"}}),
         [](Rig& r) { outputConverter(r, 9); },
         [](Rig& r) { popUpPick(untakenPage<SystemAuxUOCScreen>(r)->processBox()->buttons().value(2), 1); },
         [](Rig& r) { return member(untakenPage<SystemAuxUOCScreen>(r)->processBox()->buttons().value(2)); },
         "Adaptive", "FieldFrame", true},
        {"DVE Assign: channel 3 named", "System Menu > DVE Assign", {{"6 10 1 1", "DVE_Name", "Cam 1"}},
         [](Rig& r) {
             // Slot 10 holds the DVE card with index 1. With two channels to a card, its channel 1
             // is channel 3 of the whole system, which is why the row speaks of channel 3 but asks
             // the card for channel 1.
             for (const ReportedTriple& card : std::vector<ReportedTriple>{{"", "ST_Slot", "10 2 6"},
                                                                           {"", "ST_DVECard", "1 2 0 2"}})
                 r.report(card.device, card.property, QString::fromLatin1(card.value));
             auto* page = untakenPage<SystemDVESetupScreen>(r);
             // The page may already be in naming mode, and another press could then take it out,
             // so the button is pressed only when the mode is off.
             if (!page->namingMode()) {
                 ASSERT_TRUE(r.pressToolBar(2));
             }
             ASSERT_NE(page->dveCard(10), nullptr);
             // This click settles which channel is to be named. The keyboard's signal carries only
             // a screen name and the text, so without the click the page could not tell where "Cam
             // 3" belongs.
             ASSERT_TRUE(Rig::click(page->dveCard(10)->channelButton(1)));
             // The keyboard is one shared instance and the row never types on it, so it is put
             // away before the pick and does not stay over the page.
             VirtualKeyboard::instance()->hide();
             r.takeSent();
         },
         [](Rig&) {
             // Stands in for typing: the keyboard's own signal is emitted with the finished text.
             // The first argument names the screen the text is meant for, since the one keyboard
             // serves more than a single page.
             emit VirtualKeyboard::instance()->valueReady(QStringLiteral("SystemDVESetupScreen"),
                                                          QStringLiteral("Cam 3"));
         },
         [](Rig& r) { return untakenPage<SystemDVESetupScreen>(r)->dveCard(10)->getChannelName(1).toStdString(); },
         "Cam 1", "Cam 3", true},
        {"Out Setup: the M/E outputs' mixer type, sent under each output's connector", "System Menu > Out Setup",
         {{"0 8 1", "AUX_OutMixerType", "0"}, {"0 8 2", "AUX_OutMixerType", "0"}, {"0 8 3", "AUX_OutMixerType", "0"},
          {"0 8 4", "AUX_OutMixerType", "0"}, {"0 8 5", "AUX_OutMixerType", "0"}, {"0 8 6", "AUX_OutMixerType", "0"}},
         [](Rig& r) {
             for (const ReportedTriple& card :
                  std::vector<ReportedTriple>{{"", "ST_Slot", "8 2 0"}, {"", "ST_MECard", "0 2 0 2"}})
                 r.report(card.device, card.property, QString::fromLatin1(card.value));
             // The page is shown after the card report, so that the M/E outputs are in its list
             // when row 0 is selected.
             ASSERT_NE(r.showPage(QStringLiteral("System Menu > Out Setup")), nullptr);
             // One row is enough, although the setting is reported for six outputs: it belongs to
             // the mixer, and a pick on any one output is sent for each of them.
             ASSERT_TRUE(r.selectRow(0));
             r.takeSent();
         },
         [](Rig& r) { popUpPick(r.toolBarButton(5), 3); }, [](Rig& r) { return untakenEnumMember(r, 5); }, "Standard", "Pgm/Pvw",
         true},
        {"Other Setup: M/E order 2 -> 1, confirmed", "System Menu > Other Setup", {{"", "MISC_MEOrder", "0"}}, nullptr,
         [](Rig& r) {
             // The pick only raises a question. The new order takes effect with the Yes below, so
             // both steps together make up the row's pick.
             popUpPick(r.toolBarButton(SystemMESetupScreen::kMEOrder), 1);
             // The message window is found through the global pop-up. The cast gives null if
             // nothing is open or something else is, and the assertion then ends the pick before
             // the answer is emitted.
             auto* message = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
             ASSERT_NE(message, nullptr);
             emit message->signalMessageWindowButtonClick(eMsgButtonYes);
         },
         [](Rig& r) { return untakenEnumMember(r, SystemMESetupScreen::kMEOrder); }, "1 -> 2", "2 -> 1", true},
        // The relays and the GPOs are the controller's own: the next press turns the picked one off.
        {"Diagnostics Tallies: relay 5 on", "System Menu > Diagnostics > Tallies", {{"5", "DG_TALLY_SetProperty", "0"}},
         nullptr, [](Rig& r) { Rig::click(untakenPage<SystemDiagTallyScreen>(r)->relayBox()->buttons().value(4)); },
         [](Rig& r) { return untakenChecked(untakenPage<SystemDiagTallyScreen>(r)->relayBox()->buttons()); }, "-",
         "4", false, UntakenAnswer::Controller, nullptr, {sent("5", "DG_TALLY_SetProperty", 0)}},
        {"Diagnostics: GPO 3 on", "System Menu > Diagnostics", {{"3", "DG_SetGpo", "0"}},
         [](Rig& r) {
             // The GPO buttons are in a box that button 4 brings up. It may already be open, so
             // the press is made only when the box is not visible.
             if (!untakenPage<SystemDiagnosticsScreen>(r)->gpoBox()->isVisible()) {
                 ASSERT_TRUE(r.pressToolBar(4));
             }
             // Clears what opening the box may have sent. The pick then clicks button 2, counted
             // from 0, which is GPO 3 and device "3" in the report.
             r.takeSent();
         },
         [](Rig& r) { Rig::click(untakenPage<SystemDiagnosticsScreen>(r)->gpoToolBox()->buttons().value(2)); },
         [](Rig& r) { return untakenChecked(untakenPage<SystemDiagnosticsScreen>(r)->gpoToolBox()->buttons()); },
         "-", "2", true, UntakenAnswer::Controller, nullptr, {sent("3", "DG_SetGpo", "0")}},
        {"External DSK: Freeze on the cut input", "System Menu > External DSK Setup",
         {{"0 8 1 1", "ING_FreezeMode", "0"}},
         [](Rig& r) {
             // The frozen input's device "0 8 1 1" lies on the card in slot 8, so that card is
             // reported before the page is opened.
             for (const ReportedTriple& card :
                  std::vector<ReportedTriple>{{"", "ST_Slot", "8 2 0"}, {"", "ST_MECard", "0 2 0 0"}})
                 r.report(card.device, card.property, QString::fromLatin1(card.value));
             ASSERT_NE(r.showPage(QStringLiteral("System Menu > External DSK Setup")), nullptr);
             r.takeSent();
         },
         [](Rig& r) { r.pressToolBar(SystemExtDSKScreen::kFreeze); },
         [](Rig& r) { return untakenEnumMember(r, SystemExtDSKScreen::kFreeze); }, "Off", "On", true},
        // Each preference starts with its own default, shown again for a pick the controller never reported.
        {"User Preferences: Black on Invalid Video, never reported", "System Menu > User Preferences", {}, nullptr,
         [](Rig& r) { Rig::click(untakenPage<SystemUserScreen>(r)->valueButton()); }, left_rows::userPreferences,
         "on|1", "off|1", true},
    };
    // clang-format on
}

} // namespace untaken
