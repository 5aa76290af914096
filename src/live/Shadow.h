#pragma once

#include "foundation/Debug.h"
#include "live/Color.h"
#include "live/LiveEntity.h"
#include "live/Rect.h"
#include "model/Shadow.h"

// The live shadow of a DVE key frame over records it does not own. Its own values are reported at once, even when
// unchanged; its rectangle, which reports nothing itself, is summarised once when the key frame closes the batch,
// and its colour reports itself then. Events carry the card, channel and key frame counted from 1.
class Shadow : public ShadowCmdIF, public ShadowSetIF, public ShadowSetStatusIF, public Debug, public LiveEntity {
public:
    static constexpr eFrameListenerEvent kEventEdgeWidth = 222;
    static constexpr eFrameListenerEvent kEventMode = 223;
    static constexpr eFrameListenerEvent kEventOpacity = 224;
    static constexpr eFrameListenerEvent kEventRect = 225;
    // The rectangle's parent kind: the DVE shadow.
    static constexpr RectSel kRectSelector = static_cast<RectSel>(4);

    Shadow(ShadowSettings& settings, ShadowStatus& status, unsigned char card, unsigned char channel,
           unsigned char keyFrame);
    Shadow(const Shadow&) = delete;
    Shadow& operator=(const Shadow&) = delete;

    RectCmdIF* GetRectCmdIF() override { return &m_Rect; }
    ColorCmdIF* GetShadowColorCmdIF() override { return &m_Color; }
    int SetShadowOpacity(float value) override {
        return StoreAndNotify(&m_rSettings, &ShadowSetIF::SetShadowOpacity, value, kEventOpacity);
    }
    int SetShadowMode(Mode value) override {
        return StoreAndNotify(&m_rSettings, &ShadowSetIF::SetShadowMode, value, kEventMode);
    }
    int SetShadowEdgeWidth(unsigned int value) override {
        return StoreAndNotify(&m_rSettings, &ShadowSetIF::SetShadowEdgeWidth, value, kEventEdgeWidth);
    }
    RectSetIF* GetRectSetIF() override { return &m_Rect; }
    ColorSetIF* GetShadowColorSetIF() override { return &m_Color; }
    RectSetStatusIF* GetRectSetStatusIF() override { return &m_Rect; }
    ColorSetStatusIF* GetShadowColorSetStatusIF() override { return &m_Color; }

    // The live colour, for the observers that follow it.
    Color* GetColor() { return &m_Color; }

    // The start clears the rectangle's flags, so that at the finish they name what the batch changed.
    int StartChunk();
    int FinishChunk();

private:
    ShadowSettings& m_rSettings;
    Rect m_Rect;
    Color m_Color;
};
