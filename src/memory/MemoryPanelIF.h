#pragma once

#include "foundation/PanelEnums.h"
#include "foundation/PanelTypes.h"

#include <memory>

// What the memory registers ask of the panel logic, which is built on top of them: of the hub the bus state a
// register stores, the preparation of the panel sections for a recall and the memory keypad's text of a register
// changed elsewhere; of the tally manager its set-up, which a register keeps a copy of. The hub (CtrlMain) and the
// tally manager (TallyMgr) implement them and the panel folder answers the accessors, so the registers never include
// the panel.

class CtrlMemSettings;
class DataStorage;
class FrameSettings;

class MemoryPanelHubIF {
public:
    virtual ~MemoryPanelHubIF() = default;
    // Panel 0 is the half M/E, 1 an M/E row (instance 0 or 1); keys 0 and 1.
    virtual bool GetBGARMMode(ePanelType panel, int instance) = 0;
    virtual int GetPGMLastBtn(ePanelType panel, int instance) = 0;
    virtual int GetPVWLastBtn(ePanelType panel, int instance) = 0;
    virtual int GetKeyFillLastBtn(ePanelType panel, int instance, int key) = 0;
    virtual int GetKeyCutLastBtn(ePanelType panel, int instance, int key) = 0;
    virtual bool GetKeyFXArmState(ePanelType panel, int instance, int key) = 0;
    // Aux outputs 0 to 29.
    virtual int GetAUXLastBtn(int aux) = 0;
    virtual unsigned short GetAUXTransTime(int aux) = 0;
    virtual int HandlePresetRecall(FrameSettings* recalled, CtrlMemSettings* controller) = 0;
    // Register n was renamed, written or deleted other than by a store: the memory keypad's text follows.
    virtual void MemoryRegisterChanged(int n) = 0;
};

// The program's hub (GetCtrlMainMgr): null, with its warning, while there is none.
MemoryPanelHubIF* GetMemoryPanelHub();

// A tally set-up: the live tally manager, or a register's own copy of it.
class TallySetupIF {
public:
    virtual ~TallySetupIF() = default;
    virtual void Initialize(bool load) = 0;
    // Section "Tally" 0 with the outputs at the store's cursor.
    virtual int SaveData(DataStorage* store) = 0;
    virtual int LoadData(DataStorage* store, bool load) = 0;
    virtual bool AnythingSet() const = 0;
    virtual void SetAll() = 0;
    virtual void UnSetAll() = 0;
    // Takes every output of another set-up.
    virtual int CopyData(TallySetupIF* other) = 0;
    virtual int UpdateAllTallyPins(bool force) = 0;
};

// The program's tally manager (GetTallyMgr), and a new empty set-up for a register's copy.
TallySetupIF* GetLiveTallySetup();
std::unique_ptr<TallySetupIF> MakeTallySetup();
