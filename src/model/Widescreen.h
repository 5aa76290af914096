#pragma once

#include "foundation/FrameEnums.h"
#include "model/CmdNumbers.h"
#include "model/Entity.h"
#include "model/EntityConsole.h"
#include "model/UOCard.h"

#include <string>

class Command;

// Up to six output-card outputs (its screens) joined into one picture, laid out as a grid across and down with an
// overlap between neighbours. "Widescreen" numbered 0 to 2; the widescreen has no status and no children.
class WidescreenXMLIF : public XMLIF {};

class WidescreenSetIF {
public:
    virtual ~WidescreenSetIF() = default;
    virtual int StartChunk() { return 0; }
    virtual int EndChunk() { return 0; }
    virtual int SetName(std::string value) = 0;
    virtual int SetType(eWidescreenType value) = 0;
    // SYS_RANGE, nothing changed, for a screen above 5.
    virtual int SetScreenAssigned(unsigned char screen, bool value) = 0;
    virtual int SetHOverlap(short value) = 0;
    virtual int SetVOverlap(short value) = 0;
    virtual int SetFeatherMode(Mode value) = 0;
    virtual int SetHGamma(float value) = 0;
    virtual int SetVGamma(float value) = 0;
    virtual int SetSourceHPos(short value) = 0;
    virtual int SetSourceVPos(short value) = 0;

    // One screen's setter as a field of its own, for the tables of fields.
    template <unsigned char Screen> int SetScreenAssignedAt(bool value) { return SetScreenAssigned(Screen, value); }
};

class WidescreenGetIF {
public:
    virtual ~WidescreenGetIF() = default;
    virtual std::string GetName() const = 0;
    virtual eWidescreenType GetType() const = 0;
    // Screen 0's value for a screen above 5.
    virtual bool GetScreenAssigned(unsigned char screen) const = 0;
    virtual short GetHOverlap() const = 0;
    virtual short GetVOverlap() const = 0;
    virtual Mode GetFeatherMode() const = 0;
    virtual float GetHGamma() const = 0;
    virtual float GetVGamma() const = 0;
    virtual short GetSourceHPos() const = 0;
    virtual short GetSourceVPos() const = 0;

    template <unsigned char Screen> bool GetScreenAssignedAt() const { return GetScreenAssigned(Screen); }
};

class WidescreenSetStatusIF {
public:
    virtual ~WidescreenSetStatusIF() = default;
};

class WidescreenGetStatusIF {
public:
    virtual ~WidescreenGetStatusIF() = default;
};

class WidescreenCmdIF {
public:
    virtual ~WidescreenCmdIF() = default;
    virtual int Reset() = 0;
};

// What the widescreen geometry reads of the frame: the output cards' records, whose channels' formats size the
// screens. The frame's settings provide it.
class WidescreenFrameIF {
public:
    virtual ~WidescreenFrameIF() = default;
    // Output card `card`, 0 to 2; null when the frame holds none.
    virtual UOCardSettings* GetUOCardSettings(unsigned char card) = 0;
};

class WidescreenSettings
    : public EntityRecord<WidescreenSettings, WidescreenXMLIF, WidescreenSetIF, WidescreenGetIF, RecordKind::Settings> {
public:
    static constexpr unsigned char kScreens = 6;

    explicit WidescreenSettings(unsigned char index = 0);
    // Numbers the widescreen and restores every default.
    void Init(unsigned char index);
    // Every default through the setters, so every field is flagged.
    void SetDefaults();

    // Closes the target's batch after the fields; DiffAndCallIF does not.
    int CallIF(WidescreenSetIF* target) const;

    void TraceToXML() { DebugPrint(100, "WidescreenSettings::ToXML\n"); }

    int SetName(std::string value) override { return Store(m_Name, std::move(value)); }
    int SetType(eWidescreenType value) override { return Store(m_Type, value); }
    int SetScreenAssigned(unsigned char screen, bool value) override;
    int SetHOverlap(short value) override { return Store(m_HOverlap, value); }
    int SetVOverlap(short value) override { return Store(m_VOverlap, value); }
    int SetFeatherMode(Mode value) override { return Store(m_FeatherMode, value); }
    int SetHGamma(float value) override { return Store(m_HGamma, value); }
    int SetVGamma(float value) override { return Store(m_VGamma, value); }
    int SetSourceHPos(short value) override { return Store(m_SourceHPos, value); }
    int SetSourceVPos(short value) override { return Store(m_SourceVPos, value); }

    std::string GetName() const override { return m_Name.value; }
    eWidescreenType GetType() const override { return m_Type.value; }
    bool GetScreenAssigned(unsigned char screen) const override;
    short GetHOverlap() const override { return m_HOverlap.value; }
    short GetVOverlap() const override { return m_VOverlap.value; }
    Mode GetFeatherMode() const override { return m_FeatherMode.value; }
    float GetHGamma() const override { return m_HGamma.value; }
    float GetVGamma() const override { return m_VGamma.value; }
    short GetSourceHPos() const override { return m_SourceHPos.value; }
    short GetSourceVPos() const override { return m_SourceVPos.value; }

    // At least as many screens assigned as the type needs; never for a type without screens.
    bool IsResourceAssignmentDone() const;
    // The lowest assigned screen; UO_SCREEN_NONE when none is.
    eUOScreen GetFirstUOCScreen() const;
    // The whole picture, in the reference screen's pixels and lines. SYS_MISSING_IF when the frame has no channel for
    // the reference screen.
    int GetFinalScreenSize(WidescreenFrameIF& frame, unsigned short& width, unsigned short& height) const;
    // The whole picture's display aspect ratio; 1.0 for a picture without lines. SYS_MISSING_IF as above.
    int GetFinalScreenAR(WidescreenFrameIF& frame, float& ratio) const;

private:
    // Before the tables that call them: a deduced return type must be known where it is first used.
    // Each screen is its own element and flag; any non-zero number assigns it, written as 0 or 1.
    template <unsigned char N>
    static constexpr auto Screen(eDataLabel label, Flagged<bool> WidescreenSettings::*member) {
        return Field<codec::UINT8>(label, member, &WidescreenSetIF::SetScreenAssignedAt<N>,
                                   &WidescreenGetIF::GetScreenAssignedAt<N>);
    }

public:
    template <class V> static void ForEachField(V&& v) {
        using S = WidescreenSettings;
        using Set = WidescreenSetIF;
        using Get = WidescreenGetIF;
        v(Field<codec::String>(DL_Name_340, &S::m_Name, &Set::SetName, &Get::GetName));
        v(Field<codec::INT32>(DL_WSType, &S::m_Type, &Set::SetType, &Get::GetType).Clamp(0, 5, 0));
        v(Screen<0>(DL_Screen0, &S::m_Screen0));
        v(Screen<1>(DL_Screen1, &S::m_Screen1));
        v(Screen<2>(DL_Screen2, &S::m_Screen2));
        v(Screen<3>(DL_Screen3, &S::m_Screen3));
        v(Screen<4>(DL_Screen4, &S::m_Screen4));
        v(Screen<5>(DL_Screen5, &S::m_Screen5));
        v(Field<codec::INT16>(DL_HOverlap, &S::m_HOverlap, &Set::SetHOverlap, &Get::GetHOverlap));
        v(Field<codec::INT16>(DL_VOverlap, &S::m_VOverlap, &Set::SetVOverlap, &Get::GetVOverlap));
        v(Field<codec::INT32>(DL_FeatherMode, &S::m_FeatherMode, &Set::SetFeatherMode, &Get::GetFeatherMode)
              .Clamp(0, 1, 0));
        v(Field<codec::Float>(DL_HGamma, &S::m_HGamma, &Set::SetHGamma, &Get::GetHGamma));
        v(Field<codec::Float>(DL_VGamma, &S::m_VGamma, &Set::SetVGamma, &Get::GetVGamma));
        v(Field<codec::INT16>(DL_SrcHPos, &S::m_SourceHPos, &Set::SetSourceHPos, &Get::GetSourceHPos));
        v(Field<codec::INT16>(DL_SrcVPos, &S::m_SourceVPos, &Set::SetSourceVPos, &Get::GetSourceVPos));
    }

private:
    static Flagged<bool> WidescreenSettings::*ScreenField(unsigned char screen);

    Flagged<std::string> m_Name;
    Flagged<eWidescreenType> m_Type;
    Flagged<bool> m_Screen0;
    Flagged<bool> m_Screen1;
    Flagged<bool> m_Screen2;
    Flagged<bool> m_Screen3;
    Flagged<bool> m_Screen4;
    Flagged<bool> m_Screen5;
    Flagged<short> m_HOverlap;
    Flagged<short> m_VOverlap;
    Flagged<Mode> m_FeatherMode;
    Flagged<float> m_HGamma;
    Flagged<float> m_VGamma;
    Flagged<short> m_SourceHPos;
    Flagged<short> m_SourceVPos;
};

// No field: the section it creates is always deleted again.
class WidescreenStatus : public EntityRecord<WidescreenStatus, WidescreenXMLIF, WidescreenSetStatusIF,
                                             WidescreenGetStatusIF, RecordKind::Status> {
public:
    explicit WidescreenStatus(unsigned char index = 0) : EntityRecord(index, DL_Widescreen) {}
    void Init(unsigned char index) { Renumber(index, DL_Widescreen); }
};

class WidescreenHandler : public EntityHandler<WidescreenHandler, WidescreenSettings, WidescreenStatus, WidescreenXMLIF,
                                               WidescreenSetIF, WidescreenSetStatusIF, WidescreenCmdIF> {
public:
    explicit WidescreenHandler(unsigned char index = 0) : EntityHandler(index, DL_Widescreen) {}
    void Init(unsigned char index) { Renumber(index, DL_Widescreen); }

    // The setters' answers are not used: 0 once either interface is given.
    static constexpr SettingsResult kSettingsResult = SettingsResult::None;
    // "Reset" present: the command's answer.
    int ApplyCommands(FrameDataStorage& store, WidescreenCmdIF* cmd);

    void TraceSettings() { DebugPrint(100, "WidescreenHandler::ProcessXMLSettings\n"); }
    void TraceCommand() { DebugPrint(100, "WidescreenHandler::ProcessXMLCommand\n"); }
    void TraceQuery() { DebugPrint(100, "WidescreenHandler::ProcessXMLQuery\n"); }

    // SYS_NULL_ARGUMENT, without a reply, when any argument is missing.
    int ProcessCmd(Command* command, WidescreenCmdIF* cmd, WidescreenSetIF* set, WidescreenGetIF* get,
                   WidescreenXMLIF* settings, WidescreenSetStatusIF* setStatus, WidescreenGetStatusIF* getStatus,
                   WidescreenXMLIF* status) {
        return ServeConsoleWord(*this, {.word = kCmdWIDESCREEN, .traceName = "WidescreenHandler", .traceFirst = true},
                                &WidescreenHandler::HandleWIDESCREEN, command, cmd, set, get, settings, setStatus,
                                getStatus, status);
    }
    // Every valid option is applied in a fixed order; the answer is the last setter's (0 when none applied).
    int HandleWIDESCREEN(Command* command, WidescreenCmdIF* cmd, WidescreenSetIF* set, WidescreenGetIF* get,
                         WidescreenXMLIF* settings, WidescreenSetStatusIF* setStatus, WidescreenGetStatusIF* getStatus,
                         WidescreenXMLIF* status);
};

// Screens of a type in all, across and down; 0 for a type outside 1 to 5.
int GetTotalNumberOfScreens(eWidescreenType type);
int GetHorNumberOfScreens(eWidescreenType type);
int GetVerNumberOfScreens(eWidescreenType type);

// Screen s is channel s % 2 of output card s / 2; null for a screen outside 0 to 5 or a card the frame lacks.
UOChannelSettings* TranslateUOScreenToUOChanSettings(WidescreenFrameIF& frame, eUOScreen screen);

// The geometry of a widescreen W. `format` is the outputs' format for the overlap ranges and the output window and
// the source picture's format for the rest. Each returns 0, or SYS_MISSING_IF when the frame has no channel for a
// screen it needs, writing nothing then.

// Overlaps from minus half a screen to a whole reference screen.
int GetVOverlapMinMax(WidescreenFrameIF& frame, const WidescreenSettings& ws, const VideoFormatGetIF& format, int& min,
                      int& max);
int GetHOverlapMinMax(WidescreenFrameIF& frame, const WidescreenSettings& ws, const VideoFormatGetIF& format, int& min,
                      int& max);
// The window that the screen at grid position `position` (row by row from the top left) shows: the whole picture,
// moved left and up by one screen less one overlap per column and row. Without a grid (no screens across), the
// picture itself at 0, 0.
int GetOWINForWidescreen(WidescreenFrameIF& frame, unsigned position, const WidescreenSettings& ws,
                         const VideoFormatGetIF& format, int& x, int& y, unsigned short& width, unsigned short& height);
// The part of the source picture that, stretched to the whole picture's aspect, fills it.
int GetDefaultInputPanSize(WidescreenFrameIF& frame, const WidescreenSettings& ws, const VideoFormatGetIF& format,
                           unsigned short& width, unsigned short& height);
// How far the source position may move that part; 0 and 0 in the direction it already fills.
int GetSourceVPosMinMax(WidescreenFrameIF& frame, const WidescreenSettings& ws, const VideoFormatGetIF& format,
                        int& min, int& max);
int GetSourceHPosMinMax(WidescreenFrameIF& frame, const WidescreenSettings& ws, const VideoFormatGetIF& format,
                        int& min, int& max);
// The source lines (pixels) where the used part starts and ends: centred, then moved by the source position.
int GetPipVMarkerStartEnd(WidescreenFrameIF& frame, const WidescreenSettings& ws, const VideoFormatGetIF& format,
                          unsigned short& start, unsigned short& end);
int GetPipHMarkerStartEnd(WidescreenFrameIF& frame, const WidescreenSettings& ws, const VideoFormatGetIF& format,
                          unsigned short& start, unsigned short& end);
// The used part of the source as a window.
int GetIWINForWidescreen(WidescreenFrameIF& frame, const WidescreenSettings& ws, const VideoFormatGetIF& format, int& x,
                         int& y, unsigned short& width, unsigned short& height);
