// Two tables across the pages. Selections of several items a page shows while the controller holds them too: after a
// change made elsewhere the page shows the controller's, and a touch changes only what was touched. Actions a page
// sends to several items: each item follows its own answer, and nothing goes to one whose card has stopped.
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/dve/DVELinkSettingsKeypad.h"
#include "gui/menus/screens/ScreensScreen.h"
#include "gui/menus/transition/TransSetupSubScreen.h"
#include "gui/menus/transition/TransitionScreen.h"

#include "gui_menus/DveRig.h"
#include "support/PageRig.h"
#include "support/SentTriple.h"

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

// Aux indexes 2 and 5 fed by a mixer (both setups), 7 by a Pgm/Pvw output (all-transition setup only).
void transitionAuxes(PageRig& rig) {
    const ReportedTriple reports[] = {
        {"", "ST_MECard", "0 2 0 0"},           {"", "AUX_OutMap", "3|1|8|0|0|Cam A"},
        {"", "AUX_OutMap", "6|1|8|0|0|Cam A2"}, {"", "AUX_OutMap", "8|1|8|0|1|Cam B"},
        {"0 8 1", "AUX_OutMixerType", "1"},     {"0 8 2", "AUX_OutMixerType", "3"},
    };
    for (const ReportedTriple& r : reports)
        rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), QString::fromLatin1(r.value));
}

// All Trans Setup (tool-bar 8) or Aux Trans Setup (7) open; `selection` reported with `kind`; aux 7 or 5 touched.
Outcome transitionSetup(int setupButton, const char* selection, const char* kind, int touched) {
    PageRig rig;
    auto* page = dynamic_cast<TransitionScreen*>(rig.showPage(QStringLiteral("Transition Menu")));
    if (page == nullptr)
        return {};
    transitionAuxes(rig);
    rig.pressToolBar(setupButton);
    TransSetupSubScreen* setup = page->setupSubScreen();
    rig.report(QString::fromLatin1(selection), QStringLiteral("TransitionAllTrans_Sel"), QString::fromLatin1(kind));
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

} // namespace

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
        // The aux transition selection goes back with the rate it sets; a touch alone sends nothing.
        {"Aux Trans Setup", "aux transition auxes", [] { return transitionSetup(7, "5", "0", 2); }, "-C-", {}},
        {"DVE link keypad", "linked channels", dveLinks, "--CC", {sent("", "DVEL_LinkInfo", 13u)}},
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
