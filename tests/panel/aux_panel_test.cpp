/*
 * Drives an aux section with button presses and model reports, and checks the documents the frame
 * receives, the lamps drawn and the changes told to the GUI. Output presses build a selection, and
 * an input press then routes that whole selection to the crosspoint its button has in the bus map.
 * In map mode an output press assigns a pending card output to the button instead. A recall writes
 * stored sources into a separate settings object. The bus map, system variables and card status
 * are reached through global getters, so whatever a test changes there has to be put back.
 */
#include "foundation/SystemVars.h"
#include "frame/Frame.h"
#include "frame/FrameSettings.h"
#include "frame/FrameStatus.h"
#include "live/BusTranslator.h"
#include "memory/CtrlMemSettings.h"
#include "panel/AuxPanel.h"
#include "panel/PanelMgr.h"
#include "panel/TallyMgr.h"
#include "support/FrameCommandRig.h"
#include "support/RecordingGui.h"
#include "support/RecordingHub.h"
#include "support/RecordingPanelDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace frame_command_rig;

constexpr auto kOutputObj = static_cast<eAUXObj>(1);
constexpr auto kInputObj = static_cast<eAUXObj>(0);
constexpr int kMESlot = 8;

// The aux section over the fake frame: aux outputs 0 to 5 are the M/E card's six aux buses, the card is ready and
// input buttons 1 to 3 carry crosspoint inputs 11 to 13. What the section lights lands in `lamps`, what it tells
// the touch screen in `gui`.
class AuxPanelTest : public FrameCommandRig {
protected:
    // The section is created last, when the panel, the card state and the bus map it works with
    // are in place. Output 0 is then its single selection, which the tests build on.
    void SetUp() override {
        FrameCommandRig::SetUp();
        ConnectFrame();
        SetHWPanel(&panel);
        StartPanelMgr(nullptr);
        GetFrameStatus()->GetMECardStatus().GetCardStatus().SetCardState(CardStatus::kCardReady);
        BusTranslator* translator = GetBusTranslator();
        for (int aux = 0; aux < 6; ++aux) {
            CtrlAuxOutElement element;
            element.InitUsingModuleSlotOutIndex(MODULE_ME, static_cast<SlotNumber>(kMESlot),
                                                static_cast<unsigned short>(aux), AUX_OUT_PGM);
            ASSERT_GE(translator->SetAuxOutInfo(aux, element, false), 0);
        }
        for (int button = 1; button <= 3; ++button) {
            CtrlBusElement source;
            // Button n carries input 10 + n, so a button number cannot be mistaken for a
            // crosspoint in the checks: button 2 gives 12.
            source.InitToXPTInput("X" + std::to_string(button), static_cast<XPTInput>(10 + button), MODULE_NONE);
            ASSERT_GE(translator->SetInputInfo(button, source, false, true), 0);
        }
        GetSystemVars()->SetAUXMultiSelectMode(false);
        aux = std::make_unique<AuxPanel>(0);
        // What the section sent while it was being built must not count as a result of the test.
        gui.changes.clear();
        lamps.Clear();
    }
    // The section goes first, while the panel and its manager still exist. The rest takes back the
    // shared state, but only for outputs 0 to 5: a test that assigns another output must unassign
    // it itself.
    void TearDown() override {
        aux.reset();
        GetSystemVars()->SetAUXMultiSelectMode(false);
        BusTranslator* translator = GetBusTranslator();
        for (int a = 0; a < 6; ++a) {
            CtrlAuxOutElement unassigned;
            unassigned.InitToUnassigned(false);
            translator->SetAuxOutInfo(a, unassigned, false);
        }
        GetFrameStatus()->GetMECardStatus().GetCardStatus().SetCardState(CardState{});
        StopPanelMgr();
        SetHWPanel(nullptr);
        FrameCommandRig::TearDown();
    }

    // Returns the answer to the press alone. The release matters all the same, because an input
    // button left down makes the section refuse the next input press.
    int Press(eAUXObj object, int index) {
        const int result = aux->ButtonEvent(object, BUTTON_PRESSED, index);
        aux->ButtonEvent(object, BUTTON_RELEASED, index);
        return result;
    }
    // One entry for each selection report, in order. Devices count from 1, so output 3 appears as
    // "4", and a multiple selection is a single comma-separated text.
    std::vector<std::string> OutSel() const {
        std::vector<std::string> devices;
        for (const GuiChange& c : gui.changes)
            if (c.property == "AUX_OutSel")
                devices.push_back(c.device);
        return devices;
    }
    // Callers end the prefix with a space, so that button 1 does not also match button 10. The
    // numbers before it are the panel, the object and the button.
    bool LampDrawn(const std::string& prefix) const {
        return !lamps.Calls(prefix).empty();
    }

    HWPanel panel;
    // Takes the address of the panel, which therefore has to be declared before it.
    RecordingPanelDriver lamps{&panel};
    RecordingGui gui;
    RecordingHub hub;
    std::unique_ptr<AuxPanel> aux;
};

TEST_F(AuxPanelTest, pressingOutputThreeSelectsItAloneAndReportsDeviceFour) {
    ASSERT_TRUE(aux->OutputButtonIsSelected(0));
    EXPECT_EQ(Press(kOutputObj, 3), 0);
    EXPECT_EQ(OutSel(), std::vector<std::string>{"4"});
    EXPECT_TRUE(aux->OutputButtonIsSelected(3));
    EXPECT_FALSE(aux->OutputButtonIsSelected(0));
    EXPECT_EQ(aux->GetFirstValidSelectedAuxDestIndex(), 3);
    EXPECT_TRUE(LampDrawn("lamp aux 0 1 3 ")) << "output 3 lit";
    EXPECT_TRUE(LampDrawn("lamp aux 0 1 0 ")) << "output 0 back to its off colour";
}

TEST_F(AuxPanelTest, multiSelectTogglesAndListsEverySelectedOutput) {
    GetSystemVars()->SetAUXMultiSelectMode(true);
    Press(kOutputObj, 3);
    Press(kOutputObj, 5);
    // Output 0 was selected from the start and stays in, hence the leading 1 in both reports.
    EXPECT_EQ(OutSel(), (std::vector<std::string>{"1,4", "1,4,6"}));
    Press(kOutputObj, 3);
    EXPECT_FALSE(aux->OutputButtonIsSelected(3));
    EXPECT_EQ(OutSel().back(), "1,6");
}

TEST_F(AuxPanelTest, outputsThatAreNotValidAreRefused) {
    struct Case {
        const char* name;
        int index;
        int expected;
    };
    const Case cases[] = {
        {"unassigned output presses nothing", 7, 0},
        {"object 5 is out of range", -1, SYS_RANGE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gui.changes.clear();
        // An index of -1 is only a marker in the table: it swaps in object 5 and presses button 0
        // there.
        const eAUXObj object = c.index < 0 ? static_cast<eAUXObj>(5) : kOutputObj;
        EXPECT_EQ(aux->ButtonEvent(object, BUTTON_PRESSED, c.index < 0 ? 0 : c.index), c.expected);
        EXPECT_TRUE(OutSel().empty());
    }
    EXPECT_EQ(aux->AUXOutSelected(7), SYS_FAILURE) << "the GUI cannot select an unassigned output";
    // This holds only because the refused presses above left the initial selection of output 0 as
    // it was.
    EXPECT_EQ(aux->AUXOutSelected(0), SYS_FAILURE) << "already the single selection";
}

TEST_F(AuxPanelTest, inputPressRoutesEverySelectedOutputInOneDocument) {
    GetSystemVars()->SetAUXMultiSelectMode(true);
    Press(kOutputObj, 2);
    Press(kOutputObj, 4);
    // Outputs 0, 2 and 4 are selected by now, and input button 2 stands for crosspoint 12, so one
    // document must carry that input three times.
    const auto docs = ReceivedBy([&] { EXPECT_GE(Press(kInputObj, 2), 0); });
    ASSERT_EQ(docs.size(), 1u);
    const std::string& doc = docs[0];
    int routes = 0;
    for (std::size_t at = doc.find("<XPTInput>12</XPTInput>"); at != std::string::npos;
         at = doc.find("<XPTInput>12</XPTInput>", at + 1))
        ++routes;
    EXPECT_EQ(routes, 3) << doc;
}

TEST_F(AuxPanelTest, secondInputPressWhileOneIsHeldIsIgnored) {
    // Calls ButtonEvent directly, since Press would release the button. Button 1 is still down
    // when button 3 is pressed, and that press is refused without a document.
    aux->ButtonEvent(kInputObj, BUTTON_PRESSED, 1);
    aux->ButtonEvent(kInputObj, BUTTON_PRESSED, 2);
    const auto docs = ReceivedBy([&] { EXPECT_EQ(aux->ButtonEvent(kInputObj, BUTTON_PRESSED, 3), -5995); });
    EXPECT_TRUE(docs.empty());
}

// A card output without a source bucket (the M/E card has six aux buses, so output 6 has none) translates to -1;
// it must not be used as a bucket.
TEST_F(AuxPanelTest, sourceChangeOfAnOutputWithoutBucketSendsNothing) {
    // The third number is the output, here 6. The text is a writable array because the observer
    // takes a plain char pointer.
    char text[] = "2 0 6 0 0 12 0 0 0 0 0 0 12 0 0";
    const auto docs = ReceivedBy([&] { EXPECT_EQ(aux->ObserverUpdate(static_cast<eFrameListenerEvent>(59), text), 0); });
    EXPECT_TRUE(docs.empty());
}

TEST_F(AuxPanelTest, sourceChangeToACrosspointPutsTheOutputBackOnItsBucket) {
    // Output 1 is reported straight on crosspoint 12, so the section has to send a correction to
    // the frame.
    char onCrosspoint[] = "2 0 1 0 0 12 0 0 0 0 0 0 12 0 0";
    EXPECT_FALSE(ReceivedBy([&] { aux->ObserverUpdate(static_cast<eFrameListenerEvent>(59), onCrosspoint); }).empty());
    // The same output reported on its own bucket is already where it belongs, and a document would
    // only repeat that state.
    char onOwnBucket[] = "2 0 1 0 3 12 0 0 0 0 0 0 1 0 0";
    EXPECT_TRUE(ReceivedBy([&] { aux->ObserverUpdate(static_cast<eFrameListenerEvent>(59), onOwnBucket); }).empty());
}

TEST_F(AuxPanelTest, mapModeAssignsThePendingOutputToTheNextPressedButton) {
    // Leaves a mode change pending, so that the assigning press below has something to take.
    aux->SetAuxMultiSelectModeChanged(true);
    char enter[] = "12 4 3 1 1";
    aux->ObserverUpdate(static_cast<eFrameListenerEvent>(158), enter);
    ASSERT_EQ(aux->GetBusMapMode(), AuxPanel::AUX_BUS_OUTPUT_MAP);
    aux->ButtonEvent(kOutputObj, BUTTON_PRESSED, 7);
    EXPECT_EQ(aux->GetBusMapMode(), AuxPanel::AUX_BUS_NORMAL);
    CtrlAuxOutElement element;
    ASSERT_EQ(GetBusTranslator()->GetAuxOutInfo(7, &element), 0);
    // Slot 12 and output 3 are the first and third numbers of the request; button 7 had no output
    // before.
    EXPECT_TRUE(element.MatchUsingModuleSlotOutIndex(MODULE_NAC, static_cast<SlotNumber>(12), 3));
    EXPECT_NE(std::find(gui.changes.begin(), gui.changes.end(), GuiChange{"", "AUX_OutMapDone", ""}),
              gui.changes.end());
    // The assigning press was an output press: a change of the multi-select mode has been taken, and the next press
    // redraws only the outputs it changes.
    lamps.Clear();
    Press(kOutputObj, 3);
    EXPECT_TRUE(LampDrawn("lamp aux 0 1 3 "));
    // Output 5 has no part in this press, so its lamp would be drawn only by a pass that turns
    // every output off.
    EXPECT_FALSE(LampDrawn("lamp aux 0 1 5 ")) << "every output turned off as after a change of the mode";
    CtrlAuxOutElement unassigned;
    unassigned.InitToUnassigned(false);
    GetBusTranslator()->SetAuxOutInfo(7, unassigned, false);
}

// An output key held when the set-up page starts mapping a button: its release ends its press and assigns nothing. The
// mapping goes to the button pressed next. Assigned at the release, the held key's aux lost its own output.
TEST_F(AuxPanelTest, anOutputKeyHeldWhenMappingStartsAssignsNothingAtItsRelease) {
    // The press comes before the mapping request, so its release arrives in map mode.
    aux->ButtonEvent(kOutputObj, BUTTON_PRESSED, 2);
    char enter[] = "12 4 3 1 1";
    aux->ObserverUpdate(static_cast<eFrameListenerEvent>(158), enter);
    ASSERT_EQ(aux->GetBusMapMode(), AuxPanel::AUX_BUS_OUTPUT_MAP);
    aux->ButtonEvent(kOutputObj, BUTTON_RELEASED, 2);
    EXPECT_EQ(aux->GetBusMapMode(), AuxPanel::AUX_BUS_OUTPUT_MAP) << "the release ended the mapping";
    CtrlAuxOutElement element;
    ASSERT_EQ(GetBusTranslator()->GetAuxOutInfo(2, &element), 0);
    // Button 2 must still hold the M/E output that SetUp gave it, not the pending one.
    EXPECT_TRUE(element.MatchUsingModuleSlotOutIndex(MODULE_ME, static_cast<SlotNumber>(kMESlot), 2))
        << "the held key's aux was mapped over";

    aux->ButtonEvent(kOutputObj, BUTTON_PRESSED, 7);
    aux->ButtonEvent(kOutputObj, BUTTON_RELEASED, 7);
    EXPECT_EQ(aux->GetBusMapMode(), AuxPanel::AUX_BUS_NORMAL);
    ASSERT_EQ(GetBusTranslator()->GetAuxOutInfo(7, &element), 0);
    EXPECT_TRUE(element.MatchUsingModuleSlotOutIndex(MODULE_NAC, static_cast<SlotNumber>(12), 3));
    // TearDown does not reach output 7, and a later test expects it to be unassigned.
    CtrlAuxOutElement unassigned;
    unassigned.InitToUnassigned(false);
    GetBusTranslator()->SetAuxOutInfo(7, unassigned, false);
}

} // namespace

namespace {

// Registered with the model, the section hears the aux set-up page's mapping request; once gone, it hears nothing.
TEST_F(AuxPanelTest, followsTheModelWhileRegisteredAndLeavesItWhenDestroyed) {
    ASSERT_EQ(aux->RegisterObservers(), 0);
    // Goes through the frame model instead of calling the section, so the mode changes only if the
    // registration works.
    frame->SetAUXOutMapMode(static_cast<SlotNumber>(12), MODULE_NAC, 3, AUX_OUT_PGM, true);
    EXPECT_EQ(aux->GetBusMapMode(), AuxPanel::AUX_BUS_OUTPUT_MAP);
    aux.reset();
    // A section that had stayed registered would be called here after its destruction. TearDown's
    // own reset then finds an empty pointer, which does no harm.
    frame->SetAUXOutMapMode(static_cast<SlotNumber>(12), MODULE_NAC, 3, AUX_OUT_PGM, false);
}

} // namespace

namespace {

// A register holding aux 1 on input button 2 (crosspoint input 12), aux 4 on button 5 (unassigned), and aux 2's
// transition time only.
std::string AuxRegister() {
    // The stored source is a button number, not a crosspoint: "2" becomes input 12 only through
    // the bus map at the time of the recall.
    return "<CtrlMEM Num=\"0\">" +
           Sec(DL_MemAUX, 0,
               Sec(DL_MemAUXSub, 1, Value(DL_AuxSource, "2")) + Sec(DL_MemAUXSub, 2, Value(DL_TransTime, "40")) +
                   Sec(DL_MemAUXSub, 4, Value(DL_AuxSource, "5"))) +
           "</CtrlMEM>";
}

} // namespace

TEST_F(AuxPanelTest, aRecallPutsTheStoredSourceOnEachOutputsBucketAndTheOutputOnItsBucket) {
    tag_eSysErrors status = SYS_OK;
    FrameXMLData store(AuxRegister().c_str(), &status);
    ASSERT_EQ(status, SYS_OK);
    CtrlMemSettings memory(GetBusTranslator(), GetTallyMgr());
    ASSERT_GE(memory.FromXML(store, true), 0);
    auto recalled = std::make_unique<FrameSettings>();
    BusTranslator* map = GetBusTranslator();
    SrcSettings* untouched = map->GetSrcSettingPointer(3, recalled.get());
    ASSERT_NE(untouched, nullptr);
    // Noted before the recall and compared afterwards through the same pointer, as the register
    // says nothing about output 3.
    const SrcType untouchedType = untouched->GetSrcType();

    EXPECT_EQ(aux->HandlePresetRecall(recalled.get(), &memory), SYS_OK);

    struct Case {
        int out;
        SrcType bucketType;
        int xpt;
    };
    // Output 4 was stored with button 5, which SetUp leaves unassigned; its -1 skips the
    // crosspoint check.
    const Case cases[] = {{1, SRC_TYPE_XPT, 12}, {4, SRC_TYPE_MATTE, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        int bucket = -1;
        // A recalled output is reached in two steps: the output names a bucket, and the bucket
        // holds the real source. The bucket number returned here is what the output must name
        // below.
        SrcSettings* onBucket = map->GetSrcBucketSettingPointer(c.out, recalled.get(), &bucket);
        SrcSettings* output = map->GetSrcSettingPointer(c.out, recalled.get());
        ASSERT_NE(onBucket, nullptr);
        ASSERT_NE(output, nullptr);
        EXPECT_EQ(onBucket->GetSrcType(), c.bucketType) << "an unassigned button recalls black";
        if (c.xpt >= 0) {
            EXPECT_EQ(onBucket->GetXPTInput(), c.xpt);
        }
        EXPECT_EQ(onBucket->GetSrcBucket(), 0);
        EXPECT_EQ(output->GetSrcType(), SRC_TYPE_BUCKET);
        EXPECT_EQ(output->GetSrcBucket(), bucket);
    }
    EXPECT_EQ(aux->GetLastBtn(1), 2) << "the stored button becomes the row's last button";
    EXPECT_EQ(untouched->GetSrcType(), untouchedType) << "an output the register does not hold keeps its source";
    // Aux 2 is stored with a transition time but no source, so the time must be recalled on its
    // own.
    AuxMixerSettings* mixer = map->GetAuxMixerSettingPointer(2, recalled.get());
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->GetTransTime(), 40);
}
