#pragma once

#include "live/Input.h"
#include "live/LiveEntity.h"
#include "live/PIP.h"
#include "live/VideoFormat.h"
#include "model/UniversalInput.h"

// The live universal input of one connector over records it does not own. Its processing setters report every
// store at once, whether or not the value changed;
// its input, window and video format are live objects of their own that it builds and owns.
class UniversalInput : public UniversalInputSetIF,
                       public UniversalInputCmdIF,
                       public UniversalInputSetStatusIF,
                       public LiveEntity {
public:
    // Text: selector, card + 1, channel + 1, connector, then the new value.
    static constexpr eFrameListenerEvent kEventAutoAcquireMode = 106;
    static constexpr eFrameListenerEvent kEventSharpness = 108;
    static constexpr eFrameListenerEvent kEventFlickerFilter = 109;
    static constexpr eFrameListenerEvent kEventPullDownDetection = 110;
    static constexpr eFrameListenerEvent kEventMotionThreshold = 111;
    static constexpr eFrameListenerEvent kEventDeinterlacerType = 112;

    // An input without notify stores alike but reports nothing, nor do its children.
    UniversalInput(int card, InputSel selector, unsigned char channel, tag_eConnectorType connector,
                   UniversalInputSettings& settings, UniversalInputStatus& status, bool notify);
    UniversalInput(const UniversalInput&) = delete;
    UniversalInput& operator=(const UniversalInput&) = delete;

    int SetAutoAcquireMode(Mode value) override {
        return StoreAndNotify(&m_rSettings, &UniversalInputSetIF::SetAutoAcquireMode, value, kEventAutoAcquireMode);
    }
    int SetSharpness(short value) override {
        return StoreAndNotify(&m_rSettings, &UniversalInputSetIF::SetSharpness, value, kEventSharpness);
    }
    int SetFlickerFilter(short value) override {
        return StoreAndNotify(&m_rSettings, &UniversalInputSetIF::SetFlickerFilter, value, kEventFlickerFilter);
    }
    int SetPullDownDetection(Mode value) override {
        return StoreAndNotify(&m_rSettings, &UniversalInputSetIF::SetPullDownDetection, value, kEventPullDownDetection);
    }
    int SetMotionThreshold(short value) override {
        return StoreAndNotify(&m_rSettings, &UniversalInputSetIF::SetMotionThreshold, value, kEventMotionThreshold);
    }
    int SetDeinterlacerType(eDeinterlacerType value) override {
        return StoreAndNotify(&m_rSettings, &UniversalInputSetIF::SetDeinterlacerType, value, kEventDeinterlacerType);
    }
    InputSetIF* GetInputSetIF() override { return &m_input; }
    PIPSetIF* GetPIPSetIF() override { return &m_pip; }
    VideoFormatSetIF* GetVideoFormatSetIF() override { return &m_videoFormat; }

    InputCmdIF* GetInputCmdIF() override { return &m_input; }
    PIPCmdIF* GetPIPCmdIF() override { return &m_pip; }
    VideoFormatCmdIF* GetVideoFormatCmdIF() override { return &m_videoFormat; }

    InputSetStatusIF* GetInputSetStatusIF() override { return &m_input; }
    PIPSetStatusIF* GetPIPSetStatusIF() override { return &m_pip; }
    VideoFormatSetStatusIF* GetVideoFormatSetStatusIF() override { return &m_videoFormat; }

    // Called by the connector around every message; only the window reports per batch. Both answer SYS_OK.
    int StartChunk();
    int FinishChunk();

    // The live children, for the observers that follow them.
    Input& GetInput() { return m_input; }
    PIP& GetPIP() { return m_pip; }
    VideoFormat& GetVideoFormat() { return m_videoFormat; }

private:
    UniversalInputSettings& m_rSettings;
    Input m_input;
    PIP m_pip;
    VideoFormat m_videoFormat;
};
