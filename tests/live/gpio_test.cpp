/*
 * Checks the manager that sits between the live GPIO, the frame and the GUI. States coming from
 * the frame arrive as a mask in event text, are split into single bits, kept, and shown on the GUI
 * one by one. Switching an output goes the other way: all eight states are sent to the frame, and
 * the GUI is told the outcome. The GUI is reached through a global pointer, which the fixture sets
 * before each test and clears after it.
 */
#include "foundation/GuiControl.h"
#include "live/GPIO.h"
#include "live/GPIOMgr.h"
#include "support/MessageCapture.h"
#include "support/XmlFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class FakeGUI : public IGuiControlInterface {
public:
    // Flattens each call to one string, such as "1 DG_SetGpi 1", so that order and content can be
    // compared together.
    void FrameValueChanged(QString device, QString property, QVariant value) override {
        changes.push_back((device + " " + property + " " + value.toString()).toStdString());
    }
    std::vector<std::string> changes;
};

class GpioFrame : public GPIOFrameIF {
public:
    explicit GpioFrame(FrameSubjectInterface* subject) : m_subject(subject) {}
    FrameSubjectInterface* GetGPIOSubject() override { return m_subject; }
    // The array comes without a length, so it must hold eight states; index 0 is output 1. The
    // attempt is recorded even when result is an error, so sent lists what was tried, not what was
    // accepted.
    int SetGPO(bool* outputs) override {
        std::string states;
        for (int i = 0; i < 8; ++i)
            states += outputs[i] ? '1' : '0';
        sent.push_back(states);
        return result;
    }
    std::vector<std::string> sent;
    int result = SYS_OK;

private:
    FrameSubjectInterface* m_subject;
};

// The leftmost character belongs to number 1, the reverse of written binary: "1010" becomes 1 on,
// 2 off, 3 on, 4 off.
std::vector<std::string> Changes(const char* property, const std::string& states) {
    std::vector<std::string> changes;
    for (size_t i = 0; i < states.size(); ++i)
        changes.push_back(std::to_string(i + 1) + " " + property + " " + states[i]);
    return changes;
}

class GPIOManager : public testing::Test {
protected:
    void SetUp() override {
        SetGUIControl(&gui);
        ASSERT_EQ(manager.RegisterObservers(&frame), SYS_OK);
    }
    // The GUI is a member of the fixture, so the global pointer must be dropped before the fixture
    // is destroyed.
    void TearDown() override { SetGUIControl(nullptr); }

    int Apply(const char* section) {
        GPIOHandler handler;
        auto store = ParseStore(section);
        return handler.ProcessXMLSettings(*store, nullptr, &gpio);
    }

    // Declaration order matters here: gpio is built over status, and frame hands out gpio as its
    // subject.
    GPIOStatus status;
    GPIO gpio{status};
    GpioFrame frame{&gpio};
    FakeGUI gui;
    GPIOMgr manager;
};

TEST_F(GPIOManager, frameStatesReachTheGUIAndTheRecord) {
    // Mask 5 has bits 0 and 2 set, which are inputs 1 and 3. All four inputs are reported,
    // including those that are off.
    EXPECT_EQ(Apply("<GPIO Num=\"0\"><GPIState>5</GPIState></GPIO>"), SYS_OK);
    EXPECT_EQ(gui.changes, Changes("DG_SetGpi", "1010"));
    EXPECT_EQ(status.GetGPIState(), 5u);
    EXPECT_TRUE(manager.GetGPI(3));

    gui.changes.clear();
    // 129 is 128 + 1, so outputs 8 and 1 are on.
    EXPECT_EQ(Apply("<GPIO Num=\"0\"><GPOState>129</GPOState></GPIO>"), SYS_OK);
    EXPECT_EQ(gui.changes, Changes("DG_SetGpo", "10000001"));
    EXPECT_TRUE(frame.sent.empty()) << "states the frame reports are not sent back";
}

TEST_F(GPIOManager, refusesMasksOutOfRangeWithItsErrorLines) {
    // Four inputs make 16 the first input mask out of range, and eight outputs do the same for
    // 256. Event 422 logs its mask before the range check, hence two lines; empty text shows up
    // there as 0xFFFFFFFF. An unknown event such as 500 is ignored with SYS_OK.
    const struct {
        eFrameListenerEvent event;
        const char* text;
        int result;
        std::vector<std::string> lines;
    } cases[] = {
        {422,
         "16",
         SYS_RANGE,
         {"GPIOMgr::GPIOSTATE_INPUT Event 0x10", "GPIOMgr::ObserverUpdate: Event 422, Error -9994"}},
        {421, "256", SYS_RANGE, {"GPIOMgr::ObserverUpdate: Event 421, Error -9994"}},
        {421, "-1", SYS_RANGE, {"GPIOMgr::ObserverUpdate: Event 421, Error -9994"}},
        {422,
         "",
         SYS_RANGE,
         {"GPIOMgr::GPIOSTATE_INPUT Event 0xFFFFFFFF", "GPIOMgr::ObserverUpdate: Event 422, Error -9994"}},
        {500, "1", SYS_OK, {}},
    };
    for (const auto& c : cases) {
        // ObserverUpdate takes writable text, so the literal is copied first.
        std::string text = c.text;
        MessageCapture capture;
        EXPECT_EQ(manager.ObserverUpdate(c.event, text.data()), c.result) << c.event << " " << c.text;
        // A fatal check, because the loop below indexes the messages by the expected count.
        ASSERT_EQ(capture.Messages().size(), c.lines.size()) << capture.All();
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_NE(capture.Messages()[i].find(c.lines[i]), std::string::npos) << capture.All();
    }
    EXPECT_TRUE(gui.changes.empty());
    for (int n = 1; n <= 8; ++n)
        EXPECT_FALSE(manager.GetGPO(n));
}

TEST_F(GPIOManager, switchingAnOutputSendsAllEightToTheFrameThenTellsTheGUI) {
    EXPECT_EQ(manager.SetGPO(9, true, true), SYS_RANGE);
    EXPECT_EQ(manager.SetGPO(0, true, true), SYS_RANGE);
    EXPECT_TRUE(frame.sent.empty());
    EXPECT_TRUE(gui.changes.empty());

    EXPECT_EQ(manager.SetGPO(1, true, true), SYS_OK);
    // With the last argument false the output is kept and shown but not sent; it travels with the
    // next send, as the final 1 of "11000001" below shows.
    EXPECT_EQ(manager.SetGPO(8, true, false), SYS_OK);
    EXPECT_EQ(frame.sent, std::vector<std::string>{"10000000"});
    EXPECT_EQ(gui.changes, (std::vector<std::string>{"1 DG_SetGpo 1", "8 DG_SetGpo 1"}));

    // The link is down: the output the frame never got is shown as it was, and not kept as set.
    frame.result = SYS_LINK_CLOSED;
    gui.changes.clear();
    EXPECT_EQ(manager.SetGPO(2, true, true), SYS_LINK_CLOSED);
    EXPECT_EQ(frame.sent.back(), "11000001");
    EXPECT_EQ(gui.changes, std::vector<std::string>{"2 DG_SetGpo 0"}) << "the button stays lit";
    EXPECT_FALSE(manager.GetGPO(2));

    // The link is back: the next output switched sends only what was given.
    frame.result = SYS_OK;
    EXPECT_EQ(manager.SetGPO(3, true, true), SYS_OK);
    // Outputs 1 and 8 were kept from before and 3 is new; output 2 is 0 because its failed switch
    // was rolled back.
    EXPECT_EQ(frame.sent.back(), "10100001");
}

TEST_F(GPIOManager, openingTheDiagnosticsPageShowsEveryStoredState) {
    manager.SetGPO(3, true, false);
    // Mask 8 is bit 3, so input 4.
    manager.UpdateGPI(8);
    gui.changes.clear();
    EXPECT_EQ(manager.InitMenuGPIO(), SYS_OK);
    // Outputs are expected before inputs, with the ones that are off included.
    auto expected = Changes("DG_SetGpo", "00100000");
    const auto inputs = Changes("DG_SetGpi", "0001");
    expected.insert(expected.end(), inputs.begin(), inputs.end());
    EXPECT_EQ(gui.changes, expected);
}

TEST_F(GPIOManager, keepsStatesWhileThereIsNoGUI) {
    SetGUIControl(nullptr);
    EXPECT_EQ(manager.UpdateGPI(2), SYS_OK);
    // Mask 4 is bit 2, which is output 3.
    EXPECT_EQ(manager.UpdateGPO(4), SYS_OK);
    EXPECT_TRUE(gui.changes.empty());
    EXPECT_TRUE(manager.GetGPI(2));
    EXPECT_TRUE(manager.GetGPO(3));
}

TEST_F(GPIOManager, registersOnceAndNeedsAFrame) {
    // SetUp has already registered the manager, so this second call is the duplicate. It is noted
    // on standard output, still answers SYS_OK, and leaves one observer.
    testing::internal::CaptureStdout();
    EXPECT_EQ(manager.RegisterObservers(&frame), SYS_OK);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "RegisterObserver: catch duplicate");
    EXPECT_EQ(gpio.GetObserverCount(), 1);

    GPIOMgr lonely;
    MessageCapture capture;
    EXPECT_EQ(lonely.RegisterObservers(nullptr), SYS_MISSING_IF);
    // A frame that has no subject is refused in the same way as no frame at all.
    GpioFrame noSubject(nullptr);
    EXPECT_EQ(lonely.RegisterObservers(&noSubject), SYS_MISSING_IF);
    EXPECT_TRUE(capture.Contains("GPIOMgr can't find frame"));
    EXPECT_EQ(lonely.SetGPO(1, true, true), SYS_OK) << "without a frame nothing is sent";
}

TEST(GPIOMgrGlobal, isOneInstance) {
    EXPECT_NE(GetGPIOMgr(), nullptr);
    EXPECT_EQ(GetGPIOMgr(), GetGPIOMgr());
}

TEST(LiveGPIO, commandsAreTheFramesBusiness) {
    GPIOStatus status;
    GPIO gpio(status);
    EXPECT_EQ(gpio.SetGPO(1), 0);
    EXPECT_EQ(gpio.ClearGPO(1), 0);
}

} // namespace
