/*
 * Checks which parts of a memory register a Preset object offers for a store or a recall, and how
 * choices made on one object hold or move to another. Tests set up aux outputs and card states
 * through the fixture, build a register object, then compare its states, often flattened to
 * strings so that a whole set is checked at once. A Preset does not follow card changes by itself
 * here: after changing a card or an assignment, a test calls HandleAUXCardOrMixerStateChange
 * before it expects withdrawn or newly offered auxes. PresetCopyEnables adds a source object with
 * a distinct pattern of choices.
 */
#include "MemoryRig.h"

#include "memory/Preset.h"
#include "model/Card.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace memory_rig;
using States = std::vector<std::string>;

constexpr int kReg = 7;
constexpr int kAll = Preset::kAuxAll;
// The values the enable getters return, spelled out here so that the strings in the expectations
// can be read: "0:2,1" is aux 0 with its source on and its rate offered but off.
constexpr int kUnavailable = 0;
constexpr int kOff = 1;
constexpr int kOn = 2;

// Every state a register object offers, one "group entry=state[/text]" each, and the description.
States Dump(const Preset& p) {
    States out;
    const auto add = [&](const std::string& group, int count, const std::function<int(int)>& state,
                         const std::function<QString(int)>& text = {}) {
        // The bound is inclusive because index count is the group's all-entries state, so the M/E
        // groups also report entry kMEEntries. A group without a text getter leaves the
        // std::function empty, which tests false and drops the "/text" part.
        for (int e = 0; e <= count; ++e)
            out.push_back(group + " " + std::to_string(e) + "=" + std::to_string(state(e)) +
                          (text ? "/" + text(e).toStdString() : ""));
    };
    for (int me = 0; me < 2; ++me)
        add("ME" + std::to_string(me), Preset::kMEEntries, [&](int e) { return p.GetFMEEnables(e, me); });
    add("HME", Preset::kHMEEntries, [&](int e) { return p.GetHMEEnables(e, 0); });
    add(
        "SYS", Preset::kSYSEntries, [&](int e) { return p.GetSYSEnables(e); },
        [&](int e) { return p.GetSYSEnablesString(e); });
    add(
        "DVE", Preset::kDVEEntries, [&](int e) { return p.GetDVEEnables(e); },
        [&](int e) { return p.GetDVEEnablesString(e); });
    add("Cust", Preset::kCustEntries, [&](int e) { return p.GetCustEnables(e); });
    add("Still", Preset::kStillEntries, [&](int e) { return p.GetStillEnables(e); });
    // The auxes pass kAuxes - 1 to undo that inclusive bound: their all-entries index is kAll, not
    // the one after the last aux, and it is added by hand below.
    add("AUXSrc", Preset::kAuxes - 1, [&](int a) { return p.GetAUXSrcEnables(a); });
    add("AUXRate", Preset::kAuxes - 1, [&](int a) { return p.GetAUXRateEnables(a); });
    out.push_back("AUXSrc all=" + std::to_string(p.GetAUXSrcEnables(kAll)));
    out.push_back("AUXRate all=" + std::to_string(p.GetAUXRateEnables(kAll)));
    out.push_back("Name " + p.getDescription().toStdString());
    return out;
}

// Aux outputs the store may take: none assigned until a test assigns one, the M/E card running.
class PresetAuxEnables : public MemoryRig {
protected:
    void SetUp() override {
        MemoryRig::SetUp();
        // Every output is set back to a default element, so an aux is offered in a test only after
        // Assign or AssignToOutputCard has given it a place.
        for (int aux = 0; aux < Preset::kAuxes; ++aux)
            GetBusTranslator()->SetAuxOutInfo(aux, CtrlAuxOutElement{}, false);
        MECardReady(true);
    }

    static void Ready(CardStatus& card, bool ready) {
        card.SetCardState(ready ? CardStatus::kCardReady : CardState{0});
    }
    void MECardReady(bool ready) { Ready(GetFrameStatus()->GetMECardStatus().GetCardStatus(), ready); }
    void OutputCardReady(bool ready) { Ready(GetFrameStatus()->GetUOCardStatus(0)->GetCardStatus(), ready); }

    // Aux output aux on the M/E card's aux bus of the same number (0 to 5).
    void Assign(int aux, eAuxMixerType type = AUX_MIXER_MIXER, eAuxBusOutputType side = AUX_OUT_PGM) {
        CtrlAuxOutElement output;
        output.InitUsingModuleSlotOutIndex(MODULE_ME, static_cast<SlotNumber>(8), static_cast<unsigned short>(aux),
                                           side);
        GetBusTranslator()->SetAuxOutInfo(aux, output, false);
        GetBusTranslator()->GetAuxMixerSettingPointer(aux, &Live())->SetMixerType(type);
    }
    // Aux output aux on the first output card's first channel, mixing.
    void AssignToOutputCard(int aux) {
        // This output depends on the output card's state and not on the M/E card's, which lets a
        // test take away one aux's card while the others keep theirs.
        CtrlAuxOutElement output;
        output.InitUsingModuleSlotOutIndex(MODULE_UNIVERSAL_OUTPUT, static_cast<SlotNumber>(11), 0, AUX_OUT_PGM);
        GetBusTranslator()->SetAuxOutInfo(aux, output, false);
        GetBusTranslator()->GetAuxMixerSettingPointer(aux, &Live())->SetMixerType(AUX_MIXER_MIXER);
    }

    // A store-mode register object that has looked at the cards.
    std::unique_ptr<Preset> StoreObject(int n = kReg) {
        auto p = Make(n, kMemoryModeStore);
        p->HandleAUXCardOrMixerStateChange();
        return p;
    }
    // Gives "aux:source,rate" for the listed auxes only, in the order asked for.
    static States Auxes(const Preset& p, const std::vector<int>& auxes) {
        States out;
        for (int a : auxes)
            out.push_back(std::to_string(a) + ":" + std::to_string(p.GetAUXSrcEnables(a)) + "," +
                          std::to_string(p.GetAUXRateEnables(a)));
        return out;
    }
};

TEST_F(PresetAuxEnables, theRateIsOfferedOnlyForAMixingProgramOutputOfAPresentCard) {
    struct Case {
        const char* name;
        bool assigned;
        eAuxMixerType type;
        eAuxBusOutputType side;
        bool cardReady;
        // Expected states before anything is chosen. Source and rate are kept apart because the
        // source needs just an assigned output on a ready card, while the rate also needs a mixing
        // type and the program side.
        int source;
        int rate;
    };
    const Case cases[] = {
        {"Mixer", true, AUX_MIXER_MIXER, AUX_OUT_PGM, true, kOff, kOff},
        {"MixerWithProgram", true, AUX_MIXER_MIXER_PGM, AUX_OUT_PGM, true, kOff, kOff},
        {"Standard", true, AUX_MIXER_STANDARD, AUX_OUT_PGM, true, kOff, kUnavailable},
        {"ProgramPreview", true, AUX_MIXER_PGM_PVW, AUX_OUT_PGM, true, kOff, kUnavailable},
        {"Unlabelled", true, AUX_MIXER_UNLABELLED, AUX_OUT_PGM, true, kOff, kUnavailable},
        {"PreviewOutput", true, AUX_MIXER_MIXER, AUX_OUT_PVW, true, kOff, kUnavailable},
        {"CardMissing", true, AUX_MIXER_MIXER, AUX_OUT_PGM, false, kUnavailable, kUnavailable},
        {"Unassigned", false, AUX_MIXER_MIXER, AUX_OUT_PGM, true, kUnavailable, kUnavailable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The assignment of the case before would otherwise stay, and "Unassigned" would still
        // find aux 2 on the M/E card. The card state is set before StoreObject as well, since that
        // is when the cards are looked at.
        GetBusTranslator()->SetAuxOutInfo(2, CtrlAuxOutElement{}, false);
        if (c.assigned)
            Assign(2, c.type, c.side);
        MECardReady(c.cardReady);
        auto p = StoreObject();
        EXPECT_EQ(p->GetAUXSrcEnables(2), c.source);
        EXPECT_EQ(p->GetAUXRateEnables(2), c.rate);
        EXPECT_EQ(p->GetAUXRateEnablesAvailFlag(2), c.rate != kUnavailable);

        // Only what is offered can be chosen.
        p->SetAUXSrcEnables(2, true, false, true);
        p->SetAUXRateEnables(2, true, false, true);
        // Turning on something unavailable leaves it at 0 instead of forcing it to 2. For
        // "Standard" the source goes from 1 to 2 and the rate stays 0.
        EXPECT_EQ(p->GetAUXSrcEnables(2), c.source == kUnavailable ? kUnavailable : kOn);
        EXPECT_EQ(p->GetAUXRateEnables(2), c.rate == kUnavailable ? kUnavailable : kOn);
        // Aux 2 is the only aux assigned, so the all-entries flag follows it alone: one single aux
        // turned on is enough to set it.
        EXPECT_EQ(p->GetAUXSrcEnablesEnabledFlag(kAll), c.source != kUnavailable);
    }
}

TEST_F(PresetAuxEnables, anOperatorsChoiceOutlastsTheCardGoingAwayAndTheAllEntriesState) {
    for (int aux : {0, 1, 2})
        Assign(aux);
    auto p = StoreObject();
    p->SetAUXSrcEnables(kAll, true, false, true);
    p->SetAUXSrcEnables(1, false, false, true); // chosen off
    EXPECT_EQ(p->GetAUXSrcEnables(kAll), kOn);
    // Aux 1 is off by its own choice although the all-entries state stays on. The rates all remain
    // 1, because source and rate choices are independent.
    EXPECT_EQ(Auxes(*p, {0, 1, 2}), (States{"0:2,1", "1:1,1", "2:2,1"}));

    // The card goes and comes back: every aux is withdrawn, then each takes its choice or the all-entries state.
    MECardReady(false);
    p->HandleAUXCardOrMixerStateChange();
    EXPECT_EQ(Auxes(*p, {0, 1, 2}), (States{"0:0,0", "1:0,0", "2:0,0"}));
    EXPECT_FALSE(p->GetAUXSrcEnablesAvailFlag(kAll));
    MECardReady(true);
    p->HandleAUXCardOrMixerStateChange();
    EXPECT_EQ(Auxes(*p, {0, 1, 2}), (States{"0:2,1", "1:1,1", "2:2,1"}));

    // A newly assigned aux takes the all-entries state.
    Assign(3);
    p->HandleAUXCardOrMixerStateChange();
    EXPECT_EQ(Auxes(*p, {3}), States{"3:2,1"});

    // A change that keeps the choice is not one: the next look at the cards undoes it.
    p->SetAUXSrcEnables(2, false, true, false);
    EXPECT_EQ(p->GetAUXSrcEnables(2), kOff);
    p->HandleAUXCardOrMixerStateChange();
    EXPECT_EQ(p->GetAUXSrcEnables(2), kOn);

    // All entries at once clear the choices.
    p->SetAUXSrcEnables(kAll, false, false, true);
    EXPECT_EQ(p->GetAUXSrcEnables(kAll), kOff);
    p->SetAUXSrcEnables(kAll, true, false, true);
    EXPECT_EQ(Auxes(*p, {0, 1, 2, 3}), (States{"0:2,1", "1:2,1", "2:2,1", "3:2,1"}));
}

TEST_F(PresetAuxEnables, turningTheLastAuxOffForgetsTheAllEntriesState) {
    for (int aux : {0, 1})
        Assign(aux);
    auto p = StoreObject();
    p->SetAUXRateEnables(kAll, true, false, true);
    p->SetAUXRateEnables(0, false, false, true);
    EXPECT_EQ(p->GetAUXRateEnables(kAll), kOn) << "one is still on";
    p->SetAUXRateEnables(1, false, false, true);
    // Here 0 does not mean that nothing is offered: the availability flag below is still true. It
    // means that there is no all-entries state left to hand to auxes offered later, which is why
    // aux 4 comes in at 1 and not 2.
    EXPECT_EQ(p->GetAUXRateEnables(kAll), 0);
    EXPECT_FALSE(p->GetAUXRateEnablesEnabledFlag(kAll));
    EXPECT_TRUE(p->GetAUXRateEnablesAvailFlag(kAll));

    // With no all-entries state a newly offered aux comes in off.
    Assign(4);
    p->HandleAUXCardOrMixerStateChange();
    EXPECT_EQ(Auxes(*p, {0, 1, 4}), (States{"0:1,1", "1:1,1", "4:1,1"}));
}

TEST_F(PresetAuxEnables, allEntriesInAStoreLeaveOutAnAuxWhoseCardHasGone) {
    Assign(0);
    AssignToOutputCard(5);
    OutputCardReady(true);
    auto p = StoreObject();
    EXPECT_EQ(Auxes(*p, {0, 5}), (States{"0:1,1", "5:1,1"}));

    OutputCardReady(false);
    // The all-entries call looks at the card of each aux itself, so aux 5 drops to 0 although no
    // refresh was asked for. Aux 0 sits on the M/E card, which is still ready, and goes on.
    p->SetAUXSrcEnables(kAll, true, false, false); // without a fresh look at the cards
    EXPECT_EQ(p->GetAUXSrcEnables(0), kOn);
    EXPECT_EQ(p->GetAUXSrcEnables(5), kUnavailable);
    // A single aux keeps the state it was offered with until the cards are looked at again.
    p->SetAUXRateEnables(5, true, false, false);
    EXPECT_EQ(p->GetAUXRateEnables(5), kOn);
}

TEST_F(PresetAuxEnables, aRecallOffersTheAuxesTheRegisterHoldsWhateverTheCards) {
    Assign(0);
    Assign(1);
    {
        // The block ends the storing object's life before the recall object is built, so the two
        // share only what ProcessData stored for the register.
        auto p = StoreObject();
        p->SetAUXSrcEnables(0, true, false, true);
        ASSERT_EQ(p->ProcessData(), SYS_OK);
    }
    MECardReady(false);
    tag_eSysErrors built = SYS_OK;
    auto p = Make(kReg, kMemoryModeRecall, &built);
    ASSERT_EQ(built, SYS_OK);
    p->HandleAUXCardOrMixerStateChange();
    p->SetAUXSrcEnables(kAll, true, false, true);
    // Only aux 0's source was stored. Turning all on therefore gives it 2, while its rate and the
    // whole of aux 1 stay 0, even though both were assigned when the register was stored. The
    // missing M/E card withdraws nothing in a recall.
    EXPECT_EQ(Auxes(*p, {0, 1}), (States{"0:2,0", "1:0,0"}));
}

// Every group of entries, with texts, choices and all-entries states: what a register object takes from another.
class PresetCopyEnables : public PresetAuxEnables {
protected:
    // Neighbouring entries, the two M/Es and the groups get different patterns and numbered texts,
    // so a copy that shifts an index or mixes up groups shows in the dump. The M/E pattern, for
    // example, has entry 0 on for M/E 0 and off for M/E 1.
    std::unique_ptr<Preset> Chosen() {
        for (int aux = 0; aux < 6; ++aux)
            Assign(aux);
        auto p = StoreObject(kReg + 1);
        for (int me = 0; me < 2; ++me)
            for (int e = 0; e < Preset::kMEEntries; ++e)
                p->SetFMEEnables(e, me, (e + me) % 2 == 0);
        for (int e = 0; e < Preset::kHMEEntries; ++e)
            p->SetHMEEnables(e, 0, e % 2 == 1);
        for (int e = 0; e < Preset::kSYSEntries; ++e)
            p->SetSYSEnables(e, QStringLiteral("s%1").arg(e), e % 3 == 0);
        p->SetSYSEnables(Preset::SYS_INPUTS, QStringLiteral("1 2 5"), true);
        for (int e = 0; e < Preset::kDVEEntries; ++e)
            p->SetDVEEnables(e, QStringLiteral("d%1").arg(e), e != 1);
        for (int e = 0; e < Preset::kCustEntries; ++e)
            p->SetCustEnables(e, e % 2 == 1);
        p->SetStillEnables(1, true);
        p->SetAUXSrcEnables(kAll, true, false, true);
        p->SetAUXSrcEnables(4, false, false, true);
        p->SetAUXRateEnables(2, true, false, true);
        // Turned on and then off, so that aux 3's rate holds an explicit "off" choice while aux
        // 2's rate stays on.
        p->SetAUXRateEnables(3, true, false, true);
        p->SetAUXRateEnables(3, false, false, true);
        p->setDescription(QStringLiteral("Copied"), false);
        return p;
    }
};

TEST_F(PresetCopyEnables, aStoreTakesEveryChoiceOfTheRegisterBefore) {
    const auto from = Chosen();
    // Built with Make and not StoreObject: no look at the cards is requested before the copy, and
    // the aux states must still match the source object's.
    auto to = Make(kReg, kMemoryModeStore);
    ASSERT_EQ(to->CopyEnables(from.get()), SYS_OK);
    // The dump ends with the name, so this also proves that a name set on the source, "Copied", is
    // taken over.
    EXPECT_EQ(Dump(*to), Dump(*from));

    // The aux choices came along, not just the states: they outlast the card going and coming back.
    MECardReady(false);
    to->HandleAUXCardOrMixerStateChange();
    MECardReady(true);
    to->HandleAUXCardOrMixerStateChange();
    EXPECT_EQ(Auxes(*to, {2, 3, 4, 5}), (States{"2:2,2", "3:2,1", "4:1,1", "5:2,1"}));

    EXPECT_EQ(to->CopyEnables(nullptr), SYS_MISSING_IF);
}

TEST_F(PresetCopyEnables, anUntouchedNameStaysTheRegistersOwn) {
    const auto from = StoreObject(kReg + 1);
    auto to = Make(kReg, kMemoryModeStore);
    to->setDescription(QStringLiteral("Mine"), false);
    ASSERT_EQ(to->CopyEnables(from.get()), SYS_OK);
    EXPECT_EQ(to->getDescription().toStdString(), "Mine");
}

TEST_F(PresetCopyEnables, aRecallTakesChoicesOnlyForWhatItsRegisterHolds) {
    {
        auto p = StoreObject();
        p->SetFMEEnables(Preset::ME_RATE, 0, true);
        p->SetHMEEnables(Preset::HME_PST, 0, true);
        p->SetStillEnables(2, true);
        ASSERT_EQ(p->ProcessData(), SYS_OK);
    }
    auto everything = StoreObject(kReg + 1);
    // The entry count used as an index addresses all entries of a group at once, so the source has
    // every part on except the auxes, which are left alone.
    for (int me = 0; me < 2; ++me)
        everything->SetFMEEnables(Preset::kMEEntries, me, true);
    everything->SetHMEEnables(Preset::kHMEEntries, 0, true);
    everything->SetSYSEnables(Preset::kSYSEntries, QStringLiteral("255"), true);
    everything->SetDVEEnables(Preset::kDVEEntries, QString(), true);
    everything->SetCustEnables(Preset::kCustEntries, true);
    everything->SetStillEnables(Preset::kStillEntries, true);

    tag_eSysErrors built = SYS_OK;
    auto to = Make(kReg, kMemoryModeRecall, &built);
    ASSERT_EQ(built, SYS_OK);
    // Turned off first, so that finding it on at the end can only come from the copy.
    to->SetFMEEnables(Preset::ME_RATE, 0, false);
    ASSERT_EQ(to->CopyEnables(everything.get()), SYS_OK);
    States on;
    for (const std::string& state : Dump(*to))
        if (state.find("=0") == std::string::npos && state.find("all=") == std::string::npos &&
            state.rfind("Name", 0) != 0)
            on.push_back(state);
    EXPECT_EQ(on, (States{"ME0 5=2", "HME 1=2", "Still 2=2"}));
}

} // namespace
