/*
 * Calls the text helpers behind the event handling directly with literal input, so no GUI, frame
 * or panel hub is needed. The checks cover three directions: numbers into device names, numbers
 * into two-decimal text, and event text back into separate fields.
 */
#include "bridge/MenuCtrlInterface.h"
#include "bridge/events/EventHelpers.h"
#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each row goes through both the buffer-filling and the string-returning function, which must
// agree. A universal input's number is raised by two (2 becomes 4), an output channel drops the
// connector, and keyframe number 65535 prints as -1 while the same sub-number stays 65535.
TEST(InputDeviceString, byParentKind) {
    const struct {
        eInputTypeParent parent;
        unsigned short number;
        unsigned short sub;
        tag_eConnectorType connector;
        const char* device;
    } cases[] = {
        {INPUT_TYPE_PARENT_UNIVERSAL_INPUT, 2, 1, CONNECTOR_DVI, "2 4 1 3"},
        {INPUT_TYPE_PARENT_NATIVE_INPUT, 3, 8, CONNECTOR_BNC, "1 3 8 1"},
        {INPUT_TYPE_PARENT_UO_CHANNEL, 12, 2, CONNECTOR_DVI, "3 12 2"},
        {INPUT_TYPE_PARENT_DSK, 8, 1, CONNECTOR_HD15, "0 8 1 2"},
        {INPUT_TYPE_PARENT_KEYFRAME, 65535, 65535, CONNECTOR_DVI, "0 -1 65535 3"},
    };
    for (const auto& c : cases) {
        char text[kInputDeviceTextSize] = {};
        TranslateInputTypeParentToString(c.parent, c.number, c.sub, c.connector, text);
        EXPECT_STREQ(text, c.device);
        EXPECT_EQ(InputDeviceString(c.parent, c.number, c.sub, c.connector).toStdString(), c.device);
    }
}

TEST(EventHelpers, keyDevicesByPanelType) {
    // Panel type 0 ignores both indexes. Type 1 counts them from 1, so (1, 0, 1) is "M/E 1, Key
    // 2".
    EXPECT_EQ(KeyDeviceString(0, 5, 5).value_or(""), "DSK");
    EXPECT_EQ(KeyDeviceString(1, 0, 1).value_or(""), "M/E 1, Key 2");
    EXPECT_EQ(KeyDeviceString(1, 1, 0).value_or(""), "M/E 2, Key 1");
    EXPECT_FALSE(KeyDeviceString(2, 0, 0).has_value());
}

TEST(EventHelpers, valueForms) {
    EXPECT_EQ(TwoDecimalText(0.5).toString(), "0.50");
    EXPECT_EQ(TwoDecimalText(12.345f).toString(), "12.35");
    EXPECT_EQ(TwoDecimalText(-3).toString(), "-3.00");
}

TEST(EventHelpers, fieldsAreReadTheWayScanfReadsThem) {
    const auto full = ReadIntFields<3>("1 -2 3 4");
    EXPECT_TRUE(full.Complete());
    EXPECT_EQ(full[0], 1);
    EXPECT_EQ(full[1], -2);
    EXPECT_EQ(full[2], 3);
    // Reading stops at the x, so the 9 behind it is not reached and the count stays 2.
    const auto cut = ReadIntFields<4>("7 8 x 9");
    EXPECT_EQ(cut.count, 2);
    EXPECT_FALSE(cut.Complete());
    EXPECT_EQ(cut[2], 0) << "unread fields hold 0";
    EXPECT_EQ(ReadIntFields<2>("").count, 0);
    EXPECT_EQ(ReadIntFields<2>(nullptr).count, 0);
    const auto fractions = ReadFloatFields<2>("0.25 1.5");
    EXPECT_TRUE(fractions.Complete());
    EXPECT_FLOAT_EQ(fractions[1], 1.5f);

    // The empty part between the two bars is kept, so later fields do not move up.
    const QStringList parts = SplitBarFields("3||CAM 1|x");
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[1], "");
    EXPECT_EQ(parts[2], "CAM 1");
}

} // namespace
