/*
 * Holds the fade record's defaults and flag groups, and applies fade data from two sources. Frame
 * data goes through ProcessXMLSettings and ApplyCommands, console lines through HandleFTB, and
 * both change values through the set interfaces they are given.
 */
#include "model/FTB.h"

#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

#include <cstdio>
#include <type_traits>

namespace {
// The time a new record starts with; a plain query of it reads " -t 30".
constexpr unsigned short kDefaultTransTime = 30;

// The value type behind a field's member pointer.
} // namespace

FTBSettings::FTBSettings() : EntityRecord(0, DL_FTB) {
    SetTransCurve(TRANS_CURVE_LINEAR);
    SetTransTime(kDefaultTransTime);
    SetMode(0);
}

int FTBSettings::ToXML(FrameDataStorage& store, eXMLQueryType query, bool recursive) {
    EntityRecord::ToXML(store, query, recursive);
    return SYS_OK;
}

// Maps a group to the flag inside its field, so setting and clearing share one table. Null stands
// for an unknown group, and both callers test for it.
bool* FTBSettings::GroupFlag(tag_eFTBEnables group) {
    switch (group) {
    case FTB_ENABLES_TRANS_CURVE:
        return &m_TransCurve.set;
    case FTB_ENABLES_MODE:
        return &m_Mode.set;
    case FTB_ENABLES_TRANS_TIME:
        return &m_TransTime.set;
    default:
        return nullptr;
    }
}

// Changes the flag alone; the field's value stays as it is.
void FTBSettings::SetEnables(tag_eFTBEnables group) {
    if (bool* flag = GroupFlag(group))
        *flag = true;
}

void FTBSettings::UnSetEnables(tag_eFTBEnables group) {
    if (bool* flag = GroupFlag(group))
        *flag = false;
}

// As with the settings, the base class's result is dropped and the answer is SYS_OK.
int FTBStatus::ToXML(FrameDataStorage& store, eXMLQueryType query, bool recursive) {
    EntityRecord::ToXML(store, query, recursive);
    return SYS_OK;
}

int FTBHandler::ProcessXMLSettings(FrameDataStorage& store, FTBSetIF* set, FTBSetStatusIF* setStatus) {
    // One of the two may be null, and its half is then skipped.
    if (set == nullptr && setStatus == nullptr)
        return SYS_NULL_ARGUMENT;
    // Data without a fade section is no error: there is simply nothing to apply.
    if (store.SelectSection(DL_FTB, 0) != SYS_OK)
        return SYS_OK;
    DebugPrint(100, "FTBHandler::ProcessXMLSettings\n");
    if (setStatus != nullptr) {
        FTBStatus::ForEachField([&](const auto& f) { ApplyField(store, setStatus, f); });
    }
    int result = SYS_OK;
    if (set != nullptr) {
        FTBSettings::ForEachField([&](const auto& f) {
            // An empty answer leaves the result alone, so if no field yields one the result stays
            // SYS_OK.
            if (const auto applied = ApplyField(store, set, f))
                entity_detail::Keep(result, *applied);
        });
    }
    // Pairs with the SelectSection above; a return added in between would leave the section
    // selected for whoever reads the store next.
    store.UnSelectSection(DL_FTB, 0);
    return result;
}

int FTBHandler::ApplyCommands(FrameDataStorage& store, FTBCmdIF* cmd) {
    return store.Exist(DL_AutoTrans) ? cmd->AutoTrans() : SYS_OK;
}

int FTBHandler::HandleFTB(Command* command, FTBCmdIF*, FTBSetIF* set, FTBGetIF* get, FTBXMLIF* settings,
                          FTBSetStatusIF*, FTBGetStatusIF*, FTBXMLIF* status) {
    // Tried first, as an XML query needs neither get nor set. Any other outcome falls through to
    // the plain forms.
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    if (command->IsQuery()) {
        char text[32];
        // The longest text, " -t 65535\n", has 10 characters, so it fits the buffer and length is
        // the number of characters written.
        const int length = std::snprintf(text, sizeof text, " -t %d\n", static_cast<int>(get->GetTransTime()));
        command->SendCommandName();
        command->SendBinary(text, static_cast<unsigned short>(length));
        return SYS_OK;
    }
    // Stays the answer when neither option is usable. With both, the curve's result replaces the
    // time's: "t" 50 and "c" 2 set both but return what SetTransCurve gave.
    int result = SYS_BAD_OPTION;
    WithIntOption(command, 't', 0, 999, [&](int v) { result = set->SetTransTime(static_cast<unsigned short>(v)); });
    WithIntOption(command, 'c', 0, 3, [&](int v) { result = set->SetTransCurve(static_cast<TransCurve>(v)); });
    return result;
}
