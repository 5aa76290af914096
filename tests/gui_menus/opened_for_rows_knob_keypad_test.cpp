// Rows of the one table of controls opened for an item (OpenedForTable.h): the knob keypad of every page, opened by
// a touch on a knob for what that knob turns.
#include "OpenedForTable.h"

#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/VirtualKeypad.h"
#include "gui/menus/dve/DVEScreen.h"
#include "gui/shell/MenuScreen.h"

#include "gui_menus/KnobKeypadPages.h"

#include <gtest/gtest.h>

namespace opened_for::knob_keypad_rows {

using knob_keypad_pages::Opener;

// Looks the keypad up afresh on each call instead of holding a pointer, so a step that runs after
// the rig has moved to another page asks that page's toolbar. The result is null when there is no
// page or the page has no knobs toolbar; the helpers below test for that before they click.
VirtualKeypad* knobKeypad(PageRig& rig) {
    MenuScreen* page = rig.page();
    return page != nullptr && page->knobsToolbar() != nullptr ? page->knobsToolbar()->keypad() : nullptr;
}

// Gives the lookup the `QWidget*` return type for the table. The rows store this function itself,
// not its result, so the keypad is looked up when a row is run and not while the table is being
// built. A null keypad passes through as a null widget.
QWidget* knobKeypadWidget(PageRig& rig) {
    return knobKeypad(rig);
}

// Clicks on the keypad's digits and '.'.
bool typeOn(VirtualKeypad* keypad, const char* keys) {
    // One click per character, in order, stopping at the first that fails; the digits already
    // clicked stay in the keypad. "120" makes three clicks: 1, 2, 0.
    for (const char* k = keys; *k != '\0'; ++k) {
        // A digit's button id is its own value ('4' - '0' gives 4), while the period has an enum
        // id. No other character is mapped: '-' would give 45 - 48 = -3, so a negative value
        // cannot be typed through here.
        const int id = *k == '.' ? int(VirtualKeypad::Period) : *k - '0';
        if (keypad == nullptr || !PageRig::click(keypad->buttonById(id)))
            return false;
    }
    // An empty string skips the loop and returns true, even for a null keypad. `onKnob` with
    // nothing typed therefore does not itself show that a keypad exists; the answer step finds
    // that out.
    return true;
}

// The page readied, the keypad opened by a touch on knob `knob`, and `typed` typed into it.
Open onKnob(Opener page, int knob, const char* typed = "") {
    // Nothing runs here: the returned function does the work when it is called with a rig. It
    // keeps the pointer `typed`, not a copy of the text, so the string must outlive the row. The
    // string literals used in the table do.
    return [page, knob, typed](PageRig& rig) {
        // The order matters: the page must be ready before its knob can be pressed, and
        // `knobKeypad(rig)` is evaluated only after the press has succeeded, so the typing goes to
        // the keypad as it is after the touch. The first step that fails makes the whole opener
        // return false.
        return page(rig) && rig.pressKnob(knob) && typeOn(knobKeypad(rig), typed);
    };
}

// The keypad shows `shown`; then Enter.
Open enterShowing(const char* shown) {
    // `shown` is the text in the keypad's own units, which need not be the units of the message.
    // In the Wipe row "1000" is reported for WP_HPosition, the keypad is expected to show "40",
    // and Enter is expected to send 1000. An empty `shown` is for a selection whose members
    // differ, such as aux 2 at 30 and aux 5 at 45.
    return [shown](PageRig& rig) {
        VirtualKeypad* keypad = knobKeypad(rig);
        if (keypad == nullptr)
            return false;
        // EXPECT_EQ records a mismatch without leaving the function, so Enter is still clicked and
        // the row can go on to what was sent. The null test above is a separate matter: it returns
        // false, since there is nothing to read or click.
        EXPECT_EQ(keypad->text(), QString::fromUtf8(shown));
        return PageRig::click(keypad->buttonById(VirtualKeypad::Enter));
    };
}

// The keypad shows `shown`; then `typed` and Enter.
Open typeAndEnter(const char* shown, const char* typed) {
    // The text is compared before anything is typed, so it shows what became of earlier digits. In
    // the Set All row, 4 is typed, the Set All button is touched, and the keypad is then expected
    // to show "0"; typing 25 and pressing Enter must send 25 to the four devices, with no trace of
    // the 4.
    return [shown, typed](PageRig& rig) {
        VirtualKeypad* keypad = knobKeypad(rig);
        if (keypad == nullptr)
            return false;
        EXPECT_EQ(keypad->text(), QString::fromUtf8(shown));
        // Enter is clicked only if every digit was, so a half-typed value is not entered.
        return typeOn(keypad, typed) && PageRig::click(keypad->buttonById(VirtualKeypad::Enter));
    };
}

// The panel opens the page for another item (an M/E, keyer or channel), as a held panel button does.
Open panelOpens(const char* title, const char* item) {
    // Used as a row's act while the keypad is open for the first item. For example, the Wipe row
    // opens the keypad for M/E 1, then this shows the same page for "M/E 2", and the row expects
    // no keypad to stay and nothing to be sent.
    return [title, item](PageRig& rig) {
        return rig.showPage(QString::fromLatin1(title), {QString::fromLatin1(item)}) != nullptr;
    };
}

// For a report whose text has to be worked out by `reportedFormatText` instead of written into the
// row. The row that uses it leaves its list of reports empty and passes this as its act. The
// conversion runs inside the returned function, so it happens when the step runs and not while the
// table is built. It returns true whatever the page does with the report.
Open reportFormatted(const char* device, const char* property, const char* format) {
    return [device, property, format](PageRig& rig) {
        rig.report(QString::fromLatin1(device), QString::fromLatin1(property), reportedFormatText(format));
        return true;
    };
}

Open pressButtonBar(int button) {
    return [button](PageRig& rig) { return rig.pressButtonBar(button); };
}

// Auxes 2 and 5 fed by M/E 1's program output (a mixer), both at rate 30; aux 2 selected in Aux Trans Setup.
bool auxTransSetupTwoAuxes(PageRig& rig) {
    // The Transition Menu is shown first, then the device state is fed, and only then is the
    // sub-screen opened, so the sub-screen opens with both auxes already reported.
    if (rig.showPage(QStringLiteral("Transition Menu")) == nullptr)
        return false;
    // Reports number the auxes one higher than the buttons and the sent messages do: aux 2 is
    // reported as "3" and aux 5 as "6", while the rows expect "2,5" to be sent. The equal rates
    // matter too: with both auxes chosen, the keypad is expected to show their common "30".
    knob_keypad_pages::feed(rig, {{"", "ST_MECard", "0 2 0 0"},
                                  {"", "AUX_OutMap", "3|1|8|0|0|Cam A"},
                                  {"", "AUX_OutMap", "6|1|8|0|0|Cam A2"},
                                  {"0 8 1", "AUX_OutMixerType", "1"},
                                  {"3", "AUX_OutTransRate", "30"},
                                  {"6", "AUX_OutTransRate", "30"}});
    if (!rig.pressToolBar(7))
        return false;
    // The cast is checked because the tool bar click only helps if it really led to the setup
    // sub-screen; on a page of another type the opener fails instead of clicking.
    auto* setup = rig.pageAs<TransSetupSubScreen>();
    return setup != nullptr && PageRig::click(setup->auxButton(2));
}
// Serves in two places. Chained with `then` it runs before the knob is touched, so the keypad
// opens for auxes 2 and 5 together; as a row's act it runs with the keypad open, so the selection
// grows from aux 2 to both under it.
Open touchAux(int aux) {
    return [aux](PageRig& rig) {
        auto* setup = rig.pageAs<TransSetupSubScreen>();
        return setup != nullptr && PageRig::click(setup->auxButton(aux));
    };
}

// The view index is 2 * screen + 2: screen 0 gives 2 and screen 2 gives 6. The same numbers name
// the screens in the reported AUX_OutTransRate messages of these rows, "2" and "6".
Open touchScreenPreview(int screen) {
    return [screen](PageRig& rig) {
        auto* page = rig.pageAs<ScreensScreen>();
        return page != nullptr && PageRig::click(page->view(2 * screen + 2)->button);
    };
}

// Screen 0 alone at rate 30, screen 2 at 45; register 5 stored for screens 0 and 2.
bool screensWithRegister(PageRig& rig) {
    // `screensRate` comes first because it readies the page and leaves screen 0 selected; the
    // reports after it add to that state.
    if (!knob_keypad_pages::screensRate(rig))
        return false;
    // Screen 2 is given 45 so that it differs from screen 0's 30: once both are selected there is
    // no common rate, and the rows expect an empty keypad and no message on Enter. The 5 that
    // begins both MEM_ texts is the register that the recall row later reports, so the three must
    // be changed together.
    knob_keypad_pages::feed(
        rig,
        {{"6", "AUX_OutTransRate", "45"}, {"All", "MEM_Info", "5,1,0,0,Five"}, {"6", "MEM_Module", "5,0,2,0,0,0,2"}});
    return true;
}
// Screens 0 and 2 selected, both at rate 30.
bool screensBoth30(PageRig& rig) {
    if (!knob_keypad_pages::screensRate(rig))
        return false;
    // Screen 2 is brought to 30 before it is touched, so the two screens share one rate when the
    // keypad opens. The row then reports 45 for screen 2 alone, which takes the common value away,
    // and expects the keypad to stay but show nothing.
    rig.report(QStringLiteral("6"), QStringLiteral("AUX_OutTransRate"), QStringLiteral("30"));
    return touchScreenPreview(2)(rig);
}

// Output Setup with SDI timing offered (an external reference, V-lock on) and chosen, its H offset on knob 2.
bool outputSetupSdi(PageRig& rig) {
    // Three steps in a fixed order: the reference page, then V-lock on, then button 5 to choose
    // SDI timing, which is offered only in that state. The row built on this later reports
    // OS_VLock "0" and expects the keypad to go, its typed 4 unsent.
    if (!knob_keypad_pages::outputSetupReference(rig))
        return false;
    rig.report(QString(), QStringLiteral("OS_VLock"), QStringLiteral("1"));
    return rig.pressButtonBar(5);
}

// The widescreen's brightness, contrast and gamma knobs, on both its outputs.
bool widescreenBrightness(PageRig& rig) {
    // Leaves both outputs selected, which is why the rows expect "0,1" as the sent device. Reports
    // name the same outputs "3 11 1" and "3 11 2". If only one of them is reported at a new value,
    // 110, the two differ and the keypad is expected to show nothing.
    if (!knob_keypad_pages::widescreen(rig))
        return false;
    auto* page = rig.pageAs<SystemWSSetupSubScreen>();
    // The colour-correct sub-menu has to be chosen before the button in the colour box is clicked;
    // if the first click fails, the second is not tried.
    return PageRig::click(page->subMenuBox()->buttons().value(SystemWSSetupSubScreen::SubMenuColorCorrect)) &&
           PageRig::click(page->colorBox()->buttons().value(0));
}
// The advanced converter page of slot 12 output 2 on its offset timing knobs.
bool converterOffsets(PageRig& rig) {
    // Starts from the page as `converterAdvanced` leaves it, where knob 0 turns the H position,
    // and moves it to another set of knobs. The row using this opener therefore touches knob 2,
    // for the H offset.
    if (!knob_keypad_pages::converterAdvanced(rig))
        return false;
    auto* page = rig.pageAs<SystemAuxUOCAdvScreen>();
    return page != nullptr && PageRig::click(page->outputBox()->buttons().value(3));
}

// Clicks the screen's enable button, which changes which outputs are chosen. Both start chosen in
// the brightness row, so a click for screen 1 leaves output 0 alone: the keypad is expected to
// drop the typed 4 and show "100", and Enter to send 100 to "0" only.
Open widescreenScreen(int screen) {
    return [screen](PageRig& rig) {
        auto* page = rig.pageAs<SystemWSSetupSubScreen>();
        return page != nullptr && PageRig::click(page->screenEnableButton(screen));
    };
}

} // namespace opened_for::knob_keypad_rows

namespace opened_for {

// What each control names as it opens, and what its reader compares.
constexpr const char* kKnob0Reader =
    "Knob 0 — the knob's binding as the keypad opened (the property and device it turns, its label and "
    "limits) and the page's selection (`KnobsToolBar::keypadItem`)";
// Differs from the text above only in the knob number. A row must pass the one that matches the
// knob index given to `onKnob`: 2 for the Wipe and Output Setup position and offset rows and for
// the SOC Advanced H offset.
constexpr const char* kKnob2Reader =
    "Knob 2 — the knob's binding as the keypad opened (the property and device it turns, its label and "
    "limits) and the page's selection (`KnobsToolBar::keypadItem`)";

// Builds the rows without touching a page. Each opens the keypad, changes something under it by a
// report, an act or both, and states the outcome. Where `stays` is true the row has an answer step
// that checks the text and presses Enter; where it is false it has no answer and expects nothing
// sent. For example, the first row opens on M/E 1's rate, reports 50, expects "50" in the keypad
// and 50 sent on Enter. The rows that type a 4 first check that this digit does not reach the new
// target.
std::vector<OpenedForRow> knobKeypadRows() {
    using namespace knob_keypad_rows;
    namespace pages = knob_keypad_pages;
    // Fills in the fields that are alike in nearly all rows. A null `act` means the change comes
    // from the reports alone; an empty `reported` means it comes from the act alone. The two DVE
    // rows are written out in full because they need their own cards, which this helper leaves
    // empty.
    const auto row = [](const char* page, const char* control, Open open, Change change,
                        std::vector<ReportedTriple> reported, Open act, bool stays, std::vector<SentTriple> sends,
                        Open answer = nullptr, const char* reader = nullptr) {
        // The values are matched to the members by position, so this order must follow the
        // declaration of `OpenedForRow`. The parameters are taken by value and then moved, which
        // spares a second copy of the lists and functions.
        return OpenedForRow{page,  control, {}, std::move(open),  change,           std::move(reported), std::move(act),
                            stays, "",      std::move(sends),     knobKeypadWidget, std::move(answer),   reader};
    };
    const std::vector<ReportedTriple> none;
    // Turning the H size sends the whole window, not one number, between COMM 1 and COMM 0. The
    // window text is the same as the one the DVE row reports, because pressing Enter on the
    // unchanged 480 must send back the same window. To use another size, change this text, the
    // row's report and its `enterShowing("480")` together.
    const std::vector<SentTriple> dveWindow480 = {
        sent("", "COMM", "1"),
        sent("6 9 1 1", "DVEW_Window", "0,0,480,270,0,0,1920,1080,0,0,480,270,0,0,0,0,1778,1.778"),
        sent("", "COMM", "0")};
    // clang-format off
    return {
        // Transition: knob 0 turns M/E 1's rate.
        row("Transition Menu", "knob keypad, M/E 1 rate", onKnob(pages::page("Transition Menu"), 0), Change::Rename,
            {{"M/E 1", "TransitionRate", "50"}}, nullptr, true, {sent("M/E 1", "TransitionRate", 50)},
            enterShowing("50"), kKnob0Reader),
        row("Transition Menu", "knob keypad, M/E 1 rate (4 typed, then Set All)",
            onKnob(pages::page("Transition Menu"), 0, "4"), Change::Selection, none, pressToolBar(9), true,
            {sent("M/E 1", "TransitionRate", 25), sent("M/E 2", "TransitionRate", 25),
             sent("PGM", "TransitionRate", 25), sent("FTB", "TransitionRate", 25)},
            typeAndEnter("0", "25"), kKnob0Reader),
        // Aux Trans Setup: knob 0 turns the rate of the auxes selected, here aux 2.
        row("Transition Menu", "Aux Trans Setup knob keypad, aux 2 rate", onKnob(pages::auxTransSetup, 0),
            Change::Rename, {{"3", "AUX_OutTransRate", "50"}}, nullptr, true, {sent("2", "AUX_OutTransRate", 50)},
            enterShowing("50"), kKnob0Reader),
        row("Transition Menu", "Aux Trans Setup knob keypad, aux 2 rate (4 typed)",
            onKnob(pages::auxTransSetup, 0, "4"), Change::Deletion, {{"", "AUX_OutMap", "3|0|0|31|0|"}}, nullptr, false,
            {}, nullptr, kKnob0Reader),
        row("Transition Menu", "Aux Trans Setup knob keypad, auxes 2 and 5 rate",
            onKnob(then(auxTransSetupTwoAuxes, touchAux(5)), 0), Change::Deletion, {{"6", "AUX_OutTransRate", "45"}},
            nullptr, true, {}, enterShowing(""), kKnob0Reader),
        row("Transition Menu", "Aux Trans Setup knob keypad, aux 2 rate (4 typed, then aux 5 chosen too)",
            onKnob(auxTransSetupTwoAuxes, 0, "4"), Change::Selection, none, touchAux(5), true,
            {sent("2,5", "AUX_OutTransRate", 30)}, enterShowing("30"), kKnob0Reader),
        row("Transition Menu", "Aux Trans Setup knob keypad, aux 2 rate (4 typed)",
            onKnob(pages::auxTransSetup, 0, "4"), Change::Selection, {{"5", "TransitionAllTrans_Sel", "0"}}, nullptr,
            false, {}, nullptr, kKnob0Reader),
        // Wipe: knob 2 turns M/E 1's horizontal position.
        row("Wipe Menu", "knob keypad, M/E 1 H position", onKnob(pages::wipePosition, 2), Change::Rename,
            {{"M/E 1", "WP_HPosition", "1000"}}, nullptr, true, {sent("M/E 1", "WP_HPosition", 1000)},
            enterShowing("40"), kKnob2Reader),
        row("Wipe Menu", "knob keypad, M/E 1 H position (4 typed)", onKnob(pages::wipePosition, 2, "4"),
            Change::Deletion, {{"M/E 1", "WP_Type", "3"}}, nullptr, false, {}, nullptr, kKnob2Reader),
        row("Wipe Menu", "knob keypad, M/E 1 H position (4 typed)", onKnob(pages::wipePosition, 2, "4"),
            Change::Selection, none, panelOpens("Wipe Menu", "M/E 2"), false, {}, nullptr, kKnob2Reader),
        // Keyer: knob 0 turns M/E 1 key 1's clip.
        row("Keyer Menu", "knob keypad, M/E 1 key 1 clip", onKnob(pages::page("Keyer Menu"), 0), Change::Rename,
            {{"M/E 1, Key 1", "KY_Clip", "30"}}, nullptr, true, {sent("M/E 1, Key 1", "KY_Clip", "30")},
            enterShowing("30"), kKnob0Reader),
        row("Keyer Menu", "knob keypad, M/E 1 key 1 clip (4 typed)", onKnob(pages::page("Keyer Menu"), 0, "4"),
            Change::Deletion, {{"M/E 1, Key 1", "KY_PIPMode", "1"}}, nullptr, false, {},
               nullptr, kKnob0Reader),
        row("Keyer Menu", "knob keypad, M/E 1 key 1 clip (4 typed)", onKnob(pages::page("Keyer Menu"), 0, "4"),
            Change::Selection, none, panelOpens("Keyer Menu", "M/E 1, Key 2"), false, {},
               nullptr, kKnob0Reader),
        row("Keyer Menu", "knob keypad, M/E 1 key 1 clip (4 typed)", onKnob(pages::page("Keyer Menu"), 0, "4"),
            Change::Selection, none, touchRow(1), false, {}, nullptr, kKnob0Reader),
        // DVE: knob 0 turns slot 9 channel 1's H size.
        {"DVE Menu", "knob keypad, slot 9 channel 1 H size", pages::kDveCards, onKnob(pages::dveWindow, 0),
         Change::Rename, {{"6 9 1 1", "DVEW_Window", "0,0,480,270,0,0,1920,1080,0,0,480,270,0,0,0,0,1778,1.778"}},
         nullptr, true, "", dveWindow480, knobKeypadWidget, enterShowing("480")},
        {"DVE Menu", "knob keypad, slot 9 channel 1 H size (4 typed)", pages::kDveCards,
         onKnob(pages::dveWindow, 0, "4"), Change::Selection, none, panelOpens("DVE Menu", "Channel2"), false, "", {},
         knobKeypadWidget},
        // Colour Background: knob 0 turns background 1's hue.
        row("Color Background Menu", "knob keypad, background 1 hue", onKnob(pages::page("Color Background Menu"), 0),
            Change::Rename, {{"0", "ColorBucket", "44193 10666 6725"}}, nullptr, true, {}, enterShowing("120"),
               kKnob0Reader),
        row("Color Background Menu", "knob keypad, background 1 hue (4 typed)",
            onKnob(pages::page("Color Background Menu"), 0, "4"), Change::Selection, none, pressToolBar(4), true, {},
            enterShowing("120"), kKnob0Reader),
        // Memory: knob 0 chooses the register.
        row("Memory Menu", "knob keypad, register", onKnob(pages::page("Memory Menu"), 0), Change::Rename,
            {{"Num", "MEM_Action", "8"}}, nullptr, true, {sent("Num", "MEM_Action", 8u)}, enterShowing("8"),
               kKnob0Reader),
        // Screens: knob 0 turns the rate of the screens selected, here screen 0.
        row("Screens Menu", "knob keypad, screen 0 rate", onKnob(pages::screensRate, 0), Change::Rename,
            {{"2", "AUX_OutTransRate", "60"}}, nullptr, true, {sent("1", "AUX_OutTransRate", 60)},
            enterShowing("60"), kKnob0Reader),
        row("Screens Menu", "knob keypad, screens 0 and 2 rate", onKnob(screensBoth30, 0), Change::Deletion,
            {{"6", "AUX_OutTransRate", "45"}}, nullptr, true, {}, enterShowing(""), kKnob0Reader),
        row("Screens Menu", "knob keypad, screen 0 rate (4 typed, then screen 2 chosen too)",
            onKnob(screensWithRegister, 0, "4"), Change::Selection, none, touchScreenPreview(2), true, {},
            enterShowing(""), kKnob0Reader),
        row("Screens Menu", "knob keypad, screen 0 rate (4 typed, then register 5 recalled on screens 0 and 2)",
            onKnob(screensWithRegister, 0, "4"), Change::Selection, {{"Recall", "MEM_Info", "5"}}, nullptr, true, {},
            enterShowing(""), kKnob0Reader),
        // Multiviewer colours: knob 0 turns colour 1's hue.
        row("System Menu > Multiviewer > Select Colors", "knob keypad, colour 1 hue", onKnob(pages::mvrColor, 0),
            Change::Rename, {{"", "MVRC_Background", "44193 10666 6725"}}, nullptr, true, {}, enterShowing("120"),
               kKnob0Reader),
        row("System Menu > Multiviewer > Select Colors", "knob keypad, colour 1 hue (4 typed)",
            onKnob(pages::mvrColor, 0, "4"), Change::Selection, none, pressToolBar(2), true, {}, enterShowing("50"),
               kKnob0Reader),
        // Output Setup: knob 2 turns the reference H offset, or the SDI H offset.
        row("System Menu > Output Setup", "knob keypad, reference H offset", onKnob(pages::outputSetupReference, 2),
            Change::Rename, {{"1", "RT_OutRefHOffset", "40"}}, nullptr, true, {sent("1", "RT_OutRefHOffset", 40)},
            enterShowing("40"), kKnob2Reader),
        row("System Menu > Output Setup", "knob keypad, SDI H offset (4 typed)", onKnob(outputSetupSdi, 2, "4"),
            Change::Deletion, {{"", "OS_VLock", "0"}}, nullptr, false, {}, nullptr, kKnob2Reader),
        row("System Menu > Output Setup", "knob keypad, reference H offset (4 typed, then SDI timing chosen)",
            onKnob(pages::outputSetupReference, 2, "4"), Change::Selection, {{"", "OS_VLock", "1"}}, pressButtonBar(5),
            true, {sent("1", "OS_SDIHOffset", 0)}, enterShowing("0"), kKnob2Reader),
        // Output Colour Adjustment: knob 0 turns the red brightness of the output row selected, here row 0.
        row("System Menu > Output Setup", "Output Color Adjustment knob keypad, row 0 red brightness (120 typed)",
            onKnob(pages::outputColourAdjust, 0, "120"), Change::Selection, none, touchRow(1), false, {},
               nullptr, kKnob0Reader),
        // Widescreen Setup: knob 0 turns the sharpness of outputs 0 and 1.
        row("System Menu", "Widescreen Setup > Setup knob keypad, widescreen 0 sharpness",
            onKnob(pages::widescreenSharpness, 0), Change::Rename,
            {{"3 11 1", "UOC_Sharpness", "3"}, {"3 11 2", "UOC_Sharpness", "3"}}, nullptr, true,
            {sent("0,1", "WSS_Sharpness", 3.0)}, enterShowing("3"), kKnob0Reader),
        // Widescreen Setup: knob 0 turns the brightness of the outputs chosen, both at first.
        row("System Menu", "Widescreen Setup > Setup knob keypad, outputs 0 and 1 brightness",
            onKnob(widescreenBrightness, 0), Change::Rename,
            {{"3 11 1", "OCC_Brightness:", "120"}, {"3 11 2", "OCC_Brightness:", "120"}}, nullptr, true,
            {sent("0,1", "WSC_Brightness:", 120.0)}, enterShowing("120"), kKnob0Reader),
        row("System Menu", "Widescreen Setup > Setup knob keypad, outputs 0 and 1 brightness",
            onKnob(widescreenBrightness, 0), Change::Deletion, {{"3 11 2", "OCC_Brightness:", "110"}}, nullptr, true,
            {}, enterShowing(""), kKnob0Reader),
        row("System Menu", "Widescreen Setup > Setup knob keypad, outputs 0 and 1 brightness (4 typed)",
            onKnob(widescreenBrightness, 0, "4"), Change::Selection, none, widescreenScreen(1), true,
            {sent("0", "WSC_Brightness:", 100.0)}, enterShowing("100"), kKnob0Reader),
        // SOC Setup: knob 0 turns the flicker filter of slot 12 output 2.
        row("System Menu > Out Setup", "SOC Setup knob keypad, slot 12 output 2 flicker",
            onKnob(pages::converterProcess, 0), Change::Rename, {{"3 12 2", "UOC_FLicker", "20"}}, nullptr, true,
            {sent("3 12 2 1", "UOC_FLicker", 20.0)}, enterShowing("20"), kKnob0Reader),
        row("System Menu > Out Setup", "SOC Setup knob keypad, slot 12 output 2 flicker (4 typed)",
            onKnob(pages::converterProcess, 0, "4"), Change::Deletion, none,
            reportFormatted("3 12 2", "UOC_Format", "1280x720p @59.94"), false, {}, nullptr, kKnob0Reader),
        // SOC Setup Advanced: knob 0 turns the H position of slot 12 output 2.
        row("System Menu > Out Setup", "SOC Advanced knob keypad, slot 12 output 2 H offset",
            onKnob(converterOffsets, 2), Change::Rename, {{"3 12 2", "UOC_HOffset", "150"}}, nullptr, true,
            {sent("3 12 2 1", "UOC_HOffset", 150.0)}, enterShowing("150"), kKnob2Reader),
        row("System Menu > Out Setup", "SOC Advanced knob keypad, slot 12 output 2 H position (4 typed)",
            onKnob(pages::converterAdvanced, 0, "4"), Change::Deletion, {{"", "ST_UOCCard", "1 3 0 2"}}, nullptr,
            false, {}, nullptr, kKnob0Reader),
        // Input connector page: knob 0 turns slot 2 input 5's brightness.
        row("System Menu > Input", "connector page knob keypad, slot 2 input 5 brightness",
            onKnob(pages::inputConnectorColour, 0), Change::Rename, {{"1 2 5 1", "INV_Brightness", "120"}}, nullptr,
            true, {sent("1 2 5 1", "INV_Brightness", "120")}, enterShowing("120"), kKnob0Reader),
        row("System Menu > Input", "connector page knob keypad, slot 2 input 5 brightness (4 typed)",
            onKnob(pages::inputConnectorColour, 0, "4"), Change::Deletion, {{"", "ST_NICCard", "1 3 0 2"}}, nullptr,
            false, {}, nullptr, kKnob0Reader),
    };
    // clang-format on
}

} // namespace opened_for
