// The memory registers page: register table, modes, ENTER, naming, locking, deleting and shortcut keys. The
// enables half (module bar, enables frame, "MEM_Module" and "MEM_Active") is in MemoryScreenEnables.cpp.
#include "gui/menus/memory/MemoryScreen.h"

#include "foundation/Property.h"
#include "foundation/PropertyNames.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/VirtualKeyboard.h"
#include "gui/controls/VirtualTableKeypad.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/memory/MemorySelectPopup.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/MessageWindow.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QStringList>

// Indexed by register number directly, hence one entry more than there are registers. Entry 0
// stands for no register selected, so code that reads by m_iSelectedMemory needs no offset, while
// table rows are one lower than the register.
tag_sMemoryInfo MemoryScreen::sMemInfo[MemoryScreen::kRegisters + 1];

namespace {

// The sub-commands carried in the device string of the memory properties.
constexpr char kMemAvail[] = "Avail";

// Both tables must have this length, since getActualHorizToolBarData gives the same size for
// either.
constexpr int kToolBarButtons = 10;

// Tool-bar indexes of both tables.
enum MainToolBarIndex { kDescription = 0, kStore = 1, kRecall = 2, kAllOn = 4, kAllOff = 5, kEnables = 6,
                        kAdvanced = 8, kEnter = 9 };
// The same position means different things on the two bars: 8 is Advanced on the main bar and Lock
// here. The click handler therefore looks at m_eToolbarShown before it reads an index.
enum AdvancedToolBarIndex { kShortcut = 6, kDelete = 7, kLockUnlock = 8, kBack = 9 };

MenuScreen::ButtonData memButton(int index, const char* text, bool toggle, QColor back, QColor valueBack = Colors::empty,
                                 QColor valueText = Colors::empty) {
    return {TouchButton::Click, true, false, toggle, false, false, QVariant(index), text, valueBack, valueText, back,
            Colors::white};
}

// Holds an unused position, so that the buttons after it keep the indexes of the enums.
MenuScreen::ButtonData memHidden(int index) {
    return {TouchButton::Click, false, false, false, false, false, QVariant(index), "", Colors::empty, Colors::empty,
            Colors::empty, Colors::empty};
}

// A button is found in two ways, by its place in the bar (toolBarButton) and by its tag
// (onHorizToolBarClicked). An entry's place, its index argument and the enum value must therefore
// agree.
MenuScreen::ButtonData kMainTable[kToolBarButtons] = {
    memButton(0, "Descrip-\ntion", false, Colors::functionButtonColor),
    memButton(1, "Store", true, Colors::functionButtonColor),
    memButton(2, "Recall", true, Colors::functionButtonColor),
    memHidden(3),
    memButton(4, "All On", false, Colors::functionButtonColor),
    memButton(5, "All Off", false, Colors::functionButtonColor),
    memButton(6, "Enables", true, Colors::subMenuButtonColor, Colors::white, Colors::subMenuButtonColor),
    memHidden(7),
    memButton(8, "Ad-\nvanced", false, Colors::subMenuButtonColor, Colors::white, Colors::subMenuButtonColor),
    memButton(9, "ENTER", false, Colors::functionButtonColor),
};

MenuScreen::ButtonData kAdvancedTable[kToolBarButtons] = {
    memHidden(0),
    memHidden(1),
    memHidden(2),
    memHidden(3),
    memHidden(4),
    memHidden(5),
    memButton(6, "Keybrd\nShort-\ncut", false, Colors::functionButtonColor, Colors::blue, Colors::white),
    memButton(7, "Delete\nRegister", false, Colors::functionButtonColor, Colors::blue, Colors::white),
    memButton(8, "Lock\nUnlock", true, Colors::functionButtonColor, Colors::blue, Colors::white),
    memButton(9, "Back", false, Colors::subMenuButtonColor),
};

// One entry makes one column, and its place in the array is the column number that the constants
// below refer to.
struct MemoryTableColumn {
    const char* header;
    int width;
};

// Columns 3 to 10 are the modules in module order (MemoryScreenEnables.cpp).
const MemoryTableColumn kMemoryColumns[] = {
    {"Reg", 38}, {"Lck", 30}, {"Description", 190}, {" ", 44}, {" ", 44}, {" ", 44}, {"Sys", 44},
    {" ", 44},   {" ", 44},   {"Out", 44},           {" ", 44}, {"Key", 30},
};
// Taken from the array, so an added column is counted by itself; the column constants below must
// then be moved by hand.
constexpr int kColumnCount = static_cast<int>(std::size(kMemoryColumns));
constexpr int kRegColumn = 0;
constexpr int kLockColumn = 1;
constexpr int kDescriptionColumn = 2;
constexpr int kKeyColumn = 11;
constexpr int kTableHeight = 384;
// The height while the enables are shown: the table shrinks to leave room, and setUpMemoryTable
// scrolls the selected register to its top.
constexpr int kTableHeightEnables = 48;

constexpr int kShortcutRows = 13;
constexpr char kShortcutTitle[] = "Select keyboard shortcut\n to assign to memory\n register";

// Indexed by m_iMode: 0 is idle, 1 is store and 2 is recall. setUpTitle checks the range before it
// reads here.
const char* const kModePrompts[] = {
    "Press STORE to store a new register, or RECALL to recall a register",
    "STORE: Select register, edit 'enables' and press ENTER to store the register",
    "RECALL: Select register, edit 'enables' and press ENTER to recall the register",
};

QString markText(bool on) {
    return on ? QStringLiteral("X") : QStringLiteral(" ");
}

// A register number as the reports write it: unsigned decimal, at most the last register; -1 otherwise.
int readRegister(const QString& text) {
    // The unsigned conversion refuses "-1", letters and empty text, so they all give -1. "0" is
    // accepted and means no register, which callers must allow for.
    bool ok = false;
    const uint n = text.trimmed().toUInt(&ok);
    return ok && n <= static_cast<uint>(MemoryScreen::kRegisters) ? static_cast<int>(n) : -1;
}

} // namespace

MemoryScreen::MemoryScreen(QWidget* parent) : MenuScreen(parent) {
    title = QString::fromLatin1(getMenuScreen(MENU_MEMORY));
    pagePrompt = QStringLiteral("Select the memory register to set up");
    menuButtonText = QStringLiteral("Memory");
    setObjectName(QStringLiteral("MemoryMenuScreen"));
    hasKnobsToolbar = true;
    // The records are static and would outlive a page, so a new page clears what an earlier one
    // left. The enables states in them are not touched here.
    for (tag_sMemoryInfo& record : sMemInfo) {
        record.available = false;
        record.locked = false;
        record.description.clear();
    }
    // The properties come first, because setMemorySelected and setUpKnobsToolBar read entry 0
    // without checking that it exists.
    createProperties();
    setUpActiveMemory();
    createControls();
}

// The keypad belongs to the main window; the page's widgets go with the page.
MemoryScreen::~MemoryScreen() {
    delete m_pMemKeyboardShortcutKeypad;
    qDeleteAll(m_properties);
}

void MemoryScreen::createProperties() {
    m_properties.append(new Property("Memory", "Memory\nRegister", QVariant(1), QVariant(1), QVariant(kRegisters),
                                     QVariant()));
}

void MemoryScreen::createControls() {
    MenuScreen::createControls();
    // The keyboard is one shared instance, so this slot also hears texts typed for other callers;
    // onKeyboardDataReady sorts them out by the caller name.
    connect(VirtualKeyboard::instance(), &VirtualKeyboard::valueReady, this, &MemoryScreen::onKeyboardDataReady);
    // If the main window is not a TouchScreenWindow the cast gives null, and the page goes on
    // without these four reports.
    if (auto* window = qobject_cast<TouchScreenWindow*>(DUZUtilities::GetTouchScreenWindowObj())) {
        connect(window, &TouchScreenWindow::signalCardStatusChanged, this, &MemoryScreen::slotCardStatusChanged);
        connect(window, &TouchScreenWindow::signalAuxOutElementChanged, this,
                &MemoryScreen::slotAuxOutElementChanged);
        connect(window, &TouchScreenWindow::signalAuxDestPropertyChanged, this,
                &MemoryScreen::slotAuxDestPropertyChanged);
        connect(window, &TouchScreenWindow::signalNetworkSettingChanged, this,
                &MemoryScreen::onSlotEthernetSettingUpdated);
    }
    createTable();
    createFunctionControls();
    createSubFunctionControls();

    m_pMemKeyboardShortcutKeypad =
        new VirtualTableKeypad(DUZUtilities::GetTouchScreenWindowObj(), false, QSize(1, kShortcutRows), false);
    m_pMemKeyboardShortcutKeypad->setTitle(QString::fromLatin1(kShortcutTitle));
    m_pMemKeyboardShortcutKeypad->setTableFont(AppSettings::fontValue(QStringLiteral("TablePopup/TableFont")));
    m_pMemKeyboardShortcutKeypad->setColumnTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    for (int row = 0; row < kShortcutRows; ++row) {
        // The row is the key number sent with the register: row 5 is F5, and row 0 takes the key
        // away. The order of the rows must stay as it is.
        QStringList text{row == 0 ? QStringLiteral("Unassign") : QStringLiteral("F%1").arg(row)};
        // No row data: accepting then reports the row itself, which is the key number.
        m_pMemKeyboardShortcutKeypad->setRowText(row, &text);
    }
    m_pMemKeyboardShortcutKeypad->hide();
    connect(m_pMemKeyboardShortcutKeypad, qOverload<QVariant>(&VirtualTableKeypad::acceptButtonClicked), this,
            &MemoryScreen::onKeypadAcceptButtonClicked);
    // The keypad borrows the knob bar while it is open, so the page has to know when it opens and
    // closes.
    connect(m_pMemKeyboardShortcutKeypad, &TouchControl::visibleChanged, this,
            &MemoryScreen::onKeypadPopUpVisibleChange);
}

void MemoryScreen::createTable() {
    const QFont headerFont = AppSettings::fontValue(QStringLiteral("DataTable/HeaderFont"));
    m_pModeTitle = new TitleBar(this);
    m_pModeTitle->setText(QStringLiteral("RECALL"));
    m_pModeTitle->setBackgroundBrush(Colors::warningRed);
    m_pModeTitle->setTextColor(Colors::black);
    m_pModeTitle->setAutoFillBackground(true);
    m_pModeTitle->setFont(headerFont);
    // The titles sit over the columns they head. The table starts at x 1, and 1 + 38 + 30 gives
    // 69, the left edge of Description, which is 190 wide. 69 + 190 gives 259, where the eight
    // module columns of 44 begin. A changed column width means changing these numbers too.
    m_pModeTitle->setGeometry(69, 10, 190, 22);
    m_pModeTitle->hide();

    m_pModulesTitle = new TitleBar(this);
    m_pModulesTitle->setText(QStringLiteral("Modules"));
    m_pModulesTitle->setBackgroundBrush(Colors::red);
    m_pModulesTitle->setTextColor(Colors::white);
    m_pModulesTitle->setAutoFillBackground(true);
    m_pModulesTitle->setFont(headerFont);
    m_pModulesTitle->setGeometry(259, 10, 353, 22);

    m_pTable = new CustomQTable(kRegisters, kColumnCount, this);
    QStringList headers;
    for (const MemoryTableColumn& column : kMemoryColumns)
        headers.append(QString::fromLatin1(column.header));
    m_pTable->setHorizontalHeaderLabels(headers);
    m_pTable->setHorizHeaderColors(Colors::red, Colors::white);
    for (int column = 0; column < kColumnCount; ++column) {
        m_pTable->setColumnWidth(column, kMemoryColumns[column].width);
        // The module columns get black headers to set them apart from the red ones of the
        // register's own data.
        if (column >= 3 && column <= 10)
            m_pTable->setHorizHeaderColors(column, Colors::black, Colors::white);
    }
    m_pTable->setVertHeaderColors(Colors::midGray, Colors::white);
    m_pTable->verticalHeader()->hide();
    m_pTable->setAutoScroll(true);
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int row = 0; row < kRegisters; ++row) {
        // Row 0 is register 1. This column is written once and not again by the info reports,
        // which fill the lock, key and description cells.
        m_pTable->item(row, kRegColumn)->setText(QString::number(row + 1));
        m_pTable->item(row, kDescriptionColumn)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        for (int column = 1; column < kColumnCount; ++column) {
            if (column != kDescriptionColumn)
                m_pTable->item(row, column)->setText(QStringLiteral(" "));
        }
    }
    m_pTable->setGeometry(1, 30, 640, kTableHeight);
    connect(m_pTable, &QTableWidget::currentCellChanged, this, &MemoryScreen::slotTableSelectedState);
}

void MemoryScreen::doLayout() {
    MenuScreen::doLayout();
}

// The tool bar, knob and title set-ups return early while the page is not active. Reports that
// arrive meanwhile change the data alone, and running the set-ups here brings the bars up to date.
void MemoryScreen::onShow() {
    MenuScreen::onShow();
    setSystemWidescreenAuxSetupLinesVisible(false);
    setUpHorizontalToolBar();
    setUpKnobsToolBar();
    setUpMainFunctionButtonBar();
    setUpSubFunctionButtonBar();
    setPageTitle();
    setUpTitle();
}

void MemoryScreen::onHide() {
    MenuScreen::onHide();
    setSystemWidescreenAuxSetupLinesVisible(false);
}

bool MemoryScreen::isActive() const {
    return MenuScreen::_activeMenuScreen == this;
}

// Gives null when there is no bar or no such position. setUpHorizontalToolBar uses the result
// unchecked, so the bar must hold the full set of buttons once it exists.
TouchButton* MemoryScreen::toolBarButton(int index) const {
    return hToolBar() != nullptr ? hToolBar()->buttons().value(index) : nullptr;
}

// The device string carries the sub-command, such as the number, mode or lock, and the property
// says which group it belongs to. Answers come back the same way through slotFrameValueChanged.
void MemoryScreen::sendMemory(const char* device, const char* property, const QVariant& value) {
    DUZUtilities::FrameSetValue(QString::fromLatin1(device), QString::fromLatin1(property), value);
}

MenuScreen::ButtonData* MemoryScreen::getHorizToolBarData(int* size) {
    return getActualHorizToolBarData(size);
}

// The tables are shared and belong to this code, so the caller must not free the result. The
// choice follows m_eToolbarShown, which has to be set before the call.
MenuScreen::ButtonData* MemoryScreen::getActualHorizToolBarData(int* size) {
    *size = kToolBarButtons;
    return m_eToolbarShown == HTOOLBAR_ADVANCED ? kAdvancedTable : kMainTable;
}

// The common path for the table, the knob and the controller's reports. It sends nothing itself:
// the two operator slots send the number afterwards, so a number reported by the controller is not
// sent back to it.
void MemoryScreen::setMemorySelected(unsigned short n) {
    if (n > kRegisters)
        return;
    m_iSelectedMemory = n;
    m_properties.at(0)->setValue(QVariant(static_cast<int>(n)));
    // The enables belong to a register, so with none selected their view closes before the set-ups
    // below read the flag.
    if (n < 1)
        m_bEnablesView = false;
    setUpActiveMemory();
    setUpKnobsToolBar();
    setUpMemoryTable();
    setUpHorizontalToolBar();
    setUpMainFunctionButtonBar();
    setUpSubFunctionButtonBar();
}

void MemoryScreen::slotTableSelectedState(int currentRow, int, int, int) {
    // The page's own selection of a row (setUpMemoryTable) moves the current cell too; only the operator's counts.
    if (m_pTable == nullptr || m_bSettingTable)
        return;
    // No current row is -1 and becomes 0, no register; row 4 becomes register 5.
    const int n = currentRow < 0 ? 0 : currentRow + 1;
    if (n > kRegisters)
        return;
    setMemorySelected(static_cast<unsigned short>(n));
    sendMemory(propword::Num, prop::MEM_Action, QVariant(static_cast<uint>(n)));
}

void MemoryScreen::onKnobButtonValueChanged(QVariant value) {
    // Only knob 0 carries the register number, so signals from anything else are dropped.
    if (knobsToolbar() == nullptr || sender() != knobsToolbar()->knobButton(0))
        return;
    // Checked before it narrows to a register number, so that no value wraps onto a register.
    const int n = value.toInt();
    // Narrowed first, 65537 would become register 1 and pass this test.
    if (n < 0 || n > kRegisters)
        return;
    setMemorySelected(static_cast<unsigned short>(n));
    sendMemory(propword::Num, prop::MEM_Action, QVariant(static_cast<uint>(n)));
}

// Prepares the enables states being edited, m_activeMemory, for the mode: idle clears them, store
// builds on what they hold, and recall loads the selected register's record. It relies on m_iMode
// and m_iSelectedMemory being set already.
void MemoryScreen::setUpActiveMemory() {
    if (m_iSelectedMemory > kRegisters)
        return;
    switch (m_iMode) {
    case 0:
        for (int module = 0; module < kModules; ++module) {
            for (unsigned char& state : enablesGroup(m_activeMemory, module, false))
                state = 0;
            // The output module has a second group of states, reached with true, which must be
            // cleared as well.
            if (module == MEM_FUNC_OUT) {
                for (unsigned char& state : enablesGroup(m_activeMemory, module, true))
                    state = 0;
            }
        }
        break;
    case 1: {
        for (int module = 0; module < kModules; ++module) {
            if (module == MEM_FUNC_OUT)
                continue;
            for (unsigned char& state : enablesGroup(m_activeMemory, module, false)) {
                // A state of 2 is kept and 0 is raised to 1, so running this again for another
                // register keeps the operator's choices while storing.
                if (state != 2)
                    state = 1;
            }
        }
        ISBCDataInterface* data = GetDUZData();
        for (int i = 0; i < kAuxOutputs; ++i) {
            bool present = false;
            if (data != nullptr) {
                const CtrlAuxOutElement* element = data->getAUXOutputPointer(static_cast<unsigned char>(i));
                // An output counts as present only when its element exists and its card reports
                // state 2. Without a data interface none is present, so the states of the outputs
                // all become 0.
                present = element != nullptr &&
                          static_cast<int>(data->getFrontCardState(element->GetSlotNumber(),
                                                                   element->GetModuleType())) == 2;
            }
            for (unsigned char* state : {&m_activeMemory.auxSrc[i], &m_activeMemory.auxRate[i]})
                *state = present ? std::max<unsigned char>(*state, 1) : 0;
        }
        break;
    }
    case 2:
        m_activeMemory = sMemInfo[m_iSelectedMemory];
        break;
    default:
        break;
    }
}

void MemoryScreen::setUpHorizontalToolBar() {
    if (!isActive() || hToolBar() == nullptr)
        return;
    setPageTitle();
    const bool selected = m_iSelectedMemory > 0;
    // Tested in this order so that entry 0 is not consulted when no register is selected.
    const bool available = selected && sMemInfo[m_iSelectedMemory].available;
    if (m_eToolbarShown == HTOOLBAR_MAIN) {
        TouchButton* store = toolBarButton(kStore);
        TouchButton* recall = toolBarButton(kRecall);
        ISBCDataInterface* data = GetDUZData();
        if (data != nullptr && data->getEnetInfoConnected(NIC_INFO_FRAME)) {
            store->setEnabled(true);
            recall->setEnabled(true);
        } else {
            // With the link down an armed store or recall is called off. m_iMode is not changed
            // here; it follows when the mode is reported.
            sendMemory(propword::Mode, prop::MEM_Action, QVariant(0));
            // Cleared before the buttons are disabled, because a disabled button keeps its check.
            store->setChecked(false);
            recall->setChecked(false);
            store->setEnabled(false);
            recall->setEnabled(false);
        }
        if (m_iMode != 0) {
            toolBarButton(kAdvanced)->setEnabled(false);
            if (m_iMode == 1) {
                store->setChecked(true);
                recall->setChecked(false);
                // A store may go to a register that does not exist yet, so being selected is
                // enough for naming it and for ENTER.
                toolBarButton(kDescription)->setVisible(selected);
                toolBarButton(kEnter)->setVisible(selected);
            } else {
                toolBarButton(kDescription)->setVisible(false);
                store->setChecked(false);
                recall->setChecked(true);
                // Recall needs a register that holds something, so ENTER is offered only for an
                // available one.
                toolBarButton(kEnter)->setVisible(available);
            }
        } else {
            // Idle, an existing register can be renamed, but there is nothing for ENTER to act on.
            toolBarButton(kDescription)->setVisible(available);
            toolBarButton(kAdvanced)->setEnabled(true);
            toolBarButton(kEnter)->setVisible(false);
            store->setChecked(false);
            recall->setChecked(false);
        }
        TouchButton* enables = toolBarButton(kEnables);
        enables->setEnabled(true);
        enables->setVisible(selected);
        if (selected)
            enables->setChecked(m_bEnablesView);
        // These two act on the enables, so they need the view open and a store or recall armed.
        // isHidden asks about the frame's own state; isVisible would also be false whenever a
        // parent is hidden.
        const bool allOnOff = m_bEnablesView && m_iMode != 0 && m_pEnablesFrame != nullptr &&
                              !m_pEnablesFrame->isHidden();
        toolBarButton(kAllOn)->setVisible(allOnOff);
        toolBarButton(kAllOff)->setVisible(allOnOff);
    } else {
        // The advanced functions are for the idle mode. If a mode is armed meanwhile, perhaps from
        // elsewhere, the main bar returns. showHorizontalToolBar changes m_eToolbarShown and then
        // calls this method again, so that inner call takes the main branch and the rest must be
        // skipped here.
        if (m_iMode != 0) {
            showHorizontalToolBar(HTOOLBAR_MAIN);
            return;
        }
        TouchButton* lock = toolBarButton(kLockUnlock);
        if (available) {
            toolBarButton(kShortcut)->setEnabled(true);
            toolBarButton(kDelete)->setEnabled(true);
            lock->setEnabled(true);
            // The check shows the lock as last reported, so it corrects a click that the
            // controller did not follow.
            lock->setChecked(sMemInfo[m_iSelectedMemory].locked);
        } else {
            toolBarButton(kShortcut)->setEnabled(false);
            toolBarButton(kDelete)->setEnabled(false);
            // Unchecked while still enabled, as with Store and Recall above.
            lock->setChecked(false);
            lock->setEnabled(false);
        }
    }
}

void MemoryScreen::showHorizontalToolBar(tag_eHToolbarShown shown) {
    if (shown == m_eToolbarShown)
        return;
    // Set before the table is fetched, since getActualHorizToolBarData chooses by it, and before
    // the set-ups, which branch on it.
    m_eToolbarShown = shown;
    // Enabled first: a disabled button keeps its check, and the set-up below disables what it must.
    for (TouchButton* button : hToolBar()->buttons()) {
        button->setEnabled(true);
        button->setChecked(false);
    }
    int count = 0;
    ButtonData* data = getActualHorizToolBarData(&count);
    updateToolBarButtons(hToolBar(), data, count);
    setUpHorizontalToolBar();
    setUpKnobsToolBar();
}

void MemoryScreen::setUpMemoryTable() {
    if (m_pTable == nullptr)
        return;
    m_pModeTitle->setVisible(m_iMode == 1 || m_iMode == 2);
    if (m_iMode == 1)
        m_pModeTitle->setText(QStringLiteral("STORE"));
    else if (m_iMode == 2)
        m_pModeTitle->setText(QStringLiteral("RECALL"));
    // Marks the selection below as the page's own. Without it slotTableSelectedState would call
    // setMemorySelected again from inside this method and send the number back to the controller.
    m_bSettingTable = true;
    if (m_iSelectedMemory < 1) {
        m_pTable->clearSelection();
        // clearSelection leaves the current cell where it was. Moving it to -1 means that a click
        // on the former row counts as a change and selects it again.
        m_pTable->setCurrentCell(-1, -1);
    }
    // Resized before the scroll below, which has to work with the new height to bring the row to
    // the top.
    m_pTable->resize(640, m_bEnablesView ? kTableHeightEnables : kTableHeight);
    if (m_iSelectedMemory >= 1) {
        const int row = m_iSelectedMemory - 1;
        m_pTable->selectRow(row);
        if (m_bEnablesView)
            m_pTable->scrollToItem(m_pTable->item(row, 0), QAbstractItemView::PositionAtTop);
    }
    m_bSettingTable = false;
}

void MemoryScreen::setUpKnobsToolBar() {
    KnobsToolBar* knobs = knobsToolbar();
    if (!isActive() || knobs == nullptr)
        return;
    // Knob 1 belongs to the shortcut keypad while it is open; its closing sets the bar up again.
    if (m_pMemKeyboardShortcutKeypad != nullptr && m_pMemKeyboardShortcutKeypad->isVisible())
        return;
    knobs->show();
    m_properties.at(0)->setValue(QVariant(m_iSelectedMemory));
    knobs->setUpKnobsToolBarIndex(0, m_properties, 0, false);
    TouchButton* knob = knobs->knobButton(0);
    // Register 0 means none, so the knob shows a dash in place of the number.
    if (m_iSelectedMemory < 1)
        knob->setValue(QStringLiteral("-"));
    // Hidden while the delete question is up, so that the knob does not move the selection away
    // from the register being asked about.
    knob->setVisible(!m_bDeletePending);
    for (int i = 1; i < KnobsToolBar::kKnobCount; ++i)
        knobs->knobButton(i)->hide();
}

void MemoryScreen::setPageTitle() {
    if (!isActive())
        return;
    QString line = title;
    // Advanced comes first because the enables view may still be open beneath it; its flag is not
    // cleared by the change of bar.
    if (m_eToolbarShown == HTOOLBAR_ADVANCED)
        line += QStringLiteral(" > Advanced");
    else if (m_bEnablesView)
        line += QStringLiteral(" > Enables");
    DUZUtilities::SetPageTitle(line);
}

void MemoryScreen::setUpTitle() {
    // A mode outside the three prompts leaves the earlier prompt standing and keeps the index
    // inside the array.
    if (!isActive() || m_iMode < 0 || m_iMode > 2)
        return;
    setPagePrompt(QString::fromLatin1(kModePrompts[m_iMode]));
}

void MemoryScreen::onHorizToolBarClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    const int index = button->tag().toInt();
    const bool checked = button->isChecked();
    // The bar decides the meaning of the index, and the advanced branch returns so that its 8 is
    // not read as Advanced below.
    if (m_eToolbarShown == HTOOLBAR_ADVANCED) {
        switch (index) {
        case kBack:
            showHorizontalToolBar(HTOOLBAR_MAIN);
            break;
        case kShortcut: {
            const int reg = m_iSelectedMemory;
            // Kept for onKeypadAcceptButtonClicked, which runs later and must use the register in
            // the title, not whichever one is selected by then.
            m_iShortcutRegister = reg;
            m_pMemKeyboardShortcutKeypad->setTitle(QString::fromLatin1(kShortcutTitle) + QStringLiteral(" %1").arg(reg));
            m_pMemKeyboardShortcutKeypad->show();
            m_pMemKeyboardShortcutKeypad->raise();
            // For the register selected now: deleted elsewhere, or another selected (the panel's keypad), it closes
            // with no key assigned.
            m_pMemKeyboardShortcutKeypad->setOpenedFor(
                OpenedFor(QStringLiteral("%1|%2").arg(reg).arg(QLatin1String(prop::MEM_Info)),
                          [this, reg]() -> std::optional<QVariant> {
                              if (m_iSelectedMemory != reg || !sMemInfo[reg].available)
                                  return std::nullopt;
                              return QVariant(reg);
                          }));
            break;
        }
        case kDelete:
            if (m_iSelectedMemory > 0)
                askToDelete();
            break;
        case kLockUnlock:
            // Locking register 7 sends "7,1" and unlocking it "7,0". The record and the lock
            // column change when the report comes back.
            if (m_iSelectedMemory > 0)
                sendMemory(propword::Lock, prop::MEM_Info,
                           QVariant(QString::asprintf("%d,%d", m_iSelectedMemory, checked ? 1 : 0)));
            break;
        default:
            break;
        }
        return;
    }
    switch (index) {
    case kAdvanced:
        showHorizontalToolBar(HTOOLBAR_ADVANCED);
        setUpHorizontalToolBar();
        break;
    case kEnables:
        // A change of view on this page alone, with nothing sent. The flag is set first because
        // the calls after it read it.
        m_bEnablesView = checked;
        setUpMainFunctionButtonBar();
        setUpSubFunctionButtonBar();
        setUpMemoryTable();
        setUpHorizontalToolBar();
        break;
    case kStore:
    case kRecall:
        if (checked) {
            // The page asks for the mode and waits: m_iMode changes in handleModeReport. The
            // number follows, so that the controller works on the register shown here.
            sendMemory(propword::Mode, prop::MEM_Action, QVariant(index == kStore ? 1 : 2));
            if (m_iSelectedMemory >= 1 && m_iSelectedMemory <= kRegisters)
                sendMemory(propword::Num, prop::MEM_Action, QVariant(m_iSelectedMemory));
        } else {
            sendMemory(propword::Mode, prop::MEM_Action, QVariant(0));
        }
        break;
    case kEnter:
        if (m_iSelectedMemory > 0) {
            // The controller's register may have moved without telling the page (the panel's CLEAR takes it back to
            // 0): ENTER first chooses the register shown, so that it stores or recalls that one. Nothing is chosen
            // after it: choosing again would clear the panel's mark of a run, and its next digit would add to the
            // number instead of starting a new one, as it does after its own ENTER.
            sendMemory(propword::Num, prop::MEM_Action, QVariant(m_iSelectedMemory));
            sendMemory(propword::Enter, prop::MEM_Action, QVariant(0));
        }
        break;
    case kDescription: {
        VirtualKeyboard* keyboard = VirtualKeyboard::instance();
        keyboard->textDisplay()->setText(sMemInfo[m_iSelectedMemory].description);
        keyboard->setCapsOnly(false);
        // Fixed at opening: descriptionItem compares it with the mode later, to tell whether the
        // keyboard still serves the same purpose.
        const bool forStore = m_iMode == 1;
        const QString heading = forStore ? QStringLiteral("Enter description for new memory %1").arg(m_iSelectedMemory)
                                         : QStringLiteral("Enter description for memory %1").arg(m_iSelectedMemory);
        // The text arrives later through onKeyboardDataReady, which needs the register named in
        // the heading.
        m_iDescriptionRegister = m_iSelectedMemory;
        keyboard->setOpenedFor(descriptionItem(m_iSelectedMemory, forStore));
        // The description travels in the comma-separated register value: only the comma is refused. The register
        // keeps any character.
        keyboard->setTitleAndShow(heading, objectName(), 30, false, QStringLiteral(","));
        break;
    }
    case kAllOn:
    case kAllOff:
        sendAllOnOff(index == kAllOn);
        break;
    default:
        break;
    }
}

void MemoryScreen::askToDelete() {
    // A locked register gets a message without a question, so nothing becomes pending and the knob
    // stays.
    if (sMemInfo[m_iSelectedMemory].locked) {
        putUpMessage(QStringLiteral("Register is locked. Unlock register to delete it"),
                     QStringLiteral("Register locked"), eSeverityError, true);
        return;
    }
    // It names the register, which the selection may leave while it is up. Unanswered, it is No: the register knob
    // comes back.
    putUpMessage(QStringLiteral("Are you sure you want to delete register %1?").arg(m_iSelectedMemory),
                 QStringLiteral("Delete Register"), eSeverityCautionYesNo, true,
                 [this](eMessageWindowButton answer) { onMessageWindowButtonClick(answer); });
    // While this is set setUpKnobsToolBar hides the knob, and handleInfoReport may withdraw the
    // question.
    m_bDeletePending = true;
    // The answer deletes the register asked about, even if the selection moves while the question is open.
    m_iDeleteRegister = m_iSelectedMemory;
    setUpKnobsToolBar();
}

void MemoryScreen::onMessageWindowButtonClick(eMessageWindowButton eButton) {
    // Cleared for whatever answer comes, before the knob set-up below, which would otherwise keep
    // the knob hidden.
    m_bDeletePending = false;
    if (eButton == eMsgButtonYes && m_iDeleteRegister > 0)
        sendMemory(propword::Delete, prop::MEM_Action, QVariant(QString::number(m_iDeleteRegister)));
    setUpKnobsToolBar();
}

OpenedFor MemoryScreen::descriptionItem(int reg, bool forStore) {
    // Both name the register, which stays the selected one. While storing, the controller gives the description to
    // the register being stored, whichever one the value names: a store's keyboard lasts as long as that store, and
    // names a register that need not exist yet. Otherwise the register described must exist, and a store begun
    // meanwhile (here or elsewhere) would take the description for itself.
    return OpenedFor(QStringLiteral("%1|%2").arg(reg).arg(QLatin1String(prop::MEM_Info)),
                     [this, reg, forStore]() -> std::optional<QVariant> {
                         if (m_iSelectedMemory != reg || (m_iMode == 1) != forStore ||
                             (!forStore && !sMemInfo[reg].available))
                             return std::nullopt;
                         // The value is the present description, so a rename reported while the
                         // keyboard is open gives a different value from the one it opened with.
                         return QVariant(sMemInfo[reg].description);
                     });
}

void MemoryScreen::onKeyboardDataReady(QString caller, QString value) {
    // The caller name is the one given to setTitleAndShow; texts typed for other pages stop here.
    if (caller != objectName())
        return;
    sendMemory(propword::Description, prop::MEM_Info, QVariant(descriptionInfo(m_iDescriptionRegister, value)));
}

// Puts back the commas that the split of a report took out. In "3,1,0,2,Kick, close" the fields
// from 4 on are "Kick" and " close", which join to "Kick, close" again. With no field at first the
// result is empty.
QString MemoryScreen::descriptionFrom(const QStringList& fields, int first) {
    return fields.mid(first).join(QLatin1Char(','));
}

QString MemoryScreen::descriptionInfo(int reg, const QString& description) {
    // The description goes in last, so a "%1" typed in it is left as it is and not taken for a
    // place marker.
    return QStringLiteral("%1,%2").arg(reg).arg(description);
}

void MemoryScreen::onKeypadAcceptButtonClicked(QVariant oRowValue) {
    // The row number is the key number: for register 7, F3 sends "7,3" and Unassign sends "7,0".
    sendMemory(propword::KeyAssign, prop::MEM_Info,
               QVariant(QStringLiteral("%1,%2").arg(m_iShortcutRegister).arg(oRowValue.toInt())));
}

void MemoryScreen::onKeypadPopUpVisibleChange(bool bVisible) {
    if (bVisible) {
        if (knobsToolbar() != nullptr)
            knobsToolbar()->hide();
    } else {
        // The keypad is no longer visible by now, so the set-up gets past its own check for an
        // open keypad and shows the bar again.
        setUpKnobsToolBar();
    }
}

void MemoryScreen::onSlotEthernetSettingUpdated(eNICInfo eInfo) {
    // Only the link to the frame matters for the memory functions.
    if (eInfo != NIC_INFO_FRAME)
        return;
    // The window leaves this page before it announces a lost link, so the tool bar set-up below does nothing
    // then; an armed store or recall must still end, or ENTER would act on the old register once the link is back.
    ISBCDataInterface* data = GetDUZData();
    if (!isActive() && m_iMode != 0 && data != nullptr && !data->getEnetInfoConnected(NIC_INFO_FRAME))
        sendMemory(propword::Mode, prop::MEM_Action, QVariant(0));
    // While the page is active this is what enables or disables Store and Recall, and it calls off
    // an armed mode itself.
    setUpHorizontalToolBar();
}

// Sorts the frame's reports by property, and the action reports also by device. Those it does not
// know change nothing.
void MemoryScreen::slotFrameValueChanged(QString dev, QString propertyName, QString value) {
    if (propertyName == QLatin1String(prop::MEM_Action)) {
        if (dev == QLatin1String(propword::Num)) {
            // A register number from the panel's keypad or the controller: checked before it is used.
            const int n = readRegister(value);
            // 0 passes and clears the selection; -1, an unreadable or too high number, leaves the
            // register as it was.
            if (n >= 0)
                setMemorySelected(static_cast<unsigned short>(n));
        } else if (dev == QLatin1String(propword::Mode)) {
            handleModeReport(value);
        }
    } else if (propertyName == QLatin1String(prop::MEM_Info)) {
        handleInfoReport(dev, value);
    } else if (propertyName == QLatin1String(prop::MEM_Module)) {
        handleModuleReport(dev, value);
    } else if (propertyName == QLatin1String(prop::MEM_Active)) {
        handleActiveReport(dev, value);
    }
}

void MemoryScreen::handleModeReport(const QString& value) {
    // Text that is not a number converts to 0, the idle mode.
    const int mode = value.trimmed().toInt();
    // The same mode reported again (a rename refreshes the lists that way) leaves the parts as the controller holds
    // them: after a recall, or the operator's choice, they differ from the register's.
    if (mode != m_iMode) {
        // With no register selected the states are cleared as for idle before the new mode is set
        // up. Otherwise a store would keep each 2 left from earlier work, since it raises only the
        // others to 1.
        if (m_iSelectedMemory == 0 && mode != 0) {
            m_iMode = 0;
            setUpActiveMemory();
        }
        m_iMode = mode;
        setUpActiveMemory();
    }
    // These run for an unchanged mode too: a click may have changed the check on Store or Recall,
    // and the set-up puts it back in line with the mode reported.
    setUpTitle();
    setUpHorizontalToolBar();
    setUpMemoryTable();
    setUpMainFunctionButtonBar();
    setUpSubFunctionButtonBar();
}

// Each fact is read only when its field is there: a short report changes what it carries and nothing else.
void MemoryScreen::handleInfoReport(const QString& device, const QString& value) {
    const QStringList fields = value.split(QLatin1Char(','));
    // An empty report has an empty first field, which readRegister turns into -1, so it ends
    // below.
    const int reg = readRegister(fields.value(0));
    if (reg < 0)
        return;
    tag_sMemoryInfo& record = sMemInfo[reg];
    const int row = reg - 1;
    // Register 0 has a record but no table row: its row would be -1, so the record is updated and
    // the table is left alone.
    const auto cell = [&](int column, const QString& text) {
        if (row >= 0)
            m_pTable->item(row, column)->setText(text);
    };
    const auto flag = [&](int index) { return fields.value(index).trimmed().toInt() != 0; };
    // The full report, in the order number, available, locked, key, description. "5,1,0,3,Drums"
    // makes register 5 available and unlocked, with F3 and the text "Drums".
    if (device == QLatin1String(propword::All)) {
        if (fields.size() > 1)
            record.available = flag(1);
        if (fields.size() > 2) {
            record.locked = flag(2);
            cell(kLockColumn, markText(record.locked));
        }
        if (fields.size() > 3) {
            // The key is shown in the table but not kept in the record. Of the reports read here
            // this is the one that carries it, so the Key column changes only this way.
            const int key = fields.at(3).trimmed().toInt();
            cell(kKeyColumn, key != 0 ? QStringLiteral("F%1").arg(key) : QStringLiteral(" "));
        }
        if (fields.size() > 4) {
            record.description = descriptionFrom(fields, 4);
            cell(kDescriptionColumn, record.description);
        }
    } else if (device == QLatin1String(kMemAvail)) {
        if (fields.size() > 1)
            record.available = flag(1);
    } else if (device == QLatin1String(propword::Description)) {
        if (fields.size() > 1) {
            record.description = descriptionFrom(fields, 1);
            cell(kDescriptionColumn, record.description);
        }
    } else if (device == QLatin1String(propword::Lock)) {
        if (fields.size() > 1) {
            record.locked = flag(1);
            cell(kLockColumn, markText(record.locked));
        }
    } else {
        // An unknown sub-command changes nothing, so the pop-ups and the tool bar need no refresh.
        return;
    }
    // The memory-select pop-ups list the available registers by description.
    if (device != QLatin1String(propword::Lock))
        MemorySelectPopup::registersChanged();
    // A register locked or gone while its delete question is up is not deleted: the question goes, as No.
    if (m_bDeletePending && reg == m_iDeleteRegister && (record.locked || !record.available))
        takeDownOwnMessage();
    // Done for a report on any register. The bar reads the record of the selected one, so a report
    // on another leaves its buttons the same.
    setUpHorizontalToolBar();
}
