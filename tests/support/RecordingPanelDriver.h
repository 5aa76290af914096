#pragma once

#include "link/PanelDriverStub.h"
#include "panel/HWPanel.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

// Stands in for the hardware-panel driver while it lives: every lamp, LED, button display, text screen and fader-LED
// call that reaches the panel facade is logged in order as one line of text, so that a test reads what the operator
// would see on the panel. Calls may come from timer threads, so the log is guarded.
//
//   "lamp <kind> <instance> <object> <index> <opacity>,<red>,<green>,<blue> <mode>"   kind: aux custom emem hme me
//   "led <kind> <instance> <object> <index> on|off"
//   "button-lcd <type> <instance> <display> top|bottom '<text>' now|later"
//   "label-lcd <type> <instance> <screen> top|bottom <column> '<text>'"
//   "lcd-color <type> <instance> <display> <opacity>,<red>,<green>,<blue>"
//   "lcd-font <type> <instance> <display> <font> <divider>"
//   "lcd-update <type> <instance>"
//   "tbar-leds <type> <instance> <position> <direction>"
class RecordingPanelDriver : public PanelOutputDriverIF {
public:
    // Behind the given facade, the program's by default.
    explicit RecordingPanelDriver(HWPanel* panel = GetHWPanel()) : m_pPanel(panel) {
        if (m_pPanel != nullptr)
            m_pPanel->SetPanelDriver(this);
    }
    ~RecordingPanelDriver() override {
        if (m_pPanel != nullptr)
            m_pPanel->SetPanelDriver(nullptr);
    }
    RecordingPanelDriver(const RecordingPanelDriver&) = delete;
    RecordingPanelDriver& operator=(const RecordingPanelDriver&) = delete;

    int SetButtonColors(int instance, eAUXObj object, int index, tagRGBA color, unsigned mode) override {
        return Lamp("aux", instance, object, index, color, mode);
    }
    int SetButtonColors(int instance, eCustomObj object, int index, tagRGBA color, unsigned mode) override {
        return Lamp("custom", instance, object, index, color, mode);
    }
    int SetButtonColors(int instance, eEMEMObj object, int index, tagRGBA color, unsigned mode) override {
        return Lamp("emem", instance, object, index, color, mode);
    }
    int SetButtonColors(int instance, eHalfMixerObj object, int index, tagRGBA color, unsigned mode) override {
        return Lamp("hme", instance, object, index, color, mode);
    }
    int SetButtonColors(int instance, eMixerObj object, int index, tagRGBA color, unsigned mode) override {
        return Lamp("me", instance, object, index, color, mode);
    }
    int SetLEDState(int instance, eHalfMixerObj object, int index, bool on) override {
        return Led("hme", instance, object, index, on);
    }
    int SetLEDState(int instance, eMixerObj object, int index, bool on) override {
        return Led("me", instance, object, index, on);
    }
    int SetLCDText(int instance, ePanelType type, int display, eButtonLCDRow row, const char* text, bool now) override {
        return Add("button-lcd " + Where(type, instance) + " " + std::to_string(display) + " " + Row(row) + " '" +
                   text + "' " + (now ? "now" : "later"));
    }
    int SetLCDText(int instance, ePanelType type, int screen, eLabelLCDRow row, unsigned char column,
                   const char* text) override {
        return Add("label-lcd " + Where(type, instance) + " " + std::to_string(screen) + " " + Row(row) + " " +
                   std::to_string(column) + " '" + text + "'");
    }
    int SetLCDTextBackgroundColor(int instance, ePanelType type, int display, tagRGBA color, bool) override {
        return Add("lcd-color " + Where(type, instance) + " " + std::to_string(display) + " " + Color(color));
    }
    int SetLCDTextFontAndDivider(int instance, ePanelType type, int display, bool font, int divider) override {
        return Add("lcd-font " + Where(type, instance) + " " + std::to_string(display) + " " + std::to_string(font) +
                   " " + std::to_string(divider));
    }
    int UpdateAllButtonLCDs(int instance, ePanelType type) override {
        return Add("lcd-update " + Where(type, instance));
    }
    int UpdateTBarSliderLEDs(ePanelType type, int instance, int position, eTBARDirection direction, bool) override {
        return Add("tbar-leds " + Where(type, instance) + " " + std::to_string(position) + " " +
                   std::to_string(static_cast<int>(direction)));
    }

    std::vector<std::string> Calls() const {
        std::lock_guard guard(m_guard);
        return m_calls;
    }
    // The calls that begin with the prefix ("label-lcd", "lamp me 0").
    std::vector<std::string> Calls(const std::string& prefix) const {
        std::vector<std::string> matching;
        for (const std::string& call : Calls())
            if (call.rfind(prefix, 0) == 0)
                matching.push_back(call);
        return matching;
    }
    void Clear() {
        std::lock_guard guard(m_guard);
        m_calls.clear();
    }

private:
    int Add(std::string call) {
        std::lock_guard guard(m_guard);
        m_calls.push_back(std::move(call));
        return 0;
    }
    int Lamp(const char* kind, int instance, int object, int index, tagRGBA color, unsigned mode) {
        return Add(std::string("lamp ") + kind + " " + std::to_string(instance) + " " + std::to_string(object) + " " +
                   std::to_string(index) + " " + Color(color) + " " + std::to_string(mode));
    }
    int Led(const char* kind, int instance, int object, int index, bool on) {
        return Add(std::string("led ") + kind + " " + std::to_string(instance) + " " + std::to_string(object) + " " +
                   std::to_string(index) + (on ? " on" : " off"));
    }
    static std::string Where(ePanelType type, int instance) {
        return std::to_string(static_cast<int>(type)) + " " + std::to_string(instance);
    }
    static std::string Row(int row) { return row == 0 ? "top" : "bottom"; }
    static std::string Color(tagRGBA c) {
        return std::to_string(c.opacity) + "," + std::to_string(c.red) + "," + std::to_string(c.green) + "," +
               std::to_string(c.blue);
    }

    HWPanel* m_pPanel;
    mutable std::mutex m_guard;
    std::vector<std::string> m_calls;
};
