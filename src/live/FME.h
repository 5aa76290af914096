#pragma once

#include "live/BG.h"
#include "live/Key.h"
#include "live/LiveEntity.h"
#include "live/ME.h"
#include "model/FME.h"

#include <array>
#include <memory>

// The live full bank over records it does not own (both must be given). It builds and owns its two keyers, its
// background and its transition stage, all reporting as a full-bank panel with the bank's number; it reports
// nothing itself.
class FME : public FMESetIF, public FMECmdIF, public LiveEntity, public FMESetStatusIF {
public:
    FME(unsigned char me, FMESettings* settings, FMEStatus* status);
    ~FME() override;
    FME(const FME&) = delete;
    FME& operator=(const FME&) = delete;

    // Keyer 0, keyer 1, the background, then the transition stage.
    int StartChunk();
    int FinishChunk();

    unsigned char GetMENumber() const { return m_ucME; }

    // The live children, for the card and the observers that follow them; null for a keyer index other than 0, 1.
    Key* GetKey(int index) { return IsFMEKey(index) ? m_pKey[index].get() : nullptr; }
    BG* GetBG() { return m_pBG.get(); }
    ME* GetME() { return m_pME.get(); }

    KeySetIF* GetKeySetIF(int index) override { return GetKey(index); }
    BGSetIF* GetBGSetIF() override { return m_pBG.get(); }
    MESetIF* GetMESetIF() override { return m_pME.get(); }

    // The frame swaps the keyers.
    int KeySwap() override { return 0; }
    KeyCmdIF* GetKeyCmdIF(int index) override { return GetKey(index); }
    BGCmdIF* GetBGCmdIF() override { return m_pBG.get(); }
    MECmdIF* GetMECmdIF() override { return m_pME.get(); }

    KeySetStatusIF* GetKeySetStatusIF(int index) override { return GetKey(index); }
    BGSetStatusIF* GetBGSetStatusIF() override { return m_pBG.get(); }
    MESetStatusIF* GetMESetStatusIF() override { return m_pME.get(); }

private:
    unsigned char m_ucME;
    FMESettings* m_pSettings;
    FMEStatus* m_pStatus;
    std::array<std::unique_ptr<Key>, kFMEKeys> m_pKey;
    std::unique_ptr<BG> m_pBG;
    std::unique_ptr<ME> m_pME;
};
