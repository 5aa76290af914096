/*
 * Checks the keyer records and the code around them: the XML they write, what a message or console
 * line changes in them, how one record is copied into another, and which cursor range applies. A
 * typical test builds records, lowers the change flags a new record carries, makes one call, then
 * compares the written text or a log of calls. Lowering the flags matters because ToXML writes
 * only flagged values. Subclasses of the record refuse values or log setter calls, and a small
 * frame class supplies DVE windows and an output size.
 */
#include "model/Key.h"
#include "support/CommandRecorders.h"
#include "support/ConsoleProbe.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// The status section first, then the settings, as a query of both writes them.
std::string KeyWritten(KeySettings& settings, KeyStatus& status, bool recursive) {
    // Both records write into one store and their elements end up in a single Key section, so
    // callers compare one text. If neither record has a flag set, the text is empty.
    auto out = EmptyStore();
    status.ToXML(*out, XML_QUERY_STATUS, recursive);
    settings.ToXML(*out, XML_QUERY_SETTINGS, recursive);
    return Text(*out);
}

// A new record has its flags up, so the initial values are written without a setter having been
// called.
TEST(KeyRecords, newRecordsWriteEveryInitialValue) {
    KeySettings settings(1);
    KeyStatus status(1);
    EXPECT_EQ(KeyWritten(settings, status, false),
              "<Key Num=\"1\">\n<AutoTransIP>0</AutoTransIP>\n<IgnoreME>0</IgnoreME>\n<AutoHueMode>0</AutoHueMode>\n"
              "<ChromaY>32768</ChromaY>\n<ChromaCr>32768</ChromaCr>\n<ChromaCb>32768</ChromaCb>\n"
              "<CursorX>960</CursorX>\n<CursorY>540</CursorY>\n<Clip>50.000000</Clip>\n<Gain>1.000000</Gain>\n"
              "<Opacity>100.000000</Opacity>\n<Type>0</Type>\n<FillType>0</FillType>\n<MatteY>1</MatteY>\n"
              "<MatteCr>1</MatteCr>\n<MatteCb>1</MatteCb>\n<PSTMode>0</PSTMode>\n<PGMMode>0</PGMMode>\n"
              "<PIPMode>0</PIPMode>\n<DVEMode>1</DVEMode>\n<AlphaBtn>0</AlphaBtn>\n<FillBtn>0</FillBtn>\n"
              "<ChrMode>0</ChrMode>\n<Hue>0</Hue>\n<ChrRamp>90</ChrRamp>\n<ChrClip>10</ChrClip>\n"
              "<ChrOpacity>100.000000</ChrOpacity>\n<SatClip>5.000000</SatClip>\n<SatGain>5</SatGain>\n"
              "<SpillSupp>0.000000</SpillSupp>\n<ShadowSupp>0.000000</ShadowSupp>\n"
              "<HilightSupp>0.000000</HilightSupp>\n<Luma>37.500000</Luma>\n<Sat>100.000000</Sat>\n</Key>\n");

    settings.UnSetAll();
    status.UnSetAll();
    EXPECT_EQ(KeyWritten(settings, status, true), "") << "nothing flagged leaves no section";
}

TEST(KeyRecords, initKeepsTheLastButtons) {
    KeySettings settings;
    settings.SetAlphaLastBtn(12);
    // The flag raised by SetAlphaLastBtn is lowered before Init, so an AlphaBtn element in the
    // text could only mean that Init raised it again. The stored 12 survives both calls.
    settings.UnSetAll();
    settings.Init(1);
    EXPECT_EQ(settings.GetInstance(), 1);
    EXPECT_EQ(settings.GetAlphaLastBtn(), 12);
    auto out = EmptyStore();
    settings.ToXML(*out, XML_QUERY_SETTINGS, false);
    EXPECT_EQ(Text(*out).find("AlphaBtn"), std::string::npos) << "Init neither stores nor flags them";
}

TEST(KeyHandler, appliesSectionsAndWritesThemBack) {
    // Enumerated values are checked on the way in: Type 2, FillType 5, DVEMode 7 and AutoHueMode 3
    // are reported and stored as 0. That 0 is a fallback and not the old value, since DVEMode
    // starts at 1. Plain numbers such as Gain 250, Hue 400 or AlphaBtn -3 pass unchanged.
    const struct {
        const char* in;  // the content of the keyer's section
        const char* out; // what the records then write
        bool reported;   // a bad value the store reports
    } cases[] = {
        {"<Clip>12.5</Clip>", "<Clip>12.500000</Clip>\n", false},
        {"<Gain>250</Gain>", "<Gain>250.000000</Gain>\n", false},
        {"<Type>1</Type>", "<Type>1</Type>\n", false},
        {"<Type>2</Type>", "<Type>0</Type>\n", true},
        {"<FillType>3</FillType>", "<FillType>3</FillType>\n", false},
        {"<FillType>5</FillType>", "<FillType>0</FillType>\n", true},
        {"<DVEMode>7</DVEMode>", "<DVEMode>0</DVEMode>\n", true},
        {"<ChrMode>1</ChrMode>", "<ChrMode>1</ChrMode>\n", false},
        {"<Hue>400</Hue>", "<Hue>400</Hue>\n", false},
        {"<AlphaBtn>-3</AlphaBtn>", "<AlphaBtn>-3</AlphaBtn>\n", false},
        {"<Sat>55.5</Sat>", "<Sat>55.500000</Sat>\n", false},
        {"<CursorX>1919</CursorX>", "<CursorX>1919</CursorX>\n", false},
        {"<AutoHueMode>3</AutoHueMode>", "<AutoHueMode>0</AutoHueMode>\n", true},
        {"<FillSrc Num=\"0\"><XPTInput>7</XPTInput></FillSrc>",
         "<FillSrc Num=\"0\">\n<XPTInput>7</XPTInput>\n</FillSrc>\n", false},
    };
    for (const auto& c : cases) {
        // The second argument is the keyer number and has to match the Num of the Key section in
        // the message.
        KeyHandler handler(0, 1);
        KeySettings settings(1);
        KeyStatus status(1);
        settings.UnSetAll();
        status.UnSetAll();
        auto in = ParseStore(std::string("<Key Num=\"1\">") + c.in + "</Key>");
        MessageCapture capture;
        EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, &status), SYS_OK) << c.in;
        EXPECT_EQ(KeyWritten(settings, status, true), std::string("<Key Num=\"1\">\n") + c.out + "</Key>\n") << c.in;
        EXPECT_EQ(capture.Messages().empty(), !c.reported) << c.in << capture.All();
    }
}

// A message without a section for this keyer is no error: the result is SYS_OK and no flag is
// raised. A null status record is accepted as long as settings are given; with both null the
// result is SYS_NULL_ARGUMENT.
TEST(KeyHandler, anotherKeyersSectionChangesNothing) {
    KeyHandler handler(1, 1);
    KeySettings settings(1);
    settings.UnSetAll();
    auto in = ParseStore("<Key Num=\"0\"><Clip>3</Clip></Key>");
    EXPECT_EQ(handler.ProcessXMLSettings(*in, &settings, nullptr), SYS_OK);
    EXPECT_FALSE(settings.AnythingSet());
    EXPECT_EQ(handler.ProcessXMLSettings(*in, nullptr, nullptr), SYS_NULL_ARGUMENT);
}

// A keyer record whose chosen setters refuse their value, after storing it.
class KeyRefusingKey : public KeySettings {
public:
    std::set<std::string> refuse;
    int SetClip(float v) override { return Answer("clip", KeySettings::SetClip(v)); }
    int SetGain(float v) override { return Answer("gain", KeySettings::SetGain(v)); }
    int SetOpacity(float v) override { return Answer("opacity", KeySettings::SetOpacity(v)); }
    int SetType(KeyType v) override { return Answer("type", KeySettings::SetType(v)); }
    int SetDVEMode(Mode v) override { return Answer("dve", KeySettings::SetDVEMode(v)); }
    int SetChromaKeyMode(Mode v) override { return Answer("chroma", KeySettings::SetChromaKeyMode(v)); }

private:
    // The base setter runs while the arguments are evaluated, so the value is stored before Answer
    // decides. Only "dve" yields SYS_FAILURE; other refused names yield SYS_RANGE, which lets a
    // test tell whose refusal came back.
    int Answer(const char* name, int rc) {
        if (!refuse.count(name))
            return rc;
        return std::string(name) == "dve" ? SYS_FAILURE : SYS_RANGE;
    }
};

TEST(KeyHandler, onlyTheChromaAndDVEModesDecideTheResult) {
    // Refusing clip and type leaves SYS_OK, while a refusal of either mode is returned. When both
    // modes refuse, the SYS_RANGE in the last row shows that the chroma result wins over the DVE
    // mode's SYS_FAILURE.
    const struct {
        std::set<std::string> refuse;
        int result;
    } cases[] = {
        {{"clip", "type"}, SYS_OK},
        {{"dve"}, SYS_FAILURE},
        {{"chroma"}, SYS_RANGE},
        {{"chroma", "dve"}, SYS_RANGE},
    };
    for (const auto& c : cases) {
        KeyHandler handler;
        KeyRefusingKey key;
        key.refuse = c.refuse;
        auto in = ParseStore("<Key Num=\"0\"><Clip>1</Clip><Type>1</Type><DVEMode>0</DVEMode>"
                             "<ChrMode>1</ChrMode><Luma>2</Luma></Key>");
        // The failure text reads the first refused name, so each row needs at least one.
        EXPECT_EQ(handler.ProcessXMLSettings(*in, &key, nullptr), c.result) << *c.refuse.begin();
        EXPECT_FLOAT_EQ(key.GetLuma(), 2.0f) << "a refusal does not stop the message";
    }
}

TEST(KeyHandler, commandsRunInTheirOwnOrderAndNotOnTheSources) {
    KeyHandler handler(0, 1);
    Logged<KeyCommands> log;
    log.handsOutSources = false;
    // The cut fails early in the sequence, yet the four calls after it still run, and its
    // SYS_RANGE is what the handler returns.
    log.Answer("cut", SYS_RANGE);
    // CursorYCmd stands first here and AutoTrans after the other commands, whereas the log starts
    // with "auto" and ends with "y 7". The AlphaSrc section adds no call.
    auto in = ParseStore("<Key Num=\"1\"><CursorYCmd>7</CursorYCmd><ReadColor>1</ReadColor><CursorXCmd>5</CursorXCmd>"
                         "<AutoHueCmd>1</AutoHueCmd><Cut>1</Cut><AutoTrans>1</AutoTrans>"
                         "<AlphaSrc Num=\"0\"><XPTInput>3</XPTInput></AlphaSrc></Key>");
    EXPECT_EQ(handler.ProcessXMLCommand(*in, &log), SYS_RANGE);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"auto", "cut", "autohue 1", "readcolor", "x 5", "y 7"}));
    EXPECT_EQ(handler.ProcessXMLCommand(*in, nullptr), SYS_NULL_ARGUMENT);
}

TEST(KeySettings, enableGroupsSplitTheBusModesFromTheKeyer) {
    KeySettings key;
    key.UnSetAll();
    key.SetClip(3);
    EXPECT_FALSE(key.AnythingSet(KeySettings::KEY_ENABLES_BUS_MODES));
    EXPECT_TRUE(key.AnythingSet(KeySettings::KEY_ENABLES_KEYER));

    // The value 5 is neither group: SetEnables flags nothing for it and AnythingSet answers false.
    // A null text marks the row that is checked by looking for selected elements instead.
    const struct {
        int group;
        const char* written;
    } cases[] = {
        {KeySettings::KEY_ENABLES_BUS_MODES, "<PSTMode>0</PSTMode>\n<PGMMode>0</PGMMode>\n"},
        {KeySettings::KEY_ENABLES_KEYER, nullptr},
        {5, ""},
    };
    for (const auto& c : cases) {
        const auto group = static_cast<KeySettings::tag_eKeyEnables>(c.group);
        KeySettings k;
        k.UnSetAll();
        k.SetEnables(group);
        auto out = EmptyStore();
        k.ToXML(*out, XML_QUERY_SETTINGS, true);
        const std::string text = Text(*out);
        if (c.written != nullptr)
            EXPECT_EQ(text, *c.written ? std::string("<Key Num=\"0\">\n") + c.written + "</Key>\n" : "") << c.group;
        else
            EXPECT_TRUE(text.find("<AlphaBtn>") != std::string::npos && text.find("<Luma>") != std::string::npos &&
                        text.find("<PSTMode>") == std::string::npos && text.find("Src") == std::string::npos)
                << text;
        EXPECT_EQ(k.AnythingSet(group), c.group != 5) << c.group;

        // Everything is flagged first, so for the two real groups a false answer can only come
        // from UnSetEnables. For 5 it is false either way.
        k.SetAll();
        k.UnSetEnables(group);
        EXPECT_EQ(k.AnythingSet(group), false) << c.group;
        EXPECT_TRUE(k.GetAlphaSrcSettings()->AnythingSet()) << "the sources belong to no group";
    }
}

// A keyer record that logs what is copied into it, including the batch edges.
class CopyTarget : public KeySettings {
public:
    int StartChunk() override { return Log("start"); }
    int EndChunk() override { return Log("end"); }
    // Only clip and hue are logged among the setters; a call to another one would leave no trace
    // in the list.
    int SetClip(float v) override { return Log("clip " + std::to_string(v), KeySettings::SetClip(v)); }
    int SetHue(unsigned short v) override { return Log("hue " + std::to_string(v), KeySettings::SetHue(v)); }
    std::vector<std::string> calls;

private:
    int Log(std::string call, int rc = SYS_OK) {
        calls.push_back(std::move(call));
        return rc;
    }
};

TEST(KeySettings, callIFBracketsButDiffAndCallIFDoesNot) {
    KeySettings source;
    source.UnSetAll();
    source.SetClip(std::nanf(""));
    source.SetHue(0);
    CopyTarget target;

    EXPECT_EQ(source.CallIF(&target), SYS_OK);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"start", "clip nan", "hue 0", "end"}));

    target.calls.clear();
    KeySettings current;
    current.SetClip(std::nanf(""));
    // Both records hold the same values. NaN compares unequal even to itself and is passed again,
    // while hue 0 equals the initial 0 and is skipped. No "start" or "end" is logged, so a caller
    // that wants one batch has to bracket this call itself.
    EXPECT_EQ(source.DiffAndCallIF(&target, &current), SYS_OK);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"clip nan"})) << "a NaN always differs; the hue does not";
    EXPECT_EQ(source.CallIF(nullptr), SYS_NULL_ARGUMENT);
}

TEST(KeySettings, setKeySettingsCopiesValuesFlagsAndSourcesButNotTheNumber) {
    KeySettings from(0);
    from.UnSetAll();
    from.SetGain(7.5f);
    from.GetFillSrcSetIF()->SetXPTInput(static_cast<XPTInput>(9));
    // The target starts with its flags up, yet only Gain and the fill source are written after the
    // copy, so the source's flags replace the target's and are not merged with them.
    KeySettings to(1);
    EXPECT_EQ(to.SetKeySettings(&from), SYS_OK);
    auto out = EmptyStore();
    to.ToXML(*out, XML_QUERY_SETTINGS, true);
    EXPECT_EQ(Text(*out), "<Key Num=\"1\">\n<Gain>7.500000</Gain>\n<FillSrc Num=\"0\">\n<XPTInput>9</XPTInput>\n"
                          "</FillSrc>\n</Key>\n");
    EXPECT_EQ(to.SetKeySettings(nullptr), SYS_NULL_ARGUMENT);
}

// The adjustment for messages from frames whose settings predate the chroma keyer's own mode.
TEST(KeyChromaAdjustment, aKeyTypeFromAnOldFrameSwitchesTheChromaKeyerOff) {
    // In the FME section keyer 0 carries both a type and a chroma mode of 1, keyer 1 only the
    // mode. The adjustment turns the first one's mode off and leaves the second one's on.
    auto in = ParseStore("<Frame Num=\"0\"><StgVrsn>4.2.2</StgVrsn><MECard Num=\"0\"><FME Num=\"1\">"
                         "<Key Num=\"0\"><Type>1</Type><ChrMode>1</ChrMode></Key>"
                         "<Key Num=\"1\"><ChrMode>1</ChrMode><Hue>20</Hue></Key></FME>"
                         "<HME Num=\"0\"><DSK Num=\"0\"><Key Num=\"0\"><Type>2</Type></Key></DSK></HME>"
                         "</MECard></Frame>");
    // The adjustment looks for the Key section from the store's cursor, so the parents are
    // selected first, from the outside in.
    ASSERT_EQ(in->SelectSection(DL_Frame, 0), SYS_OK);
    ASSERT_EQ(in->SelectSection(DL_MECard, 0), SYS_OK);
    ASSERT_EQ(in->SelectSection(DL_FME, 1), SYS_OK);
    EXPECT_EQ(HandleSpecialKeyTypeSettings(*in, 0), SYS_OK);
    EXPECT_EQ(HandleSpecialKeyTypeSettings(*in, 1), SYS_OK);

    const struct {
        unsigned char number;
        Mode chromaKeyMode;
    } keys[] = {{0, MODE_OFF}, {1, MODE_ON}};
    for (const auto& k : keys) {
        KeyHandler handler(1, k.number);
        KeySettings settings(k.number);
        settings.SetChromaKeyMode(MODE_ON);
        handler.ProcessXMLSettings(*in, &settings, nullptr);
        EXPECT_EQ(settings.GetChromaKeyMode(), k.chromaKeyMode) << int{k.number};
    }
    in->UnSelectSection(DL_FME, 1);

    // A key section that sets a type, even an out-of-range one, gains the mode it lacked.
    ASSERT_EQ(in->SelectSection(DL_HME, 0), SYS_OK);
    ASSERT_EQ(in->SelectSection(DL_DSK, 0), SYS_OK);
    MessageCapture capture;
    EXPECT_EQ(HandleSpecialKeyTypeSettings(*in, 0), SYS_OK);
    EXPECT_LT(HandleSpecialKeyTypeSettings(*in, 1), 0) << "no such keyer";
    ASSERT_EQ(in->SelectSection(DL_Key, 0), SYS_OK) << "the cursor is back on the DSK";
    // The variable starts at the opposite value, so MODE_OFF must have been read from the store,
    // although the message had no ChrMode here.
    Mode mode = MODE_ON;
    EXPECT_EQ(in->GetMode(DL_ChrMode, &mode, false, 0, 0, 0), SYS_OK);
    EXPECT_EQ(mode, MODE_OFF);
}

// The frame as the cursor range sees it: two DVE channels with windows, a 1280 by 720 output.
class CursorFrame : public KeyCursorFrameIF {
public:
    // False means there is no such channel, and the window is left untouched. Otherwise the
    // position tells card and channel apart: card 1, channel 1 gives 100 * 2 + 1 = 201.
    bool GetDVEOutputWindow(unsigned char card, unsigned char channel, RectSettings& window) override {
        if (card == 1 && channel == 0)
            return false;
        window.SetHPos(100 * (card + 1) + channel);
        window.SetVPos(-50);
        window.SetHSize(640);
        window.SetVSize(360);
        return true;
    }
    void GetOutputActiveSize(unsigned short& pixels, unsigned short& lines) override {
        pixels = 1280;
        lines = 720;
    }
};

TEST(KeyCursor, theRangeFollowsTheDVEWindowFeedingTheKeyer) {
    // With DVE mode on, the range runs from the window's position to position plus size: 100 to
    // 100 + 640 = 740 across and -50 to -50 + 360 = 310 down. Without a usable window it runs from
    // 0 to the output size.
    const struct {
        Mode dve;
        int input;
        int xMin, xMax, yMin, yMax;
    } cases[] = {
        {MODE_ON, 4, 100, 740, -50, 310},  // card 0, channel 0
        {MODE_ON, 0, 101, 741, -50, 310},  // card 0, channel 1
        {MODE_ON, 30, 201, 841, -50, 310}, // card 1, channel 1
        {MODE_ON, 20, 0, 1280, 0, 720},    // a channel the model lacks
        {MODE_ON, 5, 0, 1280, 0, 720},     // no DVE input
        {MODE_OFF, 4, 0, 1280, 0, 720},
    };
    for (const auto& c : cases) {
        KeySettings key;
        key.SetDVEMode(c.dve);
        key.GetAlphaSrcSetIF()->SetXPTInput(static_cast<XPTInput>(c.input));
        // The fill source stays on input 4 in each row, yet the range changes with the alpha
        // input, so it is the alpha source that picks the DVE channel.
        key.GetFillSrcSetIF()->SetXPTInput(static_cast<XPTInput>(4));
        CursorFrame frame;
        int xMin = -1, xMax = -1, yMin = -1, yMax = -1;
        EXPECT_EQ(GetCursorMinMax(&key, frame, xMin, xMax, yMin, yMax), SYS_OK);
        EXPECT_EQ((std::vector<int>{xMin, xMax, yMin, yMax}), (std::vector<int>{c.xMin, c.xMax, c.yMin, c.yMax}))
            << c.dve << "/" << c.input;
    }
}

class KeyConsole : public testing::Test {
protected:
    // Each run starts a fresh reply, so probe.Sent() holds what the last line produced. The return
    // value is the handler's result code.
    int Run(int number, const std::string& line) {
        return probe.Run(handler, number, line, &commands, settings, status);
    }

    KeyHandler handler{0, 0};
    KeyRefusingKey settings;
    KeyStatus status;
    Logged<KeyCommands> commands;
    ConsoleProbe probe;
};

TEST_F(KeyConsole, repliesAndValues) {
    // A query option makes the line read-only: "KEY --qsettings -t 1" leaves the type at KEY_LUMA.
    // KEYL answers -9999 when it has no option, and also when its only one is out of range, like
    // gain 101. KEYSRC needs --fill or --alpha to choose the source and otherwise answers -9000.
    const struct {
        int number;
        const char* line;
        const char* reply;
        std::function<bool(KeySettings&)> check;
    } cases[] = {
        {54, "KEY -t 1 -f 3", "KEY -e +0000",
         [](KeySettings& k) { return k.GetType() == KEY_LINEAR && k.GetFillType() == KEY_FILL_SELF; }},
        {54, "KEY -g 1 -s 1 --dve 0 --pip 1", "KEY -e +0000",
         [](KeySettings& k) {
             return k.GetPGMMode() == 1 && k.GetPSTMode() == 1 && k.GetDVEMode() == MODE_OFF &&
                    k.GetPIPMode() == MODE_ON;
         }},
        {54, "KEY -f 1 -?", "KEY -e +0000KEY -t 0 -f 0 -g 0 -s 0\n",
         [](KeySettings& k) { return k.GetFillType() == KEY_FILL_SELF; }},
        {54, "KEY --qsettings -t 1", nullptr, [](KeySettings& k) { return k.GetType() == KEY_LUMA; }},
        {37, "KEYL -?", "KEYL -e +0000KEYL -o 100.00 -g  1.00 -c 50.00\n", nullptr},
        {37, "KEYL", "KEYL -e -9999", nullptr},
        {37, "KEYL -g 101", "KEYL -e -9999", [](KeySettings& k) { return k.GetGain() == 1.0f; }},
        {37, "KEYL -g 50", "KEYL -e +0000", [](KeySettings& k) { return k.GetGain() == 50.0f; }},
        {37, "KEYL -c 0 -o 12.5", "KEYL -e +0000",
         [](KeySettings& k) { return k.GetClip() == 0.0f && k.GetOpacity() == 12.5f; }},
        {36, "KEYC --hue 400 --ramp 180 --mode 1 --luma 20.5 --satgain 0", "KEYC -e +0000",
         [](KeySettings& k) {
             // Hue 400 and satgain 0 are dropped, keeping the initial 0 and 5, while the other
             // options on the line take effect and the reply still reports success.
             return k.GetHue() == 0 && k.GetChromaRamp() == 180 && k.GetChromaKeyMode() == MODE_ON &&
                    k.GetLuma() == 20.5f && k.GetSatGain() == 5;
         }},
        {36, "KEYC --hilight 3 --shadow 4 --spill 5 --opacity 6 --clip 7", "KEYC -e +0000",
         [](KeySettings& k) {
             // For KEYC, --clip means the chroma clip; the keyer's own Clip, which KEYL -c sets,
             // keeps its 50.
             return k.GetHighlightSuppression() == 3.0f && k.GetShadowSuppression() == 4.0f &&
                    k.GetSpillSuppression() == 5.0f && k.GetChromaOpacity() == 6.0f && k.GetChromaClip() == 7 &&
                    k.GetClip() == 50.0f;
         }},
        {36, "KEYC --sat 50", "KEYC -e +0000",
         [](KeySettings& k) {
             // The name --sat is also the beginning of --satgain, so this row makes sure it
             // reaches the saturation alone.
             return k.GetSaturation() == 50.0f && k.GetSatClip() != 50.0f && k.GetSatGain() != 50;
         }},
        {38, "KEYSRC -x 5", "KEYSRC -e -9000", nullptr},
        {38, "KEYSRC --fill -x 5", "KEYSRC -e +0000",
         [](KeySettings& k) { return k.GetFillSrcSettings()->GetXPTInput() == 5; }},
        {38, "KEYSRC --alpha -x 6", "KEYSRC -e +0000",
         [](KeySettings& k) { return k.GetAlphaSrcSettings()->GetXPTInput() == 6; }},
        {53, "BG --qall", "BG -e -9000", nullptr},
    };
    for (const auto& c : cases) {
        settings.Init(0);
        // Both sources start at input 19, so a 5 or 6 found later can only come from the KEYSRC
        // line.
        settings.GetAlphaSrcSettings()->SetXPTInput(static_cast<XPTInput>(19));
        settings.GetFillSrcSettings()->SetXPTInput(static_cast<XPTInput>(19));
        Run(c.number, c.line);
        if (c.reply != nullptr) {
            EXPECT_EQ(probe.Sent(), c.reply) << c.line;
        } else {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            EXPECT_EQ(probe.Sent().rfind("KEY -e +0000<Key Num=\"0\">\n", 0), 0u) << probe.Sent();
        }
        EXPECT_TRUE(!c.check || c.check(settings)) << c.line;
    }
}

TEST_F(KeyConsole, queryLinesShowTheCurrentValuesInTheirOrder) {
    settings.SetType(KEY_LINEAR);
    settings.SetFillType(KEY_FILL_MATTE);
    settings.SetPSTMode(1);
    // Replies print two decimals: 12.345f is stored as slightly more than 12.345 and therefore
    // rounds up to 12.35.
    settings.SetGain(12.345f);
    EXPECT_EQ(Run(54, "KEY -?"), SYS_OK);
    EXPECT_EQ(probe.Sent(), "KEY -e +0000KEY -t 1 -f 3 -g 0 -s 1\n");
    Run(37, "KEYL --?");
    EXPECT_EQ(probe.Sent(), "KEYL -e +0000KEYL -o 100.00 -g 12.35 -c 50.00\n");
}

TEST_F(KeyConsole, keylStopsAtAFailingOpacityOrGain) {
    // KEYL sets the opacity first and its failure ends the command, so -g 20 does not reach the
    // record and the gain keeps its initial 1. SYS_RANGE appears in the reply as -9994.
    settings.refuse = {"opacity"};
    EXPECT_EQ(Run(37, "KEYL -o 10 -g 20 -c 30"), SYS_RANGE);
    EXPECT_EQ(probe.Sent(), "KEYL -e -9994");
    EXPECT_FLOAT_EQ(settings.GetGain(), 1.0f);

    // With only the clip refusing, the gain is stored before the failure and is not rolled back.
    settings.refuse = {"clip"};
    EXPECT_EQ(Run(37, "KEYL -g 20 -c 30"), SYS_RANGE) << "the last setter's result";
    EXPECT_FLOAT_EQ(settings.GetGain(), 20.0f);

    settings.refuse = {"type"};
    EXPECT_EQ(Run(54, "KEY -t 1 -g 1"), SYS_RANGE);
    EXPECT_EQ(probe.Sent(), "KEY -e -9994");
    EXPECT_EQ(settings.GetPGMMode(), 1) << "KEY goes on after a failure";
}

TEST_F(KeyConsole, keycHandsCursorAndColourCommandsToTheFrame) {
    // Not in DVE mode, the cursor may go anywhere on the 1920 by 1080 picture.
    settings.SetDVEMode(MODE_OFF);
    // The upper limits are inclusive: 1920 is passed on, while 1081 is one past 1080 and is
    // dropped without changing the result. The calls follow the handler's own order, so the
    // autohue comes before the cursor.
    EXPECT_EQ(Run(36, "KEYC --cursorX 1920 --cursorY 1081 --automode 1 --readcolor"), SYS_OK);
    EXPECT_EQ(commands.calls, (std::vector<std::string>{"autohue 1", "x 1920", "readcolor"}));
    commands.calls.clear();
    // Now x is one past its limit, y is accepted at the lower limit 0, and --automode 2 produces
    // no call.
    EXPECT_EQ(Run(36, "KEYC --cursorX 1921 --cursorY 0 --automode 2"), SYS_OK);
    EXPECT_EQ(commands.calls, (std::vector<std::string>{"y 0"}));
    EXPECT_EQ(probe.Sent(), "KEYC -e +0000");
}

TEST_F(KeyConsole, keycTakesTheCursorRangeFromTheInstalledFrameRoot) {
    struct Installed {
        // The installed pointer outlives this call, so the destructor withdraws it even when the
        // scope is left early. Otherwise a later KEYC could use a frame that no longer exists.
        explicit Installed(KeyCursorFrameIF* frame) { SetKeyCursorFrame(frame); }
        ~Installed() { SetKeyCursorFrame(nullptr); }
    };
    // The limits are tried at their edges: 1281 and 721 are one past the output size, 99 is one
    // short of the window's left edge, and 740 is its right edge, 100 + 640.
    const struct {
        Mode dve;
        const char* line;
        std::vector<std::string> calls;
    } cases[] = {
        {MODE_OFF, "KEYC --cursorX 1281 --cursorY 721", {}},
        {MODE_OFF, "KEYC --cursorX 1280 --cursorY 720", {"x 1280", "y 720"}},
        // Alpha from channel 0 of DVE card 0: the channel's window, 100 to 740 across.
        {MODE_ON, "KEYC --cursorX 99", {}},
        {MODE_ON, "KEYC --cursorX 740", {"x 740"}},
    };
    // Declared outside the block so that the frame outlives its installation.
    CursorFrame frame;
    {
        Installed installed(&frame);
        for (const auto& c : cases) {
            commands.calls.clear();
            settings.SetDVEMode(c.dve);
            settings.GetAlphaSrcSettings()->SetXPTInput(static_cast<XPTInput>(4));
            EXPECT_EQ(Run(36, c.line), SYS_OK) << c.line;
            EXPECT_EQ(commands.calls, c.calls) << c.dve << " " << c.line;
        }
    }
    commands.calls.clear();
    settings.SetDVEMode(MODE_OFF);
    Run(36, "KEYC --cursorX 1920");
    EXPECT_EQ(commands.calls, std::vector<std::string>{"x 1920"}) << "withdrawn: the fallback picture again";
}

TEST_F(KeyConsole, missingInterfacesGetNoReply) {
    auto command = probe.Line(54, "KEY -t 1");
    // One of the three status interfaces is null, which ends the command before it has any effect:
    // no reply goes out and -t 1 does not reach the record.
    EXPECT_EQ(handler.ProcessCmd(command.get(), &commands, &settings, &settings, &settings, &status, nullptr,
                                 &status),
              SYS_NULL_ARGUMENT);
    EXPECT_EQ(probe.Sent(), "");
    EXPECT_EQ(settings.GetType(), KEY_LUMA);
}

} // namespace
