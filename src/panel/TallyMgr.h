#pragma once

#include "foundation/DataStorage.h"
#include "foundation/FrameEnums.h"
#include "foundation/FrameSubject.h"
#include "foundation/GenericMUTEX.h"
#include "frame/FramePanelIF.h"
#include "frame/FrameServices.h"
#include "live/BusInputInfo.h"
#include "memory/MemoryPanelIF.h"
#include "panel/TallyPanelState.h"

#include <QString>

#include <array>
#include <memory>

// One of the frame's 24 tally outputs: the source that lights it, the device text's slot and input that assigned
// it, the bus bits it watches and its colour group. Bits 0-30 sit at their own position in the first word, bits 31
// and up at n - 31 in the second.
class TallyInfo {
public:
    // Bits 0-5 the M/E buses, 6-35 aux outputs 1-30.
    static constexpr int kBusBits = 36;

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
    void SetInputType(eBusInputSrcType type);
    void SetBits(unsigned bits, unsigned extBits) {
        m_bits = bits;
        m_extBits = extBits;
    }
    void SetColor(int color) { m_color = color; }
    // Bits 0-35; -9994, and nothing changed, for any other.
    int ChangeBit(int bit, bool on);
    bool HasBit(int bit) const;
    bool AnyBit() const;

    // 0 unassigned, 1 not on air, 2 on air: through bus element e (re-entered M/E programs followed), or through key
    // element k in state s (0 preview, 1 program, 2 either).
    int MatchTallyInfo(int e, TallyPanelState& state) const;
    int MatchKeyTallyInfo(int k, int s, TallyPanelState& state) const;

    // Section "TallyInfo" numbered with the output number (index + 1).
    int SaveData(DataStorage* store) const;
    int LoadData(DataStorage* store);

private:
    // What a bus element or re-entered program is compared with when the first comparison failed.
    struct ExtraChecks {
        bool me1Preview = false;
        bool me2Preview = false;
        std::array<bool, TallyPanelState::kKeyElements> keys{};
    };
    static void FlagHotME(int me, TallyPanelState& state, ExtraChecks* extra);
    int RunExtraBusChecks(const ExtraChecks& extra, TallyPanelState& state) const;
    int X() const { return static_cast<int>(GetSource().GetXPTInput()); }

    int m_index;
    BusInputInfo m_source;
    unsigned m_slot = 0;
    unsigned m_input = 0;
    unsigned m_bits = 0;
    unsigned m_extBits = 0;
    int m_color = 3;
};

// The tally manager: which source lights which of the frame's 24 tally outputs. The program's instance
// (GetTallyMgr) keeps "Tally.txt", follows the model and recomputes the outputs from the bus state the panel shows;
// each memory register keeps an instance of its own that only holds data.
//
// One lock, "TallyMgr mutex", guards the outputs, the panel state, the action arrays and the flags. It is always
// taken after the frame link's lock and the global frame lock, never before: nothing waits on the frame link while
// holding it.
class TallyMgr : public TallyMgrIF, public TallySetupIF, public FrameObserverInterface {
public:
    static constexpr int kOutputs = 24;

    TallyMgr() = default;
    ~TallyMgr() override = default;
    TallyMgr(const TallyMgr&) = delete;
    TallyMgr& operator=(const TallyMgr&) = delete;

    // Creates the 24 outputs; load (the program's instance) also reads "Tally.txt".
    void Initialize(bool load) override;
    // Where the panel's bus state is read from; the hub's by default. Not owned; null goes back to the hub.
    void SetPanelState(TallyPanelState* state);

    int RegisterObservers();
    // Leaves every subject RegisterObservers joined.
    void UnRegisterObservers() { m_Registrations.LeaveAll(); }
    int ObserverUpdate(eFrameListenerEvent event, char* text) override;

    // Recomputes every output and asks the main loop to send the all-outputs actions; the refresh status.
    int UpdateAllTallyPins(bool force) override;
    // Recomputes one output and asks for the single-output send; the caller holds the lock. -9994 for an index
    // outside 0-23.
    int UpdateSingleTallyPin(int index);
    // A copy of the all-outputs (or single-output) actions, taken under the lock, for the main loop's send.
    void CopyTallyActions(bool single, eTallyMatchAction* target);

    // The tally set-up page's changes of output index 0 to 23, each reported to the GUI with the output counted
    // from 1. -9994 for an output or bus bit out of range, and then nothing is reported.
    int SetTallyXptInput(int index, XPTInput input, ModuleType module, int slot, int channel, int connector) override;
    int ClearTallyXptInput(int index) override;
    int AddTallyOutput(int index, int bit, int slot, int output) override;
    int ClearTallyOutput(int index, int bit, int slot, int output) override;
    int SetTallyColor(int index, int group) override;

    // Every output's assignment, bits and colour group to the GUI; -9989 without one.
    int TallyInitGUI() override;
    // The diagnostics page's on/off view of every output.
    int UpdateDiagMenu();

    // "Tally.txt". A file that does not parse is reported, set aside and answered with -7993.
    int Load();
    int Save() override;
    int DeleteNV() override;
    // Section "Tally" 0 with the 24 outputs at the store's cursor; -9999 before Initialize.
    int SaveData(DataStorage* store) override;
    // The data-loaded flag is set when the section is found.
    int LoadData(DataStorage* store, bool load) override;
    // The data-loaded flag: whether a register's instance carries tally data.
    bool AnythingSet() const override;
    void SetAll() override;
    void UnSetAll() override;
    // Takes every output's assignment from another instance; -9989 without one.
    int CopyData(TallySetupIF* other) override;

    // Null outside 0 to 23 or before Initialize.
    TallyInfo* GetTallyInfo(int index);
    int GetTallyColor(int index);
    unsigned GetSlotNumber(int index);
    unsigned GetInputNumber(int index);
    CtrlBusElement GetTallyInput(int index);

    static int InRangeTallyIdx(int index);
    static int InRangeTallyBitsIdx(int bit);
    // "0 0" for a bit outside 0-35, with -9994.
    static int TranslateTallyOutputIdxToGUITallyOutputString(int bit, QString* text);

private:
    int MatchData(const TallyInfo& output, int bit);
    // The match of one output over its set bits, as the full and the single update take them.
    eTallyMatchAction MatchOutput(const TallyInfo& output, bool* anyBitZero);
    int RefreshPanelState();
    // The source report of one output ("Tally_SetInput" with "slot input 1", or "Tally_ClearInput"), read under the
    // lock; ReportSource sends it.
    struct SourceReport {
        QString device;
        const char* property = nullptr;
    };
    SourceReport MakeSourceReport(int index);
    void ReportSource(int index);
    std::string FilePath() const;

    mutable GenericMUTEX m_lock{"TallyMgr mutex"};
    std::array<std::unique_ptr<TallyInfo>, kOutputs> m_outputs;
    TallyPanelState m_HubState;
    TallyPanelState* m_pState = &m_HubState;
    std::array<eTallyMatchAction, kOutputs> m_AllActions{};
    std::array<eTallyMatchAction, kOutputs> m_SingleActions{};
    bool m_bInitialized = false;
    bool m_bUpdateNeeded = false;
    bool m_bDataLoaded = false;
    ObserverRegistrations m_Registrations{this};
};

// The program's tally manager.
TallyMgr* GetTallyMgr();
