/*
 * Reads DVE settings by property name from the GUI's cached records and sends changed values to
 * the frame. A getter searches its table of rows for the property and calls that row's function on
 * the key frame's or the channel's record. A sender uses the matching getter for the current
 * value, adds a relative step to it, limits the result and sends it. The cache is not written
 * here, so a later step starts from whatever the cache holds by then. The senders do not consult
 * AllowDVEAdjustment.
 */
#include "gui/controls/DVESettingAccess.h"

#include "foundation/Debug.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "foundation/XPTTranslation.h"
#include "gui/controls/CardDVEChannelInfo.h"
#include "gui/kit/DUZUtilities.h"

#include <cstdint>

namespace {

// The result points into the cache and is null when there is no cache, so callers must test it.
// The channel must fit in 8 bits, since the cast drops the rest: 257 would look up channel 1.
DVEKeyFrameInfo* CachedKeyFrame(SlotNumber slot, unsigned short channel, unsigned char keyFrame) {
    ISBCDataInterface* cache = GetDUZData();
    return cache != nullptr ? cache->getDVEKeyFramePointer(slot, static_cast<unsigned char>(channel), keyFrame)
                            : nullptr;
}

CardDVEChannelInfo* CachedChannel(SlotNumber slot, unsigned short channel) {
    ISBCDataInterface* cache = GetDUZData();
    return cache != nullptr ? cache->getDVEMapPointer(slot, static_cast<unsigned char>(channel)) : nullptr;
}

// Makes the QVariant hold a 16-bit integer instead of an int; the value must lie between -32768
// and 32767.
QVariant Short(int value) {
    return QVariant::fromValue(static_cast<int16_t>(value));
}

// One readable setting: read from the key frame's record, or (channel set) from the channel's.
struct DVESettingRow {
    // Exactly one of the two functions must be set: the reader tries keyFrame and otherwise calls
    // channel without testing it.
    const char* property;
    QVariant (*keyFrame)(const DVEKeyFrameInfo&);
    QVariant (*channel)(const CardDVEChannelInfo&);
};

// clang-format off
const DVESettingRow kGenericKFSettings[] = {
    {prop::DVEKF_AdvHVStbRate, [](const DVEKeyFrameInfo& k) { return QVariant(k.uStrobeRate); }, nullptr},
    {prop::DVEB_ShadowEdgeWidth, [](const DVEKeyFrameInfo& k) { return QVariant(k.uShadowEdgeWidth); }, nullptr},
    {prop::DVEB_ShadowOpacity, [](const DVEKeyFrameInfo& k) { return QVariant(k.fShadowOpacity); }, nullptr},
    {prop::DVEB_BorderWidth, [](const DVEKeyFrameInfo& k) { return QVariant(k.fBorderWidth); }, nullptr},
    {prop::DVEKF_Opacity, [](const DVEKeyFrameInfo& k) { return QVariant(k.fOpacity); }, nullptr},
    {prop::DVEKF_AdvMotionThreshold, nullptr, [](const CardDVEChannelInfo& c) { return QVariant(c.iMotionThreshold); }},
    {prop::DVEKF_AdvSharpness, nullptr, [](const CardDVEChannelInfo& c) { return Short(c.sharpness); }},
    {prop::DVEKF_AdvFLicker, nullptr, [](const CardDVEChannelInfo& c) { return Short(c.flicker); }},
};

// A property must stand in the table of the getter that is asked for it; the two tables are not
// searched together.
const DVESettingRow kColorSettings[] = {
    {prop::DVEV_Brightness, [](const DVEKeyFrameInfo& k) { return Short(k.video.brightness); }, nullptr},
    {prop::DVEV_Contrast, [](const DVEKeyFrameInfo& k) { return Short(k.video.contrast); }, nullptr},
    {prop::DVEV_RedBright, [](const DVEKeyFrameInfo& k) { return Short(k.video.redBrightness); }, nullptr},
    {prop::DVEV_GreenBright, [](const DVEKeyFrameInfo& k) { return Short(k.video.greenBrightness); }, nullptr},
    {prop::DVEV_BlueBright, [](const DVEKeyFrameInfo& k) { return Short(k.video.blueBrightness); }, nullptr},
    {prop::DVEV_RedContrast, [](const DVEKeyFrameInfo& k) { return Short(k.video.redContrast); }, nullptr},
    {prop::DVEV_GreenContrast, [](const DVEKeyFrameInfo& k) { return Short(k.video.greenContrast); }, nullptr},
    {prop::DVEV_BlueContrast, [](const DVEKeyFrameInfo& k) { return Short(k.video.blueContrast); }, nullptr},
    {prop::DVEV_Hue, [](const DVEKeyFrameInfo& k) { return Short(k.video.hue); }, nullptr},
    {prop::DVEV_Saturation, [](const DVEKeyFrameInfo& k) { return Short(k.video.saturation); }, nullptr},
};
// clang-format on

template <std::size_t N>
QVariant ReadDVESetting(const DVESettingRow (&rows)[N], const char* reader, SlotNumber slot, unsigned short channel,
                        unsigned char keyFrame, const QString& property) {
    // The key frame's record is needed even for settings kept per channel: without it, sharpness
    // too comes back invalid, and no warning is printed.
    const DVEKeyFrameInfo* record = CachedKeyFrame(slot, channel, keyFrame);
    if (record == nullptr)
        return {};
    for (const DVESettingRow& row : rows) {
        if (property != QLatin1String(row.property))
            continue;
        if (row.keyFrame != nullptr)
            return row.keyFrame(*record);
        // Fetched only for a row that needs it.
        const CardDVEChannelInfo* channelRecord = CachedChannel(slot, channel);
        return channelRecord != nullptr ? row.channel(*channelRecord) : QVariant();
    }
    // Reached only when no row matches. The invalid result stops a relative send, but an absolute
    // value is still sent.
    DebugPrintf("WARNING!!! %s() called but not handled %s", reader, property.toStdString().c_str());
    return {};
}

using DVESettingReader = QVariant (*)(SlotNumber, unsigned short, unsigned char, const QString&);

void SendDVESetting(DVESettingReader read, SlotNumber slot, unsigned short channel, unsigned char keyFrame,
                    const QString& property, const QVariant& value, const QVariant& minimum, const QVariant& maximum,
                    bool relative) {
    // Read for every send, so that a property the reader does not handle is reported for an absolute value too.
    const QVariant current = read(slot, channel, keyFrame, property);
    QVariant next = value;
    if (relative) {
        // An invalid QVariant converts to 0, so without this test a step of 5 would go out as the
        // value 5. An absolute value needs no cached one and passes.
        if (!current.isValid()) {
            ErrorPrintf("%s: no cached value to step from; the step %s is not sent", property.toStdString().c_str(),
                        value.toString().toStdString().c_str());
            return;
        }
        // The sum is a double whatever type the cached value had; an absolute value keeps the type
        // the caller gave it.
        next = current.toDouble() + value.toDouble();
    }
    // Limits absolute and relative values alike, comparing them as doubles. With 98 cached, a step
    // of 5 and limits 0 and 100, the sum 103 becomes 100. The limit itself is sent, in its own
    // type, and an invalid limit counts as 0.
    if (minimum.toDouble() > next.toDouble())
        next = minimum;
    else if (maximum.toDouble() < next.toDouble())
        next = maximum;
    DUZUtilities::FrameSetValue(TranslateDVESlotToString(slot, channel, keyFrame), property, next);
}

} // namespace

QVariant GetDVEGenericKFSetting(SlotNumber slot, unsigned short channel, unsigned char keyFrame,
                                const QString& property) {
    return ReadDVESetting(kGenericKFSettings, "GetDVEGenericKFSetting", slot, channel, keyFrame, property);
}

QVariant GetDVEColorSetting(SlotNumber slot, unsigned short channel, unsigned char keyFrame, const QString& property) {
    return ReadDVESetting(kColorSettings, "GetDVEColorSetting", slot, channel, keyFrame, property);
}

void SendDVEGenericKFSetting(SlotNumber slot, unsigned short channel, unsigned char keyFrame, const QString& property,
                             const QVariant& value, const QVariant& minimum, const QVariant& maximum, bool relative) {
    SendDVESetting(GetDVEGenericKFSetting, slot, channel, keyFrame, property, value, minimum, maximum, relative);
}

void SendDVEColorSetting(SlotNumber slot, unsigned short channel, unsigned char keyFrame, const QString& property,
                         const QVariant& value, const QVariant& minimum, const QVariant& maximum, bool relative) {
    SendDVESetting(GetDVEColorSetting, slot, channel, keyFrame, property, value, minimum, maximum, relative);
}

// The tests go in order and the first that applies decides. Without a record, or with iTBarME at
// 0, adjusting is allowed even if bArmed is set. Otherwise bArmed forbids it, and bTBarIgnore
// counts only when bArmed is false: with iTBarME 2, bArmed false and bTBarIgnore true the answer
// is false.
bool AllowDVEAdjustment(const CardDVEChannelInfo* channel) {
    if (channel == nullptr || channel->iTBarME == 0)
        return true;
    if (channel->bArmed)
        return false;
    return !channel->bTBarIgnore;
}
