/*
 * Registers the bridge with the subjects of a real Frame and checks whose observer lists it ends
 * up on. Registration gives no result to test, so the cases read it from two sides: the refusals
 * printed on standard output, and whether the bridge can be taken off a subject's list. Each case
 * that needs a frame builds its own before registering, since without one registration does
 * nothing, and the frame owns the subjects the case then asks.
 */
#include "bridge/MenuCtrlInterface.h"
#include "frame/CtrlHandler.h"
#include "frame/Frame.h"
#include "live/DSKInput.h"
#include "live/FME.h"
#include "live/HME.h"
#include "live/UIChannel.h"
#include "live/UOChannel.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace {

// Registration prints its refusals on standard output, without a line end.
std::string RegisterCapturingStdout() {
    // gtest allows one capture of standard output at a time, so a caller must not have its own
    // open here.
    testing::internal::CaptureStdout();
    GetMenuCtrlInterface()->RegisterObservers();
    return testing::internal::GetCapturedStdout();
}

// The search goes on behind each match, so overlapping matches count once. The part must not be
// empty, or the search would stay at the same place and not end.
int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// Whether the bridge is on the subject's list; it is taken off again, as each check is the case's last word on
// that subject.
bool Follows(FrameSubjectInterface* subject) {
    // A null subject counts as not followed, so a missing object fails a check that expects the
    // bridge on its list.
    return subject != nullptr && subject->UnRegisterObserver(GetMenuCtrlInterface());
}

// Does nothing with an event; it is there to take up places on a subject's list.
struct Silent : FrameObserverInterface {
    int ObserverUpdate(eFrameListenerEvent, char*) override { return 0; }
};

// Only the fixed wording of each message; Count looks for it anywhere in the printed text.
constexpr const char* kDuplicate = "RegisterObserver: catch duplicate";
constexpr const char* kFull = "Error! RegisterObserver: Reach max observer";

TEST(ObserverRegistration, withoutAFrameNothingHappens) {
    // The case proves something only while no Frame is alive, so it stops here if one is.
    ASSERT_EQ(GetFrame(), nullptr);
    EXPECT_EQ(RegisterCapturingStdout(), "");
}

// The one bridge is the global object, there before anything asks for it.
TEST(ObserverRegistration, theBridgeIsTheGlobalInstance) {
    EXPECT_EQ(GetMenuCtrlInterface(), &pMenuCtrl);
}

TEST(ObserverRegistration, aSecondCallChangesNoListAndReportsEachSubjectOnce) {
    auto frame = std::make_unique<Frame>();
    // A silent first call shows that no subject is registered twice within one pass and that no
    // list is full.
    EXPECT_EQ(RegisterCapturingStdout(), "");
    const int observers = frame->GetObserverCount();
    const std::string again = RegisterCapturingStdout();
    EXPECT_EQ(frame->GetObserverCount(), observers);
    EXPECT_EQ(Count(again, kFull), 0);
    // Every subject of the fixed order but the multiviewer's, which registers through the card itself.
    testing::internal::CaptureStdout();
    // The bridge is already on the multiviewer's lists, so this call is refused for each of them,
    // and counting the refusals gives the multiviewer's share of the second call's output.
    frame->GetMVCard()->RegisterAllObserver(GetMenuCtrlInterface());
    const int multiviewer = Count(testing::internal::GetCapturedStdout(), kDuplicate);
    // With a share of zero the sum below would hold without the multiviewer having been registered
    // at all.
    EXPECT_GT(multiviewer, 0);
    // The 818 are the refusals from the subjects outside the multiviewer. Registering one subject
    // more or fewer changes this number, and it has to be updated along with the registration.
    EXPECT_EQ(Count(again, kDuplicate), 818 + multiviewer);
    EXPECT_EQ(again.find('\n'), std::string::npos);
}

TEST(ObserverRegistration, followsWhatTheGuiShowsAndNotTheRest) {
    auto frame = std::make_unique<Frame>();
    RegisterCapturingStdout();
    MECard& me = frame->GetMECard();
    HME* hme = me.GetHME();
    FME* fme = me.GetFME(1);
    UIChannel* channel = frame->GetUICard(0)->GetUIChannel(1);
    UOChannel* output = frame->GetUOCard(2)->GetUOChannel(1);
    // The frame hands out its handler by a more general type, and the M/E handlers are reached
    // through CtrlHandler; the cast gives null if the object is of another type.
    auto* handler = dynamic_cast<CtrlHandler*>(frame->GetCtrlHandler());
    ASSERT_NE(handler, nullptr);
    // The labels count from 1 where the calls count from 0: "M/E 2 key 2" is GetFME(1) and
    // GetKey(1). The colour and source buckets keep their index as it is.
    const std::pair<const char*, FrameSubjectInterface*> followed[] = {
        {"M/E card", &me},
        {"M/E card status", me.GetCard()},
        {"system card", &frame->GetSystemCard()},
        {"colour bucket 10", &frame->GetBuckets().GetColorBuckets().GetColorBucket(10)},
        {"fade to black", hme->GetFTB()},
        {"DSK first video colour", hme->GetDSK()->GetExtFillVideoColor()},
        {"DSK input", hme->GetDSK()->GetDSKInput()},
        {"M/E 2 key 2", fme->GetKey(1)},
        {"M/E 2 colour", fme->GetME()->GetWipeEdgeColor()},
        {"native input crop", frame->GetNICard(3)->GetNativeInput(7)->GetCrop()},
        {"SDI universal input window", &channel->GetSDIInput().GetUniversalInput().GetPIP()},
        {"HD15 input", &channel->GetHD15Input()},
        {"M/E aux 6 mixer", me.GetAUX(5)->GetAuxMixer()},
        {"DVE shadow colour", frame->GetDVECard(1)->GetDVEChannel(1)->GetDVEEffect()->GetKeyFrame(1)->GetShadow()->GetColor()},
        {"NAC card status", &frame->GetNACard(2)->GetCard()},
        {"NAC aux 8 source", frame->GetNACard(2)->GetAUX(7)->GetAuxSrc()},
        {"output channel video colour", output->GetOutput()->GetVideoColor()},
        {"source bucket 74", &frame->GetBuckets().GetSrcBuckets().GetSrcBucket(74)},
        {"frame", frame.get()},
        {"native format", &frame->GetVideoFormat()},
        {"M/E 2 handler", handler->GetMEHandler(1)},
        {"video reference", &frame->GetSystemCard().GetVidRef()},
        {"widescreen 3", frame->GetWidescreen(2)},
        {"still buffer 3", frame->GetStillStoreMgr()->GetStillBuffer(2)},
    };
    // Each check takes the bridge off the list, so a subject entered twice above would fail the
    // second time.
    for (const auto& [name, subject] : followed)
        EXPECT_TRUE(Follows(subject)) << name;
    // Mostly neighbours or owners of followed subjects, such as the M/E aux bus whose mixer is
    // followed, so that registering a whole branch by mistake would show.
    const std::pair<const char*, FrameSubjectInterface*> notFollowed[] = {
        {"half M/E", hme},
        {"full M/E", fme},
        {"background", hme->GetBG()},
        {"key alpha source", fme->GetKey(0)->GetAlphaSrc()},
        {"M/E aux bus", me.GetAUX(0)},
        {"aux preview source", me.GetAUX(0)->GetPvwSrc()},
        {"DSK second video colour", hme->GetDSK()->GetSavedExtFillVideoColor()},
        {"SDI input", &channel->GetSDIInput()},
        {"saved DVI input", &channel->GetSavedDVIInput()},
        {"DVE card", frame->GetDVECard(0)},
        {"output channel second source", output->GetPvwSrc()},
        {"GPIO", &frame->GetSystemCard().GetGPIO()},
    };
    for (const auto& [name, subject] : notFollowed)
        EXPECT_FALSE(Follows(subject)) << name;
}

// A full list is refused with its message, and the subjects after it are still registered.
TEST(ObserverRegistration, aFullSubjectIsReportedAndTheNextOneStillRegistered) {
    auto frame = std::make_unique<Frame>();
    SystemCard& systemCard = frame->GetSystemCard();
    // As many observers as a list can hold, so the bridge finds no place left on the system card.
    std::array<Silent, FrameSubjectInterface::kMaxObservers> others;
    for (Silent& other : others)
        systemCard.RegisterObserver(&other);
    const std::string printed = RegisterCapturingStdout();
    // Comparing the whole output shows that the message came exactly once and that no other
    // subject refused the bridge.
    EXPECT_EQ(printed, kFull);
    EXPECT_FALSE(Follows(&systemCard));
    EXPECT_TRUE(Follows(&frame->GetBuckets().GetColorBuckets().GetColorBucket(0)));
    // The observers are destroyed before the frame, being declared after it, so they are taken off
    // first and the card keeps no pointers to them.
    for (Silent& other : others)
        systemCard.UnRegisterObserver(&other);
}

} // namespace
