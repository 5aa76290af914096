// The aux page: what its presses send and what it shows of what the frame reports. This configuration never builds
// the page; the rig builds it where the usual layout has it.
#include "gui/controls/AuxSourceSelectPopup.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/VirtualTableKeypad.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/MenuPages.h"
#include "gui/menus/auxmenu/AuxScreen.h"
#include "gui/menus/auxmenu/AuxSelectPopup.h"
#include "gui/shell/MainMenuPages.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/MessageWindow.h"

#include "support/PageRig.h"
#include "support/SentTriple.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTableWidgetItem>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Checks the aux page from both sides: the triples its presses send, and the text, colours and
// enabled states it takes from reports. A fixture puts the page in the rig, marks the M/E card as
// up, feeds a common set of aux maps and drops whatever was sent meanwhile. Most tests run a table
// of cases, each on a fixture of its own: reports go in first, then a press or a reading, then an
// exact comparison. The last test needs no aux page and drives the remote-panel picker directly
// from the window's cached records.
constexpr int kAuxMenuPosition = 8;
// The value of iCardState at which the M/E card's auxes count as usable. The tests write one less,
// 1, to stand for a stopped card.
constexpr int kAuxCardUp = 2;
// Indexes into the page's tool bar, where blank buttons count too: 2, 5 and 7 are empty, so Aux
// Trans is 3 and Lock Unlock is 6. The text list in the first test pins these positions.
constexpr int kAuxMultiple = 0, kAuxAssign = 1, kAuxTransButton = 3, kAuxCutButton = 4, kAuxLock = 6,
              kAuxInfoButton = 8;

// The page factory handed to PageRig. It replaces one position and passes the others on unchanged,
// so the remaining menus, such as the Memory Menu used below to hide the aux page, are still the
// usual ones.
MenuScreen* auxMenuPages(int position, bool olderLayout, QWidget* parent) {
    if (position == kAuxMenuPosition)
        return new AuxScreen(parent);
    return createMainMenuPage(position, olderLayout, parent);
}

// Aux 1 program of M/E output 1 (a mixer), aux 2 its preview, aux 3 and 12 standard program outputs of M/E outputs
// 2 and 3; the page in single-select mode.
const ReportedTriple kAuxFixtureReports[] = {
    {"0 8 1", "AUX_OutMixerType", "1"},       {"", "AUX_OutMap", "1|1|8|0|0|Cam 1"},
    {"", "AUX_OutMap", "2|2|8|0|0|Cam 2"},    {"", "AUX_OutMap", "3|1|8|0|1|Gfx"},
    {"", "AUX_OutMap", "12|1|8|0|2|VTR"},     {"", "AUX_OutMultipleSelectMode", "0"},
};

// A rig with the aux page on show and the common reports already taken in. Auxes are named by
// their number from 1 here, and the helpers turn that into a table and a row.
class AuxPage {
public:
    AuxPage() : rig(auxMenuPages) {
        // The cast gives nullptr when the page shown is not an AuxScreen. The constructor cannot
        // fail a test itself, so most tests assert on page before they use it.
        page = dynamic_cast<AuxScreen*>(rig.showPage(QStringLiteral("Aux Menu")));
        // The M/E card is up, so its outputs' auxes can be used.
        if (CardStateInfo* me = rig.window().cardStateRecord(MODULE_ME, 0))
            me->iCardState = kAuxCardUp;
        // The card state above is written straight into the record and no card signal is emitted
        // here, so it has to be in place before these map reports arrive and the page decides
        // which rows are usable.
        feed(kAuxFixtureReports);
        // Empties the record of sent messages, so that a test's own takeSent() holds nothing from
        // the set-up.
        rig.takeSent();
    }
    // Takes the containers, that is the fixture's array and the vectors of the case tables.
    // Reports go in one at a time in their order, which matters because a later report can undo an
    // earlier one.
    template <class Reports> void feed(const Reports& reports) {
        for (const ReportedTriple& r : reports)
            rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), QString::fromLatin1(r.value));
    }
    // A braced list has no type a template parameter could be deduced from, so calls such as
    // feed({{"2", "AUX_OutSel", ""}}) need this overload.
    void feed(std::initializer_list<ReportedTriple> reports) {
        for (const ReportedTriple& r : reports)
            rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), QString::fromLatin1(r.value));
    }
    // Three tables hold ten auxes each, so aux 12 gives table (12 - 1) / 10 = 1 and row (12 - 1) %
    // 10 = 1. The aux must be 1 to 30, as nothing is checked here. Column 0 is the number, 1 the
    // output's name, 2 the source and 3 the lock mark.
    QTableWidgetItem* cell(int aux, int column) const {
        return page->auxTable((aux - 1) / 10)->item((aux - 1) % 10, column);
    }
    // Answers whether the click could be made, not whether it selected anything: a click on
    // disabled aux 20 still returns true, and the case then expects nothing to be sent.
    bool clickAux(int aux) {
        CustomQTable* table = page->auxTable((aux - 1) / 10);
        QTableWidgetItem* item = cell(aux, 0);
        if (item == nullptr || !table->isVisible())
            return false;
        // visualItemRect() answers in viewport coordinates, so the click has to go to the viewport
        // and not to the table itself.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualItemRect(item).center());
        // Lets events still queued by the click run before the caller looks at what was sent.
        QCoreApplication::processEvents();
        return true;
    }
    // Background/foreground of the number cell, a space, then the same for the output name cell.
    // The lock and source columns are not covered.
    QString colours(int aux) const {
        return cell(aux, 0)->background().color().name() + "/" + cell(aux, 0)->foreground().color().name() + " " +
               cell(aux, 1)->background().color().name() + "/" + cell(aux, 1)->foreground().color().name();
    }

    PageRig rig;
    AuxScreen* page = nullptr;
};

TEST(AuxMenu, buildsItsTablesAndToolBarAsDrawn) {
    AuxPage t;
    ASSERT_NE(t.page, nullptr);
    EXPECT_EQ(t.page->objectName(), "AuxMenuScreen");
    EXPECT_EQ(t.page->getMenuButtonText(), "Aux");
    EXPECT_EQ(t.page->backColor(), Colors::dataTableRowLabel) << "the page's own back colour";
    // Joined with bars, so two bars in a row are a blank button. The blanks are part of the check,
    // because they keep the button indexes used by the other tests in place.
    EXPECT_EQ(t.rig.toolBarTexts().join('|').toStdString(),
              "Multiple\nSelect|Assign\nSource||Aux\nTrans|Aux\nCut||Lock\nUnlock||Info|");
    for (int i = 0; i < AuxScreen::kAuxTables; ++i) {
        CustomQTable* table = t.page->auxTable(i);
        // The tables stand 239 pixels apart and are 220 wide, which leaves a gap of 19: table 1
        // starts at x = 249.
        EXPECT_EQ(table->geometry(), QRect(10 + 239 * i, 10, 220, 425)) << i;
        EXPECT_EQ(table->rowCount(), 10);
        EXPECT_EQ(table->horizontalHeaderItem(3)->text(), "Lock");
        EXPECT_EQ(table->columnWidth(1), 80);
        // The last row carries the highest aux of its table: 10 for table 0, 20 for table 1.
        EXPECT_EQ(table->item(9, 0)->text(), QString::number(10 * i + 10));
    }
    // Unreported auxes stay disabled in the colours they were built with.
    EXPECT_EQ(t.cell(20, 0)->flags(), Qt::NoItemFlags);
    EXPECT_EQ(t.colours(20).toStdString(), "#c0c0c0/#000000 #c0c0c0/#000000");
}

// Assign Source, the pop-up's fourth page, its third row, Apply.
bool assignSourceFromPage4Row2(AuxPage& t) {
    AuxSourceSelectPopup* popup = t.page->auxSourcePopup();
    // The order matters: the press brings the pop-up up and the side button chooses the list, and
    // only then does a row index mean a row of that list. Side buttons count from 1 but the page
    // sent counts from 0, so button 4 gives the leading 3 in "3 0 8 2 1".
    if (!t.rig.pressToolBar(kAuxAssign) || !popup->isVisible() || !PageRig::click(popup->sideButton(4)))
        return false;
    popup->selectRow(2, false);
    return PageRig::click(popup->button(VirtualTableKeypad::ApplyButton));
}

// Presses, after some reports, and exactly what they send.
TEST(AuxMenu, pressesSendTheirTriples) {
    const struct {
        const char* name;
        // Fed on top of the fixture's reports, so a map report here replaces the fixture's for the
        // same aux. "12|0|0|31|0|", for example, unmaps aux 12 even while it is selected.
        std::vector<ReportedTriple> before;
        std::function<bool(AuxPage&)> press;
        // The complete list, in order; an empty one means that the press must send nothing. For
        // Lock Unlock the value comes from the lowest usable aux selected: with 3 locked and 12
        // not, both are sent 0, but once 3 is unmapped the unlocked 12 decides and both are sent
        // 1.
        std::vector<SentTriple> sends;
    } cases[] = {
        {"single mode: a click selects one aux", {}, [](AuxPage& t) { return t.clickAux(3); },
         {sent("3", "AUX_OutSel", "")}},
        {"single mode: a click in table 2 clears table 1 first",
         {{"3", "AUX_OutSel", ""}},
         [](AuxPage& t) { return t.clickAux(12); },
         {sent("12", "AUX_OutSel", "")}},
        {"multiple mode keeps the other tables' selection",
         {{"", "AUX_OutMultipleSelectMode", "1"}, {"3", "AUX_OutSel", ""}},
         [](AuxPage& t) { return t.clickAux(12); },
         {sent("3,12", "AUX_OutSel", "")}},
        {"multiple mode may send an empty list",
         {{"", "AUX_OutMultipleSelectMode", "1"}, {"3", "AUX_OutSel", ""}},
         [](AuxPage& t) { return t.clickAux(3); },
         {sent("", "AUX_OutSel", "")}},
        {"a disabled row cannot be selected", {}, [](AuxPage& t) { return t.clickAux(20); }, {}},
        {"Aux Trans goes to the selected aux mixers only",
         {{"1,3", "AUX_OutSel", ""}},
         [](AuxPage& t) { return t.rig.pressToolBar(kAuxTransButton); },
         {sent("1", "AUX_OutTransAuto", 1)}},
        {"a selected preview output is an aux mixer for Aux Cut",
         {{"2", "AUX_OutSel", ""}},
         [](AuxPage& t) { return t.rig.pressToolBar(kAuxCutButton); },
         {sent("2", "AUX_OutTransCut", 1)}},
        {"Lock Unlock unlocks all when the lowest selected aux is locked",
         {{"3", "AUX_OutStatusChange", "1"}, {"3,12", "AUX_OutSel", ""}},
         [](AuxPage& t) { return t.rig.pressToolBar(kAuxLock); },
         {sent("3,12", "AUX_OutStatusChange", 0)}},
        {"Lock Unlock locks an unlocked aux, and includes a highlighted disabled row",
         {{"3,12", "AUX_OutSel", ""}, {"", "AUX_OutMap", "12|0|0|31|0|"}},
         [](AuxPage& t) { return t.rig.pressToolBar(kAuxLock); },
         {sent("3,12", "AUX_OutStatusChange", 1)}},
        {"Lock Unlock reads the lowest aux the page shows, not a disabled row's hidden mark",
         {{"3", "AUX_OutStatusChange", "1"}, {"3,12", "AUX_OutSel", ""}, {"", "AUX_OutMap", "3|0|0|31|0|"}},
         [](AuxPage& t) { return t.rig.pressToolBar(kAuxLock); },
         {sent("3,12", "AUX_OutStatusChange", 1)}},
        {"Lock Unlock with only an unmapped aux selected locks nothing",
         {{"3", "AUX_OutSel", ""}, {"", "AUX_OutMap", "3|0|0|31|0|"}},
         [](AuxPage& t) { return t.rig.pressToolBar(kAuxLock); },
         {}},
        {"Lock Unlock with only auxes of a stopped card selected locks nothing",
         {{"1,3", "AUX_OutSel", ""}},
         [](AuxPage& t) {
             // Every aux the fixture maps is an output of this one card, so stopping it makes both
             // selected auxes, 1 and 3, unusable together.
             t.rig.window().cardStateRecord(MODULE_ME, 0)->iCardState = kAuxCardUp - 1;
             // Writing the record tells nobody. The signal is what makes the page look at the card
             // state again.
             emit t.rig.window().signalCardStatusChanged(kMECardSlot);
             return t.rig.pressToolBar(kAuxLock);
         },
         {}},
        {"Multiple Select sends only a change of member; the page waits for the report",
         {},
         [](AuxPage& t) { return t.rig.pressToolBar(kAuxMultiple) && t.rig.pressToolBar(kAuxMultiple); },
         {sent("", "AUX_OutMultipleSelectMode", 1)}},
        {"Assign Source sends the pop-up page and the row data to the selectable selection",
         {{"3,12", "AUX_OutSel", ""}, {"", "AUX_OutMap", "12|0|0|31|0|"}},
         assignSourceFromPage4Row2,
         {sent("3", "AUX_OutSrcAssign", "3 0 8 2 1")}},
        {"Assign Source with no aux selected assigns nothing",
         {},
         assignSourceFromPage4Row2,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new page for each case, so that selections, locks and the select mode never carry over
        // from the case before.
        AuxPage t;
        ASSERT_NE(t.page, nullptr);
        t.feed(c.before);
        // The reports just fed may have caused messages of their own. They are dropped so that
        // only the press is measured.
        t.rig.takeSent();
        // For the cases that expect nothing, this is what tells a press that sent nothing from a
        // press that was never made.
        ASSERT_TRUE(c.press(t));
        EXPECT_EQ(t.rig.takeSent(), c.sends);
    }
}

// Reports, and what the page shows of them.
TEST(AuxMenu, reportsShowOnThePage) {
    const struct {
        const char* name;
        std::vector<ReportedTriple> reports;
        // Returns everything the case looks at as one text. It may also feed further reports or
        // change the card state midway, and then joins the readings from before and after with a
        // bar.
        std::function<QString(AuxPage&)> shows;
        const char* expected;
    } cases[] = {
        {"map reports fill name and source and enable the row",
         {},
         [](AuxPage& t) {
             // The comparison is for exactly these two flags, so a row that was also editable
             // would give 0. Aux 12 is read as well to cover the second table.
             return t.cell(1, 2)->text() + "|" + t.cell(12, 2)->text() + "|" +
                    QString::number(t.cell(3, 3)->flags() == (Qt::ItemIsSelectable | Qt::ItemIsEnabled));
         },
         "Cam 1|VTR|1"},
        {"an unassigned map report empties and disables the row",
         {{"", "AUX_OutMap", "3|0|0|31|0|"}},
         [](AuxPage& t) {
             // The expected flags value 0 is Qt::NoItemFlags. In the name column the foreground
             // equals the background, #5a5a5a, so text there would not be seen.
             return t.cell(3, 1)->text() + "|" + t.cell(3, 2)->text() + "|" + QString::number(t.cell(3, 0)->flags()) +
                    "|" + t.colours(3);
         },
         "||0|#5a5a5a/#c0c0c0 #5a5a5a/#5a5a5a"},
        {"map reports for aux 0 and 31 change nothing",
         {{"", "AUX_OutMap", "31|1|8|0|0|X"}, {"", "AUX_OutMap", "0|0|0|31|0|"}},
         [](AuxPage& t) { return t.cell(1, 2)->text() + "|" + t.cell(30, 2)->text(); }, "Cam 1|"},
        {"row colours by output type and mixer type",
         {{"0 8 3", "AUX_OutMixerType", "3"}},
         [](AuxPage& t) {
             // The mixer type's device counts outputs from 1 while the map counts them from 0: "0
             // 8 3" is the output that aux 12 has as 2 in "12|1|8|0|2|VTR". Only aux 12 therefore
             // takes the colour of type 3.
             return t.colours(1) + " | " + t.colours(2) + " | " + t.colours(3) + " | " + t.colours(12);
         },
         "#ffb900/#000000 #c0c0c0/#000000 | #00ff00/#000000 #c0c0c0/#000000 | #c0c0c0/#000000 #c0c0c0/#000000 | "
         "#993366/#c0c0c0 #c0c0c0/#000000"},
        {"lock reports mark the listed auxes, empty parts skipped",
         {{"4,,5", "AUX_OutStatusChange", "1"}, {"3", "AUX_OutStatusChange", "1"}, {"3", "AUX_OutStatusChange", "0"}},
         [](AuxPage& t) { return t.cell(4, 3)->text() + t.cell(5, 3)->text() + "|" + t.cell(3, 3)->text(); }, "XX|"},
        {"a source name goes to its aux; a device that is no number changes nothing",
         {{"3", "AUX_InName", "VTR 9"}, {"x", "AUX_InName", "Junk"}},
         [](AuxPage& t) { return t.cell(3, 2)->text() + "|" + t.cell(1, 2)->text(); }, "VTR 9|Cam 1"},
        {"card names go to the program or the preview auxes of that output",
         {{"0 8 1", "AUX_OutCardName", "PGM A"}, {"0 8 1", "AUX_OutCardPvwName", "PVW A"}},
         [](AuxPage& t) { return t.cell(1, 1)->text() + "|" + t.cell(2, 1)->text(); }, "PGM A|PVW A"},
        {"card names for output 0 or a two-number device change nothing",
         {{"0 8 1", "AUX_OutCardName", "PGM A"}, {"0 8 0", "AUX_OutCardName", "B"}, {"0 8", "AUX_OutCardName", "C"}},
         [](AuxPage& t) { return t.cell(1, 1)->text(); }, "PGM A"},
        {"Aux Trans and Cut are enabled only with an aux mixer selected",
         {{"3", "AUX_OutSel", ""}},
         [](AuxPage& t) {
             // Aux 3 is a standard output and not a mixer, so both buttons read 0. This must be
             // read before the next report, which replaces the selection with aux 2.
             QString s = QString::number(t.rig.toolBarButton(kAuxTransButton)->isEnabled()) +
                         QString::number(t.rig.toolBarButton(kAuxCutButton)->isEnabled());
             t.feed({{"2", "AUX_OutSel", ""}});
             return s + "|" + QString::number(t.rig.toolBarButton(kAuxTransButton)->isEnabled()) +
                    QString::number(t.rig.toolBarButton(kAuxCutButton)->isEnabled());
         },
         "00|11"},
        {"the selected aux mixer unmapped: Aux Trans and Cut are disabled, and a press lights no cut",
         {{"2", "AUX_OutSel", ""}, {"", "AUX_OutMap", "2|0|0|31|0|"}},
         [](AuxPage& t) {
             const QString enabled = QString::number(t.rig.toolBarButton(kAuxTransButton)->isEnabled()) +
                                     QString::number(t.rig.toolBarButton(kAuxCutButton)->isEnabled());
             // The answer of the press is not looked at, since the button is disabled here. What
             // counts is that the button does not end up checked.
             t.rig.pressToolBar(kAuxCutButton);
             return enabled + "|" + QString::number(t.rig.toolBarButton(kAuxCutButton)->isChecked());
         },
         "00|0"},
        {"the selected aux mixer's card stopped and back: Aux Trans and Cut follow it",
         {{"2", "AUX_OutSel", ""}},
         [](AuxPage& t) {
             // Sets the card state, announces it and reads both buttons in one step, so each call
             // gives the page's answer to that state.
             const auto cardState = [&t](int state) {
                 t.rig.window().cardStateRecord(MODULE_ME, 0)->iCardState = state;
                 emit t.rig.window().signalCardStatusChanged(kMECardSlot);
                 return QString::number(t.rig.toolBarButton(kAuxTransButton)->isEnabled()) +
                        QString::number(t.rig.toolBarButton(kAuxCutButton)->isEnabled());
             };
             // Kept in a statement of its own because C++ does not fix the order in which the
             // operands of + are evaluated. With both calls in one expression the card could come
             // back before it was stopped.
             const QString stopped = cardState(kAuxCardUp - 1);
             return stopped + "|" + cardState(kAuxCardUp);
         },
         "00|11"},
        {"an auto transition running on a selected mixer that is then unmapped no longer turns Aux Trans red",
         {{"2", "AUX_OutSel", ""}, {"2", "AUX_OutTransAuto", "1"}, {"", "AUX_OutMap", "2|0|0|31|0|"}},
         [](AuxPage& t) { return t.rig.toolBarButton(kAuxTransButton)->backColor().name(); }, "#800000"},
        {"an auto transition on a selected mixer turns Aux Trans warning red, its end dark red again",
         {{"2", "AUX_OutSel", ""}, {"2", "AUX_OutTransAuto", "1"}},
         [](AuxPage& t) {
             // The colour has to be taken while the transition runs, as the report fed next ends
             // it.
             const QString during = t.rig.toolBarButton(kAuxTransButton)->backColor().name();
             t.feed({{"2", "AUX_OutTransAuto", "0"}});
             return during + "|" + t.rig.toolBarButton(kAuxTransButton)->backColor().name();
         },
         "#fd0000|#800000"},
        {"the cut report checks Aux Cut while it runs",
         {{"2", "AUX_OutSel", ""}, {"", "AUX_OutTransCut", "1"}},
         [](AuxPage& t) {
             // The cut report has an empty device, so it names no aux. The button follows its
             // value alone: 1 checks it and 0 releases it.
             const bool during = t.rig.toolBarButton(kAuxCutButton)->isChecked();
             t.feed({{"", "AUX_OutTransCut", "0"}});
             return QString::number(during) + QString::number(t.rig.toolBarButton(kAuxCutButton)->isChecked());
         },
         "10"},
        {"the prompt names the one selected aux, or all",
         {{"", "AUX_OutCardName", "ignored"}, {"0 8 2", "AUX_OutCardName", "Main"}, {"3", "AUX_OutSel", ""}},
         [](AuxPage& t) {
             // Aux 3 is on output 2, which the report for "0 8 2" named Main. The card name
             // reported with an empty device must not show up here.
             const QString one = t.rig.prompt();
             t.feed({{"1,3", "AUX_OutSel", ""}});
             return one + "|" + t.rig.prompt();
         },
         "Route a source to Main|Route a source to all selected Aux"},
        {"the mode follows only its report",
         {{"", "AUX_OutMultipleSelectMode", "1"}},
         [](AuxPage& t) {
             // The page's own flag and the selection mode of a table are read together, since a
             // click depends on both being switched. The second table stands for the tables beyond
             // the first.
             return QString::number(t.page->multipleSelect()) + " " +
                    QString::number(t.page->auxTable(1)->selectionMode() == QAbstractItemView::MultiSelection);
         },
         "1 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AuxPage t;
        ASSERT_NE(t.page, nullptr);
        t.feed(c.reports);
        // Compared as std::string so that a failure prints both texts in readable form.
        EXPECT_EQ(c.shows(t).toStdString(), std::string(c.expected));
    }
}

TEST(AuxMenu, infoShowsTheColourLegendAndHidingResetsThePopup) {
    AuxPage t;
    ASSERT_TRUE(t.rig.pressToolBar(kAuxInfoButton));
    // The legend uses the program's shared pop-up, so the cast also checks that it is a
    // MessageWindow that is up and not some other kind.
    auto* popup = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->titleLabel()->text(), "Aux Setup Menu Color Legend");
    popup->hide();

    t.feed({{"0 8 2", "AUX_OutCardName", "Main"}, {"3", "AUX_OutSel", ""}});
    ASSERT_TRUE(t.rig.pressToolBar(kAuxAssign));
    AuxSourceSelectPopup* source = t.page->auxSourcePopup();
    ASSERT_TRUE(source->isVisible());
    EXPECT_EQ(source->title().toStdString(), "Select the source\nto assign to\nMain");
    t.feed({{"1,3", "AUX_OutSel", ""}});
    // Pressed again with the source pop-up still up: the press must work out the title anew from
    // the selection, which now holds two auxes.
    ASSERT_TRUE(t.rig.pressToolBar(kAuxAssign));
    EXPECT_EQ(source->title().toStdString(), "Select the source\nto assign to\nall selected Aux");
    ASSERT_TRUE(PageRig::click(source->sideButton(3)));
    // The side button counts from 1 and popupPage() from 0, so button 3 gives 2. A page other than
    // the first is needed here, or the reset checked below would prove nothing.
    EXPECT_EQ(t.page->popupPage(), 2);
    // Showing another menu hides the aux page, which must take its pop-up down and put it back on
    // the first list for the next time.
    t.rig.showPage(QStringLiteral("Memory Menu"));
    EXPECT_FALSE(source->isVisible());
    EXPECT_EQ(t.page->popupPage(), 0);
    EXPECT_EQ(source->selectedSideButton(), 1);
    // Covers the whole test: opening, paging and leaving the pop-up without Apply sends nothing.
    EXPECT_TRUE(t.rig.takeSent().empty());
}

// Assign Source names the aux it assigns to as the table shows it: its output renamed while the pop-up is up, the
// title follows, and Apply still assigns to that aux.
TEST(AuxMenu, assignSourceTitleFollowsItsAuxRenamed) {
    AuxPage t;
    t.feed({{"0 8 2", "AUX_OutCardName", "Main"}, {"3", "AUX_OutSel", ""}});
    ASSERT_TRUE(t.rig.pressToolBar(kAuxAssign));
    AuxSourceSelectPopup* source = t.page->auxSourcePopup();
    ASSERT_TRUE(source->isVisible());
    // No press follows this report, so the title can change only if the open pop-up follows it by
    // itself.
    t.feed({{"0 8 2", "AUX_OutCardName", "Stage"}});
    ASSERT_TRUE(source->isVisible());
    EXPECT_EQ(source->title().toStdString(), "Select the source\nto assign to\nStage");
    t.rig.takeSent();
    ASSERT_TRUE(PageRig::click(source->sideButton(4)));
    source->selectRow(2, false);
    ASSERT_TRUE(PageRig::click(source->button(VirtualTableKeypad::ApplyButton)));
    // The aux is addressed by its number, 3, so a new name changes the title but nothing in what
    // is sent.
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("3", "AUX_OutSrcAssign", "3 0 8 2 1")}));
}

// The inputs are listed by name: an input renamed, or a card going, while the pop-up is up re-sorts the list under
// the operator's choice. The choice stays with the input picked; an input gone is chosen no more.
TEST(AuxMenu, assignSourceKeepsThePickedInputWhenTheListChanges) {
    // In the first case, naming input 1 "ZZZ" moves it to the end and "UIC  2" from row 1 to row
    // 0. A choice tied to the row would then send "UIC  3". The value sent is the list, 0,
    // followed by the input's device, so "2 3 2 1" becomes "0 2 3 2 1".
    const struct {
        const char* name;
        const char* picked;
        ReportedTriple report;
        std::vector<SentTriple> sends;
    } cases[] = {
        {"another input renamed moves into the picked row",
         "UIC  2",
         {"2 3 1 1", "Name", "ZZZ"},
         {sent("3", "AUX_OutSrcAssign", "0 2 3 2 1")}},
        {"the picked input renamed moves out of its row",
         "UIC  2",
         {"2 3 2 1", "Name", "AAA"},
         {sent("3", "AUX_OutSrcAssign", "0 2 3 2 1")}},
        {"another card gone moves the picked input up",
         "UIC  3",
         {"", "ST_UICCard", "0 0 0 0"},
         {sent("3", "AUX_OutSrcAssign", "0 2 5 1 1")}},
        {"the picked input's card gone: nothing is assigned", "UIC  2", {"", "ST_UICCard", "0 0 0 0"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AuxPage t;
        // Universal input cards in slots 3 and 5, their inputs unnamed: "UIC  1" to "UIC  4".
        t.feed({{"", "ST_Slot", "3 2 2"},
                {"", "ST_UICCard", "0 2 0 0"},
                {"", "ST_Slot", "5 2 2"},
                {"", "ST_UICCard", "2 2 0 0"},
                {"3", "AUX_OutSel", ""}});
        t.rig.takeSent();
        AuxSourceSelectPopup* popup = t.page->auxSourcePopup();
        ASSERT_TRUE(t.rig.pressToolBar(kAuxAssign));
        ASSERT_EQ(popup->rowCount(), 4);
        // The unnamed inputs sort by their last digit, so "UIC  3" is row 2. This holds only while
        // the numbers have a single digit.
        const int row = QString::fromLatin1(c.picked).right(1).toInt() - 1;
        popup->selectRow(row, false);
        // Makes sure that the row really holds the named input before the list changes; otherwise
        // the case would follow the wrong one.
        ASSERT_EQ(popup->table()->item(row, 0)->text().toStdString(), c.picked);
        t.feed({c.report});
        ASSERT_TRUE(popup->isVisible());
        // Apply can be clicked even when the picked input is gone. The last case relies on that to
        // show that the click then sends nothing.
        ASSERT_TRUE(PageRig::click(popup->button(VirtualTableKeypad::ApplyButton)));
        EXPECT_EQ(t.rig.takeSent(), c.sends);
    }
}

// The remote-panel aux picker: list 1 holds the usable auxes by aux number, list 2 the 13 custom buses.
TEST(AuxSelectPopup, listsUsableAuxesByNumberAndEveryCustomBus) {
    PageRig rig;
    // Unmaps every aux first, so that 3 and 7, mapped below, are the only ones the picker could
    // offer.
    for (int aux = 1; aux <= AuxScreen::kAuxCount; ++aux)
        rig.report(QString(), "AUX_OutMap", QStringLiteral("%1|0|0|31|0|").arg(aux));
    rig.report(QString(), "AUX_OutMap", "3|1|8|0|0|Cam 1");
    rig.report(QString(), "AUX_OutMap", "7|2|8|0|1|Cam 2");
    // Declared after the rig and so destroyed before it, while the window it was given still
    // exists.
    AuxSelectPopup popup(&rig.window());
    popup.setAuxSelectPopupTitle("Panel 2");
    EXPECT_EQ(popup.title().toStdString(), "Select Custom bus/list\n to control panel: Panel 2");
    EXPECT_EQ(popup.sideButton(1)->text(), "Aux");
    EXPECT_EQ(popup.sideButton(2)->text(), "Custom");
    // The pop-up is not shown yet, so isVisible() would be false for any of its buttons.
    // isVisibleTo() tells whether the button would appear along with the pop-up.
    EXPECT_FALSE(popup.sideButton(3)->isVisibleTo(&popup));

    // The M/E card is not up yet: nothing to offer, and list 1 still shows (empty).
    EXPECT_EQ(popup.loadAuxInfo(), 0);
    popup.show();
    EXPECT_TRUE(popup.getButtonItems(1) == nullptr || popup.getButtonItems(1)->isEmpty());
    // A row that does not exist gives an invalid QVariant, so a caller can tell it from real row
    // data.
    EXPECT_FALSE(popup.getRowData(0).isValid());
    EXPECT_EQ(popup.selectedSideButton(), 1);

    if (CardStateInfo* me = rig.window().cardStateRecord(MODULE_ME, 0))
        me->iCardState = kAuxCardUp;
    // The picker is loaded again by hand because the card state was written without a signal. The
    // count goes from 0 to 2 although the maps are the same, so it is the card that decides.
    ASSERT_EQ(popup.loadAuxInfo(), 2);
    popup.show();
    ASSERT_EQ(popup.rowCount(), 2);
    // The first number is the list, 0 for auxes and 1 for custom buses, and the second the number
    // within it, counted from 1. Row 0 is therefore aux 3 here, and row 12 of the other list is
    // custom bus 13.
    EXPECT_EQ(popup.getRowData(0).toString(), "0 3");
    EXPECT_EQ(popup.getRowData(1).toString(), "0 7");

    popup.loadCustomsInfo();
    ASSERT_TRUE(PageRig::click(popup.sideButton(2)));
    ASSERT_EQ(popup.rowCount(), AuxSelectPopup::kCustomBuses);
    EXPECT_EQ(popup.getRowData(0).toString(), "1 1");
    EXPECT_EQ(popup.getRowData(12).toString(), "1 13");
    EXPECT_EQ(popup.button(VirtualTableKeypad::ApplyButton)->text(), "Assign");
}

} // namespace
