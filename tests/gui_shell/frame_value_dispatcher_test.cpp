#include "FrameValueRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

struct DispatchCase {
    const char* device;
    const char* property;
    const char* value;
    Log expected;
};

// Where values land, with the order traps: an earlier prefix or substring row takes names a later row would want.
TEST(FrameValueDispatcher, firstMatchingRowHandlesTheValue) {
    const DispatchCase cases[] = {
        // "Transition" anywhere wins over every prefix; "WP_" without it goes to the wipe page only. The Screens page
        // keeps its part of the all-transition selection.
        {"M/E 1, Key 1", "KY_TransitionMode", "1", {"Transition Menu", "Screens Menu"}},
        {"1", "AUX_OutTransition", "1", {"Transition Menu", "Screens Menu"}},
        {"", "WP_TransitionRate", "1", {"Transition Menu", "Screens Menu"}},
        {"100,102", "TransitionAllTrans_Sel", "1", {"Transition Menu", "Screens Menu"}},
        {"M/E 1, Key 1", "KY_WP_Size", "1", {"Wipe Menu"}},
        {"", "MEM_WP_Recall", "1", {"Wipe Menu"}},
        // The key record names also reach the DVE page; other key names only the keyer page.
        {"M/E 1, Key 1", "KY_Gain", "50.00", {"Keyer Menu"}},
        {"M/E 1, Key 1", "KY_DVEMode", "1", {"Keyer Menu", "DVE Menu"}},
        {"1", "AUX_Something", "1", {"Screens Menu", "Aux Menu"}},
        // A widescreen test pattern is a widescreen value, never a test-pattern page's.
        {"1", "WS_TEST_PATTERN", "14", {"wsValue 1|WS_TEST_PATTERN|14"}},
        // "STL_" names go to the stills page, never to the card-status row.
        {"1", "STL_MgrStillsState", "1", {"Stills Menu"}},
        {"", "STL_Other", "1", {"Stills Menu"}},
        // Multiviewer clock names start with "MVR" before they could count as reference settings.
        {"", "MVRT_Foo", "1", {"System Menu > Multiviewer > Clock Setup"}},
        // A test-pattern name inside an output setting is a test-pattern value.
        {"", "OS_TP_Mode", "5", {"System Menu > Output Test Patterns"}},
        // Tests are case-sensitive.
        {"M/E 1, Key 1", "ky_Gain", "1", {}},
        {"", "mem_Recall", "1", {}},
        {"", "transition", "1", {}},
        // The panel lock changes nothing; the user panel lock is a system value.
        {"", "HWPanelLock", "1", {}},
        {"", "HWUserPanelLock", "1", {"System Menu"}},
        {"", "SystemState", "1", {"System Menu"}},
        {"", "Ver", "1.2", {"System Menu", "System Menu > Communications Setup", "System Menu > Software"}},
        {"", "PNL_OkProperty", "1", {"System Menu > Software"}},
        {"", "PNL_CodeMatchProperty", "1", {"System Menu > Software"}},
        {"", "CB_Map", "1", {"System Menu > Map Buttons"}},
        {"", "BMDone", "1", {"System Menu > Input"}},
        {"", "Discover", "1", {"System Menu > Communications Setup"}},
        {"", "DVES_Assign", "1", {"DVE Menu"}},
        // Test patterns above 13, and none (also text that is not a number), concern the widescreen set-up too.
        {"", "OUT_TP_Pattern", "14", {"System Menu > Output Test Patterns", "System Menu > Widescreen Setup > Setup"}},
        {"", "OUT_TP_Pattern", "13", {"System Menu > Output Test Patterns"}},
        {"", "OUT_TP_Pattern", "0", {"System Menu > Output Test Patterns", "System Menu > Widescreen Setup > Setup"}},
        {"", "OUT_TP_Pattern", "x", {"System Menu > Output Test Patterns", "System Menu > Widescreen Setup > Setup"}},
        {"", "GPI_Tally_Mode", "1", {"System Menu > Tally Closure Setup"}},
        {"", "SYS_BackupRestoreProperty", "1", {"System Menu > Backup and Restore"}},
        // The panel's own update flag is the window's; other software-update reports go to the software page.
        {"SYS_PanelIP", "SYS_SoftwareUpdateProperty", "1", {}},
        {"Frame", "SYS_SoftwareUpdateProperty", "1", {"System Menu > Software"}},
        {"", "MEM_Recall", "3", {"Memory Menu", "Screens Menu"}},
        {"", "REMOTE_PanelList", "1", {"System Menu > Other Setup > Assign Remote Panels"}},
        {"", "X_CLN_Feed", "1", {"System Menu > Clean Feed Setup"}},
        {"", "OS_Unknown", "1", {"outSetting"}},
        {"", "RT_Unknown", "1", {"vidRef"}},
        // Tally diagnostics reach only their own page, not the diagnostics page.
        {"", "DG_TALLY_Out", "1", {"System Menu > Diagnostics > Tallies"}},
        {"", "DG_TBAR_Pos", "1", {"System Menu > Diagnostics > T-Bar, Joystick, Knobs"}},
        {"", "DG_Result", "1", {"System Menu > Diagnostics"}},
        // Device 10 locks program out, after the page was told.
        {"10", "USR_PGMLock", "1", {"System Menu > User Preferences", "pgmLockedOut 1"}},
        {"10", "USR_PGMLock", "0", {"System Menu > User Preferences", "pgmLockedOut 0"}},
        {"9", "USR_PGMLock", "1", {"System Menu > User Preferences"}},
        {"", "Init_State", "1", {}},
        {"", "Init_Other", "1", {}},
        // Nothing matches: nothing happens.
        {"", "Unknown", "1", {}},
        {"", "", "", {}},
    };
    FrameValueRig rig;
    for (const DispatchCase& c : cases) {
        rig.report(c.device, c.property, c.value);
        EXPECT_EQ(rig.take(), c.expected) << c.device << " / " << c.property << " / " << c.value;
    }
}

// Keypad values go to whatever page is on display, and to nothing when none is.
TEST(FrameValueDispatcher, keypadValuesGoToThePageOnDisplay) {
    FrameValueRig rig;
    rig.report("5", "Keypad", "1");
    EXPECT_EQ(rig.take(), Log{});
    MenuScreen::_activeMenuScreen = rig.page(MENU_SYSTEM_REFERENCE);
    rig.report("5", "Keypad", "1");
    EXPECT_EQ(rig.take(), Log{"System Menu > Reference"});
}

// A value whose page does not exist is dropped at that page; the next page of the row is still told.
TEST(FrameValueDispatcher, aMissingPageDoesNotStopTheNext) {
    FrameValueRig rig;
    rig.pages[MENU_MEMORY].reset();
    rig.report("", "MEM_Recall", "3");
    EXPECT_EQ(rig.take(), Log{"Screens Menu"});
}

// Value rows that write the cache without telling a page.
TEST(FrameValueDispatcher, cacheRowsWriteTheirRecords) {
    FrameValueRig rig;
    rig.report("2", "ColorBucket", "100 200 300");
    EXPECT_EQ(*rig.window->getColorBG(2), (ColorComponents{100, 200, 300}));

    const QString row = "5|1|0|1|12|0|0|0|0|1|CAM 5";
    rig.report("1", "BusMap", row.toLatin1().constData());
    EXPECT_STREQ(rig.window->getBusInputMap(5, true)->GetLabel(), "CAM 5");
    rig.report("2", "BusLinearKeyCut", row.toLatin1().constData());
    EXPECT_STREQ(rig.window->getBusLinearFillMap(5, false)->GetLabel(), "CAM 5");
    EXPECT_STRNE(rig.window->getBusLinearFillMap(5, true)->GetLabel(), "CAM 5");
    EXPECT_EQ(rig.take(), Log{});

    // External DSK inputs are the M/E card's inputs; "DSK_" anywhere in the name is their enable.
    rig.report("0 8 2 1", "ME_DSK_EnableProperty", "1");
    EXPECT_EQ(rig.window->getDSKExtCard(1)->iEnable, 1);
    EXPECT_EQ(rig.take(), Log{"inputSlot 8 2 30"});
}

} // namespace
