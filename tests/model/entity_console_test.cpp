/*
 * Drives ServeConsoleWord through a table of word descriptions and checks the result, the reply,
 * the trace and whether the line handler ran. Each case builds a fresh handler, probe and message
 * capture, so no state passes from one to the next. Together the cases fix the order of the
 * checks: command, interfaces, trace, then word, with traceFirst moving the trace ahead of the
 * interfaces.
 */
#include "model/EntityConsole.h"
#include "support/ConsoleProbe.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kConsoleWordOwn = 7;
constexpr int kConsoleWordOther = 8;

// Empty types are enough, since only the addresses of the objects are compared.
struct ConsoleWordSetIF {};
struct ConsoleWordGetIF {};

// A handler that serves one word and records whether its line handler ran and with what.
class ConsoleWordHandler : public Debug {
public:
    int HandleLine(Command*, ConsoleWordSetIF* set, ConsoleWordGetIF* get) {
        ++lines;
        sawSet = set;
        sawGet = get;
        // None of the other outcomes in the table is SYS_RANGE, so this code shows that the result
        // came from the line handler.
        return SYS_RANGE;
    }
    int lines = 0;
    ConsoleWordSetIF* sawSet = nullptr;
    ConsoleWordGetIF* sawGet = nullptr;
};

} // namespace

TEST(ConsoleWordEntry, checksTracesAndRoutesAsTheFamilySays) {
    ConsoleWordSetIF set;
    ConsoleWordGetIF get;
    // Options a case does not name keep the defaults of ConsoleWord. By default another word gets
    // an error reply, and the trace includes the word.
    const struct {
        const char* name;
        ConsoleWord spec;
        int number;
        bool withSet;
        bool withCommand;
        int result;
        std::string reply;
        int lines;
        std::string trace;
    } cases[] = {
        // clang-format off
        {"the word", {.word = kConsoleWordOwn, .traceName = "OneHandler"},
         kConsoleWordOwn, true, true, SYS_RANGE, "", 1, "[T:]OneHandler::ProcessCmd WORD\n"},
        {"another word is refused with a reply", {.word = kConsoleWordOwn, .traceName = "OneHandler"},
         kConsoleWordOther, true, true, SYS_CMD_UNKNOWN, "WORD -e -9000", 0, "[T:]OneHandler::ProcessCmd WORD\n"},
        {"another word answered quietly", {.word = kConsoleWordOwn, .otherAnswer = SYS_OK, .replyOther = false},
         kConsoleWordOther, true, true, SYS_OK, "", 0, ""},
        {"a missing interface before the trace", {.word = kConsoleWordOwn, .traceName = "OneHandler"},
         kConsoleWordOwn, false, true, SYS_NULL_ARGUMENT, "", 0, ""},
        {"a missing interface after the trace",
         {.word = kConsoleWordOwn, .traceName = "OneHandler", .traceLevel = 1, .traceFirst = true},
         kConsoleWordOwn, false, true, SYS_NULL_ARGUMENT, "", 0, "[T:]OneHandler::ProcessCmd WORD\n"},
        {"interfaces left to the line handler",
         {.word = kConsoleWordOwn, .traceName = "OneHandler", .traceLine = false, .checkInterfaces = false},
         kConsoleWordOwn, false, true, SYS_RANGE, "", 1, "[T:]OneHandler::ProcessCmd\n"},
        {"no command",
         {.word = kConsoleWordOwn, .traceName = "OneHandler", .traceFirst = true, .checkInterfaces = false},
         kConsoleWordOwn, true, false, SYS_NULL_ARGUMENT, "", 0, ""},
        {"a trace above the level stays silent",
         {.word = kConsoleWordOwn, .traceName = "OneHandler", .traceLevel = 101},
         kConsoleWordOwn, true, true, SYS_RANGE, "", 1, ""},
        // clang-format on
    };
    for (const auto& c : cases) {
        ConsoleWordHandler handler;
        // Level 100 lets a trace of level 1 through and silences one of level 101.
        handler.DebugMode(100, "T:", false);
        ConsoleProbe probe;
        auto command = probe.Line(c.number, "WORD --a 1");
        // Created just before the call, so that messages from the setup above are not captured.
        MessageCapture capture;
        EXPECT_EQ(ServeConsoleWord(handler, c.spec, &ConsoleWordHandler::HandleLine,
                                   c.withCommand ? command.get() : nullptr, c.withSet ? &set : nullptr, &get),
                  c.result)
            << c.name;
        EXPECT_EQ(probe.Sent(), c.reply) << c.name;
        // An empty trace stands for no message at all, not for one empty message.
        EXPECT_EQ(capture.Messages(), c.trace.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.trace})
            << c.name;
        EXPECT_EQ(handler.lines, c.lines) << c.name;
        // When the handler did not run, its pointers are still null and say nothing about what was
        // passed. When it did, a null set interface must arrive as null.
        if (c.lines > 0) {
            EXPECT_EQ(handler.sawSet, c.withSet ? &set : nullptr) << c.name;
            EXPECT_EQ(handler.sawGet, &get) << c.name;
        }
    }
}
