// The panel folder's answers to what the frame and the memory registers below it ask of it (frame/FramePanelIF.h,
// frame/FrameRegistersIF.h, memory/MemoryPanelIF.h, memory/CustomMapRecords.h): the program's objects, each through
// its own accessor, and the panel's start-up file, which the frame's save-all writes.
#include "frame/FramePanelIF.h"

#include "foundation/NVMgr.h"
#include "foundation/ProgramPath.h"
#include "frame/FrameRegistersIF.h"
#include "link/ControllerGlobals.h"
#include "live/BusTranslator.h"
#include "memory/CtrlMemSettings.h"
#include "memory/CustomMapRecords.h"
#include "memory/MemoryPanelIF.h"
#include "panel/CtrlMain.h"
#include "panel/CustomMap.h"
#include "panel/CustomTranslator.h"
#include "panel/Diagnostics.h"
#include "panel/HWPanel.h"
#include "panel/TallyMgr.h"

#include <memory>

PanelHubIF* GetPanelHub() {
    return GetCtrlMainMgr();
}

MemoryPanelHubIF* GetMemoryPanelHub() {
    return GetCtrlMainMgr();
}

HWPanelIF* GetHWPanelIF() {
    return GetHWPanel();
}

DiagnosticsIF* GetDiagnosticsIF() {
    return GetDiagnostics();
}

TallyMgrIF* GetTallyMgrIF() {
    return GetTallyMgr();
}

CustomButtonsIF* GetCustomButtonsIF() {
    return GetCustomTranslator();
}

CustomMapsFileIF* GetCustomMapsFileIF() {
    return getCustomMaps();
}

CustomMapsRecordIF* GetCustomMapsRecordIF() {
    return getCustomMaps();
}

int CustomMapBusRecordToXML(DataStorage* store, int bus, const CustomMapBusData& data,
                            const CustomMapNameTables& tables) {
    return CustomMap::CtrlMemCustomMapBusRecordToXML(store, bus, data, tables);
}

TallySetupIF* GetLiveTallySetup() {
    return GetTallyMgr();
}

std::unique_ptr<TallySetupIF> MakeTallySetup() {
    return std::make_unique<TallyMgr>();
}

void WritePanelStartupFile() {
    CtrlMemSettings startup(GetBusTranslator(), GetTallyMgr());
    startup.UnSetAll();
    startup.SetHMESettings(HME_MEM_PST, true);
    for (unsigned char me = 0; me < 2; ++me)
        startup.SetFMESettings(FME_MEM_PST, me, true);
    startup.ToXMLFile(GetProgramExecPath() + GetRawFilePath() + "/CtrlMemStartup.txt", true);
}
