// The user-preference page: one preference set to a value, or put back to its default. Most preferences belong to
// the hardware panel (whose driver is a stand-in in this build); some also reach the panel hub, the frame or the
// system variables. After a change the page is refreshed from the panel's preferences.
#include "foundation/Debug.h"
#include "foundation/PropertyNames.h"
#include "foundation/SystemVars.h"
#include "frame/Frame.h"
#include "frame/FramePanelIF.h"
#include "frame/PropertyRequest.h"
#include "frame/PropertyText.h"
#include "link/ControllerGlobals.h"

#include <optional>

namespace user_pref_properties {
namespace {

void SetPreference(const PropertyRequest& r);
void RestoreDefault(const PropertyRequest& r);

const PropertyMemberRow kMembers[] = {
    {prop::USR_SetPrefProperty, SetPreference},
    {prop::USR_RestoreDefaults, RestoreDefault},
};

enum class Needs { Panel, FrameLink, Nothing };

struct Targets {
    Frame& frame;
    HWPanelIF* panel;
    FrameComm* link;
};

// One preference: what it needs, what it does with a value, whether a set refreshes the page, and its default
// (none for the memory store-all preference, which has no default operation).
struct Preference {
    Needs needs;
    void (*apply)(const Targets& t, int value);
    bool refreshAfterSet;
    std::optional<int> defaultValue;
};

void LockOut(const Targets& t, int (HWPanelIF::*set)(bool, bool), eDataLabel label, bool locked) {
    (t.panel->*set)(locked, true);
    t.frame.PanelLockedOut(label, locked);
}

// Indexed by the preference number.
const Preference kPreferences[] = {
    {Needs::Panel, [](const Targets& t, int v) { t.panel->SetKeyboardButtonLCDBrightness(v, true, true); }, true, 4},
    {Needs::Panel, [](const Targets& t, int v) { t.panel->SetPanelButtonsBrightness(v, true, true); }, true, 10},
    {Needs::Panel, [](const Targets& t, int v) { t.panel->SetTouchScreenBacklight(v, true); }, true, 10},
    {Needs::Panel, [](const Targets& t, int v) { t.panel->SetTransAndCustomLCDBrightness(v, true); }, true, 10},
    {Needs::Panel, [](const Targets& t, int v) { t.panel->SetTransAndCustomLCDContrast(v, true); }, true, 10},
    {Needs::FrameLink, [](const Targets& t, int v) { t.link->SetBlackLOS(static_cast<Mode>(v)); }, false, 1},
    {Needs::Panel,
     [](const Targets& t, int v) {
         t.panel->SetCustomME1Mode(static_cast<unsigned char>(v & 0xFF), true);
         t.frame.MECustomModeChanged(DL_CustomME1Mode, static_cast<Mode>(v));
     },
     false, 0},
    {Needs::Panel,
     [](const Targets& t, int v) {
         t.panel->SetCustomME2Mode(static_cast<unsigned char>(v & 0xFF), true);
         t.frame.MECustomModeChanged(DL_CustomME2Mode, static_cast<Mode>(v));
     },
     false, 0},
    {Needs::Panel, [](const Targets& t, int v) { LockOut(t, &HWPanelIF::SetME1LockedOut, DL_ME1LockedOut, v != 0); },
     false, 0},
    {Needs::Panel, [](const Targets& t, int v) { LockOut(t, &HWPanelIF::SetME2LockedOut, DL_ME2LockedOut, v != 0); },
     false, 0},
    {Needs::Panel, [](const Targets& t, int v) { LockOut(t, &HWPanelIF::SetPGMLockedOut, DL_PGMLockedOut, v != 0); },
     false, 0},
    {Needs::Panel,
     [](const Targets& t, int v) {
         t.panel->SetShiftLatching(v != 0, true);
         if (PanelHubIF* hub = GetPanelHub())
             hub->SetShiftLatching(v != 0);
     },
     false, 1},
    {Needs::Panel, [](const Targets& t, int v) { t.panel->SetMemAutoLock(v != 0, true); }, true, 0},
    // Kept in memory; the system variables' owner saves it.
    {Needs::Nothing,
     [](const Targets&, int v) {
         if (SystemVars* vars = GetSystemVars())
             vars->SetMemoryStoreAllOn(v != 0);
     },
     true, std::nullopt},
};
constexpr int kPreferenceCount = static_cast<int>(std::size(kPreferences));

// Carries out one preference's row; nothing when what it needs is missing.
void Apply(const Targets& t, const Preference& preference, int value, bool refresh) {
    if ((preference.needs == Needs::Panel && t.panel == nullptr) ||
        (preference.needs == Needs::FrameLink && t.link == nullptr))
        return;
    preference.apply(t, value);
    if (refresh && t.panel != nullptr)
        t.panel->UpdateGUI_UserPrefs();
}

void SetPreference(const PropertyRequest& r) {
    const Targets targets{r.frame, GetHWPanelIF(), r.Link()};
    int number = -1;
    if (!ReadLeadingInt(r.device, &number)) {
        ErrorPrintf("Frame:: SetPrefProperty scanf error: type %d out of limits", -1);
        return;
    }
    if (number < 0 || number >= kPreferenceCount) {
        ErrorPrintf("Frame:: SetPrefProperety scanf error: type %d ", number);
        return;
    }
    const Preference& preference = kPreferences[number];
    Apply(targets, preference, r.value.toInt(), preference.refreshAfterSet);
}

void RestoreDefault(const PropertyRequest& r) {
    const Targets targets{r.frame, GetHWPanelIF(), r.Link()};
    int number = -1;
    if (!ReadLeadingInt(r.device, &number) || number < 0 || number >= kPreferenceCount)
        return;
    const Preference& preference = kPreferences[number];
    if (preference.defaultValue)
        Apply(targets, preference, *preference.defaultValue, preference.needs == Needs::Panel);
}

} // namespace
} // namespace user_pref_properties

void Frame::HandleUserPrefSetValues(QString device, QString property, QVariant value) {
    RunPropertyMember(user_pref_properties::kMembers,
                      PropertyRequest{*this, m_Settings, m_Status, device, property, value});
}
