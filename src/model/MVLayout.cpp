/*
 * Gives the multiviewer layout its starting values and carries out its commands, whether they come
 * from a frame or from a console line. A frame's command goes from the store to the command
 * interface. A console line is tried first as a query, then as a colour, then as layout options,
 * so the order of the checks decides who replies.
 */
#include "model/MVLayout.h"

#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"
#include "model/VideoFormatsMgr.h"

namespace {
// Half of the 16-bit full scale, rounded down: 65535 / 2 = 32767.
constexpr unsigned short kMidGrey = 32767;
} // namespace

void SetMVColorFromRGB16(ColorSettings& color, unsigned short red, unsigned short green, unsigned short blue) {
    RGB2CrYCb_16bit(&red, &green, &blue); // in place: red becomes Cr, green Y, blue Cb
    color.SetY(green);
    color.SetCr(red);
    color.SetCb(blue);
}

MVLayoutSettings::MVLayoutSettings() : EntityRecord(0, DL_MVLayout) {
    SetMVLayoutType(MV_LAYOUT_FIRST);
    SetMVColorFromRGB16(m_bgColor, kMidGrey, kMidGrey, kMidGrey);
}

int MVLayoutHandler::ApplyCommands(FrameDataStorage& store, MVLayoutCmdIF* cmd) {
    eMVLayoutType layout = MV_LAYOUT_FIRST;
    // A read that does not succeed, as when no reset is there, counts as success and sends no
    // command.
    if (store.GetMVLayoutType(DL_Reset, &layout, true, MV_LAYOUT_FIRST, MV_LAYOUT_LAST, MV_LAYOUT_FIRST) != SYS_OK)
        return SYS_OK;
    return cmd->ResetMVLayoutType(layout);
}

int MVLayoutHandler::HandleMVLAYOUT(Command* command, MVLayoutCmdIF* cmd, MVLayoutSetIF* set, MVLayoutGetIF* get,
                                    MVLayoutXMLIF* settings, MVLayoutSetStatusIF* setStatus,
                                    MVLayoutGetStatusIF* getStatus, MVLayoutXMLIF* status) {
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    // The colour takes the whole line and answers it; the layout's own options are left alone.
    if (command->OptionPresent(std::string("bgcolor")))
        return m_bgColor.ProcessCmd(command, cmd->GetBGColorCmdIF(), set->GetBGColorSetIF(), get->GetBGColorGetIF(),
                                    settings->GetBGColorXMLIF(), setStatus->GetBGColorSetStatusIF(),
                                    getStatus->GetBGColorGetStatusIF(), status->GetBGColorXMLIF());
    // Stays the answer when neither option below runs. If both run, the reset comes second and its
    // result is the one sent.
    int result = SYS_CMD_UNKNOWN;
    WithIntOption(command, "type", MV_LAYOUT_FIRST, MV_LAYOUT_LAST,
                  [&](int v) { result = set->SetMVLayoutType(static_cast<eMVLayoutType>(v)); });
    WithIntOption(command, "reset", MV_LAYOUT_FIRST, MV_LAYOUT_LAST,
                  [&](int v) { result = cmd->ResetMVLayoutType(static_cast<eMVLayoutType>(v)); });
    return Reply(command, result);
}
