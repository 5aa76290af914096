#pragma once

#include "foundation/Debug.h"
#include "foundation/FrameSubject.h"
#include "model/Widescreen.h"

#include <string>

// The live widescreen over records it does not own. Every change the record accepts is reported at once: the name
// as "%d|%s" (index, name), the screens as the index and all six assigned flags, every other field as "%d %d" or
// "%d %f" (index, value).
class Widescreen : public WidescreenSetIF,
                   public WidescreenCmdIF,
                   public WidescreenSetStatusIF,
                   public FrameSubjectInterface,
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

    int SetName(std::string value) override;
    int SetType(eWidescreenType value) override;
    int SetScreenAssigned(unsigned char screen, bool value) override;
    int SetHOverlap(short value) override;
    int SetVOverlap(short value) override;
    int SetFeatherMode(Mode value) override;
    int SetHGamma(float value) override;
    int SetVGamma(float value) override;
    int SetSourceHPos(short value) override;
    int SetSourceVPos(short value) override;

    // The frame resets itself; the controller only acknowledges.
    int Reset() override { return 0; }

private:
    template <class T> int Store(int (WidescreenSetIF::*setter)(T), T value, eFrameListenerEvent event);

    WidescreenSettings* m_pSettings;
    [[maybe_unused]] WidescreenStatus* m_pStatus;
    int m_iIndex;
};
