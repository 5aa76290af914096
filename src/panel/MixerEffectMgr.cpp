#include "panel/MixerEffectMgr.h"

#include "foundation/Debug.h"
#include "foundation/SystemVars.h"
#include "frame/CtrlHandler.h"
#include "frame/Frame.h"
#include "frame/FrameSettings.h"
#include "link/FrameComm.h"
#include "panel/CustomMap.h"
#include "panel/MixerEffectObjects.h"

#include <cstdio>
#include <optional>

namespace {

constexpr int kMgrCustomButtonEvent = CtrlCustomHandler::kEventButton;
constexpr int kMgrSystemFunction = 0;
constexpr int kMgrME2Control = 3;
constexpr int kMgrDSKFXTrigger = 4;
constexpr int kMgrME1Custom = 5;
constexpr int kMgrME2Custom = 6;

// Every button of a row and of its transition section acts on both M/Es under M/E lock.
bool MgrActsOnBothMEs(eMixerObj object) {
    const int o = static_cast<int>(object);
    return (o >= 0 && o <= 9) || (o >= 14 && o <= 20) || o == 22 || o == 23;
}

bool MgrIsShift(int object) {
    return object == me_obj::kProgramShift || object == me_obj::kPreviewShift || object == me_obj::kKeyShift;
}

// Both rows' locks, M/E 1's first: the one order of every action over both rows. Nothing is sent under them: the
// custom keys let go meanwhile are released once both are let go.
class BothRowsLock {
public:
    BothRowsLock(MixerEffect& first, MixerEffect& second) : m_First(first), m_Second(second) {
        m_Rows.emplace(first, second);
    }
    ~BothRowsLock() {
        m_Rows.reset();
        m_First.SendCustomLetGo();
        m_Second.SendCustomLetGo();
    }
    BothRowsLock(const BothRowsLock&) = delete;
    BothRowsLock& operator=(const BothRowsLock&) = delete;

private:
    MixerEffect& m_First;
    MixerEffect& m_Second;
    std::optional<BankRow::PairLock> m_Rows;
};

// Opens the frame link's batch for a scope, so that the commands of both rows leave as one document.
class MgrBatch {
public:
    MgrBatch() : m_pLink(GetFrameComm()) {
        if (m_pLink != nullptr)
            m_pLink->StartNewXML();
    }
    ~MgrBatch() {
        if (m_pLink != nullptr)
            m_pLink->StopNewXML();
    }
    MgrBatch(const MgrBatch&) = delete;
    MgrBatch& operator=(const MgrBatch&) = delete;

private:
    FrameComm* m_pLink;
};

} // namespace

MixerEffectMgr::MixerEffectMgr(PanelTimer::Sleep sleep) {
    m_Rows[0] = std::make_unique<MixerEffect>(0, sleep);
    m_Rows[1] = std::make_unique<MixerEffect>(1, sleep);
}

MixerEffectMgr::~MixerEffectMgr() {
    m_Registrations.LeaveAll();
    for (int row = 0; row < kRows; ++row) {
        DebugPrintf("Deleting FME %d", row);
        m_Rows[static_cast<std::size_t>(row)].reset();
    }
}

int MixerEffectMgr::PanelRowIndex(int row) const {
    SystemVars* vars = GetSystemVars();
    if (row == 0 && vars != nullptr && vars->GetMasterME2CtrlMode() && vars->GetME2CtrlPanelMode())
        return 1;
    return row;
}

bool MixerEffectMgr::RowLockedOut(int row) const {
    SystemVars* vars = GetSystemVars();
    return vars != nullptr && (row == 0 ? vars->GetME1LockedOut() : vars->GetME2LockedOut());
}

bool MixerEffectMgr::MELocked() const {
    FrameSettings* settings = GetFrameSettings();
    return settings != nullptr && settings->GetMELockMode() != 0;
}

int MixerEffectMgr::ButtonEvent(int row, eMixerObj object, eButtonState state, int index) {
    if (row > 1 || row < 0)
        return SYS_RANGE;
    if (GetSystemVars() == nullptr || GetFrameSettings() == nullptr)
        return SYS_MISSING_IF;
    // A shift's press or release, the row it picks and what it records, is one step against M/E 2 control's
    // hand-over of the shifts.
    std::optional<BothRowsLock> shiftLock;
    if (MgrIsShift(object))
        shiftLock.emplace(*m_Rows[0], *m_Rows[1]);
    // A release ends what its press began on the rows the press reached, whatever M/E 2 control, the M/E lock or a
    // lock-out became meanwhile; a release whose press was refused acts on nothing.
    if (state != BUTTON_PRESSED) {
        const std::optional<unsigned> rows = m_TakenPresses.Released(row, object, index);
        return rows ? ReleaseOn(*rows, object, state, index) : SYS_OK;
    }
    const int panelRow = row;
    row = PanelRowIndex(row);
    DebugPrintf("me1 locked: %s", RowLockedOut(0) ? "TRUE" : "FALSE");
    DebugPrintf("me2 locked: %s", RowLockedOut(1) ? "TRUE" : "FALSE");
    if (!RowLockedOut(0) && !RowLockedOut(1) && MELocked()) {
        const unsigned rows = MgrActsOnBothMEs(object) ? kBothRows : TakenPresses::RowBit(row);
        m_TakenPresses.Pressed(panelRow, object, index, rows);
        return ButtonEvent3D(row, object, state, index);
    }
    if (RowLockedOut(row))
        return SYS_RANGE;
    m_TakenPresses.Pressed(panelRow, object, index, TakenPresses::RowBit(row));
    return m_Rows[static_cast<std::size_t>(row)]->ButtonEvent(object, state, index);
}

int MixerEffectMgr::ReleaseOn(unsigned rows, eMixerObj object, eButtonState state, int index) {
    if (rows != kBothRows)
        return m_Rows[rows == TakenPresses::RowBit(1) ? 1 : 0]->ButtonEvent(object, state, index);
    return BothRowsEvent(object, state, index);
}

int MixerEffectMgr::BothRowsEvent(eMixerObj object, eButtonState state, int index) {
    int first = SYS_OK;
    int second = SYS_OK;
    {
        MgrBatch batch;
        first = m_Rows[0]->ButtonEvent(object, state, index);
        second = m_Rows[1]->ButtonEvent(object, state, index);
    }
    if (second < 0)
        return second;
    return first < 0 ? first : SYS_OK;
}

int MixerEffectMgr::TBarEvent(int row, int value, bool first) {
    if (row > 1 || row < 0)
        return SYS_RANGE;
    if (GetSystemVars() == nullptr || GetFrameSettings() == nullptr)
        return SYS_MISSING_IF;
    row = PanelRowIndex(row);
    const int other = row == 0 ? 1 : 0;
    const bool locked = MELocked();
    if (!RowLockedOut(0) && !RowLockedOut(1) && locked)
        return TBarEvent3D(row, other, value, first);
    // A lock-out refuses the transition, not the fader's tracking: the next stroke starts from where the lever is.
    // The M/E the lever does not drive follows it too, so that the stroke after M/E 2 CONTROL hands the lever over
    // (or after the M/E lock binds both) starts from where the lever is instead of jumping the transition.
    m_Rows[static_cast<std::size_t>(other)]->TrackTBar(value);
    if (RowLockedOut(row)) {
        m_Rows[static_cast<std::size_t>(row)]->TrackTBar(value);
        return SYS_RANGE;
    }
    return m_Rows[static_cast<std::size_t>(row)]->TBarEvent(value, first, false);
}

int MixerEffectMgr::ButtonEvent3D(int row, eMixerObj object, eButtonState state, int index) {
    if (!MgrActsOnBothMEs(object))
        return m_Rows[static_cast<std::size_t>(row)]->ButtonEvent(object, state, index);
    return BothRowsEvent(object, state, index);
}

int MixerEffectMgr::TBarEvent3D(int row, int otherRow, int value, bool first) {
    int other = SYS_OK;
    int addressed = SYS_OK;
    {
        MgrBatch batch;
        other = m_Rows[static_cast<std::size_t>(otherRow)]->TBarEvent(value, first, false);
        addressed = m_Rows[static_cast<std::size_t>(row)]->TBarEvent(value, first, false);
    }
    if (addressed < 0)
        return addressed;
    return other < 0 ? other : SYS_OK;
}

int MixerEffectMgr::ButtonHeldEvent(int row, ePanelHoldBtnType kind, unsigned char index) {
    if (row > 1 || row < 0)
        return SYS_OK;
    return m_Rows[static_cast<std::size_t>(PanelRowIndex(row))]->ButtonHeldEvent(kind, index);
}

int MixerEffectMgr::SendInitData(tag_eSubPanel part, eHWUpdateType update) {
    for (int row = 0; row < kRows; ++row) {
        m_Rows[static_cast<std::size_t>(row)]->SendInitData(part, update);
        if (GetSystemVars() != nullptr && RowLockedOut(row))
            m_Rows[static_cast<std::size_t>(row)]->TurnOFFPanel();
    }
    return SYS_OK;
}

int MixerEffectMgr::SetupInitState() {
    m_Rows[0]->SetupInitState();
    return m_Rows[1]->SetupInitState();
}

int MixerEffectMgr::RegisterObservers() {
    Frame* frame = GetFrame();
    if (frame == nullptr)
        return SYS_OK;
    if (auto* handler = dynamic_cast<CtrlHandler*>(frame->GetCtrlHandler()))
        m_Registrations.Join(handler->GetCustomHandler());
    m_Rows[0]->RegisterObservers();
    return m_Rows[1]->RegisterObservers();
}

void MixerEffectMgr::UnRegisterObservers() {
    m_Registrations.LeaveAll();
    for (auto& row : m_Rows)
        row->UnRegisterObservers();
}

int MixerEffectMgr::SetShiftLatching(bool latching) {
    m_Rows[0]->SetShiftBtnLatched(latching);
    return m_Rows[1]->SetShiftBtnLatched(latching);
}

int MixerEffectMgr::SetLockedOut(int me, bool locked) {
    SystemVars* vars = GetSystemVars();
    if (vars == nullptr)
        return SYS_OK;
    MixerEffect& row = *m_Rows[me != 0 ? 1 : 0];
    if (locked)
        row.ForceOutOfCustom();
    const bool onPanel = vars->GetME2CtrlPanelMode() == (me != 0);
    if (!onPanel)
        return SYS_OK;
    if (locked)
        row.TurnOFFPanel();
    else
        row.SendInitData(SUB_PANEL_BOTH, HW_UPDATE_ALL);
    DebugPrintf("%sMixerEffectMgr ME%d LOCKED:%s%s", "\033[92m", me + 1, locked ? "ON" : "OFF", "\033[0m");
    return SYS_OK;
}

int MixerEffectMgr::HandlePresetRecall(FrameSettings* recalled, CtrlMemSettings* controller) {
    m_Rows[0]->HandlePresetRecall(recalled, controller);
    return m_Rows[1]->HandlePresetRecall(recalled, controller);
}

int MixerEffectMgr::HandleME2Control() {
    SystemVars* vars = GetSystemVars();
    if (vars == nullptr)
        return SYS_OK;
    if (!vars->GetMasterME2CtrlMode()) {
        m_Rows[0]->ClearAllButtonPushStates();
        return m_Rows[0]->SendInitData(SUB_PANEL_BOTH, HW_UPDATE_ALL);
    }
    // The hand-over under both rows' locks, so that a shift the panel presses or lets go meanwhile is on one side of
    // it; the panel is redrawn after, under the global frame lock, which comes before the rows' locks.
    bool toME2 = false;
    {
        BothRowsLock rows(*m_Rows[0], *m_Rows[1]);
        toME2 = !vars->GetME2CtrlPanelMode();
        vars->SetME2CtrlPanelMode(toME2);
        m_Rows[0]->LetGoAllKeys();
        m_Rows[1]->LetGoAllKeys();
        MixerEffect& taking = *m_Rows[toME2 ? 1 : 0];
        MixerEffect& leaving = *m_Rows[toME2 ? 0 : 1];
        // A shift that does not latch goes with the panel to the row it now drives, and so does its release; every
        // other held key is let go on the row that took its press.
        if (taking.switchShiftStateIfNotLatching(leaving))
            m_TakenPresses.Move(toME2 ? 0 : 1, toME2 ? 1 : 0, [](int object) { return MgrIsShift(object); });
    }
    MixerEffect& taking = *m_Rows[toME2 ? 1 : 0];
    if (RowLockedOut(toME2 ? 1 : 0)) {
        taking.TurnOFFPanel();
        taking.SendInitData(SUB_PANEL_BUS_ROWS, HW_UPDATE_BUTTON_LCD_COLOR);
        taking.SendInitData(SUB_PANEL_BUS_ROWS, HW_UPDATE_BUTTON_LCD);
        return taking.SendInitData(SUB_PANEL_TRANSITION, HW_UPDATE_LABEL_LCD);
    }
    return taking.SendInitData(SUB_PANEL_BOTH, HW_UPDATE_ALL);
}

int MixerEffectMgr::ObserverUpdate(eFrameListenerEvent event, char* text) {
    if (GetFrameSettings() == nullptr)
        return SYS_MISSING_IF;
    if (event != kMgrCustomButtonEvent || text == nullptr)
        return SYS_OK;
    int bus = 0;
    int button = 0;
    int type = 0;
    int value = 0;
    int state = 0;
    if (std::sscanf(text, "%d %d %d %d %d", &bus, &button, &type, &value, &state) < 5)
        return SYS_OK;
    if (getCustomMaps() == nullptr || !CustomMap::isValidShortName(type, value) || type != kMgrSystemFunction ||
        state != 1)
        return SYS_OK;
    switch (value) {
    case kMgrME2Control:
        HandleME2Control();
        break;
    case kMgrDSKFXTrigger:
        DebugPrintf("mixerEffectMgr eDSKFXTrigger");
        break;
    case kMgrME1Custom:
        m_Rows[0]->HandleMECustomChanged(false, true);
        break;
    case kMgrME2Custom:
        m_Rows[1]->HandleMECustomChanged(false, true);
        break;
    default:
        break;
    }
    return SYS_OK;
}

int MixerEffectMgr::GetPGMLastBtn(int me) {
    return me > 1 ? BUTTON_IDX_NONE : Row(me).GetPGMLastBtn();
}

int MixerEffectMgr::GetPVWLastBtn(int me) {
    return me > 1 ? BUTTON_IDX_NONE : Row(me).GetPVWLastBtn();
}

int MixerEffectMgr::GetKeyFillLastBtn(int me, int key) {
    return me > 1 ? BUTTON_IDX_NONE : Row(me).GetKeyFillLastBtn(key);
}

int MixerEffectMgr::GetKeyCutLastBtn(int me, int key) {
    return me > 1 ? BUTTON_IDX_NONE : Row(me).GetKeyCutLastBtn(key);
}

bool MixerEffectMgr::GetKeyFXArmState(int me, int key) {
    return me > 1 ? false : Row(me).GetKeyFXArmState(key);
}

int MixerEffectMgr::GetBGARMMode(int me) {
    return me > 1 ? 0 : Row(me).GetBGARMMode();
}

eTBARDirection MixerEffectMgr::GetTBarDirection(int me) {
    return me > 1 ? static_cast<eTBARDirection>(0) : Row(me).GetTBarDirection();
}

int MixerEffectMgr::SetPVWLastBtn(int me, int button) {
    return me > 1 ? SYS_OK : Row(me).SetPVWLastBtn(static_cast<eButtonNumIdxType>(button));
}

int MixerEffectMgr::SetPVWBusInfo(int me, const CtrlBusElement& source, bool send) {
    return me > 1 ? SYS_OK : Row(me).SetPVWBusInfo(source, send);
}

void MixerEffectMgr::SetKeyMatteUpdateSrcFlag(int me, unsigned char key, bool fromRequest) {
    if (me <= 1)
        Row(me).SetKeyMatteUpdateSrcFlag(key, fromRequest);
}
