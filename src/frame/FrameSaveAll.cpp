// Operations on the whole system: saving every file that must survive a restart, and checking or imposing the aux,
// output and multiviewer set-up of the older Dalvex system (ZRV-5104), which this controller always presents.
#include "frame/Frame.h"

#include "foundation/AllTransVars.h"
#include "foundation/AuxUserDefined.h"
#include "foundation/Debug.h"
#include "foundation/FileSystemSync.h"
#include "foundation/GuiControl.h"
#include "foundation/PropertyNames.h"
#include "foundation/RemotePanelTranslatorIF.h"
#include "foundation/SystemVars.h"
#include "frame/FramePanelIF.h"
#include "frame/FrameRegistersIF.h"
#include "frame/SlotTranslation.h"
#include "link/FrameComm.h"
#include "model/ShotBoxVars.h"

#include <string>

namespace {
constexpr unsigned char kMEAuxBuses = BusTranslator::kMEAuxBuses;
// The output converters of the Dalvex layout, two channels each.
constexpr SlotNumber kDalvexUOCSlots[] = {static_cast<SlotNumber>(12), static_cast<SlotNumber>(13)};
constexpr unsigned char kUOCChannels = BusTranslator::kUOCChannels;
// Aux outputs 0 to 13 must sit on the M/E card or an output converter.
constexpr int kCheckedAuxOutputs = 14;
// Aux outputs 0 to 19 exist in the Dalvex layout; all take part in all-transitions.
constexpr int kDalvexAuxOutputs = 20;
constexpr eFrameFormat kDalvexOutputFormat = static_cast<eFrameFormat>(18); // "1920x1080p @59.94"
constexpr int kDalvexMVRLayout = 0;
constexpr unsigned char kDalvexMVRLayoutType = 8;
// Multiviewer windows 14 and 15 show these crosspoint inputs.
constexpr int kLabelledWindows[][2] = {{14, 9}, {15, 13}};

int CardIndex(SlotNumber slot) {
    return static_cast<int>(slot) - static_cast<int>(BusTranslator::kFirstOutputSlot);
}

// Keeps the last failure of a sequence in which every step runs.
void Note(int& result, int status) {
    if (status < 0)
        result = status;
}

void MapAux(BusTranslator& translator, int aux, ModuleType module, SlotNumber slot, unsigned short output,
            eAuxBusOutputType type) {
    CtrlAuxOutElement element;
    element.InitUsingModuleSlotOutIndex(module, slot, output, type);
    translator.SetAuxOutInfo(aux, element, true);
}

// The crosspoint source with its label, as a multiviewer window shows it.
CtrlBusElement LabelledCrosspoint(BusTranslator* translator, int crosspoint) {
    const auto input = static_cast<XPTInput>(crosspoint);
    std::string label;
    ModuleType module = MODULE_NONE;
    if (translator != nullptr) {
        translator->GetXPTLabel(input, label);
        unsigned char slot = 0;
        if (TranslateXPTToSlot(input, &slot) >= 0)
            module = translator->GetLastKnownModule(static_cast<SlotNumber>(slot));
    }
    CtrlBusElement element;
    element.InitToXPTInput(label, input, module);
    return element;
}
} // namespace

int Frame::DoSysSaveAll() {
    if (RefuseWhileRestoreAwaitsRestart())
        return SYS_WRONG_TYPE;
    GenericMutexLocker guard(m_Mutex);
    int result = SYS_OK;
    Note(result, SaveEMEM(nullptr));
    BusTranslator* translator = GetBusTranslator();
    Note(result, translator != nullptr ? translator->Save() : SYS_MISSING_IF);
    SystemVars* vars = GetSystemVars();
    Note(result, vars != nullptr ? vars->Save() : SYS_MISSING_IF);
    // Every setting the controller owns is written as it is in force, in the Dalvex setup too: the tally closures,
    // the custom maps and the remote-panel list are otherwise written only when their file is missing at start-up.
    ShotBoxVars* shotBox = GetShotBoxVars();
    Note(result, shotBox != nullptr ? shotBox->Save() : SYS_MISSING_IF);
    TallyMgrIF* tally = GetTallyMgrIF();
    Note(result, tally != nullptr ? tally->Save() : SYS_MISSING_IF);
    CustomMapsFileIF* maps = GetCustomMapsFileIF();
    Note(result, maps != nullptr ? maps->save() : SYS_MISSING_IF);
    // The remote-panel list's owner sits above the frame; without it (no remote-panel logic) there is nothing to keep.
    if (RemotePanelTranslatorIF* remote = getRemotePanelTranslator())
        Note(result, remote->saveRemotePanelsNV());
    // The selection in force, which a recall of a stored selection may have changed, is the one read at start-up. Its
    // failure is the save's, said as such.
    AllTransVars* transitions = GetAllTransVars();
    Note(result, transitions != nullptr ? transitions->SaveAllTrans(0, false) : SYS_MISSING_IF);
    AuxUserDefined* lists = getAuxUserDefined();
    Note(result, lists != nullptr ? lists->Save() : SYS_MISSING_IF);
    // Restoring the preview buttons at start-up is a convenience: its failure is not the save's.
    WritePanelStartupFile();
    SyncFileSystems();
    return result;
}

void Frame::SaveAllAndAnswer(const QString& device) {
    if (RefuseWhileRestoreAwaitsRestart())
        return;
    // The page says "saved" only for 0: a failure must not read as done.
    const int saved = DoSysSaveAll();
    SendToGUI(device, QString(prop::SystemState), saved == SYS_OK ? 0 : saved);
}

bool Frame::IsValidDalvexSetup() {
    const FrameState state = m_Status.GetFrameState();

    bool auxValid = true;
    if (BusTranslator* translator = GetBusTranslator()) {
        for (int aux = 0; aux < kCheckedAuxOutputs && auxValid; ++aux) {
            CtrlAuxOutElement output;
            translator->GetAuxOutInfo(aux, &output);
            const ModuleType module = output.IsAssigned() ? output.GetModuleType() : MODULE_NONE;
            auxValid = module == MODULE_ME || module == MODULE_UNIVERSAL_OUTPUT;
        }
    }

    // Before the frame is up its cards' settings are not known yet.
    if (static_cast<int>(state) == 0)
        return true;

    for (const SlotNumber slot : kDalvexUOCSlots) {
        UOCardSettings* card = m_Settings.GetUOCardSettings(static_cast<unsigned char>(CardIndex(slot)));
        for (unsigned char channel = 0; channel < kUOCChannels; ++channel) {
            UOChannelSettings* settings = card != nullptr ? card->GetUOChannelSettings(channel) : nullptr;
            if (settings == nullptr || settings->GetAuxMixerSettings()->GetMixerType() != AUX_MIXER_MIXER)
                return false;
        }
    }
    for (unsigned char bus = 0; bus < kMEAuxBuses; ++bus) {
        AUXSettings* aux = m_Settings.GetMECardSettings().GetAUXSettings(bus);
        if (aux == nullptr || aux->GetAuxMixerSettings()->GetMixerType() == AUX_MIXER_STANDARD)
            return false;
    }
    return auxValid;
}

int Frame::ProcessResetToDalvexSetupAll(eAuxMixerType mixer) {
    FrameComm* link = MainBuilders();
    if (link != nullptr)
        link->SetFrameOutputFormat(kDalvexOutputFormat);
    BusTranslator* translator = GetBusTranslator();
    if (translator != nullptr)
        translator->ResetData(true);

    if (link != nullptr && (mixer == AUX_MIXER_PGM_PVW || mixer == AUX_MIXER_MIXER)) {
        ProcessResetToDalvexSetupMEAUX(mixer, 0, 11);
        ProcessResetToDalvexSetupUOC(12);
        if (link->IsSocketOpen())
            link->SetMVRLayoutSetting(XML_TYPE_COMMAND, kDalvexMVRLayout, kDalvexMVRLayoutType);

        // Windows 0 to 5: every bus's program, or with mixers the program and preview of buses 0, 2 and 4.
        for (unsigned char window = 0; window < kMEAuxBuses; ++window) {
            const bool pairs = mixer == AUX_MIXER_MIXER;
            const unsigned bus = pairs ? window & ~1u : window;
            const bool program = !pairs || window % 2 == 0;
            SetupMVRPIP(window, MODULE_ME, kMECardSlot, bus, program, &m_Settings, link);
        }
        // Windows 6 to 9 the programs, 10 to 13 the previews of both channels of slots 12 and 13.
        unsigned char window = 6;
        for (const bool program : {true, false})
            for (const SlotNumber slot : kDalvexUOCSlots)
                for (unsigned channel = 0; channel < kUOCChannels; ++channel)
                    SetupMVRPIP(window++, MODULE_UNIVERSAL_OUTPUT, slot, channel, program, &m_Settings, link);

        if (link->IsSocketOpen()) {
            for (const auto& [pip, crosspoint] : kLabelledWindows) {
                const CtrlBusElement source = LabelledCrosspoint(translator, crosspoint);
                DebugPrintf("--name %s %d %d", source.GetLabel(), pip, crosspoint);
                link->SetMVR_UMDTextSetting(XML_TYPE_SETTINGS, pip, source.GetLabel(), MODE_OFF, nullptr);
                link->SetMVR_PIPSrcSetting(XML_TYPE_SETTINGS, pip, source.ToFrameInput(), nullptr);
            }
        }
    }

    if (AllTransVars* transitions = GetAllTransVars()) {
        tag_sAllTransData selection{};
        for (int aux = 0; aux < kDalvexAuxOutputs; ++aux)
            selection.aux[aux] = 1;
        transitions->ChooseCurrent(selection, true);
        transitions->SendCurrentToGUI();
    }
    return SYS_OK;
}

int Frame::ProcessResetToDalvexSetupMEAUX(eAuxMixerType mixer, unsigned char firstAux, unsigned char clearCount) {
    FrameComm* link = MainBuilders();
    BusTranslator* translator = GetBusTranslator();
    if (link == nullptr || translator == nullptr)
        return SYS_OK;

    CtrlAuxOutElement unassigned;
    unassigned.InitToUnassigned(true);
    for (int aux = 0; aux < clearCount; ++aux)
        translator->SetAuxOutInfo(aux, unassigned, true);

    // With mixers, the odd buses carry the preview of the even ones.
    const eAuxMixerType oddBuses = mixer == AUX_MIXER_MIXER ? AUX_MIXER_PGM_PVW : mixer;
    for (unsigned char bus = 0; bus < kMEAuxBuses; ++bus)
        link->SetAuxOutMixerType(DL_AuxMixerType, MODULE_ME, 0, bus, bus % 2 == 0 ? mixer : oddBuses);

    for (unsigned short bus = 0; bus < kMEAuxBuses; ++bus) {
        const int aux = firstAux + 2 * bus;
        MapAux(*translator, aux, MODULE_ME, kMECardSlot, bus, AUX_OUT_PGM);
        MapAux(*translator, aux + 1, MODULE_ME, kMECardSlot, bus, AUX_OUT_PVW);
    }
    return SYS_OK;
}

int Frame::ProcessResetToDalvexSetupUOC(unsigned char firstAux) {
    FrameComm* link = MainBuilders();
    if (link == nullptr)
        return SYS_OK;
    for (const SlotNumber slot : kDalvexUOCSlots)
        for (unsigned char channel = 0; channel < kUOCChannels; ++channel)
            link->SetAuxOutMixerType(DL_AuxMixerType, MODULE_UNIVERSAL_OUTPUT, CardIndex(slot), channel,
                                     AUX_MIXER_MIXER);

    BusTranslator* translator = GetBusTranslator();
    if (translator == nullptr)
        return SYS_OK;
    int aux = firstAux;
    for (const SlotNumber slot : kDalvexUOCSlots)
        for (unsigned short channel = 0; channel < kUOCChannels; ++channel) {
            MapAux(*translator, aux++, MODULE_UNIVERSAL_OUTPUT, slot, channel, AUX_OUT_PGM);
            MapAux(*translator, aux++, MODULE_UNIVERSAL_OUTPUT, slot, channel, AUX_OUT_PVW);
        }
    return SYS_OK;
}
