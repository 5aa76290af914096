/*
 * Shows a table of output names beside a drawing of the card in slot 8, and lets three knobs send
 * colour values for the current table row. Three tool-bar buttons choose what the knobs mean; the
 * choice is not stored but read back from the buttons by checkedPage(), both when knobs are bound
 * and when one is turned. A row picked in the table is passed on to the card, and a connector
 * clicked on the drawing moves the table, with m_iSelectedOutput shared between the two paths.
 * Properties are created before the controls, and the table before the drawing.
 */
#include "gui/menus/outputs/SystemOutputAdjustScreen.h"

#include "foundation/Enum.h"
#include "foundation/Property.h"
#include "foundation/PropertyNames.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/FrameCard.h"
#include "gui/controls/FrameSlot.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/MEC.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TouchButton.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/TouchScreenWindow.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidgetItem>

#include <iterator>

namespace {

// Row order is a contract: createProperties() appends one Property per row in this order, and the
// index arrays of kOutAdjPages are positions in that list. Indexes 6, 7 and 8 therefore reach the
// three colour contrast rows. A row inserted in the middle shifts the ones after it, so the pages
// would have to be renumbered.
struct OutAdjKnobRow {
    const char* name;
    const char* label;
    QVariant value, minimum, maximum;
};
// Gamma's range is fractional; every other value and limit is a whole number.
const OutAdjKnobRow kOutAdjKnobs[] = {
    {"Bright", "Bright", 100, 50, 150},
    {"Contrast", "Contrast", 100, 50, 150},
    {"Gamma", "Gamma", 100, 0.3, 3.0},
    {"RBrightness", "Red\nBrightness", 100, 50, 150},
    {"GBrightness", "Green\nBrightness", 100, 50, 150},
    {"BBrightness", "Blue\nBrightness", 100, 50, 150},
    {"RContrast", "Red\nContrast", 100, 50, 150},
    {"GContrast", "Green\nContrast", 100, 50, 150},
    {"BContrast", "Blue\nContrast", 100, 50, 150},
    {"Hue", "Hue", 50, -90, 90},
    {"Saturation", "Saturation", 50, 0, 125},
};

// A knob page: the tool-bar button that picks it, and per knob 0-2 the property bound, the value shown and the
// property sent.
struct OutAdjKnobPage {
    // Serves as a position in the tool bar's button list, so it must agree with the order in
    // getHorizToolBarData().
    int button;
    int index[3];
    QVariant shown[3];
    const char* property[3];
};
// checkedPage() returns a position in this array, and the same position picks the property to
// send.
const OutAdjKnobPage kOutAdjPages[] = {
    {SystemOutputAdjustScreen::BrightContrastGamma,
     {0, 1, 2},
     {100, 50, 50.0},
     {prop::OCC_BrightnessWithColon, prop::OCC_Contrast, prop::OCC_Gamma}},
    {SystemOutputAdjustScreen::RGBContrast,
     {6, 7, 8},
     {100, 75, 50},
     {prop::OCC_RedContrast, prop::OCC_GreenContrast, prop::OCC_BlueContrast}},
    {SystemOutputAdjustScreen::RGBBright,
     {3, 4, 5},
     {100, 75, 50},
     {prop::OCC_RedBrightness, prop::OCC_GreenBrightness, prop::OCC_BlueBrightness}},
};

// The width counts twice: it sizes the column, and the sum of the widths, 519 here, becomes the
// width of the whole table in doLayout().
struct OutAdjColumn {
    const char* header;
    int width;
};
const OutAdjColumn kOutAdjColumns[] = {
    {"Output", 80},        {"Brightness", 65},      {"Contrast", 65},   {"Gamma", 52},
    {"RGB\nContrast", 70}, {"RGB\nBrightness", 70}, {"Saturation", 65}, {"Hue", 52}};
// A row name is output row % 3 followed by suffix row / 3, so row 5 reads "Clean ME 1".
const char* const kOutAdjOutputs[] = {"Program", "Preview", "Clean"};
const char* const kOutAdjMESuffixes[] = {"", " ME 1", " ME 2"};
// Sample values of row 0, columns 1 to 7.
const char* const kOutAdjSampleRow[] = {"125", "125", "9.00", "150, 150, 150", "150, 150, 150", "150", "-90"};
// The row count must stay the product of the two name lists, 3 by 3; a tenth row would index past
// the suffixes.
constexpr int kOutAdjRows = 9, kOutAdjHeaderHeight = 38;

// One number for three uses: the drawing's slot, the filter in slotCardStatusChanged() and the
// first part of the device name sent with a knob value.
constexpr int kOutAdjMESlot = 8;
// Connector 9 is the second program output: row 0.
constexpr int kOutAdjSecondProgram = 9;
// The colour range is inclusive at both ends; slotCardInfoChanged() ignores elements outside these
// numbers.
constexpr int kOutAdjColorModeElement = 18, kOutAdjFirstColorElement = 19, kOutAdjLastColorElement = 29;
constexpr int kOutAdjDrawingX = 6, kOutAdjTop = 8, kOutAdjDrawingWidth = 100, kOutAdjTableGap = 10,
              kOutAdjTableHeight = 254;

} // namespace

Enum* const SystemOutputAdjustScreen::_colorEnum = buildNamedButtonEnum("InColor", {"RGB", "SMPTE"});

// The virtual createControls() called from here resolves to this class's version, even if a
// subclass overrides it.
SystemOutputAdjustScreen::SystemOutputAdjustScreen(QWidget* parent) : MenuScreen(parent) {
    title = QString::fromLatin1(getMenuScreen(MENU_SYSTEM_OUTPUT_COLOR_ADJUSTMENT));
    pagePrompt = QStringLiteral("Set output gamma, brightness and contrast for each output");
    hasButtonBar = false;
    hasKnobsToolbar = true;
    setObjectName(QStringLiteral("SystemOutputAdjustScreen"));
    createProperties();
    createControls();
    firstShow = false;
}

// The screen owns the Property objects, so pointers obtained through properties() are invalid once
// it is gone.
SystemOutputAdjustScreen::~SystemOutputAdjustScreen() {
    qDeleteAll(m_properties);
}

void SystemOutputAdjustScreen::createProperties() {
    for (const OutAdjKnobRow& row : kOutAdjKnobs)
        m_properties.append(new Property(row.name, row.label, row.value, row.minimum, row.maximum, QVariant()));
}

void SystemOutputAdjustScreen::createControls() {
    MenuScreen::createControls();
    setupTable();
    // Without a touch-screen window the cast gives null and the page is still built, only without
    // card status updates.
    if (auto* window = qobject_cast<TouchScreenWindow*>(DUZUtilities::GetTouchScreenWindowObj()))
        connect(window, &TouchScreenWindow::signalCardStatusChanged, this,
                &SystemOutputAdjustScreen::slotCardStatusChanged);
    // The slot is given as text and matched at run time: renaming onNewConnectorClicked() or
    // changing its parameter would still compile but leave connector clicks unheard.
    m_pSlotDrawing = new FrameSlot(this, this, SLOT(onNewConnectorClicked(int)));
    m_pSlotDrawing->topLabel()->setText(QStringLiteral("Slot%1").arg(kOutAdjMESlot));
    m_pSlotDrawing->setSlotCardAvailable(false);
    m_pSlotDrawing->setSlotNumber(kOutAdjMESlot);
    m_pSlotDrawing->doSlotCardStatusChanged();
    doLayout();
}

void SystemOutputAdjustScreen::setupTable() {
    m_pTable = new CustomQTable(kOutAdjRows, static_cast<int>(std::size(kOutAdjColumns)), this);
    m_pTable->setFont(AppSettings::fontValue(QStringLiteral("DataTable/Font")));
    const QFont stored = AppSettings::fontValue(QStringLiteral("DataTable/HeaderFont"));
    const QFont header = AppSettings::resizedFont(stored, -1);
    m_pTable->horizontalHeader()->setFont(header);
    m_pTable->horizontalHeader()->setContentsMargins(2, 1, 1, 2);
    int width = 0;
    for (int column = 0; column < static_cast<int>(std::size(kOutAdjColumns)); ++column) {
        // The table takes ownership of the header item, so nothing here deletes it.
        auto* item = new QTableWidgetItem(QString::fromLatin1(kOutAdjColumns[column].header));
        item->setTextAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        item->setFont(header);
        m_pTable->setHorizontalHeaderItem(column, item);
        m_pTable->setColumnWidth(column, kOutAdjColumns[column].width);
        width += kOutAdjColumns[column].width;
    }
    // The table's own cells keep their look (grey, white text, centred); only the names are placed to the left.
    for (int row = 0; row < kOutAdjRows; ++row) {
        // Cells that the table did not create are skipped, not made here.
        if (QTableWidgetItem* item = m_pTable->item(row, 0)) {
            item->setText(QString::fromLatin1(kOutAdjOutputs[row % 3]) +
                          QString::fromLatin1(kOutAdjMESuffixes[row / 3]));
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    // Column 0 holds the name and has no sample, hence the shift by one: column 7 reads entry 6. A
    // column added to kOutAdjColumns needs a sample too, or this reads past the array.
    for (int column = 1; column < static_cast<int>(std::size(kOutAdjColumns)); ++column)
        if (QTableWidgetItem* item = m_pTable->item(0, column))
            item->setText(QString::fromLatin1(kOutAdjSampleRow[column - 1]));
    m_pTable->setHorizHeaderColors(Colors::red, Colors::white);
    m_pTable->horizontalHeader()->setMinimumSize(width, kOutAdjHeaderHeight);
    m_pTable->verticalHeader()->hide();
    connect(m_pTable, &QTableWidget::currentCellChanged, this, &SystemOutputAdjustScreen::updateTableSelectedState);
    // On a table with no current cell yet, the signal reports previous row -1, which
    // updateTableSelectedState() ignores, so m_iSelectedOutput stays -1 until a real choice.
    m_pTable->setCurrentCell(0, 0);
}

void SystemOutputAdjustScreen::doLayout() {
    MenuScreen::doLayout();
    // Both widgets are needed to place either one; a layout requested while they are still being
    // created does nothing here, and createControls() lays out again at its end.
    if (m_pTable == nullptr || m_pSlotDrawing == nullptr)
        return;
    const int toolBarHeight = hToolBar() != nullptr ? hToolBar()->height() : 0;
    // The drawing fills the height left above the tool bar: 600 high with a bar of 80 gives 600 -
    // 80 - 8 = 512.
    m_pSlotDrawing->setGeometry(kOutAdjDrawingX, kOutAdjTop, kOutAdjDrawingWidth,
                                contentsRect().height() - toolBarHeight - kOutAdjTop);
    int width = 0;
    for (const OutAdjColumn& column : kOutAdjColumns)
        width += column.width;
    // QRect::right() is left + width - 1, so a drawing 100 wide at x 6 ends at 105 and the table
    // starts at 115.
    m_pTable->setGeometry(m_pSlotDrawing->geometry().right() + kOutAdjTableGap, kOutAdjTop, width, kOutAdjTableHeight);
}

void SystemOutputAdjustScreen::onShow() {
    MenuScreen::onShow();
    // Knobs are hidden before binding because setUpKnobsToolBar() returns early when no page
    // button is checked; the bar then appears without them.
    if (KnobsToolBar* knobs = knobsToolbar())
        for (int knob = 0; knob < KnobsToolBar::kKnobCount; ++knob)
            if (TouchButton* button = knobs->knobButton(knob))
                button->hide();
    setUpKnobsToolBar();
}

void SystemOutputAdjustScreen::onHide() {}

MenuScreen::ButtonData* SystemOutputAdjustScreen::getHorizToolBarData(int* size) {
    // Static storage shared by the instances of this screen and built on the first call. The array
    // position is the number in ToolBarButton, so entries can't be reordered alone.
    static ButtonData data[kToolBarButtons] = {
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::clickButton("Bright\nContrast\nGamma", Colors::functionButtonColor, true),
        MenuScreen::clickButton("RGB\nContrast", Colors::functionButtonColor, true),
        MenuScreen::clickButton("RGB\nBright", Colors::functionButtonColor, true),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        {TouchButton::Click, true, false, false, false, false, QVariant(), "Back", Colors::empty, Colors::empty,
         Colors::subMenuButtonColor, Colors::white},
    };
    *size = kToolBarButtons;
    return data;
}

QVariant SystemOutputAdjustScreen::selectedItem() const {
    const int row = m_pTable != nullptr ? m_pTable->currentRow() : -1;
    // No current row gives an invalid QVariant, which callers can tell apart from row 0.
    return row >= 0 ? QVariant(row) : QVariant();
}

// Returns an index into kOutAdjPages, 0 to 2, and not a button number: with RGBBright checked,
// button 4, the result is 2.
int SystemOutputAdjustScreen::checkedPage() const {
    HorizontalToolBar* bar = hToolBar();
    if (bar == nullptr)
        return -1;
    for (int page = 0; page < static_cast<int>(std::size(kOutAdjPages)); ++page) {
        TouchButton* button = bar->buttons().value(kOutAdjPages[page].button);
        if (button != nullptr && button->isChecked())
            return page;
    }
    return -1;
}

// Gives the two RGB buttons their caption and visibility again when the card reports a change of
// element 18.
void SystemOutputAdjustScreen::setUpHorizontalToolBar() {
    HorizontalToolBar* bar = hToolBar();
    if (bar == nullptr)
        return;
    if (TouchButton* button = bar->buttons().value(RGBContrast))
        button->setText(QStringLiteral("RGB\nContrast"));
    if (TouchButton* button = bar->buttons().value(RGBBright))
        button->show();
}

void SystemOutputAdjustScreen::setUpKnobsToolBar() {
    KnobsToolBar* knobs = knobsToolbar();
    if (knobs == nullptr)
        return;
    knobs->show();
    const int page = checkedPage();
    // With no page checked the knobs keep their last binding, but onKnobButtonValueChanged() drops
    // their changes because it asks checkedPage() too.
    if (page < 0)
        return;
    const OutAdjKnobPage& p = kOutAdjPages[page];
    for (int knob = 0; knob < 3; ++knob) {
        knobs->setUpKnobsToolBarIndex(static_cast<unsigned>(knob), m_properties, static_cast<unsigned>(p.index[knob]),
                                      false);
        // Set after the binding so that the page's own figure is what the knob ends up showing.
        if (TouchButton* button = knobs->knobButton(knob))
            button->setValue(p.shown[knob]);
    }
    // Each page has three values, so the fourth knob has nothing to set.
    if (TouchButton* button = knobs->knobButton(3))
        button->hide();
}

void SystemOutputAdjustScreen::onHorizToolBarClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    HorizontalToolBar* bar = hToolBar();
    if (button == nullptr || bar == nullptr)
        return;
    const int tag = button->tag().toInt();
    if (tag == Back) {
        DUZUtilities::SetActiveScreen(QString::fromLatin1(getMenuScreen(MENU_SYSTEM_OUTPUT_SETUP)));
        return;
    }
    if (tag != BrightContrastGamma && tag != RGBContrast && tag != RGBBright)
        return;
    // Only a press that checks a button clears the other two. Pressing the checked button again
    // leaves no page at all.
    if (button->isChecked())
        for (const OutAdjKnobPage& page : kOutAdjPages)
            if (TouchButton* other = bar->buttons().value(page.button); other != nullptr && other != button)
                other->setChecked(false, true);
    setUpKnobsToolBar();
}

// The page picks the property row and the knob's tag the entry in it: page 1 with knob 2 sends
// OCC_BlueContrast, and with table row 4 the device name is "8 4".
void SystemOutputAdjustScreen::onKnobButtonValueChanged(QVariant value) {
    auto* knob = qobject_cast<TouchButton*>(sender());
    const int page = checkedPage();
    if (knob == nullptr || page < 0)
        return;
    const int tag = knob->tag().toInt();
    if (tag < 0 || tag > 2)
        return;
    // The device names the M/E card's slot and the table's row, nothing more.
    DUZUtilities::FrameSetValue(QStringLiteral("%1 %2").arg(kOutAdjMESlot).arg(m_pTable->currentRow()),
                                QString::fromLatin1(kOutAdjPages[page].property[tag]), value.toString());
}

void SystemOutputAdjustScreen::slotCardStatusChanged(SlotNumber eSlotNum) {
    if (eSlotNum != kOutAdjMESlot)
        return;
    // The drawing is refreshed first, so that currentCard() below is asked after the status
    // change. A card of another kind fails the cast and is left alone.
    m_pSlotDrawing->doSlotCardStatusChanged();
    auto* me = qobject_cast<MEC*>(m_pSlotDrawing->currentCard());
    if (me == nullptr || !m_pSlotDrawing->cardAvailable())
        return;
    me->setAuxIsDisplayed(false);
    me->setSelectedInput(0, 0);
}

void SystemOutputAdjustScreen::onNewConnectorClicked(int iInstance) {
    if (iInstance > kOutAdjSecondProgram)
        return;
    if (auto* card = qobject_cast<FrameCard*>(sender()))
        card->setSelectedInput(iInstance, 0);
    // Stored before the table moves: for connector 4, setCurrentCell(4, 0) leads to
    // updateTableSelectedState() with row 4, which finds it already selected and stops there.
    m_iSelectedOutput = iInstance;
    const int row = iInstance == kOutAdjSecondProgram ? 0 : iInstance;
    if (m_pTable->currentRow() != row)
        m_pTable->setCurrentCell(row, 0);
}

void SystemOutputAdjustScreen::updateTableSelectedState(int currentRow, int, int previousRow, int previousColumn) {
    // Ignores the first selection, a move within the same row, and a row the drawing has already
    // chosen. What passes is a row change made in the table, and the card must follow it.
    if (previousRow < 0 || previousColumn < 0 || currentRow == previousRow || m_iSelectedOutput == currentRow)
        return;
    m_iSelectedOutput = currentRow;
    if (FrameCard* card = m_pSlotDrawing->currentCard())
        card->setSelectedInput(currentRow, 0);
}

void SystemOutputAdjustScreen::slotCardInfoChanged(eCardInputElement eElementChanged) {
    // The element number decides how much is refreshed: 18 touches the tool bar, 19 to 29 rebind
    // the knobs.
    const int element = static_cast<int>(eElementChanged);
    if (element == kOutAdjColorModeElement)
        setUpHorizontalToolBar();
    else if (element >= kOutAdjFirstColorElement && element <= kOutAdjLastColorElement)
        setUpKnobsToolBar();
}

void SystemOutputAdjustScreen::slotCardInfoChanged(SlotNumber, int, eCardInputElement) {}

void SystemOutputAdjustScreen::refreshInputTable() {}
