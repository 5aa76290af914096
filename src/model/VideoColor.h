/*
 * Describes one colour corrector as a pair of set and get interfaces and supplies the record, the
 * status and the handler that stand behind them. The settings record implements both interfaces
 * and keeps its limits beside its values, so the limits must be in place before a level is set.
 * Field tables tie each message label and codec to a member, a setter and a getter, and the
 * handler walks the table that lists them in message order. Owners that contain a corrector pass
 * console commands on through the template at the end, which picks the corrector's interfaces out
 * of theirs.
 */
#pragma once

#include "foundation/FrameEnums.h"
#include "model/CmdNumbers.h"
#include "model/Entity.h"
#include "model/EntityConsole.h"

class Command;
class VideoFormatSettings;

// The colour space that suits a format type: computer formats (and types 0 and 32) are RGB, the others SMPTE.
ColorSpace GetDefaultColorSpace(eFormatType type);

// The colour corrector of one video path; its parent names its section and how far it may correct.
class VideoColorXMLIF : public XMLIF {};

// The writing side of a corrector. Setters answer an error code, so an implementer may refuse a
// value; VideoColorSettings does so with SYS_RANGE for levels and gamma. The console handler
// writes only through this interface and so works on any object that implements it.
class VideoColorSetIF {
public:
    virtual ~VideoColorSetIF() = default;
    // The two chunk calls do nothing by default and answer 0, so an implementer that has no use
    // for grouping a run of setter calls need not override them.
    virtual int StartChunk() { return 0; }
    virtual int EndChunk() { return 0; }
    virtual int SetBrightness(short value) = 0;
    virtual int SetBrightnessRed(short value) = 0;
    virtual int SetBrightnessGreen(short value) = 0;
    virtual int SetBrightnessBlue(short value) = 0;
    virtual int SetContrast(short value) = 0;
    virtual int SetContrastRed(short value) = 0;
    virtual int SetContrastGreen(short value) = 0;
    virtual int SetContrastBlue(short value) = 0;
    virtual int SetHue(short value) = 0;
    virtual int SetSaturation(short value) = 0;
    virtual int SetColorInvert(Mode value) = 0;
    virtual int SetColorSpace(ColorSpace value) = 0;
    virtual int SetGamma(float value) = 0;
    virtual int SetMonochromeMode(Mode value) = 0;
};

// The reading side of a corrector. It includes the limits as well as the values because the
// console handler asks the object itself what it accepts before it passes a number on.
class VideoColorGetIF {
public:
    virtual ~VideoColorGetIF() = default;
    virtual short GetBrightness() const = 0;
    virtual short GetBrightnessRed() const = 0;
    virtual short GetBrightnessGreen() const = 0;
    virtual short GetBrightnessBlue() const = 0;
    virtual short GetContrast() const = 0;
    virtual short GetContrastRed() const = 0;
    virtual short GetContrastGreen() const = 0;
    virtual short GetContrastBlue() const = 0;
    virtual short GetHue() const = 0;
    virtual short GetSaturation() const = 0;
    virtual Mode GetColorInvert() const = 0;
    virtual ColorSpace GetColorSpace() const = 0;
    virtual float GetGamma() const = 0;
    virtual Mode GetMonochromeMode() const = 0;
    virtual short GetMinBrightness() const = 0;
    virtual short GetMaxBrightness() const = 0;
    // One pair of limits serves red, green and blue alike; contrast is arranged in the same way.
    virtual short GetMinBrightnessRGB() const = 0;
    virtual short GetMaxBrightnessRGB() const = 0;
    virtual short GetMinContrast() const = 0;
    virtual short GetMaxContrast() const = 0;
    virtual short GetMinContrastRGB() const = 0;
    virtual short GetMaxContrastRGB() const = 0;
    virtual short GetMinHue() const = 0;
    virtual short GetMaxHue() const = 0;
    virtual short GetMinSaturation() const = 0;
    virtual short GetMaxSaturation() const = 0;
};

// A corrector has no status values to set. The empty interface fills the place that the record and
// handler templates and ProcessCmd keep for one.
class VideoColorSetStatusIF {
public:
    virtual ~VideoColorSetStatusIF() = default;
};

// Empty for the same reason as the setting side: there is no status value to read.
class VideoColorGetStatusIF {
public:
    virtual ~VideoColorGetStatusIF() = default;
};

// Empty as well, since the corrector knows no commands; ApplyCommands takes a pointer to it and
// leaves it alone.
class VideoColorCmdIF {
public:
    virtual ~VideoColorCmdIF() = default;
};

// Unlike other records, this one refuses values outside the ranges its setting type fixed at construction, so every
// road into it (message, console, copy, live object) meets the same limits.
class VideoColorSettings
    : public EntityRecord<VideoColorSettings, VideoColorXMLIF, VideoColorSetIF, VideoColorGetIF, RecordKind::Settings> {
public:
    static constexpr const char* kTraceName = "VideoColorSettings";
    // Both ends belong to the range. As created it holds 0 to 0 and so admits nothing but 0, which
    // is why InitMinMax has to run before the first level is set.
    struct Range {
        short min = 0;
        short max = 0;
    };

    // Takes the limits that RangesFor gives to types other than keyframe and output: levels from
    // 50 to 150, hue from -90 to 90, saturation from 0 to 125.
    VideoColorSettings() : VideoColorSettings(DL_VideoColor, VIDCOL_SETTING_INPUT) {}
    VideoColorSettings(eDataLabel label, eVideoColorSettingType type);

    int InitMinMax(eVideoColorSettingType type);
    void SetDefaults();
    void SetDefaults(VideoFormatSettings& format);
    // Takes over another record's ranges, values and flags but keeps this record's label.
    void Copy(const VideoColorSettings& other);

    // The spelling matters in these setters: m_Brightness with a capital is the stored value,
    // m_brightness with a small letter its range. The other levels are named in the same way.
    int SetBrightness(short value) override { return StoreWithin(m_Brightness, value, m_brightness, "SetBrightness"); }
    // The three colour components are held to the RGB range and not to the overall one. InitMinMax
    // gives both the same numbers, but they are separate fields and the getters report them
    // separately.
    int SetBrightnessRed(short value) override {
        return StoreWithin(m_BrightnessRed, value, m_brightnessRGB, "SetBrightnessRed");
    }
    int SetBrightnessGreen(short value) override {
        return StoreWithin(m_BrightnessGreen, value, m_brightnessRGB, "SetBrightnessGreen");
    }
    int SetBrightnessBlue(short value) override {
        return StoreWithin(m_BrightnessBlue, value, m_brightnessRGB, "SetBrightnessBlue");
    }
    int SetContrast(short value) override { return StoreWithin(m_Contrast, value, m_contrast, "SetContrast"); }
    int SetContrastRed(short value) override {
        return StoreWithin(m_ContrastRed, value, m_contrastRGB, "SetContrastRed");
    }
    int SetContrastGreen(short value) override {
        return StoreWithin(m_ContrastGreen, value, m_contrastRGB, "SetContrastGreen");
    }
    int SetContrastBlue(short value) override {
        return StoreWithin(m_ContrastBlue, value, m_contrastRGB, "SetContrastBlue");
    }
    int SetHue(short value) override { return StoreWithin(m_Hue, value, m_hue, "SetHue"); }
    int SetSaturation(short value) override { return StoreWithin(m_Saturation, value, m_saturation, "SetSaturation"); }
    // The switches and the colour space have no range check here: the value is stored as given.
    // Their numbers are bounded on the way in, by the 0 to 1 limits of the console options and,
    // for the colour space, by the Clamp of its field.
    int SetColorInvert(Mode value) override { return Store(m_ColorInvert, value); }
    int SetColorSpace(ColorSpace value) override { return Store(m_ColorSpace, value); }
    int SetGamma(float value) override;
    int SetMonochromeMode(Mode value) override { return Store(m_MonochromeMode, value); }

    // The getters answer the stored value whether or not its flag is set, so a caller cannot tell
    // from them if the value was given explicitly.
    short GetBrightness() const override { return m_Brightness.value; }
    short GetBrightnessRed() const override { return m_BrightnessRed.value; }
    short GetBrightnessGreen() const override { return m_BrightnessGreen.value; }
    short GetBrightnessBlue() const override { return m_BrightnessBlue.value; }
    short GetContrast() const override { return m_Contrast.value; }
    short GetContrastRed() const override { return m_ContrastRed.value; }
    short GetContrastGreen() const override { return m_ContrastGreen.value; }
    short GetContrastBlue() const override { return m_ContrastBlue.value; }
    short GetHue() const override { return m_Hue.value; }
    short GetSaturation() const override { return m_Saturation.value; }
    Mode GetColorInvert() const override { return m_ColorInvert.value; }
    ColorSpace GetColorSpace() const override { return m_ColorSpace.value; }
    float GetGamma() const override { return m_Gamma.value; }
    Mode GetMonochromeMode() const override { return m_MonochromeMode.value; }

    // These answer the limits of this very record. After Copy they are those of the source record,
    // because the ranges are assigned together with the values.
    short GetMinBrightness() const override { return m_brightness.min; }
    short GetMaxBrightness() const override { return m_brightness.max; }
    short GetMinBrightnessRGB() const override { return m_brightnessRGB.min; }
    short GetMaxBrightnessRGB() const override { return m_brightnessRGB.max; }
    short GetMinContrast() const override { return m_contrast.min; }
    short GetMaxContrast() const override { return m_contrast.max; }
    short GetMinContrastRGB() const override { return m_contrastRGB.min; }
    short GetMaxContrastRGB() const override { return m_contrastRGB.max; }
    short GetMinHue() const override { return m_hue.min; }
    short GetMaxHue() const override { return m_hue.max; }
    short GetMinSaturation() const override { return m_saturation.min; }
    short GetMaxSaturation() const override { return m_saturation.max; }

private:
    // Before the tables that call them: a deduced return type must be known where it is first used.
    using S = VideoColorSettings;

    // The ten levels head both tables below in the same order, so a level added here appears in
    // both. Each entry names the interface setter beside the member, so that a value can also be
    // delivered to another object that implements the interface. The visitor is called many times
    // and is therefore used as a plain reference, not forwarded.
    template <class V> static void ForEachLevel(V&& v) {
        v(Field<codec::INT16>(DL_Bright, &S::m_Brightness, &VideoColorSetIF::SetBrightness,
                              &VideoColorGetIF::GetBrightness));
        v(Field<codec::INT16>(DL_BrightR, &S::m_BrightnessRed, &VideoColorSetIF::SetBrightnessRed,
                              &VideoColorGetIF::GetBrightnessRed));
        v(Field<codec::INT16>(DL_BrightG, &S::m_BrightnessGreen, &VideoColorSetIF::SetBrightnessGreen,
                              &VideoColorGetIF::GetBrightnessGreen));
        v(Field<codec::INT16>(DL_BrightB, &S::m_BrightnessBlue, &VideoColorSetIF::SetBrightnessBlue,
                              &VideoColorGetIF::GetBrightnessBlue));
        v(Field<codec::INT16>(DL_Contr, &S::m_Contrast, &VideoColorSetIF::SetContrast, &VideoColorGetIF::GetContrast));
        v(Field<codec::INT16>(DL_ContrR, &S::m_ContrastRed, &VideoColorSetIF::SetContrastRed,
                              &VideoColorGetIF::GetContrastRed));
        v(Field<codec::INT16>(DL_ContrG, &S::m_ContrastGreen, &VideoColorSetIF::SetContrastGreen,
                              &VideoColorGetIF::GetContrastGreen));
        v(Field<codec::INT16>(DL_ContrB, &S::m_ContrastBlue, &VideoColorSetIF::SetContrastBlue,
                              &VideoColorGetIF::GetContrastBlue));
        v(Field<codec::INT16>(DL_Hue_279, &S::m_Hue, &VideoColorSetIF::SetHue, &VideoColorGetIF::GetHue));
        v(Field<codec::INT16>(DL_Sat_278, &S::m_Saturation, &VideoColorSetIF::SetSaturation,
                              &VideoColorGetIF::GetSaturation));
    }
    // The two switches travel as 16-bit numbers, the colour space as an enumeration.
    static auto ColorInvertField() {
        // The fields marked Traced are those whose setters print nothing themselves. The levels
        // and gamma do without it because StoreWithin and SetGamma already print the value they
        // are given.
        return Field<codec::INT16>(DL_ColorInvert, &S::m_ColorInvert, &VideoColorSetIF::SetColorInvert,
                                   &VideoColorGetIF::GetColorInvert)
            .Traced("SetColorInvert");
    }
    static auto ColorSpaceField() {
        // The bounds stand in the table because SetColorSpace would store whatever number it is
        // handed.
        return Field<codec::INT32>(DL_ColorSpace, &S::m_ColorSpace, &VideoColorSetIF::SetColorSpace,
                                   &VideoColorGetIF::GetColorSpace)
            .Traced("SetColorSpace")
            .Clamp(COLOR_SPACE_RGB, COLOR_SPACE_SMPTE, COLOR_SPACE_RGB);
    }
    static auto GammaField() {
        // Carries no Clamp: SetGamma itself refuses a value outside its limits, so the previous
        // gamma stays.
        return Field<codec::Float>(DL_Gamma, &S::m_Gamma, &VideoColorSetIF::SetGamma, &VideoColorGetIF::GetGamma);
    }
    static auto MonochromeField() {
        return Field<codec::INT16>(DL_Monochrome, &S::m_MonochromeMode, &VideoColorSetIF::SetMonochromeMode,
                                   &VideoColorGetIF::GetMonochromeMode)
            .Traced("SetMonochromeMode");
    }

public:
    // Lists the same fourteen fields as ForEachReadElement; only the last four differ in order. A
    // new field outside the levels has to be added to both tables, or it will be known to one path
    // and not to the other.
    template <class V> static void ForEachField(V&& v) {
        ForEachLevel(v);
        v(ColorInvertField());
        v(ColorSpaceField());
        v(GammaField());
        v(MonochromeField());
    }

    // Messages carry the two switches before the colour space and gamma.
    template <class V> static void ForEachReadElement(V&& v) {
        ForEachLevel(v);
        v(ColorInvertField());
        v(MonochromeField());
        v(ColorSpaceField());
        v(GammaField());
    }

private:
    // Traces the value it was given before the range check, so that a refused value shows in the trace too.
    int StoreWithin(Flagged<short>& field, short value, const Range& range, const char* setter);

    // The setters fill these through Store, and the getters read their value part. The order here
    // is independent of the order in messages, which the tables above decide.
    Flagged<short> m_Brightness;
    Flagged<short> m_BrightnessRed;
    Flagged<short> m_BrightnessGreen;
    Flagged<short> m_BrightnessBlue;
    Flagged<short> m_Contrast;
    Flagged<short> m_ContrastRed;
    Flagged<short> m_ContrastGreen;
    Flagged<short> m_ContrastBlue;
    Flagged<short> m_Hue;
    Flagged<short> m_Saturation;
    Flagged<Mode> m_ColorInvert;
    Flagged<ColorSpace> m_ColorSpace;
    Flagged<float> m_Gamma;
    Flagged<Mode> m_MonochromeMode;

    // The limits that belong to the values above, told apart from them by the small first letter
    // after the prefix. They are set by InitMinMax, travel along in Copy and appear in no field
    // table, so they are not part of a message.
    Range m_brightness;
    Range m_brightnessRGB;
    Range m_contrast;
    Range m_contrastRGB;
    Range m_saturation;
    Range m_hue;
};

// A status record with nothing in it but its label: the corrector reports no status of its own,
// yet the handler template asks for a status type.
class VideoColorStatus : public EntityRecord<VideoColorStatus, VideoColorXMLIF, VideoColorSetStatusIF,
                                             VideoColorGetStatusIF, RecordKind::Status> {
public:
    explicit VideoColorStatus(eDataLabel label = DL_VideoColor) : EntityRecord(0, label) {}
};

// Serves one corrector, told from others with the same label by its number. The template base
// supplies the general message handling, and the members below adapt it: which table to walk, what
// to trace and how to answer.
class VideoColorHandler : public EntityHandler<VideoColorHandler, VideoColorSettings, VideoColorStatus, VideoColorXMLIF,
                                               VideoColorSetIF, VideoColorSetStatusIF, VideoColorCmdIF> {
public:
    VideoColorHandler(unsigned char number, eDataLabel label) : EntityHandler(number, label) {}

    // Walks the table in message order and not ForEachField, since the elements are visited here
    // to take settings from a message.
    template <class V> static void ForEachSettingsElement(V&& v) { VideoColorSettings::ForEachReadElement(v); }
    void TraceSettings() { DebugPrint(100, "VideoColorHandler::ProcessXMLSettings\n"); }
    // No commands; the trace only marks that the section was there.
    int ApplyCommands(FrameDataStorage&, VideoColorCmdIF*) {
        DebugPrint("VideoColorHandler::ProcessXMLCommand\n");
        return SYS_OK;
    }

    // A value the record refuses is dropped silently: the result is 0 once the section was found.
    static constexpr SettingsResult kSettingsResult = SettingsResult::None;
    static constexpr int kNoCommandIF = SYS_FAILURE;
    // Traced once the query is known to be this handler's.
    void TraceQuery() { DebugPrint("VideoColorHandler::ProcessXMLQuery\n"); }
    // Hides the base method of the same name and calls it for number 0. Other numbers need their
    // own version because their section encloses the one the records write.
    int ProcessXMLQuery(FrameDataStorage& in, FrameDataStorage& out, VideoColorXMLIF* settings, VideoColorXMLIF* status,
                        eXMLQueryType query);

    // Leaves the recognition of the command word to ServeConsoleWord and names HandleVIDCOL as the
    // method that does the work. HandleVIDCOL reads its limits from get and writes through set, so
    // both have to be present by the time it runs.
    int ProcessCmd(Command* command, VideoColorCmdIF* cmd, VideoColorSetIF* set, VideoColorGetIF* get,
                   VideoColorXMLIF* settings, VideoColorSetStatusIF* setStatus, VideoColorGetStatusIF* getStatus,
                   VideoColorXMLIF* status) {
        return ServeConsoleWord(*this, {.word = kCmdVIDCOL, .traceName = "VideoColorHandler"},
                                &VideoColorHandler::HandleVIDCOL, command, cmd, set, get, settings, setStatus,
                                getStatus, status);
    }
    // Answers the command itself through Reply, with the result of the last option applied or
    // SYS_OK for an XML query. Of the interfaces it takes, the command one and the two status ones
    // are not used.
    int HandleVIDCOL(Command* command, VideoColorCmdIF* cmd, VideoColorSetIF* set, VideoColorGetIF* get,
                     VideoColorXMLIF* settings, VideoColorSetStatusIF* setStatus, VideoColorGetStatusIF* getStatus,
                     VideoColorXMLIF* status);
};

// Hands a "VIDCOL" line to an owner's video colour part, through the accessors under which every owner's interfaces
// hand out the part's own.
template <class CmdIF, class SetIF, class GetIF, class XMLIFT, class SetStatusIF, class GetStatusIF>
int ToVideoColorPart(VideoColorHandler& videoColor, Command* command, CmdIF* cmd, SetIF* set, GetIF* get,
                     XMLIFT* settings, SetStatusIF* setStatus, GetStatusIF* getStatus, XMLIFT* status) {
    // The owner's pointers are dereferenced here, so none of them may be null. Settings and status
    // share one template type, so an owner has to pass both with the same static pointer type or
    // the call will not compile.
    return videoColor.ProcessCmd(command, cmd->GetVideoColorCmdIF(), set->GetVideoColorSetIF(),
                                 get->GetVideoColorGetIF(), settings->GetVideoColorXMLIF(),
                                 setStatus->GetVideoColorSetStatusIF(), getStatus->GetVideoColorGetStatusIF(),
                                 status->GetVideoColorXMLIF());
}
