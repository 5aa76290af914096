/*
 * Presses buttons and requests refreshes on the custom section of the panel, then checks the lamp
 * and label lines the rig's recorder has collected, the GUI changes and the events sent through
 * the frame. The stand-alone section is driven through CustomPanelMgr, the rows of the M/E units
 * through CustomPanel itself. Both take their mappings from the map returned by getCustomMaps(),
 * so a test edits that map first and then causes the press or refresh that uses it. Clearing the
 * recorder between preparation and action separates the lines under test from earlier ones.
 */
#include "foundation/DataDirFixture.h"
#include "frame/CtrlHandler.h"
#include "frame/Frame.h"
#include "link/ControllerGlobals.h"
#include "panel/CustomMap.h"
#include "panel/CustomPanel.h"
#include "panel/CustomPanelMgr.h"
#include "support/DataFileOwners.h"
#include "support/MessageCapture.h"
#include "support/RecordingGui.h"

#include "PanelRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// The panel with its recorder, a data directory and a frame root whose controller sections announce custom events.
class CustomSection : public PanelRig {
protected:
    // The program path is set to the temporary directory before the data directory is created, so
    // the tests work on files of their own. The frame gets its control handler before a test can
    // send events through it.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        SetProgramExecPath(dir.path().toStdString());
        ASSERT_EQ(CreateDataDirectory(), 0);
        PanelRig::SetUp();
        frame = std::make_unique<Frame>();
        frame->SetCtrlHandler(std::make_unique<CtrlHandler>());
        SetFrameCommMutex(&global);
    }
    // The mutex is a member of the fixture, so its registration is withdrawn before the fixture is
    // destroyed and cannot be left pointing at a dead object.
    void TearDown() override {
        SetFrameCommMutex(nullptr);
        frame->SetCtrlHandler(nullptr);
        PanelRig::TearDown();
    }

    // rfind with position 0 can match only at the start of a line, which makes it a prefix test.
    // The order of recording is kept, so front() is the oldest match and back() the latest.
    std::vector<std::string> Lines(const std::string& prefix) {
        std::vector<std::string> found;
        for (const std::string& line : recorder.Calls())
            if (line.rfind(prefix, 0) == 0)
                found.push_back(line);
        return found;
    }

    // Members are destroyed in reverse order: the frame goes first, then the mutex, and the
    // temporary directory is removed last.
    QTemporaryDir dir;
    GenericMUTEX global{"Global FrameComm mutex"};
    std::unique_ptr<Frame> frame;
};

TEST_F(CustomSection, saveAllLightsWhileHeldAndSavesOnce) {
    AdoptDataDirectory();
    CustomPanelMgr manager;
    ASSERT_EQ(manager.RegisterObservers(), SYS_OK);
    ASSERT_EQ(manager.SendInitData(0, HW_UPDATE_ALL), SYS_OK);
    // Taken before the recorder is cleared, because its last line is the resting colour that the
    // release must bring back.
    const std::vector<std::string> idle = Lines("lamp custom 0 0 7 ");
    ASSERT_FALSE(idle.empty());
    RecordingGui gui;
    recorder.Clear();

    EXPECT_EQ(manager.ButtonEvent(eCustomObj{0}, BUTTON_PRESSED, 7), SYS_OK);
    // Read between press and release, so it holds the line of the press alone, while the list
    // taken after the release holds both.
    const std::vector<std::string> pressed = Lines("lamp custom 0 0 7 ");
    EXPECT_EQ(manager.ButtonEvent(eCustomObj{0}, BUTTON_RELEASED, 7), SYS_OK);
    const std::vector<std::string> all = Lines("lamp custom 0 0 7 ");

    ASSERT_EQ(pressed.size(), 1U);
    EXPECT_NE(pressed.front(), idle.back()) << "the colour of value 2 while held";
    EXPECT_EQ(all.back(), idle.back()) << "back to the colour of value 1";
    // The rig has no frame link, so the frame's own save could not be asked for: not answered as saved.
    EXPECT_EQ(gui.changes, (std::vector<GuiChange>{{"", "SystemState", std::to_string(SYS_MISSING_IF)}}))
        << "saved once, on the press";
}

TEST_F(CustomSection, anUnassignedButtonOrAnotherObjectIsIgnored) {
    CustomPanelMgr manager;
    recorder.Clear();
    // Button 2 has no default mapping, and pressing it is no error. Button 12 is past the eight of
    // this section and object 1 is not its own, so those two answer SYS_RANGE.
    EXPECT_EQ(manager.ButtonEvent(eCustomObj{0}, BUTTON_PRESSED, 2), SYS_OK);
    EXPECT_EQ(manager.ButtonEvent(eCustomObj{0}, BUTTON_PRESSED, 12), SYS_RANGE);
    EXPECT_EQ(manager.ButtonEvent(eCustomObj{1}, BUTTON_PRESSED, 0), SYS_RANGE);
    EXPECT_TRUE(recorder.Calls().empty());
}

TEST_F(CustomSection, aRemappedButtonRedrawsTheLabelsOnItsTextScreens) {
    CustomPanelMgr manager;
    ASSERT_EQ(manager.RegisterObservers(), SYS_OK);
    // Drops whatever registration recorded, so the labels found below come from the refresh.
    recorder.Clear();
    // Any bus's refresh (event 345) redraws the whole stand-alone section.
    ASSERT_EQ(getCustomMaps()->setCustomButtonData(0, 2, CUSTOM_MAP_MEMORY, 5), SYS_OK);
    ASSERT_EQ(frame->SendCustomPanelRefresh(CustomBusEnum::Values{7}, 3), SYS_OK);
    const std::vector<std::string> labels = Lines("label-lcd");
    const auto has = [&](const std::string& text) {
        return std::any_of(labels.begin(), labels.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    // Each eight-character name is split into four above four, in cells of five columns. Memory 5
    // is " MEM   5", so the third cell shows " MEM" on top and "   5" beneath it.
    EXPECT_TRUE(has("top 0 'FRZ  UN    MEM  ALL '")) << ::testing::PrintToString(labels);
    EXPECT_TRUE(has("bottom 0 '     FRZ     5 TRAN '")) << ::testing::PrintToString(labels);
    // This screen shows buttons 4 to 7. Button 5 is unassigned and leaves its five columns blank
    // between " ALL" and "M/E2".
    EXPECT_TRUE(has("top 0 ' ALL      M/E2 SAVE '")) << ::testing::PrintToString(labels);
}

TEST_F(CustomSection, onlyInstanceZeroIsResent) {
    CustomPanelMgr manager;
    recorder.Clear();
    // Another instance is answered with SYS_OK although nothing is sent, so the status alone does
    // not tell whether a resend took place.
    EXPECT_EQ(manager.SendInitData(1, HW_UPDATE_ALL), SYS_OK);
    EXPECT_TRUE(recorder.Calls().empty());
    EXPECT_EQ(manager.SendInitData(0, HW_UPDATE_BUTTON_BACKLIGHT), SYS_OK);
    EXPECT_FALSE(Lines("lamp custom").empty());
    EXPECT_TRUE(Lines("label-lcd").empty()) << "lamps only";
}

// The global lock held elsewhere for longer than the section waits: the wait is logged and the section is resent all
// the same.
TEST_F(CustomSection, aLockNotObtainedInTimeIsLoggedAndTheSectionResentWithoutIt) {
    CustomPanelMgr manager;
    recorder.Clear();
    // The first promise holds the test back until the other thread owns the lock, and the second
    // keeps it owned until SendInitData() has returned. Without both, the call might find the lock
    // free and never have to wait.
    std::promise<void> taken;
    std::promise<void> done;
    std::thread holder([&] {
        global.getMutex();
        taken.set_value();
        done.get_future().wait();
        global.releaseMutex();
    });
    taken.get_future().wait();
    MessageCapture capture;
    // The lock is released only after this call, so it returns only if the wait for the lock has a
    // limit.
    EXPECT_EQ(manager.SendInitData(0, HW_UPDATE_ALL), SYS_OK);
    done.set_value();
    holder.join();
    EXPECT_FALSE(Lines("lamp custom").empty()) << "the lamps are sent again";
    EXPECT_FALSE(Lines("label-lcd").empty()) << "and the text screens";
    EXPECT_TRUE(capture.Contains("Cant get mutex in CustomPanel::SendInitData  busType 0")) << capture.All();
}

// The key bus of M/E 1 in custom mode: its button 1 is custom bus 1's button 0.
TEST_F(CustomSection, anMERowInCustomModeActsOnItsOwnBus) {
    CustomPanel row(MIXER_PANEL, 0, 21, 10, eButtonNumIdxType{0}, eButtonNumIdxType{1}, eButtonColorScheme{6});
    ASSERT_EQ(row.RegisterObservers(), SYS_OK);
    row.setCustomSelectKey(true);
    ASSERT_EQ(getCustomMaps()->setCustomButtonData(1, 0, CUSTOM_MAP_TRANSITION, 2), SYS_OK);

    std::vector<std::string> events;
    // A local struct cannot use the local variables of the test, so it receives the list through a
    // pointer, which must be set before the first event.
    struct Probe : FrameObserverInterface {
        std::vector<std::string>* seen;
        int ObserverUpdate(eFrameListenerEvent event, char* text) override {
            seen->push_back(std::to_string(event) + " " + text);
            return 0;
        }
    } probe;
    probe.seen = &events;
    dynamic_cast<CtrlHandler*>(frame->GetCtrlHandler())->GetCustomHandler().RegisterObserver(&probe);

    EXPECT_EQ(row.ButtonEvent(eMixerObj{2}, 1, BUTTON_PRESSED), SYS_OK);
    // After the event number 344 the text carries bus 1, button 0, type 1 and value 2, as mapped
    // above.
    EXPECT_EQ(events, (std::vector<std::string>{"344 1 0 1 2 1"}));
    // A shift change while the custom button is held is refused and the shift stays.
    EXPECT_EQ(row.ButtonEvent(eMixerObj{5}, 0, BUTTON_PRESSED), -5995);
    // LED_DARK is neither of the two values expected below, so a call that leaves the variable
    // alone fails the check.
    eLEDValue shift = LED_DARK;
    row.GetShiftBtnValue(&shift);
    EXPECT_EQ(shift, LED_OFF);
    // The release ends the hold, and the same shift press that was refused before is now accepted.
    EXPECT_EQ(row.ButtonEvent(eMixerObj{2}, 1, BUTTON_RELEASED), SYS_OK);
    EXPECT_EQ(row.ButtonEvent(eMixerObj{5}, 0, BUTTON_PRESSED), SYS_OK);
    row.GetShiftBtnValue(&shift);
    EXPECT_EQ(shift, LED_ON);
    EXPECT_EQ(row.ButtonEvent(eMixerObj{3}, 0, BUTTON_PRESSED), SYS_RANGE);
}

TEST_F(CustomSection, theME2ControlLampFollowsThePanelMode) {
    // The second argument is 1 here, and the row works on custom bus 2, just as 0 selects bus 1 in
    // the test above.
    CustomPanel row(MIXER_PANEL, 1, 21, 10, eButtonNumIdxType{0}, eButtonNumIdxType{1}, eButtonColorScheme{6});
    row.setCustomSelectKey(true);
    ASSERT_EQ(getCustomMaps()->setCustomButtonData(2, 4, CUSTOM_MAP_SYSTEM, CUSTOM_SYS_ME2_CONTROL), SYS_OK);
    SystemVars& vars = *GetSystemVars();
    // Stays on throughout, so the panel mode is the only thing that differs between the two cases.
    vars.SetMasterME2CtrlMode(true);
    const struct {
        bool panelMode;
        eLEDValue lamp;
    } cases[] = {{true, LED_ON}, {false, LED_OFF}};
    for (const auto& c : cases) {
        vars.SetME2CtrlPanelMode(c.panelMode);
        // The lamp value is worked out again by this refresh, so it has to come after the mode
        // change and before the read.
        ASSERT_EQ(row.RefreshCustomPanelButtonState(), SYS_OK);
        eLEDValue value = LED_DARK;
        // Buttons of the row count one higher than those of the map, so 5 reads the mapping stored
        // at button 4.
        row.GetBtnLogicValue(5, &value);
        EXPECT_EQ(value, c.lamp) << c.panelMode;
    }
    // Starts lit, so LED_DARK can only come from the call. Row button 6 is map button 5, which has
    // no default on bus 2.
    eLEDValue unassigned = LED_ON;
    row.GetBtnLogicValue(6, &unassigned);
    EXPECT_EQ(unassigned, LED_DARK);
}

} // namespace
