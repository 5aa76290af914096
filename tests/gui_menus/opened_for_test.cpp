// Every tool-bar list and pop-up a page opens for one row or item, in one table: opened for an item, then a knob
// step, a touch, a report or the panel moves the page's selection, or the item goes, or nothing of it changes; the
// control closes with nothing sent, or stays and sends to the item it was opened for.
#include "foundation/CustomMapsIF.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/KnobHandler.h"
#include "gui/controls/PopUpInputSelect.h"
#include "gui/controls/PopUpMVRSourceSelect.h"
#include "gui/controls/VirtualKeypad.h"
#include "gui/controls/VirtualTableKeypad.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/VerticalToolBar.h"
#include "gui/menus/auxmenu/AuxSelectPopup.h"
#include "gui/menus/mapbuttons/SystemMapButtonScreen.h"
#include "gui/menus/memory/MemoryScreen.h"
#include "gui/menus/memory/MemorySelectPopup.h"
#include "gui/menus/multiviewer/SystemMVRSetupScreen.h"
#include "gui/menus/screens/ScreensScreen.h"
#include "gui/menus/setup/SystemOtherAssignAuxScreen.h"
#include "gui/menus/setup/SystemTallySetupScreen.h"
#include "gui/menus/setup/SystemUserScreen.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/PageRig.h"
#include "support/SentTriple.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <functional>
#include <vector>

namespace {

constexpr int kOpenedForTallyInput = 2, kOpenedForTallyColor = 4;
constexpr int kOpenedForScreensUnselectAll = 6, kOpenedForScreensStore = 1;
constexpr int kOpenedForMapCustoms = 1, kOpenedForMapMemory = 2;
constexpr int kOpenedForCardUp = 2;

// The custom buses' names, as the Assign pop-up's second list reads them.
class OpenedForCustomMaps : public CustomMapsIF {
public:
    int getNumberOfButtons(int) override { return 0; }
    QString getCustomMapName(int bus) override { return QStringLiteral("Bus %1").arg(bus + 1); }
    void setCustomMapName(int, const QString&) override {}
    void CopyCustomMap(int, int) override {}
};

// One rig per case, with what the pages read outside it (registers, custom maps) put back when the case ends.
class OpenedForRig {
public:
    OpenedForRig() {
        clearRegisters();
        SetGuiCustomMaps(&maps);
    }
    ~OpenedForRig() {
        SetGuiCustomMaps(nullptr);
        clearRegisters();
    }
    OpenedForRig(const OpenedForRig&) = delete;
    OpenedForRig& operator=(const OpenedForRig&) = delete;

    static void clearRegisters() {
        for (tag_sMemoryInfo& record : MemoryScreen::sMemInfo)
            record = tag_sMemoryInfo{};
    }
    template <class Page> Page* show(const QString& title) { return dynamic_cast<Page*>(rig.showPage(title)); }
    template <class Page> Page* show(int menu) { return show<Page>(QString::fromLatin1(getMenuScreen(menu))); }
    void feed(const std::vector<ReportedTriple>& reports) {
        for (const ReportedTriple& r : reports)
            rig.report(r.device, r.property, QString::fromLatin1(r.value));
    }
    // The list of a tool-bar pop-up button, opened by a press.
    QWidget* openList(int button) {
        return rig.pressToolBar(button) ? rig.toolBarButton(button)->popup() : nullptr;
    }
    // A real click on member `member` of an open tool-bar list.
    bool pickFromList(QWidget* list, int member) {
        auto* bar = qobject_cast<VerticalToolBar*>(list);
        return bar != nullptr && PageRig::click(bar->buttons().value(member));
    }
    static bool pickRow(VirtualTableKeypad* popup, int row) {
        if (popup == nullptr || row >= popup->rowCount())
            return false;
        popup->selectRow(row, true);
        return PageRig::click(popup->button(VirtualTableKeypad::ApplyButton));
    }
    // Digits, then Enter, on a number keypad.
    static bool type(VirtualKeypad* keypad, std::initializer_list<int> keys) {
        for (int key : keys) {
            if (!PageRig::click(keypad->buttonById(key)))
                return false;
        }
        return PageRig::click(keypad->buttonById(VirtualKeypad::Enter));
    }

    OpenedForCustomMaps maps;
    PageRig rig;
    QPointer<QWidget> control;
};

// The multiviewer set-up on layout 1 with window `window` selected.
SystemMVRSetupScreen* openedForMultiviewer(OpenedForRig& t, int window) {
    t.feed({{"", "MVR_Layout", "1"}});
    auto* page = t.show<SystemMVRSetupScreen>(QStringLiteral("System Menu > Multiviewer"));
    if (page != nullptr)
        t.rig.selectRow(window - 1);
    return page;
}

// Assign Source on a still buffer: the second row of the pop-up's fourth list.
bool openedForAssignStill(OpenedForRig& t) {
    auto* popUp = qobject_cast<PopUpMVRSourceSelect*>(t.control.data());
    if (popUp == nullptr || !PageRig::click(popUp->sideButton(3)))
        return false;
    popUp->currentTable()->setCurrentCell(1, 0);
    return PageRig::click(popUp->button(VirtualTableKeypad::ApplyButton));
}

// The Assign Remote Panels page with aux 5 on an M/E card that is up, and the panel "Studio" at 10.0.0.5 selected.
SystemOtherAssignAuxScreen* openedForAssignPanels(OpenedForRig& t) {
    auto* page = t.show<SystemOtherAssignAuxScreen>(QStringLiteral("System Menu > Other Setup > Assign Remote Panels"));
    for (int aux = 1; aux <= 30; ++aux)
        t.rig.report(QString(), "AUX_OutMap", QStringLiteral("%1|0|0|31|0|").arg(aux));
    t.feed({{"", "AUX_OutMap", "5|1|8|0|0|"}, {"0 8 1", "AUX_OutCardName", "Main PGM"}});
    if (CardStateInfo* me = t.rig.window().cardStateRecord(MODULE_ME, 0))
        me->iCardState = kOpenedForCardUp;
    t.feed({{"", "REMOTE_PanelHTTPServerStated", ""},
            {"", "REMOTE_PanelDiscovery", "start"},
            {"10.0.0.5", "REMOTE_PanelDiscovered", "Studio,0,4,1,1,1"},
            {"10.0.0.6", "REMOTE_PanelDiscovered", "Booth,0,1,-1,1,1"},
            {"", "REMOTE_PanelDiscovery", "finished"}});
    return page;
}

// The Map Buttons Customs sub-menu on bus 0, button 1 selected, registers 3 and 20 stored.
SystemMapButtonScreen* openedForMapButtons(OpenedForRig& t) {
    MemoryScreen::sMemInfo[3].available = true;
    MemoryScreen::sMemInfo[20].available = true;
    auto* page = t.show<SystemMapButtonScreen>(MENU_SYSTEM_MAP_BUTTONS);
    if (page == nullptr || !PageRig::click(page->findChild<ToolBox*>()->buttons().value(kOpenedForMapCustoms)))
        return nullptr;
    emit page->busListKeypad()->acceptButtonClicked(QVariant(0));
    t.feed({{"0", "CB_MapButton", "0,1,7"}});
    t.rig.selectRow(0, int(t.rig.tables().indexOf(page->table(SystemMapButtonScreen::CUSTOMS))));
    return page;
}

// The screens page with registers 5 (screens 0 and 2) and 9 stored, and only screens 1 and 3 selected.
ScreensScreen* openedForScreens(OpenedForRig& t) {
    auto* page = t.show<ScreensScreen>(QStringLiteral("Screens Menu"));
    t.feed({{"All", "MEM_Info", "5,1,0,0,Five"}, {"All", "MEM_Info", "9,1,0,0,Nine"},
            {"6", "MEM_Module", "5,0,2,0,0,0,2"}});
    if (page == nullptr || !t.rig.pressToolBar(kOpenedForScreensUnselectAll))
        return nullptr;
    for (int screen : {1, 3})
        PageRig::click(page->view(2 * screen + 2)->button);
    return page;
}

struct OpenedForCase {
    const char* page;
    const char* control;
    const char* openedFor;
    const char* meanwhile;
    // Shows the page, selects the row and opens the control, kept in t.control.
    std::function<bool(OpenedForRig&)> open;
    std::function<void(OpenedForRig&)> change;
    bool staysOpen;
    // The operator's pick on the control still open.
    std::function<bool(OpenedForRig&)> pick;
    std::vector<SentTriple> sends;
};

TEST(OpenedForControls, eachActsOnlyOnTheItemItWasOpenedFor) {
    const auto openTally = [](int button) {
        return [button](OpenedForRig& t) {
            if (t.show<SystemTallySetupScreen>(MENU_SYSTEM_TALLY_CLOSURE_SETUP) == nullptr)
                return false;
            t.control = button == kOpenedForTallyInput
                            ? static_cast<QWidget*>(
                                  dynamic_cast<SystemTallySetupScreen*>(t.rig.page())->inputPopup())
                            : t.openList(button);
            if (button == kOpenedForTallyInput)
                t.rig.pressToolBar(button);
            return t.control != nullptr && t.control->isVisible();
        };
    };
    const auto openMvrList = [](int window, int button) {
        return [window, button](OpenedForRig& t) {
            if (openedForMultiviewer(t, window) == nullptr)
                return false;
            t.control = t.openList(button);
            return t.control != nullptr && t.control->isVisible();
        };
    };
    const auto openMvrSource = [](OpenedForRig& t) {
        SystemMVRSetupScreen* page = openedForMultiviewer(t, 6);
        if (page == nullptr || !t.rig.pressToolBar(SystemMVRSetupScreen::kAssignSourceButton))
            return false;
        t.control = page->sourcePopUp();
        return t.control->isVisible();
    };
    const auto pickListMember = [](int member) {
        return [member](OpenedForRig& t) { return t.pickFromList(t.control, member); };
    };
    const auto layout = [](const char* number) {
        return [number](OpenedForRig& t) { t.feed({{"", "MVR_Layout", number}}); };
    };
    const auto knobStep = [](int knob, int ticks) {
        return [knob, ticks](OpenedForRig& t) { t.rig.turnKnob(knob, ticks); };
    };
    const auto touchRow = [](int row) {
        return [row](OpenedForRig& t) { EXPECT_TRUE(t.rig.selectRow(row)); };
    };
    const auto openAssign = [](OpenedForRig& t) {
        SystemOtherAssignAuxScreen* page = openedForAssignPanels(t);
        if (page == nullptr || !t.rig.pressToolBar(SystemOtherAssignAuxScreen::kAssign))
            return false;
        t.control = page->auxPopup();
        if (!PageRig::click(page->auxPopup()->sideButton(1)))
            return false;
        page->auxPopup()->selectRow(0, true);
        return t.control->isVisible();
    };
    const auto applyAssign = [](OpenedForRig& t) {
        return PageRig::click(qobject_cast<AuxSelectPopup*>(t.control.data())->button(VirtualTableKeypad::ApplyButton));
    };
    const auto openRegisterPicker = [](OpenedForRig& t) {
        SystemMapButtonScreen* page = openedForMapButtons(t);
        if (page == nullptr || !t.rig.pressButtonBar(kOpenedForMapMemory))
            return false;
        t.control = page->memoryPopup();
        page->memoryPopup()->selectRow(1, true);
        return t.control->isVisible();
    };
    const auto applyRegister = [](OpenedForRig& t) {
        return PageRig::click(qobject_cast<MemorySelectPopup*>(t.control.data())->button(VirtualTableKeypad::ApplyButton));
    };
    const auto openStore = [](OpenedForRig& t) {
        ScreensScreen* page = openedForScreens(t);
        if (page == nullptr || !t.rig.pressToolBar(kOpenedForScreensStore))
            return false;
        t.control = page->storeKeypad();
        return t.control->isVisible();
    };
    const auto storeTwelve = [](OpenedForRig& t) {
        return OpenedForRig::type(qobject_cast<VirtualKeypad*>(t.control.data()), {1, 2});
    };
    // Transition Display Brightness (row 3) reached by the hidden row knob, its keypad opened by the value button.
    const auto openBrightness = [](OpenedForRig& t) {
        auto* page = t.show<SystemUserScreen>(MENU_SYSTEM_USER_PREFERENCES);
        if (page == nullptr)
            return false;
        emit page->knobHandler()->knobValueChanged(0, QVariant(3));
        if (!PageRig::click(page->valueButton()))
            return false;
        t.control = page->numericKeypad();
        return t.control->isVisible() && PageRig::click(page->numericKeypad()->buttonById(7));
    };
    const auto enterBrightness = [](OpenedForRig& t) {
        return PageRig::click(qobject_cast<VirtualKeypad*>(t.control.data())->buttonById(VirtualKeypad::Enter));
    };
    const auto storedScreens = [](std::initializer_list<int> auxes) {
        std::vector<SentTriple> sends{sent("Mode", "MEM_Action", 1), sent("Num", "MEM_Action", 12),
                                      sent("6", "MEM_Active", "12,255,1,2")};
        for (int aux : auxes) {
            sends.push_back(sent("6", "MEM_Active", QStringLiteral("12,%1,2,0").arg(aux)));
            sends.push_back(sent("6", "MEM_Active", QStringLiteral("12,%1,2,1").arg(aux - 1)));
        }
        sends.push_back(sent("Enter", "MEM_Action", 0));
        sends.push_back(sent("Mode", "MEM_Action", 0));
        return sends;
    };

    const std::vector<OpenedForCase> cases = {
        {"Tally Closure Setup", "Select Color", "tally 1", "a step of the hidden row knob to tally 2",
         openTally(kOpenedForTallyColor), knobStep(0, 1), false, nullptr, {}},
        {"Tally Closure Setup", "Select Color", "tally 1", "a step of the column knob",
         openTally(kOpenedForTallyColor), knobStep(1, 1), true, pickListMember(2), {sent("1", "Tally_SetGroup", 2)}},
        {"Tally Closure Setup", "Select Input", "tally 1", "tally 2's row touched", openTally(kOpenedForTallyInput),
         touchRow(1), false, nullptr, {}},
        {"Multiviewer", "UMD Color", "window 1", "a step of the hidden row knob to window 2",
         openMvrList(1, SystemMVRSetupScreen::kUMDColorButton), knobStep(0, 1), false, nullptr, {}},
        {"Multiviewer", "Mode", "window 1", "a step of the hidden row knob to window 2",
         openMvrList(1, SystemMVRSetupScreen::kModeButton), knobStep(0, 1), false, nullptr, {}},
        {"Multiviewer", "UMD Color", "window 6", "layout 3 reported: window 1 current",
         openMvrList(6, SystemMVRSetupScreen::kUMDColorButton), layout("3"), false, nullptr, {}},
        {"Multiviewer", "UMD Color", "window 6", "layout 4 reported: window 6 gone",
         openMvrList(6, SystemMVRSetupScreen::kUMDColorButton), layout("4"), false, nullptr, {}},
        {"Multiviewer", "UMD Color", "window 6", "another window's UMD colour reported",
         openMvrList(6, SystemMVRSetupScreen::kUMDColorButton),
         [](OpenedForRig& t) { t.feed({{"2", "MVR_UMDBackground", "3"}}); }, true, pickListMember(2),
         {sent("6", "MVR_UMDBackground", 6)}},
        {"Multiviewer", "Assign Source", "window 6", "layout 3 reported: window 1 current", openMvrSource,
         layout("3"), false, nullptr, {}},
        {"Multiviewer", "Assign Source", "window 6", "layout 4 reported: window 6 gone", openMvrSource, layout("4"),
         false, nullptr, {}},
        {"Multiviewer", "Assign Source", "window 6", "another window's source reported", openMvrSource,
         [](OpenedForRig& t) { t.feed({{"2", "MVR_Source", "1 32 14 1 0"}}); }, true, openedForAssignStill,
         {sent("6", "MVR_Source", "1 32 14 1 0")}},
        {"Assign Remote Panels", "Assign", "panel Studio, aux 5 highlighted", "aux 5 unmapped elsewhere", openAssign,
         [](OpenedForRig& t) { t.feed({{"", "AUX_OutMap", "5|0|0|31|0|"}}); }, false, nullptr, {}},
        {"Assign Remote Panels", "Assign", "panel Studio, aux 5 highlighted", "Booth's row touched", openAssign,
         touchRow(1), false, nullptr, {}},
        {"Assign Remote Panels", "Assign", "panel Studio, aux 5 highlighted", "another panel's status reported",
         openAssign, [](OpenedForRig& t) { t.feed({{"10.0.0.6", "REMOTE_PanelStatus", "1"}}); }, true, applyAssign,
         {sent("10.0.0.5", "REMOTE_PanelAssigned", "0 5")}},
        {"Map Buttons", "register picker", "custom button 1, register 20 highlighted",
         "register 20 deleted elsewhere", openRegisterPicker,
         [](OpenedForRig& t) { t.feed({{"All", "MEM_Info", "20,0,0,0,"}}); }, false, nullptr, {}},
        {"Map Buttons", "register picker", "custom button 1, register 20 highlighted",
         "register 9 stored elsewhere", openRegisterPicker,
         [](OpenedForRig& t) { t.feed({{"All", "MEM_Info", "9,1,0,0,Nine"}}); }, true, applyRegister,
         {sent("0", "CB_MapButton", "0,2,20")}},
        {"Screens", "Mem Store keypad", "screens 1 and 3", "register 5 recalled elsewhere: screens 0 and 2",
         openStore, [](OpenedForRig& t) { t.feed({{"Recall", "MEM_Info", "5"}}); }, false, nullptr, {}},
        {"Screens", "Mem Store keypad", "screens 1 and 3", "register 9 stored elsewhere", openStore,
         [](OpenedForRig& t) { t.feed({{"All", "MEM_Info", "9,1,0,0,Nine"}}); }, true, storeTwelve,
         storedScreens({3, 7})},
        {"User Preferences", "number keypad", "Transition Display Brightness, 7 typed",
         "the Memory Store All On row touched", openBrightness,
         [](OpenedForRig& t) { t.rig.selectRow(12); }, false, nullptr, {}},
        {"User Preferences", "number keypad", "Transition Display Brightness, 7 typed", "a turn of the row knob",
         openBrightness, knobStep(0, 5), true, enterBrightness, {sent("3", "USR_SetPrefProperty", "7")}},
    };
    for (const OpenedForCase& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " / " + c.control + " for " + c.openedFor + " / " + c.meanwhile);
        OpenedForRig t;
        ASSERT_TRUE(c.open(t));
        c.change(t);
        t.rig.takeSent();
        ASSERT_NE(t.control, nullptr);
        EXPECT_EQ(t.control->isVisible(), c.staysOpen);
        if (c.staysOpen && t.control->isVisible()) {
            EXPECT_TRUE(c.pick(t));
        }
        EXPECT_EQ(t.rig.takeSent(), c.sends);
    }
}

} // namespace
