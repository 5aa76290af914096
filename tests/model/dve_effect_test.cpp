/*
 * Checks the DVE effect: its records and enable groups, the handler for XML and console lines, and
 * the geometry that turns key frames into rectangles. A move runs over positions 0 to 4096; the
 * curve turns the position into a fraction, which places the output window between the two key
 * frames. The border, picture and shadow calculations work from rectangles and a key frame's
 * settings. The handler tests look at the order in which commands are issued and at whose result
 * is returned, with a recorder in place of the live effect.
 */
#include "model/DVEEffect.h"
#include "support/CommandRecorders.h"
#include "support/ConsoleProbe.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A rectangle as a plain value, so that expected windows can stand in tables and be compared
// whole. Positions are signed because a window or border may begin left of or above the origin.
struct Window {
    int hpos;
    int vpos;
    unsigned int hsize;
    unsigned int vsize;
    bool operator==(const Window&) const = default;
};

// GoogleTest picks this operator up for its failure messages; without it a mismatch would be
// printed as raw bytes.
std::ostream& operator<<(std::ostream& out, const Window& w) {
    return out << "(" << w.hpos << ", " << w.vpos << ", " << w.hsize << ", " << w.vsize << ")";
}

void Set(RectSettings& rect, const Window& w) {
    rect.SetHPos(w.hpos);
    rect.SetVPos(w.vpos);
    rect.SetHSize(w.hsize);
    rect.SetVSize(w.vsize);
}

// The values fill the members of Window by position, so their order has to match the declaration
// above.
Window Of(const RectSettings& rect) {
    return {rect.GetHPos(), rect.GetVPos(), rect.GetHSize(), rect.GetVSize()};
}

// Returns the key frame's own rectangle by reference, so calling Set on it changes the key frame.
RectSettings& OWIN(KeyFrameSettings& keyFrame) {
    return *keyFrame.GetPIPSettings().GetOWINRectSettings();
}

// A new record written without recursion shows its own seven values and no key frames.
TEST(DVEEffectRecords, newRecordsWriteTheirFieldsInOrder) {
    DVEEffectSettings settings;
    EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, false),
              "<DVEEfct Num=\"0\">\n<FreezeMode>0</FreezeMode>\n<Arm>0</Arm>\n<ActvKyFrm>0</ActvKyFrm>\n"
              "<NmKyFrms>1</NmKyFrms>\n<TransPos>0</TransPos>\n<TransCurve>0</TransCurve>\n"
              "<TransTime>30</TransTime>\n</DVEEfct>\n");
    settings.UnSetAll();
    // Key frame 0 has no flagged value and is left out; the effect's section is still written, as
    // the wrapper around key frame 1.
    settings.GetKeyFrameSetIF(1)->SetOpacity(10.0f);
    EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, true),
              "<DVEEfct Num=\"0\">\n<KyFrm Num=\"1\">\n<Opacity>10.000000</Opacity>\n</KyFrm>\n</DVEEfct>\n");

    DVEEffectStatus status;
    EXPECT_EQ(Written(status, XML_QUERY_STATUS, true), "") << "unflagged until Init";
    status.Init(0);
    EXPECT_EQ(Written(status, XML_QUERY_ALL, true),
              "<DVEEfct Num=\"0\">\n<AutoTransIP>0</AutoTransIP>\n<IgnoreME>0</IgnoreME>\n</DVEEfct>\n");
    // Two key frames exist, 0 and 1. An index past them answers a null pointer, which a caller has
    // to check for.
    EXPECT_EQ(settings.GetKeyFrameSetIF(2), nullptr);
    EXPECT_EQ(status.GetKeyFrameSetStatusIF(2), nullptr);
}

// Each case is tried both ways: setting the group on cleared flags, then clearing it from a full
// set. Key frame flags go with the effect group, and 2, which is neither group, must change
// nothing either way.
TEST(DVEEffectSettings, enableGroupsSplitTheArmFromTheRest) {
    const struct {
        int group;
        bool armSet;
        bool restSet;
    } cases[] = {
        {DVEEffectSettings::DVE_EFFECT_ENABLES_ARM, true, false},
        {DVEEffectSettings::DVE_EFFECT_ENABLES_EFFECT, false, true},
        {2, false, false},
    };
    for (const auto& c : cases) {
        const auto group = static_cast<DVEEffectSettings::tag_eDVEffectEnables>(c.group);
        DVEEffectSettings settings;
        settings.UnSetAll();
        settings.SetEnables(group);
        EXPECT_EQ(settings.AnythingSet(DVEEffectSettings::DVE_EFFECT_ENABLES_ARM), c.armSet) << c.group;
        EXPECT_EQ(settings.AnythingSet(DVEEffectSettings::DVE_EFFECT_ENABLES_EFFECT), c.restSet) << c.group;
        EXPECT_EQ(settings.GetKeyFrameSettings(1)->AnythingSet(), c.restSet) << c.group;
        // This has force for the last case alone: asking about group 2 must answer false. For the
        // two real groups the second half is false and the check passes by itself.
        EXPECT_FALSE(settings.AnythingSet(group) && c.group == 2);

        settings.SetAll();
        settings.UnSetEnables(group);
        // From a full set the expectation turns round: clearing the arm group leaves the arm unset
        // and the rest set.
        EXPECT_EQ(settings.AnythingSet(DVEEffectSettings::DVE_EFFECT_ENABLES_ARM), !c.armSet) << c.group;
        EXPECT_EQ(settings.AnythingSet(DVEEffectSettings::DVE_EFFECT_ENABLES_EFFECT), !c.restSet) << c.group;
    }
    DVEEffectSettings settings;
    settings.UnSetAll();
    settings.GetKeyFrameSettings(0)->GetShadowSettings().SetShadowMode(MODE_ON);
    EXPECT_TRUE(settings.AnythingSet(DVEEffectSettings::DVE_EFFECT_ENABLES_EFFECT)) << "a key frame's child counts";
}

// A key frame that refuses its opacity, for the effect's result.
class RefusingEffect : public DVEEffectSettings {
public:
    class RefusingKeyFrame : public KeyFrameSettings {
    public:
        int SetOpacity(float) override { return SYS_RANGE; }
    };
    // An own setter that fails, to show that its result is not passed on.
    int SetArmMode(Mode) override { return SYS_FAILURE; }
    // Key frame 1 alone refuses; another index is answered by the base class.
    KeyFrameSetIF* GetKeyFrameSetIF(unsigned char index) override {
        return index == 1 ? &refusing : DVEEffectSettings::GetKeyFrameSetIF(index);
    }
    RefusingKeyFrame refusing;
};

// XML values are not all held to their ranges. Curve 9 and arm 5 become 0, and two messages are
// written; active key frame 2, position 5000 and IgnoreME 3 are stored as sent.
TEST(DVEEffectHandler, appliesTheSectionTakingSomeValuesAsSentAndClampingOthers) {
    DVEEffectHandler handler;
    DVEEffectSettings settings;
    DVEEffectStatus status;
    settings.UnSetAll();
    auto in = ParseStore("<DVEEfct Num=\"0\"><TransCurve>9</TransCurve><Arm>5</Arm><ActvKyFrm>2</ActvKyFrm>"
                         "<TransPos>5000</TransPos><IgnoreME>3</IgnoreME><AutoTransIP>1</AutoTransIP>"
                         "<KyFrm Num=\"1\"><FreezeMode>1</FreezeMode></KyFrm></DVEEfct>");
    MessageCapture capture;
    EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, &status), SYS_OK);
    EXPECT_EQ(Written(settings, XML_QUERY_SETTINGS, true),
              "<DVEEfct Num=\"0\">\n<Arm>0</Arm>\n<ActvKyFrm>2</ActvKyFrm>\n<TransPos>5000</TransPos>\n"
              "<TransCurve>0</TransCurve>\n<KyFrm Num=\"1\">\n<FreezeMode>1</FreezeMode>\n</KyFrm>\n</DVEEfct>\n");
    EXPECT_EQ(status.GetIgnoreMETrans(), 3);
    EXPECT_EQ(status.GetAutoTransInProgress(), 1);
    EXPECT_EQ(capture.Messages().size(), 2u) << capture.All();

    RefusingEffect refusing;
    auto own = ParseStore("<DVEEfct Num=\"0\"><Arm>1</Arm></DVEEfct>");
    EXPECT_EQ(handler.ProcessXMLSettings(*own, &refusing, nullptr), SYS_OK) << "the own setters do not count";
    auto keyFrame = ParseStore("<DVEEfct Num=\"0\"><KyFrm Num=\"1\"><Opacity>1</Opacity></KyFrm></DVEEfct>");
    // Unlike the arm above, a refusal inside a key frame does reach the result.
    EXPECT_EQ(handler.ProcessXMLSettings(*keyFrame, &refusing, nullptr), SYS_RANGE);
    EXPECT_EQ(handler.ProcessXMLSettings(*keyFrame, nullptr, nullptr), SYS_NULL_ARGUMENT);
}

// The order in the XML does not matter. Here the cut and the key frame's reset stand before the
// auto transition and the position, yet they are issued after them. The console differs: there the
// cut comes before the auto transition.
TEST(DVEEffectHandler, commandsRunTransThenAutoThenCutThenTheKeyFrames) {
    DVEEffectHandler handler;
    Logged<DVECardCommands> log;
    auto in = ParseStore("<DVEEfct Num=\"0\"><Cut/><KyFrm Num=\"1\"><Reset/></KyFrm><AutoTrans/>"
                         "<Trans Num=\"0\"><Pos>2048</Pos></Trans></DVEEfct>");
    EXPECT_EQ(handler.ProcessXMLCommand(*in, &log.channels[0].effect), SYS_OK);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"ch0 trans 2048", "ch0 atrn", "ch0 cut", "ch0 kf1 reset"}));

    log.calls.clear();
    // A Trans section without a Pos has no position to move to, so no command is issued and the
    // call still succeeds.
    auto noPosition = ParseStore("<DVEEfct Num=\"0\"><Trans Num=\"0\"/></DVEEfct>");
    EXPECT_EQ(handler.ProcessXMLCommand(*noPosition, &log.channels[0].effect), SYS_OK);
    EXPECT_TRUE(log.calls.empty());
    // The recorder now answers SYS_RANGE to its commands, and the handler has to hand that on.
    log.result = SYS_RANGE;
    EXPECT_EQ(handler.ProcessXMLCommand(*in, &log.channels[0].effect), SYS_RANGE);
    EXPECT_EQ(handler.ProcessXMLCommand(*in, nullptr), SYS_NULL_ARGUMENT);
}

// The window of a move: key frame 0's window (100, 200, 640, 360), key frame 1's (50, 251, 1280, 720).
TEST(DVEEffectGeometry, theIntermediateWindowFollowsTheCurveFromTheActiveKeyFrame) {
    // The offset from the start is truncated, not the resulting coordinate, so direction matters:
    // half-way from 200 to 251 is 200 + 25 = 225, but from 251 back to 200 it is 251 - 25 = 226.
    const Window first{100, 200, 640, 360};
    const Window second{50, 251, 1280, 720};
    const struct {
        TransCurve curve;
        unsigned short position;
        unsigned char active;
        Window expected;
    } cases[] = {
        {TRANS_CURVE_LINEAR, 0, 0, first},
        {TRANS_CURVE_LINEAR, 4096, 0, second},
        // Half-way: 100 - 25; 200 + trunc(25.5); sizes grow by half the difference.
        {TRANS_CURVE_LINEAR, 2048, 0, {75, 225, 960, 540}},
        {TRANS_CURVE_LINEAR, 0, 1, second},
        {TRANS_CURVE_LINEAR, 4096, 1, first},
        // From key frame 1: 50 + trunc(25.0), 251 + trunc(-25.5).
        {TRANS_CURVE_LINEAR, 2048, 1, {75, 226, 960, 540}},
        {TRANS_CURVE_S, 2048, 0, {75, 225, 960, 540}},
        // Logarithmic 2048 -> 2905: fraction 0.709228515625.
        {TRANS_CURVE_LOG, 2048, 0, {65, 236, 1093, 615}},
        // Exponential 1024 -> 460: fraction 0.1123046875.
        {TRANS_CURVE_EXP, 1024, 0, {95, 205, 711, 400}},
        {static_cast<TransCurve>(9), 1024, 0, {88, 212, 800, 450}},
        // Past the end of the tables counts as the end; an active key frame past 1 as key frame 1.
        {TRANS_CURVE_S, 5000, 0, second},
        {TRANS_CURVE_LINEAR, 0, 7, second},
    };
    for (const auto& c : cases) {
        DVEEffectSettings settings;
        Set(OWIN(*settings.GetKeyFrameSettings(0)), first);
        Set(OWIN(*settings.GetKeyFrameSettings(1)), second);
        // The record takes an unknown curve, and the move is then linear: curve 9 at 1024 is a
        // quarter of the way, so the width is 640 + 160 = 800.
        settings.SetTransCurve(c.curve);
        settings.SetTransPos(c.position);
        // The active key frame is the start of the move and the other one its end, so active 1 at
        // position 0 gives key frame 1's window.
        settings.SetActiveKeyFrame(c.active);
        RectSettings window;
        // The result is written into the caller's rectangle, and the reference returned is that
        // same object.
        EXPECT_EQ(&settings.GetIntermediateOWIN(window), &window);
        // int{} makes the key frame number print as a digit instead of a control character.
        EXPECT_EQ(Of(window), c.expected) << "curve " << c.curve << " at " << c.position << " from " << int{c.active};
    }
}

// In the third case half of the differences -11, 21, -9 and -9 is -5.5, 10.5, -4.5 and -4.5. Cut
// to -5, 10, -4 and -4 and added to the start, that gives -15, 0, 5 and 96; rounding down would
// give -16 for the first. In the last case a size beyond a signed 32-bit int still comes down to
// exactly 0.
TEST(DVEEffectGeometry, theIntermediateStepTruncatesTowardZero) {
    const struct {
        float fraction;
        Window start;
        Window end;
        Window expected;
    } cases[] = {
        {0.5f, {100, 0, 0, 0}, {50, 0, 0, 0}, {75, 0, 0, 0}},
        {0.5f, {100, 0, 0, 0}, {51, 0, 0, 0}, {76, 0, 0, 0}},
        {0.5f, {-10, -10, 9, 100}, {-21, 11, 0, 91}, {-15, 0, 5, 96}},
        {1.0f, {0, 0, 4000000000u, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        RectSettings start;
        RectSettings end;
        RectSettings window;
        Set(start, c.start);
        Set(end, c.end);
        // The rectangle to fill comes before the start and the end; swapping those two would
        // reverse the move.
        CalcIntermediateOWIN(c.fraction, window, start, end);
        EXPECT_EQ(Of(window), c.expected) << c.start << " to " << c.end;
    }
}

// A hard border grows the window by its width on both sides, so 10 turns 400 into 420; a soft
// border shrinks it and insets the picture. A halo splits its width: 7 moves the edge out by 3,
// adds 7 to the size and gives 3 for both offset and inset.
TEST(DVEEffectGeometry, theBorderAndPictureRectanglesFollowTheBorderType) {
    const struct {
        eBorderType type;
        eUnitType unit;
        // A percentage is taken of the window's width for the vertical edges too: 2.5 percent of
        // 1000 is 25, so a height of 480 becomes 430.
        float width;
        Window owin;
        Window border;
        unsigned int offset;
        Mode mode;
        unsigned int inset;
    } cases[] = {
        {BORDER_OFF, UNIT_PIXELS, 10, {100, 100, 400, 300}, {100, 100, 400, 300}, 0, MODE_OFF, 0},
        {BORDER_HARD, UNIT_PIXELS, 10, {100, 100, 400, 300}, {90, 90, 420, 320}, 0, MODE_ON, 0},
        {BORDER_SOFT, UNIT_PIXELS, 10, {100, 100, 400, 300}, {110, 110, 380, 280}, 0, MODE_OFF, 10},
        // Too narrow for the soft border: the width collapses to its centre, the height does not.
        {BORDER_SOFT, UNIT_PIXELS, 20, {100, 100, 30, 300}, {115, 120, 0, 260}, 0, MODE_OFF, 20},
        {BORDER_HALO, UNIT_PIXELS, 7, {100, 100, 400, 300}, {97, 97, 407, 307}, 3, MODE_ON, 3},
        {BORDER_INSIDE_HALO, UNIT_PIXELS, 6, {100, 100, 400, 300}, {100, 100, 400, 300}, 0, MODE_ON, 6},
        {BORDER_OUTSIDE_HALO, UNIT_PIXELS, 4, {100, 100, 400, 300}, {96, 96, 408, 308}, 4, MODE_ON, 0},
        // Percent of the window's width: 10% of 640.
        {BORDER_HARD, UNIT_PERCENT, 10, {0, 0, 640, 480}, {-64, -64, 768, 608}, 0, MODE_ON, 0},
        {BORDER_SOFT, UNIT_PERCENT, 2.5f, {0, 0, 1000, 480}, {25, 25, 950, 430}, 0, MODE_OFF, 25},
        // A window without height has no border, but the picture is still inset.
        {BORDER_SOFT, UNIT_PIXELS, 8, {10, 10, 400, 0}, {10, 10, 400, 0}, 0, MODE_OFF, 8},
    };
    for (const auto& c : cases) {
        KeyFrameSettings keyFrame;
        Set(OWIN(keyFrame), c.owin);
        keyFrame.GetBorderSettings().SetBorderType(c.type);
        keyFrame.GetBorderSettings().SetBorderUnitType(c.unit);
        keyFrame.GetBorderSettings().SetBorderWidth(c.width);
        RectSettings rect;
        // Neither 99 here nor 9 for the mode is among the expected results, so an output left
        // unwritten would be noticed.
        unsigned int offset = 99;
        Mode mode = static_cast<Mode>(9);
        EXPECT_EQ(CalcBorderRect(keyFrame, rect, offset, mode), SYS_OK);
        EXPECT_EQ(Of(rect), c.border) << "type " << c.type << " width " << c.width;
        EXPECT_EQ(offset, c.offset) << "type " << c.type;
        EXPECT_EQ(mode, c.mode) << "type " << c.type;

        RectSettings picture;
        unsigned int inset = 99;
        EXPECT_EQ(CalcPIPRect(keyFrame, picture, inset), SYS_OK);
        // The picture rectangle is the output window unchanged; the border shows in the inset
        // alone.
        EXPECT_EQ(Of(picture), c.owin);
        EXPECT_EQ(inset, c.inset) << "type " << c.type << " width " << c.width;
    }

    KeyFrameSettings keyFrame;
    // Neither calculation has a rule for type 6. Both must fail without touching their outputs, so
    // the rectangle and the 99 in offset survive the two calls.
    keyFrame.GetBorderSettings().SetBorderType(static_cast<eBorderType>(6));
    RectSettings untouched;
    Set(untouched, {1, 2, 3, 4});
    unsigned int offset = 99;
    Mode mode = MODE_ON;
    EXPECT_EQ(CalcBorderRect(keyFrame, untouched, offset, mode), SYS_FAILURE);
    EXPECT_EQ(CalcPIPRect(keyFrame, untouched, offset), SYS_FAILURE);
    EXPECT_EQ(Of(untouched), (Window{1, 2, 3, 4}));
    EXPECT_EQ(offset, 99u);
}

// The base gives both the origin and the size that the percentages apply to. In the third case -5
// percent of 410 is -20.5, cut to -20, so 100 becomes 80; vertically -10 percent of 200 leads to
// 80 as well. The size is 50 percent of 410, which is 205, by 25 percent of 200, which is 50.
TEST(DVEEffectGeometry, theShadowTakesPercentagesOfTheWiderRectangle) {
    const struct {
        Window shadow;
        Window first;
        Window second;
        Window expected;
    } cases[] = {
        {{7, 10, 100, 100}, {0, 0, 200, 100}, {0, 0, 100, 50}, {14, 10, 200, 100}},
        // Equal widths: the second is the base.
        {{7, 10, 100, 100}, {0, 0, 200, 100}, {100, 50, 200, 300}, {114, 80, 200, 300}},
        // Above and left of the base, smaller than it: 100 + trunc(-20.5).
        {{-5, -10, 50, 25}, {100, 100, 410, 200}, {0, 0, 10, 10}, {80, 80, 205, 50}},
    };
    for (const auto& c : cases) {
        KeyFrameSettings keyFrame;
        Set(*keyFrame.GetShadowSettings().GetRectSettings(), c.shadow);
        // The edge width is handed through as it is, not scaled by the rectangle.
        keyFrame.GetShadowSettings().SetShadowEdgeWidth(33);
        RectSettings first;
        RectSettings second;
        RectSettings rect;
        Set(first, c.first);
        Set(second, c.second);
        unsigned int edge = 0;
        EXPECT_EQ(CalcShadowRect(keyFrame, first, second, rect, edge), SYS_OK);
        EXPECT_EQ(Of(rect), c.expected) << c.shadow;
        EXPECT_EQ(edge, 33u);
    }
}

// The records stand in for the live effect, with the command log for its commands.
class DVEEffectConsole : public testing::Test {
protected:
    // The effect's handler is called with no card or channel above it, so the lines carry no --ch
    // option. Commands go to the recorder's first channel and are logged as ch0.
    int Run(int number, const std::string& line) {
        auto command = probe.Line(number, line);
        return handler.ProcessCmd(command.get(), &log.channels[0].effect, &settings, &settings, &settings, &status,
                                  &status, &status);
    }

    DVEEffectHandler handler;
    DVEEffectSettings settings;
    DVEEffectStatus status;
    Logged<DVECardCommands> log;
    ConsoleProbe probe;
};

// Position 4096 is accepted and 5000 refused. Curve 4 is refused as well and stays linear, yet the
// valid position beside it lets the line succeed. A line without options replies -8999.
TEST_F(DVEEffectConsole, optionsApplyInOrderAndTheLastDecidesTheReply) {
    const struct {
        const char* line;
        const char* reply;
        std::vector<std::string> calls;
        unsigned short position;
        TransCurve curve;
    } cases[] = {
        {"DVEEFFECT --pos 5000", "DVEEFFECT -e -8999", {}, 0, TRANS_CURVE_LINEAR},
        {"DVEEFFECT --curve 2 --pos 100", "DVEEFFECT -e +0000", {}, 100, TRANS_CURVE_LOG},
        {"DVEEFFECT --pos 4096 --curve 4", "DVEEFFECT -e +0000", {}, 4096, TRANS_CURVE_LINEAR},
        {"DVEEFFECT --cut --atrn", "DVEEFFECT -e +0000", {"ch0 cut", "ch0 atrn"}, 0, TRANS_CURVE_LINEAR},
        {"DVEEFFECT", "DVEEFFECT -e -8999", {}, 0, TRANS_CURVE_LINEAR},
    };
    for (const auto& c : cases) {
        // The record and the log are both reset, so positions, curves and calls belong to the
        // current line alone.
        settings = DVEEffectSettings();
        log.calls.clear();
        Run(3, c.line);
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
        EXPECT_EQ(log.calls, c.calls) << c.line;
        EXPECT_EQ(settings.GetTransPos(), c.position) << c.line;
        EXPECT_EQ(settings.GetTransCurve(), c.curve) << c.line;
    }

    settings = DVEEffectSettings();
    // The options of one line are applied together. The time is 999 afterwards: the second --time,
    // with 1000, has no effect.
    Run(3, "DVEEFFECT --numkf 1 --activekf 1 --time 999 --arm 1 --freeze 1 --time 1000");
    EXPECT_EQ(probe.Sent(), "DVEEFFECT -e +0000");
    EXPECT_EQ(settings.GetNumKeyFrames(), 1);
    EXPECT_EQ(settings.GetActiveKeyFrame(), 1);
    EXPECT_EQ(settings.GetTransTime(), 999);
    EXPECT_EQ(settings.GetArmMode(), MODE_ON);
    EXPECT_EQ(settings.GetTransFreezeMode(), MODE_ON);

    // The auto transition now fails, but the curve is handled after it and succeeds, so the first
    // line answers SYS_OK. Without a later option the failure comes through and is sent as -9994.
    log.result = SYS_RANGE;
    EXPECT_EQ(Run(3, "DVEEFFECT --curve 1 --atrn"), SYS_OK) << "the curve comes after the auto transition";
    EXPECT_EQ(Run(3, "DVEEFFECT --atrn"), SYS_RANGE);
    EXPECT_EQ(probe.Sent(), "DVEEFFECT -e -9994");
}

// With --kf 5 out of range the line falls back on --keyframe 1 if that is given. Without a valid
// number or --kfall it is a bad option, and neither key frame changes.
TEST_F(DVEEffectConsole, keyFrameLinesReachTheNamedKeyFrameOrBoth) {
    const struct {
        const char* line;
        const char* reply;
        float first;
        float second;
    } cases[] = {
        {"KEYFRAME --kf 1 --opacity 40", "KEYFRAME -e +0000", 100, 40},
        {"KEYFRAME --keyframe 0 --opacity 40", "KEYFRAME -e +0000", 40, 100},
        // Both key frames answer; a line gets one reply, the first.
        {"KEYFRAME --kfall --opacity 40", "KEYFRAME -e +0000", 40, 40},
        {"KEYFRAME --opacity 40", "KEYFRAME -e -8999", 100, 100},
        // A key frame number out of range does not stand for "kfall", which it begins.
        {"KEYFRAME --kf 5 --opacity 40", "KEYFRAME -e -8999", 100, 100},
        {"KEYFRAME --kf 5 --keyframe 1 --opacity 40", "KEYFRAME -e +0000", 100, 40},
    };
    for (const auto& c : cases) {
        // New settings put both opacities back to 100, the value expected of a key frame the line
        // did not reach.
        settings = DVEEffectSettings();
        Run(4, c.line);
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
        EXPECT_EQ(settings.GetKeyFrameSettings(0)->GetOpacity(), c.first) << c.line;
        EXPECT_EQ(settings.GetKeyFrameSettings(1)->GetOpacity(), c.second) << c.line;
    }

    // A failed reset of key frame 0 does not keep key frame 1 from being reset: both calls are
    // logged, and the failure is returned.
    log.result = SYS_RANGE;
    EXPECT_EQ(Run(4, "KEYFRAME --kfall --reset"), SYS_RANGE);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"ch0 kf0 reset", "ch0 kf1 reset"}));
    // Command 2 is the channel's, so the effect's handler answers unknown even though the line
    // names a key frame.
    EXPECT_EQ(Run(2, "DVECHAN --kf 0"), SYS_CMD_UNKNOWN);
    EXPECT_EQ(probe.Sent(), "DVECHAN -e -9000");
}

} // namespace
