/*
 * Checks what the frame state answers about output cards and widescreens, and which screens hear
 * of a value that arrives for an output. The tests put cards, widescreens or formats straight into
 * the state's records, then query it or feed device, property and value texts through its update
 * methods. Messages collect in `told` for the screen numbers held in `screens`, so a test fills
 * `screens` first. Stored values last for a whole test, so the order of its updates matters.
 */
#include "FrameStateRig.h"

#include <gtest/gtest.h>

namespace {

SlotNumber OutputSlot(int n) {
    return static_cast<SlotNumber>(n);
}

// OutputSlot 11 to 13 holding a card of the type in the given state.
void PutCard(FrameStateRig& state, int slot, ModuleType type, int cardState) {
    // Records count from zero, so slot 11 is index 0 and slot 13 is index 2. Where there is no
    // record, just the type is set and the requested state is dropped without a failure.
    state.setCardType(OutputSlot(slot), type);
    if (CardStateInfo* record = state.cardStateRecord(type, slot - 11))
        record->iCardState = cardState;
}

TEST(OutputCache, countsTheOutputsOfRunningOutputCards) {
    FrameStateRig state;
    EXPECT_EQ(state.GetNumberOfValidUOCScreens(), 0) << "the shipped output card is not reported running yet";
    PutCard(state, 11, MODULE_UNIVERSAL_OUTPUT, 2);
    PutCard(state, 12, MODULE_NAC, 2);
    PutCard(state, 13, MODULE_UNIVERSAL_OUTPUT, 2);
    // Two running cards with two outputs each make 4; the NAC card adds none although its state is
    // 2 as well. Taking slot 13 back to state 1 leaves the 2 outputs of slot 11.
    EXPECT_EQ(state.GetNumberOfValidUOCScreens(), 4);
    PutCard(state, 13, MODULE_UNIVERSAL_OUTPUT, 1);
    EXPECT_EQ(state.GetNumberOfValidUOCScreens(), 2);
}

TEST(OutputCache, aWidescreenIsValidWhenCompleteOnRunningOutputCards) {
    FrameStateRig state;
    WidescreenSettingsInfo& record = *state.GetWideScreenInfo(1);
    record.setType(WIDESCREEN_2X1);
    record.addScreen(0);
    record.addScreen(1);
    EXPECT_FALSE(state.IsWidescreenValid(1));
    PutCard(state, 11, MODULE_UNIVERSAL_OUTPUT, 2);
    EXPECT_TRUE(state.IsWidescreenValid(1));
    record.addScreen(2);
    // Slot 12 is running before the check, so a stopped card cannot be why the third output is
    // refused.
    PutCard(state, 12, MODULE_UNIVERSAL_OUTPUT, 2);
    EXPECT_FALSE(state.IsWidescreenValid(1)) << "three outputs for a type that takes two";
    record.setType(WIDESCREEN_NONE);
    record.setScreens({});
    EXPECT_FALSE(state.IsWidescreenValid(1));
}

TEST(OutputCache, widescreensAnswerForTheirScreens) {
    FrameStateRig state;
    state.GetWideScreenInfo(2)->setScreens({3, 4});
    state.GetWideScreenInfo(1)->setScreens({5, 3});
    // Output 3 belongs to both widescreens, and 1 is the answer although 2 was filled first.
    // Outputs come back in ascending order: {5, 3} starts with 3 and reads "3,5".
    EXPECT_EQ(state.GetWidescreenUsingScreen(eUOScreen{3}), 1);
    EXPECT_TRUE(state.IsScreenInUse(eUOScreen{3}));
    EXPECT_FALSE(state.IsScreenInUse(eUOScreen{0}));
    EXPECT_TRUE(state.IsScreenUsedBy(2, eUOScreen{4}));
    EXPECT_EQ(state.GetWidescreenFirstScreen(1), 3);
    EXPECT_EQ(state.GetWidescreenFirstScreen(0), UO_SCREEN_NONE);
    EXPECT_EQ(state.GetScreensAsCommaDelimitedString(1), "3,5");
}

TEST(OutputCache, colourValuesReachTheSetUpScreensWhenTheyChange) {
    FrameStateRig state;
    state.screens = {GuiFrameState::kMenuSOCSetup, GuiFrameState::kMenuWidescreenSetup};
    // The cases share one state and run in order: contrast goes from 0 to 20, and the later 30s
    // are addressed so that they must be ignored, which the final check for 20 confirms. Two
    // screens are open, so an accepted change counts 2.
    const struct {
        const char* device;
        const char* property;
        const char* value;
        int screensTold;
    } cases[] = {
        {"3 12 2", "OCC_Contrast", "0", 0}, // the stored value
        {"3 12 2", "OCC_Contrast", "20", 2}, {"3 12 2", "OCC_RedBrightness", "100", 0},
        {"3 12 2", "OCC_Gamma", "1.5", 2},   {"3 12 2", "OCC_Sparkle", "1", 2}, // no field: passed on, nothing stored
        {"4 12 2", "OCC_Contrast", "30", 0}, {"3 14 1", "OCC_Contrast", "30", 0},
        {"3 12", "OCC_Contrast", "30", 0},   {"3 12 2", "UOC_Other", "30", 0},
        {"3 12 2", "OCC_Hue", "-30", 2},     {"3 12 2", "OCC_Hue", "-30", 0}, // a hue below zero, then again
    };
    for (const auto& c : cases) {
        state.told.clear();
        state.UpdateUOCInfo(c.device, c.property, c.value);
        EXPECT_EQ(static_cast<int>(state.told.size()), c.screensTold) << c.device << " " << c.property;
    }
    const ColorInfo& color = state.getUOCMapPointer(OutputSlot(12), 2)->colorCorrection;
    EXPECT_EQ(color.contrast, 20);
    EXPECT_DOUBLE_EQ(color.gamma, 1.5);
    EXPECT_EQ(color.hue, -30);
}

TEST(OutputCache, multiviewerValuesAreStoredAndRoutedToTheirPages) {
    FrameStateRig state;
    for (int screen : {18, 36, 37, 38, 39, 40})
        state.screens.insert(screen);
    const struct {
        const char* property;
        const char* value;
        std::vector<int> screens;
    } cases[] = {
        {"MVR_Layout", "3", {37, 36}}, {"MVRC_Border", "1", {38}},
        {"MVRT_Hours", "1", {39}},     {"MVR_OutputFormat", "4", {36, 39, 40, 18}},
        {"OS_Format", "x", {40, 18}},  {"MVR_DVISync", "0", {}},
        {"MVR_DVISync", "1", {40}},    {"MVR_Source", "x", {36}},
    };
    for (const auto& c : cases) {
        state.told.clear();
        state.UpdateMVRInfo("1", c.property, c.value);
        std::vector<std::string> expected;
        for (int screen : c.screens)
            expected.push_back("screen " + std::to_string(screen) + " 1|" + c.property + "|" + c.value);
        // Vectors compare in order, so the sequence of screens is fixed too: MVR_OutputFormat has
        // to tell 36, 39, 40 and then 18.
        EXPECT_EQ(state.told, expected) << c.property;
    }
    EXPECT_EQ(state.getMVRInfoPointer()->iOutputFormat, 4);
    EXPECT_EQ(state.getMVRInfoPointer()->iDVISync, 1);
}

TEST(OutputCache, anOutputWindowReachesTheSetUpScreenOnlyWhenItChanges) {
    FrameStateRig state;
    state.screens = {GuiFrameState::kMenuSOCSetup};
    tag_eSysErrors status{};
    state.m_outputFormat = VideoFormatContainer("1920x1080p @50", &status);
    CardUOCChannelInfo& channel = *state.getUOCMapPointer(OutputSlot(13), 1);
    const QString text = "0,0,1280,720,0,0,1920,1080,0,0,1280,720,0,0,0,0,1778,1.778";
    state.UpdateUOCInfo("3 13 1", "UOCW_Window", text);
    EXPECT_TRUE(state.told.empty()) << "the channel has no format yet";
    EXPECT_FALSE(channel.window.isInitialised());
    channel.format = VideoFormatContainer("1280x720p @50", &status);
    state.UpdateUOCInfo("3 13 1", "UOCW_Window", text);
    state.UpdateUOCInfo("3 13 1", "UOCW_Window", text);
    // Three updates with the same text give one message: the first is dropped for want of a
    // channel format, the second is new, the third changes nothing.
    EXPECT_EQ(state.told, std::vector<std::string>{"screen 42 3 13 1|UOCW_Window|" + text.toStdString()});
    EXPECT_TRUE(channel.appliedWindow.isInitialised());
}

} // namespace
