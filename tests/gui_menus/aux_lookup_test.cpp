// The static aux lookup the screens page reads every aux through: indexes 0 to 29 are the window's cache entries
// of aux 1 to 30; anything else, a negative index too, is none.
#include "foundation/CtrlBusElement.h"
#include "gui/menus/auxmenu/AuxScreen.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/PageRig.h"

#include <gtest/gtest.h>

namespace {

TEST(AuxScreen, getAuxInfoAnswersTheCacheEntryOfAnIndexInRange) {
    PageRig rig;
    const struct {
        int index;
        bool found;
    } cases[] = {{0, true}, {29, true}, {30, false}, {-1, false}, {256, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        CtrlAuxOutElement* entry = AuxScreen::GetAuxInfo(c.index);
        if (c.found)
            EXPECT_EQ(entry, rig.window().getAUXOutputPointer(static_cast<unsigned char>(c.index)));
        else
            EXPECT_EQ(entry, nullptr);
    }
}

} // namespace
