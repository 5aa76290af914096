#include "live/Key.h"
#include "live/ME.h"
#include "live/MVPIP.h"
#include "live/MVRSetup.h"
#include "live/SrcBuckets.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The lamps of the panel rows; every lamp is off (no colour) unless a case lights it.
class Lamps : public MixerEffectMgrLampsIF, public HalfMixerMgrLampsIF {
public:
    // The calls with an M/E number count from 0 and index the arrays directly, so the M/E and the
    // key must each be 0 or 1. The overloads without one answer for the half row.
    eLEDValue GetProgramBusActiveBtnValue(int me) override { return mePgm[me]; }
    eLEDValue GetPreviewBusActiveBtnValue(int me) override { return mePvw[me]; }
    eLEDValue GetKeyBusActiveBtnValue(int me, unsigned char key) override { return meKey[me][key]; }
    eLEDValue GetProgramBusActiveBtnValue() override { return halfPgm; }
    eLEDValue GetPreviewBusActiveBtnValue() override { return halfPvw; }
    eLEDValue GetKeyBusActiveBtnValue() override { return halfKey; }

    eLEDValue halfPgm = LED_OFF, halfPvw = LED_OFF, halfKey = LED_OFF;
    eLEDValue mePgm[2] = {LED_OFF, LED_OFF};
    eLEDValue mePvw[2] = {LED_OFF, LED_OFF};
    eLEDValue meKey[2][2] = {{LED_OFF, LED_OFF}, {LED_OFF, LED_OFF}};
};

// The records the tally colours read. A key showing crosspoint input 0 (a DVE output) really shows input 21.
class Records : public MVRFrameSettingsIF {
public:
    MVCardSettings& GetMVCardSettings() override { return card; }
    BGSettings* GetBGSettings(eMVRBank bank) override { return &bg[bank]; }
    // The half bank has a single key, so key 1 gives null there. The M/E banks follow it, which is
    // why the bank number less one picks the row of the array.
    KeySettings* GetKeySettings(eMVRBank bank, unsigned char key) override {
        return bank == MVR_BANK_HALF ? (key == 0 ? &halfKey : nullptr) : &keys[bank - 1][key];
    }
    // The change is made on a copy, so the key's own record keeps input 0. Mattes, buckets and
    // other inputs come back as they are.
    SrcSettings GetActualKeySource(const SrcSettings& source, unsigned char) override {
        SrcSettings actual = source;
        if (source.GetSrcType() == SRC_TYPE_XPT && source.GetXPTInput() == 0)
            actual.SetXPTInput(XPTInput{21});
        return actual;
    }

    MVCardSettings card;
    // Indexed by the bank itself: the half bank at 0, M/E 1 at 1 and M/E 2 at 2.
    BGSettings bg[3];
    KeySettings halfKey;
    KeySettings keys[2][2];
};

// The frame root: documents it is given are filled as the frame fills them; what it sends is logged.
class Frame : public MVRFrameIF {
public:
    MVRFrameSettingsIF* GetFrameSettings() override { return settings; }
    // Only compared with null, so any address stands for the translator.
    BusTranslator* GetBusTranslator() override { return translator ? reinterpret_cast<BusTranslator*>(this) : nullptr; }
    std::vector<FrameSubjectInterface*> GetTallySubjects() override { return subjects; }

    // The document decides the path. Without one the call counts as sent at once and is logged
    // here; with one the colour is only added to the document, and nothing is logged until
    // SendXMLData gets it.
    int SetMVR_UMD_ActualBGColorSetting(eXMLDataType type, int window, int colourType,
                                        FrameXMLData* document) override {
        EXPECT_EQ(type, XML_TYPE_SETTINGS);
        if (document == nullptr) {
            log.push_back("colour " + std::to_string(window) + " " + std::to_string(colourType) + " at once");
            return sendResult;
        }
        Enter(*document, window);
        document->CreateAndSelectSection(DL_UMDClr, 0, true);
        document->AddINT32(DL_Type_18, colourType, true);
        document->UnSelectSection(DL_UMDClr, 0);
        Leave(*document, window);
        return SYS_OK;
    }
    // Titles are expected to come with a document, since they are gathered for one message, so
    // null is reported as a failure.
    int SetMVR_UMDTextSetting(eXMLDataType type, int window, const char* text, Mode mode,
                              FrameXMLData* document) override {
        EXPECT_EQ(type, XML_TYPE_SETTINGS);
        EXPECT_NE(document, nullptr);
        Enter(*document, window);
        document->AddINT32(DL_UMDCustom, mode, true);
        document->AddString(DL_Title, text, true);
        Leave(*document, window);
        return SYS_OK;
    }
    // The whole document goes into the log as text, which lets the tests compare its sections,
    // their order, the echo and the timeout in one string.
    int SendXMLData(FrameXMLData* document, bool echo, int timeout) override {
        log.push_back(std::string("send ") + (echo ? "echoed " : "") + std::to_string(timeout) + "\n" +
                      Text(*document));
        return SYS_OK;
    }

    MVRFrameSettingsIF* settings = nullptr;
    bool translator = true;
    std::vector<FrameSubjectInterface*> subjects;
    int sendResult = SYS_OK;
    std::vector<std::string> log;

private:
    // Sections are opened from the card to the window and closed the other way round. When a
    // second window is entered, the card section is selected again, so both windows end up inside
    // one MVCard element.
    static void Enter(FrameXMLData& document, int window) {
        document.CreateAndSelectSection(DL_MVCard, 0, true);
        document.CreateAndSelectSection(DL_MVPIP, static_cast<unsigned>(window), true);
    }
    static void Leave(FrameXMLData& document, int window) {
        document.UnSelectSection(DL_MVPIP, static_cast<unsigned>(window));
        document.UnSelectSection(DL_MVCard, 0);
    }
};

// One colour message for window 0.
std::string ColourMessage(int type) {
    return "send echoed 5500\n<MVCard Num=\"0\">\n<MVPIP Num=\"0\">\n<UMDClr Num=\"0\">\n<Type>" +
           std::to_string(type) + "</Type>\n</UMDClr>\n</MVPIP>\n</MVCard>\n";
}

// clang-format off
enum MvrBus {
    // The order is relied upon. Reset runs from the first name to the last, both M/E blocks must
    // list their buses alike because Source works with the offset inside a block, and each key's A
    // must stand at an even offset, right before its B.
    HalfPgm, HalfPvw, HalfKeyA, HalfKeyB,
    Me1Pgm, Me1Pvw, Me1K1A, Me1K1B, Me1K2A, Me1K2B,
    Me2Pgm, Me2Pvw, Me2K1A, Me2K1B, Me2K2A, Me2K2B,
};
// clang-format on

// Every bus holds crosspoint input 70, which no window shows; window 0 shows input 21 and has no colour of its own
// yet, so that anything it ends up with is sent.
class TallyColours : public testing::Test {
protected:
    void SetUp() override { Reset(); }

    // Restores the buses and window 0 only. Lamps, key modes and the other windows keep what a
    // test gave them, so the table test below sets the first two for itself.
    void Reset() {
        frame.settings = &records;
        for (int bus = HalfPgm; bus <= Me2K2B; ++bus)
            SetXPT(Source(MvrBus(bus)), 70);
        SetXPT(*Window(0).GetPIPSrcSettings(), 21);
        Window(0).GetUMDColorSettings()->SetType(eColorType{0});
    }

    // The type is set along with the number because it decides which of the source's fields
    // counts.
    static void SetXPT(SrcSettings& source, int input) {
        source.SetSrcType(SRC_TYPE_XPT);
        source.SetXPTInput(XPTInput{input});
    }
    static void SetBucket(SrcSettings& source, int bucket) {
        source.SetSrcType(SRC_TYPE_BUCKET);
        source.SetSrcBucket(static_cast<unsigned char>(bucket));
    }
    // All matte fields are written, so that a bus and a window both set to black hold equal values
    // and a missing match cannot explain an unlit title.
    static void SetBlack(SrcSettings& source) {
        source.SetSrcType(SRC_TYPE_MATTE);
        source.SetMatteSrc(MatteColorSrc{-1});
        source.SetMatteY(4096);
        source.SetMatteCb(32769);
        source.SetMatteCr(32769);
    }

    MVPIPSettings& Window(unsigned char w) { return records.card.GetMVPIPSettings(w); }
    // Gives the record itself, so that callers can change what a bus holds.
    SrcSettings& Source(MvrBus bus) {
        switch (bus) {
        case HalfPgm:
            return *records.bg[0].GetPGMSrcSettings();
        case HalfPvw:
            return *records.bg[0].GetPSTSrcSettings();
        case HalfKeyA:
            return *records.halfKey.GetAlphaSrcSettings();
        case HalfKeyB:
            return *records.halfKey.GetFillSrcSettings();
        default:
            break;
        }
        // The M/E buses are found by calculation. Me2K1B is three places after Me2Pgm, so M/E
        // index 1 and offset 3 give key (3 - 2) / 2 = 0 and, being odd, its fill source. Me1K2A
        // has offset 4, which gives key 1 and its alpha source.
        const int me = bus >= Me2Pgm ? 1 : 0;
        const int offset = bus - (me == 0 ? Me1Pgm : Me2Pgm);
        if (offset == 0)
            return *records.bg[me + 1].GetPGMSrcSettings();
        if (offset == 1)
            return *records.bg[me + 1].GetPSTSrcSettings();
        KeySettings& key = records.keys[me][(offset - 2) / 2];
        return offset % 2 == 0 ? *key.GetAlphaSrcSettings() : *key.GetFillSrcSettings();
    }

    // Delivers one event and returns what the frame logged for it alone. The text is copied first
    // because ObserverUpdate takes a writable char pointer, which a literal cannot give.
    std::vector<std::string> Event(eFrameListenerEvent event, const std::string& text) {
        frame.log.clear();
        std::string buffer = text;
        setup.ObserverUpdate(event, buffer.data());
        return frame.log;
    }

    Lamps lamps;
    Records records;
    Frame frame;
    // Declared last, since it is built with the addresses of the lamps and the frame and is then
    // destroyed before them.
    MVRSetup setup{&lamps, &lamps, &frame};
};

// The cases fix the order of the rules: half program, red half preview or half key, M/E programs,
// amber M/E keys, M/E previews, half preview, then keys whose mode is on, and last the user
// colour. The lamp of the rule that holds gives the type: LED_ON 9, red or dim red 8, amber 10. A
// rule that holds with its lamp off ends the search as well, and nothing is sent even if a later
// bus is lit.
TEST_F(TallyColours, theFirstRuleThatHoldsGivesTheTitleItsColour) {
    enum Shows { XPT21, Bucket20, Bucket40, StillInput55, Black };
    // The half key comes first and the M/E keys follow in pairs, so that the loop below can work
    // out M/E and key from the value.
    enum Key { HalfKey, Me1K1, Me1K2, Me2K1, Me2K2 };
    // Lies outside the colour types used here, so it cannot be mistaken for one that is sent.
    constexpr int kNone = -100;
    using Light = void (*)(Lamps&);
    const struct {
        const char* name;
        std::vector<MvrBus> onBus; // the buses that hold what window 0 shows
        Light light;
        std::vector<Key> modesOn;
        int sent; // the colour type sent for window 0, or kNone
        Shows window = XPT21;
        int actual = 0;
    } cases[] = {
        // clang-format off
        {"on no bus: the user colour", {}, [](Lamps&) {}, {}, 4},
        {"half program before all", {HalfPgm, Me1Pgm},
         [](Lamps& l) { l.halfPgm = LED_ON; l.mePgm[0] = LED_RED; }, {}, 9},
        {"a lamp without colour changes nothing", {HalfPgm, Me1Pgm},
         [](Lamps& l) { l.mePgm[0] = LED_RED; }, {}, kNone},
        {"red half preview before M/E programs", {HalfPvw, Me1Pgm},
         [](Lamps& l) { l.halfPvw = LED_RED; l.mePgm[0] = LED_ON; }, {}, 8},
        {"dim red half key before M/E programs", {HalfKeyB, Me2Pgm},
         [](Lamps& l) { l.halfKey = LED_DIM_RED; l.mePgm[1] = LED_ON; }, {}, 8},
        {"amber half preview waits for M/E programs", {HalfPvw, Me1Pgm},
         [](Lamps& l) { l.halfPvw = LED_AMBER; l.mePgm[0] = LED_ON; }, {}, 9},
        {"M/E 1 program before M/E 2 program", {Me1Pgm, Me2Pgm},
         [](Lamps& l) { l.mePgm[0] = LED_ON; l.mePgm[1] = LED_RED; }, {}, 9},
        {"amber M/E key before previews", {Me1K2A, Me1Pvw},
         [](Lamps& l) { l.meKey[0][1] = LED_AMBER; l.mePvw[0] = LED_RED; }, {}, 10},
        {"a red M/E key is no amber key", {Me2K1B, Me2Pvw},
         [](Lamps& l) { l.meKey[1][0] = LED_RED; l.mePvw[1] = LED_ON; }, {}, 9},
        {"M/E 1 preview before M/E 2 preview", {Me1Pvw, Me2Pvw},
         [](Lamps& l) { l.mePvw[0] = LED_ON; l.mePvw[1] = LED_AMBER; }, {}, 9},
        {"M/E previews before the half preview", {HalfPvw, Me2Pvw},
         [](Lamps& l) { l.halfPvw = LED_ON; l.mePvw[1] = LED_AMBER; }, {}, 10},
        {"half preview at any lamp, last of the buses", {HalfPvw},
         [](Lamps& l) { l.halfPvw = LED_ON; }, {}, 9},
        {"half key whose mode is on", {HalfKeyA}, [](Lamps& l) { l.halfKey = LED_ON; }, {HalfKey}, 9},
        {"half key whose mode is off", {HalfKeyA}, [](Lamps& l) { l.halfKey = LED_ON; }, {}, 4},
        {"red M/E key whose mode is on", {Me2K2B}, [](Lamps& l) { l.meKey[1][1] = LED_RED; }, {Me2K2}, 8},
        {"red M/E key whose mode is off", {Me1K1A}, [](Lamps& l) { l.meKey[0][0] = LED_RED; }, {}, 4},
        {"another key's mode does not count", {Me1K1A}, [](Lamps& l) { l.meKey[0][0] = LED_RED; }, {Me1K2}, 4},
        {"the title already has the colour", {Me1Pgm}, [](Lamps& l) { l.mePgm[0] = LED_ON; }, {}, kNone, XPT21, 9},
        {"an aux program bucket keeps the user colour", {Me1Pgm},
         [](Lamps& l) { l.mePgm[0] = LED_ON; }, {}, 4, Bucket20},
        {"a preview bucket is lit", {Me1Pgm}, [](Lamps& l) { l.mePgm[0] = LED_ON; }, {}, 9, Bucket40},
        {"a still input keeps the user colour", {HalfPgm},
         [](Lamps& l) { l.halfPgm = LED_RED; }, {}, 4, StillInput55},
        {"black lights nothing", {Me1Pgm}, [](Lamps& l) { l.mePgm[0] = LED_ON; }, {}, 4, Black},
        // clang-format on
    };
    // Bus sources, lamps, key modes and the title's colour outlive a case, so each of them is set
    // anew before the event.
    for (const auto& c : cases) {
        Reset();
        // Assigned in place, because the setup object holds the address of this very object.
        lamps = Lamps();
        c.light(lamps);
        for (int k = HalfKey; k <= Me2K2; ++k) {
            // For Me2K1, which is 3, (3 - 1) / 2 = 1 and (3 - 1) % 2 = 0 give the first key of M/E
            // 2.
            KeySettings& key = k == HalfKey ? records.halfKey : records.keys[(k - 1) / 2][(k - 1) % 2];
            bool on = false;
            for (Key m : c.modesOn)
                on = on || m == k;
            key.SetPGMMode(on ? 1 : 0);
            key.SetPSTMode(0);
        }
        SrcSettings& shown = *Window(0).GetPIPSrcSettings();
        // The buses of the case get the same source as the window, so a title that stays unlit is
        // due to the kind of source or the rules and not to a mismatch.
        for (MvrBus bus : c.onBus) {
            SrcSettings& source = Source(bus);
            switch (c.window) {
            case XPT21:
                SetXPT(source, 21);
                break;
            case Bucket20:
                SetBucket(source, 20);
                break;
            case Bucket40:
                SetBucket(source, 40);
                break;
            case StillInput55:
                SetXPT(source, 55);
                break;
            case Black:
                SetBlack(source);
                break;
            }
        }
        // The window gets its source even when no bus holds it. Input 21 needs no step, as Reset
        // has already put it there.
        switch (c.window) {
        case XPT21:
            break;
        case Bucket20:
            SetBucket(shown, 20);
            break;
        case Bucket40:
            SetBucket(shown, 40);
            break;
        case StillInput55:
            SetXPT(shown, 55);
            break;
        case Black:
            SetBlack(shown);
            break;
        }
        // Has to follow Reset, which sets this colour to 0. With 9 here and a lit program button
        // the wanted colour is already there, so nothing is sent.
        Window(0).GetUMDColorSettings()->SetType(eColorType{c.actual});
        const auto sent = Event(ME::kEventTransInProgress, "1 0 1");
        // The whole log is compared, so a second message or a change to another window fails the
        // case too.
        EXPECT_EQ(sent, c.sent == kNone ? std::vector<std::string>{} : std::vector<std::string>{ColourMessage(c.sent)})
            << c.name;
    }
}

// The fill source holds input 0, which the records turn into 21, the input of window 0. Compared
// by its own number the key would not match, and the user colour 4 would be sent instead of amber
// 10.
TEST_F(TallyColours, aKeySourceCountsAsTheSourceItReallyShows) {
    SetXPT(Source(Me1K1B), 0);
    lamps.meKey[0][0] = LED_AMBER;
    EXPECT_EQ(Event(Key::kEventSources, ""), std::vector<std::string>{ColourMessage(10)});
}

// Window 0 changes because it is on a lit bus, window 9 because its user colour is now 2 while it
// is on no bus. The other windows already have their colour and must be left out of the document.
TEST_F(TallyColours, oneMessageCarriesEveryWindowThatChanges) {
    SetXPT(Source(Me1Pgm), 21);
    lamps.mePgm[0] = LED_RED;
    Window(9).GetUserUMDColorSettings()->SetType(eColorType{2});
    EXPECT_EQ(Event(SrcBucket::kEventSrcBucket, "3 0 0 0 0 0 0 0 0 0"),
              std::vector<std::string>{"send echoed 5500\n<MVCard Num=\"0\">\n<MVPIP Num=\"0\">\n<UMDClr Num=\"0\">\n"
                                       "<Type>8</Type>\n</UMDClr>\n</MVPIP>\n<MVPIP Num=\"9\">\n<UMDClr Num=\"0\">\n"
                                       "<Type>2</Type>\n</UMDClr>\n</MVPIP>\n</MVCard>\n"});
}

TEST_F(TallyColours, eventsThatCheckEveryWindow) {
    SetXPT(Source(Me1Pgm), 21);
    lamps.mePgm[0] = LED_ON;
    // For event 59 the first two numbers decide: 1 1 and 0 0 lead to a check, 0 1 and 2 0 do not.
    // Events about a window's enable, title or colours must not start one either.
    const struct {
        eFrameListenerEvent event;
        const char* text;
        bool checks;
    } cases[] = {
        {59, "1 1 0 301 0 19 4096 32768 32768 0 0 0 0 0 0", true},
        {59, "0 0 0 300 0 19 4096 32768 32768 0 0 0 0 0 1", true},
        {59, "0 1 0 300 0 19 4096 32768 32768 0 0 0 0 0 1", false},
        {59, "2 0 0 300 0 19 4096 32768 32768 0 0 0 0 0 1", false},
        {60, "1 0 0", true},
        {61, "5", true},
        {141, "1 0 0 1 0", true},
        {302, "1 0 1", true},
        {304, "0 0 0", true},
        {551, "0 1", false},
        {555, "0|0|X", false},
        {358, "13 9 0 0 0 0 0 0 4", false},
        {303, "1 0 1", false},
    };
    for (const auto& c : cases) {
        // Sets the colour back before each event, so that a check finds window 0 changed and sends
        // one message, and an empty log means that no check was made.
        Window(0).GetUMDColorSettings()->SetType(eColorType{0});
        EXPECT_EQ(Event(c.event, c.text).size(), c.checks ? 1u : 0u) << c.event << " " << c.text;
    }
    // Each of the two is taken away alone, with the title still in need of a colour, so the
    // silence comes from the missing part.
    frame.translator = false;
    EXPECT_TRUE(Event(60, "").empty()) << "no bus translator yet";
    frame.translator = true;
    frame.settings = nullptr;
    EXPECT_TRUE(Event(60, "").empty()) << "no frame settings yet";
}

TEST_F(TallyColours, aWindowsNewSourceSendsItsColourAtOnceAndTheModelWaitsForTheFrame) {
    SetXPT(Source(Me2Pgm), 21);
    lamps.mePgm[1] = LED_ON;
    const eColorType before = Window(0).GetUMDColorSettings()->GetType();
    // Only the window number at the front of the text is needed, as the shorter texts below show.
    // The record still holds the old colour after the first send, so the same event sends 9 again.
    EXPECT_EQ(Event(MVPIP::kEventSource, "0 0 21 4096 32769 32769 1 -1 0"),
              std::vector<std::string>{"colour 0 9 at once"});
    EXPECT_EQ(Window(0).GetUMDColorSettings()->GetType(), before) << "not changed locally";
    EXPECT_EQ(Event(MVPIP::kEventSource, "0"), std::vector<std::string>{"colour 0 9 at once"})
        << "sent again until the frame reports it";

    // Once the frame reported the colour, the same colour is not sent again.
    Window(0).GetUMDColorSettings()->SetType(eColorType{9});
    EXPECT_TRUE(Event(MVPIP::kEventSource, "0").empty());
    // The record now says 9 and the red lamp asks for 8, so the two differ and a send is due
    // again.
    lamps.mePgm[1] = LED_RED;
    EXPECT_EQ(Event(MVPIP::kEventSource, "0"), std::vector<std::string>{"colour 0 8 at once"});

    // Window 15 would send its user colour if a number were cut to a byte.
    Window(15).GetUMDColorSettings()->SetType(eColorType{0});
    // Cut to a byte, 271 would become 271 - 256 = 15, a real window whose title is due for a
    // colour. The range must therefore be checked on the full number.
    for (const char* text : {"16 0 21", "-1 0 21", "271 0 21"})
        EXPECT_TRUE(Event(MVPIP::kEventSource, text).empty()) << text;
}

// Valid windows are 0 to 15, so 16 is the first one refused. The check that returns no status can
// only be judged by the empty log.
TEST_F(TallyColours, windowsOutOfRangeAreRefused) {
    EXPECT_EQ(setup.SetUMDActualColor(16, LED_RED, &records, nullptr), SYS_RANGE);
    EXPECT_EQ(setup.SetUMDActualFromUserColor(200, &records, nullptr), SYS_RANGE);
    setup.CheckMVRPIPColor(16, &records, nullptr);
    EXPECT_TRUE(frame.log.empty());
    EXPECT_FALSE(setup.NeedToOverrideUMDTextColor(16, &records));
}

TEST_F(TallyColours, theTitleColourIsTheOperatorsOnlyForWindowsOnNoBus) {
    EXPECT_FALSE(setup.NeedToOverrideUMDTextColor(0, &records));
    // No lamp is lit and no key mode is set here, so being on the bus is enough for the answer.
    SetXPT(Source(Me2K2A), 21);
    EXPECT_TRUE(setup.NeedToOverrideUMDTextColor(0, &records)) << "whatever the lamp and the key's mode";
    // Input 55 on a bus keeps the user colour in the table above, but here it still counts as
    // being on a bus. The window has left input 21, so the key set before no longer plays a part.
    SetXPT(*Window(0).GetPIPSrcSettings(), 55);
    SetXPT(Source(HalfPvw), 55);
    EXPECT_TRUE(setup.NeedToOverrideUMDTextColor(0, &records)) << "the still inputs too";
    // Without records no bus can be looked up, and the answer is false.
    EXPECT_FALSE(setup.NeedToOverrideUMDTextColor(0, nullptr));
}

TEST_F(TallyColours, aNewLabelRetitlesTheWindowsThatFollowTheirSource) {
    // Windows 3 and 6 show input 35 and follow its label, window 5 shows it under the operator's own title.
    for (unsigned char w : {3, 5, 6})
        SetXPT(*Window(w).GetPIPSrcSettings(), 35);
    // The operator's own title must survive a new label, so window 5 is missing from the expected
    // list although it shows the same input.
    Window(5).SetUMDTextCustom(MODE_ON);
    // Window 4 shows the program side of aux output 0 of the M/E card (bucket 0), window 10 its preview side.
    SetBucket(*Window(10).GetPIPSrcSettings(), 39);
    // Window 11 shows the same preview bucket as window 10 but has its own title, so only window
    // 10 may appear for the preview label.
    Window(11).SetUMDTextCustom(MODE_ON);
    SetBucket(*Window(11).GetPIPSrcSettings(), 39);
    // Builds the expected message: the windows in rising order inside one card, each with custom
    // text 0, so that they go on following their source.
    const auto title = [](std::vector<int> windows, const char* label) {
        std::string text = "send echoed 5500\n<MVCard Num=\"0\">\n";
        for (int w : windows)
            text += "<MVPIP Num=\"" + std::to_string(w) + "\">\n<UMDCustom>0</UMDCustom>\n<Title>" + label +
                    "</Title>\n</MVPIP>\n";
        return std::vector<std::string>{text + "</MVCard>\n"};
    };
    // Event 413 carries the input and its label. In event 414 the third number is the output and
    // the last one tells program (1) from preview (0); output 3 reaches window 7 through the
    // source that window starts with. A text that lacks its last field changes nothing, and
    // neither does a label that no window follows.
    const struct {
        eFrameListenerEvent event;
        const char* text;
        std::vector<std::string> sent;
    } cases[] = {
        {413, "35|STILL", title({3, 6}, "STILL")},
        {413, "35", {}},
        {413, "36|OTHER", {}},
        {414, "0|8|0|AUX A|1", title({4}, "AUX A")},
        {414, "0|8|0|PVW A|0", title({10}, "PVW A")},
        {414, "0|8|3|AUX D|1", title({7}, "AUX D")},
        {414, "3|8|0|AUX A|1", {}},
        {414, "0|8|0|AUX A", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Event(c.event, c.text), c.sent) << c.event << " " << c.text;
}

// A subject the object registers with.
class Subject : public FrameSubjectInterface {};

// Covers three kinds of entry in the frame's list: subjects with room, a null that has to be
// skipped, and a subject that is already full.
TEST(TallyColourRegistration, registersWithEverySubjectAndLeavesThemWhenDestroyed) {
    Subject subjects[3];
    Frame frame;
    frame.subjects = {&subjects[0], nullptr, &subjects[1], &subjects[2]};
    class Other : public FrameObserverInterface {
        int ObserverUpdate(eFrameListenerEvent, char*) override { return 0; }
    } others[FrameSubjectInterface::kMaxObservers];
    // Takes every place of the third subject, so that the setup object is refused there.
    for (auto& other : others)
        subjects[2].RegisterObserver(&other);
    Lamps lamps;
    {
        // The inner block ends the object's life before the counts are read, so they show what its
        // destructor removed.
        MVRSetup setup(&lamps, &lamps, &frame);
        testing::internal::CaptureStdout();
        setup.RegisterObservers();
        // The second call meets the first two subjects as duplicates and the third as full again;
        // neither may raise a count.
        setup.RegisterObservers();
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_NE(printed.find("Error! RegisterObserver: Reach max observer"), std::string::npos) << printed;
        EXPECT_NE(printed.find("RegisterObserver: catch duplicate"), std::string::npos) << printed;
        EXPECT_EQ(subjects[0].GetObserverCount(), 1);
        EXPECT_EQ(subjects[1].GetObserverCount(), 1);
        // Frees a place in the list the object never got into. The count afterwards is one below
        // the maximum, so the destructor took no one else's entry away.
        subjects[2].UnRegisterObserver(&others[0]);
    }
    EXPECT_EQ(subjects[0].GetObserverCount(), 0);
    EXPECT_EQ(subjects[1].GetObserverCount(), 0);
    EXPECT_EQ(subjects[2].GetObserverCount(), FrameSubjectInterface::kMaxObservers - 1)
        << "the others stay where it was refused";

    // Without a frame there are no subjects to join and no records to read: registering does
    // nothing and an event is answered with 0.
    MVRSetup withoutFrame(&lamps, &lamps, nullptr);
    withoutFrame.RegisterObservers();
    char text[] = "1 0 1";
    EXPECT_EQ(withoutFrame.ObserverUpdate(302, text), 0);
}

} // namespace
