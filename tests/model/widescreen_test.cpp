/*
 * Exercises the widescreen record from three sides: its values and flags with the XML written from
 * them, the handler that applies XML sections and console lines to it, and the geometry derived
 * from it. A setter stores a value and flags it, and writing emits the flagged fields, so many
 * tests compare the written text instead of single values. WidescreenTarget plays the live
 * widescreen, a record whose overlap setter and reset can answer with errors. For the geometry,
 * Make builds a record from a short description and Frame supplies the output formats that size
 * its screens.
 */
#include "model/Widescreen.h"
#include "support/ConsoleProbe.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

std::string WidescreenWritten(XMLIF& record, eXMLQueryType query) {
    auto out = EmptyStore();
    record.ToXML(*out, query, true);
    return Text(*out);
}

// A widescreen's defaults, written.
std::string Defaults(int index) {
    // The text must match to the character, including the field order, the line breaks and the six
    // decimals of the gammas. A field added to the record changes this text and with it the tests
    // that compare against it.
    return "<Widescreen Num=\"" + std::to_string(index) +
           "\">\n<Name>Untitled</Name>\n<WSType>0</WSType>\n"
           "<Screen0>0</Screen0>\n<Screen1>0</Screen1>\n<Screen2>0</Screen2>\n"
           "<Screen3>0</Screen3>\n<Screen4>0</Screen4>\n<Screen5>0</Screen5>\n"
           "<HOverlap>0</HOverlap>\n<VOverlap>0</VOverlap>\n<FeatherMode>0</FeatherMode>\n"
           "<HGamma>2.000000</HGamma>\n<VGamma>2.000000</VGamma>\n"
           "<SrcHPos>0</SrcHPos>\n<SrcVPos>0</SrcVPos>\n</Widescreen>\n";
}

TEST(WidescreenSettings, defaultsAreFlaggedAndWrittenInFieldOrder) {
    WidescreenSettings settings(2);
    EXPECT_EQ(WidescreenWritten(settings, XML_QUERY_SETTINGS), Defaults(2));
    EXPECT_EQ(WidescreenWritten(settings, XML_QUERY_STATUS), "");

    settings.SetHGamma(3.5f);
    settings.Init(2);
    EXPECT_EQ(WidescreenWritten(settings, XML_QUERY_SETTINGS), Defaults(2)) << "Init restores the defaults";

    // UnSetAll clears the flags, which empties the output, but keeps the values. Setting screen 4
    // afterwards therefore writes that one element and nothing else.
    settings.UnSetAll();
    EXPECT_FALSE(settings.AnythingSet());
    EXPECT_EQ(WidescreenWritten(settings, XML_QUERY_ALL), "");
    settings.SetScreenAssigned(4, true);
    EXPECT_EQ(WidescreenWritten(settings, XML_QUERY_SETTINGS), "<Widescreen Num=\"2\">\n<Screen4>1</Screen4>\n</Widescreen>\n")
        << "each screen has its own flag";

    // The status record has no fields of its own to write, so even a query for everything gives an
    // empty text.
    WidescreenStatus status(2);
    EXPECT_EQ(WidescreenWritten(status, XML_QUERY_ALL), "");
    EXPECT_FALSE(status.AnythingSet());
}

TEST(WidescreenHandler, aSectionRoundTripsAndClampsOnlyTypeAndFeather) {
    WidescreenSettings source(1);
    source.SetName("Wall");
    source.SetType(WIDESCREEN_3X2);
    source.SetScreenAssigned(1, true);
    source.SetScreenAssigned(5, true);
    source.SetHOverlap(-120);
    source.SetVOverlap(64);
    source.SetFeatherMode(MODE_ON);
    source.SetHGamma(1.25f);
    source.SetVGamma(4.5f);
    source.SetSourceHPos(-7);
    source.SetSourceVPos(9);
    auto message = EmptyStore();
    source.ToXML(*message, XML_QUERY_SETTINGS, true);

    WidescreenHandler handler(1);
    WidescreenSettings applied(1);
    EXPECT_EQ(handler.ProcessXMLSettings(*message, &applied, nullptr), SYS_OK);
    // Comparing the two written texts covers values and flags at once. The negative overlap and
    // source position have to survive the trip with their signs.
    EXPECT_EQ(WidescreenWritten(applied, XML_QUERY_SETTINGS), WidescreenWritten(source, XML_QUERY_SETTINGS));

    // An unknown type falls back to none and an unknown feather mode to off, while 5, the highest
    // type, is kept. The other fields are stored as they come: overlaps and positions beyond 2048
    // and a gamma of 0.25 pass here, though the console turns down 2049 and 0.5. Any nonzero
    // screen value, such as 7, counts as assigned.
    const struct {
        const char* elements;
        std::function<bool(const WidescreenSettings&)> stored;
    } cases[] = {
        {"<WSType>6</WSType>", [](const auto& s) { return s.GetType() == WIDESCREEN_NONE; }},
        {"<WSType>5</WSType>", [](const auto& s) { return s.GetType() == WIDESCREEN_3X2; }},
        {"<FeatherMode>2</FeatherMode>", [](const auto& s) { return s.GetFeatherMode() == MODE_OFF; }},
        {"<Screen3>7</Screen3>", [](const auto& s) { return s.GetScreenAssigned(3); }},
        {"<HOverlap>-3000</HOverlap><SrcVPos>4000</SrcVPos>",
         [](const auto& s) { return s.GetHOverlap() == -3000 && s.GetSourceVPos() == 4000; }},
        {"<HGamma>0.25</HGamma>", [](const auto& s) { return s.GetHGamma() == 0.25f; }},
        {"<Name>North wall</Name>", [](const auto& s) { return s.GetName() == "North wall"; }},
    };
    for (const auto& c : cases) {
        WidescreenSettings settings(1);
        // Type and feather start away from their defaults. Otherwise a rejected value that was
        // merely skipped would look the same as one replaced by the default.
        settings.SetType(WIDESCREEN_2X1);
        settings.SetFeatherMode(MODE_ON);
        auto in = ParseStore(std::string("<Widescreen Num=\"1\">") + c.elements + "</Widescreen>");
        EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, nullptr), SYS_OK) << c.elements;
        EXPECT_TRUE(c.stored(settings)) << c.elements;
    }

    WidescreenSettings untouched(1);
    auto other = ParseStore("<Widescreen Num=\"0\"><WSType>3</WSType></Widescreen>");
    EXPECT_EQ(handler.ProcessXMLSettings(*other, &untouched, nullptr), SYS_OK);
    EXPECT_EQ(untouched.GetType(), WIDESCREEN_NONE) << "another widescreen's section";
    // The null check comes before the section number matters: this section belongs to widescreen 0
    // and would be ignored by handler 1 anyway.
    EXPECT_EQ(handler.ProcessXMLSettings(*other, nullptr, nullptr), SYS_NULL_ARGUMENT);
}

// Records behind a set interface that refuses everything and counts its batch ends; the reset answers as told.
class WidescreenTarget : public WidescreenSettings, public WidescreenCmdIF {
public:
    int StartChunk() override {
        ++starts;
        return 0;
    }
    int EndChunk() override {
        ++ends;
        return 0;
    }
    // This is the one setter that can refuse; the others reach the record and store. Neither
    // answer stores the overlap, so the target's own overlap stays at its default even when refuse
    // is false.
    int SetHOverlap(short) override { return refuse ? SYS_FAILURE : 0; }
    int Reset() override {
        ++resets;
        return resetAnswer;
    }
    bool refuse = false;
    int starts = 0;
    int ends = 0;
    int resets = 0;
    int resetAnswer = 0;
};

TEST(WidescreenHandler, setterAnswersDoNotCountButTheResetsDoes) {
    WidescreenHandler handler(0);
    WidescreenTarget target;
    target.refuse = true;
    auto in = ParseStore("<Widescreen Num=\"0\"><HOverlap>5</HOverlap></Widescreen>");
    // The setter's SYS_FAILURE is dropped: for an XML section the result says that it was
    // processed, not that its values were taken.
    EXPECT_EQ(handler.ProcessXMLSettings(*in, &target, nullptr), SYS_OK);

    // The reset's answer is passed on as the result. It is called just when the section has the
    // handler's number and contains a Reset element; the last two cases would return SYS_RANGE if
    // it were called without both.
    const struct {
        const char* message;
        int answer;
        int result;
        int resets;
    } cases[] = {
        {"<Widescreen Num=\"0\"><Reset/></Widescreen>", 0, SYS_OK, 1},
        {"<Widescreen Num=\"0\"><Reset/></Widescreen>", SYS_RANGE, SYS_RANGE, 1},
        {"<Widescreen Num=\"0\"><Name>x</Name></Widescreen>", SYS_RANGE, SYS_OK, 0},
        {"<Widescreen Num=\"1\"><Reset/></Widescreen>", SYS_RANGE, SYS_OK, 0},
    };
    for (const auto& c : cases) {
        WidescreenTarget commands;
        commands.resetAnswer = c.answer;
        auto message = ParseStore(c.message);
        EXPECT_EQ(handler.ProcessXMLCommand(*message, &commands), c.result) << c.message;
        EXPECT_EQ(commands.resets, c.resets) << c.message;
    }
    EXPECT_EQ(handler.ProcessXMLCommand(*in, nullptr), SYS_NULL_ARGUMENT);
}

TEST(WidescreenSettings, callIFClosesTheBatchAndDiffAndCallIFComparesExactly) {
    WidescreenSettings source(0);
    WidescreenTarget target;
    target.SetName("Before");
    target.refuse = true;
    // The overlap setter's failure becomes the result, yet the name has been applied and the batch
    // is still ended once. A caller that wants a batch has to open it with StartChunk before
    // CallIF.
    EXPECT_EQ(source.CallIF(&target), SYS_FAILURE);
    EXPECT_EQ(target.starts, 0) << "no batch is opened";
    EXPECT_EQ(target.ends, 1);
    EXPECT_EQ(target.GetName(), "Untitled");

    WidescreenSettings current(0);
    current.SetName("Other");
    // NaN compares unequal even to itself, so a field that is NaN on both sides is sent again at
    // each diff.
    source.SetVGamma(std::numeric_limits<float>::quiet_NaN());
    current.SetVGamma(std::numeric_limits<float>::quiet_NaN());
    WidescreenTarget diff;
    diff.SetName("unchanged");
    // The target's gammas start at 1, a value neither record holds. The horizontal one staying at
    // 1 shows that no setter was called, since a call would have made it 2.
    diff.SetHGamma(1.0f);
    diff.SetVGamma(1.0f);
    EXPECT_EQ(source.DiffAndCallIF(&diff, &current), SYS_OK);
    EXPECT_EQ(diff.GetName(), "Untitled") << "the names differ";
    EXPECT_EQ(diff.GetHGamma(), 1.0f) << "equal gammas are skipped";
    EXPECT_TRUE(std::isnan(diff.GetVGamma())) << "a NaN always differs";
    // Unlike CallIF, the diff does not end the batch, so a caller that opened one must also close
    // it.
    EXPECT_EQ(diff.ends, 0);

    EXPECT_EQ(source.CallIF(nullptr), SYS_NULL_ARGUMENT);
    EXPECT_EQ(source.DiffAndCallIF(&diff, nullptr), SYS_NULL_ARGUMENT);
}

TEST(WidescreenSettings, screenNumbersAboveFiveAreRefusedAndReadScreenZero) {
    WidescreenSettings settings;
    settings.SetScreenAssigned(0, true);
    // Clearing the flags first lets AnythingSet reveal whether the refused number 6 touched the
    // record.
    settings.UnSetAll();
    EXPECT_EQ(settings.SetScreenAssigned(6, true), SYS_RANGE);
    EXPECT_FALSE(settings.AnythingSet());
    EXPECT_TRUE(settings.GetScreenAssigned(0));
    EXPECT_TRUE(settings.GetScreenAssigned(6)) << "screen 0's value";
    EXPECT_TRUE(settings.GetScreenAssigned(UO_SCREEN_NONE));
    EXPECT_TRUE(settings.GetScreenAssigned(255));
    // Swapping the two values separates falling back to screen 0 from clamping to screen 5, which
    // the reads above could not tell apart from a plain true.
    settings.SetScreenAssigned(0, false);
    settings.SetScreenAssigned(5, true);
    EXPECT_FALSE(settings.GetScreenAssigned(6)) << "screen 0's value, not screen 5's";
}

TEST(WidescreenSettings, assignmentIsDoneWithEnoughScreensForTheType) {
    // Assignment is done once at least as many screens are assigned as the type needs, whichever
    // they are: 2, 3 and 5 satisfy a 1X2, which needs two. A type without a grid is not done even
    // with six screens. The first screen is the lowest assigned one and does not depend on the
    // type.
    const struct {
        int type;
        std::vector<unsigned char> screens;
        bool done;
        eUOScreen first;
    } cases[] = {
        {WIDESCREEN_3X2, {0, 1, 2, 3, 4}, false, eUOScreen{0}},
        {WIDESCREEN_3X2, {0, 1, 2, 3, 4, 5}, true, eUOScreen{0}},
        {WIDESCREEN_1X2, {2, 3, 5}, true, eUOScreen{2}},
        {WIDESCREEN_2X1, {4}, false, eUOScreen{4}},
        {WIDESCREEN_2X1, {}, false, UO_SCREEN_NONE},
        {WIDESCREEN_NONE, {0, 1, 2, 3, 4, 5}, false, eUOScreen{0}},
        {7, {0, 1}, false, eUOScreen{0}},
    };
    for (const auto& c : cases) {
        WidescreenSettings settings;
        settings.SetType(static_cast<eWidescreenType>(c.type));
        for (unsigned char screen : c.screens)
            settings.SetScreenAssigned(screen, true);
        EXPECT_EQ(settings.IsResourceAssignmentDone(), c.done) << c.type << " with " << c.screens.size();
        EXPECT_EQ(settings.GetFirstUOCScreen(), c.first) << c.type << " with " << c.screens.size();
    }

    // Without a valid type these functions answer zero across and down, where GetWSScreenNumbers
    // answers one. Code that divides by these counts has to handle zero itself.
    const struct {
        int type, total, across, down;
    } grids[] = {{0, 0, 0, 0}, {1, 2, 2, 1}, {2, 3, 3, 1}, {3, 2, 1, 2},
                 {4, 4, 2, 2}, {5, 6, 3, 2}, {6, 0, 0, 0}, {-1, 0, 0, 0}};
    for (const auto& g : grids) {
        const auto type = static_cast<eWidescreenType>(g.type);
        EXPECT_EQ(GetTotalNumberOfScreens(type), g.total) << g.type;
        EXPECT_EQ(GetHorNumberOfScreens(type), g.across) << g.type;
        EXPECT_EQ(GetVerNumberOfScreens(type), g.down) << g.type;
    }
}

// The records stand in for the live widescreen.
class WidescreenConsole : public testing::Test {
public:
    // The same target serves as the receiver of the commands and as the record that queries read,
    // so a check on it sees what a line changed.
    int Run(int number, const std::string& line) { return probe.Run(handler, number, line, &target, target, status); }

    WidescreenHandler handler{0};
    WidescreenTarget target;
    WidescreenStatus status;
    ConsoleProbe probe;
};

TEST_F(WidescreenConsole, appliesEveryValidOptionAndRepliesTheLastAnswer) {
    using Check = std::function<bool(WidescreenTarget&)>;
    // Compares the whole record with the defaults, so a line that changed some other field would
    // be caught too. This needs a fresh target, whose number is 0 and whose fields are all
    // flagged.
    const Check untouched = [](WidescreenTarget& t) { return WidescreenWritten(t, XML_QUERY_SETTINGS) == Defaults(0); };
    // An option out of range is skipped without an error: the line with --hoverlap 2049 answers OK
    // although the setter would have returned SYS_FAILURE, so it was not called. The limits of
    // -2048 and 2048 are accepted themselves. With several valid options a later success hides an
    // earlier failure, as --hoverlap 10 followed by --srchpos 3 shows.
    const struct {
        const char* line;
        int result;
        const char* reply;
        Check check;
    } cases[] = {
        {"WIDESCREEN --hgamma 0.5", SYS_OK, "WIDESCREEN -e +0000", untouched},
        {"WIDESCREEN --hgamma 2.5 --vgamma 5", SYS_OK, "WIDESCREEN -e +0000",
         [](WidescreenTarget& t) { return t.GetHGamma() == 2.5f && t.GetVGamma() == 5.0f; }},
        {"WIDESCREEN --s5 2 --type 6 --feather 2 --hoverlap 2049", SYS_OK, "WIDESCREEN -e +0000", untouched},
        {"WIDESCREEN --s 1", SYS_OK, "WIDESCREEN -e +0000", untouched},
        {"WIDESCREEN --name Wall --type 4 --s0 1 --s3 1", SYS_OK, "WIDESCREEN -e +0000",
         [](WidescreenTarget& t) {
             return t.GetName() == "Wall" && t.GetType() == WIDESCREEN_2X2 && t.GetScreenAssigned(0) &&
                    !t.GetScreenAssigned(1) && t.GetScreenAssigned(3);
         }},
        {"WIDESCREEN --voverlap -2048 --srchpos 2048 --srcvpos -1 --feather 1", SYS_OK, "WIDESCREEN -e +0000",
         [](WidescreenTarget& t) {
             return t.GetVOverlap() == -2048 && t.GetSourceHPos() == 2048 && t.GetSourceVPos() == -1 &&
                    t.GetFeatherMode() == MODE_ON;
         }},
        {"WIDESCREEN --hoverlap 10", SYS_FAILURE, "WIDESCREEN -e -9999", untouched},
        {"WIDESCREEN --hoverlap 10 --srchpos 3", SYS_OK, "WIDESCREEN -e +0000",
         [](WidescreenTarget& t) { return t.GetSourceHPos() == 3; }},
        {"WIDESCREEN --reset", SYS_RANGE, "WIDESCREEN -e -9994", [](WidescreenTarget& t) { return t.resets == 1; }},
    };
    for (const auto& c : cases) {
        // The assignment replaces the counters and the prepared answers along with the record, so
        // refuse and resetAnswer must be set after it.
        target = WidescreenTarget();
        target.refuse = true;
        target.resetAnswer = SYS_RANGE;
        EXPECT_EQ(Run(85, c.line), c.result) << c.line;
        EXPECT_EQ(probe.Sent(), c.reply) << c.line;
        EXPECT_TRUE(c.check(target)) << c.line;
    }
}

TEST_F(WidescreenConsole, answersQueriesAndRefusesOtherWords) {
    EXPECT_EQ(Run(85, "WIDESCREEN --qsettings --type 3"), SYS_OK);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test; the rest of the record is not compared. The reply indents its elements, unlike the
    // text from WidescreenWritten.
    EXPECT_EQ(probe.Sent().rfind("WIDESCREEN -e +0000<Widescreen Num=\"0\">\n  <Name>Untitled</Name>", 0), 0u)
        << probe.Sent();
    EXPECT_EQ(target.GetType(), WIDESCREEN_NONE) << "a query applies nothing";

    EXPECT_EQ(Run(54, "KEY --type 3"), SYS_CMD_UNKNOWN);
    EXPECT_EQ(probe.Sent(), "KEY -e -9000");

    // Calls the handler directly so that a single pointer can be null. The call then fails before
    // the type is looked at and sends no reply at all, whereas an unknown word is answered with an
    // error.
    auto command = probe.Line(85, "WIDESCREEN --type 3");
    EXPECT_EQ(handler.ProcessCmd(command.get(), &target, &target, &target, &target, &status, nullptr, &status),
              SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "");
}

TEST(WidescreenHandler, tracesAtLevelHundred) {
    WidescreenHandler handler(0);
    WidescreenSettings settings;
    auto in = ParseStore("<Widescreen Num=\"0\"><WSType>1</WSType></Widescreen>");
    MessageCapture capture;
    handler.DebugMode(99, "WS0:", false);
    handler.ProcessXMLSettings(*in, &settings, nullptr);
    EXPECT_TRUE(capture.Messages().empty());
    handler.DebugMode(100, "WS0:", false);
    handler.ProcessXMLSettings(*in, &settings, nullptr);
    // The null commands make this call fail, yet it still leaves its trace. The trace comes on
    // entry and does not show that a command was carried out.
    handler.ProcessXMLCommand(*in, nullptr);
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"[WS0:]WidescreenHandler::ProcessXMLSettings\n",
                                                            "[WS0:]WidescreenHandler::ProcessXMLCommand\n"}));
}

// Three output cards whose channels' formats size the screens.
class Frame : public WidescreenFrameIF {
public:
    Frame() {
        for (unsigned char screen = 0; screen < WidescreenSettings::kScreens; ++screen)
            SetFormat(screen, "1920x1080p @60");
    }
    // The pointer leads into this frame's own cards, so it is valid as long as the frame lives.
    // Cards from 3 up give null, the same answer NoCards gives for all of them.
    UOCardSettings* GetUOCardSettings(unsigned char card) override { return card < 3 ? &cards[card] : nullptr; }
    void SetFormat(unsigned char screen, const char* name) {
        // Two screens share a card: screen 5 is channel 1 of card 2. The number has to be 0 to 5,
        // since it indexes the array directly.
        cards[screen / 2].GetUOChannelSettings(screen % 2)->GetVideoFormatSettings()->SetFormatByName(name);
    }

    UOCardSettings cards[3];
};

class NoCards : public WidescreenFrameIF {
public:
    UOCardSettings* GetUOCardSettings(unsigned char) override { return nullptr; }
};

// Members left out of a braced list are zero, so a case names overlaps and source positions only
// as far as it needs them.
struct Arrangement {
    int type;
    std::vector<unsigned char> screens;
    short hOverlap = 0;
    short vOverlap = 0;
    short srcHPos = 0;
    short srcVPos = 0;
};

// The setters' answers are not checked, so the screens listed have to be 0 to 5; a higher number
// would be refused and silently missing.
WidescreenSettings Make(const Arrangement& a) {
    WidescreenSettings ws;
    ws.SetType(static_cast<eWidescreenType>(a.type));
    for (unsigned char screen : a.screens)
        ws.SetScreenAssigned(screen, true);
    ws.SetHOverlap(a.hOverlap);
    ws.SetVOverlap(a.vOverlap);
    ws.SetSourceHPos(a.srcHPos);
    ws.SetSourceVPos(a.srcVPos);
    return ws;
}

TEST(WidescreenGeometry, wholePictureFromTheReferenceScreen) {
    // A negative overlap is a gap that widens the picture: 3 * 1920 + 2 * 100 = 5960. The lower
    // limit of an overlap is minus half the format passed in, while the upper limit here is the
    // reference screen's full size. With 720p screens and a 1080p format the horizontal range is
    // therefore -960 to 1280.
    const struct {
        Arrangement arrangement;
        unsigned short width, height;
        int hMin, hMax, vMin, vMax; // overlap ranges for 1920x1080 outputs
    } cases[] = {
        {{WIDESCREEN_NONE, {}}, 1920, 1080, -960, 1920, -540, 1080},
        {{WIDESCREEN_3X1, {0, 1, 2}, -100}, 5960, 1080, -960, 1920, -540, 1080},
        {{WIDESCREEN_2X2, {0, 1, 2, 3}, 100, 50}, 3740, 2110, -960, 1920, -540, 1080},
        // Screens 2 and 3 (720p) are assigned: screen 2 is the reference.
        {{WIDESCREEN_1X2, {2, 3}, 0, 20}, 1280, 1420, -960, 1280, -540, 720},
        // Not enough screens: screen 0 stands in, whatever screen 2 shows.
        {{WIDESCREEN_2X1, {2}, 0, 0}, 3840, 1080, -960, 1920, -540, 1080},
    };
    for (const auto& c : cases) {
        Frame frame;
        frame.SetFormat(2, "1280x720p @60");
        frame.SetFormat(3, "1280x720p @60");
        const WidescreenSettings ws = Make(c.arrangement);
        unsigned short width = 0, height = 0;
        EXPECT_EQ(ws.GetFinalScreenSize(frame, width, height), SYS_OK);
        EXPECT_EQ(width, c.width) << c.arrangement.type;
        EXPECT_EQ(height, c.height) << c.arrangement.type;

        VideoFormatSettings outputs;
        outputs.SetFormatByName("1920x1080p @60");
        int min = 0, max = 0;
        EXPECT_EQ(GetHOverlapMinMax(frame, ws, outputs, min, max), SYS_OK);
        EXPECT_EQ(min, c.hMin);
        EXPECT_EQ(max, c.hMax) << c.arrangement.type;
        EXPECT_EQ(GetVOverlapMinMax(frame, ws, outputs, min, max), SYS_OK);
        EXPECT_EQ(min, c.vMin);
        EXPECT_EQ(max, c.vMax) << c.arrangement.type;
    }

    // NTSC has 487 lines: half rounds down.
    Frame frame;
    VideoFormatSettings ntsc;
    ntsc.SetFormatByName("NTSC (480i)");
    int min = 0, max = 0;
    // The frame's screens have 1080 lines, so -243 instead of -540 shows that the lower limit
    // follows the format passed in.
    GetVOverlapMinMax(frame, Make({WIDESCREEN_NONE, {}}), ntsc, min, max);
    EXPECT_EQ(min, -243);
}

TEST(WidescreenGeometry, eachGridPositionShowsItsPartOfTheWholePicture) {
    // Positions count along a row first. In a 3X2, position 4 is column 1 of row 1, so the picture
    // is shifted by -(1920 - 100) = -1820 and -(1080 - 50) = -1030. The size is that of the whole
    // picture at each position; only the offset moves. A vertical overlap of -40 makes the step
    // longer, 1080 + 40 = 1120.
    const struct {
        Arrangement arrangement;
        unsigned position;
        int x, y;
        unsigned short width, height;
    } cases[] = {
        {{WIDESCREEN_3X2, {0, 1, 2, 3, 4, 5}, 100, 50}, 0, 0, 0, 5560, 2110},
        {{WIDESCREEN_3X2, {0, 1, 2, 3, 4, 5}, 100, 50}, 2, -3640, 0, 5560, 2110},
        {{WIDESCREEN_3X2, {0, 1, 2, 3, 4, 5}, 100, 50}, 4, -1820, -1030, 5560, 2110},
        {{WIDESCREEN_1X2, {0, 1}, 0, -40}, 1, 0, -1120, 1920, 2200},
        // No grid: the one screen shows the picture itself instead of dividing by zero across.
        {{WIDESCREEN_NONE, {0, 1}, 100, 50}, 3, 0, 0, 1920, 1080},
        {{9, {}, 100, 50}, 0, 0, 0, 1920, 1080},
    };
    for (const auto& c : cases) {
        Frame frame;
        VideoFormatSettings outputs;
        outputs.SetFormatByName("1920x1080p @60");
        int x = 1, y = 1;
        unsigned short width = 0, height = 0;
        EXPECT_EQ(GetOWINForWidescreen(frame, c.position, Make(c.arrangement), outputs, x, y, width, height), SYS_OK);
        EXPECT_EQ(x, c.x) << c.arrangement.type << " at " << c.position;
        EXPECT_EQ(y, c.y) << c.arrangement.type << " at " << c.position;
        EXPECT_EQ(width, c.width) << c.arrangement.type;
        EXPECT_EQ(height, c.height) << c.arrangement.type;
    }
}

TEST(WidescreenGeometry, theUsedPartOfTheSourceFollowsTheWholePicturesShape) {
    // The pan size is the largest part of the source with the whole picture's shape. Two screens
    // side by side are 3840x1080, so 1920 source pixels need 1920 * 1080 / 3840 = 540 lines. The
    // 540 lines left over allow a shift of 270 either way, and the window starts at 270 + 10 =
    // 280. A direction used in full has the range 0 to 0, and there the source position does not
    // move the window.
    const struct {
        Arrangement arrangement;
        unsigned short panWidth, panHeight;
        int hMin, hMax, vMin, vMax;
        int x, y; // input window; its size is the pan size
    } cases[] = {
        // The same shape as the 16:9 source: all of it.
        {{WIDESCREEN_NONE, {0}, 0, 0, -30, 10}, 1920, 1080, 0, 0, 0, 0, 0, 0},
        // Wider: full width, a centred band moved down by the source position.
        {{WIDESCREEN_2X1, {0, 1}, 0, 0, -30, 10}, 1920, 540, 0, 0, -270, 270, 0, 280},
        {{WIDESCREEN_3X1, {0, 1, 2}, 0, 0, 0, -5}, 1920, 360, 0, 0, -360, 360, 0, 355},
        // Taller: full height, a centred column moved left.
        {{WIDESCREEN_1X2, {0, 1}, 0, 0, -30, 10}, 960, 1080, -480, 480, 0, 0, 450, 0},
    };
    for (const auto& c : cases) {
        Frame frame;
        VideoFormatSettings source;
        source.SetFormatByName("1920x1080p @60");
        const WidescreenSettings ws = Make(c.arrangement);
        const int type = c.arrangement.type;

        unsigned short width = 0, height = 0;
        EXPECT_EQ(GetDefaultInputPanSize(frame, ws, source, width, height), SYS_OK);
        EXPECT_EQ(width, c.panWidth) << type;
        EXPECT_EQ(height, c.panHeight) << type;

        int min = 1, max = 1;
        EXPECT_EQ(GetSourceHPosMinMax(frame, ws, source, min, max), SYS_OK);
        EXPECT_EQ(min, c.hMin) << type;
        EXPECT_EQ(max, c.hMax) << type;
        EXPECT_EQ(GetSourceVPosMinMax(frame, ws, source, min, max), SYS_OK);
        EXPECT_EQ(min, c.vMin) << type;
        EXPECT_EQ(max, c.vMax) << type;

        unsigned short start = 0, end = 0;
        EXPECT_EQ(GetPipVMarkerStartEnd(frame, ws, source, start, end), SYS_OK);
        // The marker adds the source position even where the whole height is used: in the first
        // case it starts at 10 while the input window stays at 0. The two agree only where there
        // is room to move.
        EXPECT_EQ(start, (1080 - c.panHeight) / 2 + c.arrangement.srcVPos) << type;
        EXPECT_EQ(end, start + c.panHeight) << type;

        int x = -1, y = -1;
        EXPECT_EQ(GetIWINForWidescreen(frame, ws, source, x, y, width, height), SYS_OK);
        EXPECT_EQ(x, c.x) << type;
        EXPECT_EQ(y, c.y) << type;
        EXPECT_EQ(width, c.panWidth) << type;
        EXPECT_EQ(height, c.panHeight) << type;
    }

    // The horizontal markers of the taller picture.
    Frame frame;
    VideoFormatSettings source;
    source.SetFormatByName("1920x1080p @60");
    unsigned short start = 0, end = 0;
    GetPipHMarkerStartEnd(frame, Make({WIDESCREEN_1X2, {0, 1}, 0, 0, -30, 10}), source, start, end);
    // The used column is 960 wide, so it starts at (1920 - 960) / 2 - 30 = 450 and ends at 450 +
    // 960 = 1410.
    EXPECT_EQ(start, 450);
    EXPECT_EQ(end, 1410);
}

TEST(WidescreenGeometry, aspectRatioOfTheWholePicture) {
    Frame frame;
    float ratio = 0.0f;
    // No screen assigned: plain width over height, no pixel aspect.
    frame.SetFormat(0, "NTSC (480i)");
    EXPECT_EQ(Make({WIDESCREEN_2X1, {}}).GetFinalScreenAR(frame, ratio), SYS_OK);
    EXPECT_FLOAT_EQ(ratio, 1440.0f / 487.0f);
    // The first assigned screen's pixel aspect applies.
    EXPECT_EQ(Make({WIDESCREEN_2X1, {0}}).GetFinalScreenAR(frame, ratio), SYS_OK);
    VideoFormatSettings ntsc;
    ntsc.SetFormatByName("NTSC (480i)");
    EXPECT_FLOAT_EQ(ratio, 1440.0f / 487.0f * ntsc.FormatGetPixelAspectRatio());

    // A picture without lines.
    frame.cards[0].GetUOChannelSettings(0)->GetVideoFormatSettings()->FormatSetVertActiveLines(0);
    // With zero lines there is nothing to divide by, so the ratio is set to 1 instead of becoming
    // infinite.
    EXPECT_EQ(Make({WIDESCREEN_2X1, {}}).GetFinalScreenAR(frame, ratio), SYS_OK);
    EXPECT_EQ(ratio, 1.0f);
}

TEST(WidescreenGeometry, withoutTheOutputCardsNothingIsComputed) {
    NoCards frame;
    const WidescreenSettings ws = Make({WIDESCREEN_2X1, {0, 1}});
    VideoFormatSettings format;
    format.SetFormatByName("1920x1080p @60");
    // The sevens show that a failed call leaves its results alone, so a caller must look at the
    // status before using them.
    unsigned short width = 7, height = 7;
    int x = 7, y = 7, min = 7, max = 7;
    float ratio = 7.0f;
    EXPECT_EQ(ws.GetFinalScreenSize(frame, width, height), SYS_MISSING_IF);
    EXPECT_EQ(ws.GetFinalScreenAR(frame, ratio), SYS_MISSING_IF);
    EXPECT_EQ(GetOWINForWidescreen(frame, 0, ws, format, x, y, width, height), SYS_MISSING_IF);
    EXPECT_EQ(GetHOverlapMinMax(frame, ws, format, min, max), SYS_MISSING_IF);
    EXPECT_EQ(GetIWINForWidescreen(frame, ws, format, x, y, width, height), SYS_MISSING_IF);
    EXPECT_EQ(width, 7);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(min, 7);
    EXPECT_EQ(ratio, 7.0f);
    EXPECT_EQ(TranslateUOScreenToUOChanSettings(frame, eUOScreen{0}), nullptr);

    Frame full;
    // Comparing addresses proves that the card's own settings are returned and not a copy, so
    // changes made through the pointer reach the frame. A number that names no screen gives null
    // even when the cards exist.
    EXPECT_EQ(TranslateUOScreenToUOChanSettings(full, eUOScreen{5}), full.cards[2].GetUOChannelSettings(1));
    EXPECT_EQ(TranslateUOScreenToUOChanSettings(full, eUOScreen{2}), full.cards[1].GetUOChannelSettings(0));
    EXPECT_EQ(TranslateUOScreenToUOChanSettings(full, UO_SCREEN_NONE), nullptr);
    EXPECT_EQ(TranslateUOScreenToUOChanSettings(full, eUOScreen{-1}), nullptr);
}

} // namespace
