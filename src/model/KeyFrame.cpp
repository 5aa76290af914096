/*
 * Gives a DVE key frame its initial values and carries XML messages, XML queries and console
 * commands to it and its parts. The XML entry points first settle which interfaces may be missing,
 * then leave the work to the EntityHandler base. Console commands enter through ProcessCmd, which
 * keeps KEYFRAME for this class and passes the others, with the matching sub-interfaces, to the
 * handler of the part concerned.
 */
#include "model/KeyFrame.h"

#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

#include <string>

namespace {

// The raster that a DVE key frame's window is first placed in.
constexpr const char* kDefaultRaster = "1920x1080i @59.94";
} // namespace

// Only the key frame's own values are set here; the window gets its raster placement when Init
// runs.
KeyFrameSettings::KeyFrameSettings() : EntityRecord(0, DL_KyFrm) {
    SetDefaults();
}

// The window's Init needs a video format, so a temporary one is looked up by name first. The
// defaults are not stored again, so Init leaves opacity, flip, freeze and strobe as they are.
void KeyFrameSettings::Init(unsigned char index) {
    SetInstance(index);
    VideoFormatSettings format;
    format.SetFormatByName(kDefaultRaster);
    m_PIP.Init(0, DL_PIP, format);
}

void KeyFrameSettings::SetDefaults() {
    SetFreezeMode(MODE_OFF);
    SetOpacity(defaultOpacity);
    SetDVEFlipMode(DVE_FLIP_OFF);
    SetStrobeMode(MODE_OFF);
    // 2 is also the smallest interval that the strobeint option asks for.
    SetStrobeInterval(2);
}

void KeyFrameHandler::Init(unsigned char index) {
    Renumber(index, DL_KyFrm);
}

int KeyFrameHandler::ProcessXMLSettings(FrameDataStorage& store, KeyFrameSetIF* set, KeyFrameSetStatusIF* setStatus) {
    if (set == nullptr && setStatus == nullptr)
        return SYS_NULL_ARGUMENT;
    // A missing settings target matters only if the message addresses this key frame. Without its
    // section the answer is SYS_OK; with it, SYS_NULL_ARGUMENT.
    if (set == nullptr) {
        if (store.SelectSection(DL_KyFrm, GetInstance()) != SYS_OK)
            return SYS_OK;
        // The section was selected only to see whether it exists. It has to be left again, or the
        // caller's next lookups would start inside it.
        store.UnSelectSection(DL_KyFrm, GetInstance());
        return SYS_NULL_ARGUMENT;
    }
    return EntityHandler::ProcessXMLSettings(store, set, setStatus);
}

int KeyFrameHandler::ApplyCommands(FrameDataStorage& store, KeyFrameCmdIF* cmd) {
    // A message without the reset element is no error.
    return store.Exist(DL_Reset) ? cmd->Reset() : SYS_OK;
}

int KeyFrameHandler::ProcessXMLQuery(FrameDataStorage& in, FrameDataStorage& out, KeyFrameXMLIF* settings,
                                     KeyFrameXMLIF* status, eXMLQueryType query) {
    if (settings == nullptr && status == nullptr)
        return SYS_NULL_ARGUMENT;
    // With status alone, a query that is not XML_QUERY_AS_ASKED is refused at once. An as-asked
    // query is refused only when the request contains this key frame's section, as with settings
    // above.
    if (settings == nullptr) {
        if (query != XML_QUERY_AS_ASKED)
            return SYS_NULL_ARGUMENT;
        if (in.SelectSection(DL_KyFrm, GetInstance()) != SYS_OK)
            return SYS_OK;
        in.UnSelectSection(DL_KyFrm, GetInstance());
        return SYS_NULL_ARGUMENT;
    }
    return EntityHandler::ProcessXMLQuery(in, out, settings, status, query);
}

int KeyFrameHandler::ProcessCmd(Command* command, KeyFrameCmdIF* cmd, KeyFrameSetIF* set, KeyFrameGetIF* get,
                                KeyFrameXMLIF* settings, KeyFrameSetStatusIF* setStatus, KeyFrameGetStatusIF* getStatus,
                                KeyFrameXMLIF* status) {
    // Checked as a whole before dispatch, because the cases below call through these pointers to
    // fetch the sub-interfaces.
    if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    DebugPrint(100, "KeyFrameHandler::ProcessCmd\n");
    switch (command->GetCommand()) {
    case kCmdKEYFRAME:
        return HandleKEYFRAME(command, cmd, set, get, settings, setStatus, getStatus, status);
    case kCmdPIP:
        return m_PIP.ProcessCmd(command, cmd->GetPIPCmdIF(), set->GetPIPSetIF(), get->GetPIPGetIF(),
                                settings->GetPIPXMLIF(), setStatus->GetPIPSetStatusIF(), getStatus->GetPIPGetStatusIF(),
                                status->GetPIPXMLIF());
    // The border part answers both commands, just as the shadow part answers SHADOW and RECT
    // below.
    case kCmdCOLOR:
    case kCmdBORDER:
        return m_Border.ProcessCmd(command, cmd->GetBorderCmdIF(), set->GetBorderSetIF(), get->GetBorderGetIF(),
                                   settings->GetBorderXMLIF(), setStatus->GetBorderSetStatusIF(),
                                   getStatus->GetBorderGetStatusIF(), status->GetBorderXMLIF());
    case kCmdVIDCOL:
        return ToVideoColorPart(m_VideoColor, command, cmd, set, get, settings, setStatus, getStatus, status);
    case kCmdSRC:
        return m_Src.ProcessCmd(command, cmd->GetSrcCmdIF(), set->GetSrcSetIF(), get->GetSrcGetIF(),
                                settings->GetSrcXMLIF(), setStatus->GetSrcSetStatusIF(), getStatus->GetSrcGetStatusIF(),
                                status->GetSrcXMLIF());
    case kCmdSHADOW:
    case kCmdRECT:
        return m_Shadow.ProcessCmd(command, cmd->GetShadowCmdIF(), set->GetShadowSetIF(), get->GetShadowGetIF(),
                                   settings->GetShadowXMLIF(), setStatus->GetShadowSetStatusIF(),
                                   getStatus->GetShadowGetStatusIF(), status->GetShadowXMLIF());
    default:
        return Reply(command, SYS_CMD_UNKNOWN);
    }
}

int KeyFrameHandler::HandleKEYFRAME(Command* command, KeyFrameCmdIF* cmd, KeyFrameSetIF* set, KeyFrameGetIF*,
                                    KeyFrameXMLIF* settings, KeyFrameSetStatusIF*, KeyFrameGetStatusIF*,
                                    KeyFrameXMLIF* status) {
    // An answered XML query ends the command, so its other options are not read.
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    // Starting from SYS_BAD_OPTION means that a command with no recognised option is answered with
    // that code; an option that is carried out replaces it with its own result.
    int result = command->OptionPresent(std::string("reset")) ? cmd->Reset() : SYS_BAD_OPTION;
    float opacity = 0;
    if (command->GetFloat(std::string("opacity"), opacity, KeyFrameSettings::minOpacity,
                          KeyFrameSettings::maxOpacity))
        result = set->SetOpacity(opacity);
    WithIntOption(command, "strobemode", 0, 1, [&](int v) { result = set->SetStrobeMode(static_cast<Mode>(v)); });
    WithIntOption(command, "strobeint", 2, 100,
                  [&](int v) { result = set->SetStrobeInterval(static_cast<unsigned short>(v)); });
    WithIntOption(command, "flip", 0, 3, [&](int v) { result = set->SetDVEFlipMode(static_cast<eDVEFlipMode>(v)); });
    WithIntOption(command, "freezemode", 0, 1, [&](int v) { result = set->SetFreezeMode(static_cast<Mode>(v)); });
    return Reply(command, result);
}
