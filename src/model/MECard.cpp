/*
 * Sets up the numbering and defaults of the card's settings and status records, writes both as
 * sections of a frame data store, and routes commands down to the child they address. The two
 * records follow the same path: enter the card's section, let the children write into it, then
 * keep or drop it. A command passes from ProcessCmd, by its number and where needed an option, to
 * one of the To... methods, which swap the card's interfaces for the matching child's and hand the
 * command on. The handler reaches the caller's objects only through the interfaces passed with
 * each command.
 */
#include "model/MECard.h"

#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

#include <string>

namespace {

// The mix/effect card sits in frame slot 8; its buses' sources default to the buckets of that slot's outputs.

// "--me" 0 is the half bank, 1 and 2 the full banks 0 and 1.
constexpr int kHalfBankOption = 0;
// The count doubles as the last option value because 0 is taken by the half bank, which shifts the
// full banks up by one: two banks use options 1 and 2.
constexpr int kLastBankOption = kMECardFullBanks;

// Enters the card's section, lets `write` put the children into it when the query asks for them, and leaves no
// empty section behind.
template <class Write>
void WriteSection(FrameDataStorage& store, eDataLabel label, unsigned char instance, bool children, Write&& write) {
    // A section that cannot be entered is skipped without a word to the caller, so both ToXML
    // methods still answer SYS_OK.
    if (store.CreateAndSelectSection(label, instance, true) != SYS_OK)
        return;
    if (children)
        write();
    // The test looks at the section's content, not at `children`, so it must come after the write.
    // A section that already holds something stays even when this query wrote nothing.
    if (store.IsCurrentSectionEmpty())
        store.DeleteCurrentSection();
    else
        store.UnSelectSection(label, instance);
}
} // namespace

MECardSettings::MECardSettings() : CardRecord(0, DL_MECard) {
    // Banks count from 0 here, one below their "--me" values: m_FME[1] is the bank that "--me" 2
    // names.
    for (unsigned char k = 0; k < kMECardFullBanks; ++k)
        m_FME[k].Init(k);
    for (unsigned char i = 0; i < kMECardAuxBuses; ++i) {
        m_AUX[i].Init(i);
        SrcSettings* program = m_AUX[i].GetAuxSrcSettings();
        SrcSettings* preview = m_AUX[i].GetPvwSrcSettings();
        program->SetSrcType(SRC_TYPE_BUCKET);
        // The bus number serves as the output index, and only the last argument tells program
        // (false) from preview (true): bus 3 asks for output 3 with false here and with true
        // below. The cast keeps just the low eight bits, so a bucket number must stay within 0 to
        // 255.
        program->SetSrcBucket(
            static_cast<unsigned char>(TranslateModuleSlotOutIndexToSrcBucket(MODULE_ME, kMECardSlot, i, false)));
        preview->SetSrcType(SRC_TYPE_BUCKET);
        preview->SetSrcBucket(
            static_cast<unsigned char>(TranslateModuleSlotOutIndexToSrcBucket(MODULE_ME, kMECardSlot, i, true)));
    }
}

int MECardSettings::ToXML(FrameDataStorage& store, eXMLQueryType query, bool recursive) {
    DebugPrint("MECardSettings::ToXML\n");
    // A status query writes no children here, just as a settings query writes none in
    // MECardStatus; XML_QUERY_ALL passes both tests.
    const bool children = recursive && (query == XML_QUERY_SETTINGS || query == XML_QUERY_ALL);
    WriteSection(store, GetDataLabel(), GetInstance(), children, [&] {
        // Passing true loses nothing, since this body runs only when the caller asked for
        // recursion.
        m_Card.ToXML(store, query, true);
        for (auto& bus : m_AUX)
            bus.ToXML(store, query, true);
        for (auto& bank : m_FME)
            bank.ToXML(store, query, true);
        m_HME.ToXML(store, query, true);
    });
    return SYS_OK;
}

MECardStatus::MECardStatus() : CardRecord(0, DL_MECard) {
    for (unsigned char k = 0; k < kMECardFullBanks; ++k)
        m_FME[k].Init(k);
    // Only the numbers are set here; the source defaults belong to the settings record.
    for (unsigned char i = 0; i < kMECardAuxBuses; ++i)
        m_AUX[i].Init(i);
}

int MECardStatus::ToXML(FrameDataStorage& store, eXMLQueryType query, bool recursive) {
    const bool children = recursive && (query == XML_QUERY_STATUS || query == XML_QUERY_ALL);
    WriteSection(store, GetDataLabel(), GetInstance(), children, [&] {
        m_Card.ToXML(store, query, true);
        for (auto& bank : m_FME)
            bank.ToXML(store, query, true);
        m_HME.ToXML(store, query, true);
        // The aux buses come last here, while the settings write them straight after the card
        // part.
        for (auto& bus : m_AUX)
            bus.ToXML(store, query, true);
    });
    return SYS_OK;
}

// The child handlers take their numbers from the member initializers in the class, so a larger bus
// or bank count needs further entries there.
MECardHandler::MECardHandler() : EntityHandler(0, DL_MECard) {}

int MECardHandler::ProcessCmd(Command* command, MECardCmdIF* cmd, MECardSetIF* set, MECardGetIF* get,
                              MECardXMLIF* settings, MECardSetStatusIF* setStatus, MECardGetStatusIF* getStatus,
                              MECardXMLIF* status) {
    // The two XML interfaces are left out of the test because they may be null. This must precede
    // the trace, which already uses the command, and it returns without a Reply.
    if (command == nullptr || AnyNull(cmd, set, get, setStatus, getStatus))
        return SYS_NULL_ARGUMENT;
    DebugPrint(100, "MECardHandler::ProcessCmd %s\n", command->GetCommandStr());
    const int number = command->GetCommand();
    // These lists are tested before the switch, so a number found in either one never reaches a
    // case below.
    if (IsCmdIn(number, kFMECmds) || IsCmdIn(number, kOutputCmds))
        return ProcessMECmd(command, cmd, set, get, settings, setStatus, getStatus, status);
    switch (number) {
    case kCmdAUXOUT:
    case kCmdAUXME:
        return ToAUX(command, cmd, set, get, settings, setStatus, getStatus, status);
    // These go to the half bank without "--me" being read.
    case kCmdDSK:
    case kCmdFTB:
    case kCmdHME:
    case kCmdDSKINPUT:
        return ToHME(command, cmd, set, get, settings, setStatus, getStatus, status);
    case kCmdMECARD:
        return HandleMECARD(command, settings, status);
    case kCmdCARD:
        return ToCard(command, cmd, set, get, settings, setStatus, getStatus, status);
    default:
        return Reply(command, SYS_CMD_UNKNOWN);
    }
}

int MECardHandler::ProcessMECmd(Command* command, MECardCmdIF* cmd, MECardSetIF* set, MECardGetIF* get,
                                MECardXMLIF* settings, MECardSetStatusIF* setStatus, MECardGetStatusIF* getStatus,
                                MECardXMLIF* status) {
    // This method is public and can be entered without ProcessCmd's checks, so it tests the
    // command again before reading the option.
    if (command == nullptr)
        return SYS_NULL_ARGUMENT;
    int bank = 0;
    // A refused "--me" is answered with SYS_CMD_UNKNOWN, whereas a refused "-o" in ToAUX gives
    // SYS_BAD_OPTION.
    if (!command->GetInt(std::string("me"), bank, kHalfBankOption, kLastBankOption))
        return Reply(command, SYS_CMD_UNKNOWN);
    if (bank == kHalfBankOption)
        return ToHME(command, cmd, set, get, settings, setStatus, getStatus, status);
    // The half bank has already returned, so bank is 1 or 2 and the subtraction gives index 0 or
    // 1.
    return ToFME(static_cast<unsigned char>(bank - 1), command, cmd, set, get, settings, setStatus, getStatus, status);
}

int MECardHandler::HandleMECARD(Command* command, MECardXMLIF* settings, MECardXMLIF* status) {
    // Whatever failure the query reports, the reply carries SYS_BAD_OPTION.
    return Reply(command, HandleXMLQuery(command, settings, status) == SYS_OK ? SYS_OK : SYS_BAD_OPTION);
}

// The children refuse missing interfaces themselves, so each is taken null-safe from the card's.
int MECardHandler::ToAUX(Command* command, MECardCmdIF* cmd, MECardSetIF* set, MECardGetIF* get, MECardXMLIF* settings,
                         MECardSetStatusIF* setStatus, MECardGetStatusIF* getStatus, MECardXMLIF* status) {
    int bus = 0;
    // Bus numbers count from 0 with no shift, so "-o" 5 is the last bus and 6 is refused.
    if (!command->GetInt('o', bus, 0, kMECardAuxBuses - 1))
        return Reply(command, SYS_BAD_OPTION);
    const auto b = static_cast<std::size_t>(bus);
    // The same index picks the handler and all seven interfaces, which keeps them on one bus.
    // Settings and status go through the same accessor, GetAUXXMLIF, but on different objects.
    return m_AUX[b].ProcessCmd(
        command, ChildVia(cmd, &MECardCmdIF::GetAUXCmdIF, b), ChildVia(set, &MECardSetIF::GetAUXSetIF, b),
        ChildVia(get, &MECardGetIF::GetAUXGetIF, b), ChildVia(settings, &MECardXMLIF::GetAUXXMLIF, b),
        ChildVia(setStatus, &MECardSetStatusIF::GetAUXSetStatusIF, b),
        ChildVia(getStatus, &MECardGetStatusIF::GetAUXGetStatusIF, b), ChildVia(status, &MECardXMLIF::GetAUXXMLIF, b));
}

int MECardHandler::ToHME(Command* command, MECardCmdIF* cmd, MECardSetIF* set, MECardGetIF* get, MECardXMLIF* settings,
                         MECardSetStatusIF* setStatus, MECardGetStatusIF* getStatus, MECardXMLIF* status) {
    return m_HME.ProcessCmd(command, ChildVia(cmd, &MECardCmdIF::GetHMECmdIF), ChildVia(set, &MECardSetIF::GetHMESetIF),
                            ChildVia(get, &MECardGetIF::GetHMEGetIF), ChildVia(settings, &MECardXMLIF::GetHMEXMLIF),
                            ChildVia(setStatus, &MECardSetStatusIF::GetHMESetStatusIF),
                            ChildVia(getStatus, &MECardGetStatusIF::GetHMEGetStatusIF),
                            ChildVia(status, &MECardXMLIF::GetHMEXMLIF));
}

int MECardHandler::ToFME(unsigned char bank, Command* command, MECardCmdIF* cmd, MECardSetIF* set, MECardGetIF* get,
                         MECardXMLIF* settings, MECardSetStatusIF* setStatus, MECardGetStatusIF* getStatus,
                         MECardXMLIF* status) {
    // The index is not checked here, so a caller must pass 0 or 1, as the range test and
    // subtraction in ProcessMECmd ensure.
    return m_FME[bank].ProcessCmd(
        command, ChildVia(cmd, &MECardCmdIF::GetFMECmdIF, bank), ChildVia(set, &MECardSetIF::GetFMESetIF, bank),
        ChildVia(get, &MECardGetIF::GetFMEGetIF, bank), ChildVia(settings, &MECardXMLIF::GetFMEXMLIF, bank),
        ChildVia(setStatus, &MECardSetStatusIF::GetFMESetStatusIF, bank),
        ChildVia(getStatus, &MECardGetStatusIF::GetFMEGetStatusIF, bank),
        ChildVia(status, &MECardXMLIF::GetFMEXMLIF, bank));
}

int MECardHandler::ToCard(Command* command, MECardCmdIF* cmd, MECardSetIF* set, MECardGetIF* get, MECardXMLIF* settings,
                          MECardSetStatusIF* setStatus, MECardGetStatusIF* getStatus, MECardXMLIF* status) {
    // The card part's answer is returned unchanged, with no Reply added at this level.
    return m_Card.ProcessCmd(
        command, ChildVia(cmd, &MECardCmdIF::GetCardCmdIF), ChildVia(set, &MECardSetIF::GetCardSetIF),
        ChildVia(get, &MECardGetIF::GetCardGetIF), ChildVia(settings, &MECardXMLIF::GetCardXMLIF),
        ChildVia(setStatus, &MECardSetStatusIF::GetCardSetStatusIF),
        ChildVia(getStatus, &MECardGetStatusIF::GetCardGetStatusIF), ChildVia(status, &MECardXMLIF::GetCardXMLIF));
}
