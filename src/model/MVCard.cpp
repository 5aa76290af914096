/*
 * Holds the table that says which multiviewer output formats go with each native frame format,
 * sets up the card's settings, status and handler objects, and routes console commands. The two
 * format functions share one bounds-checked lookup. A command enters through ProcessCmd, which
 * checks the pointers once, picks a child by command number and, for windows and outputs, by index
 * as well, then passes that child its own part of each interface. HandleMVCARD deals with the
 * card's own word and may hand the line on to a colour.
 */
#include "model/MVCard.h"

#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace {

// About half of 65535, the highest 16-bit value.
constexpr unsigned short kHalfGreen = 32768;

// The multiviewer formats a native format allows, one bit per format 0 to 13.
constexpr std::uint16_t Formats(std::initializer_list<int> formats) {
    std::uint16_t bits = 0;
    // For {0, 2, 4, 10, 12} this adds up 1 + 4 + 16 + 1024 + 4096 = 5141. A format above 15 would
    // be cut off by the cast to 16 bits.
    for (int f : formats)
        bits = static_cast<std::uint16_t>(bits | (1u << f));
    return bits;
}
// Shares no bit with kRate5994, so a native format held to one of the two sets refuses the formats
// of the other.
constexpr std::uint16_t kRate50 = Formats({0, 2, 4, 10, 12});
constexpr std::uint16_t kRate5994 = Formats({1, 3, 5, 11, 13});
// All of 0 to 13 except 4 and 5: 0x3FFF less 0x30 gives 0x3FCF. It mixes both rates, so it takes
// format 0 as well as 1.
constexpr std::uint16_t kProgressive = Formats({0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13});
constexpr std::uint16_t kNoFormat = 0;

// Here allowed is a bit set made by Formats, while proposed is a plain format number. Where the
// set is not empty, the proposed format belongs to it.
struct NativeRule {
    std::uint16_t allowed;
    int proposed;
};

// Indexed by the native format, 0 to 33.
constexpr NativeRule kNativeRules[] = {
    {kRate5994, 1},    {kRate50, 0},      {kRate5994, 1},    {kNoFormat, 1},    {kProgressive, 9}, // 0-4
    {kNoFormat, 1},    {kRate50, 0},      {kProgressive, 0}, {kProgressive, 6}, {kProgressive, 7}, // 5-9
    {kProgressive, 1}, {kNoFormat, 1},    {kProgressive, 0}, {kNoFormat, 1},    {kNoFormat, 1},    // 10-14
    {kNoFormat, 1},    {kNoFormat, 1},    {kNoFormat, 1},    {kRate5994, 1},    {kNoFormat, 1},    // 15-19
    {kRate50, 0},      {kProgressive, 9}, {kNoFormat, 1},    {kProgressive, 0}, {kProgressive, 6}, // 20-24
    {kProgressive, 7}, {kRate5994, 1},    {kRate50, 0},      {kRate5994, 1},    {kNoFormat, 1},    // 25-29
    {kRate50, 0},      {kRate5994, 1},    {kNoFormat, 1},    {kRate50, 0},                         // 30-33
};
constexpr unsigned kNativeCount = sizeof kNativeRules / sizeof kNativeRules[0];
// Rows are found by position alone, so one dropped or added in the middle would shift the rules
// after it. A changed count stops the build here.
static_assert(kNativeCount == 34);

// Gives the row of a native format, or null outside the table. The cast turns a negative value
// into a very large one, so one comparison covers both ends.
const NativeRule* RuleOf(eFrameFormat native) {
    const auto index = static_cast<unsigned>(native);
    return index < kNativeCount ? &kNativeRules[index] : nullptr;
}
} // namespace

bool IsOutputFormatSupported(eFrameFormat native, eMVFormat format) {
    const NativeRule* rule = RuleOf(native);
    const auto f = static_cast<unsigned>(format);
    // The range test has to come before the shift, because shifting by the width of the type or
    // more is undefined. Native format 1 allows the set 5141: format 2 (bit value 4) passes,
    // format 1 (bit value 2) does not.
    return rule != nullptr && f <= MV_FORMAT_LAST && (rule->allowed & (1u << f)) != 0;
}

// A proposal does not prove support: native format 3 proposes 1 although its set is empty, so
// IsOutputFormatSupported refuses that same pair.
eMVFormat GetDefaultOutputFormatForNativeFormat(eFrameFormat native) {
    const NativeRule* rule = RuleOf(native);
    return static_cast<eMVFormat>(rule != nullptr ? rule->proposed : MV_FORMAT_720P_5994);
}

// Virtual calls made in a constructor reach this class's own setters, so an override in a derived
// class would not see these starting values.
MVCardSettings::MVCardSettings() : CardRecord(0, DL_MVCard) {
    SetOutputFormat(MV_FORMAT_720P_5994);
    SetDVISyncPolarity(SYNC_POL_PH_PV);
    // The array elements are built without an index, so Init tells each one its place.
    for (unsigned char i = 0; i < kWindowCount; ++i)
        m_windows[i].Init(i);
    for (unsigned char i = 0; i < kOutputCount; ++i)
        m_outputs[i].Init(i);
    SetMVColorFromRGB16(m_borderColor, 0, 0, 0);
    SetMVColorFromRGB16(m_markerColor, 0, kHalfGreen, 0);
}

MVCardStatus::MVCardStatus() : CardRecord(0, DL_MVCard) {
    for (unsigned char i = 0; i < MVCardSettings::kWindowCount; ++i)
        m_windows[i].Init(i);
    for (unsigned char i = 0; i < MVCardSettings::kOutputCount; ++i)
        m_outputs[i].Init(i);
}

// The index numbers the card alone; windows and outputs are numbered by their place in the arrays,
// whatever the card's index is.
MVCardHandler::MVCardHandler(unsigned char index) : EntityHandler(index, DL_MVCard) {
    for (unsigned char i = 0; i < MVCardSettings::kWindowCount; ++i)
        m_windows[i].Init(i);
    for (unsigned char i = 0; i < MVCardSettings::kOutputCount; ++i)
        m_outputs[i].Init(i);
}

int MVCardHandler::ProcessCmd(Command* command, MVCardCmdIF* cmd, MVCardSetIF* set, MVCardGetIF* get,
                              MVCardXMLIF* settings, MVCardSetStatusIF* setStatus, MVCardGetStatusIF* getStatus,
                              MVCardXMLIF* status) {
    // Returns without a Reply, since there may be no command to answer. The code below uses the
    // interfaces without testing them again.
    if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    int index = 0;
    switch (command->GetCommand()) {
    case kCmdMVCARD:
        return HandleMVCARD(command, cmd, set, get, settings, setStatus, getStatus, status);
    case kCmdMVLAYOUT:
        return m_layout.ProcessCmd(command, cmd->GetMVLayoutCmdIF(), set->GetMVLayoutSetIF(), get->GetMVLayoutGetIF(),
                                   settings->GetMVLayoutXMLIF(), setStatus->GetMVLayoutSetStatusIF(),
                                   getStatus->GetMVLayoutGetStatusIF(), status->GetMVLayoutXMLIF());
    case kCmdMVCLOCK:
        return m_clock.ProcessCmd(command, cmd->GetMVClockCmdIF(), set->GetMVClockSetIF(), get->GetMVClockGetIF(),
                                  settings->GetMVClockXMLIF(), setStatus->GetMVClockSetStatusIF(),
                                  getStatus->GetMVClockGetStatusIF(), status->GetMVClockXMLIF());
    case kCmdMVPIP:
    case kCmdSRC: {
        // Without a usable "pip" the line is answered as unknown and no window sees it. The limits
        // given here keep w inside m_windows and inside the range the interface accessors expect.
        if (!command->GetInt(std::string("pip"), index, 0, MVCardSettings::kWindowCount - 1))
            return Reply(command, SYS_CMD_UNKNOWN);
        const auto w = static_cast<unsigned char>(index);
        return m_windows[w].ProcessCmd(command, cmd->GetMVPIPCmdIF(w), set->GetMVPIPSetIF(w), get->GetMVPIPGetIF(w),
                                       settings->GetMVPIPXMLIF(w), setStatus->GetMVPIPSetStatusIF(w),
                                       getStatus->GetMVPIPGetStatusIF(w), status->GetMVPIPXMLIF(w));
    }
    case kCmdMVOUTPUT:
    case kCmdTP:
    case kCmdCOLOR:
    case kCmdRASTER:
    case kCmdRASTERCOL: {
        if (!command->GetInt(std::string("output"), index, 0, MVCardSettings::kOutputCount - 1))
            return Reply(command, SYS_CMD_UNKNOWN);
        const auto o = static_cast<unsigned char>(index);
        return m_outputs[o].ProcessCmd(command, cmd->GetMVOutputCmdIF(o), set->GetMVOutputSetIF(o),
                                       get->GetMVOutputGetIF(o), settings->GetMVOutputXMLIF(o),
                                       setStatus->GetMVOutputSetStatusIF(o), getStatus->GetMVOutputGetStatusIF(o),
                                       status->GetMVOutputXMLIF(o));
    }
    case kCmdCARD:
        // Unlike the cases above, this passes the card's interfaces on whole instead of picking
        // the child's part of each.
        return ToCardPart(m_card, command, cmd, set, get, settings, setStatus, getStatus, status);
    default:
        return Reply(command, SYS_CMD_UNKNOWN);
    }
}

int MVCardHandler::HandleMVCARD(Command* command, MVCardCmdIF* cmd, MVCardSetIF* set, MVCardGetIF* get,
                                MVCardXMLIF* settings, MVCardSetStatusIF* setStatus, MVCardGetStatusIF* getStatus,
                                MVCardXMLIF* status) {
    // The query is tried first: once it is served, the line is answered and no option on it is
    // applied.
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    // Stays unknown when neither option sets it. When both do, the later assignment stands and the
    // answer is that of SetDVISyncPolarity.
    int result = SYS_CMD_UNKNOWN;
    WithIntOption(command, "format", 0, MV_FORMAT_LAST,
                  [&](int v) { result = set->SetOutputFormat(static_cast<eMVFormat>(v)); });
    WithIntOption(command, "dvisyncpol", SYNC_POL_PH_PV, SYNC_POL_NH_NV,
                  [&](int v) { result = set->SetDVISyncPolarity(static_cast<eSyncPolarity>(v)); });
    // A colour option hands the line on, after the card's own options, and that colour answers it.
    if (command->OptionPresent(std::string("bordercolor")))
        return m_borderColor.ProcessCmd(command, cmd->GetBorderColorCmdIF(), set->GetBorderColorSetIF(),
                                        get->GetBorderColorGetIF(), settings->GetBorderColorXMLIF(),
                                        setStatus->GetBorderColorSetStatusIF(), getStatus->GetBorderColorGetStatusIF(),
                                        status->GetBorderColorXMLIF());
    // Reached only without "bordercolor", so a line naming both colours goes to the border colour
    // alone.
    if (command->OptionPresent(std::string("markercolor")))
        return m_markerColor.ProcessCmd(
            command, cmd->GetWidescreenMarkerColorCmdIF(), set->GetWidescreenMarkerColorSetIF(),
            get->GetWidescreenMarkerColorGetIF(), settings->GetWidescreenMarkerColorXMLIF(),
            setStatus->GetWidescreenMarkerColorSetStatusIF(), getStatus->GetWidescreenMarkerColorGetStatusIF(),
            status->GetWidescreenMarkerColorXMLIF());
    return Reply(command, result);
}
