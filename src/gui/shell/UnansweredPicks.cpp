#include "gui/shell/UnansweredPicks.h"

#include "foundation/PropertyNames.h"

#include <QLatin1String>
#include <QRegularExpression>

#include <algorithm>
#include <iterator>

namespace {

// How a report names the device of a pick: as picked; per number of a list ("2,5"), each shifted by an offset (aux
// transition rates are sent by aux index, from 0, and reported by aux number, from 1); not at all, for a value
// the frame holds once (the DSK's external key is picked on "DSK" and reported without a device); or by the input
// whose value it is, where the device's last number names the value itself (an input's active connector: the
// report of DVI on slot 5's channel 1, "2 5 1 3", answers a pick of HD15 there, "2 5 1 2").
enum class ReportNames { AsPicked, EachListed, NoDevice, ByInput };

// The values the frame answers itself, each with a report of the same property for the same item. Only these are
// picks: a property the controller answers itself (its registers, preferences, custom maps, tallies, panel and
// diagnostics), answers only in some cases or under another property, and an action or a question, is none, since
// an old report of it given back is no longer the state; the page keeps showing what the controller holds.
struct FrameAnswered {
    const char* property;
    ReportNames names = ReportNames::AsPicked;
    int pickToReport = 0;
    // The one device whose value the frame answers, where the controller answers the property's other devices.
    const char* onlyDevice = nullptr;
};
constexpr FrameAnswered kFrameAnswered[] = {
    // Transitions and auxes.
    {prop::TransitionCurve},
    {prop::TransitionRate},
    {prop::AUX_OutTransRate, ReportNames::EachListed, 1},
    {prop::AUX_OutStatusChange, ReportNames::EachListed, 0},
    {prop::AUX_OutMixerType},
    {prop::AUX_OutCardName},
    {prop::AUX_OutCardPvwName},
    // Wipes.
    {prop::WP_Type},
    {prop::WP_EdgeType},
    {prop::WP_Direction},
    {prop::WP_AspectRatioType},
    {prop::WP_EdgeWidth},
    {prop::WP_CustomAspectRatio},
    {prop::WP_EdgeColor},
    {prop::WP_HPosition},
    {prop::WP_VPosition},
    // Keyers.
    {prop::KY_Type},
    {prop::KY_FillType},
    {prop::KY_BusType},
    {prop::KY_ExtDSK, ReportNames::NoDevice},
    {prop::KY_FillMatte},
    {prop::KY_Clip},
    {prop::KY_Gain},
    {prop::KY_Opacity},
    {prop::KY_ChromaClip},
    {prop::KY_ChromaRamp},
    {prop::KY_ChromaOpacity},
    {prop::KY_ChromaHue},
    {prop::KY_ChromaLuma},
    {prop::KY_ChromaColor},
    {prop::KY_ChromaAutoHueMode},
    {prop::KY_ChromaCursorX},
    {prop::KY_ChromaCursorY},
    {prop::KY_SatClip},
    {prop::KY_SatGain},
    {prop::KY_HighlightSuppression},
    {prop::KY_ShadowSuppression},
    {prop::KY_SpillSuppression},
    {prop::KY_DVEMode},
    {prop::KY_PIPMode},
    // DVE channels and key frames.
    {prop::DVEW_Window},
    {prop::DVEB_BorderColor},
    {prop::DVEB_BorderMode},
    {prop::DVEB_BorderUnits},
    {prop::DVEB_BorderWidth},
    {prop::DVEB_ShadowColor},
    {prop::DVEB_ShadowEdgeWidth},
    {prop::DVEB_ShadowMode},
    {prop::DVEB_ShadowOpacity},
    {prop::DVEB_ShadowWindow},
    {prop::DVEE_RunFrzMode},
    {prop::DVEE_TBar_IgnoreME},
    {prop::DVEKF_AdvDeinterlace},
    {prop::DVEKF_AdvFLicker},
    {prop::DVEKF_AdvHVFlip},
    {prop::DVEKF_AdvHVFrzMode},
    {prop::DVEKF_AdvHVStbMode},
    {prop::DVEKF_AdvHVStbRate},
    {prop::DVEKF_AdvMotionThreshold},
    {prop::DVEKF_AdvSharpness},
    {prop::DVEKF_Opacity},
    {prop::DVEV_BlueBright},
    {prop::DVEV_BlueContrast},
    {prop::DVEV_Brightness},
    {prop::DVEV_Contrast},
    {prop::DVEV_Gamma},
    {prop::DVEV_GreenBright},
    {prop::DVEV_GreenContrast},
    {prop::DVEV_Hue},
    {prop::DVEV_InvertMode},
    {prop::DVEV_MonoMode},
    {prop::DVEV_RedBright},
    {prop::DVEV_RedContrast},
    {prop::DVEV_Saturation},
    {prop::DVE_Assign},
    {prop::DVE_Name},
    // Colours, stills, clean feeds.
    {prop::ColorBucket},
    {prop::STL_RecallMode},
    {prop::STL_RecallSrcs},
    {prop::STL_StoreName},
    {prop::CLN_OutputProperty},
    // Inputs.
    {prop::INC_AutoAcq},
    {prop::INC_DeInterlace},
    {prop::INC_EDIDFormat},
    {prop::INC_ErrorReporting},
    {prop::INC_FLicker},
    {prop::INC_Format},
    {prop::INC_MotionThreshold},
    {prop::INC_NIC_Window},
    {prop::INC_One2OneSampling},
    {prop::INC_PulldownComp},
    {prop::INC_SamplingPhase},
    {prop::INC_Sharpness},
    {prop::INC_UIC_Window},
    {prop::ING_ActiveConn, ReportNames::ByInput},
    {prop::ING_FrameSyncMode},
    {prop::ING_FreezeMode},
    {prop::ING_FreezeType},
    {prop::INV_BlueBrightness},
    {prop::INV_BlueContrast},
    {prop::INV_Brightness},
    {prop::INV_Colorspace},
    {prop::INV_Contrast},
    {prop::INV_Gamma},
    {prop::INV_GreenBrightness},
    {prop::INV_GreenContrast},
    {prop::INV_Hue},
    {prop::INV_RedBrightness},
    {prop::INV_RedContrast},
    {prop::INV_Saturation},
    {prop::Name},
    // Outputs and references.
    {prop::OS_Format},
    {prop::OS_SDIHOffset},
    {prop::OS_SDIVOffset},
    {prop::OS_VLock},
    {prop::OS_VidReferenceType},
    {prop::RT_OutRefHOffset},
    {prop::RT_OutRefVOffset},
    {prop::RT_VRef},
    {prop::TP_OutputTestPattern},
    {prop::TP_OutputRasterBox},
    {prop::UOCW_Window},
    {prop::UOC_DVISyncPolarity},
    {prop::UOC_DeInterlace},
    {prop::UOC_FLicker},
    {prop::UOC_Format},
    {prop::UOC_HD15SyncPolarity},
    {prop::UOC_HD15SyncType},
    {prop::UOC_HOffset},
    {prop::UOC_MotionThreshold},
    {prop::UOC_SDIVOffset},
    {prop::UOC_Sharpness},
    {prop::OCC_BlueBrightness},
    {prop::OCC_BlueContrast},
    {prop::OCC_BrightnessWithColon},
    {prop::OCC_Contrast},
    {prop::OCC_Gamma},
    {prop::OCC_GreenBrightness},
    {prop::OCC_GreenContrast},
    {prop::OCC_Hue},
    {prop::OCC_RedBrightness},
    {prop::OCC_RedContrast},
    {prop::OCC_Saturation},
    {prop::MISC_MEOrder},
    // Multiviewers.
    {prop::MVR_ClockMode},
    {prop::MVR_DVISync},
    {prop::MVR_EnableMode},
    {prop::MVR_Layout},
    {prop::MVR_OutputFormat},
    {prop::MVR_Source},
    {prop::MVR_UMDBackground},
    {prop::MVR_UMDText},
    {prop::MVRC_Background},
    {prop::MVRC_BorderColor},
    {prop::MVRC_ClockBackground},
    {prop::MVRC_WSMarker},
    {prop::MVRT_ClockSource},
    {prop::MVRT_ClockTimeMode},
    {prop::MVRT_LTCClockSignal},
    // Widescreens.
    {prop::WS_ASSIGN_OUTPUTS},
    {prop::WS_FEATHER},
    {prop::WS_H_GAMMA},
    {prop::WS_H_OVERLAP},
    {prop::WS_SOURCE_H_POS},
    {prop::WS_SOURCE_V_POS},
    {prop::WS_TYPE},
    {prop::WS_V_GAMMA},
    {prop::WS_V_OVERLAP},
    // Black on invalid video is the frame's; the other preferences are the controller's.
    {prop::USR_SetPrefProperty, ReportNames::AsPicked, 0, "5"},
};

const FrameAnswered* frameAnswered(const QString& property) {
    const auto row = std::find_if(std::begin(kFrameAnswered), std::end(kFrameAnswered),
                                  [&](const FrameAnswered& r) { return property == QLatin1String(r.property); });
    return row == std::end(kFrameAnswered) ? nullptr : row;
}

} // namespace

QString UnansweredPicks::key(const QString& device, const QString& property) {
    const FrameAnswered* row = frameAnswered(property);
    // The input (kind, slot and channel) without the connector that names its value.
    const QString item = row != nullptr && row->names == ReportNames::ByInput
                             ? device.section(QLatin1Char(' '), 0, 2)
                             : device;
    return item + QChar(0x1f) + property;
}

QStringList UnansweredPicks::namedDevices(const QString& device, const QString& property, bool picked) {
    static const QRegularExpression numberList(QStringLiteral("^[0-9]+(,[0-9]+)*$"));
    const FrameAnswered* row = frameAnswered(property);
    if (row == nullptr)
        return {device};
    if (row->names == ReportNames::NoDevice)
        return {QString()};
    if (row->names != ReportNames::EachListed || !numberList.match(device).hasMatch())
        return {device};
    QStringList devices;
    for (const QString& number : device.split(QLatin1Char(',')))
        devices.append(QString::number(number.toInt() + (picked ? row->pickToReport : 0)));
    return devices;
}

bool UnansweredPicks::isPick(const QString& device, const QString& property) {
    const FrameAnswered* row = frameAnswered(property);
    return row != nullptr && (row->onlyDevice == nullptr || device == QLatin1String(row->onlyDevice));
}

void UnansweredPicks::noteReport(const QString& device, const QString& property, const QString& value) {
    for (const QString& one : namedDevices(device, property, false)) {
        m_lastReports.insert(key(one, property), Report{one, property, value});
        std::erase_if(m_picks, [&](const Report& pick) { return key(pick.device, pick.property) == key(one, property); });
    }
}

void UnansweredPicks::notePick(const QString& device, const QString& property) {
    if (!isPick(device, property))
        return;
    for (const QString& one : namedDevices(device, property, true)) {
        const bool known = std::any_of(m_picks.begin(), m_picks.end(), [&](const Report& pick) {
            return key(pick.device, pick.property) == key(one, property);
        });
        if (!known)
            m_picks.push_back(Report{one, property, QString()});
    }
}

void UnansweredPicks::noteStartValue(const QString& property, const QString& value) {
    if (!m_startValues.contains(property))
        m_startValues.insert(property, value);
}

void UnansweredPicks::noteStartValue(const QString& device, const QString& property, const QString& value) {
    if (!m_deviceStartValues.contains(key(device, property)))
        m_deviceStartValues.insert(key(device, property), value);
}

std::vector<UnansweredPicks::Report> UnansweredPicks::takeUnanswered() {
    std::vector<Report> answers;
    for (const Report& pick : m_picks) {
        const auto last = m_lastReports.constFind(key(pick.device, pick.property));
        if (last != m_lastReports.constEnd())
            answers.push_back(*last);
        else if (const auto own = m_deviceStartValues.constFind(key(pick.device, pick.property));
                 own != m_deviceStartValues.constEnd())
            answers.push_back(Report{pick.device, pick.property, *own});
        else if (const auto start = m_startValues.constFind(pick.property); start != m_startValues.constEnd())
            answers.push_back(Report{pick.device, pick.property, *start});
    }
    m_picks.clear();
    return answers;
}
