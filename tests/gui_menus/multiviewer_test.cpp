// The multiviewer pages on the page rig: the setup page (layouts reshaping its window table, each window's mode,
// clock, source, UMD text and UMD colour, both ways), and its output, layout, colour and clock sub-pages.
#include "foundation/ColorConversions.h"
#include "foundation/Enum.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/FrameCard.h"
#include "gui/controls/FrameSlot.h"
#include "gui/controls/MVR.h"
#include "gui/controls/PopUpMVRSourceSelect.h"
#include "gui/controls/PopUpOutputFormat.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/VerticalToolBar.h"
#include "gui/menus/color/ColorPickerWheel.h"
#include "gui/menus/multiviewer/MultiviewerLayoutPictures.h"
#include "gui/menus/multiviewer/SystemMVRClockScreen.h"
#include "gui/menus/multiviewer/SystemMVRColorScreen.h"
#include "gui/menus/multiviewer/SystemMVRLayoutScreen.h"
#include "gui/menus/multiviewer/SystemMVROutputSetupScreen.h"
#include "gui/menus/multiviewer/SystemMVRSetupScreen.h"
#include "gui/menus/system/SystemScreen.h"
#include "model/MultiviewerLayouts.h"

#include "support/GuiApplication.h"
#include "support/KeyboardTyping.h"
#include "support/PageRig.h"
#include "support/ReportedFormat.h"
#include "support/SentTriple.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace {

// Each title is the key by which the rig shows a page and MenuScreen::getScreen finds it, and also
// the text the tests compare with the title on display, so it must match the page's registered
// title character for character.
const char* const kMvrTestSetupTitle = "System Menu > Multiviewer";
const char* const kMvrTestLayoutTitle = "System Menu > Multiviewer > Select Layout";
const char* const kMvrTestColorsTitle = "System Menu > Multiviewer > Select Colors";
const char* const kMvrTestClockTitle = "System Menu > Multiviewer > Clock Setup";
const char* const kMvrTestOutputTitle = "System Menu > Multiviewer > Output Setup";
using MvrSetup = SystemMVRSetupScreen;

// The GUI with one multiviewer page shown after the given reports.
class MvrTestRig {
public:
    // The reports go in before the page is shown, so a test can start from a page that learned its
    // state while it was hidden. Whatever showing it sent is thrown away at the end, so a later
    // takeSent() holds nothing from the set-up.
    explicit MvrTestRig(const std::vector<ReportedTriple>& before = {}, const char* title = kMvrTestSetupTitle) {
        feed(before);
        shown = rig.showPage(QString::fromLatin1(title));
        rig.takeSent();
    }
    void feed(const std::vector<ReportedTriple>& reports) {
        // Reports are delivered one by one in list order, and the tests depend on it: a clock
        // report for window 5 followed by one for window 7 means that the clock moved.
        for (const ReportedTriple& r : reports)
            rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), QString::fromLatin1(r.value));
    }
    // Gives null when the page shown at construction is of another class, so a test that asserts
    // on the result checks the page's class too.
    template <class Page> Page* page() const { return dynamic_cast<Page*>(shown); }
    // Looks the setup page up by its title instead of using shown, so it also works while a
    // sub-page or the System Menu is on display. table() and cell() use the result without a null
    // check and need the page to exist.
    MvrSetup* setup() const {
        return dynamic_cast<MvrSetup*>(MenuScreen::getScreen(QString::fromLatin1(kMvrTestSetupTitle)));
    }
    CustomQTable* table() const { return setup()->windowTable(); }
    QString cell(int row, int column) const {
        const QTableWidgetItem* item = table()->item(row, column);
        return item != nullptr ? item->text() : QStringLiteral("<none>");
    }
    // Counts the rows that are not hidden instead of using rowCount(), because a layout shows
    // fewer windows by hiding rows: layout 4 comes out as 4.
    int visibleRows() const {
        int rows = 0;
        for (int r = 0; r < table()->rowCount(); ++r)
            rows += table()->isRowHidden(r) ? 0 : 1;
        return rows;
    }
    bool selectRow(int row) { return rig.selectRow(row); }
    // A press of a pop-up button of the tool bar and a click on one of its members.
    bool choose(int toolBarIndex, int member) {
        // The pop-up is opened by a real press first, so a button that cannot be pressed makes the
        // whole choice fail instead of being bypassed.
        if (!rig.pressToolBar(toolBarIndex))
            return false;
        TouchButton* button = rig.toolBarButton(toolBarIndex);
        // value() yields a null pointer for a member past the end of the list, where at() or the
        // index operator would assert.
        return button->popup() != nullptr && PageRig::click(button->popup()->buttons().value(member));
    }
    // Returns an empty list when the press fails or the button has no pop-up. A comparison with
    // the expected texts then fails without a null pointer being used.
    QStringList popUpTexts(int toolBarIndex) {
        QStringList texts;
        if (!rig.pressToolBar(toolBarIndex) || rig.toolBarButton(toolBarIndex)->popup() == nullptr)
            return texts;
        VerticalToolBar* popup = rig.toolBarButton(toolBarIndex)->popup();
        for (TouchButton* entry : popup->buttons())
            texts << entry->text();
        // The pop-up is closed again so that the caller can select another row and open it afresh,
        // as the layout 0 test does for rows 1 and 2.
        popup->hide();
        return texts;
    }

    PageRig rig;
    // Set once, in the constructor, and not updated when a test moves to another page. page()
    // therefore keeps returning the page the rig started with, even while a different one is on
    // display.
    MenuScreen* shown = nullptr;
};

// A layout report carries no device, only the layout number as text.
ReportedTriple mvrTestLayout(const char* layout) {
    return {"", "MVR_Layout", layout};
}

// The pages' enumerations are their classes' own, registered by name when the program starts: the registry holds
// those very objects, with the members, texts and colours the pages show.
TEST(MultiviewerEnums, eachPageClassRegistersItsOwn) {
    // One registered enumeration with its expected contents. The four lists run in parallel: entry
    // i of labels, abbreviations and backs belongs to member i.
    struct MvrEnumCase {
        const Enum* owner;
        const char* name;
        QStringList members;
        QStringList labels;
        QStringList abbreviations;
        std::vector<QColor> backs;
    };
    const QColor f = Colors::functionButtonColor;
    const std::vector<MvrEnumCase> cases = {
        {MvrSetup::m_esPipModeEnum, "PipMode", {"Off", "On"}, {"Off", "On"}, {"Off", "On"}, {f, f}},
        {MvrSetup::m_esPipClockModeEnum,
         "PipClockMode",
         {"Off", "On", "Clock"},
         {"Off", "On", "Clock"},
         {"Off", "On", "Clock"},
         {f, f, f}},
        {MvrSetup::m_esUMDBucketEnum,
         "UMDBucket",
         {"UMD1", "UMD2", "UMD3", "UMD4"},
         {"UMD\n1", "UMD\n2", "UMD\n3", "UMD\n4"},
         {"UMD 1", "UMD 2", "UMD 3", "UMD 4"},
         {Colors::gray, Colors::blue, Colors::orange, Colors::red}},
        {SystemMVROutputSetupScreen::m_esDVISyncEnum,
         "DVISync",
         {"+H+V", "+H-V", "-H+V", "-H-V"},
         {"+H+V", "+H-V", "-H+V", "-H-V"},
         {"+H+V", "+H-V", "-H+V", "-H-V"},
         {f, f, f, f}},
        {SystemMVRClockScreen::m_eClockSourceEnum,
         "MVRClockSource",
         {"Internal", "LTC"},
         {"Internal", "LTC"},
         {"Internal", "LTC"},
         {f, f}},
        {SystemMVRClockScreen::m_eClockDisplayModeEnum,
         "MVRClockDisplay",
         {"12HR", "24HR"},
         {"12 HR", "24 HR"},
         {"12 HR", "24 HR"},
         {f, f}},
    };
    // A page built afresh shows the UMD colours' default faces.
    MvrTestRig t;
    for (const MvrEnumCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.owner, nullptr);
        // The pointers are compared, not the contents: an equal copy under the same name would
        // fail. The cases took their pointers before the rig was built, so this also shows that
        // building the pages leaves the same objects registered.
        EXPECT_EQ(Enum::all().value(QString::fromLatin1(c.name)), c.owner);
        EXPECT_EQ(c.owner->memberNames(), c.members);
        for (int i = 0; i < c.members.size(); ++i) {
            EXPECT_EQ(c.owner->multiline(i), c.labels.at(i));
            EXPECT_EQ(c.owner->abbreviation(i), c.abbreviations.at(i));
            // The UMD faces are shared state that ColorBucket reports overwrite, so this
            // comparison holds only because no such report has come in since the rig was built.
            EXPECT_EQ(c.owner->backColor(i), c.backs.at(static_cast<std::size_t>(i)));
            EXPECT_EQ(c.owner->textColor(i), Colors::white);
        }
    }
}

TEST(MultiviewerSetup, isTheSystemMenusPageWithItsTable) {
    MvrTestRig t;
    MvrSetup* page = t.page<MvrSetup>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), QStringLiteral("SystemMVRSetupScreen"));
    EXPECT_EQ(t.rig.prompt(), QStringLiteral("Setup selected monitor layout"));
    // The list has ten places and the fifth, index 4, is blank. Button indices and the characters
    // of toolBarStates() count that blank place as well, so Mode is 5 and Back is 9.
    EXPECT_EQ(t.rig.toolBarTexts(), (QStringList{"Output\nSetup", "Select\nLayout", "Select\nColors", "Clock\nSetup",
                                                 "", "Mode", "Assign\nSource", "UMD\nText", "UMD\nColor", "Back"}));
    // Before any layout: all 18 rows, empty, no picture.
    EXPECT_EQ(t.visibleRows(), 18);
    EXPECT_TRUE(page->singleLayoutPicture()->isHidden());
    EXPECT_TRUE(page->dualLayoutPicture()->isHidden());
    EXPECT_EQ(page->windowTable()->geometry(), QRect(323, 8, 384, 432));
    EXPECT_EQ(page->firstMonitorCaption()->geometry(), QRect(12, 226, 300, 24));
    EXPECT_EQ(page->secondMonitorCaption()->geometry(), QRect(12, 409, 300, 24));
    // One character per knob, with a dash where no knob is in use: the row knob gets its range
    // from a layout, and none has been reported yet.
    EXPECT_EQ(t.rig.knobStates(), "----");
    // Each picture sits in a panel frame; only the format label is centred in its height, the layout label keeps
    // the background labels' top-left place.
    for (const QLabel* picture : {page->singleLayoutPicture(), page->dualLayoutPicture()}) {
        EXPECT_EQ(picture->frameStyle(), int(QFrame::Panel));
        EXPECT_EQ(picture->frameRect(), QRect(6, 0, 282, picture->height())) << "6 in from the left, whole";
    }
    EXPECT_EQ(page->formatLabel()->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(page->layoutLabel()->alignment(), Qt::AlignLeft | Qt::AlignTop);
    EXPECT_EQ(page->firstMonitorCaption()->alignment(), Qt::AlignCenter);
}

TEST(MultiviewerSetup, theSystemMenusButtonLeadsHere) {
    PageRig rig;
    rig.setFrameLink(true);
    auto* system = dynamic_cast<SystemScreen*>(rig.showPage(QStringLiteral("System Menu")));
    ASSERT_NE(system, nullptr);
    TouchButton* button = system->submenuButton(8);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Multi-\nviewer\nSetup"));
    ASSERT_TRUE(PageRig::click(button));
    EXPECT_EQ(rig.title(), QString::fromLatin1(kMvrTestSetupTitle));
    // The class is checked as well as the title, since the title alone would not show which kind
    // of page is on display.
    EXPECT_NE(rig.pageAs<MvrSetup>(), nullptr);
}

TEST(MultiviewerSetup, aLayoutReshapesTheTable) {
    // The layouts are reported in order and the expectations describe the page after the last one.
    // lastPip is the number column of the last visible row. picture defaults to true, so only the
    // layout number without a drawing has to state it.
    struct MvrLayoutCase {
        const char* name;
        std::vector<const char*> layouts;
        int rows;
        QString lastPip;
        QString label;
        QString firstCaption;
        bool dual;
        bool picture = true;
    };
    // The label counts from 1 within each kind: a single layout n is n + 1, so 4 reads "Single
    // Layout 5", and a dual layout n is n - 8, so 9 reads 1, 16 reads 8 and 22 reads 14. The
    // two-step cases check that nothing of the earlier layout stays: going from 1 to 4 drops from
    // 17 rows to 4, and going from 7 to 22 must remove the picture that 7 had.
    const std::vector<MvrLayoutCase> cases = {
        {"dual layout 8: 13 windows and the clock", {"16"}, 14, "Clock", "Dual Layout 8", "Monitor 1", true},
        {"from layout 1 to layout 4: four windows, clock in one",
         {"1", "4"},
         4,
         "4",
         "Single Layout 5",
         "Monitor 1 and 2",
         false},
        {"layout 0: sixteen windows, no clock row", {"0"}, 16, "16", "Single Layout 1", "Monitor 1 and 2", false},
        {"layout 9 is the first dual layout", {"9"}, 17, "Clock", "Dual Layout 1", "Monitor 1", true},
        // A number no layout has is shown by the same rules: sixteen windows and the clock, and no picture.
        {"no such layout", {"7", "22"}, 17, "Clock", "Dual Layout 14", "Monitor 1", true, false},
    };
    for (const MvrLayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        MvrTestRig t;
        for (const char* layout : c.layouts)
            t.feed({mvrTestLayout(layout)});
        MvrSetup* page = t.setup();
        EXPECT_EQ(t.visibleRows(), c.rows);
        // Rows count from 0, so the last one is rows - 1. Layout 16 has 13 windows and a clock
        // row, 14 rows in all, and "Clock" stands in row 13.
        EXPECT_EQ(t.cell(c.rows - 1, MvrSetup::PIP_NUMBER), c.lastPip);
        EXPECT_EQ(t.cell(0, MvrSetup::PIP_NUMBER), QStringLiteral("1"));
        EXPECT_EQ(page->layoutLabel()->text(), c.label);
        EXPECT_EQ(page->firstMonitorCaption()->text(), c.firstCaption);
        EXPECT_EQ(page->secondMonitorCaption()->isHidden(), !c.dual);
        EXPECT_EQ(page->dualLayoutPicture()->isHidden(), !c.dual || !c.picture);
        EXPECT_EQ(page->singleLayoutPicture()->isHidden(), c.dual || !c.picture);
        EXPECT_EQ(t.rig.knobButton(0)->minimum().toInt(), 0);
        // The knob's range follows the rows in use and not the size of the table, so turning it
        // cannot reach a hidden row.
        EXPECT_EQ(t.rig.knobButton(0)->maximum().toInt(), c.rows - 1);
        EXPECT_EQ(page->windowTable()->currentRow(), 0);
    }
}

// A repeat of the current layout must not count as a change, because a real change of layout moves
// the selection to row 0. The text for window 3 is looked for in row 2, since window n sits in row
// n - 1.
TEST(MultiviewerSetup, theSameLayoutAgainKeepsTextsAndSelection) {
    MvrTestRig t({mvrTestLayout("1"), {"3", "MVR_UMDText", "CAM 3"}});
    ASSERT_TRUE(t.selectRow(5));
    t.feed({mvrTestLayout("1")});
    EXPECT_EQ(t.cell(2, MvrSetup::UMD_TEXT), QStringLiteral("CAM 3"));
    EXPECT_EQ(t.table()->currentRow(), 5);
}

TEST(MultiviewerSetup, picturesAreDrawnForEveryLayoutWithItsWindows) {
    // No page rig is built in this test, so the application object that Qt needs for painting has
    // to be created here.
    ensureGuiApplication();
    for (int layout = 0; layout < MultiviewerLayoutPictures::kLayoutCount; ++layout) {
        SCOPED_TRACE(layout);
        // The number of windows drawn is compared with the model's count, so a layout changed in
        // one place and not in the other is noticed.
        EXPECT_EQ(MultiviewerLayoutPictures::pictureWindowCount(layout),
                  getMVRNumberOfPips(static_cast<eMVLayoutType>(layout)));
        EXPECT_FALSE(MultiviewerLayoutPictures::setupPicture(layout).isNull());
        EXPECT_FALSE(MultiviewerLayoutPictures::buttonPicture(layout).isNull());
    }
    // They fill the inside of the frame of the page's picture labels.
    EXPECT_EQ(MultiviewerLayoutPictures::setupPicture(3).size(), QSize(280, 238));
    EXPECT_EQ(MultiviewerLayoutPictures::setupPicture(9).size(), QSize(280, 406));
    EXPECT_TRUE(MultiviewerLayoutPictures::setupPicture(22).isNull());
}

TEST(MultiviewerSetup, theClockRowDisablesTheWindowControls) {
    MvrTestRig t({mvrTestLayout("7")});
    // One character per tool bar place: E can be pressed, d is disabled, C is checked and a dash
    // is blank or hidden.
    EXPECT_EQ(t.rig.toolBarStates(), "EEEE-EEEEE");
    ASSERT_TRUE(t.selectRow(12));
    // Layout 7 has twelve windows, so row 12 is its clock row. Places 6 to 8, the source, UMD text
    // and UMD colour, are disabled because a clock has none of them. Mode at place 5 stays usable,
    // since it turns the clock on and off.
    EXPECT_EQ(t.rig.toolBarStates(), "EEEE-EdddE");
    EXPECT_EQ(t.rig.knobButton(0)->value().toInt(), 12);
    ASSERT_TRUE(t.selectRow(3));
    EXPECT_EQ(t.rig.toolBarStates(), "EEEE-EEEEE");
}

TEST(MultiviewerSetup, theRowKnobMovesTheSelection) {
    MvrTestRig t({mvrTestLayout("4")});
    t.rig.turnKnob(0, 1);
    EXPECT_EQ(t.table()->currentRow(), 1);
    EXPECT_EQ(t.rig.knobButton(0)->value().toInt(), 1);
    // The selection is at row 1 and 40 more steps would lead to 41, but the knob's maximum for
    // four windows is 3.
    t.rig.turnKnob(0, 40);
    EXPECT_EQ(t.table()->currentRow(), 3) << "the knob stops at the last row in use";
}

TEST(MultiviewerSetup, pressesSendExactTriples) {
    struct MvrPressCase {
        const char* name;
        std::vector<ReportedTriple> before;
        int row;
        // Carries out the user's action and reports whether each of its steps could be done. A
        // failed step then shows as such and not merely as a missing triple.
        std::function<bool(MvrTestRig&)> press;
        std::vector<SentTriple> expected;
    };
    // The device sent is the window number, which is the row plus 1: row 4 sends "5", and the
    // clock row of layout 1, row 16, sends "17". Mode members are 0 Off, 1 On and 2 Clock. On a
    // clock row they send MVR_ClockMode, while a window sends MVR_EnableMode for Off and
    // MVR_ClockMode for Clock. UMD colours are sent as buckets counted from 4, so member 2 goes
    // out as 6.
    const std::vector<MvrPressCase> cases = {
        {"layout 1: the clock row turned on",
         {mvrTestLayout("1")},
         16,
         [](MvrTestRig& t) { return t.choose(MvrSetup::kModeButton, 1); },
         {sent("17", "MVR_ClockMode", 1)}},
        {"layout 1: window 3 turned off",
         {mvrTestLayout("1")},
         2,
         [](MvrTestRig& t) { return t.choose(MvrSetup::kModeButton, 0); },
         {sent("3", "MVR_EnableMode", 0)}},
        {"layout 8: the clock put on window 5",
         {mvrTestLayout("8")},
         4,
         [](MvrTestRig& t) { return t.choose(MvrSetup::kModeButton, 2); },
         {sent("5", "MVR_ClockMode", 1)}},
        {"layout 8: the clock window turned off takes the clock off",
         {mvrTestLayout("8"), {"5", "MVR_ClockMode", "1"}},
         4,
         [](MvrTestRig& t) { return t.choose(MvrSetup::kModeButton, 0); },
         {sent("5", "MVR_EnableMode", 0), sent("5", "MVR_ClockMode", 0)}},
        {"layout 0: window 3 may carry the clock",
         {mvrTestLayout("0")},
         2,
         [](MvrTestRig& t) { return t.choose(MvrSetup::kModeButton, 2); },
         {sent("3", "MVR_ClockMode", 1)}},
        {"UMD colour 3 on window 4",
         {mvrTestLayout("1")},
         3,
         [](MvrTestRig& t) { return t.choose(MvrSetup::kUMDColorButton, 2); },
         {sent("4", "MVR_UMDBackground", 6)}},
        {"UMD text: ends trimmed, inner runs single",
         {mvrTestLayout("1")},
         1,
         [](MvrTestRig& t) {
             if (!t.rig.pressToolBar(MvrSetup::kUMDTextButton))
                 return false;
             VirtualKeyboard* keyboard = VirtualKeyboard::instance();
             // The keyboard must have been opened for a UMD text, whose limit is 8 characters. If
             // it was not, the press counts as failed.
             if (!keyboard->isVisible() || keyboard->maxLength() != 8)
                 return false;
             // The text is put straight into the display, blanks included, so the trimming seen in
             // the sent "A B" happens after this point.
             keyboard->textDisplay()->setText(QStringLiteral(" A   B "));
             keyboard->HandleENTERBtn();
             return true;
         },
         {sent("2", "MVR_UMDText", "A B")}},
        {"a still buffer as source",
         {mvrTestLayout("1")},
         5,
         [](MvrTestRig& t) {
             PopUpMVRSourceSelect* popUp = t.setup()->sourcePopUp();
             // The side button is clicked before currentTable() is asked for, because the table in
             // use depends on the group of sources chosen.
             if (!t.rig.pressToolBar(MvrSetup::kAssignSourceButton) || !popUp->isVisible() ||
                 !PageRig::click(popUp->sideButton(3)))
                 return false;
             // Row 1 is the second still buffer. The text sent for it, "1 32 14 1 0", is the same
             // one that the report test shows as "STL BUF2", so the two directions agree.
             popUp->currentTable()->setCurrentCell(1, 0);
             return PageRig::click(popUp->button(VirtualTableKeypad::ApplyButton));
         },
         {sent("6", "MVR_Source", "1 32 14 1 0")}},
    };
    for (const MvrPressCase& c : cases) {
        SCOPED_TRACE(c.name);
        MvrTestRig t(c.before);
        ASSERT_TRUE(t.selectRow(c.row));
        // Selecting a row is only preparation, so anything it sent is dropped before the press
        // under test.
        t.rig.takeSent();
        EXPECT_TRUE(c.press(t));
        // The comparison is exact in number, content and order. When the clock window is turned
        // off, for instance, its enable mode must go out before its clock mode.
        EXPECT_EQ(t.rig.takeSent(), c.expected);
    }
}

// A new layout selects row 0 while the UMD text keyboard is open for window 6: whether or not the layout still shows
// window 6, the keyboard no longer names the window selected and closes, unsent.
TEST(MultiviewerSetup, theUMDTextKeyboardWritesTheWindowItWasOpenedFor) {
    const struct {
        const char* name;
        const char* layout;
        std::vector<SentTriple> expected;
    } cases[] = {
        {"layout 0 still shows window 6", "0", {}},
        {"layout 4 has four windows", "4", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MvrTestRig t({mvrTestLayout("1")});
        ASSERT_TRUE(t.selectRow(5));
        ASSERT_TRUE(t.rig.pressToolBar(MvrSetup::kUMDTextButton));
        VirtualKeyboard* keyboard = VirtualKeyboard::instance();
        ASSERT_TRUE(keyboard->isVisible());
        t.feed({mvrTestLayout(c.layout)});
        // The case rests on this: the keyboard was opened for row 5 and the selection has since
        // moved to row 0.
        ASSERT_EQ(t.table()->currentRow(), 0);
        // Visibility is tied to whether something is still to be sent. Both cases send nothing, so
        // the keyboard has to be closed in both.
        EXPECT_EQ(keyboard->isVisible(), !c.expected.empty());
        t.rig.takeSent();
        keyboard->textDisplay()->setText(QStringLiteral("CAM 6"));
        // ENTER is handled directly although the keyboard is closed, to show that closing also
        // ended the edit: the text must reach neither window 6 nor the newly selected window 1.
        keyboard->HandleENTERBtn();
        EXPECT_EQ(t.rig.takeSent(), c.expected);
        // The keyboard is a single shared instance, so it is left hidden for the next case
        // whatever happened here.
        keyboard->hide();
    }
}

// The UMD text goes to the frame as one element and comes back as the last field of a bar-joined report: typed on a
// physical keyboard it keeps its commas and only the bar is refused.
TEST(MultiviewerSetup, aTypedUMDTextKeepsItsCommas) {
    const struct {
        const char* typed;
        const char* sent;
    } cases[] = {{"CAM 1,2", "CAM 1,2"}, {"A|B", "AB"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        MvrTestRig t({mvrTestLayout("1")});
        ASSERT_TRUE(t.selectRow(2));
        ASSERT_TRUE(t.rig.pressToolBar(MvrSetup::kUMDTextButton));
        VirtualKeyboard* keyboard = VirtualKeyboard::instance();
        ASSERT_TRUE(keyboard->isVisible());
        // Typing starts from an empty display, so the result does not depend on the text the
        // keyboard opened with.
        ASSERT_TRUE(PageRig::click(keyboard->clearTextButton()));
        keyboard_typing::typeKeys(QString::fromLatin1(c.typed));
        // The bar is dropped while typing, not on sending: "A|B" already reads "AB" in the display
        // before ENTER is clicked.
        EXPECT_EQ(keyboard->textDisplay()->text(), QString::fromLatin1(c.sent));
        ASSERT_TRUE(keyboard_typing::clickEnter());
        EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("3", "MVR_UMDText", c.sent)}));
    }
}

TEST(MultiviewerSetup, layoutZeroOffersTheClockOnlyFromWindowThree) {
    // Rows 1 and 2 are windows 2 and 3, the two sides of the limit. The Mode pop-up's members
    // therefore depend on the selected row as well as on the layout.
    MvrTestRig t({mvrTestLayout("0")});
    ASSERT_TRUE(t.selectRow(1));
    EXPECT_EQ(t.popUpTexts(MvrSetup::kModeButton), (QStringList{"Off", "On"}));
    ASSERT_TRUE(t.selectRow(2));
    EXPECT_EQ(t.popUpTexts(MvrSetup::kModeButton), (QStringList{"Off", "On", "Clock"}));
}

TEST(MultiviewerSetup, reportsShowInTheTable) {
    struct MvrReportCase {
        const char* name;
        std::vector<ReportedTriple> reports;
        int row;
        MvrSetup::TableEnum column;
        QString shown;
    };
    // Invalid values are treated differently by kind. A bucket outside 4 to 7 falls back to the
    // first colour, so 9 shows UMD1 while 6 shows UMD3 (6 - 4 = 2, counted from 0). An enable mode
    // of 2 is ignored and the cell keeps "On". A source with too few fields leaves the cell empty.
    // The clock is on one window at a time, so giving it to window 7 makes window 5 show its own
    // mode again without a report for window 5.
    const std::vector<MvrReportCase> cases = {
        {"UMD colour bucket 6 is UMD3",
         {mvrTestLayout("1"), {"2", "MVR_UMDBackground", "6"}},
         1,
         MvrSetup::UMD_COLOR,
         "UMD3"},
        {"a bucket outside 4 to 7 is UMD1",
         {mvrTestLayout("1"), {"2", "MVR_UMDBackground", "9"}},
         1,
         MvrSetup::UMD_COLOR,
         "UMD1"},
        {"UMD text", {mvrTestLayout("1"), {"16", "MVR_UMDText", "LAST"}}, 15, MvrSetup::UMD_TEXT, "LAST"},
        {"a window the layout lacks", {mvrTestLayout("4"), {"5", "MVR_UMDText", "GONE"}}, 4, MvrSetup::UMD_TEXT, ""},
        {"still buffer 2", {mvrTestLayout("1"), {"1", "MVR_Source", "1 32 14 1 0"}}, 0, MvrSetup::SOURCE, "STL BUF2"},
        {"M/E 1 program", {mvrTestLayout("1"), {"1", "MVR_Source", "1 0 8 3 1"}}, 0, MvrSetup::SOURCE, "M/E1 PGM"},
        {"three fields name nothing", {mvrTestLayout("1"), {"1", "MVR_Source", "1 0 8"}}, 0, MvrSetup::SOURCE, ""},
        {"fixed clock turned on", {mvrTestLayout("1"), {"17", "MVR_ClockMode", "1"}}, 16, MvrSetup::MODE, "On"},
        {"window turned off", {mvrTestLayout("1"), {"2", "MVR_EnableMode", "0"}}, 1, MvrSetup::MODE, "Off"},
        {"no such mode leaves the cell", {mvrTestLayout("1"), {"2", "MVR_EnableMode", "2"}}, 1, MvrSetup::MODE, "On"},
        {"the clock on window 5", {mvrTestLayout("8"), {"5", "MVR_ClockMode", "1"}}, 4, MvrSetup::MODE, "Clock"},
        {"the clock moved on: window 5 shows its mode",
         {mvrTestLayout("8"), {"5", "MVR_ClockMode", "1"}, {"7", "MVR_ClockMode", "1"}},
         4,
         MvrSetup::MODE,
         "On"},
        {"the clock moved on: window 7 shows it",
         {mvrTestLayout("8"), {"5", "MVR_ClockMode", "1"}, {"7", "MVR_ClockMode", "1"}},
         6,
         MvrSetup::MODE,
         "Clock"},
        {"window 0 is no window", {mvrTestLayout("8"), {"0", "MVR_ClockMode", "1"}}, 0, MvrSetup::MODE, "On"},
        {"the clock taken off shows the window's mode",
         {mvrTestLayout("8"), {"5", "MVR_ClockMode", "1"}, {"5", "MVR_ClockMode", "0"}},
         4,
         MvrSetup::MODE,
         "On"},
    };
    for (const MvrReportCase& c : cases) {
        SCOPED_TRACE(c.name);
        MvrTestRig t;
        // The reports arrive with the page already on display, unlike those given to the rig's
        // constructor.
        t.feed(c.reports);
        EXPECT_EQ(t.cell(c.row, c.column), c.shown);
        // Showing a report must not send anything: a page that answered reports with commands
        // would send the frame's own values back to it.
        EXPECT_TRUE(t.rig.takeSent().empty());
    }
}

// The Mode button shows the selected window's mode as the frame reports it, on the page or behind it.
TEST(MultiviewerSetup, theModeButtonFollowsTheReportedModeOfTheSelectedWindow) {
    const struct {
        const char* name;
        const char* layout;
        const char* value;
        bool hidden;
        const char* shown;
    } cases[] = {
        {"window 3 turned off", "1", "0", false, "Off"},
        {"window 3 turned off while the page is away", "1", "0", true, "Off"},
        {"window 3 of a clock-in-a-window layout turned off", "8", "0", false, "Off"},
        {"window 3 turned on again", "1", "1", false, "On"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MvrTestRig t({mvrTestLayout(c.layout), {"3", "MVR_EnableMode", "1"}});
        ASSERT_TRUE(t.selectRow(2));
        TouchButton* mode = t.rig.toolBarButton(MvrSetup::kModeButton);
        // The button has to start from "On", so that a later "Off" can only come from the report.
        // The last case reports "On" again and checks that a repeat changes nothing.
        ASSERT_EQ(mode->valueBar()->text(), QStringLiteral("On"));
        if (c.hidden) {
            // The setup page is off the screen while the report arrives, yet it still has to take
            // it, and the selected row has to survive the absence.
            ASSERT_NE(t.rig.showPage(QStringLiteral("System Menu")), nullptr);
        }
        t.feed({{"3", "MVR_EnableMode", c.value}});
        if (c.hidden) {
            ASSERT_NE(t.rig.showPage(QString::fromLatin1(kMvrTestSetupTitle)), nullptr);
        }
        EXPECT_EQ(t.cell(2, MvrSetup::MODE), QString::fromLatin1(c.shown));
        EXPECT_EQ(mode->valueBar()->text(), QString::fromLatin1(c.shown));
        EXPECT_TRUE(t.rig.takeSent().empty());
    }
}

// The clock moved from the selected window to another: the Mode button shows the selected window's own mode again,
// as its Mode cell does.
TEST(MultiviewerSetup, theModeButtonLeavesClockWhenTheClockMovesToAnotherWindow) {
    const struct {
        const char* name;
        const char* enable;
        const char* shown;
    } cases[] = {
        {"window 5 on", "1", "On"},
        {"window 5 off", "0", "Off"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The enable mode is reported first and then covered by the clock. The page has to
        // remember it underneath, since nothing repeats it later.
        MvrTestRig t({mvrTestLayout("8"), {"5", "MVR_EnableMode", c.enable}, {"5", "MVR_ClockMode", "1"}});
        ASSERT_TRUE(t.selectRow(4));
        TouchButton* mode = t.rig.toolBarButton(MvrSetup::kModeButton);
        ASSERT_EQ(mode->valueBar()->text(), QStringLiteral("Clock"));
        // Only window 7 is named. That window 5 lost the clock is for the page to work out, in the
        // cell and in the button of the selected row alike.
        t.feed({{"7", "MVR_ClockMode", "1"}});
        EXPECT_EQ(t.cell(4, MvrSetup::MODE), QString::fromLatin1(c.shown));
        EXPECT_EQ(t.cell(6, MvrSetup::MODE), QStringLiteral("Clock"));
        EXPECT_EQ(mode->valueBar()->text(), QString::fromLatin1(c.shown));
        // The button's choice starts from what it shows: "Clock" puts the clock back on window 5.
        t.rig.takeSent();
        ASSERT_TRUE(t.choose(MvrSetup::kModeButton, 2));
        EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("5", "MVR_ClockMode", 1)}));
    }
}

// A window keeps the clock until a clock report takes it off: a report of its enable mode alone leaves its Mode cell
// and button on "Clock", and the enable mode shows once the clock leaves.
TEST(MultiviewerSetup, anEnableModeReportLeavesTheClockWindowShowingClock) {
    // selectedBefore tells whether window 5 is selected when the report arrives or only
    // afterwards. The first tests updating the button in place, the second filling it from what
    // the page has stored.
    const struct {
        const char* name;
        bool selectedBefore;
        bool hidden;
        const char* enable;
        const char* after;
    } cases[] = {
        {"window 5 selected, turned off", true, false, "0", "Off"},
        {"window 5 selected, turned on", true, false, "1", "On"},
        {"window 5 selected later", false, false, "0", "Off"},
        {"reported while the page is away", true, true, "0", "Off"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MvrTestRig t({mvrTestLayout("8"), {"5", "MVR_EnableMode", "1"}, {"5", "MVR_ClockMode", "1"}});
        ASSERT_TRUE(t.selectRow(c.selectedBefore ? 4 : 0));
        if (c.hidden) {
            ASSERT_NE(t.rig.showPage(QStringLiteral("System Menu")), nullptr);
        }
        t.feed({{"5", "MVR_EnableMode", c.enable}});
        if (c.hidden) {
            ASSERT_NE(t.rig.showPage(QString::fromLatin1(kMvrTestSetupTitle)), nullptr);
        }
        if (!c.selectedBefore) {
            ASSERT_TRUE(t.selectRow(4));
        }
        TouchButton* mode = t.rig.toolBarButton(MvrSetup::kModeButton);
        EXPECT_EQ(t.cell(4, MvrSetup::MODE), QStringLiteral("Clock"));
        EXPECT_EQ(mode->valueBar()->text(), QStringLiteral("Clock"));
        // "Off" on the window that shows the clock takes the clock off it.
        t.rig.takeSent();
        ASSERT_TRUE(t.choose(MvrSetup::kModeButton, 0));
        // Two triples go out because the window shows the clock; without the second one the clock
        // would stay on it.
        EXPECT_EQ(t.rig.takeSent(),
                  (std::vector<SentTriple>{sent("5", "MVR_EnableMode", 0), sent("5", "MVR_ClockMode", 0)}));
        // The clock is now taken off by a report, and the mode underneath appears. In the case
        // with enable mode 1 that is "On", although "Off" was just chosen: the page shows what the
        // frame last reported and not its own press.
        t.feed({{"5", "MVR_ClockMode", "0"}});
        EXPECT_EQ(t.cell(4, MvrSetup::MODE), QString::fromLatin1(c.after));
        EXPECT_EQ(mode->valueBar()->text(), QString::fromLatin1(c.after));
    }
}

// The clock goes off without the window that carried it being named (off in a fixed-clock layout, then back; off
// reported at another window's place): that window's Mode cell and Mode button both show its own
// mode, also once a layout change fills the rows again, and "Off" on it sends only its enable mode.
TEST(MultiviewerSetup, theClockGoingOffElsewhereLeavesCellAndButtonAgreeing) {
    // Each list ends the clock without a report that names window 5, which was carrying it. In
    // layout 1 the clock has a row of its own, 17, and the return to layout 8 fills the window
    // rows again.
    const struct {
        const char* name;
        std::vector<ReportedTriple> off;
    } cases[] = {
        {"off in fixed-clock layout 1, then layout 8 again",
         {mvrTestLayout("1"), {"17", "MVR_ClockMode", "0"}, mvrTestLayout("8")}},
        {"off reported at window 3", {{"3", "MVR_ClockMode", "0"}}},
        {"off at window 3, then layout 6", {{"3", "MVR_ClockMode", "0"}, mvrTestLayout("6")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MvrTestRig t({mvrTestLayout("8"), {"5", "MVR_EnableMode", "1"}, {"5", "MVR_ClockMode", "1"}});
        ASSERT_TRUE(t.selectRow(4));
        t.feed(c.off);
        // Selecting another row and coming back makes the button fill itself from the stored
        // state. The cases that change the layout need the second step anyway, since a new layout
        // leaves row 0 selected.
        ASSERT_TRUE(t.selectRow(0));
        ASSERT_TRUE(t.selectRow(4));
        TouchButton* mode = t.rig.toolBarButton(MvrSetup::kModeButton);
        EXPECT_EQ(t.cell(4, MvrSetup::MODE), QStringLiteral("On"));
        EXPECT_EQ(mode->valueBar()->text(), QStringLiteral("On"));
        t.rig.takeSent();
        ASSERT_TRUE(t.choose(MvrSetup::kModeButton, 0));
        // A single triple shows that the page no longer counts window 5 as the clock's window;
        // otherwise "Off" would also send MVR_ClockMode 0.
        EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("5", "MVR_EnableMode", 0)}));
    }
}

TEST(MultiviewerSetup, renamedAuxOutputsReachOnlyTheirForm) {
    // Both windows show the same output, "3 11 1", and differ only in the last field. With 0 the
    // window takes its name from AUX_OutCardPvwName, with 1 from AUX_OutCardName.
    MvrTestRig t({mvrTestLayout("1"), {"1", "MVR_Source", "2 3 11 1 1 0"}, {"2", "MVR_Source", "2 3 11 1 1 1"}});
    t.feed({{"3 11 1", "AUX_OutCardPvwName", "PVW A"}});
    EXPECT_EQ(t.cell(0, MvrSetup::SOURCE), QStringLiteral("PVW A"));
    EXPECT_NE(t.cell(1, MvrSetup::SOURCE), QStringLiteral("PVW A"));
    t.feed({{"3 11 1", "AUX_OutCardName", "PGM A"}});
    // The second rename must reach window 2 and leave window 1 with the name it got before, so the
    // two names are kept apart in both directions.
    EXPECT_EQ(t.cell(0, MvrSetup::SOURCE), QStringLiteral("PVW A"));
    EXPECT_EQ(t.cell(1, MvrSetup::SOURCE), QStringLiteral("PGM A"));
}

TEST(MultiviewerSetup, aRenamedInputReachesEveryWindowShowingIt) {
    MvrTestRig t({{"", "ST_Slot", "5 2 2"},
                  {"", "ST_UICCard", "2 2 0 0"},
                  mvrTestLayout("1"),
                  {"1", "MVR_Source", "0 2 5 2 1"},
                  {"4", "MVR_Source", "0 2 5 2 1"},
                  {"2", "MVR_Source", "0 2 5 1 1"}});
    // The renamed device "2 5 2 1" is the source "0 2 5 2 1" without its first field. Windows 1
    // and 4 show it and change together, while window 2 shows "0 2 5 1 1", a different input, and
    // must not.
    t.feed({{"2 5 2 1", "Name", "VTR"}});
    EXPECT_EQ(t.cell(0, MvrSetup::SOURCE), QStringLiteral("VTR"));
    EXPECT_EQ(t.cell(3, MvrSetup::SOURCE), QStringLiteral("VTR"));
    EXPECT_NE(t.cell(1, MvrSetup::SOURCE), QStringLiteral("VTR"));
}

TEST(MultiviewerSetup, aReportedUMDColourRecoloursTheButtonOfTheSelectedRow) {
    MvrTestRig t({mvrTestLayout("1")});
    ASSERT_TRUE(t.selectRow(1));
    t.feed({{"2", "MVR_UMDBackground", "6"}});
    TouchButton* button = t.rig.toolBarButton(MvrSetup::kUMDColorButton);
    // The expected colour is read from the enumeration and not written as a constant, because
    // ColorBucket reports can replace a UMD face. Bucket 6 is member 2.
    EXPECT_EQ(button->valueBackColor(), MvrSetup::m_esUMDBucketEnum->backColor(2));
    EXPECT_EQ(EnumValue(button->value().toStringList()).toString(), QStringLiteral("UMD3"));
}

TEST(MultiviewerSetup, bucketColoursReplaceTheUMDFacesOnce) {
    // The colour the page starts from (hue, saturation and luma 50) still replaces the default face.
    unsigned short cr = 0, y = 0, cb = 0;
    // The conversion hands its results back in the order cr, y, cb, whereas a report lists y, cb,
    // cr. The text built next puts them in report order. A result of 0 means that the conversion
    // succeeded.
    ASSERT_EQ(HSL_2_YCbCr(50, 50, 50, &cr, &y, &cb), 0);
    const std::string start = QString::asprintf("%d %d %d", y, cb, cr).toStdString();
    MvrTestRig t({mvrTestLayout("1")});
    // Read after the rig is built, because building the page puts the default faces back; an
    // earlier reading could be a colour left by another test.
    const QColor orange = MvrSetup::m_esUMDBucketEnum->backColor(2);
    t.feed({{"6", "ColorBucket", start.c_str()}});
    const QColor taken = MvrSetup::m_esUMDBucketEnum->backColor(2);
    EXPECT_NE(taken, orange);
    EXPECT_EQ(taken, YCbCr_2_RGB(y, cb, cr));
    unsigned short hue = 0, sat = 0, luma = 0;
    YCbCr_2_HSL_UINT(y, cb, cr, &hue, &sat, &luma);
    // The expected values come from converting the levels back, not from the 50, 50, 50 they were
    // made of, because rounding on the way through the levels may shift them.
    EXPECT_EQ(t.setup()->umdColorHSL(2), (QList<int>{hue, sat, luma}));
    // Buckets outside 4 to 7 are not UMD colours.
    const QColor gray = MvrSetup::m_esUMDBucketEnum->backColor(0);
    // Bucket 2 would lie two places before the first UMD colour. It has to be ignored, neither
    // used as an index nor clamped to member 0.
    t.feed({{"2", "ColorBucket", "20000 30000 30000"}});
    EXPECT_EQ(MvrSetup::m_esUMDBucketEnum->backColor(0), gray);
}

TEST(MultiviewerSetup, theToolBarOpensTheSubPagesAndTheyReturn) {
    const struct {
        int button;
        const char* title;
    } cases[] = {
        {MvrSetup::kOutputSetupButton, kMvrTestOutputTitle},
        {MvrSetup::kLayoutButton, kMvrTestLayoutTitle},
        {MvrSetup::kColorsButton, kMvrTestColorsTitle},
        {MvrSetup::kClockButton, kMvrTestClockTitle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        MvrTestRig t;
        ASSERT_TRUE(t.rig.pressToolBar(c.button));
        EXPECT_EQ(t.rig.title(), QString::fromLatin1(c.title));
        EXPECT_FALSE(t.setup()->isVisible());
        // Place 9 is Back on each of the four sub-pages, and it leads to the setup page, not to
        // the System Menu.
        ASSERT_TRUE(t.rig.pressToolBar(9));
        EXPECT_EQ(t.rig.title(), QString::fromLatin1(kMvrTestSetupTitle));
    }
    MvrTestRig t;
    ASSERT_TRUE(t.rig.pressToolBar(MvrSetup::kBackButton));
    EXPECT_EQ(t.rig.title(), QStringLiteral("System Menu"));
}

// Destroying the page takes its layout, colour and clock pages with it; the output page stays with the window.
TEST(MultiviewerSetup, destructionTakesThreeOfItsSubPages) {
    MvrTestRig t;
    MvrSetup* page = t.setup();
    // A QPointer turns null when its object is destroyed, so the pages' fate can be read after the
    // delete. They are collected first because the page cannot be asked any more afterwards.
    const QPointer<MenuScreen> output = page->outputPage();
    const QPointer<MenuScreen> others[] = {page->layoutPage(), page->colorPage(), page->clockPage()};
    // From here on the rig's shown pointer refers to a destroyed object, so the rest of the test
    // uses just the QPointers.
    delete page;
    EXPECT_FALSE(output.isNull());
    for (const QPointer<MenuScreen>& other : others)
        EXPECT_TRUE(other.isNull());
}

TEST(MultiviewerSetup, aLostFrameLinkSelectsRowZeroAgainOnTheNextShow) {
    MvrTestRig t({mvrTestLayout("8"), {"5", "MVR_ClockMode", "1"}});
    ASSERT_TRUE(t.selectRow(6));
    // The setup page is hidden behind its layout page when the link drops, so the loss has to be
    // remembered until the page is shown again. Without a lost link, leaving and returning keeps
    // the selected row.
    ASSERT_TRUE(t.rig.pressToolBar(MvrSetup::kLayoutButton));
    t.rig.setFrameLink(false);
    t.rig.setFrameLink(true);
    t.rig.showPage(QString::fromLatin1(kMvrTestSetupTitle));
    EXPECT_EQ(t.table()->currentRow(), 0);
}

TEST(MultiviewerSetup, theFormatLabelFollowsTheMultiviewersFormat) {
    MvrTestRig before;
    EXPECT_EQ(before.setup()->formatLabel()->text(), QString()) << "nothing reported yet";
    // The first rig is still alive here. Its label is read before this line, because setup() finds
    // the page by title, and from now on that has to be the page of the second rig.
    MvrTestRig t({{"5 11 1 1", "MVR_OutputFormat", "10"}});
    EXPECT_EQ(t.setup()->formatLabel()->text(), QStringLiteral("Format: 1920x1080p @50"));
}

// Rows take their height from the settings, and the seventeen rows of a layout with a clock row all lie inside
// the table.
TEST(MultiviewerSetup, rowsTakeTheSettingsHeightAndAllFit) {
    MvrTestRig t({mvrTestLayout("1")});
    CustomQTable* table = t.table();
    const int rowHeight = Settings().value(QStringLiteral("DataTable/RowHeight")).toInt();
    // Sixteen windows and the clock row make seventeen rows. Asserting stops the test at the first
    // wrong height, since the position check below would say nothing then.
    for (int r = 0; r < 17; ++r)
        ASSERT_EQ(table->rowHeight(r), rowHeight) << r;
    const QRect clockRow = table->visualItemRect(table->item(16, MvrSetup::PIP_NUMBER));
    // The item's rectangle is given in viewport coordinates, so being contained means that the
    // last row is wholly visible without scrolling.
    EXPECT_TRUE(table->viewport()->rect().contains(clockRow));
}

// The output page.

TEST(MultiviewerOutput, offersTheFormatsTheSystemFormatAllows) {
    struct MvrOutputCase {
        const char* system;
        QStringList names;
        QStringList connectors;
    };
    // The formats offered take their rate from the system format: @50 from 1080i at 50, and @59.94
    // from NTSC. The connectors depend on the resolution instead, so 1366x768 and 1920x1200 are
    // DVI only in both lists.
    const std::vector<MvrOutputCase> cases = {
        {"1920x1080i @50",
         {"1280x720p @50", "1366x768  @50", "1920x1080i @50", "1920x1080p @50", "1920x1200p @50"},
         {"SDI, DVI", "DVI Only", "SDI, DVI", "SDI, DVI", "DVI Only"}},
        {"NTSC (480i)",
         {"1280x720p @59.94", "1366x768  @59.94", "1920x1080i @59.94", "1920x1080p @59.94", "1920x1200p @59.94"},
         {"SDI, DVI", "DVI Only", "SDI, DVI", "SDI, DVI", "DVI Only"}},
    };
    for (const MvrOutputCase& c : cases) {
        SCOPED_TRACE(c.system);
        MvrTestRig t({}, kMvrTestOutputTitle);
        // Kept in a named string so that the characters behind c_str() stay valid while the report
        // is delivered; the other tests do the same.
        const std::string format = reportedFormatText(c.system).toStdString();
        t.feed({{"0", "OS_Format", format.c_str()}});
        ASSERT_TRUE(t.rig.pressToolBar(SystemMVROutputSetupScreen::kOutputFormatButton));
        PopUpOutputFormat* popUp = t.page<SystemMVROutputSetupScreen>()->formatPopUp();
        ASSERT_TRUE(popUp->isVisible());
        // Asserted because the loop below indexes the expected lists with the pop-up's row
        // numbers.
        ASSERT_EQ(popUp->rowCount(), c.names.size());
        for (int r = 0; r < popUp->rowCount(); ++r) {
            QStringList texts;
            popUp->getRowText(r, &texts);
            EXPECT_EQ(texts, (QStringList{c.names.at(r), c.connectors.at(r)}));
        }
    }
    MvrTestRig t({}, kMvrTestOutputTitle);
    const std::string format = reportedFormatText("1920x1080p @24").toStdString();
    t.feed({{"0", "OS_Format", format.c_str()}});
    auto* page = t.page<SystemMVROutputSetupScreen>();
    EXPECT_EQ(page->offeredFormats().size(), 12);
    // The list is kept for the unit, not per page: a page built later starts it empty for both.
    SystemMVROutputSetupScreen later(page->parentWidget());
    EXPECT_EQ(&later.offeredFormats(), &page->offeredFormats());
    EXPECT_TRUE(page->offeredFormats().isEmpty());
}

TEST(MultiviewerOutput, pressesSendExactTriples) {
    const std::string system = reportedFormatText("1920x1080i @50").toStdString();
    MvrTestRig t({{"0", "OS_Format", system.c_str()}}, kMvrTestOutputTitle);
    ASSERT_TRUE(t.rig.pressToolBar(SystemMVROutputSetupScreen::kOutputFormatButton));
    PopUpOutputFormat* popUp = t.page<SystemMVROutputSetupScreen>()->formatPopUp();
    popUp->table()->setCurrentCell(2, 0);
    ASSERT_TRUE(PageRig::click(popUp->button(VirtualTableKeypad::ApplyButton)));
    // The number sent is the format's own and not the row: row 2 of this list, 1920x1080i @50,
    // goes out as 4. The sync below is different, as its member index is sent unchanged.
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("5 11 1 1", "MVR_OutputFormat", 4)}));
    popUp->hide();
    ASSERT_TRUE(t.choose(SystemMVROutputSetupScreen::kDVISyncButton, 2));
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("5 11 1 1", "MVR_DVISync", 2)}));
}

// A report that changes the offered formats closes an open list, whose rows are the old formats, so Apply cannot
// send another format than its row shows; a report that leaves the offer as it was leaves the list open.
TEST(MultiviewerOutput, anOpenListClosesWhenTheOfferedFormatsChange) {
    const std::string pal = reportedFormatText("1920x1080i @50").toStdString();
    const std::string ntsc = reportedFormatText("NTSC (480i)").toStdString();
    MvrTestRig t({{"0", "OS_Format", pal.c_str()}}, kMvrTestOutputTitle);
    PopUpOutputFormat* popUp = t.page<SystemMVROutputSetupScreen>()->formatPopUp();
    ASSERT_TRUE(t.rig.pressToolBar(SystemMVROutputSetupScreen::kOutputFormatButton));
    popUp->table()->setCurrentCell(2, 0);
    // The format in use changes and the same system format is repeated. Neither alters the list of
    // offered formats, so the row being chosen must not be taken away from the user.
    t.feed({{"5 11 1 1", "MVR_OutputFormat", "10"}, {"0", "OS_Format", pal.c_str()}});
    ASSERT_TRUE(popUp->isVisible()) << "the offer is unchanged";
    t.feed({{"0", "OS_Format", ntsc.c_str()}});
    EXPECT_FALSE(popUp->isVisible());
    // With the pop-up closed its Apply button can no longer be clicked, so the row selected in the
    // old list cannot be sent.
    EXPECT_FALSE(PageRig::click(popUp->button(VirtualTableKeypad::ApplyButton)));
    EXPECT_TRUE(t.rig.takeSent().empty());
    // Opened again, it shows the new offer and sends the format of the row chosen.
    ASSERT_TRUE(t.rig.pressToolBar(SystemMVROutputSetupScreen::kOutputFormatButton));
    QStringList texts;
    popUp->getRowText(2, &texts);
    EXPECT_EQ(texts.value(0), QStringLiteral("1920x1080i @59.94"));
    popUp->table()->setCurrentCell(2, 0);
    ASSERT_TRUE(PageRig::click(popUp->button(VirtualTableKeypad::ApplyButton)));
    // The same row 2 now stands for 1920x1080i @59.94 and sends 5, where the earlier list would
    // have sent 4. This is the mix-up that closing the list prevents.
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("5 11 1 1", "MVR_OutputFormat", 5)}));
}

TEST(MultiviewerOutput, reportsSetTheSyncAndTheFormatButton) {
    MvrTestRig t({{"5 11 1 1", "MVR_DVISync", "3"}}, kMvrTestOutputTitle);
    auto* page = t.page<SystemMVROutputSetupScreen>();
    EXPECT_EQ(page->dviSync().toString(), QStringLiteral("-H-V"));
    // The four syncs are numbered 0 to 3, so 7 names none of them and the page keeps the last
    // valid one.
    t.feed({{"5 11 1 1", "MVR_DVISync", "7"}});
    EXPECT_EQ(page->dviSync().toString(), QStringLiteral("-H-V"));
    // A system format the multiviewer cannot follow offers nothing.
    const std::string format = reportedFormatText("1920x1080p @60").toStdString();
    t.feed({{"0", "OS_Format", format.c_str()}});
    // With nothing to offer, the format button is disabled, so an empty list cannot be opened.
    EXPECT_EQ(t.rig.toolBarStates()[SystemMVROutputSetupScreen::kOutputFormatButton], 'd');
    EXPECT_TRUE(page->offeredFormats().isEmpty());
    EXPECT_TRUE(Enum::all().contains(QStringLiteral("DVISync")));
}

// A sync chosen while the link drops is never taken; the frame's report after the link is back repeats the sync it
// had, and the button shows that sync again, not the choice.
TEST(MultiviewerOutput, aChoiceTheFrameNeverTookGivesWayAfterTheLinkIsBack) {
    MvrTestRig t({{"5 11 1 1", "MVR_DVISync", "3"}}, kMvrTestOutputTitle);
    auto* page = t.page<SystemMVROutputSetupScreen>();
    ASSERT_NE(page, nullptr);
    // Reads the button itself, since it can differ from page->dviSync(): it shows a choice at
    // once, before the frame has confirmed it.
    const auto shown = [&] {
        return EnumValue(t.rig.toolBarButton(SystemMVROutputSetupScreen::kDVISyncButton)->value().toStringList())
            .toString();
    };
    ASSERT_TRUE(t.choose(SystemMVROutputSetupScreen::kDVISyncButton, 1));
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("5 11 1 1", "MVR_DVISync", 1)}));
    EXPECT_EQ(shown(), QStringLiteral("+H-V"));

    t.rig.setFrameLink(false);
    ASSERT_EQ(t.rig.title(), QStringLiteral("System Menu"));
    t.rig.setFrameLink(true);
    // The report repeats the value 3 that the page already held, and it arrives while the page is
    // hidden. Skipping it as unchanged would leave the rejected choice on the button.
    t.feed({{"5 11 1 1", "MVR_DVISync", "3"}});
    ASSERT_EQ(t.rig.showPage(QString::fromLatin1(kMvrTestOutputTitle)), page);
    EXPECT_EQ(shown(), QStringLiteral("-H-V"));
    EXPECT_EQ(page->dviSync().toString(), QStringLiteral("-H-V"));
    // Going back to the reported sync is a matter of display and must not send a command.
    EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>{});
}

TEST(MultiviewerOutput, preselectsTheFormatInUse) {
    const std::string system = reportedFormatText("1920x1080i @50").toStdString();
    const struct {
        const char* inUse;
        // The row to preselect in the list for 1920x1080i @50. Format 10 is 1920x1080p @50, the
        // fourth entry, hence row 3. Formats 11 and 14 both give row 0; as two formats cannot
        // share a row, row 0 also serves for a format that the list lacks.
        int row;
    } cases[] = {{"10", 3}, {"11", 0}, {"14", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inUse);
        MvrTestRig t({{"0", "OS_Format", system.c_str()}, {"5 11 1 1", "MVR_OutputFormat", c.inUse}},
                     kMvrTestOutputTitle);
        EXPECT_EQ(t.page<SystemMVROutputSetupScreen>()->getCurrentOutputIndex(), c.row);
    }
}

// The layout page.

TEST(MultiviewerLayout, picturePressesSendTheLayout) {
    MvrTestRig t({}, kMvrTestLayoutTitle);
    auto* page = t.page<SystemMVRLayoutScreen>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(t.rig.toolBarStates(), "CE-------E");
    EXPECT_TRUE(page->singleBox()->buttons().at(8)->isChecked()) << "layout 8 until a report";
    ASSERT_TRUE(PageRig::click(page->singleBox()->buttons().at(3)));
    // The layout travels as text with an empty device, in the same form in which it is reported.
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("", "MVR_Layout", "3")}));
    ASSERT_TRUE(t.rig.pressToolBar(SystemMVRLayoutScreen::kDualButton));
    EXPECT_EQ(t.rig.prompt(), QStringLiteral("Select the desired Dual Multiviewer layout."));
    ASSERT_TRUE(PageRig::click(page->scrollForward()));
    ASSERT_TRUE(PageRig::click(page->dualBox()->buttons().at(1)));
    // Dual layouts begin at 9 and each page holds six, so cell 1 of the second page, page 1, is 9
    // + 6 + 1 = 16.
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("", "MVR_Layout", "16")}));
    EXPECT_FALSE(page->scrollForward()->isEnabled() && page->dualPage() == 2);
}

TEST(MultiviewerLayout, aReportedDualLayoutOpensItsPage) {
    MvrTestRig t({mvrTestLayout("21")}, kMvrTestLayoutTitle);
    auto* page = t.page<SystemMVRLayoutScreen>();
    EXPECT_EQ(t.rig.toolBarStates(), "EC-------E");
    // Layout 21 is 9 + 2 * 6 + 0, which means page 2, cell 0. Its label reads 13 because dual
    // layouts are numbered from 1 and start at 9. It is the last layout, so the remaining cells of
    // that page stay hidden.
    EXPECT_EQ(page->dualPage(), 2);
    EXPECT_FALSE(page->dualBox()->isHidden());
    EXPECT_TRUE(page->singleBox()->isHidden());
    EXPECT_TRUE(page->dualBox()->buttons().at(0)->isChecked());
    EXPECT_EQ(page->dualLabel(0)->text(), QStringLiteral("13"));
    for (int i = 1; i < SystemMVRLayoutScreen::kDualCells; ++i) {
        EXPECT_TRUE(page->dualBox()->buttons().at(i)->isHidden());
        EXPECT_TRUE(page->dualLabel(i)->isHidden());
    }
    EXPECT_TRUE(page->scrollBack()->isEnabled());
    // A report while shown only moves the check mark.
    t.feed({mvrTestLayout("2")});
    // Layout 2 is a single layout, but the dual box stays in view: a report must not switch the
    // box under the user's finger.
    EXPECT_FALSE(page->dualBox()->isHidden());
    // The check has to be on button 2 and on no other, and the dual box must lose its own, because
    // the two boxes show one choice between them.
    for (TouchButton* button : page->singleBox()->buttons())
        EXPECT_EQ(button->isChecked(), button == page->singleBox()->buttons().at(2));
    EXPECT_FALSE(page->dualBox()->buttons().at(0)->isChecked());
}

// The scroll arrows are 24 pixels high (24 points at one pixel a point), not the buttons' own font grown by 24.
TEST(MultiviewerLayout, theScrollArrowsAreTwentyFourPixels) {
    MvrTestRig t({}, kMvrTestLayoutTitle);
    auto* page = t.page<SystemMVRLayoutScreen>();
    ASSERT_NE(page, nullptr);
    // Both the label's font and the button's own are checked, so that the two cannot drift apart.
    for (TouchButton* scroll : {page->scrollForward(), page->scrollBack()}) {
        EXPECT_EQ(scroll->titleBar()->font().pixelSize(), 24) << scroll->text().toStdString();
        EXPECT_EQ(scroll->font().pixelSize(), 24) << scroll->text().toStdString();
    }
}

TEST(MultiviewerLayout, pressingTheCheckedBoxButtonAgainEmptiesThePrompt) {
    MvrTestRig t({}, kMvrTestLayoutTitle);
    ASSERT_TRUE(t.rig.pressToolBar(SystemMVRLayoutScreen::kSingleButton));
    // The Single button was checked on the first show and the press unchecks it. Just the prompt
    // and the check mark go; the box of pictures stays.
    EXPECT_EQ(t.rig.toolBarStates(), "EE-------E");
    EXPECT_EQ(t.rig.prompt(), QString());
    EXPECT_FALSE(t.page<SystemMVRLayoutScreen>()->singleBox()->isHidden());
    EXPECT_FALSE(t.page<SystemMVRLayoutScreen>()->scrollBack()->isEnabled());
}

// The colour page.

QString mvrTestLevels(int hue, int sat, int luma) {
    unsigned short cr = 0, y = 0, cb = 0;
    HSL_2_YCbCr(hue, sat, luma, &cr, &y, &cb);
    return QString::asprintf("%d %d %d", y, cb, cr);
}

TEST(MultiviewerColors, firstShowEditsTheBackground) {
    MvrTestRig t({}, kMvrTestColorsTitle);
    auto* page = t.page<SystemMVRColorScreen>();
    ASSERT_NE(page, nullptr);
    // A slot's number is also the tool bar place of its button: slot 1, the background, is the
    // checked place 1. Slot 8, the widescreen marker, has its button and its colour box hidden.
    EXPECT_EQ(page->currentSlot(), 1);
    EXPECT_EQ(t.rig.toolBarStates(), "-CEEEEEE-E") << "the widescreen marker is hidden";
    EXPECT_EQ(t.rig.knobStates(), "EEE-");
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(t.rig.knobButton(k)->value().toInt(), 50);
    EXPECT_TRUE(page->colorBox(8)->isHidden());
}

TEST(MultiviewerColors, knobTurnsSendTheSlotsColourAndTheEchoKeepsTheKnobs) {
    MvrTestRig t({}, kMvrTestColorsTitle);
    auto* page = t.page<SystemMVRColorScreen>();
    ASSERT_TRUE(t.rig.pressToolBar(5));
    t.rig.turnKnob(0, 1);
    const std::vector<SentTriple> sentNow = t.rig.takeSent();
    ASSERT_EQ(sentNow.size(), 1u);
    const QList<int> hsl = page->slotHSL(5);
    // Makes sure that the turn really moved the hue away from its starting value of 50; otherwise
    // the echo check below would prove nothing.
    ASSERT_NE(hsl.at(0), 50);
    const QString levels = mvrTestLevels(hsl.at(0), hsl.at(1), hsl.at(2));
    EXPECT_EQ(sentNow.front(), (SentTriple{"5", "ColorBucket", levels}));
    // The echo of exactly that colour leaves hue, saturation and luma as the knobs set them.
    const std::string echo = levels.toStdString();
    t.feed({{"5", "ColorBucket", echo.c_str()}});
    // Levels are rounded, so converting the echo back could give slightly different values and
    // make the knobs jump. The page has to recognise its own colour and keep what it has.
    EXPECT_EQ(page->slotHSL(5), hsl);
}

TEST(MultiviewerColors, reportsChangeTheirSlotOnly) {
    MvrTestRig t({}, kMvrTestColorsTitle);
    auto* page = t.page<SystemMVRColorScreen>();
    const QString red = mvrTestLevels(0, 100, 50);
    const std::string text = red.toStdString();
    t.feed({{"", "MVRC_BorderColor", text.c_str()}, {"", "MVRC_WSMarker", text.c_str()}});
    EXPECT_EQ(page->slotHSL(3), (QList<int>{0, 100, 50}));
    // The widescreen marker keeps its reported colour although its button and box are hidden.
    EXPECT_EQ(page->slotHSL(8), (QList<int>{0, 100, 50}));
    EXPECT_NE(page->storedColor(3), page->storedColor(1));
    EXPECT_EQ(t.rig.knobButton(0)->value().toInt(), 50) << "the knobs stay on slot 1";
    // A colour with two fields instead of three and a property the page does not know are both
    // dropped, leaving slot 1 at its starting values.
    t.feed({{"", "MVRC_Background", "1 2"}, {"", "MVRC_Other", text.c_str()}});
    EXPECT_EQ(page->slotHSL(1), (QList<int>{50, 50, 50}));
    // Bucket 6 is UMD colour 3; bucket 2 is none of the page's.
    t.feed({{"6", "ColorBucket", text.c_str()}, {"2", "ColorBucket", text.c_str()}});
    EXPECT_EQ(page->slotHSL(6), (QList<int>{0, 100, 50}));
    // Slot and bucket numbers agree for the UMD colours alone. Slot 2 is the clock background, so
    // a report for bucket 2 must not colour it.
    EXPECT_EQ(page->slotHSL(2), (QList<int>{50, 50, 50}));
}

TEST(MultiviewerColors, resetSendsTheSlotsDefault) {
    MvrTestRig t({}, kMvrTestColorsTitle);
    auto* page = t.page<SystemMVRColorScreen>();
    ASSERT_TRUE(PageRig::click(page->resetButton()));
    unsigned short y = 0, cb = 0, cr = 0;
    // The expected levels are read from the wheel after the click. The check of its colour against
    // 127, 127, 127 ties them to a fixed value, so the comparison of the sent triple is not
    // circular.
    page->wheel()->getYCbCr(&y, &cb, &cr);
    EXPECT_EQ(page->wheel()->getRGB(), qRgb(127, 127, 127));
    EXPECT_EQ(t.rig.takeSent(),
              (std::vector<SentTriple>{{"", "MVRC_Background", QString::asprintf("%d %d %d", y, cb, cr)}}));
}

// A colour chosen as the frame link drops, or as the frame starts initialising, is never taken. After the link is
// back, or the frame is ready, the frame reports its own colour (red) again, and the slot shows red on every path: its
// box, its knobs, the wheel, the wheel after the slot is selected again, and what Learn stores. A slot the frame never
// reported shows mid grey again, as before any report.
TEST(MultiviewerColors, aColourTheFrameNeverTookGivesWayAfterTheLinkIsBack) {
    // One slot and one way of choosing a colour for it. report is fed both before the choice and
    // after the link is back. hsl, rgb and learned are one expected colour in the three forms in
    // which the page shows or sends it.
    struct MvrColorLinkCase {
        const char* name;
        int slot;
        std::vector<ReportedTriple> report;
        std::function<void(MvrTestRig&, SystemMVRColorScreen*)> choose;
        QList<int> hsl;
        QRgb rgb;
        QString learned;
    };
    const std::string red = mvrTestLevels(0, 100, 50).toStdString();
    const QList<int> redHSL = {0, 100, 50};
    const QString redLevels = QString::fromStdString(red);
    const QRgb redRgb = qRgb(255, 0, 0);
    // Mid grey (128, 128, 128) as the wheel's levels.
    const QString greyLevels = QStringLiteral("32238 32768 32768");
    const auto reset = [](MvrTestRig&, SystemMVRColorScreen* page) { PageRig::click(page->resetButton()); };
    // clang-format off
    const std::vector<MvrColorLinkCase> cases = {
        {"Reset of the background", 1, {{"", "MVRC_Background", red.c_str()}}, reset, redHSL, redRgb, redLevels},
        {"a touch of the wheel on the border", 3, {{"", "MVRC_BorderColor", red.c_str()}},
         [](MvrTestRig&, SystemMVRColorScreen* page) {
             // The mouse events go to the page at the wheel's centre, so the touch takes the way
             // through the page's own handling. The release ends it.
             QTest::mousePress(page, Qt::LeftButton, {}, page->wheel()->wheelCenter());
             QTest::mouseRelease(page, Qt::LeftButton, {}, page->wheel()->wheelCenter());
         },
         redHSL, redRgb, redLevels},
        {"a user colour on UMD colour 1", 4, {{"4", "ColorBucket", red.c_str()}},
         [](MvrTestRig&, SystemMVRColorScreen* page) { PageRig::click(page->wheel()->userColorButton(2)); }, redHSL,
         redRgb, redLevels},
        {"the hue knob on UMD colour 2", 5, {{"5", "ColorBucket", red.c_str()}},
         [](MvrTestRig& t, SystemMVRColorScreen*) { t.rig.turnKnob(0, 1); }, redHSL, redRgb, redLevels},
        {"Reset of the clock background, never reported", 2, {}, reset, {50, 50, 50}, Colors::midGray.rgb(),
         greyLevels},
    };
    // clang-format on
    const struct {
        const char* name;
        // Both ways of losing the frame end with it usable again: the link drops and returns, or
        // the frame reports status 0, initialising, and then 1, ready.
        std::function<void(MvrTestRig&)> lose;
    } losses[] = {
        {"the link drops and comes back",
         [](MvrTestRig& t) {
             t.rig.setFrameLink(false);
             t.rig.setFrameLink(true);
         }},
        {"the frame initialises", [](MvrTestRig& t) { t.feed({{"", "FrameStatus", "0"}, {"", "FrameStatus", "1"}}); }},
    };
    for (const auto& loss : losses) {
        for (const MvrColorLinkCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + loss.name);
            // This gives the third user colour a value, which the case that clicks
            // userColorButton(2) needs. User buttons count from 0 and their devices from 1, as the
            // last check shows when button 0 sends "1".
            MvrTestRig t({{"3", "ColorLearn", "20000 30000 40000"}}, kMvrTestColorsTitle);
            t.feed(c.report);
            auto* page = t.page<SystemMVRColorScreen>();
            ASSERT_NE(page, nullptr);
            ASSERT_TRUE(t.rig.pressToolBar(c.slot));
            c.choose(t, page);
            // Exactly one triple proves that the choice did go out; without it, the return to the
            // reported colour would be no achievement. Taking it also empties the list for the
            // Learn check at the end.
            ASSERT_EQ(t.rig.takeSent().size(), 1u);

            loss.lose(t);
            t.feed(c.report);
            // The page has to be the same object as before, so it really held the rejected colour
            // and was not simply built anew.
            ASSERT_EQ(t.rig.showPage(QString::fromLatin1(kMvrTestColorsTitle)), page);
            EXPECT_EQ(page->colorBox(c.slot)->palette().color(QPalette::Window).rgb(), c.rgb);
            EXPECT_EQ(page->slotHSL(c.slot), c.hsl);
            EXPECT_EQ(t.rig.knobButton(0)->value().toInt(), c.hsl.at(0));
            EXPECT_EQ(page->wheel()->getRGB(), c.rgb);
            // Moving to another slot and back makes the wheel load the colour from the slot's
            // stored value. Slot 1 uses slot 2 for this, as pressing its own button would not
            // leave it.
            ASSERT_TRUE(t.rig.pressToolBar(c.slot == 1 ? 2 : 1));
            ASSERT_TRUE(t.rig.pressToolBar(c.slot));
            EXPECT_EQ(page->wheel()->getRGB(), c.rgb);
            ASSERT_TRUE(PageRig::click(page->wheel()->learnButton()));
            ASSERT_TRUE(PageRig::click(page->wheel()->userColorButton(0)));
            // Learn followed by a user button stores the wheel's colour there. A rejected choice
            // that survived inside the wheel would show here even if the screen looked right.
            EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("1", "ColorLearn", c.learned)}));
        }
    }
}

// The clock page.

TEST(MultiviewerClock, reportsColourTheLTCInput) {
    struct MvrClockCase {
        const char* name;
        std::vector<ReportedTriple> reports;
        FrameCard::ConnectorState ltc;
        const char* toolBar;
    };
    // The input is coloured only while LTC is the source: red without a signal and green with one.
    // The internal source leaves it white whatever the signal. Source 5 does not exist, so LTC
    // stays in force. The tool bar follows the source too, since its second place is disabled
    // under LTC and usable under the internal clock.
    const std::vector<MvrClockCase> cases = {
        {"LTC without a signal",
         {{"", "MVRT_ClockSource", "1"}, {"", "MVRT_LTCClockSignal", "0"}},
         FrameCard::ConnectorRed,
         "Ed-------E"},
        {"LTC with a signal",
         {{"", "MVRT_ClockSource", "1"}, {"", "MVRT_LTCClockSignal", "0"}, {"", "MVRT_LTCClockSignal", "1"}},
         FrameCard::ConnectorGreen,
         "Ed-------E"},
        {"internal, whatever the signal",
         {{"", "MVRT_LTCClockSignal", "0"}, {"", "MVRT_ClockSource", "0"}},
         FrameCard::ConnectorWhite,
         "EE-------E"},
        {"no such source keeps the stored one",
         {{"", "MVRT_ClockSource", "1"}, {"", "MVRT_LTCClockSignal", "0"}, {"", "MVRT_ClockSource", "5"}},
         FrameCard::ConnectorRed,
         "Ed-------E"},
    };
    for (const MvrClockCase& c : cases) {
        SCOPED_TRACE(c.name);
        MvrTestRig t({}, kMvrTestClockTitle);
        t.feed(c.reports);
        auto* page = t.page<SystemMVRClockScreen>();
        EXPECT_EQ(page->cardDrawing()->getConnectorState(SystemMVRClockScreen::kLTCConnector), c.ltc);
        EXPECT_EQ(t.rig.toolBarStates(), c.toolBar);
    }
}

TEST(MultiviewerClock, togglesSendTheChoices) {
    MvrTestRig t({}, kMvrTestClockTitle);
    auto* page = t.page<SystemMVRClockScreen>();
    EXPECT_EQ(page->slotDrawing()->topLabel()->text(), QStringLiteral("Slot 11"));
    ASSERT_TRUE(t.rig.pressToolBar(SystemMVRClockScreen::kClockDisplayButton));
    ASSERT_TRUE(t.rig.pressToolBar(SystemMVRClockScreen::kClockSourceButton));
    // Both settings start at member 0, so each press asks for member 1, and the triples come out
    // in the order of the presses.
    EXPECT_EQ(t.rig.takeSent(),
              (std::vector<SentTriple>{sent("", "MVRT_ClockTimeMode", 1), sent("", "MVRT_ClockSource", 1)}));
    // The page follows the reports, not its own presses.
    t.feed({{"", "MVRT_ClockTimeMode", "1"}});
    EXPECT_EQ(page->clockDisplay().toString(), QStringLiteral("24HR"));
}

TEST(MultiviewerClock, theSDIOutputsFollowTheFormatOnceAMultiviewerIsReady) {
    // The format is reported before any multiviewer card is known, so the page has to keep it and
    // apply it once the card appears.
    MvrTestRig t({{"5 11 1 1", "MVR_OutputFormat", "2"}}, kMvrTestClockTitle);
    auto* page = t.page<SystemMVRClockScreen>();
    EXPECT_FALSE(page->slotDrawing()->cardAvailable());
    // Slot 11 is the one this page draws. The slot and card reports together make its card
    // available.
    t.feed({{"", "ST_Slot", "11 2 5"}, {"", "ST_MVRCard", "0 2 0 2"}});
    EXPECT_TRUE(page->slotDrawing()->cardAvailable());
    EXPECT_EQ(page->cardDrawing()->getConnectorState(2), FrameCard::ConnectorGrey);
    EXPECT_EQ(page->cardDrawing()->getConnectorState(3), FrameCard::ConnectorGrey);
    t.feed({{"5 11 1 1", "MVR_OutputFormat", "10"}});
    // The output page lists format 10, 1920x1080p @50, for both SDI and DVI, so the connector that
    // was grey under format 2 turns white.
    EXPECT_EQ(page->cardDrawing()->getConnectorState(2), FrameCard::ConnectorWhite);
}

} // namespace
