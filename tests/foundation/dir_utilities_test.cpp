/*
 * Exercises rmDir and cpDir on real files inside a temporary directory that is new for each test.
 * A test builds its trees with Write and links, calls the function, then compares the return value
 * and a text listing made by Tree. Where a copy is expected to fail, the listing taken beforehand
 * must equal the one taken afterwards, so a half-finished copy would show up. The expected codes
 * are 0 for a finished copy, -9993 for a source that does not exist and -9999 for the other
 * failures covered.
 */
#include "foundation/DirUtilities.h"

#include "foundation/DataDirFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

class DirUtilities : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString Path(const QString& relative) const { return m_dir.path() + "/" + relative; }
    void Write(const QString& relative, const std::string& text) const {
        // An ofstream creates no directories, so the parents must exist before it opens the file.
        QDir().mkpath(QFileInfo(Path(relative)).absolutePath());
        std::ofstream(Path(relative).toStdString()) << text;
    }
    std::string Read(const QString& relative) const {
        std::ifstream in(Path(relative).toStdString());
        std::ostringstream text;
        text << in.rdbuf();
        return in ? text.str() : "<none>";
    }
    // Every file and directory below a tree, with file contents, sorted.
    std::string Tree(const QString& relative) const {
        // Hidden entries are listed too, so leftovers with a leading dot also show. isDir follows
        // links, so calling this on a tree with a link to its own parent would recurse again and
        // again.
        std::string listing;
        QDir dir(Path(relative));
        for (const QFileInfo& entry :
             dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
            const QString name = relative + "/" + entry.fileName();
            listing += name.toStdString() + (entry.isDir() ? "/\n" + Tree(name) : "=" + Read(name) + "\n");
        }
        return listing;
    }

    QTemporaryDir m_dir;
};

TEST_F(DirUtilities, removingATreeTakesEverythingAndAMissingPathCountsAsGone) {
    Write("tree/a.txt", "a");
    Write("tree/sub/deeper/b.txt", "b");
    EXPECT_TRUE(rmDir(Path("tree")));
    EXPECT_FALSE(QFileInfo::exists(Path("tree")));
    EXPECT_TRUE(rmDir(Path("never")));
}

TEST_F(DirUtilities, removalTakesALinkAwayAndNotWhatItPointsTo) {
    Write("outside/keep.txt", "keep");
    Write("tree/a.txt", "a");
    // QFile::link takes the existing target first and the name of the new link second.
    ASSERT_TRUE(QFile::link(Path("outside"), Path("tree/link")));
    EXPECT_TRUE(rmDir(Path("tree")));
    EXPECT_EQ(Read("outside/keep.txt"), "keep");
}

TEST_F(DirUtilities, aLinkGivenAsTheTreeIsTakenAwayAloneAndACopyOverItKeepsWhatItPointsTo) {
    Write("outside/keep.txt", "keep");
    ASSERT_TRUE(QFile::link(Path("outside"), Path("tree")));
    EXPECT_TRUE(rmDir(Path("tree")));
    // Asks about the link itself, because exists() would look through it at the target.
    EXPECT_FALSE(QFileInfo(Path("tree")).isSymLink());
    EXPECT_EQ(Tree("outside"), "outside/keep.txt=keep\n");

    Write("backup/ZRVData/a.txt", "a");
    ASSERT_TRUE(QFile::link(Path("outside"), Path("live")));
    EXPECT_EQ(cpDir(Path("backup/ZRVData"), Path("live")), 0);
    // Listing through a surviving link would show keep.txt here, and the copied file would turn up
    // in outside below.
    EXPECT_EQ(Tree("live"), "live/a.txt=a\n");
    EXPECT_EQ(Tree("outside"), "outside/keep.txt=keep\n");
}

TEST_F(DirUtilities, aHiddenEntryKeepsItsDirectory) {
    Write("tree/.hidden", "h");
    EXPECT_FALSE(rmDir(Path("tree")));
    EXPECT_EQ(Read("tree/.hidden"), "h");
}

TEST_F(DirUtilities, copyReplacesTheTargetWithTheSourceTreeWithoutHiddenEntries) {
    Write("backup/ZRVData/SystemVars.txt", "new vars");
    Write("backup/ZRVData/MEM/MEMFrame1.txt", "frame 1");
    Write("backup/ZRVData/.hidden", "h");
    Write("live/ZRVData/SystemVars.txt", "old vars");
    Write("live/ZRVData/Stale.txt", "stale");
    EXPECT_EQ(cpDir(Path("backup/ZRVData"), Path("live/ZRVData")), 0);
    // Stale.txt is gone, so the copy replaces the target and does not merge into it.
    EXPECT_EQ(Tree("live"), "live/ZRVData/\n"
                            "live/ZRVData/MEM/\n"
                            "live/ZRVData/MEM/MEMFrame1.txt=frame 1\n"
                            "live/ZRVData/SystemVars.txt=new vars\n");
    // Nothing is left beside the target.
    EXPECT_EQ(QDir(Path("live")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"ZRVData"});
}

TEST_F(DirUtilities, aRestoreFromADirectoryWithoutTheDataFolderChangesNothing) {
    Write("live/ZRVData/SystemVars.txt", "vars");
    // The stick directory itself exists and only the data folder in it is missing.
    QDir().mkpath(Path("stick/other"));
    const std::string before = Tree("live");
    EXPECT_EQ(cpDir(Path("stick/ZRVData"), Path("live/ZRVData")), -9993);
    EXPECT_EQ(Tree("live"), before);
}

TEST_F(DirUtilities, anInterruptedCopyLeavesTheLiveDataIntact) {
    Write("backup/ZRVData/a.txt", "a");
    // a.txt with its 1 byte fits under the limit of 1024, but these 8192 bytes do not, so the
    // failure comes from writing and not from the source.
    Write("backup/ZRVData/large.txt", std::string(8192, 'x'));
    Write("live/ZRVData/SystemVars.txt", "vars");
    const std::string before = Tree("live");
    {
        // The large file cannot be written in full, as on a full disk.
        FileSizeLimit limit(1024);
        EXPECT_EQ(cpDir(Path("backup/ZRVData"), Path("live/ZRVData")), -9999);
    }
    EXPECT_EQ(Tree("live"), before);
}

TEST_F(DirUtilities, aTargetThatCannotBeRemovedWholeIsLeftAsItWasAndLaterCopiesStillLand) {
    Write("backup/ZRVData/a.txt", "new");
    // The hidden file makes the target impossible to remove whole, yet sub/a.txt, which could be
    // removed, must survive as well.
    Write("live/ZRVData/.hidden", "h");
    Write("live/ZRVData/sub/a.txt", "old");
    const std::string before = Tree("live");
    EXPECT_EQ(cpDir(Path("backup/ZRVData"), Path("live/ZRVData")), -9999);
    EXPECT_EQ(Tree("live"), before);

    ASSERT_TRUE(QFile::remove(Path("live/ZRVData/.hidden")));
    // The same copy now succeeds, so nothing the failed attempt left behind may block it.
    EXPECT_EQ(cpDir(Path("backup/ZRVData"), Path("live/ZRVData")), 0);
    EXPECT_EQ(Tree("live"), "live/ZRVData/\nlive/ZRVData/a.txt=new\n");
}

TEST_F(DirUtilities, copiesThatCannotLandAreRefused) {
    Write("data/a.txt", "a");
    EXPECT_EQ(cpDir(Path("data"), Path("missing/parent/target")), -9999);
    // A refused copy must not create the missing parents on its way.
    EXPECT_FALSE(QFileInfo::exists(Path("missing")));
    // Into itself: the copy would read what it writes.
    EXPECT_EQ(cpDir(Path("data"), Path("data/inner")), -9999);
    EXPECT_EQ(cpDir(Path("data"), Path("data")), -9999);
    EXPECT_EQ(Tree("data"), "data/a.txt=a\n");
}

TEST_F(DirUtilities, copySkipsLinksSoItNeverLoops) {
    Write("src/a.txt", "a");
    // The link points back to its own parent, so following it would descend through src/loop/loop
    // without end. Skipping it is no error, and the copy still returns 0.
    ASSERT_TRUE(QFile::link(Path("src"), Path("src/loop")));
    EXPECT_EQ(cpDir(Path("src"), Path("dst")), 0);
    EXPECT_EQ(Tree("dst"), "dst/a.txt=a\n");
}

} // namespace
