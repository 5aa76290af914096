#pragma once

#include "gui/controls/CRectangle.h"
#include "gui/controls/MaskWrapper.h"

// A mask that owns its crop: the window of an output channel or, as CMaskWrapperDVE, of a DVE key frame. It is
// not initialised until the first window message arrives.
class CMaskWrapperScaled : public MaskWrapper {
public:
    explicit CMaskWrapperScaled(int maskType);
    ~CMaskWrapperScaled() override;

    void setDVEImageFlipMode(int mode) { m_iFlipMode = mode; }
    int flipMode() const { return m_iFlipMode; }
    void setWin(const CRectangle& window);
    CRectangle win() const;
    void initDVE();
    bool isInitialised() const;
    // Takes the other mask's window (the applied copy of a received window).
    void copyFrom(const CMaskWrapperScaled& other);

private:
    int m_iFlipMode = 0;
};
