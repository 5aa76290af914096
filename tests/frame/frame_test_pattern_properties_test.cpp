/*
 * Drives the test-pattern, raster-box and custom-bus properties through Frame and compares the
 * outcome with direct calls. The test-pattern tests mark cards as ready in the shared frame
 * status, because that decides which output cards a request reaches, and then collect the command
 * documents the fake frame receives. The expected documents come from the command builders run
 * over the same link, so the tests pin the choice of cards, outputs and order and leave the XML
 * wording to the builders. The custom-bus test installs a recording translator instead and checks
 * its calls against the changes echoed to the GUI.
 */
#include "foundation/DataDirFixture.h"
#include "frame/Frame.h"
#include "frame/FrameStatus.h"
#include "panel/CustomTranslator.h"
#include "support/FrameCommandRig.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {
using namespace frame_command_rig;

class TestPatternProperties : public FrameCommandRig {
protected:
    void SetUp() override {
        FrameCommandRig::SetUp();
        // Connecting has to come before the loop, which overwrites the card states that the
        // connection leaves behind. In the other order a test would start with cards it never
        // fitted.
        ConnectFrame();
        // The fake frame's state fits cards of its own: start from empty output slots.
        for (int slot = 11; slot <= 13; ++slot)
            for (ModuleType module : {MODULE_NAC, MODULE_UNIVERSAL_OUTPUT, MODULE_MULTIVIEWER})
                Card(module, slot).SetCardState(CardState{0});
    }

    // Output slots count from 11 and card statuses from 0, so slot 13 is card 2. A slot below 11
    // would wrap round in the unsigned char. The multiviewer has one status and ignores the slot.
    // The result is a reference into the shared frame status, so setting a state through it
    // changes what Frame sees.
    static CardStatus& Card(ModuleType module, int slot) {
        FrameStatus& status = *GetFrameStatus();
        const auto card = static_cast<unsigned char>(slot - 11);
        return module == MODULE_NAC                ? status.GetNACardStatus(card)->GetCardStatus()
               : module == MODULE_UNIVERSAL_OUTPUT ? status.GetUOCardStatus(card)->GetCardStatus()
                                                   : status.GetMVCardStatus().GetCardStatus();
    }
    // A card of that kind in that output slot reports ready.
    static void Fit(ModuleType module, int slot) { Card(module, slot).SetCardState(CardState{2}); }

    // Clearing first drops whatever set-up or an earlier call left in the fake frame, so the
    // result belongs to this piece of work alone.
    std::vector<std::string> Received(const std::function<void()>& work) {
        fake->ClearReceived();
        work();
        return CommandDocs();
    }
    // What the builders write into one document that is then sent as the handler sends it.
    std::vector<std::string> OneDocument(const std::function<void(FrameComm&, FrameXMLData*)>& fill) {
        // The builders write into the same document and the one SendXMLData call after them sends
        // it, so several builder calls come back as a single entry.
        return Received([&] {
            tag_eSysErrors status = SYS_OK;
            FrameXMLData document(static_cast<const char*>(nullptr), &status);
            fill(command, &document);
            command.SendXMLData(&document, true, 5500);
        });
    }
};

TEST_F(TestPatternProperties, allOutputsChangeInOneDocumentOverTheCardsFitted) {
    // Slots 11 and 13 become NA cards 0 and 2, slot 12 becomes UO card 1. Mixing the kinds shows
    // that the card number follows the slot and is not counted per kind.
    Fit(MODULE_NAC, 11);
    Fit(MODULE_UNIVERSAL_OUTPUT, 12);
    Fit(MODULE_NAC, 13);
    const auto got = Received([&] { frame->SetValue("", "TP_OutputTestPatternAll", 3); });
    // An ASSERT, because got[0] below must exist.
    ASSERT_EQ(got.size(), 1U);
    const std::string& sent = got[0];
    // The M/E card and the multiviewer card are expected although the test fits neither: these two
    // are addressed whatever the output slots hold.
    for (const std::string& card :
         {Open(DL_MECard, 0), Open(DL_NACard, 0), Open(DL_NACard, 2), Open(DL_UOCard, 1), Open(DL_MVCard, 0)})
        EXPECT_NE(sent.find(card), std::string::npos) << card << " in " << sent;
    // The counterpart: slot 12 holds no NA card and slot 11 no UO card, so neither may be opened.
    EXPECT_EQ(sent.find(Open(DL_NACard, 1)), std::string::npos) << sent;
    EXPECT_EQ(sent.find(Open(DL_UOCard, 0)), std::string::npos) << sent;
    // Whole documents are compared as text, so the order of the builder calls matters too: M/E, NA
    // cards by number, UO card, multiviewer.
    EXPECT_EQ(got, OneDocument([](FrameComm& c, FrameXMLData* d) {
                  c.SetMECardOutputTestPatterns(tag_eME_TP{0}, 3, true, d);
                  c.SetNACardOutputTestPattern(0, 0, 3, true, d);
                  c.SetNACardOutputTestPattern(2, 0, 3, true, d);
                  c.SetUOCardOutputTestPattern(1, 0, 3, true, d);
                  c.SetMVRCardOutputTestPattern(0, 3, true, d);
              }));

    // Raster boxes take the value as a flag.
    EXPECT_EQ(Received([&] { frame->SetValue("", "TP_OutputRasterBoxAll", 7); }),
              OneDocument([](FrameComm& c, FrameXMLData* d) {
                  // The request carried 7 and the builders get 1, while the test pattern above
                  // kept its number 3.
                  c.SetMECardOutputRaster(tag_eME_TP{0}, 1, true, d);
                  c.SetNACardOutputRaster(0, 0, 1, true, d);
                  c.SetNACardOutputRaster(2, 0, 1, true, d);
                  c.SetUOCardOutputRaster(1, 0, 1, true, d);
                  c.SetMVRCardOutputRaster(0, 1, true, d);
              }));
}

// Each UO card serves two screens: the card is the screen number divided by two and the remainder
// is the output. Screen 5 is therefore card 2, output 1, in slot 13, and screen 1 is card 0,
// output 1, in slot 11.
TEST_F(TestPatternProperties, aWidescreensOutputsChangeWhereAnOutputCardIsFitted) {
    Fit(MODULE_UNIVERSAL_OUTPUT, 11);
    Fit(MODULE_UNIVERSAL_OUTPUT, 13);
    // Screen 3 is slot 12, which holds no output card.
    EXPECT_EQ(Received([&] { frame->SetValue("1,3", "TP_OutputRasterBoxWS", 1); }),
              OneDocument([](FrameComm& c, FrameXMLData* d) { c.SetUOCardOutputRaster(0, 1, 1, false, d); }));
    // Empty entries in the list are skipped and do not count as screen 0. The explicit 0 gives
    // card 0, output 0.
    EXPECT_EQ(Received([&] { frame->SetValue(",0,,5", "TP_OutputTestPatternWS", 9); }),
              OneDocument([](FrameComm& c, FrameXMLData* d) {
                  c.SetUOCardOutputTestPattern(0, 0, 9, false, d);
                  c.SetUOCardOutputTestPattern(2, 1, 9, false, d);
              }));
    // Screen 2 falls on the empty slot 12 and screen 6 on card 3, past the last of the three
    // slots. With no card left to address, not even an empty document goes out.
    EXPECT_TRUE(Received([&] { frame->SetValue("2,6", "TP_OutputTestPatternWS", 9); }).empty());
}

// The device reads "slot,output", and the kind of card fitted in the slot picks the builder, which
// is why each of the three slots gets a different kind here.
TEST_F(TestPatternProperties, oneOutputGoesToTheCardInItsSlot) {
    Fit(MODULE_MULTIVIEWER, 11);
    Fit(MODULE_UNIVERSAL_OUTPUT, 12);
    Fit(MODULE_NAC, 13);
    struct Case {
        const char* property;
        const char* device;
        int value;
        std::function<void(FrameComm&)> expected;
        int status;
        const char* message;
    };
    // Slot 8 is the M/E card, whose outputs are not numbered straight through: 5 stays 5, 9
    // becomes 0, and 12 and 17 become 9 and 14, three less. Output 10 has no counterpart and gives
    // a range error. An unknown property on a good slot sends nothing yet still returns SYS_OK.
    const Case cases[] = {
        {"TP_OutputRasterBox", "8,12", 1, [](FrameComm& c) { c.SetMECardOutputRaster(tag_eME_TP{9}, 1, false); },
         SYS_OK, nullptr},
        {"TP_OutputTestPattern", "8,9", 4, [](FrameComm& c) { c.SetMECardOutputTestPatterns(tag_eME_TP{0}, 4, false); },
         SYS_OK, nullptr},
        {"TP_OutputTestPattern", "8,5", 4, [](FrameComm& c) { c.SetMECardOutputTestPatterns(tag_eME_TP{5}, 4, false); },
         SYS_OK, nullptr},
        {"TP_OutputTestPattern", "8,17", 4,
         [](FrameComm& c) { c.SetMECardOutputTestPatterns(tag_eME_TP{14}, 4, false); }, SYS_OK, nullptr},
        {"TP_OutputRasterBox", "8,10", 1, {}, SYS_RANGE, "Output number not handled"},
        {"TP_OutputTestPattern", "11,1", 2, [](FrameComm& c) { c.SetMVRCardOutputTestPattern(1, 2, false); }, SYS_OK,
         nullptr},
        {"TP_OutputRasterBox", "12,1", 0, [](FrameComm& c) { c.SetUOCardOutputRaster(1, 1, 0, false); }, SYS_OK,
         nullptr},
        {"TP_OutputTestPattern", "13,6", 8, [](FrameComm& c) { c.SetNACardOutputTestPattern(2, 6, 8, false); }, SYS_OK,
         nullptr},
        {"TP_OutputFlash", "13,6", 8, {}, SYS_OK, nullptr},
        {"TP_OutputTestPattern", "9,1", 2, {}, SYS_RANGE, "Slot number not handled yet:"},
        {"TP_OutputTestPattern", "12", 2, {}, SYS_RANGE, "ProcessTestPatternAndRasterCmd() sscanf data"},
    };
    // The capture is made anew for each row, so a message logged by an earlier row cannot satisfy
    // a later one.
    for (const Case& c : cases) {
        MessageCapture capture;
        int status = 1;
        const auto got =
            Received([&] { status = frame->ProcessTestPatternAndRasterCmd(c.property, c.device, c.value); });
        // A row without a builder keeps this list empty, which is how it says that nothing may be
        // sent.
        std::vector<std::string> want;
        if (c.expected)
            want = Received([&] { c.expected(command); });
        const std::string name = std::string(c.property) + " " + c.device;
        EXPECT_EQ(got, want) << name;
        // Guards the comparison above: if the builder and the handler both sent nothing, the two
        // lists would match although the row expects a command.
        EXPECT_EQ(got.empty(), !c.expected) << name;
        EXPECT_EQ(status, c.status) << name;
        if (c.message != nullptr) {
            EXPECT_TRUE(capture.Contains(c.message)) << name << ": " << capture.All();
        }
    }

    // Slot 12 without a card: nothing to switch.
    Card(MODULE_UNIVERSAL_OUTPUT, 12).SetCardState(CardState{0});
    EXPECT_TRUE(Received([&] { frame->SetValue("12,1", "TP_OutputRasterBox", 1); }).empty());
}

// ----- Custom buses

class FakeTranslator : public CustomTranslator {
public:
    // Registers itself for as long as it lives, so declaring one in a scope is enough to route
    // requests to it, and leaving the scope takes it out again.
    FakeTranslator() { SetCustomTranslator(this); }
    ~FakeTranslator() override { SetCustomTranslator(nullptr); }
    // Copying is barred because the destruction of a copy would unregister the translator still in
    // use.
    FakeTranslator(const FakeTranslator&) = delete;
    FakeTranslator& operator=(const FakeTranslator&) = delete;

    bool isAssigned(unsigned char bus, unsigned char button) override { return assigned.count({bus, button}) > 0; }
    int HandleButtonMappingChange(signed char bus, unsigned char button, unsigned type, unsigned value) override {
        return Call("Change", {bus, button, static_cast<int>(type), static_cast<int>(value)});
    }
    int HandleButtonMappingAdd(signed char bus, unsigned char button, unsigned type, unsigned value) override {
        return Call("Add", {bus, button, static_cast<int>(type), static_cast<int>(value)});
    }
    // The GUI flag is recorded as 1 or 0, so the tests can also see whether the caller asked for a
    // GUI update.
    int HandleButtonMappingDelete(unsigned char bus, unsigned char button, bool updateGUI) override {
        return Call("Delete", {bus, button, updateGUI ? 1 : 0});
    }
    int HandleButtonMappingDeleteAll(unsigned bus) override { return Call("DeleteAll", {static_cast<int>(bus)}); }
    int HandleShortNameChange(unsigned type, unsigned index, std::string name) override {
        return Call("Name", {static_cast<int>(type), static_cast<int>(index)}, name);
    }
    int HandleShortNameDescChange(unsigned type, unsigned index, std::string description) override {
        return Call("Desc", {static_cast<int>(type), static_cast<int>(index)}, description);
    }

    std::set<std::pair<int, int>> assigned;
    // Returned by every Handle method, which lets a row play a translator that refuses the
    // request.
    int result = SYS_OK;
    std::vector<std::string> calls;

private:
    // Joins the name, the numbers and any text with single spaces, as in "Add 3 5 1 3" for bus 3,
    // button 5, type 1, value 3. Empty text adds no trailing space.
    int Call(const std::string& name, const std::vector<int>& numbers, const std::string& text = {}) {
        std::string call = name;
        for (int n : numbers)
            call += " " + std::to_string(n);
        if (!text.empty())
            call += " " + text;
        calls.push_back(call);
        return result;
    }
};

// The device names the bus, and for a mapping the value reads "button,type,value". Whether that
// button is already assigned decides between Change and Add.
TEST_F(TestPatternProperties, customBusRequestsReachTheTranslatorAndOnlyAcceptedOnesAreEchoed) {
    struct Case {
        const char* device;
        const char* property;
        const char* value;
        bool assigned;
        int result;
        const char* call; // null: the translator is not asked
        bool echoed;
    };
    // A request with too few numbers never gets to the translator, and one that the translator
    // answers with SYS_RANGE gets there but is not echoed. Names need three numbers in the device,
    // of which the first two are passed on, and their text keeps its spaces.
    const Case cases[] = {
        {"3", "CB_MapButton", "5,1,3", false, SYS_OK, "Add 3 5 1 3", true},
        {"3", "CB_MapButton", "5,1,3", true, SYS_OK, "Change 3 5 1 3", true},
        {"3", "CB_MapButton", "5,1,3", false, SYS_RANGE, "Add 3 5 1 3", false},
        {"3", "CB_MapButton", "5,1", false, SYS_OK, nullptr, false},
        {"3,5", "CB_UnmapButton", "", false, SYS_OK, "Delete 3 5 0", true},
        {"3", "CB_UnmapButton", "", false, SYS_OK, nullptr, false},
        {"2", "CB_UnmapBus", "", false, SYS_OK, "DeleteAll 2", true},
        {"13", "CB_UnmapBus", "", false, SYS_RANGE, "DeleteAll 13", false},
        {"1,4,0", "CB_ShortName", "CUT 1", false, SYS_OK, "Name 1 4 CUT 1", true},
        {"1,4", "CB_ShortName", "CUT 1", false, SYS_OK, nullptr, false},
        {"1,4,0", "CB_DescButton", "M/E 1 cut", false, SYS_OK, "Desc 1 4 M/E 1 cut", true},
        {"3", "CB_Unknown", "1", false, SYS_OK, nullptr, false},
    };
    RecordingGui gui;
    for (const Case& c : cases) {
        // Built inside the loop so that each row starts with no recorded calls and no assigned
        // buttons.
        FakeTranslator translator;
        if (c.assigned)
            translator.assigned.insert({3, 5});
        translator.result = c.result;
        gui.changes.clear();
        frame->SetValue(c.device, c.property, QString(c.value));
        const std::string name = std::string(c.property) + " " + c.device + " " + c.value;
        EXPECT_EQ(translator.calls, c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{}) << name;
        const std::vector<GuiChange> echo{{c.device, c.property, c.value}};
        EXPECT_EQ(gui.changes, c.echoed ? echo : std::vector<GuiChange>{}) << name;
    }

    // Without a translator nothing is taken.
    gui.changes.clear();
    // The last translator went out of scope with the loop, so none is registered here. The same
    // request was accepted and echoed in the table above.
    frame->SetValue("3,5", "CB_UnmapButton", QString(""));
    EXPECT_TRUE(gui.changes.empty());
    // Nothing clears the received documents during this test, so the check covers the table rows
    // as well: custom-bus requests send no frame command.
    EXPECT_TRUE(CommandDocs().empty());
}

} // namespace
