// A page's pop-ups, keypads, lists and questions close with the page: each is opened by real presses, the panel
// then moves to another page by a hold (the menu request the panel sends), and neither a press where the pop-up
// stood nor the page shown again for another item finds it open.
#include "gui/controls/ConnectorCard.h"
#include "gui/controls/FrameSlot.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/PopUpOutputFormat.h"
#include "gui/controls/PopUpTypeSelect.h"
#include "gui/controls/VirtualIPAddrKeypad.h"
#include "gui/controls/VirtualKeypad.h"
#include "gui/controls/VirtualTableKeypad.h"
#include "gui/controls/VirtualTimeKeypad.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/color/ColorPickerPopUp.h"
#include "gui/menus/color/ColorPickerWheel.h"
#include "gui/menus/inputs/SystemInputSetupScreen.h"
#include "gui/menus/inputs/SystemInputSubScreen.h"
#include "gui/menus/keyer/KeysScreen.h"
#include "gui/menus/memory/MemoryScreen.h"
#include "gui/menus/outputs/SystemAuxUOCScreen.h"
#include "gui/menus/outputs/SystemOutputSetupScreen.h"
#include "gui/menus/screens/ScreensScreen.h"
#include "gui/menus/setup/SystemComSetupScreen.h"
#include "gui/menus/setup/SystemUserScreen.h"
#include "gui/menus/wipe/WipesScreen.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/messages/MessageWindow.h"

#include "gui_menus/DveRig.h"
#include "support/ReportedFormat.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The panel's holds: memory FUNCTION shows the memory page, MIX the transition page.
const char* const kPopUpsMemoryHold = "Memory Menu";
const char* const kPopUpsMixHold = "Transition Menu";
const char* const kPopUpsOutSetup = "System Menu > Out Setup";
// Out Setup rows of the frame below: the M/E card's six outputs, then slot 11 outputs 1 and 2, slot 12 output 1.
constexpr int kPopUpsRowSlot11 = 6, kPopUpsRowSlot12 = 8;

// Registers 5, 7 and 9 stored, 7 selected; output cards in slots 11 and 12 beside an M/E card; DVE channel 1 feeds a
// keyer in picture-in-picture mode.
std::vector<ReportedTriple> pagePopUpsFrame() {
    return {
        {"All", "MEM_Info", "5,1,0,0,Five"},
        {"All", "MEM_Info", "7,1,0,0,Seven"},
        {"All", "MEM_Info", "9,1,0,0,Nine"},
        {"Num", "MEM_Action", "7"},
        {"", "ST_Slot", "8 2 0"},
        {"", "ST_MECard", "0 2 0 2"},
        {"6 9 1 1", "DVE_Assign", "61"},
        {"M/E 1, Key 2", "KY_PIPMode", "1"},
        {"Input", "MISC_Format", "1920x1080i @59.94,1280x720p @59.94"},
    };
}

class PopUpsRig : public DveRig {
public:
    PopUpsRig() {
        for (tag_sMemoryInfo& record : MemoryScreen::sMemInfo)
            record = tag_sMemoryInfo{};
        for (const ReportedTriple& r : pagePopUpsFrame())
            report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), QString::fromLatin1(r.value));
        // Both output cards ready, each output named and at 720p, with 1080i to choose instead.
        for (int card = 0; card < 2; ++card) {
            report(QString(), QStringLiteral("ST_Slot"), QStringLiteral("%1 2 3").arg(11 + card));
            report(QString(), QStringLiteral("ST_UOCCard"), QStringLiteral("%1 2 0 2").arg(card));
            for (int output = 1; output <= 2; ++output) {
                const QString device = QStringLiteral("3 %1 %2").arg(11 + card).arg(output);
                report(device, QStringLiteral("AUX_OutCardName"), QStringLiteral("Out %1").arg(2 * card + output));
                report(device, QStringLiteral("UOC_Format"), reportedFormatText("1280x720p @59.94"));
            }
        }
        takeSent();
    }

    template <class Page> Page* open(const QString& title, const QStringList& parameters = {}) {
        showPage(title, parameters);
        return pageAs<Page>();
    }
    // The output converter page of an Out Setup row, opened as the operator opens it.
    SystemAuxUOCScreen* openConverter(int row) {
        showPage(QString::fromLatin1(kPopUpsOutSetup));
        return selectRow(row) && pressToolBar(8) ? pageAs<SystemAuxUOCScreen>() : nullptr;
    }
    // A row of a table pop-up chosen and applied by real clicks.
    static bool applyRow(VirtualTableKeypad* table, int row) {
        if (table == nullptr || !table->isVisible())
            return false;
        table->selectRow(row, false);
        return click(table->button(VirtualTableKeypad::ApplyButton));
    }
    // Keys of a button keypad by their tags, by real clicks.
    static bool typeKeys(VirtualButtonKeypad* keypad, std::initializer_list<int> tags) {
        for (int tag : tags) {
            TouchButton* key = nullptr;
            for (TouchButton* b : keypad->gridButtons())
                key = b->tag().toInt() == tag ? b : key;
            if (!click(key))
                return false;
        }
        return true;
    }
    // The pop-up that `open` opens, with what opening it sent taken; null unless it is shown.
    QWidget* openPopUp(const std::function<QWidget*(PopUpsRig&)>& open) {
        QWidget* popUp = open(*this);
        takeSent();
        return popUp != nullptr && popUp->isVisible() ? popUp : nullptr;
    }
    // A touch on the colour wheel, which picks a colour for the page to send.
    static bool pickColour(ColorPickerPopUp* popUp) {
        if (popUp == nullptr || !popUp->isVisible())
            return false;
        QTest::mousePress(popUp, Qt::LeftButton, {}, popUp->wheel()->wheelCenter() + QPoint(80, 0));
        return true;
    }
    // The DVE page on channel 1 in its border sub-menu, border on, editing key frame 2 of two.
    DVEScreen* openDveBorder() {
        DVEScreen* page = show();
        if (page == nullptr)
            return nullptr;
        for (int keyFrame = 1; keyFrame <= 2; ++keyFrame)
            report(dveRigDevice(9, 1, keyFrame), QStringLiteral("DVEB_BorderMode"), QStringLiteral("1"));
        report(dveRigDevice(9, 1), QStringLiteral("DVEE_ChangeKeyframeTotal"), QStringLiteral("2"));
        if (!PageRig::click(page->mainSubMenuToolBox()->buttons().value(DVEScreen::SubMenuEffectSetup)))
            return nullptr;
        PageRig::click(page->keyFrameToolBox()->buttons().value(1));
        if (!page->keyFrameToolBox()->buttons().value(1)->isChecked() ||
            !PageRig::click(page->mainSubMenuToolBox()->buttons().value(DVEScreen::SubMenuBorderShadowOpacity)))
            return nullptr;
        return page;
    }
    static MessageWindow* question() { return qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup()); }
    static bool answer(const char* caption) {
        MessageWindow* popup = question();
        if (popup == nullptr || !popup->isVisible())
            return false;
        for (TouchButton* button : popup->buttons())
            if (button->isVisible() && button->text() == QLatin1String(caption))
                return click(button);
        return false;
    }
};

} // namespace

TEST(PagePopUps, aPanelHoldClosesThePopUpsOfThePageItHides) {
    const struct {
        const char* what;
        // Opens the page and the pop-up by real presses and answers the pop-up, null when that failed.
        std::function<QWidget*(PopUpsRig&)> open;
        // A press on the pop-up that would send; false when it cannot be pressed.
        std::function<bool(PopUpsRig&, QWidget*)> press;
        const char* hold;
        // The page shown again, for another item where it has one.
        std::function<bool(PopUpsRig&)> reopen;
    } cases[] = {
        {"Screens store keypad",
         [](PopUpsRig& r) -> QWidget* {
             auto* page = r.open<ScreensScreen>(QStringLiteral("Screens Menu"));
             return page != nullptr && r.pressToolBar(1) ? page->storeKeypad() : nullptr;
         },
         [](PopUpsRig&, QWidget* w) {
             return PopUpsRig::typeKeys(static_cast<VirtualKeypad*>(w), {1, 2, VirtualKeypad::Enter});
         },
         kPopUpsMemoryHold, [](PopUpsRig& r) { return r.open<ScreensScreen>(QStringLiteral("Screens Menu")) != nullptr; }},
        {"Screens recall table",
         [](PopUpsRig& r) -> QWidget* {
             auto* page = r.open<ScreensScreen>(QStringLiteral("Screens Menu"));
             return page != nullptr && r.pressToolBar(2) ? page->recallTable() : nullptr;
         },
         [](PopUpsRig&, QWidget* w) { return PopUpsRig::applyRow(static_cast<VirtualTableKeypad*>(w), 4); },
         kPopUpsMixHold, [](PopUpsRig& r) { return r.open<ScreensScreen>(QStringLiteral("Screens Menu")) != nullptr; }},
        {"Memory short-cut keypad",
         [](PopUpsRig& r) -> QWidget* {
             auto* page = r.open<MemoryScreen>(QStringLiteral("Memory Menu"));
             return page != nullptr && r.pressToolBar(8) && r.pressToolBar(6) ? page->shortcutKeypad() : nullptr;
         },
         [](PopUpsRig&, QWidget* w) { return PopUpsRig::applyRow(static_cast<VirtualTableKeypad*>(w), 3); },
         kPopUpsMixHold,
         [](PopUpsRig& r) {
             r.report(QStringLiteral("Num"), QStringLiteral("MEM_Action"), QStringLiteral("9"));
             return r.open<MemoryScreen>(QStringLiteral("Memory Menu")) != nullptr;
         }},
        {"wipe edge-type list",
         [](PopUpsRig& r) -> QWidget* {
             auto* page = r.open<WipesScreen>(QStringLiteral("Wipe Menu"), {QStringLiteral("M/E 1")});
             return page != nullptr && r.pressToolBar(3) ? page->edgeTypeSelect() : nullptr;
         },
         [](PopUpsRig&, QWidget* w) { return PopUpsRig::applyRow(static_cast<VirtualTableKeypad*>(w), 1); },
         kPopUpsMemoryHold,
         [](PopUpsRig& r) { return r.open<WipesScreen>(QStringLiteral("Wipe Menu"), {QStringLiteral("M/E 2")}) != nullptr; }},
        {"DVE border type list",
         [](PopUpsRig& r) -> QWidget* {
             DVEScreen* page = r.show();
             if (page == nullptr ||
                 !PageRig::click(page->mainSubMenuToolBox()->buttons().value(DVEScreen::SubMenuBorderShadowOpacity)))
                 return nullptr;
             return PageRig::click(page->borderToolBox()->buttons().value(0)) ? page->borderTypeKeypad() : nullptr;
         },
         [](PopUpsRig&, QWidget* w) { return PopUpsRig::applyRow(static_cast<VirtualTableKeypad*>(w), 3); },
         kPopUpsMemoryHold, [](PopUpsRig& r) { return r.show({QStringLiteral("Channel2")}) != nullptr; }},
        {"output converter format picker",
         [](PopUpsRig& r) -> QWidget* {
             SystemAuxUOCScreen* page = r.openConverter(kPopUpsRowSlot12);
             return page != nullptr && PageRig::click(page->outputBox()->buttons().value(0)) ? page->formatPopup()
                                                                                             : nullptr;
         },
         [](PopUpsRig&, QWidget* w) { return PopUpsRig::applyRow(static_cast<VirtualTableKeypad*>(w), 0); },
         kPopUpsMemoryHold, [](PopUpsRig& r) { return r.openConverter(kPopUpsRowSlot11) != nullptr; }},
        {"output converter Copy All Settings picker",
         [](PopUpsRig& r) -> QWidget* {
             SystemAuxUOCScreen* page = r.openConverter(kPopUpsRowSlot12);
             return page != nullptr && r.pressToolBar(7) ? page->copyPopup() : nullptr;
         },
         [](PopUpsRig&, QWidget* w) { return PopUpsRig::applyRow(static_cast<VirtualTableKeypad*>(w), 0); },
         kPopUpsMixHold, [](PopUpsRig& r) { return r.openConverter(kPopUpsRowSlot11) != nullptr; }},
        // Drawn inside its page: hidden with it, it would come back with it.
        {"communications address keypad",
         [](PopUpsRig& r) -> QWidget* {
             auto* page = r.open<SystemComSetupScreen>(QString::fromLatin1(getMenuScreen(MENU_SYSTEM_COMMUNICATIONS_SETUP)));
             return page != nullptr && r.pressToolBar(SystemComSetupScreen::kSetIPAddress) ? page->keypad() : nullptr;
         },
         [](PopUpsRig&, QWidget* w) {
             return PopUpsRig::typeKeys(static_cast<VirtualKeypad*>(w), {1, VirtualKeypad::Enter});
         },
         kPopUpsMemoryHold,
         [](PopUpsRig& r) {
             return r.open<SystemComSetupScreen>(QString::fromLatin1(getMenuScreen(MENU_SYSTEM_COMMUNICATIONS_SETUP))) != nullptr;
         }},
        // Drawn on the window beside the page.
        {"user preferences clock keypad",
         [](PopUpsRig& r) -> QWidget* {
             auto* page = r.open<SystemUserScreen>(QString::fromLatin1(getMenuScreen(MENU_SYSTEM_USER_PREFERENCES)));
             return page != nullptr && r.pressToolBar(0) ? page->clockKeypad() : nullptr;
         },
         [](PopUpsRig&, QWidget* w) {
             return PopUpsRig::typeKeys(static_cast<VirtualKeypad*>(w), {1, VirtualKeypad::Enter});
         },
         kPopUpsMixHold,
         [](PopUpsRig& r) {
             return r.open<SystemUserScreen>(QString::fromLatin1(getMenuScreen(MENU_SYSTEM_USER_PREFERENCES))) !=
                    nullptr;
         }},
        {"stills question",
         [](PopUpsRig& r) -> QWidget* {
             r.showPage(QStringLiteral("Stills Menu"));
             if (!r.pressToolBar(0) || !r.pressToolBar(8))
                 return nullptr;
             return PopUpsRig::question();
         },
         [](PopUpsRig&, QWidget*) { return PopUpsRig::answer("Yes"); }, kPopUpsMemoryHold,
         [](PopUpsRig& r) { return r.showPage(QStringLiteral("Stills Menu")) != nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PopUpsRig rig;
        QWidget* popUp = rig.openPopUp(c.open);
        ASSERT_NE(popUp, nullptr);

        ASSERT_NE(rig.showPage(QString::fromLatin1(c.hold)), nullptr);
        EXPECT_EQ(rig.title(), c.hold);
        EXPECT_FALSE(popUp->isVisible());
        EXPECT_FALSE(c.press(rig, popUp));
        EXPECT_TRUE(rig.takeSent().empty());

        ASSERT_TRUE(c.reopen(rig));
        rig.takeSent();
        EXPECT_FALSE(popUp->isVisible());
        EXPECT_FALSE(c.press(rig, popUp));
        EXPECT_TRUE(rig.takeSent().empty());
    }
}

// A notice of the frame's state belongs to nobody's page: a hold leaves it up.
TEST(PagePopUps, aFrameNoticeOutlivesThePage) {
    PopUpsRig rig;
    rig.showPage(QStringLiteral("Stills Menu"));
    rig.report(QString(), QStringLiteral("FrameStatus"), QStringLiteral("0"));
    ASSERT_TRUE(PopUpsRig::question()->isVisible());
    rig.showPage(QString::fromLatin1(kPopUpsMemoryHold));
    EXPECT_TRUE(PopUpsRig::question()->isVisible());
}

// The page stays up but the panel shows it for another keyer or bank, or the frame moves the DVE channel's edited key
// frame, or the panel chooses another channel: what was opened for the old item closes, and neither a press where it
// stood nor anything else sends to the new one.
TEST(PagePopUps, aPopUpClosesWhenItsPageMovesToAnotherItem) {
    const auto dveBorderColour = [](PopUpsRig& r) -> QWidget* {
        DVEScreen* page = r.openDveBorder();
        if (page == nullptr || !PageRig::click(page->borderToolBox()->buttons().value(1)))
            return nullptr;
        if (!PageRig::click(page->colorWheelButton()))
            return nullptr;
        return page->colorPickerPopUp();
    };
    const auto dveBorderType = [](PopUpsRig& r) -> QWidget* {
        DVEScreen* page = r.openDveBorder();
        return page != nullptr && PageRig::click(page->borderToolBox()->buttons().value(0)) ? page->borderTypeKeypad()
                                                                                             : nullptr;
    };
    const auto pickColour = [](QWidget* w) { return PopUpsRig::pickColour(static_cast<ColorPickerPopUp*>(w)); };
    const auto applyType = [](QWidget* w) { return PopUpsRig::applyRow(static_cast<VirtualTableKeypad*>(w), 2); };
    const auto oneKeyFrame = [](PopUpsRig& r) {
        r.report(dveRigDevice(9, 1), QStringLiteral("DVEE_ChangeKeyframeTotal"), QStringLiteral("1"));
        return r.dve() != nullptr && r.dve()->keyFrameToolBox()->buttons().value(0)->isChecked();
    };
    const auto channel2 = [](PopUpsRig& r) { return r.show({QStringLiteral("Channel2")}) != nullptr; };
    const struct {
        const char* what;
        // Opens the page and the pop-up by real presses, null when that failed.
        std::function<QWidget*(PopUpsRig&)> open;
        // A press on the pop-up that would send; false when it cannot be pressed.
        std::function<bool(QWidget*)> press;
        // The page, still on display, moved to another item; false when that failed.
        std::function<bool(PopUpsRig&)> move;
        const char* title;
    } cases[] = {
        {"keyer matte colour, panel opens M/E 2 Key 1",
         [](PopUpsRig& r) -> QWidget* {
             auto* page = r.open<KeysScreen>(QStringLiteral("Keyer Menu"), {QStringLiteral("M/E 1, Key 1")});
             r.report(QStringLiteral("M/E 1, Key 1"), QStringLiteral("KY_FillType"), QStringLiteral("3"));
             if (page == nullptr || !r.pressButtonBar(5) || !PageRig::click(page->colorWheelButton()))
                 return nullptr;
             return page->colorPickerPopUp();
         },
         pickColour,
         [](PopUpsRig& r) {
             return r.open<KeysScreen>(QStringLiteral("Keyer Menu"), {QStringLiteral("M/E 2, Key 1")}) != nullptr;
         },
         "Keyer Menu > M/E 2, Key 1"},
        {"wipe edge colour, panel opens PGM",
         [](PopUpsRig& r) -> QWidget* {
             auto* page = r.open<WipesScreen>(QStringLiteral("Wipe Menu"), {QStringLiteral("M/E 1")});
             if (page == nullptr || !r.pressToolBar(3) ||
                 !PopUpsRig::applyRow(page->edgeTypeSelect(), 1) || !r.pressButtonBar(3) ||
                 !PageRig::click(page->colorWheelButton()))
                 return nullptr;
             return page->colorPickerPopUp();
         },
         pickColour,
         [](PopUpsRig& r) { return r.open<WipesScreen>(QStringLiteral("Wipe Menu"), {QStringLiteral("PGM")}) != nullptr; },
         "Wipe Menu: PGM"},
        {"wipe edge-type list, panel opens PGM",
         [](PopUpsRig& r) -> QWidget* {
             auto* page = r.open<WipesScreen>(QStringLiteral("Wipe Menu"), {QStringLiteral("M/E 1")});
             return page != nullptr && r.pressToolBar(3) ? page->edgeTypeSelect() : nullptr;
         },
         applyType,
         [](PopUpsRig& r) { return r.open<WipesScreen>(QStringLiteral("Wipe Menu"), {QStringLiteral("PGM")}) != nullptr; },
         "Wipe Menu: PGM"},
        {"DVE border colour, one key frame reported", dveBorderColour, pickColour, oneKeyFrame, "DVE Menu:  Channel 1"},
        {"DVE border type list, one key frame reported", dveBorderType, applyType, oneKeyFrame, "DVE Menu:  Channel 1"},
        {"DVE border colour, panel chooses channel 2", dveBorderColour, pickColour, channel2, "DVE Menu:  Channel 2"},
        {"DVE border type list, panel chooses channel 2", dveBorderType, applyType, channel2, "DVE Menu:  Channel 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PopUpsRig rig;
        QWidget* popUp = rig.openPopUp(c.open);
        ASSERT_NE(popUp, nullptr);

        ASSERT_TRUE(c.move(rig));
        EXPECT_EQ(rig.title(), c.title);
        EXPECT_FALSE(popUp->isVisible());
        EXPECT_FALSE(c.press(popUp));
        EXPECT_TRUE(rig.takeSent().empty());
    }
}

// A list that opens over the knob bar's place keeps the bar hidden while it is up: a report the page answers by
// setting its knobs up (a V-Lock, the output's sharpness, a new input format) does not bring the bar back over the
// list, so no turn sends behind it. Closing the list brings the bar back with what the report set.
TEST(PagePopUps, aReportLeavesTheKnobBarUnderAnOpenList) {
    const struct {
        const char* what;
        // Opens the page with a knob page bound, then the list by real presses; null when that failed.
        std::function<VirtualKeypadBase*(PopUpsRig&)> open;
        std::vector<ReportedTriple> report;
        int knob;
        std::vector<SentTriple> turned; // one step up once the list is closed, from what the report set
    } cases[] = {
        {"Output Setup format list",
         [](PopUpsRig& r) -> VirtualKeypadBase* {
             r.report(QString(), QStringLiteral("OS_Format"), reportedFormatText("1920x1080i @59.94"));
             r.report(QString(), QStringLiteral("OS_VidReferenceType"), QStringLiteral("1"));
             r.report(QString(), QStringLiteral("RT_VRef"), QStringLiteral("1"));
             auto* page = r.open<SystemOutputSetupScreen>(QString::fromLatin1(getMenuScreen(MENU_SYSTEM_OUTPUT_SETUP)));
             r.report(QStringLiteral("1"), QStringLiteral("RT_OutRefHOffset"), QStringLiteral("12"));
             return page != nullptr && r.pressButtonBar(1) && r.pressToolBar(4) ? page->formatPopup() : nullptr;
         },
         {{"", "OS_VLock", "1"}},
         2,
         {sent("1", "RT_OutRefHOffset", 13)}},
        {"output converter Copy All Settings list",
         [](PopUpsRig& r) -> VirtualKeypadBase* {
             SystemAuxUOCScreen* page = r.openConverter(kPopUpsRowSlot12);
             return page != nullptr && PageRig::click(page->processBox()->buttons().value(0)) && r.pressToolBar(7)
                        ? page->copyPopup()
                        : nullptr;
         },
         {{"3 12 1", "UOC_Sharpness", "4"}},
         0,
         {sent("3 12 1 1", "UOC_Sharpness", 5)}},
        {"input connector Input Format list",
         [](PopUpsRig& r) -> VirtualKeypadBase* {
             r.report(QString(), QStringLiteral("ST_Slot"), QStringLiteral("5 2 2"));
             r.report(QString(), QStringLiteral("ST_UICCard"), QStringLiteral("2 2 0 0"));
             r.report(QStringLiteral("2 5 1 2"), QStringLiteral("ING_ActiveConn"), QStringLiteral("2"));
             r.report(QStringLiteral("2 5 1 2"), QStringLiteral("INC_Format"), reportedFormatText("1920x1080p @50"));
             auto* setup = r.open<SystemInputSetupScreen>(QStringLiteral("System Menu > Input"));
             auto* card = setup != nullptr ? qobject_cast<ConnectorCard*>(setup->frameSlot(5)->currentCard()) : nullptr;
             if (card == nullptr)
                 return nullptr;
             QTest::mouseClick(card, Qt::LeftButton, {}, card->connectorRect(0).center()); // channel 1's HD15
             auto* page = r.pressToolBar(8) ? r.pageAs<SystemInputSubScreen>() : nullptr;
             return page != nullptr && PageRig::click(page->captureBox()->buttons().value(6)) &&
                            PageRig::click(page->captureBox()->buttons().value(1))
                        ? page->formatPopUp()
                        : nullptr;
         },
         {{"2 5 1 2", "INC_Format", "@1280x720p @50"}},
         0,
         {sent("2 5 1 2", "INT_InputHPos", "261")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PopUpsRig rig;
        VirtualKeypadBase* list = c.open(rig);
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->isVisible());
        KnobsToolBar* knobs = rig.page()->knobsToolbar();
        EXPECT_FALSE(knobs->isVisible());
        for (const ReportedTriple& r : c.report) {
            const QString value = r.value[0] == '@' ? reportedFormatText(r.value + 1) : QString::fromLatin1(r.value);
            rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), value);
        }
        EXPECT_FALSE(knobs->isVisible()) << "the bar stays under the list";
        rig.takeSent();
        rig.turnKnob(c.knob, 1);
        EXPECT_TRUE(rig.takeSent().empty()) << "no turn behind the list";

        ASSERT_TRUE(PageRig::click(list->closeButton()));
        EXPECT_TRUE(knobs->isVisible());
        rig.turnKnob(c.knob, 1);
        EXPECT_EQ(rig.takeSent(), c.turned);
    }
}
