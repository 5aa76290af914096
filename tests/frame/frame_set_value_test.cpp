#include "frame/Frame.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Names that some test of the chain takes stay silent (their branch decides); the rest are reported as ignored.
TEST(FrameSetValue, onlyNamesNoTestTakesAreReportedAsIgnored) {
    auto frame = std::make_unique<Frame>();
    struct Case {
        const char* property;
        bool ignored;
    };
    const Case cases[] = {
        {"UOCW_Window", false},    // exact test, although it also begins with "UOC"
        {"uocw_window", true},     // the tests are case-sensitive
        {"Assign", false},         // a family prefix alone: taken, nothing done
        {"DVE_Unknown", false},    // prefix family without that member
        {"KY_NoSuchProperty", false},
        {"TransitionAnything", false},
        {"ING_ActiveConn", false}, // reached after "TP_" and "INV_"
        {"ING_Other", true},       // the other crosspoint-input names are exact
        {"", true},
        {"WSX_Screen", true},
    };
    for (const Case& c : cases) {
        MessageCapture capture;
        frame->SetValue("1", c.property, QVariant(0));
        const std::string report = std::string("Frame::SetValue ") + c.property + " ignored!";
        EXPECT_EQ(capture.Contains(report), c.ignored) << "'" << c.property << "': " << capture.All();
    }
}

} // namespace
