/*
 * Checks the rules that decide whether a video format can be used on an output: its frame rate
 * against the native format, its pixel clock, and what each kind of connector accepts. Further
 * tests cover the marking of connectors on a card drawing, the detection of edited timings and the
 * codes of format names. The formats come from three small helpers that build a standard timing or
 * an edited one. Where a rule needs the native format or an output's current format, it reads them
 * from a cache that FakeGuiData provides, so that object has to exist before the call.
 */
#include "model/OutputFormatValidity.h"

#include "model/UOCOutputFormatInfo.h"
#include "model/VideoFormat.h"
#include "support/FakeGuiData.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// An unknown name fails the test here but still returns a format, since the fatal ASSERT macros
// cannot be used in a function that returns a value. Cases with an unknown name therefore pass the
// name straight to the function under test.
VideoFormatSettings Standard(const char* name) {
    tag_eSysErrors status = SYS_OK;
    VideoFormatSettings format(name, &status);
    EXPECT_EQ(status, SYS_OK) << name;
    return format;
}

VideoFormatSettings Standard(int number) {
    tag_eSysErrors status = SYS_OK;
    VideoFormatSettings format(eVidFNumber{number}, &status);
    EXPECT_EQ(status, SYS_OK) << number;
    return format;
}

// The standard timing of a name with two active pixels fewer per line, as an operator's edit leaves it.
VideoFormatContainer Modified(const char* name) {
    tag_eSysErrors status = SYS_OK;
    VideoFormatContainer format(Standard(name), &status);
    EXPECT_EQ(status, SYS_OK);
    // The name stays as it was and only the timing moves, for example from 1920 to 1918 pixels.
    // The subtraction is done in int, hence the cast back.
    EXPECT_EQ(format.FormatSetHorActivePixels(static_cast<unsigned short>(format.FormatGetHorActivePixels() - 2)),
              SYS_OK);
    return format;
}

VideoFormatContainer Unmodified(const char* name) {
    tag_eSysErrors status = SYS_OK;
    return VideoFormatContainer(Standard(name), &status);
}

TEST(OutputFormatValidity, aFormatGenlocksOnlyWithinItsNativeRateFamily) {
    struct Case {
        int native;
        int format;
        bool usable;
    };
    // The same format can be usable on one native format and not on another: 700 goes with 2700
    // but not with 2701. The numbers 4711 and 0 as native format give false.
    const Case cases[] = {
        {2900, 1006, true},  {2900, 2706, true}, {2900, 2708, false}, {2900, 303, false}, {2702, 303, true},
        {2803, 3006, false}, {2901, 3006, true}, {2703, 2708, true},  {2700, 700, true},  {2701, 302, true},
        {2701, 700, false},  {101, 1002, true},  {4711, 100, false},  {0, 2900, false},
    };
    for (const Case& c : cases) {
        const VideoFormatSettings format = Standard(c.format);
        EXPECT_EQ(isFormatFrameRateAMultipleofNative(&format, eVidFNumber{c.native}), c.usable)
            << c.format << " on native " << c.native;
    }
    // "1280x960 @50" belongs to the 50 and 25 Hz families by its name.
    const VideoFormatSettings named = Standard("1280x960 @50");
    EXPECT_TRUE(isFormatFrameRateAMultipleofNative(&named, eVidFNumber{2900}));
    EXPECT_TRUE(isFormatFrameRateAMultipleofNative(&named, eVidFNumber{2802}));
    EXPECT_FALSE(isFormatFrameRateAMultipleofNative(&named, eVidFNumber{2901}));
    // A null format is answered with false and not followed.
    EXPECT_FALSE(isFormatFrameRateAMultipleofNative(nullptr, eVidFNumber{2900}));
}

TEST(OutputFormatValidity, genlockIsJudgedAgainstTheCachedNativeFormat) {
    // Has to run before data is created below, because from then on a cache is present.
    EXPECT_FALSE(isOutputFormatGenlockabletoNative("1280x720p @50")) << "without the GUI's cache";
    FakeGuiData data;
    data.nativeFormat = eVidFNumber{2900};
    EXPECT_TRUE(isOutputFormatGenlockabletoNative("1280x720p @50"));
    EXPECT_FALSE(isOutputFormatGenlockabletoNative("1920x1080p @59.94"));
    // No standard has this name, so there is no frame rate to compare and the answer is false.
    EXPECT_FALSE(isOutputFormatGenlockabletoNative("1280x720p @51"));
}

TEST(OutputFormatValidity, theOutputConverterTakesPixelClocksUpTo165MHz) {
    VideoFormatSettings format = Standard("1920x1080i @50");
    // Only the pixel clock is changed, so the limit alone decides. It is inclusive: 165.0 passes
    // and 165.01 does not. 165 is exact as a float, so rounding does not blur the equal case.
    ASSERT_EQ(format.FormatSetPixelClock(165.0f), SYS_OK);
    EXPECT_TRUE(isFormatCompatibleWithPixelClock(&format, 165.0f));
    ASSERT_EQ(format.FormatSetPixelClock(165.01f), SYS_OK);
    EXPECT_FALSE(isFormatCompatibleWithPixelClock(&format, 165.0f));
    EXPECT_FALSE(isFormatCompatibleWithPixelClock(nullptr, 165.0f));

    EXPECT_TRUE(isOutputFormatCompatibleWithUOC("1920x1080i @50"));
    EXPECT_FALSE(isOutputFormatCompatibleWithUOC(QString::fromLatin1(Standard(3300).FormatGetName())));
    EXPECT_FALSE(isOutputFormatCompatibleWithUOC("no such format"));
}

TEST(OutputFormatValidity, connectorsTakeTheFormatsTheyCanCarry) {
    struct Case {
        const char* name;
        bool dvi;
        bool sdi;
    };
    // The two middle rows mirror each other, one format for SDI only and one for DVI only, so
    // mixing up the two functions would fail the test.
    const Case cases[] = {
        {"1920x1080i @50", true, true},
        {"NTSC (480i)", false, true},
        {"1280x1024 @60", true, false},
        {"no such format", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isUOCFormatValidForDVI(c.name), c.dvi) << c.name;
        EXPECT_EQ(isUOCFormatValidForSDI(c.name), c.sdi) << c.name;
    }

    // With a second argument the current timing counts as well. The same name passes with its
    // standard timing and fails once two pixels per line are gone.
    EXPECT_TRUE(isUOCFormatValidForSDI("1920x1080i @50", Unmodified("1920x1080i @50")));
    EXPECT_FALSE(isUOCFormatValidForSDI("1920x1080i @50", Modified("1920x1080i @50")));
    // Must exist before the next call, whose message it is to catch. The second argument there is
    // a valid format, so the message can only come from the unknown name.
    MessageCapture capture;
    EXPECT_FALSE(isUOCFormatValidForSDI("no such format", Unmodified("1920x1080i @50")));
    EXPECT_TRUE(capture.Contains("Error: Can't create VideoFormatSettings in isUOCFormatValidForSDI")) << capture.All();
}

TEST(OutputFormatValidity, hd15TakesAModifiedHDTimingOnlyWithASyncTypeAbove2) {
    struct Case {
        const char* name;
        bool modified;
        int sync;
        bool usable;
    };
    // For the edited HD timing the step lies between sync 2, refused, and sync 3, accepted. The
    // unknown name is tried with sync 3 to show that a good sync type does not rescue it.
    const Case cases[] = {
        {"720x480p", true, 0, true},        // SD progressive: always
        {"1280x1024 @60", true, 1, true},   // computer: always
        {"1920x1080i @50", false, 0, true}, // standard timing
        {"1920x1080i @50", true, 0, false}, // modified, sync 0 to 2
        {"1920x1080i @50", true, 2, false}, {"1920x1080i @50", true, 3, true}, {"no such format", false, 3, false},
    };
    for (const Case& c : cases) {
        // The helpers would fail the test for an unknown name, so that row gets a valid current
        // format and only the name under test is unknown. Wrapping the name in a string compares
        // the characters and not the pointers.
        const VideoFormatContainer current =
            c.modified ? Modified(c.name) : Unmodified(std::string(c.name) == "no such format" ? "720x480p" : c.name);
        EXPECT_EQ(isUOCFormatValidForHD15(c.name, eHD15SyncType{c.sync}, current), c.usable)
            << c.name << " modified " << c.modified << " sync " << c.sync;
    }
}

// A card drawing that records the state of each connector.
class RecordingDrawing : public FrameCardConnectorsIF {
public:
    // Keeps the last state for each connector. A connector that was not set has no entry, so
    // comparing the whole map also shows which ones were left alone.
    void setConnectorState(int connector, ConnectorState state) override { states[connector] = state; }
    std::map<int, int> states;
};

// A slot with the number 12 whose card and drawing can be switched off one at a time.
class FakeSlot : public FrameSlotIF {
public:
    SlotNumber slotNumber() const override { return slot; }
    bool isCardAvailable() const override { return available; }
    FrameCardConnectorsIF* cardDrawing() override { return hasDrawing ? &drawing : nullptr; }

    SlotNumber slot = SlotNumber{12};
    bool available = true;
    bool hasDrawing = true;
    RecordingDrawing drawing;
};

TEST(OutputFormatValidity, aCardDrawingShowsWhichConnectorsCarryEachOutputsFormat) {
    FakeGuiData data;
    data.setCard(12, MODULE_UNIVERSAL_OUTPUT, 0);
    // Outputs are filed under slot and output number. This one is edited and has sync type 0, so
    // by the rules tested above DVI takes it while SDI and HD15 do not.
    data.outputs[{12, 1}] = UOCOutputFormatInfo{Modified("1920x1080i @50"), eHD15SyncType{0}};
    data.outputs[{12, 2}] = UOCOutputFormatInfo{Unmodified("NTSC (480i)"), eHD15SyncType{0}};

    // State 3 means that the connector can carry the format, 4 that it cannot.
    EXPECT_EQ(GetUOCDviConnectorStateForFormat(SlotNumber{12}, 1), 3);
    EXPECT_EQ(GetUOCSdiConnectorStateForFormat(SlotNumber{12}, 1), 4);
    EXPECT_EQ(GetUOCHd15ConnectorStateForFormat(SlotNumber{12}, 1), 4);
    // An output the cache does not know shows every connector usable.
    for (int output : {0, 3})
        EXPECT_EQ(GetUOCSdiConnectorStateForFormat(SlotNumber{12}, output), 3);
    // Nothing is filed for slot 11, and that counts as usable too.
    EXPECT_EQ(GetUOCDviConnectorStateForFormat(SlotNumber{11}, 1), 3);

    FakeSlot slot;
    SetUOCCardConnectorStatesForFormat(&slot);
    // Connectors 0 to 2 belong to output 1 and 3 to 5 to output 2. The DVI ones are 1 and 4: the
    // first can carry its HD format, the second cannot carry NTSC. The map sorts its keys, so the
    // order written here does not matter.
    EXPECT_EQ(slot.drawing.states, (std::map<int, int>{{0, 4}, {1, 3}, {2, 4}, {5, 3}, {4, 4}, {3, 3}}));

    // Output 2 unknown: only output 1's connectors are marked.
    data.outputs.erase({12, 2});
    // Needed because the entries of the first call would otherwise stay. The functions for a
    // single connector answer 3 for an unknown output, but the drawing function leaves its
    // connectors unmarked.
    slot.drawing.states.clear();
    SetUOCCardConnectorStatesForFormat(&slot);
    EXPECT_EQ(slot.drawing.states, (std::map<int, int>{{0, 4}, {1, 3}, {2, 4}}));
}

TEST(OutputFormatValidity, onlyAShownOutputConverterDrawingIsMarked) {
    FakeGuiData data;
    data.outputs[{12, 1}] = UOCOutputFormatInfo{Unmodified("1920x1080i @50"), eHD15SyncType{0}};
    FakeSlot slot;
    // From here on one condition at a time is broken: wrong card, card not available, no drawing,
    // no slot. The output is in the cache throughout, so it cannot be the reason for the empty
    // drawing.
    data.setCard(12, MODULE_NAC, 0);
    SetUOCCardConnectorStatesForFormat(&slot);
    data.setCard(12, MODULE_UNIVERSAL_OUTPUT, 0);
    slot.available = false;
    SetUOCCardConnectorStatesForFormat(&slot);
    EXPECT_TRUE(slot.drawing.states.empty());
    slot.available = true;
    slot.hasDrawing = false;
    SetUOCCardConnectorStatesForFormat(&slot);
    SetUOCCardConnectorStatesForFormat(nullptr);
    slot.hasDrawing = true;
    SetUOCCardConnectorStatesForFormat(&slot);
    // The counter-check: with all conditions met the same objects do get marks, three of them
    // because only output 1 is in the cache.
    EXPECT_EQ(slot.drawing.states.size(), 3U);
}

TEST(OutputFormatValidity, aFormatIsChangedWhenItsTimingLeftItsStandard) {
    const VideoFormatSettings standard = Standard("1920x1080i @50");
    EXPECT_FALSE(isVideoFormatChanged(&standard));
    // The settings are copied out, since the edited container is a temporary that is gone after
    // this line.
    const VideoFormatSettings edited = Modified("1920x1080i @50").FormatGetSettings();
    EXPECT_TRUE(isVideoFormatChanged(&edited));
    EXPECT_FALSE(isVideoFormatChanged(nullptr));
}

TEST(OutputFormatValidity, formatNamesGiveTheirOutputFormatCodes) {
    struct Case {
        const char* name;
        int code;
    };
    // Names must match exactly. A capital I, a trailing space or an empty name gives 34, the code
    // for a name that is not found.
    const Case cases[] = {
        {"NTSC (480i)", 0}, {"1920x1080i @50", 6},  {"1920x1080sF@23.98", 8}, {"SMPTE 2K @59.94", 31},
        {"", 34},           {"1920x1080I @50", 34}, {"1920x1080i @50 ", 34},
    };
    for (const Case& c : cases)
        EXPECT_EQ(getOutputFormatEnum(c.name), c.code) << "'" << c.name << "'";
}

} // namespace
