/*
 * Fills a four-column table from the error manager when the page is shown, and again when the
 * error count changes while the page is visible. A table row is the error's index in the manager,
 * which is how a selection finds its troubleshooting text; that text in turn decides whether the
 * Show Info button is visible. The selection and the scroll knob follow one another through the
 * systemlist helpers. The layout, the fill and the selection signal need the table, so the
 * constructor builds the controls before it connects.
 */
#include "gui/menus/system/SystemErrorScreen.h"

#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/help/HelpScreen.h"
#include "gui/menus/system/SystemListTable.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/messages/ErrorManager.h"
#include "gui/shell/messages/MessageWindow.h"

namespace {

constexpr int kErrorToolBarButtons = 10;
// Positions in kErrorToolBar, which the click handler also matches against the clicked button's
// tag; an entry that moves in the array has to move here too.
enum ErrorToolBarIndex {
    kErrorTechSupport = 2,
    kErrorShowInfo = 3,
    kErrorPageUp = 4,
    kErrorPageDown = 5,
    kErrorTop = 6,
    kErrorBottom = 7,
    kErrorSave = 8,
    kErrorBack = 9,
};

MenuScreen::ButtonData errorAction(const char* text, bool visible = true) {
    return {TouchButton::Click, visible,      false, false, false, false, QVariant(), text, Colors::blue, Colors::white,
            Colors::blueButton, Colors::white};
}

MenuScreen::ButtonData kErrorToolBar[kErrorToolBarButtons] = {
    MenuScreen::hiddenButton(),
    MenuScreen::hiddenButton(),
    errorAction("Tech\nSupport"),
    errorAction("Show\nInfo"),
    errorAction("Page\nUp"),
    errorAction("Page\nDown"),
    errorAction("Go to\nTop"),
    errorAction("Go to\nBottom"),
    // Saving to removable media: no medium is ever reported, so the entry stays hidden.
    errorAction("Save\nto\nUSB", false),
    {TouchButton::Click, true, false, false, false, false, QVariant(), "Back", Colors::white, Colors::brownButton,
     Colors::brownButton, Colors::white},
};

// Has to agree with the labels in createControls(), the cells written in populateTable() and the
// widths set in doLayout().
constexpr int kErrorColumns = 4;
constexpr int kErrorMargin = 8;

// Gives null when there is no bar or it has too few buttons, so callers test the result; index
// must not be negative.
TouchButton* errorToolButton(HorizontalToolBar* bar, int index) {
    if (bar == nullptr)
        return nullptr;
    const QList<TouchButton*> buttons = bar->buttons();
    return index < buttons.size() ? buttons.at(index) : nullptr;
}

} // namespace

SystemErrorScreen::SystemErrorScreen(QWidget* parent) : MenuScreen(parent) {
    title = QString::fromLatin1(getMenuScreen(MENU_SYSTEM_VIEW_ERRORS));
    pagePrompt = QStringLiteral("Select an error message to view troubleshooting guidelines");
    menuButtonText = QStringLiteral("Errors");
    setObjectName(QStringLiteral("SystemErrorMenuScreen"));
    hasKnobsToolbar = true;
    hasButtonBar = true;
    createControls();
    connect(m_pTable, &QTableWidget::itemSelectionChanged, this, &SystemErrorScreen::tableSelectionChanged);
    // Without a manager at this point no signal is connected, and the list is refreshed by
    // onShow() alone.
    if (ErrorManager* errors = ErrorManager::pErrorManagerSingleton)
        connect(errors, &ErrorManager::errorCountChanged, this, &SystemErrorScreen::doErrorCountChanged);
}

MenuScreen::ButtonData* SystemErrorScreen::getHorizToolBarData(int* count) {
    *count = kErrorToolBarButtons;
    // The caller gets the static array itself, not a copy, so a change made through the pointer
    // lasts for the whole run.
    return kErrorToolBar;
}

void SystemErrorScreen::createControls() {
    MenuScreen::createControls();
    m_pTable = systemlist::makeTable(this, kErrorColumns);
    systemlist::setColumns(m_pTable, {QStringLiteral("Priority"), QStringLiteral("Date/Time"), QStringLiteral("Err #"),
                                      QStringLiteral("Description")});
    systemlist::setupScrollKnob(knobsToolbar());
    // Comes last because doLayout() returns early while m_pTable is null.
    doLayout();
}

void SystemErrorScreen::doLayout() {
    MenuScreen::doLayout();
    if (m_pTable == nullptr)
        return;
    const int toolBar = hToolBar() != nullptr ? hToolBar()->height() : 0;
    const int w = width() - 2 * kErrorMargin;
    m_pTable->setGeometry(kErrorMargin, kErrorMargin, w, height() - toolBar - 2 * kErrorMargin);
    // The columns take 1, 3 and 1 twelfths and the description takes what is left, so the rounding
    // of the division leaves no gap. A page 800 wide gives w = 784 and u = 65, hence widths of 65,
    // 195, 65 and 459.
    const int u = w / 12;
    m_pTable->setColumnWidth(0, u);
    m_pTable->setColumnWidth(1, 3 * u);
    m_pTable->setColumnWidth(2, u);
    m_pTable->setColumnWidth(3, w - 5 * u);
}

void SystemErrorScreen::onShow() {
    MenuScreen::onShow();
    doLayout();
    populateTable();
    // Called directly because a refill need not change the selection, and then no signal would
    // bring the text and the button up to date.
    tableSelectionChanged();
    systemlist::setScrollMaximum(knobsToolbar(), m_pTable->rowCount(), true);
}

void SystemErrorScreen::populateTable() {
    ErrorManager* errors = ErrorManager::pErrorManagerSingleton;
    const int count = errors != nullptr ? errors->getErrorCount() : 0;
    // The rows are made first, since setCell() skips cells that do not exist. With no manager the
    // count is 0 and the table is emptied.
    m_pTable->changeRowCount(count);
    for (int row = 0; row < count; ++row) {
        const ErrorInstance* error = errors->getErrorInstance(static_cast<unsigned long>(row));
        // The row is kept although nothing is written to it, so that the later rows still match
        // their error indices.
        if (error == nullptr)
            continue;
        systemlist::setCell(m_pTable, row, 0, error->getPriority());
        systemlist::setCell(m_pTable, row, 1, error->getTimeStamp());
        systemlist::setCell(m_pTable, row, 2, error->getErrorNumber(), true);
        systemlist::setCell(m_pTable, row, 3, error->getShortDesc());
    }
}

void SystemErrorScreen::doErrorCountChanged(int) {
    // A hidden page can skip the work because onShow() refills the table. The count passed in is
    // ignored; populateTable() asks the manager again.
    if (!isVisible())
        return;
    populateTable();
    // A posted or removed error moves the others between rows: the info follows the error the selected row now
    // shows, not the one it showed before.
    tableSelectionChanged();
}

void SystemErrorScreen::tableSelectionChanged() {
    // Cleared first, so that no selection, several rows or a missing error all end with an empty
    // text and a hidden Show Info button.
    m_sTroubleshooting.clear();
    const QList<QTableWidgetSelectionRange> ranges = m_pTable->selectedRanges();
    const int row = m_pTable->currentRow();
    if (ranges.size() == 1 && ranges.first().rowCount() == 1 && row >= 0) {
        ErrorManager* errors = ErrorManager::pErrorManagerSingleton;
        if (const ErrorInstance* error =
                errors != nullptr ? errors->getErrorInstance(static_cast<unsigned long>(row)) : nullptr)
            m_sTroubleshooting = error->getTroubleShootingText();
        // The knob counts rows from 1, so row 0 sets it to 1. The loop back through the knob ends
        // in selectByKnob(), which ignores the row that is already current.
        systemlist::setScrollValue(knobsToolbar(), row + 1);
    }
    if (TouchButton* info = errorToolButton(hToolBar(), kErrorShowInfo))
        info->setVisible(!m_sTroubleshooting.isEmpty());
}

void SystemErrorScreen::onKnobButtonValueChanged(QVariant value) {
    auto* knob = qobject_cast<TouchButton*>(sender());
    // Tag 0 is the first knob, the row selector; the other knobs do nothing here. sender() is null
    // when the slot is called directly instead of by a signal.
    if (knob == nullptr || knob->tag().toInt() != 0)
        return;
    systemlist::selectByKnob(m_pTable, value);
}

void SystemErrorScreen::onHorizToolBarClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    switch (button->tag().toInt()) {
    case kErrorTechSupport:
        putUpMessage(HelpScreen::getSupportText(), QStringLiteral("Technical Support"), eSeverityNote, true);
        break;
    case kErrorShowInfo:
        // Shows the text stored by the last tableSelectionChanged(), not a fresh look-up in the
        // manager.
        putUpMessage(m_sTroubleshooting, QStringLiteral("Troubleshooting Info"), eSeverityNote, true);
        break;
    case kErrorPageUp:
        m_pTable->pageUp();
        break;
    case kErrorPageDown:
        m_pTable->pageDown();
        break;
    case kErrorTop:
        systemlist::goToTop(m_pTable);
        break;
    case kErrorBottom:
        systemlist::goToBottom(m_pTable);
        break;
    case kErrorBack:
        DUZUtilities::SetActiveScreen(QString::fromLatin1(getMenuScreen(MENU_SYSTEM_DIAGNOSTICS)));
        break;
    default:
        break;
    }
}
