/*
 * Runs five frame commands on one bare Frame and checks that each returns 0 and prints a fixed
 * text on standard output, or nothing at all. The cases sit in a table that a single loop works
 * through in order.
 */
#include "frame/Frame.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <string>

namespace {

// The frame's own commands reach the controller's root only to be shown.
TEST(FrameCommandOperations, saveInstallAndResetAreOnlyShownOnStandardOutput) {
    Frame frame;
    const struct {
        const char* name;
        std::function<int(Frame&)> run;
        std::string shown;
    } cases[] = {
        {"Reset", [](Frame& f) { return f.Reset(static_cast<eResetType>(2)); }, "Frame::Reset 2"},
        {"Install", [](Frame& f) { return f.Install("FrameTarball.tar.gz"); }, "FrameTarball.tar.gz"},
        {"SaveSettings", [](Frame& f) { return f.SaveSettings("settings"); }, "settings"},
        {"SaveSettingsWithoutText", [](Frame& f) { return f.SaveSettings(nullptr); }, ""},
        {"ShutDown", [](Frame& f) { return f.ShutDown(); }, ""},
    };
    for (const auto& c : cases) {
        // Capturing starts again for each case, so the comparison sees that command's text alone.
        testing::internal::CaptureStdout();
        EXPECT_EQ(c.run(frame), 0) << c.name;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.shown) << c.name;
    }
}

} // namespace
