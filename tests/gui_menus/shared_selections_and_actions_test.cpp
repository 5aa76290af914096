// Two tables across the pages. Selections of several items a page shows while the controller holds them too: after a
// change made elsewhere the page shows the controller's, and a touch changes only what was touched. Actions a page
// sends to several items: each item follows its own answer, and nothing goes to one whose card has stopped.
#include "gui/controls/CustomQTable.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/MenuPages.h"
#include "gui/menus/auxmenu/AuxScreen.h"
#include "gui/menus/dve/DVELinkSettingsKeypad.h"
#include "gui/menus/screens/ScreensScreen.h"
#include "gui/menus/transition/TransSetupSubScreen.h"
#include "gui/menus/transition/TransitionScreen.h"

#include "gui_menus/DveRig.h"
#include "support/PageRig.h"
#include "support/SentTriple.h"

#include <QCoreApplication>
#include <QTableWidgetItem>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct Outcome {
    std::string shown;
    std::vector<SentTriple> sent;
};

std::string checks(const std::vector<TouchButton*>& buttons) {
    std::string s;
    for (const TouchButton* b : buttons)
        s += b->isChecked() ? 'C' : '-';
    return s;
}

// ---- selections ----

// The screens page after Unselect All; All Trans Setup then adds aux 5 (screen 2's program aux) and PGM.
Outcome screensAllTransition() {
    PageRig rig;
    auto* page = dynamic_cast<ScreensScreen*>(rig.showPage(QStringLiteral("Screens Menu")));
    if (page == nullptr)
        return {};
    rig.pressToolBar(6); // Unselect All
    rig.report(QString(), QStringLiteral("TransitionAllTrans_Sel"), QStringLiteral("1"));
    rig.report(QStringLiteral("4,102"), QStringLiteral("TransitionAllTrans_Sel"), QStringLiteral("1"));
    const std::string shown = checks({page->view(2)->button, page->view(4)->button, page->view(6)->button});
    rig.takeSent();
    PageRig::click(page->view(2)->button); // screen 0
    return {shown, rig.takeSent()};
}

// Aux indexes 2 and 5 fed by a mixer (both setups), 7 by a Pgm/Pvw output (all-transition setup only); the M/E
// card ready unless it is missing from the start.
void transitionAuxes(PageRig& rig, bool cardReady = true) {
    if (cardReady)
        rig.report(QString(), QStringLiteral("ST_MECard"), QStringLiteral("0 2 0 0"));
    const ReportedTriple reports[] = {
        {"", "AUX_OutMap", "3|1|8|0|0|Cam A"}, {"", "AUX_OutMap", "6|1|8|0|0|Cam A2"},
        {"", "AUX_OutMap", "8|1|8|0|1|Cam B"}, {"0 8 1", "AUX_OutMixerType", "1"},
        {"0 8 2", "AUX_OutMixerType", "3"},
    };
    for (const ReportedTriple& r : reports)
        rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), QString::fromLatin1(r.value));
}

// All Trans Setup (tool-bar 8) or Aux Trans Setup (7) open; `selection` reported with `kind`; aux 7 or 5 touched.
// `away` is reported after the selection.
Outcome transitionSetup(int setupButton, const char* selection, const char* kind, int touched,
                        const std::vector<ReportedTriple>& away = {}) {
    PageRig rig;
    auto* page = dynamic_cast<TransitionScreen*>(rig.showPage(QStringLiteral("Transition Menu")));
    if (page == nullptr)
        return {};
    transitionAuxes(rig);
    rig.pressToolBar(setupButton);
    TransSetupSubScreen* setup = page->setupSubScreen();
    rig.report(QString::fromLatin1(selection), QStringLiteral("TransitionAllTrans_Sel"), QString::fromLatin1(kind));
    for (const ReportedTriple& r : away)
        rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), QString::fromLatin1(r.value));
    const std::string shown = checks({setup->auxButton(2), setup->auxButton(5), setup->auxButton(7)});
    rig.takeSent();
    PageRig::click(setup->auxButton(touched));
    return {shown, rig.takeSent()};
}

// The DVE page's link keypad open on channel 1; another panel links channels 3 and 4; channel 1 touched.
Outcome dveLinks() {
    DveRig rig;
    DVEScreen* page = rig.show();
    if (page == nullptr || !rig.pressToolBar(DVEScreen::TB_DVELink))
        return {};
    DVELinkSettingsKeypad* keypad = page->linkKeypad();
    rig.takeSent();
    rig.report(QString(), QStringLiteral("DVEL_LinkInfo"), QStringLiteral("12"));
    std::vector<TouchButton*> buttons;
    for (int channel = 1; channel <= DVELinkSettingsKeypad::kChannels; ++channel)
        buttons.push_back(keypad->channelButton(channel));
    const std::string shown = checks(buttons);
    PageRig::click(keypad->channelButton(1));
    return {shown, rig.takeSent()};
}

// The aux page, which the usual layout builds in its eighth place, in multiple-select mode with the M/E card up:
// auxes 1, 3 and 12 mapped; this page selected aux 3 (echoed), another panel then selected 1 and 12 instead; aux 3
// touched. Shown: the selection of auxes 1, 3 and 12.
Outcome auxSelection() {
    PageRig rig([](int position, bool olderLayout, QWidget* parent) -> MenuScreen* {
        if (position == 8)
            return new AuxScreen(parent);
        return createMainMenuPage(position, olderLayout, parent);
    });
    auto* page = dynamic_cast<AuxScreen*>(rig.showPage(QStringLiteral("Aux Menu")));
    if (page == nullptr)
        return {};
    if (CardStateInfo* me = rig.window().cardStateRecord(MODULE_ME, 0))
        me->iCardState = 2;
    const ReportedTriple reports[] = {
        {"", "AUX_OutMap", "1|1|8|0|0|Cam 1"}, {"", "AUX_OutMap", "3|1|8|0|1|Gfx"},
        {"", "AUX_OutMap", "12|1|8|0|2|VTR"},  {"", "AUX_OutMultipleSelectMode", "1"},
        {"3", "AUX_OutSel", ""},               {"1,12", "AUX_OutSel", ""},
    };
    for (const ReportedTriple& r : reports)
        rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), QString::fromLatin1(r.value));
    const auto cell = [page](int aux) { return page->auxTable((aux - 1) / 10)->item((aux - 1) % 10, 0); };
    std::string shown;
    for (int aux : {1, 3, 12})
        shown += cell(aux)->isSelected() ? 'C' : '-';
    rig.takeSent();
    CustomQTable* table = page->auxTable(0);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualItemRect(cell(3)).center());
    QCoreApplication::processEvents();
    return {shown, rig.takeSent()};
}

// ---- actions to several items ----

// Channels 1 and 2 linked, each with two key frames on key frame 1; Delete KF, both answered: what each keeps as
// key frame 1 (its shadow edge width), "channel 1 | channel 2".
Outcome dveDeleteKeyFrameLinked() {
    DveRig rig;
    DVEScreen* page = rig.show();
    if (page == nullptr)
        return {};
    for (int channel = 1; channel <= 2; ++channel) {
        rig.report(dveRigDevice(9, channel), QStringLiteral("DVEE_ChangeKeyframeTotal"), QStringLiteral("2"));
        rig.report(dveRigDevice(9, channel, 1), QStringLiteral("DVEB_ShadowEdgeWidth"), QStringLiteral("10"));
        rig.report(dveRigDevice(9, channel, 2), QStringLiteral("DVEB_ShadowEdgeWidth"), QStringLiteral("70"));
    }
    rig.report(QString(), QStringLiteral("DVEL_LinkInfo"), QStringLiteral("3"));
    PageRig::click(page->mainSubMenuToolBox()->buttons().at(DVEScreen::SubMenuEffectSetup));
    PageRig::click(page->keyFrameToolBox()->buttons().at(0));
    rig.takeSent();
    PageRig::click(page->effectFunctionBox()->buttons().at(3)); // "Delete\nKF"
    std::vector<SentTriple> totals;
    for (const SentTriple& t : rig.takeSent()) {
        if (t.property == QLatin1String("DVEE_ChangeKeyframeTotal"))
            totals.push_back(t);
    }
    rig.report(dveRigDevice(9, 1), QStringLiteral("DVEE_ChangeKeyframeTotal"), QStringLiteral("1"));
    rig.report(dveRigDevice(9, 2), QStringLiteral("DVEE_ChangeKeyframeTotal"), QStringLiteral("1"));
    return {std::to_string(DveRig::keyFrame(9, 1, 1).uShadowEdgeWidth) + "|" +
                std::to_string(DveRig::keyFrame(9, 2, 1).uShadowEdgeWidth),
            totals};
}

// Channels 1 and 3 linked; slot 10's card stops; channel 1's H size turned: the devices its windows go to.
Outcome dveLinkedTurnWithAStoppedCard() {
    DveRig rig;
    if (rig.show() == nullptr)
        return {};
    rig.report(QString(), QStringLiteral("DVEL_LinkInfo"), QStringLiteral("5"));
    rig.setCardReady(10, false);
    rig.report(QString(), QStringLiteral("ST_DVECard"), QStringLiteral("1 3 0 2"));
    rig.takeSent();
    rig.turnKnob(0, 1);
    std::vector<SentTriple> windows;
    for (const SentTriple& t : rig.takeSent()) {
        if (t.property == QLatin1String("DVEW_Window"))
            windows.push_back(sent(t.device.toLatin1().constData(), "DVEW_Window", 0));
    }
    return {"", windows};
}

// Channels 1 and 3 linked, each on key frame 1 with a shadow; slot 10's card stops; channel 1's shadow edge width
// stepped down: the devices it goes to.
Outcome dveLinkedShadowWithAStoppedCard() {
    DveRig rig;
    DVEScreen* page = rig.show();
    if (page == nullptr)
        return {};
    rig.report(QString(), QStringLiteral("DVEL_LinkInfo"), QStringLiteral("5"));
    rig.report(dveRigDevice(9, 1, 1), QStringLiteral("DVEB_ShadowEdgeWidth"), QStringLiteral("20"));
    rig.report(dveRigDevice(10, 1, 1), QStringLiteral("DVEB_ShadowEdgeWidth"), QStringLiteral("40"));
    DveRig::keyFrame(9, 1, 1).iShadowMode = 1;
    DveRig::keyFrame(10, 1, 1).iShadowMode = 1;
    rig.setCardReady(10, false);
    rig.report(QString(), QStringLiteral("ST_DVECard"), QStringLiteral("1 3 0 2"));
    dveRigSetKnobPage(page, DVEScreen::DVEKnobsShadow);
    rig.takeSent();
    for (int knob = 0; knob < 4; ++knob) {
        if (rig.knobButton(knob)->isVisible() && rig.knobButton(knob)->text().contains(QStringLiteral("Edge")))
            rig.turnKnob(knob, -1);
    }
    std::vector<SentTriple> shadows;
    for (const SentTriple& t : rig.takeSent()) {
        if (t.property == QLatin1String("DVEB_ShadowEdgeWidth"))
            shadows.push_back(t);
    }
    return {"", shadows};
}

// The aux transition setup with auxes 2 and 5 selected (rates 30 and 45); aux 5's output unmapped elsewhere; the
// rate knob turned up. Shown: the checks of auxes 2 and 5.
Outcome auxTransRateWithAnAuxGone() {
    PageRig rig;
    auto* page = dynamic_cast<TransitionScreen*>(rig.showPage(QStringLiteral("Transition Menu")));
    if (page == nullptr)
        return {};
    transitionAuxes(rig);
    rig.report(QStringLiteral("3"), QStringLiteral("AUX_OutTransRate"), QStringLiteral("30"));
    rig.report(QStringLiteral("6"), QStringLiteral("AUX_OutTransRate"), QStringLiteral("45"));
    rig.pressToolBar(7);
    TransSetupSubScreen* setup = page->setupSubScreen();
    PageRig::click(setup->auxButton(2));
    PageRig::click(setup->auxButton(5));
    rig.report(QString(), QStringLiteral("AUX_OutMap"), QStringLiteral("6|0|0|31|0|"));
    const std::string shown = checks({setup->auxButton(2), setup->auxButton(5)});
    rig.takeSent();
    rig.turnKnob(0, 1);
    return {shown, rig.takeSent()};
}

// The transition page's Set All with M/E 1, M/E 2, PGM and FTB at 30, M/E 2 then reported at 45 (another panel);
// M/E 1's rate knob turned up: Set All gives every stage the one rate stepped from the knob turned, as it shows it.
Outcome transitionSetAllRate() {
    PageRig rig;
    if (rig.showPage(QStringLiteral("Transition Menu")) == nullptr)
        return {};
    for (const char* stage : {"M/E 1", "M/E 2", "PGM", "FTB"})
        rig.report(QString::fromLatin1(stage), QStringLiteral("TransitionRate"), QStringLiteral("30"));
    rig.pressToolBar(9);
    rig.report(QStringLiteral("M/E 2"), QStringLiteral("TransitionRate"), QStringLiteral("45"));
    rig.takeSent();
    rig.turnKnob(0, 1);
    return {rig.knobButton(0)->value().toString().toStdString(), rig.takeSent()};
}

// Screens 0 and 1 selected; screen 1's preview aux unassigned elsewhere; Cut. Shown: the two screens' checks.
Outcome screensCutWithAScreenGone() {
    PageRig rig;
    auto* page = dynamic_cast<ScreensScreen*>(rig.showPage(QStringLiteral("Screens Menu")));
    if (page == nullptr)
        return {};
    rig.pressToolBar(6);
    PageRig::click(page->view(2)->button);
    PageRig::click(page->view(4)->button);
    rig.report(QString(), QStringLiteral("AUX_OutMap"), QStringLiteral("4|0|0|31|0|"));
    rig.takeSent();
    rig.pressToolBar(7); // Cut
    return {checks({page->view(2)->button, page->view(4)->button}), rig.takeSent()};
}

// ---- the all-transition selection over the states of its item ----

// What happens to the item (or its card, the link, the frame) and how it comes back; the Screens page's item is
// another aux, reached by its own reports where they differ.
struct ItemState {
    const char* name;
    std::function<void(PageRig&)> away;
    std::function<void(PageRig&)> back;
    std::function<void(PageRig&)> screenAway = nullptr;
    std::function<void(PageRig&)> screenBack = nullptr;
};

std::function<void(PageRig&)> feeding(std::vector<ReportedTriple> reports) {
    return [reports](PageRig& rig) {
        for (const ReportedTriple& r : reports)
            rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), QString::fromLatin1(r.value));
    };
}

// All Trans Setup with 2,5,100 in force; aux 5 (or its card, the link, the frame) in `state`; aux 7 touched on, or
// the M/E 2 stage when the state takes aux 7 too; then things come back. Shown afterwards: auxes 2, 5 and 7.
Outcome allTransSetupOver(const ItemState& state, bool cardWide, bool missingFromStart) {
    PageRig rig;
    auto* page = dynamic_cast<TransitionScreen*>(rig.showPage(QStringLiteral("Transition Menu")));
    if (page == nullptr)
        return {};
    transitionAuxes(rig, !missingFromStart);
    rig.pressToolBar(8);
    TransSetupSubScreen* setup = page->setupSubScreen();
    rig.report(QStringLiteral("2,5,100"), QStringLiteral("TransitionAllTrans_Sel"), QStringLiteral("1"));
    if (!missingFromStart)
        state.away(rig);
    rig.takeSent();
    PageRig::click(cardWide ? setup->stageButton(1) : setup->auxButton(7));
    std::vector<SentTriple> sends = rig.takeSent();
    // The controller answers with what it took.
    if (!sends.empty())
        rig.report(sends.back().device, QStringLiteral("TransitionAllTrans_Sel"), QStringLiteral("1"));
    state.back(rig);
    return {checks({setup->auxButton(2), setup->auxButton(5), setup->auxButton(7)}), sends};
}

// The Screens page with screens 0 and 1 selected and M/E 1 in force (0,2,100); screen 1's preview aux (aux 4, on
// the M/E card) in `state`; screen 2 touched on; then things come back. Shown afterwards: screens 0, 1 and 2.
Outcome screensOver(const ItemState& state, bool missingFromStart) {
    PageRig rig;
    auto* page = dynamic_cast<ScreensScreen*>(rig.showPage(QStringLiteral("Screens Menu")));
    if (page == nullptr)
        return {};
    if (!missingFromStart)
        rig.report(QString(), QStringLiteral("ST_MECard"), QStringLiteral("0 2 0 0"));
    rig.report(QString(), QStringLiteral("AUX_OutMap"), QStringLiteral("4|2|8|0|1|Pvw"));
    rig.report(QStringLiteral("0,2,100"), QStringLiteral("TransitionAllTrans_Sel"), QStringLiteral("1"));
    const auto& away = state.screenAway ? state.screenAway : state.away;
    const auto& back = state.screenBack ? state.screenBack : state.back;
    if (!missingFromStart)
        away(rig);
    rig.takeSent();
    PageRig::click(page->view(6)->button); // screen 2
    std::vector<SentTriple> sends = rig.takeSent();
    if (!sends.empty())
        rig.report(sends.back().device, QStringLiteral("TransitionAllTrans_Sel"), QStringLiteral("1"));
    back(rig);
    return {checks({page->view(2)->button, page->view(4)->button, page->view(6)->button}), sends};
}

} // namespace

// The controller holds the all-transition selection whatever becomes of an item in it: an item away (unmapped, no
// longer a mixer), its card stopped, pulled or missing from the start, the link down, the frame initialising, the
// item's output deleted and another mapped in its place. A touch changes only what was touched, and the item shows
// selected again when it is back.
TEST(SharedSelections, theAllTransitionSelectionHoldsItsItemInEveryState) {
    const auto link = [](bool up) { return [up](PageRig& rig) { rig.setFrameLink(up); }; };
    // Column: the state; for each row what is sent on the touch and what shows once the item is back.
    const struct {
        ItemState state;
        bool cardWide;         // the state takes every aux of the M/E card
        bool missingFromStart; // the state is there before anything is reported
        Outcome setup;         // All Trans Setup, aux 5 held
        Outcome screens;       // Screens, screen 1 held
    } columns[] = {
        {{"aux unmapped", feeding({{"", "AUX_OutMap", "6|0|0|31|0|"}}),
          feeding({{"", "AUX_OutMap", "6|1|8|0|0|Cam A2"}}), feeding({{"", "AUX_OutMap", "4|0|0|31|0|"}}),
          feeding({{"", "AUX_OutMap", "4|2|8|0|1|Pvw"}})},
         false, false,
         {"CCC", {sent("100,2,5,7", "TransitionAllTrans_Sel", "1")}},
         {"CCC", {sent("0,2,4,100", "TransitionAllTrans_Sel", 1)}}},
        {{"aux made a standard mixer", feeding({{"0 8 1", "AUX_OutMixerType", "0"}}),
          feeding({{"0 8 1", "AUX_OutMixerType", "1"}})},
         false, false,
         {"CCC", {sent("100,2,5,7", "TransitionAllTrans_Sel", "1")}},
         // No screen's aux is on that output: nothing is away.
         {"CCC", {sent("0,2,4,100", "TransitionAllTrans_Sel", 1)}}},
        {{"card stopped", feeding({{"", "ST_MECard", "0 0 0 0"}}), feeding({{"", "ST_MECard", "0 2 0 0"}})},
         true, false,
         {"CC-", {sent("100,101,2,5", "TransitionAllTrans_Sel", "1")}},
         {"CCC", {sent("0,2,4,100", "TransitionAllTrans_Sel", 1)}}},
        // The slot reported empty, the card's own state after it.
        {{"card pulled", feeding({{"", "ST_Slot", "8 0 31"}, {"", "ST_MECard", "0 0 0 0"}}),
          feeding({{"", "ST_Slot", "8 1 0"}, {"", "ST_MECard", "0 2 0 0"}})},
         true, false,
         {"CC-", {sent("100,101,2,5", "TransitionAllTrans_Sel", "1")}},
         {"CCC", {sent("0,2,4,100", "TransitionAllTrans_Sel", 1)}}},
        {{"card missing from the start", [](PageRig&) {}, feeding({{"", "ST_MECard", "0 2 0 0"}})},
         true, true,
         {"CC-", {sent("100,101,2,5", "TransitionAllTrans_Sel", "1")}},
         {"CCC", {sent("0,2,4,100", "TransitionAllTrans_Sel", 1)}}},
        // The pages take no touch while the link is down; the selection is as it was when the link is back.
        {{"link down and back", link(false), link(true)}, false, false, {"CC-", {}}, {"CC-", {}}},
        {{"frame initialising, then ready", feeding({{"", "FrameStatus", "0"}}), feeding({{"", "FrameStatus", "1"}})},
         false, false,
         {"CCC", {sent("100,2,5,7", "TransitionAllTrans_Sel", "1")}},
         {"CCC", {sent("0,2,4,100", "TransitionAllTrans_Sel", 1)}}},
        {{"output deleted, another mapped in its place", feeding({{"", "AUX_OutMap", "6|0|0|31|0|"}}),
          feeding({{"", "AUX_OutMap", "6|1|8|0|1|Cam C"}}), feeding({{"", "AUX_OutMap", "4|0|0|31|0|"}}),
          feeding({{"", "AUX_OutMap", "4|2|8|0|3|Pvw 2"}})},
         false, false,
         {"CCC", {sent("100,2,5,7", "TransitionAllTrans_Sel", "1")}},
         {"CCC", {sent("0,2,4,100", "TransitionAllTrans_Sel", 1)}}},
    };
    for (const auto& c : columns) {
        SCOPED_TRACE(c.state.name);
        const Outcome setup = allTransSetupOver(c.state, c.cardWide, c.missingFromStart);
        EXPECT_EQ(setup.shown, c.setup.shown) << "All Trans Setup";
        EXPECT_EQ(setup.sent, c.setup.sent) << "All Trans Setup";
        const Outcome screens = screensOver(c.state, c.missingFromStart);
        EXPECT_EQ(screens.shown, c.screens.shown) << "Screens";
        EXPECT_EQ(screens.sent, c.screens.sent) << "Screens";
    }
}

TEST(SharedSelections, pagesShowTheControllersSelectionAndATouchChangesOnlyWhatWasTouched) {
    const struct {
        const char* page;
        const char* selection;
        std::function<Outcome()> run;
        std::string shown;
        std::vector<SentTriple> sends;
    } cases[] = {
        {"Screens",
         "all-transition screens",
         screensAllTransition,
         "--C",
         {sent("0,4,102", "TransitionAllTrans_Sel", 1)}},
        {"All Trans Setup",
         "all-transition auxes and stages",
         [] { return transitionSetup(8, "2,5,100", "1", 7); },
         "CC-",
         {sent("100,2,5,7", "TransitionAllTrans_Sel", "1")}},
        {"All Trans Setup",
         "all-transition auxes and stages, aux 5 away",
         [] { return transitionSetup(8, "2,5,100", "1", 7, {{"", "AUX_OutMap", "6|0|0|31|0|"}}); },
         "C--",
         {sent("100,2,5,7", "TransitionAllTrans_Sel", "1")}},
        {"All Trans Setup",
         "all-transition auxes and stages, aux 5 away, aux 2 touched off",
         [] { return transitionSetup(8, "2,5,100", "1", 2, {{"", "AUX_OutMap", "6|0|0|31|0|"}}); },
         "C--",
         {sent("100,5", "TransitionAllTrans_Sel", "1")}},
        // The aux transition selection goes back with the rate it sets; a touch alone sends nothing.
        {"Aux Trans Setup", "aux transition auxes", [] { return transitionSetup(7, "5", "0", 2); }, "-C-", {}},
        {"DVE link keypad", "linked channels", dveLinks, "--CC", {sent("", "DVEL_LinkInfo", 13u)}},
        {"Aux", "selected auxes", auxSelection, "C-C", {sent("1,3,12", "AUX_OutSel", "")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page) + ": " + c.selection);
        const Outcome o = c.run();
        EXPECT_EQ(o.shown, c.shown);
        EXPECT_EQ(o.sent, c.sends);
    }
}

TEST(SharedActions, eachItemFollowsItsOwnAnswerAndAStoppedItemTakesNothing) {
    const struct {
        const char* page;
        const char* action;
        std::function<Outcome()> run;
        std::string shown;
        std::vector<SentTriple> sends;
    } cases[] = {
        {"DVE",
         "Delete KF on linked channels 1 and 2",
         dveDeleteKeyFrameLinked,
         "70|70",
         {sent("6 9 1 1", "DVEE_ChangeKeyframeTotal", 1), sent("6 9 2 1", "DVEE_ChangeKeyframeTotal", 1)}},
        {"DVE",
         "a window turn on channel 1 linked with channel 3 of a stopped card",
         dveLinkedTurnWithAStoppedCard,
         "",
         {sent("6 9 1 1", "DVEW_Window", 0)}},
        {"DVE",
         "a shadow edge step on channel 1 linked with channel 3 of a stopped card",
         dveLinkedShadowWithAStoppedCard,
         "",
         {sent("6 9 1 1", "DVEB_ShadowEdgeWidth", 19.0)}},
        // The aux away is unselected; the rate goes to the aux left.
        {"Aux Trans Setup", "rate of auxes 2 and 5 after aux 5's output went", auxTransRateWithAnAuxGone, "C-",
         {sent("2", "AUX_OutTransRate", 31)}},
        {"Transition", "Set All's rate after M/E 2 reported another rate", transitionSetAllRate, "30",
         {sent("M/E 1", "TransitionRate", 31), sent("M/E 2", "TransitionRate", 31), sent("PGM", "TransitionRate", 31),
          sent("FTB", "TransitionRate", 31)}},
        // Screen 1 keeps its check, to come back selected with its aux.
        {"Screens",
         "Cut on screens 0 and 1 after screen 1's aux went",
         screensCutWithAScreenGone,
         "CC",
         {sent("2", "AUX_OutTransCut", 1)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page) + ": " + c.action);
        const Outcome o = c.run();
        EXPECT_EQ(o.shown, c.shown);
        EXPECT_EQ(o.sent, c.sends);
    }
}
