/*
 * Checks the process-wide log manager: refusal before it is started, which levels are stored, the
 * limit on kept entries and the numbering. The first test needs a process without a manager, so it
 * stands before the fixture whose suite setup starts one. From then on the tests share that single
 * instance, and each begins with an emptied log.
 */
#include "foundation/LogManager.h"

#include <gtest/gtest.h>

namespace {

TEST(LogManager, postingBeforeItExistsIsRefused) {
    // The manager lives for the whole process: run with the other tests of this program, one of them may have
    // started it already.
    if (LogManager::instance() != nullptr)
        GTEST_SKIP() << "the log manager was started by an earlier test of this process";
    testing::internal::CaptureStdout();
    EXPECT_EQ(LogManager::AddEntry(LOG_ERROR, "too early"), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Error: LogManager::AddEntry(...) called before the LogManager has been initialized.\n");
    EXPECT_FALSE(LogManager::GetLogThisLevel(LOG_ERROR));
}

class LogManagerStarted : public testing::Test {
protected:
    static void SetUpTestSuite() { LogManager::initLogManager(true); }
    // Emptying the log does not restart the entry numbers, so the tests compare numbers with one
    // they obtained themselves.
    void SetUp() override { LogManager::instance()->clearLog(); }
    LogManager& manager() { return *LogManager::instance(); }
};

TEST_F(LogManagerStarted, defaultLevelsAndTheirTexts) {
    const struct {
        LogLevelType level;
        bool on;
        const char* text;
    } cases[] = {{LOG_DEBUG, false, "Debug"},  {LOG_INFO, false, "Info"},   {LOG_SYSTEM, true, "System"},
                 {LOG_WARNING, true, "Warning"}, {LOG_ERROR, true, "Error"}, {LOG_SW_ERROR, false, "SW error"}};
    for (const auto& c : cases) {
        EXPECT_EQ(LogManager::GetLogThisLevel(c.level), c.on) << c.text;
        EXPECT_EQ(LogLevelText(c.level).toStdString(), c.text);
    }
    EXPECT_TRUE(LogLevelText(6).isEmpty());
}

// A disabled level returns the same -1 as posting without a manager, and reading from an empty log
// gives an empty optional.
TEST_F(LogManagerStarted, disabledLevelStoresNothing) {
    EXPECT_EQ(manager().postEntry(LOG_DEBUG, "quiet"), -1);
    EXPECT_EQ(manager().getEntryCount(), 0u);
    EXPECT_FALSE(manager().getLogEntry(0).has_value());
}

TEST_F(LogManagerStarted, keepsTheNewestThreeHundredEntries) {
    int counted = -1;
    QObject::connect(&manager(), &LogManager::entryCountChanged, [&](int n) { counted = n; });
    const int base = manager().postEntry(LOG_ERROR, "entry 0");
    // Together with entry 0 this posts 301 entries, one more than fits. Entry 0 is dropped, so
    // index 0 holds number base + 1 and index 299 the newest.
    for (int i = 1; i <= LogManager::iMaxEntryCount; ++i)
        manager().postEntry(LOG_ERROR, QString("entry %1").arg(i));
    EXPECT_EQ(manager().getEntryCount(), 300u);
    EXPECT_EQ(counted, 300);

    const auto oldest = manager().getLogEntry(0);
    ASSERT_TRUE(oldest.has_value());
    EXPECT_EQ(oldest->getNumber(), base + 1);
    EXPECT_EQ(oldest->getEntryText(), "entry 1");
    EXPECT_EQ(oldest->getEntryTypeString(), "Error");
    EXPECT_EQ(manager().getLogEntry(299)->getEntryText(), "entry 300");
    // The manager outlives this test, while the connected lambda refers to the local counter.
    manager().disconnect();
}

TEST_F(LogManagerStarted, clearKeepsTheCounterRunning) {
    const int before = manager().postEntry(LOG_WARNING, "a");
    manager().clearLog();
    EXPECT_EQ(manager().getEntryCount(), 0u);
    EXPECT_EQ(manager().postEntry(LOG_WARNING, "b"), before + 1);
}

} // namespace
