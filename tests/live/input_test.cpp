/*
 * Covers the live input, its colour correction, the crop and the native input that owns one of
 * each. Mode and colour setters report at once, signal values are gathered into one summary at the
 * end of a batch, and the crop rectangle is reported when its batch finishes. The notify argument
 * silences reports but not storing. Most tests therefore compare the observer's log with the
 * contents of the records. Card and input numbers are counted from 0 in the code and from 1 in the
 * event text.
 */
#include "live/Crop.h"
#include "live/Input.h"
#include "live/NativeInput.h"
#include "support/EventLog.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Events = std::vector<std::string>;

// Input 1 of card 2, over records of its own.
struct Fixture {
    // Cleared records hold no set values, so a later XML dump shows just what the tested setter
    // stored. The colour object may be null, depending on the selector, and is therefore checked
    // before registering.
    Fixture(InputSel selector, tag_eConnectorType connector, bool notify)
        : input(2, selector, 1, connector, &settings, &status, notify) {
        settings.UnSetAll();
        status.UnSetAll();
        input.RegisterObserver(&observer);
        if (input.GetVideoColor() != nullptr)
            input.GetVideoColor()->RegisterObserver(&observer);
    }
    InputSettings settings;
    InputStatus status;
    // Declared before input, so it outlives the object that reports to it.
    EventLog observer;
    Input input;
};

TEST(LiveInput, modeSettersStoreAndReportAtOnce) {
    const struct {
        const char* name;
        std::function<int(Input&)> set;
        // Card 2, input 1 reads as "3 2" in the text. In "100: 1 3 2 1 1" the first field is the
        // selector, the fourth the connector and the last the value. The colour event 129 numbers
        // its selector differently: 0 for native and 1 for universal.
        std::string native;    // the event of a native input on BNC
        std::string universal; // of a universal input on DVI
        // An empty string means that nothing is stored: freeze mode is reported but not kept,
        // while strobe and the commands do neither.
        std::string stored;    // what the records then hold
    } cases[] = {
        {"freeze mode", [](Input& i) { return i.SetFreezeMode(MODE_ON); }, "100: 1 3 2 1 1", "100: 2 3 2 3 1", ""},
        {"error reporting", [](Input& i) { return i.SetErrorReportingMode(MODE_OFF); }, "102: 1 3 2 1 0",
         "102: 2 3 2 3 0", "<ErrRprt>0</ErrRprt>"},
        {"frame sync", [](Input& i) { return i.SetFrameSyncMode(FRAME_SYNC_MIN_DELAY); }, "103: 1 3 2 1 1",
         "103: 2 3 2 3 1", "<FrameSyncMode>1</FrameSyncMode>"},
        {"hardware frame sync", [](Input& i) { return i.SetHwFrameSyncMode(FRAME_SYNC_AUTO); }, "104: 1 3 2 1 2",
         "104: 2 3 2 3 2", "<HWFrmSyncMd>2</HWFrmSyncMd>"},
        {"strobe", [](Input& i) { return i.SetStrobeMode(MODE_ON) + i.SetStrobeInterval(50); }, "", "", ""},
        {"commands", [](Input& i) { return i.Lock() + i.Freeze(MODE_ON); }, "", "", ""},
        {"gamma", [](Input& i) { return i.GetVideoColorSetIF()->SetGamma(1.5f); }, "129: 0 3 2 1 1.500000",
         "129: 1 3 2 3 1.500000", "<VideoColor Num=\"0\">\n<Gamma>1.500000</Gamma>\n</VideoColor>"},
    };
    // An empty text has to become an empty list, since a list holding one empty string would
    // expect an event.
    const auto one = [](const std::string& event) { return event.empty() ? Events{} : Events{event}; };
    for (const auto& c : cases) {
        for (bool notify : {true, false}) {
            Fixture native(INPUT_SEL_NATIVE, CONNECTOR_BNC, notify);
            EXPECT_EQ(c.set(native.input), SYS_OK) << c.name;
            EXPECT_EQ(native.observer.events, notify ? one(c.native) : Events{}) << c.name;
            auto out = EmptyStore();
            // Both records are written to the same store, so a value that landed in the wrong one
            // would show up as well.
            native.settings.ToXML(*out, XML_QUERY_SETTINGS, true);
            native.status.ToXML(*out, XML_QUERY_STATUS, true);
            EXPECT_EQ(Text(*out), c.stored.empty() ? "" : "<Input Num=\"0\">\n" + c.stored + "\n</Input>\n")
                << c.name << notify;
        }
        Fixture universal(INPUT_SEL_UNIVERSAL, CONNECTOR_DVI, true);
        c.set(universal.input);
        EXPECT_EQ(universal.observer.events, one(c.universal)) << c.name;
    }
}

TEST(LiveInput, aRefusedValueIsReturnedAndNotReported) {
    Fixture fixture(INPUT_SEL_NATIVE, CONNECTOR_BNC, true);
    EXPECT_EQ(fixture.input.GetVideoColorSetIF()->SetBrightness(20), SYS_RANGE);
    EXPECT_TRUE(fixture.observer.events.empty());

    // The two kinds of setter treat missing records differently: the input's own mode setter still
    // reports and answers SYS_OK, the colour setter answers SYS_MISSING_IF.
    Input bare(0, INPUT_SEL_NATIVE, 0, CONNECTOR_BNC, nullptr, nullptr, true);
    EventLog observer;
    bare.RegisterObserver(&observer);
    EXPECT_EQ(bare.SetFrameSyncMode(FRAME_SYNC_FRAME), SYS_OK) << "without records it only reports";
    EXPECT_EQ(observer.events, Events{"103: 1 1 1 1 0"});
    EXPECT_EQ(bare.GetVideoColorSetIF()->SetHue(1), SYS_MISSING_IF);

    // Callers must expect a null colour interface for such a selector.
    Input other(0, static_cast<InputSel>(4), 0, CONNECTOR_BNC, nullptr, nullptr, true);
    EXPECT_EQ(other.GetVideoColorSetIF(), nullptr) << "only native and universal inputs correct colour";
}

TEST(LiveInput, aBatchOfSignalValuesEndsInOneSummary) {
    // The last number of event 107 is the signal state. A native input gives 2 for sync with a
    // matching format, 1 for sync without a match, and 0 without sync, whatever the match says. A
    // universal input goes from 0 to 2 on sync alone. Lock and minimum delay also trigger the
    // summary, but a mode such as HWFrmSyncMd does not.
    const struct {
        InputSel selector;
        const char* status;
        Events events;
    } cases[] = {
        {INPUT_SEL_NATIVE, "<Sync>1</Sync><NtvFrmtMtch>1</NtvFrmtMtch>", {"107: 1 3 2 1 2"}},
        {INPUT_SEL_NATIVE, "<Sync>1</Sync><NtvFrmtMtch>0</NtvFrmtMtch>", {"107: 1 3 2 1 1"}},
        {INPUT_SEL_NATIVE, "<Sync>0</Sync><NtvFrmtMtch>1</NtvFrmtMtch>", {"107: 1 3 2 1 0"}},
        {INPUT_SEL_UNIVERSAL, "<Sync>1</Sync>", {"107: 2 3 2 1 2"}},
        {INPUT_SEL_UNIVERSAL, "<Sync>0</Sync>", {"107: 2 3 2 1 0"}},
        {INPUT_SEL_NATIVE, "<Lock>1</Lock>", {"107: 1 3 2 1 0"}},
        {INPUT_SEL_NATIVE, "<MinDly>1</MinDly><FreezeMode>1</FreezeMode>", {"100: 1 3 2 1 1", "107: 1 3 2 1 0"}},
        {INPUT_SEL_NATIVE, "<HWFrmSyncMd>1</HWFrmSyncMd>", {"104: 1 3 2 1 1"}},
        {INPUT_SEL_NATIVE, "", {}},
    };
    for (const auto& c : cases) {
        Fixture fixture(c.selector, CONNECTOR_BNC, true);
        InputHandler handler;
        auto in = ParseStore(std::string("<Input Num=\"0\">") + c.status + "</Input>");
        // No batch call is made here: the summary is already in the log when the handler returns.
        EXPECT_EQ(handler.ProcessXMLSettings(*in, &fixture.input, &fixture.input), SYS_OK) << c.status;
        EXPECT_EQ(fixture.observer.events, c.events) << c.status;
        fixture.observer.events.clear();
        // Ending the batch a second time sends nothing, because the first end used up the mark.
        fixture.input.EndChunk();
        EXPECT_TRUE(fixture.observer.events.empty()) << c.status << ": the summary is sent once";
    }
}

TEST(LiveInput, aLockReportKeepsTheLastSignalState) {
    Fixture fixture(INPUT_SEL_NATIVE, CONNECTOR_BNC, true);
    fixture.input.SetSyncDetected(1);
    fixture.input.SetNativeFormatMatch(1);
    fixture.input.EndChunk();
    // The second batch changes only the lock, yet its summary still ends in 2: ending a batch
    // clears the mark but not the remembered sync and match.
    fixture.input.SetLockedToFrame(1);
    fixture.input.EndChunk();
    EXPECT_EQ(fixture.observer.events, (Events{"107: 1 3 2 1 2", "107: 1 3 2 1 2"}));
    EXPECT_EQ(fixture.status.GetSyncDetected(), 1);
    EXPECT_EQ(fixture.status.GetNativeFormatMatch(), 1);
    EXPECT_EQ(fixture.input.GetLockedToFrame(), 1);
    EXPECT_FALSE(fixture.status.GetLockedToFrame()) << "lock and delay reports are held by the live input only";
}

TEST(LiveInput, aSilentInputStoresTheSignalButNeverReports) {
    Fixture fixture(INPUT_SEL_NATIVE, CONNECTOR_BNC, false);
    fixture.input.SetSyncDetected(1);
    fixture.input.EndChunk();
    EXPECT_TRUE(fixture.observer.events.empty());
    EXPECT_EQ(fixture.status.GetSyncDetected(), 1);
}

TEST(LiveCrop, aBatchThatSetTheRectangleReportsItAtTheFinish) {
    const struct {
        bool notify;
        std::function<void(Crop&)> set;
        // The last four numbers are horizontal position, vertical position, width and height.
        // Parts that were not set are reported with their defaults, as in "-3 7 1920 1080".
        Events events;
    } cases[] = {
        {true, [](Crop& c) { c.GetRectSetIF()->SetHSize(640); }, {"115: 0 4 6 1 0 0 640 1080"}},
        {true,
         [](Crop& c) {
             c.GetRectSetIF()->SetHPos(-3);
             c.GetRectSetIF()->SetVPos(7);
         },
         {"115: 0 4 6 1 -3 7 1920 1080"}},
        {true, [](Crop&) {}, {}},
        {false, [](Crop& c) { c.GetRectSetIF()->SetHSize(640); }, {}},
    };
    for (const auto& c : cases) {
        NativeInputSettings owner;
        CropSettings& settings = *owner.GetCropSettings();
        Crop crop(3, CROP_SEL_NATIVE_INPUT, 5, CONNECTOR_BNC, &settings, c.notify);
        EventLog observer;
        crop.RegisterObserver(&observer);
        // The flags are global and an earlier case may have raised them, so each case starts from
        // a clean set.
        InitPostCheckVars();
        crop.StartChunk();
        EXPECT_FALSE(settings.AnythingSet()) << "the start clears the flags";
        c.set(crop);
        crop.FinishChunk();
        EXPECT_EQ(observer.events, c.events);
        // Comparing with AnythingSet covers both outcomes: raised when the rectangle was set, not
        // raised for the empty batch.
        EXPECT_EQ(GetPostCheck(eChunkGeneral), settings.AnythingSet()) << "the rectangle raises it even when silent";
    }
}

TEST(LiveCrop, theFinishLeavesTheFlagsForTheNextStart) {
    NativeInputSettings owner;
    Crop crop(0, CROP_SEL_NATIVE_INPUT, 0, CONNECTOR_BNC, owner.GetCropSettings(), true);
    EventLog observer;
    crop.RegisterObserver(&observer);
    crop.StartChunk();
    crop.GetRectSetIF()->SetVSize(480);
    crop.FinishChunk();
    // Finishing again repeats the report, since FinishChunk only reads the set flags. StartChunk
    // is what clears them, so the third finish adds nothing and two events remain. This differs
    // from the input, whose summary is sent once.
    crop.FinishChunk();
    crop.StartChunk();
    crop.FinishChunk();
    EXPECT_EQ(observer.events, (Events{"115: 0 1 1 1 0 0 1920 480", "115: 0 1 1 1 0 0 1920 480"}));
    Crop bare(0, CROP_SEL_NATIVE_INPUT, 0, CONNECTOR_BNC, nullptr, true);
    // A crop without a record accepts the value and finishes normally.
    EXPECT_EQ(bare.GetRectSetIF()->SetHPos(1), SYS_OK);
    EXPECT_EQ(bare.FinishChunk(), SYS_OK);
}

TEST(LiveNativeInput, theFreezeTypeIsStoredAndReportedOnlyByANotifyingInput) {
    for (bool notify : {true, false}) {
        NativeInputSettings settings;
        NativeInputStatus status;
        NativeInput input(1, 6, &settings, &status, notify);
        EventLog observer;
        input.RegisterObserver(&observer);
        EXPECT_EQ(input.SetFreezeType(FREEZE_FIELD2), SYS_OK);
        EXPECT_EQ(settings.GetFreezeType(), FREEZE_FIELD2);
        // Card 1 and input 6 appear as "2 7"; the final 2 is the freeze type.
        EXPECT_EQ(observer.events, notify ? Events{"101: 1 2 7 1 2"} : Events{});
        EXPECT_EQ(input.Save() + input.Recall() + input.Reset(), SYS_OK);
    }
}

TEST(LiveNativeInput, itsChildrenWorkOverItsChildRecords) {
    NativeInputSettings settings;
    NativeInputStatus status;
    // The records and the handler are given the same number 4 that the message carries in Num.
    settings.Init(4, DL_NativeInput);
    status.Init(4, DL_NativeInput);
    NativeInput input(3, 4, &settings, &status, true);
    EventLog observer;
    input.RegisterObserver(&observer);
    input.GetInput()->RegisterObserver(&observer);
    input.GetInput()->GetVideoColor()->RegisterObserver(&observer);
    input.GetCrop()->RegisterObserver(&observer);

    NativeInputHandler handler(4, DL_NativeInput);
    auto in = ParseStore("<NativeInput Num=\"4\"><Crop Num=\"0\"><Rect Num=\"0\"><HPos>8</HPos></Rect></Crop>"
                         "<Input Num=\"0\"><Sync>1</Sync><VideoColor Num=\"0\"><Contr>90</Contr></VideoColor></Input>"
                         "<FreezeType>1</FreezeType></NativeInput>");
    input.StartChunk();
    handler.ProcessXMLSettings(*in, &input, &input);
    input.FinishChunk();
    // The crop comes first in the message but last in the log, because its rectangle waits for
    // FinishChunk. The input's summary does not wait for that call, and it ends in 1 because the
    // message brings sync but no format match.
    EXPECT_EQ(observer.events,
              (Events{"101: 1 4 5 1 1", "107: 1 4 5 1 1", "123: 0 4 5 1 90", "115: 0 4 5 1 8 0 1920 1080"}));
    EXPECT_EQ(settings.GetCropSettings()->GetRectGetIF()->GetHPos(), 8);
    EXPECT_EQ(settings.GetInputSettings()->GetVideoColorGetIF()->GetContrast(), 90);
    EXPECT_EQ(status.GetInputStatus()->GetSyncDetected(), 1);
}

} // namespace
