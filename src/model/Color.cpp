/*
 * Builds colour records with their black default and answers the console lines that carry a
 * colour. ColorHandler::ProcessCmd checks its interfaces and picks the lines it knows, then
 * HandleCOLOR answers an XML query, prints a plain query or applies the options. Options go
 * through the set interface in a fixed order: type, named colours, then single components, so the
 * more specific one has the last word.
 */
#include "model/Color.h"

#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"
#include "model/VideoFormatsMgr.h"

#include <cstdio>
#include <string>

namespace {

// The console's named colours, applied in this order so that a later one wins. RGB presets are full-range 16-bit
// and converted; the others are given as Y, Cr, Cb.
struct Preset {
    const char* option;
    bool rgb;
    // Red when rgb is set, otherwise Y.
    unsigned short first;
    // Green when rgb is set, otherwise Cr.
    unsigned short second;
    // Blue when rgb is set, otherwise Cb.
    unsigned short third;
};

constexpr Preset kPresets[] = {
    {"red", true, 32768, 0, 0},           {"green", true, 0, 32768, 0},      {"blue", true, 0, 0, 32768},
    {"purple", true, 32768, 0, 32768},    {"yellow", true, 61440, 61440, 0}, {"white", false, 60159, 32768, 32768},
    {"black", false, 4096, 32768, 32768},
};

struct YCrCb {
    unsigned short y;
    unsigned short cr;
    unsigned short cb;
};

YCrCb PresetValue(const Preset& preset) {
    if (!preset.rgb)
        return {preset.first, preset.second, preset.third};
    // Working copies, since the conversion overwrites its arguments and the preset is constant.
    unsigned short r = preset.first;
    unsigned short g = preset.second;
    unsigned short b = preset.third;
    RGB2CrYCb_16bit(&r, &g, &b); // in place: red becomes Cr, green Y, blue Cb
    return {g, r, b};
}
} // namespace

ColorSettings::ColorSettings() : ColorSettings(0, DL_Color, COLOR_TYPE_CUSTOM) {}

// m_eDefaultType has to be set before the body runs, because SetDefaults reads it.
ColorSettings::ColorSettings(unsigned char instance, eDataLabel label, eColorType defaultType)
    : EntityRecord(instance, label), m_eDefaultType(defaultType) {
    SetDefaults();
}

void ColorSettings::SetDefaults() {
    SetType(m_eDefaultType);
    SetY(kBlackY);
    SetCr(kNeutralChroma);
    SetCb(kNeutralChroma);
}

int ColorSettings::ToXML(FrameDataStorage& store, eXMLQueryType, bool recursive) {
    return EntityRecord::ToXML(store, XML_QUERY_SETTINGS, recursive);
}

int ColorHandler::ProcessCmd(Command* command, ColorCmdIF* cmd, ColorSetIF* set, ColorGetIF* get, ColorXMLIF* settings,
                             ColorSetStatusIF* setStatus, ColorGetStatusIF* getStatus, ColorXMLIF* status) {
    // All seven interfaces must be there, even those that HandleCOLOR leaves unused.
    if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    DebugPrint(100, "ColorHandler::ProcessCmd %s\n", command->GetCommandStr());
    switch (command->GetCommand()) {
    case kCmdTP:
    case kCmdCOLOR:
    case kCmdRASTERCOL:
    case kCmdCBUCKETS:
    case kCmdMVCARD:
    case kCmdMVPIP:
    case kCmdMVCLOCK:
    case kCmdMVLAYOUT:
        return HandleCOLOR(command, cmd, set, get, settings, setStatus, getStatus, status);
    default:
        // No reply: the colour only serves the lines that its parents pass down.
        return SYS_CMD_UNKNOWN;
    }
}

int ColorHandler::HandleCOLOR(Command* command, ColorCmdIF*, ColorSetIF* set, ColorGetIF* get, ColorXMLIF* settings,
                              ColorSetStatusIF*, ColorGetStatusIF*, ColorXMLIF* status) {
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);

    // The type is not part of the answer; -r and -b stand for Cr and Cb, not red and blue.
    if (command->IsQuery()) {
        char text[64];
        // The longest text, with 65535 three times, is 28 characters, so it fits the buffer and
        // length is the true count without the terminator.
        const int length =
            std::snprintf(text, sizeof text, " -y %d -r %d -b %d\n", get->GetY(), get->GetCr(), get->GetCb());
        command->SendCommandName();
        command->SendBinary(text, static_cast<unsigned short>(length));
        command->SendErrorCode(SYS_OK);
        return SYS_OK;
    }

    int result = SYS_OK;
    // Accepts -2 to 10: no colour, the record's own colour, or a bucket number.
    WithIntOption(command, "type", COLOR_TYPE_NONE, COLOR_TYPE_LAST,
                  [&](int v) { entity_detail::Keep(result, set->SetType(static_cast<eColorType>(v))); });

    for (const Preset& preset : kPresets) {
        if (!command->OptionPresent(std::string(preset.option)))
            continue;
        const YCrCb value = PresetValue(preset);
        // A preset writes all three components, so nothing of an earlier preset remains.
        entity_detail::Keep(result, set->SetY(value.y));
        entity_detail::Keep(result, set->SetCr(value.cr));
        entity_detail::Keep(result, set->SetCb(value.cb));
    }

    // A failing Y or Cr ends the command with its own code; Cb's result is the answer.
    int value = 0;
    // Runs after the presets: "red" together with y 5000 keeps red's Cr and Cb but ends with Y
    // 5000. The bounds are those of unsigned short, which the cast narrows to.
    if (command->GetInt('y', value, 0, 65535)) {
        const int rc = set->SetY(static_cast<unsigned short>(value));
        if (rc < 0)
            return Reply(command, rc);
    }
    // If Cr fails here, a Y already set stays set.
    if (command->GetInt('r', value, 0, 65535)) {
        const int rc = set->SetCr(static_cast<unsigned short>(value));
        if (rc < 0)
            return Reply(command, rc);
    }
    if (command->GetInt('b', value, 0, 65535))
        result = set->SetCb(static_cast<unsigned short>(value));
    return Reply(command, result);
}
