#pragma once

#include "gui/controls/CMaskWrapperScaled.h"

// The window of a DVE key frame: a scaled mask of type 2 and nothing more.
class CMaskWrapperDVE : public CMaskWrapperScaled {
public:
    static constexpr int kMaskType = 2;
    CMaskWrapperDVE() : CMaskWrapperScaled(kMaskType) {}
};
