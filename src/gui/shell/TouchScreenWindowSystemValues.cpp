// Card status, link and system values reported by the controller.
#include "gui/shell/TouchScreenWindow.h"

#include "foundation/GuiSlotTranslation.h"
#include "foundation/PropertyNames.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/VerticalToolBar.h"
#include "gui/shell/MenuScreen.h"
#include "gui/shell/messages/ErrorManager.h"
#include "gui/shell/messages/MessageWindow.h"

#include <QRegularExpression>

#include <array>

namespace {

// A card that is present and running.
constexpr int kSysValCardRunning = 2;
// DVE card states that are no card failure either.
constexpr int kSysValDVEStarting = 1;
constexpr int kSysValDVEIdle = 4;
// A slot without a card, and a card state of no card.
constexpr int kSysValSlotEmpty = 0;
constexpr int kSysValFirstDVESlot = 9, kSysValLastDVESlot = 10;
// The last slot that reports; its report reloads both input bus maps.
constexpr int kSysValLastSlot = GuiFrameState::kSlots;
constexpr int kSysValMESlot = 8;
// Slots up to the M/E card's are not announced.
constexpr int kSysValLastUnannouncedSlot = kSysValMESlot;
constexpr int kSysValBusMapButtons = GuiFrameState::kBusRows;
// The input-card element of an input's name.
constexpr tag_eCardInputElement kSysValInputNameElement{1};
// The frame's address is one word; an address or host name never comes near this, and a longer word is cut
// rather than read past a fixed store.
constexpr int kSysValFrameAddressMaxChars = 255;

// The card kinds reported as "index, card state, rear card state, code state". An index outside the card
// records is refused. Input cards reread the names of their inputs [firstNameInput, firstNameInput + nameInputs)
// when they come up.
struct SysValCardStatusKind {
    const char* property;
    ModuleType type;
    int firstNameInput;
    int nameInputs;
};

constexpr SysValCardStatusKind kSysValCardStatusKinds[] = {
    {prop::ST_NICCard, MODULE_NATIVE_INPUT, 0, GuiFrameState::kNativeInputs},
    {prop::ST_UICCard, MODULE_UNIVERSAL_INPUT, 1, GuiFrameState::kUniversalInputs},
    {prop::ST_DVECard, MODULE_DVE, 0, 0},
    {prop::ST_NACCard, MODULE_NAC, 0, 0},
    {prop::ST_MVRCard, MODULE_MULTIVIEWER, 0, 0},
    {prop::ST_UOCCard, MODULE_UNIVERSAL_OUTPUT, 0, 0},
};

// The first N decimal integers of a text separated by white space; reading stops at the first word that is not
// one, and every number not read stays 0.
template <std::size_t N> std::array<int, N> sysValReadIntegers(const QString& text) {
    static const QRegularExpression kWhiteSpace(QStringLiteral("\\s+"));
    const QStringList words = text.split(kWhiteSpace, Qt::SkipEmptyParts);
    std::array<int, N> numbers{};
    for (std::size_t i = 0; i < N && i < static_cast<std::size_t>(words.size()); ++i) {
        bool isNumber = false;
        const int number = words[static_cast<qsizetype>(i)].toInt(&isNumber);
        if (!isNumber)
            break;
        numbers[i] = number;
    }
    return numbers;
}

// A whole text as a decimal integer; 0 when it is not one.
int sysValAsInteger(const QString& text) {
    return text.toInt();
}

void sysValStoreCardStates(CardStateInfo& record, int cardState, int rearCardState, int codeState) {
    record.iCardState = cardState;
    record.iRearCardState = rearCardState;
    record.iCodeState = codeState;
}

// Asks the controller, when there is one; without one the holder stays as it is.
void sysValAsk(IControllerInterface* controller, const QString& device, const char* property, QVariant* holder) {
    if (controller != nullptr)
        controller->GetValue(device, QString::fromLatin1(property), holder);
}

void sysValPostError(ErrorEnumType error, int p1) {
    if (ErrorManager* errors = ErrorManager::pErrorManagerSingleton)
        errors->postError(error, p1, 0, 0);
}

void sysValRemoveError(ErrorEnumType error, int p1) {
    if (ErrorManager* errors = ErrorManager::pErrorManagerSingleton)
        errors->removeError(error, p1, 0, 0);
}

// The frame's address and link state of a "FrameConnection" value: a word and a decimal number (0 when missing).
struct SysValFrameLink {
    QString address;
    int state = 0;
};

SysValFrameLink sysValReadFrameLink(const QString& value) {
    static const QRegularExpression kWhiteSpace(QStringLiteral("\\s+"));
    const QStringList words = value.split(kWhiteSpace, Qt::SkipEmptyParts);
    SysValFrameLink report;
    if (!words.isEmpty())
        report.address = words[0].left(kSysValFrameAddressMaxChars);
    if (words.size() > 1)
        report.state = sysValAsInteger(words[1]);
    return report;
}

// The error list's warning while a still-store task runs on the frame.
void sysValShowStillsTaskWarning(bool running) {
    ErrorManager* errors = ErrorManager::pErrorManagerSingleton;
    if (errors == nullptr)
        return;
    if (running)
        errors->postError(SysCardBkgdTaskWarning);
    else
        errors->removeError(SysCardBkgdTaskWarning, QString(), QString(), QString());
}

} // namespace

void TouchScreenWindow::handleStillsValue(const QString& device, const QString& property, const QString& value) {
    if (property != QLatin1String(prop::STL_MgrStillsState))
        return;
    const int task = sysValAsInteger(device);
    if (task < STILLS_STATE_LOADING || task > STILLS_STATE_ERASING)
        return;
    m_network.setStillsTaskState(task, sysValAsInteger(value) != 0);
    sysValShowStillsTaskWarning(isStillsBackgroundTaskInProgress());
}

void TouchScreenWindow::handleCardStatusValue(const QString&, const QString& property, const QString& value) {
    IControllerInterface* controller = GetFrameControlInterface();
    if (property == QLatin1String(prop::ST_Slot)) {
        const auto [slotNumber, state, type] = sysValReadIntegers<3>(value);
        // The setters ignore a slot the frame has not got; every slot above the M/E card's is still announced.
        const auto slot = static_cast<SlotNumber>(slotNumber);
        setSlotState(slot, static_cast<SlotState>(state));
        setCardType(slot, static_cast<ModuleType>(type));
        // A DVE slot reported empty holds no running card, whether or not the card's own state follows: the lost
        // card and the DVE menu are told as for a card that stops.
        if (state == kSysValSlotEmpty && (slotNumber == kSysValFirstDVESlot || slotNumber == kSysValLastDVESlot))
            if (CardStateInfo* dve = cardStateRecord(MODULE_DVE, slotNumber - kSysValFirstDVESlot)) {
                dve->iCardState = kSysValSlotEmpty;
                handleDVECardState(slot, kSysValSlotEmpty);
            }
        if (slotNumber <= kSysValLastUnannouncedSlot)
            return;
        emit signalCardStatusChanged(slot);
        if (slotNumber != kSysValLastSlot)
            return;
        for (const bool left : {true, false}) {
            QStringList rows;
            for (int button = 0; button < kSysValBusMapButtons; ++button) {
                QVariant holder(left);
                sysValAsk(controller, QString::number(button), prop::BusMap, &holder);
                rows.append(holder.toString());
            }
            initializeInputBusMapTable(rows, left);
        }
        return;
    }
    if (property == QLatin1String(prop::ST_MECard)) {
        const auto numbers = sysValReadIntegers<4>(value);
        sysValStoreCardStates(m_meCardState, numbers[1], numbers[2], numbers[3]);
        handleFrameCardErrors(MODULE_ME, 0, kSysValMESlot);
        emit signalCardStatusChanged(GUIGetSlotNumber(0, MODULE_ME));
        return;
    }
    for (const SysValCardStatusKind& kind : kSysValCardStatusKinds) {
        if (property != QLatin1String(kind.property))
            continue;
        const auto [index, cardState, rearCardState, codeState] = sysValReadIntegers<4>(value);
        CardStateInfo* record = cardStateRecord(kind.type, index);
        if (record == nullptr)
            return;
        sysValStoreCardStates(*record, cardState, rearCardState, codeState);
        const SlotNumber slot = GUIGetSlotNumber(static_cast<short>(index), kind.type);
        handleFrameCardErrors(kind.type, index, slot);
        if (cardState == kSysValCardRunning && kind.nameInputs > 0) {
            // One holder for the whole card: an input the controller does not answer keeps the name before it.
            QVariant holder;
            for (int input = kind.firstNameInput; input < kind.firstNameInput + kind.nameInputs; ++input) {
                const QString device = translateInputToDeviceString(kind.type, slot, input);
                sysValAsk(controller, device, prop::Name, &holder);
                UpdateInputCardSetting(device, holder.toString(), kSysValInputNameElement);
            }
        }
        if (kind.type == MODULE_DVE)
            handleDVECardState(slot, cardState);
        emit signalCardStatusChanged(slot);
        return;
    }
}

void TouchScreenWindow::handleDVECardState(SlotNumber slot, int cardState) {
    if (cardState == kSysValCardRunning) {
        setButtonEnabled(MENU_DVE, true);
        sysValRemoveError(DVECardLost, slot);
        return;
    }
    if (cardState == kSysValDVEStarting || cardState == kSysValDVEIdle) {
        sysValRemoveError(DVECardLost, slot);
        return;
    }
    // A failed card matters only while a keyer uses one of its channels.
    const auto unassigned = [](const CardDVEChannelInfo* channel) {
        return channel == nullptr || channel->iAssignment == CardDVEChannelInfo::kNotAssigned;
    };
    if (unassigned(getDVEMapPointer(slot, 1)) && unassigned(getDVEMapPointer(slot, 2)))
        sysValRemoveError(DVECardLost, slot);
    else
        sysValPostError(DVECardLost, slot);
    for (const CardStateInfo& card : m_dveCardStates)
        if (card.iCardState == kSysValCardRunning)
            return;
    const QList<TouchButton*> buttons = mainMenuBar()->buttons();
    if (buttons.size() > MENU_DVE) {
        buttons[MENU_DVE]->setChecked(false, true);
        buttons[MENU_DVE]->setEnabled(false);
    }
    if (isActiveScreen(MENU_DVE))
        MenuScreen::showScreen(QString::fromLatin1(getMenuScreen(MENU_SYSTEM)));
}

void TouchScreenWindow::handleFrameConnectionValue(const QString& device, const QString& property,
                                                   const QString& value) {
    const SysValFrameLink report = sysValReadFrameLink(value);
    const bool connected = report.state != 0;
    if (connected == m_network.getEnetInfoConnected(NIC_INFO_FRAME) &&
        report.address == m_network.getEnetInfoIPAddr(NIC_INFO_FRAME))
        return;
    handleMessageWindowDisplay(device, property, value);
    if (!connected) {
        // Without the frame no card is known until the next connection reports them again.
        for (int slot = 1; slot <= kSlots; ++slot) {
            setSlotState(static_cast<SlotNumber>(slot), SlotState{0});
            setCardType(static_cast<SlotNumber>(slot), MODULE_NONE);
        }
        sysValStoreCardStates(m_meCardState, 0, 0, 2);
        for (int card = 0; card < kInputSlots; ++card) {
            sysValStoreCardStates(m_nicCardStates[card], 0, 0, 2);
            sysValStoreCardStates(m_uicCardStates[card], 0, 0, 2);
        }
        // Nor any still-store task on it: the next connection reports a task still running.
        for (int task = STILLS_STATE_LOADING; task <= STILLS_STATE_ERASING; ++task)
            m_network.setStillsTaskState(task, false);
        sysValShowStillsTaskWarning(false);
        // Nor its initialising: a frame that comes back still initialising says so afresh.
        m_bFrameInitialising = false;
    }
    m_network.setEnetInfoIPAddr(NIC_INFO_FRAME, report.address);
    m_network.setEnetInfoConnected(NIC_INFO_FRAME, connected);
    const bool cameBack = connected && m_bFrameLinkReportedLost;
    m_bFrameLinkReportedLost = !connected;
    offerConfigurationYes();
    setUpMainMenuButtons();
    if (cameBack)
        showControllerState();
    emit signalNetworkSettingChanged(NIC_INFO_FRAME);
}

void TouchScreenWindow::handleEnetValue(const QString& device, const QString&, const QString& value) {
    const QStringList fields = value.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    if (fields.size() < 2)
        return;
    const unsigned number = fields[0].toUInt();
    if (number >= static_cast<unsigned>(NetworkMediaState::kLinks))
        return;
    const auto link = static_cast<eNICInfo>(number);
    const QString& datum = fields[1];
    if (device == QLatin1String(propword::Status))
        m_network.setEnetInfoConnected(link, datum.toUInt() != 0);
    else if (device == QLatin1String(propword::DHCP_Mode))
        m_network.setEnetInfoDHCPMode(link, static_cast<tag_eDHCPMode>(datum.toUInt()));
    else if (device == QLatin1String(propword::IP_Actual))
        m_network.setEnetInfoIPAddr(link, datum);
    else if (device == QLatin1String(propword::Netmask))
        m_network.setEnetInfoNetmaskAddr(link, datum);
    else if (device == QLatin1String(propword::MAC))
        m_network.setEnetInfoMACAddr(link, datum);
    else
        return;
    emit signalNetworkSettingChanged(link);
}

void TouchScreenWindow::handleMiscValue(const QString& device, const QString& property, const QString& value) {
    if (property == QLatin1String(prop::MISC_FineAdjust)) {
        m_bFineAdjustMode = sysValAsInteger(value) != 0;
    } else if (property == QLatin1String(prop::MISC_Format)) {
        if (device == QLatin1String(propword::Input))
            m_inputFormats = value.split(QLatin1Char(','), Qt::KeepEmptyParts);
        else if (device == QLatin1String(propword::EDID))
            m_edidFormats = value.split(QLatin1Char(','), Qt::KeepEmptyParts);
    } else if (property == QLatin1String(prop::MISC_MEOrder)) {
        m_iMEOrderType = sysValAsInteger(value);
        passToScreen(MENU_SYSTEM_OTHER_SETUP, device, property, value);
    } else if (property == QLatin1String(prop::MISC_MELock)) {
        m_iMELockMode = sysValAsInteger(value);
        passToScreen(MENU_SYSTEM_OTHER_SETUP, device, property, value);
        passToScreen(MENU_KEYER, device, property, value);
    }
}

void TouchScreenWindow::handleSoftwareUpdateValue(const QString&, const QString&, const QString& value) {
    m_bCodeUpgradeInProgress = sysValAsInteger(value) != 0;
}

void TouchScreenWindow::handleInitValue(const QString&, const QString& property, const QString& value) {
    // The controller sends 0 while it starts and 1 when its main loop runs.
    if (property == QLatin1String(prop::Init_State))
        mainMenuBar()->setEnabled(sysValAsInteger(value) == 1);
}

void TouchScreenWindow::handleVX2ConfigValue(const QString&, const QString&, const QString& value) {
    MessageWindow* question = configQuestionWindow();
    if (question == nullptr)
        return;
    if (sysValAsInteger(value) != 0) {
        // The frame already matches the configuration.
        disconnect(question, nullptr, this, nullptr);
        question->hide();
        return;
    }
    askConfigurationQuestion();
}

void TouchScreenWindow::askConfigurationQuestion() {
    MessageWindow* question = configQuestionWindow();
    if (question == nullptr)
        return;
    question->display(QStringLiteral("ZRV-5300 not setup in 5104 configuration.\nPress Yes to configure the system. "
                                     "Press No to exit the application and leave the settings as is."),
                      QStringLiteral("Invalid ZRV-5104 configuration"), eSeverityCautionYesNo, true);
    m_iConfigQuestion = question->messageNumber();
    // A question put twice is still answered once: the answer first drops every connection, also the repeated one.
    // Its No ends the program, so only the frame's report that the configuration is right takes it down unanswered,
    // and that leaves nothing to do.
    question->bindAnswer(
        this, [this](eMessageWindowButton answer) { onMessageWindowButtonClick(answer); }, [] {});
    offerConfigurationYes();
}

// Yes resets and saves the controller's configuration together with the frame's: without the frame only the
// controller's half would happen, so the question waits for the link. No, which ends the program, stays offered.
void TouchScreenWindow::offerConfigurationYes() {
    MessageWindow* question = configQuestionWindow();
    if (question == nullptr || !question->isVisible() || question->messageNumber() != m_iConfigQuestion)
        return;
    constexpr int kYes = 2;
    if (TouchButton* yes = question->buttons().value(kYes))
        yes->setEnabled(!m_bFrameLinkReportedLost);
}
