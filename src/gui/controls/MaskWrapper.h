#pragma once

#include "gui/controls/CropBase.h"

// The handle through which the GUI works on a crop object it contains. It records which kind of window it serves
// (0 a native input connector, 1 a scaled window, 2 a DVE key frame) and refuses the mask operations until the
// frame's window data has initialised it; there is no way back to uninitialised.
class MaskWrapper {
public:
    enum MaskType { NativeInput = 0, Scaled = 1, DVEKeyFrame = 2 };

    MaskWrapper(int maskType, CropBase* crop) : m_iMaskType(maskType), m_pCrop(crop) {}
    virtual ~MaskWrapper() = default;
    MaskWrapper(const MaskWrapper&) = delete;
    MaskWrapper& operator=(const MaskWrapper&) = delete;

    virtual int setOutputActive(unsigned int width, unsigned int height, int defHPos, int defVPos,
                                unsigned int defHSize, unsigned int defVSize, float pixelFactor) = 0;

    int maskType() const { return m_iMaskType; }
    CropBase* crop() const { return m_pCrop; }
    bool isInitialised() const { return m_bInitialised; }

    int processMaskJoystick(int dx, int dy, int dz) {
        return ready() ? m_pCrop->processMaskJoystick(dx, dy, dz) : kGeomRefused;
    }
    int doAspectRatioBasedMask(unsigned int aspect) {
        return ready() ? m_pCrop->doAspectRatioBasedMask(aspect) : kGeomRefused;
    }
    int resetAll() { return m_pCrop ? m_pCrop->resetAll() : kGeomRefused; }
    int clearMask() { return ready() ? m_pCrop->clearMask() : kGeomRefused; }

protected:
    bool ready() const { return m_pCrop && m_bInitialised; }

    int m_iMaskType;
    CropBase* m_pCrop;
    bool m_bInitialised = false;
};
