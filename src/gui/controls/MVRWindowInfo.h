#pragma once

#include <QString>

// The GUI's copy of one picture-in-picture window of the multiviewer.
class MVRWindowInfo {
public:
    MVRWindowInfo() = default;
    virtual ~MVRWindowInfo() = default;

    bool bClockWindow = false; // set only through CardMVRInfo::setCurrentPipClock
    int iEnableMode = 1;       // "MVR_EnableMode"
    QString sSource;           // "MVR_Source": the device text of the window's source
    QString sUMDText;          // "MVR_UMDText"
    int iUMDBackground = 4;    // "MVR_UMDBackground": 4 to 7
};
