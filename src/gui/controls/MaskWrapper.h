#pragma once

struct UICCrop;

// A mask of a given type over a crop that someone else owns: 1 an output window, 2 a DVE window.
class MaskWrapper {
public:
    MaskWrapper(int maskType, UICCrop* crop) : m_iMaskType(maskType), m_pCrop(crop) {}
    virtual ~MaskWrapper() = default;
    MaskWrapper(const MaskWrapper&) = delete;
    MaskWrapper& operator=(const MaskWrapper&) = delete;

    int maskType() const { return m_iMaskType; }
    UICCrop* crop() const { return m_pCrop; }

protected:
    int m_iMaskType;
    UICCrop* m_pCrop;
};
