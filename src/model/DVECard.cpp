/*
 * Holds the settings and status records of a DVE card and routes a command down to the part it
 * concerns. The handler picks the target by command number, narrows the seven interfaces it was
 * given to one channel, and passes them on with the same command. The cursor frame reads the
 * settings records directly, so the keyer sees the output window as the stored transition position
 * puts it at the time of the call.
 */
#include "model/DVECard.h"

#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

#include <string>

DVECardSettings::DVECardSettings(unsigned char card) : CardRecord(card, DL_DVECard) {
    Init(card);
}

// The card number also goes to each channel, which builds its name from it; renumbering a card
// therefore renames its channels.
void DVECardSettings::Init(unsigned char card) {
    Renumber(card, DL_DVECard);
    for (unsigned char c = 0; c < kChannels; ++c)
        m_Channels[c].Init(c, card);
}

int DVECardSettings::ToXML(FrameDataStorage& store, eXMLQueryType query, bool recursive) {
    EntityRecord::ToXML(store, query, recursive);
    return SYS_OK;
}

DVECardStatus::DVECardStatus(unsigned char card) : CardRecord(card, DL_DVECard) {
    Init(card);
}

void DVECardStatus::Init(unsigned char card) {
    Renumber(card, DL_DVECard);
    for (unsigned char c = 0; c < kChannels; ++c)
        m_Channels[c].Init(c);
}

int DVECardHandler::ProcessCmd(Command* command, DVECardCmdIF* cmd, DVECardSetIF* set, DVECardGetIF* get,
                               DVECardXMLIF* settings, DVECardSetStatusIF* setStatus, DVECardGetStatusIF* getStatus,
                               DVECardXMLIF* status) {
    DebugPrint(100, "DVECardHandler::ProcessCmd\n");
    if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    const int number = command->GetCommand();
    // Tested before the switch because the key frame commands are a set of numbers, not one case
    // label.
    if (number == kCmdDVECHAN || number == kCmdDVEEFFECT || IsCmdIn(number, kKeyFrameCmds))
        return ProcessChannelCmd(command, cmd, set, get, settings, setStatus, getStatus, status);
    switch (number) {
    case kCmdDVECARD:
        return HandleDVECARD(command, cmd, set, get, settings, setStatus, getStatus, status);
    case kCmdCARD:
        return ToCardPart(m_Card, command, cmd, set, get, settings, setStatus, getStatus, status);
    default:
        return Reply(command, SYS_CMD_UNKNOWN);
    }
}

// An answer other than SYS_OK from the query is reported as SYS_BAD_OPTION, so its own code does
// not reach the sender.
int DVECardHandler::HandleDVECARD(Command* command, DVECardCmdIF*, DVECardSetIF*, DVECardGetIF*, DVECardXMLIF* settings,
                                  DVECardSetStatusIF*, DVECardGetStatusIF*, DVECardXMLIF* status) {
    // The card has nothing to set; it only answers queries.
    return Reply(command, HandleXMLQuery(command, settings, status) == SYS_OK ? SYS_OK : SYS_BAD_OPTION);
}

int DVECardHandler::ProcessChannelCmd(Command* command, DVECardCmdIF* cmd, DVECardSetIF* set, DVECardGetIF* get,
                                      DVECardXMLIF* settings, DVECardSetStatusIF* setStatus,
                                      DVECardGetStatusIF* getStatus, DVECardXMLIF* status) {
    // The 0 is only a starting value: a command that yields no channel under either spelling is
    // refused, not applied to channel 0.
    int channel = 0;
    if (!command->GetInt(std::string("ch"), channel, 0, 1) && !command->GetInt(std::string("channel"), channel, 0, 1))
        return Reply(command, SYS_BAD_OPTION);
    const auto c = static_cast<unsigned char>(channel);
    // The same index picks the handler and its interfaces. An interface that has no such channel
    // answers null, which the channel handler turns into SYS_NULL_ARGUMENT.
    return m_Channels[c].ProcessCmd(command, cmd->GetDVEChannelCmdIF(c), set->GetDVEChannelSetIF(c),
                                    get->GetDVEChannelGetIF(c), settings->GetDVEChannelXMLIF(c),
                                    setStatus->GetDVEChannelSetStatusIF(c), getStatus->GetDVEChannelGetStatusIF(c),
                                    status->GetDVEChannelXMLIF(c));
}

DVECardCursorFrame::DVECardCursorFrame(DVECardSettings* cards, unsigned char cardCount,
                                       const VideoFormatSettings* outputFormat)
    : m_pCards(cards), m_ucCardCount(cardCount), m_pOutputFormat(outputFormat) {}

// Answers false and leaves the window as it was when there are no cards, or the card or channel
// index is out of range.
bool DVECardCursorFrame::GetDVEOutputWindow(unsigned char card, unsigned char channel, RectSettings& window) {
    if (m_pCards == nullptr || card >= m_ucCardCount)
        return false;
    DVEChannelSettings* settings = m_pCards[card].GetDVEChannelSettings(channel);
    if (settings == nullptr)
        return false;
    settings->GetDVEEffectSettings()->GetIntermediateOWIN(window);
    return true;
}

void DVECardCursorFrame::GetOutputActiveSize(unsigned short& pixels, unsigned short& lines) {
    if (m_pOutputFormat == nullptr) {
        KeyCursorFrameFallback().GetOutputActiveSize(pixels, lines);
        return;
    }
    pixels = m_pOutputFormat->FormatGetHorActivePixels();
    lines = m_pOutputFormat->FormatGetVertActiveLines();
}
