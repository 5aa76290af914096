/*
 * Spreads a universal input card's work over its common card part and its two channels. Init
 * numbers the card and then its channels by position, DebugMode sends the level down with a tag
 * that grows at each step, and ProcessCmd routes a console line to the card part, to a channel or
 * to the card's own query. The settings and status records share the helper templates, while the
 * handler spells out its own loops. Each console path ends in one reply or in a child's answer,
 * except that a null argument is returned without a reply.
 */
#include "model/UICard.h"

#include "foundation/Command.h"
#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

#include <string>

namespace {

// Each channel takes the card's level for itself alone, without the flag, under "UICh" and its number.
template <class Channel, std::size_t N>
void ChannelsDebugMode(Channel (&channels)[N], unsigned short level, const std::string& tag) {
    // The qualified call binds to Debug's own version, so a DebugMode declared by the channel's
    // nearer base classes is not run. With tag "A:" the channels get "A:UICh0" and "A:UICh1".
    for (std::size_t i = 0; i < N; ++i)
        channels[i].Debug::DebugMode(level, tag + "UICh" + std::to_string(i), false);
}

// Both records pass the debug settings alike: the card part follows with the flag, each channel only the level.
template <class Record, class CardPart, class Channel, std::size_t N>
void UICardDebugMode(Record& record, CardPart& card, Channel (&channels)[N], unsigned short level,
                     const std::string& tag, bool flag) {
    // The qualifier is needed: the record's own DebugMode calls this helper, so an unqualified
    // call would recurse without end.
    record.Debug::DebugMode(level, tag, false);
    card.DebugMode(level, tag + "CARD:", flag);
    ChannelsDebugMode(channels, level, tag);
}

// Both records number their channels alike.
template <class Channel, std::size_t N> void UICardNumberChannels(Channel (&channels)[N]) {
    // The number is the position in the array, so the channels are 0 and 1 whatever number the
    // card has.
    for (std::size_t i = 0; i < N; ++i)
        channels[i].Init(static_cast<unsigned char>(i));
}
} // namespace

// The channels' Init also puts the active connector back to DVI, so renumbering a card in use
// drops that choice.
void UICardSettings::Init(unsigned char index) {
    Renumber(index, DL_UICard);
    UICardNumberChannels(m_channels);
}

void UICardSettings::DebugMode(unsigned short level, std::string tag, bool flag) {
    UICardDebugMode(*this, m_Card, m_channels, level, tag, flag);
}

// Unlike the settings, the channels' Init does no more here than renumber them.
void UICardStatus::Init(unsigned char index) {
    Renumber(index, DL_UICard);
    UICardNumberChannels(m_channels);
}

void UICardStatus::DebugMode(unsigned short level, std::string tag, bool flag) {
    UICardDebugMode(*this, m_Card, m_channels, level, tag, flag);
}

// Init is needed besides the base constructor: both channel handlers are built with number 0, and
// the second would otherwise look for its commands in channel 0's section.
UICardHandler::UICardHandler(unsigned char index) : EntityHandler(index, DL_UICard) {
    Init(index);
}

void UICardHandler::Init(unsigned char index) {
    Renumber(index, DL_UICard);
    for (unsigned char i = 0; i < UICardSettings::kChannels; ++i)
        m_channels[i].Init(i);
}

// Both channels get the same pointer, and each hands it to its live HD15 handler but not to the
// saved one.
void UICardHandler::SetNativeFormat(const VideoFormatGetIF* format) {
    for (UIChannelHandler& channel : m_channels)
        channel.SetNativeFormat(format);
}

// Uses the same steps and tags as UICardDebugMode; keep the two alike so that traces of records
// and handlers can be matched.
void UICardHandler::DebugMode(unsigned short level, std::string tag, bool flag) {
    Debug::DebugMode(level, tag, false);
    m_card.DebugMode(level, tag + "CARD:", flag);
    ChannelsDebugMode(m_channels, level, tag);
}

int UICardHandler::ProcessCmd(Command* command, UICardCmdIF* cmd, UICardSetIF* set, UICardGetIF* get,
                              UICardXMLIF* settings, UICardSetStatusIF* setStatus, UICardGetStatusIF* getStatus,
                              UICardXMLIF* status) {
    DebugPrint(10, "UICardHandler::ProcessCmd\n");
    if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    const int number = command->GetCommand();
    // Connector words are sent on with the channel word because the card knows no connectors; the
    // channel picks one later by "conn".
    if (number == kCmdUICHAN || IsCmdIn(number, kUIConnectorCmds))
        return HandleUICHAN(command, cmd, set, get, settings, setStatus, getStatus, status);
    switch (number) {
    case kCmdUICARD:
        return HandleUICARD(command, settings, status);
    case kCmdCARD:
        return ToCardPart(m_card, command, cmd, set, get, settings, setStatus, getStatus, status);
    default:
        return Reply(command, SYS_CMD_UNKNOWN);
    }
}

// The card holds no value to set, so a line that is not an answered query is a bad option,
// whatever code the query gave.
int UICardHandler::HandleUICARD(Command* command, UICardXMLIF* settings, UICardXMLIF* status) {
    return Reply(command, HandleXMLQuery(command, settings, status) == SYS_OK ? SYS_OK : SYS_BAD_OPTION);
}

int UICardHandler::HandleUICHAN(Command* command, UICardCmdIF* cmd, UICardSetIF* set, UICardGetIF* get,
                                UICardXMLIF* settings, UICardSetStatusIF* setStatus, UICardGetStatusIF* getStatus,
                                UICardXMLIF* status) {
    // "ch" begins "channel": the two are told apart as whole words, so a bad "ch" is not read again as "channel".
    command->SetWordOptions({"ch", "channel"});
    int channel = -1;
    // The second read happens only when the first fails, so "ch" wins if a line has both words.
    const bool named =
        command->GetInt(std::string("ch"), channel, 0, 1) || command->GetInt(std::string("channel"), channel, 0, 1);
    // Cleared before either way out, so the refusal leaves no word list behind and the channel
    // reads its own options, such as "conn", without it.
    command->SetWordOptions({});
    if (!named)
        return Reply(command, SYS_BAD_OPTION);
    // A successful read lies in 0 to 1, so the cast loses nothing and the index fits m_channels.
    const auto i = static_cast<unsigned char>(channel);
    // The same index picks the handler and all seven interfaces: "ch" 1 takes m_channels[1] and
    // the second channel of each. A null interface is refused by the channel's own check.
    return m_channels[i].ProcessCmd(command, cmd->GetUIChannelCmdIF(i), set->GetUIChannelSetIF(i),
                                    get->GetUIChannelGetIF(i), settings->GetUIChannelXMLIF(i),
                                    setStatus->GetUIChannelSetStatusIF(i), getStatus->GetUIChannelGetStatusIF(i),
                                    status->GetUIChannelXMLIF(i));
}
