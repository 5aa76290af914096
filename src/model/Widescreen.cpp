/*
 * Computes the geometry of one picture spread over a grid of up to six output screens, and keeps
 * and changes the settings behind it. GridOf turns the type into a grid; GetFinalScreenSize
 * multiplies a reference screen by it and takes off the overlaps, and GetFinalScreenAR makes that
 * a ratio. PanOf compares the ratio with the source's to find the part of the source in use, from
 * which the pan size, input window, position limits and markers follow. These functions return a
 * status, and a negative one is passed up before any output is written. HandleWIDESCREEN changes
 * the settings from a text command.
 */
#include "model/Widescreen.h"

#include "foundation/Command.h"
#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"
#include "model/PIP.h"

#include <string>

namespace {

constexpr const char* kDefaultName = "Untitled";
// Lies inside the 1.0 to 5.0 range that the command handler accepts for both gammas.
constexpr float kDefaultGamma = 2.0f;

// screens equals across times down. All three are zero when the type has no grid.
struct Grid {
    int screens;
    int across;
    int down;
};

// The one place that knows the layouts. A type not listed here counts as having no grid, so
// callers test for zero before they divide or multiply by a count.
Grid GridOf(eWidescreenType type) {
    switch (type) {
    case WIDESCREEN_2X1:
        return {2, 2, 1};
    case WIDESCREEN_3X1:
        return {3, 3, 1};
    case WIDESCREEN_1X2:
        return {2, 1, 2};
    case WIDESCREEN_2X2:
        return {4, 2, 2};
    case WIDESCREEN_3X2:
        return {6, 3, 2};
    default:
        return {0, 0, 0};
    }
}

// Null when the screen number is out of range or its card or channel is missing; callers turn that
// into SYS_MISSING_IF.
const VideoFormatSettings* FormatOfScreen(WidescreenFrameIF& frame, eUOScreen screen) {
    const UOChannelSettings* channel = TranslateUOScreenToUOChanSettings(frame, screen);
    return channel == nullptr ? nullptr : channel->GetVideoFormatSettings();
}

// Until enough screens are assigned, screen 0 stands in for the widescreen's screens.
const VideoFormatSettings* ReferenceFormat(WidescreenFrameIF& frame, const WidescreenSettings& ws) {
    // Once assignment is done at least one screen is assigned, so GetFirstUOCScreen cannot give
    // UO_SCREEN_NONE here. The format of this single screen then stands for every screen of the
    // grid.
    return FormatOfScreen(frame, ws.IsResourceAssignmentDone() ? ws.GetFirstUOCScreen() : UO_SCREEN_FIRST);
}

// The source part the whole picture uses, with the ratio it was measured against.
struct Pan {
    // Kept beside the size so that later steps can repeat the same comparison with the source's
    // aspect and learn which direction was trimmed.
    float ratio = 0.0f;
    unsigned short width = 0;
    unsigned short height = 0;
};

int PanOf(WidescreenFrameIF& frame, const WidescreenSettings& ws, const VideoFormatGetIF& format, Pan& pan) {
    float ratio = 0.0f;
    const int result = ws.GetFinalScreenAR(frame, ratio);
    if (result < 0)
        return result;
    const float aspect = format.FormatGetAspectRatio();
    // The source's own pixel aspect, because the pan is counted in source pixels and lines. The
    // pixel aspect of the output screens is already contained in ratio.
    const float pixelAspect = format.FormatGetPixelAspectRatio();
    pan.ratio = ratio;
    // Wider than the source: full width, fewer lines; narrower: full height, fewer pixels. Equal or undecidable
    // (NaN) ratios use the whole source.
    if (ratio > aspect) {
        // Two 1920x1080 screens side by side without overlap give 3840 / 1080 = 3.56, wider than a
        // 1.78 source, so the full width is kept and only the height is reduced.
        pan.width = format.FormatGetHorActivePixels();
        pan.height = CalcVSizeFromPixelAR(ratio, pan.width, pixelAspect);
    } else if (aspect > ratio) {
        pan.height = format.FormatGetVertActiveLines();
        pan.width = CalcHSizeFromPixelAR(ratio, pan.height, pixelAspect);
    } else {
        pan.width = format.FormatGetHorActivePixels();
        pan.height = format.FormatGetVertActiveLines();
    }
    return SYS_OK;
}

// The pan, its size also handed out: what the default pan size and the input window both start from.
int PanOf(WidescreenFrameIF& frame, const WidescreenSettings& ws, const VideoFormatGetIF& format, Pan& pan,
          unsigned short& width, unsigned short& height) {
    // A failure leaves width and height as the caller had them.
    const int result = PanOf(frame, ws, format, pan);
    if (result < 0)
        return result;
    width = pan.width;
    height = pan.height;
    return SYS_OK;
}

// Centres the used part in the active size and then shifts it. 1080 active and 540 used start at
// 270; a position of -100 moves that to 170. The arithmetic is done in int, so a negative result
// survives until the caller narrows it.
int MarkerStart(unsigned short active, unsigned short used, short position) {
    return (static_cast<int>(active) - static_cast<int>(used)) / 2 + position;
}
} // namespace

WidescreenSettings::WidescreenSettings(unsigned char index) : EntityRecord(index, DL_Widescreen) {
    SetDefaults();
}

// Gives an existing record a new index and the same state that construction gives.
void WidescreenSettings::Init(unsigned char index) {
    Renumber(index, DL_Widescreen);
    SetDefaults();
}

// Shared by the constructor and Init. With no type and no screen assigned,
// IsResourceAssignmentDone is false and screen 0 serves as the reference until a new set-up is
// complete.
void WidescreenSettings::SetDefaults() {
    SetName(kDefaultName);
    SetType(WIDESCREEN_NONE);
    for (unsigned char screen = 0; screen < kScreens; ++screen)
        SetScreenAssigned(screen, false);
    SetHOverlap(0);
    SetVOverlap(0);
    SetFeatherMode(MODE_OFF);
    SetHGamma(kDefaultGamma);
    SetVGamma(kDefaultGamma);
    SetSourceHPos(0);
    SetSourceVPos(0);
}

// Returns a pointer to member and not a reference, so the const getter and the setter can share
// one table. Null for a screen above 5.
Flagged<bool> WidescreenSettings::*WidescreenSettings::ScreenField(unsigned char screen) {
    // The position in the list is the screen number. If kScreens grows, the list must grow with
    // it, or the added places hold null pointers.
    static constexpr Flagged<bool> WidescreenSettings::*kFields[kScreens] = {
        &WidescreenSettings::m_Screen0, &WidescreenSettings::m_Screen1, &WidescreenSettings::m_Screen2,
        &WidescreenSettings::m_Screen3, &WidescreenSettings::m_Screen4, &WidescreenSettings::m_Screen5,
    };
    return screen < kScreens ? kFields[screen] : nullptr;
}

int WidescreenSettings::SetScreenAssigned(unsigned char screen, bool value) {
    // Unlike the getter, which falls back to screen 0, a bad number is refused here, so it cannot
    // change another screen's assignment.
    const auto field = ScreenField(screen);
    if (field == nullptr)
        return SYS_RANGE;
    return Store(this->*field, value);
}

// A screen number above 5 reads screen 0.
bool WidescreenSettings::GetScreenAssigned(unsigned char screen) const {
    // The number is brought into range first, so the field is never null and needs no test.
    const auto field = ScreenField(screen < kScreens ? screen : 0);
    return (this->*field).value;
}

int WidescreenSettings::CallIF(WidescreenSetIF* target) const {
    // The base class passes its part on first, then EndChunk closes the sequence, even after a
    // failure. The status returned is the base class's.
    const int result = EntityRecord::CallIF(target);
    if (target != nullptr)
        target->EndChunk();
    return result;
}

bool WidescreenSettings::IsResourceAssignmentDone() const {
    const int needed = GetTotalNumberOfScreens(GetType());
    // Without this test a type with no grid would need zero screens and count as done with none
    // assigned.
    if (needed == 0)
        return false;
    int assigned = 0;
    for (unsigned char screen = 0; screen < kScreens; ++screen)
        assigned += GetScreenAssigned(screen) ? 1 : 0;
    // More screens than needed also count as done: a 2x2 grid needs 4, and 5 assigned screens
    // pass.
    return assigned >= needed;
}

// Gives the lowest assigned number, which need not be screen 0: with screens 2 and 3 assigned it
// is 2.
eUOScreen WidescreenSettings::GetFirstUOCScreen() const {
    for (unsigned char screen = 0; screen < kScreens; ++screen)
        if (GetScreenAssigned(screen))
            return static_cast<eUOScreen>(screen);
    return UO_SCREEN_NONE;
}

// A row of n screens has n - 1 seams, and each takes one overlap off the total. Two 1920-pixel
// screens with an overlap of 100 give 3840 - 100 = 3740 pixels; a negative overlap adds width
// instead. A type without a grid yields the plain size of the reference screen.
int WidescreenSettings::GetFinalScreenSize(WidescreenFrameIF& frame, unsigned short& width,
                                           unsigned short& height) const {
    const VideoFormatSettings* reference = ReferenceFormat(frame, *this);
    if (reference == nullptr)
        return SYS_MISSING_IF;
    const Grid grid = GridOf(GetType());
    const int pixels = reference->FormatGetHorActivePixels();
    const int lines = reference->FormatGetVertActiveLines();
    width = static_cast<unsigned short>(grid.across > 0 ? pixels * grid.across - GetHOverlap() * (grid.across - 1)
                                                        : pixels);
    height = static_cast<unsigned short>(grid.down > 0 ? lines * grid.down - GetVOverlap() * (grid.down - 1) : lines);
    return SYS_OK;
}

int WidescreenSettings::GetFinalScreenAR(WidescreenFrameIF& frame, float& ratio) const {
    unsigned short width = 0;
    unsigned short height = 0;
    const int result = GetFinalScreenSize(frame, width, height);
    if (result < 0)
        return result;
    // Avoids a division by zero; the ratio is then simply taken as 1.
    if (height == 0) {
        ratio = 1.0f;
        return SYS_OK;
    }
    const float measured = static_cast<float>(width) / static_cast<float>(height);
    const eUOScreen first = GetFirstUOCScreen();
    // With no screen assigned there is no pixel aspect to apply, so the size ratio is used as it
    // is, which amounts to square pixels.
    if (first == UO_SCREEN_NONE) {
        ratio = measured;
        return SYS_OK;
    }
    // While assignment is incomplete this may be another screen than the reference: the size comes
    // from screen 0, the pixel aspect from the first assigned screen.
    const VideoFormatSettings* format = FormatOfScreen(frame, first);
    if (format == nullptr)
        return SYS_MISSING_IF;
    ratio = measured * format->FormatGetPixelAspectRatio();
    return SYS_OK;
}

// Only the presence of the reset entry counts; cmd is not touched when it is absent.
int WidescreenHandler::ApplyCommands(FrameDataStorage& store, WidescreenCmdIF* cmd) {
    return store.Exist(DL_Reset) ? cmd->Reset() : SYS_OK;
}

int WidescreenHandler::HandleWIDESCREEN(Command* command, WidescreenCmdIF* cmd, WidescreenSetIF* set, WidescreenGetIF*,
                                        WidescreenXMLIF* settings, WidescreenSetStatusIF*, WidescreenGetStatusIF*,
                                        WidescreenXMLIF* status) {
    // A command answered as an XML query ends here, so its options are not applied as settings.
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    // Abbreviations are judged against the whole vocabulary: "--s" names no screen.
    command->SetWordOptions({"name", "type", "s0", "s1", "s2", "s3", "s4", "s5", "hoverlap", "voverlap", "feather",
                             "hgamma", "vgamma", "srchpos", "srcvpos", "reset"});
    int result = SYS_OK;
    // Joins one integer option to one setter, whose status becomes the reply. If the callback does
    // not run, result keeps its earlier value.
    auto option = [&](const char* word, int min, int max, auto apply) {
        WithIntOption(command, word, min, max, [&](int v) { result = apply(v); });
    };
    // Takes the setter as a member pointer so that both gammas share the same limits.
    auto gamma = [&](const char* word, int (WidescreenSetIF::*setter)(float)) {
        float value = 0.0f;
        if (command->GetFloat(std::string(word), value, 1.0f, 5.0f))
            result = (set->*setter)(value);
    };

    // The options are applied in the order of the code below, not in the order they were typed.
    std::string name;
    if (command->GetOptionString(std::string("name"), name))
        result = set->SetName(name);
    option("type", 0, 5, [&](int v) { return set->SetType(static_cast<eWidescreenType>(v)); });
    const char* const screens[WidescreenSettings::kScreens] = {"s0", "s1", "s2", "s3", "s4", "s5"};
    for (unsigned char screen = 0; screen < WidescreenSettings::kScreens; ++screen)
        option(screens[screen], 0, 1, [&](int v) { return set->SetScreenAssigned(screen, v != 0); });
    // The limits fit a short, so the cast loses nothing. They are fixed, while GetHOverlapMinMax
    // works out limits that depend on the formats in use.
    option("hoverlap", -2048, 2048, [&](int v) { return set->SetHOverlap(static_cast<short>(v)); });
    option("voverlap", -2048, 2048, [&](int v) { return set->SetVOverlap(static_cast<short>(v)); });
    option("feather", 0, 1, [&](int v) { return set->SetFeatherMode(static_cast<Mode>(v)); });
    gamma("hgamma", &WidescreenSetIF::SetHGamma);
    gamma("vgamma", &WidescreenSetIF::SetVGamma);
    option("srchpos", -2048, 2048, [&](int v) { return set->SetSourceHPos(static_cast<short>(v)); });
    option("srcvpos", -2048, 2048, [&](int v) { return set->SetSourceVPos(static_cast<short>(v)); });
    // Looked at last, after the setters of the same command have run.
    if (command->OptionPresent(std::string("reset")))
        result = cmd->Reset();
    return Reply(command, result);
}

int GetTotalNumberOfScreens(eWidescreenType type) {
    return GridOf(type).screens;
}

// Zero for a type without a grid, so test the result before dividing by it, as
// GetOWINForWidescreen does.
int GetHorNumberOfScreens(eWidescreenType type) {
    return GridOf(type).across;
}

int GetVerNumberOfScreens(eWidescreenType type) {
    return GridOf(type).down;
}

// Each card carries two screens: screen 5 is channel 1 of card 2. The range test comes first so
// that a number such as UO_SCREEN_NONE outside the range never reaches the unsigned casts.
UOChannelSettings* TranslateUOScreenToUOChanSettings(WidescreenFrameIF& frame, eUOScreen screen) {
    if (screen < UO_SCREEN_FIRST || screen > UO_SCREEN_LAST)
        return nullptr;
    UOCardSettings* card = frame.GetUOCardSettings(static_cast<unsigned char>(screen / 2));
    return card == nullptr ? nullptr : card->GetUOChannelSettings(static_cast<unsigned char>(screen % 2));
}

namespace {
int OverlapMinMax(WidescreenFrameIF& frame, const WidescreenSettings& ws, unsigned short formatActive,
                  unsigned short (VideoFormatSettings::*referenceActive)() const, int& min, int& max) {
    const VideoFormatSettings* reference = ReferenceFormat(frame, ws);
    if (reference == nullptr)
        return SYS_MISSING_IF;
    // The lower limit is half the active size of the passed format, the upper one the whole active
    // size of the reference screen. With 1920 pixels in both, the range is -960 to 1920.
    min = -(formatActive / 2);
    max = (reference->*referenceActive)();
    return SYS_OK;
}
} // namespace

int GetVOverlapMinMax(WidescreenFrameIF& frame, const WidescreenSettings& ws, const VideoFormatGetIF& format, int& min,
                      int& max) {
    return OverlapMinMax(frame, ws, format.FormatGetVertActiveLines(), &VideoFormatSettings::FormatGetVertActiveLines,
                         min, max);
}

int GetHOverlapMinMax(WidescreenFrameIF& frame, const WidescreenSettings& ws, const VideoFormatGetIF& format, int& min,
                      int& max) {
    return OverlapMinMax(frame, ws, format.FormatGetHorActivePixels(), &VideoFormatSettings::FormatGetHorActivePixels,
                         min, max);
}

// Places the whole widescreen picture relative to one screen, so x and y are zero or negative when
// the overlap is smaller than the screen. Positions count from 0 along each row. In a 3x2 grid
// position 4 is column 1, row 1; with 1920x1080 screens, a horizontal overlap of 100 and a
// vertical one of 0, x is -1820 and y is -1080.
int GetOWINForWidescreen(WidescreenFrameIF& frame, unsigned position, const WidescreenSettings& ws,
                         const VideoFormatGetIF& format, int& x, int& y, unsigned short& width,
                         unsigned short& height) {
    unsigned short w = 0;
    unsigned short h = 0;
    const int result = ws.GetFinalScreenSize(frame, w, h);
    if (result < 0)
        return result;
    width = w;
    height = h;
    const auto across = static_cast<unsigned>(GetHorNumberOfScreens(ws.GetType()));
    // No grid means one undivided picture at the origin; this also guards the divisions below.
    if (across == 0) {
        x = 0;
        y = 0;
        return SYS_OK;
    }
    x = (ws.GetHOverlap() - format.FormatGetHorActivePixels()) * static_cast<int>(position % across);
    y = (ws.GetVOverlap() - format.FormatGetVertActiveLines()) * static_cast<int>(position / across);
    return SYS_OK;
}

int GetDefaultInputPanSize(WidescreenFrameIF& frame, const WidescreenSettings& ws, const VideoFormatGetIF& format,
                           unsigned short& width, unsigned short& height) {
    Pan pan;
    return PanOf(frame, ws, format, pan, width, height);
}

namespace {
// The source may move by half of what the picture shows beyond the pan in one direction, where the pan is the
// narrower of the two there (taller than the picture for the vertical, wider for the horizontal): none otherwise.
int WidescreenSourcePosMinMax(WidescreenFrameIF& frame, const WidescreenSettings& ws, const VideoFormatGetIF& format,
                              bool vertical, int& min, int& max) {
    Pan pan;
    const int result = PanOf(frame, ws, format, pan);
    if (result < 0)
        return result;
    const float aspect = format.FormatGetAspectRatio();
    const bool beyond = vertical ? pan.ratio > aspect : aspect > pan.ratio;
    const int active = vertical ? format.FormatGetVertActiveLines() : format.FormatGetHorActivePixels();
    // With 1080 active lines and a pan of 540 the half is 270, so the position may run from -270
    // to 270. MarkerStart then gives 0 to 540, which keeps the pan inside the source. An odd
    // difference rounds down.
    const int half = beyond ? (active - (vertical ? pan.height : pan.width)) / 2 : 0;
    min = -half;
    max = half;
    return SYS_OK;
}
} // namespace

int GetSourceVPosMinMax(WidescreenFrameIF& frame, const WidescreenSettings& ws, const VideoFormatGetIF& format,
                        int& min, int& max) {
    return WidescreenSourcePosMinMax(frame, ws, format, true, min, max);
}

int GetSourceHPosMinMax(WidescreenFrameIF& frame, const WidescreenSettings& ws, const VideoFormatGetIF& format,
                        int& min, int& max) {
    return WidescreenSourcePosMinMax(frame, ws, format, false, min, max);
}

namespace {
// The marker of one direction: it spans the pan's extent in that direction, from where the source position puts it.
int PipMarkerStartEnd(WidescreenFrameIF& frame, const WidescreenSettings& ws, const VideoFormatGetIF& format,
                      bool vertical, unsigned short& start, unsigned short& end) {
    Pan pan;
    const int result = PanOf(frame, ws, format, pan);
    if (result < 0)
        return result;
    const unsigned short extent = vertical ? pan.height : pan.width;
    const int first = vertical ? MarkerStart(format.FormatGetVertActiveLines(), extent, ws.GetSourceVPos())
                               : MarkerStart(format.FormatGetHorActivePixels(), extent, ws.GetSourceHPos());
    // The cast needs a start that is not negative, which holds while the source position lies
    // within the limits from WidescreenSourcePosMinMax. The end is one past the last line or
    // pixel: a centred pan of 540 in 1080 runs from 270 to 810.
    start = static_cast<unsigned short>(first);
    end = static_cast<unsigned short>(first + extent);
    return SYS_OK;
}
} // namespace

int GetPipVMarkerStartEnd(WidescreenFrameIF& frame, const WidescreenSettings& ws, const VideoFormatGetIF& format,
                          unsigned short& start, unsigned short& end) {
    return PipMarkerStartEnd(frame, ws, format, true, start, end);
}

int GetPipHMarkerStartEnd(WidescreenFrameIF& frame, const WidescreenSettings& ws, const VideoFormatGetIF& format,
                          unsigned short& start, unsigned short& end) {
    return PipMarkerStartEnd(frame, ws, format, false, start, end);
}

int GetIWINForWidescreen(WidescreenFrameIF& frame, const WidescreenSettings& ws, const VideoFormatGetIF& format, int& x,
                         int& y, unsigned short& width, unsigned short& height) {
    Pan pan;
    const int result = PanOf(frame, ws, format, pan, width, height);
    if (result < 0)
        return result;
    // Only the trimmed direction gets an offset below. The other direction uses the full source
    // and stays at 0, whatever its source position says, and equal ratios leave both at 0.
    x = 0;
    y = 0;
    const float aspect = format.FormatGetAspectRatio();
    if (pan.ratio > aspect)
        y = static_cast<unsigned short>(MarkerStart(format.FormatGetVertActiveLines(), pan.height, ws.GetSourceVPos()));
    else if (aspect > pan.ratio)
        x = static_cast<unsigned short>(MarkerStart(format.FormatGetHorActivePixels(), pan.width, ws.GetSourceHPos()));
    return SYS_OK;
}
