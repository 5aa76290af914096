// The output commands of the frame link: the output converter channels (settings, colour, video format with its
// reset, window), the test patterns and raster boxes of every kind of output, and the widescreens.
#include "link/FrameComm.h"

#include "foundation/DataLabels.h"
#include "foundation/Debug.h"
#include "link/FrameCommWindowRecord.h"
#include "model/VideoFormat.h"

#include <functional>
#include <iterator>

namespace {
using Writer = std::function<void(FrameXMLData&)>;
using Rule = eFrameDocumentRule;
namespace Send = FrameCommSend;

// Where on an output converter channel a command writes.
enum class ChannelLevel { Channel, Color };

// One command on an output converter channel: the document by its rule, the path, the writer, closed, handed over.
int BuildChannel(FrameComm& link, Rule rule, FrameXMLData* callers, FrameCommSendMode mode, eXMLDataType type,
                 ChannelLevel level, int card, int channel, const Writer& write) {
    // The document exists before any section opens and is finished after the last one closes. A
    // failure inside the writer is not seen here; the result is whatever Finish returns.
    FrameCommandDocument document(link, rule, callers);
    // The colour level lies two sections below the channel (Output 0, then VideoColor 0), so the
    // level decides which section is current when the writer runs.
    if (level == ChannelLevel::Color)
        OpenUOCColorSetting(document.Get(), type, card, channel);
    else
        OpenUOCChnlSetting(document.Get(), type, card, channel);
    // The writer adds its elements to the current section and must leave that section current,
    // because the close below unselects by name from there outwards.
    write(*document);
    // The close has to use the same level as the open. A mismatch would leave Output and
    // VideoColor selected, or unselect sections that were not opened.
    if (level == ChannelLevel::Color)
        CloseUOCColorSetting(document.Get(), card, channel);
    else
        CloseUOCChnlSetting(document.Get(), card, channel);
    return document.Finish(mode);
}

// Holds the format by reference, so the writer must not outlive it. Both users pass the writer
// straight to BuildChannel, which runs it before it returns.
Writer FormatWriter(VideoFormatSettings& format) {
    return [&format](FrameXMLData& d) { format.ToXML(d, XML_QUERY_ALL, true); };
}

// The Reset element sits inside VideoFormat 0 of the channel, which ties the reset to the format
// and not to the channel as a whole.
void WriteFormatReset(FrameXMLData& document) {
    InSection(document, DL_VideoFormat, 0, [](FrameXMLData& f) { AddCommandElement(&f, DL_Reset); });
}

// ---------------------------------------------------------------------------------------------------------------
// Output loops

// The card kinds whose outputs carry a test pattern and a raster box.
enum class OutputCard { Multiviewer, OutputConverter, NAC, ME };

// The M/E card output index: program, preset and clean feed of the half M/E, M/E 1 and M/E 2, then the six aux buses.
struct MEOutput {
    // Panel and bank choose the path that is opened, and the section names the output beneath it.
    // For an M/E panel the bank is 0 or 1; for the aux panel it is the bus number, 0 to 5.
    ePanelType panel;
    int bank;
    eDataLabel section;
};

// Both limits are inclusive: indexes 0 to 8 are the nine M/E outputs, three for each of three
// banks, and 9 to 14 are the six aux buses. MEOutputOf and LastOutput both depend on them.
constexpr int kLastMEOutput = 14;
constexpr int kFirstMEAux = 9;

// Translates an index into panel, bank and section, and leaves the target untouched when it
// returns false. Index 7 gives MIXER_PANEL, bank 1 and DL_PSTOutput, since 7 % 3 is 1; index 11
// gives AUX_PANEL, bank 2.
bool MEOutputOf(int index, MEOutput* out) {
    static constexpr eDataLabel kBankOutputs[] = {DL_PGMOutput, DL_PSTOutput, DL_CLNOutput};
    // The indexes run in groups of three. 0 to 2 are the half M/E, 3 to 5 bank 0 and 6 to 8 bank 1
    // of the full panel; the remainder picks program, preset or clean.
    if (index >= 0 && index < kFirstMEAux) {
        *out = {index < 3 ? HALF_MIXER_PANEL : MIXER_PANEL, index < 6 ? 0 : 1, kBankOutputs[index % 3]};
        return true;
    }
    // An index below 0 or above 14 matches neither range and falls through to false.
    if (index >= kFirstMEAux && index <= kLastMEOutput) {
        *out = {AUX_PANEL, index - kFirstMEAux, DL_AUXOutput};
        return true;
    }
    return false;
}

// Opens the path from Frame down to the section of one output; false when that output does not exist, so nothing is
// written for it.
bool OpenOutput(FrameXMLData* document, OutputCard kind, int card, int output) {
    // Each case leaves the output's own section current, so that one writer serves every kind of
    // card. CloseOutput must undo exactly the same sections.
    switch (kind) {
    case OutputCard::Multiviewer:
        // The multiviewer path is fixed to card 0 and ignores the card argument. The output number
        // is the index of the section itself, whereas the other kinds use section index 0.
        OpenMVRCard(document, XML_TYPE_SETTINGS, 0);
        document->CreateAndSelectSection(DL_MVOutput, static_cast<unsigned>(output), true);
        return true;
    case OutputCard::OutputConverter:
        // Here the output number is the converter channel, and the section below it is Output 0.
        OpenUOCChnlSetting(document, XML_TYPE_SETTINGS, card, output);
        document->CreateAndSelectSection(DL_Output, 0, true);
        return true;
    case OutputCard::NAC:
        OpenNACAUXSetting(document, XML_TYPE_SETTINGS, card, output);
        document->CreateAndSelectSection(DL_AUXOutput, 0, true);
        return true;
    case OutputCard::ME: {
        MEOutput me{};
        // The index is checked before anything is opened, so a refused output leaves no half-open
        // path in the document.
        if (!MEOutputOf(output, &me)) {
            SysPrint::Printf(LOG_ERROR, "FrameComm:: Output %d not handled", output);
            return false;
        }
        // Aux buses are reached through the mixer settings, the program, preset and clean outputs
        // through the M/E settings. The close makes the same choice.
        if (me.panel == AUX_PANEL)
            OpenMixerSettings(document, XML_TYPE_SETTINGS, me.panel, me.bank);
        else
            OpenMixerMESettings(document, XML_TYPE_SETTINGS, me.panel, me.bank);
        document->CreateAndSelectSection(me.section, 0, true);
        return true;
    }
    }
    return false;
}

// Takes the same arguments as the OpenOutput call before it and unselects from the output section
// outwards, so the next output can start again from the top of the document.
void CloseOutput(FrameXMLData* document, OutputCard kind, int card, int output) {
    switch (kind) {
    case OutputCard::Multiviewer:
        document->UnSelectSection(DL_MVOutput, static_cast<unsigned>(output));
        CloseMVRCard(document, 0);
        break;
    case OutputCard::OutputConverter:
        document->UnSelectSection(DL_Output, 0);
        CloseUOCChnlSetting(document, card, output);
        break;
    case OutputCard::NAC:
        document->UnSelectSection(DL_AUXOutput, 0);
        CloseNACAUXSetting(document, card, output);
        break;
    case OutputCard::ME: {
        MEOutput me{};
        // Repeats the translation made at opening. An index that was refused there opened nothing,
        // so there is nothing to close.
        if (!MEOutputOf(output, &me))
            break;
        document->UnSelectSection(me.section, 0);
        if (me.panel == AUX_PANEL)
            CloseMixerSettings(document, me.panel, me.bank);
        else
            CloseMixerMESettings(document, me.panel, me.bank);
        break;
    }
    }
}

// The highest output index of a card, inclusive: two outputs on a multiviewer or converter, eight
// on a NAC and fifteen on the M/E card.
int LastOutput(OutputCard kind) {
    switch (kind) {
    case OutputCard::Multiviewer:
    case OutputCard::OutputConverter:
        return 1;
    case OutputCard::NAC:
        return 7;
    case OutputCard::ME:
        return kLastMEOutput;
    }
    return 0;
}

// The given output, or with the all flag every output of the card, each on its own full path so that the document
// keeps one Frame section; sent once when the document is the command's own.
int BuildOutputs(FrameComm& link, FrameXMLData* callers, OutputCard kind, int card, int output, bool all,
                 const Writer& write) {
    // The caller's document, if given, is handed in here, so several of these commands can be
    // gathered in one document.
    FrameCommandDocument document(link, Rule::Caller, callers);
    // Without the flag the range is the one output, so output 3 runs from 3 to 3. With it the
    // given output is ignored, and a NAC card runs from 0 to 7.
    const int first = all ? 0 : output;
    const int last = all ? LastOutput(kind) : output;
    for (int o = first; o <= last; ++o) {
        // A refused output skips both the writer and the close, which would otherwise work on
        // whatever section happened to be current.
        if (!OpenOutput(document.Get(), kind, card, o))
            continue;
        write(*document);
        CloseOutput(document.Get(), kind, card, o);
    }
    // Reached even when the only output was refused, so an unknown index shows up in the log and
    // not as an error made here.
    return document.Finish(Send::kSendEcho);
}

// Writes TestPattern 0 with an element of the same label inside it. The pattern is held by value
// and narrowed to 16 bits, so only 0 to 65535 arrive unchanged.
Writer TestPatternWriter(int pattern) {
    return [pattern](FrameXMLData& d) {
        InSection(d, DL_TestPattern, 0, [pattern](FrameXMLData& t) {
            t.AddUINT16(DL_TestPattern, static_cast<unsigned short>(pattern), true);
        });
    };
}

// Same shape as the test pattern writer, with the mode as a 16-bit element inside RasterBox 0.
Writer RasterWriter(int mode) {
    return [mode](FrameXMLData& d) {
        InSection(d, DL_RasterBox, 0,
                  [mode](FrameXMLData& r) { r.AddUINT16(DL_RasterBoxMode, static_cast<unsigned short>(mode), true); });
    };
}

// ---------------------------------------------------------------------------------------------------------------
// Widescreens

int BuildWidescreen(FrameComm& link, eXMLDataType type, int widescreen, const Writer& write) {
    // Widescreen commands build their own document each; none of them can be added to a caller's.
    FrameCommandDocument document(link, Rule::Own);
    OpenWidescreenSettings(document.Get(), type, widescreen);
    write(*document);
    CloseWidescreenSettings(document.Get(), widescreen);
    return document.Finish(Send::kSendEcho);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Sections

int OpenUOCColorSetting(FrameXMLData* document, eXMLDataType type, int card, int channel) {
    // Builds on the channel path and goes two sections deeper, so the current section afterwards
    // is VideoColor 0. It must be paired with CloseUOCColorSetting.
    OpenUOCChnlSetting(document, type, card, channel);
    document->CreateAndSelectSection(DL_Output, 0, true);
    document->CreateAndSelectSection(DL_VideoColor, 0, true);
    return SYS_OK;
}

// Unselects the innermost section first, then leaves the rest of the path to the channel's own
// close, whose result is returned.
int CloseUOCColorSetting(FrameXMLData* document, int card, int channel) {
    document->UnSelectSection(DL_VideoColor, 0);
    document->UnSelectSection(DL_Output, 0);
    return CloseUOCChnlSetting(document, card, channel);
}

// Starts a new Frame with the given command type and leaves the widescreen's section current.
// CloseWidescreenSettings closes both levels.
int OpenWidescreenSettings(FrameXMLData* document, eXMLDataType type, int widescreen) {
    FrameComm::CreateFrameCommand(type, document);
    document->CreateAndSelectSection(DL_Widescreen, static_cast<unsigned>(widescreen), true);
    return SYS_OK;
}

// Unselects the widescreen before Frame, the reverse of the opening; the number must be the one it
// was opened with.
int CloseWidescreenSettings(FrameXMLData* document, int widescreen) {
    document->UnSelectSection(DL_Widescreen, static_cast<unsigned>(widescreen));
    document->UnSelectSection(DL_Frame, 0);
    return SYS_OK;
}

// ---------------------------------------------------------------------------------------------------------------
// Output converter channels

int FrameComm::SetUOCChannelINT32(eXMLDataType type, eDataLabel label, int card, int channel, int value,
                                  FrameXMLData* callers) {
    // The document type is left to the caller here, unlike in the colour setters below, which
    // write settings only.
    return BuildChannel(*this, Rule::Caller, callers, Send::kSendEcho, type, ChannelLevel::Channel, card, channel,
                        [label, value](FrameXMLData& d) { d.AddINT32(label, value, true); });
}

int FrameComm::SetOutVideoColor(eDataLabel label, ModuleType module, int card, int channel, int value,
                                FrameXMLData* callers) {
    // Only the output converter cards have an output colour corrector.
    if (module != MODULE_UNIVERSAL_OUTPUT)
        return SYS_OK;
    // The value goes into VideoColor 0 below the channel's Output 0, not into the channel section
    // that SetUOCChannelINT32 writes.
    return BuildChannel(*this, Rule::Caller, callers, Send::kSendEcho, XML_TYPE_SETTINGS, ChannelLevel::Color, card,
                        channel, [label, value](FrameXMLData& d) { d.AddINT32(label, value, true); });
}

int FrameComm::SetOutVideoGamma(eDataLabel label, ModuleType module, int card, int channel, double value,
                                FrameXMLData* callers) {
    // For any other module this succeeds without writing, so a caller's document stays as it was.
    if (module != MODULE_UNIVERSAL_OUTPUT)
        return SYS_OK;
    return BuildChannel(*this, Rule::Caller, callers, Send::kSendEcho, XML_TYPE_SETTINGS, ChannelLevel::Color, card,
                        channel, [label, value](FrameXMLData& d) { d.AddDouble(label, value, true); });
}

// Format and reset go out as two documents, since the first is of the settings type and the second
// of the command type.
int FrameComm::SetUOCFormat(int card, int channel, VideoFormatSettings& format, bool reset) {
    // A format that is followed by a reset is not echoed: the model takes the format the frame reports afterwards.
    const int result = BuildChannel(*this, Rule::Own, nullptr, reset ? Send::kSend : Send::kSendEcho, XML_TYPE_SETTINGS,
                                    ChannelLevel::Channel, card, channel, FormatWriter(format));
    // Negative results are failures. A format that was not sent is not followed by a reset, and
    // its error is returned.
    if (!reset || result < 0)
        return result;
    // Passes false for the requery, so this path sends the format and the reset but no query of
    // its own.
    return ResetUOCFormat(card, channel, false);
}

int FrameComm::ResetUOCFormat(int card, int channel, bool requery) {
    // Sent without echo: the values that result from the reset are not known on this side until
    // the frame reports them.
    const int result = BuildChannel(*this, Rule::Own, nullptr, Send::kSend, XML_TYPE_COMMAND, ChannelLevel::Channel,
                                    card, channel, WriteFormatReset);
    // A failed reset skips the query and returns its own error; otherwise the result of the query
    // is the one the caller sees.
    if (!requery || result < 0)
        return result;
    // Everything the reset changed on the channel, applied from the full reply.
    FrameCommandDocument query(*this, Rule::Own);
    CreateFrameCommand(XML_TYPE_QUERY, query.Get());
    // Frame and card are only queried as asked and the channel below them in full, which narrows
    // the query to this one channel.
    query->SetQueryType(XML_QUERY_AS_ASKED, true);
    InSection(*query, DL_UOCard, static_cast<unsigned>(card), [channel](FrameXMLData& c) {
        c.SetQueryType(XML_QUERY_AS_ASKED, true);
        InSection(c, DL_UOChannel, static_cast<unsigned>(channel),
                  [](FrameXMLData& h) { h.SetQueryType(XML_QUERY_ALL, true); });
    });
    // InSection has closed the card and channel by now, but Frame was opened by CreateFrameCommand
    // and needs its own close.
    query->UnSelectSection(DL_Frame, 0);
    return query.Finish(Send::kQuery);
}

// The grouped form can write into the caller's document. It echoes the format and does not reset
// afterwards; a caller that wants the reset adds it with ResetUOCFormatGrouped.
int FrameComm::SetUOCFormatGrouped(int card, int channel, VideoFormatSettings& format, FrameXMLData* callers) {
    return BuildChannel(*this, Rule::Caller, callers, Send::kSendEcho, XML_TYPE_SETTINGS, ChannelLevel::Channel, card,
                        channel, FormatWriter(format));
}

// Writes the same element as ResetUOCFormat, but echoes and has no requery, so the caller has to
// fetch the resulting values if it needs them.
int FrameComm::ResetUOCFormatGrouped(int card, int channel, FrameXMLData* callers) {
    return BuildChannel(*this, Rule::Caller, callers, Send::kSendEcho, XML_TYPE_COMMAND, ChannelLevel::Channel, card,
                        channel, WriteFormatReset);
}

// Uses the batch rule, unlike the other channel commands, and takes no caller's document.
int FrameComm::UpdateUOCWindow(int card, int channel, DVEWindow output, DVEWindow input, DVEWindow uncropped,
                               double maskTop, double maskBottom, double maskLeft, double maskRight, int aspectMode,
                               double customAspect) {
    return BuildChannel(*this, Rule::Batch, nullptr, Send::kSendEcho, XML_TYPE_SETTINGS, ChannelLevel::Channel, card,
                        channel, [=](FrameXMLData& d) {
                            // The output window comes before the input window in the argument
                            // list, although the record itself writes the input first. All three
                            // have the same type, so the compiler would not notice a swap.
                            WriteWindowRecord(d, output, input, uncropped, maskTop, maskBottom, maskLeft, maskRight,
                                              aspectMode, customAspect);
                        });
}

// ---------------------------------------------------------------------------------------------------------------
// Test patterns and raster boxes

int FrameComm::SetMVRCardOutputTestPattern(int output, int pattern, bool all, FrameXMLData* callers) {
    // The card is passed as 0, as the multiviewer path has no card number of its own.
    return BuildOutputs(*this, callers, OutputCard::Multiviewer, 0, output, all, TestPatternWriter(pattern));
}

int FrameComm::SetMVRCardOutputRaster(int output, int mode, bool all, FrameXMLData* callers) {
    return BuildOutputs(*this, callers, OutputCard::Multiviewer, 0, output, all, RasterWriter(mode));
}

// The channel takes the place of the output number, so the all flag covers both channels of this
// card but no other card.
int FrameComm::SetUOCardOutputTestPattern(int card, int channel, int pattern, bool all, FrameXMLData* callers) {
    return BuildOutputs(*this, callers, OutputCard::OutputConverter, card, channel, all, TestPatternWriter(pattern));
}

int FrameComm::SetUOCardOutputRaster(int card, int channel, int mode, bool all, FrameXMLData* callers) {
    return BuildOutputs(*this, callers, OutputCard::OutputConverter, card, channel, all, RasterWriter(mode));
}

int FrameComm::SetNACardOutputTestPattern(int card, int output, int pattern, bool all, FrameXMLData* callers) {
    return BuildOutputs(*this, callers, OutputCard::NAC, card, output, all, TestPatternWriter(pattern));
}

int FrameComm::SetNACardOutputRaster(int card, int output, int mode, bool all, FrameXMLData* callers) {
    return BuildOutputs(*this, callers, OutputCard::NAC, card, output, all, RasterWriter(mode));
}

// The enumerator is used as the plain index that MEOutputOf translates, so its values must follow
// that order from 0 to 14. With the all flag it is not looked at.
int FrameComm::SetMECardOutputTestPatterns(tag_eME_TP output, int pattern, bool all, FrameXMLData* callers) {
    return BuildOutputs(*this, callers, OutputCard::ME, 0, output, all, TestPatternWriter(pattern));
}

int FrameComm::SetMECardOutputRaster(tag_eME_TP output, int mode, bool all, FrameXMLData* callers) {
    return BuildOutputs(*this, callers, OutputCard::ME, 0, output, all, RasterWriter(mode));
}

// ---------------------------------------------------------------------------------------------------------------
// Widescreens

int FrameComm::SetWSType(int widescreen, eWidescreenType type) {
    const int result = BuildWidescreen(*this, XML_TYPE_SETTINGS, widescreen,
                                       [type](FrameXMLData& d) { d.SetWidescreenType(DL_WSType, type); });
    if (type != WIDESCREEN_NONE)
        return result;
    // A widescreen taken apart gets its geometry reset too; the reset goes even when the type failed, and the later
    // failure is the one reported.
    const int reset = SetWSResetCMD(widescreen);
    // If the type gives -3 and the reset 0, the result is -3; if both fail, the reset's error
    // wins; if both succeed, the reset's result is returned.
    return reset < 0 || result >= 0 ? reset : result;
}

// A command document and not a settings one, which is why SetWSType sends it separately after the
// type.
int FrameComm::SetWSResetCMD(int widescreen) {
    return BuildWidescreen(*this, XML_TYPE_COMMAND, widescreen,
                           [](FrameXMLData& d) { AddCommandElement(&d, DL_Reset); });
}

// Reads six bytes, one for each screen label, so the array must be at least that long. A null
// pointer is refused before any document is built.
int FrameComm::SetWSAssignedOutputs(int widescreen, const unsigned char* screens) {
    if (screens == nullptr)
        return SYS_NULL_ARGUMENT;
    static constexpr eDataLabel kScreens[] = {DL_Screen0, DL_Screen1, DL_Screen2, DL_Screen3, DL_Screen4, DL_Screen5};
    // The writer keeps only the pointer, which is enough because BuildWidescreen runs it before
    // returning.
    return BuildWidescreen(*this, XML_TYPE_SETTINGS, widescreen, [screens](FrameXMLData& d) {
        for (size_t s = 0; s < std::size(kScreens); ++s)
            d.AddUINT8(kScreens[s], screens[s], true);
    });
}

// The label chooses the axis, DL_HOverlap or DL_VOverlap, and the value is written straight into
// the widescreen's section.
int FrameComm::SetWSOverlap(eDataLabel label, int widescreen, short value) {
    return BuildWidescreen(*this, XML_TYPE_SETTINGS, widescreen,
                           [label, value](FrameXMLData& d) { d.AddINT16(label, value, true); });
}

int FrameComm::SetWSSourcePos(eDataLabel label, int widescreen, short value) {
    return BuildWidescreen(*this, XML_TYPE_SETTINGS, widescreen,
                           [label, value](FrameXMLData& d) { d.AddINT16(label, value, true); });
}

// The label chooses the horizontal or vertical gamma; SetWSValuesToDefault writes 1.0 for both.
int FrameComm::SetWSGamma(eDataLabel label, int widescreen, double value) {
    return BuildWidescreen(*this, XML_TYPE_SETTINGS, widescreen,
                           [label, value](FrameXMLData& d) { d.AddDouble(label, value, true); });
}

int FrameComm::SetWSFeatherMode(int widescreen, Mode mode) {
    return BuildWidescreen(*this, XML_TYPE_SETTINGS, widescreen,
                           [mode](FrameXMLData& d) { d.SetMode(DL_FeatherMode, mode); });
}

// Puts all seven values in one document, so they are sent together. The type and the assigned
// screens are not among them and keep their values.
int FrameComm::SetWSValuesToDefault(int widescreen) {
    return BuildWidescreen(*this, XML_TYPE_SETTINGS, widescreen, [](FrameXMLData& d) {
        d.AddINT16(DL_HOverlap, 0, true);
        d.AddINT16(DL_VOverlap, 0, true);
        d.SetMode(DL_FeatherMode, static_cast<Mode>(0));
        d.AddDouble(DL_HGamma, 1.0, true);
        d.AddDouble(DL_VGamma, 1.0, true);
        d.AddINT16(DL_SrcHPos, 0, true);
        d.AddINT16(DL_SrcVPos, 0, true);
    });
}
