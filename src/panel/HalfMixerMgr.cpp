/*
 * Routes the panel hub's calls to the single half M/E row, which the manager creates and owns for
 * its whole life. Button and fader events first pass a lock-out test that is read afresh from the
 * system variables, so the manager keeps no lock flag of its own. What it does keep is the record
 * of presses it let through, and that record alone decides whether a later release reaches the
 * row. The queries, start-up calls and observer calls go straight on to the row, some of them
 * after a check of the instance.
 */
#include "panel/HalfMixerMgr.h"

#include "foundation/Debug.h"
#include "foundation/SystemVars.h"
#include "panel/HalfMixer.h"

namespace {

// Without system variables the section counts as unlocked, so events pass.
bool HMEMgrLockedOut() {
    SystemVars* vars = GetSystemVars();
    return vars != nullptr && vars->GetPGMLockedOut();
}

} // namespace

HalfMixerMgr::HalfMixerMgr(PanelTimer::Sleep sleep) : m_pRow(std::make_unique<HalfMixer>(0, std::move(sleep))) {}

// Defaulted here, where HalfMixer is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete the row.
HalfMixerMgr::~HalfMixerMgr() = default;

int HalfMixerMgr::ButtonEvent(int instance, eHalfMixerObj object, eButtonState state, int index) {
    if (instance != 0)
        return SYS_OK;
    // Locked out, presses are refused; a release ends what its press began, and one whose press was refused acts on
    // nothing.
    if (state != BUTTON_PRESSED)
        return m_TakenPresses.Released(instance, object, index) ? m_pRow->ButtonEvent(object, state, index) : SYS_OK;
    // Tested after the release branch, so a lock-out that begins while a button is down cannot
    // swallow its release and leave the row with a button stuck down.
    if (HMEMgrLockedOut())
        return SYS_OK;
    // Recorded before the row acts and whatever the row then returns, so the matching release gets
    // through even if the press itself fails.
    m_TakenPresses.Pressed(instance, object, index, TakenPresses::RowBit(0));
    return m_pRow->ButtonEvent(object, state, index);
}

int HalfMixerMgr::TBarEvent(int instance, int value, bool first) {
    if (instance != 0)
        return SYS_OK;
    // A lock-out refuses the transition, not the fader's tracking.
    if (HMEMgrLockedOut())
        return m_pRow->TrackTBar(value);
    return m_pRow->TBarEvent(value, first);
}

int HalfMixerMgr::SendInitData(tag_eSubPanel part, eHWUpdateType update) {
    m_pRow->SendInitData(part, update);
    // Darkening has to come after the send, which would otherwise light a locked-out row again.
    if (HMEMgrLockedOut())
        m_pRow->TurnOFFPanel();
    return SYS_OK;
}

int HalfMixerMgr::RegisterObservers() {
    return m_pRow->RegisterObservers();
}

void HalfMixerMgr::UnRegisterObservers() {
    m_pRow->UnRegisterObservers();
}

int HalfMixerMgr::SetupInitState() {
    return m_pRow->SetupInitState();
}

int HalfMixerMgr::HandlePresetRecall(FrameSettings* recalled, CtrlMemSettings* controller) {
    return m_pRow->HandlePresetRecall(recalled, controller);
}

int HalfMixerMgr::GetPGMLastBtn(int instance) {
    return instance == 0 ? m_pRow->GetPGMLastBtn() : BUTTON_IDX_NONE;
}

int HalfMixerMgr::GetPVWLastBtn(int instance) {
    return instance == 0 ? m_pRow->GetPVWLastBtn() : BUTTON_IDX_NONE;
}

// The key number is handed to the row unchecked; only the instance is tested here.
int HalfMixerMgr::GetKeyFillLastBtn(int instance, int key) {
    return instance == 0 ? m_pRow->GetKeyFillLastBtn(key) : BUTTON_IDX_NONE;
}

int HalfMixerMgr::GetKeyCutLastBtn(int instance, int key) {
    return instance == 0 ? m_pRow->GetKeyCutLastBtn(key) : BUTTON_IDX_NONE;
}

bool HalfMixerMgr::GetKeyFXArmState(int instance, int key) {
    return instance == 0 && m_pRow->GetKeyFXArmState(key);
}

int HalfMixerMgr::GetBGARMMode(int instance) {
    return instance == 0 ? m_pRow->GetBGARMMode() : 0;
}

eTBARDirection HalfMixerMgr::GetTBarDirection(int instance) {
    return instance == 0 ? m_pRow->GetTBarDirection() : static_cast<eTBARDirection>(0);
}

int HalfMixerMgr::SetPVWLastBtn(int /*instance*/, int button) {
    return m_pRow->SetPVWLastBtn(static_cast<eButtonNumIdxType>(button));
}

int HalfMixerMgr::SetPVWBusInfo(int instance, const CtrlBusElement& source, bool send) {
    return instance == 0 ? m_pRow->SetPVWBusInfo(source, send) : SYS_OK;
}

CtrlBusElement HalfMixerMgr::GetPGMBusInfo(int /*instance*/) {
    return m_pRow->GetPGMBusInfo();
}

CtrlBusElement HalfMixerMgr::GetPVWBusInfo(int /*instance*/) {
    return m_pRow->GetPVWBusInfo();
}

CtrlBusElement HalfMixerMgr::GetDSKFillBusInfo(int /*instance*/) {
    return m_pRow->GetDSKFillBusInfo();
}

CtrlBusElement HalfMixerMgr::GetDSKAlphaBusInfo(int /*instance*/) {
    return m_pRow->GetDSKAlphaBusInfo();
}

CtrlBusElement HalfMixerMgr::GetDSKFillBusInfoRaw(int /*instance*/) {
    return m_pRow->GetDSKFillBusInfoRaw();
}

eLEDValue HalfMixerMgr::GetProgramBusActiveBtnValue() {
    return m_pRow->GetProgramBusActiveBtnValue();
}

eLEDValue HalfMixerMgr::GetPreviewBusActiveBtnValue() {
    return m_pRow->GetPreviewBusActiveBtnValue();
}

eLEDValue HalfMixerMgr::GetKeyBusActiveBtnValue() {
    return m_pRow->GetKeyBusActiveBtnValue();
}

bool HalfMixerMgr::GetDSKOnPGM() {
    return m_pRow->GetDSKOnPGM();
}

bool HalfMixerMgr::GetDSKOnPVW() {
    return m_pRow->GetDSKOnPVW();
}

// Any nonzero arm mode counts as armed.
bool HalfMixerMgr::GetBGArmState() {
    return m_pRow->GetBGARMMode() != 0;
}

bool HalfMixerMgr::GetDSKFXButtonState() {
    return m_pRow->GetDSKFXButtonState();
}

int HalfMixerMgr::GetExtDSKMode() {
    return m_pRow->GetExtDSKMode();
}

void HalfMixerMgr::SetKeyMatteUpdateSrcFlag(bool fromRequest) {
    m_pRow->SetKeyMatteUpdateSrcFlag(fromRequest);
}

// Redraws the row for the new lock state but stores nothing. Events are refused according to the
// system variable that HMEMgrLockedOut reads, so calling this alone neither starts nor ends the
// refusal.
int HalfMixerMgr::SetLockedOut(bool locked) {
    if (locked)
        m_pRow->TurnOFFPanel();
    else
        m_pRow->SendInitData(SUB_PANEL_BOTH, HW_UPDATE_ALL);
    // The escape sequences turn the line green on a terminal and then reset the colour.
    DebugPrintf("%sHalfMixerMgr LOCKED:%s%s", "\x1b[92m", locked ? "ON" : "OFF", "\x1b[0m");
    return SYS_OK;
}

int HalfMixerMgr::SetShiftLatching(bool latching) {
    return m_pRow->SetShiftBtnLatched(latching);
}

int HalfMixerMgr::UpdateInputLCD() {
    return m_pRow != nullptr ? m_pRow->UpdateInputLCD() : SYS_OK;
}

int HalfMixerMgr::UpdateInputLCDColor() {
    return m_pRow != nullptr ? m_pRow->UpdateInputLCDColor() : SYS_OK;
}
