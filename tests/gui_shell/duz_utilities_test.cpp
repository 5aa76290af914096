/*
 * Tests the bridge through which GUI code reaches the main window: sets go on to the controller
 * that the registered window holds, other calls to the window itself. A window registers itself
 * when constructed and unregisters when destroyed, so its scope in a test decides what the bridge
 * finds. Window and controller write down what arrives as text with "|" between the fields, and
 * the tests compare those lists. DuzApp must run before a window is made, because Qt needs an
 * application object before the first widget.
 */
#include "foundation/ControllerInterface.h"
#include "foundation/GuiControl.h"
#include "gui/kit/DUZUtilities.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

QApplication& DuzApp() {
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so all of them
    // are static. Later calls return the same object, since a process may have just one.
    static int argc = 1;
    static char name[] = "duz_utilities_test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

// Records the sets that reach it; onSet runs inside a set, as events the window processes meanwhile would.
class DuzRecordingController : public IControllerInterface {
public:
    void SetValue(QString device, QString property, QVariant value) override {
        // The set is recorded before onSet runs, so a set made from inside onSet finds this one
        // already in the list.
        sets.push_back(device.toStdString() + "|" + property.toStdString() + "|" + value.toString().toStdString());
        if (onSet)
            onSet();
    }
    void GetValue(QString, QString, QVariant*) override {}
    std::vector<std::string> sets;
    std::function<void()> onSet;
};

// The main window as the bridge sees it: a widget that is the registered GUI and holds a controller.
class WindowStandIn : public QWidget, public IGuiControlInterface {
public:
    WindowStandIn() { SetGUIControl(this); }
    // The destructor registers null whichever window is registered at the time, so the lifetimes
    // of two of these windows must not overlap.
    ~WindowStandIn() override { SetGUIControl(nullptr); }
    void FrameValueChanged(QString device, QString property, QVariant value) override {
        changes.push_back(device.toStdString() + "|" + property.toStdString() + "|" + value.toString().toStdString());
    }
    void SetFrameControlInterface(IControllerInterface* c) override { controller = c; }
    IControllerInterface* GetFrameControlInterface() override { return controller; }
    void ShowMenu(const QString& menu, const QStringList* parameters) override {
        // The "+" records just that a parameter list was passed, not what it holds.
        menus.push_back(menu.toStdString() + (parameters != nullptr ? "+" : ""));
    }
    void ShowGlobalMessage(const QString& message, const QString& title, int severity, bool close) override {
        messages.push_back(message.toStdString() + "|" + title.toStdString() + "|" + std::to_string(severity) + "|" +
                           std::to_string(close));
    }
    // Not owned; the tests keep the controller as a local variable and attach it themselves.
    IControllerInterface* controller = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> menus;
    std::vector<std::string> messages;
};

TEST(DUZUtilities, beforeTheWindowExistsNothingHappens) {
    DuzApp();
    DuzRecordingController controller;
    // With no window registered there is no controller to ask for, so this set is dropped. The
    // test depends on earlier tests having destroyed their windows.
    DUZUtilities::FrameSetValue("M/E 1", "TransitionCut", 0);
    EXPECT_EQ(DUZUtilities::GetTouchScreenWindowObj(), nullptr);
    EXPECT_EQ(DUZUtilities::GetGlobalPopup(), nullptr);
    EXPECT_EQ(DUZUtilities::GetTopLevelPopup(), nullptr);
    DUZUtilities::ShowGlobalMessage("text", "title", 13, true);
    DUZUtilities::HideGlobalMessage();
    EXPECT_EQ(GetDUZData(), nullptr);
    WindowStandIn window;
    window.controller = &controller;
    EXPECT_TRUE(controller.sets.empty()) << "not remembered";
    EXPECT_EQ(DUZUtilities::GetTouchScreenWindowObj(), &window);
}

TEST(DUZUtilities, setsReachTheControllerInOrder) {
    DuzApp();
    WindowStandIn window;
    DuzRecordingController controller;
    window.SetFrameControlInterface(&controller);
    DUZUtilities::FrameSetValue("M/E 1", "TransitionRate", 30);
    DUZUtilities::FrameSetValue("", "COMM", 1);
    // An empty device name is passed on as it is and leaves the first field empty; numbers turn
    // into text through QVariant.
    EXPECT_EQ(controller.sets, (std::vector<std::string>{"M/E 1|TransitionRate|30", "|COMM|1"}));
}

// A set made while another one is inside the controller goes in once that one has returned, not in the middle of it
// and not never; the next set goes through as before.
TEST(DUZUtilities, aSetDuringAnotherIsSentOnceItHasReturned) {
    DuzApp();
    WindowStandIn window;
    DuzRecordingController controller;
    window.SetFrameControlInterface(&controller);
    std::size_t sentWhenNestedReturned = 0;
    controller.onSet = [&] {
        // The hook runs for the nested set too, when the list already holds two. Without this
        // check each set sent would cause another one.
        if (controller.sets.size() != 1)
            return;
        DUZUtilities::FrameSetValue("M/E 2", "WP_Type", 4);
        sentWhenNestedReturned = controller.sets.size();
    };
    DUZUtilities::FrameSetValue("M/E 1", "KY_Gain", "0.50");
    // Only the outer set is in the list when the nested call returns, so the nested call came back
    // without having sent anything. Its set follows before the outer call returns, which makes
    // two.
    EXPECT_EQ(sentWhenNestedReturned, 1U);
    EXPECT_EQ(controller.sets, (std::vector<std::string>{"M/E 1|KY_Gain|0.50", "M/E 2|WP_Type|4"}));
    DUZUtilities::FrameSetValue("M/E 2", "WP_Size", 50);
    EXPECT_EQ(controller.sets.back(), "M/E 2|WP_Size|50");
}

TEST(DUZUtilities, withoutAControllerNothingIsSentAndTheNextSetWorks) {
    DuzApp();
    WindowStandIn window;
    DUZUtilities::FrameSetValue("M/E 1", "TransitionCut", 0);
    DuzRecordingController controller;
    window.SetFrameControlInterface(&controller);
    DUZUtilities::FrameSetValue("M/E 1", "TransitionCut", 0);
    // One and not two: the set made without a controller was neither kept for later nor did it
    // leave the bridge busy, which would have held back this one.
    EXPECT_EQ(controller.sets.size(), 1U);
}

TEST(DUZUtilities, windowCallsAreForwarded) {
    DuzApp();
    WindowStandIn window;
    DUZUtilities::FrameValueChanged("DSK", "KY_Clip", "0.25");
    const QStringList parameters{"a"};
    DUZUtilities::ShowMenu("System", &parameters);
    DUZUtilities::ShowGlobalMessage("Memory register is locked.", "<B>Memory Store</B>", 13, false);
    DUZUtilities::ShowGlobalMessage(QString("m"), QString("t"), 6, true);
    EXPECT_EQ(window.changes, (std::vector<std::string>{"DSK|KY_Clip|0.25"}));
    EXPECT_EQ(window.menus, (std::vector<std::string>{"System+"}));
    // The last two fields are the severity and the close flag, which to_string writes as 0 or 1.
    // The markup in the title arrives unchanged.
    EXPECT_EQ(window.messages,
              (std::vector<std::string>{"Memory register is locked.|<B>Memory Store</B>|13|0", "m|t|6|1"}));
}

TEST(DUZUtilities, productNameAndHardwareButtons) {
    EXPECT_EQ(GetProductName(), "ZRV-5104 GUI");
    EXPECT_EQ(getZRVHWType(), CTRL_HW_ZRV530);
    // The cases sit on both sides of each limit. Button 21 tells type 0 from type 1, while 61 and
    // 71 are valid for both and their neighbours 62 and 70 for neither; type 2 refuses even 0 and
    // 20.
    const struct {
        int type;
        int button;
        bool valid;
    } cases[] = {
        {0, 20, true},  {0, 21, false}, {0, 60, false}, {0, 61, true},  {0, 62, false}, {0, 70, false},
        {0, 71, true},  {1, 21, true},  {1, 61, true},  {1, 62, false}, {1, 70, false}, {1, 71, true},
        {2, 0, false},  {2, 20, false},
    };
    for (const auto& c : cases) {
        setZRVHWType(static_cast<eCtrlHWType>(c.type));
        EXPECT_EQ(isButtonValidForZRVHWType(static_cast<eButtonNumIdxType>(c.button)), c.valid)
            << "type " << c.type << " button " << c.button;
    }
    // The hardware type outlives the test, so it is put back to the value expected at the start.
    setZRVHWType(CTRL_HW_ZRV530);
}

} // namespace
