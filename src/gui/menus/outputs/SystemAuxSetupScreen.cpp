// The Out Setup page frame: construction, the output table and its listing, selection of a table side, painting
// and the changes the page receives from the controller and the window.
#include "gui/menus/outputs/SystemAuxSetupScreen.h"

#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "foundation/XPTTranslation.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/FrameCard.h"
#include "gui/controls/FrameSlot.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/MEC.h"
#include "gui/controls/PopUpOutputFormat.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/controls/VirtualTableKeypad.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/outputs/AuxSetupDelegate.h"
#include "gui/menus/outputs/SystemAuxUOCScreen.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/MessageWindow.h"

#include <QHeaderView>
#include <QLabel>

#include <algorithm>

namespace {

// The slots whose outputs the page lists, in listing order.
constexpr int kAuxSetupSlots[] = {8, 11, 12, 13};
constexpr int kAuxSetupMESlot = 8;
constexpr int kAuxSetupMEOutputs = 6, kAuxSetupNACOutputs = 8, kAuxSetupUOCOutputs = 2;
// An output that translates to this screen value is never taken as the first screen of a
// widescreen.
constexpr int kAuxSetupNoScreen = 6;
constexpr int kAuxSetupMenuPositions = 30; // the aux menu's positions, AUX 1 to AUX 30

struct AuxSetupColumnLook {
    const char* header;
    int width;
};
// An entry's position is its column index, so the order must match the Col constants. The widths
// add up to 402, the value of kAuxSetupTableWidth, counting the two Map columns that createTable
// hides.
constexpr AuxSetupColumnLook kAuxSetupColumns[SystemAuxSetupScreen::kAuxTableColumns] = {
    {"Slot", 34}, {"Out", 34}, {"Map", 50}, {"PGM Name", 116}, {"", 2}, {"Map", 50}, {"PVW Name", 116},
};

// Slot drawings' geometry: slot 8 is wider; the others follow at a fixed step; the table 30 pixels to their right.
constexpr int kAuxSetupSlotTop = 5, kAuxSetupSlotBottomGap = 7;
struct AuxSetupSlotPlace {
    int slot;
    int left;
    int width;
};
// Each left edge is the previous left plus its width (10 + 100 = 110, 110 + 50 = 160), so a
// changed width means moving the slots after it too.
constexpr AuxSetupSlotPlace kAuxSetupSlotPlaces[] = {{8, 10, 100}, {11, 110, 50}, {12, 160, 50}, {13, 210, 50}};
constexpr int kAuxSetupTableLeft = 289, kAuxSetupTableWidth = 402, kAuxSetupRowHeight = 24;

Enum* buildMixerTypeEnum() {
    // Never destroyed: stays registered for the whole run.
    auto* mixer = new Enum("MixerType");
    mixer->addMember("Standard", "Standard", "Standard", Colors::functionButtonColor, Colors::white);
    mixer->addMember("Mixer", "Mixer", "Mixer", Colors::functionButtonColor, Colors::white);
    mixer->addMember("Mixer-PGM", "Mixer\nPGM", "Mixer-PGM", Colors::functionButtonColor, Colors::white);
    mixer->addMember("Pgm/Pvw", "Pgm\nPvw", "Pgm/Pvw", Colors::functionButtonColor, Colors::white);
    return mixer;
}

} // namespace

// Built once during static initialisation and shared by every instance of the page.
Enum* const SystemAuxSetupScreen::m_eMixerTypeEnum = buildMixerTypeEnum();

// The mixer value is set before createControls runs. Because that call is made from a constructor,
// it reaches this class's createControls even if a derived class overrides it.
SystemAuxSetupScreen::SystemAuxSetupScreen(QWidget* parent) : MenuScreen(parent) {
    m_mixerTypeValue = EnumValue(m_eMixerTypeEnum, 0);
    title = QString::fromLatin1(getMenuScreen(MENU_SYSTEM_OUT_SETUP));
    pagePrompt = QStringLiteral("Set up and name Outputs");
    setObjectName(QStringLiteral("SystemAuxSetupScreen"));
    createControls();
}

// The slot drawings are children of the page, but deleting them here is fine with Qt: a deleted
// child takes itself off its parent's list. The table is a child as well and goes with the page;
// only its contents are cleared here.
SystemAuxSetupScreen::~SystemAuxSetupScreen() {
    qDeleteAll(m_slots);
    m_slots.clear();
    if (m_pTable != nullptr)
        m_pTable->clear();
    // These three are created with the window or the page's parent widget as their parent where
    // there is one, so the end of the page alone would not remove them.
    delete m_pUOCScreen;
    delete m_pFormatPopup;
    delete m_pMapToMenuPopup;
}

// Builds everything the page shows. The order matters: the base call comes before the tool bars
// are asked for, the table exists before its signal is connected, and listOutputs comes last
// because it needs the table and the slot drawings.
void SystemAuxSetupScreen::createControls() {
    hasButtonBar = false;
    hasKnobsToolbar = true;
    MenuScreen::createControls();

    // The pop-up is parented to the page's own parent, and to the page itself only when there is
    // none.
    QWidget* popupParent = parentWidget() != nullptr ? parentWidget() : this;
    m_pFormatPopup = new PopUpOutputFormat(popupParent, QSize());
    connect(m_pFormatPopup, qOverload<QVariant>(&VirtualTableKeypad::acceptButtonClicked), this,
            &SystemAuxSetupScreen::onFormatAcceptButtonClicked);
    // The rate list opens over the knob bar's place.
    if (KnobsToolBar* knobs = knobsToolbar())
        knobs->hideUnder(m_pFormatPopup);
    setupOutputFormat();

    if (KnobsToolBar* knobs = knobsToolbar()) {
        const QList<TouchButton*> buttons = knobs->buttons();
        if (buttons.size() > 1) {
            // The vertical knob counts table rows from 1, while the table counts from 0. The
            // maximum set here is provisional: listOutputs replaces it with the number of listed
            // outputs.
            TouchButton* vertical = buttons.at(0);
            vertical->setText(QStringLiteral("Scroll\nVert"));
            vertical->setValue(1);
            vertical->setMinimum(1);
            vertical->setMaximum(kAuxTableRows);
            vertical->setToolTip(QStringLiteral("Aux row "));
            vertical->setKnobWhenHidden(true);
            // The horizontal knob has two positions, 0 for the PGM side and 1 for the PVW side,
            // the same values that updateTableSelectedState writes back.
            TouchButton* horizontal = buttons.at(1);
            horizontal->setText(QStringLiteral("Scroll\nHoriz"));
            horizontal->setValue(0);
            horizontal->setMinimum(0);
            horizontal->setMaximum(1);
            horizontal->setToolTip(QStringLiteral("PGM/PVW "));
            horizontal->setKnobWhenHidden(true);
        }
    }

    createTable();
    if (KnobsToolBar* knobs = knobsToolbar(); knobs != nullptr && !knobs->buttons().isEmpty())
        knobs->buttons().at(0)->setMaximum(m_pTable->rowCount());

    // Connected only after createTable, so that filling the table does not run the selection
    // handler while the rest of the page is still unbuilt.
    connect(m_pTable, &QTableWidget::currentCellChanged, this, &SystemAuxSetupScreen::updateTableSelectedState);
    connect(VirtualKeyboard::instance(), &VirtualKeyboard::valueReady, this,
            &SystemAuxSetupScreen::onKeyboardDataReady);
    // The cast gives null when the window is missing or of another class; the page then works
    // without change notices from the controller.
    if (auto* window = qobject_cast<TouchScreenWindow*>(DUZUtilities::GetTouchScreenWindowObj())) {
        connect(window, &TouchScreenWindow::signalCardStatusChanged, this,
                &SystemAuxSetupScreen::slotCardStatusChanged);
        connect(window, &TouchScreenWindow::signalSlotFrameValueChanged, this,
                &SystemAuxSetupScreen::slotFrameValueChanged);
        connect(window, &TouchScreenWindow::signalSlotFrameWSValueChanged, this,
                &SystemAuxSetupScreen::slotFrameWSValueChanged);
        connect(window, &TouchScreenWindow::signalNetworkSettingChanged, this,
                &SystemAuxSetupScreen::slotEthernetSettingUpdated);
        connect(window, &TouchScreenWindow::signalAuxOutElementChanged, this,
                &SystemAuxSetupScreen::slotAuxOutElementChanged);
        connect(window, &TouchScreenWindow::signalAuxDestPropertyChanged, this,
                &SystemAuxSetupScreen::slotAuxDestPropertyChanged);
    }

    for (int slot : kAuxSetupSlots) {
        // The receiver is passed as a SLOT string, which Qt matches at run time. Renaming
        // onNewConnectorClicked or changing its int parameter would still compile but break the
        // connection.
        auto* drawing = new FrameSlot(this, this, SLOT(onNewConnectorClicked(int)));
        drawing->topLabel()->setText(QStringLiteral("Slot%1").arg(slot));
        // Every slot starts as empty, which is why the listing at the end of this method finds no
        // outputs until slotCardStatusChanged has run for a slot.
        drawing->setSlotCardAvailable(false);
        drawing->setSlotNumber(slot);
        drawing->doSlotCardStatusChanged();
        m_slots.insert(static_cast<SlotNumber>(slot), drawing);
    }

    QWidget* window = DUZUtilities::GetTouchScreenWindowObj();
    m_pUOCScreen = new SystemAuxUOCScreen(window != nullptr ? window : parentWidget());

    // The map-to-menu list belongs to the panel mapping, which this configuration does not offer: built, never shown.
    m_pMapToMenuPopup = new VirtualTableKeypad(window != nullptr ? window : popupParent, false,
                                               QSize(1, kAuxSetupMenuPositions), false);
    for (int row = 0; row < kAuxSetupMenuPositions; ++row) {
        // Rows count from 0 and labels from 1, so row 0 reads AUX 1 and row 29 reads AUX 30.
        QStringList texts{QStringLiteral("AUX %1").arg(row + 1)};
        m_pMapToMenuPopup->setRowText(row, &texts);
    }
    connect(m_pMapToMenuPopup, qOverload<QVariant>(&VirtualTableKeypad::acceptButtonClicked), this,
            &SystemAuxSetupScreen::onMapToMenuAcceptButtonClicked);
    connect(m_pMapToMenuPopup, &VirtualTableKeypad::visibleChanged, this,
            &SystemAuxSetupScreen::onMapToMenuPopUpVisibleChange);

    if (hToolBar() != nullptr && hToolBar()->buttons().size() > 2)
        hToolBar()->buttons().at(2)->setText(QStringLiteral("Out\nName"));
    // List once now, so that the table and the knob range show "no outputs" until a card is reported; the current
    // output is chosen when the page is first shown or a card is reported.
    listOutputs();
}

// Creates the table at its full number of rows; listOutputs later fills and hides rows but never
// adds or removes them.
void SystemAuxSetupScreen::createTable() {
    m_pTable = new CustomQTable(kAuxTableRows, kAuxTableColumns, this);
    m_pTable->setDisabledHighlightColor(Colors::blueButton);
    m_pTable->setWindowTextColor(Colors::black);
    m_pTable->setHorizHeaderColors(Colors::red, Colors::white);
    m_pTable->resize(kAuxSetupTableWidth, kAuxTableMaxHeight);
    m_pTable->verticalHeader()->hide();
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->setDragEnabled(false);
    QStringList headers;
    for (const AuxSetupColumnLook& look : kAuxSetupColumns)
        headers.append(QString::fromLatin1(look.header));
    m_pTable->setHorizontalHeaderLabels(headers);
    m_pTable->setFont(AppSettings::fontValue(QStringLiteral("StandardTable/TableFont")));
    for (int c = 0; c < kAuxTableColumns; ++c)
        m_pTable->setColumnWidth(c, kAuxSetupColumns[c].width);
    m_pTable->setColumnColors(ColPgmMap, Colors::dataTableRowLabel, Colors::black);
    m_pTable->setColumnColors(ColPgmName, Colors::dataTableRowLabel, Colors::black);
    for (int r = 0; r < kAuxTableRows; ++r) {
        // The divider cells get no item flags, so they can be neither selected nor made current by
        // the user. An item is created only where the table has none yet, because setBackground
        // and setFlags need one.
        QTableWidgetItem* divider = m_pTable->item(r, ColDivider);
        if (divider == nullptr) {
            divider = new QTableWidgetItem;
            m_pTable->setItem(r, ColDivider, divider);
        }
        divider->setBackground(Colors::black);
        divider->setFlags(Qt::NoItemFlags);
        divider->setSelected(false);
    }
    // setItemDelegate does not take ownership; the delegate is freed because it has the table as
    // its QObject parent.
    m_pTable->setItemDelegate(new AuxSetupDelegate(m_pTable, this));
    // The Map columns are hidden, not removed: updateTableSelection still makes a cell in one of
    // them current to record which side is selected.
    m_pTable->hideColumn(ColPgmMap);
    m_pTable->hideColumn(ColPvwMap);
}

// Places the slot drawings and sizes the table to the number of listed outputs, so it has to run
// again whenever m_deviceRows changes; listOutputs does this itself.
void SystemAuxSetupScreen::doLayout() {
    MenuScreen::doLayout();
    const int toolBarHeight = hToolBar() != nullptr ? hToolBar()->height() : 0;
    // This is the last pixel line of the drawings, hence the + 1 in their height. With a page 400
    // high and a tool bar of 50, bottom is 343 and the drawings are 343 - 5 + 1 = 339 high.
    const int bottom = height() - toolBarHeight - kAuxSetupSlotBottomGap;
    for (const AuxSetupSlotPlace& place : kAuxSetupSlotPlaces)
        if (FrameSlot* drawing = m_slots.value(static_cast<SlotNumber>(place.slot), nullptr))
            drawing->setGeometry(place.left, kAuxSetupSlotTop, place.width, bottom - kAuxSetupSlotTop + 1);
    if (m_pTable != nullptr) {
        const int listed = static_cast<int>(m_deviceRows.size());
        // The extra row leaves room for the header: six listed outputs give 24 * 7 = 168 pixels.
        // Beyond kAuxTableMaxHeight the table stops growing and scrolls.
        const int tableHeight = std::min(kAuxSetupRowHeight * (listed + 1), kAuxTableMaxHeight);
        m_pTable->setGeometry(kAuxSetupTableLeft, kAuxSetupSlotTop, kAuxSetupTableWidth, tableHeight);
    }
}

void SystemAuxSetupScreen::onShow() {
    MenuScreen::onShow();
    // The default output is chosen on the first show, and again on later shows if
    // clearCurrentOutput has left no output current. Otherwise the user's last choice is kept.
    if (firstShow) {
        resetToDefaultSelector();
        if (KnobsToolBar* knobs = knobsToolbar())
            for (TouchButton* knob : knobs->buttons())
                knob->setVisible(false);
        firstShow = false;
    } else if (m_iCurrentOutputIndex < 0 && m_eCurrentSlot == 0) {
        resetToDefaultSelector();
    }
    m_pTable->setEnabled(true);
}

// Relists the outputs and then selects the current one again, since its row number may have moved
// when a card in an earlier slot came or went.
void SystemAuxSetupScreen::refreshView() {
    listOutputs();

    // An output that is no longer listed (its card failed but kept its type) must not stay current without a row:
    // the default is chosen as when there is no current output.
    if (currentOutputRow() >= 0) {
        // updateConnector expects the card's connector number, not the output index. ME outputs 0
        // to 5 become connectors 12 to 17, and the second universal output (index 1) becomes
        // connector 3. For the other outputs the two numbers are the same.
        int connector = m_iCurrentOutputIndex;
        if (m_eCurrentModule == MODULE_ME)
            connector = m_iCurrentOutputIndex + 12;
        else if (m_eCurrentModule == MODULE_UNIVERSAL_OUTPUT && m_iCurrentOutputIndex == 1)
            connector = 3;
        updateConnector(m_eCurrentSlot, connector);
    } else {
        resetToDefaultSelector();
    }
}

// Rebuilds m_deviceRows, the map from device string to table row, and refills the table from it.
// Rows follow the order of kAuxSetupSlots: an ME card in slot 8 and an NAC card in slot 11 take
// rows 0 to 5 and 6 to 13, and a universal output card in slot 12 then takes rows 14 and 15.
void SystemAuxSetupScreen::listOutputs() {
    m_deviceRows.clear();
    m_pTable->clearAllTableText();

    const auto listCard = [this](ModuleType module, SlotNumber slot, int count) {
        for (int index = 0; index < count; ++index) {
            // The map's size before the insertion is the next free row. Slot and output are part
            // of the key, so no key repeats and the row numbers have no gaps. The entry is made
            // before updateTable so that the row can already be looked up.
            m_deviceRows.insert(getDeviceString(slot, index + 1), static_cast<int>(m_deviceRows.size()));
            updateTable(module, slot, index);
        }
    };
    ISBCDataInterface* data = GetDUZData();
    for (int s : kAuxSetupSlots) {
        const auto slot = static_cast<SlotNumber>(s);
        FrameSlot* drawing = m_slots.value(slot, nullptr);
        if (drawing == nullptr || !drawing->cardAvailable())
            continue;
        // A card in slot 8 is listed as ME without asking for its type; the other slots are listed
        // by the type the data interface reports.
        if (s == kAuxSetupMESlot) {
            listCard(MODULE_ME, slot, kAuxSetupMEOutputs);
            continue;
        }
        // Without a data interface the type is MODULE_NONE, and the slot adds no rows.
        const ModuleType type = data != nullptr ? data->getCardType(slot) : MODULE_NONE;
        if (type == MODULE_NAC)
            listCard(MODULE_NAC, slot, kAuxSetupNACOutputs);
        else if (type == MODULE_UNIVERSAL_OUTPUT)
            listCard(MODULE_UNIVERSAL_OUTPUT, slot, kAuxSetupUOCOutputs);
    }

    const int listed = static_cast<int>(m_deviceRows.size());
    for (int r = 0; r < m_pTable->rowCount(); ++r)
        m_pTable->setRowHidden(r, r > listed);
    // The table's height depends on the number of entries in m_deviceRows, which has just changed.
    doLayout();
    if (KnobsToolBar* knobs = knobsToolbar(); knobs != nullptr && !knobs->buttons().isEmpty()) {
        // With nothing listed the range shrinks to 0 to 0; otherwise it runs from 1 to the number
        // of outputs.
        knobs->buttons().at(0)->setMaximum(listed);
        knobs->buttons().at(0)->setMinimum(listed > 0 ? 1 : 0);
    }
}

// ---- look-ups

QString SystemAuxSetupScreen::getDeviceString(SlotNumber slot, int output) const {
    // Builds the key used in m_deviceRows: module number, slot and output counted from 1,
    // separated by spaces. It is empty for slot 0 or a slot without a drawing.
    FrameSlot* drawing = m_slots.value(slot, nullptr);
    if (slot == 0 || drawing == nullptr)
        return {};
    const QString cardTitle = drawing->titleText();
    // The module is read from the card's title, and any title without UOC, SOC or NAC counts as
    // ME. Storing and looking up both pass through here, so they agree as long as the title stays
    // the same; after a title change the outputs must be listed again.
    int module = MODULE_ME;
    if (cardTitle.contains(QLatin1String("UOC")) || cardTitle.contains(QLatin1String("SOC")))
        module = MODULE_UNIVERSAL_OUTPUT;
    else if (cardTitle.contains(QLatin1String("NAC")))
        module = MODULE_NAC;
    return QStringLiteral("%1 %2 %3").arg(module).arg(static_cast<int>(slot)).arg(output);
}

// Takes the output index counted from 0 and adds 1 for the key: index 0 in slot 11 is looked up as
// output 1. Returns -1 for an output that is not listed.
int SystemAuxSetupScreen::getRowForSlotAndOutput(SlotNumber slot, int index) const {
    if (!m_slots.contains(slot) || index < 0)
        return -1;
    return m_deviceRows.value(getDeviceString(slot, index + 1), -1);
}

// Gives an invalid QVariant when no listed output is current or when the first output of the ME
// card is not listed. The output in the string counts from 0 here, unlike in getDeviceString.
QVariant SystemAuxSetupScreen::selectedItem() const {
    if (currentOutputRow() < 0 || getRowForSlotAndOutput(kMECardSlot, 0) < 0)
        return {};
    return QStringLiteral("%1 %2 %3")
        .arg(m_eCurrentModule)
        .arg(static_cast<int>(m_eCurrentSlot))
        .arg(m_iCurrentOutputIndex);
}

// Finds the card through the slot number shown in the row, so it depends on the Slot cell holding
// a plain number. Rows beyond the listed outputs give MODULE_NONE.
ModuleType SystemAuxSetupScreen::getCardTypeForRow(int row) const {
    if (row < 0 || row >= listedOutputs() || cellText(row, ColSlot).isEmpty())
        return MODULE_NONE;
    FrameSlot* drawing = m_slots.value(static_cast<SlotNumber>(cellText(row, ColSlot).toInt()), nullptr);
    return drawing != nullptr ? drawing->getCardType() : MODULE_NONE;
}

// Returns the index of the widescreen that uses the row's output, or a negative value if there is
// none. It is reached from AuxSetupDelegate::paint for the cells of rows that are not current, so
// it should stay quick and must not change the table.
int SystemAuxSetupScreen::getWSIndexForRow(int row) const {
    ISBCDataInterface* data = GetDUZData();
    if (data == nullptr || getCardTypeForRow(row) != MODULE_UNIVERSAL_OUTPUT || cellText(row, ColSlot).isEmpty() ||
        cellText(row, ColOut).isEmpty())
        return -1;
    const auto slot = static_cast<SlotNumber>(cellText(row, ColSlot).toInt());
    // The Out cell counts from 1, the channel index from 0.
    const int index = cellText(row, ColOut).toInt() - 1;
    return data->GetWidescreenUsingScreen(TranslateUOCardChannelToWideScreenChannelEnum(slot, index));
}

bool SystemAuxSetupScreen::isRowUOCWidescreenFirstScreen(int row) const {
    ISBCDataInterface* data = GetDUZData();
    const int ws = getWSIndexForRow(row);
    if (data == nullptr || ws < 0)
        return false;
    const auto slot = static_cast<SlotNumber>(cellText(row, ColSlot).toInt());
    // getWSIndexForRow has already checked that both cells are filled and the card is a universal
    // output, so the texts can be converted directly.
    const eUOScreen screen = TranslateUOCardChannelToWideScreenChannelEnum(slot, cellText(row, ColOut).toInt() - 1);
    return screen != kAuxSetupNoScreen && screen == data->GetWidescreenFirstScreen(ws);
}

// True when the row's output and the current output belong to the same widescreen. The order of
// the tests matters: isUOCWidescreen fills in current before it is compared.
bool SystemAuxSetupScreen::isRowPartOfWSSelection(int row) const {
    const int ws = getWSIndexForRow(row);
    int current = -1;
    return ws >= 0 && isUOCWidescreen(current) && current == ws;
}

// Tells whether the current output is part of a widescreen and hands back its index. The argument
// is overwritten in every case and is negative whenever the result is false.
bool SystemAuxSetupScreen::isUOCWidescreen(int& widescreen) const {
    widescreen = -1;
    ISBCDataInterface* data = GetDUZData();
    if (data == nullptr || m_eCurrentModule != MODULE_UNIVERSAL_OUTPUT)
        return false;
    widescreen = data->GetWidescreenUsingScreen(
        TranslateUOCardChannelToWideScreenChannelEnum(m_eCurrentSlot, m_iCurrentOutputIndex));
    return widescreen >= 0;
}

bool SystemAuxSetupScreen::isNACOrMEMixer() const {
    // ME and NAC outputs work in pairs, 0 with 1, 2 with 3 and so on, and only the second of a
    // pair can qualify. For output 3 the mixer type of output 2 decides. An index of -1 passes
    // this test, but mixerType then answers Standard, so the result is false.
    if ((m_eCurrentModule != MODULE_ME && m_eCurrentModule != MODULE_NAC) || m_iCurrentOutputIndex % 2 == 0)
        return false;
    return mixerType(m_eCurrentModule, m_eCurrentSlot, m_iCurrentOutputIndex - 1) == AUX_MIXER_MIXER;
}

// Despite the name this does not concern m_iCurrentOutputIndex: it is chosen from the native
// format. A name with 59.94 in it gives 1, while an empty name, one containing 50 or any other
// gives 0. The test for 50 comes first and wins.
int SystemAuxSetupScreen::getCurrentOutputIndex() const {
    ISBCDataInterface* data = GetDUZData();
    const QString name = data != nullptr ? data->getNativeFormatName() : QString();
    if (name.isEmpty() || name.contains(QLatin1String("50")))
        return 0;
    return name.contains(QLatin1String("59.94")) ? 1 : 0;
}

int SystemAuxSetupScreen::getSelectedRow() const {
    return m_pTable->currentRow();
}

int SystemAuxSetupScreen::getSelectedColumn() const {
    return m_pTable->currentColumn();
}

int SystemAuxSetupScreen::mixerType(ModuleType module, SlotNumber slot, int index) const {
    ISBCDataInterface* data = GetDUZData();
    // A negative index has to stop here: the cast below would turn -1 into 255.
    if (data == nullptr || index < 0)
        return AUX_MIXER_STANDARD;
    return data->getAuxMixerValue(module, slot, static_cast<unsigned char>(index));
}

// Decides whether the side holding the column may be selected for the current output. It takes no
// row, so the current module, slot and index must be up to date before it is called. Columns up to
// the divider, and -1, count as the PGM side.
bool SystemAuxSetupScreen::isTableColumnSelectable(int column) const {
    const bool pvwSide = column > ColDivider;
    const auto sides = [pvwSide](bool pgm, bool pvw) { return pvwSide ? pvw : pgm; };
    const int own = mixerType(m_eCurrentModule, m_eCurrentSlot, m_iCurrentOutputIndex);
    if (m_eCurrentModule == MODULE_ME || m_eCurrentModule == MODULE_NAC) {
        // The first output of a pair offers PGM only when it is Standard or Mixer, and both sides
        // for the other types.
        if (m_iCurrentOutputIndex % 2 == 0)
            return own == AUX_MIXER_STANDARD || own == AUX_MIXER_MIXER ? sides(true, false) : true;
        // The second output of a pair depends on the first. If the first is Mixer, only PVW is
        // open; if it is Mixer-PGM, neither side is. If the first is Standard or Pgm/Pvw, the
        // output's own type decides: PGM only for Standard, both sides otherwise.
        const int before = mixerType(m_eCurrentModule, m_eCurrentSlot, m_iCurrentOutputIndex - 1);
        if (before == AUX_MIXER_MIXER)
            return sides(false, true);
        if (before == AUX_MIXER_MIXER_PGM)
            return false;
        if (before == AUX_MIXER_STANDARD || before == AUX_MIXER_PGM_PVW)
            return own == AUX_MIXER_STANDARD ? sides(true, false) : true;
        return true;
    }
    if (m_eCurrentModule == MODULE_UNIVERSAL_OUTPUT) {
        if (own == AUX_MIXER_STANDARD)
            return sides(true, false);
        int ws = -1;
        // Within a widescreen set to Mixer, both sides are open on the first screen and neither on
        // the others, so the pair is chosen through the first screen alone.
        if (own == AUX_MIXER_MIXER && isUOCWidescreen(ws)) {
            ISBCDataInterface* data = GetDUZData();
            const eUOScreen screen =
                TranslateUOCardChannelToWideScreenChannelEnum(m_eCurrentSlot, m_iCurrentOutputIndex);
            return data != nullptr && data->GetWidescreenFirstScreen(ws) == screen;
        }
        return true;
    }
    // With no current output, or one of another module type, no column is refused.
    return true;
}

// Makes the row current while keeping the selected side if the current output allows it. If not,
// the other side is taken, and if neither is allowed the side stays as it was. For example, from
// PGM Name on the second output of a Mixer pair, PGM is refused and PVW allowed, so the current
// cell becomes the PVW Map column.
void SystemAuxSetupScreen::updateTableSelection(int row) {
    if (row < 0)
        return;
    const int c = m_pTable->currentColumn();
    const bool own = isTableColumnSelectable(c);
    int target;
    if (own)
        target = c > ColDivider ? ColPvwMap : ColPgmMap;
    else {
        const int other = c <= ColDivider ? ColPvwMap : ColPgmMap;
        target = isTableColumnSelectable(other) ? other : (c <= ColDivider ? ColPgmMap : ColPvwMap);
    }
    // Unless the table's signals are blocked, a change of cell here emits currentCellChanged and
    // so runs updateTableSelectedState.
    m_pTable->setCurrentCell(row, target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The Map cell may have no item to scroll to; the row's Slot cell then serves instead.
    QTableWidgetItem* item = m_pTable->item(row, target);
    if (item == nullptr)
        item = m_pTable->item(row, ColSlot);
    if (item != nullptr)
        m_pTable->scrollToItem(item, QAbstractItemView::EnsureVisible);
}

// Brings the page in line with a new current cell: first the connector, then the knobs, the
// widescreen colours and the mixer controls. The connector has to come first because the later
// steps read the current output.
void SystemAuxSetupScreen::updateTableSelectedState(int currentRow, int currentColumn, int previousRow, int) {
    {
        // Blocks currentCellChanged while the connector is checked, so that a selection made in
        // there does not call this method again from within itself. The inner braces end the block
        // before the remaining steps.
        const QSignalBlocker blocker(m_pTable);
        checkConnector(currentRow);
    }
    KnobsToolBar* knobs = knobsToolbar();
    if (knobs != nullptr && knobs->buttons().size() > 1)
        knobs->buttons().at(0)->setValue(currentRow + 1);
    if (previousRow >= 0) {
        const int previousWs = getWSIndexForRow(previousRow);
        // The colours of the widescreen being left are removed, unless the new row belongs to the
        // same one; moving between its two rows must not clear them.
        if (previousWs >= 0 &&
            !(getCardTypeForRow(currentRow) == MODULE_UNIVERSAL_OUTPUT && getWSIndexForRow(currentRow) == previousWs))
            updateTableWSColors(previousWs, false);
    }
    if (knobs != nullptr && knobs->buttons().size() > 1)
        knobs->buttons().at(1)->setValue(currentColumn > ColDivider ? 1 : 0);
    setupHorizontalToolbar();
    updateMixerPopup(currentRow);
    updateMixerValue(currentRow);
    // The new widescreen is coloured after the old one has been cleared.
    int ws = -1;
    if (isUOCWidescreen(ws))
        updateTableWSColors(ws, true);
}

// ---- changes received

namespace {

struct AuxSetupDevice {
    bool ok = false;
    ModuleType module = MODULE_NONE;
    SlotNumber slot{0};
    int output = 0;
};

// Splits a device string of module, slot and output. Only the number of fields is checked; text
// that is not a number becomes 0. The output counts from 1, so callers subtract 1 to get an index.
AuxSetupDevice parseAuxSetupDevice(const QString& device) {
    const QStringList fields = device.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    AuxSetupDevice parsed;
    if (fields.size() < 3)
        return parsed;
    parsed.ok = true;
    parsed.module = static_cast<ModuleType>(fields.at(0).toInt());
    parsed.slot = static_cast<SlotNumber>(fields.at(1).toInt());
    parsed.output = fields.at(2).toInt();
    return parsed;
}

} // namespace

// After the base class has seen the change, only a new format of a universal output is handled
// here. The row is rewritten for the one output, but the connectors are updated for the whole
// card.
void SystemAuxSetupScreen::slotFrameValueChanged(QString device, QString property, QString value) {
    MenuScreen::slotFrameValueChanged(device, property, value);
    if (property != QLatin1String(prop::UOC_Format))
        return;
    const AuxSetupDevice d = parseAuxSetupDevice(device);
    ISBCDataInterface* data = GetDUZData();
    if (!d.ok || d.module != MODULE_UNIVERSAL_OUTPUT || data == nullptr ||
        data->getFrontCardState(d.slot, MODULE_UNIVERSAL_OUTPUT) != 2)
        return;
    updateTable(MODULE_UNIVERSAL_OUTPUT, d.slot, d.output - 1);
    updateUOCConnectorStateForFormat(d.slot);
}

void SystemAuxSetupScreen::slotFrameWSValueChanged(QString, QString property, QString value) {
    ISBCDataInterface* data = GetDUZData();
    if (property == QLatin1String(prop::WS_ASSIGN_OUTPUTS) || property == QLatin1String(prop::WS_TYPE)) {
        // Connector 3 stands for output index 1 and connector 0 for index 0, the same mapping as
        // in refreshView.
        if (m_eCurrentModule == MODULE_UNIVERSAL_OUTPUT)
            updateConnector(m_eCurrentSlot, m_iCurrentOutputIndex == 1 ? 3 : 0);
        for (auto it = m_slots.cbegin(); it != m_slots.cend(); ++it) {
            // One assignment can touch outputs on several cards, so all universal output cards in
            // slots above 10 are redone. Colours go back to default before each row is rewritten,
            // which clears the marks of a former widescreen.
            if (it.key() <= 10 || it.value()->getCardType() != MODULE_UNIVERSAL_OUTPUT)
                continue;
            for (int index = 0; index < kAuxSetupUOCOutputs; ++index) {
                setUOCColorsToDefault(it.key(), index);
                updateTable(MODULE_UNIVERSAL_OUTPUT, it.key(), index);
            }
        }
        setupHorizontalToolbar();
    } else if (property == QLatin1String(prop::WS_Delete) && data != nullptr) {
        // The value lists the screens of the deleted widescreen, separated by commas. Sorting is
        // needed because std::unique drops only neighbouring duplicates: 3,1,3 becomes 1,3,3 and
        // then 1,3, so each row is updated once.
        QList<int> screens;
        for (const QString& field : value.split(QLatin1Char(','), Qt::SkipEmptyParts))
            screens.append(field.trimmed().toInt());
        std::sort(screens.begin(), screens.end());
        screens.erase(std::unique(screens.begin(), screens.end()), screens.end());
        for (int screen : screens) {
            SlotNumber slot{0};
            int index = -1;
            TranslateWideScreenChannelEnumToUOCardChannel(static_cast<eUOScreen>(screen), slot, index);
            // The slot stays 0 if the translation finds no output for the screen, and there is
            // then no row to update.
            if (slot != 0)
                updateTable(MODULE_UNIVERSAL_OUTPUT, slot, index);
        }
    }
}

// Sorts the output property changes by name. The device string is parsed up front but may be
// unusable for some properties, so the branches that need it check d.ok themselves.
void SystemAuxSetupScreen::slotAuxDestPropertyChanged(QString device, QString property, QString value) {
    if (!property.startsWith(QLatin1String(prop::AUX_)))
        return;
    const AuxSetupDevice d = parseAuxSetupDevice(device);
    if (property == QLatin1String(prop::AUX_OutCardName) || property == QLatin1String(prop::AUX_OutCardPvwName)) {
        if (d.ok && d.module != MODULE_NONE)
            updateTable(d.module, d.slot, d.output - 1);
    } else if (property == QLatin1String(prop::AUX_OutCancelMapBtn)) {
        HideMapToPopup(true);
    } else if (property == QLatin1String(prop::AUX_OutMapDone)) {
        if (m_bMapToPanel)
            HideMapToPopup(false);
    } else if (property == QLatin1String(prop::AUX_ClearAll)) {
        // Here the output comes from the value, not from the device: fields 1, 2 and 3, split at
        // the bars, are slot, module and output. This output is passed on as it is, without the 1
        // subtracted from device strings, and at least four fields must be present.
        const QStringList fields = value.split(QLatin1Char('|'));
        ISBCDataInterface* data = GetDUZData();
        if (fields.size() > 3 && data != nullptr) {
            const auto slot = static_cast<SlotNumber>(fields.at(1).toInt());
            const auto module = static_cast<ModuleType>(fields.at(2).toInt());
            if (data->getFrontCardState(slot, module) == 2)
                updateTable(module, slot, fields.at(3).toInt());
        }
    } else if (property == QLatin1String(prop::AUX_OutMixerType)) {
        if (!d.ok || d.module == MODULE_NONE || d.slot == 0)
            return;
        updateTable(d.module, d.slot, d.output - 1);
        // The mixer controls show the current output only, so they are refreshed just when the
        // change concerns that output and its row is also the table's current one.
        if (d.module == m_eCurrentModule && d.slot == m_eCurrentSlot && d.output - 1 == m_iCurrentOutputIndex &&
            getRowForSlotAndOutput(d.slot, d.output - 1) == m_pTable->currentRow())
            updateMixerValue(m_pTable->currentRow());
    }
}

void SystemAuxSetupScreen::slotAuxOutElementChanged(int auxNumber) {
    updateTable(auxNumber);
}

// Follows a card that was inserted, removed or changed. The state before the update is kept, since
// doSlotCardStatusChanged may replace the card and its availability.
void SystemAuxSetupScreen::slotCardStatusChanged(SlotNumber slot) {
    FrameSlot* drawing = m_slots.value(slot, nullptr);
    if (drawing == nullptr)
        return;
    ISBCDataInterface* data = GetDUZData();
    const bool wasAvailable = drawing->cardAvailable();
    // Colours are reset while the old card is still in the drawing.
    if (wasAvailable && data != nullptr && data->getCardType(slot) == MODULE_UNIVERSAL_OUTPUT)
        for (int index = 0; index < kAuxSetupUOCOutputs; ++index)
            setUOCColorsToDefault(slot, index);
    drawing->doSlotCardStatusChanged();
    if (drawing->cardAvailable()) {
        const ModuleType type = drawing->getCardType();
        if (type == MODULE_UNIVERSAL_OUTPUT)
            updateUOCConnectorStateForFormat(slot);
        else if (auto* me = qobject_cast<MEC*>(drawing->currentCard()))
            me->setAuxOnlyDisplayed(true); // only the aux outputs are outputs this page sets up
        else if (type == MODULE_MULTIVIEWER && drawing->currentCard() != nullptr)
            drawing->currentCard()->setCardState(FrameCard::ConnectorGrey);
    }
    // Which rows exist depends on which slots have a card, so the table is listed again when that
    // has changed.
    if (wasAvailable != drawing->cardAvailable())
        refreshView();
}

void SystemAuxSetupScreen::slotEthernetSettingUpdated(eNICInfo info) {
    // Makes the next onShow act like the first one: it chooses the default output again and hides
    // the knobs.
    if (info == eNICInfo{2})
        firstShow = true;
}

void SystemAuxSetupScreen::slotOutSettingChanged() {}


void SystemAuxSetupScreen::onMapToMenuAcceptButtonClicked(QVariant) {}

void SystemAuxSetupScreen::onMapToMenuPopUpVisibleChange(bool) {}

// ---- cells

QString SystemAuxSetupScreen::cellText(int row, int column) const {
    const QTableWidgetItem* item = m_pTable->item(row, column);
    return item != nullptr ? item->text() : QString();
}

// Like the two colour setters below, this does nothing for a cell without an item; it never
// creates one.
void SystemAuxSetupScreen::setCell(int row, int column, const QString& text) {
    if (QTableWidgetItem* item = m_pTable->item(row, column))
        item->setText(text);
}

void SystemAuxSetupScreen::setCellBack(int row, int column, QColor colour) {
    if (QTableWidgetItem* item = m_pTable->item(row, column))
        item->setBackground(colour);
}

// Sets the colour of the text, not the text itself, which setCell writes.
void SystemAuxSetupScreen::setCellText(int row, int column, QColor colour) {
    if (QTableWidgetItem* item = m_pTable->item(row, column))
        item->setForeground(colour);
}

// Sets all three fields together, because they describe one output. onShow recognises this state
// by slot 0 and index -1 and then chooses a default, and isTableColumnSelectable refuses no column
// while the module is MODULE_NONE.
void SystemAuxSetupScreen::clearCurrentOutput() {
    m_eCurrentSlot = SlotNumber{0};
    m_iCurrentOutputIndex = -1;
    m_eCurrentModule = MODULE_NONE;
}
