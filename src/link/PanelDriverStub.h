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
    // The lamps can be reached (the panel output manager is running); the driver's own always can.
    virtual bool LampsPresent() { return true; }
    virtual int SetLEDState(int panel, int index, eMixerObj lamp, bool on) = 0;
    virtual int SetLEDState(int panel, int index, eHalfMixerObj lamp, bool on) = 0;
};

// What the panel facade hands the driver: lamp colours, indicator LEDs, button-display and text-screen lines,
// display colours and the fader LEDs. Arguments arrive as the panel logic gives them; each answers a status.
class PanelOutputDriverIF {
public:
    virtual ~PanelOutputDriverIF() = default;
    virtual int SetButtonColors(int instance, eAUXObj object, int index, tagRGBA color, unsigned mode) = 0;
    virtual int SetButtonColors(int instance, eCustomObj object, int index, tagRGBA color, unsigned mode) = 0;
    virtual int SetButtonColors(int instance, eEMEMObj object, int index, tagRGBA color, unsigned mode) = 0;
    virtual int SetButtonColors(int instance, eHalfMixerObj object, int index, tagRGBA color, unsigned mode) = 0;
    virtual int SetButtonColors(int instance, eMixerObj object, int index, tagRGBA color, unsigned mode) = 0;
    virtual int SetLEDState(int instance, eHalfMixerObj object, int index, bool on) = 0;
    virtual int SetLEDState(int instance, eMixerObj object, int index, bool on) = 0;
    virtual int SetLCDText(int instance, ePanelType type, int display, eButtonLCDRow row, const char* text,
                           bool now) = 0;
    virtual int SetLCDText(int instance, ePanelType type, int screen, eLabelLCDRow row, unsigned char column,
                           const char* text) = 0;
    virtual int SetLCDTextBackgroundColor(int instance, ePanelType type, int display, tagRGBA color, bool flag) = 0;
    virtual int SetLCDTextFontAndDivider(int instance, ePanelType type, int display, bool font, int divider) = 0;
    virtual int UpdateAllButtonLCDs(int instance, ePanelType type) = 0;
    virtual int UpdateTBarSliderLEDs(ePanelType type, int instance, int position, eTBARDirection direction,
                                     bool flag) = 0;
};

class PanelDriverStub : public PanelBoardDriverIF, public PanelLampIF, public PanelOutputDriverIF {
public:
    int SetButtonColors(int, eAUXObj, int, tagRGBA, unsigned) override { return 0; }
    int SetButtonColors(int, eCustomObj, int, tagRGBA, unsigned) override { return 0; }
    int SetButtonColors(int, eEMEMObj, int, tagRGBA, unsigned) override { return 0; }
    int SetButtonColors(int, eHalfMixerObj, int, tagRGBA, unsigned) override { return 0; }
    int SetButtonColors(int, eMixerObj, int, tagRGBA, unsigned) override { return 0; }
    int SetLEDState(int, eHalfMixerObj, int, bool) override { return 0; }
    int SetLEDState(int, eMixerObj, int, bool) override { return 0; }
    int SetLCDText(int, ePanelType, int, eButtonLCDRow, const char*, bool) override { return 0; }
    int SetLCDText(int, ePanelType, int, eLabelLCDRow, unsigned char, const char*) override { return 0; }
    int SetLCDTextBackgroundColor(int, ePanelType, int, tagRGBA, bool) override { return 0; }
    int SetLCDTextFontAndDivider(int, ePanelType, int, bool, int) override { return 0; }
    int UpdateAllButtonLCDs(int, ePanelType) override { return 0; }
    int UpdateTBarSliderLEDs(ePanelType, int, int, eTBARDirection, bool) override { return 0; }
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
