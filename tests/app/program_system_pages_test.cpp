// The running program against the fake frame, driven at the system family's pages: a backup leaves the frame's
// settings (register 9999) in the backup and not in the live data directory, a soft reset of the frame reaches it
// as a command, and the frame's software version reaches the System menu's status table.
#include "ProgramPageSession.h"

#include "foundation/ProgramPath.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/system/SystemScreen.h"
#include "gui/shell/messages/MessageWindow.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <string>

namespace {

constexpr int kSystemProgramBackup = 0, kSystemProgramSoftFrameReset = 4;

// The next directory dialog is answered with that folder.
void chooseSystemProgramFolder(const QString& folder) {
    QTimer::singleShot(0, [folder] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            dialog->setDirectory(folder);
            dialog->selectFile(folder);
            QMetaObject::invokeMethod(dialog, "accept");
        }
    });
}

TEST(ProgramSystemPages, backupHoldsTheFrameSettingsAndTheLiveDirectoryDoesNot) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    MenuScreen* page = session.showPage("System Menu > Backup and Restore");
    ASSERT_NE(page, nullptr);
    QTemporaryDir backupDir;
    const QString live = QString::fromStdString(GetProgramExecPath()) + QStringLiteral("/ZRVData/");
    const QString copy = backupDir.path() + QStringLiteral("/ZRVData/");

    chooseSystemProgramFolder(backupDir.path());
    ASSERT_TRUE(session.press(page->hToolBar()->buttons().at(kSystemProgramBackup)));
    for (const char* name : {"MEMFrame9999.txt", "MEMCtrl9999.txt"}) {
        EXPECT_GT(QFileInfo(copy + QLatin1String(name)).size(), 0) << name << " missing from the backup";
        EXPECT_FALSE(QFileInfo::exists(live + QLatin1String(name))) << name << " left in the live directory";
    }
    EXPECT_TRUE(QFileInfo::exists(copy + QStringLiteral("SysVar.txt")));
    auto* popup = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->firstMessageLabel()->text(), QStringLiteral("System backup complete."));
}

TEST(ProgramSystemPages, softResetOfTheFrameReachesItAsACommand) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    MenuScreen* page = session.showPage("System Menu > Reset");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(session.press(page->hToolBar()->buttons().at(kSystemProgramSoftFrameReset)));
    auto* popup = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
    ASSERT_NE(popup, nullptr);
    TouchButton* yes = nullptr;
    for (TouchButton* button : popup->buttons()) {
        if (button->isVisible() && button->text() == QLatin1String("Yes"))
            yes = button;
    }
    ASSERT_TRUE(session.press(yes));
    const auto document =
        session.waitForCommand([](const std::string& d) { return d.find("<Reset>0</Reset>") != std::string::npos; });
    EXPECT_TRUE(document.has_value()) << "no reset reached the frame";
}

TEST(ProgramSystemPages, theFrameVersionReachesTheStatusTable) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* page = dynamic_cast<SystemScreen*>(session.showPage("System Menu"));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(session.frame().PushStatus("<Frame Num=\"0\"><CmdType>4</CmdType><SWVrsn>7.4.1</SWVrsn></Frame>"), 1);
    EXPECT_TRUE(
        ProcessEventsUntil([&] { return page->systemTable()->item(0, 2)->text() == QLatin1String("7.4.1"); }, 10000))
        << page->systemTable()->item(0, 2)->text().toStdString();
}

} // namespace
