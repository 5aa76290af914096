/*
 * Sets the GUI's aux properties through the frame's SetValue and checks where they end up:
 * documents at the frame, labels and assignments in the bus translator, presses on the hub,
 * notices to the GUI. Expected documents come from driving the link's command directly, so a test
 * compares two recordings of the same fake instead of fixed XML. Received empties that record
 * before its work and returns a copy, which lets both recordings be held side by side. Five
 * assigned outputs and two widescreens, set up in global objects, are the common start.
 */
#include "foundation/CtrlBusElement.h"
#include "foundation/SBCDataInterface.h"
#include "foundation/SystemVars.h"
#include "frame/CtrlHandler.h"
#include "frame/Frame.h"
#include "frame/FrameSettings.h"
#include "link/FrameComm.h"
#include "live/BusTranslator.h"
#include "model/Src.h"
#include "support/FrameCommandRig.h"
#include "support/MessageCapture.h"
#include "support/NeutralGuiData.h"
#include "support/RecordingGui.h"
#include "support/RecordingHub.h"
#include "support/TaggedLog.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {
using namespace frame_command_rig;

// The GUI's cache of widescreens: widescreen number to its screens.
class WidescreenCache : public NeutralGuiData {
public:
    WidescreenCache() { SetDUZData(this); }
    ~WidescreenCache() override { SetDUZData(nullptr); }
    // The global pointer holds this object's address. A copy's destructor would clear it and so
    // unregister the original.
    WidescreenCache(const WidescreenCache&) = delete;
    WidescreenCache& operator=(const WidescreenCache&) = delete;

    int GetWidescreenUsingScreen(eUOScreen screen) override {
        for (const auto& [widescreen, screens] : widescreens)
            if (QString::fromStdString(screens).split(',').contains(QString::number(screen)))
                return widescreen;
        return -1;
    }
    QString GetScreensAsCommaDelimitedString(int widescreen) override {
        const auto found = widescreens.find(widescreen);
        return found == widescreens.end() ? QString() : QString::fromStdString(found->second);
    }

    std::map<int, std::string> widescreens;
};

// The aux outputs of these tests, by index (the GUI's lists count them from 1).
struct TestAuxOutput {
    // Counts from 0, so the GUI's output 3 is index 2. The list of AUX_OutTransRate already uses
    // this index; the other lists need 1 taken off.
    int index;
    ModuleType module;
    int slot;
    int output;
    eAuxBusOutputType side;
};
constexpr TestAuxOutput kMEAux{2, MODULE_ME, 8, 2, AUX_OUT_PGM};                    // aux output 3
constexpr TestAuxOutput kNACAux{4, MODULE_NAC, 12, 5, AUX_OUT_PVW};                 // aux output 5
constexpr TestAuxOutput kWideAux{5, MODULE_UNIVERSAL_OUTPUT, 11, 0, AUX_OUT_PGM};   // aux output 6, screen 0
constexpr TestAuxOutput kLoneAux{6, MODULE_UNIVERSAL_OUTPUT, 12, 1, AUX_OUT_PVW};   // aux output 7, screen 3
constexpr TestAuxOutput kSingleAux{7, MODULE_UNIVERSAL_OUTPUT, 13, 0, AUX_OUT_PGM}; // aux output 8, screen 4
constexpr TestAuxOutput kAssigned[] = {kMEAux, kNACAux, kWideAux, kLoneAux, kSingleAux};

// Derives the bucket from the assignment, so the expectations follow the table above; the last
// argument chooses the preview bucket, as for kNACAux.
int BucketOf(const TestAuxOutput& aux) {
    return TranslateModuleSlotOutIndexToSrcBucket(aux.module, static_cast<SlotNumber>(aux.slot),
                                                  static_cast<unsigned>(aux.output), aux.side == AUX_OUT_PVW);
}

sFrameInputStruct Pattern(int pattern) {
    sFrameInputStruct source;
    source.srcType = SRC_TYPE_TEST_PATTERN;
    source.testPattern = static_cast<eTestPattern>(pattern);
    return source;
}
sFrameInputStruct MatteSource(int matte) {
    sFrameInputStruct source;
    source.srcType = SRC_TYPE_MATTE;
    source.matteSrc = static_cast<MatteColorSrc>(matte);
    return source;
}

class AuxProperties : public FrameCommandRig {
protected:
    static void SetUpTestSuite() { UseTemporaryDataDirectory(); }

    void SetUp() override {
        FrameCommandRig::SetUp();
        ConnectFrame();
        BusTranslator& translator = *GetBusTranslator();
        // Blank the global translator first, so that indexes outside kAssigned, such as 0, 1 and
        // 9, are unassigned; the selection, rate and map tests rely on it.
        for (int aux = 0; aux < BusTranslator::kAuxOutputs; ++aux)
            translator.SetAuxOutInfo(aux, CtrlAuxOutElement(), false);
        for (const TestAuxOutput& aux : kAssigned) {
            CtrlAuxOutElement entry;
            entry.InitUsingModuleSlotOutIndex(aux.module, static_cast<SlotNumber>(aux.slot),
                                              static_cast<unsigned short>(aux.output), aux.side);
            ASSERT_EQ(translator.SetAuxOutInfo(aux.index, entry, false), SYS_OK);
        }
        // Screens 0, 2 and 5 form widescreen 1; screen 4 alone is widescreen 2.
        cache.widescreens = {{1, "0,2,5"}, {2, "4"}};
        // The mode is global and could be left over from another test. Notices told while
        // connecting are dropped last, so an empty list later means that the tested call told
        // nothing.
        GetSystemVars()->SetAUXMultiSelectMode(false);
        gui.changes.clear();
    }

    // Clears first, so the result holds just what this work made the frame receive.
    std::vector<std::string> Received(const std::function<void()>& work) {
        fake->ClearReceived();
        work();
        return CommandDocs();
    }

    // One document routing each source into its bucket, as the frame must receive it.
    std::vector<std::string> Routed(const std::vector<std::pair<int, sFrameInputStruct>>& buckets) {
        // Collects the sources in one document and sends it once, so two buckets still mean one
        // message. The send happens even for an empty list, so a case expecting silence must not
        // use it.
        return Received([&] {
            tag_eSysErrors status = SYS_OK;
            FrameXMLData document(static_cast<const char*>(nullptr), &status);
            for (const auto& [bucket, source] : buckets)
                command.SetSourceBucket(bucket, source, true, true, &document);
            command.SendXMLData(&document, true, FrameComm::kCommandPolls);
        });
    }

    static void LockBucket(int bucket, bool locked) {
        GetFrameSettings()
            ->GetBucketsSettings()
            .GetSrcBuckets()
            .GetBucket(static_cast<unsigned char>(bucket))
            .SetLocked(locked);
    }

    WidescreenCache cache;
    RecordingGui gui;
    RecordingHub hub;
};

TEST_F(AuxProperties, aSourceIsRoutedToEveryListedOutputInOneMessage) {
    struct Case {
        const char* device;
        const char* value;
        std::vector<std::pair<int, sFrameInputStruct>> routed; // empty: nothing sent
    };
    // The first number picks the kind: 0 a card's input, 1 a test pattern, 2 a matte, 3 a card's
    // output. Limits are met from both sides: pattern 16 is routed and 17 is not, matte 3 is and 4
    // is not.
    const Case cases[] = {
        {"3,5", "2 3 0 0 0", {{BucketOf(kMEAux), MatteSource(3)}, {BucketOf(kNACAux), MatteSource(3)}}},
        {"3", "1 16 0 0 0", {{BucketOf(kMEAux), Pattern(16)}}},
        {"3", "1 17 0 0 0", {}},
        {"3", "2 4 0 0 0", {}},
        {"3", "0 1 1 1 0", {{BucketOf(kMEAux), Xpt(19)}}},    // native input card in slot 1, input 1
        {"3", "3 0 8 5 0", {{BucketOf(kMEAux), Bucket(37)}}}, // M/E 1's clean feed is its bucket
        {"3", "3 1 8 5 0", {}},                               // only the M/E card and slot 14 have such outputs
        {"3", "4 1 0 0 0", {}},
        // A kind without all the numbers it reads names no source.
        {"3", "0 1 1", {}},
        {"3", "3 0 8", {}},
        {"3", "1", {}},
        {"3", "", {}},
        // Numbers outside the 30 aux outputs, and empty parts (read as 0), are passed over.
        {"31,3,,0,-4", "1 5 0 0 0", {{BucketOf(kMEAux), Pattern(5)}}},
        {"31", "1 5 0 0 0", {}},
        {"", "1 5 0 0 0", {}},
    };
    for (const Case& c : cases) {
        const auto got = Received([&] { frame->SetValue(c.device, "AUX_OutSrcAssign", QString(c.value)); });
        EXPECT_EQ(got, c.routed.empty() ? std::vector<std::string>{} : Routed(c.routed))
            << c.device << " '" << c.value << "'";
    }
    EXPECT_TRUE(gui.changes.empty());
}

TEST_F(AuxProperties, lockedOutputsAreLeftOutOfTheRouting) {
    // One lock takes out just its own output; with both locked no message goes out, not even an
    // empty one.
    LockBucket(BucketOf(kMEAux), true);
    EXPECT_EQ(Received([&] { frame->SetValue("3,5", "AUX_OutSrcAssign", QString("1 2 0 0 0")); }),
              Routed({{BucketOf(kNACAux), Pattern(2)}}));
    LockBucket(BucketOf(kNACAux), true);
    EXPECT_TRUE(Received([&] { frame->SetValue("3,5", "AUX_OutSrcAssign", QString("1 2 0 0 0")); }).empty());
    LockBucket(BucketOf(kMEAux), false);
    LockBucket(BucketOf(kNACAux), false);
}

TEST_F(AuxProperties, aMappedButtonsSourceIsRouted) {
    CtrlBusElement button;
    button.InitToXPTInput("CAM", XPTInput{20}, MODULE_NATIVE_INPUT);
    // The button is stored under 4 and chosen by the value 4: the value is the translator's own
    // index, while the outputs in the device list count from 1.
    ASSERT_EQ(GetBusTranslator()->SetInputInfo(4, button, false, true), SYS_OK);
    EXPECT_EQ(Received([&] { frame->SetValue("3,5", "AUX_OutMappedSrcAssign", QString("4")); }),
              Routed({{BucketOf(kMEAux), Xpt(20)}, {BucketOf(kNACAux), Xpt(20)}}));
    for (const char* value : {"x", "", "99"})
        EXPECT_TRUE(Received([&] { frame->SetValue("3", "AUX_OutMappedSrcAssign", QString(value)); }).empty()) << value;
}

TEST_F(AuxProperties, eachOutputTakesTheProgramOfTheOneBefore) {
    CtrlBusElement second;
    second.InitToXPTInput("VT", XPTInput{22}, MODULE_NATIVE_INPUT);
    CtrlBusElement fourth;
    fourth.InitToTestPattern("BARS", static_cast<eTestPattern>(3));
    // Output 3 is index 2 and takes the program of index 1; output 5 is index 4 and takes that of
    // index 3. The two sources differ, so a mix-up between the outputs would show.
    hub.programs = {{1, second}, {3, fourth}};
    MessageCapture capture;
    EXPECT_EQ(Received([&] { frame->SetValue("3,5", "AUX_OutMatchPGM", QVariant()); }),
              Routed({{BucketOf(kMEAux), Xpt(22)}, {BucketOf(kNACAux), Pattern(3)}}));
    EXPECT_TRUE(capture.Contains("Copy from 1 to 2")) << capture.All();

    // The first output has none before it, and an empty part names none.
    capture.Clear();
    // For output 1 the source index is 0 - 1 = -1. It still appears in the message log, but
    // nothing may be routed from it.
    EXPECT_TRUE(Received([&] { frame->SetValue("1,", "AUX_OutMatchPGM", QVariant()); }).empty());
    EXPECT_TRUE(capture.Contains("Copy from -1 to 0")) << capture.All();
}

TEST_F(AuxProperties, sourceLocksGoOneMessageEachToExistingOutputs) {
    // The empty part and 44 are dropped, leaving indexes 2 and 4. Unlike a routing, the locks
    // travel in separate messages, so their order counts in the comparison.
    const auto got = Received([&] { frame->SetValue("3,,5,44", "AUX_OutStatusChange", 1); });
    const auto want = Received([&] {
        command.SetAuxDestSrcLockMode(kMEAux.index, MODE_ON);
        command.SetAuxDestSrcLockMode(kNACAux.index, MODE_ON);
    });
    EXPECT_EQ(got, want);
    EXPECT_EQ(got.size(), 2u);
}

TEST_F(AuxProperties, transitionRatesReachEveryScreenOfAWidescreen) {
    struct Target {
        ModuleType module;
        int slot;
        int output;
    };
    struct Case {
        const char* name;
        const char* device; // indexes from 0
        int value;
        std::vector<Target> written; // empty: nothing sent
    };
    // Rates are cut to 16 bits: 70000 goes out as 70000 - 65536 = 4464. Index 5 is screen 0, whose
    // widescreen brings in screens 2 and 5. Index 6, in no widescreen, writes its own channel,
    // while index 7, alone in widescreen 2, sends nothing.
    const Case cases[] = {
        {"MEAuxLow16Bits", "2", 70000, {{MODULE_ME, 8, 2}}},
        {"TwoOutputs", "2,4", 100, {{MODULE_ME, 8, 2}, {MODULE_NAC, 12, 5}}},
        {"WidescreenOfThree",
         "5",
         30,
         {{MODULE_UNIVERSAL_OUTPUT, 11, 0}, {MODULE_UNIVERSAL_OUTPUT, 12, 0}, {MODULE_UNIVERSAL_OUTPUT, 13, 1}}},
        {"InNoWidescreen", "6", 30, {{MODULE_UNIVERSAL_OUTPUT, 12, 1}}},
        {"WidescreenOfOneScreen", "7", 30, {}},
        {"Unassigned", "0", 30, {}},
        {"BeyondTheOutputs", "30,-1", 30, {}},
    };
    for (const Case& c : cases) {
        const auto got = Received([&] { frame->SetValue(c.device, "AUX_OutTransRate", c.value); });
        std::vector<std::string> want;
        if (!c.written.empty())
            want = Received([&] {
                tag_eSysErrors status = SYS_OK;
                FrameXMLData document(static_cast<const char*>(nullptr), &status);
                for (const Target& t : c.written)
                    command.SetAuxOutTransRate(t.module, t.slot - 11, t.output,
                                               static_cast<unsigned short>(c.value & 0xFFFF), true, true, &document);
                command.SendXMLData(&document, true, FrameComm::kCommandPolls);
            });
        EXPECT_EQ(got, want) << c.name;
        EXPECT_LE(got.size(), 1u) << c.name;
    }
}

TEST_F(AuxProperties, theSelectionFollowsTheListOnTheAssignedOutputs) {
    struct Case {
        const char* name;
        bool multiple;
        std::set<int> selected;
        const char* device;
        std::vector<std::string> presses;
    };
    // In multiple mode the list is the whole wanted selection and a press toggles, so only
    // differences are pressed: in the first case index 2 is wanted and already selected and stays
    // untouched. In single mode one press goes to the lowest assigned index: "7,5,3" means 6, 4
    // and 2, so 2 is pressed.
    const Case cases[] = {
        // Outputs 3 and 5 (indexes 2 and 4) wanted; 7 (index 6) selected; 2 (index 1) selected but unassigned.
        {"MultipleTogglesTheDifferences", true, {1, 2, 6}, "3,5", {"press 4", "press 6"}},
        {"MultipleEmptyDeselectsAll", true, {2, 6}, "", {"press 2", "press 6"}},
        {"SingleTakesTheLowestListed", false, {}, "7,5,3", {"press 2"}},
        {"SingleSkipsUnassigned", false, {}, "2,5", {"press 4"}},
        {"NumbersBeyondTheOutputsAreIgnored", true, {}, "0,31,1000,-7,5", {"press 4"}},
        {"SingleBeyondTheOutputs", false, {}, "31,1000", {}},
    };
    for (const Case& c : cases) {
        GetSystemVars()->SetAUXMultiSelectMode(c.multiple);
        hub.selected = c.selected;
        hub.calls.clear();
        frame->SetValue(c.device, "AUX_OutSel", QVariant());
        EXPECT_EQ(hub.calls, c.presses) << c.name;
    }
    EXPECT_TRUE(CommandDocs().empty());
}

TEST_F(AuxProperties, theSelectionModeIsKeptAndEchoed) {
    frame->SetValue("dev", "AUX_OutMultipleSelectMode", true);
    EXPECT_TRUE(GetSystemVars()->GetAUXMultiSelectMode());
    // The repeated setting separates two effects: the hub hears of the mode once, when it changes,
    // while the GUI gets an echo for both settings, under the device name it used.
    frame->SetValue("dev", "AUX_OutMultipleSelectMode", true);
    EXPECT_TRUE(GetSystemVars()->GetAUXMultiSelectMode());
    EXPECT_EQ(hub.calls, std::vector<std::string>{"multi changed"});
    EXPECT_EQ(gui.changes, (std::vector<GuiChange>{{"dev", "AUX_OutMultipleSelectMode", "true"},
                                                   {"dev", "AUX_OutMultipleSelectMode", "true"}}));
}

TEST_F(AuxProperties, cardOutputNamesGoToTheTranslator) {
    BusTranslator& translator = *GetBusTranslator();
    std::string program;
    ASSERT_EQ(translator.GetUOCLabel(1, 0, program, true), SYS_OK);
    // The device reads module, slot and output, with the output counted from 1: "3 12 1" is the
    // output converter in slot 12, so card 12 - 11 = 1 and channel 0.
    frame->SetValue("3 12 1", "AUX_OutCardPvwName", QString("Cam 2"));
    std::string name;
    translator.GetUOCLabel(1, 0, name, false);
    EXPECT_EQ(name, "Cam 2");
    translator.GetUOCLabel(1, 0, name, true);
    EXPECT_EQ(name, program);

    // Slot 13 is card 2 and output 8 is index 7. For the M/E below, output 6 is index 5.
    frame->SetValue("4 13 8", "AUX_OutCardName", QString("Wall"));
    translator.GetNACLabel(2, 7, name, true);
    EXPECT_EQ(name, "Wall");
    frame->SetValue("0 8 6", "AUX_OutCardName", QString("Aux Six"));
    translator.GetMEAuxLabel(5, name, true);
    EXPECT_EQ(name, "Aux Six");

    MessageCapture capture;
    // A module without such labels is reported, while a device with too few numbers is passed over
    // silently; the program label must survive both.
    frame->SetValue("5 9 1", "AUX_OutCardName", QString("X"));
    EXPECT_TRUE(capture.Contains("AUX_OUT_CARD_NAME_PROPERTY ModuleType 5 invalid")) << capture.All();
    capture.Clear();
    frame->SetValue("3 12", "AUX_OutCardName", QString("X"));
    EXPECT_TRUE(capture.Messages().empty()) << capture.All();
    translator.GetUOCLabel(1, 0, name, true);
    EXPECT_EQ(name, program);
}

TEST_F(AuxProperties, theMapStoresAndClearsAssignments) {
    BusTranslator& translator = *GetBusTranslator();
    // The parts are output from 1, side, slot, module and card output. Output 4 lands at index 3,
    // side 1 is program, and the card output 5, beyond the card's two, ends up as 1.
    frame->SetValue("", "AUX_OutMap", QString("4|1|12|3|5|Name|Pvw"));
    CtrlAuxOutElement entry;
    ASSERT_EQ(translator.GetAuxOutInfo(3, &entry), SYS_OK);
    EXPECT_EQ(entry.GetOutType(), AUX_OUT_PGM);
    EXPECT_EQ(entry.GetSlotNumber(), 12);
    EXPECT_EQ(entry.GetModuleType(), MODULE_UNIVERSAL_OUTPUT);
    EXPECT_EQ(entry.GetIndex(), 1); // an output card has two outputs

    // Output 0 has no index, and the second text lacks the card output; both are dropped, so index
    // 0 stays unassigned.
    frame->SetValue("", "AUX_OutMap", QString("0|1|12|3|0"));
    frame->SetValue("", "AUX_OutMap", QString("1|1|12|3"));
    EXPECT_FALSE(translator.IsAuxOutputAssigned(0));

    // Program and preview of slot 11's first output; only the preview side is cleared.
    frame->SetValue("", "AUX_OutMap", QString("10|2|11|3|0"));
    // The order here is side, slot, module, card output. Index 9 and kWideAux name the same
    // channel on opposite sides, so this proves that the side is compared too.
    frame->SetValue("", "AUX_ClearAll", QString("2|11|3|0"));
    EXPECT_FALSE(translator.IsAuxOutputAssigned(9));
    EXPECT_TRUE(translator.IsAuxOutputAssigned(kWideAux.index));
    // Three parts lack the card output, so nothing is cleared although they would fit kWideAux.
    frame->SetValue("", "AUX_ClearAll", QString("1|11|3"));
    EXPECT_TRUE(translator.IsAuxOutputAssigned(kWideAux.index));
}

TEST_F(AuxProperties, mixerTypeAndMapModeReachTheirTargets) {
    // Slot 12 becomes card 1 and output 2 becomes 1, as in the direct call below.
    const auto got = Received([&] { frame->SetValue("3 12 2", "AUX_OutMixerType", 1); });
    EXPECT_EQ(got, Received([&] {
                  command.SetAuxOutMixerType(DL_AuxMixerType, MODULE_UNIVERSAL_OUTPUT, 1, 1, AUX_MIXER_MIXER);
              }));
    EXPECT_EQ(got.size(), 1u);
    EXPECT_TRUE(Received([&] { frame->SetValue("3 12", "AUX_OutMixerType", 1); }).empty());

    std::vector<std::string> events;
    TaggedLog log("ctrl", events);
    auto* handler = dynamic_cast<CtrlHandler*>(frame->GetCtrlHandler());
    ASSERT_NE(handler, nullptr);
    // The log is local to this test, so it must be unregistered before the test returns, or the
    // handler would keep a pointer to a destroyed object.
    handler->RegisterObserver(&log);
    // Four settings yield two events. The first event carries slot 12, module 4 and output 3,
    // counted from 0 as 2.
    frame->SetValue("4 12 3", "AUX_OutMapBtn", QString("2"));
    frame->SetValue("4 12 3", "AUX_OutMapBtn", QString("x"));
    frame->SetValue("4 12", "AUX_OutMapBtn", QString("2"));
    frame->SetValue("anything", "AUX_OutCancelMapBtn", 7);
    handler->UnRegisterObserver(&log);
    EXPECT_EQ(events, (std::vector<std::string>{"ctrl:158 12 4 2 2 1", "ctrl:158 0 31 0 0 0"}));
}

TEST_F(AuxProperties, autoAndCutSwitchTheListAndOtherNamesDoNothing) {
    // The device is the list and the value stays empty; the property must send exactly what
    // ProcessAuxCut sends for the same list.
    const auto cut = Received([&] { frame->SetValue("3", "AUX_OutTransCut", QVariant()); });
    EXPECT_EQ(cut, Received([&] { frame->ProcessAuxCut("3"); }));
    EXPECT_EQ(cut.size(), 1u);
    const auto autoTrans = Received([&] { frame->SetValue("3", "AUX_OutTransAuto", QVariant()); });
    EXPECT_EQ(autoTrans, Received([&] { frame->ProcessAuxTrans("3"); }));
    EXPECT_EQ(autoTrans.size(), 1u);

    MessageCapture capture;
    // The transitions above may have left notices or calls, so both records are emptied before the
    // unknown name, which must leave no trace in documents, messages, GUI or hub.
    gui.changes.clear();
    hub.calls.clear();
    EXPECT_TRUE(Received([&] { frame->SetValue("3", "AUX_OutSomethingElse", 1); }).empty());
    EXPECT_TRUE(capture.Messages().empty()) << capture.All();
    EXPECT_TRUE(gui.changes.empty());
    EXPECT_TRUE(hub.calls.empty());
}

} // namespace
