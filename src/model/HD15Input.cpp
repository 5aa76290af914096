/*
 * Keeps the analogue input's sampling settings and judges requested widths against what the
 * analogue path can take. CheckRanges rebuilds the current video format from the settings
 * interface and asks one of two range functions, one for the output window and one for the
 * format's active width. Both take a ceiling from GetAnalogHActiveLimit, so changing its steps
 * moves both checks. An operator's sampling mode goes to the command interface, while the phase
 * and the EDID name go to the settings interface.
 */
#include "model/HD15Input.h"

#include <cstdio>

namespace {
// The 1920x1080 interlaced formats at 50, 59.94 and 60 Hz sample at most 1926 pixels per line.
constexpr eVidFNumber kInterlaced1080First = eVidFNumber{2900};
constexpr eVidFNumber kInterlaced1080Last = eVidFNumber{2902};
constexpr unsigned short kInterlaced1080HActiveMax = 1926;
} // namespace

unsigned short GetAnalogHActiveLimit(unsigned short activeLines) {
    // The comparisons are strict and run from the highest threshold down, so 1550 lines still give
    // 1642 while 1551 give 1572. Formats of 1250 lines or fewer, such as 1080, fall through to
    // 2072.
    if (activeLines > 1550)
        return 1572;
    if (activeLines > 1450)
        return 1642;
    if (activeLines > 1250)
        return 1752;
    return 2072;
}

int HD15GetOWINHSizeMinMax(unsigned int size, unsigned short activeLines, unsigned short reference, unsigned int* min,
                           unsigned int* max) {
    const int result = GetMinMaxForOWIN(size, min, max);
    if (result != SYS_OK)
        return result;
    // With 1600 active lines the limit is 1572, which lies below a reference of 1920, so the
    // maximum becomes 1572. With 1080 lines the limit is 2072, and the maximum from
    // GetMinMaxForOWIN stands.
    const unsigned short limit = GetAnalogHActiveLimit(activeLines);
    if (limit < reference)
        *max = limit;
    return SYS_OK;
}

int HD15GetHorActivePixelsMinMax(const VideoFormatSettings& format, unsigned short* min, unsigned short* max) {
    if (min == nullptr || max == nullptr)
        return SYS_NULL_ARGUMENT;
    tag_eSysErrors built = SYS_OK;
    const VideoFormatContainer container(format, &built);
    // Neither output has been written at this point although the answer is SYS_OK, so a caller has
    // to give both a value beforehand.
    if (built < 0)
        return SYS_OK;
    container.FormatGetHorActivePixelsMinMax(min, max);
    const eVidFNumber number = container.FormatGetVidFNumber();
    if (number >= kInterlaced1080First && number <= kInterlaced1080Last)
        *max = kInterlaced1080HActiveMax;
    const unsigned short limit = GetAnalogHActiveLimit(container.FormatGetVertActiveLines());
    if (limit < *max)
        *max = limit;
    return SYS_OK;
}

HD15InputSettings::HD15InputSettings(eDataLabel label) : EntityRecord(0, label) {
    SetEdidName("1600x1200 @59.94");
}

void HD15InputSettings::Init(unsigned char channel) {
    SetSamplePhase(0);
    SetSampleMode(eSampleMode{1});
    SetDecoderType(eDecoderType{0});
    m_universal.Init(channel);
    // This works on the format held inside the universal part, so it follows that part's Init.
    // SetDefaults adjusts the caller's format before handing it over instead.
    m_universal.GetVideoFormatSettings()->AdjustForTriLevelSync();
}

void HD15InputSettings::SetDefaults(VideoFormatSettings& format, const VideoFormatSettings& outputFormat) {
    SetSamplePhase(0);
    SetSampleMode(eSampleMode{1});
    format.AdjustForTriLevelSync();
    m_universal.SetDefaults(format, outputFormat);
}

void HD15InputSettings::Copy(const HD15InputSettings& other) {
    if (&other == this)
        return;
    // The assignment replaces the whole record, label included, so the label is saved first and
    // put back afterwards.
    const eDataLabel own = GetDataLabel();
    *this = other;
    SetDataLabel(own);
}

// The number setters' traces put a space before the bracketed value; the name setter's names it alone.
int HD15InputSettings::SetSamplePhase(int value) {
    DebugPrint("HD15InputSettings::SetSamplePhase (%d)\n", value);
    return Store(m_SamplePhase, value);
}

int HD15InputSettings::SetSampleMode(eSampleMode value) {
    DebugPrint("HD15InputSettings::SetSampleMode (%d)\n", value);
    return Store(m_SampleMode, value);
}

int HD15InputSettings::SetDecoderType(eDecoderType value) {
    DebugPrint("HD15InputSettings::SetDecoderType (%d)\n", value);
    return Store(m_DecoderType, value);
}

int HD15InputSettings::SetEdidName(const char* name) {
    DebugPrint("HD15InputSettings::SetEdidName\n");
    return Store(m_EdidName, EdidNameOf(name));
}

int HD15InputHandler::ApplyOwnCommands(FrameDataStorage& store, HD15InputCmdIF* cmd) {
    int mode = 0;
    // A failed read is not an error here: no command is issued and the section still answers
    // SYS_OK.
    if (store.GetINT32(DL_SampleMode, &mode, true, 0, 1, 1) != SYS_OK)
        return SYS_OK;
    return cmd->SetSampleModeCmd(static_cast<eSampleMode>(mode));
}

// The caller's `result` goes back unchanged when none of the three options is present.
int HD15InputHandler::HandleOwnOptions(Command* command, HD15InputCmdIF* cmd, HD15InputSetIF* set, int result) {
    WithIntOption(command, "sample", 0, 1, [&](int v) { result = cmd->SetSampleModeCmd(static_cast<eSampleMode>(v)); });
    WithIntOption(command, "phase", -16, 15, [&](int v) { result = set->SetSamplePhase(v); });
    WithTextOption(command, "edid", result, set, &HD15InputSetIF::SetEdidName);
    return result;
}

int HD15InputHandler::CheckRanges(Command* command, HD15InputGetIF* get) {
    const VideoFormatGetIF* current = get->GetUniversalInputGetIF()->GetVideoFormatGetIF();
    tag_eSysErrors copied = SYS_OK;
    // The checks work on a local copy, which is given the current tri-level sync state along with
    // the format data.
    const VideoFormatSettings format(*current->FormatGetVideoFormatStruct(), &copied,
                                     current->FormatGetAdjustedForTriLevelSync());
    int asked = 0;
    switch (command->GetCommand()) {
    case kCmdPIP: {
        // A width is judged only when "owin" and "hsize" come together; any other form of this
        // command passes.
        if (!command->OptionPresent(std::string("owin")) || !command->OptionPresent(std::string("hsize")))
            return SYS_OK;
        if (m_pNativeFormat == nullptr) {
            ErrorPrint("HD15InputHandler: no native format to judge the window width against\n");
            return SYS_MISSING_IF;
        }
        // The output window's limits are derived from the input window's current width, not from
        // the width being asked for.
        const unsigned int iwinWidth = get->GetUniversalInputGetIF()->GetPIPGetIF()->GetIWINRectGetIF()->GetHSize();
        unsigned int min = 0;
        unsigned int max = 0;
        HD15GetOWINHSizeMinMax(iwinWidth, format.FormatGetVertActiveLines(),
                               m_pNativeFormat->FormatGetHorActivePixels(), &min, &max);
        if (command->GetInt(std::string("hsize"), asked, static_cast<int>(min), static_cast<int>(max)))
            return SYS_OK;
        std::printf("hsize (%d)is outside range of %d - %d\n", asked, static_cast<int>(min), static_cast<int>(max));
        return SYS_RANGE;
    }
    case kCmdVFS: {
        if (!command->OptionPresent(std::string("hact")))
            return SYS_OK;
        unsigned short min = 0;
        unsigned short max = 0;
        HD15GetHorActivePixelsMinMax(format, &min, &max);
        return command->GetInt(std::string("hact"), asked, min, max) ? SYS_OK : SYS_RANGE;
    }
    default:
        return SYS_OK;
    }
}
