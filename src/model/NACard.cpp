/*
 * Fills in the records of an aux-output card and routes its console commands. The constructors
 * number the eight buses; NACardSettings::Init must follow to point their sources at the buckets
 * of the card's slot. When a record is passed to a target, the card part goes first and the buses
 * follow in order. The handler sends a command to one bus, to the card part or to the XML query,
 * narrowing every interface to that child on the way.
 */
#include "model/NACard.h"

#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

namespace {

constexpr unsigned char kNACardCount = 3;
constexpr int kFirstNACardSlot = 11;

// Aux-output cards sit in slots 11 to 13, card n in the n-th; 0 for a card that cannot exist.
SlotNumber NACardSlot(unsigned char card) {
    // Card 2 gives slot 11 + 2 = 13; card 3 fails the test and gives 0.
    return static_cast<SlotNumber>(card < kNACardCount ? kFirstNACardSlot + card : 0);
}

} // namespace

NACardSettings::NACardSettings() : CardRecord(0, DL_NACard) {
    for (unsigned char i = 0; i < kNACardAuxCount; ++i)
        m_Aux[i].Init(i);
}

// Renumbers the card only; the buses keep the numbers 0 to 7 from the constructor, as they count
// places on the card.
void NACardSettings::Init(unsigned char number) {
    Renumber(number, DL_NACard);
    const SlotNumber slot = NACardSlot(number);
    for (unsigned char i = 0; i < kNACardAuxCount; ++i) {
        // The last argument picks the bucket: false for program, true for preview. Both are looked
        // up before either source is touched, so a bus is never left with just one of them
        // changed.
        const int program = TranslateModuleSlotOutIndexToSrcBucket(MODULE_NAC, slot, i, false);
        const int preview = TranslateModuleSlotOutIndexToSrcBucket(MODULE_NAC, slot, i, true);
        // A card past the third has no buckets; its sources keep what they hold.
        if (program < 0 || preview < 0)
            continue;
        SrcSettings* programSrc = m_Aux[i].GetAuxSrcSettings();
        SrcSettings* previewSrc = m_Aux[i].GetPvwSrcSettings();
        programSrc->SetSrcType(SRC_TYPE_BUCKET);
        // The cast relies on the check above: a negative result such as -1 would become bucket
        // 255.
        programSrc->SetSrcBucket(static_cast<unsigned char>(program));
        previewSrc->SetSrcType(SRC_TYPE_BUCKET);
        previewSrc->SetSrcBucket(static_cast<unsigned char>(preview));
    }
}

int NACardSettings::CallIF(NACardSetIF* target) const {
    if (target == nullptr)
        return SYS_NULL_ARGUMENT;
    // A target that declines counts as success, and it sees neither the chunk calls nor any child.
    if (!target->NeedToSetIF())
        return SYS_OK;
    target->StartChunk();
    m_Card.CallIF(target->GetCardSetIF());
    for (unsigned char i = 0; i < kNACardAuxCount; ++i)
        m_Aux[i].CallIF(target->GetAUXSetIF(i));
    // Offered after the children have been passed on but before the chunk closes, so that it
    // belongs to the same bracket.
    if (AnythingSet())
        target->HandleShareSources();
    target->EndChunk();
    return SYS_OK;
}

NACardStatus::NACardStatus() : CardRecord(0, DL_NACard) {
    for (unsigned char i = 0; i < kNACardAuxCount; ++i)
        m_Aux[i].Init(i);
}

// Numbers the buses again along with the card, which the settings record's Init does not do.
void NACardStatus::Init(unsigned char number) {
    Renumber(number, DL_NACard);
    for (unsigned char i = 0; i < kNACardAuxCount; ++i)
        m_Aux[i].Init(i);
}

int NACardStatus::CallIF(NACardSetStatusIF* target) const {
    if (target == nullptr)
        return SYS_NULL_ARGUMENT;
    const int card = m_Card.CallIF(target->GetCardSetStatusIF());
    for (unsigned char i = 0; i < kNACardAuxCount; ++i)
        m_Aux[i].CallIF(target->GetAUXSetStatusIF(i));
    // The buses are called even when the card part failed. A positive answer from the card part is
    // turned into SYS_OK.
    return card < 0 ? card : SYS_OK;
}

int NACardStatus::DiffAndCallIF(NACardSetStatusIF* target, NACardGetStatusIF* current) const {
    if (target == nullptr || current == nullptr)
        return SYS_NULL_ARGUMENT;
    const int card = m_Card.DiffAndCallIF(target->GetCardSetStatusIF(), current->GetCardGetStatusIF());
    for (unsigned char i = 0; i < kNACardAuxCount; ++i)
        m_Aux[i].DiffAndCallIF(target->GetAUXSetStatusIF(i), current->GetAUXGetStatusIF(i));
    return card < 0 ? card : SYS_OK;
}

NACardHandler::NACardHandler(unsigned char number) : EntityHandler(number, DL_NACard) {}

int NACardHandler::ProcessCmd(Command* command, NACardCmdIF* cmd, NACardSetIF* set, NACardGetIF* get,
                              NACardXMLIF* settings, NACardSetStatusIF* setStatus, NACardGetStatusIF* getStatus,
                              NACardXMLIF* status) {
    // Checking all the interfaces here lets the calls below go through them without further tests.
    if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    const int number = command->GetCommand();
    if (number == kCmdAUXOUT || number == kCmdAUXME || IsCmdIn(number, kOutputCmds)) {
        int bus = 0;
        // The range 0 to 7 keeps the cast and the index into m_Aux within bounds; "-o 8" is
        // refused here.
        if (!command->GetInt('o', bus, 0, kNACardAuxCount - 1))
            return Reply(command, SYS_BAD_OPTION);
        const auto b = static_cast<unsigned char>(bus);
        // The same bus number selects the handler and all seven interfaces, so the bus handler
        // works on one bus throughout.
        return m_Aux[b].ProcessCmd(command, cmd->GetAUXCmdIF(b), set->GetAUXSetIF(b), get->GetAUXGetIF(b),
                                   settings->GetAUXXMLIF(b), setStatus->GetAUXSetStatusIF(b),
                                   getStatus->GetAUXGetStatusIF(b), status->GetAUXXMLIF(b));
    }
    switch (number) {
    case kCmdCARD:
        return ToCardPart(m_Card, command, cmd, set, get, settings, setStatus, getStatus, status);
    case kCmdNACARD:
        return ProcessNACARD(command, settings, status);
    default:
        return Reply(command, SYS_BAD_OPTION);
    }
}

int NACardHandler::ProcessNACARD(Command* command, NACardXMLIF* settings, NACardXMLIF* status) {
    // Any answer other than SYS_OK, whatever its cause, becomes SYS_BAD_OPTION.
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    return Reply(command, SYS_BAD_OPTION);
}
