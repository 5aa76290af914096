#pragma once

#include "foundation/Command.h"
#include "foundation/SysErrors.h"
#include "model/Entity.h"

// The console query every entity handler offers first: with "qstatus", "qsettings" or "qall" the records write
// themselves ("norecurse" leaves the children out) and the text is sent; 0 then, SYS_NOT_FOUND when the line is no
// query.
int HandleXMLQuery(Command* command, XMLIF* settings, XMLIF* status);

// Sends the handler's status as the command's answer and hands it back.
inline int Reply(Command* command, int result) {
    command->SendGenericResponse(static_cast<tag_eSysErrors>(result));
    return result;
}

template <class... P> bool AnyNull(const P*... pointers) {
    return ((pointers == nullptr) || ...);
}

// How a handler that serves a single console word answers a line: the word; the name its trace "<name>::ProcessCmd
// <line>\n" (without the line when not traceLine) is printed under at traceLevel, none without a name, and whether
// that trace comes before the interfaces are checked; whether a missing interface is refused at all; and what any
// other word gets, sent as the reply only when replyOther.
struct ConsoleWord {
    int word;
    const char* traceName = nullptr;
    unsigned short traceLevel = 100;
    bool traceLine = true;
    bool traceFirst = false;
    bool checkInterfaces = true;
    int otherAnswer = SYS_CMD_UNKNOWN;
    bool replyOther = true;
};

// The console entry of such a handler: SYS_NULL_ARGUMENT without the command or (when checked) any interface, then
// the word; the word itself goes to the handler's line handler with the same interfaces.
template <class H, class... IF>
int ServeConsoleWord(H& handler, const ConsoleWord& spec, int (H::*handleLine)(Command*, IF*...), Command* command,
                     IF*... interfaces) {
    if (command == nullptr)
        return SYS_NULL_ARGUMENT;
    const bool missing = spec.checkInterfaces && AnyNull(interfaces...);
    if (missing && !spec.traceFirst)
        return SYS_NULL_ARGUMENT;
    if (spec.traceName != nullptr && spec.traceLine)
        handler.DebugPrint(spec.traceLevel, "%s::ProcessCmd %s\n", spec.traceName, command->GetCommandStr());
    else if (spec.traceName != nullptr)
        handler.DebugPrint(spec.traceLevel, "%s::ProcessCmd\n", spec.traceName);
    if (missing)
        return SYS_NULL_ARGUMENT;
    if (command->GetCommand() != spec.word)
        return spec.replyOther ? Reply(command, spec.otherAnswer) : spec.otherAnswer;
    return (handler.*handleLine)(command, interfaces...);
}

// Reads an integer option (letter or word) and, when it is present and within min..max, applies it.
template <class Key, class Apply>
bool WithIntOption(Command* command, const Key& key, int min, int max, Apply&& apply) {
    int value = 0;
    bool present;
    if constexpr (std::is_same_v<Key, char>)
        present = command->GetInt(key, value, min, max);
    else
        present = command->GetInt(std::string(key), value, min, max);
    if (present)
        apply(value);
    return present;
}

// The console words of a stored copy's requests: each of "save", "recall" and "reset" that the line holds calls its
// operation, in that order, and the last one called gives the result.
template <class CmdIF> void WithSavedCopyOptions(Command* command, CmdIF* cmd, int& result) {
    const struct {
        const char* word;
        int (CmdIF::*operation)();
    } requests[] = {{"save", &CmdIF::Save}, {"recall", &CmdIF::Recall}, {"reset", &CmdIF::Reset}};
    for (const auto& request : requests)
        if (command->OptionPresent(std::string(request.word)))
            result = (cmd->*request.operation)();
}
