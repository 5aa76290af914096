// Which model subjects each panel section follows: a section that misses a subject keeps stale lamps without any
// other sign, so every section's list is checked against the subjects whose events it handles.
#include "MixerRig.h"

#include "foundation/SystemVars.h"
#include "live/AUXOut.h"
#include "live/AuxMixer.h"
#include "live/BG.h"
#include "live/Buckets.h"
#include "live/DSK.h"
#include "live/DVECard.h"
#include "live/DVEChannel.h"
#include "live/FME.h"
#include "live/HME.h"
#include "live/Key.h"
#include "live/KeyFrame.h"
#include "live/MECard.h"
#include "live/NACard.h"
#include "live/NICard.h"
#include "live/NativeInput.h"
#include "live/SrcBuckets.h"
#include "live/UICard.h"
#include "live/UOCard.h"
#include "live/UOChannel.h"
#include "live/UIChannel.h"
#include "panel/AuxPanel.h"
#include "panel/CustomPanelMgr.h"
#include "panel/HalfMixer.h"
#include "panel/HalfMixerMgr.h"
#include "panel/HalfMixerTBarPanel.h"
#include "panel/MixEffectTBarPanel.h"
#include "panel/MemoryPanel.h"
#include "panel/MixerEffectMgr.h"
#include "panel/TallyMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Given to sections in place of a real sleep; it returns at once, so a timer built with it costs
// the tests no time.
void registrationNoSleep(std::chrono::milliseconds) {}

// Every panel section over one frame model, each registered as the hub registers it.
class SectionRegistration : public MixerRig {
protected:
    void SetUp() override {
        MixerRig::SetUp();
        // The lock-outs live in system variables reached through a global function, so they are
        // set here and not taken from whatever ran earlier.
        GetSystemVars()->SetME1LockedOut(false);
        GetSystemVars()->SetME2LockedOut(false);
        GetSystemVars()->SetPGMLockedOut(false);
        rows = std::make_unique<MixerEffectMgr>(registrationNoSleep);
        // This section alone gets the gate's sleep instead of the one that returns at once, which
        // is why TearDown has to deal with the gate.
        half = std::make_unique<HalfMixerMgr>(gate.Sleep());
        aux = std::make_unique<AuxPanel>(0, registrationNoSleep);
        custom = std::make_unique<CustomPanelMgr>();
        keypad = std::make_unique<MemoryPanel>(0, registrationNoSleep);
        // Registration attaches the sections to subjects of the rig's frame and controller, so
        // MixerRig::SetUp has to run before it.
        rows->RegisterObservers();
        half->RegisterObservers();
        aux->RegisterObservers();
        custom->RegisterObservers();
        keypad->RegisterObservers();
        // The tally manager comes from a global function and is not owned by the fixture, so
        // TearDown has no reset for it.
        GetTallyMgr()->RegisterObservers();
    }
    void TearDown() override {
        // The gate opens first, so that no timer of the half section is still held in its sleep
        // when that section is destroyed. The sections then go in reverse order of their creation,
        // and before the rig whose subjects they observe.
        gate.Open();
        keypad.reset();
        custom.reset();
        aux.reset();
        half.reset();
        rows.reset();
        MixerRig::TearDown();
    }

    // Declared ahead of the sections: members are destroyed in reverse order, so the gate outlives
    // the section that sleeps through it.
    TransitionTimerGate gate;
    std::unique_ptr<MixerEffectMgr> rows;
    std::unique_ptr<HalfMixerMgr> half;
    std::unique_ptr<AuxPanel> aux;
    std::unique_ptr<CustomPanelMgr> custom;
    std::unique_ptr<MemoryPanel> keypad;
};

// One question to the model: is this observer on that subject's list? The two texts serve only the
// failure message.
struct Pair {
    const char* section;
    FrameObserverInterface* observer;
    const char* subject;
    FrameSubjectInterface* followed;
};

// Whether the section is on the subject's list; it is taken off, so each pair is asked once.
bool Follows(const Pair& p) {
    // The result of the removal is the answer: it succeeds only for an observer that was on the
    // list. A null subject counts as not followed, so a missing one fails its pair instead of
    // crashing the test.
    return p.followed != nullptr && p.followed->UnRegisterObserver(p.observer);
}

// Works in two passes over the same registrations: first the pairs that must be there, then those
// that must not. Both ask through Follows, which changes the lists, so the order and the choice of
// pairs matter.
TEST_F(SectionRegistration, eachSectionFollowsTheSubjectsWhoseEventsItHandles) {
    Frame& f = *frame;
    MECard& card = f.GetMECard();
    HME* hme = card.GetHME();
    FME* me1 = card.GetFME(0);
    FME* me2 = card.GetFME(1);
    Key* dskKey = hme->GetDSK()->GetKey();
    UIChannel* channel = f.GetUICard(4)->GetUIChannel(1);
    // The wanted DVE pairs use card 1, channel 0, while M/E 1's unwanted ones use card 0, channel
    // 1.
    DVEEffect* effect = f.GetDVECard(1)->GetDVEChannel(0)->GetDVEEffect();
    MixerEffect* row1 = &rows->GetRow(0);
    MixerEffect* row2 = &rows->GetRow(1);
    HalfMixer* halfRow = &half->GetRow();
    TallyMgr* tally = GetTallyMgr();
    // Transition and custom sections are observers in their own right, so their pairs name them
    // and not the row they belong to. A row follows its own M/E in depth, but of the other M/E it
    // needs the sources and keys: M/E 1 follows M/E 2's program source, yet not its background.
    const Pair pairs[] = {
        {"M/E 1", row1, "frame", &f},
        {"M/E 1", row1, "a native input's input", f.GetNICard(3)->GetNativeInput(7)->GetInput()},
        {"M/E 1", row1, "a universal channel", channel},
        {"M/E 1", row1, "its HD15 input", &channel->GetHD15Input()},
        {"M/E 1", row1, "own M/E", me1},
        {"M/E 1", row1, "own transition", me1->GetME()},
        {"M/E 1", row1, "own background", me1->GetBG()},
        {"M/E 1", row1, "own preset source", me1->GetBG()->GetPSTSrc()},
        {"M/E 1", row1, "own key 2", me1->GetKey(1)},
        {"M/E 1", row1, "own key 2 fill", me1->GetKey(1)->GetFillSrc()},
        {"M/E 1", row1, "other program source", me2->GetBG()->GetPGMSrc()},
        {"M/E 1", row1, "other key 1", me2->GetKey(0)},
        {"M/E 1", row1, "half preset source", hme->GetBG()->GetPSTSrc()},
        {"M/E 1", row1, "DSK", hme->GetDSK()},
        {"M/E 1", row1, "DSK key", dskKey},
        {"M/E 1", row1, "fade to black", hme->GetFTB()},
        {"M/E 1", row1, "controller", handler},
        {"M/E 1", row1, "controller other M/E", handler->GetMEHandler(1)},
        {"M/E 1", row1, "controller half M/E", &handler->GetHMEHandler()},
        {"M/E 1", row1, "controller bus", &handler->GetBusHandler()},
        {"M/E 1", row1, "DVE key frame 1 source", effect->GetKeyFrame(0)->GetSrc()},
        {"M/E 1", row1, "DVE key frame 2 source", effect->GetKeyFrame(1)->GetSrc()},
        {"M/E 2", row2, "own M/E section", handler->GetMEHandler(1)},
        {"M/E 2", row2, "own key 1 alpha", me2->GetKey(0)->GetAlphaSrc()},
        {"M/E 2", row2, "DSK key", dskKey},
        {"M/E manager", rows.get(), "controller custom", &handler->GetCustomHandler()},
        {"M/E 1 transition", &row1->GetTransitionSection(), "DVE key frame", effect->GetKeyFrame(1)},
        {"M/E 1 transition", &row1->GetTransitionSection(), "own key 1 alpha", me1->GetKey(0)->GetAlphaSrc()},
        {"M/E 1 custom", &row1->GetCustomSection(), "controller custom", &handler->GetCustomHandler()},
        {"half M/E", halfRow, "a native input's input", f.GetNICard(0)->GetNativeInput(0)->GetInput()},
        {"half M/E", halfRow, "DSK key", dskKey},
        {"half M/E", halfRow, "DSK fill", dskKey->GetFillSrc()},
        {"half M/E", halfRow, "DVE key frame", effect->GetKeyFrame(1)},
        {"half M/E", halfRow, "its source", effect->GetKeyFrame(1)->GetSrc()},
        {"half transition", &halfRow->GetTransitionSection(), "DVE channel", f.GetDVECard(1)->GetDVEChannel(0)},
        {"half transition", &halfRow->GetTransitionSection(), "DVE effect", effect},
        {"half transition", &halfRow->GetTransitionSection(), "DVE key frame source", effect->GetKeyFrame(1)->GetSrc()},
        {"half transition", &halfRow->GetTransitionSection(), "DSK key", dskKey},
        {"aux", aux.get(), "M/E aux 6 mixer", card.GetAUX(5)->GetAuxMixer()},
        {"aux", aux.get(), "source bucket 74", &f.GetBuckets().GetSrcBuckets().GetSrcBucket(74)},
        {"aux", aux.get(), "an output converter's channel", f.GetUOCard(2)->GetUOChannel(1)},
        {"aux", aux.get(), "an aux-output card", &f.GetNACard(1)->GetCard()},
        {"memory keypad", keypad.get(), "controller memory", &handler->GetMemoryHandler()},
        {"custom", custom->GetPanel(), "controller", handler},
        {"tally", tally, "M/E 2 key 2", me2->GetKey(1)},
        {"tally", tally, "DSK key", dskKey},
        {"tally", tally, "half program source", hme->GetBG()->GetPGMSrc()},
        {"tally", tally, "controller M/E 2", handler->GetMEHandler(1)},
    };
    // EXPECT keeps the loop going, so one run names each missing registration. Afterwards the
    // sections are off these lists and no longer hear from those subjects; the next test gets a
    // new set from SetUp.
    for (const Pair& p : pairs)
        EXPECT_TRUE(Follows(p)) << p.section << " follows " << p.subject;

    // Subjects that raise nothing a section handles: following them hides a missing registration elsewhere.
    DVEChannel* dveChannel = f.GetDVECard(0)->GetDVEChannel(1);
    // No pair here may repeat one from the table above: that one has already been taken off its
    // list and would answer false whatever the section registered. The half transition, for
    // example, is asked about key frame 0 itself, after key frame 1's source above.
    const Pair strangers[] = {
        {"M/E 1", row1, "a native input", f.GetNICard(3)->GetNativeInput(7)},
        {"M/E 1", row1, "a DVE channel", dveChannel},
        {"M/E 1", row1, "a DVE effect", dveChannel->GetDVEEffect()},
        {"M/E 1", row1, "a DVE key frame", dveChannel->GetDVEEffect()->GetKeyFrame(0)},
        {"M/E 1", row1, "other background", me2->GetBG()},
        {"M/E 1", row1, "other key 1 alpha", me2->GetKey(0)->GetAlphaSrc()},
        {"M/E 1", row1, "half background", hme->GetBG()},
        {"half M/E", halfRow, "a native input", f.GetNICard(0)->GetNativeInput(0)},
        {"half transition", &halfRow->GetTransitionSection(), "DVE key frame", effect->GetKeyFrame(0)},
        {"tally", tally, "DSK", hme->GetDSK()},
    };
    for (const Pair& p : strangers)
        EXPECT_FALSE(Follows(p)) << p.section << " does not follow " << p.subject;
}

// The row's mirrors are filled only by the real subjects: a DSK whose fill is M/E 1's output, with the DSK fill lamp
// red, puts M/E 1 on air.
TEST_F(SectionRegistration, aDSKFillOnMEOneWithItsLampRedPutsMEOneOnAir) {
    // The starting point: with nothing of M/E 1 on air its button is amber, so the later red can
    // only come from the steps below.
    EXPECT_EQ(rows->GetProgramBusActiveBtnValue(0), LED_AMBER);
    CtrlBusElement black;
    black.InitToBlack();
    CtrlBusElement meOne;
    // Crosspoint 53 is M/E 1's output, the same number the tally tests use for a re-entered M/E 1.
    meOne.InitToXPTInput("M/E 1", static_cast<XPTInput>(53), MODULE_NONE);
    // Key 0 of the half mixer is the DSK; black is passed first and M/E 1 second, as the fill. A
    // negative result means the source was refused, and the lamp checks after it would then say
    // nothing, hence ASSERT.
    ASSERT_GE(GetFrameComm()->HandleSetKeySourceMECard(HALF_MIXER_PANEL, 0, 0, black.ToFrameInput(),
                                                       meOne.ToFrameInput(), true, true, nullptr),
              0);
    EXPECT_EQ(rows->GetProgramBusActiveBtnValue(0), LED_AMBER) << "the DSK fill lamp is not red yet";
    // The lamp change goes in at the frame, not at the row, so the row can learn of it only
    // through the subjects it registered with.
    frame->KeyFillBusLEDValue(HALF_MIXER_PANEL, 0, 0, LED_RED);
    EXPECT_EQ(rows->GetProgramBusActiveBtnValue(0), LED_RED);
    EXPECT_EQ(rows->GetProgramBusActiveBtnValue(1), LED_AMBER) << "M/E 2 feeds nothing on air";
}

} // namespace
