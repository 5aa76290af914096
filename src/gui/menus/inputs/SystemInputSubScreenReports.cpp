// The connector sub-screen follows the frame: its reports for this connector, the cached input values and the
// refresh of the knob properties and value buttons from the cache, which the window has updated before they arrive.
#include "foundation/Property.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CRectangle.h"
#include "gui/controls/CardInputInfo.h"
#include "gui/controls/HorizontalToolBar.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/inputs/SystemInputSubScreen.h"
#include "gui/shell/messages/MessageWindow.h"
#include "model/WindowGeometry.h"

#include <QDebug>

namespace {

// What a report for this connector does to the page.
enum InputSubReportAction {
    kInputSubRepSetColor,        // a colour property takes the value
    kInputSubRepSetGamma,        // the gamma property takes the value as a real
    kInputSubRepSetCapture,      // a capture property takes the value
    kInputSubRepValueButtons,    // the value buttons follow the cache
    kInputSubRepProcessButtons,  // the value buttons, then the buttons the format allows
    kInputSubRepFormat,          // the timing figures, the table, the value buttons and the allowed buttons
    kInputSubRepNativeWindow,    // the window properties follow the cache
    kInputSubRepUniversalWindow, // the same, and the tool bar's aspect ratio
    kInputSubRepEDID,            // the EDID format name is kept
    kInputSubRepSyncStatus,      // the table, the value buttons and the allowed buttons
};
// One row pairs a property name with the step its report triggers. The index matters to the
// colour, gamma and capture actions alone; the other rows carry 0 as filler and
// onSlotFrameValueChanged() never reads it for them.
struct InputSubReportRow {
    const char* property;
    InputSubReportAction action;
    int index; // the colour or capture property
};
// The index is a position in m_listColorProperties or m_listCaptureProperties, so it follows the
// order of those lists and not the order of these rows: contrast is 1, gamma 2 and red brightness
// 3. Reordering either list means renumbering here.
const InputSubReportRow kInputSubRepReportRows[] = {
    {prop::INV_Brightness, kInputSubRepSetColor, 0},
    {prop::INV_RedBrightness, kInputSubRepSetColor, 3},
    {prop::INV_GreenBrightness, kInputSubRepSetColor, 4},
    {prop::INV_BlueBrightness, kInputSubRepSetColor, 5},
    {prop::INV_Contrast, kInputSubRepSetColor, 1},
    {prop::INV_RedContrast, kInputSubRepSetColor, 6},
    {prop::INV_GreenContrast, kInputSubRepSetColor, 7},
    {prop::INV_BlueContrast, kInputSubRepSetColor, 8},
    {prop::INV_Hue, kInputSubRepSetColor, 9},
    {prop::INV_Saturation, kInputSubRepSetColor, 10},
    {prop::INV_Gamma, kInputSubRepSetGamma, 2},
    {prop::INV_Colorspace, kInputSubRepValueButtons, 0},
    {prop::INC_One2OneSampling, kInputSubRepProcessButtons, 0},
    {prop::INC_PulldownComp, kInputSubRepProcessButtons, 0},
    {prop::INC_AutoAcq, kInputSubRepProcessButtons, 0},
    {prop::INC_DeInterlace, kInputSubRepProcessButtons, 0},
    {prop::INC_Format, kInputSubRepFormat, 0},
    {prop::INC_NIC_Window, kInputSubRepNativeWindow, 0},
    {prop::INC_UIC_Window, kInputSubRepUniversalWindow, 0},
    {prop::INC_Sharpness, kInputSubRepSetCapture, 6},
    {prop::INC_FLicker, kInputSubRepSetCapture, 7},
    {prop::INC_MotionThreshold, kInputSubRepSetCapture, 8},
    {prop::INC_SamplingPhase, kInputSubRepSetCapture, 0},
    {prop::INC_EDIDFormat, kInputSubRepEDID, 0},
    {prop::INC_SyncStatus, kInputSubRepSyncStatus, 0},
};

// Cached input values: the name, the active connector, the frame-sync mode and the hardware's choice in Auto.
constexpr int kInputSubRepElementName = 1, kInputSubRepElementActiveConnector = 7, kInputSubRepElementSyncMode = 16,
              kInputSubRepElementHwSyncMode = 17;
// m_listWindowProperties is addressed by position: 0 to 3 hold the output window, 4 to 7 the input
// window, 8 to 11 the mask edges and 12 the aspect ratio. The update methods below rely on that
// layout.
constexpr int kInputSubRepMaskFirst = 8, kInputSubRepAspectIndex = 12;
// Position of the aspect ratio button in the horizontal tool bar, the same place
// onUICSizingButtonClicked() looks it up.
constexpr int kInputSubRepAspectRatioButton = 2;

} // namespace

// Sorts a report in three steps: the output format first, then the device and prefix filter, then
// the table row. Colour and capture numbers come straight from the report text, while buttons,
// table and window properties are read again from the cache, so the cache must already hold the
// new value.
void SystemInputSubScreen::onSlotFrameValueChanged(QString dev, QString propertyName, QString value) {
    // Without a positive slot number the page stands for no card, and no report can concern it.
    if (m_iSlot <= 0)
        return;
    // This test has to stay ahead of the device comparison, because an output format report counts
    // here whichever device it names. Below that comparison it would be dropped unless it named
    // this connector's device.
    if (propertyName == QLatin1String(prop::OS_Format)) {
        // The cache has refitted the connector's window to the new output format, as on its own format: the window
        // knobs start from that window.
        updateAllSizeScaleProperties();
        setUpKnobsToolBar();
        // The bar is told about refitted values after setUpKnobsToolBar() has run, and just when
        // this page is the active menu screen. An inactive page still refreshes its properties.
        if (KnobsToolBar* knobs = knobsToolbar(); knobs != nullptr && _activeMenuScreen == this)
            knobs->valuesRefitted();
        return;
    }
    if (dev.compare(m_strDevice, Qt::CaseInsensitive) != 0)
        return;
    // The prefix is kept as a flag because it decides what happens to a name without a row: an
    // unlisted colour property redraws the knobs, an unlisted connector property ends here.
    const bool colour = propertyName.startsWith(QLatin1String(prop::INV_));
    if (!colour && !propertyName.startsWith(QLatin1String(prop::INC_)))
        return;
    const InputSubReportRow* row = nullptr;
    // The search does not stop at a match, so if a name were entered twice the later row would
    // win. Keep the names in the table unique.
    for (const InputSubReportRow& r : kInputSubRepReportRows)
        if (propertyName == QLatin1String(r.property))
            row = &r;
    if (row == nullptr) {
        // Another colour value still redraws the knobs; another connector value is not this page's.
        if (colour)
            setUpKnobsToolBar();
        return;
    }
    // A value that is no number reads as 0.
    const int integer = value.toInt();
    // Actions that read the cache ignore the parsed number; it serves the colour and capture
    // properties.
    switch (row->action) {
    case kInputSubRepSetColor:
    case kInputSubRepSetCapture:
        (row->action == kInputSubRepSetColor ? m_listColorProperties : m_listCaptureProperties)
            .at(row->index)
            ->setValue(integer);
        setUpKnobsToolBar();
        return;
    case kInputSubRepSetGamma:
        m_listColorProperties.at(row->index)->setValue(value.toDouble());
        setUpKnobsToolBar();
        return;
    case kInputSubRepValueButtons:
        updateValueButtons();
        setUpKnobsToolBar();
        return;
    // The value buttons come first because adjustUICBtnStateForFormat() reads the 1:1 sampling and
    // de-interlace holders that updateValueButtons() has just filled. In the opposite order the
    // sample phase and motion buttons would follow the previous state.
    case kInputSubRepProcessButtons:
        updateValueButtons();
        adjustUICBtnStateForFormat();
        return;
    // A new format touches nearly the whole page. The window properties are renewed before the
    // knobs and the tool bar are set up from them, and the value holders before the allowed
    // buttons are worked out.
    case kInputSubRepFormat:
        updateTiming();
        // The cache has fitted the window to the new active size: the window knobs start from that window.
        updateAllSizeScaleProperties();
        updateTable();
        updateValueButtons();
        adjustUICBtnStateForFormat();
        setUpKnobsToolBar();
        setUpHorizontalToolBar();
        if (KnobsToolBar* knobs = knobsToolbar(); knobs != nullptr && _activeMenuScreen == this)
            knobs->valuesRefitted();
        return;
    case kInputSubRepNativeWindow:
        updateAllSizeScaleProperties();
        setUpKnobsToolBar();
        return;
    // Differs from the native window by the tool bar step, since updateAllSizeScaleProperties()
    // may have changed the aspect ratio member for a universal input.
    case kInputSubRepUniversalWindow:
        updateAllSizeScaleProperties();
        setUpKnobsToolBar();
        setUpHorizontalToolBar();
        return;
    // The name is just stored; nothing on the page is redrawn for it.
    case kInputSubRepEDID:
        m_strEDIDFormat = value;
        return;
    case kInputSubRepSyncStatus:
        updateTable();
        updateValueButtons();
        adjustUICBtnStateForFormat();
        return;
    }
}

// The value buttons show a pick at once, the cache only what the frame reported: a pick it never took gives way to
// that.
void SystemInputSubScreen::takeControllerState() {
    if (m_iSlot > 0)
        updateValueButtons();
}

// Copies the cached state of this connector into the holders and from there to the buttons. A
// native input has just its sync button to follow; otherwise the record of the page's connector
// type is used, even if another connector is active. A missing cache, input or record leaves the
// buttons as they are.
void SystemInputSubScreen::updateValueButtons() {
    ISBCDataInterface* data = GetDUZData();
    CardInputInfo* input = data != nullptr
                               ? data->getInputMapPointer(static_cast<SlotNumber>(m_iSlot),
                                                          static_cast<unsigned char>(m_iConnector), MODULE_NONE)
                               : nullptr;
    if (input == nullptr)
        return;
    if (m_eModuleType == MODULE_NATIVE_INPUT) {
        updateSyncButton(input->iFrameSyncMode);
        return;
    }
    CardConnectorInfo* record = input->GetCardConnectorInfo(m_iConnectorType);
    if (record == nullptr)
        return;
    // A state outside its enumeration leaves the page's value as it was.
    const auto take = [](EnumValue& holder, const char* name, int member) {
        // The candidate is built first and tested before it replaces the holder, so an unknown
        // number from the cache cannot overwrite a valid member.
        const EnumValue candidate(QString::fromLatin1(name), member);
        if (EnumValue::isValid(QVariant(candidate)))
            holder = candidate;
    };
    take(m_evAutoAcquire, "InputOnOff", record->iAutoAcq);
    take(m_evOneToOneSample, "InputOnOff", record->iOne2OneSampling);
    take(m_evPulldownComp, "InputOnOff", record->iPulldownComp);
    take(m_evDeInterlace, "DeInterlace", record->iDeInterlace);
    take(m_evColorSpace, "Color", record->colorInfo.colorSpace);
    // The positions equal the button tags, so they must move together with the capture and process
    // button tables: 0, 3 and 4 in the capture box, 2 and 3 in the process box.
    const std::pair<TouchButton*, const EnumValue*> buttons[] = {{m_pCaptureBox->buttons().at(0), &m_evAutoAcquire},
                                                                 {m_pCaptureBox->buttons().at(3), &m_evColorSpace},
                                                                 {m_pCaptureBox->buttons().at(4), &m_evOneToOneSample},
                                                                 {m_pProcessBox->buttons().at(2), &m_evPulldownComp},
                                                                 {m_pProcessBox->buttons().at(3), &m_evDeInterlace}};
    // The button gets the holder's member number. A holder that refused its candidate puts its
    // earlier member back on the button.
    for (const auto& [button, holder] : buttons)
        button->setValue(holder->value());
}

// Brings the window properties in line with the cached wrapper. The mask applies to native and
// universal inputs alike; the output and input windows and the aspect ratio are refreshed for a
// universal input alone.
void SystemInputSubScreen::updateAllSizeScaleProperties() {
    updateMaskProperties();
    CMaskWrapperUIC* wrapper = m_eModuleType == MODULE_UNIVERSAL_INPUT ? GetMaskWrapperUIC() : nullptr;
    if (wrapper == nullptr)
        return;
    updateOwinandIwinProperties(wrapper);
    updateOwinAspectRatio(wrapper);
}

// Picks the wrapper by module type; whatever is not native is treated as universal. A null wrapper
// ends in the overload below without changing a property.
void SystemInputSubScreen::updateMaskProperties() {
    if (m_eModuleType == MODULE_NATIVE_INPUT)
        updateMaskProperties(GetMaskWrapperNIC());
    else
        updateMaskProperties(GetMaskWrapperUIC());
}

void SystemInputSubScreen::updateMaskProperties(CMaskWrapperUIC* wrapper) {
    if (wrapper == nullptr || !wrapper->isInitialised())
        return;
    // Top, right, bottom, left: the values, then the maxima, then the minima.
    Property* edges[] = {
        m_listWindowProperties.at(kInputSubRepMaskFirst), m_listWindowProperties.at(kInputSubRepMaskFirst + 3),
        m_listWindowProperties.at(kInputSubRepMaskFirst + 1), m_listWindowProperties.at(kInputSubRepMaskFirst + 2)};
    // The three arrays and edges must share one order, because one index runs through them. The
    // property list itself is ordered top 8, bottom 9, left 10, right 11, so i = 1 puts the right
    // edge's value and limits into property 11, not 9.
    const float values[] = {wrapper->getDVEMaskTop(), wrapper->getDVEMaskRight(), wrapper->getDVEMaskBottom(),
                            wrapper->getDVEMaskLeft()};
    const float maxima[] = {wrapper->getDVEMaskTopMax(), wrapper->getDVEMaskRightMax(), wrapper->getDVEMaskBottomMax(),
                            wrapper->getDVEMaskLeftMax()};
    const float minima[] = {wrapper->getDVEMaskTopMin(), wrapper->getDVEMaskRightMin(), wrapper->getDVEMaskBottomMin(),
                            wrapper->getDVEMaskLeftMin()};
    for (int i = 0; i < 4; ++i) {
        edges[i]->setValue(static_cast<double>(values[i]));
        edges[i]->setLimits(static_cast<double>(minima[i]), static_cast<double>(maxima[i]));
    }
}

// Reads both windows in centre-based terms and hands them to one lambda, with 0 as the first
// property of the output window and 4 as that of the input window.
void SystemInputSubScreen::updateOwinandIwinProperties(CMaskWrapperUIC* wrapper) {
    if (wrapper == nullptr || !wrapper->isInitialised())
        return;
    // One window's four properties (H size, V size, H pos, V pos), then its size and position limits; a window that
    // cannot be read skips its limits too.
    const auto refresh = [this](int first, int windowResult, const CRectangle& rect, int sizeResult,
                                const unsigned int(&sizes)[4], int positionResult, const int(&positions)[4],
                                const char* const(&lines)[3]) {
        // A result other than 0 means the read failed. The properties then keep their earlier
        // values and limits, and the false return makes the caller skip the aspect ratio too.
        if (windowResult != 0) {
            qDebug().noquote() << lines[0];
            return false;
        }
        m_listWindowProperties.at(first)->setValue(static_cast<int>(rect.getHSize()));
        m_listWindowProperties.at(first + 1)->setValue(static_cast<int>(rect.getVSize()));
        m_listWindowProperties.at(first + 2)->setValue(rect.getHPos());
        m_listWindowProperties.at(first + 3)->setValue(rect.getVPos());
        // Size and position limits are judged separately, so a failure of one still lets the other
        // through; the failed pair keeps its earlier limits.
        if (sizeResult != 0) {
            qDebug().noquote() << lines[1];
        } else {
            // The four numbers are minimum and maximum of the horizontal size, then of the
            // vertical size. The positions below are laid out the same way.
            m_listWindowProperties.at(first)->setLimits(static_cast<int>(sizes[0]), static_cast<int>(sizes[1]));
            m_listWindowProperties.at(first + 1)->setLimits(static_cast<int>(sizes[2]), static_cast<int>(sizes[3]));
        }
        if (positionResult != 0) {
            qDebug().noquote() << lines[2];
        } else {
            m_listWindowProperties.at(first + 2)->setLimits(positions[0], positions[1]);
            m_listWindowProperties.at(first + 3)->setLimits(positions[2], positions[3]);
        }
        return true;
    };
    const char* const outputLines[] = {"Failed getting center-based Owin rectangle",
                                       "Failed getting Owin size max min limits",
                                       "Failed getting Owin Position max min limits"};
    const char* const inputLines[] = {"Failed getting center-based Iwin rectangle",
                                      "Failed getting Iwin size max min limits",
                                      "Failed getting Iwin Position max min limits"};
    // These buffers serve the output window and then the input window. Leftovers do no harm,
    // because refresh() uses a buffer just when the read that filled it returned 0.
    CRectangle rect;
    unsigned int sizes[4] = {};
    int positions[4] = {};
    int windowResult = wrapper->getOWinCenterBased(&rect);
    int sizeResult = wrapper->getOWinSizeLimitCenterBased(&sizes[0], &sizes[1], &sizes[2], &sizes[3]);
    int positionResult =
        wrapper->getOWinPosLimitCenterBased(&positions[0], &positions[1], &positions[2], &positions[3]);
    // The wrapper gives the ratio in thousandths and the property takes it as a real: 1778 becomes
    // 1.778.
    if (refresh(0, windowResult, rect, sizeResult, sizes, positionResult, positions, outputLines)) {
        unsigned int ratio = 0;
        if (wrapper->getOWinAspectRatio(&ratio) != 0)
            qDebug().noquote() << "Failed getting  Owin aspect ratio";
        else
            m_listWindowProperties.at(kInputSubRepAspectIndex)->setValue(ratio / 1000.0);
    }
    windowResult = wrapper->getIWinCenterBased(&rect);
    sizeResult = wrapper->getIWinSizeLimitCenterBased(&sizes[0], &sizes[1], &sizes[2], &sizes[3]);
    positionResult = wrapper->getIWinPosLimitCenterBased(&positions[0], &positions[1], &positions[2], &positions[3]);
    // The return value is dropped because no further property depends on the input window.
    refresh(4, windowResult, rect, sizeResult, sizes, positionResult, positions, inputLines);
}

// Chooses the member shown on the aspect ratio button. Member 0 stands for a custom ratio and is
// also the fallback when the window cannot be read. If the member is unchanged, the custom and the
// matched case return early and leave the button alone.
void SystemInputSubScreen::updateOwinAspectRatio(CMaskWrapperUIC* wrapper) {
    if (wrapper == nullptr)
        return;
    bool custom = false;
    wrapper->getOWinAspectRatioCustomFlag(&custom);
    if (custom) {
        if (m_evAspectRatio.value() == 0)
            return;
        m_evAspectRatio = EnumValue(QStringLiteral("AspectRatio"), 0);
    } else {
        CRectangle window;
        // The rectangle is not used; the call tells whether there is a readable window, and
        // without one the ratio is not asked for.
        const int result = wrapper->getOWinCenterBased(&window);
        if (result != 0) {
            qDebug().noquote() << "&&&&& error getOWinCenterBased " + QString::number(result);
            m_evAspectRatio = EnumValue(QStringLiteral("AspectRatio"), 0);
        } else {
            unsigned int ratio = 0;
            wrapper->getOWinAspectRatio(&ratio);
            // The lookup takes the ratio in thousandths, as the wrapper reports it, and gives the
            // matching member.
            const int member = getEnumValueForAspectRatio(static_cast<int>(ratio)).toInt();
            if (member == m_evAspectRatio.value())
                return;
            m_evAspectRatio = EnumValue(QStringLiteral("AspectRatio"), member);
        }
    }
    // value() yields null for a position beyond the list, so a bar with fewer than three buttons
    // is passed over.
    if (HorizontalToolBar* bar = hToolBar())
        if (TouchButton* button = bar->buttons().value(kInputSubRepAspectRatioButton))
            button->setValue(m_evAspectRatio.value());
}

// Handles changes to the cached card data of this slot. The input index is compared for the active
// connector alone; the other elements simply make the page read its own input again.
void SystemInputSubScreen::slotCardInfoChanged(SlotNumber eSlotNum, int iInputIndex,
                                               eCardInputElement eElementChanged) {
    const int slot = static_cast<int>(eSlotNum);
    if (m_iSlot <= 0 || slot != m_iSlot)
        return;
    switch (static_cast<int>(eElementChanged)) {
    case kInputSubRepElementName:
    case kInputSubRepElementSyncMode:
    case kInputSubRepElementHwSyncMode:
        updateTable();
        updateValueButtons();
        adjustUICBtnStateForFormat();
        return;
    // The page is left when its own input has switched to a connector type other than the one
    // shown. If the cached type still equals m_iConnectorType, or the input cannot be found, the
    // page stays.
    case kInputSubRepElementActiveConnector: {
        ISBCDataInterface* data = GetDUZData();
        CardInputInfo* input =
            iInputIndex == m_iConnector && data != nullptr
                ? data->getInputMapPointer(eSlotNum, static_cast<unsigned char>(iInputIndex), MODULE_NONE)
                : nullptr;
        if (input == nullptr || input->iActiveConnector == m_iConnectorType)
            return;
        putUpLeavingNote(QStringLiteral("The active connector for this input has changed.  Exiting setup menu."),
                         QStringLiteral("UIC active connector change"),
                         QString::fromLatin1(getMenuScreen(MENU_SYSTEM_INPUT)));
        return;
    }
    default:
        return;
    }
}
