// Feeds reported (device, property, value) triples to the touch-screen window, as the bridge reports the frame's
// values: through the window's dispatcher into its cache of frame state and on to the menu pages. The window is
// built once, offscreen, with the program's menu pages; the input is lines in groups of three.
#include "FuzzSupport.h"

#include "gui/menus/MenuPages.h"
#include "gui/shell/TouchScreenWindow.h"
#include "support/GuiApplication.h"

#include <QString>
#include <QVariant>

namespace {

TouchScreenWindow& Window() {
    static TouchScreenWindow* window = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        fuzz::DataDirectory();
        ensureGuiApplication();
        registerMenuPages();
        // Never destroyed, as the application under it.
        return new TouchScreenWindow(nullptr);
    }();
    return *window;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TouchScreenWindow& window = Window();
    const std::vector<std::string> lines = fuzz::Lines(fuzz::Bytes(data, size), 24);
    for (size_t i = 0; i + 2 < lines.size(); i += 3)
        window.FrameValueChanged(QString::fromLatin1(lines[i]), QString::fromLatin1(lines[i + 1]),
                                 QVariant(QString::fromLatin1(lines[i + 2])));
    return 0;
}
