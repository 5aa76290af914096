/*
 * Answers questions about the multiviewer's output formats and layouts from two constant tables,
 * each searched row by row. A format code is turned into its name, and the SDI check passes that
 * name to VideoFormatSettings to learn what the format is. The layout questions share LayoutOf,
 * whose fallback row gives unlisted layouts an answer too. No state is kept between calls.
 */
#include "model/MultiviewerLayouts.h"

#include "model/MVCard.h"
#include "model/VideoFormat.h"

namespace {

// Every name is also a standard video format's; the two 1366x768 names have two blanks before the "@".
const tag_sMVROutputFormatData m_sMVROutputFormatData[] = {
    {QStringLiteral("1280x720p @50"), eMVFormat{0}},
    {QStringLiteral("1280x720p @59.94"), eMVFormat{1}},
    {QStringLiteral("1366x768  @50"), eMVFormat{2}},
    {QStringLiteral("1366x768  @59.94"), eMVFormat{3}},
    {QStringLiteral("1920x1080i @50"), eMVFormat{4}},
    {QStringLiteral("1920x1080i @59.94"), eMVFormat{5}},
    {QStringLiteral("1920x1080p @23.98"), eMVFormat{6}},
    {QStringLiteral("1920x1080p @24"), eMVFormat{7}},
    {QStringLiteral("1920x1080p @25"), eMVFormat{8}},
    {QStringLiteral("1920x1080p @29.97"), eMVFormat{9}},
    {QStringLiteral("1920x1080p @50"), eMVFormat{10}},
    {QStringLiteral("1920x1080p @59.94"), eMVFormat{11}},
    {QStringLiteral("1920x1200p @50"), eMVFormat{12}},
    {QStringLiteral("1920x1200p @59.94"), eMVFormat{13}},
    {QString(), MV_FORMAT_NONE},
};

// Layouts with fewer than 16 windows, and the windows that may carry the clock where it is not fixed.
struct LayoutRow {
    int layout;
    int pips;
    int firstClockPip; // -1: the clock is fixed
    int lastClockPip;
};
// Row {4, 4, 0, 3} reads: layout 4 has four windows and the clock may sit on any of 0 to 3.
// Layouts 0 and 8 have the full 16 windows and are listed for their clock range; in layout 0,
// windows 0 and 1 are left out.
constexpr LayoutRow kLayouts[] = {
    {0, 16, 2, 15}, {3, 14, -1, -1},  {4, 4, 0, 3},     {5, 6, -1, -1},   {6, 9, 0, 8},     {7, 12, -1, -1},
    {8, 16, 0, 15}, {14, 14, -1, -1}, {16, 13, -1, -1}, {17, 15, -1, -1}, {18, 12, -1, -1}, {20, 15, -1, -1},
};
// Stands for every layout not listed above: 16 windows and a fixed clock.
constexpr LayoutRow kOtherLayout = {-1, 16, -1, -1};

const LayoutRow& LayoutOf(eMVLayoutType layout) {
    for (const LayoutRow& row : kLayouts)
        if (row.layout == layout)
            return row;
    return kOtherLayout;
}

// Formats the SDI check admits by number, whatever type they report.
constexpr eVidFNumber k1080p50 = eVidFNumber{2706};
constexpr eVidFNumber k1080p5994 = eVidFNumber{2708};

} // namespace

const tag_sMVROutputFormatData* GetMVROutputFormatData() {
    return m_sMVROutputFormatData;
}

QString getMVROutputFormatName(eMVFormat format) {
    const tag_sMVROutputFormatData* row = m_sMVROutputFormatData;
    // The MV_FORMAT_NONE row must stay last: it stops the search for an unknown code, and its
    // empty name becomes the answer.
    while (row->format != format && row->format != MV_FORMAT_NONE)
        ++row;
    return row->name;
}

bool isMVFormatValidForSMPTEBars(eMVFormat format) {
    // Leaves out the 1366x768 formats (2 and 3) and the 1920x1200 formats (12 and 13).
    return format == 0 || format == 1 || (format >= 4 && format <= 11);
}

bool isMVFormatValidForSDI(eMVFormat format) {
    const QString name = getMVROutputFormatName(format);
    if (name.isEmpty())
        return false;
    tag_eSysErrors status = SYS_OK;
    // The table name is the lookup key here, so changing its spelling can change the SDI answer.
    // Failure comes back through status, which therefore starts as SYS_OK.
    const VideoFormatSettings settings(name.toStdString().c_str(), &status);
    if (status != SYS_OK)
        return false;
    const eVidFNumber number = settings.FormatGetVidFNumber();
    return number == k1080p50 || number == k1080p5994 || settings.FormatGetType() == VIDF_TYPE_HD;
}

bool isMVFormatCompatibleWithNativeFormat(eMVFormat format, eFrameFormat native) {
    // The arguments swap places: the native format goes first.
    return IsOutputFormatSupported(native, format);
}

int getMVRNumberOfPips(eMVLayoutType layout) {
    return LayoutOf(layout).pips;
}

bool isMVRPIPValidForClock(eMVLayoutType layout, int pip) {
    const LayoutRow& row = LayoutOf(layout);
    // The test on firstClockPip is needed because a fixed-clock row holds -1 to -1, and a pip of
    // -1 would otherwise fall inside that range.
    return row.firstClockPip >= 0 && pip >= row.firstClockPip && pip <= row.lastClockPip;
}

bool isMVRFixedClockLayout(eMVLayoutType layout) {
    return LayoutOf(layout).firstClockPip < 0;
}
