// The running program against the fake frame: what the operator sets on the touch screen takes effect where the panel
// reads it, and Save All keeps every setting the controller owns as it is in force, so that a fresh start of the
// program on the same data directory comes up with it.
#include "ProgramPageSession.h"

#include "foundation/AllTransVars.h"
#include "foundation/CustomMapsIF.h"
#include "foundation/PropertyNames.h"
#include "foundation/SystemVars.h"
#include "gui/kit/DUZUtilities.h"
#include "link/ControllerGlobals.h"
#include "panel/CtrlMain.h"
#include "panel/CustomTranslator.h"
#include "panel/HalfMixerTBarPanel.h"
#include "panel/MixerEffectObjects.h"
#include "panel/TallyMgr.h"
#include "remote/RemotePanelVars.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const QString kRemotePanel = QStringLiteral("10.0.0.6");
constexpr int kTallyClosure = 5;
constexpr int kTallyGroup = 1;

void SendSetting(const QString& device, const char* property, const QString& value) {
    DUZUtilities::FrameSetValue(device, QString::fromLatin1(property), value);
}

bool IsPanelCut(const std::string& document) {
    return document.find("<Cut") != std::string::npos;
}

// A user preference set as the page sends it.
void SetPreference(int index, bool on) {
    SendSetting(QString::number(index), prop::USR_SetPrefProperty, on ? QStringLiteral("1") : QStringLiteral("0"));
}

// A panel CUT pressed and released: whether it reached the frame.
bool CutReachesFrame(ProgramPageSession& session, const std::function<void(eButtonState)>& cut) {
    session.frame().ClearReceived();
    cut(BUTTON_PRESSED);
    cut(BUTTON_RELEASED);
    // A refused CUT sends nothing; a frame keepalive or anything else is not a cut.
    return session.waitForCommand(IsPanelCut, 1500).has_value();
}

void HalfMECut(eButtonState state) {
    GetCtrlMainMgr()->ButtonEvent(0, HalfMixerTBarPanel::kCut, state, 0);
}
void ME1Cut(eButtonState state) {
    GetCtrlMainMgr()->ButtonEvent(0, me_obj::kCut, state, 0);
}

void SaveAll() {
    SendSetting(QString(), prop::SystemState, QStringLiteral("1"));
}

// Tally closure 5 in colour group 1, custom bus 3 named "STAGE", remote panel 10.0.0.6 on user list 2, and the
// all-transition selection M/E 1 alone after a recall, with M/E 1 and M/E 2 the last chosen on the page.
void ChangeOwnedSettings() {
    SendSetting(QString::number(kTallyClosure), prop::Tally_SetGroup, QString::number(kTallyGroup));
    getGuiCustomMaps()->setCustomMapName(3, QStringLiteral("STAGE"));
    // The panel answers a discovery and is made an aux panel before it is given the list.
    RemotePanelVars* panels = getRemotePanelVars();
    panels->setDiscoveryMode(true);
    panels->setDiscoveryData(QStringLiteral("ZRV-AuxPanel"),
                             QStringLiteral("hostname=P|ip=%1|type=ZRV-AuxPanel||").arg(kRemotePanel), 0);
    panels->setDiscoveryMode(false, true);
    SendSetting(kRemotePanel, prop::REMOTE_PanelAssigned, QStringLiteral("0,1"));
    SendSetting(kRemotePanel, prop::REMOTE_PanelUserDefChanged, QStringLiteral("2"));
    SendSetting(QStringLiteral("100"), prop::TransitionAllTrans_Sel, QStringLiteral("1"));
    SendSetting(QString(), prop::TransitionAllTrans_Learn, QStringLiteral("4"));
    SendSetting(QStringLiteral("100,101"), prop::TransitionAllTrans_Sel, QStringLiteral("1"));
    SendSetting(QString(), prop::TransitionAllTrans_Recall, QStringLiteral("4"));
}

// The settings ChangeOwnedSettings made, as the program holds them now.
void ExpectOwnedSettings(const char* when) {
    SCOPED_TRACE(when);
    TallyMgr* tally = GetTallyMgr();
    ASSERT_NE(tally, nullptr);
    EXPECT_EQ(tally->GetTallyColor(kTallyClosure - 1), kTallyGroup);
    EXPECT_EQ(GetCustomTranslator()->getCustomMapName(3), "STAGE");
    AllTransVars* transitions = GetAllTransVars();
    EXPECT_TRUE(transitions->GetFMEChecked(0));
    EXPECT_FALSE(transitions->GetFMEChecked(1)) << "M/E 2 was taken off the all-transition selection";
    RemotePanelVars* panels = getRemotePanelVars();
    GenericMutexLocker guard(panels->lock());
    const sRemotePanelData* panel = panels->getRemotePanelData(kRemotePanel);
    ASSERT_NE(panel, nullptr) << "the remote panel is not listed";
    EXPECT_EQ(panel->userDefinedIndex, 2);
}

TEST(ProgramSavedSettings, saveAllKeepsEverySettingTheControllerOwnsAsInForceAcrossAFreshStart) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    ASSERT_NE(GetTallyMgr()->GetTallyColor(kTallyClosure - 1), kTallyGroup);
    ASSERT_NE(GetCustomTranslator()->getCustomMapName(3), "STAGE");
    ChangeOwnedSettings();
    ExpectOwnedSettings("in force");
    SaveAll();

    ASSERT_TRUE(session.restart());
    ExpectOwnedSettings("after a fresh start");
}

struct PreferenceCase {
    const char* name;
    int index;
    bool on;
    bool (*stored)(const SystemVars&);
};

TEST(ProgramSavedSettings, userPreferencesTakeEffectOnThePanelAtOnceAndAreKeptAcrossAFreshStart) {
    ProgramPageSession session;
    ASSERT_TRUE(session.start());
    // The panel's CUTs reach the frame before any lock-out.
    ASSERT_TRUE(CutReachesFrame(session, HalfMECut));
    ASSERT_TRUE(CutReachesFrame(session, ME1Cut));

    // Each set to the opposite of the program's default.
    const std::vector<PreferenceCase> preferences = {
        {"Custom ME1 Button", 6, true, [](const SystemVars& v) { return v.GetCustomME1Enable() != 0; }},
        {"Custom ME2 Button", 7, true, [](const SystemVars& v) { return v.GetCustomME2Enable() != 0; }},
        {"Lockout M/E 1", 8, true, [](const SystemVars& v) { return v.GetME1LockedOut(); }},
        {"Lockout PGM", 10, true, [](const SystemVars& v) { return v.GetPGMLockedOut(); }},
        {"Shift Button Latching", 11, false, [](const SystemVars& v) { return v.GetShiftButtonsLatching(); }},
    };
    for (const PreferenceCase& p : preferences) {
        ASSERT_NE(p.stored(*GetSystemVars()), p.on) << p.name << ": not a change";
        SetPreference(p.index, p.on);
    }
    // Locked out, the CUTs are refused at once.
    EXPECT_FALSE(CutReachesFrame(session, HalfMECut)) << "Lockout PGM locks nothing";
    EXPECT_FALSE(CutReachesFrame(session, ME1Cut)) << "Lockout M/E 1 locks nothing";
    SaveAll();

    ASSERT_TRUE(session.restart());
    for (const PreferenceCase& p : preferences)
        EXPECT_EQ(p.stored(*GetSystemVars()), p.on) << p.name << " after a fresh start";
    EXPECT_FALSE(CutReachesFrame(session, HalfMECut)) << "Lockout PGM after a fresh start";
    EXPECT_FALSE(CutReachesFrame(session, ME1Cut)) << "Lockout M/E 1 after a fresh start";
}

} // namespace
