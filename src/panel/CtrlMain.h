#pragma once

#include "foundation/CtrlBusElement.h"
#include "foundation/PanelTypes.h"

class CtrlMemSettings;
class FrameSettings;

// The panel hub: it owns the panel sections (half M/E, M/E rows, aux, custom and memory panels) and passes what the
// frame root tells the panels on to the section concerned. Only the lock-outs and what the memory registers read and
// recall are routed through it so far; each member answers as a hub without that section would, and the hub's
// sections take them over as they are built.
class CtrlMain {
public:
    CtrlMain() = default;
    virtual ~CtrlMain() = default;
    CtrlMain(const CtrlMain&) = delete;
    CtrlMain& operator=(const CtrlMain&) = delete;

    // Locks an M/E's panel section (0 or 1) out of, or back into, control of its bank.
    virtual int SetMELockedOut(int /*me*/, bool /*locked*/) { return 0; }
    // The same for the half M/E (program bank).
    virtual int SetPGMLockedOut(bool /*locked*/) { return 0; }

    // The bus state a memory register stores: panel 0 is the half M/E, any other an M/E row (index 0 or 1); keys 0
    // and 1. Bus buttons are -1 where no button is lit or no section exists.
    virtual bool GetBGARMMode(ePanelType /*panel*/, int /*index*/) { return false; }
    virtual int GetPGMLastBtn(ePanelType /*panel*/, int /*index*/) { return -1; }
    virtual int GetPVWLastBtn(ePanelType /*panel*/, int /*index*/) { return -1; }
    virtual int GetKeyFillLastBtn(ePanelType /*panel*/, int /*index*/, int /*key*/) { return -1; }
    virtual int GetKeyCutLastBtn(ePanelType /*panel*/, int /*index*/, int /*key*/) { return -1; }
    virtual bool GetKeyFXArmState(ePanelType /*panel*/, int /*index*/, int /*key*/) { return false; }
    // Aux outputs 0 to 29; 65535 is the transition time of a hub without an aux section.
    virtual int GetAUXLastBtn(int /*aux*/) { return -1; }
    virtual unsigned short GetAUXTransTime(int /*aux*/) { return 65535; }

    // A memory recall: the sections apply the register's bus buttons, key FX arm states and aux sources and rates,
    // taking the register's own bus translator where it holds the input or aux-output maps.
    virtual int HandlePresetRecall(FrameSettings* /*recalled*/, CtrlMemSettings* /*controller*/) { return 0; }

    // A GUI request is about to change a keyer's matte: the M/E (0 or 1, keys 0 and 1) or half M/E panel section
    // takes the next matte update of that keyer as the request's own.
    virtual void SetFMEKeyMatteUpdateSrcFlag(int /*me*/, unsigned char /*key*/, bool /*fromRequest*/) {}
    virtual void SetHMEKeyMatteUpdateSrcFlag(bool /*fromRequest*/) {}

    // The aux section's view of aux outputs 0 to 29: the source on an output's program (unassigned without the
    // section) and whether the output is selected (false without it).
    virtual CtrlBusElement GetAUXOutputInfo(int /*aux*/) { return CtrlBusElement(); }
    virtual bool AUXOutIsSelected(int /*aux*/) { return false; }

    // The sources on the keyers' cut (alpha) and fill buses: the half M/E's downstream key (the argument is not
    // used) and key 0-1 of M/E 0-1. Unassigned without the section.
    virtual CtrlBusElement GetHME_DSKAlphaBusInfo(int /*hme*/) { return CtrlBusElement(); }
    virtual CtrlBusElement GetHME_DSKFillBusInfo(int /*hme*/) { return CtrlBusElement(); }
    virtual CtrlBusElement GetME_KeyAlphaBusInfo(int /*me*/, int /*key*/) { return CtrlBusElement(); }
    virtual CtrlBusElement GetME_KeyFillBusInfo(int /*me*/, int /*key*/) { return CtrlBusElement(); }

    // Recolours the panel's input displays after an input's error reporting changed.
    virtual int UpdateInputLCDColor() { return 0; }
};
