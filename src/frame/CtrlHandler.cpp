/*
 * Turns the "QVMCtrl" section of a document into observer events, each with a text payload built
 * from one element or from a complete group of them. CtrlHandler::ProcessXML selects that section,
 * raises its own two events, runs the sub-handlers in a fixed order and finally has tally
 * recomputed. All handlers work on the same document and share its current section: each selects
 * its subsection, reads relative to it, and must unselect it again before the next one starts. The
 * two panel handlers share one routine; the bus, custom and memory handlers each walk their own
 * layout.
 */
#include "frame/CtrlHandler.h"

#include "foundation/Debug.h"
#include "foundation/PanelTypes.h"

#include <initializer_list>
#include <utility>

namespace {

// Readers for the payloads: each element is read with the width the section gives it, unclamped, and printed as a
// signed decimal. False, with the output untouched, when the element is absent.
bool ReadUINT8(const DataStorage& document, eDataLabel label, int& out) {
    unsigned char value = 0;
    if (document.GetUINT8(label, &value, false, 0, 0, 0) != SYS_OK)
        return false;
    out = value;
    return true;
}

bool ReadINT16(const DataStorage& document, eDataLabel label, int& out) {
    short value = 0;
    if (document.GetINT16(label, &value, false, 0, 0, 0) != SYS_OK)
        return false;
    out = value;
    return true;
}

bool ReadUINT32(const DataStorage& document, eDataLabel label, int& out) {
    unsigned int value = 0;
    if (document.GetUINT32(label, &value, false, 0, 0, 0) != SYS_OK)
        return false;
    // Values above the signed range turn negative here: 4294967295 goes out as -1.
    out = static_cast<int>(value);
    return true;
}

bool ReadINT32(const DataStorage& document, eDataLabel label, int& out) {
    int value = 0;
    if (document.GetINT32(label, &value, false, 0, 0, 0) != SYS_OK)
        return false;
    out = value;
    return true;
}

// Null when absent; valid until the document changes.
const char* ReadText(const DataStorage& document, eDataLabel label) {
    // GetString wants a status to fill, but callers go by the pointer alone.
    tag_eSysErrors status = SYS_OK;
    return document.GetString(label, &status);
}

// Elements named per key, raised with the key number in the payload.
struct KeyElement {
    eDataLabel label;
    eFrameListenerEvent event;
    // Counted from 0, so the elements of "Key1" carry 0.
    int key;
};

// The half M/E and the M/Es read one layout; only the M/E has the custom modes, key arms and a second key, only the
// half M/E the DSK and the crosspoint map.
int ProcessPanelSection(DataStorage* document, FrameSubjectInterface& subject, bool isME, int index) {
    if (document == nullptr)
        return SYS_NULL_ARGUMENT;
    DataStorage& doc = *document;
    const eDataLabel section = isME ? DL_ME : DL_HME;
    const auto instance = static_cast<unsigned>(index);
    // A failed select has entered nothing, so the early return must not unselect.
    const int status = doc.SelectSection(section, instance);
    if (status != SYS_OK)
        return status;

    using Events = CtrlPanelEvents;
    const int panel = isME ? MIXER_PANEL : HALF_MIXER_PANEL;
    // Scratch for all the single reads below. It may still hold an earlier element's number, so it
    // may be used only after a reader has returned true.
    int value = 0;
    if (ReadINT16(doc, DL_MemLoad, value))
        subject.UpdateObserversF(Events::kEventMemLoad, "%d %d %d", panel, index, value);
    if (isME) {
        // Both elements raise the same event; when both are present it goes out twice, the value
        // of DL_CustomME1Mode first.
        for (eDataLabel label : {DL_CustomME1Mode, DL_CustomME2Mode})
            if (ReadUINT8(doc, label, value))
                subject.UpdateObserversF(CtrlMEHandler::kEventCustomMode, "%d %d %d", MIXER_PANEL, index, value);
    }
    if (ReadUINT32(doc, DL_BGARM, value))
        subject.UpdateObserversF(Events::kEventBGArm, "%d %d %d", panel, index, value);
    if (ReadUINT32(doc, DL_BGARMNoUpdate, value))
        subject.UpdateObserversF(Events::kEventBGArmNoUpdate, "%d %d %d", panel, index, value);

    int srcType = 0;
    // The source type decides which source elements are read: 0 takes the crosspoint, 1 the matte,
    // and every other value the test pattern. Without a type none of them is looked at, even if
    // the document holds them.
    if (ReadUINT32(doc, DL_BGSrcType, srcType)) {
        if (srcType == 0) {
            if (ReadUINT32(doc, DL_BGSrcXPT, value))
                subject.UpdateObserversF(Events::kEventBGSrcXPT, "%d %d %d", panel, index, value);
        } else if (srcType == 1) {
            // All four parts are needed, and matte is read first but sent last. On M/E 1, Y 100,
            // Cb 128, Cr 128 and matte 2 go out as "1 1 100 128 128 2".
            int matte = 0, y = 0, cb = 0, cr = 0;
            if (ReadINT32(doc, DL_MatteSrc_307, matte) && ReadUINT32(doc, DL_BGSrcMatteY, y) &&
                ReadUINT32(doc, DL_BGSrcMatteCb, cb) && ReadUINT32(doc, DL_BGSrcMatteCr, cr))
                subject.UpdateObserversF(Events::kEventBGSrcMatte, "%d %d %d %d %d %d", panel, index, y, cb, cr, matte);
        } else if (ReadUINT32(doc, DL_BGSrcTP, value)) {
            subject.UpdateObserversF(Events::kEventBGSrcTP, "%d %d %d", panel, index, value);
        }
    }

    // These payloads leave out the panel number, since each event number here belongs to one
    // handler class.
    if (isME) {
        if (ReadUINT32(doc, DL_Key1ARM, value))
            subject.UpdateObserversF(CtrlMEHandler::kEventKey1Arm, "%d %d", index, value);
        if (ReadUINT32(doc, DL_Key2ARM, value))
            subject.UpdateObserversF(CtrlMEHandler::kEventKey2Arm, "%d %d", index, value);
    } else {
        if (ReadUINT32(doc, DL_DSKARM, value))
            subject.UpdateObserversF(CtrlHMEHandler::kEventDSKArm, "%d %d", index, value);
        if (ReadUINT32(doc, DL_DSKButton, value))
            subject.UpdateObserversF(CtrlHMEHandler::kEventDSKButton, "%d %d", index, value);
    }

    if (ReadUINT32(doc, DL_PVWLED, value))
        subject.UpdateObserversF(Events::kEventPVWLED, "%d %d %d", panel, index, value);
    // Table order is event order: both keys of one kind, then the next kind. DL_Key2FLED with
    // value 5 on M/E 0 goes out as "1 0 1 5".
    static constexpr KeyElement kKeyElements[] = {
        {DL_Key1ALED, Events::kEventKeyAlphaLED, 0},       {DL_Key2ALED, Events::kEventKeyAlphaLED, 1},
        {DL_Key1FLED, Events::kEventKeyFillLED, 0},        {DL_Key2FLED, Events::kEventKeyFillLED, 1},
        {DL_Key1PVWPGMLED, Events::kEventKeyPVWPGMLED, 0}, {DL_Key2PVWPGMLED, Events::kEventKeyPVWPGMLED, 1},
        {DL_Key1BusType, Events::kEventKeyBusType, 0},     {DL_Key2BusType, Events::kEventKeyBusType, 1},
    };
    for (const KeyElement& element : kKeyElements) {
        // The half M/E's bus row shows one key only.
        if (!isME && element.label == DL_Key2BusType)
            continue;
        if (ReadUINT32(doc, element.label, value))
            subject.UpdateObserversF(element.event, "%d %d %d %d", panel, index, element.key, value);
    }

    if (!isME) {
        // The mapping is sent only when complete, and its payload names neither panel nor index.
        int xpt = 0, module = 0, flag = 0;
        if (ReadUINT32(doc, DL_MapHMEXPT, xpt) && ReadUINT32(doc, DL_SlotModuleType, module) &&
            ReadUINT32(doc, DL_MapHMEBusEventType, flag))
            subject.UpdateObserversF(CtrlHMEHandler::kEventMapHMEXPT, "%d %d %d", xpt, module, flag);
    }

    const int keys = isME ? 2 : 1;
    // The key sections lie inside the panel section and are numbered from 0. A missing one is
    // skipped without an unselect, and the next key is still tried.
    for (int key = 0; key < keys; ++key) {
        const auto keyInstance = static_cast<unsigned>(key);
        if (doc.SelectSection(DL_Key, keyInstance) != SYS_OK)
            continue;
        if (ReadUINT32(doc, DL_Type_193, value))
            subject.UpdateObserversF(Events::kEventKeyType, "%d %d %d %d", panel, index, key, value);
        if (ReadUINT32(doc, DL_FillType, value))
            subject.UpdateObserversF(Events::kEventKeyFillType, "%d %d %d %d", panel, index, key, value);
        if (ReadUINT32(doc, DL_KeyForceFill, value))
            subject.UpdateObserversF(Events::kEventKeyForceFill, "%d %d %d %d", panel, index, key, value);
        // Back to the panel section, so that the next key is looked up there and not inside this
        // key.
        doc.UnSelectSection(DL_Key, keyInstance);
    }

    doc.UnSelectSection(section, instance);
    return status;
}

// One register part's enable: the value and index elements, the module number in the payload, and for some the text
// or the aux flag that ends the payload.
struct MemoryEnable {
    // The on/off value. It is read before the index but follows it in the payload.
    eDataLabel value;
    eDataLabel index;
    int module;
    bool hasText;
    // Read only when hasText is set; the other rows just repeat their value label here.
    eDataLabel text;
    int auxFlag; // -1 when the payload has none
};

} // namespace

int CtrlHMEHandler::ProcessXML(DataStorage* document) {
    return ProcessPanelSection(document, *this, false, m_iIndex);
}

int CtrlMEHandler::ProcessXML(DataStorage* document) {
    return ProcessPanelSection(document, *this, true, m_iIndex);
}

// Everything below is read inside "BusTranslator". The aux clears and the output names open
// further sections in it and close them again, so the later reads still find their elements.
int CtrlBusHandler::ProcessXML(DataStorage* document) {
    if (document == nullptr)
        return SYS_NULL_ARGUMENT;
    DataStorage& doc = *document;
    const auto instance = static_cast<unsigned>(m_iIndex);
    const int status = doc.SelectSection(DL_BusTranslator, instance);
    if (status != SYS_OK)
        return status;

    int value = 0;
    static constexpr std::pair<eDataLabel, eFrameListenerEvent> kIndexElements[] = {
        {DL_BusXPTInIndex, kEventXPTIn},           {DL_BusLinearKeyXPTInIndex, kEventLinearKeyXPTIn},
        {DL_BusXPTInRightIndex, kEventXPTInRight}, {DL_BusLinearKeyXPTInRightIndex, kEventLinearKeyXPTInRight},
        {DL_BusAuxOutIndex, kEventAuxOut},
    };
    for (const auto& [label, event] : kIndexElements)
        if (ReadUINT32(doc, label, value))
            UpdateObserversF(event, "%d", value);

    // Here the label names a numbered section, 0 to 29, and that number becomes the first field of
    // the payload. Gaps in the numbering are skipped.
    for (unsigned aux = 0; aux < kAuxOutputs; ++aux) {
        if (doc.SelectSection(DL_BusAuxOutClearIndex, aux) != SYS_OK)
            continue;
        int type = 0, slot = 0, module = 0, output = 0;
        if (ReadUINT32(doc, DL_AUXOutput, type) && ReadUINT32(doc, DL_Slot, slot) &&
            ReadUINT32(doc, DL_SlotModuleType, module) && ReadUINT32(doc, DL_Output, output))
            UpdateObserversF(kEventAuxOutClear, "%d %d %d %d %d", static_cast<int>(aux), type, slot, module, output);
        doc.UnSelectSection(DL_BusAuxOutClearIndex, aux);
    }

    if (ReadUINT32(doc, DL_BusColorBGIndex, value))
        UpdateObserversF(kEventColorBG, "%d", value);
    // The name is looked up only when its type is present, and the event needs both.
    if (ReadUINT32(doc, DL_BusNameType, value))
        if (const char* name = ReadText(doc, DL_BusName)) {
            // The payload is split at '|', so a name holding that character would be cut by the
            // reader. The name is sent unchanged all the same.
            ReportNameCutBySeparator("CtrlBusHandler: input name", name, '|');
            UpdateObserversF(kEventXPTInputName, "%d|%s", value, name);
        }

    // The outputs that carry names: the M/E card's six, and on each of slots 11 to 13 an aux output card's eight or
    // an output converter's two.
    ProcessOutputNames(doc, 8, 0, 6);
    for (unsigned slot = 11; slot <= 13; ++slot) {
        // Both card types are tried on each slot; the one the document does not describe fails its
        // select and raises nothing.
        ProcessOutputNames(doc, slot, 4, 8);
        ProcessOutputNames(doc, slot, 3, 2);
    }

    doc.UnSelectSection(DL_BusTranslator, instance);
    return status;
}

// Goes down three nested sections, slot, module type and output, and leaves them in reverse order.
// A missing slot or module type ends the search, while a missing output only skips to the next.
void CtrlBusHandler::ProcessOutputNames(DataStorage& doc, unsigned slot, unsigned module, unsigned outputs) {
    if (doc.SelectSection(DL_Slot, slot) != SYS_OK)
        return;
    if (doc.SelectSection(DL_SlotModuleType, module) == SYS_OK) {
        for (unsigned output = 0; output < outputs; ++output) {
            if (doc.SelectSection(DL_Output, output) != SYS_OK)
                continue;
            const int m = static_cast<int>(module), s = static_cast<int>(slot), o = static_cast<int>(output);
            // The closing 1 marks the text of DL_BusName, the 0 below that of DL_BusPvwName; one
            // output can raise both. Module comes before slot in the payload: slot 8, module 0,
            // output 2 named "AUX" gives "0|8|2|AUX|1".
            if (const char* name = ReadText(doc, DL_BusName)) {
                ReportNameCutBySeparator("CtrlBusHandler: output name", name, '|');
                UpdateObserversF(kEventAuxOutName, "%d|%d|%d|%s|%d", m, s, o, name, 1);
            }
            if (const char* name = ReadText(doc, DL_BusPvwName)) {
                ReportNameCutBySeparator("CtrlBusHandler: output name", name, '|');
                UpdateObserversF(kEventAuxOutName, "%d|%d|%d|%s|%d", m, s, o, name, 0);
            }
            doc.UnSelectSection(DL_Output, output);
        }
        doc.UnSelectSection(DL_SlotModuleType, module);
    }
    doc.UnSelectSection(DL_Slot, slot);
}

// Each bus has a section of its own directly inside the current one. The status is overwritten on
// every pass, so bus 12 alone decides the result.
int CtrlCustomHandler::ProcessXML(DataStorage* document) {
    if (document == nullptr)
        return SYS_NULL_ARGUMENT;
    DataStorage& doc = *document;
    int status = SYS_OK;
    for (unsigned bus = 0; bus < kCustomBuses; ++bus) {
        status = doc.SelectSection(DL_CustomPanelTag, bus);
        if (status != SYS_OK)
            continue;
        const int b = static_cast<int>(bus);
        int button = 0, type = 0, value = 0, state = 0;
        // All four are read before anything is sent, because the event depends on which of them
        // are present.
        const bool hasButton = ReadINT32(doc, DL_CustomBtnNum, button);
        const bool hasType = ReadUINT32(doc, DL_CustomEventType, type);
        const bool hasValue = ReadUINT32(doc, DL_CustomEventValue, value);
        const bool hasState = ReadUINT32(doc, DL_CustomBtnState, state);
        // The fullest match wins. On bus 3, button 5 with type and value but no state falls back
        // to "3 5", a button refresh; type 2 and value 7 without a button give the map refresh "3
        // 2 7". Other combinations raise nothing.
        if (hasButton && hasType && hasValue && hasState)
            UpdateObserversF(kEventButton, "%d %d %d %d %d", b, button, type, value, state);
        else if (hasButton)
            UpdateObserversF(kEventRefreshBtn, "%d %d", b, button);
        else if (hasType && hasValue)
            UpdateObserversF(kEventRefreshMap, "%d %d %d", b, type, value);
        doc.UnSelectSection(DL_CustomPanelTag, bus);
    }
    return status;
}

int CtrlMemoryHandler::ProcessXML(DataStorage* document) {
    if (document == nullptr)
        return SYS_NULL_ARGUMENT;
    DataStorage& doc = *document;
    const auto instance = static_cast<unsigned>(m_iIndex);
    const int status = doc.SelectSection(DL_Memory, instance);
    if (status != SYS_OK)
        return status;

    int value = 0;
    if (ReadUINT32(doc, DL_MemMode, value))
        UpdateObserversF(kEventMode, "%d", value);
    if (ReadINT32(doc, DL_MemNum, value))
        UpdateObserversF(kEventNum, "%d", value);
    if (ReadINT32(doc, DL_MemENTER, value))
        UpdateObserversF(kEventEnter, "%d", value);

    // Both aux rows share module 6 and the index element DL_MemAUXSub; the closing flag tells them
    // apart. With DL_MemAUX 1 and DL_MemAUXSub 3 the payload is "6 3 1 0".
    static constexpr MemoryEnable kEnables[] = {
        {DL_MemME1, DL_MemME1Sub, 0, false, DL_MemME1, -1},
        {DL_MemME2, DL_MemME2Sub, 1, false, DL_MemME2, -1},
        {DL_MemPGM, DL_MemPGMSub, 2, false, DL_MemPGM, -1},
        {DL_MemSYS, DL_MemSYSSub, 3, true, DL_MemSYSSubMisc, -1},
        {DL_MemDVE, DL_MemDVESub, 7, true, DL_MemDVESubMisc, -1},
        {DL_MemCUST, DL_MemCUSTSub, 4, false, DL_MemCUST, -1},
        {DL_MemSTILL, DL_MemSTILLSub, 5, false, DL_MemSTILL, -1},
        {DL_MemAUX, DL_MemAUXSub, 6, false, DL_MemAUX, 0},
        {DL_MemAUXRate, DL_MemAUXSub, 6, false, DL_MemAUXRate, 1},
    };
    for (const MemoryEnable& enable : kEnables) {
        const char* text = nullptr;
        // For a row with text, a missing text drops the whole event. For the other rows text stays
        // null, which selects a payload without it below.
        if (enable.hasText && (text = ReadText(doc, enable.text)) == nullptr)
            continue;
        int on = 0, index = 0;
        if (!ReadINT32(doc, enable.value, on) || !ReadINT32(doc, enable.index, index))
            continue;
        if (text != nullptr)
            UpdateObserversF(kEventEnable, "%d %d %d %s", enable.module, index, on, text);
        else if (enable.auxFlag >= 0)
            UpdateObserversF(kEventEnable, "%d %d %d %d", enable.module, index, on, enable.auxFlag);
        else
            UpdateObserversF(kEventEnable, "%d %d %d", enable.module, index, on);
    }

    doc.UnSelectSection(DL_Memory, instance);
    return status;
}

CtrlHandler::CtrlHandler(FrameTallyIF* tally) : m_pTally(tally) {}

CtrlHandler::~CtrlHandler() = default;

int CtrlHandler::ProcessXML(DataStorage* document) {
    // A null document becomes a status instead of an early return, so the tally update at the end
    // still runs.
    const int status = document != nullptr ? document->SelectSection(DL_QVMCtrl, 0) : SYS_NULL_ARGUMENT;
    if (status == SYS_OK) {
        DataStorage& doc = *document;
        int connected = 0;
        // The connection event needs both the flag and the address.
        if (ReadUINT8(doc, DL_FrameConnected, connected))
            if (const char* address = ReadText(doc, DL_FrameIP))
                UpdateObserversF(kEventFrameConnection, "%s %d", address, connected);

        int slot = 0, module = 0, output = 0, type = 0, flag = 0;
        // Read directly in "QVMCtrl", before a sub-handler selects its own section; the half M/E
        // handler reads elements with some of the same labels inside "HME".
        if (ReadUINT32(doc, DL_Slot, slot) && ReadUINT32(doc, DL_SlotModuleType, module) &&
            ReadUINT32(doc, DL_Output, output) && ReadUINT32(doc, DL_OutputType, type) &&
            ReadUINT32(doc, DL_MapHMEBusEventType, flag))
            UpdateObserversF(kEventAuxOutMapMode, "%d %d %d %d %d", slot, module, output, type, flag);

        // Each part stands alone: one missing section does not hold back the others.
        m_HME.ProcessXML(document);
        m_ME0.ProcessXML(document);
        m_ME1.ProcessXML(document);
        m_Bus.ProcessXML(document);
        m_Custom.ProcessXML(document);
        m_Memory.ProcessXML(document);

        // Closed only after the sub-handlers, which look up their sections inside this one.
        doc.UnSelectSection(DL_QVMCtrl, 0);
    }
    // Tally follows the bus state after every document, whatever it held.
    if (m_pTally != nullptr)
        m_pTally->UpdateAllTallyPins(false);
    return status;
}
