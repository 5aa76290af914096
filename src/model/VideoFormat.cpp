/*
 * Holds the timing of one video mode together with the rules for changing it. VideoFormatSettings
 * is the plain record, filled from a table row, from the formats manager by name or number, or
 * from another object's getters; its flags decide which fields are passed on to a target or to a
 * message. VideoFormatContainer wraps such a record and guards it: its setters test a value
 * against ranges derived from the present fields, let the front porch absorb the change and
 * recompute the pixel clock and line rate. As the ranges follow the current values, the order in
 * which fields are set matters.
 */
#include "model/VideoFormat.h"

#include "model/VideoFormatsMgr.h"

#include <cstring>
#include <limits>
#include <tuple>
#include <type_traits>
#include <utility>

namespace {
// Hands a computed range to the caller's outputs, either of which may be absent.
template <class T> int GiveRange(T low, T high, T* min, T* max) {
    if (min)
        *min = low;
    if (max)
        *max = high;
    return SYS_OK;
}

// Reports a value outside the range and answers the field's code; 0 when inside.
template <class T> int RefuseOutOfRange(T value, T min, T max, const char* report, int code) {
    if (value >= min && value <= max)
        return SYS_OK;
    // The report texts use %d, so the values go through the variable arguments as int whatever T
    // is.
    ErrorPrintf(report, static_cast<int>(value), static_cast<int>(min), static_cast<int>(max));
    // Callers take a non-zero answer as a refusal, so code must not be 0.
    return code;
}

// Constructors have no return value, so they report through this optional pointer; a caller that
// does not care passes null.
void Report(tag_eSysErrors* out, int code) {
    if (out)
        *out = static_cast<tag_eSysErrors>(code);
}

// For printing only: handing a null pointer to %s is undefined.
const char* Text(const char* text) {
    return text ? text : "(null)";
}

// A null name counts as length 0, so it meets the same length test as an empty one and needs no
// branch of its own.
int TextLength(const char* text) {
    return text ? static_cast<int>(std::strlen(text)) : 0;
}

bool NameLengthInRange(int length) {
    return length >= VIDF_NAME_MIN_LENGTH && length <= VIDF_NAME_MAX_LENGTH;
}

// Float-to-integer conversions of out-of-range values are undefined; the format arithmetic saturates instead.
unsigned int TruncToUInt(double value) {
    // Written as a negation so that a value that is no number gives 0 as well as zero and negative
    // ones.
    if (!(value > 0.0))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<unsigned int>::max()))
        return std::numeric_limits<unsigned int>::max();
    // In range by now, so the cast just drops the fraction: 31468.9 gives 31468.
    return static_cast<unsigned int>(value);
}

// The same rule with a limit of 65535: 70000.0 gives 65535 instead of wrapping round to 4464.
unsigned short TruncToUShort(double value) {
    if (!(value > 0.0))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<unsigned short>::max()))
        return std::numeric_limits<unsigned short>::max();
    return static_cast<unsigned short>(value);
}

// The 720p and 1080-line formats whose front porch is shortened for tri-level sync, by the pixels given.
struct TriLevelFormat {
    const char* name;
    unsigned short shortenBy;
};

// The names are compared character by character in AdjustForTriLevelSync, so spacing counts: the
// sF names have no blank before the @, the others do. The 720p rows shorten by 40 pixels, the
// 1080-line rows by 44.
constexpr TriLevelFormat kTriLevelFormats[] = {
    {"1280x720p @23.98", 40},  {"1280x720p @24", 40},     {"1280x720p @25", 40},     {"1280x720p @29.97", 40},
    {"1280x720p @30", 40},     {"1280x720p @48", 40},     {"1280x720p @50", 40},     {"1280x720p @59.94", 40},
    {"1280x720p @60", 40},     {"1920x1080p @23.98", 44}, {"1920x1080p @24", 44},    {"1920x1080p @25", 44},
    {"1920x1080p @29.97", 44}, {"1920x1080p @30", 44},    {"1920x1080p @50", 44},    {"1920x1080p II @50", 44},
    {"1920x1080p @59.94", 44}, {"1920x1080p @60", 44},    {"1920x1080sF@23.98", 44}, {"1920x1080sF@24", 44},
    {"1920x1080sF@25", 44},    {"1920x1080sF@29.97", 44}, {"1920x1080sF@30", 44},    {"1920x1080i @50", 44},
    {"1920x1080i @59.94", 44}, {"1920x1080i @60", 44},
};

} // namespace

// Divides the picture's aspect ratio by its ratio of pixels to lines. For 720 by 480 at 4:3 that
// is 1.333 / 1.5, about 0.889, so a pixel is narrower than it is high. Without an active size, as
// in an empty record, the aspect ratio is handed back unchanged, which avoids a division by zero.
float CalcPixelAspectRatio(unsigned short hactive, unsigned short vactive, float aspect) {
    if (hactive == 0 || vactive == 0)
        return aspect;
    return aspect / (static_cast<float>(hactive) / static_cast<float>(vactive));
}

VideoFormatSettings::VideoFormatSettings() {
    InitData();
}

VideoFormatSettings::VideoFormatSettings(const tag_vidf& row, tag_eSysErrors* out, bool adjustedForTriLevelSync)
    : sVidFormat(row), m_bAdjustedForTriLevelSync(adjustedForTriLevelSync) {
    // Measured on the row before the terminator is forced into the copy. Measured afterwards, an
    // overlong name would look as if it just fitted and would not be reported.
    const int length = static_cast<int>(strnlen(row.szName, VIDF_NAME_SIZE));
    sVidFormat.szName[VIDF_NAME_MAX_LENGTH] = '\0';
    // The fields are kept and flagged even when the name is refused below; the caller learns of it
    // only through out.
    SetAll();
    if (!NameLengthInRange(length)) {
        ErrorPrintf("VideoFormatSettings: Name %s out of range (%d). [%d...%d]\r\n", sVidFormat.szName, length,
                    VIDF_NAME_MIN_LENGTH, VIDF_NAME_MAX_LENGTH);
        Report(out, SYS_VIDF_NAME);
        return;
    }
    Report(out, SYS_OK);
}

// Shared by the constructors that look up a standard format; lookup is the one step in which they
// differ. Only an answer of exactly SYS_OK changes this record, so after a failed search it keeps
// what it held before.
template <class Lookup> int VideoFormatSettings::CopyStandard(Lookup lookup) {
    const VideoFormatsMgr* mgr = GetVideoFormatMgr();
    if (mgr == nullptr) {
        ErrorPrintf("VideoFormatSettings: VFMgr NULL\r\n");
        return SYS_VIDF_NO_MGR;
    }
    // Made with the default constructor, which consults no manager. The constructors by name or
    // number come through here themselves and would call each other without end.
    VideoFormatSettings standard;
    const int rc = lookup(*mgr, &standard);
    if (rc == SYS_OK)
        FormatSetAllData(&standard);
    return rc;
}

VideoFormatSettings::VideoFormatSettings(eVidFNumber number, tag_eSysErrors* out) {
    // Gives the record defined contents first, so that a failed lookup leaves an empty format and
    // not stray values.
    InitData();
    const int rc = CopyStandard([number](const VideoFormatsMgr& mgr, VideoFormatSettings* standard) {
        return mgr.GetVideoDataByFormatNumber(number, standard);
    });
    if (rc < 0)
        ErrorPrintf("VideoFormatSettings: Constructor FormatNumber %d (%d)\r\n", static_cast<int>(number), rc);
    Report(out, rc);
}

VideoFormatSettings::VideoFormatSettings(const char* name, tag_eSysErrors* out) {
    InitData();
    const int length = TextLength(name);
    // Tested before the manager is asked, so a null, empty or overlong name ends here with
    // SYS_VIDF_NAME and an empty record.
    if (!NameLengthInRange(length)) {
        ErrorPrintf("VideoFormatSettings: Name %s out of range (%d). Range [%d...%d]\r\n", Text(name), length,
                    VIDF_NAME_MIN_LENGTH, VIDF_NAME_MAX_LENGTH);
        Report(out, SYS_VIDF_NAME);
        return;
    }
    const int rc = CopyStandard([name](const VideoFormatsMgr& mgr, VideoFormatSettings* standard) {
        return mgr.GetVideoDataByName(name, standard);
    });
    if (rc < 0)
        ErrorPrintf("VideoFormatSettings: Constructor %s (%d)\r\n", name, rc);
    Report(out, rc);
}

// Describes a raster that is empty but consistent, and ends by flagging all of its fields. The
// name "Empty" is more than a text: IsEmpty recognises the state by it.
void VideoFormatSettings::InitData() {
    sVidFormat = tag_vidf{};
    std::strcpy(sVidFormat.szName, "Empty");
    sVidFormat.uliHorFreq = 0;
    // Sync and total are 1 and not 0 in both directions. That way the position, total minus active
    // minus front porch, is 1, which leaves room for the smallest sync of 1, and a line rate can
    // be computed without dividing by zero.
    sVidFormat.usHorSyncPixels = 1;
    sVidFormat.usHorActivePixels = 0;
    sVidFormat.usHorFrPorchPixels = 0;
    sVidFormat.usHorTotalPixels = 1;
    sVidFormat.fVertFreq = 20.0f;
    sVidFormat.usVertSyncLines = 1;
    sVidFormat.usVertActiveLines = 0;
    sVidFormat.usVertFrPorchLines = 0;
    sVidFormat.usVertTotalLines = 1;
    sVidFormat.fPixelClock = 0.0f;
    sVidFormat.cHSyncPolarity = 'P';
    sVidFormat.cVSyncPolarity = 'P';
    sVidFormat.fAspectRatio = 0.0f;
    sVidFormat.cInterlaced = 'P';
    sVidFormat.eType = VIDF_TYPE_NONE;
    sVidFormat.eFormatNumber = VIDF_NUMBER_INVALID;
    m_bAdjustedForTriLevelSync = false;
    SetAll();
}

// Works on a temporary record, so this one changes only after the name was found. The constructor
// by name differs in that: it empties the record before it searches.
int VideoFormatSettings::SetFormatByName(const char* name) {
    const int length = TextLength(name);
    if (!NameLengthInRange(length)) {
        ErrorPrintf("SetFormatByName: Name %s out of range (%d). Range [%d...%d]\r\n", Text(name), length,
                    VIDF_NAME_MIN_LENGTH, VIDF_NAME_MAX_LENGTH);
        return SYS_VIDF_NAME;
    }
    // Tested here as well as in CopyStandard, so that a missing manager gets a report of its own
    // and is not also announced as a format that was not found.
    if (!GetVideoFormatMgr()) {
        ErrorPrintf("SetFormatByName: VFMgr NULL\r\n");
        return SYS_VIDF_NO_MGR;
    }
    tag_eSysErrors rc = SYS_OK;
    const VideoFormatSettings standard(name, &rc);
    if (rc < 0) {
        ErrorPrintf("Video Format (%s) not found.\n", name);
        ErrorPrintf("SetFormatByName: Constructor %s (%d)\r\n", name, static_cast<int>(rc));
        return rc;
    }
    return FormatSetAllData(&standard);
}

// Follows the same steps as SetFormatByName, except that the number is not checked beforehand:
// whether it exists is for the manager to say.
int VideoFormatSettings::SetFormatByFormatNumber(eVidFNumber number) {
    if (!GetVideoFormatMgr()) {
        ErrorPrintf("SetFormatByFormatNumber: VFMgr NULL\r\n");
        return SYS_VIDF_NO_MGR;
    }
    tag_eSysErrors rc = SYS_OK;
    const VideoFormatSettings standard(number, &rc);
    if (rc < 0) {
        ErrorPrintf("Video Format (%d) not found.\n", static_cast<int>(number));
        ErrorPrintf("SetFormatByFormatNumber: FormatNumber %d (%d)\r\n", static_cast<int>(number),
                    static_cast<int>(rc));
        return rc;
    }
    return FormatSetAllData(&standard);
}

// Reads through the getter interface, so the source may be a record, a container or another
// implementer. The values are written straight into the record without range checks and the clocks
// are taken as they are; a container that wants them checked calls CheckMinMaxAll afterwards.
int VideoFormatSettings::FormatSetAllData(const VideoFormatGetIF* source) {
    if (!source)
        return SYS_MISSING_IF;
    char name[VIDF_NAME_SIZE] = {};
    source->FormatGetName(name);
    // A failure here is only reported; the remaining fields are still copied and the result is
    // SYS_OK.
    if (FormatSetName(name) < 0)
        ErrorPrintf("VideoFormatSettings: FormatSetAllData FormatSetName() failed\n");
    sVidFormat.uliHorFreq = source->FormatGetHorFreq();
    sVidFormat.usHorSyncPixels = source->FormatGetHorSyncPixels();
    sVidFormat.usHorActivePixels = source->FormatGetHorActivePixels();
    sVidFormat.usHorFrPorchPixels = source->FormatGetHorFrPorchPixels();
    sVidFormat.usHorTotalPixels = source->FormatGetHorTotalPixels();
    sVidFormat.fVertFreq = source->FormatGetVertFreq();
    sVidFormat.usVertSyncLines = source->FormatGetVertSyncLines();
    sVidFormat.usVertActiveLines = source->FormatGetVertActiveLines();
    sVidFormat.usVertFrPorchLines = source->FormatGetVertFrPorchLines();
    sVidFormat.usVertTotalLines = source->FormatGetVertTotalLines();
    sVidFormat.fPixelClock = source->FormatGetPixelClock();
    sVidFormat.cHSyncPolarity = source->FormatGetHSyncPolarity();
    sVidFormat.cVSyncPolarity = source->FormatGetVSyncPolarity();
    sVidFormat.fAspectRatio = source->FormatGetAspectRatio();
    sVidFormat.cInterlaced = source->FormatGetInterlaced();
    sVidFormat.eType = source->FormatGetType();
    sVidFormat.eFormatNumber = source->FormatGetVidFNumber();
    m_bAdjustedForTriLevelSync = source->FormatGetAdjustedForTriLevelSync();
    // Flags every field, whatever was flagged in the source, because the getter interface used
    // here hands over values and not flags.
    SetAll();
    return SYS_OK;
}

int VideoFormatSettings::FormatSetHorFreq(unsigned int value) {
    DebugPrint("sVidFormat.uliHorFreq = 0x%d (MHz)\r\n", static_cast<int>(value));
    sVidFormat.uliHorFreq = value;
    // Marks the field as given. Apply and ToXML pass on flagged fields only, so a value written
    // without its flag would stay behind.
    m_abSet[VIDF_FIELD_HOR_FREQ] = true;
    return SYS_OK;
}

// Cuts a longer name to VIDF_NAME_MAX_LENGTH characters instead of refusing it, and takes an empty
// one. Callers that need a name of proper length test it themselves, as SetFormatByName does.
int VideoFormatSettings::FormatSetName(const char* name) {
    if (!name)
        return SYS_NULL_ARGUMENT;
    DebugPrint("VideoFormatSettings::FormatSetName\n");
    // memmove: the source may be this record's own name.
    const size_t length = strnlen(name, VIDF_NAME_MAX_LENGTH);
    std::memmove(sVidFormat.szName, name, length);
    sVidFormat.szName[length] = '\0';
    m_abSet[VIDF_FIELD_NAME] = true;
    return SYS_OK;
}

int VideoFormatSettings::FormatSetType(eFormatType value) {
    // Only the upper end is tested. A refused type leaves the old one and its flag as they were.
    if (static_cast<int>(value) > VIDF_TYPE_MAX)
        return SYS_VIDF_TYPE;
    sVidFormat.eType = value;
    m_abSet[VIDF_FIELD_TYPE] = true;
    return SYS_OK;
}

// Sets no flag, because this mark is kept outside sVidFormat and has no entry among the flags;
// Apply and ToXML do not hand it on. FormatSetAllData copies it explicitly.
int VideoFormatSettings::FormatSetAdjustedForTriLevelSync(bool value) {
    m_bAdjustedForTriLevelSync = value;
    return SYS_OK;
}

// Goes by the name alone: a record whose timing has been filled in still counts as empty until it
// is renamed.
bool VideoFormatSettings::IsEmpty() const {
    return std::strcmp(sVidFormat.szName, "Empty") == 0;
}

// The caller's buffer must hold VIDF_NAME_MAX_LENGTH characters and the terminator; its size is
// not known here. Buffers of VIDF_NAME_SIZE are what the code below passes.
int VideoFormatSettings::FormatGetName(char* out) const {
    if (!out)
        return SYS_NULL_ARGUMENT;
    const size_t length = strnlen(sVidFormat.szName, VIDF_NAME_MAX_LENGTH);
    std::memcpy(out, sVidFormat.szName, length);
    out[length] = '\0';
    return SYS_OK;
}

std::string VideoFormatSettings::FormatGetNameString(std::string& out) const {
    out = sVidFormat.szName;
    return out;
}

int VideoFormatSettings::FormatGetNameMinMax(int* min, int* max) const {
    if (min)
        *min = VIDF_NAME_MIN_LENGTH;
    if (max)
        *max = VIDF_NAME_MAX_LENGTH;
    return SYS_OK;
}

float VideoFormatSettings::FormatGetPixelAspectRatio() const {
    return CalcPixelAspectRatio(sVidFormat.usHorActivePixels, sVidFormat.usVertActiveLines, sVidFormat.fAspectRatio);
}

// Lines per pass times passes per second, in kilohertz: 525 lines at 60 Hz give 31.5. It is worked
// out from the lines and the rate at each call and does not read the stored line rate.
float VideoFormatSettings::FormatGetHRate() const {
    return static_cast<float>(sVidFormat.usVertTotalLines) * sVidFormat.fVertFreq / 1000.0f;
}

void VideoFormatSettings::SetAll() {
    m_abSet.fill(true);
}

void VideoFormatSettings::UnSetAll() {
    m_abSet.fill(false);
}

bool VideoFormatSettings::AnythingSet() const {
    for (bool set : m_abSet)
        if (set)
            return true;
    return false;
}

bool VideoFormatSettings::IsSet(eVidfField field) const {
    // The bounds are tested before the index is used, so a number outside the field list answers
    // false instead of reading past the array.
    return field >= 0 && field < VIDF_FIELD_COUNT && m_abSet[field];
}

// CallIF, DiffAndCallIF and ToXML visit the fields in the order of the frame's elements (the order the handler
// applies them in), which puts the pixel clock after the scan rather than at its place in the timing block.
int VideoFormatSettings::CallIF(VideoFormatSetIF* target) const {
    if (!target)
        return SYS_NULL_ARGUMENT;
    return Apply(target, nullptr);
}

int VideoFormatSettings::DiffAndCallIF(VideoFormatSetIF* target, const VideoFormatGetIF* current) const {
    if (!target || !current)
        return SYS_NULL_ARGUMENT;
    return Apply(target, current);
}

// Without current every flagged field is applied; with it, only those that differ from it.
int VideoFormatSettings::Apply(VideoFormatSetIF* target, const VideoFormatGetIF* current) const {
    int rc = SYS_OK;
    // The calls to StartChunk and EndChunk stay paired: nothing between them returns early, even
    // if no field differs or a setter refuses.
    target->StartChunk();
    // The name is handled apart from the table because it is a character array: it is fetched into
    // a buffer and compared as text, which the member and getter scheme of the loop cannot do.
    if (m_abSet[VIDF_FIELD_NAME]) {
        char currentName[VIDF_NAME_SIZE] = {};
        if (current != nullptr)
            current->FormatGetName(currentName);
        if (current == nullptr || std::strncmp(sVidFormat.szName, currentName, VIDF_NAME_SIZE) != 0)
            entity_detail::Keep(rc, target->FormatSetName(sVidFormat.szName));
    }
    ForEachVidfField([&](const auto& f) {
        const auto& value = sVidFormat.*(f.member);
        // The return leaves only the lambda, so the walk goes on with the next field. Floats are
        // compared exactly, and even the smallest difference from current counts as a change.
        if (!m_abSet[f.field] || (current != nullptr && value == (current->*(f.getter))()))
            return;
        // The answer is folded into rc and the walk continues, so one refused field does not hold
        // back those after it. The target sees the fields one at a time; if it checks them against
        // each other, as VideoFormatContainer does, the order of the table affects what it
        // accepts.
        entity_detail::Keep(rc, (target->*(f.setter))(value));
    });
    target->EndChunk();
    return rc;
}

int VideoFormatSettings::ToXML(FrameDataStorage& store, eXMLQueryType query, bool /*recursive*/) {
    const int entered = store.CreateAndSelectSection(DL_VideoFormat, 0, true);
    // The section was not entered, so there is none to leave or delete.
    if (entered < 0)
        return entered;

    int rc = SYS_OK;
    // A format has no status, so other query types add nothing, and a section that is still empty
    // is taken away again below.
    if (query == XML_QUERY_SETTINGS || query == XML_QUERY_ALL) {
        if (m_abSet[VIDF_FIELD_NAME])
            entity_detail::Keep(rc, store.AddString(DL_Name_247, sVidFormat.szName, true));
        ForEachVidfField([&](const auto& f) {
            if (m_abSet[f.field])
                entity_detail::Keep(rc, f.codec.Add(store, f.label, sVidFormat.*(f.member)));
        });
    }
    if (store.IsCurrentSectionEmpty())
        store.DeleteCurrentSection();
    else
        store.UnSelectSection(DL_VideoFormat, 0);
    return rc;
}

void VideoFormatSettings::PrintData() const {
    // Short and character fields become int by themselves in the variable arguments; the unsigned
    // line rate and the enumerations are cast to match their conversions.
    const tag_vidf& v = sVidFormat;
    DebugPrintf("szName=\"%s\"\r\n", v.szName);
    DebugPrintf("HFreq=%d\r\n", static_cast<int>(v.uliHorFreq));
    DebugPrintf("HSync=%d\r\n", v.usHorSyncPixels);
    DebugPrintf("HActive=%d\r\n", v.usHorActivePixels);
    DebugPrintf("HFrPorch=%d\r\n", v.usHorFrPorchPixels);
    DebugPrintf("HTotal=%d\r\n", v.usHorTotalPixels);
    DebugPrintf("VFreq=%0.2f\r\n", static_cast<double>(v.fVertFreq));
    DebugPrintf("VSync=%d\r\n", v.usVertSyncLines);
    DebugPrintf("VActive=%d\r\n", v.usVertActiveLines);
    DebugPrintf("VFrPorch=%d\r\n", v.usVertFrPorchLines);
    DebugPrintf("VTotal=%d\r\n", v.usVertTotalLines);
    DebugPrintf("PixelClk=%0.3f\r\n", static_cast<double>(v.fPixelClock));
    DebugPrintf("HSyncPolarity=%c\r\n", v.cHSyncPolarity);
    DebugPrintf("VSyncPolarity=%c\r\n", v.cVSyncPolarity);
    DebugPrintf("AspectRatio=%0.5f\r\n", static_cast<double>(v.fAspectRatio));
    DebugPrintf("cInterlaced=%c\r\n", v.cInterlaced);
    DebugPrintf("eType=0x%02X\r\n", static_cast<unsigned int>(v.eType));
    DebugPrintf("eFormatNumber=0x%02X\r\n", static_cast<unsigned int>(v.eFormatNumber));
}

// Finds the number by name first, then by active size, rate and scan, and otherwise stores
// VIDF_NUMBER_NOT_FOUND. A format that matches nothing is not an error: the answer is SYS_OK all
// the same.
int VideoFormatSettings::InitVidFNumber() {
    const VideoFormatsMgr* mgr = GetVideoFormatMgr();
    if (!mgr)
        return SYS_VIDF_NO_MGR;
    // Numbers 1 and 2 belong to no standard format.
    eVidFNumber number = mgr->GetVidFNumberWithName(sVidFormat.szName);
    if (number <= 2)
        number = mgr->GetVidFNumberWithH_V_FRate(sVidFormat.usHorActivePixels, sVidFormat.usVertActiveLines,
                                                 sVidFormat.fVertFreq, static_cast<char>(sVidFormat.cInterlaced));
    // Tested once more because the second search may also come back with 2 or less.
    FormatSetVidFNumber(number > 2 ? number : VIDF_NUMBER_NOT_FOUND);
    return SYS_OK;
}

int VideoFormatSettings::AdjustForTriLevelSync() {
    // Keeps a second call from shortening the porch again: 88 pixels become 44 the first time and
    // would become 0 the next.
    if (m_bAdjustedForTriLevelSync)
        return SYS_OK;
    for (const TriLevelFormat& format : kTriLevelFormats) {
        if (std::strcmp(sVidFormat.szName, format.name) == 0) {
            // Only the front porch shrinks; total and active stay. The position, which is what
            // remains of the total, therefore grows by the same amount: with 2200 total, 1920
            // active and a porch of 88 it goes from 192 to 236.
            FormatSetHorFrPorchPixels(static_cast<unsigned short>(sVidFormat.usHorFrPorchPixels - format.shortenBy));
            m_bAdjustedForTriLevelSync = true;
            break;
        }
    }
    return SYS_OK;
}

// A format without a line rate or line length has no sample ratio; it is refused and left as it was.
int VideoFormatSettings::SetToMaxSampleClock(unsigned int totalLimit, unsigned int sampleClock) {
    tag_vidf& v = sVidFormat;
    if (v.uliHorFreq == 0 || v.usHorTotalPixels == 0)
        return SYS_RANGE;
    // Holds the record by reference, so the same call prints the old values here and the new ones
    // at the end.
    auto printLine = [&v]() {
        DebugPrintf("HFreq = %d, HTotal = %d, HFP = %d, HSync = %d, HActive = %d, PixClock = %f\n",
                    static_cast<int>(v.uliHorFreq), v.usHorTotalPixels, v.usHorFrPorchPixels, v.usHorSyncPixels,
                    v.usHorActivePixels, static_cast<double>(v.fPixelClock));
    };
    DebugPrintf("1:1\n");
    printLine();
    // Clock divided by line rate gives the samples per line, and clearing the lowest bit makes it
    // even: 13500000 / 31468 is 429, which becomes 428.
    auto total = static_cast<unsigned short>((sampleClock / v.uliHorFreq) & ~1u);
    if (total > totalLimit)
        total = static_cast<unsigned short>(totalLimit);
    float ratio = static_cast<float>(total) / static_cast<float>(v.usHorTotalPixels);
    // The ratio at which the active part reaches 2048 pixels. For 720 active pixels it is about
    // 2.84, so a line of 858 may grow to 2440 and no further.
    const float maxRatio = 2048.0f / static_cast<float>(v.usHorActivePixels);
    if (ratio > maxRatio) {
        DebugPrintf("Sample rate ratio %f > max ratio %f, reduce to max\n", static_cast<double>(ratio),
                    static_cast<double>(maxRatio));
        // Worked out anew from the reduced ratio and made even again, so that total and ratio
        // still describe the same scaling.
        total = static_cast<unsigned short>(TruncToUShort(v.usHorTotalPixels * maxRatio) & ~1u);
        ratio = maxRatio;
    }
    // Written straight to the record, so the flags do not change. Each width is cut to a whole
    // number on its own; their sum can therefore drift from the exact scale by a few pixels.
    v.usHorTotalPixels = total;
    v.usHorFrPorchPixels = TruncToUShort(v.usHorFrPorchPixels * ratio);
    v.usHorSyncPixels = TruncToUShort(v.usHorSyncPixels * ratio);
    v.usHorActivePixels = TruncToUShort(v.usHorActivePixels * ratio);
    // At a fixed line rate the clock grows in proportion to the line length, so the same ratio
    // applies.
    v.fPixelClock *= ratio;
    DebugPrintf("Oversampled/Reducesampled:\n");
    printLine();
    return SYS_OK;
}

// Acts only when the line is too long for the clock. A total of 858 at 31468 Hz stays as it is
// with a clock of 27000000, which allows 858, and is reduced with 13500000, which allows 428. The
// first argument has no influence.
int VideoFormatSettings::ReduceToMaxSampleClock(unsigned int /*ignored*/, unsigned int sampleClock) {
    if (sVidFormat.uliHorFreq == 0)
        return SYS_RANGE;
    const unsigned int total = (sampleClock / sVidFormat.uliHorFreq) & ~1u;
    if (total < sVidFormat.usHorTotalPixels)
        return SetToMaxSampleClock(total, sampleClock);
    return SYS_OK;
}

VideoFormatContainer::VideoFormatContainer() {
    InitData();
}

VideoFormatContainer::VideoFormatContainer(const VideoFormatGetIF* source, tag_eSysErrors* out) {
    InitData();
    const int copied = m_settings.FormatSetAllData(source);
    // A null source leaves the container empty and reports the copy's error. Otherwise the data is
    // kept even if the check fails, so the caller has to look at out before relying on the format.
    Report(out, copied < 0 ? copied : CheckMinMaxAll());
}

// Takes the standard format as the manager gives it; CheckMinMaxAll is not run here, unlike in the
// constructors from a source, a record or a row.
VideoFormatContainer::VideoFormatContainer(const char* name, tag_eSysErrors* out) : m_settings(name, out) {}

VideoFormatContainer::VideoFormatContainer(const VideoFormatSettings& record, tag_eSysErrors* out)
    : m_settings(record) {
    Report(out, CheckMinMaxAll());
}

// The record's own report goes to null on purpose: CheckMinMaxAll examines the name again and
// delivers a single result for name and timing together.
VideoFormatContainer::VideoFormatContainer(const tag_vidf& row, tag_eSysErrors* out) : m_settings(row, nullptr, false) {
    Report(out, CheckMinMaxAll());
}

void VideoFormatContainer::InitData() {
    m_settings.InitData();
    // Replaces the zero clocks of the empty record by those that follow from its raster of 1 by 1
    // at 20 Hz, so that the clocks agree with the geometry from the start.
    CalcPixelClk();
    m_settings.SetAll();
}

// One direction of the raster: its fields on the record, its ranges, and what a refused value reports. The
// horizontal and vertical directions follow the same rules; only these differ.
struct VideoFormatContainer::Axis {
    unsigned short (VideoFormatSettings::*sync)() const;
    unsigned short (VideoFormatSettings::*active)() const;
    unsigned short (VideoFormatSettings::*frontPorch)() const;
    unsigned short (VideoFormatSettings::*total)() const;
    // The total of the other direction. It is needed in one place only, to turn a pixel clock
    // limit into the longest total.
    unsigned short (VideoFormatSettings::*otherTotal)() const;
    int (VideoFormatSettings::*setSync)(unsigned short);
    int (VideoFormatSettings::*setActive)(unsigned short);
    int (VideoFormatSettings::*setFrontPorch)(unsigned short);
    int (VideoFormatSettings::*setTotal)(unsigned short);
    // Each report takes three numbers in the order RefuseOutOfRange passes them: the refused
    // value, the minimum and the maximum.
    const char* syncReport;
    const char* activeReport;
    const char* totalReport;
    const char* positionReport;
    int syncCode;
    int activeCode;
    int totalCode;
    int positionCode;
};

// Filled by position, so the entries must stand in the order Axis declares them. Neighbours often
// have the same type, and two that change places would still compile.
const VideoFormatContainer::Axis VideoFormatContainer::kHorizontal = {
    &VideoFormatSettings::FormatGetHorSyncPixels,
    &VideoFormatSettings::FormatGetHorActivePixels,
    &VideoFormatSettings::FormatGetHorFrPorchPixels,
    &VideoFormatSettings::FormatGetHorTotalPixels,
    &VideoFormatSettings::FormatGetVertTotalLines,
    &VideoFormatSettings::FormatSetHorSyncPixels,
    &VideoFormatSettings::FormatSetHorActivePixels,
    &VideoFormatSettings::FormatSetHorFrPorchPixels,
    &VideoFormatSettings::FormatSetHorTotalPixels,
    "VideoFormatContainer: %d out of range. HSYNC pixels[%d...%d]\r\n",
    "VideoFormatContainer: %d out of range. HActive pixels[%d...%d]\r\n",
    "VideoFormatContainer: %d out of range. HTOTAL pixels[%d...%d]\r\n",
    "VideoFormatContainer: %d out of range. HPOS pixels[%d...%d]\r\n",
    SYS_VIDF_HSYNC,
    SYS_VIDF_HACTIVE,
    SYS_VIDF_HTOTAL,
    SYS_VIDF_HPOS,
};

// The mirror image of the horizontal table: the other total is here the pixels per line.
const VideoFormatContainer::Axis VideoFormatContainer::kVertical = {
    &VideoFormatSettings::FormatGetVertSyncLines,
    &VideoFormatSettings::FormatGetVertActiveLines,
    &VideoFormatSettings::FormatGetVertFrPorchLines,
    &VideoFormatSettings::FormatGetVertTotalLines,
    &VideoFormatSettings::FormatGetHorTotalPixels,
    &VideoFormatSettings::FormatSetVertSyncLines,
    &VideoFormatSettings::FormatSetVertActiveLines,
    &VideoFormatSettings::FormatSetVertFrPorchLines,
    &VideoFormatSettings::FormatSetVertTotalLines,
    "VideoFormatContainer: %d out of range. VSync lines[%d...%d]\r\n",
    "VideoFormatContainer: %d out of range.\r\nVActive Lines[%d...%d]\r\n",
    "VideoFormatContainer: %d out of range. VTOTAL lines[%d...%d]\r\n",
    "VideoFormatContainer: %d out of range. Vertical Position lines[%d...%d]\r\n",
    SYS_VIDF_VSYNC,
    SYS_VIDF_VACTIVE,
    SYS_VIDF_VTOTAL,
    SYS_VIDF_VPOS,
};

// Sync lies inside the position, the stretch before the active part, so changing it moves nothing
// else and leaves the clocks alone. The range is 1 up to the whole position.
int VideoFormatContainer::SetAxisSync(const Axis& axis, unsigned short value) {
    unsigned short min = 0;
    unsigned short max = 0;
    AxisSyncMinMax(axis, &min, &max);
    if (const int refused = RefuseOutOfRange(value, min, max, axis.syncReport, axis.syncCode))
        return refused;
    return (m_settings.*axis.setSync)(value);
}

// The position stays where it was: the front porch takes up the change.
int VideoFormatContainer::SetAxisActive(const Axis& axis, unsigned short value) {
    unsigned short min = 0;
    unsigned short max = 0;
    AxisActiveMinMax(axis, &min, &max);
    if (const int refused = RefuseOutOfRange(value, min, max, axis.activeReport, axis.activeCode))
        return refused;
    // Read before the active size changes, because it is computed from it. With total 858, active
    // 720 and porch 16 it is 122; a new active size of 700 then gives a porch of 858 - 122 - 700 =
    // 36.
    const int position = AxisPosition(axis);
    (m_settings.*axis.setActive)(value);
    // Cannot fall below zero for an accepted value: the maximum is active plus front porch, at
    // which the porch becomes 0. The total stays, and with it the clocks.
    return (m_settings.*axis.setFrontPorch)(static_cast<unsigned short>((m_settings.*axis.total)() - position - value));
}

int VideoFormatContainer::SetAxisTotal(const Axis& axis, unsigned short value) {
    unsigned short min = 0;
    unsigned short max = 0;
    AxisTotalMinMax(axis, &min, &max);
    if (const int refused = RefuseOutOfRange(value, min, max, axis.totalReport, axis.totalCode))
        return refused;
    // Taken before the total changes, so that the picture keeps its place and the front porch
    // absorbs the difference. Going from 858 to 900 with position 122 and active 720 raises the
    // porch from 16 to 58.
    const int position = AxisPosition(axis);
    (m_settings.*axis.setTotal)(value);
    (m_settings.*axis.setFrontPorch)(static_cast<unsigned short>(value - position - (m_settings.*axis.active)()));
    // The total enters the pixel clock and the line rate, so both are brought up to date; sync,
    // active size and position do not enter them.
    CalcPixelClk();
    return SYS_OK;
}

// The position is not stored but expressed through the front porch. With total 858 and active 720,
// position 130 gives a porch of 8, and the largest position, 138, gives 0.
int VideoFormatContainer::SetAxisPosition(const Axis& axis, int value) {
    int min = 0;
    int max = 0;
    AxisPosMinMax(axis, &min, &max);
    if (const int refused = RefuseOutOfRange(value, min, max, axis.positionReport, axis.positionCode))
        return refused;
    return (m_settings.*axis.setFrontPorch)(
        static_cast<unsigned short>((m_settings.*axis.total)() - (m_settings.*axis.active)() - value));
}

// The distance from the start of sync to the first active pixel or line, derived at each call from
// the three fields that are stored.
int VideoFormatContainer::AxisPosition(const Axis& axis) const {
    return CalcPos((m_settings.*axis.total)(), (m_settings.*axis.active)(), (m_settings.*axis.frontPorch)());
}

int VideoFormatContainer::AxisTotalMinMax(const Axis& axis, unsigned short* min, unsigned short* max) const {
    unsigned short low = 0;
    unsigned short high = 0;
    GetTotalMinMax((m_settings.*axis.active)(), AxisPosition(axis), &low, &high);
    return GiveRange(low, high, min, max);
}

// The total that keeps the pixel clock within the given limit, at the other direction's total and this rate.
int VideoFormatContainer::AxisTotalMinMax(const Axis& axis, unsigned short* min, unsigned short* max,
                                          float maxClockMHz) const {
    // The minimum is the one without a clock limit; only the maximum depends on the clock.
    AxisTotalMinMax(axis, min, nullptr);
    if (max)
        *max = TruncToUShort(maxClockMHz * 1000000.0f /
                             (static_cast<float>((m_settings.*axis.otherTotal)()) * FormatGetVertFreq()));
    return SYS_OK;
}

// The active size may shrink to 0 or grow until it has used up the front porch, since
// SetAxisActive keeps the position fixed.
int VideoFormatContainer::AxisActiveMinMax(const Axis& axis, unsigned short* min, unsigned short* max) const {
    unsigned short low = 0;
    unsigned short high = 0;
    GetActiveMinMax((m_settings.*axis.active)(), (m_settings.*axis.frontPorch)(), &low, &high);
    return GiveRange(low, high, min, max);
}

int VideoFormatContainer::AxisSyncMinMax(const Axis& axis, unsigned short* min, unsigned short* max) const {
    unsigned short low = 0;
    unsigned short high = 0;
    GetSyncMinMax((m_settings.*axis.total)(), (m_settings.*axis.active)(), (m_settings.*axis.frontPorch)(), &low,
                  &high);
    return GiveRange(low, high, min, max);
}

int VideoFormatContainer::AxisPosMinMax(const Axis& axis, int* min, int* max) const {
    int low = 0;
    int high = 0;
    GetPosMinMax((m_settings.*axis.total)(), (m_settings.*axis.active)(), (m_settings.*axis.sync)(), &low, &high);
    return GiveRange(low, high, min, max);
}

bool VideoFormatContainer::AxisTotalInRange(const Axis& axis) const {
    unsigned short min = 0;
    unsigned short max = 0;
    // The minimum, active plus position, is the same as total minus front porch. With a porch
    // larger than the total it is negative and wraps: total 100 and porch 200 give 65436 as an
    // unsigned short, so the test fails as it must.
    AxisTotalMinMax(axis, &min, &max);
    const unsigned short total = (m_settings.*axis.total)();
    return total >= min && total <= max;
}

int VideoFormatContainer::FormatSetVertFreq(float value) {
    float min = 0.0f;
    float max = 0.0f;
    FormatGetVertFreqMinMax(&min, &max);
    // The negated form also refuses a value that is no number, which would slip through a test for
    // being too small or too large.
    if (!(value >= min && value <= max)) {
        ErrorPrintf("VideoFormatContainer: %0.2f out of range.\r\n VertFreq[%0.2f...%0.2f]\r\n",
                    static_cast<double>(value), static_cast<double>(min), static_cast<double>(max));
        return SYS_VIDF_FREQ;
    }
    m_settings.FormatSetVertFreq(value);
    // The rate enters both clocks, so they must follow it; the geometry does not change.
    CalcPixelClk();
    return SYS_OK;
}

int VideoFormatContainer::FormatSetInterlaced(signed char value) {
    if (value != 'I' && value != 'P' && value != 'S') {
        ErrorPrintf("VideoFormatSettings: Interlaced flag %c out of range. [I/P/S]\r\n", value);
        return SYS_VIDF_INTERLACED;
    }
    m_settings.FormatSetInterlaced(value);
    CalcPixelClk();
    return SYS_OK;
}

int VideoFormatContainer::FormatSetAspectRatio(float value) {
    float min = 0.0f;
    float max = 0.0f;
    FormatGetAspectRatioMinMax(&min, &max);
    if (!(value >= min && value <= max)) {
        ErrorPrintf("VideoFormatSettings: %0.2f out of range. AspectRatio [%02f...%02f]\r\n",
                    static_cast<double>(value), static_cast<double>(min), static_cast<double>(max));
        return SYS_VIDF_ASPECT;
    }
    // The shape of the picture does not enter the clocks, so nothing is recomputed here.
    return m_settings.FormatSetAspectRatio(value);
}

int VideoFormatContainer::FormatSetHSyncPolarity(signed char value) {
    if (value != 'N' && value != 'P') {
        ErrorPrintf("VideoFormatSettings: %c out of range. H Polarity [N or P]\r\n", value);
        return SYS_VIDF_HSYNC_POLARITY;
    }
    return m_settings.FormatSetHSyncPolarity(value);
}

int VideoFormatContainer::FormatSetVSyncPolarity(signed char value) {
    if (value != 'N' && value != 'P') {
        ErrorPrintf("VideoFormatSettings: %c out of range. V Polarity [N or P]\r\n", value);
        return SYS_VIDF_VSYNC_POLARITY;
    }
    return m_settings.FormatSetVSyncPolarity(value);
}

int VideoFormatContainer::FormatGetVertFreqMinMax(float* min, float* max) const {
    if (min)
        *min = VIDF_VERT_FREQ_MIN;
    if (max)
        *max = VIDF_VERT_FREQ_MAX;
    return SYS_OK;
}

int VideoFormatContainer::FormatGetAspectRatioMinMax(float* min, float* max) const {
    if (min)
        *min = VIDF_ASPECT_RATIO_MIN;
    if (max)
        *max = VIDF_ASPECT_RATIO_MAX;
    return SYS_OK;
}

int VideoFormatContainer::FormatGetHSyncPolarityMinMax(signed char* min, signed char* max) const {
    if (min)
        *min = 'N';
    if (max)
        *max = 'P';
    return SYS_OK;
}

int VideoFormatContainer::FormatGetVSyncPolarityMinMax(signed char* min, signed char* max) const {
    return FormatGetHSyncPolarityMinMax(min, max);
}

// The ends of the alphabetical span, both of which FormatSetInterlaced accepts; the self-test
// depends on that when it sets them. Of the letters in between only P is accepted, so this is not
// a range to step through.
int VideoFormatContainer::FormatGetInterlacedMinMax(signed char* min, signed char* max) const {
    if (min)
        *min = 'I';
    if (max)
        *max = 'S';
    return SYS_OK;
}

// Computed in int and not limited: a front porch too large for the line gives a negative position,
// which the range checks rely on seeing.
int VideoFormatContainer::CalcPos(int total, int active, int frontPorch) {
    return total - active - frontPorch;
}

void VideoFormatContainer::GetTotalMinMax(unsigned short active, int position, unsigned short* min,
                                          unsigned short* max) {
    *min = static_cast<unsigned short>(active + position);
    *max = VIDF_TOTAL_MAX;
}

void VideoFormatContainer::GetActiveMinMax(unsigned short active, unsigned short frontPorch, unsigned short* min,
                                           unsigned short* max) {
    // Added as int, so that two large values do not wrap before they are compared with the limit.
    const int sum = active + frontPorch;
    *min = 0;
    *max = sum > VIDF_TOTAL_MAX ? VIDF_TOTAL_MAX : static_cast<unsigned short>(sum);
}

void VideoFormatContainer::GetSyncMinMax(unsigned short total, unsigned short active, unsigned short frontPorch,
                                         unsigned short* min, unsigned short* max) {
    *min = 1;
    *max = static_cast<unsigned short>(total - active - frontPorch);
}

// The position must leave room for the sync in front of the active part, hence the minimum; at the
// maximum nothing is left for the front porch.
void VideoFormatContainer::GetPosMinMax(unsigned short total, unsigned short active, unsigned short sync, int* min,
                                        int* max) {
    *min = sync;
    *max = total - active;
}

float VideoFormatContainer::CalcPClkFromHtotVtotVFreq(signed char scan, unsigned short htotal, unsigned short vtotal,
                                                      float vfreq) {
    const float product = static_cast<float>(htotal) * static_cast<float>(vtotal);
    if (scan == 'I' || scan == 'S')
        return static_cast<float>(static_cast<double>(product) * (static_cast<double>(vfreq) * 0.5) / 1000000.0);
    return product * vfreq / 1000000.0f;
}

unsigned int VideoFormatContainer::CalcHorizontalFreq(unsigned short htotal, float pclk) {
    if (htotal == 0)
        return 0;
    const float hz = pclk * 1000000.0f;
    // The clock is in megahertz and the answer in hertz: 148.5 over a total of 2200 is about
    // 67500. The fraction is cut, so a result a hair under a whole number comes out one lower.
    return TruncToUInt((1.0 / htotal) * static_cast<double>(hz));
}

// Derives both clocks from scan, totals and rate. It has to run after a change to any of these, or
// CheckClkFrequencies may find the stored line rate at odds with the rest.
void VideoFormatContainer::CalcPixelClk() {
    const float pclk = CalcPClkFromHtotVtotVFreq(FormatGetInterlaced(), FormatGetHorTotalPixels(),
                                                 FormatGetVertTotalLines(), FormatGetVertFreq());
    FormatSetPixelClock(pclk);
    FormatSetHorFreq(CalcHorizontalFreq(FormatGetHorTotalPixels(), pclk));
}

// Tests one field against the range computed by the given method. On failure it reports and
// overwrites rc; on success rc keeps what earlier checks left there.
bool VideoFormatContainer::CheckAxisPart(unsigned short value,
                                         int (VideoFormatContainer::*range)(unsigned short*, unsigned short*) const,
                                         const char* report, int code, int& rc) const {
    unsigned short min = 0;
    unsigned short max = 0;
    (this->*range)(&min, &max);
    if (value >= min && value <= max)
        return true;
    // A report that does not print the range leaves the extra values unread.
    ErrorPrintf(report, value, min, max);
    rc = code;
    return false;
}

// Runs through the checks without stopping at the first failure, so that each problem is reported.
// As each failure overwrites rc, the caller gets the code of the last one. Nothing is corrected;
// the values stay as they are.
int VideoFormatContainer::CheckMinMaxAll() {
    int rc = SYS_OK;
    unsigned short min = 0;
    unsigned short max = 0;

    const int nameLength = static_cast<int>(strnlen(FormatGetName(), VIDF_NAME_SIZE));
    if (!NameLengthInRange(nameLength)) {
        ErrorPrintf("VideoFormatContainer: Name %s out of range (%d). [%d...%d]\r\n", FormatGetName(), nameLength,
                    VIDF_NAME_MIN_LENGTH, VIDF_NAME_MAX_LENGTH);
        rc = SYS_VIDF_NAME;
    }
    if (!HorTotalInRange()) {
        ErrorPrintf("VideoFormatContainer: HTotal check Failed... %d\r\n", FormatGetHorTotalPixels());
        rc = SYS_VIDF_HTOTAL;
    }
    CheckAxisPart(FormatGetHorActivePixels(), &VideoFormatContainer::FormatGetHorActivePixelsMinMax,
                  "VideoFormatContainer: HActive check Failed... %d\r\n", SYS_VIDF_HACTIVE, rc);
    CheckAxisPart(FormatGetHorSyncPixels(), &VideoFormatContainer::FormatGetHorSyncPixelsMinMax,
                  "VideoFormatContainer: HSync check Failed... %d min %d max %d\r\n", SYS_VIDF_HSYNC, rc);
    // Fetched only for the report below; the decision itself is made by VertTotalInRange.
    FormatGetVertTotalLinesMinMax(&min, &max);
    if (!VertTotalInRange()) {
        ErrorPrintf("VideoFormatContainer: VTotal check Failed... %d min%d max%d\r\n", FormatGetVertTotalLines(), min,
                    max);
        PrintData();
        rc = SYS_VIDF_VTOTAL;
    }
    CheckAxisPart(FormatGetVertActiveLines(), &VideoFormatContainer::FormatGetVertActiveLinesMinMax,
                  "VideoFormatContainer: VActive check Failed... %d\r\n", SYS_VIDF_VACTIVE, rc);
    // The sync test stands first in the condition so that it runs even after an earlier failure;
    // the clocks are examined only if all the checks up to here passed.
    if (CheckAxisPart(FormatGetVertSyncLines(), &VideoFormatContainer::FormatGetVertSyncLinesMinMax,
                      "VideoFormatContainer: VSync check Failed... %d min %d max %d\r\n", SYS_VIDF_VSYNC, rc) &&
        rc == SYS_OK) {
        // The clocks only mean something once the geometry holds.
        rc = CheckClkFrequencies();
    }
    const signed char hsp = FormatGetHSyncPolarity();
    if (hsp < 'N' || hsp > 'P') {
        ErrorPrintf("VideoFormatContainer: HSyncPolarity Check Failed... %c\r\n", hsp);
        rc = SYS_VIDF_HSYNC_POLARITY;
    }
    const signed char vsp = FormatGetVSyncPolarity();
    if (vsp < 'N' || vsp > 'P') {
        ErrorPrintf("VideoFormatContainer: VSyncPolarity Check Failed... %c\r\n", vsp);
        rc = SYS_VIDF_VSYNC_POLARITY;
    }
    const float aspect = FormatGetAspectRatio();
    // Negated so that a ratio that is no number is refused too.
    if (!(aspect >= VIDF_ASPECT_RATIO_MIN && aspect <= VIDF_ASPECT_RATIO_MAX)) {
        ErrorPrintf("VideoFormatContainer: Aspect Ratio check Failed... %0.6f\r\n", static_cast<double>(aspect));
        rc = SYS_VIDF_ASPECT;
    }
    if (static_cast<int>(FormatGetType()) > VIDF_TYPE_MAX) {
        ErrorPrintf("VideoFormatContainer: Type check Failed... 0x%02X\r\n",
                    static_cast<unsigned int>(FormatGetType()));
        rc = SYS_VIDF_TYPE;
    }
    const signed char scan = FormatGetInterlaced();
    if (scan != 'P' && scan != 'I' && scan != 'S') {
        ErrorPrintf("VideoFormatContainer: Interlaced Check Failed... %c\r\n", scan);
        rc = SYS_VIDF_INTERLACED;
    }
    // Asked again at the end so that a bad total outranks the codes of the checks in between. If
    // both totals are bad, the vertical one is the answer.
    if (!HorTotalInRange())
        rc = SYS_VIDF_HTOTAL_FINAL;
    if (!VertTotalInRange())
        rc = SYS_VIDF_VTOTAL_FINAL;
    return rc;
}

// Treats the two clocks differently: a pixel clock that does not fit only draws a warning, while a
// line rate that does not fit fails the check.
int VideoFormatContainer::CheckClkFrequencies() const {
    const float stored = FormatGetPixelClock();
    const float c1 = CalcPClkFromHtotVtotVFreq(FormatGetInterlaced(), FormatGetHorTotalPixels(),
                                               FormatGetVertTotalLines(), FormatGetVertFreq());
    // Up to 0.2 MHz of difference is accepted, which allows for rounded table values: 148.35
    // passes against a computed 148.5.
    if (stored < c1 - 0.2f || stored > c1 + 0.2f) {
        // A second opinion from the stored line rate and the total. The warning appears only if
        // the clock fits neither computation, and it prints this second one.
        const auto c2 =
            static_cast<float>(static_cast<double>(FormatGetHorFreq()) * FormatGetHorTotalPixels() / 1000000.0);
        if (stored < c2 - 0.2f || stored > c2 + 0.2f)
            DebugPrintf("WARNING: %s, Pixel Clock Check: vidf=%0.4f, calc=%0.4f\r\n", FormatGetName(),
                        static_cast<double>(stored), static_cast<double>(c2));
    }
    // Computed from the stored clock, not from the raster. The signed 64-bit type matters: with
    // unsigned numbers, subtracting 1000 from a rate of 500 would wrap to a huge limit.
    const auto calculated = static_cast<long long>(CalcHorizontalFreq(FormatGetHorTotalPixels(), stored));
    const auto horFreq = static_cast<long long>(FormatGetHorFreq());
    if (horFreq < calculated - 1000 || horFreq > calculated + 1000) {
        ErrorPrintf("VideoFormatContainer: HFreq Check:  vidf %d, calc %d\r\n", static_cast<int>(horFreq),
                    static_cast<int>(calculated));
        return SYS_VIDF_FREQ;
    }
    return SYS_OK;
}

int VideoFormatContainer::FormatConvertToProgressive() {
    const signed char scan = FormatGetInterlaced();
    if (scan != 'I' && scan != 'S')
        return SYS_OK;

    char oldName[VIDF_NAME_SIZE] = {};
    FormatGetName(oldName);
    char newName[VIDF_NAME_SIZE] = {};
    const int number = FormatGetVidFNumber();
    // These two numbers get fixed names instead of an edited one.
    if (number == 100) {
        std::strcpy(newName, "720x480p");
    } else if (number == 101) {
        std::strcpy(newName, "720x575p");
    } else {
        std::memcpy(newName, oldName, sizeof newName);
        // Only the first small i is replaced, so "1920x1080i @50" becomes "1920x1080p @50". A name
        // without one, such as "1920x1080sF@24", stays as it is.
        if (char* i = std::strchr(newName, 'i'))
            *i = 'p';
    }
    // Kept for the trace below, because setting the scan overwrites both clocks.
    const unsigned int oldHorFreq = FormatGetHorFreq();
    const float oldPixelClock = FormatGetPixelClock();

    FormatSetName(newName);
    FormatSetInterlaced('P');
    // Types other than these two are left as they are.
    if (FormatGetType() == VIDF_TYPE_SD_INTERLACED)
        FormatSetType(VIDF_TYPE_SD_PROGRESSIVE);
    else if (FormatGetType() == VIDF_TYPE_HD)
        FormatSetType(VIDF_TYPE_HD_3G);

    DebugPrintf("Format converted from %s to %s\r\n", oldName, FormatGetName());
    DebugPrintf("HFreq converted from %d to %d\r\n", static_cast<int>(oldHorFreq),
                static_cast<int>(FormatGetHorFreq()));
    DebugPrintf("PixelClock converted from %8.3f to %8.3f\r\n", static_cast<double>(oldPixelClock),
                static_cast<double>(FormatGetPixelClock()));
    return SYS_OK;
}

namespace {

// One field of the self-test: what it announces (with the field's value), and the accessors it goes through.
template <typename T> struct VideoFormatTestRow {
    // A format text with a single conversion, which has to suit the type: %f for float rows, %d or
    // %c for the others, whose value is passed as int.
    const char* announce;
    T (VideoFormatContainer::*get)() const;
    int (VideoFormatContainer::*range)(T*, T*) const;
    int (VideoFormatContainer::*set)(T);
    // The first text is printed when a call has failed, the second when the value read at the end
    // is not the one saved.
    const char* failLine;
    const char* changeLine;
};

// The last range read for each field type; a range that is not read leaves the last one in place.
using VideoFormatTestRanges = std::tuple<std::pair<unsigned short, unsigned short>, std::pair<int, int>,
                                         std::pair<float, float>, std::pair<signed char, signed char>>;

// Announces the field, then sets its minimum, its maximum and the saved value, and sees that it comes back.
template <typename T>
int VideoFormatTestField(VideoFormatContainer& format, const VideoFormatTestRow<T>& row, VideoFormatTestRanges& ranges,
                         int previous) {
    // Variable arguments carry floats as double and small integers as int, so each kind is cast to
    // what its conversion expects.
    if constexpr (std::is_floating_point_v<T>)
        DebugPrintf(row.announce, static_cast<double>((format.*row.get)()));
    else
        DebugPrintf(row.announce, static_cast<int>((format.*row.get)()));
    // The pair is picked by its type, which compiles only because each pair type occurs once in
    // the tuple.
    auto& [min, max] = std::get<std::pair<T, T>>(ranges);
    const int rangeResult = (format.*row.range)(&min, &max);
    const T saved = (format.*row.get)();
    // Both ends were read before the first change. That works because setting the minimum shifts
    // the front porch but leaves the maximum where it was; for the active size the sum of active
    // and porch stays the same.
    const int minResult = (format.*row.set)(min);
    const int maxResult = (format.*row.set)(max);
    const int restoreResult = (format.*row.set)(saved);
    int rc = previous;
    // The last failure among the four wins; if all succeed, a failure from an earlier field is
    // passed on unchanged.
    for (int result : {rangeResult, minResult, maxResult, restoreResult})
        if (result < 0)
            rc = result;
    if (rc < 0)
        ErrorPrintf("%s", row.failLine);
    // Exact comparison is right even for floats, since the very value read before was stored
    // again.
    if ((format.*row.get)() != saved)
        ErrorPrintf("%s", row.changeLine);
    return rc;
}

} // namespace

// Runs on the object itself and not on a copy: each field is driven to its limits and then set
// back, so the format passes through odd states meanwhile. The clocks are recomputed on the way
// and end up as the computed values, even if the stored ones differed slightly.
int VideoFormatContainer::TestFormatClass() {
    int rc = SYS_OK;

    {
        DebugPrintf("Test Name %s...\r\n", FormatGetName());
        char saved[VIDF_NAME_SIZE] = {};
        FormatGetName(saved);
        int min = 0;
        int max = 0;
        const int rangeResult = FormatGetNameMinMax(&min, &max);
        // Tries names of 1 and 19 characters, then puts the old one back. The name has its own
        // block because a character array does not fit the rows used for the other fields.
        const int minResult = FormatSetName("A");
        const int maxResult = FormatSetName("Nineteen Characters");
        const int restoreResult = FormatSetName(saved);
        for (int result : {rangeResult, minResult, maxResult, restoreResult})
            if (result < 0)
                rc = result;
        if (rc < 0)
            ErrorPrintf("VidFormat: Testing Name.\r\n");
        if (std::strncmp(saved, FormatGetName(), VIDF_NAME_SIZE) != 0)
            ErrorPrintf("VidFormat: Test of \"%s\" ended up \"%s\"\r\n", saved, FormatGetName());
    }

    using C = VideoFormatContainer;
    using U16 = VideoFormatTestRow<unsigned short>;
    using Int = VideoFormatTestRow<int>;
    using Float = VideoFormatTestRow<float>;
    using Char = VideoFormatTestRow<signed char>;
    // The rows have different types, so they sit in a tuple and not in an array. They run in the
    // order written, and each starts from the format that the one before has restored.
    const auto rows = std::make_tuple(
        U16{"Test HSync %d...\r\n", &C::FormatGetHorSyncPixels, &C::FormatGetHorSyncPixelsMinMax,
            &C::FormatSetHorSyncPixels, "VidFormat: HorSyncPixels.\r\n", "VidFormat: SetHorSyncPixels.\r\n"},
        U16{"Test HActive %d...\r\n", &C::FormatGetHorActivePixels, &C::FormatGetHorActivePixelsMinMax,
            &C::FormatSetHorActivePixels, "VidFormat: HorActivePixels.\r\n", "VidFormat: SetHorActivePixels.\r\n"},
        U16{"Test HTotal %d...\r\n", &C::FormatGetHorTotalPixels, &C::FormatGetHorTotalPixelsMinMax,
            &C::FormatSetHorTotalPixels, "VidFormat: HorTotalPixels.\r\n", "VidFormat: SetHorTotalPixels.\r\n"},
        Int{"Test HPosition %d...\r\n", &C::FormatGetHorPositionPixels, &C::FormatGetHPosMinMax,
            &C::FormatSetHorPositionPixels, "VidFormat: HorPositionPixels.\r\n",
            "VidFormat: SetHorPositionPixels.\r\n"},
        Float{"Test VFreq %0.3f...\r\n", &C::FormatGetVertFreq, &C::FormatGetVertFreqMinMax, &C::FormatSetVertFreq,
              "VidFormat: VFreq.\r\n", "VidFormat: SetVFreqs.\r\n"},
        U16{"Test VSync %d...\r\n", &C::FormatGetVertSyncLines, &C::FormatGetVertSyncLinesMinMax,
            &C::FormatSetVertSyncLines, "VidFormat: VertSyncLines.\r\n", "VidFormat: SetVertSyncLines.\r\n"},
        U16{"Test VActive %d...\r\n", &C::FormatGetVertActiveLines, &C::FormatGetVertActiveLinesMinMax,
            &C::FormatSetVertActiveLines, "VidFormat: VertActiveLines.\r\n", "VidFormat: SetVertActiveLines.\r\n"},
        U16{"Test VTotal %d...\r\n", &C::FormatGetVertTotalLines, &C::FormatGetVertTotalLinesMinMax,
            &C::FormatSetVertTotalLines, "VidFormat: VertTotalLines.\r\n", "VidFormat: SetVertTotalLines.\r\n"},
        Int{"Test VPosition %d...\r\n", &C::FormatGetVertPositionLines, &C::FormatGetVPosMinMax,
            &C::FormatSetVertPositionLines, "VidFormat: VertPositionLines.\r\n",
            "VidFormat: GetVertPositionLines.\r\n"},
        Char{"Test HSyncPolarity %c...\r\n", &C::FormatGetHSyncPolarity, &C::FormatGetHSyncPolarityMinMax,
             &C::FormatSetHSyncPolarity, "VidFormat: HSyncPolarity.\r\n", "VidFormat: GetHSyncPolarity.\r\n"},
        Char{"Test VSyncPolarity %c...\r\n", &C::FormatGetVSyncPolarity, &C::FormatGetVSyncPolarityMinMax,
             &C::FormatSetVSyncPolarity, "VidFormat: VSyncPolarity.\r\n", "VidFormat: GetVSyncPolarity.\r\n"},
        Float{"Test Aspect Ratio %0.3f...\r\n", &C::FormatGetAspectRatio, &C::FormatGetAspectRatioMinMax,
              &C::FormatSetAspectRatio, "VidFormat: AspectRatio.\r\n", "VidFormat: SetAspectRatio.\r\n"},
        Char{"Test Interlaced %c...\r\n", &C::FormatGetInterlaced, &C::FormatGetInterlacedMinMax,
             &C::FormatSetInterlaced, "VidFormat: Interlaced.\r\n", "VidFormat: GetInterlaced.\r\n"});
    VideoFormatTestRanges ranges{};
    // The fold over the comma operator calls the rows from left to right and hands rc from each to
    // the next, so a failure in one does not skip the rest.
    std::apply([&](const auto&... row) { ((rc = VideoFormatTestField(*this, row, ranges, rc)), ...); }, rows);

    if (rc < 0)
        ErrorPrintf("VidFormat: FORMAT TEST FAILED\r\n");
    else
        DebugPrintf("FORMAT TEST PASSED\r\n");
    return rc;
}

bool VideoFormatContainer::IsInterlaced() const {
    return FormatGetInterlaced() == 'I';
}

// The wider question, true for the same two letters that halve the rate and that
// FormatConvertToProgressive converts.
bool VideoFormatContainer::IsInterlacedOrPsF() const {
    return FormatGetInterlaced() == 'I' || FormatGetInterlaced() == 'S';
}

bool VideoFormatContainer::IsSDFormat() const {
    return Format_is_NTSC_or_PAL(m_settings);
}
