/*
 * Shows the order in which the two M/Es feed each other and lets it be changed only through a
 * Yes/No question. A choice on the tool bar, or the restore button, stores the wanted order as
 * pending and opens the question; Yes sends it to the frame, and another answer puts the button
 * back. Sending does not touch the current order: that follows the frame's report, which also
 * refreshes the button. A report that alters the order while the question is open withdraws the
 * question.
 */
#include "gui/menus/setup/SystemMESetupScreen.h"

#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/setup/SystemOtherAssignAuxScreen.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/messages/MessageWindow.h"

namespace {

constexpr int kMESetupToolBarButtons = 10;
const QString kMESetupOrderEnum = QStringLiteral("MEOrder");

const char* const kMESetupConfirmTitle = "<b>Set M/E Order<b>";
const char* const kMESetupConfirmMessage =
    "<html><p align=\"justify\" style=\"margin-left: 12; margin-right: 12\">Are you sure you want to change the M/E "
    "order?  This will momentarily\ndisrupt the video outputs of both M/Es.<br><br>Press <b>Yes</b> to change the "
    "M/E order, or press <b>No</b> to exit safely without changing the setting</p></html>";

// The place in this table is the button's tag, so the hidden entries are needed: they keep the
// visible ones at 0, 6, 8 and 9, where MESetupToolBarIndex expects them. The table is static
// because the caller receives a pointer to it.
MenuScreen::ButtonData* meSetupToolBarTable() {
    static MenuScreen::ButtonData table[kMESetupToolBarButtons] = {
        {TouchButton::PopUp, true, true, false, false, false, QVariant(EnumValue(kMESetupOrderEnum, 0)), "M/E\norder",
         Colors::blue, Colors::white, Colors::functionButtonColor, Colors::white},
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        {TouchButton::Click,
         true,
         false,
         false,
         false,
         false,
         {},
         "Assign\nRemote\nPanels",
         Colors::empty,
         Colors::empty,
         Colors::subMenuButtonColor,
         Colors::white},
        MenuScreen::hiddenButton(),
        {TouchButton::Click,
         true,
         false,
         false,
         false,
         false,
         {},
         "Restore\nDefault\nSettings",
         Colors::blue,
         Colors::white,
         Colors::functionButtonColor,
         Colors::white},
        {TouchButton::Click,
         true,
         false,
         false,
         false,
         false,
         {},
         "Back",
         Colors::empty,
         Colors::empty,
         Colors::subMenuButtonColor,
         Colors::white},
    };
    return table;
}

} // namespace

// The name must stay equal to kMESetupOrderEnum, by which the values are built, and the member
// order matters: the member number is what goes to the frame as "0" or "1".
Enum* const SystemMESetupScreen::m_esMEOrderEnum = buildNamedButtonEnum("MEOrder", {"1 -> 2", "2 -> 1"});

SystemMESetupScreen::SystemMESetupScreen(QWidget* parent) : MenuScreen(parent) {
    // Member 0 is assumed until the frame reports; until then choosing "1 -> 2" counts as no
    // change.
    m_evCurrentOrder = EnumValue(kMESetupOrderEnum, 0);
    title = QString::fromLatin1(getMenuScreen(MENU_SYSTEM_OTHER_SETUP));
    pagePrompt = QStringLiteral("Setup selected behavior");
    setObjectName(QStringLiteral("SystemOtherSetupScreen"));
    createControls();
}

SystemMESetupScreen::~SystemMESetupScreen() {
    // The QPointer is null if the window has already deleted the page, and deleting null does
    // nothing.
    delete m_pAssignPage;
}

MenuScreen::ButtonData* SystemMESetupScreen::getHorizToolBarData(int* count) {
    if (count)
        *count = kMESetupToolBarButtons;
    return meSetupToolBarTable();
}

void SystemMESetupScreen::createControls() {
    MenuScreen::createControls();
    // A page of its own under the window, beside this one; this page deletes it.
    m_pAssignPage = new SystemOtherAssignAuxScreen(DUZUtilities::GetTouchScreenWindowObj());
}

// If setting the value comes back through onHorizToolBarValueChanged, it equals the current order
// there and opens no question.
void SystemMESetupScreen::showCurrentOrder() {
    if (TouchButton* button = hToolBar() ? hToolBar()->buttons().value(kMEOrder) : nullptr)
        button->setValue(QVariant(m_evCurrentOrder));
}

void SystemMESetupScreen::onHorizToolBarValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr || button->tag().toInt() != kMEOrder || !EnumValue::isValid(value))
        return;
    const EnumValue chosen(value.toStringList());
    if (chosen.value() == m_evCurrentOrder.value())
        return;
    // Only the pending value is set. Choosing "2 -> 1" while the current order is 0 makes it 1,
    // and m_evCurrentOrder stays 0 until the frame reports.
    m_evPendingOrder = chosen;
    showMEOrderPopup();
}

void SystemMESetupScreen::onHorizToolBarClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    switch (button->tag().toInt()) {
    case kAssignRemotePanels:
        if (m_pAssignPage)
            m_pAssignPage->setVisible(true);
        break;
    case kRestoreDefault:
        // Already the default order: nothing to ask or send.
        if (m_evCurrentOrder.value() == 0)
            break;
        m_evPendingOrder = EnumValue(kMESetupOrderEnum, 0);
        showMEOrderPopup();
        break;
    case kBack:
        DUZUtilities::SetActiveScreen(QVariant(QString::fromLatin1(getMenuScreen(MENU_SYSTEM))));
        break;
    default:
        break;
    }
}

void SystemMESetupScreen::showMEOrderPopup() {
    // Set before the message goes up, because the answer handler ignores a click unless this flag
    // is set.
    m_bConfirming = true;
    // Unanswered, it is No: the button shows the frame's order again.
    putUpMessage(QString::fromLatin1(kMESetupConfirmMessage), QString::fromLatin1(kMESetupConfirmTitle),
                 eSeverityCautionYesNo, false,
                 [this](eMessageWindowButton button) { slotMessageWindowButtonClick(button); });
}

void SystemMESetupScreen::slotMessageWindowButtonClick(eMessageWindowButton button) {
    if (m_bConfirming) {
        if (button == eMsgButtonYes)
            DUZUtilities::FrameSetValue(
                QString(), QString::fromLatin1(prop::MISC_MEOrder),
                QVariant(m_evPendingOrder.value() == 0 ? QStringLiteral("0") : QStringLiteral("1")));
        else
            showCurrentOrder();
    }
    // Cleared after the first answer, so a further one neither sends nor redraws.
    m_bConfirming = false;
}

void SystemMESetupScreen::slotFrameValueChanged(QString, QString propertyName, QString) {
    if (propertyName != QLatin1String(prop::MISC_MEOrder))
        return;
    // The report is only the signal to look: the order is read from the data interface, not from
    // the value text.
    ISBCDataInterface* data = GetDUZData();
    if (data == nullptr)
        return;
    const EnumValue reported(kMESetupOrderEnum, data->getMEOrderType() != 0 ? 1 : 0);
    // Compared before the stored order is overwritten; afterwards the two would be equal.
    const bool changed = reported.value() != m_evCurrentOrder.value();
    // Replaced before the message is taken down, so that the No which follows shows the new order.
    m_evCurrentOrder = reported;
    showCurrentOrder();
    // The question asks to change the order the page showed: changed meanwhile (another panel, a recall), it is
    // withdrawn, as No, and nothing is sent.
    if (changed && m_bConfirming)
        takeDownOwnMessage();
}
