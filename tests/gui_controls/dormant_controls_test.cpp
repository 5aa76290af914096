/*
 * Checks wildcard matching of file names, the handing out of mount points, lookups of mounted
 * devices and paths, the starting of external programs, and the geometry and row colours of a
 * table widget. The tests need no removable medium: they use names, the running system's own mount
 * table and harmless commands. Mount points are shared between mounted objects, so each test
 * object has to be destroyed to give its place back.
 */
#include "foundation/SysErrors.h"
#include "gui/controls/BFileFinder.h"
#include "gui/controls/DataTable.h"
#include "gui/controls/DropDownBar.h"
#include "gui/controls/mounted.h"
#include "gui/kit/Colors.h"

#include "support/GuiApplication.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <unistd.h>
#include <vector>

namespace {

TEST(MediaWatcherTest, wildcardMatches) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // The pattern has to cover the whole name, so the trailing ".old" spoils a match. A star may
    // stand for nothing, as in ".tar.gz", whereas a question mark needs exactly one character.
    const Case cases[] = {
        {"*.tar.gz", "FrameTarball.tar.gz", true},
        {"*.tar.gz", ".tar.gz", true},
        {"*.tar.gz", "bundle.tar.gz.old", false},
        {"*.tar.gz", "bundle.tgz", false},
        {"?.txt", "a.txt", true},
        {"?.txt", ".txt", false},
        {"a*b*c", "aXbYc", true},
        {"a*b*c", "aXbY", false},
        {"", "", true},
        {"*", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " / " + c.name);
        EXPECT_EQ(BFileFinder::filenameMatches(c.pattern, c.name), c.matches);
    }
}

TEST(MediaWatcherTest, fiveMountPointsTakenLowestFirst) {
    EXPECT_STREQ(mounted::mountPointNames[0], "/mnt/floppy0/");
    EXPECT_STREQ(mounted::mountPointNames[4], "/mnt/floppy4/");
    // Held by pointer so that one object can be destroyed out of order, leaving a gap in the
    // middle.
    std::vector<std::unique_ptr<mounted>> media;
    for (int i = 0; i < 5; ++i)
        media.push_back(std::make_unique<mounted>("sdb" + std::to_string(i)));
    EXPECT_EQ(media[3]->mountPoint(), "/mnt/floppy3/");
    // All five places are taken, so a sixth object cannot be built; the constructor throws a plain
    // int.
    EXPECT_THROW(mounted("sdz1"), int);
    media[1].reset(); // not mounted: frees its mount point
    mounted again("sdc1");
    // Place 1 is the one gap, between places still in use, and the new object fills it.
    EXPECT_EQ(again.index(), 1);
    media.clear();
}

TEST(MediaWatcherTest, needsTheSuperuser) {
    // The superuser passes the check this test relies on, so the expected exception would not
    // come.
    if (getuid() == 0)
        GTEST_SKIP() << "runs as the superuser";
    EXPECT_THROW(BFileFinder(), tag_eSysErrors);
}

TEST(MediaWatcherTest, mountTableLookups) {
    // These lookups read the state of the running machine and rely on /proc being mounted, as on
    // an ordinary Linux system.
    EXPECT_TRUE(BFileFinder::isMounted2("/proc"));
    EXPECT_TRUE(BFileFinder::isMounted2("/"));
    EXPECT_FALSE(BFileFinder::isMounted2("/mnt/floppy0/root"));
    EXPECT_FALSE(BFileFinder::isMounted("sdzz9"));
}

// The watcher's mount and unmount commands take device names and paths as arguments of their own: nothing in them
// reaches a shell.
TEST(MediaWatcherTest, commandArgumentsReachNoShell) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString planted = dir.filePath(QStringLiteral("planted"));
    // Passed as one argument, the text is just a path that is not mounted, so umount fails. A
    // shell would have split it at the semicolon and created the file.
    EXPECT_FALSE(
        BFileFinder::runProgram(QStringLiteral("umount"), {QStringLiteral("/mnt/floppy9/root; touch ") + planted}));
    EXPECT_FALSE(QFile::exists(planted));
    // The program true succeeds whatever its arguments, so the result shows that it ran, and the
    // absent file shows that the substitution was not carried out.
    EXPECT_TRUE(BFileFinder::runProgram(QStringLiteral("true"), {QStringLiteral("$(touch ") + planted + ")"}));
    EXPECT_FALSE(QFile::exists(planted));
    // This program starts properly but exits with 1, so success means a zero exit status and not
    // merely a successful start.
    EXPECT_FALSE(BFileFinder::runProgram(QStringLiteral("false"), {}));
}

class DataTableTest : public ::testing::Test {
protected:
    DataTableTest() { ensureGuiApplication(); }
};

TEST_F(DataTableTest, cellsFollowTheHeaderAndEachOther) {
    DataTable table(nullptr);
    table.resize(200, 200);
    EXPECT_EQ(table.header()->backgroundBrush().color(), QColor(153, 0, 0));
    table.setSize(3, 2);
    table.setColumnWidth(0, 50);
    table.setRowHeight(1, 30);
    EXPECT_EQ(table.header()->geometry(), QRect(0, 1, 200, 24));
    // Neighbours share their outline: a row starts on the bottom line above it, a column on the right edge left of it.
    EXPECT_EQ(table.item(0, 0)->geometry(), QRect(0, 24, 50, 24));
    EXPECT_EQ(table.item(1, 1)->geometry(), QRect(49, 47, 32, 30));
    EXPECT_EQ(table.item(2, 0)->y(), 76);
    table.setShowHeader(false);
    // The header is moved out of view, not just hidden: from -24 its last line is -1, and row 0
    // follows it by the same shared-line rule.
    EXPECT_EQ(table.header()->y(), -24);
    EXPECT_EQ(table.item(0, 0)->y(), -1);
    // Existing columns keep their widths.
    table.setSize(1, 3);
    EXPECT_EQ(table.columnWidth(0), 50);
    EXPECT_EQ(table.columnWidth(2), 32);
    // The table now has one row, so asking for a cell of row 2 gives null.
    EXPECT_EQ(table.item(2, 0), nullptr);
}

TEST_F(DataTableTest, selectedRowAndHiddenRows) {
    DataTable table(nullptr);
    table.setSize(3, 2);
    table.setSelectedRow(1);
    EXPECT_EQ(table.item(1, 0)->backgroundBrush().color(), Colors::selectedTableRow);
    // Selecting another row must give the former one its ordinary colour back, so one row at most
    // is highlighted.
    table.setSelectedRow(2);
    EXPECT_EQ(table.item(1, 0)->backgroundBrush().color(), Colors::dataTableRowCell);
    EXPECT_EQ(table.item(2, 1)->textColor(), Colors::black);
    table.setHideRowHeight(5); // more rows than there are: ignored
    EXPECT_FALSE(table.item(2, 0)->isHidden());
    table.setHideRowHeight(2);
    EXPECT_TRUE(table.item(2, 0)->isHidden());
    // With the last row hidden, row 0 takes the dark red of the header while row 1 keeps the
    // ordinary row colour.
    EXPECT_EQ(table.item(0, 1)->backgroundBrush().color(), QColor(153, 0, 0));
    EXPECT_EQ(table.item(1, 1)->backgroundBrush().color(), Colors::dataTableRowCell);
    DropDownBar bar(nullptr);
    EXPECT_TRUE(bar.children().isEmpty());
}

} // namespace
