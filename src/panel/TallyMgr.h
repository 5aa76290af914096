#pragma once

#include "foundation/DataStorage.h"
#include "foundation/GenericMUTEX.h"
#include "frame/FrameServices.h"
#include "live/BusInputInfo.h"

#include <array>
#include <memory>

// One of the frame's 24 tally outputs: the source that lights it, the device text's slot and input that assigned
// it, the bus bits it watches and its colour group.
class TallyInfo {
public:
    explicit TallyInfo(int index);

    int GetIndex() const { return m_index; }
    CtrlBusElement GetSource() const { return m_source.GetInputInfo(); }
    unsigned GetSlot() const { return m_slot; }
    unsigned GetInput() const { return m_input; }
    unsigned GetBits() const { return m_bits; }
    unsigned GetExtBits() const { return m_extBits; }
    int GetColor() const { return m_color; }

    // Changes nothing unless the source's crosspoint input is in the matrix (0 to 71).
    void SetSource(const CtrlBusElement& source, unsigned slot, unsigned input);
    void SetBits(unsigned bits, unsigned extBits) {
        m_bits = bits;
        m_extBits = extBits;
    }
    void SetColor(int color) { m_color = color; }

    // Section "TallyInfo" numbered with the output number (index + 1).
    int SaveData(DataStorage* store) const;
    int LoadData(DataStorage* store);

private:
    int m_index;
    BusInputInfo m_source;
    unsigned m_slot = 0;
    unsigned m_input = 0;
    unsigned m_bits = 0;
    unsigned m_extBits = 0;
    int m_color = 3;
};

// The tally manager: which source lights which of the frame's 24 tally outputs. The program's instance
// (GetTallyMgr) keeps "Tally.txt" and recomputes the outputs from the panels' bus state; each memory register keeps
// an instance of its own that only holds data. Only the data side is built here: the matching against the panels
// belongs to the panel logic, which fills in UpdateAllTallyPins.
class TallyMgr : public FrameTallyIF {
public:
    static constexpr int kOutputs = 24;

    TallyMgr() = default;
    ~TallyMgr() override = default;
    TallyMgr(const TallyMgr&) = delete;
    TallyMgr& operator=(const TallyMgr&) = delete;

    // Creates the 24 outputs; load (the program's instance) also reads "Tally.txt" once the file side exists.
    void Initialize(bool load);

    // Recomputes the outputs from the panels' state. Nothing to do while there is no panel logic.
    int UpdateAllTallyPins(bool force) override;

    // Section "Tally" 0 with the 24 outputs at the store's cursor; -9999 before Initialize.
    int SaveData(DataStorage* store);
    // The data-loaded flag is set when the section is found; -9993 and the flag cleared when it is not.
    int LoadData(DataStorage* store, bool load);
    // The data-loaded flag: whether a register's instance carries tally data.
    bool AnythingSet() const;
    void SetAll();
    void UnSetAll();
    // Takes every output's assignment from another instance; -9989 without one.
    int CopyData(TallyMgr* other);

    // Null outside 0 to 23 or before Initialize.
    TallyInfo* GetTallyInfo(int index);

    // The tally set-up page's changes of output index 0 to 23; each but the first reports the change to the GUI with
    // the output counted from 1. -9994 for an output or bus bit (0 to 65) out of range.
    int SetTallyXptInput(int index, XPTInput input, ModuleType module, int slot, int channel, int connector);
    int ClearTallyXptInput(int index);
    int AddTallyOutput(int index, int bit, int slot, int output);
    int ClearTallyOutput(int index, int bit, int slot, int output);
    int SetTallyColor(int index, int group);

    // Removes "Tally.txt"; the outputs in memory stay as they are.
    int DeleteNV();

    // Sends every output's assignment, bits and colour group to the GUI. The report's texts belong to the tally
    // logic with the bus matching; until that is built nothing is sent and the answer is 0.
    int TallyInitGUI() { return SYS_OK; }

private:
    int ChangeBit(int index, int bit, bool on);

    mutable GenericMUTEX m_lock{"TallyMgr mutex"};
    std::array<std::unique_ptr<TallyInfo>, kOutputs> m_outputs;
    bool m_bInitialized = false;
    bool m_bDataLoaded = false;
};

// The program's tally manager.
TallyMgr* GetTallyMgr();
