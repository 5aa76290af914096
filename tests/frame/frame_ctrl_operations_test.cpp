/*
 * Checks how operations on the frame turn into numbered events on the section handler and its
 * parts, and how lock-outs and custom transition buttons are passed on. One table of calls with
 * their expected events serves two tests, one with a handler in place and one with the handler
 * removed. Tagged logs append to one shared list, so a test sees which section spoke and in what
 * order, and has to clear the list between cases. The button test swaps in a listener that sends
 * commands over a real link and counts the documents that arrive at a fake frame.
 */
#include "frame/CtrlHandler.h"
#include "frame/Frame.h"
#include "link/ControllerGlobals.h"
#include "panel/CtrlMain.h"
#include "support/FrameCommandRig.h"
#include "support/MessageCapture.h"
#include "support/TaggedLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Events = std::vector<std::string>;
using frame_command_rig::CustomMatte;
using frame_command_rig::Xpt;

// Counts how often a recompute of the tally is asked for and ignores the argument. A count that
// stays at 0 shows that an operation did not pass through the handler's tally step.
struct CountingTally : FrameTallyIF {
    int UpdateAllTallyPins(bool) override {
        ++count;
        return SYS_OK;
    }
    int count = 0;
};

// Builds an input that shows a test pattern. The pattern number has to come back at the end of
// event 311, so TestPattern(4) on M/E index 1 is expected as "me1:311 1 1 4".
sFrameInputStruct TestPattern(int pattern) {
    sFrameInputStruct source;
    source.srcType = SRC_TYPE_TEST_PATTERN;
    source.testPattern = static_cast<eTestPattern>(pattern);
    return source;
}

// A frame with the section handler it builds for itself, reaching tally through its services as in the program, and
// one tagged observer on the handler and on each of its parts: what the panels, the GUI bridge and tally would hear.
class CtrlOperations : public testing::Test {
protected:
    void SetUp() override {
        // Tally is the one service supplied. The others are null, so everything in this fixture
        // runs without a command link.
        frame.SetServices(FrameServices{nullptr, nullptr, nullptr, &tally, nullptr});
        // The cast gives null if the frame holds another kind of handler. The fatal assert then
        // ends the set-up before the pointer is used.
        handler = dynamic_cast<CtrlHandler*>(frame.GetCtrlHandler());
        ASSERT_NE(handler, nullptr) << "the root builds its own section handler";
        handler->RegisterObserver(&ctrlLog);
        handler->GetHMEHandler().RegisterObserver(&hmeLog);
        // M/E parts are counted from 0. Each has its own tag, so an event raised on the wrong M/E
        // shows up as a different string even when its arguments agree.
        handler->GetMEHandler(0)->RegisterObserver(&me0Log);
        handler->GetMEHandler(1)->RegisterObserver(&me1Log);
        handler->GetBusHandler().RegisterObserver(&busLog);
        handler->GetCustomHandler().RegisterObserver(&customLog);
        handler->GetMemoryHandler().RegisterObserver(&memoryLog);
    }

    Frame frame;
    // Borrowed from the frame, which owns the handler. Do not use it after a test has given the
    // frame another one.
    CtrlHandler* handler = nullptr;
    CountingTally tally;
    // Declared before the logs because they are constructed with it and all write into it.
    Events events;
    TaggedLog ctrlLog{"ctrl", events}, hmeLog{"hme", events}, me0Log{"me0", events}, me1Log{"me1", events},
        busLog{"bus", events}, customLog{"custom", events}, memoryLog{"memory", events};
};

// One operation and the events it must raise. The call receives the frame as an argument, so the
// same row can run on the fixture's frame or on one that has no handler.
struct OperationCase {
    const char* name;
    std::function<int(Frame&)> run;
    Events expected;
};

// Refreshing the unassigned map is expected to reach every bus: thirteen events, for buses 0 to
// 12, each followed by the map number 6 and the button 2. The first is "custom:346 0 6 2" and the
// last "custom:346 12 6 2".
Events RefreshOfEveryBus() {
    Events expected;
    for (int bus = 0; bus <= 12; ++bus)
        expected.push_back("custom:346 " + std::to_string(bus) + " 6 2");
    return expected;
}

// Each expected string is the log's tag, the event number and then the event's arguments.
// KeyArmMode(1, 0, MODE_ON), for example, names M/E index 1 and key index 0 and must give "me1:144
// 1 1", while key index 1 has the event number 145. An empty list means that the call succeeds
// without raising anything. Both table tests run every row, so a new row must also return
// SYS_MISSING_IF on a frame without a handler.
const OperationCase kOperations[] = {
    // Memory keypad and register part enables; the values marked signed must survive as negative numbers.
    {"memory mode", [](Frame& f) { return f.SetMemoryMode(tag_eMemoryStoreRecall{2}); }, {"memory:401 2"}},
    {"memory ENTER", [](Frame& f) { return f.SetMemoryENTERBtn(-1); }, {"memory:403 -1"}},
    {"memory number", [](Frame& f) { return f.SetMemoryNumSelected(-1); }, {"memory:402 -1"}},
    {"still enable",
     [](Frame& f) { return f.SetMemoryStillModuleEnableMode(tag_ePresetStillEnables{2}, true); },
     {"memory:404 5 2 1"}},
    {"custom enable",
     [](Frame& f) { return f.SetMemoryCustModuleEnableMode(tag_ePresetCustEnables{4}, false); },
     {"memory:404 4 4 0"}},
    {"aux rate enable", [](Frame& f) { return f.SetMemoryAUXRateModuleEnableMode(29, true); }, {"memory:404 6 29 1 1"}},
    {"aux source enable", [](Frame& f) { return f.SetMemoryAUXSrcModuleEnableMode(3, true); }, {"memory:404 6 3 1 0"}},
    {"half M/E enable",
     [](Frame& f) { return f.SetMemoryHMEModuleEnableMode(tag_ePresetHMEEnables{1}, 0, true); },
     {"memory:404 2 1 1"}},
    {"M/E 1 enable",
     [](Frame& f) { return f.SetMemoryFMEModuleEnableMode(tag_ePresetFMEEnables{3}, 0, true); },
     {"memory:404 0 3 1"}},
    {"M/E 2 enable",
     [](Frame& f) { return f.SetMemoryFMEModuleEnableMode(tag_ePresetFMEEnables{3}, 1, false); },
     {"memory:404 1 3 0"}},
    {"DVE enable",
     [](Frame& f) { return f.SetMemoryDVEModuleEnableMode(tag_ePresetDVEEnables{1}, QString("DVE 2"), true); },
     {"memory:404 7 1 1 DVE 2"}},
    {"system enable",
     [](Frame& f) { return f.SetMemorySYSModuleEnableMode(tag_ePresetSYSEnables{0}, QString("Video"), false); },
     {"memory:404 3 0 0 Video"}},

    // Custom buttons.
    {"button refresh",
     [](Frame& f) { return f.SendCustomPanelRefresh(CustomBusEnum::Values{3}, -1); },
     {"custom:345 3 -1"}},
    {"map refresh of every bus", [](Frame& f) { return f.SendCustomPanelRefresh(CUSTOM_MAP_UNASSIGNED, 2); },
     RefreshOfEveryBus()},
    {"custom button",
     [](Frame& f) {
         // The event carries bus, button, map, value and state in the order of the call, so the
         // unassigned map appears as 6 and the press as 1. The button number -1 has to keep its
         // sign.
         return f.SendCustomButton(CustomBusEnum::Values{12}, -1, CUSTOM_MAP_UNASSIGNED, 3, BUTTON_PRESSED);
     },
     {"custom:344 12 -1 6 3 1"}},
    {"batched custom button without a link",
     [](Frame& f) {
         // Value 8 on the transition map is a combination that is batched when a link is open, as
         // the CustomButtonBatch test shows. With no link there is nothing to batch, but the event
         // must still be raised.
         return f.SendCustomButton(CustomBusEnum::Values{2}, 7, CUSTOM_MAP_TRANSITION, 8, BUTTON_RELEASED);
     },
     {"custom:344 2 7 1 8 0"}},

    // Bus translator announcements new to this file.
    {"colour background", [](Frame& f) { return f.BusColorBGChanged(4); }, {"bus:412 4"}},
    {"aux output preview name",
     [](Frame& f) { return f.BusAuxOutPvwNameChanged(SlotNumber{12}, MODULE_NAC, 7, "Stage Left"); },
     {"bus:414 4|12|7|Stage Left|0"}},

    // Crosspoint maps.
    {"aux output map",
     [](Frame& f) { return f.SetAUXOutMapMode(SlotNumber{11}, MODULE_NAC, 3, eAuxBusOutputType{2}, true); },
     {"ctrl:158 11 4 3 2 1"}},
    {"half M/E map", [](Frame& f) { return f.SetHMEMapMode(XPTInput{19}, ModuleType{3}, false); }, {"hme:157 19 3 0"}},

    // Arms, lamps and the shown preview, each in its panel's section.
    {"DSK button", [](Frame& f) { return f.DSKButtonEvent(BUTTON_PRESSED); }, {"hme:156 0 1"}},
    {"DSK arm", [](Frame& f) { return f.DSKArmMode(0, MODE_ON); }, {"hme:150 0 1"}},
    {"key 1 arm", [](Frame& f) { return f.KeyArmMode(1, 0, MODE_ON); }, {"me1:144 1 1"}},
    {"key 2 arm", [](Frame& f) { return f.KeyArmMode(0, 1, MODE_ON); }, {"me0:145 0 1"}},
    {"all arms on an M/E",
     [](Frame& f) { return f.KeyAllArmMode(MIXER_PANEL, 1, MODE_ON, MODE_OFF); },
     {"me1:144 1 1", "me1:145 1 0"}},
    {"all arms on the half M/E",
     [](Frame& f) { return f.KeyAllArmMode(HALF_MIXER_PANEL, 0, MODE_ON, MODE_OFF); },
     {"hme:150 0 1"}},
    {"background arm without update",
     [](Frame& f) { return f.BGArmModeNoUpdate(HALF_MIXER_PANEL, 0, true); },
     {"hme:313 0 0 1"}},
    {"preview lamp", [](Frame& f) { return f.PVWBusLEDValue(MIXER_PANEL, 0, LED_AMBER); }, {"me0:318 1 0 3"}},
    {"key 2 alpha lamp",
     [](Frame& f) { return f.KeyAlphaBusLEDValue(MIXER_PANEL, 1, 1, LED_RED); },
     {"me1:319 1 1 1 4"}},
    {"DSK fill lamp",
     [](Frame& f) { return f.KeyFillBusLEDValue(HALF_MIXER_PANEL, 0, 0, LED_ON); },
     {"hme:320 0 0 0 2"}},
    {"key 2 on-air lamp", [](Frame& f) { return f.KeyPVWPGMLEDValue(MIXER_PANEL, 0, 1, true); }, {"me0:327 1 0 1 1"}},
    {"key 2 bus shows alpha",
     [](Frame& f) { return f.SetBusShowAlphaFillMode(MIXER_PANEL, 1, 1, true); },
     {"me1:347 1 1 1 1"}},
    {"preview crosspoint", [](Frame& f) { return f.PreviewShownSource(MIXER_PANEL, 0, Xpt(19)); }, {"me0:309 1 0 19"}},
    {"preview custom matte",
     [](Frame& f) { return f.PreviewShownSource(HALF_MIXER_PANEL, 0, CustomMatte(4096, 32769, 32770)); },
     {"hme:310 0 0 4096 32769 32770 -1"}},
    {"preview test pattern",
     [](Frame& f) { return f.PreviewShownSource(MIXER_PANEL, 1, TestPattern(4)); },
     {"me1:311 1 1 4"}},

    // Register loads: only the half M/E and the M/Es have one.
    {"half M/E load", [](Frame& f) { return f.RecallEMEMSection(HALF_MIXER_PANEL, 0, 12); }, {"hme:400 0 0 12"}},
    {"M/E load", [](Frame& f) { return f.RecallEMEMSection(MIXER_PANEL, 1, -1); }, {"me1:400 1 1 -1"}},
    {"aux panel load", [](Frame& f) { return f.RecallEMEMSection(AUX_PANEL, 1, 12); }, {}},

    {"frame connection", [](Frame& f) { return f.FrameConnection("10.0.0.7", true); }, {"ctrl:0 10.0.0.7 1"}},
    {"connection without address", [](Frame& f) { return f.FrameConnection("", false); }, {}},

    // Custom M/E modes go straight to their M/E's part.
    {"M/E 1 custom mode", [](Frame& f) { return f.MECustomModeChanged(DL_CustomME1Mode, Mode{3}); }, {"me0:317 1 0 3"}},
    {"M/E 2 custom mode", [](Frame& f) { return f.MECustomModeChanged(DL_CustomME2Mode, MODE_ON); }, {"me1:317 1 1 1"}},
};

// All rows run on one frame, so state left by a row is still there for the next. The whole list is
// compared, which makes an extra event, a missing one or one from another section fail the row.
TEST_F(CtrlOperations, eachOperationRaisesItsEventsInItsSection) {
    for (const OperationCase& c : kOperations) {
        events.clear();
        EXPECT_EQ(c.run(frame), SYS_OK) << c.name;
        EXPECT_EQ(events, c.expected) << c.name;
    }
}

// Rows that expect no event, such as the aux panel load and the connection without an address,
// must report the missing interface too. The absent handler therefore takes precedence over the
// cases that are quietly accepted.
TEST(CtrlOperationsWithoutHandler, everyOperationFailsWithMissingInterface) {
    Frame frame;
    frame.SetCtrlHandler(nullptr);
    for (const OperationCase& c : kOperations)
        EXPECT_EQ(c.run(frame), SYS_MISSING_IF) << c.name;
}

// The services are exchanged between two calls on the same handler. The count goes from 0 to 1
// with the first call and stays at 1 after the second, so the handler must not hold on to the
// tally manager it used before.
TEST_F(CtrlOperations, theRootsOwnHandlerRecomputesTallyThroughTheServicesOfTheTime) {
    ASSERT_EQ(frame.SetMemoryMode(tag_eMemoryStoreRecall{1}), SYS_OK);
    EXPECT_EQ(tally.count, 1);
    frame.SetServices(FrameServices{});
    ASSERT_EQ(frame.SetMemoryMode(tag_eMemoryStoreRecall{2}), SYS_OK) << "no tally manager: nothing to recompute";
    EXPECT_EQ(tally.count, 1);
}

// An index of 1 is no error for the half M/E: the call returns SYS_OK and sends nothing. The tally
// count is checked as well as the events, because a document could be processed without raising an
// event.
TEST_F(CtrlOperations, aHalfMEEnableBeyondTheFirstBuildsNothing) {
    EXPECT_EQ(frame.SetMemoryHMEModuleEnableMode(tag_ePresetHMEEnables{1}, 1, true), SYS_OK);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(tally.count, 0) << "no document reached the handler";
    // A frame that was never given any services must answer the same way.
    Frame bare;
    EXPECT_EQ(bare.SetMemoryHMEModuleEnableMode(tag_ePresetHMEEnables{1}, 1, true), SYS_OK);
}

TEST_F(CtrlOperations, customModeReachesOnlyItsMEAndAnyOtherLabelIsMETwos) {
    ASSERT_EQ(frame.MECustomModeChanged(DL_CustomME2Mode, MODE_ON), SYS_OK);
    EXPECT_EQ(tally.count, 0) << "fed to the M/E part, not through the whole section";

    // Removes the custom mode event of the call above, so the list compared next holds the events
    // of one call.
    events.clear();
    EXPECT_EQ(frame.MECustomModeChanged(DL_Key1ARM, MODE_ON), SYS_OK);
    EXPECT_EQ(events, (Events{"me1:144 1 1"})) << "a label other than M/E 1's goes to M/E 2 as that element";

    // Implements the handler interface without being a CtrlHandler. A custom mode needs the M/E
    // parts of the concrete class, so the call must fail with SYS_MISSING_IF although a handler is
    // present.
    struct OtherHandler : CtrlSectionHandlerIF {
        int ProcessXML(DataStorage*) override { return SYS_OK; }
    };
    // The frame takes ownership of the new handler, and the fixture's handler pointer is not to be
    // used from here on.
    frame.SetCtrlHandler(std::make_unique<OtherHandler>());
    EXPECT_EQ(frame.MECustomModeChanged(DL_CustomME1Mode, MODE_ON), SYS_MISSING_IF);
}

// The panel hub's lock-out calls as a list.
struct CtrlOperationsHub : CtrlMain {
    // The 5 must not come back to the caller: the test expects SYS_OK from PanelLockedOut whatever
    // the hub answers.
    int SetMELockedOut(int me, bool locked) override {
        calls.push_back("me " + std::to_string(me) + " " + (locked ? "1" : "0"));
        return 5;
    }
    int SetPGMLockedOut(bool locked) override {
        calls.push_back(std::string("pgm ") + (locked ? "1" : "0"));
        return 5;
    }
    Events calls;
};

TEST(PanelLockedOut, eachLockOutLabelReachesItsBankOnTheHub) {
    Frame frame;
    {
        // Captures messages just for the call made without a hub. The block ends the capture
        // before the table runs.
        MessageCapture quiet;
        EXPECT_EQ(frame.PanelLockedOut(DL_ME1LockedOut, true), SYS_FAILURE) << "no hub";
    }
    // The labels number the M/Es from 1 and the hub from 0, so M/E 1 becomes "me 0". The last row
    // has a label that is no lock-out: the hub must not be called, yet the result is still SYS_OK.
    const struct {
        eDataLabel label;
        bool locked;
        Events calls;
    } cases[] = {
        {DL_ME1LockedOut, true, {"me 0 1"}},
        {DL_ME2LockedOut, false, {"me 1 0"}},
        {DL_PGMLockedOut, true, {"pgm 1"}},
        {DL_CustomME1Mode, true, {}},
    };
    CtrlOperationsHub hub;
    SetCtrlMainMgr(&hub);
    for (const auto& c : cases) {
        hub.calls.clear();
        EXPECT_EQ(frame.PanelLockedOut(c.label, c.locked), SYS_OK) << DataLabelName(c.label);
        EXPECT_EQ(hub.calls, c.calls) << DataLabelName(c.label);
    }
    // The hub is a local object registered for the whole process. Without this reset, later tests
    // would reach it after its lifetime has ended.
    SetCtrlMainMgr(nullptr);
}

// A custom transition button whose handling sends two frame commands, on a command link open to a fake frame.
class CustomButtonBatch : public frame_command_rig::FrameCommandRig {
protected:
    // Sends what a transition button's handling sends, and notes whether an internal batch collected it.
    struct TransitionSender : FrameObserverInterface {
        // Keeps a reference to the link, which has to outlive the sender.
        explicit TransitionSender(FrameComm& link) : link(link) {}
        int ObserverUpdate(eFrameListenerEvent event, char*) override {
            // Other events are passed over, so the two commands go out for button events alone.
            if (event != CtrlCustomHandler::kEventButton)
                return 0;
            // Has to be read here, while the button call is still running, because the batch is
            // closed again by the time that call returns.
            batchOpen = link.GetInternalBatchXML() != nullptr;
            // Two separate commands: an open batch collects them into one document, otherwise each
            // one makes a document of its own.
            link.SetTransType(MIXER_PANEL, 0, TransType{1});
            link.SetATRN(MIXER_PANEL, 0);
            return 0;
        }
        FrameComm& link;
        bool batchOpen = false;
    };

    void SetUp() override {
        FrameCommandRig::SetUp();
        auto owned = std::make_unique<CtrlHandler>();
        // Registered before the move below, since the local pointer is null once the frame owns
        // the handler.
        owned->GetCustomHandler().RegisterObserver(&sender);
        frame->SetCtrlHandler(std::move(owned));
        ConnectFrame();
    }

    // Bound to the command link of the rig, which as a base class is constructed before this
    // member.
    TransitionSender sender{command};
};

TEST_F(CustomButtonBatch, transitionButtonsSendTheirCommandsAsOneDocument) {
    using frame_command_rig::N;
    // On the transition map, values 8 and 0 are sent as a batch. Value 2 is the counter-example
    // whose commands go out one by one.
    const struct {
        int value;
        bool batched;
    } cases[] = {{8, true}, {0, true}, {2, false}};
    for (const auto& c : cases) {
        const std::string name = "value " + std::to_string(c.value);
        // Documents left from the previous case would satisfy the wait too early and spoil the
        // count.
        fake->ClearReceived();
        sender.batchOpen = false;
        EXPECT_EQ(frame->SendCustomButton(CustomBusEnum::Values{1}, 4, CUSTOM_MAP_TRANSITION, c.value, BUTTON_PRESSED),
                  SYS_OK)
            << name;
        EXPECT_EQ(sender.batchOpen, c.batched) << name;
        EXPECT_EQ(command.GetInternalBatchXML(), nullptr) << name << ": the batch is closed again";
        // The sender issues two commands in every case, so a batch gives one document and no batch
        // gives two. For value 8, front and back are the same document, which must contain both
        // elements. For value 2, the transition type must arrive first and the auto transition
        // second.
        const std::size_t documents = c.batched ? 1 : 2;
        ASSERT_TRUE(fake->WaitForReceived(FakeFrame::Link::Command, documents, 30000)) << name;
        const std::vector<std::string> received = CommandDocs();
        // Fatal on a mismatch, because front and back need a list that is not empty.
        ASSERT_EQ(received.size(), documents) << name;
        EXPECT_NE(received.front().find(N(DL_TransType)), std::string::npos) << name;
        EXPECT_NE(received.back().find(N(DL_AutoTrans)), std::string::npos) << name;
    }
}

} // namespace
