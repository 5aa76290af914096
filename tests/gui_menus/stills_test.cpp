// The still-store page on the page rig: what each press sends, and what each report shows.
#include "gui/controls/CustomQTable.h"
#include "gui/controls/StillStoreCaptureSourceSelectPopup.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/VerticalToolBar.h"
#include "gui/menus/stills/StillsScreen.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/MessageWindow.h"
#include "model/VideoFormat.h"

#include "support/KeyboardTyping.h"
#include "support/PageRig.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTextDocumentFragment>

#include <functional>
#include <vector>

namespace {

// Tool-bar tags of the page.
constexpr int kStillsMenuMode = 0, kStillsAssignSource = 1, kStillsRecallMode = 2, kStillsCapture = 3,
              kStillsAutoAdvance = 4, kStillsName = 5, kStillsDelete = 6, kStillsDeleteAll = 8, kStillsEraseAll = 9;

// The GUI with the stills page on display: Recall mode, buffer 1, every store empty.
class StillsPage {
public:
    // A page of another type makes the cast yield null and leaves page null; the table-driven
    // tests assert page before they touch it.
    StillsPage() { page = dynamic_cast<StillsScreen*>(rig.showPage("Stills Menu")); }

    // Delivers the reports one at a time in list order, so a later report for the same store and
    // property has the last word. Values are read as UTF-8.
    void feed(const std::vector<ReportedTriple>& reports) {
        for (const ReportedTriple& r : reports)
            rig.report(r.device, r.property, QString::fromUtf8(r.value));
    }
    // The visible grid button showing store s (0 to 99), by a real click.
    bool pressStore(int s) {
        // The tag decides, not the position: the rows with a hidden button shift the later stores,
        // so store 6 sits at index 7. Hidden buttons are skipped before their tag is looked at.
        for (TouchButton* still : page->stillGrid()->buttons()) {
            if (still->isVisible() && still->tag().toInt() == s)
                return PageRig::click(still);
        }
        // A store on a range page that is not shown ends here too, so press its range first: store
        // 98 needs pressRange(3).
        return false;
    }
    // Buffers and range pages count from 0 here and from 1 on the screen: pressBuffer(1) touches
    // buffer 2, and pressRange(3) shows stores 76 to 100.
    bool pressBuffer(int b) { return PageRig::click(page->bufferBox()->buttons().value(b)); }
    bool pressRange(int p) { return PageRig::click(page->rangeBox()->buttons().value(p)); }
    // Menu Mode toggles between Recall and Capture, so this must be called from Recall. From
    // Capture the press would lead back to Recall and the result would be false.
    bool capture() { return rig.pressToolBar(kStillsMenuMode) && page->captureMode(); }
    // Types the name into the open keyboard and presses its Enter key.
    static bool enterName(const QString& name) {
        // The keyboard is one shared instance, not a part of the page, which is why this method
        // can be static. A hidden keyboard gives false, and tests use that to prove that it has
        // closed.
        VirtualKeyboard* keyboard = VirtualKeyboard::instance();
        if (!keyboard->isVisible())
            return false;
        // Replaces whatever text the keyboard opened with and bypasses its keys, so what the keys
        // accept is not tested here.
        keyboard->textDisplay()->setText(name);
        for (TouchButton* key : keyboard->keys()) {
            if (key->text() == QLatin1String("Enter"))
                return PageRig::click(key);
        }
        return false;
    }
    // The global message window's answer button of that caption, by a real click.
    bool answer(const char* caption) {
        // The cast gives null when there is no popup or when it is of another class. False
        // therefore also means that the question has gone, which several tests expect.
        auto* popup = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
        if (popup == nullptr || !popup->isVisible())
            return false;
        for (TouchButton* button : popup->buttons()) {
            if (button->isVisible() && button->text() == QLatin1String(caption))
                return PageRig::click(button);
        }
        return false;
    }
    // The grid's visible numbers, row by row: "1 2 3 4 5 6|7 …".
    QString gridNumbers() const {
        // Hidden buttons add no number but still count towards the seven places of a row, so a row
        // with one hidden button reads as six numbers. The text is cut at its first line break, so
        // "7\nOpen\ningT" counts as "7".
        QStringList rows;
        QStringList row;
        const QList<TouchButton*> stills = page->stillGrid()->buttons();
        for (int k = 0; k < stills.size(); ++k) {
            if (stills.at(k)->isVisible())
                row << stills.at(k)->text().section('\n', 0, 0);
            // The break follows the seventh place, k = 6, 13, 20 and 27, whether or not that
            // button is visible.
            if (k % 7 == 6) {
                rows << row.join(' ');
                row.clear();
            }
        }
        return rows.join('|');
    }
    // One letter per store of the shown page's first `count` buttons: 'C' checked, 'E' enabled, 'd' disabled.
    std::string storeStates(int count) const {
        // The check is looked at before the enabled state, so a checked store reads 'C' even if it
        // is disabled. Hidden buttons use up none of the count, and a page with fewer visible
        // buttons gives a shorter string.
        std::string states;
        for (TouchButton* still : page->stillGrid()->buttons()) {
            if (!still->isVisible())
                continue;
            if (int(states.size()) == count)
                break;
            states += still->isChecked() ? 'C' : still->isEnabled() ? 'E' : 'd';
        }
        return states;
    }
    // Changes the window's format object in place, then emits the window's signal by hand. The
    // format has to be set first, because a directly connected slot reads it during the emit.
    void makeOutputFormat(const char* name) {
        rig.window().getOutputFormat()->SetFormatByName(name);
        emit rig.window().signalOutSettingChanged();
    }

    PageRig rig;
    StillsScreen* page = nullptr;
};

// Stores 1 and 6 (shown) hold valid stills; store 6 is named "Logo".
const std::vector<ReportedTriple> kStillsTwoFull = {
    {"0", "STL_StoreState", "3"}, {"0", "STL_StoreFmtValid", "1"}, {"5", "STL_StoreState", "3"},
    {"5", "STL_StoreFmtValid", "1"}, {"5", "STL_StoreName", "Logo"},
};

// Store 10 holds a valid still named "Slate".
const std::vector<ReportedTriple> kStillsSlate = {
    {"9", "STL_StoreState", "3"}, {"9", "STL_StoreFmtValid", "1"}, {"9", "STL_StoreName", "Slate"},
};

// The first list is taken by value, so the shared constants stay as they are. The extra reports go
// to the end and so override earlier ones: a further STL_StoreName for store 5 replaces "Logo".
std::vector<ReportedTriple> withStills(std::vector<ReportedTriple> reports, const std::vector<ReportedTriple>& more) {
    reports.insert(reports.end(), more.begin(), more.end());
    return reports;
}

// Each row gets its own page, is brought to its starting state by reports, and then performs its
// presses. The list of triples sent must match exactly, in order, so an extra send fails a row as
// surely as a missing one.
TEST(StillsScreen, pressesSendTheirTriples) {
    const struct {
        const char* what;
        std::vector<ReportedTriple> before;
        // Returns true when each step went as the row expects. Where a press has to be refused,
        // its result is negated, so a button that wrongly accepts the press fails the row.
        std::function<bool(StillsPage&)> press;
        // Store numbers in triples count from 0. The name "Came 12" is made of the first four
        // characters of "Camera 1", a space and the number on the screen, 11 + 1. An empty list
        // means that the presses must send nothing.
        std::vector<SentTriple> sends;
    } cases[] = {
        {"capture into unnamed store 12 names it after the source",
         {{"", "STL_CaptureSrcName", "Camera 1"}},
         [](StillsPage& t) { return t.capture() && t.pressStore(11) && t.rig.pressToolBar(kStillsCapture); },
         {sent("11", "STL_Capture", "Came 12"), sent("0", "STL_RecallSrcs", 11)}},
        {"capture into a named store keeps its name",
         {{"", "STL_CaptureSrcName", "Camera 1"}, {"11", "STL_StoreName", "Slate"}, {"0", "STL_RecallSrcs", "4"}},
         [](StillsPage& t) { return t.capture() && t.pressStore(11) && t.rig.pressToolBar(kStillsCapture); },
         {sent("11", "STL_Capture", ""), sent("0", "STL_RecallSrcs", 11)}},
        {"capture into the valid store the buffer already shows recalls nothing",
         withStills(kStillsTwoFull, {{"0", "STL_RecallSrcs", "5"}}),
         [](StillsPage& t) { return t.capture() && t.pressStore(5) && t.rig.pressToolBar(kStillsCapture); },
         {sent("5", "STL_Capture", "")}},
        {"capture with no store chosen is refused", {},
         [](StillsPage& t) { return t.capture() && !t.rig.pressToolBar(kStillsCapture); }, {}},
        {"a valid store recalled into buffer 2", kStillsTwoFull,
         [](StillsPage& t) { return t.pressBuffer(1) && t.pressStore(5); }, {sent("1", "STL_RecallSrcs", 5)}},
        {"the store the buffer already shows is not sent again",
         withStills(kStillsTwoFull, {{"0", "STL_RecallSrcs", "5"}}),
         [](StillsPage& t) { return t.pressStore(5); }, {}},
        {"an empty store cannot be recalled", {}, [](StillsPage& t) { return !t.pressStore(3); }, {}},
        {"Auto-Advance on", {}, [](StillsPage& t) { return t.capture() && t.rig.pressToolBar(kStillsAutoAdvance); },
         {sent("", "STL_AutoAdvance", 1)}},
        {"delete answered Yes", withStills(kStillsTwoFull, {{"0", "STL_RecallSrcs", "5"}}),
         [](StillsPage& t) { return t.pressStore(5) && t.rig.pressToolBar(kStillsDelete) && t.answer("Yes"); },
         {sent("0", "STL_StoreDelete", "5")}},
        {"delete answered No", withStills(kStillsTwoFull, {{"0", "STL_RecallSrcs", "5"}}),
         [](StillsPage& t) { return t.pressStore(5) && t.rig.pressToolBar(kStillsDelete) && t.answer("No"); }, {}},
        {"Yes deletes the store asked about, not the one chosen since", kStillsTwoFull,
         [](StillsPage& t) {
             // Capture mode lets a store be chosen without a recall being sent, so the delete is
             // the one triple this row can expect.
             const bool asked = t.capture() && t.pressStore(5) && t.rig.pressToolBar(kStillsDelete);
             // Store 1 is chosen while the question about store 6 is still up. Yes must send the
             // store held since the question was asked, 5, and not the grid's present choice, 0.
             return asked && t.pressStore(0) && t.answer("Yes");
         },
         {sent("0", "STL_StoreDelete", "5")}},
        {"delete with no store checked is not offered", {},
         [](StillsPage& t) { return !t.rig.pressToolBar(kStillsDelete) && t.capture() &&
                                    !t.rig.pressToolBar(kStillsDelete); },
         {}},
        {"delete all answered Yes", {},
         [](StillsPage& t) { return t.capture() && t.rig.pressToolBar(kStillsDeleteAll) && t.answer("Yes"); },
         {sent("1", "STL_StoreDelete", "")}},
        {"erase all answered Yes", {},
         [](StillsPage& t) { return t.capture() && t.rig.pressToolBar(kStillsEraseAll) && t.answer("Yes"); },
         {sent("2", "STL_StoreDelete", "")}},
        {"erase all answered No", {},
         [](StillsPage& t) { return t.capture() && t.rig.pressToolBar(kStillsEraseAll) && t.answer("No"); }, {}},
        {"a name is trimmed and cut to 8 characters", withStills(kStillsTwoFull, {{"0", "STL_RecallSrcs", "5"}}),
         [](StillsPage& t) {
             // Buffer 1 already shows store 6, so pressing it sends no recall and the name remains
             // the sole triple.
             if (!t.pressStore(5) || !t.rig.pressToolBar(kStillsName) || !VirtualKeyboard::instance()->isVisible())
                 return false;
             // The signal is emitted directly so that the page's own trimming is tested, not the
             // keyboard's limits. Trimming comes before the cut: "Opening   titles" cut to 8 is
             // "Opening " with its space, while cutting first would leave "Openin".
             emit VirtualKeyboard::instance()->valueReady("StillsMenuScreen", "  Opening   titles ");
             // The first argument names the screen the value is meant for. One for another screen
             // must be ignored, or a second name would show up among the triples sent.
             emit VirtualKeyboard::instance()->valueReady("OtherScreen", "Not mine");
             return true;
         },
         {sent("5", "STL_StoreName", "Opening ")}},
        {"a name is cut to 8 whole characters", withStills(kStillsTwoFull, {{"0", "STL_RecallSrcs", "5"}}),
         [](StillsPage& t) {
             if (!t.pressStore(5) || !t.rig.pressToolBar(kStillsName) || !VirtualKeyboard::instance()->isVisible())
                 return false;
             // The clapper sign is the eighth character but takes two UTF-16 units in a QString,
             // so the expected name is nine units long. A cut at eight units would split the pair.
             // The "!" is the ninth character and is dropped.
             emit VirtualKeyboard::instance()->valueReady("StillsMenuScreen", QString::fromUtf8("Opening\U0001F3AC!"));
             return true;
         },
         {sent("5", "STL_StoreName", QString::fromUtf8("Opening\U0001F3AC"))}},
        {"a recall that moves the grid to another store closes the name keyboard, unsent",
         withStills(withStills(kStillsTwoFull, kStillsSlate), {{"0", "STL_RecallSrcs", "5"}}),
         [](StillsPage& t) {
             if (!t.pressStore(5) || !t.rig.pressToolBar(kStillsName))
                 return false;
             // A failed EXPECT inside the lambda is recorded and the lambda goes on, so the
             // returned value reports just the last condition.
             EXPECT_EQ(VirtualKeyboard::instance()->textDisplay()->text(), "Logo");
             // Store 10 already holds a valid still, so the recall moves the check from store 6 to
             // it. The second report repeats the state that store 10 already had.
             t.feed({{"0", "STL_RecallSrcs", "9"}, {"9", "STL_StoreState", "3"}});
             EXPECT_EQ(t.page->getActiveStillStoreTag(), 9);
             // The keyboard must be hidden, and enterName must refuse for that reason. The empty
             // list of sends shows that closing it did not send "Logo" either.
             return !VirtualKeyboard::instance()->isVisible() && !StillsPage::enterName("Intro");
         },
         {}},
        {"an accepted capture source", {},
         [](StillsPage& t) {
             // Assign Capture Source is on offer in Capture mode but not in Recall, so the mode
             // has to be changed first.
             if (!t.capture() || !t.rig.pressToolBar(kStillsAssignSource))
                 return false;
             StillStoreCaptureSourceSelectPopup* popUp = t.page->capturePopup();
             if (!popUp->isVisible() || !PageRig::click(popUp->sideButton(3)))
                 return false;
             // Makes row 3 current without a click; the choice is sent once Apply is pressed.
             popUp->currentTable()->setCurrentCell(3, 0);
             return PageRig::click(popUp->button(VirtualTableKeypad::ApplyButton));
         },
         {sent("", "STL_CaptureSrc", "3 7")}},
        {"Recall Mode Field 1 on an interlaced output", {},
         [](StillsPage& t) {
             // Recall Mode is shown for an interlaced output in Recall mode, so without this
             // format the press below would find no button to act on.
             t.makeOutputFormat("1920x1080i @59.94");
             if (!t.rig.pressToolBar(kStillsRecallMode))
                 return false;
             TouchButton* button = t.rig.toolBarButton(kStillsRecallMode);
             // The first press opened the button's list. Entry 1 of that list gives mode 1, the
             // value in the expected triple.
             return button->popup() && PageRig::click(button->popup()->buttons().value(1));
         },
         {sent("0", "STL_RecallMode", 1)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new page for each row keeps a mode, a store choice or a report from leaking into the
        // next one.
        StillsPage t;
        ASSERT_NE(t.page, nullptr);
        t.feed(c.before);
        // Empties the record, so that what was sent while the page opened or took its reports does
        // not count as the row's own sends.
        t.rig.takeSent();
        EXPECT_TRUE(c.press(t));
        EXPECT_EQ(t.rig.takeSent(), c.sends);
    }
}

// A recall the frame reports for the selected buffer moves the grid's check as a touch on the buffer does, so that
// Delete acts on the store the buffer now shows.
TEST(StillsScreen, aRecallReportMovesTheGridWithTheSelectedBuffer) {
    // Stores 1, 6 ("Logo"), 10 ("Slate") and 31 hold valid stills; buffer 1 shows store 6.
    const std::vector<ReportedTriple> recallable =
        withStills(withStills(kStillsTwoFull, kStillsSlate),
                   {{"30", "STL_StoreState", "3"}, {"30", "STL_StoreFmtValid", "1"}, {"0", "STL_RecallSrcs", "5"}});
    // Each row starts with store 6 in buffer 1, sends one recall report, and then uses Delete to
    // find out which store the page really acts on.
    const struct {
        const char* what;
        std::function<bool(StillsPage&)> before;
        ReportedTriple recall;
        // The tag expected to be checked after the report, or -1 for no store at all.
        int checked;
        // The range button expected to be active. A page holds 25 stores, so store 30 lies on page
        // 30 / 25 = 1. When no store becomes checked, the page shown stays.
        int rangePage;
        // An empty list also means that Delete must be greyed, so the loop derives from it whether
        // a question is to be expected.
        std::vector<SentTriple> deleteSends;
    } cases[] = {
        {"a store on the page shown", nullptr, {"0", "STL_RecallSrcs", "9"}, 9, 0,
         {sent("0", "STL_StoreDelete", "9")}},
        {"a store on another page", nullptr, {"0", "STL_RecallSrcs", "30"}, 30, 1,
         {sent("0", "STL_StoreDelete", "30")}},
        {"a store without a valid still checks none", nullptr, {"0", "STL_RecallSrcs", "3"}, -1, 0, {}},
        {"a recall into another buffer leaves the grid", nullptr, {"1", "STL_RecallSrcs", "9"}, 5, 0,
         {sent("0", "STL_StoreDelete", "5")}},
        {"in Capture mode the grid keeps the capture store",
         [](StillsPage& t) { return t.capture() && t.pressStore(5); }, {"0", "STL_RecallSrcs", "9"}, 5, 0,
         {sent("0", "STL_StoreDelete", "5")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StillsPage t;
        ASSERT_NE(t.page, nullptr);
        t.feed(recallable);
        ASSERT_TRUE(t.pressBuffer(0));
        // The starting point has to be store 6, or the rows that expect the check to stay at 5
        // would prove nothing.
        ASSERT_EQ(t.page->getActiveStillStoreTag(), 5);
        // A row with nullptr makes an empty std::function, which tests as false; calling it would
        // throw.
        if (c.before) {
            ASSERT_TRUE(c.before(t));
        }
        t.feed({c.recall});
        EXPECT_EQ(t.page->getActiveStillStoreTag(), c.checked);
        EXPECT_EQ(t.page->rangeBox()->getActiveButton(), c.rangePage);
        // Drops whatever was sent up to here, so that the comparison at the end sees the delete
        // alone.
        t.rig.takeSent();
        const bool asked = t.rig.pressToolBar(kStillsDelete);
        EXPECT_EQ(asked, !c.deleteSends.empty());
        // With Delete refused there is no question to answer, and the final comparison then checks
        // that the refused press sent nothing.
        if (asked) {
            EXPECT_TRUE(t.answer("Yes"));
        }
        EXPECT_EQ(t.rig.takeSent(), c.deleteSends);
    }
}

// The delete question names the store as it was named: a name that looks like markup is drawn as typed.
TEST(StillsScreen, theDeleteQuestionShowsTheStoresNameAsTyped) {
    // Two names hold something like a tag, one holds an entity, and "Logo" is plain. Read as HTML,
    // "Q&lt;A" would be drawn as "Q<A" and so no longer as typed.
    for (const char* name : {"Wide <B>", "Cam <A> 2", "Q&lt;A", "Logo"}) {
        SCOPED_TRACE(name);
        StillsPage t;
        ASSERT_NE(t.page, nullptr);
        // The name report comes last and replaces the "Logo" of the shared list.
        t.feed(withStills(withStills(kStillsTwoFull, kStillsSlate),
                          {{"0", "STL_RecallSrcs", "5"}, {"5", "STL_StoreName", name}}));
        ASSERT_TRUE(t.rig.pressToolBar(kStillsDelete));
        auto* popup = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
        ASSERT_NE(popup, nullptr);
        const QLabel* label = popup->firstMessageLabel();
        // Repeats the choice QLabel makes: RichText is read as markup, and AutoText only if the
        // text looks like markup. The page may therefore escape the name or set a plain format, as
        // long as the same text is drawn.
        const bool rich = label->textFormat() == Qt::RichText ||
                          (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        // For rich text the HTML is turned back into the characters a user sees, so an escaped
        // "&lt;B&gt;" becomes "<B>" before the comparison.
        const QString drawn = rich ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text();
        EXPECT_EQ(drawn, QStringLiteral("Are you sure you want to delete Still Store 6 (%1)?").arg(QString::fromUtf8(name)));
        // Closes the question, so that the shared message window is not left up for the next name.
        EXPECT_TRUE(t.answer("No"));
    }
}

// The name keyboard and the delete question name the store they act on: a panel recall may move the grid to another
// store while they are up. The question still deletes the store it names; the keyboard, which names a store the
// grid no longer checks, closes unsent.
TEST(StillsScreen, nameKeyboardAndDeleteQuestionNameTheirStore) {
    // The tool-bar button decides which half of the checks a row runs: kStillsName opens the
    // keyboard and kStillsDelete asks the question.
    const struct {
        const char* what;
        int store;
        int button;
        // For the keyboard this is the start of its title; for the question it is the whole text.
        const char* names;
        std::vector<SentTriple> sends;
    } cases[] = {
        {"name keyboard of an unnamed store", 0, kStillsName, "Enter name for Still Store 1.", {}},
        {"name keyboard of a named store", 5, kStillsName, "Enter name for Still Store 6.", {}},
        {"delete question of an unnamed store", 0, kStillsDelete, "Are you sure you want to delete Still Store 1?",
         {sent("0", "STL_StoreDelete", "0")}},
        {"delete question of a named store", 5, kStillsDelete,
         "Are you sure you want to delete Still Store 6 (Logo)?", {sent("0", "STL_StoreDelete", "5")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StillsPage t;
        ASSERT_NE(t.page, nullptr);
        // The string made by std::to_string lives until the end of this whole expression, so its
        // pointer is good while feed runs. Keep the conversion and the call in one expression.
        t.feed(withStills(withStills(kStillsTwoFull, kStillsSlate),
                          {{"0", "STL_RecallSrcs", std::to_string(c.store).c_str()}}));
        ASSERT_EQ(t.page->getActiveStillStoreTag(), c.store);
        ASSERT_TRUE(t.rig.pressToolBar(c.button));
        // Just the start of the title is compared, so further text may follow the store's number.
        // On a failure the whole title is printed.
        if (c.button == kStillsName) {
            EXPECT_TRUE(VirtualKeyboard::instance()->title().startsWith(c.names))
                << VirtualKeyboard::instance()->title().toStdString();
        }
        // A memory recall from the panel brings store 10 into the buffer; the grid follows it.
        t.feed({{"0", "STL_RecallSrcs", "9"}});
        // Makes sure that the grid really moved. Without that, the checks below would pass even if
        // the page acted on whichever store is checked.
        ASSERT_EQ(t.page->getActiveStillStoreTag(), 9);
        t.rig.takeSent();
        if (c.button == kStillsName) {
            // Entering a name has to fail as well, and the row's empty list proves that nothing
            // was sent for store 10 or for the first store.
            EXPECT_FALSE(VirtualKeyboard::instance()->isVisible());
            EXPECT_FALSE(StillsPage::enterName("Intro"));
        } else {
            // The text is read after the recall, so this shows that the open question was not
            // rewritten for store 10. Yes then has to send the store it names.
            auto* popup = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->firstMessageLabel()->text(), c.names);
            EXPECT_TRUE(t.answer("Yes"));
        }
        EXPECT_EQ(t.rig.takeSent(), c.sends);
    }
}

// A store emptied elsewhere (another panel deletes it) while its name keyboard or delete question is up leaves them
// nothing to act on: they go, and nothing is sent. A report about another store leaves them up.
TEST(StillsScreen, nameKeyboardAndDeleteQuestionGoWhenTheirStoreIsEmptied) {
    const struct {
        const char* what;
        int button;
        ReportedTriple meanwhile;
        // Whether the keyboard or question should survive the report. It also gives the expected
        // number of triples, one or none.
        bool stays;
    } cases[] = {
        {"name keyboard, its store emptied", kStillsName, {"5", "STL_StoreState", "0"}, false},
        {"name keyboard, another store emptied", kStillsName, {"0", "STL_StoreState", "0"}, true},
        {"delete question, its store emptied", kStillsDelete, {"5", "STL_StoreState", "0"}, false},
        {"delete question, another store emptied", kStillsDelete, {"0", "STL_StoreState", "0"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StillsPage t;
        ASSERT_NE(t.page, nullptr);
        // With store 6 recalled and checked, both Name Still Store and Delete Still Store can be
        // pressed, so one setup serves all the rows.
        t.feed(withStills(kStillsTwoFull, {{"0", "STL_RecallSrcs", "5"}}));
        ASSERT_TRUE(t.rig.pressToolBar(c.button));
        t.feed({c.meanwhile});
        t.rig.takeSent();
        if (c.button == kStillsName) {
            EXPECT_EQ(VirtualKeyboard::instance()->isVisible(), c.stays);
            // enterName succeeds only with a visible keyboard, so its result has to agree with the
            // visibility checked just before.
            EXPECT_EQ(StillsPage::enterName("Intro"), c.stays);
        } else {
            EXPECT_EQ(t.answer("Yes"), c.stays);
        }
        // The count is enough here, since a surviving keyboard sends one name and a surviving
        // question one delete.
        EXPECT_EQ(t.rig.takeSent().size(), c.stays ? 1u : 0u);
    }
}

// In Capture mode the delete question names the still store 6 held when it was asked, here one of another format
// than the frame's (Delete is offered for it whether or not the store holds a still). Once that still is gone
// (another panel deleted it) or another has taken its place (captured into the store), the question goes and Yes
// deletes nothing; a rename of the same still leaves it up.
TEST(StillsScreen, theDeleteQuestionGoesOnceTheStillItNamesIsGone) {
    // State 3 with a format flag of 0 is a still that Recall would grey out. Capture mode still
    // lets store 6 be chosen, which these rows need.
    const std::vector<ReportedTriple> otherFormat = {
        {"5", "STL_StoreState", "3"}, {"5", "STL_StoreFmtValid", "0"}, {"5", "STL_StoreName", "Logo"}};
    const struct {
        const char* what;
        // Fed in order while the question is up. In the rows that go from state 0 to state 3 the
        // store ends up full again, so looking at its final state alone would miss that the first
        // still is gone.
        std::vector<ReportedTriple> meanwhile;
        bool stays;
    } cases[] = {
        {"deleted by another panel", {{"5", "STL_StoreState", "0"}}, false},
        {"deleted, then another still captured into the store",
         {{"5", "STL_StoreState", "0"}, {"5", "STL_StoreState", "3"}, {"5", "STL_StoreName", "Intervw"}}, false},
        {"deleted and captured again, now in the frame's format",
         {{"5", "STL_StoreState", "0"}, {"5", "STL_StoreFmtValid", "1"}, {"5", "STL_StoreState", "3"}}, false},
        {"renamed by another panel", {{"5", "STL_StoreName", "Intro"}}, true},
        {"another store deleted", {{"0", "STL_StoreState", "0"}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StillsPage t;
        ASSERT_NE(t.page, nullptr);
        // Store 1 gets a valid still, so that the row that deletes another store has one to
        // delete.
        t.feed(withStills({{"0", "STL_StoreState", "3"}, {"0", "STL_StoreFmtValid", "1"}}, otherFormat));
        ASSERT_TRUE(t.capture() && t.pressStore(5));
        ASSERT_TRUE(t.rig.pressToolBar(kStillsDelete));
        t.feed(c.meanwhile);
        t.rig.takeSent();
        // answer returns false once the question is gone, which is the expected result where the
        // still was deleted or replaced.
        EXPECT_EQ(t.answer("Yes"), c.stays);
        // Both branches name the vector type because the conditional operator needs a common type
        // and bare braces have none.
        EXPECT_EQ(t.rig.takeSent(),
                  c.stays ? std::vector<SentTriple>{sent("0", "STL_StoreDelete", "5")} : std::vector<SentTriple>{});
    }
}

// A buffer showing black has no store of its own: touched, or reported black while selected, it leaves no store
// checked, an empty Still Store cell and Delete greyed, so nothing acts on the store shown before.
TEST(StillsScreen, aBufferShowingBlackHasNoStoreOfItsOwn) {
    const struct {
        const char* what;
        // Brings black into the selected buffer, either by selecting a buffer that already shows
        // it or by a report for the one selected. Both ways must end in the same state.
        std::function<bool(StillsPage&)> act;
    } cases[] = {
        {"the operator touches buffer 2, which shows black", [](StillsPage& t) { return t.pressBuffer(1); }},
        {"the frame reports the selected buffer black",
         [](StillsPage& t) {
             // Source 100 stands for black: it comes right after the last store, 99. A source of
             // 101 is ignored, as reportsShowOnThePage checks.
             t.feed({{"0", "STL_RecallSrcs", "100"}});
             return true;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StillsPage t;
        ASSERT_NE(t.page, nullptr);
        t.feed(withStills(kStillsTwoFull, {{"0", "STL_RecallSrcs", "5"}, {"1", "STL_RecallSrcs", "100"}}));
        // Store 6 has to be checked and its name shown beforehand, so that the empty state below
        // is a real change and not the state of a new page.
        ASSERT_EQ(t.page->getActiveStillStoreTag(), 5);
        ASSERT_EQ(t.page->table()->item(0, 0)->text(), "Logo");
        ASSERT_TRUE(c.act(t));
        // Drops what the touch or the report caused, leaving the refused Delete press as the sole
        // thing that could still send.
        t.rig.takeSent();
        EXPECT_EQ(t.page->getActiveStillStoreTag(), -1);
        EXPECT_EQ(t.page->table()->item(0, 0)->text(), "");
        EXPECT_FALSE(t.rig.pressToolBar(kStillsDelete));
        EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>{});
    }
}

// Each row turns a part of the page into one string and compares it with the expected text. The
// optional step runs before the reports, so a row can put the page in Capture mode first and then
// see how the reports change it.
TEST(StillsScreen, reportsShowOnThePage) {
    // Stores 1 to 6: valid still, still of another format, empty, state 1, state 4, state 2 of another format.
    const std::vector<ReportedTriple> mixed = {
        {"0", "STL_StoreState", "3"}, {"0", "STL_StoreFmtValid", "1"}, {"1", "STL_StoreState", "3"},
        {"3", "STL_StoreState", "1"}, {"3", "STL_StoreFmtValid", "1"}, {"4", "STL_StoreState", "4"},
        {"4", "STL_StoreFmtValid", "1"}, {"5", "STL_StoreState", "2"}, {"2", "STL_StoreFmtValid", "1"},
    };
    const struct {
        const char* what;
        // nullptr leaves the page as it opens, in Recall mode with buffer 1 selected.
        std::function<bool(StillsPage&)> before;
        std::vector<ReportedTriple> reports;
        // Joins several parts of the page, mostly with '|', so that one comparison covers them
        // together.
        std::function<QString(StillsPage&)> shown;
        const char* expected;
    } cases[] = {
        {"recall offers only valid stills", nullptr, mixed,
         [](StillsPage& t) { return QString::fromStdString(t.storeStates(6)); }, "Eddddd"},
        {"capture offers empty, full and other-format stores", [](StillsPage& t) { return t.capture(); }, mixed,
         [](StillsPage& t) { return QString::fromStdString(t.storeStates(6)); }, "EEEdEE"},
        {"an erase-all in progress disables capturing", [](StillsPage& t) { return t.capture() && t.pressStore(2); },
         {{"2", "STL_MgrStillsState", "1"}},
         [](StillsPage& t) {
             // Grid first, then the tool bar by tag. During the erase-all, Capture Still at place
             // 3 and Delete Still Store at place 6 turn 'd', and store 3 loses its check. The next
             // row expects the check back and both buttons enabled again.
             return QString::fromStdString(t.storeStates(6) + " " + t.rig.toolBarStates());
         },
         "dddddd EE-dEdd-EE"},
        {"the end of an erase-all gives them back", [](StillsPage& t) { return t.capture() && t.pressStore(2); },
         {{"2", "STL_MgrStillsState", "1"}, {"2", "STL_MgrStillsState", "0"}},
         [](StillsPage& t) { return QString::fromStdString(t.storeStates(6) + " " + t.rig.toolBarStates()); },
         "EECEEE EE-EEdE-EE"},
        {"a recalled store names its buffer, fills the table and is checked in the grid",
         nullptr, withStills(kStillsTwoFull, {{"0", "STL_RecallSrcs", "5"}}),
         [](StillsPage& t) {
             // The buffer's label, the table cell and the grid are three separate displays of one
             // recall, so all three are read.
             return t.page->bufferName(0)->text() + "|" + t.page->table()->item(0, 0)->text() + "|" +
                    QString::fromStdString(t.storeStates(6));
         },
         "Logo|Logo|EddddC"},
        {"a recalled store renamed: its buffer and the table read the new name", nullptr,
         withStills(kStillsTwoFull, {{"0", "STL_RecallSrcs", "5"}, {"5", "STL_StoreName", "Intro"}}),
         [](StillsPage& t) { return t.page->bufferName(0)->text() + "|" + t.page->table()->item(0, 0)->text(); },
         "Intro|Intro"},
        {"another buffer's store renamed leaves the table", nullptr,
         withStills(kStillsTwoFull, {{"0", "STL_RecallSrcs", "5"}, {"1", "STL_RecallSrcs", "0"},
                                     {"0", "STL_StoreName", "Bars"}}),
         [](StillsPage& t) { return t.page->bufferName(1)->text() + "|" + t.page->table()->item(0, 0)->text(); },
         "Bars|Logo"},
        {"the selected buffer's reported recall mode shows on its button; another buffer's does not", nullptr,
         {{"0", "STL_RecallMode", "1"}, {"1", "STL_RecallMode", "2"}},
         [](StillsPage& t) {
             // The button's value is a list with the mode first and the name of its enum second.
             // Buffer 2 reports mode 2, which must not show while buffer 1 is selected.
             return QString::number(t.page->recallModeValue()) + "|" +
                    t.rig.toolBarButton(kStillsRecallMode)->value().toStringList().join(',');
         },
         "1|1,RecallModeEnum"},
        {"black in a buffer, and a source above black ignored", nullptr,
         {{"1", "STL_RecallSrcs", "100"}, {"2", "STL_RecallSrcs", "101"}, {"3", "STL_RecallSrcs", "4"}},
         [](StillsPage& t) {
             // Buffer 3 keeps an empty name and source -1 after a report of 101. Buffer index 3
             // lies beyond the three buffers, so nothing is read back for it.
             return t.page->bufferName(1)->text() + "|" + t.page->bufferName(2)->text() + "|" +
                    QString::number(t.page->recallSource(1)) + "," + QString::number(t.page->recallSource(2));
         },
         "Black||100,-1"},
        {"a renamed store shows its first eight characters in two lines of four", nullptr,
         {{"6", "STL_StoreName", "OpeningTitles"}},
         [](StillsPage& t) { return t.page->stillGrid()->buttons().at(6 + 1)->text(); }, "7\nOpen\ningT"},
        {"reports out of range change nothing", nullptr,
         withStills(kStillsTwoFull, {{"0", "STL_RecallMode", "3"}, {"0", "STL_StoreState", "5"},
                                     {"3", "STL_MgrStillsState", "1"}, {"0", "STL_AutoAdvance", "2"},
                                     {"100", "STL_StoreName", "Gone"}, {"0", "STL_Unknown", "1"}}),
         [](StillsPage& t) {
             // The values read are those the bad reports aimed at: mode 3, state 5 and
             // auto-advance 2 must leave 0, 3 and 0. The grid string shows that the reports with
             // an index too high or an unknown property did no harm either.
             return QString("%1 %2 %3 %4").arg(t.page->recallModeValue()).arg(t.page->store(0).state).arg(
                        t.page->autoAdvanceValue()).arg(QString::fromStdString(t.storeStates(6)));
         },
         "0 3 0 EddddE"},
        {"a reported auto-advance shows on its button", [](StillsPage& t) { return t.capture(); },
         {{"", "STL_AutoAdvance", "1"}},
         [](StillsPage& t) { return t.rig.toolBarButton(kStillsAutoAdvance)->value().toStringList().join(','); },
         "1,OnOff"},
        {"the capture source's name fills the table in Capture mode", [](StillsPage& t) { return t.capture(); },
         {{"", "STL_CaptureSrcName", "Camera 1"}},
         [](StillsPage& t) {
             // The column header changes with the mode too, from "Still Store" to "Capture
             // Source", so both header and cell are compared.
             return t.page->table()->horizontalHeaderItem(0)->text() + "|" + t.page->table()->item(0, 0)->text();
         },
         "Capture Source|Camera 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StillsPage t;
        ASSERT_NE(t.page, nullptr);
        // Runs on a page that has had no reports yet, so a step that needs a full store would fail
        // here.
        if (c.before) {
            ASSERT_TRUE(c.before(t));
        }
        t.feed(c.reports);
        EXPECT_EQ(c.shown(t), QString::fromUtf8(c.expected));
    }
}

TEST(StillsScreen, gridPagesShowRowsOfSixSixSixAndSeven) {
    StillsPage t;
    // 6 + 6 + 6 + 7 makes the 25 stores of a page.
    EXPECT_EQ(t.gridNumbers(), "1 2 3 4 5 6|7 8 9 10 11 12|13 14 15 16 17 18|19 20 21 22 23 24 25");
    ASSERT_TRUE(t.pressRange(3));
    // Range button 3 starts at 3 * 25 + 1 = 76 and ends at the last store, 100.
    EXPECT_EQ(t.gridNumbers(), "76 77 78 79 80 81|82 83 84 85 86 87|88 89 90 91 92 93|94 95 96 97 98 99 100");
    for (TouchButton* still : t.page->stillGrid()->buttons()) {
        if (!still->isVisible()) {
            EXPECT_EQ(still->text(), "N/A");
        }
    }
}

// Checks the texts, button states and positions of a page that has had no report, then those after
// a change to Capture and back. The strings and pixel positions are compared exactly, so a change
// to the page's wording or layout has to be made here as well.
TEST(StillsScreen, newPageStartsInRecallWithItsTexts) {
    StillsPage t;
    EXPECT_EQ(t.rig.title(), "Stills Menu > Recall");
    EXPECT_EQ(t.rig.prompt(), "Select Still Buffer, then select Still Frame Store to recall into that buffer");
    EXPECT_EQ(t.rig.toolBarTexts(),
              QStringList({"Menu\nMode", "Assign\nCapture\nSource", "Recall\nMode", "Capture\nStill",
                           "Auto-\nAdvance", "Name\nStill\nStore", "Delete\nStill\nStore", "", "Delete\nAll",
                           "Erase\nAll"}));
    // Name Still Store keeps its enabled state until a store is chosen; without one it does nothing.
    EXPECT_EQ(t.rig.toolBarStates(), "E----Ed---");
    EXPECT_TRUE(t.page->bufferBox()->buttons().at(0)->isChecked());
    // No store has reported a still, so Recall has nothing to offer on the 25 buttons shown.
    EXPECT_EQ(t.storeStates(25), std::string(25, 'd'));
    EXPECT_EQ(t.page->table()->horizontalHeaderItem(0)->text(), "Still Store");
    EXPECT_EQ(t.page->bufferBox()->geometry(), QRect(259, 64, 252, 32));
    EXPECT_EQ(t.page->storeLabel()->geometry(), QRect(145, 103, 95, 16));

    ASSERT_TRUE(t.capture());
    EXPECT_EQ(t.rig.title(), "Stills Menu > Capture");
    EXPECT_EQ(t.rig.prompt(), "Select the Still Frame Store, then hit the Capture Still button. Capture is shown "
                              "in selected buffer");
    // By tag: Assign Capture Source and Auto-Advance are now enabled, while Capture Still, Name
    // and Delete stay greyed as no store has been chosen.
    EXPECT_EQ(t.rig.toolBarStates(), "EE-dEdd-EE");
    ASSERT_TRUE(t.rig.pressToolBar(kStillsMenuMode));
    // The prompt set on the return to Recall ends in a full stop, unlike that of a new page; each
    // is held to its own text.
    EXPECT_EQ(t.rig.prompt(), "Select Still Buffer, then select Still Frame Store to recall into that buffer.");
}

// The Recall Mode button shows the selected buffer's own mode, reported before or after it is touched, so that its
// list starts from that buffer's mode.
TEST(StillsScreen, recallModeButtonShowsTheSelectedBuffersMode) {
    StillsPage t;
    // The Recall Mode button is shown for an interlaced output, so the format is set before its
    // value is read.
    t.makeOutputFormat("1920x1080i @59.94");
    t.feed({{"0", "STL_RecallMode", "1"}, {"1", "STL_RecallMode", "2"}});
    // Joins the page's own value with the first entry of the button's value, so the check fails if
    // either of them lags behind.
    const auto shown = [&t] {
        return QString::number(t.page->recallModeValue()) + "|" +
               t.rig.toolBarButton(kStillsRecallMode)->value().toStringList().value(0);
    };
    EXPECT_EQ(shown(), "1|1");
    ASSERT_TRUE(t.pressBuffer(1));
    EXPECT_EQ(shown(), "2|2");
    // Buffer 1 is not selected now, so its new mode must be kept without being shown. Touching the
    // buffer later brings out the 0 and not the earlier 1.
    t.feed({{"0", "STL_RecallMode", "0"}});
    EXPECT_EQ(shown(), "2|2");
    ASSERT_TRUE(t.pressBuffer(0));
    EXPECT_EQ(shown(), "0|0");
    t.rig.takeSent();
}

// Two conditions must hold for the button to be visible, Recall mode and an interlaced output. The
// test takes each away in turn and restores the mode in between.
TEST(StillsScreen, recallModeButtonFollowsTheOutputFormat) {
    StillsPage t;
    t.makeOutputFormat("1920x1080i @59.94");
    EXPECT_TRUE(t.rig.toolBarButton(kStillsRecallMode)->isVisible());
    ASSERT_TRUE(t.capture());
    EXPECT_FALSE(t.rig.toolBarButton(kStillsRecallMode)->isVisible());
    ASSERT_TRUE(t.rig.pressToolBar(kStillsMenuMode));
    EXPECT_TRUE(t.rig.toolBarButton(kStillsRecallMode)->isVisible());
    // The format changes while the page is in Recall mode, so the button has to go on the signal
    // alone, without a change of mode.
    t.makeOutputFormat("1920x1080p @60");
    EXPECT_FALSE(t.rig.toolBarButton(kStillsRecallMode)->isVisible());
}

TEST(StillsScreen, compactFlashWarningShowsOnlyInCapture) {
    StillsPage t;
    // The frame's report of a missing card, through the window's cache.
    t.rig.report("FRM_SysCardCFStatus", "FRM_HwStateProperty", "0");
    // The missing card is already known here, but Recall shows no warning. It must be remembered,
    // because changing to Capture shows it without a new report.
    EXPECT_FALSE(t.page->cfWarning()->isVisible());
    ASSERT_TRUE(t.capture());
    EXPECT_TRUE(t.page->cfWarning()->isVisible());
    // This report arrives in Capture mode and has to take the warning away at once.
    t.rig.report("FRM_SysCardCFStatus", "FRM_HwStateProperty", "1");
    EXPECT_FALSE(t.page->cfWarning()->isVisible());
}

TEST(StillsScreen, autoAdvanceMovesTheCaptureToTheNextEmptyStore) {
    StillsPage t;
    // Stores 1 to 3 and store 100 are full, which makes store 4 the first empty one and forces the
    // later search to wrap past the end.
    t.feed({{"0", "STL_StoreState", "3"}, {"1", "STL_StoreState", "3"}, {"2", "STL_StoreState", "3"},
            {"99", "STL_StoreState", "3"}, {"", "STL_AutoAdvance", "1"}});
    ASSERT_TRUE(t.capture());
    EXPECT_EQ(t.page->captureStore(), 3) << "switching to Capture picks the first empty store";
    ASSERT_TRUE(t.pressRange(3));
    ASSERT_TRUE(t.pressStore(98));
    ASSERT_TRUE(t.rig.pressToolBar(kStillsCapture));
    // From store index 98 the search finds 99 full, wraps to 0, finds 0, 1 and 2 full and stops at
    // 3.
    EXPECT_EQ(t.page->captureStore(), 3);
    // The range page has to follow the new store from the last page back to the first, or the
    // checked store would be out of sight.
    EXPECT_EQ(t.page->rangeBox()->getActiveButton(), 0);
    // Full stores stay enabled in Capture mode, so the first three read 'E', and the fourth is
    // checked.
    EXPECT_EQ(t.storeStates(4), "EEEC");

    // With every store full the selection stays.
    for (int s = 0; s < StillsScreen::kStores; ++s)
        t.rig.report(QString::number(s), "STL_StoreState", "3");
    // The search has no empty store to find now; it must end and leave the choice at store 4.
    ASSERT_TRUE(t.rig.pressToolBar(kStillsCapture));
    EXPECT_EQ(t.page->captureStore(), 3);
}

TEST(StillsScreen, questionsAndWarningCarryTheirTextsExactly) {
    // The texts are compared character for character with their markup, so a change to the page's
    // HTML has to be repeated in these strings.
    const QString head = "<html><table width = 75% align = 'center'><tr><td align = 'left'><B><font color='red'>";
    const QString tail = "</li></ul></font></B><</td></tr></table></html>";
    const struct {
        int button;
        const char* title;
        QString text;
    } questions[] = {
        {kStillsDelete, "<B>Delete Still Store</B>", "Are you sure you want to delete Still Store 6 (Logo)?"},
        {kStillsDeleteAll, "<B>Delete All Still Stores</B>",
         head + "Are you sure you want to delete ALL Still Stores?<p><ul align = 'left' width = 80%> <li> Press "
                "'Yes' to REMOVE ALL IMAGES. </li><li>Press 'No' to exit safely." + tail},
        {kStillsEraseAll, "<B>ERASE All Still Stores</B>",
         head + "Are you sure you want to ERASE ALL Still Stores?<br>This action will take over 5 minutes to "
                "complete.<br>Capture will be unavailable during this time.<p><ul align = 'left' width = 80%> <li> "
                "Press 'Yes' to delete and destructively overwrite ALL IMAGES. </li><li>Press 'No' to exit safely." +
                tail},
    };
    for (const auto& q : questions) {
        SCOPED_TRACE(q.title);
        StillsPage t;
        t.feed(kStillsTwoFull);
        // In Capture mode with a store chosen, Delete, Delete All and Erase All are all on offer,
        // so one setup serves the three questions.
        ASSERT_TRUE(t.capture() && t.pressStore(5) && t.rig.pressToolBar(q.button));
        auto* popup = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
        ASSERT_NE(popup, nullptr);
        // The severity is checked along with the texts, since these questions are answered with
        // Yes or No.
        EXPECT_EQ(popup->severity(), eSeverityCautionYesNo);
        EXPECT_EQ(popup->titleLabel()->text(), q.title);
        EXPECT_EQ(popup->firstMessageLabel()->text(), q.text);
        EXPECT_TRUE(t.answer("No"));
    }
    // A separate page without reports. The warning's text can be read here although the warning is
    // not showing.
    StillsPage t;
    EXPECT_EQ(t.page->cfWarning()->text(), "<html valign = top><B><H4>WARNING<p>Captures will <br>NOT<br> be saved!"
                                           "<br>CF is Missing.<br></H3></B></html>");
    QStringList buffers;
    for (TouchButton* buffer : t.page->bufferBox()->buttons())
        buffers << buffer->text();
    EXPECT_EQ(buffers, QStringList({"1\n", "2\n", "3\n"}));
    const QRect firstButton = t.page->bufferBox()->buttons().at(0)->geometry();
    EXPECT_EQ(t.page->bufferName(0)->width(), firstButton.width());
    // QRect::bottom() is top + height - 1. The box at y = 64 with height 32 has its bottom at 95,
    // which puts the name label at y = 103.
    EXPECT_EQ(t.page->bufferName(2)->geometry().top(), t.page->bufferBox()->geometry().bottom() + 8);
}

// The name keyboard opens on the store's own name, empty for a store the frame never named, and all eight typed
// characters are shown and sent, from the on-screen keys as from a physical keyboard; a key the on-screen keys
// cannot type is not taken.
TEST(StillsScreen, nameKeyboardOpensOnTheStoredNameAndSendsWhatWasTyped) {
    const struct {
        const char* what;
        int store;
        // True clicks the keyboard's own buttons and false sends physical key events, so both ways
        // of typing go through the same checks.
        bool onScreenKeys;
        const char* opensOn;
        // "\b" stands for Backspace: "CLOSINGC" loses its last letter and then takes the S, giving
        // "CLOSINGS". An empty string goes straight to Enter with the opening text unchanged.
        const char* typed;
        // Expected twice, on the display before Enter and in the triple after it, so what the
        // operator sees is what is sent.
        const char* sends;
        const char* reportedName = nullptr; // the store's name as the frame reports it, longer than the keyboard keeps
    } cases[] = {
        {"unnamed store, on-screen keys", 0, true, "", "STUDIO12", "STUDIO12"},
        {"a longer reported name shows as an unchanged Enter sends it", 5, false, "CLOSINGC", "", "CLOSINGC",
         "CLOSINGCREDITS"},
        {"a longer reported name, Backspace, then a key", 5, false, "CLOSINGC", "\bS", "CLOSINGS", "CLOSINGCREDITS"},
        {"unnamed store, physical keys", 0, false, "", "STUDIO12", "STUDIO12"},
        {"named store, two more keys", 5, false, "Logo", "AB", "LogoAB"},
        {"a bar, the events' field separator, is not taken", 0, false, "", "AB|CD", "ABCD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StillsPage t;
        t.feed(kStillsTwoFull);
        // Comes after the shared reports and so replaces "Logo". Of "CLOSINGCREDITS" the keyboard
        // shows the first eight characters, "CLOSINGC".
        if (c.reportedName != nullptr)
            t.feed({{std::to_string(c.store).c_str(), "STL_StoreName", c.reportedName}});
        ASSERT_TRUE(t.pressStore(c.store));
        ASSERT_TRUE(t.rig.pressToolBar(kStillsName));
        VirtualKeyboard* keyboard = VirtualKeyboard::instance();
        ASSERT_TRUE(keyboard->isVisible());
        EXPECT_EQ(keyboard->textDisplay()->text(), QString::fromUtf8(c.opensOn));
        // No recall has been reported for buffer 1, so pressing the store may have sent one. It is
        // dropped here to leave the name as the sole triple compared.
        t.rig.takeSent();
        // clickKeys reports whether the keys could be clicked. For physical keys the display below
        // is the check, because one row types a bar that must be refused.
        if (c.onScreenKeys)
            ASSERT_TRUE(keyboard_typing::clickKeys(QString::fromUtf8(c.typed)));
        else
            keyboard_typing::typeKeys(QString::fromUtf8(c.typed));
        EXPECT_EQ(keyboard->textDisplay()->text(), QString::fromUtf8(c.sends));
        ASSERT_TRUE(keyboard_typing::clickEnter());
        // Comparing the whole list shows that Enter sends the name once and nothing else, to the
        // store that was chosen.
        EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>{sent(std::to_string(c.store).c_str(), "STL_StoreName",
                                                                  c.sends)});
    }
}

} // namespace
