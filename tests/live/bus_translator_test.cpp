/*
 * Checks BusTranslator, which ties panel buttons to sources, aux buttons to card outputs, and
 * crosspoints and outputs to names. A button has four maps: an input and a linear key for the left
 * and for the right row. Setters change the state and, when asked and after Initialize, call the
 * frame; FakeFrame writes such calls down as short texts, so tests compare lists of strings. Save
 * and Load use a file in the data directory, SaveData and LoadData an XML store, and CopyData
 * takes parts from another translator, with enable flags choosing which.
 */
#include "foundation/DataDirFixture.h"
#include "foundation/SystemVars.h"
#include "live/BusTranslator.h"
#include "model/Buckets.h"
#include "model/MECard.h"
#include "model/NACard.h"
#include "model/UOCard.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Reduces an element to the fields that count for its source type, so the label is not seen and
// needs a check of its own. The input type is tested first because an unassigned element may still
// hold an old crosspoint. Black is a matte without a colour source at exactly 4096/32769/32769;
// other colours give just "matte".
std::string Describe(const CtrlBusElement& e) {
    if (e.GetInputType() != BUS_INPUT_ASSIGNED)
        return "unassigned";
    switch (e.GetSrcType()) {
    case SRC_TYPE_XPT:
        return "xpt " + std::to_string(e.GetXPTInput()) + " mod " + std::to_string(e.GetModuleType());
    case SRC_TYPE_MATTE:
        if (e.GetMatteSrc() == CtrlBusElement::kNoMatteSrc && e.GetMatteY() == 4096 && e.GetMatteCb() == 32769 &&
            e.GetMatteCr() == 32769)
            return "black";
        return "matte";
    case SRC_TYPE_TEST_PATTERN:
        return "tp " + std::to_string(e.GetTestPattern());
    case SRC_TYPE_BUCKET:
        return "bkt " + std::to_string(e.GetSrcBucket());
    }
    return "?";
}

CtrlBusElement TranslatorCrossPoint(const char* label, int input, ModuleType module) {
    CtrlBusElement e;
    e.InitToXPTInput(label, static_cast<XPTInput>(input), module);
    return e;
}

CtrlAuxOutElement AuxOutput(ModuleType module, int slot, unsigned short index, eAuxBusOutputType type) {
    CtrlAuxOutElement e;
    e.InitUsingModuleSlotOutIndex(module, static_cast<SlotNumber>(slot), index, type);
    return e;
}

std::string Side(bool left) {
    return left ? " L" : " R";
}

// Real records behind the frame's interface, so the pointers the translator finds can be compared
// with the addresses of these members. There are three cards of each output kind; an index of 3 or
// more gives a null pointer.
class FakeSettings : public BusFrameSettingsIF {
public:
    MECardSettings& GetMECardSettings() override { return me; }
    UOCardSettings* GetUOCardSettings(unsigned char index) override { return index < 3 ? &uoc[index] : nullptr; }
    NACardSettings* GetNACardSettings(unsigned char index) override { return index < 3 ? &nac[index] : nullptr; }
    BucketsSettings& GetBucketsSettings() override { return buckets; }

    MECardSettings me;
    UOCardSettings uoc[3];
    NACardSettings nac[3];
    BucketsSettings buckets;
};

// The array has no initial values of its own, so the constructor must fill it. A test that wants
// the frame to report a card in a slot sets that entry itself. Slots go from 0 to 14 and index the
// array directly.
class FakeStatus : public BusFrameStatusIF {
public:
    FakeStatus() {
        for (ModuleType& m : modules)
            m = MODULE_NONE;
    }
    ModuleType GetSlotModuleType(SlotNumber slot) const override { return modules[slot]; }
    MECardStatus& GetMECardStatus() override { return me; }
    UOCardStatus* GetUOCardStatus(unsigned char index) override { return index < 3 ? &uoc[index] : nullptr; }
    NACardStatus* GetNACardStatus(unsigned char index) override { return index < 3 ? &nac[index] : nullptr; }

    ModuleType modules[15];
    MECardStatus me;
    UOCardStatus uoc[3];
    NACardStatus nac[3];
};

// The frame root: records every announcement as a short text.
class FakeFrame : public BusTranslatorFrameIF {
public:
    // Start and stop are recorded like the other calls, so a test can see that a group of changes
    // lies between them.
    int BusStartStopChanges(bool start) override { return Add(start ? "start" : "stop"); }
    int BusInputChanged(int button, bool left) override { return Add("input " + std::to_string(button) + Side(left)); }
    int BusLinearKeyInputChanged(int button, bool left) override {
        return Add("lk " + std::to_string(button) + Side(left));
    }
    int BusAuxOutputChanged(int aux) override { return Add("aux " + std::to_string(aux)); }
    // The text holds aux button, output type, slot, module and output, in this order: "clear 4 1
    // 13 3 0" is button 4 losing the program side (1) of output 0 on the module 3 card in slot 13.
    int BusAuxOutputToBeCleared(int aux, eAuxBusOutputType type, SlotNumber slot, ModuleType module,
                                int output) override {
        return Add("clear " + std::to_string(aux) + " " + std::to_string(type) + " " + std::to_string(slot) + " " +
                   std::to_string(module) + " " + std::to_string(output));
    }
    int BusXPTInputNameChanged(XPTInput input, const std::string& label) override {
        return Add("xpt " + std::to_string(input) + " " + label);
    }
    int BusAuxOutNameChanged(SlotNumber slot, ModuleType module, unsigned char output, const std::string& name,
                             bool program) override {
        return Add("name " + std::to_string(slot) + " " + std::to_string(module) + " " + std::to_string(output) + " " +
                   name + (program ? " pgm" : " pvw"));
    }
    BusFrameSettingsIF* GetBusFrameSettings() override { return &settings; }
    BusFrameStatusIF* GetBusFrameStatus() override { return hasStatus ? &status : nullptr; }

    // Without the re-announcements of every crosspoint button that follow a label change.
    std::vector<std::string> WithoutRefresh() const {
        // Drops an input event when nothing but input events stands between it and the next xpt
        // event. In "input 2 L, lk 2 L, input 9 L, xpt 1 N3-6" the first stays, because lk ends
        // its run, and "input 9 L" goes. A genuine input change directly in front of such a run
        // would be dropped too, so tests that need one must look at events itself.
        std::vector<std::string> kept;
        for (std::size_t i = 0; i < events.size(); ++i) {
            const bool refresh = events[i].rfind("input ", 0) == 0 && FollowedByLabel(i);
            if (!refresh)
                kept.push_back(events[i]);
        }
        return kept;
    }

    std::vector<std::string> events;
    FakeSettings settings;
    FakeStatus status;
    bool hasStatus = true;

private:
    // Returns 0 so that the translator sees each announcement as accepted.
    int Add(const std::string& event) {
        events.push_back(event);
        return 0;
    }
    // Walks forward from the event after i: an xpt event answers yes, another kind than input
    // answers no, and so does the end of the list.
    bool FollowedByLabel(std::size_t i) const {
        for (std::size_t j = i + 1; j < events.size(); ++j) {
            if (events[j].rfind("xpt ", 0) == 0)
                return true;
            if (events[j].rfind("input ", 0) != 0)
                return false;
        }
        return false;
    }
};

class BusTranslatorTest : public DataDirTest {
protected:
    void SetUp() override {
        // The override replaces the base version, so the data directory has to be set up by this
        // explicit call.
        DataDirTest::SetUp();
        // The assign button lives in the global system variables, outside the translator, and a
        // test may change it. Its value is kept here and written back in TearDown, so that the
        // next test starts from the same one.
        ASSERT_EQ(GetSystemVars()->GetAssignButtonInfo(&m_assign), SYS_OK);
        // The frame is attached before a test calls Initialize, so a list that is still empty
        // afterwards proves that Initialize is silent.
        translator.SetFrame(&frame);
    }
    void TearDown() override { GetSystemVars()->SetAssignButtonInfo(m_assign); }

    // The result code is not looked at: for a button out of range GetInputInfo marks the element
    // unassigned, and that is the text returned. Tests that care about the code call the
    // translator directly.
    std::string Input(int button, bool left) {
        CtrlBusElement e;
        translator.GetInputInfo(button, &e, left);
        return Describe(e);
    }
    std::string LinearKey(int button, bool left) {
        CtrlBusElement e;
        translator.GetLinearKeyFillInputInfo(button, &e, left);
        return Describe(e);
    }
    // The four maps of one button: left input, left linear key, right input, right linear key.
    std::vector<std::string> AllMaps(int button) {
        return {Input(button, true), LinearKey(button, true), Input(button, false), LinearKey(button, false)};
    }
    std::string File() const { return DataFile("BusTranslator.txt"); }

    BusTranslator translator;
    FakeFrame frame;

private:
    CtrlBusElement m_assign;
};

TEST_F(BusTranslatorTest, defaultMaps) {
    EXPECT_EQ(translator.Initialize(0, false), 1);
    using V = std::vector<std::string>;
    const std::string un = "unassigned";
    // The rows sit at the borders of the groups: 1 to 10 are universal inputs, 11 to 13 have
    // module 32, and 14 and 60 enclose the unassigned range. Above that the maps differ within one
    // button: 71 has crosspoint 53 as input but black as linear key, and 73 is black in the right
    // input alone.
    const struct {
        int button;
        V maps;
    } cases[] = {
        {0, {"black", "black", "black", "black"}},
        {1, {"xpt 9 mod 2", un, un, un}},
        {10, {"xpt 22 mod 2", un, un, un}},
        {11, {"xpt 35 mod 32", un, un, un}},
        {13, {"xpt 51 mod 32", un, un, un}},
        {14, {un, un, un, un}},
        {60, {un, un, un, un}},
        {61, {"xpt 53 mod 0", "xpt 53 mod 0", "xpt 53 mod 0", "xpt 53 mod 0"}},
        {62, {"xpt 29 mod 0", "xpt 29 mod 0", "xpt 29 mod 0", "xpt 29 mod 0"}},
        {65, {"black", "black", "black", "black"}},
        {71, {"xpt 53 mod 0", "black", "xpt 53 mod 0", "black"}},
        {72, {"xpt 5 mod 0", "xpt 5 mod 0", "xpt 5 mod 0", "xpt 5 mod 0"}},
        {73, {"xpt 17 mod 0", "xpt 17 mod 0", "black", "xpt 17 mod 0"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AllMaps(c.button), c.maps) << "button " << c.button;

    // Two labels for each of the slots 3 to 7, then three for module 32. Buttons start at 1, so
    // button 3 belongs to labels[2], which is U4-1.
    const char* const labels[] = {"U3-1", "U3-2", "U4-1", "U4-2", "U5-1", "U5-2", "U6-1",
                                  "U6-2", "U7-1", "U7-2", "SB-1", "SB-2", "SB-3"};
    for (int button = 1; button <= 13; ++button) {
        CtrlBusElement e;
        translator.GetInputInfo(button, &e, true);
        std::string label;
        EXPECT_EQ(translator.GetLogicalButtonLabel(e, label), SYS_OK);
        EXPECT_EQ(label, labels[button - 1]) << button;
    }
    EXPECT_TRUE(frame.events.empty()) << "the defaults are not announced";
    for (int slot = 0; slot <= 13; ++slot) {
        // These are assumptions made before a card has reported: slots 0 to 2 native, 3 to 7
        // universal, 8 the M/E, 9 and 10 DVE, 11 to 13 aux-output cards, and nothing for 14.
        // SetSlotCardType compares a new card with this memory.
        const ModuleType expected = slot <= 2    ? MODULE_NATIVE_INPUT
                                    : slot <= 7  ? MODULE_UNIVERSAL_INPUT
                                    : slot == 8  ? MODULE_ME
                                    : slot <= 10 ? MODULE_DVE
                                                 : MODULE_NAC;
        EXPECT_EQ(translator.GetLastKnownModule(static_cast<SlotNumber>(slot)), expected) << slot;
    }
    EXPECT_EQ(translator.GetLastKnownModule(static_cast<SlotNumber>(14)), MODULE_NONE);
}

TEST_F(BusTranslatorTest, assignButtonFollowsTheSystemVariables) {
    CtrlBusElement still;
    still.InitToSrcBucket("STILL", 12, MODULE_NONE);
    // Must come before Initialize, which reads the assign button from the system variables to fill
    // button 73.
    GetSystemVars()->SetAssignButtonInfo(still);
    translator.Initialize(0, false);
    EXPECT_EQ(AllMaps(73), (std::vector<std::string>{"bkt 12", "bkt 12", "black", "bkt 12"}));
    CtrlBusElement read;
    translator.GetInputInfo(73, &read, true);
    EXPECT_STREQ(read.GetLabel(), "STILL");

    // The third argument asks for an announcement and the fourth names the row, false being the
    // right one. Changing button 73 in a row also writes the source back to the system variables,
    // which the read below confirms.
    ASSERT_EQ(translator.SetInputInfo(73, TranslatorCrossPoint("CAM", 40, MODULE_NATIVE_INPUT), true, false), SYS_OK);
    EXPECT_EQ(Input(73, false), "xpt 40 mod 1");
    EXPECT_EQ(Input(73, true), "bkt 12") << "only the named row changes";
    GetSystemVars()->GetAssignButtonInfo(&read);
    EXPECT_EQ(Describe(read), "xpt 40 mod 1");
    EXPECT_EQ(frame.events, std::vector<std::string>{"input 73 R"});
}

TEST_F(BusTranslatorTest, invalidButtonsAndSourcesAreRefused) {
    translator.Initialize(0, false);
    MessageCapture capture;
    // The target starts with a source, so the checks can tell which fields a refused read
    // overwrites: the type becomes unassigned and the label empty, while crosspoint 3 and its
    // module remain.
    CtrlBusElement target = TranslatorCrossPoint("KEEP", 3, MODULE_ME);
    EXPECT_EQ(translator.GetInputInfo(74, &target, true), SYS_RANGE);
    EXPECT_EQ(target.GetInputType(), BUS_INPUT_UNASSIGNED);
    EXPECT_STREQ(target.GetLabel(), "");
    EXPECT_EQ(target.GetXPTInput(), 3) << "only the type and the label are touched";
    EXPECT_EQ(target.GetModuleType(), MODULE_ME);
    // Built anew because the call before has already blanked it; otherwise the linear key checks
    // would pass without proving a thing.
    target = TranslatorCrossPoint("KEEP", 3, MODULE_ME);
    EXPECT_EQ(translator.GetLinearKeyFillInputInfo(-1, &target, false), SYS_RANGE);
    EXPECT_EQ(target.GetInputType(), BUS_INPUT_UNASSIGNED);
    EXPECT_STREQ(target.GetLabel(), "");
    EXPECT_EQ(target.GetXPTInput(), 3);

    EXPECT_EQ(translator.SetInputInfo(74, TranslatorCrossPoint("A", 3, MODULE_ME), true, true), SYS_RANGE);
    EXPECT_TRUE(capture.Contains("ERROR: BusTranslator::SetInputInfo: Called 74 out of range"));
    EXPECT_EQ(translator.SetLinearKeyFillInputInfo(-2, TranslatorCrossPoint("A", 3, MODULE_ME), true, true), SYS_RANGE);
    EXPECT_TRUE(capture.Contains("ERROR: BusTranslator::SetLinearKeyFillInputInfo: Called -2 out of range"));
    // Here the button is valid and the source is not: crosspoint 72 lies beyond the matrix. The
    // map keeps its default crosspoint 54.
    EXPECT_EQ(translator.SetInputInfo(3, TranslatorCrossPoint("A", 72, MODULE_ME), true, true), SYS_RANGE);
    EXPECT_EQ(Input(3, true), "xpt 54 mod 2");

    // Starts as true, so the failing call must write false itself. The same false comes with
    // SYS_OK for button 14, which exists but is unassigned; the result code tells the two apart.
    bool assigned = true;
    EXPECT_EQ(translator.IsButtonAssigned(74, &assigned), SYS_RANGE);
    EXPECT_FALSE(assigned);
    EXPECT_EQ(translator.IsButtonAssigned(1, &assigned), SYS_OK);
    EXPECT_TRUE(assigned);
    EXPECT_EQ(translator.IsButtonAssigned(14, &assigned), SYS_OK);
    EXPECT_FALSE(assigned);
    EXPECT_TRUE(frame.events.empty());
}

TEST_F(BusTranslatorTest, changesAreAnnouncedOnlyWhenAskedAndAfterInitialize) {
    // The change is asked to be announced, yet stays silent because Initialize has not run.
    translator.SetInputInfo(3, TranslatorCrossPoint("A", 21, MODULE_NATIVE_INPUT), true, true);
    EXPECT_TRUE(frame.events.empty()) << "not before Initialize";
    translator.Initialize(0, false);
    // The same change first without and then with an announcement: one event in all, and it comes
    // even though the second call brings nothing new.
    translator.SetInputInfo(3, TranslatorCrossPoint("A", 21, MODULE_NATIVE_INPUT), false, true);
    translator.SetInputInfo(3, TranslatorCrossPoint("A", 21, MODULE_NATIVE_INPUT), true, true);
    translator.SetLinearKeyFillInputInfo(3, TranslatorCrossPoint("A", 21, MODULE_NATIVE_INPUT), true, false);
    EXPECT_EQ(frame.events, (std::vector<std::string>{"input 3 L", "lk 3 R"}));
    EXPECT_EQ(LinearKey(3, false), "xpt 21 mod 1");

    frame.events.clear();
    translator.SetFrame(nullptr);
    translator.SetInputInfo(4, TranslatorCrossPoint("A", 21, MODULE_NATIVE_INPUT), true, true);
    EXPECT_TRUE(frame.events.empty()) << "no frame, nothing announced";
}

TEST_F(BusTranslatorTest, savedFileHasItsLayoutAndComesBackUnchanged) {
    // There is no file yet, so the second argument, which asks for it to be read, leaves the
    // defaults in place.
    translator.Initialize(0, true);
    CtrlBusElement pattern;
    pattern.InitToTestPattern("BARS", static_cast<eTestPattern>(3));
    translator.SetInputInfo(5, TranslatorCrossPoint("CAM 5", 21, MODULE_NATIVE_INPUT), false, true);
    translator.SetInputInfo(20, pattern, false, false);
    translator.SetLinearKeyFillInputInfo(7, TranslatorCrossPoint("FILL", 47, MODULE_NATIVE_INPUT), false, true);
    translator.SetLinearKeyFillInputInfo(71, TranslatorCrossPoint("SHIFT", 19, MODULE_NATIVE_INPUT), false, true);
    // This change and the next must not reach the file. The rows are written for buttons 0 to 20,
    // and the maps of 61 are stored with their default crosspoint 53. The linear key of 71 above
    // is kept, in the MESHIFTMap below KCutSrc.
    translator.SetInputInfo(25, TranslatorCrossPoint("NOTKEPT", 19, MODULE_NATIVE_INPUT), false, true);
    translator.SetInputInfo(61, TranslatorCrossPoint("NOTKEPT", 19, MODULE_NATIVE_INPUT), false, false);
    translator.SetAuxOutInfo(4, AuxOutput(MODULE_ME, 8, 5, AUX_OUT_PVW), false);
    // Card 1 is the one in slot 12, so the name appears below as output 3 of module 4 in that
    // slot. Its preview name stays at the default AUX P18, because the last argument chose the
    // program name.
    translator.SetNACLabel(1, 3, "STAGE", false, true);
    // Crosspoint names are kept at full length here, unlike button labels, which are cut to eight
    // characters. The name given to crosspoint 5 next is left out of the file, and so the list
    // below goes from BusNameType 4 straight to 6.
    translator.SetXPTLabel(static_cast<XPTInput>(9), "LONG CAMERA NAME", false);
    translator.SetXPTLabel(static_cast<XPTInput>(5), "MAIN", false);
    ASSERT_EQ(translator.Save(), SYS_OK);
    EXPECT_EQ(DataDirEntries(), std::vector<std::string>{"BusTranslator.txt"});

    const std::string saved = ReadFile(File());
    // The parts in their order, each in its exact text.
    const std::vector<std::string> fragments = {
        "<?xml version=\"1.0\"?>\n<BusTranslator Num=\"0\">\n<BusButton Num=\"0\">\n<InType>1</InType>\n"
        "<FrameSrc Num=\"0\">\n<SrcType>1</SrcType>\n<XPTInput>19</XPTInput>\n<SlotModuleType>31</SlotModuleType>\n"
        "<TestPattern>0</TestPattern>\n<MatteSrc>-1</MatteSrc>\n<MatteY>4096</MatteY>\n<MatteCb>32769</MatteCb>\n"
        "<MatteCr>32769</MatteCr>\n<Bkt>0</Bkt>\n</FrameSrc>\n</BusButton>\n<BusButtonRight Num=\"0\">\n",
        "<BusButton Num=\"5\">\n<Label>CAM 5</Label>\n<InType>1</InType>\n<FrameSrc Num=\"0\">\n<SrcType>0</SrcType>\n"
        "<XPTInput>21</XPTInput>\n<SlotModuleType>1</SlotModuleType>\n",
        "</BusButtonRight>\n<MEMap Num=\"0\">\n<InType>1</InType>\n<FrameSrc Num=\"0\">\n<SrcType>0</SrcType>\n"
        "<XPTInput>53</XPTInput>\n<SlotModuleType>0</SlotModuleType>\n",
        "</MEMap>\n<MESHIFTMap Num=\"0\">\n",
        "</MESHIFTMap>\n<KCutSrc Num=\"0\">\n<BusButton Num=\"0\">\n",
        "<MESHIFTMap Num=\"0\">\n<Label>SHIFT</Label>\n",
        "</MESHIFTMap>\n</KCutSrc>\n<AUX Num=\"0\">\n<AUXMap Num=\"0\">\n<Type>1</Type>\n<Slot>12</Slot>\n"
        "<SlotModuleType>3</SlotModuleType>\n<Conn>0</Conn>\n</AUXMap>\n",
        "<AUXMap Num=\"4\">\n<Type>2</Type>\n<Slot>8</Slot>\n<SlotModuleType>0</SlotModuleType>\n<Conn>5</Conn>\n",
        "</AUXMap>\n</AUX>\n<Slot Num=\"8\">\n<SlotModuleType Num=\"0\">\n<Output Num=\"0\">\n"
        "<BusName>PGM 8-1</BusName>\n<BusPvwName>PVW 8-1</BusPvwName>\n</Output>\n",
        "</SlotModuleType>\n</Slot>\n<Slot Num=\"11\">\n<SlotModuleType Num=\"4\">\n<Output Num=\"0\">\n"
        "<BusName>AUX 23</BusName>\n<BusPvwName>AUX P23</BusPvwName>\n</Output>\n",
        "<SlotModuleType Num=\"3\">\n<Output Num=\"0\">\n<BusName>AUX 23</BusName>\n",
        "<Slot Num=\"12\">\n<SlotModuleType Num=\"4\">\n<Output Num=\"0\">\n<BusName>AUX 15</BusName>\n",
        "<Output Num=\"3\">\n<BusName>STAGE</BusName>\n<BusPvwName>AUX P18</BusPvwName>\n",
        "<Output Num=\"1\">\n<BusName>PGM 12-2</BusName>\n<BusPvwName>PVW 12-2</BusPvwName>\n",
        "<Output Num=\"1\">\n<BusName>PGM 13-2</BusName>\n<BusPvwName>PVW 13-2</BusPvwName>\n</Output>\n"
        "</SlotModuleType>\n</Slot>\n<BusNameType Num=\"0\">\n<BusName>9-2</BusName>\n</BusNameType>\n"
        "<BusNameType Num=\"1\">\n",
        "<BusNameType Num=\"4\">\n<BusName>9-0</BusName>\n</BusNameType>\n<BusNameType Num=\"6\">\n",
        "<BusNameType Num=\"9\">\n<BusName>LONG CAMERA NAME</BusName>\n",
        "<BusNameType Num=\"70\">\n<BusName>VX4</BusName>\n</BusNameType>\n<LastModule Num=\"0\">\n"
        "<SlotModuleType>1</SlotModuleType>\n</LastModule>\n",
        "<LastModule Num=\"13\">\n<SlotModuleType>4</SlotModuleType>\n</LastModule>\n</BusTranslator>\n",
    };
    // Each search starts where the fragment before it ended, so a part in the wrong place is not
    // found even if it exists elsewhere. The last fragment must end at the end of the file, which
    // rules out trailing text.
    std::size_t at = 0;
    for (const std::string& fragment : fragments) {
        const std::size_t found = saved.find(fragment, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order:\n" << fragment;
        at = found + fragment.size();
    }
    EXPECT_EQ(at, saved.size());
    for (const char* absent : {"<BusButton Num=\"21\">", "<BusButton Num=\"25\">", "NOTKEPT", "MAIN",
                               "<BusNameType Num=\"5\">", "<BusNameType Num=\"71\">"})
        EXPECT_EQ(saved.find(absent), std::string::npos) << absent;

    // A second translator without a frame reads the file, so what it returns can come from the
    // file or the defaults but not from the first one's memory.
    BusTranslator loaded;
    loaded.Initialize(0, true);
    EXPECT_EQ(loaded.GetFileName(), translator.GetFileName());
    // Loading a file with all four parts sets the enable of each.
    for (tag_eBusEnables e :
         {BUS_ENABLE_XPT_LABELS, BUS_ENABLE_BUS_MAPS, BUS_ENABLE_OUTPUT_NAMES, BUS_ENABLE_AUX_OUT_MAP})
        EXPECT_TRUE(loaded.AnythingSet(e)) << e;
    CtrlBusElement e;
    loaded.GetInputInfo(5, &e, true);
    EXPECT_EQ(Describe(e), "xpt 21 mod 1");
    EXPECT_STREQ(e.GetLabel(), "CAM 5");
    loaded.GetInputInfo(20, &e, false);
    EXPECT_EQ(Describe(e), "tp 3");
    loaded.GetLinearKeyFillInputInfo(71, &e, true);
    EXPECT_STREQ(e.GetLabel(), "SHIFT");
    loaded.GetInputInfo(0, &e, true);
    EXPECT_STREQ(e.GetLabel(), "") << "a blank label comes back empty";
    loaded.GetInputInfo(25, &e, true);
    EXPECT_EQ(Describe(e), "unassigned");
    // Right input 61 was changed to crosspoint 19 before saving; it is back at 53.
    loaded.GetInputInfo(61, &e, false);
    EXPECT_EQ(Describe(e), "xpt 53 mod 0");
    CtrlAuxOutElement aux;
    loaded.GetAuxOutInfo(4, &aux);
    EXPECT_EQ(aux, AuxOutput(MODULE_ME, 8, 5, AUX_OUT_PVW));
    std::string text;
    loaded.GetNACLabel(1, 3, text, true);
    EXPECT_EQ(text, "STAGE");
    loaded.GetXPTLabel(static_cast<XPTInput>(9), text);
    EXPECT_EQ(text, "LONG CAMERA NAME");
    loaded.GetXPTLabel(static_cast<XPTInput>(5), text);
    EXPECT_EQ(text, "PGM") << "program and preview labels are not kept";

    // Saving the loaded state must give the same bytes. This holds although blank labels came back
    // empty, since neither kind is written.
    ASSERT_EQ(loaded.Save(), SYS_OK);
    EXPECT_EQ(ReadFile(File()), saved);
}

TEST_F(BusTranslatorTest, missingOrUnreadableFileLeavesTheDefaults) {
    {
        MessageCapture capture;
        translator.Initialize(0, true);
        // No file is an ordinary case: the load logs it and answers SYS_NOT_FOUND, which differs
        // from the SYS_XML_PARSE of a file that cannot be read.
        EXPECT_EQ(translator.Load(), SYS_NOT_FOUND);
        EXPECT_TRUE(capture.Contains("ERROR: Reading BusTranslatorVars from NV (-9999)"));
    }
    // One text is no XML at all; the other starts correctly but its sections are not closed.
    const std::vector<std::string> texts = {"not xml at all", "<BusTranslator Num=\"0\"><LastModule Num=\"3\">"};
    for (const std::string& bad : texts) {
        SCOPED_TRACE(bad);
        // Removes the copy left by the round before, so the comparison below can only succeed with
        // a copy made in this round.
        std::remove((File() + ".bad").c_str());
        WriteFile(File(), bad);
        MessageCapture capture;
        BusTranslator fresh;
        // Initialize still answers 1: the bad file is moved aside to the name ending in .bad, the
        // defaults stay, and no enable is set.
        EXPECT_EQ(fresh.Initialize(0, true), 1);
        EXPECT_TRUE(capture.Contains("Data file " + File() + " not readable: "));
        EXPECT_EQ(ReadFile(File() + ".bad"), bad);
        EXPECT_FALSE(Exists(File()));
        CtrlBusElement e;
        fresh.GetInputInfo(1, &e, true);
        EXPECT_EQ(Describe(e), "xpt 9 mod 2");
        EXPECT_FALSE(fresh.AnythingSet(BUS_ENABLE_ALL));

        // The first load has moved the file away, so it is written again before Load is asked
        // directly. Without this Load would find no file and give a different code.
        WriteFile(File(), bad);
        EXPECT_EQ(fresh.Load(), SYS_XML_PARSE) << "an unreadable file is not a success";
    }
}

TEST_F(BusTranslatorTest, failedSaveKeepsTheOldFileAndDeleteRemovesIt) {
    translator.Initialize(0, true);
    ASSERT_EQ(translator.Save(), SYS_OK);
    const std::string saved = ReadFile(File());
    // Changes the state, so that a file that was rewritten after all could be told from the old
    // one.
    translator.SetXPTLabel(static_cast<XPTInput>(0), "CHANGED", false);
    MessageCapture capture;
    int result = SYS_OK;
    {
        // The limit is far below the size of the saved text, so writing breaks off part way. The
        // inner block lifts it before the results are read.
        FileSizeLimit limit(1000);
        result = translator.Save();
    }
    EXPECT_EQ(result, SYS_FAILURE);
    EXPECT_TRUE(capture.Contains("Saving " + File() + " failed"));
    EXPECT_EQ(ReadFile(File()), saved);
    // Besides the old content, the directory must hold no half-written second file after the
    // failure.
    EXPECT_EQ(DataDirEntries(), std::vector<std::string>{"BusTranslator.txt"});

    EXPECT_EQ(translator.DeleteNV(), SYS_OK);
    EXPECT_FALSE(Exists(File()));
}

TEST_F(BusTranslatorTest, partMaskChoosesWhatIsWrittenAndLoadSetsTheEnablesOfWhatItFinds) {
    translator.Initialize(0, false);
    // The mask adds up the parts: 1 crosspoint labels, 2 bus maps, 4 output names, 8 aux map. So
    // 10 is maps and aux, and 5 is labels and names. 16 is a value of its own that means
    // everything. The LastModule sections are written with each of these masks, even 0.
    const struct {
        unsigned mask;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    } cases[] = {
        {0, {"<LastModule Num=\"13\">"}, {"<BusButton ", "<KCutSrc", "<AUX ", "<Slot ", "<BusNameType"}},
        {10, {"<BusButton ", "<KCutSrc", "<AUX ", "<LastModule"}, {"<Slot ", "<BusNameType"}},
        {5, {"<Slot ", "<BusNameType", "<LastModule"}, {"<BusButton ", "<KCutSrc", "<AUX "}},
        {16, {"<BusButton ", "<KCutSrc", "<AUX ", "<Slot ", "<BusNameType", "<LastModule"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        auto store = EmptyStore();
        ASSERT_EQ(translator.SaveData(store.get(), c.mask), SYS_OK);
        const std::string text = Text(*store);
        for (const std::string& p : c.present)
            EXPECT_NE(text.find(p), std::string::npos) << p;
        for (const std::string& a : c.absent)
            EXPECT_EQ(text.find(a), std::string::npos) << a;

        BusTranslator reg;
        reg.Initialize(0, false);
        // All enables are set beforehand, so the checks show that loading also takes away those
        // whose part is not in the text. With mask 0 all four end up false.
        reg.SetEnables(BUS_ENABLE_ALL);
        ASSERT_EQ(reg.LoadData(ParseStore(text).get(), false), SYS_OK);
        // 16 shares no bit with 1, 2, 4 or 8, so the full mask needs this separate test.
        const bool all = c.mask == 16;
        EXPECT_EQ(reg.AnythingSet(BUS_ENABLE_XPT_LABELS), all || (c.mask & 1));
        EXPECT_EQ(reg.AnythingSet(BUS_ENABLE_BUS_MAPS), all || (c.mask & 2));
        EXPECT_EQ(reg.AnythingSet(BUS_ENABLE_OUTPUT_NAMES), all || (c.mask & 4));
        EXPECT_EQ(reg.AnythingSet(BUS_ENABLE_AUX_OUT_MAP), all || (c.mask & 8));
    }

    // A text with module sections alone is loaded with success and changes the module of slot 4,
    // but sets no enable, as the modules belong to none of the four parts.
    auto store = ParseStore("<BusTranslator Num=\"0\"><LastModule Num=\"4\"><SlotModuleType>1</SlotModuleType>"
                            "</LastModule></BusTranslator>");
    EXPECT_EQ(translator.LoadData(store.get(), false), SYS_OK);
    EXPECT_FALSE(translator.AnythingSet(BUS_ENABLE_ALL));
    EXPECT_EQ(translator.GetLastKnownModule(static_cast<SlotNumber>(4)), MODULE_NATIVE_INPUT);
    // A store without the expected root gives SYS_NOT_FOUND, while a null store gives SYS_FAILURE.
    EXPECT_EQ(translator.LoadData(ParseStore("<Other Num=\"0\"/>").get(), false), SYS_NOT_FOUND);
    EXPECT_EQ(translator.LoadData(nullptr, false), SYS_FAILURE);
}

TEST_F(BusTranslatorTest, newInputCardInvalidatesItsButtonsAndRelabelsItsCrossPoints) {
    translator.Initialize(0, false);
    translator.SetXPTLabel(static_cast<XPTInput>(1), "MY CAM", false);
    translator.SetLinearKeyFillInputInfo(6, TranslatorCrossPoint("LK", 60, MODULE_UNIVERSAL_INPUT), false, false);
    frame.events.clear();
    // The frame has to report the new card as well. In the next test it does not, and there the
    // buttons of the changed slot keep their sources.
    frame.status.modules[3] = MODULE_NATIVE_INPUT;

    EXPECT_EQ(translator.SetSlotCardType(static_cast<SlotNumber>(3), MODULE_NATIVE_INPUT, static_cast<SlotState>(1)),
              SYS_OK);
    // Buttons 1 and 2 held crosspoints of slot 3 and lose them, left row and left linear key being
    // announced. The slot's crosspoints then get names for the new card; crosspoint 1 turns into
    // N3-6 although it had a name of its own, MY CAM.
    EXPECT_EQ(frame.WithoutRefresh(), (std::vector<std::string>{"input 1 L", "lk 1 L", "input 2 L", "lk 2 L",
                                                                "xpt 1 N3-6", "xpt 9 N3-5", "xpt 13 N3-7"}));
    EXPECT_EQ(AllMaps(1), std::vector<std::string>(4, "unassigned"));
    EXPECT_EQ(AllMaps(2), std::vector<std::string>(4, "unassigned"));
    EXPECT_EQ(Input(3, true), "xpt 54 mod 2") << "slot 4's crosspoints stay";
    EXPECT_EQ(Input(6, true), "xpt 26 mod 2") << "the left input map decides, and 26 is slot 5's";
    EXPECT_EQ(LinearKey(6, false), "xpt 60 mod 2");
    EXPECT_EQ(translator.GetLastKnownModule(static_cast<SlotNumber>(3)), MODULE_NATIVE_INPUT);

    frame.events.clear();
    // The module now equals the one remembered for slot 3, so neither buttons nor names are
    // touched a second time.
    translator.SetSlotCardType(static_cast<SlotNumber>(3), MODULE_NATIVE_INPUT, static_cast<SlotState>(1));
    EXPECT_TRUE(frame.events.empty()) << "the same module again changes nothing";
}

TEST_F(BusTranslatorTest, slotChangesThatLeaveTheMapsAlone) {
    translator.Initialize(0, false);
    translator.SetXPTLabel(static_cast<XPTInput>(18), "USER", false);
    // Aux 9 joins the users of the preview side of output 1, whose name is changed in the next
    // line. This matters at the end, where names of outputs in use return to their defaults.
    translator.SetAuxOutInfo(9, AuxOutput(MODULE_UNIVERSAL_OUTPUT, 12, 1, AUX_OUT_PVW), false);
    translator.SetUOCLabel(1, 1, "USER PVW", false, false);
    translator.SetUOCLabel(1, 0, "USER PGM", false, true);
    // Empties aux 21, so that output 7 of the card named next is used by no aux button and its
    // name KEEP can survive.
    translator.SetAuxOutInfo(21, CtrlAuxOutElement(), false);
    translator.SetNACLabel(1, 7, "KEEP", false, true);
    frame.events.clear();
    MessageCapture capture;

    // The frame's status still says MODULE_NONE for slot 5. The remembered module changes and
    // crosspoint 18 gets its default name U5-1 back, but button 5 keeps crosspoint 36 of module 2.
    translator.SetSlotCardType(static_cast<SlotNumber>(5), MODULE_NATIVE_INPUT, static_cast<SlotState>(1));
    EXPECT_EQ(translator.GetLastKnownModule(static_cast<SlotNumber>(5)), MODULE_NATIVE_INPUT);
    EXPECT_EQ(Input(5, true), "xpt 36 mod 2");
    EXPECT_EQ(frame.WithoutRefresh(), std::vector<std::string>{"xpt 18 U5-1"});

    frame.events.clear();
    // Five reports in a row that announce nothing: a slot with state 0, an empty slot, and three
    // cards of a kind that does not suit the slot. The empty slot 12 keeps NAC as its last known
    // module, and the cards in slots 2 and 11 leave a log message.
    translator.SetSlotCardType(static_cast<SlotNumber>(12), MODULE_NAC, static_cast<SlotState>(0));
    translator.SetSlotCardType(static_cast<SlotNumber>(12), MODULE_NONE, static_cast<SlotState>(1));
    translator.SetSlotCardType(static_cast<SlotNumber>(9), MODULE_NATIVE_INPUT, static_cast<SlotState>(1));
    translator.SetSlotCardType(static_cast<SlotNumber>(2), MODULE_UNIVERSAL_OUTPUT, static_cast<SlotState>(1));
    translator.SetSlotCardType(static_cast<SlotNumber>(11), MODULE_NATIVE_INPUT, static_cast<SlotState>(1));
    EXPECT_TRUE(frame.events.empty());
    EXPECT_EQ(translator.GetLastKnownModule(static_cast<SlotNumber>(12)), MODULE_NAC);
    EXPECT_TRUE(capture.Contains("SetSlotCardType(1): Slot 2 Module 3"));
    EXPECT_TRUE(capture.Contains("SetSlotCardType(2): Slot 11 Module 1"));

    // An output card in slot 12: the outputs that aux buttons use get their default names back.
    translator.SetSlotCardType(static_cast<SlotNumber>(12), MODULE_UNIVERSAL_OUTPUT, static_cast<SlotState>(2));
    // The two names set above go back to their defaults: USER PGM on output 0 and USER PVW on
    // output 1. Sides whose names were still the default are not announced.
    EXPECT_EQ(frame.events, (std::vector<std::string>{"name 12 3 0 PGM 12-1 pgm", "name 12 3 1 PVW 12-2 pvw"}));
    std::string name;
    translator.GetNACLabel(1, 7, name, true);
    EXPECT_EQ(name, "KEEP") << "no aux button uses that output";
}

TEST_F(BusTranslatorTest, clearingACrossPointUnassignsItsButtonsBetweenStartAndStop) {
    translator.Initialize(0, false);
    // XPT_NONE stands for no crosspoint, so nothing is searched and not even the start and stop
    // pair is sent.
    translator.ClearXPTMapping(XPT_NONE);
    EXPECT_TRUE(frame.events.empty());

    // Crosspoint 53 sits in all four maps of button 61 but only in the two inputs of 71, whose
    // linear keys are black and stay. Within a button the order is left input, right input, left
    // linear key, right linear key.
    translator.ClearXPTMapping(static_cast<XPTInput>(53));
    EXPECT_EQ(frame.events, (std::vector<std::string>{"start", "input 61 L", "input 61 R", "lk 61 L", "lk 61 R",
                                                      "input 71 L", "input 71 R", "stop"}));
    EXPECT_EQ(AllMaps(61), std::vector<std::string>(4, "unassigned"));
    EXPECT_EQ(AllMaps(71), (std::vector<std::string>{"unassigned", "black", "unassigned", "black"}));

    // Gives button 0 the crosspoint that button 1 has by default, so a single clear shows both
    // outcomes: 1 is unassigned and 0 keeps its source.
    translator.SetInputInfo(0, TranslatorCrossPoint("B", 9, MODULE_UNIVERSAL_INPUT), false, true);
    translator.ClearXPTMapping(static_cast<XPTInput>(9));
    EXPECT_EQ(Input(0, true), "xpt 9 mod 2") << "button 0 is never cleared";
    EXPECT_EQ(Input(1, true), "unassigned");
}

TEST_F(BusTranslatorTest, auxButtonsAnnounceChangesAndTheAssignmentTheyReplace) {
    translator.Initialize(0, false);
    const CtrlAuxOutElement meAux = AuxOutput(MODULE_ME, 8, 2, AUX_OUT_PGM);
    // The first call announces the button and then the assignment it replaces, the program side of
    // output 0 in slot 13. Repeating it gives "aux 4" without a clear, because nothing is
    // replaced. The third call empties the button silently, and the last again has no former
    // assignment to clear.
    EXPECT_EQ(translator.SetAuxOutInfo(4, meAux, true), SYS_OK);
    EXPECT_EQ(translator.SetAuxOutInfo(4, meAux, true), SYS_OK);
    EXPECT_EQ(translator.SetAuxOutInfo(4, CtrlAuxOutElement(), false), SYS_OK);
    EXPECT_EQ(translator.SetAuxOutInfo(4, meAux, true), SYS_OK);
    EXPECT_EQ(frame.events, (std::vector<std::string>{"aux 4", "clear 4 1 13 3 0", "aux 4", "aux 4"}));
    EXPECT_TRUE(translator.IsAuxOutputAssigned(4));
    EXPECT_FALSE(translator.IsAuxOutputAssigned(30));

    MessageCapture capture;
    EXPECT_EQ(translator.SetAuxOutInfo(30, meAux, true), SYS_RANGE);
    EXPECT_TRUE(capture.Contains("ERROR: BusTranslator::SetAuxOutInfo: Called 30 out of range"));
    // A copy of a filled element shows what a refused read does: slot and module are reset to 0
    // and MODULE_NONE, and the output type stays.
    CtrlAuxOutElement target = meAux;
    EXPECT_EQ(translator.GetAuxOutInfo(-1, &target), SYS_RANGE);
    EXPECT_EQ(target.GetSlotNumber(), 0);
    EXPECT_EQ(target.GetModuleType(), MODULE_NONE);
    EXPECT_EQ(target.GetOutType(), AUX_OUT_PGM) << "only slot and module are touched";
}

TEST_F(BusTranslatorTest, clearAndSyncUnassignTheButtonsOfOneOutput) {
    translator.Initialize(0, false);
    // Aux buttons 0 to 3 are the program and preview sides of the two outputs of the output card in slot 12.
    translator.SetAuxOutInfo(20, AuxOutput(MODULE_UNIVERSAL_OUTPUT, 12, 0, AUX_OUT_PVW), false);
    // In this mode the preview side remains available, so nothing changes. With AUX_MIXER_STANDARD
    // in the call below it is taken away: aux 1 and aux 20 are emptied, and aux 0 on the program
    // side stays.
    translator.syncMappedAux(MODULE_UNIVERSAL_OUTPUT, static_cast<SlotNumber>(12), 0, AUX_MIXER_MIXER);
    EXPECT_TRUE(frame.events.empty());
    translator.syncMappedAux(MODULE_UNIVERSAL_OUTPUT, static_cast<SlotNumber>(12), 0, AUX_MIXER_STANDARD);
    EXPECT_EQ(frame.events, (std::vector<std::string>{"aux 1", "clear 1 2 12 3 0", "aux 20", "clear 20 2 12 3 0"}));
    EXPECT_TRUE(translator.IsAuxOutputAssigned(0)) << "the program side stays";
    EXPECT_FALSE(translator.IsAuxOutputAssigned(1));

    frame.events.clear();
    MessageCapture capture;
    // The search needs the output type to match as well as module, slot and index, so aux 2 is
    // cleared and aux 3, the preview of the same output, is not. With false as second argument the
    // frame hears nothing; the log line is written all the same.
    translator.ClearAuxOutInfo(AuxOutput(MODULE_UNIVERSAL_OUTPUT, 12, 1, AUX_OUT_PGM), false);
    EXPECT_TRUE(capture.Contains("BusTranslator::ClearAuxOutInfo, Clear Aux Index 2"));
    EXPECT_FALSE(translator.IsAuxOutputAssigned(2));
    EXPECT_TRUE(translator.IsAuxOutputAssigned(3)) << "the preview side is another assignment";
    EXPECT_TRUE(frame.events.empty());
}

TEST_F(BusTranslatorTest, auxButtonsLeadToTheirModelRecords) {
    translator.Initialize(0, false);
    FakeSettings& s = frame.settings;
    FakeStatus& st = frame.status;
    // Aux 5 gets a valid M/E output. Aux 6 names a module without aux records and aux 7 an
    // aux-output card in slot 14, so both are cases for the null results further down.
    translator.SetAuxOutInfo(5, AuxOutput(MODULE_ME, 8, 3, AUX_OUT_PVW), false);
    translator.SetAuxOutInfo(6, AuxOutput(MODULE_MULTIVIEWER, 11, 0, AUX_OUT_PGM), false);
    translator.SetAuxOutInfo(7, AuxOutput(MODULE_NAC, 14, 0, AUX_OUT_PGM), false);
    int bucket = -1;

    // Aux 1: preview of output-card channel 0 in slot 12; aux 8: program of aux 2 of the aux-output card in slot 13.
    EXPECT_EQ(translator.GetSrcSettingPointer(1, &s), s.uoc[1].GetUOChannelSettings(0)->GetPvwSrcSettings());
    EXPECT_EQ(translator.GetAuxMixerSettingPointer(1, &s), s.uoc[1].GetUOChannelSettings(0)->GetAuxMixerSettings());
    EXPECT_EQ(translator.GetAuxMixerStatusPointer(1, &st), st.uoc[1].GetUOChannelStatus(0)->GetAuxMixerStatus());
    // The bucket comes back in two ways, as a pointer to its record and as a number, and both must
    // agree: 71 for aux 1, and 24 for aux 8. The card index follows the slot, slot 12 being card 1
    // and slot 13 card 2.
    EXPECT_EQ(translator.GetSrcBucketSettingPointer(1, &s, &bucket), &s.buckets.GetSrcBuckets().GetBucket(71));
    EXPECT_EQ(bucket, 71);
    EXPECT_EQ(translator.GetSrcSettingPointer(8, &s), s.nac[2].GetAUXSettings(2)->GetAuxSrcSettings());
    EXPECT_EQ(translator.GetAuxMixerStatusPointer(8, &st), st.nac[2].GetAUXStatus(2)->GetAuxMixerStatus());
    EXPECT_EQ(translator.GetSrcBucketSettingPointer(8, &s, &bucket), &s.buckets.GetSrcBuckets().GetBucket(24));
    EXPECT_EQ(translator.GetSrcSettingPointer(5, &s), s.me.GetAUXSettings(3)->GetPvwSrcSettings());
    EXPECT_EQ(translator.GetAuxMixerSettingPointer(5, &s), s.me.GetAUXSettings(3)->GetAuxMixerSettings());

    // Set back to -1 so that the check after the loop can prove that a failing lookup leaves the
    // caller's number alone.
    bucket = -1;
    // Two assigned buttons without a matching record and two numbers outside 0 to 29; a caller has
    // to expect null from each lookup.
    for (int aux : {6, 7, 30, -1}) {
        SCOPED_TRACE(aux);
        EXPECT_EQ(translator.GetSrcSettingPointer(aux, &s), nullptr);
        EXPECT_EQ(translator.GetAuxMixerSettingPointer(aux, &s), nullptr);
        EXPECT_EQ(translator.GetAuxMixerStatusPointer(aux, &st), nullptr);
        EXPECT_EQ(translator.GetSrcBucketSettingPointer(aux, &s, &bucket), nullptr);
    }
    EXPECT_EQ(bucket, -1);
    EXPECT_EQ(translator.GetSrcSettingPointer(1, nullptr), nullptr);
    EXPECT_EQ(translator.GetAuxMixerStatusPointer(1, nullptr), nullptr);
}

TEST_F(BusTranslatorTest, enablesAddressOnePartOrAll) {
    translator.Initialize(0, false);
    EXPECT_FALSE(translator.AnythingSet(BUS_ENABLE_ALL));
    translator.SetEnables(BUS_ENABLE_OUTPUT_NAMES);
    // The value 3 is the bits of two parts together and names no single part. It is ignored:
    // labels stay unset, and asking for 3 below gives false. Parts have to be set one by one or
    // through BUS_ENABLE_ALL.
    translator.SetEnables(static_cast<tag_eBusEnables>(3));
    EXPECT_TRUE(translator.AnythingSet(BUS_ENABLE_OUTPUT_NAMES));
    // BUS_ENABLE_ALL asks whether at least one part is set, not whether all four are; one enable
    // is enough here.
    EXPECT_TRUE(translator.AnythingSet(BUS_ENABLE_ALL));
    EXPECT_FALSE(translator.AnythingSet(BUS_ENABLE_XPT_LABELS));
    EXPECT_FALSE(translator.AnythingSet(static_cast<tag_eBusEnables>(3)));
    translator.SetEnables(BUS_ENABLE_ALL);
    // Taking one part away after setting all leaves the others, as the aux map shows.
    translator.UnSetEnables(BUS_ENABLE_BUS_MAPS);
    EXPECT_TRUE(translator.AnythingSet(BUS_ENABLE_AUX_OUT_MAP));
    EXPECT_FALSE(translator.AnythingSet(BUS_ENABLE_BUS_MAPS));
    translator.UnSetEnables(BUS_ENABLE_ALL);
    EXPECT_FALSE(translator.AnythingSet(BUS_ENABLE_ALL));
}

TEST_F(BusTranslatorTest, copyTakesTheRegistersPartsAndAnnouncesOnlyChanges) {
    translator.Initialize(0, false);
    EXPECT_EQ(translator.CopyData(nullptr, true), SYS_MISSING_IF);

    BusTranslator reg;
    reg.Initialize(0, false);
    reg.SetInputInfo(4, TranslatorCrossPoint("CAM", 19, MODULE_NATIVE_INPUT), false, true);
    reg.SetLinearKeyFillInputInfo(2, TranslatorCrossPoint("KEY", 47, MODULE_NATIVE_INPUT), false, false);
    reg.SetXPTLabel(static_cast<XPTInput>(19), "HOST", false);
    // This change and the next one are made in parts whose enables are not set below. The first
    // copy must therefore pass them over, and the second, after BUS_ENABLE_ALL, must bring them.
    reg.SetAuxOutInfo(0, CtrlAuxOutElement(), false);
    reg.SetMEAuxLabel(1, "REC", false, true);
    reg.SetEnables(BUS_ENABLE_BUS_MAPS);
    reg.SetEnables(BUS_ENABLE_XPT_LABELS);

    // Copying replaces the labels and the maps, as the register's enables say. The expected
    // changes are looked up one by one, because other map events may be announced along with them.
    EXPECT_EQ(translator.CopyData(&reg, true), SYS_OK);
    const std::vector<std::string> events = frame.WithoutRefresh();
    std::vector<std::string> unassignedCopies;
    for (const std::string& e : events)
        if (e != "input 4 L" && e != "lk 2 R" && e != "xpt 19 HOST")
            unassignedCopies.push_back(e);
    EXPECT_NE(std::find(events.begin(), events.end(), "input 4 L"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "lk 2 R"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "xpt 19 HOST"), events.end());
    EXPECT_EQ(Input(4, true), "xpt 19 mod 1");
    EXPECT_EQ(LinearKey(2, false), "xpt 47 mod 1");
    EXPECT_TRUE(translator.IsAuxOutputAssigned(0)) << "aux assignments were not in the register";
    std::string name;
    translator.GetMEAuxLabel(1, name, true);
    // The default name counts outputs from 1, so index 1 on the M/E card in slot 8 is "PGM 8-2".
    EXPECT_EQ(name, "PGM 8-2") << "nor were the names";
    for (const std::string& e : unassignedCopies)
        EXPECT_TRUE(e.rfind("input ", 0) == 0 || e.rfind("lk ", 0) == 0) << e;

    frame.events.clear();
    // Now aux assignments and output names are copied as well. Map events are filtered out, which
    // leaves aux 0 losing the program side of output 0 in slot 12, and the new name REC. HOST is
    // not announced again, since the first copy has already made that label equal.
    reg.SetEnables(BUS_ENABLE_ALL);
    translator.CopyData(&reg, true);
    std::vector<std::string> notMaps;
    for (const std::string& e : frame.events)
        if (e.rfind("input ", 0) != 0 && e.rfind("lk ", 0) != 0)
            notMaps.push_back(e);
    EXPECT_EQ(notMaps, (std::vector<std::string>{"aux 0", "clear 0 1 12 3 0", "name 8 0 1 REC pgm"}))
        << "labels that are equal are not set again";
    EXPECT_FALSE(translator.IsAuxOutputAssigned(0));
}

TEST(BusTranslatorGlobal, oneTranslatorForTheProgram) {
    // Repeated calls must give the same object, because parts of the program that ask separately
    // have to share one state.
    EXPECT_NE(GetBusTranslator(), nullptr);
    EXPECT_EQ(GetBusTranslator(), GetBusTranslator());
    // The range checks are static and need no translator: buttons end at 73 and aux outputs at 29,
    // and a negative number is refused as well.
    EXPECT_EQ(BusTranslator::InRangeBusButtonNumberIdx(73), SYS_OK);
    EXPECT_EQ(BusTranslator::InRangeBusButtonNumberIdx(74), SYS_RANGE);
    EXPECT_EQ(BusTranslator::InRangeAuxOutNumberIdx(29), SYS_OK);
    EXPECT_EQ(BusTranslator::InRangeAuxOutNumberIdx(-1), SYS_RANGE);
}

} // namespace
