#include "foundation/AuxUserDefined.h"
#include "foundation/DataDirFixture.h"
#include "foundation/FrameDataStorage.h"
#include "foundation/XMLDataPugi.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return std::to_string(n);
}

CtrlBusElement Crosspoint(int input) {
    CtrlBusElement element;
    element.InitToXPTInput("In" + std::to_string(input), static_cast<XPTInput>(input), MODULE_UNIVERSAL_INPUT);
    return element;
}

std::string Saved(AuxUserDefined& lists) {
    tag_eSysErrors status = SYS_OK;
    XMLDataPugi store(static_cast<const char*>(nullptr), &status);
    EXPECT_EQ(lists.SaveData(&store), SYS_OK);
    std::string text;
    store.GetXMLString(text, true, false);
    return text;
}

class AuxUserDefinedTest : public DataDirTest {
protected:
    std::string File() const { return DataFile("UserDefinedLists.txt"); }
};

TEST_F(AuxUserDefinedTest, aFreshStoreHoldsFourNamedListsOfUnassignedButtons) {
    AuxUserDefined lists;
    for (int list = 0; list < AuxUserDefined::kLists; ++list)
        EXPECT_EQ(lists.getUserDefName(list).toStdString(), "User " + std::to_string(list + 1));
    EXPECT_EQ(lists.getUserDefName(4).toStdString(), "");

    const std::string text = Saved(lists);
    EXPECT_EQ(Count(text, "<BusButton Num="), "80");
    EXPECT_EQ(Count(text, "<XPTInput>19</XPTInput>"), "80");
    EXPECT_EQ(Count(text, "<MatteSrc>-1</MatteSrc>"), "80");
    EXPECT_EQ(Count(text, "<InType>0</InType>"), "80");
    EXPECT_NE(text.find("<UserDefList Num=\"3\">\n<UserDefListName>User 4</UserDefListName>"), std::string::npos);
}

TEST_F(AuxUserDefinedTest, listsSurviveASaveAndLoad) {
    AuxUserDefined lists;
    EXPECT_EQ(lists.Save(), SYS_FAILURE); // no path before Load
    {
        // No file yet is the ordinary first start: the defaults stay and no error is logged.
        MessageCapture capture;
        EXPECT_EQ(lists.Load(), SYS_NOT_FOUND);
        EXPECT_FALSE(capture.Contains("ERROR")) << capture.All();
    }
    EXPECT_EQ(lists.getUserDefName(0).toStdString(), "User 1");
    lists.setUserDefName(2, QStringLiteral("Cameras"));
    lists.setButtonValue(2, 19, Crosspoint(36));
    lists.setButtonValue(4, 0, Crosspoint(9)); // no such list
    ASSERT_EQ(lists.Save(), SYS_OK);

    AuxUserDefined back;
    ASSERT_EQ(back.Load(), SYS_OK);
    EXPECT_EQ(back.getUserDefName(2).toStdString(), "Cameras");
    EXPECT_EQ(back.getButton(2, 19), Crosspoint(36));
    EXPECT_FALSE(back.getButton(2, 18).IsAssigned());
    EXPECT_EQ(Saved(back), Saved(lists));
}

// A name is kept in the program's one encoding: after a save and a load, and after a register's store and recall,
// it is the name given, whatever its characters.
TEST_F(AuxUserDefinedTest, aNameComesBackAsItWasGiven) {
    for (const char* name : {"CAM\u00C9RAS", "\u20AC1"}) {
        SCOPED_TRACE(name);
        AuxUserDefined lists;
        lists.Load();
        lists.setUserDefName(1, QString::fromUtf8(name));
        ASSERT_EQ(lists.Save(), SYS_OK);
        AuxUserDefined back;
        ASSERT_EQ(back.Load(), SYS_OK);
        EXPECT_EQ(back.getUserDefName(1), QString::fromUtf8(name));

        tag_eSysErrors status = SYS_OK;
        XMLDataPugi store(Saved(lists).c_str(), &status);
        ASSERT_EQ(status, SYS_OK);
        AuxUserDefined recalled;
        ASSERT_EQ(recalled.LoadData(&store, true), SYS_OK);
        recalled.LoadFromPreloaded();
        EXPECT_EQ(recalled.getUserDefName(1), QString::fromUtf8(name));
    }
}

// Files written before kept a name in 8-bit characters, as numeric references or as the bytes themselves: both
// read as the name that was written.
TEST_F(AuxUserDefinedTest, aNameWrittenInEightBitsReadsAsItWasWritten) {
    for (const char* written : {"CAM&#201;RAS", "CAM\xC9RAS"}) {
        SCOPED_TRACE(written);
        WriteFile(File(), std::string("<?xml version=\"1.0\"?>\n<UserDefinedLists Num=\"0\">\n"
                                      "<UserDefList Num=\"0\">\n<UserDefListName>") +
                              written + "</UserDefListName>\n</UserDefList>\n</UserDefinedLists>\n");
        AuxUserDefined lists;
        ASSERT_EQ(lists.Load(), SYS_OK);
        EXPECT_EQ(lists.getUserDefName(0), QStringLiteral("CAM\u00C9RAS"));
    }
}

TEST_F(AuxUserDefinedTest, aRecallStagesTheListsUntilTheyAreMadeCurrent) {
    AuxUserDefined recorded;
    recorded.setUserDefName(0, QStringLiteral("Stored"));
    recorded.setButtonValue(0, 1, Crosspoint(10));
    const std::string text = Saved(recorded);

    AuxUserDefined lists;
    tag_eSysErrors status = SYS_OK;
    XMLDataPugi store(text.c_str(), &status);
    ASSERT_EQ(lists.LoadData(&store, true), SYS_OK);
    EXPECT_EQ(lists.getUserDefName(0).toStdString(), "User 1");
    EXPECT_FALSE(lists.getButton(0, 1).IsAssigned());

    lists.LoadFromPreloaded();
    EXPECT_EQ(lists.getUserDefName(0).toStdString(), "Stored");
    EXPECT_EQ(lists.getButton(0, 1), Crosspoint(10));
    EXPECT_EQ(Saved(lists), text);

    XMLDataPugi empty("<Other Num=\"0\"/>", &status);
    EXPECT_EQ(lists.LoadData(&empty, false), SYS_FAILURE);
    EXPECT_EQ(lists.getUserDefName(0).toStdString(), "Stored");
}

TEST_F(AuxUserDefinedTest, aPartialSectionIsAppliedAsFarAsItGoes) {
    AuxUserDefined lists;
    lists.setButtonValue(0, 0, Crosspoint(10));
    lists.setButtonValue(0, 2, Crosspoint(12));
    lists.setButtonValue(1, 0, Crosspoint(13));
    // List 0: a new name, button 0 without its full source (kept, but unassigned), button 1 missing (the rest of
    // the list kept); list 1 missing (it and the lists after it kept).
    const std::string text = "<UserDefinedLists Num=\"0\"><UserDefList Num=\"0\">"
                             "<UserDefListName>Part</UserDefListName>"
                             "<BusButton Num=\"0\"><InType>0</InType><FrameSrc Num=\"0\"><XPTInput>3</XPTInput>"
                             "</FrameSrc></BusButton></UserDefList></UserDefinedLists>";
    tag_eSysErrors status = SYS_OK;
    XMLDataPugi store(text.c_str(), &status);
    ASSERT_EQ(lists.LoadData(&store, false), SYS_OK);
    EXPECT_EQ(lists.getUserDefName(0).toStdString(), "Part");
    EXPECT_FALSE(lists.getButton(0, 0).IsAssigned());
    EXPECT_EQ(static_cast<int>(lists.getButton(0, 0).GetXPTInput()), 10);
    EXPECT_EQ(lists.getButton(0, 2), Crosspoint(12));
    EXPECT_EQ(lists.getButton(1, 0), Crosspoint(13));
}

TEST_F(AuxUserDefinedTest, anUnreadableFileIsSetAsideAndTheListsKept) {
    WriteFile(File(), "<UserDefinedLists Num=\"0\"><UserDefList");
    AuxUserDefined lists;
    EXPECT_EQ(lists.Load(), SYS_XML_PARSE);
    EXPECT_EQ(lists.getUserDefName(0).toStdString(), "User 1");
    EXPECT_FALSE(Exists(File()));
    EXPECT_EQ(ReadFile(File() + ".bad"), "<UserDefinedLists Num=\"0\"><UserDefList");
}

TEST_F(AuxUserDefinedTest, aFailedSaveLeavesTheOldFileWhole) {
    AuxUserDefined lists;
    lists.Load();
    ASSERT_EQ(lists.Save(), SYS_OK);
    const std::string before = ReadFile(File());
    const auto entries = DataDirEntries();
    lists.setUserDefName(1, QStringLiteral("Changed"));
    {
        FileSizeLimit limit(256);
        EXPECT_EQ(lists.Save(), SYS_FAILURE);
    }
    EXPECT_EQ(ReadFile(File()), before);
    EXPECT_EQ(DataDirEntries(), entries);
}

// The GUI renames a list while the remote-panel thread reads its name. Every name is a block of its own, so a read
// that copied it outside the lock could find it freed by the next rename (a fault the address sanitizer reports).
TEST(AuxUserDefinedNames, aReadRacingARenameSeesOneWholeName) {
    AuxUserDefined lists;
    constexpr int kRounds = 20000;
    std::atomic<bool> done{false};
    std::thread renamer([&] {
        for (int round = 0; round < kRounds; ++round)
            lists.setUserDefName(1, QStringLiteral("Feed %1|").arg(round).repeated(4));
        done = true;
    });
    int torn = 0;
    int reads = 0;
    while (!done.load()) {
        const QString name = lists.getUserDefName(1);
        const bool whole = name == QStringLiteral("User 2") ||
                           (name.size() % 4 == 0 && name == name.left(name.size() / 4).repeated(4));
        torn += whole ? 0 : 1;
        ++reads;
    }
    renamer.join();
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_EQ(lists.getUserDefName(1), QStringLiteral("Feed %1|").arg(kRounds - 1).repeated(4));
}

// The same, deterministically: while another thread holds the lists' lock, neither a read nor a rename of a name
// gets through.
TEST(AuxUserDefinedNames, areReadAndWrittenOnlyUnderTheListsLock) {
    AuxUserDefined lists;
    std::promise<void> taken;
    std::promise<void> release;
    std::thread holder([&] {
        GenericMutexLocker guard(lists.lock());
        taken.set_value();
        release.get_future().wait();
    });
    taken.get_future().wait();
    auto rename = std::async(std::launch::async, [&] { lists.setUserDefName(0, QStringLiteral("Cameras")); });
    auto read = std::async(std::launch::async, [&] { return lists.getUserDefName(1); });
    // Only a name handled without the lock finishes within the bound; a correct store never does.
    EXPECT_EQ(rename.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    EXPECT_EQ(read.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
    release.set_value();
    holder.join();
    rename.get();
    EXPECT_EQ(read.get().toStdString(), "User 2");
    EXPECT_EQ(lists.getUserDefName(0).toStdString(), "Cameras");
}

} // namespace
