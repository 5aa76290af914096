// The output converter set-up pages' properties: one channel of a universal output card, named by an output device
// ("module slot output"): its output timing, its format and picture processing, its colour correction, and the copy
// of a whole channel onto another or its reset to defaults.
#include "frame/Frame.h"

#include "foundation/DataLabels.h"
#include "foundation/PropertyNames.h"
#include "frame/DeviceParams.h"
#include "frame/SlotTranslation.h"
#include "link/ControllerGlobals.h"
#include "link/FrameComm.h"
#include "model/VideoFormat.h"

#include <optional>

namespace {

// Each timing property edits one value of the channel's current format; the container refuses values outside the
// range the other timing values allow. The unsigned ones keep the low 16 bits of the value.
using TimingSetter = int (*)(VideoFormatContainer& format, int value);
const struct {
    const char* property;
    TimingSetter set;
} kUOCTimingEdits[] = {
    {prop::UOCT_HPos, [](VideoFormatContainer& f, int v) { return f.FormatSetHorPositionPixels(v); }},
    {prop::UOCT_HActive,
     [](VideoFormatContainer& f, int v) { return f.FormatSetHorActivePixels(static_cast<unsigned short>(v)); }},
    {prop::UOCT_HSync,
     [](VideoFormatContainer& f, int v) { return f.FormatSetHorSyncPixels(static_cast<unsigned short>(v)); }},
    {prop::UOCT_HTotal,
     [](VideoFormatContainer& f, int v) { return f.FormatSetHorTotalPixels(static_cast<unsigned short>(v)); }},
    {prop::UOCT_VPos, [](VideoFormatContainer& f, int v) { return f.FormatSetVertPositionLines(v); }},
    {prop::UOCT_VActive,
     [](VideoFormatContainer& f, int v) { return f.FormatSetVertActiveLines(static_cast<unsigned short>(v)); }},
    {prop::UOCT_VSync,
     [](VideoFormatContainer& f, int v) { return f.FormatSetVertSyncLines(static_cast<unsigned short>(v)); }},
    {prop::UOCT_VTotal,
     [](VideoFormatContainer& f, int v) { return f.FormatSetVertTotalLines(static_cast<unsigned short>(v)); }},
};

// Channel settings written unchanged as one element each; the channel entity checks them when it applies them.
constexpr struct {
    const char* property;
    eDataLabel element;
} kUOCChannelElements[] = {
    {prop::UOC_DeInterlace, DL_Deint},     {prop::UOC_MotionThreshold, DL_Motion},   {prop::UOC_Sharpness, DL_Sharp},
    {prop::UOC_FLicker, DL_Flick},         {prop::UOC_HOffset, DL_HOffset_24},       {prop::UOC_SDIVOffset, DL_VOffset_25},
    {prop::UOC_HD15SyncType, DL_SyncType}, {prop::UOC_HD15SyncPolarity, DL_HD15Pol}, {prop::UOC_DVISyncPolarity, DL_DVIPol},
};

// The integer colour corrections; "OCC_Gamma" is the one fractional value. The brightness name ends with a colon,
// as the GUI sends it.
constexpr struct {
    const char* property;
    eDataLabel element;
} kUOCColorElements[] = {
    {prop::OCC_BrightnessWithColon, DL_Bright},      {prop::OCC_Contrast, DL_Contr},         {prop::OCC_RedBrightness, DL_BrightR},
    {prop::OCC_GreenBrightness, DL_BrightG}, {prop::OCC_BlueBrightness, DL_BrightB}, {prop::OCC_RedContrast, DL_ContrR},
    {prop::OCC_GreenContrast, DL_ContrG},    {prop::OCC_BlueContrast, DL_ContrB},    {prop::OCC_Hue, DL_Hue_279},
    {prop::OCC_Saturation, DL_Sat_278},
};

constexpr int kUOCChannelsPerCard = 2;

// An output device read as an output card channel. The indexes are those the device names, in range or not.
struct UOCChannelDevice {
    ModuleType module = MODULE_NONE;
    int card = 0;
    int channel = 0;

    bool IsOutputConverter() const { return module == MODULE_UNIVERSAL_OUTPUT; }
    // Only these indexes have a channel in the settings mirror and on the frame.
    bool InRange() const { return card >= 0 && card < kFrameUOCards && channel >= 0 && channel < kUOCChannelsPerCard; }
};

// Empty for a device with fewer than three numbers.
std::optional<UOCChannelDevice> ReadUOCChannelDevice(const QString& device) {
    UOCChannelDevice parsed;
    int slot = 0;
    int output = 0;
    if (ConvertOutputDeviceToParams(device, &parsed.module, &slot, &output) < 0)
        return std::nullopt;
    parsed.card = slot - GetUOCSlotOffset();
    parsed.channel = output - 1;
    return parsed;
}

} // namespace

void Frame::HandleOutputTimingSetValues(QString device, QString property, QVariant value) {
    FrameComm* link = MainBuilders();
    const std::optional<UOCChannelDevice> target = ReadUOCChannelDevice(device);
    // The module type is not examined: the slot and output name the channel. The format is read from the mirror,
    // which has no channel outside those indexes.
    if (!target || link == nullptr || !target->InRange())
        return;
    TimingSetter set = nullptr;
    for (const auto& row : kUOCTimingEdits)
        if (property == QLatin1String(row.property))
            set = row.set;
    if (set == nullptr)
        return;

    std::optional<VideoFormatSettings> current;
    {
        // A status document may be changing the mirror meanwhile.
        FrameCommGlobalLock lock;
        current = *m_Settings.GetUOCardSettings(static_cast<unsigned char>(target->card))
                       ->GetUOChannelSettings(static_cast<unsigned char>(target->channel))
                       ->GetVideoFormatSettings();
    }
    tag_eSysErrors status = SYS_OK;
    VideoFormatContainer format(*current, &status);
    if (status != SYS_OK || set(format, value.toInt()) < 0)
        return;
    VideoFormatSettings edited = format.FormatGetSettings();
    link->SetUOCFormat(target->card, target->channel, edited, false);
}

void Frame::HandleOutputConverterSetValues(QString device, QString property, QVariant value) {
    FrameComm* link = MainBuilders();
    const std::optional<UOCChannelDevice> source = ReadUOCChannelDevice(device);
    if (!source || !source->IsOutputConverter() || link == nullptr)
        return;

    if (property == QLatin1String(prop::UOC_Format)) {
        tag_eSysErrors status = SYS_OK;
        VideoFormatSettings format(value.toString().toStdString().c_str(), &status);
        if (status == SYS_OK)
            link->SetUOCFormat(source->card, source->channel, format, true);
        return;
    }
    for (const auto& row : kUOCChannelElements) {
        if (property == QLatin1String(row.property)) {
            link->SetUOCChannelINT32(XML_TYPE_SETTINGS, row.element, source->card, source->channel, value.toInt());
            return;
        }
    }
    if (property == QLatin1String(prop::UOC_CopySettings)) {
        const std::optional<UOCChannelDevice> destination = ReadUOCChannelDevice(value.toString());
        // Both channels are checked whole: a slot below 11 or an output 0 would give a negative index.
        if (source->InRange() && destination && destination->InRange())
            CopySettingsFromUOCChanelToUOCChannel(source->card, source->channel, destination->card,
                                                  destination->channel);
    } else if (property == QLatin1String(prop::UOC_ResetSettings)) {
        if (source->InRange()) {
            SetUOCChanelToDefaults(source->card, source->channel);
            link->ResetUOCFormat(source->card, source->channel, true);
        }
    }
}

void Frame::HandleOutputColorSetValues(QString device, QString property, QVariant value) {
    FrameComm* link = MainBuilders();
    const std::optional<UOCChannelDevice> target = ReadUOCChannelDevice(device);
    if (!target || link == nullptr)
        return;
    // The link builds colour commands for output converter channels only.
    if (property == QLatin1String(prop::OCC_Gamma)) {
        link->SetOutVideoGamma(DL_Gamma, target->module, target->card, target->channel, value.toDouble());
        return;
    }
    for (const auto& row : kUOCColorElements) {
        if (property == QLatin1String(row.property)) {
            link->SetOutVideoColor(row.element, target->module, target->card, target->channel, value.toInt());
            return;
        }
    }
}
