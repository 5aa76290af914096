/*
 * Tests the popup that shows the most important active error with its help page. The manager
 * creates the popup, keeps it in pErrorPopup and deletes it when it is itself deleted;
 * showPopupDialog opens it on the first entry of the list. Errors therefore have to be posted
 * before the popup is asked for, as an empty list opens nothing. The main window comes first in
 * the fixture because the popup takes it as parent and derives its place and size from it.
 */
#include "gui/kit/TouchButton.h"
#include "gui/shell/messages/ErrorManager.h"
#include "gui/shell/messages/ErrorPopupWindow.h"

#include "support/GuiApplication.h"
#include "support/MainWindowStandIn.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include <memory>

namespace {

class ErrorPopupWindowTest : public ::testing::Test {
protected:
    ErrorPopupWindowTest() {
        ensureGuiApplication();
        main = std::make_unique<MainWindowStandIn>();
        main->show();
        ErrorManager::initErrorManager();
        errors = ErrorManager::pErrorManagerSingleton;
    }
    ~ErrorPopupWindowTest() override { ErrorManager::deleteErrorManager(); }

    static void click(TouchButton* button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5)); }

    std::unique_ptr<MainWindowStandIn> main;
    ErrorManager* errors = nullptr;
};

TEST_F(ErrorPopupWindowTest, coversTheMiddleTwoThirdsOfTheMainWindow) {
    errors->postError(VidRefLOS);
    errors->showPopupDialog(true);
    ErrorPopupWindow* popup = ErrorManager::pErrorPopup;
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->parentWidget(), main.get());
    EXPECT_TRUE(popup->isVisible());
    // The popup is a window of its own, so pos() is in screen coordinates and has to be mapped
    // back. For a main window of 800 by 600, two thirds are 533 by 400, and half of what remains
    // is 133 by 100, with fractions dropped.
    EXPECT_EQ(QRect(main->mapFromGlobal(popup->pos()), popup->size()), QRect(133, 100, 533, 400));
    EXPECT_EQ(popup->titleLabel()->geometry(), QRect(1, 1, 60, 60));
    EXPECT_EQ(popup->messageLabel()->geometry(), QRect(62, 1, 470, 60));
    EXPECT_EQ(popup->closeButton()->geometry(), QRect(408, 2, 60, 56));
    // The rows join up: the help view starts at 61, below the title row, and ends at 61 + 278 =
    // 339, where the button strip starts. The strip ends at 399, one pixel short of the popup's
    // 400.
    EXPECT_EQ(popup->helpView()->geometry(), QRect(1, 61, 532, 278));
    EXPECT_EQ(popup->buttonStrip()->geometry(), QRect(1, 339, 532, 60));
    EXPECT_EQ(popup->viewButton()->geometry(), QRect(470, 2, 60, 56));
    EXPECT_EQ(popup->titleLabel()->text(), "Error");
    EXPECT_EQ(popup->viewButton()->text(), "View\nError\nInfo");
}

TEST_F(ErrorPopupWindowTest, showsTheMostImportantErrorWithItsPage) {
    errors->postError(FrameCardErr, 5, 0, 0);
    errors->postError(FrameConnectionLost, "Panel", "", "");
    errors->showPopupDialog(true);
    ErrorPopupWindow* popup = ErrorManager::getGlobalErrorPopup();
    // FrameCardErr was posted first, but the lost connection ranks above it, so the popup shows
    // that one.
    EXPECT_EQ(popup->messageLabel()->text(), "Panel has lost the connection to the ZRV-5300");
    EXPECT_TRUE(popup->helpView()->toPlainText().contains("Frame Connection Lost"));
}

TEST_F(ErrorPopupWindowTest, anEmptyListShowsNothingUnlessAskedDirectly) {
    errors->showPopupDialog(true);
    // With no error posted the popup is not even created, let alone shown.
    EXPECT_TRUE(ErrorManager::pErrorPopup.isNull());

    ErrorPopupWindow* popup = ErrorManager::getGlobalErrorPopup();
    errors->postError(VidRefLOS);
    errors->showPopupDialog(false);
    // Passing false keeps the popup hidden although an error is now active.
    EXPECT_FALSE(popup->isVisible());
    errors->removeError(VidRefLOS, "", "", "");

    // Calling display directly skips the check for an empty list, so the popup opens with its
    // replacement text.
    popup->display();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->messageLabel()->text(), "No Error Info Available");
    EXPECT_EQ(popup->helpView()->toPlainText(), "No Error Info Available");
}

TEST_F(ErrorPopupWindowTest, viewButtonOpensTheErrorListAndCloses) {
    errors->postError(VidRefNotLocked);
    errors->showPopupDialog(true);
    ErrorPopupWindow* popup = ErrorManager::getGlobalErrorPopup();
    QSignalSpy answers(popup, &ErrorPopupWindow::signalErrorPopupWindowButtonClick);
    click(popup->viewButton());
    // The page is made the active screen; the main menu's own show-menu request is not used.
    EXPECT_EQ(main->property("activeScreen").toString(), "System Menu > Diagnostics > View Errors");
    EXPECT_TRUE(main->menusShown.isEmpty());
    EXPECT_FALSE(popup->isVisible());
    ASSERT_EQ(answers.count(), 1);
    // The view button gives the same answer as the close button, so a receiver cannot tell the two
    // apart by it.
    EXPECT_EQ(answers.at(0).at(0).value<eErrorPopupWindowButton>(), eErrorPopupButtonClose);

    errors->showPopupDialog(true);
    click(popup->closeButton());
    EXPECT_FALSE(popup->isVisible());
    // The spy still counts on the same object, so closing hides the popup and the next
    // showPopupDialog uses it again.
    EXPECT_EQ(answers.count(), 2);
    EXPECT_TRUE(main->menusShown.isEmpty());
}

TEST_F(ErrorPopupWindowTest, goesWithTheManager) {
    errors->postError(VidRefLOS);
    errors->showPopupDialog(true);
    // A QPointer turns null when its object is destroyed, so this shows that the popup was deleted
    // and not just hidden.
    QPointer<ErrorPopupWindow> popup = ErrorManager::pErrorPopup;
    ErrorManager::deleteErrorManager();
    EXPECT_TRUE(popup.isNull());
    EXPECT_EQ(ErrorManager::pErrorManagerSingleton, nullptr);
    // Gives the fixture's destructor a manager to delete again. The errors member still holds the
    // old address and must not be used after this point.
    ErrorManager::initErrorManager();
}

} // namespace
