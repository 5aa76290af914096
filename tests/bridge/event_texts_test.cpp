// A name in a live object's event text is UTF-8, as the frame link and the data store give it: the page is told it
// character for character.
#include "ObserverRig.h"

#include <gtest/gtest.h>

namespace {

TEST(EventTexts, aNameBeyondAsciiReachesThePageAsItWasNamed) {
    struct Case {
        int event;
        const char* text; // UTF-8
        GuiChange expected;
    };
    const Case cases[] = {
        {555, "3|1|CAM\u00C9", {"4", "MVR_UMDText", "CAM\u00C9"}},
        {555, "3|1|\u20AC1", {"4", "MVR_UMDText", "\u20AC1"}},
        {414, "0|8|2|CAM\u00C9|1", {"0 8 3", "AUX_OutCardName", "CAM\u00C9"}},
        {414, "4|11|3|\u20AC1|0", {"4 11 4", "AUX_OutCardPvwName", "\u20AC1"}},
        {201, "1|2|CAM\u00C9", {"6 9 2 1", "DVE_Name", "CAM\u00C9"}},
        {702, "5|CAM\u00C9 \u20AC", {"5", "STL_StoreName", "CAM\u00C9 \u20AC"}},
        {650, "2|R\u00C9GIE \u20AC", {"2", "WS_SET_NAME", "R\u00C9GIE \u20AC"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.event) + " " + c.text);
        EXPECT_EQ(ObservedGuiChanges(c.event, c.text), std::vector<GuiChange>{c.expected});
    }
}

// A text that is not UTF-8 (a byte of 8-bit text) is still read one character per byte, as before.
TEST(EventTexts, bytesThatAreNotUtf8AreReadAsEightBitText) {
    EXPECT_EQ(ObservedGuiChanges(702, "5|CAM\xC9"), (std::vector<GuiChange>{{"5", "STL_StoreName", "CAM\u00C9"}}));
}

} // namespace
