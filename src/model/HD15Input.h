#pragma once

#include "model/ConnectorInput.h"
#include "model/UniversalInput.h"

#include <cstddef>
#include <string>
#include <vector>

class Command;

// The analogue input's limits: the analogue path takes fewer active pixels per line the more lines a format has.

// The largest horizontal active pixel count for a format with that many vertical active lines.
unsigned short GetAnalogHActiveLimit(unsigned short activeLines);
// The output-window width limits for a picture `size` pixels wide; the maximum is capped by the analogue limit only
// when that limit lies below `reference` (the native format's width). 0; SYS_NULL_ARGUMENT for a missing output.
int HD15GetOWINHSizeMinMax(unsigned int size, unsigned short activeLines, unsigned short reference, unsigned int* min,
                           unsigned int* max);
// The range of the format's horizontal active pixels that the analogue input takes. 0, also when the format cannot
// be worked on (nothing is written then).
int HD15GetHorActivePixelsMinMax(const VideoFormatSettings& format, unsigned short* min, unsigned short* max);

// The analogue (HD15) connector of a universal input channel: its universal input, its sampling phase, sampling
// mode and decoder, and the format its EDID offers. Always number 0 inside its channel, as "HD15Conn" or, for the
// saved copy, "SvdHD15In".
class HD15InputXMLIF : public XMLIF {
public:
    virtual UniversalInputXMLIF* GetUniversalInputXMLIF() = 0;
};

class HD15InputSetIF {
public:
    virtual ~HD15InputSetIF() = default;
    virtual int StartChunk() { return 0; }
    virtual int EndChunk() { return 0; }
    virtual int SetSamplePhase(int value) = 0;
    virtual int SetSampleMode(eSampleMode value) = 0;
    virtual int SetDecoderType(eDecoderType value) = 0;
    // A name longer than 19 characters is cut to 19.
    virtual int SetEdidName(const char* name) = 0;
    virtual UniversalInputSetIF* GetUniversalInputSetIF() = 0;
};

class HD15InputGetIF {
public:
    virtual ~HD15InputGetIF() = default;
    virtual int GetSamplePhase() const = 0;
    virtual eSampleMode GetSampleMode() const = 0;
    virtual eDecoderType GetDecoderType() const = 0;
    // Copies the name into `out`, which holds `size` bytes, cut to fit and terminated.
    virtual int GetEdidName(char* out, std::size_t size) const = 0;
    virtual UniversalInputGetIF* GetUniversalInputGetIF() = 0;

    // The name as GetEdidName gives it.
    std::string EdidName() const {
        char name[kEdidNameSize] = {};
        GetEdidName(name, sizeof name);
        return name;
    }
};

class HD15InputCmdIF : public ConfigFileCmdIF {
public:
    // The sampling mode as an operator's request (the console, a command message).
    virtual int SetSampleModeCmd(eSampleMode value) = 0;
    virtual UniversalInputCmdIF* GetUniversalInputCmdIF() = 0;
};

class HD15InputSetStatusIF {
public:
    virtual ~HD15InputSetStatusIF() = default;
    virtual UniversalInputSetStatusIF* GetUniversalInputSetStatusIF() = 0;
};

class HD15InputGetStatusIF {
public:
    virtual ~HD15InputGetStatusIF() = default;
    virtual UniversalInputGetStatusIF* GetUniversalInputGetStatusIF() = 0;
};

class HD15InputSettings
    : public EntityRecord<HD15InputSettings, HD15InputXMLIF, HD15InputSetIF, HD15InputGetIF, RecordKind::Settings> {
public:
    // EDID "1600x1200 @59.94", flagged; the sampling values and the universal part wait for Init.
    explicit HD15InputSettings(eDataLabel label = DL_HD15Conn);

    // Phase 0, mode 1, decoder 0, the universal part's defaults with its format adjusted for tri-level sync.
    void Init(unsigned char channel);
    // The decoder is the operator's and stays. `format` itself is adjusted for tri-level sync before it is taken.
    void SetDefaults(VideoFormatSettings& format, const VideoFormatSettings& outputFormat);
    // Takes every value and flag of `other` but keeps this record's section.
    void Copy(const HD15InputSettings& other);

    // A copy brackets the target with StartChunk and EndChunk; a comparing copy does not.
    static constexpr CallPolicy kCallPolicy{.batch = true};

    int SetSamplePhase(int value) override;
    int SetSampleMode(eSampleMode value) override;
    int SetDecoderType(eDecoderType value) override;
    int SetEdidName(const char* name) override;
    int GetSamplePhase() const override { return m_SamplePhase.value; }
    eSampleMode GetSampleMode() const override { return m_SampleMode.value; }
    eDecoderType GetDecoderType() const override { return m_DecoderType.value; }
    int GetEdidName(char* out, std::size_t size) const override { return CopyEdidName(m_EdidName.value, out, size); }

    UniversalInputXMLIF* GetUniversalInputXMLIF() override { return &m_universal; }
    UniversalInputSetIF* GetUniversalInputSetIF() override { return &m_universal; }
    UniversalInputGetIF* GetUniversalInputGetIF() override { return &m_universal; }
    UniversalInputSettings* GetUniversalInputSettings() { return &m_universal; }

    template <class V> static void ForEachField(V&& v) {
        using S = HD15InputSettings;
        using Set = HD15InputSetIF;
        using Get = HD15InputGetIF;
        v(Field<codec::INT32>(DL_SamplePhs, &S::m_SamplePhase, &Set::SetSamplePhase, &Get::GetSamplePhase));
        v(Field<codec::INT32>(DL_SampleMode, &S::m_SampleMode, &Set::SetSampleMode, &Get::GetSampleMode)
              .Clamp(0, 1, 1));
        v(Field<codec::INT32>(DL_DecoderType, &S::m_DecoderType, &Set::SetDecoderType, &Get::GetDecoderType)
              .Clamp(0, 3, 0));
        v(Field<codec::String>(DL_Name_247, &S::m_EdidName, &Set::SetEdidName, &Get::EdidName));
    }
    template <class V> static void ForEachChild(V&& v) {
        v(Child(&HD15InputSettings::m_universal, &HD15InputSetIF::GetUniversalInputSetIF,
                &HD15InputGetIF::GetUniversalInputGetIF, "UI:"));
    }

private:
    Flagged<int> m_SamplePhase;
    Flagged<eSampleMode> m_SampleMode;
    Flagged<eDecoderType> m_DecoderType;
    Flagged<std::string> m_EdidName;
    UniversalInputSettings m_universal;
};

class HD15InputStatus : public EntityRecord<HD15InputStatus, HD15InputXMLIF, HD15InputSetStatusIF, HD15InputGetStatusIF,
                                            RecordKind::Status> {
public:
    explicit HD15InputStatus(eDataLabel label = DL_HD15Conn) : EntityRecord(0, label) {}

    UniversalInputXMLIF* GetUniversalInputXMLIF() override { return &m_universal; }
    UniversalInputSetStatusIF* GetUniversalInputSetStatusIF() override { return &m_universal; }
    UniversalInputGetStatusIF* GetUniversalInputGetStatusIF() override { return &m_universal; }
    UniversalInputStatus* GetUniversalInputStatus() { return &m_universal; }

    template <class V> static void ForEachChild(V&& v) {
        v(Child(&HD15InputStatus::m_universal, &HD15InputSetStatusIF::GetUniversalInputSetStatusIF,
                &HD15InputGetStatusIF::GetUniversalInputGetStatusIF, "UI:"));
    }

private:
    UniversalInputStatus m_universal;
};

class HD15InputHandler
    : public ConnectorInputHandler<HD15InputHandler, HD15InputSettings, HD15InputStatus, HD15InputXMLIF, HD15InputSetIF,
                                   HD15InputGetIF, HD15InputSetStatusIF, HD15InputGetStatusIF, HD15InputCmdIF> {
public:
    explicit HD15InputHandler(eDataLabel label = DL_HD15Conn) : ConnectorInputHandler(label) {}

    // The frame's native format, against whose width an output window is judged. Not owned; null until the frame
    // model gives it, and a window width is then refused.
    void SetNativeFormat(const VideoFormatGetIF* format) { m_pNativeFormat = format; }

    // "SampleMode" in a command section is the operator's sampling request.
    int ApplyOwnCommands(FrameDataStorage& store, HD15InputCmdIF* cmd);
    // "sample" 0 to 1, "phase" -16 to 15, "edid" with a text.
    int HandleOwnOptions(Command* command, HD15InputCmdIF* cmd, HD15InputSetIF* set, int result);
    static std::vector<std::string> OwnWordsOfUICON() { return {"sample", "phase", "edid"}; }
    // An output window width or an active width the analogue input cannot take is refused with SYS_RANGE before the
    // universal input sees it.
    int CheckRanges(Command* command, HD15InputGetIF* get);

private:
    const VideoFormatGetIF* m_pNativeFormat = nullptr;
};
