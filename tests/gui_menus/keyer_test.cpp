// The keyer menu on the page rig: what each press sends, and what each report shows.
#include "foundation/Property.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/VirtualCopyKeySettingsKeypad.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/VerticalToolBar.h"
#include "gui/menus/color/ColorPickerPopUp.h"
#include "gui/menus/color/ColorPickerWheel.h"
#include "gui/menus/keyer/KeysScreen.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/MessageWindow.h"

#include "support/PageRig.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>

#include <functional>
#include <string>
#include <vector>

namespace {

// These count positions on the tool bar, whose buttons change with the page it shows. Position 6
// is Swap on the main bar and Restore on the advanced one, and position 9 is Advanced on the first
// and Back on the second. A test must therefore press Advanced before it can reach Restore or
// Back.
constexpr int kKeyerAdvanced = 9, kKeyerRestore = 6, kKeyerSwap = 6, kKeyerBack = 9;
// These count positions on the button bar, the same counting as the characters of
// buttonBarStates(). Position 5 carries the matte colour button for a matte key and the Key Bus
// button for a split key. Position 8 reads Pick Hue until a pick runs and Grab Hue while it does.
constexpr int kKeyerMatteButton = 5, kKeyerCancel = 7, kKeyerPickHue = 8;

// DVE channel 1 (slot 9, channel 1) takes M/E 1 key 1's cut (crosspoint output 57), channel 3 (slot 10, channel 1)
// the DSK's fill (60).
const std::vector<ReportedTriple> kKeyerDVEOnME1Cut = {
    {"6 9 1 1", "DVE_Name", "Logo DVE"},
    {"6 9 1 1", "DVE_Assign", "57"},
};
// With the channel on the fill alone, the page shows the DVE functions box but not the mode box,
// because the mode needs a channel on the cut.
const std::vector<ReportedTriple> kKeyerDVEOnDSKFill = {
    {"6 10 1 1", "DVE_Name", "Wall"},
    {"6 10 1 1", "DVE_Assign", "60"},
};
// Both reports are needed. Type 2 alone brings up the chroma groups with Pick Hue disabled
// ("--CEE---d"), and KY_PVWPGM 0 then enables it ("--CEE---E").
const std::vector<ReportedTriple> kKeyerChromaPickable = {
    {"M/E 1, Key 1", "KY_Type", "2"},
    {"M/E 1, Key 1", "KY_PVWPGM", "0"},
};

// Each test or table case builds its own KeyerPage, so selection, knob group, picks and recorded
// triples start afresh and no case depends on the one before. Reports go in through feed(),
// operator input goes in through the rig's buttons, and the results are read from the page's
// widgets, from its properties and from the triples the rig recorded.
class KeyerPage {
public:
    // The cast gives null when the rig hands back something other than a KeysScreen. Several tests
    // assert on that before their first step, because the helpers below use the pointer unchecked.
    KeyerPage() { page = dynamic_cast<KeysScreen*>(rig.showPage("Keyer Menu")); }

    // The reports are delivered one by one in list order, and the page reacts to each before the
    // next arrives. Order matters where one report changes the meaning of another, such as a bus
    // report that comes before or after picture-in-picture.
    void feed(const std::vector<ReportedTriple>& reports) {
        for (const ReportedTriple& r : reports)
            rig.report(r.device, r.property, QString::fromLatin1(r.value));
    }
    // Stands for picking a member from the button's list. The value carries both the enumeration's
    // name and the member's number, so choose(3, "Type", 2) makes the selected keyer send KY_Type
    // 2.
    void choose(int toolButton, const char* enumeration, int member) {
        rig.toolBarButton(toolButton)->sendValue(QVariant(EnumValue(QString::fromLatin1(enumeration), member)));
    }
    // Joins columns 1 to 5 with bars and leaves out column 0, the keyer's name. An empty cut
    // therefore shows as a leading bar, as in "|Luma|Self|N/A|N/A", and a bar inside a source name
    // cannot be told from a separator.
    std::string row(int r) const {
        std::string s;
        for (int c = 1; c < 6; ++c)
            s += (c > 1 ? "|" : "") + page->inputTable()->item(r, c)->text().toStdString();
        return s;
    }
    // Reads the value the page holds for a keyer, shown or not, and not what a knob displays. The
    // two texts can differ: the starting gain is "1" here and "1.00" on its knob.
    std::string property(int keyer, KeysScreen::KeyProperty p) const {
        return page->keyProperties(keyer).at(p)->value().toString().toStdString();
    }
    // The pop-up is global and shared by every message, so a later message takes the place of an
    // earlier one. The cast gives null when the global pop-up is not a MessageWindow.
    MessageWindow* popup() const { return qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup()); }

    PageRig rig;
    KeysScreen* page = nullptr;
};

TEST(KeysScreen, opensOnTheFirstKeyerWithItsBarsAndTable) {
    KeyerPage t;
    ASSERT_NE(t.page, nullptr);
    EXPECT_EQ(t.rig.title(), "Keyer Menu > M/E 1, Key 1");
    EXPECT_EQ(t.rig.prompt(), "Adjust available parameters for the selected key");
    // One character stands for each button by position: E is shown and enabled, d shown but
    // disabled, C checked, and a dash hidden. A hidden button can still have a text: position 2 is
    // a dash here while the texts below list "External\nKey" for it.
    EXPECT_EQ(t.rig.toolBarStates(), "E--E-EEEEE");
    EXPECT_EQ(t.rig.toolBarTexts(), (QStringList{"Keyer", "", "External\nKey", "Type", "", "Key Fill",
                                                 "Swap\nKey\nSettings", "Copy\nKey\nSettings", "DVE\nAssign",
                                                 "Ad-\nvanced"}));
    EXPECT_EQ(t.rig.buttonBarStates(), "---------") << "a luma key with its own fill has no group buttons";
    // The fourth knob has no use in the clip, gain and opacity group. It is left out of the
    // compared texts and shows as the dash at the end of "EEE-".
    EXPECT_EQ(t.rig.knobTexts().mid(0, 3), (QStringList{"Clip", "Gain", "Opacity"}));
    EXPECT_EQ(t.rig.knobStates(), "EEE-");
    EXPECT_TRUE(t.page->resetButton()->isVisible());
    EXPECT_FALSE(t.page->colorWheelButton()->isVisible());
    EXPECT_FALSE(t.page->dveModeBox()->isVisible());
    EXPECT_FALSE(t.page->dveFunctionsBox()->isVisible());
    const QStringList headers = {"Keyer", "Cut", "Type", "Fill", "DVE Cut Channel", "DVE Fill Channel"};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(t.page->inputTable()->horizontalHeaderItem(c)->text(), headers.at(c));
    const char* names[] = {"M/E 1, Key 1", "M/E 1, Key 2", "M/E 2, Key 1", "M/E 2, Key 2", "DSK"};
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(t.page->inputTable()->item(r, 0)->text().toStdString(), names[r]);
}

// For the DSK the tool bar shows External Key and no Swap; for the other keyers Swap and no External Key.
TEST(KeysScreen, theToolBarFollowsTheKeyerChosen) {
    const struct {
        int row;
        const char* title;
        std::string states;
    } cases[] = {
        {0, "Keyer Menu > M/E 1, Key 1", "E--E-EEEEE"},
        {3, "Keyer Menu > M/E 2, Key 2", "E--E-EEEEE"},
        {4, "Keyer Menu > DSK", "E-EE-E-EEE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        KeyerPage t;
        ASSERT_TRUE(t.rig.selectRow(c.row));
        EXPECT_EQ(t.rig.title(), c.title);
        EXPECT_EQ(t.rig.toolBarStates(), c.states);
        // The Keyer button's value is a list of strings whose first entry is the keyer's index,
        // and that index equals the table row: 0 for M/E 1, Key 1 up to 4 for the DSK. This proves
        // that touching a row also moves the button.
        EXPECT_EQ(t.rig.toolBarButton(0)->value().toStringList().value(0).toInt(), c.row);
        // Choosing a keyer changes the view alone. The cases elsewhere that select a row before a
        // press rely on this, since their expected lists hold just the triples of the press.
        EXPECT_TRUE(t.rig.takeSent().empty());
    }
}

// Each case feeds its reports, discards what they caused, performs the press and compares the
// whole list of triples. Order and count both matter: a triple too many, one missing or two
// swapped fails the case. A press that needs preparation discards the triples of its own first
// steps with takeSent().
TEST(KeysScreen, pressesSendTheirTriples) {
    const struct {
        const char* what;
        std::vector<ReportedTriple> before;
        std::function<void(KeyerPage&)> press;
        std::vector<SentTriple> sends;
    } cases[] = {
        {"Type Chroma", {}, [](KeyerPage& t) { t.choose(3, "Type", 2); }, {sent("M/E 1, Key 1", "KY_Type", 2)}},
        {"Key Fill Matte", {}, [](KeyerPage& t) { t.choose(5, "KeyFill", 3); },
         {sent("M/E 1, Key 1", "KY_FillType", 3)}},
        {"External Key of the DSK", {},
         [](KeyerPage& t) {
             // The DSK has to be selected first, because External Key at position 2 is hidden for
             // the other four keyers.
             t.rig.selectRow(4);
             t.rig.pressToolBar(2);
         },
         {sent("DSK", "KY_ExtDSK", 1)}},
        {"External Key of a DSK in picture-in-picture on a DVE first leaves it",
         {kKeyerDVEOnDSKFill[0], kKeyerDVEOnDSKFill[1], {"DSK", "KY_PIPMode", "1"}},
         [](KeyerPage& t) {
             // The DVE on the fill and the reported mode put the DSK in picture-in-picture, so the
             // same press as in the case before must send KY_PIPMode 0 ahead of KY_ExtDSK 1.
             t.rig.selectRow(4);
             t.rig.pressToolBar(2);
         },
         {sent("DSK", "KY_PIPMode", 0), sent("DSK", "KY_ExtDSK", 1)}},
        {"Restore Default Settings", {},
         [](KeyerPage& t) {
             // A keyer other than the first is chosen to show that the restore goes to the
             // selected one. Its five triples start with the reset and then set type, fill, DVE
             // mode and picture-in-picture mode one by one.
             t.rig.selectRow(2);
             t.rig.pressToolBar(kKeyerAdvanced);
             t.rig.pressToolBar(kKeyerRestore);
         },
         {sent("M/E 2, Key 1", "KY_CGO_Reset", ""), sent("M/E 2, Key 1", "KY_Type", 0),
          sent("M/E 2, Key 1", "KY_FillType", 0), sent("M/E 2, Key 1", "KY_DVEMode", 1),
          sent("M/E 2, Key 1", "KY_PIPMode", 0)}},
        {"Swap with no DVE on M/E 1 at once", {}, [](KeyerPage& t) { t.rig.pressToolBar(kKeyerSwap); },
         {sent("M/E 1, Key 1", "KY_Swap", "")}},
        {"clip knob up one step of a hundredth", {}, [](KeyerPage& t) { t.rig.turnKnob(0, 1); }, {sent("M/E 1, Key 1", "KY_Clip", "50.01")}},
        {"Reset of clip, gain and opacity", {{"M/E 1, Key 1", "KY_Gain", "7.00"}},
         [](KeyerPage& t) { PageRig::click(t.page->resetButton()); },
         {sent("M/E 1, Key 1", "KY_Clip", "50"), sent("M/E 1, Key 1", "KY_Gain", "1"),
          sent("M/E 1, Key 1", "KY_Opacity", "100")}},
        {"ramp 5 below clip 10 takes the clip down first", {{"M/E 1, Key 1", "KY_Type", "2"}},
         [](KeyerPage& t) { t.rig.knobButton(1)->sendValue(QVariant(5)); },
         {sent("M/E 1, Key 1", "KY_ChromaClip", "5"), sent("M/E 1, Key 1", "KY_ChromaRamp", "5")}},
        {"ramp equal to the clip leaves the clip", {{"M/E 1, Key 1", "KY_Type", "2"}},
         [](KeyerPage& t) { t.rig.knobButton(1)->sendValue(QVariant(10)); },
         {sent("M/E 1, Key 1", "KY_ChromaRamp", "10")}},
        {"Reset of the chroma group", {{"M/E 1, Key 1", "KY_Type", "2"}},
         [](KeyerPage& t) { PageRig::click(t.page->resetButton()); },
         {sent("M/E 1, Key 1", "KY_ChromaClip", "10"), sent("M/E 1, Key 1", "KY_ChromaRamp", "90"),
          sent("M/E 1, Key 1", "KY_ChromaOpacity", "100"), sent("M/E 1, Key 1", "KY_ChromaHue", "0")}},
        {"saturation group", {{"M/E 1, Key 1", "KY_Type", "2"}},
         [](KeyerPage& t) {
             // Position 4 opens the saturation group, which shows two knobs. The second of them
             // holds the gain, so setting it to 40 sends KY_SatGain 40.
             t.rig.pressButtonBar(4);
             t.rig.knobButton(1)->sendValue(QVariant(40));
             // The third knob is hidden in this group and bound to nothing, so its 40 must not
             // appear in the expected list. What follows the gain there is the Reset, which sends
             // 5 for both the clip and the gain.
             t.rig.knobButton(2)->sendValue(QVariant(40));
             PageRig::click(t.page->resetButton());
         },
         {sent("M/E 1, Key 1", "KY_SatGain", "40"), sent("M/E 1, Key 1", "KY_SatClip", "5"),
          sent("M/E 1, Key 1", "KY_SatGain", "5")}},
        {"matte hue 120 at saturation 100 and lightness 50 is pure green", {{"M/E 1, Key 1", "KY_FillType", "3"}},
         [](KeyerPage& t) {
             // A turn of the hue knob sends the whole colour, so saturation and lightness must be
             // in place before it. The lambda sets hue 0, saturation 100 and lightness 50, binds
             // the knobs again to pick those values up, discards the triples this caused and then
             // turns the hue to 120.
             t.rig.pressButtonBar(kKeyerMatteButton);
             t.page->SendColorToFrame(0, 100, 50);
             t.page->setUpKnobsToolBar();
             t.rig.takeSent();
             t.rig.knobButton(0)->sendValue(QVariant(120));
             EXPECT_EQ(t.property(0, KeysScreen::KP_MatteHue), "120");
         },
         {sent("M/E 1, Key 1", "KY_FillMatte", "44193 10666 6725")}},
        {"the matte colour the keyer has already sends nothing", {{"M/E 1, Key 1", "KY_FillType", "3"}},
         [](KeyerPage& t) {
             // The hue is 0 already, so setting it to 0 changes no colour level, and the page
             // sends nothing rather than repeating the matte.
             t.rig.pressButtonBar(kKeyerMatteButton);
             t.rig.knobButton(0)->sendValue(QVariant(0));
         },
         {}},
        {"a user colour goes through whole-number hue, saturation and lightness, not as its stored levels",
         {{"2", "ColorLearn", "20000 30001 40003"}},
         [](KeyerPage& t) { emit t.page->colorPickerPopUp()->ColorPickerSelect(1, 0); },
         {sent("M/E 1, Key 1", "KY_FillMatte", "20010 29985 40136")}},
        {"KEY", kKeyerDVEOnME1Cut, [](KeyerPage& t) { PageRig::click(t.page->keyButton()); },
         {sent("M/E 1, Key 1", "KY_PIPMode", 0)}},
        {"PIP with the DVE off turns it on first", kKeyerDVEOnME1Cut,
         [](KeyerPage& t) { PageRig::click(t.page->pipButton()); },
         {sent("M/E 1, Key 1", "KY_DVEMode", 1), sent("M/E 1, Key 1", "KY_PIPMode", 1)}},
        {"PIP with the DVE on", {kKeyerDVEOnME1Cut[0], kKeyerDVEOnME1Cut[1], {"M/E 1, Key 1", "KY_DVEMode", "1"}},
         [](KeyerPage& t) { PageRig::click(t.page->pipButton()); }, {sent("M/E 1, Key 1", "KY_PIPMode", 1)}},
        {"PIP on a split key with the fill bus turns the bus to cut",
         {kKeyerDVEOnME1Cut[0], kKeyerDVEOnME1Cut[1], {"M/E 1, Key 1", "KY_DVEMode", "1"},
          {"M/E 1, Key 1", "KY_FillType", "2"}, {"M/E 1, Key 1", "KY_BusType", "1"}},
         [](KeyerPage& t) { PageRig::click(t.page->pipButton()); },
         {sent("M/E 1, Key 1", "KY_BusType", "0"), sent("M/E 1, Key 1", "KY_PIPMode", 1)}},
        {"DVE chosen on", kKeyerDVEOnME1Cut,
         [](KeyerPage& t) { t.page->dveOnOffButton()->sendValue(QVariant(EnumValue(QStringLiteral("DVEOnOff"), 1))); },
         {sent("M/E 1, Key 1", "KY_DVEMode", 1)}},
        {"Pick Hue", kKeyerChromaPickable, [](KeyerPage& t) { t.rig.pressButtonBar(kKeyerPickHue); },
         {sent("M/E 1, Key 1", "KY_ChromaAutoHueMode", "1")}},
        {"Grab Hue", kKeyerChromaPickable,
         [](KeyerPage& t) {
             // The same button is pressed twice with different effects. The first press starts the
             // pick, the frame's report confirms it, and the second press, now Grab Hue, sends
             // KY_ChromaColor before it ends the mode. The triples of the first press are
             // discarded so that the list holds the grab alone.
             t.rig.pressButtonBar(kKeyerPickHue);
             t.rig.report("M/E 1, Key 1", "KY_ChromaAutoHueMode", "1");
             t.rig.takeSent();
             t.rig.pressButtonBar(kKeyerPickHue);
         },
         {sent("M/E 1, Key 1", "KY_ChromaColor", ""), sent("M/E 1, Key 1", "KY_ChromaAutoHueMode", "0"),
          sent("M/E 1, Key 1", "KY_ChromaAutoHueMode", "0")}},
        {"Cancel sends no colour", kKeyerChromaPickable,
         [](KeyerPage& t) {
             // This begins like the grab above but leaves by Cancel, so the difference between the
             // two lists is the point: the mode goes to 0 without a KY_ChromaColor.
             t.rig.pressButtonBar(kKeyerPickHue);
             t.rig.report("M/E 1, Key 1", "KY_ChromaAutoHueMode", "1");
             t.rig.takeSent();
             t.rig.pressButtonBar(kKeyerCancel);
             EXPECT_EQ(t.rig.buttonBarTexts().at(kKeyerPickHue), "Pick\nHue");
             EXPECT_FALSE(t.rig.buttonBarButton(kKeyerCancel)->isVisible());
         },
         {sent("M/E 1, Key 1", "KY_ChromaAutoHueMode", "0")}},
        {"the joystick moves the cursor, never left of 0", kKeyerChromaPickable,
         [](KeyerPage& t) {
             // The cursor starts at 100, 200. A vertical movement of 500 takes 200 down to 195,
             // while the horizontal -20000 would carry 100 far below zero and is held at 0. Both
             // coordinates travel in the one KY_ChromaCursorX triple, as "0 195".
             t.rig.report("M/E 1, Key 1", "KY_ChromaCursorX", "100");
             t.rig.report("M/E 1, Key 1", "KY_ChromaCursorY", "200");
             t.rig.pressButtonBar(kKeyerPickHue);
             t.rig.takeSent();
             t.page->slotJoystickEvent(-20000, 500, 0);
         },
         {sent("M/E 1, Key 1", "KY_ChromaCursorX", "0 195")}},
        {"the joystick stays inside the reported bounds",
         {kKeyerChromaPickable[0], kKeyerChromaPickable[1], {"M/E 1, Key 1", "KY_ChromaCursorMinMax", "100 1820 50 1030"}},
         [](KeyerPage& t) {
             // The reported bounds read as least and greatest x, then least and greatest y: 100 to
             // 1820 and 50 to 1030. The movement is negative on both axes, but a negative y raises
             // the coordinate, so the cursor ends at the least x and the greatest y, "100 1030".
             t.rig.pressButtonBar(kKeyerPickHue);
             t.rig.takeSent();
             t.page->slotJoystickEvent(-5000, -500000, 0);
         },
         {sent("M/E 1, Key 1", "KY_ChromaCursorX", "100 1030")}},
        {"touching the selected keyer's row keeps its pick, another row ends it",
         {kKeyerChromaPickable[0], kKeyerChromaPickable[1], {"M/E 1, Key 1", "KY_ChromaAutoHueMode", "1"}},
         [](KeyerPage& t) {
             // Touching the row already selected must not count as leaving the keyer. Nothing is
             // sent, Grab Hue stays checked at position 8 and Cancel stays shown at position 7.
             // The touch on row 1 that follows ends the pick, and the triple names the keyer left
             // behind, not the new one.
             t.rig.selectRow(0);
             EXPECT_TRUE(t.rig.takeSent().empty());
             EXPECT_EQ(t.rig.buttonBarStates(), "--CEE--EC");
             t.rig.selectRow(1);
         },
         {sent("M/E 1, Key 1", "KY_ChromaAutoHueMode", "0")}},
        {"the panel showing another keyer ends the pick of the keyer shown until then",
         {kKeyerChromaPickable[0], kKeyerChromaPickable[1], {"M/E 1, Key 1", "KY_ChromaAutoHueMode", "1"}},
         [](KeyerPage& t) { t.rig.showPage("Keyer Menu", {QStringLiteral("M/E 2, Key 1")}); },
         {sent("M/E 1, Key 1", "KY_ChromaAutoHueMode", "0")}},
        {"the joystick does nothing without a pick", kKeyerChromaPickable,
         [](KeyerPage& t) { t.page->slotJoystickEvent(1000, 1000, 0); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KeyerPage t;
        ASSERT_NE(t.page, nullptr);
        t.feed(c.before);
        // Reports can make the page send by themselves, as a split key in picture-in-picture does
        // when it turns its bus to cut. Without this, such a triple would be counted as an effect
        // of the press.
        t.rig.takeSent();
        c.press(t);
        EXPECT_EQ(t.rig.takeSent(), c.sends);
    }
}

// The panel opening the keyer menu on another keyer while a hue pick runs ends the pick of the keyer it ran on,
// once; the joystick then moves no cursor, on either keyer, and leaving the page sends nothing more.
TEST(KeysScreen, thePanelMovingToAnotherKeyerEndsThePickBeforeTheJoystick) {
    const struct {
        const char* what;
        // A pick counts as running from the press on, not from the frame's answer, so the page
        // must end it in both states.
        bool frameAnswered;
        std::vector<ReportedTriple> other;
    } cases[] = {
        {"to a luma key, the pick answered", true, {{"M/E 2, Key 1", "KY_Type", "0"}}},
        {"to a luma key, the pick not yet answered", false, {{"M/E 2, Key 1", "KY_Type", "0"}}},
        {"to a chroma key", true, {{"M/E 2, Key 1", "KY_Type", "2"}, {"M/E 2, Key 1", "KY_PVWPGM", "0"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KeyerPage t;
        ASSERT_NE(t.page, nullptr);
        t.feed(kKeyerChromaPickable);
        // The other keyer's type is reported before the pick starts. The page then moves to a
        // keyer whose buttons are already settled: a luma key without Pick Hue, or a chroma key
        // that could start a pick of its own.
        t.feed(c.other);
        ASSERT_TRUE(t.rig.pressButtonBar(kKeyerPickHue));
        if (c.frameAnswered)
            t.feed({{"M/E 1, Key 1", "KY_ChromaAutoHueMode", "1"}});
        t.rig.takeSent();
        // The Keyer Menu is on display already, so this call changes the keyer without the page
        // being left, and the pick cannot count on the clean-up that goes with leaving.
        ASSERT_NE(t.rig.showPage("Keyer Menu", {QStringLiteral("M/E 2, Key 1")}), nullptr);
        EXPECT_EQ(t.rig.title(), "Keyer Menu > M/E 2, Key 1");
        EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("M/E 1, Key 1", "KY_ChromaAutoHueMode", "0")}));
        EXPECT_EQ(t.rig.prompt(), "Adjust available parameters for the selected key");
        // The event is emitted by the window and not handed to the page's slot, so the test also
        // covers whether the page still listens. Running the event loop delivers anything that was
        // queued before the triples are looked at.
        emit t.rig.window().signalJoystickEvent(1000, 1000, 0);
        QCoreApplication::processEvents();
        EXPECT_TRUE(t.rig.takeSent().empty());
        // Leaving the page is another point at which a running pick ends. The empty list shows
        // that the page had already forgotten the pick and does not send its end a second time.
        t.rig.showPage("Transition Menu");
        EXPECT_TRUE(t.rig.takeSent().empty());
    }
}

TEST(KeysScreen, theMatteResetSendsBlack) {
    KeyerPage t;
    // The starting colour is well away from black, so the reset has something to change. Setting a
    // matte to the colour it has already sends nothing.
    t.feed({{"M/E 1, Key 1", "KY_FillType", "3"}, {"M/E 1, Key 1", "KY_FillMatte", "30000 20000 40000"}});
    ASSERT_TRUE(t.rig.pressButtonBar(kKeyerMatteButton));
    EXPECT_EQ(t.page->knobGroup(), KeysScreen::KG_MatteColorHueLumaSat);
    EXPECT_TRUE(t.page->colorWheelButton()->isVisible());
    EXPECT_FALSE(t.page->resetButton()->isVisible()) << "the matte group has no Reset of its own";
    // The slot is called directly because this group hides the Reset button, so there is nothing
    // to click. The expected 4096 32768 32768 is black in video levels: the lowest luma, with both
    // colour differences at their midpoint.
    t.page->onKnobModifierButtonClicked(false);
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("M/E 1, Key 1", "KY_FillMatte", "4096 32768 32768")}));
    ASSERT_TRUE(t.rig.pressButtonBar(kKeyerMatteButton));
    EXPECT_EQ(t.page->knobGroup(), KeysScreen::KG_KeyClipGain) << "pressed again, back to clip and gain";
}

// Whatever rebuilds the button bar and so changes the knob group (a fill report, the External Key press) binds the
// knobs to the new group: clip, gain and opacity shown, and a turn of the first knob sends the clip.
TEST(KeysScreen, aNewKnobGroupIsBoundToTheKnobs) {
    const struct {
        const char* what;
        const char* device;
        // The first function brings the page to a group other than clip and gain, and the second
        // is the single action expected to bring it back. They are kept apart so that the test can
        // check the state between them.
        std::function<void(KeyerPage&)> toOldGroup;
        std::function<void(KeyerPage&)> step;
    } cases[] = {
        {"a fill report takes a matte key off its matte colour", "M/E 1, Key 1",
         [](KeyerPage& t) {
             t.feed({{"M/E 1, Key 1", "KY_FillType", "3"}});
             t.rig.pressButtonBar(kKeyerMatteButton);
         },
         [](KeyerPage& t) { t.feed({{"M/E 1, Key 1", "KY_FillType", "0"}}); }},
        {"External Key takes a chroma DSK off its spill group", "DSK",
         [](KeyerPage& t) {
             // Position 3 is the spill group, which needs a chroma key. The DSK is therefore
             // selected and given type 2 before the press.
             t.rig.selectRow(4);
             t.feed({{"DSK", "KY_Type", "2"}});
             t.rig.pressButtonBar(3);
         },
         [](KeyerPage& t) { t.rig.pressToolBar(2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KeyerPage t;
        c.toOldGroup(t);
        // Guards the test itself. If the first function had left the page in clip and gain, the
        // checks below would pass without the step having done anything.
        ASSERT_NE(t.page->knobGroup(), KeysScreen::KG_KeyClipGain);
        c.step(t);
        EXPECT_EQ(t.page->knobGroup(), KeysScreen::KG_KeyClipGain);
        EXPECT_EQ(t.rig.knobTexts().mid(0, 3), (QStringList{"Clip", "Gain", "Opacity"}));
        EXPECT_EQ(t.rig.knobStates(), "EEE-");
        EXPECT_FALSE(t.page->colorWheelButton()->isVisible());
        EXPECT_TRUE(t.page->resetButton()->isVisible());
        // The External Key press sends triples of its own. They are dropped so that the knob's
        // turn stands alone, one step taking the clip from 50 to 50.01 on the device of the case.
        t.rig.takeSent();
        t.rig.turnKnob(0, 1);
        EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent(c.device, "KY_Clip", "50.01")}));
    }
}

// A report that hides Pick Hue ends the pick it showed: the frame hears the end once, and the joystick moves no
// cursor any more.
TEST(KeysScreen, aReportThatHidesPickHueEndsThePick) {
    const struct {
        const char* what;
        const char* device;
        std::vector<ReportedTriple> pickable;
        bool frameAnswered;
        ReportedTriple hides;
    } cases[] = {
        {"a Luma type", "M/E 1, Key 1", kKeyerChromaPickable, true, {"M/E 1, Key 1", "KY_Type", "0"}},
        {"a Linear type before the frame answered the pick", "M/E 1, Key 1", kKeyerChromaPickable, false,
         {"M/E 1, Key 1", "KY_Type", "1"}},
        {"the DSK turned external", "DSK", {{"DSK", "KY_Type", "2"}, {"DSK", "KY_PVWPGM", "0"}}, true,
         {"DSK", "KY_ExtDSK", "1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KeyerPage t;
        // The button bar belongs to the selected keyer, so the DSK has to be on display before its
        // reports can make Pick Hue available to press.
        if (QString::fromLatin1(c.device) == QLatin1String("DSK")) {
            ASSERT_TRUE(t.rig.selectRow(4));
        }
        t.feed(c.pickable);
        ASSERT_TRUE(t.rig.pressButtonBar(kKeyerPickHue));
        if (c.frameAnswered)
            t.feed({{c.device, "KY_ChromaAutoHueMode", "1"}});
        t.rig.takeSent();
        t.feed({c.hides});
        // The list holds one end of the pick and nothing else, even when the frame had not yet
        // confirmed the start. The report itself must not be answered with a type or an
        // external-key triple.
        EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent(c.device, "KY_ChromaAutoHueMode", "0")}));
        EXPECT_FALSE(t.rig.buttonBarButton(kKeyerPickHue)->isVisible());
        // The checked state is read from the button because the state string gives a dash for any
        // hidden button, which would not tell a checked one apart.
        EXPECT_FALSE(t.rig.buttonBarButton(kKeyerPickHue)->isChecked());
        EXPECT_FALSE(t.rig.buttonBarButton(kKeyerCancel)->isVisible());
        EXPECT_EQ(t.rig.prompt(), "Adjust available parameters for the selected key");
        emit t.rig.window().signalJoystickEvent(1000, 1000, 0);
        QCoreApplication::processEvents();
        EXPECT_TRUE(t.rig.takeSent().empty());
    }
}

// "Matte\nColor" reads the fill the page shows, not one chosen on another keyer: a Split chosen on M/E 1 Key 1 does
// not keep a matte key shown later off its matte colour.
TEST(KeysScreen, matteColorBindsTheShownKeyersMatte) {
    const struct {
        const char* what;
        const char* device;
        std::function<void(KeyerPage&)> showMatteKey;
    } cases[] = {
        {"the panel opens another keyer, a matte key", "M/E 2, Key 1",
         [](KeyerPage& t) {
             // These levels are pure green, hue 120 at saturation 100 and lightness 50. The hue
             // knob can then tell whether it was bound to this keyer's matte or to another's.
             t.feed({{"M/E 2, Key 1", "KY_FillType", "3"}, {"M/E 2, Key 1", "KY_FillMatte", "44193 10666 6725"}});
             // Going by way of another page makes the menu be shown anew, while the next case
             // turns the page already on display. The two take different ways to the same keyer,
             // and both must drop the Split chosen before.
             t.rig.showPage("Transition Menu");
             t.rig.showPage("Keyer Menu", {QStringLiteral("M/E 2, Key 1")});
         }},
        {"the panel turns the shown page to another keyer, a matte key", "M/E 2, Key 1",
         [](KeyerPage& t) {
             t.feed({{"M/E 2, Key 1", "KY_FillType", "3"}, {"M/E 2, Key 1", "KY_FillMatte", "44193 10666 6725"}});
             t.rig.showPage("Keyer Menu", {QStringLiteral("M/E 2, Key 1")});
         }},
        {"a report puts this keyer back on Matte", "M/E 1, Key 1",
         [](KeyerPage& t) {
             t.feed({{"M/E 1, Key 1", "KY_FillType", "3"}, {"M/E 1, Key 1", "KY_FillMatte", "44193 10666 6725"}});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KeyerPage t;
        // Fill 2 is Split. It is chosen on M/E 1, Key 1 as an operator would and is not confirmed
        // by a report, so it leaves behind the choice that must not affect the matte key shown
        // later.
        t.choose(5, "KeyFill", 2);
        c.showMatteKey(t);
        ASSERT_EQ(t.rig.title().toStdString(), std::string("Keyer Menu > ") + c.device);
        t.rig.takeSent();
        ASSERT_TRUE(t.rig.pressButtonBar(kKeyerMatteButton));
        EXPECT_TRUE(t.rig.buttonBarButton(kKeyerMatteButton)->isChecked());
        EXPECT_EQ(t.page->knobGroup(), KeysScreen::KG_MatteColorHueLumaSat);
        EXPECT_EQ(t.rig.knobTexts().mid(0, 3), (QStringList{"Hue", "Sat", "Luma"}));
        EXPECT_EQ(t.rig.knobButton(0)->value().toInt(), 120) << "the hue of the shown keyer's green";
        EXPECT_TRUE(t.page->colorWheelButton()->isVisible());
        // Lightness 50 to 25 halves green's levels above black.
        t.rig.knobButton(2)->sendValue(QVariant(25));
        // Green's luma lies 40097 above black's 4096, and half of that gives 24144. The colour
        // differences lie 22102 and 26043 below their midpoint of 32768, and half of each gives
        // 21717 and 19747. The hue and the saturation do not change, so a wrong keyer's colour
        // would show in these numbers.
        EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent(c.device, "KY_FillMatte", "24144 21717 19747")}));
    }
}

// The swap question's answer counts only while the window shows it, and swaps only the keyer it asked about: another
// message's Yes swaps nothing, and a keyer shown meanwhile (by a row or by the panel) is not the one swapped.
TEST(KeysScreen, swapWaitsForItsOwnQuestionsYes) {
    const struct {
        const char* what;
        // Runs between the question and its answer. It can leave things alone, put another message
        // in the shared pop-up or move the page to another keyer.
        std::function<void(KeyerPage&)> meanwhile;
        eMessageWindowButton answer;
        std::vector<SentTriple> sends;
    } cases[] = {
        {"Yes", [](KeyerPage&) {}, eMsgButtonYes, {sent("M/E 1, Key 1", "KY_Swap", "")}},
        {"No", [](KeyerPage&) {}, eMsgButtonNo, {}},
        {"Yes to another question",
         [](KeyerPage&) { DUZUtilities::ShowGlobalMessage(QStringLiteral("Delete?"), QStringLiteral("Other"), 11, true); },
         eMsgButtonYes,
         {}},
        {"Yes after the panel shows another keyer",
         [](KeyerPage& t) { t.rig.showPage("Keyer Menu", {QStringLiteral("M/E 2, Key 1")}); },
         eMsgButtonYes,
         {sent("M/E 1, Key 1", "KY_Swap", "")}},
        {"Yes after another row is touched", [](KeyerPage& t) { t.rig.selectRow(3); }, eMsgButtonYes,
         {sent("M/E 1, Key 1", "KY_Swap", "")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KeyerPage t;
        // A DVE channel on the M/E is what makes Swap ask. Without one the press sends KY_Swap at
        // once, as the table of presses shows, and there would be no question to answer.
        t.feed(kKeyerDVEOnME1Cut);
        t.rig.takeSent();
        ASSERT_TRUE(t.rig.pressToolBar(kKeyerSwap));
        // The press may open the question but must not swap yet, so KY_Swap has to wait for the
        // answer.
        EXPECT_TRUE(t.rig.takeSent().empty());
        ASSERT_NE(t.popup(), nullptr);
        EXPECT_TRUE(t.popup()->isVisible());
        c.meanwhile(t);
        emit t.popup()->signalMessageWindowButtonClick(c.answer);
        EXPECT_EQ(t.rig.takeSent(), c.sends);
        // A second Yes on the same window checks that the first answer, whatever it was, left no
        // swap waiting. In the No case and the other-question case this also shows that the swap
        // was dropped and not merely put off.
        emit t.popup()->signalMessageWindowButtonClick(eMsgButtonYes);
        EXPECT_TRUE(t.rig.takeSent().empty()) << "the question is answered once";
    }
}

// The swap question stays up while the panel or a row shows another keyer, so it names the keyer it swaps, and
// Yes swaps that one.
TEST(KeysScreen, theSwapQuestionNamesTheKeyerItSwaps) {
    const struct {
        const char* asked;
        // Moves the page off the asked keyer once the question is up, by the panel in one case and
        // by a row in the other. The title check below makes sure that the move took place.
        std::function<void(KeyerPage&)> meanwhile;
    } cases[] = {
        {"M/E 1, Key 1", [](KeyerPage& t) { t.rig.showPage("Keyer Menu", {QStringLiteral("M/E 2, Key 1")}); }},
        {"M/E 1, Key 2", [](KeyerPage& t) { t.rig.selectRow(0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        KeyerPage t;
        // The channel sits on the cut of Key 1, yet the second case asks about Key 2. The question
        // depends on the whole M/E having a DVE, not on the keyer shown, because a swap involves
        // both of its keys.
        t.feed(kKeyerDVEOnME1Cut);
        t.rig.showPage("Keyer Menu", {QString::fromLatin1(c.asked)});
        t.rig.takeSent();
        ASSERT_TRUE(t.rig.pressToolBar(kKeyerSwap));
        c.meanwhile(t);
        ASSERT_TRUE(t.popup()->isVisible());
        EXPECT_NE(t.rig.title(), QStringLiteral("Keyer Menu > ") + c.asked);
        // The text is checked for "of " and the keyer's name, because the page's title already
        // names another keyer and the message is the one place left that says what Yes will swap.
        EXPECT_TRUE(t.popup()->firstMessageLabel()->text().contains(QStringLiteral("of ") + c.asked))
            << t.popup()->firstMessageLabel()->text().toStdString();
        emit t.popup()->signalMessageWindowButtonClick(eMsgButtonYes);
        EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>{sent(c.asked, "KY_Swap", "")});
    }
}

TEST(KeysScreen, reportsChangeWhatThePageShows) {
    const struct {
        const char* what;
        std::vector<ReportedTriple> reports;
        // Turns what the page shows into one text, so that a single comparison covers rows, states
        // and titles alike. It may also select a row or press a button first to bring the part in
        // question into view.
        std::function<std::string(KeyerPage&)> look;
        std::string shows;
    } cases[] = {
        {"sources, type and fill fill the rows",
         {{"M/E 1, Key 1", "KY_NameCut", "5|Cam 1"},
          {"M/E 1, Key 1", "KY_NameFill", "6|Cam 2"},
          {"M/E 1, Key 2", "KY_Type", "1"},
          {"M/E 1, Key 2", "KY_NameFill", "7|GFX"},
          {"M/E 2, Key 1", "KY_FillType", "3"},
          {"M/E 2, Key 1", "KY_NameFill", "7|GFX"}},
         [](KeyerPage& t) { return t.row(0) + "/" + t.row(1) + "/" + t.row(2); },
         "Cam 1|Luma|Self|N/A|N/A/|Linear|GFX|N/A|N/A/|Luma|Matte|N/A|N/A"},
        {"an external DSK shows Linear and EXTERNAL",
         {{"DSK", "KY_NameCut", "5|Cam 1"}, {"DSK", "KY_FillType", "2"}, {"M/E 1, Key 1", "KY_ExtDSK", "1"}},
         [](KeyerPage& t) { return t.row(4); }, "EXTERNAL|Linear|EXTERNAL|N/A|N/A"},
        {"KY_ExtDSK 2 turns it off again",
         {{"DSK", "KY_ExtDSK", "1"}, {"DSK", "KY_ExtDSK", "2"}},
         [](KeyerPage& t) { return t.row(4); }, "|Luma|Self|N/A|N/A"},
        {"a name that ends at the bar is empty, one without a bar is ignored",
         {{"M/E 1, Key 1", "KY_Type", "1"}, {"M/E 1, Key 1", "KY_NameFill", "9|"}, {"M/E 1, Key 1", "KY_NameCut", "Cam"}},
         [](KeyerPage& t) { return t.row(0); }, "|Linear||N/A|N/A"},
        {"a name holding a bar is all of the value after the first bar",
         {{"M/E 1, Key 1", "KY_NameCut", "5|AB|CD"}, {"M/E 1, Key 1", "KY_NameFill", "6||"}},
         [](KeyerPage& t) { return t.row(0); }, "AB|CD|Luma|Self|N/A|N/A"},
        {"a DVE channel on the cut with the DVE on",
         {kKeyerDVEOnME1Cut[0], kKeyerDVEOnME1Cut[1], {"M/E 1, Key 1", "KY_DVEMode", "1"}},
         [](KeyerPage& t) { return t.row(0); }, "|Luma|Self|Logo DVE - ON|N/A"},
        {"a DVE channel on the fill only: functions but no mode box", kKeyerDVEOnDSKFill,
         [](KeyerPage& t) {
             // The two digits after the slash stand for the mode box and the functions box.
             // "N/A|Wall - OFF/01" therefore means no channel on the cut, one on the fill with the
             // DVE off, the mode box hidden and the functions box shown.
             t.rig.selectRow(4);
             return t.row(4) + "/" + std::to_string(t.page->dveModeBox()->isVisible()) +
                    std::to_string(t.page->dveFunctionsBox()->isVisible());
         },
         "|Luma|Self|N/A|Wall - OFF/01"},
        {"an external DSK hides both DVE boxes",
         {kKeyerDVEOnDSKFill[0], kKeyerDVEOnDSKFill[1], {"DSK", "KY_ExtDSK", "1"}},
         [](KeyerPage& t) {
             // The leading "00" is both boxes hidden, and the tool bar's ten characters follow.
             // External Key stays enabled at position 2 so that it can be turned off again, Type,
             // Key Fill and Copy are disabled, and Swap is hidden as for any DSK.
             t.rig.selectRow(4);
             return std::to_string(t.page->dveModeBox()->isVisible()) +
                    std::to_string(t.page->dveFunctionsBox()->isVisible()) + t.rig.toolBarStates();
         },
         "00E-Ed-d-dEE"},
        {"an external chroma DSK has no button-bar buttons", {{"DSK", "KY_Type", "2"}, {"DSK", "KY_ExtDSK", "1"}},
         [](KeyerPage& t) {
             t.rig.selectRow(4);
             return t.rig.buttonBarStates() + "/" + t.rig.toolBarStates();
         },
         "---------/E-Ed-d-dEE"},
        {"the saturation group shows two knobs, the chroma group all four again", {{"M/E 1, Key 1", "KY_Type", "2"}},
         [](KeyerPage& t) {
             // The group goes to saturation and back, because a smaller group hides knobs that the
             // next one has to show again: "EE--" becomes "EEEE".
             t.rig.pressButtonBar(4);
             std::string s = t.rig.knobStates();
             t.rig.pressButtonBar(2);
             return s + "/" + t.rig.knobStates();
         },
         "EE--/EEEE"},
        {"a gain of the selected keyer shows on its knob", {{"M/E 1, Key 1", "KY_Gain", "12.50"}},
         [](KeyerPage& t) { return t.rig.knobButton(1)->value().toString().toStdString(); }, "12.50"},
        {"a gain of another keyer is kept but not shown", {{"M/E 2, Key 2", "KY_Gain", "12.50"}},
         [](KeyerPage& t) {
             // Gives the knob of the selected keyer and then the stored gain of M/E 2, Key 2. The
             // first must keep its "1.00" while the second takes the reported value, ready for
             // when that keyer is shown.
             return t.rig.knobButton(1)->value().toString().toStdString() + "/" +
                    t.property(3, KeysScreen::KP_Gain);
         },
         "1.00/12.50"},
        {"a ramp of 60 bounds the DSK's clip", {{"DSK", "KY_ChromaRamp", "60"}},
         [](KeyerPage& t) {
             // The chroma clip may not pass the ramp, so the reported ramp becomes the clip's
             // maximum. The DSK is not the keyer shown here, which means that limits are kept up
             // to date for hidden keyers too.
             return t.page->keyProperties(4).at(KeysScreen::KP_ChromaKeyClip)->maximum().toString().toStdString() +
                    "/" + t.property(4, KeysScreen::KP_ChromaKeyRamp);
         },
         "60/60"},
        {"a device naming no keyer is ignored",
         {{"M/E 1", "KY_Gain", "9"}, {"M/E 1, Key 3", "KY_Gain", "9"}, {"PGM", "KY_Type", "2"}},
         [](KeyerPage& t) { return t.property(0, KeysScreen::KP_Gain) + t.rig.buttonBarStates(); },
         "1---------"},
        {"a chroma key shows its groups, Pick Hue disabled off preview", {{"M/E 1, Key 1", "KY_Type", "2"}},
         [](KeyerPage& t) { return t.rig.buttonBarStates() + "/" + t.rig.knobStates(); }, "--CEE---d/EEEE"},
        {"a chroma key on preview may pick", kKeyerChromaPickable,
         [](KeyerPage& t) { return t.rig.buttonBarStates(); }, "--CEE---E"},
        {"a pick the frame reports checks Grab Hue and shows Cancel",
         {kKeyerChromaPickable[0], kKeyerChromaPickable[1], {"M/E 1, Key 1", "KY_ChromaAutoHueMode", "1"}},
         [](KeyerPage& t) { return t.rig.buttonBarStates() + t.rig.buttonBarTexts().at(8).toStdString(); },
         "--CEE--EC" "Grab\nHue"},
        {"the program LED on disables picking",
         {kKeyerChromaPickable[0], kKeyerChromaPickable[1], {"M/E 1, Key 1", "KY_PVWPGM_LED", "1"},
          {"M/E 1, Key 1", "KY_PVWPGM_LED", "1"}},
         [](KeyerPage& t) { return t.rig.buttonBarStates(); }, "--CEE---d"},
        {"a matte colour sets hue, saturation and lightness", {{"M/E 1, Key 1", "KY_FillMatte", "44193 10666 6725"}},
         [](KeyerPage& t) {
             // Runs the conversion backwards: the three reported levels must give the hue,
             // saturation and lightness that the hue knob's case turns into exactly these levels.
             return t.property(0, KeysScreen::KP_MatteHue) + " " + t.property(0, KeysScreen::KP_MatteSat) + " " +
                    t.property(0, KeysScreen::KP_MatteLum);
         },
         "120 100 50"},
        {"a split key shows its bus", {{"M/E 1, Key 1", "KY_FillType", "2"}, {"M/E 1, Key 1", "KY_BusType", "1"}},
         [](KeyerPage& t) {
             // For a split key, position 5 holds the Key Bus. The states end after nine
             // characters, so the last "1" is the first entry of the button's value, the bus that
             // was reported.
             return t.rig.buttonBarStates() + t.rig.buttonBarButton(5)->value().toStringList().value(0).toStdString();
         },
         "-----E---1"},
        {"the M/E lock reaches the copy keypad", {{"", "MISC_MELock", "1"}},
         [](KeyerPage& t) { return std::to_string(t.page->meLock()); }, "1"},
        {"advanced page", {},
         [](KeyerPage& t) {
             // The advanced bar has three buttons: position 0, Restore at 6 and Back at 9. Back
             // leads to the title of the keyer that was shown before.
             t.rig.pressToolBar(kKeyerAdvanced);
             std::string s = t.rig.title().toStdString() + "/" + t.rig.toolBarStates();
             t.rig.pressToolBar(kKeyerBack);
             return s + "/" + t.rig.title().toStdString();
         },
         "Keyer Menu > Advanced Keyer Functions/E-----E--E/Keyer Menu > M/E 1, Key 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KeyerPage t;
        t.feed(c.reports);
        EXPECT_EQ(c.look(t), c.shows);
        // Reports, and the looking done by a case, must not make the page send. A page that
        // answered a plain status report could start an endless exchange with the frame.
        EXPECT_TRUE(t.rig.takeSent().empty());
    }
}

// A split key in picture-in-picture takes its key from the cut: a reported Fill is turned to Cut and sent once,
// and the frame's answer of Cut (its local echo inside the send, then its status report) changes nothing more.
TEST(KeysScreen, aReportedSplitKeyInPictureInPictureTurnsToCut) {
    KeyerPage t;
    t.feed(kKeyerDVEOnME1Cut);
    // Picture-in-picture is reported while the DVE channel is already on the cut. The split fill
    // then arrives with the bus still on cut, so nothing needs correcting yet and nothing is sent.
    t.feed({{"M/E 1, Key 1", "KY_PIPMode", "1"}, {"M/E 1, Key 1", "KY_FillType", "2"}});
    ASSERT_TRUE(t.page->pipButton()->isChecked());
    ASSERT_TRUE(t.rig.takeSent().empty());
    int echoes = 0;
    // The hook runs inside the controller's set, so the report reaches the page while its own send
    // is still under way. That is the hard case: a page that sent before it had stored Cut would
    // take the echo for news and act on it again.
    t.rig.controller.onSet = [&t, &echoes] {
        // Taken as a copy, because the report below can make the page send again, and growing the
        // list could move the element that a reference would point to.
        const SentTriple last = t.rig.controller.triples.back();
        // The counter rises just for bus triples, and the limit of 5 stops the recursion should
        // the page answer every echo. A failing page then gives a wrong count and not an
        // overflowing stack.
        if (last.property == QLatin1String("KY_BusType") && ++echoes < 5)
            t.rig.report(last.device, last.property, last.value);
    };
    t.feed({{"M/E 1, Key 1", "KY_BusType", "1"}});
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("M/E 1, Key 1", "KY_BusType", "0")}));
    EXPECT_EQ(echoes, 1);
    EXPECT_EQ(t.page->keyProperties(0).at(KeysScreen::KP_KeyBus)->toString(), QStringLiteral("Cut"));
    EXPECT_FALSE(t.rig.buttonBarButton(5)->isVisible());
    EXPECT_EQ(t.rig.knobStates(), "ddd-") << "picture-in-picture disables clip, gain and opacity";
    EXPECT_FALSE(t.page->resetButton()->isVisible());
    // The hook refers to a local counter. Removing it also leaves the next reports to stand for
    // the frame's ordinary status, with no echo mixed in.
    t.rig.controller.onSet = nullptr;
    t.feed({{"M/E 1, Key 1", "KY_BusType", "0"}, {"M/E 1, Key 1", "KY_PIPMode", "1"}});
    EXPECT_TRUE(t.rig.takeSent().empty());
    EXPECT_EQ(t.page->keyProperties(0).at(KeysScreen::KP_KeyBus)->toString(), QStringLiteral("Cut"));
    EXPECT_FALSE(t.rig.buttonBarButton(5)->isVisible());
}

// A bus report rebuilds the bar even when it repeats the bus: picture-in-picture that arrived after the Fill bus
// leaves the Key Bus shown, and the next report of the same bus turns it to Cut.
TEST(KeysScreen, aRepeatedBusReportRebuildsTheBar) {
    KeyerPage t;
    t.feed(kKeyerDVEOnME1Cut);
    // The bus reaches 1 while picture-in-picture is still off, which is allowed. The mode that
    // follows creates the combination the page has to correct.
    t.feed({{"M/E 1, Key 1", "KY_FillType", "2"}, {"M/E 1, Key 1", "KY_BusType", "1"}});
    t.feed({{"M/E 1, Key 1", "KY_PIPMode", "1"}});
    ASSERT_TRUE(t.page->pipButton()->isChecked());
    ASSERT_TRUE(t.rig.takeSent().empty());
    EXPECT_TRUE(t.rig.buttonBarButton(5)->isVisible()) << "the mode report does not rebuild the button bar";
    // The same value as before. A handler that returned early on an unchanged bus would leave the
    // key on fill and the Key Bus button in place.
    t.feed({{"M/E 1, Key 1", "KY_BusType", "1"}});
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("M/E 1, Key 1", "KY_BusType", "0")}));
    EXPECT_EQ(t.page->keyProperties(0).at(KeysScreen::KP_KeyBus)->toString(), QStringLiteral("Cut"));
    EXPECT_FALSE(t.rig.buttonBarButton(5)->isVisible());
}

// A pick ended by leaving the page takes its joystick prompt with it: shown again, the page asks for nothing to grab.
TEST(KeysScreen, aPickEndedByLeavingThePageLeavesNoPickPrompt) {
    for (const bool frameAnswered : {false, true}) {
        SCOPED_TRACE(frameAnswered ? "the pick answered" : "the pick not yet answered");
        KeyerPage t;
        t.feed(kKeyerChromaPickable);
        ASSERT_TRUE(t.rig.pressButtonBar(kKeyerPickHue));
        if (frameAnswered)
            t.feed({{"M/E 1, Key 1", "KY_ChromaAutoHueMode", "1"}});
        // Makes sure that the joystick prompt was really up. Without it the last check would pass
        // on a page that had not changed its prompt at all.
        ASSERT_EQ(t.rig.prompt(), "Use joystick to position cursor over color. Select 'Grab Hue' button to use color.");
        ASSERT_NE(t.rig.showPage("Transition Menu"), nullptr);
        ASSERT_NE(t.rig.showPage("Keyer Menu"), nullptr);
        EXPECT_EQ(t.rig.buttonBarTexts().at(kKeyerPickHue), "Pick\nHue");
        EXPECT_FALSE(t.rig.buttonBarButton(kKeyerPickHue)->isChecked());
        EXPECT_EQ(t.rig.prompt(), "Adjust available parameters for the selected key");
    }
}

// Cancel ends the pick on the page on display, and its joystick prompt goes with it.
TEST(KeysScreen, cancelTakesThePickPromptWithIt) {
    KeyerPage t;
    t.feed(kKeyerChromaPickable);
    ASSERT_TRUE(t.rig.pressButtonBar(kKeyerPickHue));
    t.feed({{"M/E 1, Key 1", "KY_ChromaAutoHueMode", "1"}});
    ASSERT_EQ(t.rig.prompt(), "Use joystick to position cursor over color. Select 'Grab Hue' button to use color.");
    t.rig.takeSent();
    // Cancel is on the bar just while a pick runs, so a true result here also confirms that the
    // pick had started.
    ASSERT_TRUE(t.rig.pressButtonBar(kKeyerCancel));
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("M/E 1, Key 1", "KY_ChromaAutoHueMode", "0")}));
    EXPECT_FALSE(t.rig.buttonBarButton(kKeyerPickHue)->isChecked());
    EXPECT_EQ(t.rig.prompt(), "Adjust available parameters for the selected key");
}

TEST(KeysScreen, showingThePageEndsEveryPick) {
    KeyerPage t;
    // Neither of these keyers is the one on display, so ending the selected keyer's pick alone
    // would not be enough. The expected triples come in the order of the table, M/E 1, Key 2
    // before the DSK.
    t.feed({{"M/E 1, Key 2", "KY_ChromaAutoHueMode", "1"}, {"DSK", "KY_ChromaAutoHueMode", "1"}});
    t.rig.showPage("Transition Menu");
    // Drops whatever leaving the page sent, so that the list below belongs to showing the page.
    t.rig.takeSent();
    t.rig.showPage("Keyer Menu");
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("M/E 1, Key 2", "KY_ChromaAutoHueMode", "0"),
                                                          sent("DSK", "KY_ChromaAutoHueMode", "0")}));
}

TEST(KeysScreen, copyAndDVEMenuOpenWhatTheyName) {
    KeyerPage t;
    // The channel on the shown keyer's cut brings up the DVE functions box, which the click on its
    // Menu button further down needs.
    t.feed(kKeyerDVEOnME1Cut);
    t.feed({{"M/E 1, Key 1", "KY_NameCut", "5|Cam 1"}});
    ASSERT_TRUE(t.rig.pressToolBar(7));
    EXPECT_TRUE(t.page->copyKeypad()->isVisible());
    EXPECT_EQ(t.page->copyKeypad()->sourceKey(), VirtualCopyKeySettingsKeypad::COPY_KEY_ME1_KEY1);
    ASSERT_TRUE(PageRig::click(t.page->dveMenuButton()));
    // The rig's current page is now the DVE Menu, while the test's own pointer still leads to the
    // keyer page and its keypad.
    EXPECT_EQ(t.rig.page()->getTitle(), "DVE Menu");
    EXPECT_FALSE(t.page->copyKeypad()->isVisible()) << "hidden with the page";
    EXPECT_TRUE(t.rig.takeSent().empty());
}

// DVE Assign and the DVE function's Menu move the main-menu column from the keyer's entry to the page they open.
TEST(KeysScreen, dveButtonsMoveTheMainMenuToThePageTheyOpen) {
    const struct {
        const char* what;
        std::function<bool(KeyerPage&)> press;
        const char* title;
        // The entry is a button of the main-menu column, and the column has several pages. DVE
        // Assign needs page 1 for its entry 10, while the DVE Menu's entry 3 is on page 0, so both
        // the checked button and the page turned to are compared.
        int entry;
        int columnPage;
    } cases[] = {
        {"DVE Assign", [](KeyerPage& t) { return t.rig.pressToolBar(8); }, "System Menu > DVE Assign", 10, 1},
        {"the DVE function's Menu", [](KeyerPage& t) { return PageRig::click(t.page->dveMenuButton()); }, "DVE Menu", 3,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KeyerPage t;
        // The DVE entry takes a check once a DVE card runs.
        t.rig.setFrameLink(true);
        t.feed({{"", "ST_DVECard", "0 2 0 2"}});
        t.feed(kKeyerDVEOnME1Cut);
        // The keyer's own entry must hold the check at first. Otherwise finding it unchecked after
        // the press would say nothing.
        ASSERT_TRUE(t.rig.mainMenuButton(2)->isChecked());
        ASSERT_TRUE(c.press(t));
        EXPECT_EQ(t.rig.page()->getTitle(), QString::fromLatin1(c.title));
        EXPECT_FALSE(t.rig.mainMenuButton(2)->isChecked());
        EXPECT_TRUE(t.rig.mainMenuButton(c.entry)->isChecked());
        EXPECT_EQ(t.rig.window().mainMenuBar()->activePage(), c.columnPage);
    }
}

// The M/E lock turned off while the copy keypad is open: once closed, the next copy disables only its source.
TEST(KeysScreen, copyKeypadReopensWithTheKeysTheNewLockAllows) {
    KeyerPage t;
    t.feed({{"", "MISC_MELock", "1"}});
    ASSERT_TRUE(t.rig.pressToolBar(7));
    VirtualCopyKeySettingsKeypad* keypad = t.page->copyKeypad();
    // The key codes begin at 1 and the grid's buttons at 0, hence the subtraction.
    const auto enabled = [keypad](int code) { return keypad->gridButton(code - 1)->isEnabled(); };
    EXPECT_FALSE(enabled(VirtualCopyKeySettingsKeypad::COPY_KEY_ME2_KEY1));
    // The lock changes while the keypad is open with the M/E 2 keys disabled. What it allows is
    // checked after it has been closed and opened again, when the keys must follow the new lock
    // and not the state they were left in.
    t.feed({{"", "MISC_MELock", "0"}});
    keypad->hide();
    ASSERT_TRUE(t.rig.pressToolBar(7));
    EXPECT_FALSE(enabled(VirtualCopyKeySettingsKeypad::COPY_KEY_ME1_KEY1));
    for (int code : {VirtualCopyKeySettingsKeypad::COPY_KEY_ME1_KEY2, VirtualCopyKeySettingsKeypad::COPY_KEY_ME2_KEY1,
                     VirtualCopyKeySettingsKeypad::COPY_KEY_ME2_KEY2, VirtualCopyKeySettingsKeypad::COPY_KEY_DSK})
        EXPECT_TRUE(enabled(code)) << code;
}

// Until a page has been shown once its knob bar is not bound to anything the operator sees.
TEST(KeysScreen, knobsOfAPageNeverShownSendNothing) {
    KeyerPage t;
    // A second keyer page beside the one on display, made without the rig showing it. The window
    // is its parent, and the test deletes it at the end so that it does not stay on with the
    // window.
    auto* hidden = new KeysScreen(&t.rig.window());
    t.rig.takeSent();
    hidden->knobsToolbar()->knobButton(0)->sendValue(QVariant(20.0));
    EXPECT_TRUE(t.rig.takeSent().empty());
    // The same value on the page that is shown does send, which proves that the silence above came
    // from the page not having been shown and not from the value.
    t.rig.knobButton(0)->sendValue(QVariant(20.0));
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("M/E 1, Key 1", "KY_Clip", "20")}));
    delete hidden;
}

// Reals are single precision and integers 32 bits, in value, limits and default alike, for every keyer.
TEST(KeysScreen, adjustmentsHoldTheirValuesInTheirOwnTypes) {
    KeyerPage t;
    const struct {
        KeysScreen::KeyProperty position;
        // The type is compared for the value and both limits. A limit of another type could make
        // the value change its type when it is held to its range.
        int type;
    } cases[] = {
        {KeysScreen::KP_Clip, QMetaType::Float},
        {KeysScreen::KP_Gain, QMetaType::Float},
        {KeysScreen::KP_Opacity, QMetaType::Float},
        {KeysScreen::KP_ChromaKeyClip, QMetaType::Int},
        {KeysScreen::KP_ChromaKeyRamp, QMetaType::Int},
        {KeysScreen::KP_ChromaKeyOpacity, QMetaType::Float},
        {KeysScreen::KP_ChromaKeyHue, QMetaType::Int},
        {KeysScreen::KP_ChromaKeySpillSup, QMetaType::Float},
        {KeysScreen::KP_ChromaKeyLuma, QMetaType::Float},
        {KeysScreen::KP_ChromaKeySatClip, QMetaType::Float},
        {KeysScreen::KP_ChromaKeySatGain, QMetaType::Int},
        {KeysScreen::KP_MatteHue, QMetaType::Int},
    };
    // All five keyers are checked because each has its own set of properties, and a difference in
    // one would not show on the others.
    for (int keyer = 0; keyer < 5; ++keyer) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "keyer " << keyer << ", position " << c.position);
            const Property* p = t.page->keyProperties(keyer).at(c.position);
            EXPECT_EQ(p->value().typeId(), c.type);
            EXPECT_EQ(p->minimum().typeId(), c.type);
            EXPECT_EQ(p->maximum().typeId(), c.type);
        }
    }
    // A real turned on its knob still goes out as the value's own text.
    t.rig.knobButton(2)->sendValue(QVariant(37.5));
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("M/E 1, Key 1", "KY_Opacity", "37.5")}));
}

} // namespace

namespace {

// Writes the three levels in the form the frame uses for colours, "Y Cb Cr" with single spaces.
// The result can be compared with an earlier one and can also serve directly as the expected
// ColorLearn value.
std::string keyerPopUpLevels(const ColorPickerPopUp* popUp) {
    unsigned short y = 0, cb = 0, cr = 0;
    popUp->getYCbCr(&y, &cb, &cr);
    return std::to_string(y) + " " + std::to_string(cb) + " " + std::to_string(cr);
}

} // namespace

// A matte picked in the open pop-up just as the frame begins initialising is never taken: once the frame is ready
// the keyer shows its starting matte again, and so does the pop-up, whose Learn stores what it shows.
TEST(KeysScreen, anOpenColourPopUpShowsTheStartingMatteAgainOnceTheFrameIsReady) {
    KeyerPage t;
    t.feed({{"M/E 1, Key 1", "KY_FillType", "3"}});
    ASSERT_TRUE(t.rig.pressButtonBar(kKeyerMatteButton));
    PageRig::click(t.page->colorWheelButton());
    ColorPickerPopUp* popUp = t.page->colorPickerPopUp();
    ASSERT_TRUE(popUp->isVisible());
    // The levels on opening are the reference for the whole test: no number is written down, so
    // the starting matte may change without the test changing.
    const std::string opened = keyerPopUpLevels(popUp);
    t.rig.takeSent();
    ASSERT_TRUE(PageRig::click(popUp->wheel()->shortcutButton(0)));
    // The pick must have been sent and must have moved the pop-up's levels. If it had done
    // neither, the later match with the opening levels would prove nothing.
    ASSERT_FALSE(t.rig.takeSent().empty());
    ASSERT_NE(keyerPopUpLevels(popUp), opened);
    t.feed({{"", "FrameStatus", "0"}, {"", "FrameStatus", "1"}});
    ASSERT_TRUE(popUp->isVisible());
    // The pop-up stayed open throughout, so it has to follow the keyer's matte by itself and
    // cannot rely on being filled again when it opens.
    EXPECT_EQ(keyerPopUpLevels(popUp), opened);
    ASSERT_TRUE(PageRig::click(popUp->wheel()->learnButton()));
    // Learn is pressed first and the user colour second, which stores the shown colour in that
    // place and does not apply the one it held.
    ASSERT_TRUE(PageRig::click(popUp->wheel()->userColorButton(0)));
    // The button's index 0 becomes device "1", because user colours are numbered from 1 towards
    // the frame. ColorLearn is the single triple expected, so the return to the starting matte was
    // not itself sent to the keyer.
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("1", "ColorLearn", opened.c_str())}));
}
