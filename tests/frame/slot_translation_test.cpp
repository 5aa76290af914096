/*
 * Checks the translations between card slots, crosspoint numbers and settings records. The tests
 * come in layers: fixed wiring that needs no frame, then lookups that ask the live Frame which
 * cards are fitted or ready, then records inside free-standing FrameSettings reached by bank, key,
 * card and channel. Out-parameters are often filled with sentinels first, so a test can tell a
 * written default from a value left alone. SrcSettings carries a flag for each field besides its
 * value, and FlagCounter counts those flags through CallIF.
 */
#include "foundation/CtrlBusElement.h"
#include "frame/Frame.h"
#include "frame/SlotTranslation.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// What an out-parameter holds when the function under test must not write it.
constexpr int kUntouchedSlot = 99;

std::string Name(int a, int b) {
    return std::to_string(a) + "/" + std::to_string(b);
}

// Counts the fields a source record has flagged: the record calls a setter for each flagged field.
struct FlagCounter : SrcSetIF {
    int fields = 0;
    bool locked = false;
    int SetSrcType(SrcType) override { return Count(); }
    int SetSrcBucket(unsigned char) override { return Count(); }
    int SetXPTInput(XPTInput) override { return Count(); }
    int SetTestPattern(eTestPattern) override { return Count(); }
    int SetMatteY(unsigned short) override { return Count(); }
    int SetMatteCr(unsigned short) override { return Count(); }
    int SetMatteCb(unsigned short) override { return Count(); }
    int SetMatteSrc(MatteColorSrc) override { return Count(); }
    // A fully flagged source counts 9: the eight fields above and the lock. The lock is also noted
    // apart, because a count of 8 alone would not tell which field is missing.
    int SetLocked(bool) override {
        locked = true;
        return Count();
    }
    int Count() {
        ++fields;
        return SYS_OK;
    }
};

int FlaggedFields(const SrcSettings& source) {
    FlagCounter counter;
    source.CallIF(&counter);
    return counter.fields;
}

// ----- Card inputs to crosspoint inputs: wiring only, no frame needed.

TEST(SlotToCrosspoint, eachSlotsInputsFollowTheWiringAndOtherInputsTakeTheSlotsDefaultLine) {
    // Inputs count from 1. Slot 1 with input 0 or 9 falls back to 19, its input 1 line, but slot
    // 14 falls back to 51, its input 3. In slots 3 and 4 the module decides the line, so slot 3
    // input 1 is 56 for a native card and 9 for a universal one. An input the card lacks still
    // returns SYS_OK, so the status does not reveal the fallback.
    const struct {
        int slot;
        int input;
        ModuleType module;
        int crosspoint;
    } cases[] = {
        {1, 1, MODULE_NATIVE_INPUT, 19},
        {1, 8, MODULE_NATIVE_INPUT, 67},
        {1, 0, MODULE_NATIVE_INPUT, 19},
        {1, 9, MODULE_NATIVE_INPUT, 19},
        {2, 5, MODULE_NONE, 3},
        {2, -3, MODULE_NATIVE_INPUT, 21},
        {3, 1, MODULE_NATIVE_INPUT, 56},
        {3, 2, MODULE_NATIVE_INPUT, 66},
        {3, 6, MODULE_NATIVE_INPUT, 1},
        {3, 1, MODULE_UNIVERSAL_INPUT, 9},
        {3, 2, MODULE_UNIVERSAL_INPUT, 13},
        {3, 5, MODULE_UNIVERSAL_INPUT, 9},
        {3, 0, MODULE_UNIVERSAL_INPUT, 56},
        {4, 1, MODULE_NATIVE_INPUT, 34},
        {4, 8, MODULE_NATIVE_INPUT, 52},
        {4, 1, MODULE_UNIVERSAL_INPUT, 54},
        {4, 2, MODULE_NONE, 62},
        {4, 5, MODULE_UNIVERSAL_INPUT, 54},
        {5, 1, MODULE_UNIVERSAL_INPUT, 36},
        {5, 2, MODULE_UNIVERSAL_INPUT, 26},
        {5, 3, MODULE_UNIVERSAL_INPUT, 36},
        {6, 2, MODULE_UNIVERSAL_INPUT, 38},
        {7, 1, MODULE_UNIVERSAL_INPUT, 16},
        {7, 2, MODULE_UNIVERSAL_INPUT, 22},
        {9, 1, MODULE_DVE, 4},
        {9, 2, MODULE_DVE, 0},
        {9, 4, MODULE_DVE, 4},
        {10, 1, MODULE_DVE, 20},
        {10, 2, MODULE_DVE, 30},
        {14, 1, MODULE_SYSTEM, 35},
        {14, 2, MODULE_SYSTEM, 55},
        {14, 3, MODULE_SYSTEM, 51},
        {14, 0, MODULE_SYSTEM, 51},
    };
    for (const auto& c : cases) {
        int crosspoint = kUntouchedSlot;
        bool meCardSource = false;
        EXPECT_EQ(TranslateSlotToXPTInput(SlotNumber{c.slot}, c.input, c.module, &crosspoint, &meCardSource), SYS_OK)
            << Name(c.slot, c.input);
        EXPECT_EQ(crosspoint, c.crosspoint) << Name(c.slot, c.input) << " module " << c.module;
        EXPECT_FALSE(meCardSource) << Name(c.slot, c.input);
    }
}

// For slot 8 the number written is an index and not a crosspoint: input 2 gives 1, input 1 gives
// 0, and so do the inputs 0 and 5 tried here. The flag is the sign of that, as index 0 would
// otherwise look like crosspoint 0, the line of slot 9 input 2.
TEST(SlotToCrosspoint, theMECardGivesItsExternalKeyInputIndexAndSaysSo) {
    const struct {
        int input;
        int index;
    } cases[] = {{2, 1}, {1, 0}, {5, 0}, {0, 0}};
    for (const auto& c : cases) {
        int crosspoint = kUntouchedSlot;
        bool meCardSource = false;
        EXPECT_EQ(TranslateSlotToXPTInput(SlotNumber{8}, c.input, MODULE_ME, &crosspoint, &meCardSource), SYS_OK);
        EXPECT_EQ(crosspoint, c.index) << c.input;
        EXPECT_TRUE(meCardSource) << c.input;
    }
}

TEST(SlotToCrosspoint, slotsWithoutCardInputsAreRefusedWithTheirMessage) {
    for (int slot : {0, 11, 12, 13, 15, -1}) {
        MessageCapture capture;
        int crosspoint = kUntouchedSlot;
        bool meCardSource = false;
        EXPECT_EQ(TranslateSlotToXPTInput(SlotNumber{slot}, 1, MODULE_UNIVERSAL_OUTPUT, &crosspoint, &meCardSource),
                  SYS_FAILURE)
            << slot;
        // A refusal overwrites the number with -1 rather than leaving it, so a caller that kept an
        // earlier crosspoint there loses it.
        EXPECT_EQ(crosspoint, -1) << slot;
        EXPECT_FALSE(meCardSource) << slot;
        EXPECT_TRUE(capture.Contains("Change Map name not handled yet")) << slot;
    }
}

// Slot 0 in a row means that no input card feeds the line: the call returns SYS_RANGE and writes
// 0. That holds for DVE output 4 and key output 57 as well as for -1.
TEST(CrosspointToSlot, namesTheInputCardSlotOfEachLineAndNothingForOutputs) {
    const struct {
        int crosspoint;
        int slot;
    } cases[] = {
        {19, 1}, {67, 1}, {3, 2},  {39, 2}, {1, 3},  {56, 3}, {68, 3},  {34, 4},  {52, 4},
        {18, 5}, {26, 5}, {28, 6}, {10, 6}, {8, 7},  {22, 7}, {35, 14}, {55, 14}, {51, 14},
        {5, 0},  {4, 0},  {57, 0}, {65, 0}, {69, 0}, {71, 0}, {-1, 0},
    };
    for (const auto& c : cases) {
        unsigned char slot = kUntouchedSlot;
        EXPECT_EQ(TranslateXPTToSlot(static_cast<XPTInput>(c.crosspoint), &slot), c.slot == 0 ? SYS_RANGE : SYS_OK)
            << c.crosspoint;
        EXPECT_EQ(slot, c.slot) << c.crosspoint;
    }
}

// ----- Card outputs.

TEST(SlotOutputs, theMECardAndSlot14OutputsReachTheirCrosspointsAndTheMECardsComeBack) {
    // The position in this list is the output index, counted from 0, while the way back counts
    // outputs from 1: index 4 gives crosspoint 57, which comes back as slot 8, output 5.
    const int meOutputs[] = {5, 7, 17, 53, 57, 61, 29, 37, 41};
    for (int index = 0; index < 9; ++index) {
        int crosspoint = kUntouchedSlot;
        EXPECT_EQ(TranslateSlotOutputToXPTInput(SlotNumber{8}, index, MODULE_ME, &crosspoint), SYS_OK);
        EXPECT_EQ(crosspoint, meOutputs[index]) << index;
        unsigned char slot = 0;
        unsigned char output = 0;
        EXPECT_EQ(TranslateXPTToSlotOutput(static_cast<XPTInput>(crosspoint), &slot, &output), SYS_OK);
        EXPECT_EQ(slot, 8) << index;
        EXPECT_EQ(output, index + 1) << index;
    }
    const int slot14Outputs[] = {35, 55, 51};
    for (int index = 0; index < 3; ++index) {
        int crosspoint = kUntouchedSlot;
        EXPECT_EQ(TranslateSlotOutputToXPTInput(SlotNumber{14}, index, MODULE_SYSTEM, &crosspoint), SYS_OK);
        EXPECT_EQ(crosspoint, slot14Outputs[index]) << index;
    }
}

TEST(SlotOutputs, refusesWrongModulesIndexesAndSlots) {
    const struct {
        int slot;
        int index;
        ModuleType module;
        int status;
        // What a refusal does to the number depends on its cause: a wrong module or a slot without
        // a mapping writes -1, but an index out of range leaves it alone. Callers have to go by
        // the status and not by the number.
        int crosspoint;
        const char* message;
    } cases[] = {
        {8, 0, MODULE_NATIVE_INPUT, SYS_WRONG_TYPE, -1, "SlotOut to XPT Input: Invalid ModuleType (1) for Slot 8\r\n"},
        {14, 0, MODULE_ME, SYS_WRONG_TYPE, -1, "SlotOut to XPT Input: Invalid ModuleType (0) for Slot 14\r\n"},
        {8, 9, MODULE_ME, SYS_RANGE, kUntouchedSlot, nullptr},
        {14, 3, MODULE_SYSTEM, SYS_RANGE, kUntouchedSlot, nullptr},
        {8, -1, MODULE_ME, SYS_RANGE, kUntouchedSlot, nullptr},
        {11, 0, MODULE_UNIVERSAL_OUTPUT, SYS_FAILURE, -1, "SlotOut to XPT Input: Change Map name not handled yet"},
    };
    for (const auto& c : cases) {
        MessageCapture capture;
        int crosspoint = kUntouchedSlot;
        EXPECT_EQ(TranslateSlotOutputToXPTInput(SlotNumber{c.slot}, c.index, c.module, &crosspoint), c.status)
            << Name(c.slot, c.index);
        EXPECT_EQ(crosspoint, c.crosspoint) << Name(c.slot, c.index);
        if (c.message != nullptr) {
            EXPECT_TRUE(capture.Contains(c.message)) << capture.All();
        }
    }
}

// A refused crosspoint still writes both results, slot 0 and output 1, so the output alone can
// pass for a real answer. 35 is refused although it is an output of slot 14.
TEST(SlotOutputs, onlyMECardOutputsTranslateBack) {
    for (int crosspoint : {35, 19, 69, 71}) {
        unsigned char slot = kUntouchedSlot;
        unsigned char output = kUntouchedSlot;
        EXPECT_EQ(TranslateXPTToSlotOutput(static_cast<XPTInput>(crosspoint), &slot, &output), SYS_RANGE);
        EXPECT_EQ(slot, 0) << crosspoint;
        EXPECT_EQ(output, 1) << crosspoint;
    }
}

// ----- The live frame: which card sits in slots 3 and 4, card states, connectors.

class LiveSlots : public testing::Test {
protected:
    // Building a Frame makes it the one GetFrame returns, and the translations find it there
    // instead of taking it as an argument. The fixture owns it for one test, so the plain TESTs
    // among these can run with no frame at all.
    void SetUp() override {
        frame = std::make_unique<Frame>();
        ASSERT_EQ(GetFrame(), frame.get());
    }
    static void Fit(int slot, ModuleType module) { GetFrameStatus()->SetSlotModuleType(SlotNumber{slot}, module); }
    static void Ready(CardStatus& card) { card.SetCardState(CardState{2}); }

    std::unique_ptr<Frame> frame;
};

TEST(CrosspointToSlotInput, needsTheFrame) {
    MessageCapture capture;
    unsigned char slot = kUntouchedSlot;
    unsigned char input = kUntouchedSlot;
    // A missing frame is noticed before anything is written: both results keep the sentinel,
    // unlike a refused crosspoint, which writes slot 0 and input 1.
    EXPECT_EQ(TranslateXPTToSlotInput(static_cast<XPTInput>(19), &slot, &input), SYS_MISSING_IF);
    EXPECT_EQ(slot, kUntouchedSlot);
    EXPECT_EQ(input, kUntouchedSlot);
    EXPECT_TRUE(capture.Contains("TranslateXPTToSlotInput Frame=NULL"));

    tag_eConnectorType connector = CONNECTOR_DVI;
    EXPECT_EQ(GetActiveConnectorFromXPT(static_cast<XPTInput>(19), &connector), SYS_MISSING_IF);
    EXPECT_EQ(connector, CONNECTOR_DVI);
}

TEST_F(LiveSlots, crosspointToSlotInputDependsOnTheCardsInSlots3And4) {
    const ModuleType N = MODULE_NATIVE_INPUT;
    const ModuleType U = MODULE_UNIVERSAL_INPUT;
    const struct {
        ModuleType slot3;
        ModuleType slot4;
        int crosspoint;
        int status;
        int slot;
        int input;
    } cases[] = {
        // Lines that belong to one input whatever is fitted; 18, 46, 32, 28, 8 and 12 are second lines.
        {N, N, 19, SYS_OK, 1, 1},
        {N, N, 39, SYS_OK, 2, 8},
        {U, U, 18, SYS_OK, 5, 1},
        {U, U, 46, SYS_OK, 5, 2},
        {U, U, 32, SYS_OK, 6, 1},
        {U, U, 28, SYS_OK, 6, 2},
        {U, U, 8, SYS_OK, 7, 1},
        {U, U, 12, SYS_OK, 7, 2},
        // Native card in slot 3, universal in slot 4.
        {N, U, 9, SYS_OK, 3, 5},
        {N, U, 1, SYS_OK, 3, 6},
        {N, U, 15, SYS_OK, 3, 8},
        {N, U, 56, SYS_OK, 3, 1}, // slot 3's own card decides its first four lines
        {N, U, 68, SYS_OK, 3, 4},
        {N, U, 54, SYS_OK, 4, 1},
        {N, U, 52, SYS_FAILURE, 4, 2},
        {N, U, 34, SYS_FAILURE, kUntouchedSlot, kUntouchedSlot},
        // Universal card in slot 3, native in slot 4.
        {U, N, 56, SYS_FAILURE, kUntouchedSlot, kUntouchedSlot},
        {U, N, 68, SYS_FAILURE, kUntouchedSlot, kUntouchedSlot},
        {U, N, 13, SYS_OK, 3, 2},
        {U, N, 1, SYS_FAILURE, 3, 1},
        {U, N, 44, SYS_OK, 4, 6},
        {U, N, 62, SYS_OK, 4, 7},
        {U, N, 48, SYS_OK, 4, 2},
        // No input card behind these.
        {N, N, 5, SYS_RANGE, 0, 1},
        {N, N, 35, SYS_RANGE, 0, 1},
        {N, N, 69, SYS_RANGE, 0, 1},
        {N, N, 71, SYS_RANGE, 0, 1},
        {N, N, -1, SYS_RANGE, 0, 1},
    };
    for (const auto& c : cases) {
        // Both slots are fitted again for each row, because the cards left by the row before would
        // decide the answer.
        Fit(3, c.slot3);
        Fit(4, c.slot4);
        unsigned char slot = kUntouchedSlot;
        unsigned char input = kUntouchedSlot;
        const std::string name = std::to_string(c.crosspoint) + " with " + Name(c.slot3, c.slot4);
        EXPECT_EQ(TranslateXPTToSlotInput(static_cast<XPTInput>(c.crosspoint), &slot, &input), c.status) << name;
        EXPECT_EQ(slot, c.slot) << name;
        EXPECT_EQ(input, c.input) << name;
    }
}

// The two directions agree on every input of every input card, for both kinds of card in slots 3 and 4.
TEST_F(LiveSlots, everyCardInputTranslatesToACrosspointAndBack) {
    // Native cards go into slots 1 to 4 with 8 inputs each, universal ones into 3 to 7 with 2
    // each, so 32 and then 10 inputs make the round trip.
    const struct {
        ModuleType module;
        int firstSlot;
        int lastSlot;
        int inputs;
    } fittings[] = {{MODULE_NATIVE_INPUT, 1, 4, 8}, {MODULE_UNIVERSAL_INPUT, 3, 7, 2}};
    for (const auto& fitting : fittings) {
        // The slots of one kind are fitted before the first translation, since the way back reads
        // the cards in slots 3 and 4 from the frame while the way out takes the module as an
        // argument.
        for (int slot = fitting.firstSlot; slot <= fitting.lastSlot; ++slot)
            Fit(slot, fitting.module);
        for (int slot = fitting.firstSlot; slot <= fitting.lastSlot; ++slot) {
            for (int input = 1; input <= fitting.inputs; ++input) {
                int crosspoint = kUntouchedSlot;
                bool meCardSource = false;
                ASSERT_EQ(TranslateSlotToXPTInput(SlotNumber{slot}, input, fitting.module, &crosspoint, &meCardSource),
                          SYS_OK);
                unsigned char backSlot = 0;
                unsigned char backInput = 0;
                EXPECT_EQ(TranslateXPTToSlotInput(static_cast<XPTInput>(crosspoint), &backSlot, &backInput), SYS_OK)
                    << Name(slot, input);
                EXPECT_EQ(backSlot, slot) << Name(slot, input) << " via " << crosspoint;
                EXPECT_EQ(backInput, input) << Name(slot, input) << " via " << crosspoint;
                unsigned char wiredSlot = 0;
                EXPECT_EQ(TranslateXPTToSlot(static_cast<XPTInput>(crosspoint), &wiredSlot), SYS_OK);
                EXPECT_EQ(wiredSlot, slot) << crosspoint;
            }
        }
    }
}

TEST_F(LiveSlots, activeConnectorIsBNCForNativeCardsAndTheChannelsOwnForUniversalOnes) {
    Fit(3, MODULE_UNIVERSAL_INPUT);
    Fit(5, MODULE_UNIVERSAL_INPUT);
    // Slot 5 is universal input card 2; its second channel uses the DVI connector.
    GetFrameSettings()->GetUICardSettings(2)->GetUIChannelSettings(1)->SetActiveConnector(CONNECTOR_DVI);
    GetFrameSettings()->GetUICardSettings(2)->GetUIChannelSettings(0)->SetActiveConnector(CONNECTOR_HD15);

    const struct {
        int crosspoint;
        int status;
        int connector;
    } cases[] = {
        {26, SYS_OK, CONNECTOR_DVI},  // slot 5 input 2
        {36, SYS_OK, CONNECTOR_HD15}, // slot 5 input 1
        {18, SYS_OK, CONNECTOR_HD15}, // its second line
        {19, SYS_OK, CONNECTOR_BNC},  // native card in slot 1
        {10, SYS_OK, CONNECTOR_BNC},  // slot 6 holds no universal card
        {1, SYS_FAILURE, kUntouchedSlot}, // not a line of the universal card in slot 3
        {5, SYS_RANGE, kUntouchedSlot},   // no input card
    };
    for (const auto& c : cases) {
        auto connector = static_cast<tag_eConnectorType>(kUntouchedSlot);
        EXPECT_EQ(GetActiveConnectorFromXPT(static_cast<XPTInput>(c.crosspoint), &connector), c.status) << c.crosspoint;
        EXPECT_EQ(connector, c.connector) << c.crosspoint;
    }
}

TEST(CardAvailability, withoutTheFrameNothingIsAvailableAndNoCardIsFound) {
    EXPECT_FALSE(CardAvailable(MODULE_ME, SlotNumber{8}));
    // With no frame FindCardInSlot writes nothing, while with a frame a slot without a ready card
    // gives MODULE_NONE. A caller must therefore initialise its variable.
    auto module = static_cast<ModuleType>(kUntouchedSlot);
    FindCardInSlot(SlotNumber{11}, &module);
    EXPECT_EQ(module, kUntouchedSlot);
}

TEST_F(LiveSlots, cardAvailabilityFollowsTheCardStatesOfOutputModules) {
    FrameStatus& status = *GetFrameStatus();
    EXPECT_FALSE(CardAvailable(MODULE_ME, SlotNumber{8})) << "no card is ready at first";
    Ready(status.GetMECardStatus().GetCardStatus());
    // Output cards and NAC cards both count from slot 11, so output card 1 answers for slot 12 and
    // NAC card 0 for slot 11. The kinds share these slots but keep separate states: a ready NAC in
    // 11 does not make an output card available there.
    Ready(status.GetUOCardStatus(1)->GetCardStatus()); // slot 12
    Ready(status.GetNACardStatus(0)->GetCardStatus()); // slot 11
    Ready(status.GetMVCardStatus().GetCardStatus());

    const struct {
        ModuleType module;
        int slot;
        bool available;
    } cases[] = {
        {MODULE_ME, 8, true},
        {MODULE_UNIVERSAL_OUTPUT, 12, true},
        {MODULE_UNIVERSAL_OUTPUT, 11, false},
        {MODULE_UNIVERSAL_OUTPUT, 14, false},
        {MODULE_NAC, 11, true},
        {MODULE_NAC, 12, false},
        {MODULE_NAC, 10, false},
        {MODULE_MULTIVIEWER, 0, true}, // the slot is not looked at
    };
    for (const auto& c : cases)
        EXPECT_EQ(CardAvailable(c.module, SlotNumber{c.slot}), c.available) << Name(c.module, c.slot);

    CtrlAuxOutElement aux;
    aux.InitUsingModuleSlotOutIndex(MODULE_NAC, SlotNumber{11}, 3, AUX_OUT_PGM);
    EXPECT_TRUE(CardAvailable(aux));
    aux.InitUsingModuleSlotOutIndex(MODULE_NAC, SlotNumber{13}, 3, AUX_OUT_PGM);
    EXPECT_FALSE(CardAvailable(aux));

    MessageCapture capture;
    EXPECT_FALSE(CardAvailable(MODULE_DVE, SlotNumber{9}));
    EXPECT_TRUE(capture.Contains("CardAvailable(), module 6 not supported"));
}

// No card is taken out again, so they are made ready from the lowest rank to the highest:
// multiviewer, output card, then NAC, and each answer for slot 11 must replace the one before. In
// the opposite order the first answer would hide the rest.
TEST_F(LiveSlots, findCardInSlotPrefersAuxOutputThenOutputThenMultiviewer) {
    FrameStatus& status = *GetFrameStatus();
    const auto found = [](int slot) {
        auto module = static_cast<ModuleType>(kUntouchedSlot);
        FindCardInSlot(SlotNumber{slot}, &module);
        return module;
    };
    EXPECT_EQ(found(11), MODULE_NONE);
    Ready(status.GetMVCardStatus().GetCardStatus());
    EXPECT_EQ(found(11), MODULE_MULTIVIEWER);
    EXPECT_EQ(found(12), MODULE_NONE) << "the multiviewer sits in slot 11 only";
    Ready(status.GetUOCardStatus(0)->GetCardStatus());
    EXPECT_EQ(found(11), MODULE_UNIVERSAL_OUTPUT);
    Ready(status.GetNACardStatus(0)->GetCardStatus());
    EXPECT_EQ(found(11), MODULE_NAC);
    Ready(status.GetUOCardStatus(2)->GetCardStatus());
    EXPECT_EQ(found(13), MODULE_UNIVERSAL_OUTPUT);
    EXPECT_EQ(found(8), MODULE_NONE);
    EXPECT_EQ(found(14), MODULE_NONE);
}

// ----- Records inside free-standing settings.

class SettingsRecords : public testing::Test {
protected:
    // Output 71 stands for no assignment here. Setting it on the four channels gives each test a
    // known start, in which only the routes it adds itself can be found.
    void SetUp() override {
        for (unsigned char card = 0; card < 2; ++card)
            for (unsigned char channel = 0; channel < 2; ++channel)
                Route(settings.get(), card, channel, 71);
    }
    static DVEChannelSettings* Channel(FrameSettings* in, unsigned char card, unsigned char channel) {
        return in->GetDVECardSettings(card)->GetDVEChannelSettings(channel);
    }
    static void Route(FrameSettings* in, unsigned char card, unsigned char channel, int output) {
        Channel(in, card, channel)->SetXPTOutput(static_cast<XPTOutput>(output));
    }
    static SrcSettings& KeyFrameSource(FrameSettings* in, unsigned char card, unsigned char channel,
                                       unsigned char keyFrame) {
        return Channel(in, card, channel)->GetDVEEffectSettings()->GetKeyFrameSettings(keyFrame)->GetSrcSettings();
    }
    KeySettings* Key(int me, int key) { return Key(settings.get(), me, key); }
    static KeySettings* Key(FrameSettings* in, int me, int key) {
        return in->GetMECardSettings().GetFMESettings(static_cast<unsigned char>(me))->GetKeySettings(key);
    }

    std::unique_ptr<FrameSettings> settings = std::make_unique<FrameSettings>();
};

TEST_F(SettingsRecords, dvePointersReachTheChannelAndItsKeyFrameSourcesWithinRange) {
    FrameSettings* s = settings.get();
    // The pointers lead into the given settings, so a write through them changes that object and
    // they must not outlive it. Card, channel and key frame each run from 0 to 1. A number past
    // that, or null settings, gives nullptr.
    EXPECT_EQ(GetDVEChnlSettingPointer(0, 0, s), Channel(s, 0, 0));
    EXPECT_EQ(GetDVEChnlSettingPointer(1, 1, s), Channel(s, 1, 1));
    EXPECT_EQ(GetDVEChnlSettingPointer(2, 0, s), nullptr);
    EXPECT_EQ(GetDVEChnlSettingPointer(0, 2, s), nullptr);
    EXPECT_EQ(GetDVEChnlSettingPointer(0, 0, nullptr), nullptr);

    SrcSettings* source = GetDVESrcSettingPointer(1, 0, 1, s);
    EXPECT_EQ(source, &KeyFrameSource(s, 1, 0, 1));
    EXPECT_EQ(source->GetDataLabel(), DL_DVESrc);
    EXPECT_EQ(GetDVESrcSettingPointer(1, 0, 2, s), nullptr);
    EXPECT_EQ(GetDVESrcSettingPointer(2, 0, 0, s), nullptr);
    EXPECT_EQ(GetDVESrcSettingPointer(0, 0, 0, nullptr), nullptr);
}

TEST_F(SettingsRecords, keyPointersNameTheBanksKeyersAndTheirSources) {
    FrameSettings* s = settings.get();
    // The half M/E has a single keyer, the DSK, so BANK_PGM ignores the key number, while BANK_ME1
    // refuses key 2.
    KeySettings* dsk = s->GetMECardSettings().GetHMESettings().GetDSKSettings()->GetKeySettings();
    EXPECT_EQ(GetKeySettingPointer(BANK_ME1, 1, s), Key(0, 1));
    EXPECT_EQ(GetKeySettingPointer(BANK_ME2, 0, s), Key(1, 0));
    EXPECT_EQ(GetKeySettingPointer(BANK_PGM, 1, s), dsk) << "the DSK whatever the key";
    EXPECT_EQ(GetKeySettingPointer(static_cast<BankEnum>(3), 0, s), nullptr);
    EXPECT_EQ(GetKeySettingPointer(BANK_ME1, 2, s), nullptr);
    EXPECT_EQ(GetKeySettingPointer(BANK_ME1, 0, nullptr), nullptr);

    auto label = static_cast<eDataLabel>(0);
    EXPECT_EQ(GetKeySrcPointer(BANK_ME2, 1, 0, s, &label), Key(1, 1)->GetAlphaSrcSettings());
    EXPECT_EQ(label, DL_AlphaSrc);
    EXPECT_EQ(GetKeySrcPointer(BANK_PGM, 0, 1, s, &label), dsk->GetFillSrcSettings());
    EXPECT_EQ(label, DL_FillSrc);
    // Input 0 is the alpha and 1 the fill, so 2 and -1 name neither. The label is reset for each
    // value, since a failed lookup must leave it alone.
    for (signed char which : {2, -1}) {
        label = static_cast<eDataLabel>(0);
        EXPECT_EQ(GetKeySrcPointer(BANK_ME1, 0, which, s, &label), nullptr);
        EXPECT_EQ(label, 0) << int{which};
    }
    EXPECT_EQ(GetKeySrcPointer(BANK_ME1, 0, 0, nullptr, &label), nullptr);
    EXPECT_EQ(label, 0);
}

TEST(SrcBuckets, indexesZeroTo75AreValid) {
    EXPECT_TRUE(IsSrcBucketIdxValid(0));
    EXPECT_TRUE(IsSrcBucketIdxValid(75));
    EXPECT_FALSE(IsSrcBucketIdxValid(76));
    EXPECT_FALSE(IsSrcBucketIdxValid(-1));
}

// IsKeyAssignedToDVE's answer, with sentinels where nothing may be written.
struct Assignment {
    // Found and mode begin with the opposite of a negative answer, true and on, so the tests see
    // that the function clears them itself. Card and channel begin with the sentinel because a
    // miss must not write them.
    bool found = true;
    signed char card = kUntouchedSlot;
    signed char channel = kUntouchedSlot;
    Mode mode = MODE_ON;
};

Assignment Assigned(BankEnum bank, signed char key, signed char which, FrameSettings* settings, bool check = false) {
    Assignment a;
    // The status is SYS_OK for a miss and for null settings too, so a caller must go by found.
    EXPECT_EQ(IsKeyAssignedToDVE(bank, key, which, settings, &a.found, &a.card, &a.channel, &a.mode, check), SYS_OK);
    return a;
}

TEST_F(SettingsRecords, aKeyerInputIsOnTheDVEChannelThatCarriesItsOutput) {
    Key(0, 0)->SetDVEMode(MODE_ON);
    // Output 57 is put on card 0 channel 1, and the search for the alpha of M/E 1 key 0, which has
    // the same output, must come back with 0 and 1. The mode reported is read from the keyer, not
    // from the channel.
    Route(settings.get(), 0, 1, 57); // M/E 1 key 1 alpha

    Assignment a = Assigned(BANK_ME1, 0, 0, settings.get());
    EXPECT_TRUE(a.found);
    EXPECT_EQ(a.card, 0);
    EXPECT_EQ(a.channel, 1);
    EXPECT_EQ(a.mode, MODE_ON) << "the keyer's DVE mode";

    Key(0, 0)->SetDVEMode(MODE_OFF);
    EXPECT_EQ(Assigned(BANK_ME1, 0, 0, settings.get()).mode, MODE_OFF);

    a = Assigned(BANK_ME1, 0, 1, settings.get());
    EXPECT_FALSE(a.found) << "the fill (67) is not routed";
    EXPECT_EQ(a.mode, MODE_OFF);
    EXPECT_EQ(a.card, kUntouchedSlot);
    EXPECT_EQ(a.channel, kUntouchedSlot);
}

TEST_F(SettingsRecords, theFirstChannelOfACardWinsAndCard1OverridesCard0) {
    // 41 on both channels of card 0 gives channel 0. Adding it to card 1 channel 1 changes the
    // answer to 1 and 1: inside a card the first match counts, but a match on the next card
    // replaces it.
    Route(settings.get(), 0, 0, 41); // M/E 2 key 2 alpha
    Route(settings.get(), 0, 1, 41);
    Assignment a = Assigned(BANK_ME2, 1, 0, settings.get());
    EXPECT_TRUE(a.found);
    EXPECT_EQ(a.card, 0);
    EXPECT_EQ(a.channel, 0);

    Route(settings.get(), 1, 1, 41);
    a = Assigned(BANK_ME2, 1, 0, settings.get());
    EXPECT_EQ(a.card, 1);
    EXPECT_EQ(a.channel, 1);
}

TEST_F(SettingsRecords, aKeyerWithoutAnOutputIsNeverFoundEvenOnUnassignedChannels) {
    // Every channel carries 71, which is also what a keyer outside the wiring translates to.
    Assignment a = Assigned(BANK_PGM, 1, 0, settings.get());
    // Comparing outputs alone would match here, 71 against 71, and name a channel. The keyer has
    // to be ruled out by its missing output.
    EXPECT_FALSE(a.found);
    EXPECT_EQ(a.card, kUntouchedSlot);

    a = Assigned(BANK_ME1, 0, 0, nullptr);
    EXPECT_FALSE(a.found);
    EXPECT_EQ(a.mode, MODE_OFF);
    EXPECT_EQ(a.card, kUntouchedSlot);
}

TEST_F(SettingsRecords, withCheckASelfFilledKeyerInDVEModeFindsItsFillOnTheAlphaPath) {
    // Only the alpha output, 53, is routed, while the question is about the fill. A self-filled
    // keyer uses its alpha as fill, so with check set the fill counts as being on the alpha's
    // channel. Each of the last four rows removes one condition: check, the luma or chroma type,
    // self fill, or DVE mode.
    Route(settings.get(), 1, 0, 53); // M/E 2 key 1 alpha
    KeySettings* key = Key(1, 0);
    const struct {
        KeyType type;
        Mode chroma;
        KeyFillType fill;
        Mode dve;
        bool check;
        bool found;
    } cases[] = {
        {KEY_LUMA, MODE_OFF, KEY_FILL_SELF, MODE_ON, true, true},
        {KEY_LINEAR, MODE_ON, KEY_FILL_SELF, MODE_ON, true, true}, // chroma keyer
        {KEY_LUMA, MODE_OFF, KEY_FILL_SELF, MODE_ON, false, false},
        {KEY_LINEAR, MODE_OFF, KEY_FILL_SELF, MODE_ON, true, false},
        {KEY_LUMA, MODE_OFF, KEY_FILL_SPLIT, MODE_ON, true, false},
        {KEY_LUMA, MODE_OFF, KEY_FILL_SELF, MODE_OFF, true, false},
    };
    int row = 0;
    for (const auto& c : cases) {
        key->SetType(c.type);
        key->SetChromaKeyMode(c.chroma);
        key->SetFillType(c.fill);
        key->SetDVEMode(c.dve);
        const Assignment a = Assigned(BANK_ME2, 0, 1, settings.get(), c.check);
        EXPECT_EQ(a.found, c.found) << "row " << row;
        if (c.found) {
            EXPECT_EQ(a.card, 1) << "row " << row;
        }
        ++row;
    }
}

// ----- Key sources routed through DVE channels.

SrcSettings XptSource(int crosspoint) {
    // The label DL_AlphaSrc lets the tests see whether a result is this record or a copy of a DVE
    // source, which has DL_DVESrc.
    SrcSettings source(0, DL_AlphaSrc);
    source.SetSrcType(SRC_TYPE_XPT);
    source.SetXPTInput(static_cast<XPTInput>(crosspoint));
    return source;
}

TEST_F(SettingsRecords, aKeySourceOnADVEOutputResolvesToThatChannelsKeyFrameSource) {
    FrameSettings* s = settings.get();
    const struct {
        int crosspoint;
        unsigned char card;
        unsigned char channel;
    } dveOutputs[] = {{4, 0, 0}, {0, 0, 1}, {20, 1, 0}, {30, 1, 1}};
    for (const auto& c : dveOutputs) {
        // A source on crosspoint 20 takes the output of card 1 channel 0, so the real picture is
        // what that channel's key frame takes. The lookup goes one step back and returns that
        // record instead of the key's own.
        SrcSettings source = XptSource(c.crosspoint);
        for (unsigned char keyFrame = 0; keyFrame < 2; ++keyFrame)
            EXPECT_EQ(GetActualKeySourcePointerForPreset(&source, keyFrame, s),
                      &KeyFrameSource(s, c.card, c.channel, keyFrame))
                << c.crosspoint;
    }

    SrcSettings notDVE = XptSource(19);
    EXPECT_EQ(GetActualKeySourcePointerForPreset(&notDVE, 0, s), &notDVE);
    for (SrcType type : {SRC_TYPE_MATTE, SRC_TYPE_TEST_PATTERN}) {
        // The crosspoint stays at 4, a DVE output, yet the type is no longer a crosspoint, so the
        // number must be ignored.
        SrcSettings source = XptSource(4);
        source.SetSrcType(type);
        EXPECT_EQ(GetActualKeySourcePointerForPreset(&source, 0, s), &source) << type;
    }
    // Missing settings give nullptr here, whereas GetActualKeySource falls back to the source it
    // was given.
    EXPECT_EQ(GetActualKeySourcePointerForPreset(&notDVE, 0, nullptr), nullptr);
    EXPECT_EQ(GetActualKeySourcePointerForPreset(nullptr, 0, s), nullptr);
}

TEST_F(SettingsRecords, aBucketKeySourceIsReportedAndStandsForItself) {
    MessageCapture capture;
    SrcSettings source = XptSource(4);
    source.SetSrcType(SRC_TYPE_BUCKET);
    EXPECT_EQ(GetActualKeySourcePointerForPreset(&source, 0, settings.get()), &source);
    EXPECT_TRUE(capture.Contains("GetActualKeySourcePointerForPreset: SrcType 3 not handled"));
}

TEST_F(SettingsRecords, actualKeySourceIsAWholeCopyOfTheRecordFound) {
    SrcSettings& dveSource = KeyFrameSource(settings.get(), 1, 1, 1);
    dveSource.UnSetAll();
    dveSource.SetMatteY(1234);
    dveSource.SetSrcBucket(7);

    const SrcSettings actual = GetActualKeySource(XptSource(30), 1, settings.get());
    EXPECT_EQ(actual.GetDataLabel(), DL_DVESrc);
    EXPECT_EQ(actual.GetMatteY(), 1234);
    EXPECT_EQ(actual.GetSrcBucket(), 7);
    EXPECT_EQ(FlaggedFields(actual), 2) << "its flags come along";

    const SrcSettings itself = GetActualKeySource(XptSource(30), 1, nullptr);
    EXPECT_EQ(itself.GetDataLabel(), DL_AlphaSrc) << "without settings the key source stands for itself";
    EXPECT_EQ(itself.GetXPTInput(), 30);
}

// A memory recall with its register's settings and the live ones.
class PresetKeySource : public SettingsRecords {
protected:
    void SetUp() override {
        // The base SetUp must come first, as it puts the live channels on 71. The register's
        // channels are left without a flagged assignment, which makes HandlePresetKeySource go by
        // the live ones until a test flags one.
        SettingsRecords::SetUp();
        recalled->UnSetAll();
        for (unsigned char card = 0; card < 2; ++card)
            for (unsigned char channel = 0; channel < 2; ++channel)
                Channel(recalled.get(), card, channel)->UnSetAll();
        // The numbers run Y, Cb, Cr, so Y is 100, Cb 200 and Cr 300.
        element.InitToMatte("Red", CtrlBusElement::kNoMatteSrc, 100, 200, 300);
        keySource.UnSetAll();
    }
    // Recalls into the alpha, input 0, of M/E 1 key 0. The call may write to keySource and
    // recalled, while the live settings must stay as they are.
    int Handle() { return HandlePresetKeySource(BANK_ME1, 0, 0, &keySource, recalled.get(), settings.get(), element); }

    std::unique_ptr<FrameSettings> recalled = std::make_unique<FrameSettings>();
    CtrlBusElement element;
    SrcSettings keySource{XptSource(19)};
};

TEST_F(PresetKeySource, aKeyerNotOnADVETakesTheElementWithEveryFieldFlagged) {
    EXPECT_EQ(Handle(), SYS_OK);
    EXPECT_EQ(keySource.GetSrcType(), SRC_TYPE_MATTE);
    EXPECT_EQ(keySource.GetMatteY(), 100);
    EXPECT_EQ(keySource.GetMatteCb(), 200);
    EXPECT_EQ(keySource.GetMatteCr(), 300);
    // Nine means that the lock is flagged too, unlike a plain CopyTranslatorFrame, which flags 8.
    EXPECT_EQ(FlaggedFields(keySource), 9);
}

TEST_F(PresetKeySource, aKeyerOnADVEInDVEModeFeedsTheChannelAndNamesItsOutput) {
    Route(settings.get(), 1, 0, 57); // the live assignment: M/E 1 key 1 alpha on DVE 2 channel 1
    Key(recalled.get(), 0, 0)->SetDVEMode(MODE_ON);
    // Taken by value before the call, or the comparisons at the end would compare the record with
    // itself.
    const SrcSettings live = KeyFrameSource(settings.get(), 1, 0, 0);

    EXPECT_EQ(Handle(), SYS_OK);
    // The element goes to the register's DVE channel, into both key frames, and the keyer itself
    // gets crosspoint 20, the output of card 1 channel 0. Putting the matte straight on the keyer
    // would bypass the DVE.
    for (unsigned char keyFrame = 0; keyFrame < 2; ++keyFrame) {
        const SrcSettings& fed = KeyFrameSource(recalled.get(), 1, 0, keyFrame);
        EXPECT_EQ(fed.GetSrcType(), SRC_TYPE_MATTE) << int{keyFrame};
        EXPECT_EQ(fed.GetMatteCr(), 300) << int{keyFrame};
    }
    EXPECT_EQ(keySource.GetSrcType(), SRC_TYPE_XPT);
    EXPECT_EQ(keySource.GetXPTInput(), 20);
    EXPECT_EQ(FlaggedFields(keySource), 9);
    EXPECT_EQ(KeyFrameSource(settings.get(), 1, 0, 0).GetSrcType(), live.GetSrcType()) << "the live settings stay";
    EXPECT_EQ(KeyFrameSource(settings.get(), 1, 0, 0).GetMatteCr(), live.GetMatteCr());
}

TEST_F(PresetKeySource, theRegistersOwnAssignmentAndKeyerModeWinWhenItHoldsThem) {
    Route(settings.get(), 1, 0, 57);
    // Both sides assign output 57, the live settings to card 1 channel 0 and the register to card
    // 0 channel 0. The register's choice gives 4, where the live one would give 20. For the DVE
    // mode the register has no flagged value yet, so the live keyer's setting applies.
    Route(recalled.get(), 0, 0, 57); // flags the register's assignment
    Key(0, 0)->SetDVEMode(MODE_ON);  // live keyer in DVE mode, register's keyer without a keyer field

    EXPECT_EQ(Handle(), SYS_OK);
    EXPECT_EQ(keySource.GetXPTInput(), 4) << "DVE 1 channel 1 from the register";
    EXPECT_EQ(KeyFrameSource(recalled.get(), 0, 0, 1).GetMatteY(), 100);

    // The first call left keySource on a crosspoint, and the second must rewrite it. With the
    // register's mode off, the matte goes straight to the keyer, though the DVE assignment still
    // stands.
    keySource.UnSetAll();
    Key(recalled.get(), 0, 0)->SetDVEMode(MODE_OFF); // the register's keyer now decides
    EXPECT_EQ(Handle(), SYS_OK);
    EXPECT_EQ(keySource.GetSrcType(), SRC_TYPE_MATTE);
}

// ----- Card output sources.

TEST_F(SettingsRecords, aCardOutputsProgramOrPreviewSourceIsCopiedWithItsFlags) {
    FrameSettings* s = settings.get();
    MECardSettings& meCard = s->GetMECardSettings();
    const struct {
        ModuleType module;
        int slot;
        int output;
        bool program;
        // Card numbers come from the slot: 12 is output card 12 - 11 = 1 and 13 is NAC card 2. The
        // M/E card is single and its slot is not looked at, as the row with slot 0 shows.
        SrcSettings* expected;
    } cases[] = {
        {MODULE_ME, 8, 2, true, meCard.GetAUXSettings(2)->GetAuxSrcSettings()},
        {MODULE_ME, 0, 5, false, meCard.GetAUXSettings(5)->GetPvwSrcSettings()},
        {MODULE_UNIVERSAL_OUTPUT, 12, 1, true, s->GetUOCardSettings(1)->GetUOChannelSettings(1)->GetSrcSettings()},
        {MODULE_UNIVERSAL_OUTPUT, 11, 0, false, s->GetUOCardSettings(0)->GetUOChannelSettings(0)->GetPvwSrcSettings()},
        {MODULE_NAC, 13, 7, false, s->GetNACardSettings(2)->GetAUXSettings(7)->GetPvwSrcSettings()},
        {MODULE_NAC, 11, 0, true, s->GetNACardSettings(0)->GetAUXSettings(0)->GetAuxSrcSettings()},
    };
    int marker = 30;
    for (const auto& c : cases) {
        const std::string name = Name(c.module, c.output);
        // One flag and a value of its own, 31 to 36, mark the expected record in each row, so
        // reading a neighbour would show.
        c.expected->UnSetAll();
        c.expected->SetXPTInput(static_cast<XPTInput>(++marker));
        SrcSettings target(5, DL_Src);
        // Flagging the whole target first shows that the copy replaces the flags instead of adding
        // to them: 1 is left, not 9.
        target.SetAll();
        EXPECT_EQ(TranslateModuleSlotOutToSrc(c.module, SlotNumber{c.slot}, c.output, &target, s, c.program), 1)
            << name;
        EXPECT_EQ(target.GetXPTInput(), marker) << name;
        EXPECT_EQ(target.GetDataLabel(), c.expected->GetDataLabel()) << name;
        EXPECT_EQ(target.GetInstance(), c.expected->GetInstance()) << name;
        EXPECT_EQ(FlaggedFields(target), 1) << name;
    }
}

TEST_F(SettingsRecords, outputsTheCardsDoNotHaveCopyNothing) {
    const struct {
        ModuleType module;
        int slot;
        int output;
        // A result of 1 means that module and slot were recognised, not that something was copied:
        // output 2 of an output card and output 8 of a NAC give 1 and leave the target alone. An
        // output number the M/E card lacks gives 0 instead.
        int result;
    } cases[] = {
        {MODULE_UNIVERSAL_OUTPUT, 12, 2, 1}, // named but beyond the card's outputs
        {MODULE_NAC, 11, 8, 1},
        {MODULE_ME, 8, 6, 0},
        {MODULE_ME, 8, -1, 0},
        {MODULE_UNIVERSAL_OUTPUT, 10, 0, 0},
        {MODULE_NAC, 14, 0, 0},
        {MODULE_NONE, 11, 0, 0},
        {MODULE_DVE, 9, 0, 0},
    };
    for (const auto& c : cases) {
        MessageCapture capture;
        SrcSettings target = XptSource(44);
        EXPECT_EQ(TranslateModuleSlotOutToSrc(c.module, SlotNumber{c.slot}, c.output, &target, settings.get(), true),
                  c.result)
            << Name(c.module, c.output);
        EXPECT_EQ(target.GetXPTInput(), 44) << Name(c.module, c.output);
        EXPECT_EQ(target.GetDataLabel(), DL_AlphaSrc) << Name(c.module, c.output);
        EXPECT_EQ(capture.Contains("TranslateModuleSlotOutToSrc(), module 6 not supported"), c.module == MODULE_DVE);
    }
    SrcSettings target;
    EXPECT_EQ(TranslateModuleSlotOutToSrc(MODULE_ME, SlotNumber{8}, 0, nullptr, settings.get(), true), 0);
    EXPECT_EQ(TranslateModuleSlotOutToSrc(MODULE_ME, SlotNumber{8}, 0, &target, nullptr, true), 0);
}

// ----- Source descriptions and records.

TEST(TranslatorFrameCopies, aDescriptionOrBusElementFillsAndFlagsTheSourceFieldsButNotTheLock) {
    sFrameInputStruct description;
    description.srcType = SRC_TYPE_TEST_PATTERN;
    description.srcBucket = 12;
    description.xptInput = static_cast<XPTInput>(33);
    description.testPattern = TP_GRAY;
    description.matteSrc = static_cast<MatteColorSrc>(2);
    description.matteY = 11;
    description.matteCb = 22;
    description.matteCr = 33;

    SrcSettings target;
    target.UnSetAll();
    EXPECT_EQ(CopyTranslatorFrame(description, &target), SYS_OK);
    EXPECT_EQ(target.GetSrcType(), SRC_TYPE_TEST_PATTERN);
    EXPECT_EQ(target.GetSrcBucket(), 12);
    EXPECT_EQ(target.GetXPTInput(), 33);
    EXPECT_EQ(target.GetTestPattern(), TP_GRAY);
    EXPECT_EQ(target.GetMatteSrc(), 2);
    EXPECT_EQ(target.GetMatteY(), 11);
    EXPECT_EQ(target.GetMatteCb(), 22);
    EXPECT_EQ(target.GetMatteCr(), 33);
    FlagCounter counter;
    target.CallIF(&counter);
    EXPECT_EQ(counter.fields, 8);
    EXPECT_FALSE(counter.locked);

    CtrlBusElement element;
    element.InitToMatte("M", static_cast<MatteColorSrc>(1), 40, 50, 60);
    // SetBucket adds a bucket number without changing the type, so the source filled below is
    // still a matte.
    element.SetBucket(9);
    SrcSettings fromElement;
    fromElement.UnSetAll();
    EXPECT_EQ(CopyTranslatorFrame(element, &fromElement), SYS_OK);
    EXPECT_EQ(fromElement.GetSrcType(), SRC_TYPE_MATTE);
    EXPECT_EQ(fromElement.GetMatteSrc(), 1);
    EXPECT_EQ(fromElement.GetMatteY(), 40);
    EXPECT_EQ(fromElement.GetMatteCb(), 50);
    EXPECT_EQ(fromElement.GetMatteCr(), 60);
    EXPECT_EQ(fromElement.GetSrcBucket(), 9);
    EXPECT_EQ(FlaggedFields(fromElement), 8);

    // The cast picks the overload, since with a description a bare nullptr would fit both the
    // SrcSettings and the sFrameInputStruct target. The element call compiles without one.
    EXPECT_EQ(CopyTranslatorFrame(description, static_cast<SrcSettings*>(nullptr)), SYS_MISSING_IF);
    EXPECT_EQ(CopyTranslatorFrame(element, nullptr), SYS_MISSING_IF);
}

TEST(TranslatorFrameCopies, aSourceRecordFillsEveryFieldOfADescription) {
    SrcSettings source;
    source.SetSrcType(SRC_TYPE_BUCKET);
    source.SetSrcBucket(70);
    source.SetXPTInput(static_cast<XPTInput>(45));
    source.SetTestPattern(TP_WHITE);
    source.SetMatteSrc(static_cast<MatteColorSrc>(3));
    source.SetMatteY(1);
    source.SetMatteCb(2);
    source.SetMatteCr(3);

    sFrameInputStruct description;
    EXPECT_EQ(CopyTranslatorFrame(source, &description), SYS_OK);
    EXPECT_EQ(description.srcType, SRC_TYPE_BUCKET);
    EXPECT_EQ(description.srcBucket, 70);
    EXPECT_EQ(description.xptInput, 45);
    EXPECT_EQ(description.testPattern, TP_WHITE);
    EXPECT_EQ(description.matteSrc, 3);
    EXPECT_EQ(description.matteY, 1);
    EXPECT_EQ(description.matteCb, 2);
    EXPECT_EQ(description.matteCr, 3);

    sFrameInputStruct copy;
    EXPECT_EQ(CopyTranslatorFrame(description, &copy), SYS_OK);
    EXPECT_EQ(copy.matteCb, 2);
    EXPECT_EQ(copy.srcBucket, 70);
}

TEST(StrStartsWith, comparesTheTextWithThePatternUpToItsSeparator) {
    // The pattern counts only up to the separator, so "M/E 1|Key" asks for "M/E 1". Letter case
    // matters, and a text shorter than the prefix fails. A pattern with no separator gives false
    // even for the same text, while a separator in first place leaves an empty prefix, which
    // matches.
    const struct {
        const char* text;
        const char* pattern;
        bool result;
    } cases[] = {
        {"M/E 1, Key 1", "M/E 1|Key", true},
        {"M/E 2, Key 1", "M/E 1|Key", false},
        {"M/E", "M/E 1|", false},
        {"m/e 1", "M/E 1|", false},
        {"M/E 1", "M/E 1", false},
        {"anything", "|x", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrStartsWith(c.text, c.pattern, '|'), c.result) << c.text << " vs " << c.pattern;
}

} // namespace
