// The aux-output, source-bucket and still-store commands of the frame link. Aux outputs sit on three card kinds
// (the M/E card's aux buses, the NAC cards, the output converter channels); the by-aux forms ask the bus translator
// which one an aux number is.
#include "link/FrameComm.h"

#include "foundation/DataLabels.h"
#include "foundation/Debug.h"
#include "link/LinkFrameIF.h"
#include "live/BusTranslator.h"
#include "model/Src.h"

#include <functional>

namespace {
using Writer = std::function<void(FrameXMLData&)>;
using Rule = eFrameDocumentRule;
namespace Send = FrameCommSend;

// The limit is inclusive, so source buckets run from 0 to 75: SetSourceBucket accepts 75 and
// answers SYS_RANGE for 76.
constexpr int kLastSourceBucket = 75;
// The link's answer for an aux on a card kind it cannot route (no named status code exists for it).
constexpr int kNotImplemented = -9990;

// Keep this list in step with the cases of OpenOutput and CloseOutput. A kind accepted here
// without a case there would pass the callers' check, write nothing and never reach their
// kNotImplemented answer.
bool IsAuxModule(ModuleType module) {
    return module == MODULE_ME || module == MODULE_UNIVERSAL_OUTPUT || module == MODULE_NAC;
}

// The output section of an aux output; SYS_RANGE (nothing written) for a card kind without aux outputs.
int OpenOutput(FrameXMLData* document, eXMLDataType type, ModuleType module, int card, int output) {
    // The M/E buses are addressed by AUX_PANEL and the output number alone, so card has no effect
    // in that case. The other two kinds need both numbers.
    switch (module) {
    case MODULE_ME:
        return OpenMixerSettings(document, type, AUX_PANEL, output);
    case MODULE_NAC:
        return OpenNACAUXSetting(document, type, card, output);
    case MODULE_UNIVERSAL_OUTPUT:
        return OpenUOCChnlSetting(document, type, card, output);
    default:
        return SYS_RANGE;
    }
}

// Call this only after OpenOutput returned zero or more, and with the same module, card and
// output, because each case closes exactly the section its counterpart opened.
void CloseOutput(FrameXMLData* document, ModuleType module, int card, int output) {
    switch (module) {
    case MODULE_ME:
        CloseMixerSettings(document, AUX_PANEL, output);
        break;
    case MODULE_NAC:
        CloseNACAUXSetting(document, card, output);
        break;
    case MODULE_UNIVERSAL_OUTPUT:
        CloseUOCChnlSetting(document, card, output);
        break;
    default:
        break;
    }
}

// Writes into the output section when it opens; an output that does not open leaves the document untouched, and an
// untouched own document is discarded by the link with success.
int BuildOnOutput(FrameComm& link, Rule rule, FrameXMLData* callers, FrameCommSendMode mode, eXMLDataType type,
                  ModuleType module, int card, int output, const Writer& write) {
    FrameCommandDocument document(link, rule, callers);
    // A negative status from OpenOutput only decides whether the writer runs. It is not passed on,
    // so what the caller gets back is always the answer of Finish.
    if (OpenOutput(document.Get(), type, module, card, output) >= 0) {
        write(*document);
        CloseOutput(document.Get(), module, card, output);
    }
    return document.Finish(mode);
}

// Runs the writer inside the aux mixer of the current output section.
void InAuxMixer(FrameXMLData& document, const Writer& write) {
    // A negative result means the section was not entered. Returning here skips the
    // UnSelectSection below, which would otherwise close a section that was never selected; the
    // surrounding output section stays open for its owner to close.
    if (document.CreateAndSelectSection(DL_AuxMixer, 0, true) < 0)
        return;
    write(document);
    document.UnSelectSection(DL_AuxMixer, 0);
}

// Frame / StillMgr 0, the writer, closed again and handed over.
int BuildStill(FrameComm& link, FrameCommSendMode mode, eXMLDataType type, const Writer& write) {
    // Still commands are always built in a document of their own, so unlike the aux and bucket
    // commands they cannot be collected in a caller's document. The writer runs before this
    // function returns, which is why writers may capture the callers' parameters by reference.
    FrameCommandDocument document(link, Rule::Own);
    OpenStillSettings(document.Get(), type, DL_StillMgr, 0);
    write(*document);
    CloseStillSettings(document.Get(), DL_StillMgr, 0);
    return document.Finish(mode);
}

// Frame / Bkts 0 / the bucket family section, the writer, closed again.
void InBuckets(FrameXMLData& document, eDataLabel family, const Writer& write) {
    FrameComm::CreateFrameCommand(XML_TYPE_SETTINGS, &document);
    // The family label separates source buckets (DL_SrcBkt) from colour buckets (DL_ClrBkts); both
    // sit side by side under the same Bkts section.
    InSection(document, DL_Bkts, 0, [&](FrameXMLData& d) { InSection(d, family, 0, write); });
    // Closes the Frame level that CreateFrameCommand began. It has to come last, after the inner
    // sections are done.
    document.UnSelectSection(DL_Frame, 0);
}

// The aux's output record, or nullptr when there is no translator to ask.
BusTranslator* ReadAux(int aux, CtrlAuxOutElement* record) {
    // The result tells only whether a translator exists. For an unknown aux it is still non-null,
    // so callers must also test the record's module type before they use its slot or index.
    BusTranslator* translator = GetBusTranslator();
    if (translator != nullptr)
        translator->GetAuxOutInfo(aux, record); // an unknown aux leaves a record of no card kind
    return translator;
}

// Turns a slot number into a card number counted from zero: kFirstOutputSlot gives 0 and the slot
// after it gives 1. For an M/E record the result does not matter, since OpenOutput ignores the
// card there.
int CardOf(const CtrlAuxOutElement& record) {
    return static_cast<int>(record.GetSlotNumber()) - kFirstOutputSlot;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Aux sources

int FrameComm::SetAUXSource(ModuleType module, SlotNumber slot, int output, sFrameInputStruct source) {
    if (GetBusTranslator() == nullptr)
        return SYS_MISSING_IF;
    // The same conversion as CardOf, for a slot that is passed in directly instead of coming from
    // a translator record.
    const int card = static_cast<int>(slot) - kFirstOutputSlot;
    switch (module) {
    case MODULE_ME:
        return HandleSetSourceMECard(AUX_PANEL, output, 0, source, BUS_AUX, true, true, nullptr);
    case MODULE_UNIVERSAL_OUTPUT:
        return HandleSetSourceUOC(card, output, source, true, true);
    case MODULE_NAC:
        return HandleSetSourceNAC(card, output, source, true, true);
    default:
        // Nothing has been built or sent at this point, so the caller can rely on kNotImplemented
        // meaning that no output changed.
        SysPrint::Printf(LOG_ERROR, "Aux SetSource not impl!");
        return kNotImplemented;
    }
}

int FrameComm::SetAUXSource(int aux, sFrameInputStruct source, bool throughBucket, bool send, bool echo,
                            FrameXMLData* callers) {
    CtrlAuxOutElement record;
    if (ReadAux(aux, &record) == nullptr)
        return SYS_MISSING_IF;
    const ModuleType module = record.GetModuleType();
    // An aux without a known card kind skips the bucket path even when throughBucket is set. It
    // falls to the overload below, whose default case logs it and returns kNotImplemented.
    if (throughBucket && IsAuxModule(module)) {
        // The output shows its bucket, so the selection is stored there.
        const int bucket =
            TranslateModuleSlotOutIndexToSrcBucket(module, record.GetSlotNumber(), record.GetIndex(), record.IsPVW());
        // The translated number needs no check here, because SetSourceBucket rejects a missing
        // bucket before it touches the caller's document.
        return SetSourceBucket(bucket, source, send, echo, callers);
    }
    return SetAUXSource(module, record.GetSlotNumber(), record.GetIndex(), source);
}

int FrameComm::HandleSetSourceUOC(int card, int channel, sFrameInputStruct source, bool send, bool echo) {
    FrameCommandDocument document(*this, Rule::Own);
    // The source goes into the channel's source section, not the settings section that OpenOutput
    // selects for the same card kind. Opening and closing must name the same card and channel.
    OpenUOCSrcSetting(document.Get(), card, channel);
    CreateSrcSettings(document.Get(), source);
    CloseUOCSrcSetting(document.Get(), card, channel);
    return document.Finish(Send::Callers(send, echo));
}

int FrameComm::HandleSetSourceNAC(int card, int output, sFrameInputStruct source, bool send, bool echo) {
    FrameCommandDocument document(*this, Rule::Own);
    OpenNACSrcSetting(document.Get(), card, output);
    CreateSrcSettings(document.Get(), source);
    CloseNACSrcSetting(document.Get(), card, output);
    return document.Finish(Send::Callers(send, echo));
}

// ---------------------------------------------------------------------------------------------------------------
// Aux transitions, rates, mixer type, last button and lock

int FrameComm::SetAuxATRN_CUT(ModuleType module, int card, int output, eDataLabel label, bool send, bool echo,
                              FrameXMLData* callers) {
    // Two writers are nested: the outer one runs inside the output section, the inner one inside
    // its aux mixer, where the label is added as a command element.
    return BuildOnOutput(
        *this, Rule::Caller, callers, Send::Callers(send, echo), XML_TYPE_COMMAND, module, card, output,
        [label](FrameXMLData& d) { InAuxMixer(d, [label](FrameXMLData& m) { AddCommandElement(&m, label); }); });
}

int FrameComm::SetAuxATRN_CUT(int aux, eDataLabel label, FrameXMLData* callers) {
    CtrlAuxOutElement record;
    if (ReadAux(aux, &record) == nullptr)
        return SYS_MISSING_IF;
    // This also catches an aux the translator does not know, before any document is created or the
    // caller's is touched.
    if (!IsAuxModule(record.GetModuleType())) {
        SysPrint::Printf(LOG_ERROR, "Aux LastBtn not impl/Aux not assigned!");
        return kNotImplemented;
    }
    // The steps of BuildOnOutput are spelled out here because that helper finishes the document at
    // once, while this one must stay open until the further widescreen screens have been added.
    FrameCommandDocument document(*this, Rule::Caller2, callers);
    if (OpenOutput(document.Get(), XML_TYPE_COMMAND, record.GetModuleType(), CardOf(record), record.GetIndex()) >= 0) {
        InAuxMixer(*document, [label](FrameXMLData& m) { AddCommandElement(&m, label); });
        CloseOutput(document.Get(), record.GetModuleType(), CardOf(record), record.GetIndex());
    }
    // A widescreen switches as one picture: its other screens go into the same document, which leaves only after.
    if (record.GetModuleType() == MODULE_UNIVERSAL_OUTPUT) {
        // The first output's section is already closed here, so the additional screens are not
        // nested inside it. Without a link frame only the one output is switched.
        if (LinkFrameIF* frame = GetLinkFrame())
            frame->AddWSAuxScreensToATRN_CUT(record.GetSlotNumber(), record.GetIndex(), label, document.Get());
    }
    return document.Finish(Send::kSend);
}

// The rate is a setting, not a command, so the document is opened as XML_TYPE_SETTINGS, but it
// lands in the same aux mixer section as the transition commands.
int FrameComm::SetAuxOutTransRate(ModuleType module, int card, int output, unsigned short time, bool send, bool echo,
                                  FrameXMLData* callers) {
    return BuildOnOutput(
        *this, Rule::Caller, callers, Send::Callers(send, echo), XML_TYPE_SETTINGS, module, card, output,
        [time](FrameXMLData& d) { InAuxMixer(d, [time](FrameXMLData& m) { m.AddUINT16(DL_TransTime, time, true); }); });
}

int FrameComm::SetAuxOutMixerType(eDataLabel label, ModuleType module, int card, int output, eAuxMixerType type) {
    return BuildOnOutput(*this, Rule::Own, nullptr, Send::kSendEcho, XML_TYPE_SETTINGS, module, card, output,
                         [label, type](FrameXMLData& d) {
                             InAuxMixer(d, [label, type](FrameXMLData& m) { m.SetAuxMixerType(label, type); });
                         });
}

int FrameComm::SetAUXLastBtn(int aux, int button, FrameXMLData* callers) {
    // A button of -1 means there is nothing to record. It is answered before the aux is looked up,
    // so it succeeds even when no translator exists.
    if (button == -1)
        return SYS_OK;
    CtrlAuxOutElement record;
    if (ReadAux(aux, &record) == nullptr)
        return SYS_MISSING_IF;
    if (!IsAuxModule(record.GetModuleType())) {
        SysPrint::Printf(LOG_ERROR, "Aux LastBtn not impl!");
        return kNotImplemented;
    }
    // The aux's own record decides which button is stored: a preview aux writes DL_PVWBtn, any
    // other DL_PGMBtn.
    const eDataLabel label = record.IsPVW() ? DL_PVWBtn : DL_PGMBtn;
    return BuildOnOutput(*this, Rule::Caller2, callers, Send::kSendEcho, XML_TYPE_SETTINGS, record.GetModuleType(),
                         CardOf(record), record.GetIndex(), [label, button](FrameXMLData& d) {
                             // The button sits directly in the output section, not in the aux
                             // mixer that holds the transition elements.
                             d.AddUINT16(label, static_cast<unsigned short>(button), true);
                         });
}

// The lock is stored on the source bucket behind the aux, not on the output. If the translator
// reports bucket 12, the mode is written under Frame / Bkts 0 / SrcBkt 0 / Src 12. A missing
// translator gives SYS_FAILURE here, where the other by-aux calls give SYS_MISSING_IF.
int FrameComm::SetAuxDestSrcLockMode(int aux, Mode mode) {
    BusTranslator* translator = GetBusTranslator();
    if (translator == nullptr)
        return SYS_FAILURE;
    int bucket = -1;
    translator->GetSrcBucketSettingPointer(aux, GetLinkFrameSettings(), &bucket);
    FrameCommandDocument document(*this, Rule::Own);
    InBuckets(*document, DL_SrcBkt, [bucket, mode](FrameXMLData& d) {
        InSection(d, DL_Src, static_cast<unsigned>(bucket),
                  [mode](FrameXMLData& s) { s.AddUINT16(DL_Lock_118, static_cast<unsigned short>(mode), true); });
    });
    return document.Finish(Send::kSendEcho);
}

// ---------------------------------------------------------------------------------------------------------------
// Buckets

int FrameComm::SetSourceBucket(int bucket, sFrameInputStruct source, bool send, bool echo, FrameXMLData* callers) {
    // A missing bucket arrives as -1.
    if (bucket < 0 || bucket > kLastSourceBucket)
        return SYS_RANGE;
    // The range test comes before this line so that a rejected bucket leaves the caller's document
    // as it was.
    FrameCommandDocument document(*this, Rule::Caller, callers);
    InBuckets(*document, DL_SrcBkt, [bucket, &source](FrameXMLData& d) {
        InSection(d, DL_Src, static_cast<unsigned>(bucket),
                  [&source](FrameXMLData& s) { CreateSrcSettings(&s, source); });
    });
    return document.Finish(Send::Callers(send, echo));
}

// This form has no bucket number and opens no Src section itself: CreateSrcSettings gets the
// settings object and writes straight into the SrcBkt family section.
int FrameComm::SetSourceBucket(SrcSettings& source, bool send, bool echo, FrameXMLData* callers) {
    FrameCommandDocument document(*this, Rule::Caller, callers);
    InBuckets(*document, DL_SrcBkt, [&source](FrameXMLData& d) { CreateSrcSettings(&d, source); });
    return document.Finish(Send::Callers(send, echo));
}

// All three components travel in one document, so the bucket receives a complete colour and not
// one component at a time.
int FrameComm::SetColorBGInfo(int bucket, unsigned short y, unsigned short cb, unsigned short cr) {
    FrameCommandDocument document(*this, Rule::Own);
    InBuckets(*document, DL_ClrBkts, [=](FrameXMLData& d) {
        InSection(d, DL_Color, static_cast<unsigned>(bucket), [=](FrameXMLData& c) {
            c.AddUINT16(DL_Y, y, true);
            c.AddUINT16(DL_Cb, cb, true);
            c.AddUINT16(DL_Cr, cr, true);
        });
    });
    return document.Finish(Send::kSendEcho);
}

// ---------------------------------------------------------------------------------------------------------------
// Still store

int FrameComm::SetStillCaptureSource(sFrameInputStruct source, bool, bool send, bool echo) {
    return BuildStill(*this, Send::Callers(send, echo), XML_TYPE_SETTINGS, [&source](FrameXMLData& d) {
        InSection(d, DL_CapSrc, 0, [&source](FrameXMLData& s) { CreateSrcSettings(&s, source); });
    });
}

int FrameComm::SetStillStoreDelete(int mode, int still) {
    return BuildStill(*this, Send::kSend, XML_TYPE_COMMAND, [mode, still](FrameXMLData& d) {
        // Mode 0 works on one still, so still 7 gets its delete command inside section Still 7.
        // Modes 1 and 2 place their command directly in the StillMgr section and ignore the still
        // number.
        switch (mode) {
        case 0:
            InSection(d, DL_Still, static_cast<unsigned>(still),
                      [](FrameXMLData& s) { AddCommandElement(&s, DL_DeleteCmd); });
            break;
        case 1:
            AddCommandElement(&d, DL_DeleteAllCmd);
            break;
        case 2:
            AddCommandElement(&d, DL_EraseAllCmd);
            break;
        default:
            break; // the empty still-store section still goes out
        }
    });
}

int FrameComm::SetStillBufferRecallMode(int buffer, int mode) {
    return BuildStill(*this, Send::kSendEcho, XML_TYPE_SETTINGS, [buffer, mode](FrameXMLData& d) {
        InSection(d, DL_StillBuf, static_cast<unsigned>(buffer),
                  [mode](FrameXMLData& b) { b.AddINT32(DL_RecMode, mode, true); });
    });
}

int FrameComm::SetStillBufferSource(int buffer, unsigned short still) {
    return BuildStill(*this, Send::kSendEcho, XML_TYPE_SETTINGS, [buffer, still](FrameXMLData& d) {
        InSection(d, DL_StillBuf, static_cast<unsigned>(buffer),
                  [still](FrameXMLData& b) { b.AddUINT16(DL_SrcSel, still, true); });
    });
}

// The name travels as a rename command, hence XML_TYPE_COMMAND although it changes a property. A
// null name leaves the Still section without a rename, whereas an empty string is still sent as
// the name.
int FrameComm::SetStillStoreName(int still, const char* name) {
    return BuildStill(*this, Send::kSendEcho, XML_TYPE_COMMAND, [still, name](FrameXMLData& d) {
        InSection(d, DL_Still, static_cast<unsigned>(still), [name](FrameXMLData& s) {
            if (name != nullptr)
                s.AddString(DL_RenameCmd, name, true);
        });
    });
}

int FrameComm::SetStillStoreCapture(int still, const char* name) {
    // Capture and rename are two separate documents, sent one after the other. The result of the
    // first is kept because it decides whether the second is sent at all.
    const int result = BuildStill(*this, Send::kSend, XML_TYPE_COMMAND, [still](FrameXMLData& d) {
        InSection(d, DL_Still, static_cast<unsigned>(still),
                  [](FrameXMLData& s) { AddCommandElement(&s, DL_CaptureCmd); });
    });
    // The new still is named only once the frame has taken it.
    if (result != SYS_OK || name == nullptr || name[0] == '\0')
        return result;
    // From here the answer is that of the rename, so an error can come back although the capture
    // itself succeeded.
    return SetStillStoreName(still, name);
}
