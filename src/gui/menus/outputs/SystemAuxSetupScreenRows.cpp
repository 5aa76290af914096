// How the Out Setup table fills and colours the rows of one output: plain outputs, the two rows of an M/E or aux
// output card mixer pair, output-card mixers, and the members of a widescreen shown as one output.
#include "gui/menus/outputs/SystemAuxSetupScreen.h"

#include "foundation/CtrlBusElement.h"
#include "foundation/SBCDataInterface.h"
#include "foundation/WidescreenSettingsInfo.h"
#include "foundation/XPTTranslation.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/FrameSlot.h"
#include "gui/kit/Colors.h"

#include <QDebug>

namespace {

// Light is the usual ground of the program cells and mid that of the preview cells. Amber, green
// and plum mark map cells according to the mixer type, while pale yellow and blue are used for the
// members of a selected widescreen.
constexpr QColor kAuxRowLight = Colors::dataTableRowLabel;
constexpr QColor kAuxRowMid = Colors::dataTableRowCell;
constexpr QColor kAuxRowAmber = Colors::koMixerAuxProgramOutputColor;
constexpr QColor kAuxRowGreen = Colors::koAuxPreviewOutputColor;
constexpr QColor kAuxRowPlum = Colors::koNonMixerAuxProgramOutputColor;
constexpr QColor kAuxRowPaleYellow = Colors::selectedTableRow;
constexpr QColor kAuxRowBlue = Colors::blueButton;
// Lower slots are turned away by updateTable, so a change reported for them touches no row.
constexpr int kAuxRowFirstOutputSlot = 8;
// The value GetWidescreenFirstScreen gives for a widescreen that has no first screen; it must not
// be translated to a slot and output.
constexpr int kAuxRowNoScreen = 6;

} // namespace

// Refills the row or row pair of one output, with the index counted from 0. Nothing is drawn
// unless the cache has this module type in the slot and the slot's drawing shows an available
// card, so a late report for a card that has gone leaves the table alone.
void SystemAuxSetupScreen::updateTable(ModuleType module, SlotNumber slot, int index) {
    if (slot < kAuxRowFirstOutputSlot || module == MODULE_MULTIVIEWER || module == MODULE_NONE)
        return;
    ISBCDataInterface* data = GetDUZData();
    FrameSlot* drawing = m_slots.value(slot, nullptr);
    if (data == nullptr || data->getCardType(slot) != module || drawing == nullptr || !drawing->cardAvailable() ||
        drawing->currentCard() == nullptr)
        return;
    if (module == MODULE_UNIVERSAL_OUTPUT) {
        // Defaults come first: they blank the preview cells and remove colours left from an
        // earlier mixer or widescreen state. Run afterwards, they would wipe what
        // updateUOCTableRows has just written.
        setUOCTableToDefault(slot, index);
        updateUOCTableRows(slot, index);
    } else if (module == MODULE_NAC || module == MODULE_ME) {
        updateNACOrMETableRows(module, slot, index);
    }
}

// Finds the output an aux is mapped to and refills its row. Auxes count from 1 and the cache from
// 0, so aux 1 reads entry 0. An aux with no module has no row to refill.
void SystemAuxSetupScreen::updateTable(int auxNumber) {
    ISBCDataInterface* data = GetDUZData();
    if (data == nullptr || auxNumber < 1)
        return;
    const CtrlAuxOutElement* element = data->getAUXOutputPointer(static_cast<unsigned char>(auxNumber - 1));
    if (element != nullptr && element->GetModuleType() != MODULE_NONE)
        updateTable(element->GetModuleType(), element->GetSlotNumber(), element->GetIndex());
}

void SystemAuxSetupScreen::updateNACOrMETableRows(ModuleType module, SlotNumber slot, int index) {
    // Rows are found by device string, which numbers outputs from 1. An output that is not listed
    // gives -1 and is skipped.
    int row = m_deviceRows.value(getDeviceString(slot, index + 1), -1);
    if (row < 0)
        return;
    // Outputs are handled in pairs that start at an even index, so an odd one steps back to its
    // partner: index 3 becomes 2, one row up. This needs the two outputs of a pair to sit in
    // neighbouring rows.
    if (index % 2 != 0) {
        --index;
        --row;
    }
    // The first output's type decides for the pair. Standard and Pgm/Pvw treat the two rows as
    // separate outputs; the other types share one output's names across both.
    const int t = mixerType(module, slot, index);
    if (t != AUX_MIXER_STANDARD && t != AUX_MIXER_PGM_PVW) {
        updateTableComplexMixerTypes(module, slot, index, row);
        return;
    }
    // Both rows get their plain grounds back first, as a pair that was a mixer before may have
    // left its colours in either of them.
    for (int r : {row, row + 1}) {
        setCellBack(r, ColPgmMap, kAuxRowLight);
        setCellBack(r, ColPgmName, kAuxRowLight);
        setCellBack(r, ColPvwMap, kAuxRowMid);
        setCellBack(r, ColPvwName, kAuxRowMid);
    }
    updateTableSimpleMixerTypes(module, slot, index, row);
    updateTableSimpleMixerTypes(module, slot, index + 1, row + 1);
}

// Fills one row that stands for one output. Output cards come here with any mixer type, because
// their program and preview share a row; M/E and aux output cards come here just for Standard and
// Pgm/Pvw.
void SystemAuxSetupScreen::updateTableSimpleMixerTypes(ModuleType module, SlotNumber slot, int index, int row) {
    ISBCDataInterface* data = GetDUZData();
    if (row < 0 || data == nullptr)
        return;
    const int t = mixerType(module, slot, index);
    setCell(row, ColSlot, QString::number(static_cast<int>(slot)));
    setCell(row, ColOut, QString::number(index + 1));
    setCell(row, ColPgmName, data->getAuxOutputName(module, slot, static_cast<unsigned>(index + 1), true));
    setCell(row, ColPgmMap, getPgmMapString(module, slot, index));
    // A Standard output has no preview side, so its preview cells are blanked, which also removes
    // text left from another type.
    if (t != AUX_MIXER_STANDARD) {
        setCell(row, ColPvwMap, getPvwMapString(module, slot, index));
        setCell(row, ColPvwName, data->getAuxOutputName(module, slot, static_cast<unsigned>(index + 1), false));
    } else {
        setCell(row, ColPvwMap, QString());
        setCell(row, ColPvwName, QString());
    }
    updateTableMixerColors(module, row, t);
}

// Fills both rows of a mixer pair. The index and row must be those of the pair's first output; the
// second row is taken to be the one below.
void SystemAuxSetupScreen::updateTableComplexMixerTypes(ModuleType module, SlotNumber slot, int index, int row) {
    ISBCDataInterface* data = GetDUZData();
    if (row < 0 || data == nullptr)
        return;
    const int t = mixerType(module, slot, index);
    const QString pgmName = data->getAuxOutputName(module, slot, static_cast<unsigned>(index + 1), true);
    // Both names are the first output's. The second row has its own output number but never its
    // own names, which is why outputNamedOnSide steps back by one for a Mixer preview.
    const QString pvwName = data->getAuxOutputName(module, slot, static_cast<unsigned>(index + 1), false);
    const QString slotText = QString::number(static_cast<int>(slot));
    const int odd = row + 1;
    setCell(row, ColSlot, slotText);
    setCell(row, ColOut, QString::number(index + 1));
    setCell(row, ColPgmName, pgmName);
    setCell(row, ColPgmMap, getPgmMapString(module, slot, index));
    setCell(odd, ColSlot, slotText);
    setCell(odd, ColOut, QString::number(index + 2));
    const auto backs = [this](int r, QColor pgm, QColor pvw) {
        setCellBack(r, ColPgmMap, pgm);
        setCellBack(r, ColPgmName, pgm);
        setCellBack(r, ColPvwMap, pvw);
        setCellBack(r, ColPvwName, pvw);
    };
    if (t == AUX_MIXER_MIXER_PGM) {
        // Mixer-PGM shows program and preview in the first row and repeats the program name in the
        // second, without a map number.
        setCell(row, ColPvwMap, getPvwMapString(module, slot, index));
        setCell(row, ColPvwName, pvwName);
        setCell(odd, ColPgmName, pgmName);
        setCell(odd, ColPgmMap, QString());
        setCell(odd, ColPvwMap, QString());
        setCell(odd, ColPvwName, QString());
        backs(row, kAuxRowLight, kAuxRowLight);
        backs(odd, kAuxRowMid, kAuxRowMid);
    } else if (t == AUX_MIXER_MIXER) {
        // Mixer splits the sides: program in the first row, preview in the second. The opposite
        // cells are blanked so that no text of an earlier type stays behind.
        setCell(row, ColPvwMap, QString());
        setCell(row, ColPvwName, QString());
        setCell(odd, ColPvwMap, getPvwMapString(module, slot, index));
        setCell(odd, ColPvwName, pvwName);
        setCell(odd, ColPgmName, QString());
        setCell(odd, ColPgmMap, QString());
        backs(row, kAuxRowLight, kAuxRowMid);
        backs(odd, kAuxRowMid, kAuxRowLight);
    } else if (t == AUX_MIXER_STANDARD) {
        setCell(row, ColPvwMap, QString());
        setCell(row, ColPvwName, QString());
    }
    // Comes after the grounds are painted, since it recolours single map cells that backs() would
    // otherwise cover again.
    updateTableMixerColors(module, row, t);
}

// Colours the map cells by mixer type over grounds the caller has already set. The unlabelled type
// changes nothing; any type without a case of its own gets the plain grounds.
void SystemAuxSetupScreen::updateTableMixerColors(ModuleType module, int row, int t) {
    switch (t) {
    case AUX_MIXER_MIXER:
        setCellBack(row, ColPgmMap, kAuxRowAmber);
        // On these cards a Mixer takes two rows, so the green preview mark goes in the row below.
        // On an output card both sides share the row, and the mark stays in it.
        if (module == MODULE_ME || module == MODULE_NAC) {
            setCellBack(row, ColPvwMap, kAuxRowMid);
            setCellBack(row + 1, ColPgmMap, kAuxRowMid);
            setCellBack(row + 1, ColPgmName, kAuxRowMid);
            setCellBack(row + 1, ColPvwMap, kAuxRowGreen);
        } else {
            setCellBack(row, ColPvwMap, kAuxRowGreen);
        }
        break;
    case AUX_MIXER_MIXER_PGM:
        setCellBack(row, ColPgmMap, kAuxRowAmber);
        setCellBack(row, ColPvwMap, kAuxRowGreen);
        setCellBack(row + 1, ColPgmMap, kAuxRowMid);
        setCellBack(row + 1, ColPgmName, kAuxRowMid);
        setCellBack(row + 1, ColPvwMap, kAuxRowMid);
        break;
    case AUX_MIXER_PGM_PVW:
        setCellBack(row, ColPgmMap, kAuxRowPlum);
        setCellBack(row, ColPvwMap, kAuxRowGreen);
        break;
    case AUX_MIXER_UNLABELLED:
        break;
    default:
        setCellBack(row, ColPgmMap, kAuxRowLight);
        setCellBack(row, ColPgmName, kAuxRowLight);
        setCellBack(row, ColPvwMap, kAuxRowMid);
        setCellBack(row, ColPvwName, kAuxRowMid);
        break;
    }
}

// An output card has two outputs, index 0 and 1; others are refused. Just the preview texts are
// blanked, as updateUOCTableRows writes the program cells again in any case.
void SystemAuxSetupScreen::setUOCTableToDefault(SlotNumber slot, int index) {
    if (slot == 0 || index < 0 || index > 1)
        return;
    const int row = getRowForSlotAndOutput(slot, index);
    if (row >= 0) {
        setCell(row, ColPvwMap, QString());
        setCell(row, ColPvwName, QString());
    }
    setUOCColorsToDefault(slot, index);
}

// Puts back text colours as well as grounds, because the widescreen highlight changes both.
// updateTableWSColors also calls this for each member when a highlight is removed.
void SystemAuxSetupScreen::setUOCColorsToDefault(SlotNumber slot, int index) {
    const int row = getRowForSlotAndOutput(slot, index);
    if (slot == 0 || index < 0 || index > 1 || row < 0)
        return;
    struct AuxRowDefaultLook {
        int column;
        QColor back;
        QColor text;
    };
    const AuxRowDefaultLook looks[] = {
        {ColSlot, kAuxRowMid, Colors::white},     {ColOut, kAuxRowMid, Colors::white},
        {ColPgmMap, kAuxRowLight, Colors::black}, {ColPgmName, kAuxRowLight, Colors::black},
        {ColPvwMap, kAuxRowMid, Colors::white},   {ColPvwName, kAuxRowMid, Colors::white},
    };
    for (const AuxRowDefaultLook& look : looks) {
        setCellBack(row, look.column, look.back);
        setCellText(row, look.column, look.text);
    }
    // The mixer colours go on last; the plain look set by the loop would hide them.
    updateTableMixerColors(MODULE_UNIVERSAL_OUTPUT, row, mixerType(MODULE_UNIVERSAL_OUTPUT, slot, index));
}

// The order matters: the row is filled with the output's own values, then a widescreen's shared
// values replace them, then the highlight goes on top. For an output outside a widescreen the
// negative number makes the last two steps do nothing.
void SystemAuxSetupScreen::updateUOCTableRows(SlotNumber slot, int index) {
    const int row = getRowForSlotAndOutput(slot, index);
    if (row < 0)
        return;
    updateTableSimpleMixerTypes(MODULE_UNIVERSAL_OUTPUT, slot, index, row);
    const int ws = getWSIndexForRow(row);
    updateTableWidescreenMixer(ws, row);
    updateTableWSColors(ws, true);
}

// Copies the names and map numbers of the widescreen's first screen into the row of each listed
// member, so the widescreen reads as one output. The row passed in just has to be valid; the rows
// written come from the widescreen's own screens.
void SystemAuxSetupScreen::updateTableWidescreenMixer(int ws, int row) {
    ISBCDataInterface* data = GetDUZData();
    if (ws < 0 || row < 0 || data == nullptr)
        return;
    const eUOScreen first = data->GetWidescreenFirstScreen(ws);
    if (first == kAuxRowNoScreen) {
        qDebug() << "no first UOC screen";
        return;
    }
    SlotNumber firstSlot{0};
    int firstIndex = -1;
    // Fills the slot and the index, counted from 0. The names below are asked for by the number
    // from 1, the map strings by the index itself.
    TranslateWideScreenChannelEnumToUOCardChannel(first, firstSlot, firstIndex);
    const auto number = static_cast<unsigned>(firstIndex + 1);
    const QString pgmName = data->getAuxOutputName(MODULE_UNIVERSAL_OUTPUT, firstSlot, number, true);
    const QString pvwName = data->getAuxOutputName(MODULE_UNIVERSAL_OUTPUT, firstSlot, number, false);
    const QString pgmMap = getPgmMapString(MODULE_UNIVERSAL_OUTPUT, firstSlot, firstIndex);
    const QString pvwMap = getPvwMapString(MODULE_UNIVERSAL_OUTPUT, firstSlot, firstIndex);
    WidescreenSettingsInfo* info = data->GetWideScreenInfo(ws);
    if (info == nullptr)
        return;
    QSet<int> screens;
    info->getScreens(screens);
    for (int screen : std::as_const(screens)) {
        SlotNumber slot{0};
        int index = -1;
        TranslateWideScreenChannelEnumToUOCardChannel(static_cast<eUOScreen>(screen), slot, index);
        const int r = getRowForSlotAndOutput(slot, index);
        // A member whose output is not listed has no row and is passed over; the others are still
        // filled.
        if (r < 0)
            continue;
        setCell(r, ColPgmMap, pgmMap);
        setCell(r, ColPgmName, pgmName);
        setCell(r, ColPvwMap, pvwMap);
        setCell(r, ColPvwName, pvwName);
    }
}

// Paints or clears the selection look over all members of widescreen 0 to 2, so they appear
// selected together. Clearing gives each member its default colours back, including those of its
// mixer type.
void SystemAuxSetupScreen::updateTableWSColors(int ws, bool highlight) {
    ISBCDataInterface* data = GetDUZData();
    if (ws < 0 || ws > 2 || data == nullptr || !data->IsWidescreenValid(ws))
        return;
    WidescreenSettingsInfo* info = data->GetWideScreenInfo(ws);
    if (info == nullptr)
        return;
    // Empty parts are dropped because toInt() would turn them into 0 and so into a screen number.
    const QStringList screens = info->getScreensAsCommaDelimitedString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    SlotNumber firstSlot{0};
    int firstIndex = -1;
    TranslateWideScreenChannelEnumToUOCardChannel(info->getFirstScreen(), firstSlot, firstIndex);
    if (firstSlot == 0)
        return;
    // The highlight is painted just while the first screen is the current output. Clearing skips
    // this test, as the selection may already have moved on when the old highlight is removed.
    if (highlight && (firstSlot != m_eCurrentSlot || firstIndex != m_iCurrentOutputIndex))
        return;
    const bool pvwSide = m_pTable->currentColumn() > ColDivider;
    for (const QString& text : screens) {
        SlotNumber slot{0};
        int index = -1;
        TranslateWideScreenChannelEnumToUOCardChannel(static_cast<eUOScreen>(text.toInt()), slot, index);
        if (slot == 0)
            continue;
        if (!highlight) {
            setUOCColorsToDefault(slot, index);
            continue;
        }
        const int row = getRowForSlotAndOutput(slot, index);
        if (row < 0)
            continue;
        const auto paint = [this, row](int column, QColor back, QColor fore) {
            setCellBack(row, column, back);
            setCellText(row, column, fore);
        };
        paint(ColSlot, kAuxRowPaleYellow, Colors::black);
        paint(ColOut, kAuxRowPaleYellow, Colors::black);
        // The side holding the current column turns blue with white text, the other pale yellow
        // with black. With column 6 selected, for example, the preview cells are the blue ones in
        // every listed member's row.
        const QColor pgmBack = pvwSide ? kAuxRowPaleYellow : kAuxRowBlue;
        const QColor pgmText = pvwSide ? Colors::black : Colors::white;
        const QColor pvwBack = pvwSide ? kAuxRowBlue : kAuxRowPaleYellow;
        const QColor pvwText = pvwSide ? Colors::white : Colors::black;
        paint(ColPgmMap, pgmBack, pgmText);
        paint(ColPgmName, pgmBack, pgmText);
        paint(ColPvwMap, pvwBack, pvwText);
        paint(ColPvwName, pvwBack, pvwText);
    }
}
