/*
 * Tests the layout's records and its handler, over XML and over the console. A type is stored in
 * the settings record, while a reset is sent on to the command interface, where ResetLog keeps it;
 * the tests check that neither path spills into the other. The background colour is a child record
 * of the layout with options of its own.
 */
#include "model/MVLayout.h"
#include "support/ConsoleProbe.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the resets the layout is asked for.
class ResetLog : public MVLayoutCmdIF {
public:
    int ResetMVLayoutType(eMVLayoutType value) override {
        resets.push_back(value);
        return SYS_OK;
    }
    ColorCmdIF* GetBGColorCmdIF() override { return &color; }
    std::vector<int> resets;
    ColorCmdIF color;
};

// The expected Y of 32127 is one below the middle of the 16-bit video range, which runs from 4096
// for black to 60160 for white.
TEST(MVLayoutRecords, aFreshLayoutAnswersLayoutZeroOnGrey) {
    MVLayoutHandler handler;
    MVLayoutSettings settings;
    MVLayoutStatus status;
    auto in = EmptyStore();
    auto out = EmptyStore();
    EXPECT_EQ(handler.ProcessXMLQuery(*in, *out, &settings, &status, XML_QUERY_SETTINGS), SYS_OK);
    // Mid grey, converted to video levels.
    EXPECT_EQ(Text(*out), "<MVLayout Num=\"0\">\n<Type>0</Type>\n<Color Num=\"0\">\n<Type>-1</Type>\n"
                          "<Y>32127</Y>\n<Cr>32768</Cr>\n<Cb>32768</Cb>\n</Color>\n</MVLayout>\n");
}

TEST(MVLayoutHandler, theTypeIsClampedAndResetOnlyCommandsTheFrame) {
    // 21 is the highest type; 22 and -1 become 0 with a report. A Reset in a settings message
    // leaves the stored type alone.
    const struct {
        const char* in;
        int type;
        bool reported;
    } cases[] = {
        {"<Type>21</Type>", 21, false},
        {"<Type>22</Type>", 0, true},
        {"<Type>-1</Type>", 0, true},
        {"<Reset>5</Reset>", 9, false},
    };
    for (const auto& c : cases) {
        MVLayoutHandler handler;
        MVLayoutSettings settings;
        // Starts at 9 so that a clamp to 0 can be told from a type that was not touched.
        settings.SetMVLayoutType(eMVLayoutType{9});
        auto in = ParseStore(std::string("<MVLayout Num=\"0\">") + c.in + "</MVLayout>");
        MessageCapture capture;
        EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, nullptr), SYS_OK) << c.in;
        EXPECT_EQ(settings.GetMVLayoutType(), c.type) << c.in;
        EXPECT_EQ(capture.Messages().empty(), !c.reported) << c.in << capture.All();
    }

    MVLayoutHandler handler;
    ResetLog log;
    // Run as a command, the section works the other way round: Type is passed over and Reset is
    // carried out. Reset 30 is clamped to 0 and still sent, so the log ends as 5, 0.
    auto in = ParseStore("<MVLayout Num=\"0\"><Type>3</Type><Reset>5</Reset></MVLayout>");
    EXPECT_EQ(handler.ProcessXMLCommand(*in, &log), SYS_OK);
    auto clamped = ParseStore("<MVLayout Num=\"0\"><Reset>30</Reset></MVLayout>");
    MessageCapture capture;
    handler.ProcessXMLCommand(*clamped, &log);
    EXPECT_TRUE(capture.Contains("Reset")) << capture.All();
    EXPECT_EQ(log.resets, (std::vector<int>{5, 0}));
}

class MVLayoutConsole : public testing::Test {
protected:
    int Run(const std::string& line) {
        auto command = probe.Line(80, line);
        return handler.ProcessCmd(command.get(), &log, &settings, &settings, &settings, &status, &status, &status);
    }

    MVLayoutHandler handler;
    MVLayoutSettings settings;
    MVLayoutStatus status;
    ResetLog log;
    ConsoleProbe probe;
};

TEST_F(MVLayoutConsole, typeResetAndBackgroundColour) {
    // On the console --type 22 is refused, not clamped as in XML. With --bgcolor on the line, type
    // 5 is not applied. A line with no option is refused.
    const struct {
        const char* line;
        const char* reply;
        int type;
        std::vector<int> resets;
    } cases[] = {
        {"MVLAYOUT --type 12", "MVLAYOUT -e +0000", 12, {}},
        {"MVLAYOUT --type 22", "MVLAYOUT -e -9000", 0, {}},
        {"MVLAYOUT --reset 5", "MVLAYOUT -e +0000", 0, {5}},
        {"MVLAYOUT --type 5 --bgcolor -y 9000", "MVLAYOUT -e +0000", 0, {}},
        {"MVLAYOUT", "MVLAYOUT -e -9000", 0, {}},
    };
    for (const auto& c : cases) {
        settings = MVLayoutSettings();
        log.resets.clear();
        Run(c.line);
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
        EXPECT_EQ(settings.GetMVLayoutType(), c.type) << c.line;
        EXPECT_EQ(log.resets, c.resets) << c.line;
    }
    // The last row above started from a new record, so this is the default grey, and the change to
    // 9000 below comes from the next line alone.
    EXPECT_EQ(settings.GetBGColorSettings()->GetY(), 32127);
    Run("MVLAYOUT --bgcolor -y 9000");
    EXPECT_EQ(settings.GetBGColorSettings()->GetY(), 9000);

    // A command number that is not the layout's still gets a reply: the caller sees
    // SYS_CMD_UNKNOWN and the text carries the name from the line.
    auto other = probe.Line(79, "MVCLOCK --type 3");
    EXPECT_EQ(handler.ProcessCmd(other.get(), &log, &settings, &settings, &settings, &status, &status, &status),
              SYS_CMD_UNKNOWN);
    EXPECT_EQ(probe.Sent(), "MVCLOCK -e -9000");
}

} // namespace
