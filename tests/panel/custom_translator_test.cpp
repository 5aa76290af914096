/*
 * Drives the panel's custom buttons through the translator and checks what a press announces,
 * which mapping changes ask for a button refresh, and which requests are refused. The fixture
 * registers a recording observer on the handler before the frame takes it over, so announcements
 * end up in `events` as the event number followed by its text. Event 344 carries bus, button,
 * mapped kind, value and pressed flag; event 345 carries bus and button. Mappings live in a shared
 * custom map, which the tests prime directly and read back after the call.
 */
#include "foundation/DataDirFixture.h"
#include "frame/CtrlHandler.h"
#include "frame/Frame.h"
#include "panel/CustomMap.h"
#include "panel/CustomTranslator.h"
#include "support/DataFileOwners.h"
#include "support/RecordingGui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Hears what the controller's custom-button section announces.
class CustomEvents : public FrameObserverInterface {
public:
    int ObserverUpdate(eFrameListenerEvent event, char* text) override {
        seen.push_back(std::to_string(event) + " " + text);
        return 0;
    }
    std::vector<std::string> seen;
};

class Translator : public DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        frame = std::make_unique<Frame>();
        auto handler = std::make_unique<CtrlHandler>();
        handler->GetCustomHandler().RegisterObserver(&events);
        frame->SetCtrlHandler(std::move(handler));
        translator = GetCustomTranslator();
        ASSERT_NE(translator, nullptr);
    }
    // Drops the handler while `events`, whose address it was given, still exists.
    void TearDown() override { frame->SetCtrlHandler(nullptr); }

    CustomMap& maps() { return *getCustomMaps(); }

    CustomEvents events;
    std::unique_ptr<Frame> frame;
    CustomTranslator* translator = nullptr;
};

using Seen = std::vector<std::string>;

TEST_F(Translator, aPressIsAnnouncedForPressAndRelease) {
    // Bus 0 button 3 is " ALLTRAN" by default.
    EXPECT_EQ(translator->HandleButtonPress(0, 3, BUTTON_PRESSED), SYS_OK);
    EXPECT_EQ(translator->HandleButtonPress(0, 3, BUTTON_RELEASED), SYS_OK);
    ASSERT_EQ(maps().setCustomButtonData(4, 7, CUSTOM_MAP_MEMORY, 42), SYS_OK);
    EXPECT_EQ(translator->HandleButtonPress(4, 7, BUTTON_PRESSED), SYS_OK);
    EXPECT_EQ(events.seen, (Seen{"344 0 3 1 0 1", "344 0 3 1 0 0", "344 4 7 2 42 1"}));
}

TEST_F(Translator, pressesThatCallNothingAreRefusedUnannounced) {
    // Bus 13 and bus -1 lie outside the range and button 8 is past the last one, while 0/2 and 5/0
    // are real positions with nothing mapped. Both situations give the same SYS_RANGE.
    const struct {
        int bus, button;
    } cases[] = {{0, 2}, {13, 0}, {-1, 0}, {0, 8}, {5, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(translator->HandleButtonPress(c.bus, c.button, BUTTON_PRESSED), SYS_RANGE) << c.bus << " " << c.button;
    EXPECT_TRUE(events.seen.empty());
}

TEST_F(Translator, saveAllSavesOnThePressOnlyAndIsNotAnnounced) {
    AdoptDataDirectory();
    RecordingGui gui;
    EXPECT_EQ(translator->HandleButtonPress(0, 7, BUTTON_PRESSED), SYS_OK);
    // The single GUI change expected below covers both calls, so a release that saved again would
    // show up as a second entry.
    EXPECT_EQ(translator->HandleButtonPress(0, 7, BUTTON_RELEASED), SYS_OK);
    EXPECT_TRUE(events.seen.empty());
    // The rig has no frame link, so the frame's own save could not be asked for: not answered as saved.
    EXPECT_EQ(gui.changes, (std::vector<GuiChange>{{"", "SystemState", std::to_string(SYS_MISSING_IF)}}));
    EXPECT_TRUE(Exists(DataFile("SysVar.txt"))) << "the settings were saved";
}

TEST_F(Translator, mapButtonOnAnUnassignedButtonRefreshesTwiceAndEchoes) {
    RecordingGui gui;
    // The text holds button, kind and value: "5,2,17" maps button 5 of bus 3 to memory 17.
    frame->SetValue("3", "CB_MapButton", QString("5,2,17"));
    EXPECT_EQ(events.seen, (Seen{"345 3 5", "345 3 5"}));
    EXPECT_EQ(gui.changes, (std::vector<GuiChange>{{"3", "CB_MapButton", "5,2,17"}}));
    EXPECT_EQ(maps().getButtonValue(3, 5), 17);

    // Now assigned: a change refreshes once.
    events.seen.clear();
    frame->SetValue("3", "CB_MapButton", QString("5,1,9"));
    EXPECT_EQ(events.seen, (Seen{"345 3 5"}));

    // A refused mapping stores nothing, refreshes nothing and is not echoed.
    events.seen.clear();
    gui.changes.clear();
    frame->SetValue("3", "CB_MapButton", QString("5,1,20"));
    EXPECT_TRUE(events.seen.empty());
    EXPECT_TRUE(gui.changes.empty());
    EXPECT_EQ(maps().getButtonValue(3, 5), 9);
}

TEST_F(Translator, renamingAFunctionRefreshesEveryButtonMappedToIt) {
    ASSERT_EQ(maps().setCustomButtonData(2, 4, CUSTOM_MAP_TRANSITION, 8), SYS_OK);
    ASSERT_EQ(maps().setCustomButtonData(9, 0, CUSTOM_MAP_TRANSITION, 8), SYS_OK);
    // Button 9/1 is the control: it has the same kind but another value, so renaming transition 8
    // must not refresh it.
    ASSERT_EQ(maps().setCustomButtonData(9, 1, CUSTOM_MAP_TRANSITION, 9), SYS_OK);
    EXPECT_EQ(translator->HandleShortNameChange(CUSTOM_MAP_TRANSITION, 8, "AUX GO"), SYS_OK);
    EXPECT_EQ(events.seen, (Seen{"345 2 4", "345 9 0"}));
    std::string label;
    EXPECT_EQ(translator->GetLogicalButtonLabel(9, 0, label), SYS_OK);
    EXPECT_EQ(label, "AUX GO");
}

TEST_F(Translator, unmappingAndDeletedMemoriesRefreshTheirButtons) {
    ASSERT_EQ(maps().setCustomButtonData(6, 1, CUSTOM_MAP_MEMORY, 30), SYS_OK);
    // This button is not mapped to a memory, so it survives the memory deletion and is the one
    // left for the delete-all below.
    ASSERT_EQ(maps().setCustomButtonData(6, 2, CUSTOM_MAP_SYSTEM, 4), SYS_OK);
    RecordingGui gui;
    EXPECT_EQ(translator->HandleMemoryLocationDelete(30), SYS_OK);
    EXPECT_FALSE(translator->isAssigned(6, 1));
    EXPECT_EQ(events.seen, (Seen{"345 6 1"}));
    // The unmapped button is echoed as "1,6,0": button 1, then kind 6 and value 0 for no
    // assignment.
    EXPECT_EQ(gui.changes.back(), (GuiChange{"6", "CB_MapButton", "1,6,0"}));
    EXPECT_EQ(translator->HandleMemoryLocationDelete(1001), SYS_RANGE);

    events.seen.clear();
    EXPECT_EQ(translator->HandleButtonMappingDeleteAll(6), SYS_OK);
    EXPECT_FALSE(maps().isAnyButtonAssignedinBus(6));
    EXPECT_EQ(events.seen, (Seen{"345 6 2"}));
    EXPECT_EQ(translator->HandleButtonMappingDeleteAll(13), SYS_RANGE);
}

TEST_F(Translator, loadedRegistersUnmapButtonsOfEmptyRegisters) {
    ASSERT_EQ(maps().setCustomButtonData(1, 0, CUSTOM_MAP_MEMORY, 77), SYS_OK);
    RecordingGui gui;
    EXPECT_EQ(translator->initMemoryLocations(), SYS_OK);
    EXPECT_FALSE(maps().isButtonAssigned(1, 0));
    EXPECT_TRUE(maps().isButtonAssigned(0, 0)) << "other kinds stay";
    const GuiChange cleared{"77", "CB_MemoryClear", ""};
    // The entry is searched for, not compared with the whole list, because other registers may be
    // reported as cleared too.
    EXPECT_NE(std::find(gui.changes.begin(), gui.changes.end(), cleared), gui.changes.end());
}

} // namespace
