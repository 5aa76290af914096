// The running program against the fake frame, driven at the software, log and error list pages: Restart after a frame
// upload has the frame install the bundle, hiding the log page has the frame empty its log, and the error pop-up's
// "View Error Info" opens the error list with the error in it.
#include "ProgramPageSession.h"

#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/system/SystemErrorScreen.h"
#include "gui/menus/system/SystemLogScreen.h"
#include "gui/menus/system/SystemSoftwareScreen.h"
#include "gui/menus/system/SystemSoftwareUpdateThread.h"
#include "gui/shell/messages/ErrorManager.h"
#include "gui/shell/messages/ErrorPopupWindow.h"
#include "gui/shell/messages/MessageWindow.h"

#include <gtest/gtest.h>

#include <QTest>

#include <string>

namespace {

bool softwareProgramHas(const std::string& document, const char* fragment) {
    return document.find(fragment) != std::string::npos;
}

// The diagnostics page builds the error list and log pages; where it is not built yet, they are built as it does.
template <class Page> Page* softwareProgramPage(ProgramPageSession& session, const char* title) {
    if (auto* page = dynamic_cast<Page*>(MenuScreen::getScreen(QString::fromLatin1(title))))
        return page;
    auto* page = new Page(&session.window());
    session.window().doLayout();
    return page;
}

TEST(ProgramSoftwarePages, restartAfterTheUploadHasTheFrameInstallTheBundle) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* page = dynamic_cast<SystemSoftwareScreen*>(session.showPage("System Menu > Software"));
    ASSERT_NE(page, nullptr);
    // The upload itself is covered against a fake FTP server; here the page stands where a finished one leaves it.
    page->updateThread()->setState(SystemSoftwareUpdateThread::FrameUploadComplete);
    auto* popup = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible() && popup->severity() == eSeverityNoteRestart; }, 10000));
    ASSERT_TRUE(session.press(popup->closeButton()));
    const auto document = session.waitForCommand(
        [](const std::string& d) { return softwareProgramHas(d, "<Install>FrameTarball.tar.gz</Install>"); });
    EXPECT_TRUE(document.has_value()) << "no install command reached the frame";
}

TEST(ProgramSoftwarePages, hidingTheLogPageHasTheFrameEmptyItsLog) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    softwareProgramPage<SystemLogScreen>(session, "System Menu > Diagnostics > View Log");
    ASSERT_NE(session.showPage("System Menu > Diagnostics > View Log"), nullptr);
    session.frame().ClearReceived();
    ASSERT_NE(session.showPage("System Menu"), nullptr);
    const auto document = session.waitForCommand(
        [](const std::string& d) { return softwareProgramHas(d, "SystemCard") && softwareProgramHas(d, "<Clear"); });
    EXPECT_TRUE(document.has_value()) << "no clear-log command reached the frame";
}

TEST(ProgramSoftwarePages, viewErrorInfoOpensTheErrorList) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    auto* errors = softwareProgramPage<SystemErrorScreen>(session, "System Menu > Diagnostics > View Errors");
    ErrorManager* manager = ErrorManager::pErrorManagerSingleton;
    ASSERT_NE(manager, nullptr);
    manager->postError(DisplayFailure, GetProductName(), QString(), QString());
    ErrorPopupWindow* popup = ErrorManager::getGlobalErrorPopup();
    ASSERT_NE(popup, nullptr);
    popup->display();
    ASSERT_TRUE(session.press(popup->viewButton()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return errors->isVisible(); }, 10000));
    bool listed = false;
    for (int row = 0; row < errors->table()->rowCount(); ++row)
        listed = listed || errors->table()->item(row, 2)->text() == QStringLiteral("20");
    EXPECT_TRUE(listed) << "the posted error is not in the list";
}

} // namespace
