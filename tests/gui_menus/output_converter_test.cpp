// The output converter page on the page rig, opened the way the operator opens it (an output card's row of the Out
// Setup page, then "Setup"): what each press and knob sends, and what the reported values show.
#include "foundation/Enum.h"
#include "foundation/Property.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CardDVEChannelInfo.h"
#include "gui/controls/CardUOCChannelInfo.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/PopUpOutputFormat.h"
#include "gui/controls/UCOutput.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/outputs/SystemAuxUOCAdvScreen.h"
#include "gui/menus/outputs/SystemAuxUOCScreen.h"
#include "gui/shell/messages/MessageWindow.h"

#include "gui/kit/VerticalToolBar.h"
#include "support/PageRig.h"
#include "support/QStringPrinter.h"
#include "support/ReportedFormat.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTableWidgetItem>

#include <functional>
#include <utility>
#include <vector>

namespace {

const char* const kUocOutSetupTitle = "System Menu > Out Setup";
const char* const kUocTitle = "System Menu > Out Setup > SOC Setup";
constexpr int kUocSetupButton = 8;
// Out Setup rows: the M/E card's six outputs, then slot 11 outputs 1 and 2, slot 12 outputs 1 and 2.
constexpr int kUocRow11Out1 = 6, kUocRow12Out1 = 8, kUocRow12Out2 = 9;
constexpr int kUocDVISync = 2, kUocAnalogType = 4, kUocAnalogSync = 5, kUocCopy = 7, kUocRestore = 8, kUocBack = 9;
enum UocProcess { kUocSharp, kUocFlicker, kUocDeint, kUocMotion };

// An M/E card and output cards in slots 11 and 12 (none in 13), named, in an interlaced system; output 2 of slot 12 is
// interlaced with its deinterlacer present, the others progressive.
const std::vector<ReportedTriple> kUocFrame = {
    {"", "ST_Slot", "8 2 0"},
    {"", "ST_MECard", "0 2 0 2"},
    {"", "ST_Slot", "11 2 3"},
    {"", "ST_UOCCard", "0 2 0 2"},
    {"", "ST_Slot", "12 2 3"},
    {"", "ST_UOCCard", "1 2 0 2"},
    {"", "ST_Slot", "13 0 31"},
    // The default aux layout shows output 2 of slot 12 on aux 3; here it shows an M/E output instead.
    {"", "AUX_OutMap", "3|1|8|0|2|X"},
    {"Input", "MISC_Format", "1920x1080i @59.94,1280x720p @59.94,NTSC (480i),Unknown"},
    {"0", "OS_Format", "@1920x1080i @59.94"},
    {"3 11 1", "AUX_OutCardName", "A"},
    {"3 11 2", "AUX_OutCardName", "B"},
    {"3 12 1", "AUX_OutCardName", "C"},
    {"3 12 2", "AUX_OutCardName", "OWN"},
    {"3 11 1", "UOC_Format", "@1280x720p @59.94"},
    {"3 12 1", "UOC_Format", "@1280x720p @59.94"},
    {"3 12 2", "UOC_Format", "@1920x1080i @59.94"},
    {"3 12 2", "UOC_DeintStatus", "1"},
};

class UocPage {
public:
    explicit UocPage(int row = kUocRow12Out2, const std::vector<ReportedTriple>& before = {}) {
        feed(kUocFrame);
        feed(before);
        rig.showPage(QString::fromLatin1(kUocOutSetupTitle));
        rig.selectRow(row);
        rig.pressToolBar(kUocSetupButton);
        page = rig.pageAs<SystemAuxUOCScreen>();
        rig.takeSent();
    }
    void feed(const std::vector<ReportedTriple>& reports) {
        // A value "@name" stands for the frame's text of that standard format.
        for (const ReportedTriple& r : reports) {
            const QString value = r.value[0] == '@' ? reportedFormatText(r.value + 1) : QString::fromLatin1(r.value);
            rig.report(QString::fromLatin1(r.device), QString::fromLatin1(r.property), value);
        }
    }
    TouchButton* subMenu(int tag) const { return page->subMenuBox()->buttons().at(tag); }
    TouchButton* process(int tag) const { return page->processBox()->buttons().at(tag); }
    TouchButton* color(int tag) const { return page->colorBox()->buttons().at(tag); }
    TouchButton* outputButton(int tag) const { return page->outputBox()->buttons().at(tag); }
    QString cell(int column) const { return page->statusTable()->item(0, column)->text(); }
    QVariant color(const char* name) const { return property(page->colorProperties(), name); }
    static QVariant property(const QList<Property*>& list, const char* name) {
        for (const Property* p : list)
            if (p->name() == QLatin1String(name))
                return p->value();
        return {};
    }
    // A value chosen from a value button's pop-up, as the button reports it.
    static void choose(TouchButton* button, const char* enumName, int member) {
        emit button->valueChanged(QVariant(EnumValue(QString::fromLatin1(enumName), member)));
    }
    void turnTo(int knob, const QVariant& value) { emit rig.knobButton(knob)->valueChanged(value); }

    PageRig rig;
    SystemAuxUOCScreen* page = nullptr;
};

std::string uocJoin(const QStringList& texts) {
    return texts.join(QLatin1Char('|')).toStdString();
}

} // namespace

TEST(SystemAuxUOCScreen, opensForTheOutputChosenOnTheOutSetupPage) {
    UocPage t;
    ASSERT_NE(t.page, nullptr);
    EXPECT_EQ(t.rig.title(), kUocTitle);
    EXPECT_EQ(t.rig.prompt(), "Set up Universal Outputs");
    EXPECT_EQ(t.page->objectName(), "SystemAuxUOCScreen");
    EXPECT_EQ(t.page->device(), "3 12 2");
    EXPECT_EQ(t.page->outputStatusPanel()->text(), "Output 2 Status");
    EXPECT_FALSE(t.page->outputDrawings().at(0)->isVisible());
    EXPECT_TRUE(t.page->outputDrawings().at(1)->isVisible());
    EXPECT_EQ(uocJoin({t.cell(0), t.cell(1), t.cell(2), t.cell(3), t.cell(4), t.cell(5)}),
              "12|2|||1920x1080i @59.94|Custom");
    EXPECT_TRUE(t.subMenu(0)->isChecked());
    for (int tag = 0; tag < 3; ++tag)
        EXPECT_EQ(std::make_pair(t.subMenu(tag)->insetX(), t.subMenu(tag)->insetY()), std::make_pair(4.0, 4.0))
            << "sub-menu captions keep the default inset";
    EXPECT_EQ(t.rig.knobStates(), "----") << "no knob page until a panel button is pressed";
    EXPECT_EQ(uocJoin(t.page->compatibleFormats()), "1920x1080i @59.94|1280x720p @59.94|NTSC (480i)");
    EXPECT_EQ(uocJoin(t.page->copyNames()), "A|B|C") << "every other output, its own left out";
    EXPECT_TRUE(t.rig.takeSent().empty());
    ASSERT_TRUE(t.rig.pressToolBar(kUocBack));
    EXPECT_EQ(t.rig.title(), kUocOutSetupTitle);
}

// Presses and knob turns: exactly what goes to the frame.
TEST(SystemAuxUOCScreen, pressesSendExactTriples) {
    struct UocPressCase {
        const char* name;
        std::function<void(UocPage&)> act;
        std::vector<SentTriple> expected;
    };
    const std::vector<UocPressCase> cases = {
        {"Bright knob",
         [](UocPage& t) {
             PageRig::click(t.subMenu(2));
             PageRig::click(t.color(0));
             t.turnTo(0, 120);
         },
         {sent("3 12 2 1", "OCC_Brightness:", 120)}},
        {"Gamma knob",
         [](UocPage& t) {
             PageRig::click(t.subMenu(2));
             PageRig::click(t.color(0));
             t.turnTo(2, 1.5);
         },
         {sent("3 12 2 1", "OCC_Gamma", 1.5)}},
        {"Sat knob; the unbound knob 2 sends nothing",
         [](UocPage& t) {
             PageRig::click(t.subMenu(2));
             PageRig::click(t.color(3));
             t.turnTo(1, 90);
             t.turnTo(2, 5);
         },
         {sent("3 12 2 1", "OCC_Saturation", 90)}},
        {"Reset on brightness, contrast, gamma",
         [](UocPage& t) {
             PageRig::click(t.subMenu(2));
             PageRig::click(t.color(0));
             PageRig::click(t.page->resetButton());
         },
         {sent("3 12 2 1", "OCC_Brightness:", 100), sent("3 12 2 1", "OCC_Contrast", 100),
          sent("3 12 2 1", "OCC_Gamma", 1.0)}},
        {"Reset on hue and saturation",
         [](UocPage& t) {
             PageRig::click(t.subMenu(2));
             PageRig::click(t.color(3));
             PageRig::click(t.page->resetButton());
         },
         {sent("3 12 2 1", "OCC_Hue", 0), sent("3 12 2 1", "OCC_Saturation", 100)}},
        {"Reset while bound to no output 1 or 2: the defaults go with an empty device",
         [](UocPage& t) {
             PageRig::click(t.subMenu(2));
             PageRig::click(t.color(0));
             t.page->initializeMenu(static_cast<SlotNumber>(12), 2, MODULE_UNIVERSAL_OUTPUT);
             t.rig.takeSent();
             PageRig::click(t.page->resetButton());
         },
         {sent("", "OCC_Brightness:", 100), sent("", "OCC_Contrast", 100), sent("", "OCC_Gamma", 1.0)}},
        {"Reset on red, green, blue contrast",
         [](UocPage& t) {
             PageRig::click(t.subMenu(2));
             PageRig::click(t.color(2));
             PageRig::click(t.page->resetButton());
         },
         {sent("3 12 2 1", "OCC_RedContrast", 100), sent("3 12 2 1", "OCC_GreenContrast", 100),
          sent("3 12 2 1", "OCC_BlueContrast", 100)}},
        {"Sharpness knob",
         [](UocPage& t) {
             PageRig::click(t.process(kUocSharp));
             t.turnTo(0, -3);
         },
         {sent("3 12 2 1", "UOC_Sharpness", -3)}},
        {"Flicker knob",
         [](UocPage& t) {
             PageRig::click(t.process(kUocFlicker));
             t.turnTo(0, 14);
         },
         {sent("3 12 2 1", "UOC_FLicker", 14)}},
        {"Motion threshold knob",
         [](UocPage& t) {
             PageRig::click(t.process(kUocMotion));
             t.turnTo(0, 9);
         },
         {sent("3 12 2 1", "UOC_MotionThreshold", 9)}},
        {"De-interlace to field-to-frame",
         [](UocPage& t) { UocPage::choose(t.process(kUocDeint), "DeInterlace", 1); },
         {sent("3 12 2", "UOC_DeInterlace", 1)}},
        {"DVI sync",
         [](UocPage& t) { UocPage::choose(t.rig.toolBarButton(kUocDVISync), "DVISync", 2); },
         {sent("3 12 2", "UOC_DVISyncPolarity", 2)}},
        {"Analog type HV Sync",
         [](UocPage& t) { UocPage::choose(t.rig.toolBarButton(kUocAnalogType), "AnalogType", 4); },
         {sent("3 12 2", "UOC_HD15SyncType", 4)}},
        {"Analog sync once HV Sync is reported",
         [](UocPage& t) {
             t.feed({{"3 12 2", "UOC_HD15SyncType", "4"}});
             UocPage::choose(t.rig.toolBarButton(kUocAnalogSync), "DVISync", 3);
         },
         {sent("3 12 2", "UOC_HD15SyncPolarity", 3)}},
        {"a pop-up value that is no member sends nothing",
         [](UocPage& t) { emit t.rig.toolBarButton(kUocDVISync)->valueChanged(QVariant(7)); },
         {}},
        {"Restore default settings, at once",
         [](UocPage& t) { t.rig.pressToolBar(kUocRestore); },
         {sent("3 12 2", "UOC_ResetSettings", "")}},
        {"a row of the format picker",
         [](UocPage& t) {
             PageRig::click(t.outputButton(0));
             emit t.page->formatPopup()->acceptButtonClicked(QVariant(1));
         },
         {sent("3 12 2", "UOC_Format", "1280x720p @59.94")}},
        {"a knob turn with no knob page", [](UocPage& t) { t.turnTo(0, 3); }, {}},
    };
    for (const UocPressCase& c : cases) {
        SCOPED_TRACE(c.name);
        UocPage t;
        ASSERT_NE(t.page, nullptr);
        c.act(t);
        EXPECT_EQ(t.rig.takeSent(), c.expected);
    }
}

// A knob turn leaves the knob where it is; the reported value moves it, for this output only.
TEST(SystemAuxUOCScreen, knobsFollowTheReportsOfTheirOwnOutput) {
    UocPage t(kUocRow12Out2, {{"3 12 2", "OCC_Brightness:", "100"}, {"3 12 2", "OCC_Contrast", "100"}});
    PageRig::click(t.subMenu(2));
    PageRig::click(t.color(0));
    t.turnTo(0, 120);
    EXPECT_EQ(t.rig.knobButton(0)->value(), QVariant(100));
    const struct {
        ReportedTriple report;
        const char* property;
        QVariant shown;
    } cases[] = {
        {{"3 12 1", "OCC_Brightness:", "120"}, "Bright", 100}, {{"3 12 2", "OCC_Brightness:", "120"}, "Bright", 120},
        {{"3 11 2", "OCC_Contrast", "60"}, "Contrast", 100},   {{"3 12 2", "OCC_Contrast", "60"}, "Contrast", 60},
        {{"3 12 2", "OCC_Gamma", "1.25"}, "Gamma", 1.25},      {{"3 12 2", "OCC_Hue", "-30"}, "Hue", -30},
        {{"3 12", "OCC_Saturation", "50"}, "Sat", 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.report.device) + " " + c.report.property);
        t.feed({c.report});
        EXPECT_EQ(t.page->colorProperties().at(0)->value().toInt(), t.rig.knobButton(0)->value().toInt())
            << "the knob shows the property";
        const QVariant value = t.color(c.property);
        if (c.shown.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(value.toDouble(), c.shown.toDouble());
        else
            EXPECT_EQ(value.toInt(), c.shown.toInt());
    }
    EXPECT_EQ(t.rig.knobButton(0)->value(), QVariant(120));
    // Opening the page again reads the cache: hue is signed although the record keeps it unsigned.
    t.page->initializeMenu(SlotNumber{12}, 1, MODULE_UNIVERSAL_OUTPUT);
    EXPECT_EQ(t.color("Hue"), QVariant(-30));
    EXPECT_EQ(t.color("Contrast"), QVariant(60));
}

// Opening the page reads the colour knobs from the cache: brightnesses, then contrasts, hue and saturation, gamma last.
TEST(SystemAuxUOCScreen, colourKnobsAreReadFromTheCacheInTheirOrder) {
    UocPage t;
    QStringList order;
    for (Property* p : t.page->colorProperties())
        QObject::connect(p, &Property::changed, [&order, p] { order << p->name(); });
    t.page->initializeMenu(SlotNumber{12}, 1, MODULE_UNIVERSAL_OUTPUT);
    EXPECT_EQ(uocJoin(order), "Bright|RBrightness|GBrightness|BBrightness|Contrast|RContrast|GContrast|BContrast|Hue|"
                              "Sat|Gamma");
}

// Reported processing values: stored in that output's record, shown only for this output and only when new.
TEST(SystemAuxUOCScreen, processingReportsAreCachedPerOutput) {
    UocPage t;
    PageRig::click(t.process(kUocSharp));
    ISBCDataInterface* data = GetDUZData();
    CardUOCChannelInfo* other = data->getUOCMapPointer(SlotNumber{12}, 1);
    CardUOCChannelInfo* own = data->getUOCMapPointer(SlotNumber{12}, 2);
    t.feed({{"3 12 1", "UOC_Sharpness", "5"}});
    EXPECT_EQ(other->sharpness, 5);
    EXPECT_EQ(t.page->processProperties().at(0)->value(), QVariant(0));
    t.feed({{"3 12 2", "UOC_Sharpness", "-4"}, {"3 12 2", "UOC_FLicker", "3"}, {"3 12 2", "UOC_MotionThreshold", "7"}});
    EXPECT_EQ(own->sharpness, -4);
    EXPECT_EQ(t.rig.knobButton(0)->value(), QVariant(-4));
    EXPECT_EQ(t.page->processProperties().at(1)->value(), QVariant(3));
    EXPECT_EQ(t.page->processProperties().at(2)->value(), QVariant(7));
    // A repeat of the cached value does not bind the knob bar again.
    t.rig.knobButton(0)->setValue(99);
    t.feed({{"3 12 2", "UOC_Sharpness", "-4"}});
    EXPECT_EQ(t.rig.knobButton(0)->value(), QVariant(99));
}

// A processing knob page kept while the page is opened for another output: the knob shows that output's value, and a
// tick starts from it.
TEST(SystemAuxUOCScreen, aKeptProcessingKnobShowsTheNewOutputsValue) {
    const struct {
        const char* name;
        int button;
        std::vector<ReportedTriple> before;
        int row; // the output opened next on the Out Setup page
        const char* device;
        const char* property;
        int shown;
    } cases[] = {
        {"sharpness",
         kUocSharp,
         {{"3 12 2", "UOC_Sharpness", "5"}, {"3 11 1", "UOC_Sharpness", "-4"}},
         kUocRow11Out1,
         "3 11 1 1",
         "UOC_Sharpness",
         -4},
        {"flicker",
         kUocFlicker,
         {{"3 12 1", "UOC_Format", "@1920x1080i @59.94"},
          {"3 12 2", "UOC_FLicker", "9"},
          {"3 12 1", "UOC_FLicker", "2"}},
         kUocRow12Out1,
         "3 12 1 1",
         "UOC_FLicker",
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UocPage t(kUocRow12Out2, c.before);
        ASSERT_TRUE(PageRig::click(t.process(c.button)));
        ASSERT_NE(t.rig.knobButton(0)->value().toInt(), c.shown);
        ASSERT_TRUE(t.rig.pressToolBar(kUocBack));
        ASSERT_TRUE(t.rig.selectRow(c.row));
        ASSERT_TRUE(t.rig.pressToolBar(kUocSetupButton));
        ASSERT_EQ(t.rig.page(), t.page);
        EXPECT_TRUE(t.process(c.button)->isChecked()) << "the knob page is kept";
        EXPECT_EQ(t.rig.knobStates(), "E---");
        EXPECT_EQ(t.rig.knobButton(0)->value().toInt(), c.shown);
        t.rig.takeSent();
        t.rig.turnKnob(0, 1);
        EXPECT_EQ(t.rig.takeSent(), (std::vector<SentTriple>{sent(c.device, c.property, c.shown + 1)}));
    }
}

// Opened for another output from another group, the page's sync buttons are that output's when their group is chosen.
TEST(SystemAuxUOCScreen, syncButtonsAreTheOutputsOwnInEveryGroup) {
    UocPage t(kUocRow11Out1, {{"3 11 1", "UOC_HD15SyncType", "4"},
                              {"3 11 1", "UOC_DVISyncPolarity", "1"},
                              {"3 11 1", "UOC_HD15SyncPolarity", "2"},
                              {"3 12 1", "UOC_HD15SyncType", "3"},
                              {"3 12 1", "UOC_DVISyncPolarity", "3"},
                              {"3 12 1", "UOC_HD15SyncPolarity", "0"}});
    const auto member = [&t](int button) {
        return EnumValue(t.rig.toolBarButton(button)->value().toStringList()).value();
    };
    ASSERT_EQ(t.rig.toolBarStates().substr(2, 4), "E-EE") << "slot 11 output 1 in HV Sync";
    ASSERT_EQ(member(kUocAnalogSync), 2);
    ASSERT_TRUE(PageRig::click(t.subMenu(1)));
    ASSERT_TRUE(t.rig.pressToolBar(kUocBack));
    ASSERT_TRUE(t.rig.selectRow(kUocRow12Out1));
    ASSERT_TRUE(t.rig.pressToolBar(kUocSetupButton));
    ASSERT_EQ(t.page->device(), "3 12 1");
    ASSERT_TRUE(PageRig::click(t.subMenu(0)));
    EXPECT_EQ(member(kUocDVISync), 3);
    EXPECT_EQ(member(kUocAnalogType), 3) << "CSync";
    EXPECT_EQ(t.rig.toolBarStates().substr(2, 4), "E-E-") << "no sync polarity to choose for CSync";
    EXPECT_FALSE(t.rig.pressToolBar(kUocAnalogSync));
    EXPECT_TRUE(t.rig.takeSent().empty());
}

// Left on the custom-aspect knob page and opened for an output of a fixed ratio: the page is that output's size and
// position page, as the tool bar's fall-back makes it.
TEST(SystemAuxUOCScreen, theCustomAspectPageIsNotKeptForAFixedRatioOutput) {
    const char* const fullRaster = "0,0,1920,1080,0,0,1920,1080,0,0,1920,1080,0,0,0,0,1778,1.778";
    UocPage t(kUocRow12Out2, {{"3 12 2", "UOCW_Window", fullRaster}, {"3 11 1", "UOCW_Window", fullRaster}});
    constexpr int kAspectRatio = 2, kCustomAspect = 3;
    ASSERT_TRUE(PageRig::click(t.subMenu(1)));
    ASSERT_TRUE(PageRig::click(t.page->sizingBox()->buttons().at(0)));
    UocPage::choose(t.rig.toolBarButton(kAspectRatio), "AspectRatio", 0);
    ASSERT_TRUE(t.rig.pressToolBar(kCustomAspect));
    ASSERT_EQ(t.page->knobsBinding(), SystemAuxUOCScreen::OutputCustomAspect);
    ASSERT_TRUE(t.rig.pressToolBar(kUocBack));
    ASSERT_TRUE(t.rig.selectRow(kUocRow11Out1));
    ASSERT_TRUE(t.rig.pressToolBar(kUocSetupButton));
    ASSERT_EQ(t.page->device(), "3 11 1");
    EXPECT_EQ(t.page->knobsBinding(), SystemAuxUOCScreen::OutputWindowSizePos);
    EXPECT_EQ(EnumValue(t.rig.toolBarButton(kAspectRatio)->value().toStringList()).value(), 5) << "16:9";
    EXPECT_FALSE(t.rig.toolBarButton(kCustomAspect)->isVisible());
    EXPECT_FALSE(t.rig.toolBarButton(kCustomAspect)->isChecked());
    EXPECT_EQ(t.rig.knobStates(), "EEEE");
    EXPECT_EQ(t.rig.knobTexts().mid(0, 4), (QStringList{"H Size", "V Size", "H Pos", "V Pos"}));
    EXPECT_TRUE(t.page->aspectLockButton()->isVisible());
    EXPECT_TRUE(t.rig.takeSent().empty());
}

// Output 2 of slot 12 has a custom ratio, output 1 is 16:9. Left on output 2's custom-aspect knob page in any group,
// the page opened for output 1 unchecks and hides "Adjust\nCustom\nAspect", and knob 3 moves its window's V Pos.
TEST(SystemAuxUOCScreen, aFixedRatioOutputOpensOnSizeAndPositionFromEveryGroup) {
    const char* const fullRaster = "0,0,1920,1080,0,0,1920,1080,0,0,1920,1080,0,0,0,0,1778,1.778";
    constexpr int kAspectRatio = 2, kCustomAspect = 3;
    for (int leftIn : {0, 1, 2}) {
        SCOPED_TRACE(leftIn);
        UocPage t(kUocRow12Out2, {{"3 12 1", "UOCW_Window", fullRaster}});
        ASSERT_TRUE(PageRig::click(t.subMenu(1)));
        ASSERT_TRUE(PageRig::click(t.page->sizingBox()->buttons().at(0)));
        ASSERT_TRUE(t.rig.toolBarButton(kCustomAspect)->isVisible()) << "output 2 has a custom ratio";
        ASSERT_TRUE(t.rig.pressToolBar(kCustomAspect));
        ASSERT_EQ(t.page->knobsBinding(), SystemAuxUOCScreen::OutputCustomAspect);
        if (leftIn != 1) {
            ASSERT_TRUE(PageRig::click(t.subMenu(leftIn)));
        }
        ASSERT_TRUE(t.rig.pressToolBar(kUocBack));
        ASSERT_TRUE(t.rig.selectRow(kUocRow12Out1));
        ASSERT_TRUE(t.rig.pressToolBar(kUocSetupButton));
        ASSERT_EQ(t.page->device(), "3 12 1");
        EXPECT_FALSE(t.rig.toolBarButton(kCustomAspect)->isVisible());
        if (leftIn != 1) {
            ASSERT_TRUE(PageRig::click(t.subMenu(1)));
        }
        EXPECT_EQ(t.page->knobsBinding(), SystemAuxUOCScreen::OutputWindowSizePos);
        EXPECT_EQ(EnumValue(t.rig.toolBarButton(kAspectRatio)->value().toStringList()).value(), 5) << "16:9";
        EXPECT_FALSE(t.rig.toolBarButton(kCustomAspect)->isVisible());
        EXPECT_FALSE(t.rig.toolBarButton(kCustomAspect)->isChecked());
        EXPECT_EQ(t.rig.knobTexts().value(3), "V Pos");
        t.rig.takeSent();
        t.turnTo(3, t.rig.knobButton(3)->value().toInt() + 2);
        const std::vector<SentTriple> sent = t.rig.takeSent();
        ASSERT_EQ(sent.size(), 1U);
        EXPECT_EQ(sent[0].device, "3 12 1 1");
        EXPECT_EQ(sent[0].property, "UOCW_Window");
        const QStringList fields = sent[0].value.toString().split(QLatin1Char(','));
        ASSERT_EQ(fields.size(), 18);
        EXPECT_NE(fields[16], "0") << "the output keeps its fixed ratio";
    }
}

// What the page shows for the output's format, its sync settings and the switcher's format.
TEST(SystemAuxUOCScreen, formatAndSyncReportsSetButtonsAndConnectors) {
    struct UocShowCase {
        const char* name;
        std::vector<ReportedTriple> reports;
        const char* toolBar; // states of buttons 2 to 5
        const char* process; // states of the four processing buttons
    };
    const std::vector<UocShowCase> cases = {
        {"an interlaced output, HV Sync by default", {}, "E-EE", "EEEE"},
        {"SOG/Y hides Analog Sync", {{"3 12 2", "UOC_HD15SyncType", "2"}}, "E-E-", "EEEE"},
        {"HV Sync shows it again",
         {{"3 12 2", "UOC_HD15SyncType", "2"}, {"3 12 2", "UOC_HD15SyncType", "4"}},
         "E-EE",
         "EEEE"},
        {"a sync type for the other output", {{"3 12 1", "UOC_HD15SyncType", "2"}}, "E-EE", "EEEE"},
        {"a sync type no member names", {{"3 12 2", "UOC_HD15SyncType", "9"}}, "E-EE", "EEEE"},
        {"a progressive format hides Flicker", {{"3 12 2", "UOC_Format", "@1280x720p @59.94"}}, "E-EE", "E-EE"},
        {"a progressive system disables De-Intrlace and hides the threshold",
         {{"0", "OS_Format", "@1280x720p @59.94"}},
         "E-EE",
         "EEd-"},
        {"no deinterlacer disables De-Intrlace", {{"3 12 2", "UOC_DeintStatus", "0"}}, "E-EE", "EEd-"},
        {"field to frame hides the threshold", {{"3 12 2", "UOC_DeInterlace", "1"}}, "E-EE", "EEE-"},
    };
    for (const UocShowCase& c : cases) {
        SCOPED_TRACE(c.name);
        UocPage t;
        t.feed(c.reports);
        EXPECT_EQ(t.rig.toolBarStates().substr(2, 4), c.toolBar);
        std::string process = PageRig::buttonStates(t.page->processBox()->buttons());
        EXPECT_EQ(process, c.process);
        EXPECT_TRUE(t.rig.takeSent().empty());
    }
}

TEST(SystemAuxUOCScreen, connectorsAndAnalogTypesFollowTheFormat) {
    UocPage t;
    Enum* analog = Enum::all().value(QStringLiteral("AnalogType"));
    ASSERT_NE(analog, nullptr);
    // HD: composite and Y/C are not offered.
    EXPECT_FALSE(analog->isMemberEnabled("CVBS"));
    EXPECT_FALSE(analog->isMemberEnabled("YC"));
    EXPECT_TRUE(analog->isMemberEnabled("HVSYNC"));
    t.feed({{"3 12 2", "UOC_Format", "@NTSC (480i)"}});
    EXPECT_TRUE(analog->isMemberEnabled("CVBS"));
    EXPECT_TRUE(analog->isMemberEnabled("YC"));
    // Output 1 (progressive 720p) and output 2 (NTSC): DVI cannot carry NTSC.
    UCOutput* out1 = t.page->outputDrawings().at(0);
    UCOutput* out2 = t.page->outputDrawings().at(1);
    EXPECT_EQ(out1->getConnectorState(1), FrameCard::ConnectorState(3));
    EXPECT_EQ(out2->getConnectorState(4), FrameCard::ConnectorState(4));
    EXPECT_EQ(out2->getConnectorState(3), FrameCard::ConnectorState(3));
    EXPECT_FALSE(t.rig.toolBarButton(kUocDVISync)->isVisible()) << "DVI sync hidden where DVI cannot carry it";
}

// The status table: the aux position and name of the output, its format marked when its timing is not standard.
TEST(SystemAuxUOCScreen, statusTableShowsMapNameAndFormat) {
    struct UocTableCase {
        const char* name;
        std::vector<ReportedTriple> reports;
        QStringList cells; // Map, Name, Format
    };
    const std::vector<UocTableCase> cases = {
        {"on no aux position", {}, {"", "", "1920x1080i @59.94"}},
        {"on aux 3", {{"", "AUX_OutMap", "3|1|12|3|1|X"}}, {"3", "OWN", "1920x1080i @59.94"}},
        {"on aux 3 and 7",
         {{"", "AUX_OutMap", "3|1|12|3|1|X"}, {"", "AUX_OutMap", "7|1|12|3|1|X"}},
         {"3+", "OWN", "1920x1080i @59.94"}},
        {"renamed before the page opens",
         {{"", "AUX_OutMap", "3|1|12|3|1|X"}, {"3 12 2", "AUX_OutCardName", "NEW"}},
         {"3", "NEW", "1920x1080i @59.94"}},
    };
    for (const UocTableCase& c : cases) {
        SCOPED_TRACE(c.name);
        UocPage t(kUocRow12Out2, c.reports);
        EXPECT_EQ(uocJoin({t.cell(2), t.cell(3), t.cell(4)}), uocJoin(c.cells));
    }
    {
        // An aux name reported while the page is shown is not one of its changes: the table takes it when the page
        // is opened for the output again.
        UocPage shown(kUocRow12Out2, {{"", "AUX_OutMap", "3|1|12|3|1|X"}});
        shown.feed({{"3 12 2", "AUX_OutCardName", "NEW"}});
        EXPECT_EQ(shown.cell(3), "OWN");
        shown.page->initializeMenu(SlotNumber{12}, 1, MODULE_UNIVERSAL_OUTPUT);
        EXPECT_EQ(shown.cell(3), "NEW");
    }
    // Timing that differs from the standard format of the name.
    UocPage t;
    QString text = reportedFormatText("1920x1080i @59.94");
    QStringList fields = text.split(',');
    fields[5] = "2300";
    t.rig.report("3 12 2", "UOC_Format", fields.join(','));
    EXPECT_EQ(t.cell(4), "**1920x1080i @59.94**");
}

// Copying all settings: the other outputs, one row each; two of the same name copy to the other output, never to
// itself.
TEST(SystemAuxUOCScreen, copyGoesToTheChosenOtherOutput) {
    const struct {
        const char* name;
        std::vector<ReportedTriple> names;
        int row;
        std::vector<SentTriple> expected;
    } cases[] = {
        {"slot 12 output 2 from slot 11 output 1", {}, 2, {sent("3 11 1", "UOC_CopySettings", "3 12 2")}},
        {"a row past the end", {}, 3, {}},
        {"an empty name", {{"3 12 1", "AUX_OutCardName", ""}}, 1, {}},
        {"the same name as the page's own output",
         {{"3 12 1", "AUX_OutCardName", "A"}},
         1,
         {sent("3 11 1", "UOC_CopySettings", "3 12 1")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UocPage t(kUocRow11Out1, c.names);
        ASSERT_EQ(t.page->device(), "3 11 1");
        ASSERT_EQ(t.page->copyNames().size(), 3);
        ASSERT_TRUE(t.rig.pressToolBar(kUocCopy));
        EXPECT_TRUE(t.page->copyPopup()->isVisible());
        emit t.page->copyPopup()->acceptButtonClicked(QVariant(c.row));
        EXPECT_EQ(t.rig.takeSent(), c.expected);
    }
}

// The Copy list is for the outputs it showed when it opened: a card starting or stopping moves the rows under a row
// the operator has picked, so the list closes unsent rather than copy to the output that moved onto that row.
TEST(SystemAuxUOCScreen, copyListClosesWhenItsRowsMove) {
    const struct {
        const char* name;
        std::vector<ReportedTriple> change;
        bool stays;
        std::vector<SentTriple> expected;
    } cases[] = {
        {"slot 11 pulled from under the row of A", {{"", "ST_Slot", "11 0 31"}}, false, {}},
        {"slot 13 starts", {{"", "ST_Slot", "13 2 3"}, {"", "ST_UOCCard", "2 2 0 2"}}, false, {}},
        {"A renamed", {{"3 11 1", "AUX_OutCardName", "Z"}}, true, {sent("3 12 2", "UOC_CopySettings", "3 11 1")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UocPage t;
        ASSERT_TRUE(t.rig.pressToolBar(kUocCopy));
        VirtualTableKeypad* copy = t.page->copyPopup();
        copy->selectRow(0, true);
        t.feed(c.change);
        EXPECT_EQ(copy->isVisible(), c.stays);
        if (copy->isVisible())
            PageRig::click(copy->button(VirtualTableKeypad::ApplyButton));
        EXPECT_EQ(t.rig.takeSent(), c.expected);
    }
}

// Knob pages: the groups remember their checked buttons, also for another output.
TEST(SystemAuxUOCScreen, knobPagesFollowTheGroups) {
    UocPage t;
    PageRig::click(t.process(kUocFlicker));
    EXPECT_EQ(t.page->knobsBinding(), SystemAuxUOCScreen::ProcessFlicker);
    EXPECT_EQ(t.rig.knobStates(), "E---");
    EXPECT_EQ(t.rig.knobTexts().at(0), "Flicker\nFilter");
    EXPECT_FALSE(t.page->resetButton()->isVisible());
    PageRig::click(t.subMenu(2));
    EXPECT_EQ(t.page->knobsBinding(), SystemAuxUOCScreen::KnobsNone);
    EXPECT_EQ(t.page->sizingPanel()->text(), "Color Correction");
    EXPECT_FALSE(t.page->processPanel()->isVisible());
    PageRig::click(t.color(1));
    EXPECT_EQ(t.page->knobsBinding(), SystemAuxUOCScreen::ColorRGBBright);
    EXPECT_EQ(t.rig.knobStates(), "EEE-");
    EXPECT_TRUE(t.page->resetButton()->isVisible());
    PageRig::click(t.color(1));
    EXPECT_EQ(t.page->knobsBinding(), SystemAuxUOCScreen::KnobsNone) << "a second press unchecks";
    EXPECT_FALSE(t.page->resetButton()->isVisible());
    PageRig::click(t.color(1));
    PageRig::click(t.subMenu(0));
    EXPECT_EQ(t.page->knobsBinding(), SystemAuxUOCScreen::ProcessFlicker);
    EXPECT_TRUE(t.page->outputDrawings().at(1)->isVisible());
    // Another output opens in the group and knob page last left (Flicker released first: the other output is
    // progressive, which would empty its page).
    PageRig::click(t.process(kUocFlicker));
    EXPECT_EQ(t.page->knobsBinding(), SystemAuxUOCScreen::KnobsNone);
    PageRig::click(t.subMenu(2));
    EXPECT_EQ(t.page->knobsBinding(), SystemAuxUOCScreen::ColorRGBBright);
    t.page->initializeMenu(SlotNumber{11}, 0, MODULE_UNIVERSAL_OUTPUT);
    EXPECT_TRUE(t.subMenu(2)->isChecked());
    EXPECT_EQ(t.page->knobsBinding(), SystemAuxUOCScreen::ColorRGBBright);
    EXPECT_EQ(t.page->outputStatusPanel()->text(), "Output 1 Status");
}

// A toggle's click carries the state the press left it in.
TEST(SystemAuxUOCScreen, togglesReportTheStateThePressLeft) {
    UocPage t;
    const struct {
        int subMenu;
        ToolBox* (SystemAuxUOCScreen::*box)() const;
        int tag;
    } toggles[] = {
        {0, &SystemAuxUOCScreen::processBox, kUocSharp},
        {2, &SystemAuxUOCScreen::colorBox, 3},
        {1, &SystemAuxUOCScreen::sizingBox, 2},
    };
    for (const auto& toggle : toggles) {
        SCOPED_TRACE(toggle.subMenu);
        PageRig::click(t.subMenu(toggle.subMenu));
        TouchButton* button = (t.page->*toggle.box)()->buttons().value(toggle.tag);
        QSignalSpy clicks(button, &TouchButton::clicked);
        PageRig::click(button);
        PageRig::click(button);
        ASSERT_EQ(clicks.size(), 2);
        EXPECT_TRUE(clicks[0][0].toBool());
        EXPECT_FALSE(clicks[1][0].toBool());
    }
}

// Field to frame or a progressive system while the threshold is bound, and a progressive format while Flicker is: the
// knob bar empties.
TEST(SystemAuxUOCScreen, knobPagesEmptyWhenTheirButtonGoes) {
    {
        UocPage p;
        PageRig::click(p.process(kUocMotion));
        ASSERT_EQ(p.page->knobsBinding(), SystemAuxUOCScreen::ProcessMotionThreshold);
        p.feed({{"0", "OS_Format", "@1280x720p @59.94"}});
        EXPECT_FALSE(p.process(kUocMotion)->isVisible());
        EXPECT_FALSE(p.process(kUocMotion)->isChecked());
        EXPECT_EQ(p.page->knobsBinding(), SystemAuxUOCScreen::KnobsNone);
        EXPECT_FALSE(p.page->knobsToolbar()->isVisible());
        p.rig.takeSent();
        p.rig.turnKnob(0, 1);
        EXPECT_TRUE(p.rig.takeSent().empty());
    }
    {
        UocPage m;
        PageRig::click(m.process(kUocMotion));
        ASSERT_EQ(m.page->knobsBinding(), SystemAuxUOCScreen::ProcessMotionThreshold);
        UocPage::choose(m.process(kUocDeint), "DeInterlace", 1);
        EXPECT_EQ(m.rig.takeSent(), (std::vector<SentTriple>{sent("3 12 2", "UOC_DeInterlace", 1)}));
        EXPECT_FALSE(m.process(kUocMotion)->isVisible());
        EXPECT_FALSE(m.process(kUocMotion)->isChecked());
        EXPECT_EQ(m.page->knobsBinding(), SystemAuxUOCScreen::KnobsNone);
        EXPECT_FALSE(m.page->knobsToolbar()->isVisible());
    }
    UocPage f;
    PageRig::click(f.process(kUocFlicker));
    f.feed({{"3 12 2", "UOC_Format", "@1280x720p @59.94"}});
    EXPECT_EQ(f.page->knobsBinding(), SystemAuxUOCScreen::KnobsNone);
    EXPECT_FALSE(f.page->knobsToolbar()->isVisible());
}

// The output's card leaving its slot while the page is shown: the operator is told and sent back on Close.
TEST(SystemAuxUOCScreen, aCardThatLeavesSendsTheOperatorBack) {
    UocPage t;
    t.feed({{"", "ST_UOCCard", "1 0 0 0"}});
    auto* message = qobject_cast<MessageWindow*>(DUZUtilities::GetGlobalPopup());
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    emit message->signalMessageWindowButtonClick(eMsgButtonClose);
    EXPECT_EQ(t.rig.title(), kUocOutSetupTitle);
}

TEST(SystemAuxUOCScreen, aCardThatLeavesWhileAnotherPageIsShownGivesNoMessage) {
    UocPage other;
    other.rig.showPage(QString::fromLatin1(kUocOutSetupTitle));
    DUZUtilities::HideGlobalMessage();
    other.feed({{"", "ST_UOCCard", "1 0 0 0"}});
    EXPECT_FALSE(DUZUtilities::GetGlobalPopup()->isVisible());
}

// Advanced setup opens the timing page for this output; the timing reports reach it through this page.
TEST(SystemAuxUOCScreen, advancedPageGetsTheOutputAndItsTimingReports) {
    UocPage t;
    PageRig::click(t.outputButton(1));
    SystemAuxUOCAdvScreen* advanced = t.page->advancedScreen();
    ASSERT_NE(advanced, nullptr);
    EXPECT_TRUE(advanced->isVisible());
    EXPECT_EQ(advanced->slot(), SlotNumber{12});
    EXPECT_EQ(advanced->outputIndex(), 1);
    t.feed({{"3 11 1", "UOC_HOffset", "4"}});
    EXPECT_EQ(GetDUZData()->getUOCMapPointer(SlotNumber{11}, 1)->iHOffset, 4) << "stored for that output";
    EXPECT_EQ(advanced->properties().at(SystemAuxUOCAdvScreen::HOffset)->value().toInt(), 0) << "not this one";
}

// A change of the switcher's format refreshes the windows the cache keeps for the DVE key frames and the
// output-card outputs: each takes the new output raster as its input.
TEST(SystemAuxUOCScreen, anOutputFormatChangeRefreshesTheCachedWindows) {
    UocPage t;
    ISBCDataInterface* data = GetDUZData();
    const auto rasterOf = [](CMaskWrapperScaled& window) {
        window.resetDVE_IWin();
        CRectangle rect;
        window.scaledCrop().getIWin(&rect);
        return std::pair<unsigned, unsigned>(rect.getHSize(), rect.getVSize());
    };
    t.feed({{"0", "OS_Format", "@1280x720p @59.94"}});
    CardUOCChannelInfo* output = data->getUOCMapPointer(SlotNumber{12}, 2);
    EXPECT_EQ(rasterOf(output->window), (std::pair<unsigned, unsigned>(1280, 720)));
    CardDVEChannelInfo* dve = data->getDVEMapPointer(SlotNumber{9}, 1);
    ASSERT_NE(dve, nullptr);
    EXPECT_EQ(rasterOf(dve->keyFrames[0].window), (std::pair<unsigned, unsigned>(1280, 720)));
    t.feed({{"0", "OS_Format", "@1920x1080i @59.94"}});
    EXPECT_EQ(rasterOf(output->window), (std::pair<unsigned, unsigned>(1920, 1080)));
    EXPECT_EQ(rasterOf(dve->keyFrames[0].window), (std::pair<unsigned, unsigned>(1920, 1080)));
}

// The lists of the page are for its output: its card stopping or pulled closes them unpicked, and the page tells the
// operator it leaves.
TEST(SystemAuxUOCScreen, deInterlaceListClosesWhenTheOutputsCardGoes) {
    const struct {
        const char* name;
        std::vector<ReportedTriple> change;
    } cases[] = {
        {"its card stops", {{"", "ST_UOCCard", "1 3 0 2"}}},
        {"its card is pulled", {{"", "ST_Slot", "12 0 31"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UocPage t;
        TouchButton* deint = t.process(kUocDeint);
        ASSERT_TRUE(PageRig::click(deint));
        QPointer<VerticalToolBar> list = deint->popup();
        ASSERT_TRUE(list != nullptr && list->isVisible());
        t.feed(c.change);
        EXPECT_FALSE(list != nullptr && list->isVisible());
        if (list != nullptr && list->isVisible())
            PageRig::click(list->buttons().value(0));
        EXPECT_EQ(t.rig.takeSent(), std::vector<SentTriple>{});
        EXPECT_TRUE(DUZUtilities::GetGlobalPopup()->isVisible());
        DUZUtilities::HideGlobalMessage();
    }
}
