/*
 * Pins the input card's settings and status records, from the analogue width limits up to messages
 * for five cards. A record keeps a flag beside its values: setters and Init raise flags, UnSetAll
 * clears them, and ToXML writes what is flagged. ProcessXMLQuery turns records into message text
 * and ProcessXMLSettings reads such text back into records. CallIF and DiffAndCallIF hand values
 * to another set interface, the first between StartChunk and EndChunk, the second without them and
 * only where a value differs from a current record. Tests that look at flags therefore clear them
 * before the step they check.
 */
#include "model/UICard.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

VideoFormatSettings UniversalFormat(const char* name) {
    VideoFormatSettings format;
    // EXPECT lets the helper go on and return the format even when the name is unknown, so a
    // misspelt name fails here and usually again in the caller's comparison.
    EXPECT_EQ(format.SetFormatByName(name), SYS_OK) << name;
    return format;
}

// Each step's upper line count still belongs to the wider limit: 1250 lines allow 2072 and 1251
// allow 1752. Zero lines fall in the first step.
TEST(AnalogLimits, activeWidthShrinksAsTheLineCountGrows) {
    const struct {
        unsigned short lines;
        unsigned short limit;
    } cases[] = {{1250, 2072}, {1251, 1752}, {1450, 1752}, {1451, 1642}, {1550, 1642}, {1551, 1572}, {0, 2072}};
    for (const auto& c : cases)
        EXPECT_EQ(GetAnalogHActiveLimit(c.lines), c.limit) << c.lines;
}

// The maximum is active width plus front porch unless the limit for the line count is lower. 1080
// lines allow 2072, so 1920 + 88 = 2008 stands; 1440 lines allow 1752, which is below 1920 and
// takes over.
TEST(AnalogLimits, horizontalActiveRangeOfAFormat) {
    const struct {
        const char* format;
        unsigned short max;
    } cases[] = {
        {"1920x1080i @59.94", 1926}, // its own cap, below active plus front porch
        {"1920x1080p @60", 2008},    // 1920 active plus 88 of front porch
        {"2048x1536p @60", 1642},    // capped by its 1536 lines
        {"1920x1440p @60", 1752},
    };
    for (const auto& c : cases) {
        // Starting values that no row expects make an output the call left alone show up.
        unsigned short min = 99;
        unsigned short max = 0;
        EXPECT_EQ(HD15GetHorActivePixelsMinMax(UniversalFormat(c.format), &min, &max), SYS_OK) << c.format;
        EXPECT_EQ(min, 0) << c.format;
        EXPECT_EQ(max, c.max) << c.format;
    }
}

// The line limit counts only if it is below the reference width; otherwise the window's own
// maximum stays, even where the limit is smaller than that maximum. With 1536 lines the limit is
// 1642: against 1920 it applies, against 1642 it does not and 32767 remains.
TEST(AnalogLimits, outputWidthIsCappedOnlyWhenTheNativeFormatIsWider) {
    const struct {
        unsigned size;
        unsigned short lines, reference;
        unsigned min, max;
    } cases[] = {
        {1280, 1536, 1920, 0, 1642},  // limit 1642 below a 1920 native width
        {1280, 1536, 1642, 0, 32767}, // not below: the window limits stay
        {100, 720, 4096, 0, 2072},    // 100 x 31.99 = 3199, capped at 2072
        {7680, 1080, 1920, 2, 32767}, // 1080 lines take 2072, more than the native width
    };
    for (const auto& c : cases) {
        // As above, 99 and 0 are not the expected results of any row, so both outputs must really
        // be written.
        unsigned min = 99;
        unsigned max = 0;
        EXPECT_EQ(HD15GetOWINHSizeMinMax(c.size, c.lines, c.reference, &min, &max), SYS_OK);
        EXPECT_EQ(min, c.min) << c.size;
        EXPECT_EQ(max, c.max) << c.size << " " << c.reference;
    }
    EXPECT_EQ(HD15GetOWINHSizeMinMax(10, 10, 10, nullptr, nullptr), SYS_NULL_ARGUMENT);
}

// Five cards with every connector and saved copy holding values of its own.
class FiveCards : public testing::Test {
protected:
    // Records and handler of a card get the same number, which is also the Num of its section;
    // with five cards in one message that number tells a handler which section is its own.
    void SetUp() override {
        for (unsigned char k = 0; k < 5; ++k) {
            settings[k].Init(k);
            status[k].Init(k);
            handlers[k].Init(k);
        }
    }

    // Gives every input a number of its own so that a mix-up between cards, channels, connectors
    // or saved copies changes the text. The base is n = 10 * k + c, at most 41. DVI uses n, HD15 n
    // + 200 and SDI n + 400, and a saved copy adds 100, so the ranges never meet.
    static void Fill(UICardSettings& card, UICardStatus& cardStatus, int k) {
        cardStatus.GetCardSetStatusIF()->SetCardState(CardState{2});
        cardStatus.GetCardSetStatusIF()->SetHWCardID(static_cast<unsigned char>(40 + k));
        for (unsigned char c = 0; c < 2; ++c) {
            UIChannelSetIF& ch = *card.GetUIChannelSetIF(c);
            const int n = 10 * k + c;
            // The remainder keeps the number within the three connectors, 1 to 3: card 3, channel
            // 1 gives 4 % 3 + 1 = 2, the HD15 connector.
            ch.SetActiveConnector(static_cast<tag_eConnectorType>((k + c) % 3 + 1));
            for (DVIInputSetIF* dvi : {ch.GetDVIInputSetIF(), ch.GetSavedDVIInputSetIF()}) {
                // The comparison yields 0 for the live record and 1 for the saved one, so one body
                // can fill both with values one apart.
                const int saved = dvi == ch.GetSavedDVIInputSetIF();
                dvi->SetEdidName(("DVI " + std::to_string(n) + (saved ? " svd" : "")).c_str());
                dvi->SetCableEqualization(static_cast<unsigned char>(n + saved));
                Universal(*dvi->GetUniversalInputSetIF(), n + 100 * saved);
            }
            for (HD15InputSetIF* hd15 : {ch.GetHD15InputSetIF(), ch.GetSavedHD15InputSetIF()}) {
                const int saved = hd15 == ch.GetSavedHD15InputSetIF();
                hd15->SetSamplePhase(-n - saved);
                hd15->SetSampleMode(eSampleMode{saved});
                // The number stays within 0 to 3 because a message with a larger decoder type,
                // such as 9, is read back as 0 and the round trip would fail.
                hd15->SetDecoderType(eDecoderType{(n + saved) % 4});
                hd15->SetEdidName(("HD15 " + std::to_string(n + saved)).c_str());
                Universal(*hd15->GetUniversalInputSetIF(), n + 200 + 100 * saved);
            }
            for (SDIInputSetIF* sdi : {ch.GetSDIInputSetIF(), ch.GetSavedSDIInputSetIF()})
                Universal(*sdi->GetUniversalInputSetIF(), n + 400 + 100 * (sdi == ch.GetSavedSDIInputSetIF()));
            UIChannelSetStatusIF& chStatus = *cardStatus.GetUIChannelSetStatusIF(c);
            // The number is 10 * k + c, so its parity is that of the channel: channel 0 reports no
            // sync and channel 1 reports sync on every card.
            chStatus.GetHD15InputSetStatusIF()->GetUniversalInputSetStatusIF()->GetInputSetStatusIF()->SetSyncDetected(
                static_cast<unsigned char>(n % 2));
        }
    }

    // Distinct processing, input, window and format values for one universal input.
    static void Universal(UniversalInputSetIF& ui, int n) {
        // The remainders keep these values small, so they repeat between inputs; the window
        // position and the sync width below take n itself and tell the inputs apart. For n = 431
        // sharpness is 431 % 21 - 10 = 1 and the strobe interval is 2 + 35 = 37.
        ui.SetSharpness(static_cast<short>(n % 21 - 10));
        ui.SetFlickerFilter(static_cast<short>(n % 20));
        ui.SetMotionThreshold(static_cast<short>(n % 16));
        ui.SetAutoAcquireMode(static_cast<Mode>(n % 2));
        ui.GetInputSetIF()->SetStrobeInterval(static_cast<unsigned short>(2 + n % 99));
        ui.GetPIPSetIF()->GetIWINRectSetIF()->SetHPos(n);
        // Quarters are exact in a float, so the value itself carries no rounding error into the
        // text; 431 gives 107.75.
        ui.GetPIPSetIF()->GetMaskSetIF()->SetLeft(static_cast<float>(n) / 4);
        ui.GetVideoFormatSetIF()->FormatSetHorSyncPixels(static_cast<unsigned short>(n));
    }

    // Every card's status and settings as one answer to a query of both, with all children.
    std::string Query(std::array<UICardSettings, 5>& s, std::array<UICardStatus, 5>& t) {
        // The five handlers append to this one store, so the text holds the cards in the order of
        // the loop.
        auto out = EmptyStore();
        // The kind of query is passed with the call, so the message being answered can be empty.
        auto in = EmptyStore();
        for (unsigned char k = 0; k < 5; ++k)
            EXPECT_EQ(handlers[k].ProcessXMLQuery(*in, *out, &s[k], &t[k], XML_QUERY_ALL), SYS_OK);
        return Text(*out);
    }

    std::array<UICardSettings, 5> settings;
    std::array<UICardStatus, 5> status;
    std::array<UICardHandler, 5> handlers;
};

TEST_F(FiveCards, everyConnectorAndSavedCopyRoundTripsThroughAMessage) {
    for (int k = 0; k < 5; ++k)
        Fill(settings[k], status[k], k);
    const std::string sent = Query(settings, status);
    // The counts follow from the nesting: five cards with two channels make ten of each connector,
    // and six inputs per channel, three live and three saved, make sixty universal inputs with
    // their children.
    const struct {
        const char* open;
        size_t count;
    } expected[] = {{"<UICard ", 5},    {"<Card ", 5},       {"<UIChannel ", 10},      {"<DVIConn ", 10},
                    {"<SvdSDIIn ", 10}, {"<SvdHD15In ", 10}, {"<UniversalInput ", 60}, {"<VideoFormat ", 60},
                    {"<PIP ", 60},      {"<VideoColor ", 60}};
    for (const auto& e : expected) {
        size_t count = 0;
        // The space that ends each search text keeps longer section names with the same beginning
        // out of the count.
        for (size_t at = sent.find(e.open); at != std::string::npos; at = sent.find(e.open, at + 1))
            ++count;
        EXPECT_EQ(count, e.count) << e.open;
    }

    std::array<UICardSettings, 5> copy;
    std::array<UICardStatus, 5> copyStatus;
    for (unsigned char k = 0; k < 5; ++k) {
        copy[k].Init(k);
        copyStatus[k].Init(k);
        // Init leaves its defaults flagged. With the flags cleared, the second query can write
        // only what the message has set, so a field the reader missed would be absent from the
        // text instead of appearing as a default.
        copy[k].UnSetAll();
        copyStatus[k].UnSetAll();
    }
    auto in = ParseStore(sent);
    // Every handler is given the whole message and takes its own card out of it.
    for (unsigned char k = 0; k < 5; ++k)
        EXPECT_EQ(handlers[k].ProcessXMLSettings(*in, &copy[k], &copyStatus[k]), SYS_OK) << int(k);
    // Equal text covers names, order and values of all sections in one comparison; the checks
    // below only pick out a few values by hand.
    EXPECT_EQ(Query(copy, copyStatus), sent);

    // Each card and channel kept its own values, and each saved copy its own beside its live connector.
    UIChannelGetIF& ch = *copy[3].GetUIChannelGetIF(1);
    // Card 3, channel 1 has n = 31. The live DVI, HD15 and SDI values come from 31, the saved
    // phase and equalization are one further, and the SDI windows sit at 31 + 400 and 31 + 500.
    EXPECT_EQ(ch.GetActiveConnector(), CONNECTOR_HD15);
    EXPECT_EQ(ch.GetDVIInputGetIF()->EdidName(), "DVI 31");
    EXPECT_EQ(ch.GetSavedDVIInputGetIF()->EdidName(), "DVI 31 svd");
    EXPECT_EQ(ch.GetSavedDVIInputGetIF()->GetCableEqualization(), 32);
    EXPECT_EQ(ch.GetHD15InputGetIF()->GetSamplePhase(), -31);
    EXPECT_EQ(ch.GetSavedHD15InputGetIF()->GetSamplePhase(), -32);
    EXPECT_EQ(ch.GetSDIInputGetIF()->GetUniversalInputGetIF()->GetPIPGetIF()->GetIWINRectGetIF()->GetHPos(), 431);
    EXPECT_EQ(ch.GetSavedSDIInputGetIF()->GetUniversalInputGetIF()->GetPIPGetIF()->GetIWINRectGetIF()->GetHPos(), 531);
    EXPECT_EQ(copyStatus[4].GetCardGetStatusIF()->GetHWCardID(), 44);
}

TEST_F(FiveCards, aCardWritesItsChildrenInOrderAndNothingWhenNothingIsFlagged) {
    auto out = EmptyStore();
    settings[2].ToXML(*out, XML_QUERY_SETTINGS, true);
    const std::vector<std::string> sections = Sections(Text(*out));
    std::vector<std::string> connectors;
    // Keeps the live connectors, whose names contain Conn, and the saved copies, whose names start
    // with Svd; the inputs and their children in between are dropped so that the order of the six
    // can be compared.
    for (const auto& name : sections)
        if (name.find("Conn") != std::string::npos || name.rfind("Svd", 0) == 0)
            connectors.push_back(name);
    EXPECT_EQ(sections.front(), "UICard");
    EXPECT_EQ(sections[1], "UIChannel");
    const std::vector<std::string> one = {"DVIConn", "SDIConn", "HD15Conn", "SvdDVIIn", "SvdSDIIn", "SvdHD15In"};
    std::vector<std::string> two = one;
    // Both channels write the same six sections, so the expected list is one channel's list twice.
    two.insert(two.end(), one.begin(), one.end());
    EXPECT_EQ(connectors, two);
    // Pins the start of the text literally. The active connector stands ahead of the connector
    // sections, and 3 is the number of the DVI connector that Init selects.
    EXPECT_NE(Text(*out).find("<UICard Num=\"2\">\n<UIChannel Num=\"0\">\n<ActiveConn>3</ActiveConn>\n<DVIConn "
                              "Num=\"0\">\n<Name>1920x1080p @59.94</Name>\n<CblEq>2</CblEq>\n<UniversalInput "
                              "Num=\"0\">\n<AutoAcq>1</AutoAcq>\n<Sharp>0</Sharp>\n<Flick>12</Flick>\n"
                              "<PullDown>0</PullDown>\n<Motion>15</Motion>\n<DIntclr>0</DIntclr>\n<Input Num=\"0\">"),
              std::string::npos)
        << Text(*out);

    // Clearing the card also clears its channels and their inputs; one flag left anywhere below
    // would bring back the enclosing sections.
    settings[2].UnSetAll();
    EXPECT_FALSE(settings[2].AnythingSet());
    auto empty = EmptyStore();
    settings[2].ToXML(*empty, XML_QUERY_SETTINGS, true);
    EXPECT_EQ(Text(*empty), "");
    auto in = EmptyStore();
    // Having nothing to report is still a success: the query answers SYS_OK and adds no text.
    EXPECT_EQ(handlers[2].ProcessXMLQuery(*in, *empty, &settings[2], &status[2], XML_QUERY_SETTINGS), SYS_OK);
    EXPECT_EQ(Text(*empty), "") << "an empty card leaves no section in the reply";
}

// A settings section applied to card 1's records with their flags cleared; what the records hold afterwards.
class CardMessage : public testing::Test {
public:
    // Init supplies the defaults and UnSetAll then removes their flags, so a flag found after
    // Apply was raised by the message. The other way round Init would raise them again.
    void SetUp() override {
        card.Init(1);
        cardStatus.Init(1);
        handler.Init(1);
        card.UnSetAll();
        cardStatus.UnSetAll();
    }
    // Wraps the given elements in the sections of card 1. An empty argument leaves out the whole
    // channel section, not just its contents, so that channel is never visited.
    int Apply(const std::string& channel0, const std::string& channel1 = "") {
        std::string text = "<UICard Num=\"1\">";
        if (!channel0.empty())
            text += "<UIChannel Num=\"0\">" + channel0 + "</UIChannel>";
        if (!channel1.empty())
            text += "<UIChannel Num=\"1\">" + channel1 + "</UIChannel>";
        auto in = ParseStore(text + "</UICard>");
        return handler.ProcessXMLSettings(*in, &card, &cardStatus);
    }
    UIChannelGetIF& Ch(unsigned char c) { return *card.GetUIChannelGetIF(c); }
    UniversalInputGetIF& HD15(unsigned char c) { return *Ch(c).GetHD15InputGetIF()->GetUniversalInputGetIF(); }

    UICardSettings card;
    UICardStatus cardStatus;
    UICardHandler handler;
};

// Two treatments stand side by side. Selectors outside their range are replaced and reported:
// connector 0 becomes 1, sample mode 5 becomes 1, decoder type 9 becomes 0. Plain numbers such as
// a phase of -40 or an equalization of 200 are stored as they come.
TEST_F(CardMessage, elementsAreReadWithTheirClampsAndTexts) {
    MessageCapture capture;
    const struct {
        std::string section;
        std::function<bool(CardMessage&)> holds;
        bool reported;
    } cases[] = {
        {"<ActiveConn>0</ActiveConn>", [](CardMessage& m) { return m.Ch(0).GetActiveConnector() == CONNECTOR_BNC; },
         true},
        {"<HD15Conn Num=\"0\"><SampleMode>5</SampleMode><DecoderType>9</DecoderType><SamplePhs>-40</SamplePhs>"
         "</HD15Conn>",
         [](CardMessage& m) {
             const HD15InputGetIF& hd15 = *m.Ch(0).GetHD15InputGetIF();
             return hd15.GetSampleMode() == 1 && hd15.GetDecoderType() == 0 && hd15.GetSamplePhase() == -40;
         },
         true},
        // An element without text leaves the name (card 1's records keep their names across cases).
        {"<DVIConn Num=\"0\"><Name></Name></DVIConn>",
         [](CardMessage& m) { return m.Ch(0).GetDVIInputGetIF()->EdidName() == "1920x1080p @59.94"; }, false},
        {"<DVIConn Num=\"0\"><CblEq>200</CblEq><Name>12345678901234567890123</Name></DVIConn>",
         [](CardMessage& m) {
             const DVIInputGetIF& dvi = *m.Ch(0).GetDVIInputGetIF();
             // The name of 23 characters is cut to its first 19, and the cut is not reported as
             // out of range.
             return dvi.GetCableEqualization() == 200 && dvi.EdidName() == "1234567890123456789";
         },
         false},
        {"<HD15Conn Num=\"0\"><UniversalInput Num=\"0\"><Sharp>-25</Sharp><DIntclr>2</DIntclr><Motion>99</Motion>"
         "</UniversalInput></HD15Conn>",
         [](CardMessage& m) {
             // Sharpness -25 and motion 99 go in unchanged, while the deinterlacer type 2 falls
             // back to 0.
             return m.HD15(0).GetSharpness() == -25 && m.HD15(0).GetDeinterlacerType() == 0 &&
                    m.HD15(0).GetMotionThreshold() == 99;
         },
         true},
    };
    for (const auto& c : cases) {
        // The framework calls SetUp once per test, so the loop repeats it to give each case
        // defaults and clear flags.
        SetUp();
        capture.Clear();
        EXPECT_EQ(Apply(c.section), SYS_OK) << c.section;
        EXPECT_TRUE(c.holds(*this)) << c.section;
        // Comparing with the expected flag works both ways: a missing report fails, and so does a
        // report for a value that was accepted.
        EXPECT_EQ(capture.Contains("out of range"), c.reported) << c.section;
    }
}

TEST_F(CardMessage, theActiveConnectorIsSetBeforeTheConnectorsAndTheChannelsStayApart) {
    EXPECT_EQ(Apply("", "<ActiveConn>2</ActiveConn><HD15Conn Num=\"0\"><SamplePhs>7</SamplePhs></HD15Conn>"
                        "<SvdHD15In Num=\"0\"><SamplePhs>-7</SamplePhs></SvdHD15In>"),
              SYS_OK);
    EXPECT_EQ(Ch(1).GetActiveConnector(), CONNECTOR_HD15);
    // Live and saved phase have opposite signs, so swapping the two sections would be noticed.
    EXPECT_EQ(Ch(1).GetHD15InputGetIF()->GetSamplePhase(), 7);
    EXPECT_EQ(Ch(1).GetSavedHD15InputGetIF()->GetSamplePhase(), -7);
    // The flags, not the values, prove that nothing was written: a default written again would
    // look the same by value.
    EXPECT_FALSE(card.GetUIChannelSettings(0)->AnythingSet()) << "channel 0 untouched";
    EXPECT_FALSE(card.GetCardSettings().AnythingSet());
    EXPECT_FALSE(cardStatus.GetCardStatus().AnythingSet());
}

// The settings interface is null here. SDI has no elements of its own and passes its status on,
// but DVI has a name and an equalization to set and answers SYS_NULL_ARGUMENT before it reaches
// the status inside it.
TEST_F(CardMessage, aConnectorThatNeedsTheSetInterfaceRefusesAStatusOnlyMessage) {
    const std::string sync = "<UniversalInput Num=\"0\"><Input Num=\"0\"><Sync>1</Sync></Input></UniversalInput>";
    auto in = ParseStore("<UICard Num=\"1\"><UIChannel Num=\"0\"><SDIConn Num=\"0\">" + sync +
                         "</SDIConn><DVIConn Num=\"0\">" + sync + "</DVIConn></UIChannel></UICard>");
    // The refusal undoes nothing: the message as a whole fails, yet the SDI status it carried is
    // stored, as the next checks show.
    EXPECT_EQ(handler.ProcessXMLSettings(*in, nullptr, &cardStatus), SYS_NULL_ARGUMENT);
    UIChannelGetStatusIF& ch = *cardStatus.GetUIChannelGetStatusIF(0);
    EXPECT_EQ(ch.GetSDIInputGetStatusIF()->GetUniversalInputGetStatusIF()->GetInputGetStatusIF()->GetSyncDetected(), 1)
        << "the SDI connector has nothing of its own and applies the status";
    EXPECT_EQ(ch.GetDVIInputGetStatusIF()->GetUniversalInputGetStatusIF()->GetInputGetStatusIF()->GetSyncDetected(), 0);

    auto other = ParseStore("<UICard Num=\"1\"><UIChannel Num=\"0\"><SDIConn Num=\"0\">" + sync +
                            "</SDIConn></UIChannel></UICard>");
    EXPECT_EQ(handler.ProcessXMLSettings(*other, nullptr, &cardStatus), SYS_OK) << "no DVI section, no refusal";
}

// A card set interface that notes its batch and may decline.
class RecordingCard : public UICardSettings {
public:
    bool NeedToSetIF() override { return need; }
    int StartChunk() override {
        // The note holds channel 1's connector at that moment, so the two notes show whether the
        // copying took place between the brackets.
        calls.push_back("start:" + std::to_string(GetUIChannelGetIF(1)->GetActiveConnector()));
        return SYS_OK;
    }
    int EndChunk() override {
        calls.push_back("end:" + std::to_string(GetUIChannelGetIF(1)->GetActiveConnector()));
        return SYS_OK;
    }
    bool need = true;
    std::vector<std::string> calls;
};

// An HD15 record that notes its batch.
class RecordingHD15 : public HD15InputSettings {
public:
    int StartChunk() override {
        // As with the card, the value noted at the start is the old one and the value noted at the
        // end is the new one.
        calls.push_back("start:" + std::to_string(GetSamplePhase()));
        return SYS_OK;
    }
    int EndChunk() override {
        calls.push_back("end:" + std::to_string(GetSamplePhase()));
        return SYS_OK;
    }
    std::vector<std::string> calls;
};

TEST(UICardSettings, callIFBracketsTheCopyUnlessTheTargetDeclinesAndDiffNeverBrackets) {
    UICardSettings source;
    source.Init(0);
    source.UnSetAll();
    // With the other flags cleared, this connector is what the source has to hand over.
    source.GetUIChannelSetIF(1)->SetActiveConnector(CONNECTOR_BNC);

    RecordingCard target;
    target.need = false;
    // A target that declines gets neither brackets nor values, and the call still counts as a
    // success.
    EXPECT_EQ(source.CallIF(&target), SYS_OK);
    EXPECT_TRUE(target.calls.empty());
    EXPECT_EQ(target.GetUIChannelGetIF(1)->GetActiveConnector(), CONNECTOR_DVI);

    target.need = true;
    EXPECT_EQ(source.CallIF(&target), SYS_OK);
    // The target starts with its default connector, 3, and holds 1 when the batch is closed.
    EXPECT_EQ(target.calls, (std::vector<std::string>{"start:3", "end:1"}));

    // This target would accept a batch, since need starts out true; that it notes no calls is
    // therefore due to DiffAndCallIF itself.
    RecordingCard other;
    UICardSettings current;
    // A fresh record has the DVI connector as current value; BNC differs from it, so the value is
    // handed over.
    EXPECT_EQ(source.DiffAndCallIF(&other, &current), SYS_OK);
    EXPECT_TRUE(other.calls.empty());
    EXPECT_EQ(other.GetUIChannelGetIF(1)->GetActiveConnector(), CONNECTOR_BNC);
    EXPECT_EQ(source.CallIF(nullptr), SYS_NULL_ARGUMENT);
    EXPECT_EQ(source.DiffAndCallIF(&other, nullptr), SYS_NULL_ARGUMENT);
}

TEST(HD15InputSettings, callIFBracketsAndDiffComparesTheNameAsText) {
    HD15InputSettings source;
    source.Init(0);
    source.UnSetAll();
    source.SetSamplePhase(5);
    source.SetEdidName("1600x1200 @59.94");
    RecordingHD15 target;
    EXPECT_EQ(source.CallIF(&target), SYS_OK);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"start:0", "end:5"}));

    RecordingHD15 other;
    // Cleared first, because AnythingSet below must answer for the call alone.
    other.UnSetAll();
    HD15InputSettings current;
    // Only the phase needs setting: the source's name is also the name a fresh HD15 record starts
    // with. The two names lie in different records, so they count as equal only if their
    // characters are compared.
    current.SetSamplePhase(5);
    EXPECT_EQ(source.DiffAndCallIF(&other, &current), SYS_OK);
    EXPECT_TRUE(other.calls.empty());
    EXPECT_FALSE(other.AnythingSet()) << "both values equal the current ones";
    current.SetEdidName("1600x1200 @60");
    // The current name now differs, so this second call hands the source's name over.
    source.DiffAndCallIF(&other, &current);
    char name[kEdidNameSize] = {};
    other.GetEdidName(name, sizeof name);
    EXPECT_STREQ(name, "1600x1200 @59.94");
}

TEST(ConnectorSettings, edidNamesAreCutToTheFieldAndToTheCallersBuffer) {
    DVIInputSettings dvi;
    EXPECT_EQ(dvi.SetEdidName("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), SYS_OK);
    char big[32];
    // Filling the buffer with a letter makes a missing terminator visible; zeros would hide it.
    std::memset(big, 'z', sizeof big);
    dvi.GetEdidName(big, sizeof big);
    // 26 letters go in and 19 come back: the field keeps one place for the terminator.
    EXPECT_STREQ(big, "ABCDEFGHIJKLMNOPQRS");

    // A destination of six bytes inside a larger buffer: nothing is written past the six.
    char buffer[12];
    std::memset(buffer, 'z', sizeof buffer);
    EXPECT_EQ(dvi.GetEdidName(buffer, 6), SYS_OK);
    // Six bytes hold five characters and the terminator.
    EXPECT_STREQ(buffer, "ABCDE");
    EXPECT_EQ(std::string(buffer + 6, 6), "zzzzzz");
    // A size of zero leaves no room even for the terminator and is refused like a null buffer.
    EXPECT_EQ(dvi.GetEdidName(buffer, 0), SYS_NULL_ARGUMENT);
    EXPECT_EQ(dvi.GetEdidName(nullptr, 4), SYS_NULL_ARGUMENT);
}

TEST(ConnectorSettings, settersTraceTheirNamesAndOnlyTheAnalogueNumbersTheirValues) {
    DVIInputSettings dvi;
    HD15InputSettings hd15;
    // The tag given here appears in square brackets in front of each traced line, which tells the
    // two records apart.
    dvi.DebugMode(1, "DVI:", false);
    hd15.DebugMode(1, "HD15:", false);
    const struct {
        std::function<void()> set;
        std::vector<std::string> traced;
    } cases[] = {
        {[&] { dvi.SetEdidName("1024x768 @60"); }, {"[DVI:]DVIInputSettings::SetEdidName\n"}},
        {[&] { dvi.SetCableEqualization(7); }, {}},
        {[&] { hd15.SetEdidName("1024x768 @60"); }, {"[HD15:]HD15InputSettings::SetEdidName\n"}},
        {[&] { hd15.SetSamplePhase(-4); }, {"[HD15:]HD15InputSettings::SetSamplePhase (-4)\n"}},
        {[&] { hd15.SetSampleMode(eSampleMode{0}); }, {"[HD15:]HD15InputSettings::SetSampleMode (0)\n"}},
        {[&] { hd15.SetDecoderType(eDecoderType{3}); }, {"[HD15:]HD15InputSettings::SetDecoderType (3)\n"}},
    };
    for (const auto& c : cases) {
        // A new capture for each case holds nothing from the case before, and comparing whole
        // lists also catches a line too many.
        MessageCapture capture;
        c.set();
        EXPECT_EQ(capture.Messages(), c.traced) << capture.All();
    }
}

TEST(ConnectorSettings, copyTakesEverythingButTheSection) {
    UIChannelSettings channel;
    channel.Init(1);
    HD15InputSettings& live = channel.GetHD15InputSettings();
    HD15InputSettings& saved = channel.GetSavedHD15InputSettings();
    live.SetSamplePhase(-3);
    live.GetUniversalInputSettings()->SetSharpness(4);
    // The saved record loses its flags first, so the flags found on its PIP settings further down
    // must have come over with the copy.
    saved.UnSetAll();
    saved.Copy(live);
    // Had the section name been copied as well, the saved input would be written under the live
    // connector's name.
    EXPECT_EQ(saved.GetDataLabel(), DL_SvdHD15In);
    EXPECT_EQ(saved.GetSamplePhase(), -3);
    EXPECT_EQ(saved.GetUniversalInputSettings()->GetSharpness(), 4);
    EXPECT_TRUE(saved.GetUniversalInputSettings()->GetPIPSettings()->AnythingSet());
    // Copying a record onto itself must leave its values as they are.
    saved.Copy(saved);
    EXPECT_EQ(saved.GetSamplePhase(), -3);
}

TEST(ConnectorSettings, initGivesEachConnectorItsOwnDefaults) {
    UIChannelSettings channel;
    EXPECT_EQ(channel.GetActiveConnector(), CONNECTOR_DVI);
    // Clears the flags and then runs Init with another number, so the checks below see what Init
    // gives rather than what the constructor left.
    channel.UnSetAll();
    channel.Init(1);
    EXPECT_EQ(channel.GetInstance(), 1);
    EXPECT_EQ(channel.GetActiveConnector(), CONNECTOR_DVI);

    DVIInputSettings& dvi = channel.GetDVIInputSettings();
    EXPECT_EQ(dvi.GetUniversalInputSettings()->GetInputSettings()->GetVideoColorSettings()->GetColorSpace(),
              COLOR_SPACE_RGB);
    HD15InputSettings& hd15 = channel.GetHD15InputSettings();
    EXPECT_EQ(hd15.GetSampleMode(), 1);
    const VideoFormatSettings& analogue = *hd15.GetUniversalInputSettings()->GetVideoFormatSettings();
    const VideoFormatSettings& digital =
        *channel.GetSDIInputSettings().GetUniversalInputSettings()->GetVideoFormatSettings();
    EXPECT_STREQ(digital.FormatGetName(), "1280x720p @60");
    // The HD15 input starts with a format adjusted for tri-level sync, whose front porch is 40
    // pixels shorter than in the SDI input's format.
    EXPECT_TRUE(analogue.FormatGetAdjustedForTriLevelSync());
    EXPECT_EQ(analogue.FormatGetHorFrPorchPixels() + 40, digital.FormatGetHorFrPorchPixels());
    // Taken from a saved copy to show that Init reaches those as well as the live connectors.
    const UniversalInputSettings& ui = *channel.GetSavedSDIInputSettings().GetUniversalInputSettings();
    EXPECT_EQ(ui.GetAutoAcquireMode(), MODE_ON);
    EXPECT_EQ(ui.GetFlickerFilter(), 12);
    EXPECT_EQ(ui.GetMotionThreshold(), 15);
}

TEST(UniversalInputSettings, setDefaultsFollowsTheFormatAndKeepsAutoAcquisition) {
    const struct {
        const char* format;
        eDeinterlacerType deint;
    } cases[] = {{"1920x1080i @59.94", eDeinterlacerType{0}}, {"1280x720p @60", eDeinterlacerType{1}}};
    for (const auto& c : cases) {
        UniversalInputSettings ui;
        ui.Init(0);
        // Init turns automatic acquisition on, so OFF is the value that shows whether SetDefaults
        // leaves it alone; the sharpness of 9 has to return to 0.
        ui.SetAutoAcquireMode(MODE_OFF);
        ui.SetSharpness(9);
        VideoFormatSettings format = UniversalFormat(c.format);
        // The two formats are different in the second case, and there the name, the window width
        // and the deinterlacer type follow the first argument: 0 for the interlaced format, 1 for
        // the progressive one.
        ui.SetDefaults(format, UniversalFormat("1920x1080i @59.94"));
        EXPECT_EQ(ui.GetDeinterlacerType(), c.deint) << c.format;
        EXPECT_EQ(ui.GetAutoAcquireMode(), MODE_OFF);
        EXPECT_EQ(ui.GetSharpness(), 0);
        EXPECT_STREQ(ui.GetVideoFormatSettings()->FormatGetName(), c.format);
        EXPECT_EQ(ui.GetPIPSettings()->GetIWINRectGetIF()->GetHSize(), format.FormatGetHorActivePixels());
    }
}

// The format after Init is 1280 by 720. Sizes are brought into range, 2000 to 1280 and 4 up to 8,
// and positions then give way to the size: 500 pixels at 1000 would end at 1500, so the window
// moves to 1280 - 500 = 780 and keeps its width. Negative positions become 0.
TEST(UniversalInputSettings, checkIWINFitsTheWindowIntoTheFormat) {
    const struct {
        int hpos, vpos;
        unsigned hsize, vsize;
        int fhpos, fvpos;
        unsigned fhsize, fvsize;
    } cases[] = {
        {0, 0, 2000, 4, 0, 0, 1280, 8},
        {1000, -5, 500, 800, 780, 0, 500, 720},
        {-3, 10, 100, 100, 0, 10, 100, 100},
    };
    for (const auto& c : cases) {
        UniversalInputSettings ui;
        ui.Init(0);
        RectSetIF& iwin = *ui.GetPIPSetIF()->GetIWINRectSetIF();
        iwin.SetHPos(c.hpos);
        iwin.SetVPos(c.vpos);
        iwin.SetHSize(c.hsize);
        iwin.SetVSize(c.vsize);
        EXPECT_EQ(ui.CheckIWINSetting(), SYS_OK);
        const RectGetIF& fitted = *ui.GetPIPGetIF()->GetIWINRectGetIF();
        EXPECT_EQ(fitted.GetHPos(), c.fhpos) << c.hpos;
        EXPECT_EQ(fitted.GetVPos(), c.fvpos) << c.vpos;
        EXPECT_EQ(fitted.GetHSize(), c.fhsize) << c.hsize;
        EXPECT_EQ(fitted.GetVSize(), c.fvsize) << c.vsize;
    }
}

} // namespace
