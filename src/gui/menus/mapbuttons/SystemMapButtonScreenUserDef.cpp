// The User Def Aux sub-menu of the map-buttons page: one of the four user-defined aux lists at a time. It calls
// the list store directly and redraws from the store's reports through the window.
#include "gui/menus/mapbuttons/SystemMapButtonScreen.h"

#include "foundation/AuxUserDefined.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/controls/VirtualTableSelectKeypad.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/VerticalToolBar.h"
#include "gui/shell/MenuTable.h"

#include <QListWidgetItem>

namespace {

// The numbers are button positions on the horizontal tool bar. Clicks on positions not handled in
// onUserDefinedAuxHorizToolBarClicked fall through to its default. The list button is among them;
// its position serves to find the button when a list is renamed.
enum UserDefToolIndex {
    kUserDefList = 0,
    kUserDefShift = 1,
    kUserDefNameList = 5,
    kUserDefMatch = 6,
    kUserDefCopy = 7,
    kUserDefBack = 9
};
// A separate numbering for the other button bar: 7 is Unmap here but Copy on the tool bar, so the
// two enums must not be mixed.
enum UserDefBarIndex { kUserDefAssign = 4, kUserDefUnmap = 7, kUserDefUnmapAll = 8 };
constexpr int kUserDefRows = AuxUserDefined::kButtons;
const char kUserDefAssignTitle[] = "Select the source to map to\n Button: ";

} // namespace

void SystemMapButtonScreen::loadUserDefAuxTable() {
    for (int row = 0; row < kUserDefRows; ++row)
        loadUserDefAuxRow(row);
}

// Fills column 1 from the list chosen now. Without a store the cell is emptied, so it does not
// keep the text of an earlier list.
void SystemMapButtonScreen::loadUserDefAuxRow(int row) {
    AuxUserDefined* store = getAuxUserDefined();
    setItemText(m_tables.value(USER_DEF_AUX), row, 1,
                store != nullptr ? store->getButtonString(currentUserList(), row) : QString());
}

void SystemMapButtonScreen::scrollUserDefTable(bool toEnd) {
    CustomQTable* table = m_tables.value(USER_DEF_AUX);
    // Going to the end puts the last row at the bottom of the view. Going back, the scroll to row
    // 0 is followed by scrollToTop, which settles the view at the very start.
    table->scrollToItem(table->item(toEnd ? kUserDefRows - 1 : 0, 0), QAbstractItemView::PositionAtBottom);
    if (!toEnd)
        table->scrollToTop();
}

void SystemMapButtonScreen::onUserDefinedAuxHorizToolBarClicked(int index, bool on) {
    // Shift pages the table without closing what is open, so a source can still be picked for the
    // row it moves to.
    if (index != kUserDefShift)
        hidePopups();
    AuxUserDefined* store = getAuxUserDefined();
    CustomQTable* table = m_tables.value(USER_DEF_AUX);
    switch (index) {
    case kUserDefShift: {
        scrollUserDefTable(on);
        // The selection moves ten rows with the page, but only if the target exists. From row 3,
        // switching off gives -7: the table has scrolled, yet row 3 stays selected.
        const int row = table->currentRow() + (on ? 10 : -10);
        if (row >= 0 && row < kUserDefRows)
            table->selectRow(row);
        break;
    }
    case kUserDefNameList: {
        VirtualKeyboard* keyboard = VirtualKeyboard::instance();
        // The list is taken once, so the title key and the check below keep to the list the
        // keyboard was opened for, even if another is chosen meanwhile.
        const int list = currentUserList();
        // Renamed (a recall, another client) before the operator typed, the new name is shown, which Enter would
        // otherwise give the list back; another list chosen, this one is no longer shown.
        keyboard->setOpenedFor(
            OpenedFor(QStringLiteral("%1|UserDefName").arg(list), [this, list]() -> std::optional<QVariant> {
                if (m_eShown != USER_DEF_AUX || currentUserList() != list)
                    return std::nullopt;
                return QVariant(m_UserDefinedAuxEnums.multiline(list));
            }));
        keyboard->setCapsOnly(true);
        keyboard->textDisplay()->setText(store != nullptr ? store->getUserDefName(list)
                                                          : m_UserDefinedAuxEnums.multiline(list));
        // The added "UD" sets this caller name apart from the page's plain object name.
        keyboard->setTitleAndShow(QStringLiteral("Name for Selected User Defined List"),
                                  objectName() + QStringLiteral("UD"), 8, true);
        break;
    }
    case kUserDefMatch:
        if (store != nullptr)
            store->copyFromStandard(currentUserList());
        break;
    case kUserDefCopy:
        fillUserListCopyKeypad();
        m_pUDCopyKeypad->show();
        m_pUDCopyKeypad->setOpenedFor(shownBusOrList());
        break;
    case kUserDefBack:
        DUZUtilities::SetActiveScreen(QString::fromLatin1(getMenuScreen(MENU_SYSTEM)));
        break;
    default:
        break;
    }
}

// Row numbers are list numbers, because onUDCopyListItemSelected takes the accepted row as the
// source list. Old rows are cleared first, as this also runs on an open keypad after a rename.
void SystemMapButtonScreen::fillUserListCopyKeypad() {
    m_pUDCopyKeypad->clearAllTableText();
    for (int list = 0; list < AuxUserDefined::kLists; ++list) {
        QStringList text{m_UserDefinedAuxEnums.multiline(list)};
        m_pUDCopyKeypad->setRowText(list, &text);
    }
    m_pUDCopyKeypad->setTitle(QStringLiteral("Select User List\nto Copy from:\n") +
                              m_UserDefinedAuxEnums.multiline(currentUserList()));
}

void SystemMapButtonScreen::handleUserDefAuxHorizBar(int index) {
    AuxUserDefined* store = getAuxUserDefined();
    const int row = m_tables.value(USER_DEF_AUX)->currentRow();
    switch (index) {
    case kUserDefAssign:
        // Rows count from 0 and buttons from 1, so row 4 is titled as button 5.
        m_pAuxSourcePopup->setTitle(QString::fromLatin1(kUserDefAssignTitle) + QString::number(row + 1));
        m_pAuxSourcePopup->show();
        m_pAuxSourcePopup->setOpenedFor(openedForSelection());
        break;
    case kUserDefUnmap:
        if (store != nullptr)
            store->unassignButton(currentUserList(), row);
        break;
    case kUserDefUnmapAll:
        if (store != nullptr)
            store->unassignAllButtons(currentUserList());
        break;
    default:
        logUnhandled(__FILE__, "handleUserDefAuxHorizBar", index);
    }
}

// The device text holds numbers parted by single spaces. Four parts give the first value, the slot
// and the third value, and the fourth is not read. One part, such as "5", gives 5 with slot 0 and
// -1. Other counts change nothing.
void SystemMapButtonScreen::onMapUserDefAuxAccept(QVariant, QVariant device) {
    AuxUserDefined* store = getAuxUserDefined();
    if (store == nullptr || m_pAuxSourcePopup == nullptr)
        return;
    // Side buttons count from 1 and the assign types from 0, so side button 1 gives type 0.
    const auto type = static_cast<AssignTypeEnum>(m_pAuxSourcePopup->selectedSideButton() - 1);
    const int button = m_tables.value(USER_DEF_AUX)->currentRow();
    const QStringList parts = device.toString().split(QLatin1Char(' '));
    if (parts.size() == 4)
        store->setButtonValue(currentUserList(), button, type, parts.at(0).toInt(),
                              static_cast<SlotNumber>(parts.at(1).toInt()), parts.at(2).toInt());
    else if (parts.size() == 1)
        store->setButtonValue(currentUserList(), button, type, parts.at(0).toInt(), static_cast<SlotNumber>(0), -1);
}

void SystemMapButtonScreen::onUDCopyListItemSelected(QVariant row) {
    // The picked row is the source and the list on the page is the target, which is overwritten.
    if (AuxUserDefined* store = getAuxUserDefined())
        store->copyList(row.toInt(), currentUserList());
    m_pUDCopyKeypad->hide();
}

void SystemMapButtonScreen::userDefTableSelectionChanged(int row, int, int, int) {
    if (row < 0)
        return;
    // The knob follows the table only while this sub-menu is shown.
    if (m_eShown == USER_DEF_AUX && knobsToolbar() != nullptr)
        knobsToolbar()->knobButton(0)->setValue(row);
    // Accepting a source maps it to the row current at that moment, not the one current at
    // opening, so an open pop-up must name the new button.
    if (m_pAuxSourcePopup != nullptr && m_pAuxSourcePopup->isVisible())
        m_pAuxSourcePopup->setTitle(QString::fromLatin1(kUserDefAssignTitle) + QString::number(row + 1));
}

void SystemMapButtonScreen::onUDListNameChanged(int list, QString name) {
    if (list < 0 || list >= AuxUserDefined::kLists)
        return;
    // The new name is kept even when the sub-menu is not shown, so later titles and keypads read
    // it.
    m_UserDefinedAuxEnums.replaceTextAndAbbreviation(list, name, name);
    if (m_eShown == USER_DEF_AUX) {
        if (TouchButton* button = toolButton(kUserDefList)) {
            // The value goes to the renamed list and then back, so the button ends on the current
            // user list whichever one was renamed.
            button->setValue(QVariant(QStringList(EnumValue(&m_UserDefinedAuxEnums, list))));
            button->setPopupTextsChanged(true);
            button->setValue(QVariant(QStringList(m_currentUserList)));
            // The lists are picked by number: an open list and the copy keypad show the names they have now.
            if (button->popup() != nullptr && button->popup()->isVisible())
                for (TouchButton* entry : button->popup()->buttons())
                    entry->setText(m_UserDefinedAuxEnums.multiline(entry->tag().toInt()));
        }
        if (m_pUDCopyKeypad != nullptr && m_pUDCopyKeypad->isVisible())
            fillUserListCopyKeypad();
    }
    updateTitleBus();
}

void SystemMapButtonScreen::onUDListMappingChanged(int list, int button) {
    // The table holds one list, so changes to the others need no redraw.
    if (list != currentUserList())
        return;
    qDebug("onUDListMappingChanged %d %d", list, button);
    // A button of -1 reports the whole list changed; other numbers outside the table are dropped.
    if (button == -1)
        loadUserDefAuxTable();
    else if (button >= 0 && button < kUserDefRows)
        loadUserDefAuxRow(button);
}

void SystemMapButtonScreen::setupKnobsToolBarForUserDefSubmenu() {
    KnobsToolBar* knobs = knobsToolbar();
    if (hButtonBar() != nullptr)
        hButtonBar()->show();
    setCaptionGroupVisible(false);
    for (int i = 0; i < KnobsToolBar::kKnobCount; ++i)
        knobs->knobButton(i)->hide();
    TouchButton* knob = knobs->knobButton(0);
    // The loop above hid knob 0 too, so it is marked to work while hidden.
    knob->setKnobWhenHidden(true);
    knob->setMinimum(0);
    // The knob's value is the row number itself, which is why the range ends one below the row
    // count.
    knob->setMaximum(kUserDefRows - 1);
    // With no row selected currentRow is -1, which is below the minimum, so 0 is used.
    knob->setValue(qMax(0, m_tables.value(USER_DEF_AUX)->currentRow()));
}
