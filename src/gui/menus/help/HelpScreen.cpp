/*
 * Builds a menu page around a fixed table of shortcut texts and a toolbar whose one captioned
 * button opens the support contact message. The constructor creates the controls, which also fills
 * the table from a constant array; a later layout pass only places the title bar and the table.
 * The toolbar entries carry their index as a tag, and the click slot tells the buttons apart by
 * that tag alone.
 */
#include "gui/menus/help/HelpScreen.h"

#include "gui/controls/CustomQTable.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/messages/MessageSeverity.h"
#include "gui/shell/messages/MessageWindow.h"

#include <QHeaderView>
#include <QTableWidgetItem>

namespace {

constexpr int kHelpToolBarButtons = 10;
// Both the place of the live entry in the toolbar table and the tag that the click slot compares,
// so the entry must stay at index 5 there.
constexpr int kHelpTechSupport = 5;

// The installation's support contact. Neutral values of this build; an installation puts its own here.
constexpr char kHelpSupportPhone[] = "+1 555 0100";
constexpr char kHelpSupportEmail[] = "support@example.com";
constexpr char kHelpSupportWeb[] = "www.example.com";

struct HelpShortcut {
    const char* to;
    const char* pressAndHold;
    bool shown;
};

// Row order here is row order on screen. Entries with `shown` false still get a table row, which
// is then hidden, so row numbers match array indexes.
const HelpShortcut kHelpShortcuts[HelpScreen::kShortcutRows] = {
    {"Freeze an input", "FRZ (on Custom), then press any source button", true},
    {"Un-freeze an input", "UNFRZ (on Custom), then press frozen source button", true},
    {"Link two DVE channels", "Any DVE channel button + a second DVE button", false},
    {"Display the Memory Menu", "STORE or RECALL", true},
    {"Display the Custom Control Menu", "CUST", false},
    {"Display the Still Store Menu", "STILL", false},
    {"Display the Wipe Menu", "Any WIPE button", true},
    {"Enable phantom Key Bus and display Key Menu", "DSK", true},
    {"Display the Key Menu", "Any KEY 1 or KEY 2 button", true},
    {"Display the Transition Menu", "Any MIX button", true},
    {"Display the DVE Menu", "Any DVE channel button", false},
    {"Display the Aux Assign Source Menu", "ASSIGN", true},
};

// An entry without caption or colours that keeps its slot, so that the live button stays at its
// own index.
MenuScreen::ButtonData helpHidden(int index) {
    return {TouchButton::Click, false, false, false, false, false, QVariant(index), "", Colors::empty, Colors::empty,
            Colors::empty, Colors::empty};
}

} // namespace

// The virtual call at the end reaches this class's createControls even if a further class
// overrides it, since that part of the object does not exist yet.
HelpScreen::HelpScreen(QWidget* parent) : MenuScreen(parent) {
    title = QString::fromLatin1(getMenuScreen(MENU_HELP));
    pagePrompt = QStringLiteral("Get help on system shortcuts, the use of buttons, and techical support information");
    menuButtonText = QStringLiteral("Help");
    setObjectName(QStringLiteral("HelpMenuScreen"));
    createControls();
}

// Deleting a child widget takes it out of its parent's list, so the base destructor does not
// delete it a second time.
HelpScreen::~HelpScreen() {
    delete m_pTable;
    m_pTable = nullptr;
    delete m_pTitle;
    m_pTitle = nullptr;
}

void HelpScreen::createControls() {
    // A repeated call must not build a second table and lose the pointer to the first.
    if (m_pTable != nullptr)
        return;
    // Set ahead of the base call, so that the value is in place while the base creates its
    // controls.
    hasKnobsToolbar = false;
    MenuScreen::createControls();
    m_pTable = new CustomQTable(kShortcutRows, 2, this);
    m_pTable->setFont(AppSettings::fontValue(QStringLiteral("StandardTable/TableFont")));
    m_pTable->setHorizHeaderColors(Colors::black, Colors::white);
    m_pTable->verticalHeader()->hide();
    m_pTable->setColumnColors(0, Colors::dataTableRowLabel, Colors::black);
    m_pTable->setColumnColors(1, Colors::dataTableRowCell, Colors::white);
    m_pTable->setBaseSize(690, 360);
    m_pTable->setColumnWidth(0, 330);
    m_pTable->setColumnWidth(1, 360);
    // All 12 rows take 12 * 28 = 336 pixels, 24 less than the base height of 360.
    m_pTable->changeAllRowHeights(28);
    m_pTitle = new TitleBar(this);
    m_pTable->setDefaultExternalHeaderAttributes(m_pTitle);
    m_pTitle->setText(QStringLiteral("Control Panel Shortcuts"));
    m_pTable->setHorizontalHeaderLabels({QStringLiteral("To:"), QStringLiteral("Press and hold")});
    setupData();
}

// Can run again: cells that already have an item keep it and only get their text, alignment and
// flags set anew.
void HelpScreen::setupData() {
    if (m_pTable == nullptr)
        return;
    for (int row = 0; row < kShortcutRows; ++row) {
        const HelpShortcut& shortcut = kHelpShortcuts[row];
        const char* texts[2] = {shortcut.to, shortcut.pressAndHold};
        for (int column = 0; column < 2; ++column) {
            QTableWidgetItem* item = m_pTable->item(row, column);
            if (item == nullptr) {
                item = new QTableWidgetItem;
                // The table takes ownership of the item, so nothing here deletes it.
                m_pTable->setItem(row, column, item);
            }
            item->setText(QString::fromLatin1(texts[column]));
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            // Clears only the editable flag; the item's other flags stay as they were.
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        }
        m_pTable->setRowHidden(row, !shortcut.shown);
    }
    update();
}

void HelpScreen::doLayout() {
    MenuScreen::doLayout();
    // The null checks let a layout pass run before the controls exist.
    if (m_pTitle != nullptr)
        m_pTitle->setGeometry(16, 16, 690, 24);
    // The top is the title's 16 + 24 = 40, so the two touch. The 8 shown rows need 8 * 28 = 224
    // pixels of the 248.
    if (m_pTable != nullptr)
        m_pTable->setGeometry(16, 40, 690, 248);
}

// The table is built on the first call and shared by every instance, so the caller must not free
// it, and a change made through the pointer lasts.
MenuScreen::ButtonData* HelpScreen::getHorizToolBarData(int* count) {
    static ButtonData table[kHelpToolBarButtons] = {
        helpHidden(0),
        helpHidden(1),
        helpHidden(2),
        helpHidden(3),
        helpHidden(4),
        {TouchButton::Click, true, false, false, false, false, QVariant(kHelpTechSupport), "Tech\nSupport",
         Colors::empty, Colors::empty, Colors::functionButtonColor, Colors::white},
        helpHidden(6),
        helpHidden(7),
        helpHidden(8),
        helpHidden(9),
    };
    *count = kHelpToolBarButtons;
    return table;
}

void HelpScreen::onHorizToolBarClicked() {
    // sender() is null when the slot is called directly rather than by a signal, and then nothing
    // happens.
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr || button->tag().toInt() != kHelpTechSupport)
        return;
    putUpMessage(getSupportText(), QStringLiteral("Technical Support"), eSeverityNote, true);
}

QString HelpScreen::getSupportText() {
    return QStringLiteral("<html>") +
           QStringLiteral("<body align = left ><p width = 100% height = 100%><b><ul type = disc >") +
           QStringLiteral("<li>24/7 CustomerService: ") + QString::fromLatin1(kHelpSupportPhone) +
           QStringLiteral(" </li>") + QStringLiteral("<li>  Email:  ") + QString::fromLatin1(kHelpSupportEmail) +
           QStringLiteral("</li>") + QStringLiteral("<li>  Website:  ") + QString::fromLatin1(kHelpSupportWeb) +
           QStringLiteral("</li></ul>") + QStringLiteral("</b></p></body></html>");
}
