// The main menu, the pages' place on the screen and the error button.
#include "gui/shell/TouchScreenWindow.h"

#include "foundation/CtrlBusElement.h"
#include "foundation/PropertyNames.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"
#include "gui/kit/VerticalToolBar.h"
#include "gui/shell/MainMenuPages.h"
#include "gui/shell/MenuScreen.h"
#include "gui/shell/messages/ErrorManager.h"

#include <QDebug>

namespace {

// Whether a main-menu button starts enabled, by position.
constexpr bool kMainMenuEnabledWhenCreated[kMainMenuPositions] = {true, true,  true, true,  false, true,
                                                                  true, false, true, false, true,  true};

// The pages the operator may stay on while the frame link is down, compared in this order.
const char* const kLimitedMenuTitles[] = {
    "System Menu > Communications Setup",
    "System Menu > Diagnostics",
    "System Menu > Software",
    "System Menu > Diagnostics > View Errors",
    "System Menu > Diagnostics > View Log",
    "System Menu > Diagnostics > Tallies",
    "System Menu > Diagnostics > T-Bar, Joystick, Knobs",
    "System Menu > Reset",
    "System Menu > Backup and Restore",
    "System Menu > DVE Assign",
    "Help Menu",
};

// Positions that the limited menu unchecks and disables; the memory button (6) keeps its state.
constexpr int kLimitedMenuDisabled[] = {0, 1, 2, 3, 4, 5, 7, 8, 9};

// Six rows to a tool bar page put positions 0 to 5 on page 0 and 6 to 11 on page 1. slotShowMenu
// writes the same split as i > 5, so the two have to change together.
constexpr int kMainMenuRows = 6;
constexpr int kMenuSystemPosition = MENU_SYSTEM;
// The template page of position 9 is registry entry 10 once the controls are built.
constexpr int kLayoutRegistryEntry = 10;
// Qt's key code of F1 less one: F1 becomes memory action 1.
constexpr int kFunctionKeyBase = 0x100002F;

// The whole title must match exactly, case included, so a page that is renamed needs the same
// change in kLimitedMenuTitles. A parent in the list does not cover its children: "System Menu >
// Diagnostics" has its own entry beside "System Menu > Diagnostics > Tallies".
bool menuAllowedWithoutFrameLink(const QString& title) {
    for (const char* allowed : kLimitedMenuTitles) {
        if (title == QLatin1String(allowed))
            return true;
    }
    return false;
}

// A missing or non-numeric setting reads as 0, which gives a bar or button of no size and not an
// error.
int menuSettingsInt(const char* key) {
    return Settings().value(QLatin1String(key)).toInt();
}

// The error list of the frame-state cache is the program's error manager, looked up at each call: the manager may
// be built after the window and is gone at shutdown.
class ErrorManagerFrameErrors : public IFrameErrorList {
public:
    // The interface carries the error as a plain int, so callers must pass values of
    // ErrorEnumType. With no manager the report is dropped, not kept for later.
    void postError(int error, const QString& param1, const QString& param2, const QString& param3) override {
        if (ErrorManager* errors = ErrorManager::pErrorManagerSingleton)
            errors->postError(static_cast<ErrorEnumType>(error), param1, param2, param3);
    }
    void removeError(int error, const QString& param1, const QString& param2, const QString& param3) override {
        if (ErrorManager* errors = ErrorManager::pErrorManagerSingleton)
            errors->removeError(static_cast<ErrorEnumType>(error), param1, param2, param3);
    }
};

} // namespace

// An invalid QVariant means that no page is active, which a caller can tell apart from a page with
// an empty title.
QVariant TouchScreenWindow::activeScreen() const {
    return MenuScreen::_activeMenuScreen != nullptr ? QVariant(MenuScreen::_activeMenuScreen->getTitle()) : QVariant();
}

// Goes straight to the page, without the menuOffered test and without the tool bar update that
// slotShowMenu makes.
void TouchScreenWindow::setActiveScreen(const QVariant& title) {
    MenuScreen::showScreen(title.toString());
}

void TouchScreenWindow::createErrorButton() {
    m_errorButton = new TouchButton(this);
    m_errorButton->setObjectName(QStringLiteral("ErrorButton"));
    m_errorButton->setCheckable(false);
    connect(m_errorButton, &TouchButton::clicked, this, &TouchScreenWindow::slotErrorButtonPushed);
    if (ErrorManager* errors = ErrorManager::pErrorManagerSingleton)
        connect(errors, &ErrorManager::errorCountChanged, this, &TouchScreenWindow::errorCountChanged);
    // Card and hardware errors that the frame-state cache raises go to the same list the button shows.
    m_frameErrors = std::make_unique<ErrorManagerFrameErrors>();
    // Just the bare pointer is handed over. m_frameErrors keeps ownership, so it must stay alive
    // for as long as the list is in use.
    setErrorList(m_frameErrors.get());
}

void TouchScreenWindow::createControls() {
    ui._pageTitle->setFont(AppSettings::fontValue(QStringLiteral("PageTitle/Font")));
    ui._pageTitle->setTextColor(QColor(QStringLiteral("white")));
    ui._pagePrompt->setFont(AppSettings::fontValue(QStringLiteral("PageHelp/Font")));
    ui._pagePrompt->setTextColor(AppSettings::colorValue(QStringLiteral("PageTitle/TextColor")));

    ui._vToolBar->setShowScrollers(true);
    ui._vToolBar->doLayout();
    ui._vToolBar->setRows(kMainMenuRows);

    createMessageWindows();

    const bool olderLayout = IsDalvex();
    if (olderLayout) {
        ui._vToolBar->setShowScrollers(false);
        ui._vToolBar->doLayout();
    }

    const MainMenuPageBuilder build = GetMainMenuPageBuilder();
    for (int position = 0; position < kMainMenuPositions; ++position) {
        // Without a builder the page is null, but CreateMenu still adds a button. That keeps each
        // button's index equal to its menu position, which the code that enables buttons by
        // eMenuLabels relies on.
        MenuScreen* page = build != nullptr ? build(position, olderLayout, this) : nullptr;
        CreateMenu(page, false, kMainMenuEnabledWhenCreated[position]);
    }

    // Checking each button in turn from the bottom leaves the first one checked; disabled ones do not react.
    for (int n = static_cast<int>(ui._vToolBar->buttons().size()) - 1; n >= 0; --n)
        ui._vToolBar->setActiveButton(n);
}

// Adds the button for the next menu position, so the order of calls decides the index. The button
// takes its text and object name from the page and reports its check changes to it, which is how
// checking a button reaches the page.
void TouchScreenWindow::CreateMenu(MenuScreen* screen, bool linkVisibility, bool enabled) {
    auto* button = new TouchButton(nullptr);
    button->setCheckable(true);
    button->setAutoExclusive(true);
    if (screen != nullptr) {
        button->setText(screen->getMenuButtonText());
        button->setObjectName(screen->objectName());
        button->setEnabled(enabled);
        connect(button, &TouchButton::checkedChanged, screen, &MenuScreen::onButtonCheckChanged);
        // The optional reverse link: the page's visibility then sets the button's check.
        // createControls passes false, so for the main menu the link runs from button to page
        // alone.
        if (linkVisibility)
            connect(screen, &TouchControl::visibleChanged, button,
                    [button](bool visible) { button->setChecked(visible); });
    } else {
        // A position without a page gets a blank, disabled button as a placeholder, so the
        // positions after it do not shift.
        button->setText(QString());
        button->setObjectName(QString());
        button->setEnabled(false);
    }
    ui._vToolBar->addButton(button, true);
}

// Sets the main menu for one of two states: limited, when the program is off the bench and the
// frame link is down, or normal. It reads the stored link state, so handleFrameConnectionValue
// stores the new state before calling it.
void TouchScreenWindow::setUpMainMenuButtons() {
    const QString product = GetProductName();
    const bool limited = !IsRunningOnBench() && !getEnetInfoConnected(NIC_INFO_FRAME);
    VerticalToolBar* menu = ui._vToolBar;
    const QList<TouchButton*> buttons = menu->buttons();
    const auto enable = [&buttons](int position, bool on) {
        if (position < buttons.size())
            buttons.at(position)->setEnabled(on);
    };

    if (limited) {
        MenuScreen* active = MenuScreen::_activeMenuScreen;
        // An operator on a page that needs the frame is moved to the system menu, whose button is
        // on tool bar page 1. The error is posted just in this case: a link that drops while a
        // permitted page is open moves nothing and posts nothing here.
        if (active != nullptr && !menuAllowedWithoutFrameLink(active->getTitle())) {
            menu->setActiveButton(kMenuSystemPosition);
            if (menu->activePage() != 1)
                menu->setActivePage(1);
            if (ErrorManager* errors = ErrorManager::pErrorManagerSingleton)
                errors->postError(FrameConnectionLost, product, QString(), QString());
        }
        for (int position : kLimitedMenuDisabled) {
            if (position >= buttons.size())
                continue;
            buttons.at(position)->setChecked(false, true);
            buttons.at(position)->setEnabled(false);
        }
        enable(MENU_SYSTEM, true);
        enable(MENU_HELP, !IsDalvex());
        return;
    }

    enable(MENU_TRANSITION, true);
    enable(MENU_WIPE, true);
    enable(MENU_KEYER, true);
    // The DVE button waits for a DVE card to report in.
    enable(MENU_DVE, false);
    enable(MENU_COLOR_BACKGROUND, true);
    enable(MENU_AUX, true);
    // The stills button follows the system card's DDR memory.
    if (IsDalvex()) {
        // At most one of the stills and custom control buttons is on. With IsDalvex() true and DDR
        // memory present, stills is off and custom control on; with IsDalvex() false it is the
        // other way round. Without the memory both are off.
        enable(MENU_STILLS, false);
        setButtonEnabled(MENU_CUSTOM_CONTROL, getDDRMemoryState());
    } else {
        setButtonEnabled(MENU_STILLS, getDDRMemoryState());
        enable(MENU_CUSTOM_CONTROL, false);
    }
    enable(MENU_BLANK, false);
    enable(MENU_SYSTEM, true);
    enable(MENU_HELP, !IsDalvex());
    // Runs on each pass through the normal state, whether or not the error was posted. It passes
    // the same product name and empty texts as the post above, so that both calls describe the
    // same error.
    if (ErrorManager* errors = ErrorManager::pErrorManagerSingleton)
        errors->removeError(FrameConnectionLost, product, QString(), QString());
}

// Works on the window in _instance, not on a particular object. A missing window, a negative label
// or a label beyond the last button is ignored, so it can be called before the menu has been
// built.
void TouchScreenWindow::setButtonEnabled(eMenuLabels label, bool enabled) {
    TouchScreenWindow* window = _instance;
    if (window == nullptr || label < 0)
        return;
    const QList<TouchButton*> buttons = window->ui._vToolBar->buttons();
    if (buttons.size() > label)
        buttons.at(label)->setEnabled(enabled);
}

// Fixes the window at 800 by 600 and places its parts from top to bottom. Each rectangle is taken
// from the one set before it, so the title, prompt, menu and pages must keep this order.
void TouchScreenWindow::doLayout() {
    setGeometry(QRect(pos(), QSize(800, 600)));
    setMinimumSize(800, 600);
    setMaximumSize(800, 600);
    const QRect client = clientRect();
    const int width = client.width();
    const int bottom = client.bottom();

    m_backgroundBrush = Utils::createGradientBrush(
        AppSettings::colorValue(QStringLiteral("TouchScreenWindow/BackColor")), client, Utils::DiagonalUp, -0.8);

    const int titleHeight = menuSettingsInt("PageTitle/Height");
    const int promptHeight = menuSettingsInt("PageHelp/Height");
    // QRect::bottom() is the last row inside the rectangle. With heights of 40 and 30 the title
    // covers rows 0 to 39, the prompt rows 39 to 68, and the menu and pages start at row 68.
    ui._pageTitle->setGeometry(0, 0, width, titleHeight);
    ui._pageTitle->setBackgroundBrush(QBrush(AppSettings::colorValue(QStringLiteral("PageTitle/BackColor"))));
    ui._pageTitle->setVerticalTextOffset(menuSettingsInt("PageTitle/VerticalTextOffset"));
    // The prompt starts on the title's last row, and what is below starts on the prompt's last row.
    ui._pagePrompt->setGeometry(0, ui._pageTitle->geometry().bottom(), width, promptHeight);
    ui._pagePrompt->setBackgroundBrush(QBrush(AppSettings::colorValue(QStringLiteral("PageHelp/BackColor"))));
    const int belowBars = ui._pagePrompt->geometry().bottom();

    if (m_errorButton != nullptr) {
        const int buttonWidth = menuSettingsInt("ErrorButton/Width");
        // The height is the plain sum of both bars. With 40 and 30 the button ends on row 69, one
        // below the prompt's last row, because the bars share a row.
        m_errorButton->setGeometry(width - buttonWidth, 0, buttonWidth, titleHeight + promptHeight);
        const QColor face = AppSettings::colorValue(QStringLiteral("ErrorButton/BackColor"));
        // Colours are written only when they differ, so repeating the layout with unchanged
        // settings requests no repaint here.
        if (m_errorButton->backColor() != face) {
            m_errorButton->setBackColor(face);
            m_errorButton->update();
        }
        const QColor value = AppSettings::colorValue(QStringLiteral("ErrorButton/ValueBackColor"));
        if (m_errorButton->valueBackColor() != value)
            m_errorButton->setValueBackColor(value);
        const QColor checked = AppSettings::colorValue(QStringLiteral("ErrorButton/BackColorChecked"));
        if (m_errorButton->backColorChecked() != checked)
            m_errorButton->setBackColorChecked(checked);
        ErrorManager* errors = ErrorManager::pErrorManagerSingleton;
        // Visibility comes from the current count and not from the last signal, so errors counted
        // before this layout also show the button.
        m_errorButton->setVisible(errors != nullptr && errors->getErrorCount() > 0);
    }

    VerticalToolBar* menu = ui._vToolBar;
    menu->setMarginX(8);
    menu->setMarginY(8);
    // The guard keeps later layouts from laying out the tool bar again for a step that is already
    // set.
    if (menu->rowStepAdjust() != -3) {
        menu->setRowStepAdjust(-3);
        menu->doLayout();
    }
    // Both corners are inside the rectangle, so columns 0 to 83 make the menu 84 pixels wide. The
    // pages begin on column 83, the menu's last, and at a client width of 800 run to column 799,
    // which is 717 pixels.
    menu->setGeometry(QRect(QPoint(0, belowBars), QPoint(83, bottom)));

    const QList<MenuScreen*> pages = MenuScreen::_screens;
    for (int entry = 0; entry < pages.size(); ++entry) {
        pages.at(entry)->setGeometry(QRect(QPoint(menu->geometry().right(), belowBars), QPoint(width - 1, bottom)));
        // Other entries are just placed. Entry 10 also selects the system button, turns to tool
        // bar page 1 and is made visible; with ten pages or fewer the selection stays as it was.
        if (entry != kLayoutRegistryEntry)
            continue;
        menu->setActiveButton(kMenuSystemPosition);
        menu->setActivePage(1);
        pages.at(entry)->setVisible(true);
    }
}

// F1 is 0x1000030 in Qt, so F1 sends "1" and F5, 0x1000034, sends "5". The key is not
// range-checked: callers must pass function keys, as a lower code would give zero or a negative
// number.
void TouchScreenWindow::HandleKeyboardFunctionButton(int key) {
    qDebug("TouchScreenWindow::HandleKeyboardFunctionButton: %d", key);
    DUZUtilities::FrameSetValue(QString(propword::KeyPress), QString(prop::MEM_Action),
                                QString::number(key - kFunctionKeyBase));
}

bool TouchScreenWindow::menuOffered(const QString& menuItem) {
    if (IsRunningOnBench() || getEnetInfoConnected(NIC_INFO_FRAME) || menuAllowedWithoutFrameLink(menuItem) ||
        menuItem == QLatin1String(getMenuScreen(MENU_SYSTEM)))
        return true;
    // With the link down, any other title is judged by its main menu button, so the answer follows
    // what setUpMainMenuButtons left enabled. A title that belongs to no main menu position falls
    // through and is refused.
    const QList<TouchButton*> buttons = ui._vToolBar->buttons();
    for (int i = 0; i < kMainMenuPositions && i < buttons.size(); ++i) {
        if (menuItem == QLatin1String(getMenuScreen(i)))
            return buttons.at(i)->isEnabled();
    }
    return false;
}

void TouchScreenWindow::slotShowMenu(const QString& menuItem, QStringList parameters) {
    // Without the frame, the panel's holds and the pages' own moves open only what the main menu offers: a frame
    // page would take presses that go nowhere while it shows them done.
    if (!menuOffered(menuItem))
        return;
    VerticalToolBar* menu = ui._vToolBar;
    // The search runs over all known titles, not just the main menu's. A title that is not found
    // leaves the tool bar alone but is still passed to showScreen below.
    for (int i = 0; i < getMenuScreensCount(); ++i) {
        if (menuItem != QLatin1String(getMenuScreen(i)))
            continue;
        // Pages past the main menu have no button of their own, so the system button stands for
        // them. Index 3 checks button 3 on page 0, index 7 checks button 7 on page 1, and index 14
        // checks the system button on page 1.
        menu->setActiveButton(i < kMainMenuPositions ? i : kMenuSystemPosition);
        const int wantedPage = i > 5 ? 1 : 0;
        if (menu->activePage() != wantedPage)
            menu->setActivePage(wantedPage);
        break;
    }
    // Must follow the button change: checking a button also signals that button's own page, and
    // for a sub-page the requested title has to come last.
    MenuScreen::showScreen(menuItem);
    // Only the first parameter is used, and it goes to whichever page is active after the call
    // above.
    if (!parameters.isEmpty() && MenuScreen::_activeMenuScreen != nullptr)
        MenuScreen::_activeMenuScreen->setSubScreen(parameters.first());
    // A page opened for another item (the panel's or another menu's request) moves what its open controls act on.
    TouchControl::followOpenedItems();
}

void TouchScreenWindow::errorCountChanged(int iErrorCount) {
    if (m_errorButton == nullptr)
        return;
    // A count below 1 clears the text. Otherwise the button shows the text of error 0; if the
    // manager or that entry is absent, the earlier text stays while the button is still shown.
    if (iErrorCount < 1) {
        m_errorButton->setText(QString());
    } else if (ErrorManager* errors = ErrorManager::pErrorManagerSingleton) {
        if (ErrorInstance* first = errors->getErrorInstance(0))
            m_errorButton->setText(first->getButtonText());
    }
    m_errorButton->setVisible(iErrorCount > 0);
}

void TouchScreenWindow::slotErrorButtonPushed() {
    if (ErrorManager* errors = ErrorManager::pErrorManagerSingleton)
        errors->showPopupDialog(true);
}
