// Every value the controller reports reaches the shell here: one ordered table of rows, first match wins.
#include "gui/shell/TouchScreenWindow.h"

#include "foundation/PropertyNames.h"
#include "gui/shell/MenuScreen.h"
#include "gui/shell/MenuTable.h"

#include <QLatin1String>
#include <QList>

#include <array>
#include <iterator>

namespace {

// Routes a reported property by its name to the code and the pages that follow it. The slot first
// notes the report with the unanswered picks, then looks the name up in a constant table, runs the
// row's handler, passes the value to the row's pages and finally lets open controls follow their
// items. FrameValueSent fills the same record of picks from the sending side. When the frame is
// ready or linked again, showControllerState feeds the last reports of picks still unanswered back
// through that slot before it refreshes the pages.
constexpr int kDispatchNoScreen = -1;

// Places left out are filled with -1, which the slot skips: dispatchTell() tells no page, and
// dispatchTell(MENU_WIPE) gives {MENU_WIPE, -1}. A row that must tell more than two pages, or
// choose among them by value, does so in its handler through notifyScreens.
constexpr std::array<int, 2> dispatchTell(int first = kDispatchNoScreen, int second = kDispatchNoScreen) {
    return {first, second};
}

// A row handler that is a member of the window with the row's own signature.
template <void (TouchScreenWindow::*Member)(const QString&, const QString&, const QString&)>
void dispatchToMember(TouchScreenWindow& window, const QString& device, const QString& property, const QString& value) {
    (window.*Member)(device, property, value);
}

} // namespace

// The rows are compile-time constants, so a handler is a plain function pointer: an instance of
// dispatchToMember or a lambda without captures, which gets the window as its first argument. A
// null handler leaves a row that only tells its pages; a null handler with no pages swallows the
// property.
struct TouchScreenWindow::FrameValueRow {
    enum class Test { Equals, StartsWith, Contains };
    using Handler = void (*)(TouchScreenWindow& window, const QString& device, const QString& property,
                             const QString& value);

    Test test;
    // Up to three texts; the row matches when any of them does.
    std::array<const char*, 3> texts;
    Handler handler;
    // Menu titles told after the handler, in order.
    std::array<int, 2> screens;

    bool matches(const QString& property) const {
        for (const char* text : texts) {
            // Texts a row does not give are null, so the first null ends the list. A row has to
            // fill its texts from the front, since one placed after a gap would never be tested.
            if (text == nullptr)
                break;
            const QLatin1String wanted(text);
            // All three tests respect case. A Contains row also matches its text in the middle or
            // at the end of a name, which makes its place in the table matter more than that of an
            // Equals row.
            const bool hit = test == Test::Equals       ? property == wanted
                             : test == Test::StartsWith ? property.startsWith(wanted, Qt::CaseSensitive)
                                                        : property.contains(wanted, Qt::CaseSensitive);
            if (hit)
                return true;
        }
        return false;
    }
};

const TouchScreenWindow::FrameValueRow* TouchScreenWindow::matchFrameValueRow(const QString& property) {
    using T = FrameValueRow::Test;
    using W = TouchScreenWindow;
    // Written here so that the row handlers may reach the window's protected operations. The order is binding: a
    // prefix or substring row catches longer names before the rows below it see them.
    static constexpr FrameValueRow kRows[] = {
        // The Screens page keeps the part of the all-transition selection that is not its screens'.
        {T::Contains, {prop::Transition}, nullptr, dispatchTell(MENU_TRANSITION, MENU_SCREENS)},
        {T::Contains, {prop::WP_}, nullptr, dispatchTell(MENU_WIPE)},
        {T::StartsWith, {prop::KY_}, dispatchToMember<&W::handleKeyValue>, dispatchTell()},
        {T::StartsWith, {prop::AUX_}, dispatchToMember<&W::handleAuxValue>, dispatchTell(MENU_SCREENS, MENU_AUX)},
        {T::StartsWith, {prop::CB_}, nullptr, dispatchTell(MENU_SYSTEM_MAP_BUTTONS)},
        {T::StartsWith, {prop::WS_}, dispatchToMember<&W::handleWidescreenValue>, dispatchTell()},
        {T::StartsWith, {prop::UOC, prop::OCC_}, dispatchToMember<&W::handleOutputConverterValue>, dispatchTell()},
        {T::StartsWith,
         {prop::STL_},
         [](W& w, const QString& d, const QString& p, const QString& v) {
             // Only the manager's state goes to handleStillsValue. The stills page gets every
             // property this row matches, and for the manager's state it gets it after the handler
             // has run.
             if (p == QLatin1String(prop::STL_MgrStillsState))
                 w.handleStillsValue(d, p, v);
         },
         dispatchTell(MENU_STILLS)},
        {T::Equals,
         {prop::ColorBucket},
         [](W& w, const QString& d, const QString&, const QString& v) { w.UpdateColorBucketInfo(d, v); },
         dispatchTell()},
        {T::StartsWith,
         {prop::MVR},
         [](W& w, const QString& d, const QString& p, const QString& v) { w.UpdateMVRInfo(d, p, v); },
         dispatchTell()},
        {T::Equals, {prop::ColorLearn}, dispatchToMember<&W::handleColorLearnValue>, dispatchTell()},
        {T::StartsWith, {prop::ST_}, dispatchToMember<&W::handleCardStatusValue>, dispatchTell()},
        {T::Equals,
         {prop::FrameStatus},
         [](W& w, const QString& d, const QString& p, const QString& v) { w.handleMessageWindowDisplay(d, p, v); },
         dispatchTell()},
        {T::Equals,
         {prop::FRM_HwStateProperty},
         [](W& w, const QString& d, const QString& p, const QString& v) { w.handleFrameHwErrors(d, p, v); },
         dispatchTell()},
        {T::Equals, {prop::FrameConnection}, dispatchToMember<&W::handleFrameConnectionValue>, dispatchTell()},
        {T::Equals, {prop::Enet}, dispatchToMember<&W::handleEnetValue>, dispatchTell()},
        {T::Equals, {prop::PNL_CodeMatchProperty, prop::PNL_OkProperty}, nullptr, dispatchTell(MENU_SYSTEM_SOFTWARE)},
        {T::Equals,
         {prop::Ver, prop::HWUserPanelLock, prop::SystemState},
         [](W& w, const QString& d, const QString& p, const QString& v) {
             // All three names go to the system page. Ver goes to two more, which makes three
             // pages, one more than the row's own list can hold.
             w.notifyScreens({MENU_SYSTEM}, d, p, v);
             if (p == QLatin1String(prop::Ver))
                 w.notifyScreens({MENU_SYSTEM_COMMUNICATIONS_SETUP, MENU_SYSTEM_SOFTWARE}, d, p, v);
         },
         dispatchTell()},
        // Taken here so that it never reaches a later row.
        {T::Equals, {prop::HWPanelLock}, nullptr, dispatchTell()},
        // The hardware panel's keypad buttons, for whatever page is on display.
        {T::Equals,
         {prop::Keypad},
         [](W&, const QString& d, const QString&, const QString& v) {
             // With no page on display the key is dropped; it is not kept for the next page.
             if (MenuScreen::_activeMenuScreen != nullptr)
                 MenuScreen::_activeMenuScreen->takePanelKeypadKey(d, v);
         },
         dispatchTell()},
        {T::StartsWith, {prop::MISC_}, dispatchToMember<&W::handleMiscValue>, dispatchTell()},
        {T::Equals, {prop::BMDone}, nullptr, dispatchTell(MENU_SYSTEM_INPUT)},
        {T::Equals,
         {prop::BusMap},
         [](W& w, const QString& d, const QString&, const QString& v) {
             // The device text becomes the last argument: "1" gives true, while "0", "2" or text
             // that is no number (toInt then returns 0) gives false.
             w.UpdateBusMapTable(v, true, false, d.toInt() == 1);
         },
         dispatchTell()},
        {T::Equals,
         {prop::BusLinearKeyCut},
         [](W& w, const QString& d, const QString&, const QString& v) {
             // This shares UpdateBusMapTable with the BusMap row and differs only in the third
             // argument, true here and false there.
             w.UpdateBusMapTable(v, true, true, d.toInt() == 1);
         },
         dispatchTell()},
        {T::Equals,
         {prop::Name},
         [](W& w, const QString& d, const QString&, const QString& v) {
             // The property name is not handed on, so the element number is all that tells
             // UpdateInputCardSetting which setting the value belongs to.
             w.UpdateInputCardSetting(d, v, static_cast<tag_eCardInputElement>(1));
         },
         dispatchTell()},
        {T::Equals, {prop::QueryErrReporting}, dispatchToMember<&W::handleErrorReportingValue>, dispatchTell()},
        {T::StartsWith, {prop::ING_}, dispatchToMember<&W::handleInputCardValue>, dispatchTell()},
        {T::StartsWith, {prop::INC_}, dispatchToMember<&W::handleInputConnectorValue>, dispatchTell()},
        {T::StartsWith, {prop::INV_}, dispatchToMember<&W::handleInputConnectorValue>, dispatchTell()},
        {T::Equals, {prop::Discover}, nullptr, dispatchTell(MENU_SYSTEM_COMMUNICATIONS_SETUP)},
        {T::StartsWith, {prop::DVE}, dispatchToMember<&W::handleDVEValue>, dispatchTell()},
        {T::Contains,
         {prop::TP_},
         [](W& w, const QString& d, const QString& p, const QString& v) {
             w.notifyScreens({MENU_SYSTEM_OUTPUT_TEST_PATTERNS}, d, p, v);
             // Patterns above 13, and none, are the widescreen set-up's own.
             const int pattern = v.toInt();
             // For example, 13 stops at the test-pattern page, while 14 goes to both pages. Text
             // that is no number reads as 0 and goes to both as well.
             if (pattern == 0 || pattern > 13)
                 w.notifyScreens({MENU_SYSTEM_WIDESCREEN_SUB_SETUP}, d, p, v);
         },
         dispatchTell()},
        {T::Contains, {prop::Tally_}, nullptr, dispatchTell(MENU_SYSTEM_TALLY_CLOSURE_SETUP)},
        {T::Equals, {prop::SYS_BackupRestoreProperty}, nullptr, dispatchTell(MENU_SYSTEM_BACKUP_RESTORE)},
        {T::Equals,
         {prop::SYS_SoftwareUpdateProperty},
         [](W& w, const QString& d, const QString& p, const QString& v) {
             // Here the device decides, not the property: reports for the panel's IP device go to
             // the handler, those of any other device straight to the software page.
             if (d == QLatin1String(propword::SYS_PanelIP))
                 w.handleSoftwareUpdateValue(d, p, v);
             else
                 w.notifyScreens({MENU_SYSTEM_SOFTWARE}, d, p, v);
         },
         dispatchTell()},
        {T::StartsWith, {prop::MEM_}, nullptr, dispatchTell(MENU_MEMORY, MENU_SCREENS)},
        {T::StartsWith, {prop::REMOTE_Panel}, nullptr, dispatchTell(MENU_SYSTEM_ASSIGN_REMOTE_PANELS)},
        {T::Contains, {prop::CLN_}, nullptr, dispatchTell(MENU_SYSTEM_CLEAN_FEED_SETUP)},
        {T::Contains, {prop::OS_}, dispatchToMember<&W::handleOutputSettingValue>, dispatchTell()},
        {T::Contains, {prop::RT_}, dispatchToMember<&W::handleReferenceValue>, dispatchTell()},
        {T::Contains, {prop::DG_TALLY_}, nullptr, dispatchTell(MENU_SYSTEM_DIAG_TALLIES)},
        {T::Contains, {prop::DG_TBAR_}, nullptr, dispatchTell(MENU_SYSTEM_DIAG_TBAR_JOYSTICK_KNOBS)},
        {T::Contains, {prop::DG_}, nullptr, dispatchTell(MENU_SYSTEM_DIAGNOSTICS)},
        {T::Contains,
         {prop::USR_},
         [](W& w, const QString& d, const QString& p, const QString& v) {
             w.notifyScreens({MENU_SYSTEM_USER_PREFERENCES}, d, p, v);
             // The preferences page has been given the value by now. Device 10 also drives the
             // lock-out signal, where any non-zero number means locked and 0 or unreadable text
             // means unlocked.
             if (d.toInt() == 10)
                 emit w.signalPGMLockedOut(v.toInt() != 0);
         },
         dispatchTell()},
        {T::Contains,
         {prop::DSK_},
         [](W& w, const QString& d, const QString&, const QString& v) {
             // The same cache update as in the Name row, with element 30 in place of 1.
             w.UpdateInputCardSetting(d, v, static_cast<tag_eCardInputElement>(30));
         },
         dispatchTell()},
        {T::Contains,
         {prop::Init_},
         [](W& w, const QString& d, const QString& p, const QString& v) {
             // Other names that match this row end here without effect, because the row tells no
             // page and the search does not go on to the row below.
             if (p == QLatin1String(prop::Init_State))
                 w.handleInitValue(d, p, v);
         },
         dispatchTell()},
        {T::Equals, {prop::VX2Config}, dispatchToMember<&W::handleVX2ConfigValue>, dispatchTell()},
    };
    // Adding or removing a row stops the build until this count is changed too.
    static_assert(std::size(kRows) == 47, "the dispatcher has 47 rows");
    for (const FrameValueRow& row : kRows) {
        // A name that holds both the DG_TALLY_ and the DG_ text goes to the tallies page because
        // that row is tested earlier; with the two rows swapped, the diagnostics page would take
        // it.
        if (row.matches(property))
            return &row;
    }
    return nullptr;
}

void TouchScreenWindow::notifyScreens(std::initializer_list<int> menuLabels, const QString& device,
                                      const QString& property, const QString& value) {
    for (int label : menuLabels)
        passToScreen(label, device, property, value);
}

void TouchScreenWindow::slotFrameValueChanged(QString device, QString propertyName, QString value) {
    // Noted before the search, so that a report no row matches still counts as the controller's
    // answer to a pick.
    m_unansweredPicks.noteReport(device, propertyName, value);
    const FrameValueRow* row = matchFrameValueRow(propertyName);
    if (row == nullptr)
        return;
    // The handler runs before the row's pages are told, so a page that reads the cache on being
    // told finds what the handler has already stored there.
    if (row->handler != nullptr)
        row->handler(*this, device, propertyName, value);
    for (int label : row->screens) {
        if (label != kDispatchNoScreen)
            passToScreen(label, device, propertyName, value);
    }
    // The report may have renamed, removed or moved away from an item a shown control is open for.
    TouchControl::followOpenedItems();
}

// Only device and property are noted, not the value picked: what is shown again later is the
// controller's last report, not the pick.
void TouchScreenWindow::FrameValueSent(const QString& device, const QString& property) {
    // Every set is sent on this window's thread (the door hands one made elsewhere over); the panel lock is the
    // controller's own, which neither the frame's initialising nor its link's loss undoes.
    if (property != QLatin1String(prop::HWUserPanelLock))
        m_unansweredPicks.notePick(device, property);
}

void TouchScreenWindow::showControllerState() {
    // Say the controller last reported 3 and a pick of 5 was never answered: 3 goes through the
    // dispatcher again, and cache and pages return to it. This comes before the loop over the
    // pages, so that they take their state from a cache already put right.
    for (const UnansweredPicks::Report& report : m_unansweredPicks.takeUnanswered())
        slotFrameValueChanged(report.device, report.property, report.value);
    // A page may show, or leave, another on the way: the list is taken first.
    const QList<MenuScreen*> screens = MenuScreen::_screens;
    // The loop walks a copy, so a change to the shared list cannot upset it. A page that has left
    // that list meanwhile may be gone, so each pointer is looked up there before it is used; pages
    // added on the way are not visited.
    for (MenuScreen* screen : screens)
        if (MenuScreen::_screens.contains(screen))
            screen->takeControllerState();
}
