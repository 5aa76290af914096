// Applies a received frame document to the frame model as the status link does after framing, with the model-to-GUI
// bridge observing the model and the touch-screen window attached: every change the document makes reaches the
// window's dispatcher, its cache of frame state and the menu pages. The model, the bridge and the window are built
// once, offscreen, and keep their state from one input to the next, as a running controller does; the input is one
// document's text.
#include "FuzzFrame.h"

#include "bridge/MenuCtrlInterface.h"
#include "foundation/UserInterface.h"
#include "gui/menus/MenuPages.h"
#include "gui/shell/TouchScreenWindow.h"
#include "link/ReceiveParser.h"
#include "panel/CtrlMain.h"
#include "support/GuiApplication.h"

#include <QCoreApplication>

#include <string>

namespace {

struct ReportGround {
    ReportGround() {
        // The bridge passes nothing on without the panel hub; the hub's own sections are not registered, so the
        // panel's logic is not driven.
        SetCtrlMainMgr(&hub);
        GetMenuCtrlInterface()->RegisterObservers();
        registerMenuPages();
        // Built after the frame's quiet GUI, so that the window is the GUI the bridge reports to.
        window = new TouchScreenWindow(nullptr);
        fuzz::Check(GetGUIControl() == window);
    }

    // The frame's links are never opened, so that what the model sends in answer is dropped.
    fuzz::FrameGround frame;
    CtrlMain hub;
    // The endpoint the status link applies its documents through.
    tag_eSysErrors made = SYS_OK;
    UserInterface endpoint{UI_TYPE_NONE, 0, 0, 0, nullptr, &made};
    TouchScreenWindow* window = nullptr;
};

// Never destroyed: the controller's threads and statics may still reach it at exit.
ReportGround& Ground() {
    static auto* ground = [] {
        // The widget application and the data directory come before the model.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        fuzz::DataDirectory();
        ensureGuiApplication();
        return new ReportGround;
    }();
    return *ground;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReportGround& ground = Ground();
    // The parser hands its documents over terminated.
    const std::string document(fuzz::Bytes(data, size));
    ApplyFrameDocument(&ground.endpoint, document);
    // Whatever the pages deferred runs before the next document, as the event loop would run it.
    QCoreApplication::processEvents();
    return 0;
}
