// Rows of the one table of controls opened for an item (OpenedForTable.h): the DVE and Keyer pages.
#include "gui/controls/PopUpTypeSelect.h"
#include "gui/controls/VirtualCopyKeySettingsKeypad.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/VerticalToolBar.h"
#include "gui/menus/color/ColorPickerPopUp.h"
#include "gui/menus/dve/DVELinkSettingsKeypad.h"
#include "gui/menus/dve/DVEScreen.h"
#include "gui/menus/keyer/KeysScreen.h"
#include "gui/controls/VirtualKeyboard.h"

#include "gui_menus/DveRig.h"
#include "support/PageRig.h"
#include "support/KeyboardTyping.h"
#include "support/ReportedFormat.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <string>

#include "OpenedForStates.h"
#include "OpenedForTable.h"

namespace opened_for {
namespace effects_rows {

// ---- DVE ----

// The DVE cards of slots 9 and 10 running, a 1080i output, channel 1's key frames in a 960 x 540 window; shot box 38
// "Wide" stored.
std::vector<ReportedTriple> dveReady(std::vector<ReportedTriple> more = {}) {
    static const QByteArray format = reportedFormatText("1920x1080i @59.94").toLatin1();
    static const QByteArray window = dveRigWindowText(0, 0, 960, 540).toLatin1();
    std::vector<ReportedTriple> reports = {
        {"", "ST_Slot", "9 2 6"},
        {"", "ST_DVECard", "0 2 0 2"},
        {"", "ST_Slot", "10 2 6"},
        {"", "ST_DVECard", "1 2 0 2"},
        {"", "OS_Format", format.constData()},
        {"6 9 1 1", "DVEW_Window", window.constData()},
        {"6 9 1 2", "DVEW_Window", window.constData()},
        {"38", "DVES_ShotGetInfo", "1|Wide"},
    };
    reports.insert(reports.end(), more.begin(), more.end());
    return reports;
}
// Channel 1 fed to M/E 1, Key 2 in picture-in-picture mode with its border on: the border type and colour can be set.
std::vector<ReportedTriple> dveBorder() {
    return dveReady(
        {{"6 9 1 1", "DVE_Assign", "61"}, {"M/E 1, Key 2", "KY_PIPMode", "1"}, {"6 9 1 1", "DVEB_BorderMode", "1"}});
}
// Key frame 1's window moved elsewhere: the cache voids its link to its shot box.
std::vector<ReportedTriple> windowMoved() {
    static const QByteArray window = dveRigWindowText(100, 100, 960, 540).toLatin1();
    return {{"6 9 1 1", "DVEW_Window", window.constData()}};
}
// Key frame 2 added elsewhere: the page edits it from then on.
const std::vector<ReportedTriple> kSecondKeyFrame = {{"6 9 1 1", "DVEE_ChangeKeyframeTotal", "2"}};

DVEScreen* dvePage(PageRig& rig) {
    return rig.pageAs<DVEScreen>();
}

bool clickIn(ToolBox* box, int index) {
    return box != nullptr && PageRig::click(box->buttons().value(index));
}

// Shot box 38 recalled to key frame 1 of channel 1, then Name.
bool openShotBoxName(PageRig& rig) {
    DVEScreen* page = dvePage(rig);
    return page != nullptr && rig.pressToolBar(DVEScreen::TB_ShotBox) && clickIn(page->shotBoxPageToolBox(), 1) &&
           clickIn(page->shotBoxToolBox(), 5) && rig.pressToolBar(DVEScreen::TB_DVELink);
}

// Another menu asking for channel 2 (the Keyer page's DVE Menu button, for one).
bool requestChannel2(PageRig& rig) {
    return rig.showPage(QString::fromLatin1(DveRig::kTitle), {QStringLiteral("Channel2")}) != nullptr;
}

// The Advanced page's DVE Extras: Image Flip is a list of the key frame edited, De-Interlace one of the channel's.
constexpr int kImageFlip = 0, kDeInterlace = 2;
bool openAdvancedList(PageRig& rig, ToolBox* (DVEScreen::*box)() const, int button) {
    DVEScreen* page = dvePage(rig);
    return page != nullptr && rig.pressToolBar(DVEScreen::TB_Advanced) && clickIn(page->advancedToolBox(), 1) &&
           clickIn((page->*box)(), button);
}
bool openImageFlip(PageRig& rig) {
    return openAdvancedList(rig, &DVEScreen::advExtraToolBox, kImageFlip);
}
bool openDeInterlace(PageRig& rig) {
    return openAdvancedList(rig, &DVEScreen::advExtraProcToolBox, kDeInterlace);
}
std::function<QWidget*(PageRig&)> advancedList(ToolBox* (DVEScreen::*box)() const, int button) {
    return [box, button](PageRig& rig) -> QWidget* {
        TouchButton* list = (dvePage(rig)->*box)()->buttons().value(button);
        return list != nullptr ? list->popup() : nullptr;
    };
}

bool openBorderSubMenu(PageRig& rig) {
    return clickIn(dvePage(rig)->mainSubMenuToolBox(), DVEScreen::SubMenuBorderShadowOpacity);
}
bool openBorderType(PageRig& rig) {
    return openBorderSubMenu(rig) && clickIn(dvePage(rig)->borderToolBox(), 0);
}
QWidget* borderTypePopUp(PageRig& rig) {
    return dvePage(rig)->borderTypeKeypad();
}
bool openBorderColour(PageRig& rig) {
    return openBorderSubMenu(rig) && clickIn(dvePage(rig)->borderToolBox(), 1) &&
           PageRig::click(dvePage(rig)->colorWheelButton());
}

bool openLinkKeypad(PageRig& rig) {
    return rig.pressToolBar(DVEScreen::TB_DVELink);
}
QWidget* linkKeypad(PageRig& rig) {
    return dvePage(rig)->linkKeypad();
}

// ---- Keyer ----

constexpr int kKeyerList = 0, kTypeList = 3, kKeyFillList = 5, kCopy = 7, kMatteColor = 5;

bool panelSelectsME2Key1(PageRig& rig) {
    return rig.showPage(QStringLiteral("Keyer Menu"), {QStringLiteral("M/E 2, Key 1")}) != nullptr;
}
KeysScreen* keyerPage(PageRig& rig) {
    return rig.pageAs<KeysScreen>();
}
// A DVE channel on M/E 1, Key 1's cut: its DVE functions can be set.
const std::vector<ReportedTriple> kDveOnKey1 = {{"6 9 1 1", "DVE_Name", "Logo DVE"}, {"6 9 1 1", "DVE_Assign", "57"}};
bool openDveOnOff(PageRig& rig) {
    return PageRig::click(keyerPage(rig)->dveOnOffButton());
}
QWidget* dveOnOffList(PageRig& rig) {
    return keyerPage(rig)->dveOnOffButton()->popup();
}
QWidget* copyKeypad(PageRig& rig) {
    return keyerPage(rig)->copyKeypad();
}
// M/E 1, Key 1 with a matte fill: Matte Color shows the wheel, which opens the picker.
const std::vector<ReportedTriple> kMatteFill = {{"M/E 1, Key 1", "KY_FillType", "3"}};
bool openMatteColour(PageRig& rig) {
    return rig.pressButtonBar(kMatteColor) && PageRig::click(keyerPage(rig)->colorWheelButton());
}
QWidget* keyerColourPicker(PageRig& rig) {
    return keyerPage(rig)->colorPickerPopUp();
}

} // namespace effects_rows

// What each control names as it opens, and what its reader compares.
constexpr const char* kShotBoxNameReader =
    "38|DVES_ShotSetName — the box named, not reported free after being in use, and still linked to the "
    "key frame shown";
constexpr const char* kDveKeyFrameReader =
    "6 9 1 1 — the DVE device of the slot, channel and key frame shown (`DVEScreen::selectedItem`)";
constexpr const char* kKeyerReader = "M/E 1, Key 1 — the keyer shown (`KeysScreen::selectedItem`)";

std::vector<OpenedForRow> effectsRows() {
    using namespace effects_rows;
    const char* dve = DveRig::kTitle;
    const char* keyer = "Keyer Menu";
    const std::vector<ReportedTriple> kDve = dveReady();
    const std::vector<ReportedTriple> kDveBorder = dveBorder();
    const auto dvePicker = [](PageRig& rig) -> QWidget* { return dvePage(rig)->colorPickerPopUp(); };
    const auto pressLinkChannel2 = [](PageRig& rig) {
        return PageRig::click(dvePage(rig)->linkKeypad()->channelButton(2));
    };
    // clang-format off
    return {
        // DVE, the shot-box naming keyboard opened on shot box 38 "Wide", recalled to key frame 1 of channel 1.
        {dve, "Name Shot Box keyboard, shot box 38", kDve, openShotBoxName, Change::Rename,
         {{"38", "DVES_ShotGetInfo", "1|Zoom"}}, nullptr, true, "Zoom", {sent("38", "DVES_ShotSetName", "Zoom")},
         nullptr, nullptr, kShotBoxNameReader},
        {dve, "Name Shot Box keyboard, shot box 38", kDve, openShotBoxName, Change::Deletion,
         {{"38", "DVES_ShotGetInfo", "0|"}}, nullptr, false, "", {}, nullptr, nullptr, kShotBoxNameReader},
        {dve, "Name Shot Box keyboard, shot box 38 (the key frame's window changed elsewhere)", kDve, openShotBoxName,
         Change::Selection, windowMoved(), nullptr, false, "", {}, nullptr, nullptr, kShotBoxNameReader},
        {dve, "Name Shot Box keyboard, shot box 38 (key frame 2 added and edited)", kDve, openShotBoxName,
         Change::Selection, kSecondKeyFrame, nullptr, false, "", {}, nullptr, nullptr, kShotBoxNameReader},
        // DVE, the lists and pop-ups opened for key frame 1 of channel 1.
        {dve, "Aspect Ratio list, channel 1 key frame 1 (key frame 2 added)", kDve,
         pressToolBar(DVEScreen::TB_AspectRatio), Change::Selection, kSecondKeyFrame, nullptr, false, "", {},
         toolBarList(DVEScreen::TB_AspectRatio), nullptr, kDveKeyFrameReader},
        {dve, "Aspect Ratio list, channel 1 key frame 1 (channel 2 asked for)", kDve,
         pressToolBar(DVEScreen::TB_AspectRatio), Change::Selection, {}, requestChannel2, false, "", {},
         toolBarList(DVEScreen::TB_AspectRatio), nullptr, kDveKeyFrameReader},
        {dve, "Image Flip list, channel 1 key frame 1 (key frame 2 added)", kDve, openImageFlip, Change::Selection,
         kSecondKeyFrame, nullptr, false, "", {}, advancedList(&DVEScreen::advExtraToolBox, kImageFlip),
         nullptr, kDveKeyFrameReader},
        {dve, "Image Flip list, channel 1 key frame 1 (channel 2 asked for)", kDve, openImageFlip, Change::Selection,
         {}, requestChannel2, false, "", {}, advancedList(&DVEScreen::advExtraToolBox, kImageFlip),
         nullptr, kDveKeyFrameReader},
        {dve, "De-Interlace list, channel 1 (channel 2 asked for)", kDve, openDeInterlace, Change::Selection, {},
         requestChannel2, false, "", {}, advancedList(&DVEScreen::advExtraProcToolBox, kDeInterlace),
         nullptr, kDveKeyFrameReader},
        {dve, "border type pop-up, channel 1 key frame 1 (key frame 2 added)", kDveBorder, openBorderType,
         Change::Selection, kSecondKeyFrame, nullptr, false, "", {}, borderTypePopUp, nullptr, kDveKeyFrameReader},
        {dve, "border type pop-up, channel 1 key frame 1 (channel 2 asked for)", kDveBorder, openBorderType,
         Change::Selection, {}, requestChannel2, false, "", {}, borderTypePopUp, nullptr, kDveKeyFrameReader},
        {dve, "border colour picker, channel 1 key frame 1 (key frame 2 added)", kDveBorder, openBorderColour,
         Change::Selection, kSecondKeyFrame, nullptr, false, "", {}, dvePicker, nullptr, kDveKeyFrameReader},
        {dve, "border colour picker, channel 1 key frame 1 (channel 2 asked for)", kDveBorder, openBorderColour,
         Change::Selection, {}, requestChannel2, false, "", {}, dvePicker, nullptr, kDveKeyFrameReader},
        // The link keypad works on channel 1's links: a change of them elsewhere is followed, not written over.
        {dve, "link keypad, channel 1 (channels 1 and 3 linked elsewhere)", kDve, openLinkKeypad, Change::Rename,
         {{"", "DVEL_LinkInfo", "5"}}, nullptr, true, "", {sent("", "DVEL_LinkInfo", 7u)}, linkKeypad,
         pressLinkChannel2, kDveKeyFrameReader},
        {dve, "link keypad, channel 1 (channel 2 asked for)", kDve, openLinkKeypad, Change::Selection, {},
         requestChannel2, false, "", {}, linkKeypad, nullptr, kDveKeyFrameReader},

        // Keyer, the lists and pop-ups opened for M/E 1, Key 1.
        {keyer, "Type list, M/E 1 Key 1 (row 3 touched)", {}, pressToolBar(kTypeList), Change::Selection, {},
         touchRow(2), false, "", {}, toolBarList(kTypeList), nullptr, kKeyerReader},
        {keyer, "Type list, M/E 1 Key 1 (the panel selects M/E 2 Key 1)", {}, pressToolBar(kTypeList),
         Change::Selection, {}, panelSelectsME2Key1, false, "", {}, toolBarList(kTypeList),
         nullptr, kKeyerReader},
        {keyer, "Key Fill list, M/E 1 Key 1 (the panel selects M/E 2 Key 1)", {}, pressToolBar(kKeyFillList),
         Change::Selection, {}, panelSelectsME2Key1, false, "", {}, toolBarList(kKeyFillList),
         nullptr, kKeyerReader},
        {keyer, "Key Fill list, M/E 1 Key 1 (M/E 2 Key 1's fill reported)", {}, pressToolBar(kKeyFillList),
         Change::Rename, {{"M/E 2, Key 1", "KY_FillType", "3"}}, nullptr, true, "",
         {sent("M/E 1, Key 1", "KY_FillType", 2)}, toolBarList(kKeyFillList), pickFromList(kKeyFillList, 2),
         kKeyerReader},
        {keyer, "Keyer list, M/E 1 Key 1 (the panel selects M/E 2 Key 1)", {}, pressToolBar(kKeyerList),
         Change::Selection, {}, panelSelectsME2Key1, false, "", {}, toolBarList(kKeyerList),
         nullptr, kKeyerReader},
        {keyer, "DVE on/off list, M/E 1 Key 1 (the panel selects M/E 2 Key 1)", kDveOnKey1, openDveOnOff,
         Change::Selection, {}, panelSelectsME2Key1, false, "", {}, dveOnOffList, nullptr, kKeyerReader},
        {keyer, "DVE on/off list, M/E 1 Key 1 (row 4 touched)", kDveOnKey1, openDveOnOff, Change::Selection, {},
         touchRow(3), false, "", {}, dveOnOffList, nullptr, kKeyerReader},
        {keyer, "Copy Key Settings keypad, from M/E 1 Key 1 (the panel selects M/E 2 Key 1)", {}, pressToolBar(kCopy),
         Change::Selection, {}, panelSelectsME2Key1, false, "", {}, copyKeypad, nullptr, kKeyerReader},
        {keyer, "Copy Key Settings keypad, from M/E 1 Key 1 (M/E 2 Key 1 picked on the Keyer list)", {},
         pressToolBar(kCopy), Change::Selection, {}, then(pressToolBar(kKeyerList), pickFromList(kKeyerList, 2)), false,
         "", {}, copyKeypad, nullptr, kKeyerReader},
        {keyer, "matte colour picker, M/E 1 Key 1 (the panel selects M/E 2 Key 1)", kMatteFill, openMatteColour,
         Change::Selection, {}, panelSelectsME2Key1, false, "", {}, keyerColourPicker,
         nullptr, kKeyerReader},
        {keyer, "matte colour picker, M/E 1 Key 1 (row 2 touched)", kMatteFill, openMatteColour, Change::Selection, {},
         touchRow(1), false, "", {}, keyerColourPicker, nullptr, kKeyerReader},
    };
    // clang-format on
}

} // namespace opened_for

// ---- The DVE rows over the states of their item ----

namespace opened_for {

// Channel 1's card (slot 9) as the frame reports it gone, and the frame's reports from a start without it.
const std::vector<ReportedTriple> kDveCardStopped = {{"", "ST_DVECard", "0 3 0 2"}};
const std::vector<ReportedTriple> kDveCardPulled = {{"", "ST_Slot", "9 0 0"}};
std::vector<ReportedTriple> dveReadyWithoutSlot9() {
    std::vector<ReportedTriple> reports = effects_rows::dveReady();
    std::erase_if(reports, [](const ReportedTriple& r) {
        return QLatin1String(r.value).startsWith(QLatin1String("9 ")) ||
               QLatin1String(r.value) == QLatin1String("0 2 0 2");
    });
    return reports;
}

// The shot-box name and the links are the controller's own: whatever the card, they stay the operator's. A list of
// the key frame (its aspect ratio) reaches the card: it goes with it. Whatever the frame never took is given up at its
// ready or the link's return, and the controls go with the notice and the link's loss.
std::vector<OpenedForStateRow> dveStateRows() {
    using namespace effects_rows;
    using S = ItemState;
    const char* dve = DveRig::kTitle;
    const auto pressLinkChannel2 = [](PageRig& rig) {
        return PageRig::click(dvePage(rig)->linkKeypad()->channelButton(2));
    };
    const auto pickAspect2 = pickFromList(DVEScreen::TB_AspectRatio, 2);
    const char* noAway = "does not arise: a DVE channel has no output to unmap nor a mixer type to change";
    // clang-format off
    return {
        {dve, "Name Shot Box keyboard, shot box 38 (Wide) on key frame 1 of channel 1", dveReady(), openShotBoxName,
         nullptr,
         // A blank typed before Enter: an Enter on the name as it reads sends nothing, and the name is sent trimmed.
         [](PageRig&) {
             keyboard_typing::typeKeys(QStringLiteral(" "));
             return keyboard_typing::clickEnter();
         },
         {
             {S::Away, noAway, {}, nullptr, false, {}, std::nullopt, false},
             {S::CardStopped, "goes with the card's notice, nothing sent; Name stays to open it again (DVEScreen."
              "whatThePageTakesInEachStateOfItsCard)", kDveCardStopped},
             {S::CardPulled, "goes with the card's notice, nothing sent; Name stays to open it again", kDveCardPulled},
             {S::CardMissingFromStart, "opens under the warning: the name is the controller's; Enter names box 38", {},
              nullptr, true, {sent("38", "DVES_ShotSetName", "Wide")}, dveReadyWithoutSlot9()},
             {S::LinkDownAndBack, "goes, nothing sent: the link's loss closes it", {}, linkDownAndBack()},
             {S::InitialisingThenReady, "goes, nothing sent: the Initializing notice closes it", kInitialisingThenReady},
             {S::DeletedAndAnotherInItsPlace, "goes, nothing sent: box 38 deleted, Zoom stored in its place",
              {{"38", "DVES_ShotGetInfo", "0|"}, {"38", "DVES_ShotGetInfo", "1|Zoom"}}},
         }},
        {dve, "link keypad, channel 1", dveReady(), pressToolBar(DVEScreen::TB_DVELink), linkKeypad, pressLinkChannel2,
         {
             {S::Away, noAway, {}, nullptr, false, {}, std::nullopt, false},
             {S::CardStopped, "goes with the card's notice, nothing sent; DVE Link opens it again (DVEScreen."
              "whatThePageTakesInEachStateOfItsCard)", kDveCardStopped},
             {S::CardPulled, "goes with the card's notice, nothing sent; DVE Link opens it again", kDveCardPulled},
             {S::CardMissingFromStart, "opens under the warning: the links are the controller's; channel 2 links",
              {}, nullptr, true, {sent("", "DVEL_LinkInfo", 2u)}, dveReadyWithoutSlot9()},
             {S::LinkDownAndBack, "goes, nothing sent: the link's loss closes it", {}, linkDownAndBack()},
             {S::InitialisingThenReady, "goes, nothing sent: the Initializing notice closes it", kInitialisingThenReady},
             {S::DeletedAndAnotherInItsPlace, "goes, nothing sent: the card pulled, another run in slot 9",
              {{"", "ST_Slot", "9 0 0"}, {"", "ST_Slot", "9 2 6"}, {"", "ST_DVECard", "0 2 0 2"}}},
         }},
        {dve, "Aspect Ratio list, channel 1 key frame 1", dveReady(), pressToolBar(DVEScreen::TB_AspectRatio),
         toolBarList(DVEScreen::TB_AspectRatio), pickAspect2,
         {
             {S::Away, noAway, {}, nullptr, false, {}, std::nullopt, false},
             {S::CardStopped, "goes with the card's notice, nothing sent", kDveCardStopped},
             {S::CardPulled, "goes with the card's notice, nothing sent", kDveCardPulled},
             {S::CardMissingFromStart, "opens, but a pick reaches no card: only an empty command bracket goes", {},
              nullptr, true, {sent("", "COMM", "1"), sent("", "COMM", "0")}, dveReadyWithoutSlot9()},
             {S::LinkDownAndBack, "goes, nothing sent: the link's loss closes it", {}, linkDownAndBack()},
             {S::InitialisingThenReady, "goes, nothing sent: the Initializing notice closes it", kInitialisingThenReady},
             {S::DeletedAndAnotherInItsPlace, "goes, nothing sent: the card pulled, another run in slot 9",
              {{"", "ST_Slot", "9 0 0"}, {"", "ST_Slot", "9 2 6"}, {"", "ST_DVECard", "0 2 0 2"}}},
         }},
    };
    // clang-format on
}

} // namespace opened_for
