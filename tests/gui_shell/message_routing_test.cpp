#include "foundation/ControllerInterface.h"
#include "gui/kit/TouchButton.h"
#include "gui/shell/messages/MessageRouting.h"
#include "gui/shell/messages/MessageWindow.h"

#include "support/GuiApplication.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <memory>
#include <vector>

namespace {

// Answers the panel-lock question as told.
class LockAnswer : public IControllerInterface {
public:
    void SetValue(QString, QString, QVariant) override {}
    // Writes only for an empty device name with this one property. For any other query the
    // caller's QVariant stays as it was, so no answer is made up.
    void GetValue(QString device, QString property, QVariant* value) override {
        if (device.isEmpty() && property == "HWUserPanelLock")
            *value = answer;
    }
    QVariant answer; // invalid: no answer
};

// The main window as routing sees it: two message windows that hide without a reset.
class RoutingWindow : public QWidget, public IMessageRoutingWindow {
public:
    RoutingWindow() : global(new MessageWindow(this)), topLevel(new MessageWindow(this)) {
        setGeometry(0, 0, 800, 600);
    }
    IControllerInterface* GetFrameControlInterface() override { return &controller; }
    MessageWindow* GetGlobalPopup() override { return global; }
    MessageWindow* GetTopLevelPopup() override { return topLevel; }
    void HideGlobalMessage() override { global->hide(); }
    void HideTopLevelMessage() override { topLevel->hide(); }

    LockAnswer controller;
    MessageWindow* global;
    MessageWindow* topLevel;
};

class MessageRoutingTest : public ::testing::Test {
protected:
    // The application must exist before any QWidget is built, so the window is made in the
    // constructor body and not in a member initialiser.
    MessageRoutingTest() {
        ensureGuiApplication();
        window = std::make_unique<RoutingWindow>();
    }
    void route(const char* property, const char* value, const char* device = "") {
        MessageRouting::handleMessageWindowDisplay(*window, device, property, value);
    }
    void screenMessage() { window->global->display("Saved", "Memory", eSeverityNote, true); }
    bool globalUp() const { return window->global->isVisible(); }
    bool topUp() const { return window->topLevel->isVisible(); }

    std::unique_ptr<RoutingWindow> window;
};

TEST_F(MessageRoutingTest, initialisingNoticeReplacesAMessageAndGoesWhenTheFrameIsReady) {
    screenMessage();
    route("FrameStatus", "0", "any device");
    ASSERT_TRUE(globalUp());
    EXPECT_EQ(window->global->titleLabel()->text(), "ZRV-5300 Initializing");
    EXPECT_EQ(window->global->firstMessageLabel()->text(), "Waiting for initialization to complete...");
    EXPECT_EQ(window->global->severity(), eSeverityNoteBusy);
    EXPECT_TRUE(window->global->closeButton()->isVisible());
    EXPECT_EQ(window->global->ownerProperty(), "FrameStatus");

    route("FrameStatus", "1");
    EXPECT_FALSE(globalUp());

    // A screen's own message has no owner: the frame being ready leaves it up.
    screenMessage();
    route("FrameStatus", "1");
    EXPECT_TRUE(globalUp());
}

TEST_F(MessageRoutingTest, processingNoticeIsShownOnceAndGoesWhenReady) {
    route("FrameStatus", "2");
    ASSERT_TRUE(topUp());
    EXPECT_EQ(window->topLevel->titleLabel()->text(), "ZRV-5300 Processing");
    EXPECT_EQ(window->topLevel->firstMessageLabel()->text(), "Waiting for processing to complete...");
    // Overwrites the owner by hand so that a second display is noticed: showing the notice again
    // would replace the marker.
    window->topLevel->setOwnerProperty("marker");
    route("FrameStatus", "2");
    EXPECT_EQ(window->topLevel->ownerProperty(), "marker"); // not shown again, so not reset
    EXPECT_FALSE(globalUp());

    route("FrameStatus", "7");
    EXPECT_FALSE(topUp());
}

TEST_F(MessageRoutingTest, connectionEndsOwnedNoticesAndItsLossEndsUnownedOnes) {
    route("FrameStatus", "0");
    // The value is a name, a space and a state. State 1 takes down the notice owned by
    // FrameStatus, while state 0 takes down a message without an owner and leaves the owned notice
    // up.
    route("FrameConnection", "ZRV-5300 1");
    EXPECT_FALSE(globalUp());

    screenMessage();
    route("FrameConnection", "ZRV-5300 0");
    EXPECT_FALSE(globalUp());

    route("FrameStatus", "0");
    route("FrameConnection", "ZRV-5300 0");
    EXPECT_TRUE(globalUp());
    // A state that is not a number counts as lost.
    screenMessage();
    route("FrameConnection", "ZRV-5300 up");
    EXPECT_FALSE(globalUp());
}

TEST_F(MessageRoutingTest, valuesItCannotReadChangeNothing) {
    struct Case {
        const char* property;
        const char* value;
    };
    const std::vector<Case> cases = {
        {"FrameStatus", "abc"},
        {"FrameStatus", "-1"},
        {"FrameStatus", ""},
        {"FrameConnection", "ZRV-5300"},
        {"FrameConnection", "ZRV-5300 7"},
        {"framestatus", "1"},
        {"FrameStatusX", "1"},
        {"KY_Gain", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.property) + " " + c.value);
        // Both notices go up again in each round, so a case that hid one cannot affect the next,
        // and a bad value has something to hide on either window.
        route("FrameStatus", "0");
        route("FrameStatus", "2");
        route(c.property, c.value);
        EXPECT_TRUE(globalUp());
        EXPECT_TRUE(topUp());
        EXPECT_EQ(window->global->ownerProperty(), "FrameStatus");
    }
}

TEST_F(MessageRoutingTest, lockedPanelShowsAndHidesNothing) {
    route("FrameStatus", "0");
    window->controller.answer = QString("LOCK_ON");
    route("FrameStatus", "1");
    route("FrameConnection", "ZRV-5300 1");
    EXPECT_TRUE(globalUp());
    route("FrameStatus", "2");
    EXPECT_FALSE(topUp());
    // Hidden directly, not through routing, so that the next status 0 would have to show the
    // window and the lock is seen to stop that too.
    window->global->hide();
    route("FrameStatus", "0");
    EXPECT_FALSE(globalUp());

    // Any other answer, or none, is unlocked.
    window->controller.answer = QString("LOCK_OFF");
    route("FrameStatus", "2");
    EXPECT_TRUE(topUp());
}

} // namespace
