#pragma once

#include "foundation/FrameEnums.h"
#include "model/CmdNumbers.h"
#include "model/Entity.h"
#include "model/EntityConsole.h"
#include "model/VideoFormat.h"

#include <string>

class Command;

// One of the hundred image stores of the frame's still store: its name, image size, scan and state as the frame
// reports them. The images themselves never reach the controller.
class StillStoreXMLIF : public XMLIF {};

class StillStoreSetIF {
public:
    virtual ~StillStoreSetIF() = default;
    virtual int StartChunk() { return 0; }
    virtual int EndChunk() { return 0; }
};

class StillStoreGetIF {
public:
    virtual ~StillStoreGetIF() = default;
};

// Capture, deletion and renaming happen in the frame, which reports the results as state and name changes.
class StillStoreCmdIF {
public:
    virtual ~StillStoreCmdIF() = default;
    virtual int CaptureStill() = 0;
    virtual int DeleteStill() = 0;
    virtual int RenameStill(std::string name) = 0;
};

class StillStoreSetStatusIF {
public:
    virtual ~StillStoreSetStatusIF() = default;
    virtual int SetName(std::string name) = 0;
    virtual int SetHSize(unsigned short value) = 0;
    virtual int SetVSize(unsigned short value) = 0;
    virtual int SetInterlaced(bool value) = 0;
    virtual int SetState(eStillStoreState value) = 0;
};

class StillStoreGetStatusIF {
public:
    virtual ~StillStoreGetStatusIF() = default;
    virtual std::string GetName() const = 0;
    virtual unsigned short GetHSize() const = 0;
    virtual unsigned short GetVSize() const = 0;
    virtual bool GetInterlaced() const = 0;
    virtual eStillStoreState GetState() const = 0;
};

namespace codec {
// A still's name: an all-space name is written as it is, and an element without text reads as one space.
using TextAllowSpaces = Text<&FrameDataStorage::AddStringAllowSpaces, &FrameDataStorage::GetStringAllowSpaces>;
} // namespace codec

// No fields: applying it to a live still only closes a batch, which reports a validity left pending.
class StillStoreSettings
    : public EntityRecord<StillStoreSettings, StillStoreXMLIF, StillStoreSetIF, StillStoreGetIF, RecordKind::Settings> {
public:
    static constexpr bool kBrackets = true;

    explicit StillStoreSettings(unsigned char number = 0) : EntityRecord(number, DL_Still) {}
    void Init(unsigned char number) { Renumber(number, DL_Still); }
    void Reset(const VideoFormatSettings&) { TraceOperation("Reset"); }

    void TraceOperation(const char* name) const { DebugPrint(100, "StillStoreSettings::%s\n", name); }
    void TraceToXML() { TraceOperation("ToXML"); }
    void TraceCallIF() const { TraceOperation("CallIF"); }
};

class StillStoreStatus : public EntityRecord<StillStoreStatus, StillStoreXMLIF, StillStoreSetStatusIF,
                                             StillStoreGetStatusIF, RecordKind::Status> {
public:
    static constexpr const char* kTraceName = "StillStoreStatus";
    // Starts as an empty store sized for "1920x1080i @59.94", named with one space.
    explicit StillStoreStatus(unsigned char number = 0);
    void Init(unsigned char number) { Renumber(number, DL_Still); }
    void Reset(const VideoFormatSettings& format);

    int SetName(std::string name) override { return Store(m_Name, std::move(name)); }
    int SetHSize(unsigned short value) override { return Store(m_HSize, value); }
    int SetVSize(unsigned short value) override { return Store(m_VSize, value); }
    int SetInterlaced(bool value) override { return Store(m_Interlaced, value); }
    int SetState(eStillStoreState value) override { return Store(m_State, value); }

    std::string GetName() const override { return m_Name.value; }
    unsigned short GetHSize() const override { return m_HSize.value; }
    unsigned short GetVSize() const override { return m_VSize.value; }
    bool GetInterlaced() const override { return m_Interlaced.value; }
    eStillStoreState GetState() const override { return m_State.value; }

    void TraceOperation(const char* name) const { DebugPrint(100, "StillStoreStatus::%s\n", name); }
    void TraceToXML() { TraceOperation("ToXML"); }
    void TraceCallIF() const { TraceOperation("CallIF"); }

    // Record order, also the order in which a message is applied. No reader checks a range; the live still refuses
    // states it does not know.
    template <class V> static void ForEachField(V&& v) {
        using S = StillStoreStatus;
        using Set = StillStoreSetStatusIF;
        using Get = StillStoreGetStatusIF;
        v(Field<codec::TextAllowSpaces>(DL_Name_247, &S::m_Name, &Set::SetName, &Get::GetName).Traced("SetName"));
        v(Field<codec::UINT16>(DL_HSize, &S::m_HSize, &Set::SetHSize, &Get::GetHSize).Traced("SetHSize"));
        v(Field<codec::UINT16>(DL_VSize, &S::m_VSize, &Set::SetVSize, &Get::GetVSize).Traced("SetVSize"));
        // Any non-zero number is interlaced; written as 0 or 1.
        v(Field<codec::UINT8>(DL_Interlaced, &S::m_Interlaced, &Set::SetInterlaced, &Get::GetInterlaced)
              .Traced("SetInterlaced"));
        v(Field<codec::INT32>(DL_StillState, &S::m_State, &Set::SetState, &Get::GetState).Traced("SetState"));
    }

private:
    Flagged<std::string> m_Name;
    Flagged<unsigned short> m_HSize;
    Flagged<unsigned short> m_VSize;
    Flagged<bool> m_Interlaced;
    Flagged<eStillStoreState> m_State;
};

class StillStoreHandler : public EntityHandler<StillStoreHandler, StillStoreSettings, StillStoreStatus, StillStoreXMLIF,
                                               StillStoreSetIF, StillStoreSetStatusIF, StillStoreCmdIF> {
public:
    explicit StillStoreHandler(unsigned char number = 0) : EntityHandler(number, DL_Still) {}

    // Closes a batch on the set interface before any field is read, so that a validity left pending by an earlier
    // message is reported now; the result is the last failing status setter, the name's excepted.
    int ProcessXMLSettings(FrameDataStorage& store, StillStoreSetIF* set, StillStoreSetStatusIF* setStatus);
    int ApplyCommands(FrameDataStorage& store, StillStoreCmdIF* cmd);

    void TraceCommand() { DebugPrint(100, "StillStoreHandler::ProcessXMLCommand\n"); }
    void TraceQuery() { DebugPrint(100, "StillStoreHandler::ProcessXMLQuery\n"); }

    int ProcessCmd(Command* command, StillStoreCmdIF* cmd, StillStoreSetIF* set, StillStoreGetIF* get,
                   StillStoreXMLIF* settings, StillStoreSetStatusIF* setStatus, StillStoreGetStatusIF* getStatus,
                   StillStoreXMLIF* status) {
        return ServeConsoleWord(*this, {.word = kCmdSTILL, .traceName = "StillStoreHandler", .replyOther = false},
                                &StillStoreHandler::HandleSTILL, command, cmd, set, get, settings, setStatus, getStatus,
                                status);
    }
    int HandleSTILL(Command* command, StillStoreCmdIF* cmd, StillStoreSetIF* set, StillStoreGetIF* get,
                    StillStoreXMLIF* settings, StillStoreSetStatusIF* setStatus, StillStoreGetStatusIF* getStatus,
                    StillStoreXMLIF* status);
};

// True when the still's image fits the format: the same active size, and interlaced exactly when the format's scan
// is not progressive. The state is not part of it.
bool StillValidForNativeFormat(const StillStoreStatus& status, const VideoFormatSettings& format);

// Where the stills learn the frame's native video format number. The frame root answers from its video-format
// settings (FormatGetVidFNumber); while there is none, the stills report no validity.
class StillNativeFormatIF {
public:
    virtual ~StillNativeFormatIF() = default;
    virtual eVidFNumber GetNativeFormatNumber() const = 0;
};
