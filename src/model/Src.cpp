/*
 * Gives a source selection its starting values, applies console source commands to one, and
 * converts bucket numbers to card outputs and back. A command enters ProcessCmd, which refuses
 * null arguments and passes six command words on to HandleSRC; there an XML query is answered
 * first, and otherwise the line's options go to the setters of the given SrcSetIF. The conversion
 * functions share one numbering: 0 to 35 program side, 36 to 38 banks, 39 to 74 preview side. That
 * layout is written into each function's own numbers, so a change to it has to be made in all of
 * them.
 */
#include "model/Src.h"

#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

namespace {

// Has to stay equal to kSrcBuckets in SrcBuckets.h; it limits the srcbucket option to 0 to 74.
constexpr unsigned char kBucketCount = 75;
} // namespace

SrcSettings::SrcSettings() : EntityRecord(0, DL_Src) { SetDefaults(DL_Src); }

SrcSettings::SrcSettings(unsigned char instance, eDataLabel label) : EntityRecord(instance, label) {
    SetDefaults(label);
}

// Runs from both constructors, so the virtual setters called here resolve to SrcSettings' own
// versions, never to those of a derived class. A DL_CapSrc record starts as crosspoint input 57,
// any other label as matte with input 19.
void SrcSettings::SetDefaults(eDataLabel label) {
    // The still store's capture input starts on its own crosspoint input.
    const bool capture = label == DL_CapSrc;
    SetSrcBucket(0);
    SetXPTInput(static_cast<XPTInput>(capture ? 57 : 19));
    SetSrcType(capture ? SRC_TYPE_XPT : SRC_TYPE_MATTE);
    SetTestPattern(static_cast<eTestPattern>(1));
    SetMatteY(4096);
    SetMatteCr(32769);
    SetMatteCb(32769);
    // -1 is the lowest value that the cbucket option and the Matte field accept; their range ends
    // at 3.
    SetMatteSrc(static_cast<MatteColorSrc>(-1));
    SetLocked(false);
}

// The bucket and input traces name the setter alone and add the instance.
int SrcSettings::SetSrcBucket(unsigned char value) {
    DebugPrint("SetSrcBucket(%d), Num = %d\n", value, GetInstance());
    return Store(m_SrcBucket, value);
}

int SrcSettings::SetXPTInput(XPTInput value) {
    DebugPrint("SetXPTInput(%d), Num = %d\n", value, GetInstance());
    return Store(m_XPTInput, value);
}

int SrcHandler::ProcessCmd(Command* command, SrcCmdIF* cmd, SrcSetIF* set, SrcGetIF* get, SrcXMLIF* settings,
                           SrcSetStatusIF* setStatus, SrcGetStatusIF* getStatus, SrcXMLIF* status) {
    // Returns without a Reply, as does an unknown command word below; only HandleSRC answers the
    // command.
    if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    DebugPrint(100, "SrcHandler::ProcessCmd %s\n", command->GetCommandStr());
    switch (command->GetCommand()) {
    case kCmdAUXOUT:
    case kCmdBGSRC:
    case kCmdKEYSRC:
    case kCmdSRCBUCKETS:
    case kCmdSRC:
    case kCmdSTSRC:
        return HandleSRC(command, cmd, set, get, settings, setStatus, getStatus, status);
    default:
        return SYS_CMD_UNKNOWN;
    }
}

int SrcHandler::HandleSRC(Command* command, SrcCmdIF*, SrcSetIF* set, SrcGetIF*, SrcXMLIF* settings,
                          SrcSetStatusIF*, SrcGetStatusIF*, SrcXMLIF* status) {
    if (set == nullptr)
        return SYS_NULL_ARGUMENT;
    // An answered query ends the line here, so options standing beside it are not applied.
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);

    // The first failing setter ends the line with its code.
    int result = SYS_OK;
    // After a failure the remaining options are skipped, but those already applied stay: if 'x'
    // fails, srcbucket has been set and 'p' is not tried. The key is auto because both strings and
    // single characters are passed.
    auto option = [&](auto key, int min, int max, auto apply) {
        if (result == SYS_OK)
            WithIntOption(command, key, min, max, [&](int v) { result = apply(v); });
    };
    option("srcbucket", 0, kBucketCount - 1, [&](int v) { return set->SetSrcBucket(static_cast<unsigned char>(v)); });
    option('x', 0, XPT_NONE, [&](int v) { return set->SetXPTInput(static_cast<XPTInput>(v)); });
    option('p', 0, 16, [&](int v) { return set->SetTestPattern(static_cast<eTestPattern>(v)); });
    option('y', 0, 65535, [&](int v) { return set->SetMatteY(static_cast<unsigned short>(v)); });
    option('r', 0, 65535, [&](int v) { return set->SetMatteCr(static_cast<unsigned short>(v)); });
    option('b', 0, 65535, [&](int v) { return set->SetMatteCb(static_cast<unsigned short>(v)); });
    // The type follows the input, pattern and matte values, the same order as in
    // ForEachElementToApply.
    option('t', 0, 3, [&](int v) { return set->SetSrcType(static_cast<SrcType>(v)); });
    if (result == SYS_OK) {
        // Reached only when no setter above failed; what these two setters return does not alter
        // the reply.
        WithIntOption(command, "cbucket", -1, 3, [&](int v) { set->SetMatteSrc(static_cast<MatteColorSrc>(v)); });
        WithIntOption(command, "lock", 0, 1, [&](int v) { set->SetLocked(v != 0); });
    }
    return Reply(command, result);
}

// Answers -1 for a combination that has no bucket. The slot is not looked at for MODULE_ME, and
// the bank buckets 36 to 38 are never returned.
int TranslateModuleSlotOutIndexToSrcBucket(ModuleType module, SlotNumber slot, unsigned output, bool preview) {
    const int s = slot;
    const int out = static_cast<int>(output);
    if (module == MODULE_ME && output <= 5)
        return out + (preview ? 39 : 0);
    // Eight outputs per card: slot 12, output 3 gives 96 + 3 - 82 = 17 on the program side and 96
    // + 3 - 43 = 56 on the preview side.
    if (module == MODULE_NAC && s >= 11 && s <= 13 && output <= 7)
        return 8 * s + out - (preview ? 43 : 82);
    if (module == MODULE_UNIVERSAL_OUTPUT && s >= 11 && s <= 13 && output <= 1)
        return 2 * s + out + (preview ? 47 : 8);
    return -1;
}

void TranslateSrcBucketToModuleSlotOutIndex(unsigned char bucket, ModuleType* module, SlotNumber* slot,
                                            unsigned* output) {
    struct Range {
        unsigned char first, last;
        ModuleType module;
        int outputsPerSlot; // 0: one M/E card in slot 8, the output counted from the range's start
    };
    // The ranges cover 0 to 74 without overlap, so the first match is the only one. 36 to 38 and
    // 39 to 44 stay separate rows because outputs count from the start of the row: bucket 39 must
    // give output 0, not 3.
    static constexpr Range kRanges[] = {
        {0, 5, MODULE_ME, 0},    {6, 29, MODULE_NAC, 8},  {30, 35, MODULE_UNIVERSAL_OUTPUT, 2}, {36, 38, MODULE_ME, 0},
        {39, 44, MODULE_ME, 0},  {45, 68, MODULE_NAC, 8}, {69, 74, MODULE_UNIVERSAL_OUTPUT, 2},
    };
    ModuleType m = MODULE_NONE;
    int s = 0;
    unsigned o = 0;
    for (const Range& r : kRanges) {
        if (bucket < r.first || bucket > r.last)
            continue;
        // Bucket 72 lies 3 into the range from 69 with 2 outputs per slot: slot 11 + 3 / 2 = 12,
        // output 3 % 2 = 1.
        const int offset = bucket - r.first;
        m = r.module;
        s = r.outputsPerSlot == 0 ? 8 : 11 + offset / r.outputsPerSlot;
        o = static_cast<unsigned>(r.outputsPerSlot == 0 ? offset : offset % r.outputsPerSlot);
        break;
    }
    if (module)
        *module = m;
    if (slot)
        *slot = static_cast<SlotNumber>(s);
    if (output)
        *output = o;
}

bool IsSrcBucketForNAC(unsigned char bucket) { return (bucket >= 6 && bucket <= 29) || (bucket >= 45 && bucket <= 68); }

bool IsSrcBucketForUOC(unsigned char bucket) {
    return (bucket >= 30 && bucket <= 35) || (bucket >= 69 && bucket <= 74);
}

void TranslateSrcBucketToUOScreen(unsigned char bucket, eUOScreen* screen) {
    // 6 stands for a bucket on no output card; the matches below give 0 to 5, alike for program
    // and preview.
    int value = 6;
    if (bucket >= 30 && bucket <= 35)
        value = bucket - 30;
    else if (bucket >= 69 && bucket <= 74)
        value = bucket - 69;
    if (screen)
        *screen = static_cast<eUOScreen>(value);
}

int TranslateMETypeToSrcBucket(eME bank) { return (bank >= 0 && bank <= 2) ? 36 + bank : -1; }

void TranslateSrcBucketToMEType(unsigned char bucket, eME* bank) {
    if (bank)
        *bank = (bucket >= 36 && bucket <= 38) ? static_cast<eME>(bucket - 36) : eME_NONE;
}
