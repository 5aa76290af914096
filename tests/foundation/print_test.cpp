/*
 * Tests the printing functions: which levels get through, where the text goes and how long it may
 * be. A capture object collects the messages in place of real output. Log manager and debug
 * switches are shared by the whole process, so a test that changes a switch sets it back. The last
 * tests cover the Debug base class, where each object filters by its own level and puts its tag in
 * front.
 */
#include "foundation/Debug.h"
#include "foundation/LogManager.h"
#include "foundation/MessageLog.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The log manager is process-wide, so the levels that depend on it are checked before and after it exists.
TEST(PrintFunctions, levelsFollowTheLogManager) {
    MessageCapture capture;
    // Dropped, as there is no log manager yet, whereas the error on the next line gets out without
    // one.
    SysPrint::Printf(LOG_SYSTEM, "early %d", 1);
    ErrorPrintf("broken %s", "link");
    EXPECT_EQ(capture.Messages(), std::vector<std::string>{"ERROR: broken link"});

    LogManager::initLogManager(false);
    capture.Clear();
    SysPrint::Printf(LOG_SYSTEM, "system %d", 2);
    SysPrint::Printf(LOG_WARNING, "warning");
    SysPrint::Printf(LOG_INFO, "info");
    SysPrint::Printf(LOG_SW_ERROR, "sw error");
    DebugPrintf("debug");
    // Info and software error messages stay out even with the log manager in place.
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"system 2", "warning", "debug"}));
}

TEST(PrintFunctions, textIsNotAFormatAndLongMessagesAreCut) {
    MessageCapture capture;
    // Print must pass the text on unchanged; used as a format, the %s would read an argument that
    // does not exist.
    SysPrint::Print(LOG_DEBUG, "100% sure %s");
    DebugPrintf("%s", std::string(600, 'x').c_str());
    ASSERT_EQ(capture.Messages().size(), 2u);
    EXPECT_EQ(capture.Messages()[0], "100% sure %s");
    EXPECT_EQ(capture.Messages()[1], std::string(511, 'x'));
}

TEST(PrintFunctions, debugSwitchSilencesLevelZeroOnly) {
    MessageCapture capture;
    DebugInfoSetMode(MSG_ALL, false);
    DebugPrintf("hidden");
    ErrorPrintf("shown");
    DebugInfoSetMode(MSG_DEBUG, true);
    DebugPrintf("back");
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"ERROR: shown", "back"}));
    // Turning on the debug type alone leaves the error type off, yet the error above was printed:
    // errors do not depend on this switch.
    EXPECT_FALSE(DebugInfoGetMode(MSG_ERROR));
    // Sets the shared switches back on for the tests that follow.
    DebugInfoSetMode(MSG_ALL, true);
}

TEST(PrintFunctions, diagnosticTextGoesToTheDiagnosticLogOnly) {
    MessageCapture capture;
    ClearDiagnosticLog();
    DiagnosticPrintf("Software Revision   : %s ", "1.0");
    EXPECT_TRUE(capture.Messages().empty());
    // The final space of the format is gone because the log drops the last character on storing;
    // without it the "0" would be lost.
    EXPECT_EQ(GetSystemLog()->GetLog(MSG_DIAGNOSTIC)->GetLogEntry(0), "Software Revision   : 1.0");
}

TEST(DebugBase, levelFiltersAndTagPrefixes) {
    struct Case {
        unsigned short objectLevel;
        unsigned short messageLevel;
        bool prints;
    };
    // A message prints when its level is not above the object's level. Zero is no off switch: a
    // level 0 message still passes an object at level 0.
    const Case cases[] = {{1, 2, false}, {2, 2, true}, {3, 2, true}, {0, 0, true}, {0, 1, false}};
    for (const Case& c : cases) {
        Debug object;
        object.DebugMode(c.objectLevel, "KEY", false);
        MessageCapture capture;
        object.DebugPrint(c.messageLevel, "gain %d", 5);
        if (c.prints)
            EXPECT_EQ(capture.Messages(), std::vector<std::string>{"[KEY]gain 5"}) << c.objectLevel;
        else
            EXPECT_TRUE(capture.Messages().empty()) << c.objectLevel << " " << c.messageLevel;
    }
}

TEST(DebugBase, messagesAreCutBeforeTheTagAndErrorsAlwaysPrint) {
    Debug object;
    object.DebugMode(1, "T", false);
    MessageCapture capture;
    object.DebugPrint("%s", std::string(300, 'y').c_str());
    object.ErrorPrint("bad %d", 7);
    ASSERT_EQ(capture.Messages().size(), 2u);
    // The cut applies to the message alone, so the whole line has 258 characters: three for the
    // tag and 255 of text.
    EXPECT_EQ(capture.Messages()[0], "[T]" + std::string(255, 'y'));
    EXPECT_EQ(capture.Messages()[1], "ERROR: [T]bad 7");

    Debug silent;
    capture.Clear();
    // Without a call to DebugMode a new object stays at level zero, where a message printed
    // without a level does not pass.
    silent.DebugPrint("nothing at level zero");
    EXPECT_TRUE(capture.Messages().empty());
}

} // namespace
