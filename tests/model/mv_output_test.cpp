/*
 * Exercises the MVOutput records and handler: which XML a settings record writes, which numbered
 * section a handler applies, and which console lines it answers itself. The console fixture passes
 * one settings record as all three settings interfaces and one status record as all three status
 * interfaces, so a line that gets through shows its effect directly in those records and its reply
 * in what the probe has sent.
 */
#include "model/MVOutput.h"
#include "support/ConsoleProbe.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MVOutputRecords, anOutputWithNothingSetLeavesNoSection) {
    MVOutputSettings settings;
    settings.Init(1);
    settings.UnSetAll();
    auto out = EmptyStore();
    // With no flag set, even a recursive query for everything writes no empty MVOutput wrapper.
    settings.ToXML(*out, XML_QUERY_ALL, true);
    EXPECT_EQ(Text(*out), "");
    settings.GetRasterBoxSetIF()->SetRasterBoxMode(MODE_ON);
    settings.ToXML(*out, XML_QUERY_SETTINGS, true);
    EXPECT_EQ(Text(*out), "<MVOutput Num=\"1\">\n<RasterBox Num=\"0\">\n<RasterBoxMode>1</RasterBoxMode>\n"
                          "</RasterBox>\n</MVOutput>\n");
}

TEST(MVOutputHandler, aSectionReachesOnlyTheOutputItNumbers) {
    auto in = ParseStore("<MVOutput Num=\"1\"><TestPattern Num=\"0\"><TestPattern>6</TestPattern></TestPattern>"
                         "</MVOutput>");
    // Both handlers read the same store, whose only section has number 1. Handler 0 finds nothing
    // to apply, yet still answers SYS_OK, so only the record's flags tell the two runs apart.
    for (unsigned char index : {0, 1}) {
        MVOutputHandler handler;
        handler.Init(index);
        MVOutputSettings settings;
        settings.Init(index);
        settings.UnSetAll();
        EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, nullptr), SYS_OK);
        EXPECT_EQ(settings.AnythingSet(), index == 1) << int(index);
    }
}

class MVOutputConsole : public testing::Test {
protected:
    std::string Run(int number, const std::string& line) {
        auto command = probe.Line(number, line);
        handler.ProcessCmd(command.get(), &commands, &settings, &settings, &settings, &status, &status, &status);
        return probe.Sent();
    }

    class Commands : public MVOutputCmdIF, public TestPatternCmdIF {
    public:
        TestPatternCmdIF* GetTestPatternCmdIF() override { return this; }
        RasterBoxCmdIF* GetRasterBoxCmdIF() override { return &raster; }
        ColorCmdIF* GetColorCmdIF() override { return &color; }
        RasterBoxCmdIF raster;
        ColorCmdIF color;
    };

    MVOutputHandler handler;
    MVOutputSettings settings;
    MVOutputStatus status;
    Commands commands;
    ConsoleProbe probe;
};

TEST_F(MVOutputConsole, onlyQueriesAreItsOwnTheRestGoesToItsChildren) {
    EXPECT_EQ(Run(78, "MVOUTPUT"), "MVOUTPUT -e -9000");
    settings.UnSetAll();
    // Only the pattern is flagged after UnSetAll, so the full query writes that one child and no
    // raster box.
    settings.GetTestPatternSetIF()->SetTestPattern(eTestPattern{3});
    EXPECT_EQ(Run(78, "MVOUTPUT --qall"), "MVOUTPUT -e +0000<MVOutput Num=\"0\">\n  <TestPattern Num=\"0\">\n"
                                          "    <TestPattern>3</TestPattern>\n  </TestPattern>\n</MVOutput>\n");
    EXPECT_EQ(Run(67, "RASTERCOL -y 4"), "RASTERCOL -e -9000");
    EXPECT_EQ(Run(66, "RASTER -m 1"), "RASTER -e +0000");
    EXPECT_EQ(settings.GetRasterBoxSettings()->GetRasterBoxMode(), MODE_ON);
    EXPECT_EQ(Run(76, "MVCARD"), "MVCARD -e -9000");
}

} // namespace
