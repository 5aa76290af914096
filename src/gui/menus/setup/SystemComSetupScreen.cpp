/*
 * Lets the operator set up the Ethernet link to the frame: type an IP address and netmask, apply
 * them, restore the defaults or discover units. Typed values wait in per-row texts and flags, and
 * go out through FrameSetValue only on Apply. The table is filled from the data interface whenever
 * a link report arrives, leaving cells with a pending entry alone. Discovery and DHCP changes
 * share one timer and one wait state; discovery answers collect in a pop-up that is shown when the
 * timer ends.
 */
#include "gui/menus/setup/SystemComSetupScreen.h"

#include "foundation/Enum.h"
#include "foundation/Property.h"
#include "foundation/PropertyNames.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/PopUpDiscovery.h"
#include "gui/controls/VirtualIPAddrKeypad.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/MessageSeverity.h"
#include "gui/shell/messages/MessageWindow.h"

#include <QFrame>
#include <QHeaderView>
#include <QHostAddress>
#include <QLabel>
#include <QStringList>
#include <QTimer>

namespace {

constexpr int kComToolBarButtons = 10;
// Table rows are numbered by eNICInfo, so a row number casts straight to a link and back.
constexpr int kComFrameRow = NIC_INFO_FRAME;

Enum* buildDHCPEnum() {
    // Never destroyed, so it stays registered through the whole shutdown.
    auto* dhcp = new Enum("DHCPMode");
    // Added in the order of the mode values, 0 for off and 1 for on, that the table and the tool
    // bar test for.
    dhcp->addMember("Off", Colors::functionButtonColor, Colors::white);
    dhcp->addMember("On", Colors::functionButtonColor, Colors::white);
    return dhcp;
}

// The fields are filled by position, so their order must follow ButtonData; only the caption and
// whether the button is checkable vary between callers.
MenuScreen::ButtonData comButton(const char* text, bool checkable) {
    return {TouchButton::Click,
            true,
            false,
            checkable,
            false,
            false,
            {},
            text,
            Colors::blue,
            Colors::empty,
            Colors::functionButtonColor,
            Colors::white};
}
// Buttons are looked up by index, so the hidden entries hold their places and keep the later
// buttons where they are. The two entry buttons are checkable because a second press, which
// unchecks them, closes the keypad.
MenuScreen::ButtonData kComToolBar[kComToolBarButtons] = {
    comButton("Discover\nZRV-\n5300", false),
    MenuScreen::hiddenButton(),
    MenuScreen::hiddenButton(),
    comButton("Set IP\nAddress", true),
    comButton("Set\nSubnet\nMask", true),
    comButton("Apply", false),
    MenuScreen::hiddenButton(),
    MenuScreen::hiddenButton(),
    comButton("Restore\nDefault\nSetting", false),
    {TouchButton::Click,
     true,
     false,
     false,
     false,
     false,
     {},
     "Back",
     Colors::white,
     Colors::subMenuButtonColor,
     Colors::subMenuButtonColor,
     Colors::white},
};

// The table's columns: header and width.
struct ComColumn {
    const char* header;
    int width;
};
// The order must match ComColumnIndex, which addresses the cells. The widths add up to 602, the
// same as kComTableWidth, so a changed width needs a matching change there.
constexpr ComColumn kComColumns[] = {{"Connection", 130}, {"Status", 90},   {"DHCP", 46},
                                     {"IP Address", 110}, {"Netmask", 110}, {"MAC", 116}};
constexpr int kComColumnCount = static_cast<int>(std::size(kComColumns));
enum ComColumnIndex { kComName = 0, kComStatus = 1, kComDHCP = 2, kComIP = 3, kComNetmask = 4, kComMAC = 5 };

constexpr int kComLeft = 10, kComTitleTop = 8, kComTitleHeight = 26, kComTableWidth = 602;
constexpr int kComHeaderHeight = 31, kComNoteGap = 12, kComNoteHeight = 110;

const char* const kComDiscoverMessage = "Please wait while the system discovers ZRV-5300 units";
const char* const kComDiscoverTitle = "Discover ZRV-5300";
const char* const kComNotFoundMessage = "No ZRV-5300 found on the network";
const char* const kComNotFoundTitle = "Not Found";
const char* const kComDHCPMessage = "DHCP Mode update in progress. Please wait....";
const char* const kComDHCPTitle = "DHCP Mode update";

// Tells slotTimerTimeout what the timer was started for. Only kComDiscovering leads to a result;
// after a DHCP change the end of the wait just takes the note down.
enum ComWaitState { kComIdle = 0, kComDiscovering = 1, kComDHCPChanging = 2 };

// The address as the frame link takes it, or empty for a text that is no IPv4 or IPv6 host address. Read as the
// keypad reads it, so that the address sent is the one typed and shown.
QString comHostAddress(const QString& text) {
    const QHostAddress address = VirtualIPAddrKeypad::readAddress(text);
    return address.isNull() ? QString() : address.toString();
}

} // namespace

Enum* const SystemComSetupScreen::_dhcpEnum = buildDHCPEnum();

SystemComSetupScreen::SystemComSetupScreen(QWidget* parent) : MenuScreen(parent) {
    title = QString::fromLatin1(getMenuScreen(MENU_SYSTEM_COMMUNICATIONS_SETUP));
    pagePrompt = QStringLiteral("Select a communication port to set up");
    menuButtonText = QStringLiteral("ComSetup");
    setObjectName(QStringLiteral("SystemComSetupScreen"));
    createProperties();
    createControls();
    // Comes after createControls, since the refresh returns without doing anything while there is
    // no table.
    refreshEthernetTable();
}

SystemComSetupScreen::~SystemComSetupScreen() {
    // The page owns the properties in this list; the widgets and the timer are its Qt children and
    // go with it.
    qDeleteAll(m_properties);
}

// Hands out the shared array itself, not a copy, so a change made through the pointer holds for
// every later caller. The count may be null.
MenuScreen::ButtonData* SystemComSetupScreen::getHorizToolBarData(int* count) {
    if (count)
        *count = kComToolBarButtons;
    return kComToolBar;
}

void SystemComSetupScreen::createProperties() {
    // The bounds 0 and kRows - 1 are the table's row numbers, so the knob's value can be used as a
    // row without conversion.
    m_properties.append(
        new Property("EthernetScroll", "EthernetScroll", QVariant(0), QVariant(0), QVariant(kRows - 1), QVariant()));
}

void SystemComSetupScreen::createControls() {
    // Set ahead of the base class's createControls, so that call already finds the flag set.
    hasKnobsToolbar = true;
    m_bIPEntry = m_bMaskEntry = false;
    MenuScreen::createControls();

    m_pKeypad = new VirtualIPAddrKeypad(this);
    m_pKeypad->hide();
    // The keypad reports in two ways: valueReady stores a pending entry, and hiding it unchecks
    // the entry button and may enable Apply.
    connect(m_pKeypad, &TouchControl::visibleChanged, this, &SystemComSetupScreen::onKeypadHideShow);
    connect(m_pKeypad, &VirtualKeypad::valueReady, this, &SystemComSetupScreen::onKeypadDataReady);

    m_pLine = new QFrame(this);
    m_pLine->setFrameShape(QFrame::HLine);
    m_pLine->hide();

    m_pTitle = new TitleBar(this);
    m_pTitle->setText(QStringLiteral("Ethernet"));
    m_pTitle->setTextColor(Colors::white);
    m_pTitle->setAutoFillBackground(false);
    m_pTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pTitle->setFont(AppSettings::fontValue(QStringLiteral("BackgroundLabels/Font")));

    m_pNote = new TitleBar(this);
    m_pNote->setRichText(getLabelText());
    m_pNote->setFont(AppSettings::fontValue(QStringLiteral("MessageWindow/Font")));
    m_pNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pNote->setTextColor(Colors::white);
    m_pNote->setBackgroundBrush(Colors::midGray);

    m_pTable = new CustomQTable(kRows, kComColumnCount, this);
    QStringList headers;
    for (const ComColumn& column : kComColumns)
        headers.append(QString::fromLatin1(column.header));
    m_pTable->setHorizontalHeaderLabels(headers);
    m_pTable->setHorizHeaderColors(Colors::red, Colors::white);
    m_pTable->verticalHeader()->hide();
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QString product = GetProductName();
    // These calls count on CustomQTable having an item in each cell; a plain QTableWidget returns
    // null for a cell that was never given one.
    m_pTable->item(NIC_INFO_PORT1, kComName)->setText(QStringLiteral("%1 Ethernet 1").arg(product));
    m_pTable->item(NIC_INFO_PORT2, kComName)->setText(QStringLiteral("%1 Ethernet 2").arg(product));
    m_pTable->item(NIC_INFO_FRAME, kComName)->setText(QStringLiteral("ZRV-5300 Ethernet 1"));
    // Only the frame link is set up here; the panel's own ports stay out of sight.
    m_pTable->setRowHidden(NIC_INFO_PORT1, true);
    m_pTable->setRowHidden(NIC_INFO_PORT2, true);
    // Selected before currentCellChanged is connected, so the tool bar set-up is not run while the
    // controls are still being made.
    m_pTable->selectRow(kComFrameRow);
    connect(m_pTable, &QTableWidget::currentCellChanged, this, &SystemComSetupScreen::updateTableSelectedState);

    // With any other main window the cast gives null, and the table then changes only when the
    // page itself refreshes it.
    if (auto* window = qobject_cast<TouchScreenWindow*>(DUZUtilities::GetTouchScreenWindowObj()))
        connect(window, &TouchScreenWindow::signalNetworkSettingChanged, this,
                &SystemComSetupScreen::slotEthernetSettingUpdated);

    m_pDiscovery = new PopUpDiscovery(this);
    m_pDiscovery->hide();
    connect(m_pDiscovery, &TouchControl::visibleChanged, this, &SystemComSetupScreen::onDiscoverKeypadHideShow);
    connect(m_pDiscovery, qOverload<QVariant>(&VirtualTableKeypad::acceptButtonClicked), this,
            &SystemComSetupScreen::onDiscoverKeypadDataReady);
    // Last link of the discovery path: slotFrameValueChanged turns each answer into this signal,
    // and the pop-up adds it as a row.
    connect(this, &SystemComSetupScreen::signalDiscoveryData, m_pDiscovery, &PopUpDiscovery::addRowValue);

    m_pTimer = new QTimer(this);
    // One timer serves both kinds of wait. Starting it again restarts it, so a later wait takes
    // the place of an earlier one.
    m_pTimer->setSingleShot(true);
    connect(m_pTimer, &QTimer::timeout, this, &SystemComSetupScreen::slotTimerTimeout);

    for (int row = 0; row < kRows; ++row)
        m_bIPChanged[row] = m_bMaskChanged[row] = false;
}

void SystemComSetupScreen::doLayout() {
    MenuScreen::doLayout();
    if (m_pTable == nullptr)
        return;
    for (int column = 0; column < kComColumnCount; ++column)
        m_pTable->setColumnWidth(column, kComColumns[column].width);
    m_pTitle->setGeometry(kComLeft, kComTitleTop, kComTableWidth, kComTitleHeight);
    const int tableTop = kComTitleTop + kComTitleHeight;
    // Room for the header and the one visible row, plus 2 pixels. With a row height of 30 the
    // table starts at 34 and is 63 high, so the note starts at 109.
    const int tableHeight = kComHeaderHeight + m_pTable->rowHeight(kComFrameRow) + 2;
    m_pTable->setGeometry(kComLeft, tableTop, kComTableWidth, tableHeight);
    m_pNote->setGeometry(kComLeft, tableTop + tableHeight + kComNoteGap, kComTableWidth, kComNoteHeight);
}

void SystemComSetupScreen::onShow() {
    MenuScreen::onShow();
    // This set-up and the next return at once unless _activeMenuScreen is this page, so what they
    // did for an earlier showing cannot be relied on and they run at each one.
    setUpHorizontalToolBar();
    setUpKnobsToolBar();
    // Set last, so value changes that the first knob set-up may cause are ignored by
    // onKnobButtonValueChanged.
    m_bKnobsAccepted = true;
}

QString SystemComSetupScreen::getLabelText() {
    return QStringLiteral("<html><b><h3>&nbsp;&nbsp;&nbsp;&nbsp;Important:</h3></b>") +
           QStringLiteral("<body><ul type = disc>") +
           QStringLiteral(
               "<li>Please set <b><u>both</u></b> IP address and Subnet Mask, before pressing Apply.</li></ul>") +
           QStringLiteral("</body></html>");
}

int SystemComSetupScreen::selectedRow() const {
    // It is -1 both without a table and without a current cell, so callers check the range before
    // using it as an index.
    return m_pTable ? m_pTable->currentRow() : -1;
}

// Null when there is no tool bar or the index lies outside it; callers test the result before use.
TouchButton* SystemComSetupScreen::toolBarButton(int index) const {
    if (!hToolBar())
        return nullptr;
    const QList<TouchButton*> buttons = hToolBar()->buttons();
    return index >= 0 && index < buttons.size() ? buttons.at(index) : nullptr;
}

// Ends the entry but keeps what was already entered: pending texts and flags stay. Hiding an open
// keypad also leads to onKeypadHideShow, which unchecks the button that opened it.
void SystemComSetupScreen::closeEntry() {
    m_bIPEntry = m_bMaskEntry = false;
    m_pKeypad->hide();
}

// ---- table -----------------------------------------------------------------------------------------------------

void SystemComSetupScreen::refreshEthernetTable() {
    for (int row = 0; row < kRows; ++row)
        refreshEthernetTable(static_cast<eNICInfo>(row));
}

void SystemComSetupScreen::refreshEthernetTable(eNICInfo link) {
    ISBCDataInterface* data = GetDUZData();
    // The second panel port has no row of its own to show.
    if (data == nullptr || m_pTable == nullptr || link == NIC_INFO_PORT2 || link < 0 || link >= kRows)
        return;
    const int row = link;
    const bool connected = data->getEnetInfoConnected(link);
    QTableWidgetItem* status = m_pTable->item(row, kComStatus);
    status->setText(connected ? QStringLiteral("Connected") : QStringLiteral("Not Connected"));
    // Only the frame's row is coloured by its state, red while it is not connected; it is the row
    // the operator sees.
    if (link == NIC_INFO_FRAME)
        status->setForeground(connected ? QColor(Colors::white) : QColor(Colors::red));
    // A mode other than 0 or 1 leaves the cell blank rather than passing for off.
    const int dhcp = static_cast<int>(data->getEnetInfoDHCPMode(link));
    m_pTable->item(row, kComDHCP)
        ->setText(dhcp == 0   ? QStringLiteral("Off")
                  : dhcp == 1 ? QStringLiteral("On")
                              : QString());
    // A pending entry stays shown, "*" and all, for Apply sends it: the frame's own address is shown again once the
    // entry is applied or dropped.
    if (!m_bIPChanged[row])
        m_pTable->item(row, kComIP)->setText(data->getEnetInfoIPAddr(link));
    // Address and netmask have separate flags, so a typed netmask does not hold back a newly
    // reported address.
    if (!m_bMaskChanged[row])
        m_pTable->item(row, kComNetmask)->setText(data->getEnetInfoNetmaskAddr(link));
    m_pTable->item(row, kComMAC)->setText(data->getEnetInfoMACAddr(link));
}

void SystemComSetupScreen::slotEthernetSettingUpdated(eNICInfo link) {
    refreshEthernetTable(link);
    // The report may have changed the connection or the DHCP mode, and both decide which buttons
    // are enabled.
    setUpHorizontalToolBar();
}

void SystemComSetupScreen::updateTableSelectedState(int, int, int, int) {
    // The cell positions are not needed, as the set-up reads the current row itself.
    setUpHorizontalToolBar();
}

// ---- tool bar and knob -----------------------------------------------------------------------------------------

void SystemComSetupScreen::setUpHorizontalToolBar() {
    const int row = selectedRow();
    ISBCDataInterface* data = GetDUZData();
    // Off screen nothing is touched; onShow runs this again, so reports that arrived meanwhile are
    // caught up with.
    if (MenuScreen::_activeMenuScreen != this || row < 0 || row >= kRows || data == nullptr)
        return;
    const auto link = static_cast<eNICInfo>(row);
    const int dhcp = static_cast<int>(data->getEnetInfoDHCPMode(link));
    if ((dhcp == 0 || dhcp == 1) && toolBarButton(kDHCP))
        toolBarButton(kDHCP)->setValue(QVariant(dhcp));
    const auto enable = [this](std::initializer_list<int> indexes, bool on) {
        for (int index : indexes)
            if (TouchButton* button = toolBarButton(index))
                button->setEnabled(on);
    };
    // The frame's buttons follow the connection alone, whatever its DHCP mode. For the other ports
    // the mode decides: off allows everything, on allows only the reset, and an unknown mode
    // leaves these buttons as they were.
    if (link == NIC_INFO_FRAME) {
        if (!data->getEnetInfoConnected(link)) {
            // Unchecked while still enabled: a disabled button keeps its check state.
            for (int index : {kSetIPAddress, kSetSubnetMask, kRestoreDefault})
                if (TouchButton* button = toolBarButton(index))
                    button->setChecked(false);
            enable({kSetIPAddress, kSetSubnetMask, kRestoreDefault}, false);
            // Closes the keypad too, since its button has just been disabled. Values already
            // entered stay pending and can be applied once the link is back.
            closeEntry();
        } else {
            enable({kSetIPAddress, kSetSubnetMask, kRestoreDefault}, true);
        }
    } else if (dhcp == 0) {
        enable({kSetIPAddress, kSetSubnetMask, kRestoreDefault}, true);
    } else if (dhcp == 1) {
        enable({kSetIPAddress, kSetSubnetMask}, false);
        enable({kRestoreDefault}, true);
    }
    // Done for each link after the cases above. If the frame drops with a netmask pending, Apply
    // goes off here, and the report of its return brings it on again.
    if (TouchButton* apply = toolBarButton(kApply))
        apply->setEnabled(mayApply(row));
}

bool SystemComSetupScreen::mayApply(int row) const {
    // One pending value is enough, address or netmask. The range is tested first because row
    // indexes both flag arrays, and selectedRow can give -1.
    if (row < 0 || row >= kRows || !(m_bIPChanged[row] || m_bMaskChanged[row]))
        return false;
    // The frame's address is moved only while the frame can be told: applied without it, the controller would look
    // for the frame where it never went. The controller's own ports need no frame.
    ISBCDataInterface* data = GetDUZData();
    return row != kComFrameRow || (data != nullptr && data->getEnetInfoConnected(NIC_INFO_FRAME));
}

void SystemComSetupScreen::setUpKnobsToolBar() {
    KnobsToolBar* knobs = knobsToolbar();
    if (MenuScreen::_activeMenuScreen != this || knobs == nullptr)
        return;
    knobs->show();
    // The knob starts on the row shown: a first step from elsewhere would select a hidden row unseen.
    if (selectedRow() >= 0)
        m_properties.first()->setValue(QVariant(selectedRow()));
    // The property already holds the selected row at this point, so the knob is set up from the
    // current value and not from the last one turned to.
    knobs->setUpKnobsToolBarIndex(0, m_properties, 0, false);
    for (int i = 0; i < KnobsToolBar::kKnobCount; ++i)
        knobs->knobButton(i)->hide();
    knobs->knobButton(0)->setKnobWhenHidden(true);
}

void SystemComSetupScreen::onKnobButtonValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    // Other senders are dropped: only knob 0 scrolls the table, and not before the page has been
    // shown once.
    if (!m_bKnobsAccepted || button == nullptr || knobsToolbar() == nullptr || button != knobsToolbar()->knobButton(0))
        return;
    // The open address keypad enters its value for the row it was opened on: the knob keeps that row meanwhile.
    if (m_pKeypad->isVisible()) {
        // Overwrites the turned value with the selected row, so the knob and the table still agree
        // when the keypad closes.
        button->setValue(QVariant(selectedRow()));
        return;
    }
    const int row = value.toInt();
    if (row < 0 || row >= kRows)
        return;
    m_pTable->setCurrentCell(row, 0);
    button->setValue(QVariant(row));
    // A changed row has already led here through currentCellChanged; this call covers a knob value
    // equal to the current row, for which the table sends no signal.
    setUpHorizontalToolBar();
}

void SystemComSetupScreen::onHorizToolBarClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    // Read once for the whole click, so each case acts on the row that was selected when the
    // button was pressed.
    const int row = selectedRow();
    switch (button->tag().toInt()) {
    case kDiscover:
        // The keypad is closed first, so it is not left open under the wait note and the pop-up
        // that may follow.
        closeEntry();
        slotAutoDiscoverButtonClicked();
        break;
    case kSetIPAddress:
    case kSetSubnetMask: {
        const bool ip = button->tag().toInt() == kSetIPAddress;
        // The check state has already flipped when the click arrives, so unchecked means the
        // operator pressed the open entry's button again.
        if (!button->isChecked()) {
            closeEntry();
            break;
        }
        m_bIPEntry = ip;
        m_bMaskEntry = !ip;
        m_pKeypad->setTitle(ip ? QStringLiteral("Setup IP Address") : QStringLiteral("Setup Subnet Mask"));
        m_pKeypad->setName(ip ? QStringLiteral("IP Address") : QStringLiteral("Subnet Mask"));
        m_pKeypad->setEntry(ip ? VirtualIPAddrKeypad::Entry::HostAddress : VirtualIPAddrKeypad::Entry::SubnetMask);
        // Both entries share one keypad, so switching from one to the other must uncheck the first
        // button by hand.
        if (TouchButton* other = toolBarButton(ip ? kSetSubnetMask : kSetIPAddress))
            other->setChecked(false);
        // The tag says which value the keypad is open for. onKeypadDataReady and onKeypadHideShow
        // go by it and not by the two entry flags, which Apply, Restore and Back clear while the
        // keypad may still be up.
        m_pKeypad->setTag(QVariant(ip ? kSetIPAddress : kSetSubnetMask));
        m_pKeypad->show();
        m_pKeypad->raise();
        break;
    }
    case kApply:
        apply(row);
        break;
    case kRestoreDefault:
        // The entry ends, but its keypad stays up until the operator closes it.
        m_bIPEntry = m_bMaskEntry = false;
        // It asks nothing, so it resets only the row the screen shows; the knob's hidden rows are the panel's own
        // ports, whose reset nobody would see asked for.
        if (row >= 0 && row < kRows && !m_pTable->isRowHidden(row)) {
            // The defaults replace what was typed for the row: its own addresses show again as reported.
            m_bIPChanged[row] = m_bMaskChanged[row] = false;
            // Must follow the clearing of the flags, or the refresh would leave the typed texts in
            // place.
            refreshEthernetTable(static_cast<eNICInfo>(row));
            setUpHorizontalToolBar();
            DUZUtilities::FrameSetValue(QString::fromLatin1(propword::Reset), QString::fromLatin1(prop::Enet),
                                        QVariant(QString::number(row)));
        }
        break;
    case kBack:
        // As with Apply and Restore, the entry ends but its keypad is left as it is.
        m_bIPEntry = m_bMaskEntry = false;
        for (int r = 0; r < kRows; ++r) {
            if (m_bIPChanged[r] || m_bMaskChanged[r]) {
                m_bIPChanged[r] = m_bMaskChanged[r] = false;
                refreshEthernetTable();
                setUpHorizontalToolBar();
                break;
            }
        }
        DUZUtilities::ShowMenu(QString::fromLatin1(getMenuScreen(MENU_SYSTEM)), nullptr);
        break;
    default:
        break;
    }
}

void SystemComSetupScreen::apply(int row) {
    // Refused while the frame link is down, the entry stays pending for when it is back.
    if (row >= 0 && row < kRows && (m_bIPChanged[row] || m_bMaskChanged[row]) && !mayApply(row))
        return;
    // The address and netmask go out first and the Apply request last, so the request finds both
    // delivered; without a pending value no request is made. The pending texts already start with
    // their row number.
    if (row >= 0 && row < kRows) {
        bool sent = false;
        if (m_bIPChanged[row]) {
            DUZUtilities::FrameSetValue(QString::fromLatin1(propword::IP_Static), QString::fromLatin1(prop::Enet),
                                        QVariant(m_pendingIP[row]));
            // From here on the next refresh may overwrite the cell; until then it keeps showing
            // the typed text with its "*".
            m_bIPChanged[row] = false;
            sent = true;
        }
        if (m_bMaskChanged[row]) {
            DUZUtilities::FrameSetValue(QString::fromLatin1(propword::Netmask), QString::fromLatin1(prop::Enet),
                                        QVariant(m_pendingMask[row]));
            m_bMaskChanged[row] = false;
            sent = true;
        }
        if (sent)
            DUZUtilities::FrameSetValue(QString::fromLatin1(propword::Apply), QString::fromLatin1(prop::Enet),
                                        QVariant(row));
    }
    // Nothing is pending for the row any more, so Apply stays off until a new entry is made.
    if (TouchButton* button = toolBarButton(kApply))
        button->setEnabled(false);
    m_bIPEntry = m_bMaskEntry = false;
}

void SystemComSetupScreen::onHorizToolBarValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    const int row = selectedRow();
    // Value changes of the other tool bar buttons end here, as does a value that is no valid enum
    // value or a table without a selection.
    if (button == nullptr || button->tag().toInt() != kDHCP || !EnumValue::isValid(value) || row < 0)
        return;
    // The note goes up before the request is sent. No report ends this wait early: it runs for
    // kDHCPWait_ms unless the page is hidden, though the operator can close the note.
    startWait(kComDHCPChanging, kComDHCPMessage, kComDHCPTitle, true, kDHCPWait_ms);
    DUZUtilities::FrameSetValue(
        QString::fromLatin1(propword::DHCP_Mode), QString::fromLatin1(prop::Enet),
        QVariant(QStringLiteral("%1 %2").arg(row).arg(EnumValue(value.toStringList()).value())));
}

// ---- address entry ---------------------------------------------------------------------------------------------

void SystemComSetupScreen::onKeypadDataReady(QVariant* value, VirtualKeypad::ValueUsage usage) {
    const int row = selectedRow();
    // Only a value that was set counts. This and the address check below return before anything is
    // stored, so a rejected text leaves an earlier pending entry as it was.
    if (usage != VirtualKeypad::Set || value == nullptr || row < 0 || row >= kRows)
        return;
    const QString address = comHostAddress(value->toString());
    if (address.isEmpty())
        return;
    // Two forms are kept: the one to send has the row number, a space and the address as
    // QHostAddress writes it; the one to show is the typed text behind a "*".
    const QString pending = QStringLiteral("%1 %2").arg(row).arg(address);
    const QString shown = QStringLiteral("*") + value->toString();
    const int tag = m_pKeypad->tag().toInt();
    if (tag == kSetIPAddress) {
        m_pendingIP[row] = pending;
        // The flag does two jobs: it lets Apply send the text and keeps refreshEthernetTable from
        // overwriting the cell. Entering a second value before Apply simply replaces the first.
        m_bIPChanged[row] = true;
        m_pTable->item(row, kComIP)->setText(shown);
    } else if (tag == kSetSubnetMask) {
        m_pendingMask[row] = pending;
        m_bMaskChanged[row] = true;
        m_pTable->item(row, kComNetmask)->setText(shown);
    }
}

void SystemComSetupScreen::onKeypadHideShow(bool visible) {
    if (visible || m_pKeypad == nullptr)
        return;
    // The tag still names the button that opened the keypad, so the right one is unchecked however
    // the keypad came to be closed.
    if (TouchButton* entry = toolBarButton(m_pKeypad->tag().toInt()))
        entry->setChecked(false);
    // Only ever turns Apply on, for a value entered while the keypad was open; turning it off is
    // left to setUpHorizontalToolBar and apply.
    if (mayApply(selectedRow())) {
        if (TouchButton* apply = toolBarButton(kApply))
            apply->setEnabled(true);
    }
}

// ---- discovery -------------------------------------------------------------------------------------------------

void SystemComSetupScreen::slotAutoDiscoverButtonClicked() {
    // Old rows must go before the new search: slotTimerTimeout takes any row left in the table as
    // a unit found.
    m_pDiscovery->clearAllTableText();
    // The wait begins before the request, so the state is in place when the first answer arrives.
    // The note has no close button, and answers are collected until the time is up, not just until
    // the first one.
    startWait(kComDiscovering, kComDiscoverMessage, kComDiscoverTitle, false, kDiscoveryWait_ms);
    DUZUtilities::FrameSetValue(QString::fromLatin1(propword::Auto), QString::fromLatin1(prop::Discover),
                                QVariant(QString()));
}

void SystemComSetupScreen::startWait(int state, const char* message, const char* title, bool closeButton,
                                     int wait_ms) {
    // Replaces the state of a wait still running; together with the timer's restart below, only
    // the latest wait gets a result.
    m_iWaitState = state;
    // Only a note, which keeps no owner, so the frame link's reports treat it as any other: taken down unanswered
    // (or closed), the wait goes on to its end. It goes with the page, which ends the wait.
    putUpMessage(QString::fromLatin1(message), QString::fromLatin1(title), eSeverityNote, closeButton);
    m_pTimer->start(wait_ms);
}

void SystemComSetupScreen::onHide() {
    MenuScreen::onHide();
    // A wait belongs to the page it was started on: its result would come up over another page.
    m_pTimer->stop();
    m_iWaitState = kComIdle;
}

void SystemComSetupScreen::slotTimerTimeout() {
    // The wait's end takes down only its own note; a message put up in its place since (the frame's initialising
    // notice) stays, and "Not Found" does not replace it.
    takeDownOwnMessage();
    // Looked up after the page's own note is taken down, so a message still visible here belongs
    // to someone else.
    const MessageWindow* shown = globalMessageWindow();
    const bool messageUp = shown != nullptr && shown->isVisible();
    if (m_iWaitState == kComDiscovering) {
        // Answers were added to the hidden pop-up as they came, so its rows alone decide between
        // showing the list and reporting that nothing was found.
        if (m_pDiscovery->containsValues()) {
            m_pDiscovery->changeAllRowHeight(PopUpDiscovery::kRowHeight);
            m_pDiscovery->selectRow(0, true);
            m_pDiscovery->show();
            m_pDiscovery->raise();
        } else {
            m_pDiscovery->hide();
            if (!messageUp)
                putUpMessage(QString::fromLatin1(kComNotFoundMessage), QString::fromLatin1(kComNotFoundTitle),
                             eSeverityError, true);
        }
    }
    // Reached after both kinds of wait, so a finished discovery cannot be taken for one still
    // running.
    m_iWaitState = kComIdle;
}

void SystemComSetupScreen::onDiscoverKeypadDataReady(QVariant value) {
    QStringList texts;
    // The value is the number of the chosen row. If the row has fewer than two fields,
    // texts.value(1) gives an empty string instead of failing, and nothing is sent.
    m_pDiscovery->getRowText(value.toInt(), &texts);
    // The frame's answer carries its address in the second field, which the pop-up shows in its column 1.
    const QString address = comHostAddress(texts.value(1));
    if (!address.isEmpty())
        DUZUtilities::FrameSetValue(QString(), QString::fromLatin1(prop::FrameConnection), QVariant(address));
}

void SystemComSetupScreen::onDiscoverKeypadHideShow(bool visible) {
    // The knob bar is out of the way while the pop-up is open, so the row behind it cannot be
    // changed with it, and comes back when the pop-up closes.
    if (KnobsToolBar* knobs = knobsToolbar())
        knobs->setVisible(!visible);
}

// ---- reports ---------------------------------------------------------------------------------------------------

void SystemComSetupScreen::slotFrameValueChanged(QString device, QString propertyName, QString value) {
    // Discovery reports end here whatever their device, so they never reach the keypad; only those
    // from the automatic search become rows in the pop-up.
    if (propertyName == QLatin1String(prop::Discover)) {
        if (device == QLatin1String(propword::Auto))
            emit signalDiscoveryData(value);
        return;
    }
    // Keys from the external keypad count only during an entry. After Apply, Restore or Back the
    // flags are clear, so a keypad still on screen no longer takes them.
    if (propertyName == QLatin1String(prop::Keypad) && (m_bIPEntry || m_bMaskEntry))
        m_pKeypad->onExternalKeypadButtonClicked(device, value);
}
