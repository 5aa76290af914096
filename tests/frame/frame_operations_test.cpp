/*
 * Checks Frame's operations by running each one beside the FrameComm builder call it should amount
 * to, then comparing what both hand to the links. Sent cuts the documents of one piece of work out
 * of the rig's running record, and ExpectSame compares link, text and send mode. Operations that
 * also change the local picture are checked through two observers, one for M/E 0 and one for the
 * half M/E. Tests of fill, lock and order first write the shared frame settings, because those
 * operations decide from that mirror what to send. Without services, plain forwards report a
 * missing link, while key fill and key type still act locally.
 */
#include "foundation/CtrlBusElement.h"
#include "foundation/DataLabels.h"
#include "frame/CtrlHandler.h"
#include "frame/Frame.h"
#include "frame/FrameSettings.h"
#include "frame/SlotTranslation.h"
#include "link/FrameComm.h"
#include "support/FrameCommandRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {
using namespace frame_command_rig;

// The rig's frame with both links and a controller section handler whose M/E 0 part is observed.
class FrameOperations : public FrameCommandRig {
protected:
    void SetUp() override {
        FrameCommandRig::SetUp();
        ConnectFrame();
        // The observers are registered while the test still owns the handler; after the move this
        // pointer is null and the frame holds the object.
        auto handler = std::make_unique<CtrlHandler>();
        handler->GetMEHandler(0)->RegisterObserver(&me0);
        handler->GetHMEHandler().RegisterObserver(&hme);
        frame->SetCtrlHandler(std::move(handler));
    }
    // Takes the links away from the frame alone. The rig's own command and fader objects stay, so
    // the fake frame can still be asked what arrived.
    void Disconnect() { frame->SetServices(FrameServices{}); }

    // The documents (text and send mode) that one piece of work hands to the links.
    std::vector<Dispatched> Sent(const std::function<void()>& work) {
        // Remembers the length instead of clearing the record, so consecutive calls can be
        // compared with each other: each returns just the tail added by its own work.
        const size_t before = dispatched.size();
        work();
        return {dispatched.begin() + static_cast<std::ptrdiff_t>(before), dispatched.end()};
    }
    static void ExpectSame(const std::vector<Dispatched>& actual, const std::vector<Dispatched>& expected,
                           const std::string& name) {
        // A different count ends the comparison here, since the loop below indexes both lists by
        // the length of the first. It leaves this helper only; the calling test goes on.
        ASSERT_EQ(actual.size(), expected.size()) << name;
        for (size_t i = 0; i < actual.size(); ++i) {
            EXPECT_EQ(actual[i].link, expected[i].link) << name << " #" << i;
            EXPECT_EQ(actual[i].text, expected[i].text) << name << " #" << i;
            EXPECT_EQ(actual[i].mode.send, expected[i].mode.send) << name << " #" << i;
            EXPECT_EQ(actual[i].mode.echo, expected[i].mode.echo) << name << " #" << i;
            EXPECT_EQ(actual[i].mode.polls, expected[i].mode.polls) << name << " #" << i;
        }
    }

    FrameSettings& Settings() { return *GetFrameSettings(); }
    // Returns a reference into the shared frame settings, so a test can put a key into the state
    // that the operation under test will read. Both numbers start at 0: MEKey(0, 1) is key 2 of
    // M/E 1.
    KeySettings& MEKey(int me, int key) {
        return *Settings().GetMECardSettings().GetFMESettings(static_cast<unsigned char>(me))->GetKeySettings(key);
    }

    // An event reads as its number, the panel, the M/E, the key where there is one, and the value.
    // Thus "349 1 0 1 2" is event 349 on MIXER_PANEL, M/E 0, key 1, value 2. HALF_MIXER_PANEL
    // shows as panel 0 and reports to the second log.
    EventLog me0;
    EventLog hme;
};

sFrameInputStruct Black() {
    CtrlBusElement element;
    element.InitToBlack();
    return element.ToFrameInput();
}

// A forwarding operation and the builder call it stands for: both must hand the same document to the same link.
struct ForwardCase {
    const char* name;
    std::function<int(Frame&)> operation;
    // Receives both links and uses one. That choice is the expected link, so an operation that
    // sends the right text over the wrong link fails.
    std::function<int(FrameComm& command, FrameComm& fader)> builder;
};

std::vector<ForwardCase> ForwardCases() {
    // The lambdas that need this value copy it, because the table outlives this function. Gain is
    // passed as a float on one side and a double on the other; 2.5 is exact in both, so the texts
    // can match.
    const sFrameInputStruct five = Xpt(5);
    return {
        {"ProgramSource", [=](Frame& f) { return f.SetProgramSource(MIXER_PANEL, 1, five); },
         [=](FrameComm& c, FrameComm&) { return c.SetProgramSource(MIXER_PANEL, 1, five); }},
        {"KeyAlphaAndFill", [=](Frame& f) { return f.SetKeyAlphaAndFillSource(MIXER_PANEL, 0, 1, five, Bucket(3)); },
         [=](FrameComm& c, FrameComm&) { return c.SetKeyAlphaAndFillSource(MIXER_PANEL, 0, 1, five, Bucket(3)); }},
        {"KeyFillLastBtn", [](Frame& f) { return f.SetKeyFillLastBtn(MIXER_PANEL, 1, 0, 12); },
         [](FrameComm& c, FrameComm&) { return c.SetKeyFillLastBtn(MIXER_PANEL, 1, 0, 12); }},
        {"WipeUINT", [](Frame& f) { return f.SetMEWipeSettingUINT(DL_EdgeWidth, MIXER_PANEL, 0, 40); },
         [](FrameComm& c, FrameComm&) { return c.SetMEWipeSettingUINT(DL_EdgeWidth, MIXER_PANEL, 0, 40); }},
        {"TransTime", [](Frame& f) { return f.SetMETransTime(HALF_MIXER_PANEL, 0, 45); },
         [](FrameComm& c, FrameComm&) { return c.SetMETransTime(HALF_MIXER_PANEL, 0, 45); }},
        {"FaderBarOnFastLink", [](Frame& f) { return f.SetTBAR(MIXER_PANEL, 1, 2048); },
         [](FrameComm&, FrameComm& fast) { return fast.SetTBAR(MIXER_PANEL, 1, 2048); }},
        {"KeyGainAsFloat", [](Frame& f) { return f.SetKeyGain(MIXER_PANEL, 0, 1, 2.5F); },
         [](FrameComm& c, FrameComm&) { return c.SetKeyGain(MIXER_PANEL, 0, 1, 2.5); }},
        {"ChromaCursor", [](Frame& f) { return f.SetKeyChromaCursorPos(MIXER_PANEL, 0, 0, 100, 200); },
         [](FrameComm& c, FrameComm&) { return c.SetKeyChromaCursorPos(MIXER_PANEL, 0, 0, 100, 200); }},
        {"Tally",
         [](Frame& f) {
             eTallyMatchAction actions[FrameComm::kTallyOutputs] = {};
             actions[2] = TALLY_SET;
             actions[5] = TALLY_CLEAR;
             return f.SetTally(actions);
         },
         [](FrameComm& c, FrameComm&) {
             int actions[FrameComm::kTallyOutputs] = {};
             // The builder takes plain numbers where the operation takes an enum. The case fixes
             // the translation: TALLY_SET goes out as 2 and TALLY_CLEAR as 1, with untouched
             // outputs at 0.
             actions[2] = 2;
             actions[5] = 1;
             return c.SetTally(actions);
         }},
        {"InputSettingEchoed", [](Frame& f) { return f.SetInputSetting(DL_FreezeType, XPTInput{19}, 1); },
         [](FrameComm& c, FrameComm&) {
             return c.SetInputSettingINT32(XML_TYPE_SETTINGS, DL_FreezeType, XPTInput{19}, 1, true);
         }},
        {"FreezeOnInput", [](Frame& f) { return f.SetFreezeSource(XPTInput{21}, true, false); },
         [](FrameComm& c, FrameComm&) {
             // The operation's first flag becomes the value, 1 to freeze and 0 to release, and its
             // second flag picks the builder: false for the ordinary input here, true for the DSK
             // input in the next case. Both go out as commands, not settings.
             return c.SetInputSettingINT32(XML_TYPE_COMMAND, DL_FreezeMode, XPTInput{21}, 1, false);
         }},
        {"FreezeOnDSKInput", [](Frame& f) { return f.SetFreezeSource(XPTInput{21}, false, true); },
         [](FrameComm& c, FrameComm&) {
             return c.SetDSKInputSettingINT32(XML_TYPE_COMMAND, DL_FreezeMode, XPTInput{21}, 0, false);
         }},
        {"FreezeTypeOnInputCard", [](Frame& f) { return f.SetFreezeType(XPTInput{19}, eFreezeType{1}, false); },
         [](FrameComm& c, FrameComm&) {
             // The same label as in the input setting case above, but freeze type has to go
             // through the input card builder.
             return c.SetInputCardSettingINT32(XML_TYPE_SETTINGS, DL_FreezeType, XPTInput{19}, 1, true);
         }},
        {"RefreshSyncOnInput", [](Frame& f) { return f.SetRefreshSync(XPTInput{19}, false); },
         [](FrameComm& c, FrameComm&) {
             // Refresh sync carries no value, so it needs the builder for an element without
             // content.
             return c.SetInputSettingVOID(XML_TYPE_COMMAND, DL_Lock_118, XPTInput{19}, false);
         }},
        {"RasterAllNACOutputs", [](Frame& f) { return f.SetNACardOutputRaster(1, 3, true, true); },
         [](FrameComm& c, FrameComm&) { return c.SetNACardOutputRaster(1, 3, 1, true); }},
        {"METestPattern", [](Frame& f) { return f.SetMECardOutputTestPattern(tag_eME_TP{10}, 4, false); },
         [](FrameComm& c, FrameComm&) { return c.SetMECardOutputTestPatterns(tag_eME_TP{10}, 4, false); }},
        {"PIPSource", [=](Frame& f) { return f.SetMVR_PIPSrcSetting(XML_TYPE_SETTINGS, 3, five, nullptr); },
         [=](FrameComm& c, FrameComm&) { return c.SetMVR_PIPSrcSetting(XML_TYPE_SETTINGS, 3, five, nullptr); }},
    };
}

TEST_F(FrameOperations, forwardingOperationsSendWhatTheirBuilderSends) {
    // The fader bar's send reads the link once without waiting: whether an acknowledgement made it in time would
    // decide its result. Left unanswered, both sends of that case time out alike.
    fake->SetAnswerFader(false);
    for (const ForwardCase& c : ForwardCases()) {
        // Needed before each case because the counts awaited below start from zero. Documents left
        // over from the previous case would satisfy the wait too early.
        fake->ClearReceived();
        int viaFrame = 0;
        int direct = 0;
        const auto actual = Sent([&] { viaFrame = c.operation(*frame); });
        const auto expected = Sent([&] { direct = c.builder(command, fader); });
        // Two empty lists would compare as equal, so an operation that sends nothing has to be
        // caught separately.
        EXPECT_FALSE(actual.empty()) << c.name;
        ExpectSame(actual, expected, c.name);
        EXPECT_EQ(viaFrame, direct) << c.name;

        // The frame gets the same documents twice, on the link the builder chose.
        for (const auto& [link, at] :
             {std::pair{&command, FakeFrame::Link::Command}, std::pair{&fader, FakeFrame::Link::Fader}}) {
            // Counts what the operation put on this link. For the fader bar case the command
            // link's count is 0, and the check below then demands that nothing arrived there.
            const auto perSend = static_cast<size_t>(std::count_if(
                actual.begin(), actual.end(), [link = link](const Dispatched& d) { return d.link == link; }));
            // Documents arrive at the fake frame some time after the send returns, so the test
            // waits for both rounds. These are assertions because the loop below reads up to index
            // 2 * perSend - 1.
            ASSERT_TRUE(fake->WaitForReceived(at, 2 * perSend, 30000)) << c.name;
            const auto received = fake->Received(at);
            ASSERT_EQ(received.size(), 2 * perSend) << c.name;
            // The operation ran first and the builder second, so document i of one round pairs
            // with perSend + i of the other. With one document per send, that is 0 against 1.
            for (size_t i = 0; i < perSend; ++i)
                EXPECT_EQ(received[i], received[perSend + i]) << c.name << " #" << i;
        }
    }
}

TEST_F(FrameOperations, withoutALinkNothingIsSentAndTheAnswerIsMissingLink) {
    Disconnect();
    for (const ForwardCase& c : ForwardCases()) {
        const auto sent = Sent([&] { EXPECT_EQ(c.operation(*frame), SYS_MISSING_IF) << c.name; });
        EXPECT_TRUE(sent.empty()) << c.name;
    }
    EXPECT_TRUE(fake->Received(FakeFrame::Link::Command).empty());

    // Only the fader bar needs the fast link.
    frame->SetServices(FrameServices{&command, nullptr, nullptr, nullptr, nullptr});
    // With the command link alone, the fader bar still reports a missing link and does not fall
    // back to the slower one, while a cut goes through.
    EXPECT_EQ(frame->SetTBAR(MIXER_PANEL, 0, 10), SYS_MISSING_IF);
    EXPECT_GE(frame->SetCUT(MIXER_PANEL, 0), 0);
}

TEST_F(FrameOperations, keyFillForcesTheFillFirstOnlyWhenLeavingAMatteForASplit) {
    // The last member says whether the fill is first forced on, seen as event 326 with value 1
    // before the fill type itself. Each later row differs from the first in one respect: the
    // target, the key type or the starting fill.
    struct Case {
        const char* name;
        KeyType type;
        KeyFillType from;
        KeyFillType to;
        bool forced;
    };
    const Case cases[] = {
        {"LumaMatteToSplit", KEY_LUMA, KEY_FILL_MATTE, KEY_FILL_SPLIT, true},
        {"LumaMatteToSelf", KEY_LUMA, KEY_FILL_MATTE, KEY_FILL_SELF, false},
        {"LinearMatteToSplit", KEY_LINEAR, KEY_FILL_MATTE, KEY_FILL_SPLIT, false},
        {"LumaSelfToSplit", KEY_LUMA, KEY_FILL_SELF, KEY_FILL_SPLIT, false},
    };
    for (const Case& c : cases) {
        MEKey(0, 1).SetType(c.type);
        MEKey(0, 1).SetFillType(c.from);
        // Cleared after the key is prepared, so events caused by the setup or the previous case do
        // not count.
        me0.events.clear();
        std::vector<Dispatched> sent;
        EXPECT_GE(frame->SetKeyFill(MIXER_PANEL, 0, 1, c.to), 0) << c.name;
        std::vector<std::string> expected;
        if (c.forced)
            expected.push_back("326 1 0 1 1");
        expected.push_back("349 1 0 1 " + std::to_string(c.to));
        EXPECT_EQ(me0.events, expected) << c.name;
    }
    // Four cases give four documents, although the first case raises two events. Forcing the fill
    // therefore adds no document of its own on the command link.
    EXPECT_EQ(CommandDocs().size(), std::size(cases)) << "every change reaches the frame";
}

TEST_F(FrameOperations, keyFillAndTypeFollowLocallyWithoutALink) {
    Disconnect();
    // Unlike the plain forwards, these two answer SYS_OK without a link, because the local change
    // is already a complete result.
    EXPECT_EQ(frame->SetKeyFill(HALF_MIXER_PANEL, 0, 0, KEY_FILL_SPLIT), SYS_OK);
    EXPECT_EQ(frame->SetKeyType(MIXER_PANEL, 0, 0, eKeyerType{2}), SYS_OK);
    // The panel decides who is told: the half mixer's fill shows up in the half M/E log and the
    // mixer's key type in the M/E 0 log, each exactly once.
    EXPECT_EQ(hme.events, (std::vector<std::string>{"349 0 0 0 2"}));
    EXPECT_EQ(me0.events, (std::vector<std::string>{"325 1 0 0 2"}));
    EXPECT_TRUE(dispatched.empty());
}

TEST_F(FrameOperations, backgroundArmIsShownLocallyAndSent) {
    const auto sent = Sent([&] { EXPECT_GE(frame->BGArmMode(MIXER_PANEL, 0, Mode{1}), 0); });
    const auto expected = Sent([&] { command.BGArmMode(MIXER_PANEL, 0, Mode{1}); });
    ExpectSame(sent, expected, "BGArmMode");
    // One event for two sends: the frame's operation shows the arm mode locally, while the direct
    // builder call only sends it.
    EXPECT_EQ(me0.events, (std::vector<std::string>{"312 1 0 1"}));

    // A preview that is only shown stays local.
    me0.events.clear();
    // The last argument is false, which keeps the preview off the link. The observer still sees
    // input 7.
    EXPECT_TRUE(Sent([&] { frame->SetPreviewSource(MIXER_PANEL, 0, Xpt(7), false); }).empty());
    EXPECT_EQ(me0.events, (std::vector<std::string>{"309 1 0 7"}));
}

TEST_F(FrameOperations, keyPropertiesResetSendsTheFourteenDefaultsInOrder) {
    // Runs on M/E 1, key 0. Documents are compared by position, so adding, dropping or moving a
    // default in the operation means changing the list below in step.
    const auto sent = Sent([&] { EXPECT_GE(frame->SetKeyPropertiesReset(MIXER_PANEL, 1, 0), 0); });
    const auto expected = Sent([&] {
        command.SetKeyGain(MIXER_PANEL, 1, 0, 1.0);
        command.SetKeyClip(MIXER_PANEL, 1, 0, 50.0);
        command.SetKeyOpacity(MIXER_PANEL, 1, 0, 100.0);
        command.SetKeyChromaClip(MIXER_PANEL, 1, 0, 10);
        command.SetKeyChromaOpacity(MIXER_PANEL, 1, 0, 100.0);
        command.SetKeyChromaRamp(MIXER_PANEL, 1, 0, 90);
        command.SetKeyChromaHue(MIXER_PANEL, 1, 0, 0);
        command.SetKeyChromaLuma(MIXER_PANEL, 1, 0, 37.5);
        command.SetKeyChromaSat(MIXER_PANEL, 1, 0, 100.0);
        command.SetKeyHighlightSuppression(MIXER_PANEL, 1, 0, 0.0);
        command.SetKeySatClip(MIXER_PANEL, 1, 0, 5.0);
        command.SetKeySatGain(MIXER_PANEL, 1, 0, 5);
        command.SetKeyShadowSuppression(MIXER_PANEL, 1, 0, 0.0);
        command.SetKeySpillSuppression(MIXER_PANEL, 1, 0, 0.0);
    });
    ExpectSame(sent, expected, "KeyPropertiesReset");
}

TEST_F(FrameOperations, lockingTheMEsAlsoCopiesME1OntoME2) {
    const auto unlocked = Sent([&] { EXPECT_GE(frame->SetMELockModeState(Mode{0}), 0); });
    ExpectSame(unlocked, Sent([&] { command.SetMELockModeState(Mode{0}); }), "unlock");

    // A marker value, written to M/E 1 in the mirror. Finding it in the document for M/E 2 proves
    // that the copy reads the current settings.
    MEKey(0, 0).SetGain(3.0);
    fake->ClearReceived();
    EXPECT_GE(frame->SetMELockModeState(Mode{1}), 0);
    // The copy leaves as a finished document, not through a command builder: read it where the frame gets it.
    const auto received = CommandDocs();
    ASSERT_EQ(received.size(), 2U);
    // The direct builder call comes after the received list was taken, so its own document cannot
    // slip into the count of two above.
    EXPECT_EQ(received[0], Sent([&] { command.SetMELockModeState(Mode{1}); })[0].text);
    const std::string& copy = received[1];
    EXPECT_NE(copy.find(Value(DL_CmdType, "6")), std::string::npos) << copy;
    // Elements are numbered from 0, so M/E 2 is number 1 and M/E 1 is number 0. The copy must open
    // the first and must not mention the second.
    EXPECT_NE(copy.find(Open(DL_FME, 1)), std::string::npos) << copy;
    EXPECT_NE(copy.find(Value(DL_Gain, "3.000000")), std::string::npos) << "M/E 1's key gain: " << copy;
    EXPECT_EQ(copy.find(Open(DL_FME, 0)), std::string::npos) << "only M/E 2 changes: " << copy;
}

TEST_F(FrameOperations, meOrderSendsBlackToWhatWouldTakeTheOtherMEsOutput) {
    FMESettings& me1 = *Settings().GetMECardSettings().GetFMESettings(0);
    // Input 29 is M/E 2's output. Program takes it and must turn black; preset takes input 5 and
    // must be left alone.
    me1.GetBGSettings()->GetPGMSrcSettings()->SetSrcType(SRC_TYPE_XPT);
    me1.GetBGSettings()->GetPGMSrcSettings()->SetXPTInput(XPTInput{29});
    me1.GetBGSettings()->GetPSTSrcSettings()->SetSrcType(SRC_TYPE_XPT);
    me1.GetBGSettings()->GetPSTSrcSettings()->SetXPTInput(XPTInput{5});
    // Key 2's fill goes through DVE card 1 channel 0, whose source is M/E 2's output.
    KeySettings& key2 = MEKey(0, 1);
    key2.SetDVEMode(Mode{1});
    key2.GetAlphaSrcSettings()->SetSrcType(SRC_TYPE_XPT);
    key2.GetAlphaSrcSettings()->SetXPTInput(XPTInput{7});
    key2.GetFillSrcSettings()->SetSrcType(SRC_TYPE_XPT);
    // The fill's own input is 20, so looking for 29 on the key alone would find nothing. The match
    // lies one step further, in the source of the DVE channel.
    key2.GetFillSrcSettings()->SetXPTInput(XPTInput{20});
    DVEChannelSettings* channel = GetDVEChnlSettingPointer(1, 0, &Settings());
    ASSERT_NE(channel, nullptr);
    channel->SetXPTOutput(XPTOutput{55});
    SrcSettings& dveSource = channel->GetDVEEffectSettings()->GetKeyFrameSettings(0)->GetSrcSettings();
    dveSource.SetSrcType(SRC_TYPE_XPT);
    dveSource.SetXPTInput(XPTInput{29});
    // Key 1 gets a harmless input for both sources, so whatever the mirror held before cannot add
    // another black source to the expected list.
    MEKey(0, 0).GetAlphaSrcSettings()->SetSrcType(SRC_TYPE_XPT);
    MEKey(0, 0).GetAlphaSrcSettings()->SetXPTInput(XPTInput{3});
    MEKey(0, 0).GetFillSrcSettings()->SetSrcType(SRC_TYPE_XPT);
    MEKey(0, 0).GetFillSrcSettings()->SetXPTInput(XPTInput{3});

    const auto sent = Sent([&] { EXPECT_GE(frame->SetMEOrderMode(eMEOrderType{0}), 0); });
    // Both black sources have to leave before the order itself, so that neither still takes M/E
    // 2's output when the new order arrives. For the DVE fill it is the channel's source that is
    // changed, not the key's.
    const auto expected = Sent([&] {
        command.SetProgramSource(MIXER_PANEL, 0, Black());
        command.SetDVESource(1, 0, Black(), 0);
        command.SetMEOrderMode(false);
    });
    ExpectSame(sent, expected, "order 1 -> 2");

    // An order the M/Es do not know examines nothing and is still sent.
    const auto other = Sent([&] { frame->SetMEOrderMode(eMEOrderType{2}); });
    ExpectSame(other, Sent([&] { command.SetMEOrderMode(true); }), "order 2");
}

TEST_F(FrameOperations, aRecallOfNothingSendsNothing) {
    FrameSettings nothing;
    // With all values unset there is nothing to recall, and the answer is still SYS_OK: an empty
    // recall counts as done, not as failed.
    nothing.UnSetAll();
    EXPECT_EQ(frame->RecallEMEMLocal(nothing, true, true, nullptr), SYS_OK);
    EXPECT_TRUE(CommandDocs().empty());

    // Copied from the empty settings, so the lock mode is the one value set and the expected
    // document can be written out in full.
    FrameSettings some(nothing);
    some.SetMELockMode(Mode{1});
    fake->ClearReceived();
    EXPECT_GE(frame->RecallEMEMLocal(some, false, true, nullptr), 0);
    // The settings stamp travels with every change set.
    const std::string stamp = Value(DL_StgVrsn, FrameSettings::kCodeVersion);
    EXPECT_EQ(CommandDocs(), (std::vector<std::string>{Doc(6, stamp + Value(DL_MELock, "1"))}));

    // Into the caller's document: written, not sent.
    tag_eSysErrors status = SYS_OK;
    // The cast gives the null pointer a definite type for the constructor call. The document
    // starts without text and is filled by the recall below.
    FrameXMLData document(static_cast<const char*>(nullptr), &status);
    EXPECT_TRUE(Sent([&] { EXPECT_EQ(frame->RecallEMEMLocal(some, true, false, &document), SYS_OK); }).empty());
    std::string text;
    document.GetXMLString(text, false, false);
    EXPECT_EQ(text, Open(DL_Frame, 0) + stamp + Value(DL_MELock, "1") + Close(DL_Frame))
        << "only a recall is marked with its type";
}

} // namespace
