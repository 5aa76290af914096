// The frame-wide and system-card commands of the frame link: output format, video reference, static network
// address, general-purpose and tally outputs, log, reset, black on loss of input, external DSK and key swap. Each
// builds its own document.
#include "link/FrameComm.h"

#include "foundation/DataLabels.h"
#include "model/VideoFormat.h"

#include <functional>

namespace {
using Writer = std::function<void(FrameXMLData&)>;
namespace Send = FrameCommSend;

// Frame with its command type, the writer, closed again and handed over.
int BuildFrame(FrameComm& link, FrameCommSendMode mode, eXMLDataType type, const Writer& write) {
    // Each command gets a document of its own, so a caller cannot gather several of them into one.
    FrameCommandDocument document(link, eFrameDocumentRule::Own);
    FrameComm::CreateFrameCommand(type, document.Get());
    write(*document);
    // CreateFrameCommand left Frame selected. The writer must have closed whatever it opened, or
    // this would not be the current section.
    document->UnSelectSection(DL_Frame, 0);
    return document.Finish(mode);
}

// Frame / SystemCard 0 / one section, the writer.
int BuildSystemCard(FrameComm& link, FrameCommSendMode mode, eXMLDataType type, eDataLabel section,
                    const Writer& write) {
    // The writer is captured by reference through both lambdas. That holds because BuildFrame runs
    // them before this call returns.
    return BuildFrame(link, mode, type, [section, &write](FrameXMLData& d) {
        InSection(d, DL_SystemCard, 0, [section, &write](FrameXMLData& c) { InSection(c, section, 0, write); });
    });
}

// A missing text writes nothing, as an empty one does.
void AddText(FrameXMLData& document, eDataLabel label, const char* text) {
    if (text != nullptr)
        document.AddString(label, text, true);
}

// Set, then Clear, each only when some output is in it; the frame leaves the others as they are.
void WriteSetAndClear(FrameXMLData& document, unsigned set, unsigned clear) {
    // A zero mask is left out altogether; with both at zero the section is sent empty.
    if (set != 0)
        document.AddINT32(DL_Set, static_cast<int>(set), true);
    if (clear != 0)
        document.AddINT32(DL_Clear, static_cast<int>(clear), true);
}
} // namespace

// This overload sends a command with the format under DL_ResetOut, while the one below writes a
// complete format record as settings.
int FrameComm::SetFrameOutputFormat(eFrameFormat format) {
    return BuildFrame(*this, Send::kSend, XML_TYPE_COMMAND,
                      [format](FrameXMLData& d) { d.SetFrameFormat(DL_ResetOut, format); });
}

// The format is held by reference and read before the call returns.
int FrameComm::SetFrameOutputFormat(VideoFormatSettings& format) {
    return BuildFrame(*this, Send::kSend, XML_TYPE_SETTINGS,
                      [&format](FrameXMLData& d) { format.ToXML(d, XML_QUERY_ALL, true); });
}

// The caller chooses both type and label, so settings and commands of the VidRef section share
// this one path.
int FrameComm::SetVidRefINT32(eXMLDataType type, eDataLabel label, int value) {
    return BuildSystemCard(*this, Send::kSendEcho, type, DL_VidRef,
                           [label, value](FrameXMLData& d) { d.AddINT32(label, value, true); });
}

// Both texts share one Enet section and so travel in one document. If one of them is null, only
// the other is written.
int FrameComm::SetFrameStaticIPAndNetMask(const char* address, const char* mask) {
    return BuildSystemCard(*this, Send::kSend, XML_TYPE_SETTINGS, DL_Enet, [address, mask](FrameXMLData& d) {
        AddText(d, DL_StaticIP, address);
        AddText(d, DL_StaticMask, mask);
    });
}

int FrameComm::SetFrameStaticIP(const char* address) {
    return BuildSystemCard(*this, Send::kSend, XML_TYPE_SETTINGS, DL_Enet,
                           [address](FrameXMLData& d) { AddText(d, DL_StaticIP, address); });
}

int FrameComm::SetFrameNetmask(const char* mask) {
    return BuildSystemCard(*this, Send::kSend, XML_TYPE_SETTINGS, DL_Enet,
                           [mask](FrameXMLData& d) { AddText(d, DL_StaticMask, mask); });
}

// The setters above only write settings; this sends the separate Reset command in the same Enet
// section, so it belongs after them.
int FrameComm::ApplyFrameStaticIPAndNetMask() {
    return BuildSystemCard(*this, Send::kSend, XML_TYPE_COMMAND, DL_Enet,
                           [](FrameXMLData& d) { AddCommandElement(&d, DL_Reset); });
}

// Every output lands in exactly one mask. With eight outputs of which 0 and 2 are true, set is 1 +
// 4 = 5 and clear is 250. A null array leaves both masks at zero and still sends an empty GPIO
// section.
int FrameComm::SetGPOStates(const bool* outputs) {
    unsigned set = 0;
    unsigned clear = 0;
    for (int i = 0; outputs != nullptr && i < kGPOutputs; ++i)
        (outputs[i] ? set : clear) |= 1u << i;
    return BuildSystemCard(*this, Send::kSend1500, XML_TYPE_COMMAND, DL_GPIO,
                           [set, clear](FrameXMLData& d) { WriteSetAndClear(d, set, clear); });
}

// Action 2 sets an output, 1 clears it, and any other value leaves it out of both masks. Actions
// 2, 1, 0, 2 followed by zeros give set 1 + 8 = 9 and clear 2. A null array sends an empty
// section.
int FrameComm::SetTally(const int* actions) {
    unsigned set = 0;
    unsigned clear = 0;
    for (int i = 0; actions != nullptr && i < kTallyOutputs; ++i) {
        if (actions[i] == 2)
            set |= 1u << i;
        else if (actions[i] == 1)
            clear |= 1u << i;
    }
    return BuildSystemCard(*this, Send::kSend1500, XML_TYPE_COMMAND, DL_Tally,
                           [set, clear](FrameXMLData& d) { WriteSetAndClear(d, set, clear); });
}

int FrameComm::ClearFrameLog() {
    // The empty section is the command.
    return BuildSystemCard(*this, Send::kSend1500, XML_TYPE_COMMAND, DL_Clear, [](FrameXMLData&) {});
}

// The kind goes to the frame as given, directly below Frame and not inside the system card.
int FrameComm::SetReset(unsigned char kind) {
    return BuildFrame(*this, Send::kSend, XML_TYPE_COMMAND,
                      [kind](FrameXMLData& d) { d.AddUINT8(DL_Reset, kind, true); });
}

int FrameComm::SetBlackLOS(Mode mode) {
    return BuildFrame(*this, Send::kSendEcho, XML_TYPE_SETTINGS,
                      [mode](FrameXMLData& d) { d.SetMode(DL_BlackOnInvalidVideo, mode); });
}

// The external cut and fill mode belongs to DSK 0 of the half M/E, so the path is fixed to that
// panel and bank 0.
int FrameComm::SetExtDSKMode(unsigned short mode) {
    FrameCommandDocument document(*this, eFrameDocumentRule::Own);
    OpenMixerSettings(document.Get(), XML_TYPE_SETTINGS, HALF_MIXER_PANEL, 0);
    InSection(*document, DL_DSK, 0, [mode](FrameXMLData& d) { d.AddUINT16(DL_ExtCutFill, mode, true); });
    CloseMixerSettings(document.Get(), HALF_MIXER_PANEL, 0);
    return document.Finish(Send::kSendEcho);
}

// KeySwap is an element without a value directly in the mixer section of the given bank. It is
// sent without echo.
int FrameComm::SetKeySwap(int bank) {
    FrameCommandDocument document(*this, eFrameDocumentRule::Own);
    OpenMixerSettings(document.Get(), XML_TYPE_COMMAND, MIXER_PANEL, bank);
    AddCommandElement(document.Get(), DL_KeySwap);
    CloseMixerSettings(document.Get(), MIXER_PANEL, bank);
    return document.Finish(Send::kSend);
}
