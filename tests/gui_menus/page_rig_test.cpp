// The page rig itself, on a page of this file put at the memory position of the program's main menu: every kind
// of press reaches the page by a real click and what it sends is recorded with its type; reports reach it through
// the window's dispatcher by its menu title.
#include "foundation/Property.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/menus/MenuPages.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/shell/MenuScreen.h"
#include "gui/shell/MenuTable.h"
#include "gui/kit/TouchButton.h"
#include "gui/shell/TouchScreenWindow.h"

#include "support/PageRig.h"

#include <gtest/gtest.h>

#include <QTableWidget>

#include <functional>
#include <vector>

namespace {

// The base page's bar sizes.
constexpr int kRigProbeToolBarButtons = 10;
constexpr int kRigProbeButtonBarButtons = 9;

MenuScreen::ButtonData rigProbeButton(const char* text, bool checkable) {
    return {0, true, false, checkable, false, false, QVariant(), text, Colors::empty, Colors::empty,
            Colors::functionButtonColor, Colors::white};
}

MenuScreen::ButtonData rigProbeHidden() {
    return {0, false, false, false, false, false, QVariant(), "", Colors::empty, Colors::empty, Colors::empty,
            Colors::empty};
}

// Sends one triple per kind of control, each with a value of a different type, and shows reported descriptions
// in its table and prompt.
class RigProbePage : public MenuScreen {
public:
    explicit RigProbePage(QWidget* parent) : MenuScreen(parent) {
        title = QString::fromLatin1(getMenuScreen(MENU_MEMORY));
        menuButtonText = QStringLiteral("Probe");
        pagePrompt = QStringLiteral("Probe prompt");
        hasButtonBar = true;
        hasKnobsToolbar = true;
        hasUserButtons = true;
        createControls();
        hToolBar()->buttons().at(3)->setEnabled(false);
        userButtonBar()->setRows(4);
        userButtonBar()->setGeometry(8, 8, 84, 330);
        table = new CustomQTable(12, 1, this);
        table->setGeometry(100, 20, 300, 240);
        for (int row = 0; row < 12; ++row)
            table->item(row, 0)->setText(QStringLiteral("Register %1").arg(row + 1));
        table->setRowHidden(11, true);
        connect(table, &QTableWidget::cellClicked, this,
                [](int row, int) { sendTriple("Num", "MEM_Select", QVariant(row + 1)); });
    }

    void setUpToolBars() override {
        knobsToolbar()->setUpKnobsToolBarIndex(0, {&gain}, 0, false);
    }
    ButtonData* getHorizToolBarData(int* size) override {
        static ButtonData rows[kRigProbeToolBarButtons] = {
            rigProbeButton("Store", false), rigProbeButton("Lock", true), rigProbeHidden(),
            rigProbeButton("Off", false),   rigProbeHidden(),             rigProbeHidden(),
            rigProbeHidden(),               rigProbeHidden(),             rigProbeHidden(),
            rigProbeHidden(),
        };
        *size = kRigProbeToolBarButtons;
        return rows;
    }
    ButtonData* getHorizButtonBarData(int* size) override {
        static ButtonData rows[kRigProbeButtonBarButtons] = {
            rigProbeButton("Rate", false), rigProbeHidden(), rigProbeHidden(), rigProbeHidden(), rigProbeHidden(),
            rigProbeHidden(),              rigProbeHidden(), rigProbeHidden(), rigProbeHidden(),
        };
        *size = kRigProbeButtonBarButtons;
        return rows;
    }

    void onHorizToolBarClicked() override {
        if (static_cast<TouchButton*>(sender())->tag().toInt() == 0)
            sendTriple("Mode", "MEM_Action", QVariant(1));
    }
    void onHorizToolBarCheckChanged(bool checked) override {
        sendTriple("1", "MEM_Lock", QVariant(checked));
    }
    void onHorizButtonBarClicked() override { sendTriple("1", "MEM_Rate", QVariant(2.5)); }
    void onKnobButtonValueChanged(QVariant value) override { sendTriple("1", "MEM_Gain", value); }
    void onUserButtonClicked() override {
        sendTriple("User", "MEM_User", static_cast<TouchButton*>(sender())->tag());
    }
    void slotFrameValueChanged(QString device, QString property, QString value) override {
        if (device != QLatin1String("Description") || property != QLatin1String("MEM_Info"))
            return;
        const int row = value.section(QLatin1Char(','), 0, 0).toInt() - 1;
        const QString text = value.section(QLatin1Char(','), 1);
        if (row >= 0 && row < table->rowCount())
            table->item(row, 0)->setText(text);
        setPagePrompt(text);
    }

    CustomQTable* table = nullptr;

private:
    static void sendTriple(const char* device, const char* property, const QVariant& value) {
        DUZUtilities::FrameSetValue(QString::fromLatin1(device), QString::fromLatin1(property), value);
    }
    Property gain{"Gain", "Gain", 10, 0, 100, 50};
};

MenuScreen* rigProbeAtMemory(int position, bool olderLayout, QWidget* parent) {
    if (position == MENU_MEMORY)
        return new RigProbePage(parent);
    return createMainMenuPage(position, olderLayout, parent);
}

class PageRigTest : public ::testing::Test {
protected:
    PageRigTest() : rig(rigProbeAtMemory) {}
    PageRig rig;
};

TEST_F(PageRigTest, showsThePageByTitleAndReadsItsBars) {
    ASSERT_NE(rig.showPage("Memory Menu"), nullptr);
    ASSERT_NE(rig.pageAs<RigProbePage>(), nullptr);
    EXPECT_EQ(rig.title(), "Memory Menu");
    EXPECT_EQ(rig.prompt(), "Probe prompt");
    EXPECT_TRUE(rig.mainMenuButton(MENU_MEMORY)->isChecked());
    EXPECT_EQ(rig.mainMenuButton(MENU_MEMORY)->text(), "Probe");
    EXPECT_EQ(rig.toolBarTexts(), (QStringList{"Store", "Lock", "", "Off", "", "", "", "", "", ""}));
    EXPECT_EQ(rig.toolBarStates(), "EE-d------");
    EXPECT_EQ(rig.buttonBarStates(), "E--------");
    EXPECT_EQ(rig.knobTexts().value(0), "Gain");
    EXPECT_EQ(rig.tables().size(), 1);

    MenuScreen* probe = rig.page();
    EXPECT_EQ(rig.showPage("No Such Menu"), nullptr);
    EXPECT_EQ(rig.page(), probe) << "the page on display stays";
    MenuScreen* system = rig.showPage("System Menu");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system, rig.page());
    EXPECT_FALSE(probe->isVisible());
    EXPECT_EQ(rig.title(), "System Menu");
    EXPECT_EQ(rig.toolBarStates(), "E---EE-E--") << "the system page's own bar, not the probe's";
}

// Presses, each by a real click, and the exact triples they send; a control an operator cannot press sends
// nothing and says so.
TEST_F(PageRigTest, pressesSendTheirTriplesWithTheValuesTypes) {
    ASSERT_NE(rig.showPage("Memory Menu"), nullptr);
    const struct {
        const char* what;
        std::function<bool()> press;
        bool pressed;
        std::vector<SentTriple> sends;
    } cases[] = {
        {"tool bar 0", [&] { return rig.pressToolBar(0); }, true, {sent("Mode", "MEM_Action", 1)}},
        {"tool bar 1 on", [&] { return rig.pressToolBar(1); }, true, {sent("1", "MEM_Lock", true)}},
        {"tool bar 1 off", [&] { return rig.pressToolBar(1); }, true, {sent("1", "MEM_Lock", false)}},
        {"hidden tool bar 2", [&] { return rig.pressToolBar(2); }, false, {}},
        {"disabled tool bar 3", [&] { return rig.pressToolBar(3); }, false, {}},
        {"past the tool bar", [&] { return rig.pressToolBar(10); }, false, {}},
        {"button bar 0", [&] { return rig.pressButtonBar(0); }, true, {sent("1", "MEM_Rate", 2.5)}},
        {"user button 2", [&] { return rig.pressUserButton(2); }, true, {sent("User", "MEM_User", 2)}},
        {"table row 4", [&] { return rig.selectRow(4); }, true, {sent("Num", "MEM_Select", 5)}},
        {"hidden table row", [&] { return rig.selectRow(11); }, false, {}},
        {"no second table", [&] { return rig.selectRow(0, 1); }, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.press(), c.pressed);
        EXPECT_EQ(rig.takeSent(), c.sends);
    }
    EXPECT_NE(sent("Num", "MEM_Select", 5), sent("Num", "MEM_Select", "5")) << "a text is not a number";
    EXPECT_NE(sent("1", "MEM_Rate", 2.5), sent("1", "MEM_Rate", 2.5F)) << "nor a float a double";
}

// Knob 0: a touch opens the keypad for its value; a turn reported by the panel changes the value, which the page
// sends. Turns stop reaching a page that is hidden.
TEST_F(PageRigTest, knobPressOpensTheKeypadAndTurnsSendTheNewValue) {
    ASSERT_NE(rig.showPage("Memory Menu"), nullptr);
    KnobsToolBar* knobs = rig.page()->knobsToolbar();
    ASSERT_TRUE(rig.pressKnob(0));
    EXPECT_TRUE(knobs->keypad()->isVisible());
    EXPECT_EQ(rig.knobStates().substr(0, 1), "C");
    EXPECT_FALSE(rig.pressKnob(4)) << "there are four knobs";
    rig.takeSent();

    rig.turnKnob(0, 1);
    EXPECT_EQ(rig.takeSent(), std::vector<SentTriple>{sent("1", "MEM_Gain", 11)});
    ASSERT_NE(rig.showPage("System Menu"), nullptr);
    rig.turnKnob(0, 1);
    EXPECT_TRUE(rig.takeSent().empty());
}

// Reports by menu title: the dispatcher's memory row hands "MEM_" values to the memory page, which shows them;
// values of other rows do not reach it.
TEST_F(PageRigTest, reportsReachThePageThroughTheDispatcher) {
    ASSERT_NE(rig.showPage("Memory Menu"), nullptr);
    auto* probe = rig.pageAs<RigProbePage>();
    ASSERT_NE(probe, nullptr);
    const struct {
        const char* device;
        const char* property;
        const char* value;
        const char* prompt;
        const char* row3;
    } reports[] = {
        {"Description", "MEM_Info", "3,Opening", "Opening", "Opening"},
        {"Description", "AUX_Info", "3,Aux", "Opening", "Opening"},
        {"Description", "MEM_Info", "99,Closing", "Closing", "Opening"},
    };
    for (const auto& r : reports) {
        SCOPED_TRACE(r.value);
        rig.report(r.device, r.property, QString::fromLatin1(r.value));
        EXPECT_EQ(rig.prompt(), r.prompt);
        EXPECT_EQ(probe->table->item(2, 0)->text(), r.row3);
    }
    EXPECT_TRUE(rig.takeSent().empty());
}

// The frame link as reported: down leaves the limited menu, and the main-menu buttons are pressed by real clicks
// on whichever page of the column holds them.
TEST_F(PageRigTest, mainMenuFollowsTheReportedFrameLink) {
    EXPECT_TRUE(rig.pressMainMenu(MENU_MEMORY));
    EXPECT_EQ(rig.title(), "Memory Menu");
    EXPECT_TRUE(rig.pressMainMenu(MENU_TRANSITION));
    EXPECT_EQ(rig.title(), "Transition Menu");
    rig.setFrameLink(false);
    EXPECT_FALSE(rig.pressMainMenu(MENU_WIPE));
    EXPECT_TRUE(rig.pressMainMenu(MENU_MEMORY));
    EXPECT_EQ(rig.title(), "Memory Menu");
}

} // namespace
