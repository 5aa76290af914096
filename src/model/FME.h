/*
 * Models a bank as a tree whose children are held by value: FMESettings and FMEStatus keep the
 * data, and FMEHandler keeps one handler for each child. The interfaces mirror that tree, so code
 * that holds a bank interface reaches a child by asking for the child's interface of the same
 * kind. The static ForEachChild and ForEachChildHandler functions describe the children to a
 * visitor through member pointers, in the order keyers, background, transition stage. A new child
 * therefore needs a member, accessors in the interfaces and an entry in each list.
 */
#pragma once

#include "model/BG.h"
#include "model/Entity.h"
#include "model/Key.h"
#include "model/ME.h"

#include <string>

// A forward declaration is enough, as the handler methods here take the command by pointer.
class Command;

// A full mix/effect bank: two keyers, a background and a transition stage, and nothing of its own but the key swap,
// which the frame performs.
class FMEXMLIF : public XMLIF {
public:
    virtual KeyXMLIF* GetKeyXMLIF(int index) = 0;
    virtual BGXMLIF* GetBGXMLIF() = 0;
    virtual MEXMLIF* GetMEXMLIF() = 0;
};

// Write access to the settings, by child; the bank has no setter of its own because it has no
// field of its own.
class FMESetIF {
public:
    virtual ~FMESetIF() = default;
    virtual KeySetIF* GetKeySetIF(int index) = 0;
    virtual BGSetIF* GetBGSetIF() = 0;
    virtual MESetIF* GetMESetIF() = 0;
};

// Read access to the same settings. It is kept apart from FMESetIF so that a caller can be given
// one without the other.
class FMEGetIF {
public:
    virtual ~FMEGetIF() = default;
    virtual KeyGetIF* GetKeyGetIF(int index) = 0;
    virtual BGGetIF* GetBGGetIF() = 0;
    virtual MEGetIF* GetMEGetIF() = 0;
};

// Actions, as opposed to stored values: neither record class below implements this interface.
class FMECmdIF {
public:
    virtual ~FMECmdIF() = default;
    // The result travels back unchanged, as the console reply to "KEYZ" or as the result of
    // ApplyCommands.
    virtual int KeySwap() = 0;
    virtual KeyCmdIF* GetKeyCmdIF(int index) = 0;
    virtual BGCmdIF* GetBGCmdIF() = 0;
    virtual MECmdIF* GetMECmdIF() = 0;
};

// Write access to the status, separate from FMESetIF so that reported state and settings cannot be
// mixed up by type.
class FMESetStatusIF {
public:
    virtual ~FMESetStatusIF() = default;
    virtual KeySetStatusIF* GetKeySetStatusIF(int index) = 0;
    virtual BGSetStatusIF* GetBGSetStatusIF() = 0;
    virtual MESetStatusIF* GetMESetStatusIF() = 0;
};

// Read access to the status, with the children laid out as in FMESetStatusIF.
class FMEGetStatusIF {
public:
    virtual ~FMEGetStatusIF() = default;
    virtual KeyGetStatusIF* GetKeyGetStatusIF(int index) = 0;
    virtual BGGetStatusIF* GetBGGetStatusIF() = 0;
    virtual MEGetStatusIF* GetMEGetStatusIF() = 0;
};

// The keyers of a bank; accessors answer null for any other index.
inline constexpr int kFMEKeys = 2;

// Guards the array accessors of both records: 0 and 1 pass, while -1 and 2 are refused.
inline bool IsFMEKey(int index) {
    return index >= 0 && index < kFMEKeys;
}

// One object serves as setter, getter and XML source at once, so a value written through the set
// interface is what the get interface then reads. The pointers handed out point into this record
// and are valid only as long as it lives.
class FMESettings : public EntityRecord<FMESettings, FMEXMLIF, FMESetIF, FMEGetIF, RecordKind::Settings> {
public:
    // The record counts as bank 0 until Init gives it another number.
    FMESettings() : EntityRecord(0, DL_FME) {}
    // Gives the bank its number and renumbers its keyers, which then hold their initial values again.
    void Init(unsigned char bank);

    // The three keyer accessors all go through GetKeySettings, so the index is checked in one
    // place and a bad one gives null; callers must test for it unless they have checked the index
    // themselves.
    KeySetIF* GetKeySetIF(int index) override { return GetKeySettings(index); }
    BGSetIF* GetBGSetIF() override { return &m_BG; }
    MESetIF* GetMESetIF() override { return &m_ME; }
    KeyGetIF* GetKeyGetIF(int index) override { return GetKeySettings(index); }
    BGGetIF* GetBGGetIF() override { return &m_BG; }
    MEGetIF* GetMEGetIF() override { return &m_ME; }
    KeyXMLIF* GetKeyXMLIF(int index) override { return GetKeySettings(index); }
    BGXMLIF* GetBGXMLIF() override { return &m_BG; }
    MEXMLIF* GetMEXMLIF() override { return &m_ME; }

    // The child records themselves, for the live bank built over them.
    KeySettings* GetKeySettings(int index) { return IsFMEKey(index) ? &m_Key[index] : nullptr; }
    BGSettings* GetBGSettings() { return &m_BG; }
    MESettings* GetMESettings() { return &m_ME; }

    // Each entry ties a member to the accessors that reach the same child through the set and get
    // interfaces, and to its label. All parts of an entry must name the same child, or data would
    // be read from one and written to another.
    template <class V> static void ForEachChild(V&& v) {
        v(Children(&FMESettings::m_Key, &FMESetIF::GetKeySetIF, &FMEGetIF::GetKeyGetIF, "Key%d:"));
        v(Child(&FMESettings::m_BG, &FMESetIF::GetBGSetIF, &FMEGetIF::GetBGGetIF, "BG:"));
        v(Child(&FMESettings::m_ME, &FMESetIF::GetMESetIF, &FMEGetIF::GetMEGetIF, "ME:"));
    }

private:
    // The keyers get their own indexes at construction, so they can be told apart even before
    // Init.
    KeySettings m_Key[kFMEKeys]{KeySettings(0), KeySettings(1)};
    BGSettings m_BG;
    MESettings m_ME;
};

// The status twin of FMESettings, with the same children, ownership and index rule, but built on
// the status interfaces.
class FMEStatus : public EntityRecord<FMEStatus, FMEXMLIF, FMESetStatusIF, FMEGetStatusIF, RecordKind::Status> {
public:
    FMEStatus() : EntityRecord(0, DL_FME) {}
    // Renumbers the bank and its keyers; the background and transition records are left alone.
    void Init(unsigned char bank);

    KeySetStatusIF* GetKeySetStatusIF(int index) override { return GetKeyStatus(index); }
    BGSetStatusIF* GetBGSetStatusIF() override { return &m_BG; }
    MESetStatusIF* GetMESetStatusIF() override { return &m_ME; }
    KeyGetStatusIF* GetKeyGetStatusIF(int index) override { return GetKeyStatus(index); }
    BGGetStatusIF* GetBGGetStatusIF() override { return &m_BG; }
    MEGetStatusIF* GetMEGetStatusIF() override { return &m_ME; }
    KeyXMLIF* GetKeyXMLIF(int index) override { return GetKeyStatus(index); }
    BGXMLIF* GetBGXMLIF() override { return &m_BG; }
    MEXMLIF* GetMEXMLIF() override { return &m_ME; }

    // Null for an index other than 0 or 1, which the keyer accessors above pass on.
    KeyStatus* GetKeyStatus(int index) { return IsFMEKey(index) ? &m_Key[index] : nullptr; }
    BGStatus* GetBGStatus() { return &m_BG; }
    MEStatus* GetMEStatus() { return &m_ME; }

    // Keeps the child order and labels of FMESettings, so both records present the bank alike.
    template <class V> static void ForEachChild(V&& v) {
        using S = FMEStatus;
        v(Children(&S::m_Key, &FMESetStatusIF::GetKeySetStatusIF, &FMEGetStatusIF::GetKeyGetStatusIF, "Key%d:"));
        v(Child(&S::m_BG, &FMESetStatusIF::GetBGSetStatusIF, &FMEGetStatusIF::GetBGGetStatusIF, "BG:"));
        v(Child(&S::m_ME, &FMESetStatusIF::GetMESetStatusIF, &FMEGetStatusIF::GetMEGetStatusIF, "ME:"));
    }

private:
    KeyStatus m_Key[kFMEKeys]{KeyStatus(0), KeyStatus(1)};
    BGStatus m_BG;
    MEStatus m_ME;
};

// Holds the handlers, not the records: the interfaces to work on are passed in with each call.
class FMEHandler
    : public EntityHandler<FMEHandler, FMESettings, FMEStatus, FMEXMLIF, FMESetIF, FMESetStatusIF, FMECmdIF> {
public:
    // Built for bank 0 or 1; any other number is a programming error.
    explicit FMEHandler(unsigned char bank);

    // The bank number is the instance number given at construction.
    unsigned char GetBank() const { return GetInstance(); }

    void TraceSettings() { DebugPrint(100, "FMEHandler(%d)::ProcessXMLSettings\n", GetInstance()); }
    // The key swap comes before any child's command.
    int ApplyCommands(FrameDataStorage& store, FMECmdIF* cmd);

    // Each entry names a handler together with the four accessors that fetch its set, status, XML
    // and command interfaces, so that a visitor can pair the handler with the matching child of
    // whatever bank interfaces it holds.
    template <class V> static void ForEachChildHandler(V&& v) {
        using H = FMEHandler;
        v(ChildHandlers(&H::m_Key, &FMESetIF::GetKeySetIF, &FMESetStatusIF::GetKeySetStatusIF, &FMEXMLIF::GetKeyXMLIF,
                        &FMECmdIF::GetKeyCmdIF, "Key%d:"));
        v(ChildHandler(&H::m_BG, &FMESetIF::GetBGSetIF, &FMESetStatusIF::GetBGSetStatusIF, &FMEXMLIF::GetBGXMLIF,
                       &FMECmdIF::GetBGCmdIF, "BG:"));
        v(ChildHandler(&H::m_ME, &FMESetIF::GetMESetIF, &FMESetStatusIF::GetMESetStatusIF, &FMEXMLIF::GetMEXMLIF,
                       &FMECmdIF::GetMECmdIF, "ME:"));
    }

    // The transition stage's, background's and keyers' words go to that child ("key" chooses the keyer); the bank
    // serves "TRN", "KEYZ" and "FME" itself.
    int ProcessCmd(Command* command, FMECmdIF* cmd, FMESetIF* set, FMEGetIF* get, FMEXMLIF* settings,
                   FMESetStatusIF* setStatus, FMEGetStatusIF* getStatus, FMEXMLIF* status);
    // Serves XML queries alone and sends the answer itself.
    int HandleFME(Command* command, FMECmdIF* cmd, FMESetIF* set, FMEGetIF* get, FMEXMLIF* settings,
                  FMESetStatusIF* setStatus, FMEGetStatusIF* getStatus, FMEXMLIF* status);
    // Performs the key swap and replies with its result.
    int HandleKEYZ(Command* command, FMECmdIF* cmd, FMESetIF* set, FMEGetIF* get, FMEXMLIF* settings,
                   FMESetStatusIF* setStatus, FMEGetStatusIF* getStatus, FMEXMLIF* status);
    // Sends no answer: the registry answers with the result.
    int HandleTRN(Command* command, FMECmdIF* cmd, FMESetIF* set, FMEGetIF* get, FMEXMLIF* settings,
                  FMESetStatusIF* setStatus, FMEGetStatusIF* getStatus, FMEXMLIF* status);
    // Reads the keyer index from the line and passes the line to that keyer. It does not check the
    // interfaces, so it relies on ProcessCmd having done so.
    int ProcessKeyCmd(Command* command, FMECmdIF* cmd, FMESetIF* set, FMEGetIF* get, FMEXMLIF* settings,
                      FMESetStatusIF* setStatus, FMEGetStatusIF* getStatus, FMEXMLIF* status);

private:
    // Built in this order, whatever the order of the constructor's initializer list.
    KeyHandler m_Key[kFMEKeys];
    BGHandler m_BG;
    MEHandler m_ME;
};
