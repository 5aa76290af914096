#include "foundation/LogManager.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/VerticalToolBar.h"
#include "gui/menus/MenuPages.h"
#include "gui/shell/MainMenuPages.h"
#include "gui/shell/MenuScreen.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/ErrorManager.h"
#include "gui/shell/messages/ErrorPopupWindow.h"

#include "support/GuiApplication.h"
#include "support/MessageCapture.h"
#include "support/RecordingController.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <QVariant>

#include <memory>
#include <string>
#include <vector>

namespace {

// Empty when the label's text fits inside the label at the label's own font, else what overflows by how much.
std::string overflow(const QLabel* label) {
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                      -label->margin());
    const QRect needed = QFontMetrics(label->font()).boundingRect(room, int(label->alignment()), label->text());
    std::string what;
    if (needed.width() > room.width())
        what += "width " + std::to_string(needed.width()) + " > " + std::to_string(room.width()) + " ";
    if (needed.height() > room.height())
        what += "height " + std::to_string(needed.height()) + " > " + std::to_string(room.height());
    return what;
}

// The window as the program builds it: the menu pages registered, the error manager up, the frame link down.
class MainMenuTest : public ::testing::Test {
protected:
    MainMenuTest() {
        ensureGuiApplication();
        LogManager::initLogManager(false);
        registerMenuPages();
        ErrorManager::initErrorManager();
        window = std::make_unique<TouchScreenWindow>(nullptr);
    }
    ~MainMenuTest() override {
        window.reset();
        ErrorManager::deleteErrorManager();
        SetMainMenuPageBuilder(nullptr);
    }

    VerticalToolBar* column() const { return window->mainMenuBar(); }
    TouchButton* button(int position) const { return column()->buttons().at(position); }
    // One letter per position: E enabled, d disabled.
    std::string enabledPositions() const {
        std::string line;
        for (TouchButton* b : column()->buttons())
            line += b->isEnabled() ? 'E' : 'd';
        return line;
    }
    void setFrameLink(bool up) {
        window->network().setEnetInfoConnected(NIC_INFO_FRAME, up);
        window->setUpMainMenuButtons();
    }
    QString activeTitle() const { return window->property("activeScreen").toString(); }
    std::vector<int> listedErrors() const {
        std::vector<int> numbers;
        for (unsigned long i = 0; ErrorInstance* e = ErrorManager::pErrorManagerSingleton->getErrorInstance(i); ++i)
            numbers.push_back(e->description()->errorNumber());
        return numbers;
    }
    void showUp() {
        window->show();
        QCoreApplication::processEvents();
    }

    std::unique_ptr<TouchScreenWindow> window;
};

// The older-configuration layout, which this system always runs: each position's caption and object name, and
// the pages in the order they registered (sub-pages right after the page that builds them).
TEST_F(MainMenuTest, buildsTheTwelvePositionsAndRegistersThePagesInOrder) {
    const struct {
        const char* caption;
        const char* objectName;
    } positions[] = {
        {"Trans", "TransitionsMenuScreen"},
        {"Wipes", "WipesMenuScreen"},
        {"Keys", "KeyerMenuScreen"},
        {"DVE", "DVEMenuScreen"},
        {"", "TempScreen"},
        {"Color\nBG", "ColorBackgroundMenuScreen"},
        {"Memory", "MemoryMenuScreen"},
        {"Stills", "StillsMenuScreen"},
        {"Screens", "ScreensScreen"},
        {"", "TempScreen"},
        {"System", "SystemMenuScreen"},
        {"", "TempScreen"},
    };
    ASSERT_EQ(column()->buttons().size(), 12);
    for (int p = 0; p < 12; ++p) {
        EXPECT_EQ(button(p)->text(), positions[p].caption) << p;
        EXPECT_EQ(button(p)->objectName(), positions[p].objectName) << p;
    }

    // Pages register in the order they are built; a page that builds sub-pages builds them right after itself.
    // The titles are checked as that order, not as fixed positions, so a new sub-page elsewhere moves nothing here.
    const QList<MenuScreen*>& pages = MenuScreen::_screens;
    const std::vector<std::vector<const char*>> runs = {
        {"Transition Menu", "Transition Menu > Out Trans Setup", "Wipe Menu", "Keyer Menu", "DVE Menu", "Temp",
         "Color Background Menu", "Memory Menu", "Stills Menu", "Screens Menu", "Temp", "System Menu",
         "System Menu > Backup and Restore", "System Menu > Reset", "System Menu > Communications Setup"},
        {"System Menu > Input", "System Menu > Input > Setup", "System Menu > Map Buttons"},
        {"System Menu > Multiviewer", "System Menu > Multiviewer > Output Setup",
         "System Menu > Multiviewer > Select Layout", "System Menu > Multiviewer > Select Colors",
         "System Menu > Multiviewer > Clock Setup"},
        {"System Menu > Widescreen Setup", "System Menu > Widescreen Setup > Select Type",
         "System Menu > Widescreen Setup > Setup", "System Menu > Out Setup", "System Menu > Out Setup > SOC Setup",
         "System Menu > Out Setup > SOC Setup > Advanced", "System Menu > Other Setup",
         "System Menu > Other Setup > Assign Remote Panels"},
        {"System Menu > Diagnostics", "System Menu > Diagnostics > T-Bar, Joystick, Knobs",
         "System Menu > Diagnostics > Tallies", "System Menu > Diagnostics > View Errors",
         "System Menu > Diagnostics > View Log"},
        {"System Menu > Output Test Patterns"},
    };
    int next = 0;
    for (const auto& run : runs) {
        int at = next;
        while (at < pages.size() && pages.at(at)->getTitle() != QString::fromLatin1(run.front()))
            ++at;
        ASSERT_LT(at, pages.size()) << run.front() << " is missing or out of order";
        for (std::size_t i = 0; i < run.size(); ++i) {
            ASSERT_LT(at + static_cast<int>(i), pages.size()) << run[i];
            EXPECT_EQ(pages.at(at + static_cast<int>(i))->getTitle(), run[i]) << at + static_cast<int>(i);
        }
        next = at + static_cast<int>(run.size());
    }
    EXPECT_EQ(pages.back()->getTitle(), "Temp");
    for (MenuScreen* page : pages)
        EXPECT_EQ(page->parentWidget(), window.get()) << page->getTitle().toStdString();
    EXPECT_EQ(pages.at(13)->objectName(), "SystemResetMenu");
    EXPECT_EQ(pages.at(12)->objectName(), "SystemBackupRestoreMenu");
    EXPECT_EQ(pages.at(1)->objectName(), "TransSetupSubScreen");
}

// The layout without the older configuration puts stills, aux and help where the older one has other pages.
TEST_F(MainMenuTest, eachLayoutHasItsPageAtEveryPosition) {
    const struct {
        const char* usual;
        const char* older;
    } titles[] = {
        {"Transition Menu", "Transition Menu"},
        {"Wipe Menu", "Wipe Menu"},
        {"Keyer Menu", "Keyer Menu"},
        {"DVE Menu", "DVE Menu"},
        {"Stills Menu", "Temp"},
        {"Color Background Menu", "Color Background Menu"},
        {"Memory Menu", "Memory Menu"},
        {"Temp", "Stills Menu"},
        {"Aux Menu", "Screens Menu"},
        {"Temp", "Temp"},
        {"System Menu", "System Menu"},
        {"Help Menu", "Temp"},
    };
    QWidget parent;
    for (int p = 0; p < 12; ++p) {
        for (const bool older : {false, true}) {
            std::unique_ptr<MenuScreen> page(createMainMenuPage(p, older, &parent));
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->getTitle(), older ? titles[p].older : titles[p].usual) << p;
        }
    }
    EXPECT_EQ(createMainMenuPage(12, true, &parent), nullptr);
    EXPECT_EQ(createMainMenuPage(-1, false, &parent), nullptr);
}

// A window built before any page builder is registered (the shell's own tests) has twelve empty positions, which
// are created disabled; the limited menu still enables the system position, which shows nothing.
TEST(MainMenuWithoutPages, everyPositionIsEmpty) {
    ensureGuiApplication();
    SetMainMenuPageBuilder(nullptr);
    TouchScreenWindow window(nullptr);
    ASSERT_EQ(window.mainMenuBar()->buttons().size(), 12);
    std::string enabled;
    for (TouchButton* b : window.mainMenuBar()->buttons()) {
        EXPECT_TRUE(b->text().isEmpty());
        enabled += b->isEnabled() ? 'E' : 'd';
    }
    EXPECT_EQ(enabled, "ddddddddddEd");
    EXPECT_TRUE(MenuScreen::_screens.isEmpty());
}

// Pages reach the main-menu column through the bridge, which finds it on the window that exists at the call.
TEST(MainMenuWithoutPages, theBridgeAnswersTheWindowsColumn) {
    ensureGuiApplication();
    SetMainMenuPageBuilder(nullptr);
    EXPECT_EQ(DUZUtilities::GetVerticalToolBar(), nullptr);
    {
        TouchScreenWindow window(nullptr);
        ASSERT_NE(window.mainMenuBar(), nullptr);
        EXPECT_EQ(DUZUtilities::GetVerticalToolBar(), window.mainMenuBar());
    }
    EXPECT_EQ(DUZUtilities::GetVerticalToolBar(), nullptr);
}

// Without the frame link only the memory and system buttons are usable (help has no page in this layout); with
// it, everything but the DVE button (until a DVE card reports) and the blank positions, and the stills button
// only while the system card's DDR memory is good.
TEST_F(MainMenuTest, limitedMenuUntilTheFrameLinkIsUpThenTheFullMenu) {
    EXPECT_EQ(enabledPositions(), "ddddddEdddEd");
    EXPECT_EQ(column()->getActiveButton(), -1) << "the first position was checked while built, then unchecked";
    EXPECT_TRUE(listedErrors().empty()) << "no page was on display, so nothing was lost";

    setFrameLink(true);
    EXPECT_EQ(enabledPositions(), "EEEddEEEEdEd");

    window->handleFrameHwErrors("FRM_SysCardDDRStatus", "FRM_HwStateProperty", "0");
    EXPECT_EQ(enabledPositions(), "EEEddEEdEdEd");
    EXPECT_EQ(listedErrors(), (std::vector<int>{205})) << "the cache's errors reach the error manager";
    setFrameLink(true);
    EXPECT_EQ(enabledPositions(), "EEEddEEdEdEd") << "the stills button keeps following the memory";

    window->handleFrameHwErrors("FRM_SysCardDDRStatus", "FRM_HwStateProperty", "1");
    EXPECT_EQ(enabledPositions(), "EEEddEEEEdEd");
    EXPECT_TRUE(listedErrors().empty());

    TouchScreenWindow::setButtonEnabled(MENU_MEMORY, false);
    setFrameLink(false);
    EXPECT_EQ(enabledPositions(), "ddddddddddEd") << "the memory button keeps its state";
    TouchScreenWindow::setButtonEnabled(MENU_MEMORY, true);
    setFrameLink(false);
    EXPECT_EQ(enabledPositions(), "ddddddEdddEd");
}

// The start-up state as the controller reports it through the dispatcher. The column is unusable from the
// controller's first "Init_State" until its main loop runs; the frame link alone chooses the limited or the full
// menu, also while the column is unusable, so both orders of the two reports end in the same menu.
TEST_F(MainMenuTest, startUpStateFollowsTheReportedInitStateAndFrameLink) {
    const struct {
        const char* property;
        const char* value;
        bool columnEnabled;
        const char* positions; // each button's own flag
        const char* usable;    // what the operator can press
    } steps[] = {
        {nullptr, nullptr, true, "ddddddEdddEd", "ddddddEdddEd"},
        {"Init_State", "0", false, "ddddddEdddEd", "dddddddddddd"},
        {"Init_State", "1", true, "ddddddEdddEd", "ddddddEdddEd"},
        {"FrameConnection", "127.0.0.1 1", true, "EEEddEEEEdEd", "EEEddEEEEdEd"},
        {"FrameConnection", "127.0.0.1 0", true, "ddddddEdddEd", "ddddddEdddEd"},
        // The program's own order: its main loop opens the frame link before it reports that it runs.
        {"Init_State", "0", false, "ddddddEdddEd", "dddddddddddd"},
        {"FrameConnection", "127.0.0.1 1", false, "EEEddEEEEdEd", "dddddddddddd"},
        {"Init_State", "1", true, "EEEddEEEEdEd", "EEEddEEEEdEd"},
    };
    for (const auto& step : steps) {
        const std::string name = step.property == nullptr ? "as built" : std::string(step.property) + " " + step.value;
        SCOPED_TRACE(name);
        if (step.property != nullptr)
            window->FrameValueChanged(QString(), step.property, QVariant(QString::fromLatin1(step.value)));
        EXPECT_EQ(column()->isEnabled(), step.columnEnabled);
        EXPECT_EQ(enabledPositions(), step.positions);
        // A button keeps its own flag; the toolkit delivers no press to a widget inside a disabled column.
        std::string usable;
        for (TouchButton* b : column()->buttons())
            usable += b->isEnabled() && b->QWidget::isEnabled() ? 'E' : 'd';
        EXPECT_EQ(usable, step.usable);
    }
}

TEST_F(MainMenuTest, setButtonEnabledIgnoresPositionsTheColumnDoesNotHave) {
    TouchScreenWindow::setButtonEnabled(static_cast<eMenuLabels>(12), true);
    TouchScreenWindow::setButtonEnabled(MENU_SCREENS, true);
    TouchScreenWindow::setButtonEnabled(static_cast<eMenuLabels>(-1), true);
    EXPECT_EQ(enabledPositions(), "ddddddEdddEd");
}

// Losing the link on a page that needs the frame moves the operator to the system page and raises error 100 with
// the product name; on a maintenance page the operator stays and nothing is raised. Regaining it ends the error.
TEST_F(MainMenuTest, losingTheFrameLinkLeavesOnlyThePagesThatWorkWithoutIt) {
    const struct {
        const char* page;
        const char* after;
        bool raised;
    } cases[] = {
        {"Keyer Menu", "System Menu", true},
        {"Memory Menu", "System Menu", true},
        {"System Menu > Diagnostics", "System Menu > Diagnostics", false},
        {"System Menu > Reset", "System Menu > Reset", false},
        {"System Menu", "System Menu", true},
    };
    showUp();
    for (const auto& c : cases) {
        setFrameLink(true);
        window->slotShowMenu(c.page, {});
        ASSERT_EQ(activeTitle(), c.page);
        setFrameLink(false);
        EXPECT_EQ(activeTitle(), c.after) << c.page;
        EXPECT_EQ(column()->getActiveButton(), MENU_SYSTEM) << c.page;
        EXPECT_EQ(column()->activePage(), 1) << c.page;
        EXPECT_EQ(listedErrors(), c.raised ? std::vector<int>{100} : std::vector<int>{}) << c.page;
        if (c.raised) {
            EXPECT_EQ(ErrorManager::pErrorManagerSingleton->getErrorInstance(0)->parameter(1), GetProductName());
        }
        setFrameLink(true);
        EXPECT_TRUE(listedErrors().empty()) << c.page;
    }
}

// The panel's holds ask for pages by title (a keyer, transition, wipe or clean-feed hold, the memory keypad's MENU).
// Without the frame link such a request opens only what the main menu offers; with it, any page.
TEST_F(MainMenuTest, withoutTheFrameLinkAMenuRequestOpensOnlyWhatTheMainMenuOffers) {
    showUp();
    const struct {
        const char* page;
        bool opensWithoutLink;
    } cases[] = {
        {"Keyer Menu", false},
        {"Transition Menu", false},
        {"Wipe Menu", false},
        {"System Menu > Clean Feed Setup", false},
        {"System Menu > Out Setup", false},
        {"Memory Menu", true}, // its button stays offered
        {"System Menu > Diagnostics", true},
        {"System Menu > Reset", true},
    };
    const QStringList hold{QStringLiteral("M/E 1, Key 1")};
    for (const auto& c : cases) {
        setFrameLink(true);
        window->slotShowMenu("System Menu", {});
        setFrameLink(false);
        window->ShowMenu(c.page, &hold);
        QCoreApplication::processEvents();
        EXPECT_EQ(activeTitle(), c.opensWithoutLink ? QString(c.page) : QStringLiteral("System Menu")) << c.page;
        setFrameLink(true);
        window->ShowMenu(c.page, &hold);
        QCoreApplication::processEvents();
        EXPECT_EQ(activeTitle(), c.page) << c.page << " with the link";
    }
}

// With the settings defaults; the prompt starts on the title's last row, the column and the pages on the prompt's.
// The GUI starts on the system page with its button checked and the column's second page shown.
TEST_F(MainMenuTest, firstLayoutPlacesTheBarsAndPagesAndStartsOnTheSystemPage) {
    showUp();
    EXPECT_EQ(window->geometry().size(), QSize(800, 600));
    EXPECT_EQ(window->pageTitleBar()->geometry(), QRect(0, 0, 800, 36));
    EXPECT_EQ(window->pagePromptBar()->geometry(), QRect(0, 35, 800, 30));
    EXPECT_EQ(window->errorButton()->geometry(), QRect(725, 0, 75, 66));
    EXPECT_EQ(column()->geometry(), QRect(0, 64, 84, 536));
    for (MenuScreen* page : MenuScreen::_screens)
        EXPECT_EQ(page->geometry(), QRect(83, 64, 717, 536)) << page->getTitle().toStdString();
    EXPECT_EQ(activeTitle(), "System Menu");
    EXPECT_EQ(window->pageTitle(), "System Menu");
    EXPECT_EQ(window->pagePrompt(), "Select the system function to set up");
    EXPECT_EQ(column()->getActiveButton(), MENU_SYSTEM);
    EXPECT_EQ(column()->activePage(), 1);
    EXPECT_FALSE(window->errorButton()->isVisible()) << "no error is active";
}

// Opening a page by title checks its main-menu button (the system button for every page past the twelfth title),
// turns the column to the page holding that button, and hands the first parameter to the page shown.
TEST_F(MainMenuTest, showMenuChecksTheButtonShowsThePageAndPassesTheParameter) {
    const struct {
        const char* title;
        QStringList parameters;
        int button;
        int columnPage;
        const char* shown;
        const char* subScreen; // what the page was asked to show, or empty
    } cases[] = {
        {"System Menu > Reset", {}, MENU_SYSTEM, 1, "System Menu > Reset", ""},
        {"Color Background Menu", {"2"}, MENU_COLOR_BACKGROUND, 0, "Color Background Menu", "2"},
        // The keyer page takes the parameter itself (a keyer to select), not the base page.
        {"Keyer Menu", {"DSK"}, MENU_KEYER, 0, "Keyer Menu", ""},
        {"Screens Menu", {}, MENU_SYSTEM, 1, "Screens Menu", ""},
        // No aux page in this layout: its position holds the screens page, which the button shows.
        {"Aux Menu", {}, MENU_AUX, 1, "Screens Menu", ""},
        {"Wipe Menu", {}, MENU_WIPE, 0, "Wipe Menu", ""},
        // No page of that title: the page on display stays and still gets the parameter.
        {"No Such Menu", {"X"}, MENU_WIPE, 0, "Wipe Menu", "X"},
    };
    showUp();
    setFrameLink(true);
    for (const auto& c : cases) {
        MessageCapture capture;
        window->slotShowMenu(c.title, c.parameters);
        EXPECT_EQ(column()->getActiveButton(), c.button) << c.title;
        EXPECT_EQ(column()->activePage(), c.columnPage) << c.title;
        EXPECT_EQ(activeTitle(), c.shown) << c.title;
        EXPECT_EQ(capture.Contains("MenuScreen::setSubScreen"), *c.subScreen != '\0') << c.title;
        if (*c.subScreen != '\0') {
            EXPECT_TRUE(capture.Contains(std::string("\"") + c.subScreen + "\"")) << capture.All();
        }
    }
}

// A disabled button does not react to being checked, so the page behind it stays hidden.
TEST_F(MainMenuTest, aDisabledMainMenuButtonCannotBeChecked) {
    showUp();
    ASSERT_FALSE(button(MENU_KEYER)->isEnabled());
    column()->setActiveButton(MENU_KEYER);
    EXPECT_FALSE(button(MENU_KEYER)->isChecked());
    EXPECT_EQ(column()->getActiveButton(), MENU_SYSTEM);
    EXPECT_EQ(activeTitle(), "System Menu");
}

// The button shows the caption of the most important active error and hides with the last one; pressing it opens
// the error pop-up.
TEST_F(MainMenuTest, errorButtonFollowsTheActiveErrorList) {
    showUp();
    ErrorManager* errors = ErrorManager::pErrorManagerSingleton;
    TouchButton* errorButton = window->errorButton();
    ASSERT_FALSE(errorButton->isVisible());

    errors->postError(FrameConnectionLost, GetProductName(), QString(), QString());
    EXPECT_TRUE(errorButton->isVisible());
    const QString connectionLost = errors->getErrorInstance(0)->getButtonText();
    EXPECT_FALSE(connectionLost.isEmpty());
    EXPECT_EQ(errorButton->text(), connectionLost);

    window->handleFrameHwErrors("FRM_FanTrayStatus", "FRM_HwStateProperty", "0");
    ASSERT_EQ(errors->getErrorCount(), 2);
    EXPECT_EQ(errorButton->text(), errors->getErrorInstance(0)->getButtonText()) << "the first of the list";

    QTest::mouseClick(errorButton, Qt::LeftButton);
    ASSERT_NE(ErrorManager::pErrorPopup, nullptr);
    EXPECT_TRUE(ErrorManager::pErrorPopup->isVisible());
    ErrorManager::pErrorPopup->hide();

    errors->removeError(FrameConnectionLost, GetProductName(), QString(), QString());
    window->handleFrameHwErrors("FRM_FanTrayStatus", "FRM_HwStateProperty", "1");
    EXPECT_FALSE(errorButton->isVisible());
    EXPECT_TRUE(errorButton->text().isEmpty());
}

// F1 to F12 become memory actions 1 to 12 on the frame.
TEST_F(MainMenuTest, functionKeysSendMemoryActions) {
    RecordingController controller;
    window->SetFrameControlInterface(&controller);
    std::vector<std::string> expected;
    for (int n = 1; n <= 12; ++n) {
        window->HandleKeyboardFunctionButton(Qt::Key_F1 + n - 1);
        expected.push_back("KeyPress|MEM_Action|" + std::to_string(n));
    }
    EXPECT_EQ(controller.sets, expected);
}

// The layout was drawn for fonts at one pixel per point: every main-menu caption fits its button whatever the
// platform's resolution, on both pages of the column.
TEST_F(MainMenuTest, mainMenuCaptionsFitTheirButtons) {
    showUp();
    int captions = 0;
    for (TouchButton* b : column()->buttons()) {
        if (b->text().isEmpty())
            continue;
        ++captions;
        EXPECT_EQ(overflow(b->titleBar()), "") << b->text().toStdString();
    }
    EXPECT_GE(captions, 9);
}

// Every error of the table, alone on the list, puts a caption on the error button that fits it, and the error
// pop-up's title and buttons fit theirs.
TEST_F(MainMenuTest, errorButtonCaptionsAndPopUpTitleFit) {
    showUp();
    ErrorManager* errors = ErrorManager::pErrorManagerSingleton;
    TouchButton* errorButton = window->errorButton();
    ASSERT_NE(ErrorManager::pErrorDescriptionMap, nullptr);
    ASSERT_GE(ErrorManager::pErrorDescriptionMap->size(), 40U);
    for (const auto& [number, description] : *ErrorManager::pErrorDescriptionMap) {
        // Panel board errors name the panel; the others a slot and an input.
        const QString first = number < FrameConnectionLost ? QStringLiteral("Panel") : QStringLiteral("14");
        const QString second = QStringLiteral("16");
        ASSERT_GE(errors->postError(number, first, second, QString()), 0) << number;
        ASSERT_TRUE(errorButton->isVisible());
        EXPECT_EQ(errorButton->text(), description->getButtonText(first, second, QString()));
        EXPECT_EQ(overflow(errorButton->titleBar()), "") << errorButton->text().toStdString();
        errors->removeError(number, first, second, QString());
        ASSERT_EQ(errors->getErrorCount(), 0);
    }

    errors->postError(FrameConnectionLost, GetProductName(), QString(), QString());
    errors->showPopupDialog(true);
    ErrorPopupWindow* popup = ErrorManager::getGlobalErrorPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(overflow(popup->titleLabel()), "") << popup->titleLabel()->text().toStdString();
    EXPECT_EQ(overflow(popup->closeButton()->titleBar()), "");
    EXPECT_EQ(overflow(popup->viewButton()->titleBar()), "");
    popup->hide();
}

} // namespace
