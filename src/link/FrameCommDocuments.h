#pragma once

#include "foundation/FrameDataStorage.h"
#include "foundation/FrameInput.h"
#include "foundation/PanelTypes.h"

#include <functional>
#include <memory>
#include <string>

class FrameComm;

// How a finished command document is handed to the link (the arguments of ProcessData).
struct FrameCommSendMode {
    bool send = true;
    bool echo = true;
    int polls = 5500;
    bool fullReply = false;
};

namespace FrameCommSend {
inline constexpr FrameCommSendMode kSendEcho{true, true, 5500, false};
inline constexpr FrameCommSendMode kSend{true, false, 5500, false};
inline constexpr FrameCommSendMode kSend1500{true, false, 1500, false};
inline constexpr FrameCommSendMode kSend0{true, false, 0, false};
inline constexpr FrameCommSendMode kQuery{true, false, 5500, true};
inline constexpr FrameCommSendMode kEchoOnly{false, true, 5500, false};
// The caller's send and echo flags with the usual wait.
constexpr FrameCommSendMode Callers(bool send, bool echo) {
    return FrameCommSendMode{send, echo, 5500, false};
}
} // namespace FrameCommSend

// Which document a command is written into.
enum class eFrameDocumentRule {
    Own,     // always a fresh document
    Batch,   // the link's batch document unless none is open or it is being sent
    Batch2,  // as Batch, else the internal batch document
    Caller,  // the caller's document
    Caller2, // the caller's, else as Batch2
};

// The document one command is built in: a shared one chosen by the rule, or a fresh one owned here and sent by
// Finish. Creating a fresh document cannot fail in a way the builders could act on, so Get() is never null.
class FrameCommandDocument {
public:
    FrameCommandDocument(FrameComm& link, eFrameDocumentRule rule, FrameXMLData* callers = nullptr);
    FrameCommandDocument(const FrameCommandDocument&) = delete;
    FrameCommandDocument& operator=(const FrameCommandDocument&) = delete;

    FrameXMLData* Get() { return m_pDocument; }
    FrameXMLData& operator*() { return *m_pDocument; }
    FrameXMLData* operator->() { return m_pDocument; }
    bool IsOwn() const { return m_pOwn != nullptr; }
    // Sends the document when it is this command's own; a shared document is sent by its owner, so 0.
    int Finish(FrameCommSendMode mode);

private:
    FrameComm& m_Link;
    std::unique_ptr<FrameXMLData> m_pOwn;
    FrameXMLData* m_pDocument = nullptr;
};

// Writes a command element: empty, unnumbered, in the current section, which stays current.
int AddCommandElement(FrameXMLData* document, eDataLabel label);

// Creates and selects section label/instance in the current one, lets write fill it and unselects it again.
void InSection(FrameXMLData& document, eDataLabel label, unsigned instance,
               const std::function<void(FrameXMLData&)>& write);

// Section functions: each Open opens its sections in order (starting with Frame and its CmdType where the path
// begins there) and leaves the last current; its Close twin unselects them in reverse order.
int OpenMixerSettings(FrameXMLData* document, eXMLDataType type, ePanelType panel, int bank);
int CloseMixerSettings(FrameXMLData* document, ePanelType panel, int bank);
int OpenMixerMESettings(FrameXMLData* document, eXMLDataType type, ePanelType panel, int bank);
int CloseMixerMESettings(FrameXMLData* document, ePanelType panel, int bank);
int OpenMixerKeySettings(FrameXMLData* document, eXMLDataType type, ePanelType panel, int bank, int key);
int CloseMixerKeySettings(FrameXMLData* document, ePanelType panel, int bank, int key);

// Output sections: the aux outputs of the NAC cards and the channels of the output converter cards, with their
// source sections (always settings), and the still store's top section.
int OpenNACAUXSetting(FrameXMLData* document, eXMLDataType type, int card, int output);
int CloseNACAUXSetting(FrameXMLData* document, int card, int output);
int OpenNACSrcSetting(FrameXMLData* document, int card, int output);
int CloseNACSrcSetting(FrameXMLData* document, int card, int output);
int OpenUOCChnlSetting(FrameXMLData* document, eXMLDataType type, int card, int channel);
int CloseUOCChnlSetting(FrameXMLData* document, int card, int channel);
int OpenUOCSrcSetting(FrameXMLData* document, int card, int channel);
int CloseUOCSrcSetting(FrameXMLData* document, int card, int channel);
int OpenStillSettings(FrameXMLData* document, eXMLDataType type, eDataLabel label, int instance);
int CloseStillSettings(FrameXMLData* document, eDataLabel label, int instance);

// DVE sections: Frame / DVECard card / DVEChnl channel, then the effect, a key frame and its border or shadow.
int OpenDVEChnlSetting(FrameXMLData* document, eXMLDataType type, int card, int channel);
int CloseDVEChnlSetting(FrameXMLData* document, int card, int channel);
int OpenDVEEffectSetting(FrameXMLData* document, eXMLDataType type, int card, int channel);
int CloseDVEEffectSetting(FrameXMLData* document, int card, int channel);
int OpenDVEKeyFrameSetting(FrameXMLData* document, eXMLDataType type, int card, int channel, int keyFrame);
int CloseDVEKeyFrameSetting(FrameXMLData* document, int card, int channel, int keyFrame);
int OpenDVEKFBorderSetting(FrameXMLData* document, eXMLDataType type, int card, int channel, int keyFrame);
int CloseDVEKFBorderSetting(FrameXMLData* document, int card, int channel, int keyFrame);
int OpenDVEKFShadowSetting(FrameXMLData* document, eXMLDataType type, int card, int channel, int keyFrame);
int CloseDVEKFShadowSetting(FrameXMLData* document, int card, int channel, int keyFrame);

// Multiviewer sections: the card opens Frame / MVCard card; the rest open inside the current section.
int OpenMVRCard(FrameXMLData* document, eXMLDataType type, int card);
int CloseMVRCard(FrameXMLData* document, int card);
int OpenMVRLayout(FrameXMLData* document, int layout);
int CloseMVRLayout(FrameXMLData* document, int layout);
int OpenMVR_PIP(FrameXMLData* document, int pip);
int CloseMVR_PIP(FrameXMLData* document, int pip);
int OpenMVR_PIPSrc(FrameXMLData* document, int instance);
int CloseMVR_PIPSrc(FrameXMLData* document, int instance);
int OpenMVR_UserUMDColor(FrameXMLData* document, int pip, int instance);
int CloseMVR_UserUMDColor(FrameXMLData* document, int pip, int instance);
int OpenMVR_UMDColor(FrameXMLData* document, int pip, int instance);
int CloseMVR_UMDColor(FrameXMLData* document, int pip, int instance);
int OpenColor(FrameXMLData* document, int instance);
int CloseColor(FrameXMLData* document, int instance);
int OpenMarkerColor(FrameXMLData* document, int instance);
int CloseMarkerColor(FrameXMLData* document, int instance);
int OpenBorderColor(FrameXMLData* document, int instance);
int CloseBorderColor(FrameXMLData* document, int instance);
int OpenMVClock(FrameXMLData* document, int clock);
int CloseMVClock(FrameXMLData* document, int clock);

// Input sections (defined with the input commands). By crosspoint input: Frame / card / channel, on a universal
// input card also the active connector's section and UniversalInput, then Input 0. The universal input path names
// its card, channel and connector section directly.
int OpenInputSetting(FrameXMLData* document, eXMLDataType type, XPTInput input);
int CloseInputSetting(FrameXMLData* document, XPTInput input);
int OpenUniversalInputSetting(FrameXMLData* document, eXMLDataType type, int card, int channel, eDataLabel connector);
int CloseUniversalInputSetting(FrameXMLData* document, int card, int channel, eDataLabel connector);

// Where an input's settings live: card and channel sections and numbers, and the connector (section, or type).
int ChangeSlotInputToInputValues(ModuleType module, int slot, int input, int connector, eDataLabel* cardLabel,
                                 eDataLabel* channelLabel, int* card, int* channel, eDataLabel* connectorLabel);
int ChangeXptInputToInputValues(XPTInput input, eDataLabel* cardLabel, eDataLabel* channelLabel, int* card,
                                int* channel, tag_eConnectorType* connector);

// Output-card colour and widescreen sections (defined with the output commands).
int OpenUOCColorSetting(FrameXMLData* document, eXMLDataType type, int card, int channel);
int CloseUOCColorSetting(FrameXMLData* document, int card, int channel);
int OpenWidescreenSettings(FrameXMLData* document, eXMLDataType type, int widescreen);
int CloseWidescreenSettings(FrameXMLData* document, int widescreen);

// Sees every command document a builder hands to a link, as sent, with its send mode; for the debug log and tests.
// Empty by default.
using FrameCommDispatchObserver =
    std::function<void(const FrameComm& link, const std::string& text, const FrameCommSendMode& mode)>;
void SetFrameCommDispatchObserver(FrameCommDispatchObserver observer);
