#pragma once

#include "foundation/FrameEnums.h"
#include "gui/controls/CRectangle.h"

// Geometry status codes: success, a value outside its limits (or a fill that does not fit), an operation refused by
// a wrapper that is not initialised, a fill mode outside 0 to 3.
inline constexpr int kGeomOk = 0;
inline constexpr int kGeomOutOfRange = -9994;
inline constexpr int kGeomRefused = -9998;
inline constexpr int kGeomBadFillMode = -9984;

// The record of the even-size helpers below: sizes, centre, and the aspect ratio as width over height.
struct tag_sWinProp {
    int hsize = 0;
    int vsize = 0;
    int hcenter = 0;
    int vcenter = 0;
    float aspect = 1.0f;
};

// Nearest integer, halves away from zero.
int RoundHalfAway(double value);

// The even width (height) nearer to `aspect` for an odd size; an even size stays; a tie takes the larger.
int FindClosestEvenHActive(int h, int v, float aspect);
int FindClosestEvenVActive(int h, int v, float aspect);
// The other size from this one and the aspect ratio, snapped to an even count. Both answer 1.
int TrackWinToHSize(tag_sWinProp* window);
int TrackWinToVSize(tag_sWinProp* window);

// The common ground of the crop objects: four edge cuts with their limits inside the output raster. Each edge's
// minimum stays 0; its maximum is the raster dimension minus the opposite edge's cut.
class CropBase {
public:
    struct sWinRectProp {
        int hpos = 0;
        int vpos = 0;
        unsigned int hsize = 0;
        unsigned int vsize = 0;
        bool operator==(const sWinRectProp&) const = default;
    };
    enum CropDirectionType { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    CropBase() = default;
    virtual ~CropBase() = default;

protected:
    // Only a whole crop of one kind copies another (a wrapper's copy takes the working crop's state).
    CropBase(const CropBase&) = default;
    CropBase& operator=(const CropBase&) = default;

public:
    virtual int resetAll() = 0;
    virtual int doAspectRatioBasedMask(unsigned int aspect) = 0;
    virtual int processMaskJoystick(int dx, int dy, int dz) = 0;
    virtual void calcWin() = 0;
    virtual void updateLimit(CropDirectionType dir) = 0;
    virtual void updateCropParamsAndLimits() = 0;
    virtual void updateCropAR() {}
    virtual bool isHFlipModeOn() { return false; }
    virtual bool isVFlipModeOn() { return false; }

    int setConnType(tag_eConnectorType type) {
        m_eConnType = type;
        return 0;
    }
    tag_eConnectorType connType() const { return m_eConnType; }
    void processCropParam(CropDirectionType dir);
    void updateAllLimits();
    void processCropParams();
    int clearMask();
    static void setRect(const sWinRectProp* record, CRectangle* rect);
    static void setWinProp(const CRectangle* rect, sWinRectProp* record);
    void printWinProp(const char*, const sWinRectProp*) {}
    void printCropParamsAndLimits() {}
    bool isInitialised() const { return m_bInitialised; }

protected:
    unsigned int m_uTop = 0, m_uTopMin = 0, m_uTopMax = 0;
    unsigned int m_uBottom = 0, m_uBottomMin = 0, m_uBottomMax = 0;
    unsigned int m_uLeft = 0, m_uLeftMin = 0, m_uLeftMax = 0;
    unsigned int m_uRight = 0, m_uRightMin = 0, m_uRightMax = 0;
    unsigned int m_uOutWidth = 0;
    unsigned int m_uOutHeight = 0;
    tag_eConnectorType m_eConnType = CONNECTOR_BNC;
    bool m_bInitialised = false;
};
