/*
 * Runs the reset page's conversation: a tool bar button picks a row of kResetConfirmations, the
 * shared global message window asks that row's question, and the answer is turned into one value
 * sent for RST_SystemReset. The device and the button's value are stored in m_resetDevice and
 * m_resetValue when the button is pressed, because the answer comes later and says only which
 * choice was touched. The answer passes through signalReset to slotSendReset, which adds the
 * stored device. Separately, reports about the frame link enable or disable the soft reset buttons
 * and take down a pending reset message once the frame is connected.
 */
#include "gui/menus/system/SystemResetScreen.h"

#include "foundation/PropertyNames.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/MessageWindow.h"

namespace {

constexpr int kResetToolBarButtons = 10;
// These are positions in kResetToolBar. They are compared with a clicked button's tag and used to
// look buttons up in the tool bar, so moving an entry there means changing its number here.
enum ResetToolBarIndex {
    kResetFactory = 0,
    kResetSoftSystem = 2,
    kResetTo5104 = 3,
    kResetSoftFrame = 4,
    kResetBack = 9
};

// Fills the button record by position, so the order of the flags and colours must follow
// ButtonData. The value given here is what onHorizToolBarClicked later reads back and sends as the
// reset value: 1 for the factory reset, 0 for the others.
MenuScreen::ButtonData resetButton(const char* text, int value) {
    return {TouchButton::Click,
            true,
            false,
            false,
            false,
            false,
            QVariant(value),
            text,
            Colors::empty,
            Colors::empty,
            Colors::functionButtonColor,
            Colors::white};
}

MenuScreen::ButtonData kResetToolBar[kResetToolBarButtons] = {
    resetButton("Factory\nReset", 1),
    MenuScreen::hiddenButton(),
    resetButton("Soft\nReset\nSystem", 0),
    resetButton("Soft\nReset\nPanel", 0),
    resetButton("Soft\nReset\nZRV-5300", 0),
    MenuScreen::hiddenButton(),
    MenuScreen::hiddenButton(),
    MenuScreen::hiddenButton(),
    MenuScreen::hiddenButton(),
    {TouchButton::Click, true, false, false, false, false, QVariant(), "Back", Colors::white,
     Colors::subMenuButtonColor, Colors::subMenuButtonColor, Colors::white},
};

// The confirmation each reset button asks, and the device its triple carries.
struct ResetConfirmation {
    // Matched against the clicked tag by search, not by row number, so the rows can stand in any
    // order; a button without a row does nothing when clicked.
    int button;
    int device;
    const char* title;
    const char* text;
    MessageSeverity severity;
};

// The severity decides which answers are offered. The yes/no rows end in one plain reset, while
// the factory row uses the choice form because it needs two different resets plus a way out.
const ResetConfirmation kResetConfirmations[] = {
    {kResetFactory, 0, "Factory Reset",
     "<p>Are you <b>sure</b> you want to reset the Control Panel and ZRV-5300<br>to the factory default values?"
     "<b>  Data will be lost.</b> <table align = 'center' width = '75%'><tr><td><br> You can choose to:<ul align = "
     "'left' style = 'disk'><li>"
     "<b>Reset and save IP </b>settings, or</li><li><b>Reset all</b> IP settings to factory defaults. "
     "</li></ul></td></tr>"
     "<tr><td>Select the <b>Close</b> button to exit without resetting to factory defaults</td></tr></table>",
     eSeverityCautionChoiceClose},
    {kResetSoftSystem, 0, "Soft Reset: Control Panel and ZRV-5300",
     "Are you sure you want to perform a soft reset on the Control Panel and ZRV-5300?", eSeverityCautionYesNo},
    {kResetTo5104, 1, "Reset to ZRV-5104 defaults", "Are you sure you want to reset the system to ZRV-5104 defaults?",
     eSeverityCautionYesNo},
    {kResetSoftFrame, 2, "Soft Reset: ZRV-5300", "Are you sure you want to perform a soft reset on the ZRV-5300?",
     eSeverityCautionYesNo},
};

// Factory reset's second answer keeps the IP settings.
constexpr char kResetKeepIP[] = "2";

// The cast gives null when there is no global popup or it is of another type, so each caller tests
// the result before using it.
MessageWindow* resetPopup() {
    return qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
}

} // namespace

SystemResetScreen::SystemResetScreen(QWidget* parent) : MenuScreen(parent) {
    title = QString::fromLatin1(getMenuScreen(MENU_SYSTEM_RESET));
    pagePrompt = QStringLiteral("Reset the Control Panel and ZRV-5300");
    setObjectName(QStringLiteral("SystemResetMenu"));
    // Called from the constructor, so it runs this class's createControls even when the object
    // being built is of a derived class.
    createControls();
}

QString SystemResetScreen::getLabelText() {
    return QStringLiteral("<html><body><table width = 95% cellpadding = 10 height = 95% ><tr><th align = left width = "
                          "100% ><B><h2> Overview:</h2></B></th></tr>") +
           QStringLiteral("<tr ><td  width = 100% ><ul type = disc><li><B>Factory Reset:</B>  resets the entire "
                          "system to factory default values.  All stored data will be lost.  To protect your data, "
                          "always perform a <B>Backup</B> prior to resetting.</li>") +
           QStringLiteral("<li><B>Reset To 5104 Defaults:</B>  resets the system to ZRV-5104 defaults.  All stored "
                          "data is preserved.</li>") +
           QStringLiteral("<li><B>Soft Reset ZRV-5300:</B>  resets the ZRV-5300 only.  All stored data is "
                          "preserved.  Output video may be temporarily interrupted.</li>") +
           QStringLiteral("</ul></td></tr></table></body></html>");
}

MenuScreen::ButtonData* SystemResetScreen::getHorizToolBarData(int* size) {
    *size = kResetToolBarButtons;
    // The caller gets the file's own table, not a copy, so a change made through this pointer
    // would show in every later use of it.
    return kResetToolBar;
}

void SystemResetScreen::createControls() {
    MenuScreen::createControls();
    m_label = new TitleBar(this);
    m_label->setLabelContentsMargins(10, 4, 4, 10);
    m_label->setFont(AppSettings::fontValue(QStringLiteral("MessageWindow/Font")));
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->setWordWrap(true);
    m_label->setBackgroundBrush(Colors::midGray);
    m_label->setTextColor(Colors::white);
    m_label->setRichText(getLabelText());

    if (auto* window = qobject_cast<TouchScreenWindow*>(DUZUtilities::GetTouchScreenWindowObj()))
        connect(window, &TouchScreenWindow::signalNetworkSettingChanged, this,
                &SystemResetScreen::slotEthernetSettingUpdated);
    connect(this, &SystemResetScreen::signalReset, this, &SystemResetScreen::slotSendReset);

    // The list's value() gives null for a position that does not exist, hence the tests. Button 3
    // leaves the table labelled as a panel soft reset and gets its final text here, matching the
    // device 1 question it asks.
    QList<TouchButton*> buttons = hToolBar()->buttons();
    if (TouchButton* softSystem = buttons.value(kResetSoftSystem))
        softSystem->hide();
    if (TouchButton* to5104 = buttons.value(kResetTo5104))
        to5104->setText(QStringLiteral("Reset\nTo 5104\nDefaults"));
    doLayout();
}

void SystemResetScreen::doLayout() {
    MenuScreen::doLayout();
    if (m_label == nullptr)
        return;
    const QRect client = clientRect();
    const int w = client.width(), h = client.height();
    // The label starts a sixteenth in from the left and a quarter of the way down, and takes seven
    // eighths of the width and half the height. An 800 by 600 client area gives x 50, y 150, width
    // 700, height 300.
    m_label->setGeometry(w / 16, static_cast<int>(h - 0.75 * h), w - w / 8, h / 2);
}

void SystemResetScreen::onHide() {
    MenuScreen::onHide();
    MessageWindow* popup = resetPopup();
    // The message window is shared with other pages, so it is closed on leaving only if its owner
    // property marks the message as a reset one.
    if (popup != nullptr && popup->ownerProperty() == QLatin1String(prop::RST_SystemReset))
        DUZUtilities::HideGlobalMessage();
}

void SystemResetScreen::onHorizToolBarClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    const int index = button->tag().toInt();
    if (index == kResetBack) {
        DUZUtilities::SetActiveScreen(QString::fromLatin1(getMenuScreen(MENU_SYSTEM)));
        return;
    }
    for (const ResetConfirmation& confirmation : kResetConfirmations) {
        if (confirmation.button != index)
            continue;
        // Both halves of the request are stored before the question goes up. For the 5104 reset
        // the button's value is 0 and the row's device is 1, so a Yes sends device "1" with value
        // "0"; a frame soft reset sends "2" with "0".
        m_resetValue = QString::number(button->value().toInt());
        m_resetDevice = confirmation.device;
        MessageWindow* popup = resetPopup();
        if (popup == nullptr)
            return;
        popup->display(QString::fromLatin1(confirmation.text), QString::fromLatin1(confirmation.title),
                       confirmation.severity, true);
        // These captions belong to the answers in onMessageWindowButtonClick: the middle one sends
        // the stored value 1, the left one sends kResetKeepIP instead. Swapping the texts alone
        // would make each button do the other's reset.
        if (index == kResetFactory) {
            popup->setMidButtonText(QStringLiteral("Reset\nAll"));
            popup->setLeftButtonText(QStringLiteral("Reset\nand\nSave IP"));
        }
        // Unanswered, nothing is reset.
        adoptShownMessage([this](eMessageWindowButton answer) { onMessageWindowButtonClick(answer); });
        return;
    }
}

// Yes and the middle choice share a path because both send the value the pressed button carried.
// Close, No and other answers fall to the default and send nothing.
void SystemResetScreen::onMessageWindowButtonClick(tag_eMessageWindowButton button) {
    switch (button) {
    case eMsgButtonYes:
    case eMsgButtonMiddleChoice:
        emit signalReset(m_resetValue);
        break;
    case eMsgButtonLeftChoice:
        emit signalReset(QString::fromLatin1(kResetKeepIP));
        break;
    default:
        break;
    }
}

void SystemResetScreen::slotSendReset(QString oValue) {
    setFrameValue(QString::number(m_resetDevice), QString::fromLatin1(prop::RST_SystemReset), oValue, false);
}

void SystemResetScreen::slotEthernetSettingUpdated(eNICInfo info) {
    if (info != NIC_INFO_FRAME)
        return;
    // Without a data interface the frame counts as not connected, so the soft reset buttons are
    // disabled rather than left as they were.
    ISBCDataInterface* data = GetDUZData();
    const bool frameUp = data != nullptr && data->getEnetInfoConnected(NIC_INFO_FRAME);
    QList<TouchButton*> buttons = hToolBar()->buttons();
    // Only the two soft resets follow the link; factory reset and the 5104 defaults keep their
    // state.
    for (int index : {kResetSoftSystem, kResetSoftFrame}) {
        if (TouchButton* b = buttons.value(index))
            b->setEnabled(frameUp);
    }
    MessageWindow* popup = resetPopup();
    if (frameUp && popup != nullptr && popup->isVisible() &&
        popup->ownerProperty() == QLatin1String(prop::RST_SystemReset)) {
        // The owner is cleared before hiding, so the message window no longer counts as a reset
        // message when onHide or the next link report looks at it.
        popup->setOwnerProperty(QString());
        DUZUtilities::HideGlobalMessage();
    }
}
