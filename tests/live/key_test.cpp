/*
 * Pins down when a live key reports and what it keeps. Levels, chroma values and cursor positions
 * are stored and reported at once; matte, fill, type, bus modes, sampled colour and sources are
 * stored at once but only marked, then summarised by FinishChunk. A deferred change also raises a
 * global post-check flag, which is why tests reset those flags first. Whatever the record refuses
 * goes no further than the returned code.
 */
#include "live/Key.h"
#include "support/EventLog.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Key 0 of M/E 2 (bank 1) of a full bank.
class LiveKey : public testing::Test {
protected:
    void SetUp() override { key.RegisterObserver(&observer); }
    // Earlier events are dropped first, so the returned copy holds those of this one batch,
    // immediate and deferred alike.
    std::vector<std::string> Batch(const std::function<void(Key&)>& setters) {
        observer.events.clear();
        key.StartChunk();
        setters(key);
        key.FinishChunk();
        return observer.events;
    }

    KeySettings settings{0};
    KeyStatus status{0};
    // The arguments reappear at the head of the events as "1 1 0": panel, bank and key, here
    // without counting from 1.
    Key key{MIXER_PANEL, 1, 0, &settings, &status};
    EventLog observer;
};

TEST_F(LiveKey, levelsAndChromaValuesReportAtOnce) {
    const struct {
        std::function<int(Key&)> set;
        // Most levels are printed with two decimals in at least five characters, so 1.0 becomes "
        // 1.00" with a second space before it, and 99.999 rounds to "100.00". Luma is the
        // exception, with six decimals.
        const char* event;
    } cases[] = {
        {[](Key& k) { return k.SetClip(12.5f); }, "321: 1 1 0 12.50"},
        {[](Key& k) { return k.SetGain(1.0f); }, "322: 1 1 0  1.00"},
        {[](Key& k) { return k.SetOpacity(99.999f); }, "323: 1 1 0 100.00"},
        {[](Key& k) { return k.SetHue(359); }, "331: 1 1 0 359"},
        {[](Key& k) { return k.SetChromaRamp(45); }, "332: 1 1 0 45"},
        {[](Key& k) { return k.SetChromaClip(12); }, "333: 1 1 0 12"},
        {[](Key& k) { return k.SetChromaOpacity(50.0f); }, "334: 1 1 0 50.00"},
        {[](Key& k) { return k.SetSatGain(7); }, "335: 1 1 0 7"},
        {[](Key& k) { return k.SetSatClip(2.5f); }, "336: 1 1 0  2.50"},
        {[](Key& k) { return k.SetSpillSuppression(3.0f); }, "337: 1 1 0  3.00"},
        {[](Key& k) { return k.SetShadowSuppression(4.0f); }, "338: 1 1 0  4.00"},
        {[](Key& k) { return k.SetHighlightSuppression(5.0f); }, "339: 1 1 0  5.00"},
        {[](Key& k) { return k.SetLuma(37.5f); }, "340: 1 1 0 37.500000"},
        {[](Key& k) { return k.SetAutoHueMode(MODE_ON); }, "330: 1 1 0 1"},
        {[](Key& k) { return k.SetCursorX(1919); }, "342: 1 1 0 1919"},
        {[](Key& k) { return k.SetCursorY(7); }, "343: 1 1 0 7"},
        {[](Key& k) { return k.SetAutoTransInProgress(1); }, "146: 1 1 0 1"},
        {[](Key& k) { return k.SetIgnoreMETrans(3); }, "147: 1 1 0 3"},
    };
    for (const auto& c : cases) {
        observer.events.clear();
        // Reset for each case, so that a raised flag can be traced to the setter just called.
        InitPostCheckVars();
        EXPECT_EQ(c.set(key), SYS_OK) << c.event;
        EXPECT_EQ(observer.events, std::vector<std::string>{c.event});
        EXPECT_FALSE(GetPostCheck(eChunkME)) << c.event;
    }
    EXPECT_EQ(settings.GetHue(), 359);
    EXPECT_EQ(status.GetCursorX(), 1919);
    EXPECT_EQ(status.GetIgnoreMETrans(), 0) << "passed on, not kept";

    observer.events.clear();
    EXPECT_EQ(key.SetSaturation(42.0f), SYS_OK);
    EXPECT_FLOAT_EQ(settings.GetSaturation(), 42.0f);
    // Finishing a batch shows that saturation left no mark behind either, rather than merely being
    // late.
    key.FinishChunk();
    EXPECT_TRUE(observer.events.empty()) << "the saturation is only stored";
}

TEST_F(LiveKey, batchedValuesAreSummarisedOnceAtTheEnd) {
    const struct {
        const char* name;
        std::function<void(Key&)> setters;
        // Matte is reported as Y, Cb, Cr whatever the order of the calls: 10, then Cr 20, then Cb
        // 30 gives "10 30 20". A change of matte together with the fill type yields the single
        // event 143, in place of 142 and 348. For type and chroma key the last call decides, so
        // the same two setters end in 2 or in 1.
        std::vector<std::string> events;
    } cases[] = {
        {"matte",
         [](Key& k) {
             k.SetMatteY(10);
             k.SetMatteCr(20);
             k.SetMatteCb(30);
         },
         {"142: 1 1 0 10 30 20"}},
        {"matte and fill",
         [](Key& k) {
             k.SetMatteCb(30);
             k.SetFillType(KEY_FILL_MATTE);
             k.SetMatteY(10);
         },
         {"143: 1 1 0 3 10 30 1"}},
        {"fill", [](Key& k) { k.SetFillType(KEY_FILL_SPLIT); }, {"348: 1 1 0 2"}},
        {"chroma on", [](Key& k) { k.SetChromaKeyMode(MODE_ON); }, {"324: 1 1 0 2"}},
        {"type then chroma",
         [](Key& k) {
             k.SetType(KEY_LINEAR);
             k.SetChromaKeyMode(MODE_ON);
         },
         {"324: 1 1 0 2"}},
        {"chroma then type",
         [](Key& k) {
             k.SetChromaKeyMode(MODE_ON);
             k.SetType(KEY_LINEAR);
         },
         {"324: 1 1 0 1"}},
        {"bus modes", [](Key& k) { k.SetPGMMode(1); }, {"141: 1 1 0 0 1"}},
        {"sampled colour",
         [](Key& k) {
             k.SetChromaCb(5);
             k.SetChromaY(6);
         },
         {"341: 1 1 0 6 5 32768"}},
        {"fill source",
         [](Key& k) { k.GetFillSrcSetIF()->SetSrcBucket(3); },
         {"60: 1 1 0 1 19 4096 32769 32769 1 -1 1 19 4096 32769 32769 1 -1 0 3"}},
        {"everything",
         [](Key& k) {
             // The calls are deliberately out of step with the expected events. The summaries
             // follow a fixed sequence, sources first and sampled colour last, although the
             // sampled colour is set first here.
             k.SetChromaCr(1);
             k.SetFillLastBtn(9);
             k.SetAlphaLastBtn(8);
             k.SetPIPMode(MODE_ON);
             k.SetDVEMode(MODE_OFF);
             k.SetPSTMode(1);
             k.SetMatteY(2);
             k.SetType(KEY_LINEAR);
             k.GetAlphaSrcSetIF()->SetXPTInput(static_cast<XPTInput>(4));
         },
         {"60: 1 1 0 1 4 4096 32769 32769 1 -1 1 19 4096 32769 32769 1 -1 0 0", "324: 1 1 0 1", "142: 1 1 0 2 1 1",
          "141: 1 1 0 1 0", "149: 1 1 0 0", "148: 1 1 0 1", "328: 1 1 0 8", "329: 1 1 0 9",
          "341: 1 1 0 32768 32768 1"}},
    };
    for (const auto& c : cases) {
        // The records are shared by all cases, so they are brought back to defaults before each
        // one.
        settings.Init(0);
        status.Init(0);
        // These two values appear in the expected source events. They are written straight to the
        // record before the key exists, so they cause no report themselves.
        settings.GetAlphaSrcSettings()->SetXPTInput(static_cast<XPTInput>(19));
        settings.GetFillSrcSettings()->SetSrcBucket(0);
        Key k(MIXER_PANEL, 1, 0, &settings, &status);
        k.RegisterObserver(&observer);
        observer.events.clear();
        InitPostCheckVars();
        k.StartChunk();
        c.setters(k);
        // Deferred setters do not all raise the same flag, so either one is accepted.
        EXPECT_TRUE(GetPostCheck(eChunkGeneral) || GetPostCheck(eChunkME)) << c.name;
        k.FinishChunk();
        EXPECT_EQ(observer.events, c.events) << c.name;
        observer.events.clear();
        // Finishing again without a new start stays silent, because the first finish consumed the
        // marks.
        k.FinishChunk();
        EXPECT_TRUE(observer.events.empty()) << c.name << ": reported once";
    }
}

TEST_F(LiveKey, theReportedTypeFollowsTheChromaKeyer) {
    EXPECT_EQ(Batch([](Key& k) { k.SetChromaKeyMode(MODE_ON); }), std::vector<std::string>{"324: 1 1 0 2"});
    // Switching the chroma keyer off brings the reported type back to 0, the luma type that the
    // record holds at the end.
    EXPECT_EQ(Batch([](Key& k) { k.SetChromaKeyMode(MODE_OFF); }), std::vector<std::string>{"324: 1 1 0 0"});
    // 2 is the number reported while the chroma keyer is on, but it cannot be set as a type; that
    // state is reached through the chroma key mode only.
    EXPECT_EQ(Batch([](Key& k) { EXPECT_EQ(k.SetType(static_cast<KeyType>(2)), SYS_RANGE); }),
              std::vector<std::string>{});
    EXPECT_EQ(settings.GetType(), KEY_LUMA) << "a chroma type is refused, not stored";
}

TEST_F(LiveKey, deferredSettersRaiseTheBankPostCheck) {
    InitPostCheckVars();
    // No batch has been started, yet the value is in the record at once and the flag is up; just
    // the report is held back.
    key.SetPSTMode(1);
    EXPECT_TRUE(GetPostCheck(eChunkME));
    EXPECT_EQ(settings.GetPSTMode(), 1);
    EXPECT_TRUE(observer.events.empty()) << "nothing before the batch ends";
}

TEST_F(LiveKey, commandsAreLeftToTheFrame) {
    EXPECT_EQ(key.AutoTrans(), 0);
    EXPECT_EQ(key.Cut(), 0);
    EXPECT_EQ(key.SetCursorLocation(1, 2), 0);
    EXPECT_EQ(key.ReadColorAndApplyToChromaKeyer(), 0);
    // Still the default, so SetCursorLocation does not write the cursor position, whereas
    // SetCursorX does.
    EXPECT_EQ(status.GetCursorX(), 960);
    EXPECT_TRUE(observer.events.empty());
}

// A keyer message applied as the frame root applies one: levels at once, the rest when the batch ends.
TEST_F(LiveKey, aMessageReachesTheObserversThroughTheHandler) {
    // Bank and key number match those of the live key.
    KeyHandler handler(1, 0);
    auto in = ParseStore("<Key Num=\"0\"><FillSrc Num=\"0\"><SrcType>0</SrcType></FillSrc><MatteY>5</MatteY>"
                         "<Gain>2</Gain><CursorY>9</CursorY></Key>");
    key.StartChunk();
    EXPECT_EQ(handler.ProcessXMLSettings(*in, &key, &key), SYS_OK);
    key.FinishChunk();
    // Gain and cursor come first although the source and matte precede them in the message. In
    // event 60 the alpha source is printed before the fill source, so SrcType 0 shows up in the
    // second group, as "0 19" where the default is "1 19".
    EXPECT_EQ(observer.events,
              (std::vector<std::string>{"322: 1 1 0  2.00", "343: 1 1 0 9",
                                        "60: 1 1 0 1 19 4096 32769 32769 1 -1 0 19 4096 32769 32769 1 -1 0 0",
                                        "142: 1 1 0 5 1 1"}));
}

// Overrides setters of both kinds, immediate ones such as clip and luma and deferred ones such as
// matte and type, so that a refusal is tested on each path.
class RefusingKeySettings : public KeySettings {
public:
    int SetClip(float) override { return SYS_RANGE; }
    int SetLuma(float) override { return SYS_RANGE; }
    int SetFillType(KeyFillType) override { return SYS_RANGE; }
    int SetMatteY(unsigned short) override { return SYS_RANGE; }
    int SetType(KeyType) override { return SYS_RANGE; }
    int SetPGMMode(unsigned char) override { return SYS_RANGE; }
};

// The status record has the same split: the cursor reports at once, the sampled colour waits for
// the batch.
class RefusingKeyStatus : public KeyStatus {
public:
    int SetChromaY(unsigned short) override { return SYS_RANGE; }
    int SetCursorX(unsigned short) override { return SYS_RANGE; }
};

// A refused value is answered with the record's code and raises no event, no mark and no post-check.
TEST(LiveKeyRefused, aRefusedValueIsReturnedAndRaisesNothing) {
    const std::function<int(Key&)> setters[] = {
        [](Key& k) { return k.SetClip(1.0f); },
        [](Key& k) { return k.SetLuma(1.0f); },
        [](Key& k) { return k.SetFillType(KEY_FILL_MATTE); },
        [](Key& k) { return k.SetMatteY(9); },
        [](Key& k) { return k.SetType(KEY_LINEAR); },
        [](Key& k) { return k.SetPGMMode(1); },
        [](Key& k) { return k.SetChromaY(3); },
        [](Key& k) { return k.SetCursorX(4); },
    };
    RefusingKeySettings settings;
    RefusingKeyStatus status;
    Key key(MIXER_PANEL, 0, 1, &settings, &status);
    EventLog observer;
    key.RegisterObserver(&observer);
    InitPostCheckVars();
    key.StartChunk();
    // All refusals happen inside one open batch, so a mark wrongly left by one of them would
    // surface at the finish below.
    for (const auto& set : setters)
        EXPECT_EQ(set(key), SYS_RANGE);
    key.FinishChunk();
    EXPECT_TRUE(observer.events.empty());
    EXPECT_FALSE(GetPostCheck(eChunkME));
}

TEST(LiveKeyDSK, theDownstreamKeyerReportsAsPanelZero) {
    KeySettings settings;
    KeyStatus status;
    // The panel argument alone turns the first field of the event into 0; the keys on a full panel
    // report 1 there.
    Key key(HALF_MIXER_PANEL, 0, 0, &settings, &status);
    EventLog observer;
    key.RegisterObserver(&observer);
    key.SetHue(3);
    EXPECT_EQ(observer.events, std::vector<std::string>{"331: 0 0 0 3"});
}

} // namespace
