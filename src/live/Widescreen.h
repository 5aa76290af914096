#pragma once

#include "foundation/Debug.h"
#include "live/LiveEntity.h"
#include "model/Widescreen.h"

#include <string>

// The live widescreen over records it does not own. Every change the record accepts is reported at once: the name
// as "%d|%s" (index, name), the screens as the index and all six assigned flags, every other field as "%d %d" or
// "%d %f" (index, value).
class Widescreen : public WidescreenSetIF,
                   public WidescreenCmdIF,
                   public WidescreenSetStatusIF,
                   public LiveEntity,
                   public Debug {
public:
    static constexpr eFrameListenerEvent kEventName = 650;
    static constexpr eFrameListenerEvent kEventType = 651;
    static constexpr eFrameListenerEvent kEventScreenAssigned = 652;
    static constexpr eFrameListenerEvent kEventHOverlap = 653;
    static constexpr eFrameListenerEvent kEventVOverlap = 654;
    static constexpr eFrameListenerEvent kEventFeatherMode = 655;
    static constexpr eFrameListenerEvent kEventHGamma = 656;
    static constexpr eFrameListenerEvent kEventVGamma = 657;
    static constexpr eFrameListenerEvent kEventSourceHPos = 658;
    static constexpr eFrameListenerEvent kEventSourceVPos = 659;

    Widescreen(WidescreenSettings& settings, WidescreenStatus& status, int index);
    Widescreen(const Widescreen&) = delete;
    Widescreen& operator=(const Widescreen&) = delete;

    int SetName(std::string value) override {
        return StoreAndNotify(m_pSettings, &WidescreenSetIF::SetName, value, kEventName);
    }
    int SetType(eWidescreenType value) override {
        return StoreAndNotify(m_pSettings, &WidescreenSetIF::SetType, value, kEventType);
    }
    int SetScreenAssigned(unsigned char screen, bool value) override;
    int SetHOverlap(short value) override {
        return StoreAndNotify(m_pSettings, &WidescreenSetIF::SetHOverlap, value, kEventHOverlap);
    }
    int SetVOverlap(short value) override {
        return StoreAndNotify(m_pSettings, &WidescreenSetIF::SetVOverlap, value, kEventVOverlap);
    }
    int SetFeatherMode(Mode value) override {
        return StoreAndNotify(m_pSettings, &WidescreenSetIF::SetFeatherMode, value, kEventFeatherMode);
    }
    int SetHGamma(float value) override {
        return StoreAndNotify(m_pSettings, &WidescreenSetIF::SetHGamma, value, kEventHGamma);
    }
    int SetVGamma(float value) override {
        return StoreAndNotify(m_pSettings, &WidescreenSetIF::SetVGamma, value, kEventVGamma);
    }
    int SetSourceHPos(short value) override {
        return StoreAndNotify(m_pSettings, &WidescreenSetIF::SetSourceHPos, value, kEventSourceHPos);
    }
    int SetSourceVPos(short value) override {
        return StoreAndNotify(m_pSettings, &WidescreenSetIF::SetSourceVPos, value, kEventSourceVPos);
    }

    // The frame resets itself; the controller only acknowledges.
    int Reset() override { return 0; }

private:
    WidescreenSettings* m_pSettings;
    [[maybe_unused]] WidescreenStatus* m_pStatus;
};
