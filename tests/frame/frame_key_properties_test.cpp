/*
 * Drives the keyer properties through frame->SetValue and checks the XML documents sent, the key
 * settings in the model, and the events seen by the panel observers and the panel hub. Clear
 * empties the logs between steps but leaves the model and the lock as they are, so settings carry
 * over from one case to the next within a test. Much of the code is about the M/E lock: with it
 * on, many changes to a key on one M/E also apply to the same key on the other, while the DSK
 * stands apart. The DVE mode tests also depend on the order in which documents are dispatched.
 */
#include "foundation/DataLabels.h"
#include "frame/CtrlHandler.h"
#include "frame/Frame.h"
#include "frame/FrameSettings.h"
#include "frame/SlotTranslation.h"
#include "link/ControllerGlobals.h"
#include "link/FrameComm.h"
#include "panel/CtrlMain.h"
#include "support/FrameCommandRig.h"
#include "support/MessageCapture.h"

#include <QVariantList>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {
using namespace frame_command_rig;

// Records each matte flag with the number of documents the frame had received when it was raised.
class MatteFlagHub : public CtrlMain {
public:
    // Only a reference is kept, so the fake frame has to be alive whenever a flag is recorded.
    explicit MatteFlagHub(const FakeFrame& frame) : m_frame(frame) {}
    void SetFMEKeyMatteUpdateSrcFlag(int me, unsigned char key, bool on) override {
        Record("ME " + std::to_string(me) + " key " + std::to_string(key), on);
    }
    void SetHMEKeyMatteUpdateSrcFlag(bool on) override { Record("HME", on); }
    std::vector<std::string> flags;

private:
    // Builds entries such as "ME 0 key 1 on after 0". The count at the end is what lets a test
    // prove that a flag was raised before the write it belongs to.
    void Record(const std::string& keyer, bool on) {
        flags.push_back(keyer + (on ? " on" : " off") + " after " +
                        std::to_string(m_frame.ReceivedCount(FakeFrame::Link::Command)));
    }
    const FakeFrame& m_frame;
};

// M/E and key are counted from zero, so "M/E 2, Key 1" is FMEKey(type, 1, 0, ...). The cases below
// expect type 1 for the auto hue, read colour, cursor and swap messages and type 2 for the others.
std::string FMEKey(int type, int me, int key, const std::string& body) {
    return Bank(type, DL_FME, me, Sec(DL_Key, key, body));
}
// The DSK has a single key, always section 0 of DSK 0 in the HME bank, so only the type and the
// body vary.
std::string DSKKey(int type, const std::string& body) {
    return Bank(type, DL_HME, 0, Sec(DL_DSK, 0, Sec(DL_Key, 0, body)));
}

// The text from a section's opening tag to its first closing tag; empty when the section is absent.
std::string SectionOf(const std::string& text, const std::string& open, const std::string& close) {
    const size_t begin = text.find(open);
    if (begin == std::string::npos)
        return {};
    // The result stops short of the closing tag. If no closing tag follows, the rest of the text
    // is returned.
    const size_t end = text.find(close, begin);
    return text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}
// The key is looked for inside the section of its own M/E, because both M/Es use the same key tags
// and a search of the whole document could find the other one's. An absent M/E gives an empty
// section and so false.
bool HasMEKey(const std::string& text, int me, int key) {
    return SectionOf(text, Open(DL_FME, me), Close(DL_FME)).find(Open(DL_Key, key)) != std::string::npos;
}
bool HasDSKKey(const std::string& text) {
    return SectionOf(text, Open(DL_DSK, 0), Close(DL_DSK)).find(Open(DL_Key, 0)) != std::string::npos;
}
bool KeyDocHas(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

QVariant KeyText(const char* text) {
    return QVariant(QString::fromLatin1(text));
}

// The rig's frame with its links, the real controller section handler with its panel parts observed, and a panel
// hub that records the matte flags.
class KeyProperties : public FrameCommandRig {
protected:
    // The rig comes first, since the frame and the fake used below are its own. The observers are
    // registered while the handler is still held here, because the move hands it to the frame and
    // leaves the local pointer null.
    void SetUp() override {
        FrameCommandRig::SetUp();
        ConnectFrame();
        auto handler = std::make_unique<CtrlHandler>();
        handler->GetHMEHandler().RegisterObserver(&hme);
        handler->GetMEHandler(0)->RegisterObserver(&me0);
        handler->GetMEHandler(1)->RegisterObserver(&me1);
        frame->SetCtrlHandler(std::move(handler));
        hub = std::make_unique<MatteFlagHub>(*fake);
        SetCtrlMainMgr(hub.get());
        // The fake frame's full state comes with the lock on.
        Lock(false);
    }
    void TearDown() override {
        // The hub manager is a raw pointer to an object this fixture owns, so it is withdrawn
        // before the rig is taken down and the hub is destroyed.
        SetCtrlMainMgr(nullptr);
        FrameCommandRig::TearDown();
    }

    void Set(const char* device, const char* property, const QVariant& value) {
        frame->SetValue(QString::fromLatin1(device), QString::fromLatin1(property), value);
    }
    void Lock(bool on) { Settings().SetMELockMode(on ? MODE_ON : MODE_OFF); }
    // The hub's counts start again from zero with the received documents, so "after 0" always
    // refers to the time since the last Clear. The lock and the key settings are not touched.
    void Clear() {
        fake->ClearReceived();
        dispatched.clear();
        hub->flags.clear();
        me0.events.clear();
        me1.events.clear();
        hme.events.clear();
    }

    FrameSettings& Settings() { return *GetFrameSettings(); }
    // Gives direct access to the model with both indexes from zero. Changing a key through this
    // reference skips SetValue, which makes it fit for preparing a starting state.
    KeySettings& MEKey(int me, int key) {
        return *Settings().GetMECardSettings().GetFMESettings(static_cast<unsigned char>(me))->GetKeySettings(key);
    }
    KeySettings& DSK() { return *GetKeySettingPointer(BANK_PGM, 0, &Settings()); }
    DVEChannelSettings& Channel(int card, int channel) {
        return *GetDVEChnlSettingPointer(static_cast<unsigned char>(card), static_cast<unsigned char>(channel),
                                         &Settings());
    }
    // Lists the dispatched documents in order, for tests that check each step by its position.
    // Other tests use CommandDocs, which reads what the fake frame received.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Dispatched& d : dispatched)
            texts.push_back(d.text);
        return texts;
    }

    EventLog hme, me0, me1;
    std::unique_ptr<MatteFlagHub> hub;
};

// ----- One keyer value each

struct KeyValueCase {
    const char* name;
    const char* device;
    const char* property;
    QVariant value;
    // The full list of documents in order; an empty list means that the property must send
    // nothing.
    std::vector<std::string> expected;
};

TEST_F(KeyProperties, eachPropertySendsItsDocumentForTheKeyerItNames) {
    // Several cases fix how values are converted. 70000 as a hue becomes 4464 (70000 - 65536),
    // 65537 becomes 1 in the same way, and a matte of "4096" alone gets zeros for its two missing
    // numbers. A cursor with one number instead sends nothing. Key type 2 sends the chroma mode
    // together with a fill type of 0.
    const KeyValueCase cases[] = {
        {"GainOnME2Key1", "M/E 2, Key 1", "KY_Gain", QVariant(42.5), {FMEKey(2, 1, 0, Value(DL_Gain, "42.500000"))}},
        {"ClipOnTheDSK", "DSK", "KY_Clip", QVariant(30), {DSKKey(2, Value(DL_Clip, "30.000000"))}},
        {"FloatFromText",
         "M/E 1, Key 2",
         "KY_SpillSuppression",
         KeyText("2.25"),
         {FMEKey(2, 0, 1, Value(DL_SpillSupp, "2.250000"))}},
        {"HueKeepsItsLow16Bits",
         "M/E 1, Key 2",
         "KY_ChromaHue",
         QVariant(70000),
         {FMEKey(2, 0, 1, Value(DL_Hue_208, "4464"))}},
        {"SatGainFromText", "M/E 2, Key 2", "KY_SatGain", KeyText("12"), {FMEKey(2, 1, 1, Value(DL_SatGain, "12"))}},
        {"AutoHueIsACommand", "DSK", "KY_ChromaAutoHueMode", QVariant(1), {DSKKey(1, Value(DL_AutoHueCmd, "1"))}},
        {"ReadColorIgnoresTheValue",
         "M/E 2, Key 2",
         "KY_ChromaColor",
         QVariant(),
         {FMEKey(1, 1, 1, EmptyTag(DL_ReadColor))}},
        {"CursorYCarriesBoth",
         "M/E 1, Key 1",
         "KY_ChromaCursorY",
         KeyText("120 340"),
         {FMEKey(1, 0, 0, Value(DL_CursorXCmd, "120") + Value(DL_CursorYCmd, "340"))}},
        {"CursorWithOneNumber", "M/E 1, Key 1", "KY_ChromaCursorX", KeyText("120"), {}},
        {"FillType", "M/E 1, Key 1", "KY_FillType", QVariant(3), {FMEKey(2, 0, 0, Value(DL_FillType, "3"))}},
        {"KeyTypeChroma",
         "M/E 2, Key 1",
         "KY_Type",
         QVariant(2),
         {FMEKey(2, 1, 0, Value(DL_ChrMode, "1") + Value(DL_FillType, "0"))}},
        {"PIPMode", "M/E 1, Key 2", "KY_PIPMode", QVariant(1), {FMEKey(2, 0, 1, Value(DL_PIPMode, "1"))}},
        {"MatteMissingNumbersAreZero",
         "DSK",
         "KY_FillMatte",
         KeyText("4096"),
         {DSKKey(2, Value(DL_MatteY, "4096") + Value(DL_MatteCb, "0") + Value(DL_MatteCr, "0"))}},
        {"ExtDSKWithoutDevice",
         "",
         "KY_ExtDSK",
         QVariant(65537),
         {Bank(2, DL_HME, 0, Sec(DL_DSK, 0, Value(DL_ExtCutFill, "1")))}},
        {"SwapOfME2", "M/E 2, Key 1", "KY_Swap", QVariant(), {Bank(1, DL_FME, 1, EmptyTag(DL_KeySwap))}},
        {"NoDoubleNoGain", "M/E 1, Key 1", "KY_Gain", QVariant(QVariantList()), {}},
        {"NoNumberNoFillType", "M/E 1, Key 1", "KY_FillType", QVariant(QVariantList()), {}},
        {"UnknownDevice", "M/E 3, Key 1", "KY_Gain", QVariant(1.5), {}},
        {"DeviceCaseMatters", "dsk", "KY_Clip", QVariant(1.5), {}},
        {"DSKHasNoSwap", "DSK", "KY_Swap", QVariant(), {}},
        {"UnknownKeyProperty", "M/E 1, Key 1", "KY_Unknown", QVariant(1), {}},
        {"GUIOnlyProperty", "M/E 1, Key 1", "KY_PVWPGM", QVariant(1), {}},
        {"PropertyCaseMatters", "M/E 1, Key 1", "KY_gain", QVariant(1.5), {}},
        {"CopyTakesTokensNotDevices", "M/E 1, Key 1", "KY_CopySettings", KeyText("CK_M1K2"), {}},
    };
    for (const KeyValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        Set(c.device, c.property, c.value);
        // The whole list is compared, so a surplus document fails as surely as a wrong or missing
        // one.
        EXPECT_EQ(CommandDocs(), c.expected);
    }
}

TEST_F(KeyProperties, aChangeReachesTheModelOfTheKeyersItNames) {
    Set("M/E 2, Key 1", "KY_Gain", QVariant(42.5));
    EXPECT_FLOAT_EQ(MEKey(1, 0).GetGain(), 42.5F);
    EXPECT_NE(MEKey(0, 0).GetGain(), 42.5F) << "unlocked: M/E 1 stays";

    Lock(true);
    // The edit names M/E 2 but must also land on M/E 1. Using 12.5 after the earlier 42.5 shows
    // that this second edit was the one that arrived, and key 2 must keep its own gain.
    Set("M/E 2, Key 1", "KY_Gain", QVariant(12.5));
    EXPECT_FLOAT_EQ(MEKey(0, 0).GetGain(), 12.5F);
    EXPECT_FLOAT_EQ(MEKey(1, 0).GetGain(), 12.5F);
    EXPECT_NE(MEKey(1, 1).GetGain(), 12.5F);

    Set("DSK", "KY_Gain", QVariant(3.5));
    EXPECT_FLOAT_EQ(DSK().GetGain(), 3.5F);
    EXPECT_FLOAT_EQ(MEKey(0, 0).GetGain(), 12.5F) << "the DSK is never locked";
}

// ----- The M/E lock

struct LockCase {
    const char* property;
    QVariant value;
    // True when a locked change covers both M/Es in one document, false when it stays with the
    // keyer named even though the lock is on.
    bool lockAware;
};

TEST_F(KeyProperties, withTheLockOnALockAwareChangeSetsBothMEsInOneDocument) {
    const LockCase cases[] = {
        {"KY_Gain", QVariant(12.5), true},
        {"KY_Clip", QVariant(12.5), true},
        {"KY_Opacity", QVariant(12.5), true},
        {"KY_ChromaHue", QVariant(7), true},
        {"KY_ChromaRamp", QVariant(7), true},
        {"KY_ChromaClip", QVariant(7), true},
        {"KY_ChromaOpacity", QVariant(12.5), true},
        {"KY_SatClip", QVariant(12.5), true},
        {"KY_SatGain", QVariant(7), true},
        {"KY_SpillSuppression", QVariant(12.5), true},
        {"KY_ShadowSuppression", QVariant(12.5), true},
        {"KY_HighlightSuppression", QVariant(12.5), true},
        {"KY_ChromaLuma", QVariant(12.5), true},
        {"KY_FillType", QVariant(2), true},
        {"KY_Type", QVariant(1), true},
        {"KY_FillMatte", KeyText("1 2 3"), true},
        {"KY_ChromaAutoHueMode", QVariant(1), false},
        {"KY_ChromaColor", QVariant(), false},
        {"KY_ChromaCursorX", KeyText("5 6"), false},
        {"KY_PIPMode", QVariant(1), false},
        {"KY_DVEMode", QVariant(1), false},
    };
    Lock(true);
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.property);
        Clear();
        Set("M/E 2, Key 2", c.property, c.value);
        const std::vector<std::string> docs = CommandDocs();
        // Without this check, a property that sent nothing would pass the loop for the lock-free
        // cases, which has nothing to examine then.
        ASSERT_FALSE(docs.empty());
        if (c.lockAware) {
            ASSERT_EQ(docs.size(), 1U);
            EXPECT_TRUE(HasMEKey(docs[0], 0, 1)) << docs[0];
            EXPECT_TRUE(HasMEKey(docs[0], 1, 1)) << docs[0];
            continue;
        }
        for (const std::string& doc : docs) {
            EXPECT_TRUE(HasMEKey(doc, 1, 1)) << doc;
            // Searches the whole document for the M/E 1 section, not just for its key 2, so any
            // mention of the other M/E fails.
            EXPECT_FALSE(KeyDocHas(doc, Open(DL_FME, 0))) << "only the keyer named: " << doc;
        }
    }
}

TEST_F(KeyProperties, lockedMatteRaisesBothFlagsBeforeItsOneWrite) {
    Lock(true);
    Set("M/E 1, Key 2", "KY_FillMatte", KeyText("1 2 3"));
    // "after 0" on both entries shows that the second flag was also raised before the document
    // went out, not between two writes.
    EXPECT_EQ(hub->flags, (std::vector<std::string>{"ME 0 key 1 on after 0", "ME 1 key 1 on after 0"}));
    ASSERT_EQ(CommandDocs().size(), 1U);

    Clear();
    // The lock is still on, yet the DSK raises its one HME flag and no M/E flag.
    Set("DSK", "KY_FillMatte", KeyText("1 2 3"));
    EXPECT_EQ(hub->flags, std::vector<std::string>{"HME on after 0"});
    EXPECT_EQ(CommandDocs().size(), 1U);
}

TEST_F(KeyProperties, matteNeedsTheLinkAndThePanelHub) {
    SetCtrlMainMgr(nullptr);
    Set("M/E 1, Key 1", "KY_FillMatte", KeyText("1 2 3"));
    EXPECT_TRUE(CommandDocs().empty());

    // The hub is put back before the services are emptied, so the missing link is the only thing
    // that can stop the second edit.
    SetCtrlMainMgr(hub.get());
    frame->SetServices(FrameServices{});
    Set("M/E 1, Key 1", "KY_FillMatte", KeyText("1 2 3"));
    EXPECT_TRUE(hub->flags.empty()) << "nothing is flagged for a write that cannot go out";
}

TEST_F(KeyProperties, lockedSwapSwapsME1ThenME2) {
    Lock(true);
    Set("M/E 1, Key 2", "KY_Swap", QVariant());
    // A swap gets one document for each M/E, unlike the other locked changes, and the list
    // comparison also fixes their order.
    EXPECT_EQ(CommandDocs(), (std::vector<std::string>{Bank(1, DL_FME, 0, EmptyTag(DL_KeySwap)),
                                                       Bank(1, DL_FME, 1, EmptyTag(DL_KeySwap))}));
}

// ----- Local bus type and the two messages

TEST_F(KeyProperties, busTypeTellsThePanelsAsAFlag) {
    // The value is reduced to a flag, so 7 is reported as 1. The last three numbers of the event
    // are the M/E, the key and that flag: "0 1 1" for M/E 1, key 2, switched on. With the lock,
    // each M/E's observer gets an event with its own M/E number.
    Set("M/E 1, Key 2", "KY_BusType", QVariant(7));
    EXPECT_EQ(me0.events, std::vector<std::string>{"347 1 0 1 1"});
    EXPECT_TRUE(me1.events.empty());
    EXPECT_TRUE(CommandDocs().empty()) << "the frame has no part in it";

    Clear();
    Lock(true);
    Set("M/E 2, Key 1", "KY_BusType", QVariant(0));
    EXPECT_EQ(me0.events, std::vector<std::string>{"347 1 0 0 0"});
    EXPECT_EQ(me1.events, std::vector<std::string>{"347 1 1 0 0"});
}

TEST_F(KeyProperties, unresolvedBusTypeAndPIPModeDevicesAreReported) {
    struct Case {
        const char* property;
        const char* message;
    };
    for (const Case c :
         {Case{"KY_BusType", "Frame KEY_BUS_TYPE_PROPERTY"}, Case{"KY_PIPMode", "Frame KEY_PIP_MODE_PROPERTY"}}) {
        for (const bool locked : {false, true}) {
            SCOPED_TRACE(std::string(c.property) + (locked ? " locked" : " unlocked"));
            Clear();
            Lock(locked);
            // Created anew in each pass and after the lock is set, so a message found in it comes
            // from the edit that follows and not from an earlier pass.
            MessageCapture capture;
            Set("M/E 3, Key 1", c.property, QVariant(1));
            EXPECT_TRUE(capture.Contains(c.message)) << capture.All();
            EXPECT_TRUE(CommandDocs().empty());
            EXPECT_TRUE(me0.events.empty() && me1.events.empty() && hme.events.empty());
        }
    }
}

// ----- DVE mode

class KeyDVEMode : public KeyProperties {
protected:
    // M/E 1 key 1 as a self-keyed luma key.
    void SetUp() override {
        // All four channels, two on each of two cards, are first disconnected and unarmed. A test
        // then feeds only the ones it needs, and no route from the fake frame's initial state can
        // be mistaken for them.
        KeyProperties::SetUp();
        for (int card = 0; card < 2; ++card)
            for (int channel = 0; channel < 2; ++channel)
                Feed(card, channel, DVEChannelSettings::kNoXPTOutput, false);
        MEKey(0, 0).SetType(KEY_LUMA);
        MEKey(0, 0).SetFillType(KEY_FILL_SELF);
    }
    // Feeds a key input (its crosspoint output) from a DVE channel.
    void Feed(int card, int channel, int output, bool armed) {
        // Writes the route and the arm mode straight into the model, so the preparation itself is
        // not an edit made through SetValue.
        Channel(card, channel).SetXPTOutput(static_cast<XPTOutput>(output));
        Channel(card, channel).GetDVEEffectSettings()->SetArmMode(armed ? MODE_ON : MODE_OFF);
    }
    static void TakeXpt(SrcSettings& source, int input) {
        source.SetSrcType(SRC_TYPE_XPT);
        source.SetXPTInput(static_cast<XPTInput>(input));
    }
    static constexpr int kAlphaOutput = 57; // M/E 1 key 1 alpha
    static constexpr int kFillOutput = 67;  // M/E 1 key 1 fill
};

bool IsKeySource(const std::string& text, eDataLabel which) {
    // The three opening tags must follow one another directly, so this matches only key 1 of M/E 1
    // with the wanted source as the first thing in its section.
    return KeyDocHas(text, Open(DL_FME, 0) + Open(DL_Key, 0) + Open(which, 0));
}
bool IsDisarm(const std::string& text, int card, int channel) {
    return KeyDocHas(text, Open(DL_DVECard, card) + Open(DL_DVEChnl, channel)) && KeyDocHas(text, Value(DL_Arm, "0"));
}

// Expects five documents in a fixed order: the mode, a disarm for each channel, the alpha source
// and the fill source. Disarming has to precede the rerouting, and the positions checked below
// depend on that.
TEST_F(KeyDVEMode, offDisarmsBothChannelsThenUnroutesAlphaAndFillThroughTheAlphasChannel) {
    Feed(0, 0, kAlphaOutput, true);
    Feed(0, 1, kFillOutput, true);
    Set("M/E 1, Key 1", "KY_DVEMode", QVariant(0));
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 5U);
    EXPECT_TRUE(KeyDocHas(texts[0], Open(DL_Key, 0) + Value(DL_DVEMode, "0"))) << texts[0];
    EXPECT_TRUE(IsDisarm(texts[1], 0, 0)) << texts[1];
    EXPECT_TRUE(IsDisarm(texts[2], 0, 1)) << texts[2];
    EXPECT_TRUE(IsKeySource(texts[3], DL_AlphaSrc)) << texts[3];
    EXPECT_TRUE(IsKeySource(texts[4], DL_FillSrc)) << texts[4];
    EXPECT_FALSE(KeyDocHas(texts[4], Open(DL_DVEChnl, 1))) << "the fill channel is not used";
}

TEST_F(KeyDVEMode, onRoutesASelfKeysFillThroughTheAlphasChannel) {
    Feed(0, 0, kAlphaOutput, false);
    Feed(0, 1, kFillOutput, false);
    Set("M/E 1, Key 1", "KY_DVEMode", QVariant(1));
    const auto texts = Texts();
    // An assertion and not an expectation, because the lines below index into the list and must
    // not run on a shorter one.
    ASSERT_EQ(texts.size(), 5U);
    EXPECT_TRUE(IsKeySource(texts[2], DL_AlphaSrc)) << texts[2];
    // The fill was fed from channel 1, but channel 0, the alpha's, is the one addressed here
    // because the key fills itself.
    EXPECT_TRUE(KeyDocHas(texts[3], Open(DL_DVECard, 0) + Open(DL_DVEChnl, 0))) << texts[3];
    EXPECT_TRUE(IsKeySource(texts[4], DL_FillSrc)) << texts[4];
}

TEST_F(KeyDVEMode, offLeavesUnarmedEffectsAlone) {
    Feed(0, 0, kAlphaOutput, false);
    Set("M/E 1, Key 1", "KY_DVEMode", QVariant(0));
    // Looks for the name of the arm element and not for a value, so neither arming nor disarming
    // may appear in any document.
    for (const std::string& text : Texts())
        EXPECT_FALSE(KeyDocHas(text, N(DL_Arm))) << text;
}

TEST_F(KeyDVEMode, onForASelfKeyWithOnlyItsAlphaRoutedGivesTheFillTheAlphasSource) {
    // The alpha starts on crosspoint input 7. Turning the mode on hands that source to the DVE and
    // moves the alpha to the DVE's output, and the self fill, which has no channel of its own,
    // must then follow to the same new input.
    TakeXpt(*MEKey(0, 0).GetAlphaSrcSettings(), 7);
    Feed(1, 0, kAlphaOutput, true);
    Set("M/E 1, Key 1", "KY_DVEMode", QVariant(1));
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 4U);
    EXPECT_TRUE(KeyDocHas(texts[0], Value(DL_DVEMode, "1"))) << texts[0];
    EXPECT_TRUE(KeyDocHas(texts[1], Open(DL_DVECard, 1) + Open(DL_DVEChnl, 0))) << "the DVE takes the key's source";
    EXPECT_TRUE(IsKeySource(texts[2], DL_AlphaSrc)) << texts[2];
    ASSERT_TRUE(IsKeySource(texts[3], DL_FillSrc)) << texts[3];
    // Read back after the edit, since the new input is chosen by the code under test. The fill is
    // then compared with it both in the document sent and in the model.
    const XPTInput alpha = MEKey(0, 0).GetAlphaSrcSettings()->GetXPTInput();
    EXPECT_NE(alpha, 7) << "the alpha now takes the DVE's output";
    EXPECT_TRUE(KeyDocHas(texts[3], Value(DL_XPTInput, std::to_string(alpha)))) << texts[3];
    EXPECT_EQ(MEKey(0, 0).GetFillSrcSettings()->GetXPTInput(), alpha);
}

TEST_F(KeyDVEMode, aFillRoutedWithoutItsAlphaGoesThroughItsOwnChannel) {
    Feed(1, 1, kFillOutput, false);
    Set("M/E 1, Key 1", "KY_DVEMode", QVariant(1));
    const auto texts = Texts();
    // Three documents are enough here: the mode, the DVE channel on card 1, channel 1, and the
    // fill source. No alpha source is sent because no channel feeds the alpha.
    ASSERT_EQ(texts.size(), 3U);
    EXPECT_TRUE(KeyDocHas(texts[1], Open(DL_DVECard, 1) + Open(DL_DVEChnl, 1))) << texts[1];
    EXPECT_TRUE(IsKeySource(texts[2], DL_FillSrc)) << texts[2];
}

TEST_F(KeyDVEMode, nothingGoesOutWithoutTheLink) {
    // The channel is armed so that turning the mode off would have something to disarm if the link
    // were there.
    Feed(0, 0, kAlphaOutput, true);
    frame->SetServices(FrameServices{});
    Set("M/E 1, Key 1", "KY_DVEMode", QVariant(0));
    Set("M/E 1, Key 1", "KY_PIPMode", QVariant(1));
    EXPECT_TRUE(dispatched.empty());
    EXPECT_TRUE(CommandDocs().empty());
}

// ----- Copy

struct CopyCase {
    const char* name;
    bool locked;
    const char* source;
    const char* destinations;
    std::vector<const char*> copied; // "M1K1" ... "DSK"
};

class KeyCopy : public KeyProperties {
protected:
    bool Copied(const std::string& doc, const std::string& keyer) {
        if (keyer == "DSK")
            return HasDSKKey(doc);
        // The digits in the name count from one and the indexes from zero, so "M2K1" gives M/E 1
        // and key 0.
        return HasMEKey(doc, keyer[1] - '1', keyer[3] - '1');
    }
};

TEST_F(KeyCopy, namedKeyersReceiveTheSourceInOneDocument) {
    // Destinations are found as tokens anywhere in the text, so they need no separator and may sit
    // between other letters, but their case counts. With the lock on, a destination stands for
    // that key on both M/Es. CK_M2K1 from CK_M1K1 therefore names only the source's own locked
    // pair and copies nothing, while CK_M2K2 reaches key 2 of both.
    const CopyCase cases[] = {
        {"ToME2Key1AndDSK", false, "CK_M1K1", "CK_M2K1,CK_DSK", {"M2K1", "DSK"}},
        {"AllFiveIncludingItself",
         false,
         "CK_M2K2",
         "CK_M1K1CK_M1K2CK_M2K1CK_M2K2CK_DSK",
         {"M1K1", "M1K2", "M2K1", "M2K2", "DSK"}},
        {"TokenInsideOtherText", false, "CK_M1K1", "xxCK_M1K2yy", {"M1K2"}},
        {"TokensAreCaseSensitive", false, "CK_M1K1", "ck_m1k2", {}},
        {"UnknownSource", false, "CK_M3K1", "CK_M1K2", {}},
        {"LockedSameKeyOfOtherME", true, "CK_M1K1", "CK_M2K1", {}},
        {"LockedOtherKeyGoesToBothMEs", true, "CK_M1K1", "CK_M2K2", {"M1K2", "M2K2"}},
        {"LockedDSKSourceIgnoresItself", true, "CK_DSK", "CK_DSK CK_M1K2", {"M1K2", "M2K2"}},
        {"LockedDSKToBothKeys", true, "CK_DSK", "CK_M2K1 CK_M1K2", {"M1K1", "M2K1", "M1K2", "M2K2"}},
        {"LockedToDSK", true, "CK_M2K2", "CK_DSK", {"DSK"}},
    };
    const std::vector<std::string> all = {"M1K1", "M1K2", "M2K1", "M2K2", "DSK"};
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        Lock(c.locked);
        Set(c.source, "KY_CopySettings", KeyText(c.destinations));
        const std::vector<std::string> docs = CommandDocs();
        if (c.copied.empty()) {
            EXPECT_TRUE(docs.empty());
            continue;
        }
        ASSERT_EQ(docs.size(), 1U);
        for (const std::string& keyer : all) {
            // All five keyers are checked against the document, so one that was written without
            // being named fails too.
            const bool expected = std::find(c.copied.begin(), c.copied.end(), keyer) != c.copied.end();
            EXPECT_EQ(Copied(docs[0], keyer), expected) << keyer << "\n" << docs[0];
        }
    }
}

TEST_F(KeyCopy, theCopiedKeysTakeTheSourcesValues) {
    // Set directly in the model, these values differ from one another, so a mix-up between gain
    // and clip would show.
    MEKey(0, 0).SetGain(7.5F);
    MEKey(0, 0).SetClip(22.0F);
    MEKey(0, 0).SetType(KEY_LINEAR);
    Set("CK_M1K1", "KY_CopySettings", KeyText("CK_M2K1,CK_DSK"));
    for (KeySettings* key : {&MEKey(1, 0), &DSK()}) {
        EXPECT_FLOAT_EQ(key->GetGain(), 7.5F);
        EXPECT_FLOAT_EQ(key->GetClip(), 22.0F);
        EXPECT_EQ(key->GetType(), KEY_LINEAR);
    }
    EXPECT_NE(MEKey(0, 1).GetGain(), 7.5F);
}

// ----- Reset

TEST_F(KeyProperties, resetRestoresTheDefaultsOfTheKeyersItNames) {
    // None of the defaults checked below equals 9, so each setting has to be changed by the reset
    // to pass.
    const auto dirty = [](KeySettings& key) {
        key.SetGain(9.0F);
        key.SetClip(9.0F);
        key.SetOpacity(9.0F);
        key.SetChromaClip(9);
        key.SetChromaOpacity(9.0F);
        key.SetChromaRamp(9);
        key.SetHue(9);
        key.SetLuma(9.0F);
        key.SetSaturation(9.0F);
        key.SetHighlightSuppression(9.0F);
        key.SetSatClip(9.0F);
        key.SetSatGain(9);
        key.SetShadowSuppression(9.0F);
        key.SetSpillSuppression(9.0F);
    };
    const auto expectDefaults = [](const KeySettings& key, const std::string& name) {
        EXPECT_FLOAT_EQ(key.GetGain(), 1.0F) << name;
        EXPECT_FLOAT_EQ(key.GetClip(), 50.0F) << name;
        EXPECT_FLOAT_EQ(key.GetOpacity(), 100.0F) << name;
        EXPECT_EQ(key.GetChromaClip(), 10) << name;
        EXPECT_FLOAT_EQ(key.GetChromaOpacity(), 100.0F) << name;
        EXPECT_EQ(key.GetChromaRamp(), 90) << name;
        EXPECT_EQ(key.GetHue(), 0) << name;
        EXPECT_FLOAT_EQ(key.GetLuma(), 37.5F) << name;
        EXPECT_FLOAT_EQ(key.GetSaturation(), 100.0F) << name;
        EXPECT_FLOAT_EQ(key.GetHighlightSuppression(), 0.0F) << name;
        EXPECT_FLOAT_EQ(key.GetSatClip(), 5.0F) << name;
        EXPECT_EQ(key.GetSatGain(), 5) << name;
        EXPECT_FLOAT_EQ(key.GetShadowSuppression(), 0.0F) << name;
        EXPECT_FLOAT_EQ(key.GetSpillSuppression(), 0.0F) << name;
    };
    // Key 1 of M/E 2 and the DSK are made dirty as well, so that later checks can tell which
    // keyers a reset left alone.
    for (KeySettings* key : {&MEKey(0, 1), &MEKey(1, 1), &MEKey(1, 0), &DSK()})
        dirty(*key);

    Set("M/E 2, Key 2", "KY_CGO_Reset", QVariant());
    expectDefaults(MEKey(1, 1), "M/E 2 key 2");
    EXPECT_FLOAT_EQ(MEKey(0, 1).GetGain(), 9.0F) << "unlocked: M/E 1 stays";

    // The first reset left key 2 of M/E 1 dirty, so finding defaults there now proves that the
    // lock carried the second reset over. Clear drops the first reset's documents, which would
    // otherwise be counted below.
    Lock(true);
    Clear();
    Set("M/E 2, Key 2", "KY_CGO_Reset", QVariant());
    expectDefaults(MEKey(0, 1), "locked M/E 1 key 2");
    int withGain = 0;
    for (const std::string& doc : CommandDocs()) {
        // A reset may send more than one document, so only those that carry the gain are examined.
        // Exactly one is expected, and it must cover key 2 of both M/Es.
        if (!KeyDocHas(doc, N(DL_Gain)))
            continue;
        ++withGain;
        EXPECT_TRUE(HasMEKey(doc, 0, 1) && HasMEKey(doc, 1, 1)) << "both M/Es in one batch: " << doc;
    }
    EXPECT_EQ(withGain, 1);

    // The lock is still on here. Key 1 of M/E 2 has been dirty since the start, and its gain of 9
    // shows that neither the key 2 resets nor this one touched it.
    Set("DSK", "KY_CGO_Reset", QVariant());
    expectDefaults(DSK(), "DSK");
    EXPECT_FLOAT_EQ(MEKey(1, 0).GetGain(), 9.0F) << "the DSK reset leaves the M/Es";
}

} // namespace
