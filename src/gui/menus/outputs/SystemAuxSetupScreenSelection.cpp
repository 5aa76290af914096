// How the Out Setup page chooses its current output: a touched connector, a touched row, the two knobs, or the
// default when it is first shown; and how output-card connectors are coloured by their format.
#include "gui/menus/outputs/SystemAuxSetupScreen.h"

#include "foundation/SBCDataInterface.h"
#include "foundation/WidescreenSettingsInfo.h"
#include "foundation/XPTTranslation.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/FrameCard.h"
#include "gui/controls/FrameSlot.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/kit/TouchButton.h"
#include "model/OutputFormatValidity.h"

#include <QSet>

namespace {

// Connector number of an M/E card's first aux output. It is the lower limit for touches and the
// amount taken off to get an output index from 0.
constexpr int kAuxSelectMEFirstOutput = 12;  // M/E connectors 0 to 11 are inputs
constexpr int kAuxSelectUOCSecondOutput = 3; // output-card connectors 3 to 5 belong to output 2

// The card pictures number their connectors from 0. An M/E card's picture numbers them as the page does (its aux
// outputs are 12 to 17); an output card's picture runs HD-15, DVI, SDI of output 1, then SDI, DVI, HD-15 of output
// 2, as the page numbers them.
constexpr int kAuxSelectUOCConnectors = 6;

// Range-checks only an output card's number: 0 to 5 pass unchanged and anything else becomes -1.
// Other module types get the picture's number back as it came.
int pageConnector(ModuleType type, int pictureConnector) {
    switch (type) {
    case MODULE_UNIVERSAL_OUTPUT:
        return pictureConnector >= 0 && pictureConnector < kAuxSelectUOCConnectors ? pictureConnector : -1;
    default:
        return pictureConnector;
    }
}

// The picture's own connector index (from 0) for a page connector.
int pictureIndex(ModuleType type, int connector) {
    switch (type) {
    case MODULE_UNIVERSAL_OUTPUT:
        return connector >= 0 && connector < kAuxSelectUOCConnectors ? connector : -1;
    default:
        return connector;
    }
}

// An output card's drawing as the format rules see it: connectors in the page's numbering.
class AuxSelectSlotView : public FrameSlotIF, public FrameCardConnectorsIF {
public:
    explicit AuxSelectSlotView(FrameSlot* slot) : m_slot(slot) {}
    SlotNumber slotNumber() const override { return m_slot->slotNumber(); }
    bool isCardAvailable() const override { return m_slot->cardAvailable(); }
    // Hands out a drawing only while the slot holds a card; setConnectorState needs that card to
    // exist when it paints a connector.
    FrameCardConnectorsIF* cardDrawing() override { return m_slot->currentCard() != nullptr ? this : nullptr; }
    // Folds the states into two colours: unusable is grey and any other state is white. Numbers
    // outside 0 to 5 map to -1 and are dropped.
    void setConnectorState(int connector, ConnectorState state) override {
        const int i = pictureIndex(MODULE_UNIVERSAL_OUTPUT, connector);
        if (i >= 0)
            m_slot->currentCard()->setConnectorState(i, state == CONNECTOR_STATE_UNUSABLE ? FrameCard::ConnectorGrey
                                                                                          : FrameCard::ConnectorWhite);
    }

private:
    // Borrowed, not owned. The slot drawing must outlive the view, which
    // updateUOCConnectorStateForFormat builds on its stack for a single call.
    FrameSlot* m_slot;
};

} // namespace

// Finds the slot through the sender: the card that emitted the signal must sit directly in its
// FrameSlot, otherwise the touch is dropped. It has to be reached through a signal, because
// sender() is null in a plain call.
void SystemAuxSetupScreen::onNewConnectorClicked(int pictureConnector) {
    auto* card = qobject_cast<FrameCard*>(sender());
    auto* drawing = card != nullptr ? qobject_cast<FrameSlot*>(card->parentWidget()) : nullptr;
    if (drawing == nullptr)
        return;
    const int connector = pageConnector(drawing->getCardType(), pictureConnector);
    // Touching an M/E input leaves the current output and the highlights as they were, since this
    // returns before updateConnector clears anything.
    if (drawing->slotNumber() == kMECardSlot && connector < kAuxSelectMEFirstOutput)
        return;
    updateConnector(drawing->slotNumber(), connector);
    setupHorizontalToolbar();
}

// Turns a row's Slot and Out texts into the connector that updateConnector expects. Output 1 of an
// M/E card gives 12, output 2 of an output card gives 3, and output 3 of a MODULE_NAC card gives
// 2. A row with either cell empty changes nothing.
void SystemAuxSetupScreen::checkConnector(int row) {
    const QString slotText = cellText(row, ColSlot);
    const QString outText = cellText(row, ColOut);
    if (slotText.isEmpty() || outText.isEmpty())
        return;
    const auto slot = static_cast<SlotNumber>(slotText.toInt());
    const int output = outText.toInt();
    ISBCDataInterface* data = GetDUZData();
    const ModuleType type = data != nullptr ? data->getCardType(slot) : MODULE_NONE;
    int connector = output - 1;
    if (type == MODULE_ME)
        connector = output + 11;
    else if (type == MODULE_UNIVERSAL_OUTPUT && output == 2)
        connector = kAuxSelectUOCSecondOutput;
    updateConnector(slot, connector);
}

// Makes one output current in three places: the highlight on the card pictures, the stored module,
// slot and index, and the table row. The connector is in the page's numbering.
void SystemAuxSetupScreen::updateConnector(SlotNumber slot, int connector) {
    // Highlights are cleared on all available cards, not just the last current one, because a
    // widescreen may have lit groups on several of them.
    for (FrameSlot* drawing : std::as_const(m_slots)) {
        FrameCard* card = drawing->currentCard();
        if (!drawing->cardAvailable() || card == nullptr)
            continue;
        if (drawing->getCardType() == MODULE_UNIVERSAL_OUTPUT) {
            card->setGroupSelected(0, false);
            card->setGroupSelected(1, false);
        } else {
            card->setSelectedInput(-1, 0);
        }
    }
    FrameSlot* drawing = m_slots.value(slot, nullptr);
    if (drawing == nullptr || drawing->currentCard() == nullptr)
        return;
    FrameCard* card = drawing->currentCard();
    ISBCDataInterface* data = GetDUZData();
    int index = -1;
    switch (drawing->getCardType()) {
    case MODULE_UNIVERSAL_OUTPUT: {
        // Connectors 0 to 2 are group 0 and 3 to 5 are group 1, so connector 4 gives index 1.
        index = connector > 2 ? 1 : 0;
        const int ws = data != nullptr
                           ? data->GetWidescreenUsingScreen(TranslateUOCardChannelToWideScreenChannelEnum(slot, index))
                           : -1;
        // Without a data interface ws is -1, so the test stops before data is dereferenced.
        if (ws >= 0 && data->IsWidescreenValid(ws)) {
            handleWidescreenChannelSelection(ws, true);
            // A widescreen is handled through its first screen: whichever of its screens was
            // chosen, slot and index move to that first one, provided its slot has a picture here.
            // The row lookup at the end then finds the first screen's row.
            SlotNumber firstSlot{0};
            int firstIndex = -1;
            TranslateWideScreenChannelEnumToUOCardChannel(data->GetWidescreenFirstScreen(ws), firstSlot, firstIndex);
            if (m_slots.contains(firstSlot) && firstIndex >= 0) {
                slot = firstSlot;
                index = firstIndex;
            }
        } else {
            m_pTable->clearSelection();
            card->setGroupSelected(0, index == 0);
            card->setGroupSelected(1, index == 1);
        }
        m_eCurrentModule = MODULE_UNIVERSAL_OUTPUT;
        break;
    }
    case MODULE_NAC:
        m_pTable->clearSelection();
        card->setSelectedInput(pictureIndex(MODULE_NAC, connector), 0);
        m_eCurrentModule = MODULE_NAC;
        index = connector;
        break;
    case MODULE_ME:
        m_pTable->clearSelection();
        card->setSelectedInput(pictureIndex(MODULE_ME, connector), 0);
        m_eCurrentModule = MODULE_ME;
        // The stored index counts outputs from 0: M/E connector 12 gives 0 and 17 gives 5.
        index = connector - kAuxSelectMEFirstOutput;
        break;
    default:
        m_pTable->clearSelection();
        clearCurrentOutput();
        return;
    }
    m_eCurrentSlot = slot;
    m_iCurrentOutputIndex = index;
    const int row = getRowForSlotAndOutput(slot, index);
    if (row >= 0)
        updateTableSelection(row);
}

// Lights or clears the groups of a widescreen's screens on whichever cards carry them. Numbers
// other than 0 to 2 and a missing info record are ignored, and a screen whose slot shows no card
// is skipped.
void SystemAuxSetupScreen::handleWidescreenChannelSelection(int widescreen, bool selected) {
    ISBCDataInterface* data = GetDUZData();
    WidescreenSettingsInfo* info =
        data != nullptr && widescreen >= 0 && widescreen <= 2 ? data->GetWideScreenInfo(widescreen) : nullptr;
    if (info == nullptr)
        return;
    QSet<int> screens;
    info->getScreens(screens);
    for (int screen : std::as_const(screens)) {
        SlotNumber slot{0};
        int index = -1;
        TranslateWideScreenChannelEnumToUOCardChannel(static_cast<eUOScreen>(screen), slot, index);
        FrameSlot* drawing = m_slots.value(slot, nullptr);
        if (drawing != nullptr && drawing->currentCard() != nullptr && index >= 0)
            drawing->currentCard()->setGroupSelected(index, selected);
    }
}

// Takes the first usable card in slot order, multiviewers excepted, and makes its first output
// current. With no such card, or no table row for it, noOutput clears the current output and
// selects row 0.
void SystemAuxSetupScreen::resetToDefaultSelector() {
    FrameSlot* chosen = nullptr;
    for (FrameSlot* drawing : std::as_const(m_slots)) // the map runs in ascending slot order
        if (drawing->cardAvailable() && drawing->getCardType() != MODULE_MULTIVIEWER &&
            drawing->currentCard() != nullptr) {
            chosen = drawing;
            break;
        }
    const auto noOutput = [this] {
        clearCurrentOutput();
        updateTableSelection(0);
        setupHorizontalToolbar();
    };
    if (chosen == nullptr) {
        noOutput();
        return;
    }
    // Must run before m_eCurrentSlot is overwritten below, because resetToDefaults finds the old
    // card through it.
    if (m_eCurrentSlot != 0 && m_eCurrentSlot != chosen->slotNumber())
        resetToDefaults();
    FrameCard* card = chosen->currentCard();
    switch (chosen->getCardType()) {
    case MODULE_UNIVERSAL_OUTPUT: {
        card->setSelectedInput(-1, 0);
        bool changed = false;
        card->setSelectedGroup(0, &changed);
        m_iCurrentOutputIndex = 0;
        m_eCurrentModule = MODULE_UNIVERSAL_OUTPUT;
        break;
    }
    case MODULE_NAC:
        card->setSelectedInput(0, 0);
        m_iCurrentOutputIndex = 0;
        m_eCurrentModule = MODULE_NAC;
        break;
    case MODULE_ME:
        card->setSelectedInput(pictureIndex(MODULE_ME, kAuxSelectMEFirstOutput), 0);
        // Holds connector number 12 for a moment: updateConnector receives it as a connector and
        // stores index 0 in its place. For the other two types connector and index are both 0.
        m_iCurrentOutputIndex = kAuxSelectMEFirstOutput;
        m_eCurrentModule = MODULE_ME;
        break;
    default:
        return;
    }
    m_eCurrentSlot = chosen->slotNumber();
    updateConnector(m_eCurrentSlot, m_iCurrentOutputIndex);
    const int row = m_deviceRows.value(getDeviceString(m_eCurrentSlot, 1), -1);
    if (row >= 0) {
        updateTableSelection(row);
        updateMixerPopup(row);
        updateMixerValue(row);
        setupHorizontalToolbar();
    } else {
        noOutput();
    }
}

// Clears the highlight on the current slot's picture but leaves the stored module, slot and index
// alone.
void SystemAuxSetupScreen::resetToDefaults() {
    FrameSlot* drawing = m_slots.value(m_eCurrentSlot, nullptr);
    if (m_eCurrentSlot == 0 || drawing == nullptr || drawing->currentCard() == nullptr)
        return;
    FrameCard* card = drawing->currentCard();
    const QString tip = card->toolTip();
    // The tooltip text decides how to clear the card: one that contains UOC or SOC uses group
    // selection, another uses input selection. A change to those tooltips changes this choice.
    if (tip.contains(QLatin1String("UOC")) || tip.contains(QLatin1String("SOC"))) {
        bool changed = false;
        card->setSelectedGroup(-1, &changed);
    } else {
        card->setSelectedInput(-1, 0);
    }
}

void SystemAuxSetupScreen::updateUOCConnectorStateForFormat(SlotNumber slot) {
    FrameSlot* drawing = m_slots.value(slot, nullptr);
    if (drawing == nullptr)
        return;
    AuxSelectSlotView view(drawing);
    SetUOCCardConnectorStatesForFormat(&view);
}

// The knob with tag 0 picks the row, any other the PGM or PVW column. Rows count from 1 on the
// knob and from 0 in the table, so knob value 3 means row 2; values outside the table are dropped.
void SystemAuxSetupScreen::onKnobButtonValueChanged(QVariant value) {
    auto* knob = qobject_cast<TouchButton*>(sender());
    KnobsToolBar* knobs = knobsToolbar();
    if (knob == nullptr || knobs == nullptr || knobs->buttons().isEmpty())
        return;
    const int c = m_pTable->currentColumn();
    const int cr = m_pTable->currentRow();
    TouchButton* vertical = knobs->buttons().at(0);
    if (knob->tag().toInt() == 0) {
        const int r = value.toInt();
        if (r - 1 < 0 || r - 1 >= m_pTable->rowCount())
            return;
        // A widescreen's rows other than its first screen cannot become current. The knob still
        // takes the value and the table scrolls there, so the next turn goes on from this row
        // instead of sticking before it.
        if (isRowPartOfWSSelection(r - 1) && !isRowUOCWidescreenFirstScreen(r - 1)) {
            vertical->setValue(r);
            if (QTableWidgetItem* item = m_pTable->item(r - 1, c))
                m_pTable->scrollToItem(item, QAbstractItemView::EnsureVisible);
            return;
        }
        // A move between rows keeps the side: columns up to the divider lead to ColPgmMap, later
        // ones to ColPvwMap.
        const int column = c <= ColDivider ? ColPgmMap : ColPvwMap;
        m_pTable->setCurrentCell(r - 1, column, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        vertical->setValue(r);
        if (QTableWidgetItem* item = m_pTable->item(r - 1, column))
            m_pTable->scrollToItem(item, QAbstractItemView::EnsureVisible);
        return;
    }
    const auto select = [this, cr](int column) {
        m_pTable->setCurrentCell(cr, column, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    // Value 0 asks for PGM and any other for PVW. If PVW cannot be selected, a current column
    // beyond ColPgmName goes back to ColPgmMap; otherwise the cell stays.
    if (value.toInt() == 0)
        select(ColPgmMap);
    else if (isTableColumnSelectable(ColPvwMap))
        select(ColPvwMap);
    else if (c > ColPgmName)
        select(ColPgmMap);
}
