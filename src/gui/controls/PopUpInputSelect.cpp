/*
 * Shows the ready inputs as a table whose rows carry the device string as data. The constructor
 * fills it once, then joins the window's signals, and every updateInputs overload ends in the one
 * taking a slot and an element, which rebuilds the whole list. m_items holds the list items, which
 * this class deletes on each rebuild and on destruction.
 */
#include "gui/controls/PopUpInputSelect.h"

#include "gui/controls/CustomQTable.h"
#include "gui/controls/KnobHandler.h"
#include "gui/controls/PopUpTables.h"
#include "gui/kit/DUZUtilities.h"

#include <QListWidgetItem>

const QString PopUpInputSelect::sksTitle = QStringLiteral("Select the source to map to\n");

PopUpInputSelect::PopUpInputSelect(QWidget* parent, QSize size) : VirtualTableKeypad(parent, false, size, false) {
    setTitle(sksTitle + QStringLiteral("Button 1"));
    setKnobSensitivity(EnumValue(KnobHandler::s_eSensitivityEnum, 0));
    updateInputs(SlotNumber{1}, tag_eCardInputElement{PopUpTables::kAllInputElements});
    // Without a window object the list is still filled once, but no signal refreshes it.
    if (QObject* window = DUZUtilities::GetTouchScreenWindowObj()) {
        // The window's class lives above this library, so its signals are joined by signature.
        connect(window, SIGNAL(signalInputSlotChanged(SlotNumber, int, eCardInputElement)), this,
                SLOT(updateInputs(SlotNumber, int, eCardInputElement)));
        connect(window, SIGNAL(signalCardStatusChanged(SlotNumber)), this, SLOT(updateInputs(SlotNumber)));
    }
}

PopUpInputSelect::~PopUpInputSelect() {
    PopUpTables::deleteListItems(m_items);
}

// The row number plays no part: the device comes from the row's data alone, and missing data gives
// an empty string.
QString PopUpInputSelect::getDeviceForRow(int, QVariant data) {
    return data.isValid() && !data.isNull() ? data.toString() : QString();
}

void PopUpInputSelect::updateButtonDisplay(int iButton) {
    // The first title reads "Button 1", every later one "Button :n".
    setTitle(sksTitle + QStringLiteral("Button :") + QString::number(iButton));
}

void PopUpInputSelect::updateInputs(SlotNumber eSlot, eCardInputElement eElementChanged) {
    // Changes that do not affect the list stop here, before any item is deleted.
    if (!PopUpTables::rebuildsInputs(int(eSlot), int(eElementChanged)))
        return;
    PopUpTables::deleteListItems(m_items);
    for (const PopUpTables::ReadyInput& input : PopUpTables::readyInputs())
        m_items.append(PopUpTables::newListItem(input.name, QVariant(input.device)));
    // The first fill goes through setTable and later ones through updateTable, even when the first
    // found no input.
    if (m_bFirstFill) {
        m_bFirstFill = false;
        setTable(m_items, true);
    } else if (m_items.isEmpty()) {
        // No input left: no stale row may stay choosable.
        if (table()) {
            table()->changeRowCount(0);
            adjustPaging();
        }
    } else {
        updateTable(m_items, true);
    }
}

void PopUpInputSelect::updateInputs(SlotNumber eSlot) {
    updateInputs(eSlot, tag_eCardInputElement{PopUpTables::kAllInputElements});
}

// The input index is dropped, since a rebuild covers every ready input anyway.
void PopUpInputSelect::updateInputs(SlotNumber eSlot, int, eCardInputElement eElementChanged) {
    updateInputs(eSlot, eElementChanged);
}

void PopUpInputSelect::updateInputs(SlotNumber eSlot, int) {
    updateInputs(eSlot, tag_eCardInputElement{PopUpTables::kAllInputElements});
}
