/*
 * Numbers the inputs of a native input card and carries XML and console commands to its children.
 * The constructors give the live inputs and the saved copies the same indices under different
 * labels. XML commands are read inside the card's own section and go to the card part and the live
 * inputs, while console commands are sorted by their word. In both command paths the saved copies
 * are passed over.
 */
#include "model/NICard.h"

#include "foundation/Command.h"
#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

namespace {

// The inputs are numbered by their place on the card, the saved copies alike under their own section.
template <class Record, std::size_t N> void NumberInputs(Record (&inputs)[N], Record (&saved)[N]) {
    // N comes from both arrays, so they must have equal lengths to compile. Input 3 and its saved
    // copy both get number 3; only the label tells them apart.
    for (std::size_t i = 0; i < N; ++i) {
        inputs[i].Init(static_cast<unsigned char>(i), DL_NativeInput);
        saved[i].Init(static_cast<unsigned char>(i), DL_SvdNtvInpt);
    }
}
} // namespace

NICardSettings::NICardSettings() : CardRecord(0, DL_NICard) {
    // Done once here, because the settings record's Init renumbers the card alone.
    NumberInputs(m_nativeInput, m_savedNativeInput);
}

int NICardSettings::ToXML(FrameDataStorage& store, eXMLQueryType query, bool recursive) {
    // The base does the work and its answer is dropped, so the result tells a caller nothing about
    // the children.
    EntityRecord::ToXML(store, query, recursive);
    return SYS_OK;
}

NICardStatus::NICardStatus() : CardRecord(0, DL_NICard) {
    NumberInputs(m_nativeInput, m_savedNativeInput);
}

void NICardStatus::Init(unsigned char index) {
    Renumber(index, DL_NICard);
    NumberInputs(m_nativeInput, m_savedNativeInput);
}

NICardHandler::NICardHandler(unsigned char index) : EntityHandler(index, DL_NICard) {
    // The handler arrays are built without numbers, so they get them here before first use.
    NumberInputs(m_nativeInput, m_savedNativeInput);
}

int NICardHandler::ProcessXMLSettings(FrameDataStorage& store, NICardSetIF* set, NICardSetStatusIF* setStatus) {
    if (set == nullptr)
        return SYS_NULL_ARGUMENT;
    // The status interface is passed on untested; only the set interface is required here.
    return EntityHandler::ProcessXMLSettings(store, set, setStatus);
}

int NICardHandler::ProcessXMLCommand(FrameDataStorage& store, NICardCmdIF* cmd) {
    if (cmd == nullptr)
        return SYS_FAILURE;
    // A store without this card's section holds no commands for it, which counts as success.
    if (store.SelectSection(GetDataLabel(), GetInstance()) != SYS_OK)
        return SYS_OK;
    int result = SYS_OK;
    // Each child runs whatever the earlier ones answered; Keep gathers their answers into result.
    entity_detail::Keep(result, m_card.ProcessXMLCommand(store, cmd->GetCardCmdIF()));
    for (unsigned char i = 0; i < kInputs; ++i)
        entity_detail::Keep(result, m_nativeInput[i].ProcessXMLCommand(store, cmd->GetNativeInputCmdIF(i)));
    // Undoes the SelectSection above. There is no return between the two, so a failing child
    // cannot leave the section selected.
    store.UnSelectSection(GetDataLabel(), GetInstance());
    return result;
}

int NICardHandler::ProcessCmd(Command* command, NICardCmdIF* cmd, NICardSetIF* set, NICardGetIF* get,
                              NICardXMLIF* settings, NICardSetStatusIF* setStatus, NICardGetStatusIF* getStatus,
                              NICardXMLIF* status) {
    if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    // Comes after the null test because it reads the command.
    DebugPrint(100, "NICardHandler::ProcessCmd %s\n", command->GetCommandStr());
    switch (command->GetCommand()) {
    case kCmdNICARD:
        return HandleNICARD(command, settings, status);
    // These five words concern a single input, so they share the path that reads "ch".
    case kCmdNINPUT:
    case kCmdCROP:
    case kCmdINPUT:
    case kCmdVFS:
    case kCmdVIDCOL:
        return ProcessNICmd(command, cmd, set, get, settings, setStatus, getStatus, status);
    case kCmdCARD:
        return ToCardPart(m_card, command, cmd, set, get, settings, setStatus, getStatus, status);
    default:
        return Reply(command, SYS_CMD_UNKNOWN);
    }
}

// The card has no option of its own: anything but a query is refused.
int NICardHandler::HandleNICARD(Command* command, NICardXMLIF* settings, NICardXMLIF* status) {
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    return Reply(command, SYS_BAD_OPTION);
}

// "ch" names one of the eight inputs; the saved copies cannot be reached from the console.
int NICardHandler::ProcessNICmd(Command* command, NICardCmdIF* cmd, NICardSetIF* set, NICardGetIF* get,
                                NICardXMLIF* settings, NICardSetStatusIF* setStatus, NICardGetStatusIF* getStatus,
                                NICardXMLIF* status) {
    int channel = 0;
    // Accepts 0 to 7, so the value can index m_nativeInput directly; 8 or a failed read is refused
    // before any input is touched.
    if (!command->GetInt(std::string("ch"), channel, 0, kInputs - 1))
        return Reply(command, SYS_BAD_OPTION);
    const auto i = static_cast<unsigned char>(channel);
    // One index picks the handler and every interface, keeping the command on a single input.
    return m_nativeInput[i].ProcessCmd(command, cmd->GetNativeInputCmdIF(i), set->GetNativeInputSetIF(i),
                                       get->GetNativeInputGetIF(i), settings->GetNativeInputXMLIF(i),
                                       setStatus->GetNativeInputSetStatusIF(i), getStatus->GetNativeInputGetStatusIF(i),
                                       status->GetNativeInputXMLIF(i));
}
