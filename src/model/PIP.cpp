/*
 * Works out the geometry of a picture-in-picture window, builds its default settings and serves
 * its console word. The free functions measure and snap aspect ratios, fit a picture into a raster
 * and give size limits. A default is built in a fixed order: input window, output window, the
 * aspect ratio measured from that output window, then a cleared mask. The console handler picks a
 * rectangle by option and hands the whole command to that rectangle's own handler.
 */
#include "model/PIP.h"

#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

// Ratios times 1000, so 4:3 is 1333 and 16:9 is 1778. They ascend, and the bracket search takes
// the first that fits. ResetAspectRatio casts an entry straight to eAspectRatio, so each must also
// be a value of that enumeration.
constexpr std::array<unsigned, 5> kStandardRatios = {1000, 1250, 1333, 1500, 1778};

constexpr double kMaxEnlargement = 31.99;
constexpr float kMaxScaleDown = 3840.0f;
constexpr unsigned kMaxOWINSize = 32767;

// Half away from zero on the value widened to double. A quotient with no value (0 / 0 of a one-line bracket)
// rounds to 0 rather than into undefined behaviour; out-of-range values saturate.
long long Round(float value) {
    double widened = value;
    if (std::isnan(widened))
        return 0;
    widened = widened < 0 ? widened - 0.5 : widened + 0.5;
    // The largest long long has no exact double and becomes 2 to the 63rd here, one too many to
    // cast back, so the test below has to include equality.
    constexpr double kLimit = static_cast<double>(std::numeric_limits<long long>::max());
    if (widened >= kLimit)
        return std::numeric_limits<long long>::max();
    if (widened <= -kLimit)
        return std::numeric_limits<long long>::min();
    return static_cast<long long>(widened);
}

// The display ratio of width by height, times 1000.
long long Ratio(unsigned width, unsigned height, float pixelAspect) {
    return Round(static_cast<float>(width) / static_cast<float>(height) * pixelAspect * 1000.0f);
}

// ceil for a quotient of at least 1, else 0.
unsigned MinFromQuotient(float q) {
    // An output dimension of 1920 over 31.99 is about 60.02 and gives 61; 31 gives about 0.97 and
    // so 0.
    return q >= 1.0f ? static_cast<unsigned>(std::ceil(q)) : 0u;
}

const char* NameOf(const VideoFormatSettings& format) {
    return format.FormatGetName();
}
} // namespace

bool SmartCalcAspectRatio(unsigned width, unsigned height, unsigned* ratio, bool* nonStandard) {
    return SmartCalcAspectRatio(width, height, 1.0f, ratio, nonStandard);
}

bool SmartCalcAspectRatio(unsigned width, unsigned height, float pixelAspect, unsigned* ratio, bool* nonStandard) {
    if (height == 0)
        return false;
    const long long measured = Ratio(width, height, pixelAspect);
    unsigned found = static_cast<unsigned>(measured);
    bool odd = true;
    for (unsigned standard : kStandardRatios)
        if (measured == standard)
            odd = false;
    if (odd) {
        // A window one pixel off a standard ratio still counts as that ratio.
        long long lo = 0;
        long long hi = 0;
        // The longer side is varied by a pixel each way. More height lowers the ratio, so here
        // height + 1 gives the low end. The longer side is at least 1, so taking one off cannot
        // wrap below 0.
        if (height > width) {
            lo = Ratio(width, height + 1, pixelAspect);
            hi = Ratio(width, height - 1, pixelAspect);
        } else {
            lo = Ratio(width - 1, height, pixelAspect);
            hi = Ratio(width + 1, height, pixelAspect);
        }
        // For 1366 by 768 the measured 1779 has the bracket 1777 to 1780 and becomes 1778. The
        // lowest ratio inside wins, not the nearest: 5 by 3 measures 1667, has the bracket 1333 to
        // 2000 and becomes 1333.
        for (unsigned standard : kStandardRatios) {
            if (lo <= standard && standard <= hi) {
                found = standard;
                odd = false;
                break;
            }
        }
    }
    if (ratio != nullptr)
        *ratio = found;
    if (nonStandard != nullptr)
        *nonStandard = odd;
    return true;
}

// Solves aspect = width / height x pixelAspect for the width: 1080 lines at 4:3 with square pixels
// give 1440. A pixel aspect of 0 gives 0 instead of a division by it.
unsigned short CalcHSizeFromPixelAR(float aspect, unsigned vsize, float pixelAspect) {
    if (pixelAspect == 0.0f)
        return 0;
    return static_cast<unsigned short>(Round(static_cast<float>(vsize) * aspect / pixelAspect));
}

// The same equation solved for the height: 1920 square pixels at an aspect of 2.4 give 800. Here
// the aspect is the divisor, hence the different test.
unsigned short CalcVSizeFromPixelAR(float aspect, unsigned hsize, float pixelAspect) {
    if (aspect == 0.0f)
        return 0;
    return static_cast<unsigned short>(Round(static_cast<float>(hsize) / aspect * pixelAspect));
}

int GetDefaultOWIN(float aspect, unsigned hActive, unsigned vActive, float pixelAspect, int& hpos, int& vpos,
                   unsigned& hsize, unsigned& vsize) {
    if (pixelAspect == 0.0f || vActive == 0)
        return SYS_FAILURE;
    // A raster wider than the picture pillar-boxes it; otherwise (also when undecidable) it letter-boxes.
    if (static_cast<float>(hActive) / static_cast<float>(vActive) * pixelAspect > aspect) {
        // A 4:3 picture in a 1920 by 1080 raster of square pixels becomes 1440 wide and starts at
        // pixel 240.
        vsize = vActive;
        hsize = CalcHSizeFromPixelAR(aspect, vActive, pixelAspect);
    } else {
        hsize = hActive;
        vsize = CalcVSizeFromPixelAR(aspect, hActive, pixelAspect);
    }
    // Converted to signed before subtracting, so that a negative difference would not wrap. An odd
    // remainder leaves the extra pixel on the right or at the bottom.
    hpos = (static_cast<int>(hActive) - static_cast<int>(hsize)) / 2;
    vpos = (static_cast<int>(vActive) - static_cast<int>(vsize)) / 2;
    return SYS_OK;
}

int GetDefaultOWIN(const VideoFormatSettings& input, const VideoFormatSettings& output, int& hpos, int& vpos,
                   unsigned& hsize, unsigned& vsize) {
    return GetDefaultOWIN(input.FormatGetAspectRatio(), output.FormatGetHorActivePixels(),
                          output.FormatGetVertActiveLines(), output.FormatGetPixelAspectRatio(), hpos, vpos, hsize,
                          vsize);
}

int GetMinMaxForIWIN(unsigned short inputSize, unsigned owinSize, unsigned* min, unsigned* max) {
    if (min == nullptr || max == nullptr)
        return SYS_NULL_ARGUMENT;
    *min = MinFromQuotient(static_cast<float>(owinSize / kMaxEnlargement));
    const float m = static_cast<float>(owinSize) * kMaxScaleDown;
    // An output size of 0 would make the maximum 0, so the scale-down limit takes its place; the
    // source size caps the result either way.
    double limit = m == 0.0f ? kMaxScaleDown : std::floor(m);
    if (inputSize < limit)
        limit = inputSize;
    *max = static_cast<unsigned>(limit);
    return SYS_OK;
}

int GetMinMaxForOWIN(unsigned iwinSize, unsigned* min, unsigned* max) {
    if (min == nullptr || max == nullptr)
        return SYS_NULL_ARGUMENT;
    *min = MinFromQuotient(static_cast<float>(iwinSize) / kMaxScaleDown);
    const float m = static_cast<float>(iwinSize * kMaxEnlargement);
    // An input size of 720 gives 23032, while 1920 gives 61420 and is cut to 32767 below. A size
    // of 0 falls back to 31 instead of a maximum of 0.
    double limit = m == 0.0f ? 31.0 : std::floor(m);
    if (limit > kMaxOWINSize)
        limit = kMaxOWINSize;
    *max = static_cast<unsigned>(limit);
    return SYS_OK;
}

PIPSettings::PIPSettings() : EntityRecord(0, DL_PIP) {}

PIPSettings::PIPSettings(unsigned char number, eDataLabel label) : EntityRecord(number, label) {}

void PIPSettings::Init(unsigned char number, eDataLabel label) {
    Renumber(number, label);
    VideoFormatSettings input;
    VideoFormatSettings output;
    input.SetFormatByName("1280x720p @60");
    output.SetFormatByName("1920x1080i @59.94");
    SetDefaultIWIN(input);
    SetDefaultOWIN(input, output);
    ClearMask();
}

void PIPSettings::Init(unsigned char number, eDataLabel label, const VideoFormatSettings& format) {
    Renumber(number, label);
    SetDefaultIWIN(format);
    SetDefaultOWIN(format, format);
    ClearMask();
}

void PIPSettings::SetDefaults(const VideoFormatSettings& input, const VideoFormatSettings& output) {
    DebugPrint("PIPSettings::SetDefaults(%s)\n", NameOf(input));
    SetDefaultIWIN(input);
    SetDefaultOWIN(input, output);
    ClearMask();
}

void PIPSettings::SetDefaultIWIN(const VideoFormatSettings& format) {
    DebugPrint("PIPSettings::SetDefaultIWIN(%s)\n", NameOf(format));
    SetWindow(m_IWIN, 0, 0, format.FormatGetHorActivePixels(), format.FormatGetVertActiveLines());
}

void PIPSettings::SetDefaultOWIN(const VideoFormatSettings& input, const VideoFormatSettings& output) {
    DebugPrint("(%s,%s)\n", NameOf(input), NameOf(output));
    int hpos = 0;
    int vpos = 0;
    unsigned hsize = 0;
    unsigned vsize = 0;
    // On failure both output windows and the aspect ratio keep their former values; the callers
    // here carry on and still clear the mask.
    if (GetDefaultOWIN(input, output, hpos, vpos, hsize, vsize) != SYS_OK) {
        ErrorPrint("PIPSettings::SetDefaultOWIN(): Unable to get default OWIN!!!\n");
        return;
    }
    SetWindow(m_OWIN, hpos, vpos, hsize, vsize);
    // Has to follow the store into m_OWIN, whose size it measures. The uncropped window gets the
    // same rectangle, because a default crops nothing.
    ResetAspectRatio(output);
    SetWindow(m_UncroppedOWIN, hpos, vpos, hsize, vsize);
}

int PIPSettings::ResetAspectRatio(const VideoFormatSettings& format) {
    unsigned ratio = 0;
    bool nonStandard = true;
    // A window without height has no ratio to measure: both fields are stored again with what they hold, so the
    // record still carries the aspect ratio as set.
    if (!SmartCalcAspectRatio(m_OWIN.GetHSize(), m_OWIN.GetVSize(), format.FormatGetPixelAspectRatio(), &ratio,
                              &nonStandard)) {
        SetAspectRatioType(GetAspectRatioType());
        SetCustomAspectRatio(GetCustomAspectRatio());
        return SYS_RANGE;
    }
    // A snapped ratio doubles as the enumeration value: a 1366 by 768 window of square pixels
    // stores 1778 as its type and 1.778 as its custom value.
    SetAspectRatioType(nonStandard ? ASPECT_RATIO_CUSTOM : static_cast<eAspectRatio>(ratio));
    // The custom value always holds the measured (or snapped) ratio, for a later switch to custom.
    SetCustomAspectRatio(static_cast<float>(ratio) / 1000.0f);
    return SYS_OK;
}

void PIPSettings::SetWindow(RectSettings& window, int hpos, int vpos, unsigned hsize, unsigned vsize) {
    window.SetHPos(hpos);
    window.SetVPos(vpos);
    window.SetHSize(hsize);
    window.SetVSize(vsize);
}

void PIPSettings::ClearMask() {
    m_Mask.SetLeft(0.0f);
    m_Mask.SetRight(0.0f);
    m_Mask.SetTop(0.0f);
    m_Mask.SetBottom(0.0f);
}

void PIPHandler::Init(unsigned char number, eDataLabel label) { Renumber(number, label); }

int PIPHandler::HandlePIP(Command* command, PIPCmdIF* cmd, PIPSetIF* set, PIPGetIF* get, PIPXMLIF* settings,
                          PIPSetStatusIF* setStatus, PIPGetStatusIF* getStatus, PIPXMLIF* status) {
    // XML queries come first, and once one is answered no window option is looked at. A line with
    // both iwin and owin reaches the input window alone.
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    if (command->OptionPresent(std::string("iwin")))
        return HandleIWIN(command, cmd, set, get, settings, setStatus, getStatus, status);
    if (command->OptionPresent(std::string("owin")))
        return HandleOWIN(command, cmd, set, get, settings, setStatus, getStatus, status);
    if (command->OptionPresent(std::string("both"))) {
        // The input window's result is dropped; the output window is handled even if the input
        // window failed, and its result is returned.
        HandleIWIN(command, cmd, set, get, settings, setStatus, getStatus, status);
        return HandleOWIN(command, cmd, set, get, settings, setStatus, getStatus, status);
    }
    return Reply(command, SYS_BAD_OPTION);
}

// Takes the input rectangle's interface from each of the seven parent interfaces, which are
// dereferenced untested and so must not be null.
int PIPHandler::HandleIWIN(Command* command, PIPCmdIF* cmd, PIPSetIF* set, PIPGetIF* get, PIPXMLIF* settings,
                           PIPSetStatusIF* setStatus, PIPGetStatusIF* getStatus, PIPXMLIF* status) {
    return m_IWIN.ProcessCmd(command, cmd->GetIWINRectCmdIF(), set->GetIWINRectSetIF(), get->GetIWINRectGetIF(),
                             settings->GetIWINRectXMLIF(), setStatus->GetIWINRectSetStatusIF(),
                             getStatus->GetIWINRectGetStatusIF(), status->GetIWINRectXMLIF());
}

int PIPHandler::HandleOWIN(Command* command, PIPCmdIF* cmd, PIPSetIF* set, PIPGetIF* get, PIPXMLIF* settings,
                           PIPSetStatusIF* setStatus, PIPGetStatusIF* getStatus, PIPXMLIF* status) {
    return m_OWIN.ProcessCmd(command, cmd->GetOWINRectCmdIF(), set->GetOWINRectSetIF(), get->GetOWINRectGetIF(),
                             settings->GetOWINRectXMLIF(), setStatus->GetOWINRectSetStatusIF(),
                             getStatus->GetOWINRectGetStatusIF(), status->GetOWINRectXMLIF());
}
