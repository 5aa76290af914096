/*
 * Decides whether a named video format can be used on a universal output card, and marks the
 * card's connectors to match. The name is first turned into its standard format, and an unknown
 * name makes the test answer false. The tests then look at pixel clock, genlock rate family, DVI
 * or SDI suitability, or whether the timing in use still matches the standard. The connector
 * functions run them on the format cached for a slot and output, and
 * SetUOCCardConnectorStatesForFormat writes the results to the card drawing. getOutputFormatEnum
 * stands apart as a plain table lookup.
 */
#include "model/OutputFormatValidity.h"

#include "foundation/Debug.h"
#include "foundation/SBCDataInterface.h"
#include "model/UOCOutputFormatInfo.h"
#include "model/VideoFormat.h"
#include "model/VideoFormatsMgr.h"

#include <algorithm>
#include <optional>
#include <vector>

// clang-format off
const tag_sOutputFormatData m_sOutputFormatData[] = {
    {"NTSC (480i)", 0, 0},          {"NTSC Anamorphic", 26, 0},     {"PAL (576i)", 1, 0},
    {"PAL Anamorphic", 27, 0},      {"1280x720p @50", 12, 2},       {"1280x720p @59.94", 10, 2},
    {"1920x1080i @50", 6, 2},       {"1920x1080i @59.94", 2, 2},    {"1920x1080p @23.98", 24, 1},
    {"1920x1080p @24", 25, 1},      {"1920x1080p @25", 23, 2},      {"1920x1080p @29.97", 21, 2},
    {"1920x1080p @50", 20, 2},      {"1920x1080p @59.94", 18, 2},   {"1920x1080sF@23.98", 8, 1},
    {"1920x1080sF@24", 9, 1},       {"1920x1080sF@25", 7, 2},       {"1920x1080sF@29.97", 4, 2},
    {"OrvelLink @50", 30, 2},       {"OrvelLink @59.94", 28, 2},    {"SMPTE 2K @50", 33, 2},
    {"SMPTE 2K @59.94", 31, 2},     {"", kOutputFormatTableEnd, 2},
};
// clang-format on

namespace {

// Inclusive: a format at exactly 165.0 still passes.
constexpr float kUOCPixelClockLimitMHz = 165.0f;

// The formats that may be genlocked to a native format of a rate family. One usable format is known by its name
// only, as its number is not unique in the standard table.
struct RateFamily {
    std::vector<int> natives;
    std::vector<int> usable;
    const char* usableByName;
};

// clang-format off
const std::vector<int> k5994Hz = {100, 102, 200, 300, 602, 703, 1003, 1007, 1203, 1401, 1503, 1703, 1803, 1901, 2002,
                                  2201, 2303, 2703, 2708, 2803, 2901, 3001, 3006, 3406};
const std::vector<int> k50Hz = {101, 103, 201, 600, 702, 1002, 1006, 1202, 1502, 1702, 1802, 1900, 2001, 2200, 2302,
                                2702, 2706, 2707, 2802, 2900, 3000, 3005, 3402, 3404, 3405};
const std::vector<int> k25Hz = {101, 103, 201, 303, 600, 605, 702, 708, 900, 1002, 1006, 1202, 1204, 1502, 1507, 1702,
                                1704, 1802, 1804, 1900, 2001, 2004, 2101, 2200, 2302, 2305, 2702, 2706, 2707, 2802,
                                2900, 3000, 3402, 3404, 3405};
// Shares no number with k24Hz, so a native 2700 accepts 2700 but refuses 2701.
const std::vector<int> k2398Hz = {700, 706, 1000, 1200, 1500, 1505, 1700, 1800, 2300, 2700, 2800, 3400};
const std::vector<int> k24Hz = {302, 604, 701, 707, 1001, 1005, 1201, 1501, 1506, 1701, 1801, 2000, 2301, 2701, 2705,
                                2801, 3401, 3403};
// clang-format on

std::vector<int> Without(std::vector<int> numbers, int number) {
    // remove shifts the kept numbers forward and erase cuts off the leftover tail. The list came
    // in by value, so the caller's vector stays whole; an absent number changes nothing.
    numbers.erase(std::remove(numbers.begin(), numbers.end(), number), numbers.end());
    return numbers;
}

// Built once, on the first call. No native number stands in two families, so their order does not
// affect a result. Natives 2703 and 2803 take the 59.94 list without 3006, and so have a row of
// their own.
const std::vector<RateFamily>& RateFamilies() {
    static const std::vector<RateFamily> families = {
        {{100, 102, 1007, 2708, 2901, 3006}, k5994Hz, nullptr},
        {{2703, 2803}, Without(k5994Hz, 3006), nullptr},
        {{101, 103, 1006, 2706, 2900, 3005}, k50Hz, "1280x960 @50"},
        {{2702, 2802}, k25Hz, "1280x960 @50"},
        {{2700, 2800}, k2398Hz, nullptr},
        {{2701, 2801}, k24Hz, nullptr},
    };
    return families;
}

bool HoldsNumber(const std::vector<int>& numbers, int number) {
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

// The standard format of a name; empty for a name that is none.
std::optional<VideoFormatSettings> StandardFormat(const QString& name) {
    tag_eSysErrors status = SYS_OK;
    // The temporary string lives until the constructor has returned, so the pointer stays valid
    // while the name is looked up.
    VideoFormatSettings format(name.toStdString().c_str(), &status);
    if (status != SYS_OK)
        return std::nullopt;
    return format;
}

FrameCardConnectorsIF::ConnectorState StateOf(bool usable) {
    return usable ? FrameCardConnectorsIF::CONNECTOR_STATE_USABLE : FrameCardConnectorsIF::CONNECTOR_STATE_UNUSABLE;
}

// Null means no cache or no entry for this output, and callers must test for it. The record is the
// cache's own and is not freed here.
const UOCOutputFormatInfo* CachedOutput(SlotNumber slot, int output) {
    IGuiCacheReads* reads = GetGuiCacheReads();
    return reads == nullptr ? nullptr : reads->getUOCOutputFormat(slot, static_cast<unsigned char>(output));
}

QString NameOf(const UOCOutputFormatInfo& output) {
    return QString::fromLatin1(output.format.FormatGetName());
}

} // namespace

bool isFormatFrameRateAMultipleofNative(const VideoFormatSettings* format, eVidFNumber native) {
    if (format == nullptr)
        return false;
    for (const RateFamily& family : RateFamilies()) {
        if (!HoldsNumber(family.natives, native))
            continue;
        // The family that lists the native settles the answer. With native 3005, number 2001
        // passes, and 2002 fails unless its name is "1280x960 @50".
        return HoldsNumber(family.usable, format->FormatGetVidFNumber()) ||
               (family.usableByName != nullptr &&
                QString::fromLatin1(format->FormatGetName()) == QLatin1String(family.usableByName));
    }
    return false;
}

bool isFormatCompatibleWithPixelClock(const VideoFormatSettings* format, float limitMHz) {
    return format != nullptr && format->FormatGetPixelClock() <= limitMHz;
}

bool isOutputFormatCompatibleWithUOC(const QString& name) {
    const std::optional<VideoFormatSettings> format = StandardFormat(name);
    return format && isFormatCompatibleWithPixelClock(&*format, kUOCPixelClockLimitMHz);
}

bool isOutputFormatGenlockabletoNative(const QString& name) {
    const std::optional<VideoFormatSettings> format = StandardFormat(name);
    ISBCDataInterface* data = GetDUZData();
    // Without a data source the native number is 0, which no family lists, so the answer is false.
    const eVidFNumber native = data == nullptr ? eVidFNumber{0} : data->getNativeFormatVidFNumber();
    return format && isFormatFrameRateAMultipleofNative(&*format, native);
}

bool isUOCFormatValidForDVI(const QString& name) {
    const std::optional<VideoFormatSettings> format = StandardFormat(name);
    return format && FormatIsDVI(*format);
}

bool isUOCFormatValidForSDI(const QString& name) {
    const std::optional<VideoFormatSettings> format = StandardFormat(name);
    return format && FormatIsSDI(*format);
}

// Compares the timing in use with the standard of that name, where the one-argument form asks
// whether the standard itself suits SDI. The SDI connector needs both.
bool isUOCFormatValidForSDI(const QString& name, const VideoFormatContainer& current) {
    const std::optional<VideoFormatSettings> format = StandardFormat(name);
    if (!format) {
        DebugPrintf("Error: Can't create VideoFormatSettings in isUOCFormatValidForSDI");
        return false;
    }
    return CompareVideoFormatIfMatch(&current, &*format);
}

bool isUOCFormatValidForHD15(const QString& name, eHD15SyncType sync, const VideoFormatContainer& current) {
    const std::optional<VideoFormatSettings> format = StandardFormat(name);
    if (!format)
        return false;
    const eFormatType type = format->FormatGetType();
    if (type == VIDF_TYPE_SD_PROGRESSIVE || type == VIDF_TYPE_COMPUTER)
        return true;
    // Sync types above 2 carry a modified timing.
    if (sync > 2)
        return true;
    // Sync type 2 is still compared here, while 3 has already passed.
    return CompareVideoFormatIfMatch(&current, &*format);
}

FrameCardConnectorsIF::ConnectorState GetUOCDviConnectorStateForFormat(SlotNumber slot, int output) {
    const UOCOutputFormatInfo* cached = CachedOutput(slot, output);
    // No cached format counts as usable, so a connector is not ruled out before its format is
    // known.
    return cached == nullptr ? StateOf(true) : StateOf(isUOCFormatValidForDVI(NameOf(*cached)));
}

FrameCardConnectorsIF::ConnectorState GetUOCSdiConnectorStateForFormat(SlotNumber slot, int output) {
    const UOCOutputFormatInfo* cached = CachedOutput(slot, output);
    if (cached == nullptr)
        return StateOf(true);
    const QString name = NameOf(*cached);
    return StateOf(isUOCFormatValidForSDI(name, cached->format) && isUOCFormatValidForSDI(name));
}

FrameCardConnectorsIF::ConnectorState GetUOCHd15ConnectorStateForFormat(SlotNumber slot, int output) {
    const UOCOutputFormatInfo* cached = CachedOutput(slot, output);
    return cached == nullptr ? StateOf(true)
                             : StateOf(isUOCFormatValidForHD15(
                                   NameOf(*cached), static_cast<eHD15SyncType>(cached->iHD15SyncType), cached->format));
}

void SetUOCCardConnectorStatesForFormat(FrameSlotIF* slot) {
    ISBCDataInterface* data = GetDUZData();
    // The slot is tested first since the later conditions call it, and the card type is asked for
    // only once a card and a data source are there.
    if (slot == nullptr || !slot->isCardAvailable() || data == nullptr ||
        data->getCardType(slot->slotNumber()) != MODULE_UNIVERSAL_OUTPUT)
        return;
    struct Connectors {
        int output;
        int hd15;
        int dvi;
        int sdi;
    };
    // Connector positions run the opposite way on output 2: HD15, DVI and SDI are 0, 1, 2 on
    // output 1 and 5, 4, 3 on output 2.
    static constexpr Connectors kOutputs[] = {{1, 0, 1, 2}, {2, 5, 4, 3}};
    const SlotNumber number = slot->slotNumber();
    for (const Connectors& c : kOutputs) {
        FrameCardConnectorsIF* drawing = slot->cardDrawing();
        // Leaves the connectors as drawn if this output has no cached format; calling the getters
        // would mark them usable instead.
        if (CachedOutput(number, c.output) == nullptr || drawing == nullptr)
            continue;
        drawing->setConnectorState(c.hd15, GetUOCHd15ConnectorStateForFormat(number, c.output));
        drawing->setConnectorState(c.dvi, GetUOCDviConnectorStateForFormat(number, c.output));
        drawing->setConnectorState(c.sdi, GetUOCSdiConnectorStateForFormat(number, c.output));
    }
}

bool isVideoFormatChanged(const VideoFormatSettings* format) {
    if (format == nullptr)
        return false;
    const std::optional<VideoFormatSettings> standard = StandardFormat(QString::fromLatin1(format->FormatGetName()));
    // True for a known name whose timing departs from its standard. An unknown name has nothing to
    // compare with and counts as unchanged.
    return standard && !CompareVideoFormatIfMatch(format, &*standard);
}

int getOutputFormatEnum(const QString& name) {
    for (const tag_sOutputFormatData* row = m_sOutputFormatData;; ++row) {
        // This row is the loop's sole exit for an unknown name, so it must stay in the table, at
        // the end. Names match exactly: "1920x1080sF@24" gives 9, but with a space before the @ it
        // would find no row.
        if (row->format == kOutputFormatTableEnd)
            return kOutputFormatTableEnd;
        if (name == QLatin1String(row->name))
            return row->format;
    }
}
