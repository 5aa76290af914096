/*
 * Works out how the screens of a widescreen join into one picture: the grid, the size of the
 * whole, its aspect ratio and an input window. A constant table keyed by widescreen type supplies
 * columns, rows, screen count and label to the grid functions. The functions that take a
 * widescreen number read its record from the GUI cache, follow its first screen to a cached output
 * format, and leave the size arithmetic to the overload that takes plain sizes. That one format
 * stands for every screen of the grid.
 */
#include "model/WidescreenGeometry.h"

#include "foundation/SBCDataInterface.h"
#include "foundation/WidescreenSettingsInfo.h"
#include "foundation/XPTTranslation.h"
#include "model/UOCOutputFormatInfo.h"
#include "model/VideoFormat.h"

namespace {

struct Arrangement {
    eWidescreenType type;
    int columns;
    int rows;
    int screens;
    const char* label;
};

// clang-format off
constexpr Arrangement kArrangements[] = {
    {WIDESCREEN_2X1, 2, 1, 2, "H: 2\nV: 1"},
    {WIDESCREEN_3X1, 3, 1, 3, "H: 3\nV: 1"},
    {WIDESCREEN_1X2, 1, 2, 2, "H: 1\nV: 2"},
    {WIDESCREEN_2X2, 2, 2, 4, "H: 2\nV: 2"},
    {WIDESCREEN_3X2, 3, 2, 6, "H: 3\nV: 2"},
};
// clang-format on
constexpr Arrangement kNoArrangement = {WIDESCREEN_NONE, 1, 1, 0, "N/A"};
constexpr int kWidescreens = 3;

const Arrangement& ArrangementOf(eWidescreenType type) {
    for (const Arrangement& row : kArrangements)
        if (row.type == type)
            return row;
    // The fallback grid is 1 by 1 with 0 screens, so size calculations for an unlisted type yield
    // one plain screen without overlap, while the screen count still says there is none.
    return kNoArrangement;
}

// The cached output behind a widescreen's first screen; null when there is none.
const UOCOutputFormatInfo* FirstScreenOutput(const WidescreenSettingsInfo& record) {
    // Slot 0 and output -1 mean "no output"; both are set beforehand so that the check below also
    // holds if the translation writes nothing.
    SlotNumber slot = static_cast<SlotNumber>(0);
    int output = -1;
    TranslateWideScreenChannelEnumToUOCardChannel(record.getFirstScreen(), slot, output);
    if (slot == 0 || output < 0)
        return nullptr;
    IGuiCacheReads* reads = GetGuiCacheReads();
    // The translated output counts from 0 and the cache is asked with one more, so output 0 is
    // looked up as 1.
    return reads != nullptr ? reads->getUOCOutputFormat(slot, static_cast<unsigned char>(output + 1)) : nullptr;
}

} // namespace

int GetWSTotalNumberOfScreens(eWidescreenType type) {
    return ArrangementOf(type).screens;
}

void GetWSScreenNumbers(const eWidescreenType& type, int& columns, int& rows) {
    const Arrangement& arrangement = ArrangementOf(type);
    columns = arrangement.columns;
    rows = arrangement.rows;
}

QString TranslateWidescreenTypeToString(const eWidescreenType& type) {
    return QString::fromLatin1(ArrangementOf(type).label);
}

// Neighbours share their overlap, so each seam is subtracted once: 3 by 2 screens of 1920 x 1080
// with overlaps 100 and 50 give 3 * 1920 - 2 * 100 = 5560 by 2 * 1080 - 50 = 2110.
void GetWidescreenScreenTotals(const eWidescreenType& type, const int& screenWidth, const int& screenHeight,
                               const int& hOverlap, const int& vOverlap, int& totalWidth, int& totalHeight) {
    int columns = 1;
    int rows = 1;
    GetWSScreenNumbers(type, columns, rows);
    totalWidth = screenWidth * columns;
    if (columns > 1)
        totalWidth -= (columns - 1) * hOverlap;
    totalHeight = screenHeight * rows;
    if (rows > 1)
        totalHeight -= (rows - 1) * vOverlap;
}

void GetWidescreenScreenTotals(const int& widescreen, int& totalWidth, int& totalHeight) {
    ISBCDataInterface* data = GetDUZData();
    if (widescreen < 0 || widescreen >= kWidescreens || data == nullptr)
        return;
    const WidescreenSettingsInfo* record = data->GetWideScreenInfo(widescreen);
    if (record == nullptr)
        return;
    const UOCOutputFormatInfo* output = FirstScreenOutput(*record);
    if (output == nullptr)
        return;
    GetWidescreenScreenTotals(record->getType(), output->format.FormatGetHorActivePixels(),
                              output->format.FormatGetVertActiveLines(), record->getHOverlap(), record->getVOverlap(),
                              totalWidth, totalHeight);
}

void GetFinalScreenAR(const int& widescreen, float& ratio) {
    // The totals must start at 0: the call leaves them alone when it finds no data, and the height
    // test below then keeps the ratio at 1.0.
    int width = 0;
    int height = 0;
    GetWidescreenScreenTotals(widescreen, width, height);
    ratio = 1.0f;
    ISBCDataInterface* data = GetDUZData();
    const WidescreenSettingsInfo* record = data == nullptr ? nullptr : data->GetWideScreenInfo(widescreen);
    if (height <= 0 || record == nullptr)
        return;
    const float picture = static_cast<float>(width) / static_cast<float>(height);
    if (record->getFirstScreen() == UO_SCREEN_NONE) {
        ratio = picture;
        return;
    }
    if (const UOCOutputFormatInfo* output = FirstScreenOutput(*record))
        ratio = picture * output->format.FormatGetPixelAspectRatio();
}

void GetWidescreenIWINWindowSize(const VideoFormatSettings* source, const VideoFormatSettings* output,
                                 const eWidescreenType& type, const int& hDivisor, const int& vDivisor, int& width,
                                 int& height) {
    // A missing format leaves the caller's width and height as they were, unlike an unsupported
    // arrangement, which sets both to -1.
    if (source == nullptr || output == nullptr)
        return;
    int columns = 1;
    int rows = 1;
    GetWSScreenNumbers(type, columns, rows);
    width = -1;
    height = -1;
    if (columns > 1 && rows == 1 && hDivisor != 0) {
        width = output->FormatGetHorActivePixels() / hDivisor * source->FormatGetHorActivePixels();
        height = static_cast<int>(static_cast<float>(width) * output->FormatGetAspectRatio());
    } else if (rows > 1 && columns == 1 && vDivisor != 0) {
        height = output->FormatGetVertActiveLines() / vDivisor * source->FormatGetVertActiveLines();
        width = static_cast<int>(static_cast<float>(height) * output->FormatGetAspectRatio());
    }
}
