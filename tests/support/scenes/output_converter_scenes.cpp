// The output converter page of output 2 of the output card in slot 12: the output and process group with each
// processing knob page and its sync states, the sizing group, each colour knob page, and the format and copy
// pickers open.
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/outputs/SystemAuxUOCAdvScreen.h"
#include "gui/menus/outputs/SystemAuxUOCScreen.h"
#include "gui/menus/outputs/SystemOutputAdjustScreen.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/ReportedFormat.h"
#include "support/scenes/SceneKit.h"
#include "support/scenes/SceneRegistry.h"

#include <QCoreApplication>

#include <memory>

namespace {

using namespace picture;

// Builds the output converter scenes and the colour adjust scenes and lists them in a SceneFamily.
// Most go through uocSceneWindow, which creates the page, reports two output cards with names and
// formats, points the page at output 2 of slot 12 and then runs a lambda. Small builders for
// processing, colour, sizing and advanced timing take a button index and supply that lambda; -1
// means that no knob page is opened. The lambda also gets the window, so it can send further
// reports once the page is up. The colour adjust scenes use another page and send no reports.
void uocSceneReport(TouchScreenWindow& w, const char* device, const char* property, const QString& value) {
    w.FrameValueChanged(QString::fromLatin1(device), QString::fromLatin1(property), value);
}

// The page set up in an interlaced system, its output in `format`; `drive` presses what the scene shows.
template <class Drive> std::unique_ptr<QWidget> uocSceneWindow(const char* format, Drive drive) {
    auto window = pageWindow();
    TouchScreenWindow& w = *window;
    // Built first, as the program builds it: the page keeps what the cache does not (the deinterlacer's status).
    auto* page = new SystemAuxUOCScreen(window.get());
    uocSceneReport(w, "", "FrameConnection", QStringLiteral("127.0.0.1 1"));
    // Each slot report is followed directly by the report of its card: slot 11 with card 0, then
    // slot 12 with card 1. Keep the pairs together and in this order.
    uocSceneReport(w, "", "ST_Slot", QStringLiteral("11 2 3"));
    uocSceneReport(w, "", "ST_UOCCard", QStringLiteral("0 2 0 2"));
    uocSceneReport(w, "", "ST_Slot", QStringLiteral("12 2 3"));
    uocSceneReport(w, "", "ST_UOCCard", QStringLiteral("1 2 0 2"));
    // The format names that this code passes to reportedFormatText are all in this list. A scene
    // with a new format should use a name spelled exactly as it is here, or add one.
    uocSceneReport(w, "Input", "MISC_Format",
                   QStringLiteral("NTSC (480i),PAL (576i),1280x720p @50,1280x720p @59.94,1920x1080i @50,"
                                  "1920x1080i @59.94,1920x1080p @50,1920x1080p @59.94"));
    // The interlaced system format is the default for the scenes; uoc-output-progressive replaces
    // it later from its lambda.
    uocSceneReport(w, "0", "OS_Format", reportedFormatText("1920x1080i @59.94"));
    // Pairs of device and name. The device ends in slot and output, so "3 12 2" is output 2 of
    // slot 12, the one the page shows.
    const char* const names[][2] = {
        {"3 11 1", "Stage L"}, {"3 11 2", "Stage R"}, {"3 12 1", "Lobby"}, {"3 12 2", "Projector"}};
    for (const auto& n : names)
        uocSceneReport(w, n[0], "AUX_OutCardName", QString::fromLatin1(n[1]));
    uocSceneReport(w, "", "AUX_OutMap", QStringLiteral("4|1|12|3|1|Projector"));
    // Output 1 of the card keeps a fixed format, while output 2 takes the one the scene asks for.
    uocSceneReport(w, "3 12 1", "UOC_Format", reportedFormatText("1280x720p @59.94"));
    uocSceneReport(w, "3 12 2", "UOC_Format", reportedFormatText(format));
    uocSceneReport(w, "3 12 2", "UOC_DeintStatus", QStringLiteral("1"));
    for (const char* property : {"OCC_Brightness:", "OCC_Contrast"})
        uocSceneReport(w, "3 12 2", property, QStringLiteral("100"));
    uocSceneReport(w, "3 12 2", "UOC_FLicker", QStringLiteral("12"));
    // The output index counts from 0, so 1 is output 2, the "3 12 2" of the reports. The page is
    // pointed at it after the reports and before it is shown, so it opens on values that have
    // already arrived.
    page->initializeMenu(SlotNumber{12}, 1, MODULE_UNIVERSAL_OUTPUT);
    showPage(page);
    QCoreApplication::processEvents();
    drive(*page, w);
    QCoreApplication::processEvents();
    return window;
}

std::unique_ptr<QWidget> uocSceneProcess(int button, bool hvSync) {
    return uocSceneWindow("1920x1080i @59.94", [button, hvSync](SystemAuxUOCScreen& page, TouchScreenWindow& w) {
        // Sent while the page is already open, so the sync type arrives as a change to a visible
        // page.
        if (hvSync)
            uocSceneReport(w, "3 12 2", "UOC_HD15SyncType", QStringLiteral("4"));
        if (button >= 0)
            touch(page.processBox()->buttons().value(button));
    });
}

std::unique_ptr<QWidget> uocSceneColor(int button) {
    return uocSceneWindow("1920x1080i @59.94", [button](SystemAuxUOCScreen& page, TouchScreenWindow&) {
        // Button 2 of the sub-menu box opens the colour group. It must be pressed before a button
        // of colorBox, which belongs to that group.
        touch(page.subMenuBox()->buttons().value(2));
        if (button >= 0)
            touch(page.colorBox()->buttons().value(button));
    });
}

// A sizing page of the group, the output's window read first; `button` -1 shows the group alone.
std::unique_ptr<QWidget> uocSceneSizing(int button) {
    return uocSceneWindow("1920x1080i @59.94", [button](SystemAuxUOCScreen& page, TouchScreenWindow& w) {
        // The sizes match the 1920x1080 format this scene passes in. 1920 / 1080 is 1.778 when
        // rounded, and the value just before it is the same ratio times 1000. Change the numbers
        // together with the format.
        uocSceneReport(w, "3 12 2", "UOCW_Window",
                       QStringLiteral("0,0,1920,1080,0,0,1920,1080,0,0,1920,1080,0,0,0,0,1778,1.778"));
        touch(page.subMenuBox()->buttons().value(1));
        if (button >= 0)
            touch(page.sizingBox()->buttons().value(button));
    });
}

// The advanced timing page of the same output; `button` -1 shows no knob page; a turned H total shows Apply.
std::unique_ptr<QWidget> uocSceneAdvanced(int button) {
    return uocSceneWindow("1920x1080i @59.94", [button](SystemAuxUOCScreen& page, TouchScreenWindow&) {
        // This outputBox belongs to the converter page; the one pressed further down belongs to
        // the advanced page, so index 1 means a different button in each.
        touch(page.outputBox()->buttons().value(1));
        SystemAuxUOCAdvScreen* advanced = page.advancedScreen();
        showPage(advanced);
        if (button >= 0)
            touch(advanced->outputBox()->buttons().value(button));
        // Emitting the signal runs the slots connected to the knob without turning the control
        // itself. It follows the press on button 0, which brings up the totals knobs that this
        // value belongs to.
        if (button == 0)
            emit advanced->knobsToolbar()->knobButton(2)->valueChanged(QVariant(2210));
    });
}

// Does not use uocSceneWindow, so it processes events itself: once after showing the page, so that
// the press finds it ready, and once after the press.
std::unique_ptr<QWidget> uocSceneColorAdjust(int button) {
    auto window = pageWindow();
    auto* page = new SystemOutputAdjustScreen(window.get());
    showPage(page);
    QCoreApplication::processEvents();
    if (button >= 0)
        touch(page->hToolBar()->buttons().value(button));
    QCoreApplication::processEvents();
    return window;
}

// The builders take arguments, so lambdas fix the button index for each name. The index is a
// position in the box, so reordering a box's buttons changes which page a scene shows without any
// error.
const SceneFamily
    kUocScenes(168,
               {
                   {"uoc-output-process", [] { return uocSceneProcess(-1, false); }},
                   {"uoc-output-hv-sync", [] { return uocSceneProcess(-1, true); }},
                   {"uoc-process-sharpness", [] { return uocSceneProcess(0, false); }},
                   {"uoc-process-flicker", [] { return uocSceneProcess(1, false); }},
                   {"uoc-process-motion", [] { return uocSceneProcess(3, false); }},
                   {"uoc-output-progressive",
                    [] {
                        return uocSceneWindow("1280x720p @59.94", [](SystemAuxUOCScreen&, TouchScreenWindow& w) {
                            // Overrides the interlaced system format on the same device "0" once
                            // the page is up. The output is 720p too, so system and output are
                            // both progressive.
                            uocSceneReport(w, "0", "OS_Format", reportedFormatText("1280x720p @59.94"));
                        });
                    }},
                   {"uoc-output-ntsc",
                    [] { return uocSceneWindow("NTSC (480i)", [](SystemAuxUOCScreen&, TouchScreenWindow&) {}); }},
                   {"uoc-sizing",
                    [] {
                        // Opens the sizing group without the UOCW_Window report that
                        // uocSceneSizing sends first, so this scene shows the group before a
                        // window has been read.
                        return uocSceneWindow("1920x1080i @59.94", [](SystemAuxUOCScreen& page, TouchScreenWindow&) {
                            touch(page.subMenuBox()->buttons().value(1));
                        });
                    }},
                   {"uoc-sizing-size-position", [] { return uocSceneSizing(0); }},
                   {"uoc-sizing-pan-zoom", [] { return uocSceneSizing(1); }},
                   {"uoc-sizing-mask", [] { return uocSceneSizing(2); }},
                   {"uoc-advanced", [] { return uocSceneAdvanced(-1); }},
                   {"uoc-advanced-totals", [] { return uocSceneAdvanced(0); }},
                   {"uoc-advanced-active-pos", [] { return uocSceneAdvanced(1); }},
                   {"uoc-advanced-offset", [] { return uocSceneAdvanced(3); }},
                   {"output-colour-adjust", [] { return uocSceneColorAdjust(-1); }},
                   {"output-colour-adjust-bright", [] { return uocSceneColorAdjust(2); }},
                   {"uoc-color", [] { return uocSceneColor(-1); }},
                   {"uoc-color-bright-contrast-gamma", [] { return uocSceneColor(0); }},
                   {"uoc-color-rgb-bright", [] { return uocSceneColor(1); }},
                   {"uoc-color-rgb-contrast", [] { return uocSceneColor(2); }},
                   {"uoc-color-hue-sat", [] { return uocSceneColor(3); }},
                   {"uoc-format-list",
                    [] {
                        return uocSceneWindow("1920x1080i @59.94", [](SystemAuxUOCScreen& page, TouchScreenWindow&) {
                            // Button 0 of the output box opens the format list; button 1 of the
                            // same box is the one the advanced scenes press.
                            touch(page.outputBox()->buttons().value(0));
                        });
                    }},
                   {"uoc-copy-list",
                    [] {
                        return uocSceneWindow("1920x1080i @59.94", [](SystemAuxUOCScreen& page, TouchScreenWindow&) {
                            // Positions count from 0, so this is the eighth button of the tool
                            // bar.
                            touch(page.hToolBar()->buttons().value(7));
                        });
                    }},
               });

} // namespace
