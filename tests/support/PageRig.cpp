/*
 * Builds the real host window inside a test process and works it through clicks and dispatcher
 * calls. Construction runs in a fixed order: application, menu registration, page builder, a
 * snapshot of the enumerations, the window, then the link report. Page queries start from page(),
 * so a bar, button or table is looked up afresh on whatever page is visible at that moment. The
 * press calls find their button that way and share click(), which refuses what cannot be pressed
 * and then lets the resulting events run. Destruction takes the window down before the
 * enumerations are put back.
 */
#include "support/PageRig.h"

#include "foundation/Enum.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/menus/MenuPages.h"
#include "gui/shell/MenuScreen.h"
#include "gui/kit/TouchButton.h"
#include "gui/shell/TouchScreenMainFrame.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/kit/VerticalToolBar.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/shell/messages/MessageWindow.h"

#include "support/GuiApplication.h"

#include <QCoreApplication>
#include <QTableWidget>
#include <QTest>

#include <utility>

namespace {

// Main-menu positions per page of the column.
constexpr int kPageRigColumnRows = 6;

// A missing bar, a negative index and an index past the end all give null, which click() turns
// into false. With six buttons, index 5 is the last one and 6 gives null.
TouchButton* pageRigButtonAt(ToolBar* bar, int index) {
    if (bar == nullptr || index < 0)
        return nullptr;
    const QList<TouchButton*> buttons = bar->buttons();
    return index < buttons.size() ? buttons.at(index) : nullptr;
}

QStringList pageRigTexts(ToolBar* bar) {
    QStringList texts;
    if (bar != nullptr) {
        for (TouchButton* button : bar->buttons())
            texts.append(button->text());
    }
    return texts;
}

} // namespace

// The application must exist before any widget is built, so it comes first.
PageRig::PageRig(MainMenuPageBuilder pages) {
    ensureGuiApplication();
    registerMenuPages();
    // Has to happen before the host is made, because the pages are built during its construction
    // and a later builder would come too late for them.
    if (pages != nullptr)
        SetMainMenuPageBuilder(pages);
    // Taken while this rig has no pages yet, so nothing they write into the enumerations can end
    // up in the saved looks.
    for (const Enum* e : Enum::all()) {
        for (int i = 0; i < e->getMemberCount(); ++i)
            m_enumLooks.push_back({e->name(), e->memberNames().value(i), e->multiline(i), e->abbreviation(i),
                                   e->backColor(i)});
    }
    // The host window builds the error manager and then the touch-screen window, which builds every page.
    m_host = std::make_unique<TouchScreenMainFrame>(nullptr, Qt::WindowFlags());
    // Borrowed from the host, so this pointer must not be used once m_host is reset.
    m_window = m_host->touchScreen();
    m_window->SetFrameControlInterface(&controller);
    // Shown, with its events run, before anything else is asked of it: page() and click() both
    // depend on isVisible().
    m_host->show();
    QCoreApplication::processEvents();
    setFrameLink(true);
}

PageRig::~PageRig() {
    // The window goes first, so no page is left to write into the enumerations while they are
    // being restored.
    m_host.reset();
    SetMainMenuPageBuilder(nullptr);
    for (const EnumMemberLook& look : m_enumLooks) {
        Enum* e = Enum::all().value(look.enumName);
        // Found again by name and not by a saved position; an enumeration or member that no longer
        // exists gives -1 and is skipped.
        const int member = e != nullptr ? static_cast<int>(e->memberNames().indexOf(look.member)) : -1;
        if (member < 0)
            continue;
        e->replaceTextAndAbbreviation(member, look.text.toUtf8().constData(), look.abbreviation.toUtf8().constData());
        e->replaceBackColor(member, look.back);
    }
}

void PageRig::setFrameLink(bool up) {
    // The link state is the last field of the text, 1 for up and 0 for down, and the report
    // carries an empty device name.
    report(QString(), QStringLiteral("FrameConnection"), up ? QStringLiteral("127.0.0.1 1") : QStringLiteral("127.0.0.1 0"));
}

MenuScreen* PageRig::showPage(const QString& title, const QStringList& parameters) {
    m_window->ShowMenu(title, &parameters);
    QCoreApplication::processEvents();
    MenuScreen* shown = page();
    // The title is compared because another page may still be on display after the request; that
    // case gives null and not the wrong page.
    return shown != nullptr && shown->getTitle() == title ? shown : nullptr;
}

MenuScreen* PageRig::page() const {
    MenuScreen* active = MenuScreen::_activeMenuScreen;
    // The active pointer alone is not enough: a page that is set but hidden counts as no page.
    return active != nullptr && active->isVisible() ? active : nullptr;
}

QString PageRig::title() const {
    return m_window->pageTitle();
}

QString PageRig::prompt() const {
    return m_window->pagePrompt();
}

TouchButton* PageRig::toolBarButton(int index) const {
    MenuScreen* shown = page();
    return shown != nullptr ? pageRigButtonAt(shown->hToolBar(), index) : nullptr;
}

TouchButton* PageRig::buttonBarButton(int index) const {
    MenuScreen* shown = page();
    return shown != nullptr ? pageRigButtonAt(shown->hButtonBar(), index) : nullptr;
}

TouchButton* PageRig::knobButton(int knob) const {
    MenuScreen* shown = page();
    // Asks the knob bar itself by knob number instead of indexing its button list as the other
    // bars do.
    return shown != nullptr && shown->knobsToolbar() != nullptr ? shown->knobsToolbar()->knobButton(knob) : nullptr;
}

TouchButton* PageRig::userButton(int index) const {
    MenuScreen* shown = page();
    return shown != nullptr ? pageRigButtonAt(shown->userButtonBar(), index) : nullptr;
}

TouchButton* PageRig::mainMenuButton(int position) const {
    return pageRigButtonAt(m_window->mainMenuBar(), position);
}

QStringList PageRig::toolBarTexts() const {
    MenuScreen* shown = page();
    return shown != nullptr ? pageRigTexts(shown->hToolBar()) : QStringList();
}

QStringList PageRig::buttonBarTexts() const {
    MenuScreen* shown = page();
    return shown != nullptr ? pageRigTexts(shown->hButtonBar()) : QStringList();
}

QStringList PageRig::knobTexts() const {
    MenuScreen* shown = page();
    return shown != nullptr ? pageRigTexts(shown->knobsToolbar()) : QStringList();
}

// The first test that matches decides, so hidden wins over disabled and disabled over checked. A
// hidden button, a disabled one that is checked, a checked one and a plain one give "-dCE".
std::string PageRig::buttonStates(const QList<TouchButton*>& buttons) {
    std::string states;
    for (TouchButton* button : buttons) {
        // TouchButton's own isEnabled and the one of QWidget are asked separately, and either one
        // being false makes the letter 'd'.
        if (!button->isVisible())
            states += '-';
        else if (!button->isEnabled() || !button->QWidget::isEnabled())
            states += 'd';
        else
            states += button->isChecked() ? 'C' : 'E';
    }
    return states;
}

std::string PageRig::toolBarStates() const {
    MenuScreen* shown = page();
    return shown != nullptr && shown->hToolBar() != nullptr ? buttonStates(shown->hToolBar()->buttons()) : "";
}

std::string PageRig::buttonBarStates() const {
    MenuScreen* shown = page();
    return shown != nullptr && shown->hButtonBar() != nullptr ? buttonStates(shown->hButtonBar()->buttons()) : "";
}

std::string PageRig::knobStates() const {
    MenuScreen* shown = page();
    return shown != nullptr && shown->knobsToolbar() != nullptr ? buttonStates(shown->knobsToolbar()->buttons())
                                                                  : "";
}

bool PageRig::answerGlobalMessage(const char* caption) {
    // A global pop-up of another class casts to null and is treated like no message at all.
    auto* popup = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
    if (popup == nullptr || !popup->isVisible())
        return false;
    // The title bar's button is reached through its own accessor, so this caption is not searched
    // for among the answers.
    if (QLatin1String(caption) == QLatin1String("Close"))
        return click(popup->closeButton());
    for (TouchButton* button : popup->buttons()) {
        if (button->isVisible() && button->text() == QLatin1String(caption))
            return click(button);
    }
    return false;
}

bool PageRig::click(QWidget* widget) {
    if (widget == nullptr || !widget->isVisible() || !widget->isEnabled())
        return false;
    // The check above goes through a QWidget pointer and so asks the QWidget version of isEnabled;
    // the button's own answer needs this second test.
    if (auto* button = qobject_cast<TouchButton*>(widget); button != nullptr && !button->isEnabled())
        return false;
    QTest::mouseClick(widget, Qt::LeftButton);
    // Runs what the click left in the event queue, so a caller sees its effects on return. True
    // means the click was delivered, not that it changed anything.
    QCoreApplication::processEvents();
    return true;
}

bool PageRig::pressToolBar(int index) {
    return click(toolBarButton(index));
}

bool PageRig::pressButtonBar(int index) {
    return click(buttonBarButton(index));
}

bool PageRig::pressKnob(int knob) {
    return click(knobButton(knob));
}

bool PageRig::pressUserButton(int index) {
    return click(userButton(index));
}

bool PageRig::pressMainMenu(int position) {
    // The column shows six positions at a time; the operator turns it to the one holding the button.
    VerticalToolBar* column = m_window->mainMenuBar();
    // Whole division gives the column page: positions 0 to 5 are on page 0, and position 8 gives 8
    // / 6 = 1. A negative position leaves the column alone and fails in the click below.
    const int wanted = position / kPageRigColumnRows;
    if (position >= 0 && column->activePage() != wanted)
        column->setActivePage(wanted);
    return click(mainMenuButton(position));
}

void PageRig::turnKnob(int knob, int ticks) {
    // Goes straight to the window without looking for a knob button, so unlike pressKnob it does
    // not check that one is visible or enabled.
    m_window->KnobEvent(knob, ticks);
    QCoreApplication::processEvents();
}

QList<QTableWidget*> PageRig::tables() const {
    MenuScreen* shown = page();
    // The search goes through all nested children and includes hidden tables, so a hidden table
    // also takes up an index in selectRow.
    return shown != nullptr ? shown->findChildren<QTableWidget*>() : QList<QTableWidget*>();
}

bool PageRig::selectRow(int row, int tableIndex) {
    const QList<QTableWidget*> all = tables();
    if (tableIndex < 0 || tableIndex >= all.size())
        return false;
    QTableWidget* table = all.at(tableIndex);
    if (row < 0 || row >= table->rowCount() || table->isRowHidden(row) || !table->isVisible())
        return false;
    // A cell without an item gives null even when its row exists, and such a row cannot be clicked
    // here.
    QTableWidgetItem* cell = table->item(row, 0);
    if (cell == nullptr)
        return false;
    // Brings the row into view first; otherwise the centre of its rectangle could lie outside the
    // viewport and the click would miss it. That rectangle is in viewport coordinates, which is
    // why the click goes to the viewport and not to the table.
    table->scrollToItem(cell);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualItemRect(cell).center());
    QCoreApplication::processEvents();
    return true;
}

void PageRig::report(const QString& device, const QString& property, const QVariant& value) {
    m_window->FrameValueChanged(device, property, value);
    QCoreApplication::processEvents();
}

std::vector<SentTriple> PageRig::takeSent() {
    // Empties both records of the controller but returns just the triples; a second call with
    // nothing sent in between gives an empty list.
    controller.sets.clear();
    return std::exchange(controller.triples, {});
}
