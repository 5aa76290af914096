/*
 * Routes the TP and COLOR commands of a test pattern. TP sets the pattern or answers an XML query;
 * with the color option it takes the same path as COLOR, to the colour handler. ProcessCmd checks
 * the pointers once, and the later methods rely on that.
 */
#include "model/TestPattern.h"

#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

#include <string>

TestPatternSettings::TestPatternSettings() : EntityRecord(0, DL_TestPattern) {
    // A virtual call in a constructor runs this class's own version, so the value lands in
    // m_TestPattern even if a subclass overrides the setter.
    SetTestPattern(TP_NONE);
}

int TestPatternHandler::ProcessCmd(Command* command, TestPatternCmdIF* cmd, TestPatternSetIF* set,
                                   TestPatternGetIF* get, TestPatternXMLIF* settings, TestPatternSetStatusIF* setStatus,
                                   TestPatternGetStatusIF* getStatus, TestPatternXMLIF* status) {
    if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    DebugPrint(100, "TestPatternHandler::ProcessCmd %s\n", command->GetCommandStr());
    switch (command->GetCommand()) {
    case kCmdTP:
        return HandleTP(command, cmd, set, get, settings, setStatus, getStatus, status);
    case kCmdCOLOR:
        return ToColor(command, cmd, set, get, settings, setStatus, getStatus, status);
    default:
        return Reply(command, SYS_CMD_UNKNOWN);
    }
}

int TestPatternHandler::HandleTP(Command* command, TestPatternCmdIF* cmd, TestPatternSetIF* set, TestPatternGetIF* get,
                                 TestPatternXMLIF* settings, TestPatternSetStatusIF* setStatus,
                                 TestPatternGetStatusIF* getStatus, TestPatternXMLIF* status) {
    // "TP --color ..." sets the pattern's colour with the colour's own options.
    if (command->OptionPresent(std::string("color")))
        return ToColor(command, cmd, set, get, settings, setStatus, getStatus, status);
    // SYS_OK means the query was handled, so the command ends here and sets nothing; any other
    // result goes on to the pattern option.
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    // Stays in place unless the lambda below runs, so TP without a usable t option answers an
    // error instead of success.
    int result = SYS_BAD_OPTION;
    WithIntOption(command, 't', TP_NONE, TestPatternSettings::kPatternMax,
                  [&](int v) { result = set->SetTestPattern(static_cast<eTestPattern>(v)); });
    return Reply(command, result);
}

int TestPatternHandler::ToColor(Command* command, TestPatternCmdIF* cmd, TestPatternSetIF* set, TestPatternGetIF* get,
                                TestPatternXMLIF* settings, TestPatternSetStatusIF* setStatus,
                                TestPatternGetStatusIF* getStatus, TestPatternXMLIF* status) {
    // The children's pointers are not tested here. The settings and status records of this entity
    // return addresses of members, which cannot be null.
    return m_color.ProcessCmd(command, cmd->GetColorCmdIF(), set->GetColorSetIF(), get->GetColorGetIF(),
                              settings->GetColorXMLIF(), setStatus->GetColorSetStatusIF(),
                              getStatus->GetColorGetStatusIF(), status->GetColorXMLIF());
}
