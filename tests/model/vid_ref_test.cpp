/*
 * Checks how reference and lock values move between XML sections, records and VIDREF console
 * commands. A handler reads a section or a command and calls setters. The tests pass it either a
 * logging setter, to see the calls and their order, or real records, whose ToXML then shows which
 * fields were flagged. Status and settings are separate records that write into one section,
 * status first. Written text is compared exactly, so element order and layout are pinned as well.
 */
#include "model/VidRef.h"
#include "model/VideoFormat.h"
#include "support/ConsoleProbe.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Implements both setter interfaces at once, so calls for settings and for status land in one list
// and their relative order can be compared.
class VidRefSetterLog : public VidRefSetIF, public VidRefSetStatusIF {
public:
    int SetRefOutHPhase(int v) override { return Log("refh " + std::to_string(v)); }
    int SetRefOutVPhase(int v) override { return Log("refv " + std::to_string(v)); }
    int SetRefOutType(VidRefOutType v) override { return Log("type " + std::to_string(v)); }
    int SetLockToInRef(Mode v) override { return Log("lock " + std::to_string(v)); }
    int SetVLockMode(Mode v) override { return Log("vlock " + std::to_string(v)); }
    int SetOutHPhase(int v) override { return Log("h " + std::to_string(v)); }
    int SetOutVPhase(int v) override { return Log("v " + std::to_string(v)); }
    int SetInRefFormat(eFrameFormat v) override { return Log("format " + std::to_string(v)); }
    int SetInRefStatus(SyncStatus v) override { return Log("sync " + std::to_string(v)); }
    int SetOutSyncLocked(bool v) override { return Log("locked " + std::to_string(v)); }
    std::vector<std::string> calls;
    // Returned by each setter; a test changes it to see whether the caller passes a setter's
    // failure on.
    int result = SYS_OK;

private:
    int Log(std::string call) {
        calls.push_back(std::move(call));
        return result;
    }
};

TEST(VidRefRecords, newRecordsWriteTheirDefaults) {
    VidRefSettings settings;
    VidRefStatus status;
    settings.DebugMode(1000, "VR:", false);
    status.DebugMode(1000, "VR:", false);
    auto store = EmptyStore();
    MessageCapture capture;
    // Both records write into the same store and share one section, so status has to go first for
    // its three elements to precede the settings.
    status.ToXML(*store, XML_QUERY_STATUS, true);
    settings.ToXML(*store, XML_QUERY_SETTINGS, true);
    EXPECT_TRUE(capture.Messages().empty()) << "writing is not traced: " << capture.All();
    EXPECT_EQ(Text(*store), "<VidRef Num=\"0\">\n<FrameFormat>34</FrameFormat>\n<SyncStatus>0</SyncStatus>\n"
                            "<Locked>0</Locked>\n<RefHOffset>0</RefHOffset>\n<RefVOffset>0</RefVOffset>\n"
                            "<RefType>1</RefType>\n<Mode>1</Mode>\n<VLockMode>0</VLockMode>\n<HOffset>0</HOffset>\n"
                            "<VOffset>0</VOffset>\n</VidRef>\n");
}

// Elements are applied in the handler's order, not the document's: the first section starts with
// VOffset, yet refh is called first. Values out of range are replaced and reported, so format 40
// becomes 34 and type 2 becomes 0, not the 1 a new record holds. Locked 2 arrives as true. A
// section lacking elements answers SYS_NOT_FOUND but still applies those it has, while a section
// with another number is skipped with SYS_OK.
TEST(VidRefHandler, appliesInItsOrderWithClampsAndAnswersTheLastAbsentElement) {
    const struct {
        const char* section;
        std::vector<std::string> calls;
        int result;
        bool reported;
    } cases[] = {
        {"<VidRef Num=\"0\"><VOffset>-3</VOffset><HOffset>4</HOffset><VLockMode>1</VLockMode><Mode>0</Mode>"
         "<RefType>0</RefType><RefVOffset>-5</RefVOffset><RefHOffset>6</RefHOffset><Locked>2</Locked>"
         "<FrameFormat>12</FrameFormat><SyncStatus>1</SyncStatus></VidRef>",
         {"refh 6", "refv -5", "type 0", "lock 0", "vlock 1", "h 4", "v -3", "sync 1", "format 12", "locked 1"},
         SYS_OK,
         false},
        {"<VidRef Num=\"0\"><Mode>1</Mode></VidRef>", {"lock 1"}, SYS_NOT_FOUND, false},
        {"<VidRef Num=\"0\"><FrameFormat>40</FrameFormat><SyncStatus>3</SyncStatus><RefType>2</RefType></VidRef>",
         {"type 0", "sync 0", "format 34"},
         SYS_NOT_FOUND,
         true},
        {"<VidRef Num=\"1\"><Mode>1</Mode></VidRef>", {}, SYS_OK, false},
    };
    for (const auto& c : cases) {
        VidRefHandler handler;
        VidRefSetterLog log;
        log.result = SYS_RANGE; // setter results do not count
        auto store = ParseStore(c.section);
        MessageCapture capture;
        EXPECT_EQ(handler.ProcessXMLSettings(*store, &log, &log), c.result) << c.section;
        EXPECT_EQ(log.calls, c.calls) << c.section;
        EXPECT_EQ(capture.Contains("out of range"), c.reported) << capture.All();
    }
}

// Each section must list its elements in the order ToXML writes them, because the result is
// compared as text.
TEST(VidRefHandler, appliedSectionsAreWrittenBack) {
    const char* sections[] = {
        "<VidRef Num=\"0\">\n<Locked>1</Locked>\n<HOffset>-1100</HOffset>\n</VidRef>\n",
        "<VidRef Num=\"0\">\n<FrameFormat>7</FrameFormat>\n<SyncStatus>2</SyncStatus>\n<RefHOffset>12</RefHOffset>\n"
        "<RefVOffset>-4</RefVOffset>\n<RefType>0</RefType>\n<Mode>0</Mode>\n<VLockMode>1</VLockMode>\n</VidRef>\n",
    };
    for (const char* section : sections) {
        VidRefHandler handler;
        VidRefSettings settings;
        VidRefStatus status;
        // New records have their fields flagged, so without this the defaults would be written
        // beside the applied elements.
        settings.UnSetAll();
        status.UnSetAll();
        auto in = ParseStore(section);
        handler.ProcessXMLSettings(*in, &settings, &status);
        auto out = EmptyStore();
        status.ToXML(*out, XML_QUERY_STATUS, true);
        settings.ToXML(*out, XML_QUERY_SETTINGS, true);
        EXPECT_EQ(Text(*out), section);
    }
}

TEST(VidRefRecords, resetPhasesFlagsOnlyThePhases) {
    VidRefSettings settings;
    settings.SetOutHPhase(9);
    // With the flags cleared first, the output shows just what ResetPhases flags; the earlier 9
    // has to come back as 0.
    settings.UnSetAll();
    settings.ResetPhases();
    auto store = EmptyStore();
    settings.ToXML(*store, XML_QUERY_SETTINGS, true);
    EXPECT_EQ(Text(*store), "<VidRef Num=\"0\">\n<RefHOffset>0</RefHOffset>\n<RefVOffset>0</RefVOffset>\n"
                            "<HOffset>0</HOffset>\n<VOffset>0</VOffset>\n</VidRef>\n");
}

class VidRefConsole : public testing::Test {
protected:
    VidRefConsole() {
        // Half of each total is the offset limit: 2200 pixels allow 1100 either way, and 1125
        // lines allow 562 in whole numbers.
        format.FormatSetHorTotalPixels(2200);
        format.FormatSetVertTotalLines(1125);
    }
    int Run(int number, const std::string& line, const VideoFormatGetIF* outputFormat) {
        auto command = probe.Line(number, line);
        // Setter calls go to the log while reads come from the real records, so a command does not
        // change the values a later query reports.
        return handler.ProcessCmd(command.get(), &cmd, &log, &settings, &settings, &log, &status, &status,
                                  outputFormat);
    }
    VidRefHandler handler;
    VidRefSettings settings;
    VidRefStatus status;
    VidRefCmdIF cmd;
    VidRefSetterLog log;
    VideoFormatSettings format;
    ConsoleProbe probe;
};

// Options outside their limits are dropped without an error: the reply stays +0000 and the call is
// just missing. In the third case -562 is applied while 563 on the same line is not. Without an
// output format even an offset of 0 is dropped. Lock and vlock come before type here, whereas the
// XML path sets type first.
TEST_F(VidRefConsole, offsetsAreLimitedByTheOutputFormat) {
    const struct {
        const char* line;
        bool withFormat;
        std::vector<std::string> calls;
    } cases[] = {
        {"VIDREF --hoffset 1100 --refhoffset -1100", true, {"refh -1100", "h 1100"}},
        {"VIDREF --hoffset 1101 --refhoffset -1101", true, {}},
        {"VIDREF --voffset -562 --refvoffset 563", true, {"v -562"}},
        {"VIDREF --hoffset 0", false, {}},
        {"VIDREF --voffset 1 --type 0 --vlockmode 1 --mode 0", true, {"lock 0", "vlock 1", "type 0", "v 1"}},
        {"VIDREF --mode 2 --type -1", true, {}},
    };
    for (const auto& c : cases) {
        log.calls.clear();
        EXPECT_EQ(Run(14, c.line, c.withFormat ? &format : nullptr), SYS_OK) << c.line;
        EXPECT_EQ(log.calls, c.calls) << c.line;
        EXPECT_EQ(probe.Sent(), "VIDREF -e +0000") << c.line;
    }
}

TEST_F(VidRefConsole, answersTheLastSetterQueriesAndRefusals) {
    // Unlike the XML path, a command answers with the setter's result. The log keeps refusing from
    // here on, so the SYS_OK of the query below also shows that no setter result reached it.
    log.result = SYS_RANGE;
    EXPECT_EQ(Run(14, "VIDREF --mode 1", &format), SYS_RANGE);
    EXPECT_EQ(probe.Sent(), "VIDREF -e -9994");

    EXPECT_EQ(Run(14, "VIDREF --qstatus --mode 1 --norecurse", &format), SYS_OK);
    EXPECT_EQ(probe.Sent(), "VIDREF -e +0000<VidRef Num=\"0\">\n  <FrameFormat>34</FrameFormat>\n"
                            "  <SyncStatus>0</SyncStatus>\n  <Locked>0</Locked>\n</VidRef>\n");
    EXPECT_EQ(log.calls.size(), 1u) << "a query applies nothing";

    EXPECT_EQ(Run(13, "SYNCGEN --mode 1", &format), SYS_CMD_UNKNOWN);
    EXPECT_EQ(probe.Sent(), "SYNCGEN -e -9000");

    auto command = probe.Line(14, "VIDREF --mode 1");
    // A null status interface is refused before anything is sent, so the console gets no reply at
    // all.
    EXPECT_EQ(handler.ProcessCmd(command.get(), &cmd, &log, &settings, &settings, &log, &status, nullptr, &format),
              SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "");
}

} // namespace
