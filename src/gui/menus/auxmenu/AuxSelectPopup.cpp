/*
 * Offers two lists in one pop-up, the usable aux outputs and the custom buses, switched by side
 * buttons. Loading the aux list records for each row the aux index and a key of its output. When
 * the opened item is followed later, the current row's record is compared with the live entry, and
 * the pop-up hides if the aux has become unusable or its key differs. Each item's value is a text
 * pair: 0 for an aux or 1 for a custom bus, then a number counted from 1.
 */
#include "gui/menus/auxmenu/AuxSelectPopup.h"
#include "gui/menus/auxmenu/AuxOutputKey.h"

#include "foundation/CtrlBusElement.h"
#include "foundation/CustomMapsIF.h"
#include "gui/controls/CustomQTable.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/TouchButton.h"
#include "gui/shell/TouchScreenWindow.h"

#include <QFont>
#include <QVariant>

namespace {

// These are side button numbers and also the list numbers given to addListItem and
// showSelectedTable.
constexpr int kAuxSelectAuxList = 1, kAuxSelectCustomList = 2;
constexpr int kAuxSelectAuxes = 30;
constexpr int kAuxSelectColumnWidth = 260;
constexpr int kAuxSelectCardUp = 2;

} // namespace

AuxSelectPopup::AuxSelectPopup(QWidget* parent) : PopupVirtualTableSelect(parent) {
    setEnterButtonText(QStringLiteral("Assign"));
}

void AuxSelectPopup::show() {
    raise();
    setVisible(true);
    setSideButtonSelectedState(kAuxSelectAuxList, true);
    showSelectedTable(kAuxSelectAuxList);
    // The rows are written when the list is shown, so they take the list's left alignment here.
    setColumnTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
}

void AuxSelectPopup::setAuxSelectPopupTitle(QString title) {
    setTitle(QStringLiteral("Select Custom bus/list\n to control panel: ") + title);
    setSideButtonText(kAuxSelectAuxList, QStringLiteral("Aux"));
    setSideButtonEnabledState(kAuxSelectAuxList, true);
    setSideButtonVisibleState(kAuxSelectAuxList, true);
    setSideButtonSelectedState(kAuxSelectAuxList, true);
    setSideButtonText(kAuxSelectCustomList, QStringLiteral("Custom"));
    setSideButtonEnabledState(kAuxSelectCustomList, true);
    setSideButtonVisibleState(kAuxSelectCustomList, true);
    setSideButtonVisibleState(3, false);
    setSideButtonVisibleState(4, false);
}

const CtrlAuxOutElement* AuxSelectPopup::auxEntry(int index) {
    TouchScreenWindow* window = TouchScreenWindow::_instance;
    return window != nullptr ? window->getAUXOutputPointer(static_cast<unsigned char>(index)) : nullptr;
}

// The null test on the entry must come first: auxEntry returns null without a window, so it also
// guards the window call after it.
bool AuxSelectPopup::auxUsable(int index) {
    TouchScreenWindow* window = TouchScreenWindow::_instance;
    const CtrlAuxOutElement* entry = auxEntry(index);
    return entry != nullptr &&
           window->getFrontCardState(entry->GetSlotNumber(), entry->GetModuleType()) == kAuxSelectCardUp &&
           entry->IsAssigned();
}

// The list number is stored before the base class runs, so anything that call triggers already
// sees the new list.
void AuxSelectPopup::showSelectedTable(unsigned int iSelectedBtn) {
    m_iShownList = iSelectedBtn;
    PopupVirtualTableSelect::showSelectedTable(iSelectedBtn);
}

void AuxSelectPopup::followOpenedItem(const std::optional<QVariant>& shown) {
    const int row = currentTable() != nullptr ? currentTable()->currentRow() : -1;
    bool auxGone = false;
    // The row records outlive a switch to the custom list, so without the list test a custom row
    // would be checked against the aux of the same row number. With no table, row is -1, which is
    // never recorded.
    if (m_iShownList == unsigned(kAuxSelectAuxList) && m_auxRows.contains(row)) {
        const int aux = m_auxRows.value(row);
        auxGone = !auxUsable(aux) || auxOutputKey(auxEntry(aux)) != m_auxOutputs.value(row);
    }
    if (!shown || auxGone)
        hide();
}

// Returns the number of rows, 0 without a window or a usable aux. Unusable auxes leave no gap: if
// only indexes 0 and 3 are usable, rows 0 and 1 hold them, and index 3 gets the value "0 4".
int AuxSelectPopup::loadAuxInfo() {
    m_auxRows.clear();
    m_auxOutputs.clear();
    deleteButtonItems(kAuxSelectAuxList);
    TouchScreenWindow* window = TouchScreenWindow::_instance;
    if (window == nullptr)
        return 0;
    for (int index = 0; index < kAuxSelectAuxes; ++index) {
        if (auxUsable(index)) {
            // Both inserts take the size of m_auxRows as the row, so the key must go in before
            // m_auxRows grows.
            m_auxOutputs.insert(m_auxRows.size(), auxOutputKey(auxEntry(index)));
            m_auxRows.insert(m_auxRows.size(), index);
        }
    }
    if (m_auxRows.isEmpty())
        return 0;
    setTableSize(static_cast<int>(m_auxRows.size()), 1);
    setColumnTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    changeColumnWidth(0, kAuxSelectColumnWidth);
    setTableFont(AppSettings::fontValue(QStringLiteral("TablePopup/TableFont")));
    for (auto row = m_auxRows.cbegin(); row != m_auxRows.cend(); ++row) {
        const CtrlAuxOutElement* entry = window->getAUXOutputPointer(static_cast<unsigned char>(row.value()));
        addListItem(kAuxSelectAuxList, QString::fromStdString(entry->getAuxName()),
                    QVariant(QStringLiteral("%1 %2").arg(0).arg(row.value() + 1)));
    }
    return static_cast<int>(m_auxRows.size());
}

void AuxSelectPopup::loadCustomsInfo() {
    deleteButtonItems(kAuxSelectCustomList);
    setTableSize(kCustomBuses, 1);
    // Resizing the shared table drops the column width the aux list set; both lists read best at the same width.
    changeColumnWidth(0, kAuxSelectColumnWidth);
    CustomMapsIF* maps = getGuiCustomMaps();
    // Every bus gets a row even without a maps object, then with an empty name; bus 0 has the
    // value "1 1".
    for (int bus = 0; bus < kCustomBuses; ++bus)
        addListItem(kAuxSelectCustomList, maps != nullptr ? maps->getCustomMapName(bus) : QString(),
                    QVariant(QStringLiteral("%1 %2").arg(1).arg(bus + 1)));
}
