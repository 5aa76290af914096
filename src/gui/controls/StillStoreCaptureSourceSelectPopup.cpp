/*
 * Offers up to four source lists for a still capture and switches between them by side button. The
 * input and aux tables come from the base class, the M/E table is the base's but refilled here,
 * and the pattern table is created here. Rows added here carry a device string of numbers
 * separated by spaces, starting with 1 for M/E outputs, 3 for test patterns and 4 for colour
 * backgrounds.
 */
#include "gui/controls/StillStoreCaptureSourceSelectPopup.h"

#include "foundation/CtrlBusElement.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/PopUpTables.h"
#include "gui/kit/Colors.h"

const StillStoreCaptureSourceSelectPopup::sMEDataRow StillStoreCaptureSourceSelectPopup::sMEData[kMERows] = {
    {QStringLiteral("PROGRAM"), 8, 0},  {QStringLiteral("PREVIEW"), 8, 1},  {QStringLiteral("CLNFEED"), 8, 2},
    {QStringLiteral("M/E1 PGM"), 8, 3}, {QStringLiteral("M/E1 PVW"), 8, 4}, {QStringLiteral("M/E1 CLN"), 8, 5},
    {QStringLiteral("M/E2 PGM"), 8, 6}, {QStringLiteral("M/E2 PVW"), 8, 7}, {QStringLiteral("M/E2 CLN"), 8, 8},
};

// Virtual calls made while the base constructor runs cannot reach this class's overrides, so its
// own lists are filled from this body.
StillStoreCaptureSourceSelectPopup::StillStoreCaptureSourceSelectPopup(QWidget* parent)
    : PopUpMVRSourceSelect(parent) {
    // The M/E outputs are offered only in the older configuration.
    if (!IsDalvex()) {
        setSideButtonVisibleState(4, true);
        setSideButtonEnabledState(4, true);
    }
    // This pop-up's own M/E outputs replace the base's list, which holds the still buffers.
    setupMEOutputs();
    // Created before setupTestPatternsBGColors, which uses the table without a null check.
    m_pTestPatternTable = createList();
    styleListTables();
    setupTestPatternsBGColors();
    setEnterButtonText(QStringLiteral("Assign"));
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    // Now a window of its own: placed where pop-ups open.
    doLayout();
}

void StillStoreCaptureSourceSelectPopup::setupMEOutputs() {
    meTable()->changeRowCount(0);
    // The row number becomes part of the device string: row 3, M/E1 PGM, carries "1 0 8 3 1".
    // Reordering sMEData would therefore pair names with different outputs.
    for (int row = 0; row < kMERows; ++row)
        PopUpTables::appendEntry(meTable(), sMEData[row].name, QStringLiteral("1 0 8 %1 1").arg(row));
}

void StillStoreCaptureSourceSelectPopup::setupTestPatternsBGColors() {
    m_pTestPatternTable->changeRowCount(0);
    for (const tag_sTestPatternData& pattern : m_sTestPatternData)
        PopUpTables::appendEntry(m_pTestPatternTable, pattern.name, QStringLiteral("3 %1").arg(pattern.pattern));
    // Names count from 1 and device strings from 0: Color BG 1 carries "4 0" and Color BG 4
    // carries "4 3".
    for (int j = 0; j < kColorBackgrounds; ++j)
        PopUpTables::appendEntry(m_pTestPatternTable, QStringLiteral("Color BG %1").arg(j + 1),
                                 QStringLiteral("4 %1").arg(j));
}

// The empty body keeps the base's version from running on this pop-up.
void StillStoreCaptureSourceSelectPopup::updateWindowDisplay(int) {}

void StillStoreCaptureSourceSelectPopup::showSelectedTable(unsigned int iSelectedBtn) {
    switch (iSelectedBtn) {
    case 1:
        showList(inputTable(), true);
        break;
    case 2:
        showList(auxTable(), true);
        break;
    case 3:
        showList(m_pTestPatternTable, false);
        break;
    case 4:
        showList(meTable(), false);
        break;
    default:
        break;
    }
}
