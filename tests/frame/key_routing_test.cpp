/*
 * Checks how a key's alpha or fill input is led through a DVE channel and what becomes of that
 * path when keys are rerouted, swapped or copied. A path has two halves that must agree: the DVE
 * channel carries the key input's crosspoint output, and the key input takes the DVE channel's
 * output as its source. The routing and swap tests prepare the live frame settings, make a call
 * and read the documents sent, in order. The copy tests write into a separate settings object
 * instead and look at the values and change flags there.
 */
#include "foundation/DataLabels.h"
#include "foundation/XPTTranslation.h"
#include "frame/Frame.h"
#include "frame/FrameSettings.h"
#include "frame/KeyRouting.h"
#include "frame/SlotTranslation.h"
#include "link/FrameComm.h"
#include "support/FrameCommandRig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
using namespace frame_command_rig;

// Starts from a connected frame and works on its live settings. The accessors dereference what the
// lookups return without a null check, so callers must keep to M/E, key, card and channel numbers
// that exist, counted from 0.
class KeyRouting : public FrameCommandRig {
protected:
    void SetUp() override {
        FrameCommandRig::SetUp();
        ConnectFrame();
    }

    FrameSettings& Settings() { return *GetFrameSettings(); }
    KeySettings& MEKey(int me, int key) {
        return *Settings().GetMECardSettings().GetFMESettings(static_cast<unsigned char>(me))->GetKeySettings(key);
    }
    DVEChannelSettings& Channel(int card, int channel) {
        return *GetDVEChnlSettingPointer(static_cast<unsigned char>(card), static_cast<unsigned char>(channel),
                                         &Settings());
    }
    // The type and the crosspoint number are separate fields, and the number counts only while the
    // type is SRC_TYPE_XPT, so both are set together.
    static void TakeXpt(SrcSettings& source, int input) {
        source.SetSrcType(SRC_TYPE_XPT);
        source.SetXPTInput(static_cast<XPTInput>(input));
    }
    void DVESourceIs(int card, int channel, int input) {
        for (unsigned char keyFrame = 0; keyFrame < 2; ++keyFrame)
            TakeXpt(Channel(card, channel).GetDVEEffectSettings()->GetKeyFrameSettings(keyFrame)->GetSrcSettings(),
                    input);
    }
    // Keeps the sending order, so the tests can index the result: after a routing the DVE document
    // is at 0 and the key document at 1.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Dispatched& d : dispatched)
            texts.push_back(d.text);
        return texts;
    }
};

bool RoutingHas(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Frame / DVECard card / DVEChnl channel, and the source of both of its key frames.
void ExpectDVESource(const std::string& text, int card, int channel, int input) {
    EXPECT_TRUE(RoutingHas(text, Open(DL_DVECard, card) + Open(DL_DVEChnl, channel))) << text;
    for (int keyFrame = 0; keyFrame < 2; ++keyFrame) {
        const size_t at = text.find(Open(DL_KyFrm, keyFrame));
        ASSERT_NE(at, std::string::npos) << text;
        // Searching from the key frame's own opening tag keeps the two apart: without that start,
        // key frame 1 would be judged by the source of key frame 0.
        const size_t begin = text.find(Open(DL_DVESrc, 0), at);
        const size_t end = text.find(Close(DL_DVESrc), at);
        ASSERT_LT(begin, end) << text;
        EXPECT_TRUE(RoutingHas(text.substr(begin, end - begin), Value(DL_XPTInput, std::to_string(input)))) << text;
    }
}

void ExpectKeyFill(const std::string& text, int input) {
    EXPECT_TRUE(RoutingHas(text, Open(DL_FME, 0) + Open(DL_Key, 0) + Open(DL_FillSrc, 0))) << text;
    EXPECT_TRUE(RoutingHas(text, Value(DL_SrcType, "0"))) << text;
    EXPECT_TRUE(RoutingHas(text, Value(DL_XPTInput, std::to_string(input)))) << text;
    EXPECT_FALSE(RoutingHas(text, N(DL_Lock_505))) << "a routed source carries no lock: " << text;
}

TEST_F(KeyRouting, routingAKeyFillHandsItsSourceToTheDVEAndTakesTheDVEOutput) {
    // The fill starts on crosspoint 7. Routing through card 1 channel 0 moves that 7 into both DVE
    // key frames and gives the fill 20, the output of that channel.
    TakeXpt(*MEKey(0, 0).GetFillSrcSettings(), 7);
    RouteKeyAndDVE(1, 0, Mode{1}, BANK_ME1, 0, 1, &Settings());
    const auto texts = Texts();
    // This check is fatal because the lines below index texts and would run past the end with
    // fewer documents.
    ASSERT_EQ(texts.size(), 2U);
    ExpectDVESource(texts[0], 1, 0, 7);
    ExpectKeyFill(texts[1], 20);
}

TEST_F(KeyRouting, reroutingPassesOnTheSourceInFrontOfTheFirstDVE) {
    // Crosspoint 20 is the output of card 1 channel 0, so the fill is already routed and its real
    // picture is source 9 of that channel. The new channel, card 0 channel 1, must get 9 and not
    // 20, or the two DVE channels would be chained. The key then takes output 0.
    TakeXpt(*MEKey(0, 0).GetFillSrcSettings(), 20);
    DVESourceIs(1, 0, 9);
    RouteKeyAndDVE(0, 1, Mode{1}, BANK_ME1, 0, 1, &Settings());
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 2U);
    ExpectDVESource(texts[0], 0, 1, 9);
    ExpectKeyFill(texts[1], 0);
}

TEST_F(KeyRouting, undoingGivesTheKeyTheDVESourceAndLeavesTheDVE) {
    TakeXpt(*MEKey(0, 0).GetFillSrcSettings(), 20);
    DVESourceIs(1, 0, 9);
    // Mode 0 takes the route apart: the fill goes from 20 back to 9, the source found in the DVE
    // channel. One document is sent, since the channel itself is left as it was.
    RouteKeyAndDVE(1, 0, Mode{0}, BANK_ME1, 0, 1, &Settings());
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 1U);
    ExpectKeyFill(texts[0], 9);
}

TEST_F(KeyRouting, outOfRangeRoutesDoNothing) {
    struct Case {
        int dve, channel, input;
    };
    // Each row breaks a single argument: card 2, channel 2, input 2 and card -1. The valid numbers
    // are 0 and 1 for each of them.
    for (const Case c : {Case{2, 0, 0}, Case{0, 2, 0}, Case{0, 0, 2}, Case{-1, 0, 1}})
        RouteKeyAndDVE(c.dve, c.channel, Mode{1}, BANK_ME1, 0, static_cast<signed char>(c.input), &Settings());
    RouteKeyAndDVE(0, 0, Mode{1}, BANK_ME1, 0, 0, nullptr);
    // Comes last because the frame stays without services from here on. The settings are valid
    // again, so only the missing services can stop the call.
    frame->SetServices(FrameServices{});
    RouteKeyAndDVE(0, 0, Mode{1}, BANK_ME1, 0, 0, &Settings());
    EXPECT_TRUE(dispatched.empty());
}

TEST_F(KeyRouting, keySwapMovesRoutedDVEsToTheOtherKeysOutputs) {
    // The bare swap command supplies the reference document, so the test needs no copy of its
    // text. It is stored before ClearReceived drops what the fake has received.
    command.SetKeySwap(0);
    const std::vector<std::string> swapOnly = CommandDocs();
    ASSERT_EQ(swapOnly.size(), 1U);
    fake->ClearReceived();
    EXPECT_GE(frame->SetKeySwap(BANK_ME1), 0);
    EXPECT_EQ(CommandDocs(), swapOnly) << "nothing routed: only the swap";

    // The DVE reassignment leaves as a finished document: read it where the frame gets it.
    fake->ClearReceived();
    // After the swap the same picture must reach key 2, so the channel is moved from 57 to 61, the
    // alpha output of key 2. Alpha stays alpha, and the DVE document goes out before the swap
    // itself.
    Channel(0, 0).SetXPTOutput(XPTOutput{57}); // M/E 1 key 1 alpha
    EXPECT_GE(frame->SetKeySwap(BANK_ME1), 0);
    const auto texts = CommandDocs();
    ASSERT_EQ(texts.size(), 2U);
    EXPECT_TRUE(RoutingHas(texts[0], Open(DL_DVECard, 0) + Open(DL_DVEChnl, 0))) << texts[0];
    EXPECT_TRUE(RoutingHas(texts[0], Value(DL_XPTOut, "61"))) << "key 2 alpha's output: " << texts[0];
    EXPECT_FALSE(RoutingHas(texts[0], Open(DL_MECard, 0))) << "only the DVE channel moves: " << texts[0];
    EXPECT_EQ(texts[1], swapOnly[0]);

    frame->SetServices(FrameServices{});
    EXPECT_EQ(frame->SetKeySwap(BANK_ME1), SYS_MISSING_IF);
}

// Where a key input's path runs through a DVE channel (DVE output crosspoints: card 0 channel 0 is 4, channel 1
// is 0; card 1 channel 0 is 20, channel 1 is 30).
struct KeyPath {
    BankEnum bank;
    int key;
    int card; // -1: not routed
    int channel;
};

// Copies from M/E 1 key 1 with both of its inputs in the path of a DVE channel of its own (alpha through card 0
// channel 0, fill through card 0 channel 1) into a destination whose inputs run as each case says.
class RoutedKeyCopy : public KeyRouting {
protected:
    // Time 77 and input 9 mark the source effect. OwnEffect uses 5 and 12, so a destination that
    // kept its own effect cannot pass for a copied one.
    static constexpr int kSourceEffectTime = 77;
    static constexpr int kSourceEffectInput = 9;

    void SetUp() override {
        KeyRouting::SetUp();
        Route({BANK_ME1, 0, 0, 0}, 0);
        Route({BANK_ME1, 0, 0, 1}, 1);
        for (int channel = 0; channel < 2; ++channel) {
            Channel(0, channel).GetDVEEffectSettings()->SetTransTime(kSourceEffectTime);
            DVESourceIs(0, channel, kSourceEffectInput);
        }
        // A copy taken after both routes are in place: the tests change type, fill type and DVE
        // mode on it while the live key keeps its state.
        source = MEKey(0, 0);
        TakeXpt(*source.GetAlphaSrcSettings(), 4);
        TakeXpt(*source.GetFillSrcSettings(), 0);
    }

    // Puts a DVE channel in the path of a key input: the channel feeds the input's crosspoint output and the key
    // takes the channel's output. Other channels keep an effect of their own.
    void Route(const KeyPath& path, int input) {
        if (path.card < 0)
            return;
        // The half M/E's one key is its key 0 on the crosspoint outputs.
        const auto key = static_cast<signed char>(path.bank == BANK_PGM ? 0 : path.key);
        // For M/E 1 key 0 alpha on card 0 channel 0 the channel gets output 57 and, below, the
        // alpha source gets crosspoint 4. Setting only one of them would leave the path half made.
        Channel(path.card, path.channel)
            .SetXPTOutput(TranslateBankKeyInfoToXPTOutput(path.bank, key, static_cast<signed char>(input)));
        XPTInput output = XPT_NONE;
        ASSERT_TRUE(GetDVEOutputXPT(path.card, path.channel, &output));
        eDataLabel label = DL_AlphaSrc;
        SrcSettings* keySource = GetKeySrcPointer(path.bank, static_cast<signed char>(path.key),
                                                  static_cast<signed char>(input), &Settings(), &label);
        ASSERT_NE(keySource, nullptr);
        TakeXpt(*keySource, output);
    }
    void OwnEffect(int card, int channel) {
        Channel(card, channel).GetDVEEffectSettings()->SetTransTime(5);
        DVESourceIs(card, channel, 12);
    }

    // The copy into a working copy of the settings, as the keyer copy makes it.
    std::unique_ptr<FrameSettings> Copy(BankEnum bank, int key) {
        // Starting from the live settings gives the target the same DVE assignments. UnSetAll then
        // drops the change flags, so whatever is flagged afterwards was written by CopyFromKey.
        auto target = std::make_unique<FrameSettings>(Settings());
        target->UnSetAll();
        frame->CopyFromKey(BANK_ME1, 0, &source, bank, key, target.get());
        return target;
    }
    static DVEEffectSettings& Effect(FrameSettings& settings, int card, int channel) {
        return *GetDVEChnlSettingPointer(static_cast<unsigned char>(card), static_cast<unsigned char>(channel),
                                         &settings)
                    ->GetDVEEffectSettings();
    }
    // Whether the target's DVE channel took the source channel's effect, and only that channel of the target.
    static void ExpectEffectCopiedOnlyTo(FrameSettings& target, int card, int channel, const char* name) {
        // Card and channel -1 match no channel of the target, which turns the check into: no
        // effect was copied anywhere.
        for (int c = 0; c < 2; ++c) {
            for (int ch = 0; ch < 2; ++ch) {
                DVEEffectSettings& effect = Effect(target, c, ch);
                const bool copied = c == card && ch == channel;
                EXPECT_EQ(effect.AnythingSet(), copied) << name << " card " << c << " channel " << ch;
                if (!copied)
                    continue;
                EXPECT_EQ(effect.GetTransTime(), kSourceEffectTime) << name;
                for (unsigned char keyFrame = 0; keyFrame < 2; ++keyFrame)
                    EXPECT_EQ(effect.GetKeyFrameSettings(keyFrame)->GetSrcSettings().GetXPTInput(), kSourceEffectInput)
                        << name << " key frame " << int(keyFrame);
            }
        }
    }

    KeySettings source;
};

TEST_F(RoutedKeyCopy, aRoutedAlphaHandsItsDVEEffectOnAndTheDestinationKeepsTakingItsOwnChannel) {
    struct Case {
        const char* name;
        KeyPath destination;
        int expectedAlpha;
        bool effectCopied;
    };
    const Case cases[] = {
        {"BothRouted", {BANK_ME2, 1, 1, 1}, 30, true},
        // The half M/E has one key: any key number there means its downstream key.
        {"BothRoutedIntoTheDownstreamKey", {BANK_PGM, 1, 1, 0}, 20, true},
        {"DestinationNotRouted", {BANK_ME2, 0, -1, 0}, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Route and OwnEffect change the live settings, so each case saves them and puts them back
        // at its end. Otherwise the route of one case would still stand in the next.
        const FrameSettings before(Settings());
        Route(c.destination, 0);
        if (c.destination.card >= 0)
            OwnEffect(c.destination.card, c.destination.channel);
        source.SetType(KEY_LINEAR); // the fill stays as copied
        auto target = Copy(c.destination.bank, c.destination.key);

        KeySettings* copy =
            GetKeySettingPointer(c.destination.bank, static_cast<signed char>(c.destination.key), target.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetAlphaSrcSettings()->GetSrcType(), SRC_TYPE_XPT);
        // In BothRouted the source alpha reads 4, but the copy reads 30, the output of the
        // destination's own channel, card 1 channel 1. Taking 4 would hook the new key to the
        // source key's DVE channel. An unrouted destination has no channel to keep, so 4 is
        // copied.
        EXPECT_EQ(copy->GetAlphaSrcSettings()->GetXPTInput(), c.expectedAlpha);
        EXPECT_EQ(copy->GetFillSrcSettings()->GetXPTInput(), 0);
        EXPECT_TRUE(copy->AnythingSet());
        if (c.effectCopied)
            ExpectEffectCopiedOnlyTo(*target, c.destination.card, c.destination.channel, c.name);
        else
            ExpectEffectCopiedOnlyTo(*target, -1, -1, c.name);
        *GetFrameSettings() = before;
    }

    // A source key outside any DVE path hands no effect on, even to a routed destination.
    for (int channel = 0; channel < 2; ++channel)
        Channel(0, channel).SetXPTOutput(DVEChannelSettings::kNoXPTOutput);
    Route({BANK_ME2, 1, 1, 1}, 0);
    source.SetType(KEY_LINEAR);
    auto target = Copy(BANK_ME2, 1);
    ExpectEffectCopiedOnlyTo(*target, -1, -1, "SourceNotRouted");
    // Both ends must be on a DVE for the alpha to keep its own channel's output: here the
    // destination is on card 1 channel 1 and still gets 4.
    EXPECT_EQ(GetKeySettingPointer(BANK_ME2, 1, target.get())->GetAlphaSrcSettings()->GetXPTInput(), 4);
}

TEST_F(RoutedKeyCopy, aRoutedFillHandsItsEffectOnAndASplitFillTakesTheDestinationsDVEOutput) {
    struct Case {
        const char* name;
        KeyType type;
        KeyFillType fill;
        Mode dveMode;
        bool sourceRouted;
        KeyPath destination;
        int expectedFill;
    };
    const Case cases[] = {
        {"SplitLumaInDVEMode", KEY_LUMA, KEY_FILL_SPLIT, MODE_ON, true, {BANK_ME2, 1, 1, 0}, 20},
        // Only the destination's own path decides the fill it takes.
        {"SplitLumaInDVEModeFromAnUnroutedFill", KEY_LUMA, KEY_FILL_SPLIT, MODE_ON, false, {BANK_ME2, 1, 1, 0}, 20},
        // Otherwise the copied fill stays as the source had it: the destination's own is not restored.
        {"SplitLumaOutOfDVEMode", KEY_LUMA, KEY_FILL_SPLIT, MODE_OFF, true, {BANK_ME2, 1, 1, 0}, 0},
        {"LinearKey", KEY_LINEAR, KEY_FILL_SPLIT, MODE_ON, true, {BANK_ME2, 1, 1, 0}, 0},
        {"MatteFill", KEY_LUMA, KEY_FILL_MATTE, MODE_ON, true, {BANK_ME2, 1, 1, 0}, 0},
        {"DestinationNotRouted", KEY_LUMA, KEY_FILL_SPLIT, MODE_ON, true, {BANK_ME2, 1, -1, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FrameSettings before(Settings());
        // Takes the source fill off its DVE channel but leaves its crosspoint at 0, so this row
        // differs from the first in the route and not in the source number.
        if (!c.sourceRouted)
            Channel(0, 1).SetXPTOutput(DVEChannelSettings::kNoXPTOutput);
        Route(c.destination, 1);
        if (c.destination.card >= 0)
            OwnEffect(c.destination.card, c.destination.channel);
        source.SetType(c.type);
        source.SetFillType(c.fill);
        source.SetDVEMode(c.dveMode);
        auto target = Copy(c.destination.bank, c.destination.key);

        KeySettings* copy =
            GetKeySettingPointer(c.destination.bank, static_cast<signed char>(c.destination.key), target.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetFillSrcSettings()->GetSrcType(), SRC_TYPE_XPT);
        // In these rows a luma key with a split fill in DVE mode on a routed destination gets 20,
        // the output of card 1 channel 0, and the others keep the source's 0. Unlike the alpha,
        // the fill does not depend on whether the source is routed.
        EXPECT_EQ(copy->GetFillSrcSettings()->GetXPTInput(), c.expectedFill);
        EXPECT_EQ(copy->GetAlphaSrcSettings()->GetXPTInput(), 4) << "an alpha outside a DVE path takes the source's";
        // The effect follows another rule than the fill number: it is handed on when both fills
        // are routed, even for the linear and matte rows, where the fill stays 0.
        if (c.sourceRouted && c.destination.card >= 0)
            ExpectEffectCopiedOnlyTo(*target, c.destination.card, c.destination.channel, c.name);
        else
            ExpectEffectCopiedOnlyTo(*target, -1, -1, c.name);
        *GetFrameSettings() = before;
    }
}

TEST_F(KeyRouting, copiedKeysTakeTheFillTheirTypeCallsFor) {
    struct Case {
        const char* name;
        KeyType type;
        KeyFillType fill;
        int expectedFill;
    };
    // A self-filled luma key is filled by its own alpha, so the fill becomes 11. A linear key
    // ignores the self fill type and keeps 12.
    const Case cases[] = {
        {"SelfFillTakesTheAlpha", KEY_LUMA, KEY_FILL_SELF, 11},
        {"LinearKeepsItsFill", KEY_LINEAR, KEY_FILL_SELF, 12},
        {"MatteKeepsItsFill", KEY_LUMA, KEY_FILL_MATTE, 12},
    };
    for (const Case& c : cases) {
        KeySettings source = MEKey(0, 0);
        source.SetType(c.type);
        source.SetFillType(c.fill);
        TakeXpt(*source.GetAlphaSrcSettings(), 11);
        TakeXpt(*source.GetFillSrcSettings(), 12);
        FrameSettings target(Settings());
        target.UnSetAll();
        frame->CopyFromKey(BANK_ME1, 0, &source, BANK_ME2, 1, &target);
        KeySettings* copy = GetKeySettingPointer(BANK_ME2, 1, &target);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetFillSrcSettings()->GetXPTInput(), c.expectedFill) << c.name;
        EXPECT_EQ(copy->GetType(), c.type) << c.name;
        tag_eSysErrors status = SYS_OK;
        FrameXMLData written(static_cast<const char*>(nullptr), &status);
        target.ToXML(written, XML_QUERY_SETTINGS, true);
        std::string text;
        written.GetXMLString(text, false, false);
        EXPECT_TRUE(RoutingHas(text, Open(DL_FME, 1) + Open(DL_Key, 1))) << "the copy is flagged to be sent: " << c.name;
    }
    EXPECT_TRUE(dispatched.empty()) << "a copy is only a change set";
}

} // namespace
