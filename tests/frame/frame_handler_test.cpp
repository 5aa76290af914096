/*
 * Sends XML frame documents through FrameHandler and checks the return code, the reply and what
 * became of the settings and status objects. The command type steers each document: settings and
 * recalls are written through the set interfaces between StartChunk and FinishChunk, commands go
 * to the command interface, and queries read the model. Recording objects write to a log where the
 * order of calls matters, while real FrameSettings and FrameStatus objects are used where the
 * resulting values matter. The query tests first apply the full state and then ask for parts of
 * it, so they depend on applying to work.
 */
#include "frame/FrameHandler.h"

#include "FrameTestRig.h"
#include "fixtures/FullStateXml.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Turns a whole record into text, so that two models can be compared in one step without naming
// their fields. The query type picks status, settings or both, and recursive adds the cards.
std::string HandlerWritten(XMLIF& record, eXMLQueryType query, bool recursive) {
    auto store = EmptyStore();
    record.ToXML(*store, query, recursive);
    return Text(*store);
}

bool Has(const std::string& text, const std::string& fragment) {
    return text.find(fragment) != std::string::npos;
}

// A fresh model (records only), the handler, and the reply of the last document.
class FrameHandlerTest : public ::testing::Test {
protected:
    // The set arguments are where values get written, while the fixture's own settings and status
    // are always passed as the model that queries read. A query therefore works with null set
    // arguments, and a recorder can take the writes without changing the model.
    int Apply(const std::string& document, FrameSetIF* set, FrameSetStatusIF* setStatus, FrameCmdIF* cmd = nullptr) {
        auto in = ParseStore(document);
        // A new reply store for each document, so an answer cannot contain leftovers from the one
        // before.
        lastReply = EmptyStore();
        return handler->ProcessXML(nullptr, *in, *lastReply, set, setStatus, settings.get(), status.get(), cmd);
    }
    // Here the write target and the query model are the same objects, so a later query sees what
    // was applied.
    int ApplyToModel(const std::string& document) { return Apply(document, settings.get(), status.get()); }
    std::string Reply() const { return Text(*lastReply); }

    // Held by pointer so that a test can replace the model midway, as the chroma cases do for each
    // version.
    std::unique_ptr<FrameSettings> settings = std::make_unique<FrameSettings>();
    std::unique_ptr<FrameStatus> status = std::make_unique<FrameStatus>();
    std::unique_ptr<FrameHandler> handler = std::make_unique<FrameHandler>();
    std::unique_ptr<FrameXMLData> lastReply;
};

TEST_F(FrameHandlerTest, FullStateReachesEveryCard) {
    ASSERT_EQ(ApplyToModel(kFullStateXml), SYS_OK);
    // The reply to a settings document is a bare acknowledgement: nothing that was applied is
    // echoed.
    EXPECT_EQ(Reply(), "<Frame Num=\"0\">\n<CmdType>4</CmdType>\n<Resp>0</Resp>\n</Frame>\n");

    FrameSettings& s = *settings;
    FrameStatus& t = *status;
    // The frame itself.
    EXPECT_EQ(s.GetDVELinks(), 5u);
    EXPECT_EQ(s.GetBlackingMode(), MODE_OFF);
    EXPECT_EQ(s.GetMEOrderType(), eMEOrderType{1});
    EXPECT_EQ(s.GetMELockMode(), MODE_ON);
    EXPECT_EQ(t.GetFrameSWVersion(), "5.1.2");
    EXPECT_EQ(t.GetFrameState(), FrameState{1});
    EXPECT_EQ(t.GetSlotModuleType(SlotNumber{11}), MODULE_MULTIVIEWER);
    EXPECT_EQ(t.GetSlotState(SlotNumber{10}), SlotState{1});
    // One value in each card.
    EXPECT_EQ(s.GetBucketsSettings().GetColorBucketsGetIF()->GetColorGetIF(2)->GetCr(), 40000);
    EXPECT_EQ(s.GetBucketsSettings().GetSrcBucketsGetIF()->GetSrcGetIF(10)->GetXPTInput(), XPTInput{12});
    EXPECT_EQ(s.GetVideoFormatSettings().FormatGetVertActiveLines(), 720);
    EXPECT_STREQ(s.GetVideoFormatSettings().FormatGetName(), "1280x720p @59.94");
    EXPECT_EQ(t.GetSystemCardStatus().GetRearCardState(), RearCardState{1});
    EXPECT_EQ(t.GetSystemCardStatus().GetFanTrayPresent(), 1);
    // The system card's hardware identity and power supplies are reported but not taken from messages.
    EXPECT_EQ(t.GetSystemCardStatus().GetHWCardID(), 0);
    EXPECT_EQ(t.GetSystemCardStatus().GetPowerSupplyGetStatusIF(1)->GetFanFail(), 0);
    EXPECT_FLOAT_EQ(s.GetMECardSettings().GetFMEGetIF(1)->GetKeyGetIF(1)->GetClip(), 42.5f);
    EXPECT_EQ(s.GetMECardSettings().GetFMEGetIF(1)->GetKeyGetIF(1)->GetChromaKeyMode(), MODE_ON);
    EXPECT_EQ(s.GetMECardSettings().GetAUXGetIF(3)->GetPGMLastBtn(), 9);
    // Unlike the system card's, the hardware number of this card is taken from the message, and so
    // are those of the UI and NA cards below.
    EXPECT_EQ(t.GetMECardStatus().GetCardGetStatusIF()->GetHWCardID(), 16);
    EXPECT_EQ(s.GetMVCardSettings().GetMVPIPGetIF(3)->GetUMDTitle(), "CAM 3");
    EXPECT_EQ(s.GetMVCardSettings().GetDVISyncPolarity(), SYNC_POL_NH_PV);
    EXPECT_EQ(s.GetNICardSettings(1)->GetNativeInputGetIF(2)->GetInputGetIF()->GetStrobeInterval(), 6);
    EXPECT_EQ(t.GetNICardStatus(1)->GetNativeInputGetStatusIF(2)->GetInputGetStatusIF()->GetSyncDetected(), 1);
    EXPECT_EQ(s.GetUICardSettings(2)->GetUIChannelGetIF(1)->GetActiveConnector(), CONNECTOR_HD15);
    EXPECT_EQ(t.GetUICardStatus(2)->GetCardGetStatusIF()->GetHWCardID(), 9);
    EXPECT_EQ(s.GetDVECardSettings(1)->GetDVEChannelGetIF(0)->GetName(), "DVE_10_0");
    EXPECT_EQ(t.GetDVECardStatus(1)->GetCardGetStatusIF()->GetCardState(), CardState{1});
    // A negative value, which shows that the sign survives the way through the text.
    EXPECT_EQ(s.GetUOCardSettings(1)->GetUOChannelGetIF(0)->GetVClockOffset(), -4);
    EXPECT_TRUE(t.GetUOCardStatus(1)->GetHasYxo());
    EXPECT_EQ(s.GetNACardSettings(2)->GetAUXGetIF(5)->GetPVWLastBtn(), 11);
    EXPECT_EQ(t.GetNACardStatus(2)->GetCardGetStatusIF()->GetHWCardID(), 15);
    EXPECT_EQ(s.GetWidescreenSettings(0)->GetName(), "Stage");
    EXPECT_EQ(s.GetWidescreenSettings(0)->GetType(), WIDESCREEN_2X1);
    EXPECT_EQ(t.GetStillStoreMgrStatus().GetStillStoreGetStatusIF(4)->GetName(), "Logo");
    EXPECT_EQ(s.GetStillStoreMgrSettings().GetCaptureSrcGetIF()->GetXPTInput(), XPTInput{8});
    // Sections the document does not name keep their values.
    EXPECT_EQ(s.GetWidescreenSettings(1)->GetName(), FrameSettings().GetWidescreenSettings(1)->GetName());
}

// What a document of each type does to the model and the set interface's chunk.
TEST_F(FrameHandlerTest, CommandTypeDecidesWhatIsApplied) {
    struct Case {
        const char* type; // "" leaves "CmdType" out
        int result;
        CallLog log;
    };
    // A missing type behaves like 0. Types 0, 2 and 6 save the last UI settings before the chunk
    // opens, and type 4 does not. Types 1, 3 and 5 succeed without touching the settings, even
    // though the document carries MEOrder. Types above 6 are refused before a chunk is opened, so
    // their log is empty.
    const std::vector<Case> cases = {
        {"", SYS_OK, {"SaveLastUISettings", "StartChunk", "SetMEOrderType 1", "FinishChunk"}},
        {"0", SYS_OK, {"SaveLastUISettings", "StartChunk", "SetMEOrderType 1", "FinishChunk"}},
        {"2", SYS_OK, {"SaveLastUISettings", "StartChunk", "SetMEOrderType 1", "FinishChunk"}},
        {"4", SYS_OK, {"StartChunk", "SetMEOrderType 1", "FinishChunk"}},
        {"6", SYS_OK, {"SaveLastUISettings", "StartChunk", "SetMEOrderType 1", "FinishChunk"}},
        {"1", SYS_OK, {}},
        {"3", SYS_OK, {}},
        {"5", SYS_OK, {}},
        {"7", SYS_RANGE, {}},
        {"200", SYS_RANGE, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("CmdType ") + c.type);
        // Both recorders write into this one log, so the order of calls between the two interfaces
        // is checked as well.
        CallLog log;
        RecordingSettings recorder(log);
        RecordingCommands commands(log);
        const std::string typeElement = *c.type ? std::string("<CmdType>") + c.type + "</CmdType>" : "";
        const int result = Apply("<Frame Num=\"0\">" + typeElement + "<MEOrder>1</MEOrder></Frame>", &recorder,
                                 status.get(), &commands);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(log, c.log);
        // The answer is of type 4 whatever type came in, and its Resp repeats the returned code,
        // also for refused types.
        EXPECT_TRUE(Has(Reply(), "<CmdType>4</CmdType>\n<Resp>" + std::to_string(c.result) + "</Resp>")) << Reply();
    }
}

// The chunk belongs to the document and not to its values: it is opened and closed even when
// nothing is set. A null status interface is accepted here.
TEST_F(FrameHandlerTest, EmptySettingsDocumentIsStillOneChunk) {
    CallLog log;
    RecordingSettings recorder(log);
    EXPECT_EQ(Apply("<Frame Num=\"0\"><CmdType>4</CmdType></Frame>", &recorder, nullptr), SYS_OK);
    EXPECT_EQ(log, (CallLog{"StartChunk", "FinishChunk"}));
}

TEST_F(FrameHandlerTest, MissingInterfacesAreRefusedOrSkipped) {
    const std::string document = "<Frame Num=\"0\"><CmdType>4</CmdType><MELock>1</MELock><FrameState>2</FrameState>"
                                 "<SystemCard Num=\"0\"><FanAlert>5</FanAlert></SystemCard></Frame>";
    // With neither interface there is nowhere to write, and the sender learns it from the number
    // of SYS_NULL_ARGUMENT in Resp.
    EXPECT_EQ(Apply(document, nullptr, nullptr), SYS_NULL_ARGUMENT);
    EXPECT_TRUE(Has(Reply(), "<Resp>-9984</Resp>"));

    // Status alone: no chunk to open, the settings stay. The native input cards reach even their status through the
    // set interface and refuse.
    EXPECT_EQ(Apply(document, nullptr, status.get()), SYS_NULL_ARGUMENT);
    // The error code does not mean that nothing happened: the frame state and the fan alert were
    // applied before the refusal was reported.
    EXPECT_EQ(status->GetFrameState(), FrameState{2});
    EXPECT_EQ(status->GetSystemCardStatus().GetFanAlert(), 5);
    // MELock was in the document too, but no set interface was given, so the model's settings keep
    // their value.
    EXPECT_EQ(settings->GetMELockMode(), MODE_OFF);

    // A command document needs the command interface even when it contains no command.
    EXPECT_EQ(Apply("<Frame Num=\"0\"><CmdType>1</CmdType></Frame>", nullptr, nullptr, nullptr), SYS_NULL_ARGUMENT);
}

// The frame's own records and its message reader trace only what the settings' setters do, even when asked for
// every trace: applying, commanding and querying print nothing of their own.
TEST_F(FrameHandlerTest, OnlyTheSettingsSettersTraceWhileADocumentIsApplied) {
    handler->DebugMode(1000, "FrameHandler", true);
    settings->DebugMode(1000, "FrameSettings", true);
    status->DebugMode(1000, "FrameStatus", true);
    // Created after the DebugMode calls, so that only output from the documents below is captured.
    MessageCapture capture;
    EXPECT_EQ(ApplyToModel("<Frame Num=\"0\"><CmdType>4</CmdType><MELock>1</MELock><FrameState>1</FrameState>"
                           "<SWVrsn>5.1.2</SWVrsn><Slot Num=\"8\"><SlotModuleType>0</SlotModuleType>"
                           "<SlotState>1</SlotState></Slot></Frame>"),
              SYS_OK);
    EXPECT_EQ(status->GetSlotState(SlotNumber{8}), SlotState{1});
    // A query and a command follow the settings document, so that all three paths run under the
    // capture.
    Apply("<Frame Num=\"0\"><CmdType>3</CmdType><Query>3</Query><Recursive>0</Recursive></Frame>", nullptr, nullptr);
    CallLog log;
    RecordingCommands cmd(log);
    Apply("<Frame Num=\"0\"><CmdType>1</CmdType><Save /></Frame>", nullptr, nullptr, &cmd);
    // Must stop the test when the log is empty, because front() on an empty log is undefined.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "SaveSettings null");
    // Proves that tracing is switched on and captured; without it the two absence checks below
    // would pass even with tracing off.
    EXPECT_TRUE(capture.Contains("FrameSettings::SetMELockMode(1)")) << capture.All();
    EXPECT_FALSE(capture.Contains("FrameHandler::")) << capture.All();
    EXPECT_FALSE(capture.Contains("FrameStatus::")) << capture.All();
}

// A recalled register is applied to a change set: only what the document carries ends up flagged.
TEST_F(FrameHandlerTest, RecallIntoChangeSetFlagsOnlyWhatTheDocumentCarries) {
    auto changes = std::make_unique<FrameSettings>();
    // The flags have to be cleared first: they decide what is written out later, and any left set
    // would appear in the result beside the recalled values.
    changes->UnSetAll();
    auto in = ParseStore("<Frame Num=\"0\"><CmdType>6</CmdType><StgVrsn>07.50.03</StgVrsn><MELock>1</MELock>"
                         "<Widescreen Num=\"1\"><HOverlap>64</HOverlap></Widescreen></Frame>");
    auto reply = EmptyStore();
    // The change set serves as write target and as model, and no status or command interface is
    // needed for a recall.
    EXPECT_EQ(handler->ProcessXML(nullptr, *in, *reply, changes.get(), nullptr, changes.get(), nullptr, nullptr),
              SYS_OK);
    // Exact text, so any extra flag fails the test: Widescreen 1 appears with its overlap alone,
    // and Widescreen 0 does not appear.
    EXPECT_EQ(HandlerWritten(*changes, XML_QUERY_SETTINGS, true),
              "<Frame Num=\"0\">\n<StgVrsn>07.50.03</StgVrsn>\n<MELock>1</MELock>\n<Widescreen Num=\"1\">\n"
              "<HOverlap>64</HOverlap>\n</Widescreen>\n</Frame>\n");
}

// Each document turns chroma on for three keys, two of which also carry a Type. With an old
// version those two must end up off, while the key without a Type keeps what was sent.
TEST_F(FrameHandlerTest, OlderRecalledSettingsSwitchChromaOffWhereAKeyTypeIsSet) {
    struct Case {
        const char* version;
        Mode fmeKey;  // M/E 2 key 1, which sets its type
        Mode dskKey;  // the DSK key, which sets its type
        Mode fmeKey0; // M/E 1 key 0, which does not
    };
    // The limit lies between 4.2.2 and 4.2.3. Versions compare as numbers and not as text:
    // 07.50.03 counts as newer than 4.2.3 although it sorts before it as a string, and 03.09.40
    // counts as older. A version that cannot be read is treated as not old.
    const std::vector<Case> cases = {
        {"4.2.2", MODE_OFF, MODE_OFF, MODE_ON}, {"03.09.40", MODE_OFF, MODE_OFF, MODE_ON},
        {"4.2.3", MODE_ON, MODE_ON, MODE_ON},   {"07.50.03", MODE_ON, MODE_ON, MODE_ON},
        {"garbage", MODE_ON, MODE_ON, MODE_ON},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // A fresh model for each version, so a mode left by the previous row cannot satisfy the
        // checks.
        settings = std::make_unique<FrameSettings>();
        const std::string document =
            std::string("<Frame Num=\"0\"><CmdType>6</CmdType><StgVrsn>") + c.version +
            "</StgVrsn><MECard Num=\"0\">"
            "<FME Num=\"0\"><Key Num=\"0\"><ChrMode>1</ChrMode></Key></FME>"
            "<FME Num=\"1\"><Key Num=\"1\"><Type>1</Type><ChrMode>1</ChrMode></Key></FME>"
            "<HME Num=\"0\"><DSK Num=\"0\"><Key Num=\"0\"><Type>0</Type><ChrMode>1</ChrMode></Key></DSK></HME>"
            "</MECard></Frame>";
        EXPECT_EQ(Apply(document, settings.get(), nullptr), SYS_OK);
        MECardSettings& me = settings->GetMECardSettings();
        EXPECT_EQ(me.GetFMEGetIF(1)->GetKeyGetIF(1)->GetChromaKeyMode(), c.fmeKey);
        EXPECT_EQ(me.GetHMEGetIF()->GetDSKGetIF()->GetKeyGetIF()->GetChromaKeyMode(), c.dskKey);
        EXPECT_EQ(me.GetFMEGetIF(0)->GetKeyGetIF(0)->GetChromaKeyMode(), c.fmeKey0);
    }
}

// Only a recall is adjusted: the same old version in a settings report reaches the keys as sent.
TEST_F(FrameHandlerTest, ChromaAdjustmentIsForRecallsOnly) {
    // Version 4.0.0 is below the limit and the key sets its Type, so a recall would switch chroma
    // off; as type 4 the mode stays on.
    EXPECT_EQ(ApplyToModel("<Frame Num=\"0\"><CmdType>4</CmdType><StgVrsn>4.0.0</StgVrsn><MECard Num=\"0\">"
                           "<FME Num=\"1\"><Key Num=\"1\"><Type>1</Type><ChrMode>1</ChrMode></Key></FME>"
                           "</MECard></Frame>"),
              SYS_OK);
    EXPECT_EQ(settings->GetMECardSettings().GetFMEGetIF(1)->GetKeyGetIF(1)->GetChromaKeyMode(), MODE_ON);

    // The key has a Type but no ChrMode, and the document has no version. The adjustment must then
    // report SYS_NOT_FOUND and must not add a ChrMode element.
    auto document = ParseStore("<Frame Num=\"0\"><MECard Num=\"0\"><FME Num=\"0\"><Key Num=\"0\"><Type>1</Type>"
                               "</Key></FME></MECard></Frame>");
    // The direct call gets a store that already stands in the frame section; in this test nobody
    // else selects it.
    document->SelectSection(DL_Frame, 0);
    EXPECT_EQ(AdjustFrameDataStorageForChromaKeyMode(*document), SYS_NOT_FOUND);
    EXPECT_FALSE(Has(Text(*document), "ChrMode"));
}

TEST_F(FrameHandlerTest, UnknownSectionsAreIgnored) {
    // Built with the one value the document may change. Comparing complete texts then catches a
    // stray write to any other field that is written out.
    auto expected = std::make_unique<FrameSettings>();
    expected->SetDVELinks(3);
    // The unknown section holds a DVELnks of 7, which must not be mistaken for the frame's own 3.
    // MECard 1 and NICard 4 have known names but numbers the frame does not serve, so they are
    // skipped as well, and the result is still SYS_OK.
    EXPECT_EQ(ApplyToModel("<Frame Num=\"0\"><CmdType>4</CmdType><Bogus Num=\"0\"><DVELnks>7</DVELnks></Bogus>"
                           "<QVMCtrl Num=\"0\"><MELock>1</MELock></QVMCtrl><DVELnks>3</DVELnks>"
                           "<MECard Num=\"1\"><Card Num=\"0\"><HWCardID>99</HWCardID></Card></MECard>"
                           "<NICard Num=\"4\"><Card Num=\"0\"><HWCardID>99</HWCardID></Card></NICard></Frame>"),
              SYS_OK);
    EXPECT_EQ(HandlerWritten(*settings, XML_QUERY_ALL, true), HandlerWritten(*expected, XML_QUERY_ALL, true));
    EXPECT_EQ(HandlerWritten(*status, XML_QUERY_ALL, true),
              HandlerWritten(*std::make_unique<FrameStatus>(), XML_QUERY_ALL, true));
}

TEST_F(FrameHandlerTest, OutOfRangeFrameValuesBecomeZeroAndAreReported) {
    MessageCapture messages;
    // Starts at 1 so that the 0 found afterwards proves a write; an ignored value would have left
    // the 1.
    settings->SetMEOrderType(eMEOrderType{1});
    EXPECT_EQ(ApplyToModel("<Frame Num=\"0\"><CmdType>4</CmdType><MEOrder>3</MEOrder><MELock>1</MELock>"
                           "<FrameState>9</FrameState><DVELnks>4</DVELnks></Frame>"),
              SYS_OK);
    EXPECT_EQ(settings->GetMEOrderType(), eMEOrderType{0});
    EXPECT_EQ(status->GetFrameState(), FrameState{0});
    // A value out of range does not stop the document: valid neighbours are applied and the result
    // stays SYS_OK, so the messages are the only sign of it.
    EXPECT_EQ(settings->GetMELockMode(), MODE_ON);
    EXPECT_EQ(settings->GetDVELinks(), 4u);
    EXPECT_TRUE(messages.Contains("Tag MEOrder Value 3 out of range")) << messages.All();
    EXPECT_TRUE(messages.Contains("Tag FrameState Value 9 out of range")) << messages.All();
}

// A card that fails does not keep the cards after it from being applied; its failure is the answer. (The Ethernet
// port answers the read code of the last element a section lacks.)
TEST_F(FrameHandlerTest, FailingCardIsReportedAndTheRestApplied) {
    // The Ethernet section has an address and nothing else, so it answers SYS_NOT_FOUND for an
    // element it lacks. That code has to survive the later sections, which succeed.
    EXPECT_EQ(ApplyToModel("<Frame Num=\"0\"><CmdType>4</CmdType><MELock>1</MELock>"
                           "<SystemCard Num=\"0\"><FanAlert>6</FanAlert><Enet Num=\"0\">"
                           "<StaticIP>10.0.0.9</StaticIP></Enet></SystemCard>"
                           "<UICard Num=\"1\"><UIChannel Num=\"0\"><ActiveConn>2</ActiveConn></UIChannel></UICard>"
                           "<StillMgr Num=\"0\"><CapSrc Num=\"0\"><XPTInput>9</XPTInput></CapSrc></StillMgr>"
                           "</Frame>"),
              SYS_NOT_FOUND);
    EXPECT_TRUE(Has(Reply(), "<Resp>-9993</Resp>")) << Reply();
    // Even the failing section was applied as far as it went: the address it did contain is
    // stored, and so is the fan alert of its card.
    EXPECT_EQ(settings->GetSystemCardSettings().GetEnetGetIF()->GetIPAddress(), "10.0.0.9");
    EXPECT_EQ(status->GetSystemCardStatus().GetFanAlert(), 6);
    EXPECT_EQ(settings->GetMELockMode(), MODE_ON);
    EXPECT_EQ(settings->GetUICardSettings(1)->GetUIChannelGetIF(0)->GetActiveConnector(), CONNECTOR_HD15);
    EXPECT_EQ(settings->GetStillStoreMgrSettings().GetCaptureSrcGetIF()->GetXPTInput(), XPTInput{9});
}

TEST_F(FrameHandlerTest, DocumentWithoutFrameChangesNothing) {
    CallLog log;
    RecordingSettings recorder(log);
    // The card stands at the top level instead of inside a Frame section, so it is not reached.
    // The missing frame is noticed before the chunk opens, which is why the log stays empty.
    EXPECT_EQ(
        Apply("<MECard Num=\"0\"><Card Num=\"0\"><HWCardID>3</HWCardID></Card></MECard>", &recorder, status.get()),
        SYS_NOT_FOUND);
    // Even without a frame in the request, the sender gets a complete frame reply with the error
    // code.
    EXPECT_EQ(Reply(), "<Frame Num=\"0\">\n<CmdType>4</CmdType>\n<Resp>-9993</Resp>\n</Frame>\n");
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(status->GetMECardStatus().GetCardGetStatusIF()->GetHWCardID(), 0);
}

TEST_F(FrameHandlerTest, FrameCommandsRunInAFixedOrderThenTheCards) {
    struct Case {
        const char* body;
        int result;
        CallLog log;
    };
    // The order in the document does not count: Install, Save, ShtDwn runs as save, shut down,
    // install, and the widescreens follow the frame's own commands by rising number. Reset 5 is
    // out of range and becomes Reset 0. ResetOut accepts 0 to 33; 34 and -1 do nothing, and so
    // does an empty Install, yet each of them answers SYS_OK.
    const std::vector<Case> cases = {
        {"<Install>/usr/zrv/bundle</Install><Save/><ShtDwn/>",
         SYS_OK,
         {"SaveSettings null", "ShutDown", "Install /usr/zrv/bundle"}},
        {"<Reset>2</Reset><ResetOut>0</ResetOut>", SYS_OK, {"Reset 2", "SetNativeFormat NTSC (480i)"}},
        {"<Reset>5</Reset>", SYS_OK, {"Reset 0"}},
        {"<ResetOut>33</ResetOut>", SYS_OK, {"SetNativeFormat SMPTE 2K @50"}},
        {"<ResetOut>34</ResetOut>", SYS_OK, {}},
        {"<ResetOut>-1</ResetOut><Install></Install>", SYS_OK, {}},
        {"<Widescreen Num=\"2\"><Reset/></Widescreen><Widescreen Num=\"0\"><Reset/></Widescreen><Save/>",
         SYS_OK,
         {"SaveSettings null", "Widescreen 0 Reset", "Widescreen 2 Reset"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // A new log for each row, because the whole list is compared and calls from earlier rows
        // would fail it.
        CallLog log;
        RecordingCommands commands(log);
        EXPECT_EQ(Apply(std::string("<Frame Num=\"0\"><CmdType>1</CmdType>") + c.body + "</Frame>", settings.get(),
                        status.get(), &commands),
                  c.result);
        EXPECT_EQ(log, c.log);
    }
}

// Queries read the model after the full state was applied.
class FrameQueryTest : public FrameHandlerTest {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no query runs against a model
    // that was not filled.
    void SetUp() override { ASSERT_EQ(ApplyToModel(kFullStateXml), SYS_OK); }

    // The set interfaces are null because a query only reads the model. The check is not a fatal
    // one, since those may only be used in functions that return void.
    std::string Query(const std::string& frameBody) {
        EXPECT_EQ(Apply("<Frame Num=\"0\"><CmdType>3</CmdType>" + frameBody + "</Frame>", nullptr, nullptr), SYS_OK);
        return Reply();
    }
};

TEST_F(FrameQueryTest, FrameLevelsAnswerOwnFieldsAndRecursionAddsTheCards) {
    struct Case {
        const char* body;
        bool frameStatus;
        bool frameSettings;
        bool cardStatus;
        bool cardSettings;
    };
    // Level 1 answers status, 2 settings and 3 both; Recursive 1 adds the same kind of data from
    // the cards. A missing Recursive is not taken as 0: such a query answers nothing, just like
    // level 4 or Recursive 2, and still reports SYS_OK.
    const std::vector<Case> cases = {
        {"<Query>1</Query><Recursive>0</Recursive>", true, false, false, false},
        {"<Query>2</Query><Recursive>0</Recursive>", false, true, false, false},
        {"<Query>3</Query><Recursive>0</Recursive>", true, true, false, false},
        {"<Query>1</Query><Recursive>1</Recursive>", true, false, true, false},
        {"<Query>2</Query><Recursive>1</Recursive>", false, true, false, true},
        {"<Query>3</Query><Recursive>1</Recursive>", true, true, true, true},
        {"<Query>3</Query>", false, false, false, false},
        {"<Query>4</Query><Recursive>1</Recursive>", false, false, false, false},
        {"<Query>2</Query><Recursive>2</Recursive>", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const std::string reply = Query(c.body);
        EXPECT_EQ(Has(reply, "<SWVrsn>5.1.2</SWVrsn>"), c.frameStatus) << reply;
        // Slot 11 is checked as a joined piece of text, so its state and module type must stand
        // directly behind each other.
        EXPECT_EQ(Has(reply, "<Slot Num=\"11\">\n<SlotState>2</SlotState>\n<SlotModuleType>5</SlotModuleType>"),
                  c.frameStatus);
        EXPECT_EQ(Has(reply, "<DVELnks>5</DVELnks>"), c.frameSettings);
        EXPECT_EQ(Has(reply, "<HWCardID>21</HWCardID>"), c.cardStatus);    // multiviewer card part
        EXPECT_EQ(Has(reply, "<Title>CAM 3</Title>"), c.cardSettings);     // multiviewer window
        EXPECT_EQ(Has(reply, "<StillState>3</StillState>"), c.cardStatus); // still store
        EXPECT_EQ(Has(reply, "<Name>Stage</Name>"), c.cardSettings);       // widescreen
        // The reply type comes first and the code last, so the data has to lie between them, also
        // when there is none.
        EXPECT_TRUE(reply.starts_with("<Frame Num=\"0\">\n<CmdType>4</CmdType>\n")) << reply;
        EXPECT_TRUE(reply.ends_with("<Resp>0</Resp>\n</Frame>\n")) << reply;
    }
}

TEST_F(FrameQueryTest, FullStateAnswerListsStatusBeforeSettingsAndCardsInOrder) {
    const std::string reply = Query("<Query>3</Query><Recursive>1</Recursive>");
    EXPECT_LT(reply.find("<FrameState>"), reply.find("<StgVrsn>"));
    // The search starts from one of the frame's own settings, so the first card section must come
    // after it.
    std::size_t last = reply.find("<MELock>");
    for (const char* section : {"<Bkts ", "<VideoFormat Num", "<SystemCard ", "<MECard ", "<MVCard ",
                                "<NICard Num=\"1\"", "<UICard Num=\"2\"", "<DVECard Num=\"1\"", "<UOCard Num=\"1\"",
                                "<NACard Num=\"2\"", "<Widescreen Num=\"0\"", "<StillMgr "}) {
        const std::size_t at = reply.find(section);
        // Needed before the order check: a missing section gives npos, the largest possible value,
        // which would pass as being behind the last one.
        ASSERT_NE(at, std::string::npos) << section;
        EXPECT_GT(at, last) << section;
        // Each section becomes the lower bound for the next, so the list above is the required
        // order and not just a set of names.
        last = at;
    }
}

TEST_F(FrameQueryTest, TargetedQueryAnswersOnlyTheNamedSection) {
    const std::string reply =
        Query("<Query>0</Query><Recursive>1</Recursive><UOCard Num=\"1\"><Query>0</Query><Recursive>1</Recursive>"
              "<UOChannel Num=\"0\"><Query>3</Query><Recursive>1</Recursive></UOChannel></UOCard>");
    EXPECT_TRUE(Has(reply, "<UOCard Num=\"1\">\n<UOChannel Num=\"0\">\n")) << reply;
    EXPECT_TRUE(Has(reply, "<VOffset>-4</VOffset>")) << reply;
    // Without these checks a reply with the full state would pass too: the card's own status, the
    // second channel and the frame's own fields must all be missing.
    EXPECT_FALSE(Has(reply, "<HasYxo>")) << reply;
    EXPECT_FALSE(Has(reply, "<UOChannel Num=\"1\">")) << reply;
    EXPECT_FALSE(Has(reply, "<StgVrsn>")) << reply;
    EXPECT_FALSE(Has(reply, "<Slot ")) << reply;

    // Here the frame does answer for itself, without recursion, and the named card is added with
    // its settings. Cards that are not named stay out.
    const std::string mv = Query("<Query>2</Query><Recursive>0</Recursive><MVCard Num=\"0\"><Query>2</Query>"
                                 "<Recursive>1</Recursive></MVCard>");
    EXPECT_TRUE(Has(mv, "<DVELnks>5</DVELnks>")) << mv;
    EXPECT_TRUE(Has(mv, "<Title>CAM 3</Title>")) << mv;
    EXPECT_FALSE(Has(mv, "<HWCardID>")) << mv;
    EXPECT_FALSE(Has(mv, "<MECard ")) << mv;
}

TEST_F(FrameQueryTest, GivenLevelAnswersWithoutReadingTheDocument) {
    auto in = ParseStore("<Frame Num=\"0\"><Query>1</Query><Recursive>0</Recursive></Frame>");
    auto reply = EmptyStore();
    // The level passed as an argument wins over the document, which asks for status without
    // recursion: the answer holds settings, cards included. The status pointer may be null because
    // that level does not need it.
    EXPECT_EQ(handler->ProcessXMLQuery(*in, *reply, settings.get(), nullptr, XML_QUERY_SETTINGS), SYS_OK);
    const std::string text = Text(*reply);
    EXPECT_TRUE(Has(text, "<DVELnks>5</DVELnks>")) << text;
    EXPECT_TRUE(Has(text, "<Title>CAM 3</Title>")) << text;
    EXPECT_FALSE(Has(text, "<SWVrsn>")) << text;

    // Asking for everything with neither object present is refused, and the caller learns it from
    // the return code.
    EXPECT_EQ(handler->ProcessXMLQuery(*in, *reply, nullptr, nullptr, XML_QUERY_ALL), SYS_NULL_ARGUMENT);
}

} // namespace
