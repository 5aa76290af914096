/*
 * Chooses the XML document that a frame command is written into, builds the nested section path
 * around it and passes finished documents to the link. A FrameCommandDocument borrows a caller's
 * or batch document or makes its own, and its Finish dispatches only the latter. Between the two,
 * an Open function selects sections from the frame inwards, the command writes its values, and the
 * matching Close function unselects them in reverse with the same numbers. Dispatch shows the text
 * to an optional process-wide observer, guarded by a mutex, before handing the document to
 * ProcessData.
 */
#include "link/FrameCommDocuments.h"

#include "foundation/DataLabels.h"
#include "foundation/Debug.h"
#include "foundation/SysErrors.h"
#include "link/FrameComm.h"
#include "model/Src.h"

#include <mutex>

namespace {
// Held both while the observer is replaced and while it runs. The mutex is not recursive, so an
// observer must not dispatch a command or set another observer from inside its call.
std::mutex g_ObserverMutex;
FrameCommDispatchObserver g_Observer;

// The cast is needed because make_unique would otherwise forward a nullptr_t rather than a const
// char pointer. The document starts from no text.
std::unique_ptr<FrameXMLData> FreshDocument() {
    tag_eSysErrors status = SYS_OK;
    return std::make_unique<FrameXMLData>(static_cast<const char*>(nullptr), &status);
}

// The calling thread's batch; a batch being sent is no longer open.
FrameXMLData* OpenBatch(FrameComm& link) {
    return link.GetBatchXML();
}

// The default also catches unknown panels, so callers check IsMixerPanel first; after that check
// it can only mean AUX_PANEL.
eDataLabel BankSection(ePanelType panel) {
    switch (panel) {
    case HALF_MIXER_PANEL:
        return DL_HME;
    case MIXER_PANEL:
        return DL_FME;
    default:
        return DL_Aux;
    }
}

// The one list of panels that the mixer path accepts, used when opening and when closing. A new
// panel needs an entry here and a case in BankSection, or it ends up under Aux.
bool IsMixerPanel(ePanelType panel) {
    return panel == HALF_MIXER_PANEL || panel == MIXER_PANEL || panel == AUX_PANEL;
}

// Opens (or selects) one section; a query marks it as asked for with its children.
void OpenSection(FrameXMLData* document, eDataLabel label, unsigned instance, eXMLDataType type) {
    // The section has to be selected before the query mark is set, so that the mark lands on it
    // and not on its parent.
    document->CreateAndSelectSection(label, instance, true);
    if (type == XML_TYPE_QUERY)
        document->SetQueryType(XML_QUERY_AS_ASKED, true);
}
} // namespace

void SetFrameCommDispatchObserver(FrameCommDispatchObserver observer) {
    // Waits for a running observer call to end, so once this returns the previous observer is no
    // longer in use. An empty observer turns the reporting off.
    std::lock_guard<std::mutex> lock(g_ObserverMutex);
    g_Observer = std::move(observer);
}

FrameCommandDocument::FrameCommandDocument(FrameComm& link, eFrameDocumentRule rule, FrameXMLData* callers)
    : m_Link(link) {
    // Each case may leave the pointer null, and Own does so on purpose; the check after the switch
    // then supplies a new document.
    switch (rule) {
    case eFrameDocumentRule::Own:
        break;
    case eFrameDocumentRule::Batch:
        m_pDocument = OpenBatch(link);
        break;
    case eFrameDocumentRule::Batch2:
        m_pDocument = OpenBatch(link);
        // The internal batch is tried only when the thread has no open batch.
        if (m_pDocument == nullptr)
            m_pDocument = link.GetInternalBatchXML();
        break;
    case eFrameDocumentRule::Caller:
        m_pDocument = callers;
        break;
    case eFrameDocumentRule::Caller2:
        // The caller's document wins even if a batch is open.
        m_pDocument = callers != nullptr ? callers : OpenBatch(link);
        if (m_pDocument == nullptr)
            m_pDocument = link.GetInternalBatchXML();
        break;
    }
    // Reached with null under any rule that found nothing to borrow, so a document is there for
    // the writer in every case. m_pOwn keeps ownership, and m_pDocument only points to it.
    if (m_pDocument == nullptr) {
        m_pOwn = FreshDocument();
        m_pDocument = m_pOwn.get();
    }
}

int FrameCommandDocument::Finish(FrameCommSendMode mode) {
    // A borrowed document may still receive more commands, so it is not sent here. SYS_OK then
    // means that the command was written, not that the frame got it.
    if (!IsOwn())
        return SYS_OK;
    return m_Link.Dispatch(m_pDocument, mode);
}

int FrameComm::Dispatch(FrameXMLData* document, FrameCommSendMode mode) {
    {
        // The inner block frees the mutex before ProcessData, so sending does not hold up other
        // threads that dispatch or set an observer.
        std::lock_guard<std::mutex> lock(g_ObserverMutex);
        // The text is built only if someone will read it and the selected section has content; a
        // null document is not shown but still goes on to ProcessData.
        if (g_Observer && document != nullptr && !document->IsCurrentSectionEmpty()) {
            std::string text;
            document->GetXMLString(text, false, false);
            g_Observer(*this, text, mode);
        }
    }
    return ProcessData(document, mode.send, mode.echo, mode.polls, mode.fullReply);
}

void InSection(FrameXMLData& document, eDataLabel label, unsigned instance,
               const std::function<void(FrameXMLData&)>& write) {
    // The writer must leave the selection as it found it, because the unselect below names this
    // section and expects it to be the current one.
    document.CreateAndSelectSection(label, instance, true);
    write(document);
    document.UnSelectSection(label, instance);
}

int AddCommandElement(FrameXMLData* document, eDataLabel label) {
    // Takes the label's name as text. Callers go straight on to close the surrounding section and
    // do not unselect the new element.
    return document->CreateNewSection(DataLabelName(label), 0, false);
}

// ---------------------------------------------------------------------------------------------------------------
// Mixer sections

int OpenMixerSettings(FrameXMLData* document, eXMLDataType type, ePanelType panel, int bank) {
    // Both checks come before the first write, so a failed open leaves the document untouched.
    if (document == nullptr)
        return SYS_MISSING_IF;
    if (!IsMixerPanel(panel))
        return SYS_RANGE;
    FrameComm::CreateFrameCommand(type, document);
    // The frame section is opened by CreateFrameCommand and not by OpenSection, so its query mark
    // is set separately.
    if (type == XML_TYPE_QUERY)
        document->SetQueryType(XML_QUERY_AS_ASKED, true);
    OpenSection(document, DL_MECard, 0, type);
    // MIXER_PANEL with bank 2, for instance, gives the path Frame, MECard 0, FME 2.
    OpenSection(document, BankSection(panel), static_cast<unsigned>(bank), type);
    return SYS_OK;
}

int CloseMixerSettings(FrameXMLData* document, ePanelType panel, int bank) {
    if (document == nullptr)
        return SYS_MISSING_IF;
    int result = SYS_OK;
    // A wrong panel skips only the bank section, which cannot be named without a valid panel. The
    // card and frame are still unselected, and SYS_RANGE is returned at the end.
    if (IsMixerPanel(panel)) {
        document->UnSelectSection(BankSection(panel), static_cast<unsigned>(bank));
    } else {
        SysPrint::Printf(LOG_ERROR, "CloseMixerSettings out of range");
        result = SYS_RANGE;
    }
    document->UnSelectSection(DL_MECard, 0);
    document->UnSelectSection(DL_Frame, 0);
    return result;
}

int OpenMixerMESettings(FrameXMLData* document, eXMLDataType type, ePanelType panel, int bank) {
    const int result = OpenMixerSettings(document, type, panel, bank);
    // Failures are taken to be negative codes. Nothing has been opened in that case, so the ME
    // section must not be added either.
    if (result < 0)
        return result;
    OpenSection(document, DL_ME, 0, type);
    return SYS_OK;
}

int CloseMixerMESettings(FrameXMLData* document, ePanelType panel, int bank) {
    // Null is skipped here and reported by CloseMixerSettings below.
    if (document != nullptr)
        document->UnSelectSection(DL_ME, 0);
    return CloseMixerSettings(document, panel, bank);
}

int OpenMixerKeySettings(FrameXMLData* document, eXMLDataType type, ePanelType panel, int bank, int key) {
    const int result = OpenMixerSettings(document, type, panel, bank);
    if (result < 0)
        return result;
    // The key number is ignored for the half mixer. HALF_MIXER_PANEL ends in DSK 0, Key 0, while
    // MIXER_PANEL with key 3 ends in Key 3 directly below the bank.
    if (panel == HALF_MIXER_PANEL) {
        // The half M/E has one key, inside its DSK.
        OpenSection(document, DL_DSK, 0, type);
        OpenSection(document, DL_Key, 0, type);
    } else {
        OpenSection(document, DL_Key, static_cast<unsigned>(key), type);
    }
    return SYS_OK;
}

int CloseMixerKeySettings(FrameXMLData* document, ePanelType panel, int bank, int key) {
    if (document != nullptr) {
        // Takes the same branch as the open, with Key unselected before the DSK that holds it.
        if (panel == HALF_MIXER_PANEL) {
            document->UnSelectSection(DL_Key, 0);
            document->UnSelectSection(DL_DSK, 0);
        } else {
            document->UnSelectSection(DL_Key, static_cast<unsigned>(key));
        }
    }
    return CloseMixerSettings(document, panel, bank);
}

// ---------------------------------------------------------------------------------------------------------------
// Output-card and still-store sections

namespace {
// Frame with its command type, then one card section and one output section.
void OpenCardOutput(FrameXMLData* document, eXMLDataType type, eDataLabel card, int cardNumber, eDataLabel output,
                    int outputNumber) {
    // Unlike the mixer functions, this does not check the document, so it must not be null. The
    // type goes to the frame only; the card and output sections get no query mark here.
    FrameComm::CreateFrameCommand(type, document);
    document->CreateAndSelectSection(card, static_cast<unsigned>(cardNumber), true);
    document->CreateAndSelectSection(output, static_cast<unsigned>(outputNumber), true);
}

// Output, card and frame are unselected in the reverse of the order they were opened. The NAC, UOC
// and DVE paths all end here.
void CloseCardOutput(FrameXMLData* document, eDataLabel card, int cardNumber, eDataLabel output, int outputNumber) {
    document->UnSelectSection(output, static_cast<unsigned>(outputNumber));
    document->UnSelectSection(card, static_cast<unsigned>(cardNumber));
    document->UnSelectSection(DL_Frame, 0);
}
} // namespace

int OpenNACAUXSetting(FrameXMLData* document, eXMLDataType type, int card, int output) {
    OpenCardOutput(document, type, DL_NACard, card, DL_Aux, output);
    return SYS_OK;
}

int CloseNACAUXSetting(FrameXMLData* document, int card, int output) {
    CloseCardOutput(document, DL_NACard, card, DL_Aux, output);
    return SYS_OK;
}

// Always a settings document, one section deeper than OpenNACAUXSetting, ready for the source
// writers at the end.
int OpenNACSrcSetting(FrameXMLData* document, int card, int output) {
    OpenNACAUXSetting(document, XML_TYPE_SETTINGS, card, output);
    document->CreateAndSelectSection(DL_AuxSource, 0, true);
    return SYS_OK;
}

// AuxSource must go first, since it lies inside the output that the next call closes.
int CloseNACSrcSetting(FrameXMLData* document, int card, int output) {
    document->UnSelectSection(DL_AuxSource, 0);
    return CloseNACAUXSetting(document, card, output);
}

// The UOC counterpart of the NAC path: card 1, channel 2 gives Frame, UOCard 1, UOChannel 2.
int OpenUOCChnlSetting(FrameXMLData* document, eXMLDataType type, int card, int channel) {
    OpenCardOutput(document, type, DL_UOCard, card, DL_UOChannel, channel);
    return SYS_OK;
}

int CloseUOCChnlSetting(FrameXMLData* document, int card, int channel) {
    CloseCardOutput(document, DL_UOCard, card, DL_UOChannel, channel);
    return SYS_OK;
}

// As with the NAC source, the type is fixed to settings, but the section is labelled Src.
int OpenUOCSrcSetting(FrameXMLData* document, int card, int channel) {
    OpenUOCChnlSetting(document, XML_TYPE_SETTINGS, card, channel);
    document->CreateAndSelectSection(DL_Src, 0, true);
    return SYS_OK;
}

int CloseUOCSrcSetting(FrameXMLData* document, int card, int channel) {
    document->UnSelectSection(DL_Src, 0);
    return CloseUOCChnlSetting(document, card, channel);
}

// A flat path: the section chosen by the caller lies directly below the frame, so closing needs
// the same label and instance.
int OpenStillSettings(FrameXMLData* document, eXMLDataType type, eDataLabel label, int instance) {
    FrameComm::CreateFrameCommand(type, document);
    document->CreateAndSelectSection(label, static_cast<unsigned>(instance), true);
    return SYS_OK;
}

int CloseStillSettings(FrameXMLData* document, eDataLabel label, int instance) {
    document->UnSelectSection(label, static_cast<unsigned>(instance));
    document->UnSelectSection(DL_Frame, 0);
    return SYS_OK;
}

// ---------------------------------------------------------------------------------------------------------------
// DVE sections

namespace {
// Section instances are unsigned, and the number is not checked: -1 would become instance
// 4294967295, so resolve special values before they get here.
unsigned U(int number) {
    return static_cast<unsigned>(number);
}
} // namespace

// The base of the DVE path. Each deeper Open function calls the one above it and adds one section,
// so a change here moves them all.
int OpenDVEChnlSetting(FrameXMLData* document, eXMLDataType type, int card, int channel) {
    OpenCardOutput(document, type, DL_DVECard, card, DL_DVEChnl, channel);
    return SYS_OK;
}

int CloseDVEChnlSetting(FrameXMLData* document, int card, int channel) {
    CloseCardOutput(document, DL_DVECard, card, DL_DVEChnl, channel);
    return SYS_OK;
}

// A channel has one effect section, so its instance is fixed at 0.
int OpenDVEEffectSetting(FrameXMLData* document, eXMLDataType type, int card, int channel) {
    OpenDVEChnlSetting(document, type, card, channel);
    document->CreateAndSelectSection(DL_DVEEfct, 0, true);
    return SYS_OK;
}

int CloseDVEEffectSetting(FrameXMLData* document, int card, int channel) {
    document->UnSelectSection(DL_DVEEfct, 0);
    return CloseDVEChnlSetting(document, card, channel);
}

// Card 0, channel 1, key frame 1 gives Frame, DVECard 0, DVEChnl 1, DVEEfct 0, KyFrm 1.
int OpenDVEKeyFrameSetting(FrameXMLData* document, eXMLDataType type, int card, int channel, int keyFrame) {
    OpenDVEEffectSetting(document, type, card, channel);
    document->CreateAndSelectSection(DL_KyFrm, U(keyFrame), true);
    return SYS_OK;
}

// Unselects the key frame, then lets the effect and channel closers undo the rest. The key frame
// number must be the one that was opened.
int CloseDVEKeyFrameSetting(FrameXMLData* document, int card, int channel, int keyFrame) {
    document->UnSelectSection(DL_KyFrm, U(keyFrame));
    return CloseDVEEffectSetting(document, card, channel);
}

// The border belongs to one key frame, so setting it for both takes two paths.
int OpenDVEKFBorderSetting(FrameXMLData* document, eXMLDataType type, int card, int channel, int keyFrame) {
    OpenDVEKeyFrameSetting(document, type, card, channel, keyFrame);
    document->CreateAndSelectSection(DL_Brdr, 0, true);
    return SYS_OK;
}

int CloseDVEKFBorderSetting(FrameXMLData* document, int card, int channel, int keyFrame) {
    document->UnSelectSection(DL_Brdr, 0);
    return CloseDVEKeyFrameSetting(document, card, channel, keyFrame);
}

// A sibling of the border below the same key frame; close it with the shadow closer, as the two
// differ in the innermost label.
int OpenDVEKFShadowSetting(FrameXMLData* document, eXMLDataType type, int card, int channel, int keyFrame) {
    OpenDVEKeyFrameSetting(document, type, card, channel, keyFrame);
    document->CreateAndSelectSection(DL_Shdw, 0, true);
    return SYS_OK;
}

int CloseDVEKFShadowSetting(FrameXMLData* document, int card, int channel, int keyFrame) {
    document->UnSelectSection(DL_Shdw, 0);
    return CloseDVEKeyFrameSetting(document, card, channel, keyFrame);
}

// ---------------------------------------------------------------------------------------------------------------
// Multiviewer sections

namespace {
// Adds one section below the current selection without opening the frame, so the caller must have
// the right parent selected.
int OpenOne(FrameXMLData* document, eDataLabel label, int instance) {
    document->CreateAndSelectSection(label, U(instance), true);
    return SYS_OK;
}

int CloseOne(FrameXMLData* document, eDataLabel label, int instance) {
    document->UnSelectSection(label, U(instance));
    return SYS_OK;
}
} // namespace

// The only multiviewer opener that starts the frame. The layout, PIP, colour and clock openers
// continue from what is selected, so this one comes first.
int OpenMVRCard(FrameXMLData* document, eXMLDataType type, int card) {
    FrameComm::CreateFrameCommand(type, document);
    return OpenOne(document, DL_MVCard, card);
}

// Also ends the frame, so every section opened below the card must have been closed by now.
int CloseMVRCard(FrameXMLData* document, int card) {
    CloseOne(document, DL_MVCard, card);
    return CloseOne(document, DL_Frame, 0);
}

int OpenMVRLayout(FrameXMLData* document, int layout) {
    return OpenOne(document, DL_MVLayout, layout);
}

int CloseMVRLayout(FrameXMLData* document, int layout) {
    return CloseOne(document, DL_MVLayout, layout);
}

int OpenMVR_PIP(FrameXMLData* document, int pip) {
    return OpenOne(document, DL_MVPIP, pip);
}

int CloseMVR_PIP(FrameXMLData* document, int pip) {
    return CloseOne(document, DL_MVPIP, pip);
}

int OpenMVR_PIPSrc(FrameXMLData* document, int instance) {
    return OpenOne(document, DL_PIPSrc, instance);
}

int CloseMVR_PIPSrc(FrameXMLData* document, int instance) {
    return CloseOne(document, DL_PIPSrc, instance);
}

// Opens the PIP itself, so call it with the PIP's parent selected and not from inside an open PIP.
int OpenMVR_UserUMDColor(FrameXMLData* document, int pip, int instance) {
    OpenMVR_PIP(document, pip);
    return OpenOne(document, DL_UsrUMDClr, instance);
}

// Needs both numbers from the open: the colour instance is closed first, then the PIP around it.
int CloseMVR_UserUMDColor(FrameXMLData* document, int pip, int instance) {
    CloseOne(document, DL_UsrUMDClr, instance);
    return CloseMVR_PIP(document, pip);
}

// Same two steps as the user UMD colour, differing only in the inner label; the two closers are
// therefore not interchangeable.
int OpenMVR_UMDColor(FrameXMLData* document, int pip, int instance) {
    OpenMVR_PIP(document, pip);
    return OpenOne(document, DL_UMDClr, instance);
}

int CloseMVR_UMDColor(FrameXMLData* document, int pip, int instance) {
    CloseOne(document, DL_UMDClr, instance);
    return CloseMVR_PIP(document, pip);
}

// Tied to no parent, so it can go below any section that holds a colour.
int OpenColor(FrameXMLData* document, int instance) {
    return OpenOne(document, DL_Color, instance);
}

int CloseColor(FrameXMLData* document, int instance) {
    return CloseOne(document, DL_Color, instance);
}

int OpenMarkerColor(FrameXMLData* document, int instance) {
    return OpenOne(document, DL_MkrClr, instance);
}

int CloseMarkerColor(FrameXMLData* document, int instance) {
    return CloseOne(document, DL_MkrClr, instance);
}

int OpenBorderColor(FrameXMLData* document, int instance) {
    return OpenOne(document, DL_BrdrClr, instance);
}

int CloseBorderColor(FrameXMLData* document, int instance) {
    return CloseOne(document, DL_BrdrClr, instance);
}

// The clock number is the section instance; the same number has to be passed to CloseMVClock.
int OpenMVClock(FrameXMLData* document, int clock) {
    return OpenOne(document, DL_MVClock, clock);
}

int CloseMVClock(FrameXMLData* document, int clock) {
    return CloseOne(document, DL_MVClock, clock);
}

// ---------------------------------------------------------------------------------------------------------------
// Source writers

int FrameComm::CreateSrcSettings(FrameXMLData* document, const sFrameInputStruct& source) {
    if (document == nullptr)
        return SYS_NULL_ARGUMENT;
    // The type goes in before it is examined, so an unknown type returns SYS_RANGE with its type
    // element already in the document.
    document->SetSrcType(DL_SrcType, source.srcType);
    switch (static_cast<int>(source.srcType)) {
    case 0:
        document->SetXPTInput(DL_XPTInput, source.xptInput);
        return SYS_OK;
    case 1:
        document->SetMatteColorSrc(DL_MatteSrc_307, source.matteSrc);
        // A matte source of -1 means that the colour is given by value, so Y, Cb and Cr follow.
        // For any other matte source the three struct fields are ignored.
        if (static_cast<int>(source.matteSrc) == -1) {
            document->AddUINT16(DL_MatteY, source.matteY, true);
            document->AddUINT16(DL_MatteCb, source.matteCb, true);
            document->AddUINT16(DL_MatteCr, source.matteCr, true);
        }
        return SYS_OK;
    case 2:
        document->SetTestPattern(DL_TestPattern, source.testPattern);
        return SYS_OK;
    case 3:
        document->AddUINT8(DL_Bkt, source.srcBucket, true);
        return SYS_OK;
    // No value is written for such a type. The caller still has to close the sections it opened.
    default:
        return SYS_RANGE;
    }
}

int FrameComm::CreateSrcSettings(FrameXMLData* document, SrcSettings& source) {
    // Apart from this null check, the result is that of ToXML. The source object decides what is
    // written, including any section around it.
    if (document == nullptr)
        return SYS_NULL_ARGUMENT;
    return source.ToXML(*document, XML_QUERY_ALL, true);
}
