// Rows of the one table of picks the frame never took (UntakenPicksTable.h).
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/multiviewer/SystemMVRLayoutScreen.h"
#include "gui/menus/widescreen/SystemWidescreenSetupScreen.h"
#include "gui/menus/widescreen/SystemWidescreenTypeSelectScreen.h"
#include "gui/shell/MenuScreen.h"

#include "UntakenPicksTable.h"

namespace untaken {
namespace system_rows {

SystemWidescreenSetupScreen* widescreenSetup() {
    auto* page = dynamic_cast<SystemWidescreenSetupScreen*>(
        MenuScreen::getScreen(QStringLiteral("System Menu > Widescreen Setup")));
    if (page == nullptr)
        ADD_FAILURE() << "no widescreen setup page";
    return page;
}

} // namespace system_rows

std::vector<UntakenPickCase> systemRows() {
    using Rig = PageRig;
    using namespace system_rows;
    // clang-format off
    return {
        {"Multiviewer layout 3, the link lost", "System Menu > Multiviewer > Select Layout", {{"", "MVR_Layout", "0"}},
         nullptr,
         [](Rig& r) { Rig::click(untakenPage<SystemMVRLayoutScreen>(r)->singleBox()->buttons().value(3)); },
         [](Rig& r) { return untakenChecked(untakenPage<SystemMVRLayoutScreen>(r)->singleBox()->buttons()); },
         "0", "3", true},
        {"Widescreen type 2, the link lost", "System Menu > Widescreen Setup",
         {{"0", "WS_TYPE", "1"}},
         [](Rig& r) {
             // The two output cards, which the next connection reports again.
             for (const ReportedTriple& card : std::vector<ReportedTriple>{{"", "ST_Slot", "11 2 3"},
                                                                           {"", "ST_UOCCard", "0 2 0 2"},
                                                                           {"", "ST_Slot", "12 2 3"},
                                                                           {"", "ST_UOCCard", "1 2 0 2"}})
                 r.report(card.device, card.property, QString::fromLatin1(card.value));
             ASSERT_TRUE(r.pressToolBar(0));
         },
         [](Rig&) { Rig::click(widescreenSetup()->typePage()->typeButton(2)); },
         [](Rig&) {
             QList<TouchButton*> buttons;
             for (int type = 0; type < 6; ++type)
                 buttons.append(widescreenSetup()->typePage()->typeButton(type));
             return untakenChecked(buttons);
         },
         "1", "2", true},
    };
    // clang-format on
}

} // namespace untaken
