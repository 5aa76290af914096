/*
 * Drives an input card through console lines, XML messages and direct setter calls, then compares
 * the result code, the reply, the stored records and the reported events with exact expected
 * values. The live objects write into the settings records they were built over, so a test calls
 * the live side and reads the record back. Observers collect events as text. Window and card part
 * changes wait from StartChunk until FinishChunk, while sampling changes are reported at once.
 * Saved connector copies store values but report nothing and take no requests.
 */
#include "live/UICard.h"
#include "support/ConsoleProbe.h"
#include "support/EventLog.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Card 2 as the frame holds it: the live card as command, set and set-status interface, the settings record as get
// and settings XML interface, the status record as get-status and status XML interface. Channel 0's HD15 connector
// carries a 1536-line format, whose analogue limit (1642 pixels) lies below the 1920 pixels of the native format.
class CardRig {
public:
    // Members are built before this body runs, so the card already points at both records when
    // Init fills them in place. The native format is a member too, which keeps the address given
    // to the handler good for as long as the rig is used.
    CardRig() {
        settings.Init(2);
        status.Init(2);
        handler.Init(2);
        Universal(0, CONNECTOR_HD15).GetVideoFormatSettings()->SetFormatByName("2048x1536p @60");
        native.SetFormatByName("1920x1080i @59.94");
        handler.SetNativeFormat(&native);
    }

    // Returns only the result code; the reply text ends up in the probe and is read with Sent().
    // The local keeps the parsed command alive until ProcessCmd has returned.
    int Console(int number, const std::string& line) {
        auto command = probe.Line(number, line);
        return handler.ProcessCmd(command.get(), &card, &card, &settings, &settings, &card, &status, &status);
    }

    // Hands out the settings record itself, not the live input, so a change made through it
    // bypasses the card. The channel pointer is dereferenced unchecked, so the channel must be 0
    // or 1. A connector other than BNC and HD15 falls through to DVI.
    UniversalInputSettings& Universal(unsigned char channel, tag_eConnectorType connector) {
        UIChannelSettings& ch = *settings.GetUIChannelSettings(channel);
        switch (connector) {
        case CONNECTOR_BNC:
            return *ch.GetSDIInputSettings().GetUniversalInputSettings();
        case CONNECTOR_HD15:
            return *ch.GetHD15InputSettings().GetUniversalInputSettings();
        default:
            return *ch.GetDVIInputSettings().GetUniversalInputSettings();
        }
    }
    UIChannelSettings& Ch(unsigned char channel) { return *settings.GetUIChannelSettings(channel); }

    // Both records must stay declared ahead of the card: its initializer takes their addresses,
    // and members are destroyed in reverse order, so the records outlive it.
    UICardSettings settings;
    UICardStatus status;
    UICard card{2, &settings, &status};
    UICardHandler handler;
    VideoFormatSettings native;
    ConsoleProbe probe;
};

class CardConsole : public testing::Test, public CardRig {};

TEST(CardConsoleLines, reachTheChannelAndConnectorTheyNameWithExactAnswers) {
    using Check = std::function<bool(CardRig&)>;
    // Holds the defaults a fresh rig has after Init: sharpness 0 and motion 15 on three connectors
    // of two channels, DVI active, sample phase 0. Only these fields are compared, so a new case
    // that could alter another field needs its own predicate.
    const Check untouched = [](CardRig& t) {
        for (unsigned char c = 0; c < 2; ++c)
            for (auto connector : {CONNECTOR_BNC, CONNECTOR_HD15, CONNECTOR_DVI})
                if (t.Universal(c, connector).GetSharpness() != 0 ||
                    t.Universal(c, connector).GetMotionThreshold() != 15)
                    return false;
        return t.Ch(0).GetActiveConnector() == CONNECTOR_DVI && t.Ch(1).GetActiveConnector() == CONNECTOR_DVI &&
               t.Ch(0).GetHD15InputSettings().GetSamplePhase() == 0;
    };
    // The number picks the command and the text names it as well, so the two have to match within
    // a row. The reply repeats the name and gives the result as a sign and four digits:
    // SYS_BAD_OPTION is -8999, SYS_RANGE is -9994 and SYS_CMD_UNKNOWN is -9000.
    const struct {
        int number;
        const char* line;
        int result;
        const char* reply;
        // Takes the rig as an argument instead of capturing one, because the table is built before
        // the rigs it is applied to.
        Check holds;
    } cases[] = {
        {5, "UICARD --slot 5", SYS_BAD_OPTION, "UICARD -e -8999", untouched},
        {7, "UINPUT --ch 1 --conn 2 --sharp 5", SYS_OK, "UINPUT -e +0000",
         [](CardRig& t) {
             // Console channels count from 0, and "conn" 1, 2 and 3 stand for BNC, HD15 and DVI.
             // The two zero checks show that neither the neighbouring connector nor the other
             // channel received the 5.
             return t.Universal(1, CONNECTOR_HD15).GetSharpness() == 5 &&
                    t.Universal(1, CONNECTOR_DVI).GetSharpness() == 0 &&
                    t.Universal(0, CONNECTOR_HD15).GetSharpness() == 0;
         }},
        // Without "conn" the active connector (DVI after Init) takes the line.
        {7, "UINPUT --ch 0 --sharp -3 --motion 4", SYS_OK, "UINPUT -e +0000",
         [](CardRig& t) {
             // Both options of one line take effect, and the -3 is read as the value of "sharp",
             // not as a further option.
             return t.Universal(0, CONNECTOR_DVI).GetSharpness() == -3 &&
                    t.Universal(0, CONNECTOR_DVI).GetMotionThreshold() == 4;
         }},
        {7, "UINPUT --ch 2 --sharp 5", SYS_BAD_OPTION, "UINPUT -e -8999", untouched},
        {7, "UINPUT --sharp 5", SYS_BAD_OPTION, "UINPUT -e -8999", untouched},
        {7, "UINPUT --ch 0 --channel 1 --motion 3", SYS_OK, "UINPUT -e +0000",
         [](CardRig& t) { return t.Universal(0, CONNECTOR_DVI).GetMotionThreshold() == 3; }},
        // A bad "ch" is not read again as "channel".
        {7, "UINPUT --ch 5 --channel 1 --motion 3", SYS_OK, "UINPUT -e +0000",
         [](CardRig& t) {
             // Only channels 0 and 1 exist, so 5 is dropped and the separate "channel" option
             // supplies 1. In the case before this one "ch" is good, so "channel" is passed over
             // and channel 0 takes the motion value.
             return t.Universal(1, CONNECTOR_DVI).GetMotionThreshold() == 3 &&
                    t.Universal(0, CONNECTOR_DVI).GetMotionThreshold() == 15;
         }},
        // A "conn" outside 1 to 3 is ignored: the active connector takes the line.
        {7, "UINPUT --ch 0 --conn 4 --sharp 3", SYS_OK, "UINPUT -e +0000",
         [](CardRig& t) {
             // Here "conn" is only an address, so a bad one falls back to the active connector. On
             // a UICHAN line it is the value to be stored, and there the same 4 is refused with
             // SYS_BAD_OPTION.
             return t.Universal(0, CONNECTOR_DVI).GetSharpness() == 3 &&
                    t.Universal(0, CONNECTOR_BNC).GetSharpness() == 0 &&
                    t.Universal(0, CONNECTOR_HD15).GetSharpness() == 0;
         }},
        {7, "UINPUT --ch 0 --conn 1 --sharp -25", SYS_BAD_OPTION, "UINPUT -e -8999", untouched},
        {6, "UICHAN --ch 0 --conn 4", SYS_BAD_OPTION, "UICHAN -e -8999", untouched},
        {6, "UICHAN --ch 1 --conn 1", SYS_OK, "UICHAN -e +0000",
         [](CardRig& t) { return t.Ch(1).GetActiveConnector() == CONNECTOR_BNC; }},
        {9, "UICON --ch 0 --conn 2 --phase 16", SYS_BAD_OPTION, "UICON -e -8999", untouched},
        {9, "UICON --ch 0 --conn 2 --phase 15 --sample 0", SYS_OK, "UICON -e +0000",
         [](CardRig& t) {
             // 15 is the highest phase the table accepts, as 16 is refused just above. The sample
             // mode is 1 after Init, as the next case shows, so reading 0 proves that the second
             // option was applied too.
             const HD15InputSettings& hd15 = t.Ch(0).GetHD15InputSettings();
             return hd15.GetSamplePhase() == 15 && hd15.GetSampleMode() == 0;
         }},
        // "sa" begins both "save" and "sample": it names neither.
        {9, "UICON --ch 0 --conn 2 --sa 0", SYS_BAD_OPTION, "UICON -e -8999",
         [](CardRig& t) { return t.Ch(0).GetHD15InputSettings().GetSampleMode() == 1; }},
        {9, "UICON --ch 1 --conn 3 --cbleq 7 --edid 1280x1024", SYS_OK, "UICON -e +0000",
         [](CardRig& t) {
             // Cable equalization belongs to the DVI connector: 7 is stored here, 16 is refused,
             // and the same option sent to "conn" 1 is refused even with the small value 3.
             const DVIInputSettings& dvi = t.Ch(1).GetDVIInputSettings();
             return dvi.GetCableEqualization() == 7 && dvi.EdidName() == "1280x1024";
         }},
        {9, "UICON --ch 1 --conn 3 --cbleq 16", SYS_BAD_OPTION, "UICON -e -8999", untouched},
        {9, "UICON --ch 0 --conn 1 --save", SYS_OK, "UICON -e +0000", untouched},
        {9, "UICON --ch 0 --conn 1 --cbleq 3", SYS_BAD_OPTION, "UICON -e -8999", untouched},
        {19, "INPUT --ch 0 --conn 1 --errormode 0", SYS_OK, "INPUT -e +0000",
         [](CardRig& t) {
             // Error reporting is on by default, so switching it off is a visible change, and the
             // DVI input that stays on shows that only the named connector was reached.
             return t.Universal(0, CONNECTOR_BNC).GetInputSettings()->GetErrorReportingMode() == MODE_OFF &&
                    t.Universal(0, CONNECTOR_DVI).GetInputSettings()->GetErrorReportingMode() == MODE_ON;
         }},
        // The HD15 window and active-width tests: 1642 is the limit of a 1536-line analogue picture.
        {8, "PIP --ch 0 --conn 2 --owin --hsize 1643", SYS_RANGE, "PIP -e -9994", untouched},
        {8, "PIP --ch 0 --conn 2 --owin --hsize 1642", SYS_OK, "PIP -e +0000",
         [](CardRig& t) {
             // The limit is inclusive: 1642 is stored, while 1643 in the case above gives
             // SYS_RANGE and leaves the record as it was.
             return t.Universal(0, CONNECTOR_HD15).GetPIPSettings()->GetOWINRectGetIF()->GetHSize() == 1642;
         }},
        {8, "PIP --ch 0 --conn 3 --owin --hsize 1643", SYS_OK, "PIP -e +0000",
         [](CardRig& t) {
             // The width refused on HD15 passes on DVI, because the analogue limit does not apply
             // there and 1643 is below the native 1920.
             return t.Universal(0, CONNECTOR_DVI).GetPIPSettings()->GetOWINRectGetIF()->GetHSize() == 1643;
         }},
        {20, "VFS --ch 0 --conn 2 --hact 1643", SYS_RANGE, "VFS -e -9994", untouched},
        {20, "VFS --ch 0 --conn 2 --hact 1642", SYS_OK, "VFS -e +0000",
         [](CardRig& t) {
             // The active width of the format obeys the same inclusive limit as the window, 1642
             // accepted and 1643 refused, but its refusal prints nothing to standard output.
             return t.Universal(0, CONNECTOR_HD15).GetVideoFormatSettings()->FormatGetHorActivePixels() == 1642;
         }},
        {63, "CARD --ch 0", SYS_CMD_UNKNOWN, "CARD -e -9000", untouched},
        {75, "RECT --ch 0 --conn 2", SYS_CMD_UNKNOWN, "RECT -e -9000", untouched},
    };
    // A new rig for every row keeps the rows independent of their order and lets the untouched
    // predicate compare with the state right after Init.
    for (const auto& c : cases) {
        CardRig fresh;
        // Capture starts after the rig is built, so only output of the command itself is compared.
        // It has to be ended by GetCapturedStdout before the next row starts another one; the
        // EXPECT between them does not leave the loop on a mismatch, so that is reached.
        testing::internal::CaptureStdout();
        EXPECT_EQ(fresh.Console(c.number, c.line), c.result) << c.line;
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(fresh.probe.Sent(), c.reply) << c.line;
        EXPECT_TRUE(c.holds(fresh)) << c.line;
        // The refused output window width is the one row that writes to standard output, and the
        // text is matched character by character. The other rows must stay silent there.
        if (std::string(c.line) == "PIP --ch 0 --conn 2 --owin --hsize 1643")
            EXPECT_EQ(printed, "hsize (1643)is outside range of 0 - 1642\n");
        else
            EXPECT_EQ(printed, "") << c.line;
    }
}

TEST_F(CardConsole, queriesAnswerWithTheRecordsOfTheLevelAsked) {
    // With "norecurse" the card level sends its result code and no record after it.
    EXPECT_EQ(Console(5, "UICARD --qsettings --norecurse"), SYS_OK);
    EXPECT_EQ(probe.Sent(), "UICARD -e +0000");
    // The line asks and sets at once. The reply still shows Sharp 0, so the 4 is not applied, and
    // the values printed are the defaults from Init.
    EXPECT_EQ(Console(7, "UINPUT --ch 1 --conn 1 --qsettings --norecurse --sharp 4"), SYS_OK);
    EXPECT_EQ(probe.Sent(), "UINPUT -e +0000<UniversalInput Num=\"0\">\n  <AutoAcq>1</AutoAcq>\n  <Sharp>0</Sharp>\n"
                            "  <Flick>12</Flick>\n  <PullDown>0</PullDown>\n  <Motion>15</Motion>\n"
                            "  <DIntclr>0</DIntclr>\n</UniversalInput>\n");
    EXPECT_EQ(Universal(1, CONNECTOR_BNC).GetSharpness(), 0) << "a query applies nothing";
    // The CARD command that is unknown without a query in the table above succeeds once "qstatus"
    // is given.
    EXPECT_EQ(Console(63, "CARD --ch 0 --qstatus"), SYS_OK);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test; the rest of the status record is left open.
    EXPECT_EQ(probe.Sent().rfind("CARD -e +0000<Card Num=\"0\">", 0), 0u) << probe.Sent();
}

TEST_F(CardConsole, anActiveConnectorOutsideOneToThreeRefusesALineThatNamesNoConnector) {
    // Written straight into the record, because 0 is none of the three connectors and the test
    // needs a channel whose fallback leads nowhere.
    Ch(0).SetActiveConnector(static_cast<tag_eConnectorType>(0));
    EXPECT_EQ(Console(7, "UINPUT --ch 0 --sharp 3"), SYS_FAILURE);
    EXPECT_EQ(probe.Sent(), "UINPUT -e -9999");
    // The 5 is ignored as an address, the line falls back to the active connector 0, and so it
    // fails with the same code as a line without "conn".
    EXPECT_EQ(Console(7, "UINPUT --ch 0 --conn 5 --sharp 3"), SYS_FAILURE);
    EXPECT_EQ(probe.Sent(), "UINPUT -e -9999");
    for (auto connector : {CONNECTOR_BNC, CONNECTOR_HD15, CONNECTOR_DVI})
        EXPECT_EQ(Universal(0, connector).GetSharpness(), 0);
    // A valid "conn" is enough by itself: the active connector is still 0, yet the line is applied
    // to BNC.
    EXPECT_EQ(Console(7, "UINPUT --ch 0 --conn 1 --sharp 3"), SYS_OK);
    EXPECT_EQ(Universal(0, CONNECTOR_BNC).GetSharpness(), 3);
}

TEST_F(CardConsole, aWindowWidthWithoutANativeFormatOrAnyNullInterfaceIsRefused) {
    // The output window width is judged against the native format, so without one the line ends in
    // SYS_MISSING_IF, sent as -9989, instead of being stored unchecked.
    handler.SetNativeFormat(nullptr);
    EXPECT_EQ(Console(8, "PIP --ch 0 --conn 2 --owin --hsize 100"), SYS_MISSING_IF);
    EXPECT_EQ(probe.Sent(), "PIP -e -9989");
    EXPECT_EQ(Console(8, "PIP --ch 0 --conn 2 --iwin --hsize 100"), SYS_OK) << "only the output window is judged";

    auto command = probe.Line(7, "UINPUT --ch 0 --sharp 1");
    // A single missing interface, here the get interface in fourth place, refuses the whole line
    // before anything is applied.
    EXPECT_EQ(handler.ProcessCmd(command.get(), &card, &card, nullptr, &settings, &card, &status, &status),
              SYS_NULL_ARGUMENT);
    // The channel handler makes the null check itself, so it also holds when no card handler
    // stands above it.
    UIChannelHandler channel;
    EXPECT_EQ(channel.ProcessCmd(command.get(), nullptr, &Ch(0), &Ch(0), &Ch(0), nullptr, nullptr, nullptr),
              SYS_NULL_ARGUMENT);
    // A null argument is answered by the return value alone. The reply to the earlier "iwin" line
    // must be gone by now as well, or this text would not be empty.
    EXPECT_EQ(probe.Sent(), "");
    EXPECT_EQ(Universal(0, CONNECTOR_DVI).GetSharpness(), 0);
}

// In the expected events the card and channel are one higher than in the constructor: card 2 and
// channel 1 give 3 and 2, then comes connector 3 for DVI and last the new value. "108: 1 3 2 3 -3"
// is thus sharpness -3 on that input.
TEST(LiveUniversalInput, everySetterReportsWithTheInputsNumbersAtOnce) {
    const struct {
        std::function<int(UniversalInput&)> set;
        std::string event;
    } cases[] = {
        {[](UniversalInput& u) { return u.SetAutoAcquireMode(MODE_OFF); }, "106: 1 3 2 3 0"},
        {[](UniversalInput& u) { return u.SetSharpness(-3); }, "108: 1 3 2 3 -3"},
        {[](UniversalInput& u) { return u.SetFlickerFilter(12); }, "109: 1 3 2 3 12"},
        {[](UniversalInput& u) { return u.SetPullDownDetection(MODE_ON); }, "110: 1 3 2 3 1"},
        {[](UniversalInput& u) { return u.SetMotionThreshold(7); }, "111: 1 3 2 3 7"},
        {[](UniversalInput& u) { return u.SetDeinterlacerType(eDeinterlacerType{1}); }, "112: 1 3 2 3 1"},
    };
    for (const auto& c : cases) {
        UniversalInputSettings settings;
        UniversalInputStatus status;
        settings.Init(0);
        // Both inputs share one pair of records and differ only in the last argument, which
        // decides whether changes are reported.
        UniversalInput loud(2, INPUT_SEL_UNIVERSAL, 1, CONNECTOR_DVI, settings, status, true);
        UniversalInput quiet(2, INPUT_SEL_UNIVERSAL, 1, CONNECTOR_DVI, settings, status, false);
        EventLog observer;
        loud.RegisterObserver(&observer);
        quiet.RegisterObserver(&observer);
        // Clears the marks left by Init, so that AnythingSet further down can only be true because
        // the setter marked its value.
        settings.UnSetAll();
        EXPECT_EQ(c.set(loud), SYS_OK);
        EXPECT_EQ(c.set(loud), SYS_OK);
        // The setters do not compare with the stored value first: two equal calls give two equal
        // events.
        EXPECT_EQ(observer.events, (std::vector<std::string>{c.event, c.event})) << "sent again for the same value";
        EXPECT_TRUE(settings.AnythingSet());
        observer.events.clear();
        // The input built with false accepts the same value with SYS_OK and reports nothing,
        // although the observer is registered on it too.
        EXPECT_EQ(c.set(quiet), SYS_OK);
        EXPECT_TRUE(observer.events.empty()) << c.event;
    }
}

TEST(LiveConnectors, edidAndSamplingReportAtOnceOnlyOnLiveConnectors) {
    UIChannelSettings settings;
    UIChannelStatus status;
    settings.Init(1);
    UIChannel channel(2, settings, status, 1);
    EventLog observer;
    // The element type is spelled out because the five addresses have different types, from which
    // a plain braced list could not deduce one.
    for (FrameSubjectInterface* subject : std::initializer_list<FrameSubjectInterface*>{
             &channel.GetDVIInput(), &channel.GetHD15Input(), &channel.GetSDIInput(), &channel.GetSavedDVIInput(),
             &channel.GetSavedHD15Input()})
        subject->RegisterObserver(&observer);

    // An empty list means that the call succeeds silently. The EDID event carries only the first
    // 19 characters of the name, so "1920x1200 @59.95 reduced" arrives as "1920x1200 @59.95 re".
    // The last row adds two results, which equals SYS_OK because success is 0.
    const struct {
        std::function<int(UIChannel&)> set;
        std::vector<std::string> events;
    } cases[] = {
        {[](UIChannel& c) { return c.GetDVIInputSetIF()->SetEdidName("1920x1200 @59.95 reduced"); },
         {"17: 1|3|2|3|1920x1200 @59.95 re"}},
        {[](UIChannel& c) { return c.GetDVIInputSetIF()->SetCableEqualization(9); }, {}},
        {[](UIChannel& c) { return c.GetHD15InputSetIF()->SetEdidName("1024x768 @60"); }, {"17: 1|3|2|2|1024x768 @60"}},
        {[](UIChannel& c) { return c.GetHD15InputSetIF()->SetSamplePhase(-4); }, {"114: 1 3 2 2 -4"}},
        {[](UIChannel& c) { return c.GetHD15InputSetIF()->SetSampleMode(eSampleMode{0}); }, {"113: 1 3 2 2 0"}},
        {[](UIChannel& c) { return c.GetHD15InputCmdIF()->SetSampleModeCmd(eSampleMode{1}); }, {"113: 1 3 2 2 1"}},
        {[](UIChannel& c) { return c.GetHD15InputSetIF()->SetDecoderType(eDecoderType{3}); }, {}},
        {[](UIChannel& c) { return c.GetSavedDVIInputSetIF()->SetEdidName("1024x768 @60"); }, {}},
        {[](UIChannel& c) { return c.GetSavedHD15InputSetIF()->SetSamplePhase(2); }, {}},
        {[](UIChannel& c) { return c.GetSDIInputCmdIF()->Save() + c.GetDVIInputCmdIF()->Reset(); }, {}},
    };
    // Only the event list is cleared between rows. The channel and its records are shared, which
    // lets the checks after the loop read what earlier rows stored.
    for (const auto& c : cases) {
        observer.events.clear();
        EXPECT_EQ(c.set(channel), SYS_OK);
        EXPECT_EQ(observer.events, c.events);
    }
    EXPECT_EQ(settings.GetSavedHD15InputSettings().GetSamplePhase(), 2) << "the saved copy stores silently";
    // The decoder type raised no event in the table, so the record is the only proof that the
    // setter did its work.
    EXPECT_EQ(settings.GetHD15InputSettings().GetDecoderType(), 3);
}

TEST(LiveUIChannel, activeConnectorIsReportedWithItsCardAndChannel) {
    UIChannelSettings settings;
    UIChannelStatus status;
    UIChannel channel(4, settings, status, 0);
    EventLog observer;
    channel.RegisterObserver(&observer);
    EXPECT_EQ(channel.SetActiveConnector(CONNECTOR_HD15), SYS_OK);
    EXPECT_EQ(channel.SetActiveConnector(CONNECTOR_HD15), SYS_OK);
    // Card 4 and channel 0 appear as 5 and 1, and the event ends in 2, the number of HD15. Setting
    // the same connector again is reported again.
    EXPECT_EQ(observer.events, (std::vector<std::string>{"105: 1 5 1 2 2", "105: 1 5 1 2 2"}));
    EXPECT_EQ(settings.GetActiveConnector(), CONNECTOR_HD15);
}

// Card 3's records and live card, with observers on the card part and on the windows of channel 1's DVI input and
// of its saved copy.
class CardMessages : public testing::Test {
protected:
    // The HD15 input is observed as well, for the test whose event does not wait for the batch.
    CardMessages() {
        settings.Init(3);
        status.Init(3);
        handler.Init(3);
        card.CardRegisterObserver(&observer);
        card.GetUIChannel(1)->GetDVIInput().GetUniversalInput().GetPIP().RegisterObserver(&observer);
        card.GetUIChannel(1)->GetSavedDVIInput().GetUniversalInput().GetPIP().RegisterObserver(&observer);
        card.GetUIChannel(1)->GetHD15Input().RegisterObserver(&observer);
    }

    // Applies a message inside the card's batch, as the frame does; the test closes the batch.
    int Apply(const std::string& body, bool command = false) {
        // The parsed tree is held in a local until the handler is done with it. The wrapper names
        // card 3, the index used for Init.
        auto in = ParseStore("<UICard Num=\"3\">" + body + "</UICard>");
        // Must come before the handler runs, or the changes would not fall inside the batch.
        // FinishChunk is left to the caller so that a test can look at the events before and after
        // it.
        card.StartChunk();
        return command ? handler.ProcessXMLCommand(*in, &card) : handler.ProcessXMLSettings(*in, &card, &card);
    }

    UICardSettings settings;
    UICardStatus status;
    UICard card{3, &settings, &status};
    UICardHandler handler;
    EventLog observer;
};

TEST_F(CardMessages, heldBackChangesAreReportedOnceWhenTheBatchCloses) {
    // A window answers the read of its last absent element, -9993, and every level above passes it on.
    EXPECT_EQ(Apply("<Card Num=\"0\"><CardState>2</CardState></Card>"
                    "<UIChannel Num=\"1\"><DVIConn Num=\"0\"><UniversalInput Num=\"0\"><PIP Num=\"0\">"
                    "<OWIN Num=\"0\"><HPos>12</HPos></OWIN></PIP></UniversalInput></DVIConn>"
                    "<SvdDVIIn Num=\"0\"><UniversalInput Num=\"0\"><PIP Num=\"0\"><OWIN Num=\"0\"><HPos>5</HPos>"
                    "</OWIN></PIP></UniversalInput></SvdDVIIn></UIChannel>"),
              SYS_NOT_FOUND);
    EXPECT_TRUE(observer.events.empty()) << "held back until the batch closes";
    card.FinishChunk();
    // Stops the test on a wrong count, because the next lines index into the list.
    ASSERT_EQ(observer.events.size(), 2u) << testing::PrintToString(observer.events);
    EXPECT_EQ(observer.events[0].rfind("7: 3 2 ", 0), 0u) << "the card part, with its index and new state";
    // Card 3 and channel 1 are sent as 4 and 2, followed by connector 3 for DVI and the new
    // horizontal position 12.
    EXPECT_EQ(observer.events[1].rfind("116: 1 4 2 3 12 ", 0), 0u) << observer.events[1];
    EXPECT_EQ(settings.GetUIChannelSettings(1)
                  ->GetSavedDVIInputSettings()
                  .GetUniversalInputSettings()
                  ->GetPIPSettings()
                  ->GetOWINRectGetIF()
                  ->GetHPos(),
              5)
        << "the saved copy stores without a word";
    observer.events.clear();
    // Closing once more with no new change sends nothing, so the first close used up what was held
    // back.
    card.FinishChunk();
    EXPECT_TRUE(observer.events.empty());
}

TEST_F(CardMessages, theHD15SamplingRequestOfACommandMessageReachesTheLiveConnector) {
    EXPECT_EQ(Apply("<UIChannel Num=\"1\"><HD15Conn Num=\"0\"><Save/><SampleMode>7</SampleMode></HD15Conn>"
                    "<SvdHD15In Num=\"0\"><SampleMode>0</SampleMode></SvdHD15In></UIChannel>",
                    true),
              SYS_OK);
    // The event is there before FinishChunk: sampling requests are not held back. The 7 is lowered
    // to 1 instead of being refused.
    EXPECT_EQ(observer.events, std::vector<std::string>{"113: 1 4 2 2 1"}) << "clamped to 1, saved copy untouched";
    card.FinishChunk();
    EXPECT_EQ(settings.GetUIChannelSettings(1)->GetSavedHD15InputSettings().GetSampleMode(), 1);
}

// Connectors that count the requests they receive.
template <class Live> class Counting : public Live {
public:
    using Live::Live;
    // Neither override calls the base class, so a request is counted and has no other effect.
    int Save() override {
        ++saves;
        return SYS_OK;
    }
    int Recall() override {
        ++recalls;
        return SYS_OK;
    }
    int saves = 0;
    int recalls = 0;
};

// Implements just the command interface, which is all ProcessXMLCommand asks for. The saved
// connectors are real objects here, so a count of 0 on them means the handler did not forward the
// request, not that it found no target.
class CountingChannel : public UIChannelCmdIF {
public:
    CountingChannel(UIChannelSettings& s, UIChannelStatus& t)
        : dvi(0, INPUT_SEL_UNIVERSAL, 0, s.GetDVIInputSettings(), t.GetDVIInputStatus(), true),
          sdi(0, INPUT_SEL_UNIVERSAL, 0, s.GetSDIInputSettings(), t.GetSDIInputStatus(), true),
          hd15(0, INPUT_SEL_UNIVERSAL, 0, s.GetHD15InputSettings(), t.GetHD15InputStatus(), true),
          savedDVI(0, INPUT_SEL_UNIVERSAL, 0, s.GetSavedDVIInputSettings(), t.GetSavedDVIInputStatus(), false),
          savedSDI(0, INPUT_SEL_UNIVERSAL, 0, s.GetSavedSDIInputSettings(), t.GetSavedSDIInputStatus(), false),
          savedHD15(0, INPUT_SEL_UNIVERSAL, 0, s.GetSavedHD15InputSettings(), t.GetSavedHD15InputStatus(), false) {}
    DVIInputCmdIF* GetDVIInputCmdIF() override { return &dvi; }
    SDIInputCmdIF* GetSDIInputCmdIF() override { return &sdi; }
    HD15InputCmdIF* GetHD15InputCmdIF() override { return &hd15; }
    DVIInputCmdIF* GetSavedDVIInputCmdIF() override { return &savedDVI; }
    SDIInputCmdIF* GetSavedSDIInputCmdIF() override { return &savedSDI; }
    HD15InputCmdIF* GetSavedHD15InputCmdIF() override { return &savedHD15; }

    Counting<DVIInput> dvi;
    Counting<SDIInput> sdi;
    Counting<HD15Input> hd15;
    Counting<DVIInput> savedDVI;
    Counting<SDIInput> savedSDI;
    Counting<HD15Input> savedHD15;
};

TEST(UIChannelCommands, onlyTheLiveConnectorsTakeRequests) {
    UIChannelSettings settings;
    UIChannelStatus status;
    settings.Init(0);
    CountingChannel channel(settings, status);
    UIChannelHandler handler;
    // The saved copies come first and carry the same kinds of request as the live connectors, so a
    // handler that mixed them up would show in the counts.
    auto in = ParseStore("<UIChannel Num=\"0\"><SvdDVIIn Num=\"0\"><Save/></SvdDVIIn><SvdSDIIn Num=\"0\"><Recall/>"
                         "</SvdSDIIn><DVIConn Num=\"0\"><Recall/><Save/></DVIConn><SDIConn Num=\"0\"><Save/></SDIConn>"
                         "</UIChannel>");
    // Requests to saved copies are dropped without an error: the message as a whole still gives
    // SYS_OK.
    EXPECT_EQ(handler.ProcessXMLCommand(*in, &channel), SYS_OK);
    EXPECT_EQ(channel.dvi.saves, 1);
    EXPECT_EQ(channel.dvi.recalls, 1);
    EXPECT_EQ(channel.sdi.saves, 1);
    EXPECT_EQ(channel.savedDVI.saves, 0);
    EXPECT_EQ(channel.savedSDI.recalls, 0);
    EXPECT_EQ(handler.ProcessXMLCommand(*in, nullptr), SYS_NULL_ARGUMENT);
}

TEST(LiveUICard, withoutRecordsItHasNoPartsAndSaysSo) {
    // Has to exist before the card, because the message is sent from the card's constructor.
    MessageCapture capture;
    UICard card(0, nullptr, nullptr);
    EXPECT_TRUE(capture.Contains("Constr: UI Card Settings and/or Status are null!"));
    EXPECT_EQ(card.GetCardSetIF(), nullptr);
    EXPECT_EQ(card.GetUIChannelSetIF(0), nullptr);
    EventLog observer;
    card.CardRegisterObserver(&observer);
    // A batch can be opened and closed on a card without parts, so callers need no special case
    // for it.
    EXPECT_EQ(card.StartChunk(), SYS_OK);
    EXPECT_EQ(card.FinishChunk(), SYS_OK);

    UICardSettings settings;
    UICardStatus status;
    // The records are not initialised here; having them is enough for the parts to be built. Index
    // 2 gives null because a card has two channels, 0 and 1.
    UICard built(0, &settings, &status);
    EXPECT_NE(built.GetUIChannelCmdIF(1), nullptr);
    EXPECT_EQ(built.GetUIChannelCmdIF(2), nullptr);
}

} // namespace
