// What the program's main-loop host passes on to the GUI.
#include "panel/ProgramMainLoopHost.h"

#include "support/MessageCapture.h"
#include "support/RecordingGui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class MessageRecordingGui : public RecordingGui {
public:
    void ShowMessage(const char* text, const char* title, int kind) override {
        shown.push_back(std::to_string(kind) + " " + title + ": " + text);
    }
    std::vector<std::string> shown;
};

// The main loop's progress reaches the GUI's message window, and the empty message that ends it too; it goes to no
// log, with or without a GUI.
TEST(ProgramMainLoopHost, showsTheMainLoopsProgressOnTheGui) {
    MessageCapture log;
    ProgramMainLoopHost host;
    host.ShowMessage(QStringLiteral("Before the GUI"), QStringLiteral("Initializing"), 7);
    MessageRecordingGui gui;
    host.ShowMessage(QStringLiteral("Attempt connection to ZRV-5300. Please wait...."), QStringLiteral("Initializing"),
                     7);
    host.ShowMessage(QString(), QString(), 6);
    EXPECT_EQ(gui.shown, (std::vector<std::string>{"7 Initializing: Attempt connection to ZRV-5300. Please wait....",
                                                   "6 : "}));
    EXPECT_FALSE(log.Contains("Before the GUI")) << log.All();
    EXPECT_FALSE(log.Contains("Attempt connection")) << log.All();
}

} // namespace
