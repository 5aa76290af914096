// The Out Setup page on the page rig: what its presses send and what the reported outputs, names and mixer types
// make it show; and the setup enumerations registered at start-up.
#include "foundation/Enum.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "foundation/WidescreenSettingsInfo.h"
#include "gui/controls/ConnectorCard.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/FrameCard.h"
#include "gui/controls/FrameSlot.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/MEC.h"
#include "gui/controls/PopUpOutputFormat.h"
#include "gui/controls/UCOutput.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/controls/VirtualTableKeypad.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/outputs/SystemAuxSetupScreen.h"
#include "gui/menus/outputs/SystemAuxUOCScreen.h"
#include "gui/menus/outputs/SystemOutputAdjustScreen.h"
#include "gui/menus/outputs/SystemOutputSetupScreen.h"
#include "gui/menus/outputs/SystemOutputTestPatternsScreen.h"
#include "gui/menus/outputs/UOCSetupBase.h"
#include "gui/menus/widescreen/SystemWSSetupSubScreen.h"
#include "gui/shell/MenuScreen.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/MessageWindow.h"

#include "support/KeyboardTyping.h"
#include "support/PageRig.h"
#include "support/ReportedFormat.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <vector>

namespace {

constexpr int kOutName = 2, kOutRate = 4, kOutType = 5, kOutSetup = 8, kOutBack = 9;
const char* const kOutSetupTitle = "System Menu > Out Setup";

// Cards as the frame reports them: the slot's card type, then the card's own state (2: running).
const std::vector<ReportedTriple> kOutputsMECard = {{"", "ST_Slot", "8 2 0"}, {"", "ST_MECard", "0 2 0 2"}};
const std::vector<ReportedTriple> kOutputsUOCSlot11 = {{"", "ST_Slot", "11 2 3"}, {"", "ST_UOCCard", "0 2 0 2"}};

// The GUI with the Out Setup page on display and the given cards reported first.
class OutputsPage {
public:
    explicit OutputsPage(std::vector<std::vector<ReportedTriple>> cards = {kOutputsMECard, kOutputsUOCSlot11}) {
        for (const auto& card : cards)
            feed(card);
        page = dynamic_cast<SystemAuxSetupScreen*>(rig.showPage(QString::fromLatin1(kOutSetupTitle)));
        rig.takeSent();
    }
    void feed(const std::vector<ReportedTriple>& reports) {
        for (const ReportedTriple& r : reports)
            rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), QString::fromLatin1(r.value));
    }
    QString cell(int row, int column) const {
        const QTableWidgetItem* item = page->outputTable()->item(row, column);
        return item != nullptr ? item->text() : QStringLiteral("<none>");
    }
    QColor back(int row, int column) const { return page->outputTable()->item(row, column)->background().color(); }
    // A real touch of a connector of a slot's card picture (connectors numbered from 1 as the picture shows them; on
    // the M/E card's picture, its aux outputs "Aux 1" to "6").
    bool touchConnector(int slot, int pictureConnector) {
        if (auto* me = qobject_cast<MEC*>(page->slotDrawing(static_cast<SlotNumber>(slot))->currentCard())) {
            if (!me->isVisible())
                return false;
            QTest::mouseClick(me, Qt::LeftButton, {}, me->connectorRect(MEC::kFirstAux + pictureConnector - 1).center());
            return true;
        }
        auto* card = dynamic_cast<ConnectorCard*>(page->slotDrawing(static_cast<SlotNumber>(slot))->currentCard());
        if (card == nullptr || !card->isVisible())
            return false;
        QTest::mouseClick(card, Qt::LeftButton, {}, card->connectorRect(pictureConnector - 1).center());
        return true;
    }

    PageRig rig;
    SystemAuxSetupScreen* page = nullptr;
};

TEST(OutputsOutSetup, listsTheOutputsOfTheReportedCards) {
    struct OutputsListCase {
        const char* name;
        std::vector<std::vector<ReportedTriple>> cards;
        int listed;
        int knobMinimum;
    };
    const OutputsListCase cases[] = {
        {"no card", {}, 0, 0},
        {"M/E card only", {kOutputsMECard}, 6, 1},
        {"M/E card and output card in slot 11", {kOutputsMECard, kOutputsUOCSlot11}, 8, 1},
    };
    for (const OutputsListCase& c : cases) {
        SCOPED_TRACE(c.name);
        OutputsPage t(c.cards);
        ASSERT_NE(t.page, nullptr);
        EXPECT_EQ(t.page->listedOutputs(), c.listed);
        CustomQTable* table = t.page->outputTable();
        for (int row = 0; row < table->rowCount(); ++row)
            EXPECT_EQ(table->isRowHidden(row), row > c.listed) << row;
        EXPECT_EQ(t.rig.knobButton(0)->maximum().toInt(), c.listed);
        EXPECT_EQ(t.rig.knobButton(0)->minimum().toInt(), c.knobMinimum);
    }

    OutputsPage t;
    const QStringList slotOut = {t.cell(0, 0) + "/" + t.cell(0, 1), t.cell(5, 0) + "/" + t.cell(5, 1),
                                 t.cell(6, 0) + "/" + t.cell(6, 1), t.cell(7, 0) + "/" + t.cell(7, 1)};
    EXPECT_EQ(slotOut, (QStringList{"8/1", "8/6", "11/1", "11/2"}));
    EXPECT_EQ(t.page->getDeviceString(SlotNumber{11}, 2), "3 11 2");
    EXPECT_EQ(t.page->getDeviceString(SlotNumber{8}, 1), "0 8 1");
    EXPECT_EQ(t.page->getDeviceString(SlotNumber{9}, 1), "");
    EXPECT_EQ(t.page->getRowForSlotAndOutput(SlotNumber{11}, -1), -1);
    EXPECT_EQ(t.page->slotDrawing(SlotNumber{8})->topLabel()->text(), "Slot8");
    EXPECT_EQ(t.page->slotDrawing(SlotNumber{13})->topLabel()->text(), "Slot13");
    EXPECT_TRUE(t.page->outputTable()->isColumnHidden(SystemAuxSetupScreen::ColPgmMap));
    EXPECT_TRUE(t.page->outputTable()->isColumnHidden(SystemAuxSetupScreen::ColPvwMap));
    // A disabled table (while the M/E output type changes) marks its current row in the selection blue.
    EXPECT_EQ(t.page->outputTable()->palette().color(QPalette::Disabled, QPalette::Highlight), Colors::blueButton);
    EXPECT_EQ(t.page->outputTable()->palette().color(QPalette::Active, QPalette::WindowText), Colors::black);
    // The aux-menu positions' list, built though never shown here: AUX 1 to AUX 30.
    const VirtualTableKeypad* positions = t.page->mapToMenuPopup();
    ASSERT_NE(positions, nullptr);
    ASSERT_EQ(positions->table()->rowCount(), 30);
    EXPECT_EQ(positions->table()->item(0, 0)->text(), "AUX 1");
    EXPECT_EQ(positions->table()->item(29, 0)->text(), "AUX 30");
    EXPECT_FALSE(positions->isVisible());
    // The first showing picks the M/E card's first output.
    EXPECT_EQ(t.page->currentSlot(), SlotNumber{8});
    EXPECT_EQ(t.page->currentOutputIndex(), 0);
    EXPECT_EQ(t.page->outputTable()->currentRow(), 0);
    EXPECT_EQ(t.rig.toolBarTexts().at(kOutType), "M/E Out\nType");
    EXPECT_EQ(t.rig.toolBarTexts().at(kOutName), "Out\nName");
    EXPECT_EQ(t.rig.toolBarStates(), "--E-EE--dE");
}

// Built at start-up, the page lists what it has but chooses no output and leaves its tool bar as its table reads
// until it is first shown.
TEST(OutputsOutSetup, choosesNothingBeforeItIsFirstShown) {
    PageRig rig;
    auto* page = dynamic_cast<SystemAuxSetupScreen*>(MenuScreen::getScreen(QString::fromLatin1(kOutSetupTitle)));
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->isVisible());
    EXPECT_EQ(page->listedOutputs(), 0);
    EXPECT_FALSE(page->outputTable()->isRowHidden(0));
    EXPECT_TRUE(page->outputTable()->isRowHidden(1));
    EXPECT_EQ(page->currentSlot(), SlotNumber{0});
    EXPECT_EQ(page->currentOutputIndex(), -1);
    EXPECT_EQ(page->outputTable()->currentRow(), -1);
    EXPECT_EQ(page->hToolBar()->buttons().at(kOutType)->text(), "Type");

    rig.showPage(QString::fromLatin1(kOutSetupTitle));
    EXPECT_EQ(page->hToolBar()->buttons().at(kOutType)->text(), "M/E Out\nType");
    EXPECT_EQ(page->outputTable()->currentRow(), 0);
}

// How the current output is chosen: connectors, rows and knobs.
TEST(OutputsOutSetup, choosesTheCurrentOutputByConnectorRowAndKnob) {
    OutputsPage t;
    ASSERT_NE(t.page, nullptr);
    // Picture connector 3 of the M/E card (its third output) is the page's connector 14: M/E output index 2.
    ASSERT_TRUE(t.touchConnector(8, 3));
    EXPECT_EQ(t.page->currentSlot(), SlotNumber{8});
    EXPECT_EQ(t.page->currentModuleType(), MODULE_ME);
    EXPECT_EQ(t.page->currentOutputIndex(), 2);
    EXPECT_EQ(t.page->outputTable()->currentRow(), 2);

    // The output card's second-output SDI connector (picture 4) picks its output 2, and enables Setup.
    ASSERT_TRUE(t.touchConnector(11, 4));
    EXPECT_EQ(t.page->currentSlot(), SlotNumber{11});
    EXPECT_EQ(t.page->currentOutputIndex(), 1);
    EXPECT_EQ(t.page->outputTable()->currentRow(), 7);
    EXPECT_EQ(t.rig.toolBarStates().at(kOutSetup), 'E');

    ASSERT_TRUE(t.rig.selectRow(3));
    EXPECT_EQ(t.page->currentSlot(), SlotNumber{8});
    EXPECT_EQ(t.page->currentOutputIndex(), 3);
    EXPECT_EQ(t.rig.toolBarStates().at(kOutSetup), 'd');

    // The vertical knob moves the selection row by row; the knob bar hides its buttons but passes the turn on.
    t.rig.turnKnob(0, 2);
    EXPECT_GT(t.page->outputTable()->currentRow(), 3);
    // A "Standard" output has no PVW side: the horizontal knob leaves the PGM side.
    t.rig.turnKnob(1, 1);
    EXPECT_LE(t.page->outputTable()->currentColumn(), SystemAuxSetupScreen::ColDivider);
}

// Presses and their exact triples.
TEST(OutputsOutSetup, pressesSendTheirTriples) {
    OutputsPage t;
    ASSERT_NE(t.page, nullptr);

    // "Pgm/Pvw" for the M/E outputs: all six outputs, then the reset to the standard setup.
    TouchButton* type = t.rig.toolBarButton(kOutType);
    emit type->valueChanged(QVariant(QStringList(EnumValue(QStringLiteral("MixerType"), 3))));
    std::vector<SentTriple> expected;
    for (const char* device : {"0 8 1 1", "0 8 2 1", "0 8 3 1", "0 8 4 1", "0 8 5 1", "0 8 6 1"})
        expected.push_back(sent(device, "AUX_OutMixerType", 3));
    expected.push_back(sent(" ", "RST_VX2", 0));
    EXPECT_EQ(t.rig.takeSent(), expected);
    emit type->valueChanged(QVariant(QStringList{"9", "MixerType"}));
    EXPECT_TRUE(t.rig.takeSent().empty()) << "not a member";

    // Setting the rate asks first; only the confirming button sends the format and the reset.
    ASSERT_TRUE(t.rig.pressToolBar(kOutRate));
    EXPECT_TRUE(t.page->ratePopup()->isVisible());
    auto* message = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
    ASSERT_NE(message, nullptr);
    emit t.page->ratePopup()->acceptButtonClicked(QVariant(4));
    emit message->signalMessageWindowButtonClick(eMsgButtonNo);
    EXPECT_TRUE(t.rig.takeSent().empty()) << "cancelled";
    emit t.page->ratePopup()->acceptButtonClicked(QVariant(4));
    emit message->signalMessageWindowButtonClick(eMsgButtonYes);
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("1", "OS_Format", 30), sent("0", "RST_VX2", "0")}));
    emit message->signalMessageWindowButtonClick(eMsgButtonYes);
    EXPECT_TRUE(t.rig.takeSent().empty()) << "answered once only";

    // Naming the PGM side of M/E output 3.
    ASSERT_TRUE(t.rig.selectRow(2));
    ASSERT_TRUE(t.rig.pressToolBar(kOutName));
    EXPECT_TRUE(VirtualKeyboard::instance()->isVisible());
    emit VirtualKeyboard::instance()->valueReady(QStringLiteral("SystemAuxSetupScreen"), QStringLiteral("CAM"));
    emit VirtualKeyboard::instance()->valueReady(QStringLiteral("OtherScreen"), QStringLiteral("X"));
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("0 8 3 1", "AUX_OutCardName", "CAM")}));

    // Setup opens the output card's page for the current output; Back returns to the System menu.
    ASSERT_TRUE(t.rig.selectRow(7));
    ASSERT_TRUE(t.rig.pressToolBar(kOutSetup));
    EXPECT_EQ(t.rig.title(), "System Menu > Out Setup > SOC Setup");
    EXPECT_EQ(t.page->socSetupScreen()->slot(), SlotNumber{11});
    EXPECT_EQ(t.page->socSetupScreen()->outputIndex(), 1);
    t.rig.showPage(QString::fromLatin1(kOutSetupTitle));
    ASSERT_TRUE(t.rig.pressToolBar(kOutBack));
    EXPECT_EQ(t.rig.title(), "System Menu");
}

// Reported names and mixer types: what the rows show.
TEST(OutputsOutSetup, rowsShowNamesAndMixerTypes) {
    struct OutputsRowCase {
        const char* name;
        std::vector<ReportedTriple> reports;
        QStringList row0; // PGM name, PVW name
        QStringList row1;
        QColor row0PgmMap;
        QColor row1PgmName;
        QColor row1PvwMap;
    };
    const std::vector<ReportedTriple> names = {{"0 8 1", "AUX_OutCardName", "P1"},
                                               {"0 8 1", "AUX_OutCardPvwName", "V1"},
                                               {"0 8 2", "AUX_OutCardName", "P2"},
                                               {"0 8 2", "AUX_OutCardPvwName", "V2"}};
    const auto with = [&](std::vector<ReportedTriple> more) {
        std::vector<ReportedTriple> all = names;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const OutputsRowCase cases[] = {
        {"both standard",
         with({{"0 8 1", "AUX_OutMixerType", "0"}, {"0 8 2", "AUX_OutMixerType", "0"}}),
         {"P1", ""},
         {"P2", ""},
         Colors::dataTableRowLabel,
         Colors::dataTableRowLabel,
         Colors::dataTableRowCell},
        {"mixer",
         with({{"0 8 2", "AUX_OutMixerType", "0"}, {"0 8 1", "AUX_OutMixerType", "1"}}),
         {"P1", ""},
         {"", "V1"},
         Colors::koMixerAuxProgramOutputColor,
         Colors::dataTableRowCell,
         Colors::koAuxPreviewOutputColor},
        {"mixer-PGM",
         with({{"0 8 2", "AUX_OutMixerType", "0"}, {"0 8 1", "AUX_OutMixerType", "2"}}),
         {"P1", "V1"},
         {"P1", ""},
         Colors::koMixerAuxProgramOutputColor,
         Colors::dataTableRowCell,
         Colors::dataTableRowCell},
        {"pgm/pvw",
         with({{"0 8 2", "AUX_OutMixerType", "0"}, {"0 8 1", "AUX_OutMixerType", "3"}}),
         {"P1", "V1"},
         {"P2", ""},
         Colors::koNonMixerAuxProgramOutputColor,
         Colors::dataTableRowLabel,
         Colors::dataTableRowCell},
        {"a name for module 31 is ignored",
         with({{"0 8 1", "AUX_OutMixerType", "0"}, {"31 8 1", "AUX_OutCardName", "NO"}}),
         {"P1", ""},
         {"P2", ""},
         Colors::dataTableRowLabel,
         Colors::dataTableRowLabel,
         Colors::dataTableRowCell},
    };
    for (const OutputsRowCase& c : cases) {
        SCOPED_TRACE(c.name);
        OutputsPage t({kOutputsMECard});
        ASSERT_NE(t.page, nullptr);
        t.feed(c.reports);
        using C = SystemAuxSetupScreen;
        EXPECT_EQ((QStringList{t.cell(0, C::ColPgmName), t.cell(0, C::ColPvwName)}), c.row0);
        EXPECT_EQ((QStringList{t.cell(1, C::ColPgmName), t.cell(1, C::ColPvwName)}), c.row1);
        EXPECT_EQ((QStringList{t.cell(1, C::ColSlot), t.cell(1, C::ColOut)}), (QStringList{"8", "2"}));
        EXPECT_EQ(t.back(0, C::ColPgmMap), c.row0PgmMap);
        EXPECT_EQ(t.back(1, C::ColPgmName), c.row1PgmName);
        EXPECT_EQ(t.back(1, C::ColPvwMap), c.row1PvwMap);
        EXPECT_TRUE(t.rig.takeSent().empty());
    }
}

// The odd output of a mixer pair carries the pair's preview: naming its PVW side names the even output's preview.
TEST(OutputsOutSetup, namingThePreviewOfAMixerPairNamesTheEvenOutput) {
    OutputsPage t({kOutputsMECard});
    ASSERT_NE(t.page, nullptr);
    t.feed({{"0 8 3", "AUX_OutMixerType", "1"}});
    ASSERT_TRUE(t.rig.selectRow(3));
    EXPECT_EQ(t.page->currentOutputIndex(), 3);
    EXPECT_GT(t.page->outputTable()->currentColumn(), SystemAuxSetupScreen::ColDivider) << "only the PVW side";
    ASSERT_TRUE(t.rig.pressToolBar(kOutName));
    emit VirtualKeyboard::instance()->valueReady(QStringLiteral("SystemAuxSetupScreen"), QStringLiteral("MIX"));
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("0 8 3 1", "AUX_OutCardPvwName", "MIX")}));
}

// Choosing "Mixer" turns the next output into the pair's preview: its aux-menu positions are cleared first.
TEST(OutputsOutSetup, aMixerTypeClearsThePositionsOfTheOutputThatBecomesThePreview) {
    OutputsPage t({kOutputsMECard});
    ASSERT_NE(t.page, nullptr);
    // M/E output index 3 is the program source of aux positions 4 and 9 and the preview source of position 5.
    t.feed({{"", "AUX_OutMap", "4|1|8|0|3|Cam"},
            {"", "AUX_OutMap", "9|1|8|0|3|Cam"},
            {"", "AUX_OutMap", "5|2|8|0|3|Cam"}});
    EXPECT_EQ(t.cell(3, SystemAuxSetupScreen::ColPgmMap), "4+");
    EXPECT_EQ(t.cell(3, SystemAuxSetupScreen::ColPvwMap), "") << "a Standard output shows no preview";
    ASSERT_TRUE(t.rig.selectRow(2));
    t.rig.takeSent();
    emit t.rig.toolBarButton(kOutType)->valueChanged(QVariant(QStringList(EnumValue(QStringLiteral("MixerType"), 1))));
    const std::vector<SentTriple> all = t.rig.takeSent();
    ASSERT_EQ(all.size(), 9u);
    EXPECT_EQ(all[0], sent("", "AUX_ClearAll", "1|8|0|3"));
    EXPECT_EQ(all[1], sent("", "AUX_ClearAll", "2|8|0|3"));
    EXPECT_EQ(all[2], sent("0 8 1 1", "AUX_OutMixerType", 1));
    EXPECT_EQ(all[8], sent(" ", "RST_VX2", 0));
}

// Without an output card, M/E card or aux output card there is no current output; only rate and Back act.
TEST(OutputsOutSetup, aMultiviewerAloneLeavesNoCurrentOutput) {
    OutputsPage t({{{"", "ST_Slot", "11 2 5"}, {"", "ST_MVRCard", "0 2 0 2"}}});
    ASSERT_NE(t.page, nullptr);
    ASSERT_TRUE(t.page->slotDrawing(SlotNumber{11})->cardAvailable());
    EXPECT_EQ(t.page->listedOutputs(), 0);
    EXPECT_EQ(t.page->currentSlot(), SlotNumber{0});
    EXPECT_EQ(t.page->currentOutputIndex(), -1);
    EXPECT_EQ(t.page->outputTable()->currentRow(), 0);
    EXPECT_TRUE(t.rig.pressToolBar(kOutName));
    EXPECT_FALSE(VirtualKeyboard::instance()->isVisible());
    EXPECT_TRUE(t.rig.takeSent().empty());
}

// Widescreens. Output cards in slots 11 and 12 give rows 6 (11/1, screen 0), 7 (11/2, screen 1), 8 (12/1, screen 2)
// and 9 (12/2, screen 3), after the six M/E rows. A widescreen arrives as the frame reports it: its members set to
// "Mixer", then its type (1: two screens) and its screens by number.
const std::vector<ReportedTriple> kOutputsUOCSlot12 = {{"", "ST_Slot", "12 2 3"}, {"", "ST_UOCCard", "1 2 0 2"}};
const std::vector<ReportedTriple> kOutputsUOCNames = {
    {"3 11 1", "AUX_OutCardName", "WIDE"}, {"3 11 1", "AUX_OutCardPvwName", "WIDEPV"},
    {"3 11 2", "AUX_OutCardName", "B"},    {"3 11 2", "AUX_OutCardPvwName", "BPV"},
    {"3 12 1", "AUX_OutCardName", "C"},    {"3 12 1", "AUX_OutCardPvwName", "CPV"},
    {"3 12 2", "AUX_OutCardName", "OWN"},  {"3 12 2", "AUX_OutCardPvwName", "OWNPV"},
};
const std::vector<ReportedTriple> kOutputsWidescreen03 = {{"3 11 1", "AUX_OutMixerType", "1"},
                                                          {"3 12 2", "AUX_OutMixerType", "1"},
                                                          {"0", "WS_TYPE", "1"},
                                                          {"0", "WS_ASSIGN_OUTPUTS", "0,3"}};
constexpr int kOutputsRow11Out1 = 6, kOutputsRow11Out2 = 7, kOutputsRow12Out1 = 8, kOutputsRow12Out2 = 9;

// Three cards with names, then the given widescreen reports.
class OutputsWidescreenPage : public OutputsPage {
public:
    explicit OutputsWidescreenPage(const std::vector<ReportedTriple>& widescreen = kOutputsWidescreen03)
        : OutputsPage({kOutputsMECard, kOutputsUOCSlot11, kOutputsUOCSlot12}) {
        feed(kOutputsUOCNames);
        feed(widescreen);
        rig.takeSent();
    }
    QStringList names(int row) const {
        return {cell(row, SystemAuxSetupScreen::ColPgmName), cell(row, SystemAuxSetupScreen::ColPvwName)};
    }
    QColor fore(int row, int column) const { return page->outputTable()->item(row, column)->foreground().color(); }
    // Backgrounds of Slot, PGM Name and PVW Name, then the text colour of Slot, PGM Name and PVW Name.
    std::vector<QColor> look(int row) const {
        using C = SystemAuxSetupScreen;
        return {back(row, C::ColSlot), back(row, C::ColPgmName), back(row, C::ColPvwName),
                fore(row, C::ColSlot), fore(row, C::ColPgmName), fore(row, C::ColPvwName)};
    }
    bool groupSelected(int slot, int group) const {
        FrameCard* card = page->slotDrawing(static_cast<SlotNumber>(slot))->currentCard();
        return card != nullptr && card->isGroupSelected(group);
    }
};

const std::vector<QColor> kOutputsDefaultLook = {Colors::dataTableRowCell,
                                                 Colors::dataTableRowLabel,
                                                 Colors::dataTableRowCell,
                                                 Colors::white,
                                                 Colors::black,
                                                 Colors::white};
const std::vector<QColor> kOutputsPgmHighlight = {Colors::selectedTableRow,
                                                  Colors::blueButton,
                                                  Colors::selectedTableRow,
                                                  Colors::black,
                                                  Colors::white,
                                                  Colors::black};
const std::vector<QColor> kOutputsPvwHighlight = {Colors::selectedTableRow,
                                                  Colors::selectedTableRow,
                                                  Colors::blueButton,
                                                  Colors::black,
                                                  Colors::black,
                                                  Colors::white};

// Reports: every member of a widescreen shows its first screen's names; the others keep their own.
TEST(OutputsOutSetup, widescreenRowsShowTheFirstScreensNames) {
    struct OutputsWSRowCase {
        const char* name;
        std::vector<ReportedTriple> reports;
        QStringList row8, row9;
    };
    const OutputsWSRowCase cases[] = {
        {"no widescreen", {}, {"C", ""}, {"OWN", ""}},
        {"11/1 and 12/2", kOutputsWidescreen03, {"C", ""}, {"WIDE", "WIDEPV"}},
        {"screens without a type: not valid, still one group",
         {{"0", "WS_ASSIGN_OUTPUTS", "0,3"}},
         {"C", ""},
         {"WIDE", "WIDEPV"}},
        {"11/2 and 12/1 in widescreen 2",
         {{"2", "WS_TYPE", "1"}, {"2", "WS_ASSIGN_OUTPUTS", "1,2"}},
         {"B", "BPV"},
         {"OWN", ""}},
        {"assigned, then released",
         {{"3 12 2", "AUX_OutMixerType", "1"},
          {"0", "WS_TYPE", "1"},
          {"0", "WS_ASSIGN_OUTPUTS", "0,3"},
          {"0", "WS_ASSIGN_OUTPUTS", ""}},
         {"C", ""},
         {"OWN", "OWNPV"}},
    };
    for (const OutputsWSRowCase& c : cases) {
        SCOPED_TRACE(c.name);
        OutputsWidescreenPage t(c.reports);
        ASSERT_NE(t.page, nullptr);
        ASSERT_EQ(t.page->listedOutputs(), 10);
        EXPECT_EQ(t.cell(kOutputsRow11Out1, SystemAuxSetupScreen::ColPgmName), "WIDE");
        EXPECT_EQ(t.names(kOutputsRow12Out1), c.row8);
        EXPECT_EQ(t.names(kOutputsRow12Out2), c.row9);
        // The M/E output stays current: no widescreen is highlighted.
        EXPECT_EQ(t.page->currentSlot(), SlotNumber{8});
        EXPECT_EQ(t.look(kOutputsRow12Out2).at(0), Colors::dataTableRowCell);
        EXPECT_TRUE(t.rig.takeSent().empty());
    }
}

// Presses: any output of a valid widescreen selects the widescreen, as its first screen, in the drawings and rows.
TEST(OutputsOutSetup, anOutputOfAWidescreenSelectsTheWholeGroup) {
    struct OutputsWSPickCase {
        const char* name;
        std::function<bool(OutputsWidescreenPage&)> pick;
    };
    const OutputsWSPickCase cases[] = {
        {"connector 4 of slot 12 (its second SDI)", [](OutputsWidescreenPage& t) { return t.touchConnector(12, 4); }},
        {"the row of 12/2", [](OutputsWidescreenPage& t) { return t.rig.selectRow(kOutputsRow12Out2); }},
        {"the row of 11/1", [](OutputsWidescreenPage& t) { return t.rig.selectRow(kOutputsRow11Out1); }},
    };
    for (const OutputsWSPickCase& c : cases) {
        SCOPED_TRACE(c.name);
        OutputsWidescreenPage t;
        ASSERT_NE(t.page, nullptr);
        ASSERT_TRUE(c.pick(t));
        EXPECT_EQ(t.page->currentSlot(), SlotNumber{11});
        EXPECT_EQ(t.page->currentModuleType(), MODULE_UNIVERSAL_OUTPUT);
        EXPECT_EQ(t.page->currentOutputIndex(), 0);
        EXPECT_EQ(t.page->outputTable()->currentRow(), kOutputsRow11Out1);
        EXPECT_EQ((std::vector<bool>{t.groupSelected(11, 0), t.groupSelected(11, 1), t.groupSelected(12, 0),
                                     t.groupSelected(12, 1)}),
                  (std::vector<bool>{true, false, false, true}));
        EXPECT_EQ(t.page->slotDrawing(SlotNumber{8})->currentCard()->selectedInput(0), -1);
        EXPECT_EQ(t.look(kOutputsRow11Out1), kOutputsPgmHighlight);
        EXPECT_EQ(t.look(kOutputsRow12Out2), kOutputsPgmHighlight);
        EXPECT_EQ(t.look(kOutputsRow12Out1), kOutputsDefaultLook);
        EXPECT_TRUE(t.page->isRowPartOfWSSelection(kOutputsRow12Out2));
        EXPECT_FALSE(t.page->isRowUOCWidescreenFirstScreen(kOutputsRow12Out2));
        EXPECT_EQ(t.rig.toolBarTexts().at(kOutSetup), "Wide-\nscreen\nSetup");
        EXPECT_TRUE(t.rig.takeSent().empty());
    }
}

// Knobs and leaving the group: the PVW side paints the other cells; the vertical knob passes over the second
// member; another output restores the group's own look; Setup opens the widescreen's setup page.
TEST(OutputsOutSetup, theWidescreenHighlightFollowsSideKnobAndLeaving) {
    OutputsWidescreenPage t;
    ASSERT_NE(t.page, nullptr);
    ASSERT_TRUE(t.rig.selectRow(kOutputsRow11Out1));
    ASSERT_EQ(t.look(kOutputsRow12Out2), kOutputsPgmHighlight);

    // A "Mixer" first screen has a PVW side.
    t.rig.turnKnob(1, 1);
    EXPECT_GT(t.page->outputTable()->currentColumn(), SystemAuxSetupScreen::ColDivider);
    EXPECT_EQ(t.look(kOutputsRow11Out1), kOutputsPvwHighlight);
    EXPECT_EQ(t.look(kOutputsRow12Out2), kOutputsPvwHighlight);

    // Row 7 is 11/2; row 9 (value 10) is the group's second member: the table scrolls, the current row stays.
    t.rig.turnKnob(0, 3);
    EXPECT_EQ(t.page->outputTable()->currentRow(), kOutputsRow11Out1);
    EXPECT_EQ(t.page->currentOutputIndex(), 0);
    t.rig.turnKnob(0, -1);
    EXPECT_EQ(t.page->outputTable()->currentRow(), kOutputsRow12Out1);
    EXPECT_EQ(t.page->currentSlot(), SlotNumber{12});

    // Left: both members back to their default look, the "Mixer" map cells amber and green.
    for (int row : {kOutputsRow11Out1, kOutputsRow12Out2}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(t.look(row), kOutputsDefaultLook);
        EXPECT_EQ(t.back(row, SystemAuxSetupScreen::ColPgmMap), Colors::koMixerAuxProgramOutputColor);
        EXPECT_EQ(t.back(row, SystemAuxSetupScreen::ColPvwMap), Colors::koAuxPreviewOutputColor);
    }
    EXPECT_FALSE(t.groupSelected(11, 0));
    EXPECT_FALSE(t.groupSelected(12, 1));
    EXPECT_TRUE(t.groupSelected(12, 0));
    EXPECT_EQ(t.rig.toolBarTexts().at(kOutSetup), "Setup");

    // The widescreen's page is asked for with the widescreen's number.
    ASSERT_TRUE(t.rig.selectRow(kOutputsRow12Out2));
    QSignalSpy shown(&t.rig.window(), &TouchScreenWindow::signalShowMenu);
    ASSERT_TRUE(t.rig.pressToolBar(kOutSetup));
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.at(0).at(0).toString(), "System Menu > Widescreen Setup > Setup");
    EXPECT_EQ(shown.at(0).at(1).toStringList(), QStringList{"0"});
    EXPECT_TRUE(t.rig.takeSent().empty());
}

// A widescreen that is not valid (no type) shares its names but selects and highlights nothing; its type report
// makes it valid and the page selects the group at once.
TEST(OutputsOutSetup, aWidescreenTypeReportCompletesTheGroup) {
    OutputsWidescreenPage t(
        {{"3 11 1", "AUX_OutMixerType", "1"}, {"3 12 2", "AUX_OutMixerType", "1"}, {"0", "WS_ASSIGN_OUTPUTS", "0,3"}});
    ASSERT_NE(t.page, nullptr);
    ASSERT_TRUE(t.rig.selectRow(kOutputsRow12Out2));
    EXPECT_EQ(t.page->currentSlot(), SlotNumber{12});
    EXPECT_EQ(t.page->currentOutputIndex(), 1);
    EXPECT_EQ(t.page->outputTable()->currentRow(), kOutputsRow12Out2);
    EXPECT_FALSE(t.groupSelected(11, 0));
    EXPECT_EQ(t.look(kOutputsRow11Out1), kOutputsDefaultLook);

    t.feed({{"0", "WS_TYPE", "1"}});
    EXPECT_EQ(t.page->currentSlot(), SlotNumber{11});
    EXPECT_EQ(t.page->currentOutputIndex(), 0);
    EXPECT_EQ(t.page->outputTable()->currentRow(), kOutputsRow11Out1);
    EXPECT_TRUE(t.groupSelected(11, 0));
    EXPECT_TRUE(t.groupSelected(12, 1));
    EXPECT_EQ(t.look(kOutputsRow12Out2), kOutputsPgmHighlight);
    EXPECT_TRUE(t.rig.takeSent().empty());
}

// "WS_Delete" refreshes the rows of exactly the screens it names (the cache has already dropped the group).
TEST(OutputsOutSetup, aDeletedWidescreenRefreshesTheRowsOfItsScreens) {
    struct OutputsWSDeleteCase {
        const char* value;
        QStringList row9;
    };
    const OutputsWSDeleteCase cases[] = {
        {"0,3", {"OWN", "OWNPV"}}, {"3,0", {"OWN", "OWNPV"}}, {"3", {"OWN", "OWNPV"}},
        {"0", {"WIDE", "WIDEPV"}}, {"6", {"WIDE", "WIDEPV"}},
    };
    for (const OutputsWSDeleteCase& c : cases) {
        SCOPED_TRACE(c.value);
        OutputsWidescreenPage t;
        ASSERT_NE(t.page, nullptr);
        ASSERT_EQ(t.names(kOutputsRow12Out2), (QStringList{"WIDE", "WIDEPV"}));
        GetDUZData()->GetWideScreenInfo(0)->setScreens({});
        t.feed({{"0", "WS_Delete", c.value}});
        EXPECT_EQ(t.names(kOutputsRow12Out2), c.row9);
        EXPECT_EQ(t.names(kOutputsRow11Out1), (QStringList{"WIDE", "WIDEPV"}));
        EXPECT_TRUE(t.rig.takeSent().empty());
    }
}

// A widescreen emptied while the page is hidden: the frame's report of its outputs brings the Setup entry back to
// the output card's own setup page before the page is shown again.
TEST(OutputsOutSetup, aWidescreenEmptiedWhileHiddenLeavesSetupForTheOutput) {
    OutputsWidescreenPage t;
    ASSERT_NE(t.page, nullptr);
    ASSERT_TRUE(t.rig.selectRow(kOutputsRow11Out1));
    ASSERT_EQ(t.rig.toolBarTexts().at(kOutSetup), "Wide-\nscreen\nSetup");
    t.rig.showPage(QStringLiteral("System Menu"));
    t.feed({{"0", "WS_Delete", "0,3"}, {"0", "WS_ASSIGN_OUTPUTS", ""}});
    EXPECT_EQ(t.page->hToolBar()->buttons().at(kOutSetup)->text(), "Setup");
    t.rig.showPage(QString::fromLatin1(kOutSetupTitle));
    EXPECT_EQ(t.rig.toolBarTexts().at(kOutSetup), "Setup");
    ASSERT_TRUE(t.rig.pressToolBar(kOutSetup));
    EXPECT_EQ(t.page->socSetupScreen()->slot(), SlotNumber{11});
    EXPECT_EQ(t.page->socSetupScreen()->outputIndex(), 0);
}

// The drawings show the current output only: one connector of the M/E card, or one output card group.
TEST(OutputsOutSetup, theDrawingsMarkOnlyTheCurrentOutput) {
    OutputsWidescreenPage t(std::vector<ReportedTriple>{});
    ASSERT_NE(t.page, nullptr);
    FrameCard* me = t.page->slotDrawing(SlotNumber{8})->currentCard();
    // The M/E drawing numbers its aux outputs 12 to 17.
    EXPECT_EQ(me->selectedInput(0), MEC::kFirstAux) << "first showing: the first M/E output";
    ASSERT_TRUE(t.touchConnector(8, 4));
    EXPECT_EQ(me->selectedInput(0), MEC::kFirstAux + 3);
    ASSERT_TRUE(t.touchConnector(12, 2));
    EXPECT_EQ(me->selectedInput(0), -1);
    EXPECT_EQ((std::vector<bool>{t.groupSelected(11, 0), t.groupSelected(11, 1), t.groupSelected(12, 0),
                                 t.groupSelected(12, 1)}),
              (std::vector<bool>{false, false, true, false}));
    ASSERT_TRUE(t.rig.selectRow(kOutputsRow11Out2));
    EXPECT_EQ((std::vector<bool>{t.groupSelected(11, 0), t.groupSelected(11, 1), t.groupSelected(12, 0),
                                 t.groupSelected(12, 1)}),
              (std::vector<bool>{false, true, false, false}));
}

// An output whose card reports an error but keeps its type leaves the table. It does not stay current behind the
// row that now shows another output: the default output is chosen, and Out Name and Setup act on the output of the
// row they show.
TEST(OutputsOutSetup, theOutputOfAFailedCardGivesWayToTheDefault) {
    OutputsWidescreenPage t(std::vector<ReportedTriple>{{"0 8 1", "AUX_OutCardName", "ME ONE"}});
    ASSERT_NE(t.page, nullptr);
    ASSERT_TRUE(t.rig.selectRow(kOutputsRow11Out2));
    ASSERT_EQ(t.page->currentSlot(), SlotNumber{11});
    t.feed({{"", "ST_UOCCard", "0 3 0 2"}}); // slot 11: card error
    t.rig.takeSent();
    ASSERT_EQ(t.page->listedOutputs(), 8);
    EXPECT_EQ(t.cell(kOutputsRow11Out2, 0) + "/" + t.cell(kOutputsRow11Out2, 1), "12/2") << "slot 12 moved up";
    EXPECT_EQ(t.page->currentSlot(), SlotNumber{8});
    EXPECT_EQ(t.page->currentModuleType(), MODULE_ME);
    EXPECT_EQ(t.page->currentOutputIndex(), 0);
    EXPECT_EQ(t.page->outputTable()->currentRow(), 0);
    EXPECT_EQ(t.page->slotDrawing(SlotNumber{8})->currentCard()->selectedInput(0), MEC::kFirstAux);
    EXPECT_EQ(t.rig.toolBarStates().at(kOutSetup), 'd');

    ASSERT_TRUE(t.rig.pressToolBar(kOutName));
    EXPECT_EQ(VirtualKeyboard::instance()->textDisplay()->text(), "ME ONE");
    emit VirtualKeyboard::instance()->valueReady(QStringLiteral("SystemAuxSetupScreen"), QStringLiteral("CAM"));
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("0 8 1 1", "AUX_OutCardName", "CAM")}));
    VirtualKeyboard::instance()->hide();

    // The row that slot 11's output had now belongs to slot 12's: Setup opens slot 12's.
    ASSERT_TRUE(t.rig.selectRow(kOutputsRow11Out2));
    ASSERT_TRUE(t.rig.pressToolBar(kOutSetup));
    EXPECT_EQ(t.page->socSetupScreen()->slot(), SlotNumber{12});
    EXPECT_EQ(t.page->socSetupScreen()->outputIndex(), 1);
}

// A name typed for an output whose card fails while the keyboard is open goes nowhere, not to the new default.
TEST(OutputsOutSetup, aNameTypedForAnOutputThatLostItsRowIsDropped) {
    OutputsWidescreenPage t(std::vector<ReportedTriple>{{"0 8 1", "AUX_OutCardName", "ME ONE"}});
    ASSERT_NE(t.page, nullptr);
    ASSERT_TRUE(t.rig.selectRow(kOutputsRow11Out2));
    ASSERT_TRUE(t.rig.pressToolBar(kOutName));
    t.feed({{"", "ST_UOCCard", "0 3 0 2"}}); // slot 11: card error while its name is typed
    t.rig.takeSent();
    ASSERT_EQ(t.page->currentSlot(), SlotNumber{8});
    emit VirtualKeyboard::instance()->valueReady(QStringLiteral("SystemAuxSetupScreen"), QStringLiteral("CAM"));
    EXPECT_TRUE(t.rig.takeSent().empty());
    VirtualKeyboard::instance()->hide();

    // The keyboard opened afresh names the output now current.
    ASSERT_TRUE(t.rig.pressToolBar(kOutName));
    emit VirtualKeyboard::instance()->valueReady(QStringLiteral("SystemAuxSetupScreen"), QStringLiteral("CAM"));
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("0 8 1 1", "AUX_OutCardName", "CAM")}));
    VirtualKeyboard::instance()->hide();
}

// A bar typed on a physical keyboard is not taken into an output's name: the controller's events carry the program
// and preview names in bar-joined fields, so "CAM|0" would come back cut, its "0" overwriting the preview name.
TEST(OutputsOutSetup, aNameTypedWithABarSendsWithoutIt) {
    OutputsWidescreenPage t(std::vector<ReportedTriple>{{"0 8 1", "AUX_OutCardName", "ME ONE"}});
    ASSERT_NE(t.page, nullptr);
    ASSERT_TRUE(t.rig.selectRow(0));
    ASSERT_TRUE(t.rig.pressToolBar(kOutName));
    VirtualKeyboard* keyboard = VirtualKeyboard::instance();
    ASSERT_TRUE(keyboard->isVisible());
    ASSERT_TRUE(PageRig::click(keyboard->clearTextButton()));
    keyboard_typing::typeKeys(QStringLiteral("CAM|0"));
    EXPECT_EQ(keyboard->textDisplay()->text(), "CAM0");
    t.rig.takeSent();
    ASSERT_TRUE(keyboard_typing::clickEnter());
    EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent("0 8 1 1", "AUX_OutCardName", "CAM0")}));
}

// An output's HD-15 connector, with an HD format whose timing is not the standard one, looks the same on every page
// that draws it: usable while no sync type has been reported (HV Sync), unusable once composite is reported.
TEST(OutputsOutSetup, anHD15ConnectorLooksAlikeOnEveryPage) {
    QStringList modified = reportedFormatText("1920x1080i @59.94").split(QLatin1Char(','));
    modified[5] = QStringLiteral("2300"); // total pixels per line
    struct OutputsHD15Case {
        const char* name;
        std::vector<ReportedTriple> sync;
        FrameCard::ConnectorState state;
    };
    const OutputsHD15Case cases[] = {
        {"no sync type reported", {}, FrameCard::ConnectorWhite},
        {"composite reported", {{"3 11 2", prop::UOC_HD15SyncType, "0"}}, FrameCard::ConnectorGrey},
    };
    for (const OutputsHD15Case& c : cases) {
        SCOPED_TRACE(c.name);
        OutputsPage t;
        ASSERT_NE(t.page, nullptr);
        t.feed(c.sync);
        t.rig.report(QStringLiteral("3 11 2"), QString::fromLatin1(prop::UOC_Format), modified.join(QLatin1Char(',')));
        EXPECT_EQ(t.page->slotDrawing(SlotNumber{11})->currentCard()->getConnectorState(5), c.state) << "Out Setup";
        auto* patterns = dynamic_cast<SystemOutputTestPatternsScreen*>(
            MenuScreen::getScreen(QStringLiteral("System Menu > Output Test Patterns")));
        ASSERT_NE(patterns, nullptr);
        EXPECT_EQ(patterns->slotView(11)->currentCard()->getConnectorState(5), c.state) << "test patterns";
        ASSERT_TRUE(t.rig.selectRow(7));
        ASSERT_TRUE(t.rig.pressToolBar(kOutSetup));
        auto* converter = t.rig.pageAs<SystemAuxUOCScreen>();
        ASSERT_NE(converter, nullptr);
        EXPECT_EQ(converter->outputDrawings().at(1)->getConnectorState(5), c.state) << "output converter";
    }
}

// "WSAlign" and "AnalogType" are the widescreen adjustment page's and the output-card setup base's own; "Timing",
// "RefInput" and "RefOutput" the reference and output setup page's. All are registered when the program starts: no
// page needs to exist for the registry to hold those very objects.
TEST(OutputsSetupEnums, setupEnumerationsAreThePageClassesOwn) {
    const struct {
        const char* name;
        const Enum* owner;
        int members;
    } cases[] = {{"WSAlign", SystemWSSetupSubScreen::m_eWSTPEnum, 4},
                 {"AnalogType", UOCSetupBase::m_eAnalogTypeEnum, 5},
                 {"MixerType", SystemAuxSetupScreen::m_eMixerTypeEnum, 4},
                 {"InColor", SystemOutputAdjustScreen::_colorEnum, 2},
                 {"Timing", SystemOutputSetupScreen::m_sTimingEnum, 2},
                 {"RefInput", SystemOutputSetupScreen::m_sRefInputEnum, 2},
                 {"RefOutput", SystemOutputSetupScreen::m_sRefOutputEnum, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.owner, nullptr);
        EXPECT_EQ(Enum::all().value(QString::fromLatin1(c.name)), c.owner);
        EXPECT_EQ(c.owner->getMemberCount(), c.members);
    }
}

// The reference and output setup page defines "OnOff" for itself, as the menu base does, both alike; the registry
// holds the one registered last, so a value naming "OnOff" reads the same members whichever it is.
TEST(OutputsSetupEnums, onOffIsDefinedAlikeByThePageAndTheMenuBase) {
    const Enum* page = SystemOutputSetupScreen::m_sOnOffEnum;
    const Enum* base = MenuScreen::_onOffEnum;
    ASSERT_NE(page, nullptr);
    ASSERT_NE(base, nullptr);
    EXPECT_NE(page, base);
    const Enum* registered = Enum::all().value(QStringLiteral("OnOff"));
    EXPECT_TRUE(registered == page || registered == base);
    EXPECT_EQ(page->name(), base->name());
    EXPECT_EQ(page->memberNames(), base->memberNames());
    for (int i = 0; i < base->getMemberCount(); ++i) {
        EXPECT_EQ(page->multiline(i), base->multiline(i)) << i;
        EXPECT_EQ(page->abbreviation(i), base->abbreviation(i)) << i;
        EXPECT_EQ(page->backColor(i), base->backColor(i)) << i;
        EXPECT_EQ(page->textColor(i), base->textColor(i)) << i;
    }
}

TEST(OutputsSetupEnums, enumerationsAreRegisteredByName) {
    struct OutputsEnumCase {
        const char* enumeration;
        int index;
        bool valid;
        const char* name;
        const char* label;
    };
    const OutputsEnumCase cases[] = {
        {"AnalogType", 1, true, "YC", "Y/C"},
        {"AnalogType", 4, true, "HVSYNC", "HV Sync"},
        {"AnalogType", 5, false, "", ""},
        {"WSAlign", 3, true, "H+V", "H+V"},
        {"MixerType", 2, true, "Mixer-PGM", "Mixer\nPGM"},
        {"MixerType", 3, true, "Pgm/Pvw", "Pgm\nPvw"},
        {"InColor", 1, true, "SMPTE", "SMPTE"},
        {"InColor", 2, false, "", ""},
    };
    PageRig rig; // registers at start-up as the program does
    for (const OutputsEnumCase& c : cases) {
        SCOPED_TRACE(std::string(c.enumeration) + " " + std::to_string(c.index));
        const EnumValue value(QString::fromLatin1(c.enumeration), c.index);
        EXPECT_EQ(EnumValue::isValid(QVariant(QStringList(value))), c.valid);
        if (!c.valid)
            continue;
        EXPECT_EQ(value.toString(), c.name);
        EXPECT_EQ(value.getMultiline(), c.label);
        EXPECT_EQ(value.type()->backColor(c.index), Colors::functionButtonColor);
    }
}

} // namespace
