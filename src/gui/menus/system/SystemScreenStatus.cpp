// The System menu's status half: the system table (frame and controller link and versions), the chassis table
// (format, reference, cards), and the active errors the page keeps in step with them.
#include "foundation/GuiSlotTranslation.h"
#include "foundation/PropertyNames.h"
#include "foundation/TextUtilities.h"
#include "gui/controls/CustomQTable.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/menus/system/SystemScreen.h"
#include "gui/shell/messages/ErrorManager.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QList>
#include <QRegularExpression>

#include <iterator>

namespace {

constexpr int kSystemTableRows = 2, kSystemTableColumns = 3;
constexpr int kSystemFrameRow = 0, kSystemCtrlRow = 1;
constexpr int kSystemDeviceColumn = 0, kSystemStatusColumn = 1, kSystemVersionColumn = 2;
constexpr int kSystemColumnWidths[kSystemTableColumns] = {85, 105, 215};
constexpr int kChassisColumnWidths[2] = {220, 175};
constexpr int kCellPadding = 6;

const char* const kSystemStatusRows[kSystemTableRows][kSystemTableColumns] = {
    {"ZRV-5300", "", ""}, {"", "", ""}, // the product name goes in its first cell
};

// A row with shown false is still created and filled, and is only hidden. Row numbers therefore
// stay equal to the ChassisTableRow values.
struct ChassisStatusRow {
    const char* label;
    bool shown;
};

// The order must follow ChassisTableRow, because values are written by that number. CHASSIS_ME is
// 3, for example, and must find the M/E label as the fourth entry here.
const ChassisStatusRow kChassisStatusRows[] = {
    {"Output Format: ", true},
    {"Video Reference Input: ", true},
    {"DVE (Digital Video Effects) Card: ", false},
    {"M/E (Mix/Effects Card): ", true},
    {"MVR (Multiviewer Card): ", true},
    {"NAC (Native Aux Output Card): ", false},
    {"NIC (Native Input Card): ", false},
    {"UIC (Universal Input Card): ", true},
    {"SOC (Standard Output Card): ", true},
};
constexpr int kChassisRows = static_cast<int>(std::size(kChassisStatusRows));

// A QRect made from two points includes both of them, so this is 709 - 315 + 1 = 395 wide and 103
// - 32 + 1 = 72 high. The width equals the sum of the two chassis columns, 220 + 175.
const QRect kSystemTableRect(QPoint(315, 32), QPoint(709, 103));
// Both are measured from the system table's bottom row, 103: the chassis table runs from 103 + 40
// = 143 to 103 + 183 = 286.
constexpr int kChassisTableGap = 40, kChassisTableDepth = 183;
// Each table's title bar runs from 23 rows above the table's top edge down to that edge.
constexpr int kSystemTableTitleHeight = 24, kSystemTableTitleWidth = 395;

// The M/E card's states as the frame reports them, with the error each one keeps posted.
struct MECardStateText {
    const char* text;
    ErrorEnumType error;
};
// The position in this table is the state number that getMEFrontCardState returns, so entries
// cannot be reordered without changing kMECardMissing and kMECardPresent as well.
const MECardStateText kMECardStates[] = {
    {"Missing", MECardLost}, {"Initializing", MECardInitializing}, {"Present", UnknownError},
    {"Error", UnknownError}, {"Disabled", UnknownError},
};
constexpr int kMECardMissing = 0, kMECardPresent = 2;
// A multiviewer card is shown as present only when it sits in this slot; one in another slot
// leaves the row at N/A.
constexpr int kMVRSlot = 11;
// Buttons 0 to 73 are searched for sources whose input card is gone.
constexpr int kBusButtons = 74;

// The text up to its first comma or space.
QString versionToken(const QString& text) {
    // "2.1.0, build 7" gives "2.1.0", and text without a separator comes back whole. A lone space
    // gives an empty token, which is how a blanked version cell counts as no version at all.
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[, ]")));
    return end < 0 ? text : text.left(end);
}

// Gives null both for a table that is not built yet and for a cell without an item, so callers
// need only one test.
QTableWidgetItem* systemItem(QTableWidget* table, int row, int column) {
    return table != nullptr ? table->item(row, column) : nullptr;
}

// A missing cell is skipped silently. That lets status slots run before setupTables has built the
// tables.
void setSystemCell(QTableWidget* table, int row, int column, const QString& text, QColor color,
                   Qt::Alignment alignment) {
    QTableWidgetItem* item = systemItem(table, row, column);
    if (item == nullptr)
        return;
    item->setText(text);
    item->setData(Qt::ForegroundRole, color);
    item->setTextAlignment(alignment);
}

QFont systemTableFont() {
    return AppSettings::fontValue(QStringLiteral("StandardTable/TableFont"));
}

// Sets up a read-only display: no editing, selection, focus or scroll bars. The widths array must
// hold at least as many entries as the columns count.
void configureSystemTable(CustomQTable* table, const int* widths, int columns) {
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setFont(systemTableFont());
    for (int column = 0; column < columns; ++column)
        table->setColumnWidth(column, widths[column]);
}

TitleBar* makeSystemTableTitle(QWidget* parent, CustomQTable* table, const char* text) {
    auto* title = new TitleBar(parent);
    table->setDefaultExternalHeaderAttributes(title);
    title->setText(QString::fromLatin1(text));
    return title;
}

} // namespace

// Builds both tables with every cell filled in, since later updates only write into items that
// exist. The page is the parent of the tables and their titles, so Qt deletes them with it.
void SystemScreen::setupTables() {
    m_systemTable = new CustomQTable(kSystemTableRows, kSystemTableColumns, this);
    m_systemTable->setHorizontalHeaderLabels(
        {QStringLiteral("Device"), QStringLiteral("Status"), QStringLiteral("SW Version")});
    m_systemTable->setHorizHeaderColors(Colors::dataTableRowCell, Colors::white);
    configureSystemTable(m_systemTable, kSystemColumnWidths, kSystemTableColumns);
    for (int row = 0; row < kSystemTableRows; ++row) {
        for (int column = 0; column < kSystemTableColumns; ++column) {
            // An item the table already has is reused; a new one is made only where the cell is
            // empty.
            QTableWidgetItem* item = m_systemTable->item(row, column);
            if (item == nullptr) {
                item = new QTableWidgetItem;
                m_systemTable->setItem(row, column, item);
            }
            item->setText(row == kSystemCtrlRow && column == kSystemDeviceColumn
                              ? GetProductName()
                              : QString::fromLatin1(kSystemStatusRows[row][column]));
            item->setData(Qt::BackgroundRole, Colors::dataTableRowLabel);
            item->setData(Qt::ForegroundRole, Colors::black);
            item->setTextAlignment(column == kSystemStatusColumn ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    // The device column grows, at the version column's cost, when the table font would elide the product name.
    const int deviceWidth = QFontMetrics(m_systemTable->font()).horizontalAdvance(GetProductName()) + 2 * kCellPadding;
    // With 6 pixels of padding on each side, a name 90 pixels wide needs 102. The device column
    // then grows by 17 and the version column drops from 215 to 198, which keeps the total width.
    // The font must already be set, as it is in configureSystemTable, or the measured width would
    // be wrong.
    if (deviceWidth > kSystemColumnWidths[kSystemDeviceColumn]) {
        m_systemTable->setColumnWidth(kSystemDeviceColumn, deviceWidth);
        m_systemTable->setColumnWidth(kSystemVersionColumn,
                                      kSystemColumnWidths[kSystemVersionColumn] -
                                          (deviceWidth - kSystemColumnWidths[kSystemDeviceColumn]));
    }
    m_systemTitle = makeSystemTableTitle(this, m_systemTable, "System Status");

    m_chassisTable = new CustomQTable(kChassisRows, 2, this);
    m_chassisTable->horizontalHeader()->hide();
    configureSystemTable(m_chassisTable, kChassisColumnWidths, 2);
    for (int row = 0; row < kChassisRows; ++row) {
        auto* label = new QTableWidgetItem(QString::fromLatin1(kChassisStatusRows[row].label));
        label->setData(Qt::BackgroundRole, Colors::dataTableRowLabel);
        label->setData(Qt::ForegroundRole, Colors::black);
        label->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_chassisTable->setItem(row, 0, label);
        // The value cell starts empty but must exist, because setChassisValue does nothing for a
        // missing item.
        auto* value = new QTableWidgetItem(QString());
        value->setData(Qt::BackgroundRole, Colors::dataTableRowCell);
        value->setData(Qt::ForegroundRole, Colors::white);
        value->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_chassisTable->setItem(row, 1, value);
        if (!kChassisStatusRows[row].shown)
            m_chassisTable->hideRow(row);
    }
    m_chassisTitle = makeSystemTableTitle(this, m_chassisTable, "ZRV-5300 Status");
    // Comes last because layoutTables tests only the system table and then uses both tables and
    // both titles.
    layoutTables();
}

// Places the tables and titles from fixed coordinates. It can be called at any time, and does
// nothing until the tables exist.
void SystemScreen::layoutTables() {
    if (m_systemTable == nullptr)
        return;
    m_systemTable->setGeometry(kSystemTableRect);
    m_systemTitle->setGeometry(kSystemTableRect.left(), kSystemTableRect.top() - kSystemTableTitleHeight + 1,
                               kSystemTableTitleWidth, kSystemTableTitleHeight);
    const QRect chassis(QPoint(kSystemTableRect.left(), kSystemTableRect.bottom() + kChassisTableGap),
                        QPoint(kSystemTableRect.right(), kSystemTableRect.bottom() + kChassisTableDepth));
    m_chassisTable->setGeometry(chassis);
    // The title overlaps the table by one row: its top is 143 - 24 + 1 = 120 and its last row is
    // 143, the table's own top edge.
    m_chassisTitle->setGeometry(chassis.left(), chassis.top() - kSystemTableTitleHeight + 1, kSystemTableTitleWidth,
                                kSystemTableTitleHeight);
}

// The row is a ChassisTableRow value. Hidden rows take values just like shown ones.
void SystemScreen::setChassisValue(int row, const QString& text, QColor color) {
    setSystemCell(m_chassisTable, row, 1, text, color, Qt::AlignLeft | Qt::AlignVCenter);
}

// One connected port out of the two is enough. Without a data interface the controller counts as
// not connected.
bool SystemScreen::IsCtrlConnectionAvail() const {
    ISBCDataInterface* data = GetDUZData();
    return data != nullptr &&
           (data->getEnetInfoConnected(NIC_INFO_PORT1) || data->getEnetInfoConnected(NIC_INFO_PORT2));
}

void SystemScreen::refreshCtrlConnection() {
    const bool up = IsCtrlConnectionAvail();
    setSystemCell(m_systemTable, kSystemCtrlRow, kSystemStatusColumn,
                  up ? QStringLiteral("Connected") : QStringLiteral("Not Connected"), up ? Colors::black : Colors::red,
                  Qt::AlignCenter);
}

// Either controller port refreshes the controller row, the frame link refreshes everything that
// depends on the frame, and other values change nothing.
void SystemScreen::slotEthernetSettingUpdated(eNICInfo info) {
    if (info == NIC_INFO_PORT1 || info == NIC_INFO_PORT2) {
        refreshCtrlConnection();
    } else if (info == NIC_INFO_FRAME) {
        refreshFrameConnection();
    }
}

// Brings the frame's row, the mismatch error, the sub-menu buttons and the chassis values in line
// with the frame link. The early return also protects the lines below, which use the version cell
// of the same row without a test.
void SystemScreen::refreshFrameConnection() {
    if (systemItem(m_systemTable, kSystemFrameRow, kSystemStatusColumn) == nullptr)
        return;
    ISBCDataInterface* data = GetDUZData();
    const bool frameUp = data != nullptr && data->getEnetInfoConnected(NIC_INFO_FRAME);
    if (frameUp) {
        checkFrameVersion();
    } else {
        setSystemCell(m_systemTable, kSystemFrameRow, kSystemStatusColumn, QStringLiteral("Not Connected"), Colors::red,
                      Qt::AlignCenter);
        // The old version is dropped with the link. Otherwise a reconnect would be judged by the
        // version from before, which a software update may have replaced.
        m_systemTable->item(kSystemFrameRow, kSystemVersionColumn)->setText(QString());
        if (ErrorManager* errors = ErrorManager::pErrorManagerSingleton)
            errors->removeError(FrameSwMismatch, GetProductName(), QString(), QString());
    }
    updateSubmenuEnabling();
    if (!frameUp) {
        // Chassis values describe a frame that can no longer be read, so all rows are blanked,
        // hidden ones included. They stay blank until the next card, reference or format update
        // writes them again.
        for (int row = 0; row < kChassisRows; ++row) {
            if (QTableWidgetItem* item = systemItem(m_chassisTable, row, 1))
                item->setText(QStringLiteral(" "));
        }
        m_systemTable->item(kSystemFrameRow, kSystemVersionColumn)->setText(QStringLiteral(" "));
    }
}

// The frame's status cell of a connected frame, and the mismatch error with it.
void SystemScreen::checkFrameVersion() {
    // The version cells are read without null tests, so a caller has to make sure that the system
    // table is filled.
    QString frameVersion = versionToken(m_systemTable->item(kSystemFrameRow, kSystemVersionColumn)->text());
    QString ctrlVersion = versionToken(m_systemTable->item(kSystemCtrlRow, kSystemVersionColumn)->text() + ' ');
    // A frame that has not reported a version yet is not a mismatch and shows as connected. Any
    // difference counts, whether the frame is older or newer than the controller.
    const bool mismatch = !frameVersion.isEmpty() && compareVersionStrings(frameVersion, ctrlVersion) != 0;
    setSystemCell(m_systemTable, kSystemFrameRow, kSystemStatusColumn,
                  mismatch ? QStringLiteral("Mismatch") : QStringLiteral("Connected"),
                  mismatch ? Colors::red : Colors::black, Qt::AlignCenter);
    // Posting and removing use the same arguments, so the removal names the error that was posted.
    if (ErrorManager* errors = ErrorManager::pErrorManagerSingleton) {
        const QString product = GetProductName();
        if (mismatch)
            errors->postError(FrameSwMismatch, product, QString(), QString());
        else
            errors->removeError(FrameSwMismatch, product, QString(), QString());
    }
}

// Writes a reported version into its cell first and compares afterwards, because checkFrameVersion
// reads both versions back from the table. Versions of other devices are ignored.
void SystemScreen::statusValueChanged(const QString& dev, const QString& propertyName, const QString& value) {
    if (propertyName == QLatin1String(prop::Ver)) {
        if (dev == QLatin1String(propword::Ctrl))
            setSystemCell(m_systemTable, kSystemCtrlRow, kSystemVersionColumn, value, Colors::black,
                          Qt::AlignLeft | Qt::AlignVCenter);
        else if (dev == QLatin1String(propword::Frame))
            setSystemCell(m_systemTable, kSystemFrameRow, kSystemVersionColumn, value, Colors::black,
                          Qt::AlignLeft | Qt::AlignVCenter);
        else
            return;
        // The frame reports its version after the link is back (after every software update, too): the check
        // runs on each version as it arrives, not only when the link changes.
        ISBCDataInterface* data = GetDUZData();
        // While the link is down the version is stored but the status cell is left alone, so it
        // cannot turn to Connected by a version report.
        if (data != nullptr && data->getEnetInfoConnected(NIC_INFO_FRAME) &&
            systemItem(m_systemTable, kSystemFrameRow, kSystemStatusColumn) != nullptr &&
            systemItem(m_systemTable, kSystemFrameRow, kSystemVersionColumn) != nullptr &&
            systemItem(m_systemTable, kSystemCtrlRow, kSystemVersionColumn) != nullptr)
            checkFrameVersion();
    } else if (propertyName == QLatin1String(prop::OS_Format)) {
        // The property only signals a change; the text shown comes from the data interface, not
        // from the reported value.
        ISBCDataInterface* data = GetDUZData();
        if (data != nullptr)
            setChassisValue(CHASSIS_OUTPUT_FORMAT, data->getNativeFormatName(), Colors::white);
    }
}

// Recounts every slot whichever one changed, so the slot argument is not used. The counts, the M/E
// state with its errors and the lost input cards are all rebuilt from the current data.
void SystemScreen::slotCardStatusChanged(SlotNumber) {
    ISBCDataInterface* data = GetDUZData();
    if (data == nullptr)
        return;
    const int meState = static_cast<int>(data->getMEFrontCardState());
    // Indexed by ModuleType, with MODULE_DVE as the last valid index. The range test in the loop
    // keeps other types from writing outside the array.
    int counts[MODULE_DVE + 1] = {};
    bool mvr = false;
    QColor meColor = Colors::red;
    for (int slot = 1; slot <= getMaxSlotNum(); ++slot) {
        const auto s = static_cast<SlotNumber>(slot);
        // Slots are numbered from 1, and one with state 0 is left out of every count.
        if (static_cast<int>(data->getSlotState(s)) == 0)
            continue;
        const ModuleType type = data->getCardType(s);
        if (type == MODULE_MULTIVIEWER) {
            mvr = mvr || slot == kMVRSlot;
        } else if (type >= MODULE_ME && type <= MODULE_DVE) {
            ++counts[type];
            if (type == MODULE_ME)
                meColor = Colors::white;
        }
    }
    setChassisValue(CHASSIS_NIC, QString::number(counts[MODULE_NATIVE_INPUT]), Colors::white);
    setChassisValue(CHASSIS_UIC, QString::number(counts[MODULE_UNIVERSAL_INPUT]), Colors::white);

    // Without an M/E card in any slot the row reads Missing whatever state is reported. With one,
    // state 1 gives "Initializing" and MECardInitializing, while a number outside the table gives
    // "N/A".
    QString meText = QStringLiteral("Missing");
    ErrorEnumType meError = MECardLost;
    if (counts[MODULE_ME] > 0) {
        if (meState >= 0 && meState < static_cast<int>(std::size(kMECardStates))) {
            meText = QString::fromLatin1(kMECardStates[meState].text);
            meError = kMECardStates[meState].error;
        } else {
            meText = QStringLiteral("N/A");
            meError = UnknownError;
        }
        if (meState == kMECardPresent)
            meColor = Colors::white;
    }
    const bool frameUp = data->getEnetInfoConnected(NIC_INFO_FRAME);
    // Only a connected frame can have an M/E error posted here. A lost link, or a state of missing
    // or present, withdraws those posted before.
    if (frameUp && meState != kMECardMissing && meState != kMECardPresent) {
        // The map remembers what has been posted, so repeated card reports in the same state do
        // not post the error again.
        if (ErrorManager* errors = ErrorManager::pErrorManagerSingleton;
            errors != nullptr && !m_meCardErrors.contains(meError))
            m_meCardErrors.insert(meError, errors->postError(meError, 0, 0, 0));
    } else {
        clearAllMECardError();
    }
    setChassisValue(CHASSIS_ME, meText, meColor);
    setChassisValue(CHASSIS_SOC, QString::number(counts[MODULE_UNIVERSAL_OUTPUT]), Colors::white);
    setChassisValue(CHASSIS_DVE, QString::number(counts[MODULE_DVE]), Colors::white);
    setChassisValue(CHASSIS_NAC, QString::number(counts[MODULE_NAC]), Colors::white);
    setChassisValue(CHASSIS_MVR, mvr ? QStringLiteral("Present") : QStringLiteral("N/A"), Colors::white);
    // Runs on each card change because a card that was pulled or put back alters which sources
    // have lost their input.
    checkInputCardLost();
}

void SystemScreen::slotVidRefSettingChanged() {
    updateVidRefInputStatus();
}

// The output settings matter here because the reference text includes whether the outputs are
// locked to it.
void SystemScreen::slotOutSettingChanged() {
    updateVidRefInputStatus();
}

// Needs both the reference and the output information, and leaves the row as it is until both are
// available.
void SystemScreen::updateVidRefInputStatus() {
    ISBCDataInterface* data = GetDUZData();
    if (data == nullptr || data->getVidRefInfo() == nullptr || data->getOutputInfo() == nullptr)
        return;
    const VidRefInfo& ref = *data->getVidRefInfo();
    const bool outputsLocked = data->getOutputInfo()->iOutSyncLock != 0;
    QString text;
    if (ref.iRefType == 0) {
        text = QStringLiteral("FreeRun");
        clearAllVidRefError();
    } else {
        // Indexed by iRefSync, for the values 0 and 1 only.
        static const char* const kSyncTexts[] = {", Missing", ", Invalid"};
        text = QStringLiteral("External");
        // A sync value of 2 is split by the output lock: with iOutSyncLock at 1 the row reads
        // "External, Locked", with 0 "External, Not Locked". Values other than 0, 1 and 2 read
        // "External, Unknown".
        if (ref.iRefSync == 0 || ref.iRefSync == 1)
            text += QString::fromLatin1(kSyncTexts[ref.iRefSync]);
        else if (ref.iRefSync == 2)
            text += outputsLocked ? QStringLiteral(", Locked") : QStringLiteral(", Not Locked");
        else
            text += QStringLiteral(", Unknown");
        // Reference errors are withdrawn only when the frame is gone or the outputs are locked to
        // a valid reference; in the other external states they stay.
        if (!data->getEnetInfoConnected(NIC_INFO_FRAME) || (ref.iRefSync == 2 && outputsLocked))
            clearAllVidRefError();
    }
    setChassisValue(CHASSIS_VIDEO_REFERENCE, text, Colors::white);
}

// Withdraws just the errors recorded in the map and then forgets them. Without an error manager
// the record is kept, so a later call can still withdraw them.
void SystemScreen::clearAllMECardError() {
    if (ErrorManager* errors = ErrorManager::pErrorManagerSingleton) {
        for (auto it = m_meCardErrors.cbegin(); it != m_meCardErrors.cend(); ++it)
            errors->removeError(it.key(), 0, 0, 0);
        m_meCardErrors.clear();
    }
}

void SystemScreen::clearAllVidRefError() {
    if (ErrorManager* errors = ErrorManager::pErrorManagerSingleton) {
        for (auto it = m_vidRefErrors.cbegin(); it != m_vidRefErrors.cend(); ++it)
            errors->removeError(it.key(), 0, 0, 0);
        m_vidRefErrors.clear();
    }
}

// Rebuilds the lost-card errors from nothing: it withdraws the error of every slot, then posts one
// for each slot that a bus button's source needs and whose card is absent.
void SystemScreen::checkInputCardLost() {
    ISBCDataInterface* data = GetDUZData();
    if (data == nullptr)
        return;
    ErrorManager* errors = ErrorManager::pErrorManagerSingleton;
    QList<int> reported;
    if (errors != nullptr) {
        // Withdrawing first is what clears the error of a slot whose card has come back or whose
        // source is no longer on a button.
        for (int slot = 1; slot <= getMaxSlotNum(); ++slot)
            errors->removeError(InputCardLost, slot, 0, 0);
    }
    const auto check = [&](const CtrlBusElement* source) {
        if (source == nullptr || !source->IsAssigned() || source->GetSrcType() != SRC_TYPE_XPT)
            return;
        unsigned char slot = 0, input = 0;
        TranslateXPTToSlotInputGUI(source->GetXPTInput(), &slot, &input, source->GetModuleType());
        // Slots and inputs count from 1, so a 0 in either means that the crosspoint leads to no
        // input card.
        if (slot == 0 || input == 0)
            return;
        const auto s = static_cast<SlotNumber>(slot);
        // The card must also be of the module type the source expects; a different card in the
        // same slot counts as lost.
        const bool present =
            static_cast<int>(data->getSlotState(s)) != 0 && data->getCardType(s) == source->GetModuleType();
        // Several buttons can use inputs of the same card, so the list limits the report to one
        // error per slot.
        if (present || reported.contains(slot))
            return;
        if (errors != nullptr)
            errors->postError(InputCardLost, slot, 0, 0);
        reported.append(slot);
    };
    // Each button can have two sources, its input map and its linear fill map, and both are
    // checked. A button without one gives null, which the check skips.
    for (unsigned button = 0; button < kBusButtons; ++button) {
        check(data->getBusInputMap(button, true));
        check(data->getBusLinearFillMap(button, true));
    }
}
