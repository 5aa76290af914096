#pragma once

#include "foundation/FrameEnums.h"

// A frame source passed by value between the panels, the frame root and the link. Only the fields of the source
// type are written: the bucket for type 3, the crosspoint for 0, the pattern for 2, the matte source for 1 (and the
// custom colour when that source is -1).
struct sFrameInputStruct {
    SrcType srcType = static_cast<SrcType>(0);
    unsigned char srcBucket = 0;
    XPTInput xptInput = static_cast<XPTInput>(0);
    eTestPattern testPattern = static_cast<eTestPattern>(0);
    MatteColorSrc matteSrc = static_cast<MatteColorSrc>(0);
    unsigned short matteY = 0;
    unsigned short matteCb = 0;
    unsigned short matteCr = 0;
};
