// The widescreen adjustment page's frame: loading a widescreen, showing, the status table, the sub-menu switch,
// the bottom tool bar, the reported values and leaving a widescreen that is no longer valid.
#include "gui/menus/widescreen/SystemWSSetupSubScreen.h"

#include "foundation/Property.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "foundation/WidescreenSettingsInfo.h"
#include "foundation/XPTTranslation.h"
#include "gui/controls/CardUOCChannelInfo.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/PopUpOutputFormat.h"
#include "gui/controls/UCOutput.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/MessageWindow.h"
#include "model/OutputFormatValidity.h"
#include "model/VideoFormat.h"
#include "model/WidescreenGeometry.h"

#include <QDebug>
#include <QFrame>
#include <QHeaderView>
#include <QTableWidgetItem>

#include <algorithm>
#include <iterator>

namespace {

// The values double as column indexes of the status table and as positions in kWSAdjColumns, so
// both must keep the same order. setupTable also relies on Type, Total and Overlap standing next
// to each other, because it aligns them as one range.
enum WSAdjustColumn { kWSAdjColNum, kWSAdjColType, kWSAdjColTotal, kWSAdjColOverlap, kWSAdjColFormat };
struct WSAdjustColumnRow {
    const char* header;
    int width;
};
// One row per WSAdjustColumn value, in that order. The number of rows sets the table's column
// count, and the widths add up to 40 + 40 + 96 + 96 + 243 = 515 pixels.
const WSAdjustColumnRow kWSAdjColumns[] = {
    {"Num", 40}, {"Type", 40}, {"Total", 96}, {"Overlap", 96}, {"Format", 243}};
constexpr int kWSAdjRowHeight = 40;
constexpr int kWSAdjCellAlignment = 129; // left, vertically centred
constexpr int kWSAdjTableExtraHeight = 12;

// Both ends are inclusive: slotCardStatusChanged reacts to slots 11, 12 and 13 and ignores the
// rest.
constexpr int kWSAdjFirstUOCSlot = 11, kWSAdjLastUOCSlot = 13;
// A connector in this state takes its sync buttons off the bottom tool bar, see
// setUpHorizontalToolBar.
constexpr int kWSAdjConnectorUnusable = 4;
constexpr int kWSAdjFirstAlignPattern = 14; // the "H" pattern; "V" and "H+V" follow
// The distance between an alignment member and its test pattern number: member 1 ("H") is pattern
// 14, 2 ("V") is 15 and 3 ("H+V") is 16. It is added when sending and subtracted when a report
// comes in, so both directions must use the same constant.
constexpr int kWSAdjAlignOffset = 13;

// Screen-enable panel below the sizing panel.
constexpr int kWSAdjScreenGap = 16, kWSAdjScreenHeight = 100, kWSAdjScreenTitleHeight = 22;
// The buttons end 4 pixels above the 100-high panel's bottom edge (not at 107) so that the panel does not cut them.
constexpr int kWSAdjScreenBoxWidth = 400, kWSAdjScreenBoxTop = 30, kWSAdjScreenBoxBottom = 96;

// Bottom tool-bar values of sub-menu 0 by button: the property sent to all the widescreen's outputs.
struct WSAdjustToolValue {
    int button;
    const char* property;
};
// onHorizToolBarValueChanged looks a button up here by its tag; a button without a row sends
// nothing. The align row differs from the others in that its member is shifted by
// kWSAdjAlignOffset before it is sent.
const WSAdjustToolValue kWSAdjToolValues[] = {
    {SystemWSSetupSubScreen::kToolBarAlign, prop::TP_OutputTestPatternWS},
    {UOCSetupBase::ToolBarDVISync, prop::WSS_DVISyncPolarity},
    {UOCSetupBase::ToolBarAnalogType, prop::WSS_HD15SyncType},
    {UOCSetupBase::ToolBarAnalogSync, prop::WSS_HD15SyncPolarity},
};

// The alignment member shown for a reported test pattern: 0 is "Off", 14 and above count from "H"; -1 keeps it.
int wsAdjAlignForPattern(int pattern) {
    // "Off" needs its own case because it lies outside the shifted range: 0 - 13 would give -13
    // instead of member 0.
    if (pattern == 0)
        return 0;
    // Pattern 14 gives 1, 15 gives 2 and 16 gives 3. Pattern 5, for example, is no alignment
    // pattern and gives -1, which callers test for before they touch the shown value.
    return pattern >= kWSAdjFirstAlignPattern ? pattern - kWSAdjAlignOffset : -1;
}

} // namespace

// A member's position is its value, and the offset arithmetic depends on it: "Off" must stay at 0
// and "H", "V", "H+V" must follow in the order of their test patterns. The name "WSAlign" is the
// one m_evAlign is built with.
Enum* const SystemWSSetupSubScreen::m_eWSTPEnum = buildNamedButtonEnum("WSAlign", {"Off", "H", "V", "H+V"});

// m_evAlign gets its value before the controls are made, since the tool-bar table copies it. The
// properties likewise come before the controls. No widescreen is loaded yet; that happens in
// setSubScreen, and firstShow leaves the remaining setup to the first onShow.
SystemWSSetupSubScreen::SystemWSSetupSubScreen(QWidget* parent) : UOCSetupBase(parent) {
    m_evAlign = EnumValue(QStringLiteral("WSAlign"), 0);
    title = QString::fromLatin1(getMenuScreen(MENU_SYSTEM_WIDESCREEN_SUB_SETUP));
    pagePrompt = QStringLiteral("Set up all outputs for the widescreen.");
    setObjectName(QStringLiteral("SystemWSSetupSubScreen"));
    createProperties();
    createControls();
    firstShow = true;
}

// The page owns the Property objects in these lists. m_colorLists is a list of lists, so each
// inner list is emptied of its objects in turn; qDeleteAll deletes the objects but leaves the
// dangling pointers in the list, which is harmless only because the lists go away with the page.
SystemWSSetupSubScreen::~SystemWSSetupSubScreen() {
    for (QList<Property*>& list : m_colorLists)
        qDeleteAll(list);
    qDeleteAll(m_processList);
    qDeleteAll(m_sourceList);
    qDeleteAll(m_overlapList);
}

// The base call must come before the rest, because the format popup, the sub-menu box and the
// table used below have to exist by then. The layout runs last, once the processing and colour
// controls have been created.
void SystemWSSetupSubScreen::createControls() {
    hasKnobsToolbar = true;
    usesJoystick = true;
    UOCSetupBase::createControls();
    // The cast gives null if the main object is not a TouchScreenWindow. The page is then still
    // built, but these three connections are not made and no frame or card report reaches its
    // slots through them.
    if (auto* window = qobject_cast<TouchScreenWindow*>(DUZUtilities::GetTouchScreenWindowObj())) {
        connect(window, &TouchScreenWindow::signalCardStatusChanged, this,
                &SystemWSSetupSubScreen::slotCardStatusChanged);
        connect(window, &TouchScreenWindow::signalSlotFrameValueChanged, this,
                &SystemWSSetupSubScreen::slotFrameValueChanged);
        connect(window, &TouchScreenWindow::signalSlotFrameWSValueChanged, this,
                &SystemWSSetupSubScreen::slotFrameWSValueChanged);
    }
    connect(m_pFormatPopup, qOverload<QVariant>(&VirtualTableKeypad::acceptButtonClicked), this,
            &SystemWSSetupSubScreen::onFormatAcceptButtonClicked);
    UOCSetupBase::setupOutputFormats();
    setupTable();
    // Looking up a button that is not in the box yields a null pointer, so the label is changed
    // only if the button exists.
    if (TouchButton* source = m_pSubMenuBox->buttons().value(SubMenuSizingScaling))
        source->setText(QStringLiteral("Source\nPosition"));
    createControlsOutputProcess();
    createControlsColor();
    doLayout();
}

// The base layout goes first because the geometry of the sizing panel and the table is read back
// here. Without a screen panel the method stops after the base layout, so it can run before that
// panel exists.
void SystemWSSetupSubScreen::doLayout() {
    UOCSetupBase::doLayout();
    if (m_pScreenPanel == nullptr)
        return;
    const QRect sizing = m_pSizingPanel->geometry();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. A sizing panel at y 100
    // with height 200 has bottom 299, so the screen panel starts at 299 + 1 + 16 = 316.
    m_pScreenPanel->setGeometry(sizing.x(), sizing.bottom() + 1 + kWSAdjScreenGap, sizing.width(),
                                kWSAdjScreenHeight);
    m_pScreenTitle->setGeometry(0, 0, sizing.width(), kWSAdjScreenTitleHeight);
    // The box is centred in the panel: with a 600-wide panel it starts at (600 - 400) / 2 = 100.
    // Its height is 96 - 30 = 66.
    m_pScreenBox->setGeometry((sizing.width() - kWSAdjScreenBoxWidth) / 2, kWSAdjScreenBoxTop, kWSAdjScreenBoxWidth,
                              kWSAdjScreenBoxBottom - kWSAdjScreenBoxTop);
    // The extra height is added to whatever height the table has now, so this line counts on the
    // base layout having set that height in the same pass.
    m_pTable->resize(m_pTable->width(), m_pTable->height() + kWSAdjTableExtraHeight);
}

// The name carries the widescreen's zero-based index as text. QString::toInt gives 0 for text that
// is no number, which selects the first widescreen.
void SystemWSSetupSubScreen::setSubScreen(QString name) {
    initializeMenu(name.toInt());
}

// m_iCurrentOutput counts from 0 while the output map counts from 1, so output 0 is looked up as 1
// and output 1 as 2. After a load that found no output the index is -1 and the result is null, so
// callers have to test it.
CardUOCChannelInfo* SystemWSSetupSubScreen::currentRecord() const {
    ISBCDataInterface* data = GetDUZData();
    if (data == nullptr || m_iCurrentOutput < 0 || m_iCurrentOutput > 1)
        return nullptr;
    return data->getUOCMapPointer(m_eCurrentSlot, static_cast<unsigned char>(m_iCurrentOutput + 1));
}

// Slot 0 and output -1 stand for "no such output". They are set before the translation, so a
// screen that it leaves untranslated ends in null and not in a lookup with stray values.
CardUOCChannelInfo* SystemWSSetupSubScreen::screenRecord(int screen) const {
    ISBCDataInterface* data = GetDUZData();
    SlotNumber slot{0};
    int output = -1;
    TranslateWideScreenChannelEnumToUOCardChannel(static_cast<eUOScreen>(screen), slot, output);
    if (data == nullptr || slot == 0 || output < 0)
        return nullptr;
    return data->getUOCMapPointer(slot, static_cast<unsigned char>(output + 1));
}

// The list serves as the device name when one value is sent to the widescreen's outputs together.
// It is empty when no widescreen is loaded, and the callers here take that as nothing to address.
QString SystemWSSetupSubScreen::screensDevice() const {
    return m_pWidescreen != nullptr ? m_pWidescreen->getScreensAsCommaDelimitedString() : QString();
}

// An empty list becomes an invalid QVariant, so a caller can tell "nothing selected" from a device
// name.
QVariant SystemWSSetupSubScreen::selectedItem() const {
    const QString device = screensDevice();
    return device.isEmpty() ? QVariant() : QVariant(device);
}

// Loads a widescreen, or loads it again after its outputs or type were reported changed.
// m_iWidescreen doubles as the "loaded" mark: it stays -1 when there is no record or the record
// has no first screen, and the table, the updates and the report slot all test it.
void SystemWSSetupSubScreen::initializeMenu(int widescreen) {
    ISBCDataInterface* data = GetDUZData();
    m_pWidescreen = data != nullptr ? data->GetWideScreenInfo(widescreen) : nullptr;
    // Everything is reset before the record is examined, so a failed load cannot leave the
    // previous widescreen's slot and output in place.
    m_iCurrentOutput = -1;
    m_eCurrentSlot = SlotNumber{0};
    m_eCurrentModule = MODULE_NONE;
    m_iWidescreen = -1;
    if (m_pWidescreen != nullptr) {
        // The first screen's output stands for the whole widescreen: its record supplies the
        // format cell, the processing values and the connector states shown on this page.
        const eUOScreen first = m_pWidescreen->getFirstScreen();
        if (first != UO_SCREEN_NONE) {
            TranslateWideScreenChannelEnumToUOCardChannel(first, m_eCurrentSlot, m_iCurrentOutput);
            m_eCurrentModule = MODULE_UNIVERSAL_OUTPUT;
            m_iWidescreen = widescreen;
        }
        setType();
        setSrcPositionAdjust();
        setUpColorCorrectionScreens();
        findSelectedScreens();
    } else {
        qDebug().noquote() << QStringLiteral("NO WIDESCREENINFO initializeMenu ") + QString::number(widescreen);
    }
    if (m_iWidescreen >= 0) {
        // All drawings are hidden first because a reload may move to the other output. The new one
        // is shown only in the output sub-menu and raised above its siblings.
        for (UCOutput* drawing : m_outputDrawings)
            drawing->hide();
        if (UCOutput* drawing = m_outputDrawings.value(m_iCurrentOutput)) {
            drawing->setVisible(m_iCurrentSubMenu == SubMenuOutputProcess);
            drawing->raise();
        }
        m_pOutputStatusPanel->setText(QStringLiteral("Output  Status"));
        updateAllProperties();
    } else {
        // updateAllProperties would return at once without a loaded widescreen, so the table is
        // called directly; it then blanks its row.
        updateTable();
    }
    setUpCurrentLook();
}

// A horizontal overlap needs at least two screens side by side and a vertical one at least two
// above each other. So 3X1 allows only the horizontal, 1X2 only the vertical, and 2X2 and 3X2
// both; a type not named here allows neither. Without a record the flags keep their last values.
void SystemWSSetupSubScreen::setType() {
    if (m_pWidescreen == nullptr)
        return;
    const eWidescreenType type = m_pWidescreen->getType();
    m_bHOverlapPossible = type == WIDESCREEN_2X1 || type == WIDESCREEN_3X1 || type == WIDESCREEN_2X2 ||
                          type == WIDESCREEN_3X2;
    m_bVOverlapPossible = type == WIDESCREEN_1X2 || type == WIDESCREEN_2X2 || type == WIDESCREEN_3X2;
}

// The block under firstShow runs once in the page's life, after the base has done its own showing.
// The knobs tool bar is bound on each show, outside the block.
void SystemWSSetupSubScreen::onShow() {
    UOCSetupBase::onShow();
    if (firstShow) {
        firstShow = false;
        UOCSetupBase::setupOutputFormats();
        updateHToolBarShown();
        // The table shows every sync button; keep only those the current output's connectors and analog type use.
        setUpHorizontalToolBar();
        if (TouchButton* button = m_pSubMenuBox->buttons().value(SubMenuOutputProcess))
            button->setChecked(true, true);
        setStateKnobModifierButtons(m_eKnobsBinding);
        updateEdgeFeatherState();
        setupOutputFormats();
        setMotionThresholdVisibleState();
    }
    setUpKnobsToolBar();
}

// Brings the tool bar and the knobs in line with m_iCurrentSubMenu, m_iCurrentOutput and
// m_eKnobsBinding, so callers must have set these before the call.
void SystemWSSetupSubScreen::setUpCurrentLook() {
    setUpHorizontalToolBar();
    setStateKnobModifierButtons(m_eKnobsBinding);
    setUpKnobsToolBar();
}

// Refreshes the page from the cached records. It needs the slot, module, widescreen and output
// that initializeMenu sets together, and does nothing if one of them is missing.
void SystemWSSetupSubScreen::updateAllProperties() {
    if (m_eCurrentSlot == 0 || m_eCurrentModule == MODULE_NONE || m_iWidescreen < 0 || m_iCurrentOutput < 0)
        return;
    updateTable();
    updateOverlapMaxMins();
    setSrcPositionAdjust();
    updateSourcePosMinMax();
    updateSourcePosProperties();
    updateMiscOutputProcessingProperties();
    updateEdgeFeatherState();
    updateValueButtons();
    updateUOCBtnStateForFormat();
    updateUOCConnectorStateForFormat(currentRecord());
}

// The value buttons go out under the list of the widescreen's outputs, while the frame reports each output under
// its own card and a property of its own: no report answers such a pick. When the frame is ready or the link is
// back they show the output's values as the cache holds them.
void SystemWSSetupSubScreen::takeControllerState() {
    updateValueButtons();
}

// Fills the buttons from two sources: the current output's record for the output values and the
// widescreen's record for the feather. takeOutputValues also tells whether the output sub-menu's
// tool bar may be written.
void SystemWSSetupSubScreen::updateValueButtons() {
    CardUOCChannelInfo* output = currentRecord();
    if (output == nullptr)
        return;
    // In every group: the output group shows this widescreen's values when it is chosen.
    const bool outputGroup = takeOutputValues(*output);
    if (m_pWidescreen != nullptr)
        if (TouchButton* feather = m_pOutputBox->buttons().value(OutputFeatherButton))
            feather->setValue(QVariant(EnumValue(QStringLiteral("OnOff"), m_pWidescreen->getFeather())));
    // Test patterns are remembered per screen by slotFrameValueChanged, not in the output record.
    // An output that has reported none counts as pattern 0, so the button shows "Off".
    const auto reported = m_reportedTestPatterns.constFind(
        TranslateUOCardChannelToWideScreenChannelEnum(m_eCurrentSlot, m_iCurrentOutput));
    const int align = reported == m_reportedTestPatterns.constEnd() ? 0 : wsAdjAlignForPattern(reported.value());
    if (align >= 0)
        m_evAlign.setValue(align);
    // m_evAlign is updated in each sub-menu, but the button only in the output group. In the other
    // groups the value waits in the member until updateHToolBarShown puts it on the button again.
    if (TouchButton* button = toolBarButton(kToolBarAlign); button != nullptr && outputGroup)
        button->setValue(QVariant(m_evAlign));
}

// ---------------------------------------------------------------------------------------------------------------
// Status table

void SystemWSSetupSubScreen::setupTable() {
    m_pTable->changeColumnCount(static_cast<int>(std::size(kWSAdjColumns)));
    QStringList headers;
    for (const WSAdjustColumnRow& column : kWSAdjColumns)
        headers << QString::fromLatin1(column.header);
    m_pTable->setHorizontalHeaderLabels(headers);
    m_pTable->setFont(AppSettings::fontValue(QStringLiteral("StandardTable/TableFont")));
    m_pTable->changeAllRowHeights(kWSAdjRowHeight);
    for (int column = 0; column < static_cast<int>(std::size(kWSAdjColumns)); ++column) {
        m_pTable->setColumnWidth(column, kWSAdjColumns[column].width);
        // A QTableWidget has no item for a cell that was never set, and updateTable skips cells
        // without one. Each cell therefore gets an item here, or its text would never appear.
        if (m_pTable->item(0, column) == nullptr)
            m_pTable->setItem(0, column, new QTableWidgetItem());
        if (column >= kWSAdjColType && column <= kWSAdjColOverlap)
            m_pTable->item(0, column)->setTextAlignment(Qt::Alignment(kWSAdjCellAlignment));
    }
    m_pTable->verticalHeader()->hide();
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    // Under NoSelection a row cannot be selected, so the mode is SingleSelection for just this
    // call. Afterwards the row stays selected and clicks cannot change it.
    m_pTable->selectRow(0);
    m_pTable->setSelectionMode(QAbstractItemView::NoSelection);
}

// Rewrites the single row from the cached records. Without a loaded widescreen the texts are
// cleared but the items are kept for the next load.
void SystemWSSetupSubScreen::updateTable() {
    if (m_pTable == nullptr)
        return;
    if (m_iWidescreen < 0) {
        for (int column = 0; column < m_pTable->columnCount(); ++column)
            if (QTableWidgetItem* item = m_pTable->item(0, column))
                item->setText(QString());
        return;
    }
    const auto setCell = [this](int column, const QString& text) {
        if (QTableWidgetItem* item = m_pTable->item(0, column))
            item->setText(text);
    };
    // The index counts from 0 but users see numbers from 1: widescreen 0 is shown as "1".
    setCell(kWSAdjColNum, QString::number(m_iWidescreen + 1));
    if (m_pWidescreen != nullptr) {
        setCell(kWSAdjColType, TranslateWidescreenTypeToString(m_pWidescreen->getType()));
        int width = 0;
        int height = 0;
        GetWidescreenScreenTotals(m_iWidescreen, width, height);
        setCell(kWSAdjColTotal, QStringLiteral("H: %1\nV: %2").arg(width).arg(height));
        setCell(kWSAdjColOverlap,
                QStringLiteral("H: %1\nV: %2").arg(m_pWidescreen->getHOverlap()).arg(m_pWidescreen->getVOverlap()));
    }
    // The format is read from the current output alone. If that output has no record, the cell
    // keeps its earlier text.
    if (CardUOCChannelInfo* output = currentRecord()) {
        const QString name = output->format.FormatGetName();
        tag_eSysErrors status{};
        // The settings are built from the format's own structure so that they can be checked for
        // changes. A changed format called "Wall" is shown as "**Wall**"; with an error status or
        // an empty name the plain name is used.
        const VideoFormatSettings settings(*output->format.FormatGetVideoFormatStruct(), &status, false);
        const bool changed = status >= 0 && !name.isEmpty() && isVideoFormatChanged(&settings);
        setCell(kWSAdjColFormat, changed ? QStringLiteral("**") + name + QStringLiteral("**") : name);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Sub-menus and the bottom tool bar

void SystemWSSetupSubScreen::showSubMenuPanels() {
    const bool output = m_iCurrentSubMenu == SubMenuOutputProcess;
    const bool color = m_iCurrentSubMenu == SubMenuColorCorrect;
    for (QWidget* w : {static_cast<QWidget*>(m_pOutputPanel), static_cast<QWidget*>(m_pOutputBox),
                       static_cast<QWidget*>(m_pProcessPanel), static_cast<QWidget*>(m_pProcessBox),
                       static_cast<QWidget*>(m_pOutputStatusPanel)})
        w->setVisible(output);
    // Just the current output's drawing is switched; initializeMenu has already hidden the others.
    if (UCOutput* drawing = m_outputDrawings.value(m_iCurrentOutput))
        drawing->setVisible(output);
    // The sizing panel is the shared background of the source position and colour sub-menus, so it
    // shows whenever the output sub-menu does not. Only the colour sub-menu gives it a title.
    m_pSizingPanel->setVisible(!output);
    m_pSizingPanel->setText(color ? QStringLiteral("Color Correction") : QString());
    m_pColorBox->setVisible(color);
    m_pScreenPanel->setVisible(color);
    m_pScreenTitle->setVisible(color);
    m_pScreenBox->setVisible(color);
    m_pQuickAdjustPanel->hide();
}

// Leaves the old sub-menu, switches the tool bar and panels, then works out which knobs the new
// sub-menu needs. The button's tag is the sub-menu number, so the slot works only when a
// TouchButton sent the signal.
void SystemWSSetupSubScreen::onSubMenuButtonClicked(bool) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    // The old binding is dropped first. If no button in the new sub-menu asks for knobs, the page
    // correctly ends up with none.
    m_eKnobsBinding = KnobsNone;
    // The colour sub-menu is told that it is being left while m_iCurrentSubMenu still names it.
    // The matching call with true follows below when it is entered.
    if (m_iCurrentSubMenu == SubMenuColorCorrect)
        UpdateValueChangedForColorCorrectionSubMenu(false);
    const int subMenu = button->tag().toInt();
    m_iCurrentSubMenu = subMenu;
    // The tool bar's table is chosen by m_iCurrentSubMenu, so this must come after the assignment.
    updateHToolBarShown();
    if (subMenu < SubMenuOutputProcess || subMenu > SubMenuColorCorrect) {
        setUpCurrentLook();
        return;
    }
    showSubMenuPanels();
    const auto checked = [](ToolBox* box, int index) {
        TouchButton* b = box->buttons().value(index);
        return b != nullptr && b->isChecked();
    };
    if (subMenu == SubMenuOutputProcess) {
        // Motion threshold takes precedence over overlap when both are checked. Qt reports a
        // widget as not visible while a parent is hidden, so this test has to come after
        // showSubMenuPanels.
        TouchButton* motion = processButton(ProcessMotionButton);
        if (motion != nullptr && motion->isVisible() && motion->isChecked())
            m_eKnobsBinding = KnobsMotionThreshold;
        else if (checked(m_pOutputBox, OutputOverlapButton))
            m_eKnobsBinding = KnobsOverlap;
    } else if (subMenu == SubMenuSizingScaling) {
        m_eKnobsBinding = KnobsSourcePosition;
    } else {
        // The first checked button wins. The colour bindings must be four consecutive enum values
        // starting at KnobsBrightContrastGamma, in the order of the button tags: tag 2 gives that
        // value + 2.
        for (int tag = 0; tag < 4; ++tag) {
            if (checked(m_pColorBox, tag)) {
                m_eKnobsBinding = static_cast<KnobsBarBinding>(KnobsBrightContrastGamma + tag);
                break;
            }
        }
        UpdateValueChangedForColorCorrectionSubMenu(true);
        findSelectedScreens();
    }
    setUpCurrentLook();
}

// The result points into m_toolTables, so it belongs to the page and is written afresh by the next
// call for the same sub-menu. The base fills in the size, which is then capped at kToolBarButtons
// so that the copy cannot run past the table.
MenuScreen::ButtonData* SystemWSSetupSubScreen::getHorizToolBarData(int* size) {
    const ButtonData* base = UOCSetupBase::getHorizToolBarData(size);
    // The base tables are shared with the output converter page: edit a copy of this sub-menu's.
    const int subMenu = std::clamp(m_iCurrentSubMenu, 0, 2);
    ButtonData* table = m_toolTables[subMenu];
    *size = std::min(*size, kToolBarButtons);
    for (int i = 0; i < *size; ++i) {
        // Copying the base entry again undoes what an earlier call changed. Restore and Back stay
        // in each sub-menu and the three sync buttons only in the output one; the rest are hidden
        // but keep their positions, because a button is identified by its index.
        table[i] = base[i];
        const bool keep = i == ToolBarRestore || i == ToolBarBack ||
                          (subMenu == SubMenuOutputProcess &&
                           (i == ToolBarDVISync || i == ToolBarAnalogType || i == ToolBarAnalogSync));
        if (!keep)
            table[i].visible = false;
    }
    if (subMenu == SubMenuOutputProcess) {
        // The sync button's entry serves as the template, since the align button is also one that
        // chooses an enum value. Only the text, value and visibility differ.
        ButtonData& align = table[kToolBarAlign];
        align = base[ToolBarDVISync];
        align.text = "Align\nTest Pat";
        align.value = QVariant(m_evAlign);
        align.visible = true;
    } else if (subMenu == SubMenuColorCorrect) {
        // Position 0 is free for "Select All Screens" in this sub-menu. It starts from the Restore
        // entry, a plain push button, and onHorizToolBarClicked answers index 0 only here.
        ButtonData& all = table[0];
        all = base[ToolBarRestore];
        all.text = "Select\nAll\nScreens";
        all.visible = true;
    }
    return table;
}

// Rebuilds the bar from the current sub-menu's table and then puts the held values back on its
// buttons. The other sub-menus have no value buttons, so they are done after the rebuild.
void SystemWSSetupSubScreen::updateHToolBarShown() {
    HorizontalToolBar* bar = hToolBar();
    if (bar == nullptr)
        return;
    int count = 0;
    ButtonData* data = getHorizToolBarData(&count);
    updateToolBarButtons(bar, data, count);
    if (m_iCurrentSubMenu != SubMenuOutputProcess)
        return;
    toolBarButton(kToolBarAlign)->setValue(QVariant(m_evAlign));
    toolBarButton(ToolBarDVISync)->setValue(QVariant(m_evDVISync));
    toolBarButton(ToolBarAnalogSync)->setValue(QVariant(m_evAnalogSync));
    updateAnalogSyncEnumDisplayValue();
}

void SystemWSSetupSubScreen::setUpHorizontalToolBar() {
    if (hToolBar() == nullptr || m_iCurrentSubMenu != SubMenuOutputProcess)
        return;
    UCOutput* drawing = m_outputDrawings.value(m_iCurrentOutput);
    if (drawing == nullptr)
        return;
    const bool first = m_iCurrentOutput == 0;
    // The two outputs' connectors are numbered in mirrored order: output 0 has its HD15 at 0 and
    // its DVI at 1, output 1 has its DVI at 4 and its HD15 at 5.
    const bool hd15 = drawing->getConnectorState(first ? 0 : 5) != kWSAdjConnectorUnusable;
    const bool dvi = drawing->getConnectorState(first ? 1 : 4) != kWSAdjConnectorUnusable;
    toolBarButton(ToolBarAnalogType)->setVisible(hd15);
    // The polarity choice applies to separate H and V sync only, so the button needs both a usable
    // HD15 connector and that analog type.
    toolBarButton(ToolBarAnalogSync)->setVisible(hd15 && m_evAnalogType.value() == kAnalogTypeHVSync);
    toolBarButton(ToolBarDVISync)->setVisible(dvi);
}

void SystemWSSetupSubScreen::onHorizToolBarClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    const int index = button->tag().toInt();
    if (index == ToolBarBack) {
        DUZUtilities::ShowMenu(QString::fromLatin1(getMenuScreen(MENU_SYSTEM_WIDESCREEN_SETUP)), nullptr);
    } else if (index == ToolBarRestore) {
        // Colour correction restores every output of the widescreen, so all of them are selected first.
        if (m_iCurrentSubMenu == SubMenuColorCorrect)
            selectAllScreens();
        // The same reset is sent from whichever sub-menu the button is pressed in.
        restoreDefaults();
    } else if (index == 0 && m_iCurrentSubMenu == SubMenuColorCorrect) {
        selectAllScreens();
    }
}

// Sends a picked value to the widescreen's outputs in one command. Nothing is stored here: the
// held values change when the frame's reports arrive in slotFrameValueChanged.
void SystemWSSetupSubScreen::onHorizToolBarValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr || m_iCurrentSubMenu != SubMenuOutputProcess || !EnumValue::isValid(value))
        return;
    const QString device = screensDevice();
    if (device.isEmpty())
        return;
    const int member = EnumValue(value.toStringList()).value();
    const int index = button->tag().toInt();
    for (const WSAdjustToolValue& row : kWSAdjToolValues) {
        if (row.button != index)
            continue;
        // "V" is member 2 and goes out as pattern 2 + 13 = 15. "Off" stays 0, and the sync buttons
        // send their member unchanged.
        const int sentValue = index == kToolBarAlign && member > 0 ? member + kWSAdjAlignOffset : member;
        DUZUtilities::FrameSetValue(device, QString::fromLatin1(row.property), sentValue);
    }
}

void SystemWSSetupSubScreen::restoreDefaults() {
    // The record is fetched afresh by index, and its own screen list names the outputs to reset.
    ISBCDataInterface* data = GetDUZData();
    WidescreenSettingsInfo* record = data != nullptr ? data->GetWideScreenInfo(m_iWidescreen) : nullptr;
    // Without a record there are no outputs to name; nothing is sent.
    if (record == nullptr)
        return;
    DUZUtilities::FrameSetValue(record->getScreensAsCommaDelimitedString(), QString::fromLatin1(prop::WSS_ResetScreen),
                                QString());
}

// ---------------------------------------------------------------------------------------------------------------
// Reported values

void SystemWSSetupSubScreen::slotFrameValueChanged(QString dev, QString propertyName, QString value) {
    // Reports take one of three ways: colour properties, output card properties, and the two
    // system-wide ones handled in this block. Anything else is ignored.
    const bool color = propertyName.startsWith(QLatin1String(prop::OCC_));
    if (!color && !propertyName.startsWith(QLatin1String(prop::UOC))) {
        if (propertyName == QLatin1String(prop::OS_Format)) {
            ISBCDataInterface* data = GetDUZData();
            VideoFormatContainer* format = data != nullptr ? data->getOutputFormat() : nullptr;
            m_bOutputFormatInterlaced = format != nullptr && format->IsInterlaced();
            updateUOCBtnStateForFormat();
            updateOverlapMaxMins();
            setSrcPositionAdjust();
            updateSourcePosMinMax();
            // The value can be checked only after the new minimum and maximum are in place.
            checkSourcePosValueInRange();
            setupOutputFormats();
            if (m_eKnobsBinding == KnobsOverlap || m_eKnobsBinding == KnobsSourcePosition)
                setUpKnobsToolBar();
        } else if (propertyName == QLatin1String(prop::TP_OutputTestPattern)) {
            // Test pattern reports name the device as module, slot and output separated by commas,
            // with the output counted from 0. The output card reports further down use spaces and
            // count outputs from 1.
            const QStringList parts = dev.split(QLatin1Char(','));
            if (parts.size() < 3)
                return;
            const int pattern = value.toInt();
            const int align = wsAdjAlignForPattern(pattern);
            if (parts[0].toInt() == MODULE_UNIVERSAL_OUTPUT) {
                const auto slot = static_cast<SlotNumber>(parts[1].toInt());
                const int output = parts[2].toInt();
                // Only "Off" and the alignment patterns are remembered. Some other pattern, such
                // as 5, leaves the output's last remembered one untouched.
                if (pattern == 0 || pattern >= kWSAdjFirstAlignPattern)
                    m_reportedTestPatterns[TranslateUOCardChannelToWideScreenChannelEnum(slot, output)] = pattern;
            }
            // Whichever output reports it, the pattern shown follows the last report.
            if (align >= 0) {
                m_evAlign.setValue(align);
                if (TouchButton* button = toolBarButton(kToolBarAlign);
                    button != nullptr && m_iCurrentSubMenu == SubMenuOutputProcess)
                    button->setValue(QVariant(m_evAlign));
            }
        }
        return;
    }
    if (color) {
        // Colour reports are passed on before the test for the current output, so reports from the
        // widescreen's other outputs get through too.
        handleValueChangedColorProperties(dev, propertyName, value);
        setUpKnobsToolBar();
        return;
    }
    const QStringList parts = dev.split(QLatin1Char(' '));
    bool current = false;
    CardUOCChannelInfo* output = nullptr;
    if (parts.size() >= 3) {
        const int slot = parts[1].toInt();
        const int number = parts[2].toInt();
        // The second word is the slot and the third the output, counted from 1: slot 12 with
        // number 2 matches when the current slot is 12 and m_iCurrentOutput is 1.
        current = slot == m_eCurrentSlot && number == m_iCurrentOutput + 1;
        ISBCDataInterface* data = GetDUZData();
        if (data != nullptr && number >= 1 && number <= 2)
            output = data->getUOCMapPointer(static_cast<SlotNumber>(slot), static_cast<unsigned char>(number));
    }
    // A report from another output ends here, before it can change a record or a shown value.
    if (!current)
        return;
    const int number = value.toInt();
    // The reported text itself is not used: the table and limits are worked out again from the
    // records. The tool bar comes last because it reads connector states that follow the format.
    if (propertyName == QLatin1String(prop::UOC_Format)) {
        updateTable();
        updateOverlapMaxMins();
        setSrcPositionAdjust();
        updateSourcePosMinMax();
        setUpKnobsToolBar();
        updateUOCBtnStateForFormat();
        updateUOCConnectorStateForFormat(currentRecord());
        setUpHorizontalToolBar();
        return;
    }
    // The order must match m_processList, since one index picks the property name, the record
    // field and the knob: 0 is sharpness, 1 flicker, 2 motion threshold.
    const char* const processReports[] = {prop::UOC_Sharpness, prop::UOC_FLicker, prop::UOC_MotionThreshold};
    for (int i = 0; i < static_cast<int>(std::size(processReports)); ++i) {
        if (propertyName != QLatin1String(processReports[i]))
            continue;
        Property* knob = m_processList.at(i);
        if (output != nullptr) {
            const int stored = i == 0 ? output->sharpness : i == 1 ? output->flicker : output->iMotionThreshold;
            // The report is dropped only if both the record and the knob already hold the value.
            // If just one of them does, both are written so that they agree again.
            if (stored == number && knob->value().toInt() == number)
                return;
            if (i == 0)
                output->sharpness = static_cast<int16_t>(number);
            else if (i == 1)
                output->flicker = static_cast<int16_t>(number);
            else
                output->iMotionThreshold = number;
        }
        knob->setValue(number);
        setUpKnobsToolBar();
        return;
    }
    const bool outputGroup = m_iCurrentSubMenu == SubMenuOutputProcess;
    if (propertyName == QLatin1String(prop::UOC_DeInterlace)) {
        if (output != nullptr) {
            if (output->iDeinterlace == number && m_evDeInterlace.value() == number)
                return;
            // The record must be written first, because updateValueButtons takes its values from
            // there.
            output->iDeinterlace = number;
        }
        updateValueButtons();
        updateUOCBtnStateForFormat();
        setMotionThresholdVisibleState();
    } else if (propertyName == QLatin1String(prop::UOC_HD15SyncType)) {
        if (output != nullptr)
            output->iHD15SyncType = number;
        // The record keeps the reported number even if it is no member of the enum, but the held
        // value changes only for a valid one.
        const EnumValue type(QStringLiteral("AnalogType"), number);
        if (EnumValue::isValid(type)) {
            m_evAnalogType = type;
            if (outputGroup)
                updateAnalogSyncEnumDisplayValue();
        }
        // The polarity button shows only for separate H and V sync, so a new type can make it
        // appear or disappear.
        setUpHorizontalToolBar();
    } else if (propertyName == QLatin1String(prop::UOC_HD15SyncPolarity) ||
               propertyName == QLatin1String(prop::UOC_DVISyncPolarity)) {
        const bool hd15 = propertyName == QLatin1String(prop::UOC_HD15SyncPolarity);
        // Both polarities share the code below: the references pick the held value and the record
        // field of either the HD15 or the DVI connector. They also share one enum, "DVISync".
        EnumValue& shown = hd15 ? m_evAnalogSync : m_evDVISync;
        if (output != nullptr) {
            int& cached = hd15 ? output->iHD15SyncPolarity : output->iDVISyncPolarity;
            if (cached == number && shown.value() == number)
                return;
            cached = number;
        }
        const EnumValue polarity(QStringLiteral("DVISync"), number);
        if (!EnumValue::isValid(polarity))
            return;
        shown = polarity;
        if (TouchButton* button = toolBarButton(hd15 ? ToolBarAnalogSync : ToolBarDVISync); button && outputGroup)
            button->setValue(QVariant(polarity));
    }
}

void SystemWSSetupSubScreen::slotFrameWSValueChanged(QString dev, QString propertyName, QString value) {
    bool ok = false;
    // Here the device is just the widescreen's index. toInt returns 0 on failure, so without the
    // ok test an unreadable device would pass for widescreen 0.
    if (m_iWidescreen < 0 || dev.toInt(&ok) != m_iWidescreen || !ok)
        return;
    const auto is = [&propertyName](const char* name) { return propertyName == QLatin1String(name); };
    if (is(prop::WS_FEATHER)) {
        if (TouchButton* feather = m_pOutputBox->buttons().value(OutputFeatherButton))
            feather->setValue(QVariant(EnumValue(QStringLiteral("OnOff"), value.toInt())));
    } else if (is(prop::WS_H_OVERLAP) || is(prop::WS_V_OVERLAP)) {
        // m_overlapList holds the H gamma, V gamma, H overlap and V overlap, in that order; the
        // gamma branch below uses 0 and 1.
        m_overlapList.at(is(prop::WS_H_OVERLAP) ? 2 : 3)->setValue(value.toInt());
        updateTable();
        updateSourcePosMinMax();
        setSrcPositionAdjust();
        // The overlaps size the wall, and so the source position's range and its movable axes: the knobs are bound
        // again whatever page they show, as after a new format.
        setUpKnobsToolBar();
        // The feather blends overlapping edges: it follows the overlaps whichever knob page is shown.
        updateEdgeFeatherState();
    } else if (is(prop::WS_H_GAMMA) || is(prop::WS_V_GAMMA)) {
        m_overlapList.at(is(prop::WS_H_GAMMA) ? 0 : 1)->setValue(static_cast<double>(value.toFloat()));
        // A gamma changes no other limits on the page, so the knobs are bound again only while
        // they show the overlap page.
        if (m_eKnobsBinding == KnobsOverlap)
            setUpKnobsToolBar();
    } else if (is(prop::WS_SOURCE_H_POS) || is(prop::WS_SOURCE_V_POS)) {
        // m_sourceList holds the horizontal position at 0 and the vertical one at 1.
        m_sourceList.at(is(prop::WS_SOURCE_H_POS) ? 0 : 1)->setValue(value.toInt());
        if (m_eKnobsBinding == KnobsSourcePosition)
            setUpKnobsToolBar();
    } else if (is(prop::WS_ASSIGN_OUTPUTS) || is(prop::WS_TYPE)) {
        // Only the page on screen reloads or announces its end; a page in the background must not
        // raise a message or take the knobs.
        if (_activeMenuScreen != this)
            return;
        qDebug().noquote() << QStringLiteral("\"%1\" \"%2\" \"%3\"").arg(dev, propertyName, value);
        ISBCDataInterface* data = GetDUZData();
        // Missing data counts as invalid here and ends the page, while slotCardStatusChanged
        // ignores a card change when there is no data.
        if (data == nullptr || !data->IsWidescreenValid(m_iWidescreen)) {
            showExitMessage();
            return;
        }
        // Loaded again whatever moved: the screen buttons, the Type cell and the knobs follow the outputs and type
        // reported, not only a move of the lowest output.
        takeBackKnobs();
        initializeMenu(m_iWidescreen);
    }
}

// A change to one of the output cards can take away outputs that the widescreen uses, so its
// validity is checked again. If it still holds, the page stays as it is.
void SystemWSSetupSubScreen::slotCardStatusChanged(SlotNumber slot) {
    if (slot < kWSAdjFirstUOCSlot || slot > kWSAdjLastUOCSlot || _activeMenuScreen != this)
        return;
    ISBCDataInterface* data = GetDUZData();
    if (data != nullptr && !data->IsWidescreenValid(m_iWidescreen))
        showExitMessage();
}

void SystemWSSetupSubScreen::showExitMessage() {
    // The note shows the number counted from 1, as in the table, and names the widescreen setup
    // menu as the place to go next.
    putUpLeavingNote(QStringLiteral("Widescreen %1 is no longer valid.\nExiting setup menu.").arg(m_iWidescreen + 1),
                     QStringLiteral("Invalid Widescreen"),
                     QString::fromLatin1(getMenuScreen(MENU_SYSTEM_WIDESCREEN_SETUP)));
}
