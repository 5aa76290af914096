// The connector sub-screen's formats and timing: the input-format and EDID-format pop-up (which names a connector
// type can take, what accepting a row sends), the capture timing knobs' figures from the connector's format, and the
// window rescaled when the capture's active size changes.
#include "foundation/Property.h"
#include "foundation/PropertyNames.h"
#include "foundation/SBCDataInterface.h"
#include "gui/controls/CardInputInfo.h"
#include "gui/controls/PopUpOutputFormat.h"
#include "gui/kit/DUZUtilities.h"
#include "gui/menus/inputs/SystemInputSubScreen.h"
#include "model/HD15Input.h"
#include "model/VideoFormat.h"
#include "model/WindowGeometry.h"

#include <QStringList>

namespace {

// Fills the format pop-up for one connector, sends the accepted row to the frame, and copies the
// connector's cached format into the capture knobs. Input names are filtered by a trial build of
// each format, its pixel clock and the connector type, while EDID names are listed as they stand.
// Accepting a row only sends a value; the knobs change when updateAllUICProperties next reads the
// cached record. A new active size takes another path: rescaleForActiveSize hands it to the
// record's mask wrapper.
const char* const kInputSubFmtInputFormatTitle = "Select the desired input\nformat, then press Apply to\naccept";
const char* const kInputSubFmtEDIDFormatTitle = "Select the desired EDID\nformat, then press Apply to\nprogram EDID";

// Faster formats than this cannot be captured on any connector.
constexpr float kInputSubFmtMaxPixelClock = 170.0F;

// What the SDI connector takes: SD formats by prefix, HD formats by any of these parts of the name.
const char* const kInputSubFmtSDPrefixes[] = {"NTSC", "PAL"};
const char* const kInputSubFmtSDIParts[] = {"1280x720",   "1920x1080i", "1920x1080sF",
                                            "1920x1080p", "OrvelLink",  "SMPTE 2K"};
// What the DVI connector does not take, by prefix.
const char* const kInputSubFmtDVIRefused[] = {"NTSC", "PAL", "2048x1536p", "2304x1440p"};

// Capture properties 1-5: horizontal position, total and active size, vertical position and active size.
enum InputSubCaptureIndex {
    // The values index m_listCaptureProperties through at(), so the list must hold at least nine
    // entries in this order before updateTiming or updateAllUICProperties runs with a record.
    // Reordering the list without these values would put a figure on the wrong knob.
    kInputSubFmtSampleIndex = 0,
    kInputSubFmtHPosIndex = 1,
    kInputSubFmtHTotalIndex = 2,
    kInputSubFmtHActiveIndex = 3,
    kInputSubFmtVPosIndex = 4,
    kInputSubFmtVActiveIndex = 5,
    kInputSubFmtSharpnessIndex = 6,
    kInputSubFmtFlickerIndex = 7,
    kInputSubFmtMotionIndex = 8,
};

template <std::size_t N> bool inputSubStartsWithAny(const QString& name, const char* const (&prefixes)[N]) {
    for (const char* prefix : prefixes)
        if (name.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
            return true;
    return false;
}

template <std::size_t N> bool inputSubContainsAny(const QString& name, const char* const (&parts)[N]) {
    for (const char* part : parts)
        if (name.contains(QLatin1String(part), Qt::CaseInsensitive))
            return true;
    return false;
}

// Judges by name alone. On BNC a name passes by either test: NTSC or PAL at the start, or a listed
// part anywhere. On DVI the prefix table works the other way round, so 2048x1536p is dropped and
// an unlisted name is kept. Other connector types take each name that reaches this point.
bool inputSubConnectorTakes(int connectorType, const QString& name) {
    switch (connectorType) {
    case CONNECTOR_BNC:
        return inputSubStartsWithAny(name, kInputSubFmtSDPrefixes) || inputSubContainsAny(name, kInputSubFmtSDIParts);
    case CONNECTOR_DVI:
        return !inputSubStartsWithAny(name, kInputSubFmtDVIRefused);
    default:
        return true;
    }
}

void inputSubSetFigure(Property* property, int value, int minimum, int maximum) {
    property->setValue(value);
    property->setLimits(minimum, maximum);
}

// The pop-up lists `names` and preselects `current` when it is one of them.
void inputSubFillFormatPopUp(PopUpOutputFormat* popup, const QStringList& names, const char* title,
                             const QString& current) {
    popup->setTableSize(static_cast<int>(names.size()), 1);
    popup->setTitle(QString::fromLatin1(title));
    for (int row = 0; row < names.size(); ++row) {
        QStringList texts{names.at(row)};
        popup->setRowText(row, &texts);
    }
    // "Empty" stands for no format: nothing is preselected.
    if (current.contains(QLatin1String("Empty")))
        return;
    // indexOf needs an exact match. A current format that the filter removed gives -1, and then no
    // row is preselected.
    const int row = static_cast<int>(names.indexOf(current));
    if (row >= 0)
        popup->selectRow(row, false);
}

} // namespace

void SystemInputSubScreen::setupInputFormats() {
    if (m_pFormatPopUp == nullptr)
        return;
    // The survivors go into a local list and m_listInputFormats stays whole, because the same page
    // serves connectors of different types and each call has to filter from the full set.
    QStringList kept;
    for (const QString& name : m_listInputFormats) {
        tag_eSysErrors status = SYS_OK;
        const VideoFormatSettings format(name.toLatin1().constData(), &status);
        // A negative status means the name did not make a usable format, so its pixel clock is not
        // consulted. A clock of exactly 170 is still kept.
        if (static_cast<int>(status) < 0 || format.FormatGetPixelClock() > kInputSubFmtMaxPixelClock)
            continue;
        if (inputSubConnectorTakes(m_iConnectorType, name))
            kept << name;
    }
    inputSubFillFormatPopUp(m_pFormatPopUp, kept, kInputSubFmtInputFormatTitle, m_strInputFormat);
}

void SystemInputSubScreen::setupEDIDFormats() {
    if (m_pFormatPopUp != nullptr)
        inputSubFillFormatPopUp(m_pFormatPopUp, m_listEDIDFormats, kInputSubFmtEDIDFormatTitle, m_strEDIDFormat);
}

void SystemInputSubScreen::onFormatAcceptButtonClicked(QVariant rowIndex) {
    if (m_pFormatPopUp == nullptr)
        return;
    const int row = rowIndex.toInt();
    // Nothing changes here: the page follows the frame's answer.
    if (m_bFormatPopUpInputFormats) {
        // The rows show the filtered list, so the row number does not index m_listInputFormats. If
        // the second of five names was filtered out, row 1 holds the third. The text is therefore
        // read back from the pop-up.
        QStringList texts;
        m_pFormatPopUp->getRowText(row, &texts);
        sendFrameValue(prop::INC_Format, texts);
    } else if (row >= 0 && row < m_listEDIDFormats.size()) {
        // The EDID names were listed unfiltered, so the row indexes the member list directly; a
        // row outside it sends nothing.
        sendFrameValue(prop::INC_EDIDFormat, m_listEDIDFormats.at(row));
    }
}

void SystemInputSubScreen::updateTiming() {
    CardConnectorInfoUIC* record = m_eModuleType == MODULE_UNIVERSAL_INPUT ? GetInputConnectorUIC() : nullptr;
    if (record == nullptr)
        return;
    const VideoFormatContainer& f = record->videoFormat;
    int minimum = 0, maximum = 0;
    f.FormatGetHPosMinMax(&minimum, &maximum);
    inputSubSetFigure(m_listCaptureProperties.at(kInputSubFmtHPosIndex), f.FormatGetHorPositionPixels(), minimum,
                      maximum);
    unsigned short low = 0, high = 0;
    f.FormatGetHorTotalPixelsMinMax(&low, &high);
    inputSubSetFigure(m_listCaptureProperties.at(kInputSubFmtHTotalIndex), f.FormatGetHorTotalPixels(), low, high);
    // The analogue input takes fewer active pixels than the format allows.
    bool analogue = false;
    if (m_iConnectorType == CONNECTOR_HD15 && f.FormatGetVideoFormatStruct() != nullptr) {
        tag_eSysErrors status = SYS_OK;
        const VideoFormatSettings settings(*f.FormatGetVideoFormatStruct(), &status,
                                           f.FormatGetAdjustedForTriLevelSync());
        // analogue stays false for another connector type, a missing format struct or settings
        // that fail to build. In those cases the limits come from the format itself, so low and
        // high are refilled either way and do not keep the total-width range.
        analogue = static_cast<int>(status) >= 0;
        if (analogue)
            HD15GetHorActivePixelsMinMax(settings, &low, &high);
    }
    if (!analogue)
        f.FormatGetHorActivePixelsMinMax(&low, &high);
    inputSubSetFigure(m_listCaptureProperties.at(kInputSubFmtHActiveIndex), f.FormatGetHorActivePixels(), low, high);
    f.FormatGetVPosMinMax(&minimum, &maximum);
    inputSubSetFigure(m_listCaptureProperties.at(kInputSubFmtVPosIndex), f.FormatGetVertPositionLines(), minimum,
                      maximum);
    f.FormatGetVertActiveLinesMinMax(&low, &high);
    inputSubSetFigure(m_listCaptureProperties.at(kInputSubFmtVActiveIndex), f.FormatGetVertActiveLines(), low, high);
}

void SystemInputSubScreen::updateAllUICProperties() {
    if (m_eModuleType != MODULE_UNIVERSAL_INPUT)
        return;
    updateTiming();
    CardConnectorInfoUIC* record = GetInputConnectorUIC();
    if (record == nullptr)
        return;
    m_listCaptureProperties.at(kInputSubFmtSampleIndex)->setValue(record->iSamplingPhase);
    // The low 16 bits are read as a signed number, so stored bits 0xFFFF show as -1 rather than
    // 65535. Flicker is handled likewise.
    m_listCaptureProperties.at(kInputSubFmtSharpnessIndex)
        ->setValue(static_cast<int>(static_cast<int16_t>(record->sharpness)));
    m_listCaptureProperties.at(kInputSubFmtFlickerIndex)
        ->setValue(static_cast<int>(static_cast<int16_t>(record->flicker)));
    m_listCaptureProperties.at(kInputSubFmtMotionIndex)->setValue(record->iMotionThreshold);
}

void SystemInputSubScreen::rescaleForActiveSize(const QVariant& value) {
    // Only a scaled window follows the capture's active size; it keeps its place in the default output window.
    CardConnectorInfoUIC* record = GetInputConnectorUIC();
    CardConnectorInfo* any = GetInputConnector();
    ISBCDataInterface* data = GetDUZData();
    if (record == nullptr || any == nullptr || any->GetMaskWrapper() == nullptr ||
        any->GetMaskWrapper()->maskType() != MaskWrapper::Scaled || data == nullptr ||
        data->getOutputFormat() == nullptr)
        return;
    const VideoFormatContainer& input = record->videoFormat;
    int x = 0, y = 0;
    unsigned int w = 0, h = 0;
    float pixelAspect = 1.0F;
    if (!GetDefaultOWIN(input.FormatGetVideoFormatStruct(), data->getOutputFormat()->FormatGetVideoFormatStruct(), x, y,
                        w, h, pixelAspect))
        return;
    // Only the knob that moved supplies a new number; the other dimension comes from the cached
    // format. On the KnobsHTiming page a value of 1900 gives hActive 1900 with the present line
    // count. On another page the value is taken as lines, so the timing page must be bound before
    // the call.
    const bool horizontal = m_eKnobsBarBinding == KnobsHTiming;
    const unsigned int hActive =
        horizontal ? static_cast<unsigned int>(value.toInt()) : input.FormatGetHorActivePixels();
    const unsigned int vActive =
        horizontal ? input.FormatGetVertActiveLines() : static_cast<unsigned int>(value.toInt());
    // Changes only the cached wrapper; nothing is sent from here.
    record->maskWrapper.setInputActive(hActive, vActive, input.FormatGetAspectRatio(), x, y, w, h, pixelAspect);
}
