/*
 * Runs the tally relay test page: a grid of latching buttons, one per relay, and a tool bar with
 * Open All, Close All and Back. Clicks go out to the frame through setFrameValue, and relay states
 * come back through slotFrameValueChanged, which sets the matching button. Both directions share
 * m_bAllClosed, which lets a repeated Close All be dropped and is cleared again once a relay is
 * opened. The test is begun by the page that shows this one and ended by onHide.
 */
#include "gui/menus/system/SystemDiagTallyScreen.h"

#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/shell/MenuTable.h"

#include <QList>

namespace {

constexpr int kTallyDiagToolBarButtons = 10;
// Positions in the table of tallyDiagToolBar. The click handler compares them with the button's
// tag, so moving a table row means changing its number here.
enum TallyDiagEntry { kTallyDiagOpenAllEntry = 3, kTallyDiagCloseAllEntry = 4, kTallyDiagBackEntry = 9 };

constexpr int kTallyDiagRelays = 24;
// Six columns by four rows hold exactly the 24 relays; a different relay count needs a different
// grid.
constexpr int kTallyDiagColumns = 6, kTallyDiagRows = 4, kTallyDiagSpacing = 6, kTallyDiagButtonInset = 6;
constexpr int kTallyDiagLabelLeft = 32, kTallyDiagLabelTop = 16, kTallyDiagLabelRightMargin = 60;
constexpr int kTallyDiagBoxWidth = 390, kTallyDiagBoxHeight = 258, kTallyDiagBoxGap = 16;

// The devices of the two "all relays" triples; the controller does not read them.
constexpr char kTallyDiagOpenAllDevice[] = "3";
constexpr char kTallyDiagCloseAllDevice[] = "4";

MenuScreen::ButtonData tallyDiagAll(const char* text) {
    return {TouchButton::Click,
            true,
            false,
            false,
            false,
            false,
            QVariant(),
            text,
            Colors::blue,
            Colors::empty,
            Colors::functionButtonColor,
            Colors::white};
}

// The table is built on the first call and the same array is returned each time, so the caller
// must not free it.
MenuScreen::ButtonData* tallyDiagToolBar() {
    static MenuScreen::ButtonData table[kTallyDiagToolBarButtons] = {
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        tallyDiagAll("Open\nAll\nTallies"),
        tallyDiagAll("Close\nAll\nTallies"),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        {TouchButton::Click, true, false, false, false, false, QVariant(), "Back", Colors::white,
         Colors::subMenuButtonColor, Colors::subMenuButtonColor, Colors::white},
    };
    return table;
}

} // namespace

// A virtual call made in a constructor reaches this class's own createControls, so the label and
// the relay buttons exist once construction ends.
SystemDiagTallyScreen::SystemDiagTallyScreen(QWidget* parent) : MenuScreen(parent) {
    title = QString::fromLatin1(getMenuScreen(MENU_SYSTEM_DIAG_TALLIES));
    pagePrompt = QStringLiteral("Test individual tally relays, or all tally relays.");
    setObjectName(QStringLiteral("SystemDiagTalliesMenu"));
    createControls();
}

SystemDiagTallyScreen::~SystemDiagTallyScreen() = default;

QString SystemDiagTallyScreen::getLabelText() {
    return QStringLiteral("<html><B><h3> To test tally relays:</h3></B>") +
           QStringLiteral("<body><ul type = disc><li>Connect camera Tally circuits to the desired tally outputs.  In "
                          "the <B>User's Guide</B>, refer to <B>Appendix A</B> for pinouts</li>") +
           QStringLiteral(
               "<li>Press the desired tally button to close and open the relay.  All buttons are latching</li></ul>") +
           QStringLiteral("<P><table width = 100%><TR><TD width = 50% align = center><B>Off </B>= Relay Open</TD><TD "
                          "width = 50% align = center> <B>On </B>= Relay Closed</TD></TR></table></body></html>");
}

MenuScreen::ButtonData* SystemDiagTallyScreen::getHorizToolBarData(int* size) {
    *size = kTallyDiagToolBarButtons;
    return tallyDiagToolBar();
}

void SystemDiagTallyScreen::createControls() {
    MenuScreen::createControls();
    m_pLabel = new TitleBar(this);
    m_pLabel->setFont(AppSettings::fontValue(QStringLiteral("MessageWindow/Font")));
    m_pLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pLabel->setBackgroundBrush(QBrush(Colors::midGray));
    m_pLabel->setTextColor(Colors::white);
    m_pLabel->setWordWrap(true);
    m_pLabel->setLabelContentsMargins(10, 4, 10, 4);
    m_pLabel->setRichText(getLabelText());

    m_pRelayBox = new ToolBox(this);
    m_pRelayBox->setColumns(kTallyDiagColumns);
    m_pRelayBox->setRows(kTallyDiagRows);
    m_pRelayBox->setSpacingX(kTallyDiagSpacing);
    m_pRelayBox->setSpacingY(kTallyDiagSpacing);
    m_pRelayBox->setNoBackground(true);
    const QFont buttonFont = AppSettings::fontValue(QStringLiteral("TestPatterns/ButtonFont"));
    for (int i = 0; i < kTallyDiagRelays; ++i) {
        auto* button = new TouchButton(nullptr);
        m_pRelayBox->addButton(button, true);
        button->setText(QString::number(i + 1));
        // The tag counts from 0, while the caption and the device sent to the frame count from 1:
        // relay 5 has tag 4.
        button->setTag(i);
        button->setCheckable(true);
        button->setAutoCheck(false);
        // Any number of relays may be closed at once, so checking one button must not clear the
        // others.
        button->setAutoExclusive(false);
        // The click reports the new check state: the relay's new state.
        button->setClickSendsCheckState(true);
        button->setBackColor(Colors::functionButtonColor);
        button->setTextColor(Colors::white);
        button->setFont(buttonFont);
        button->setInsetX(kTallyDiagButtonInset);
        button->setInsetY(kTallyDiagButtonInset);
        connect(button, &TouchButton::clicked, this, &SystemDiagTallyScreen::onButtonClicked);
    }
    // This comes last because doLayout places nothing until both the label and the box exist.
    doLayout();
}

void SystemDiagTallyScreen::doLayout() {
    MenuScreen::doLayout();
    if (m_pLabel == nullptr || m_pRelayBox == nullptr)
        return;
    const QRect client = clientRect();
    // The corners are inclusive, so the label is a quarter of the client height tall. With a
    // client of 680 by 448 at the origin it runs from x 32 to 619 and from y 16 to 127, which is
    // 112 rows.
    const QRect label(QPoint(kTallyDiagLabelLeft, kTallyDiagLabelTop),
                      QPoint(client.right() - client.left() - kTallyDiagLabelRightMargin, client.height() / 4 + 15));
    m_pLabel->setGeometry(label);
    // Centres the box under the label. With that same client: 32 + (587 - 389) / 2 = 131, so the
    // box covers x 131 to 520 and starts at y 143.
    const int boxLeft = kTallyDiagLabelLeft + (label.right() - label.left() - (kTallyDiagBoxWidth - 1)) / 2;
    m_pRelayBox->setGeometry(boxLeft, label.bottom() + kTallyDiagBoxGap, kTallyDiagBoxWidth, kTallyDiagBoxHeight);
}

void SystemDiagTallyScreen::onShow() {
    MenuScreen::onShow();
}

void SystemDiagTallyScreen::onHide() {
    MenuScreen::onHide();
    // The counterpart of the 1 the diagnostics page sends when it opens the test; without it the
    // test would stay open after the page is left.
    setFrameValue(QString(), QString::fromLatin1(prop::DG_TALLY_Status), QVariant(0), false);
}

// Called after an "all relays" command has gone out, so that the buttons follow at once instead of
// waiting for the reports.
void SystemDiagTallyScreen::setAllTallys(bool closed) {
    for (TouchButton* button : m_pRelayBox->buttons())
        button->setChecked(closed, true);
}

void SystemDiagTallyScreen::onButtonClicked(bool bClicked) {
    // sender() is null when the slot is called directly instead of through a signal; then there is
    // no relay to switch.
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    const int value = bClicked ? 1 : 0;
    // One open relay makes Close All worth sending again. Closing the relays one by one does not
    // set the flag, even with the last of them, so Close All is still sent then.
    if (!bClicked)
        m_bAllClosed = false;
    button->setValue(QVariant(value));
    setFrameValue(QString::number(button->tag().toInt() + 1), QString::fromLatin1(prop::DG_TALLY_SetProperty),
                  QVariant(value), false);
}

// A missing data interface counts as a link that is down.
bool SystemDiagTallyScreen::frameLinkUp() {
    ISBCDataInterface* data = GetDUZData();
    return data != nullptr && data->getEnetInfoConnected(NIC_INFO_FRAME);
}

void SystemDiagTallyScreen::onHorizToolBarClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    switch (button->tag().toInt()) {
    case kTallyDiagOpenAllEntry:
        // Open All has no such guard as Close All: each press is sent, whatever the buttons show.
        m_bAllClosed = false;
        setFrameValue(QString::fromLatin1(kTallyDiagOpenAllDevice), QString::fromLatin1(prop::DG_TALLY_AllProperty),
                      QVariant(0), false);
        setAllTallys(false);
        break;
    case kTallyDiagCloseAllEntry:
        // Once a closing has been sent over a working link, further presses do nothing until a
        // relay is opened or reported open.
        if (m_bAllClosed)
            break;
        // Sent while the frame link is down the closing is lost, and nothing reports the relays when the link is
        // back: it is not taken as done, so that a later press sends it again.
        m_bAllClosed = frameLinkUp();
        setFrameValue(QString::fromLatin1(kTallyDiagCloseAllDevice), QString::fromLatin1(prop::DG_TALLY_AllProperty),
                      QVariant(1), false);
        setAllTallys(true);
        break;
    case kTallyDiagBackEntry:
        DUZUtilities::SetActiveScreen(QString::fromLatin1(getMenuScreen(MENU_SYSTEM_DIAGNOSTICS)));
        break;
    default:
        break;
    }
}

void SystemDiagTallyScreen::slotFrameValueChanged(QString dev, QString propertyName, QString value) {
    if (propertyName != QLatin1String(prop::DG_TALLY_SetProperty))
        return;
    // Text that is not a number converts to 0 and is turned away by the range check below, as is a
    // relay beyond the last button.
    const int relay = dev.toInt();
    const QList<TouchButton*> buttons = m_pRelayBox->buttons();
    if (relay < 1 || relay > buttons.size())
        return;
    // Only 1 counts as closed; other values, and text that is not a number, count as open.
    const bool closed = value.toInt() == 1;
    // A relay reported open means not all are closed: the report after a new visit, where leaving the last one
    // opened every relay, must not leave Close All thinking they still are.
    if (!closed)
        m_bAllClosed = false;
    TouchButton* button = buttons.at(relay - 1);
    button->setChecked(closed, true);
    button->setValue(QVariant(closed ? 1 : 0));
}
