/*
 * Carries frame messages and console commands for a single still to the interfaces the caller
 * passes in, and judges whether a still's image fits a video format. Reported values go to the
 * status setters, while capture, delete and rename requests go to the command interface.
 */
#include "model/StillStore.h"

#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

#include <type_traits>

namespace {

const VideoFormatSettings& DefaultStillFormat() {
    // Built on first use, so a StillStoreStatus that is a global in another source file can be
    // constructed whatever the initialisation order.
    static const VideoFormatSettings format("1920x1080i @59.94", nullptr);
    return format;
}
} // namespace

StillStoreStatus::StillStoreStatus(unsigned char number) : EntityRecord(number, DL_Still) {
    Reset(DefaultStillFormat());
}

void StillStoreStatus::Reset(const VideoFormatSettings& format) {
    TraceOperation("Reset");
    SetHSize(format.FormatGetHorActivePixels());
    SetVSize(format.FormatGetVertActiveLines());
    // Any scan but 'P' counts as interlaced; StillValidForNativeFormat applies the same test, so
    // the two must change together.
    SetInterlaced(format.FormatGetInterlaced() != 'P');
    SetState(STILL_STATE_EMPTY);
    SetName(" ");
}

int StillStoreHandler::ProcessXMLSettings(FrameDataStorage& store, StillStoreSetIF* set,
                                          StillStoreSetStatusIF* setStatus) {
    if (set == nullptr && setStatus == nullptr)
        return SYS_NULL_ARGUMENT;
    // Failure to select counts as nothing to do, not as an error; UnSelectSection below pairs only
    // with a successful select.
    if (store.SelectSection(DL_Still, GetInstance()) != SYS_OK)
        return SYS_OK;
    DebugPrint(100, "StillStoreHandler::ProcessXMLSettings\n");
    if (set != nullptr) {
        set->StartChunk();
        set->EndChunk();
    }
    int result = SYS_OK;
    if (setStatus != nullptr) {
        StillStoreStatus::ForEachField([&](const auto& f) {
            const int rc = ApplyField(store, setStatus, f).value_or(SYS_OK);
            if (f.label != DL_Name_247)
                entity_detail::Keep(result, rc);
        });
    }
    store.UnSelectSection(DL_Still, GetInstance());
    return result;
}

int StillStoreHandler::ApplyCommands(FrameDataStorage& store, StillStoreCmdIF* cmd) {
    int result = SYS_OK;
    if (store.Exist(DL_CaptureCmd))
        entity_detail::Keep(result, cmd->CaptureStill());
    if (store.Exist(DL_DeleteCmd))
        entity_detail::Keep(result, cmd->DeleteStill());
    tag_eSysErrors read = SYS_OK;
    const char* name = store.GetString(DL_RenameCmd, &read);
    if (read == SYS_OK && name != nullptr)
        entity_detail::Keep(result, cmd->RenameStill(name));
    return result;
}

int StillStoreHandler::HandleSTILL(Command* command, StillStoreCmdIF* cmd, StillStoreSetIF*, StillStoreGetIF*,
                                   StillStoreXMLIF* settings, StillStoreSetStatusIF* setStatus, StillStoreGetStatusIF*,
                                   StillStoreXMLIF* status) {
    DebugPrint(100, "StillStoreHandler::HandleSTILL\n");
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    // Stays when no option matches. Options run in the order below and the last one's code is the
    // reply: "delete" with "name" deletes, then renames, and answers with the rename's code.
    int result = SYS_BAD_OPTION;
    if (command->OptionPresent(std::string("delete")))
        result = cmd->DeleteStill();
    if (command->OptionPresent(std::string("capture")))
        result = cmd->CaptureStill();
    std::string name;
    if (command->GetOptionString(std::string("name"), name))
        result = cmd->RenameStill(name);
    WithIntOption(command, "state", STILL_STATE_EMPTY, STILL_STATE_LAST,
                  [&](int v) { result = setStatus->SetState(static_cast<eStillStoreState>(v)); });
    return Reply(command, result);
}

bool StillValidForNativeFormat(const StillStoreStatus& status, const VideoFormatSettings& format) {
    if (status.GetHSize() != format.FormatGetHorActivePixels())
        return false;
    if (status.GetVSize() != format.FormatGetVertActiveLines())
        return false;
    // A still of 1920 by 1080 marked interlaced passes both size checks against a progressive 1920
    // by 1080 format and fails here, on true == false.
    return status.GetInterlaced() == (format.FormatGetInterlaced() != 'P');
}
