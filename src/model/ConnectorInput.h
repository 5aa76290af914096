#pragma once

#include "foundation/Command.h"
#include "model/ElementCommands.h"
#include "model/Entity.h"
#include "model/EntityConsole.h"
#include "model/UniversalInput.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// The save, recall and reset requests for a connector's stored settings. The frame carries them out and reports the
// resulting records; the controller's objects only accept them.
class ConfigFileCmdIF {
public:
    virtual ~ConfigFileCmdIF() = default;
    virtual int Save() = 0;
    virtual int Recall() = 0;
    virtual int Reset() = 0;
};

// An EDID name is a format name: at most 19 characters in a 20-byte field.
constexpr std::size_t kEdidNameSize = 20;

// Cuts a name to what the field holds.
inline std::string EdidNameOf(const char* name) {
    return name == nullptr ? std::string() : std::string(name).substr(0, kEdidNameSize - 1);
}

// Copies a stored name into a caller's buffer of `size` bytes, cut to fit and always terminated. SYS_NULL_ARGUMENT for
// no room.
int CopyEdidName(const std::string& name, char* out, std::size_t size);

// What the three connector handlers (DVI, HD15, SDI) share: each wraps one universal input as its only child, runs
// the save, recall and reset commands of its section, and routes the console words of its universal input.
//
// Derived may declare:
//   static constexpr bool kNeedsSet;                            // own elements are applied through the set interface
//   int ApplyOwnCommands(FrameDataStorage&, CmdIF*);            // after "Save", "Recall", "Reset"
//   int HandleOwnOptions(Command*, CmdIF*, SetIF*, int result); // the connector's "UICON" options
//   int CheckRanges(Command*, GetIF*);                          // refusal before a word reaches the universal input
//   static std::vector<std::string> OwnWordsOfUICON();          // the words of those options
template <class Derived, class Settings, class Status, class XMLIFT, class SetIFT, class GetIFT, class SetStatusIFT,
          class GetStatusIFT, class CmdIFT>
class ConnectorInputHandler : public EntityHandler<Derived, Settings, Status, XMLIFT, SetIFT, SetStatusIFT, CmdIFT> {
    using Base = EntityHandler<Derived, Settings, Status, XMLIFT, SetIFT, SetStatusIFT, CmdIFT>;

public:
    static constexpr SettingsResult kSettingsResult = SettingsResult::ChildrenOnly;
    static constexpr int kNoCommandIF = SYS_FAILURE;
    static constexpr bool kNeedsSet = true;

    static constexpr int kCmdUINPUT = 7;
    static constexpr int kCmdPIP = 8;
    static constexpr int kCmdUICON = 9;
    static constexpr int kCmdINPUT = 19;
    static constexpr int kCmdVFS = 20;
    static constexpr int kCmdVIDCOL = 61;

    explicit ConnectorInputHandler(eDataLabel label) : Base(0, label) {}

    // A connector whose own elements need the set interface refuses a present section without one, rather than
    // reaching through it.
    int ProcessXMLSettings(FrameDataStorage& store, SetIFT* set, SetStatusIFT* setStatus) {
        if constexpr (Derived::kNeedsSet) {
            if (set == nullptr && setStatus != nullptr &&
                store.SelectSection(this->GetDataLabel(), this->GetInstance()) == SYS_OK) {
                store.UnSelectSection(this->GetDataLabel(), this->GetInstance());
                return SYS_NULL_ARGUMENT;
            }
        }
        return Base::ProcessXMLSettings(store, set, setStatus);
    }

    int ApplyCommands(FrameDataStorage& store, CmdIFT* cmd) {
        int result = ApplySavedCopyCommands(store, cmd);
        entity_detail::Keep(result, self().ApplyOwnCommands(store, cmd));
        return result;
    }
    int ApplyOwnCommands(FrameDataStorage&, CmdIFT*) { return SYS_OK; }

    template <class V> static void ForEachChildHandler(V&& v) {
        v(ChildHandler(&ConnectorInputHandler::m_universal, &SetIFT::GetUniversalInputSetIF,
                       &SetStatusIFT::GetUniversalInputSetStatusIF, &XMLIFT::GetUniversalInputXMLIF,
                       &CmdIFT::GetUniversalInputCmdIF, "UI:"));
    }

    // "UICON" is the connector's own; the universal input's words go to it, after the connector's range tests.
    int ProcessCmd(Command* command, CmdIFT* cmd, SetIFT* set, GetIFT* get, XMLIFT* settings, SetStatusIFT* setStatus,
                   GetStatusIFT* getStatus, XMLIFT* status) {
        if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
            return SYS_NULL_ARGUMENT;
        switch (command->GetCommand()) {
        case kCmdUICON:
            return HandleUICON(command, cmd, set, get, settings, setStatus, getStatus, status);
        case kCmdUINPUT:
        case kCmdPIP:
        case kCmdINPUT:
        case kCmdVFS:
        case kCmdVIDCOL: {
            const int refused = self().CheckRanges(command, get);
            if (refused != SYS_OK)
                return Reply(command, refused);
            return m_universal.ProcessCmd(command, cmd->GetUniversalInputCmdIF(), set->GetUniversalInputSetIF(),
                                          get->GetUniversalInputGetIF(), settings->GetUniversalInputXMLIF(),
                                          setStatus->GetUniversalInputSetStatusIF(),
                                          getStatus->GetUniversalInputGetStatusIF(), status->GetUniversalInputXMLIF());
        }
        default:
            return Reply(command, SYS_CMD_UNKNOWN);
        }
    }
    int CheckRanges(Command*, GetIFT*) { return SYS_OK; }

    // Answers the last request or option applied, SYS_BAD_OPTION when none was.
    int HandleUICON(Command* command, CmdIFT* cmd, SetIFT* set, GetIFT*, XMLIFT* settings, SetStatusIFT*, GetStatusIFT*,
                    XMLIFT* status) {
        if (HandleXMLQuery(command, settings, status) == SYS_OK)
            return Reply(command, SYS_OK);
        // "re" begins both "recall" and "reset", "sa" both "save" and "sample": abbreviations are judged against
        // the whole vocabulary.
        std::vector<std::string> words = {"save", "recall", "reset"};
        for (std::string& word : Derived::OwnWordsOfUICON())
            words.push_back(std::move(word));
        command->SetWordOptions(std::move(words));
        int result = SYS_BAD_OPTION;
        WithSavedCopyOptions(command, cmd, result);
        result = self().HandleOwnOptions(command, cmd, set, result);
        command->SetWordOptions({});
        return Reply(command, result);
    }
    int HandleOwnOptions(Command*, CmdIFT*, SetIFT*, int result) { return result; }
    static std::vector<std::string> OwnWordsOfUICON() { return {}; }

protected:
    // Replaces result with the setter's answer when the option holds text.
    static void WithTextOption(Command* command, const char* word, int& result, SetIFT* set,
                               int (SetIFT::*setter)(const char*)) {
        std::string text;
        if (command->GetOptionString(std::string(word), text))
            result = (set->*setter)(text.c_str());
    }

private:
    Derived& self() { return static_cast<Derived&>(*this); }

    UniversalInputHandler m_universal;
};
