/*
 * Keeps the standard video formats as built entries and finds one by number, by name, by active
 * size and rate, or by measured timing. VideoFormatsStd builds the table once from vidfDefaults
 * and does the searching; VideoFormatsMgr owns it and mostly forwards, adding log messages and the
 * combined BestGuess. GetVideoFormatMgr hands out the one shared manager, created on first use.
 * The free functions classify formats, compare timings and read rates or sizes out of names, and
 * the table searches rely on several of them. In most searches table order matters, because the
 * first fitting row wins.
 */
#include "model/VideoFormatsMgr.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// Passing a null pointer to a %s conversion is undefined, so log calls go through here.
const char* NameOrNull(const char* text) {
    return text ? text : "(null)";
}

// Returns a view into the caller's text, valid only as long as that text is. Only spaces are
// removed, not tabs; null and all-space text give an empty view. For example "  PAL " becomes
// "PAL".
std::string_view Trimmed(const char* text) {
    const std::string_view name = text ? text : "";
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const size_t last = name.find_last_not_of(' ');
    return name.substr(first, last - first + 1);
}

// Row names are at most 19 characters, so a copy into a VIDF_NAME_SIZE buffer never cuts them.
void CopyName(char* out, const char* name) {
    // The bound also limits how far name is read. Longer text is cut, and out must have room for
    // VIDF_NAME_MAX_LENGTH characters plus the terminator.
    const size_t length = strnlen(name, VIDF_NAME_MAX_LENGTH);
    std::memcpy(out, name, length);
    out[length] = '\0';
}

// The scan mode is carried as a letter; the checks below compare it with capital 'I', 'P' and 'S'.
char ScanOf(const VideoFormatGetIF& format) {
    return static_cast<char>(format.FormatGetInterlaced());
}

bool Contains(const char* name, const char* part) {
    return name && std::strstr(name, part) != nullptr;
}

// Signed 64-bit arguments keep unsigned rates from wrapping: 15000 against 15734 gives 734, not a
// huge number.
long long Distance(long long a, long long b) {
    return a > b ? a - b : b - a;
}

// Width, height and scan letter of a name such as "1920x1080i @50".
struct NameRaster {
    long width = 0;
    long height = 0;
    char scan = 0; // 'i', 'p' or 0
};

// Finds the first x and reads outward from it. In "1920x1080i @50" the digits to its left give
// 1920, those to its right 1080, and the letter directly after them 'i'. Without an x all fields
// stay 0.
NameRaster ParseNameRaster(const char* name) {
    NameRaster raster;
    const char* x = std::strchr(name, 'x');
    if (!x)
        x = std::strchr(name, 'X');
    if (!x)
        return raster;

    const char* p = x;
    // Testing p > name first keeps p[-1] inside the string when the digits start at its first
    // character.
    while (p > name && p[-1] == ' ')
        --p;
    const char* digitsEnd = p;
    // isdigit is defined only for unsigned char values and EOF, so a negative char must be
    // converted first.
    while (p > name && std::isdigit(static_cast<unsigned char>(p[-1])))
        --p;
    if (p < digitsEnd)
        raster.width = std::strtol(p, nullptr, 10);

    const char* q = x + 1;
    while (*q == ' ')
        ++q;
    const char* digitsStart = q;
    while (std::isdigit(static_cast<unsigned char>(*q)))
        ++q;
    if (q > digitsStart)
        raster.height = std::strtol(digitsStart, nullptr, 10);
    // Only a lower-case letter right behind the height counts; in "1080 i" the space hides it and
    // scan stays 0.
    if (*q == 'i' || *q == 'p')
        raster.scan = *q;
    return raster;
}

} // namespace

// Goes through the whole table even when a row fails, so one bad row does not hide the others. A
// failed row sets the code given to out, whereas a repeated number or stray spaces are only
// logged.
VideoFormatsStd::VideoFormatsStd(tag_eSysErrors* out) {
    int rc = SYS_OK;
    for (int row = 0; row < VIDF_STD_FORMAT_COUNT; ++row) {
        const tag_vidf& data = vidfDefaults[static_cast<size_t>(row)];
        // Keeps the spaces of the row, both for the messages and for the length comparison with
        // the trimmed copy.
        char rowName[VIDF_NAME_SIZE] = {};
        CopyName(rowName, data.szName);
        if (!IsFormatNumberUnique(data.eFormatNumber))
            ErrorPrintf("VideoFormatsStd: Entry %d, %s does not have a unique format enum.  PLEASE CORRECT IN "
                        "VIDFDEFAULTS TABLE!!!\r\n",
                        row, rowName);
        char trimmed[VIDF_NAME_SIZE] = {};
        CopyName(trimmed, rowName);
        TrimFormatName(trimmed);

        tag_eSysErrors built = SYS_OK;
        auto entry = std::make_unique<VideoFormatSettings>(data, &built, false);
        // Searches trim the asked text, so an entry that kept its outer spaces would not be found
        // by name.
        if (std::strlen(trimmed) < std::strlen(rowName)) {
            entry->FormatSetName(trimmed);
            ErrorPrintf("VideoFormatsStd: Entry %d, %s, has leading or trailing spaces!!!\r\nSpaces will be trimmed.  "
                        "PLEASE CORRECT IN VIDFDEFAULTS TABLE!!!\r\n",
                        row, rowName);
        }
        // The entry is stored even if its construction reported an error, so the slot is not left
        // null.
        m_apEntries[static_cast<size_t>(row)] = std::move(entry);
        if (built < 0) {
            ErrorPrintf("VideoFormatsStd: Unable to create entry %d, %s\r\n", row, rowName);
            rc = SYS_VIDF_STD_ROW;
        }
        ++m_iCount;
    }
    if (out)
        *out = static_cast<tag_eSysErrors>(rc);
}

// The table keeps ownership; callers must not delete the result. Null means an index outside the
// table or a slot that is not filled yet, which is why the loops test it.
const VideoFormatSettings* VideoFormatsStd::GetEntry(int index) const {
    if (index < 0 || index >= VIDF_STD_FORMAT_COUNT)
        return nullptr;
    return m_apEntries[static_cast<size_t>(index)].get();
}

bool VideoFormatsStd::IsFormatNumberInStdFormatTable(eVidFNumber number) const {
    for (int i = 0; i < VIDF_STD_FORMAT_COUNT; ++i)
        if (const VideoFormatSettings* entry = GetEntry(i); entry && entry->FormatGetVidFNumber() == number)
            return true;
    return false;
}

// Reads the raw rows: the entries do not exist yet while the table is being built.
bool VideoFormatsStd::IsFormatNumberUnique(eVidFNumber number) const {
    // The row being checked counts itself once, so two or more hits mean a duplicate.
    int count = 0;
    for (const tag_vidf& row : vidfDefaults)
        if (row.eFormatNumber == number)
            ++count;
    return count < 2;
}

// Copies the first entry with this number into out. When there is none, out keeps its old content
// and the miss is logged.
int VideoFormatsStd::GetVideoFormatByFormatNumber(eVidFNumber number, VideoFormatSettings* out) const {
    if (!out)
        return SYS_NULL_ARGUMENT;
    for (int i = 0; i < VIDF_STD_FORMAT_COUNT; ++i) {
        if (const VideoFormatSettings* entry = GetEntry(i); entry && entry->FormatGetVidFNumber() == number) {
            *out = *entry;
            return SYS_OK;
        }
    }
    ErrorPrintf("Format %d not in STD Table\r\n", static_cast<int>(number));
    return SYS_NOT_FOUND;
}

int VideoFormatsStd::GetVideoFormatByName(const char* name, VideoFormatSettings* out) const {
    if (!out)
        return SYS_NULL_ARGUMENT;
    int index = 0;
    // A hit is reported only for an existing entry, so the dereference of GetEntry(index) below
    // needs no further check.
    if (!StdFormatNameIsInFormatTable(name, &index)) {
        ErrorPrintf("Name %s not in STD Table\r\n", NameOrNull(name));
        return SYS_NOT_FOUND;
    }
    *out = *GetEntry(index);
    return SYS_OK;
}

bool VideoFormatsStd::StdFormatNameIsInFormatTable(const char* text, int* index) const {
    // Row names are shorter than VIDF_NAME_SIZE, so a match is an exact match; the first row of a name wins.
    const std::string_view name = Trimmed(text);
    for (int i = 0; i < VIDF_STD_FORMAT_COUNT; ++i) {
        const VideoFormatSettings* entry = GetEntry(i);
        // Comparing with a string_view compares characters, not addresses, and is case-sensitive.
        if (entry && entry->FormatGetName() == name) {
            if (index)
                *index = i;
            return true;
        }
    }
    // A miss also yields index 0, which is a real row. Callers must look at the return value
    // before using the index.
    if (index)
        *index = 0;
    return false;
}

bool VideoFormatsStd::IsNameInStdFormatTable(const char* text) const {
    return StdFormatNameIsInFormatTable(text, nullptr);
}

int VideoFormatsStd::MatchToFormatWithName(const char* text) const {
    return StdFormatNameIsInFormatTable(text, nullptr) ? SYS_OK : SYS_NOT_FOUND;
}

// Active size must be equal, the rate close and the scan compatible; the first such row gives the
// index. On a miss index is not written.
int VideoFormatsStd::GetFormatIndexWithH_V_FRate(unsigned short hactive, unsigned short vactive, float rate, char scan,
                                                 unsigned int* index) const {
    const double asked = rate;
    for (int i = 0; i < VIDF_STD_FORMAT_COUNT; ++i) {
        const VideoFormatSettings* entry = GetEntry(i);
        if (!entry || entry->FormatGetHorActivePixels() != hactive || entry->FormatGetVertActiveLines() != vactive)
            continue;
        const double rowRate = entry->FormatGetVertFreq();
        // The band is narrow enough to keep neighbouring rates apart: 59.94 lies below 60 - 0.02 =
        // 59.98, so it does not match a 60 Hz row.
        if (asked < rowRate - 0.02 || asked > rowRate + 0.02)
            continue;
        // The asked scan goes first, because the test treats its two sides differently.
        if (!vidinMatchInterlacedFlag(scan, ScanOf(*entry)))
            continue;
        if (index)
            *index = static_cast<unsigned int>(i);
        return SYS_OK;
    }
    return SYS_NOT_FOUND;
}

// Gives the number of the matching row. A null out turns the call into a plain test, and a miss
// leaves out as it was.
int VideoFormatsStd::MatchToFormatWithH_V_FRate(unsigned short hactive, unsigned short vactive, float rate, char scan,
                                                eVidFNumber* out) const {
    unsigned int index = 0;
    const int rc = GetFormatIndexWithH_V_FRate(hactive, vactive, rate, scan, &index);
    if (rc == SYS_OK && out)
        *out = GetEntry(static_cast<int>(index))->FormatGetVidFNumber();
    return rc;
}

int VideoFormatsStd::MatchToFormatWithH_V_FRate(unsigned short hactive, unsigned short vactive, float rate, char scan,
                                                char* outName) const {
    unsigned int index = 0;
    if (GetFormatIndexWithH_V_FRate(hactive, vactive, rate, scan, &index) == SYS_OK) {
        if (outName)
            CopyName(outName, GetEntry(static_cast<int>(index))->FormatGetName());
        return SYS_OK;
    }
    // A rate near a whole number may still name a row ("@59.94" measured, "@60" named).
    char guess[64];
    // At 1024, 768 and 59.94 this builds "1024x768 @60". The scan letter is not part of the text,
    // so this second attempt does not depend on scan.
    std::snprintf(guess, sizeof guess, "%dx%d @%2.0f", hactive, vactive, static_cast<double>(rate));
    if (MatchToFormatWithName(guess) == SYS_OK) {
        if (outName)
            CopyName(outName, guess);
        return SYS_OK;
    }
    return SYS_NOT_FOUND;
}

// Compares the text as given, without trimming, unlike the other name searches. The first row with
// that name decides, and only the two SD types and plain HD count as native.
bool VideoFormatsStd::IsValidNativeFormat(const char* text) const {
    if (!text)
        return false;
    for (int i = 0; i < VIDF_STD_FORMAT_COUNT; ++i) {
        const VideoFormatSettings* entry = GetEntry(i);
        // Row names are shorter than this limit, so the terminator takes part and a mere prefix
        // does not match.
        if (entry && std::strncmp(entry->FormatGetName(), text, VIDF_NAME_SIZE) == 0) {
            const eFormatType type = entry->FormatGetType();
            return type == VIDF_TYPE_SD_INTERLACED || type == VIDF_TYPE_SD_PROGRESSIVE || type == VIDF_TYPE_HD;
        }
    }
    return false;
}

// Appends to the text already in out, which must be a buffer of VIDF_NAME_LIST_SIZE bytes. Callers
// who want only the list must start with an empty string.
int VideoFormatsStd::GetNameList(char* out, const char* separator) const {
    if (!out)
        return SYS_NULL_ARGUMENT;
    std::string list;
    const int rc = GetNameList(&list, separator);
    const size_t used = strnlen(out, VIDF_NAME_LIST_SIZE - 1);
    const size_t room = VIDF_NAME_LIST_SIZE - 1 - used;
    // A list that does not fit is cut, possibly inside a name, still terminated, and reported as
    // SYS_TABLE_FULL.
    const size_t copied = list.size() < room ? list.size() : room;
    std::memcpy(out + used, list.data(), copied);
    out[used + copied] = '\0';
    return copied < list.size() ? SYS_TABLE_FULL : rc;
}

namespace {
// The names of the standard formats (from number 1) that `wanted` accepts, joined by the separator.
template <class Wanted>
int VideoFormatsAppendNames(const VideoFormatsStd& formats, std::string* out, const char* separator, Wanted wanted) {
    if (!out)
        return SYS_NULL_ARGUMENT;
    const char* sep = separator ? separator : "";
    // Puts the separator between names only, giving "A,B" without a comma at either end. Text that
    // was in out beforehand is joined to the first name without one.
    bool first = true;
    for (int i = 1; i < VIDF_STD_FORMAT_COUNT; ++i) {
        const VideoFormatSettings* entry = formats.GetEntry(i);
        if (!entry || !wanted(entry->FormatGetType()))
            continue;
        if (!first)
            out->append(sep);
        out->append(entry->FormatGetName());
        first = false;
    }
    return SYS_OK;
}
} // namespace

// Accepts all types, so the list holds the names from index 1 on; row 0 is left out.
int VideoFormatsStd::GetNameList(std::string* out, const char* separator) const {
    return VideoFormatsAppendNames(*this, out, separator, [](eFormatType) { return true; });
}

// An EDID offers only the progressive SD, HD, 3G and computer formats.
int VideoFormatsStd::GetEDIDNameList(std::string* out, const char* separator) const {
    return VideoFormatsAppendNames(*this, out, separator, [](eFormatType type) {
        return type == VIDF_TYPE_SD_PROGRESSIVE || type == VIDF_TYPE_HD || type == VIDF_TYPE_HD_3G ||
               type == VIDF_TYPE_COMPUTER;
    });
}

// Looks for a row near a measured timing by widening two tolerances step by step. For one vertical
// tolerance all 30 horizontal ones are tried before the vertical one grows, so a closer line count
// is preferred to a closer line rate. Returns 1 with the row copied to out, or 0.
int VideoFormatsStd::BestGuessToFormatTolerance(tag_eConnectorType connector, unsigned short htotal,
                                                unsigned short vtotal, unsigned int hfreq, char scan,
                                                VideoFormatSettings* out, bool* exact, unsigned short hactive,
                                                unsigned short vactive) const {
    bool isExact = false;
    // Captures isExact by reference, so each exit reports the value it has at that moment.
    auto finish = [&](int result) {
        if (exact)
            *exact = isExact;
        return result;
    };
    if (hfreq < 15000 || vtotal < 500)
        return finish(0);

    // A zero in any of the three values, or another connector, turns off the comparison of active
    // size and total width.
    const bool compareActives = connector == CONNECTOR_BNC && hactive != 0 && vactive != 0 && htotal != 0;
    isExact = true;
    float tolV = 0.0f;
    // The first pass allows no difference in lines, the last about 11.6 percent. With 1125 lines
    // the second pass allows 4.5, so a row with 1121 already fits.
    for (int passV = 0; passV < 30; ++passV, tolV += 0.004f) {
        // First row whose line count and scan fit. The rows before it failed the same test at this
        // tolerance, so the inner search can start here.
        int start = -1;
        for (int i = 0; i < VIDF_STD_FORMAT_COUNT && start < 0; ++i) {
            const VideoFormatSettings* entry = GetEntry(i);
            if (entry && vidinMatchBestGuessTimingVTotalOnly(vtotal, scan, entry->FormatGetVertTotalLines(),
                                                             ScanOf(*entry), tolV))
                start = i;
        }
        if (start < 0) {
            isExact = false;
            continue;
        }
        // Starts again at 0.5 percent for each vertical tolerance and reaches about 17.9 percent.
        // A match counts as exact only when it comes in the first pass of both loops.
        float tolH = 0.005f;
        for (int passH = 0; passH < 30; ++passH, tolH += 0.006f) {
            for (int i = start; i < VIDF_STD_FORMAT_COUNT; ++i) {
                const VideoFormatSettings* entry = GetEntry(i);
                if (!entry || !vidinMatchBestGuessTiming(vtotal, hfreq, scan, entry->FormatGetVertTotalLines(),
                                                         entry->FormatGetHorFreq(), ScanOf(*entry), tolV, tolH))
                    continue;
                if (compareActives &&
                    (entry->FormatGetHorActivePixels() != hactive || entry->FormatGetVertActiveLines() != vactive ||
                     entry->FormatGetHorTotalPixels() != htotal))
                    continue;

                // On a first-try match, a close neighbour with a nearer line rate wins (59.94 against 60 Hz rows).
                const VideoFormatSettings* chosen = entry;
                if (isExact) {
                    const long long distance = Distance(hfreq, entry->FormatGetHorFreq());
                    // At a measured 67433, a row with 67500 is within 0.5 percent and may be met
                    // first. A following row with 67433 passes the narrower TimingMatch at
                    // distance 0, which beats 67, and is taken instead.
                    for (int k = i + 1; k <= i + 4 && k < VIDF_STD_FORMAT_COUNT; ++k) {
                        const VideoFormatSettings* next = GetEntry(k);
                        if (next &&
                            TimingMatch(htotal, vtotal, hfreq, scan, next->FormatGetHorTotalPixels(),
                                        next->FormatGetVertTotalLines(), next->FormatGetHorFreq(), ScanOf(*next),
                                        connector, false) &&
                            Distance(hfreq, next->FormatGetHorFreq()) < distance)
                            chosen = next;
                    }
                }
                if (out)
                    *out = *chosen;
                return finish(1);
            }
            isExact = false;
        }
        isExact = false;
    }
    DebugPrintf("Failed Best Guess(1): HFreq %ld, VTotal %d, Interlace %c. Out of bounds!\r\n",
                static_cast<long>(hfreq), vtotal, scan);
    isExact = false;
    return finish(0);
}

// Picks the row with the nearest line count and, among rows equally near, the one with the nearest
// line rate. There is no percentage limit, so it can still answer where the tolerance search gives
// up. Neither connector nor scan influences the choice.
int VideoFormatsStd::BestGuessToFormatDelta(tag_eConnectorType /*connector*/, unsigned short htotal,
                                            unsigned short vtotal, unsigned int hfreq, char scan, char* outName) const {
    if (hfreq < 15000 || vtotal < 500)
        return 0;
    long long bestV = 9999;
    bool anyV = false;
    for (int i = 1; i < VIDF_STD_FORMAT_COUNT; ++i) {
        const VideoFormatSettings* entry = GetEntry(i);
        if (!entry)
            continue;
        const long long dv = Distance(vtotal, entry->FormatGetVertTotalLines());
        // With 1120 lines measured, a row of 1125 gives 5 and one of 1100 gives 20, so 5 is kept.
        if (dv < bestV) {
            bestV = dv;
            anyV = true;
        }
    }
    if (!anyV)
        return 0;

    long long bestH = 99999;
    int best = -1;
    for (int i = 1; i < VIDF_STD_FORMAT_COUNT; ++i) {
        const VideoFormatSettings* entry = GetEntry(i);
        // Equally distant rows on both sides stay in: at a distance of 5 from 1120, both 1115 and
        // 1125 are compared by rate.
        if (!entry || Distance(vtotal, entry->FormatGetVertTotalLines()) != bestV)
            continue;
        const long long dh = Distance(hfreq, entry->FormatGetHorFreq());
        // The strict comparison lets the earlier row win a tie.
        if (dh < bestH) {
            bestH = dh;
            best = i;
        }
    }
    if (best < 0) {
        ErrorPrintf("Best guess: HTotal %ld, VTotal %d, HFreq %ld, %c\r\n", static_cast<long>(htotal), vtotal,
                    static_cast<long>(hfreq), scan);
        return 0;
    }
    if (outName)
        CopyName(outName, GetEntry(best)->FormatGetName());
    DebugPrintf("Guess %s, V Delta: %ld, HFreq Delta: %ld\r\n", GetEntry(best)->FormatGetName(),
                static_cast<long>(bestV), static_cast<long>(bestH));
    return 1;
}

// Decides whether two differently written names mean the same format. Cheap text checks come
// first; only then are rate and raster parsed. "1920x1080i @50" and "1920 x 1080i @50.00" match,
// while a null name matches nothing, not even another null.
bool VideoFormatsStd::MatchFormatStrings(const char* a, const char* b) {
    if (!a || !b)
        return false;
    if (std::strcmp(a, b) == 0)
        return true;
    // A family word in just one of the names settles it. Names with the same family words go on to
    // the checks below.
    for (const char* family : {"NTSC", "PAL", "LED "})
        if (Contains(a, family) != Contains(b, family))
            return false;
    if (Contains(a, "Apple") != Contains(b, "Apple"))
        return false;
    // For two Apple names only the presence of "1200p" matters; rate and raster are not compared.
    if (Contains(a, "Apple"))
        return Contains(a, "1200p") == Contains(b, "1200p");
    // Exact float comparison works because both values come from the same text conversion. Two
    // names without '@' both give 0 and go on.
    if (FormatGetVRateByName(a) != FormatGetVRateByName(b))
        return false;
    const NameRaster ra = ParseNameRaster(a);
    const NameRaster rb = ParseNameRaster(b);
    return ra.width == rb.width && ra.height == rb.height && ra.scan == rb.scan;
}

VideoFormatsMgr::VideoFormatsMgr(tag_eSysErrors* out) {
    tag_eSysErrors rc = SYS_OK;
    // The table object exists even if a row failed, so the forwarding methods can use m_pStd
    // without a check. The code in out is the only sign of failure besides the log.
    m_pStd = std::make_unique<VideoFormatsStd>(&rc);
    if (rc < 0)
        ErrorPrintf("FormatsMgr: VideoFormatsStd creation.\r\n");
    else
        DebugPrintf("FormatsMgr: VideoFormatsStd created.\r\n");
    if (out)
        *out = rc;
}

// Tests the number first, so an unknown one is logged here and not again by the table. A null out
// is detected only once the number is known to exist.
int VideoFormatsMgr::GetVideoDataByFormatNumber(eVidFNumber number, VideoFormatSettings* out) const {
    if (!m_pStd->IsFormatNumberInStdFormatTable(number)) {
        ErrorPrintf("Format %d not found in table\n", static_cast<int>(number));
        return SYS_NOT_FOUND;
    }
    return m_pStd->GetVideoFormatByFormatNumber(number, out);
}

// Same two steps as the lookup by number; outer spaces in name are ignored by both searches.
int VideoFormatsMgr::GetVideoDataByName(const char* name, VideoFormatSettings* out) const {
    if (!m_pStd->IsNameInStdFormatTable(name)) {
        ErrorPrintf("Name %s not found in table\n", NameOrNull(name));
        return SYS_NOT_FOUND;
    }
    return m_pStd->GetVideoFormatByName(name, out);
}

bool VideoFormatsMgr::IsNameInStdFormatTable(const char* text) const {
    return m_pStd->IsNameInStdFormatTable(text);
}

bool VideoFormatsMgr::IsValidNativeFormat(const char* text) const {
    return m_pStd->IsValidNativeFormat(text);
}

int VideoFormatsMgr::GetStandardFormatsSize(int* out) const {
    if (out)
        *out = m_pStd->GetTableSize();
    return SYS_OK;
}

// The index is used only after a hit, since a miss sets it to 0, a valid row.
eVidFNumber VideoFormatsMgr::GetVidFNumberWithName(const char* name) const {
    int index = 0;
    if (!m_pStd->StdFormatNameIsInFormatTable(name, &index))
        return VIDF_NUMBER_NOT_FOUND;
    return m_pStd->GetEntry(index)->FormatGetVidFNumber();
}

// Passes scan on unchanged, so it must already be a capital letter to match interlaced rows; the
// name search below converts it.
eVidFNumber VideoFormatsMgr::GetVidFNumberWithH_V_FRate(unsigned short hactive, unsigned short vactive, float rate,
                                                        char scan) const {
    eVidFNumber number = VIDF_NUMBER_NOT_FOUND;
    if (m_pStd->MatchToFormatWithH_V_FRate(hactive, vactive, rate, scan, &number) != SYS_OK)
        return VIDF_NUMBER_NOT_FOUND;
    return number;
}

int VideoFormatsMgr::MatchToFormatWithName(const char* text) const {
    return m_pStd->MatchToFormatWithName(text);
}

int VideoFormatsMgr::MatchToFormatWithH_V_FRate(unsigned short hactive, unsigned short vactive, float rate, char scan,
                                                char* outName) const {
    // Lets callers pass 'i' or 'p', since the scan test looks for capital letters.
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(scan)));
    return m_pStd->MatchToFormatWithH_V_FRate(hactive, vactive, rate, upper, outName);
}

// Produces the same list as GetStdFormatsList and also logs a negative result. Like that one it
// appends, so out must hold a terminated string.
int VideoFormatsMgr::GetCompleteFormatsList(char* out) const {
    const int rc = m_pStd->GetNameList(out, ",");
    if (rc < 0)
        ErrorPrintf("Get Std Format list.\r\n");
    return rc;
}

int VideoFormatsMgr::GetStdFormatsList(char* out) const {
    return m_pStd->GetNameList(out, ",");
}

// Appends to the string rather than replacing its content.
int VideoFormatsMgr::GetStdFormatsList(std::string* out) const {
    return m_pStd->GetNameList(out, ",");
}

int VideoFormatsMgr::GetEDIDFormatsList(std::string* out) const {
    return m_pStd->GetEDIDNameList(out, ",");
}

int VideoFormatsMgr::BestGuessToFormatTolerance(tag_eConnectorType connector, unsigned short htotal,
                                                unsigned short vtotal, unsigned int hfreq, char scan,
                                                VideoFormatSettings* out, bool* exact, unsigned short hactive,
                                                unsigned short vactive) const {
    return m_pStd->BestGuessToFormatTolerance(connector, htotal, vtotal, hfreq, scan, out, exact, hactive, vactive);
}

int VideoFormatsMgr::BestGuessToFormatDelta(tag_eConnectorType connector, unsigned short htotal, unsigned short vtotal,
                                            unsigned int hfreq, char scan, char* outName) const {
    return m_pStd->BestGuessToFormatDelta(connector, htotal, vtotal, hfreq, scan, outName);
}

// Returns 4 for a match at the tightest tolerances, 5 for an approximate one and SYS_VIDF_NO_GUESS
// when both searches fail. Below 15000 for the line rate or 500 lines both refuse at once.
int VideoFormatsMgr::BestGuess(tag_eConnectorType connector, unsigned short htotal, unsigned short vtotal,
                               unsigned int hfreq, char scan, VideoFormatSettings& out, unsigned short hactive,
                               unsigned short vactive) const {
    bool exact = false;
    if (m_pStd->BestGuessToFormatTolerance(connector, htotal, vtotal, hfreq, scan, &out, &exact, hactive, vactive))
        return exact ? 4 : 5;
    char name[VIDF_NAME_SIZE] = {};
    // The nearest-row search gives only a name, so the record is fetched by that name in a second
    // lookup.
    if (m_pStd->BestGuessToFormatDelta(connector, htotal, vtotal, hfreq, scan, name) &&
        GetVideoDataByName(name, &out) == SYS_OK)
        return 5;
    return SYS_VIDF_NO_GUESS;
}

// The local static is built on the first call, and C++ makes concurrent first calls wait for it.
// The caller gets a borrowed pointer and must not delete it.
VideoFormatsMgr* GetVideoFormatMgr() {
    static VideoFormatsMgr manager(nullptr);
    return &manager;
}

// Reads the raw table, so it works without the manager. A negative index converted to unsigned
// becomes very large and is refused.
eFormatType GetFrameFormatTypeByIndex(unsigned int index) {
    if (index >= static_cast<unsigned int>(VIDF_STD_FORMAT_COUNT))
        return VIDF_TYPE_NONE;
    return vidfDefaults[index].eType;
}

const char* GetFrameFormatNameByIndex(unsigned int index) {
    if (index >= static_cast<unsigned int>(VIDF_STD_FORMAT_COUNT))
        return nullptr;
    // Points into the raw table, so outer spaces that the built entries lose would still be here.
    return vidfDefaults[index].szName;
}

// Works in place and never lengthens the text. For "  PAL " start is 2 and length drops from 4 to
// 3; text of spaces only becomes empty.
void TrimFormatName(char* name) {
    if (!name)
        return;
    size_t start = 0;
    while (name[start] == ' ')
        ++start;
    size_t length = std::strlen(name + start);
    while (length > 0 && name[start + length - 1] == ' ')
        --length;
    // Source and target overlap when leading spaces are removed, which memmove allows and memcpy
    // does not. The terminator is not part of the move and is set afterwards.
    std::memmove(name, name + start, length);
    name[length] = '\0';
}

// Both 486 and 487 active lines are accepted, but the scan must be exactly 'I'; segmented 'S' does
// not count here.
bool FormatIsNTSC(unsigned short hactive, unsigned short vactive, unsigned short vtotal, char scan) {
    return hactive == 720 && (vactive == 486 || vactive == 487) && vtotal == 525 && scan == 'I';
}

bool FormatIsNTSC(const VideoFormatGetIF& format) {
    return FormatIsNTSC(format.FormatGetHorActivePixels(), format.FormatGetVertActiveLines(),
                        format.FormatGetVertTotalLines(), ScanOf(format));
}

// Follows the NTSC test, with 575 or 576 active lines out of 625.
bool FormatIsPAL(unsigned short hactive, unsigned short vactive, unsigned short vtotal, char scan) {
    return hactive == 720 && (vactive == 575 || vactive == 576) && vtotal == 625 && scan == 'I';
}

bool FormatIsPAL(const VideoFormatGetIF& format) {
    return FormatIsPAL(format.FormatGetHorActivePixels(), format.FormatGetVertActiveLines(),
                       format.FormatGetVertTotalLines(), ScanOf(format));
}

bool Format_is_NTSC_or_PAL(const VideoFormatGetIF& format) {
    return FormatIsNTSC(format) || FormatIsPAL(format);
}

namespace {
// Accepts either width with either height, so 2048x1200 passes as well as 1920x1080.
bool IsHDRaster(const VideoFormatGetIF& format) {
    const unsigned short hactive = format.FormatGetHorActivePixels();
    const unsigned short vactive = format.FormatGetVertActiveLines();
    return (hactive == 1920 || hactive == 2048) && (vactive == 1080 || vactive == 1200);
}
} // namespace

// Covers 720-line formats with a pixel clock below 74.3, so 74.25 passes, and 1125-line formats at
// the lower frame rates.
bool Format_is_HDLowRes(const VideoFormatGetIF& format) {
    if (format.FormatGetHorActivePixels() == 1280 && format.FormatGetVertActiveLines() == 720 &&
        format.FormatGetVertTotalLines() == 750 && static_cast<double>(format.FormatGetPixelClock()) < 74.3)
        return true;
    if (!IsHDRaster(format) || format.FormatGetVertTotalLines() != 1125)
        return false;
    const float rate = format.FormatGetVertFreq();
    // Progressive rows qualify up to 30 and other scans from 23 upwards. Progressive rates above
    // 30 but below 47.95 belong neither here nor to Format_is_HDHighRes.
    return ScanOf(format) == 'P' ? rate <= 30.0f : rate >= 23.0f;
}

// Progressive only, with one of three total line counts and a rate from 47.95 upwards.
bool Format_is_HDHighRes(const VideoFormatGetIF& format) {
    const unsigned short vtotal = format.FormatGetVertTotalLines();
    return IsHDRaster(format) && (vtotal == 1125 || vtotal == 1238 || vtotal == 1218) && ScanOf(format) == 'P' &&
           static_cast<double>(format.FormatGetVertFreq()) >= 47.95;
}

bool FormatIsSDI(const VideoFormatGetIF& format) {
    return Format_is_NTSC_or_PAL(format) || Format_is_HDLowRes(format) || Format_is_HDHighRes(format);
}

// Differs from FormatIsSDI only in leaving out two format numbers.
bool FormatIsSMPTE(const VideoFormatGetIF& format) {
    const int number = format.FormatGetVidFNumber();
    return FormatIsSDI(format) && number != 2705 && number != 2707;
}

// Narrows the SDI formats by raster: 1920x1080 stays in, while 2048x1080 and 1920x1200 drop out.
bool FormatSupportRP219(const VideoFormatGetIF& format) {
    return FormatIsSDI(format) && format.FormatGetVertActiveLines() != 1200 &&
           format.FormatGetHorActivePixels() != 2048;
}

// NTSC and PAL are refused whatever their clock; for the rest both clock limits are inclusive.
bool FormatIsDVI(const VideoFormatGetIF& format) {
    const float clock = format.FormatGetPixelClock();
    return !Format_is_NTSC_or_PAL(format) && clock >= 25.0f && clock <= 330.0f;
}

// Not symmetric: asking for 'I' also accepts a row marked 'S', but asking for 'S' accepts only
// 'S'. Pass the measured or asked scan first.
bool vidinMatchInterlacedFlag(char asked, char row) {
    if (asked == 'I')
        return row == 'I' || row == 'S';
    return asked == row;
}

// Allows 1.01 percent of a when wide, otherwise 0.09 percent, in whole numbers. For 67500 that is
// 681 or 60, and the distance must be smaller than that. Below 1112 the narrow tolerance rounds
// down to 0, so even equal rates fail.
bool vidinMatchHFreq(unsigned int a, unsigned int b, bool wide) {
    const long long tolerance = (wide ? 101LL : 9LL) * a / 10000;
    return Distance(a, b) < tolerance;
}

// The allowed difference is a share of the measured count and is inclusive, so a tolerance of 0
// asks for equal line counts. At 1125 and 0.004 the rows from 1121 to 1129 pass.
bool vidinMatchBestGuessTimingVTotalOnly(unsigned short vtotal, char scan, unsigned short rowVtotal, char rowScan,
                                         float tolerance) {
    if (!vidinMatchInterlacedFlag(scan, rowScan))
        return false;
    const int difference = std::abs(static_cast<int>(vtotal) - static_cast<int>(rowVtotal));
    return static_cast<float>(difference) <= static_cast<float>(vtotal) * tolerance;
}

// Repeats the line count and scan test, then applies its own tolerance to the rate. At 67500 and
// 0.005 a difference of up to 337 passes.
bool vidinMatchBestGuessTiming(unsigned short vtotal, unsigned int hfreq, char scan, unsigned short rowVtotal,
                               unsigned int rowHfreq, char rowScan, float toleranceV, float toleranceH) {
    if (!vidinMatchBestGuessTimingVTotalOnly(vtotal, scan, rowVtotal, rowScan, toleranceV))
        return false;
    const int difference = static_cast<int>(hfreq) - static_cast<int>(rowHfreq);
    return static_cast<float>(std::abs(difference)) <= static_cast<float>(hfreq) * toleranceH;
}

// Total width counts only on BNC and DVI connectors; for others it is ignored. Line totals must be
// equal on all connectors, and only the line rate has a tolerance.
bool TimingMatch(unsigned short htotal, unsigned short vtotal, unsigned int hfreq, char scan, unsigned short htotal2,
                 unsigned short vtotal2, unsigned int hfreq2, char scan2, tag_eConnectorType connector, bool wide) {
    if ((connector == CONNECTOR_BNC || connector == CONNECTOR_DVI) && htotal != htotal2)
        return false;
    return vidinMatchInterlacedFlag(scan, scan2) && vtotal == vtotal2 && vidinMatchHFreq(hfreq, hfreq2, wide);
}

// Adds the active size to the comparison, again only for BNC and DVI, and leaves the rest to the
// shorter overload.
bool TimingMatch(unsigned short htotal, unsigned short vtotal, unsigned int hfreq, char scan, unsigned short hactive,
                 unsigned short vactive, unsigned short htotal2, unsigned short vtotal2, unsigned int hfreq2,
                 char scan2, unsigned short hactive2, unsigned short vactive2, tag_eConnectorType connector,
                 bool wide) {
    if ((connector == CONNECTOR_BNC || connector == CONNECTOR_DVI) && (hactive != hactive2 || vactive != vactive2))
        return false;
    return TimingMatch(htotal, vtotal, hfreq, scan, htotal2, vtotal2, hfreq2, scan2, connector, wide);
}

// Swapping a and b can change the result, because the scan rule and the rate tolerance both start
// from a.
bool TimingMatch(const VideoFormatGetIF& a, const VideoFormatGetIF& b, tag_eConnectorType connector, bool wide) {
    return TimingMatch(a.FormatGetHorTotalPixels(), a.FormatGetVertTotalLines(), a.FormatGetHorFreq(), ScanOf(a),
                       a.FormatGetHorActivePixels(), a.FormatGetVertActiveLines(), b.FormatGetHorTotalPixels(),
                       b.FormatGetVertTotalLines(), b.FormatGetHorFreq(), ScanOf(b), b.FormatGetHorActivePixels(),
                       b.FormatGetVertActiveLines(), connector, wide);
}

// Compares sync, active, porch and total values, rate and scan; name, number and pixel clock play
// no part. Two null pointers do not match.
bool CompareVideoFormatIfMatch(const VideoFormatGetIF* a, const VideoFormatGetIF* b) {
    if (!a || !b)
        return false;
    // Rounding to hundredths hides float noise: 59.94 and 59.9401 both become 5994, while 60
    // becomes 6000.
    const auto hundredths = [](float rate) { return std::lround(static_cast<double>(rate) * 100.0); };
    return a->FormatGetHorSyncPixels() == b->FormatGetHorSyncPixels() &&
           a->FormatGetHorActivePixels() == b->FormatGetHorActivePixels() &&
           a->FormatGetHorFrPorchPixels() == b->FormatGetHorFrPorchPixels() &&
           a->FormatGetHorTotalPixels() == b->FormatGetHorTotalPixels() &&
           a->FormatGetVertSyncLines() == b->FormatGetVertSyncLines() &&
           a->FormatGetVertActiveLines() == b->FormatGetVertActiveLines() &&
           a->FormatGetVertFrPorchLines() == b->FormatGetVertFrPorchLines() &&
           a->FormatGetVertTotalLines() == b->FormatGetVertTotalLines() &&
           hundredths(a->FormatGetVertFreq()) == hundredths(b->FormatGetVertFreq()) &&
           a->FormatGetInterlaced() == b->FormatGetInterlaced();
}

// This and the following rate tests search for text and do not parse a number, so "@85" is also
// found in "@85.00". A null name gives false.
bool FormatVertFreqIs85(const char* name) {
    return Contains(name, "@85");
}
bool FormatVertFreqIs75(const char* name) {
    return Contains(name, "@75");
}
bool FormatVertFreqIs72(const char* name) {
    return Contains(name, "@72");
}
bool FormatVertFreqIs71_93(const char* name) {
    return Contains(name, "@71.93");
}
bool FormatVertFreqIs70(const char* name) {
    return Contains(name, "@70");
}
bool FormatVertFreqIs60(const char* name) {
    return Contains(name, "@60");
}
bool FormatVertFreqIs59_94(const char* name) {
    // Names of these two families may carry no '@' rate, so the family word is taken as the rate.
    return Contains(name, "@59.94") || Contains(name, "NTSC") || Contains(name, "480p");
}
bool FormatVertFreqIs56(const char* name) {
    return Contains(name, "@56");
}
bool FormatVertFreqIs50(const char* name) {
    // PAL and 575p names count as 50 even without a written rate.
    return Contains(name, "@50") || Contains(name, "PAL") || Contains(name, "575p");
}
bool FormatVertFreqIs48(const char* name) {
    return Contains(name, "@48");
}
bool FormatVertFreqIs47_95(const char* name) {
    return Contains(name, "@47.95");
}
bool FormatVertFreqIs30(const char* name) {
    return Contains(name, "@30");
}
bool FormatVertFreqIs29_97(const char* name) {
    return Contains(name, "@29.97");
}
bool FormatVertFreqIs25(const char* name) {
    return Contains(name, "@25");
}
bool FormatVertFreqIs24(const char* name) {
    return Contains(name, "@24");
}
bool FormatVertFreqIs23_98(const char* name) {
    return Contains(name, "@23.98");
}
// A dot anywhere in the name makes this false, and a name without a rate passes.
bool FormatVertFreqIsInteger(const char* name) {
    return name && !Contains(name, ".");
}
bool FormatIsNTSC(const char* name) {
    return Contains(name, "NTSC");
}
bool FormatIsPAL(const char* name) {
    return Contains(name, "PAL");
}

// Turns text such as "16:9" into 16 / 9, about 1.78. Null text or text without a colon gives 0.
float FormatRatioToFloat(const char* text) {
    if (!text)
        return 0.0f;
    constexpr size_t kMaxLength = 23;
    char ratio[kMaxLength + 1] = {};
    // Works on a copy because the colon is overwritten below. The zero-filled extra byte
    // terminates it, and a colon beyond the first 23 characters is not seen.
    std::memcpy(ratio, text, strnlen(text, kMaxLength));
    char* colon = std::strchr(ratio, ':');
    if (!colon)
        return 0.0f;
    *colon = '\0';
    // Base 0 lets the prefix choose the number base, so "0x10" reads as 16 and "010" as 8.
    const long numerator = std::strtol(ratio, nullptr, 0);
    const long denominator = std::strtol(colon + 1, nullptr, 0);
    // A zero denominator gives 0 rather than an infinite ratio.
    if (denominator == 0)
        return 0.0f;
    return static_cast<float>(numerator) / static_cast<float>(denominator);
}

// Reads the number after the first '@': "1920x1080i @59.94" gives 59.94. A result of 0 means that
// no rate was found.
float FormatGetVRateByName(const char* name) {
    const char* at = name ? std::strchr(name, '@') : nullptr;
    if (!at)
        return 0.0f;
    return static_cast<float>(std::strtod(at + 1, nullptr));
}

// Converts in place: r receives Cr, g receives Y and b receives Cb. If one pointer is null, none
// of the values changes.
void RGB2CrYCb_16bit(unsigned short* r, unsigned short* g, unsigned short* b) {
    if (!r || !g || !b)
        return;
    // The inputs are copied before the outputs overwrite them. 64 bits are needed because 40097 *
    // 65535 alone exceeds a signed 32-bit integer.
    const long long red = *r;
    const long long green = *g;
    const long long blue = *b;
    auto clamp = [](long long value, long long low, long long high) {
        return value < low ? low : (value > high ? high : value);
    };
    // The factors are scaled by 65536, hence the shift by 16. In both chroma rows they add up to
    // 0, so equal red, green and blue give the midpoint 32768.
    const long long cr = clamp(((28672 * red - 26043 * green - 2629 * blue) >> 16) + 32768, 4096, 61440);
    const long long cb = clamp(((-6570 * red - 22102 * green + 28672 * blue) >> 16) + 32768, 4096, 61440);
    // The factors add up to 56064, so black gives 4096 and full white 56063 + 4096 = 60159. No
    // lower limit is needed, because all terms are positive or zero.
    long long y = ((11919 * red + 40097 * green + 4048 * blue) >> 16) + 4096;
    if (y > 60160)
        y = 60160;
    *r = static_cast<unsigned short>(cr);
    *g = static_cast<unsigned short>(y);
    *b = static_cast<unsigned short>(cb);
}

// Blanking that remains before the active part once the front porch is taken off: 2200 - 1920 - 88
// = 192. A porch larger than the blanking gives a negative result.
int FormatCalcHPosLeft(int total, int active, int frontPorch) {
    return total - active - frontPorch;
}
// The same calculation in lines: 1125 - 1080 - 4 = 41.
int FormatCalcVPosTop(int total, int active, int frontPorch) {
    return total - active - frontPorch;
}
int FormatCalcRight(int a, int b) {
    return a - b;
}
int FormatCalcBottom(int a, int b) {
    return a - b;
}
