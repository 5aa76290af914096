#pragma once

#include "foundation/PanelEnums.h"

// The hardware panel's board driver and lamp output as the debug commands use them. In this build no panel boards
// are driven: the stub's operations do nothing and report success.

// Panel board types of the board driver.
inline constexpr int kPanelBoardAll = 0;
inline constexpr int kPanelBoardKeyboard = 1;
inline constexpr int kPanelBoardCustom = 3;
inline constexpr int kPanelBoardTransition = 5;
inline constexpr int kPanelBoardLCD = 7;
// The programmable logic, which the driver reports under its own type.
inline constexpr int kPanelBoardFPGA = 8;

// Load status a load call reports.
inline constexpr int kPanelLoadOK = 0;

class PanelBoardDriverIF {
public:
    virtual ~PanelBoardDriverIF() = default;
    virtual int HWDiagCommand(int boardType, int instance) = 0;
    virtual int ExternalLoadCall(int boardType, bool force, int* loadStatus) = 0;
    virtual int ExternalFPGALoadCall(bool force, int* loadStatus) = 0;
};

// Lamps of a panel, addressed by panel number, panel index and the lamp of the panel's section.
class PanelLampIF {
public:
    virtual ~PanelLampIF() = default;
    virtual int SetLEDState(int panel, int index, eMixerObj lamp, bool on) = 0;
    virtual int SetLEDState(int panel, int index, eHalfMixerObj lamp, bool on) = 0;
};

class PanelDriverStub : public PanelBoardDriverIF, public PanelLampIF {
public:
    int HWDiagCommand(int, int) override { return 0; }
    int ExternalLoadCall(int, bool, int* loadStatus) override { return Loaded(loadStatus); }
    int ExternalFPGALoadCall(bool, int* loadStatus) override { return Loaded(loadStatus); }
    int SetLEDState(int, int, eMixerObj, bool) override { return 0; }
    int SetLEDState(int, int, eHalfMixerObj, bool) override { return 0; }

private:
    static int Loaded(int* loadStatus) {
        if (loadStatus != nullptr)
            *loadStatus = kPanelLoadOK;
        return 0;
    }
};

// The name of a board type in load reports.
inline const char* HWPanelTypeToString(int boardType) {
    switch (boardType) {
    case kPanelBoardAll:
        return "ALL BOARDS";
    case kPanelBoardKeyboard:
        return "KEYBOARD";
    case kPanelBoardCustom:
        return "CUSTOM BOARD";
    case kPanelBoardTransition:
        return "TRANSITION BOARD";
    case kPanelBoardLCD:
        return "LCD BOARD";
    case kPanelBoardFPGA:
        return "FPGA";
    default:
        return "UNKNOWN BOARD";
    }
}
