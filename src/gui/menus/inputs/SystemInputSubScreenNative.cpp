// The connector sub-screen's table and its native input set: sync mode, crop mask and colour-correction pages.
#include "foundation/Property.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CRectangle.h"
#include "gui/controls/CardInputInfo.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/kit/AppSettings.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/kit/Utils.h"
#include "gui/menus/inputs/SystemInputSubScreen.h"
#include "gui/shell/TouchScreenWindow.h"

#include <QHeaderView>
#include <QStringList>
#include <QTableWidgetItem>

#include <iterator>

namespace {

// Keeps the one-row connector table current, and runs the native controls for sync mode, crop mask
// and colour correction. setupTable creates the table and ties the page to the window's signals;
// createNICControls has to run before setupICState can show or hide the controls. Presses either
// bind the four knobs through m_eKnobsBarBinding or send a value to the frame. The slot, connector
// and connector type members choose the cached record that the lookups return, and without a
// record the colour and mask updates leave their properties alone. Mask and colour pages share the
// knobs, so picking one unchecks the other.
struct InputSubColumn {
    const char* header;
    int width;
};
const InputSubColumn kInputSubColumns[] = {{"Slot", 34}, {"In", 34},      {"Map", 50},
                                           {"Name", 84}, {"Format", 189}, {"Sync Mode", 189}};
constexpr int kInputSubColumnCount = static_cast<int>(std::size(kInputSubColumns));
constexpr int kInputSubSyncColumn = 5, kInputSubFormatColumn = 4;
// The six column widths add up to this table width: 34 + 34 + 50 + 84 + 189 + 189 = 580. A changed
// column needs the total changed with it.
constexpr int kInputSubTableWidth = 580, kInputSubTableHeight = 48;

// Colour page buttons of the "Color Correction" panel, by tag; tag + 1 is the knob page.
const char* const kInputSubColorButtons[] = {
    "Bright\nContrast\nGamma", "RGB\nBright", "RGB\nContrast", "Hue\nSat", "", ""};
// Tags 0 to 3 have a knob page. The two empty texts only fill the 3 by 2 grid and become hidden,
// unconnected buttons.
constexpr int kInputSubColorPages = 4;
const char* const kInputSubMaskButtons[] = {"Mask", "Clear\nMask"};
constexpr int kInputSubMaskTag = 0, kInputSubClearMaskTag = 1;

// "Sync Mode" column by frame-sync mode; Auto shows the hardware's choice.
const char* const kInputSubSyncTexts[] = {"Frame Sync", "Minimum Delay"};
const char* const kInputSubAutoTexts[] = {"Auto: Frame Sync", "Auto: Minimum Delay"};
constexpr int kInputSubSyncAuto = 2;
constexpr int kInputSubSyncStatusNative = 2;

constexpr int kInputSubButtonSize = 68;
constexpr int kInputSubBoxSpacing = 4;

void inputSubPanel(TitleBar* panel, const char* text) {
    panel->setBackgroundBrush(AppSettings::colorValue(QStringLiteral("BackgroundLabels/BackColor")));
    panel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    panel->setFont(AppSettings::fontValue(QStringLiteral("BackgroundLabels/Font")));
    panel->setTextColor(Colors::white);
    panel->setMargin(6);
    panel->setText(QString::fromLatin1(text));
}

TouchButton* inputSubButton(const QString& text, int tag, QWidget* parent) {
    TouchButton* button = Utils::createStdButton(text, tag, parent);
    button->setCheckable(false);
    button->setAutoExclusive(false);
    return button;
}

// A box of checkable, exclusive buttons that toggle on each press; an empty text makes a hidden button.
ToolBox* inputSubBox(QWidget* parent, int columns, int rows, const char* const* texts, int count) {
    auto* box = new ToolBox(parent);
    box->setNoBackground(true);
    box->setSpacingX(kInputSubBoxSpacing);
    box->setSpacingY(kInputSubBoxSpacing);
    box->setColumns(columns);
    box->setRows(rows);
    for (int i = 0; i < count; ++i) {
        // The loop index becomes the tag and also the order of adding. createNICControls and
        // clearMaskButtons pick buttons by that position, and the click handlers go by the tag, so
        // the two must stay equal.
        TouchButton* button = inputSubButton(QString::fromLatin1(texts[i]), i, nullptr);
        button->setCheckable(true);
        button->setAutoCheck(false);
        button->setAutoExclusive(true);
        box->addButton(button, false);
        button->setVisible(texts[i][0] != '\0');
    }
    return box;
}

// Takes inclusive edges, hence the + 1: 45 to 112 is 68 pixels wide.
QRect inputSubSpan(int x0, int x1, int y0, int y1) {
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

} // namespace

// Looked up afresh on each call instead of being kept, so the pointer follows a change of slot,
// connector or type. It is null without a data interface, and callers test for that.
CardConnectorInfo* SystemInputSubScreen::GetInputConnector() const {
    ISBCDataInterface* data = GetDUZData();
    return data ? data->getInputConnectorPointer(static_cast<SlotNumber>(m_iSlot),
                                                 static_cast<unsigned char>(m_iConnector),
                                                 static_cast<tag_eConnectorType>(m_iConnectorType))
                : nullptr;
}

CardConnectorInfoNIC* SystemInputSubScreen::GetInputConnectorNIC() const {
    ISBCDataInterface* data = GetDUZData();
    return data ? data->getInputConnectorPointerNIC(static_cast<SlotNumber>(m_iSlot),
                                                    static_cast<unsigned char>(m_iConnector),
                                                    static_cast<tag_eConnectorType>(m_iConnectorType))
                : nullptr;
}

CMaskWrapperNIC* SystemInputSubScreen::GetMaskWrapperNIC() const {
    CardConnectorInfoNIC* record = GetInputConnectorNIC();
    return record ? &record->maskWrapper : nullptr;
}

MaskWrapper* SystemInputSubScreen::GetMaskWrapper() const {
    CardConnectorInfo* record = GetInputConnector();
    return record ? record->GetMaskWrapper() : nullptr;
}

void SystemInputSubScreen::setupTable() {
    m_pTable = new CustomQTable(1, kInputSubColumnCount, this);
    QStringList headers;
    for (const InputSubColumn& c : kInputSubColumns)
        headers << QString::fromLatin1(c.header);
    m_pTable->setHorizontalHeaderLabels(headers);
    m_pTable->setHorizHeaderColors(Colors::red, Colors::white);
    m_pTable->setFont(AppSettings::fontValue(QStringLiteral("StandardTable/TableFont")));
    for (int column = 0; column < kInputSubColumnCount; ++column) {
        m_pTable->setColumnWidth(column, kInputSubColumns[column].width);
        // A new table has no items in its cells, and updateTable writes its texts through item(),
        // so each cell gets one here. The table owns the items.
        m_pTable->setItem(0, column, new QTableWidgetItem());
    }
    m_pTable->resize(kInputSubTableWidth, kInputSubTableHeight);
    m_pTable->verticalHeader()->hide();
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->selectRow(0);
    m_pTable->setSelectionMode(QAbstractItemView::NoSelection);
    // If the window object is missing or of another type, none of these signals is connected and
    // the page changes only when its own methods are called.
    if (auto* window = qobject_cast<TouchScreenWindow*>(DUZUtilities::GetTouchScreenWindowObj())) {
        connect(window, &TouchScreenWindow::onBusInputMappingChanged, this, &SystemInputSubScreen::updateTable);
        connect(window, &TouchScreenWindow::signalOutSettingChanged, this,
                &SystemInputSubScreen::slotOutSettingChanged);
        // The output and the video reference signals lead to the same slot, since the sync lock
        // depends on the two together.
        connect(window, &TouchScreenWindow::signalVidRefSettingChanged, this,
                &SystemInputSubScreen::slotOutSettingChanged);
        connect(window, &TouchScreenWindow::signalCardStatusChanged, this,
                &SystemInputSubScreen::slotCardStatusChanged);
        connect(window, &TouchScreenWindow::signalSlotFrameValueChanged, this,
                &SystemInputSubScreen::onSlotFrameValueChanged);
        connect(window, &TouchScreenWindow::signalInputSlotChanged, this, &SystemInputSubScreen::slotCardInfoChanged);
    }
}

void SystemInputSubScreen::createNICControls() {
    m_pSyncPalette = new TitleBar(this);
    inputSubPanel(m_pSyncPalette, "Sync");
    m_pSyncModeButton = inputSubButton(QStringLiteral("Sync\nMode"), 0, m_pSyncPalette);
    m_pSyncModeButton->setBehavior(TouchButton::PopUp);
    m_pSyncModeButton->setIsValueButton(true);
    // The value is set before valueChanged is connected, so filling in the start mode cannot send
    // ING_FrameSyncMode to the frame.
    m_pSyncModeButton->setValue(QVariant(m_evSyncMode));
    m_pSyncModeButton->setValueBackColor(Colors::blue);
    m_pSyncModeButton->setValueTextColor(Colors::white);
    m_pSyncModeButton->setGeometry(inputSubSpan(45, 112, 30, 97));
    connect(m_pSyncModeButton, qOverload<QVariant>(&TouchButton::valueChanged), this,
            &SystemInputSubScreen::onNICSyncButtonValueChanged);
    m_pRefreshSyncButton = inputSubButton(QStringLiteral("Refresh\nSync"), 1, m_pSyncPalette);
    m_pRefreshSyncButton->setGeometry(inputSubSpan(120, 187, 30, 97));
    connect(m_pRefreshSyncButton, &TouchButton::clicked, this, &SystemInputSubScreen::onNICButtonClicked);
    updateRefreshSyncVisible(m_evSyncMode.value());

    m_pNICMaskPalette = new TitleBar(this);
    inputSubPanel(m_pNICMaskPalette, "Mask");
    m_pNICMaskBox = inputSubBox(this, 2, 1, kInputSubMaskButtons, static_cast<int>(std::size(kInputSubMaskButtons)));
    TouchButton* clear = m_pNICMaskBox->buttons().at(kInputSubClearMaskTag);
    clear->setCheckable(false);
    clear->setAutoExclusive(false);
    for (TouchButton* button : m_pNICMaskBox->buttons())
        connect(button, &TouchButton::clicked, this, &SystemInputSubScreen::onNICMaskButtonClicked);

    m_pColorPalette = new TitleBar(this);
    inputSubPanel(m_pColorPalette, "Color Correction");
    m_pColorBox = inputSubBox(this, 3, 2, kInputSubColorButtons, static_cast<int>(std::size(kInputSubColorButtons)));
    for (TouchButton* button : m_pColorBox->buttons())
        if (!button->text().isEmpty())
            connect(button, &TouchButton::clicked, this, &SystemInputSubScreen::onColorButtonClicked);
}

// Places the panels below the table's bottom edge and left of the knob bar. The box sizes fit
// 68-pixel buttons with 4-pixel gaps: 3 x 68 + 2 x 4 = 212 is the colour box from 145 to 356, and
// 2 x 68 + 4 = 140 is its height. Other button sizes or spacing need these spans changed.
void SystemInputSubScreen::doLayoutNICControls() {
    if (m_pColorPalette == nullptr || m_pTable == nullptr)
        return;
    const int b = m_pTable->geometry().bottom();
    KnobsToolBar* knobs = knobsToolbar();
    const int r = width() - (knobs ? knobs->width() : 0) - 17;
    m_pColorPalette->setGeometry(inputSubSpan(100, r, b + 60, b + 239));
    m_pColorBox->setGeometry(inputSubSpan(145, 356, b + 90, b + 229));
    // Panel and box are siblings under this page, so the box is raised or the panel could cover
    // its buttons. The sync buttons are children of their panel and need only the panel placed:
    // its top at b + 255 plus their offset of 30 puts them at b + 285, level with the mask box.
    m_pColorBox->raise();
    m_pSyncPalette->setGeometry(inputSubSpan(100, 303, b + 255, b + 382));
    m_pNICMaskPalette->setGeometry(inputSubSpan(319, r, b + 255, b + 382));
    m_pNICMaskPalette->lower();
    m_pNICMaskBox->setGeometry(inputSubSpan(364, 503, b + 285, b + 352));
    m_pNICMaskBox->raise();
}

// Shows one control set and hides the other, then sets up both bars for the result. Anything but
// MODULE_UNIVERSAL_INPUT counts as native here, MODULE_NONE included. Refresh Sync is not switched
// in this method because its visibility follows the sync mode; as a child of the sync panel it
// disappears with that panel anyway.
void SystemInputSubScreen::setupICState() {
    const bool native = m_eModuleType != MODULE_UNIVERSAL_INPUT;
    if (!native)
        m_pTable->item(0, kInputSubSyncColumn)->setText(QString());
    m_pTable->setColumnHidden(kInputSubSyncColumn, !native);
    for (QWidget* w : {static_cast<QWidget*>(m_pSyncPalette), static_cast<QWidget*>(m_pNICMaskPalette),
                       static_cast<QWidget*>(m_pColorPalette), static_cast<QWidget*>(m_pColorBox),
                       static_cast<QWidget*>(m_pNICMaskBox), static_cast<QWidget*>(m_pSyncModeButton)})
        w->setVisible(native);
    for (QWidget* w : {static_cast<QWidget*>(m_pSizingBox), static_cast<QWidget*>(m_pQuickFillBox),
                       static_cast<QWidget*>(m_pMaskPresetBox), static_cast<QWidget*>(m_pColorPagePalette)})
        w->hide();
    if (native) {
        for (QWidget* w : {static_cast<QWidget*>(m_pUICSubMenuBox), static_cast<QWidget*>(m_pCaptureBox),
                           static_cast<QWidget*>(m_pProcessBox), static_cast<QWidget*>(m_pUpperPalette),
                           static_cast<QWidget*>(m_pLowerPalette)})
            w->hide();
        m_pNICMaskBox->raise();
        m_pSyncModeButton->raise();
    } else {
        // A universal connector opens on capture and processing.
        m_pUICSubMenuBox->show();
        m_pUICSubMenuBox->buttons().at(0)->setChecked(true, true);
        m_pUpperPalette->setText(QStringLiteral("Capture and Timing"));
        m_pUpperPalette->show();
        m_pLowerPalette->setText(QStringLiteral("Processing"));
        m_pLowerPalette->show();
        setupUICButtons();
        m_pCaptureBox->show();
        m_pCaptureBox->raise();
        m_pProcessBox->show();
        m_pProcessBox->raise();
    }
    setStateAspectLockBtnVisible(false);
    adjustUICBtnStateForFormat();
    setUpKnobsToolBar();
    setUpHorizontalToolBar();
}

void SystemInputSubScreen::updateTable() {
    // Cleared before the early returns, so a connector without a record is not left marked as
    // standard definition.
    m_bStandardDefinition = false;
    if (m_iSlot <= 0 || m_pTable == nullptr)
        return;
    const auto cell = [this](int column, const QString& text) { m_pTable->item(0, column)->setText(text); };
    cell(0, QString::number(m_iSlot));
    cell(1, QString::number(m_iConnector));
    ISBCDataInterface* data = GetDUZData();
    const auto slot = static_cast<SlotNumber>(m_iSlot);
    const auto input = static_cast<unsigned char>(m_iConnector);
    CardInputInfo* record = data ? data->getInputMapPointer(slot, input, m_eModuleType) : nullptr;
    // The details come from the input's active connector, which need not be the type this page was
    // opened for. Without one, only the slot and input cells are fresh and the others keep their
    // text.
    CardConnectorInfo* connector = record ? record->GetCardConnectorInfo(record->iActiveConnector) : nullptr;
    if (connector == nullptr)
        return;
    unsigned short count = 0;
    const int map = data->getInputBusMap(slot, input, m_eModuleType, &count);
    const bool native = m_eModuleType == MODULE_NATIVE_INPUT;
    // Emptied for a native input, so the format cell below falls through to its Native or Error
    // text.
    m_strInputFormat = native ? QString() : QString::fromLatin1(connector->videoFormat.FormatGetName());
    m_strEDIDFormat = connector->sEDIDFormat;
    m_bInterlaced = connector->videoFormat.IsInterlacedOrPsF();
    const QString& format = m_strInputFormat;
    // A negative map leaves the cell blank, and a count above 1 adds a plus: map 12 with count 2
    // reads 12+.
    cell(2, map < 0 ? QString() : QString::number(map) + (count > 1 ? QStringLiteral("+") : QString()));
    cell(3, record->sName);
    if (!native)
        m_bStandardDefinition =
            m_strInputFormat.startsWith(QLatin1String("PAL")) || m_strInputFormat.startsWith(QLatin1String("NTSC"));
    QString formatText = format;
    // A native input shows a status only when its map is above 0: iSyncStatus 2 gives Native,
    // another value gives Error. Otherwise the cell stays empty.
    if (formatText.isEmpty() && native && map > 0)
        formatText = QString::fromLatin1(connector->iSyncStatus == kInputSubSyncStatusNative ? "Native" : "Error");
    cell(kInputSubFormatColumn, formatText);
    if (!native)
        return;
    QString sync;
    // Modes 0 and 1 name themselves. Mode 2 shows what the hardware chose, so iHwFrameSyncMode 1
    // gives Auto: Minimum Delay, and a hardware mode other than 0 or 1 gives plain Auto. A mode
    // outside 0 to 2 leaves the cell empty.
    if (record->iFrameSyncMode >= 0 && record->iFrameSyncMode < kInputSubSyncAuto)
        sync = QString::fromLatin1(kInputSubSyncTexts[record->iFrameSyncMode]);
    else if (record->iFrameSyncMode == kInputSubSyncAuto)
        sync = record->iHwFrameSyncMode == 0 || record->iHwFrameSyncMode == 1
                   ? QString::fromLatin1(kInputSubAutoTexts[record->iHwFrameSyncMode])
                   : QStringLiteral("Auto");
    cell(kInputSubSyncColumn, sync);
}

void SystemInputSubScreen::updateAllInputProperties() {
    if (m_iSlot == 0 || m_eModuleType == MODULE_NONE || m_iConnector <= 0 || m_iInputIndex < 0)
        return;
    updateTable();
    updateAllSizeScaleProperties();
    updateAllColorProperties();
    updateAllUICProperties();
    updateValueButtons();
    setFlickerVisibleState();
}

void SystemInputSubScreen::updateAllColorProperties() {
    CardConnectorInfo* record = GetInputConnector();
    if (record == nullptr)
        return;
    const ColorInfo& c = record->colorInfo;
    // The order must match m_listColorProperties, since values are paired by position.
    const QVariant values[] = {c.brightness,    c.contrast,      static_cast<double>(c.gamma),
                               c.redBrightness, c.greenBrightness, c.blueBrightness,
                               c.redContrast,   c.greenContrast, c.blueContrast,
                               c.hue,           c.saturation};
    // Stops at the shorter list. Index 2, gamma, keeps its fraction; the others are turned into
    // whole numbers.
    for (int i = 0; i < m_listColorProperties.size() && i < static_cast<int>(std::size(values)); ++i)
        m_listColorProperties.at(i)->setValue(i == 2 ? values[i] : QVariant(values[i].toInt()));
}

void SystemInputSubScreen::updateMaskProperties(CMaskWrapperNIC* wrapper) {
    if (wrapper == nullptr || !wrapper->isInitialised())
        return;
    // A native crop counts whole lines and pixels: the edges and their limits replace the created reals.
    const unsigned int edges[][3] = {{wrapper->getTop(), wrapper->getTopMin(), wrapper->getTopMax()},
                                     {wrapper->getBottom(), wrapper->getBottomMin(), wrapper->getBottomMax()},
                                     {wrapper->getLeft(), wrapper->getLeftMin(), wrapper->getLeftMax()},
                                     {wrapper->getRight(), wrapper->getRightMin(), wrapper->getRightMax()}};
    // Top, bottom, left and right sit at 8 to 11 of m_listWindowProperties; isMasked reads the
    // same four.
    constexpr int kFirstMaskProperty = 8;
    for (int i = 0; i < 4; ++i) {
        Property* edge = m_listWindowProperties.at(kFirstMaskProperty + i);
        edge->setLimits(static_cast<int>(edges[i][1]), static_cast<int>(edges[i][2]));
        edge->setValue(static_cast<int>(edges[i][0]));
    }
}

// Reads the knob properties, not the wrapper, so the answer is as recent as their last update.
// toInt rounds, so a real edge of 0.4 counts as no mask.
bool SystemInputSubScreen::isMasked() const {
    for (int i = 8; i <= 11; ++i)
        if (m_listWindowProperties.at(i)->value().toInt() != 0)
            return true;
    return false;
}

QString SystemInputSubScreen::getInputWindowValue(CardConnectorInfoNIC* record) const {
    if (record == nullptr || m_eModuleType != MODULE_NATIVE_INPUT)
        return {};
    CRectangle window;
    if (record->maskWrapper.getWin(&window) == kGeomRefused)
        return {};
    // Position comes before size: a window at 10, 0 of 1900 by 1080 goes out as 10,0,1900,1080.
    return QStringLiteral("%1,%2,%3,%4")
        .arg(window.getHPos())
        .arg(window.getVPos())
        .arg(window.getHSize())
        .arg(window.getVSize());
}

// Call this after the wrapper has been changed: it sends whatever window the cached record now
// holds. INC_NIC_Window is for native inputs only; other types take the window message.
void SystemInputSubScreen::processMaskPropertiesChanges() {
    if (m_eModuleType != MODULE_NATIVE_INPUT) {
        sendUICWindowMessage(GetMaskWrapperUIC(), m_strDevice);
        return;
    }
    // A window that cannot be read goes out as the empty text, which the frame leaves alone.
    sendFrameValue(prop::INC_NIC_Window, getInputWindowValue(GetInputConnectorNIC()));
}

// An invalid value leaves m_evSyncMode as it was, and the stored mode is sent again. With a valid
// one, Refresh Sync appears or goes at once, ahead of the frame's answer.
void SystemInputSubScreen::onNICSyncButtonValueChanged(QVariant value) {
    if (EnumValue::isValid(value)) {
        m_evSyncMode = EnumValue(value.toStringList());
        updateRefreshSyncVisible(m_evSyncMode.value());
    }
    sendFrameValue(prop::ING_FrameSyncMode, m_evSyncMode.value());
}

void SystemInputSubScreen::onNICButtonClicked(bool) {
    sendFrameValue(prop::ING_RefreshSyncMode, QString());
}

void SystemInputSubScreen::updateSyncButton(int mode) {
    if (mode < 0 || mode > kInputSubSyncAuto)
        return;
    m_evSyncMode = EnumValue(QStringLiteral("InputSyncMode"), mode);
    m_pSyncModeButton->setValue(QVariant(m_evSyncMode));
    updateRefreshSyncVisible(mode);
}

void SystemInputSubScreen::updateRefreshSyncVisible(int mode) {
    m_pRefreshSyncButton->setVisible(mode == kInputSubSyncAuto);
    if (mode == kInputSubSyncAuto)
        m_pRefreshSyncButton->raise();
}

void SystemInputSubScreen::slotOutSettingChanged() {
    ISBCDataInterface* data = GetDUZData();
    const OutputInfo* output = data ? data->getOutputInfo() : nullptr;
    const VidRefInfo* reference = data ? data->getVidRefInfo() : nullptr;
    // Both conditions are needed: iVLock 1 with iRefType 0 leaves the sync buttons enabled.
    // Missing output or reference data also counts as not locked.
    const bool locked = output && reference && output->iVLock != 0 && reference->iRefType != 0;
    m_pSyncModeButton->setEnabled(!locked);
    m_pRefreshSyncButton->setEnabled(!locked);
    setFlickerVisibleState();
}

// Only unchecks the buttons. m_eKnobsBarBinding stays, so the caller has to set it next, as
// onNICMaskButtonClicked does.
void SystemInputSubScreen::setColorDefaultState() {
    for (TouchButton* button : m_pColorBox->buttons())
        button->setChecked(false, true);
}

void SystemInputSubScreen::clearMaskButtons() {
    m_pNICMaskBox->buttons().at(kInputSubMaskTag)->setChecked(false, true);
}

// sender() identifies the button, so a direct call outside a signal does nothing. A checked button
// takes the knobs from the mask page; an unchecked one releases them.
void SystemInputSubScreen::onColorButtonClicked(bool) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    if (button->isChecked()) {
        clearMaskButtons();
        // The enum lists the colour pages right after KnobsOff, so tag 0 gives
        // KnobsBrightContrastGamma (1) and tag 3 gives KnobsHueSat (4).
        const int tag = button->tag().toInt();
        if (tag >= 0 && tag < kInputSubColorPages)
            m_eKnobsBarBinding = static_cast<KnobsBarBinding>(tag + 1);
    } else {
        m_eKnobsBarBinding = KnobsOff;
    }
    setUpKnobsToolBar();
}

void SystemInputSubScreen::onNICMaskButtonClicked(bool) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    switch (button->tag().toInt()) {
    case kInputSubMaskTag:
        if (button->isChecked()) {
            setColorDefaultState();
            m_eKnobsBarBinding = KnobsMask;
        } else {
            m_eKnobsBarBinding = KnobsOff;
        }
        setUpKnobsToolBar();
        break;
    case kInputSubClearMaskTag:
        // clearMask edits the cached wrapper, and the resulting window is sent only when the call
        // is not refused. The knob binding is untouched, so an open mask page stays open.
        if (MaskWrapper* wrapper = GetMaskWrapper(); wrapper != nullptr && wrapper->clearMask() != kGeomRefused)
            processMaskPropertiesChanges();
        break;
    default:
        break;
    }
}
