/*
 * Lists discovery answers in a two-column table, one row per answer. m_iCount holds the number of
 * answers, not of rows, because the empty table still keeps one blank row.
 */
#include "gui/controls/PopUpDiscovery.h"

#include "gui/controls/CustomQTable.h"

const QString PopUpDiscovery::sksDiscoveredTitle = QStringLiteral("Select the ZRV-5300 to which\n you want to connect");

PopUpDiscovery::PopUpDiscovery(QWidget* parent, QSize) : VirtualTableKeypad(parent, true, QSize(-1, -1), true) {
    m_iCount = 0;
    setTitle(sksDiscoveredTitle);
    setTableSize(1, 2);
    setHorizontalHeaderLabels({QStringLiteral("IP Address"), QStringLiteral("Device")});
    const int width = table()->width();
    changeColumnWidth(0, width / 3);
    // The second column takes the remainder, so rounding loses no pixel: 500 splits into 166 and
    // 334.
    changeColumnWidth(1, width - width / 3);
    setEnterButtonText(QStringLiteral("Connect"));
}

void PopUpDiscovery::clearAllTableText() {
    m_iCount = 0;
    VirtualTableKeypad::clearAllTableText();
    changeRowCount(1);
    changeAllRowHeight(kRowHeight);
}

bool PopUpDiscovery::containsValues() {
    return m_iCount > 0;
}

void PopUpDiscovery::addRowValue(QString value) {
    const QStringList parts = value.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    if (parts.size() < 2)
        return;
    // Each field loses a fixed number of leading characters; a field no longer than its prefix
    // becomes empty.
    QStringList texts{parts.at(0).mid(kAddressPrefix), parts.at(1).mid(kDevicePrefix)};
    // The first answer fills the blank row already there; only later ones add a row.
    if (m_iCount > 0) {
        changeRowCount(m_iCount + 1);
        changeAllRowHeight(kRowHeight);
    }
    setRowText(m_iCount, &texts);
    ++m_iCount;
}
