#pragma once

#include "gui/controls/CMaskWrapperScaled.h"
#include "gui/controls/ColorInfo.h"
#include "model/UOCOutputFormatInfo.h"

#include <QString>

#include <cstdint>

// The GUI's copy of one channel of a universal output card (six in the cache: slots 11 to 13, channels 1 and 2). The
// format part ("UOC_Format") is what the layers below the GUI read of it.
class CardUOCChannelInfo : public UOCOutputFormatInfo {
public:
    // Output windows are masks of type 1.
    static constexpr int kWindowMaskType = 1;

    CardUOCChannelInfo() = default;
    virtual ~CardUOCChannelInfo() = default;
    CardUOCChannelInfo(const CardUOCChannelInfo&) = delete;
    CardUOCChannelInfo& operator=(const CardUOCChannelInfo&) = delete;

    int iMotionThreshold = 15;                         // "UOC_MotionThreshold"
    int iHOffset = 0;                                  // "UOC_HOffset"
    int iSDIVOffset = 0;                               // "UOC_SDIVOffset"
    int16_t sharpness = 0;                             // "UOC_Sharpness"
    int16_t flicker = 0;                               // "UOC_FLicker"
    int iDeinterlace = 0;                              // "UOC_DeInterlace"
    int iDVISyncPolarity = 0;                          // "UOC_DVISyncPolarity"
    int iHD15SyncPolarity = 0;                         // "UOC_HD15SyncPolarity"
    QString sAuxName;                                  // program name as an aux output
    QString sAuxPVWName;                               // preview name as an aux output
    int iAuxMixerType = 0;                             // "AUX_OutMixerType" of a module-3 output
    bool bDeinterlaceStatus = false;                   // "UOC_DeintStatus"
    ColorInfo colorCorrection;                         // "OCC_..."
    CMaskWrapperScaled window{kWindowMaskType};        // "UOCW_Window"
    CMaskWrapperScaled appliedWindow{kWindowMaskType}; // the last accepted window
};
