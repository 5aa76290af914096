/*
 * Takes XML documents about the frame and spreads them over the frame's own fields and the
 * handlers of its cards. ProcessXML reads the document's type and chooses the command, query or
 * settings path; the chosen path deals with the frame's own elements first and then walks the card
 * handlers in a fixed order. The results are gathered into one code, which is returned and also
 * written into the reply. Selecting and unselecting sections must stay paired, as the paths share
 * the document's cursor. The single handler is made on first use and takes over the program's
 * lock.
 */
#include "frame/FrameHandler.h"

#include "foundation/FrameDataStorage.h"
#include "frame/FrameSettings.h"
#include "model/Key.h"
#include "model/VideoFormatsMgr.h"

#include <mutex>
#include <string>

namespace {

using entity_detail::Keep;

// Settings of software older than this set a key's type without switching its chroma mode off.
constexpr unsigned int kChromaModeVersion = 40203;

// The upper limit when a command's reset type is read: 0, 1 and 2 are accepted.
constexpr eResetType kLastResetType = eResetType{2};

} // namespace

// Owns the one handler until the program ends; GetFrameHandler hands out a plain pointer that
// callers must not delete.
std::unique_ptr<FrameHandler> FrameHandler::pInstance;

namespace {

// The program's lock for the handler, kept until the handler is made; the guard orders a set against the making.
struct ProgramLock {
    std::mutex guard;
    GenericMUTEX* lock = nullptr;
};

// A function-local static is built on the first call, so the lock can be set even while other
// files' globals are still being built.
ProgramLock& TheProgramLock() {
    static ProgramLock programLock;
    return programLock;
}

} // namespace

FrameHandler* GetFrameHandler() {
    static std::once_flag created;
    // Concurrent first callers wait here until the handler is made and registered, so none sees it
    // half ready.
    std::call_once(created, [] {
        ProgramLock& programLock = TheProgramLock();
        // Held from the making until the stored lock is applied. A set that comes earlier is
        // picked up here, and one that comes later finds the instance and passes the lock on
        // itself. Nothing called inside may call GetFrameHandler or SetFrameHandlerGlobalLock: the
        // mutex is not recursive and the once block is still running.
        std::lock_guard<std::mutex> guard(programLock.guard);
        FrameHandler::pInstance = std::make_unique<FrameHandler>();
        FrameHandler::pInstance->SetGlobalLock(programLock.lock);
        GetCmdMgr()->RegisterLUT(FrameHandler::pInstance.get(), FrameHandler::kFirstCmdNumber,
                                 FrameHandler::kLastCmdNumber);
    });
    return FrameHandler::pInstance.get();
}

// Works before and after the handler exists: the lock is stored in any case, and an existing
// handler gets it at once. It does not create the handler.
void SetFrameHandlerGlobalLock(GenericMUTEX* lock) {
    ProgramLock& programLock = TheProgramLock();
    std::lock_guard<std::mutex> guard(programLock.guard);
    programLock.lock = lock;
    if (FrameHandler::pInstance != nullptr)
        FrameHandler::pInstance->SetGlobalLock(lock);
}

FrameHandler::FrameHandler() = default;

// Ties a handler member to the accessors that fetch its card's set, status, XML and command
// interfaces from the frame's. The return type is deduced, so this and the functions like it must
// be defined above the two walkers that call them.
constexpr auto FrameHandler::BucketsChild() {
    return ChildHandler(&FrameHandler::m_BucketsHandler, &FrameSetIF::GetBucketsSetIF,
                        &FrameSetStatusIF::GetBucketsSetStatusIF, &FrameXMLIF::GetBucketsXMLIF,
                        &FrameCmdIF::GetBucketsCmdIF);
}

constexpr auto FrameHandler::VideoFormatChild() {
    return ChildHandler(&FrameHandler::m_VideoFormatHandler, &FrameSetIF::GetVideoFormatSetIF,
                        &FrameSetStatusIF::GetVideoFormatSetStatusIF, &FrameXMLIF::GetVideoFormatXMLIF,
                        &FrameCmdIF::GetVideoFormatCmdIF);
}

constexpr auto FrameHandler::SystemCardChild() {
    return ChildHandler(&FrameHandler::m_SystemCardHandler, &FrameSetIF::GetSystemCardSetIF,
                        &FrameSetStatusIF::GetSystemCardSetStatusIF, &FrameXMLIF::GetSystemCardXMLIF,
                        &FrameCmdIF::GetSystemCardCmdIF);
}

constexpr auto FrameHandler::MECardChild() {
    return ChildHandler(&FrameHandler::m_MECardHandler, &FrameSetIF::GetMECardSetIF,
                        &FrameSetStatusIF::GetMECardSetStatusIF, &FrameXMLIF::GetMECardXMLIF,
                        &FrameCmdIF::GetMECardCmdIF);
}

constexpr auto FrameHandler::MVCardChild() {
    return ChildHandler(&FrameHandler::m_MVCardHandler, &FrameSetIF::GetMVCardSetIF,
                        &FrameSetStatusIF::GetMVCardSetStatusIF, &FrameXMLIF::GetMVCardXMLIF,
                        &FrameCmdIF::GetMVCardCmdIF);
}

// Describes a member that holds several handlers. The walkers' callers loop over its count and
// pass the index to both the handler and the accessor, so handler i always works with interface i.
constexpr auto FrameHandler::NICardChildren() {
    return ChildHandlers(&FrameHandler::m_NICardHandler, &FrameSetIF::GetNICardSetIF,
                         &FrameSetStatusIF::GetNICardSetStatusIF, &FrameXMLIF::GetNICardXMLIF,
                         &FrameCmdIF::GetNICardCmdIF);
}

constexpr auto FrameHandler::UICardChildren() {
    return ChildHandlers(&FrameHandler::m_UICardHandler, &FrameSetIF::GetUICardSetIF,
                         &FrameSetStatusIF::GetUICardSetStatusIF, &FrameXMLIF::GetUICardXMLIF,
                         &FrameCmdIF::GetUICardCmdIF);
}

constexpr auto FrameHandler::DVECardChildren() {
    return ChildHandlers(&FrameHandler::m_DVECardHandler, &FrameSetIF::GetDVECardSetIF,
                         &FrameSetStatusIF::GetDVECardSetStatusIF, &FrameXMLIF::GetDVECardXMLIF,
                         &FrameCmdIF::GetDVECardCmdIF);
}

constexpr auto FrameHandler::UOCardChildren() {
    return ChildHandlers(&FrameHandler::m_UOCardHandler, &FrameSetIF::GetUOCardSetIF,
                         &FrameSetStatusIF::GetUOCardSetStatusIF, &FrameXMLIF::GetUOCardXMLIF,
                         &FrameCmdIF::GetUOCardCmdIF);
}

constexpr auto FrameHandler::NACardChildren() {
    return ChildHandlers(&FrameHandler::m_NACardHandler, &FrameSetIF::GetNACardSetIF,
                         &FrameSetStatusIF::GetNACardSetStatusIF, &FrameXMLIF::GetNACardXMLIF,
                         &FrameCmdIF::GetNACardCmdIF);
}

constexpr auto FrameHandler::WidescreenChildren() {
    return ChildHandlers(&FrameHandler::m_WidescreenHandler, &FrameSetIF::GetWidescreenSetIF,
                         &FrameSetStatusIF::GetWidescreenSetStatusIF, &FrameXMLIF::GetWidescreenXMLIF,
                         &FrameCmdIF::GetWidescreenCmdIF);
}

constexpr auto FrameHandler::StillStoreMgrChild() {
    return ChildHandler(&FrameHandler::m_StillStoreMgrHandler, &FrameSetIF::GetStillStoreMgrSetIF,
                        &FrameSetStatusIF::GetStillStoreMgrSetStatusIF, &FrameXMLIF::GetStillStoreMgrXMLIF,
                        &FrameCmdIF::GetStillStoreMgrCmdIF);
}

// Used for settings and for queries. The visitor must be generic, as the children differ in type.
// A new card has to be added here and in the command order below, or one of the paths will pass it
// over.
template <class V> void FrameHandler::ForEachCardInSettingsOrder(V&& v) {
    v(BucketsChild());
    v(VideoFormatChild());
    v(SystemCardChild());
    v(MECardChild());
    v(MVCardChild());
    v(NICardChildren());
    v(UICardChildren());
    v(DVECardChildren());
    v(UOCardChildren());
    v(NACardChildren());
    v(WidescreenChildren());
    v(StillStoreMgrChild());
}

// Differs from the settings order only in the middle: here the cards go UI, UO, NI, DVE, while
// settings and queries go NI, UI, DVE, UO.
template <class V> void FrameHandler::ForEachCardInCommandOrder(V&& v) {
    v(BucketsChild());
    v(VideoFormatChild());
    v(SystemCardChild());
    v(MECardChild());
    v(MVCardChild());
    v(UICardChildren());
    v(UOCardChildren());
    v(NICardChildren());
    v(DVECardChildren());
    v(NACardChildren());
    v(WidescreenChildren());
    v(StillStoreMgrChild());
}

int FrameHandler::ProcessXML(UserInterface* ui, FrameDataStorage& in, FrameDataStorage& reply, FrameSetIF* set,
                             FrameSetStatusIF* setStatus, FrameXMLIF* settingsXML, FrameXMLIF* statusXML,
                             FrameCmdIF* cmd) {
    // Every reply is a settings report; the cursor goes back to the root so that the answer finds "Frame" there.
    reply.CreateAndSelectSection(DL_Frame, 0, true);
    reply.SetXMLType(XML_TYPE_SETTINGS_REPORT);
    reply.UnSelectSection(DL_Frame, 0);

    // Without a Frame section nothing is applied, and the code of the failed selection becomes the
    // answer.
    int result = in.SelectSection(DL_Frame, 0);
    if (result == SYS_OK) {
        eXMLDataType type = XML_TYPE_UNTYPED;
        const int typeRead = in.GetXMLType(&type);
        // Must run while Frame is still selected, because it looks up the version and the M/E card
        // below the current section. Its result is not used: recalled settings without a readable
        // version are applied unchanged.
        if (typeRead == SYS_OK && type == XML_TYPE_RECALLED_SETTINGS)
            AdjustFrameDataStorageForChromaKeyMode(in);
        // Each path selects Frame again for itself, so the cursor has to be back at the root
        // first.
        in.UnSelectSection(DL_Frame, 0);

        // A missing type is no error: type starts as XML_TYPE_UNTYPED, which is handled like
        // settings below.
        if (typeRead != SYS_OK && typeRead != SYS_NOT_FOUND) {
            // A type this controller does not know is not guessed at.
            ErrorPrint("FrameHandler::ProcessXML: CmdType not recognised, nothing applied\n");
            result = typeRead;
        } else {
            switch (type) {
            case XML_TYPE_COMMAND:
                result = ProcessXMLCommand(in, cmd);
                break;
            case XML_TYPE_QUERY:
                result = ProcessXMLQuery(in, reply, settingsXML, statusXML, XML_QUERY_AS_ASKED);
                break;
            case XML_TYPE_SETTINGS_REPORT:
                // A report is applied like settings but not saved as the last settings from a user
                // interface.
                result = ApplySettings(in, set, setStatus);
                break;
            // Does nothing more; the result is still SYS_OK from selecting Frame, and that is what
            // the reply carries.
            case XML_TYPE_KEEPALIVE:
                break;
            case XML_TYPE_UNTYPED:
            case XML_TYPE_SETTINGS:
            case XML_TYPE_RECALLED_SETTINGS:
                // Saved before being applied, so the document is kept even if a card refuses part
                // of it. Recalled settings have had their chroma adjustment by now and are saved
                // in that form.
                if (cmd != nullptr)
                    cmd->SaveLastUISettings(ui, in);
                result = ApplySettings(in, set, setStatus);
                break;
            }
        }
    }

    // Written last and on failure too, so the sender gets a result code for a document that was
    // refused as well.
    reply.CreateAndSelectSection(DL_Frame, 0, true);
    reply.AddINT16(DL_Resp, static_cast<short>(result), true);
    reply.UnSelectSection(DL_Frame, 0);
    return result;
}

// One document is one chunk of the set interface, even when it changes nothing.
int FrameHandler::ApplySettings(FrameDataStorage& in, FrameSetIF* set, FrameSetStatusIF* setStatus) {
    // Without a set interface there is no chunk to open, and only the status part is applied.
    if (set == nullptr)
        return ProcessXMLSettings(in, nullptr, setStatus);
    set->StartChunk();
    // The result is held back so that FinishChunk runs whatever happened; a return placed between
    // start and finish would leave the chunk open.
    const int result = ProcessXMLSettings(in, set, setStatus);
    set->FinishChunk();
    return result;
}

int FrameHandler::ProcessXMLSettings(FrameDataStorage& in, FrameSetIF* set, FrameSetStatusIF* setStatus) {
    // One of the two may be null, and its half is then skipped; only both missing is an error. A
    // document without a Frame section is a success with nothing to do.
    if (set == nullptr && setStatus == nullptr)
        return SYS_NULL_ARGUMENT;
    if (in.SelectSection(DL_Frame, 0) != SYS_OK)
        return SYS_OK;
    int result = SYS_OK;
    if (set != nullptr)
        result = ApplyFrameSettings(in, set);
    if (setStatus != nullptr)
        ApplyFrameStatus(in, setStatus);
    // Keep folds each handler's answer into the result, and the loop does not stop at a failure,
    // so one refusing card does not keep the later ones from their settings. Either parent given
    // to Via may be null here.
    ForEachCardInSettingsOrder([&](const auto& c) {
        for (std::size_t i = 0; i < c.count; ++i)
            Keep(result, c.At(*this, i).ProcessXMLSettings(in, c.Via(set, c.set, i), c.Via(setStatus, c.setStatus, i)));
    });
    in.UnSelectSection(DL_Frame, 0);
    return result;
}

int FrameHandler::ApplyFrameSettings(FrameDataStorage& in, FrameSetIF* set) {
    tag_eSysErrors read = SYS_OK;
    const char* version = in.GetString(DL_StgVrsn, &read);
    // The version stamp is taken as it comes and does not count towards the result.
    if (read == SYS_OK && version != nullptr && *version != '\0')
        set->SetCodeVersion(version);

    // Each setter runs only if its element was read without error, so an element that is absent or
    // unreadable leaves that setting as it was and does not count as a failure.
    int result = SYS_OK;
    unsigned int links = 0;
    if (in.GetUINT32(DL_DVELnks, &links, false, 0, 0, 0) == SYS_OK)
        Keep(result, set->SetDVELinks(links));
    Mode blacking = MODE_OFF;
    if (in.GetMode(DL_BlackOnInvalidVideo, &blacking, true, MODE_OFF, MODE_ON, MODE_OFF) == SYS_OK)
        Keep(result, set->SetBlackingMode(blacking));
    eMEOrderType order{};
    if (in.GetMEOrderType(DL_MEOrder, &order, true, 0, 1, 0) == SYS_OK)
        Keep(result, set->SetMEOrderType(order));
    Mode lock = MODE_OFF;
    if (in.GetMode(DL_MELock, &lock, true, MODE_OFF, MODE_ON, MODE_OFF) == SYS_OK)
        Keep(result, set->SetMELockMode(lock));
    return result;
}

// The status setters' answers do not count: a report the model cannot hold is no failure of the document.
void FrameHandler::ApplyFrameStatus(FrameDataStorage& in, FrameSetStatusIF* setStatus) {
    tag_eSysErrors read = SYS_OK;
    const char* version = in.GetString(DL_SWVrsn, &read);
    if (read == SYS_OK && version != nullptr && *version != '\0')
        setStatus->SetFrameSWVersion(version);
    FrameState state{};
    if (in.GetFrameState(DL_FrameState, &state, true, 0, 2, 0) == SYS_OK)
        setStatus->SetFrameState(state);
    // Slots are counted from 1 up to and including kFrameSlots. A slot the document does not
    // mention is skipped and keeps its last state. Module type and slot state are read apart, so a
    // report may carry just one of them.
    for (int slot = 1; slot <= kFrameSlots; ++slot) {
        if (in.SelectSection(DL_Slot, static_cast<unsigned>(slot)) != SYS_OK)
            continue;
        int module = 0;
        if (in.GetINT32(DL_SlotModuleType, &module, false, 0, 0, 0) == SYS_OK)
            setStatus->SetSlotModuleType(static_cast<SlotNumber>(slot), static_cast<ModuleType>(module));
        int slotState = 0;
        if (in.GetINT32(DL_SlotState, &slotState, false, 0, 0, 0) == SYS_OK)
            setStatus->SetSlotState(static_cast<SlotNumber>(slot), static_cast<SlotState>(slotState));
        in.UnSelectSection(DL_Slot, static_cast<unsigned>(slot));
    }
}

int FrameHandler::ProcessXMLCommand(FrameDataStorage& in, FrameCmdIF* cmd) {
    if (cmd == nullptr)
        return SYS_NULL_ARGUMENT;
    // Unlike the settings path, a command document without a Frame section returns the selection's
    // error.
    int result = in.SelectSection(DL_Frame, 0);
    if (result != SYS_OK)
        return result;
    Keep(result, ApplyFrameCommands(in, cmd));
    ForEachCardInCommandOrder([&](const auto& c) {
        for (std::size_t i = 0; i < c.count; ++i)
            Keep(result, c.At(*this, i).ProcessXMLCommand(in, c.Via(cmd, c.cmd, i)));
    });
    in.UnSelectSection(DL_Frame, 0);
    return result;
}

// In a fixed order, whatever the order of the elements in the document.
int FrameHandler::ApplyFrameCommands(FrameDataStorage& in, FrameCmdIF* cmd) {
    // Save comes before shutdown, so a document that asks for both has its settings saved first.
    // For these two the element's presence is the command, and its content is not read.
    int result = SYS_OK;
    if (in.Exist(DL_Save))
        Keep(result, cmd->SaveSettings(nullptr));
    if (in.Exist(DL_ShtDwn))
        Keep(result, cmd->ShutDown());
    tag_eSysErrors read = SYS_OK;
    const char* argument = in.GetString(DL_Install, &read);
    if (read == SYS_OK && argument != nullptr && *argument != '\0')
        Keep(result, cmd->Install(argument));
    eResetType reset{};
    if (in.GetResetType(DL_Reset, &reset, true, 0, kLastResetType, 0) == SYS_OK)
        Keep(result, cmd->Reset(reset));
    // Only an index of the standard frame formats names a format; anything else is no command at all.
    int format = 0;
    // The range test guards the cast to the enum and the name lookup: 0 to FRAME_FORMAT_COUNT - 1
    // pass, while -1 or FRAME_FORMAT_COUNT itself does nothing.
    if (in.GetINT32(DL_ResetOut, &format, false, 0, 0, 0) == SYS_OK && format >= 0 && format < FRAME_FORMAT_COUNT)
        Keep(result, cmd->SetNativeFormat(GetFrameFormatName(static_cast<eFrameFormat>(format))));
    return result;
}

int FrameHandler::ProcessXMLQuery(FrameDataStorage& in, FrameDataStorage& reply, FrameXMLIF* settings,
                                  FrameXMLIF* status, eXMLQueryType query) {
    if (settings == nullptr && status == nullptr)
        return SYS_NULL_ARGUMENT;
    // Two levels are kept because the query may ask one thing of the frame and another of its
    // cards. A query given by the caller is used for both, and the document's cursor is then not
    // moved.
    eXMLQueryType level = query;
    eXMLQueryType childLevel = query;
    const bool asked = query == XML_QUERY_AS_ASKED;
    if (asked) {
        if (in.SelectSection(DL_Frame, 0) != SYS_OK)
            return SYS_OK;
        ReadQueryType(in, XML_QUERY_AS_ASKED, &level, &childLevel);
    }

    // The frame's own fields only; the cards answer through their handlers. Status first, into the same section.
    if ((level == XML_QUERY_STATUS || level == XML_QUERY_ALL) && status != nullptr)
        status->ToXML(reply, level, false);
    if ((level == XML_QUERY_SETTINGS || level == XML_QUERY_ALL) && settings != nullptr)
        settings->ToXML(reply, level, false);

    int result = SYS_OK;
    // Selected only after the frame has written its own fields from the root; the cards' answers
    // then nest inside the same section.
    reply.CreateAndSelectSection(DL_Frame, 0, true);
    // The cards use one XML accessor for both parents, once on the settings and once on the
    // status. A card is asked even if the frame's own level called for nothing, since childLevel
    // decides for it.
    ForEachCardInSettingsOrder([&](const auto& c) {
        for (std::size_t i = 0; i < c.count; ++i)
            Keep(result, c.At(*this, i).ProcessXMLQuery(in, reply, c.Via(settings, c.xml, i), c.Via(status, c.xml, i),
                                                        childLevel));
    });
    reply.UnSelectSection(DL_Frame, 0);
    // Leaves the section only if this call entered it; unselecting for a caller's own query would
    // upset the cursor's pairing.
    if (asked)
        in.UnSelectSection(DL_Frame, 0);
    return result;
}

// Expects the cursor inside the Frame section and leaves it there on return. Changes the document
// itself, not the model, so whatever reads it afterwards sees the adjusted key settings.
int AdjustFrameDataStorageForChromaKeyMode(FrameDataStorage& document) {
    tag_eSysErrors read = SYS_OK;
    const char* text = document.GetString(DL_StgVrsn, &read);
    if (read != SYS_OK || text == nullptr)
        return read != SYS_OK ? read : SYS_NOT_FOUND;
    unsigned int version = 0;
    if (ConvertVersionStringToNumber(text, &version) != SYS_OK)
        return SYS_FAILURE;
    // Settings at 40203 or newer are left alone; 40202 is the last number that gets the
    // adjustment.
    if (version >= kChromaModeVersion)
        return SYS_OK;

    int result = document.SelectSection(DL_MECard, 0);
    if (result != SYS_OK)
        return result;
    // Both keyers, 0 and 1, of each bank found are adjusted. A bank missing from the document is
    // passed over, and its error code is overwritten by the lookup of DL_HME below.
    for (unsigned char bank = 0; bank < MECardHandler::NUM_FME; ++bank) {
        result = document.SelectSection(DL_FME, bank);
        if (result != SYS_OK)
            continue;
        HandleSpecialKeyTypeSettings(document, 0);
        HandleSpecialKeyTypeSettings(document, 1);
        document.UnSelectSection(DL_FME, bank);
    }
    result = document.SelectSection(DL_HME, 0);
    if (result == SYS_OK) {
        // This section has one keyer, number 0, one level deeper than in the banks. The sections
        // are left innermost first, and each only if it was entered.
        result = document.SelectSection(DL_DSK, 0);
        if (result == SYS_OK) {
            HandleSpecialKeyTypeSettings(document, 0);
            document.UnSelectSection(DL_DSK, 0);
        }
        document.UnSelectSection(DL_HME, 0);
    }
    document.UnSelectSection(DL_MECard, 0);
    // Tells only whether the DL_HME and DL_DSK sections were found. An error here does not undo
    // the changes already made in the banks.
    return result;
}
