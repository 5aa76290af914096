/*
 * Checks the raster box record, its status and its handler, from XML messages and console lines to
 * the stored mode and back to text. RasterBoxApply holds one handler with one settings and one
 * status record, and RasterBoxConsole adds a probe and a command interface so that lines run
 * against those same records. The rows of a table share these objects within a test, so each row
 * first puts the mode back to a known value.
 */
#include "model/RasterBox.h"
#include "support/ConsoleProbe.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Takes a new store on each call, so the text holds only what this call wrote. An empty string
// means that the record left no section.
std::string RasterWritten(RasterBoxSettings& record, eXMLQueryType query = XML_QUERY_SETTINGS) {
    auto store = EmptyStore();
    record.ToXML(*store, query, true);
    return Text(*store);
}

TEST(RasterBoxSettings, newRecordWritesItsModeForSettingsQueriesOnly) {
    RasterBoxSettings box;
    EXPECT_EQ(RasterWritten(box), "<RasterBox Num=\"0\">\n<RasterBoxMode>0</RasterBoxMode>\n</RasterBox>\n");
    EXPECT_EQ(RasterWritten(box, XML_QUERY_ALL), "<RasterBox Num=\"0\">\n<RasterBoxMode>0</RasterBoxMode>\n</RasterBox>\n");
    EXPECT_EQ(RasterWritten(box, XML_QUERY_STATUS), "");
    box.UnSetAll();
    EXPECT_EQ(RasterWritten(box), "");
}

TEST(RasterBoxSettings, callIFAndDiffAndCallIF) {
    RasterBoxSettings source;
    source.SetRasterBoxMode(MODE_ON);
    RasterBoxSettings target;
    // A new record already has its mode flagged. With the flag cleared first, the mode written
    // below can only come from CallIF.
    target.UnSetAll();
    EXPECT_EQ(source.CallIF(&target), SYS_OK);
    EXPECT_EQ(RasterWritten(target), "<RasterBox Num=\"0\">\n<RasterBoxMode>1</RasterBoxMode>\n</RasterBox>\n");

    RasterBoxSettings untouched;
    untouched.UnSetAll();
    // The target already holds mode 1 from the CallIF above, so nothing differs and no setter of
    // the untouched record may run.
    EXPECT_EQ(source.DiffAndCallIF(&untouched, &target), SYS_OK);
    EXPECT_FALSE(untouched.AnythingSet()) << "equal to current: not called";
    EXPECT_EQ(source.CallIF(nullptr), SYS_NULL_ARGUMENT);
    EXPECT_EQ(source.DiffAndCallIF(&untouched, nullptr), SYS_NULL_ARGUMENT);
}

TEST(RasterBoxStatus, neverLeavesASectionWhateverItsNumber) {
    RasterBoxStatus status;
    status.Init(3);
    for (auto query : {XML_QUERY_STATUS, XML_QUERY_ALL}) {
        auto store = EmptyStore();
        status.ToXML(*store, query, true);
        EXPECT_EQ(Text(*store), "");
    }
    EXPECT_EQ(status.GetInstance(), 3);
}

class RasterBoxApply : public testing::Test {
protected:
    RasterBoxHandler handler;
    RasterBoxSettings box;
    RasterBoxStatus status;
};

TEST_F(RasterBoxApply, sectionsAreAppliedWithClampAndWrittenBack) {
    const struct {
        const char* message;
        Mode before;
        const char* written;
        bool reported;
    } cases[] = {
        {"<RasterBox Num=\"0\"><RasterBoxMode>1</RasterBoxMode></RasterBox>", MODE_OFF,
         "<RasterBox Num=\"0\">\n<RasterBoxMode>1</RasterBoxMode>\n</RasterBox>\n", false},
        {"<RasterBox Num=\"0\"><RasterBoxMode>2</RasterBoxMode></RasterBox>", MODE_ON,
         "<RasterBox Num=\"0\">\n<RasterBoxMode>0</RasterBoxMode>\n</RasterBox>\n", true},
        {"<RasterBox Num=\"0\"><TestPattern>1</TestPattern></RasterBox>", MODE_ON, "", false},
        {"<RasterBox Num=\"1\"><RasterBoxMode>1</RasterBoxMode></RasterBox>", MODE_OFF, "", false},
    };
    for (const auto& c : cases) {
        box.SetRasterBoxMode(c.before);
        // Clears the flag but leaves the mode in place, so the text read back shows whether the
        // handler set the mode. In the last two rows the empty text means that an unknown element
        // or a section with another number changed nothing.
        box.UnSetAll();
        MessageCapture capture;
        auto store = ParseStore(c.message);
        // An out of range value is no error to the caller. In the second row the mode starts at 1
        // and the message asks for 2; the handler reports that, sets 0 and still returns SYS_OK.
        EXPECT_EQ(handler.ProcessXMLSettings(*store, &box, &status), SYS_OK) << c.message;
        EXPECT_EQ(RasterWritten(box), c.written) << c.message;
        EXPECT_EQ(capture.Contains("out of range"), c.reported) << c.message;
    }
    auto store = ParseStore("<RasterBox Num=\"0\"/>");
    EXPECT_EQ(handler.ProcessXMLSettings(*store, nullptr, nullptr), SYS_NULL_ARGUMENT);
}

TEST_F(RasterBoxApply, commandsAndQueries) {
    RasterBoxCmdIF cmd;
    auto store = ParseStore("<RasterBox Num=\"0\"><Query>2</Query><Recursive>0</Recursive></RasterBox>");
    EXPECT_EQ(handler.ProcessXMLCommand(*store, nullptr), SYS_NULL_ARGUMENT);
    EXPECT_EQ(handler.ProcessXMLCommand(*store, &cmd), SYS_OK);

    box.SetRasterBoxMode(MODE_ON);
    auto out = EmptyStore();
    // XML_QUERY_AS_ASKED leaves the type to the message, whose Query of 2 gives the settings
    // section here.
    EXPECT_EQ(handler.ProcessXMLQuery(*store, *out, &box, &status, XML_QUERY_AS_ASKED), SYS_OK);
    EXPECT_EQ(Text(*out), "<RasterBox Num=\"0\">\n<RasterBoxMode>1</RasterBoxMode>\n</RasterBox>\n");
}

class RasterBoxConsole : public RasterBoxApply {
protected:
    // Returns the handler's result only; the reply is read afterwards with probe.Sent().
    int Run(int number, const std::string& line) { return probe.Run(handler, number, line, &cmd, box, status); }
    ConsoleProbe probe;
    RasterBoxCmdIF cmd;
};

TEST_F(RasterBoxConsole, wordsRepliesAndRefusals) {
    const struct {
        int number;
        const char* line;
        int result;
        const char* reply;
        Mode mode;
    } cases[] = {
        {66, "RASTER -m 1", SYS_OK, "RASTER -e +0000", MODE_ON},
        {66, "RASTER -m 2", SYS_BAD_OPTION, "RASTER -e -8999", MODE_OFF},
        {66, "RASTER", SYS_BAD_OPTION, "RASTER -e -8999", MODE_OFF},
        {67, "RASTERCOL -m 1", SYS_CMD_UNKNOWN, "RASTERCOL -e -9000", MODE_OFF},
        {66, "RASTER --qsettings -m 1", SYS_OK,
         "RASTER -e +0000<RasterBox Num=\"0\">\n  <RasterBoxMode>0</RasterBoxMode>\n</RasterBox>\n", MODE_OFF},
    };
    for (const auto& c : cases) {
        // Without this, the mode 1 set by the first row would carry over into the rows that expect
        // MODE_OFF. The last row has -m 1 beside a query: the record is printed with mode 0 and
        // the option is not applied.
        box.SetRasterBoxMode(MODE_OFF);
        EXPECT_EQ(Run(c.number, c.line), c.result) << c.line;
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
        EXPECT_EQ(box.GetRasterBoxMode(), c.mode) << c.line;
    }
}

TEST_F(RasterBoxConsole, nullInterfaceIsRefusedWithoutReply) {
    // Builds the command without running it, so that ProcessCmd can be called directly with a null
    // interface or a null command.
    auto command = probe.Line(66, "RASTER -m 1");
    EXPECT_EQ(handler.ProcessCmd(command.get(), nullptr, &box, &box, &box, &status, &status, &status),
              SYS_NULL_ARGUMENT);
    EXPECT_EQ(handler.ProcessCmd(nullptr, &cmd, &box, &box, &box, &status, &status, &status), SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "");
    EXPECT_EQ(box.GetRasterBoxMode(), MODE_OFF);
}

} // namespace
