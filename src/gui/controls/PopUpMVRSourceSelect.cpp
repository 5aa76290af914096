#include "gui/controls/PopUpMVRSourceSelect.h"

#include "foundation/CtrlBusElement.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/PopUpTables.h"

#include <QHeaderView>

const PopUpMVRSourceSelect::sMEDataRow PopUpMVRSourceSelect::sMEData[kMERows] = {
    {QStringLiteral("PROGRAM"), 8, 0},   {QStringLiteral("PREVIEW"), 8, 1},   {QStringLiteral("CLNFEED"), 8, 2},
    {QStringLiteral("M/E1 PGM"), 8, 3},  {QStringLiteral("M/E1 PVW"), 8, 4},  {QStringLiteral("M/E1 CLN"), 8, 5},
    {QStringLiteral("M/E2 PGM"), 8, 6},  {QStringLiteral("M/E2 PVW"), 8, 7},  {QStringLiteral("M/E2 CLN"), 8, 8},
    {QStringLiteral("STL BUF1"), 14, 0}, {QStringLiteral("STL BUF2"), 14, 1}, {QStringLiteral("STL BUF3"), 14, 2},
};
const QString PopUpMVRSourceSelect::sksSourceTitle = QStringLiteral("Select the source to \nassign to ");
const QString PopUpMVRSourceSelect::sksMETitle = QStringLiteral("Select the M/E Output to \nassign to ");
const QString PopUpMVRSourceSelect::sksAuxTitle = QStringLiteral("Select the Aux to \nassign to ");

PopUpMVRSourceSelect::PopUpMVRSourceSelect(QWidget* parent) : VirtualTableSelectKeypad(parent, QSize(1, 0), false) {
    m_pAuxTable = PopUpTables::createListTable(this);
    m_pMETable = PopUpTables::createListTable(this);
    m_pShown = table();
    m_pAuxTable->hide();
    m_pMETable->hide();
    setTableGeometry();
}

void PopUpMVRSourceSelect::setupMEOutputs() {
    m_pMETable->changeRowCount(0);
    for (int row = 0; row < kMERows; ++row) {
        const sMEDataRow& data = sMEData[row];
        // The older configuration has no M/E outputs to show, only the still buffers.
        if (data.slot == 14)
            PopUpTables::appendEntry(m_pMETable, data.name, QStringLiteral("1 32 14 %1 0").arg(data.index));
        else if (!IsDalvex())
            PopUpTables::appendEntry(m_pMETable, data.name, QStringLiteral("1 0 8 %1 1").arg(row));
    }
}

QString PopUpMVRSourceSelect::getMEOutputName(unsigned index) {
    return index < kMERows ? sMEData[index].name : QString();
}

void PopUpMVRSourceSelect::setKeypadTitle(QString prompt) {
    if (prompt.isEmpty())
        return;
    m_sPrompt = prompt;
    setTitle(prompt + m_sWindowText);
}

void PopUpMVRSourceSelect::showSelectedTable(unsigned which) {
    CustomQTable* shown = nullptr;
    QString prompt;
    switch (which) {
    case 1:
        shown = table();
        prompt = sksSourceTitle;
        PopUpTables::sortCaseInsensitive(shown);
        break;
    case 2:
        shown = m_pAuxTable;
        prompt = sksAuxTitle;
        PopUpTables::sortCaseInsensitive(shown);
        break;
    case 3:
        shown = m_pMETable;
        prompt = sksMETitle;
        break;
    default:
        return;
    }
    for (CustomQTable* t : {table(), m_pAuxTable, m_pMETable})
        t->setVisible(t == shown);
    m_pShown = shown;
    setKeypadTitle(prompt);
    PopUpTables::makeFirstCellCurrent(shown);
}

void PopUpMVRSourceSelect::updateWindowDisplay(int window) {
    m_sWindowText = QStringLiteral("PIP : ") + QString::number(window);
    setKeypadTitle(m_sPrompt);
}

void PopUpMVRSourceSelect::onSideButton(int id) {
    showSelectedTable(static_cast<unsigned>(id));
    VirtualTableSelectKeypad::onSideButton(id);
}
