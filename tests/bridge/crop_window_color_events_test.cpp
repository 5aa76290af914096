/*
 * Checks how the observer turns window and video colour events into a device, a property and a
 * value for the GUI. Two tables drive it, one for whole geometry records and one for single
 * settings. Both run row by row through the shared rig, and an empty list means the event must
 * leave the GUI untouched.
 */
#include "ObserverRig.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kGeometry = "1 2 3 4 5 6 7 8 9 10 11 12 0.5 0 0.25 1 2 1.777778";
// The same eighteen numbers as the GUI gets them: joined by commas, with the thirteenth to
// sixteenth printed to six decimals, so 0.5 becomes 0.500000, while the seventeenth stays the
// whole number 2.
constexpr const char* kRecord = "1,2,3,4,5,6,7,8,9,10,11,12,0.500000,0.000000,0.250000,1.000000,2,1.777778";

TEST(CropWindowEvents, cropsAndWindowsGoAsOneRecord) {
    struct Case {
        int event;
        // A string rather than a pointer, because some rows join their address fields to the
        // shared geometry.
        std::string text;
        std::vector<GuiChange> expected;
    };
    const Case cases[] = {
        {115, "0 1 3 1 10 20 700 480", {{"1 1 3 1", "INC_NIC_Window", "10,20,700,480"}}},
        {115, "0 1 3 1 10 20 700", {}},
        // A universal input on card 0, channel 2, DVI.
        {116, std::string("1 1 2 3 ") + kGeometry, {{"2 3 2 3", "INC_UIC_Window", kRecord}}},
        {117, std::string("1 2 1 1 2 ") + kGeometry, {{"6 10 1 2", "DVEW_Window", kRecord}}},
        // The output channel's fourth and fifth fields do not reach the GUI.
        {118, std::string("1 3 2 7 9 ") + kGeometry, {{"3 13 2", "UOCW_Window", kRecord}}},
        {118, "1 3 2 7 9 1 2 3", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.event) + " " + c.text);
        EXPECT_EQ(ObservedGuiChanges(c.event, c.text), c.expected);
    }
}

// The first field names the owner and is renumbered for the device: 0 becomes 1, 1 becomes 2, 2
// becomes 0, 13 becomes 6 and 15 becomes 3. The slot passes unchanged. Output devices leave out
// the fourth field, and gamma is shown with two decimals, so 2.5 reads 2.50. An owner without the
// setting gives no change, as with invert mode on owner 0.
TEST(VideoColorEvents, eachOwnerHasItsPropertyFamily) {
    struct Case {
        int event;
        const char* text;
        std::vector<GuiChange> expected;
    };
    const Case cases[] = {
        // Output card 1, channel 2 keeps the brightness colon.
        {119, "15 12 2 1 100", {{"3 12 2", "OCC_Brightness:", "100"}}},
        {119, "3 12 2 1 100", {}},
        {127, "2 8 2 1 50", {{"0 8 2 1", "INV_Saturation", "50"}}},
        {127, "0 1 3 1 50", {{"1 1 3 1", "INV_Saturation", "50"}}},
        {120, "1 1 2 3 -5", {{"2 3 2 3", "INV_RedBrightness", "-5"}}},
        {120, "13 9 1 2 -5", {{"6 9 1 2", "DVEV_RedBright", "-5"}}},
        {129, "13 10 2 1 1.250000", {{"6 10 2 1", "DVEV_Gamma", "1.25"}}},
        {129, "13 10 2 1 1.000000", {{"6 10 2 1", "DVEV_Gamma", "1.00"}}},
        {129, "15 11 1 1 2.5", {{"3 11 1", "OCC_Gamma", "2.50"}}},
        {131, "13 9 1 1 1", {{"6 9 1 1", "DVEV_InvertMode", "1"}}},
        {131, "0 1 1 1 1", {}},
        {132, "15 11 1 1 1", {}},
        {132, "13 9 2 2 1", {{"6 9 2 2", "DVEV_MonoMode", "1"}}},
        {130, "15 11 1 1 1", {}},
        {130, "0 2 1 1 1", {{"1 2 1 1", "INV_Colorspace", "1"}}},
        {128, "15 14 1 1 1", {}},
        {128, "15 13 1 1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.event) + " " + c.text);
        EXPECT_EQ(ObservedGuiChanges(c.event, c.text), c.expected);
    }
}

} // namespace
