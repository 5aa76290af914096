/*
 * Checks how a video timing record is edited through the live format object by XML sections and by
 * the VFS console command. The fixture starts each test from a valid 1920x1080p timing, links the
 * record to the live object and logs its events. Sections go through Apply and console lines
 * through Run, and the tests then compare the result code, the record, the events and the console
 * reply.
 */
#include "live/VideoFormat.h"
#include "model/VideoFormatsMgr.h"
#include "support/ConsoleProbe.h"
#include "support/EventLog.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class LiveFormat : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(record.SetFormatByName("1920x1080p @60"), SYS_OK);
        // The 12 and 1 given here return as the third and fourth numbers of the event "16: 2 3 12
        // 1 1". The final argument switches reporting on.
        live.Init(&record, FORMAT_IMPL_OUTPUT_CHANNEL, MODULE_UNIVERSAL_OUTPUT, 12, 1, CONNECTOR_BNC, true);
        live.RegisterObserver(&observer);
    }
    int Apply(const std::string& section) {
        auto store = ParseStore("<VideoFormat Num=\"0\">" + section + "</VideoFormat>");
        return handler.ProcessXMLSettings(*store, &live, &status);
    }
    // The record to read the current timing from is passed separately from the live object that
    // receives the edits. A test can therefore present a broken current timing while the linked
    // record stays valid.
    int Run(int number, const std::string& line, VideoFormatGetIF* get) {
        auto command = probe.Line(number, line);
        return handler.ProcessCmd(command.get(), &live, &live, get, &record, &status, &status, &status);
    }

    VideoFormatSettings record;
    VideoFormatStatus status;
    VideoFormat live;
    VideoFormatHandler handler;
    EventLog observer;
    ConsoleProbe probe;
};

TEST_F(LiveFormat, aNameAloneSendsNoEventButTimingSendsOnePerSection) {
    EXPECT_EQ(Apply("<Name>Mine</Name>"), SYS_OK);
    EXPECT_STREQ(record.FormatGetName(), "Mine");
    EXPECT_TRUE(observer.events.empty());

    // Two timing elements change but one event follows, so the report belongs to the section and
    // not to the element.
    EXPECT_EQ(Apply("<Name>Mine</Name><HTotal>2000</HTotal><VTotal>1100</VTotal>"), SYS_OK);
    EXPECT_EQ(record.FormatGetHorTotalPixels(), 2000);
    EXPECT_EQ(observer.events, std::vector<std::string>{"16: 2 3 12 1 1"});
}

TEST_F(LiveFormat, typeAndNumberAreClampedOtherElementsAreNot) {
    // Type 40 is limited to 16 and number 5000 becomes 0, while the frequency 300.5 is taken as it
    // is. Polarity and interlace travel as character codes: 78 is 'N' and 73 is 'I'.
    EXPECT_EQ(Apply("<VFType>40</VFType><VFEnum>5000</VFEnum><HSP>78</HSP><Interlaced>73</Interlaced>"
                    "<Name></Name><VFreq>300.5</VFreq>"),
              SYS_OK);
    EXPECT_EQ(record.FormatGetType(), 16);
    EXPECT_EQ(record.FormatGetVidFNumber(), 0);
    EXPECT_EQ(record.FormatGetHSyncPolarity(), 'N');
    EXPECT_EQ(record.FormatGetInterlaced(), 'I');
    EXPECT_FLOAT_EQ(record.FormatGetVertFreq(), 300.5f);
    EXPECT_STREQ(record.FormatGetName(), "1920x1080p @60") << "an empty name is not applied";
}

TEST_F(LiveFormat, recordWritesWhatTheHandlerReads) {
    auto out = EmptyStore();
    record.ToXML(*out, XML_QUERY_SETTINGS, false);
    VideoFormatSettings copy;
    VideoFormat other;
    other.Init(&copy, FORMAT_IMPL_FRAME_OUTPUT, MODULE_SYSTEM, 0, 0, CONNECTOR_BNC, true);
    ASSERT_EQ(handler.ProcessXMLSettings(*out, &other, &status), SYS_OK);
    auto again = EmptyStore();
    copy.ToXML(*again, XML_QUERY_SETTINGS, false);
    // Comparing the two texts covers every element the record writes, without listing fields here.
    // An element that the handler failed to read would show up as a difference, provided its value
    // differs from a new record's.
    EXPECT_EQ(Text(*again), Text(*out));
    EXPECT_NE(Text(*out).find("<HSP>80</HSP>"), std::string::npos) << Text(*out);
}

TEST_F(LiveFormat, notifyOffStillClearsTheMark) {
    live.Init(&record, FORMAT_IMPL_FRAME_OUTPUT, MODULE_SYSTEM, 0, 0, CONNECTOR_BNC, false);
    // The changed mark must be cleared after a section even when no event is sent for it.
    Apply("<HSync>44</HSync>");
    EXPECT_FALSE(live.IsChanged());
    EXPECT_TRUE(observer.events.empty());
}

TEST_F(LiveFormat, vfsEditsTimingThroughTheWorkingContainer) {
    const unsigned short total = record.FormatGetHorTotalPixels();
    const float clock = record.FormatGetPixelClock();
    // Shortening the active part from 1920 to 1280 moves the 640 pixels into the front porch, 88 +
    // 640 = 728. Total and pixel clock therefore stay as they were.
    EXPECT_EQ(Run(20, "VFS --hact 1280", &record), SYS_OK);
    EXPECT_EQ(probe.Sent(), "VFS -e +0000");
    EXPECT_EQ(record.FormatGetHorActivePixels(), 1280);
    EXPECT_EQ(record.FormatGetHorFrPorchPixels(), 728);
    EXPECT_EQ(record.FormatGetHorTotalPixels(), total);
    EXPECT_FLOAT_EQ(record.FormatGetPixelClock(), clock);
}

TEST_F(LiveFormat, vfsOptionsThatDoNothing) {
    // SYS_OK does not mean that something changed: the last three lines are accepted, yet the
    // active width stays 1920. With --reset on the line, even --hact 10 has no effect.
    const struct {
        const char* line;
        int result;
    } cases[] = {
        {"VFS --htot 5000", SYS_BAD_OPTION},
        {"VFS", SYS_BAD_OPTION},
        {"VFS --enum 0", SYS_BAD_OPTION},
        {"VFS --enum 4701", SYS_BAD_OPTION},
        {"VFS --enum 5", SYS_OK},
        {"VFS --new 1920x1080p @60", SYS_OK},
        {"VFS --reset --hact 10", SYS_OK},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(20, c.line, &record), c.result) << c.line;
        EXPECT_EQ(record.FormatGetHorActivePixels(), 1920) << c.line;
    }
    // The command number selects the command, not the word in the line: the same text that works
    // under 20 is unknown under 21.
    EXPECT_EQ(Run(21, "VFS --hact 1280", &record), SYS_CMD_UNKNOWN);
    EXPECT_EQ(probe.Sent(), "VFS -e -9000");
}

TEST_F(LiveFormat, vfsRefusesWhenTheCurrentTimingIsInvalid) {
    VideoFormatSettings broken = record;
    broken.FormatSetName("");
    // The current timing is checked before the options count, so the --name on this line does not
    // make up for the empty name.
    EXPECT_EQ(Run(20, "VFS --name x --hact 1280", &broken), SYS_VIDF_NAME);
    EXPECT_EQ(probe.Sent(), "VFS -e -4994");
    EXPECT_EQ(record.FormatGetHorActivePixels(), 1920);
}

TEST_F(LiveFormat, queryWritesTheRecordOnly) {
    auto in = ParseStore("<VideoFormat Num=\"0\"><Query>3</Query><Recursive>0</Recursive></VideoFormat>");
    auto out = EmptyStore();
    EXPECT_EQ(handler.ProcessXMLQuery(*in, *out, &record, &status, XML_QUERY_AS_ASKED), SYS_OK);
    // Searching backwards from position 0 can match just at the start, which makes this a test of
    // the text's beginning.
    EXPECT_EQ(Text(*out).rfind("<VideoFormat Num=\"0\">\n<Name>1920x1080p @60</Name>\n<HFreq>", 0), 0u);
}

} // namespace
