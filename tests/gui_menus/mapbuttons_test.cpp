// The map-buttons page on the page rig: what each press sends on the Inputs, Customs and User Def Aux sub-menus,
// and what the reported custom-bus values show.
#include "foundation/AuxUserDefined.h"
#include "foundation/CustomMapsIF.h"
#include "foundation/PanelEnums.h"
#include "gui/controls/AuxSourceSelectPopup.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/PopUpMapSelect.h"
#include "gui/controls/PopupVirtualTableSelect.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/controls/VirtualTableKeypad.h"
#include "gui/controls/VirtualTableSelectKeypad.h"
#include "gui/kit/Colors.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/VerticalToolBar.h"
#include "gui/menus/mapbuttons/CustomButtonDelegate.h"
#include "gui/menus/mapbuttons/InputTableDelegate.h"
#include "gui/menus/mapbuttons/SystemMapButtonScreen.h"
#include "gui/menus/memory/MemoryScreen.h"
#include "gui/menus/memory/MemorySelectPopup.h"
#include "gui/shell/MenuTable.h"

#include "support/FakeUserListServices.h"
#include "support/KeyboardTyping.h"
#include "support/MessageCapture.h"
#include "support/PageRig.h"
#include "support/UserListRecall.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTextDocument>

#include <functional>
#include <vector>

namespace {

using MapButtonsPage = SystemMapButtonScreen;
// Tool-bar and button-bar entries the cases press.
constexpr int kMapButtonsShift = 1, kMapButtonsMap = 3, kMapButtonsUnmap = 5, kMapButtonsName = 3, kMapButtonsDesc = 4;
// These three count along the button bar and go to pressButtonBar, while the constants above go to
// pressToolBar. The number 3 therefore has three meanings: tool-bar entry 3 is Map on Inputs and
// Name on Customs, and button-bar entry 3 is Map System Function. A case has to be on the right
// sub-menu before it uses one of them.
constexpr int kMapButtonsMapSystem = 3, kMapButtonsUnmapButton = 7, kMapButtonsUnmapAll = 8;

// The GUI with the map-buttons page on display.
class MapButtonsFixture {
public:
    // The cast gives null when the rig shows some other kind of screen, so page can be null after
    // construction. The helpers below dereference it without a check, which is why some loops
    // assert on it before they run a case.
    MapButtonsFixture() { page = dynamic_cast<MapButtonsPage*>(rig.showPage(getMenuScreen(MENU_SYSTEM_MAP_BUTTONS))); }

    CustomQTable* table(MapButtonsPage::eMapToolbarShown which) const { return page->table(which); }
    // A real click on a row of one of the page's tables (the pop-ups inside the page hold tables too).
    bool selectRow(int row, MapButtonsPage::eMapToolbarShown which) {
        // The rig numbers every table it finds, those of the pop-ups included, so the enum value
        // cannot serve as its index. The position is looked up from the table pointer instead, and
        // would be -1 if the rig did not list that table.
        return rig.selectRow(row, int(rig.tables().indexOf(table(which))));
    }
    // The enum value of a sub-menu doubles as the index of its button in the page's tool box.
    // QList::value gives a null pointer for an index outside the list instead of reading past its
    // end.
    bool subMenu(int index) { return PageRig::click(page->findChild<ToolBox*>()->buttons().value(index)); }
    // Moves the current cell directly, without a mouse event, so a case can start from any cell.
    // Rows count from 0: row 2 is button 3 and row 10 is the M/E button. Column 1 holds the source
    // and column 3 the linear key fill.
    void inputCell(int row, int column) { table(MapButtonsPage::INPUTS)->setCurrentCell(row, column); }
    // The Customs sub-menu on bus `bus`, chosen on the bus/list keypad.
    void customsBus(int bus) {
        // The keypad's accept signal is emitted without opening the keypad, so no pop-up is left
        // on screen and no row has to exist for the bus. The sub-menu comes first because the bus
        // is chosen within it. Use pickBus when the keypad itself is under test.
        subMenu(MapButtonsPage::CUSTOMS);
        emit page->busListKeypad()->acceptButtonClicked(QVariant(bus));
    }
    // A real pick of a bus on the "Bus/List" keypad of the Customs sub-menu.
    void pickBus(int bus) {
        // Tool-bar entry 0 opens the keypad, and the row picked equals the bus number because the
        // list starts at bus 0. The keypad has no side buttons, so null is passed for them; with
        // side 0 pick does not touch that pointer. A failed assertion here leaves only this
        // helper, and the calling case goes on.
        ASSERT_TRUE(rig.pressToolBar(0));
        pick(page->busListKeypad(), nullptr, 0, bus);
    }
    // Bus 0's first button mapped to ALL TRANS under its factory name, and its Name keyboard opened on it.
    void nameKeyboardOnAllTrans() {
        // The order matters. The mapping "0,1,0" ties button index 0 to function 0 of category 1,
        // and "1,0,1" then names that same function, so the keyboard has a name to open on. Taking
        // the sent triples before the press means a case sees just what its own keys and Enter
        // send.
        customsBus(0);
        rig.report("0", "CB_MapButton", "0,1,0");
        rig.report("1,0,1", "CB_ShortName", " ALLTRAN");
        selectRow(0, MapButtonsPage::CUSTOMS);
        rig.takeSent();
        ASSERT_TRUE(rig.pressToolBar(kMapButtonsName));
        ASSERT_TRUE(VirtualKeyboard::instance()->isVisible());
        EXPECT_EQ(VirtualKeyboard::instance()->text(), QStringLiteral(" ALLTRAN"));
    }
    // Plays the reports in the order given, since several cases depend on a later one overriding
    // an earlier one. Values are decoded as UTF-8, which the case with a character outside ASCII
    // needs.
    void feed(const std::vector<ReportedTriple>& reports) {
        for (const ReportedTriple& r : reports)
            rig.report(r.device, r.property, QString::fromUtf8(r.value));
    }

    // A real pick on an open pop-up: its side button (0 leaves the shown list), the row, then the accept button.
    static void pick(VirtualTableKeypad* popup, VirtualTableSelectKeypad* sides, unsigned int side, int row) {
        // Fatal assertions need a function returning void, and they return from this helper alone.
        // If the pop-up is not open the pick stops here, and the case then fails on the triple it
        // expected.
        ASSERT_TRUE(popup->isVisible());
        if (side > 0) {
            ASSERT_TRUE(PageRig::click(sides->sideButton(int(side))));
        }
        // The row is checked after the side button has been pressed, because that press can swap
        // in a list of another length. The row number counts within the list now shown: row 9
        // under side button 2 of the transition pop-up is function 19.
        ASSERT_LT(row, popup->rowCount());
        popup->selectRow(row, true);
        ASSERT_TRUE(PageRig::click(popup->button(VirtualTableKeypad::ApplyButton)));
    }

    // The rig is declared before page so that it exists when the constructor body asks it for the
    // screen. The page is reached through a plain pointer, and this class does not delete it.
    PageRig rig;
    MapButtonsPage* page = nullptr;
};

// Registers the memory pop-up offers, cleared again when the case ends.
class MapButtonsMemories {
public:
    // The register number is the index into the static table of MemoryScreen, so it has to lie
    // within that table. The flag has to be set before the pop-up is opened, because with no
    // register available the pop-up does not come up.
    explicit MapButtonsMemories(std::initializer_list<int> registers) {
        for (int n : registers)
            MemoryScreen::sMemInfo[n].available = true;
    }
    // Puts every record back to its default value, not just those set by this object. Two such
    // objects alive together would therefore wipe each other's registers when the first one goes,
    // and so would anything else stored in the table meanwhile.
    ~MapButtonsMemories() {
        for (tag_sMemoryInfo& record : MemoryScreen::sMemInfo)
            record = tag_sMemoryInfo{};
    }
    // A copy would clear the shared table when it was destroyed, while the object it was copied
    // from still needed the registers, so copying is ruled out.
    MapButtonsMemories(const MapButtonsMemories&) = delete;
    MapButtonsMemories& operator=(const MapButtonsMemories&) = delete;
};

// An enumeration carries two texts for a member: the two-line one for buttons and the short one
// for narrow places. With 13 buses the indexes run from 0 to 12, so member 12, Custom10, is the
// last. The counts here are also the row counts the list keypads are expected to show further
// down.
TEST(SystemMapButtonScreen, enumerationsNameTheBusesAndLists) {
    EXPECT_EQ(EnumValue(QStringLiteral("CustomBus"), 1).getMultiline(), QStringLiteral("M/E 1\nKey"));
    Enum* buses = EnumValue(QStringLiteral("CustomBus"), 0).type();
    ASSERT_NE(buses, nullptr);
    EXPECT_EQ(buses->getMemberCount(), 13);
    EXPECT_EQ(buses->abbreviation(1), QStringLiteral("M1 Key"));
    EXPECT_EQ(buses->abbreviation(12), QStringLiteral("Custom10"));
    Enum* lists = EnumValue(QStringLiteral("UserDefinedAuxEnum"), 0).type();
    ASSERT_NE(lists, nullptr);
    EXPECT_EQ(lists->getMemberCount(), 4);
    EXPECT_EQ(lists->memberNames().value(0), QStringLiteral("User 1"));
    Enum* modes = EnumValue(QStringLiteral("InputTableMode"), 0).type();
    ASSERT_NE(modes, nullptr);
    EXPECT_EQ(modes->memberNames(), QStringList({QStringLiteral("Standard"), QStringLiteral("S3D")}));
}

// Positions count straight down both halves of the panel: ten buttons, the M/E button, then the
// same again with SHIFT. Since position 11 is taken by button 61, the shifted buttons lag by one:
// position 12 is button 11 and position 21 is button 20. Both directions are checked, so the two
// functions must remain exact inverses.
TEST(SystemMapButtonScreen, panelButtonNumbersOfPositions) {
    const struct {
        int position;
        int button;
    } cases[] = {{1, 1}, {10, 10}, {11, 61}, {12, 11}, {21, 20}, {22, 71}};
    for (const auto& c : cases) {
        EXPECT_EQ(MapButtonsPage::buttonNumberOfPosition(c.position), c.button) << c.position;
        EXPECT_EQ(MapButtonsPage::positionOfButtonNumber(c.button), c.position) << c.button;
    }
}

// Each entry runs on a fresh page and compares the complete list of triples sent, so an extra
// triple fails as surely as an absent one. An empty list states that the action must send nothing.
TEST(SystemMapButtonScreen, pressesSendTheirTriples) {
    const struct {
        const char* what;
        std::function<void(MapButtonsFixture&)> act;
        std::vector<SentTriple> sends;
    } cases[] = {
        {"Un-map on the M/E row, unshifted",
         [](MapButtonsFixture& t) {
             // Row 10 without SHIFT is position 11, which is panel button 61, and that number
             // becomes the device. The column picks the property: column 1 clears the source with
             // BusClearIMap, column 3 the key fill with BusClearILMap.
             t.inputCell(10, 1);
             t.rig.pressToolBar(kMapButtonsUnmap);
         },
         {sent("61", "BusClearIMap", "1")}},
        {"Un-map on the M/E row, shifted",
         [](MapButtonsFixture& t) {
             // The row is the same as in the entry before, but with SHIFT on it stands for
             // position 22, so the device is 71. Un-map has to read the SHIFT state as well as the
             // row.
             t.rig.pressToolBar(kMapButtonsShift);
             t.inputCell(10, 1);
             t.rig.pressToolBar(kMapButtonsUnmap);
         },
         {sent("71", "BusClearIMap", "1")}},
        {"Un-map the linear key fill of button 3",
         [](MapButtonsFixture& t) {
             t.inputCell(2, 3);
             t.rig.pressToolBar(kMapButtonsUnmap);
         },
         {sent("3", "BusClearILMap", "1")}},
        {"STL BUF 2 on the Other page for button 5",
         [](MapButtonsFixture& t) {
             // Row 4 is button 5. Side button 4 selects the Other list and thereby the property,
             // so its signal must come before the accept. The picked row's data, "55", becomes the
             // device and the button number opens the value: "5,1".
             t.inputCell(4, 1);
             t.rig.pressToolBar(kMapButtonsMap);
             emit t.page->inputSelectPopup()->sideButtonClicked(4);
             emit t.page->inputSelectPopup()->acceptButtonClicked(QVariant(1), QVariant(QStringLiteral("55")));
         },
         {sent("55", "AssignIMEReturnBusMap", "5,1")}},
        {"an Other value that is no M/E return sends nothing",
         [](MapButtonsFixture& t) {
             // The same list and the same signals as above with 54 in place of 55. The page has to
             // check the number itself, as the pop-up's accept signal will carry whatever it is
             // given.
             emit t.page->inputSelectPopup()->sideButtonClicked(4);
             emit t.page->inputSelectPopup()->acceptButtonClicked(QVariant(1), QVariant(QStringLiteral("54")));
         },
         {}},
        {"first colour background as the fill of button 2",
         [](MapButtonsFixture& t) {
             // Row 1 is button 2 and column 3 is its key fill. Side button 3 turns the accepted
             // data into a colour background, so device "0" is a valid choice here and must not be
             // mistaken for an empty one.
             t.inputCell(1, 3);
             emit t.page->inputSelectPopup()->sideButtonClicked(3);
             emit t.page->inputSelectPopup()->acceptButtonClicked(QVariant(0), QVariant(QStringLiteral("0")));
         },
         {sent("0", "AssignLCBGBusMap", "2,1")}},
        {"an input on the first row with SHIFT on",
         [](MapButtonsFixture& t) {
             // Row 0 with SHIFT on is position 12, and the value must carry the panel button
             // number 11, not the position or the row. No side button is signalled, so the
             // pop-up's first list, the inputs, decides the property.
             t.rig.pressToolBar(kMapButtonsShift);
             t.inputCell(0, 1);
             emit t.page->inputSelectPopup()->acceptButtonClicked(QVariant(0), QVariant(QStringLiteral("3 2 1 0")));
         },
         {sent("3 2 1 0", "AssignIBusMap", "11,1")}},
        {"an empty device sends nothing",
         [](MapButtonsFixture& t) {
             emit t.page->inputSelectPopup()->acceptButtonClicked(QVariant(0), QVariant(QString()));
         },
         {}},
        {"Freeze on the third button of the shifted half of bus 5",
         [](MapButtonsFixture& t) {
             // Customs buttons are numbered from 0 on the wire and from 1 on screen. Row 2 of the
             // shifted half is index 10 + 2 = 12, so the value is "12,0,1" while the pop-up's
             // title ends in 13. The middle field 0 is the system category and the last field 1 is
             // Freeze.
             t.customsBus(5);
             t.rig.pressToolBar(kMapButtonsShift);
             t.selectRow(2, MapButtonsPage::CUSTOMS);
             t.rig.pressButtonBar(kMapButtonsMapSystem);
             EXPECT_TRUE(t.page->systemPopup()->isVisible());
             EXPECT_TRUE(t.page->systemPopup()->title().endsWith(QStringLiteral("13")));
             emit t.page->systemPopup()->acceptButtonClicked(QVariant(1), QVariant(1));
         },
         {sent("5", "CB_MapButton", "12,0,1")}},
        {"PGM Cut on the third button of bus 4",
         [](MapButtonsFixture& t) {
             // Without SHIFT the row is the index, so row 2 gives "2,1,7": index 2, transition
             // category 1, function 7. Button-bar entry 1 opens the transition pop-up.
             t.customsBus(4);
             t.selectRow(2, MapButtonsPage::CUSTOMS);
             t.rig.pressButtonBar(1);
             emit t.page->transPopup()->acceptButtonClicked(QVariant(7), QVariant(7));
         },
         {sent("4", "CB_MapButton", "2,1,7")}},
        {"Un-map Button on the first row of bus 0",
         [](MapButtonsFixture& t) {
             // Here the device holds both the bus and the button index, "0,0", and the value stays
             // empty. The mapping triple differs: it has the bus alone as the device and the index
             // inside the value.
             t.customsBus(0);
             t.selectRow(0, MapButtonsPage::CUSTOMS);
             t.rig.pressButtonBar(kMapButtonsUnmapButton);
         },
         {sent("0,0", "CB_UnmapButton", "")}},
        {"Un-map All on bus 4",
         [](MapButtonsFixture& t) {
             t.customsBus(4);
             t.rig.pressButtonBar(kMapButtonsUnmapAll);
         },
         {sent("4", "CB_UnmapBus", "")}},
        {"a short name typed for a button mapped to memory 15",
         [](MapButtonsFixture& t) {
             // A name belongs to the function and not to the button, so the device is built from
             // the mapping: category 2 and register 15 give "2,15,1". The keyboard is one shared
             // object, and the first argument of its signal tells the page which entry the text
             // answers.
             t.customsBus(0);
             t.rig.report("0", "CB_MapButton", "0,2,15");
             t.selectRow(0, MapButtonsPage::CUSTOMS);
             t.rig.pressToolBar(kMapButtonsName);
             emit VirtualKeyboard::instance()->valueReady(QStringLiteral("SystemMapButtonScreenName"),
                                                          QStringLiteral("OPEN"));
         },
         {sent("2,15,1", "CB_ShortName", "OPEN")}},
        // A factory name begins with a blank; an Enter that changed nothing must not send it back trimmed as a
        // custom name. A key that typed and a Backspace that took it back change nothing either.
        {"Enter on the factory name of ALL TRANS, nothing typed",
         [](MapButtonsFixture& t) {
             t.nameKeyboardOnAllTrans();
             keyboard_typing::clickEnter();
         },
         {}},
        {"Enter on the factory name of ALL TRANS, cleared and typed again",
         [](MapButtonsFixture& t) {
             t.nameKeyboardOnAllTrans();
             // The text is wiped and then typed back exactly, leading blank included. Whether
             // Enter sends depends on comparing the final text with the stored name, not on
             // whether any key was pressed.
             PageRig::click(VirtualKeyboard::instance()->clearTextButton());
             keyboard_typing::typeKeys(QStringLiteral(" ALLTRAN"));
             keyboard_typing::clickEnter();
         },
         {}},
        {"Enter on the factory name of ALL TRANS, its last letter retyped",
         [](MapButtonsFixture& t) {
             t.nameKeyboardOnAllTrans();
             // In the typed string \b stands for the Backspace key. It removes the final N and the
             // next key puts it back, so the text again equals the stored name.
             keyboard_typing::typeKeys(QStringLiteral("\bN"));
             keyboard_typing::clickEnter();
         },
         {}},
        {"Enter on the factory name of ALL TRANS, a name typed",
         [](MapButtonsFixture& t) {
             t.nameKeyboardOnAllTrans();
             // Four Backspaces shorten the eight characters of " ALLTRAN" to " ALL". That differs
             // from the stored name, so it is sent, and sending trims the leading blank to give
             // "ALL".
             keyboard_typing::typeKeys(QStringLiteral("\b\b\b\b"));
             keyboard_typing::clickEnter();
         },
         {sent("1,0,1", "CB_ShortName", "ALL")}},
        {"a keyboard answer while another page is shown is dropped",
         [](MapButtonsFixture& t) {
             // The keyboard is shared by all pages, so its signal can arrive while this page is in
             // the background. The caller name matches this page, yet the answer must be ignored
             // because the page is not the one shown.
             t.customsBus(0);
             t.rig.showPage(getMenuScreen(MENU_SYSTEM));
             emit VirtualKeyboard::instance()->valueReady(QStringLiteral("SystemMapButtonScreenDesc"),
                                                          QStringLiteral("X"));
         },
         {}},
    };
    // The triples sent while the page was being built are thrown away first, so that the
    // comparison covers the action alone. The text of the entry is printed on failure, since all
    // entries share these lines.
    for (const auto& c : cases) {
        MapButtonsFixture t;
        ASSERT_NE(t.page, nullptr);
        t.rig.takeSent();
        c.act(t);
        EXPECT_EQ(t.rig.takeSent(), c.sends) << c.what;
    }
}

// Names are cut into two lines of four characters and the second is padded with blanks: PGMCUT
// becomes PGMC and "UT  ". Characters are counted whole. The one in the middle of the mixed name
// takes two UTF-16 units in a QString, so counting units would cut it in half and shift the
// letters after it.
TEST(SystemMapButtonScreen, reportedCustomValuesShow) {
    const struct {
        const char* what;
        std::vector<ReportedTriple> reports;
        std::function<QString(MapButtonsFixture&)> read;
        const char* shows;
    } cases[] = {
        {"a short name is split into two lines of four",
         {{"1,7,1", "CB_ShortName", "PGMCUT"}},
         [](MapButtonsFixture& t) { return t.page->shortName(1, 7); },
         "PGMC\nUT  "},
        {"an eight-character short name",
         {{"1,0,1", "CB_ShortName", "ALLTRANS"}},
         [](MapButtonsFixture& t) { return t.page->shortName(1, 0); },
         "ALLT\nRANS"},
        {"a memory register description",
         {{"2,15", "CB_DescButton", "Opening"}},
         [](MapButtonsFixture& t) { return t.page->getMemoryDesc(15); },
         "Opening"},
        // Guard: a register stored again without a description is no longer called by the old one.
        {"a memory register description cleared",
         {{"2,15", "CB_DescButton", "Opening"}, {"2,15", "CB_DescButton", ""}},
         [](MapButtonsFixture& t) { return t.page->getMemoryDesc(15); },
         ""},
        {"a button mapped to a register whose description is cleared",
         {{"0", "CB_MapButton", "0,2,15"}, {"2,15", "CB_DescButton", "Opening"}, {"2,15", "CB_DescButton", ""}},
         [](MapButtonsFixture& t) { return t.table(MapButtonsPage::CUSTOMS)->item(0, 3)->text(); },
         ""},
        {"a mapping with too few fields is ignored",
         {{"0", "CB_MapButton", "0,1,7"}, {"0", "CB_MapButton", "0,2"}},
         [](MapButtonsFixture& t) { return t.table(MapButtonsPage::CUSTOMS)->item(0, 2)->text(); },
         "Trans"},
        {"a mapped button shows its function's name and type",
         {{"1,7,1", "CB_ShortName", "PGMCUT"}, {"0", "CB_MapButton", "0,1,7"}},
         [](MapButtonsFixture& t) {
             // The name is a label set into the cell while the type is an ordinary table item, so
             // they are read in different ways. The short name was reported before the mapping
             // here, so the page has to keep names of functions that no button uses yet.
             auto* label = qobject_cast<QLabel*>(t.table(MapButtonsPage::CUSTOMS)->cellWidget(0, 1));
             return label->text() + QLatin1Char('|') + t.table(MapButtonsPage::CUSTOMS)->item(0, 2)->text();
         },
         "PGMC\nUT  |Trans"},
        {"a short name is split into lines of whole characters",
         {{"1,7,1", "CB_ShortName", "PGM\U0001F3ACCUT"}},
         [](MapButtonsFixture& t) { return t.page->shortName(1, 7); },
         "PGM\U0001F3AC\nCUT "},
        {"a mapped button's short name in markup is drawn as plain text",
         {{"1,7,1", "CB_ShortName", "<B>CUT"}, {"0", "CB_MapButton", "0,1,7"}},
         [](MapButtonsFixture& t) {
             // A QLabel left on automatic format treats text that looks like markup as rich text,
             // and the tag would then vanish from the display. The check accepts either an
             // explicit plain format or a text Qt would not take for markup. The tag's three
             // characters count as part of the first line of four.
             auto* label = qobject_cast<QLabel*>(t.table(MapButtonsPage::CUSTOMS)->cellWidget(0, 1));
             const bool plain = label->textFormat() == Qt::PlainText || !Qt::mightBeRichText(label->text());
             return plain ? label->text() : QStringLiteral("(drawn as markup)");
         },
         "<B>C\nUT  "},
        {"a mapping of the other half leaves the shown rows",
         {{"0", "CB_MapButton", "0,1,7"}, {"3", "CB_MapButton", "0,2,4"}},
         [](MapButtonsFixture& t) { return t.table(MapButtonsPage::CUSTOMS)->item(0, 2)->text(); },
         "Trans"},
        {"an unmapped button shows no type",
         {{"0", "CB_MapButton", "1,1,7"}, {"0,1", "CB_UnmapButton", ""}},
         [](MapButtonsFixture& t) { return t.table(MapButtonsPage::CUSTOMS)->item(1, 2)->text(); },
         ""},
        {"another CB_ property is ignored",
         {{"0", "CB_MapButton", "0,1,7"}, {"0", "CB_MemoryClear", ""}},
         [](MapButtonsFixture& t) { return t.table(MapButtonsPage::CUSTOMS)->item(0, 2)->text(); },
         "Trans"},
    };
    for (const auto& c : cases) {
        MapButtonsFixture t;
        // The bus is on display before the reports arrive, so each report has to update the rows
        // already drawn; nothing reloads the table before it is read.
        t.customsBus(0);
        t.feed(c.reports);
        EXPECT_EQ(c.read(t), QString::fromUtf8(c.shows)) << c.what;
    }
}

// The name and description keyboards belong to the button they were opened for (PGM Cut on row 0): when the row
// knob selects Freeze on row 1 while they are open, they close and write to neither button.
TEST(SystemMapButtonScreen, customsKeyboardsWriteTheButtonTheyWereOpenedFor) {
    const struct {
        const char* what;
        int button;
        const char* caller;
        SentTriple sends;
    } cases[] = {
        {"Name", kMapButtonsName, "SystemMapButtonScreenName", sent("1,7,1", "CB_ShortName", "CUTPGM")},
        {"Description", kMapButtonsDesc, "SystemMapButtonScreenDesc", sent("1,7,1", "CB_DescButton", "CUTPGM")},
    };
    // Both keyboards go through the same steps, apart from the tool-bar entry and the caller name.
    // That name is what routes the answer to the short name or to the description.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MapButtonsFixture t;
        t.customsBus(0);
        // Prepares two different neighbours: button index 0 does PGM Cut (category 1, function 7)
        // and index 1 does Freeze (category 0, function 1). A write to the wrong one would thus
        // show up under another device.
        t.feed({{"1,7,1", "CB_ShortName", "PGMCUT"}, {"0", "CB_MapButton", "0,1,7"}, {"0", "CB_MapButton", "1,0,1"}});
        ASSERT_TRUE(t.selectRow(0, MapButtonsPage::CUSTOMS));
        ASSERT_TRUE(t.rig.pressToolBar(c.button));
        VirtualKeyboard* keyboard = VirtualKeyboard::instance();
        ASSERT_TRUE(keyboard->isVisible());
        EXPECT_EQ(keyboard->caller(), c.caller);
        t.rig.turnKnob(0, 1);
        ASSERT_EQ(t.table(MapButtonsPage::CUSTOMS)->currentRow(), 1);
        // Whatever the knob turn sent is dropped here, so the check below is about the keyboard
        // alone.
        t.rig.takeSent();
        keyboard->textDisplay()->setText(QStringLiteral("CUTPGM"));
        EXPECT_FALSE(keyboard->isVisible());
        // Enter is handled on the keyboard although it has already closed. This shows that the
        // page no longer takes its answer at all, which a hidden keyboard by itself would not
        // prove. The triple stored in the entry supplies just the text of the failure message; the
        // expectation is that nothing is sent.
        keyboard->HandleENTERBtn();
        EXPECT_TRUE(t.rig.takeSent().empty()) << c.sends.property.toStdString();
        // The keyboard is a single object that outlives the page, so a case must not leave it open
        // for the next one.
        keyboard->hide();
    }
}

// What the Customs sub-menu has open for a button, a register or a bus follows the reports that change them: the
// name keyboard goes when its button is mapped to another function, the register picker when a register is stored,
// described or deleted, and the bus lists show the names a recalled bus brings.
TEST(SystemMapButtonScreen, customsEntriesFollowTheReportedButtonsRegistersAndBuses) {
    constexpr int kMapMemory = 2;
    const struct {
        const char* what;
        std::function<bool(MapButtonsFixture&)> open;
        std::vector<ReportedTriple> reports;
        std::function<bool(MapButtonsFixture&)> stillOpen;
    } cases[] = {
        {"the name keyboard, then its button mapped to another function",
         [](MapButtonsFixture& t) { return t.rig.pressToolBar(kMapButtonsName); },
         {{"0", "CB_MapButton", "0,1,9"}},
         [](MapButtonsFixture&) { return VirtualKeyboard::instance()->isVisible(); }},
        {"the description keyboard, then its button unmapped",
         [](MapButtonsFixture& t) { return t.rig.pressToolBar(kMapButtonsDesc); },
         {{"0,0", "CB_UnmapButton", ""}},
         [](MapButtonsFixture&) { return VirtualKeyboard::instance()->isVisible(); }},
        {"the register picker, then register 5 described again",
         [](MapButtonsFixture& t) { return t.rig.pressButtonBar(kMapMemory); },
         {{"2,5", "CB_DescButton", ""}},
         [](MapButtonsFixture& t) { return t.page->memoryPopup()->isVisible(); }},
        {"the register picker, then register 3 deleted",
         [](MapButtonsFixture& t) { return t.rig.pressButtonBar(kMapMemory); },
         {{"3", "CB_MemoryClear", ""}},
         [](MapButtonsFixture& t) { return t.page->memoryPopup()->isVisible(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MapButtonsFixture t;
        // Both registers must be marked before the picker is opened, as it stays closed when none
        // is available. They are declared after the page, so they are cleared before the page is
        // destroyed.
        const MapButtonsMemories memories{3, 5};
        t.customsBus(0);
        t.feed({{"0", "CB_MapButton", "0,1,7"}});
        ASSERT_TRUE(t.selectRow(0, MapButtonsPage::CUSTOMS));
        ASSERT_TRUE(c.open(t));
        // Confirms that the thing was open to begin with; otherwise the later check for closed
        // would pass without any report having closed it.
        ASSERT_TRUE(c.stillOpen(t));
        t.feed(c.reports);
        EXPECT_FALSE(c.stillOpen(t));
        // Nothing was taken from the rig earlier in this case, so this covers mapping, opening and
        // closing together: none of these may send a triple.
        EXPECT_TRUE(t.rig.takeSent().empty());
        VirtualKeyboard::instance()->hide();
    }
}

// Guard: a report that leaves the button as it was leaves its keyboard open, writing to it.
TEST(SystemMapButtonScreen, theNameKeyboardStaysOverAReportOfAnotherButton) {
    MapButtonsFixture t;
    t.customsBus(0);
    t.feed({{"0", "CB_MapButton", "0,1,7"}});
    ASSERT_TRUE(t.selectRow(0, MapButtonsPage::CUSTOMS));
    ASSERT_TRUE(t.rig.pressToolBar(kMapButtonsName));
    // Two reports come close to the edited button without changing its mapping. The first maps
    // button index 1, and the second renames function 7 itself. Button index 0 still does function
    // 7 afterwards, so the keyboard remains open and its target is still "1,7,1".
    t.feed({{"0", "CB_MapButton", "1,1,9"}, {"1,7,1", "CB_ShortName", "CUT"}});
    VirtualKeyboard* keyboard = VirtualKeyboard::instance();
    ASSERT_TRUE(keyboard->isVisible());
    t.rig.takeSent();
    // The text is set straight into the display, replacing whatever name it held. Enter must send
    // it because it differs from CUT, the name just reported.
    keyboard->textDisplay()->setText(QStringLiteral("PGM"));
    keyboard->HandleENTERBtn();
    EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>{sent("1,7,1", "CB_ShortName", "PGM")});
}

// The bus lists choose by number: a recalled bus, which comes with its name and mapping, shows its new name in an
// open list at once.
TEST(SystemMapButtonScreen, anOpenBusListShowsTheNameARecalledBusBrings) {
    // Stands in for the store of custom maps. The name of bus 3 is read from a member at every
    // call, so a case can rename the bus simply by assigning to it, and the page learns of it when
    // it asks again.
    class RenamingMaps : public CustomMapsIF {
    public:
        // Bus 0 has a single half of 8 buttons, the others two halves of ten. The page decides
        // from this count how many rows to show and whether SHIFT makes sense.
        int getNumberOfButtons(int bus) override { return bus == 0 ? 8 : 20; }
        QString getCustomMapName(int bus) override { return bus == 3 ? name : QStringLiteral("Bus %1").arg(bus); }
        void setCustomMapName(int, const QString&) override {}
        void CopyCustomMap(int, int) override {}
        QString name = QStringLiteral("STAGE");
    };
    constexpr int kBusList = 0, kCopyList = 7;
    for (int press : {kBusList, kCopyList}) {
        SCOPED_TRACE(press);
        RenamingMaps maps;
        // The page is given the address of a local object. The inner block below makes sure that
        // the page is destroyed first, then the pointer is set back to null, and the object itself
        // goes at the end of the loop body.
        SetGuiCustomMaps(&maps);
        {
            MapButtonsFixture t;
            t.customsBus(4);
            ASSERT_TRUE(t.rig.pressToolBar(press));
            VirtualTableKeypad* keypad = press == kBusList ? t.page->busListKeypad() : t.page->copyFromKeypad();
            ASSERT_TRUE(keypad->isVisible());
            // Reads the row afresh on each call, so the same expression serves before and after
            // the rename. An empty result gives an empty string, which fails the comparison
            // without reading out of range.
            const auto row3 = [keypad] {
                QStringList texts;
                keypad->getRowText(3, &texts);
                return texts.value(0);
            };
            EXPECT_EQ(row3(), QStringLiteral("STAGE"));
            maps.name = QStringLiteral("STUDIO");
            // The report carries a mapping and no name. It is the signal on which the open list
            // must ask the maps again for the name of bus 3, which was changed one line earlier
            // without any notice to the page.
            t.feed({{"3", "CB_MapButton", "0,6,0"}});
            EXPECT_EQ(row3(), QStringLiteral("STUDIO"));
            EXPECT_TRUE(t.rig.takeSent().empty());
        }
        SetGuiCustomMaps(nullptr);
    }
}

// The Name keyboard opens on the function's stored short name, not on the two-line text of the Name column, so
// Enter without a change sends nothing and a key adds to the name.
TEST(SystemMapButtonScreen, customsNameKeyboardOpensOnTheStoredName) {
    const struct {
        const char* what;
        const char* stored;
        const char* label;
        const char* typed; // on the on-screen keys
        const char* sends;
    } cases[] = {
        {"eight characters, Enter alone", "ALLTRANS", "ALLT\nRANS", "", "ALLTRANS"},
        {"a space at the line break", "AB CD", "AB C\nD   ", "E", "AB CDE"},
        {"no stored name", nullptr, "", "CUT", "CUT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MapButtonsFixture t;
        t.customsBus(0);
        // A null stored name means that no name is reported at all, which is different from
        // reporting an empty one. The keyboard is then expected to open empty.
        if (c.stored != nullptr)
            t.feed({{"1,0,1", "CB_ShortName", c.stored}});
        t.feed({{"0", "CB_MapButton", "0,1,0"}});
        ASSERT_TRUE(t.selectRow(0, MapButtonsPage::CUSTOMS));
        auto* label = qobject_cast<QLabel*>(t.table(MapButtonsPage::CUSTOMS)->cellWidget(0, 1));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromUtf8(c.label));
        ASSERT_TRUE(t.rig.pressToolBar(kMapButtonsName));
        VirtualKeyboard* keyboard = VirtualKeyboard::instance();
        ASSERT_TRUE(keyboard->isVisible());
        EXPECT_EQ(keyboard->textDisplay()->text(), QString::fromUtf8(c.stored != nullptr ? c.stored : ""));
        ASSERT_TRUE(keyboard_typing::clickKeys(QString::fromUtf8(c.typed)));
        // The expected text serves twice: as what the display shows once the keys are typed and as
        // the value Enter sends. For the entry with no keys it is simply the stored name.
        EXPECT_EQ(keyboard->textDisplay()->text(), QString::fromUtf8(c.sends));
        t.rig.takeSent();
        ASSERT_TRUE(keyboard_typing::clickEnter());
        // Whether a triple is expected follows from the typed text: an empty string has its
        // terminator as first character, so nothing changed and the expected list is empty.
        const bool changed = *c.typed != '\0';
        EXPECT_EQ(t.rig.takeSent(), changed ? std::vector<SentTriple>{sent("1,0,1", "CB_ShortName", c.sends)}
                                            : std::vector<SentTriple>{});
    }
}

// A bus or user list name typed with an accent shows as typed on the list button, and the keyboard opens on it
// again.
TEST(SystemMapButtonScreen, listNamesKeepTheirAccents) {
    const struct {
        const char* what;
        std::function<void(MapButtonsFixture&)> open;
        Enum* names;
        int member;
    } cases[] = {
        {"custom bus 3", [](MapButtonsFixture& t) { t.customsBus(3); },
         EnumValue(QStringLiteral("CustomBus"), 0).type(), 3},
        {"user list 1", [](MapButtonsFixture& t) { t.subMenu(MapButtonsPage::USER_DEF_AUX); },
         EnumValue(QStringLiteral("UserDefinedAuxEnum"), 0).type(), 0},
    };
    constexpr int kNameList = 5;
    const QString accented = QStringLiteral("CAF\u00C9 2");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.names, nullptr);
        // The enumerations and the user list store outlive the page, and typing a name changes
        // them. Their texts are saved here and put back after the inner block, when the page is
        // already gone, so later tests find the factory names.
        const QString label = c.names->multiline(c.member);
        const QString abbreviation = c.names->abbreviation(c.member);
        const QString stored = getAuxUserDefined() != nullptr ? getAuxUserDefined()->getUserDefName(0) : QString();
        {
            MapButtonsFixture t;
            c.open(t);
            ASSERT_TRUE(t.rig.pressToolBar(kNameList));
            VirtualKeyboard* keyboard = VirtualKeyboard::instance();
            ASSERT_TRUE(keyboard->isVisible());
            ASSERT_TRUE(PageRig::click(keyboard->clearTextButton()));
            // The keyboard writes capitals, so the lower-case letter with its accent must come out
            // as the capital with the same accent. Converting letters of the plain alphabet alone
            // would leave it small and fail the next line.
            keyboard_typing::typeKeys(QStringLiteral("caf\u00E9 2")); // capitals only
            EXPECT_EQ(keyboard->textDisplay()->text(), accented);
            ASSERT_TRUE(keyboard_typing::clickEnter());
            // Checks the name as it comes back through the enumeration to the list button. The
            // keyboard is then opened a second time, because its text takes another path from the
            // stored name and could lose the accent there.
            EXPECT_EQ(t.rig.toolBarButton(0)->valueBar()->text(), accented);
            ASSERT_TRUE(t.rig.pressToolBar(kNameList));
            EXPECT_EQ(keyboard->textDisplay()->text(), accented);
            keyboard->hide();
        }
        // Both texts of the member are written back together. The user list name is restored for
        // both entries, though only one of them changes it.
        c.names->replaceTextAndAbbreviation(c.member, label.toUtf8().constData(), abbreviation.toUtf8().constData());
        if (getAuxUserDefined() != nullptr)
            getAuxUserDefined()->setUserDefName(0, stored);
    }
}

// The user lists are picked by number: a recall that renames them reaches an open list of them at once, so that
// the entry read as a name picks the list of that name.
TEST(SystemMapButtonScreen, anOpenUserListPickerShowsTheNamesARecallGives) {
    constexpr int kListButton = 0, kCopyList = 7;
    const struct {
        const char* what;
        int press;
        // Gives three texts: the names of the first two lists in the picker, then the name of the
        // list now being edited. The third must follow a rename as well, although it is shown
        // outside the rows.
        std::function<QStringList(MapButtonsFixture&)> shown;
    } cases[] = {
        {"Copy List", kCopyList,
         [](MapButtonsFixture& t) {
             QStringList rows;
             for (int row = 0; row < 2; ++row) {
                 QStringList texts;
                 t.page->userListCopyKeypad()->getRowText(row, &texts);
                 rows.append(texts.value(0));
             }
             // The copy keypad's title has three lines and the last one is the current list's
             // name. Taking section 2 on the line break skips the two fixed lines: "Select User
             // List", "to Copy from:", "User 1" gives "User 1".
             return rows << t.page->userListCopyKeypad()->title().section(QLatin1Char('\n'), 2);
         }},
        {"the List pop-up", kListButton,
         [](MapButtonsFixture& t) {
             TouchButton* button = t.rig.toolBarButton(kListButton);
             // An empty list is returned when the pop-up is not open, so the comparison fails with
             // a clear difference. Without this test, stale texts of a closed pop-up could pass
             // for a picker that had followed the recall.
             if (button->popup() == nullptr || !button->popup()->isVisible())
                 return QStringList();
             return QStringList{button->popup()->buttons().value(0)->text(),
                                button->popup()->buttons().value(1)->text(), button->valueBar()->text()};
         }},
    };
    AuxUserDefined* store = getAuxUserDefined();
    ASSERT_NE(store, nullptr);
    // The store is shared by the whole test program, so both names are kept here and written back
    // at the end of every round.
    const QString first = store->getUserDefName(0), second = store->getUserDefName(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MapButtonsFixture t;
        ASSERT_TRUE(t.subMenu(MapButtonsPage::USER_DEF_AUX));
        // The names are set after the sub-menu is entered and before the picker is opened, so the
        // picker starts from CAMS and WIDES. The current list is the first, which gives CAMS as
        // the third text.
        store->setUserDefName(0, QStringLiteral("CAMS"));
        store->setUserDefName(1, QStringLiteral("WIDES"));
        ASSERT_TRUE(t.rig.pressToolBar(c.press));
        EXPECT_EQ(c.shown(t), (QStringList{"CAMS", "WIDES", "CAMS"}));
        // The recall exchanges the two names while the picker is open, and nothing is pressed
        // between the two readings. The current list is still number 0, so its own text turns to
        // WIDES: the selection stays with the number and not with the name.
        user_list_recall::recallSwappingNames(0, 1);
        EXPECT_EQ(c.shown(t), (QStringList{"WIDES", "CAMS", "WIDES"}));
        store->setUserDefName(0, first);
        store->setUserDefName(1, second);
    }
}

// A name keyboard open on a list, a bus or a button's function that is renamed elsewhere (a recall, another panel)
// before the operator types shows the new name, so Enter does not give the old one back; a key typed first keeps
// the operator's entry.
TEST(SystemMapButtonScreen, aNameKeyboardFollowsARenameMadeElsewhereUntilTheOperatorTypes) {
    class RenamingMaps : public CustomMapsIF {
    public:
        int getNumberOfButtons(int bus) override { return bus == 0 ? 8 : 20; }
        QString getCustomMapName(int bus) override { return bus == 3 ? name : QStringLiteral("Bus %1").arg(bus); }
        // Records the bus and the name of the last write as one text, for example "3 STAGEX". It
        // does not change the name handed out, so the record shows what the page wrote and nothing
        // else. An empty record means that no write took place.
        void setCustomMapName(int bus, const QString& to) override {
            written = QStringLiteral("%1 %2").arg(bus).arg(to);
        }
        void CopyCustomMap(int, int) override {}
        QString name;
        QString written;
    };
    constexpr int kNameList = 5;
    AuxUserDefined* store = getAuxUserDefined();
    ASSERT_NE(store, nullptr);
    const QString first = store->getUserDefName(0), second = store->getUserDefName(1);
    RenamingMaps maps;
    // Turns the triples sent into one comparable text. Exactly one triple gives device, property
    // and value separated by blanks; any other number gives a count such as "0 sent", so both
    // outcomes can stand in the table as plain strings.
    const auto lastSent = [](MapButtonsFixture& t) {
        const std::vector<SentTriple> sent = t.rig.takeSent();
        return sent.size() != 1 ? QStringLiteral("%1 sent").arg(sent.size())
                                : sent[0].device + " " + sent[0].property + " " + sent[0].value.toString();
    };
    const struct {
        const char* what;
        std::function<bool(MapButtonsFixture&)> open;
        std::function<void(MapButtonsFixture&)> renameElsewhere;
        const char* opensOn;
        const char* follows;
        // What Enter writes, read back by `written`: with nothing typed (nothing: the keyboard shows the name as it
        // reads now), and with X typed first.
        const char* writesUntyped;
        const char* writesTyped;
        // Where the result is found depends on the kind of name: the user list store, the record
        // of the maps, or the triples sent. Each entry brings its own reader so that the loop
        // needs no cases.
        std::function<QString(MapButtonsFixture&)> written;
    } cases[] = {
        {"user list 1's Name List, then a recall swapping the lists' names",
         [](MapButtonsFixture& t) {
             // The names are given before the keyboard opens, since it takes its text at that
             // moment. The function returns false if either press fails, which stops the entry at
             // the assertion.
             getAuxUserDefined()->setUserDefName(0, QStringLiteral("CAMS"));
             getAuxUserDefined()->setUserDefName(1, QStringLiteral("WIDES"));
             return t.subMenu(MapButtonsPage::USER_DEF_AUX) && t.rig.pressToolBar(kNameList);
         },
         [](MapButtonsFixture&) { user_list_recall::recallSwappingNames(0, 1); }, "CAMS", "WIDES", "WIDES CAMS",
         "CAMSX CAMS",
         [](MapButtonsFixture&) {
             // Both names are read, to show that Enter touched one list. After the swap the lists
             // hold WIDES and CAMS. With nothing typed they stay so; with X typed the first
             // becomes CAMSX and the second is still CAMS.
             return getAuxUserDefined()->getUserDefName(0) + " " + getAuxUserDefined()->getUserDefName(1);
         }},
        {"custom bus 3's Name List, then a recall renaming it",
         [&maps](MapButtonsFixture& t) {
             maps.name = QStringLiteral("STAGE");
             t.customsBus(3);
             return t.rig.pressToolBar(kNameList);
         },
         [&maps](MapButtonsFixture& t) {
             // Assigning the name alone reaches nobody. The mapping report for bus 3 that follows
             // is what makes the page look the name up again.
             maps.name = QStringLiteral("STUDIO");
             t.feed({{"3", "CB_MapButton", "0,6,0"}});
         },
         "STAGE", "STUDIO", "", "3 STAGEX", [&maps](MapButtonsFixture&) { return maps.written; }},
        {"the Name of PGM Cut, then its short name changed",
         [](MapButtonsFixture& t) {
             t.customsBus(0);
             t.feed({{"1,7,1", "CB_ShortName", "PGMCUT"}, {"0", "CB_MapButton", "0,1,7"}});
             return t.selectRow(0, MapButtonsPage::CUSTOMS) && t.rig.pressToolBar(kMapButtonsName);
         },
         [](MapButtonsFixture& t) {
             t.feed({{"1,7,1", "CB_ShortName", "CUTPGM"}});
         },
         "PGMCUT", "CUTPGM", "0 sent", "1,7,1 CB_ShortName PGMCUTX", lastSent},
        {"the Description of PGM Cut, then its description changed",
         [](MapButtonsFixture& t) {
             t.customsBus(0);
             // A description is reported under the device "1,7", without the third field the short
             // name has, yet it is sent as "1,7,1". The two forms have to be kept apart when
             // entries are added here.
             t.feed({{"1,7", "CB_DescButton", "PGM CUT"}, {"0", "CB_MapButton", "0,1,7"}});
             return t.selectRow(0, MapButtonsPage::CUSTOMS) && t.rig.pressToolBar(kMapButtonsDesc);
         },
         [](MapButtonsFixture& t) {
             t.feed({{"1,7", "CB_DescButton", "CUT TO AIR"}});
         },
         "PGM CUT", "CUT TO AIR", "0 sent", "1,7,1 CB_DescButton PGM CUTX", lastSent},
    };
    // The maps are installed once for all rounds and the pages are created and destroyed inside
    // the loop, so no page is left holding the pointer when it is set back to null at the end.
    SetGuiCustomMaps(&maps);
    for (bool typed : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (typed ? ", X typed first" : ""));
            // One maps object serves all rounds, so a write recorded by an earlier entry has to be
            // erased or it would be read as this entry's result.
            maps.written.clear();
            MapButtonsFixture t;
            ASSERT_TRUE(c.open(t));
            VirtualKeyboard* keyboard = VirtualKeyboard::instance();
            ASSERT_TRUE(keyboard->isVisible());
            EXPECT_EQ(keyboard->textDisplay()->text(), QString::fromUtf8(c.opensOn));
            if (typed) {
                ASSERT_TRUE(keyboard_typing::clickKeys(QStringLiteral("X")));
            }
            c.renameElsewhere(t);
            // The rename must not close the keyboard. This differs from a remap of the button,
            // which does, because here the function being named is still the same one.
            ASSERT_TRUE(keyboard->isVisible());
            EXPECT_EQ(keyboard->textDisplay()->text(),
                      typed ? QString::fromUtf8(c.opensOn) + QStringLiteral("X") : QString::fromUtf8(c.follows));
            // Opening the keyboard and the rename are behind; from here on anything sent comes
            // from Enter.
            t.rig.takeSent();
            ASSERT_TRUE(keyboard_typing::clickEnter());
            EXPECT_EQ(c.written(t), QString::fromUtf8(typed ? c.writesTyped : c.writesUntyped));
        }
    }
    SetGuiCustomMaps(nullptr);
    store->setUserDefName(0, first);
    store->setUserDefName(1, second);
}

TEST(SystemMapButtonScreen, customsBarFollowsBusAndMapping) {
    MapButtonsFixture t;
    t.customsBus(0);
    // Bus 0 has 8 buttons, so row 7 is its last one shown and row 8 the first hidden. The rows
    // stay in the table and are hidden, so a bus with more buttons can bring them back.
    EXPECT_EQ(t.table(MapButtonsPage::CUSTOMS)->isRowHidden(7), false);
    EXPECT_EQ(t.table(MapButtonsPage::CUSTOMS)->isRowHidden(8), true);
    // Starts from a bus known to have no mapping, so the disabled state below does not depend on
    // what the page loaded with.
    t.feed({{"0", "CB_UnmapBus", ""}});
    // SHIFT hidden on bus 0; Name and Description disabled on an unmapped button.
    EXPECT_EQ(t.rig.toolBarStates().substr(0, 5), "E--dd");
    t.feed({{"0", "CB_MapButton", "0,1,7"}});
    EXPECT_EQ(t.rig.toolBarStates().substr(0, 5), "E--EE");
    t.customsBus(1);
    EXPECT_EQ(t.rig.toolBarStates()[1], 'E');
    EXPECT_EQ(t.rig.toolBarTexts().value(0), QStringLiteral("Bus/List"));
}

TEST(SystemMapButtonScreen, userListUnmapClearsTheStoreAndRedrawsOneRow) {
    MapButtonsFixture t;
    t.subMenu(MapButtonsPage::USER_DEF_AUX);
    AuxUserDefined* store = getAuxUserDefined();
    CustomQTable* table = t.table(MapButtonsPage::USER_DEF_AUX);
    // Text is written straight into two cells behind the page's back. A full redraw would
    // overwrite both, a redraw of one row just the one, so the surviving text in row 3 tells which
    // happened.
    table->item(3, 1)->setText(QStringLiteral("marker"));
    table->item(12, 1)->setText(QStringLiteral("marker"));
    t.selectRow(12, MapButtonsPage::USER_DEF_AUX);
    t.rig.pressButtonBar(kMapButtonsUnmapButton);
    // The store's report of the cleared button rewrites that row alone.
    EXPECT_EQ(table->item(12, 1)->text(), store->getButtonString(0, 12));
    EXPECT_NE(table->item(12, 1)->text(), QStringLiteral("marker"));
    EXPECT_EQ(table->item(3, 1)->text(), QStringLiteral("marker"));
    // User lists are kept in the local store, so un-mapping one of their buttons must not send a
    // triple.
    EXPECT_TRUE(t.rig.takeSent().empty());
}

} // namespace

namespace {

// SHIFT is a toggle in every sub-menu: a second press brings back the unshifted half.
TEST(SystemMapButtonScreen, shiftTogglesWithEachPress) {
    // The last entry reads differently from the first two. Inputs and Customs redraw the same rows
    // with other numbers, so their first cell goes from 1 to 11. User Def Aux shows both halves in
    // one table, and SHIFT there moves the current row by ten: row 0 to row 10, read as 11.
    const struct {
        const char* what;
        std::function<void(MapButtonsFixture&)> open;
        std::function<QString(MapButtonsFixture&)> firstRow;
        const char* shifted;
        const char* unshifted;
    } cases[] = {
        {"Inputs", [](MapButtonsFixture&) {},
         [](MapButtonsFixture& t) { return t.table(MapButtonsPage::INPUTS)->item(0, 0)->text(); }, "11", "1"},
        {"Customs on bus 4", [](MapButtonsFixture& t) { t.customsBus(4); },
         [](MapButtonsFixture& t) { return t.table(MapButtonsPage::CUSTOMS)->item(0, 0)->text(); }, "11", "1"},
        {"User Def Aux", [](MapButtonsFixture& t) { t.subMenu(MapButtonsPage::USER_DEF_AUX); },
         [](MapButtonsFixture& t) { return QString::number(t.table(MapButtonsPage::USER_DEF_AUX)->currentRow() + 1); },
         "11", "1"},
    };
    for (const auto& c : cases) {
        MapButtonsFixture t;
        c.open(t);
        ASSERT_TRUE(t.rig.pressToolBar(kMapButtonsShift)) << c.what;
        // C at the place of the SHIFT entry means that it is lit, E that it is enabled and not
        // lit. The lamp and the row are both checked after each press, since they could drift
        // apart.
        EXPECT_EQ(t.rig.toolBarStates()[kMapButtonsShift], 'C') << c.what;
        EXPECT_EQ(c.firstRow(t), QString::fromLatin1(c.shifted)) << c.what;
        ASSERT_TRUE(t.rig.pressToolBar(kMapButtonsShift)) << c.what;
        EXPECT_EQ(t.rig.toolBarStates()[kMapButtonsShift], 'E') << c.what;
        EXPECT_EQ(c.firstRow(t), QString::fromLatin1(c.unshifted)) << c.what;
    }
}

// SHIFT is one button for every sub-menu and bus: it shows the half that is shown, whatever was shown before, so its
// first press brings the other half.
TEST(SystemMapButtonScreen, shiftShowsTheShownHalf) {
    // The expected lamp is checked before the press and the outcome after it. If the lamp still
    // carried the state of the sub-menu or bus shown before, the first press would merely correct
    // it and the rows would not move.
    const struct {
        const char* what;
        std::function<void(MapButtonsFixture&)> enter;
        char shift;
        std::function<QString(MapButtonsFixture&)> afterPress;
        const char* shows;
    } cases[] = {
        {"User Def Aux after Inputs left shifted, the list on row 1",
         [](MapButtonsFixture& t) {
             t.rig.pressToolBar(kMapButtonsShift);
             t.subMenu(MapButtonsPage::USER_DEF_AUX);
         },
         'E', [](MapButtonsFixture& t) { return QString::number(t.table(MapButtonsPage::USER_DEF_AUX)->currentRow()); },
         "10"},
        {"User Def Aux left on row 16, Inputs unshifted",
         [](MapButtonsFixture& t) {
             t.subMenu(MapButtonsPage::USER_DEF_AUX);
             // Row 15 lies in the second ten, so returning to this list must light SHIFT although
             // Inputs has none. The press then goes back by ten, from row 15 to row 5.
             t.selectRow(15, MapButtonsPage::USER_DEF_AUX);
             t.subMenu(MapButtonsPage::INPUTS);
             t.subMenu(MapButtonsPage::USER_DEF_AUX);
         },
         'C', [](MapButtonsFixture& t) { return QString::number(t.table(MapButtonsPage::USER_DEF_AUX)->currentRow()); },
         "5"},
        {"Customs bus 5 chosen after bus 4 was shifted",
         [](MapButtonsFixture& t) {
             // SHIFT is pressed for bus 4 and then another bus is accepted on the keypad. Bus 5
             // has not been shifted, so it opens on its first half and the lamp has to go out with
             // the change.
             t.customsBus(4);
             t.rig.pressToolBar(kMapButtonsShift);
             emit t.page->busListKeypad()->acceptButtonClicked(QVariant(5));
         },
         'E', [](MapButtonsFixture& t) { return t.table(MapButtonsPage::CUSTOMS)->item(0, 0)->text(); }, "11"},
    };
    for (const auto& c : cases) {
        MapButtonsFixture t;
        c.enter(t);
        EXPECT_EQ(t.rig.toolBarStates()[kMapButtonsShift], c.shift) << c.what;
        ASSERT_TRUE(t.rig.pressToolBar(kMapButtonsShift)) << c.what;
        EXPECT_EQ(c.afterPress(t), QString::fromLatin1(c.shows)) << c.what;
    }
}

// A bus chosen again on "Bus/List" comes back with its own SHIFT: row 0 shows button 11, and every press acts on
// button 11 (index 10), not on the unshifted button under it.
TEST(SystemMapButtonScreen, aBusChosenAgainActsOnTheShownHalf) {
    const struct {
        const char* what;
        std::function<void(MapButtonsFixture&)> act;
        std::vector<SentTriple> sends;
    } cases[] = {
        {"Un-map Button", [](MapButtonsFixture& t) { t.rig.pressButtonBar(kMapButtonsUnmapButton); },
         {sent("3,10", "CB_UnmapButton", "")}},
        {"Map System Function, Freeze",
         [](MapButtonsFixture& t) {
             t.rig.pressButtonBar(kMapButtonsMapSystem);
             // The title counts buttons from 1 and the triple from 0, so button 11 in the title
             // goes with index 10 in the value. Checking both catches a mix of the two halves
             // between display and action.
             EXPECT_TRUE(t.page->systemPopup()->title().endsWith(QStringLiteral("button 11")));
             // The system pop-up is passed both as the list and as the owner of side buttons. Side
             // 0 leaves its one list as it is, and row 1 is Freeze.
             MapButtonsFixture::pick(t.page->systemPopup(), t.page->systemPopup(), 0, 1);
         },
         {sent("3", "CB_MapButton", "10,0,1")}},
        {"Name",
         [](MapButtonsFixture& t) {
             t.rig.pressToolBar(kMapButtonsName);
             emit VirtualKeyboard::instance()->valueReady(QStringLiteral("SystemMapButtonScreenName"),
                                                          QStringLiteral("CUT"));
         },
         {sent("1,7,1", "CB_ShortName", "CUT")}},
        {"Description",
         [](MapButtonsFixture& t) {
             t.rig.pressToolBar(kMapButtonsDesc);
             emit VirtualKeyboard::instance()->valueReady(QStringLiteral("SystemMapButtonScreenDesc"),
                                                          QStringLiteral("CUT"));
         },
         {sent("1,7,1", "CB_DescButton", "CUT")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MapButtonsFixture t;
        // Button 1 of bus 3 does Freeze, button 11 PGM Cut.
        t.feed({{"3", "CB_MapButton", "0,0,1"}, {"3", "CB_MapButton", "10,1,7"}});
        t.subMenu(MapButtonsPage::CUSTOMS);
        // The path is bus 3, SHIFT, bus 4, bus 3 again. The detour through bus 4, which is not
        // shifted, makes the page restore the shifted half of bus 3 instead of just keeping what
        // was on screen.
        t.pickBus(3);
        ASSERT_TRUE(t.rig.pressToolBar(kMapButtonsShift));
        t.pickBus(4);
        t.pickBus(3);
        EXPECT_EQ(t.rig.toolBarStates()[kMapButtonsShift], 'C');
        EXPECT_EQ(t.table(MapButtonsPage::CUSTOMS)->item(0, 0)->text(), QStringLiteral("11"));
        // The row knob must agree with the row drawn. On Customs it reads 11 for the first shifted
        // button, whereas on Inputs the same row reads 12, because there the M/E button has taken
        // position 11.
        EXPECT_EQ(t.rig.knobButton(0)->value().toInt(), 11);
        t.rig.takeSent();
        c.act(t);
        EXPECT_EQ(t.rig.takeSent(), c.sends);
        VirtualKeyboard::instance()->hide();
    }
}

// The row knob's value walks the 22 panel positions: 11 is the M/E button of the unshifted half, 12 turns SHIFT on.
TEST(SystemMapButtonScreen, rowKnobWalksThePanelPositions) {
    MapButtonsFixture t;
    TouchButton* rowKnob = t.rig.knobButton(0);
    // Signals the knob's new value directly, so the walk can jump to the border between the halves
    // without turning through every step.
    emit rowKnob->valueChanged(QVariant(11));
    EXPECT_EQ(t.page->panelButtonPosition(), 11);
    EXPECT_EQ(t.table(MapButtonsPage::INPUTS)->currentRow(), 10);
    EXPECT_EQ(t.page->inputSelectPopup()->buttonText(), QStringLiteral("Button : M/E"));
    EXPECT_EQ(t.rig.toolBarStates()[kMapButtonsShift], 'E');
    // One step past the M/E button wraps to row 0 and turns SHIFT on by itself. The row drawn
    // first then carries number 11, though the position is 12. Going back to 11 must undo both, or
    // the M/E row would stand for button 71 instead of 61.
    emit rowKnob->valueChanged(QVariant(12));
    EXPECT_EQ(t.page->panelButtonPosition(), 12);
    EXPECT_EQ(t.table(MapButtonsPage::INPUTS)->currentRow(), 0);
    EXPECT_EQ(t.table(MapButtonsPage::INPUTS)->item(0, 0)->text(), QStringLiteral("11"));
    EXPECT_EQ(t.rig.toolBarStates()[kMapButtonsShift], 'C');
    emit rowKnob->valueChanged(QVariant(11));
    EXPECT_EQ(t.page->panelButtonPosition(), 11);
    EXPECT_EQ(t.rig.toolBarStates()[kMapButtonsShift], 'E');
}

// The M/E row has no key-fill cells: turning the row knob onto it from a touched Linear Key Fill cell brings the
// cursor to its Source/Cut cell, so the left-side source of button 61 is what gets mapped or cleared.
TEST(SystemMapButtonScreen, rowKnobLeavesTheKeyFillColumnOnTheMERow) {
    const struct {
        const char* what;
        std::function<void(MapButtonsFixture&)> act;
        std::vector<SentTriple> sends;
    } cases[] = {
        {"Un-map",
         [](MapButtonsFixture& t) { t.rig.pressToolBar(kMapButtonsUnmap); },
         {sent("61", "BusClearIMap", "1")}},
        {"Map and a source",
         [](MapButtonsFixture& t) {
             t.rig.pressToolBar(kMapButtonsMap);
             PopUpMapSelect* popup = t.page->inputSelectPopup();
             EXPECT_TRUE(popup->isVisible());
             EXPECT_TRUE(popup->title().startsWith(PopUpMapSelect::sksSourceTitle)) << popup->title().toStdString();
             // The title shows that the pop-up is about to map a source, and the button text shows
             // for which button. Had the cursor stayed in column 3 in name, the title would speak
             // of a fill.
             EXPECT_EQ(popup->buttonText(), QStringLiteral("Button : M/E"));
             emit popup->acceptButtonClicked(QVariant(0), QVariant(QStringLiteral("2 3 1 1")));
         },
         {sent("2 3 1 1", "AssignIBusMap", "61,1")}},
    };
    for (const auto& c : cases) {
        MapButtonsFixture t;
        CustomQTable* table = t.table(MapButtonsPage::INPUTS);
        QTableWidgetItem* fill = table->item(2, 3);
        ASSERT_NE(fill, nullptr);
        // The click goes to the viewport, because a Qt table receives mouse events there, and the
        // point from visualItemRect is in viewport coordinates. A real press is used so that
        // column 3 counts as touched by the operator.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualItemRect(fill).center());
        ASSERT_EQ(table->currentRow(), 2);
        ASSERT_EQ(table->currentColumn(), 3);
        // Knob 0 from button 3 to the M/E button, one detent at a time.
        for (int turn = 0; turn < 8; ++turn)
            t.rig.turnKnob(0, 1);
        // Eight steps from position 3 end on position 11, the M/E button. Row, column and the
        // second knob are all checked, since each is updated separately and the press that follows
        // relies on their agreeing.
        EXPECT_EQ(t.page->panelButtonPosition(), 11) << c.what;
        EXPECT_EQ(table->currentRow(), 10) << c.what;
        EXPECT_EQ(table->currentColumn(), 1) << c.what;
        EXPECT_EQ(t.rig.knobButton(1)->value().toInt(), 1) << c.what;
        t.rig.takeSent();
        c.act(t);
        EXPECT_EQ(t.rig.takeSent(), c.sends) << c.what;
    }
}

} // namespace

namespace {

// Every mapping chosen on a pop-up's own rows, as the operator picks it.
TEST(SystemMapButtonScreen, popUpRowsSendTheirTriples) {
    const struct {
        const char* what;
        std::function<void(MapButtonsFixture&)> act;
        std::vector<SentTriple> sends;
    } cases[] = {
        {"a test pattern as the source of button 2",
         [](MapButtonsFixture& t) {
             t.inputCell(1, 1);
             t.rig.pressToolBar(kMapButtonsMap);
             PopUpMapSelect* popup = t.page->inputSelectPopup();
             // Side button 2 shows the test patterns. The first row sends device "3", so the
             // device comes from the data behind the row and not from the row number.
             MapButtonsFixture::pick(popup, popup, 2, 0);
         },
         {sent("3", "AssignTPBusMap", "2,1")}},
        {"the third colour background as the fill of button 4",
         [](MapButtonsFixture& t) {
             t.inputCell(3, 3);
             t.rig.pressToolBar(kMapButtonsMap);
             PopUpMapSelect* popup = t.page->inputSelectPopup();
             EXPECT_TRUE(popup->title().startsWith(PopUpMapSelect::sksFillTitle));
             // Side button 3 shows the colour backgrounds, which count from 0, so the third one is
             // device "2". The button is row 3 plus 1, giving "4,1".
             MapButtonsFixture::pick(popup, popup, 3, 2);
         },
         {sent("2", "AssignLCBGBusMap", "4,1")}},
        {"STL BUF 1 on the Other page for the M/E button, shifted",
         [](MapButtonsFixture& t) {
             t.rig.pressToolBar(kMapButtonsShift);
             t.inputCell(10, 1);
             t.rig.pressToolBar(kMapButtonsMap);
             PopUpMapSelect* popup = t.page->inputSelectPopup();
             // The shifted M/E button is 71, and row 2 of the Other list carries device "35". Side
             // button 4 and SHIFT have to work together for this triple to come out.
             MapButtonsFixture::pick(popup, popup, 4, 2);
         },
         {sent("35", "AssignIMEReturnBusMap", "71,1")}},
        {"DSK Cut from the second transition table on the third button of bus 4",
         [](MapButtonsFixture& t) {
             t.customsBus(4);
             t.selectRow(2, MapButtonsPage::CUSTOMS);
             t.rig.pressButtonBar(1);
             PopupVirtualTableSelect* popup = t.page->transPopup();
             EXPECT_EQ(popup->rowCount(), 10);
             // Each transition table has ten rows, so row 9 of the second one is function 10 + 9 =
             // 19. The row alone would send function 9.
             MapButtonsFixture::pick(popup, popup, 2, 9);
         },
         {sent("4", "CB_MapButton", "2,1,19")}},
        {"All Cut from the first transition table after looking at the second",
         [](MapButtonsFixture& t) {
             t.customsBus(0);
             t.rig.pressButtonBar(1);
             PopupVirtualTableSelect* popup = t.page->transPopup();
             // The second table is opened and left again before the pick. If its offset of ten
             // stayed behind, row 1 of the first table would be sent as function 11 instead of 1.
             ASSERT_TRUE(PageRig::click(popup->sideButton(2)));
             MapButtonsFixture::pick(popup, popup, 1, 1);
         },
         {sent("0", "CB_MapButton", "0,1,1")}},
        {"M/E 2 Control from the system function list on the first button of bus 3",
         [](MapButtonsFixture& t) {
             t.customsBus(3);
             t.rig.pressButtonBar(kMapButtonsMapSystem);
             PopupVirtualTableSelect* popup = t.page->systemPopup();
             MapButtonsFixture::pick(popup, popup, 0, 3);
         },
         {sent("3", "CB_MapButton", "0,0,3")}},
        {"memory register 15, the second one defined, on the first button of bus 2",
         [](MapButtonsFixture& t) {
             // The registers are set before the pop-up is asked for and are cleared when this
             // function returns, after the pick. The list holds just the available ones, so row 1
             // is register 15 and the value must hold 15, not the row.
             const MapButtonsMemories memories{3, 15};
             t.customsBus(2);
             t.rig.pressButtonBar(2);
             MemorySelectPopup* popup = t.page->memoryPopup();
             EXPECT_TRUE(popup->title().endsWith(QStringLiteral("button 1")));
             MapButtonsFixture::pick(popup, popup, 0, 1);
         },
         {sent("2", "CB_MapButton", "0,2,15")}},
        {"no memory defined: no pop-up and nothing sent",
         [](MapButtonsFixture& t) {
             t.customsBus(2);
             t.rig.pressButtonBar(2);
             // An empty list would leave the operator with nothing to pick, so the pop-up must not
             // open at all. No registers are set up here, which is what the entry relies on.
             EXPECT_FALSE(t.page->memoryPopup()->isVisible());
         },
         {}},
        {"a user-defined aux source is stored, never sent",
         [](MapButtonsFixture& t) {
             t.subMenu(MapButtonsPage::USER_DEF_AUX);
             t.rig.pressButtonBar(4);
             AuxSourceSelectPopup* popup = t.page->auxSourcePopup();
             // The pick runs through the same pop-up steps as the others, but user lists live in
             // the local store. The empty list of triples is the whole point of this entry.
             MapButtonsFixture::pick(popup, popup, 3, 1);
         },
         {}},
    };
    for (const auto& c : cases) {
        MapButtonsFixture t;
        ASSERT_NE(t.page, nullptr);
        t.rig.takeSent();
        c.act(t);
        EXPECT_EQ(t.rig.takeSent(), c.sends) << c.what;
    }
}

// The five map pop-ups exist, hidden, from the start, and each one hides the knob bar while it is open.
TEST(SystemMapButtonScreen, mapPopupsAreBuiltWithThePageAndHideTheKnobBar) {
    MapButtonsFixture t;
    // The pop-ups have different classes, so they are held as plain widgets. They are shown
    // directly, without a press, because the bar must react to their visibility and not to the
    // button that opened them.
    const std::vector<std::pair<const char*, QWidget*>> popups = {{"input", t.page->inputSelectPopup()},
                                                                  {"memory", t.page->memoryPopup()},
                                                                  {"system", t.page->systemPopup()},
                                                                  {"trans", t.page->transPopup()},
                                                                  {"aux source", t.page->auxSourcePopup()}};
    for (const auto& [name, popup] : popups) {
        ASSERT_NE(popup, nullptr) << name;
        EXPECT_FALSE(popup->isVisible()) << name;
        popup->show();
        EXPECT_FALSE(t.page->knobsToolbar()->isVisible()) << name;
        popup->hide();
        EXPECT_TRUE(t.page->knobsToolbar()->isVisible()) << name;
    }
    // A pop-up closing while another page is active gives the page back its bar for its return.
    t.rig.showPage(getMenuScreen(MENU_SYSTEM));
    t.page->knobsToolbar()->hide();
    // The slot is called by hand to play a pop-up that closes after the operator has gone to
    // another page.
    t.page->onPopUpVisibleChange(false);
    // isHidden tells whether the bar itself was hidden by a call. isVisible would be false here in
    // any case, since the page around the bar is not on display, so it can be used again only
    // after the page has returned.
    EXPECT_FALSE(t.page->knobsToolbar()->isHidden());
    ASSERT_EQ(t.rig.showPage(getMenuScreen(MENU_SYSTEM_MAP_BUTTONS)), t.page);
    EXPECT_TRUE(t.page->knobsToolbar()->isVisible());
}

// The input select pop-up goes back to its Sources list, first row, when the page hides and when the cursor lands
// on the M/E row's key fill: its side button and the list it shows must agree, or a test pattern number would be
// mapped as an input.
TEST(SystemMapButtonScreen, inputPopupReturnsToItsSourcesList) {
    const struct {
        const char* what;
        std::function<void(MapButtonsFixture&)> reset;
    } cases[] = {
        {"the page hidden and shown again",
         [](MapButtonsFixture& t) {
             t.rig.showPage(getMenuScreen(MENU_SYSTEM));
             // The page is taken again from what the rig returns, so a failed return shows as null
             // at the assertion in the loop.
             t.page = dynamic_cast<MapButtonsPage*>(t.rig.showPage(getMenuScreen(MENU_SYSTEM_MAP_BUTTONS)));
         }},
        {"the M/E row's key fill reported as the current cell",
         [](MapButtonsFixture& t) { t.page->updateTableSelectedState(10, 3, 0, 1); }},
    };
    for (const auto& c : cases) {
        MapButtonsFixture t;
        PopUpMapSelect* popup = t.page->inputSelectPopup();
        t.rig.pressToolBar(kMapButtonsMap);
        ASSERT_TRUE(popup->isVisible()) << c.what;
        ASSERT_TRUE(PageRig::click(popup->sideButton(2))) << c.what;
        // Side buttons count from 1 and lists from 0, so button 2 goes with list 1. Both are
        // checked again after the reset, because either could go back without the other.
        ASSERT_EQ(popup->shownList(), 1) << c.what;
        c.reset(t);
        ASSERT_NE(t.page, nullptr) << c.what;
        EXPECT_FALSE(popup->isVisible()) << c.what;
        t.rig.pressToolBar(kMapButtonsMap);
        EXPECT_EQ(popup->selectedSideButton(), 1) << c.what;
        EXPECT_EQ(popup->shownList(), 0) << c.what;
        EXPECT_EQ(popup->rowCount(), popup->listItems(0).size()) << c.what;
        t.rig.takeSent();
        // No side button is signalled, so the property depends on the list the page still believes
        // in. If that were the test patterns, the property would not be AssignIBusMap although the
        // Sources list is shown.
        emit popup->acceptButtonClicked(QVariant(0), QVariant(QStringLiteral("1 2 1 1")));
        const std::vector<SentTriple> sends = t.rig.takeSent();
        ASSERT_EQ(sends.size(), 1u) << c.what;
        EXPECT_EQ(sends.front().property, QStringLiteral("AssignIBusMap")) << c.what;
    }
}

// A sub-menu the page does not offer loads and shows nothing and leaves one trace line per step that met it: the
// time, the source file, the function and the number.
TEST(SystemMapButtonScreen, anUnofferedSubMenuWritesTheUnhandledCaseLines) {
    MapButtonsFixture t;
    // Capturing starts once the page stands, so messages from its construction do not count.
    MessageCapture capture;
    t.page->setSubMenuSelection(MapButtonsPage::AUX_OUTPUTS);
    // The captured group is the name of the function that wrote the line. The anchors make the
    // whole line match, time to milliseconds included, and the closing 2 is the number of the
    // sub-menu asked for.
    const QRegularExpression line(
        QStringLiteral(R"(^\d\d:\d\d:\d\d\.\d{3} \S*SystemMapButtonScreen\.cpp (\w+): unhandled case in switch: 2$)"));
    QStringList functions;
    for (const std::string& message : capture.Messages()) {
        const QRegularExpressionMatch match = line.match(QString::fromStdString(message));
        if (match.hasMatch())
            functions << match.captured(1);
    }
    // Comparing the complete list fixes the number of lines and their order: loading first, then
    // showing. Messages that do not fit the pattern are passed over.
    EXPECT_EQ(functions, QStringList({QStringLiteral("loadTable"), QStringLiteral("showSelectedTable")}))
        << capture.All();
    for (MapButtonsPage::eMapToolbarShown shown :
         {MapButtonsPage::INPUTS, MapButtonsPage::CUSTOMS, MapButtonsPage::USER_DEF_AUX})
        EXPECT_FALSE(t.table(shown)->isVisible()) << shown;
    // Its bars are blank: a tool-bar press does nothing, a button-bar press hides the pop-ups and leaves a line.
    QWidget* popup = t.page->inputSelectPopup();
    popup->show();
    // The clicked signal is emitted on the buttons themselves, since the bars are blank for this
    // sub-menu. The pop-up is shown beforehand to tell the two handlers apart: the tool bar leaves
    // it alone and the button bar hides it.
    emit t.rig.toolBarButton(kMapButtonsMap)->clicked(true);
    EXPECT_TRUE(popup->isVisible());
    emit t.rig.buttonBarButton(kMapButtonsUnmapButton)->clicked(true);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_NE(capture.All().find("onHorizButtonBarClicked: unhandled case in switch: 2"), std::string::npos)
        << capture.All();
}

// The five map pop-ups open inside the page, so the window's title and prompt stay readable.
TEST(SystemMapButtonScreen, embeddedPopupsOpenInsideThePage) {
    MapButtonsFixture t;
    // Without a register the memory pop-up would not open. The object lives as long as the page
    // here, because one page serves all five entries.
    const MapButtonsMemories memories{3};
    const std::vector<std::pair<const char*, std::function<QWidget*(MapButtonsFixture&)>>> cases = {
        {"input",
         [](MapButtonsFixture& t) {
             t.rig.pressToolBar(kMapButtonsMap);
             return static_cast<QWidget*>(t.page->inputSelectPopup());
         }},
        {"memory",
         [](MapButtonsFixture& t) {
             t.customsBus(2);
             t.rig.pressButtonBar(2);
             return static_cast<QWidget*>(t.page->memoryPopup());
         }},
        {"trans",
         [](MapButtonsFixture& t) {
             t.customsBus(2);
             t.rig.pressButtonBar(1);
             return static_cast<QWidget*>(t.page->transPopup());
         }},
        {"system",
         [](MapButtonsFixture& t) {
             t.customsBus(2);
             t.rig.pressButtonBar(kMapButtonsMapSystem);
             return static_cast<QWidget*>(t.page->systemPopup());
         }},
        {"aux source",
         [](MapButtonsFixture& t) {
             t.subMenu(MapButtonsPage::USER_DEF_AUX);
             t.rig.pressButtonBar(4);
             return static_cast<QWidget*>(t.page->auxSourcePopup());
         }},
    };
    // Both rectangles are mapped to the coordinates of the window before they are compared. A
    // widget's own geometry is relative to its parent and could not be compared with the page's
    // place directly.
    const QRect page(t.page->mapTo(t.page->window(), QPoint(0, 0)), t.page->size());
    for (const auto& [name, open] : cases) {
        QWidget* popup = open(t);
        ASSERT_TRUE(popup->isVisible()) << name;
        // The parent and the position are checked separately: a child can still stick out of its
        // parent, and a separate window can happen to lie over the page.
        EXPECT_EQ(popup->parentWidget(), t.page) << name;
        const QRect shown(popup->mapTo(t.page->window(), QPoint(0, 0)), popup->size());
        EXPECT_TRUE(page.contains(shown)) << name;
        popup->hide();
    }
}

// A button mapped to a key transition reopens the pop-up on that table and row.
TEST(SystemMapButtonScreen, transPopupOpensOnTheMappedFunction) {
    // Function 19 opens the second table on row 9, function 7 the first on row 7. A system mapping
    // such as "0,0,3" must not be read as transition 3, and 25 is beyond the 20 functions of both
    // tables, so each of these falls back to the first table and its first row.
    const struct {
        const char* mapping;
        int side;
        int row;
    } cases[] = {{"0,1,19", 2, 9}, {"0,1,7", 1, 7}, {"0,0,3", 1, 0}, {"0,1,25", 1, 0}};
    for (const auto& c : cases) {
        MapButtonsFixture t;
        t.customsBus(4);
        t.rig.report("4", "CB_MapButton", QString::fromLatin1(c.mapping));
        t.rig.pressButtonBar(1);
        PopupVirtualTableSelect* popup = t.page->transPopup();
        EXPECT_EQ(popup->selectedSideButton(), c.side) << c.mapping;
        EXPECT_EQ(popup->rowCount(), 10) << c.mapping;
        EXPECT_EQ(popup->table()->currentRow(), c.row) << c.mapping;
    }
}

// The system function pop-up lists the seven functions under its one side button and opens on the mapped one; a
// reported function it does not list selects none of them, so the table stays on the first row it shows with.
TEST(SystemMapButtonScreen, systemPopupOpensOnTheMappedFunction) {
    // Functions 0 to 6 are listed, and the row equals the function. A transition mapping "0,1,5"
    // must not select row 5 just because the last field fits, and 9 is past the end of the list;
    // both leave row 0 current.
    const struct {
        const char* mapping;
        int row;
    } cases[] = {{"0,0,4", 4}, {"0,0,6", 6}, {"0,1,5", 0}, {"0,0,9", 0}};
    for (const auto& c : cases) {
        MapButtonsFixture t;
        t.customsBus(4);
        t.rig.report("4", "CB_MapButton", QString::fromLatin1(c.mapping));
        t.rig.pressButtonBar(kMapButtonsMapSystem);
        PopupVirtualTableSelect* popup = t.page->systemPopup();
        ASSERT_TRUE(popup->isVisible()) << c.mapping;
        EXPECT_EQ(popup->selectedSideButton(), 1) << c.mapping;
        EXPECT_TRUE(popup->sideButton(1)->isVisible()) << c.mapping;
        // The pop-up class can show several side buttons, and here one category is enough, so the
        // unused ones have to be hidden and not merely left without a list.
        EXPECT_FALSE(popup->sideButton(2)->isVisible()) << c.mapping;
        ASSERT_EQ(popup->rowCount(), 7) << c.mapping;
        QStringList last;
        popup->getRowText(6, &last);
        EXPECT_EQ(last.value(0), QStringLiteral("M/E 2 Custom")) << c.mapping;
        EXPECT_EQ(popup->getRowValue(6), 6) << c.mapping;
        EXPECT_EQ(popup->table()->currentRow(), c.row) << c.mapping;
    }
}

// The aux source pop-up offers the M/E outputs and still buffers as its Other list; the rows the store is given.
TEST(SystemMapButtonScreen, auxSourcePopupOtherList) {
    MapButtonsFixture t;
    t.subMenu(MapButtonsPage::USER_DEF_AUX);
    // Row 3 is button 4 on screen and index 3 in the store. Both forms occur below: the title ends
    // in 4 and the store is asked for index 3.
    t.selectRow(3, MapButtonsPage::USER_DEF_AUX);
    t.rig.pressButtonBar(4);
    AuxSourceSelectPopup* popup = t.page->auxSourcePopup();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->title().endsWith(QStringLiteral("Button: 4")));
    ASSERT_TRUE(PageRig::click(popup->sideButton(4)));
    ASSERT_EQ(popup->rowCount(), AuxSourceSelectPopup::kOtherSources);
    // Samples both kinds in the Other list. The data is a text of four numbers that the page hands
    // on to the store, so the spacing and the order of the numbers belong to the contract between
    // the two.
    const struct {
        int row;
        const char* text;
        const char* data;
    } rows[] = {{0, "PROGRAM", "0 8 0 1"}, {2, "CLNFEED", "0 8 2 1"}, {8, "M/E2 CLN", "0 8 8 1"},
                {11, "STL BUF 3", "32 14 2 0"}};
    for (const auto& r : rows) {
        QStringList texts;
        popup->getRowText(r.row, &texts);
        EXPECT_EQ(texts.value(0), QString::fromLatin1(r.text)) << r.row;
        EXPECT_EQ(popup->getRowData(r.row).toString(), QString::fromLatin1(r.data)) << r.row;
    }
    EXPECT_EQ(popup->button(VirtualTableKeypad::ApplyButton)->text(), QStringLiteral("Assign"));
    // The clean feed goes to the store for button 4 of the current list and shows in its row.
    AuxUserDefined* store = getAuxUserDefined();
    ASSERT_NE(store, nullptr);
    // The store keeps using this object after the call, and the object is local. It is therefore
    // detached at the end of the test, after the list has been cleared and before the object goes
    // out of scope.
    FakeUserListServices services;
    store->SetServices(&services);
    popup->selectRow(2, true);
    ASSERT_TRUE(PageRig::click(popup->button(VirtualTableKeypad::ApplyButton)));
    // The store has its own short text for the source: the row reads CLNFEED and the button CLN.
    // Comparing with the table as well shows that the assignment was drawn in the row, without a
    // redraw asked for here.
    EXPECT_EQ(store->getButtonString(0, 3), QStringLiteral("CLN"));
    EXPECT_EQ(t.table(MapButtonsPage::USER_DEF_AUX)->item(3, 1)->text(), QStringLiteral("CLN"));
    // A test pattern is one number: the store takes it as pattern 7.
    ASSERT_TRUE(PageRig::click(popup->sideButton(2)));
    // Searches the list by its data, so the test does not depend on the order of the patterns. If
    // none carries 7 the result is -1, which the next assertion stops before it is used as a row.
    const int patternRow = [&] {
        for (int row = 0; row < popup->rowCount(); ++row)
            if (popup->getRowData(row).toInt() == 7)
                return row;
        return -1;
    }();
    ASSERT_GE(patternRow, 0);
    popup->selectRow(patternRow, true);
    ASSERT_TRUE(PageRig::click(popup->button(VirtualTableKeypad::ApplyButton)));
    EXPECT_EQ(store->getButtonString(0, 3), QStringLiteral("TP7"));
    // The store outlives this test, so the button assigned above is cleared again, and this is
    // done while the services are still attached.
    store->unassignAllButtons(0);
    store->SetServices(nullptr);
}

// Of the selected Inputs row only the current column's cell reads as highlighted (white) text.
TEST(SystemMapButtonScreen, inputTableDelegateHighlightsTheCurrentCell) {
    MapButtonsFixture t;
    CustomQTable* table = t.table(MapButtonsPage::INPUTS);
    auto* delegate = qobject_cast<InputTableDelegate*>(table->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    // Makes row 2, column 3 the current cell. The expectations below all follow from that: the
    // same cell is white whether or not Qt calls it selected, the other cell of the row is black
    // when selected, and other rows keep the palette.
    t.inputCell(2, 3);
    QStyleOptionViewItem selected;
    selected.state = QStyle::State_Selected;
    // The colour of an untouched option, used as the expected value wherever the delegate should
    // change nothing.
    const QColor plain = selected.palette.color(QPalette::Active, QPalette::HighlightedText);
    const struct {
        int row;
        int column;
        QStyle::StateFlag state;
        bool selected;
        QColor text;
    } cases[] = {{2, 3, QStyle::State_Selected, true, Colors::white},
                 {2, 1, QStyle::State_Selected, true, Colors::black},
                 // The current cell is disabled, so Qt paints it unselected; it is still drawn selected.
                 {2, 3, QStyle::State_None, true, Colors::white},
                 {2, 1, QStyle::State_None, false, plain},
                 {4, 3, QStyle::State_None, false, plain}};
    for (const auto& c : cases) {
        QStyleOptionViewItem option;
        option.state = c.state;
        // Asks the delegate for the options it would paint with, so state and colours can be
        // compared without drawing and reading pixels.
        const QStyleOptionViewItem cell = delegate->cellOption(option, table->model()->index(c.row, c.column));
        EXPECT_EQ(bool(cell.state & QStyle::State_Selected), c.selected) << c.row << "," << c.column;
        EXPECT_EQ(cell.palette.color(QPalette::Active, QPalette::HighlightedText), c.text) << c.row << "," << c.column;
        // Both colour groups are checked, because Qt switches to the inactive one when the window
        // loses the focus and the text must not change then.
        EXPECT_EQ(cell.palette.color(QPalette::Inactive, QPalette::HighlightedText), c.text) << c.row << "," << c.column;
    }
    const QStyleOptionViewItem current = delegate->cellOption(selected, table->model()->index(2, 3));
    // The current cell is disabled, and Qt takes the colours of disabled cells from the Disabled
    // group. Setting the highlight in the active group alone would leave this cell in the grey of
    // a disabled one.
    EXPECT_EQ(current.palette.color(QPalette::Disabled, QPalette::Highlight), Colors::blue);
    // Column 0 keeps the table's own colours.
    const QStyleOptionViewItem number = delegate->cellOption(selected, table->model()->index(2, 0));
    EXPECT_EQ(number.palette, selected.palette);
}

// The Customs name labels take the highlighted text colour on the selected row only.
// Leaving the page and coming back keeps the sub-menu's title detail and prompt, whichever sub-menu was shown.
TEST(SystemMapButtonScreen, titleAndPromptStayWithTheSubMenuWhenThePageReturns) {
    const struct {
        MapButtonsPage::eMapToolbarShown subMenu;
        const char* title;
        const char* prompt;
    } cases[] = {
        {MapButtonsPage::INPUTS, "System Menu > Map Buttons: Inputs", "Select a panel button, then map a source to it"},
        {MapButtonsPage::CUSTOMS, "System Menu > Map Buttons",
         "Select a Bus. Review mapping or select a button and map a Custom Category."},
    };
    for (const auto& c : cases) {
        MapButtonsFixture t;
        t.subMenu(c.subMenu);
        // The first round checks the texts after the sub-menu was chosen, then leaves the page and
        // returns; the second checks them after the return. The assertion also confirms that the
        // rig brings back the same page and not a new one.
        for (int visit = 0; visit < 2; ++visit) {
            EXPECT_EQ(t.rig.title(), QString::fromLatin1(c.title)) << visit;
            EXPECT_EQ(t.rig.prompt(), QString::fromLatin1(c.prompt)) << visit;
            t.rig.showPage(getMenuScreen(MENU_SYSTEM));
            ASSERT_EQ(t.rig.showPage(getMenuScreen(MENU_SYSTEM_MAP_BUTTONS)), t.page);
        }
    }
}

// The name shown in a row's Name cell is a disabled label; a touch on it still reaches its cell and selects the row.
TEST(SystemMapButtonScreen, aTouchOnANameSelectsItsRow) {
    MapButtonsFixture t;
    t.customsBus(1);
    CustomQTable* table = t.table(MapButtonsPage::CUSTOMS);
    // Row 3 is touched first, so that row 0, which may be current from the start, is reached by a
    // real change. Each touch is aimed at the middle of the label itself, not at the table.
    for (const int row : {3, 0, 7}) {
        auto* label = qobject_cast<QLabel*>(table->cellWidget(row, 1));
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->isEnabled()) << row;
        QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, label->rect().center());
        EXPECT_EQ(table->currentRow(), row);
    }
}

TEST(SystemMapButtonScreen, customButtonDelegateColoursTheNameLabels) {
    MapButtonsFixture t;
    t.customsBus(0);
    CustomQTable* table = t.table(MapButtonsPage::CUSTOMS);
    ASSERT_NE(qobject_cast<CustomButtonDelegate*>(table->itemDelegate()), nullptr);
    ASSERT_NE(qobject_cast<CustomButtonDelegate*>(t.table(MapButtonsPage::USER_DEF_AUX)->itemDelegate()), nullptr);
    t.selectRow(2, MapButtonsPage::CUSTOMS);
    // The delegate colours the labels while it paints, and grab paints at once. Without it the
    // labels would still have their former colours, as no paint event has run since the selection
    // changed.
    table->grab();
    const QColor highlighted = table->palette().color(QPalette::Active, QPalette::HighlightedText);
    const QColor normal = Colors::white;
    // If the two colours were equal, the checks below could not tell a selected row from the
    // others.
    ASSERT_NE(highlighted, normal);
    auto labelText = [&](int row) {
        return qobject_cast<QLabel*>(table->cellWidget(row, 1))->palette().color(QPalette::WindowText);
    };
    EXPECT_EQ(labelText(2), highlighted);
    EXPECT_EQ(labelText(0), normal);
    // Moves the selection back, to show that the row left behind loses the highlighted colour and
    // does not keep it.
    t.selectRow(0, MapButtonsPage::CUSTOMS);
    table->grab();
    EXPECT_EQ(labelText(0), highlighted);
    EXPECT_EQ(labelText(2), normal);
}

} // namespace

namespace {

// A press on the number column puts the cursor back on the input column of the pressed row; that cell is then the
// current one, selectable but not enabled, and the cell it left is enabled again.
TEST(SystemMapButtonScreen, numberColumnPressReturnsToTheInputColumn) {
    // The cursor starts on row 0 in the given column and the press lands on the number in column
    // 0. Column 3 with row 6 shows that the column is remembered: the cursor ends on the key fill
    // of button 7 and not on its source.
    const struct {
        int column;
        int row;
    } cases[] = {{1, 4}, {3, 6}, {1, 10}};
    for (const auto& c : cases) {
        MapButtonsFixture t;
        CustomQTable* table = t.table(MapButtonsPage::INPUTS);
        t.inputCell(0, c.column);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table->visualItemRect(table->item(c.row, 0)).center());
        // The M/E row has no key fill, so its target is column 1 whichever column the cursor came
        // from.
        const int column = c.row == 10 ? 1 : c.column;
        EXPECT_EQ(table->currentRow(), c.row) << c.row;
        EXPECT_EQ(table->currentColumn(), column) << c.row;
        // The flags are compared as a whole, so an extra one would fail too. The current cell is
        // selectable without being enabled, and the cell left behind has to be given its enabled
        // flag back or it could not be pressed again.
        EXPECT_EQ(table->item(c.row, column)->flags(), Qt::ItemIsSelectable) << c.row;
        EXPECT_EQ(table->item(0, c.column)->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled) << c.row;
        EXPECT_EQ(t.page->panelButtonPosition(), c.row + 1) << c.row;
    }
}

} // namespace

namespace {

// The two captions keep the page's font and text colour; only their background takes the palette's mid tone, and
// their text is centred across the label.
TEST(SystemMapButtonScreen, captionsTakeThePaletteMidTone) {
    MapButtonsFixture t;
    for (const char* text : {"Select\nButton", "Select\nInput"}) {
        QLabel* caption = nullptr;
        // Just the page's direct children are searched. The pop-ups inside the page can hold
        // labels of their own, which this keeps out of the search.
        for (QLabel* label : t.page->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (label->text() == QLatin1String(text))
                caption = label;
        ASSERT_NE(caption, nullptr) << text;
        EXPECT_TRUE(caption->autoFillBackground()) << text;
        // The background is named by its role and not by a fixed colour, so it follows the
        // palette. It is painted only because autoFillBackground is on, hence the check of both.
        EXPECT_EQ(caption->backgroundRole(), QPalette::Mid) << text;
        EXPECT_EQ(caption->alignment(), Qt::AlignHCenter) << text;
        EXPECT_EQ(caption->font(), t.page->font()) << text;
        EXPECT_EQ(caption->palette().color(QPalette::WindowText), t.page->palette().color(QPalette::WindowText))
            << text;
    }
}

} // namespace

namespace {

// The three list keypads belong to the page and open, as pressed, with their titles, rows and accept buttons.
TEST(SystemMapButtonScreen, listKeypadsBelongToThePage) {
    // The row counts match the enumerations: 13 buses and 4 user lists. The two bus keypads share
    // their rows and accept text and differ in the title, while the user list title ends with the
    // name of the list being edited.
    const struct {
        const char* what;
        std::function<VirtualTableKeypad*(MapButtonsFixture&)> open;
        const char* title;
        int rows;
        const char* accept;
    } cases[] = {
        {"Bus/List",
         [](MapButtonsFixture& t) {
             // No bus is chosen here, so the keypad must also open straight after the sub-menu is
             // entered.
             t.subMenu(MapButtonsPage::CUSTOMS);
             t.rig.pressToolBar(0);
             return t.page->busListKeypad();
         },
         "Select Custom Bus\nor List to define", 13, "Select"},
        {"Customs Copy List",
         [](MapButtonsFixture& t) {
             t.subMenu(MapButtonsPage::CUSTOMS);
             t.rig.pressToolBar(7);
             return t.page->copyFromKeypad();
         },
         "Select Custom Bus\nor List to Copy from", 13, "Select"},
        {"User Def Aux Copy List",
         [](MapButtonsFixture& t) {
             t.subMenu(MapButtonsPage::USER_DEF_AUX);
             t.rig.pressToolBar(7);
             return t.page->userListCopyKeypad();
         },
         "Select User List\nto Copy from:\nUser 1", 4, "Copy"},
    };
    for (const auto& c : cases) {
        MapButtonsFixture t;
        VirtualTableKeypad* keypad = c.open(t);
        ASSERT_NE(keypad, nullptr) << c.what;
        EXPECT_TRUE(keypad->isVisible()) << c.what;
        EXPECT_EQ(keypad->parentWidget(), t.page) << c.what;
        EXPECT_EQ(keypad->title(), QString::fromLatin1(c.title)) << c.what;
        EXPECT_EQ(keypad->rowCount(), c.rows) << c.what;
        EXPECT_EQ(keypad->button(VirtualTableKeypad::ApplyButton)->text(), QString::fromLatin1(c.accept)) << c.what;
        keypad->hide();
    }
}

} // namespace

namespace {

// A Customs map pop-up stays up after its Apply: the frame taking the operator's own pick is not a remap made
// elsewhere, so a second pick goes to the same button. A remap by another client after it still closes it unsent.
TEST(SystemMapButtonScreen, aMapPopUpStaysUpOverTheFramesAnswerToItsOwnApply) {
    const struct {
        const char* what;
        int bar;
        std::function<VirtualTableKeypad*(MapButtonsPage*)> popup;
        // These are rows, and the expected values below them hold functions. For the first two
        // pop-ups the numbers agree; for the register picker rows 0 and 1 stand for registers 3
        // and 15.
        int first, second;
        const char *firstSent, *secondSent;
    } cases[] = {
        {"Map Trans", 1, [](MapButtonsPage* p) -> VirtualTableKeypad* { return p->transPopup(); }, 3, 5, "0,1,3",
         "0,1,5"},
        {"Map System Function", kMapButtonsMapSystem,
         [](MapButtonsPage* p) -> VirtualTableKeypad* { return p->systemPopup(); }, 2, 4, "0,0,2", "0,0,4"},
        {"register picker", 2, [](MapButtonsPage* p) -> VirtualTableKeypad* { return p->memoryPopup(); }, 0, 1,
         "0,2,3", "0,2,15"},
    };
    for (const auto& c : cases) {
        // Every pop-up is tried twice. The first round plays the frame's answer alone and picks
        // again; the second adds a remap by somebody else and ends once the pop-up has closed.
        for (const bool elsewhere : {false, true}) {
            MapButtonsFixture t;
            const MapButtonsMemories memories{3, 15};
            t.customsBus(0);
            // The button starts out on function 7, so the first pick is a real change and its
            // answer is a report that differs from the mapping the pop-up was opened with.
            t.rig.report("0", "CB_MapButton", "0,1,7");
            ASSERT_TRUE(t.rig.pressButtonBar(c.bar)) << c.what;
            VirtualTableKeypad* popup = c.popup(t.page);
            t.rig.takeSent();
            MapButtonsFixture::pick(popup, nullptr, 0, c.first);
            EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>{sent("0", "CB_MapButton", c.firstSent)}) << c.what;
            // Plays back the very value just sent, as the frame does when it accepts a pick. The
            // page has to recognise it as its own, otherwise the changed mapping would close the
            // pop-up.
            t.rig.report("0", "CB_MapButton", QString::fromLatin1(c.firstSent));
            if (elsewhere)
                t.rig.report("0", "CB_MapButton", "0,1,8");
            // A single report decides the outcome: after "0,1,8", which matches none of the picks,
            // the pop-up is gone; without it the pop-up is still there.
            EXPECT_EQ(popup->isVisible(), !elsewhere) << c.what << " elsewhere " << elsewhere;
            if (elsewhere)
                continue;
            // The second pick needs no new press on the button bar. It goes to button index 0
            // again, and exactly one triple must come out, with nothing left over from the first
            // pick.
            MapButtonsFixture::pick(popup, nullptr, 0, c.second);
            EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>{sent("0", "CB_MapButton", c.secondSent)}) << c.what;
        }
    }
}

} // namespace
