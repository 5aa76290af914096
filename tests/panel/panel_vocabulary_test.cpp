/*
 * Pins down the small conversion functions of the panel vocabulary: range checks, panel type
 * texts, bank and panel type translation, and colour reduction. The translations are driven from
 * tables, one row per case, with the message log captured to see whether an invalid value was
 * reported. Nothing is shared between the tests.
 */
#include "foundation/SysErrors.h"
#include "panel/PanelVocabulary.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PanelVocabulary, rangeChecksAcceptOnlyTheEnumerationsMembers) {
    for (int value : {0, 5, 6})
        EXPECT_EQ(InRange_eLEDValue_Enum(value), SYS_OK) << value;
    for (int value : {-1, 7})
        EXPECT_EQ(InRange_eLEDValue_Enum(value), SYS_RANGE) << value;
    EXPECT_EQ(InRange_eButtonState_Enum(0), SYS_OK);
    EXPECT_EQ(InRange_eButtonState_Enum(1), SYS_OK);
    EXPECT_EQ(InRange_eButtonState_Enum(2), SYS_RANGE);
    EXPECT_EQ(InRange_eButtonState_Enum(-1), SYS_RANGE);
}

TEST(PanelVocabulary, panelTypesHaveTheirTexts) {
    EXPECT_STREQ(PanelTypeToString(HALF_MIXER_PANEL), "HALF_MIXER_PANEL");
    EXPECT_STREQ(PanelTypeToString(EMEM_PANEL), "EMEM_PANEL");
    EXPECT_STREQ(PanelTypeToString(PANEL_TYPE_DONT_CARE), "PANEL_TYPE_DONT_CARE");
    // 13 and -1 are outside the known types and still have to give a printable text, not a null
    // pointer.
    EXPECT_STREQ(PanelTypeToString(static_cast<ePanelType>(13)), "Unknown panel type");
    EXPECT_STREQ(PanelTypeToString(static_cast<ePanelType>(-1)), "Unknown panel type");
}

TEST(PanelVocabulary, banksAndPanelTypesTranslateBothWays) {
    // The key passed in is 1 in each row. Banks 0 and 1 keep it, bank 2 turns it into 0. Bank 3
    // ends with the same values as bank 2, so the message alone tells the two apart.
    const struct {
        int bank;
        signed char key;
        ePanelType type;
        int instance;
        signed char keyOut;
        const char* message;
    } toPanel[] = {
        {0, 1, MIXER_PANEL, 0, 1, nullptr},
        {1, 1, MIXER_PANEL, 1, 1, nullptr},
        {2, 1, HALF_MIXER_PANEL, 0, 0, nullptr},
        {3, 1, HALF_MIXER_PANEL, 0, 0, "TranslateBankEnumToPanelType: Passed invalid eBank 3 1"},
    };
    for (const auto& c : toPanel) {
        MessageCapture capture;
        // None of these start values is expected by a row, so an output the function leaves
        // unwritten shows up as a failure.
        ePanelType type = PANEL_TYPE_DONT_CARE;
        int instance = -1;
        signed char key = -1;
        TranslateBankEnumToPanelType(static_cast<BankEnum>(c.bank), c.key, &type, &instance, &key);
        EXPECT_EQ(type, c.type) << c.bank;
        EXPECT_EQ(instance, c.instance) << c.bank;
        EXPECT_EQ(key, c.keyOut) << c.bank;
        // A row without a message looks for the common words "Passed invalid" and expects them to
        // be absent; a row with one expects its exact text.
        EXPECT_EQ(capture.Contains(c.message ? c.message : "Passed invalid"), c.message != nullptr) << c.bank;
    }

    // The instance is not limited to 0 and 1: a mixer panel with 5 still gives BANK_ME2, and the
    // half mixer ignores its 3. An aux panel has no bank, so it falls back to BANK_PGM with key 0
    // and is reported.
    const struct {
        ePanelType type;
        int instance;
        BankEnum bank;
        signed char keyOut;
        bool reported;
    } toBank[] = {
        {HALF_MIXER_PANEL, 3, BANK_PGM, 0, false},
        {MIXER_PANEL, 0, BANK_ME1, 1, false},
        {MIXER_PANEL, 5, BANK_ME2, 1, false},
        {AUX_PANEL, 4, BANK_PGM, 0, true},
    };
    for (const auto& c : toBank) {
        MessageCapture capture;
        BankEnum bank = static_cast<BankEnum>(-1);
        signed char key = -1;
        TranslatePanelTypeToBankEnum(c.type, c.instance, 1, &bank, &key);
        EXPECT_EQ(bank, c.bank) << c.type << "/" << c.instance;
        EXPECT_EQ(key, c.keyOut) << c.type << "/" << c.instance;
        EXPECT_EQ(capture.Contains("TranslatePanelTypeToBankEnum: Passed invalid PanelType 2 4"), c.reported);
    }
}

TEST(PanelVocabulary, aSingleColourLampTakesTheBrightestComponent) {
    EXPECT_EQ(TranslateRGBColorToSingleColor({10, 200, 30}), 200);
    EXPECT_EQ(TranslateRGBColorToSingleColor({0, 0, 0}), 0);
    EXPECT_EQ(TranslateRGBColorToSingleColor({255, 1, 254}), 255);
    // The start value 9 differs from each expected result, so opacity 0 proves that the conversion
    // writes it too.
    tagRGBA rgba{9, 9, 9, 9};
    ChangeRGBColorToRGBAColor({1, 2, 3}, &rgba);
    EXPECT_EQ(rgba.opacity, 0);
    EXPECT_EQ(rgba.red, 1);
    EXPECT_EQ(rgba.green, 2);
    EXPECT_EQ(rgba.blue, 3);
}

TEST(PanelVocabulary, theSmallerPanelIsTheOneThatRuns) {
    EXPECT_EQ(GetPanelHWType(), CTRL_HW_ZRV530);
    EXPECT_FALSE(IsThisABigController());
}

} // namespace
