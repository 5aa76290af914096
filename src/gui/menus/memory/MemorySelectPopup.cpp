/*
 * Offers the available memory registers in a two-column table and scrolls that table from four
 * side buttons. The constructor adds each pop-up to a shared list and the destructor takes it out,
 * so registersChanged can reach the open ones. Each of those goes through reload, which refills
 * the table with loadMemoryInfo and then looks for the earlier choice by register number. The
 * constructor loads no rows, so loadMemoryInfo has to run before there is anything to choose.
 */
#include "gui/menus/memory/MemorySelectPopup.h"

#include "gui/controls/CustomQTable.h"
#include "gui/kit/AppSettings.h"
#include "gui/menus/memory/MemoryScreen.h"

#include <QStringList>

#include <algorithm>

namespace {
const char* const kMemorySelectSideButtons[] = {"Top", "Previous\n100", "Next\n100", "Bottom"};
} // namespace

QList<MemorySelectPopup*> MemorySelectPopup::s_popups;

MemorySelectPopup::MemorySelectPopup(QWidget* owner, MemoryDescriptionSource* descriptions)
    : VirtualTableSelectKeypad(owner, QSize(-1, -1), true), m_pDescriptions(descriptions) {
    s_popups.append(this);
    for (int i = 0; i < 4; ++i) {
        // Side buttons count from 1 while the label array counts from 0; doSideButtonClicked
        // switches on the same 1 to 4.
        const auto button = unsigned(i + 1);
        setSideButtonText(button, QString::fromLatin1(kMemorySelectSideButtons[i]));
        setSideButtonVisibleState(button, true);
        setSideButtonEnabledState(button, true);
    }
    connect(this, &VirtualTableSelectKeypad::sideButtonClicked, this, &MemorySelectPopup::doSideButtonClicked);
}

MemorySelectPopup::~MemorySelectPopup() {
    s_popups.removeAll(this);
}

void MemorySelectPopup::registersChanged() {
    for (MemorySelectPopup* popup : std::as_const(s_popups)) {
        // A hidden pop-up keeps its old rows, so loadMemoryInfo must run again before it is next
        // shown.
        if (popup->isVisible())
            popup->reload();
    }
}

void MemorySelectPopup::reload() {
    const int row = table() != nullptr ? table()->currentRow() : -1;
    // The register number is remembered, not the row, because rows shift: with registers 1, 2 and
    // 5 listed, 5 is in row 2, and once 2 goes it is in row 1.
    const QVariant chosen = row >= 0 ? getRowData(row) : QVariant();
    if (loadMemoryInfo() == 0) {
        hide();
        return;
    }
    for (int r = 0; chosen.isValid() && r < rowCount(); ++r) {
        if (getRowData(r) == chosen) {
            selectRow(r, true);
            return;
        }
    }
    // The register highlighted has gone: the highlight would land on one nobody chose.
    if (chosen.isValid())
        hide();
}

void MemorySelectPopup::setMemorySelectPopupTitle(int button) {
    setTitle(QStringLiteral("Select the register from the\ntable below (or with the\nkeypad) to map to button ") +
             QString::number(button));
}

QString MemorySelectPopup::describe(int memoryRegister) {
    if (m_pDescriptions)
        return m_pDescriptions->getMemoryDesc(memoryRegister);
    // The cache is indexed by the register number itself, with no bounds check here;
    // loadMemoryInfo passes only 1 to kRegisters.
    return MemoryScreen::sMemInfo[memoryRegister].description;
}

int MemorySelectPopup::loadMemoryInfo() {
    QList<int> available;
    for (int n = 1; n <= MemoryScreen::kRegisters; ++n) {
        if (MemoryScreen::sMemInfo[n].available)
            available.append(n);
    }
    if (available.isEmpty())
        return 0;
    setTableSize(int(available.size()), 2);
    changeColumnWidth(0, kNumberColumnWidth);
    // The description column as wide as given would reach past the table's edge, where a long description is cut
    // off; it ends at the edge instead, so the table shortens such a text with "…".
    const int room = table()->width() - 2 * table()->frameWidth() - kNumberColumnWidth;
    // With a table 240 wide and a frame of 1, the room is 240 - 2 - 50 = 188, which wins over 205.
    changeColumnWidth(1, std::min(kDescriptionColumnWidth, room));
    setTableFont(AppSettings::fontValue(QStringLiteral("TablePopup/TableFont")));
    setColumnTextAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
    for (int row = 0; row < available.size(); ++row) {
        const int n = available.at(row);
        QStringList texts{QString::number(n), describe(n)};
        QVariant data(n);
        setRowText(row, &texts, data);
    }
    return int(available.size());
}

void MemorySelectPopup::scrollItemIntoView(int row) {
    const int rows = table() ? table()->rowCount() : 0;
    if (rows == 0)
        return;
    if (row < 0)
        scrollTableToRow(0, QAbstractItemView::PositionAtTop);
    else if (row >= rows)
        scrollTableToRow(rows - 1, QAbstractItemView::PositionAtBottom);
    else
        scrollTableToRow(row, QAbstractItemView::PositionAtBottom);
}

void MemorySelectPopup::doSideButtonClicked(uint iSelectedBtn) {
    // Only the view moves: the current row and the paging window stay.
    const int last = getLastShownRow();
    switch (iSelectedBtn) {
    case 1:
        scrollItemIntoView(-1);
        break;
    case 2:
        scrollItemIntoView(last - kJumpRows);
        break;
    case 3:
        scrollItemIntoView(last + kJumpRows);
        break;
    case 4:
        scrollItemIntoView(table() ? table()->rowCount() : 0);
        break;
    default:
        break;
    }
}
