/*
 * Bounds the values of a colour correction record and answers the XML and console requests that
 * read or change it. Construction picks one row of limits by setting type and only then applies
 * the defaults, because the default levels pass the same range check as values from outside. A
 * console line is first tried as an XML query; otherwise its options are read against the limits
 * reported by the getter interface and handed to the setter interface. XML queries write status
 * and settings into one section, which is removed again if nothing was put in it.
 */
#include "model/VideoColor.h"

#include "foundation/Command.h"
#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"
#include "model/VideoFormat.h"

namespace {

// Both ends are allowed. SetGamma and the "igamma" console option share this pair, so they accept
// the same values, and unlike the levels it does not depend on the setting type.
constexpr float kGammaMin = 0.3f;
constexpr float kGammaMax = 3.0f;

// The rows of the range table: brightness and contrast (overall and per component), hue, saturation.
struct RangeRow {
    VideoColorSettings::Range level;
    VideoColorSettings::Range hue;
    VideoColorSettings::Range saturation;
};

// Each row must contain 100 for level and saturation and 0 for hue, because SetDefaults stores
// those through the range check and drops the answers. A row starting at 101 would leave the old
// value in place without a word.
RangeRow RangesFor(eVideoColorSettingType type) {
    switch (type) {
    case VIDCOL_SETTING_KEYFRAME:
        return {{0, 200}, {-180, 180}, {0, 200}};
    case VIDCOL_SETTING_OUTPUT:
        return {{25, 150}, {-90, 90}, {0, 125}};
    default:
        return {{50, 150}, {-90, 90}, {0, 125}};
    }
}
} // namespace

ColorSpace GetDefaultColorSpace(eFormatType type) {
    switch (static_cast<int>(type)) {
    case 0:
    case 16:
    case 32:
        return COLOR_SPACE_RGB;
    default:
        return COLOR_SPACE_SMPTE;
    }
}

VideoColorSettings::VideoColorSettings(eDataLabel label, eVideoColorSettingType type) : EntityRecord(0, label) {
    // The limits come first: a fresh Range is 0 to 0, so with the order reversed StoreWithin would
    // refuse the default of 100 for each level.
    InitMinMax(type);
    SetDefaults();
}

// Changes the limits alone. Values already stored are not checked again: a brightness of 180 taken
// under the keyframe row stays at 180 after a switch to the output row, whose maximum is 150,
// until it is set anew.
int VideoColorSettings::InitMinMax(eVideoColorSettingType type) {
    const RangeRow row = RangesFor(type);
    m_brightness = row.level;
    m_brightnessRGB = row.level;
    m_contrast = row.level;
    m_contrastRGB = row.level;
    m_saturation = row.saturation;
    m_hue = row.hue;
    return SYS_OK;
}

// Goes through the setters instead of assigning, so the levels are traced and checked like values
// from outside.
void VideoColorSettings::SetDefaults() {
    SetBrightness(100);
    SetBrightnessRed(100);
    SetBrightnessGreen(100);
    SetBrightnessBlue(100);
    SetContrast(100);
    SetContrastRed(100);
    SetContrastGreen(100);
    SetContrastBlue(100);
    SetHue(0);
    SetSaturation(100);
    SetColorInvert(MODE_OFF);
    SetColorSpace(COLOR_SPACE_SMPTE);
    SetGamma(1.0f);
    SetMonochromeMode(MODE_OFF);
}

void VideoColorSettings::SetDefaults(VideoFormatSettings& format) {
    SetDefaults();
    // Has to follow SetDefaults(), which stores SMPTE and would overwrite the colour space chosen
    // from the format.
    SetColorSpace(GetDefaultColorSpace(format.FormatGetType()));
}

void VideoColorSettings::Copy(const VideoColorSettings& other) {
    if (&other == this)
        return;
    // Saved before the assignment, which takes over the other record as a whole, and put back
    // afterwards.
    const eDataLabel own = GetDataLabel();
    *this = other;
    SetDataLabel(own);
}

int VideoColorSettings::StoreWithin(Flagged<short>& field, short value, const Range& range, const char* setter) {
    DebugPrint("VideoColorSettings::%s(%d)\n", setter, value);
    // Both limits are accepted: with 50 to 150, the values 50 and 150 are stored, while 49 and 151
    // answer SYS_RANGE and leave the field and its flag untouched.
    if (value < range.min || value > range.max)
        return SYS_RANGE;
    return Store(field, value);
}

int VideoColorSettings::SetGamma(float value) {
    DebugPrint("VideoColorSettings::SetGamma(%f)\n", static_cast<double>(value));
    // Written so that a value that is no number fails the test too.
    if (!(value >= kGammaMin && value <= kGammaMax))
        return SYS_RANGE;
    return Store(m_Gamma, value);
}

// The handler's section is entered before the records write. The records always write number 0, so for a handler
// of number 0 that is their own section and the reply is the common one; another number holds theirs inside its own.
int VideoColorHandler::ProcessXMLQuery(FrameDataStorage& in, FrameDataStorage& out, VideoColorXMLIF* settings,
                                       VideoColorXMLIF* status, eXMLQueryType query) {
    if (GetInstance() == 0)
        return EntityHandler::ProcessXMLQuery(in, out, settings, status, query);
    if (settings == nullptr && status == nullptr)
        return SYS_NULL_ARGUMENT;
    // With an explicit query type the input is not consulted; both types are replaced only when
    // the type has to be read from the message.
    eXMLQueryType type = query;
    eXMLQueryType childType = query;
    if (query == XML_QUERY_AS_ASKED) {
        // A message without this handler's section is not an error: the answer is SYS_OK and
        // nothing is written to out.
        if (in.SelectSection(GetDataLabel(), GetInstance()) != SYS_OK)
            return SYS_OK;
        ReadQueryType(in, XML_QUERY_AS_ASKED, &type, &childType);
    }
    TraceQuery();
    out.CreateAndSelectSection(GetDataLabel(), GetInstance(), true);
    if ((type == XML_QUERY_STATUS || type == XML_QUERY_ALL) && status != nullptr)
        status->ToXML(out, type, false);
    if ((type == XML_QUERY_SETTINGS || type == XML_QUERY_ALL) && settings != nullptr)
        settings->ToXML(out, type, false);
    // Nothing may have been written, for example when settings were asked for and only a status
    // interface was passed. The empty section is then deleted instead of being left in the reply.
    if (out.IsCurrentSectionEmpty())
        out.DeleteCurrentSection();
    else
        out.UnSelectSection(GetDataLabel(), GetInstance());
    // Leaves the input section only if it was entered above; an explicit query never selected one.
    if (query == XML_QUERY_AS_ASKED)
        in.UnSelectSection(GetDataLabel(), GetInstance());
    return SYS_OK;
}

int VideoColorHandler::HandleVIDCOL(Command* command, VideoColorCmdIF*, VideoColorSetIF* set, VideoColorGetIF* get,
                                    VideoColorXMLIF* settings, VideoColorSetStatusIF*, VideoColorGetStatusIF*,
                                    VideoColorXMLIF* status) {
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    // Stands until an option is applied, so a line without a known option is answered as a bad
    // option. Later options overwrite it, in the order of the code below and not in the order
    // typed: if "ibrt" is refused and "isat" is then accepted, the reply is that of "isat".
    int result = SYS_BAD_OPTION;
    auto apply = [&](int (VideoColorSetIF::*setter)(short), int value) {
        // The limits passed with each option come from getters that return short, so a value
        // within them survives the narrowing.
        result = (set->*setter)(static_cast<short>(value));
    };
    // "col" picks the components a per-component value goes to: 0 all three, 1 red, 2 green, 3 blue.
    auto applyComponents = [&](int value, int (VideoColorSetIF::*red)(short), int (VideoColorSetIF::*green)(short),
                               int (VideoColorSetIF::*blue)(short)) {
        // With 0 the three setters run in turn and the answer of the blue one is what remains in
        // result.
        WithIntOption(command, "col", 0, 3, [&](int col) {
            if (col == 0 || col == 1)
                apply(red, value);
            if (col == 0 || col == 2)
                apply(green, value);
            if (col == 0 || col == 3)
                apply(blue, value);
        });
    };

    // The limits are asked of the object behind get at each command, so they follow its setting
    // type instead of being repeated here.
    WithIntOption(command, "ibrt", get->GetMinBrightness(), get->GetMaxBrightness(),
                  [&](int v) { apply(&VideoColorSetIF::SetBrightness, v); });
    WithIntOption(command, "icbrt", get->GetMinBrightnessRGB(), get->GetMaxBrightnessRGB(), [&](int v) {
        applyComponents(v, &VideoColorSetIF::SetBrightnessRed, &VideoColorSetIF::SetBrightnessGreen,
                        &VideoColorSetIF::SetBrightnessBlue);
    });
    WithIntOption(command, "icnt", get->GetMinContrast(), get->GetMaxContrast(),
                  [&](int v) { apply(&VideoColorSetIF::SetContrast, v); });
    WithIntOption(command, "iccnt", get->GetMinContrastRGB(), get->GetMaxContrastRGB(), [&](int v) {
        applyComponents(v, &VideoColorSetIF::SetContrastRed, &VideoColorSetIF::SetContrastGreen,
                        &VideoColorSetIF::SetContrastBlue);
    });
    WithIntOption(command, "isat", get->GetMinSaturation(), get->GetMaxSaturation(),
                  [&](int v) { apply(&VideoColorSetIF::SetSaturation, v); });
    WithIntOption(command, "ihue", get->GetMinHue(), get->GetMaxHue(),
                  [&](int v) { apply(&VideoColorSetIF::SetHue, v); });
    WithIntOption(command, "icinv", 0, 1, [&](int v) { result = set->SetColorInvert(static_cast<Mode>(v)); });
    WithIntOption(command, "icsp", 0, 1, [&](int v) { result = set->SetColorSpace(static_cast<ColorSpace>(v)); });
    float gamma = 0;
    // Gamma is the one fractional option, so it is read directly and not through WithIntOption.
    if (command->GetFloat(std::string("igamma"), gamma, kGammaMin, kGammaMax))
        result = set->SetGamma(gamma);
    WithIntOption(command, "imono", 0, 1, [&](int v) { result = set->SetMonochromeMode(static_cast<Mode>(v)); });
    return Reply(command, result);
}
