// The mix/effect and keyer commands of the frame link: each builds one document on the bank, M/E or key path of the
// M/E card and hands it over by its document rule and send mode.
#include "link/FrameComm.h"

#include "foundation/CtrlBusElement.h"
#include "foundation/DataLabels.h"
#include "foundation/XPTTranslation.h"
#include "link/ControllerGlobals.h"
#include "model/Src.h"
#include "model/SrcBuckets.h"

#include <functional>
#include <string>

namespace {
using Writer = std::function<void(FrameXMLData&)>;
using Rule = eFrameDocumentRule;
namespace Send = FrameCommSend;

// The three path depths of the M/E card.
enum class MixerPath { Bank, ME, Key };

// Maps the path depth to its opener. The key is read only for MixerPath::Key, so Bank and ME
// commands can pass 0 for it. A negative result means the path was refused, and Build tests for
// exactly that.
int OpenPath(FrameXMLData* document, MixerPath path, eXMLDataType type, ePanelType panel, int bank, int key) {
    switch (path) {
    case MixerPath::Bank:
        return OpenMixerSettings(document, type, panel, bank);
    case MixerPath::ME:
        return OpenMixerMESettings(document, type, panel, bank);
    case MixerPath::Key:
        return OpenMixerKeySettings(document, type, panel, bank, key);
    }
    return SYS_RANGE;
}

// Must get the same path, bank and key as OpenPath, since it undoes the sections selected there.
// Build keeps the pair together, so a command that goes through Build cannot mix them up.
int ClosePath(FrameXMLData* document, MixerPath path, ePanelType panel, int bank, int key) {
    switch (path) {
    case MixerPath::Bank:
        return CloseMixerSettings(document, panel, bank);
    case MixerPath::ME:
        return CloseMixerMESettings(document, panel, bank);
    case MixerPath::Key:
        return CloseMixerKeySettings(document, panel, bank, key);
    }
    return SYS_RANGE;
}
} // namespace

namespace {
// The common shape of the commands below: choose the document, open the path, write, close, hand over.
int Build(FrameComm& link, Rule rule, FrameXMLData* callers, FrameCommSendMode mode, eXMLDataType type, MixerPath path,
          ePanelType panel, int bank, int key, const Writer& write) {
    FrameCommandDocument document(link, rule, callers);
    const int opened = OpenPath(document.Get(), path, type, panel, bank, key);
    // A refused path ends the command before the writer runs and before Finish is called, and the
    // caller gets the negative code unchanged.
    if (opened < 0)
        return opened;
    // The writer runs here, before Build returns, which is why the commands may capture their own
    // parameters by reference. It has no result, so a writer that gives up early does not stop the
    // close and the Finish below.
    write(*document);
    // Closing comes before Finish so that the document is back at the level where the path was
    // opened; in a shared document the next command's sections could otherwise land inside this
    // path.
    ClosePath(document.Get(), path, panel, bank, key);
    return document.Finish(mode);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Bus sources

int FrameComm::HandleSetSourceMECard(ePanelType panel, int bank, int key, sFrameInputStruct source,
                                     eFrameBusType bus, bool send, bool echo, FrameXMLData* callers) {
    // Written out instead of using Build because the bus decides the path: the two key buses work
    // on the key path, the others on the bank path, where the key is not used.
    FrameCommandDocument document(*this, Rule::Caller2, callers);
    const bool keyBus = bus == BUS_KEY_ALPHA || bus == BUS_KEY_FILL;
    if (keyBus) {
        // The key buses do not check the path: a refused panel leaves the source in the document's root.
        OpenMixerKeySettings(document.Get(), XML_TYPE_SETTINGS, panel, bank, key);
        InSection(*document, bus == BUS_KEY_ALPHA ? DL_AlphaSrc : DL_FillSrc, 0,
                  [&source](FrameXMLData& d) { CreateSrcSettings(&d, source); });
        CloseMixerKeySettings(document.Get(), panel, bank, key);
        return document.Finish(Send::Callers(send, echo));
    }
    const int opened = OpenMixerSettings(document.Get(), XML_TYPE_SETTINGS, panel, bank);
    if (opened < 0)
        return opened;
    if (bus == BUS_PREVIEW || bus == BUS_PROGRAM) {
        // The source nests two levels deep, first BG and then the preset or program section, so
        // the two buses differ only in the inner label.
        InSection(*document, DL_BG, 0, [&](FrameXMLData& d) {
            InSection(d, bus == BUS_PREVIEW ? DL_PSTSrc : DL_PGMSrc, 0,
                      [&source](FrameXMLData& s) { CreateSrcSettings(&s, source); });
        });
    } else if (bus == BUS_AUX && panel == AUX_PANEL) {
        // The bucket is looked at only when the source type is 3; a source of a different type
        // goes to DL_AuxSource whatever its bucket number holds.
        const bool preview = static_cast<int>(source.srcType) == 3 && IsAuxPreviewBucket(source.srcBucket);
        InSection(*document, preview ? DL_PvwSrc : DL_AuxSource, 0,
                  [&source](FrameXMLData& d) { CreateSrcSettings(&d, source); });
    }
    // A bus that matched neither branch, for example BUS_AUX on a panel other than AUX_PANEL,
    // arrives here with the path opened and no source written, and the document is still finished.
    CloseMixerSettings(document.Get(), panel, bank);
    return document.Finish(Send::Callers(send, echo));
}

// Chooses the path by bus as the overload above does, for a source held in a SrcSettings object.
// CreateSrcSettings writes at the level opened here, with no alpha, fill or aux section added
// around it.
int FrameComm::HandleSetSourceMECard(ePanelType panel, int bank, int key, SrcSettings& source, eFrameBusType bus,
                                     bool send, bool echo, FrameXMLData* callers) {
    FrameCommandDocument document(*this, Rule::Caller2, callers);
    if (bus == BUS_KEY_ALPHA || bus == BUS_KEY_FILL) {
        OpenMixerKeySettings(document.Get(), XML_TYPE_SETTINGS, panel, bank, key);
        CreateSrcSettings(document.Get(), source);
        CloseMixerKeySettings(document.Get(), panel, bank, key);
        return document.Finish(Send::Callers(send, echo));
    }
    const int opened = OpenMixerSettings(document.Get(), XML_TYPE_SETTINGS, panel, bank);
    if (opened < 0)
        return opened;
    if (bus == BUS_PREVIEW || bus == BUS_PROGRAM)
        InSection(*document, DL_BG, 0, [&source](FrameXMLData& d) { CreateSrcSettings(&d, source); });
    else if (bus == BUS_AUX && panel == AUX_PANEL)
        CreateSrcSettings(document.Get(), source);
    CloseMixerSettings(document.Get(), panel, bank);
    return document.Finish(Send::Callers(send, echo));
}

// Key 0 is only a filler: the program bus takes the bank path, which does not read the key.
int FrameComm::SetProgramSource(ePanelType panel, int bank, sFrameInputStruct source) {
    return HandleSetSourceMECard(panel, bank, 0, source, BUS_PROGRAM, true, true, nullptr);
}

// The only one of the short source setters whose caller chooses whether to send; the echo stays on
// in either case.
int FrameComm::SetPreviewSource(ePanelType panel, int bank, sFrameInputStruct source, bool send) {
    return HandleSetSourceMECard(panel, bank, 0, source, BUS_PREVIEW, send, true, nullptr);
}

int FrameComm::SetKeyAlphaSource(ePanelType panel, int bank, int key, sFrameInputStruct source) {
    return HandleSetSourceMECard(panel, bank, key, source, BUS_KEY_ALPHA, true, true, nullptr);
}

int FrameComm::SetKeyAlphaSource(ePanelType panel, int bank, int key, SrcSettings& source) {
    return HandleSetSourceMECard(panel, bank, key, source, BUS_KEY_ALPHA, true, true, nullptr);
}

int FrameComm::SetKeyFillSource(ePanelType panel, int bank, int key, sFrameInputStruct source) {
    return HandleSetSourceMECard(panel, bank, key, source, BUS_KEY_FILL, true, true, nullptr);
}

int FrameComm::SetKeyFillSource(ePanelType panel, int bank, int key, SrcSettings& source) {
    return HandleSetSourceMECard(panel, bank, key, source, BUS_KEY_FILL, true, true, nullptr);
}

// Puts both sources into one document, so that a new alpha is not paired with the old fill between
// two messages.
int FrameComm::SetKeyAlphaAndFillSource(ePanelType panel, int bank, int key, sFrameInputStruct alpha,
                                        sFrameInputStruct fill) {
    return HandleSetKeySourceMECard(panel, bank, key, alpha, fill, true, true, nullptr);
}

int FrameComm::HandleSetKeySourceMECard(ePanelType panel, int bank, int key, sFrameInputStruct alpha,
                                        sFrameInputStruct fill, bool send, bool echo, FrameXMLData* callers) {
    return Build(*this, Rule::Caller2, callers, Send::Callers(send, echo), XML_TYPE_SETTINGS, MixerPath::Key, panel, bank,
                 key, [&](FrameXMLData& d) {
                     InSection(d, DL_AlphaSrc, 0, [&alpha](FrameXMLData& s) { CreateSrcSettings(&s, alpha); });
                     InSection(d, DL_FillSrc, 0, [&fill](FrameXMLData& s) { CreateSrcSettings(&s, fill); });
                 });
}

// ---------------------------------------------------------------------------------------------------------------
// Last buttons and background arm

int FrameComm::SetPGMLastBtn(ePanelType panel, int bank, int button, FrameXMLData* callers) {
    // -1 stands for no button: the call reports success without opening a document or touching the
    // caller's. Without this test the cast below would turn -1 into 65535.
    if (button == -1)
        return SYS_OK;
    return Build(*this, Rule::Caller2, callers, Send::kSendEcho, XML_TYPE_SETTINGS, MixerPath::Bank, panel, bank, 0,
                 [button](FrameXMLData& d) {
                     InSection(d, DL_BG, 0, [button](FrameXMLData& s) {
                         s.AddUINT16(DL_PGMBtn, static_cast<unsigned short>(button), true);
                     });
                 });
}

int FrameComm::SetPVWLastBtn(ePanelType panel, int bank, int button, FrameXMLData* callers) {
    if (button == -1)
        return SYS_OK;
    return Build(*this, Rule::Caller2, callers, Send::kSendEcho, XML_TYPE_SETTINGS, MixerPath::Bank, panel, bank, 0,
                 [button](FrameXMLData& d) {
                     InSection(d, DL_BG, 0, [button](FrameXMLData& s) {
                         s.AddUINT16(DL_PVWBtn, static_cast<unsigned short>(button), true);
                     });
                 });
}

int FrameComm::SetKeyAlphaLastBtn(ePanelType panel, int bank, int key, int button, FrameXMLData* callers) {
    if (button == -1)
        return SYS_OK;
    // The key buttons sit directly on the key path and go out as signed 32-bit values, so they
    // need neither the BG section nor the narrowing used for the bank's buttons.
    return Build(*this, Rule::Caller2, callers, Send::kSendEcho, XML_TYPE_SETTINGS, MixerPath::Key, panel, bank, key,
                 [button](FrameXMLData& d) { d.AddINT32(DL_AlphaBtn, button, true); });
}

int FrameComm::SetKeyFillLastBtn(ePanelType panel, int bank, int key, int button, FrameXMLData* callers) {
    if (button == -1)
        return SYS_OK;
    return Build(*this, Rule::Caller2, callers, Send::kSendEcho, XML_TYPE_SETTINGS, MixerPath::Key, panel, bank, key,
                 [button](FrameXMLData& d) { d.AddINT32(DL_FillBtn, button, true); });
}

int FrameComm::BGArmMode(ePanelType panel, int bank, Mode mode, FrameXMLData* callers) {
    return Build(*this, Rule::Caller2, callers, Send::kSendEcho, XML_TYPE_SETTINGS, MixerPath::Bank, panel, bank, 0,
                 [mode](FrameXMLData& d) {
                     InSection(d, DL_BG, 0, [mode](FrameXMLData& s) {
                         s.AddUINT16(DL_Arm, static_cast<unsigned short>(mode), true);
                     });
                 });
}

// ---------------------------------------------------------------------------------------------------------------
// Transitions and fade to black

int FrameComm::SetCUT(ePanelType panel, int bank) {
    // The result is kept rather than returned at once because the follow-up query depends on it: a
    // negative code must not queue a query for a cut that was not handed over.
    const int result = Build(*this, Rule::Own, nullptr, Send::kSend1500, XML_TYPE_COMMAND, MixerPath::ME, panel, bank, 0,
                             [](FrameXMLData& d) { AddCommandElement(&d, DL_Cut); });
    // A cut may take keys on or off air; the main loop asks the frame for the bank's key state a little later.
    if (result >= 0)
        QueueQueryKeyState(panel, bank);
    return result;
}

int FrameComm::SetATRN(ePanelType panel, int bank) {
    // The steps of Build are spelled out here because of the extra Print between closing the path
    // and finishing.
    FrameCommandDocument document(*this, Rule::Batch2, nullptr);
    const int opened = OpenMixerMESettings(document.Get(), XML_TYPE_COMMAND, panel, bank);
    if (opened < 0)
        return opened;
    AddCommandElement(document.Get(), DL_AutoTrans);
    CloseMixerMESettings(document.Get(), panel, bank);
    // Prints only a document that this command owns; under Batch2 it may be writing into a shared
    // one, which could hold the content of other commands too.
    if (document.IsOwn())
        document->Print();
    return document.Finish(Send::kSend1500);
}

int FrameComm::SetTBAR(ePanelType panel, int bank, int position) {
    return Build(*this, Rule::Own, nullptr, Send::kSend0, XML_TYPE_COMMAND, MixerPath::ME, panel, bank, 0,
                 [position](FrameXMLData& d) {
                     // A refused section must leave without the unselect, since nothing was
                     // selected. Build then still closes the M/E path and finishes the document.
                     if (d.CreateAndSelectSection(DL_Trans, 0, true) < 0)
                         return;
                     d.AddINT32(DL_Pos, position, true);
                     // Has to match the selection above, or ClosePath would start one level too
                     // deep.
                     d.UnSelectSection(DL_Trans, 0);
                 });
}

int FrameComm::SetTransType(ePanelType panel, int bank, TransType type) {
    return Build(*this, Rule::Batch2, nullptr, Send::kSendEcho, XML_TYPE_SETTINGS, MixerPath::ME, panel, bank, 0,
                 [type](FrameXMLData& d) { d.SetTransType(DL_TransType, type); });
}

int FrameComm::SetMETransCurve(ePanelType panel, int bank, TransCurve curve) {
    // The fade to black uses the same DL_TransCurve label. Here it stands directly on the M/E
    // path, in SetFTBTransCurve inside the bank's FTB section, and the place alone tells the two
    // apart.
    return Build(*this, Rule::Batch, nullptr, Send::kSendEcho, XML_TYPE_SETTINGS, MixerPath::ME, panel, bank, 0,
                 [curve](FrameXMLData& d) { d.AddUINT16(DL_TransCurve, static_cast<unsigned short>(curve), true); });
}

int FrameComm::SetMETransTime(ePanelType panel, int bank, int time) {
    // Only the low 16 bits survive the cast: 70000 would go out as 4464 and -1 as 65535. Callers
    // must keep the time within 0 to 65535.
    return Build(*this, Rule::Batch, nullptr, Send::kSendEcho, XML_TYPE_SETTINGS, MixerPath::ME, panel, bank, 0,
                 [time](FrameXMLData& d) { d.AddUINT16(DL_TransTime, static_cast<unsigned short>(time), true); });
}

// The caller chooses the label, so one method can serve several wipe settings. Values that can be
// negative belong here; SetMEWipeSettingUINT narrows to 16 unsigned bits, where 65537 would become
// 1.
int FrameComm::SetMEWipeSettingINT(eDataLabel label, ePanelType panel, int bank, int value) {
    return Build(*this, Rule::Batch, nullptr, Send::kSendEcho, XML_TYPE_SETTINGS, MixerPath::ME, panel, bank, 0,
                 [label, value](FrameXMLData& d) { d.AddINT32(label, value, true); });
}

int FrameComm::SetMEWipeSettingUINT(eDataLabel label, ePanelType panel, int bank, unsigned value) {
    return Build(*this, Rule::Batch, nullptr, Send::kSendEcho, XML_TYPE_SETTINGS, MixerPath::ME, panel, bank, 0,
                 [label, value](FrameXMLData& d) { d.AddUINT16(label, static_cast<unsigned short>(value), true); });
}

int FrameComm::SetMEWipeEdgeColor(ePanelType panel, int bank, unsigned short y, unsigned short cb,
                                  unsigned short cr) {
    return Build(*this, Rule::Batch, nullptr, Send::kSendEcho, XML_TYPE_SETTINGS, MixerPath::ME, panel, bank, 0,
                 [=](FrameXMLData& d) {
                     // DL_Y, DL_Cb and DL_Cr are general colour labels, so the section is needed
                     // to say which colour they belong to.
                     InSection(d, DL_WipeEdgeColor, 0, [=](FrameXMLData& s) {
                         s.AddUINT16(DL_Y, y, true);
                         s.AddUINT16(DL_Cb, cb, true);
                         s.AddUINT16(DL_Cr, cr, true);
                     });
                 });
}

int FrameComm::SetMEWipeCustomAspectRatio(ePanelType panel, int bank, double ratio) {
    return Build(*this, Rule::Batch, nullptr, Send::kSendEcho, XML_TYPE_SETTINGS, MixerPath::ME, panel, bank, 0,
                 [ratio](FrameXMLData& d) { d.AddDouble(DL_CstmAR, ratio, true); });
}

namespace {
// Serves as the preset before the translation and as the test after it, so a translation that sets
// no crosspoint leaves the bucket alone.
constexpr XPTInput kNoCrosspoint = static_cast<XPTInput>(71);

// The M/E whose clean feed a bank produces: the half M/E 0, the full M/Es 1 and 2; none for anything else.
eME CleanFeedME(ePanelType panel, int bank) {
    if (panel == HALF_MIXER_PANEL)
        return static_cast<eME>(0);
    // The full M/Es come after the half one, hence the shift by one: bank 0 gives M/E 1 and bank 1
    // gives M/E 2, while bank 2 falls through to eME_NONE.
    if (panel == MIXER_PANEL && (bank == 0 || bank == 1))
        return static_cast<eME>(bank + 1);
    return eME_NONE;
}

// Copies the source fields one by one into the struct that SetSourceBucket is given. A field added
// to the struct later needs a line here too, or the bucket update will not carry it.
sFrameInputStruct SourceOf(const CtrlBusElement& element) {
    sFrameInputStruct source;
    source.srcType = element.GetSrcType();
    source.srcBucket = element.GetSrcBucket();
    source.xptInput = element.GetXPTInput();
    source.testPattern = element.GetTestPattern();
    source.matteSrc = element.GetMatteSrc();
    source.matteY = element.GetMatteY();
    source.matteCb = element.GetMatteCb();
    source.matteCr = element.GetMatteCr();
    return source;
}
} // namespace

// Does not use Build, because the bucket update has to go in after the M/E path is closed and
// before Finish, while a Build writer runs inside the path.
int FrameComm::SetMECleanFeedOutput(ePanelType panel, int bank, eCLNOut output) {
    FrameCommandDocument document(*this, Rule::Batch, nullptr);
    const int opened = OpenMixerMESettings(document.Get(), XML_TYPE_SETTINGS, panel, bank);
    if (opened < 0)
        return opened;
    document->AddUINT16(DL_CleanOut, static_cast<unsigned short>(output), true);
    CloseMixerMESettings(document.Get(), panel, bank);
    // Outputs routed to the M/E's clean-feed bucket must follow the newly chosen feed, so the bucket is set to its
    // crosspoint in the same message.
    const eME me = CleanFeedME(panel, bank);
    XPTInput crosspoint = kNoCrosspoint;
    std::string name;
    TranslateMEToXPT(me, output, &crosspoint, &name);
    // The bucket is looked up only for a known M/E with a real crosspoint; otherwise -1 skips the
    // branch below and the clean-feed choice still goes out alone. On MIXER_PANEL, bank 1 is M/E
    // 2, so that M/E's bucket is the one updated.
    const int bucket = (me != eME_NONE && crosspoint != kNoCrosspoint) ? TranslateMETypeToSrcBucket(me) : -1;
    if (bucket >= 0) {
        CtrlBusElement element;
        element.InitToXPTInput(name, crosspoint, MODULE_ME);
        // Passing this document as the caller's is what puts the bucket into the same message
        // instead of a second one.
        SetSourceBucket(bucket, SourceOf(element), true, true, document.Get());
    }
    return document.Finish(Send::kSendEcho);
}

int FrameComm::SetFTBTransCurve(ePanelType panel, int bank, TransCurve curve) {
    return Build(*this, Rule::Own, nullptr, Send::kSendEcho, XML_TYPE_SETTINGS, MixerPath::Bank, panel, bank, 0,
                 [curve](FrameXMLData& d) {
                     // FTB is a section of the bank path, so the fade settings use MixerPath::Bank
                     // where the M/E transition settings use MixerPath::ME.
                     InSection(d, DL_FTB, 0, [curve](FrameXMLData& s) {
                         s.AddUINT16(DL_TransCurve, static_cast<unsigned short>(curve), true);
                     });
                 });
}

int FrameComm::SetFTBTransTime(ePanelType panel, int bank, int time) {
    return Build(*this, Rule::Own, nullptr, Send::kSendEcho, XML_TYPE_SETTINGS, MixerPath::Bank, panel, bank, 0,
                 [time](FrameXMLData& d) {
                     InSection(d, DL_FTB, 0, [time](FrameXMLData& s) {
                         s.AddUINT16(DL_TransTime, static_cast<unsigned short>(time), true);
                     });
                 });
}

int FrameComm::SetFTBATRN(ePanelType panel, int bank) {
    // Runs the same DL_AutoTrans command as SetATRN; the FTB section on the bank path makes it the
    // fade instead of the M/E transition.
    return Build(*this, Rule::Own, nullptr, Send::kSend1500, XML_TYPE_COMMAND, MixerPath::Bank, panel, bank, 0,
                 [](FrameXMLData& d) {
                     InSection(d, DL_FTB, 0, [](FrameXMLData& s) { AddCommandElement(&s, DL_AutoTrans); });
                 });
}

int FrameComm::SetKeyMix(ePanelType panel, int bank, int key) {
    // On the key path DL_AutoTrans applies to one key alone. KeyValue is not used because it fixes
    // the mode to kSendEcho, and this command goes out with kSend.
    return Build(*this, Rule::Own, nullptr, Send::kSend, XML_TYPE_COMMAND, MixerPath::Key, panel, bank, key,
                 [](FrameXMLData& d) { AddCommandElement(&d, DL_AutoTrans); });
}

int FrameComm::SetKeyCut(ePanelType panel, int bank, int key) {
    const int result = Build(*this, Rule::Own, nullptr, Send::kSend, XML_TYPE_COMMAND, MixerPath::Key, panel, bank, key,
                             [](FrameXMLData& d) { AddCommandElement(&d, DL_Cut); });
    // As after SetCUT, the key state is queried only when the cut was handed over. The query is
    // queued for the whole bank, so no key is passed.
    if (result >= 0)
        QueueQueryKeyState(panel, bank);
    return result;
}

// ---------------------------------------------------------------------------------------------------------------
// Keyer settings

namespace {
// Fixes the key path and kSendEcho for the settings below. The callers argument defaults to null,
// and SetKeyPSTMode is the only command here that supplies one.
int KeyValue(FrameComm& link, Rule rule, eXMLDataType type, ePanelType panel, int bank, int key, const Writer& write,
             FrameXMLData* callers = nullptr) {
    return Build(link, rule, callers, Send::kSendEcho, type, MixerPath::Key, panel, bank, key, write);
}

// Captures by value because the returned writer runs after this function's parameters are gone.
Writer Real(eDataLabel label, double value) {
    return [label, value](FrameXMLData& d) { d.AddDouble(label, value, true); };
}

// Works like Real but keeps only the low 16 bits, so 65536 would be written as 0.
Writer Short(eDataLabel label, unsigned value) {
    return [label, value](FrameXMLData& d) { d.AddUINT16(label, static_cast<unsigned short>(value), true); };
}
} // namespace

int FrameComm::SetKeySettingINT32(eXMLDataType type, eDataLabel label, ePanelType panel, int bank, int key,
                                  int value) {
    // Label and document type both come from the caller, so this can carry a setting or a command,
    // and the two have to fit each other.
    return KeyValue(*this, Rule::Own, type, panel, bank, key,
                    [label, value](FrameXMLData& d) { d.AddINT32(label, value, true); });
}

int FrameComm::SetKeyType(ePanelType panel, int bank, int key, int keyer) {
    return KeyValue(*this, Rule::Batch, XML_TYPE_SETTINGS, panel, bank, key, [keyer](FrameXMLData& d) {
        // Keyers 0 and 1 switch the chroma mode off and are written as the type; 2 switches it on
        // and leaves the type label out. A different number writes nothing, yet the document with
        // the bare key path is still finished.
        if (keyer == 0 || keyer == 1) {
            // Needed when leaving the chroma keyer: after a 2 has set the mode to 1, a change to
            // keyer 0 or 1 would otherwise keep it on.
            d.AddINT32(DL_ChrMode, 0, true);
            d.AddUINT16(DL_Type_193, static_cast<unsigned short>(keyer), true);
        } else if (keyer == 2) {
            // The chroma keyer: its fill is always the key's own video.
            d.AddINT32(DL_ChrMode, 1, true);
            d.AddUINT16(DL_FillType, 0, true);
        }
    });
}

int FrameComm::SetKeyFill(ePanelType panel, int bank, int key, KeyFillType fill) {
    return KeyValue(*this, Rule::Batch, XML_TYPE_SETTINGS, panel, bank, key,
                    Short(DL_FillType, static_cast<unsigned>(fill)));
}

int FrameComm::SetKeyFillMatte(ePanelType panel, int bank, int key, unsigned short y, unsigned short cb,
                               unsigned short cr) {
    return KeyValue(*this, Rule::Batch, XML_TYPE_SETTINGS, panel, bank, key, [=](FrameXMLData& d) {
        // The matte has labels of its own, so its parts stand directly on the key path without a
        // section, unlike the wipe edge colour.
        d.AddUINT16(DL_MatteY, y, true);
        d.AddUINT16(DL_MatteCb, cb, true);
        d.AddUINT16(DL_MatteCr, cr, true);
    });
}

int FrameComm::SetKeyClip(ePanelType panel, int bank, int key, double value) {
    return KeyValue(*this, Rule::Batch, XML_TYPE_SETTINGS, panel, bank, key, Real(DL_Clip, value));
}

int FrameComm::SetKeyGain(ePanelType panel, int bank, int key, double value) {
    return KeyValue(*this, Rule::Batch, XML_TYPE_SETTINGS, panel, bank, key, Real(DL_Gain, value));
}

int FrameComm::SetKeyOpacity(ePanelType panel, int bank, int key, double value) {
    return KeyValue(*this, Rule::Batch, XML_TYPE_SETTINGS, panel, bank, key, Real(DL_Opacity, value));
}

int FrameComm::SetKeyPSTMode(ePanelType panel, int bank, int key, bool on, FrameXMLData* callers) {
    return KeyValue(
        *this, Rule::Caller2, XML_TYPE_SETTINGS, panel, bank, key,
        [on](FrameXMLData& d) { d.AddUINT8(DL_PSTMode, on ? 1 : 0, true); }, callers);
}

int FrameComm::SetKeyChromaHue(ePanelType panel, int bank, int key, unsigned value) {
    // The chroma settings from here on split by value type: hue, ramp, clip, saturation gain and
    // auto-hue mode use Short, the suppressions, opacity, saturation clip, luma and saturation use
    // Real. The helper has to match the label when one is added.
    return KeyValue(*this, Rule::Batch, XML_TYPE_SETTINGS, panel, bank, key, Short(DL_Hue_208, value));
}

int FrameComm::SetKeyChromaRamp(ePanelType panel, int bank, int key, unsigned value) {
    return KeyValue(*this, Rule::Batch, XML_TYPE_SETTINGS, panel, bank, key, Short(DL_ChrRamp, value));
}

int FrameComm::SetKeyChromaClip(ePanelType panel, int bank, int key, unsigned value) {
    return KeyValue(*this, Rule::Batch, XML_TYPE_SETTINGS, panel, bank, key, Short(DL_ChrClip, value));
}

int FrameComm::SetKeyChromaOpacity(ePanelType panel, int bank, int key, double value) {
    return KeyValue(*this, Rule::Batch, XML_TYPE_SETTINGS, panel, bank, key, Real(DL_ChrOpacity, value));
}

int FrameComm::SetKeySatClip(ePanelType panel, int bank, int key, double value) {
    return KeyValue(*this, Rule::Batch, XML_TYPE_SETTINGS, panel, bank, key, Real(DL_SatClip, value));
}

int FrameComm::SetKeySatGain(ePanelType panel, int bank, int key, unsigned value) {
    return KeyValue(*this, Rule::Batch, XML_TYPE_SETTINGS, panel, bank, key, Short(DL_SatGain, value));
}

int FrameComm::SetKeySpillSuppression(ePanelType panel, int bank, int key, double value) {
    return KeyValue(*this, Rule::Batch, XML_TYPE_SETTINGS, panel, bank, key, Real(DL_SpillSupp, value));
}

int FrameComm::SetKeyShadowSuppression(ePanelType panel, int bank, int key, double value) {
    return KeyValue(*this, Rule::Batch, XML_TYPE_SETTINGS, panel, bank, key, Real(DL_ShadowSupp, value));
}

int FrameComm::SetKeyHighlightSuppression(ePanelType panel, int bank, int key, double value) {
    return KeyValue(*this, Rule::Batch, XML_TYPE_SETTINGS, panel, bank, key, Real(DL_HilightSupp, value));
}

int FrameComm::SetKeyChromaLuma(ePanelType panel, int bank, int key, double value) {
    return KeyValue(*this, Rule::Batch, XML_TYPE_SETTINGS, panel, bank, key, Real(DL_Luma, value));
}

int FrameComm::SetKeyChromaSat(ePanelType panel, int bank, int key, double value) {
    return KeyValue(*this, Rule::Own, XML_TYPE_SETTINGS, panel, bank, key, Real(DL_Sat_218, value));
}

int FrameComm::SetKeyChromaAutoHueMode(ePanelType panel, int bank, int key, unsigned value) {
    return KeyValue(*this, Rule::Own, XML_TYPE_COMMAND, panel, bank, key, Short(DL_AutoHueCmd, value));
}

int FrameComm::SetKeyChromaCursorPos(ePanelType panel, int bank, int key, unsigned x, unsigned y) {
    // Both coordinates travel in one document, so that the cursor does not pass through a point
    // made of the new x and the old y.
    return KeyValue(*this, Rule::Own, XML_TYPE_COMMAND, panel, bank, key, [x, y](FrameXMLData& d) {
        d.AddUINT16(DL_CursorXCmd, static_cast<unsigned short>(x), true);
        d.AddUINT16(DL_CursorYCmd, static_cast<unsigned short>(y), true);
    });
}

int FrameComm::SetKeyChromaColor(ePanelType panel, int bank, int key) {
    return Build(*this, Rule::Own, nullptr, Send::kSend, XML_TYPE_COMMAND, MixerPath::Key, panel, bank, key,
                 [](FrameXMLData& d) { AddCommandElement(&d, DL_ReadColor); });
}

// ---------------------------------------------------------------------------------------------------------------
// M/E order and lock

int FrameComm::SetMEOrderMode(bool flag) {
    // This setting belongs to the frame and not to a mixer path, so Build does not fit. The
    // DL_Frame section is unselected by hand before Finish.
    FrameCommandDocument document(*this, Rule::Own, nullptr);
    CreateFrameCommand(XML_TYPE_SETTINGS, document.Get());
    document->AddUINT32(DL_MEOrder, flag ? 1u : 0u, true);
    document->UnSelectSection(DL_Frame, 0);
    return document.Finish(Send::kSendEcho);
}

int FrameComm::SetMELockModeState(Mode mode) {
    FrameCommandDocument document(*this, Rule::Own, nullptr);
    CreateFrameCommand(XML_TYPE_SETTINGS, document.Get());
    document->SetMode(DL_MELock, mode);
    document->UnSelectSection(DL_Frame, 0);
    document->Print();
    return document.Finish(Send::kSendEcho);
}

// ---------------------------------------------------------------------------------------------------------------
// Key-state query

int FrameComm::QueryKeyState(ePanelType panel, int bank, int key, eXMLQueryType query, bool recursive) {
    // The key queries and the background query share this one document, so a single Finish asks
    // for all of them.
    FrameCommandDocument document(*this, Rule::Own, nullptr);
    // Only the half M/E's single key, or one key when a key is named; -1 asks for both keys of a full bank.
    const int keys = (key != -1 || panel == HALF_MIXER_PANEL) ? 1 : 2;
    for (int k = 0; k < keys; ++k) {
        // One refused key gives up the whole query: the return comes before Finish, so a key
        // already written is not handed over either, and the caller sees SYS_RANGE whatever the
        // opener returned.
        if (OpenMixerKeySettings(document.Get(), XML_TYPE_QUERY, panel, bank, k) < 0)
            return SYS_RANGE;
        document->SetQueryType(query, recursive);
        // Each key path is closed before the next one is opened, so that key 1 does not end up
        // inside key 0.
        CloseMixerKeySettings(document.Get(), panel, bank, k);
    }
    OpenMixerSettings(document.Get(), XML_TYPE_QUERY, panel, bank);
    InSection(*document, DL_BG, 0, [query, recursive](FrameXMLData& d) {
        // BG itself gets the fixed XML_QUERY_AS_ASKED; the caller's query type and recursion flag
        // go to the two source sections inside it.
        d.SetQueryType(XML_QUERY_AS_ASKED, true);
        for (eDataLabel source : {DL_PSTSrc, DL_PGMSrc})
            InSection(d, source, 0, [query, recursive](FrameXMLData& s) { s.SetQueryType(query, recursive); });
    });
    CloseMixerSettings(document.Get(), panel, bank);
    return document.Finish(Send::kQuery);
}
