// The GUI the program's own start-up builds, run against a fake frame on loopback.
#include "ControllerProgram.h"
#include "ProgramOnFakeFrame.h"

#include "foundation/GuiControl.h"
#include "frame/FrameController.h"
#include "gui/shell/TouchScreenMainFrame.h"
#include "gui/shell/TouchScreenWindow.h"
#include "support/FakeFrame.h"
#include "support/GuiApplication.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The program builds the GUI, which writes its appearance settings file: every test of this program keeps that
// file in a temporary directory, never in the user's own.
class GuiSettingsInTemporaryDirectory : public ::testing::Environment {
public:
    void SetUp() override {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, guiSettingsDirectory().path());
    }
};

[[maybe_unused]] const auto* const g_guiSettings =
    ::testing::AddGlobalTestEnvironment(new GuiSettingsInTemporaryDirectory);

TEST(ProgramGui, startUpShowsTheHostWindowAndHandsTheGuiItsController) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(ProgramTestArgc(), ProgramTestArgv());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FakeFrame fake;
    ASSERT_TRUE(fake.IsListening()) << fake.ErrorText();
    ASSERT_TRUE(PrepareProgramData(dir.path(), fake.GetPorts()));
    {
        ControllerProgram program(QuickProgramOptions());
        program.Start(app);

        TouchScreenMainFrame* host = TouchScreenMainFrame::_instance;
        ASSERT_NE(host, nullptr);
        EXPECT_TRUE(host->isVisible());
        EXPECT_EQ(host->windowTitle(), "Orvel: ZRV-5104 GUI");
        TouchScreenWindow* window = TouchScreenWindow::_instance;
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window, host->touchScreen());
        EXPECT_EQ(GetGUIControl(), static_cast<IGuiControlInterface*>(window));
        EXPECT_NE(dynamic_cast<FrameController*>(window->GetFrameControlInterface()), nullptr)
            << "the GUI sends its sets to the controller, not to its own placeholder";

        program.Shutdown();
        EXPECT_NE(TouchScreenMainFrame::_instance, nullptr) << "the GUI outlives the shutdown steps";
    }
    EXPECT_EQ(TouchScreenMainFrame::_instance, nullptr);
    EXPECT_EQ(TouchScreenWindow::_instance, nullptr);
    EXPECT_EQ(GetGUIControl(), nullptr);
}

} // namespace
