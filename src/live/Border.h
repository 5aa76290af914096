#pragma once

#include "foundation/Debug.h"
#include "live/Color.h"
#include "live/LiveEntity.h"
#include "model/Border.h"

// The live border of a DVE key frame over records it does not own. Its own values are reported at once, even when
// unchanged; its colour reports itself when the key frame closes the batch. Events carry the card, channel and key
// frame counted from 1, then the value.
class Border : public BorderCmdIF, public BorderSetIF, public BorderSetStatusIF, public Debug, public LiveEntity {
public:
    static constexpr eFrameListenerEvent kEventWidth = 219;
    static constexpr eFrameListenerEvent kEventType = 220;
    static constexpr eFrameListenerEvent kEventUnitType = 221;

    Border(BorderSettings& settings, BorderStatus& status, unsigned char card, unsigned char channel,
           unsigned char keyFrame);
    Border(const Border&) = delete;
    Border& operator=(const Border&) = delete;

    ColorCmdIF* GetBorderColorCmdIF() override { return &m_Color; }
    int SetBorderUnitType(eUnitType value) override {
        return StoreAndNotify(&m_rSettings, &BorderSetIF::SetBorderUnitType, value, kEventUnitType);
    }
    int SetBorderType(eBorderType value) override {
        return StoreAndNotify(&m_rSettings, &BorderSetIF::SetBorderType, value, kEventType);
    }
    int SetBorderWidth(float value) override {
        return StoreAndNotify(&m_rSettings, &BorderSetIF::SetBorderWidth, value, kEventWidth);
    }
    ColorSetIF* GetBorderColorSetIF() override { return &m_Color; }
    ColorSetStatusIF* GetBorderColorSetStatusIF() override { return &m_Color; }

    // The live colour, for the observers that follow it.
    Color* GetColor() { return &m_Color; }

    // The colour's batch, opened and closed by the key frame.
    int StartChunk() { return m_Color.CtrlStartChunk(); }
    int FinishChunk() { return m_Color.CtrlFinishChunk(); }

private:
    BorderSettings& m_rSettings;
    Color m_Color;
};
