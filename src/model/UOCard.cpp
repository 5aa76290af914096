/*
 * Ties an output card's number to its slot and its channels' sources, and routes console lines.
 * UOCardSettings::Init works out the slot, then asks for a program and a preview bucket for each
 * channel, so it has to run whenever the card's number changes. Group flags are fanned out to all
 * channels and read back as one answer. In ProcessCmd the command number decides first between a
 * channel and the card, and "ch" then picks the channel.
 */
#include "model/UOCard.h"

#include "foundation/Command.h"
#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

#include <string>

namespace {

// The slot of card 0; later cards follow one by one, so card 2 sits in slot 13.
constexpr int kFirstSlot = 11;

// The lines a channel answers itself, besides its output's; "ch" picks the channel.
constexpr int kUOCardChannelCmds[] = {kCmdPIP, kCmdVFS, kCmdSRC, kCmdUOCHAN, kCmdAUXME};
} // namespace

SlotNumber UOCardSlot(unsigned char card) {
    return static_cast<SlotNumber>(kFirstSlot + card);
}

// Numbers the channels but assigns no buckets; those depend on the slot and wait for Init.
UOCardSettings::UOCardSettings() : CardRecord(0, DL_UOCard) {
    for (unsigned char c = 0; c < kChannels; ++c)
        m_Channels[c].Init(c);
}

// Besides the number, this changes just the two sources of each channel; the channels' other
// settings are left alone.
void UOCardSettings::Init(unsigned char card) {
    Renumber(card, DL_UOCard);
    const SlotNumber slot = UOCardSlot(card);
    for (unsigned char c = 0; c < kChannels; ++c) {
        // Gives the bucket for this slot and channel, with the flag choosing preview or program.
        const auto bucket = [&](bool preview) {
            return static_cast<unsigned char>(
                TranslateModuleSlotOutIndexToSrcBucket(MODULE_UNIVERSAL_OUTPUT, slot, c, preview));
        };
        SrcSetIF* program = m_Channels[c].GetSrcSetIF();
        program->SetSrcType(SRC_TYPE_BUCKET);
        program->SetSrcBucket(bucket(false));
        SrcSetIF* preview = m_Channels[c].GetPvwSrcSetIF();
        preview->SetSrcType(SRC_TYPE_BUCKET);
        preview->SetSrcBucket(bucket(true));
    }
}

// A group outside the range is ignored without notice. The cast relies on the card's and the
// channel's enums giving a group the same number, so the two must be changed together.
void UOCardSettings::SetEnables(tag_eUOCardEnables group) {
    if (group < UO_CARD_ENABLES_OUTPUT || group > UO_CARD_ENABLES_TIME)
        return;
    for (auto& channel : m_Channels)
        channel.SetEnables(static_cast<UOChannelSettings::tag_eUOChannelEnables>(group));
}

// Clears the group on every channel under the same range test as SetEnables.
void UOCardSettings::UnSetEnables(tag_eUOCardEnables group) {
    if (group < UO_CARD_ENABLES_OUTPUT || group > UO_CARD_ENABLES_TIME)
        return;
    for (auto& channel : m_Channels)
        channel.UnSetEnables(static_cast<UOChannelSettings::tag_eUOChannelEnables>(group));
}

// True if at least one channel has something set; once one has, the rest are not asked.
bool UOCardSettings::AnythingSet(tag_eUOCardEnables group) const {
    bool any = false;
    for (const auto& channel : m_Channels)
        any = any || channel.AnythingSet(static_cast<UOChannelSettings::tag_eUOChannelEnables>(group));
    return any;
}

UOCardStatus::UOCardStatus() : CardRecord(0, DL_UOCard) {
    SetHasYxo(false);
    for (unsigned char c = 0; c < kChannels; ++c)
        m_Channels[c].Init(c);
}

// Channels are numbered by position, not by the card's number, which goes to the base alone.
UOCardHandler::UOCardHandler(unsigned char card) : EntityHandler(card, DL_UOCard) {
    for (unsigned char c = 0; c < UOCardSettings::kChannels; ++c)
        m_Channels[c].Init(c);
}

int UOCardHandler::ProcessXMLCommand(FrameDataStorage& store, UOCardCmdIF* cmd) {
    if (cmd == nullptr)
        return SYS_FAILURE;
    // The qualifier is needed: without it this method would call itself.
    return EntityHandler::ProcessXMLCommand(store, cmd);
}

int UOCardHandler::ProcessCmd(Command* command, UOCardCmdIF* cmd, UOCardSetIF* set, UOCardGetIF* get,
                              UOCardXMLIF* settings, UOCardSetStatusIF* setStatus, UOCardGetStatusIF* getStatus,
                              UOCardXMLIF* status) {
    if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    // Reads the command's text, so it must stay below the null check.
    DebugPrint(100, "UOCardHandler::ProcessCmd %s\n", command->GetCommandStr());
    const int number = command->GetCommand();
    if (IsCmdIn(number, kUOCardChannelCmds) || IsCmdIn(number, kOutputCmds)) {
        int channel = 0;
        // The last channel is kChannels - 1. A missing or out of range "ch" is answered as an
        // unknown command, and no channel is assumed.
        if (!command->GetInt(std::string("ch"), channel, 0, UOCardSettings::kChannels - 1))
            return Reply(command, SYS_CMD_UNKNOWN);
        const auto c = static_cast<unsigned char>(channel);
        // The index read from "ch" picks the handler and its seven interfaces alike, so all of
        // them belong to one channel.
        return m_Channels[c].ProcessCmd(command, cmd->GetUOChannelCmdIF(c), set->GetUOChannelSetIF(c),
                                        get->GetUOChannelGetIF(c), settings->GetUOChannelXMLIF(c),
                                        setStatus->GetUOChannelSetStatusIF(c), getStatus->GetUOChannelGetStatusIF(c),
                                        status->GetUOChannelXMLIF(c));
    }
    switch (number) {
    case kCmdCARD:
        return ToCardPart(m_Card, command, cmd, set, get, settings, setStatus, getStatus, status);
    case kCmdUOCARD:
        return HandleUOCARD(command, cmd, set, get, settings, setStatus, getStatus, status);
    default:
        return Reply(command, SYS_CMD_UNKNOWN);
    }
}

// The card has nothing to set; it only answers queries.
int UOCardHandler::HandleUOCARD(Command* command, UOCardCmdIF*, UOCardSetIF*, UOCardGetIF*, UOCardXMLIF* settings,
                                UOCardSetStatusIF*, UOCardGetStatusIF*, UOCardXMLIF* status) {
    // Any failed query, whatever its code, is answered as an unknown command.
    return Reply(command, HandleXMLQuery(command, settings, status) == SYS_OK ? SYS_OK : SYS_CMD_UNKNOWN);
}
