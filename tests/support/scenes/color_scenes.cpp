// The colour family: the colour-background page on the touch-screen window with its four backgrounds reported
// (background 1 and 3 selected in turn, Learn armed), and the colour picker pop-up over a sheet.
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/VerticalToolBar.h"
#include "gui/menus/color/ColorBackgroundScreen.h"
#include "gui/menus/color/ColorPickerPopUp.h"
#include "gui/menus/color/ColorPickerWheel.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/scenes/SceneKit.h"
#include "support/scenes/SceneRegistry.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <memory>

namespace {

using namespace picture;

// Builds two pictures of the colour-background page and one of the colour picker pop-up, each
// beginning with a window that has been sent the same fixed reports. colorSceneWindow() replays
// the table through FrameValueChanged() before the page or pop-up is created, so both find the
// colours already reported. The page scenes share colorBackgroundScene(), which shows the page,
// runs a callback on it, and lets events settle before and after that callback.
struct ColorSceneReport {
    const char* device;
    const char* property;
    const char* value;
};

// Red, green, a dark blue and white backgrounds; six learned colours.
const ColorSceneReport kColorSceneReports[] = {
    {"", "FrameConnection", "127.0.0.1 1"},
    {"0", "ColorBucket", "16015 26198 61440"},
    {"1", "ColorBucket", "44193 10666 6725"},
    {"2", "ColorBucket", "8000 45000 30000"},
    {"3", "ColorBucket", "60160 32768 32768"},
    {"1", "ColorLearn", "30000 20000 40000"},
    {"2", "ColorLearn", "40000 45000 20000"},
    {"3", "ColorLearn", "20000 40000 30000"},
    {"4", "ColorLearn", "50000 32768 32768"},
    {"5", "ColorLearn", "12000 30000 45000"},
    {"6", "ColorLearn", "35000 50000 50000"},
};

std::unique_ptr<TouchScreenWindow> colorSceneWindow() {
    auto window = pageWindow();
    for (const ColorSceneReport& r : kColorSceneReports)
        window->FrameValueChanged(QString::fromLatin1(r.device), QString::fromLatin1(r.property),
                                  QString::fromLatin1(r.value));
    return window;
}

template <class Drive> std::unique_ptr<QWidget> colorBackgroundScene(Drive drive) {
    auto window = colorSceneWindow();
    auto* page = new ColorBackgroundScreen(window.get());
    // The page reaches from 83 to 800 across and from 64 to 600 down, leaving a strip free on the
    // left and at the top.
    page->setGeometry(83, 64, 717, 536);
    // The page is asked for by its title, not its pointer, so it has to be built before this call.
    MenuScreen::showScreen(page->getTitle());
    QCoreApplication::processEvents();
    drive(*page);
    QCoreApplication::processEvents();
    return window;
}

std::unique_ptr<QWidget> colorBackgroundMenu() {
    return colorBackgroundScene([](ColorBackgroundScreen&) {});
}

// The background is chosen before Learn is armed. Index 5 is the sixth tool-bar button, as at()
// counts from zero.
std::unique_ptr<QWidget> colorBackgroundThirdLearning() {
    return colorBackgroundScene([](ColorBackgroundScreen& page) {
        touch(page.hToolBar()->buttons().at(5));
        touch(page.picker()->learnButton());
    });
}

std::unique_ptr<QWidget> colorPickerPopUp() {
    auto sheet = makeSheet(800, 600);
    auto window = colorSceneWindow();
    auto* popUp = new ColorPickerPopUp(sheet.get());
    // Qt::Widget makes the pop-up a plain child drawn inside the sheet instead of a window of its
    // own. Changing the flags hides a widget, so this has to come before show().
    popUp->setWindowFlags(Qt::Widget);
    popUp->setGeometry(88, 70, ColorPickerPopUp::kWidth, ColorPickerPopUp::kHeight);
    popUp->SetCurrentColor(qRgb(0, 128, 255));
    popUp->show();
    QCoreApplication::processEvents();
    // The window holds the learned colours the pop-up paints; it goes with the sheet.
    window->setParent(sheet.get());
    window->hide();
    return sheet;
}

const SceneFamily kColorScenes(156, {
                                        {"color-background-menu", colorBackgroundMenu},
                                        {"color-background-third-learning", colorBackgroundThirdLearning},
                                        {"color-picker-popup", colorPickerPopUp},
                                    });

} // namespace
