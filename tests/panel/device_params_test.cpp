/*
 * Checks how space-separated device texts become card, channel and crosspoint numbers, how M/E
 * outputs map to crosspoints, and how settings are copied between DVE channels and from M/E 1 to
 * M/E 2. The converters answer through out-parameters, which the tests fill beforehand with a
 * sentinel so that an unwanted write shows. Crosspoint lookup and the M/E copy need a live Frame,
 * which the fixtures create. The copy tests then look into XML documents, where the presence or
 * absence of a section or field tells what would be sent.
 */
#include "foundation/FrameDataStorage.h"
#include "frame/DeviceParams.h"
#include "frame/Frame.h"
#include "link/FrameComm.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// What an out-parameter holds when the function under test must not write it.
constexpr int kUntouchedParam = 99;

// Gives the tests a blank document to write settings into; the null text means there is nothing to
// parse. The status starts as a failure, so the check passes only if the constructor reports
// success itself.
std::unique_ptr<FrameXMLData> EmptyDocument() {
    tag_eSysErrors status = SYS_FAILURE;
    auto document = std::make_unique<FrameXMLData>(static_cast<const char*>(nullptr), &status);
    EXPECT_EQ(status, SYS_OK);
    return document;
}

// ----- Device texts.

TEST(DeviceTexts, inputDeviceGivesModuleSlotIndexAndConnector) {
    // The numbers are module, slot, index and connector, and a missing connector counts as BNC. A
    // refused text may still leave a partial result: "3 11" stores slot 11 but not the module,
    // whereas "In 1 3 2 1" begins with a word and stores nothing.
    const struct {
        const char* device;
        int status;
        int module;
        int slot;
        int index;
        int connector;
    } cases[] = {
        {"1 3 2 1", SYS_OK, 1, 3, 2, CONNECTOR_BNC},
        {"2 5 2 3", SYS_OK, 2, 5, 2, CONNECTOR_DVI},
        {"0 8 1", SYS_OK, 0, 8, 1, CONNECTOR_BNC},
        {"3 11", SYS_BAD_OPTION, kUntouchedParam, 11, kUntouchedParam, kUntouchedParam},
        {"In 1 3 2 1", SYS_BAD_OPTION, kUntouchedParam, kUntouchedParam, kUntouchedParam, kUntouchedParam},
    };
    for (const auto& c : cases) {
        auto module = static_cast<ModuleType>(kUntouchedParam);
        int slot = kUntouchedParam;
        int index = kUntouchedParam;
        auto connector = static_cast<tag_eConnectorType>(kUntouchedParam);
        EXPECT_EQ(ConvertDeviceToParams(c.device, &module, &slot, &index, &connector), c.status) << c.device;
        EXPECT_EQ(module, c.module) << c.device;
        EXPECT_EQ(slot, c.slot) << c.device;
        EXPECT_EQ(index, c.index) << c.device;
        EXPECT_EQ(connector, c.connector) << c.device;
    }
}

TEST(DeviceTexts, outputDeviceNeedsThreeNumbersAndKeepsWhatItRead) {
    auto module = static_cast<ModuleType>(kUntouchedParam);
    int slot = kUntouchedParam;
    int index = kUntouchedParam;
    EXPECT_EQ(ConvertOutputDeviceToParams("4 13 6", &module, &slot, &index), SYS_OK);
    EXPECT_EQ(module, MODULE_NAC);
    EXPECT_EQ(slot, 13);
    EXPECT_EQ(index, 6);

    // `slot` is deliberately not reset: it still holds 13 from the call above, so reading 11
    // afterwards proves that the refused call wrote it.
    module = static_cast<ModuleType>(kUntouchedParam);
    index = kUntouchedParam;
    EXPECT_EQ(ConvertOutputDeviceToParams("3 11", &module, &slot, &index), SYS_BAD_OPTION);
    EXPECT_EQ(module, kUntouchedParam);
    EXPECT_EQ(slot, 11);
    EXPECT_EQ(index, kUntouchedParam);
}

TEST(DeviceTexts, universalInputDeviceGivesCardInputAndConnectorLabel) {
    // The card is the slot minus 3 and the input is the index minus 1, so "2 7 2 3" gives card 4,
    // input 1. Connectors 1, 2 and 3 select the SDI, HD15 and DVI labels. Connector 0 is refused
    // with card and input unwritten, yet the label is still set to HD15.
    const struct {
        const char* device;
        int status;
        int card;
        int input;
        eDataLabel label;
    } cases[] = {
        {"2 5 2 2", SYS_OK, 2, 1, DL_HD15Conn},
        {"2 3 1 1", SYS_OK, 0, 0, DL_SDIConn},
        {"2 7 2 3", SYS_OK, 4, 1, DL_DVIConn},
        {"2 5 2 0", SYS_RANGE, kUntouchedParam, kUntouchedParam, DL_HD15Conn},
    };
    for (const auto& c : cases) {
        MessageCapture capture;
        int card = kUntouchedParam;
        int input = kUntouchedParam;
        auto label = static_cast<eDataLabel>(0);
        EXPECT_EQ(ConvertDeviceToUICNumber(c.device, &card, &input, &label), c.status) << c.device;
        EXPECT_EQ(card, c.card) << c.device;
        EXPECT_EQ(input, c.input) << c.device;
        EXPECT_EQ(label, c.label) << c.device;
        // Compares two booleans, so the message must appear for the refused connector and must be
        // missing for the accepted ones.
        EXPECT_EQ(capture.Contains("ConvertDeviceToUICNumber Connector 0 is not allowed"), c.status != SYS_OK);
    }
}

TEST(DeviceTexts, outputAndDVEDevicesGiveZeroBasedIndexes) {
    int card = kUntouchedParam;
    int channel = kUntouchedParam;
    // Output cards are counted from slot 11 and channels from 1: "3 12 2" gives card 12 - 11 = 1
    // and channel 2 - 1 = 1.
    EXPECT_EQ(ConvertDeviceToUOCIndex("3 12 2", &card, &channel), SYS_OK);
    EXPECT_EQ(card, 1);
    EXPECT_EQ(channel, 1);
    EXPECT_EQ(ConvertDeviceToUOCIndex("3 11 1", &card, &channel), SYS_OK);
    EXPECT_EQ(card, 0);
    EXPECT_EQ(channel, 0);

    int keyFrame = kUntouchedParam;
    // DVE cards are counted from slot 9, so slot 10 is card 1. The previous conversion left card
    // and channel at 0, which makes the 1s expected here visible as fresh writes.
    EXPECT_EQ(ConvertDeviceToDVEIndex("6 10 2 2", &card, &channel, &keyFrame), SYS_OK);
    EXPECT_EQ(card, 1);
    EXPECT_EQ(channel, 1);
    EXPECT_EQ(keyFrame, 1);
    EXPECT_EQ(ConvertDeviceToDVEIndex("6 9 1", &card, &channel, &keyFrame), SYS_OK);
    EXPECT_EQ(card, 0);
    EXPECT_EQ(channel, 0);
    EXPECT_EQ(keyFrame, 0) << "key frame 1 when absent";
}

// A short device would address whatever the caller's variables held: it is refused, logged, and writes nothing.
TEST(DeviceTexts, shortOutputAndDVEDevicesAreRefusedAndLogged) {
    // Two texts have too few numbers, one is empty, and the last holds enough numbers but starts
    // with a word, which stops the reading at once.
    const char* const devices[] = {"3 11", "6", "", "DVE 6 9 1"};
    for (const char* device : devices) {
        MessageCapture capture;
        int card = kUntouchedParam;
        int channel = kUntouchedParam;
        int keyFrame = kUntouchedParam;
        EXPECT_EQ(ConvertDeviceToUOCIndex(device, &card, &channel), SYS_BAD_OPTION) << device;
        EXPECT_EQ(ConvertDeviceToDVEIndex(device, &card, &channel, &keyFrame), SYS_BAD_OPTION) << device;
        EXPECT_EQ(card, kUntouchedParam) << device;
        EXPECT_EQ(channel, kUntouchedParam) << device;
        EXPECT_EQ(keyFrame, kUntouchedParam) << device;
        EXPECT_TRUE(capture.Contains("ConvertDeviceToUOCIndex: device \"" + std::string(device) + "\"")) << device;
        EXPECT_TRUE(capture.Contains("ConvertDeviceToDVEIndex: device \"" + std::string(device) + "\"")) << device;
    }
}

TEST(DeviceTexts, inputDeviceToCrosspointNeedsTheFrame) {
    MessageCapture capture;
    int crosspoint = kUntouchedParam;
    bool meCardSource = true;
    auto label = static_cast<eDataLabel>(0);
    // The device text is complete and its connector is valid, so the absent frame is the reason
    // for the refusal. This must stay a plain test: the LiveDevices fixture would supply a frame.
    EXPECT_EQ(ConvertDeviceToXPT("1 1 1 1", true, &crosspoint, &meCardSource, &label), SYS_MISSING_IF);
    EXPECT_EQ(crosspoint, kUntouchedParam);
    EXPECT_TRUE(capture.Contains("ConvertDeviceToXPT Frame=NULL"));
}

// Supplies the live frame that the crosspoint translation looks up through GetFrame. The assertion
// confirms that constructing a Frame is enough to make it the current one.
class LiveDevices : public testing::Test {
protected:
    void SetUp() override {
        frame = std::make_unique<Frame>();
        ASSERT_EQ(GetFrame(), frame.get());
    }
    std::unique_ptr<Frame> frame;
};

TEST_F(LiveDevices, inputDeviceGivesItsCrosspointAndConnectorLabel) {
    // The connector chooses the label but not the crosspoint: "1 1 4 2" and the untested "1 1 4 4"
    // both give 49. A refused connector still changes two results, setting the crosspoint to -1
    // and the label to HD15.
    const struct {
        const char* device;
        bool testConnector;
        int status;
        int crosspoint;
        bool meCardSource;
        eDataLabel label;
    } cases[] = {
        {"1 3 2 1", true, SYS_OK, 66, false, DL_SDIConn},
        {"2 3 2 3", true, SYS_OK, 13, false, DL_DVIConn},
        {"1 1 4 2", true, SYS_OK, 49, false, DL_HD15Conn},
        {"0 8 2 1", true, SYS_OK, 1, true, DL_SDIConn}, // the M/E card's second external key input
        {"0 8 1 1", true, SYS_OK, 0, true, DL_SDIConn},
        {"1 1 4 4", false, SYS_OK, 49, false, DL_HD15Conn},  // an unknown connector passes untested
        {"1 1 4 4", true, SYS_RANGE, -1, true, DL_HD15Conn}, // refused before the flag is cleared
        {"3 11 1 1", true, SYS_OK, -1, false, DL_SDIConn},   // no inputs: the translation's -1
    };
    for (const auto& c : cases) {
        MessageCapture capture;
        int crosspoint = kUntouchedParam;
        // Starts as true so that the expected false values can come only from the converter
        // clearing the flag.
        bool meCardSource = true;
        auto label = static_cast<eDataLabel>(0);
        const std::string name = std::string(c.device) + (c.testConnector ? " tested" : "");
        EXPECT_EQ(ConvertDeviceToXPT(c.device, c.testConnector, &crosspoint, &meCardSource, &label), c.status) << name;
        EXPECT_EQ(crosspoint, c.crosspoint) << name;
        EXPECT_EQ(meCardSource, c.meCardSource) << name;
        EXPECT_EQ(label, c.label) << name;
        // Connector 4 is logged only when it is tested and refused; the same device with testing
        // off must leave no message.
        EXPECT_EQ(capture.Contains("ConvertDeviceToXPT Connector 4 is not allowed"), c.status == SYS_RANGE) << name;
    }
}

// A short input device would address slot 0 or input -1 of whatever card: both readers refuse it and write nothing.
TEST_F(LiveDevices, shortInputDevicesAreRefusedAndLogged) {
    // "1 3 x 1" has four parts, but reading stops at the letter after two numbers, so it counts as
    // short.
    const char* const devices[] = {"1 3", "2", "", "In 1 3 2 1", "1 3 x 1"};
    for (const char* device : devices) {
        MessageCapture capture;
        int crosspoint = kUntouchedParam;
        bool meCardSource = true;
        // The sentinel is used here instead of 0 because the label, too, must remain unwritten
        // when the text is refused.
        auto label = static_cast<eDataLabel>(kUntouchedParam);
        EXPECT_EQ(ConvertDeviceToXPT(device, true, &crosspoint, &meCardSource, &label), SYS_BAD_OPTION) << device;
        EXPECT_EQ(crosspoint, kUntouchedParam) << device;
        EXPECT_TRUE(meCardSource) << device;
        EXPECT_EQ(label, kUntouchedParam) << device;
        int card = kUntouchedParam;
        int input = kUntouchedParam;
        EXPECT_EQ(ConvertDeviceToUICNumber(device, &card, &input, &label), SYS_BAD_OPTION) << device;
        EXPECT_EQ(card, kUntouchedParam) << device;
        EXPECT_EQ(input, kUntouchedParam) << device;
        EXPECT_EQ(label, kUntouchedParam) << device;
        EXPECT_TRUE(capture.Contains("ConvertDeviceToXPT: device \"" + std::string(device) + "\"")) << device;
        EXPECT_TRUE(capture.Contains("ConvertDeviceToUICNumber: device \"" + std::string(device) + "\"")) << device;
    }
    // Three numbers are enough: a missing connector is BNC.
    int crosspoint = kUntouchedParam;
    bool meCardSource = true;
    auto label = static_cast<eDataLabel>(0);
    // Gives the same crosspoint 66 and SDI label as the full text "1 3 2 1" in the table above.
    EXPECT_EQ(ConvertDeviceToXPT("1 3 2", true, &crosspoint, &meCardSource, &label), SYS_OK);
    EXPECT_EQ(crosspoint, 66);
    EXPECT_EQ(label, DL_SDIConn);
}

// ----- M/E outputs on the crosspoints.

TEST(MEOutputs, cleanFeedAndProgramOutputsWithTheLabelOfTheirME) {
    const int other = 5;
    // 71 is the answer wherever an M/E lacks the requested output: M/E 0 has clean feed 1 at 17
    // and program at 5, and 71 for the rest. The label depends on the M/E alone, so it is set even
    // when the crosspoint is 71.
    const struct {
        int me;
        int outputs[5]; // clean feed 1 (2), clean feed 2 (3), M/E output (4), program (6), any other
        const char* label;
    } rows[] = {
        {0, {17, 71, 71, 5, 71}, "CLN"},
        {1, {61, 69, 53, 71, 71}, "CLN1"},
        {2, {41, 45, 29, 71, 71}, "CLN2"},
        {eME_NONE, {71, 71, 71, 71, 71}, ""},
    };
    // The order must match the columns of `rows`, since one index `i` selects both the output to
    // ask for and the expected crosspoint.
    const int outputs[] = {2, 3, 4, 6, other};
    for (const auto& row : rows) {
        for (int i = 0; i < 5; ++i) {
            auto crosspoint = static_cast<XPTInput>(kUntouchedParam);
            // The old text makes sure that the empty label for eME_NONE comes from an actual
            // overwrite.
            std::string label = "old";
            TranslateMEToXPT(static_cast<eME>(row.me), static_cast<eCLNOut>(outputs[i]), &crosspoint, &label);
            EXPECT_EQ(crosspoint, row.outputs[i]) << row.me << "/" << outputs[i];
            EXPECT_EQ(label, row.label) << row.me << "/" << outputs[i];
        }
    }
}

// ----- DVE channel copies.

class DVECopy : public testing::Test {
protected:
    // Card and channel both count from 0, so Channel(0, 1) is the second channel of the first
    // card. The settings object keeps ownership of the returned channel.
    DVEChannelSettings* Channel(unsigned char card, unsigned char channel) {
        return settings->GetDVECardSettings(card)->GetDVEChannelSettings(channel);
    }
    std::unique_ptr<FrameSettings> settings = std::make_unique<FrameSettings>();
};

TEST_F(DVECopy, theEffectAndItsKeyFramesMoveWhileTheChannelKeepsItsIdentity) {
    DVEChannelSettings* source = Channel(0, 1);
    DVEChannelSettings* target = Channel(1, 0);
    source->SetMotionThreshold(7);
    source->SetDeinterlacerType(static_cast<eDeinterlacerType>(1));
    source->SetSharpness(9);
    DVEEffectSettings* sourceEffect = source->GetDVEEffectSettings();
    // Clears the change flags of the source effect before a few fields are set. Fields such as the
    // freeze mode are then not flagged on the source, so their presence in the target's document
    // must come from the copy.
    sourceEffect->UnSetAll();
    sourceEffect->SetTransTime(45);
    sourceEffect->GetKeyFrameSettings(1)->SetOpacity(50.0f);
    sourceEffect->GetKeyFrameSettings(1)->GetSrcSettings().SetXPTInput(static_cast<XPTInput>(33));
    // A deliberately wrong instance number for key frame 0. The copy has to number the target's
    // key frames by their own position, giving 0, and leave this 7 alone.
    sourceEffect->GetKeyFrameSettings(0)->SetInstance(7);
    target->SetName("Target");
    // The target's sharpness 3 differs from the source's 9, so the later check can tell a kept
    // value from a copied one.
    target->SetSharpness(3);
    target->SetFlickerFilter(4);
    target->SetXPTOutput(static_cast<XPTOutput>(47));

    // The arguments are source card, source channel, target card and target channel, matching
    // Channel(0, 1) and Channel(1, 0) above.
    CopyDVESettings(0, 1, 1, 0, settings.get());

    EXPECT_EQ(target->GetMotionThreshold(), 7);
    EXPECT_EQ(target->GetDeinterlacerType(), 1);
    EXPECT_EQ(target->GetName(), "Target");
    EXPECT_EQ(target->GetSharpness(), 3);
    EXPECT_EQ(target->GetFlickerFilter(), 4);
    EXPECT_EQ(target->GetXPTOutput(), 47);

    DVEEffectSettings* effect = target->GetDVEEffectSettings();
    EXPECT_EQ(effect->GetTransTime(), 45);
    EXPECT_FLOAT_EQ(effect->GetKeyFrameSettings(1)->GetOpacity(), 50.0f);
    EXPECT_EQ(effect->GetKeyFrameSettings(1)->GetSrcSettings().GetXPTInput(), 33);
    EXPECT_EQ(effect->GetKeyFrameSettings(1)->GetSrcSettings().GetDataLabel(), DL_DVESrc);
    EXPECT_EQ(effect->GetKeyFrameSettings(0)->GetInstance(), 0);
    EXPECT_EQ(effect->GetKeyFrameSettings(1)->GetInstance(), 1);
    EXPECT_EQ(sourceEffect->GetKeyFrameSettings(0)->GetInstance(), 7) << "the source stays as it was";

    // Every field of the target effect is flagged, so the whole effect is written.
    auto document = EmptyDocument();
    effect->ToXML(*document, XML_QUERY_SETTINGS, true);
    ASSERT_EQ(document->SelectSection(DL_DVEEfct, 0), SYS_OK);
    for (eDataLabel field :
         {DL_FreezeMode, DL_Arm, DL_ActvKyFrm, DL_NmKyFrms, DL_TransPos, DL_TransCurve, DL_TransTime}) {
        int value = 0;
        EXPECT_EQ(document->GetINT32(field, &value, false, 0, 0, 0), SYS_OK) << DataLabelName(field);
    }
    for (unsigned keyFrame = 0; keyFrame < 2; ++keyFrame) {
        ASSERT_EQ(document->SelectSection(DL_KyFrm, keyFrame), SYS_OK) << keyFrame;
        EXPECT_EQ(document->SelectSection(DL_DVESrc, 0), SYS_OK) << keyFrame;
        // The selections are undone from the inside out, so that the next key frame is looked up
        // from the effect section and not from within this one.
        document->UnSelectSection(DL_DVESrc, 0);
        document->UnSelectSection(DL_KyFrm, keyFrame);
    }
}

// A key copied onto itself finds the same channel on both sides: its effect goes out whole, values unchanged.
TEST_F(DVECopy, aChannelCopiedOntoItselfKeepsItsValuesAndFlagsItsEffect) {
    DVEChannelSettings* channel = Channel(1, 1);
    channel->SetMotionThreshold(6);
    DVEEffectSettings* effect = channel->GetDVEEffectSettings();
    effect->SetTransTime(33);
    effect->GetKeyFrameSettings(1)->SetOpacity(40.0f);
    // The flags are cleared after the values are set. Whatever appears in the document later was
    // therefore flagged by the copy and not by these setters.
    channel->UnSetAll();
    effect->UnSetAll();

    CopyDVESettings(1, 1, 1, 1, settings.get());

    EXPECT_EQ(channel->GetMotionThreshold(), 6);
    EXPECT_EQ(effect->GetTransTime(), 33);
    EXPECT_FLOAT_EQ(effect->GetKeyFrameSettings(1)->GetOpacity(), 40.0f);
    EXPECT_EQ(effect->GetKeyFrameSettings(1)->GetInstance(), 1);
    // The motion threshold and deinterlacer go out through the channel's setters, the effect whole; the name not.
    auto document = EmptyDocument();
    channel->ToXML(*document, XML_QUERY_SETTINGS, true);
    ASSERT_EQ(document->SelectSection(DL_DVEChnl, 1), SYS_OK);
    short motion = 0;
    EXPECT_EQ(document->GetINT16(DL_Motion, &motion, false, 0, 0, 0), SYS_OK);
    EXPECT_EQ(motion, 6);
    int deinterlacer = -1;
    EXPECT_EQ(document->GetINT32(DL_DIntclr, &deinterlacer, false, 0, 0, 0), SYS_OK);
    tag_eSysErrors status = SYS_OK;
    // A null string means the name is absent from the document: copying a channel does not flag
    // its name.
    EXPECT_EQ(document->GetString(DL_DVEName, &status), nullptr);
    ASSERT_EQ(document->SelectSection(DL_DVEEfct, 0), SYS_OK);
    int time = 0;
    EXPECT_EQ(document->GetINT32(DL_TransTime, &time, false, 0, 0, 0), SYS_OK);
    EXPECT_EQ(time, 33);
}

TEST_F(DVECopy, channelsOutsideTheCardsChangeNothing) {
    DVEChannelSettings* channel = Channel(0, 0);
    channel->GetDVEEffectSettings()->SetTransTime(12);
    // Each call breaks one argument: source card 2, target channel 2, target card -1, and finally
    // null settings with valid indexes. The cards and channels used by these tests are 0 and 1, so
    // 2 is the first index past them.
    CopyDVESettings(2, 0, 0, 0, settings.get());
    CopyDVESettings(0, 0, 0, 2, settings.get());
    CopyDVESettings(0, 0, -1, 0, settings.get());
    CopyDVESettings(0, 0, 1, 0, nullptr);
    EXPECT_EQ(channel->GetDVEEffectSettings()->GetTransTime(), 12);
}

// ----- M/E lock: M/E 1 onto M/E 2.

class MELockSync : public LiveDevices {
protected:
    void SetUp() override {
        LiveDevices::SetUp();
        frame->SetServices(FrameServices{&link, nullptr, nullptr, nullptr, nullptr});
    }
    // Replaces the services before `link` goes away. `link` belongs to this derived fixture and is
    // destroyed before the base fixture's `frame`, which would otherwise keep its address.
    void TearDown() override { frame->SetServices(FrameServices{}); }

    // Counts from 0, so Bank(0) is M/E 1 and Bank(1) is M/E 2. It reads the live settings and
    // therefore needs the frame from SetUp.
    static FMESettings* Bank(int me) { return GetFrameSettings()->GetMECardSettings().GetFMESettings(me); }

    FrameComm link{true, "FrameComm"};
};

TEST(MELockSyncArguments, missingSettingsFrameOrDocumentAreRefused) {
    FrameSettings settings;
    auto document = EmptyDocument();
    // Settings and document are both valid here, so the missing frame is the cause. The frame is
    // created only after this check; the two calls that follow each leave out one other argument.
    EXPECT_EQ(SyncME1ToME2Settings(&settings, document.get()), SYS_MISSING_IF) << "no frame";
    auto frame = std::make_unique<Frame>();
    EXPECT_EQ(SyncME1ToME2Settings(nullptr, document.get()), SYS_MISSING_IF);
    EXPECT_EQ(SyncME1ToME2Settings(&settings, nullptr), SYS_MISSING_IF);
}

TEST_F(MELockSync, theDocumentRecallsM1sTransitionAndKeyersOnM2ButNotItsSources) {
    MESettings* me1 = Bank(0)->GetMESettings();
    me1->SetTransTime(77);
    me1->GetWipeEdgeColorSettings()->SetY(321);
    Bank(0)->GetKeySettings(0)->SetGain(12.5f);
    Bank(0)->GetKeySettings(1)->SetClip(3.25f);
    // The two alpha sources get different crosspoints, 33 on M/E 1 and 44 on M/E 2, so that a
    // source carried over by mistake would be noticed.
    Bank(0)->GetKeySettings(0)->GetAlphaSrcSettings()->SetXPTInput(static_cast<XPTInput>(33));
    Bank(1)->GetKeySettings(0)->GetAlphaSrcSettings()->SetXPTInput(static_cast<XPTInput>(44));
    // Remembered before the call, so the final comparison does not depend on what the default
    // transition time is.
    const unsigned short liveME2Time = Bank(1)->GetMESettings()->GetTransTime();

    auto document = EmptyDocument();
    ASSERT_EQ(SyncME1ToME2Settings(GetFrameSettings(), document.get()), SYS_OK);

    // Selecting a section moves down one level: frame, M/E card, then M/E. The lookups expected to
    // fail for M/E 1 leave the position on the card, which is why FME 1 can be selected right
    // after them.
    ASSERT_EQ(document->SelectSection(DL_Frame, 0), SYS_OK);
    int type = 0;
    EXPECT_EQ(document->GetINT32(DL_CmdType, &type, false, 0, 0, 0), SYS_OK);
    EXPECT_EQ(type, 6) << "a recalled settings message";
    ASSERT_EQ(document->SelectSection(DL_MECard, 0), SYS_OK);
    EXPECT_NE(document->SelectSection(DL_FME, 0), SYS_OK) << "M/E 1 is not written";
    EXPECT_NE(document->SelectSection(DL_HME, 0), SYS_OK);
    ASSERT_EQ(document->SelectSection(DL_FME, 1), SYS_OK);
    EXPECT_NE(document->SelectSection(DL_BG, 0), SYS_OK) << "M/E 2's background is not touched";

    ASSERT_EQ(document->SelectSection(DL_ME, 0), SYS_OK);
    int time = 0;
    EXPECT_EQ(document->GetINT32(DL_TransTime, &time, false, 0, 0, 0), SYS_OK);
    EXPECT_EQ(time, 77);
    ASSERT_EQ(document->SelectSection(DL_WipeEdgeColor, 0), SYS_OK);
    int y = 0;
    EXPECT_EQ(document->GetINT32(DL_Y, &y, false, 0, 0, 0), SYS_OK);
    EXPECT_EQ(y, 321);
    // Climbs back out to the M/E 2 section, because the keyers sit beside the ME section and not
    // inside it.
    document->UnSelectSection(DL_WipeEdgeColor, 0);
    document->UnSelectSection(DL_ME, 0);

    // Each keyer is checked through a different field, so a copy that wrote one keyer's settings
    // to both would not pass.
    const struct {
        unsigned key;
        eDataLabel field;
        float value;
    } keyers[] = {{0, DL_Gain, 12.5f}, {1, DL_Clip, 3.25f}};
    for (const auto& k : keyers) {
        ASSERT_EQ(document->SelectSection(DL_Key, k.key), SYS_OK) << k.key;
        float value = 0;
        EXPECT_EQ(document->GetFloat(k.field, &value, false, 0, 0, 0), SYS_OK) << k.key;
        EXPECT_FLOAT_EQ(value, k.value) << k.key;
        EXPECT_NE(document->SelectSection(DL_AlphaSrc, 0), SYS_OK) << k.key;
        EXPECT_NE(document->SelectSection(DL_FillSrc, 0), SYS_OK) << k.key;
        document->UnSelectSection(DL_Key, k.key);
    }

    // The live settings are only read.
    EXPECT_EQ(Bank(1)->GetMESettings()->GetTransTime(), liveME2Time);
    // Still 44: the values for M/E 2 went into the document, and the live M/E 2 was not changed.
    EXPECT_EQ(Bank(1)->GetKeySettings(0)->GetAlphaSrcSettings()->GetXPTInput(), 44);
}

} // namespace
