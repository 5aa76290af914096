// The widescreen adjustment page's output side: the output format and processing of all its outputs, the overlap
// and edge feather, and which part of the source the wall shows, with the limits of those values.
#include "foundation/Property.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "foundation/WidescreenSettingsInfo.h"
#include "gui/controls/CardUOCChannelInfo.h"
#include "gui/controls/KnobsToolBar.h"
#include "gui/controls/PopUpOutputFormat.h"
#include "gui/kit/Colors.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/kit/TitleBar.h"
#include "gui/kit/ToolBox.h"
#include "gui/kit/TouchButton.h"
#include "gui/menus/widescreen/SystemWSSetupSubScreen.h"
#include "model/OutputFormatValidity.h"
#include "model/VideoFormat.h"
#include "model/WidescreenGeometry.h"

#include <QDebug>

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

// Processing knob pages and what their knob 0 sends to all the widescreen's outputs.
struct WSProcessKnob {
    SystemWSSetupSubScreen::KnobsBarBinding page;
    const char* property;
};
// sendTimingProcessingTypeKnobChangeMessage() looks up the open page here. Each of these pages
// uses knob 0 alone, so the page is enough to tell which property to send.
const WSProcessKnob kWSProcessKnobs[] = {
    {SystemWSSetupSubScreen::KnobsSharpness, prop::WSS_Sharpness},
    {SystemWSSetupSubScreen::KnobsFlickerFilter, prop::WSS_FLicker},
    {SystemWSSetupSubScreen::KnobsMotionThreshold, prop::WSS_MotionThreshold},
};
// Processing buttons 0, 1 and 3 choose these knob pages.
const SystemWSSetupSubScreen::KnobsBarBinding kWSProcessPages[] = {
    SystemWSSetupSubScreen::KnobsSharpness, SystemWSSetupSubScreen::KnobsFlickerFilter, SystemWSSetupSubScreen::KnobsNone,
    SystemWSSetupSubScreen::KnobsMotionThreshold};
// Knobs 0 to 3 of the overlap page, and knobs 2 and 3 of the source-position page.
const char* const kWSOverlapProperties[] = {prop::WS_H_GAMMA, prop::WS_V_GAMMA, prop::WS_H_OVERLAP,
                                            prop::WS_V_OVERLAP};
// The knob number less 2 is the position here, matching the source position row of kWSListPages,
// which leaves knobs 0 and 1 empty.
const char* const kWSSourceProperties[] = {prop::WS_SOURCE_H_POS, prop::WS_SOURCE_V_POS};

// Cuts off after three decimals, so that two aspect ratios with tiny calculation differences
// compare as equal: 1.7777 and 1.7779 both give 1777.
int wsTimes1000(double value) {
    return static_cast<int>(value * 1000.0);
}
// Halves are rounded away from zero, because the cast cuts the fraction off: 2.5 becomes 3 and
// -2.5 becomes -3.
int wsRound(double value) {
    return static_cast<int>(value >= 0 ? value + 0.5 : value - 0.5);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Output format and processing

void SystemWSSetupSubScreen::createControlsOutputProcess() {
    // The output box's existing buttons are adapted by position. Overlap becomes a checkable
    // button that opens a knob page and answers to clicks, while Edge Feather becomes a toggle
    // that carries a value and answers to value changes.
    const QList<TouchButton*> buttons = m_pOutputBox->buttons();
    if (TouchButton* advanced = buttons.value(OutputAdvancedButton))
        advanced->hide();
    if (TouchButton* overlap = buttons.value(OutputOverlapButton)) {
        overlap->setText(QStringLiteral("Overlap"));
        overlap->setBehavior(TouchButton::Click);
        overlap->setCheckable(true);
        overlap->setAutoCheck(false);
        overlap->setAutoExclusive(true);
        overlap->setIsValueButton(false);
        overlap->show();
        connect(overlap, &TouchButton::clicked, this, &SystemWSSetupSubScreen::onOutputButtonClicked);
    }
    if (TouchButton* feather = buttons.value(OutputFeatherButton)) {
        feather->setText(QStringLiteral("Edge\nFeather"));
        feather->setBehavior(TouchButton::Toggle);
        feather->setIsValueButton(true);
        feather->setValueBackColor(Colors::blue);
        feather->setValueTextColor(Colors::white);
        feather->setCheckable(false);
        feather->setAutoExclusive(false);
        // The starting value is set before the signal is connected below, so giving the button its
        // value does not send a feather setting to the frame.
        feather->setValue(QVariant(EnumValue(QStringLiteral("OnOff"), 0)));
        feather->show();
        connect(feather, qOverload<QVariant>(&TouchButton::valueChanged), this,
                &SystemWSSetupSubScreen::onOutputButtonValueChanged);
    }
}

void SystemWSSetupSubScreen::setupOutputFormats() {
    // Only compatible formats that can be genlocked to the native format are offered. Row n of the
    // popup is entry n of m_lockableFormats, which onFormatAcceptButtonClicked() relies on to turn
    // the accepted row back into a name.
    m_lockableFormats.clear();
    for (const QString& name : compatibleFormats())
        if (isOutputFormatGenlockabletoNative(name))
            m_lockableFormats.append(name);
    if (m_lockableFormats.isEmpty() || m_pFormatPopup == nullptr)
        return;
    m_pFormatPopup->setTableSize(static_cast<int>(m_lockableFormats.size()), 1);
    for (int row = 0; row < m_lockableFormats.size(); ++row) {
        QStringList texts{m_lockableFormats.at(row)};
        m_pFormatPopup->setRowText(row, &texts);
    }
}

int SystemWSSetupSubScreen::getCurrentOutputIndex(CardUOCChannelInfo* output) {
    if (output == nullptr)
        return -1;
    const QString name = output->format.FormatGetName();
    // The result is -1 for a missing record, an unnamed format, or a format not among the lockable
    // ones; onOutputButtonClicked() then selects the first row.
    return name.isEmpty() ? -1 : static_cast<int>(m_lockableFormats.indexOf(name));
}

void SystemWSSetupSubScreen::onOutputButtonClicked(bool) {
    auto* button = qobject_cast<TouchButton*>(sender());
    // Output and processing buttons sit in separate boxes but share one knob bar, so a click in
    // one box has to clear the other. onProcessButtonClicked() does the reverse.
    m_pProcessBox->uncheckAllButtons();
    m_eKnobsBinding = KnobsNone;
    const int tag = button != nullptr ? button->tag().toInt() : -1;
    if (tag == OutputFormatButton) {
        if (m_pFormatPopup != nullptr && m_pFormatPopup->rowCount() > 0) {
            // The binding was set to KnobsNone above, so the Overlap button must not stay checked
            // as if its knobs were still open.
            if (TouchButton* overlap = m_pOutputBox->buttons().value(OutputOverlapButton))
                overlap->setChecked(false, true);
            const int row = getCurrentOutputIndex(currentRecord());
            // max() turns an index of -1 into row 0, so the popup opens with a row selected even
            // when the current format is not in the list.
            if (row < m_pFormatPopup->rowCount())
                m_pFormatPopup->selectRow(std::max(row, 0), true);
            m_pFormatPopup->show();
            m_pFormatPopup->raise();
            // The format goes to every output of the widescreen as they are now.
            m_pFormatPopup->setOpenedFor(openedForSelection());
        }
    } else if (tag == OutputOverlapButton && button->isChecked()) {
        m_eKnobsBinding = KnobsOverlap;
    }
    // This runs for every click, including the one that unchecks Overlap: the binding is KnobsNone
    // by then, and the page is drawn again without the overlap knobs.
    setUpCurrentLook();
}

void SystemWSSetupSubScreen::onProcessButtonClicked(bool) {
    auto* button = qobject_cast<TouchButton*>(sender());
    m_pOutputBox->uncheckAllButtons();
    m_eKnobsBinding = KnobsNone;
    if (button != nullptr && button->isChecked()) {
        const int tag = button->tag().toInt();
        // The tag is the position in kWSProcessPages. Tag 3 opens the motion threshold knob, while
        // entry 2 is KnobsNone, so button 2 opens no knobs.
        if (tag >= 0 && tag < static_cast<int>(std::size(kWSProcessPages)))
            m_eKnobsBinding = kWSProcessPages[tag];
    }
    setUpCurrentLook();
}

void SystemWSSetupSubScreen::onFormatAcceptButtonClicked(QVariant rowIndex) {
    const QString device = screensDevice();
    const int row = rowIndex.toInt();
    // The row is checked against the current list, because the list can be rebuilt while the popup
    // is open. A row outside it sends nothing and skips the range checks too.
    if (row < 0 || row >= m_lockableFormats.size()) {
        qDebug().noquote() << QStringLiteral("SystemWSSetupSubScreen::onFormatAcceptButtonClicked ignored");
        return;
    }
    const QString name = m_lockableFormats.at(row);
    if (!name.isEmpty())
        DUZUtilities::FrameSetValue(device, QString::fromLatin1(prop::WSS_Format), name);
    checkOverlapValueInRange();
    checkSourcePosValueInRange();
}

void SystemWSSetupSubScreen::sendTimingProcessingTypeKnobChangeMessage(int knob, const QVariant& value,
                                                                       const QString& device) {
    // An empty device would name no output, and these pages have a value on knob 0 alone, so
    // anything else is dropped before the lookup.
    if (device.isEmpty() || knob != 0)
        return;
    for (const WSProcessKnob& row : kWSProcessKnobs)
        if (row.page == m_eKnobsBinding)
            DUZUtilities::FrameSetValue(device, QString::fromLatin1(row.property), value);
}

void SystemWSSetupSubScreen::onProcessButtonValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    if (button == nullptr || button->tag().toInt() != ProcessDeInterlaceButton || !EnumValue::isValid(value))
        return;
    // The choice is kept in m_evDeInterlace at once, ahead of any report from the frame, so that
    // the motion threshold button updated below goes by the new choice.
    m_evDeInterlace = EnumValue(value.toStringList());
    DUZUtilities::FrameSetValue(screensDevice(), QString::fromLatin1(prop::WSS_DeInterlace), m_evDeInterlace.value());
    setMotionThresholdVisibleState();
}

void SystemWSSetupSubScreen::onOutputButtonValueChanged(QVariant value) {
    auto* button = qobject_cast<TouchButton*>(sender());
    // The feather belongs to the widescreen as a whole, so it goes to the widescreen's device and
    // not to the list of its outputs. With no widescreen loaded that device is empty and nothing
    // is sent.
    if (button == nullptr || button->tag().toInt() != OutputFeatherButton || widescreenDevice().isEmpty())
        return;
    DUZUtilities::FrameSetValue(widescreenDevice(), QString::fromLatin1(prop::WS_FEATHER),
                                EnumValue(value.toStringList()).value());
}

void SystemWSSetupSubScreen::updateMiscOutputProcessingProperties() {
    // The processing values come from the current output's record, which stands for all the
    // outputs, while the overlap values come from the widescreen's own record. If either record is
    // missing, its properties keep their last values. The list positions are sharpness 0, flicker
    // 1 and motion threshold 2.
    if (CardUOCChannelInfo* output = currentRecord()) {
        m_processList.at(2)->setValue(output->iMotionThreshold);
        m_processList.at(0)->setValue(static_cast<int>(output->sharpness));
        m_processList.at(1)->setValue(static_cast<int>(output->flicker));
    }
    if (m_pWidescreen != nullptr) {
        m_overlapList.at(0)->setValue(static_cast<double>(m_pWidescreen->getHGamma()));
        m_overlapList.at(1)->setValue(static_cast<double>(m_pWidescreen->getVGamma()));
        m_overlapList.at(2)->setValue(m_pWidescreen->getHOverlap());
        m_overlapList.at(3)->setValue(m_pWidescreen->getVOverlap());
    }
}

void SystemWSSetupSubScreen::updateUOCBtnStateForFormat() {
    // The base class goes first, so the flicker and analog states set below from the current
    // output's format are the last to be applied.
    UOCSetupBase::updateUOCBtnStateForFormat();
    if (CardUOCChannelInfo* output = currentRecord()) {
        setupFlickerStateForFormat(output->format.IsInterlacedOrPsF());
        setupAnalogStateForFormat(output->format.IsSDFormat());
    }
}

void SystemWSSetupSubScreen::setMotionThresholdVisibleState() {
    // In every group: the output group chosen later shows the button as this widescreen's de-interlace leaves it.
    if (firstShow)
        return;
    UOCSetupBase::setMotionThresholdVisibleState();
}

void SystemWSSetupSubScreen::processButtonWithdrawn(int index) {
    // Acts just when the page that is open belongs to the withdrawn button, such as index 3 with
    // KnobsMotionThreshold. The test for KnobsNone is needed because entry 2 of the table is
    // KnobsNone and would otherwise match a page with no knobs open.
    if (m_eKnobsBinding == KnobsNone || index < 0 || index >= static_cast<int>(std::size(kWSProcessPages)) ||
        kWSProcessPages[index] != m_eKnobsBinding)
        return;
    m_eKnobsBinding = KnobsNone;
    setUpCurrentLook();
}

// ---------------------------------------------------------------------------------------------------------------
// Overlap, edge feather and source position

void SystemWSSetupSubScreen::GetSourceHPosMinMax(int& min, int& max) {
    // Both limits are 0, meaning no movement, unless room is found. The source can move sideways
    // when it is wider than the wall: its full height is used and the spare width is split between
    // the two sides.
    min = max = 0;
    ISBCDataInterface* data = GetDUZData();
    VideoFormatContainer* native = data != nullptr ? data->getNativeFormat() : nullptr;
    if (native == nullptr)
        return;
    float a = 1.0f;
    GetFinalScreenAR(m_iWidescreen, a);
    const double s = native->FormatGetAspectRatio();
    const double p = native->FormatGetPixelAspectRatio();
    // A wall as wide as the source or wider, compared to three decimals, leaves no spare width.
    // The zero test protects the division by the pixel aspect ratio below.
    if (wsTimes1000(a) >= wsTimes1000(s) || p == 0.0)
        return;
    // This is the width of source the wall shows, in pixels. For a 1920 x 1080 source with square
    // pixels and a wall ratio of 1.25, w is 1080 * 1.25 = 1350 and m is (1920 - 1350) / 2 = 285,
    // so the limits are -285 and 285.
    const auto w = static_cast<uint16_t>(wsRound(native->FormatGetVertActiveLines() * static_cast<double>(a) / p));
    const auto m = static_cast<uint16_t>((native->FormatGetHorActivePixels() - w) / 2);
    min = -m;
    max = m;
}

void SystemWSSetupSubScreen::GetSourceVPosMinMax(int& min, int& max) {
    // The counterpart of GetSourceHPosMinMax() for a wall wider than the source: the full width is
    // used and the spare lines are split between top and bottom.
    min = max = 0;
    ISBCDataInterface* data = GetDUZData();
    VideoFormatContainer* native = data != nullptr ? data->getNativeFormat() : nullptr;
    if (native == nullptr)
        return;
    float a = 1.0f;
    GetFinalScreenAR(m_iWidescreen, a);
    const double s = native->FormatGetAspectRatio();
    const double p = native->FormatGetPixelAspectRatio();
    if (wsTimes1000(a) <= wsTimes1000(s) || a == 0.0f)
        return;
    // This is the number of source lines the wall shows. For a 1920 x 1080 source with square
    // pixels and a wall ratio of 3.2, h is 1920 / 3.2 = 600 and m is (1080 - 600) / 2 = 240, so
    // the limits are -240 and 240.
    const auto h = static_cast<uint16_t>(wsRound(native->FormatGetHorActivePixels() / static_cast<double>(a) * p));
    const auto m = static_cast<uint16_t>((native->FormatGetVertActiveLines() - h) / 2);
    min = -m;
    max = m;
}

void SystemWSSetupSubScreen::getIWinPosLimitForWS(int& hMin, int& hMax, int& vMin, int& vMax) {
    // At most one of the two pairs differs from 0, because the source is either wider or narrower
    // than the wall. When the ratios agree to three decimals, both pairs are 0.
    GetSourceHPosMinMax(hMin, hMax);
    GetSourceVPosMinMax(vMin, vMax);
}

void SystemWSSetupSubScreen::setSrcPositionAdjust() {
    ISBCDataInterface* data = GetDUZData();
    VideoFormatContainer* native = data != nullptr ? data->getNativeFormat() : nullptr;
    if (m_pWidescreen == nullptr || native == nullptr)
        return;
    float a = 1.0f;
    GetFinalScreenAR(m_iWidescreen, a);
    // The ratios are compared in thousandths as in the limit methods, so a knob is not enabled
    // over a difference those treat as none. A source of 1.7778 and a wall of 1.25 give 1777 and
    // 1250, so only the horizontal position can move; equal numbers allow neither.
    const int c = wsTimes1000(native->FormatGetAspectRatio());
    const int d = wsTimes1000(a);
    m_bHAdjustable = c > d;
    m_bVAdjustable = c < d;
}

void SystemWSSetupSubScreen::updateSourcePosMinMax() {
    int hMin = 0, hMax = 0, vMin = 0, vMax = 0;
    getIWinPosLimitForWS(hMin, hMax, vMin, vMax);
    // These replace the wide starting limits of the property table. wsSendLimitIfOutside() reads
    // them from the properties, so its result is only as current as the last call here.
    m_sourceList.at(0)->setLimits(hMin, hMax);
    m_sourceList.at(1)->setLimits(vMin, vMax);
}

void SystemWSSetupSubScreen::updateSourcePosProperties() {
    if (m_pWidescreen == nullptr)
        return;
    m_sourceList.at(0)->setValue(m_pWidescreen->getSourceHPos());
    m_sourceList.at(1)->setValue(m_pWidescreen->getSourceVPos());
}

void SystemWSSetupSubScreen::updateOverlapMaxMins() {
    CardUOCChannelInfo* output = currentRecord();
    ISBCDataInterface* data = GetDUZData();
    VideoFormatContainer* native = data != nullptr ? data->getNativeFormat() : nullptr;
    if (output == nullptr)
        return;
    // An overlap can be at most the active size of one output. The lower limit is minus half the
    // native format's size: with both at 1920 x 1080, the horizontal overlap runs from -960 to
    // 1920 and the vertical one from -540 to 1080.
    m_iOutputHActive = output->format.FormatGetHorActivePixels();
    m_iOutputVActive = output->format.FormatGetVertActiveLines();
    // Without a native format the lower limits stay as they were last worked out, or 0 if they
    // never were, while the upper limits still follow the output.
    if (native != nullptr) {
        m_iHOverlapMin = -(native->FormatGetHorActivePixels() / 2);
        m_iVOverlapMin = -(native->FormatGetVertActiveLines() / 2);
    }
    m_overlapList.at(2)->setLimits(m_iHOverlapMin, m_iOutputHActive);
    m_overlapList.at(3)->setLimits(m_iVOverlapMin, m_iOutputVActive);
}

void SystemWSSetupSubScreen::updateEdgeFeatherState() {
    // Feathering softens an overlapped edge, so the button is usable as soon as either overlap is
    // not 0; negative values count too.
    if (TouchButton* feather = m_pOutputBox->buttons().value(OutputFeatherButton))
        feather->setEnabled(m_overlapList.at(2)->value().toInt() != 0 || m_overlapList.at(3)->value().toInt() != 0);
}

namespace {
// Sends the limit an out-of-range value of the pair has passed; nothing within the limits.
void wsSendLimitIfOutside(const Property* value, const QString& device, const char* property) {
    // With limits of -285 and 285, a value of 300 sends 285, -300 sends -285, and 100 leaves the
    // limit an invalid QVariant, so nothing is sent. The property itself is not changed here.
    const int v = value->value().toInt();
    const QVariant limit = v > value->maximum().toInt()   ? value->maximum()
                           : v < value->minimum().toInt() ? value->minimum()
                                                          : QVariant();
    if (limit.isValid())
        DUZUtilities::FrameSetValue(device, QString::fromLatin1(property), limit);
}
} // namespace

void SystemWSSetupSubScreen::checkOverlapValueInRange() {
    // With no widescreen loaded the device would be an empty string, which the frame reads as
    // widescreen 0, so the check stops before it can send anything.
    if (m_iWidescreen < 0)
        return;
    wsSendLimitIfOutside(m_overlapList.at(2), widescreenDevice(), prop::WS_H_OVERLAP);
    wsSendLimitIfOutside(m_overlapList.at(3), widescreenDevice(), prop::WS_V_OVERLAP);
}

void SystemWSSetupSubScreen::checkSourcePosValueInRange() {
    if (m_iWidescreen < 0)
        return;
    wsSendLimitIfOutside(m_sourceList.at(0), widescreenDevice(), prop::WS_SOURCE_H_POS);
    wsSendLimitIfOutside(m_sourceList.at(1), widescreenDevice(), prop::WS_SOURCE_V_POS);
}

void SystemWSSetupSubScreen::sendOverlapTypeKnobChangeMessage(int knob, const QVariant& value,
                                                              const QString& device) {
    // The page must still be the overlap page, since the knob number has this meaning there alone.
    // The Reset button uses this method too, calling it for each knob in turn.
    if (device.isEmpty() || m_eKnobsBinding != KnobsOverlap || knob < 0 ||
        knob >= static_cast<int>(std::size(kWSOverlapProperties)))
        return;
    DUZUtilities::FrameSetValue(device, QString::fromLatin1(kWSOverlapProperties[knob]), value);
    // Knobs 2 and 3 are the overlaps, and after a change to either the source position is checked
    // against its limits. The gammas on knobs 0 and 1 do not need this.
    if (knob >= 2)
        checkSourcePosValueInRange();
}

void SystemWSSetupSubScreen::sendWindowTypeKnobChangeMessage(int knob, const QVariant& value, const QString& device) {
    // Knobs 0 and 1 are hidden on the source position page, so just 2 and 3 are accepted; this
    // also keeps knob - 2 within the two properties.
    if (device.isEmpty() || m_eKnobsBinding != KnobsSourcePosition || knob < 2 || knob > 3)
        return;
    DUZUtilities::FrameSetValue(device, QString::fromLatin1(kWSSourceProperties[knob - 2]), value);
}

void SystemWSSetupSubScreen::slotJoystickEvent(int x, int y, int z) {
    // This comes before the tests below because it takes pointers and may change the three values,
    // and the test for a stick at rest has to see the result.
    preProcessJoystickValue(&x, &y, &z, m_eKnobsBinding == KnobsSourcePosition);
    // Without a loaded widescreen the device would be empty, which the frame reads as widescreen 0.
    if (_activeMenuScreen != this || m_eKnobsBinding != KnobsSourcePosition || (x == 0 && y == 0) ||
        m_pWidescreen == nullptr || widescreenDevice().isEmpty())
        return;
    int hMin = 0, hMax = 0, vMin = 0, vMax = 0;
    getIWinPosLimitForWS(hMin, hMax, vMin, vMax);
    // The step is added to the position in the widescreen's record and held within the limits: at
    // 280 with a maximum of 285, a step of 10 sends 285. At most one direction is adjustable at a
    // time, so the else loses no movement. clamp() needs a minimum no greater than the maximum,
    // which holds as the limits are -m and m.
    if (m_bHAdjustable && x != 0)
        DUZUtilities::FrameSetValue(widescreenDevice(), QString::fromLatin1(prop::WS_SOURCE_H_POS),
                                    std::clamp(m_pWidescreen->getSourceHPos() + x, hMin, hMax));
    else if (m_bVAdjustable && y != 0)
        DUZUtilities::FrameSetValue(widescreenDevice(), QString::fromLatin1(prop::WS_SOURCE_V_POS),
                                    std::clamp(m_pWidescreen->getSourceVPos() + y, vMin, vMax));
}
