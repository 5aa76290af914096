/*
 * Turns hardware and card state reports into posted and removed entries of the error list. For
 * cards, handleFrameCardErrors reads the front, rear and software states, decides what to clear
 * and what to post, and has handleFrameCardRemoveErrors translate the cleared groups into error
 * numbers. The system card, fan tray and memories arrive through handleFrameHwErrors instead.
 * Time-code errors depend on three remembered flags, so a change of clock mode or source evaluates
 * them together. Slot card errors carry the slot number as text, and the same text is needed to
 * remove them.
 */
#include "gui/state/GuiFrameState.h"

#include "foundation/CtrlBusElement.h"
#include "foundation/PropertyNames.h"

#include <vector>

namespace {

namespace E = FrameErrorNumber;

// The errors a card's report raises, and the groups of its errors to clear first.
struct CardErrorDecision {
    // One flag per group of errors; each can be cleared independently of the other two.
    bool clearCard = false;
    bool clearRear = false;
    bool clearSoftware = false;
    std::vector<int> posts;
    bool anyClear() const { return clearCard || clearRear || clearSoftware; }
};

// The error numbers of one kind of card: slot cards carry the slot, the M/E card and the system card nothing.
struct CardErrorSet {
    int cardErr;
    int initializing;
    int rearMismatch;
    int rearLost;
    int swMismatch;
};

// Filled by position, so the order must follow the fields of CardErrorSet. They are all ints, and
// a swapped pair would compile and post the wrong error.
constexpr CardErrorSet kSlotCardErrors = {E::FrameCardErr, E::FrameCardInitializing, E::FrameCardRearMismatch,
                                          E::FrameCardRearLost, E::FrameCardSwMismatch};
constexpr CardErrorSet kMECardErrors = {E::MECardErr, E::MECardInitializing, E::MECardRearMismatch, E::MECardRearLost,
                                        E::MECardSwMismatch};

// The values of iCardState. A state outside these five neither posts nor clears a card error.
constexpr int kCardMissing = 0;
constexpr int kCardInitializing = 1;
constexpr int kCardPresent = 2;
constexpr int kCardError = 3;
constexpr int kCardDisabled = 4;

// Empty for a slot outside 1 to kSlots, which callers use as the sign that no slot can be named.
QString SlotText(int slot) {
    return slot >= 1 && slot <= GuiFrameState::kSlots ? QString::number(slot) : QString();
}

} // namespace

// Tells whether a different kind of card occupies the same place. Output and NAC cards share by
// equal index, and the multiviewer shares index 0 with both: a NAC at index 1 looks only at the
// output card at 1, one at index 0 also at the multiviewer. The index must be in range for its
// type.
bool GuiFrameState::slotShared(ModuleType type, int index) const {
    // Everything but missing counts as occupied, including a card that is initializing, faulty or
    // disabled.
    const auto occupied = [](const CardStateInfo& record) { return record.iCardState != kCardMissing; };
    switch (type) {
    case MODULE_UNIVERSAL_OUTPUT:
        return occupied(m_nacCardStates[index]) || (index == 0 && occupied(m_mvrCardState));
    case MODULE_NAC:
        return occupied(m_uocCardStates[index]) || (index == 0 && occupied(m_mvrCardState));
    case MODULE_MULTIVIEWER:
        return occupied(m_uocCardStates[0]) || occupied(m_nacCardStates[0]);
    default:
        return false;
    }
}

void GuiFrameState::handleFrameCardErrors(ModuleType type, int index, int slot) {
    // Relies on the slot card types being contiguous in the enumeration; a type inserted between
    // the two ends would be treated as a slot card.
    const bool slotCard = type >= MODULE_NATIVE_INPUT && type <= MODULE_MULTIVIEWER;
    const CardStateInfo* record = slotCard || type == MODULE_ME ? cardStateRecord(type, index) : nullptr;
    if (record == nullptr)
        return;
    // Front card, rear card and software state, judged separately below.
    const int s = record->iCardState;
    const int r = record->iRearCardState;
    const int w = record->iCodeState;
    const CardErrorSet& errors = slotCard ? kSlotCardErrors : kMECardErrors;
    const QString slotText = slotCard ? SlotText(slot) : QString();
    // A slot card's errors name its slot; without one there is nothing to remove them by.
    const bool canRemove = !slotCard || !slotText.isEmpty();
    // A missing slot card whose slot another card occupies leaves that card's errors alone.
    const bool missingAlone = s == kCardMissing && !(slotCard && slotShared(type, index));

    CardErrorDecision decision;
    // A missing card clears like a present one, because an absent card has nothing to complain
    // about. If it is missing while another card holds the slot, no branch applies and that card's
    // entries survive.
    if (missingAlone || s == kCardPresent) {
        decision.clearCard = true;
    } else if (s == kCardInitializing || s == kCardDisabled) {
        // Initializing and card error exclude each other, so posting one removes the other. A
        // disabled card is listed as initializing.
        if (canRemove)
            removeError(errors.cardErr, slotText);
        decision.posts.push_back(errors.initializing);
    } else if (s == kCardError) {
        if (canRemove)
            removeError(errors.initializing, slotText);
        decision.posts.push_back(errors.cardErr);
    }

    // A rear state of 0 means lost only while the front card is present; while that card is
    // initializing or faulty it neither posts nor clears.
    if (missingAlone) {
        decision.clearRear = true;
    } else if (r == 2 || r == 3) {
        decision.posts.push_back(errors.rearMismatch);
    } else if (r == 1) {
        decision.clearRear = true;
    } else if (r == 0 && s == kCardPresent) {
        decision.posts.push_back(errors.rearLost);
    }

    // The software group is kept for a missing slot card, whereas a missing M/E card may clear it.
    if (w == 1)
        decision.posts.push_back(errors.swMismatch);
    else if ((w == 0 || w == 2) && (!slotCard || s != kCardMissing))
        decision.clearSoftware = true;

    // A present card with rear state 0 and software state 0 clears the card and software groups
    // here and then posts the lost rear below.
    if (decision.anyClear())
        handleFrameCardRemoveErrors(type, slot, decision.clearCard, decision.clearRear, decision.clearSoftware);
    for (int error : decision.posts)
        postError(error, slotText);
}

// Translates groups into error numbers for the kind of card. The slot text stays empty for the M/E
// and the system card, matching how their errors are posted; a type outside the three branches
// removes nothing.
void GuiFrameState::handleFrameCardRemoveErrors(ModuleType type, int slot, bool card, bool rear, bool software) {
    std::vector<int> removals;
    QString slotText;
    if (type == MODULE_ME) {
        if (card)
            removals.insert(removals.end(), {E::MECardErr, E::MECardInitializing});
        if (rear)
            removals.insert(removals.end(), {E::MECardRearMismatch, E::MECardRearLost});
        if (software)
            removals.push_back(E::MECardSwMismatch);
    } else if (type >= MODULE_NATIVE_INPUT && type <= MODULE_DVE) {
        slotText = SlotText(slot);
        // The card errors of a slot outside the frame stay; its rear and software errors were posted with the
        // empty slot text and go with it.
        if (card && !slotText.isEmpty())
            removals.insert(removals.end(), {E::FrameCardErr, E::FrameCardInitializing, E::FrameCardWrongSlot});
        if (rear)
            removals.insert(removals.end(), {E::FrameCardRearMismatch, E::FrameCardRearLost});
        if (software)
            removals.push_back(E::FrameCardSwMismatch);
    } else if (type == MODULE_SYSTEM) {
        // The system card has no rear errors, so the rear flag has no effect for it.
        if (card)
            removals.insert(removals.end(), {E::SysCardErr, E::SysCardInitializing});
        if (software)
            removals.push_back(E::SysCardSwMismatch);
    }
    for (int error : removals)
        removeError(error, slotText);
}

void GuiFrameState::handleFrameHwErrors(QString device, QString property, QString value) {
    if (property != prop::FRM_HwStateProperty)
        return;
    const int state = value.toInt();
    // For the system card and its software, both values mean that there is nothing to report. The
    // fan tray and the memories test for 0 alone, which there means failure.
    const bool zeroOrTwo = state == 0 || state == 2;
    if (device == prop::FRM_FanTrayStatus) {
        state == 0 ? postError(E::FrameFanFail) : removeError(E::FrameFanFail);
    } else if (device == prop::FRM_SysCardStatus) {
        if (zeroOrTwo) {
            handleFrameCardRemoveErrors(MODULE_SYSTEM, 0, true, false, false);
        } else if (state == 1) {
            postError(E::SysCardInitializing);
            removeError(E::SysCardErr);
        } else {
            // States other than 0, 1 and 2 are errors. As with slot cards, the error and
            // initializing entries replace each other.
            postError(E::SysCardErr);
            removeError(E::SysCardInitializing);
        }
    } else if (device == prop::FRM_SysCodeState) {
        if (zeroOrTwo)
            handleFrameCardRemoveErrors(MODULE_SYSTEM, 0, false, false, true);
        else if (state == 1)
            postError(E::SysCardSwMismatch);
    } else if (device == prop::FRM_SysCardCFStatus) {
        state == 0 ? postError(E::SysCardCFFail) : removeError(E::SysCardCFFail);
        // Passed on with each report, whether or not the state changed.
        notifyStillsCFState(state != 0);
    } else if (device == prop::FRM_SysCardDDRStatus) {
        // The main menu's button that follows the DDR memory (menu title 7 in the older layout, else 4).
        m_bDDRMemory = state != 0;
        setMainMenuButtonEnabled(IsDalvex() ? 7 : 4, m_bDDRMemory);
        m_bDDRMemory ? removeError(E::SysCardDDRFail) : postError(E::SysCardDDRFail);
    }
}

void GuiFrameState::handleLTCErrors(QString property, QString value) {
    // Without an error list the report is dropped whole, so the flags below keep their earlier
    // values.
    if (m_pErrorList == nullptr)
        return;
    const bool one = value.toInt() == 1;
    if (property == prop::MVR_ClockMode) {
        m_bLTCClockMode = one;
        reportLTCState();
    } else if (property == prop::MVRT_ClockSource) {
        m_bLTCClockSource = one;
        reportLTCState();
    } else if (property == prop::MVRT_LTCClockSignal) {
        // A lost signal is posted only while LTC is in use. Otherwise it is just remembered: if
        // the clock mode switches to LTC later with the source already set, reportLTCState posts
        // the error from the stored flag.
        m_bLTCSignal = one;
        if (m_bLTCSignal)
            removeError(E::LTCInputInvalid);
        else if (m_bLTCClockMode && m_bLTCClockSource)
            postError(E::LTCInputInvalid);
    }
}

// The time-code input is invalid while the multiviewer runs on LTC and no valid signal arrives.
void GuiFrameState::reportLTCState() {
    if (m_bLTCClockMode && m_bLTCClockSource && !m_bLTCSignal)
        postError(E::LTCInputInvalid);
    else
        removeError(E::LTCInputInvalid);
}
