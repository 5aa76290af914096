// The reference and output setup page on the page rig: what its presses and knobs send, the reference timing limits
// each output format and reference type give, and what the reported reference and output state make it show.
#include "foundation/Enum.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/PopUpOutputFormat.h"
#include "gui/controls/VirtualTableKeypad.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/outputs/SystemOutputSetupScreen.h"
#include "gui/shell/messages/MessageWindow.h"

#include "support/PageRig.h"
#include "support/ReportedFormat.h"
#include "support/SentTriple.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTableWidgetItem>

#include <functional>
#include <vector>

namespace {

// Plays both partners of the page: the user, through presses, knob turns and emitted signals, and
// the frame, through reported triples. Each test builds a fresh OutputSetupPage, which reports a
// starting state, opens the page and drops whatever opening it sent. A test then acts or feeds
// further reports, and compares what was sent, in order, with the triples it expects. Since
// takeSent hands over what has gathered and starts anew, a call whose result is ignored marks
// where the measured part begins. Bars and knobs are addressed by position, so these numbers have
// to follow the page's own layout.
constexpr int kOutSetupTestRefInput = 0, kOutSetupTestRefOutput = 1, kOutSetupTestFormat = 4, kOutSetupTestVLock = 5,
              kOutSetupTestVLockInfo = 6;
// Positions on the button bar, counted separately from the tool bar's. SDI timing and V-lock are
// both 5, so the first must go to pressButtonBar and the second to pressToolBar.
constexpr int kOutSetupTestRefTiming = 1, kOutSetupTestSdiTiming = 5;
const char* const kOutSetupTestTitle = "System Menu > Output Setup";

// The GUI showing the page after the frame reported an output format, a reference type and a reference input.
class OutputSetupPage {
public:
    // The three reports come before showPage, so the page opens on a known state instead of
    // changing to it afterwards. Type 0 is black burst and 1 tri-level; input 0 is free run and 1
    // external.
    OutputSetupPage(const char* format, int refType, int refInput) {
        rig.report(QString(), QStringLiteral("OS_Format"), reportedFormatText(format));
        rig.report(QString(), QStringLiteral("OS_VidReferenceType"), QString::number(refType));
        rig.report(QString(), QStringLiteral("RT_VRef"), QString::number(refInput));
        // The cast gives null if the title leads to no page or to one of another class, which is
        // why tests assert on page before using it.
        page = dynamic_cast<SystemOutputSetupScreen*>(rig.showPage(QString::fromLatin1(kOutSetupTestTitle)));
        rig.takeSent();
    }
    // Reports arrive one at a time in list order, as from the frame, so a later entry meets the
    // state left by the earlier ones.
    void feed(const std::vector<ReportedTriple>& reports) {
        for (const ReportedTriple& r : reports)
            rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), QString::fromLatin1(r.value));
    }
    // Column 1 holds the value and column 0 its caption. Row 0 is the output format, row 1 the
    // reference input and row 2 the reference output.
    QString status(int row) const { return page->statusTable()->item(row, 1)->text(); }
    QColor statusColor(int row) const {
        return page->statusTable()->item(row, 1)->data(Qt::ForegroundRole).value<QColor>();
    }
    // Knob 2 is the H offset and knob 3 the V offset in both timing modes. The order H min, H max,
    // V min, V max must match the lists the tests compare with.
    std::vector<int> knobLimits() const {
        return {rig.knobButton(2)->minimum().toInt(), rig.knobButton(2)->maximum().toInt(),
                rig.knobButton(3)->minimum().toInt(), rig.knobButton(3)->maximum().toInt()};
    }

    PageRig rig;
    SystemOutputSetupScreen* page = nullptr;
};

TEST(OutputSetupPage, referenceTimingLimitsFollowFormatAndReferenceType) {
    // One starting state and what it should give: whether Ref Output can be pressed, and the knob
    // ranges once reference timing is on.
    struct OutputSetupLimitCase {
        const char* format;
        int refType;
        bool refOutputEnabled;
        std::vector<int> limits; // H min, H max, V min, V max
    };
    // Each range has as many steps as the total it comes from. An even total puts the extra step
    // on the positive side: 858 gives -428 to 429, which is 858 values. An odd one is symmetric:
    // 525 gives -262 to 262. With black burst the totals are those of NTSC or PAL, chosen by the
    // frame rate; with tri-level they are the output format's own, such as 2200 x 1125 for 1080i
    // @59.94.
    const OutputSetupLimitCase cases[] = {
        {"1920x1080p @29.97", 0, true, {-428, 429, -262, 262}}, // black burst: NTSC 858 x 525
        {"1920x1080p @25", 0, true, {-431, 432, -312, 312}},    // black burst: PAL 864 x 625
        {"1920x1080i @59.94", 1, true, {-1099, 1100, -562, 562}},
        {"1280x720p @59.94", 1, true, {-824, 825, -374, 375}},
        // The type cannot change here; the limits are the format's own totals.
        {"1920x1080p @24", 0, false, {-1374, 1375, -562, 562}},
        {"NTSC (480i)", 0, false, {-428, 429, -262, 262}},
    };
    for (const OutputSetupLimitCase& c : cases) {
        SCOPED_TRACE(c.format);
        // A new page for each case, so no timing mode or limit carries over from the format
        // before.
        OutputSetupPage t(c.format, c.refType, 1);
        ASSERT_NE(t.page, nullptr);
        EXPECT_EQ(t.rig.toolBarButton(kOutSetupTestRefOutput)->isEnabled(), c.refOutputEnabled);
        EXPECT_FALSE(t.rig.knobButton(2)->isVisible()) << "no timing mode chosen";
        // The limits are read only after this press, because the offset knobs are hidden until a
        // timing mode is chosen.
        ASSERT_TRUE(t.rig.pressButtonBar(kOutSetupTestRefTiming));
        EXPECT_TRUE(t.rig.knobButton(2)->isVisible());
        EXPECT_EQ(t.rig.knobButton(2)->text(), QStringLiteral("Ref H\nOffset"));
        EXPECT_EQ(t.knobLimits(), c.limits);
        // Choosing a timing mode only changes what the knobs are bound to; nothing may reach the
        // frame until one is turned.
        EXPECT_TRUE(t.rig.takeSent().empty());
    }
}

TEST(OutputSetupPage, pressesAndKnobsSendTheirTriples) {
    // The reports in before set up a state and their effects are not measured; act is the one user
    // action; expected is the full list of sends in order, so an extra or swapped triple fails as
    // well.
    struct OutputSetupPressCase {
        const char* name;
        std::vector<ReportedTriple> before;
        std::function<void(OutputSetupPage&)> act;
        std::vector<SentTriple> expected;
    };
    const OutputSetupPressCase cases[] = {
        {"reference output toggled: both offsets to zero first",
         {},
         [](OutputSetupPage& t) { t.rig.pressToolBar(kOutSetupTestRefOutput); },
         {sent("1", "RT_OutRefHOffset", 0), sent("1", "RT_OutRefVOffset", 0), sent("", "OS_VidReferenceType", 1)}},
        {"reference input chosen from its list",
         {},
         [](OutputSetupPage& t) {
             // The signal is emitted directly, standing in for a choice from the button's list.
             // The value travels as the string list of an EnumValue.
             emit t.rig.toolBarButton(kOutSetupTestRefInput)
                 ->valueChanged(QVariant(QStringList(EnumValue(QStringLiteral("RefInput"), 0))));
         },
         {sent("", "RT_VRef", 0)}},
        {"a value that is no member sends nothing",
         {},
         [](OutputSetupPage& t) {
             // The list is the member's value followed by its enumeration's name. The name is
             // right here but 7 is no member, so the page must check the value too before sending.
             emit t.rig.toolBarButton(kOutSetupTestRefInput)->valueChanged(QVariant(QStringList{"7", "RefInput"}));
         },
         {}},
        {"V-lock toggled",
         {},
         [](OutputSetupPage& t) { t.rig.pressToolBar(kOutSetupTestVLock); },
         {sent("", "OS_VLock", 1)}},
        {"reference timing knobs",
         {},
         [](OutputSetupPage& t) {
             // Both offsets start at 0, so one step up and one step down send 1 and -1.
             t.rig.pressButtonBar(kOutSetupTestRefTiming);
             t.rig.turnKnob(2, 1);
             t.rig.turnKnob(3, -1);
         },
         {sent("1", "RT_OutRefHOffset", 1), sent("1", "RT_OutRefVOffset", -1)}},
        {"SDI timing knobs once V-lock is on",
         {{"", "OS_VLock", "1"}},
         [](OutputSetupPage& t) {
             // This button is hidden until V-lock is reported on, hence the report in this case's
             // before list.
             t.rig.pressButtonBar(kOutSetupTestSdiTiming);
             t.rig.turnKnob(2, -1);
             t.rig.turnKnob(3, 1);
         },
         {sent("1", "OS_SDIHOffset", -1), sent("1", "OS_SDIVOffset", 1)}},
        {"knobs without a timing mode send nothing", {}, [](OutputSetupPage& t) { t.rig.turnKnob(2, 1); }, {}},
        {"format confirmed",
         {},
         [](OutputSetupPage& t) {
             // The list gives its row, not the value the frame takes: row 12 is sent as 20. Yes is
             // emitted twice while one triple is expected, so a second answer to the same question
             // must not send the format again.
             t.rig.pressToolBar(kOutSetupTestFormat);
             emit t.page->formatPopup()->acceptButtonClicked(QVariant(12));
             auto* message = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
             emit message->signalMessageWindowButtonClick(eMsgButtonYes);
             emit message->signalMessageWindowButtonClick(eMsgButtonYes);
         },
         {sent("1", "OS_Format", 20)}},
        {"format question cancelled",
         {},
         [](OutputSetupPage& t) {
             // Same path as the confirmed case up to the question. The empty list expected shows
             // that neither choosing the row nor answering No sends anything.
             t.rig.pressToolBar(kOutSetupTestFormat);
             emit t.page->formatPopup()->acceptButtonClicked(QVariant(12));
             auto* message = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
             emit message->signalMessageWindowButtonClick(eMsgButtonNo);
         },
         {}},
    };
    for (const OutputSetupPressCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The toggles above depend on this start: black burst is type 0, so toggling Ref Output
        // sends 1, and V-lock has not been reported on, so its toggle sends 1 too.
        OutputSetupPage t("1920x1080p @29.97", 0, 1);
        ASSERT_NE(t.page, nullptr);
        t.feed(c.before);
        // Drops anything sent in answer to the setup reports, so that only the action is compared.
        t.rig.takeSent();
        c.act(t);
        EXPECT_EQ(t.rig.takeSent(), c.expected);
    }
}

// At 1080i with the reference timing knobs on tri-level sync and H offset 1000, Ref Output toggled to black burst sends
// both offsets 0 and the new type; before the frame answers, the knobs and an open keypad already keep to the black
// burst range, from 0: a click, an entry typed before the toggle, and a trim all stay within it.
TEST(OutputSetupPage, aToggledReferenceTypeGivesTheOffsetKnobsItsRangeAtOnce) {
    // A null typedBefore leaves the keypad closed, while an empty string opens it without typing;
    // the trim case needs it open before the toggle. The expected sends tell a fresh start from a
    // stale one: a click gives 1, not 1001; trimming by 50 gives 50, not 1050; and the typed 1000
    // ends as 0, not as the nearest limit, 429.
    const struct {
        const char* what;
        const char* typedBefore; // on the H offset keypad, before the toggle; null: no keypad
        std::function<void(OutputSetupPage&)> after;
        std::vector<SentTriple> sends;
    } cases[] = {
        {"a knob click", nullptr, [](OutputSetupPage& t) { t.rig.turnKnob(2, 1); }, {sent("1", "RT_OutRefHOffset", 1)}},
        {"Enter on 1000 typed before",
         "1000",
         [](OutputSetupPage& t) {
             // No digit is pressed after the toggle, so Enter acts on what the keypad holds by
             // then.
             PageRig::click(t.rig.page()->knobsToolbar()->keypad()->buttonById(VirtualKeypad::Enter));
         },
         {sent("1", "RT_OutRefHOffset", 0)}},
        {"Trim + 50",
         "",
         [](OutputSetupPage& t) {
             // The digits are typed after the toggle, and Trim + adds them to the current offset,
             // which must already be 0.
             VirtualKeypad* keypad = t.rig.page()->knobsToolbar()->keypad();
             for (int key : {VirtualKeypad::Five, VirtualKeypad::Zero, VirtualKeypad::TrimPlus})
                 PageRig::click(keypad->buttonById(key));
         },
         {sent("1", "RT_OutRefHOffset", 50)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OutputSetupPage t("1920x1080i @59.94", 1, 1);
        ASSERT_NE(t.page, nullptr);
        ASSERT_TRUE(t.rig.pressButtonBar(kOutSetupTestRefTiming));
        // 1000 fits the tri-level range of -1099 to 1100 but not the black burst one, which ends
        // at 429. A value inside both ranges would not show whether the old offset survived.
        t.feed({{"1", "RT_OutRefHOffset", "1000"}});
        ASSERT_EQ(t.rig.knobButton(2)->value().toInt(), 1000);
        if (c.typedBefore != nullptr) {
            ASSERT_TRUE(t.rig.pressKnob(2));
            // Digit buttons are looked up by an id equal to the digit, so the character 1 presses
            // button 1. An empty string presses none.
            for (const char* d = c.typedBefore; *d != '\0'; ++d)
                ASSERT_TRUE(PageRig::click(t.rig.page()->knobsToolbar()->keypad()->buttonById(*d - '0')));
        }
        // From here the frame reports nothing back, so whatever the knobs and keypad do next rests
        // on the page's own handling of the toggle.
        ASSERT_TRUE(t.rig.pressToolBar(kOutSetupTestRefOutput));
        // The zeros must go out before the type, or the frame would for a moment hold an H offset
        // of 1000 under black burst. Taking the sends here also leaves only the follow-up action
        // for the last comparison.
        ASSERT_EQ(t.rig.takeSent(),
                  (std::vector<SentTriple>{sent("1", "RT_OutRefHOffset", 0), sent("1", "RT_OutRefVOffset", 0),
                                           sent("", "OS_VidReferenceType", 0)}));
        EXPECT_EQ(t.knobLimits(), (std::vector<int>{-428, 429, -262, 262}));
        c.after(t);
        EXPECT_EQ(t.rig.takeSent(), c.sends);
    }
}

// The question names the format chosen from the list, and its answer sets that format even when a report of the
// output settings (which moves the page back to the running format) arrives while it is up.
TEST(OutputSetupPage, setOutputFormatSetsTheFormatTheQuestionNames) {
    // Three different output settings are tried because each reaches the page as its own report,
    // and any of them could move the chosen row while the question is up.
    for (const char* report : {"OS_OutSyncLock", "OS_VLock", "OS_Format"}) {
        SCOPED_TRACE(report);
        OutputSetupPage t("1920x1080p @29.97", 0, 1);
        ASSERT_NE(t.page, nullptr);
        ASSERT_TRUE(t.rig.pressToolBar(kOutSetupTestFormat));
        PopUpOutputFormat* list = t.page->formatPopup();
        // Row 12 is 1920x1080p @50, while the running format is 1920x1080p @29.97. They must
        // differ, or a page that fell back to the running format would pass.
        list->selectRow(12, false);
        ASSERT_TRUE(PageRig::click(list->button(VirtualTableKeypad::ApplyButton)));
        auto* message = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
        ASSERT_TRUE(message != nullptr && message->isVisible());
        EXPECT_TRUE(message->firstMessageLabel()->text().contains(QStringLiteral("1920x1080p @50")));
        // The format report repeats the running format as text; the other two settings take a
        // plain 1.
        t.rig.report(QString(), QString::fromLatin1(report),
                     QString::fromLatin1(report) == QLatin1String("OS_Format") ? reportedFormatText("1920x1080p @29.97")
                                                                              : QStringLiteral("1"));
        // Cleared before the answer, so the triple compared below can only come from the button.
        t.rig.takeSent();
        // The answer is found by its label among the visible buttons and really clicked, unlike
        // the emitted answers in the press cases. A changed label leaves yes null and stops the
        // test at the assertion.
        TouchButton* yes = nullptr;
        for (TouchButton* b : message->buttons()) {
            if (b->isVisible() && b->text() == QLatin1String("Set\nOutput\nFormat"))
                yes = b;
        }
        ASSERT_NE(yes, nullptr);
        ASSERT_TRUE(PageRig::click(yes));
        EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("1", "OS_Format", 20)}));
    }
}

// Choosing a format without confirming it must not move the reference controls to that format.
TEST(OutputSetupPage, cancelledFormatLeavesReferenceControlsAsTheyWere) {
    // This start allows a choice of reference type, while the format picked below does not. If the
    // page followed the pick, Ref Output would turn disabled.
    OutputSetupPage t("1920x1080p @29.97", 0, 1);
    ASSERT_NE(t.page, nullptr);
    ASSERT_TRUE(t.rig.pressToolBar(kOutSetupTestFormat));
    EXPECT_TRUE(t.page->formatPopup()->isVisible());
    EXPECT_FALSE(t.rig.knobButton(2)->isVisible()) << "the knob bar gives way to the list";
    emit t.page->formatPopup()->acceptButtonClicked(QVariant(8)); // "1920x1080p @23.98": no reference type choice
    auto* message = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
    ASSERT_NE(message, nullptr);
    emit message->signalMessageWindowButtonClick(eMsgButtonNo);
    // The list took the knob bar's place, so it is put away before the timing mode is tried.
    t.page->formatPopup()->hide();
    EXPECT_TRUE(t.rig.toolBarButton(kOutSetupTestRefOutput)->isEnabled());
    ASSERT_TRUE(t.rig.pressButtonBar(kOutSetupTestRefTiming));
    // Still the NTSC black burst range of the running format, half of 858 and of 525.
    EXPECT_EQ(t.knobLimits(), (std::vector<int>{-428, 429, -262, 262}));
    EXPECT_TRUE(t.rig.takeSent().empty());
}

TEST(OutputSetupPage, reportsShowInStatusAndBars) {
    // The reports are added to the common start of external input and black burst, so a case names
    // only what differs from it.
    struct OutputSetupReportCase {
        const char* name;
        std::vector<ReportedTriple> reports;
        QString refInText;
        QColor refInColor;
        bool vLockShown;
        bool sdiTimingShown;
        const char* refOutText;
    };
    const QColor white = Colors::white, red = Colors::red;
    // For an external input RT_VSync decides first: 0 is missing, 1 invalid, 2 present. Only when
    // it is present does OS_OutSyncLock choose between locked and not locked. Red marks each
    // external state short of locked. Free run hides the V-lock buttons, and SDI timing also needs
    // V-lock on.
    const OutputSetupReportCase cases[] = {
        {"free run", {{"", "RT_VRef", "0"}}, "FreeRun", white, false, false, "BlackBurst"},
        {"external, missing", {{"", "RT_VSync", "0"}}, "External, Missing", red, true, false, "BlackBurst"},
        {"external, invalid", {{"", "RT_VSync", "1"}}, "External, Invalid", red, true, false, "BlackBurst"},
        {"external, present, outputs not locked",
         {{"", "RT_VSync", "2"}},
         "External, Not Locked",
         red,
         true,
         false,
         "BlackBurst"},
        {"external, locked, V-lock on, tri-level",
         {{"", "RT_VSync", "2"}, {"", "OS_OutSyncLock", "1"}, {"", "OS_VLock", "1"}, {"", "OS_VidReferenceType", "1"}},
         "External, Locked",
         white,
         true,
         true,
         "Trilevel"},
    };
    for (const OutputSetupReportCase& c : cases) {
        SCOPED_TRACE(c.name);
        OutputSetupPage t("1920x1080i @59.94", 0, 1);
        ASSERT_NE(t.page, nullptr);
        t.feed(c.reports);
        EXPECT_EQ(t.status(0), QStringLiteral("1920x1080i @59.94"));
        EXPECT_EQ(t.status(1), c.refInText);
        EXPECT_EQ(t.statusColor(1), c.refInColor);
        EXPECT_EQ(t.status(2), QString::fromLatin1(c.refOutText));
        EXPECT_EQ(t.rig.toolBarButton(kOutSetupTestVLock)->isVisible(), c.vLockShown);
        EXPECT_EQ(t.rig.toolBarButton(kOutSetupTestVLockInfo)->isVisible(), c.vLockShown);
        EXPECT_EQ(t.rig.buttonBarButton(kOutSetupTestSdiTiming)->isVisible(), c.sdiTimingShown);
        // Showing a report must not send it back, or the page and the frame could answer each
        // other.
        EXPECT_TRUE(t.rig.takeSent().empty());
    }
}

// Only the two offset knobs show in either timing mode: knobs 0 and 1, hidden since the page was shown, stay hidden
// and silent when binding the reference knobs (hidden while no mode was chosen) lays the bar out again.
TEST(OutputSetupPage, onlyTheOffsetKnobsShow) {
    OutputSetupPage t("1920x1080i @59.94", 1, 1);
    ASSERT_NE(t.page, nullptr);
    t.feed({{"", "OS_VLock", "1"}});
    // One character for each knob, with a dash for a hidden one. V-lock is on but no mode is
    // chosen, so all four are hidden.
    EXPECT_EQ(t.rig.knobStates(), "----");
    // Going to SDI timing and back makes the offset knobs change their binding in both directions,
    // not just once from the hidden state.
    for (const int timing : {kOutSetupTestRefTiming, kOutSetupTestSdiTiming, kOutSetupTestRefTiming}) {
        SCOPED_TRACE(timing);
        ASSERT_TRUE(t.rig.pressButtonBar(timing));
        EXPECT_EQ(t.rig.knobStates(), "--EE");
        t.rig.takeSent();
        t.rig.turnKnob(0, 1);
        t.rig.turnKnob(1, 1);
        EXPECT_TRUE(t.rig.takeSent().empty());
    }
    // The loop ended with reference timing on, so this press turns it off and the offset knobs
    // hide again.
    ASSERT_TRUE(t.rig.pressButtonBar(kOutSetupTestRefTiming));
    EXPECT_EQ(t.rig.knobStates(), "----");
}

// V-lock reported off while SDI timing is on: the button is unchecked and hidden, and its knobs go.
TEST(OutputSetupPage, vLockOffEndsSdiTiming) {
    OutputSetupPage t("1920x1080i @59.94", 1, 1);
    ASSERT_NE(t.page, nullptr);
    // SDI timing can only be chosen with V-lock on, so it is reported first.
    t.feed({{"", "OS_VLock", "1"}});
    ASSERT_TRUE(t.rig.pressButtonBar(kOutSetupTestSdiTiming));
    EXPECT_TRUE(t.rig.knobButton(2)->isVisible());
    // Half of 2200 and half of 1125. Unlike the reference range, which starts at -1099 for this
    // format, the H range is symmetric.
    EXPECT_EQ(t.knobLimits(), (std::vector<int>{-1100, 1100, -562, 562})) << "half the totals either way";
    ASSERT_TRUE(t.rig.pressButtonBar(kOutSetupTestRefTiming));
    EXPECT_FALSE(t.rig.buttonBarButton(kOutSetupTestSdiTiming)->isChecked()) << "one timing mode at a time";
    // The reference button has just ended SDI timing. It is turned on again so that V-lock goes
    // off while the mode is active.
    ASSERT_TRUE(t.rig.pressButtonBar(kOutSetupTestSdiTiming));
    t.feed({{"", "OS_VLock", "0"}});
    EXPECT_FALSE(t.rig.buttonBarButton(kOutSetupTestSdiTiming)->isVisible());
    EXPECT_FALSE(t.rig.buttonBarButton(kOutSetupTestSdiTiming)->isChecked());
    EXPECT_FALSE(t.rig.knobButton(2)->isVisible());
    EXPECT_FALSE(t.rig.knobButton(3)->isVisible());
}

// Each press of a timing button toggles it: pressed again, the mode ends, its knobs go and turns send nothing.
TEST(OutputSetupPage, aTimingButtonPressedAgainEndsItsMode) {
    for (const int timing : {kOutSetupTestRefTiming, kOutSetupTestSdiTiming}) {
        SCOPED_TRACE(timing);
        OutputSetupPage t("1920x1080i @59.94", 1, 1);
        ASSERT_NE(t.page, nullptr);
        // Needed for the SDI pass, whose button is hidden otherwise; the reference pass works with
        // it as well.
        t.feed({{"", "OS_VLock", "1"}});
        ASSERT_TRUE(t.rig.pressButtonBar(timing));
        EXPECT_TRUE(t.rig.buttonBarButton(timing)->isChecked());
        EXPECT_TRUE(t.rig.knobButton(2)->isVisible());
        ASSERT_TRUE(t.rig.pressButtonBar(timing));
        EXPECT_FALSE(t.rig.buttonBarButton(timing)->isChecked());
        EXPECT_FALSE(t.rig.knobButton(2)->isVisible());
        EXPECT_FALSE(t.rig.knobButton(3)->isVisible());
        // Drops whatever the two presses may have sent, so the check below concerns the knob turn
        // alone.
        t.rig.takeSent();
        t.rig.turnKnob(2, 1);
        EXPECT_TRUE(t.rig.takeSent().empty());
    }
}

} // namespace

namespace {

// The bars as built, the two information messages, the format list on a format the table lacks, and "Back".
TEST(OutputSetupPage, barsMessagesAndBack) {
    OutputSetupPage t("1920x1080i @59.94", 0, 1);
    ASSERT_NE(t.page, nullptr);
    // One character for each button by position. Both V-lock buttons, 5 and 6, are shown because
    // the input is external.
    EXPECT_EQ(t.rig.toolBarStates(), "EEE-EEE--E") << "\"Adjust Output Color\" hidden once built";
    // Only reference timing, at position 1, is shown; SDI timing at 5 stays hidden because V-lock
    // has not been reported on.
    EXPECT_EQ(t.rig.buttonBarStates(), "-E-------");

    struct OutputSetupInfoCase {
        int button;
        const char* title;
        QString text;
    };
    const OutputSetupInfoCase infos[] = {
        {2, "Reference Video and Timing", SystemOutputSetupScreen::getLabelText_RefInfo()},
        {kOutSetupTestVLockInfo, "Output V-Lock Information", SystemOutputSetupScreen::getLabelText_VLockInfo()},
    };
    for (const OutputSetupInfoCase& c : infos) {
        SCOPED_TRACE(c.title);
        ASSERT_TRUE(t.rig.pressToolBar(c.button));
        auto* message = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
        ASSERT_NE(message, nullptr);
        EXPECT_TRUE(message->isVisible());
        EXPECT_TRUE(message->titleLabel()->text().contains(QString::fromLatin1(c.title)));
        // Both messages come through the one global popup. Left up, the first could satisfy the
        // visibility check of the second.
        DUZUtilities::HideGlobalMessage();
    }
    // The headings are matched character by character, and the spacing around the equals sign
    // differs between the two texts.
    EXPECT_TRUE(SystemOutputSetupScreen::getLabelText_RefInfo().contains(QStringLiteral("<h3 align = center>")));
    EXPECT_TRUE(SystemOutputSetupScreen::getLabelText_VLockInfo().contains(QStringLiteral("<h3 align= center>")));

    ASSERT_TRUE(t.rig.pressToolBar(9));
    EXPECT_EQ(t.rig.title(), QStringLiteral("System Menu"));
    EXPECT_TRUE(t.rig.takeSent().empty());
}

// The status table and its caption as placed: the caption is red with white text and a black outline.
TEST(OutputSetupPage, statusTableSitsUnderItsOutlinedCaption) {
    OutputSetupPage t("1920x1080i @59.94", 0, 1);
    ASSERT_NE(t.page, nullptr);
    // The table starts at y 32, which is also the caption's last pixel row (9 + 24 - 1), so the
    // two overlap by one row and no gap shows.
    EXPECT_EQ(t.page->statusTable()->geometry(), QRect(32, 32, 300, 72));
    EXPECT_EQ(t.page->statusTable()->item(0, 0)->text(), QStringLiteral("Output Format:"));
    TitleBar* caption = nullptr;
    // The caption is picked by its text, since the page may hold other title bars.
    for (TitleBar* bar : t.page->findChildren<TitleBar*>())
        if (bar->text() == QLatin1String("Output Status"))
            caption = bar;
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->geometry(), QRect(32, 9, 300, 24));
    // The caption is drawn into an image to check what is painted. Two points on the left edge,
    // the corner and half way down, must be outline; four pixels in, the background must show. The
    // text colour is asked of the widget instead of sampled.
    const QImage look = caption->grab().toImage();
    EXPECT_EQ(QColor(look.pixel(0, 0)), QColor(Colors::black)) << "outline";
    EXPECT_EQ(QColor(look.pixel(0, 12)), QColor(Colors::black)) << "outline";
    EXPECT_EQ(QColor(look.pixel(4, 12)), QColor(Colors::red)) << "background";
    EXPECT_EQ(caption->textColor(), QColor(Colors::white));
}

// The tool bar's value buttons start from members of their own enumerations, which other files register while the
// program loads; a table built before them held empty values.
TEST(OutputSetupPage, toolBarValuesNameTheirEnumerations) {
    OutputSetupPage t("1920x1080i @59.94", 0, 1);
    ASSERT_NE(t.page, nullptr);
    int size = 0;
    const MenuScreen::ButtonData* table = t.page->getHorizToolBarData(&size);
    // Checked before indexing, since the cases below reach position 5. It agrees with the ten
    // characters of the tool bar states.
    ASSERT_EQ(size, 10);
    struct OutputSetupValueCase {
        int button;
        const char* enumeration;
        int member;
    };
    // Each button is paired with the enumeration and member its table entry should start with:
    // external input, black burst and V-lock off.
    const OutputSetupValueCase cases[] = {{kOutSetupTestRefInput, "RefInput", 1},
                                          {kOutSetupTestRefOutput, "RefOutput", 0},
                                          {kOutSetupTestVLock, "OnOff", 0}};
    for (const OutputSetupValueCase& c : cases) {
        SCOPED_TRACE(c.enumeration);
        const QVariant& value = table[c.button].value;
        // An empty value stops here, before an EnumValue is built from it; the type is checked for
        // null in turn before its name is read.
        ASSERT_TRUE(EnumValue::isValid(value));
        const EnumValue member(value.toStringList());
        ASSERT_NE(member.type(), nullptr);
        EXPECT_EQ(member.type()->name(), QString::fromLatin1(c.enumeration));
        EXPECT_EQ(member.value(), c.member);
    }
}

} // namespace
