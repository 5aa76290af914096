/*
 * Checks that the GUI learns the names of the sources shown on keyers and aux outputs. A
 * substitute panel hub says which source each bus shows; the refresh functions ask it, and a
 * recording GUI collects the result. Expected labels are read from the same bus translator that
 * the bridge relies on, so they follow its current names. Hub and translator are reached through
 * global access functions, so each test has to set up and clear what it uses.
 */
#include "bridge/MenuCtrlInterface.h"
#include "foundation/CtrlBusElement.h"
#include "frame/Frame.h"
#include "link/ControllerGlobals.h"
#include "live/BusTranslator.h"
#include "panel/CtrlMain.h"
#include "support/MessageCapture.h"
#include "support/RecordingGui.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace {

// A panel hub whose sections show given sources on the keyers' buses and the aux outputs' program buses.
class BusHub : public CtrlMain {
public:
    // The hub is the global panel hub for as long as it lives. The destructor sets the global to
    // null and does not restore an earlier hub, so two of these must not overlap.
    BusHub() { SetCtrlMainMgr(this); }
    ~BusHub() override { SetCtrlMainMgr(nullptr); }
    // There is one downstream key, so the index is ignored and the entry is stored under key 0.
    CtrlBusElement GetHME_DSKAlphaBusInfo(int) override { return At(-1, 0, 0); }
    CtrlBusElement GetHME_DSKFillBusInfo(int) override { return At(-1, 0, 1); }
    CtrlBusElement GetME_KeyAlphaBusInfo(int me, int key) override { return At(me, key, 0); }
    CtrlBusElement GetME_KeyFillBusInfo(int me, int key) override { return At(me, key, 1); }
    CtrlBusElement GetAUXOutputInfo(int aux) override { return At(100, aux, 0); }

    // me -1 is the downstream key, 100 the aux outputs; bus 0 cut, 1 fill.
    std::map<std::tuple<int, int, int>, CtrlBusElement> buses;

private:
    // A bus without an entry yields a default element, so a test lists only the buses it cares
    // about. The lookup uses find, which adds no entry to the map.
    CtrlBusElement At(int me, int key, int bus) {
        const auto found = buses.find({me, key, bus});
        return found != buses.end() ? found->second : CtrlBusElement();
    }
};

CtrlBusElement RefreshXpt(int input) {
    CtrlBusElement element;
    element.InitToXPTInput("", static_cast<XPTInput>(input), MODULE_NATIVE_INPUT);
    return element;
}

CtrlBusElement Matte() {
    CtrlBusElement element;
    element.InitToMatte("", CtrlBusElement::kNoMatteSrc, 4096, 32768, 32768);
    return element;
}

// A fatal assertion cannot be used in a function that returns a value, so a failed translation is
// recorded and the label is returned as it stands.
std::string Label(const CtrlBusElement& element) {
    std::string label;
    EXPECT_GE(GetBusTranslator()->GetLogicalButtonLabel(element, label), 0);
    return label;
}

TEST(NameRefresh, renamedInputIsSentWhereverItIsShown) {
    RecordingGui gui;
    BusHub hub;
    // Indexes count from 0 here and from 1 in the GUI: {1, 1, 1} is "M/E 2, Key 2", and aux 2 is
    // device "3".
    hub.buses[{1, 1, 1}] = RefreshXpt(43); // M/E 2, key 2, fill
    hub.buses[{0, 0, 0}] = Matte(); // not an input: left alone
    hub.buses[{100, 2, 0}] = RefreshXpt(43);
    hub.buses[{100, 6, 0}] = RefreshXpt(43);
    // Shows a different input, so device "8" must be missing from the changes.
    hub.buses[{100, 7, 0}] = RefreshXpt(44);
    const std::string label = Label(RefreshXpt(43));
    GetMenuCtrlInterface()->RefreshGUIKeyName(static_cast<XPTInput>(43));
    const std::vector<GuiChange> expected = {
        {"M/E 2, Key 2", "KY_NameFill", "0|" + label},
        {"3", "AUX_InName", label},
        {"7", "AUX_InName", label},
    };
    EXPECT_EQ(gui.changes, expected);

    gui.changes.clear();
    GetMenuCtrlInterface()->RefreshGUIKeyName(static_cast<XPTInput>(12));
    EXPECT_TRUE(gui.changes.empty()) << "an input nothing shows";
}

TEST(NameRefresh, withoutPanelHubOrGuiNothingIsSent) {
    {
        // The inner block ends the recorder's life before the hub is built. The first half thus
        // has a GUI but no hub, the second a hub but no GUI.
        RecordingGui gui;
        GetMenuCtrlInterface()->RefreshGUIKeyName(static_cast<XPTInput>(43));
        UpdateGUI_FMEKeyName(0, 0);
        UpdateGUI_HMEKeyName();
        EXPECT_TRUE(gui.changes.empty());
    }
    BusHub hub;
    hub.buses[{0, 0, 0}] = RefreshXpt(43);
    GetMenuCtrlInterface()->RefreshGUIKeyName(static_cast<XPTInput>(43)); // no GUI: must not fail
}

TEST(NameRefresh, keyNamesOfOneKeyTakeAnyNamedSource) {
    RecordingGui gui;
    BusHub hub;
    hub.buses[{1, 0, 0}] = Matte();
    hub.buses[{1, 0, 1}] = RefreshXpt(19);
    hub.buses[{-1, 0, 1}] = RefreshXpt(21);
    // Updating one key sends its cut name before its fill name, and a matte counts as a name here,
    // unlike in the refresh for a renamed input.
    UpdateGUI_FMEKeyName(1, 0);
    UpdateGUI_HMEKeyName();
    const std::vector<GuiChange> expected = {
        {"M/E 2, Key 1", "KY_NameCut", "0|" + Label(Matte())},
        {"M/E 2, Key 1", "KY_NameFill", "0|" + Label(RefreshXpt(19))},
        {"DSK", "KY_NameFill", "0|" + Label(RefreshXpt(21))}, // the cut bus is unassigned: no label, nothing sent
    };
    EXPECT_EQ(gui.changes, expected);
}

CtrlAuxOutElement Destination(eAuxBusOutputType side, int slot, ModuleType module, int index) {
    CtrlAuxOutElement output;
    output.SetOutType(side);
    output.SetSlotNumber(static_cast<SlotNumber>(slot));
    output.SetModuleType(module);
    output.SetIndex(static_cast<unsigned short>(index));
    return output;
}

// The aux outputs' destinations are the bus translator's; each case starts from none and puts its own.
class AuxDestinations : public testing::Test {
protected:
    void SetUp() override { ClearAll(); }
    void TearDown() override { ClearAll(); }
    // The translator outlives the test, so all 30 outputs are emptied before and after each case.
    // Otherwise a destination left by one case would appear in the next one's list.
    static void ClearAll() {
        for (int aux = 0; aux < 30; ++aux)
            GetBusTranslator()->SetAuxOutInfo(aux, CtrlAuxOutElement(), false);
    }
    // Takes the aux number counted from 1, as the GUI and the lists give it, and writes the
    // translator's entry one lower: Set(2, ...) fills entry 1. A failed assertion leaves only this
    // method, not the test that called it.
    void Set(int aux, const CtrlAuxOutElement& output) {
        ASSERT_EQ(GetBusTranslator()->SetAuxOutInfo(aux - 1, output, false), SYS_OK);
    }
};

TEST_F(AuxDestinations, listsProgramAndPreviewOutputsAlike) {
    Set(2, Destination(AUX_OUT_PGM, 11, MODULE_UNIVERSAL_OUTPUT, 1));
    Set(9, Destination(AUX_OUT_PVW, 11, MODULE_UNIVERSAL_OUTPUT, 1));
    Set(10, Destination(AUX_OUT_PGM, 12, MODULE_UNIVERSAL_OUTPUT, 1));
    MenuCtrlInterface* bridge = GetMenuCtrlInterface();
    // Aux 2 on the program side and aux 9 on the preview side both carry output 1 of slot 11, so
    // both are listed. Aux 10 sits on slot 12 and is left out.
    EXPECT_EQ(bridge->GetAuxOutListMatchingAuxInfo(MODULE_UNIVERSAL_OUTPUT, SlotNumber{11}, 1), "2,9");
    EXPECT_EQ(bridge->GetAuxOutListMatchingAuxInfo(MODULE_UNIVERSAL_OUTPUT, SlotNumber{13}, 0), "");
}

TEST_F(AuxDestinations, auxNameAndLockOfTheOutputsCarryingACardOutput) {
    RecordingGui gui;
    auto frame = std::make_unique<Frame>();
    Set(4, Destination(AUX_OUT_PGM, 8, MODULE_ME, 2));
    // Carries the same card output as aux 4 but on the preview side; the update below must not
    // report it.
    Set(5, Destination(AUX_OUT_PVW, 8, MODULE_ME, 2));
    int bucket = -1;
    // Entry 3 is aux 4, since the translator counts from 0.
    SrcSettings* source = GetBusTranslator()->GetSrcBucketSettingPointer(3, GetFrameSettings(), &bucket);
    ASSERT_NE(source, nullptr);
    // Set before the update, because the expected status "1" for aux 4 comes from this lock.
    source->SetLocked(true);
    const std::string label = Label(CtrlBusElement(*source));
    UpdateGUI_AUXName(MODULE_ME, SlotNumber{8}, 2, false);
    const std::vector<GuiChange> expected = {
        {"4", "AUX_InName", label},
        {"4", "AUX_OutStatusChange", "1"},
    };
    EXPECT_EQ(gui.changes, expected);
}

} // namespace
