#pragma once

#include "foundation/CmdMgr.h"
#include "foundation/Debug.h"
#include "foundation/GenericMUTEX.h"
#include "frame/FrameIF.h"
#include "link/LinkFrameIF.h"
#include "model/Buckets.h"
#include "model/DVECard.h"
#include "model/MECard.h"
#include "model/MVCard.h"
#include "model/NACard.h"
#include "model/NICard.h"
#include "model/StillStoreMgr.h"
#include "model/SystemCard.h"
#include "model/UICard.h"
#include "model/UOCard.h"
#include "model/VideoFormatHandler.h"
#include "model/Widescreen.h"

#include <memory>
#include <span>

class UserInterface;

// Applies frame documents to the model: the frame's own section, then each card's section through that card's
// handler. It works on whatever implements the frame's interfaces: the live frame, or free-standing records used as
// change sets. Every interface pointer may be null; what needs a missing one is skipped or refused with -9984.
//
// Results combine so that the last failure in processing order wins; processing never stops at the first one.
//
// It is also the console's table of frame-model commands (numbers 0 to 91): the fixed cards take their numbers
// directly, the others reach the card that the option "slot" names.
class FrameHandler : public Debug, public CmdLUTBase, public LinkDocumentHandlerIF {
public:
    static constexpr int kFirstCmdNumber = 0;
    static constexpr int kLastCmdNumber = 91;
    static constexpr std::size_t kCmdTableRows = 75;

    FrameHandler();
    FrameHandler(const FrameHandler&) = delete;
    FrameHandler& operator=(const FrameHandler&) = delete;

    // The lock under which frame messages are applied; console commands read and change the model under it too.
    void SetGlobalLock(GenericMUTEX* lock) { m_pGlobalLock = lock; }

    // Applies one document by its "CmdType" and fills the reply: "Frame" 0 with "CmdType" 4, a query's answer, then
    // "Resp" with the result. A "CmdType" above 6 applies nothing and is refused with -9994.
    int ProcessXML(UserInterface* ui, FrameDataStorage& in, FrameDataStorage& reply, FrameSetIF* set,
                   FrameSetStatusIF* setStatus, FrameXMLIF* settingsXML, FrameXMLIF* statusXML,
                   FrameCmdIF* cmd) override;
    // The frame's settings and status, then every card section; not bracketed (ProcessXML brackets).
    int ProcessXMLSettings(FrameDataStorage& in, FrameSetIF* set, FrameSetStatusIF* setStatus);
    // "Save", "ShtDwn", "Install", "Reset", "ResetOut", then every card's commands.
    int ProcessXMLCommand(FrameDataStorage& in, FrameCmdIF* cmd);
    // query 0 reads the levels from the document's "Query" and "Recursive"; any other type answers the whole
    // frame at that level.
    int ProcessXMLQuery(FrameDataStorage& in, FrameDataStorage& reply, FrameXMLIF* settings, FrameXMLIF* status,
                        eXMLQueryType query);

    // The console table: rows in help and lookup order.
    static std::span<const CmdTableRow> CommandTable();
    // The registry's entry: runs ProcessCmd with the root interfaces.
    int ProcessSlotCmd(Command* command, FrameCmdIF* cmd, FrameSetIF* set, FrameGetIF* get, FrameXMLIF* settingsXML,
                       FrameSetStatusIF* setStatus, FrameGetStatusIF* getStatus, FrameXMLIF* statusXML) override;
    bool CmdFoundInLUT(const char* word, int* number) override;
    // " --- FRAME CMDS ---", the header, the rows, "\r\n"; adds 4 to the line count.
    int DisplayHelp(Command* command, int* lineCount, bool listedOnly) override;
    // Every command goes to the card in the slot that "slot" (1 to 14) names, by the module type reported for it;
    // that card's handler acts on the number. A missing or out-of-range "slot" and a slot whose type has no card
    // there answer -9000.
    int ProcessCmd(Command* command, const FrameRootInterfaces& roots);

private:
    GenericMUTEX* m_pGlobalLock = nullptr;
    friend FrameHandler* GetFrameHandler();
    friend void SetFrameHandlerGlobalLock(GenericMUTEX* lock);
    // The single instance; see GetFrameHandler.
    static std::unique_ptr<FrameHandler> pInstance;

    int ApplySettings(FrameDataStorage& in, FrameSetIF* set, FrameSetStatusIF* setStatus);
    int ApplyFrameSettings(FrameDataStorage& in, FrameSetIF* set);
    void ApplyFrameStatus(FrameDataStorage& in, FrameSetStatusIF* setStatus);
    int ApplyFrameCommands(FrameDataStorage& in, FrameCmdIF* cmd);

    // The card handlers with the frame interfaces' accessors that hand out each card's interfaces.
    static constexpr auto BucketsChild();
    static constexpr auto VideoFormatChild();
    static constexpr auto SystemCardChild();
    static constexpr auto MECardChild();
    static constexpr auto MVCardChild();
    static constexpr auto NICardChildren();
    static constexpr auto UICardChildren();
    static constexpr auto DVECardChildren();
    static constexpr auto UOCardChildren();
    static constexpr auto NACardChildren();
    static constexpr auto WidescreenChildren();
    static constexpr auto StillStoreMgrChild();
    // Settings and queries visit the cards in one order, commands in another.
    template <class V> static void ForEachCardInSettingsOrder(V&& v);
    template <class V> static void ForEachCardInCommandOrder(V&& v);

    int ProcessSlotRoutedCmd(Command* command, const FrameRootInterfaces& roots);

    SystemCardHandler m_SystemCardHandler;
    MECardHandler m_MECardHandler;
    NICardHandler m_NICardHandler[kFrameNICards]{NICardHandler(0), NICardHandler(1), NICardHandler(2),
                                                 NICardHandler(3)};
    UICardHandler m_UICardHandler[kFrameUICards]{UICardHandler(0), UICardHandler(1), UICardHandler(2), UICardHandler(3),
                                                 UICardHandler(4)};
    UOCardHandler m_UOCardHandler[kFrameUOCards]{UOCardHandler(0), UOCardHandler(1), UOCardHandler(2)};
    DVECardHandler m_DVECardHandler[kFrameDVECards]{DVECardHandler(0), DVECardHandler(1)};
    NACardHandler m_NACardHandler[kFrameNACards]{NACardHandler(0), NACardHandler(1), NACardHandler(2)};
    MVCardHandler m_MVCardHandler{0};
    VideoFormatHandler m_VideoFormatHandler;
    BucketsHandler m_BucketsHandler;
    WidescreenHandler m_WidescreenHandler[kFrameWidescreens]{WidescreenHandler(0), WidescreenHandler(1),
                                                             WidescreenHandler(2)};
    StillStoreMgrHandler m_StillStoreMgrHandler;
};

// The handler of the program's frame documents, made on the first call and kept to the end; making it registers its
// console table with the program's registry for the numbers 0 to 91. The first call comes with the first frame
// document or register read, so the frame's words are unknown before that and the panel hub's debug table, known
// from start-up, keeps the words both tables have ("ATRN").
FrameHandler* GetFrameHandler();

// The lock the program's handler runs console commands under. It makes no handler: one made later takes it.
void SetFrameHandlerGlobalLock(GenericMUTEX* lock);

// In a recalled document whose "StgVrsn" predates 4.2.3, switches chroma off ("ChrMode" 0) in every M/E and DSK key
// section that sets a key type, as that older software did. Runs with "Frame" selected; the result is that of the
// last bank section selection, -9999 for a version that is no "a.b.c", the read code when "StgVrsn" is absent.
int AdjustFrameDataStorageForChromaKeyMode(FrameDataStorage& document);
