/*
 * Feeds the live multiviewer card with XML messages and with direct setter calls, and compares the
 * text events its observer logs with the expected ones. A message is parsed, applied by the
 * handler between the start and the end of a chunk, and its events are read from the log once the
 * chunk is closed. The card writes into the settings and status records owned by the fixture, so
 * what one message changes is still there for the next one in the same test. Other tests call the
 * setters directly to tell batched reports from immediate ones, and count the observer lists that
 * a registration reaches.
 */
#include "live/MVCard.h"
#include "support/EventLog.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The live card over its records, observed as the GUI bridge observes it, and fed the way the frame root feeds it:
// one chunk per message.
class LiveMVCard : public testing::Test {
protected:
    void SetUp() override { card.RegisterAllObserver(&observer); }

    // The log and the post-check flags are cleared first, so that what is read afterwards comes
    // from this message alone. The flag is read before the chunk is closed, as the frame root
    // would see it, and the log after it, when the batched events have arrived. An empty body
    // still gives a valid card element without children.
    std::vector<std::string> Apply(const std::string& body) {
        observer.events.clear();
        InitPostCheckVars();
        card.StartChunk();
        auto in = ParseStore("<MVCard Num=\"0\">" + body + "</MVCard>");
        EXPECT_EQ(handler.ProcessXMLSettings(*in, &card, &card), SYS_OK) << body;
        heldBack = GetPostCheck(eChunkMVR);
        card.EndChunk();
        return observer.events;
    }

    // The records stand before the card because members are built in the order of their
    // declaration and the card works on these very objects.
    MVCardSettings settings;
    MVCardStatus status;
    MVCard card{settings, status};
    MVCardHandler handler{0};
    EventLog observer;
    bool heldBack = false;
};

TEST_F(LiveMVCard, eachMessageSendsItsEventsWithTheirTexts) {
    // The cases run in order on one card and build on each other: the empty title of window 7 is
    // still reported with custom text 1, which the case before it set. An event's fields need not
    // follow the message: Cr 200 stands before Cb 300 in the source of window 4, but its event has
    // 100 300 200 for Y, Cb and Cr.
    const struct {
        const char* body;
        std::vector<std::string> events;
        bool heldBack; // the multiviewer's chunk flag was raised for the frame root
    } cases[] = {
        {"<MVLayout Num=\"0\"><Type>5</Type></MVLayout>", {"550: 5"}, false},
        {"<MVPIP Num=\"2\"><Mode>0</Mode></MVPIP>", {"551: 2 0"}, false},
        {"<MVPIP Num=\"4\"><PIPSrc Num=\"0\"><Bkt>12</Bkt><XPTInput>9</XPTInput><TestPattern>5</TestPattern>"
         "<MatteY>100</MatteY><MatteCr>200</MatteCr><MatteCb>300</MatteCb><SrcType>0</SrcType><MatteSrc>2</MatteSrc>"
         "</PIPSrc></MVPIP>",
         {"552: 4 0 9 100 300 200 5 2 12"},
         true},
        {"<VideoFormat>3</VideoFormat><DVIPol>2</DVIPol>", {"553: 3", "554: 2"}, false},
        {"<MVPIP Num=\"7\"><UMDCustom>1</UMDCustom><Title>CAM 7</Title></MVPIP>", {"555: 7|1|CAM 7"}, true},
        {"<MVPIP Num=\"7\"><Title/></MVPIP>", {"555: 7|1|"}, true},
        {"<MVClock Num=\"0\"><ClckEn>1</ClckEn><ClckPos>3</ClckPos></MVClock>", {"557: 3 1"}, true},
        {"<MVClock Num=\"0\"><Clck24>1</Clck24><ClckLTC>1</ClckLTC></MVClock>", {"558: 1", "559: 1"}, false},
        {"<MVClock Num=\"0\"><LTCDetect>1</LTCDetect><ClkSet>1</ClkSet></MVClock>", {"560: 1"}, false},
        {"<MVOutput Num=\"1\"><TestPattern Num=\"0\"><TestPattern>6</TestPattern></TestPattern></MVOutput>",
         {"137: 10 0 21 6 1"},
         false},
        {"<MVOutput Num=\"0\"><RasterBox Num=\"0\"><RasterBoxMode>1</RasterBoxMode></RasterBox></MVOutput>",
         {"138: 10 0 21 1 0"},
         false},
        {"<MVPIP Num=\"5\"><UsrUMDClr Num=\"0\"><Type>3</Type></UsrUMDClr></MVPIP>",
         {"358: 13 9 4096 32768 32768 5 0 0 3"},
         true},
        {"<MVPIP Num=\"5\"><UMDClr Num=\"0\"><Type>9</Type></UMDClr></MVPIP>", {}, false},
        {"<BrdrClr Num=\"0\"><Y>5000</Y></BrdrClr><MkrClr Num=\"0\"><Type>2</Type></MkrClr>"
         "<MVLayout Num=\"0\"><Color Num=\"0\"><Type>1</Type></Color></MVLayout>"
         "<MVClock Num=\"0\"><Color Num=\"0\"><Type>6</Type></Color></MVClock>",
         {"358: 13 8 32127 32768 32768 0 0 0 1", "358: 13 11 5000 32768 32768 0 0 0 -1",
          "358: 13 13 24144 21717 19746 0 0 0 2", "358: 13 12 4096 32768 32768 0 0 0 6"},
         true},
        {"<Card Num=\"0\"><CardState>2</CardState></Card>", {"12: 0 2 0 2"}, false},
        // The clock's section is applied first, wherever it stands in the message.
        {"<MVLayout Num=\"0\"><Type>9</Type></MVLayout><MVClock Num=\"0\"><Clck24>0</Clck24></MVClock>",
         {"558: 0", "550: 9"},
         false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Apply(c.body), c.events) << c.body;
        // Apply sets the member as a side effect, so this check has to follow the call above.
        EXPECT_EQ(heldBack, c.heldBack) << c.body;
    }
    EXPECT_TRUE(card.CardIsReady()) << "card state 2 was applied";
}

// No handler is involved here: the setters only mark changes, and EndChunk turns them into events.
// Title A and input 3 never show up, since only the last value before the end of the chunk is
// reported.
TEST_F(LiveMVCard, aBatchReportsEachChangeOnceAndAnEmptyBatchNothing) {
    observer.events.clear();
    card.StartChunk();
    MVPIPSetIF* window = card.GetMVPIPSetIF(1);
    window->SetUMDTitle("A");
    window->SetUMDTextCustom(MODE_ON);
    window->SetUMDTitle("B");
    window->GetPIPSrcSetIF()->SetXPTInput(XPTInput{3});
    window->GetPIPSrcSetIF()->SetXPTInput(XPTInput{4});
    card.GetMVClockSetIF()->SetClockPosition(2);
    card.GetMVClockSetIF()->SetClockEnable(MODE_ON);
    card.EndChunk();
    EXPECT_EQ(observer.events,
              (std::vector<std::string>{"555: 1|1|B", "552: 1 0 4 4096 32769 32769 1 -1 0", "557: 2 1"}));
    EXPECT_TRUE(Apply("").empty());
    // A window element that is present but holds no fields must not count as a change.
    EXPECT_TRUE(Apply("<MVPIP Num=\"3\"/>").empty());
}

// No chunk is opened here. Each of the three setters is called twice with one value and gives two
// events, so six in all.
TEST_F(LiveMVCard, immediateSettersReportEveryCallEvenWithTheSameValue) {
    observer.events.clear();
    card.SetOutputFormat(eMVFormat{2});
    card.SetOutputFormat(eMVFormat{2});
    card.GetMVLayoutSetIF()->SetMVLayoutType(eMVLayoutType{4});
    card.GetMVLayoutSetIF()->SetMVLayoutType(eMVLayoutType{4});
    card.GetMVPIPSetIF(0)->SetPIPEnable(MODE_ON);
    card.GetMVPIPSetIF(0)->SetPIPEnable(MODE_ON);
    EXPECT_EQ(observer.events,
              (std::vector<std::string>{"553: 2", "553: 2", "550: 4", "550: 4", "551: 0 1", "551: 0 1"}));
    // The command interfaces return SYS_OK, yet the record keeps layout 4 and the log stays at six
    // events.
    EXPECT_EQ(card.GetMVLayoutCmdIF()->ResetMVLayoutType(eMVLayoutType{5}), SYS_OK);
    EXPECT_EQ(card.GetMVClockCmdIF()->SetClockHour(12), SYS_OK);
    EXPECT_EQ(settings.GetMVLayoutSettings().GetMVLayoutType(), 4) << "a reset is the frame's";
    EXPECT_EQ(observer.events.size(), 6u);
}

// The first registration of the second observer fills every list; repeating it makes each list
// print one refusal, so the number of refusals gives the number of lists reached.
TEST_F(LiveMVCard, registrationReachesEveryListOnceAndGoesOnPastRefusals) {
    EventLog second;
    card.RegisterAllObserver(&second);
    testing::internal::CaptureStdout();
    card.RegisterAllObserver(&second);
    const std::string printed = testing::internal::GetCapturedStdout();
    // The card, its card part, the layout and its colour, both colours, the clock and its colour, per output the
    // output, test pattern and raster box, per window the window, source and two colours.
    const size_t lists = 1 + 1 + 2 + 2 + 2 + 2 * 3 + 16 * 4;
    size_t refused = 0;
    // Searching on from one place past the last match finds each further refusal once.
    for (size_t at = printed.find("catch duplicate"); at != std::string::npos;
         at = printed.find("catch duplicate", at + 1))
        ++refused;
    // The sum is 78, of which 64 come from the 16 windows with four lists each. A walk that
    // stopped at the first refusal would print just one.
    EXPECT_EQ(refused, lists);

    // Null adds no entry: the counts stay at two, the fixture's observer and the second one.
    card.RegisterAllObserver(nullptr);
    EXPECT_EQ(card.GetObserverCount(), 2);
    EXPECT_EQ(card.GetMVPIP(15)->GetObserverCount(), 2);
    EXPECT_EQ(card.GetMVOutput(1)->GetRasterBox().GetObserverCount(), 2);

    EventLog cardOnly;
    // This observer joins one list only, so the video format in the next message must not reach
    // it, while the card state does.
    card.CardRegisterObserver(&cardOnly);
    Apply("<Card Num=\"0\"><CardState>1</CardState></Card><VideoFormat>0</VideoFormat>");
    EXPECT_EQ(cardOnly.events, std::vector<std::string>{"12: 0 1 0 2"}) << "the card part's list only";
}

} // namespace
