#pragma once

#include "foundation/PanelTypes.h"
#include "live/LiveEntity.h"
#include "live/Src.h"
#include "model/BG.h"

#include <memory>

// The live background over records it does not own. Its values are summarised once per batch by FinishChunk, with
// the panel kind and bank first; its two sources report themselves (event 59).
class BG : public BGSetIF, public LiveEntity, public BGCmdIF, public BGSetStatusIF {
public:
    static constexpr eFrameListenerEvent kEventArmMode = 313;
    static constexpr eFrameListenerEvent kEventPVWLastBtn = 314;
    static constexpr eFrameListenerEvent kEventPGMLastBtn = 315;

    BG(ePanelType panel, unsigned char me, BGSettings* settings, BGStatus* status);
    ~BG() override;
    BG(const BG&) = delete;
    BG& operator=(const BG&) = delete;

    int StartChunk();
    int FinishChunk();

    // The live sources, for the observers that follow them.
    Src* GetPSTSrc() { return m_pPSTSrc.get(); }
    Src* GetPGMSrc() { return m_pPGMSrc.get(); }

    int SetArmMode(Mode value) override {
        return StoreAndMark(m_pSettings, &BGSetIF::SetArmMode, value, m_bArmModeChanged);
    }
    int SetPVWLastBtn(int value) override {
        return StoreAndMark(m_pSettings, &BGSetIF::SetPVWLastBtn, value, m_bPVWLastBtnChanged);
    }
    int SetPGMLastBtn(int value) override {
        return StoreAndMark(m_pSettings, &BGSetIF::SetPGMLastBtn, value, m_bPGMLastBtnChanged);
    }
    SrcSetIF* GetPSTSrcSetIF() override { return m_pPSTSrc.get(); }
    SrcSetIF* GetPGMSrcSetIF() override { return m_pPGMSrc.get(); }

    SrcCmdIF* GetPSTSrcCmdIF() override { return m_pPSTSrc.get(); }
    SrcCmdIF* GetPGMSrcCmdIF() override { return m_pPGMSrc.get(); }

    SrcSetStatusIF* GetPSTSrcSetStatusIF() override { return m_pPSTSrc.get(); }
    SrcSetStatusIF* GetPGMSrcSetStatusIF() override { return m_pPGMSrc.get(); }

private:
    std::unique_ptr<Src> m_pPSTSrc;
    std::unique_ptr<Src> m_pPGMSrc;
    BGSettings* m_pSettings;
    // Held like every live object's records; nothing reads it yet.
    [[maybe_unused]] BGStatus* m_pStatus;
    bool m_bArmModeChanged = false;
    bool m_bPVWLastBtnChanged = false;
    bool m_bPGMLastBtnChanged = false;
};
