// Rows of the one table of picks the frame never took (UntakenPicksTable.h): the Transition, Wipe, Keyer, DVE,
// Colour Background, Screens, Aux, Stills and Memory pages.
#include "foundation/Property.h"
#include "gui/controls/PopUpTypeSelect.h"
#include "gui/controls/VirtualTableKeypad.h"
#include "gui/kit/ToolBox.h"
#include "gui/menus/screens/ScreensScreen.h"
#include "gui/menus/transition/TransSetupSubScreen.h"
#include "gui/menus/transition/TransitionScreen.h"
#include "gui/menus/wipe/WipesScreen.h"

#include "UntakenPicksTable.h"

namespace untaken {
namespace mix_rows {

std::string knobText(PageRig& rig, int knob) {
    return rig.knobButton(knob)->value().toString().toStdString();
}

// Screens 2 and 6 (aux indexes 1 and 5) selected alone, their rates on the knob.
void selectScreens2And6(PageRig& rig) {
    ASSERT_TRUE(rig.pressToolBar(6)); // Unselect All
    ASSERT_TRUE(PageRig::click(untakenPage<ScreensScreen>(rig)->view(2)->button));
    ASSERT_TRUE(PageRig::click(untakenPage<ScreensScreen>(rig)->view(6)->button));
    rig.takeSent();
}

// Auxes 3 and 6 (indexes 2 and 5), both fed by the M/E card's mixer output 1.
const std::vector<ReportedTriple> kAuxMixers = {
    {"", "ST_MECard", "0 2 0 0"},
    {"", "AUX_OutMap", "3|1|8|0|0|Cam A"},
    {"", "AUX_OutMap", "6|1|8|0|0|Cam A2"},
    {"0 8 1", "AUX_OutMixerType", "1"},
};

std::vector<ReportedTriple> auxMixersAnd(std::vector<ReportedTriple> more) {
    std::vector<ReportedTriple> all = kAuxMixers;
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

// Aux Trans Setup with aux indexes 2 and 5 selected.
void auxTransSetup2And5(PageRig& rig) {
    ASSERT_TRUE(rig.pressToolBar(7));
    auto* setup = untakenPage<TransSetupSubScreen>(rig);
    ASSERT_TRUE(PageRig::click(setup->auxButton(2)));
    ASSERT_TRUE(PageRig::click(setup->auxButton(5)));
    rig.takeSent();
}

// The wipe's pattern as its grid and its bank's record show it.
std::string wipePattern(PageRig& rig) {
    const WipesScreen* page = untakenPage<WipesScreen>(rig);
    return untakenChecked(page->patternBox()->buttons()) + " " +
           page->bankProperties(0).at(WipesScreen::WipePattern)->value().toString().toStdString();
}

} // namespace mix_rows

std::vector<UntakenPickCase> mixRows() {
    using Rig = PageRig;
    using namespace mix_rows;
    // clang-format off
    return {
        {"Wipe: pattern 5, never reported", "Wipe Menu", {}, nullptr,
         [](Rig& r) { Rig::click(untakenPage<WipesScreen>(r)->patternBox()->buttons().value(5)); }, wipePattern,
         "0 0", "5 5", true},
        {"Keyer: type Chroma, never reported", "Keyer Menu", {}, nullptr,
         [](Rig& r) { r.toolBarButton(3)->sendValue(QVariant(EnumValue(QStringLiteral("Type"), 2))); },
         [](Rig& r) { return untakenEnumMember(r, 3); }, "Luma", "Chroma", true},
        {"Keyer: fill Matte, never reported", "Keyer Menu", {}, nullptr,
         [](Rig& r) { r.toolBarButton(5)->sendValue(QVariant(EnumValue(QStringLiteral("KeyFill"), 3))); },
         [](Rig& r) { return untakenEnumMember(r, 5); }, "Self", "Matte", true},
    };
    // clang-format on
}

} // namespace untaken
