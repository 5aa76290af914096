#pragma once

#include "foundation/Debug.h"
#include "foundation/FrameSubject.h"
#include "live/DVEEffect.h"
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
                   public FrameSubjectInterface {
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

    // The immediate setters answer 0 whatever the record answered.
    int SetName(std::string value) override;
    int SetSharpness(short value) override;
    int SetFlickerFilter(short value) override;
    int SetMotionThreshold(short value) override;
    int SetDeinterlacerType(eDeinterlacerType value) override;
    int SetXPTOutput(XPTOutput value) override;
    DVEEffectSetIF* GetDVEEffectSetIF() override { return &m_DVEEffect; }
    DVEEffectCmdIF* GetDVEEffectCmdIF() override { return &m_DVEEffect; }
    DVEEffectSetStatusIF* GetDVEEffectSetStatusIF() override { return &m_DVEEffect; }

    // The live effect, for the observers that follow it.
    DVEEffect* GetDVEEffect() { return &m_DVEEffect; }

    // The effect's batch, then the channel's own report.
    int StartChunk();
    int FinishChunk();

private:
    void SignalChange();
    void Report(eFrameListenerEvent event, int value);

    int m_iCard;
    DVECard* m_pDVECard;
    DVEChannelSettings& m_rSettings;
    [[maybe_unused]] DVEChannelStatus& m_rStatus;
    unsigned char m_ucChannel;
    bool m_bChanged = false;
    bool m_bXPTOutputChanged = false;
    DVEEffect m_DVEEffect;
};
