/*
 * Exercises the still store manager and its children, 100 stills, three buffers and a capture
 * source, through XML, console lines and direct record calls. Settings and status live in separate
 * record trees, so many tests build both and pass them to StillStoreMgrHandler, which routes
 * sections and options to the child a number names. StillLog and CmdLog replace real targets: they
 * note calls in order and return chosen errors, showing which result survives. The trace tests
 * count exact message lines at several debug levels, and StillConsole holds the handler, records
 * and command log that its console tests share.
 */
#include "model/StillStoreMgr.h"
#include "support/ConsoleProbe.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Counts occurrences by searching again one character after each hit, so overlapping matches count
// too: "aa" is found twice in "aaa". An opening tag with its attribute, such as "<Still Num=",
// counts a section once because the closing tag does not match.
size_t StillCount(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(StillMgrXML, newRecordsWriteTheirDefaults) {
    StillStoreMgrSettings settings;
    StillStoreMgrStatus status;

    auto written = EmptyStore();
    // The recursive flag is true, so the manager's section holds its children as well: first the
    // capture source, then the three buffers in number order.
    EXPECT_EQ(settings.ToXML(*written, XML_QUERY_SETTINGS, true), SYS_OK);
    const std::string buffers = "<StillBuf Num=\"0\">\n<SrcSel>0</SrcSel>\n<RecMode>0</RecMode>\n</StillBuf>\n"
                                "<StillBuf Num=\"1\">\n<SrcSel>0</SrcSel>\n<RecMode>0</RecMode>\n</StillBuf>\n"
                                "<StillBuf Num=\"2\">\n<SrcSel>0</SrcSel>\n<RecMode>0</RecMode>\n</StillBuf>\n";
    EXPECT_EQ(Text(*written), "<StillMgr Num=\"0\">\n<CapSrc Num=\"0\">\n<Bkt>0</Bkt>\n<XPTInput>57</XPTInput>\n"
                              "<SrcType>0</SrcType>\n<TestPattern>1</TestPattern>\n<MatteY>4096</MatteY>\n"
                              "<MatteCr>32769</MatteCr>\n<MatteCb>32769</MatteCb>\n<MatteSrc>-1</MatteSrc>\n"
                              "<Lock>0</Lock>\n</CapSrc>\n" +
                                  buffers + "</StillMgr>\n")
        << "stills have no settings, so no still section is left";

    // The in-progress flags start unset; every still starts as an empty 1920x1080 interlaced store named " ".
    auto reported = EmptyStore();
    EXPECT_EQ(status.ToXML(*reported, XML_QUERY_STATUS, true), SYS_OK);
    const std::string text = Text(*reported);
    EXPECT_EQ(StillCount(text, "<Still Num="), 100u);
    // The in-progress element names end in IP, so this one pattern covers their opening and
    // closing tags and shows that an unset flag writes no element.
    EXPECT_EQ(StillCount(text, "IP>"), 0u);
    // The expected text runs on into the manager's closing tag, which also proves that still 99 is
    // the last child written.
    EXPECT_NE(text.find("<Still Num=\"99\">\n<Name> </Name>\n<HSize>1920</HSize>\n<VSize>1080</VSize>\n"
                        "<Interlaced>1</Interlaced>\n<StillState>0</StillState>\n</Still>\n</StillMgr>\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(StillCount(text, "StillBuf"), 0u) << "buffers have no status";
}

TEST(StillMgrXML, sectionsRoundTripThroughTheHandler) {
    StillStoreMgrSettings settings;
    StillStoreMgrStatus status;
    // The values chosen from here on differ from the defaults, so a section that is not read back
    // shows up as a default in the new records.
    settings.GetCaptureSrcSettings().SetXPTInput(static_cast<XPTInput>(12));
    settings.GetStillBufferSettings(2)->SetSourceSelect(StillBufferSettings::kSourceBlack);
    settings.GetStillBufferSettings(2)->SetRecallMode(RECALL_MODE_FIELD2);
    status.SetEraseAllInProgress(true);
    StillStoreStatus& still = *status.GetStillStoreStatus(7);
    still.SetName("  Sunset at sea");
    still.SetHSize(720);
    still.SetVSize(487);
    still.SetInterlaced(false);
    still.SetState(STILL_STATE_IMAGE);

    auto store = EmptyStore();
    // Both trees are written into the same store, so one message carries status and settings
    // together. It is then turned into text and parsed again, which tests the written form and not
    // just the store in memory.
    status.ToXML(*store, XML_QUERY_ALL, true);
    settings.ToXML(*store, XML_QUERY_ALL, true);
    auto message = ParseStore(Text(*store));

    StillStoreMgrSettings readSettings;
    StillStoreMgrStatus readStatus;
    StillStoreMgrHandler handler;
    EXPECT_EQ(handler.ProcessXMLSettings(*message, &readSettings, &readStatus), SYS_OK);
    EXPECT_EQ(readSettings.GetCaptureSrcSettings().GetXPTInput(), 12);
    EXPECT_EQ(readSettings.GetStillBufferSettings(2)->GetSourceSelect(), 100);
    EXPECT_EQ(readSettings.GetStillBufferSettings(2)->GetRecallMode(), RECALL_MODE_FIELD2);
    EXPECT_TRUE(readStatus.GetEraseAllInProgress());
    // The load flag was left unset and so is absent from the message; the reading record keeps
    // answering false.
    EXPECT_FALSE(readStatus.GetLoadAllInProgress());
    const StillStoreStatus& read = *readStatus.GetStillStoreStatus(7);
    EXPECT_EQ(read.GetName(), "Sunset at sea") << "leading spaces are dropped when written";
    EXPECT_EQ(read.GetHSize(), 720);
    EXPECT_EQ(read.GetVSize(), 487);
    EXPECT_FALSE(read.GetInterlaced());
    EXPECT_EQ(read.GetState(), STILL_STATE_IMAGE);
    // Still 6 was not touched, so its name is the default single space. Dropping leading spaces
    // must not turn it into an empty text.
    EXPECT_EQ(readStatus.GetStillStoreStatus(6)->GetName(), " ") << "an all-space name survives";
}

TEST(StillMgrXML, readersClampOnlyTheCaptureSource) {
    const struct {
        const char* inside;
        // Generic lambdas fit here because std::function fixes the parameter types; a case that
        // looks at one record leaves the other parameter unnamed.
        std::function<bool(StillStoreMgrSettings&, StillStoreMgrStatus&)> holds;
    } cases[] = {
        {"<CapSrc Num=\"0\"><XPTInput>80</XPTInput><SrcType>9</SrcType></CapSrc>",
         [](auto& s, auto&) {
             // Input 80 is replaced by 19 and type 9 by 0, the same kind of correction that the
             // source handler makes on its own.
             return s.GetCaptureSrcSettings().GetXPTInput() == 19 && s.GetCaptureSrcSettings().GetSrcType() == 0;
         }},
        {"<LoadAllIP>7</LoadAllIP>", [](auto&, auto& st) { return st.GetLoadAllInProgress(); }},
        {"<StillBuf Num=\"1\"><SrcSel>120</SrcSel><RecMode>-1</RecMode></StillBuf>",
         [](auto& s, auto&) {
             // A buffer stores 120 and -1 exactly as sent. The console is stricter and refuses a
             // source of 120.
             return s.GetStillBufferSettings(1)->GetSourceSelect() == 120 &&
                    s.GetStillBufferSettings(1)->GetRecallMode() == -1;
         }},
        {"<Still Num=\"4\"><Interlaced>2</Interlaced><StillState>7</StillState><Name/></Still>",
         [](auto&, auto& st) {
             // Any check of the state is absent on this path: 7 is stored although the console
             // refuses 5. Interlaced 2 reads as true, and an empty name element leaves the name at
             // a single space.
             return st.GetStillStoreStatus(4)->GetInterlaced() && st.GetStillStoreStatus(4)->GetState() == 7 &&
                    st.GetStillStoreStatus(4)->GetName() == " ";
         }},
        {"<Still Num=\"100\"><StillState>3</StillState></Still><StillBuf Num=\"3\"><SrcSel>5</SrcSel></StillBuf>",
         [](auto& s, auto& st) {
             // Numbers 100 and 3 are one past the last still and buffer. Child 0 must stay
             // untouched, because the record accessors answer with child 0 for such numbers and a
             // careless lookup would write there.
             return st.GetStillStoreStatus(0)->GetState() == 0 && s.GetStillBufferSettings(0)->GetSourceSelect() == 0;
         }},
    };
    for (const auto& c : cases) {
        // New records for each case keep a value stored by one message from satisfying the check
        // of the next.
        StillStoreMgrSettings settings;
        StillStoreMgrStatus status;
        StillStoreMgrHandler handler;
        auto message = ParseStore(std::string("<StillMgr Num=\"0\">") + c.inside + "</StillMgr>");
        MessageCapture capture;
        EXPECT_EQ(handler.ProcessXMLSettings(*message, &settings, &status), SYS_OK) << c.inside;
        EXPECT_TRUE(c.holds(settings, status)) << c.inside;
    }
}

// Records the calls a message makes on a still.
class StillLog : public StillStoreSetIF, public StillStoreSetStatusIF {
public:
    int StartChunk() override { return Log("start"); }
    int EndChunk() override { return Log("end"); }
    int SetName(std::string v) override { return Log("name " + v); }
    int SetHSize(unsigned short v) override { return Log("hsize " + std::to_string(v)); }
    int SetVSize(unsigned short v) override { return Log("vsize " + std::to_string(v)); }
    int SetInterlaced(bool v) override { return Log("interlaced " + std::to_string(v)); }
    int SetState(eStillStoreState v) override { return Log("state " + std::to_string(v)); }
    std::vector<std::string> calls;
    // Prefixes of the calls to refuse; several can be active at once, unlike the single prefix in
    // the source test.
    std::vector<std::string> failing;

private:
    // A refused name returns SYS_FAILURE and other refused calls return SYS_RANGE, so the
    // handler's result tells which refusal got through. The text is moved into the list after the
    // comparisons, since they still need it.
    int Log(std::string call) {
        int rc = SYS_OK;
        for (const auto& f : failing)
            if (call.rfind(f, 0) == 0)
                rc = f == "name" ? SYS_FAILURE : SYS_RANGE;
        calls.push_back(std::move(call));
        return rc;
    }
};

TEST(StillHandler, closesTheBatchBeforeReadingAndIgnoresTheNamesResult) {
    StillStoreHandler handler(3);
    StillLog log;
    log.failing = {"name", "hsize"};
    auto store = ParseStore("<Still Num=\"3\"><StillState>4</StillState><Interlaced>0</Interlaced>"
                            "<Name>Two words</Name><HSize>720</HSize></Still>");
    // Both the name and the horizontal size are refused, yet the result is the size's SYS_RANGE.
    // The setters after it succeed and do not reset the error, and the state still arrives
    // although it comes first in the message.
    EXPECT_EQ(handler.ProcessXMLSettings(*store, &log, &log), SYS_RANGE);
    EXPECT_EQ(log.calls,
              (std::vector<std::string>{"start", "end", "name Two words", "hsize 720", "interlaced 0", "state 4"}));

    log.calls.clear();
    log.failing = {"name"};
    EXPECT_EQ(handler.ProcessXMLSettings(*store, &log, &log), SYS_OK) << "a refused name is not the result";

    log.calls.clear();
    // Without a status target the settings batch is still opened and closed, and none of the
    // values in the message is delivered. With both targets null the handler refuses instead.
    EXPECT_EQ(handler.ProcessXMLSettings(*store, &log, nullptr), SYS_OK);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"start", "end"}));
    EXPECT_EQ(handler.ProcessXMLSettings(*store, nullptr, nullptr), SYS_NULL_ARGUMENT);
}

// Commands of the manager, a still and (none) a buffer, as the frame link sends them or the console gives them.
class CmdLog : public StillStoreMgrCmdIF {
public:
    // A still's command interface that writes into the owner's list, so that commands for the
    // manager and for different stills share one sequence. The owner pointer has to be set before
    // the first command arrives.
    struct Still : StillStoreCmdIF {
        int CaptureStill() override { return owner->Log(number, "capture", captureResult); }
        int DeleteStill() override { return owner->Log(number, "delete", SYS_OK); }
        int RenameStill(std::string name) override { return owner->Log(number, "rename " + name, SYS_OK); }
        CmdLog* owner = nullptr;
        int number = 0;
        // Result of the next capture commands; delete and rename report SYS_OK regardless.
        int captureResult = SYS_OK;
    };

    // Gives each still its number and a pointer back to this log. The pointer is this object's
    // address, so a copied log would have stills that still report to the original.
    CmdLog() {
        for (int i = 0; i < kStillCount; ++i) {
            stills[i].owner = this;
            stills[i].number = i;
        }
    }
    int DeleteAllStills() override { return Log(-1, "deleteall", deleteAllResult); }
    int EraseAllStills() override { return Log(-1, "eraseall", SYS_OK); }
    SrcCmdIF* GetCaptureSrcCmdIF() override { return &source; }
    // Past the last still the answer is a null pointer, unlike the settings and status records,
    // whose accessors fall back to child 0.
    StillStoreCmdIF* GetStillStoreCmdIF(unsigned char i) override { return i < kStillCount ? &stills[i] : nullptr; }
    StillBufferCmdIF* GetStillBufferCmdIF(unsigned char i) override {
        return i < kStillBufferCount ? &buffers[i] : nullptr;
    }

    // A negative number marks a command of the manager itself and leaves the text bare: -1 gives
    // "deleteall", 42 gives "still 42 capture". The result passes through unchanged so a call can
    // be logged and answered in one statement.
    int Log(int still, const std::string& call, int rc) {
        calls.push_back(still < 0 ? call : "still " + std::to_string(still) + " " + call);
        return rc;
    }
    std::vector<std::string> calls;
    Still stills[kStillCount];
    StillBufferCmdIF buffers[kStillBufferCount];
    SrcCmdIF source;
    int deleteAllResult = SYS_OK;
};

TEST(StillMgrHandler, commandsReachTheManagerThenEachStillInOrder) {
    StillStoreMgrHandler handler;
    CmdLog log;
    // The message lists its commands in the reverse of the order in which they must run: erase
    // before delete, still 42 before still 9, and delete before capture.
    auto store = ParseStore("<StillMgr Num=\"0\"><EraseAllCmd/><DeleteAllCmd/>"
                            "<Still Num=\"42\"><RenameCmd/><DeleteCmd/><CaptureCmd/></Still>"
                            "<Still Num=\"9\"><RenameCmd>Title card</RenameCmd></Still></StillMgr>");
    // Manager commands come first, then the stills by rising number, and within a still rename,
    // capture, delete. For still 42 the rename has no text and drops out, leaving two calls.
    EXPECT_EQ(handler.ProcessXMLCommand(*store, &log), SYS_OK);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"deleteall", "eraseall", "still 9 rename Title card",
                                                   "still 42 capture", "still 42 delete"}))
        << "a rename without text is ignored";
    EXPECT_EQ(handler.ProcessXMLCommand(*store, nullptr), SYS_NULL_ARGUMENT);
}

TEST(StillBufferHandler, tracesACommandOnlyWhenItsSectionIsThere) {
    StillBufferHandler handler(1);
    handler.DebugMode(100, "STBUF1:", false);
    StillBufferCmdIF cmd;
    auto other = ParseStore("<StillBuf Num=\"0\"/>");
    auto own = ParseStore("<StillBuf Num=\"1\"/>");
    MessageCapture capture;
    // The null check comes before the trace, so this call adds no message even though the section
    // matches.
    EXPECT_EQ(handler.ProcessXMLCommand(*own, nullptr), SYS_NULL_ARGUMENT);
    // A message for buffer 0 is no error for the handler of buffer 1: it returns SYS_OK and stays
    // silent.
    EXPECT_EQ(handler.ProcessXMLCommand(*other, &cmd), SYS_OK);
    EXPECT_TRUE(capture.Messages().empty()) << capture.All();
    EXPECT_EQ(handler.ProcessXMLCommand(*own, &cmd), SYS_OK);
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"[STBUF1:]StillBufferHandler::ProcessXMLCommand\n"}));
}

// Each record operation and console handler of a still and of a buffer names itself at level 100, and only there.
TEST(StillTraces, eachRecordOperationAndConsoleHandlerNamesItself) {
    StillStoreSettings stillSettings(5);
    StillStoreStatus stillStatus(5);
    StillBufferSettings bufferSettings(2);
    StillBufferStatus bufferStatus(2);
    StillStoreHandler stillHandler(5);
    StillBufferHandler bufferHandler(2);
    // Separate targets for the copy and diff operations. They are not given a debug level below,
    // so the tags looked for belong to the objects under test.
    StillStoreSettings otherStillSettings;
    StillStoreStatus otherStillStatus;
    StillBufferSettings otherBufferSettings;
    StillBufferStatus otherBufferStatus;
    CmdLog commands;
    StillBufferCmdIF bufferCommands;
    ConsoleProbe probe;
    auto store = EmptyStore();
    const VideoFormatSettings format("1920x1080i @59.94", nullptr);
    const struct {
        const char* expected;
        // The lambdas hold references to the locals above and are run again at each level, so an
        // operation works on whatever state the earlier ones left behind.
        std::function<void()> run;
    } cases[] = {
        {"StillStoreSettings::SetAll", [&] { stillSettings.SetAll(); }},
        {"StillStoreSettings::UnSetAll", [&] { stillSettings.UnSetAll(); }},
        {"StillStoreSettings::AnythingSet", [&] { stillSettings.AnythingSet(); }},
        {"StillStoreSettings::Reset", [&] { stillSettings.Reset(format); }},
        {"StillStoreSettings::CallIF", [&] { stillSettings.CallIF(&otherStillSettings); }},
        {"StillStoreSettings::DiffAndCallIF",
         [&] { stillSettings.DiffAndCallIF(&otherStillSettings, &otherStillSettings); }},
        {"StillStoreSettings::ToXML", [&] { stillSettings.ToXML(*store, XML_QUERY_SETTINGS, false); }},
        {"StillStoreStatus::UnSetAll", [&] { stillStatus.UnSetAll(); }},
        {"StillStoreStatus::AnythingSet", [&] { stillStatus.AnythingSet(); }},
        {"StillStoreStatus::Reset", [&] { stillStatus.Reset(format); }},
        {"StillStoreStatus::CallIF", [&] { stillStatus.CallIF(&otherStillStatus); }},
        {"StillStoreStatus::DiffAndCallIF", [&] { stillStatus.DiffAndCallIF(&otherStillStatus, &otherStillStatus); }},
        {"StillStoreStatus::ToXML", [&] { stillStatus.ToXML(*store, XML_QUERY_STATUS, false); }},
        {"StillBufferSettings::SetAll", [&] { bufferSettings.SetAll(); }},
        {"StillBufferSettings::UnSetAll", [&] { bufferSettings.UnSetAll(); }},
        {"StillBufferSettings::AnythingSet", [&] { bufferSettings.AnythingSet(); }},
        {"StillBufferSettings::CallIF", [&] { bufferSettings.CallIF(&otherBufferSettings); }},
        {"StillBufferSettings::DiffAndCallIF",
         [&] { bufferSettings.DiffAndCallIF(&otherBufferSettings, &otherBufferSettings); }},
        {"StillBufferSettings::ToXML", [&] { bufferSettings.ToXML(*store, XML_QUERY_SETTINGS, false); }},
        {"StillBufferStatus::UnSetAll", [&] { bufferStatus.UnSetAll(); }},
        {"StillBufferStatus::AnythingSet", [&] { bufferStatus.AnythingSet(); }},
        {"StillBufferStatus::CallIF", [&] { bufferStatus.CallIF(&otherBufferStatus); }},
        {"StillBufferStatus::DiffAndCallIF",
         [&] { bufferStatus.DiffAndCallIF(&otherBufferStatus, &otherBufferStatus); }},
        {"StillBufferStatus::ToXML", [&] { bufferStatus.ToXML(*store, XML_QUERY_STATUS, false); }},
        {"StillStoreHandler::HandleSTILL",
         [&] { probe.Run(stillHandler, 87, "STILL --capture", &commands.stills[5], stillSettings, stillStatus); }},
        {"StillBufferHandler::HandleSTBUF",
         [&] { probe.Run(bufferHandler, 88, "STBUF --source 4", &bufferCommands, bufferSettings, bufferStatus); }},
    };
    // 99 and 100 sit on either side of the threshold, and 0 covers tracing switched off.
    for (const unsigned short level : {0, 99, 100}) {
        stillSettings.DebugMode(level, "ST5:", false);
        stillStatus.DebugMode(level, "ST5:", false);
        bufferSettings.DebugMode(level, "STBUF2:", false);
        bufferStatus.DebugMode(level, "STBUF2:", false);
        stillHandler.DebugMode(level, "ST5:", false);
        bufferHandler.DebugMode(level, "STBUF2:", false);
        for (const auto& c : cases) {
            // The two families carry different tags, and the operation's class name decides which
            // to expect: a name starting with "StillBuffer" takes the buffer's tag, the rest take
            // the still's.
            const std::string tag = std::string(c.expected).rfind("StillBuffer", 0) == 0 ? "STBUF2:" : "ST5:";
            const std::string line = "[" + tag + "]" + c.expected + "\n";
            // Created inside the loop so that the count covers a single operation and not the
            // messages of earlier cases.
            MessageCapture capture;
            c.run();
            const std::vector<std::string>& messages = capture.Messages();
            // Counting whole lines lets an operation emit other messages as well, for instance
            // when it calls further traced operations, while its own line must appear exactly
            // once.
            EXPECT_EQ(std::count(messages.begin(), messages.end(), line), level == 100 ? 1 : 0)
                << c.expected << " at level " << level << ": " << capture.All();
        }
    }
}

TEST(StillMgrHandler, queriesWriteOnlyWhatWasAskedAndLeaveNoEmptySections) {
    StillStoreMgrSettings settings;
    StillStoreMgrStatus status;
    // Setting the flag to false still marks it as set, so it is written as 0; the load flag stays
    // unset and is missing from the expected text.
    status.SetDeleteAllInProgress(false);
    StillStoreMgrHandler handler;
    const struct {
        const char* request;
        const char* expected;
    } cases[] = {
        {"<StillMgr Num=\"0\"><Query>1</Query><Recursive>0</Recursive></StillMgr>",
         "<StillMgr Num=\"0\">\n<DeleteAllIP>0</DeleteAllIP>\n</StillMgr>\n"},
        {"<StillMgr Num=\"0\"><Query>2</Query><Recursive>0</Recursive>"
         "<StillBuf Num=\"1\"><Query>1</Query><Recursive>0</Recursive></StillBuf></StillMgr>",
         ""},
        {"<StillMgr Num=\"0\"><Query>0</Query><Recursive>0</Recursive>"
         "<StillBuf Num=\"1\"><Query>2</Query><Recursive>0</Recursive></StillBuf>"
         "<Still Num=\"8\"><Query>2</Query><Recursive>0</Recursive></Still></StillMgr>",
         "<StillMgr Num=\"0\">\n<StillBuf Num=\"1\">\n<SrcSel>0</SrcSel>\n<RecMode>0</RecMode>\n</StillBuf>\n"
         "</StillMgr>\n"},
    };
    for (const auto& c : cases) {
        auto in = ParseStore(c.request);
        auto out = EmptyStore();
        EXPECT_EQ(handler.ProcessXMLQuery(*in, *out, &settings, &status, XML_QUERY_AS_ASKED), SYS_OK);
        EXPECT_EQ(Text(*out), c.expected) << c.request;
    }
}

TEST(StillMgrRecords, childAccessorsAnswerChildZeroForNumbersPastTheirChildren) {
    StillStoreMgrSettings settings;
    StillStoreMgrStatus status;
    // The child each index reaches: its own up to the last, child 0 past it.
    const struct {
        unsigned char index;
        unsigned char still, buffer;
    } cases[] = {{0, 0, 0}, {2, 2, 2}, {3, 3, 0}, {99, 99, 0}, {100, 0, 0}, {120, 0, 0}, {255, 0, 0}};
    for (const auto& c : cases) {
        // The comparison is between addresses, so it proves that the same child is returned and
        // not merely one with equal values.
        EXPECT_EQ(settings.GetStillStoreSetIF(c.index), settings.GetStillStoreSetIF(c.still)) << int(c.index);
        EXPECT_EQ(status.GetStillStoreGetStatusIF(c.index), status.GetStillStoreGetStatusIF(c.still)) << int(c.index);
        EXPECT_EQ(settings.GetStillBufferGetIF(c.index), settings.GetStillBufferGetIF(c.buffer)) << int(c.index);
        EXPECT_EQ(status.GetStillBufferXMLIF(c.index), status.GetStillBufferXMLIF(c.buffer)) << int(c.index);
    }
    // Accessors that returned child 0 for any index would fail here, where the last still and the
    // last buffer must differ from the first.
    EXPECT_NE(settings.GetStillStoreSetIF(99), settings.GetStillStoreSetIF(0));
    EXPECT_NE(settings.GetStillBufferGetIF(2), settings.GetStillBufferGetIF(0));
}

TEST(StillMgrRecords, callIFCopiesFlaggedChildrenAndDiffSkipsEqualValues) {
    StillStoreMgrSettings preset;
    // Drops the flags of a new record, leaving the buffer source set below as the single value to
    // copy.
    preset.UnSetAll();
    EXPECT_FALSE(preset.AnythingSet());
    preset.GetStillBufferSettings(1)->SetSourceSelect(42);

    StillStoreMgrSettings live;
    // Clears the target's flags first, so that a set flag after the copy can have come from CallIF
    // alone.
    live.GetStillBufferSettings(1)->UnSetAll();
    EXPECT_EQ(preset.CallIF(&live), SYS_OK);
    EXPECT_EQ(live.GetStillBufferSettings(1)->GetSourceSelect(), 42);
    EXPECT_TRUE(live.GetStillBufferSettings(1)->AnythingSet());

    // The flags go but the value 42 stays, which makes preset and live equal for the comparison
    // that follows.
    live.UnSetAll();
    EXPECT_EQ(preset.DiffAndCallIF(&live, &live), SYS_OK);
    EXPECT_FALSE(live.AnythingSet()) << "an equal value is not applied";
    // The null target is refused even though there is no difference to apply.
    EXPECT_EQ(preset.DiffAndCallIF(&live, nullptr), SYS_NULL_ARGUMENT);
    EXPECT_EQ(preset.CallIF(nullptr), SYS_NULL_ARGUMENT);
}

TEST(StillMgrRecords, debugTagsNameEachChild) {
    StillStoreMgrSettings settings;
    settings.DebugMode(100, "STMGR:", false);
    // A child's tag is the manager's tag followed by its own name and, for stills and buffers, the
    // number. The capture source is the one without a closing colon.
    EXPECT_EQ(settings.GetCaptureSrcSettings().GetDebugTag(), "STMGR:CAPSRC");
    EXPECT_EQ(settings.GetStillStoreSettings(42)->GetDebugTag(), "STMGR:ST42:");
    EXPECT_EQ(settings.GetStillBufferSettings(2)->GetDebugTag(), "STMGR:STBUF2:");
    // The level travels down with the tag, so one call on the manager switches tracing for its
    // children too.
    EXPECT_EQ(settings.GetStillBufferSettings(2)->GetDebugLevel(), 100);
}

// Each record operation of the manager and its console handler names itself at level 100, and only there.
TEST(StillMgrTraces, eachRecordOperationAndTheConsoleHandlerNamesItself) {
    StillStoreMgrSettings settings;
    StillStoreMgrStatus status;
    StillStoreMgrSettings otherSettings;
    StillStoreMgrStatus otherStatus;
    StillStoreMgrHandler handler;
    CmdLog commands;
    ConsoleProbe probe;
    auto store = EmptyStore();
    const struct {
        const char* expected;
        std::function<void()> run;
    } cases[] = {
        {"StillStoreMgrSettings::SetAll", [&] { settings.SetAll(); }},
        {"StillStoreMgrSettings::UnSetAll", [&] { settings.UnSetAll(); }},
        {"StillStoreMgrSettings::AnythingSet", [&] { settings.AnythingSet(); }},
        {"StillStoreMgrSettings::CallIF", [&] { settings.CallIF(&otherSettings); }},
        {"StillStoreMgrSettings::DiffAndCallIF", [&] { settings.DiffAndCallIF(&otherSettings, &otherSettings); }},
        {"StillStoreMgrSettings::ToXML", [&] { settings.ToXML(*store, XML_QUERY_SETTINGS, false); }},
        {"StillStoreMgrStatus::UnSetAll", [&] { status.UnSetAll(); }},
        {"StillStoreMgrStatus::AnythingSet", [&] { status.AnythingSet(); }},
        {"StillStoreMgrStatus::CallIF", [&] { status.CallIF(&otherStatus); }},
        {"StillStoreMgrStatus::DiffAndCallIF", [&] { status.DiffAndCallIF(&otherStatus, &otherStatus); }},
        {"StillStoreMgrStatus::ToXML", [&] { status.ToXML(*store, XML_QUERY_STATUS, false); }},
        {"StillStoreMgrHandler::HandleSTMGR",
         [&] { probe.Run(handler, 86, "STMGR --deleteall", &commands, settings, status); }},
    };
    // The level is set again on the settings, the status and the handler in each round, as none of
    // the three passes it to another.
    for (const unsigned short level : {0, 99, 100}) {
        settings.DebugMode(level, "STMGR:", false);
        status.DebugMode(level, "STMGR:", false);
        handler.DebugMode(level, "STMGR:", false);
        for (const auto& c : cases) {
            // Children trace under longer tags such as "STMGR:ST42:", so the lines they add while
            // the manager walks through them differ from this one and do not disturb the count.
            const std::string line = std::string("[STMGR:]") + c.expected + "\n";
            MessageCapture capture;
            c.run();
            const std::vector<std::string>& messages = capture.Messages();
            EXPECT_EQ(std::count(messages.begin(), messages.end(), line), level == 100 ? 1 : 0)
                << c.expected << " at level " << level << ": " << capture.All();
        }
    }
}

// Width, height and scan are compared separately. An sF format counts as interlaced, so at
// 1920x1080sF an interlaced still fits and a progressive one does not; 1035 lines do not fit a
// 1080 line format.
TEST(StillValidForNativeFormat, sizeAndScanMustMatch) {
    const struct {
        unsigned short hsize, vsize;
        bool interlaced;
        const char* format;
        bool valid;
    } cases[] = {
        {1920, 1080, true, "1920x1080i @59.94", true}, {1920, 1080, true, "1920x1080p @59.94", false},
        {1920, 1080, false, "1920x1080p @25", true},   {1920, 1080, true, "1920x1080sF@25", true},
        {1920, 1080, false, "1920x1080sF@25", false},  {720, 487, true, "NTSC (480i)", true},
        {720, 1080, true, "1920x1080i @50", false},    {1920, 1035, true, "1920x1080i @50", false},
    };
    for (const auto& c : cases) {
        StillStoreStatus still;
        still.SetHSize(c.hsize);
        still.SetVSize(c.vsize);
        still.SetInterlaced(c.interlaced);
        still.SetState(STILL_STATE_EMPTY); // the state is not part of it
        // Starts as a failure so that the check below passes when the constructor has actually
        // reported success.
        tag_eSysErrors built = SYS_FAILURE;
        const VideoFormatSettings format(c.format, &built);
        // ASSERT ends the test here, since comparing a still with a format that was not built
        // would say nothing.
        ASSERT_EQ(built, SYS_OK) << c.format;
        EXPECT_EQ(StillValidForNativeFormat(still, format), c.valid) << c.hsize << "x" << c.vsize << " " << c.format;
    }
}

// The console reaches the manager's handler with the records as targets and the command log as command interface.
class StillConsole : public testing::Test {
protected:
    // The number selects the command and the line supplies its options: 86 addresses the manager,
    // 87 a still, 88 a buffer and 89 the capture source.
    int Run(int number, const std::string& line) { return probe.Run(handler, number, line, &cmd, settings, status); }
    StillStoreMgrSettings settings;
    StillStoreMgrStatus status;
    StillStoreMgrHandler handler;
    CmdLog cmd;
    ConsoleProbe probe;
};

TEST_F(StillConsole, wordsRepliesAndEffects) {
    // Options take effect in a fixed order, whatever their order on the line: deleteall before
    // eraseall, and delete before capture. With capture refused the last result is SYS_RANGE, sent
    // as -9994. A missing or excessive child number, or a value out of range, gives -8999 and
    // reaches no command. An unserved number is answered with -9000.
    const struct {
        int number;
        const char* line;
        int result;
        const char* reply;
        std::vector<std::string> calls;
    } cases[] = {
        {86, "STMGR", SYS_BAD_OPTION, "STMGR -e -8999", {}},
        {86, "STMGR --eraseall --deleteall", SYS_OK, "STMGR -e +0000", {"deleteall", "eraseall"}},
        {87, "STILL --still 100 --delete", SYS_BAD_OPTION, "STILL -e -8999", {}},
        {87, "STILL --delete", SYS_BAD_OPTION, "STILL -e -8999", {}},
        {87, "STILL --still 5 --state 5", SYS_BAD_OPTION, "STILL -e -8999", {}},
        {87, "STILL --still 5 --capture --delete", SYS_RANGE, "STILL -e -9994", {"still 5 delete", "still 5 capture"}},
        {87, "STILL --still 99 --name Dawn", SYS_OK, "STILL -e +0000", {"still 99 rename Dawn"}},
        {88, "STBUF --buffer 3 --source 1", SYS_BAD_OPTION, "STBUF -e -8999", {}},
        {88, "STBUF --buffer 2 --source 120", SYS_BAD_OPTION, "STBUF -e -8999", {}},
        {20, "VFS --still 1", SYS_CMD_UNKNOWN, "VFS -e -9000", {}},
    };
    for (const auto& c : cases) {
        // The log belongs to the fixture and outlives a single case, so calls from the previous
        // line have to go first.
        cmd.calls.clear();
        cmd.deleteAllResult = SYS_RANGE; // the erase-all result follows and wins
        cmd.stills[5].captureResult = SYS_RANGE;
        EXPECT_EQ(Run(c.number, c.line), c.result) << c.line;
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
        EXPECT_EQ(cmd.calls, c.calls) << c.line;
    }
}

TEST_F(StillConsole, settersReachTheChosenChild) {
    EXPECT_EQ(Run(87, "STILL --still 5 --state 3"), SYS_OK);
    EXPECT_EQ(status.GetStillStoreStatus(5)->GetState(), STILL_STATE_IMAGE);
    // Still 0 is checked because it is the child the accessors fall back to; a lost number would
    // change it instead of still 5.
    EXPECT_EQ(status.GetStillStoreStatus(0)->GetState(), STILL_STATE_EMPTY);

    EXPECT_EQ(Run(88, "STBUF --buffer 2 --recallmode 1 --source 100"), SYS_OK);
    EXPECT_EQ(probe.Sent(), "STBUF -e +0000");
    EXPECT_EQ(settings.GetStillBufferSettings(2)->GetRecallMode(), RECALL_MODE_FIELD1);
    EXPECT_EQ(settings.GetStillBufferSettings(2)->GetSourceSelect(), 100);
    EXPECT_EQ(settings.GetStillBufferSettings(0)->GetSourceSelect(), 0);

    // The source options -x and -t are the ones the SRC command takes, and here they end in the
    // manager's capture source.
    EXPECT_EQ(Run(89, "STSRC -x 12 -t 3"), SYS_OK);
    EXPECT_EQ(probe.Sent(), "STSRC -e +0000");
    EXPECT_EQ(settings.GetCaptureSrcSettings().GetXPTInput(), 12);
    EXPECT_EQ(settings.GetCaptureSrcSettings().GetSrcType(), SRC_TYPE_BUCKET);
}

TEST_F(StillConsole, aQueryAnswersBeforeAnyOption) {
    // The state option is dropped once the query has been answered, so the still remains empty
    // after a line that also asks for state 3.
    EXPECT_EQ(Run(87, "STILL --still 3 --qstatus --state 3"), SYS_OK);
    EXPECT_EQ(probe.Sent().rfind("STILL -e +0000<Still Num=\"3\">\n  <Name> </Name>\n  <HSize>1920</HSize>", 0), 0u)
        << probe.Sent();
    EXPECT_EQ(status.GetStillStoreStatus(3)->GetState(), STILL_STATE_EMPTY);

    EXPECT_EQ(Run(88, "STBUF --buffer 0 --qstatus"), SYS_OK);
    EXPECT_EQ(probe.Sent(), "STBUF -e +0000") << "a buffer's status leaves nothing";
}

TEST_F(StillConsole, nullInterfacesAreRefusedWithoutAReply) {
    // The command is built by hand because the fixture's Run passes records that exist. Here one
    // status interface is null, and the handler must refuse before deleteall reaches the command
    // log.
    auto command = probe.Line(86, "STMGR --deleteall");
    EXPECT_EQ(handler.ProcessCmd(command.get(), &cmd, &settings, &settings, &settings, nullptr, &status, &status),
              SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "");
    EXPECT_TRUE(cmd.calls.empty());
}

} // namespace
