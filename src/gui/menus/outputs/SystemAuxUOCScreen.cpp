// The output converter page's frame: opening it for an output, showing, the status table, switching the sub-menu
// groups, the reported changes and the card leaving its slot.
#include "gui/menus/outputs/SystemAuxUOCScreen.h"

#include "foundation/Property.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CardUOCChannelInfo.h"
#include "gui/controls/CustomQTable.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/PopUpOutputFormat.h"
#include "gui/controls/UCOutput.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/outputs/SystemAuxUOCAdvScreen.h"
#include "gui/shell/MenuTable.h"
#include "gui/shell/TouchScreenWindow.h"
#include "gui/shell/messages/MessageWindow.h"
#include "model/OutputFormatValidity.h"

#include <QTableWidgetItem>

namespace {

// These values are column numbers in row 0 of the status table, so their order decides which
// header each text lands under when updateTable writes its cells.
enum UOCStatusColumn { kUOCColSlot, kUOCColOut, kUOCColMap, kUOCColName, kUOCColFormat, kUOCColAspect };

// Both ends are inclusive: a status change in slot 11, 12 or 13 rebuilds the output list, one in
// slot 14 does not.
constexpr int kUOCFirstSlot = 11, kUOCLastSlot = 13;
// The button's default drawing inset.
constexpr double kUOCSubMenuInset = 4.0;

// Settings the output's record caches: a report that repeats the stored value changes nothing on the page.
struct UOCCachedSetting {
    // Matched against the whole reported property name, not as a prefix.
    const char* property;
    // Stores the value; true when it differs from the one stored before.
    bool (*store)(CardUOCChannelInfo&, int);
};

// Compares as int before overwriting, because the fields have different types. With 3 stored, a
// report of 3 returns false and a report of 5 stores 5 and returns true. The field is written in
// both cases.
template <class T> bool uocStore(T& field, int value) {
    const bool differs = static_cast<int>(field) != value;
    field = static_cast<T>(value);
    return differs;
}

// clang-format off
const UOCCachedSetting kUOCCachedSettings[] = {
    {prop::UOC_Sharpness, [](CardUOCChannelInfo& r, int v) { return uocStore(r.sharpness, v); }},
    {prop::UOC_FLicker, [](CardUOCChannelInfo& r, int v) { return uocStore(r.flicker, v); }},
    {prop::UOC_MotionThreshold, [](CardUOCChannelInfo& r, int v) { return uocStore(r.iMotionThreshold, v); }},
    {prop::UOC_DeInterlace, [](CardUOCChannelInfo& r, int v) { return uocStore(r.iDeinterlace, v); }},
    {prop::UOC_HD15SyncType, [](CardUOCChannelInfo& r, int v) { return uocStore(r.iHD15SyncType, v); }},
    {prop::UOC_HD15SyncPolarity, [](CardUOCChannelInfo& r, int v) { return uocStore(r.iHD15SyncPolarity, v); }},
    {prop::UOC_DVISyncPolarity, [](CardUOCChannelInfo& r, int v) { return uocStore(r.iDVISyncPolarity, v); }},
};
// clang-format on

// Processing knob properties by the report that carries them.
const char* const kUOCProcessReports[] = {prop::UOC_Sharpness, prop::UOC_FLicker, prop::UOC_MotionThreshold};

} // namespace

// createControls is virtual, but called from the constructor it runs this class's version, even
// for a derived page. firstShow stays set until the first onShow, which then does the setup that
// is needed only once.
SystemAuxUOCScreen::SystemAuxUOCScreen(QWidget* parent) : UOCSetupBase(parent) {
    title = QString::fromLatin1(getMenuScreen(MENU_SYSTEM_SOC_SETUP));
    pagePrompt = QStringLiteral("Set up Universal Outputs");
    setObjectName(QStringLiteral("SystemAuxUOCScreen"));
    createProperties();
    createControls();
    firstShow = true;
}

// The copy popup is normally a child of this page's parent, not of the page, so it would outlive
// the page if it were not deleted here. The three lists hold plain pointers, and their Property
// objects are deleted with the page.
SystemAuxUOCScreen::~SystemAuxUOCScreen() {
    delete m_pCopyPopup;
    qDeleteAll(m_listColorProperties);
    qDeleteAll(m_listWindowProperties);
    qDeleteAll(m_listProcessProperties);
}

void SystemAuxUOCScreen::createControls() {
    hasKnobsToolbar = true;
    usesJoystick = true;
    UOCSetupBase::createControls();
    // The base draws its sub-menu captions with the wide inset of the widescreen page; here they keep the default.
    for (TouchButton* button : m_pSubMenuBox->buttons()) {
        button->setInsetX(kUOCSubMenuInset);
        button->setInsetY(kUOCSubMenuInset);
        button->doLayout();
    }
    createControlsSizeScaling();
    // These connections last as long as the page does, since onHide does not undo them. Reports
    // therefore arrive while the page is hidden or bound to another output, and the slots have to
    // compare slot, output number and active menu themselves. Without the window no report is
    // connected.
    if (auto* window = qobject_cast<TouchScreenWindow*>(DUZUtilities::GetTouchScreenWindowObj())) {
        connect(window, &TouchScreenWindow::signalCardStatusChanged, this, &SystemAuxUOCScreen::slotCardStatusChanged);
        connect(window, &TouchScreenWindow::signalSlotFrameValueChanged, this,
                &SystemAuxUOCScreen::slotFrameValueChanged);
        connect(window, &TouchScreenWindow::signalAuxDestPropertyChanged, this,
                &SystemAuxUOCScreen::onAuxNameReported);
    }
    connect(m_pFormatPopup, qOverload<QVariant>(&VirtualTableKeypad::acceptButtonClicked), this,
            &SystemAuxUOCScreen::onFormatAcceptButtonClicked);
    // The advanced page is parented to the touch screen window, or to this page's parent when
    // there is no window, so hiding this page does not hide it. Format and offset reports reach it
    // through this page's slotFrameValueChanged.
    m_pAdvancedScreen = new SystemAuxUOCAdvScreen(
        TouchScreenWindow::_instance != nullptr ? static_cast<QWidget*>(TouchScreenWindow::_instance) : parentWidget());
    m_pAdvancedScreen->hide();
    setupOutputFormats();

    QWidget* popupParent = parentWidget() != nullptr ? parentWidget() : this;
    m_pCopyPopup = new PopUpOutputFormat(popupParent, QSize());
    m_pCopyPopup->hide();
    m_pCopyPopup->setTitle(QStringLiteral("Copy universal output\nsettings to"));
    m_pCopyPopup->setEnterButtonText(QStringLiteral("Copy"));
    connect(m_pCopyPopup, qOverload<QVariant>(&VirtualTableKeypad::acceptButtonClicked), this,
            &SystemAuxUOCScreen::onCopyUOCSettingsAcceptButtonClicked);
    // Like the format list, the copy list opens over the knob bar's place.
    if (KnobsToolBar* knobs = knobsToolbar())
        knobs->hideUnder(m_pCopyPopup);
    setupUOCList();
    doLayout();
}

void SystemAuxUOCScreen::doLayout() {
    UOCSetupBase::doLayout();
    layoutSizeScaling();
}

// Output numbers run from 1 to 2. Before an output is bound, or without the data interface, there
// is no record, so callers have to test for null.
CardUOCChannelInfo* SystemAuxUOCScreen::record() const {
    ISBCDataInterface* data = GetDUZData();
    if (data == nullptr || m_iOutputNumber < 1 || m_iOutputNumber > 2)
        return nullptr;
    return data->getUOCMapPointer(m_eSlot, static_cast<unsigned char>(m_iOutputNumber));
}

// The data interface makes this string from module, slot and output number. It is obtained
// separately from m_strDevice, which the page composes itself, and it is empty when there is no
// data interface.
QString SystemAuxUOCScreen::knobDevice() const {
    ISBCDataInterface* data = GetDUZData();
    return data != nullptr ? data->translateOutputToDeviceString(m_eModule, m_eSlot, m_iOutputNumber) : QString();
}

// The index counts from 0 and the output number from 1, so index 1 in slot 12 becomes output 2 and
// the device string ends in "12 2". All identifying members are set before the list and the values
// are refreshed, because the refresh reads them. The current sub-menu and knob page are kept.
void SystemAuxUOCScreen::initializeMenu(SlotNumber slot, int outputIndex, ModuleType module) {
    m_strDevice.clear();
    m_iOutputIndex = outputIndex;
    m_eSlot = slot;
    m_eModule = module;
    m_iOutputNumber = outputIndex + 1;
    m_strDevice =
        QStringLiteral("%1 %2 %3").arg(static_cast<int>(module)).arg(static_cast<int>(slot)).arg(m_iOutputNumber);
    for (UCOutput* drawing : m_outputDrawings)
        drawing->hide();
    // value() gives null for an index outside the vector, so an output without a drawing shows
    // none. The drawing appears only in the output group, the same rule showGroupPanels applies.
    if (UCOutput* drawing = m_outputDrawings.value(outputIndex); drawing != nullptr) {
        drawing->setVisible(m_iCurrentSubMenu == SubMenuOutputProcess);
        drawing->raise();
    }
    m_pOutputStatusPanel->setText(QStringLiteral("Output %1 Status").arg(m_iOutputNumber));
    setupUOCList();
    updateAllProperties();
}

// The first show checks the output group's button and fills in formats, values and tool bar. Later
// shows rely on initializeMenu and the frame's reports for the values and only renew the look.
void SystemAuxUOCScreen::onShow() {
    UOCSetupBase::onShow();
    if (firstShow) {
        updateHToolBarShown();
        if (TouchButton* button = m_pSubMenuBox->buttons().value(SubMenuOutputProcess))
            button->setChecked(true, true);
        setStateKnobModifierButtons(m_eBinding);
        setupOutputFormats();
        updateAllProperties();
        setUpHorizontalToolBar();
        firstShow = false;
        setMotionThresholdVisibleState();
    }
    // The tool bar too: a custom-aspect knob page kept from another output falls back for an output of a fixed ratio.
    setUpCurrentLook();
}

void SystemAuxUOCScreen::onHide() {}

// Does nothing until initializeMenu has bound the page to a slot, module and output, so a show
// before that leaves the values untouched.
void SystemAuxUOCScreen::updateAllProperties() {
    if (m_eSlot == 0 || m_eModule == MODULE_NONE || m_iOutputNumber <= 0 || m_iOutputIndex < 0)
        return;
    updateTable();
    updateAllWindowProperties();
    updateAllColorProperties();
    updateMiscOutputProcessingProperties();
    updateValueButtons();
    updateUOCBtnStateForFormat();
    updateUOCConnectorStateForFormat();
}

// The order matters: setting up the tool bar can change the knob page, and the modifier buttons
// and knob bar that follow must see the final one.
void SystemAuxUOCScreen::setUpCurrentLook() {
    setUpHorizontalToolBar();
    setStateKnobModifierButtons(m_eBinding);
    setUpKnobsToolBar();
}

void SystemAuxUOCScreen::updateTable() {
    ISBCDataInterface* data = GetDUZData();
    if (m_eSlot == 0 || data == nullptr || m_pTable == nullptr)
        return;
    const auto setCell = [this](int column, const QString& text) {
        if (QTableWidgetItem* item = m_pTable->item(0, column))
            item->setText(text);
    };
    setCell(kUOCColSlot, QString::number(m_eSlot));
    setCell(kUOCColOut, QString::number(m_iOutputNumber));
    unsigned short count = 0;
    // A negative position means the output is on no aux. Positions count from 0 and are shown from
    // 1, with a plus sign when count is above 1: position 4 with a count of 2 reads "5+". The
    // number is shown only for an assigned element, while the name is shown for any position
    // found.
    const int position = data->getAUXIndex(m_eModule, m_eSlot, static_cast<unsigned int>(m_iOutputIndex), &count);
    QString map;
    QString name;
    if (position >= 0) {
        const CtrlAuxOutElement* element = data->getAUXOutputPointer(static_cast<unsigned char>(position));
        if (element != nullptr && element->IsAssigned())
            map = QString::number(position + 1) + (count > 1 ? QStringLiteral("+") : QString());
        name = data->getAuxOutputName(static_cast<unsigned char>(position));
    }
    setCell(kUOCColMap, map);
    // An output on no aux position has no name there: the cell is emptied rather than left with another output's.
    setCell(kUOCColName, name);
    // Without a record the format cell keeps its earlier text. Otherwise a format that differs
    // from its stored definition is shown between double asterisks; an empty name or a negative
    // status from building the settings leaves the text plain.
    if (CardUOCChannelInfo* output = record()) {
        const QString format = output->format.FormatGetName();
        tag_eSysErrors status{};
        const VideoFormatSettings settings(*output->format.FormatGetVideoFormatStruct(), &status, false);
        const bool changed = status >= 0 && !format.isEmpty() && isVideoFormatChanged(&settings);
        setCell(kUOCColFormat, changed ? QStringLiteral("**") + format + QStringLiteral("**") : format);
    }
    setCell(kUOCColAspect, m_evAspectRatio.toString());
}

// Hides the quick adjust and mask preset boxes for every group, so onSubMenuButtonClicked must
// call this before it shows the one that belongs to the checked sizing button.
void SystemAuxUOCScreen::showGroupPanels() {
    const bool output = m_iCurrentSubMenu == SubMenuOutputProcess;
    for (QWidget* w : {static_cast<QWidget*>(m_pOutputPanel), static_cast<QWidget*>(m_pOutputBox),
                       static_cast<QWidget*>(m_pProcessPanel), static_cast<QWidget*>(m_pProcessBox),
                       static_cast<QWidget*>(m_pOutputStatusPanel)})
        w->setVisible(output);
    for (UCOutput* drawing : m_outputDrawings)
        drawing->hide();
    if (UCOutput* drawing = m_outputDrawings.value(m_iOutputIndex); drawing != nullptr)
        drawing->setVisible(output);
    // Sizing and colour correction share this panel; only its title changes between them.
    m_pSizingPanel->setVisible(!output);
    m_pQuickAdjustPanel->hide();
    m_pQuickAdjustBox->hide();
    m_pMaskPresetsBox->hide();
    // Colour correction leaves the sizing buttons as they are: its own buttons, raised above them, cover them.
    if (m_iCurrentSubMenu != SubMenuColorCorrect)
        m_pSizingBox->setVisible(m_iCurrentSubMenu == SubMenuSizingScaling);
    m_pColorBox->setVisible(m_iCurrentSubMenu == SubMenuColorCorrect);
    if (m_iCurrentSubMenu == SubMenuSizingScaling)
        m_pSizingPanel->setText(QStringLiteral("Sizing and Scaling"));
    else if (m_iCurrentSubMenu == SubMenuColorCorrect)
        m_pSizingPanel->setText(QStringLiteral("Color Correction"));
}

// The group comes from the tag of the button that sent the signal, so a direct call does nothing.
// The knob page starts at KnobsNone and is then derived from whichever button is still checked in
// the new group; with none checked it stays KnobsNone.
void SystemAuxUOCScreen::onSubMenuButtonClicked(bool) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    m_eBinding = KnobsNone;
    m_iCurrentSubMenu = button->tag().toInt();
    updateHToolBarShown();
    showGroupPanels();
    const auto checked = [](ToolBox* box, int index) {
        TouchButton* b = box->buttons().value(index);
        return b != nullptr && b->isChecked();
    };
    if (m_iCurrentSubMenu == SubMenuOutputProcess) {
        // The motion button must be visible as well as checked, since a hidden button can still be
        // checked. When it does not count, flicker is tried next, then sharpness.
        TouchButton* motion = processButton(ProcessMotionButton);
        if (motion != nullptr && motion->isVisible() && motion->isChecked())
            m_eBinding = ProcessMotionThreshold;
        else if (checked(m_pProcessBox, ProcessFlickerButton))
            m_eBinding = ProcessFlicker;
        else if (checked(m_pProcessBox, ProcessSharpnessButton))
            m_eBinding = ProcessSharpness;
    } else if (m_iCurrentSubMenu == SubMenuSizingScaling) {
        // The first sizing button serves two knob pages, and the tool bar's custom aspect button
        // decides between them.
        TouchButton* custom = toolBarButton(ToolBarCustomAspect);
        if (checked(m_pSizingBox, 0)) {
            m_eBinding = custom != nullptr && custom->isChecked() ? OutputCustomAspect : OutputWindowSizePos;
            m_pQuickAdjustPanel->setText(QStringLiteral("Quick Adjust"));
            m_pQuickAdjustPanel->show();
            m_pQuickAdjustBox->show();
        } else if (checked(m_pSizingBox, 1)) {
            m_eBinding = SourceWindowSizePos;
        } else if (checked(m_pSizingBox, 2)) {
            m_eBinding = OutputMask;
            m_pQuickAdjustPanel->setText(QStringLiteral("Mask Presets"));
            m_pQuickAdjustPanel->show();
            m_pMaskPresetsBox->show();
        }
    } else if (m_iCurrentSubMenu == SubMenuColorCorrect) {
        // Button tags 0 to 3 are added to ColorBrightContrastGamma, so tag 2 selects the second
        // binding after it. The four colour bindings must stay consecutive and in the order of the
        // buttons.
        for (int tag = 0; tag < 4; ++tag) {
            if (checked(m_pColorBox, tag)) {
                m_eBinding = static_cast<KnobsBarBinding>(ColorBrightContrastGamma + tag);
                break;
            }
        }
    }
    setUpCurrentLook();
}

// Sorts the reports by property, and the order of the tests matters: the output format concerns
// the page whatever the device, colour reports go to their own handler, offsets go to the advanced
// page, and only the rest are matched against this page's slot and output.
void SystemAuxUOCScreen::slotFrameValueChanged(QString device, QString property, QString value) {
    if (property == QLatin1String(prop::OS_Format)) {
        ISBCDataInterface* data = GetDUZData();
        // The reported value is not used here; the format is read from the data interface, and a
        // missing one counts as not interlaced.
        VideoFormatContainer* format = data != nullptr ? data->getOutputFormat() : nullptr;
        m_bOutputFormatInterlaced = format != nullptr && format->IsInterlaced();
        updateUOCBtnStateForFormat();
        windowRefitted();
        m_pAdvancedScreen->slotFrameValueChanged(device, property, value);
        return;
    }
    const bool color = property.startsWith(QLatin1String(prop::OCC_));
    if (!color && !property.startsWith(QLatin1String(prop::UOC)))
        return;
    if (color) {
        handleValueChangedColorProperties(device, property, value);
        setUpKnobsToolBar();
        return;
    }
    if (property == QLatin1String(prop::UOC_HOffset) || property == QLatin1String(prop::UOC_SDIVOffset)) {
        m_pAdvancedScreen->slotFrameValueChanged(device, property, value);
        return;
    }
    // The device reads "module slot number". With fewer than three parts the report matches no
    // output. The record is looked up for the reported output, not the bound one, so the other
    // outputs' records are kept current too.
    const QStringList parts = device.split(QLatin1Char(' '));
    bool forThis = false;
    CardUOCChannelInfo* output = nullptr;
    if (parts.size() >= 3) {
        const int slot = parts[1].toInt();
        const int number = parts[2].toInt();
        forThis = slot == m_eSlot && number == m_iOutputNumber;
        ISBCDataInterface* data = GetDUZData();
        if (data != nullptr && number >= 1 && number <= 2)
            output = data->getUOCMapPointer(static_cast<SlotNumber>(slot), static_cast<unsigned char>(number));
    }
    const int number = value.toInt();
    if (property == QLatin1String(prop::UOCW_Window)) {
        if (forThis) {
            handleValueChangedWindowProperties(property);
            updateTable();
            setUpCurrentLook();
        }
        return;
    }
    if (property == QLatin1String(prop::UOC_Format)) {
        if (!forThis)
            return;
        updateTable();
        // The converter's own format: the cache has refitted its windows to it, as to a new output format.
        windowRefitted();
        updateUOCBtnStateForFormat();
        updateUOCConnectorStateForFormat();
        setUpHorizontalToolBar();
        m_pAdvancedScreen->slotFrameValueChanged(device, property, value);
        return;
    }
    // Stored for whichever output reported it, with any non-zero number counting as true; only the
    // bound output refreshes its buttons.
    if (property == QLatin1String(prop::UOC_DeintStatus)) {
        if (output != nullptr)
            output->bDeinterlaceStatus = number != 0;
        if (forThis)
            updateUOCBtnStateForFormat();
        return;
    }
    const UOCCachedSetting* setting = nullptr;
    for (const UOCCachedSetting& row : kUOCCachedSettings)
        if (property == QLatin1String(row.property))
            setting = &row;
    if (setting == nullptr)
        return;
    // The store runs even when the report is for another output. A repeated value clears forThis
    // and ends the handling, which spares the page a needless refresh. Without a record nothing is
    // compared and the report goes on to the page.
    if (output != nullptr && !setting->store(*output, number))
        forThis = false;
    if (!forThis)
        return;
    // The index links the two lists: entry i of kUOCProcessReports sets entry i of
    // m_listProcessProperties, so both must keep the same order.
    for (int i = 0; i < static_cast<int>(std::size(kUOCProcessReports)); ++i) {
        if (property == QLatin1String(kUOCProcessReports[i])) {
            m_listProcessProperties.at(i)->setValue(number);
            setUpKnobsToolBar();
            return;
        }
    }
    const bool outputGroup = m_iCurrentSubMenu == SubMenuOutputProcess;
    if (property == QLatin1String(prop::UOC_DeInterlace)) {
        updateValueButtons();
        updateUOCBtnStateForFormat();
    } else if (property == QLatin1String(prop::UOC_HD15SyncType)) {
        // A number outside the AnalogType enumeration leaves the shown type as it was, though the
        // tool bar is still set up again.
        const EnumValue type(QStringLiteral("AnalogType"), number);
        if (EnumValue::isValid(type)) {
            m_evAnalogType = type;
            if (outputGroup)
                updateAnalogSyncEnumDisplayValue();
        }
        setUpHorizontalToolBar();
    } else {
        // Only the two sync polarities are left by this point, so anything that is not the HD15
        // one is taken as DVI. A new row in kUOCCachedSettings needs its own branch before this
        // one, or it would be stored as a DVI polarity.
        const bool hd15 = property == QLatin1String(prop::UOC_HD15SyncPolarity);
        const EnumValue polarity(QStringLiteral("DVISync"), number);
        if (!EnumValue::isValid(polarity))
            return;
        (hd15 ? m_evAnalogSync : m_evDVISync) = polarity;
        // The member is updated in every group, but the button is written only while the output
        // group is showing.
        if (TouchButton* button = toolBarButton(hd15 ? ToolBarAnalogSync : ToolBarDVISync); button && outputGroup)
            button->setValue(QVariant(polarity));
    }
}

void SystemAuxUOCScreen::windowRefitted() {
    // The cache has refitted the windows to a new format: the knobs start from them, and an entry typed for the old
    // windows ends unsent.
    updateAllWindowProperties();
    // Must follow the window update, so that the knobs are set up from the refitted values. The
    // knob bar is told to drop its entry only while this page is the active menu.
    setUpKnobsToolBar();
    if (KnobsToolBar* knobs = knobsToolbar(); knobs != nullptr && _activeMenuScreen == this)
        knobs->valuesRefitted();
}

bool SystemAuxUOCScreen::outputCardRuns() const {
    return UOCSetupBase::outputCardRuns(m_eSlot);
}

// An invalid QVariant stands for no selection when the card in the bound slot is not running.
QVariant SystemAuxUOCScreen::selectedItem() const {
    return outputCardRuns() ? QVariant(m_strDevice) : QVariant();
}

// The output list is rebuilt for any output card slot, even while the page is hidden. The leaving
// note is put up only when the change concerns the bound slot, this page is the active menu and
// the card no longer runs.
void SystemAuxUOCScreen::slotCardStatusChanged(SlotNumber slot) {
    if (GetDUZData() == nullptr)
        return;
    if (slot >= kUOCFirstSlot && slot <= kUOCLastSlot)
        setupUOCList();
    if (slot != m_eSlot || _activeMenuScreen != this || outputCardRuns())
        return;
    putUpLeavingNote(
        QStringLiteral("The card in Slot %1 is no longer valid.\nExiting setup menu.").arg(static_cast<int>(slot)),
        QStringLiteral("Invalid card in Slot"), QString::fromLatin1(getMenuScreen(MENU_SYSTEM_OUT_SETUP)));
}
