#pragma once

#include "foundation/Debug.h"
#include "live/DVEEffect.h"
#include "live/LiveEntity.h"
#include "model/DVEChannel.h"

#include <string>

class DVECard;

// The live DVE channel over records it does not own. Name and picture processing are reported at once, even when
// unchanged; the crosspoint output is held back and reported once when the card closes the batch. Events:
// "card|channel|value", counted from 1.
class DVEChannel : public DVEChannelSetIF,
                   public DVEChannelCmdIF,
                   public DVEChannelSetStatusIF,
                   public Debug,
                   public LiveEntity {
public:
    static constexpr eFrameListenerEvent kEventName = 201;
    static constexpr eFrameListenerEvent kEventXPTOutput = 202;
    static constexpr eFrameListenerEvent kEventMotionThreshold = 208;
    static constexpr eFrameListenerEvent kEventDeinterlacerType = 209;
    static constexpr eFrameListenerEvent kEventSharpness = 217;
    static constexpr eFrameListenerEvent kEventFlickerFilter = 218;

    // dveCard is the owning card, not owned.
    DVEChannel(int card, DVECard* dveCard, DVEChannelSettings& settings, DVEChannelStatus& status,
               unsigned char channel);
    DVEChannel(const DVEChannel&) = delete;
    DVEChannel& operator=(const DVEChannel&) = delete;

    // The immediate setters report whatever the record answered, and answer SYS_OK.
    int SetName(std::string value) override {
        return StoreAndNotify(&m_rSettings, &DVEChannelSetIF::SetName, value, kEventName, LiveReport::Always);
    }
    int SetSharpness(short value) override {
        return StoreAndNotify(&m_rSettings, &DVEChannelSetIF::SetSharpness, value, kEventSharpness, LiveReport::Always);
    }
    int SetFlickerFilter(short value) override {
        return StoreAndNotify(&m_rSettings, &DVEChannelSetIF::SetFlickerFilter, value, kEventFlickerFilter,
                              LiveReport::Always);
    }
    int SetMotionThreshold(short value) override {
        return StoreAndNotify(&m_rSettings, &DVEChannelSetIF::SetMotionThreshold, value, kEventMotionThreshold,
                              LiveReport::Always);
    }
    int SetDeinterlacerType(eDeinterlacerType value) override {
        return StoreAndNotify(&m_rSettings, &DVEChannelSetIF::SetDeinterlacerType, value, kEventDeinterlacerType,
                              LiveReport::Always);
    }
    int SetXPTOutput(XPTOutput value) override {
        return StoreAndMark(&m_rSettings, &DVEChannelSetIF::SetXPTOutput, value, m_bXPTOutputChanged);
    }
    DVEEffectSetIF* GetDVEEffectSetIF() override { return &m_DVEEffect; }
    DVEEffectCmdIF* GetDVEEffectCmdIF() override { return &m_DVEEffect; }
    DVEEffectSetStatusIF* GetDVEEffectSetStatusIF() override { return &m_DVEEffect; }

    // The live effect, for the observers that follow it.
    DVEEffect* GetDVEEffect() { return &m_DVEEffect; }

    // The effect's batch, then the channel's own report.
    int StartChunk();
    int FinishChunk();

private:
    [[maybe_unused]] DVECard* m_pDVECard;
    DVEChannelSettings& m_rSettings;
    [[maybe_unused]] DVEChannelStatus& m_rStatus;
    bool m_bXPTOutputChanged = false;
    DVEEffect m_DVEEffect;
};
