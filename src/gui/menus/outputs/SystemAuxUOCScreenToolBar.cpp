// The output converter page's actions on the output as a whole: the bottom tool bars with the sync settings and the
// aspect ratio, copying and restoring settings, the format and copy pickers, the advanced page, and the connector
// and button states that follow the output's format.
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CardUOCChannelInfo.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/PopUpOutputFormat.h"
#include "gui/controls/UCOutput.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/outputs/SystemAuxUOCAdvScreen.h"
#include "gui/menus/outputs/SystemAuxUOCScreen.h"
#include "gui/shell/MenuTable.h"
#include "model/WindowGeometry.h"

#include <utility>

namespace {

constexpr int kUOCToolFirstSlot = 11, kUOCToolLastSlot = 13, kUOCToolOutputs = 2;
// The connector state that makes setUpHorizontalToolBar hide the sync buttons belonging to that
// connector.
constexpr int kUOCToolUnusable = 4;

// Output-card outputs in slot and output order: calls `visit(slot, output, record)` for each present card's output
// until it answers true.
template <class Visit> void uocToolForEachOutput(ISBCDataInterface& data, Visit visit) {
    // Slots 11 to 13 with two outputs make at most six visits. Outputs count from 1 here, while
    // m_iOutputIndex counts from 0. The record is passed on untested, so a visitor has to check it
    // for null.
    for (int slot = kUOCToolFirstSlot; slot <= kUOCToolLastSlot; ++slot) {
        const SlotNumber number{slot};
        if (data.getCardType(number) != MODULE_UNIVERSAL_OUTPUT)
            continue;
        for (int output = 1; output <= kUOCToolOutputs; ++output)
            if (visit(slot, output, data.getUOCMapPointer(number, static_cast<unsigned char>(output))))
                return;
    }
}

} // namespace

MenuScreen::ButtonData* SystemAuxUOCScreen::getHorizToolBarData(int* size) {
    return UOCSetupBase::getHorizToolBarData(size);
}

// The buttons are set up for the current data first and the values written afterwards, so that the
// values land on the refreshed buttons. The values come from the page's members, which are kept up
// to date even while another sub menu is shown.
void SystemAuxUOCScreen::updateHToolBarShown() {
    HorizontalToolBar* bar = hToolBar();
    if (bar == nullptr)
        return;
    int count = 0;
    ButtonData* data = getHorizToolBarData(&count);
    updateToolBarButtons(bar, data, count);
    if (m_iCurrentSubMenu == SubMenuSizingScaling) {
        toolBarButton(ToolBarAspectRatio)->setValue(QVariant(m_evAspectRatio));
    } else if (m_iCurrentSubMenu == SubMenuOutputProcess) {
        toolBarButton(ToolBarDVISync)->setValue(QVariant(m_evDVISync));
        toolBarButton(ToolBarAnalogSync)->setValue(QVariant(m_evAnalogSync));
        updateAnalogSyncEnumDisplayValue();
    }
}

// Decides which buttons are visible and leaves their values to updateHToolBarShown. In the output
// sub menu the connectors decide; in the sizing sub menu the knob binding and the aspect ratio do.
void SystemAuxUOCScreen::setUpHorizontalToolBar() {
    if (hToolBar() == nullptr)
        return;
    if (m_iCurrentSubMenu == SubMenuOutputProcess) {
        UCOutput* drawing = m_outputDrawings.value(m_iOutputIndex);
        if (drawing == nullptr)
            return;
        // The second output's connectors are numbered in reverse: HD15 is 0 and DVI is 1 on the
        // first output, 5 and 4 on the second. updateUOCConnectorStateForFormat uses the same
        // numbers.
        const bool first = m_iOutputIndex == 0;
        const bool hd15 = drawing->getConnectorState(first ? 0 : 5) != kUOCToolUnusable;
        const bool dvi = drawing->getConnectorState(first ? 1 : 4) != kUOCToolUnusable;
        toolBarButton(ToolBarAnalogType)->setVisible(hd15);
        // Sync polarity needs two things: a usable HD15 connector and the H/V sync type. With
        // another sync type the type button stays and this one goes.
        toolBarButton(ToolBarAnalogSync)->setVisible(hd15 && m_evAnalogType.value() == kAnalogTypeHVSync);
        toolBarButton(ToolBarDVISync)->setVisible(dvi);
        return;
    }
    if (m_iCurrentSubMenu != SubMenuSizingScaling)
        return;
    TouchButton* aspect = toolBarButton(ToolBarAspectRatio);
    TouchButton* custom = toolBarButton(ToolBarCustomAspect);
    const bool isCustom = m_evAspectRatio.value() == 0;
    // The ratio may have become a fixed one while the custom knob was in use. The binding then
    // falls back to size and position, and it must do so before the test below, which shows the
    // aspect buttons by binding.
    if (m_eBinding == OutputCustomAspect && !isCustom) {
        m_eBinding = OutputWindowSizePos;
        m_pResetButton->show();
    }
    if (m_eBinding == OutputWindowSizePos || m_eBinding == OutputCustomAspect) {
        aspect->show();
        custom->setVisible(isCustom);
        if (!isCustom)
            custom->setChecked(false, true);
        return;
    }
    aspect->hide();
    // With a custom ratio the button is hidden but keeps its pressed state, which
    // onSizingButtonClicked reads to restore the custom knob. With a fixed ratio it is released.
    if (!isCustom)
        custom->setChecked(false, true);
    custom->hide();
}

void SystemAuxUOCScreen::onHorizToolBarClicked() {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    switch (button->tag().toInt()) {
    case ToolBarBack:
        DUZUtilities::ShowMenu(QString::fromLatin1(getMenuScreen(MENU_SYSTEM_OUT_SETUP)), nullptr);
        break;
    case ToolBarCopy:
        m_pCopyPopup->show();
        m_pCopyPopup->raise();
        // The popup receives the device and the rows as they are at this moment, so a later change
        // of either can be noticed.
        m_pCopyPopup->setOpenedFor(openedForCopyTargets());
        break;
    case ToolBarRestore:
        // No confirmation: the frame restores the output and reports every setting back.
        if (CardUOCChannelInfo* output = record())
            output->window.resetAll();
        DUZUtilities::FrameSetValue(m_strDevice, QString::fromLatin1(prop::UOC_ResetSettings), QString());
        break;
    case ToolBarCustomAspect:
        if (m_iCurrentSubMenu != SubMenuSizingScaling)
            break;
        // The pressed state switches between the one custom aspect knob and the four window knobs;
        // setUpCurrentLook() then shows the new binding.
        m_eBinding = button->isChecked() ? OutputCustomAspect : OutputWindowSizePos;
        setUpCurrentLook();
        break;
    default:
        break;
    }
}

// Output settings are sent straight to the frame, while an aspect ratio goes through the cached
// window. Choosing an aspect ratio has three outcomes: custom, the ratio the window already has,
// or a real change of size.
void SystemAuxUOCScreen::onHorizToolBarValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr || !EnumValue::isValid(value))
        return;
    const EnumValue member(value.toStringList());
    const int tag = button->tag().toInt();
    if (m_iCurrentSubMenu == SubMenuOutputProcess) {
        // The page shows the new value when the frame reports it back.
        const char* property = tag == ToolBarDVISync      ? prop::UOC_DVISyncPolarity
                               : tag == ToolBarAnalogType ? prop::UOC_HD15SyncType
                               : tag == ToolBarAnalogSync ? prop::UOC_HD15SyncPolarity
                                                          : nullptr;
        // A tag that is none of the three sync buttons leaves the property null, and nothing is
        // sent.
        if (property != nullptr)
            DUZUtilities::FrameSetValue(m_strDevice, QString::fromLatin1(property), member.value());
        return;
    }
    CardUOCChannelInfo* output = record();
    if (m_iCurrentSubMenu != SubMenuSizingScaling || tag != ToolBarAspectRatio || output == nullptr)
        return;
    CMaskWrapperScaled& window = output->window;
    // Custom keeps the window as it is, so nothing goes to the frame. No report is to be expected
    // for it, and the flag, the member and the look are all updated right here.
    if (member.value() == 0) {
        window.setOWinAspectRatioCustomFlag(true);
        m_evAspectRatio = member;
        updateTable();
        setUpCurrentLook();
        return;
    }
    // A fixed ratio resizes the output window, so it is accepted just while the knobs are bound to
    // that window's size and position or to its custom aspect.
    if (m_eBinding != OutputWindowSizePos && m_eBinding != OutputCustomAspect)
        return;
    unsigned int ratio = 0;
    window.getOWinAspectRatio(&ratio);
    // The mapping answers the member's index.
    if (getEnumValueForAspectRatio(static_cast<int>(ratio)).toInt() == member.value()) {
        window.setOWinAspectRatioCustomFlag(false);
        m_eBinding = OutputWindowSizePos;
        m_evAspectRatio = member;
        updateTable();
        setUpCurrentLook();
        return;
    }
    // The aspect ratio shown follows when the frame reports the window back.
    if (processSizePosAspectRatio(&window, member))
        sendWindowPropertyMessage(&window, knobDevice(), prop::UOCW_Window);
}

void SystemAuxUOCScreen::onOutputButtonClicked(bool) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr)
        return;
    // The buttons of this box open something and don't stay down, so they are released at once.
    // The knobs are unbound as well, whichever button was pressed.
    m_pProcessBox->uncheckAllButtons();
    m_eBinding = KnobsNone;
    if (button->tag().toInt() == OutputFormatButton && m_pFormatPopup->rowCount() > 0) {
        // A negative row means the current format is not in the list, and the first row is
        // selected instead. A row past the end leaves the selection alone, and the popup still
        // opens.
        const int row = getCurrentOutputIndex();
        if (row < m_pFormatPopup->rowCount())
            m_pFormatPopup->selectRow(row < 0 ? 0 : row, true);
        m_pFormatPopup->show();
        m_pFormatPopup->raise();
    } else if (button->tag().toInt() == OutputAdvancedButton) {
        // The advanced page is told its slot, output and module before it becomes visible, so it
        // doesn't appear with the settings of another output.
        m_pAdvancedScreen->initializeMenu(m_eSlot, m_iOutputIndex, m_eModule);
        m_pAdvancedScreen->setVisible(true);
    }
    setUpCurrentLook();
}

int SystemAuxUOCScreen::getCurrentOutputIndex() {
    return UOCSetupBase::getCurrentOutputIndex(record());
}

void SystemAuxUOCScreen::onFormatAcceptButtonClicked(QVariant rowIndex) {
    // value() gives an empty name for a row that is not in the list, and the test below then sends
    // nothing.
    const QString name = m_compatibleFormats.value(rowIndex.toInt());
    if (!name.isEmpty())
        DUZUtilities::FrameSetValue(m_strDevice, QString::fromLatin1(prop::UOC_Format), name);
}

// Collects the outputs whose settings can be copied here, in slot and output order. With cards in
// all three slots and the page on slot 12 output 1, the rows are 11/1, 11/2, 12/2, 13/1 and 13/2.
void SystemAuxUOCScreen::setupUOCList() {
    ISBCDataInterface* data = GetDUZData();
    if (m_eSlot == 0 || data == nullptr)
        return;
    m_copyTargets.clear();
    uocToolForEachOutput(*data, [this](int slot, int output, CardUOCChannelInfo* channel) {
        // Leaves out the page's own output and those without a record. The visitor answers false
        // so that the walk goes on to the last output.
        if ((slot != m_eSlot || output != m_iOutputNumber) && channel != nullptr)
            m_copyTargets.append({SlotNumber{slot}, output});
        return false;
    });
    // The names have to go along with the targets, as both are read by the same row number. The
    // popup's table is not resized in this case.
    if (m_copyTargets.isEmpty()) {
        m_copyNames.clear();
        return;
    }
    m_pCopyPopup->setTableSize(static_cast<int>(m_copyTargets.size()), 1);
    showCopyNames();
}

// Rebuilds the names without touching m_copyTargets, which is why it can serve both a new list and
// a rename.
void SystemAuxUOCScreen::showCopyNames() {
    ISBCDataInterface* data = GetDUZData();
    if (data == nullptr || m_pCopyPopup == nullptr)
        return;
    m_copyNames.clear();
    for (const CopyTarget& target : std::as_const(m_copyTargets)) {
        const CardUOCChannelInfo* channel =
            data->getUOCMapPointer(target.slot, static_cast<unsigned char>(target.output));
        // A missing record still adds an empty name. Skipping it would shift the later names onto
        // the wrong rows; the accept handler refuses a row with an empty name.
        m_copyNames.append(channel != nullptr ? channel->sAuxName : QString());
    }
    for (int row = 0; row < m_copyNames.size(); ++row) {
        QStringList texts{m_copyNames.at(row)};
        m_pCopyPopup->setRowText(row, &texts);
    }
}

// Writes the rows as text, for example "11 2,12 1". Names are left out, so two texts are equal
// when the same outputs stand in the same order.
QString SystemAuxUOCScreen::copyTargetsText() const {
    QStringList rows;
    for (const CopyTarget& target : m_copyTargets)
        rows.append(QStringLiteral("%1 %2").arg(static_cast<int>(target.slot)).arg(target.output));
    return rows.join(QLatin1Char(','));
}

OpenedFor SystemAuxUOCScreen::openedForCopyTargets() {
    const QString device = m_strDevice;
    const QString targets = copyTargetsText();
    // The device and row text are captured by value and compared with the page's present state
    // when the function is called. A closed page, another device or changed rows give no value.
    // QPointer turns null when the page is destroyed, so the first test must come before any use
    // of it.
    return OpenedFor(device + QLatin1Char('|') + QLatin1String(prop::UOC_CopySettings),
                     [page = QPointer<SystemAuxUOCScreen>(this), device, targets]() -> std::optional<QVariant> {
                         if (page == nullptr || page->m_strDevice != device || page->copyTargetsText() != targets)
                             return std::nullopt;
                         return QVariant(targets);
                     });
}

void SystemAuxUOCScreen::onAuxNameReported(QString, QString property, QString) {
    // A rename keeps the rows: the open list shows the new name on the row of the same output.
    if (property == QLatin1String(prop::AUX_OutCardName))
        showCopyNames();
}

// The row number is looked up in m_copyTargets, so the rows shown must be those of the current
// list. A row for slot 12 output 2 sends "3 12 2". Rows outside the list or without a name are
// ignored.
void SystemAuxUOCScreen::onCopyUOCSettingsAcceptButtonClicked(QVariant rowIndex) {
    const int row = rowIndex.toInt();
    if (row < 0 || row >= m_copyTargets.size() || m_copyNames.value(row).isEmpty())
        return;
    // The output the row shows, whatever its name: two of the same name stay two rows.
    const CopyTarget& target = m_copyTargets.at(row);
    DUZUtilities::FrameSetValue(m_strDevice, QString::fromLatin1(prop::UOC_CopySettings),
                                QStringLiteral("3 %1 %2").arg(static_cast<int>(target.slot)).arg(target.output));
}

// Updates the drawings of both outputs of the card, not just the one the page shows. A missing
// record is passed on as null. The first two numbers are the connectors that
// setUpHorizontalToolBar asks about.
void SystemAuxUOCScreen::updateUOCConnectorStateForFormat() {
    for (int output = 1; output <= kUOCToolOutputs; ++output) {
        ISBCDataInterface* data = GetDUZData();
        CardUOCChannelInfo* channel =
            data != nullptr ? data->getUOCMapPointer(m_eSlot, static_cast<unsigned char>(output)) : nullptr;
        if (output == 1)
            setConnectorStatesForFormat(m_outputDrawings.value(0), 0, 1, 2, channel);
        else
            setConnectorStatesForFormat(m_outputDrawings.value(1), 5, 4, 3, channel);
    }
}

// Applies the current output's format to the buttons. The tool bar step reads the connector states
// from the drawing, so updateUOCConnectorStateForFormat has to run first for a new format to show
// there.
void SystemAuxUOCScreen::updateUOCBtnStateForFormat() {
    CardUOCChannelInfo* output = record();
    if (output == nullptr)
        return;
    // Both conditions must hold: an interlaced output format alone doesn't enable the buttons
    // while the record's deinterlace status is off.
    setDeInterlaceButtonsAllowed(m_bOutputFormatInterlaced && output->bDeinterlaceStatus);
    setupFlickerStateForFormat(output->format.IsInterlacedOrPsF());
    setupAnalogStateForFormat(output->format.IsSDFormat());
    if (m_iCurrentSubMenu == SubMenuOutputProcess)
        setUpHorizontalToolBar();
}
