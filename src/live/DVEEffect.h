#pragma once

#include "foundation/Debug.h"
#include "live/KeyFrame.h"
#include "live/LiveEntity.h"
#include "model/DVEEffect.h"

#include <array>
#include <memory>

class DVECard;

// The live effect of a DVE channel over records it does not own. Curve, time and freeze are reported at once; the
// position, the frame's ignore flag, the number of key frames, the active key frame and the arm mode are held back
// and reported once each when the channel closes the batch, with the value read back then. Events: card, channel,
// then the values, separated by blanks.
class DVEEffect : public DVEEffectSetIF,
                  public DVEEffectCmdIF,
                  public DVEEffectSetStatusIF,
                  public Debug,
                  public LiveEntity {
public:
    static constexpr eFrameListenerEvent kEventActiveKeyFrame = 203;
    static constexpr eFrameListenerEvent kEventTransCurve = 204;
    static constexpr eFrameListenerEvent kEventTransTime = 205;
    static constexpr eFrameListenerEvent kEventNumKeyFrames = 206;
    static constexpr eFrameListenerEvent kEventArmMode = 207;
    static constexpr eFrameListenerEvent kEventTransFreezeMode = 211;
    static constexpr eFrameListenerEvent kEventTransPos = 216;

    // dveCard is the owning card, not owned.
    DVEEffect(int card, DVECard* dveCard, DVEEffectSettings& settings, DVEEffectStatus& status, unsigned char channel);
    ~DVEEffect() override;
    DVEEffect(const DVEEffect&) = delete;
    DVEEffect& operator=(const DVEEffect&) = delete;

    // Starts both key frames' batches.
    int StartChunk() override;
    // Closes both key frames' batches, then reports what this batch held back.
    int FinishChunk();

    int SetTransFreezeMode(Mode value) override {
        return StoreAndNotify(&m_rSettings, &DVEEffectSetIF::SetTransFreezeMode, value, kEventTransFreezeMode);
    }
    int SetArmMode(Mode value) override {
        return StoreAndMark(&m_rSettings, &DVEEffectSetIF::SetArmMode, value, m_bArmChanged);
    }
    int SetTransPos(unsigned short value) override {
        return StoreAndMark(&m_rSettings, &DVEEffectSetIF::SetTransPos, value, m_bPositionChanged);
    }
    int SetTransCurve(TransCurve value) override {
        return StoreAndNotify(&m_rSettings, &DVEEffectSetIF::SetTransCurve, value, kEventTransCurve);
    }
    int SetTransTime(unsigned short value) override {
        return StoreAndNotify(&m_rSettings, &DVEEffectSetIF::SetTransTime, value, kEventTransTime);
    }
    int SetActiveKeyFrame(unsigned char value) override {
        return StoreAndMark(&m_rSettings, &DVEEffectSetIF::SetActiveKeyFrame, value, m_bActiveKeyFrameChanged);
    }
    int SetNumKeyFrames(unsigned char value) override {
        return StoreAndMark(&m_rSettings, &DVEEffectSetIF::SetNumKeyFrames, value, m_bNumKeyFramesChanged);
    }
    KeyFrameSetIF* GetKeyFrameSetIF(unsigned char index) override { return GetKeyFrame(index); }

    // The frame runs the moves.
    int AutoTrans() override { return 0; }
    int Trans(unsigned short) override { return 0; }
    int Cut() override { return 0; }
    KeyFrameCmdIF* GetKeyFrameCmdIF(unsigned char index) override { return GetKeyFrame(index); }

    // Stored without a report; answers SYS_OK.
    int SetAutoTransInProgress(unsigned char value) override;
    int SetIgnoreMETrans(unsigned char value) override {
        return StoreAndMark(&m_rStatus, &DVEEffectSetStatusIF::SetIgnoreMETrans, value, m_bIgnoreChanged);
    }
    KeyFrameSetStatusIF* GetKeyFrameSetStatusIF(unsigned char index) override { return GetKeyFrame(index); }

    // Key frames 0 and 1; none for any other index.
    KeyFrame* GetKeyFrame(unsigned char index) {
        return index < m_apKeyFrames.size() ? m_apKeyFrames[index].get() : nullptr;
    }
    DVECard* GetDVECard() const { return m_pDVECard; }

private:
    DVECard* m_pDVECard;
    DVEEffectSettings& m_rSettings;
    DVEEffectStatus& m_rStatus;
    std::array<std::unique_ptr<KeyFrame>, DVEEffectSettings::kKeyFrames> m_apKeyFrames;
    bool m_bPositionChanged = false;
    bool m_bIgnoreChanged = false;
    bool m_bNumKeyFramesChanged = false;
    bool m_bActiveKeyFrameChanged = false;
    bool m_bArmChanged = false;
};
