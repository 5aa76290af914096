/*
 * Fills in the starting greys of the colour buckets, routes a bucket console line to the colour it
 * names, and maps lamp values to bucket numbers. The line's work is done by the bucket's own
 * colour handler; only the bucket number is read here.
 */
#include "model/ColorBuckets.h"

#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

namespace {

// The multiviewer and lamp buckets start on a dark grey: 16-bit RGB 12779 in each component, converted.
constexpr unsigned char kFirstGreyBucket = 4;
// 4096 + 10932 = 15028; with neutral Cr and Cb this has no tint.
constexpr unsigned short kGreyY = ColorSettings::kBlackY + 10932;
} // namespace

ColorBucketsSettings::ColorBucketsSettings() {
    // Covers buckets 4 to 10; 0 to 3 stay as the base class built them.
    for (unsigned char i = kFirstGreyBucket; i < kColorBuckets; ++i) {
        ColorSettings& bucket = GetBucket(i);
        bucket.SetY(kGreyY);
        bucket.SetCr(ColorSettings::kNeutralChroma);
        bucket.SetCb(ColorSettings::kNeutralChroma);
    }
}

int ColorBucketsHandler::HandleCBUCKETS(Command* command, ColorBucketsCmdIF* cmd, ColorBucketsSetIF* set,
                                        ColorBucketsGetIF* get, ColorBucketsXMLIF* settings,
                                        ColorBucketsSetStatusIF* setStatus, ColorBucketsGetStatusIF* getStatus,
                                        ColorBucketsXMLIF* status) {
    // Comes before the bucket option is read, so an XML query needs no bucket number.
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    int bucket = 0;
    // The option is required: without a number the line is refused rather than falling back to
    // bucket 0.
    if (!command->GetInt(std::string("bucket"), bucket, 0, kColorBuckets - 1))
        return Reply(command, SYS_BAD_OPTION);
    // The bucket's colour handler answers the line itself.
    return ToBucket(static_cast<unsigned char>(bucket), command, cmd, set, get, settings, setStatus, getStatus, status);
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
    // Still SYS_OK: the caller recognises a lamp without a colour by COLOR_TYPE_NONE, not by the
    // return code.
    default:
        *bucket = COLOR_TYPE_NONE;
        break;
    }
    return SYS_OK;
}
