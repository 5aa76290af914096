#pragma once

#include "gui/controls/CRectangle.h"

// The crop of a picture: the window it keeps, and whether a message has filled it yet.
struct UICCrop {
    CRectangle window;
    bool initialised = false;

    bool operator==(const UICCrop&) const = default;
};
