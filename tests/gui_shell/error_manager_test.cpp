/*
 * Tests the error manager: the table of error descriptions read from XML, the list of active
 * errors and the troubleshooting pages. A post looks up its description, takes a place by
 * priority, where a lower number is more important, writes a log entry and emits the new count; a
 * removal finds the entry by error and parameters or by its sequence number. The tests watch this
 * through the list, the returned sequence numbers and a signal spy. The manager and its table are
 * reached through static pointers, so the fixture creates the manager for each test and deletes it
 * afterwards.
 */
#include "foundation/LogManager.h"
#include "gui/shell/messages/ErrorManager.h"

#include "support/GuiApplication.h"
#include "support/MainWindowStandIn.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QSignalSpy>

#include <memory>
#include <vector>

namespace {

class ErrorManagerTest : public ::testing::Test {
protected:
    ErrorManagerTest() {
        ensureGuiApplication();
        // Posting an error writes to the log, so the log manager has to exist before the first
        // post.
        LogManager::initLogManager(false);
        main = std::make_unique<MainWindowStandIn>();
        ErrorManager::initErrorManager();
        errors = ErrorManager::pErrorManagerSingleton;
    }
    // A destructor's body runs before the members are destroyed, so the manager goes while the
    // main window still exists.
    ~ErrorManagerTest() override { ErrorManager::deleteErrorManager(); }

    // The error numbers of the list, most important first.
    std::vector<int> listed() const {
        std::vector<int> numbers;
        // An index at or past the count gives null, which ends the loop.
        for (unsigned long i = 0; ErrorInstance* e = errors->getErrorInstance(i); ++i)
            numbers.push_back(e->description()->errorNumber());
        return numbers;
    }
    // The first parameters of the list's entries, in list order.
    QStringList firstParameters() const {
        QStringList texts;
        for (unsigned long i = 0; ErrorInstance* e = errors->getErrorInstance(i); ++i)
            texts << e->parameter(1);
        return texts;
    }

    std::unique_ptr<MainWindowStandIn> main;
    // Not owned: deleteErrorManager destroys the object behind this pointer.
    ErrorManager* errors = nullptr;
};

struct TableRow {
    ErrorEnumType error;
    int priority;
    // The count the table declares, which need not match what the texts use:
    // MEExtDskCutInputInvalid declares 2, yet neither of its texts contains one.
    int parameters;
    const char* buttonText; // with the parameters "7", "2"
    const char* shortDesc;
    const char* page;
};

TEST_F(ErrorManagerTest, tableLoadsEveryEntryFromTheResource) {
    ASSERT_NE(ErrorManager::pErrorDescriptionMap, nullptr);
    EXPECT_EQ(ErrorManager::pErrorDescriptionMap->size(), 46u);
    const std::vector<TableRow> rows = {
        {UnknownError, 50, 0, "Unknown\nError", "An Unknown Error Has Occurred", "Unknown.html"},
        {DisplayFailure, 1, 1, "7\ndisplay\nfailure", "7 cannot communicate with the display over USB.",
         "DisplayFailure.html"},
        {FrameFanFail, 3, 0, "ZRV-5300\nfan\nfailure",
         "ZRV-5300 fan has failed or is missing.\nWARNING: Permanent damage may result!", "SeeUserManual.html"},
        {MEExtDskCutInputInvalid, 61, 2, "Invalid:\nExt DSK\ncut", "ZRV-5300 Input Invalid: External DSK cut.",
         "InputInvalid.html"},
        {FrameCardErr, 40, 1, "Slot 7\nerror", "ZRV-5300 card in slot # 7 is not operating properly.",
         "SeeUserManual.html"},
        {InputInvalid, 65, 2, "Invalid:\nslot 7\ninput 2", "ZRV-5300 Input Invalid: slot 7 input 2.",
         "InputInvalid.html"},
        {CustBoardSwMismatch, 74, 1, "7\nCust Brd\nmismatch", "7 Custom Board software does not match.",
         "CtrlBoardSwMismatch.html"},
    };
    for (const TableRow& row : rows) {
        SCOPED_TRACE(int(row.error));
        const ErrorDescriptionInfo* d = ErrorManager::getErrorDescription(row.error);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->priority(), row.priority);
        EXPECT_EQ(d->parameterCount(), row.parameters);
        // The arguments fill the texts in order: for InputInvalid, "7" and "2" become "slot 7" and
        // "input 2".
        EXPECT_EQ(d->getButtonText("7", "2", ""), row.buttonText);
        EXPECT_EQ(d->getShortDesc("7", "2", ""), row.shortDesc);
        EXPECT_EQ(d->troubleShootFile(), row.page);
    }
    for (const auto& [number, d] : *ErrorManager::pErrorDescriptionMap) {
        EXPECT_FALSE(d->canBeCleared()) << number;
        EXPECT_EQ(d->canBeIgnored(), number == LTCInputInvalid) << number;
    }
}

TEST_F(ErrorManagerTest, readKeepsTheFirstOfEachErrorAndDropsIncompleteEntries) {
    // Empties the table loaded by the fixture, so that what is found afterwards comes from the
    // test document alone.
    ErrorManager::pErrorDescriptionMap->clear();
    const std::string text = ReadTestFixture("gui_shell/fixtures/error_table_faults.xml");
    QByteArray bytes = QByteArray::fromStdString(text);
    // QBuffer reads from the byte array it is given and does not own it, so bytes must outlive
    // document.
    QBuffer document(&bytes);
    ASSERT_TRUE(document.open(QIODevice::ReadOnly));
    ASSERT_TRUE(ErrorManager::read(&document));
    std::vector<int> loaded;
    for (const auto& entry : *ErrorManager::pErrorDescriptionMap)
        loaded.push_back(entry.first);
    EXPECT_EQ(loaded, (std::vector<int>{VidRefLOS, InputLOS}));
    const ErrorDescriptionInfo* reference = ErrorManager::getErrorDescription(VidRefLOS);
    EXPECT_EQ(reference->priority(), 7);
    EXPECT_EQ(reference->parameterCount(), 0);
    EXPECT_EQ(reference->troubleShootFile(), "");
    EXPECT_TRUE(reference->canBeCleared());  // absent: true
    EXPECT_FALSE(reference->canBeIgnored()); // only the exact text "true" is true
    EXPECT_TRUE(ErrorManager::getErrorDescription(InputLOS)->canBeIgnored());
}

TEST_F(ErrorManagerTest, postsStandInPriorityThenPostingOrder) {
    QSignalSpy counts(errors, &ErrorManager::errorCountChanged);
    const ErrorEnumType posts[] = {MECardSwMismatch, VidRefLOS,          MECardRearLost,
                                   UnknownError,     MECardRearMismatch, FrameConnectionLost};
    int expectedSequence = 0;
    for (ErrorEnumType e : posts)
        EXPECT_EQ(errors->postError(e, "Panel", "", ""), expectedSequence++);
    EXPECT_EQ(errors->postError(DisplayFailure, "Panel", "", ""), expectedSequence);
    // DisplayFailure, posted last with priority 1, comes first, and UnknownError, posted fourth
    // with priority 50, comes last. The three card errors keep the order in which they were
    // posted.
    EXPECT_EQ(listed(), (std::vector<int>{DisplayFailure, FrameConnectionLost, MECardSwMismatch, MECardRearLost,
                                          MECardRearMismatch, VidRefLOS, UnknownError}));
    ASSERT_EQ(counts.count(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(counts.at(i).at(0).toInt(), i + 1);
    // The error button shows the most important entry.
    EXPECT_EQ(errors->getErrorInstance(0)->getButtonText(), "Panel\ndisplay\nfailure");

    errors->removeError(DisplayFailure, "Panel", "", "");
    EXPECT_EQ(errors->getErrorInstance(0)->getButtonText(), "ZRV-5300\nConnect\nLost");
    EXPECT_EQ(counts.last().at(0).toInt(), 6);
}

TEST_F(ErrorManagerTest, anErrorIsActiveOncePerParameters) {
    QSignalSpy counts(errors, &ErrorManager::errorCountChanged);
    // The log may already hold entries, so the count is taken as a base; it is also the index of
    // the first entry written from here on.
    const unsigned long logged = LogManager::instance()->getEntryCount();
    EXPECT_EQ(errors->postError(InputLOS, 3, 1, 0), 0);
    // The same error with the same three parameters is already active and gives -1. A refused post
    // uses up no number: the next one, for input 2, gets 1.
    EXPECT_EQ(errors->postError(InputLOS, 3, 1, 0), -1);
    EXPECT_EQ(errors->postError(InputLOS, 3, 2, 0), 1);
    EXPECT_EQ(errors->postError(VidRefLOS), 2);
    EXPECT_EQ(errors->postError(static_cast<ErrorEnumType>(999)), -1);
    EXPECT_EQ(counts.count(), 3);
    // Only the three accepted posts are logged; the repeated one and the unknown number 999 leave
    // no entry.
    EXPECT_EQ(LogManager::instance()->getEntryCount(), logged + 3);
    EXPECT_EQ(LogManager::instance()->getLogEntry(logged)->getEntryText(), "ZRV-5300 Input LOS: slot 3 input 1.");
    EXPECT_EQ(firstParameters(), (QStringList{"", "3", "3"}));

    // "0" is not the empty parameter of a post without parameters.
    errors->removeError(VidRefLOS, 0, 0, 0);
    // Input 3 was never posted. A removal that matches nothing leaves the list alone and emits no
    // signal.
    errors->removeError(InputLOS, 3, 3, 0);
    errors->removeError(static_cast<ErrorEnumType>(999), 0, 0, 0);
    EXPECT_EQ(counts.count(), 3);
    EXPECT_EQ(errors->getErrorCount(), 3);

    errors->removeError(InputLOS, 3, 1, 0);
    errors->removeError(VidRefLOS, "", "", "");
    EXPECT_EQ(listed(), (std::vector<int>{InputLOS}));
    // The overload with one number takes a sequence number: 1 was given to the post for slot 3
    // input 2.
    errors->removeError(1);
    EXPECT_EQ(errors->getErrorCount(), 0);
    // Three accepted posts and three removals that found their entry make six signals; the
    // repeated removal below adds none.
    EXPECT_EQ(counts.count(), 6);
    EXPECT_EQ(counts.last().at(0).toInt(), 0);
    errors->removeError(1);
    EXPECT_EQ(counts.count(), 6);
}

TEST_F(ErrorManagerTest, aFullListMakesRoomOnlyForAMoreImportantError) {
    // The earliest post is more important than the 49 after it: it must survive every later post.
    errors->postError(VidRefNotLocked);
    for (int slot = 1; slot <= 49; ++slot)
        errors->postError(InputLOS, slot, 1, 0);
    // One VidRefNotLocked and 49 InputLOS entries make 50, so the list is exactly full.
    ASSERT_EQ(errors->getErrorCount(), ErrorManager::iMaxEntryCount);
    QSignalSpy counts(errors, &ErrorManager::errorCountChanged);

    struct Refused {
        const char* what;
        ErrorEnumType error;
        int slot;
    };
    // InputLOS has priority 64. InputInvalid with 65 ranks below it, and slot 50 ties with the
    // last entry, which is not enough to push it out.
    const Refused refused[] = {
        {"less important", InputInvalid, 1},
        {"as important as the last", InputLOS, 50},
        {"already active", InputLOS, 7},
        {"not in the table", static_cast<ErrorEnumType>(999), 1},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(errors->postError(r.error, r.slot, 1, 0), -1);
        EXPECT_EQ(errors->getErrorCount(), 50);
        // Slot 49 is still last, so a refused post has not removed an entry on the way.
        EXPECT_EQ(firstParameters().last(), "49");
    }
    EXPECT_EQ(counts.count(), 0);

    // The first 50 posts took the numbers 0 to 49 and the four refused ones took none, so this one
    // gets 50.
    EXPECT_EQ(errors->postError(FrameFanFail), 50);
    EXPECT_EQ(errors->getErrorCount(), 50);
    // Making room and inserting are reported together: one signal with 50, not a 49 followed by a
    // 50.
    ASSERT_EQ(counts.count(), 1);
    EXPECT_EQ(counts.at(0).at(0).toInt(), 50);
    const std::vector<int> numbers = listed();
    EXPECT_EQ(numbers.at(0), FrameFanFail);
    EXPECT_EQ(numbers.at(1), VidRefNotLocked);
    // The least important, latest entry made the room.
    EXPECT_EQ(firstParameters().last(), "48");
}

TEST_F(ErrorManagerTest, listAccessStopsAtTheCount) {
    EXPECT_EQ(errors->getErrorInstance(0), nullptr);
    errors->postError(VidRefLOS);
    EXPECT_NE(errors->getErrorInstance(0), nullptr);
    // The first index past the end must give null, because the fixture's list loops stop on it.
    EXPECT_EQ(errors->getErrorInstance(1), nullptr);
}

TEST_F(ErrorManagerTest, troubleshootingPagesTakeTheParametersTheirEntryCounts) {
    // The external DSK input (priority 60) comes before the input (64); both name the same page.
    errors->postError(InputLOS, 3, 1, 0);
    errors->postError(MEExtDskCutInputLOS);
    // Index 1 is the input error although it was posted first, since 60 sorts before 64.
    const QString withParameters = errors->getErrorInstance(1)->getTroubleShootingText();
    EXPECT_TRUE(withParameters.contains("Slot 3 input 1")) << withParameters.toStdString();
    const QString withoutParameters = errors->getErrorInstance(0)->getTroubleShootingText();
    // Nothing is filled in for this entry, so the page's placeholders ^^1 and ^^2 stay as written.
    EXPECT_TRUE(withoutParameters.contains("Slot ^^1 input ^^2")) << withoutParameters.toStdString();

    // Built directly instead of through the table, to name a page that does not exist. The text
    // returned then starts with "File Not Found", which the next test uses to recognise a missing
    // page.
    const ErrorDescriptionInfo missing(UnknownError, 50, 0, "X", "Y", "Missing.html", false, false);
    EXPECT_EQ(missing.getTroubleShootingText("", "", ""), "File Not Found: :/HelpFiles/Resources/Missing.html");
}

TEST_F(ErrorManagerTest, everyPageTheTableNamesExists) {
    for (const auto& [number, d] : *ErrorManager::pErrorDescriptionMap) {
        // Empty parameters will do, since only the presence of the page matters here.
        const QString text = d->getTroubleShootingText("", "", "");
        EXPECT_FALSE(text.startsWith("File Not Found")) << number << " " << text.toStdString();
    }
}

} // namespace
