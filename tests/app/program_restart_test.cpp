// The program started twice in one process, one run after the other: the second run connects and works like the
// first, and each shutdown takes back the panel's observer registrations; the GUI's bridge stays with the frame root.
#include "ProgramPageSession.h"

#include "frame/CtrlHandler.h"
#include "frame/Frame.h"
#include "link/ControllerGlobals.h"
#include "live/FME.h"
#include "live/HME.h"
#include "live/MECard.h"
#include "live/MVCard.h"
#include "live/StillStoreMgr.h"
#include "panel/CtrlMain.h"
#include "panel/HWPanel.h"
#include "panel/HalfMixerTBarPanel.h"
#include "support/RecordingGui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Subjects that the panel sections, the tally and GPIO managers and the GUI's bridge follow.
int FollowedCount(Frame& frame) {
    auto* handler = dynamic_cast<CtrlHandler*>(frame.GetCtrlHandler());
    MECard& card = frame.GetMECard();
    const std::vector<FrameSubjectInterface*> subjects = {&frame,
                                                          handler,
                                                          &handler->GetHMEHandler(),
                                                          handler->GetMEHandler(0),
                                                          handler->GetMEHandler(1),
                                                          &handler->GetBusHandler(),
                                                          &handler->GetCustomHandler(),
                                                          &handler->GetMemoryHandler(),
                                                          frame.GetGPIOSubject(),
                                                          card.GetHME(),
                                                          card.GetHME()->GetBG(),
                                                          card.GetFME(0)->GetBG()->GetPSTSrc(),
                                                          card.GetFME(1)->GetKey(1),
                                                          frame.GetMVCard(),
                                                          frame.GetStillStoreMgr()};
    int count = 0;
    for (FrameSubjectInterface* subject : subjects)
        count += subject->GetObserverCount();
    return count;
}

bool IsCut(const std::string& document) {
    return document.find("<Cut") != std::string::npos;
}

TEST(ProgramRestart, aSecondRunInTheSameProcessWorksLikeTheFirstAndEachShutdownLeavesTheModel) {
    // The frame root lives for the whole process; the program builds it on its first start.
    EnableFrameMain();
    Frame* frame = GetFrame();
    ASSERT_NE(frame, nullptr);
    const int followedBefore = FollowedCount(*frame);
    const int refusedBefore = FrameSubjectInterface::GetRefusedRegistrationCount();
    int followedAfterFirstRun = -1;
    for (int run = 1; run <= 2; ++run) {
        {
            ProgramPageSession session;
            ASSERT_TRUE(session.start()) << "run " << run;
            EXPECT_GT(FollowedCount(*frame), followedBefore) << "run " << run;
            EXPECT_EQ(FrameSubjectInterface::GetRefusedRegistrationCount(), refusedBefore) << "run " << run;
            CtrlMain* hub = GetCtrlMainMgr();
            ASSERT_NE(hub, nullptr);
            ASSERT_NE(GetHWPanel(), nullptr) << "run " << run;
            EXPECT_EQ(GetHWPanel()->GetCtrlMainObject(), hub) << "run " << run;

            // The panel's CUT reaches the frame on the command link.
            session.frame().ClearReceived();
            hub->ButtonEvent(0, HalfMixerTBarPanel::kCut, BUTTON_PRESSED, 0);
            hub->ButtonEvent(0, HalfMixerTBarPanel::kCut, BUTTON_RELEASED, 0);
            EXPECT_TRUE(session.waitForCommand(IsCut).has_value()) << "run " << run;
        }
        // What is left after a run is the bridge's registrations, the same after every run.
        const int followed = FollowedCount(*frame);
        EXPECT_GE(followed, followedBefore) << "after run " << run;
        if (run == 1)
            followedAfterFirstRun = followed;
        EXPECT_EQ(followed, followedAfterFirstRun) << "after run " << run;
        EXPECT_EQ(GetCtrlMainMgr(), nullptr);
    }

    // The bridge was never taken off the frame root: with a GUI and a panel hub in place again, the frame's events
    // reach the GUI without a new registration.
    RecordingGui gui;
    CtrlMain hub;
    SetCtrlMainMgr(&hub);
    frame->SetFrameSWVersion("restart check");
    SetCtrlMainMgr(nullptr);
    EXPECT_EQ(gui.changes, (std::vector<GuiChange>{{"Frame", "Ver", "restart check"}}));
}

} // namespace
