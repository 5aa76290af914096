/*
 * Tests two small records of a control bus: one says which source feeds a bus, the other which
 * physical output an auxiliary bus uses. Their state is turned into one line of text, so a test
 * compares what an operation changed together with what it left alone. The source tests cover
 * initialisers, setters, labels and equality; the output tests cover the default assignment by
 * number, the assigned state and equality. Output names come from a globally registered GUI
 * object, which a test has to create before asking and which unregisters itself afterwards.
 */
#include "foundation/CtrlBusElement.h"
#include "foundation/SBCDataInterface.h"
#include "support/MessageCapture.h"
#include "support/NeutralGuiData.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// These casts let the tables use plain numbers, including -1 for a matte without a named source.
XPTInput ElementXpt(int n) { return static_cast<XPTInput>(n); }
MatteColorSrc Matte(int n) { return static_cast<MatteColorSrc>(n); }
SlotNumber ElementSlot(int n) { return static_cast<SlotNumber>(n); }

// Every field, so that a test sees what an operation left behind as well as what it set.
std::string Fields(const CtrlBusElement& e) {
    // Text beyond 160 bytes is cut by snprintf. If the format grows, the buffer must grow too, or
    // the lock and module fields at the end would silently drop out of the comparison.
    char text[160];
    std::snprintf(text, sizeof text, "'%s' in%d type%d bkt%d xpt%d tp%d matte%d %d/%d/%d lock%d mod%d", e.GetLabel(),
                  e.GetInputType(), e.GetSrcType(), e.GetSrcBucket(), e.GetXPTInput(), e.GetTestPattern(),
                  e.GetMatteSrc(), e.GetMatteY(), e.GetMatteCb(), e.GetMatteCr(), e.GetLocked(), e.GetModuleType());
    return text;
}

// An element with no field at its default, to show that an initialiser resets what it does not set.
CtrlBusElement Dirty() {
    // The initialiser comes first because it resets the fields it does not set. Called after the
    // setters, it would put the bucket, crosspoint, pattern, lock and module back to their
    // defaults.
    CtrlBusElement e;
    e.InitToMatte("DIRTY", Matte(2), 1, 2, 3);
    e.SetBucket(9);
    e.SetXPTInput(ElementXpt(40));
    e.SetTestPattern(static_cast<eTestPattern>(5));
    e.SetLocked(true);
    e.SetModuleType(MODULE_DVE);
    return e;
}

TEST(CtrlBusElement, initialisersStartFromTheUnassignedElement) {
    const struct {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*init)(CtrlBusElement&);
        const char* fields;
    } cases[] = {
        {"unassigned", [](CtrlBusElement& e) { e.InitToUnassigned(); },
         "'    ' in0 type0 bkt0 xpt19 tp0 matte-1 4096/32769/32769 lock0 mod31"},
        {"bucket", [](CtrlBusElement& e) { e.InitToSrcBucket("ME1 PGM", 72, MODULE_ME); },
         "'ME1 PGM' in1 type3 bkt72 xpt19 tp0 matte-1 4096/32769/32769 lock0 mod0"},
        {"crosspoint", [](CtrlBusElement& e) { e.InitToXPTInput("CAM 1", ElementXpt(5), MODULE_UNIVERSAL_INPUT); },
         "'CAM 1' in1 type0 bkt0 xpt5 tp0 matte-1 4096/32769/32769 lock0 mod2"},
        {"crosspoint, text label",
         [](CtrlBusElement& e) { e.InitToXPTInput(std::string("VTR"), ElementXpt(70), MODULE_NATIVE_INPUT); },
         "'VTR' in1 type0 bkt0 xpt70 tp0 matte-1 4096/32769/32769 lock0 mod1"},
        {"black", [](CtrlBusElement& e) { e.InitToBlack(); },
         "'    ' in1 type1 bkt0 xpt19 tp0 matte-1 4096/32769/32769 lock0 mod31"},
        {"test pattern", [](CtrlBusElement& e) { e.InitToTestPattern("BARS", static_cast<eTestPattern>(3)); },
         "'BARS' in1 type2 bkt0 xpt19 tp3 matte-1 4096/32769/32769 lock0 mod31"},
        {"matte", [](CtrlBusElement& e) { e.InitToMatte("BLUE", Matte(-1), 700, 60000, 100); },
         "'BLUE' in1 type1 bkt0 xpt19 tp0 matte-1 700/60000/100 lock0 mod31"},
        {"null label keeps the blank label", [](CtrlBusElement& e) { e.InitToSrcBucket(nullptr, 3, MODULE_NONE); },
         "'    ' in1 type3 bkt3 xpt19 tp0 matte-1 4096/32769/32769 lock0 mod31"},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh element, so a field that keeps its old value shows up, for
        // example as xpt40 instead of xpt19 or as lock1 instead of lock0.
        CtrlBusElement e = Dirty();
        c.init(e);
        EXPECT_EQ(Fields(e), c.fields) << c.name;
    }
    // A newly constructed element must equal the unassigned one field by field. Black differs from
    // it just in being assigned and of type 1: it is a matte with the default values
    // 4096/32769/32769.
    EXPECT_EQ(Fields(CtrlBusElement()), cases[0].fields);
}

// Unlike the initialisers, these setters keep what they do not concern. After SetSrcBucket(9) the
// type is 3 and the bucket 9, but the label, crosspoint 5, lock and module remain. Crosspoint 5 is
// then stale, and the source type decides which field counts.
TEST(CtrlBusElement, matteAndBucketSettersAssignButKeepTheOtherFields) {
    CtrlBusElement e;
    e.InitToXPTInput("CAM 1", ElementXpt(5), MODULE_UNIVERSAL_INPUT);
    e.SetLocked(true);
    e.SetSrcBucket(9);
    EXPECT_EQ(Fields(e), "'CAM 1' in1 type3 bkt9 xpt5 tp0 matte-1 4096/32769/32769 lock1 mod2");

    // Setting a matte also assigns the element: the input type goes from 0 to 1 without a separate
    // call.
    CtrlBusElement unassigned;
    unassigned.SetMatte(Matte(1), 10, 20, 30);
    EXPECT_EQ(Fields(unassigned), "'    ' in1 type1 bkt0 xpt19 tp0 matte1 10/20/30 lock0 mod31");
}

// A null label means no change, so CAM stays, while an empty string clears the label.
TEST(CtrlBusElement, labelKeepsAtMostEightCharacters) {
    CtrlBusElement e;
    e.SetLabel("ABCDEFGHIJ");
    EXPECT_STREQ(e.GetLabel(), "ABCDEFGH");
    e.SetLabel(std::string("CAM"));
    EXPECT_STREQ(e.GetLabel(), "CAM");
    e.SetLabel(static_cast<const char*>(nullptr));
    EXPECT_STREQ(e.GetLabel(), "CAM");
    e.SetLabel("");
    EXPECT_STREQ(e.GetLabel(), "");
}

// The label is UTF-8: eight characters are kept whole, however many bytes they take, and a bus source with such a
// label is taken.
TEST(CtrlBusElement, labelKeepsEightWholeCharacters) {
    // The limit counts visible characters, not bytes or code points. Nine euro signs are cut to
    // eight, which take 24 bytes, and nine flags to eight, which take 8 * 8 = 64 bytes. Storage
    // sized for eight bytes would cut these labels, and cutting by code point would split a flag
    // or strip an accent from its letter.
    const struct {
        const char* label;
        const char* kept;
    } cases[] = {
        {"CAM\u00C9", "CAM\u00C9"},
        {"\u00C9CRAN \u00C9T\u00C9", "\u00C9CRAN \u00C9T"},
        {"\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC", "\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC"},
        // Characters as the keyboard counts them: a letter with its combining accent, a flag of two code points.
        {"CAFE\u0301BLEUS", "CAFE\u0301BLEU"},
        {"\U0001F1EC\U0001F1E7\U0001F1EC\U0001F1E7\U0001F1EC\U0001F1E7\U0001F1EC\U0001F1E7\U0001F1EC\U0001F1E7"
         "\U0001F1EC\U0001F1E7\U0001F1EC\U0001F1E7\U0001F1EC\U0001F1E7\U0001F1EC\U0001F1E7",
         "\U0001F1EC\U0001F1E7\U0001F1EC\U0001F1E7\U0001F1EC\U0001F1E7\U0001F1EC\U0001F1E7\U0001F1EC\U0001F1E7"
         "\U0001F1EC\U0001F1E7\U0001F1EC\U0001F1E7\U0001F1EC\U0001F1E7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        CtrlBusElement e;
        e.InitToXPTInput(c.label, static_cast<XPTInput>(3), MODULE_NATIVE_INPUT);
        EXPECT_STREQ(e.GetLabel(), c.kept);
        // Starts with the blank default label, so the text checked below must have been carried
        // over by TakeBusSource.
        CtrlBusElement taken;
        EXPECT_EQ(TakeBusSource(taken, e), SYS_OK);
        EXPECT_STREQ(taken.GetLabel(), c.kept);
    }
}

// Equality asks whether two assigned elements select the same source. Label, module and lock do
// not count. Two unassigned elements are unequal, as is an element of unknown type compared with
// itself, so this operator cannot be used to find out whether two elements are both empty.
TEST(CtrlBusElement, equalityComparesOnlyTheSelectedSourceOfAssignedElements) {
    const auto xpt = [](int input, const char* label = "A", ModuleType module = MODULE_NONE) {
        CtrlBusElement e;
        e.InitToXPTInput(label, ElementXpt(input), module);
        return e;
    };
    // Chroma is fixed at the default 32769, so a matte of source -1 with Y 4096 has the same
    // values as black and must compare equal to it.
    const auto matte = [](int src, unsigned short y) {
        CtrlBusElement e;
        e.InitToMatte("M", Matte(src), y, 32769, 32769);
        return e;
    };
    const auto pattern = [](int tp) {
        CtrlBusElement e;
        e.InitToTestPattern("TP", static_cast<eTestPattern>(tp));
        return e;
    };
    const auto bucket = [](unsigned char b) {
        CtrlBusElement e;
        e.InitToSrcBucket("B", b, MODULE_NONE);
        return e;
    };
    CtrlBusElement black;
    black.InitToBlack();
    CtrlBusElement lockedXpt = xpt(5, "Q", MODULE_DVE);
    lockedXpt.SetLocked(true);
    // Its default crosspoint is already 19, so compared with xpt(19) the input number agrees and
    // the assignment has to make the difference.
    CtrlBusElement unassignedXpt19;
    CtrlBusElement unknownType = xpt(5);
    // Type 4 lies outside the types 0 to 3 that the initialisers set, so no comparison rule
    // applies to it.
    unknownType.SetSrcType(static_cast<SrcType>(4));
    // These two mattes differ from the default values in one component each, which catches a
    // comparison that leaves out Cb or Cr.
    CtrlBusElement matteCb = matte(-1, 4096);
    matteCb.SetMatteCb(1);
    CtrlBusElement matteCr = matte(-1, 4096);
    matteCr.SetMatteCr(1);

    const struct {
        const char* name;
        CtrlBusElement left, right;
        bool equal;
    } cases[] = {
        {"two unassigned", CtrlBusElement(), CtrlBusElement(), false},
        {"two black", black, black, true},
        {"assigned against unassigned with the same input", xpt(19), unassignedXpt19, false},
        {"same input, other label, module and lock", xpt(5, "A", MODULE_NONE), lockedXpt, true},
        {"other input", xpt(5), xpt(6), false},
        {"same matte source, other values", matte(2, 100), matte(2, 4096), true},
        {"other matte source", matte(2, 4096), matte(3, 4096), false},
        {"matte values, Y differs", matte(-1, 4096), matte(-1, 4097), false},
        {"matte values, Cb differs", matte(-1, 4096), matteCb, false},
        {"matte values, Cr differs", matte(-1, 4096), matteCr, false},
        {"matte values equal", matte(-1, 4096), black, true},
        {"named source against values", matte(2, 4096), matte(-1, 4096), false},
        {"values against named source", matte(-1, 4096), matte(2, 4096), false},
        {"same pattern", pattern(3), pattern(3), true},
        {"other pattern", pattern(3), pattern(4), false},
        {"same bucket", bucket(7), bucket(7), true},
        {"other bucket", bucket(7), bucket(8), false},
        {"other source type", xpt(0), bucket(0), false},
        {"unknown source type", unknownType, unknownType, false},
    };
    for (const auto& c : cases) {
        // A matte with a named source is compared by that source alone, so Y 100 and Y 4096 are
        // equal under source 2. With source -1 on both sides, Y, Cb and Cr must all agree. Mixing
        // the two kinds gives unequal in either order.
        EXPECT_EQ(c.left == c.right, c.equal) << c.name;
        EXPECT_EQ(c.left != c.right, !c.equal) << c.name;
    }
}

TEST(CtrlBusElement, debugPrintGivesLabelThenSource) {
    CtrlBusElement e;
    e.InitToMatte("RED", Matte(-1), 1000, 2000, 3000);
    // Must exist before the prints, since it collects the messages they produce. Each element
    // gives two messages, the label first, and the unassigned label appears as four blanks.
    MessageCapture capture;
    CtrlBusElement().DebugPrint();
    e.DebugPrint();
    EXPECT_EQ(capture.Messages(),
              (std::vector<std::string>{
                  "--PRINT tCtrlBusElement name     ",
                  "--eInputType (0), eSrcType 0, SrcBucket 0, eInputNum (19), iTestPatt 0, MatteY 4096, Cb 32769, "
                  "Cr 32769",
                  "--PRINT tCtrlBusElement name RED",
                  "--eInputType (1), eSrcType 1, SrcBucket 0, eInputNum (19), iTestPatt 0, MatteY 1000, Cb 2000, "
                  "Cr 3000",
              }));
}

// Gives output side, slot, module type and index in that order. The name is left out.
std::string Fields(const CtrlAuxOutElement& e) {
    return std::to_string(e.GetOutType()) + " " + std::to_string(e.GetSlotNumber()) + " " +
           std::to_string(e.GetModuleType()) + " " + std::to_string(e.GetIndex());
}

// Numbers 0 to 7 alternate between sides 1 and 2 on module type 3, four to a slot: 3 gives side 2,
// slot 12, index 3 / 2 = 1. From 8 on the side is 1 and the module type 4: 8 to 13 continue in
// slot 13 with index number - 6, 14 to 21 use slot 12 from index 0, and 22 to 29 use slot 11. From
// 30 on there is no slot or module, although the side is still 1.
TEST(CtrlAuxOutElement, defaultAssignmentFollowsTheButtonNumber) {
    const struct {
        unsigned short aux;
        const char* fields; // output type, slot, module type, index
    } cases[] = {
        {0, "1 12 3 0"},  {1, "2 12 3 0"},  {2, "1 12 3 1"},  {3, "2 12 3 1"},  {4, "1 13 3 0"},
        {5, "2 13 3 0"},  {6, "1 13 3 1"},  {7, "2 13 3 1"},  {8, "1 13 4 2"},  {13, "1 13 4 7"},
        {14, "1 12 4 0"}, {21, "1 12 4 7"}, {22, "1 11 4 0"}, {29, "1 11 4 7"}, {30, "1 0 31 0"},
        {65535, "1 0 31 0"},
    };
    for (const auto& c : cases) {
        CtrlAuxOutElement e;
        // Assigns another card, slot, output and side first, so Init has to replace old values and
        // not merely fill an empty element.
        e.InitUsingModuleSlotOutIndex(MODULE_ME, ElementSlot(8), 5, AUX_OUT_PVW);
        e.Init(c.aux);
        EXPECT_EQ(Fields(e), c.fields) << c.aux;
    }
}

// Side, slot and module are all required, and the last three rows remove one of them each. This is
// why number 30, with side 1 but slot 0, still counts as unassigned. The index plays no part,
// since 0 is a valid output.
TEST(CtrlAuxOutElement, assignedNeedsSideSlotAndCard) {
    const struct {
        eAuxBusOutputType type;
        int slot;
        ModuleType module;
        bool assigned;
    } cases[] = {
        {AUX_OUT_PGM, 12, MODULE_UNIVERSAL_OUTPUT, true},
        {AUX_OUT_PVW, 8, MODULE_ME, true},
        {AUX_OUT_UNASSIGNED, 12, MODULE_UNIVERSAL_OUTPUT, false},
        {AUX_OUT_PGM, 0, MODULE_UNIVERSAL_OUTPUT, false},
        {AUX_OUT_PGM, 12, MODULE_NONE, false},
    };
    for (const auto& c : cases) {
        CtrlAuxOutElement e;
        e.InitUsingModuleSlotOutIndex(c.module, ElementSlot(c.slot), 0, c.type);
        EXPECT_EQ(e.IsAssigned(), c.assigned) << Fields(e);
    }
    CtrlAuxOutElement pvw;
    pvw.Init(1);
    EXPECT_TRUE(pvw.IsPVW());
    EXPECT_TRUE(pvw.IsAssigned());
    // Called with false, this clears the side as well, so the element is no longer a preview
    // output.
    pvw.InitToUnassigned(false);
    EXPECT_EQ(Fields(pvw), "0 0 31 0");
    EXPECT_FALSE(pvw.IsPVW());
}

TEST(CtrlAuxOutElement, equalityIgnoresTheName) {
    CtrlAuxOutElement named;
    named.Init(14);
    named.SetName("Stage left");
    CtrlAuxOutElement plain;
    plain.Init(14);
    EXPECT_TRUE(named == plain);

    const struct {
        const char* name;
        void (*change)(CtrlAuxOutElement&);
    } changes[] = {
        {"side", [](CtrlAuxOutElement& e) { e.SetOutType(AUX_OUT_PVW); }},
        {"slot", [](CtrlAuxOutElement& e) { e.SetSlotNumber(ElementSlot(13)); }},
        {"module", [](CtrlAuxOutElement& e) { e.SetModuleType(MODULE_UNIVERSAL_OUTPUT); }},
        {"index", [](CtrlAuxOutElement& e) { e.SetIndex(1); }},
    };
    // Changing one field at a time shows that each takes part in equality. The match by module,
    // slot and index ignores the side, so it still succeeds after the side change and fails after
    // the other three.
    for (const auto& c : changes) {
        CtrlAuxOutElement other = plain;
        c.change(other);
        EXPECT_TRUE(plain != other) << c.name;
        EXPECT_EQ(other.MatchUsingModuleSlotOutIndex(MODULE_NAC, ElementSlot(12), 0), std::string(c.name) == "side")
            << c.name;
    }
}

// Stands in for the touch-screen window's cache.
class ElementGuiData : public NeutralGuiData {
public:
    // Registers itself as the global GUI data for as long as it lives. The destructor puts back
    // null, so that later tests do not reach a destroyed object; two instances at once would
    // disturb each other.
    ElementGuiData() { SetDUZData(this); }
    ~ElementGuiData() override { SetDUZData(nullptr); }

    // Records the question and builds the name from the output number, so a test can check both
    // what was asked and which answer was used.
    QString getAuxOutputName(ModuleType module, SlotNumber slot, unsigned int out, bool program) override {
        asked.push_back(std::to_string(module) + " " + std::to_string(slot) + " " + std::to_string(out) +
                        (program ? " pgm" : " pvw"));
        return QString("name %1").arg(out);
    }
    std::vector<std::string> asked;
};

// The stored index counts from 0 but the GUI is asked from 1: number 14 has index 0 and asks for
// output 1, number 3 has index 1 and asks for output 2. An unassigned element returns an empty
// name without asking, which is why two questions are recorded for three elements.
TEST(CtrlAuxOutElement, nameComesFromTheGuiCacheByCardSlotAndOutputFromOne) {
    CtrlAuxOutElement pgm;
    pgm.Init(14);
    CtrlAuxOutElement pvw;
    pvw.Init(3);
    CtrlAuxOutElement unassigned;
    unassigned.Init(30);
    // Without registered GUI data the name is empty, so this check has to run before the object
    // below is created.
    EXPECT_EQ(pgm.getAuxName(), "") << "no GUI yet";

    ElementGuiData gui;
    EXPECT_EQ(pgm.getAuxName(), "name 1");
    EXPECT_EQ(pvw.getAuxName(), "name 2");
    EXPECT_EQ(unassigned.getAuxName(), "");
    EXPECT_EQ(gui.asked, (std::vector<std::string>{"4 12 1 pgm", "3 12 2 pvw"}));
}

// Number 5 is the second output of slot 13, so the side is 2 and the index (5 - 4) / 2 = 0. The
// capture again has to exist before the print.
TEST(CtrlAuxOutElement, debugPrintGivesTheAssignment) {
    CtrlAuxOutElement e;
    e.Init(5);
    MessageCapture capture;
    e.DebugPrint();
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{
                                      "\t PRINT CtrlAuxOutElement",
                                      "\t eOutType (2), eSlotNum 13, eModuleType (3), uiIndex (0)",
                                  }));
}

} // namespace
