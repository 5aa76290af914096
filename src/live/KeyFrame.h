#pragma once

#include "foundation/Debug.h"
#include "live/Border.h"
#include "live/LiveEntity.h"
#include "live/PIP.h"
#include "live/Shadow.h"
#include "live/Src.h"
#include "live/VideoColor.h"
#include "model/KeyFrame.h"

// The live key frame of a DVE effect over records it does not own. Its own values are reported at once, even when
// unchanged ("card|channel|key frame|value", counted from 1, the opacity as "%5.2f"); it builds and owns its window,
// source, video colour, border and shadow, which report their own changes.
class KeyFrame : public KeyFrameSetIF,
                 public KeyFrameCmdIF,
                 public KeyFrameSetStatusIF,
                 public Debug,
                 public LiveEntity {
public:
    static constexpr eFrameListenerEvent kEventFreezeMode = 210;
    static constexpr eFrameListenerEvent kEventStrobeMode = 212;
    static constexpr eFrameListenerEvent kEventStrobeInterval = 213;
    static constexpr eFrameListenerEvent kEventDVEFlipMode = 214;
    static constexpr eFrameListenerEvent kEventOpacity = 215;

    KeyFrame(int card, KeyFrameSettings& settings, KeyFrameStatus& status, unsigned char channel,
             unsigned char keyFrame);
    KeyFrame(const KeyFrame&) = delete;
    KeyFrame& operator=(const KeyFrame&) = delete;

    // Every setter stores and reports, and answers SYS_OK whatever the record answered.
    int SetOpacity(float value) override {
        return StoreAndNotify(&m_rSettings, &KeyFrameSetIF::SetOpacity, value, kEventOpacity, LiveReport::Always);
    }
    int SetDVEFlipMode(eDVEFlipMode value) override {
        return StoreAndNotify(&m_rSettings, &KeyFrameSetIF::SetDVEFlipMode, value, kEventDVEFlipMode,
                              LiveReport::Always);
    }
    int SetStrobeMode(Mode value) override {
        return StoreAndNotify(&m_rSettings, &KeyFrameSetIF::SetStrobeMode, value, kEventStrobeMode, LiveReport::Always);
    }
    int SetStrobeInterval(unsigned short value) override {
        return StoreAndNotify(&m_rSettings, &KeyFrameSetIF::SetStrobeInterval, value, kEventStrobeInterval,
                              LiveReport::Always);
    }
    int SetFreezeMode(Mode value) override {
        return StoreAndNotify(&m_rSettings, &KeyFrameSetIF::SetFreezeMode, value, kEventFreezeMode, LiveReport::Always);
    }
    PIPSetIF* GetPIPSetIF() override { return &m_PIP; }
    SrcSetIF* GetSrcSetIF() override { return &m_Src; }
    VideoColorSetIF* GetVideoColorSetIF() override { return &m_VideoColor; }
    BorderSetIF* GetBorderSetIF() override { return &m_Border; }
    ShadowSetIF* GetShadowSetIF() override { return &m_Shadow; }

    // The frame resets a key frame; the controller has nothing to do.
    int Reset() override { return 0; }
    PIPCmdIF* GetPIPCmdIF() override { return &m_PIP; }
    SrcCmdIF* GetSrcCmdIF() override { return &m_Src; }
    VideoColorCmdIF* GetVideoColorCmdIF() override { return &m_VideoColor; }
    BorderCmdIF* GetBorderCmdIF() override { return &m_Border; }
    ShadowCmdIF* GetShadowCmdIF() override { return &m_Shadow; }

    PIPSetStatusIF* GetPIPSetStatusIF() override { return &m_PIP; }
    SrcSetStatusIF* GetSrcSetStatusIF() override { return &m_Src; }
    VideoColorSetStatusIF* GetVideoColorSetStatusIF() override { return &m_VideoColor; }
    BorderSetStatusIF* GetBorderSetStatusIF() override { return &m_Border; }
    ShadowSetStatusIF* GetShadowSetStatusIF() override { return &m_Shadow; }

    // The live children, for the observers that follow them.
    PIP* GetPIP() { return &m_PIP; }
    Src* GetSrc() { return &m_Src; }
    VideoColor* GetVideoColor() { return &m_VideoColor; }
    Border* GetBorder() { return &m_Border; }
    Shadow* GetShadow() { return &m_Shadow; }

    // The window's, source's, border's and shadow's batches, in that order; the video colour reports at once.
    int StartChunk();
    int FinishChunk();

private:
    KeyFrameSettings& m_rSettings;
    [[maybe_unused]] KeyFrameStatus& m_rStatus;
    PIP m_PIP;
    Src m_Src;
    VideoColor m_VideoColor;
    Border m_Border;
    Shadow m_Shadow;
};
