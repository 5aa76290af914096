/*
 * Exercises the Input records, the handler that fills them from XML and its console lines.
 * ProcessXMLSettings sends a section's values to the settings and, between StartChunk and
 * EndChunk, to the status; ProcessXMLCommand reads the same kind of section but turns it into lock
 * and freeze calls. FreezeMode thus means a status value on one path and a command on the other.
 * LoggingStatus and Commands record the calls so that their order can be compared, while Written
 * shows which fields ended up flagged.
 */
#include "model/Input.h"
#include "model/VideoFormat.h"
#include "support/ConsoleProbe.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The number 0 matches the one a default handler answers to; a section numbered 1 is passed over,
// as later tests show.
std::string InputSection(const std::string& body) {
    return "<Input Num=\"0\">" + body + "</Input>";
}

// A status record that notes the batch brackets and every status value it is given, in order.
class LoggingStatus : public InputStatus {
public:
    // The brackets are noted and answered with SYS_OK without calling the base class, unlike the
    // setters below.
    int StartChunk() override { return Log("start"); }
    int EndChunk() override { return Log("end"); }
    // The base setter runs while the arguments are evaluated, so the value is stored first and the
    // setter's own result is handed back. Logging changes nothing for the handler.
    int SetSyncDetected(unsigned char v) override { return Log("sync", v, InputStatus::SetSyncDetected(v)); }
    int SetLockedToFrame(unsigned char v) override { return Log("lock", v, InputStatus::SetLockedToFrame(v)); }
    int SetMinDelayCapable(unsigned char v) override { return Log("mindly", v, InputStatus::SetMinDelayCapable(v)); }
    int SetNativeFormatMatch(unsigned char v) override { return Log("ntv", v, InputStatus::SetNativeFormatMatch(v)); }
    int SetHwFrameSyncMode(FrameSyncMode v) override { return Log("hw", v, InputStatus::SetHwFrameSyncMode(v)); }
    int SetFreezeMode(Mode v) override { return Log("freeze", v, InputStatus::SetFreezeMode(v)); }

    std::vector<std::string> calls;

private:
    // A negative value stands for "no value", so the brackets are logged by name alone, while a
    // real 0 still appears, as in "lock=0".
    int Log(const std::string& name, int value = -1, int result = SYS_OK) {
        calls.push_back(value < 0 ? name : name + "=" + std::to_string(value));
        return result;
    }
};

// Collects the commands in their order; each answers what the test set.
class Commands : public InputCmdIF, public VideoColorCmdIF {
public:
    // The call is logged before the result is returned, so a command that the test makes fail
    // still appears in the list.
    int Lock() override {
        calls.push_back("lock");
        return lockResult;
    }
    int Freeze(Mode mode) override {
        calls.push_back("freeze=" + std::to_string(mode));
        return freezeResult;
    }
    // The recorder is its own colour command interface, so the pointer lives as long as the
    // recorder and the caller has nothing to release.
    VideoColorCmdIF* GetVideoColorCmdIF() override { return this; }

    std::vector<std::string> calls;
    int lockResult = SYS_OK;
    int freezeResult = SYS_OK;
};

TEST(InputRecords, newRecordsHoldTheirDefaultsFlaggedAndWriteThemInMessageOrder) {
    InputSettings settings;
    EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, false),
              "<Input Num=\"0\">\n<ErrRprt>1</ErrRprt>\n<StrobeMode>0</StrobeMode>\n<StrobeInt>2</StrobeInt>\n"
              "<FrameSyncMode>2</FrameSyncMode>\n</Input>\n");
    // Asked for status, a settings record writes nothing, not even an empty section, and recursion
    // does not change that.
    EXPECT_EQ(Written(settings, XML_QUERY_STATUS, true), "");
    const std::string recursive = Written(settings, XML_QUERY_SETTINGS, true);
    // The child section follows the record's own fields: VideoColor opens right after the last of
    // them.
    EXPECT_NE(recursive.find("</FrameSyncMode>\n<VideoColor Num=\"0\">\n<Bright>100</Bright>"), std::string::npos)
        << recursive;

    InputStatus status;
    // Init gives the number that appears in the Num attribute, and the fields are still flagged
    // afterwards, all with the value 0.
    status.Init(3);
    EXPECT_EQ(Written(status, XML_QUERY_STATUS, true),
              "<Input Num=\"3\">\n<Sync>0</Sync>\n<Lock>0</Lock>\n<NtvFrmtMtch>0</NtvFrmtMtch>\n<MinDly>0</MinDly>\n"
              "<HWFrmSyncMd>0</HWFrmSyncMd>\n<FreezeMode>0</FreezeMode>\n</Input>\n")
        << "the colour corrector's status has nothing to write";
    EXPECT_EQ(Written(status, XML_QUERY_SETTINGS, true), "");
    status.UnSetAll();
    EXPECT_FALSE(status.AnythingSet());
}

TEST(InputSettings, setDefaultsLeavesErrorReportingAlone) {
    // It starts as a failure so that the assertion passes only if the constructor really reports
    // success for this format name.
    tag_eSysErrors found = SYS_FAILURE;
    VideoFormatSettings format("1920x1080i @59.94", &found);
    ASSERT_EQ(found, SYS_OK);
    InputSettings settings;
    // Each field is moved off its default first, or a reset that does nothing would go unnoticed:
    // the interval has to go from 40 back to 2 and the brightness from 120 to 100.
    settings.SetErrorReportingMode(MODE_OFF);
    settings.SetStrobeMode(MODE_ON);
    settings.SetStrobeInterval(40);
    settings.SetFrameSyncMode(FRAME_SYNC_FRAME);
    settings.GetVideoColorSetIF()->SetBrightness(120);
    settings.SetDefaults(format);
    EXPECT_EQ(settings.GetErrorReportingMode(), MODE_OFF);
    EXPECT_EQ(settings.GetStrobeMode(), MODE_OFF);
    EXPECT_EQ(settings.GetStrobeInterval(), 2);
    EXPECT_EQ(settings.GetFrameSyncMode(), FRAME_SYNC_AUTO);
    EXPECT_EQ(settings.GetVideoColorGetIF()->GetBrightness(), 100);
}

TEST(InputSettings, callIFCopiesTheFlaggedValuesAndDiffSkipsEqualOnes) {
    InputSettings source;
    source.UnSetAll();
    // Two fields are flagged, so two are copied; StrobeMode and FrameSyncMode hold values as well
    // but are left out of the target.
    source.SetStrobeInterval(9);
    source.SetErrorReportingMode(MODE_OFF);
    InputSettings target;
    target.UnSetAll();
    EXPECT_EQ(source.CallIF(&target), SYS_OK);
    EXPECT_EQ(Written(target, XML_QUERY_SETTINGS, true),
              "<Input Num=\"0\">\n<ErrRprt>0</ErrRprt>\n<StrobeInt>9</StrobeInt>\n</Input>\n");

    InputSettings current;
    // The interval now equals the source's 9 and is skipped. Error reporting is 0 in the source
    // and 1 by default here, so it is the one value passed on.
    current.SetStrobeInterval(9);
    InputSettings other;
    other.UnSetAll();
    EXPECT_EQ(source.DiffAndCallIF(&other, &current), SYS_OK);
    EXPECT_EQ(Written(other, XML_QUERY_SETTINGS, true), "<Input Num=\"0\">\n<ErrRprt>0</ErrRprt>\n</Input>\n");
    EXPECT_EQ(source.CallIF(nullptr), SYS_NULL_ARGUMENT);
    EXPECT_EQ(source.DiffAndCallIF(&other, nullptr), SYS_NULL_ARGUMENT);
}

TEST(InputHandler, readsEachElementByItsRule) {
    // Numbers wrap and modes fall back. The interval keeps 16 bits, 70000 - 65536 = 4464, and Sync
    // keeps 8 bits, 300 - 256 = 44. A mode outside its range, such as FrameSyncMode 5 or ErrRprt
    // -1, becomes 0 and is still flagged and written. MinDly and NtvFrmtMtch keep 7 and 9 as they
    // come.
    const struct {
        const char* body;
        std::string settings; // what the settings then write, or the status when empty
        std::string status;
    } cases[] = {
        {"<StrobeInt>70000</StrobeInt>", "<StrobeInt>4464</StrobeInt>", ""},
        {"<FrameSyncMode>5</FrameSyncMode>", "<FrameSyncMode>0</FrameSyncMode>", ""},
        {"<FrameSyncMode>1</FrameSyncMode>", "<FrameSyncMode>1</FrameSyncMode>", ""},
        {"<StrobeMode>2</StrobeMode>", "<StrobeMode>0</StrobeMode>", ""},
        {"<ErrRprt>-1</ErrRprt>", "<ErrRprt>0</ErrRprt>", ""},
        {"<HWFrmSyncMd>3</HWFrmSyncMd>", "", "<HWFrmSyncMd>0</HWFrmSyncMd>"},
        {"<FreezeMode>1</FreezeMode>", "", "<FreezeMode>1</FreezeMode>"},
        {"<Sync>300</Sync><Lock>1</Lock>", "", "<Sync>44</Sync>\n<Lock>1</Lock>"},
        {"<MinDly>7</MinDly><NtvFrmtMtch>9</NtvFrmtMtch>", "", "<NtvFrmtMtch>9</NtvFrmtMtch>\n<MinDly>7</MinDly>"},
    };
    for (const auto& c : cases) {
        InputHandler handler;
        InputSettings settings;
        InputStatus status;
        // New records have their defaults flagged, which would appear in the written text beside
        // the element under test.
        settings.UnSetAll();
        status.UnSetAll();
        auto in = ParseStore(InputSection(c.body));
        EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, &status), SYS_OK) << c.body;
        // An empty body gives an empty string, because a record with no flag set writes no Input
        // tag either.
        const auto expected = [](const std::string& body) {
            return body.empty() ? std::string() : "<Input Num=\"0\">\n" + body + "\n</Input>\n";
        };
        EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, true), expected(c.settings)) << c.body;
        EXPECT_EQ(Written(status, XML_QUERY_STATUS, true), expected(c.status)) << c.body;
    }
}

TEST(InputHandler, statusValuesArriveInOneBatchEvenWhenThereAreNone) {
    // The first message gives its elements in a mixed order, but the setters are called in a fixed
    // one: sync, lock, native match, minimum delay, hardware mode, freeze. The other two rows
    // carry no status value and still open and close the batch.
    const struct {
        const char* body;
        bool withSettings;
        std::vector<std::string> calls;
    } cases[] = {
        {"<FreezeMode>1</FreezeMode><ErrRprt>0</ErrRprt><MinDly>1</MinDly><Sync>1</Sync><HWFrmSyncMd>2</HWFrmSyncMd>"
         "<Lock>0</Lock><NtvFrmtMtch>1</NtvFrmtMtch>",
         false,
         {"start", "sync=1", "lock=0", "ntv=1", "mindly=1", "hw=2", "freeze=1", "end"}},
        {"<StrobeMode>1</StrobeMode>", true, {"start", "end"}},
        {"", false, {"start", "end"}},
    };
    for (const auto& c : cases) {
        InputHandler handler;
        InputSettings settings;
        settings.UnSetAll();
        LoggingStatus status;
        auto in = ParseStore(InputSection(c.body));
        // A null settings pointer is accepted here as long as there is a status: the ErrRprt of
        // the first message is dropped and the result remains SYS_OK.
        EXPECT_EQ(handler.ProcessXMLSettings(*in, c.withSettings ? &settings : nullptr, &status), SYS_OK) << c.body;
        EXPECT_EQ(status.calls, c.calls) << c.body;
        EXPECT_EQ(settings.AnythingSet(), c.withSettings) << c.body << ": settings only through a set interface";
    }

    InputHandler handler;
    LoggingStatus status;
    // With the number 1 the section is not this handler's, so neither bracket is logged and the
    // Sync value is not delivered.
    auto other = ParseStore("<Input Num=\"1\"><Sync>1</Sync></Input>");
    EXPECT_EQ(handler.ProcessXMLSettings(*other, nullptr, &status), SYS_OK);
    EXPECT_TRUE(status.calls.empty()) << "another input's section opens no batch";
}

TEST(InputHandler, tracesTheSettingsOnlyWhenItsSectionIsThere) {
    InputHandler handler;
    handler.DebugMode(100, "IN:", false);
    InputSettings settings;
    LoggingStatus status;
    auto other = ParseStore("<Input Num=\"1\"><Sync>1</Sync></Input>");
    auto own = ParseStore(InputSection("<Sync>1</Sync>"));
    MessageCapture capture;
    // The trace belongs to the section, not to the call: a message without a matching section
    // returns SYS_OK and leaves the capture empty.
    EXPECT_EQ(handler.ProcessXMLSettings(*other, &settings, &status), SYS_OK);
    EXPECT_TRUE(capture.Messages().empty()) << capture.All();
    EXPECT_EQ(handler.ProcessXMLSettings(*own, &settings, &status), SYS_OK);
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"[IN:]InputHandler::ProcessXMLSettings\n"}));
}

TEST(InputHandler, aColourValueReachesTheColourCorrectorAndARefusedOneIsSilent) {
    InputHandler handler;
    InputSettings settings;
    InputStatus status;
    // Brightness 140 is taken, while saturation 200 is refused and stays at 100. The refusal
    // happens in the child and does not reach the caller, who gets SYS_OK.
    auto in = ParseStore(InputSection("<VideoColor Num=\"0\"><Bright>140</Bright><Sat>200</Sat></VideoColor>"));
    EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, &status), SYS_OK);
    EXPECT_EQ(settings.GetVideoColorGetIF()->GetBrightness(), 140);
    EXPECT_EQ(settings.GetVideoColorGetIF()->GetSaturation(), 100) << "outside the input range";
}

TEST(InputHandler, lockComesBeforeFreezeAndTheFreezeOutranksTheLockInTheResult) {
    // Lock is triggered by the element's presence, whatever its text, and comes first even when
    // the message names it second. FreezeMode 4 is out of range and is sent as 0. In the fourth
    // row the lock fails and the freeze is still tried; with both refused, the freeze's SYS_RANGE
    // is returned.
    const struct {
        const char* body;
        int lockResult;
        int freezeResult;
        std::vector<std::string> calls;
        int result;
    } cases[] = {
        {"<FreezeMode>1</FreezeMode><Lock/>", SYS_OK, SYS_OK, {"lock", "freeze=1"}, SYS_OK},
        {"<FreezeMode>4</FreezeMode>", SYS_OK, SYS_OK, {"freeze=0"}, SYS_OK},
        {"<Lock>whatever</Lock>", SYS_FAILURE, SYS_OK, {"lock"}, SYS_FAILURE},
        {"<Lock/><FreezeMode>0</FreezeMode>", SYS_FAILURE, SYS_RANGE, {"lock", "freeze=0"}, SYS_RANGE},
        {"<Sync>1</Sync>", SYS_OK, SYS_OK, {}, SYS_OK},
    };
    for (const auto& c : cases) {
        InputHandler handler;
        Commands commands;
        commands.lockResult = c.lockResult;
        commands.freezeResult = c.freezeResult;
        auto in = ParseStore(InputSection(c.body));
        EXPECT_EQ(handler.ProcessXMLCommand(*in, &commands), c.result) << c.body;
        EXPECT_EQ(commands.calls, c.calls) << c.body;
    }
    InputHandler handler;
    auto in = ParseStore(InputSection("<Lock/>"));
    EXPECT_EQ(handler.ProcessXMLCommand(*in, nullptr), SYS_NULL_ARGUMENT);
}

TEST(InputHandler, aQueryOfTheStatusWritesNoSetting) {
    InputHandler handler;
    InputSettings settings;
    InputStatus status;
    // The message asks for the status and for recursion, so the absent VideoColor section is due
    // to the child having nothing to write and not to a query that stopped at the input.
    auto in = ParseStore(InputSection("<Query>1</Query><Recursive>1</Recursive>"));
    auto out = EmptyStore();
    EXPECT_EQ(handler.ProcessXMLQuery(*in, *out, &settings, &status, XML_QUERY_AS_ASKED), SYS_OK);
    const std::string text = Text(*out);
    EXPECT_NE(text.find("<Sync>0</Sync>"), std::string::npos) << text;
    EXPECT_EQ(text.find("StrobeInt"), std::string::npos) << text;
    EXPECT_EQ(text.find("VideoColor"), std::string::npos) << "the colour corrector has no status" << text;
    // With both records missing there is nothing to read from, and the query is refused.
    EXPECT_EQ(handler.ProcessXMLQuery(*in, *out, nullptr, nullptr, XML_QUERY_AS_ASKED), SYS_NULL_ARGUMENT);
}

// The records stand in for the live input.
class InputConsole : public testing::Test {
protected:
    // Settings, status and the command recorder are members, so a value set by one line is still
    // there for the next unless the test resets it.
    int Run(int number, const std::string& line) {
        return probe.Run(handler, number, line, &commands, settings, status);
    }

    InputHandler handler;
    InputSettings settings;
    InputStatus status;
    Commands commands;
    ConsoleProbe probe;
};

TEST_F(InputConsole, eachOptionWithinItsRangeSetsItsValueAndTheLastOneAnswers) {
    // An interval of 1 is refused while 100 is taken; framesync 3 and strobe 2 are refused as well
    // and leave nothing flagged. The console is stricter here than the XML path, which turns such
    // modes into 0. A freeze goes to the command interface and so leaves the settings text empty.
    const struct {
        int number;
        const char* line;
        int result;
        const char* reply;
        const char* written; // the settings that the line changed
        std::vector<std::string> calls;
    } cases[] = {
        {19, "INPUT --interval 1", SYS_BAD_OPTION, "INPUT -e -8999", "", {}},
        {19, "INPUT", SYS_BAD_OPTION, "INPUT -e -8999", "", {}},
        {19,
         "INPUT --errormode 0 --strobe 1",
         SYS_OK,
         "INPUT -e +0000",
         "<ErrRprt>0</ErrRprt>\n<StrobeMode>1</StrobeMode>\n",
         {}},
        {19,
         "INPUT --interval 100 --framesync 1",
         SYS_OK,
         "INPUT -e +0000",
         "<StrobeInt>100</StrobeInt>\n<FrameSyncMode>1</FrameSyncMode>\n",
         {}},
        {19, "INPUT --framesync 3 --strobe 2", SYS_BAD_OPTION, "INPUT -e -8999", "", {}},
        {19, "INPUT --freezemode 1", SYS_OK, "INPUT -e +0000", "", {"freeze=1"}},
        {61, "VIDCOL --ibrt 60", SYS_OK, "VIDCOL -e +0000", "", {}},
        {20, "VFS -f 3", SYS_CMD_UNKNOWN, "VFS -e -9000", "", {}},
    };
    for (const auto& c : cases) {
        // This clears the flags but not the values, so the text below shows what the current line
        // changed, and the brightness set by the VIDCOL row can still be read after the loop.
        settings.UnSetAll();
        commands.calls.clear();
        EXPECT_EQ(Run(c.number, c.line), c.result) << c.line;
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
        // Without recursion the colour corrector is left out, which is why the VIDCOL row expects
        // no text although it does change a setting.
        const std::string changed = Written(settings, XML_QUERY_SETTINGS, false);
        EXPECT_EQ(changed, *c.written ? "<Input Num=\"0\">\n" + std::string(c.written) + "</Input>\n" : "") << c.line;
        EXPECT_EQ(commands.calls, c.calls) << c.line;
    }
    // The one check on the VIDCOL row's effect: the value 60 went to the child.
    EXPECT_EQ(settings.GetVideoColorGetIF()->GetBrightness(), 60);
}

TEST_F(InputConsole, theFreezeCommandAnswersWhenItIsTheLastOptionApplied) {
    // The recorder's answer becomes both the result of the line and the number in the reply, where
    // SYS_FAILURE is shown as -9999.
    commands.freezeResult = SYS_FAILURE;
    EXPECT_EQ(Run(19, "INPUT --freezemode 0"), SYS_FAILURE);
    EXPECT_EQ(probe.Sent(), "INPUT -e -9999");
    EXPECT_EQ(Run(19, "INPUT --freezemode 0 --strobe 1"), SYS_OK) << "a later option replaces the result";
}

TEST_F(InputConsole, aQueryAppliesNothing) {
    settings.UnSetAll();
    // The line mixes a query with --strobe 1. The query wins: the XML follows the reply directly,
    // with no separator, and the cleared settings remain unflagged.
    EXPECT_EQ(Run(19, "INPUT --qall --norecurse --strobe 1"), SYS_OK);
    const std::string sent = probe.Sent();
    EXPECT_EQ(sent.rfind("INPUT -e +0000<Input Num=\"0\">", 0), 0u) << sent;
    EXPECT_NE(sent.find("<Sync>0</Sync>"), std::string::npos) << sent;
    EXPECT_FALSE(settings.AnythingSet());
}

TEST_F(InputConsole, aMissingInterfaceGetsNoReply) {
    auto command = probe.Line(19, "INPUT --strobe 1");
    // Strobe would need no command interface, yet the missing one refuses the whole line, without
    // a reply and before the mode is changed.
    EXPECT_EQ(handler.ProcessCmd(command.get(), nullptr, &settings, &settings, &settings, &status, &status, &status),
              SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "");
    EXPECT_EQ(settings.GetStrobeMode(), MODE_OFF);
}

} // namespace
