/*
 * Gives an output channel its defaults, marks and tests its set flags by memory group, hands its
 * settings on, and answers its console words. The sync defaults are worked out from the output
 * format, so that format has to be loaded before the defaults are set. The three group functions
 * switch over the same groups and name the same parts in each, so a part added to one belongs in
 * all three. Console commands never touch a record held here: they go through the interfaces
 * passed in, either to this channel or to the child that serves the word. The copy at the end
 * builds on the flag-driven transfer and then repairs the bucket numbers it overwrote.
 */
#include "model/UOChannel.h"

#include "foundation/Command.h"
#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"
#include "model/VideoFormatsMgr.h"

#include <array>
#include <string>

namespace {

// Init starts from this format, and ResetUOCNativeFormatSettings falls back to it, so a change
// here moves both.
constexpr const char* kDefaultFormat = "1024x768 @59.94";
// Picked by ResetUOCNativeFormatSettings alone; Init does not look at the frame's rate.
constexpr const char* kDefaultFormat50 = "1024x768 @50";
// Serves Init as the frame format behind the window's defaults; it is not the channel's output
// format.
constexpr const char* kDefaultNativeFormat = "1920x1080i @59.94";

// Takes over the format's timing and name but leaves the record's set flags (and its tri-level mark) as they were,
// so a channel whose format was not flagged is still not written or applied after its defaults.
void CopyTimingKeepingFlags(VideoFormatSettings& to, const VideoFormatSettings& from) {
    // The flags are noted before anything is written, because UnSetAll below wipes them.
    std::array<bool, VIDF_FIELD_COUNT> wasSet{};
    for (int field = 0; field < VIDF_FIELD_COUNT; ++field)
        wasSet[field] = to.IsSet(static_cast<eVidfField>(field));
    // Read before the copy and written back after it, so whatever the copy does to the mark does
    // not last.
    const bool adjusted = to.FormatGetAdjustedForTriLevelSync();
    // Both references can name the same record: Init passes the channel's own format as the
    // output. The values then stay as they are, and the steps around this line keep the flags.
    to.FormatSetAllData(&from);
    to.FormatSetAdjustedForTriLevelSync(adjusted);
    // Comes after both writes, so flags they raised are dropped too and only the remembered ones
    // return.
    to.UnSetAll();
    // Storing a field's own value is the only way to flag it again.
    if (wasSet[VIDF_FIELD_NAME])
        to.FormatSetName(to.FormatGetName());
    // A record that arrived without flags passes through here untouched: it has the new timing and
    // still nothing to write.
    ForEachVidfField([&](const auto& f) {
        if (wasSet[f.field])
            (to.*(f.setter))((to.*(f.getter))());
    });
}
} // namespace

UOChannelSettings::UOChannelSettings() : EntityRecord(0, DL_UOChannel) {
    // Set here because neither Init nor SetDefaults gives the last buttons a value. The setters
    // are used so that the flags go up with the values.
    SetPVWLastBtn(0);
    SetPGMLastBtn(0);
}

// Numbers the record first, then loads the format, then derives the rest from it. The order of the
// last two matters, since SetDefaults reads polarities and type from the format it is given.
void UOChannelSettings::Init(unsigned char channel) {
    Renumber(channel, DL_UOChannel);
    m_VideoFormat.SetFormatByName(kDefaultFormat);
    // A temporary: SetDefaults hands it to the window's defaults, and it is gone when Init
    // returns.
    VideoFormatSettings native;
    native.SetFormatByName(kDefaultNativeFormat);
    SetDefaults(native, m_VideoFormat);
}

// The two sources are not touched, so the channel keeps what it feeds from. For an output that is
// not SMPTE and has polarities 'N' and 'P', the HD15 side becomes HV sync, SYNC_POL_NH_PV and
// SOG_OFF.
void UOChannelSettings::SetDefaults(const VideoFormatSettings& native, const VideoFormatSettings& output) {
    SetHClockOffset(0);
    SetVClockOffset(0);
    SetSharpness(0);
    // Within the console's range of 0 to 20; the motion threshold below starts at the top of its
    // range, 0 to 15.
    SetFlickerFilter(12);
    SetMotionThreshold(15);
    SetDeinterlacerType(eDeinterlacerType{0});
    SetHD15SyncType(GetSyncTypeDefault(output));
    SetHD15SyncPolarity(GetSyncPolarityType(output.FormatGetHSyncPolarity(), output.FormatGetVSyncPolarity()));
    SetHD15SOGType(GetSOGType(output));
    // Fixed, unlike the HD15 polarity above, which follows the output format.
    SetDVISyncPolarity(SYNC_POL_PH_PV);
    m_PIP.SetDefaults(native, output);
    CopyTimingKeepingFlags(m_VideoFormat, output);
    m_Output.SetDefaults();
    m_AuxMixer.SetDefaults();
}

// Writes the flags directly and leaves the values alone. Since it walks the field table, a field
// added there is covered without a change here, and the last buttons are included.
void UOChannelSettings::SetOwnFlags(bool on) {
    ForEachField([&](const auto& f) { (this->*(f.member)).set = on; });
}

// The walk cannot be stopped early, so the result is carried along; once it is true the remaining
// flags are no longer read.
bool UOChannelSettings::AnyOwnFlag() const {
    bool any = false;
    ForEachField([&](const auto& f) { any = any || (this->*(f.member)).set; });
    return any;
}

// The base call must stay qualified: a plain SetAll() would find this function again, with
// recursive true, and never end.
void UOChannelSettings::SetAll(bool recursive) {
    if (recursive)
        EntityRecord::SetAll();
    else
        SetOwnFlags(true);
}

// Flags are only added, so calls for different groups add up. The mixer is the one child split
// over all three groups; the rest belongs to the output group.
void UOChannelSettings::SetEnables(tag_eUOChannelEnables group) {
    switch (group) {
    case UO_CHANNEL_ENABLES_OUTPUT:
        SetOwnFlags(true);
        m_PIP.SetAll();
        m_Output.SetAll();
        m_VideoFormat.SetAll();
        m_AuxMixer.SetEnables(AuxMixerSettings::AUX_MIXER_ENABLES_TYPE);
        break;
    case UO_CHANNEL_ENABLES_CURVE:
        m_AuxMixer.SetEnables(AuxMixerSettings::AUX_MIXER_ENABLES_CURVE);
        break;
    case UO_CHANNEL_ENABLES_TIME:
        m_AuxMixer.SetEnables(AuxMixerSettings::AUX_MIXER_ENABLES_TIME);
        break;
    }
}

// The counterpart of SetEnables. Clearing one group asks the mixer for that group alone, and flags
// on the sources survive all three.
void UOChannelSettings::UnSetEnables(tag_eUOChannelEnables group) {
    switch (group) {
    case UO_CHANNEL_ENABLES_OUTPUT:
        SetOwnFlags(false);
        m_PIP.UnSetAll();
        m_Output.UnSetAll();
        m_VideoFormat.UnSetAll();
        m_AuxMixer.UnSetEnables(AuxMixerSettings::AUX_MIXER_ENABLES_TYPE);
        break;
    case UO_CHANNEL_ENABLES_CURVE:
        m_AuxMixer.UnSetEnables(AuxMixerSettings::AUX_MIXER_ENABLES_CURVE);
        break;
    case UO_CHANNEL_ENABLES_TIME:
        m_AuxMixer.UnSetEnables(AuxMixerSettings::AUX_MIXER_ENABLES_TIME);
        break;
    }
}

// Flags on the two sources do not count: a channel where nothing else is flagged answers false for
// each group.
bool UOChannelSettings::AnythingSet(tag_eUOChannelEnables group) const {
    switch (group) {
    case UO_CHANNEL_ENABLES_OUTPUT:
        return AnyOwnFlag() || m_PIP.AnythingSet() || m_Output.AnythingSet() || m_VideoFormat.AnythingSet() ||
               m_AuxMixer.AnythingSet(AuxMixerSettings::AUX_MIXER_ENABLES_TYPE);
    case UO_CHANNEL_ENABLES_CURVE:
        return m_AuxMixer.AnythingSet(AuxMixerSettings::AUX_MIXER_ENABLES_CURVE);
    case UO_CHANNEL_ENABLES_TIME:
        return m_AuxMixer.AnythingSet(AuxMixerSettings::AUX_MIXER_ENABLES_TIME);
    }
    // Reached by a number outside the enumeration, such as a cast 3. The two functions above do
    // nothing for such a number.
    return false;
}

// The bracket's own answers do not count.
int UOChannelSettings::CallIF(UOChannelSetIF* target) const {
    // Tested before the bracket opens, because StartChunk is already called through the pointer.
    if (target == nullptr)
        return SYS_NULL_ARGUMENT;
    target->StartChunk();
    // Qualified to reach the transfer of the base, which this function hides. The result is held
    // back so that EndChunk runs even when a setter failed.
    const int result = EntityRecord::CallIF(target);
    target->EndChunk();
    return result;
}

int UOChannelHandler::ProcessCmd(Command* command, UOChannelCmdIF* cmd, UOChannelSetIF* set, UOChannelGetIF* get,
                                 UOChannelXMLIF* settings, UOChannelSetStatusIF* setStatus,
                                 UOChannelGetStatusIF* getStatus, UOChannelXMLIF* status) {
    // The cases below use these pointers without testing them again.
    if (command == nullptr || AnyNull(cmd, set, get, settings, setStatus, getStatus, status))
        return SYS_NULL_ARGUMENT;
    DebugPrint(100, "UOChannelHandler::ProcessCmd %s\n", command->GetCommandStr());
    // The output block serves a list of words, so it is tried before the switch; a word in that
    // list never reaches a case below.
    if (IsCmdIn(command->GetCommand(), kOutputCmds))
        return m_Output.ProcessCmd(command, cmd->GetOutputCmdIF(), set->GetOutputSetIF(), get->GetOutputGetIF(),
                                   settings->GetOutputXMLIF(), setStatus->GetOutputSetStatusIF(),
                                   getStatus->GetOutputGetStatusIF(), status->GetOutputXMLIF());
    switch (command->GetCommand()) {
    case kCmdPIP:
        return m_PIP.ProcessCmd(command, cmd->GetPIPCmdIF(), set->GetPIPSetIF(), get->GetPIPGetIF(),
                                settings->GetPIPXMLIF(), setStatus->GetPIPSetStatusIF(), getStatus->GetPIPGetStatusIF(),
                                status->GetPIPXMLIF());
    case kCmdVFS:
        return m_VideoFormat.ProcessCmd(command, cmd->GetVideoFormatCmdIF(), set->GetVideoFormatSetIF(),
                                        get->GetVideoFormatGetIF(), settings->GetVideoFormatXMLIF(),
                                        setStatus->GetVideoFormatSetStatusIF(), getStatus->GetVideoFormatGetStatusIF(),
                                        status->GetVideoFormatXMLIF());
    case kCmdSRC: {
        // Only an explicit "bus 0" picks the preview source.
        int bus = 1;
        // "bus 1", no "bus" at all and a value GetInt refuses all lead to the program source.
        if (command->GetInt(std::string("bus"), bus, 0, 1) && bus == 0)
            return m_PvwSrc.ProcessCmd(command, cmd->GetPvwSrcCmdIF(), set->GetPvwSrcSetIF(), get->GetPvwSrcGetIF(),
                                       settings->GetPvwSrcXMLIF(), setStatus->GetPvwSrcSetStatusIF(),
                                       getStatus->GetPvwSrcGetStatusIF(), status->GetPvwSrcXMLIF());
        return m_Src.ProcessCmd(command, cmd->GetSrcCmdIF(), set->GetSrcSetIF(), get->GetSrcGetIF(),
                                settings->GetSrcXMLIF(), setStatus->GetSrcSetStatusIF(), getStatus->GetSrcGetStatusIF(),
                                status->GetSrcXMLIF());
    }
    case kCmdUOCHAN:
        return HandleUOCHAN(command, cmd, set, get, settings, setStatus, getStatus, status);
    case kCmdAUXME:
        return m_AuxMixer.ProcessCmd(command, cmd->GetAuxMixerCmdIF(), set->GetAuxMixerSetIF(), get->GetAuxMixerGetIF(),
                                     settings->GetAuxMixerXMLIF(), setStatus->GetAuxMixerSetStatusIF(),
                                     getStatus->GetAuxMixerGetStatusIF(), status->GetAuxMixerXMLIF());
    default:
        return Reply(command, SYS_CMD_UNKNOWN);
    }
}

int UOChannelHandler::HandleUOCHAN(Command* command, UOChannelCmdIF*, UOChannelSetIF* set, UOChannelGetIF*,
                                   UOChannelXMLIF* settings, UOChannelSetStatusIF*, UOChannelGetStatusIF*,
                                   UOChannelXMLIF* status) {
    // An answered query ends the command here, so options given along with it are not applied.
    if (HandleXMLQuery(command, settings, status) == SYS_OK)
        return Reply(command, SYS_OK);
    // Abbreviations are judged against the whole vocabulary: "--s" names no option.
    command->SetWordOptions({"hoffset", "voffset", "sharp", "flicker", "motion", "deint", "synctype", "hd15syncpol",
                             "hd15sog", "dvisyncpol"});
    // Stays as it is when no option below is applied, which refuses a bare command. With several
    // options the last one applied, in the order of the calls below, gives the reply.
    int result = SYS_CMD_UNKNOWN;
    auto option = [&](const char* word, int min, int max, auto apply) {
        WithIntOption(command, word, min, max, [&](int v) { result = apply(v); });
    };
    option("hoffset", -10000, 10000, [&](int v) { return set->SetHClockOffset(v); });
    option("voffset", -10000, 10000, [&](int v) { return set->SetVClockOffset(v); });
    // The bounds -10 and 10 fit a short, so the cast loses nothing; the same goes for the next two
    // options.
    option("sharp", -10, 10, [&](int v) { return set->SetSharpness(static_cast<short>(v)); });
    option("flicker", 0, 20, [&](int v) { return set->SetFlickerFilter(static_cast<short>(v)); });
    option("motion", 0, 15, [&](int v) { return set->SetMotionThreshold(static_cast<short>(v)); });
    option("deint", 0, 1, [&](int v) { return set->SetDeinterlacerType(static_cast<eDeinterlacerType>(v)); });
    option("synctype", 0, 4, [&](int v) { return set->SetHD15SyncType(static_cast<eHD15SyncType>(v)); });
    option("hd15syncpol", 0, 3, [&](int v) { return set->SetHD15SyncPolarity(static_cast<eSyncPolarity>(v)); });
    option("hd15sog", 0, 1, [&](int v) { return set->SetHD15SOGType(static_cast<eSOGType>(v)); });
    option("dvisyncpol", 0, 3, [&](int v) { return set->SetDVISyncPolarity(static_cast<eSyncPolarity>(v)); });
    return Reply(command, result);
}

eHD15SyncType GetSyncTypeDefault(const VideoFormatGetIF& format) {
    return FormatIsSMPTE(format) ? HD15_SYNC_SOG_Y : HD15_SYNC_HV;
}

eSyncPolarity GetSyncPolarityType(signed char hPolarity, signed char vPolarity) {
    if (hPolarity == 'P' && vPolarity == 'P')
        return SYNC_POL_PH_PV;
    if (hPolarity == 'P' && vPolarity == 'N')
        return SYNC_POL_PH_NV;
    if (hPolarity == 'N' && vPolarity == 'P')
        return SYNC_POL_NH_PV;
    if (hPolarity == 'N' && vPolarity == 'N')
        return SYNC_POL_NH_NV;
    // Both characters have to match: 'N' with a blank ends here as well, and its 'N' is lost.
    return SYNC_POL_PH_PV;
}

// Parts from GetSyncTypeDefault for standard-definition interlaced SMPTE formats: those get
// HD15_SYNC_SOG_Y there but SOG_OFF here.
eSOGType GetSOGType(const VideoFormatGetIF& format) {
    return FormatIsSMPTE(format) && format.FormatGetType() != VIDF_TYPE_SD_INTERLACED ? SOG_ON : SOG_OFF;
}

void ResetUOCNativeFormatSettings(float nativeVerticalRate, UOChannelSettings* settings) {
    if (settings == nullptr)
        return;
    // An exact comparison, which works because 25 and 50 have exact float values. A rate of 24 or
    // 50.01 counts as not fifty hertz.
    const bool fiftyHz = nativeVerticalRate == 25.0f || nativeVerticalRate == 50.0f;
    // Changes the format alone; sync type, polarity and window keep what they had.
    settings->GetVideoFormatSettings()->SetFormatByName(fiftyHz ? kDefaultFormat50 : kDefaultFormat);
}

int CopyUOChanSettings(UOChannelSettings& destination, const UOChannelSettings& source, SrcBucketsSettings& buckets) {
    // Read before the transfer, which can overwrite both numbers with those of the source.
    const unsigned char program = destination.GetSrcSettings()->GetSrcBucket();
    const unsigned char preview = destination.GetPvwSrcSettings()->GetSrcBucket();
    source.CallIF(&destination);
    // Without this the two channels could share a bucket. Copying a channel on bucket 30 to one on
    // 31 turns the number into 30 for a moment; it goes back to 31, and bucket 31 then receives
    // the contents of 30.
    destination.GetSrcSettings()->SetSrcBucket(program);
    destination.GetPvwSrcSettings()->SetSrcBucket(preview);
    const SrcSettings* sourceProgram = source.GetSrcSettings();
    // For any other source type the bucket number does not say what is shown, so the destination's
    // bucket is left alone. Program and preview are judged separately.
    if (sourceProgram->GetSrcType() == SRC_TYPE_BUCKET)
        buckets.GetBucket(sourceProgram->GetSrcBucket()).CallIF(&buckets.GetBucket(program));
    const SrcSettings* sourcePreview = source.GetPvwSrcSettings();
    if (sourcePreview->GetSrcType() == SRC_TYPE_BUCKET)
        buckets.GetBucket(sourcePreview->GetSrcBucket()).CallIF(&buckets.GetBucket(preview));
    return SYS_OK;
}
