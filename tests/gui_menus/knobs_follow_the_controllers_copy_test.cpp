// Values the controller's copy changes under a page's knobs, one row per page and knob: the window refitted to a new
// output format (input connector, output converter, DVE), and the range that follows a reference type the page just
// sent (Output Setup). In the same step the knobs show the value the controller holds now, so a turn steps from it,
// and an entry typed on the keypad for the old value ends unsent.
#include "gui/controls/CRectangle.h"
#include "gui/controls/CardInputInfo.h"
#include "gui/controls/CardUOCChannelInfo.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/menus/outputs/SystemAuxUOCScreen.h"

#include "gui_menus/KnobKeypadPages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace knob_keypad_pages;

constexpr int kUniSlot = 5;

// Channel 1 of a universal card in slot 5 on its HD15, a 1080p source in a window of 960 x 540 on a 1080p output; its
// connector page on Size and Position.
bool inputConnectorWindow(PageRig& rig) {
    feed(rig, {{"", "ST_Slot", "5 2 2"},
               {"", "ST_UICCard", "2 2 0 0"},
               {"0", "OS_Format", "@1920x1080p @50"},
               {"2 5 1 2", "ING_ActiveConn", "2"},
               {"2 5 1 2", "INC_Format", "@1920x1080p @50"},
               {"2 5 1 2", "INC_UIC_Window", "480,270,960,540,0,0,1920,1080,480,270,960,540,0,0,0,0,1778,1.778"}});
    auto* setup = dynamic_cast<SystemInputSetupScreen*>(rig.showPage(QStringLiteral("System Menu > Input")));
    auto* card = setup != nullptr ? qobject_cast<ConnectorCard*>(setup->frameSlot(kUniSlot)->currentCard()) : nullptr;
    if (card == nullptr)
        return false;
    QTest::mouseClick(card, Qt::LeftButton, {}, card->connectorRect(0).center());
    if (!rig.pressToolBar(8))
        return false;
    auto* page = rig.pageAs<SystemInputSubScreen>();
    return page != nullptr && PageRig::click(page->uicSubMenuBox()->buttons().value(1)) &&
           PageRig::click(page->sizingBox()->buttons().value(0));
}

std::vector<int> inputConnectorCache(PageRig& rig) {
    CardConnectorInfoUIC* record = rig.window().getInputConnectorPointerUIC(SlotNumber{kUniSlot}, 1, CONNECTOR_HD15);
    CRectangle r;
    if (record == nullptr || record->maskWrapper.getOWinCenterBased(&r) != 0)
        return {};
    return {static_cast<int>(r.getHSize()), static_cast<int>(r.getVSize()), r.getHPos(), r.getVPos()};
}

// Output 1 of slot 11 (720p) on its converter page, Pan/Zoom: the 1080i output as its source.
bool converterPanZoom(PageRig& rig) {
    feed(rig, {{"", "ST_Slot", "8 2 0"},
               {"", "ST_MECard", "0 2 0 2"},
               {"", "ST_Slot", "11 2 3"},
               {"", "ST_UOCCard", "0 2 0 2"},
               {"0", "OS_Format", "@1920x1080i @59.94"},
               {"3 11 1", "UOC_Format", "@1280x720p @59.94"},
               {"3 11 2", "UOC_Format", "@1280x720p @59.94"},
               {"3 11 1", "UOCW_Window", "0,0,1280,720,0,0,1920,1080,0,0,1280,720,0,0,0,0,1778,1.778"}});
    constexpr int kSlot11FirstRow = 6, kSetup = 8, kSizing = 1, kPanZoom = 1;
    if (rig.showPage(QStringLiteral("System Menu > Out Setup")) == nullptr || !rig.selectRow(kSlot11FirstRow) ||
        !rig.pressToolBar(kSetup))
        return false;
    auto* page = rig.pageAs<SystemAuxUOCScreen>();
    return page != nullptr && PageRig::click(page->subMenuBox()->buttons().value(kSizing)) &&
           PageRig::click(page->sizingBox()->buttons().value(kPanZoom));
}

std::vector<int> converterCache(PageRig&) {
    CardUOCChannelInfo* output = GetDUZData()->getUOCMapPointer(SlotNumber{11}, 1);
    CRectangle r;
    if (output == nullptr || output->window.getIWinCenterBased(&r) != 0)
        return {};
    return {static_cast<int>(r.getHSize()), static_cast<int>(r.getVSize()), r.getHPos(), r.getVPos()};
}

// Output 2 of slot 12 (1080i) on its converter page, Size and Position: its output window 960 x 540 off the centre.
bool converterOutputWindow(PageRig& rig) {
    feed(rig, kOutCards);
    feed(rig, {{"3 12 2", "UOCW_Window", "1120,400,960,540,0,0,1920,1080,1120,400,960,540,0,0,0,0,1778,1.778"}});
    constexpr int kSlot12SecondRow = 9, kSetup = 8, kSizing = 1, kOutputWindow = 0;
    if (rig.showPage(QStringLiteral("System Menu > Out Setup")) == nullptr || !rig.selectRow(kSlot12SecondRow) ||
        !rig.pressToolBar(kSetup))
        return false;
    auto* page = rig.pageAs<SystemAuxUOCScreen>();
    return page != nullptr && PageRig::click(page->subMenuBox()->buttons().value(kSizing)) &&
           PageRig::click(page->sizingBox()->buttons().value(kOutputWindow));
}

std::vector<int> converterOutputWindowCache(PageRig&) {
    CardUOCChannelInfo* output = GetDUZData()->getUOCMapPointer(SlotNumber{12}, 2);
    CRectangle r;
    if (output == nullptr || output->window.getOWinCenterBased(&r) != 0)
        return {};
    return {static_cast<int>(r.getHSize()), static_cast<int>(r.getVSize()), r.getHPos(), r.getVPos()};
}

// Wipe pattern 12 on its position knobs at 1080i, the wipe at pixel 1060 across (H Pos 100).
bool wipeAtPixel1060(PageRig& rig) {
    feed(rig, {{"0", "OS_Format", "@1920x1080i @59.94"}, {"M/E 1", "WP_HPosition", "1060"}});
    return wipePosition(rig);
}

// The frame keeps the wipe at its pixel: the H Pos the page shows counts from the centre of the picture now.
std::vector<int> wipeAtPixel1060Held(PageRig&) {
    const VideoFormatContainer* format = GetDUZData()->getOutputFormat();
    return {1060 - format->FormatGetHorActivePixels() / 2};
}

std::vector<int> dveCache(PageRig&) {
    CRectangle r;
    if (DveRig::keyFrame(9, 1, 1).window.getOWinCenterBased(&r) != 0)
        return {};
    return {static_cast<int>(r.getHSize()), static_cast<int>(r.getVSize()), r.getHPos(), r.getVPos()};
}

// Output Setup at 1080i with V-lock on, on its SDI output timing, the SDI H offset at 1000 (within 1080i's range, beyond 720p's).
bool outputSetupSdi(PageRig& rig) {
    feed(rig, {{"", "OS_Format", "@1920x1080i @59.94"}, {"", "OS_VLock", "1"}, {"1", "OS_SDIHOffset", "1000"}, {"1", "OS_SDIVOffset", "12"}});
    return rig.showPage(QStringLiteral("System Menu > Output Setup")) != nullptr && rig.pressButtonBar(5);
}

std::vector<int> outputSetupSdiCache(PageRig&) {
    const OutputInfo* out = GetDUZData()->getOutputInfo();
    if (out == nullptr)
        return {};
    return {out->iSDIHOffset, out->iSDIVOffset};
}

void reportOutputFormat(PageRig& rig, const char* format) {
    feed(rig, {{"0", "OS_Format", format}});
}

} // namespace

TEST(KnobsFollowTheControllersCopy, knobsShowTheValueHeldNowAndAnEntryForTheOldValueEndsUnsent) {
    const struct {
        const char* page;
        const char* change;
        Opener open;
        std::function<void(PageRig&)> changeIt;
        std::vector<int> knobs;                         // the knobs compared, in order
        std::function<std::vector<int>(PageRig&)> held; // what the controller's copy holds for them afterwards
        std::vector<int> limits;                        // min and max of each knob afterwards, when the row checks them
    } cases[] = {
        {"input connector window, 1080p to 720p",
         "OS_Format",
         inputConnectorWindow,
         [](PageRig& rig) { reportOutputFormat(rig, "@1280x720p @50"); },
         {0, 1, 2, 3},
         inputConnectorCache,
         {}},
        {"input connector window, its own source now 720p",
         "INC_Format",
         inputConnectorWindow,
         [](PageRig& rig) {
             feed(rig, {{"2 5 1 2", "INC_Format", "@1280x720p @50"}});
         },
         {0, 1, 2, 3},
         inputConnectorCache,
         {}},
        {"output converter Pan/Zoom, 1080i to 720p",
         "OS_Format",
         converterPanZoom,
         [](PageRig& rig) { reportOutputFormat(rig, "@1280x720p @59.94"); },
         {0, 1, 2, 3},
         converterCache,
         {}},
        {"output converter Size and Position, its own format 1080i to 720p",
         "UOC_Format",
         converterOutputWindow,
         [](PageRig& rig) { feed(rig, {{"3 12 2", "UOC_Format", "@1280x720p @59.94"}}); },
         {0, 1, 2, 3},
         converterOutputWindowCache,
         {}},
        {"Wipe H Pos, 1080i to 720p",
         "OS_Format",
         wipeAtPixel1060,
         [](PageRig& rig) { reportOutputFormat(rig, "@1280x720p @59.94"); },
         {2},
         wipeAtPixel1060Held,
         {}},
        {"DVE size and position, 1080i to 720p",
         "OS_Format",
         dveWindow,
         [](PageRig& rig) { reportOutputFormat(rig, "@1280x720p @59.94"); },
         {0, 1, 2, 3},
         dveCache,
         {}},
        {"Output Setup SDI offsets, 1080i to 720p",
         "OS_Format",
         outputSetupSdi,
         [](PageRig& rig) { reportOutputFormat(rig, "@1280x720p @59.94"); },
         {2, 3},
         outputSetupSdiCache,
         {-825, 825, -375, 375}},
        {"Output Setup reference offsets, tri-level at 1080i to 720p",
         "OS_Format",
         outputSetupReference,
         [](PageRig& rig) { reportOutputFormat(rig, "@1280x720p @59.94"); },
         {2, 3},
         [](PageRig&) {
             const VidRefInfo* ref = GetDUZData()->getVidRefInfo();
             return ref != nullptr ? std::vector<int>{ref->iOutRefHOffset, ref->iOutRefVOffset} : std::vector<int>{};
         },
         {-824, 825, -374, 375}},
        {"Output Setup reference offsets, tri-level to black burst at 1080i",
         "Ref Output toggled",
         outputSetupReference,
         [](PageRig& rig) { rig.pressToolBar(1); },
         {2, 3},
         [](PageRig&) {
             return std::vector<int>{0, 0};
         },
         {-428, 429, -262, 262}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page) + ", " + c.change);
        PageRig rig;
        ASSERT_TRUE(c.open(rig));
        const int first = c.knobs.front();
        ASSERT_TRUE(rig.pressKnob(first));
        VirtualKeypad* keypad = rig.page()->knobsToolbar()->keypad();
        ASSERT_TRUE(PageRig::click(keypad->buttonById(VirtualKeypad::Seven)));
        const std::vector<int> before = c.held(rig);
        c.changeIt(rig);
        const std::vector<int> held = c.held(rig);
        ASSERT_EQ(held.size(), c.knobs.size());
        if (c.limits.empty()) {
            EXPECT_NE(held, before) << "the controller's copy changed";
        }
        std::vector<int> shown;
        std::vector<int> limits;
        for (int knob : c.knobs) {
            shown.push_back(rig.knobButton(knob)->value().toInt());
            limits.push_back(rig.knobButton(knob)->minimum().toInt());
            limits.push_back(rig.knobButton(knob)->maximum().toInt());
        }
        EXPECT_EQ(shown, held);
        if (!c.limits.empty()) {
            EXPECT_EQ(limits, c.limits);
        }
        // What was typed for the old value is gone: the keypad shows the value held now, or has closed.
        if (keypad->isVisible()) {
            EXPECT_EQ(keypad->text(), QString::number(held.front()));
        }
        rig.takeSent();
        if (keypad->isVisible()) {
            ASSERT_TRUE(PageRig::click(keypad->buttonById(VirtualKeypad::Enter)));
            for (const SentTriple& s : rig.takeSent())
                EXPECT_NE(s.value.toString(), QStringLiteral("7")) << s.property.toStdString();
        }
    }
}
