/*
 * Runs a background loop that repaints the fader-bar LEDs from the current transition positions.
 * run() makes a pass and then sleeps on a condition variable; RunPass() looks up the managers and
 * the link afresh each time and hands them to UpdateFaderLEDs(). The stop flag is set by another
 * thread under m_wakeGuard, which the sleep also uses.
 */
#include "panel/LEDTaskThread.h"

#include "foundation/Debug.h"
#include "foundation/SystemVars.h"
#include "frame/Frame.h"
#include "frame/FrameSettings.h"
#include "link/ControllerGlobals.h"
#include "link/FrameComm.h"
#include "panel/CtrlMain.h"
#include "panel/PanelMgr.h"

LEDTaskThread::~LEDTaskThread() {
    // The thread uses this object's members, so it has to end before they are destroyed.
    Stop();
    wait();
}

void LEDTaskThread::Stop() {
    {
        // The flag changes under the lock, so that Stop() cannot slip between the sleeper's look
        // at it and its wait and lose the wake-up.
        std::lock_guard guard(m_wakeGuard);
        m_bStop = true;
    }
    m_wake.notify_all();
}

void LEDTaskThread::UpdateFaderLEDs(PanelMgr& panel, CtrlMain& hub, FrameSettings& settings, const SystemVars* vars) {
    // Read without the global lock: a position changed meanwhile shows on the next pass.
    MECardSettings& card = settings.GetMECardSettings();
    if (vars == nullptr || !vars->GetPGMLockedOut())
        panel.UpdateTBarSliderLEDs(HALF_MIXER_PANEL, 0, card.GetHMESettings().GetMESettings()->GetTransPos(),
                                   hub.GetTBarDirection(HALF_MIXER_PANEL, 0), false);
    for (int me = 0; me < kMECardFullBanks; ++me) {
        const bool lockedOut = vars != nullptr && (me == 0 ? vars->GetME1LockedOut() : vars->GetME2LockedOut());
        if (lockedOut)
            continue;
        const int position = card.GetFMESettings(static_cast<unsigned char>(me))->GetMESettings()->GetTransPos();
        panel.UpdateTBarSliderLEDs(MIXER_PANEL, me, position, hub.GetTBarDirection(MIXER_PANEL, me), false);
    }
}

void LEDTaskThread::RunPass() {
    PanelMgr* panel = GetPanelMgr();
    // A manager that is missing now skips just this pass; the next one asks again.
    if (panel == nullptr)
        return;
    CtrlMain* hub = GetCtrlMainMgr();
    if (hub == nullptr)
        return;
    FrameSettings* settings = GetFrameSettings();
    if (settings == nullptr)
        return;
    FrameComm* link = GetFrameComm();
    if (link == nullptr || !link->IsSocketOpen() || GetQueryStateInProgress() ||
        panel->GetGlobalCodeUpgradeInProgressFlag())
        return;
    UpdateFaderLEDs(*panel, *hub, *settings, GetSystemVars());
}

void LEDTaskThread::run() {
    while (!CSystemUtil::IsSystemShuttingDown()) {
        RunPass();
        ++m_uPasses;
        // Stop() wakes the sleep; the shutdown flag is not signalled and is looked at once a period.
        std::unique_lock lock(m_wakeGuard);
        // A stop set during the pass ends the wait at once, since the predicate is tested before
        // sleeping.
        if (m_wake.wait_for(lock, kPeriod, [this] { return m_bStop.load(); }))
            break;
    }
    DebugPrintf("LEDTaskThread::run() is exiting.\r\n");
}
