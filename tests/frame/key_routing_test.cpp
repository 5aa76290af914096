#include "foundation/DataLabels.h"
#include "frame/Frame.h"
#include "frame/FrameSettings.h"
#include "frame/KeyRouting.h"
#include "frame/SlotTranslation.h"
#include "link/FrameComm.h"
#include "support/FrameCommandRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using namespace frame_command_rig;
using frame_command_rig::Command;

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
    static void TakeXpt(SrcSettings& source, int input) {
        source.SetSrcType(SRC_TYPE_XPT);
        source.SetXPTInput(static_cast<XPTInput>(input));
    }
    void DVESourceIs(int card, int channel, int input) {
        for (unsigned char keyFrame = 0; keyFrame < 2; ++keyFrame)
            TakeXpt(Channel(card, channel).GetDVEEffectSettings()->GetKeyFrameSettings(keyFrame)->GetSrcSettings(),
                    input);
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Dispatched& d : dispatched)
            texts.push_back(d.text);
        return texts;
    }
};

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Frame / DVECard card / DVEChnl channel, and the source of both of its key frames.
void ExpectDVESource(const std::string& text, int card, int channel, int input) {
    EXPECT_TRUE(Has(text, Open(DL_DVECard, card) + Open(DL_DVEChnl, channel))) << text;
    for (int keyFrame = 0; keyFrame < 2; ++keyFrame) {
        const size_t at = text.find(Open(DL_KyFrm, keyFrame));
        ASSERT_NE(at, std::string::npos) << text;
        const size_t begin = text.find(Open(DL_DVESrc, 0), at);
        const size_t end = text.find(Close(DL_DVESrc), at);
        ASSERT_LT(begin, end) << text;
        EXPECT_TRUE(Has(text.substr(begin, end - begin), Value(DL_XPTInput, std::to_string(input)))) << text;
    }
}

void ExpectKeyFill(const std::string& text, int input) {
    EXPECT_TRUE(Has(text, Open(DL_FME, 0) + Open(DL_Key, 0) + Open(DL_FillSrc, 0))) << text;
    EXPECT_TRUE(Has(text, Value(DL_SrcType, "0"))) << text;
    EXPECT_TRUE(Has(text, Value(DL_XPTInput, std::to_string(input)))) << text;
    EXPECT_FALSE(Has(text, N(DL_Lock_505))) << "a routed source carries no lock: " << text;
}

TEST_F(KeyRouting, routingAKeyFillHandsItsSourceToTheDVEAndTakesTheDVEOutput) {
    TakeXpt(*MEKey(0, 0).GetFillSrcSettings(), 7);
    RouteKeyAndDVE(1, 0, Mode{1}, BANK_ME1, 0, 1, &Settings());
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 2U);
    ExpectDVESource(texts[0], 1, 0, 7);
    ExpectKeyFill(texts[1], 20);
}

TEST_F(KeyRouting, reroutingPassesOnTheSourceInFrontOfTheFirstDVE) {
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
    RouteKeyAndDVE(1, 0, Mode{0}, BANK_ME1, 0, 1, &Settings());
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 1U);
    ExpectKeyFill(texts[0], 9);
}

TEST_F(KeyRouting, outOfRangeRoutesDoNothing) {
    struct Case {
        int dve, channel, input;
    };
    for (const Case c : {Case{2, 0, 0}, Case{0, 2, 0}, Case{0, 0, 2}, Case{-1, 0, 1}})
        RouteKeyAndDVE(c.dve, c.channel, Mode{1}, BANK_ME1, 0, static_cast<signed char>(c.input), &Settings());
    RouteKeyAndDVE(0, 0, Mode{1}, BANK_ME1, 0, 0, nullptr);
    frame->SetServices(FrameServices{});
    RouteKeyAndDVE(0, 0, Mode{1}, BANK_ME1, 0, 0, &Settings());
    EXPECT_TRUE(dispatched.empty());
}

TEST_F(KeyRouting, keySwapMovesRoutedDVEsToTheOtherKeysOutputs) {
    command.SetKeySwap(0);
    const std::vector<std::string> swapOnly = CommandDocs();
    ASSERT_EQ(swapOnly.size(), 1U);
    fake->ClearReceived();
    EXPECT_GE(frame->SetKeySwap(BANK_ME1), 0);
    EXPECT_EQ(CommandDocs(), swapOnly) << "nothing routed: only the swap";

    // The DVE reassignment leaves as a finished document: read it where the frame gets it.
    fake->ClearReceived();
    Channel(0, 0).SetXPTOutput(XPTOutput{57}); // M/E 1 key 1 alpha
    EXPECT_GE(frame->SetKeySwap(BANK_ME1), 0);
    const auto texts = CommandDocs();
    ASSERT_EQ(texts.size(), 2U);
    EXPECT_TRUE(Has(texts[0], Open(DL_DVECard, 0) + Open(DL_DVEChnl, 0))) << texts[0];
    EXPECT_TRUE(Has(texts[0], Value(DL_XPTOut, "61"))) << "key 2 alpha's output: " << texts[0];
    EXPECT_FALSE(Has(texts[0], Open(DL_MECard, 0))) << "only the DVE channel moves: " << texts[0];
    EXPECT_EQ(texts[1], swapOnly[0]);

    frame->SetServices(FrameServices{});
    EXPECT_EQ(frame->SetKeySwap(BANK_ME1), SYS_MISSING_IF);
}

TEST_F(KeyRouting, copiedKeysTakeTheFillTheirTypeCallsFor) {
    struct Case {
        const char* name;
        KeyType type;
        KeyFillType fill;
        int expectedFill;
    };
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
        EXPECT_TRUE(Has(text, Open(DL_FME, 1) + Open(DL_Key, 1))) << "the copy is flagged to be sent: " << c.name;
    }
    EXPECT_TRUE(dispatched.empty()) << "a copy is only a change set";
}

} // namespace
