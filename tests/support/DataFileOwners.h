#pragma once

// The program-wide owners of the data files take their paths on first use, which may have been an earlier test's data
// directory: this points every one of them at the data directory in use now and reads it, as a start of the program
// does.
#include "foundation/AllTransVars.h"
#include "foundation/AuxUserDefined.h"
#include "foundation/SystemVars.h"
#include "live/BusTranslator.h"
#include "model/ShotBoxVars.h"
#include "panel/CustomMap.h"
#include "panel/TallyMgr.h"

inline void AdoptDataDirectory() {
    GetBusTranslator()->Initialize(0, true);
    GetSystemVars()->ReadAfresh();
    GetShotBoxVars()->ReadAfresh();
    GetAllTransVars()->ReadAfresh();
    getCustomMaps()->ReadAfresh();
    getAuxUserDefined()->Load();
    GetTallyMgr()->Initialize(true);
}
