/*
 * Checks the tally manager, which decides for each of its outputs whether the output is set,
 * cleared or left alone. An output holds a source and a set of bits naming the places to watch; an
 * update compares them with the panel state and writes one action per output. The first fixture
 * uses a manager of its own and a panel state filled by hand. The second uses the shared manager
 * behind a connected frame, for properties, the file and locking. The locking tests keep one
 * order: the global lock first, then the tally lock, and no tally lock across a send or a report.
 */
#include "foundation/NVMgr.h"
#include "foundation/ProgramPath.h"
#include "frame/Frame.h"
#include "link/ReceiveParser.h"
#include "panel/TallyMgr.h"
#include "support/FrameCommandRig.h"
#include "support/MessageCapture.h"
#include "support/RecordingGui.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <algorithm>
#include <string>
#include <vector>

namespace {

using PS = TallyPanelState;

// The panel's bus state as a test sets it: a refresh changes nothing.
class FixedPanelState : public TallyPanelState {
public:
    int Refresh() override { return 0; }
    void ShowOnBus(int bus, int xpt, eLEDValue led) {
        Bus(bus) = TallyBusElement{Xpt(xpt), led, true};
    }
    // A key has separate preview and program flags beside its lamp. An extMode of 1 makes it
    // external, and then the fill does not match even with a red lamp and both flags set.
    void ShowOnKey(int key, int xpt, eLEDValue led, bool preview, bool program, int extMode = 0) {
        Key(key) = TallyKeyElement{Xpt(xpt), led, preview, program, extMode};
    }
    // Label and module are the same for each source made here, so two sources differ only in their
    // crosspoint number.
    static CtrlBusElement Xpt(int xpt) {
        CtrlBusElement e;
        e.InitToXPTInput("S", static_cast<XPTInput>(xpt), MODULE_NONE);
        return e;
    }
};

class TallyMgrTest : public testing::Test {
protected:
    void SetUp() override {
        tally.Initialize(false);
        // The manager is given the address of panel, so whatever a test later puts into panel is
        // what the next update reads.
        tally.SetPanelState(&panel);
    }
    // Adds bits without clearing those already set, so a test that reuses an output calls
    // SetBits(0, 0) first. A failed ASSERT leaves only this helper; the test itself goes on.
    void Assign(int index, int xpt, const std::vector<int>& bits) {
        TallyInfo* output = tally.GetTallyInfo(index);
        output->SetSource(FixedPanelState::Xpt(xpt), 1, 1);
        for (int bit : bits)
            ASSERT_EQ(output->ChangeBit(bit, true), 0);
    }
    // The two kinds of update have separate action lists: true reads the one written by
    // UpdateSingleTallyPin, false the one written by UpdateAllTallyPins.
    std::array<eTallyMatchAction, TallyMgr::kOutputs> Actions(bool single) {
        std::array<eTallyMatchAction, TallyMgr::kOutputs> actions{};
        tally.CopyTallyActions(single, actions.data());
        return actions;
    }

    TallyMgr tally;
    FixedPanelState panel;
};

TEST_F(TallyMgrTest, bitsAreRangeCheckedAndNeverAliasOneAnother) {
    TallyInfo* output = tally.GetTallyInfo(0);
    // Bits 31-35 sit at positions 0-4 of the second word; nothing past aux output 30 is taken.
    for (int bit : {0, 30, 31, 35}) {
        SCOPED_TRACE(bit);
        output->SetBits(0, 0);
        ASSERT_EQ(output->ChangeBit(bit, true), 0);
        // Bit 30 is the last in the first word. Bit 35 goes to position 35 - 31 = 4 of the second
        // word, giving 16 there and 0 in the first.
        EXPECT_EQ(output->GetBits(), bit < 31 ? 1U << bit : 0U);
        EXPECT_EQ(output->GetExtBits(), bit < 31 ? 0U : 1U << (bit - 31));
    }
    output->SetBits(0, 0);
    // 36 is the first number past the end. With the larger ones an unchecked shift could land on a
    // valid bit, which the two zero checks after the loop would reveal.
    for (int bit : {-1, 36, 63, 64, 65}) {
        SCOPED_TRACE(bit);
        EXPECT_EQ(output->ChangeBit(bit, true), SYS_RANGE);
        EXPECT_EQ(tally.AddTallyOutput(0, bit, 0, 1), SYS_RANGE);
    }
    EXPECT_EQ(output->GetBits(), 0U);
    EXPECT_EQ(output->GetExtBits(), 0U);
}

TEST_F(TallyMgrTest, outputsOutsideTheTwentyFourAreRefusedAndOnlyTheClearedOutputIsReported) {
    RecordingGui gui;
    std::vector<GuiChange> expected;
    for (int index : {-1, 24, 30}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(tally.AddTallyOutput(index, 3, 8, 1), SYS_RANGE);
        EXPECT_EQ(tally.ClearTallyOutput(index, 3, 8, 1), SYS_RANGE);
        // Clearing an output is reported even when the index is refused, with the number counted
        // from one: index 24 appears as "25" and -1 as "0".
        expected.push_back({"8 1", "Tally_ClearOutput", std::to_string(index + 1)});
        EXPECT_EQ(tally.ClearTallyXptInput(index), SYS_RANGE);
        EXPECT_EQ(tally.SetTallyColor(index, 2), SYS_RANGE);
        EXPECT_EQ(tally.UpdateSingleTallyPin(index), SYS_RANGE);
        EXPECT_EQ(tally.GetTallyInfo(index), nullptr);
    }
    // A bit out of range is refused before anything is reported.
    EXPECT_EQ(tally.ClearTallyOutput(30, -1, 0, 1), SYS_RANGE);
    // Comparing the whole list also shows that none of the other refused calls reported anything.
    EXPECT_EQ(gui.changes, expected);
}

// One row per case of what the panel shows; the output watches the given bits for source 19.
struct MatchCase {
    const char* name;
    std::vector<int> bits;
    std::function<void(FixedPanelState&)> show;
    eTallyMatchAction expected;
};

TEST_F(TallyMgrTest, fullUpdateFollowsBusesKeysAndReenteredPrograms) {
    // Bit 0 watches the half M/E's program, 1 M/E 1's program and 4 M/E 1's preview. Aux output n
    // is at bit n + 5, so output 5 is bit 10 and output 30 is bit 35, the last one.
    constexpr int x = 19;
    const std::vector<MatchCase> cases = {
        {"on M/E 1 program", {1}, [](FixedPanelState& p) { p.ShowOnBus(PS::kME1Program, x, LED_RED); }, TALLY_SET},
        {"elsewhere", {1}, [](FixedPanelState& p) { p.ShowOnBus(PS::kME1Program, 20, LED_RED); }, TALLY_CLEAR},
        {"half M/E re-enters M/E 1 at red",
         {0},
         [](FixedPanelState& p) {
             // The match takes two steps: the half M/E's program carries 53, which is M/E 1's
             // output, and M/E 1's program carries the watched source.
             p.ShowOnBus(PS::kHMEProgram, 53, LED_RED);
             p.ShowOnBus(PS::kME1Program, x, LED_RED);
         },
         TALLY_SET},
        {"half M/E re-entry needs red, not amber",
         {0},
         [](FixedPanelState& p) {
             // The same two steps with an amber lamp on the first, which breaks the chain although
             // M/E 1's program is still red.
             p.ShowOnBus(PS::kHMEProgram, 53, LED_AMBER);
             p.ShowOnBus(PS::kME1Program, x, LED_RED);
         },
         TALLY_CLEAR},
        {"M/E 1 key 1 fill on program lights the program bit",
         {1},
         [](FixedPanelState& p) { p.ShowOnKey(PS::kFirstME1Key + 1, x, LED_OFF, false, true); },
         TALLY_SET},
        {"M/E 1 key 1 fill on program leaves the preview bit",
         {4},
         [](FixedPanelState& p) { p.ShowOnKey(PS::kFirstME1Key + 1, x, LED_OFF, false, true); },
         TALLY_CLEAR},
        {"M/E 1 key 1 fill on preview lights the preview bit",
         {4},
         [](FixedPanelState& p) { p.ShowOnKey(PS::kFirstME1Key + 1, x, LED_OFF, true, false); },
         TALLY_SET},
        {"an external DSK never matches through the key",
         {0},
         [](FixedPanelState& p) { p.ShowOnKey(PS::kDSKFill, x, LED_RED, true, true, 1); },
         TALLY_CLEAR},
        {"aux output 5's preview at red",
         {10},
         [](FixedPanelState& p) { p.ShowOnBus(PS::kFirstAuxPreview + 4, x, LED_RED); },
         TALLY_SET},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigned in place, because the manager holds the address of this object.
        panel = FixedPanelState();
        // Each bus gets a source that is neither 19 nor 53, so a match can only come from what the
        // case shows afterwards.
        for (int bus = 0; bus < PS::kBusElements; ++bus)
            panel.ShowOnBus(bus, 71, LED_OFF);
        c.show(panel);
        TallyInfo* output = tally.GetTallyInfo(4);
        output->SetBits(0, 0);
        Assign(4, x, c.bits);
        // Forced, because no event has told the manager that the panel changed; an unforced update
        // could keep the old actions.
        tally.UpdateAllTallyPins(true);
        EXPECT_EQ(Actions(false)[4], c.expected);
    }
}

TEST_F(TallyMgrTest, singleUpdateClearsAnOutputWithoutBitsWhereTheFullUpdateLeavesIt) {
    Assign(2, 19, {});
    tally.UpdateAllTallyPins(true);
    EXPECT_EQ(Actions(false)[2], TALLY_LEAVE);
    // This result goes to the single update's own list, so it does not touch the TALLY_LEAVE just
    // read from the full one.
    tally.UpdateSingleTallyPin(2);
    EXPECT_EQ(Actions(true)[2], TALLY_CLEAR);
    // An unassigned output with bits matches nothing: left as it is by both.
    tally.GetTallyInfo(3)->ChangeBit(1, true);
    tally.UpdateSingleTallyPin(3);
    tally.UpdateAllTallyPins(true);
    EXPECT_EQ(Actions(true)[3], TALLY_LEAVE);
    EXPECT_EQ(Actions(false)[3], TALLY_LEAVE);
}

// A recomputation is made visible by changing the output's source without telling the manager. The
// old action then survives an unforced update unless the event asked for a new computation.
TEST_F(TallyMgrTest, onlyEventsThatChangeWhatThePanelShowsTriggerTheRecomputation) {
    struct Case {
        int event;
        const char* text;
        bool recomputes;
    };
    const Case cases[] = {
        {61, "3 0 19", true},
        {141, "1", true},
        {313, "0", true},
        {59, "1 1 0 301 0 19 0 0 0 0 0", true},  // M/E 2's background program source
        {59, "1 0 0 302 0 19 0 0 0 0 0", false}, // another source of M/E 1
        {59, "9 0 1 0 0 19 0 0 0 0 0", false},   // an aux-output card's source
        {8, "0", false},
    };
    panel.ShowOnBus(PS::kME1Program, 19, LED_RED);
    Assign(1, 19, {1});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.event) + " " + c.text);
        // Sets the baseline for each case: source 19 is on M/E 1's red program bus, so the action
        // is TALLY_SET.
        tally.UpdateAllTallyPins(true);
        // Source 20 is on no bus, so a fresh computation has to give TALLY_CLEAR.
        tally.GetTallyInfo(1)->SetSource(FixedPanelState::Xpt(20), 1, 1);
        // Copied into a string so that the observer can be handed a writable buffer.
        std::string text = c.text;
        tally.ObserverUpdate(static_cast<eFrameListenerEvent>(c.event), text.data());
        tally.UpdateAllTallyPins(false);
        EXPECT_EQ(Actions(false)[1], c.recomputes ? TALLY_CLEAR : TALLY_SET);
        // Back to the matching source, or the next case's baseline would already be TALLY_CLEAR.
        tally.GetTallyInfo(1)->SetSource(FixedPanelState::Xpt(19), 1, 1);
    }
}

// ----- The property path and the file

class TallyFrameTest : public frame_command_rig::FrameCommandRig {
protected:
    void SetUp() override {
        FrameCommandRig::SetUp();
        ConnectFrame();
        dataDir = UseTemporaryDataDirectory();
        // The manager shared by the whole process, which is also the one the frame's property path
        // reaches; the file tests create their own instances beside it.
        tally = GetTallyMgr();
        tally->Initialize(false);
    }
    void TearDown() override {
        // The shared manager outlives the fixture, so bits left here would be seen by the next
        // test.
        for (int i = 0; i < TallyMgr::kOutputs; ++i)
            tally->GetTallyInfo(i)->SetBits(0, 0);
        QFile::remove(QString::fromStdString(dataDir + "/Tally.txt"));
        QFile::remove(QString::fromStdString(dataDir + "/Tally.txt.bad"));
        FrameCommandRig::TearDown();
    }
    std::string dataDir;
    TallyMgr* tally = nullptr;
};

TEST_F(TallyFrameTest, setOutputWithDeviceZeroZeroWatchesTheME2Preview) {
    RecordingGui gui;
    // The property counts outputs from one, so value 3 means index 2. Device "0 0" leads to bit 5,
    // M/E 2's preview.
    frame->SetValue("0 0", "Tally_SetOutput", 3);
    EXPECT_TRUE(tally->GetTallyInfo(2)->HasBit(5));
    EXPECT_EQ(tally->GetTallyInfo(2)->GetBits(), 1U << 5);
    ASSERT_FALSE(gui.changes.empty());
    EXPECT_EQ(gui.changes.back(), (GuiChange{"0 0", "Tally_SetOutput", "3"}));
    frame->SetValue("8 2", "Tally_SetOutput", 3);
    EXPECT_EQ(tally->GetTallyInfo(2)->GetBits(), 1U << 5) << "M/E card output 2 carries no tally bit";
}

TEST_F(TallyFrameTest, fileRoundTripsEveryOutput) {
    TallyMgr saved;
    saved.Initialize(false);
    TallyInfo* a = saved.GetTallyInfo(0);
    a->SetSource(FixedPanelState::Xpt(19), 3, 2);
    // One bit from each word, 4 in the first and 35 in the second, so that a file which loses
    // either word fails the comparison.
    a->ChangeBit(4, true);
    a->ChangeBit(35, true);
    a->SetColor(1);
    // Index 23 is the last output; with index 0 it covers both ends of the range written to the
    // file.
    saved.GetTallyInfo(23)->SetSource(FixedPanelState::Xpt(71), 11, 4);
    ASSERT_EQ(saved.Save(), 0);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dataDir + "/Tally.txt.tmp")));

    TallyMgr loaded;
    loaded.Initialize(false);
    ASSERT_EQ(loaded.Load(), 0);
    EXPECT_TRUE(loaded.AnythingSet());
    for (int i : {0, 23}) {
        SCOPED_TRACE(i);
        const TallyInfo* want = saved.GetTallyInfo(i);
        const TallyInfo* got = loaded.GetTallyInfo(i);
        EXPECT_EQ(got->GetSource().GetXPTInput(), want->GetSource().GetXPTInput());
        EXPECT_EQ(got->GetSource().GetInputType(), want->GetSource().GetInputType());
        EXPECT_EQ(got->GetSlot(), want->GetSlot());
        EXPECT_EQ(got->GetInput(), want->GetInput());
        EXPECT_EQ(got->GetBits(), want->GetBits());
        EXPECT_EQ(got->GetExtBits(), want->GetExtBits());
        EXPECT_EQ(got->GetColor(), want->GetColor());
    }
}

TEST_F(TallyFrameTest, aMissingFileIsReportedOnceAndChangesNothing) {
    TallyMgr missing;
    missing.Initialize(false);
    // Set before loading, so that a failed load which resets the outputs would be noticed.
    missing.GetTallyInfo(2)->SetColor(1);
    MessageCapture capture;
    EXPECT_EQ(missing.Load(), SYS_NOT_FOUND);
    const std::string all = capture.All();
    EXPECT_NE(all.find("Reading TallyVars from NV (0)"), std::string::npos) << all;
    // The first and the last place of the text are the same only if it occurs once; the check
    // before this one rules out that both are npos.
    EXPECT_EQ(all.find("Reading TallyVars"), all.rfind("Reading TallyVars")) << all;
    EXPECT_EQ(missing.GetTallyInfo(2)->GetColor(), 1);
    // A colour alone does not count as something set.
    EXPECT_FALSE(missing.AnythingSet());
}

TEST_F(TallyFrameTest, damagedFileIsReportedAndKeptAside) {
    const QString path = QString::fromStdString(dataDir + "/Tally.txt");
    {
        // The enclosing block closes the file before Load, so the text is on disk by then and the
        // file is free to be renamed.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Cut off inside the closing tag, after the slot value 4 is already complete. The later
        // check for slot 0 therefore shows that nothing from a half-read document is applied.
        file.write("<Tally Num=\"0\"><TallyInfo Num=\"1\"><Slot>4</Sl");
    }
    TallyMgr damaged;
    damaged.Initialize(false);
    EXPECT_EQ(damaged.Load(), SYS_XML_PARSE);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QFile::exists(path + ".bad"));
    EXPECT_EQ(damaged.GetTallyInfo(0)->GetSlot(), 0U);
    EXPECT_FALSE(damaged.AnythingSet());
}

// Status documents are applied under the global frame lock and recompute the tally at the end of their chunk; a
// tally clear sends on the command link, which takes the global lock for its reply wait. The clear must not wait on
// the link while it holds the tally lock.
TEST_F(TallyFrameTest, clearWhileStatusDocumentsArriveNeverDeadlocks) {
    // Passes each update on to the real manager and counts it. Without the count the test would
    // also pass if the documents never got as far as the tally. The counter is atomic because
    // updates may come from either thread.
    struct CountingTally : FrameTallyIF {
        explicit CountingTally(TallyMgr* t) : target(t) {}
        int UpdateAllTallyPins(bool force) override {
            ++calls;
            return target->UpdateAllTallyPins(force);
        }
        TallyMgr* target;
        std::atomic<int> calls{0};
    } counting(tally);
    frame->SetServices(FrameServices{&command, &fader, nullptr, &counting, nullptr});
    // The document the frame reports back for a transition-time change.
    const std::vector<std::string> sent = ReceivedBy([this] { frame->SetMETransTime(MIXER_PANEL, 0, 30); });
    ASSERT_EQ(sent.size(), 1U);
    const std::string status = sent[0];
    constexpr int kRounds = 200;
    // Clears run on one thread and documents on another, so the two paths take their locks in
    // competition; the index goes round all outputs.
    auto clears = std::async(std::launch::async, [this] {
        for (int i = 0; i < kRounds; ++i)
            tally->ClearTallyXptInput(i % TallyMgr::kOutputs);
    });
    auto documents = std::async(std::launch::async, [this, &status] {
        for (int i = 0; i < kRounds; ++i) {
            // Taken anew for each document, so that the clearing thread gets a chance at the
            // global lock between two of them.
            GenericMutexLocker applying(global);
            ApplyFrameDocument(nullptr, status);
        }
    });
    const auto limit = std::chrono::seconds(60);
    if (clears.wait_for(limit) != std::future_status::ready || documents.wait_for(limit) != std::future_status::ready) {
        ADD_FAILURE() << "tally clear and status documents deadlocked";
        // Leaving the test normally is no way out: the destructor of a future from std::async
        // waits for its thread, which would never finish. The failure is recorded first so that it
        // still gets printed.
        std::_Exit(1);
    }
    EXPECT_GT(counting.calls.load(), 0) << "the documents reached the tally manager";
}

// The moment the clear goes to the frame link, a status document's chunk end (global lock, then tally lock) must be
// able to run: the clear holds no tally lock while it sends.
TEST_F(TallyFrameTest, clearSendsWithoutHoldingTheTallyLock) {
    std::atomic<int> chunkEnds{0};
    SetFrameCommDispatchObserver([&](const FrameComm&, const std::string& text, const FrameCommSendMode&) {
        // Only the document that carries the tally counts; other traffic on the link passes
        // without a probe.
        if (text.find("<" + frame_command_rig::N(DL_Tally)) == std::string::npos)
            return;
        // Runs on a second thread because the question is whether someone else can get the locks
        // while this thread is still inside the send.
        auto chunkEnd = std::async(std::launch::async, [&] {
            GenericMutexLocker applying(global);
            tally->UpdateAllTallyPins(true);
        });
        if (chunkEnd.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // The chunk end now holds the global lock the send needs: the process can only end here.
            ADD_FAILURE() << "the tally lock was held across the send";
            std::_Exit(1);
        }
        ++chunkEnds;
    });
    tally->ClearTallyXptInput(5);
    // The observer refers to local variables of this test, so it has to be removed before they go
    // out of scope.
    SetFrameCommDispatchObserver({});
    // Exactly one tally document was sent, and the update started during that send ran to its end.
    EXPECT_EQ(chunkEnds.load(), 1);
}

// The window runs pending GUI events while it takes a report, and those may wait on a thread that needs the tally
// lock: a new source is reported with the lock released.
TEST_F(TallyFrameTest, aNewSourceIsReportedWithoutHoldingTheTallyLock) {
    struct LockProbingGui : RecordingGui {
        explicit LockProbingGui(TallyMgr* t) : tally(t) {}
        void FrameValueChanged(QString device, QString property, QVariant value) override {
            RecordingGui::FrameValueChanged(device, property, value);
            // AnythingSet needs the tally lock, which makes it a probe: called from another
            // thread, it can finish only if the reporting thread has let go of that lock.
            auto other = std::async(std::launch::async, [this] { return tally->AnythingSet(); });
            if (other.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
                ADD_FAILURE() << property.toStdString() << " was reported with the tally lock held";
                std::_Exit(1);
            }
        }
        TallyMgr* tally;
    } gui(tally);
    tally->SetTallyXptInput(4, static_cast<XPTInput>(19), MODULE_NATIVE_INPUT, 1, 1, 1);
    tally->SetTallyXptInput(5, static_cast<XPTInput>(19), MODULE_NATIVE_INPUT, 0, 1, 1); // slot 0: reported clear
    // Outputs are reported counted from one, so indexes 4 and 5 appear as "5" and "6". The clear
    // carries an empty device.
    EXPECT_EQ(gui.changes, (std::vector<GuiChange>{{"1 1 1", "Tally_SetInput", "5"}, {"", "Tally_ClearInput", "6"}}));
}

} // namespace
