#include "gui/controls/PopUpMVRSourceSelect.h"

#include "foundation/CtrlBusElement.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/KnobHandler.h"
#include "gui/controls/PopUpTables.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/DUZUtilities.h"

#include <QHeaderView>

namespace {

// A card takes part in the lists when the window reports its front card state as 2.
constexpr int kMVRSourceCardReady = 2;
// The output slots whose cards can feed an aux bus; the DVE slots 9 and 10 never do.
constexpr int kMVRSourceAuxSlots[] = {8, 11, 12, 13};

// Outputs of each card type that can feed an aux bus.
int mvrSourceAuxOutputs(ModuleType type) {
    switch (type) {
    case MODULE_ME:
        return 6;
    case MODULE_UNIVERSAL_OUTPUT:
        return 2;
    case MODULE_NAC:
        return 8;
    default:
        return 0;
    }
}

bool mvrSourceCardTakesPart(ISBCDataInterface* data, SlotNumber slot, ModuleType type) {
    return int(data->getFrontCardState(slot, type)) == kMVRSourceCardReady;
}

} // namespace

const PopUpMVRSourceSelect::sMEDataRow PopUpMVRSourceSelect::sMEData[kMERows] = {
    {QStringLiteral("PROGRAM"), 8, 0},   {QStringLiteral("PREVIEW"), 8, 1},   {QStringLiteral("CLNFEED"), 8, 2},
    {QStringLiteral("M/E1 PGM"), 8, 3},  {QStringLiteral("M/E1 PVW"), 8, 4},  {QStringLiteral("M/E1 CLN"), 8, 5},
    {QStringLiteral("M/E2 PGM"), 8, 6},  {QStringLiteral("M/E2 PVW"), 8, 7},  {QStringLiteral("M/E2 CLN"), 8, 8},
    {QStringLiteral("STL BUF1"), 14, 0}, {QStringLiteral("STL BUF2"), 14, 1}, {QStringLiteral("STL BUF3"), 14, 2},
};
const QString PopUpMVRSourceSelect::sksSourceTitle = QStringLiteral("Select the source to \nassign to ");
const QString PopUpMVRSourceSelect::sksMETitle = QStringLiteral("Select the M/E Output to \nassign to ");
const QString PopUpMVRSourceSelect::sksAuxTitle = QStringLiteral("Select the Aux to \nassign to ");

PopUpMVRSourceSelect::PopUpMVRSourceSelect(QWidget* parent)
    : VirtualTableSelectKeypad(parent, QSize(1, 0), true), m_sWindowText(QStringLiteral("1")) {
    m_pAuxTable = createList();
    m_pMETable = createList();
    m_pShown = table();
    setKnobSensitivity(EnumValue(KnobHandler::s_eSensitivityEnum, 0));
    styleListTable(AppSettings::fontValue(QStringLiteral("TablePopup/TableFont")));
    styleListTables();
    setEnterButtonText(QStringLiteral("Assign"));
    setupInputs();
    setupMEOutputs();
    setupAuxOutputs();
    m_bShownEmpty = m_pShown->rowCount() == 0;
    setSideButtonSelectedState(1, true);
    setSideButtonVisibleState(4, false);
    // The window's class lives above this library, so its signals are joined by signature.
    if (QObject* window = DUZUtilities::GetTouchScreenWindowObj()) {
        connect(window, SIGNAL(signalCardStatusChanged(SlotNumber)), this, SLOT(slotCardStatusChanged(SlotNumber)));
        connect(window, SIGNAL(signalAuxOutElementChanged(int)), this, SLOT(updateAuxOutputs()));
        connect(window, SIGNAL(signalAuxDestPropertyChanged(QString, QString, QString)), this,
                SLOT(updateAuxOutputs()));
    }
}

void PopUpMVRSourceSelect::styleListTables() {
    setTableGeometry();
    for (CustomQTable* list : findChildren<CustomQTable*>(Qt::FindDirectChildrenOnly)) {
        list->setFont(table()->font());
        list->verticalHeader()->hide();
        list->horizontalHeader()->hide();
        list->verticalHeader()->setDefaultSectionSize(kRowHeight);
        list->changeAllRowHeights(kRowHeight);
        // One column across the whole list, inside the table's frame.
        list->setColumnWidth(0, list->width() - 2 * list->frameWidth());
    }
}

QString PopUpMVRSourceSelect::getDeviceForRow(int, QVariant data) {
    return data.isValid() && !data.isNull() ? data.toString() : QString();
}

void PopUpMVRSourceSelect::setupInputs() {
    updateInputs(SlotNumber{1}, tag_eCardInputElement{PopUpTables::kAllInputElements});
    if (QObject* window = DUZUtilities::GetTouchScreenWindowObj())
        connect(window, SIGNAL(signalInputSlotChanged(SlotNumber, int, eCardInputElement)), this,
                SLOT(updateInputs(SlotNumber, int, eCardInputElement)));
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

void PopUpMVRSourceSelect::setupAuxOutputs() {
    m_pAuxTable->changeRowCount(0);
    ISBCDataInterface* data = GetDUZData();
    if (!data)
        return;
    for (int slotNumber : kMVRSourceAuxSlots) {
        const auto slot = SlotNumber{slotNumber};
        const ModuleType type = data->getCardType(slot);
        const int outputs = mvrSourceAuxOutputs(type);
        if (outputs == 0 || !mvrSourceCardTakesPart(data, slot, type))
            continue;
        // The aux lookups count outputs from 0, the names and strings from 1.
        for (int e = 0; e < outputs; ++e) {
            const QString device = data->translateOutputToDeviceString(type, slot, e + 1);
            unsigned short count = 0;
            if (data->getAUXIndex(type, slot, unsigned(e), &count) >= 0)
                PopUpTables::appendEntry(m_pAuxTable, data->getAuxOutputName(type, slot, unsigned(e + 1), true),
                                         QStringLiteral("2 %1 1").arg(device));
            if (data->getAUXPVWIndex(type, slot, unsigned(e), &count) >= 0)
                PopUpTables::appendEntry(m_pAuxTable, data->getAuxOutputName(type, slot, unsigned(e + 1), false),
                                         QStringLiteral("2 %1 2").arg(device));
        }
    }
}

void PopUpMVRSourceSelect::updateAuxOutputs() {
    const QVariant chosen = chosenEntry(m_pAuxTable);
    setupAuxOutputs();
    if (m_pShown == m_pAuxTable)
        refreshShownList(m_pAuxTable, chosen);
}

void PopUpMVRSourceSelect::slotCardStatusChanged(SlotNumber eSlot) {
    ISBCDataInterface* data = GetDUZData();
    if (!data)
        return;
    switch (data->getCardType(eSlot)) {
    case MODULE_ME:
    case MODULE_UNIVERSAL_OUTPUT:
    case MODULE_NAC:
        updateAuxOutputs();
        break;
    case MODULE_NATIVE_INPUT:
    case MODULE_UNIVERSAL_INPUT:
        updateInputs(eSlot, tag_eCardInputElement{PopUpTables::kAllInputElements});
        break;
    default:
        break;
    }
}

void PopUpMVRSourceSelect::updateInputs(SlotNumber eSlot, eCardInputElement eElementChanged) {
    if (!PopUpTables::rebuildsInputs(int(eSlot), int(eElementChanged)))
        return;
    // Whichever slot changed, every input slot is listed again.
    CustomQTable* inputs = table();
    const QVariant chosen = chosenEntry(inputs);
    inputs->changeRowCount(0);
    for (const PopUpTables::ReadyInput& input : PopUpTables::readyInputs())
        PopUpTables::appendEntry(inputs, input.name, QStringLiteral("0 ") + input.device);
    if (m_pShown == inputs)
        refreshShownList(inputs, chosen);
}

void PopUpMVRSourceSelect::updateInputs(SlotNumber eSlot) {
    updateInputs(eSlot, tag_eCardInputElement{PopUpTables::kAllInputElements});
}

void PopUpMVRSourceSelect::updateInputs(SlotNumber eSlot, int, eCardInputElement eElementChanged) {
    updateInputs(eSlot, eElementChanged);
}

void PopUpMVRSourceSelect::updateInputs(SlotNumber eSlot, int) {
    updateInputs(eSlot, tag_eCardInputElement{PopUpTables::kAllInputElements});
}

QString PopUpMVRSourceSelect::getMEOutputName(unsigned index) {
    return index < kMERows ? sMEData[index].name : QString();
}

void PopUpMVRSourceSelect::setKeypadTitle(QString prompt) {
    if (prompt.isEmpty())
        return;
    setTitle(prompt + m_sWindowText);
}

void PopUpMVRSourceSelect::showSelectedTable(unsigned int which) {
    switch (which) {
    case 1:
        showList(table(), true);
        setKeypadTitle(sksSourceTitle);
        break;
    case 2:
        showList(m_pAuxTable, true);
        setKeypadTitle(sksAuxTitle);
        break;
    case 3:
        showList(m_pMETable, false);
        setKeypadTitle(sksMETitle);
        break;
    default:
        break;
    }
}

CustomQTable* PopUpMVRSourceSelect::createList() {
    CustomQTable* list = PopUpTables::createListTable(this);
    list->hide();
    followCurrentRow(list);
    return list;
}

void PopUpMVRSourceSelect::showList(CustomQTable* list, bool sort) {
    for (CustomQTable* t : findChildren<CustomQTable*>(Qt::FindDirectChildrenOnly))
        t->setVisible(t == list);
    m_pShown = list;
    m_bShownEmpty = list->rowCount() == 0;
    if (sort)
        PopUpTables::sortCaseInsensitive(list);
    // The page window and the knob's range still belong to the list shown before; the view starts at the top.
    adjustPaging();
    PopUpTables::makeFirstCellCurrent(list);
    list->scrollToTop();
}

void PopUpMVRSourceSelect::refreshShownList(CustomQTable* list, const QVariant& chosen) {
    PopUpTables::sortCaseInsensitive(list);
    adjustPaging();
    // Emptied while closed, the list is opened next as if shown afresh.
    if (!isVisible() && list->rowCount() == 0)
        m_bShownEmpty = true;
    // A list shown empty and filling for the first time starts on its first row, as a list shown afresh does; one
    // that emptied under the operator's pick and fills again keeps nothing picked, as with the pick gone.
    if (m_bShownEmpty) {
        m_bShownEmpty = list->rowCount() == 0;
        PopUpTables::makeFirstCellCurrent(list);
        return;
    }
    PopUpTables::alignEntries(list);
    keepChosenRow(list, chosen);
}

void PopUpMVRSourceSelect::updateWindowDisplay(int window) {
    m_sWindowText = QStringLiteral("PIP : ") + QString::number(window);
    // The prefix of the list on display, whether or not a title was set before.
    if (m_pShown == m_pAuxTable)
        setKeypadTitle(sksAuxTitle);
    else if (m_pShown == m_pMETable)
        setKeypadTitle(sksMETitle);
    else
        setKeypadTitle(sksSourceTitle);
}

void PopUpMVRSourceSelect::setDefaultState() {
    setSideButtonSelectedState(1, true);
    showSelectedTable(1);
    selectRow(0, true);
}

void PopUpMVRSourceSelect::onSideButton(int id) {
    showSelectedTable(static_cast<unsigned>(id));
    VirtualTableSelectKeypad::onSideButton(id);
}
