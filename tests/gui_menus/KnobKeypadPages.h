#pragma once

// The pages with a knob keypad, each readied on the page rig and shown with the knobs the tests type into: what the
// panel keypad tests and the table of controls opened for an item share. Each opener answers whether the page and
// its knobs are on show.
#include "gui/controls/ConnectorCard.h"
#include "gui/controls/FrameSlot.h"
#include "gui/kit/ToolBox.h"
#include "gui/menus/inputs/SystemInputSetupScreen.h"
#include "gui/menus/inputs/SystemInputSubScreen.h"
#include "gui/menus/outputs/SystemAuxUOCAdvScreen.h"
#include "gui/menus/outputs/SystemAuxUOCScreen.h"
#include "gui/menus/outputs/SystemOutputAdjustScreen.h"
#include "gui/menus/screens/ScreensScreen.h"
#include "gui/menus/transition/TransSetupSubScreen.h"
#include "gui/menus/widescreen/SystemWSSetupSubScreen.h"

#include "gui_menus/DveRig.h"
#include "support/PageRig.h"
#include "support/ReportedFormat.h"
#include "support/SentTriple.h"

#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace knob_keypad_pages {

using Opener = std::function<bool(PageRig&)>;

// Reports in order; a value "@name" is that format's text.
inline void feed(PageRig& rig, const std::vector<ReportedTriple>& reports) {
    for (const ReportedTriple& r : reports) {
        const QString value = r.value[0] == '@' ? reportedFormatText(r.value + 1) : QString::fromLatin1(r.value);
        rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), value);
    }
}

// A page shown by its title as the main menu shows it.
inline Opener page(const char* title) {
    return [title](PageRig& rig) { return rig.showPage(QString::fromLatin1(title)) != nullptr; };
}

// A rig on its page, for the tests that keep a rig of their own.
inline std::unique_ptr<PageRig> rigOn(const Opener& open) {
    auto rig = std::make_unique<PageRig>();
    open(*rig);
    return rig;
}

// An M/E card and output cards in slots 11 and 12 in a 1080i system.
inline const std::vector<ReportedTriple> kOutCards = {
    {"", "ST_Slot", "8 2 0"},
    {"", "ST_MECard", "0 2 0 2"},
    {"", "ST_Slot", "11 2 3"},
    {"", "ST_UOCCard", "0 2 0 2"},
    {"", "ST_Slot", "12 2 3"},
    {"", "ST_UOCCard", "1 2 0 2"},
    {"Input", "MISC_Format", "1920x1080i @59.94,1280x720p @59.94"},
    {"0", "OS_Format", "@1920x1080i @59.94"},
    {"3 11 1", "UOC_Format", "@1280x720p @59.94"},
    {"3 11 2", "UOC_Format", "@1280x720p @59.94"},
    {"3 12 1", "UOC_Format", "@1280x720p @59.94"},
    {"3 12 2", "UOC_Format", "@1920x1080i @59.94"},
};

// The converter page of output 2 of slot 12 with its flicker filter knob, or its advanced page with the position
// knobs.
inline bool converter(PageRig& rig, bool advanced) {
    feed(rig, kOutCards);
    if (rig.showPage(QStringLiteral("System Menu > Out Setup")) == nullptr || !rig.selectRow(9) || !rig.pressToolBar(8))
        return false;
    auto* page = rig.pageAs<SystemAuxUOCScreen>();
    if (page == nullptr)
        return false;
    if (!advanced)
        return PageRig::click(page->processBox()->buttons().value(1));
    if (!PageRig::click(page->outputBox()->buttons().value(1)))
        return false;
    auto* advancedPage = rig.pageAs<SystemAuxUOCAdvScreen>();
    return advancedPage != nullptr && PageRig::click(advancedPage->outputBox()->buttons().value(1));
}
inline bool converterProcess(PageRig& rig) {
    return converter(rig, false);
}
inline bool converterAdvanced(PageRig& rig) {
    return converter(rig, true);
}

// Widescreen 0 over both outputs of slot 11, its adjustment page shown.
inline bool widescreen(PageRig& rig) {
    feed(rig, {{"", "ST_Slot", "11 2 3"},
               {"", "ST_UOCCard", "0 2 0 2"},
               {"", "ST_Slot", "12 2 3"},
               {"", "ST_UOCCard", "1 2 0 2"},
               {"0", "OS_Format", "@1920x1080p @50"},
               {"3 11 1", "UOC_Format", "@1280x720p @50"},
               {"3 11 2", "UOC_Format", "@1280x720p @50"},
               {"0", "WS_TYPE", "1"},
               {"0", "WS_ASSIGN_OUTPUTS", "0,1"}});
    return rig.showPage(QStringLiteral("System Menu > Widescreen Setup > Setup"), {QStringLiteral("0")}) != nullptr &&
           rig.pageAs<SystemWSSetupSubScreen>() != nullptr;
}

// The widescreen's sharpness knob.
inline bool widescreenSharpness(PageRig& rig) {
    return widescreen(rig) && PageRig::click(rig.pageAs<SystemWSSetupSubScreen>()->processBox()->buttons().value(0));
}

// Reference timing on a 1080i reference, the H offset reported as 12.
inline bool outputSetupReference(PageRig& rig) {
    feed(rig, {{"", "OS_Format", "@1920x1080i @59.94"}, {"", "OS_VidReferenceType", "1"}, {"", "RT_VRef", "1"}});
    if (rig.showPage(QStringLiteral("System Menu > Output Setup")) == nullptr || !rig.pressButtonBar(1))
        return false;
    rig.report(QStringLiteral("1"), QStringLiteral("RT_OutRefHOffset"), QStringLiteral("12"));
    return true;
}

// The multiviewer's first colour with its hue, saturation and luma knobs.
inline bool mvrColor(PageRig& rig) {
    return rig.showPage(QStringLiteral("System Menu > Multiviewer > Select Colors")) != nullptr && rig.pressToolBar(1);
}

// The DVE cards of slots 9 and 10 running, as the frame reports them before the page is first shown.
inline const std::vector<ReportedTriple> kDveCards = {
    {"", "ST_Slot", "9 2 6"}, {"", "ST_DVECard", "0 2 0 2"}, {"", "ST_Slot", "10 2 6"}, {"", "ST_DVECard", "1 2 0 2"}};

// On a 1080i output, every channel's key frames in a window of 960 x 540 (as DveRig has them); channel 1 of slot 9
// fed to a keyer, with its window size and position knobs.
inline bool dveWindow(PageRig& rig) {
    feed(rig, kDveCards);
    feed(rig, {{"", "OS_Format", "@1920x1080i @59.94"}});
    for (int slot = 9; slot <= 10; ++slot)
        for (int ch = 1; ch <= 2; ++ch)
            for (int kf = 1; kf <= 2; ++kf)
                rig.report(dveRigDevice(slot, ch, kf), QStringLiteral("DVEW_Window"), dveRigWindowText(0, 0, 960, 540));
    if (rig.showPage(QString::fromLatin1(DveRig::kTitle)) == nullptr)
        return false;
    rig.report(dveRigDevice(9, 1), QStringLiteral("DVE_Assign"), QStringLiteral("61"));
    rig.takeSent();
    return true;
}

// Screen 0 alone at rate 30.
inline bool screensRate(PageRig& rig) {
    if (rig.showPage(QStringLiteral("Screens Menu")) == nullptr)
        return false;
    rig.report(QStringLiteral("2"), QStringLiteral("AUX_OutTransRate"), QStringLiteral("30"));
    auto* page = rig.pageAs<ScreensScreen>();
    return rig.pressToolBar(6) && page != nullptr && PageRig::click(page->view(2)->button);
}

// Aux index 2 (fed by M/E program output 1, a mixer) selected in Aux Trans Setup.
inline bool auxTransSetup(PageRig& rig) {
    if (rig.showPage(QStringLiteral("Transition Menu")) == nullptr)
        return false;
    feed(rig,
         {{"", "ST_MECard", "0 2 0 0"}, {"", "AUX_OutMap", "3|1|8|0|0|Cam A"}, {"0 8 1", "AUX_OutMixerType", "1"}});
    if (!rig.pressToolBar(7))
        return false;
    auto* setup = rig.pageAs<TransSetupSubScreen>();
    return setup != nullptr && PageRig::click(setup->auxButton(2));
}

// Pattern 12 with its position knobs.
inline bool wipePosition(PageRig& rig) {
    if (rig.showPage(QStringLiteral("Wipe Menu")) == nullptr)
        return false;
    rig.report(QStringLiteral("M/E 1"), QStringLiteral("WP_Type"), QStringLiteral("12"));
    return rig.pressToolBar(7) && rig.pressButtonBar(7);
}

// The output colour adjustment page (nothing in the menus opens it) on its RGB brightness knobs.
inline bool outputColourAdjust(PageRig& rig) {
    new SystemOutputAdjustScreen(&rig.window());
    return rig.showPage(QStringLiteral("System Menu > Output Setup > Output Color Adjustment")) != nullptr &&
           rig.pressToolBar(SystemOutputAdjustScreen::RGBBright);
}

// Native cards in slots 1 and 2; the connector page of slot 2's fifth input on its colour knobs.
inline bool inputConnectorColour(PageRig& rig) {
    feed(rig, {{"", "ST_Slot", "1 2 1"},
               {"", "ST_NICCard", "0 2 0 0"},
               {"", "ST_Slot", "2 2 1"},
               {"", "ST_NICCard", "1 2 0 0"}});
    auto* setup = dynamic_cast<SystemInputSetupScreen*>(rig.showPage(QStringLiteral("System Menu > Input")));
    auto* card = setup != nullptr ? qobject_cast<ConnectorCard*>(setup->frameSlot(2)->currentCard()) : nullptr;
    if (card == nullptr)
        return false;
    QTest::mouseClick(card, Qt::LeftButton, {}, card->connectorRect(4).center());
    if (!rig.pressToolBar(8))
        return false;
    auto* page = rig.pageAs<SystemInputSubScreen>();
    return page != nullptr && PageRig::click(page->colorBox()->buttons().value(0));
}

} // namespace knob_keypad_pages
