/*
 * Checks the names the BusTranslator gives to crosspoints, test patterns, colour buckets and card
 * outputs, and when it announces a change. LabelFrame plays the frame: it supplies the colour
 * buckets and turns each announcement into a string, so the tests compare exact sequences. The
 * fixture connects it before initializing the translator, and this setup itself announces nothing.
 * Labels start from defaults that depend on slot and module, can be overwritten by setters with or
 * without an announcement, and can be reset for one slot or for all. The last part turns
 * crosspoints into number strings with a small lookup table in place of the translator.
 */
#include "foundation/DataDirFixture.h"
#include "live/BusTranslator.h"
#include "live/SourceLabels.h"
#include "model/Buckets.h"
#include "model/MECard.h"
#include "model/NACard.h"
#include "model/UOCard.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The frame root with its colour buckets; it records the announcements the labels make.
class LabelFrame : public BusTranslatorFrameIF, public BusFrameSettingsIF {
public:
    // The stubs that return 0 directly leave no trace, so an empty event list says nothing about
    // whether they were called.
    int BusStartStopChanges(bool) override { return 0; }
    int BusInputChanged(int button, bool left) override {
        return Add("input " + std::to_string(button) + (left ? " L" : " R"));
    }
    int BusLinearKeyInputChanged(int, bool) override { return 0; }
    int BusAuxOutputChanged(int) override { return 0; }
    int BusAuxOutputToBeCleared(int, eAuxBusOutputType, SlotNumber, ModuleType, int) override { return 0; }
    int BusXPTInputNameChanged(XPTInput input, const std::string& label) override {
        return Add("xpt " + std::to_string(input) + " " + label);
    }
    int BusAuxOutNameChanged(SlotNumber slot, ModuleType module, unsigned char output, const std::string& name,
                             bool program) override {
        return Add("name " + std::to_string(slot) + " " + std::to_string(module) + " " + std::to_string(output) + " " +
                   name + (program ? " pgm" : " pvw"));
    }
    // Clearing hasSettings makes the frame look as if it had no settings, which the colour test
    // uses for its missing-interface case.
    BusFrameSettingsIF* GetBusFrameSettings() override { return hasSettings ? this : nullptr; }
    BusFrameStatusIF* GetBusFrameStatus() override { return nullptr; }

    MECardSettings& GetMECardSettings() override { return me; }
    // Null for the output cards: these tests provide only the ME card and the buckets as settings.
    UOCardSettings* GetUOCardSettings(unsigned char) override { return nullptr; }
    NACardSettings* GetNACardSettings(unsigned char) override { return nullptr; }
    BucketsSettings& GetBucketsSettings() override { return buckets; }

    void SetColour(unsigned char bucket, unsigned short y, unsigned short cb, unsigned short cr) {
        ColorSettings& c = buckets.GetColorBuckets().GetBucket(bucket);
        c.SetY(y);
        c.SetCb(cb);
        c.SetCr(cr);
    }

    std::vector<std::string> events;
    bool hasSettings = true;
    MECardSettings me;
    BucketsSettings buckets;

private:
    int Add(const std::string& event) {
        events.push_back(event);
        return 0;
    }
};

class SourceLabelsTest : public DataDirTest {
protected:
    void SetUp() override {
        // The base class prepares its data directory before the translator is initialized.
        DataDirTest::SetUp();
        translator.SetFrame(&frame);
        translator.Initialize(0, false);
    }

    // The result code is dropped; "untouched" comes back when the lookup did not write to the
    // label.
    std::string Label(int input) {
        std::string label = "untouched";
        translator.GetXPTLabel(static_cast<XPTInput>(input), label);
        return label;
    }

    // Sets the module last seen in a slot as a loaded register would.
    void SetLastModule(int slot, ModuleType module) {
        const std::string text = "<BusTranslator Num=\"0\"><LastModule Num=\"" + std::to_string(slot) +
                                 "\"><SlotModuleType>" + std::to_string(module) +
                                 "</SlotModuleType></LastModule></BusTranslator>";
        // A fatal failure here leaves only this helper, and the calling test runs on.
        ASSERT_EQ(translator.LoadData(ParseStore(text).get(), false), SYS_OK);
    }

    BusTranslator translator;
    LabelFrame frame;
};

// The module matters only for inputs that belong to a card slot: 9 is U3-1 or N3-5 and 13 is U3-2
// or N3-7, while PGM or SB-1 stay the same. Crosspoints from 71 up and negative ones give four
// dashes.
TEST(SourceLabelDefaults, crossPointTestPatternAndBucketLabels) {
    const struct {
        int input;
        const char* universal;
        const char* native;
    } xpts[] = {
        {0, "9-2", "9-2"},    {5, "PGM", "PGM"},    {9, "U3-1", "N3-5"},   {13, "U3-2", "N3-7"}, {17, "CLN", "CLN"},
        {35, "SB-1", "SB-1"}, {45, "CLN2", "CLN2"}, {54, "U4-1", "N4-5"},  {62, "U4-2", "N4-7"}, {69, "CLN1", "CLN1"},
        {70, "VX4", "VX4"},   {71, "----", "----"}, {200, "----", "----"}, {-1, "----", "----"},
    };
    for (const auto& x : xpts) {
        std::string label;
        BusTranslator::GetDefaultXPTLabel(MODULE_UNIVERSAL_INPUT, static_cast<XPTInput>(x.input), label);
        EXPECT_EQ(label, x.universal) << x.input;
        BusTranslator::GetDefaultXPTLabel(MODULE_NATIVE_INPUT, static_cast<XPTInput>(x.input), label);
        EXPECT_EQ(label, x.native) << x.input;
    }

    const std::map<int, std::string> patterns = {{0, ""},     {1, "HRMP"}, {7, "75CB"},  {8, "GRAY"},
                                                 {12, "WHT"}, {13, "BLK"}, {16, "WSHV"}, {17, ""}};
    for (const auto& [pattern, expected] : patterns) {
        // Starting with "x" shows that numbers outside 1 to 16 empty the label instead of leaving
        // it alone.
        std::string label = "x";
        BusTranslator::GetTPLabel(static_cast<eTestPattern>(pattern), label);
        EXPECT_EQ(label, expected) << pattern;
    }
    const std::map<int, std::string> buckets = {{35, ""}, {36, "CLN"}, {37, "CLN1"}, {38, "CLN2"}, {39, ""}};
    for (const auto& [bucket, expected] : buckets) {
        std::string label = "x";
        BusTranslator::GetSrcBucketLabel(static_cast<unsigned short>(bucket), label);
        EXPECT_EQ(label, expected) << bucket;
    }
}

// Inputs 9 and 13 take their names from the module last seen in slot 3, while input 1 is N3-6 with
// either module. Loading the module changes no label by itself; InitInputNameTable has to be
// called for the slot afterwards.
TEST_F(SourceLabelsTest, slotLabelsFollowTheModuleLastSeenThere) {
    EXPECT_EQ(Label(9), "U3-1");
    EXPECT_EQ(Label(1), "N3-6");
    SetLastModule(3, MODULE_NATIVE_INPUT);
    translator.InitInputNameTable(static_cast<SlotNumber>(3));
    EXPECT_EQ(Label(9), "N3-5");
    EXPECT_EQ(Label(13), "N3-7");
    EXPECT_EQ(Label(1), "N3-6");
    // Each change re-announces the crosspoint buttons 1 to 10 of the left row (the stills 11 to 13 too), then itself.
    std::vector<std::string> expected;
    // Two changed labels with 13 buttons each make 2 * (13 + 1) = 28 events, the buttons before
    // the crosspoint's own event each time.
    for (const char* change : {"xpt 9 N3-5", "xpt 13 N3-7"}) {
        for (int button = 1; button <= 13; ++button)
            expected.push_back("input " + std::to_string(button) + " L");
        expected.push_back(change);
    }
    EXPECT_EQ(frame.events, expected);

    frame.events.clear();
    // The form without a slot resets the whole table and the remembered modules, and it does so
    // silently, although inputs 9 and 13 change back.
    translator.InitInputNameTable();
    EXPECT_EQ(Label(9), "U3-1") << "the defaults put the universal card back";
    EXPECT_EQ(translator.GetLastKnownModule(static_cast<SlotNumber>(3)), MODULE_UNIVERSAL_INPUT);
    EXPECT_TRUE(frame.events.empty());
}

// Setting the same text again is a success without an event. Bad input numbers and a null text are
// refused by their own codes, and the existing label stays as it was.
TEST_F(SourceLabelsTest, labelChangesAreAnnouncedOnceAndOnlyForTheMatrix) {
    EXPECT_EQ(translator.SetXPTLabel(static_cast<XPTInput>(71), "X", true), SYS_RANGE);
    EXPECT_EQ(Label(71), "untouched");
    EXPECT_EQ(translator.SetXPTLabel(static_cast<XPTInput>(5), "PGM", true), SYS_OK);
    EXPECT_EQ(translator.SetXPTLabel(static_cast<XPTInput>(-1), std::string("X"), true), SYS_RANGE);
    // The cast selects the overload that takes a character pointer, which has to catch null
    // itself.
    EXPECT_EQ(translator.SetXPTLabel(static_cast<XPTInput>(8), static_cast<const char*>(nullptr), true),
              SYS_NULL_ARGUMENT);
    EXPECT_TRUE(frame.events.empty());

    // Only button 2 of the left row shows a crosspoint now.
    for (int button = 1; button <= 13; ++button)
        if (button != 2)
            translator.SetInputInfo(button, CtrlBusElement(), false, true);
    // With the last argument false the label is stored but nothing is sent.
    translator.SetXPTLabel(static_cast<XPTInput>(8), "A VERY LONG CAMERA NAME", false);
    EXPECT_TRUE(frame.events.empty());
    EXPECT_EQ(Label(8), "A VERY LONG CAMERA NAME") << "no length limit";
    // The same input set with announcement on: the button comes first, then the crosspoint with
    // its new name.
    translator.SetXPTLabel(static_cast<XPTInput>(8), "GUEST", true);
    EXPECT_EQ(frame.events, (std::vector<std::string>{"input 2 L", "xpt 8 GUEST"}))
        << "every crosspoint button is re-announced, not only those showing input 8";
}

// A given matte source decides alone: 3 gives CB-4 although the values 1 2 3 match bucket 0. With
// -1 the values are compared with buckets 0 to 3 first and with the test patterns after that. The
// match is exact, so 32127 32768 32768 is TP8, but one more in the last value gives TP-X.
TEST_F(SourceLabelsTest, coloursAreNamedAfterTheirBucketOrTheirValues) {
    frame.SetColour(0, 1, 2, 3);
    frame.SetColour(1, 10, 20, 30);
    frame.SetColour(2, 4096, 32769, 32769);
    frame.SetColour(3, 11, 21, 31);
    frame.SetColour(4, 60158, 32768, 32768);
    const struct {
        int matteSrc;
        unsigned short y, cb, cr;
        const char* label;
    } cases[] = {
        {2, 0, 0, 0, "CB-3"},
        {3, 1, 2, 3, "CB-4"},
        {4, 0, 0, 0, "CB-X"},
        {-1, 1, 2, 3, "CB-1"},
        {-1, 4096, 32769, 32769, "CB-3"},
        {-1, 60158, 32768, 32768, "TP12"}, // bucket 4 is not matched
        {-1, 4096, 32770, 32770, "TP13"},
        {-1, 32127, 32768, 32768, "TP8"},
        {-1, 32127, 32768, 32769, "TP-X"},
    };
    for (const auto& c : cases) {
        std::string label;
        EXPECT_EQ(translator.GetColorBGLabel(static_cast<MatteColorSrc>(c.matteSrc), c.y, c.cb, c.cr, label), SYS_OK);
        EXPECT_EQ(label, c.label) << c.matteSrc << " " << c.y << " " << c.cb << " " << c.cr;
    }
    // With bucket 2 changed, the values that were labelled CB-3 above fall through to the test
    // pattern label.
    frame.SetColour(2, 0, 0, 0);
    std::string label;
    translator.GetColorBGLabel(CtrlBusElement::kNoMatteSrc, 4096, 32769, 32769, label);
    EXPECT_EQ(label, "BLK ");

    unsigned short y = 0, cb = 0, cr = 0;
    // Bucket 4 can be read by index even though the labels do not match it; 5 is the first index
    // out of range.
    EXPECT_EQ(translator.GetColorBGInfo(4, &y, &cb, &cr), SYS_OK);
    EXPECT_EQ(y + 0, 60158);
    EXPECT_EQ(translator.GetColorBGInfo(5, &y, &cb, &cr), SYS_RANGE);
    frame.hasSettings = false;
    EXPECT_EQ(translator.GetColorBGInfo(0, &y, &cb, &cr), SYS_MISSING_IF);
    // The values 1 2 3 gave CB-1 while the settings were there.
    translator.GetColorBGLabel(CtrlBusElement::kNoMatteSrc, 1, 2, 3, label);
    EXPECT_EQ(label, "TP-X") << "without frame settings no bucket is matched";
}

// Looking up a label and updating an element differ in three ways. The update cuts the text to
// eight characters, so "TWELVE CHARS" becomes "TWELVE C". It leaves a bucket element's "OLD" alone
// although the lookup finds CLN1. For an unassigned element it answers SYS_OK and writes four
// spaces, where the lookup reports SYS_NOT_FOUND.
TEST_F(SourceLabelsTest, busSourcesAreLabelledByTheirKind) {
    translator.SetXPTLabel(static_cast<XPTInput>(21), "TWELVE CHARS", false);
    CtrlBusElement xpt;
    xpt.InitToXPTInput("OLD", static_cast<XPTInput>(21), MODULE_NATIVE_INPUT);
    CtrlBusElement matte;
    matte.InitToMatte("OLD", static_cast<MatteColorSrc>(1), 0, 0, 0);
    CtrlBusElement pattern;
    pattern.InitToTestPattern("OLD", static_cast<eTestPattern>(3));
    CtrlBusElement bucket;
    bucket.InitToSrcBucket("OLD", 37, MODULE_NONE);
    CtrlBusElement unassigned;
    unassigned.SetLabel("OLD");
    const struct {
        CtrlBusElement element;
        int result;
        std::string label;
        std::string updated;
    } cases[] = {
        {xpt, SYS_OK, "TWELVE CHARS", "TWELVE C"},   {matte, SYS_OK, "CB-2", "CB-2"},
        {pattern, SYS_OK, "BARS", "BARS"},           {bucket, SYS_OK, "CLN1", "OLD"},
        {unassigned, SYS_NOT_FOUND, "    ", "    "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::string label;
        EXPECT_EQ(translator.GetLogicalButtonLabel(c.element, label), c.result);
        EXPECT_EQ(label, c.label);
        // The update writes into its argument and the table is const, so it works on a copy.
        CtrlBusElement element = c.element;
        EXPECT_EQ(translator.UpdateLogicalButtonLabel(element), SYS_OK);
        EXPECT_EQ(element.GetLabel(), c.updated);
    }
}

// In slots 11, 12 and 13 the NAC outputs count on from 23, 15 and 7: output 7 in slot 12 is 15 + 7
// = 22. The universal output card follows this scheme in slot 11, but in slots 12 and 13 it is
// named by slot and output + 1. An output number too high for its card, or a universal output card
// in slot 10, gives an empty name with SYS_OK; the DVE module gives SYS_NOT_FOUND.
TEST_F(SourceLabelsTest, outputNamesHaveDefaultsPerCard) {
    const struct {
        SlotNumber slot;
        ModuleType module;
        unsigned char output;
        const char* program;
        const char* preview;
        int result;
    } cases[] = {
        {static_cast<SlotNumber>(8), MODULE_ME, 0, "PGM 8-1", "PVW 8-1", SYS_OK},
        {static_cast<SlotNumber>(8), MODULE_ME, 5, "PGM 8-6", "PVW 8-6", SYS_OK},
        {static_cast<SlotNumber>(8), MODULE_ME, 6, "", "", SYS_OK},
        {static_cast<SlotNumber>(11), MODULE_NAC, 0, "AUX 23", "AUX P23", SYS_OK},
        {static_cast<SlotNumber>(12), MODULE_NAC, 7, "AUX 22", "AUX P22", SYS_OK},
        {static_cast<SlotNumber>(13), MODULE_NAC, 3, "AUX 10", "AUX P10", SYS_OK},
        {static_cast<SlotNumber>(13), MODULE_NAC, 8, "", "", SYS_OK},
        {static_cast<SlotNumber>(11), MODULE_UNIVERSAL_OUTPUT, 1, "AUX 24", "AUX P24", SYS_OK},
        {static_cast<SlotNumber>(12), MODULE_UNIVERSAL_OUTPUT, 0, "PGM 12-1", "PVW 12-1", SYS_OK},
        {static_cast<SlotNumber>(13), MODULE_UNIVERSAL_OUTPUT, 1, "PGM 13-2", "PVW 13-2", SYS_OK},
        {static_cast<SlotNumber>(10), MODULE_UNIVERSAL_OUTPUT, 0, "", "", SYS_OK},
        {static_cast<SlotNumber>(9), MODULE_DVE, 0, "", "", SYS_NOT_FOUND},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.slot) + " " + std::to_string(c.module) + " " + std::to_string(c.output));
        std::string program = "x", preview = "x";
        EXPECT_EQ(translator.GetAuxCardLabel(c.slot, c.module, c.output, program, true), c.result);
        translator.GetAuxCardLabel(c.slot, c.module, c.output, preview, false);
        // For a module without names only the result is checked, not what the label holds.
        if (c.result == SYS_OK) {
            EXPECT_EQ(program, c.program);
            EXPECT_EQ(preview, c.preview);
        }
    }
    EXPECT_TRUE(frame.events.empty());
}

// The last two arguments are announce and program. Card index 0 stands for slot 11 and 2 for slot
// 13, and the ME outputs are in slot 8. The repeated "STAGE L" adds no event, and neither do the
// silent name and the three calls out of range.
TEST_F(SourceLabelsTest, nameSettersAnnounceOnlyChanges) {
    EXPECT_EQ(translator.SetNACLabel(0, 3, "STAGE L", true, false), SYS_OK);
    EXPECT_EQ(translator.SetNACLabel(0, 3, "STAGE L", true, false), SYS_OK);
    translator.SetUOCLabel(2, 1, "PROJ", true, true);
    translator.SetMEAuxLabel(4, "REC", true, false);
    translator.SetMEAuxLabel(4, "SILENT", false, true);
    EXPECT_EQ(translator.SetNACLabel(3, 0, "X", true, true), SYS_RANGE);
    EXPECT_EQ(translator.SetUOCLabel(0, 2, "X", true, true), SYS_RANGE);
    EXPECT_EQ(translator.SetMEAuxLabel(6, "X", true, true), SYS_RANGE);
    EXPECT_EQ(frame.events,
              (std::vector<std::string>{"name 11 4 3 STAGE L pvw", "name 13 3 1 PROJ pgm", "name 8 0 4 REC pvw"}));
    std::string name;
    translator.GetNACLabel(0, 3, name, false);
    EXPECT_EQ(name, "STAGE L");
    // Program and preview names are kept apart: the program side still has its default, 23 + 3 =
    // 26.
    translator.GetNACLabel(0, 3, name, true);
    EXPECT_EQ(name, "AUX 26");

    frame.events.clear();
    // The reset announces names that differ from their default, including "SILENT", whose setting
    // was never announced. That is why output 4 of the ME card appears twice, once for program and
    // once for preview.
    translator.InitAllAuxNameTable(true);
    EXPECT_EQ(frame.events, (std::vector<std::string>{"name 11 4 3 AUX P26 pvw", "name 13 3 1 PGM 13-2 pgm",
                                                      "name 8 0 4 PGM 8-5 pgm", "name 8 0 4 PVW 8-5 pvw"}));
}

TEST_F(SourceLabelsTest, cardChangeResetsOnlyTheNamesAuxButtonsUse) {
    // Aux buttons 22 to 29 are the outputs of the aux-output card in slot 11; button 29 is taken away.
    translator.SetAuxOutInfo(29, CtrlAuxOutElement(), false);
    translator.SetNACLabel(0, 6, "USED", false, true);
    translator.SetNACLabel(0, 7, "UNUSED", false, true);
    translator.SetMEAuxLabel(0, "NOT THIS SLOT", false, true);
    translator.InitAuxNameTable(static_cast<SlotNumber>(11));
    // The 29 here is the output's name, 23 + 6, not the button number. Only the program name had
    // been changed, so there is no preview event.
    EXPECT_EQ(frame.events, std::vector<std::string>{"name 11 4 6 AUX 29 pgm"});
    std::string name;
    translator.GetNACLabel(0, 7, name, true);
    // Output 7 belongs to the same card but keeps its custom name, because no button shows it. The
    // ME name checked next stays because its slot was not reset.
    EXPECT_EQ(name, "UNUSED");
    translator.GetMEAuxLabel(0, name, true);
    EXPECT_EQ(name, "NOT THIS SLOT");
}

// The panel logic's tables as far as the examples need them.
class Tables : public XPTSourceTranslationIF {
public:
    // Knows input 26 alone, as input 2 of slot 5. On failure the outputs are left unwritten, so
    // callers must look at the result first.
    int TranslateXPTToSlotInput(XPTInput input, unsigned char* slot, unsigned char* cardInput) override {
        if (input != 26)
            return SYS_RANGE;
        *slot = 5;
        *cardInput = 2;
        return SYS_OK;
    }
    // Knows input 50 alone, as output 3 of slot 11. Its failure code differs from the one above,
    // and crosspoint 5 ends with this code in the MVR form.
    int TranslateXPTToSlotOutput(XPTInput input, unsigned char* slot, unsigned char* output) override {
        if (input != 50)
            return SYS_NOT_FOUND;
        *slot = 11;
        *output = 3;
        return SYS_OK;
    }
    int GetActiveConnectorFromXPT(XPTInput, tag_eConnectorType* connector) override {
        *connector = CONNECTOR_DVI;
        return SYS_OK;
    }
    ModuleType GetSlotModuleType(SlotNumber slot) override { return slot == 5 ? MODULE_UNIVERSAL_INPUT : MODULE_NAC; }
};

// The plain form handles card inputs only: 26 becomes slot 5, input 2, connector 3. The MVR form
// puts two more numbers in front and also covers outputs, where output 3 of slot 11 is written as
// 2. Inputs 35, 55 and 51 succeed although the tables do not know them, so their strings do not
// come from there. On failure the text stays "kept".
TEST(SourceStrings, crossPointsAsTheGuiNamesThem) {
    Tables tables;
    const struct {
        int input;
        int plainResult;
        const char* plain;
        int mvrResult;
        const char* mvr;
    } cases[] = {
        {26, SYS_OK, "5 2 3", SYS_OK, "0 2 5 2 3"},     {35, SYS_RANGE, "kept", SYS_OK, "1 32 14 0 1"},
        {55, SYS_RANGE, "kept", SYS_OK, "1 32 14 1 1"}, {51, SYS_RANGE, "kept", SYS_OK, "1 32 14 2 1"},
        {50, SYS_RANGE, "kept", SYS_OK, "1 4 11 2 1"},  {5, SYS_RANGE, "kept", SYS_NOT_FOUND, "kept"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        std::string text = "kept";
        EXPECT_EQ(TranslateXPTToString(static_cast<XPTInput>(c.input), text, tables), c.plainResult);
        EXPECT_EQ(text, c.plain);
        // Restores the marker, so the second call cannot pass on text left by the first.
        text = "kept";
        EXPECT_EQ(TranslateXPTToMVRStringWithModuleType(static_cast<XPTInput>(c.input), text, tables), c.mvrResult);
        EXPECT_EQ(text, c.mvr);
    }
}

} // namespace
