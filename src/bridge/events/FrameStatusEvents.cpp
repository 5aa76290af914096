// Observer handlers: the frame link's state, the frame's own network interface and software version, slot and card
// states, the system card's hardware status, the frame state and the blanking mode (events 0-23).
#include "bridge/events/EventHelpers.h"

#include "foundation/PropertyNames.h"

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
constexpr char kAll[] = "ALL";
constexpr char kFrame[] = "Frame";

constexpr EventRow kFrameStatusRows[] = {
    {0, SendEventText<kAll, prop::FrameConnection>},
    {1, SendFrameNetworkItem<propword::Netmask>},
    {2, SendFrameNetworkItem<propword::MAC>},
    {3, SendFrameNetworkItem<propword::DHCP_Mode>},
    {4, SendEventText<kFrame, prop::Ver>},
    {5, SendEventText<kNone, prop::ST_Slot>},
    {6, SendEventText<kNone, prop::ST_NICCard>},
    {7, SendEventText<kNone, prop::ST_UICCard>},
    {8, SendEventText<kNone, prop::ST_MECard>},
    {10, SendEventText<kNone, prop::ST_UOCCard>},
    {11, SendEventText<kNone, prop::ST_DVECard>},
    {12, SendEventText<kNone, prop::ST_MVRCard>},
    {13, SendEventText<kNone, prop::ST_NACCard>},
    {14, SendEventText<prop::FRM_SysCardStatus, prop::FRM_HwStateProperty>},
    {15, SendEventText<prop::FRM_SysCodeState, prop::FRM_HwStateProperty>},
    {18, SendBlankingMode},
    {19, SendEventText<kNone, prop::FrameStatus>},
    {20, SendEventText<prop::FRM_FanTrayStatus, prop::FRM_HwStateProperty>},
    {22, SendEventText<prop::FRM_SysCardCFStatus, prop::FRM_HwStateProperty>},
    {23, SendEventText<prop::FRM_SysCardDDRStatus, prop::FRM_HwStateProperty>},
};

} // namespace

std::span<const EventRow> FrameStatusEvents() {
    return kFrameStatusRows;
}
