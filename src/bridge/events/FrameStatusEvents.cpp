// Observer handlers: the frame link's state, the frame's own network interface and software version, slot and card
// states, the system card's hardware status, the frame state and the blanking mode (events 0-23).
#include "bridge/events/EventHelpers.h"

namespace {

// Most of these go on as the text they came in; the GUI reads it.
template <const char* Device, const char* Property> int SendEventText(EventContext& context) {
    SendChange(context, QString::fromLatin1(Device), Property, context.text);
    return 0;
}

// The frame's own interface is interface 2 of the network properties; the device names the item.
template <const char* Item> int SendFrameNetworkItem(EventContext& context) {
    SendChange(context, QString::fromLatin1(Item), "Enet", QStringLiteral("2 ") + context.text);
    return 0;
}

// The blanking mode is user preference 5.
int SendBlankingMode(EventContext& context) {
    const auto fields = ReadIntFields<1>(context.rawText);
    SendChange(context, QStringLiteral("5"), "USR_SetPrefProperty", fields[0]);
    return 0;
}

constexpr char kNone[] = "";
constexpr char kAll[] = "ALL";
constexpr char kFrame[] = "Frame";
constexpr char kNetmask[] = "Netmask";
constexpr char kMAC[] = "MAC";
constexpr char kDHCPMode[] = "DHCP_Mode";
constexpr char kSysCardStatus[] = "FRM_SysCardStatus";
constexpr char kSysCodeState[] = "FRM_SysCodeState";
constexpr char kFanTrayStatus[] = "FRM_FanTrayStatus";
constexpr char kSysCardCFStatus[] = "FRM_SysCardCFStatus";
constexpr char kSysCardDDRStatus[] = "FRM_SysCardDDRStatus";

constexpr char kFrameConnection[] = "FrameConnection";
constexpr char kVer[] = "Ver";
constexpr char kSlot[] = "ST_Slot";
constexpr char kNICCard[] = "ST_NICCard";
constexpr char kUICCard[] = "ST_UICCard";
constexpr char kMECard[] = "ST_MECard";
constexpr char kUOCCard[] = "ST_UOCCard";
constexpr char kDVECard[] = "ST_DVECard";
constexpr char kMVRCard[] = "ST_MVRCard";
constexpr char kNACCard[] = "ST_NACCard";
constexpr char kHwState[] = "FRM_HwStateProperty";
constexpr char kFrameStatus[] = "FrameStatus";

constexpr EventRow kFrameStatusRows[] = {
    {0, SendEventText<kAll, kFrameConnection>},
    {1, SendFrameNetworkItem<kNetmask>},
    {2, SendFrameNetworkItem<kMAC>},
    {3, SendFrameNetworkItem<kDHCPMode>},
    {4, SendEventText<kFrame, kVer>},
    {5, SendEventText<kNone, kSlot>},
    {6, SendEventText<kNone, kNICCard>},
    {7, SendEventText<kNone, kUICCard>},
    {8, SendEventText<kNone, kMECard>},
    {10, SendEventText<kNone, kUOCCard>},
    {11, SendEventText<kNone, kDVECard>},
    {12, SendEventText<kNone, kMVRCard>},
    {13, SendEventText<kNone, kNACCard>},
    {14, SendEventText<kSysCardStatus, kHwState>},
    {15, SendEventText<kSysCodeState, kHwState>},
    {18, SendBlankingMode},
    {19, SendEventText<kNone, kFrameStatus>},
    {20, SendEventText<kFanTrayStatus, kHwState>},
    {22, SendEventText<kSysCardCFStatus, kHwState>},
    {23, SendEventText<kSysCardDDRStatus, kHwState>},
};

} // namespace

std::span<const EventRow> FrameStatusEvents() {
    return kFrameStatusRows;
}
