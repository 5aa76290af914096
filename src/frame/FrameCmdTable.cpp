// The frame handler as the console's table of frame-model commands: the rows, the lookup, the help and the routing
// of each command number to the card handler that takes it.
#include "foundation/UserInterface.h"
#include "frame/FrameHandler.h"
#include "frame/SlotPlan.h"
#include "model/EntityConsole.h"
#include "model/VideoFormatsMgr.h"

#include <array>
#include <string>

namespace {

// Word, help text, number, listed (every row is part of the short help).
constexpr std::array<CmdTableRow, FrameHandler::kCmdTableRows> sgsCmdLUT{{
    {"GPIO", "Adjust GPIO settings", 10, 1},
    {"TALLY", "Adjust tally settings", 11, 1},
    {"ENET", "Adjust enet settings", 12, 1},
    {"SYNCGEN", "Set the sync generator properties", 13, 1},
    {"VIDREF", "Set the video reference properties", 14, 1},
    {"CLN", "Set the clean feed", 24, 1},
    {"BGSRC", "Set the BG source for an ME", 31, 1},
    {"KEYC", "Set the key chroma key properties", 36, 1},
    {"KEYL", "Set the key luma key properties", 37, 1},
    {"KEY", "Set the key properties", 54, 1},
    {"KEYZ", "Set the key Z order", 34, 1},
    {"KEYSRC", "Set the key sources", 38, 1},
    {"DSKC", "Set the DSK chroma key properties", 44, 1},
    {"DSKL", "Set the DSK luma key properties", 45, 1},
    {"DSK", "Set the DSK properties", 43, 1},
    {"ATRN", "Auto-transition", 25, 1},
    {"TRN", "Set transition level", 26, 1},
    {"TRNP", "Set transition properties", 27, 1},
    {"TRNWEP", "Set transition wipe properties", 28, 1},
    {"AUXOUT", "Set aux properties", 29, 1},
    {"FTB", "Set fade to black properties", 48, 1},
    {"FTBATRN", "Auto-transition to black", 49, 1},
    {"IS", "Set input properties", 21, 1},
    {"TP", "Set test patterns", 59, 1},
    {"FRAME", "Frame debug handling", 62, 1},
    {"MECARD", "ME card debug handling", 55, 1},
    {"SYSCARD", "System card debug handling", 15, 1},
    {"ME", "Set common ME properties", 52, 1},
    {"BG", "Set BG properties", 53, 1},
    {"HME", "Set HME properties", 56, 1},
    {"FME", "Set FME properties", 57, 1},
    {"OUTPUT", "Set Output properties", 58, 1},
    {"COLOR", "Set Color properties", 60, 1},
    {"VIDCOL", "Set Video Color properties", 61, 1},
    {"NICARD", "Set NICard properties", 16, 1},
    {"NINPUT", "Set native input properties", 17, 1},
    {"INPUT", "Set generic input properties", 19, 1},
    {"VFS", "Set video format properties", 20, 1},
    {"UICARD", "Set universl input card properties", 5, 1},
    {"UICHAN", "Set universal input channel properties", 6, 1},
    {"UICON", "Set universal input connector properties", 9, 1},
    {"UINPUT", "Set universal input properties", 7, 1},
    {"PIP", "Set PIP properties", 8, 1},
    {"CROP", "Set CROP properites", 18, 1},
    {"VFSTDLIST", "List Standard Video Formats", 64, 1},
    {"NFRMT", "Set Frame Native Format", 65, 1},
    {"RASTER", "Set raster box properties", 66, 1},
    {"RASTERCOL", "Set raster box color properties", 67, 1},
    {"CBUCKETS", "Set color bucket properties", 69, 1},
    {"BLKMODE", "Set Black Invalid Video Mode", 71, 1},
    {"CARD", "Set Card properties", 63, 1},
    {"DVECARD", "Set DVE card properties", 1, 1},
    {"DVECHAN", "Set DVE channel properties", 2, 1},
    {"DVEEFFECT", "Set DVE effect properties", 3, 1},
    {"KEYFRAME", "Set DVE key frame properties", 4, 1},
    {"SRC", "Set SRC properties", 72, 1},
    {"BORDER", "Set Border properties", 73, 1},
    {"SHADOW", "Set Shadow properties", 74, 1},
    {"RECT", "Set Rectangle properties", 75, 1},
    {"MVCARD", "Set Multiviewer Card properties", 76, 1},
    {"MVPIP", "Set Multiviewer Pip properties", 77, 1},
    {"MVOUTPUT", "Set Multiviewer Output properties", 78, 1},
    {"MVCLOCK", "Set Multiviewer Clock properties", 79, 1},
    {"MVLAYOUT", "Set Multiviewer Layout properties", 80, 1},
    {"UOCARD", "Set universal output card properties", 81, 1},
    {"UOCHAN", "Set universal output properties", 82, 1},
    {"SRCBUCKETS", "Set source bucket properties", 70, 1},
    {"DSKINPUT", "Set downstream key input properties", 83, 1},
    {"AUXME", "Set Aux Mixer properties", 84, 1},
    {"WIDESCREEN", "Set Widescreen properties", 85, 1},
    {"STMGR", "Set Still Store Manager properties", 86, 1},
    {"STILL", "Set Still Store properties", 87, 1},
    {"STBUF", "Set Still Buffer properties", 88, 1},
    {"STSRC", "Set Still Capture Source properties", 89, 1},
    {"NACARD", "Set NACARD properties", 90, 1},
}};


// Sends SYS_CMD_UNKNOWN back on the command and hands Reply's result on as the caller's own
// status. The routing below uses it for a bad slot, a slot without a matching card, an instance
// past the handler array and a module type without a case, so the console gets the same answer for
// all four.
int Refuse(Command* command) {
    return Reply(command, SYS_CMD_UNKNOWN);
}

// Hands the command to a card handler with the card's eight interfaces, each taken from the matching root interface
// (with the card's instance for the numbered kinds); a missing root gives a missing child, which the handler refuses.
template <class Handler, class CmdAcc, class SetAcc, class GetAcc, class XMLAcc, class SetStatusAcc, class GetStatusAcc,
          class... Index>
int RunCard(Handler& handler, Command* command, const FrameRootInterfaces& r, CmdAcc cmd, SetAcc set, GetAcc get,
            XMLAcc xml, SetStatusAcc setStatus, GetStatusAcc getStatus, Index... index) {
    // The index pack is empty for the one-of-a-kind cards, so their accessors are called without
    // an argument; the numbered kinds pass one value, which every accessor receives. The xml
    // accessor serves twice, on the settings root and on the status root. Both results have the
    // same type, so swapping the two arguments would still compile and would hand the card the
    // wrong document.
    return handler.ProcessCmd(command, ChildVia(r.command, cmd, index...), ChildVia(r.set, set, index...),
                              ChildVia(r.get, get, index...), ChildVia(r.settingsXML, xml, index...),
                              ChildVia(r.setStatus, setStatus, index...), ChildVia(r.getStatus, getStatus, index...),
                              ChildVia(r.statusXML, xml, index...));
}

} // namespace

// The span views the constant table itself, which lives as long as the program, so callers may
// keep it.
std::span<const CmdTableRow> FrameHandler::CommandTable() {
    return sgsCmdLUT;
}

// The number handed back identifies the command and is not a position in the table: KEY has number
// 54 yet sits between KEYL with 37 and KEYZ with 34. Rows can therefore be reordered, but a
// changed number changes which command the word stands for.
bool FrameHandler::CmdFoundInLUT(const char* word, int* number) {
    return FindCmdTableRow(sgsCmdLUT, word, number);
}

// The status is SYS_OK whatever was sent, so it tells the caller nothing about the output;
// lineCount and listedOnly go on to SendCmdTableHelp unchanged.
int FrameHandler::DisplayHelp(Command* command, int* lineCount, bool listedOnly) {
    CmdHelpStyle style;
    style.title = " --- FRAME CMDS ---\r\n";
    SendCmdTableHelp(command, sgsCmdLUT, lineCount, listedOnly, style);
    return SYS_OK;
}

// Bundles the seven root interfaces and routes the command, under the global lock when one is set.
// The lock is taken once here, around the whole of the routing, and ProcessCmd itself takes none.
int FrameHandler::ProcessSlotCmd(Command* command, FrameCmdIF* cmd, FrameSetIF* set, FrameGetIF* get,
                                 FrameXMLIF* settingsXML, FrameSetStatusIF* setStatus, FrameGetStatusIF* getStatus,
                                 FrameXMLIF* statusXML) {
    // Filled by position, so the order has to match the members of FrameRootInterfaces;
    // settingsXML and statusXML share a type, and the compiler would not notice them exchanged.
    const FrameRootInterfaces roots{cmd, set, get, settingsXML, setStatus, getStatus, statusXML};
    if (m_pGlobalLock == nullptr)
        return ProcessCmd(command, roots);
    // Taken as message application takes it, so a console command cannot race a status message.
    GenericMutexLocker guard(*m_pGlobalLock);
    // The guard is released only after the card handler has returned, so the module type read from
    // the slot and the work done on that card fall under one hold of the lock.
    return ProcessCmd(command, roots);
}

// Every command of the table names its card by "slot"; the card of the module type reported there takes it.
int FrameHandler::ProcessCmd(Command* command, const FrameRootInterfaces& r) {
    // Without a command there is nothing to reply to, so the return value alone reports this.
    if (command == nullptr)
        return SYS_NULL_ARGUMENT;
    return ProcessSlotRoutedCmd(command, r);
}

// Goes from slot to reported module type, from type and slot to the card's instance, and from
// there to the handler. The command number is not looked at here; the card handler gets the
// command whole. If a slot reports MODULE_NATIVE_INPUT and GetIndexNumber gives 1, for example,
// m_NICardHandler[1] runs with the interfaces of card 1.
int FrameHandler::ProcessSlotRoutedCmd(Command* command, const FrameRootInterfaces& r) {
    int slot = 0;
    if (!command->GetInt(std::string("slot"), slot, 1, kFrameSlots))
        return Refuse(command);
    // The only root tested here, because the module type is read through it; the others may be
    // null and are left to ChildVia.
    if (r.getStatus == nullptr)
        return SYS_NULL_ARGUMENT;
    const ModuleType type = r.getStatus->GetSlotModuleType(static_cast<SlotNumber>(slot));
    // -1 for a type that may not sit in that slot (and for every type without cards): no card to hand it to.
    const int instance = GetIndexNumber(static_cast<SlotNumber>(slot), type);
    // Has to come before the cast: -1 would turn into the largest size_t, and the single-card
    // cases, which never compare the index, would accept it.
    if (instance < 0)
        return Refuse(command);
    const auto index = static_cast<std::size_t>(instance);

    switch (type) {
    case MODULE_ME:
        // One handler serves this type, so no index is passed; the instance has done its work by
        // showing that the slot fits.
        return RunCard(m_MECardHandler, command, r, &FrameCmdIF::GetMECardCmdIF, &FrameSetIF::GetMECardSetIF,
                       &FrameGetIF::GetMECardGetIF, &FrameXMLIF::GetMECardXMLIF,
                       &FrameSetStatusIF::GetMECardSetStatusIF, &FrameGetStatusIF::GetMECardGetStatusIF);
    case MODULE_NATIVE_INPUT:
        // Valid indexes run from 0 to kFrameNICards - 1. The same index then picks the handler and
        // its interfaces, which keeps both on one card.
        if (index >= kFrameNICards)
            break;
        return RunCard(m_NICardHandler[index], command, r, &FrameCmdIF::GetNICardCmdIF, &FrameSetIF::GetNICardSetIF,
                       &FrameGetIF::GetNICardGetIF, &FrameXMLIF::GetNICardXMLIF,
                       &FrameSetStatusIF::GetNICardSetStatusIF, &FrameGetStatusIF::GetNICardGetStatusIF, index);
    case MODULE_UNIVERSAL_INPUT:
        if (index >= kFrameUICards)
            break;
        // The HD15 connectors judge window widths against the frame's native format of the moment.
        m_UICardHandler[index].SetNativeFormat(ChildVia(r.get, &FrameGetIF::GetVideoFormatGetIF));
        // ProcessCmd is not given the format interface, so it must be set on the handler first,
        // and again for each command, as the roots belong to the current call.
        return RunCard(m_UICardHandler[index], command, r, &FrameCmdIF::GetUICardCmdIF, &FrameSetIF::GetUICardSetIF,
                       &FrameGetIF::GetUICardGetIF, &FrameXMLIF::GetUICardXMLIF,
                       &FrameSetStatusIF::GetUICardSetStatusIF, &FrameGetStatusIF::GetUICardGetStatusIF, index);
    case MODULE_UNIVERSAL_OUTPUT:
        if (index >= kFrameUOCards)
            break;
        return RunCard(m_UOCardHandler[index], command, r, &FrameCmdIF::GetUOCardCmdIF, &FrameSetIF::GetUOCardSetIF,
                       &FrameGetIF::GetUOCardGetIF, &FrameXMLIF::GetUOCardXMLIF,
                       &FrameSetStatusIF::GetUOCardSetStatusIF, &FrameGetStatusIF::GetUOCardGetStatusIF, index);
    case MODULE_NAC:
        if (index >= kFrameNACards)
            break;
        return RunCard(m_NACardHandler[index], command, r, &FrameCmdIF::GetNACardCmdIF, &FrameSetIF::GetNACardSetIF,
                       &FrameGetIF::GetNACardGetIF, &FrameXMLIF::GetNACardXMLIF,
                       &FrameSetStatusIF::GetNACardSetStatusIF, &FrameGetStatusIF::GetNACardGetStatusIF, index);
    case MODULE_MULTIVIEWER:
        return RunCard(m_MVCardHandler, command, r, &FrameCmdIF::GetMVCardCmdIF, &FrameSetIF::GetMVCardSetIF,
                       &FrameGetIF::GetMVCardGetIF, &FrameXMLIF::GetMVCardXMLIF,
                       &FrameSetStatusIF::GetMVCardSetStatusIF, &FrameGetStatusIF::GetMVCardGetStatusIF);
    case MODULE_DVE:
        if (index >= kFrameDVECards)
            break;
        return RunCard(m_DVECardHandler[index], command, r, &FrameCmdIF::GetDVECardCmdIF, &FrameSetIF::GetDVECardSetIF,
                       &FrameGetIF::GetDVECardGetIF, &FrameXMLIF::GetDVECardXMLIF,
                       &FrameSetStatusIF::GetDVECardSetStatusIF, &FrameGetStatusIF::GetDVECardGetStatusIF, index);
    case MODULE_SYSTEM:
        // Called directly because this handler takes an eighth interface, the video format, while
        // RunCard passes seven.
        return m_SystemCardHandler.ProcessCmd(
            command, ChildVia(r.command, &FrameCmdIF::GetSystemCardCmdIF),
            ChildVia(r.set, &FrameSetIF::GetSystemCardSetIF), ChildVia(r.get, &FrameGetIF::GetSystemCardGetIF),
            ChildVia(r.settingsXML, &FrameXMLIF::GetSystemCardXMLIF),
            ChildVia(r.setStatus, &FrameSetStatusIF::GetSystemCardSetStatusIF),
            ChildVia(r.getStatus, &FrameGetStatusIF::GetSystemCardGetStatusIF),
            ChildVia(r.statusXML, &FrameXMLIF::GetSystemCardXMLIF), ChildVia(r.get, &FrameGetIF::GetVideoFormatGetIF));
    default:
        break;
    }
    // Reached by each break above: a type without a case, or an index beyond its handler array.
    return Refuse(command);
}
