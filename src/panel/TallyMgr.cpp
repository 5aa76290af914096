/*
 * Decides which tally outputs the frame should light. TallyInfo holds one output's assignment, a
 * watched source and a set of bus bits, and compares that source with the buses and keys in a
 * TallyPanelState. Model and panel events reach ObserverUpdate, which just marks the tallies as
 * stale; a later UpdateAllTallyPins matches the outputs, while an edit to one assignment goes
 * through UpdateSingleTallyPin at once. The resulting actions wait in two arrays, one for full
 * runs and one for single pins, until CopyTallyActions hands them out for sending. Initialize must
 * run first, since it creates the outputs, and m_lock guards them together with the arrays and
 * flags.
 */
#include "panel/TallyMgr.h"

#include "foundation/Debug.h"
#include "foundation/GuiControl.h"
#include "foundation/NVMgr.h"
#include "foundation/PropertyNames.h"
#include "foundation/XMLDataPugi.h"
#include "foundation/XPTTranslation.h"
#include "frame/CtrlHandler.h"
#include "frame/Frame.h"
#include "link/ControllerGlobals.h"
#include "link/FrameComm.h"
#include "live/BG.h"
#include "live/Buckets.h"
#include "live/BusTranslator.h"
#include "live/DSK.h"
#include "live/FME.h"
#include "live/HME.h"
#include "live/Key.h"
#include "live/MECard.h"
#include "live/Src.h"
#include "live/SrcBuckets.h"
#include "memory/PresetMgr.h"

#include <cstdio>
#include <vector>

namespace {

// The bus bits are split over two words after bit 30: bit 30 is 1 << 30 in m_bits, bit 31 is 1 <<
// 0 in m_extBits, and bit 35 is 1 << 4 there. Saved data holds the two words as they are, so a
// different split would misread stored assignments.
constexpr int kTallyBitsFirstWord = 31;
using PS = TallyPanelState;

// The frame link can take a tally command now.
bool TallyLinkOpen() {
    // A closed link or a running state query means the actions are computed but not handed on for
    // sending.
    FrameComm* link = GetFrameComm();
    return link != nullptr && link->IsSocketOpen() && !GetQueryStateInProgress();
}

// Events of the subjects the manager follows that change what the panel shows.
bool TallyEventNeedsUpdate(int event, const char* text) {
    switch (event) {
    case Key::kEventSources:
    case SrcBucket::kEventSrcBucket:
    case Key::kEventBusModes:
    case CtrlPanelEvents::kEventBGSrcXPT:
    case CtrlPanelEvents::kEventBGSrcMatte:
    case CtrlPanelEvents::kEventBGSrcTP:
    case CtrlPanelEvents::kEventBGArm:
    case CtrlPanelEvents::kEventBGArmNoUpdate:
    case CtrlPanelEvents::kEventPVWLED:
    case CtrlPanelEvents::kEventKeyAlphaLED:
    case CtrlPanelEvents::kEventKeyFillLED:
        return true;
    case Src::kEventSource: {
        // Only the background preview and program sources (300, 301) of the half M/E (0 0) and the M/Es (1 0, 1 1).
        int v[11] = {};
        // At least four numbers must parse because the fourth decides the result; the rest may be
        // missing. "1 1 0 301" asks for an update, while "1 2 0 301" names no followed bank and "1
        // 1 0 302" no followed source.
        if (text == nullptr || std::sscanf(text, "%d %d %d %d %d %d %d %d %d %d %d", &v[0], &v[1], &v[2], &v[3], &v[4],
                                           &v[5], &v[6], &v[7], &v[8], &v[9], &v[10]) < 4)
            return false;
        const bool bank = (v[0] == 0 && v[1] == 0) || (v[0] == 1 && (v[1] == 0 || v[1] == 1));
        return bank && (v[3] == 300 || v[3] == 301);
    }
    default:
        return false;
    }
}

} // namespace

// ----- TallyInfo

TallyInfo::TallyInfo(int index) : m_index(index), m_source(index, true) {
    // Until a source is set, the matching functions answer 0 for this output, which keeps its pin
    // as it is.
    CtrlBusElement unassigned;
    unassigned.InitToUnassigned();
    m_source.SetInputInfo(unassigned);
}

// A crosspoint out of range changes nothing, so that source, slot and input keep describing the
// same assignment.
void TallyInfo::SetSource(const CtrlBusElement& source, unsigned slot, unsigned input) {
    if (InRangeCrossPointInput(source.GetXPTInput()) != SYS_OK)
        return;
    m_source.SetInputInfo(source);
    m_slot = slot;
    m_input = input;
}

// Changes the type in a copy of the source and writes it back; the crosspoint, slot and input
// numbers stay. An output set to unassigned this way can therefore still hold a slot other than 0.
void TallyInfo::SetInputType(eBusInputSrcType type) {
    CtrlBusElement source = GetSource();
    source.SetInputType(type);
    m_source.SetInputInfo(source);
}

// Positions are checked, never wrapped, so that no bit can stand in for another.
int TallyInfo::ChangeBit(int bit, bool on) {
    if (bit < 0 || bit >= kBusBits)
        return SYS_RANGE;
    // The reference picks the word to change, and the mask counts from that word's own bit 0: for
    // bit 33 the word is m_extBits and the mask 1 << 2.
    unsigned& word = bit < kTallyBitsFirstWord ? m_bits : m_extBits;
    const unsigned mask = 1U << (bit < kTallyBitsFirstWord ? bit : bit - kTallyBitsFirstWord);
    word = on ? (word | mask) : (word & ~mask);
    return SYS_OK;
}

bool TallyInfo::HasBit(int bit) const {
    if (bit < 0 || bit >= kBusBits)
        return false;
    const unsigned word = bit < kTallyBitsFirstWord ? m_bits : m_extBits;
    return (word >> (bit < kTallyBitsFirstWord ? bit : bit - kTallyBitsFirstWord) & 1U) != 0;
}

// Goes through HasBit rather than testing the words against 0, so a stray bit in a loaded word
// that stands for no bus position does not count.
bool TallyInfo::AnyBit() const {
    for (int bit = 0; bit < kBusBits; ++bit)
        if (HasBit(bit))
            return true;
    return false;
}

// Notes which of an M/E's preview and keys have a hot lamp. MatchTallyInfo and MatchKeyTallyInfo
// call it when the half M/E or the DSK shows that M/E's program, because a source in those places
// then counts for the output as well.
void TallyInfo::FlagHotME(int me, TallyPanelState& state, ExtraChecks* extra) {
    const int preview = me == 0 ? PS::kME1Preview : PS::kME2Preview;
    const bool previewHot = PS::Hot(state.Bus(preview).led);
    (me == 0 ? extra->me1Preview : extra->me2Preview) = previewHot;
    const int first = me == 0 ? PS::kFirstME1Key : PS::kFirstME2Key;
    for (int k = first; k < first + PS::kKeysPerME; ++k)
        extra->keys[static_cast<std::size_t>(k)] = PS::Hot(state.Key(k).led);
}

// Compares the source with the previews and keys that FlagHotME noted, answering 2 on the first
// hit and 1 otherwise. With nothing noted it answers 1.
int TallyInfo::RunExtraBusChecks(const ExtraChecks& extra, TallyPanelState& state) const {
    const int x = X();
    if (extra.me1Preview) {
        // A preview that shows the other M/E's program carries what that program carries, so the
        // comparison moves one step on to that program bus.
        const int compared = state.BusShows(PS::kME1Preview, PS::kME2ProgramXPT) ? PS::kME2Program : PS::kME1Preview;
        if (state.BusShows(compared, x))
            return 2;
    }
    if (extra.me2Preview) {
        const int compared = state.BusShows(PS::kME2Preview, PS::kME1ProgramXPT) ? PS::kME1Program : PS::kME2Preview;
        if (state.BusShows(compared, x))
            return 2;
    }
    for (int k = 0; k < PS::kKeyElements; ++k) {
        if (!extra.keys[static_cast<std::size_t>(k)])
            continue;
        const bool me1 = k >= PS::kFirstME1Key && k < PS::kFirstME2Key;
        const bool me2 = k >= PS::kFirstME2Key;
        // A key that shows the other M/E's program is compared as that program.
        if (me1 && PS::Shows(state.Key(k).element, PS::kME2ProgramXPT)) {
            if (state.BusShows(PS::kME2Program, x))
                return 2;
        } else if (me2 && PS::Shows(state.Key(k).element, PS::kME1ProgramXPT)) {
            if (state.BusShows(PS::kME1Program, x))
                return 2;
        } else if (state.KeyShows(k, x, 2)) {
            return 2;
        }
    }
    return 1;
}

// Answers 0 when the output has no source, 1 when the source is not on bus element e and 2 when it
// is. The answer can also be 2 through an M/E program that the half M/E shows. The call may
// overwrite the half M/E's element in the shared state, so the order of calls between two
// refreshes matters.
int TallyInfo::MatchTallyInfo(int e, TallyPanelState& state) const {
    if (GetSource().GetInputType() == BUS_INPUT_UNASSIGNED)
        return 0;
    int followed = e;
    ExtraChecks extra;
    const bool halfME = e == PS::kHMEProgram || e == PS::kHMEPreview;
    const bool shows53 = state.BusShows(e, PS::kME1ProgramXPT);
    const bool shows29 = state.BusShows(e, PS::kME2ProgramXPT);
    // Following an M/E needs a red lamp on the half M/E bus; otherwise the bus is compared just as
    // it stands.
    if (halfME && state.Bus(e).led == LED_RED && (shows53 || shows29)) {
        // The M/E shown by the half M/E may itself show the other M/E. If the half M/E shows M/E 1
        // and M/E 1's program shows M/E 2, then M/E 2's program is followed and the hot previews
        // and keys of both M/Es count. Without the chain, just the shown M/E is followed and
        // flagged.
        const bool chained = shows53 ? state.BusShows(PS::kME1Program, PS::kME2ProgramXPT)
                                     : state.BusShows(PS::kME2Program, PS::kME1ProgramXPT);
        if (chained) {
            followed = shows53 ? PS::kME2Program : PS::kME1Program;
            FlagHotME(0, state, &extra);
            FlagHotME(1, state, &extra);
        } else {
            followed = shows53 ? PS::kME1Program : PS::kME2Program;
            FlagHotME(shows53 ? 0 : 1, state, &extra);
        }
        // The followed program stands in the half M/E's place until the next refresh; its own lamp stays.
        state.Bus(e).element = state.Bus(followed).element;
        state.Bus(e).filled = state.Bus(followed).filled;
    }
    if (state.BusShows(followed, X()))
        return 2;
    return RunExtraBusChecks(extra, state);
}

// Does for a keyer element what MatchTallyInfo does for a bus, with the same answers 0, 1 and 2.
// The argument s is handed to KeyShows and selects the key state that the caller asks about.
int TallyInfo::MatchKeyTallyInfo(int k, int s, TallyPanelState& state) const {
    if (GetSource().GetInputType() == BUS_INPUT_UNASSIGNED)
        return 0;
    // In this mode the element cannot match, whatever source it holds.
    if (state.Key(k).extDSKMode == 1)
        return 1;
    const int x = X();
    ExtraChecks extra;
    int preview = -1;
    if (k == PS::kDSKAlpha || k == PS::kDSKFill) {
        const bool shows53 = PS::Shows(state.Key(k).element, PS::kME1ProgramXPT);
        const bool shows29 = PS::Shows(state.Key(k).element, PS::kME2ProgramXPT);
        if (shows53 || shows29) {
            const int me = shows53 ? 0 : 1;
            // The M/E program's element replaces the DSK's in the shared state, so KeyShows below
            // compares the real source rather than the re-entry. Later calls before the next
            // refresh see the replaced element too.
            state.Key(k).element = state.Bus(shows53 ? PS::kME1Program : PS::kME2Program).element;
            FlagHotME(me, state, &extra);
            preview = me == 0 ? PS::kME1Preview : PS::kME2Preview;
        }
    }
    if (state.KeyShows(k, x, s))
        return 2;
    // FlagHotME ran for one M/E at most, so whichever preview flag is set belongs to the preview
    // chosen above.
    if (preview >= 0 && (extra.me1Preview || extra.me2Preview) && state.BusShows(preview, x))
        return 2;
    for (int key = 0; key < PS::kKeyElements; ++key)
        if (extra.keys[static_cast<std::size_t>(key)] && state.KeyShows(key, x, 2))
            return 2;
    return 1;
}

// Each output has its own section, numbered from 1: output 0 is written as section 1. LoadData
// uses the same number, so the two must change together.
int TallyInfo::SaveData(DataStorage* store) const {
    const auto number = static_cast<unsigned>(m_index + 1);
    const int opened = store->CreateAndSelectSection(DL_TallyInfo, number, true);
    if (opened != SYS_OK)
        return opened;
    m_source.SaveData(store, false, DL_BusButton);
    store->AddUINT32(DL_Slot, m_slot, true);
    store->AddUINT32(DL_Input, m_input, true);
    store->AddUINT32(DL_TallyBits, m_bits, true);
    store->AddUINT32(DL_TallyExtBits, m_extBits, true);
    store->AddUINT32(DL_TallyColor, static_cast<unsigned>(m_color), true);
    return store->UnSelectSection(DL_TallyInfo, number);
}

// A missing section leaves the output untouched, and a missing value leaves that field as it was.
// Loading older or partial data therefore merges into what the output holds instead of resetting
// it.
int TallyInfo::LoadData(DataStorage* store) {
    const auto number = static_cast<unsigned>(m_index + 1);
    const int entered = store->SelectSection(DL_TallyInfo, number);
    if (entered != SYS_OK)
        return entered;
    m_source.LoadData(store, true, false, DL_BusButton);
    unsigned value = 0;
    if (store->GetUINT32(DL_Slot, &value, false, 0, 0, 0) == SYS_OK)
        m_slot = value;
    if (store->GetUINT32(DL_Input, &value, false, 0, 0, 0) == SYS_OK)
        m_input = value;
    if (store->GetUINT32(DL_TallyBits, &value, false, 0, 0, 0) == SYS_OK)
        m_bits = value;
    if (store->GetUINT32(DL_TallyExtBits, &value, false, 0, 0, 0) == SYS_OK)
        m_extBits = value;
    if (store->GetUINT32(DL_TallyColor, &value, false, 0, 0, 0) == SYS_OK)
        m_color = static_cast<int>(value);
    return store->UnSelectSection(DL_TallyInfo, number);
}

// ----- TallyMgr: ranges and texts

int TallyMgr::InRangeTallyIdx(int index) {
    // The answer is an error code and not a truth value, so callers have to compare it with
    // SYS_OK.
    return index >= 0 && index < kOutputs ? SYS_OK : SYS_RANGE;
}

int TallyMgr::InRangeTallyBitsIdx(int bit) {
    return bit >= 0 && bit < TallyInfo::kBusBits ? SYS_OK : SYS_RANGE;
}

// Bit 4 gives "8 4" and bit 10 gives "0 5". The text is written on failure as well, as "0 0", so
// the caller has a defined string in either case.
int TallyMgr::TranslateTallyOutputIdxToGUITallyOutputString(int bit, QString* text) {
    // Bits 0-5 name M/E card outputs (slot 8), the rest aux outputs (slot 0) by their 1-based number.
    static constexpr int kMEOutputOfBit[] = {0, 3, 6, 1, 4, 7};
    if (bit >= 0 && bit < 6) {
        *text = QString("8 %1").arg(kMEOutputOfBit[bit]);
        return SYS_OK;
    }
    if (bit >= 6 && bit < TallyInfo::kBusBits) {
        *text = QString("0 %1").arg(bit - 5);
        return SYS_OK;
    }
    *text = "0 0";
    ErrorPrintf("TranslateTallyOutputIdxToGUITallyOutputString called with index not supported %d", bit);
    return SYS_RANGE;
}

// ----- Life, panel state and model events

void TallyMgr::Initialize(bool load) {
    {
        // The lock is dropped before Load, which takes it for itself. Creating the outputs again
        // destroys the earlier ones, so pointers obtained from GetTallyInfo do not survive a
        // second call.
        GenericMutexLocker guard(m_lock);
        for (int i = 0; i < kOutputs; ++i)
            m_outputs[static_cast<std::size_t>(i)] = std::make_unique<TallyInfo>(i);
    }
    if (load)
        Load();
    GenericMutexLocker guard(m_lock);
    // Set last, so that the methods testing this flag refuse work until the stored assignments are
    // in place. A failed load does not prevent it: the outputs then start unassigned.
    m_bInitialized = true;
}

void TallyMgr::SetPanelState(TallyPanelState* state) {
    GenericMutexLocker guard(m_lock);
    // Null returns to the manager's own state. The pointer is not owned, so a state passed in must
    // outlive its use here.
    m_pState = state != nullptr ? state : &m_HubState;
}

int TallyMgr::RefreshPanelState() {
    // Takes no lock itself; the update methods and UpdateDiagMenu call it with m_lock held.
    return m_pState->Refresh();
}

// Collects the subjects whose events can change a tally, then joins them in one pass. Without a
// frame there is nothing to follow, and that is not treated as an error.
int TallyMgr::RegisterObservers() {
    Frame* frame = GetFrame();
    if (frame == nullptr)
        return SYS_OK;
    GenericMutexLocker guard(m_lock);
    std::vector<FrameSubjectInterface*> subjects;
    MECard& card = frame->GetMECard();
    const auto background = [&subjects](BG* bg) {
        if (bg != nullptr) {
            subjects.push_back(bg->GetPSTSrc());
            subjects.push_back(bg->GetPGMSrc());
        }
    };
    for (unsigned char me = 0; me < 2; ++me) {
        // M/Es, the half M/E and backgrounds that are absent are skipped, so a smaller frame
        // registers fewer subjects.
        if (FME* bank = card.GetFME(me)) {
            background(bank->GetBG());
            subjects.push_back(bank->GetKey(0));
            subjects.push_back(bank->GetKey(1));
        }
    }
    if (HME* half = card.GetHME()) {
        background(half->GetBG());
        // The DSK's keyer: its sources and bus modes say what the DSK puts on air.
        if (half->GetDSK() != nullptr)
            subjects.push_back(half->GetDSK()->GetKey());
    }
    SrcBuckets& buckets = frame->GetBuckets().GetSrcBuckets();
    for (int bucket = 0; bucket < kSrcBuckets; ++bucket)
        subjects.push_back(&buckets.GetSrcBucket(static_cast<unsigned char>(bucket)));
    // With another kind of control handler the panel sections are left out, while the model
    // subjects above are still joined.
    if (auto* sections = dynamic_cast<CtrlHandler*>(frame->GetCtrlHandler())) {
        subjects.push_back(&sections->GetBusHandler());
        subjects.push_back(&sections->GetHMEHandler());
        subjects.push_back(sections->GetMEHandler(0));
        subjects.push_back(sections->GetMEHandler(1));
    }
    // A refused registration is printed by the subject.
    for (FrameSubjectInterface* subject : subjects)
        m_Registrations.Join(subject);
    return SYS_OK;
}

int TallyMgr::ObserverUpdate(eFrameListenerEvent event, char* text) {
    GenericMutexLocker guard(m_lock);
    // Matching is left to UpdateAllTallyPins, so a burst of events costs one recomputation. The
    // flag is never cleared here: an irrelevant event must not cancel an earlier relevant one.
    if (TallyEventNeedsUpdate(static_cast<int>(event), text))
        m_bUpdateNeeded = true;
    return SYS_OK;
}

// ----- Matching

int TallyMgr::MatchData(const TallyInfo& output, int bit) {
    // Combines the bus itself with whatever else can put the source on air there: a preview with a
    // hot lamp, and the keys of that bank. Tally bit numbers double as bus element numbers, which
    // is why bit goes straight to MatchTallyInfo.
    TallyPanelState& s = *m_pState;
    int r = output.MatchTallyInfo(bit, s);
    if (r == 0)
        return 0;
    // A preview match counts only while that preview's lamp is hot.
    const auto previewOnAir = [&](int preview) {
        return PS::Hot(s.Bus(preview).led) && output.MatchTallyInfo(preview, s) == 2;
    };
    const auto anyKey = [&](int first, int count, int state) {
        for (int k = first; k < first + count; ++k)
            if (output.MatchKeyTallyInfo(k, state, s) == 2)
                return true;
        return false;
    };
    // An aux output's preview element lies kAuxOutputs places after the output's own, and aux
    // outputs have no keys to check.
    if (bit >= PS::kFirstAux && bit < PS::kFirstAuxPreview) {
        if (previewOnAir(bit + PS::kAuxOutputs))
            r = 2;
        return r;
    }
    switch (bit) {
    case 0:
        if (previewOnAir(PS::kHMEPreview))
            r = 2;
        if (anyKey(PS::kDSKAlpha, 2, 1))
            return 2;
        // The DSK's alpha and fill are checked together: a hot lamp on either makes both count in
        // key state 2.
        if ((PS::Hot(s.Key(PS::kDSKAlpha).led) || PS::Hot(s.Key(PS::kDSKFill).led)) && anyKey(PS::kDSKAlpha, 2, 2))
            return 2;
        return r;
    case 1:
    case 2: {
        const int first = bit == 1 ? PS::kFirstME1Key : PS::kFirstME2Key;
        if (previewOnAir(bit == 1 ? PS::kME1Preview : PS::kME2Preview))
            r = 2;
        if (anyKey(first, PS::kKeysPerME, 1))
            return 2;
        // An M/E's key elements are taken in pairs, and the lamp of a pair's first element decides
        // for both. The second pair, at first + 2, is tested separately so that one hot key does
        // not bring in the other.
        if (PS::Hot(s.Key(first).led) && anyKey(first, 2, 2))
            return 2;
        if (PS::Hot(s.Key(first + 2).led) && anyKey(first + 2, 2, 2))
            return 2;
        return r;
    }
    case 3:
        // Bits 3 to 5 ask for key state 0, where the program bits above ask for states 1 and 2.
        return anyKey(PS::kDSKAlpha, 2, 0) ? 2 : r;
    case 4:
        return anyKey(PS::kFirstME1Key, PS::kKeysPerME, 0) ? 2 : r;
    case 5:
        return anyKey(PS::kFirstME2Key, PS::kKeysPerME, 0) ? 2 : r;
    default:
        return r;
    }
}

// An output may watch several buses, and one match is enough to light it. With bits 1 and 6 set,
// where bit 1 gives 1 and bit 6 gives 2, the result is TALLY_SET; if both give 1 it is
// TALLY_CLEAR. An output without bits gets TALLY_LEAVE.
eTallyMatchAction TallyMgr::MatchOutput(const TallyInfo& output, bool* anyBitZero) {
    eTallyMatchAction action = TALLY_LEAVE;
    *anyBitZero = false;
    for (int bit = 0; bit < TallyInfo::kBusBits; ++bit) {
        if (!output.HasBit(bit))
            continue;
        const int match = MatchData(output, bit);
        // A 0 means that the output has no source, which holds for the remaining bits too, so the
        // search ends here.
        if (match == 0) {
            *anyBitZero = true;
            return TALLY_LEAVE;
        }
        // The cast relies on the match numbers 1 and 2 being the values of TALLY_CLEAR and
        // TALLY_SET.
        action = static_cast<eTallyMatchAction>(match);
        if (match == TALLY_SET)
            break;
    }
    return action;
}

int TallyMgr::UpdateAllTallyPins(bool force) {
    PresetMgr* presets = GetPresetMgr();
    // A forced run overrides a preset in progress but not a state query. Returning here leaves
    // m_bUpdateNeeded set, so the change is picked up by a later call.
    if (GetQueryStateInProgress() || (presets != nullptr && presets->IsInProgress() && !force))
        return SYS_OK;
    GenericMutexLocker guard(m_lock);
    if (!m_bInitialized || (!force && !m_bUpdateNeeded))
        return SYS_OK;
    int refreshed = SYS_OK;
    bool anyAction = false;
    for (int i = 0; i < kOutputs; ++i) {
        const TallyInfo& output = *m_outputs[static_cast<std::size_t>(i)];
        eTallyMatchAction action = TALLY_LEAVE;
        if (output.AnyBit()) {
            // Refreshed for each output that has bits, because matching the previous one may have
            // replaced half M/E or DSK elements in the shared state, and those replacements must
            // not carry over.
            refreshed = RefreshPanelState();
            bool zero = false;
            action = MatchOutput(output, &zero);
        }
        m_AllActions[static_cast<std::size_t>(i)] = action;
        anyAction = anyAction || action != TALLY_LEAVE;
    }
    if (anyAction && GetFrame() != nullptr && TallyLinkOpen())
        SetupTally(true, false);
    m_bUpdateNeeded = false;
    return refreshed;
}

int TallyMgr::UpdateSingleTallyPin(int index) {
    GenericMutexLocker guard(m_lock);
    if (!m_bInitialized)
        return SYS_OK;
    if (InRangeTallyIdx(index) != SYS_OK)
        return SYS_RANGE;
    // The other outputs are set to TALLY_LEAVE, so sending this array affects one pin. An action
    // left from an earlier single update would otherwise go out again.
    m_SingleActions.fill(TALLY_LEAVE);
    const int refreshed = RefreshPanelState();
    const TallyInfo& output = *m_outputs[static_cast<std::size_t>(index)];
    eTallyMatchAction& action = m_SingleActions[static_cast<std::size_t>(index)];
    bool send = true;
    if (!output.AnyBit()) {
        // Unlike a full run, which leaves an output without bits alone, this clears it: its last
        // bus may just have been removed while the pin was lit.
        action = TALLY_CLEAR;
    } else {
        bool zero = false;
        action = MatchOutput(output, &zero);
        // Without a source there is nothing to decide, so nothing is sent. ClearTallyXptInput
        // therefore sends its own clear.
        send = !zero;
    }
    if (send && TallyLinkOpen())
        SetupTally(true, true);
    return refreshed;
}

void TallyMgr::CopyTallyActions(bool single, eTallyMatchAction* target) {
    GenericMutexLocker guard(m_lock);
    const auto& actions = single ? m_SingleActions : m_AllActions;
    // The target must have room for kOutputs entries.
    std::copy(actions.begin(), actions.end(), target);
}

// ----- Assignments

TallyMgr::SourceReport TallyMgr::MakeSourceReport(int index) {
    // Built as a value under the lock so that it can be sent after the lock is released. The index
    // must already be in range, and the outputs must exist.
    GenericMutexLocker guard(m_lock);
    const TallyInfo& output = *m_outputs[static_cast<std::size_t>(index)];
    // Both tests are needed, since clearing an input changes the type and keeps the slot. Slot 3
    // with input 2 gives "3 2 1".
    if (output.GetSource().GetInputType() != BUS_INPUT_UNASSIGNED && output.GetSlot() != 0)
        return {QString::asprintf("%d %d %d", output.GetSlot(), output.GetInput(), 1), prop::Tally_SetInput};
    return {QString(), prop::Tally_ClearInput};
}

void TallyMgr::ReportSource(int index) {
    const SourceReport report = MakeSourceReport(index);
    // The GUI counts outputs from 1, so index 0 is reported as 1.
    SendToGUI(report.device, report.property, index + 1);
}

int TallyMgr::SetTallyXptInput(int index, XPTInput input, ModuleType module, int slot, int channel,
                               int /*connector*/) {
    if (InRangeTallyIdx(index) != SYS_OK)
        return SYS_RANGE;
    BusTranslator* translator = GetBusTranslator();
    if (translator == nullptr)
        return SYS_MISSING_IF;
    std::string label;
    translator->GetXPTLabel(input, label);
    CtrlBusElement source;
    source.InitToXPTInput(label, input, module);
    int result = SYS_OK;
    SourceReport report;
    {
        GenericMutexLocker guard(m_lock);
        if (!m_bInitialized)
            return SYS_FAILURE;
        // If the crosspoint is out of range, SetSource keeps the old source, and the report below
        // then repeats that one.
        m_outputs[static_cast<std::size_t>(index)]->SetSource(source, static_cast<unsigned>(slot),
                                                              static_cast<unsigned>(channel));
        // Takes m_lock again while it is held here, so the lock has to be recursive.
        result = UpdateSingleTallyPin(index);
        report = MakeSourceReport(index);
    }
    // Sent after the lock is released: the window runs pending GUI events while it takes the report, and those may
    // wait on the frame link, whose lock is always taken before ours.
    SendToGUI(report.device, report.property, index + 1);
    return result;
}

int TallyMgr::ClearTallyXptInput(int index) {
    if (InRangeTallyIdx(index) != SYS_OK)
        return SYS_RANGE;
    int result = SYS_OK;
    {
        GenericMutexLocker guard(m_lock);
        if (!m_bInitialized)
            return SYS_FAILURE;
        // The bus bits stay, so a source assigned later is matched against the same buses.
        m_outputs[static_cast<std::size_t>(index)]->SetInputType(BUS_INPUT_UNASSIGNED);
        result = UpdateSingleTallyPin(index);
    }
    // Sent after the lock is released: the send waits on the frame link, whose lock is always taken before ours.
    Frame* frame = GetFrame();
    if (frame != nullptr && !GetQueryStateInProgress()) {
        std::array<eTallyMatchAction, kOutputs> clear{};
        // The other entries keep their zero value, which is relied on to mean TALLY_LEAVE. This
        // explicit clear is needed because the update above sends nothing for an output that still
        // has bits but no source; a lit pin would stay lit.
        clear[static_cast<std::size_t>(index)] = TALLY_CLEAR;
        frame->SetTally(clear.data());
    }
    SendToGUI("TallyClearInput", prop::Tally_ClearInput, index + 1);
    return result;
}

// The assignment is stored as bit; slot and output serve just to build the GUI's text, so the
// caller must pass values that name the same bus. Slot 8 is reported as 8 and other slots as 0.
int TallyMgr::AddTallyOutput(int index, int bit, int slot, int output) {
    GenericMutexLocker guard(m_lock);
    DebugPrintf("Tally Output %d, Add %d", index, bit);
    if (InRangeTallyBitsIdx(bit) != SYS_OK || InRangeTallyIdx(index) != SYS_OK || !m_bInitialized)
        return SYS_RANGE;
    m_outputs[static_cast<std::size_t>(index)]->ChangeBit(bit, true);
    const int result = UpdateSingleTallyPin(index);
    SendToGUI(QString::asprintf("%d %d", slot == 8 ? 8 : 0, output), prop::Tally_SetOutput, index + 1);
    return result;
}

int TallyMgr::ClearTallyOutput(int index, int bit, int slot, int output) {
    if (InRangeTallyBitsIdx(bit) != SYS_OK)
        return SYS_RANGE;
    int result = SYS_RANGE;
    {
        GenericMutexLocker guard(m_lock);
        if (!m_bInitialized)
            return SYS_RANGE;
        if (InRangeTallyIdx(index) == SYS_OK) {
            // When this was the last bit, the update that follows turns the pin off rather than
            // leaving it in its former state.
            m_outputs[static_cast<std::size_t>(index)]->ChangeBit(bit, false);
            result = UpdateSingleTallyPin(index);
        }
    }
    // The GUI hears of the clear even for an output it has no row for: that output is clear.
    SendToGUI(QString::asprintf("%d %d", slot == 8 ? 8 : 0, output), prop::Tally_ClearOutput, index + 1);
    return result;
}

int TallyMgr::SetTallyColor(int index, int group) {
    if (InRangeTallyIdx(index) != SYS_OK)
        return SYS_RANGE;
    {
        GenericMutexLocker guard(m_lock);
        if (!m_bInitialized)
            return SYS_RANGE;
        // The colour plays no part in matching, so the pins need no update.
        m_outputs[static_cast<std::size_t>(index)]->SetColor(group);
    }
    SendToGUI(QString::number(index + 1), prop::Tally_SetGroup, group);
    return SYS_OK;
}

// ----- GUI

int TallyMgr::TallyInitGUI() {
    if (GetGUIControl() == nullptr)
        return SYS_MISSING_IF;
    GenericMutexLocker guard(m_lock);
    if (!m_bInitialized)
        return SYS_OK;
    for (int i = 0; i < kOutputs; ++i) {
        const TallyInfo& output = *m_outputs[static_cast<std::size_t>(i)];
        ReportSource(i);
        for (int bit = 0; bit < TallyInfo::kBusBits; ++bit) {
            QString device;
            TranslateTallyOutputIdxToGUITallyOutputString(bit, &device);
            SendToGUI(device, output.HasBit(bit) ? prop::Tally_SetOutput : prop::Tally_ClearOutput, i + 1);
        }
        SendToGUI(QString::number(i + 1), prop::Tally_SetGroup, output.GetColor());
    }
    return SYS_OK;
}

// Recomputes the actions for display and sends nothing to the frame. The matching is simpler than
// MatchData: the keys are not checked separately, and hot previews are considered for bits 0 to 2.
int TallyMgr::UpdateDiagMenu() {
    GenericMutexLocker guard(m_lock);
    if (GetGUIControl() == nullptr || !m_bInitialized)
        return SYS_OK;
    const int refreshed = RefreshPanelState();
    TallyPanelState& s = *m_pState;
    for (int i = 0; i < kOutputs; ++i) {
        const TallyInfo& output = *m_outputs[static_cast<std::size_t>(i)];
        eTallyMatchAction& action = m_AllActions[static_cast<std::size_t>(i)];
        action = TALLY_CLEAR;
        for (int bit = 0; output.AnyBit() && bit < TallyInfo::kBusBits; ++bit) {
            int r = output.MatchTallyInfo(bit, s);
            // This sum names the matching preview for the first three bits only, so the condition
            // tests bit < 3 before the preview is used.
            const int preview = bit + PS::kHMEPreview;
            if (bit < 3 && r != 0 && PS::Hot(s.Bus(preview).led) && output.MatchTallyInfo(preview, s) == 2)
                r = 2;
            if (r == 0)
                action = TALLY_CLEAR;
            // The matching above runs for unassigned bits as well; this test keeps their result
            // out of the action.
            if (!output.HasBit(bit))
                continue;
            if (r == 2) {
                action = TALLY_SET;
                break;
            }
            action = TALLY_CLEAR;
        }
    }
    for (int i = 0; i < kOutputs; ++i)
        SendToGUI(QString::number(i + 1), prop::DG_TALLY_SetProperty,
                  m_AllActions[static_cast<std::size_t>(i)] == TALLY_CLEAR ? "0" : "1");
    return refreshed;
}

// ----- Files and stores

std::string TallyMgr::FilePath() const {
    // The path stays empty when there is no non-volatile manager.
    std::string path;
    if (NVMgr* nv = GetNonVolatileMgr())
        nv->GetNvFileName(NV_TALLY, &path);
    return path;
}

// Reads the stored assignments into the existing outputs and holds the lock throughout, so no
// update can match half-loaded data. It updates neither the pins nor the GUI.
int TallyMgr::Load() {
    NVMgr* nv = GetNonVolatileMgr();
    if (nv == nullptr)
        return SYS_MISSING_IF;
    GenericMutexLocker guard(m_lock);
    // A missing or empty file is reported here, once.
    if (nv->GetNvFileSize(NV_TALLY) < 1) {
        ErrorPrintf("Reading TallyVars from NV (%d)\r\n", 0);
        return SYS_NOT_FOUND;
    }
    const std::string path = FilePath();
    std::string text;
    const int read = ReadNvFile(NV_TALLY, path, "TallyVars", &text);
    if (read != SYS_OK)
        return read;
    // Parse failure is the one error tested here; a document that parses but has no tally section
    // is turned away by LoadData.
    tag_eSysErrors parsed = SYS_OK;
    XMLDataPugi store(text.c_str(), &parsed);
    if (parsed == SYS_XML_PARSE) {
        // Kept aside for recovery by hand; the outputs keep what they hold.
        ErrorPrintf("XMLData unable to locate Tally data.\n\r");
        SetAsideUnreadableFile(path, text);
        return SYS_XML_PARSE;
    }
    return LoadData(&store, true);
}

int TallyMgr::Save() {
    GenericMutexLocker guard(m_lock);
    tag_eSysErrors created = SYS_OK;
    XMLDataPugi store(static_cast<const char*>(nullptr), &created);
    // A failure here, as before Initialize, returns before the file is written, so the stored
    // set-up survives.
    const int written = SaveData(&store);
    if (written != SYS_OK)
        return written;
    return SaveNvFile(store, FilePath());
}

int TallyMgr::DeleteNV() {
    GenericMutexLocker guard(m_lock);
    // Removes the file alone; the assignments in memory stay in force, and a later Save writes
    // them again.
    return RemoveNvFile(FilePath());
}

int TallyMgr::SaveData(DataStorage* store) {
    GenericMutexLocker guard(m_lock);
    // Initialize creates the outputs together, so testing the first one is enough to tell whether
    // they exist.
    if (store == nullptr || m_outputs[0] == nullptr)
        return SYS_FAILURE;
    const int opened = store->CreateAndSelectSection(DL_Tally, 0, true);
    if (opened != SYS_OK)
        return opened;
    for (const auto& output : m_outputs)
        output->SaveData(store);
    return store->UnSelectSection(DL_Tally, 0);
}

int TallyMgr::LoadData(DataStorage* store, bool /*load*/) {
    GenericMutexLocker guard(m_lock);
    // Cleared first, so that after a failed load AnythingSet does not answer for an earlier one.
    m_bDataLoaded = false;
    if (store == nullptr || m_outputs[0] == nullptr)
        return SYS_FAILURE;
    const int entered = store->SelectSection(DL_Tally, 0);
    if (entered != SYS_OK)
        return entered;
    // Finding the section is what counts as loaded, even if single outputs are missing from it.
    m_bDataLoaded = true;
    for (const auto& output : m_outputs)
        output->LoadData(store);
    return store->UnSelectSection(DL_Tally, 0);
}

bool TallyMgr::AnythingSet() const {
    GenericMutexLocker guard(m_lock);
    // Says whether a load found a tally section or SetAll was called, not whether an output has an
    // assignment.
    return m_bDataLoaded;
}

void TallyMgr::SetAll() {
    GenericMutexLocker guard(m_lock);
    m_bDataLoaded = true;
}

void TallyMgr::UnSetAll() {
    GenericMutexLocker guard(m_lock);
    m_bDataLoaded = false;
}

// Copies output by output, so the other manager may change between two outputs, but one output's
// values belong together. Holding one lock at a time keeps two managers that copy from each other
// from blocking each other.
int TallyMgr::CopyData(TallySetupIF* setup) {
    // Every tally set-up is a tally manager: the live one or a register's copy (MakeTallySetup).
    auto* other = static_cast<TallyMgr*>(setup);
    if (other == nullptr)
        return SYS_MISSING_IF;
    if (other == this)
        return SYS_OK;
    for (int i = 0; i < kOutputs; ++i) {
        // Read under the other's lock, written under this one's, never both at once.
        CtrlBusElement source;
        unsigned slot = 0, input = 0, bits = 0, extBits = 0;
        int color = 3;
        {
            GenericMutexLocker guard(other->m_lock);
            const TallyInfo* theirs = other->GetTallyInfo(i);
            if (theirs == nullptr)
                continue;
            source = theirs->GetSource();
            slot = theirs->GetSlot();
            input = theirs->GetInput();
            bits = theirs->GetBits();
            extBits = theirs->GetExtBits();
            color = theirs->GetColor();
        }
        GenericMutexLocker guard(m_lock);
        if (TallyInfo* mine = GetTallyInfo(i)) {
            mine->SetSource(source, slot, input);
            mine->SetColor(color);
            mine->SetBits(bits, extBits);
            // Must follow the setters: run earlier, it would match the new source against the old
            // buses.
            UpdateSingleTallyPin(i);
        }
    }
    TallyInitGUI();
    return SYS_OK;
}

// ----- Queries

TallyInfo* TallyMgr::GetTallyInfo(int index) {
    // Null for an index out of range, and also before Initialize has created the outputs. The lock
    // ends with this call, so a caller that reads several fields should hold m_lock itself, as the
    // getters below do.
    GenericMutexLocker guard(m_lock);
    if (InRangeTallyIdx(index) != SYS_OK)
        return nullptr;
    return m_outputs[static_cast<std::size_t>(index)].get();
}

int TallyMgr::GetTallyColor(int index) {
    GenericMutexLocker guard(m_lock);
    const TallyInfo* output = GetTallyInfo(index);
    return output != nullptr ? output->GetColor() : 0;
}

unsigned TallyMgr::GetSlotNumber(int index) {
    GenericMutexLocker guard(m_lock);
    const TallyInfo* output = GetTallyInfo(index);
    // 0 is also the slot value that MakeSourceReport reads as having no input.
    return output != nullptr ? output->GetSlot() : 0;
}

unsigned TallyMgr::GetInputNumber(int index) {
    GenericMutexLocker guard(m_lock);
    const TallyInfo* output = GetTallyInfo(index);
    return output != nullptr ? output->GetInput() : 0;
}

CtrlBusElement TallyMgr::GetTallyInput(int index) {
    GenericMutexLocker guard(m_lock);
    const TallyInfo* output = GetTallyInfo(index);
    if (output != nullptr)
        return output->GetSource();
    // An index out of range gives an unassigned element, so the caller need not handle an error
    // separately.
    CtrlBusElement unassigned;
    unassigned.InitToUnassigned();
    return unassigned;
}

TallyMgr* GetTallyMgr() {
    // Built on the first call, which the language makes safe between threads. The manager still
    // needs Initialize before it holds outputs.
    static TallyMgr manager;
    return &manager;
}
