// The memory family: the memory registers page on the touch-screen window with a few registers reported, in mode
// 0, in store mode with the enables of SYS and of OUT, and with the advanced tool bar.
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/VerticalToolBar.h"
#include "gui/menus/memory/MemoryScreen.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/scenes/SceneKit.h"
#include "support/scenes/SceneRegistry.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <memory>
#include <vector>

namespace {

using namespace picture;

struct Report {
    const char* device;
    const char* property;
    const char* value;
};

const Report kRegisters[] = {
    {"", "FrameConnection", "127.0.0.1 1"},
    {"All", "MEM_Info", "1,1,0,1,Opening"},
    {"All", "MEM_Info", "2,1,1,0,News desk"},
    {"All", "MEM_Info", "3,1,0,12,Weather wall and studio"},
    // A description as long as the keyboard takes.
    {"All", "MEM_Info", "5,1,0,0,Morning Show Wide Wall Opening"},
    {"3", "MEM_Module", "1,1,2,1,1,1,1,1,2,1"},
    {"6", "MEM_Module", "2,2,2,1,1"},
};

// The window's bars where its layout puts them, the memory page in the page area, the registers reported and the
// page's register chosen; `drive` then presses what the scene shows.
template <class Drive> std::unique_ptr<QWidget> memoryWindow(const char* selected, const char* mode, Drive drive) {
    auto window = pageWindow();
    auto* page = new MemoryScreen(window.get());
    showPage(page);
    for (const Report& r : kRegisters)
        window->FrameValueChanged(QString::fromLatin1(r.device), QString::fromLatin1(r.property), QString::fromLatin1(r.value));
    window->FrameValueChanged(QStringLiteral("Num"), QStringLiteral("MEM_Action"), QString::fromLatin1(selected));
    window->FrameValueChanged(QStringLiteral("Mode"), QStringLiteral("MEM_Action"), QString::fromLatin1(mode));
    QCoreApplication::processEvents();
    drive(*page);
    QCoreApplication::processEvents();
    return window;
}

TouchButton* toolBar(MemoryScreen& page, int index) {
    return page.hToolBar()->buttons().at(index);
}

std::unique_ptr<QWidget> memoryMenu() {
    return memoryWindow("2", "0", [](MemoryScreen&) {});
}

std::unique_ptr<QWidget> memoryStoreSysEnables() {
    return memoryWindow("1", "1", [](MemoryScreen& page) {
        touch(toolBar(page, 6));
        touch(page.moduleToolBox()->buttons().at(3));
    });
}

std::unique_ptr<QWidget> memoryStoreOutEnables() {
    return memoryWindow("2", "1", [](MemoryScreen& page) {
        touch(toolBar(page, 6));
        touch(page.moduleToolBox()->buttons().at(6));
    });
}

std::unique_ptr<QWidget> memoryAdvanced() {
    return memoryWindow("2", "0", [](MemoryScreen& page) { touch(toolBar(page, 8)); });
}

const SceneFamily kMemoryScenes(100, {
                                         {"memory-menu", memoryMenu},
                                         {"memory-store-sys-enables", memoryStoreSysEnables},
                                         {"memory-store-out-enables", memoryStoreOutEnables},
                                         {"memory-advanced", memoryAdvanced},
                                     });

} // namespace
