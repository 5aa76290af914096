// Observer handlers: the frame link's state, the frame's own network interface and software version, slot and card
// states, the system card's hardware status, the frame state and the blanking mode (events 0-23).
#include "bridge/events/EventHelpers.h"

#include "foundation/PropertyNames.h"
#include "frame/CtrlHandler.h"
#include "frame/Frame.h"
#include "live/DVECard.h"
#include "live/Enet.h"
#include "live/MECard.h"
#include "live/MVCard.h"
#include "live/NACard.h"
#include "live/NICard.h"
#include "live/SystemCard.h"
#include "live/UICard.h"
#include "live/UOCard.h"

namespace {

// Most of these go on as the text they came in; the GUI reads it.
template <const char* Device, const char* Property> int SendEventText(EventContext& context) {
    SendChange(context, QString::fromLatin1(Device), Property, context.text);
    return 0;
}

// The frame's own interface is interface 2 of the network properties; the device names the item.
template <const char* Item> int SendFrameNetworkItem(EventContext& context) {
    SendChange(context, QString::fromLatin1(Item), prop::Enet, QStringLiteral("2 ") + context.text);
    return 0;
}

// The blanking mode is user preference 5.
int SendBlankingMode(EventContext& context) {
    const auto fields = ReadIntFields<1>(context.rawText);
    SendChange(context, QStringLiteral("5"), prop::USR_SetPrefProperty, fields[0]);
    return 0;
}

constexpr char kNone[] = "";
constexpr char kFrame[] = "Frame";

constexpr EventRow kFrameStatusRows[] = {
    {CtrlHandler::kEventFrameConnection, SendEventText<propword::ALL, prop::FrameConnection>},
    {Enet::kEventNetMask, SendFrameNetworkItem<propword::Netmask>},
    {Enet::kEventMACAddress, SendFrameNetworkItem<propword::MAC>},
    {Enet::kEventDHCPMode, SendFrameNetworkItem<propword::DHCP_Mode>},
    {Frame::kEventSWVersion, SendEventText<kFrame, prop::Ver>},
    {Frame::kEventSlot, SendEventText<kNone, prop::ST_Slot>},
    {NICard::kEventCard, SendEventText<kNone, prop::ST_NICCard>},
    {UICard::kEventCard, SendEventText<kNone, prop::ST_UICCard>},
    {MECard::kEventCard, SendEventText<kNone, prop::ST_MECard>},
    {UOCard::kEventCard, SendEventText<kNone, prop::ST_UOCCard>},
    {DVECard::kEventCard, SendEventText<kNone, prop::ST_DVECard>},
    {MVCard::kEventCard, SendEventText<kNone, prop::ST_MVRCard>},
    {NACard::kEventCard, SendEventText<kNone, prop::ST_NACCard>},
    {SystemCard::kEventCardState, SendEventText<prop::FRM_SysCardStatus, prop::FRM_HwStateProperty>},
    {SystemCard::kEventCodeState, SendEventText<prop::FRM_SysCodeState, prop::FRM_HwStateProperty>},
    {Frame::kEventBlackingMode, SendBlankingMode},
    {Frame::kEventFrameState, SendEventText<kNone, prop::FrameStatus>},
    {SystemCard::kEventFanTrayPresent, SendEventText<prop::FRM_FanTrayStatus, prop::FRM_HwStateProperty>},
    {SystemCard::kEventCompactFlashPresent, SendEventText<prop::FRM_SysCardCFStatus, prop::FRM_HwStateProperty>},
    {SystemCard::kEventDDRMemoryPresent, SendEventText<prop::FRM_SysCardDDRStatus, prop::FRM_HwStateProperty>},
};

} // namespace

std::span<const EventRow> FrameStatusEvents() {
    return kFrameStatusRows;
}
