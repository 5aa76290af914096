#pragma once

#include "foundation/CtrlBusElement.h"
#include "foundation/FrameSubject.h"
#include "foundation/GenericMUTEX.h"
#include "foundation/PanelEnums.h"
#include "foundation/PanelTypes.h"
#include "panel/BusStateBase.h"
#include "panel/KeyBusRouting.h"

#include <bitset>
#include <functional>
#include <memory>
#include <vector>

class BGSettings;
class CtrlMemSettings;
class Frame;
class BusTranslator;
class FrameSettings;
class KeySettings;
class MESettings;

// One keyer of a bank row as the row keeps it: its key and fill types, the matte colour of a matte fill (and whether
// the next matte report is to resend the fill), whether it is on program and preview (armed when the two differ) and
// which of its buses the key row shows.
struct BankKeyState {
    int fillType = kKeyFillSplit;
    int keyType = 0;
    unsigned short matteY = 16014;
    unsigned short matteCb = 26198;
    unsigned short matteCr = 61440;
    bool matteUpdatePending = false;
    bool onPGM = false;
    bool onPVW = false;
    Mode armed = MODE_OFF;
    bool fillBusShown = false;

    bool IsLinear() const { return keyType == 1; }
    bool LumaOrChroma() const { return keyType == 0 || keyType == 2; }
    // A bus-modes report (panel, bank, key, on preview, on program); the keyer is armed where the reported values
    // differ (byValue: the M/E rows) or where the on states differ (the half M/E).
    void TakeBusModes(const std::vector<int>& v, bool byValue);
    // A matte report (panel, bank, key, [fill type,] Y, Cb, Cr): true when it changed the matte or fill type while
    // the fill waited for it (the wait ends; the fill is to be resent).
    bool TakeMatte(const std::vector<int>& v, bool withType);
    // The inputs UpdateKeyFill reads for this keyer.
    KeyFillInputs FillInputs(BusStateBaseVirtual* alpha, BusStateBaseVirtual* fill, BusStateBaseVirtual* preview,
                             BusStateBaseVirtual* matteBase, BankEnum bank, int key) const;
};

// A keyer's type as the rows keep it: 0 luma, 1 linear, 2 chroma.
int BankKeyTypeOf(const KeySettings& settings);

// One source of an event's numbers: type, crosspoint input, Y, Cb, Cr, test pattern, matte source at base, the
// bucket apart.
struct BankEventSource {
    const std::vector<int>& v;
    std::size_t base;
    int bucket;

    bool Matches(BusStateBaseVirtual* bus, bool raw) const;
    void CopyTo(BusStateBaseVirtual* bus) const;
};

// What tells one bank row from the other: the panel section and instance it drives, its bank, the panel objects of
// its program, preview (lower) and key rows, and the answer to a preview matte report that is not the row's.
struct BankRowPlace {
    ePanelType panel;
    int instance;
    BankEnum bank;
    int programRow;
    int previewRow;
    int keyRow;
    int foreignMatteAnswer;
    // The button index that refreshes every button display's colour.
    int allLCDButtons;
};

// The bank-row core of the M/E rows and of the half M/E's program bank: the program and preview buses with the state
// their lamps follow (background arm, fader position, transition and fade to black), the model events both rows take
// alike, the lamp drawing of one logical button, shift latching and the background part of a memory recall. The rows
// supply what differs through the hooks below: which bus a key or shift object names, how a row's lamp reaches the
// panel, how a route reaches the frame.
class BankRow : public FrameObserverInterface {
public:
    ~BankRow() override;
    BankRow(const BankRow&) = delete;
    BankRow& operator=(const BankRow&) = delete;

    // Two rows' locks, the lower instance's first: the one order of every action over both rows.
    class PairLock {
    public:
        PairLock(BankRow& one, BankRow& other)
            : m_First((one.m_iInstance < other.m_iInstance ? one : other).m_Mutex),
              m_Second((one.m_iInstance < other.m_iInstance ? other : one).m_Mutex) {}

    private:
        GenericMutexLocker m_First;
        GenericMutexLocker m_Second;
    };
    int GetBGARMMode() const { return m_eBGArmed != MODE_OFF ? 1 : 0; }
    int GetPGMLastBtn() { return m_pProgram->GetLastButtonSrc(); }
    int GetPVWLastBtn() { return m_pPreview->GetLastButtonSrc(); }
    CtrlBusElement GetPGMBusInfo() { return m_pProgram->GetSrcInfo(); }
    CtrlBusElement GetPVWBusInfo() { return m_pPreview->GetSrcInfo(); }
    int SetPVWLastBtn(eButtonNumIdxType button) { return m_pPreview->SetLastButtonSrc(button); }
    int SetShiftBtnLatched(bool latching);
    // The transition section's and the bus rows' lamps, displays and texts to the panel, as the update asks.
    int SendInitData(tag_eSubPanel part, eHWUpdateType update);
    int SetupInitState();
    int RefreshAllMixerLCDs();
    int RefreshAllMixerLCDsColor();
    int HandlePresetRecall(FrameSettings* recalled, CtrlMemSettings* controller);
    // Registers the row with the frame, the inputs its displays follow and its bank's subjects, then its sections.
    int RegisterObservers();
    // Leaves every subject the row and its sections follow.
    void UnRegisterObservers();

protected:
    BankRow(const BankRowPlace& place, const char* mutexName);

    // The bus buttons of a row of smallPanel buttons (one more on the big controller).
    static int BusButtons(int smallPanel);
    // The subjects every bank row follows for its button displays: each native input's input and each universal
    // input channel with its three inputs.
    void RegisterInputObservers(Frame& frame);
    // The source inside each DVE key frame (with keyFramesToo the key frame itself): a key routed through a DVE
    // channel shows that source.
    void RegisterKeyFrameSources(Frame& frame, bool keyFramesToo);

    // The events both rows take alike, with the event's numbers; *handled false leaves the event to the row.
    int HandleBankEvent(int event, const char* text, const std::vector<int>& v, bool* handled);
    // A shift button's press or release (the row lock held).
    int ShiftButtonEvent(int object, int button, eButtonState state);
    int HandleBGArmMode(Mode mode, bool apply);
    int SendRouteToFrame(eBusSrcType kind, int key, sFrameInputStruct source, bool fromPanel, int lastButton);
    int SendKeyLinearRouteToFrame(int key, const sFrameInputStruct& alpha, const sFrameInputStruct& fill,
                                  int lastButton);
    // Sends a keyer's fill where the fill its type asks for differs from the bus's (or always with force).
    int SendKeyFill(const KeyFillInputs& in, bool force, bool followAlpha);

    // Lamps: the lit value of the bus's matching button (found, with its source, *foundSource, equal to the bus's)
    // drawn on the row, every other button in range off; *done false when no button matched.
    int LightMatchedButton(int row, BusStateBaseVirtual* bus, BusTranslator& translator, eLEDValue value, bool draw,
                           bool hidden, eButtonNumIdxType found, int firstButton, int lastButton,
                           CtrlBusElement* foundSource, bool* done);
    int UpdatePanelWithLogicBtn(int row, BusStateBaseVirtual* bus, int button, eLEDValue value, bool turnShift);
    int SetButtonToOffState(int row, BusStateBaseVirtual* bus, int button, bool draw, bool force);
    // Sends a bus's lamps 1 to 10, or with the shift on the shifted buttons 11 to 20 where they sit.
    void SendBusButtonLamps(BusStateBaseVirtual* shown, bool shifted, const std::function<void(int, int)>& sendAt);
    // A shift change shown: the shift lamp and the row's buttons (nothing after a failed change).
    int ShowShiftChange(int row, int shiftObject, BusStateBaseVirtual* bus, int result);
    // A bus's last button as the model reports it.
    int HandleLastButtonEvent(BusStateBaseVirtual* bus, int row, int button, bool draw);

    // Diagnostic dumps, one debug line a bus after its label: the current colours of buttons 0 to 11 and of the
    // shift lamp; the push states or the logic values of buttons 0 to count-1 ("NA " after them with na).
    static void DumpBusColors(const char* label, BusStateBaseVirtual* bus);
    static void DumpBusPushStates(const char* label, BusStateBaseVirtual* bus, int count, bool na);
    static void DumpBusValues(const char* label, BusStateBaseVirtual* bus, int count, bool na);

    // Memory recall: what a register recalls and with which map.
    struct Recall {
        FrameSettings* recalled;
        CtrlMemSettings& controller;
        BusTranslator& map;
        bool own; // the map is the register's own
    };
    // The button of a part: the stored one (which becomes the bus's last button), else with the register's own map
    // the bus's last button; BUTTON_IDX_NONE skips the part.
    int RecallButtonOf(const Recall& recall, int part, BusStateBaseVirtual* bus);
    CtrlBusElement RecallSourceOf(const Recall& recall, int button) const;
    // Program (and preview while not armed) from the program part, the preview from its part; the preview bus shows
    // an unarmed preview at once. The background is armed as the recall says, else as the row is.
    void RecallBackground(const Recall& recall, BGSettings* bg, int programPart, int previewPart);
    // A keyer's alpha from its part, its fill from its part as the keyer's type and fill type ask.
    void RecallKeyAlpha(const Recall& recall, int key, int part, BusStateBaseVirtual* alphaBus, KeySettings& settings);
    void RecallKeyFill(const Recall& recall, int key, int part, BankKeyState& state, KeySettings& settings,
                       BusStateBaseVirtual* fillBus);
    // A recall leaves the test patterns and raster boxes of the bank's outputs as they are.
    static void KeepRecalledOutputs(MESettings* outputs);

    // Hooks: what differs between the rows.
    // The row's own subjects (under the global frame lock), then its sections'.
    virtual void RegisterBankObservers(Frame& frame) = 0;
    virtual int RegisterSectionObservers(Frame& frame) = 0;
    virtual void UnRegisterSectionObservers() = 0;
    virtual int TransitionSendInitData(eHWUpdateType update) = 0;
    virtual int TransitionSetupInitState() = 0;
    // The bus rows' answer to an update, before their buses are redrawn.
    virtual int BusRowsInitResult() { return 0; }
    virtual void RefreshBusRows() = 0;
    // Whether the row's button displays belong to another section for now.
    virtual bool LCDsHidden() const { return false; }
    virtual int HandleSourceEvent(const std::vector<int>& v) = 0;
    virtual int HandleKeySourcesEvent(const std::vector<int>& v) = 0;
    virtual int HandleTBarValue(int position) = 0;
    virtual int HandleTransInProgress() = 0;
    virtual int HandleBusInputEvent(int button) = 0;
    virtual int HandleBusInputLinearEvent(int button) = 0;
    virtual int UpdateKeyFill(int key, bool force, bool followAlpha) = 0;
    virtual int UpdateButtonsAndPanelLEDs(int row, BusStateBaseVirtual* bus, bool draw) = 0;
    virtual int ToggleShiftButton(int object) = 0;
    virtual int RefreshInputBus(int row, int shiftObject, BusStateBaseVirtual* bus) = 0;
    virtual int SetPanelLEDColor(int object, int button, sRGBColor color) = 0;
    // The bus a row or shift object names; null for others.
    virtual BusStateBaseVirtual* ShiftBus(int object) = 0;
    // The shift objects, in the order latching ends them, and the bus whose shift state ending the latch reads.
    virtual std::vector<int> ShiftObjects() const = 0;
    virtual BusStateBaseVirtual* ShiftLatchBus(int object) = 0;
    // The bank's part of a recall (the row lock held).
    virtual int RecallBank(const Recall& recall) = 0;
    // Whether the register stores a part of the bank, and its button.
    virtual bool RecallStored(const CtrlMemSettings& controller, int part, int* button) const = 0;
    // A recalled source as the row takes it: black where the map has none.
    virtual CtrlBusElement RecallFilter(CtrlBusElement element) const;
    // The shift object of a lamp row (-1 none).
    virtual int ShiftObjectOfRow(int row) const = 0;
    // A key's alpha or fill bus (null for a key the row does not have).
    virtual BusStateBaseVirtual* KeyBus(int key, bool fill) = 0;
    // The fill type a route of the key uses.
    virtual int RouteFillType(int key) const = 0;
    // The key a preview route names.
    virtual int PreviewRouteKey() const { return 0; }
    // Whether routes are refused before they reach the frame (the M/E rows want the command link).
    virtual bool RoutesBlocked() const { return false; }
    // The side of the bus map a button's source is read from.
    virtual bool ButtonSideLeft(int /*button*/) { return true; }
    // Whether the panel shows the lamp of a button (an extra button shows 61 or 71 by the shift).
    virtual bool LampShown(BusStateBaseVirtual* /*bus*/, int /*button*/) { return true; }
    // The row's answer to losing the frame, before the preview forgets its last button.
    virtual void FrameLost() {}
    // A shift press or release the row's custom section takes instead (*result its answer).
    virtual bool CustomTakesShift(int /*object*/, int /*button*/, eButtonState /*state*/, int* /*result*/) {
        return false;
    }
    // The custom section's shift goes off (a held press it took let go, shifts made not to latch).
    virtual int EndCustomShift() { return SYS_OK; }
    // The held shifts of another row of the same kind become this row's (a hand-over carried their states here).
    void TakeHeldShifts(BankRow& source);

    const BankRowPlace m_Place;
    int m_iInstance;
    bool m_bShiftLatching = false;
    GenericMUTEX m_Mutex;
    std::unique_ptr<BusStateBase> m_pProgram;
    std::unique_ptr<BusStateBase> m_pPreview;
    Mode m_eBGArmed = MODE_OFF;
    bool m_bTransInProgress = false;
    int m_iFaderPosition = 0;
    bool m_bFTBOn = false;
    bool m_bFTBRunning = false;
    HeldSystemFunction m_Held;
    // The shift objects pressed while shifts did not latch and not yet released.
    std::bitset<32> m_HeldShifts;
    // The shift objects whose held press the row's custom section took.
    std::bitset<32> m_CustomShifts;
    BankEnum m_eBank;
    // The model subjects the row itself follows.
    ObserverRegistrations m_Registrations{this};
};
