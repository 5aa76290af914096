/*
 * Tests the hub that stands between the panel driver and the panel sections. Every section is
 * replaced by a recording one that writes its calls as text into one shared log, and the GUI and
 * the hub's pauses write there too, so a test can compare the order across all of them. Events
 * enter through ICtrlMainInterface, the other calls go to the hub directly. The hub reads its
 * start-up file while it is being constructed, so the data directory has to be set before that.
 * The last tests recall frame settings and check which DVE channels end up armed.
 */
#include "foundation/FrameDataStorage.h"
#include "foundation/ProgramPath.h"
#include "frame/FrameSettings.h"
#include "link/ControllerGlobals.h"
#include "live/BusTranslator.h"
#include "memory/CtrlMemSettings.h"
#include "model/DVEChannel.h"
#include "model/DVEEffect.h"
#include "foundation/CmdMgr.h"
#include "panel/CtrlMain.h"
#include "panel/PanelMgr.h"
#include "panel/TallyMgr.h"
#include "support/FakeEndpoint.h"
#include "support/MessageCapture.h"
#include "support/RecordingGui.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// Gives a source as the short text found in the expected logs. The assigned check comes first,
// since an unassigned source has neither a crosspoint nor matte values worth showing.
std::string CtrlMainDescribe(const CtrlBusElement& source) {
    if (!source.IsAssigned())
        return "unassigned";
    if (source.GetSrcType() == SRC_TYPE_XPT)
        return "xpt " + std::to_string(source.GetXPTInput());
    return "matte " + std::to_string(source.GetMatteY()) + " " + std::to_string(source.GetMatteCb()) + " " +
           std::to_string(source.GetMatteCr());
}

// Puts a space before each value, so the result can be joined straight to a call's name; flags and
// enum values appear as numbers. {1, 2048, true} gives " 1 2048 1".
std::string Args(std::initializer_list<int> values) {
    std::string text;
    for (int v : values)
        text += " " + std::to_string(v);
    return text;
}

// What reaches the sections and the hub's pauses, in order.
struct HubLog {
    // One list for all recorders. With a list for each section, the order between sections could
    // not be checked.
    Calls calls;
    void Add(const std::string& call) { calls.push_back(call); }
};

// Answers 7 from nearly every logged call. The other sections use 6, 5, 4 and 3, so the number a
// test gets back tells which section the hub asked.
class RecordingME : public MixerEffectMgr {
public:
    explicit RecordingME(HubLog& log) : m_log(log) {}
    int ButtonEvent(int i, eMixerObj o, eButtonState s, int x) override { return Add("me button", {i, o, s, x}); }
    int TBarEvent(int i, int v, bool f) override { return Add("me tbar", {i, v, f}); }
    int SendInitData(tag_eSubPanel p, eHWUpdateType u) override { return Add("me init", {p, u}); }
    int RegisterObservers() override { return Add("me register", {}); }
    int SetupInitState() override { return Add("me init-state", {}); }
    int HandlePresetRecall(FrameSettings*, CtrlMemSettings*) override { return Add("me recall", {}); }
    int SetPVWLastBtn(int me, int button) override { return Add("me pvw-last", {me, button}); }
    // Logs the source as text and whether it was to be sent, and answers SYS_OK in place of the
    // section's number.
    int SetPVWBusInfo(int me, const CtrlBusElement& source, bool send) override {
        m_log.Add("me pvw-bus" + Args({me}) + " " + CtrlMainDescribe(source) + (send ? " sent" : " local"));
        return SYS_OK;
    }
    // Queries like this one leave no trace in the log. Only key 0 of M/E 0 can be armed, and only
    // after a test sets keyFx.
    bool GetKeyFXArmState(int me, int key) override { return me == 0 && key == 0 && keyFx; }
    // These are the preview buttons that end up in the start-up file of the restore test: 12 for
    // M/E 0 and 30 for M/E 1.
    int GetPVWLastBtn(int me) override { return me == 0 ? 12 : 30; }
    int SetLockedOut(int me, bool locked) override { return Add("me locked", {me, locked}); }
    int SetShiftLatching(bool latching) override { return Add("me latching", {latching}); }

    bool keyFx = false;

private:
    int Add(const std::string& call, std::initializer_list<int> values) {
        m_log.Add(call + Args(values));
        return 7;
    }
    // Only a reference, so the log has to outlive the section; the fixture declares it before the
    // hub for that reason.
    HubLog& m_log;
};

class RecordingHalf : public HalfMixerMgr {
public:
    explicit RecordingHalf(HubLog& log) : m_log(log) {}
    int ButtonEvent(int i, eHalfMixerObj o, eButtonState s, int x) override { return Add("hme button", {i, o, s, x}); }
    int TBarEvent(int i, int v, bool f) override { return Add("hme tbar", {i, v, f}); }
    int SendInitData(tag_eSubPanel p, eHWUpdateType u) override { return Add("hme init", {p, u}); }
    int RegisterObservers() override { return Add("hme register", {}); }
    int SetupInitState() override { return Add("hme init-state", {}); }
    int HandlePresetRecall(FrameSettings*, CtrlMemSettings*) override { return Add("hme recall", {}); }
    int SetPVWLastBtn(int i, int button) override { return Add("hme pvw-last", {i, button}); }
    int SetPVWBusInfo(int i, const CtrlBusElement& source, bool send) override {
        m_log.Add("hme pvw-bus" + Args({i}) + " " + CtrlMainDescribe(source) + (send ? " sent" : " local"));
        return SYS_OK;
    }
    // The restore test assigns crosspoint 43 to this very button, 7.
    int GetPVWLastBtn(int) override { return 7; }
    int SetLockedOut(bool locked) override { return Add("hme locked", {locked}); }
    int SetShiftLatching(bool latching) override { return Add("hme latching", {latching}); }

private:
    int Add(const std::string& call, std::initializer_list<int> values) {
        m_log.Add(call + Args(values));
        return 6;
    }
    HubLog& m_log;
};

class RecordingMemory : public MemoryPanel {
public:
    explicit RecordingMemory(HubLog& log) : MemoryPanel(0), m_log(log) {}
    int ButtonEvent(eEMEMObj o, eButtonState s, int x) override { return Add("emem button", {o, s, x}); }
    int SendInitData(eHWUpdateType u) override { return Add("emem init", {u}); }
    int RegisterObservers() override { return Add("emem register", {}); }
    // The conversion is needed because braces do not accept an unsigned variable where an int is
    // expected.
    int RemotePresetRecallSetup(unsigned memory) override { return Add("emem remote-recall", {int(memory)}); }

private:
    int Add(const std::string& call, std::initializer_list<int> values) {
        m_log.Add(call + Args(values));
        return 5;
    }
    HubLog& m_log;
};

class RecordingCustom : public CustomPanelMgr {
public:
    explicit RecordingCustom(HubLog& log) : m_log(log) {}
    int ButtonEvent(eCustomObj o, eButtonState s, int x) override { return Add("custom button", {o, s, x}); }
    int SendInitData(int i, eHWUpdateType u) override { return Add("custom init", {i, u}); }
    int RegisterObservers() override { return Add("custom register", {}); }

private:
    int Add(const std::string& call, std::initializer_list<int> values) {
        m_log.Add(call + Args(values));
        return 4;
    }
    HubLog& m_log;
};

class RecordingAux : public AuxPanel {
public:
    explicit RecordingAux(HubLog& log) : AuxPanel(0), m_log(log) {}
    int ButtonEvent(eAUXObj o, eButtonState s, int x) override { return Add("aux button", {o, s, x}); }
    int SendInitData(eHWUpdateType u) override { return Add("aux init", {u}); }
    int RegisterObservers() override { return Add("aux register", {}); }
    int HandlePresetRecall(FrameSettings*, CtrlMemSettings*) override { return Add("aux recall", {}); }
    int SetShiftBtnLatched(bool latching) override { return Add("aux latching", {latching}); }

private:
    int Add(const std::string& call, std::initializer_list<int> values) {
        m_log.Add(call + Args(values));
        return 3;
    }
    HubLog& m_log;
};

// Builds the recording sections and logs the hub's pauses instead of sleeping.
class RecordingParts : public CtrlMainParts {
public:
    explicit RecordingParts(HubLog& log) : m_log(log) {}
    // The hub receives ownership, while the plain pointer kept here lets a test change the
    // section's answers. It is valid only as long as the hub that owns the section.
    std::unique_ptr<MixerEffectMgr> MakeMixerEffectMgr() override {
        auto section = std::make_unique<RecordingME>(m_log);
        me = section.get();
        return section;
    }
    std::unique_ptr<HalfMixerMgr> MakeHalfMixerMgr() override { return std::make_unique<RecordingHalf>(m_log); }
    std::unique_ptr<MemoryPanel> MakeMemoryPanel(int) override { return std::make_unique<RecordingMemory>(m_log); }
    std::unique_ptr<CustomPanelMgr> MakeCustomPanelMgr() override { return std::make_unique<RecordingCustom>(m_log); }
    std::unique_ptr<AuxPanel> MakeAuxPanel(int) override { return std::make_unique<RecordingAux>(m_log); }
    // Writes the pause into the log instead of sleeping, so the pacing tests take no time and can
    // see where the pause falls.
    void Wait(std::chrono::milliseconds period) override {
        m_log.Add("wait " + std::to_string(period.count()) + " ms");
    }

    // Null until the hub has asked for its M/E section.
    RecordingME* me = nullptr;

private:
    HubLog& m_log;
};

// A GUI that also takes the knob and joystick events and the half M/E's lock-out.
class PanelGui : public RecordingGui {
public:
    explicit PanelGui(HubLog& log) : m_log(log) {}
    int KnobEvent(int knob, int delta) override {
        m_log.Add("gui knob" + Args({knob, delta}));
        return 0;
    }
    int JoystickEvent(int x, int y, int z) override {
        m_log.Add("gui joystick" + Args({x, y, z}));
        return 0;
    }
    void PGMLockedOut(bool locked) override { m_log.Add("gui pgm-locked" + Args({locked})); }

private:
    HubLog& m_log;
};

// A hub built on recording sections in a data directory of its own; events go in through ICtrlMainInterface as the
// driver delivers them.
class Hub : public testing::Test {
protected:
    // Gives each test an empty directory, so no start-up file from another test is restored. It
    // must run before Build(), because the hub's constructor looks for the file there.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        SetProgramExecPath(dir.path().toStdString());
        ASSERT_EQ(CreateDataDirectory(), 0);
    }
    void Build() {
        auto made = std::make_unique<RecordingParts>(log);
        // Taken before the move, after which made is empty. The object itself stays where it is,
        // now owned by the hub.
        parts = made.get();
        hub = std::make_unique<CtrlMain>(std::move(made));
        events = hub.get();
        // Drops whatever the constructor logged, so the tests see only their own calls. A test
        // about the restore itself has to construct a hub without Build().
        log.calls.clear();
    }

    QTemporaryDir dir;
    // Declared before the hub and so destroyed after it; the sections in the hub refer to it until
    // they are gone.
    HubLog log;
    RecordingParts* parts = nullptr;
    std::unique_ptr<CtrlMain> hub;
    ICtrlMainInterface* events = nullptr;
};

TEST_F(Hub, eachPanelEventReachesItsSectionWithTheSectionsAnswer) {
    Build();
    const auto O = [](int n) { return n; };
    // All five ButtonEvent calls look alike; the enum type of the second argument alone selects
    // the section.
    EXPECT_EQ(events->ButtonEvent(1, static_cast<eMixerObj>(O(6)), BUTTON_PRESSED, 12), 7);
    EXPECT_EQ(events->ButtonEvent(0, static_cast<eHalfMixerObj>(O(2)), BUTTON_RELEASED, 3), 6);
    EXPECT_EQ(events->ButtonEvent(0, static_cast<eEMEMObj>(O(4)), BUTTON_PRESSED, 9), 5);
    EXPECT_EQ(events->ButtonEvent(3, static_cast<eAUXObj>(O(1)), BUTTON_PRESSED, 20), 3) << "aux instance unused";
    EXPECT_EQ(events->ButtonEvent(1, static_cast<eCustomObj>(O(0)), BUTTON_PRESSED, 4), 4);
    // Unlike button events, a fader event answers SYS_OK and not the section's 7 or 6.
    EXPECT_EQ(events->TBarEvent(MIXER_PANEL, 1, 2048, true), SYS_OK);
    EXPECT_EQ(events->TBarEvent(HALF_MIXER_PANEL, 0, 4096, false), SYS_OK);
    EXPECT_EQ(log.calls, (Calls{"me button 1 6 1 12", "hme button 0 2 0 3", "emem button 4 1 9", "aux button 1 1 20",
                                "custom button 0 1 4", "me tbar 1 2048 1", "hme tbar 0 4096 0"}));
}

// The console's lamp test reaches the lamps only through the panel output manager: without it nothing is sent.
TEST_F(Hub, theConsolesLampTestWithoutThePanelOutputManagerSendsNothing) {
    Build();
    // Makes sure the test really runs without the manager; with one present, the command could
    // take another path.
    ASSERT_EQ(GetPanelMgr(), nullptr);
    FakeEndpoint endpoint;
    const std::string line = "LED -n 2 -m 1";
    GetCmdMgr()->ProcessSingleCmd(&endpoint, line.c_str(), static_cast<int>(line.size()));
    // The one line sent back to the console is the command's answer, which comes although no lamp
    // is driven.
    EXPECT_EQ(endpoint.Sent(), "LED -e +0000");
}

TEST_F(Hub, eventsForInstancesOrPanelsASectionDoesNotHaveAreRefusedOrReported) {
    Build();
    MessageCapture capture;
    // There is a single memory panel, so instance 1 is refused and does not appear in the log.
    EXPECT_EQ(events->ButtonEvent(1, static_cast<eEMEMObj>(0), BUTTON_PRESSED, 1), SYS_RANGE);
    // The custom section is reached even with instance 2, and its own answer comes back.
    EXPECT_EQ(events->ButtonEvent(2, static_cast<eCustomObj>(0), BUTTON_PRESSED, 1), 4);
    // A panel type without a fader is only reported: the status is still SYS_OK and no section is
    // called.
    EXPECT_EQ(events->TBarEvent(AUX_PANEL, 0, 100, true), SYS_OK);
    EXPECT_EQ(log.calls, (Calls{"custom button 0 1 1"}));
    EXPECT_TRUE(capture.Contains("CtrlMain::ButtonEvent too many iObjInstances"));
    EXPECT_TRUE(capture.Contains("SetTBar: ePanel 2, iPanelInstance 0, iValue 100"));
}

// A knob event right after another knob event pauses 100 ms after handing it to the GUI; any other passed-on event
// in between removes the pause, the joystick and a refused event do not.
TEST_F(Hub, knobEventsInARowArePacedTo100ms) {
    Build();
    // Created after the hub and not handed to it; its existence is enough for the hub to find it.
    PanelGui gui(log);
    // The fader case uses a panel type that belongs to no section, and it still counts as passed
    // on and ends the pacing. The refused keypad event does not count.
    const struct {
        const char* name;
        std::function<void(ICtrlMainInterface&)> between;
        bool paced;
    } cases[] = {
        {"knob", [](ICtrlMainInterface&) {}, true},
        {"button", [](ICtrlMainInterface& e) { e.ButtonEvent(0, static_cast<eMixerObj>(0), BUTTON_PRESSED, 1); },
         false},
        {"fader", [](ICtrlMainInterface& e) { e.TBarEvent(PANEL_TYPE_DONT_CARE, 0, 0, false); }, false},
        {"joystick", [](ICtrlMainInterface& e) { e.JoystickEvent(1, 2, 3); }, true},
        {"refused keypad", [](ICtrlMainInterface& e) { e.ButtonEvent(1, static_cast<eEMEMObj>(0), BUTTON_PRESSED, 1); },
         true},
    };
    for (const auto& c : cases) {
        // Each case starts with a passed-on button event, since the knob event that ended the
        // previous case would otherwise make the first one here wait.
        events->ButtonEvent(0, static_cast<eAUXObj>(0), BUTTON_RELEASED, 0);
        EXPECT_EQ(events->KnobEvent(2, 1), SYS_OK);
        c.between(*events);
        // Removes the first knob event and the one in between, so the log holds only what the
        // second knob event causes.
        log.calls.clear();
        EXPECT_EQ(events->KnobEvent(2, -3), SYS_OK);
        const Calls expected = c.paced ? Calls{"gui knob 2 -3", "wait 100 ms"} : Calls{"gui knob 2 -3"};
        EXPECT_EQ(log.calls, expected) << c.name;
        // Holds after a knob event in every case, paced or not: the event itself prepares the
        // pause for the next one.
        EXPECT_TRUE(hub->GetKnobPacing());
    }
}

TEST_F(Hub, withoutAGuiKnobsAndTheJoystickGoNowhereButKnobsArePaced) {
    Build();
    EXPECT_EQ(events->JoystickEvent(1, 2, 3), SYS_OK);
    EXPECT_EQ(events->KnobEvent(0, 1), SYS_OK);
    EXPECT_EQ(events->KnobEvent(0, 1), SYS_OK);
    // Two knob events give one pause: the first only prepares it. The pacing therefore does not
    // depend on a GUI taking the events.
    EXPECT_EQ(log.calls, Calls{"wait 100 ms"});
}

TEST_F(Hub, aDetectedPanelGetsItsCompleteInitialData) {
    Build();
    // The last number in each expected call is 0, HW_UPDATE_ALL, and the one before it on the M/E
    // sections is the sub panel. Three outcomes have no calls: the LCD panel is accepted but needs
    // no data, a panel that goes away gets none, and the knob, joystick and DVE types are refused.
    const struct {
        ePanelType type;
        tag_eSubPanel part;
        bool connected;
        int instance;
        int result;
        Calls calls;
    } cases[] = {
        {HALF_MIXER_PANEL, SUB_PANEL_BOTH, true, 0, SYS_OK, {"hme init 2 0"}},
        {MIXER_PANEL, SUB_PANEL_TRANSITION, true, 1, SYS_OK, {"me init 1 0"}},
        {AUX_PANEL, SUB_PANEL_BUS_ROWS, true, 0, SYS_OK, {"aux init 0"}},
        {CUSTOM_PANEL, SUB_PANEL_BUS_ROWS, true, 2, SYS_OK, {"custom init 2 0"}},
        {EMEM_PANEL, SUB_PANEL_BUS_ROWS, true, 0, SYS_OK, {"emem init 0"}},
        {LCD_PANEL, SUB_PANEL_BUS_ROWS, true, 0, SYS_OK, {}},
        {MIXER_PANEL, SUB_PANEL_BOTH, false, 0, SYS_OK, {}},
        {KNOB_PANEL, SUB_PANEL_BOTH, true, 0, SYS_RANGE, {}},
        {JOYSTICK_PANEL, SUB_PANEL_BOTH, true, 0, SYS_RANGE, {}},
        {DVE_PANEL, SUB_PANEL_BOTH, true, 0, SYS_RANGE, {}},
    };
    for (const auto& c : cases) {
        log.calls.clear();
        // One capture for each case, so a message from a refused type cannot count for the next
        // one.
        MessageCapture capture;
        EXPECT_EQ(events->DetectPanel(c.type, static_cast<ePanelSize>(3), c.part, c.connected, c.instance), c.result)
            << c.type;
        EXPECT_EQ(log.calls, c.calls) << c.type;
        // The message has to appear exactly when the type is refused, so this checks its absence
        // for accepted types as well.
        EXPECT_EQ(capture.Contains("CtrlMain::DetectPanel: eType " + std::to_string(c.type) + " unknown (eSize 3"),
                  c.result != SYS_OK)
            << c.type;
    }
}

TEST_F(Hub, initialDataResendsEverySectionAndTheCustomSectionOnlyWhenComplete) {
    Build();
    // A partial update leaves out the custom section. A complete one puts it between the memory
    // panel and the aux panel.
    EXPECT_EQ(hub->SendInitData(HW_UPDATE_BUTTON_BACKLIGHT), SYS_OK);
    EXPECT_EQ(log.calls, (Calls{"hme init 2 3", "me init 2 3", "emem init 3", "aux init 3"}));
    log.calls.clear();
    EXPECT_EQ(hub->SendInitData(HW_UPDATE_ALL), SYS_OK);
    EXPECT_EQ(log.calls, (Calls{"hme init 2 0", "me init 2 0", "emem init 0", "custom init 0 0", "aux init 0"}));
}

TEST_F(Hub, startUpRegistersTheSectionsThenSetsTheirInitialState) {
    Build();
    MessageCapture capture;
    hub->RegisterObservers();
    hub->SetupInitState();
    // Five sections register, but only the two banks get an initial state, the half M/E first.
    // Both steps share one log, which also fixes registration as the earlier step.
    EXPECT_EQ(log.calls, (Calls{"me register", "hme register", "aux register", "custom register", "emem register",
                                "hme init-state", "me init-state"}));
    EXPECT_TRUE(capture.Contains("GPIOMgr can't find frame")) << "no frame root here: " << capture.All();
}

TEST_F(Hub, queriesForOtherPanelsThanTheBanksAreReportedAndAnswerNothing) {
    Build();
    EXPECT_EQ(hub->GetPVWLastBtn(HALF_MIXER_PANEL, 0), 7);
    EXPECT_EQ(hub->GetPVWLastBtn(MIXER_PANEL, 1), 30);
    MessageCapture capture;
    // -1 cannot be mistaken for a button, whereas the 0 that GetTBarDirection gives for an
    // unsuitable panel can only be told apart by the message.
    EXPECT_EQ(hub->GetPVWLastBtn(AUX_PANEL, 0), -1);
    EXPECT_TRUE(capture.Contains("CtrlMain::GetPVWLastBtn: eType 2 Inst 0 n/a"));
    EXPECT_EQ(hub->GetPGMLastBtn(CUSTOM_PANEL, 1), -1);
    EXPECT_TRUE(capture.Contains("CtrlMain::GetPGMLastBtn: eType 3 Inst 1 n/a"));
    EXPECT_FALSE(hub->GetKeyFXArmState(EMEM_PANEL, 0, 0));
    EXPECT_EQ(hub->GetTBarDirection(AUX_PANEL, 0), 0);
    EXPECT_TRUE(capture.Contains("CtrlMain::GetTBarDirection: eType 2 Inst 0 n/a"));
}

TEST_F(Hub, lockOutsAndShiftLatchingReachTheSectionsAndThePGMLockTheGui) {
    Build();
    PanelGui gui(log);
    hub->SetMELockedOut(1, true);
    // The program lock goes to the half M/E section first and then to the GUI; a lock of a single
    // M/E reaches its section only.
    hub->SetPGMLockedOut(true);
    hub->SetShiftLatching(false);
    // The answer 5 is that of the memory panel, passed through unchanged.
    EXPECT_EQ(hub->SetForRemoteMemoryRecall(42), 5);
    EXPECT_EQ(log.calls, (Calls{"me locked 1 1", "hme locked 1", "gui pgm-locked 1", "hme latching 0", "me latching 0",
                                "aux latching 0", "emem remote-recall 42"}));
}

// The panel's start-up file as the system save writes it: the preview buttons of the half M/E and M/E 1 only.
TEST_F(Hub, previewBusesAreRestoredFromTheStartUpFileWithoutSendingAnything) {
    BusTranslator* translator = GetBusTranslator();
    CtrlBusElement camera;
    camera.InitToXPTInput("CAM", static_cast<XPTInput>(43), MODULE_NONE);
    // Button 7 is the half M/E's preview button and 12 that of M/E 0, as the recording sections
    // answer. One gets a crosspoint and the other nothing, to cover both ways of restoring.
    ASSERT_GE(translator->SetInputInfo(7, camera, false, true), 0);
    CtrlBusElement none;
    none.InitToUnassigned();
    ASSERT_GE(translator->SetInputInfo(12, none, false, true), 0);
    {
        HubLog writerLog;
        // This hub exists only to answer for the preview buttons while the file is written. Its
        // own log keeps its calls out of the one checked below.
        CtrlMain writer(std::make_unique<RecordingParts>(writerLog));
        // The memory settings are not given a hub, so the writer is registered as the current one
        // before they collect their data.
        SetCtrlMainMgr(&writer);
        CtrlMemSettings startup(translator, GetTallyMgr());
        // Empties everything first, so that only the half M/E and M/E instance 0 selected below
        // are held.
        startup.UnSetAll();
        startup.SetHMESettings(HME_MEM_PST, true);
        startup.SetFMESettings(FME_MEM_PST, 0, true);
        ASSERT_EQ(startup.ToXMLFile(CtrlMain::StartupFilePath(), true), SYS_OK);
        // The registration has to end before the block does, since the writer is a local object
        // and the global pointer would outlive it.
        SetCtrlMainMgr(nullptr);
    }
    auto made = std::make_unique<RecordingParts>(log);
    // Built directly because Build() would clear the calls that the constructor makes while
    // restoring.
    CtrlMain restored(std::move(made));
    // Button 7 is looked up and gives crosspoint 43. Button 12 is unassigned, so its bus becomes
    // the matte 4096 32769 32769. M/E 1 is not in the file and gets button -1 with the same matte.
    // "local" on each bus shows that nothing is sent.
    EXPECT_EQ(log.calls, (Calls{"hme pvw-last 0 7", "hme pvw-bus 0 xpt 43 local", "me pvw-last 0 12",
                                "me pvw-bus 0 matte 4096 32769 32769 local", "me pvw-last 1 -1",
                                "me pvw-bus 1 matte 4096 32769 32769 local"}));
}

TEST_F(Hub, aMissingStartUpFileRestoresNothingAndAnUnreadableOneIsReportedAndKeptAside) {
    {
        // Opened before the hub is built, because the file is looked for during construction.
        MessageCapture capture;
        Build();
        EXPECT_EQ(log.calls, Calls{});
        EXPECT_FALSE(capture.Contains("CtrlMemStartup"));
    }
    const std::string path = CtrlMain::StartupFilePath();
    // The XML breaks off before its closing tags. The temporary stream closes at the end of the
    // statement, so the text is on disk before the next hub reads it.
    std::ofstream(path) << "<CtrlMEM Num=\"0\"><HME Num=\"0\"><PSTSrc>3</PSTSrc>";
    MessageCapture capture;
    Build();
    EXPECT_EQ(log.calls, Calls{});
    EXPECT_TRUE(capture.Contains("CtrlMemStartup.txt")) << capture.All();
    // The bad file is moved to a name with ".bad" added, so its content is kept but the next start
    // no longer finds it under the original name.
    EXPECT_FALSE(std::ifstream(path).good());
    EXPECT_TRUE(std::ifstream(path + ".bad").good());
}

class HubRecall : public Hub {
protected:
    void SetUp() override {
        // The data directory comes from the base fixture and is needed before a test calls
        // Build().
        Hub::SetUp();
        for (unsigned char card = 0; card < 2; ++card)
            for (unsigned char channel = 0; channel < 2; ++channel) {
                // Every channel starts armed, on output 71, which no key in these tests uses. A
                // channel found off afterwards must therefore have been switched off by the
                // recall.
                Channel(card, channel)->SetXPTOutput(static_cast<XPTOutput>(71));
                Channel(card, channel)->GetDVEEffectSettings()->SetArmMode(MODE_ON);
            }
    }
    DVEChannelSettings* Channel(unsigned char card, unsigned char channel) {
        return recalled->GetDVECardSettings(card)->GetDVEChannelSettings(channel);
    }
    Mode Arm(unsigned char card, unsigned char channel) {
        return Channel(card, channel)->GetDVEEffectSettings()->GetArmMode();
    }

    // The settings being recalled, owned by the fixture and separate from any frame. Channel()
    // hands out pointers into them, valid as long as this object lives.
    std::unique_ptr<FrameSettings> recalled = std::make_unique<FrameSettings>();
};

// The recalled DVE channels are armed as the keys routed through them will be: M/E 1 key 1's alpha (output 57) on
// DVE 0 channel 0, the half M/E's DSK fill (output 60) on DVE 1 channel 1.
TEST_F(HubRecall, theRecalledDVEChannelsArmAsTheKeysRoutedThroughThem) {
    Build();
    // Makes key 0 of M/E 0 report FX-armed; the half M/E section has no such switch.
    parts->me->keyFx = true;
    Channel(0, 0)->SetXPTOutput(static_cast<XPTOutput>(57));
    Channel(1, 1)->SetXPTOutput(static_cast<XPTOutput>(60));
    MessageCapture capture;
    // With no memory settings given, the key states are asked from the panel sections.
    EXPECT_EQ(hub->HandlePresetRecall(recalled.get(), nullptr), SYS_OK);
    // The half M/E is recalled first, then the M/Es and the aux panel; the memory and custom
    // sections are not called.
    EXPECT_EQ(log.calls, (Calls{"hme recall", "me recall", "aux recall"}));
    EXPECT_EQ(Arm(0, 0), MODE_ON);
    // Channels still on output 71 feed no key and are switched off although the recalled settings
    // had them armed.
    EXPECT_EQ(Arm(0, 1), MODE_OFF);
    EXPECT_EQ(Arm(1, 0), MODE_OFF);
    EXPECT_EQ(Arm(1, 1), MODE_OFF) << "routed, but the half M/E key is not FX-armed";
    EXPECT_TRUE(capture.Contains("Arm DVE 0 0 to 1"));
    EXPECT_TRUE(capture.Contains("Arm DVE 1 1 to 0"));
    EXPECT_TRUE(capture.Contains("Unarm DVE 0 1"));
}

TEST_F(HubRecall, aRegisterThatHoldsTheKeyFXStatesWinsOverThePanels) {
    Build();
    // The section says armed while the register says off, so the result shows which of the two the
    // hub follows.
    parts->me->keyFx = true;
    Channel(0, 0)->SetXPTOutput(static_cast<XPTOutput>(57));
    CtrlMemSettings controller(GetBusTranslator(), GetTallyMgr());
    // Starts from an empty register, so the FX states set on the next line are all it holds.
    controller.UnSetAll();
    controller.SetFMESettings(FME_MEM_KEY1_FX, 0, true); // holds the FX states, both off
    EXPECT_EQ(hub->HandlePresetRecall(recalled.get(), &controller), SYS_OK);
    // The same routing gave MODE_ON in the test above, where no register was passed.
    EXPECT_EQ(Arm(0, 0), MODE_OFF);
}

} // namespace
