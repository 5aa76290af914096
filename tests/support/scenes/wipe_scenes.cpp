// The wipe family: the wipe page on the touch-screen window in its main states (first look, a box with position and
// aspect, the edge knobs with the colour wheel, soft edge, custom aspect, the edge-type table and the colour pop-up
// open), the thirteen pattern pictures enlarged, and the DVE link keypad with two channels linked.
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/PopUpTypeSelect.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/color/ColorPickerPopUp.h"
#include "gui/menus/dve/DVELinkSettingsKeypad.h"
#include "gui/menus/wipe/WipePatternPictures.h"
#include "gui/menus/wipe/WipesScreen.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/scenes/SceneKit.h"
#include "support/scenes/SceneRegistry.h"

#include <QCoreApplication>
#include <QLabel>

#include <memory>

namespace {

using namespace picture;

// Plain character pointers keep the table constant data; wipeScene() turns them into QString as it
// sends them.
struct WipeSceneReport {
    const char* device;
    const char* property;
    const char* value;
};

// Every wipeScene() call sends the whole table in this order, whichever bank it then shows. The
// banks hold different states, so a scene picks its starting point by bank name: "M/E 2" brings
// pattern 12 with a position and a custom aspect of 1.5, while "M/E 1" brings pattern 0 with edge
// type 0.
const WipeSceneReport kWipeSceneReports[] = {
    {"", "FrameConnection", "127.0.0.1 1"},
    {"M/E 1", "WP_Type", "0"},
    {"M/E 1", "WP_Direction", "1"},
    {"M/E 1", "WP_EdgeType", "0"},
    {"M/E 1", "WP_EdgeWidth", "120"},
    {"M/E 1", "WP_EdgeColor", "16015 26198 61440"},
    {"M/E 2", "WP_Type", "12"},
    {"M/E 2", "WP_EdgeType", "1"},
    {"M/E 2", "WP_AspectRatioType", "0"},
    {"M/E 2", "WP_CustomAspectRatio", "1.5"},
    {"M/E 2", "WP_HPosition", "1200"},
    {"M/E 2", "WP_VPosition", "400"},
    {"PGM", "WP_Type", "7"},
    {"PGM", "WP_AspectRatioType", "1778"},
};

// Zero-based places in the buttons() lists of the page's button bar and, on the next line, its
// tool bar. If WipesScreen reorders its buttons, these must follow, or the scenes press the wrong
// one.
constexpr int kWipeSceneEdgeBar = 3, kWipeSceneCustomBar = 6, kWipeSceneSetPosBar = 7;
constexpr int kWipeScenePositionTool = 7, kWipeSceneEdgeTool = 3;

// Builds the page, feeds it the reports, selects the bank and then runs drive on it, so a scene
// supplies just the presses that set it apart.
template <class Drive> std::unique_ptr<QWidget> wipeScene(const char* bank, Drive drive) {
    auto window = pageWindow();
    auto* page = new WipesScreen(window.get());
    page->setGeometry(83, 64, 717, 536);
    MenuScreen::showScreen(page->getTitle());
    // The reports go to the window, not to the page. They are sent once the page exists and before
    // its bank is chosen.
    for (const WipeSceneReport& r : kWipeSceneReports)
        window->FrameValueChanged(QString::fromLatin1(r.device), QString::fromLatin1(r.property),
                                  QString::fromLatin1(r.value));
    page->setSubScreen(QString::fromLatin1(bank));
    // Delivers events queued by the reports and the bank change before drive presses anything. The
    // second call, after drive, does the same for the presses, so the window is returned settled.
    QCoreApplication::processEvents();
    drive(*page);
    QCoreApplication::processEvents();
    return window;
}

std::unique_ptr<QWidget> wipeMenu() {
    return wipeScene("M/E 1", [](WipesScreen&) {});
}

std::unique_ptr<QWidget> wipeBoxPosition() {
    // The tool-bar button is pressed first, and the button bar is read after that press, so the
    // second index applies to the bar as the first press leaves it.
    return wipeScene("M/E 2", [](WipesScreen& page) {
        touch(page.hToolBar()->buttons().at(kWipeScenePositionTool));
        touch(page.hButtonBar()->buttons().at(kWipeSceneSetPosBar));
    });
}

std::unique_ptr<QWidget> wipeCustomAspect() {
    return wipeScene("M/E 2", [](WipesScreen& page) { touch(page.hButtonBar()->buttons().at(kWipeSceneCustomBar)); });
}

std::unique_ptr<QWidget> wipeEdgeKnobs() {
    // Bank "M/E 1" was reported with edge type 0. Passing 1 straight to the accept handler changes
    // it without opening the edge-type table, and the edge button is pressed afterwards, with the
    // new type in place.
    return wipeScene("M/E 1", [](WipesScreen& page) {
        page.onKeypadEdgeTypeAcceptButtonClicked(QVariant(1));
        touch(page.hButtonBar()->buttons().at(kWipeSceneEdgeBar));
    });
}

std::unique_ptr<QWidget> wipeSoftEdge() {
    // Same path as wipeEdgeKnobs(), with edge type 2 in place of 1.
    return wipeScene("M/E 1", [](WipesScreen& page) {
        page.onKeypadEdgeTypeAcceptButtonClicked(QVariant(2));
        touch(page.hButtonBar()->buttons().at(kWipeSceneEdgeBar));
    });
}

std::unique_ptr<QWidget> wipeEdgeTable() {
    return wipeScene("PGM", [](WipesScreen& page) { touch(page.hToolBar()->buttons().at(kWipeSceneEdgeTool)); });
}

std::unique_ptr<QWidget> wipeColorPopUp() {
    // Repeats the two steps of wipeEdgeKnobs() before pressing the colour wheel button, since that
    // scene is the one that brings up the wheel.
    return wipeScene("M/E 1", [](WipesScreen& page) {
        page.onKeypadEdgeTypeAcceptButtonClicked(QVariant(1));
        touch(page.hButtonBar()->buttons().at(kWipeSceneEdgeBar));
        touch(page.colorWheelButton());
    });
}

// Each pattern at twice its size with its number under it.
std::unique_ptr<QWidget> wipePatterns() {
    constexpr int side = 2 * WipePatternPictures::kPictureSize;
    constexpr int pitch = side + 16;
    constexpr int columns = 5;
    // Thirteen patterns in five columns need three rows, of 5, 5 and 3, which is the 3 in the
    // sheet height. More than fifteen would run off the bottom. A row is 14 taller than a column
    // is wide, to leave room for the caption.
    auto sheet = makeSheet(columns * pitch + 8, 3 * (pitch + 14) + 8);
    for (int n = 0; n < WipePatternPictures::kPatternCount; ++n) {
        auto* picture = new QLabel(sheet.get());
        // Without further arguments scaled() uses Qt's fast transformation, so pixels are doubled
        // without smoothing.
        picture->setPixmap(QPixmap::fromImage(WipePatternPictures::patternPicture(n).scaled(side, side)));
        // Pattern 7, for example, lands in column 2 of row 1: x is 8 + 2 * pitch and y is 8 +
        // pitch + 14.
        const int x = 8 + (n % columns) * pitch;
        const int y = 8 + (n / columns) * (pitch + 14);
        picture->setGeometry(x, y, side, side);
        note(sheet.get(), QStringLiteral("pattern %1").arg(n), x, y + side + 2, side);
    }
    return sheet;
}

std::unique_ptr<QWidget> dveLinkKeypad() {
    auto sheet = makeSheet(295, 465);
    auto window = pageWindow();
    // The names and the link report are sent before the keypad is built, so they are already there
    // when setDVELink() picks the link to show.
    window->FrameValueChanged(QStringLiteral("6 9 1"), QStringLiteral("DVE_Name"), QStringLiteral("Spin Left"));
    window->FrameValueChanged(QStringLiteral("6 9 2"), QStringLiteral("DVE_Name"), QStringLiteral("Cube"));
    window->FrameValueChanged(QStringLiteral("6 10 1"), QStringLiteral("DVE_Name"), QStringLiteral("Page Turn"));
    window->FrameValueChanged(QString(), QStringLiteral("DVEL_LinkInfo"), QStringLiteral("5"));
    auto* keypad = new DVELinkSettingsKeypad(sheet.get());
    keypad->setDVELink(1);
    showPopUpAt(keypad, sheet.get(), QPoint(8, 8));
    QCoreApplication::processEvents();
    // The window holds the names and links the keypad shows; it goes with the sheet.
    window->setParent(sheet.get());
    window->hide();
    return sheet;
}

// Pairs each scene name with the function that builds it. The object is constructed during static
// initialisation, and no scene is built until its function is called.
const SceneFamily kWipeScenes(158, {
                                       {"wipe-menu", wipeMenu},
                                       {"wipe-box-position", wipeBoxPosition},
                                       {"wipe-custom-aspect", wipeCustomAspect},
                                       {"wipe-edge-knobs", wipeEdgeKnobs},
                                       {"wipe-soft-edge", wipeSoftEdge},
                                       {"wipe-edge-table", wipeEdgeTable},
                                       {"wipe-color-popup", wipeColorPopUp},
                                       {"wipe-patterns", wipePatterns},
                                       {"dve-link-keypad", dveLinkKeypad},
                                   });

} // namespace
