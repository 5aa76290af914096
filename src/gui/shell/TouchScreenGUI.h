#pragma once

#include <memory>

class TouchScreenMainFrame;

// The GUI as the controller's start-up creates it: the host window, built and shown at once, with the touch-screen
// window inside it. The host window lives as long as this object and is reached through it (or through
// TouchScreenMainFrame::_instance), so no global of its own is needed.
class TouchScreenGUI {
public:
    TouchScreenGUI();
    ~TouchScreenGUI();
    TouchScreenGUI(const TouchScreenGUI&) = delete;
    TouchScreenGUI& operator=(const TouchScreenGUI&) = delete;

    void show();
    void hide();
    TouchScreenMainFrame* mainFrame() const { return w.get(); }

private:
    std::unique_ptr<TouchScreenMainFrame> w;
};
