/*
 * Serves the video format section of XML documents and the console command for the same settings.
 * The XML methods select DL_VideoFormat, work inside it and unselect it again, and they treat an
 * absent section as nothing to do. The console path answers XML queries and whole-format options
 * first, then tries timing options on a working VideoFormatContainer. Timings reach the real set
 * interface only after the last result is known to be non-negative.
 */
#include "model/VideoFormatHandler.h"

#include "model/CmdNumbers.h"
#include "model/EntityConsole.h"

#include <string>

int VideoFormatStatus::ToXML(FrameDataStorage& store, eXMLQueryType, bool) {
    DebugPrint(100, "VideoFormatStatus::ToXML\n");
    const int entered = store.CreateAndSelectSection(DL_VideoFormat, 0, true);
    if (entered < 0)
        return entered;
    // Status writes no fields of its own, so a section that is still empty here would be a bare
    // tag and is removed. A section that already holds content is kept and only unselected.
    if (store.IsCurrentSectionEmpty())
        store.DeleteCurrentSection();
    else
        store.UnSelectSection(DL_VideoFormat, 0);
    return SYS_OK;
}

int VideoFormatHandler::ProcessXMLSettings(FrameDataStorage& store, VideoFormatSetIF* set,
                                           VideoFormatSetStatusIF* setStatus) {
    // One interface is enough to go on. With only setStatus given, the section is selected and
    // unselected but nothing is read from it.
    if (set == nullptr && setStatus == nullptr)
        return SYS_NULL_ARGUMENT;
    if (store.SelectSection(DL_VideoFormat, 0) != SYS_OK)
        return SYS_OK;
    DebugPrint(100, "VideoFormatHandler::ProcessXMLSettings\n");
    if (set != nullptr) {
        // StartChunk and EndChunk must stay paired around the setter calls, so there is no return
        // between them.
        set->StartChunk();
        tag_eSysErrors found = SYS_OK;
        const char* name = store.GetString(DL_Name_247, &found);
        // An absent or empty name leaves the current one alone.
        if (found == SYS_OK && name != nullptr && name[0] != '\0')
            set->FormatSetName(name);
        // The type of value follows the record member the field describes, so one lambda serves
        // fields of different types. A field that cannot be read is skipped, which makes partial
        // documents valid: its setter is not called.
        ForEachVidfField([&](const auto& f) {
            std::remove_cvref_t<decltype(tag_vidf{}.*(f.member))> value{};
            if (f.codec.Get(store, f.label, value, f.read) == SYS_OK)
                (set->*(f.setter))(value);
        });
        set->EndChunk();
    }
    store.UnSelectSection(DL_VideoFormat, 0);
    return SYS_OK;
}

int VideoFormatHandler::ProcessXMLCommand(FrameDataStorage& store, VideoFormatCmdIF* cmd) {
    DebugPrint(100, "VideoFormatHandler::ProcessXMLCommand\n");
    if (cmd == nullptr)
        return SYS_NULL_ARGUMENT;
    if (store.SelectSection(DL_VideoFormat, 0) != SYS_OK)
        return SYS_OK;
    if (store.Exist(DL_Reset))
        cmd->SetDefaultsWithSameVFS();
    store.UnSelectSection(DL_VideoFormat, 0);
    return SYS_OK;
}

int VideoFormatHandler::ProcessXMLQuery(FrameDataStorage& in, FrameDataStorage& out, VideoFormatXMLIF* settings,
                                        VideoFormatXMLIF* status, eXMLQueryType query) {
    if (settings == nullptr && status == nullptr)
        return SYS_NULL_ARGUMENT;
    eXMLQueryType type = query;
    eXMLQueryType childType = query;
    // Only XML_QUERY_AS_ASKED takes the type from the request, and only then is a section of the
    // input selected. The test near the end repeats this condition so that the unselect matches
    // the select.
    if (query == XML_QUERY_AS_ASKED) {
        if (in.SelectSection(DL_VideoFormat, 0) != SYS_OK)
            return SYS_OK;
        ReadQueryType(in, XML_QUERY_AS_ASKED, &type, &childType);
    }
    DebugPrint(100, "VideoFormatHandler::ProcessXMLQuery\n");
    // Status goes out before settings. VideoFormatStatus::ToXML may delete an empty section, so it
    // runs before the settings put their content there.
    if ((type == XML_QUERY_STATUS || type == XML_QUERY_ALL) && status != nullptr)
        status->ToXML(out, type, false);
    if ((type == XML_QUERY_SETTINGS || type == XML_QUERY_ALL) && settings != nullptr)
        settings->ToXML(out, type, false);
    if (query == XML_QUERY_AS_ASKED)
        in.UnSelectSection(DL_VideoFormat, 0);
    return SYS_OK;
}

namespace {
// One timing option: its word, the range the working container allows for it now, and the validated setter.
struct TimingOption {
    const char* word;
    // Called just before the option is read, because an earlier setter may have moved the limits.
    void (*range)(const VideoFormatContainer&, const VideoFormatGetIF&, int* min, int* max);
    int (VideoFormatContainer::*setter)(unsigned short);
};

// The getter is a template argument, so each instance is a plain function that fits the range
// pointer of TimingOption. Widening to int matches what the option parser takes.
template <int (VideoFormatContainer::*Getter)(unsigned short*, unsigned short*) const>
void ContainerRange(const VideoFormatContainer& container, const VideoFormatGetIF&, int* min, int* max) {
    unsigned short lo = 0, hi = 0;
    (container.*Getter)(&lo, &hi);
    *min = lo;
    *max = hi;
}

// A front porch may move the position anywhere within its range, measured on the owner's current timing.
template <bool Horizontal>
void FrontPorchRange(const VideoFormatContainer& container, const VideoFormatGetIF& get, int* min, int* max) {
    int lowest = 0, highest = 0;
    // Blanking left to share between porch and position, so the largest position gives the
    // smallest porch. With 2200 total, 1920 active and positions 10 to 200, room is 280 and the
    // porch may run from 80 to 270.
    int room = 0;
    if constexpr (Horizontal) {
        container.FormatGetHPosMinMax(&lowest, &highest);
        room = get.FormatGetHorTotalPixels() - get.FormatGetHorActivePixels();
    } else {
        container.FormatGetVPosMinMax(&lowest, &highest);
        room = get.FormatGetVertTotalLines() - get.FormatGetVertActiveLines();
    }
    *min = room - highest;
    *max = room - lowest;
}

using C = VideoFormatContainer;
// The order here, not the order typed, decides which option is applied first and so which limits
// the later ones meet. The casts on the totals pick one overload of the getter.
const TimingOption kTimingOptions[] = {
    {"hsync", &ContainerRange<&C::FormatGetHorSyncPixelsMinMax>, &C::FormatSetHorSyncPixels},
    {"hact", &ContainerRange<&C::FormatGetHorActivePixelsMinMax>, &C::FormatSetHorActivePixels},
    {"hfp", &FrontPorchRange<true>, &C::FormatSetHorFrPorchPixels},
    {"htot", &ContainerRange<static_cast<int (C::*)(unsigned short*, unsigned short*) const>(
                 &C::FormatGetHorTotalPixelsMinMax)>,
     &C::FormatSetHorTotalPixels},
    {"vsync", &ContainerRange<&C::FormatGetVertSyncLinesMinMax>, &C::FormatSetVertSyncLines},
    {"vact", &ContainerRange<&C::FormatGetVertActiveLinesMinMax>, &C::FormatSetVertActiveLines},
    {"vfp", &FrontPorchRange<false>, &C::FormatSetVertFrPorchLines},
    {"vtot", &ContainerRange<static_cast<int (C::*)(unsigned short*, unsigned short*) const>(
                 &C::FormatGetVertTotalLinesMinMax)>,
     &C::FormatSetVertTotalLines},
};
} // namespace

// Needs cmd, set and get to be non-null. The options new, enum and reset each end the command, in
// that order of precedence, so timing options beside them are not looked at.
int VideoFormatHandler::HandleVFS(Command* command, VideoFormatCmdIF* cmd, VideoFormatSetIF* set,
                                  VideoFormatGetIF* get, VideoFormatXMLIF* settingsXML, VideoFormatSetStatusIF*,
                                  VideoFormatGetStatusIF*, VideoFormatXMLIF* statusXML) {
    if (HandleXMLQuery(command, settingsXML, statusXML) == SYS_OK)
        return Reply(command, SYS_OK);

    std::string text;
    if (command->GetOptionString(std::string("new"), text))
        return Reply(command, cmd->SetFormatByName(text.c_str()));
    int number = 0;
    if (command->GetInt(std::string("enum"), number, 1, VIDF_NUMBER_MAX))
        return Reply(command, cmd->SetFormatByFormatNumber(static_cast<eVidFNumber>(number)));
    if (command->OptionPresent(std::string("reset")))
        return Reply(command, cmd->SetDefaultsWithSameVFS());

    // Stays in place when neither a name nor a timing option is given, so a line without a known
    // option is answered as an error.
    int result = SYS_BAD_OPTION;
    if (command->GetOptionString(std::string("name"), text))
        result = set->FormatSetName(text.c_str());

    tag_eSysErrors checked = SYS_OK;
    // Timing changes are tried on this container first. The name above has already gone to set and
    // does not wait for them.
    VideoFormatContainer container(get, &checked);
    if (checked < 0)
        return Reply(command, checked);

    // Each range is taken from the container as the earlier options of the line left it.
    for (const TimingOption& option : kTimingOptions) {
        int min = 0, max = 0;
        option.range(container, *get, &min, &max);
        WithIntOption(command, option.word, min, max,
                      [&](int v) { result = (container.*option.setter)(static_cast<unsigned short>(v)); });
    }

    // With only a name given, the container's untouched timings are written back.
    if (result >= 0) {
        set->FormatSetHorSyncPixels(container.FormatGetHorSyncPixels());
        set->FormatSetHorActivePixels(container.FormatGetHorActivePixels());
        set->FormatSetHorFrPorchPixels(container.FormatGetHorFrPorchPixels());
        set->FormatSetHorTotalPixels(container.FormatGetHorTotalPixels());
        set->FormatSetVertSyncLines(container.FormatGetVertSyncLines());
        set->FormatSetVertActiveLines(container.FormatGetVertActiveLines());
        set->FormatSetVertFrPorchLines(container.FormatGetVertFrPorchLines());
        set->FormatSetVertTotalLines(container.FormatGetVertTotalLines());
        set->FormatSetPixelClock(container.FormatGetPixelClock());
    }
    return Reply(command, result);
}
