/*
 * Carries model changes to the GUI. ObserverUpdate gathers the current GUI, panel hub, translator
 * and frame objects into a context, looks up the event's table row and handler, runs the handler
 * and then passes the raw text to the remote panels where the row asks for it. The network card
 * senders take a shorter path: each joins the card number and its value into one text and sends
 * that as a single property change. A separate helper builds the device text of a connector.
 */
#include "bridge/MenuCtrlInterface.h"

#include "bridge/events/EventFamilies.h"
#include "bridge/events/EventHelpers.h"
#include "foundation/Debug.h"
#include "foundation/GuiControl.h"
#include "foundation/PropertyNames.h"
#include "foundation/RemotePanelTranslatorIF.h"
#include "foundation/SysErrors.h"
#include "foundation/TextEncoding.h"
#include "frame/Frame.h"
#include "frame/SlotTranslation.h"
#include "link/ControllerGlobals.h"
#include "live/BusTranslator.h"

#include <cstdio>

namespace {
int SendEnet(const char* device, const QString& value) {
    return SendToGui(device, prop::Enet, value);
}

QString CardAnd(eNICNum card, const QString& text) {
    return QString::number(static_cast<int>(card)) + QLatin1Char(' ') + text;
}
} // namespace

MenuCtrlInterface::MenuCtrlInterface() : m_pMutex(std::make_unique<GenericMUTEX>("MenuCtrlInterface mutex")) {}

MenuCtrlInterface::~MenuCtrlInterface() {
    // Waits for a registration under way.
    m_pMutex->getMutex();
    m_pMutex->releaseMutex();
}

int MenuCtrlInterface::ObserverUpdate(eFrameListenerEvent event, char* text) {
    if (text == nullptr)
        return SYS_MISSING_IF;
    EventContext context;
    context.event = event;
    context.rawText = text;
    context.gui = GetGUIControl();
    context.translator = GetBusTranslator();
    context.panel = GetCtrlMainMgr();
    context.frame = GetFrame();
    // The live objects' texts are UTF-8, as the data store and the links give them.
    context.text = TextFromUtf8(text);
    context.settings = GetFrameSettings();
    context.status = GetFrameStatus();
    context.remotePanels = getRemotePanelTranslator();
    // Only the GUI and the panel hub are required here. A handler must allow for a null
    // translator, frame, settings or status, since the context passes these on as they were found.
    if (context.gui == nullptr || context.panel == nullptr)
        return SYS_MISSING_IF;
    if (event > kLastObserverEvent)
        return SYS_OK;
    const ObserverEvent* row = FindObserverEvent(event);
    if (row == nullptr)
        return SYS_OK;
    int status = SYS_OK;
    // A row without a handler leaves the status at SYS_OK and can still be passed to the remote
    // panels.
    if (EventHandler handler = FindEventHandler(event))
        status = handler(context);
    // Runs after the handler and whatever its status, so a failed lookup does not keep the event
    // from the panels.
    if (row->toRemotePanels && context.remotePanels != nullptr)
        context.remotePanels->ProcessObserverUpdate(event, text);
    // A negative status from any other row is dropped and the model sees SYS_OK.
    if (row->reportsStatus && status < 0) {
        ErrorPrintf("MenuCtrlInterface::ObserverUpdate: Event %d|%s, Error %d", event, text, status);
        return status;
    }
    return SYS_OK;
}

int MenuCtrlInterface::SendNICDHCPMode(eNICNum card, tag_eDHCPMode mode) {
    return SendEnet(propword::DHCP_Mode, CardAnd(card, QString::number(static_cast<int>(mode))));
}

int MenuCtrlInterface::SendNICActiveIPAddr(eNICNum card, const QString& address) {
    return SendEnet(propword::IP_Actual, CardAnd(card, address));
}

int MenuCtrlInterface::SendNICNetmask(eNICNum card, const QString& mask) {
    return SendEnet(propword::Netmask, CardAnd(card, mask));
}

int MenuCtrlInterface::SendNICMAC(eNICNum card, const QString& mac) {
    return SendEnet(propword::MAC, CardAnd(card, mac));
}

int MenuCtrlInterface::SendNICStatus(eNICNum card, bool running) {
    return SendEnet(propword::Status, CardAnd(card, QString::number(running ? 1 : 0)));
}

MenuCtrlInterface pMenuCtrl;

MenuCtrlInterface* GetMenuCtrlInterface() {
    return &pMenuCtrl;
}

// The buffer must hold kInputDeviceTextSize bytes. The longest text is a one-digit module, a
// six-character short, a five-digit sub and an eleven-character connector with three blanks, 26 in
// all, plus the terminator. With a slot offset of 2, universal input number 3, sub 0, connector 1
// gives "2 5 0 1".
void TranslateInputTypeParentToString(eInputTypeParent parent, unsigned short number, unsigned short sub,
                                      tag_eConnectorType connector, char* out) {
    const int connectorNumber = static_cast<int>(connector);
    switch (parent) {
    case INPUT_TYPE_PARENT_UNIVERSAL_INPUT:
        std::snprintf(out, kInputDeviceTextSize, "%d %d %d %d", static_cast<int>(MODULE_UNIVERSAL_INPUT),
                      static_cast<short>(number + GetUICSlotOffset()), sub, connectorNumber);
        break;
    case INPUT_TYPE_PARENT_NATIVE_INPUT:
        std::snprintf(out, kInputDeviceTextSize, "%d %d %d %d", static_cast<int>(MODULE_NATIVE_INPUT),
                      static_cast<short>(number + GetNICSlotOffset()), sub, connectorNumber);
        break;
    case INPUT_TYPE_PARENT_UO_CHANNEL:
        std::snprintf(out, kInputDeviceTextSize, "%d %d %d", static_cast<int>(MODULE_UNIVERSAL_OUTPUT),
                      static_cast<short>(number), sub);
        break;
    default:
        std::snprintf(out, kInputDeviceTextSize, "%d %d %d %d", static_cast<int>(MODULE_ME), static_cast<short>(number),
                      sub, connectorNumber);
        break;
    }
}
