#pragma once

#include "foundation/FrameEnums.h"
#include "model/ConnectorInput.h" // ConfigFileCmdIF, shared with the connector inputs
#include "model/Crop.h"
#include "model/Entity.h"
#include "model/Input.h"

class Command;
class VideoFormatSettings;

// One of the eight fixed-format inputs of a native input card: its freeze type, its generic input and its crop. The
// card holds a second, saved record of each under "SvdNtvInpt"; both are numbered by the input's place on the card.
class NativeInputXMLIF : public XMLIF {
public:
    virtual InputXMLIF* GetInputXMLIF() = 0;
    virtual CropXMLIF* GetCropXMLIF() = 0;
};

class NativeInputSetIF {
public:
    virtual ~NativeInputSetIF() = default;
    virtual int SetFreezeType(eFreezeType value) = 0;
    virtual InputSetIF* GetInputSetIF() = 0;
    virtual CropSetIF* GetCropSetIF() = 0;
};

class NativeInputGetIF {
public:
    virtual ~NativeInputGetIF() = default;
    virtual eFreezeType GetFreezeType() const = 0;
    virtual InputGetIF* GetInputGetIF() = 0;
    virtual CropGetIF* GetCropGetIF() = 0;
};

class NativeInputCmdIF : public ConfigFileCmdIF {
public:
    virtual InputCmdIF* GetInputCmdIF() = 0;
    virtual CropCmdIF* GetCropCmdIF() = 0;
};

class NativeInputSetStatusIF {
public:
    virtual ~NativeInputSetStatusIF() = default;
    virtual InputSetStatusIF* GetInputSetStatusIF() = 0;
    virtual CropSetStatusIF* GetCropSetStatusIF() = 0;
};

class NativeInputGetStatusIF {
public:
    virtual ~NativeInputGetStatusIF() = default;
    virtual InputGetStatusIF* GetInputGetStatusIF() = 0;
    virtual CropGetStatusIF* GetCropGetStatusIF() = 0;
};

class NativeInputSettings : public EntityRecord<NativeInputSettings, NativeInputXMLIF, NativeInputSetIF,
                                                NativeInputGetIF, RecordKind::Settings> {
public:
    static constexpr const char* kTraceName = "NativeInputSettings";
    // "NativeInput" 0, freeze type 0 flagged, the crop over the whole 1920x1080i @59.94 picture.
    NativeInputSettings();

    void SetDefaults(VideoFormatSettings& format);
    // Takes over the other record's values, flags and number but keeps this record's section, so that a live input
    // can be copied onto its saved copy.
    void Copy(const NativeInputSettings& other);

    int SetFreezeType(eFreezeType value) override { return Store(m_FreezeType, value); }
    eFreezeType GetFreezeType() const override { return m_FreezeType.value; }

    InputXMLIF* GetInputXMLIF() override { return &m_input; }
    CropXMLIF* GetCropXMLIF() override { return &m_crop; }
    InputSetIF* GetInputSetIF() override { return &m_input; }
    CropSetIF* GetCropSetIF() override { return &m_crop; }
    InputGetIF* GetInputGetIF() override { return &m_input; }
    CropGetIF* GetCropGetIF() override { return &m_crop; }
    // The child records themselves, for the live input built over them.
    InputSettings* GetInputSettings() { return &m_input; }
    CropSettings* GetCropSettings() { return &m_crop; }

    template <class V> static void ForEachField(V&& v) {
        v(Field<codec::UINT8>(DL_FreezeType, &NativeInputSettings::m_FreezeType, &NativeInputSetIF::SetFreezeType,
                              &NativeInputGetIF::GetFreezeType)
              .Traced("SetFreezeType"));
    }
    template <class V> static void ForEachChild(V&& v) {
        using S = NativeInputSettings;
        v(Child(&S::m_input, &NativeInputSetIF::GetInputSetIF, &NativeInputGetIF::GetInputGetIF, "INPUT:"));
        v(Child(&S::m_crop, &NativeInputSetIF::GetCropSetIF, &NativeInputGetIF::GetCropGetIF, "CROP:"));
    }

private:
    Flagged<eFreezeType> m_FreezeType;
    InputSettings m_input;
    CropSettings m_crop{0, DL_Crop};
};

class NativeInputStatus : public EntityRecord<NativeInputStatus, NativeInputXMLIF, NativeInputSetStatusIF,
                                              NativeInputGetStatusIF, RecordKind::Status> {
public:
    NativeInputStatus() : EntityRecord(0, DL_NativeInput) {}

    InputXMLIF* GetInputXMLIF() override { return &m_input; }
    CropXMLIF* GetCropXMLIF() override { return &m_crop; }
    InputSetStatusIF* GetInputSetStatusIF() override { return &m_input; }
    CropSetStatusIF* GetCropSetStatusIF() override { return &m_crop; }
    InputGetStatusIF* GetInputGetStatusIF() override { return &m_input; }
    CropGetStatusIF* GetCropGetStatusIF() override { return &m_crop; }
    InputStatus* GetInputStatus() { return &m_input; }

    template <class V> static void ForEachChild(V&& v) {
        using S = NativeInputStatus;
        v(Child(&S::m_input, &NativeInputSetStatusIF::GetInputSetStatusIF, &NativeInputGetStatusIF::GetInputGetStatusIF,
                "INPUT:"));
        v(Child(&S::m_crop, &NativeInputSetStatusIF::GetCropSetStatusIF, &NativeInputGetStatusIF::GetCropGetStatusIF,
                "CROP:"));
    }

private:
    InputStatus m_input;
    CropStatus m_crop{0, DL_Crop};
};

class NativeInputHandler
    : public EntityHandler<NativeInputHandler, NativeInputSettings, NativeInputStatus, NativeInputXMLIF,
                           NativeInputSetIF, NativeInputSetStatusIF, NativeInputCmdIF> {
public:
    NativeInputHandler() : EntityHandler(0, DL_NativeInput) {}
    NativeInputHandler(unsigned char index, eDataLabel section) : EntityHandler(index, section) {}

    // The children are reached through the set interface, so a status-only call is refused with SYS_NULL_ARGUMENT.
    int ProcessXMLSettings(FrameDataStorage& store, NativeInputSetIF* set, NativeInputSetStatusIF* setStatus);
    // "Save", "Recall" and "Reset" (their presence alone), in this order.
    int ApplyCommands(FrameDataStorage& store, NativeInputCmdIF* cmd);

    // The crop's handler takes the level for itself only.
    void DebugMode(unsigned short level, std::string tag, bool flag);

    template <class V> static void ForEachChildHandler(V&& v) {
        using H = NativeInputHandler;
        v(ChildHandler(&H::m_input, &NativeInputSetIF::GetInputSetIF, &NativeInputSetStatusIF::GetInputSetStatusIF,
                       &NativeInputXMLIF::GetInputXMLIF, &NativeInputCmdIF::GetInputCmdIF, "INPUT:"));
        v(ChildHandler(&H::m_crop, &NativeInputSetIF::GetCropSetIF, &NativeInputSetStatusIF::GetCropSetStatusIF,
                       &NativeInputXMLIF::GetCropXMLIF, &NativeInputCmdIF::GetCropCmdIF, "CROP:"));
    }

    // "NINPUT" is the input's own; "CROP" goes to the crop, "INPUT", "VFS" and "VIDCOL" to the generic input.
    int ProcessCmd(Command* command, NativeInputCmdIF* cmd, NativeInputSetIF* set, NativeInputGetIF* get,
                   NativeInputXMLIF* settings, NativeInputSetStatusIF* setStatus, NativeInputGetStatusIF* getStatus,
                   NativeInputXMLIF* status);
    // Answers the last operation performed, SYS_BAD_OPTION when none was.
    int HandleNINPUT(Command* command, NativeInputCmdIF* cmd, NativeInputSetIF* set, NativeInputGetIF* get,
                     NativeInputXMLIF* settings, NativeInputSetStatusIF* setStatus, NativeInputGetStatusIF* getStatus,
                     NativeInputXMLIF* status);

private:
    InputHandler m_input;
    CropHandler m_crop{0, DL_Crop};
};
