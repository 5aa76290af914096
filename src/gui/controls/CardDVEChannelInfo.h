#pragma once

#include "gui/controls/DVEKeyFrameInfo.h"

#include <QString>
#include <cstdint>

// The GUI's copy of one DVE channel (four in the cache: slots 9 and 10, channels 1 and 2).
class CardDVEChannelInfo {
public:
    // The assignment of a channel that no keyer uses.
    static constexpr int kNotAssigned = 71;

    CardDVEChannelInfo() = default;
    virtual ~CardDVEChannelInfo() = default;
    CardDVEChannelInfo(const CardDVEChannelInfo&) = delete;
    CardDVEChannelInfo& operator=(const CardDVEChannelInfo&) = delete;

    // The last memory, voided when a setting it recalled changes.
    void voidLastMemory() {
        iLastMemoryNumber = -1;
        sLastMemoryName.clear();
    }

    QString sName;                  // "DVE_Name"
    uint8_t keyFrameTotal = 1;      // "DVEE_ChangeKeyframeTotal", at most 2
    uint8_t activeKeyFrame = 0;     // "DVEE_SetKeyframe", at most 2
    int iMotion = 0;                // "DVEE_Motion"
    int iAssignment = kNotAssigned; // "DVE_Assign": the keyer's crosspoint output
    int iMotionThreshold = 0;       // "DVEKF_AdvMotionThreshold"
    int iDeinterlace = 0;           // "DVEKF_AdvDeinterlace"
    int16_t sharpness = 0;          // "DVEKF_AdvSharpness"
    int16_t flicker = 0;            // "DVEKF_AdvFLicker"
    int iLastMemoryNumber = 0;      // "DVEM_LastMem" number; -1 once voided
    QString sLastMemoryName;        // "DVEM_LastMem" name
    DVEKeyFrameInfo keyFrames[2];
    bool bRunFreezeMode = false;  // "DVEE_RunFrzMode"
    bool bArmed = false;          // "DVEE_Arm"
    int iTBarME = 0;              // "DVEE_TBar_IgnoreME", first number
    bool bTBarIgnore = false;     // "DVEE_TBar_IgnoreME", second number
    uint8_t selectedKeyFrame = 1; // chosen in the DVE menu
};
