/*
 * Checks the conversions between crosspoint numbers, bank/key/input triples, card slots,
 * widescreen screens and the space-separated device strings. Each test runs a table of cases
 * through the functions and puts the case into most failure messages, so a broken row can be found
 * without a debugger. Keyer outputs and screens are converted in both directions, so the two
 * functions of a pair must agree. Out parameters are first filled with values that differ from
 * most results, which shows what a function wrote and what it left alone.
 */
#include "foundation/SysErrors.h"
#include "foundation/XPTTranslation.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The key and input are signed char because the reverse conversion takes pointers to that type.
// The output stays an int, so it can be compared with a result and cast to XPTOutput for the way
// back.
struct KeyerRow {
    BankEnum bank;
    signed char key;
    signed char input;
    int output;
};

// Every keyer input the frame wires to a crosspoint output.
constexpr KeyerRow kKeyers[] = {
    {BANK_ME1, 0, 0, 57}, {BANK_ME1, 0, 1, 67}, {BANK_ME1, 1, 0, 61}, {BANK_ME1, 1, 1, 55}, {BANK_ME2, 0, 0, 53},
    {BANK_ME2, 0, 1, 47}, {BANK_ME2, 1, 0, 41}, {BANK_ME2, 1, 1, 35}, {BANK_PGM, 0, 0, 66}, {BANK_PGM, 0, 1, 60},
};

// Each row makes a round trip: M/E 1, key 0, input 1 must give 67, and 67 must give back the same
// three values.
TEST(KeyerOutputs, everyKeyerInputHasItsOutputAndTranslatesBack) {
    for (const KeyerRow& row : kKeyers) {
        // std::to_string widens the signed char values to int; streamed directly they would print
        // as characters, not numbers.
        const std::string name =
            std::to_string(row.bank) + "/" + std::to_string(row.key) + "/" + std::to_string(row.input);
        EXPECT_EQ(TranslateBankKeyInfoToXPTOutput(row.bank, row.key, row.input), row.output) << name;
        BankEnum bank = BANK_PGM;
        // No row uses -1 for key or input, so a conversion that skipped either out parameter would
        // fail the comparisons below.
        signed char key = -1;
        signed char input = -1;
        EXPECT_TRUE(TranslateXPTOutputToBankKeyInfo(static_cast<XPTOutput>(row.output), &bank, &key, &input)) << name;
        EXPECT_EQ(bank, row.bank) << name;
        EXPECT_EQ(key, row.key) << name;
        EXPECT_EQ(input, row.input) << name;
    }
}

// A triple without an output answers 71, the number that the warning text in the next test calls
// unassigned.
TEST(KeyerOutputs, combinationsOutsideTheWiringGiveNone) {
    const struct {
        BankEnum bank;
        signed char key;
        signed char input;
    } cases[] = {
        {BANK_PGM, 1, 0}, // the DSK is the program bank's only keyer
        {BANK_ME1, 2, 0},
        {BANK_ME1, -1, 0},
        {BANK_ME2, 0, 2}, // alpha and fill only
        {static_cast<BankEnum>(3), 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TranslateBankKeyInfoToXPTOutput(c.bank, c.key, c.input), 71)
            << c.bank << "/" << int{c.key} << "/" << int{c.input};
}

// The out parameters start as M/E 1, key 1, input 0, each different from the expected program
// bank, key 0, input 1. The fallback must therefore really be written although the function
// returns false.
TEST(KeyerOutputs, anUnknownOutputWarnsAndAnswersTheDSKFill) {
    for (int output : {71, 5, 0}) {
        // A new capture for each output keeps the warning of one pass from satisfying the next.
        MessageCapture capture;
        BankEnum bank = BANK_ME1;
        signed char key = 1;
        signed char input = 0;
        EXPECT_FALSE(TranslateXPTOutputToBankKeyInfo(static_cast<XPTOutput>(output), &bank, &key, &input));
        EXPECT_EQ(bank, BANK_PGM);
        EXPECT_EQ(key, 0);
        EXPECT_EQ(input, 1);
        EXPECT_TRUE(capture.Contains("Warning TranslateXPTOutputToBankKeyInfo, eXPTOut=" + std::to_string(output) +
                                     ", (71=unassigned)"))
            << capture.All();
    }
}

// Both ends are included: 0 and 71 pass, 72 and -1 fail. As an input 71 is in range, though as an
// output it means unassigned.
TEST(CrossPointInputRange, acceptsTheMatrixInputsOnly) {
    const struct {
        int input;
        int status;
    } cases[] = {{0, SYS_OK}, {71, SYS_OK}, {72, SYS_RANGE}, {-1, SYS_RANGE}};
    for (const auto& c : cases)
        EXPECT_EQ(InRangeCrossPointInput(static_cast<XPTInput>(c.input)), c.status) << c.input;
}

// The screen number equals (slot - 11) * 2 + output, so slot 12, output 1 is screen 3.
TEST(WidescreenScreens, outputCardOutputsAreScreensInSlotAndOutputOrder) {
    const struct {
        int slot;
        int output;
        int screen;
    } cases[] = {{11, 0, 0}, {11, 1, 1}, {12, 0, 2}, {12, 1, 3}, {13, 0, 4}, {13, 1, 5}};
    for (const auto& c : cases) {
        const std::string name = std::to_string(c.slot) + "/" + std::to_string(c.output);
        EXPECT_EQ(TranslateUOCardChannelToWideScreenChannelEnum(SlotNumber{c.slot}, c.output), c.screen) << name;
        // Neither slot 0 nor output -5 occurs in the table, so both must be overwritten for the
        // checks to hold.
        SlotNumber slot{0};
        int output = -5;
        TranslateWideScreenChannelEnumToUOCardChannel(static_cast<eUOScreen>(c.screen), slot, output);
        EXPECT_EQ(slot, c.slot) << name;
        EXPECT_EQ(output, c.output) << name;
    }
}

// Slot 14, output 1 would come out as 7 if the numbering simply ran on; it must be no screen
// instead.
TEST(WidescreenScreens, anythingElseIsNoScreenAndNoScreenIsNoOutput) {
    const struct {
        int slot;
        int output;
    } outside[] = {{11, 2}, {11, -1}, {10, 0}, {14, 1}, {0, 0}};
    for (const auto& c : outside)
        EXPECT_EQ(TranslateUOCardChannelToWideScreenChannelEnum(SlotNumber{c.slot}, c.output), UO_SCREEN_NONE)
            << c.slot << "/" << c.output;

    // Starting from the valid pair 12/1 shows that an unknown screen clears both values to 0 and
    // -1 and does not leave the old ones standing.
    for (int screen : {6, 7, -1}) {
        SlotNumber slot{12};
        int output = 1;
        TranslateWideScreenChannelEnumToUOCardChannel(static_cast<eUOScreen>(screen), slot, output);
        EXPECT_EQ(slot, 0) << screen;
        EXPECT_EQ(output, -1) << screen;
    }
}

// Fields the parsers have not read keep what the caller put there.
constexpr int kUntouched = 99;

// The numbers are module, slot, channel and key frame. A missing or unreadable fourth number gives
// key frame 1 and still succeeds. With "6 9" the slot is already stored as 9 when the call fails,
// while module and channel keep 99, so a caller can't take the out parameters as unchanged after
// an error.
TEST(DeviceParsers, dveDeviceReadsThreeOrFourNumbersWithKeyFrameOneByDefault) {
    const struct {
        const char* device;
        int status;
        int module;
        int slot;
        int channel;
        int keyFrame;
    } cases[] = {
        {"6 10 1 3", SYS_OK, 6, 10, 1, 3},
        {"6 9 2", SYS_OK, 6, 9, 2, 1},
        {"6 9 2 x", SYS_OK, 6, 9, 2, 1},
        {"6 9", SYS_BAD_OPTION, kUntouched, 9, kUntouched, 1},
        {"DVE 6 9 2", SYS_BAD_OPTION, kUntouched, kUntouched, kUntouched, 1},
        {"", SYS_BAD_OPTION, kUntouched, kUntouched, kUntouched, 1},
    };
    for (const auto& c : cases) {
        auto module = static_cast<ModuleType>(kUntouched);
        int slot = kUntouched;
        int channel = kUntouched;
        int keyFrame = kUntouched;
        EXPECT_EQ(ConvertDeviceToDVEParams(c.device, &module, &slot, &channel, &keyFrame), c.status) << c.device;
        EXPECT_EQ(module, c.module) << c.device;
        EXPECT_EQ(slot, c.slot) << c.device;
        EXPECT_EQ(channel, c.channel) << c.device;
        EXPECT_EQ(keyFrame, c.keyFrame) << c.device;
    }
}

// There is no default for the output here: "3 11" fails, with the slot stored and the other two
// left at 99. Numbers after the third are ignored, as in "3 11 1 7".
TEST(DeviceParsers, outputDeviceNeedsAllThreeNumbers) {
    const struct {
        const char* device;
        int status;
        int module;
        int slot;
        int output;
    } cases[] = {
        {"3 12 2", SYS_OK, 3, 12, 2},
        {"3 11 1 7", SYS_OK, 3, 11, 1},
        {"3 11", SYS_BAD_OPTION, kUntouched, 11, kUntouched},
        {"out", SYS_BAD_OPTION, kUntouched, kUntouched, kUntouched},
    };
    for (const auto& c : cases) {
        auto module = static_cast<ModuleType>(kUntouched);
        int slot = kUntouched;
        int output = kUntouched;
        EXPECT_EQ(ConvertDeviceToUOCParams(c.device, &module, &slot, &output), c.status) << c.device;
        EXPECT_EQ(module, c.module) << c.device;
        EXPECT_EQ(slot, c.slot) << c.device;
        EXPECT_EQ(output, c.output) << c.device;
    }
}

// DVE cards 1 and 2 map to slots 9 and 10, and output cards 1 to 3 to slots 11 to 13; a higher
// card gives slot 0. A slot passed in directly is written as it is, even 42.
TEST(DeviceStrings, areBuiltFromCardsAndSlotsWithZeroesTakenAsOne) {
    const struct {
        QString device;
        const char* expected;
    } cases[] = {
        {TranslateDVECardToString(2, 1, 3), "6 10 1 3"},
        {TranslateDVECardToString(0, 0, 0), "6 9 1 1"},
        {TranslateDVECardToString(3, 1, 1), "6 0 1 1"},
        {TranslateDVESlotToString(SlotNumber{10}, 2, 2), "6 10 2 2"},
        {TranslateDVESlotToString(SlotNumber{10}, 0, 0), "6 10 1 1"},
        {TranslateDVESlotToString(SlotNumber{42}, 1, 1), "6 42 1 1"},
        {TranslateUOCCardToString(1, 2), "3 11 2"},
        {TranslateUOCCardToString(3, 1), "3 13 1"},
        {TranslateUOCCardToString(4, 1), "3 0 1"},
        {TranslateUOCCardToString(0, 0), "3 11 1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.device.toStdString(), c.expected);

    // The capture starts after the table has been built, so only the calls below can supply the
    // messages. Every argument given as zero must be reported by its own message.
    MessageCapture capture;
    TranslateDVECardToString(0, 0, 0);
    EXPECT_TRUE(capture.Contains("TranslateDVECardToString called with uiCardNum = 0")) << capture.All();
    EXPECT_TRUE(capture.Contains("TranslateDVECardToString called with uiChnlNum = 0"));
    EXPECT_TRUE(capture.Contains("TranslateDVECardToString called with uiKeyFrameNum = 0"));
    capture.Clear();
    TranslateUOCCardToString(0, 0);
    EXPECT_TRUE(capture.Contains("TranslateUOCCardToString called with uiCardNum = 0")) << capture.All();
    EXPECT_TRUE(capture.Contains("TranslateUOCCardToString called with uiChnlNum = 0"));
    capture.Clear();
    TranslateDVESlotToString(SlotNumber{9}, 0, 0);
    EXPECT_TRUE(capture.Contains("TranslateDVESlotToString called with uiChnlNum = 0")) << capture.All();
    EXPECT_TRUE(capture.Contains("TranslateDVESlotToString called with uiKeyFrameNum = 0"));
}

} // namespace
