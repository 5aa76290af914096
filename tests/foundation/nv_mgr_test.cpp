/*
 * Tests where the program keeps its data files and how they are named, saved, removed and loaded.
 * The path tests compare the recorded program directory with the one the operating system reports.
 * The others run on a fixture with a temporary data directory and look at three things together:
 * the returned code, the captured message and what is really left on disk. The recurring rule is
 * that a failed operation must leave earlier data intact.
 */
#include "DataDirFixture.h"

#include "foundation/NVMgr.h"
#include "foundation/ProgramPath.h"
#include "foundation/XMLDataPugi.h"
#include "support/MessageCapture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Asks Linux for the running executable, which gives an answer independent of the code under test.
// parent_path drops the final slash, so it is added again to match the form the program uses.
std::string ProcessDirectory() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
}

TEST(ProgramPath, comesFromTheProcessNotFromTheCommandLine) {
    SetProgramExecPath(std::string()); // nothing recorded
    EXPECT_EQ(ExecutableDirectory(), ProcessDirectory());

    // Started by bare name, the first word has no directory; the data must still go beside the executable.
    int argc = 1;
    // Qt keeps using argc and argv for as long as the application object lives, so both are locals
    // declared before it, and the name is a writable array.
    char bareName[] = "zrv-controller";
    char* argv[] = {bareName, nullptr};
    QCoreApplication app(argc, argv);
    EXPECT_EQ(ExecutableDirectory(), ProcessDirectory());
    EXPECT_EQ(GetProgramExecPath(), ProcessDirectory());
}

TEST(ProgramPath, recordedDirectoryHoldsTheDataDirectory) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SetProgramExecPath(dir.path().toStdString());
    // A path recorded without a final slash comes back with one, so callers can append a name
    // directly.
    EXPECT_EQ(GetProgramExecPath(), dir.path().toStdString() + "/");
    EXPECT_EQ(CreateDataDirectory(), SYS_OK);
    EXPECT_TRUE(QDir(dir.path() + "/ZRVData").exists());
}

struct TableCase {
    tag_eNVDATATypes kind;
    const char* file;
};

class NVMgrTest : public DataDirTest {};

TEST_F(NVMgrTest, mapsEveryKindToItsFileInTheDataDirectory) {
    const std::vector<TableCase> cases = {
        {NV_SYSTEM_VARS, "SysVar.txt"},
        {NV_BUS_TRANSLATOR, "BusTranslator.txt"},
        {NV_TALLY, "Tally.txt"},
        {NV_SHOTBOX, "Shotbox.txt"},
        {NV_ALL_TRANS, "AllTrans.txt"},
        {NV_CUSTOM_MAP, "CustomMap.txt"},
        {NV_REMOTE_PANEL, "RemotePanel.txt"},
        {NV_USER_DEFINED_LISTS, "UserDefinedLists.txt"},
    };
    const NVMgr* nv = GetNonVolatileMgr();
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.file);
        std::string raw;
        std::string full;
        EXPECT_EQ(nv->GetRawNvFileName(c.kind, &raw), SYS_OK);
        EXPECT_EQ(raw, c.file);
        EXPECT_EQ(nv->GetNvFileName(c.kind, &full), SYS_OK);
        // Directory, "/", "/ZRVData", "/", name: the extra slashes are harmless to the file system.
        EXPECT_EQ(full, m_dir.path().toStdString() + "///ZRVData/" + c.file);
        // A file that has not been written counts as size 0, which keeps it apart from the -1
        // given for an unknown kind.
        EXPECT_EQ(nv->GetNvFileSize(c.kind), 0);
    }
    WriteFile(DataFile("Tally.txt"), "12345");
    EXPECT_EQ(nv->GetNvFileSize(NV_TALLY), 5);
}

TEST_F(NVMgrTest, unknownKindIsReportedAndChangesNothing) {
    MessageCapture capture;
    const NVMgr* nv = GetNonVolatileMgr();
    // Preset to a recognisable text, so that a path cleared or half built on failure would show.
    std::string path = "untouched";
    EXPECT_EQ(nv->GetNvFileSize(static_cast<tag_eNVDATATypes>(11)), -1);
    EXPECT_TRUE(capture.Contains("NVMgr::GetDataFromTable: Can't find enumerated type '11' in table."));
    EXPECT_EQ(nv->GetNvFileName(static_cast<tag_eNVDATATypes>(2), &path), SYS_FAILURE);
    EXPECT_EQ(path, "untouched");
}

TEST_F(NVMgrTest, characterFormNeverWritesPastItsBuffer) {
    const NVMgr* nv = GetNonVolatileMgr();
    std::string expected;
    ASSERT_EQ(nv->GetNvFileName(NV_SHOTBOX, &expected), SYS_OK);
    // Exactly the path plus its terminating zero, the smallest buffer that must still be accepted.
    std::vector<char> exact(expected.size() + 1, 'x');
    EXPECT_EQ(nv->GetNvFileName(NV_SHOTBOX, exact.data(), exact.size()), SYS_OK);
    EXPECT_EQ(std::string(exact.data()), expected);

    // One character shorter, so only the terminating zero has no room. The call must refuse
    // instead of handing out a cut path, which could name a different file.
    std::vector<char> small(expected.size(), 'x');
    EXPECT_EQ(nv->GetNvFileName(NV_SHOTBOX, small.data(), small.size()), SYS_TABLE_FULL);
    // Compared over the whole buffer by its bounds, because an untouched buffer holds no
    // terminating zero to stop at.
    EXPECT_EQ(std::string(small.begin(), small.end()), std::string(small.size(), 'x'));
}

// Builds a store with a single value by parsing text. The value goes in unescaped, so it must not
// contain XML markup characters; its length sets the size of the saved file.
std::unique_ptr<XMLDataPugi> SampleStore(const char* value) {
    const std::string text = std::string("<SysVars Num=\"0\"><FramePort>") + value + "</FramePort></SysVars>";
    return std::make_unique<XMLDataPugi>(text.c_str(), nullptr);
}

TEST_F(NVMgrTest, saveWritesTheDataStoreFileFormAndReplacesTheOldFile) {
    const auto store = SampleStore("9876");
    // Written by the store's own SaveFile as the reference, so the two ways of saving cannot drift
    // apart in format.
    const std::string viaStore = DataFile("viaStore.txt");
    ASSERT_EQ(store->SaveFile(viaStore.c_str()), SYS_OK);

    const std::string path = DataFile("SysVar.txt");
    // Longer than the new text, so writing over it without cutting it off would leave a tail
    // behind.
    WriteFile(path, "old contents that are longer than the new ones, to show nothing of them survives\n");
    ASSERT_EQ(SaveNvFile(*store, path), SYS_OK);
    EXPECT_EQ(ReadFile(path), ReadFile(viaStore));
    EXPECT_EQ(ReadFile(path),
              "<?xml version=\"1.0\"?>\n<SysVars Num=\"0\">\n<FramePort>9876</FramePort>\n</SysVars>\n");
    // The full directory listing also shows that no temporary file stays behind after a successful
    // save.
    EXPECT_EQ(DataDirEntries(), (std::vector<std::string>{"SysVar.txt", "viaStore.txt"}));
}

// Both ways of saving a store, the data files' own and the store's, replace the old file only when complete.
TEST_F(NVMgrTest, saveThatCannotCompleteLeavesTheOldFileWhole) {
    const std::function<int(const XMLDataPugi&, const std::string&)> savers[] = {
        [](const XMLDataPugi& store, const std::string& path) { return SaveNvFile(store, path); },
        [](const XMLDataPugi& store, const std::string& path) { return store.SaveFile(path.c_str()); },
    };
    for (const auto& save : savers) {
        const std::string path = DataFile("SysVar.txt");
        // Puts a complete file in place first, since the point is what happens to it when the next
        // save fails.
        ASSERT_EQ(save(*SampleStore("1"), path), SYS_OK);
        const std::string before = ReadFile(path);

        MessageCapture capture;
        int result = SYS_OK;
        {
            // The limit holds only for this one save; it is lifted at the end of the block, before
            // the checks run.
            FileSizeLimit limit(16);
            result = save(*SampleStore("2222222222222222222222222222222222"), path);
        }
        EXPECT_EQ(result, SYS_FAILURE);
        EXPECT_TRUE(capture.Contains("Saving " + path + " failed"));
        EXPECT_EQ(ReadFile(path), before);
        // Besides the old file being unchanged, no partly written file may remain next to it.
        EXPECT_EQ(DataDirEntries(), std::vector<std::string>{"SysVar.txt"});
    }
}

TEST_F(NVMgrTest, saveIntoAMissingDirectoryFails) {
    MessageCapture capture;
    // Saving does not create the missing directory; the error goes back to the caller and is
    // reported as well.
    EXPECT_EQ(SaveNvFile(*SampleStore("1"), m_dir.path().toStdString() + "/absent/SysVar.txt"), SYS_FAILURE);
    EXPECT_TRUE(capture.Contains("Saving"));
}

TEST_F(NVMgrTest, removalCountsAGoneFileAsRemovedAndPassesOnFailure) {
    const std::string path = DataFile("Shotbox.txt");
    // Nothing has been written yet: the caller wants the file gone, and it is, so this is success
    // and not an error.
    EXPECT_EQ(RemoveNvFile(path), SYS_OK);
    WriteFile(path, "x");
    EXPECT_EQ(RemoveNvFile(path), SYS_OK);
    EXPECT_FALSE(Exists(path));

    // A non-empty directory in the file's place cannot be removed.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path + "/inner")));
    MessageCapture capture;
    EXPECT_EQ(RemoveNvFile(path), SYS_FAILURE);
    EXPECT_TRUE(capture.Contains("Removing " + path + " failed"));
}

// One file state and what loading must make of it. The write flag separates a file that does not
// exist from one that exists but is empty. The applied flag tells whether the callback ran, and
// setAside whether the file was moved to its ".bad" name.
struct LoadCase {
    const char* name;
    bool write;
    const char* text;
    int result;
    bool applied;
    bool setAside;
};

// Missing and empty files are treated alike, as not found. A file that cannot be parsed still
// returns SYS_OK, so the result alone does not tell a caller that data was applied; only the
// callback does. The unreadable file is renamed, which keeps its contents and clears the way for a
// new one.
TEST_F(NVMgrTest, loadReportsMissingAndSetsAsideUnreadableFiles) {
    const std::vector<LoadCase> cases = {
        {"missing", false, "", SYS_NOT_FOUND, false, false},
        {"empty", true, "", SYS_NOT_FOUND, false, false},
        {"wellFormed", true, "<?xml version=\"1.0\"?>\n<AllTransVars Num=\"0\">\n</AllTransVars>\n", SYS_OK, true,
         false},
        {"truncated", true, "<?xml version=\"1.0\"?>\n<AllTransVars Num=\"0\">\n<AllTrans Num=\"0\">\n<Au", SYS_OK,
         false, true},
        {"notXml", true, "\x01\x02garbage", SYS_OK, false, true},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = DataFile("AllTrans.txt");
        // The cases share one path, so both the file and its set-aside copy are cleared; otherwise
        // the copy from "truncated" would still be there in a later case.
        std::remove(path.c_str());
        std::remove((path + ".bad").c_str());
        if (c.write)
            WriteFile(path, c.text);

        MessageCapture capture;
        // Set again for each case, as the callback can only turn it on.
        bool applied = false;
        const int result =
            LoadNvFile<XMLDataPugi>(NV_ALL_TRANS, path, "AllTransVars", [&applied](XMLDataPugi&) { applied = true; });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(applied, c.applied);
        EXPECT_EQ(capture.Contains("Reading AllTransVars from NV (-9999)"), c.result == SYS_NOT_FOUND);
        EXPECT_EQ(Exists(path + ".bad"), c.setAside);
        if (c.setAside) {
            // The contents must be kept unaltered, so that what was in the damaged file can still
            // be examined or recovered.
            EXPECT_EQ(ReadFile(path + ".bad"), c.text);
            EXPECT_FALSE(Exists(path));
            EXPECT_TRUE(capture.Contains("Data file " + path + " not readable: "));
            EXPECT_TRUE(capture.Contains("kept as " + path + ".bad"));
        }
    }
}

TEST_F(NVMgrTest, loadWithoutAPathIsRefused) {
    // A readable file is present, so the failure below comes from the empty path and not from a
    // missing file.
    WriteFile(DataFile("AllTrans.txt"), "<a/>");
    MessageCapture capture;
    EXPECT_EQ(LoadNvFile<XMLDataPugi>(NV_ALL_TRANS, "", "AllTransVars", [](XMLDataPugi&) {}), SYS_FAILURE);
    EXPECT_TRUE(capture.Contains("Filename (7) from NVMgr empty"));
}

} // namespace
