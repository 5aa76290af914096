/*
 * Tests a fixed-size message ring on its own, then the group of per-type logs that lists and saves
 * such messages. The ring tests each build their own log and read it back by index, where 0 is the
 * newest entry. The listing tests get fresh logs from a fixture and compare, character for
 * character, the lines that a recording sink receives. The last tests follow the same text into a
 * file and check the shared system log.
 */
#include "foundation/MessageLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Collects what a listing sends; can refuse after a number of lines.
class RecordingSink : public CommandIF {
public:
    // Zero means accepted and a non-zero value means refused. The limit is tested before storing,
    // so with refuseAfter at 1 the first line is kept and the second is turned down without being
    // recorded. A negative limit accepts everything.
    int SendBinary(const char* data, unsigned short length) override {
        if (refuseAfter >= 0 && static_cast<int>(lines.size()) >= refuseAfter)
            return -5998;
        lines.emplace_back(data, length);
        return 0;
    }
    std::vector<std::string> lines;
    int refuseAfter = -1;
};

std::optional<std::string> StoreOne(const std::string& text) {
    // Starts as a failure, so the check below proves that the constructor has set it.
    tag_eSysErrors result = SYS_FAILURE;
    MessageLog log(&result, 4);
    EXPECT_EQ(result, SYS_OK);
    log.AddLog(text);
    return log.GetLogEntry(0);
}

// A two-character line end goes as a whole. Otherwise the last character is dropped whatever it
// is, so "abcd" becomes "abc", while two-character texts stay untouched. That is why messages in
// the other tests end in a space.
TEST(MessageLog, tidiesTheEndOfEachMessage) {
    const struct {
        std::string in;
        std::string stored;
    } cases[] = {
        {"abc\r\n", "abc"},
        {"abc\n\r", "abc"},
        {"abc\n", "abc"},
        {"abc ", "abc"},
        {"abcd", "abc"},
        {"ab", "ab"},
        {"a\n", "a\n"},
        {std::string(100, 'm'), std::string(64, 'm')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StoreOne(c.in), c.stored) << c.in;
}

TEST(MessageLog, ringKeepsNewestAndCountsUpToSize) {
    tag_eSysErrors result;
    MessageLog log(&result, 200);
    // One message more than the ring holds: message 0 is overwritten, so index 199 is message 1
    // and index 200 lies past the end.
    for (int i = 0; i < 201; ++i)
        log.AddLog("message " + std::to_string(i) + " ");
    EXPECT_EQ(log.GetLogCount(), 200);
    EXPECT_EQ(log.GetLogEntry(0), "message 200");
    EXPECT_EQ(log.GetLogEntry(199), "message 1");
    EXPECT_EQ(log.GetLogEntry(200), std::nullopt);
}

TEST(MessageLog, entriesAreCopiesThatSurviveLaterMessages) {
    tag_eSysErrors result;
    MessageLog log(&result, 1);
    log.AddLog(std::string("first "));
    // Kept across the next AddLog, which reuses the only slot; a reference into the ring would
    // then read "second".
    const auto first = log.GetLogEntry(0);
    log.AddLog(std::string("second "));
    EXPECT_EQ(first, "first");
    EXPECT_EQ(log.GetLogEntry(0), "second");
}

TEST(MessageLog, refusedWhenModeIsOffAndEmptyAfterClear) {
    tag_eSysErrors result;
    MessageLog log(&result, 3);
    log.SetLogMode(eModeOff);
    // The same text is accepted once the mode is on, so the refusal comes from the mode and not
    // from the message.
    EXPECT_EQ(log.AddLog(std::string("x ")), SYS_FAILURE);
    log.SetLogMode(eModeOn);
    EXPECT_EQ(log.AddLog(std::string("x ")), SYS_OK);
    log.ClearLog();
    EXPECT_EQ(log.GetLogCount(), 0);
    EXPECT_EQ(log.GetLogEntry(0), std::nullopt);
}

class SystemLogListing : public testing::Test {
protected:
    void SetUp() override {
        tag_eSysErrors result;
        logs = std::make_unique<LogInterface>(&result);
        // A fatal failure here keeps the test body from running, so the tests can use logs without
        // checking it.
        ASSERT_EQ(result, SYS_OK);
    }
    std::unique_ptr<LogInterface> logs;
    RecordingSink sink;
};

TEST_F(SystemLogListing, emptyLogIsOneLine) {
    logs->ShowLog(MSG_DIAGNOSTIC, &sink, true, true);
    EXPECT_EQ(sink.lines, std::vector<std::string>{"DIAGNOSTIC LOG empty.\r\n"});
}

TEST_F(SystemLogListing, numberedReverseListsOldestFirstWithIndexes) {
    for (const char* text : {"one ", "two ", "three "})
        logs->AddMsgToLog(MSG_DIAGNOSTIC, text, nullptr);
    logs->ShowLog(MSG_DIAGNOSTIC, &sink, true, true);
    // The index is the distance from the newest entry, so in an oldest-first listing of three it
    // counts down from 2 to 0.
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"\r\n-- DIAGNOSTIC LOG --\r\n", "  2: 'one'\r\n", "  1: 'two'\r\n",
                                                    "  0: 'three'\r\n"}));
}

TEST_F(SystemLogListing, allTypesInOrderAndARefusingSinkEndsTheListing) {
    logs->AddMsgToLog(MSG_ERROR, "e1 ", nullptr);
    logs->AddMsgToLog(MSG_ERROR, "e2 ", nullptr);
    logs->ShowLog(MSG_ALL, &sink, false, false);
    // An empty type still sends its line, so the reader sees that it was covered. Without the
    // flags the entries come newest first, with no heading, index or quotes.
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"DEBUG LOG empty.\r\n", "e2\r\n", "e1\r\n",
                                                    "DIAGNOSTIC LOG empty.\r\n"}));

    RecordingSink refusing;
    refusing.refuseAfter = 1;
    logs->ShowLog(MSG_ERROR, &refusing, false, true);
    EXPECT_EQ(refusing.lines.size(), 1u);
}

TEST_F(SystemLogListing, savesTheMessageLogFileInTheWorkingDirectory) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    logs->AddMsgToLog(MSG_DIAGNOSTIC, "alpha ", nullptr);
    logs->AddMsgToLog(MSG_DIAGNOSTIC, "beta ", nullptr);
    EXPECT_EQ(logs->SaveToFile(MSG_DIAGNOSTIC, true), SYS_OK);
    // The working directory belongs to the whole process, so it is put back before the checks,
    // which use a full path.
    QDir::setCurrent(previous);

    QFile file(dir.filePath("QVMCtrl_Log.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), "\r\n-- DIAGNOSTIC LOG --\r\n  1: 'alpha'\r\n  0: 'beta'\r\n");
}

TEST(SystemLog, isCreatedOnceOnFirstUse) {
    LogInterface* log = GetSystemLog();
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(GetSystemLog(), log);
    EXPECT_EQ(log->AddMsgToLog(static_cast<tag_eMessageTypes>(7), "x", nullptr), SYS_FAILURE);
}

} // namespace
