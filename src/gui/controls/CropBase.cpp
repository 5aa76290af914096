/*
 * Provides the rounding and even-size arithmetic for crop windows and the update sequence shared
 * by crop objects. Derived classes supply calcWin and updateLimit; the process methods call them
 * in a fixed order, window first, then limits, then aspect ratio. Code that changes a cut must run
 * one of them afterwards, as clearMask does.
 */
#include "gui/controls/CropBase.h"

#include <cmath>

int RoundHalfAway(double value) {
    // The cast truncates towards zero, so the half is added or subtracted by sign: 2.5 gives 3,
    // -2.5 gives -3.
    return static_cast<int>(value >= 0 ? value + 0.5 : value - 0.5);
}

int FindClosestEvenHActive(int h, int v, float aspect) {
    if (h % 2 == 0)
        return h;
    // For 853 by 480 at 1.7778, 854 misses by about 0.0014 and 852 by 0.0028, so 854 wins.
    const float up = std::fabs(aspect - static_cast<float>(h + 1) / static_cast<float>(v));
    const float down = std::fabs(aspect - static_cast<float>(h - 1) / static_cast<float>(v));
    return up > down ? h - 1 : h + 1;
}

int FindClosestEvenVActive(int h, int v, float aspect) {
    if (v % 2 == 0)
        return v;
    const float up = std::fabs(aspect - static_cast<float>(h) / static_cast<float>(v + 1));
    const float down = std::fabs(aspect - static_cast<float>(h) / static_cast<float>(v - 1));
    return up > down ? v - 1 : v + 1;
}

int TrackWinToHSize(tag_sWinProp* window) {
    const int v = RoundHalfAway(static_cast<double>(window->hsize) / window->aspect);
    window->vsize = FindClosestEvenVActive(window->hsize, v, window->aspect);
    return 1;
}

int TrackWinToVSize(tag_sWinProp* window) {
    const int h = RoundHalfAway(static_cast<double>(window->vsize) * window->aspect);
    window->hsize = FindClosestEvenHActive(h, window->vsize, window->aspect);
    return 1;
}

void CropBase::processCropParam(CropDirectionType dir) {
    calcWin();
    updateLimit(dir);
    updateCropAR();
}

void CropBase::updateAllLimits() {
    for (CropDirectionType dir : {Left, Right, Top, Bottom})
        updateLimit(dir);
}

void CropBase::processCropParams() {
    calcWin();
    updateAllLimits();
    updateCropAR();
}

int CropBase::clearMask() {
    m_uTop = m_uBottom = m_uLeft = m_uRight = 0;
    processCropParams();
    return 0;
}

void CropBase::setRect(const sWinRectProp* record, CRectangle* rect) {
    *rect = CRectangle(record->hpos, record->vpos, record->hsize, record->vsize);
}

void CropBase::setWinProp(const CRectangle* rect, sWinRectProp* record) {
    *record = {rect->hpos, rect->vpos, rect->hsize, rect->vsize};
}
