// The advanced timing page of an output-card output on the page rig, opened the way the operator opens it (Out
// Setup, the output's row, "Setup", then "Adv.\nOutput\nSetup"): what its knobs and buttons send, the totals held
// until Apply, and what the reported formats and offsets show.
#include "foundation/Property.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CardUOCChannelInfo.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/UCOutput.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/outputs/SystemAuxUOCAdvScreen.h"
#include "gui/menus/outputs/SystemAuxUOCScreen.h"
#include "gui/shell/messages/MessageWindow.h"

#include "support/PageRig.h"
#include "support/QStringPrinter.h"
#include "support/ReportedFormat.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QSignalSpy>
#include <QTableWidgetItem>

#include <functional>
#include <vector>

namespace {

using UocAdv = SystemAuxUOCAdvScreen;

const char* const kUocAdvTitle = "System Menu > Out Setup > SOC Setup > Advanced";
// Rows count from 0: 0 to 5 are the M/E card, 6 and 7 the outputs of slot 11, 8 and 9 those of
// slot 12, so row 9 is slot 12, output 2. A card added to or removed from kUocAdvFrame ahead of it
// shifts this number.
constexpr int kUocAdvRow12Out2 = 9, kUocAdvSetupButton = 8, kUocAdvAdvancedButton = 1;
// The values are the tags used to look buttons up in the page's tool box, and also their places in
// the buttonStates text, where "EEEd" means that kUocAdvOffset (3) is disabled. Keep them in the
// box's order.
enum UocAdvButton { kUocAdvTotals, kUocAdvActivePos, kUocAdvSync, kUocAdvOffset };

// The M/E card (the first six rows of Out Setup) and output cards in slots 11 and 12 in a 1080i @59.94 system; output 2 of slot 12 (the page's) at 1080i @59.94
// (totals 2200 by 1125), output 1 at 720p @59.94.
const std::vector<ReportedTriple> kUocAdvFrame = {
    {"", "ST_Slot", "8 2 0"},
    {"", "ST_MECard", "0 2 0 2"},
    {"", "ST_Slot", "11 2 3"},
    {"", "ST_UOCCard", "0 2 0 2"},
    {"", "ST_Slot", "12 2 3"},
    {"", "ST_UOCCard", "1 2 0 2"},
    {"Input", "MISC_Format", "1920x1080i @59.94,1280x720p @59.94"},
    {"0", "OS_Format", "@1920x1080i @59.94"},
    {"3 12 1", "AUX_OutCardName", "Lobby"},
    {"3 12 2", "AUX_OutCardName", "Projector"},
    {"3 12 1", "UOC_Format", "@1280x720p @59.94"},
    {"3 12 2", "UOC_Format", "@1920x1080i @59.94"},
};

class UocAdvPage {
public:
    // The order matters: the cards are reported first so that Out Setup has its rows, then the row
    // is selected, and only then does the setup button open that output's page. The sends of the
    // way in are dropped at the end, so tests see only their own.
    UocAdvPage() {
        feed(kUocAdvFrame);
        rig.showPage(QStringLiteral("System Menu > Out Setup"));
        rig.selectRow(kUocAdvRow12Out2);
        rig.pressToolBar(kUocAdvSetupButton);
        // A gtest ASSERT cannot be used in a constructor, so a wrong page is only stepped over
        // here. The page pointer is then taken from whatever is showing, and tests check it for
        // null where they need to.
        auto* converter = rig.pageAs<SystemAuxUOCScreen>();
        if (converter != nullptr)
            PageRig::click(converter->outputBox()->buttons().value(kUocAdvAdvancedButton));
        page = rig.pageAs<UocAdv>();
        rig.takeSent();
    }
    void feed(const std::vector<ReportedTriple>& reports) {
        for (const ReportedTriple& r : reports) {
            // A leading "@" marks a format name to be turned into its reported text. Only that
            // first character is cut: "@1920x1080i @59.94" passes on "1920x1080i @59.94". Other
            // values go as written, and an empty one is harmless because its first character is
            // the terminating zero.
            const QString value = r.value[0] == '@' ? reportedFormatText(r.value + 1) : QString::fromLatin1(r.value);
            rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), value);
        }
    }
    // A tag the box does not hold gives a null pointer, not an error.
    TouchButton* button(int tag) const { return page->outputBox()->buttons().value(tag); }
    // Only the signal is raised, whatever state the knob is in. That is how the cases below turn a
    // hidden knob, or one with no page checked.
    void turnTo(int knob, const QVariant& value) { emit rig.knobButton(knob)->valueChanged(value); }
    int value(int index) const { return page->properties().at(index)->value().toInt(); }
    // Minimum first, then maximum, read from the property and not from the knob, so limits can be
    // checked while no knob page is shown.
    std::pair<int, int> limits(int index) const {
        const Property* p = page->properties().at(index);
        return {p->minimum().toInt(), p->maximum().toInt()};
    }

    PageRig rig;
    UocAdv* page = nullptr;
};

// The reset of an offset carries no value: the frame reads it as 0.
SentTriple uocAdvEmpty(const char* device, const char* property) {
    return {QString::fromLatin1(device), QString::fromLatin1(property), QVariant()};
}

} // namespace

TEST(SystemAuxUOCAdvScreen, opensForTheConverterPagesOutput) {
    UocAdvPage t;
    ASSERT_NE(t.page, nullptr);
    EXPECT_EQ(t.rig.title(), kUocAdvTitle);
    EXPECT_EQ(t.page->objectName(), "SystemAuxUOCAdvScreen");
    EXPECT_EQ(t.page->device(), "3 12 2");
    EXPECT_EQ(t.page->statusPanel()->text(), "Output 2 Status");
    // Drawings are indexed from 0 and outputs numbered from 1, so the drawing at 1 belongs to
    // output 2.
    EXPECT_FALSE(t.page->outputDrawings().at(0)->isVisible());
    EXPECT_TRUE(t.page->outputDrawings().at(1)->isVisible());
    const CustomQTable* table = t.page->statusTable();
    EXPECT_EQ(table->item(0, 0)->text(), "12");
    EXPECT_EQ(table->item(0, 1)->text(), "2");
    EXPECT_EQ(table->item(0, 4)->text(), "1920x1080i @59.94");
    EXPECT_EQ(t.rig.knobStates(), "----") << "no knob page until a button is checked";
    EXPECT_EQ(PageRig::buttonStates(t.page->outputBox()->buttons()), "EEEE");
    // The spy has to exist before the presses, as it records only signals raised after it was
    // made. The two presses also leave the button unchecked again, so the tool bar check that
    // follows sees no knob page.
    QSignalSpy clicks(t.button(kUocAdvSync), &TouchButton::clicked);
    PageRig::click(t.button(kUocAdvSync));
    PageRig::click(t.button(kUocAdvSync));
    ASSERT_EQ(clicks.size(), 2);
    EXPECT_TRUE(clicks[0][0].toBool()) << "a press reports the state it left";
    EXPECT_FALSE(clicks[1][0].toBool());
    EXPECT_EQ(t.rig.toolBarStates(), "---------E") << "only Back";
    // The totals of 1080i bound the offsets: integer halves of 2200 and 1125.
    EXPECT_EQ(t.value(UocAdv::HTotal), 2200);
    EXPECT_EQ(t.value(UocAdv::VTotal), 1125);
    EXPECT_EQ(t.limits(UocAdv::HOffset), std::make_pair(-1100, 1100));
    // 1125 / 2 is 562.5, and the half is dropped on both sides: the lower limit is -562, not -563.
    EXPECT_EQ(t.limits(UocAdv::VOffset), std::make_pair(-562, 562));
    ASSERT_TRUE(t.rig.pressToolBar(UocAdv::kBackButton));
    EXPECT_EQ(t.rig.title(), "System Menu > Out Setup > SOC Setup");
}

// Presses and knob turns: exactly what goes to the frame.
TEST(SystemAuxUOCAdvScreen, pressesSendExactTriples) {
    struct UocAdvCase {
        const char* name;
        std::function<void(UocAdvPage&)> act;
        std::vector<SentTriple> expected;
    };
    // Two device forms are in use. Position, sync and offset knobs send to "3 12 2 1", with a
    // fourth number, while Reset and the applied totals go to "3 12 2". Mixing them up fails these
    // cases even if property and value are right.
    const std::vector<UocAdvCase> cases = {
        {"active and position knobs",
         [](UocAdvPage& t) {
             // Each knob gets its own value, 10 plus its number, so two knobs bound the wrong way
             // round would show in the expected list.
             PageRig::click(t.button(kUocAdvActivePos));
             for (int knob = 0; knob < 4; ++knob)
                 t.turnTo(knob, 10 + knob);
         },
         {sent("3 12 2 1", "UOCT_HPos", 10), sent("3 12 2 1", "UOCT_VPos", 11), sent("3 12 2 1", "UOCT_HActive", 12),
          sent("3 12 2 1", "UOCT_VActive", 13)}},
        {"sync knobs; the hidden knob 0 sends nothing",
         [](UocAdvPage& t) {
             PageRig::click(t.button(kUocAdvSync));
             // Knob 0 is hidden on the sync page; its 5 must not turn up among the sends, and knob
             // 3 sends the same number under its own property.
             t.turnTo(0, 5);
             t.turnTo(2, 44);
             t.turnTo(3, 5);
         },
         {sent("3 12 2 1", "UOCT_HSync", 44), sent("3 12 2 1", "UOCT_VSync", 5)}},
        {"offset knobs",
         [](UocAdvPage& t) {
             PageRig::click(t.button(kUocAdvOffset));
             t.turnTo(2, -20);
             t.turnTo(3, 7);
         },
         {sent("3 12 2 1", "UOC_HOffset", -20), sent("3 12 2 1", "UOC_SDIVOffset", 7)}},
        {"Reset on the offset page: both offsets back to 0, H first",
         [](UocAdvPage& t) {
             PageRig::click(t.button(kUocAdvOffset));
             // One button serves two pages: it is Reset while the offset page is checked and Undo
             // while the totals page is.
             PageRig::click(t.page->modifierButton());
         },
         {uocAdvEmpty("3 12 2", "UOC_HOffset"), uocAdvEmpty("3 12 2", "UOC_SDIVOffset")}},
        {"a total turned is held; Apply with only V changed sends only the V total",
         [](UocAdvPage& t) {
             PageRig::click(t.button(kUocAdvTotals));
             t.turnTo(3, 1130);
             // This proves that the turn alone sends nothing, and it also empties the record, so
             // the final comparison sees only what Apply sent.
             EXPECT_TRUE(t.rig.takeSent().empty());
             // The horizontal total still equals the applied 2200, so it is left out and 1130 goes
             // alone.
             PageRig::click(t.page->applyButton());
         },
         {sent("3 12 2", "UOCT_VTotal", 1130)}},
        {"Apply with both totals changed, H first",
         [](UocAdvPage& t) {
             PageRig::click(t.button(kUocAdvTotals));
             t.turnTo(2, 2210);
             t.turnTo(3, 1130);
             PageRig::click(t.page->applyButton());
         },
         {sent("3 12 2", "UOCT_HTotal", 2210), sent("3 12 2", "UOCT_VTotal", 1130)}},
        {"Undo then Apply sends nothing",
         [](UocAdvPage& t) {
             PageRig::click(t.button(kUocAdvTotals));
             t.turnTo(2, 2210);
             // Undo takes the pending 2210 back to the applied 2200, which leaves Apply with no
             // difference to send.
             PageRig::click(t.page->modifierButton());
             PageRig::click(t.page->applyButton());
         },
         {}},
        {"a knob turn with no page checked", [](UocAdvPage& t) { t.turnTo(2, 3); }, {}},
    };
    for (const UocAdvCase& c : cases) {
        SCOPED_TRACE(c.name);
        UocAdvPage t;
        // The steps use the page pointer without a check, so a failed opening has to end the test
        // here, before they crash on null.
        ASSERT_NE(t.page, nullptr);
        c.act(t);
        EXPECT_EQ(t.rig.takeSent(), c.expected);
    }
}

// The totals page: Apply and Undo only while a pending total differs from the applied one.
TEST(SystemAuxUOCAdvScreen, totalsArePendingUntilAppliedOrUndone) {
    UocAdvPage t;
    PageRig::click(t.button(kUocAdvTotals));
    // Only knobs 2 and 3 carry the totals, horizontal then vertical; 0 and 1 stay hidden.
    EXPECT_EQ(t.rig.knobStates(), "--EE");
    EXPECT_TRUE(t.page->totalsNote()->isVisible());
    EXPECT_EQ(t.page->totalsNote()->text(), UocAdv::getLabelText_TotalInfo()) << "the note's own text";
    EXPECT_EQ(t.page->totalsNote()->findChildren<QLabel*>().size(), 1) << "no label of its own over the note";
    EXPECT_EQ(t.page->modifierButton()->text(), "Undo");
    EXPECT_FALSE(t.page->applyButton()->isEnabled());
    EXPECT_FALSE(t.page->modifierButton()->isEnabled());
    // The brackets from Apply's right half to the two total knobs, relative to Apply's top left and bottom left.
    const QRect apply = t.page->applyButton()->geometry();
    const QVector<QFrame*>& lines = t.page->bracketLines();
    // Checked with ASSERT because the loop below indexes four lines.
    ASSERT_EQ(lines.size(), 4);
    // Each rectangle is x, y, width, height. The upper horizontal line covers x + 34 to x + 57 and
    // the upright starting at x + 56 is 2 wide, so both end at x + 57 and form a corner. QRect's
    // bottom() is y + height - 1, the last row inside the button, so the lower offsets count from
    // there.
    const QRect expected[] = {{apply.x() + 34, apply.y() - 20, 24, 2},
                              {apply.x() + 34, apply.bottom() + 18, 24, 2},
                              {apply.x() + 56, apply.y() - 20, 2, 13},
                              {apply.x() + 56, apply.bottom() + 3, 2, 13}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i]->geometry(), expected[i]) << "line " << i;
        EXPECT_TRUE(lines[i]->isVisible()) << "line " << i;
    }
    t.turnTo(2, 2210);
    EXPECT_TRUE(t.page->applyButton()->isEnabled());
    // Raising the signal stores nothing in the knob, so 2210 can be read here only because the
    // turn was written back to it.
    EXPECT_EQ(t.rig.knobButton(2)->value(), QVariant(2210));
    // Apply follows the difference and not the fact that a knob was turned: 2200 is the applied
    // total again, so it goes off.
    t.turnTo(2, 2200);
    EXPECT_FALSE(t.page->applyButton()->isEnabled()) << "back on the applied total";
    t.turnTo(3, 1130);
    PageRig::click(t.page->modifierButton());
    // VTotalTemp is the pending total and VTotal the applied one. Undo copies the applied 1125
    // over the pending 1130.
    EXPECT_EQ(t.value(UocAdv::VTotalTemp), 1125);
    EXPECT_EQ(t.rig.knobButton(3)->value().toInt(), 1125) << "Undo puts the knob back";
    EXPECT_FALSE(t.page->applyButton()->isEnabled());
    // Applied: the pending total stays until the frame reports the new format, which brings both in line.
    t.turnTo(3, 1130);
    PageRig::click(t.page->applyButton());
    // Sending does not count as applied: the button stays enabled after its own click.
    EXPECT_TRUE(t.page->applyButton()->isEnabled());
    t.feed({{"3 12 2", "UOC_Format", "@1920x1080i @59.94"}});
    EXPECT_FALSE(t.page->applyButton()->isEnabled());
    // Pressing the checked button again unchecks it, and the note, Apply and the knobs go with it.
    PageRig::click(t.button(kUocAdvTotals));
    EXPECT_FALSE(t.page->totalsNote()->isVisible());
    EXPECT_FALSE(t.page->applyButton()->isVisible());
    EXPECT_EQ(t.rig.knobStates(), "----");
}

// Reports: the offsets of this output move its knobs, another output's only its cached record; the offset page shows
// its help button.
TEST(SystemAuxUOCAdvScreen, offsetReportsReachOnlyTheirOutput) {
    UocAdvPage t;
    PageRig::click(t.button(kUocAdvOffset));
    // Position 5 is the help button, which joins Back (position 9) while the offset page is
    // checked.
    EXPECT_EQ(t.rig.toolBarStates(), "-----E---E");
    EXPECT_EQ(t.page->modifierButton()->text(), "Reset");
    // The report for output 1 comes last on purpose: if it reached this page, knob 2 would show 30
    // instead of -12.
    t.feed({{"3 12 2", "UOC_HOffset", "-12"}, {"3 12 2", "UOC_SDIVOffset", "9"}, {"3 12 1", "UOC_HOffset", "30"}});
    EXPECT_EQ(t.rig.knobButton(2)->value().toInt(), -12);
    EXPECT_EQ(t.rig.knobButton(3)->value().toInt(), 9);
    ISBCDataInterface* data = GetDUZData();
    // The record is looked up by slot and by output number, counted from 1. Both outputs are read
    // to show that neither report overwrote the other.
    EXPECT_EQ(data->getUOCMapPointer(SlotNumber{12}, 1)->iHOffset, 30);
    EXPECT_EQ(data->getUOCMapPointer(SlotNumber{12}, 2)->iHOffset, -12);
    ASSERT_TRUE(t.rig.pressToolBar(UocAdv::kOffsetTimingInfoButton));
    auto* message = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
    // The cast gives null when there is no popup or it is of another kind, so this has to hold
    // before the popup is used.
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
}

// A switcher format at a rate that is no whole multiple of the output's turns offset timing off.
TEST(SystemAuxUOCAdvScreen, anIncompatibleSwitcherRateDisablesOffsetTiming) {
    UocAdvPage t;
    PageRig::click(t.button(kUocAdvOffset));
    EXPECT_EQ(t.rig.knobStates(), "--EE");
    // The switcher goes to 50 while the output stays at 59.94, and neither rate fits into the
    // other.
    t.feed({{"0", "OS_Format", "@1920x1080i @50"}});
    EXPECT_EQ(PageRig::buttonStates(t.page->outputBox()->buttons()), "EEEd");
    // Disabling the button is not enough: the offset page was open, so its knobs must be unbound
    // and hidden too, or they could still send offsets.
    EXPECT_EQ(t.page->knobsBinding(), UocAdv::KnobsNone);
    EXPECT_EQ(t.rig.knobStates(), "----");
    t.feed({{"0", "OS_Format", "@1920x1080i @59.94"}});
    // Only the button comes back with the matching rate; whether its page is checked again is not
    // tested here.
    EXPECT_EQ(PageRig::buttonStates(t.page->outputBox()->buttons()), "EEEE");
}

TEST(SystemAuxUOCAdvScreen, offsetTimingNeedsRatesThatAreWholeMultiples) {
    // Near rates must not be rounded together: 59.94 against 60 and 23.98 against 24 are refused,
    // though as whole numbers each pair would match.
    const struct {
        const char* native;
        const char* output;
        // The answer held before the call. Where both sides have a rate it is set to the opposite
        // of the expected result, so a function that merely returned it would fail. Where a rate
        // is missing it equals the expected result, since it has to be kept.
        bool previous;
        bool allowed;
    } cases[] = {
        {"1920x1080i @50", "1920x1080p @25", false, true},
        {"1280x720p @59.94", "1920x1080p @29.97", false, true},
        {"1920x1080i @59.94", "1280x720p @59.94", false, true},
        {"1920x1080i @50", "1920x1080i @59.94", true, false},
        {"1920x1080i @59.94", "1920x1080p @60", true, false},
        {"1920x1080p @24", "1920x1080p @23.98", true, false},
        // No rate on one side: the answer stays as it was.
        {"NTSC (480i)", "1920x1080i @59.94", true, true},
        {"PAL (576i)", "1920x1080i @50", false, false},
        // A rate that is no number counts as 0: a native 0 never divides, it allows nothing; an output 0 is a
        // multiple of any native rate.
        {"1920x1080i @abc", "1920x1080i @50", true, false},
        {"1920x1080i @50", "1920x1080i @x", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.native) + " / " + c.output);
        // The rule is a static function of the two format texts and the earlier answer, so the
        // table runs without a rig or a page.
        EXPECT_EQ(UocAdv::offsetTimingAllowed(QString::fromLatin1(c.native), QString::fromLatin1(c.output),
                                              c.previous),
                  c.allowed);
    }
}

TEST(SystemAuxUOCAdvScreen, aCardThatLeavesSendsTheOperatorToOutSetup) {
    UocAdvPage t;
    // The leading 1 is the number that slot 12's card was reported with in kUocAdvFrame, where
    // slot 11's has 0, so it is this page's own card that changes.
    t.feed({{"", "ST_UOCCard", "1 0 0 0"}});
    auto* message = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    // Raising the message's signal stands in for the operator pressing Close; the title is checked
    // after that.
    emit message->signalMessageWindowButtonClick(eMsgButtonClose);
    EXPECT_EQ(t.rig.title(), "System Menu > Out Setup");
}

// A total turned but not applied is dropped with the totals page: coming back, the knob and Apply agree on the
// applied total, and Apply sends nothing.
TEST(SystemAuxUOCAdvScreen, aTotalNotAppliedIsDroppedWithTheTotalsPage) {
    // Two ways to leave the page: checking another button, and unchecking the totals button
    // itself. Both have to drop the pending total.
    for (int away : {kUocAdvActivePos, kUocAdvTotals}) {
        SCOPED_TRACE(away);
        UocAdvPage t;
        PageRig::click(t.button(kUocAdvTotals));
        // The applied total is read from the knob before any turn, so the test does not depend on
        // a particular format's numbers.
        const int applied = t.rig.knobButton(2)->value().toInt();
        t.turnTo(2, applied + 1);
        ASSERT_TRUE(t.page->applyButton()->isEnabled());
        PageRig::click(t.button(away)); // "Totals" itself: unchecked
        PageRig::click(t.button(kUocAdvTotals));
        EXPECT_EQ(t.rig.knobButton(2)->value().toInt(), applied);
        EXPECT_FALSE(t.page->applyButton()->isEnabled());
        EXPECT_FALSE(t.page->modifierButton()->isEnabled());
        // Emptied just before the press, so that anything found afterwards can only come from
        // Apply.
        t.rig.takeSent();
        PageRig::click(t.page->applyButton());
        EXPECT_TRUE(t.rig.takeSent().empty());
        // Now 2 above the applied total, not 1 as before, so a leftover of the dropped total could
        // not pass for this one.
        t.turnTo(2, applied + 2);
        PageRig::click(t.page->applyButton());
        const std::vector<SentTriple> sent = t.rig.takeSent();
        // One triple exactly: the vertical total was not touched and must not be sent along. The
        // check also guards the indexing below.
        ASSERT_EQ(sent.size(), 1U);
        EXPECT_EQ(sent[0].property, "UOCT_HTotal");
        EXPECT_EQ(sent[0].value.toInt(), applied + 2) << "the total the knob shows";
    }
}
