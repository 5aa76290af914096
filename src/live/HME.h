#pragma once

#include "live/BG.h"
#include "live/DSK.h"
#include "live/FTB.h"
#include "live/LiveEntity.h"
#include "live/ME.h"
#include "model/HME.h"

#include <memory>

// The live half bank over records it does not own (both must be given). It builds and owns its fade to black, its
// downstream key, its background and its transition stage, all reporting as the half-bank panel, bank 0; it
// reports nothing itself.
class HME : public HMESetIF, public HMECmdIF, public LiveEntity, public HMESetStatusIF {
public:
    HME(HMESettings* settings, HMEStatus* status);
    ~HME() override;
    HME(const HME&) = delete;
    HME& operator=(const HME&) = delete;

    // The background, the downstream key, then the transition stage; fade to black reports at once and takes no
    // part.
    int StartChunk();
    int FinishChunk();

    unsigned char GetMENumber() const { return m_ucME; }

    // The live children, for the card and the observers that follow them.
    FTB* GetFTB() { return m_pFTB.get(); }
    DSK* GetDSK() { return m_pDSK.get(); }
    BG* GetBG() { return m_pBG.get(); }
    ME* GetME() { return m_pME.get(); }

    DSKSetIF* GetDSKSetIF() override { return m_pDSK.get(); }
    FTBSetIF* GetFTBSetIF() override { return m_pFTB.get(); }
    BGSetIF* GetBGSetIF() override { return m_pBG.get(); }
    MESetIF* GetMESetIF() override { return m_pME.get(); }

    DSKCmdIF* GetDSKCmdIF() override { return m_pDSK.get(); }
    FTBCmdIF* GetFTBCmdIF() override { return m_pFTB.get(); }
    BGCmdIF* GetBGCmdIF() override { return m_pBG.get(); }
    MECmdIF* GetMECmdIF() override { return m_pME.get(); }

    DSKSetStatusIF* GetDSKSetStatusIF() override { return m_pDSK.get(); }
    FTBSetStatusIF* GetFTBSetStatusIF() override { return m_pFTB.get(); }
    BGSetStatusIF* GetBGSetStatusIF() override { return m_pBG.get(); }
    MESetStatusIF* GetMESetStatusIF() override { return m_pME.get(); }

private:
    unsigned char m_ucME = 0;
    // Held like every live object's records; nothing reads these but the constructor's checks.
    [[maybe_unused]] HMESettings* m_pSettings;
    [[maybe_unused]] HMEStatus* m_pStatus;
    std::unique_ptr<FTB> m_pFTB;
    std::unique_ptr<DSK> m_pDSK;
    std::unique_ptr<BG> m_pBG;
    std::unique_ptr<ME> m_pME;
};
