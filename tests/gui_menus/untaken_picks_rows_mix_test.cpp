// Rows of the one table of picks the frame never took (UntakenPicksTable.h): the Transition, Wipe, Keyer, DVE,
// Colour Background, Screens, Aux, Stills and Memory pages.
#include "foundation/Property.h"
#include "gui/controls/PopUpTypeSelect.h"
#include "gui/controls/VirtualTableKeypad.h"
#include "gui/kit/ToolBox.h"
#include "gui/menus/wipe/WipesScreen.h"

#include "DveRig.h"
#include "UntakenPicksTable.h"

namespace untaken {
namespace mix_rows {

// The wipe's pattern as its grid and its bank's record show it.
std::string wipePattern(PageRig& rig) {
    const WipesScreen* page = untakenPage<WipesScreen>(rig);
    return untakenChecked(page->patternBox()->buttons()) + " " +
           page->bankProperties(0).at(WipesScreen::WipePattern)->value().toString().toStdString();
}

// Edge type Hard, then the edge knobs, unless the page kept them.
void wipeEdgeKnobs(PageRig& rig) {
    if (untakenHueKnob(rig))
        return;
    ASSERT_TRUE(rig.pressToolBar(WipesScreen::EdgeButton));
    ASSERT_TRUE(rig.selectRow(1));
    VirtualTableKeypad* edgeTypes = untakenPage<WipesScreen>(rig)->edgeTypeSelect();
    ASSERT_TRUE(PageRig::click(edgeTypes->button(VirtualTableKeypad::ApplyButton)));
    ASSERT_TRUE(rig.pressButtonBar(WipesScreen::EdgeWidthColorButton));
    rig.takeSent();
}

// Channel 1's window: a full-raster source in an output window of 960 x 540 (dveRigWindowText).
constexpr char kDveWindow[] = "0,0,960,540,0,0,1920,1080,0,0,960,540,0,0,0,0,1778,1.778";

// An interlaced output format, which the DVE page and the stills' field recall modes need.
const char* interlacedFormat() {
    static const std::string format = reportedFormatText("1920x1080i @59.94").toStdString();
    return format.c_str();
}

// The DVE cards ready, a knob page of channel 1 shown.
void dveKnobs(PageRig& rig, DVEScreen::KnobsBarBinding knobs) {
    for (int slot = 9; slot <= 10; ++slot)
        rig.window().cardStateRecord(MODULE_DVE, slot - 9)->iCardState = DveRig::kCardReady;
    auto* page = dynamic_cast<DVEScreen*>(rig.showPage(QString::fromLatin1(DveRig::kTitle)));
    ASSERT_NE(page, nullptr);
    dveRigSetKnobPage(page, knobs);
    rig.takeSent();
}

std::vector<ReportedTriple> dveChannel1(const char* property, const char* value) {
    return {{"", "ST_Slot", "9 2 6"},
            {"", "ST_DVECard", "0 2 0 2"},
            {"", "OS_Format", interlacedFormat()},
            {"6 9 1 1", "DVEW_Window", kDveWindow},
            {"6 9 1 1", property, value}};
}

// A recall mode chosen from the tool bar's list, as the operator does (the fields need an interlaced output).
void stillsRecallMode(PageRig& rig, int member) {
    ASSERT_TRUE(rig.pressToolBar(2));
    TouchButton* button = rig.toolBarButton(2);
    ASSERT_NE(button->popup(), nullptr);
    ASSERT_TRUE(PageRig::click(button->popup()->buttons().value(member)));
}

} // namespace mix_rows

namespace dve_rows {

// Channel 1 ready with its window, its border and shadow colours never reported.
std::vector<ReportedTriple> dveChannel1Window() {
    std::vector<ReportedTriple> held = mix_rows::dveChannel1("DVEW_Window", mix_rows::kDveWindow);
    held.pop_back();
    return held;
}

std::string knobValue(PageRig& r, int knob) {
    return r.knobButton(knob)->value().toString().toStdString();
}

} // namespace dve_rows

std::vector<UntakenPickCase> mixRows() {
    using Rig = PageRig;
    using namespace mix_rows;
    // clang-format off
    return {
        {"Wipe: pattern 5, never reported", "Wipe Menu", {}, nullptr,
         [](Rig& r) { Rig::click(untakenPage<WipesScreen>(r)->patternBox()->buttons().value(5)); }, wipePattern,
         "0 0", "5 5", true},
        {"Wipe: edge colour hue, never reported", "Wipe Menu", {}, wipeEdgeKnobs, [](Rig& r) { r.turnKnob(0, 1); },
         [](Rig& r) { return untakenKnob(r, 0); }, "0", "1", true},
        {"Keyer: type Chroma, never reported", "Keyer Menu", {}, nullptr,
         [](Rig& r) { r.toolBarButton(3)->sendValue(QVariant(EnumValue(QStringLiteral("Type"), 2))); },
         [](Rig& r) { return untakenEnumMember(r, 3); }, "Luma", "Chroma", true},
        {"Keyer: fill Matte, never reported", "Keyer Menu", {}, nullptr,
         [](Rig& r) { r.toolBarButton(5)->sendValue(QVariant(EnumValue(QStringLiteral("KeyFill"), 3))); },
         [](Rig& r) { return untakenEnumMember(r, 5); }, "Self", "Matte", true},
        // The external key is reported without a device; the DSK's pick is answered all the same.
        {"Keyer: the DSK's external key", "Keyer Menu", {{"", "KY_ExtDSK", "1"}},
         [](Rig& r) { ASSERT_TRUE(r.selectRow(4)); }, [](Rig& r) { r.pressToolBar(2); },
         [](Rig& r) { return untakenEnumMember(r, 2); }, "On", "Off", true},
        {"Keyer: matte hue, never reported", "Keyer Menu", {{"M/E 1, Key 1", "KY_FillType", "3"}},
         [](Rig& r) {
             if (!untakenHueKnob(r)) {
                 ASSERT_TRUE(r.pressButtonBar(5));
             }
         },
         [](Rig& r) { r.turnKnob(0, 1); }, [](Rig& r) { return untakenKnob(r, 0); }, "0", "1", true},
        {"DVE: channel 1's border hue", "DVE Menu", dveChannel1("DVEB_BorderColor", kUntakenGreen),
         [](Rig& r) { dveKnobs(r, DVEScreen::DVEKnobsBorder); }, [](Rig& r) { r.turnKnob(0, 1); },
         [](Rig& r) { return untakenKnob(r, 0); }, "120", "121", true},
        // A black shadow: level 0 on both the page's scales.
        {"DVE: channel 1's shadow luma", "DVE Menu", dveChannel1("DVEB_ShadowColor", "4096 32768 32768"),
         [](Rig& r) { dveKnobs(r, DVEScreen::DVEKnobsShadow); }, [](Rig& r) { r.turnKnob(2, 1); },
         [](Rig& r) { return r.knobButton(2)->value().toString().toStdString(); }, "0", "1", true},
        {"Colour background: hue, never reported", "Color Background Menu", {}, nullptr,
         [](Rig& r) { r.turnKnob(0, 1); }, [](Rig& r) { return untakenKnob(r, 0); }, "120", "121", true},
        {"Stills: buffer 1's recall mode", "Stills Menu",
         {{"", "OS_Format", interlacedFormat()}, {"0", "STL_RecallMode", "0"}}, nullptr,
         [](Rig& r) { stillsRecallMode(r, 1); }, [](Rig& r) { return untakenEnumMember(r, 2); },
         "Frame", "Field1", true},
        {"Stills: buffer 1's recall mode, never reported", "Stills Menu", {{"", "OS_Format", interlacedFormat()}},
         nullptr, [](Rig& r) { stillsRecallMode(r, 1); }, [](Rig& r) { return untakenEnumMember(r, 2); },
         "Frame", "Field1", true},
        // A colour never reported goes back to the one every key frame starts with.
        {"DVE: channel 1's border hue, never reported", "DVE Menu", dve_rows::dveChannel1Window(),
         [](Rig& r) { dveKnobs(r, DVEScreen::DVEKnobsBorder); }, [](Rig& r) { r.turnKnob(0, 1); },
         [](Rig& r) { return dve_rows::knobValue(r, 0); }, "120", "121", true},
        {"DVE: channel 1's shadow level, never reported", "DVE Menu", dve_rows::dveChannel1Window(),
         [](Rig& r) { dveKnobs(r, DVEScreen::DVEKnobsShadow); }, [](Rig& r) { r.turnKnob(2, 1); },
         [](Rig& r) { return dve_rows::knobValue(r, 2); }, "0", "1", true},
        // Grey 20000 is 33 per cent of white as the knob sends it and the reports show it (28 as a lightness).
        {"DVE: channel 1's shadow level of a grey", "DVE Menu", dveChannel1("DVEB_ShadowColor", "20000 32768 32768"),
         [](Rig& r) { dveKnobs(r, DVEScreen::DVEKnobsShadow); }, [](Rig& r) { r.turnKnob(2, 1); },
         [](Rig& r) { return dve_rows::knobValue(r, 2); }, "33", "34", true},
    };
    // clang-format on
}

} // namespace untaken
