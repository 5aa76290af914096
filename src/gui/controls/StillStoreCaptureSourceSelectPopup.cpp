#include "gui/controls/StillStoreCaptureSourceSelectPopup.h"

#include "gui/controls/CustomQTable.h"
#include "gui/controls/PopUpTables.h"

const StillStoreCaptureSourceSelectPopup::sMEDataRow StillStoreCaptureSourceSelectPopup::sMEData[kMERows] = {
    {QStringLiteral("PROGRAM"), 8, 0},  {QStringLiteral("PREVIEW"), 8, 1},  {QStringLiteral("CLNFEED"), 8, 2},
    {QStringLiteral("M/E1 PGM"), 8, 3}, {QStringLiteral("M/E1 PVW"), 8, 4}, {QStringLiteral("M/E1 CLN"), 8, 5},
    {QStringLiteral("M/E2 PGM"), 8, 6}, {QStringLiteral("M/E2 PVW"), 8, 7}, {QStringLiteral("M/E2 CLN"), 8, 8},
};

StillStoreCaptureSourceSelectPopup::StillStoreCaptureSourceSelectPopup(QWidget* parent)
    : VirtualTableSelectKeypad(parent, QSize(1, 0), false) {}

void StillStoreCaptureSourceSelectPopup::setupMEOutputs() {
    table()->changeRowCount(0);
    for (int row = 0; row < kMERows; ++row)
        PopUpTables::appendEntry(table(), sMEData[row].name, QStringLiteral("1 0 8 %1 1").arg(row));
}
