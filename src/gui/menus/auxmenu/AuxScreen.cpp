// The aux page: three tables of ten aux outputs, the source pop-up, transitions, locks and the colour legend.
#include "gui/menus/auxmenu/AuxScreen.h"
#include "gui/menus/auxmenu/AuxOutputKey.h"

#include "foundation/CtrlBusElement.h"
#include "foundation/PropertyNames.h"
#include "gui/controls/AuxSourceSelectPopup.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TouchButton.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/MessageSeverity.h"
#include "gui/shell/messages/MessageWindow.h"

#include <QDebug>
#include <QHeaderView>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QStringList>
#include <QTableWidgetItem>

#include <algorithm>

namespace {

// This mark in the lock cell is also the page's record of the lock state: doLockUnlock reads an
// empty cell as unlocked.
constexpr char ksLocked[] = "X";
// Separates the aux numbers in the lists exchanged with the frame and the indexes in the window's
// list.
constexpr char ksAuxDelimiter[] = ",";

// Tool-bar indexes.
constexpr int kAuxMultipleSelect = 0, kAuxAssignSource = 1, kAuxTrans = 3, kAuxCut = 4, kAuxLockUnlock = 6,
              kAuxInfo = 8;
// The hidden slots 2, 5, 7 and 9 count too, so the indexes above match the positions in the button
// table.
constexpr int kAuxToolBarButtons = 10;

// Table columns and geometry.
constexpr int kAuxNumberColumn = 0, kAuxNameColumn = 1, kAuxSourceColumn = 2, kAuxLockColumn = 3;
constexpr int kAuxColumns = 4;
// The widths add up to 220, the width of a table.
constexpr int kAuxColumnWidths[kAuxColumns] = {40, 80, 60, 40};
constexpr const char* kAuxHeaderLabels[kAuxColumns] = {"Aux", "Name", "Src", "Lock"};
// The tables start at x 10, 249 and 488, which leaves 19 pixels between them. Ten rows of 40 take
// 400 of the 425 pixels of height.
constexpr int kAuxTableLeft = 10, kAuxTableStep = 239, kAuxTableTop = 10, kAuxTableWidth = 220, kAuxTableHeight = 425,
              kAuxTableBaseHeight = 400, kAuxRowHeight = 40;

// A front card that is up and running.
constexpr int kAuxCardReady = 2;

constexpr char kAuxNullSelection[] = "null selection";

// Covers the buttons that differ in behaviour, text, back colour and the two check flags. Multiple
// Select is written out in full because it carries an enumeration value and its own colours.
MenuScreen::ButtonData auxButton(int behavior, const char* text, QColor back, bool checkable = false,
                                 bool autoCheck = false) {
    return {behavior,   true, false,         checkable,     autoCheck, false,
            QVariant(), text, Colors::empty, Colors::empty, back,      Colors::white};
}

// Empty parts are dropped, so an empty text gives an empty list and the loops over it do nothing;
// "3,,7" gives 3 and 7.
QStringList auxNumberParts(const QString& list) {
    return list.split(QLatin1String(ksAuxDelimiter), Qt::SkipEmptyParts);
}

// Keeps the order of the list: 3 and 7 become "3,7". No auxes give an empty text, which callers
// test for.
QString joinAuxNumbers(QList<int> auxes) {
    QStringList parts;
    for (int aux : auxes)
        parts << QString::number(aux);
    return parts.join(QLatin1String(ksAuxDelimiter));
}

// Aux numbers start at 1, while GetAuxInfo takes an index from 0; hence the aux - 1 in the calls
// to it.
bool auxInRange(int aux) {
    return aux >= 1 && aux <= AuxScreen::kAuxCount;
}

// Can be null, so the users of the window check it first.
TouchScreenWindow* auxWindow() {
    return TouchScreenWindow::_instance;
}

} // namespace

// The texts and the back colour are set before createControls builds the tool bar and tables.
// Multiple select starts off until the frame reports a mode.
AuxScreen::AuxScreen(QWidget* parent) : MenuScreen(parent), m_multipleSelect(_onOffEnum, 0) {
    underConstruction = false;
    title = QString::fromLatin1(getMenuScreen(MENU_AUX));
    pagePrompt = QStringLiteral("Select a source");
    menuButtonText = QStringLiteral("Aux");
    setObjectName(QStringLiteral("AuxMenuScreen"));
    // The rows' name, source and lock cells show through to this colour.
    setBackColor(Colors::dataTableRowLabel);
    createControls();
    setPagePromptText();
}

// The tables are disconnected first, so that a selection change during the teardown cannot call
// back into the page.
AuxScreen::~AuxScreen() {
    destroyTables();
    delete m_pSourcePopup;
}

// Needs no page state, only the window. Null stands for a bad index as well as for a missing
// window.
CtrlAuxOutElement* AuxScreen::GetAuxInfo(const int& index) {
    // Compared unsigned, so a negative index is out of range too.
    if (static_cast<unsigned>(index) >= static_cast<unsigned>(kAuxCount)) {
        qDebug("parameter %d out of range in %s", index, "GetAuxInfo");
        return nullptr;
    }
    TouchScreenWindow* window = auxWindow();
    return window != nullptr ? window->getAUXOutputPointer(static_cast<unsigned char>(index)) : nullptr;
}

// The table is built once and stays in static storage, so the caller must not free it. Its order
// has to follow the tool-bar index constants, because the page finds its buttons by those indexes.
MenuScreen::ButtonData* AuxScreen::getHorizToolBarData(int* size) {
    static ButtonData table[kAuxToolBarButtons] = {
        {TouchButton::Toggle, true, true, false, false, false, QVariant(EnumValue(_onOffEnum, 0)),
         "Multiple\nSelect", QColor(Qt::cyan), Colors::black, Colors::functionButtonColor, Colors::white},
        auxButton(TouchButton::Click, "Assign\nSource", Colors::functionButtonColor, false, true),
        MenuScreen::hiddenButton(),
        auxButton(TouchButton::Click, "Aux\nTrans", Colors::darkRed),
        auxButton(TouchButton::Click, "Aux\nCut", Colors::darkRed, true),
        MenuScreen::hiddenButton(),
        auxButton(TouchButton::Click, "Lock\nUnlock", Colors::functionButtonColor, false, true),
        MenuScreen::hiddenButton(),
        auxButton(TouchButton::Click, "Info", Colors::functionButtonColor),
        MenuScreen::hiddenButton(),
    };
    *size = kAuxToolBarButtons;
    return table;
}

void AuxScreen::createControls() {
    // The first table serves as the mark that the controls exist, so a second call does not build
    // or connect them again.
    if (m_pTables[0] != nullptr)
        return;
    hasKnobsToolbar = false;
    MenuScreen::createControls();
    m_pSourcePopup = new AuxSourceSelectPopup(this, false);
    m_pSourcePopup->hide();
    createTables();
    doLayout();
    if (TouchScreenWindow* window = auxWindow()) {
        // Connected after the tables are built, since the handlers write straight into their
        // cells.
        connect(window, &TouchScreenWindow::signalSlotFrameValueChanged, this, &AuxScreen::slotFrameValueChanged);
        connect(window, &TouchScreenWindow::signalCardStatusChanged, this, &AuxScreen::slotCardStatusChanged);
    }
    connect(m_pSourcePopup, qOverload<QVariant, QVariant>(&VirtualTableKeypad::acceptButtonClicked), this,
            &AuxScreen::onInputAcceptButtonClicked);
    // The pop-up's side buttons choose the source page, which is remembered for the moment a
    // source is accepted.
    connect(m_pSourcePopup, &VirtualTableSelectKeypad::sideButtonClicked, this, &AuxScreen::onPopupSelectChanged);
}

// Row r of table t stands for aux 10 * t + r + 1, so row 4 of table 2 is aux 25. auxCell,
// selectAux and selectedAuxes rely on the same rule and must change with it.
void AuxScreen::createTables() {
    for (int t = 0; t < kAuxTables; ++t) {
        auto* table = new CustomQTable(kAuxRowsPerTable, kAuxColumns, this);
        m_pTables[t] = table;
        table->verticalHeader()->hide();
        table->setAutoScroll(true);
        table->setBaseSize(kAuxTableWidth, kAuxTableBaseHeight);
        table->changeAllRowHeights(kAuxRowHeight);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        QStringList labels;
        for (int c = 0; c < kAuxColumns; ++c) {
            labels << QString::fromLatin1(kAuxHeaderLabels[c]);
            table->setColumnWidth(c, kAuxColumnWidths[c]);
        }
        table->setHorizontalHeaderLabels(labels);
        table->setHorizHeaderColors(Colors::red, Colors::white);
        for (int r = 0; r < kAuxRowsPerTable; ++r) {
            for (int c = 0; c < kAuxColumns; ++c) {
                auto* item = new QTableWidgetItem;
                if (c == kAuxNumberColumn)
                    item->setText(QString::number(kAuxRowsPerTable * t + r + 1));
                // Rows start out unusable; a mapping or card status report enables them through
                // setAuxEnable.
                item->setFlags(Qt::NoItemFlags);
                item->setBackground(Colors::dataTableRowLabel);
                item->setForeground(Colors::black);
                table->setItem(r, c, item);
            }
        }
        connect(table, &QTableWidget::itemSelectionChanged, this, &AuxScreen::slotTableSelectionChanged);
    }
    // Until the first mode report the tables toggle rows like multiple select.
    setSelectionMode(QAbstractItemView::MultiSelection);
    // Matches a selection of aux 1 alone, so the prompt and pop-up title have a name to use until
    // the first selection report.
    m_iLastSelectedAux = 1;
    m_iSelectionCount = 1;
}

// Cuts the connections and nothing more: the tables are children of the page, and Qt deletes them
// with it.
void AuxScreen::destroyTables() {
    for (CustomQTable* table : m_pTables) {
        if (table != nullptr)
            disconnect(table, &QTableWidget::itemSelectionChanged, this, &AuxScreen::slotTableSelectionChanged);
    }
}

// The null checks let a layout run before createTables has filled the array.
void AuxScreen::doLayout() {
    MenuScreen::doLayout();
    for (int t = 0; t < kAuxTables; ++t) {
        if (m_pTables[t] != nullptr)
            m_pTables[t]->setGeometry(kAuxTableLeft + kAuxTableStep * t, kAuxTableTop, kAuxTableWidth, kAuxTableHeight);
    }
}

void AuxScreen::onShow() {
    MenuScreen::onShow();
    // Selection and name reports that came in while the page was hidden did not touch the prompt,
    // so it is brought up to date now.
    setPagePromptText();
}

void AuxScreen::onHide() {
    MenuScreen::onHide();
    if (m_pSourcePopup != nullptr)
        m_pSourcePopup->setDefaultState();
    // Reset along with the pop-up, so that the remembered page does not carry over to the next
    // time it opens.
    m_iPopupPage = 0;
}

CustomQTable* AuxScreen::auxTable(int index) const {
    return index >= 0 && index < kAuxTables ? m_pTables[index] : nullptr;
}

// Aux 25 gives table 24 / 10 = 2 and row 24 % 10 = 4. With create set, the result is null just for
// an aux out of range, which is why callers that have checked the range use it directly.
QTableWidgetItem* AuxScreen::auxCell(int aux, int column, bool create) {
    if (!auxInRange(aux))
        return nullptr;
    CustomQTable* table = m_pTables[(aux - 1) / kAuxRowsPerTable];
    const int row = (aux - 1) % kAuxRowsPerTable;
    QTableWidgetItem* item = table->item(row, column);
    if (item == nullptr && create) {
        item = new QTableWidgetItem;
        table->setItem(row, column, item);
    }
    return item;
}

void AuxScreen::selectAux(int aux, bool select) {
    if (!auxInRange(aux))
        return;
    CustomQTable* table = m_pTables[(aux - 1) / kAuxRowsPerTable];
    const int row = (aux - 1) % kAuxRowsPerTable;
    const QItemSelection range(table->model()->index(row, kAuxNumberColumn),
                               table->model()->index(row, kAuxLockColumn));
    // Goes through the selection model, so just this row changes and the rest of the selection
    // stays, whatever the table's selection mode.
    table->selectionModel()->select(range, select ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

// With selectableOnly the result leaves out rows that are highlighted but disabled; doLockUnlock
// asks for both kinds. The auxes come table by table, and within a table in the order of the
// ranges, so callers that need them sorted must sort.
QList<int> AuxScreen::selectedAuxes(bool selectableOnly) const {
    QList<int> auxes;
    for (int t = 0; t < kAuxTables; ++t) {
        // Read from the ranges: a row disabled while highlighted stays in them, though no longer in the indexes.
        QList<int> rows;
        for (const QItemSelectionRange& range : m_pTables[t]->selectionModel()->selection()) {
            for (int row = range.top(); row <= range.bottom(); ++row) {
                if (!rows.contains(row))
                    rows << row;
            }
        }
        for (int row : rows) {
            const int aux = kAuxRowsPerTable * t + row + 1;
            // The number cell speaks for the whole row, as setAuxEnable gives the four cells the
            // same flags.
            const QTableWidgetItem* number = m_pTables[t]->item(row, kAuxNumberColumn);
            if (selectableOnly && (number == nullptr || !(number->flags() & Qt::ItemIsSelectable)))
                continue;
            auxes << aux;
        }
    }
    return auxes;
}

// Decides which auxes Aux Trans and Aux Cut act on. A preview output counts as a mixer at once; a
// program output counts unless its mixer type is standard or unlabelled; other output types do not
// count.
bool AuxScreen::isAuxMixer(int aux) {
    const CtrlAuxOutElement* entry = GetAuxInfo(aux - 1);
    if (entry == nullptr)
        return false;
    if (entry->GetOutType() == AUX_OUT_PVW)
        return true;
    if (entry->GetOutType() != AUX_OUT_PGM || auxWindow() == nullptr)
        return false;
    const eAuxMixerType type = auxWindow()->getAuxMixerValue(entry->GetModuleType(), entry->GetSlotNumber(),
                                                             static_cast<unsigned char>(entry->GetIndex()));
    return type != AUX_MIXER_STANDARD && type != AUX_MIXER_UNLABELLED;
}

// Leaves out disabled rows, so commands built from this text go to usable auxes.
QString AuxScreen::getSelectedAuxNumbers(bool mixersOnly) {
    QList<int> auxes;
    for (int aux : selectedAuxes(true)) {
        if (!mixersOnly || isAuxMixer(aux))
            auxes << aux;
    }
    return joinAuxNumbers(auxes);
}

// Gives a text that changes when the selection or its mapping changes. Sorting makes it
// independent of the order of clicks. Auxes 3 and 7 give "3,7|" followed by their two output keys,
// and an empty selection gives "|".
QVariant AuxScreen::selectedItem() const {
    QList<int> auxes = selectedAuxes(true);
    std::sort(auxes.begin(), auxes.end());
    // An empty selection too: a pop-up opened on it must not assign to auxes selected later. Each aux with the
    // output it is mapped to: mapped to another output it is no longer the aux the pop-up was opened for.
    QStringList outputs;
    for (int aux : std::as_const(auxes))
        outputs << auxOutputKey(GetAuxInfo(aux - 1));
    return QVariant(joinAuxNumbers(auxes) + u'|' + outputs.join(u','));
}

// The set form is for testing against the auxes with a running transition.
void AuxScreen::getSelectedAuxNumbers(QSet<int>& auxes, bool mixersOnly) {
    auxes.clear();
    for (int aux : selectedAuxes(true)) {
        if (!mixersOnly || isAuxMixer(aux))
            auxes.insert(aux);
    }
}

// The output counts from 0. Without a window the count is set to 0, which auxIndexesOfOutput takes
// as no result.
QString AuxScreen::GetMultipleAuxIndexes(ModuleType module, SlotNumber slot, int output, unsigned short* count) {
    TouchScreenWindow* window = auxWindow();
    if (window == nullptr) {
        *count = 0;
        return {};
    }
    return window->getMultipleAuxIndexes(module, slot, static_cast<unsigned>(output), count);
}

// The name cell is the page's store of the name; an aux out of range gives an empty text.
QString AuxScreen::getAuxName(const int& aux) {
    const QTableWidgetItem* item = auxCell(aux, kAuxNameColumn, false);
    return item != nullptr ? item->text() : QString();
}

void AuxScreen::setAuxName(int aux, const QString& name) {
    if (!auxInRange(aux)) {
        qDebug() << "parameter out of range in "
                 << "setAuxName";
        return;
    }
    auxCell(aux, kAuxNameColumn, true)->setText(name);
    // The prompt names the aux when it is the single selected one, so a new name has to reach it
    // too.
    if (aux == m_iLastSelectedAux && m_iSelectionCount == 1)
        setPagePromptText();
}

void AuxScreen::setSourceName(int aux, const QString& name) {
    if (!auxInRange(aux)) {
        qDebug() << "parameter out of range in "
                 << "setSourceName";
        return;
    }
    auxCell(aux, kAuxSourceColumn, true)->setText(name);
}

// Sets the flags that selectedAuxes and setAuxColors later read back. A highlighted row keeps its
// highlight when disabled but drops out of the selections that commands use.
void AuxScreen::setAuxEnable(int aux, bool enable) {
    if (!auxInRange(aux)) {
        qDebug() << "parameter " << aux << " out of range in "
                 << "setAuxEnable";
        return;
    }
    for (int c = 0; c < kAuxColumns; ++c)
        auxCell(aux, c, true)->setFlags(enable ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags);
    // Has to follow the flags, because setAuxColors reads them from the number cell to decide
    // between normal and greyed colours.
    setAuxColors(aux);
    m_pTables[(aux - 1) / kAuxRowsPerTable]->viewport()->update();
    // A selected aux mixer taken out of use (unmapped, its card stopped) or back in changes what Aux Trans and Aux Cut
    // act on.
    setAutoTransAndCutButtonState();
}

// The number cell tells the kind of output by its colour, while name, source and lock share one
// plain pair of colours. It reads the window's entry, the mixer type and the cell flags, so it is
// called again after a change to one of them.
void AuxScreen::setAuxColors(const int& aux) {
    if (!auxInRange(aux))
        return;
    const CtrlAuxOutElement* entry = GetAuxInfo(aux - 1);
    const QTableWidgetItem* number = auxCell(aux, kAuxNumberColumn, true);
    const bool usable = (number->flags() & (Qt::ItemIsSelectable | Qt::ItemIsEnabled)) != 0;
    QColor numberBack = Colors::koStandardAuxOutputColor, numberText = Colors::black;
    // The default pair for a usable row; the branches below change the number colours by output
    // type.
    QColor cellBack = backColor(), cellText = Colors::black;
    if (entry == nullptr || !usable) {
        // Name, source and lock mark painted in the back colour: not shown.
        numberBack = Colors::disabledButton;
        numberText = Colors::disabledText;
        cellBack = Colors::disabledButton;
        cellText = Colors::disabledButton;
    } else if (entry->GetOutType() == AUX_OUT_PGM) {
        const eAuxMixerType type = auxWindow() != nullptr
                                       ? auxWindow()->getAuxMixerValue(entry->GetModuleType(), entry->GetSlotNumber(),
                                                                       static_cast<unsigned char>(entry->GetIndex()))
                                       : AUX_MIXER_STANDARD;
        switch (type) {
        // A standard output keeps the number colours set above.
        case AUX_MIXER_STANDARD:
            break;
        case AUX_MIXER_MIXER:
        case AUX_MIXER_MIXER_PGM:
            numberBack = Colors::koMixerAuxProgramOutputColor;
            break;
        case AUX_MIXER_PGM_PVW:
            numberBack = Colors::koNonMixerAuxProgramOutputColor;
            numberText = Colors::disabledText;
            break;
        // Types not listed grey out the number alone; the other cells stay readable, unlike those
        // of a disabled row.
        default:
            numberBack = Colors::disabledButton;
            numberText = Colors::disabledText;
            break;
        }
    } else if (entry->GetOutType() == AUX_OUT_PVW) {
        numberBack = Colors::koAuxPreviewOutputColor;
    }
    for (int c = 0; c < kAuxColumns; ++c) {
        QTableWidgetItem* item = auxCell(aux, c, true);
        item->setBackground(c == kAuxNumberColumn ? numberBack : cellBack);
        item->setForeground(c == kAuxNumberColumn ? numberText : cellText);
    }
}

void AuxScreen::setSelectionMode(QAbstractItemView::SelectionMode mode) {
    for (CustomQTable* table : m_pTables)
        table->setSelectionMode(mode);
}

// Blocking is not counted: one call with false lifts it for the three tables, even when an outer
// method had set it.
void AuxScreen::blockTableSignals(bool block) {
    for (CustomQTable* table : m_pTables)
        table->blockSignals(block);
}

// Runs only while the page is visible. The wording follows the count from the last selection
// report, not the rows highlighted at the moment.
void AuxScreen::setPagePromptText() {
    if (!isVisible())
        return;
    if (m_iSelectionCount == 0)
        m_sPromptText = QStringLiteral("Route a source to Aux");
    else if (m_iSelectionCount == 1)
        m_sPromptText = QStringLiteral("Route a source to ") + getAuxName(m_iLastSelectedAux);
    else
        m_sPromptText = QStringLiteral("Route a source to all selected Aux");
    setPagePrompt(m_sPromptText);
}

// Turns a user's change of rows into a request to the frame. The frame's report comes back through
// slotFrameValueChanged to selectedChanged, which sets the count and prompt. Signals are blocked
// meanwhile, so clearing rows does not call this slot again.
void AuxScreen::slotTableSelectionChanged() {
    blockTableSignals(true);
    if (m_multipleSelect.value() != 1) {
        // A table in single selection limits only its own rows, so the other two are cleared to
        // keep one aux selected across the page.
        for (CustomQTable* table : m_pTables) {
            if (table != sender())
                table->clearSelection();
        }
    }
    QList<int> selected = selectedAuxes(true);
    std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    // In multiple select an empty list is a proper choice and is sent as it is.
    if (!selected.isEmpty() || m_multipleSelect.value() == 1) {
        setFrameValue(joinAuxNumbers(selected), QString::fromLatin1(prop::AUX_OutSel), QVariant(QString()), false);
    } else {
        qDebug() << kAuxNullSelection;
        // Single select does not stay empty: if the row of aux 7 is clicked off, 7 is highlighted
        // again and sent once more.
        const QString last = QString::number(m_iLastSelectedAux);
        selectedChanged(last);
        setFrameValue(last, QString::fromLatin1(prop::AUX_OutSel), QVariant(QString()), false);
    }
    blockTableSignals(false);
}

// Brings the rows in line with a reported list by changing just the differences. With 2 and 5
// highlighted and "5,8" reported, 5 stays, 2 is deselected and 8 selected; the count becomes 2.
void AuxScreen::selectedChanged(const QString& auxes) {
    blockTableSignals(true);
    QList<int> current = selectedAuxes(true);
    QList<int> toSelect;
    m_iSelectionCount = 0;
    for (const QString& part : auxNumberParts(auxes)) {
        const int aux = part.toInt();
        m_iLastSelectedAux = aux;
        // Counts the reported numbers, whether or not their rows are usable.
        ++m_iSelectionCount;
        if (current.contains(aux))
            current.removeAll(aux);
        else if (!toSelect.contains(aux))
            toSelect << aux;
    }
    for (int aux : current)
        selectAux(aux, false);
    for (int aux : toSelect) {
        selectAux(aux, true);
        // A newly selected aux takes precedence over one that was already highlighted: with 5
        // highlighted, "8,5" leaves 8 as the last selected.
        m_iLastSelectedAux = aux;
    }
    setPagePromptText();
    setAutoTransButtonColor();
    blockTableSignals(false);
}

// Both buttons work on aux mixers, so without a usable selected one they are disabled.
void AuxScreen::setAutoTransAndCutButtonState() {
    const bool mixers = !getSelectedAuxNumbers(true).isEmpty();
    for (int index : {kAuxTrans, kAuxCut}) {
        if (TouchButton* button = hToolBar() != nullptr ? hToolBar()->buttons().value(index) : nullptr)
            button->setEnabled(mixers);
    }
    setAutoTransButtonColor();
}

// Shows the warning colour while a transition runs on at least one of the selected mixers;
// transitions on other auxes do not count.
void AuxScreen::setAutoTransButtonColor() {
    QSet<int> mixers;
    getSelectedAuxNumbers(mixers, true);
    const bool running = mixers.intersects(m_autoTransAuxes);
    if (TouchButton* button = hToolBar() != nullptr ? hToolBar()->buttons().value(kAuxTrans) : nullptr)
        button->setBackColor(running ? Colors::warningRed : Colors::darkRed);
}

// Finds the command from the tag of the button that sent the signal, so a direct call does
// nothing. Multiple Select is handled by its value change instead.
void AuxScreen::onHorizToolBarClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    switch (button->tag().toInt()) {
    case kAuxAssignSource:
        doAssignSource();
        break;
    case kAuxTrans:
        doAuxTrans();
        break;
    case kAuxCut:
        doAuxCut();
        break;
    case kAuxLockUnlock:
        doLockUnlock();
        break;
    case kAuxInfo:
        doShowInfo();
        break;
    default:
        break;
    }
}

void AuxScreen::onHorizToolBarValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    // Other buttons and values that are no enumeration value are ignored.
    if (button == nullptr || button->tag().toInt() != kAuxMultipleSelect || !value.isValid() ||
        !EnumValue::isValid(value))
        return;
    // Compared with the reported mode, so setting the button from a report does not send the same
    // mode back.
    const EnumValue chosen(value.toStringList());
    // The mode changes only when the frame reports it back.
    if (chosen.value() != m_multipleSelect.value())
        setFrameValue(QString(), QString::fromLatin1(prop::AUX_OutMultipleSelectMode), QVariant(chosen.value()), false);
}

void AuxScreen::doAssignSource() {
    if (m_pSourcePopup == nullptr)
        return;
    // The title follows the selection as it is now; slotFrameValueChanged renews it while the
    // pop-up stays open.
    m_pSourcePopup->setTitle(assignSourceTitle());
    m_pSourcePopup->show();
    // For the auxes selected now: another selection (the panel, another client) or one of them unmapped or its card
    // stopped closes it unassigned.
    m_pSourcePopup->setOpenedFor(openedForSelection());
}

// A count other than one gets the general wording, a count of zero included.
QString AuxScreen::assignSourceTitle() {
    const QString target = m_iSelectionCount == 1 ? getAuxName(m_iLastSelectedAux) : QStringLiteral("all selected Aux");
    return QStringLiteral("Select the source\nto assign to\n") + target;
}

void AuxScreen::onPopupSelectChanged(unsigned int uiBtn) {
    // Side buttons count from 1 and pages from 0, so button 2 means page 1.
    m_iPopupPage = static_cast<int>(uiBtn) - 1;
}

void AuxScreen::onInputAcceptButtonClicked(QVariant, QVariant data) {
    if (!data.isValid())
        return;
    // The page and the chosen entry travel as one text: page 1 with data 12 becomes "1 12".
    const QString value = QStringLiteral("%1 %2").arg(m_iPopupPage).arg(data.toString());
    qDebug() << "AuxScreen::onInputAcceptButtonClicked" << data.toString();
    // With no aux selected there is nothing to assign to: an empty list names no output on the frame.
    const QString auxes = getSelectedAuxNumbers(false);
    if (!auxes.isEmpty())
        setFrameValue(auxes, QString::fromLatin1(prop::AUX_OutSrcAssign), QVariant(value), false);
}

// Asks the frame for the transition; the button turns red when the frame reports it started,
// through autoTransChanged.
void AuxScreen::doAuxTrans() {
    const QString mixers = getSelectedAuxNumbers(true);
    if (!mixers.isEmpty())
        setFrameValue(mixers, QString::fromLatin1(prop::AUX_OutTransAuto), QVariant(1), false);
}

// Sends the cut for usable mixers alone; the button's checked state follows the report in
// cutChanged.
void AuxScreen::doAuxCut() {
    const QString mixers = getSelectedAuxNumbers(true);
    if (!mixers.isEmpty())
        setFrameValue(mixers, QString::fromLatin1(prop::AUX_OutTransCut), QVariant(1), false);
}

void AuxScreen::doLockUnlock() {
    // Every highlighted row is locked or unlocked, a disabled one too. But a disabled row shows neither its
    // selection nor its lock mark: only the usable rows decide whether there is anything to do and which way.
    const QList<int> usable = selectedAuxes(true);
    if (usable.isEmpty())
        return;
    const int lowest = *std::min_element(usable.begin(), usable.end());
    const QTableWidgetItem* lock = auxCell(lowest, kAuxLockColumn, false);
    // The lowest usable aux decides for the whole selection. If 3 is locked and 7 is not, the
    // value is 0 and both are unlocked.
    const int value = lock != nullptr && lock->text().isEmpty() ? 1 : 0;
    setFrameValue(joinAuxNumbers(selectedAuxes(false)), QString::fromLatin1(prop::AUX_OutStatusChange), QVariant(value),
                  false);
}

void AuxScreen::doShowInfo() {
    putUpMessage(QString(), QStringLiteral("Aux Setup Menu Color Legend"), eSeverityNoteAuxLegend, true);
}

// Sends a frame report to the method for its property. What dev holds depends on the property: aux
// numbers for selection, source name, lock and transition, but "module slot output" for card names
// and mixer type. A mapping report carries its aux in the value.
void AuxScreen::slotFrameValueChanged(QString dev, QString propertyName, QString value) {
    if (!propertyName.startsWith(QLatin1String(prop::AUX_)))
        return;
    qDebug() << "AuxScreen::slotFrameValueChanged" << dev << propertyName << "\"" + value + "\"";
    const auto is = [&](const char* name) { return propertyName == QLatin1String(name); };
    if (is(prop::AUX_OutSel)) {
        selectedChanged(dev);
        // Follows selectedChanged because it reads the rows that call has just highlighted.
        setAutoTransAndCutButtonState();
    } else if (is(prop::AUX_InName)) {
        inputSourceNameChanged(dev, value);
    } else if (is(prop::AUX_OutMap)) {
        mapPropertyChanged(value);
    } else if (is(prop::AUX_OutStatusChange)) {
        lockStatusChanged(dev, value);
    } else if (is(prop::AUX_OutMultipleSelectMode)) {
        multipleSelectChanged(value);
    } else if (is(prop::AUX_OutTransAuto)) {
        autoTransChanged(dev, value);
    } else if (is(prop::AUX_OutTransCut)) {
        cutChanged(value);
    } else if (is(prop::AUX_OutCardName)) {
        cardNameChanged(dev, value);
    } else if (is(prop::AUX_OutCardPvwName)) {
        cardPreviewNameChanged(dev, value);
    } else if (is(prop::AUX_OutMixerType)) {
        mixerTypeChanged(dev);
        // A new mixer type can make a selected aux a mixer or end its being one, so the buttons
        // are checked again.
        setAutoTransAndCutButtonState();
    }
    // The pop-up names its aux as the table does now (its output renamed); another aux closes it after the report.
    if (m_pSourcePopup != nullptr && m_pSourcePopup->isVisible())
        m_pSourcePopup->setTitle(assignSourceTitle());
    qDebug() << "EXIT AuxScreen::slotFrameValueChanged" << dev << propertyName << "\"" + value + "\"";
}

void AuxScreen::inputSourceNameChanged(const QString& device, const QString& value) {
    bool ok = false;
    // A device text that is not one whole number is ignored; "1 2 3" does not name an aux.
    const int aux = device.toInt(&ok);
    if (ok)
        setSourceName(aux, value);
}

// Takes only the aux number from the report, so "12|..." means aux 12. The mapping is read from
// the window's entry, which must therefore be up to date when the report arrives.
void AuxScreen::mapPropertyChanged(const QString& value) {
    const QStringList fields = value.split(QLatin1Char('|'));
    const int aux = fields.value(0).toInt();
    if (!auxInRange(aux)) {
        qDebug() << "Aux number out of bounds in "
                 << "mapPropertyChanged";
        return;
    }
    const CtrlAuxOutElement* entry = GetAuxInfo(aux - 1);
    TouchScreenWindow* window = auxWindow();
    if (entry == nullptr || window == nullptr)
        return;
    // Stays empty for outputs that are neither program nor preview. The entry counts outputs from
    // 0 and the name look-up from 1, hence the + 1.
    QString displayName;
    if (entry->GetOutType() == AUX_OUT_PGM || entry->GetOutType() == AUX_OUT_PVW)
        displayName =
            window->getAuxOutputName(entry->GetModuleType(), entry->GetSlotNumber(),
                                     static_cast<unsigned>(entry->GetIndex()) + 1, entry->GetOutType() == AUX_OUT_PGM);
    const bool assigned = entry->IsAssigned();
    // An unassigned aux has its name and source cleared, so no texts of the earlier mapping
    // remain.
    setAuxName(aux, assigned ? displayName : QString());
    setSourceName(aux, assigned ? QString::fromStdString(entry->GetName()) : QString());
    setAuxColors(aux);
    // Enabled while the card behind the output is ready. This colours the row again, now with its
    // new flags.
    setAuxEnable(aux, window->getFrontCardState(entry->GetSlotNumber(), entry->GetModuleType()) == kAuxCardReady);
}

void AuxScreen::lockStatusChanged(const QString& auxes, const QString& value) {
    // 1 puts in the lock mark and other values clear it, matching the value doLockUnlock sends.
    const QString text = value.toInt() == 1 ? QString::fromLatin1(ksLocked) : QString();
    for (const QString& part : auxNumberParts(auxes)) {
        if (QTableWidgetItem* lock = auxCell(part.toInt(), kAuxLockColumn, true))
            lock->setText(text);
    }
}

// The frame's report is what changes the mode. The stored value is updated before the button, so
// that the button's change handler finds both equal and sends nothing.
void AuxScreen::multipleSelectChanged(const QString& value) {
    const bool multiple = value.toInt() != 0;
    m_multipleSelect.setValue(multiple ? 1 : 0);
    setSelectionMode(multiple ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    if (TouchButton* button = hToolBar() != nullptr ? hToolBar()->buttons().value(kAuxMultipleSelect) : nullptr)
        button->setValue(QVariant(m_multipleSelect));
}

// Keeps track of auxes that are not selected too, so the button has the right colour when one of
// them is selected later.
void AuxScreen::autoTransChanged(const QString& auxes, const QString& value) {
    const bool started = value.toInt() == 1;
    for (const QString& part : auxNumberParts(auxes)) {
        if (started)
            m_autoTransAuxes.insert(part.toInt());
        else
            m_autoTransAuxes.remove(part.toInt());
    }
    setAutoTransButtonColor();
}

void AuxScreen::cutChanged(const QString& value) {
    if (TouchButton* button = hToolBar() != nullptr ? hToolBar()->buttons().value(kAuxCut) : nullptr)
        button->setChecked(value.toInt() == 1, true);
}

// Finds the auxes fed by an output given as "module slot output", with the output counted from 1:
// "1 4 3" asks for output index 2. It returns aux indexes from 0, so "4,11" with a count of 2
// means auxes 5 and 12.
QList<int> AuxScreen::auxIndexesOfOutput(const QString& device) {
    QList<int> indexes;
    const QStringList parts = device.split(QLatin1Char(' '));
    if (parts.size() <= 2)
        return indexes;
    const int output = parts[2].toInt();
    // A part that is no number reads as 0 and ends here as well.
    if (output <= 0)
        return indexes;
    unsigned short count = 0;
    const QString list = GetMultipleAuxIndexes(static_cast<ModuleType>(parts[0].toInt()),
                                               static_cast<SlotNumber>(parts[1].toInt()), output - 1, &count);
    // Splitting an empty text still gives one part, so the count is checked for 0 beside the
    // comparison of sizes.
    const QStringList listed = list.split(QLatin1String(ksAuxDelimiter));
    if (count == 0 || listed.size() != count)
        return indexes;
    for (const QString& index : listed)
        indexes << index.toInt();
    return indexes;
}

// An output can feed several auxes, and each of them gets the name. Preview entries are skipped,
// as cardPreviewNameChanged names those.
void AuxScreen::cardNameChanged(const QString& device, const QString& value) {
    for (int index : auxIndexesOfOutput(device)) {
        const CtrlAuxOutElement* entry = GetAuxInfo(index);
        if (entry != nullptr && !entry->IsPVW())
            setAuxName(index + 1, value);
    }
}

// The counterpart of cardNameChanged: the same look-up, but naming just the preview entries.
void AuxScreen::cardPreviewNameChanged(const QString& device, const QString& value) {
    for (int index : auxIndexesOfOutput(device)) {
        const CtrlAuxOutElement* entry = GetAuxInfo(index);
        if (entry != nullptr && entry->IsPVW())
            setAuxName(index + 1, value);
    }
}

// Colours the rows alone; the caller then updates the two transition buttons.
void AuxScreen::mixerTypeChanged(const QString& device) {
    for (int index : auxIndexesOfOutput(device)) {
        if (GetAuxInfo(index) != nullptr)
            setAuxColors(index + 1);
    }
}

// Enables or disables the auxes mapped to the card in this slot. Slots other than the mix-effect
// card's and the output range are ignored.
void AuxScreen::slotCardStatusChanged(SlotNumber eSlotNum) {
    if (eSlotNum != kMECardSlot && (eSlotNum < kFirstOutputSlot || eSlotNum > kLastOutputSlot))
        return;
    TouchScreenWindow* window = auxWindow();
    if (window == nullptr)
        return;
    for (int aux = 1; aux <= kAuxCount; ++aux) {
        const CtrlAuxOutElement* entry = GetAuxInfo(aux - 1);
        if (entry == nullptr || entry->GetSlotNumber() != eSlotNum)
            continue;
        const ModuleType module = entry->GetModuleType();
        // Auxes on other module types keep their present state.
        if (module != MODULE_ME && module != MODULE_UNIVERSAL_OUTPUT && module != MODULE_NAC)
            continue;
        // The card must be ready and the aux assigned. setAuxEnable then renews the row's colours
        // and the transition buttons.
        setAuxEnable(aux, window->getFrontCardState(eSlotNum, module) == kAuxCardReady && entry->IsAssigned());
    }
}
