// The System menu, its reset page and its backup and restore page on the page rig: what each press sends, what
// each report shows, which buttons the frame link allows, and what the backup and restore copies leave on disk.
#include "foundation/CSystemUtil.h"
#include "foundation/ProgramPath.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/system/SystemBackupRestoreScreen.h"
#include "gui/menus/system/SystemBackupRestoreThread.h"
#include "gui/menus/system/SystemResetScreen.h"
#include "gui/menus/system/SystemScreen.h"
#include "gui/shell/messages/ErrorManager.h"
#include "gui/shell/messages/MessageWindow.h"

#include "support/MessageCapture.h"
#include "support/PageRig.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace {

// Positions on the ten-place tool bar, counted from 0. The same numbers index the string from
// toolBarStates(): the System menu's "E---EE-E--" has its E at 0, 4, 5 and 7, which are these four
// buttons. Moving a button means changing both the constant and the expected string.
constexpr int kSystemLockIndex = 0, kSystemSaveIndex = 4, kSystemBackupIndex = 5, kSystemResetIndex = 7;
// The reset page's own places, matching "E--EE----E". The last one, 9, is also the place of the
// back button on the backup page, so both sub-pages are left through the same constant.
constexpr int kResetFactoryIndex = 0, kResetTo5104Index = 3, kResetSoftFrameIndex = 4, kSystemBackIndex = 9;
constexpr int kBackupSystemIndex = 0, kRestoreSystemIndex = 1;

// Returns null when the current pop-up is not a MessageWindow. Save All, reset, backup and restore
// messages are read here, while the GUI lock has the separate top-level pop-up below; a test that
// looks at the wrong one sees nothing of the other.
MessageWindow* systemGlobalPopup() {
    return qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
}
MessageWindow* systemTopLevelPopup() {
    return qobject_cast<MessageWindow*>(DUZUtilities::GetTopLevelPopup());
}

// Presses the visible answer button of that caption in the window; the close button answers to "Close".
bool answerSystemPopup(MessageWindow* popup, const char* caption) {
    // A hidden window counts as unanswered, so a message that failed to appear makes the caller's
    // assertion fail instead of clicking a button left from an earlier message.
    if (popup == nullptr || !popup->isVisible())
        return false;
    // The close button is fetched through its own accessor and not by its text, so "Close" works
    // as a keyword here and is handled before the caption search.
    if (QLatin1String(caption) == QLatin1String("Close"))
        return PageRig::click(popup->closeButton());
    // The whole caption has to match, line breaks included: the factory reset answer is
    // "Reset\nAll", not "Reset All". Hidden buttons are passed over, so a caption that the current
    // message does not offer ends in false.
    for (TouchButton* button : popup->buttons()) {
        if (button->isVisible() && button->text() == QLatin1String(caption))
            return PageRig::click(button);
    }
    return false;
}

// The GUI with the System menu on display, and a data directory of its own with one file in it.
class SystemPage {
public:
    // The members are already built when this body runs, so the rig exists before the program path
    // points at the temporary folder. The path and the "live" file are set up before the page is
    // shown. The empty MEM folder serves later as a backup target that lies inside the data
    // directory. If the shown page is not a SystemScreen, the cast leaves page null.
    SystemPage() {
        SetProgramExecPath(programDir.path().toStdString());
        QDir(programDir.path()).mkpath(QStringLiteral("ZRVData/MEM"));
        writeFile(programDir.path() + QStringLiteral("/ZRVData/SystemVars.txt"), "live");
        page = dynamic_cast<SystemScreen*>(rig.showPage(QStringLiteral("System Menu")));
    }
    // A destructor body runs before the members are destroyed, so the program path is changed
    // while the folder it named still exists.
    ~SystemPage() { SetProgramExecPath(std::string()); }

    // WriteOnly truncates, so writing again replaces the old content. A failed open is silent and
    // parent folders are not created: callers make the folder first, and a failed write shows up
    // when the file is read back.
    static void writeFile(const QString& path, const QByteArray& content) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
    }
    // A missing file reads as empty, the same as a file without content. Comparing with "live" or
    // "backup" therefore also proves that the file exists.
    static QByteArray readFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString liveFile(const char* name) const { return programDir.path() + QStringLiteral("/ZRVData/") + name; }

    // The next directory dialog is answered with that folder, or cancelled for an empty one.
    static void answerNextDialog(const QString& folder) {
        // Has to be called just before the press that opens the dialog. The press blocks in the
        // dialog's own event loop, and that loop is what fires this timer. If events are processed
        // earlier, there is no modal dialog yet, the shot is used up and the later dialog stays
        // unanswered. The folder is captured by value because the lambda runs after this function
        // has returned.
        QTimer::singleShot(0, [folder] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            if (folder.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->setDirectory(folder);
            dialog->selectFile(folder);
            // Invoked by name because QFileDialog declares accept() as protected, so it cannot be
            // called directly through this pointer.
            QMetaObject::invokeMethod(dialog, "accept");
        });
    }

    // True needs both a press that was taken and the sub-page on display afterwards. The && fixes
    // the order, so the page is compared after the press.
    bool showBackupPage() { return rig.pressToolBar(kSystemBackupIndex) && rig.page() == page->backupRestoreScreen(); }
    bool showResetPage() { return rig.pressToolBar(kSystemResetIndex) && rig.page() == page->resetScreen(); }

    // Declared before the rig so that it is destroyed after it: the folder is still on disk while
    // the GUI is torn down.
    QTemporaryDir programDir;
    PageRig rig;
    SystemScreen* page = nullptr;
};

// The sub-menu buttons that can be pressed, by entry index.
std::set<int> enabledSubmenus(const SystemScreen& page) {
    std::set<int> enabled;
    for (int i = 0; i < SystemScreen::kSubmenuEntries; ++i) {
        // Blank entries have a null button and are skipped, so they look the same as disabled ones
        // in the returned set.
        if (TouchButton* b = page.submenuButton(i); b != nullptr && b->isEnabled())
            enabled.insert(i);
    }
    return enabled;
}

TEST(SystemScreen, opensWithItsButtonsGroupsAndTables) {
    SystemPage t;
    ASSERT_NE(t.page, nullptr);
    EXPECT_EQ(t.rig.prompt(), QStringLiteral("Select the system function to set up"));
    // Lock, Save All, Backup and Restore, and Reset are usable from the start; the dashes are
    // places without a usable button.
    EXPECT_EQ(t.rig.toolBarStates(), "E---EE-E--");
    EXPECT_EQ(t.rig.toolBarTexts().value(kSystemLockIndex), QStringLiteral("Lock\nGUI"));
    // Blank entries have no button; row 3 of the grid stays empty and the last four sit in the lower group.
    for (int i = 12; i < 16; ++i)
        EXPECT_EQ(t.page->submenuButton(i), nullptr) << i;
    EXPECT_EQ(t.page->submenuButton(10)->text(), QStringLiteral("Output\nSetup"));
    // The buttons are 68 pixels square on a grid with a step of 72, four to a row, starting at
    // (16, 70). Entry 11 is column 3 of row 2, so it sits at x 16 + 216 = 232 and y 70 + 144 =
    // 214. Entry 16 starts row 4 at y 70 + 288 = 358, which is the literal used for the lower
    // group.
    EXPECT_EQ(t.page->submenuButton(0)->geometry(), QRect(16, 70, 68, 68));
    EXPECT_EQ(t.page->submenuButton(11)->geometry(), QRect(16 + 3 * 72, 70 + 2 * 72, 68, 68));
    EXPECT_EQ(t.page->submenuButton(16)->geometry(), QRect(16, 358, 68, 68));
    // QRect built from two points includes both corners, so this table is 709 - 315 + 1 = 395 wide
    // and 103 - 32 + 1 = 72 high.
    EXPECT_EQ(t.page->systemTable()->geometry(), QRect(QPoint(315, 32), QPoint(709, 103)));
    EXPECT_EQ(t.page->chassisTable()->geometry(), QRect(QPoint(315, 143), QPoint(709, 286)));
    // Each title bar spans from 23 rows above its table's top edge to that edge.
    const std::map<QString, QRect> titles = {
        {QStringLiteral("System Status"), QRect(QPoint(315, 9), QPoint(709, 32))},
        {QStringLiteral("ZRV-5300 Status"), QRect(QPoint(315, 120), QPoint(709, 143))}};
    // Counts the bars that were matched. Without it the loop would pass when a title bar is
    // missing or has another text, because the geometry check would simply not run.
    size_t titled = 0;
    for (TitleBar* bar : t.page->findChildren<TitleBar*>(Qt::FindDirectChildrenOnly)) {
        if (const auto it = titles.find(bar->text()); it != titles.end()) {
            ++titled;
            EXPECT_EQ(bar->geometry(), it->second) << bar->text().toStdString();
        }
    }
    EXPECT_EQ(titled, titles.size());
    EXPECT_EQ(t.page->systemTable()->item(1, 0)->text(), QStringLiteral("ZRV-5104 GUI"));
    for (int hidden : {SystemScreen::CHASSIS_DVE, SystemScreen::CHASSIS_NAC, SystemScreen::CHASSIS_NIC})
        EXPECT_TRUE(t.page->chassisTable()->isRowHidden(hidden)) << hidden;
    // Every sub-page exists from the start and is shown by its button.
    ASSERT_TRUE(PageRig::click(t.page->submenuButton(18)));
    EXPECT_EQ(t.rig.title(), QStringLiteral("System Menu > Software"));
}

TEST(SystemScreen, frameLinkDecidesWhichSubmenusCanBePressed) {
    const struct {
        bool frameUp;
        std::set<int> enabled;
    } cases[] = {
        {true, {0, 2, 8, 10, 16, 18, 19}},
        {false, {0, 18}},
        // Back up again: "Diags" stays off after the first report, whatever the link.
        {true, {0, 2, 8, 10, 16, 18, 19}},
    };
    // One page goes through all three cases in order. A fresh page for each would not show that
    // the buttons come back after the link has been down.
    SystemPage t;
    for (const auto& c : cases) {
        t.rig.setFrameLink(c.frameUp);
        EXPECT_EQ(enabledSubmenus(*t.page), c.enabled) << "frame up " << c.frameUp;
    }
}

TEST(SystemScreen, pressesSendTheirTriples) {
    const struct {
        const char* what;
        std::function<bool(SystemPage&)> press;
        std::vector<SentTriple> sends;
        // The checked state of the lock button once the presses are done; it has to agree with the
        // last lock value sent.
        bool lockOnAfter;
    } cases[] = {
        {"Lock GUI",
         [](SystemPage& t) { return t.rig.pressToolBar(kSystemLockIndex); },
         {sent("", "HWUserPanelLock", "LOCK_ON")},
         true},
        {"Lock GUI twice",
         [](SystemPage& t) { return t.rig.pressToolBar(kSystemLockIndex) && t.rig.pressToolBar(kSystemLockIndex); },
         {sent("", "HWUserPanelLock", "LOCK_ON"), sent("", "HWUserPanelLock", "LOCK_OFF")},
         false},
        {"Unlock in the lock pop-up",
         [](SystemPage& t) {
             // Closing the lock pop-up has the same effect as a second press of the button:
             // LOCK_OFF is sent and the button is no longer checked.
             return t.rig.pressToolBar(kSystemLockIndex) && answerSystemPopup(systemTopLevelPopup(), "Close");
         },
         {sent("", "HWUserPanelLock", "LOCK_ON"), sent("", "HWUserPanelLock", "LOCK_OFF")},
         false},
        {"Save All",
         [](SystemPage& t) { return t.rig.pressToolBar(kSystemSaveIndex); },
         {sent("System", "SystemState", 1)},
         false},
        {"Backup and Restore opens its page", [](SystemPage& t) { return t.showBackupPage(); }, {}, false},
        {"Reset opens its page", [](SystemPage& t) { return t.showResetPage(); }, {}, false},
    };
    for (const auto& c : cases) {
        // A new page for each case, so a lock left on or a sub-page left open by one case cannot
        // change what the next one sends.
        SystemPage t;
        ASSERT_TRUE(c.press(t)) << c.what;
        EXPECT_EQ(t.rig.takeSent(), c.sends) << c.what;
        EXPECT_EQ(t.page->hToolBar()->buttons().value(kSystemLockIndex)->isChecked(), c.lockOnAfter) << c.what;
    }
}

// While stills load, Save All and Backup and Restore are refused with the task's name; Reset still opens.
TEST(SystemScreen, stillsBackgroundTaskRefusesSaveAndBackupButNotReset) {
    const struct {
        int button;
        bool opensReset;
    } cases[] = {{kSystemSaveIndex, false}, {kSystemBackupIndex, false}, {kSystemResetIndex, true}};
    for (const auto& c : cases) {
        SystemPage t;
        // The report that marks the still store as loading. It arrives before the press, since the
        // menu decides at the moment of the press.
        t.rig.report("0", "STL_MgrStillsState", "1");
        // The press itself succeeds even for the refused buttons: they stay enabled, and the
        // refusal shows as a pop-up while the page stays where it is.
        ASSERT_TRUE(t.rig.pressToolBar(c.button)) << c.button;
        EXPECT_TRUE(t.rig.takeSent().empty()) << c.button;
        if (c.opensReset) {
            EXPECT_EQ(t.rig.page(), t.page->resetScreen());
            continue;
        }
        EXPECT_EQ(t.rig.page(), t.page) << c.button;
        ASSERT_TRUE(systemGlobalPopup()->isVisible()) << c.button;
        EXPECT_EQ(systemGlobalPopup()->titleLabel()->text(), QStringLiteral("Loading background task in process"));
        EXPECT_EQ(systemGlobalPopup()->firstMessageLabel()->text(),
                  QStringLiteral("Loading background task in process.<br>Unable to process backup and restore at "
                                 "this time."));
    }
}

// A still-store task is the frame's: once the frame link drops no task is known, so Save All and Backup and Restore
// act again, also after the link comes back until the frame reports a task again.
TEST(SystemScreen, noStillsTaskIsKnownOnceTheFrameLinkDrops) {
    const struct {
        const char* what;
        bool linkBack;
        std::vector<const char*> tasks; // running when the link drops
    } cases[] = {
        {"loading, link down", false, {"0"}},
        {"loading and erasing, link down", false, {"0", "2"}},
        {"loading, link back", true, {"0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SystemPage t;
        // The second case has two tasks running at once, so the link drop has to forget both of
        // them and not just the latest.
        for (const char* task : c.tasks)
            t.rig.report(task, "STL_MgrStillsState", "1");
        t.rig.setFrameLink(false);
        if (c.linkBack)
            t.rig.setFrameLink(true);
        // Throws away whatever the reports and link changes sent, so that the next takeSent()
        // holds the triple of the Save All press alone.
        t.rig.takeSent();
        ASSERT_TRUE(t.rig.pressToolBar(kSystemSaveIndex));
        EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("System", "SystemState", 1)}));
        // No refusal, and no "saved" message either: that one follows the controller's answer,
        // which this test does not report.
        EXPECT_FALSE(systemGlobalPopup()->isVisible());
        ASSERT_TRUE(t.rig.pressToolBar(kSystemBackupIndex));
        EXPECT_NE(t.rig.page(), t.page) << "Backup and Restore opens its page";
        EXPECT_FALSE(systemGlobalPopup()->isVisible());
    }
}

TEST(SystemScreen, reportsShowOnThePage) {
    SystemPage t;
    TouchButton* lock = t.page->hToolBar()->buttons().value(kSystemLockIndex);

    // A lock reported by the controller has to bring the page to the same state as a local press,
    // with the button checked and the pop-up open, but without the triple that a press sends.
    t.rig.report("", "HWUserPanelLock", "LOCK_ON");
    EXPECT_TRUE(lock->isChecked());
    ASSERT_TRUE(systemTopLevelPopup()->isVisible());
    EXPECT_EQ(systemTopLevelPopup()->titleLabel()->text(), QStringLiteral("ZRV-5104 GUI is locked"));
    t.rig.report("", "HWUserPanelLock", "LOCK_OFF");
    EXPECT_FALSE(lock->isChecked());
    EXPECT_FALSE(systemTopLevelPopup()->isVisible());
    // Taken after both reports, so it covers LOCK_ON as well as LOCK_OFF.
    EXPECT_TRUE(t.rig.takeSent().empty()) << "a reported lock is never sent back";

    t.rig.report("System", "SystemState", "0");
    ASSERT_TRUE(systemGlobalPopup()->isVisible());
    EXPECT_EQ(systemGlobalPopup()->titleLabel()->text(), QStringLiteral("<B>Save All</B>"));
    EXPECT_EQ(systemGlobalPopup()->firstMessageLabel()->text(),
              QStringLiteral("All system setup data has been saved in non-volatile memory."));
}

// The controller answers Save All with 0 once everything is saved and with the failed step's status otherwise: only
// the first reads as saved.
TEST(SystemScreen, saveAllAnswerSaysSavedOnlyWhenEverythingWasSaved) {
    const struct {
        const char* answer;
        const char* text;
    } cases[] = {
        {"0", "All system setup data has been saved in non-volatile memory."},
        {"-9999", "Not all system setup data could be saved in non-volatile memory."},
        {"-9989", "Not all system setup data could be saved in non-volatile memory."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        SystemPage t;
        t.rig.report("System", "SystemState", c.answer);
        ASSERT_TRUE(systemGlobalPopup()->isVisible());
        EXPECT_EQ(systemGlobalPopup()->titleLabel()->text(), QStringLiteral("<B>Save All</B>"));
        EXPECT_EQ(systemGlobalPopup()->firstMessageLabel()->text(), QString::fromLatin1(c.text));
        // Hidden before the next case so that a message still on display cannot satisfy that
        // case's visibility check.
        DUZUtilities::HideGlobalMessage();
    }
}

// The comparison ignores what follows a space or a comma: "1.2.3 build 7" and "1.2.3,rc" both
// agree with "1.2.3", while "1.3.0" against "1.2.9" is a mismatch shown in red.
TEST(SystemScreen, versionsDecideTheFrameStatus) {
    const struct {
        const char* frameVersion;
        const char* ctrlVersion;
        const char* status;
        QColor color;
    } cases[] = {
        {"1.2.3 build 7", "1.2.3", "Connected", Colors::black},
        {"1.2.3,rc", "1.2.3", "Connected", Colors::black},
        {"1.3.0", "1.2.9", "Mismatch", Colors::red},
        {"", "1.2.9", "Connected", Colors::black},
    };
    for (const auto& c : cases) {
        SystemPage t;
        // Both versions are reported while the link is down, so the status read below is the one
        // worked out when the link comes up. The case of a version that arrives after the link is
        // covered by a later test.
        t.rig.setFrameLink(false);
        t.rig.report("Frame", "Ver", c.frameVersion);
        t.rig.report("Ctrl", "Ver", c.ctrlVersion);
        t.rig.setFrameLink(true);
        QTableWidgetItem* status = t.page->systemTable()->item(0, 1);
        EXPECT_EQ(status->text(), QString::fromLatin1(c.status)) << c.frameVersion;
        EXPECT_EQ(status->data(Qt::ForegroundRole).value<QColor>(), c.color) << c.frameVersion;
    }
    SystemPage down;
    down.rig.setFrameLink(false);
    EXPECT_EQ(down.page->systemTable()->item(0, 1)->text(), QStringLiteral("Not Connected"));
    // With the link down the cells hold a single space, not an empty text, so a comparison with an
    // empty string would fail here.
    EXPECT_EQ(down.page->systemTable()->item(0, 2)->text(), QStringLiteral(" "));
    EXPECT_EQ(down.page->chassisTable()->item(SystemScreen::CHASSIS_ME, 1)->text(), QStringLiteral(" "));
}

// How many active errors carry that error number (and, when given, that first parameter).
int systemErrorCount(ErrorEnumType error, const QString& p1 = QString()) {
    ErrorManager* errors = ErrorManager::pErrorManagerSingleton;
    int n = 0;
    // The manager is walked by index until it returns null, which marks the end of the active
    // errors. Without a manager the count is 0, which is why tests that expect no error assert the
    // singleton first.
    for (unsigned long i = 0; errors != nullptr && errors->getErrorInstance(i) != nullptr; ++i) {
        ErrorInstance* e = errors->getErrorInstance(i);
        // isNull() tells "no parameter asked for" apart from an empty one: the default QString is
        // null and matches any first parameter, whereas an empty but non-null string would have to
        // be equal to it.
        if (e->getErrorNumber().toInt() == static_cast<int>(error) && (p1.isNull() || e->parameter(1) == p1))
            ++n;
    }
    return n;
}

// A frame fitted with an M/E card in slot 8, inputs in 1 and 3 and an output card in 12; `extra` after it.
TEST(SystemScreen, cardAndReferenceReportsFillTheChassisTable) {
    // The first number of a slot report is the slot. "0 31" after it stands for an empty slot in
    // these tests, so "8 0 31" takes the M/E card out again. Slot 14 closes the list, and the
    // cases that add card reports repeat it after their own, so that the table is read after a
    // finished round.
    const std::vector<ReportedTriple> kSystemFitted = {
        {"", "ST_Slot", "1 2 1"},  {"", "ST_Slot", "3 2 2"},   {"", "ST_Slot", "8 2 0"},
        {"", "ST_Slot", "12 2 3"}, {"", "ST_Slot", "14 0 31"},
    };
    const struct {
        const char* what;
        std::vector<ReportedTriple> extra;
        int row;
        const char* text;
        QColor color;
    } cases[] = {
        {"M/E card present",
         {{"", "ST_MECard", "0 2 2 2"}, {"", "ST_Slot", "14 0 31"}},
         SystemScreen::CHASSIS_ME,
         "Present",
         Colors::white},
        {"M/E card in error",
         {{"", "ST_MECard", "0 3 2 2"}, {"", "ST_Slot", "14 0 31"}},
         SystemScreen::CHASSIS_ME,
         "Error",
         Colors::white},
        {"no M/E card",
         {{"", "ST_Slot", "8 0 31"}, {"", "ST_Slot", "14 0 31"}},
         SystemScreen::CHASSIS_ME,
         "Missing",
         Colors::red},
        {"multiviewer in slot 11",
         {{"", "ST_Slot", "11 2 5"}, {"", "ST_Slot", "14 0 31"}},
         SystemScreen::CHASSIS_MVR,
         "Present",
         Colors::white},
        {"multiviewer in slot 12 is not counted",
         {{"", "ST_Slot", "12 2 5"}, {"", "ST_Slot", "14 0 31"}},
         SystemScreen::CHASSIS_MVR,
         "N/A",
         Colors::white},
        {"universal inputs counted", {}, SystemScreen::CHASSIS_UIC, "1", Colors::white},
        {"output cards counted", {}, SystemScreen::CHASSIS_SOC, "1", Colors::white},
        {"free-running reference",
         {{"", "RT_VRef", "0"}},
         SystemScreen::CHASSIS_VIDEO_REFERENCE,
         "FreeRun",
         Colors::white},
        {"external reference, outputs not locked",
         {{"", "RT_VRef", "1"}, {"", "RT_VSync", "2"}, {"", "OS_OutSyncLock", "0"}},
         SystemScreen::CHASSIS_VIDEO_REFERENCE,
         "External, Not Locked",
         Colors::white},
        {"external reference, outputs locked",
         {{"", "RT_VRef", "1"}, {"", "RT_VSync", "2"}, {"", "OS_OutSyncLock", "1"}},
         SystemScreen::CHASSIS_VIDEO_REFERENCE,
         "External, Locked",
         Colors::white},
        {"external reference missing",
         {{"", "RT_VRef", "1"}, {"", "RT_VSync", "0"}},
         SystemScreen::CHASSIS_VIDEO_REFERENCE,
         "External, Missing",
         Colors::white},
    };
    for (const auto& c : cases) {
        SystemPage t;
        // The base frame comes first and the case's reports after it, so a later report for the
        // same slot replaces the earlier one. For example, "8 2 0" followed by "8 0 31" turns the
        // M/E row from fitted into "Missing" in red.
        for (const ReportedTriple& r : kSystemFitted)
            t.rig.report(r.device, r.property, QString::fromLatin1(r.value));
        for (const ReportedTriple& r : c.extra)
            t.rig.report(r.device, r.property, QString::fromLatin1(r.value));
        QTableWidgetItem* value = t.page->chassisTable()->item(c.row, 1);
        EXPECT_EQ(value->text(), QString::fromLatin1(c.text)) << c.what;
        EXPECT_EQ(value->data(Qt::ForegroundRole).value<QColor>(), c.color) << c.what;
    }
}

TEST(SystemScreen, meCardErrorIsPostedOnceAndClearedWhenPresent) {
    SystemPage t;
    ASSERT_NE(ErrorManager::pErrorManagerSingleton, nullptr);
    t.rig.report("", "ST_Slot", "8 2 0");
    // Taken as a baseline because the error number is a general one that something else may also
    // have posted. The checks below are relative to it.
    const int before = systemErrorCount(UnknownError);
    // The same card error is reported in two full rounds. The count has to rise by one, not two,
    // so a repeated report must find the error already active.
    for (int i = 0; i < 2; ++i) {
        t.rig.report("", "ST_MECard", "0 3 2 2");
        t.rig.report("", "ST_Slot", "14 0 31");
    }
    EXPECT_EQ(systemErrorCount(UnknownError), before + 1);
    // The present state alone clears the error; no further slot report is needed for it.
    t.rig.report("", "ST_MECard", "0 2 2 2");
    EXPECT_EQ(systemErrorCount(UnknownError), before);
}

// A bus button's source decides whether its input card is missing: a native card sits in slot 1, slot 2 is empty.
TEST(SystemScreen, inputCardCheckFollowsTheBusButtonSources) {
    const struct {
        const char* what;
        // The third and fifth rows differ only in inType: with 1 the button counts as assigned and
        // slot 2 is reported lost, with 0 the same crosspoint and module raise nothing. The fourth
        // row asks for module 2 while slot 1 holds a native card, so slot 1 counts as lost
        // although a card sits there.
        const char* busRow; // row|inType|matteSrc|srcType|xpt|pattern|Y|Cb|Cr|module|label
        // The slot whose card should be reported missing, or null when neither should be.
        const char* lostSlot;
    } cases[] = {
        {"DVE output 9-2 on crosspoint 0", "0|1|0|0|0|0|0|0|0|6|9-2", nullptr},
        {"slot 1's input 2 on its native card", "0|1|0|0|47|0|0|0|0|1|In2", nullptr},
        {"slot 2's input 1 with no card there", "0|1|0|0|21|0|0|0|0|1|In1", "2"},
        {"slot 1's input 1 read as a universal card's", "0|1|0|0|19|0|0|0|0|2|In1", "1"},
        {"an unassigned button", "0|0|0|0|21|0|0|0|0|1|In1", nullptr},
    };
    for (const auto& c : cases) {
        SystemPage t;
        ASSERT_NE(ErrorManager::pErrorManagerSingleton, nullptr);
        // The cards are reported before the bus row, so both slots are known when the button's
        // source is checked.
        t.rig.report("", "ST_Slot", "1 2 1");
        t.rig.report("", "ST_Slot", "2 0 31");
        t.rig.report(QStringLiteral("1"), QStringLiteral("BusMap"), QString::fromLatin1(c.busRow));
        for (const char* slot : {"1", "2"}) {
            // Both slots are checked in every case, so an error posted for the wrong slot fails as
            // well as a missing one.
            const bool lost = c.lostSlot != nullptr && QLatin1String(slot) == QLatin1String(c.lostSlot);
            EXPECT_EQ(systemErrorCount(InputCardLost, QString::fromLatin1(slot)), lost ? 1 : 0)
                << c.what << ", slot " << slot;
        }
    }
}

TEST(SystemScreen, frameVersionMismatchIsAnActiveErrorUntilTheVersionsAgree) {
    SystemPage t;
    ASSERT_NE(ErrorManager::pErrorManagerSingleton, nullptr);
    const QString product = QStringLiteral("ZRV-5104 GUI");
    t.rig.setFrameLink(false);
    t.rig.report("Frame", "Ver", "1.3.0");
    t.rig.report("Ctrl", "Ver", "1.2.9");
    t.rig.setFrameLink(true);
    EXPECT_EQ(systemErrorCount(FrameSwMismatch, product), 1);
    // Dropping the link takes the error away without any new version: a mismatch can only be
    // claimed against a connected frame.
    t.rig.setFrameLink(false);
    EXPECT_EQ(systemErrorCount(FrameSwMismatch, product), 0);
}

// After a reconnect (every software update ends in one) the frame reports its version once the link is back: each
// version is checked as it arrives, so the row and the error follow it, both ways.
TEST(SystemScreen, aVersionReportedAfterTheLinkIsBackIsChecked) {
    SystemPage t;
    ASSERT_NE(ErrorManager::pErrorManagerSingleton, nullptr);
    const QString product = QStringLiteral("ZRV-5104 GUI");
    // Held across all link changes below, so the test relies on the page updating this item in
    // place. Replacing the item would leave the pointer dangling.
    QTableWidgetItem* status = t.page->systemTable()->item(0, 1);
    t.rig.report("Ctrl", "Ver", "1.2.9");
    t.rig.report("Frame", "Ver", "1.2.9");
    ASSERT_EQ(status->text(), QStringLiteral("Connected"));

    const struct {
        const char* frameVersion;
        const char* status;
        QColor color;
        int errors;
    } steps[] = {
        {"1.3.0", "Mismatch", Colors::red, 1},
        {"1.3.0 build 2", "Mismatch", Colors::red, 1},
        {"1.2.9", "Connected", Colors::black, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.frameVersion);
        // A link drop forgets the frame's version but keeps the controller's "1.2.9". That is why
        // the second step reads "Connected" right after the link returns, although the first step
        // ended in a mismatch, and why a frame report alone is enough to decide the status again.
        t.rig.setFrameLink(false);
        ASSERT_EQ(status->text(), QStringLiteral("Not Connected"));
        t.rig.setFrameLink(true);
        EXPECT_EQ(status->text(), QStringLiteral("Connected")) << "no version known yet";
        t.rig.report("Frame", "Ver", s.frameVersion);
        EXPECT_EQ(status->text(), QString::fromLatin1(s.status));
        EXPECT_EQ(status->data(Qt::ForegroundRole).value<QColor>(), s.color);
        // The second step has a mismatch again and still expects one error, not two: the drop
        // removes the old error before the new report posts its own.
        EXPECT_EQ(systemErrorCount(FrameSwMismatch, product), s.errors);
    }
    // The controller's own version is checked the same way.
    t.rig.report("Ctrl", "Ver", "1.3.0");
    // The frame is still at "1.2.9" from the last step, so the controller's move to "1.3.0" is
    // what breaks the agreement this time.
    EXPECT_EQ(status->text(), QStringLiteral("Mismatch"));
    EXPECT_EQ(systemErrorCount(FrameSwMismatch, product), 1);
}

TEST(SystemResetScreen, answersSendExactlyTheirResetTriple) {
    const struct {
        int button;
        const char* answer;
        // The expected sends for the answer. Declining, by "No" or by the close button, sends
        // nothing; the two factory answers differ in the value alone, 1 or 2.
        std::vector<SentTriple> sends;
    } cases[] = {
        {kResetFactoryIndex, "Reset\nAll", {sent("0", "RST_SystemReset", "1")}},
        {kResetFactoryIndex, "Reset\nand\nSave IP", {sent("0", "RST_SystemReset", "2")}},
        {kResetFactoryIndex, "Close", {}},
        {kResetTo5104Index, "Yes", {sent("1", "RST_SystemReset", "0")}},
        {kResetTo5104Index, "No", {}},
        {kResetSoftFrameIndex, "Yes", {sent("2", "RST_SystemReset", "0")}},
        {kResetSoftFrameIndex, "No", {}},
    };
    for (const auto& c : cases) {
        SystemPage t;
        ASSERT_TRUE(t.showResetPage());
        ASSERT_TRUE(t.rig.pressToolBar(c.button)) << c.button;
        ASSERT_TRUE(answerSystemPopup(systemGlobalPopup(), c.answer)) << c.button << ' ' << c.answer;
        EXPECT_EQ(t.rig.takeSent(), c.sends) << c.button << ' ' << c.answer;
        // The answer is taken once: a later message's answer is not the page's.
        DUZUtilities::ShowGlobalMessage(QStringLiteral("other"), QStringLiteral("other"), eSeverityCautionYesNo, true);
        // "Yes" is also the confirming answer of two reset questions, so a page still listening to
        // the shared pop-up would send its reset here. Running this after the declined cases too
        // shows that a refusal also ends the page's interest.
        ASSERT_TRUE(answerSystemPopup(systemGlobalPopup(), "Yes"));
        EXPECT_TRUE(t.rig.takeSent().empty()) << c.button << ' ' << c.answer;
    }
}

TEST(SystemResetScreen, opensWithItsToolBarAndFollowsTheFrameLink) {
    SystemPage t;
    ASSERT_TRUE(t.showResetPage());
    EXPECT_EQ(t.rig.prompt(), QStringLiteral("Reset the Control Panel and ZRV-5300"));
    EXPECT_EQ(t.rig.toolBarStates(), "E--EE----E");
    EXPECT_EQ(t.rig.toolBarTexts().value(kResetTo5104Index), QStringLiteral("Reset\nTo 5104\nDefaults"));
    const QString overview = SystemResetScreen::getLabelText();
    EXPECT_EQ(overview.count(QStringLiteral("<li><B>")), 3);
    for (const char* function : {"Factory Reset:", "Reset To 5104 Defaults:", "Soft Reset ZRV-5300:"})
        EXPECT_TRUE(overview.contains(QString::fromLatin1(function))) << function;

    // Only the soft reset of the frame, at place 4, depends on the link: its E becomes d, while
    // the two other resets and the back button stay usable.
    t.rig.setFrameLink(false);
    EXPECT_EQ(t.rig.toolBarStates(), "E--Ed----E");
    t.rig.setFrameLink(true);
    EXPECT_EQ(t.rig.toolBarStates(), "E--EE----E");

    ASSERT_TRUE(t.rig.pressToolBar(kSystemBackIndex));
    EXPECT_EQ(t.rig.title(), QStringLiteral("System Menu"));
    EXPECT_FALSE(systemGlobalPopup()->isVisible());
}

TEST(SystemBackupRestoreScreen, backupHoldsTheBackupRegisterAndRestoreNeedsData) {
    SystemPage t;
    ASSERT_TRUE(t.showBackupPage());
    EXPECT_EQ(t.rig.toolBarStates(), "EE-------E");
    QTemporaryDir backupDir;

    // Cancelled: nothing sent, nothing shown.
    SystemPage::answerNextDialog(QString());
    // The press returns after the dialog has been closed, so its results can be checked on the
    // next line without waiting.
    ASSERT_TRUE(t.rig.pressToolBar(kBackupSystemIndex));
    EXPECT_TRUE(t.rig.takeSent().empty());
    EXPECT_FALSE(systemGlobalPopup()->isVisible());

    SystemPage::answerNextDialog(backupDir.path());
    ASSERT_TRUE(t.rig.pressToolBar(kBackupSystemIndex));
    // The frame settings are asked for first and the end of the backup is announced last. The list
    // comparison checks this order as well as the content.
    EXPECT_EQ(t.rig.takeSent(),
              (std::vector<SentTriple>{sent("BackupFrameSettings", "SYS_BackupRestoreProperty", "Frame.txt"),
                                       sent("BackupDone", "SYS_BackupRestoreProperty", "Frame.txt")}));
    // The copy goes into a ZRVData folder below the chosen one, and restore later expects the same
    // layout when it is given the same folder.
    EXPECT_EQ(SystemPage::readFile(backupDir.path() + QStringLiteral("/ZRVData/SystemVars.txt")), "live");
    EXPECT_EQ(systemGlobalPopup()->firstMessageLabel()->text(), QStringLiteral("System backup complete."));
    answerSystemPopup(systemGlobalPopup(), "Close");

    // A folder without "ZRVData": the attempt is logged, the message says why and the live data stays.
    QTemporaryDir emptyDir;
    SystemPage::answerNextDialog(emptyDir.path());
    {
        // The capture lives just for this block, so it holds the log of this restore attempt and
        // nothing from the backup before it.
        MessageCapture capture;
        ASSERT_TRUE(t.rig.pressToolBar(kRestoreSystemIndex));
        EXPECT_TRUE(capture.Contains(("Restore directory " + emptyDir.path() + "/ZRVData to ").toStdString()))
            << capture.All();
    }
    EXPECT_TRUE(t.rig.takeSent().empty());
    EXPECT_TRUE(systemGlobalPopup()->firstMessageLabel()->text().contains(QStringLiteral("does not contain")));
    EXPECT_EQ(SystemPage::readFile(t.liveFile("SystemVars.txt")), "live");
    answerSystemPopup(systemGlobalPopup(), "Close");

    // Into its own source: refused before anything is sent, and the live data stays whole.
    SystemPage::answerNextDialog(t.programDir.path() + QStringLiteral("/ZRVData/MEM"));
    ASSERT_TRUE(t.rig.pressToolBar(kBackupSystemIndex));
    EXPECT_TRUE(t.rig.takeSent().empty());
    EXPECT_TRUE(systemGlobalPopup()->firstMessageLabel()->text().startsWith(QStringLiteral("System backup refused")));
    // The copy would have gone to ZRVData/MEM/ZRVData, inside the very tree being read. Its
    // absence shows that the refusal came before any folder was created.
    EXPECT_FALSE(QFileInfo::exists(t.liveFile("MEM/ZRVData")));
    answerSystemPopup(systemGlobalPopup(), "Close");

    // A real restore replaces the live files, tells the controller that the restored files wait for Restart, and
    // asks to restart; "Restart" restarts through the controller.
    SystemPage::writeFile(backupDir.path() + QStringLiteral("/ZRVData/SystemVars.txt"), "backup");
    // The backup file was changed just above from its copied "live" to "backup". Without that,
    // source and target would be equal and a restore that copied nothing would pass.
    SystemPage::answerNextDialog(backupDir.path());
    ASSERT_TRUE(t.rig.pressToolBar(kRestoreSystemIndex));
    EXPECT_EQ(t.rig.takeSent(),
              (std::vector<SentTriple>{sent("RestoreDone", "SYS_BackupRestoreProperty", QStringLiteral("Frame.txt"))}));
    EXPECT_EQ(SystemPage::readFile(t.liveFile("SystemVars.txt")), "backup");
    EXPECT_EQ(systemGlobalPopup()->severity(), eSeverityNoteRestart);
    // The worker stays in this state until the message is answered, and returns to idle once the
    // restart has been sent.
    EXPECT_EQ(t.page->backupRestoreScreen()->worker()->state(), SystemBackupRestoreThread::kRestartPending);
    // In this message the restart sits on the close button, so the "Close" keyword is what
    // triggers it; there is no way here to dismiss the message without the restart triple.
    ASSERT_TRUE(answerSystemPopup(systemGlobalPopup(), "Close"));
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("UpdateSoftware", "SYS_SoftwareUpdateProperty", "0")}));
    EXPECT_EQ(t.page->backupRestoreScreen()->worker()->state(), SystemBackupRestoreThread::kIdle);

    ASSERT_TRUE(t.rig.pressToolBar(kSystemBackIndex));
    EXPECT_EQ(t.rig.title(), QStringLiteral("System Menu"));
}

// Backup and restore are refused at the page's own buttons while the frame's still store loads, with the System
// menu's message: the page shown before the load began (the menu's check long past), and a load reported while the
// folder dialog is open. Nothing is sent (no save, no backup register), nothing is copied either way.
TEST(SystemBackupRestoreScreen, stillsTaskRefusesBackupAndRestoreAtTheAction) {
    const struct {
        const char* what;
        int button;
        // Chooses when the load is reported: before the press, or from inside the open dialog. The
        // second needs the check to be made again after the folder was chosen.
        bool whileDialogOpen;
    } cases[] = {
        {"backup, load reported on the page", kBackupSystemIndex, false},
        {"backup, load reported while the dialog is open", kBackupSystemIndex, true},
        {"restore, load reported on the page", kRestoreSystemIndex, false},
        {"restore, load reported while the dialog is open", kRestoreSystemIndex, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SystemPage t;
        ASSERT_TRUE(t.showBackupPage());
        QTemporaryDir backupDir;
        // The folder is a valid restore source, so the restore cases cannot be refused merely for
        // lacking ZRVData. Its file says "backup" and the live one "live", so a copy in either
        // direction would be noticed.
        QDir(backupDir.path()).mkpath(QStringLiteral("ZRVData"));
        SystemPage::writeFile(backupDir.path() + QStringLiteral("/ZRVData/SystemVars.txt"), "backup");
        bool dialogShown = false;
        if (c.whileDialogOpen) {
            // Stands in for answerNextDialog() because the load has to be reported between the
            // dialog opening and its acceptance. Capturing t and dialogShown by reference is fine
            // since the press below blocks until the dialog is done.
            QTimer::singleShot(0, [&t, &dialogShown, folder = backupDir.path()] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                if (dialog == nullptr)
                    return;
                dialogShown = true;
                t.rig.report("0", "STL_MgrStillsState", "1");
                dialog->setDirectory(folder);
                dialog->selectFile(folder);
                QMetaObject::invokeMethod(dialog, "accept");
            });
        } else {
            t.rig.report("0", "STL_MgrStillsState", "1");
            // The answer is queued even though a refusal is expected first: if a dialog did open,
            // it would be closed and the checks would fail instead of the test hanging.
            SystemPage::answerNextDialog(backupDir.path());
        }
        t.rig.takeSent();
        ASSERT_TRUE(t.rig.pressToolBar(c.button));
        // In the dialog cases this proves that the load was really reported from inside the
        // dialog. Otherwise the timer could have fired too early and the case would have tested
        // something else.
        EXPECT_EQ(dialogShown, c.whileDialogOpen);
        EXPECT_TRUE(t.rig.takeSent().empty());
        EXPECT_EQ(SystemPage::readFile(t.liveFile("SystemVars.txt")), "live");
        EXPECT_EQ(SystemPage::readFile(backupDir.path() + QStringLiteral("/ZRVData/SystemVars.txt")), "backup");
        EXPECT_EQ(t.page->backupRestoreScreen()->worker()->state(), SystemBackupRestoreThread::kIdle);
        ASSERT_TRUE(systemGlobalPopup()->isVisible());
        EXPECT_EQ(systemGlobalPopup()->severity(), eSeverityError);
        EXPECT_EQ(systemGlobalPopup()->titleLabel()->text(), QStringLiteral("Loading background task in process"));
        EXPECT_EQ(systemGlobalPopup()->firstMessageLabel()->text(),
                  QStringLiteral("Loading background task in process.<br>Unable to process backup and restore at "
                                 "this time."));
        answerSystemPopup(systemGlobalPopup(), "Close");
    }
}

// The controller answers the backup's save and register store at once, inside the set: a file it could not write
// makes the backup a failed one, though the copy itself went.
TEST(SystemBackupRestoreScreen, aBackupWhoseSaveFailedSaysItFailed) {
    const struct {
        const char* answer;
        const char* message;
    } cases[] = {
        {"0", "System backup complete."},
        {"-9999", "System backup failed.  Please make sure the drive is not write-protected/out of space."},
        {"-9996", "System backup failed.  Please make sure the drive is not write-protected/out of space."},
        {nullptr, "System backup complete."},
    };
    // All cases share one page and one folder. The last case gives no answer after two failed ones
    // and still expects success, so a failure must not carry over to the next backup.
    SystemPage t;
    ASSERT_TRUE(t.showBackupPage());
    QTemporaryDir backupDir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer != nullptr ? c.answer : "no answer");
        // Runs inside the set, after the triple has been recorded, so back() is the one being
        // sent. Reporting from here gives the page its answer before the send returns. BackupDone
        // is left unanswered, so the expected message depends on the save's answer alone.
        t.rig.controller.onSet = [&t, &c] {
            const SentTriple& last = t.rig.controller.triples.back();
            if (c.answer != nullptr && last.device == QLatin1String("BackupFrameSettings"))
                t.rig.report(last.device, last.property, QString::fromLatin1(c.answer));
        };
        SystemPage::answerNextDialog(backupDir.path());
        ASSERT_TRUE(t.rig.pressToolBar(kBackupSystemIndex));
        // Removed before the iteration ends because the callback refers to the loop's case, and a
        // later set would otherwise answer on behalf of a finished one.
        t.rig.controller.onSet = nullptr;
        // The same two triples are expected whatever the answer was: a failed save changes the
        // message, but BackupDone is still sent.
        EXPECT_EQ(t.rig.takeSent(),
                  (std::vector<SentTriple>{sent("BackupFrameSettings", "SYS_BackupRestoreProperty", "Frame.txt"),
                                           sent("BackupDone", "SYS_BackupRestoreProperty", "Frame.txt")}));
        EXPECT_EQ(systemGlobalPopup()->firstMessageLabel()->text(), QString::fromLatin1(c.message));
        answerSystemPopup(systemGlobalPopup(), "Close");
    }
}

} // namespace

namespace {

// Sets the program-wide shutdown flag for one case and clears it again when the case ends.
class SystemShutdownFlag {
public:
    SystemShutdownFlag() { CSystemUtil::SetSystemIsShuttingDown(); }
    ~SystemShutdownFlag() { CSystemUtil::s_bSystemShuttingDown = false; }
    // A copy would clear the flag when it is destroyed, while the original still counts on it
    // being set.
    SystemShutdownFlag(const SystemShutdownFlag&) = delete;
    SystemShutdownFlag& operator=(const SystemShutdownFlag&) = delete;
};

// The backup page's worker lives for the program: the page going away leaves it waiting.
TEST(SystemBackupRestoreScreen, workerOutlivesItsPage) {
    // A QPointer turns null when its object is deleted, so the checks after the block can tell a
    // deleted worker from one that has stopped.
    QPointer<SystemBackupRestoreThread> worker;
    {
        SystemPage t;
        worker = t.page->backupRestoreScreen()->worker();
        ASSERT_FALSE(worker.isNull());
        EXPECT_TRUE(worker->isRunning());
    }
    ASSERT_FALSE(worker.isNull());
    EXPECT_TRUE(worker->isRunning());
}

// The backup worker ends of its own once the program shuts down: at once when it starts after the flag is set, and
// on its next wake-up (after reporting the idle state) when the flag is set while it waits.
TEST(SystemBackupRestoreThread, endsWhenItWakesDuringShutdown) {
    for (const bool setBeforeStart : {true, false}) {
        SystemBackupRestoreThread worker;
        // Atomic because the count is raised in the worker's thread and read in the test's.
        std::atomic<int> reports{0};
        // A direct connection runs the lambda in the thread that emits. A queued one would need
        // the test's event loop to deliver it, and no such loop runs here, so the count would stay
        // 0.
        QObject::connect(
            &worker, &SystemBackupRestoreThread::updateThreadStateChange, &worker, [&reports](int) { ++reports; },
            Qt::DirectConnection);
        // Optional so that the flag can be set at either of two points and still be cleared at the
        // end of each round. Being declared after the worker, it is destroyed before it.
        std::optional<SystemShutdownFlag> flag;
        if (setBeforeStart)
            flag.emplace();
        worker.start();
        if (!setBeforeStart) {
            // Wake the worker until it has reported once, so it is known to be in its loop.
            for (int tries = 0; reports == 0 && tries < 200; ++tries) {
                // Exchanging idle for idle leaves the state as it is; the call is made for the
                // wake-up. The wait that follows gives the worker up to 10 ms, so 200 tries limit
                // the loop to about two seconds.
                worker.exchangeState(SystemBackupRestoreThread::kIdle, SystemBackupRestoreThread::kIdle);
                worker.wait(QDeadlineTimer(10));
            }
            // Stops here if the worker has not been seen in its loop. Setting the flag any earlier
            // could make this round the same as the one where it is set before the start.
            ASSERT_GT(reports, 0);
            flag.emplace();
        }
        // A deadline of 0 just asks whether the thread has already finished. If not, the loop
        // wakes it repeatedly, since a worker that is waiting notices the flag after a wake-up.
        bool ended = worker.wait(QDeadlineTimer(0));
        for (int tries = 0; !ended && tries < 200; ++tries) {
            worker.exchangeState(SystemBackupRestoreThread::kIdle, SystemBackupRestoreThread::kIdle);
            ended = worker.wait(QDeadlineTimer(10));
        }
        EXPECT_TRUE(ended) << setBeforeStart;
        // A worker started after the flag must end without a single report; in the other round the
        // loop above has already required at least one.
        EXPECT_EQ(reports > 0, !setBeforeStart) << setBeforeStart;
    }
}

} // namespace
