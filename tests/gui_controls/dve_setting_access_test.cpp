/*
 * Checks how DVE settings are read from the GUI cache and sent to the controller by property name.
 * A read looks up the channel or key frame record and returns the field with its own type; a send
 * reads the cached value, adds it if the new value is a step, keeps the result within the limits
 * and passes it to the controller's SetValue. No call is given the cache or the window, so a test
 * creates both before it sends. The last test covers the rule that decides whether a channel may
 * be adjusted.
 */
#include "gui/controls/DVESettingAccess.h"

#include "foundation/ControllerInterface.h"
#include "foundation/GuiControl.h"
#include "gui/controls/CardDVEChannelInfo.h"
#include "support/FakeGuiData.h"
#include "support/MessageCapture.h"

#include <QMetaType>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr SlotNumber kDVESlot = static_cast<SlotNumber>(9);

// The GUI cache with channel 1 of the DVE in slot 9 and its first key frame.
class DVECache : public FakeGuiData {
public:
    // Channels and key frames count from 1, so key frame 1 is keyFrames[0]. Any other slot or
    // channel gives null, like a record that was never cached.
    CardDVEChannelInfo* getDVEMapPointer(SlotNumber slot, unsigned char channel) override {
        return hasChannel && slot == kDVESlot && channel == 1 ? &channelRecord : nullptr;
    }
    DVEKeyFrameInfo* getDVEKeyFramePointer(SlotNumber slot, unsigned char channel, unsigned char keyFrame) override {
        return hasKeyFrame && slot == kDVESlot && channel == 1 && keyFrame == 1 ? &channelRecord.keyFrames[0] : nullptr;
    }
    CardDVEChannelInfo channelRecord;
    // The two switches are independent, so a test can have a key frame without its channel,
    // although both live in the same record.
    bool hasChannel = true;
    bool hasKeyFrame = true;
};

// The window as the GUI bridge reaches it, with a controller that records the sets.
class RecordingWindow : public IGuiControlInterface, public IControllerInterface {
public:
    // Registers itself for the length of a test. The destructor has to take the pointer back, or a
    // later send would reach a destroyed window.
    RecordingWindow() { SetGUIControl(this); }
    ~RecordingWindow() override { SetGUIControl(nullptr); }
    void FrameValueChanged(QString, QString, QVariant) override {}
    // The same object plays both parts: the code under test asks the GUI for its controller and
    // gets this window back, so SetValue below records what is sent.
    IControllerInterface* GetFrameControlInterface() override { return this; }
    void SetValue(QString device, QString property, QVariant value) override {
        sets.push_back({device.toStdString(), property.toStdString(), value});
    }
    void GetValue(QString, QString, QVariant*) override {}
    struct Set {
        std::string device;
        std::string property;
        QVariant value;
    };
    std::vector<Set> sets;
};

TEST(DVESettingAccess, readsTheCachedValueWithItsType) {
    DVECache cache;
    // A reference into the cache, so the values set through it are the ones the calls below read.
    DVEKeyFrameInfo& keyFrame = cache.channelRecord.keyFrames[0];
    keyFrame.fBorderWidth = 2.5F;
    keyFrame.uStrobeRate = 7;
    keyFrame.video.hue = 120;
    cache.channelRecord.sharpness = -3;
    struct Case {
        bool color;
        const char* property;
        QMetaType::Type type;
        double value;
    };
    // Sharpness is kept in the channel record, the other three in the key frame. 2.5 has an exact
    // float form, so it can be compared as a double without tolerance.
    const Case cases[] = {
        {false, "DVEB_BorderWidth", QMetaType::Float, 2.5},
        {false, "DVEKF_AdvHVStbRate", QMetaType::UInt, 7},
        {false, "DVEKF_AdvSharpness", QMetaType::Short, -3},
        {true, "DVEV_Hue", QMetaType::Short, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        const QVariant v = c.color ? GetDVEColorSetting(kDVESlot, 1, 1, c.property)
                                   : GetDVEGenericKFSetting(kDVESlot, 1, 1, c.property);
        EXPECT_EQ(v.typeId(), c.type);
        EXPECT_DOUBLE_EQ(v.toDouble(), c.value);
    }
}

TEST(DVESettingAccess, missingRecordsAndUnknownNamesGiveAnInvalidValue) {
    DVECache cache;
    cache.hasChannel = false;
    // The key frame exists, the channel does not: a channel setting has no value.
    EXPECT_FALSE(GetDVEGenericKFSetting(kDVESlot, 1, 1, "DVEKF_AdvSharpness").isValid());
    EXPECT_TRUE(GetDVEGenericKFSetting(kDVESlot, 1, 1, "DVEKF_Opacity").isValid());
    MessageCapture capture;
    EXPECT_FALSE(GetDVEColorSetting(kDVESlot, 1, 1, "DVEV_Gamma").isValid());
    EXPECT_TRUE(capture.Contains("WARNING!!! GetDVEColorSetting() called but not handled DVEV_Gamma")) << capture.All();
    // Now the key frame is missing as well, and a setting stored in it has no value either.
    cache.hasKeyFrame = false;
    EXPECT_FALSE(GetDVEGenericKFSetting(kDVESlot, 1, 1, "DVEB_BorderWidth").isValid());
}

TEST(DVESettingAccess, sendsTheValueOrTheStepKeptInRange) {
    DVECache cache;
    // The starting point of the relative rows: a step of 3 makes 98, a step of 10 makes 105, which
    // is cut to 100.
    cache.channelRecord.keyFrames[0].fOpacity = 95.0F;
    RecordingWindow window;
    struct Case {
        const char* name;
        QVariant value;
        QVariant minimum;
        QVariant maximum;
        bool relative;
        double sent;
    };
    // The minimum is tested first, and a value raised to it is not compared with the maximum
    // again. With the limits 50 and 20 the value 10 therefore becomes 50, while 60, which is not
    // below 50, is cut to 20.
    const Case cases[] = {
        {"absolute", 40, 0, 100, false, 40},
        {"a step from the cached value", 3, 0, 100, true, 98},
        {"a step beyond the maximum", 10, 0, 100, true, 100},
        {"below the minimum: the minimum itself", -5, 0, 100, false, 0},
        {"a minimum above the maximum, value below it", 10, 50, 20, false, 50},
        {"a minimum above the maximum, value above it", 60, 50, 20, false, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.sets.clear();
        SendDVEGenericKFSetting(kDVESlot, 1, 1, "DVEKF_Opacity", c.value, c.minimum, c.maximum, c.relative);
        ASSERT_EQ(window.sets.size(), 1U);
        // The device name ends in the slot, 9, followed by channel and key frame, both 1.
        EXPECT_EQ(window.sets[0].device, "6 9 1 1");
        EXPECT_EQ(window.sets[0].property, "DVEKF_Opacity");
        EXPECT_DOUBLE_EQ(window.sets[0].value.toDouble(), c.sent);
    }
}

// Every send reads the current value first, so a property the reader does not handle is reported, and still sent.
TEST(DVESettingAccess, anAbsoluteSendOfAnUnhandledPropertyIsReportedAndSent) {
    DVECache cache;
    RecordingWindow window;
    const struct {
        bool color;
        const char* property;
        const char* warning;
    } cases[] = {
        {true, "DVEV_Gamma", "WARNING!!! GetDVEColorSetting() called but not handled DVEV_Gamma"},
        {false, "DVEKF_Unknown", "WARNING!!! GetDVEGenericKFSetting() called but not handled DVEKF_Unknown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.property);
        window.sets.clear();
        // A new capture for each row, so the warning of the first row cannot satisfy the check of
        // the second.
        MessageCapture capture;
        if (c.color)
            SendDVEColorSetting(kDVESlot, 1, 1, c.property, 5, 0, 10, false);
        else
            SendDVEGenericKFSetting(kDVESlot, 1, 1, c.property, 5, 0, 10, false);
        EXPECT_TRUE(capture.Contains(c.warning)) << capture.All();
        ASSERT_EQ(window.sets.size(), 1U);
        // The value 5 lies within 0 to 10 and passes unchanged, although the reader knows nothing
        // of the property.
        EXPECT_EQ(window.sets[0].value.toInt(), 5);
    }
}

// Without a cached value a knob step would be sent as if it were the value: it is refused instead.
TEST(DVESettingAccess, aStepWithoutACachedValueIsRefused) {
    DVECache cache;
    // With the key frame gone the hue has no cached value for a step to start from.
    cache.hasKeyFrame = false;
    RecordingWindow window;
    MessageCapture capture;
    SendDVEColorSetting(kDVESlot, 1, 1, "DVEV_Hue", 2, 0, 359, true);
    EXPECT_TRUE(window.sets.empty());
    EXPECT_TRUE(capture.Contains("no cached value")) << capture.All();
    // An absolute value needs no cached one.
    SendDVEColorSetting(kDVESlot, 1, 1, "DVEV_Hue", 400, 0, 359, false);
    ASSERT_EQ(window.sets.size(), 1U);
    // The limits hold without a cached value too: 400 is cut to 359.
    EXPECT_EQ(window.sets[0].value.toInt(), 359);
}

TEST(DVESettingAccess, adjustmentIsBarredOnlyWhileArmedToAFollowedTransition) {
    struct Case {
        bool record;
        int tBarME;
        bool ignore;
        bool armed;
        bool allowed;
    };
    // A missing record and a T-bar number of 0 both allow adjustment, the latter even when armed.
    // With number 1 an armed channel is barred and an unarmed one allowed, but the ignore flag
    // bars the unarmed one as well.
    const Case cases[] = {
        {false, 0, false, false, true}, {true, 0, false, true, true},  {true, 1, false, true, false},
        {true, 1, false, false, true},  {true, 1, true, false, false},
    };
    for (const Case& c : cases) {
        CardDVEChannelInfo channel;
        channel.iTBarME = c.tBarME;
        channel.bTBarIgnore = c.ignore;
        channel.bArmed = c.armed;
        // The null pointer stands for a channel without a cached record, which the function has to
        // accept.
        EXPECT_EQ(AllowDVEAdjustment(c.record ? &channel : nullptr), c.allowed)
            << c.record << c.tBarME << c.ignore << c.armed;
    }
}

} // namespace
