#include "model/ColorBuckets.h"

#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

namespace {

// The multiviewer and lamp buckets start on a dark grey: 16-bit RGB 12779 in each component, converted.
constexpr unsigned char kFirstGreyBucket = 4;
constexpr unsigned short kGreyY = ColorSettings::kBlackY + 10932;
} // namespace

ColorBucketsSettings::ColorBucketsSettings() : EntityRecord(0, DL_ClrBkts) {
    for (unsigned char i = 0; i < kColorBuckets; ++i) {
        m_buckets[i].Init(i, DL_Color);
        if (i < kFirstGreyBucket)
            continue;
        m_buckets[i].SetY(kGreyY);
        m_buckets[i].SetCr(ColorSettings::kNeutralChroma);
        m_buckets[i].SetCb(ColorSettings::kNeutralChroma);
    }
}

ColorBucketsStatus::ColorBucketsStatus() : EntityRecord(0, DL_ClrBkts) {
    for (unsigned char i = 0; i < kColorBuckets; ++i)
        m_buckets[i].Init(i, DL_Color);
}

ColorBucketsHandler::ColorBucketsHandler() : EntityHandler(0, DL_ClrBkts) {
    for (unsigned char i = 0; i < kColorBuckets; ++i)
        m_buckets[i] = ColorHandler(i, DL_Color);
}

int ColorBucketsHandler::ProcessCmd(Command* command, ColorBucketsCmdIF* cmd, ColorBucketsSetIF* set,
                                    ColorBucketsGetIF* get, ColorBucketsXMLIF* settings,
                                    ColorBucketsSetStatusIF* setStatus, ColorBucketsGetStatusIF* getStatus,
                                    ColorBucketsXMLIF* status) {
    if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    if (command->GetCommand() != kCmdCBUCKETS)
        return Reply(command, SYS_CMD_UNKNOWN);
    return HandleCBUCKETS(command, cmd, set, get, settings, setStatus, getStatus, status);
}

int ColorBucketsHandler::HandleCBUCKETS(Command* command, ColorBucketsCmdIF* cmd, ColorBucketsSetIF* set,
                                        ColorBucketsGetIF* get, ColorBucketsXMLIF* settings,
                                        ColorBucketsSetStatusIF* setStatus, ColorBucketsGetStatusIF* getStatus,
                                        ColorBucketsXMLIF* status) {
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    int bucket = 0;
    if (!command->GetInt(std::string("bucket"), bucket, 0, kColorBuckets - 1))
        return Reply(command, SYS_BAD_OPTION);
    // The bucket's colour handler answers the line itself.
    const auto b = static_cast<unsigned char>(bucket);
    return m_buckets[b].ProcessCmd(command, cmd->GetColorCmdIF(b), set->GetColorSetIF(b), get->GetColorGetIF(b),
                                   settings->GetColorXMLIF(b), setStatus->GetColorSetStatusIF(b),
                                   getStatus->GetColorGetStatusIF(b), status->GetColorXMLIF(b));
}

int TranslateLEDValueToColorBucket(eLEDValue lamp, eColorType* bucket) {
    if (bucket == nullptr)
        return SYS_NULL_ARGUMENT;
    switch (lamp) {
    case LED_ON:
        *bucket = eColorType{9};
        break;
    case LED_AMBER:
        *bucket = eColorType{10};
        break;
    case LED_RED:
    case LED_DIM_RED:
        *bucket = eColorType{8};
        break;
    default:
        *bucket = COLOR_TYPE_NONE;
        break;
    }
    return SYS_OK;
}
