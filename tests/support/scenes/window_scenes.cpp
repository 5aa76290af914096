// The touch-screen window: a page in the page area with the window's bars, and the whole window as it starts.
#include "gui/menus/MenuPages.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/shell/MainMenuPages.h"
#include "gui/shell/MenuScreen.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/TemplateScreen.h"
#include "gui/kit/TitleBar.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/kit/VerticalToolBar.h"
#include "gui/shell/messages/ErrorManager.h"

#include "support/scenes/SceneKit.h"
#include "support/scenes/SceneRegistry.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace picture;

// The main window's bars where its layout puts them with the default settings, and `page` in the page area.
std::unique_ptr<QWidget> windowWithPage(const std::function<MenuScreen*(QWidget*)>& makePage) {
    // The smart pointer owns the window. The page made below gets the window as its parent, so Qt
    // deletes the page along with it and nothing here frees it separately.
    auto window = std::make_unique<TouchScreenWindow>(nullptr);
    window->setFixedSize(800, 600);
    TitleBar* title = window->pageTitleBar();
    title->setGeometry(0, 0, 800, 36);
    title->setFont(AppSettings::fontValue(QStringLiteral("PageTitle/Font")));
    title->setTextColor(QColor(QStringLiteral("white")));
    title->setBackgroundBrush(QBrush(AppSettings::colorValue(QStringLiteral("PageTitle/BackColor"))));
    TitleBar* prompt = window->pagePromptBar();
    // Neighbouring bars share one pixel so that their borders meet. The title covers rows 0 to 35
    // and the prompt starts at 35; the prompt ends at row 64, where the menu bar and page start.
    // The page likewise starts at column 83, the last one of the 84-wide menu bar, and 83 + 717
    // fills the 800 width.
    prompt->setGeometry(0, 35, 800, 30);
    prompt->setFont(AppSettings::fontValue(QStringLiteral("PageHelp/Font")));
    prompt->setBackgroundBrush(QBrush(AppSettings::colorValue(QStringLiteral("PageHelp/BackColor"))));
    window->mainMenuBar()->setGeometry(0, 64, 84, 536);
    MenuScreen* page = makePage(window.get());
    page->setGeometry(83, 64, 717, 536);
    // The page is selected by its title and not by pointer, so makePage must return a page whose
    // title is already set.
    MenuScreen::showScreen(page->getTitle());
    return window;
}

std::unique_ptr<QWidget> templateScreen() {
    return windowWithPage([](QWidget* window) { return new TemplateScreen(window); });
}

// A page with every bar of the base: a few tool-bar and button-bar buttons, the knob bar and the user buttons.
class BarsPage : public MenuScreen {
public:
    // The strings and flags are set before createControls(), and userButtonBar() is used after it,
    // once the controls are made. Calling createControls() from this constructor lets virtual
    // calls reach the table overrides below; from the base constructor they would not.
    explicit BarsPage(QWidget* parent) : MenuScreen(parent) {
        title = QString::fromLatin1(getMenuScreen(MENU_KEYER));
        subTitle = QStringLiteral("Key 1");
        titleDetail = QStringLiteral("M/E 1");
        pagePrompt = QStringLiteral("Select a key and adjust it with the knobs");
        hasButtonBar = true;
        hasKnobsToolbar = true;
        hasUserButtons = true;
        createControls();
        userButtonBar()->setRows(4);
        userButtonBar()->setGeometry(8, 8, 84, 330);
    }
    // The table is static, so the returned pointer stays valid after the call, and it is filled
    // once and shared by all instances. The hidden entries hold places 3 to 7, which keeps Setup
    // at 8 and Learn at 9. The size written out must match the array length.
    ButtonData* getHorizToolBarData(int* size) override {
        static ButtonData table[10] = {
            button("Key\n1", Colors::mutualExclusiveButtonColor, Colors::black, true),
            button("Key\n2", Colors::mutualExclusiveButtonColor, Colors::black, true),
            button("DSK", Colors::mutualExclusiveButtonColor, Colors::black, true),
            hidden(), hidden(), hidden(), hidden(), hidden(),
            button("Setup", Colors::subMenuButtonColor, Colors::white, false),
            button("Learn", Colors::learnButton, Colors::white, false),
        };
        *size = 10;
        return table;
    }
    ButtonData* getHorizButtonBarData(int* size) override {
        static ButtonData table[9] = {
            button("Luma", Colors::functionButtonColor, Colors::white, false),
            button("Chroma", Colors::functionButtonColor, Colors::white, false),
            button("Linear", Colors::functionButtonColor, Colors::white, false),
            hidden(), hidden(), hidden(), hidden(), hidden(), hidden(),
        };
        *size = 9;
        return table;
    }

private:
    // The fields are filled by position, so the order here must follow ButtonData. The exclusive
    // argument fills three flags in a row: true for the key buttons, false for the others.
    static ButtonData button(const char* text, QColor back, QColor textColor, bool exclusive) {
        return {0, true, false, exclusive, exclusive, exclusive, QVariant(), text, Colors::empty, Colors::empty, back,
                textColor};
    }
    // The second field is false here and true in button().
    static ButtonData hidden() {
        return {0, false, false, false, false, false, QVariant(), "", Colors::empty, Colors::empty, Colors::empty,
                Colors::empty};
    }
};

std::unique_ptr<QWidget> menuScreenBars() {
    return windowWithPage([](QWidget* window) {
        auto* page = new BarsPage(window);
        page->updateTitle();
        return page;
    });
}

// The whole window as the program starts it: every page built, the frame link down, no error active.
std::unique_ptr<QWidget> mainWindow() {
    // The error manager is global, so it is deleted and made anew to keep errors raised by an
    // earlier scene out of this picture.
    ErrorManager::deleteErrorManager();
    ErrorManager::initErrorManager();
    registerMenuPages();
    auto window = std::make_unique<TouchScreenWindow>(nullptr);
    // Cleared after the window's constructor has run, so the builder setting does not carry over
    // to scenes made later.
    SetMainMenuPageBuilder(nullptr);
    return window;
}

const SceneFamily kWindowScenes(50, {
    {"template-screen", templateScreen},
    {"menu-screen-bars", menuScreenBars},
    {"main-window", mainWindow},
});

} // namespace
