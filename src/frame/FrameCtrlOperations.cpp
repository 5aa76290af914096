// The typed operations that stay inside the controller: each writes one local "QVMCtrl" document that the controller
// section handler turns into events for the panels, the GUI bridge and tally. Nothing here goes to the frame, except
// the frame commands the custom-button observers send while SendCustomButton holds the internal batch open.
#include "frame/CtrlHandler.h"
#include "frame/Frame.h"
#include "frame/FramePanelIF.h"
#include "link/ControllerGlobals.h"
#include "link/FrameComm.h"

#include <string>

namespace {

unsigned U(int value) {
    return static_cast<unsigned>(value);
}

// A register part's enable: which part (the index element) and whether it is taken (the value element).
void AddEnable(DataStorage& doc, eDataLabel index, int which, eDataLabel value, bool on) {
    doc.AddINT32(index, which, true);
    doc.AddINT32(value, on ? 1 : 0, true);
}

// The register keypad and the part enables share "Memory" 0.
template <class Fill> auto InMemory(Fill&& fill) {
    return [fill](DataStorage& doc) {
        doc.CreateAndSelectSection(DL_Memory, 0, true);
        fill(doc);
        doc.UnSelectSection(DL_Memory, 0);
    };
}

} // namespace

// ----- Memory keypad and register part enables.

int Frame::SetMemoryMode(tag_eMemoryStoreRecall mode) {
    return ApplyCtrlSection(InMemory([=](DataStorage& doc) { doc.AddUINT32(DL_MemMode, U(mode), true); }));
}

int Frame::SetMemoryENTERBtn(int value) {
    return ApplyCtrlSection(InMemory([=](DataStorage& doc) { doc.AddINT32(DL_MemENTER, value, true); }));
}

int Frame::SetMemoryNumSelected(int number) {
    return ApplyCtrlSection(InMemory([=](DataStorage& doc) { doc.AddINT32(DL_MemNum, number, true); }));
}

int Frame::SetMemoryStillModuleEnableMode(tag_ePresetStillEnables enable, bool on) {
    return ApplyCtrlSection(
        InMemory([=](DataStorage& doc) { AddEnable(doc, DL_MemSTILLSub, enable, DL_MemSTILL, on); }));
}

int Frame::SetMemoryCustModuleEnableMode(tag_ePresetCustEnables enable, bool on) {
    return ApplyCtrlSection(InMemory([=](DataStorage& doc) { AddEnable(doc, DL_MemCUSTSub, enable, DL_MemCUST, on); }));
}

int Frame::SetMemoryAUXRateModuleEnableMode(unsigned char aux, bool on) {
    return ApplyCtrlSection(InMemory([=](DataStorage& doc) { AddEnable(doc, DL_MemAUXSub, aux, DL_MemAUXRate, on); }));
}

int Frame::SetMemoryAUXSrcModuleEnableMode(unsigned char aux, bool on) {
    return ApplyCtrlSection(InMemory([=](DataStorage& doc) { AddEnable(doc, DL_MemAUXSub, aux, DL_MemAUX, on); }));
}

int Frame::SetMemoryHMEModuleEnableMode(tag_ePresetHMEEnables enable, unsigned char index, bool on) {
    // Only the one half M/E has register enables.
    if (index != 0)
        return SYS_OK;
    return ApplyCtrlSection(InMemory([=](DataStorage& doc) { AddEnable(doc, DL_MemPGMSub, enable, DL_MemPGM, on); }));
}

int Frame::SetMemoryFMEModuleEnableMode(tag_ePresetFMEEnables enable, unsigned char me, bool on) {
    const bool first = me == 0;
    return ApplyCtrlSection(InMemory([=](DataStorage& doc) {
        AddEnable(doc, first ? DL_MemME1Sub : DL_MemME2Sub, enable, first ? DL_MemME1 : DL_MemME2, on);
    }));
}

int Frame::SetMemoryDVEModuleEnableMode(tag_ePresetDVEEnables enable, const QString& text, bool on) {
    const std::string misc = text.toStdString();
    return ApplyCtrlSection(InMemory([&](DataStorage& doc) {
        AddEnable(doc, DL_MemDVESub, enable, DL_MemDVE, on);
        doc.AddStringAllowSpaces(DL_MemDVESubMisc, misc.c_str(), true);
    }));
}

int Frame::SetMemorySYSModuleEnableMode(tag_ePresetSYSEnables enable, const QString& text, bool on) {
    const std::string misc = text.toStdString();
    return ApplyCtrlSection(InMemory([&](DataStorage& doc) {
        AddEnable(doc, DL_MemSYSSub, enable, DL_MemSYS, on);
        doc.AddStringAllowSpaces(DL_MemSYSSubMisc, misc.c_str(), true);
    }));
}

// ----- Custom buttons: "CustomPanelTag" numbered by custom bus.

namespace {

template <class Fill> void InCustomBus(DataStorage& doc, unsigned bus, Fill&& fill) {
    doc.CreateAndSelectSection(DL_CustomPanelTag, bus, true);
    fill(doc);
    doc.UnSelectSection(DL_CustomPanelTag, bus);
}

void AddCustomEvent(DataStorage& doc, CustomMapTypeEnum type, int value) {
    doc.AddUINT32(DL_CustomEventType, U(type), true);
    doc.AddUINT32(DL_CustomEventValue, U(value), true);
}

// The transition functions whose handling sends several frame commands that must reach the frame together.
bool IsBatchedCustomEvent(CustomMapTypeEnum type, int value) {
    return type == CUSTOM_MAP_TRANSITION && (value == 0 || value == 1 || value == 8 || value == 9);
}

} // namespace

int Frame::SendCustomPanelRefresh(CustomBusEnum::Values bus, int button) {
    return ApplyCtrlSection([=](DataStorage& doc) {
        InCustomBus(doc, U(bus), [=](DataStorage& d) { d.AddINT32(DL_CustomBtnNum, button, true); });
    });
}

int Frame::SendCustomPanelRefresh(CustomMapTypeEnum type, int value) {
    return ApplyCtrlSection([=](DataStorage& doc) {
        for (unsigned bus = CustomBusEnum::FIRST; bus <= CustomBusEnum::LAST; ++bus)
            InCustomBus(doc, bus, [=](DataStorage& d) { AddCustomEvent(d, type, value); });
    });
}

int Frame::SendCustomButton(CustomBusEnum::Values bus, int button, CustomMapTypeEnum type, int value,
                            eButtonState state) {
    const auto apply = [&] {
        return ApplyCtrlSection([&](DataStorage& doc) {
            InCustomBus(doc, U(bus), [&](DataStorage& d) {
                d.AddINT32(DL_CustomBtnNum, button, true);
                AddCustomEvent(d, type, value);
                d.AddUINT32(DL_CustomBtnState, U(state), true);
            });
        });
    };
    // Without the handler no observer could send anything, so no batch is opened either.
    if (m_pCtrlHandler == nullptr || !IsBatchedCustomEvent(type, value))
        return apply();
    // The observers send while the document is applied; the batch collects what they send into one document.
    bool batched = false;
    int status = SYS_MISSING_IF;
    ViaFrameComm([&](FrameComm& link) {
        batched = true;
        link.StartNewXMLInternal();
        status = apply();
        return link.StopNewXMLInternal(false, 1500);
    });
    return batched ? status : apply();
}

// ----- Bus translations and output names: "BusTranslator" 0 (the other announcements are in Frame.cpp).

int Frame::BusAuxOutPvwNameChanged(SlotNumber slot, ModuleType module, unsigned char output, const std::string& name) {
    return BusAuxOutNameChanged(slot, module, output, name, false);
}

int Frame::BusColorBGChanged(int bucket) {
    return ApplyCtrlBusSection([=](DataStorage& doc) { doc.AddUINT32(DL_BusColorBGIndex, U(bucket), true); });
}

// ----- Aux and half M/E crosspoint maps.

int Frame::SetAUXOutMapMode(SlotNumber slot, ModuleType module, int output, eAuxBusOutputType type, bool on) {
    return ApplyCtrlSection([=](DataStorage& doc) {
        doc.AddUINT32(DL_Slot, U(slot), true);
        doc.AddUINT32(DL_SlotModuleType, U(module), true);
        doc.AddUINT32(DL_Output, U(output), true);
        doc.AddUINT32(DL_OutputType, U(type), true);
        doc.AddUINT32(DL_MapHMEBusEventType, on ? 1 : 0, true);
    });
}

int Frame::SetHMEMapMode(XPTInput input, ModuleType module, bool on) {
    return ApplyCtrlPanelSection(HALF_MIXER_PANEL, 0, [=](DataStorage& doc) {
        doc.AddUINT32(DL_MapHMEXPT, U(input), true);
        doc.AddUINT32(DL_SlotModuleType, U(module), true);
        doc.AddUINT32(DL_MapHMEBusEventType, on ? 1 : 0, true);
    });
}

// ----- Arm modes, lamps and the shown preview: the panel's "ME" or "HME" section.

int Frame::DSKButtonEvent(eButtonState state) {
    return ApplyCtrlPanelSection(HALF_MIXER_PANEL, 0,
                                 [=](DataStorage& doc) { doc.AddUINT32(DL_DSKButton, U(state), true); });
}

int Frame::DSKArmMode(int hme, Mode mode) {
    return ApplyCtrlPanelSection(HALF_MIXER_PANEL, hme,
                                 [=](DataStorage& doc) { doc.AddUINT32(DL_DSKARM, U(mode), true); });
}

int Frame::KeyArmMode(int me, int key, Mode mode) {
    return ApplyCtrlPanelSection(MIXER_PANEL, me, [=](DataStorage& doc) {
        doc.AddUINT32(KeyElement(key, DL_Key1ARM, DL_Key2ARM), U(mode), true);
    });
}

int Frame::KeyAllArmMode(ePanelType panel, int me, Mode first, Mode second) {
    return ApplyCtrlPanelSection(panel, me, [=](DataStorage& doc) {
        // The half M/E has the DSK as its only key.
        if (panel == HALF_MIXER_PANEL) {
            doc.AddUINT32(DL_DSKARM, U(first), true);
            return;
        }
        doc.AddUINT32(DL_Key1ARM, U(first), true);
        doc.AddUINT32(DL_Key2ARM, U(second), true);
    });
}

int Frame::BGArmModeNoUpdate(ePanelType panel, int me, bool on) {
    return ApplyCtrlPanelSection(panel, me,
                                 [=](DataStorage& doc) { doc.AddUINT32(DL_BGARMNoUpdate, on ? 1 : 0, true); });
}

int Frame::PVWBusLEDValue(ePanelType panel, int me, eLEDValue value) {
    return ApplyCtrlPanelSection(panel, me, [=](DataStorage& doc) { doc.AddUINT32(DL_PVWLED, U(value), true); });
}

int Frame::KeyAlphaBusLEDValue(ePanelType panel, int me, int key, eLEDValue value) {
    return ApplyCtrlPanelSection(
        panel, me, [=](DataStorage& doc) { doc.AddUINT32(KeyElement(key, DL_Key1ALED, DL_Key2ALED), U(value), true); });
}

int Frame::KeyFillBusLEDValue(ePanelType panel, int me, int key, eLEDValue value) {
    return ApplyCtrlPanelSection(
        panel, me, [=](DataStorage& doc) { doc.AddUINT32(KeyElement(key, DL_Key1FLED, DL_Key2FLED), U(value), true); });
}

int Frame::KeyPVWPGMLEDValue(ePanelType panel, int me, int key, bool on) {
    return ApplyCtrlPanelSection(panel, me, [=](DataStorage& doc) {
        doc.AddUINT32(KeyElement(key, DL_Key1PVWPGMLED, DL_Key2PVWPGMLED), on ? 1 : 0, true);
    });
}

int Frame::SetBusShowAlphaFillMode(ePanelType panel, int me, int key, bool on) {
    return ApplyCtrlPanelSection(panel, me, [=](DataStorage& doc) {
        doc.AddUINT32(KeyElement(key, DL_Key1BusType, DL_Key2BusType), on ? 1 : 0, true);
    });
}

int Frame::PreviewShownSource(ePanelType panel, int me, const sFrameInputStruct& source) {
    return ApplyCtrlPanelSection(panel, me, [&](DataStorage& doc) {
        doc.AddUINT32(DL_BGSrcType, U(source.srcType), true);
        switch (source.srcType) {
        case SRC_TYPE_XPT:
            doc.AddUINT32(DL_BGSrcXPT, U(source.xptInput), true);
            break;
        case SRC_TYPE_MATTE:
            // -1 is the custom colour given by Y, Cb and Cr.
            doc.AddINT32(DL_MatteSrc_307, source.matteSrc, true);
            doc.AddUINT32(DL_BGSrcMatteY, source.matteY, true);
            doc.AddUINT32(DL_BGSrcMatteCb, source.matteCb, true);
            doc.AddUINT32(DL_BGSrcMatteCr, source.matteCr, true);
            break;
        default: // a test pattern, and any type the panel knows no event for
            doc.AddUINT32(DL_BGSrcTP, U(source.testPattern), true);
            break;
        }
    });
}

int Frame::RecallEMEMSection(ePanelType panel, int me, short reg) {
    const auto fill = [reg](DataStorage& doc) { doc.AddINT16(DL_MemLoad, reg, true); };
    if (panel == HALF_MIXER_PANEL)
        return ApplyCtrlPanelSection(panel, 0, fill);
    if (panel == MIXER_PANEL)
        return ApplyCtrlPanelSection(panel, me, fill);
    // No other panel loads register parts of its own: the section stays empty and nobody hears of it.
    return ApplyCtrlSection([](DataStorage&) {});
}

int Frame::FrameConnection(const char* address, bool connected) {
    return ApplyCtrlSection([=](DataStorage& doc) {
        doc.AddUINT8(DL_FrameConnected, connected ? 1 : 0, true);
        doc.AddString(DL_FrameIP, address, true);
    });
}

// ----- Custom M/E modes and lock-outs.

int Frame::MECustomModeChanged(eDataLabel label, Mode mode) {
    // M/E 1's label goes to M/E 1's part; any other label is M/E 2's.
    auto* handler = dynamic_cast<CtrlHandler*>(m_pCtrlHandler.get());
    CtrlMEHandler* meHandler = handler == nullptr ? nullptr : handler->GetMEHandler(label == DL_CustomME1Mode ? 0 : 1);
    if (meHandler == nullptr)
        return SYS_MISSING_IF;
    tag_eSysErrors status = SYS_OK;
    XMLDataPugi document(nullptr, &status);
    if (status != SYS_OK)
        return status;
    // The M/E's own section at the top level: only that M/E hears of it, and tally is not involved.
    const auto instance = static_cast<unsigned>(meHandler->GetIndex());
    document.CreateAndSelectSection(DL_ME, instance, true);
    document.AddUINT8(label, static_cast<unsigned char>(mode), true);
    document.UnSelectSection(DL_ME, instance);
    return meHandler->ProcessXML(&document);
}

int Frame::PanelLockedOut(eDataLabel label, bool locked) {
    PanelHubIF* hub = GetPanelHub();
    if (hub == nullptr)
        return SYS_FAILURE;
    if (label == DL_ME1LockedOut)
        hub->SetMELockedOut(0, locked);
    else if (label == DL_ME2LockedOut)
        hub->SetMELockedOut(1, locked);
    else if (label == DL_PGMLockedOut)
        hub->SetPGMLockedOut(locked);
    return SYS_OK;
}
