// The tally closure page: its table of 24 tallies, the tool bar that sets sources, colour groups and closures, the
// two hidden knobs that move the current cell, and the reports of the controller's tally manager.
#include "gui/menus/setup/SystemTallySetupScreen.h"

#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CardInputInfo.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/PopUpInputSelect.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/TouchButton.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/TouchScreenWindow.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStringList>
#include <QTableWidgetItem>

namespace {

// Positions in the array getHorizToolBarData returns; onHorizToolBarClicked and toolButton look
// buttons up by them. Indexes 0, 1, 5 and 8 are hidden buttons that keep the others in place, so
// inserting or removing an entry there means renumbering here.
enum TallyToolBarIndex {
    kTallySelectInput = 2,
    kTallyClearInput = 3,
    kTallySelectColor = 4,
    kTallySetClosure = 6,
    kTallyClearClosure = 7,
    kTallyBack = 9
};
constexpr int kTallyToolBarButtons = 10;
// The last group number as well as the "None" one, so it doubles as the upper bound wherever a
// group is range-checked.
constexpr int kTallyNoneGroup = 3;

// The device text the controller takes for clearing a source.
constexpr char kTallyClearInputDevice[] = "TallyClearInput";

Enum* tallyBuildColorGroupEnum() {
    // Never destroyed, so it stays registered through the whole shutdown.
    auto* groups = new Enum("ColorGroup");
    // The order fixes the group numbers 0 to 3, which are sent to and reported by the controller
    // and also index kTallyGroupColors. Changing it in one place breaks the others.
    groups->addMember("Red", "", "", Colors::brightRed, Colors::white);
    groups->addMember("Green", "", "", Colors::green, Colors::white);
    groups->addMember("Amber", "", "", Colors::amber, Colors::white);
    groups->addMember("None", "", "None", Colors::dataTableRowLabel, Colors::white);
    return groups;
}

// Indexed by group number. groupIcon draws the first three; the fourth serves as the value
// background of the colour button when "None" is shown.
constexpr QColor kTallyGroupColors[] = {Colors::brightRed, Colors::green, Colors::amber, Colors::dataTableRowLabel};

// The third field follows from the value: a button given a valid value gets it set, one without
// leaves it false. Here that singles out "Select Color".
MenuScreen::ButtonData tallyButton(const char* text, int behavior = TouchButton::Click, QVariant value = QVariant()) {
    return {behavior,     true,          value.isValid(),    false,        false, false, value, text,
            Colors::blue, Colors::white, Colors::blueButton, Colors::white};
}

// One column of the table: its header, and for an M/E column the device text of its output.
struct TallyColumnRow {
    const char* header;
    // Null, like the output, for columns that stand for no M/E output.
    const char* slot;
    const char* output;
};
// Indexed by table column. Column 3, the first "M1", has slot "8" and output "3", so its device
// text is "8 3". Columns 2 to 4 lie under the PGM title and 5 to 7 under PST; the entry at index 8
// is the separator.
constexpr TallyColumnRow kTallyColumns[SystemTallySetupScreen::kFirstAuxColumn] = {
    {" ", nullptr, nullptr}, {" ", nullptr, nullptr}, {"P", "8", "0"},  {"M1", "8", "3"},       {"M2", "8", "6"},
    {"P", "8", "1"},         {"M1", "8", "4"},        {"M2", "8", "7"}, {"", nullptr, nullptr},
};

// The title bars above the table: text, first and last column (-1 for the vertical header), top row or not.
struct TallyTitleRow {
    const char* text;
    int firstColumn;
    int lastColumn;
    // Chooses between the two title rows, so "Outputs" can span the bars of the lower row.
    bool upper;
    bool blue;
};
// createTitleBars makes one bar per row in this order and doLayout pairs bar and row by index, so
// both must keep walking the table from the start.
constexpr TallyTitleRow kTallyTitles[] = {
    {"Tally", -1, 0, false, true},
    {"Input", 1, 1, false, true},
    {"PGM", 2, 4, false, false},
    {"PST", 5, 7, false, false},
    {"Mapped Aux Destinations", SystemTallySetupScreen::kFirstAuxColumn, SystemTallySetupScreen::kColumns - 1, false,
     false},
    {"Outputs", 1, SystemTallySetupScreen::kColumns - 1, true, true},
};

constexpr QRect kTallyTableRect(16, 56, 612, 360);
// The rows stack without gaps: the upper bar covers 8 to 32, the lower one 32 to 56, and the table
// starts at 56.
constexpr int kTallyLowerTitleTop = 32, kTallyUpperTitleTop = 8, kTallyTitleHeight = 24;
// Row header 22, colour cell 24, input 60, six M/E cells of 24 and the separator 2 add up to 252
// of the table's 612 pixels. The remaining 360 hold fifteen aux columns of 24, which is what the
// scroll constants count on.
constexpr int kTallyInputColumnWidth = 60, kTallySeparatorWidth = 2, kTallyCellWidth = 24, kTallyRowHeaderWidth = 22;
// The aux columns shown beside the M/E columns once the column knob scrolls them.
constexpr int kTallyScrollStart = 23, kTallyScrollWindow = 14;

QPixmap tallyDrawIcon(QColor colour) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Colors::black, 2));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(4, 4, 24, 24));
    painter.setPen(Qt::NoPen);
    // A translucent white ellipse over the upper left of the disc gives it a highlight.
    painter.setBrush(QColor(255, 255, 255, 110));
    painter.drawEllipse(QRectF(9, 8, 9, 7));
    return pixmap;
}

// Splits a reported device into slot and number: two or three parts give the first two, four parts the middle two.
bool tallySplitDevice(const QString& device, int* slot, int* number) {
    // Empty parts are dropped, so repeated spaces do not shift the positions.
    const QStringList parts = device.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    *slot = -1;
    *number = -1;
    // "8 3" gives slot 8 and number 3; in a four-part text the first part is skipped. Text that is
    // no number becomes 0 and the function still returns true, so callers must check the ranges
    // themselves.
    if (parts.size() == 2 || parts.size() == 3) {
        *slot = parts.at(0).toInt();
        *number = parts.at(1).toInt();
    } else if (parts.size() == 4) {
        *slot = parts.at(1).toInt();
        *number = parts.at(2).toInt();
    } else {
        return false;
    }
    return true;
}

// Returns an empty string when there is no data interface, when slot or input is not positive, or
// when the card has no record for the input. Callers cannot tell these cases apart.
QString tallyInputName(int slot, int input) {
    ISBCDataInterface* data = GetDUZData();
    if (data == nullptr || slot <= 0 || input <= 0)
        return QString();
    const auto eSlot = static_cast<SlotNumber>(slot);
    CardInputInfo* info = data->getInputMapPointer(eSlot, static_cast<unsigned char>(input), data->getCardType(eSlot));
    return info != nullptr ? info->sName : QString();
}

} // namespace

// Built during static initialisation, so it exists before the constructor makes m_colorValue from
// it and before the tool-bar data refers to it.
Enum* const SystemTallySetupScreen::m_seColorPopup = tallyBuildColorGroupEnum();

QIcon SystemTallySetupScreen::groupIcon(int group) {
    struct TallyIcons {
        QIcon icon[3];
    };
    // Drawn once, on first use (a pixmap needs the application).
    static const TallyIcons icons = [] {
        TallyIcons built;
        for (int g = 0; g < 3; ++g) {
            const QPixmap pixmap = tallyDrawIcon(kTallyGroupColors[g]);
            // The same picture is registered for three modes because Qt would otherwise derive its
            // own tinted or greyed version for selected and disabled cells, which would falsify
            // the tally colour.
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Selected, QIcon::Disabled})
                built.icon[g].addPixmap(pixmap, mode);
        }
        return built;
    }();
    // "None" and numbers out of range give a null icon, which empties the colour cell.
    return group >= 0 && group < 3 ? icons.icon[group] : QIcon();
}

// The table comes first because later steps use it: the controls connect to refreshes of it, and
// the final lines set its current cell.
SystemTallySetupScreen::SystemTallySetupScreen(QWidget* parent) : MenuScreen(parent), m_colorValue(m_seColorPopup, 0) {
    title = QString::fromLatin1(getMenuScreen(MENU_SYSTEM_TALLY_CLOSURE_SETUP));
    pagePrompt = QStringLiteral("Assign inputs to tallies and set tally closures for each system output");
    setObjectName(QStringLiteral("SystemTallySetupScreen"));
    setupTable();
    createControls();
    // From here on, a current row without a stored colour makes the colour button show "None".
    // Clearing the flag before the selection below lets row 0 do so at once.
    m_bConstructing = false;
    m_pTable->selectRow(0);
    // Starting on an output column leaves the closure buttons enabled; the colour and input
    // columns would disable them.
    m_pTable->setCurrentCell(0, kFirstOutputColumn);
    m_pTable->scrollToItem(m_pTable->item(0, 0));
}

// The pop-up is a child of the window, not of the page; the window may have deleted it already.
SystemTallySetupScreen::~SystemTallySetupScreen() {
    delete m_pInputPopup;
    // The map holds plain pointers to records allocated in setupTable, so they have to be freed
    // here.
    qDeleteAll(m_auxCardData);
}

MenuScreen::ButtonData* SystemTallySetupScreen::getHorizToolBarData(int* size) {
    // One static array, built on the first call and shared by all pages of this class. The caller
    // gets a pointer into it and must not free it.
    static ButtonData data[kTallyToolBarButtons] = {
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        tallyButton("Select\nInput"),
        tallyButton("Clear\nInput"),
        tallyButton("Select\nColor", TouchButton::PopUp, QVariant(EnumValue(m_seColorPopup, 0))),
        MenuScreen::hiddenButton(),
        tallyButton("Set\nTally\nClosure"),
        tallyButton("Clear\nTally\nClosure"),
        MenuScreen::hiddenButton(),
        {TouchButton::Click, true, false, false, false, false, QVariant(), "Back", Colors::blue, Colors::white,
         Colors::brownButton, Colors::white},
    };
    *size = kTallyToolBarButtons;
    return data;
}

void SystemTallySetupScreen::setupTable() {
    m_pTable = new CustomQTable(kRows, kColumns, this);
    QStringList headers;
    // The fixed columns take their headers from kTallyColumns and the aux columns are numbered
    // from 1, so together they must make up kColumns labels.
    for (const TallyColumnRow& column : kTallyColumns)
        headers << QString::fromLatin1(column.header);
    for (int n = 1; n <= kAuxColumns; ++n)
        headers << QString::number(n);
    m_pTable->setHorizontalHeaderLabels(headers);
    // Fifteen aux columns fit beside the bank columns, the width the scrolling of the column knob keeps shown.
    m_pTable->horizontalHeader()->setMinimumSectionSize(kTallySeparatorWidth);
    // The common width goes in first; the input and separator widths set below override it, so
    // their order matters.
    for (int column = 0; column < kColumns; ++column)
        m_pTable->setColumnWidth(column, kTallyCellWidth);
    m_pTable->verticalHeader()->setFixedWidth(kTallyRowHeaderWidth);
    m_pTable->setColumnWidth(kInputColumn, kTallyInputColumnWidth);
    m_pTable->setColumnWidth(kSeparatorColumn, kTallySeparatorWidth);
    m_pTable->setHorizHeaderColors(Colors::black, Colors::white);
    m_pTable->setVertHeaderColors(Colors::dataTableRowCell, Colors::white);
    const QFont headerFont = AppSettings::fontValue(QStringLiteral("DataTable/HeaderFont"));
    m_pTable->setHorizontalHeaderFont(AppSettings::resizedFont(headerFont, -1));
    // The current closure cell loses its enabled flag in updateTableSelectedState, and Qt item
    // views paint such cells from the Disabled colour group. That is why the highlight colours are
    // set for that group.
    QPalette palette = m_pTable->palette();
    palette.setBrush(QPalette::Disabled, QPalette::Highlight, QBrush(Colors::blueButton));
    palette.setBrush(QPalette::Disabled, QPalette::HighlightedText, QBrush(Colors::white));
    palette.setBrush(QPalette::Disabled, QPalette::WindowText, QBrush(Colors::black));
    m_pTable->setPalette(palette);
    m_pTable->resize(kTallyTableRect.size());
    connect(m_pTable, &QTableWidget::currentCellChanged, this, &SystemTallySetupScreen::updateTableSelectedState);

    // Items are used without a null check here and in several methods below, so CustomQTable has
    // to come with its cells already filled.
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            m_pTable->item(row, column)->setTextAlignment(Qt::AlignCenter);
    // The PGM columns share the darker background of the colour column, which sets them apart from
    // the PST columns beside them.
    for (int column : {kColorColumn, 2, 3, 4})
        m_pTable->setColumnColors(column, Colors::dataTableRowLabel, Colors::black);
    m_pTable->setColumnColors(kSeparatorColumn, Colors::black, Colors::black);
    // Without item flags the separator cannot be selected or made current by touch.
    // updateTableSelectedState leaves this column out so as not to give the flags back.
    for (int row = 0; row < kRows; ++row)
        m_pTable->item(row, kSeparatorColumn)->setFlags(Qt::NoItemFlags);
    m_pTable->setIconSize(QSize(20, 20));
    // Records the device of each M/E column for outputDevice and columnOfOutput. Aux columns need
    // no record, since their number follows from the column index.
    for (int column = kFirstOutputColumn; column < kSeparatorColumn; ++column)
        m_auxCardData.insert(column, new AuxCardData{QString::fromLatin1(kTallyColumns[column].slot),
                                                     QString::fromLatin1(kTallyColumns[column].output)});
}

void SystemTallySetupScreen::createControls() {
    // These flags are set ahead of the base call, which builds the controls; the knobs are fetched
    // right after it.
    hasKnobsToolbar = true;
    hasButtonBar = false;
    hasUserButtons = false;
    MenuScreen::createControls();
    if (KnobsToolBar* knobs = knobsToolbar()) {
        const struct {
            const char* text;
            int value;
            int maximum;
            const char* tip;
        } knobRows[] = {{"Scroll\nVert", 1, kRows, "Tally row "}, {"Scroll\nHoriz", 3, kColumns, "Tally column "}};
        for (int i = 0; i < 2; ++i) {
            TouchButton* button = knobs->knobButton(i);
            button->setText(QString::fromLatin1(knobRows[i].text));
            // The start value is also the minimum. Knob values count from 1, so the horizontal
            // knob begins at 3, which is column index 2, the first output column, and cannot reach
            // the colour or input column.
            button->setMinimum(knobRows[i].value);
            button->setMaximum(knobRows[i].maximum);
            button->setValue(knobRows[i].value);
            button->setToolTip(QString::fromLatin1(knobRows[i].tip));
            // onShow hides the knob buttons, yet they must go on moving the current cell.
            button->setKnobWhenHidden(true);
        }
    }
    QWidget* window = DUZUtilities::GetTouchScreenWindowObj();
    // The pop-up belongs to the window so that it can lie over the whole screen area; without a
    // window it falls back to the page's parent.
    m_pInputPopup = new PopUpInputSelect(window != nullptr ? window : parentWidget(), QSize(1, 1));
    m_pInputPopup->setTitle(QStringLiteral("Select Input for Tally"));
    m_pInputPopup->hide();
    connect(m_pInputPopup, qOverload<QVariant, QVariant>(&VirtualTableKeypad::acceptButtonClicked), this,
            &SystemTallySetupScreen::onInputAcceptButtonClicked);
    connect(m_pInputPopup, &TouchControl::visibleChanged, this, &SystemTallySetupScreen::onInputPopUpVisibleChange);
    // Without a TouchScreenWindow these connections are left out: the page still works, but names
    // and aux columns are not refreshed on input or card changes.
    if (auto* touchWindow = qobject_cast<TouchScreenWindow*>(window)) {
        connect(touchWindow, &TouchScreenWindow::onBusInputMappingChanged, this, &SystemTallySetupScreen::refreshTable);
        connect(touchWindow, &TouchScreenWindow::signalInputSlotChanged, this, &SystemTallySetupScreen::refreshTable);
        connect(touchWindow, &TouchScreenWindow::signalCardStatusChanged, this,
                &SystemTallySetupScreen::slotCardStatusChanged);
    }
    createTitleBars();
}

void SystemTallySetupScreen::createTitleBars() {
    const QFont font = AppSettings::fontValue(QStringLiteral("DataTable/HeaderFont"));
    for (const TallyTitleRow& row : kTallyTitles) {
        auto* bar = new TitleBar(this);
        bar->setText(QString::fromLatin1(row.text));
        bar->setBackgroundBrush(row.blue ? Colors::blueButton : Colors::red);
        bar->setTextColor(Colors::white);
        bar->setFont(font);
        m_titleBars.append(bar);
    }
    const QFont labelFont = AppSettings::fontValue(QStringLiteral("MenuScreen/Label/Font"));
    auto makeLabel = [&](const char* text) {
        auto* label = new QLabel(QString::fromLatin1(text), this);
        label->setAlignment(Qt::AlignCenter);
        // A child widget does not paint its Window colour by default, so the grey set below would
        // not show without this.
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, Colors::lightGray);
        palette.setColor(QPalette::WindowText, Colors::black);
        label->setPalette(palette);
        label->setFont(labelFont);
        return label;
    };
    m_pTallyLabel = makeLabel("Select\nTally");
    m_pOutputLabel = makeLabel("Select\nOutput");
    // doLayout takes the position of each rule from a three-entry array, so more rules need more
    // entries there.
    for (int i = 0; i < 3; ++i) {
        auto* rule = new QFrame(this);
        rule->setFrameStyle(QFrame::HLine | QFrame::Plain);
        m_rules.append(rule);
    }
}

void SystemTallySetupScreen::doLayout() {
    MenuScreen::doLayout();
    // Guards against a layout request that arrives before setupTable has made the table.
    if (m_pTable == nullptr)
        return;
    m_pTable->setGeometry(kTallyTableRect);
    const int headerWidth = m_pTable->verticalHeader()->width();
    // Column positions are relative to the viewport, which starts to the right of the row header,
    // so its width is added. Unscrolled, column 2 lies at 16 + 22 + 24 + 60 = 122. Column -1
    // stands for the row header itself.
    auto columnLeft = [&](int column) {
        if (column < 0)
            return kTallyTableRect.left();
        return kTallyTableRect.left() + headerWidth + m_pTable->columnViewportPosition(column);
    };
    for (int i = 0; i < m_titleBars.size(); ++i) {
        const TallyTitleRow& row = kTallyTitles[i];
        const int left = columnLeft(row.firstColumn);
        int right = columnLeft(row.lastColumn) + m_pTable->columnWidth(row.lastColumn);
        // A bar that reaches the last column, or whose last column is hidden, ends at the table's
        // edge instead of at a column that may be out of view. QRect::right() is one less than
        // left plus width, hence the + 1, which gives 628.
        if (row.lastColumn == kColumns - 1 || m_pTable->isColumnHidden(row.lastColumn))
            right = kTallyTableRect.right() + 1;
        // The aux bar starts over the first aux column still shown, since scrollAuxColumns hides
        // columns from the left.
        if (row.firstColumn == kFirstAuxColumn) {
            int first = kFirstAuxColumn;
            while (first < kColumns && m_pTable->isColumnHidden(first))
                ++first;
            m_titleBars[i]->setGeometry(columnLeft(first), kTallyLowerTitleTop, right - columnLeft(first),
                                        kTallyTitleHeight);
            continue;
        }
        m_titleBars[i]->setGeometry(left, row.upper ? kTallyUpperTitleTop : kTallyLowerTitleTop, right - left,
                                    kTallyTitleHeight);
    }
    const KnobsToolBar* knobs = knobsToolbar();
    const int left = knobs != nullptr ? knobs->x() : kTallyTableRect.right() + 12;
    const int width = knobs != nullptr ? knobs->width() : 67;
    m_pTallyLabel->setGeometry(left, 51, width, 32);
    m_pOutputLabel->setGeometry(left, 155, width, 32);
    const int ruleTops[] = {34, 120, 206};
    for (int i = 0; i < m_rules.size(); ++i)
        m_rules[i]->setGeometry(left, ruleTops[i], width, 2);
}

void SystemTallySetupScreen::onShow() {
    MenuScreen::onShow();
    // Hidden after the base class has shown the page. All knobs go, not just the two this page
    // uses; the labels and rules placed by doLayout take up their area.
    if (KnobsToolBar* knobs = knobsToolbar())
        for (int i = 0; i < KnobsToolBar::kKnobCount; ++i)
            knobs->knobButton(i)->hide();
    updateAuxColumns();
}

TouchButton* SystemTallySetupScreen::toolButton(int index) const {
    // QList::value gives null for an index out of range, so callers have one null test for a
    // missing bar and a missing button.
    return hToolBar() != nullptr ? hToolBar()->buttons().value(index) : nullptr;
}

QVariant SystemTallySetupScreen::selectedItem() const {
    // Tallies count from 1 outside the table: row 0 is tally 1. With no current row the result is
    // an invalid QVariant.
    return m_pTable != nullptr && m_pTable->currentRow() >= 0 ? QVariant(m_pTable->currentRow() + 1) : QVariant();
}

TouchButton* SystemTallySetupScreen::knob(int index) const {
    return knobsToolbar() != nullptr ? knobsToolbar()->knobButton(index) : nullptr;
}

// The inverse of columnOfOutput. Column 3 gives "8 3" and the first aux column gives "0 1"; the
// colour, input and separator columns give an empty string, which the caller takes as nothing to
// send.
QString SystemTallySetupScreen::outputDevice(int column) const {
    if (const AuxCardData* data = m_auxCardData.value(column, nullptr))
        return data->slot + QLatin1Char(' ') + data->output;
    if (column >= kFirstAuxColumn && column < kColumns)
        return QStringLiteral("0 %1").arg(column - kSeparatorColumn);
    return QString();
}

// Finds the column for a reported output: slot 0, output 1 is the first aux column, and slot 8,
// output 3 is column 3. Unknown outputs, and aux numbers above m_iAuxColumns, give -1.
int SystemTallySetupScreen::columnOfOutput(int slot, int output) const {
    if (slot == 0)
        return output >= 1 && output <= m_iAuxColumns ? output + kSeparatorColumn : -1;
    if (slot != 8)
        return -1;
    for (auto it = m_auxCardData.cbegin(); it != m_auxCardData.cend(); ++it)
        if (it.value()->slot.toInt() == slot && it.value()->output.toInt() == output)
            return it.key();
    return -1;
}

void SystemTallySetupScreen::onHorizToolBarClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    // Any tool-bar press first closes an open input pop-up, so it cannot go on to act on a choice
    // made for another button; "Select Input" then opens it anew.
    if (m_pInputPopup != nullptr && m_pInputPopup->isVisible())
        m_pInputPopup->hide();
    const int row = m_pTable->currentRow();
    const int column = m_pTable->currentColumn();
    switch (hToolBar()->buttonIndex(button)) {
    case kTallySelectInput:
        if (m_pInputPopup != nullptr) {
            m_pInputPopup->show();
            m_pInputPopup->setOpenedFor(openedForSelection());
        }
        break;
    case kTallyClearInput:
        if (row < 0)
            break;
        DUZUtilities::FrameSetValue(QString::fromLatin1(kTallyClearInputDevice),
                                    QString::fromLatin1(prop::Tally_ClearInput), row + 1);
        // The cell is emptied at once, without waiting for a report. m_reportedInputs stays as it
        // was, which lets takeControllerState bring the input back.
        setInputCell(row, QString());
        break;
    case kTallySetClosure:
    case kTallyClearClosure: {
        // The device is empty in a column that is no output, and nothing is sent then. The "X" is
        // not drawn here either: it changes when the report reaches slotFrameValueChanged.
        const QString device = outputDevice(column);
        if (row < 0 || device.isEmpty())
            break;
        const char* property =
            hToolBar()->buttonIndex(button) == kTallySetClosure ? prop::Tally_SetOutput : prop::Tally_ClearOutput;
        DUZUtilities::FrameSetValue(device, QString::fromLatin1(property), row + 1);
        break;
    }
    case kTallyBack:
        DUZUtilities::SetActiveScreen(QString::fromLatin1(getMenuScreen(MENU_SYSTEM)));
        break;
    default:
        break;
    }
}

void SystemTallySetupScreen::onHorizToolBarValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr || hToolBar()->buttonIndex(button) != kTallySelectColor || !EnumValue::isValid(value))
        return;
    const EnumValue member(value.toStringList());
    const int row = m_pTable->currentRow();
    if (row < 0)
        return;
    setColorCell(row, member.value());
    // Here the tally number is the device and the group is the value, the reverse of the input and
    // closure commands, where the tally is the value. Reports use the same arrangement.
    DUZUtilities::FrameSetValue(QString::number(row + 1), QString::fromLatin1(prop::Tally_SetGroup), member.value());
    showColorValue(member);
}

void SystemTallySetupScreen::showColorValue(const EnumValue& member) {
    TouchButton* button = toolButton(kTallySelectColor);
    if (button == nullptr)
        return;
    const int group = member.value();
    if (group < 0 || group > kTallyNoneGroup)
        return;
    // Rebuilt from the number on this page's own Enum, so the button always holds a member of the
    // list its pop-up offers.
    m_colorValue = EnumValue(m_seColorPopup, group);
    button->setValue(QVariant(m_colorValue));
    button->setValueBackColor(kTallyGroupColors[group]);
    // Only "None" shows a text; the colours' members have none, so their text colour is left as it is.
    if (group == kTallyNoneGroup)
        button->setValueTextColor(Colors::black);
    button->update();
}

void SystemTallySetupScreen::setColorCell(int row, int group) {
    QTableWidgetItem* cell = m_pTable->item(row, kColorColumn);
    if (cell == nullptr || group < 0 || group > kTallyNoneGroup)
        return;
    cell->setIcon(groupIcon(group));
    // The stored member is what updateTableSelectedState reads to set the colour button when the
    // row becomes current. "None" is stored too, though it shows no icon.
    cell->setData(Qt::UserRole, QVariant(EnumValue(m_seColorPopup, group)));
}

void SystemTallySetupScreen::setInputCell(int row, const QString& device) {
    QTableWidgetItem* cell = m_pTable->item(row, kInputColumn);
    if (cell == nullptr)
        return;
    // An empty device clears both the name and the stored address, so refreshTable skips the row.
    if (device.isEmpty()) {
        cell->setText(QString());
        cell->setData(Qt::UserRole, QVariant());
        return;
    }
    int slot = -1;
    int input = -1;
    // A device that cannot be split, or has no positive slot and input, leaves the cell as it was.
    if (!tallySplitDevice(device, &slot, &input) || slot <= 0 || input <= 0)
        return;
    cell->setText(tallyInputName(slot, input));
    cell->setData(Qt::UserRole, QVariant(device.split(QLatin1Char(' '), Qt::SkipEmptyParts)));
}

void SystemTallySetupScreen::onInputAcceptButtonClicked(QVariant, QVariant data) {
    const QString device = data.toString();
    const int row = m_pTable->currentRow();
    if (device.isEmpty() || row < 0)
        return;
    // Unlike a clear or a colour change, this does not touch the cell; the name appears when the
    // controller reports the input.
    DUZUtilities::FrameSetValue(device, QString::fromLatin1(prop::Tally_SetInput), row + 1);
}

void SystemTallySetupScreen::onInputPopUpVisibleChange(bool bVisible) {
    if (KnobsToolBar* knobs = knobsToolbar())
        knobs->setVisible(!bVisible);
}

void SystemTallySetupScreen::slotCardStatusChanged(SlotNumber eSlotNum) {
    const int slot = static_cast<int>(eSlotNum);
    if (slot >= 11 && slot <= 13)
        updateAuxColumns();
}

// The bank columns never change style: M/E 2 is always present.
void SystemTallySetupScreen::updateControlsMEChange() {
    update();
}

void SystemTallySetupScreen::updateAuxColumns() {
    for (int column = kFirstAuxColumn; column < kFirstAuxColumn + m_iAuxColumns; ++column)
        m_pTable->showColumn(column);
    // One past the last usable column index, which is also that column's number when counted from
    // 1, as the knob does.
    m_iShownColumns = kFirstAuxColumn + m_iAuxColumns;
    if (TouchButton* button = knob(1))
        button->setMaximum(m_iShownColumns);
    // Showing columns moves their edges, so the title bars have to be placed again.
    doLayout();
}

void SystemTallySetupScreen::refreshTable() {
    for (int row = 0; row < kRows; ++row) {
        QTableWidgetItem* cell = m_pTable->item(row, kInputColumn);
        const QStringList parts = cell->data(Qt::UserRole).toStringList();
        if (parts.size() != 3 && parts.size() != 4)
            continue;
        const int slot = parts.at(0).toInt();
        const int input = parts.at(1).toInt();
        if (slot < 0 || input < 0)
            continue;
        const QString name = tallyInputName(slot, input);
        // When the lookup finds no name the old text stays, so a temporary gap in the input data
        // does not blank the cell.
        if (!name.isEmpty())
            cell->setText(name);
    }
}

// Sorts reports by words inside the property name. For inputs and outputs the value is the tally
// and the device is the source or output: device "8 3" with value 5 marks row 4, column 3. For
// groups the device is the tally and the value the group.
void SystemTallySetupScreen::slotFrameValueChanged(QString dev, QString propertyName, QString value) {
    // Text that is no number becomes 0 and so row -1, which the range checks in the input and
    // output branches reject.
    const int row = value.toInt() - 1;
    const bool clear = propertyName.contains(QLatin1String("Clear"));
    if (propertyName.contains(QLatin1String("Input"))) {
        if (row < 0 || row >= kRows)
            return;
        if (clear) {
            m_reportedInputs[static_cast<std::size_t>(row)].clear();
            setInputCell(row, QString());
        } else if (!dev.isEmpty()) {
            // Remembered apart from the cell, as the cell can be cleared locally before the
            // controller has confirmed it.
            m_reportedInputs[static_cast<std::size_t>(row)] = dev;
            setInputCell(row, dev);
        }
    } else if (propertyName.contains(QLatin1String("Output"))) {
        int slot = -1;
        int output = -1;
        if (row < 0 || row >= kRows || !tallySplitDevice(dev, &slot, &output))
            return;
        const int column = columnOfOutput(slot, output);
        if (column < 0)
            return;
        m_pTable->item(row, column)->setText(clear ? QString() : QStringLiteral("X"));
    } else if (propertyName.contains(QLatin1String("Group"))) {
        bool ok = false;
        const int tallyRow = dev.trimmed().toInt(&ok) - 1;
        const int group = value.toInt();
        if (!ok || tallyRow < 0 || tallyRow >= kRows || group < 0 || group > kTallyNoneGroup)
            return;
        setColorCell(tallyRow, group);
        // The colour button describes the current tally, so reports about other rows change their
        // cell and leave the button alone.
        if (tallyRow == m_pTable->currentRow())
            showColorValue(EnumValue(m_seColorPopup, group));
    }
}

// A clear is sent under a device of its own while the frame reports the input under the input's device, so no report
// answers a clear the frame never took: each tally shows its last reported input again.
void SystemTallySetupScreen::takeControllerState() {
    for (int row = 0; row < kRows; ++row)
        setInputCell(row, m_reportedInputs[static_cast<std::size_t>(row)]);
}

void SystemTallySetupScreen::updateTableSelectedState(int currentRow, int currentColumn, int previousRow,
                                                      int previousColumn) {
    // The old cell must be restored before the new one is painted: there is one saved brush and
    // one saved text colour, and the block below overwrites both.
    if (previousRow >= 0 && previousColumn > 1 && previousColumn != kSeparatorColumn)
        if (QTableWidgetItem* cell = m_pTable->item(previousRow, previousColumn)) {
            cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            cell->setBackground(m_currentCellBrush);
            cell->setForeground(m_currentCellText);
        }
    const bool closureColumn = currentColumn >= kFirstOutputColumn;
    // A cell that is not enabled never draws as selected, so the current cell carries the colour itself.
    if (closureColumn && currentColumn != kSeparatorColumn)
        if (QTableWidgetItem* cell = m_pTable->item(currentRow, currentColumn)) {
            cell->setFlags(Qt::ItemIsSelectable);
            // Saved before the highlight is applied; otherwise the highlight itself would be
            // restored later and the cell would stay blue.
            m_currentCellBrush = cell->background();
            m_currentCellText = cell->foreground();
            cell->setBackground(Colors::blueButton);
            cell->setForeground(Colors::black);
        }
    for (int index : {kTallySetClosure, kTallyClearClosure})
        if (TouchButton* button = toolButton(index))
            button->setEnabled(closureColumn);
    if (currentRow != previousRow && currentRow >= 0) {
        const QVariant data = m_pTable->item(currentRow, kColorColumn)->data(Qt::UserRole);
        if (!data.isValid()) {
            // While the constructor is still running, a row without a colour leaves the button as
            // it is.
            if (!m_bConstructing)
                showColorValue(EnumValue(m_seColorPopup, kTallyNoneGroup));
        } else if (EnumValue::isValid(data)) {
            showColorValue(EnumValue(data.toStringList()));
        }
        // Moves the knob along when the cell was changed by touch. The comparison, with the check
        // for an unchanged target in onKnobButtonValueChanged, keeps the two from triggering each
        // other endlessly.
        if (TouchButton* button = knob(0); button != nullptr && button->value().toInt() != currentRow + 1)
            button->setValue(currentRow + 1);
    }
    if (currentColumn != previousColumn && currentColumn >= 0)
        if (TouchButton* button = knob(1); button != nullptr && button->value().toInt() != currentColumn + 1)
            button->setValue(currentColumn + 1);
    update();
}

void SystemTallySetupScreen::onKnobButtonValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    const int row = m_pTable->currentRow();
    const int column = m_pTable->currentColumn();
    int target = value.toInt() - 1;
    if (button == knob(0)) {
        if (target < 0 || target == row || target >= kRows)
            return;
        // Selecting a row may move the current cell to another column, so the column read
        // beforehand is set again right after.
        m_pTable->selectRow(target);
        m_pTable->setCurrentCell(target, column);
        m_pTable->scrollToItem(m_pTable->item(target, qMax(column, 0)));
        return;
    }
    // Steps over the separator in the direction of travel. From column 7 the knob's next target is
    // 8 and becomes the first aux column, 9; coming down from 9 it becomes 7.
    if (target == kSeparatorColumn)
        target = column <= kSeparatorColumn - 1 ? kFirstAuxColumn : kSeparatorColumn - 1;
    if (target < 0 || target >= kColumns)
        return;
    if (column == kSeparatorColumn) {
        m_pTable->setCurrentCell(row, target);
        return;
    }
    if (target == column)
        return;
    // Hidden columns are adjusted before the move so that the target is showing when it becomes
    // current. The layout follows last, since the title bars depend on which columns are shown.
    scrollAuxColumns(target);
    m_pTable->setCurrentCell(row, target);
    doLayout();
}

// Keeps the target visible: the aux columns left of a window of 15 ending at the target are hidden, in order.
void SystemTallySetupScreen::scrollAuxColumns(int target) {
    // Serves as a count and as an offset: hidden columns form an unbroken run from the first aux
    // column, so the next one to hide is kFirstAuxColumn + hidden.
    int hidden = static_cast<int>(m_hiddenAuxColumns.size());
    if (target >= kTallyScrollStart) {
        // For target 25, columns 9 and 10 are hidden and 11 to 25 stay, fifteen in all. Target 23
        // hides nothing, as 9 to 23 already fit.
        while (kFirstAuxColumn + hidden < target - kTallyScrollWindow) {
            const int column = kFirstAuxColumn + hidden;
            m_pTable->hideColumn(column);
            m_hiddenAuxColumns.append(column);
            ++hidden;
        }
        // Repeats the hiding for columns the list already counts, because updateAuxColumns shows
        // aux columns without changing the list.
        for (int column = kFirstAuxColumn; column <= target - kTallyScrollWindow - 1; ++column)
            m_pTable->hideColumn(column);
    }
    // Brings columns back from the right end of the hidden run, which keeps it unbroken. With 9
    // and 10 hidden, target 11 reopens 10, so one column to the left of the target is in view;
    // target 10 reopens both.
    while (!m_hiddenAuxColumns.isEmpty() && target <= hidden + kFirstAuxColumn) {
        m_pTable->showColumn(m_hiddenAuxColumns.takeLast());
        --hidden;
    }
}
