// The static aux lookup the screens page reads every aux through: indexes 0 to 29 are the window's cache entries
// of aux 1 to 30; anything else, a negative index too, is none.
#include "foundation/CtrlBusElement.h"
#include "gui/menus/auxmenu/AuxScreen.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/MessageCapture.h"
#include "support/PageRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(AuxScreen, getAuxInfoAnswersTheCacheEntryOfAnIndexInRange) {
    PageRig rig;
    const struct {
        int index;
        bool found;
        const char* logged; // the debug line, or none
    } cases[] = {{0, true, nullptr},
                 {29, true, nullptr},
                 {30, false, "parameter 30 out of range in GetAuxInfo"},
                 {-1, false, "parameter -1 out of range in GetAuxInfo"},
                 {256, false, "parameter 256 out of range in GetAuxInfo"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        MessageCapture capture;
        CtrlAuxOutElement* entry = AuxScreen::GetAuxInfo(c.index);
        EXPECT_EQ(capture.Messages(),
                  c.logged != nullptr ? std::vector<std::string>{c.logged} : std::vector<std::string>{});
        if (c.found)
            EXPECT_EQ(entry, rig.window().getAUXOutputPointer(static_cast<unsigned char>(c.index)));
        else
            EXPECT_EQ(entry, nullptr);
    }
}

} // namespace
