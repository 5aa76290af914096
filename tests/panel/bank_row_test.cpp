#include "HalfRig.h"

#include "foundation/SystemVars.h"
#include "frame/CtrlHandler.h"
#include "foundation/DataLabels.h"
#include "frame/FrameSettings.h"
#include "panel/BankRow.h"
#include "panel/MixerEffectMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using bankRowStrings = std::vector<std::string>;

void bankRowNoSleep(std::chrono::milliseconds) {}

// M/E 1 and the half M/E side by side over one panel and frame: the model events both bank rows take are checked on
// both with the same table (buttons 1 to 4 on crosspoint inputs 47, 21, 27 and 19). The cases of a table run in
// order on the same rows.
class BankRows : public HalfRig {
protected:
    void SetUp() override {
        HalfRig::SetUp();
        GetSystemVars()->SetME1LockedOut(false);
        GetFrameSettings()->SetMELockMode(MODE_OFF);
        meMgr = std::make_unique<MixerEffectMgr>(bankRowNoSleep);
        meMgr->RegisterObservers();
        ClearAll();
    }
    void TearDown() override {
        meMgr.reset();
        HalfRig::TearDown();
    }

    struct Side {
        const char* name;
        BankRow& row;
        std::string panel;        // the event's panel type and instance
        std::string previewLamps; // the prefix of the preview row's lamps
    };
    std::vector<Side> Sides() {
        return {{"M/E 1", meMgr->GetRow(0), "1 0 ", "lamp me 0 1 "}, {"half M/E", Row(), "0 0 ", "lamp hme 0 15 "}};
    }
    void ClickProgram(int button) {
        meMgr->ButtonEvent(0, static_cast<eMixerObj>(0), BUTTON_PRESSED, button);
        meMgr->ButtonEvent(0, static_cast<eMixerObj>(0), BUTTON_RELEASED, button);
    }
    // The preview row's lamps sent, as "<button> <colour> <mode>".
    bankRowStrings PreviewLamps(const Side& side) {
        bankRowStrings lamps;
        for (const std::string& lamp : recorder.Calls(side.previewLamps))
            lamps.push_back(lamp.substr(side.previewLamps.size()));
        return lamps;
    }

    std::unique_ptr<MixerEffectMgr> meMgr;
};

TEST_F(BankRows, previewReportsLightTheMatchingButtonOnBothKindsOfRow) {
    const struct {
        const char* name;
        int event;
        std::string text; // after the panel type and instance
        bool other;       // the event names the other instance
        int meAnswer;
        int halfAnswer;
        bankRowStrings lamps; // the preview row's lamps sent, in order
        int lastButton;       // the preview's last button afterwards
    } cases[] = {
        {"a crosspoint on button 3", CtrlPanelEvents::kEventBGSrcXPT, "27", false, SYS_OK, SYS_OK,
         {"3 255,0,195,0 0"}, 3},
        {"a crosspoint on no button: the lit button goes out", CtrlPanelEvents::kEventBGSrcXPT, "99", false, SYS_OK,
         SYS_OK, {"3 255,8,5,0 0"}, BUTTON_IDX_NONE},
        {"another instance's crosspoint", CtrlPanelEvents::kEventBGSrcXPT, "27", true, SYS_OK, SYS_OK, {},
         BUTTON_IDX_NONE},
        {"a test pattern", CtrlPanelEvents::kEventBGSrcTP, "2", false, SYS_OK, SYS_OK, {}, BUTTON_IDX_NONE},
        // The M/E rows answer a short or foreign matte report as missing; the half M/E ignores it.
        {"a short matte report", CtrlPanelEvents::kEventBGSrcMatte, "16 128", false, SYS_MISSING_IF, SYS_OK, {},
         BUTTON_IDX_NONE},
        {"another instance's matte", CtrlPanelEvents::kEventBGSrcMatte, "16 128 128 0", true, SYS_MISSING_IF, SYS_OK,
         {}, BUTTON_IDX_NONE},
        {"an out-of-range background arm", CtrlPanelEvents::kEventBGArm, "2", false, SYS_RANGE, SYS_RANGE, {},
         BUTTON_IDX_NONE},
    };
    for (const auto& c : cases) {
        for (const Side& side : Sides()) {
            SCOPED_TRACE(std::string(side.name) + ": " + c.name);
            side.row.SetPVWLastBtn(BUTTON_IDX_NONE);
            ClearAll();
            std::string panel = side.panel;
            if (c.other)
                panel[2] = '1';
            const int answer = SectionEvent(side.row, c.event, panel + c.text);
            EXPECT_EQ(answer, &side.row == &Row() ? c.halfAnswer : c.meAnswer);
            EXPECT_EQ(PreviewLamps(side), c.lamps);
            EXPECT_EQ(side.row.GetPVWLastBtn(), c.lastButton);
            EXPECT_TRUE(Docs().empty()) << "a report sends nothing to the frame";
        }
    }
}

TEST_F(BankRows, armingTheBackgroundSendsTheLitPreviewAndDisarmingSendsTheProgram) {
    for (const Side& side : Sides()) {
        SCOPED_TRACE(side.name);
        // Program on button 2 (21), then the preview shown on button 4 (19).
        if (&side.row == &Row())
            Click(HalfMixer::kProgramRow, 2);
        else
            ClickProgram(2);
        SectionEvent(side.row, CtrlPanelEvents::kEventBGSrcXPT, side.panel + "19");
        ClearAll();
        SectionEvent(side.row, CtrlPanelEvents::kEventBGArm, side.panel + "1");
        EXPECT_EQ(Values(DL_XPTInput), bankRowStrings{"19"}) << "arming sends the lit preview";
        ClearAll();
        SectionEvent(side.row, CtrlPanelEvents::kEventBGArm, side.panel + "0");
        EXPECT_EQ(Values(DL_XPTInput), bankRowStrings{"21"}) << "disarming sends the program as the preview";
        EXPECT_EQ(side.row.GetBGARMMode(), 0);
    }
}

} // namespace
