/*
 * Tests the clock's records, the handler that fills them from XML, and its console command.
 * Settings and status go into records and are checked by writing them back as text, whereas hour,
 * minute and second go to the command interface, where TimeLog keeps them. New records start with
 * their fields flagged, so tests clear them before an input whose effect they want to see alone.
 */
#include "model/MVClock.h"
#include "support/ConsoleProbe.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the time commands the clock is given.
class TimeLog : public MVClockCmdIF {
public:
    int SetClockHour(unsigned short v) override { return Log("hour", v); }
    int SetClockMinute(unsigned short v) override { return Log("min", v); }
    int SetClockSecond(unsigned short v) override { return Log("sec", v); }
    ColorCmdIF* GetClockBGColorCmdIF() override { return &color; }
    std::vector<std::string> calls;
    ColorCmdIF color;

private:
    // Turns a call into text such as "hour 12", so that value and order can be compared in one go.
    // It reports success for any value.
    int Log(const char* what, unsigned short v) {
        calls.push_back(std::string(what) + " " + std::to_string(v));
        return SYS_OK;
    }
};

TEST(MVClockRecords, aFreshClockAnswersEveryFieldAsZero) {
    MVClockHandler handler;
    MVClockSettings settings;
    MVClockStatus status;
    // The background colour is the exception to the zeros: 4096 for Y and 32768 for Cr and Cb is
    // black at 16-bit video levels.
    const struct {
        eXMLQueryType query;
        const char* text;
    } cases[] = {
        {XML_QUERY_SETTINGS, "<MVClock Num=\"0\">\n<ClckEn>0</ClckEn>\n<ClckPos>0</ClckPos>\n<Clck24>0</Clck24>\n"
                             "<ClckLTC>0</ClckLTC>\n<Color Num=\"0\">\n<Type>-1</Type>\n<Y>4096</Y>\n<Cr>32768</Cr>\n"
                             "<Cb>32768</Cb>\n</Color>\n</MVClock>\n"},
        {XML_QUERY_STATUS, "<MVClock Num=\"0\">\n<LTCDetect>0</LTCDetect>\n<ClkSet>0</ClkSet>\n</MVClock>\n"},
    };
    for (const auto& c : cases) {
        auto in = EmptyStore();
        auto out = EmptyStore();
        EXPECT_EQ(handler.ProcessXMLQuery(*in, *out, &settings, &status, c.query), SYS_OK);
        EXPECT_EQ(Text(*out), c.text) << c.query;
    }
}

TEST(MVClockHandler, modesAreClampedThePositionAndStatusTakenAsRead) {
    // Clck24 takes 0 or 1, so 2 becomes 0 with a report. Position 20 and LTCDetect 9 are stored as
    // they come and nothing is reported.
    const struct {
        const char* in;
        const char* settings;
        const char* status;
        bool reported;
    } cases[] = {
        {"<ClckPos>20</ClckPos>", "<ClckPos>20</ClckPos>\n", "", false},
        {"<Clck24>2</Clck24><ClckLTC>1</ClckLTC>", "<Clck24>0</Clck24>\n<ClckLTC>1</ClckLTC>\n", "", true},
        {"<ClckEn>1</ClckEn><ClkSet>1</ClkSet><LTCDetect>9</LTCDetect>", "<ClckEn>1</ClckEn>\n",
         "<LTCDetect>9</LTCDetect>\n<ClkSet>1</ClkSet>\n", false},
    };
    for (const auto& c : cases) {
        MVClockHandler handler;
        MVClockSettings settings;
        MVClockStatus status;
        settings.UnSetAll();
        status.UnSetAll();
        auto in = ParseStore(std::string("<MVClock Num=\"0\">") + c.in + "</MVClock>");
        MessageCapture capture;
        EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, &status), SYS_OK) << c.in;
        auto out = EmptyStore();
        settings.ToXML(*out, XML_QUERY_SETTINGS, true);
        EXPECT_EQ(Text(*out), std::string("<MVClock Num=\"0\">\n") + c.settings + "</MVClock>\n") << c.in;
        auto statusOut = EmptyStore();
        status.ToXML(*statusOut, XML_QUERY_STATUS, true);
        // An empty status column means that no flag was set, and then not even the MVClock tag is
        // written.
        EXPECT_EQ(Text(*statusOut), *c.status ? std::string("<MVClock Num=\"0\">\n") + c.status + "</MVClock>\n" : "")
            << c.in;
        EXPECT_EQ(capture.Messages().empty(), !c.reported) << c.in << capture.All();
    }

    MVClockHandler handler;
    TimeLog log;
    // The message gives second, hour, minute, but the calls come as hour, minute, second: the
    // handler sets the order, not the text. Minute 70 is passed on as read.
    auto in = ParseStore("<MVClock Num=\"0\"><Second>7</Second><Hour>12</Hour><Minute>70</Minute></MVClock>");
    EXPECT_EQ(handler.ProcessXMLCommand(*in, &log), SYS_OK);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"hour 12", "min 70", "sec 7"}));
}

class MVClockConsole : public testing::Test {
protected:
    // 79 is the clock's command number. One settings record and one status record fill all three
    // places the handler has for each.
    int Run(const std::string& line) {
        auto command = probe.Line(79, line);
        return handler.ProcessCmd(command.get(), &log, &settings, &settings, &settings, &status, &status, &status);
    }

    MVClockHandler handler;
    MVClockSettings settings;
    MVClockStatus status;
    TimeLog log;
    ConsoleProbe probe;
};

TEST_F(MVClockConsole, optionsInRangeApplyAndTheColourTakesTheWholeLine) {
    // Position 20 and hour 24 are refused with nothing applied. Where part of a line is in range,
    // that part counts: hour 12 and minute 59 are sent, second 60 is dropped and the reply is
    // still +0000. With --color the whole line belongs to the colour, so --enable 1 has no effect.
    const struct {
        const char* line;
        const char* reply;
        const char* settings;
        std::vector<std::string> calls;
    } cases[] = {
        {"MVCLOCK --enable 1 --position 15 --24hourmode 1 --LTCmode 1",
         "MVCLOCK -e +0000",
         "<ClckEn>1</ClckEn>\n<ClckPos>15</ClckPos>\n<Clck24>1</Clck24>\n<ClckLTC>1</ClckLTC>\n",
         {}},
        {"MVCLOCK --position 20", "MVCLOCK -e -9000", "", {}},
        {"MVCLOCK --hour 12 --min 59 --sec 60", "MVCLOCK -e +0000", "", {"hour 12", "min 59"}},
        {"MVCLOCK --hour 24", "MVCLOCK -e -9000", "", {}},
        {"MVCLOCK --color -y 5000 --enable 1", "MVCLOCK -e +0000", "<Color Num=\"0\">\n<Y>5000</Y>\n</Color>\n", {}},
        // The colour answers the query, and has no status to write.
        {"MVCLOCK --color --qstatus -y 5000", "MVCLOCK -e +0000", "", {}},
    };
    for (const auto& c : cases) {
        settings.UnSetAll();
        log.calls.clear();
        Run(c.line);
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
        auto out = EmptyStore();
        settings.ToXML(*out, XML_QUERY_SETTINGS, true);
        EXPECT_EQ(Text(*out), *c.settings ? std::string("<MVClock Num=\"0\">\n") + c.settings + "</MVClock>\n" : "")
            << c.line;
        EXPECT_EQ(log.calls, c.calls) << c.line;
    }
    // Without --color the clock itself answers, from a status record that still holds its zeros.
    Run("MVCLOCK --qstatus --norecurse");
    EXPECT_EQ(probe.Sent(), "MVCLOCK -e +0000<MVClock Num=\"0\">\n  <LTCDetect>0</LTCDetect>\n  <ClkSet>0</ClkSet>\n"
                            "</MVClock>\n");
}

} // namespace
