#pragma once

#include "foundation/ControllerInterfaces.h"

// The panel sections' one door out: every lamp, LED, button display and text-screen line goes through it to the
// hardware-panel facade, unchanged. It holds nothing; each operation answers 0, also when there is no facade.
class PanelMgr : public IPanelMgr {
public:
    int SendInitData(eHWUpdateType update) override;
    int SetButtonColors(int instance, eAUXObj object, int index, tagRGBA color, unsigned int mode) override;
    int SetButtonColors(int instance, eCustomObj object, int index, tagRGBA color, unsigned int mode) override;
    int SetButtonColors(int instance, eEMEMObj object, int index, tagRGBA color, unsigned int mode) override;
    int SetButtonColors(int instance, eHalfMixerObj object, int index, tagRGBA color, unsigned int mode) override;
    int SetButtonColors(int instance, eMixerObj object, int index, tagRGBA color, unsigned int mode) override;
    int SetLEDState(int instance, eHalfMixerObj object, int index, bool on) override;
    int SetLEDState(int instance, eMixerObj object, int index, bool on) override;
    int SetLCDText(int instance, ePanelType type, int display, eButtonLCDRow row, const char* text, bool now) override;
    // Column 0.
    int SetLCDText(int instance, ePanelType type, int screen, eLabelLCDRow row, const char* text) override;
    int SetLCDText(int instance, ePanelType type, int screen, eLabelLCDRow row, unsigned char column,
                   const char* text) override;
    int SetLCDTextBackgroundColor(int instance, ePanelType type, int display, tagRGBA color) override;
    int SetLCDTextFontAndDivider(int instance, ePanelType type, int display, bool font, int divider) override;

    int UpdateAllButtonLCDs(int instance, ePanelType type);
    int UpdateTBarSliderLEDs(ePanelType type, int instance, int position, eTBARDirection direction, bool flag);
    // False without a facade.
    bool GetGlobalCodeUpgradeInProgressFlag();
};

// Creates the panel manager and gives the facade the receiver of panel events; a second call prints
// "StartPanelMgr() was called twice." and changes nothing.
void StartPanelMgr(ICtrlMainInterface* receiver);
// Deletes the facade (for good), then the manager.
void StopPanelMgr();
// Null before StartPanelMgr and after StopPanelMgr; the sections then send nothing.
PanelMgr* GetPanelMgr();
IPanelMgr* GetPanelMgrInterface();
