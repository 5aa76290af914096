#pragma once

#include "foundation/FrameEnums.h"
#include "model/CmdNumbers.h"
#include "model/Entity.h"
#include "model/EntityConsole.h"

class Command;

// Fade to black of the half bank: the frame fades the program output to black and back with a transition of its
// own; the controller mirrors its time, curve and mode and whether an automatic fade is running.
class FTBXMLIF : public XMLIF {};

class FTBSetIF {
public:
    virtual ~FTBSetIF() = default;
    virtual int SetTransCurve(TransCurve value) = 0;
    virtual int SetTransTime(unsigned short value) = 0;
    virtual int SetMode(unsigned char value) = 0;
};

class FTBGetIF {
public:
    virtual ~FTBGetIF() = default;
    virtual TransCurve GetTransCurve() const = 0;
    virtual unsigned short GetTransTime() const = 0;
    virtual unsigned char GetMode() const = 0;
};

// The frame runs the fade; the controller only forwards the command.
class FTBCmdIF {
public:
    virtual ~FTBCmdIF() = default;
    virtual int AutoTrans() = 0;
};

class FTBSetStatusIF {
public:
    virtual ~FTBSetStatusIF() = default;
    virtual int SetAutoTransInProgress(unsigned char value) = 0;
};

class FTBGetStatusIF {
public:
    virtual ~FTBGetStatusIF() = default;
    virtual unsigned char GetAutoTransInProgress() const = 0;
};

class FTBSettings : public EntityRecord<FTBSettings, FTBXMLIF, FTBSetIF, FTBGetIF, RecordKind::Settings> {
public:
    static constexpr const char* kTraceName = "FTBSettings";
    // The groups of flags that memory registers store and recall separately: one field each.
    enum tag_eFTBEnables : int {
        FTB_ENABLES_TRANS_CURVE = 0,
        FTB_ENABLES_MODE = 1,
        FTB_ENABLES_TRANS_TIME = 2,
    };

    FTBSettings();

    // Writes what is flagged and answers 0 whatever the store answered.
    int ToXML(FrameDataStorage& store, eXMLQueryType query, bool recursive) override;
    void TraceToXML() { DebugPrint("FTBSettings::ToXML\n"); }

    int SetTransCurve(TransCurve value) override { return Store(m_TransCurve, value); }
    int SetTransTime(unsigned short value) override { return Store(m_TransTime, value); }
    int SetMode(unsigned char value) override { return Store(m_Mode, value); }

    TransCurve GetTransCurve() const override { return m_TransCurve.value; }
    unsigned short GetTransTime() const override { return m_TransTime.value; }
    unsigned char GetMode() const override { return m_Mode.value; }

    // A group outside the three does nothing.
    void SetEnables(tag_eFTBEnables group);
    void UnSetEnables(tag_eFTBEnables group);

    // Field order: the order of application, of CallIF, DiffAndCallIF and ToXML.
    template <class V> static void ForEachField(V&& v) {
        v(Field<codec::UINT16>(DL_TransTime, &FTBSettings::m_TransTime, &FTBSetIF::SetTransTime,
                               &FTBGetIF::GetTransTime)
              .Traced("SetTransTime"));
        v(Field<codec::UINT8>(DL_Mode_241, &FTBSettings::m_Mode, &FTBSetIF::SetMode, &FTBGetIF::GetMode)
              .Traced("SetMode"));
        // Written as a byte, read as the curve it is.
        v(Field<codec::WriteAndRead<codec::UINT8, codec::INT32>>(DL_TransCurve, &FTBSettings::m_TransCurve,
                                                                 &FTBSetIF::SetTransCurve, &FTBGetIF::GetTransCurve)
              .Traced("SetTransCurve")
              .Clamp(0, 3, 0));
    }

private:
    bool* GroupFlag(tag_eFTBEnables group);

    Flagged<TransCurve> m_TransCurve;
    Flagged<unsigned short> m_TransTime;
    Flagged<unsigned char> m_Mode;
};

// Whether an automatic fade is running; nothing is reported until the frame says so.
class FTBStatus : public EntityRecord<FTBStatus, FTBXMLIF, FTBSetStatusIF, FTBGetStatusIF, RecordKind::Status> {
public:
    static constexpr const char* kTraceName = "FTBStatus";
    FTBStatus() : EntityRecord(0, DL_FTB) {}

    int ToXML(FrameDataStorage& store, eXMLQueryType query, bool recursive) override;
    void TraceToXML() { DebugPrint("FTBStatus::ToXML\n"); }

    int SetAutoTransInProgress(unsigned char value) override { return Store(m_AutoTransInProgress, value); }
    unsigned char GetAutoTransInProgress() const override { return m_AutoTransInProgress.value; }

    template <class V> static void ForEachField(V&& v) {
        v(Field<codec::UINT8>(DL_AutoTransIP, &FTBStatus::m_AutoTransInProgress,
                              &FTBSetStatusIF::SetAutoTransInProgress, &FTBGetStatusIF::GetAutoTransInProgress)
              .Traced("SetAutoTransInProgress"));
    }

private:
    Flagged<unsigned char> m_AutoTransInProgress;
};

class FTBHandler
    : public EntityHandler<FTBHandler, FTBSettings, FTBStatus, FTBXMLIF, FTBSetIF, FTBSetStatusIF, FTBCmdIF> {
public:
    FTBHandler() : EntityHandler(0, DL_FTB) {}

    // The frame's fade state is taken before the settings, and only the settings' setters make the result.
    int ProcessXMLSettings(FrameDataStorage& store, FTBSetIF* set, FTBSetStatusIF* setStatus);
    int ApplyCommands(FrameDataStorage& store, FTBCmdIF* cmd);
    void TraceCommand() { DebugPrint(100, "FTBHandler::ProcessXMLCommand\n"); }
    void TraceQuery() { DebugPrint(100, "FTBHandler::ProcessXMLQuery\n"); }

    // Serves "FTB"; any other word is left to the registry's answer with 0.
    int ProcessCmd(Command* command, FTBCmdIF* cmd, FTBSetIF* set, FTBGetIF* get, FTBXMLIF* settings,
                   FTBSetStatusIF* setStatus, FTBGetStatusIF* getStatus, FTBXMLIF* status) {
        return ServeConsoleWord(
            *this, {.word = kCmdFTB, .traceName = "FTBHandler", .otherAnswer = SYS_OK, .replyOther = false},
            &FTBHandler::HandleFTB, command, cmd, set, get, settings, setStatus, getStatus, status);
    }
    // Answers only queries itself; a setting line's result is answered by the registry.
    int HandleFTB(Command* command, FTBCmdIF* cmd, FTBSetIF* set, FTBGetIF* get, FTBXMLIF* settings,
                  FTBSetStatusIF* setStatus, FTBGetStatusIF* getStatus, FTBXMLIF* status);
};
