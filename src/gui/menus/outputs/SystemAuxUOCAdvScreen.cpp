/*
 * Fine-tunes the timing of one output of a universal output card with the knobs. initializeMenu
 * sets the slot and output and must come first; the update methods then copy that output's record
 * from the data interface into m_properties, to which the knobs are bound. m_eBinding, set by the
 * four output buttons, picks the knob page and with it the visible buttons. Turns of the totals
 * wait in two temporary properties until Apply sends them or Undo drops them. Turns on the other
 * pages go straight to the frame and reach the properties when slotFrameValueChanged hears the
 * result.
 */
#include "gui/menus/outputs/SystemAuxUOCAdvScreen.h"
#include "gui/menus/outputs/UOCSetupBase.h"

#include "foundation/Property.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CardUOCChannelInfo.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/UCOutput.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/TouchScreenWindow.h"
#include "model/OutputFormatValidity.h"
#include "model/VideoFormat.h"

#include <QFrame>
#include <QHeaderView>
#include <QTableWidgetItem>

#include <iterator>

namespace {

// Knob values: name and label; every one starts at 0 with no default.
struct UOCAdvKnobRow {
    const char* name;
    const char* label;
    // Starting limits. Once an output is set, updateUOCTiming replaces those of the timing and
    // offset rows with limits taken from its format.
    int minimum, maximum;
};
// The row order is the property index: createProperties appends in this order and the rest of the
// page reads m_properties by HPos, HTotal and so on. A row moved here without its enumerator would
// bind knobs to the wrong value.
const UOCAdvKnobRow kUOCAdvKnobs[SystemAuxUOCAdvScreen::PropertyCount] = {
    {"HPos", "H\nPos", -10, 10},         {"HActive", "H\nActive", -10, 10},   {"HTotal", "H\nTotal", -10, 10},
    {"HSync", "H\nSync", -10, 10},       {"VPos", "V\nPos", -10, 10},         {"VActive", "V\nActive", -10, 10},
    {"VTotal", "V\nTotal", -10, 10},     {"VSync", "V\nSync", -10, 10},       {"HOffset", "H\nOffset", -400, 400},
    {"VOffset", "V\nOffset", -400, 400}, {"HTotalTemp", "H\nTotal", -10, 10}, {"VTotalTemp", "V\nTotal", -10, 10},
};

// Per knob page: the property bound to knobs 0-3 (-1: hidden) and the property each knob sends (null: nothing).
struct UOCAdvKnobPage {
    // Index into m_properties for each knob.
    int index[KnobsToolBar::kKnobCount];
    const char* property[KnobsToolBar::kKnobCount];
};
using UOCAdv = SystemAuxUOCAdvScreen;
// Indexed by m_eBinding. Page 0 binds nothing; pages 1 to 4 follow the order of the output
// buttons, because a button's tag plus 1 is its page.
const UOCAdvKnobPage kUOCAdvKnobPages[] = {
    {{-1, -1, -1, -1}, {}},
    // The totals page binds the applied totals; its turns are held, and Apply sends them.
    {{-1, -1, UOCAdv::HTotal, UOCAdv::VTotal}, {nullptr, nullptr, prop::UOCT_HTotal, prop::UOCT_VTotal}},
    {{UOCAdv::HPos, UOCAdv::VPos, UOCAdv::HActive, UOCAdv::VActive},
     {prop::UOCT_HPos, prop::UOCT_VPos, prop::UOCT_HActive, prop::UOCT_VActive}},
    {{-1, -1, UOCAdv::HSync, UOCAdv::VSync}, {nullptr, nullptr, prop::UOCT_HSync, prop::UOCT_VSync}},
    {{-1, -1, UOCAdv::HOffset, UOCAdv::VOffset}, {nullptr, nullptr, prop::UOC_HOffset, prop::UOC_SDIVOffset}},
};
// Highest page index, 4. As page 0 has no button, it is also the number of output buttons and so
// the upper bound for their tags.
constexpr int kUOCAdvLastBinding = static_cast<int>(std::size(kUOCAdvKnobPages)) - 1;

// The position here is the button's tag: "Sync" has tag 2 and opens page 3. Captions and knob
// pages have to be reordered together.
const char* const kUOCAdvOutputButtons[] = {"Totals", "Active\nand\nPos", "Sync", "Offset\nTiming"};
// Position of "Offset\nTiming" in the captions above, used to find the button that
// updateOffsetTimingBtnState enables and disables.
constexpr int kUOCAdvOffsetTimingButton = 3;

struct UOCAdvColumn {
    const char* header;
    int width;
};
// The widths add up to 515, the table's width, so a change to one column needs a matching change
// to another or to kUOCAdvTableWidth.
const UOCAdvColumn kUOCAdvColumns[] = {{"Slot", 34}, {"Out", 34},     {"Map", 42},
                                       {"Name", 96}, {"Format", 213}, {"Aspect Ratio", 96}};
// Has to stay in the order of kUOCAdvColumns, because cells are filled by these indices.
enum UOCAdvColumnIndex {
    kUOCAdvColSlot,
    kUOCAdvColOut,
    kUOCAdvColMap,
    kUOCAdvColName,
    kUOCAdvColFormat,
    kUOCAdvColAspect
};

// Geometry; the panels hang off the status table's bottom and off each other.
constexpr int kUOCAdvLeft = 92, kUOCAdvTop = 8, kUOCAdvTableWidth = 515, kUOCAdvTableHeight = 48;
constexpr int kUOCAdvPanelBelowTable = 50, kUOCAdvPanelWidth = 338, kUOCAdvPanelHeight = 224;
constexpr int kUOCAdvNoteGap = 8, kUOCAdvNoteWidth = 480, kUOCAdvNoteHeight = 108;
constexpr int kUOCAdvStatusGap = 16, kUOCAdvStatusWidth = 126;
const QRect kUOCAdvBox{45, 30, 288, 68};
constexpr int kUOCAdvBoxSpacing = 4;
constexpr int kUOCAdvDrawingX = 38, kUOCAdvDrawingY = 28, kUOCAdvDrawingWidth = 50, kUOCAdvDrawingBelow = 38;
constexpr int kUOCAdvApplyLeft = 64, kUOCAdvApplyAbove = 110, kUOCAdvApplySize = 58;
constexpr int kUOCAdvModifierGap = 5, kUOCAdvModifierWidth = 68, kUOCAdvModifierHeight = 36;

// The pixel-clock ceiling of the card, in MHz, that bounds the totals.
constexpr float kUOCAdvMaxPixelClock = 165.0F;
// Cast to FrameCard::ConnectorState by updateUOCConnectorStateForFormat, so they depend on that
// enum's numbering.
constexpr int kUOCAdvConnectorUsable = 3, kUOCAdvConnectorUnusable = 4;

// The rate text after the first "@" of a format name; empty without one.
QString uocAdvRate(const QString& name) {
    // A name ending in "@59.94" gives "59.94".
    const qsizetype at = name.indexOf(QLatin1Char('@'));
    return at < 0 ? QString() : name.mid(at + 1);
}

// True if either rate is a whole multiple of the other: 60 and 30 pass in both orders, 60 and 24
// do not.
bool uocAdvMultiples(int a, int b) {
    // A native rate of 0 (no number) would divide by zero: it allows nothing. An output rate of 0 is a multiple of
    // any native rate.
    if (b == 0)
        return false;
    // The test on a keeps the second remainder from dividing by zero.
    return a % b == 0 || (a != 0 && b % a == 0);
}

} // namespace

// The properties are built first because later handlers index m_properties without checking its
// size.
SystemAuxUOCAdvScreen::SystemAuxUOCAdvScreen(QWidget* parent) : MenuScreen(parent) {
    title = QString::fromLatin1(getMenuScreen(MENU_SYSTEM_SOC_ADVANCED));
    pagePrompt = QStringLiteral("Set up Universal Outputs");
    setObjectName(QStringLiteral("SystemAuxUOCAdvScreen"));
    createProperties();
    createControls();
    // Stays true until the first onShow has run, which makes updateOffsetTimingBtnState set its
    // button even if the allowed flag has not changed.
    firstShow = true;
}

// The Property objects are created with new in createProperties and belong to this page.
SystemAuxUOCAdvScreen::~SystemAuxUOCAdvScreen() {
    qDeleteAll(m_properties);
}

// The empty QVariant is each property's default value; Reset on the offset page sends it to the
// frame.
void SystemAuxUOCAdvScreen::createProperties() {
    for (const UOCAdvKnobRow& row : kUOCAdvKnobs)
        m_properties.append(new Property(row.name, row.label, 0, row.minimum, row.maximum, QVariant()));
}

void SystemAuxUOCAdvScreen::createControls() {
    hasKnobsToolbar = true;
    usesJoystick = false;
    MenuScreen::createControls();
    // The page stays connected while another page is active, so the slots and the methods that
    // touch shared toolbars compare _activeMenuScreen with this themselves.
    if (auto* window = qobject_cast<TouchScreenWindow*>(DUZUtilities::GetTouchScreenWindowObj())) {
        connect(window, &TouchScreenWindow::signalCardStatusChanged, this,
                &SystemAuxUOCAdvScreen::slotCardStatusChanged);
        connect(window, &TouchScreenWindow::signalSlotFrameValueChanged, this,
                &SystemAuxUOCAdvScreen::slotFrameValueChanged);
    }
    // doLayout comes last because it returns without placing anything until both the table and the
    // adjustment panel exist.
    setupTable();
    createControlsHVOutput();
    doLayout();
}

// Builds a read-only table with a single row that describes the output being adjusted.
void SystemAuxUOCAdvScreen::setupTable() {
    m_pTable = new CustomQTable(1, static_cast<int>(std::size(kUOCAdvColumns)), this);
    QStringList headers;
    for (const UOCAdvColumn& column : kUOCAdvColumns)
        headers << QString::fromLatin1(column.header);
    m_pTable->setHorizontalHeaderLabels(headers);
    m_pTable->setHorizHeaderColors(Colors::red, Colors::white);
    m_pTable->setFont(AppSettings::fontValue(QStringLiteral("StandardTable/TableFont")));
    for (int column = 0; column < static_cast<int>(std::size(kUOCAdvColumns)); ++column) {
        m_pTable->setColumnWidth(column, kUOCAdvColumns[column].width);
        // Each cell gets an item now, because updateTable and setAspectRatio write only to items
        // that exist.
        m_pTable->setItem(0, column, new QTableWidgetItem());
    }
    m_pTable->setBaseSize(kUOCAdvTableWidth, kUOCAdvTableHeight);
    m_pTable->verticalHeader()->hide();
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The row is selected while the mode still allows it; under NoSelection selectRow would have
    // no effect, and touches can no longer change the selection.
    m_pTable->selectRow(0);
    m_pTable->setSelectionMode(QAbstractItemView::NoSelection);
}

// Builds the adjustment panel with its four page buttons, the Reset/Undo and Apply buttons, the
// totals note and the output status panel. doLayout places them later.
void SystemAuxUOCAdvScreen::createControlsHVOutput() {
    m_pAdjustPanel = Utils::createStdPalette(this);
    m_pAdjustPanel->setText(QStringLiteral("H/V Output Adjustment"));
    m_pOutputBox = new ToolBox(m_pAdjustPanel);
    m_pOutputBox->setNoBackground(true);
    m_pOutputBox->setSpacingX(kUOCAdvBoxSpacing);
    m_pOutputBox->setSpacingY(kUOCAdvBoxSpacing);
    m_pOutputBox->setColumns(static_cast<int>(std::size(kUOCAdvOutputButtons)));
    m_pOutputBox->setRows(1);
    // The loop index becomes the button's tag, from which onOutputButtonClicked derives the knob
    // page.
    for (int tag = 0; tag < static_cast<int>(std::size(kUOCAdvOutputButtons)); ++tag)
        connect(uocBaseToggle(m_pOutputBox, kUOCAdvOutputButtons[tag], tag), &TouchButton::clicked, this,
                &SystemAuxUOCAdvScreen::onOutputButtonClicked);

    // Makes a plain push button that starts hidden. Both buttons share one handler, which tells
    // them apart by tag, and setStateKnobModifierButtons decides when they appear.
    const auto modifier = [this](const char* caption, int tag, QColor back) {
        TouchButton* button = Utils::createStdButton(QString::fromLatin1(caption), tag, this);
        button->setCheckable(false);
        button->setAutoExclusive(false);
        button->setBackColor(back);
        button->hide();
        connect(button, &TouchButton::clicked, this, &SystemAuxUOCAdvScreen::onKnobModifierButtonClicked);
        return button;
    };
    // The caption is only a start: setStateKnobModifierButtons changes it to "Undo" on the totals
    // page and back to "Reset" on the offset page.
    m_pModifierButton = modifier("Reset", kModifierTag, Colors::blue);
    m_pApplyButton = modifier("Apply", kApplyTag, Colors::functionButtonColor);

    m_pTotalsNote = Utils::createStdPalette(this);
    m_pTotalsNote->setRichText(getLabelText_TotalInfo());
    m_pTotalsNote->hide();

    m_pStatusPanel = Utils::createStdPalette(this);
    m_pStatusPanel->setText(QStringLiteral("Output  Status"));
    // Both drawings are given the same place on the panel; initializeMenu shows the one whose
    // position in the list equals the output index.
    for (int channel = 0; channel < 2; ++channel) {
        auto* drawing = new UCOutput(m_pStatusPanel, channel);
        drawing->setCardAvailable(true);
        m_outputDrawings.append(drawing);
    }
}

// Places the controls in a chain: table, adjustment panel, then note and status panel, and last
// the buttons beside the knobs. The order matters because each step reads geometry that an earlier
// one has set.
void SystemAuxUOCAdvScreen::doLayout() {
    MenuScreen::doLayout();
    if (m_pTable == nullptr || m_pAdjustPanel == nullptr)
        return;
    m_pTable->setGeometry(kUOCAdvLeft, kUOCAdvTop, kUOCAdvTableWidth, kUOCAdvTableHeight);
    // QRect::bottom() is the last row inside the table, 8 + 48 - 1 = 55, so the panel starts at
    // 105.
    m_pAdjustPanel->setGeometry(kUOCAdvLeft, m_pTable->geometry().bottom() + kUOCAdvPanelBelowTable, kUOCAdvPanelWidth,
                                kUOCAdvPanelHeight);
    m_pAdjustPanel->lower();
    m_pOutputBox->setGeometry(kUOCAdvBox);
    m_pOutputBox->raise();
    m_pTotalsNote->setGeometry(kUOCAdvLeft, m_pAdjustPanel->geometry().bottom() + kUOCAdvNoteGap, kUOCAdvNoteWidth,
                               kUOCAdvNoteHeight);
    // The adjustment panel's right edge is 92 + 338 - 1 = 429, so the status panel starts at 445
    // and shares its top and height.
    m_pStatusPanel->setGeometry(m_pAdjustPanel->geometry().right() + kUOCAdvStatusGap, m_pAdjustPanel->y(),
                                kUOCAdvStatusWidth, m_pAdjustPanel->height());
    // The panel is 224 high, which leaves 186 for each drawing.
    for (UCOutput* drawing : m_outputDrawings)
        drawing->setGeometry(kUOCAdvDrawingX, kUOCAdvDrawingY, kUOCAdvDrawingWidth,
                             m_pStatusPanel->height() - kUOCAdvDrawingBelow);
    // Without a knob bar there is nothing to align the two modifier buttons to, and the lines are
    // not created yet.
    KnobsToolBar* knobs = knobsToolbar();
    if (knobs == nullptr)
        return;
    const QRect k = knobs->geometry();
    m_pApplyButton->setGeometry(k.x() - kUOCAdvApplyLeft, k.bottom() - kUOCAdvApplyAbove, kUOCAdvApplySize,
                                kUOCAdvApplySize);
    m_pModifierButton->setGeometry(k.x(), k.bottom() + kUOCAdvModifierGap, kUOCAdvModifierWidth, kUOCAdvModifierHeight);
    // The four lines are created at the first layout that has a knob bar; later layouts just move
    // them.
    if (m_lines.isEmpty()) {
        for (int i = 0; i < 4; ++i) {
            auto* line = new QFrame(this);
            line->setFrameShape(i < 2 ? QFrame::HLine : QFrame::VLine);
            line->setAutoFillBackground(true);
            QPalette palette = line->palette();
            palette.setColor(QPalette::Window, Colors::white);
            line->setPalette(palette);
            // Takes over the Apply button's state, because setStateApplyBtnVisible may have run
            // before the lines existed.
            line->setVisible(m_pApplyButton->isVisibleTo(this));
            m_lines.append(line);
        }
    }
    // Brackets from the Apply button's right half out to the knobs of the totals.
    const QRect a = m_pApplyButton->geometry();
    const int from = a.x() + 34, to = a.x() + 58;
    m_lines[0]->setGeometry(from, a.y() - 20, to - from, 2);
    m_lines[1]->setGeometry(from, a.bottom() + 18, to - from, 2);
    m_lines[2]->setGeometry(to - 2, a.y() - 20, 2, 13);
    m_lines[3]->setGeometry(to - 2, a.bottom() + 3, 2, 13);
}

void SystemAuxUOCAdvScreen::onShow() {
    MenuScreen::onShow();
    if (firstShow) {
        // firstShow is cleared only after updateAllProperties, so that the Offset Timing button
        // gets its state even when the flag keeps its initial value.
        setStateKnobModifierButtons(m_eBinding);
        updateAllProperties();
        firstShow = false;
    }
    setUpCurrentLook();
}

// Nothing is reset on leaving: the knob page stays in m_eBinding and the next onShow draws it
// again.
void SystemAuxUOCAdvScreen::onHide() {}

// The array is static, so the returned pointer stays valid after the call; size receives its 10
// entries. setUpHorizontalToolBar shows or hides the info button to suit the knob page.
MenuScreen::ButtonData* SystemAuxUOCAdvScreen::getHorizToolBarData(int* size) {
    static ButtonData data[] = {
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        {TouchButton::Click, false, false, false, false, false, QVariant(), "Offset\nTiming\nInfo", Colors::empty,
         Colors::empty, Colors::functionButtonColor, Colors::white},
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        MenuScreen::hiddenButton(),
        {TouchButton::Click, true, false, false, false, false, QVariant(), "Back", Colors::empty, Colors::empty,
         Colors::subMenuButtonColor, Colors::white},
    };
    *size = static_cast<int>(std::size(data));
    return data;
}

QString SystemAuxUOCAdvScreen::getLabelText_RefInfo() {
    return QStringLiteral(
        "<html><B><h3 align = center>Please note the following important information:</h3></B><body "
        "align=left><ul type=disc><li>If the reference input is set to <b>External</b>, H and V offsets adjust the "
        "video output relative to the the video reference input.  H and V can be positive or negative "
        "values.</li><li>If the reference input is set to <b>Free Run</b>, H and V offsets adjust the video output "
        "relative to the switcher's internal <b>Black</b> signal.</li></ul></body></html>");
}

// Names the Apply and Undo buttons by the captions they have on the totals page; the text and
// those captions must change together.
QString SystemAuxUOCAdvScreen::getLabelText_TotalInfo() {
    return QStringLiteral(
        "<html><B><h3 align = left>NOTE:</h3></B><body align=left>Changing the H/V totals will cause a disruption in "
        "the UOC output video.<ul type=disc><li>To apply changes, press <b>Apply</b>.</li><li> To reverse un-applied "
        "changes, press <b>Undo</b>.</li></ul></body></html>");
}

// Looks the record up afresh on each call. It returns null without a data interface or when the
// output number is not 1 or 2, so callers have to check; the record is not theirs to delete.
CardUOCChannelInfo* SystemAuxUOCAdvScreen::record() const {
    ISBCDataInterface* data = GetDUZData();
    if (data == nullptr || m_iOutputNumber < 1 || m_iOutputNumber > 2)
        return nullptr;
    return data->getUOCMapPointer(m_eSlot, static_cast<unsigned char>(m_iOutputNumber));
}

// Device string for knob turns. It is empty without a data interface, which makes
// onKnobButtonValueChanged drop the turn.
QString SystemAuxUOCAdvScreen::knobDevice() const {
    ISBCDataInterface* data = GetDUZData();
    return data != nullptr ? data->translateOutputToDeviceString(m_eModule, m_eSlot, m_iOutputNumber) : QString();
}

// Points the page at an output and refreshes its data. The index counts from 0 and the output
// number from 1, and both are kept because the data interface is asked with one or the other.
void SystemAuxUOCAdvScreen::initializeMenu(SlotNumber slot, int outputIndex, ModuleType module) {
    m_strDevice.clear();
    m_iOutputIndex = outputIndex;
    m_eSlot = slot;
    m_eModule = module;
    m_iOutputNumber = outputIndex + 1;
    // Module, slot and output number separated by spaces, the layout slotFrameValueChanged splits
    // again: slot 3 with output index 1 ends in "3 2". Apply and Reset send to this string.
    m_strDevice =
        QStringLiteral("%1 %2 %3").arg(static_cast<int>(module)).arg(static_cast<int>(slot)).arg(m_iOutputNumber);
    for (UCOutput* drawing : m_outputDrawings)
        drawing->hide();
    // value() gives null for an index without a drawing, in which case both stay hidden.
    if (UCOutput* drawing = m_outputDrawings.value(outputIndex)) {
        drawing->show();
        drawing->raise();
    }
    m_pStatusPanel->setText(QStringLiteral("Output %1 Status").arg(m_iOutputNumber));
    updateAllProperties();
}

// Fills the aspect cell, which updateTable leaves alone, so it has to be set separately. Invalid
// values keep the old text.
void SystemAuxUOCAdvScreen::setAspectRatio(EnumValue value) {
    if (m_pTable == nullptr || m_pTable->rowCount() < 1 || !EnumValue::isValid(value))
        return;
    if (QTableWidgetItem* item = m_pTable->item(0, kUOCAdvColAspect))
        item->setText(value.toString());
}

// Refreshes everything that depends on the current output, and does nothing until initializeMenu
// has set one.
void SystemAuxUOCAdvScreen::updateAllProperties() {
    if (m_eSlot == 0 || m_eModule == MODULE_NONE || m_iOutputNumber <= 0 || m_iOutputIndex < 0)
        return;
    updateTable();
    // Runs before updateMiscOutputProcessingProperties so that the offset limits already suit the
    // format when the offset values arrive.
    updateUOCTiming();
    updateMiscOutputProcessingProperties();
    updateOffsetTimingBtnState();
    updateUOCConnectorStateForFormat();
}

// Redraws the parts that depend on m_eBinding; call it after changing the binding.
void SystemAuxUOCAdvScreen::setUpCurrentLook() {
    setUpHorizontalToolBar();
    setStateKnobModifierButtons(m_eBinding);
    setUpKnobsToolBar();
}

void SystemAuxUOCAdvScreen::updateTable() {
    ISBCDataInterface* data = GetDUZData();
    if (m_eSlot == 0 || data == nullptr)
        return;
    const auto setCell = [this](int column, const QString& text) {
        if (QTableWidgetItem* item = m_pTable->item(0, column))
            item->setText(text);
    };
    setCell(kUOCAdvColSlot, QString::number(m_eSlot));
    setCell(kUOCAdvColOut, QString::number(m_iOutputNumber));
    unsigned short count = 0;
    // Takes the output index from 0, while getAuxOutputName below takes the number from 1.
    const int position = data->getAUXIndex(m_eModule, m_eSlot, static_cast<unsigned int>(m_iOutputIndex), &count);
    QString map;
    // The map shows the position counted from 1, with a plus when count is above 1: position 4
    // with a count of 2 reads "5+". An output without an assigned element gets an empty cell.
    if (position >= 0) {
        const CtrlAuxOutElement* element = data->getAUXOutputPointer(static_cast<unsigned char>(position));
        if (element != nullptr && element->IsAssigned())
            map = QString::number(position + 1) + (count > 1 ? QStringLiteral("+") : QString());
    }
    setCell(kUOCAdvColMap, map);
    setCell(kUOCAdvColName,
            data->getAuxOutputName(m_eModule, m_eSlot, static_cast<unsigned int>(m_iOutputNumber), true));
    if (CardUOCChannelInfo* output = record()) {
        const QString format = output->format.FormatGetName();
        tag_eSysErrors status{};
        const VideoFormatSettings settings(*output->format.FormatGetVideoFormatStruct(), &status, false);
        // A format changed from the one its name stands for is shown between double asterisks. A
        // negative status means the settings could not be used, and the name is then shown plain.
        const bool changed = status >= 0 && !format.isEmpty() && isVideoFormatChanged(&settings);
        setCell(kUOCAdvColFormat, changed ? QStringLiteral("**") + format + QStringLiteral("**") : format);
    }
}

// Loads limits and values for the timing knobs from the output's format record. It also sets the
// pending totals to the applied ones, so a call discards turns that were not applied.
void SystemAuxUOCAdvScreen::updateUOCTiming() {
    CardUOCChannelInfo* output = record();
    if (output == nullptr)
        return;
    const VideoFormatContainer& f = output->format;
    // Limits go first, so that the new value meets the new range and not that of the previous
    // format.
    const auto put = [this](int index, int minimum, int maximum, int value) {
        m_properties.at(index)->setLimits(minimum, maximum);
        m_properties.at(index)->setValue(value);
    };
    const auto putRange = [&put](int index, unsigned short minimum, unsigned short maximum, int value) {
        put(index, minimum, maximum, value);
    };
    int posMin = 0, posMax = 0;
    unsigned short min = 0, max = 0;
    f.FormatGetHPosMinMax(&posMin, &posMax);
    put(HPos, posMin, posMax, f.FormatGetHorPositionPixels());
    // The upper limit of the total depends on the pixel clock ceiling passed in; the vertical
    // total below is bounded the same way.
    f.FormatGetHorTotalPixelsMinMax(&min, &max, kUOCAdvMaxPixelClock);
    putRange(HTotal, min, max, f.FormatGetHorTotalPixels());
    m_properties.at(HTotalTemp)->setValue(m_properties.at(HTotal)->value());
    f.FormatGetHorActivePixelsMinMax(&min, &max);
    putRange(HActive, min, max, f.FormatGetHorActivePixels());
    f.FormatGetHorSyncPixelsMinMax(&min, &max);
    putRange(HSync, min, max, f.FormatGetHorSyncPixels());
    f.FormatGetVPosMinMax(&posMin, &posMax);
    put(VPos, posMin, posMax, f.FormatGetVertPositionLines());
    f.FormatGetVertTotalLinesMinMax(&min, &max, kUOCAdvMaxPixelClock);
    putRange(VTotal, min, max, f.FormatGetVertTotalLines());
    m_properties.at(VTotalTemp)->setValue(m_properties.at(VTotal)->value());
    f.FormatGetVertActiveLinesMinMax(&min, &max);
    putRange(VActive, min, max, f.FormatGetVertActiveLines());
    f.FormatGetVertSyncLinesMinMax(&min, &max);
    putRange(VSync, min, max, f.FormatGetVertSyncLines());
    // Integer halves of the totals: 1125 lines allow -562 to 562.
    const int hHalf = static_cast<unsigned short>(m_properties.at(HTotal)->value().toInt()) / 2;
    const int vHalf = static_cast<unsigned short>(m_properties.at(VTotal)->value().toInt()) / 2;
    // With a horizontal total of 2200 the offset may run from -1100 to 1100. Only limits are set
    // here; the offset values come from the record's own fields.
    m_properties.at(HOffset)->setLimits(-hHalf, hHalf);
    m_properties.at(VOffset)->setLimits(-vHalf, vHalf);
}

void SystemAuxUOCAdvScreen::updateMiscOutputProcessingProperties() {
    if (CardUOCChannelInfo* output = record()) {
        m_properties.at(HOffset)->setValue(output->iHOffset);
        m_properties.at(VOffset)->setValue(output->iSDIVOffset);
    }
}

// Decides from the rates in two format names whether offset timing can be used: either rate must
// be a whole multiple of the other, and both must be whole or both fractional. "@60" with "@30"
// passes, "@59.94" with "@60" does not. If a rate is missing or the native one starts with a dot,
// the previous answer stands.
bool SystemAuxUOCAdvScreen::offsetTimingAllowed(const QString& native, const QString& output, bool previous) {
    const QString rN = uocAdvRate(native);
    const QString rO = uocAdvRate(output);
    if (rN.isEmpty() || rO.isEmpty() || rN.startsWith(QLatin1Char('.')))
        return previous;
    const auto dotAfterFirst = [](const QString& rate) { return rate.indexOf(QLatin1Char('.')) > 0; };
    if (!rN.contains(QLatin1Char('.'))) {
        if (dotAfterFirst(rO))
            return false;
        // Both rates are whole here; toInt() gives 0 for text that is not a plain number.
        return uocAdvMultiples(rO.toInt(), rN.toInt());
    }
    if (!rO.contains(QLatin1Char('.')))
        return false;
    // Fractional rates count as the whole rate above them: 59.94 as 60, 23.98 as 24.
    const QString nWhole = rN.left(rN.lastIndexOf(QLatin1Char('.')));
    const QString oWhole = rO.left(rO.lastIndexOf(QLatin1Char('.')));
    if (nWhole.isEmpty() || oWhole.isEmpty())
        return false;
    // 59.94 with 29.97 compares 60 with 30 and passes; 59.94 with 23.98 compares 60 with 24 and
    // fails.
    return uocAdvMultiples(oWhole.toInt() + 1, nWhole.toInt() + 1);
}

void SystemAuxUOCAdvScreen::setStateOffsetTiming() {
    CardUOCChannelInfo* output = record();
    ISBCDataInterface* data = GetDUZData();
    if (output == nullptr || data == nullptr)
        return;
    // The current flag goes in as the previous answer, so names without a usable rate leave it
    // unchanged.
    m_bOffsetTimingAllowed = offsetTimingAllowed(
        data->getNativeFormatName(), QString::fromLatin1(output->format.FormatGetName()), m_bOffsetTimingAllowed);
}

// Recomputes the flag and touches the button only when it changed, or before the first show is
// over.
void SystemAuxUOCAdvScreen::updateOffsetTimingBtnState() {
    const bool before = m_bOffsetTimingAllowed;
    setStateOffsetTiming();
    if (before == m_bOffsetTimingAllowed && !firstShow)
        return;
    TouchButton* button = m_pOutputBox->buttons().value(kUOCAdvOffsetTimingButton);
    if (button == nullptr)
        return;
    if (m_bOffsetTimingAllowed) {
        button->setEnabled(true);
        return;
    }
    // If the offset page is open when it stops being allowed, it is closed first: the binding is
    // cleared and the knobs are redrawn, so that no offset knob stays in use behind a disabled
    // button.
    if (button->isChecked()) {
        button->setChecked(false, true);
        m_eBinding = KnobsNone;
        setUpCurrentLook();
    }
    button->setEnabled(false);
}

// Colours the connectors of both outputs, including the drawing that is hidden, so switching
// outputs finds it up to date. An output without a record keeps its last state.
void SystemAuxUOCAdvScreen::updateUOCConnectorStateForFormat() {
    ISBCDataInterface* data = GetDUZData();
    if (data == nullptr)
        return;
    // Connector numbers of the HD-15, DVI and SDI outputs on drawing 0 and drawing 1.
    const int connectors[2][3] = {{0, 1, 2}, {5, 4, 3}};
    const auto state = [](bool usable) {
        return static_cast<FrameCard::ConnectorState>(usable ? kUOCAdvConnectorUsable : kUOCAdvConnectorUnusable);
    };
    for (int i = 0; i < 2; ++i) {
        CardUOCChannelInfo* output = data->getUOCMapPointer(m_eSlot, static_cast<unsigned char>(i + 1));
        UCOutput* drawing = m_outputDrawings.value(i);
        if (output == nullptr || drawing == nullptr)
            continue;
        const QString name = QString::fromLatin1(output->format.FormatGetName());
        // HD-15 is the one connector whose check also needs the output's sync type.
        drawing->setConnectorState(
            connectors[i][0],
            state(isUOCFormatValidForHD15(name, static_cast<eHD15SyncType>(output->iHD15SyncType), output->format)));
        drawing->setConnectorState(connectors[i][1], state(isUOCFormatValidForDVI(name)));
        // SDI has to pass two checks, one on the name with the format data and one on the name
        // alone.
        drawing->setConnectorState(connectors[i][2],
                                   state(isUOCFormatValidForSDI(name, output->format) && isUOCFormatValidForSDI(name)));
    }
}

void SystemAuxUOCAdvScreen::setUpHorizontalToolBar() {
    if (_activeMenuScreen != this || hToolBar() == nullptr)
        return;
    // The info text is about offsets, so its button appears only on that page.
    if (TouchButton* info = hToolBar()->buttons().value(kOffsetTimingInfoButton))
        info->setVisible(m_eBinding == KnobsOffsetTiming);
}

// Binds the knobs of the current page to their properties and hides the unused ones. Calling it
// again makes the knobs show the properties' current limits and values.
void SystemAuxUOCAdvScreen::setUpKnobsToolBar() {
    KnobsToolBar* knobs = knobsToolbar();
    if (knobs == nullptr || _activeMenuScreen != this)
        return;
    // Page 0 or a number past the table hides the whole bar; the check also guards the array
    // access below.
    if (m_eBinding <= KnobsNone || m_eBinding > kUOCAdvLastBinding) {
        knobs->hide();
        return;
    }
    const UOCAdvKnobPage& page = kUOCAdvKnobPages[m_eBinding];
    // Bind first, then hide: binding a knob lays the bar out again, which shows every knob.
    for (int knob = 0; knob < KnobsToolBar::kKnobCount; ++knob)
        if (page.index[knob] >= 0)
            knobs->setUpKnobsToolBarIndex(static_cast<unsigned>(knob), m_properties,
                                          static_cast<unsigned>(page.index[knob]), false);
    for (int knob = 0; knob < KnobsToolBar::kKnobCount; ++knob)
        if (TouchButton* button = knobs->knobButton(knob); button != nullptr && page.index[knob] < 0)
            button->hide();
}

void SystemAuxUOCAdvScreen::setStateApplyBtnVisible(bool visible) {
    // isVisibleTo(this) tells whether the button would show with the page, so the comparison also
    // works while the page itself is hidden.
    if (m_pApplyButton->isVisibleTo(this) != visible)
        m_pApplyButton->setVisible(visible);
    for (QFrame* line : m_lines)
        if (line->isVisibleTo(this) != visible)
            line->setVisible(visible);
}

// Shows the modifier buttons that suit a page: Undo and Apply for the totals, Reset for the
// offsets, none for the others.
void SystemAuxUOCAdvScreen::setStateKnobModifierButtons(int binding) {
    if (_activeMenuScreen != this)
        return;
    if (binding == KnobsTotals) {
        setStateApplyBtnVisible(true);
        m_pModifierButton->setText(QStringLiteral("Undo"));
        m_pModifierButton->show();
        // Totals are pending while either temporary value differs from the applied one: 2204
        // against 2200 enables both buttons, and turning back to 2200 disables them again.
        const bool pending = m_properties.at(HTotal)->value().toInt() != m_properties.at(HTotalTemp)->value().toInt() ||
                             m_properties.at(VTotal)->value().toInt() != m_properties.at(VTotalTemp)->value().toInt();
        m_pModifierButton->setEnabled(pending);
        m_pApplyButton->setEnabled(pending);
    } else if (binding == KnobsOffsetTiming) {
        setStateApplyBtnVisible(false);
        m_pModifierButton->setText(QStringLiteral("Reset"));
        m_pModifierButton->show();
        m_pModifierButton->setEnabled(true);
    } else {
        setStateApplyBtnVisible(false);
        m_pModifierButton->hide();
    }
}

// Copies the applied totals over the pending ones, after which Apply has nothing to send.
void SystemAuxUOCAdvScreen::dropPendingTotals() {
    m_properties.at(HTotalTemp)->setValue(m_properties.at(HTotal)->value());
    m_properties.at(VTotalTemp)->setValue(m_properties.at(VTotal)->value());
}

void SystemAuxUOCAdvScreen::onOutputButtonClicked(bool) {
    auto* button = qobject_cast<TouchButton*>(sender());
    // Read before the binding is overwritten, since the end of the method needs to know which page
    // was left.
    const bool leftTotals = m_eBinding == KnobsTotals;
    m_eBinding = KnobsNone;
    m_pTotalsNote->hide();
    // The binding is already KnobsNone here, so unchecking the open page's button closes the page
    // and leaves no knobs.
    if (button != nullptr && button->isChecked()) {
        const int tag = button->tag().toInt();
        // Tags 0 to 3 become pages 1 to 4; another tag leaves the page closed.
        if (tag >= 0 && tag < kUOCAdvLastBinding)
            m_eBinding = static_cast<KnobsBarBinding>(tag + 1);
        if (m_eBinding == KnobsTotals) {
            m_pTotalsNote->show();
            m_pTotalsNote->raise();
        }
    }
    // The totals knobs show the applied totals: turns not applied are dropped with the page, so that coming back
    // Apply does not send a total no knob shows.
    if (leftTotals && m_eBinding != KnobsTotals)
        dropPendingTotals();
    setUpCurrentLook();
}

void SystemAuxUOCAdvScreen::onKnobButtonValueChanged(QVariant value) {
    const QString device = knobDevice();
    auto* button = qobject_cast<TouchButton*>(sender());
    if (device.isEmpty() || button == nullptr)
        return;
    const int knob = button->tag().toInt();
    // A turn of a total goes into its temporary property and the knob's own display, while the
    // bound property keeps the applied total for comparison. Only knobs 2 and 3 are in use on this
    // page.
    if (m_eBinding == KnobsTotals) {
        if (knob != 2 && knob != 3)
            return;
        m_properties.at(knob == 2 ? HTotalTemp : VTotalTemp)->setValue(value.toInt());
        button->setValue(value.toInt());
        setStateKnobModifierButtons(KnobsTotals);
        return;
    }
    // On the other pages the turn is sent at once. The properties are not changed here but when
    // the frame reports the new value.
    if (m_eBinding >= KnobsActivePos && m_eBinding <= KnobsOffsetTiming)
        sendTimingProcessingTypeKnobChangeMessage(knob, value, device);
}

// Sends a knob's value under the property its page gives it; type is the knob number, 0 to 3. A
// knob without a property on the current page sends nothing.
void SystemAuxUOCAdvScreen::sendTimingProcessingTypeKnobChangeMessage(int type, const QVariant& value,
                                                                      const QString& device) {
    if (device.isEmpty() || m_eBinding <= KnobsNone || m_eBinding > kUOCAdvLastBinding || type < 0 ||
        type >= KnobsToolBar::kKnobCount)
        return;
    if (const char* property = kUOCAdvKnobPages[m_eBinding].property[type])
        DUZUtilities::FrameSetValue(device, QString::fromLatin1(property), value);
}

void SystemAuxUOCAdvScreen::onKnobModifierButtonClicked(bool) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    const int tag = button->tag().toInt();
    const auto value = [this](int index) { return m_properties.at(index)->value().toInt(); };
    // The binding is tested as well as the tag because knobs 2 and 3 mean the totals only on the
    // totals page.
    if (tag == kApplyTag && m_eBinding == KnobsTotals) {
        // The pending totals stay until the frame reports the new format for this output.
        if (value(HTotalTemp) != value(HTotal))
            sendTimingProcessingTypeKnobChangeMessage(2, value(HTotalTemp), m_strDevice);
        // Each total is sent only if it differs from the applied one, so changing one does not
        // send the other again.
        if (value(VTotalTemp) != value(VTotal))
            sendTimingProcessingTypeKnobChangeMessage(3, value(VTotalTemp), m_strDevice);
    } else if (tag == kModifierTag && m_eBinding == KnobsTotals) {
        // Undo: binding the knobs again puts the applied totals back on them, then the pending
        // values are dropped and both buttons go disabled.
        setUpKnobsToolBar();
        dropPendingTotals();
        setStateKnobModifierButtons(KnobsTotals);
    } else if (tag == kModifierTag && m_eBinding == KnobsOffsetTiming) {
        // Empty values: the frame reads them as 0.
        DUZUtilities::FrameSetValue(m_strDevice, QString::fromLatin1(prop::UOC_HOffset),
                                    m_properties.at(HOffset)->defaultValue());
        DUZUtilities::FrameSetValue(m_strDevice, QString::fromLatin1(prop::UOC_SDIVOffset),
                                    m_properties.at(VOffset)->defaultValue());
    }
}

void SystemAuxUOCAdvScreen::onHorizToolBarClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    const int tag = button->tag().toInt();
    if (tag == kBackButton) {
        DUZUtilities::ShowMenu(QString::fromLatin1(getMenuScreen(MENU_SYSTEM_SOC_SETUP)), nullptr);
    } else if (tag == kOffsetTimingInfoButton) {
        putUpMessage(getLabelText_RefInfo(), QStringLiteral("Video Output Offset Timing"), eSeverityNote, true);
    }
}

// Takes in values reported by the frame. A new native format affects only whether offset timing is
// allowed, a new output format refreshes the whole page, and an offset updates the record and, for
// this output, the knob.
void SystemAuxUOCAdvScreen::slotFrameValueChanged(QString dev, QString propertyName, QString value) {
    if (propertyName == QLatin1String(prop::OS_Format)) {
        updateOffsetTimingBtnState();
        return;
    }
    if (!propertyName.startsWith(QLatin1String(prop::UOC)))
        return;
    const QStringList parts = dev.split(QLatin1Char(' '));
    bool forThis = false;
    CardUOCChannelInfo* output = nullptr;
    // Expects module, slot and output number separated by spaces. The record is looked up for
    // whichever output the message names, not just the one on the page.
    if (parts.size() > 2) {
        const int slot = parts[1].toInt();
        const int number = parts[2].toInt();
        forThis = slot == m_eSlot && number == m_iOutputNumber;
        ISBCDataInterface* data = GetDUZData();
        if (data != nullptr && number >= 1 && number <= 2)
            output = data->getUOCMapPointer(static_cast<SlotNumber>(slot), static_cast<unsigned char>(number));
    }
    if (propertyName == QLatin1String(prop::UOC_Format)) {
        if (!forThis)
            return;
        updateTable();
        // This also ends a pending Apply, because it sets the temporary totals to the reported
        // ones. It has to come before the modifier buttons and knobs are refreshed, as both read
        // the properties it fills.
        updateUOCTiming();
        setStateKnobModifierButtons(m_eBinding);
        setUpKnobsToolBar();
        updateOffsetTimingBtnState();
        updateUOCConnectorStateForFormat();
        return;
    }
    const bool h = propertyName == QLatin1String(prop::UOC_HOffset);
    if (!h && propertyName != QLatin1String(prop::UOC_SDIVOffset))
        return;
    const int number = value.toInt();
    // Stays true when no record was found, so a report for this output still reaches the knob.
    bool changed = true;
    if (output != nullptr) {
        int& stored = h ? output->iHOffset : output->iSDIVOffset;
        if (forThis && stored == number)
            changed = false;
        // Stored for other outputs too, so their offsets are current when the page is next opened
        // for them.
        stored = number;
    }
    // A value equal to the stored one needs no redraw, and another output's value has no knob
    // here.
    if (!forThis || !changed)
        return;
    m_properties.at(h ? HOffset : VOffset)->setValue(number);
    // Binds the knobs again so that the offset just stored shows on them.
    setUpKnobsToolBar();
}

// Leaves for the output setup page when the card being adjusted no longer runs. Other slots are
// ignored, and so are changes while another page is active.
void SystemAuxUOCAdvScreen::slotCardStatusChanged(SlotNumber eSlotNum) {
    // Stopped or pulled, the card the page times has gone: its knobs would send to a card that is not in the frame.
    if (GetDUZData() == nullptr || eSlotNum != m_eSlot || _activeMenuScreen != this ||
        UOCSetupBase::outputCardRuns(eSlotNum))
        return;
    putUpLeavingNote(
        QStringLiteral("The card in Slot %1 is no longer valid.\nExiting setup menu.").arg(static_cast<int>(eSlotNum)),
        QStringLiteral("Invalid card in Slot"), QString::fromLatin1(getMenuScreen(MENU_SYSTEM_OUT_SETUP)));
}
