// The fader-bar LED thread's rule per bank: the half M/E and both M/Es show their own transition position and their
// own fader's direction, and a bank locked out in the system variables is left alone.
#include "PanelRig.h"

#include "foundation/ProgramPath.h"
#include "foundation/SystemVars.h"
#include "frame/FrameSettings.h"
#include "panel/CtrlMain.h"
#include "panel/LEDTaskThread.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// Directions that tell the banks apart: the half M/E's fader and M/E 2's move up, M/E 1's down.
class UpwardHalf : public HalfMixerMgr {
public:
    eTBARDirection GetTBarDirection(int) override { return TBAR_DIRECTION_UP; }
};

class SplitMixers : public MixerEffectMgr {
public:
    eTBARDirection GetTBarDirection(int me) override { return me == 0 ? TBAR_DIRECTION_DOWN : TBAR_DIRECTION_UP; }
};

class DirectionParts : public CtrlMainParts {
public:
    std::unique_ptr<MixerEffectMgr> MakeMixerEffectMgr() override { return std::make_unique<SplitMixers>(); }
    std::unique_ptr<HalfMixerMgr> MakeHalfMixerMgr() override { return std::make_unique<UpwardHalf>(); }
};

class FaderLEDs : public PanelRig {
protected:
    void SetUp() override {
        PanelRig::SetUp();
        ASSERT_TRUE(dir.isValid());
        SetProgramExecPath(dir.path().toStdString());
        ASSERT_EQ(CreateDataDirectory(), 0);
        vars = std::make_unique<SystemVars>(nullptr);
        hub = std::make_unique<CtrlMain>(std::make_unique<DirectionParts>());
        MECardSettings& card = settings.GetMECardSettings();
        card.GetHMESettings().GetMESettings()->SetTransPos(1000);
        card.GetFMESettings(0)->GetMESettings()->SetTransPos(2000);
        card.GetFMESettings(1)->GetMESettings()->SetTransPos(3000);
        recorder.Clear();
    }

    QTemporaryDir dir;
    std::unique_ptr<SystemVars> vars;
    std::unique_ptr<CtrlMain> hub;
    FrameSettings settings;
};

TEST_F(FaderLEDs, eachBankNotLockedOutShowsItsOwnPositionAndDirection) {
    const std::string half = "tbar-leds 0 0 1000 1";
    const std::string me1 = "tbar-leds 1 0 2000 0";
    const std::string me2 = "tbar-leds 1 1 3000 1";
    struct Case {
        const char* name;
        bool pgm, me1, me2;
        Calls expected;
    };
    const std::vector<Case> cases = {
        {"nothing locked out", false, false, false, {half, me1, me2}},
        {"the program bank locked out", true, false, false, {me1, me2}},
        {"M/E 1 locked out", false, true, false, {half, me2}},
        {"M/E 2 locked out", false, false, true, {half, me1}},
        {"every bank locked out", true, true, true, {}},
    };
    for (const Case& c : cases) {
        vars->SetPGMLockedOut(c.pgm);
        vars->SetME1LockedOut(c.me1);
        vars->SetME2LockedOut(c.me2);
        recorder.Clear();
        LEDTaskThread::UpdateFaderLEDs(*GetPanelMgr(), *hub, settings, vars.get());
        EXPECT_EQ(recorder.Calls(), c.expected) << c.name;
    }
}

} // namespace
