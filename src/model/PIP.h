#pragma once

#include "foundation/FrameEnums.h"
#include "model/CmdNumbers.h"
#include "model/Entity.h"
#include "model/EntityConsole.h"
#include "model/Mask.h"
#include "model/Rect.h"
#include "model/VideoFormat.h"

#include <string>

class Command;

// Window geometry shared by the picture-in-picture parents, the frame handler and the GUI. Sizes are in pixels and
// the arithmetic is single precision, so that results match the frame's own to the pixel.

// The display aspect ratio of a window (width / height x pixelAspect x 1000), snapped to a standard ratio when one
// lies within a pixel of it. False, with nothing written, for a height of 0.
bool SmartCalcAspectRatio(unsigned width, unsigned height, unsigned* ratio, bool* nonStandard);
bool SmartCalcAspectRatio(unsigned width, unsigned height, float pixelAspect, unsigned* ratio, bool* nonStandard);

// The width (height) in pixels of a window of display aspect `aspect` and the given height (width).
unsigned short CalcHSizeFromPixelAR(float aspect, unsigned vsize, float pixelAspect);
unsigned short CalcVSizeFromPixelAR(float aspect, unsigned hsize, float pixelAspect);

// The largest centred window of display aspect `aspect` that fits the raster; SYS_FAILURE, nothing written, for a pixel
// aspect of 0 or a raster without lines.
int GetDefaultOWIN(float aspect, unsigned hActive, unsigned vActive, float pixelAspect, int& hpos, int& vpos,
                   unsigned& hsize, unsigned& vsize);
// The same for a picture of the input format shown in the output format's raster.
int GetDefaultOWIN(const VideoFormatSettings& input, const VideoFormatSettings& output, int& hpos, int& vpos,
                   unsigned& hsize, unsigned& vsize);

// The limits of one input-window dimension for an output-window dimension (at most 31.99 times enlargement), and of
// one output-window dimension for an input-window dimension. 0; SYS_NULL_ARGUMENT for a missing output.
int GetMinMaxForIWIN(unsigned short inputSize, unsigned owinSize, unsigned* min, unsigned* max);
int GetMinMaxForOWIN(unsigned iwinSize, unsigned* min, unsigned* max);

// One scaled picture window: the part of the source shown (IWIN), where it is shown (OWIN), the output window before
// cropping, the mask, and the window's aspect ratio.
class PIPXMLIF : public XMLIF {
public:
    virtual RectXMLIF* GetIWINRectXMLIF() = 0;
    virtual RectXMLIF* GetOWINRectXMLIF() = 0;
    virtual RectXMLIF* GetUncroppedOWINRectXMLIF() = 0;
    virtual MaskXMLIF* GetMaskXMLIF() = 0;
};

class PIPSetIF {
public:
    virtual ~PIPSetIF() = default;
    virtual int SetAspectRatioType(eAspectRatio value) = 0;
    virtual int SetCustomAspectRatio(float value) = 0;
    virtual RectSetIF* GetIWINRectSetIF() = 0;
    virtual RectSetIF* GetOWINRectSetIF() = 0;
    virtual RectSetIF* GetUncroppedOWINRectSetIF() = 0;
    virtual MaskSetIF* GetMaskSetIF() = 0;
};

class PIPGetIF {
public:
    virtual ~PIPGetIF() = default;
    virtual eAspectRatio GetAspectRatioType() const = 0;
    virtual float GetCustomAspectRatio() const = 0;
    virtual RectGetIF* GetIWINRectGetIF() = 0;
    virtual RectGetIF* GetOWINRectGetIF() = 0;
    virtual RectGetIF* GetUncroppedOWINRectGetIF() = 0;
    virtual MaskGetIF* GetMaskGetIF() = 0;
};

class PIPCmdIF {
public:
    virtual ~PIPCmdIF() = default;
    virtual RectCmdIF* GetIWINRectCmdIF() = 0;
    virtual RectCmdIF* GetOWINRectCmdIF() = 0;
    virtual RectCmdIF* GetUncroppedOWINRectCmdIF() = 0;
    virtual MaskCmdIF* GetMaskCmdIF() = 0;
};

class PIPSetStatusIF {
public:
    virtual ~PIPSetStatusIF() = default;
    virtual RectSetStatusIF* GetIWINRectSetStatusIF() = 0;
    virtual RectSetStatusIF* GetOWINRectSetStatusIF() = 0;
    virtual RectSetStatusIF* GetUncroppedOWINRectSetStatusIF() = 0;
    virtual MaskSetStatusIF* GetMaskSetStatusIF() = 0;
};

class PIPGetStatusIF {
public:
    virtual ~PIPGetStatusIF() = default;
    virtual RectGetStatusIF* GetIWINRectGetStatusIF() = 0;
    virtual RectGetStatusIF* GetOWINRectGetStatusIF() = 0;
    virtual RectGetStatusIF* GetUncroppedOWINRectGetStatusIF() = 0;
    virtual MaskGetStatusIF* GetMaskGetStatusIF() = 0;
};

class PIPSettings : public EntityRecord<PIPSettings, PIPXMLIF, PIPSetIF, PIPGetIF, RecordKind::Settings> {
public:
    // The aspect ratio stays unset until the parent calls one of the initialisers below.
    PIPSettings();
    PIPSettings(unsigned char number, eDataLabel label);

    // Defaults for a 1280x720p @60 picture in a 1920x1080i @59.94 raster.
    void Init(unsigned char number, eDataLabel label);
    // Defaults for a picture shown in its own format.
    void Init(unsigned char number, eDataLabel label, const VideoFormatSettings& format);
    // The whole input picture, scaled to fit the output raster, centred, unmasked.
    void SetDefaults(const VideoFormatSettings& input, const VideoFormatSettings& output);
    void SetDefaultIWIN(const VideoFormatSettings& format);
    void SetDefaultOWIN(const VideoFormatSettings& input, const VideoFormatSettings& output);
    // Measures the output window in the format's pixel aspect and stores the ratio. 0; SYS_RANGE when the output
    // window has no height to measure, the ratio then stored again as it was.
    int ResetAspectRatio(const VideoFormatSettings& format);

    int SetAspectRatioType(eAspectRatio value) override { return Store(m_AspectRatioType, value); }
    int SetCustomAspectRatio(float value) override { return Store(m_CustomAspectRatio, value); }
    eAspectRatio GetAspectRatioType() const override { return m_AspectRatioType.value; }
    float GetCustomAspectRatio() const override { return m_CustomAspectRatio.value; }

    RectSetIF* GetIWINRectSetIF() override { return &m_IWIN; }
    RectSetIF* GetOWINRectSetIF() override { return &m_OWIN; }
    RectSetIF* GetUncroppedOWINRectSetIF() override { return &m_UncroppedOWIN; }
    MaskSetIF* GetMaskSetIF() override { return &m_Mask; }
    RectGetIF* GetIWINRectGetIF() override { return &m_IWIN; }
    RectGetIF* GetOWINRectGetIF() override { return &m_OWIN; }
    RectGetIF* GetUncroppedOWINRectGetIF() override { return &m_UncroppedOWIN; }
    MaskGetIF* GetMaskGetIF() override { return &m_Mask; }
    RectXMLIF* GetIWINRectXMLIF() override { return &m_IWIN; }
    RectXMLIF* GetOWINRectXMLIF() override { return &m_OWIN; }
    RectXMLIF* GetUncroppedOWINRectXMLIF() override { return &m_UncroppedOWIN; }
    MaskXMLIF* GetMaskXMLIF() override { return &m_Mask; }

    // The child records themselves, for the live window built over them.
    RectSettings* GetIWINRectSettings() { return &m_IWIN; }
    RectSettings* GetOWINRectSettings() { return &m_OWIN; }
    RectSettings* GetUncroppedOWINRectSettings() { return &m_UncroppedOWIN; }
    MaskSettings* GetMaskSettings() { return &m_Mask; }

    template <class V> static void ForEachField(V&& v) {
        v(Field<codec::INT32>(DL_PipAR, &PIPSettings::m_AspectRatioType, &PIPSetIF::SetAspectRatioType,
                              &PIPGetIF::GetAspectRatioType));
        v(Field<codec::Float>(DL_PipCustomAR, &PIPSettings::m_CustomAspectRatio, &PIPSetIF::SetCustomAspectRatio,
                              &PIPGetIF::GetCustomAspectRatio));
    }

    template <class V> static void ForEachChild(V&& v) {
        v(Child(&PIPSettings::m_IWIN, &PIPSetIF::GetIWINRectSetIF, &PIPGetIF::GetIWINRectGetIF, "IWIN"));
        v(Child(&PIPSettings::m_OWIN, &PIPSetIF::GetOWINRectSetIF, &PIPGetIF::GetOWINRectGetIF, "OWIN"));
        v(Child(&PIPSettings::m_UncroppedOWIN, &PIPSetIF::GetUncroppedOWINRectSetIF,
                &PIPGetIF::GetUncroppedOWINRectGetIF, nullptr));
        v(Child(&PIPSettings::m_Mask, &PIPSetIF::GetMaskSetIF, &PIPGetIF::GetMaskGetIF, nullptr));
    }

private:
    void SetWindow(RectSettings& window, int hpos, int vpos, unsigned hsize, unsigned vsize);
    void ClearMask();

    Flagged<eAspectRatio> m_AspectRatioType;
    Flagged<float> m_CustomAspectRatio;
    RectSettings m_IWIN{0, DL_IWIN};
    RectSettings m_OWIN{0, DL_OWIN};
    RectSettings m_UncroppedOWIN{0, DL_UncroppedOWIN};
    MaskSettings m_Mask{0, DL_PipMask};
};

class PIPStatus : public EntityRecord<PIPStatus, PIPXMLIF, PIPSetStatusIF, PIPGetStatusIF, RecordKind::Status> {
public:
    PIPStatus() : EntityRecord(0, DL_PIP) {}
    PIPStatus(unsigned char number, eDataLabel label) : EntityRecord(number, label) {}

    RectSetStatusIF* GetIWINRectSetStatusIF() override { return &m_IWIN; }
    RectSetStatusIF* GetOWINRectSetStatusIF() override { return &m_OWIN; }
    RectSetStatusIF* GetUncroppedOWINRectSetStatusIF() override { return &m_UncroppedOWIN; }
    MaskSetStatusIF* GetMaskSetStatusIF() override { return &m_Mask; }
    RectGetStatusIF* GetIWINRectGetStatusIF() override { return &m_IWIN; }
    RectGetStatusIF* GetOWINRectGetStatusIF() override { return &m_OWIN; }
    RectGetStatusIF* GetUncroppedOWINRectGetStatusIF() override { return &m_UncroppedOWIN; }
    MaskGetStatusIF* GetMaskGetStatusIF() override { return &m_Mask; }
    RectXMLIF* GetIWINRectXMLIF() override { return &m_IWIN; }
    RectXMLIF* GetOWINRectXMLIF() override { return &m_OWIN; }
    RectXMLIF* GetUncroppedOWINRectXMLIF() override { return &m_UncroppedOWIN; }
    MaskXMLIF* GetMaskXMLIF() override { return &m_Mask; }

    template <class V> static void ForEachChild(V&& v) {
        v(Child(&PIPStatus::m_IWIN, &PIPSetStatusIF::GetIWINRectSetStatusIF, &PIPGetStatusIF::GetIWINRectGetStatusIF,
                "IWIN"));
        v(Child(&PIPStatus::m_OWIN, &PIPSetStatusIF::GetOWINRectSetStatusIF, &PIPGetStatusIF::GetOWINRectGetStatusIF,
                "OWIN"));
        v(Child(&PIPStatus::m_UncroppedOWIN, &PIPSetStatusIF::GetUncroppedOWINRectSetStatusIF,
                &PIPGetStatusIF::GetUncroppedOWINRectGetStatusIF, nullptr));
        v(Child(&PIPStatus::m_Mask, &PIPSetStatusIF::GetMaskSetStatusIF, &PIPGetStatusIF::GetMaskGetStatusIF, nullptr));
    }

private:
    RectStatus m_IWIN{0, DL_IWIN};
    RectStatus m_OWIN{0, DL_OWIN};
    RectStatus m_UncroppedOWIN{0, DL_UncroppedOWIN};
    MaskStatus m_Mask{0, DL_PipMask};
};

class PIPHandler
    : public EntityHandler<PIPHandler, PIPSettings, PIPStatus, PIPXMLIF, PIPSetIF, PIPSetStatusIF, PIPCmdIF> {
public:
    // A failing child names the result; otherwise the last of the window's own elements that was absent.
    static constexpr SettingsResult kSettingsResult = SettingsResult::LastMissingRead;

    PIPHandler() : EntityHandler(0, DL_PIP) {}
    PIPHandler(unsigned char number, eDataLabel label) : EntityHandler(number, label) {}
    void Init(unsigned char number, eDataLabel label);

    template <class V> static void ForEachChildHandler(V&& v) {
        v(ChildHandler(&PIPHandler::m_IWIN, &PIPSetIF::GetIWINRectSetIF, &PIPSetStatusIF::GetIWINRectSetStatusIF,
                       &PIPXMLIF::GetIWINRectXMLIF, &PIPCmdIF::GetIWINRectCmdIF, "IWIN"));
        v(ChildHandler(&PIPHandler::m_OWIN, &PIPSetIF::GetOWINRectSetIF, &PIPSetStatusIF::GetOWINRectSetStatusIF,
                       &PIPXMLIF::GetOWINRectXMLIF, &PIPCmdIF::GetOWINRectCmdIF, "OWIN"));
        v(ChildHandler(&PIPHandler::m_UncroppedOWIN, &PIPSetIF::GetUncroppedOWINRectSetIF,
                       &PIPSetStatusIF::GetUncroppedOWINRectSetStatusIF, &PIPXMLIF::GetUncroppedOWINRectXMLIF,
                       &PIPCmdIF::GetUncroppedOWINRectCmdIF, nullptr));
        v(ChildHandler(&PIPHandler::m_Mask, &PIPSetIF::GetMaskSetIF, &PIPSetStatusIF::GetMaskSetStatusIF,
                       &PIPXMLIF::GetMaskXMLIF, &PIPCmdIF::GetMaskCmdIF, nullptr));
    }

    int ProcessCmd(Command* command, PIPCmdIF* cmd, PIPSetIF* set, PIPGetIF* get, PIPXMLIF* settings,
                   PIPSetStatusIF* setStatus, PIPGetStatusIF* getStatus, PIPXMLIF* status) {
        return ServeConsoleWord(*this, {.word = kCmdPIP, .replyOther = false}, &PIPHandler::HandlePIP, command, cmd,
                                set, get, settings, setStatus, getStatus, status);
    }
    // "iwin", "owin" or "both" picks the window; the rectangle's own options then set it.
    int HandlePIP(Command* command, PIPCmdIF* cmd, PIPSetIF* set, PIPGetIF* get, PIPXMLIF* settings,
                  PIPSetStatusIF* setStatus, PIPGetStatusIF* getStatus, PIPXMLIF* status);

private:
    int HandleIWIN(Command* command, PIPCmdIF* cmd, PIPSetIF* set, PIPGetIF* get, PIPXMLIF* settings,
                   PIPSetStatusIF* setStatus, PIPGetStatusIF* getStatus, PIPXMLIF* status);
    int HandleOWIN(Command* command, PIPCmdIF* cmd, PIPSetIF* set, PIPGetIF* get, PIPXMLIF* settings,
                   PIPSetStatusIF* setStatus, PIPGetStatusIF* getStatus, PIPXMLIF* status);

    RectHandler m_IWIN{0, DL_IWIN};
    RectHandler m_OWIN{0, DL_OWIN};
    RectHandler m_UncroppedOWIN{0, DL_UncroppedOWIN};
    MaskHandler m_Mask{0, DL_PipMask};
};
