#include "ObserverRig.h"

#include "frame/Frame.h"
#include "support/MessageCapture.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Without a frame there is no format to read.
TEST(VideoFormatEvents, formatChangesNeedTheFrame) {
    for (const char* text : {"0 32 0 0 1", "1 2 0 1 3", "2 3 2 1 1"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(ObservedGuiChanges(16, text).empty());
    }
}

TEST(VideoFormatEvents, eachOwnerSendsItsWholeFormatRecord) {
    StartFrameMgr();
    struct Case {
        const char* text;
        const char* device; // null: nothing is sent
        const char* property;
    };
    const Case cases[] = {
        {"0 32 0 0 1", "", "OS_Format"},
        {"1 2 0 1 3", "2 3 2 3", "INC_Format"}, // DVI input of card 0, channel 1
        {"1 2 4 0 2", "2 7 1 2", "INC_Format"},
        {"1 2 1 0 1", "2 4 1 1", "INC_Format"},
        {"1 1 0 0 1", nullptr, nullptr}, // a native input card has no format of its own
        {"1 2 0 0 4", nullptr, nullptr}, // no such connector
        {"2 3 2 1 1", "3 13 2", "UOC_Format"},
        {"2 3 3 0 1", nullptr, nullptr}, // no fourth output card
        {"2 3 0 2 1", nullptr, nullptr},
        {"3 3 0 0 1", nullptr, nullptr},
        {"0 32 0 0", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto changes = ObservedGuiChanges(16, c.text);
        if (c.device == nullptr) {
            EXPECT_TRUE(changes.empty());
            continue;
        }
        ASSERT_EQ(changes.size(), 1U);
        EXPECT_EQ(changes[0].device, c.device);
        EXPECT_EQ(changes[0].property, c.property);
        const QStringList record = QString::fromStdString(changes[0].value).split(QLatin1Char(','));
        ASSERT_EQ(record.size(), 18) << changes[0].value;
        // Frequencies and ratios with six decimals.
        for (int fractional : {6, 11, 14}) {
            EXPECT_EQ(record[fractional].section(QLatin1Char('.'), 1).size(), 6) << record[fractional].toStdString();
        }
    }
}

TEST(VideoFormatEvents, edidNamesGoToTheInputsDevice) {
    struct Case {
        const char* text;
        std::vector<GuiChange> expected;
    };
    const Case cases[] = {
        {"1|1|2|3|Wide Monitor", {{"2 3 2 3", "INC_EDIDFormat", "Wide Monitor"}}},
        {"1|2|1|2|", {{"2 4 1 2", "INC_EDIDFormat", ""}}},
        // The receivers split at the bar: the name goes on up to its first one.
        {"1|1|1|3|Left|Right", {{"2 3 1 3", "INC_EDIDFormat", "Left"}}},
        {"1|1|1|3", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MessageCapture capture;
        EXPECT_EQ(ObservedGuiChanges(17, c.text), c.expected);
        // The cut is the handler's rule, not a fault it reports.
        EXPECT_FALSE(capture.Contains("separator")) << capture.All();
    }
}

} // namespace
