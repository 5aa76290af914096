/*
 * Exercises the input side of a downstream key, whose state is split between a settings record and
 * a status record that share one XML section. Messages are applied by the handler and written back
 * as text, which shows the values kept, the values replaced and the order used. Commands such as
 * lock and freeze go to a separate interface, recorded here by a log. The console tests then send
 * lines through the same handler and compare the reply code, the records and the logged commands.
 */
#include "model/DSKInput.h"
#include "support/CommandRecorders.h"
#include "support/ConsoleProbe.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes both records into one store, status first. Because they carry the same section name and
// number, their fields end up in a single section, with the status fields ahead of the settings.
std::string DskWritten(DSKInputSettings& settings, DSKInputStatus& status) {
    auto out = EmptyStore();
    status.ToXML(*out, XML_QUERY_STATUS, false);
    settings.ToXML(*out, XML_QUERY_SETTINGS, false);
    return Text(*out);
}

TEST(DSKInputRecords, newRecordsWriteTheirDefaultsInTheirOwnSection) {
    // The section name comes from the tag given here, so the same classes serve both the DSKInpt
    // and the SvdDSKInpt sections. Frame sync mode is the one field with a default other than 0.
    DSKInputSettings settings(0, DL_SvdDSKInpt);
    DSKInputStatus status(0, DL_SvdDSKInpt);
    EXPECT_EQ(DskWritten(settings, status),
              "<SvdDSKInpt Num=\"0\">\n<CutSyncDet>0</CutSyncDet>\n<CutLock>0</CutLock>\n<CutNtvMtch>0</CutNtvMtch>\n"
              "<CutMinDlyCap>0</CutMinDlyCap>\n<FillSyncDet>0</FillSyncDet>\n<FillLock>0</FillLock>\n"
              "<FillNtvMtch>0</FillNtvMtch>\n<FillMinDlyCap>0</FillMinDlyCap>\n<HWFrmSyncMd>0</HWFrmSyncMd>\n"
              "<FreezeMode>0</FreezeMode>\n<FrameSyncMode>2</FrameSyncMode>\n<FreezeType>0</FreezeType>\n"
              "</SvdDSKInpt>\n");
    settings.UnSetAll();
    status.UnSetAll();
    // With nothing set, not even an empty section is written.
    EXPECT_EQ(DskWritten(settings, status), "");
}

TEST(DSKInputHandler, appliesSectionsAndWritesThemBack) {
    // Values outside a checked range become 0 and are reported. Frame sync mode 3 therefore turns
    // into 0, not into the default 2. Freeze type 7 and sync detect 5 are kept as sent, without a
    // report.
    const struct {
        const char* in;
        const char* out;
        bool reported;
    } cases[] = {
        {"<FrameSyncMode>1</FrameSyncMode>", "<FrameSyncMode>1</FrameSyncMode>\n", false},
        {"<FrameSyncMode>3</FrameSyncMode>", "<FrameSyncMode>0</FrameSyncMode>\n", true},
        {"<FreezeType>7</FreezeType>", "<FreezeType>7</FreezeType>\n", false},
        {"<CutSyncDet>5</CutSyncDet>", "<CutSyncDet>5</CutSyncDet>\n", false},
        {"<FillMinDlyCap>1</FillMinDlyCap>", "<FillMinDlyCap>1</FillMinDlyCap>\n", false},
        {"<HWFrmSyncMd>3</HWFrmSyncMd>", "<HWFrmSyncMd>0</HWFrmSyncMd>\n", true},
        {"<FreezeMode>2</FreezeMode>", "<FreezeMode>0</FreezeMode>\n", true},
        {"<FreezeMode>1</FreezeMode>", "<FreezeMode>1</FreezeMode>\n", false},
    };
    for (const auto& c : cases) {
        DSKInputHandler handler(0, DL_DSKInpt);
        DSKInputSettings settings(0, DL_DSKInpt);
        DSKInputStatus status(0, DL_DSKInpt);
        // Unsetting both records leaves only the field brought by the message to be written back.
        settings.UnSetAll();
        status.UnSetAll();
        auto in = ParseStore(std::string("<DSKInpt Num=\"0\">") + c.in + "</DSKInpt>");
        MessageCapture capture;
        // A replaced value is not an error for the caller: the result stays SYS_OK, and the
        // captured message is the only sign of it.
        EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, &status), SYS_OK) << c.in;
        EXPECT_EQ(DskWritten(settings, status), std::string("<DSKInpt Num=\"0\">\n") + c.out + "</DSKInpt>\n") << c.in;
        EXPECT_EQ(capture.Messages().empty(), !c.reported) << c.in << capture.All();
    }
}

// Logs the status setters in the order a message reaches them, refusing every value.
class DskStatusLog : public DSKInputSetStatusIF {
public:
    int SetCutSyncDetected(unsigned char) override { return Log("CutSyncDet"); }
    int SetCutLockedToFrame(unsigned char) override { return Log("CutLock"); }
    int SetCutMinDelayCapable(unsigned char) override { return Log("CutMinDlyCap"); }
    int SetCutNativeFormatMatch(unsigned char) override { return Log("CutNtvMtch"); }
    int SetFillSyncDetected(unsigned char) override { return Log("FillSyncDet"); }
    int SetFillLockedToFrame(unsigned char) override { return Log("FillLock"); }
    int SetFillMinDelayCapable(unsigned char) override { return Log("FillMinDlyCap"); }
    int SetFillNativeFormatMatch(unsigned char) override { return Log("FillNtvMtch"); }
    int SetHwFrameSyncMode(FrameSyncMode) override { return Log("HWFrmSyncMd"); }
    int SetFreezeMode(Mode) override { return Log("FreezeMode"); }
    std::vector<std::string> calls;

private:
    // Keeps the name and then refuses, so a handler that stopped at the first failure would leave
    // a short list.
    int Log(const char* name) {
        calls.emplace_back(name);
        return SYS_RANGE;
    }
};

TEST(DSKInputHandler, statusElementsApplyInStorageOrderAndFailuresNeverCount) {
    DSKInputHandler handler(0, DL_DSKInpt);
    DskStatusLog log;
    // The elements are sent in nearly the reverse of the expected order, so the log shows the
    // handler's own sequence and not that of the message. Each setter answers SYS_RANGE, yet the
    // result is SYS_OK.
    auto in = ParseStore("<DSKInpt Num=\"0\"><FreezeMode>1</FreezeMode><HWFrmSyncMd>1</HWFrmSyncMd>"
                         "<FillMinDlyCap>1</FillMinDlyCap><FillNtvMtch>1</FillNtvMtch><FillLock>1</FillLock>"
                         "<FillSyncDet>1</FillSyncDet><CutMinDlyCap>1</CutMinDlyCap><CutNtvMtch>1</CutNtvMtch>"
                         "<CutLock>1</CutLock><CutSyncDet>1</CutSyncDet></DSKInpt>");
    EXPECT_EQ(handler.ProcessXMLSettings(*in, nullptr, &log), SYS_OK);
    EXPECT_EQ(log.calls,
              (std::vector<std::string>{"CutSyncDet", "CutLock", "CutNtvMtch", "CutMinDlyCap", "FillSyncDet",
                                        "FillLock", "FillNtvMtch", "FillMinDlyCap", "HWFrmSyncMd", "FreezeMode"}));
    // Without either side the section is still entered (and traced), and nothing is applied.
    handler.DebugMode(100, "IN", false);
    MessageCapture capture;
    EXPECT_EQ(handler.ProcessXMLSettings(*in, nullptr, nullptr), SYS_OK) << "no test for missing interfaces";
    EXPECT_TRUE(capture.Contains("[IN]DSKInputHandler::ProcessXMLSettings")) << capture.All();
    EXPECT_EQ(log.calls.size(), 10u);
    EXPECT_EQ(handler.ProcessXMLSettings(*in, nullptr, &log), SYS_OK);
    // Ten more calls on top of the first ten mean that the store was back at its starting position
    // after the call without interfaces.
    EXPECT_EQ(log.calls.size(), 20u) << "the section was left, so it is found again";
}

TEST(DSKInputHandler, lockThenFreezeWithTheClampedMode) {
    // Lock comes before freeze although the first message lists them the other way round. Freeze
    // mode 4 reaches the command as 0, the replaced value. A refused lock becomes the result, and
    // a SvdDSKInpt section is passed over by a handler made for DSKInpt.
    const struct {
        const char* section;
        std::vector<std::string> calls;
        int lockResult;
        int result;
    } cases[] = {
        {"<DSKInpt Num=\"0\"><FreezeMode>1</FreezeMode><Lock/></DSKInpt>", {"lock", "freeze 1"}, SYS_OK, SYS_OK},
        {"<DSKInpt Num=\"0\"><FreezeMode>4</FreezeMode></DSKInpt>", {"freeze 0"}, SYS_OK, SYS_OK},
        {"<DSKInpt Num=\"0\"><Lock/></DSKInpt>", {"lock"}, SYS_RANGE, SYS_RANGE},
        {"<SvdDSKInpt Num=\"0\"><Lock/></SvdDSKInpt>", {}, SYS_OK, SYS_OK},
    };
    for (const auto& c : cases) {
        DSKInputHandler handler(0, DL_DSKInpt);
        Logged<DSKInputCommands> log;
        log.Answer("lock", c.lockResult);
        auto in = ParseStore(c.section);
        MessageCapture capture;
        EXPECT_EQ(handler.ProcessXMLCommand(*in, &log), c.result) << c.section;
        EXPECT_EQ(log.calls, c.calls) << c.section;
    }
    DSKInputHandler handler(0, DL_DSKInpt);
    auto in = ParseStore("<DSKInpt Num=\"0\"><Lock/></DSKInpt>");
    // Commands do need their interface, unlike the settings path, which accepts two null pointers.
    EXPECT_EQ(handler.ProcessXMLCommand(*in, nullptr), SYS_NULL_ARGUMENT);
}

// The records stand in for the live input; the command log records the frame's commands.
class DSKInputConsole : public testing::Test {
protected:
    // The two flags take away the interface for setting values or the one for commands. The
    // getters and status arguments are still passed, so queries can be answered in both cases.
    int Run(int number, const std::string& line, bool withSet = true, bool withCmd = true) {
        auto command = probe.Line(number, line);
        return handler.ProcessCmd(command.get(), withCmd ? &commands : nullptr, withSet ? &settings : nullptr,
                                  &settings, &settings, &status, &status, &status);
    }

    DSKInputHandler handler{0, DL_DSKInpt};
    DSKInputSettings settings{0, DL_DSKInpt};
    DSKInputStatus status{0, DL_DSKInpt};
    Logged<DSKInputCommands> commands;
    ConsoleProbe probe;
};

TEST_F(DSKInputConsole, repliesAndValues) {
    // Frame sync and freeze type land in the settings, whereas freeze mode goes out as a command
    // and leaves the records alone. Freeze type 7, which XML lets through, is refused here. A line
    // without options is refused as well.
    const struct {
        const char* line;
        int result;
        int frameSync;
        int freezeType;
        std::vector<std::string> calls;
    } cases[] = {
        {"DSKINPUT --freezemode 1 --framesync 0", SYS_OK, 0, 0, {"freeze 1"}},
        {"DSKINPUT --freezetype 2", SYS_OK, 2, 2, {}},
        {"DSKINPUT --freezetype 7", SYS_BAD_OPTION, 2, 0, {}},
        {"DSKINPUT --framesync 3 --freezemode 2", SYS_BAD_OPTION, 2, 0, {}},
        {"DSKINPUT", SYS_BAD_OPTION, 2, 0, {}},
    };
    for (const auto& c : cases) {
        // Back to frame sync 2 and freeze type 0, the values expected wherever a row changes
        // nothing.
        settings.SetDefaults();
        commands.calls.clear();
        EXPECT_EQ(Run(83, c.line), c.result) << c.line;
        EXPECT_EQ(probe.Sent(), std::string("DSKINPUT -e ") + (c.result == SYS_OK ? "+0000" : "-8999")) << c.line;
        EXPECT_EQ(settings.GetFrameSyncMode(), c.frameSync) << c.line;
        EXPECT_EQ(settings.GetFreezeType(), c.freezeType) << c.line;
        EXPECT_EQ(commands.calls, c.calls) << c.line;
    }
}

TEST_F(DSKInputConsole, theLastOptionAppliedDecidesTheReply) {
    commands.Answer("freeze", SYS_RANGE);
    // The refused freeze is the only option, so its code reaches both the caller and the reply.
    // Below, frame sync is applied after it and its success replaces the failure, although the
    // freeze is still refused.
    EXPECT_EQ(Run(83, "DSKINPUT --freezemode 1"), SYS_RANGE);
    EXPECT_EQ(probe.Sent(), "DSKINPUT -e -9994");
    EXPECT_EQ(Run(83, "DSKINPUT --freezemode 1 --framesync 1"), SYS_OK);
}

TEST_F(DSKInputConsole, missingSidesAreSkipped) {
    // With both interfaces gone no option is carried out, and the reply is the same -8999 as for a
    // line with no options.
    EXPECT_EQ(Run(83, "DSKINPUT --framesync 1 --freezemode 1", false, false), SYS_BAD_OPTION);
    EXPECT_EQ(probe.Sent(), "DSKINPUT -e -8999");
    EXPECT_EQ(settings.GetFrameSyncMode(), 2);
    EXPECT_TRUE(commands.calls.empty());

    // The query succeeds without the two interfaces. It shows frame sync still at 2, because the
    // option on the same line had nowhere to go.
    EXPECT_EQ(Run(83, "DSKINPUT --qsettings --framesync 1", false, false), SYS_OK);
    EXPECT_EQ(probe.Sent(), "DSKINPUT -e +0000<DSKInpt Num=\"0\">\n  <FrameSyncMode>2</FrameSyncMode>\n"
                            "  <FreezeType>0</FreezeType>\n</DSKInpt>\n");

    EXPECT_EQ(handler.ProcessCmd(nullptr, &commands, &settings, &settings, &settings, &status, &status, &status),
              SYS_NULL_ARGUMENT);
}

TEST_F(DSKInputConsole, anotherNumberIsRefused) {
    // The reply repeats the name typed on the line, DSK, and not the name this handler answers to.
    EXPECT_EQ(Run(43, "DSK --framesync 1"), SYS_CMD_UNKNOWN);
    EXPECT_EQ(probe.Sent(), "DSK -e -9000");
}

} // namespace
