// The System menu: its sub-menu buttons, the pages they lead to, the panel lock and Save All. The status tables
// are in SystemScreenStatus.cpp.
#include "gui/menus/system/SystemScreen.h"

#include "foundation/PropertyNames.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/inputs/SystemCleanFeedSetupScreen.h"
#include "gui/menus/inputs/SystemExtDSKScreen.h"
#include "gui/menus/inputs/SystemInputSetupScreen.h"
#include "gui/menus/mapbuttons/SystemMapButtonScreen.h"
#include "gui/menus/multiviewer/SystemMVRSetupScreen.h"
#include "gui/menus/outputs/SystemAuxSetupScreen.h"
#include "gui/menus/outputs/SystemOutputSetupScreen.h"
#include "gui/menus/outputs/SystemOutputTestPatternsScreen.h"
#include "gui/menus/setup/SystemComSetupScreen.h"
#include "gui/menus/setup/SystemDVESetupScreen.h"
#include "gui/menus/setup/SystemMESetupScreen.h"
#include "gui/menus/setup/SystemTallySetupScreen.h"
#include "gui/menus/setup/SystemUserScreen.h"
#include "gui/menus/system/SystemBackupRestoreScreen.h"
#include "gui/menus/system/SystemDiagnosticsScreen.h"
#include "gui/menus/system/SystemResetScreen.h"
#include "gui/menus/system/SystemSoftwareScreen.h"
#include "gui/menus/widescreen/SystemWidescreenSetupScreen.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/MessageWindow.h"

#include <QTimer>

#include <algorithm>
#include <iterator>

namespace {

constexpr int kSystemToolBarButtons = 10;
// Positions in kSystemToolBar, used both to find a button in the tool bar and to tell from its tag
// which one was clicked. The table and these numbers have to change together.
enum SystemToolBarIndex {
    kSystemLock = 0,
    kSystemSaveAll = 4,
    kSystemBackupRestore = 5,
    kSystemReset = 7,
    kSystemShutDown = 8
};

// The record is filled by position, so the arguments must stay in ButtonData's order. Only the
// lock button passes true for checkable, and onHorizToolBarClicked relies on that to tell locking
// from unlocking.
MenuScreen::ButtonData systemButton(const char* text, bool checkable, QColor back, QColor valueBack = Colors::empty) {
    return {TouchButton::Click, true, false,     checkable,     false, false,
            QVariant(),         text, valueBack, Colors::empty, back,  Colors::white};
}

MenuScreen::ButtonData kSystemToolBar[kSystemToolBarButtons] = {
    systemButton("Lock\nPanel", true, Colors::functionButtonColor, Colors::blue),
    MenuScreen::hiddenButton(),
    MenuScreen::hiddenButton(),
    MenuScreen::hiddenButton(),
    systemButton("Save\nAll", false, Colors::functionButtonColor),
    systemButton("Backup\nand\nRestore", false, Colors::subMenuButtonColor),
    MenuScreen::hiddenButton(),
    systemButton("Reset", false, Colors::subMenuButtonColor),
    systemButton("Shut\nDown", false, Colors::functionButtonColor, Colors::blue),
    MenuScreen::hiddenButton(),
};

using SystemPageMaker = MenuScreen* (*)(QWidget*);

// Gives every page class the same plain function signature, so that the rows below can hold a
// pointer to its maker. No page exists until getSubmenuData calls that pointer. A page class needs
// a constructor taking just the parent widget.
template <class Page> MenuScreen* systemPage(QWidget* parent) {
    return new Page(parent);
}

// The sub-menu buttons in button order, with the page each builds.
struct SystemSubmenuRow {
    // Shown on the button as it stands, line breaks included, unless createControls replaces it.
    const char* label;
    SystemPageMaker make; // null: a blank entry, without button or page
};

// A row's index is its identity: it sets the grid cell, is stored as the button's value, selects
// the page and is what the enabling lists name. Inserting or removing a row shifts all of these,
// so the blank rows have to stay to keep "User\nPrefs" at 16.
const SystemSubmenuRow kSystemSubmenuRows[SystemScreen::kSubmenuEntries] = {
    {"Com\nSetup", systemPage<SystemComSetupScreen>},
    {"Ref and\nOutput\nSetup", systemPage<SystemOutputSetupScreen>},
    {"Input\nSetup", systemPage<SystemInputSetupScreen>},
    {"Map\nButtons", systemPage<SystemMapButtonScreen>},
    {"External\nDSK\nSetup", systemPage<SystemExtDSKScreen>},
    {"Clean\nFeed\nSetup", systemPage<SystemCleanFeedSetupScreen>},
    {"Tally\nClosure\nSetup", systemPage<SystemTallySetupScreen>},
    {"DVE\nAssign", systemPage<SystemDVESetupScreen>},
    {"Multi-\nviewer\nSetup", systemPage<SystemMVRSetupScreen>},
    {"Wide-\nscreen\nSetup", systemPage<SystemWidescreenSetupScreen>},
    {"Aux\nSetup", systemPage<SystemAuxSetupScreen>},
    {"Other\nSetup", systemPage<SystemMESetupScreen>},
    {"", nullptr},
    {"", nullptr},
    {"", nullptr},
    {"", nullptr},
    {"User\nPrefs", systemPage<SystemUserScreen>},
    {"Diags", systemPage<SystemDiagnosticsScreen>},
    {"Software", systemPage<SystemSoftwareScreen>},
    {"Output\nTest\nPatterns", systemPage<SystemOutputTestPatternsScreen>},
};

// The row labelled "Aux\nSetup" in the table; createControls gives it another label but leaves its
// page as it is.
constexpr int kSystemOutputSetupEntry = 10;

// Which sub-menu buttons the frame link allows: the frame up enables these, the frame down only "Com\nSetup" and
// "Software". "Diags" is in neither list: every link report switches it off, so the diagnostics pages, which drive
// the panel, open only before the first report.
constexpr int kSystemEnabledWithFrame[] = {0, 2, 8, 10, 16, 18, 19};
// Both entries are also in the list above, so a change of the link never disables them.
constexpr int kSystemEnabledWithoutFrame[] = {0, 18};

// The sub-menu grid: four to a row, six rows at most.
constexpr int kSystemGridLeft = 16, kSystemGridTop = 70, kSystemGridPitch = 72, kSystemGridSide = 68;
// The pitch exceeds the side by 4, which is the gap between neighbouring buttons. Entry 10 falls
// in column 2 of row 2, so its corner is at x 16 + 2 * 72 = 160 and y 70 + 2 * 72 = 214.
constexpr int kSystemGridColumns = 4, kSystemGridRows = 6;

// Given by its two corners, both inside the rectangle, so it is 298 wide and 242 high. It frames
// the first three button rows, the last of which ends at 281, just above the bottom edge at 287.
const QRect kSystemSetupGroup(QPoint(10, 46), QPoint(307, 287));
// Both are measured from the bottom of the setup group. With that at 287 the second group runs
// from 333 to 430, around button row 4, which covers 358 to 425. The four blank entries fill row 3
// and so leave the space between the groups.
constexpr int kSystemMiscGroupGap = 46, kSystemMiscGroupDepth = 143;

constexpr const char* kSystemLockOn = propword::LOCK_ON;
constexpr const char* kSystemLockOff = propword::LOCK_OFF;
constexpr const char* kSystemDevice = propword::System;

// The group is only a titled background. It is created before the sub-menu buttons, which are then
// raised above it, since all are children of the same screen and overlap.
TitleBar* makeSystemGroup(QWidget* parent, const char* text, const QRect& geometry) {
    auto* group = new TitleBar(parent);
    group->setWordWrap(true);
    group->setMargin(4);
    group->setFont(AppSettings::fontValue(QStringLiteral("BackgroundLabels/Font")));
    group->setBackgroundBrush(AppSettings::colorValue(QStringLiteral("BackgroundLabels/BackColor")));
    group->setTextColor(Colors::white);
    group->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    group->setText(QString::fromLatin1(text));
    group->setGeometry(geometry);
    return group;
}

// Gives null for a missing widget or one that is not a message window, which the caller has to
// test.
MessageWindow* systemPopup(QWidget* widget) {
    return qobject_cast<MessageWindow*>(widget);
}

} // namespace

SystemScreen::SystemScreen(QWidget* parent) : MenuScreen(parent) {
    title = QString::fromLatin1(getMenuScreen(MENU_SYSTEM));
    pagePrompt = QStringLiteral("Select the system function to set up");
    menuButtonText = QStringLiteral("System");
    setObjectName(QStringLiteral("SystemMenuScreen"));
    // A virtual call made while constructing, so this class's version runs, and with it
    // getSubmenuData: creating the System screen also creates its sub-menu pages.
    createControls();
}

MenuScreen::ButtonData* SystemScreen::getHorizToolBarData(int* size) {
    *size = kSystemToolBarButtons;
    return kSystemToolBar;
}

SystemScreen::SubmenuEntry* SystemScreen::getSubmenuData(int* count) {
    *count = kSubmenuEntries;
    // The pages are built on the first call only. Later calls return the same entries, which
    // avoids a second set of pages and keeps any label that createControls has changed.
    if (m_submenuBuilt)
        return m_submenu;
    m_submenuBuilt = true;
    for (int i = 0; i < kSubmenuEntries; ++i) {
        const SystemSubmenuRow& row = kSystemSubmenuRows[i];
        const bool blank = row.make == nullptr;
        // Pages get this screen's parent, not the screen itself, so they are its siblings and can
        // be shown without being part of it. A blank row gets the empty colour and no page;
        // createControls recognises it by that colour.
        m_submenu[i] = {row.label, blank ? Colors::empty : Colors::subMenuButtonColor,
                        blank ? nullptr : row.make(parentWidget())};
    }
    return m_submenu;
}

// Gives null both for an index out of range and for a blank entry, so callers need one test for
// either.
TouchButton* SystemScreen::submenuButton(int index) const {
    return index >= 0 && index < kMaxSubmenuButtons ? m_submenuButtons[index] : nullptr;
}

void SystemScreen::createControls() {
    MenuScreen::createControls();
    // The backup and reset pages are opened from the tool bar, so they are built here apart from
    // the sub-menu table, but with the same parent.
    m_backupRestore = new SystemBackupRestoreScreen(parentWidget());
    m_reset = new SystemResetScreen(parentWidget());

    // Without the main window the screen is still built, but none of these change reports reach
    // it.
    if (auto* window = qobject_cast<TouchScreenWindow*>(DUZUtilities::GetTouchScreenWindowObj())) {
        connect(window, &TouchScreenWindow::signalCardStatusChanged, this, &SystemScreen::slotCardStatusChanged);
        connect(window, &TouchScreenWindow::signalNetworkSettingChanged, this,
                &SystemScreen::slotEthernetSettingUpdated);
        connect(window, &TouchScreenWindow::signalSlotFrameValueChanged, this, &SystemScreen::slotFrameValueChanged);
        connect(window, &TouchScreenWindow::signalVidRefSettingChanged, this, &SystemScreen::slotVidRefSettingChanged);
        connect(window, &TouchScreenWindow::signalOutSettingChanged, this, &SystemScreen::slotOutSettingChanged);
        connect(window, &TouchScreenWindow::onBusInputMappingChanged, this, &SystemScreen::checkInputCardLost);
        connect(window, &TouchScreenWindow::onBusInputKeyFillMappingChanged, this, &SystemScreen::checkInputCardLost);
    }

    m_setupGroup = makeSystemGroup(this, "Setup Functions", kSystemSetupGroup);
    const int miscTop = kSystemSetupGroup.bottom() + kSystemMiscGroupGap;
    m_miscGroup =
        makeSystemGroup(this, "Miscellaneous Functions",
                        QRect(QPoint(kSystemSetupGroup.left(), miscTop),
                              QPoint(kSystemSetupGroup.right(), kSystemSetupGroup.bottom() + kSystemMiscGroupDepth)));

    int count = 0;
    SubmenuEntry* entries = getSubmenuData(&count);
    // The entries are the screen's own copies, so this changes the label without touching the
    // constant table. It must come before the loop below, which copies the labels to the buttons.
    if (count > kSystemOutputSetupEntry)
        entries[kSystemOutputSetupEntry].label = "Output\nSetup";
    if (TouchButton* lock = hToolBar()->buttons().value(kSystemLock))
        lock->setText(QStringLiteral("Lock\nGUI"));

    for (int i = 0; i < count && i < kSystemGridColumns * kSystemGridRows; ++i) {
        // A fully transparent colour marks a blank entry. It is skipped but still uses up its
        // index, so the following buttons keep their cells: entry 16 goes to column 0 of row 4, at
        // x 16, y 358. Its places in m_submenuButtons and m_submenuPages are not filled.
        if (entries[i].color.alpha() == 0)
            continue;
        auto* button = new TouchButton(this);
        // The index travels with the button as its value; onSubMenuButtonClicked uses it to find
        // the page.
        button->setValue(QVariant(i));
        m_submenuPages[i] = entries[i].page;
        connect(button, &TouchButton::clicked, this, &SystemScreen::onSubMenuButtonClicked);
        button->setBackColor(entries[i].color);
        button->setText(QString::fromLatin1(entries[i].label));
        button->setGeometry(kSystemGridLeft + kSystemGridPitch * (i % kSystemGridColumns),
                            kSystemGridTop + kSystemGridPitch * (i / kSystemGridColumns), kSystemGridSide,
                            kSystemGridSide);
        button->raise();
        m_submenuButtons[i] = button;
    }

    setupTables();
    if (TouchButton* shutDown = hToolBar()->buttons().value(kSystemShutDown))
        shutDown->hide();
}

void SystemScreen::doLayout() {
    MenuScreen::doLayout();
    layoutTables();
}

void SystemScreen::onSubMenuButtonClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    const int index = button->value().toInt();
    // The value is checked against the array's range before it is used as an index, and an entry
    // without a page is ignored.
    if (index >= 0 && index < kMaxSubmenuButtons && m_submenuPages[index] != nullptr)
        m_submenuPages[index]->setVisible(true);
}

void SystemScreen::onHorizToolBarClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    ISBCDataInterface* data = GetDUZData();
    // Read once for both Save All and Backup and Restore, which are refused with a message while a
    // stills task runs. Without a data interface no task is assumed.
    const bool stillsBusy = data != nullptr && data->isStillsBackgroundTaskInProgress();
    switch (button->tag().toInt()) {
    case kSystemLock:
        // The button has already changed state when the click arrives, so checked means the user
        // has just asked for the lock. The note goes up at once, without waiting for the
        // controller to report the lock.
        if (button->isChecked()) {
            displayPanelLockPopup();
            setFrameValue(QString(), QString::fromLatin1(prop::HWUserPanelLock), QString::fromLatin1(kSystemLockOn),
                          false);
        } else {
            setFrameValue(QString(), QString::fromLatin1(prop::HWUserPanelLock), QString::fromLatin1(kSystemLockOff),
                          false);
        }
        break;
    case kSystemSaveAll:
        if (stillsBusy)
            displayBackgroundTaskMsg();
        else
            setFrameValue(QString::fromLatin1(kSystemDevice), QString::fromLatin1(prop::SystemState), QVariant(1),
                          false);
        break;
    case kSystemBackupRestore:
        if (stillsBusy)
            displayBackgroundTaskMsg();
        else if (m_backupRestore != nullptr)
            m_backupRestore->setVisible(true);
        break;
    case kSystemReset:
        if (m_reset != nullptr)
            m_reset->setVisible(true);
        break;
    default:
        break;
    }
}

// Puts the lock note in the top-level popup, the one window from which Unlock is answered. It is
// called for a local click, for a lock reported by the controller, and by itself when the note was
// taken down too early.
void SystemScreen::displayPanelLockPopup() {
    MessageWindow* popup = systemPopup(DUZUtilities::GetTopLevelPopup());
    if (popup == nullptr)
        return;
    popup->display(QStringLiteral("<html align = left>To continue operations:<br> <ul> <li>") +
                       QStringLiteral(" On the screen, press <B>Unlock</B></li></ul></html>"),
                   QStringLiteral("%1 is locked").arg(GetProductName()), eSeverityNote, true);
    popup->setCloseButtonToActionLook(QStringLiteral("Unlock"));
    // Only Unlock ends the lock: taken down any other way, the note comes back while the lock is still on, once the
    // window has finished taking it down; the controller's report that the lock is off unchecks the lock first.
    popup->bindAnswer(
        this, [this](eMessageWindowButton answer) { slotMessageWindowButtonClick(answer); },
        [this] {
            // The check waits for the next turn of the event loop, and having this screen as its
            // context, is dropped if the screen is destroyed first. By then an unlock has cleared
            // the button, so only a lock still in force brings the note back. The hidden test
            // avoids replacing a message that is already showing.
            QTimer::singleShot(0, this, [this] {
                TouchButton* lock = hToolBar()->buttons().value(kSystemLock);
                QWidget* topLevel = DUZUtilities::GetTopLevelPopup();
                if (lock != nullptr && lock->isChecked() && topLevel != nullptr && topLevel->isHidden())
                    displayPanelLockPopup();
            });
        });
}

void SystemScreen::displayBackgroundTaskMsg() {
    putUpMessage(SystemBackupRestoreScreen::stillsTaskText(), SystemBackupRestoreScreen::stillsTaskTitle(),
                 eSeverityError, true);
}

void SystemScreen::slotMessageWindowButtonClick(tag_eMessageWindowButton button) {
    TouchButton* lock = hToolBar()->buttons().value(kSystemLock);
    // The Unlock button answers as Close. Requiring the lock to be checked means that a late
    // answer, after the controller has already reported the lock off, sends no second unlock.
    if (button == eMsgButtonClose && lock != nullptr && lock->isChecked()) {
        setFrameValue(QString(), QString::fromLatin1(prop::HWUserPanelLock), QString::fromLatin1(kSystemLockOff),
                      false);
        lock->setChecked(false);
    }
}

void SystemScreen::updateSubmenuEnabling() {
    ISBCDataInterface* data = GetDUZData();
    // A missing data interface is treated like a frame that is down, leaving just the short list
    // enabled.
    const bool frameUp = data != nullptr && data->getEnetInfoConnected(NIC_INFO_FRAME);
    // An index in neither list is disabled in both cases. For example, 8 is enabled only with the
    // frame up, 18 always, and 3 not at all.
    const auto enabledFor = [frameUp](int index) {
        if (frameUp)
            return std::find(std::begin(kSystemEnabledWithFrame), std::end(kSystemEnabledWithFrame), index) !=
                   std::end(kSystemEnabledWithFrame);
        return std::find(std::begin(kSystemEnabledWithoutFrame), std::end(kSystemEnabledWithoutFrame), index) !=
               std::end(kSystemEnabledWithoutFrame);
    };
    for (int i = 0; i < kMaxSubmenuButtons; ++i) {
        if (m_submenuButtons[i] != nullptr)
            m_submenuButtons[i]->setEnabled(enabledFor(i));
    }
}

// Handles the panel lock and the save result itself and returns; every other property goes on to
// the status tables through statusValueChanged.
void SystemScreen::slotFrameValueChanged(QString dev, QString propertyName, QString value) {
    if (propertyName == QLatin1String(prop::HWUserPanelLock)) {
        QWidget* topLevel = DUZUtilities::GetTopLevelPopup();
        TouchButton* lock = hToolBar()->buttons().value(kSystemLock);
        // Any value other than the lock-on word is taken as unlocked.
        if (value == QLatin1String(kSystemLockOn)) {
            // After a local click the note is normally up already, and this test keeps the
            // controller's report from displaying it again.
            if (topLevel != nullptr && topLevel->isHidden())
                displayPanelLockPopup();
            if (lock != nullptr)
                lock->setChecked(true);
        } else {
            // The note is hidden while the button is still checked. It does not come back, because
            // displayPanelLockPopup makes its check from a zero timer, after the button has been
            // unchecked below. Making that check immediate would put the note up again here.
            if (topLevel != nullptr && !topLevel->isHidden())
                DUZUtilities::HideTopLevelMessage();
            if (lock != nullptr)
                lock->setChecked(false);
        }
        return;
    }
    if (propertyName == QLatin1String(prop::SystemState)) {
        bool ok = false;
        // Text that is not a decimal number is dropped, so it cannot pass for 0, which means the
        // save succeeded.
        const int state = value.trimmed().toInt(&ok, 10);
        if (!ok)
            return;
        ISBCDataInterface* data = GetDUZData();
        if (state == 0) {
            DUZUtilities::ShowGlobalMessage(
                QStringLiteral("All system setup data has been saved in non-volatile memory."),
                QStringLiteral("<B>Save All</B>"), eSeverityNote, true);
        } else if (state < 0) {
            // The controller answers a save that could not write a file with its failure status.
            DUZUtilities::ShowGlobalMessage(
                QStringLiteral("Not all system setup data could be saved in non-volatile memory."),
                QStringLiteral("<B>Save All</B>"), eSeverityError, true);
        } else if (data != nullptr && data->isStillsBackgroundTaskInProgress()) {
            // Reached only for a positive state, and only while a stills task runs. A report of 1,
            // the value Save All sends, therefore shows nothing when no such task is in progress.
            DUZUtilities::ShowGlobalMessage(
                QStringLiteral("Back ground task in process. Unable to process system save at this time."),
                QStringLiteral("Back ground task in process"), eSeverityError, true);
        }
        return;
    }
    statusValueChanged(dev, propertyName, value);
}
