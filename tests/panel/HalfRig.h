#pragma once

#include "MixerRig.h"

#include "foundation/SystemVars.h"
#include "frame/FrameSettings.h"
#include "frame/SlotTranslation.h"
#include "live/BusTranslator.h"
#include "model/Key.h"
#include "panel/HalfMixer.h"
#include "panel/HalfMixerMgr.h"

#include <memory>
#include <string>
#include <vector>

// The half M/E over the recording panel and the fake frame, following the model as in the program (the local echo
// of each command comes back as events). Buttons 1 to 4 of the bus map are on crosspoint inputs 47, 21, 27 and 19,
// button 11 on 5, the extra buttons 61, 62 and 71 on 33, 34 and 35 (linear-key fill of button 1: 23); everything else
// is unassigned. The transition section's hold timers wait for the test. The half M/E section's events are logged as
// "hme:<event> <text>".
class HalfRig : public MixerRig {
protected:
    void SetUp() override {
        MixerRig::SetUp();
        CtrlBusElement none;
        none.InitToUnassigned();
        for (int button = 0; button < 74; ++button) {
            for (bool left : {true, false}) {
                GetBusTranslator()->SetInputInfo(button, none, false, left);
                GetBusTranslator()->SetLinearKeyFillInputInfo(button, none, false, left);
            }
        }
        const std::pair<int, int> inputs[] = {{1, 47}, {2, 21},  {3, 27},  {4, 19},
                                              {11, 5}, {61, 33}, {62, 34}, {71, 35}};
        for (const auto& [button, input] : inputs)
            GetBusTranslator()->SetInputInfo(button, Xpt(input), false, true);
        GetBusTranslator()->SetLinearKeyFillInputInfo(1, Xpt(23), false, true);
        GetSystemVars()->SetPGMLockedOut(false);
        handler->GetHMEHandler().RegisterObserver(&hmeLog);
        mgr = std::make_unique<HalfMixerMgr>(gate.Sleep());
        mgr->RegisterObservers();
        SectionEvent(Row().GetTransitionSection(), 0, "127.0.0.1 1");
        ClearAll();
    }
    void TearDown() override {
        gate.Open();
        mgr.reset();
        handler->GetHMEHandler().UnRegisterObserver(&hmeLog);
        GetSystemVars()->SetPGMLockedOut(false);
        MixerRig::TearDown();
    }

    static CtrlBusElement Xpt(int input) {
        CtrlBusElement source;
        source.InitToXPTInput("S" + std::to_string(input), static_cast<XPTInput>(input), MODULE_NONE);
        return source;
    }
    HalfMixer& Row() { return mgr->GetRow(); }
    static eHalfMixerObj Obj(int object) { return static_cast<eHalfMixerObj>(object); }
    int Press(int object, int button) { return mgr->ButtonEvent(0, Obj(object), BUTTON_PRESSED, button); }
    int Release(int object, int button) { return mgr->ButtonEvent(0, Obj(object), BUTTON_RELEASED, button); }
    int Click(int object, int button) {
        const int result = Press(object, button);
        Release(object, button);
        return result;
    }
    int Event(int event, const std::string& text) { return SectionEvent(Row(), event, text); }
    // The half M/E section's events of one number, their texts only.
    std::vector<std::string> HMEEvents(int event) {
        std::vector<std::string> found;
        const std::string prefix = "hme:" + std::to_string(event) + " ";
        for (const std::string& e : events)
            if (e.rfind(prefix, 0) == 0)
                found.push_back(e.substr(prefix.size()));
        return found;
    }
    eLEDValue Shift(int object) {
        eLEDValue value = LED_DARK;
        Row().GetShiftBtnValue(Obj(object), &value);
        return value;
    }
    // Holds DSK ARM long enough for its menu: the lower row shows the DSK bus. The hold counts only while the DSK
    // changes in the next transition, so it is set to come on first.
    void HoldDSKArm() {
        GetKeySettingPointer(BANK_PGM, 0, GetFrameSettings())->SetPSTMode(1);
        SectionEvent(Row().GetTransitionSection(), 141, "0 0 0 1 0");
        Event(141, "0 0 0 1 0");
        Press(HalfMixerTBarPanel::kDSKArm, 0);
        // A timer still waiting from an earlier hold takes the press as a restart: its first tick is skipped.
        const std::size_t menus = gui.menus.size();
        for (int tick = 0; tick < 2 && gui.menus.size() == menus; ++tick)
            Row().GetTransitionSection().ButtonHeldEvent(HOLD_BTN_DSK, 0);
    }

    TaggedLog hmeLog{"hme", events};
    TransitionTimerGate gate;
    std::unique_ptr<HalfMixerMgr> mgr;
};
