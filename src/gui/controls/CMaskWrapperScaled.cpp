#include "gui/controls/CMaskWrapperScaled.h"

#include "gui/controls/UICCrop.h"

CMaskWrapperScaled::CMaskWrapperScaled(int maskType) : MaskWrapper(maskType, new UICCrop) {}

CMaskWrapperScaled::~CMaskWrapperScaled() {
    delete m_pCrop;
}

void CMaskWrapperScaled::setWin(const CRectangle& window) {
    m_pCrop->window = window;
    m_pCrop->initialised = true;
}

CRectangle CMaskWrapperScaled::win() const {
    return m_pCrop->window;
}

void CMaskWrapperScaled::initDVE() {
    *m_pCrop = UICCrop{};
    m_iFlipMode = 0;
}

bool CMaskWrapperScaled::isInitialised() const {
    return m_pCrop->initialised;
}

void CMaskWrapperScaled::copyFrom(const CMaskWrapperScaled& other) {
    *m_pCrop = *other.m_pCrop;
    m_iFlipMode = other.m_iFlipMode;
}
