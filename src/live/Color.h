#pragma once

#include "foundation/Debug.h"
#include "live/LiveEntity.h"
#include "model/Color.h"

// The colour of a parent entity (wipe edge, DVE border and shadow, multiviewer parts, test pattern). It stores into
// records it does not own and reports one event per batch, when its parent closes the batch. Without a settings
// record a setter answers SYS_NULL_ARGUMENT.
class Color : public ColorSetIF, public ColorCmdIF, public ColorSetStatusIF, public LiveEntity {
public:
    static constexpr eFrameListenerEvent kEventColor = 358;

    Color(eColorParent parent, ColorSettings* settings, ColorStatus* status, eColorClassCaller caller, int a, int b,
          int c, bool notify);

    int SetType(eColorType value) override { return StoreAndMark(m_pSettings, &ColorSetIF::SetType, value); }
    int SetY(unsigned short value) override { return StoreAndMark(m_pSettings, &ColorSetIF::SetY, value); }
    int SetCr(unsigned short value) override { return StoreAndMark(m_pSettings, &ColorSetIF::SetCr, value); }
    int SetCb(unsigned short value) override { return StoreAndMark(m_pSettings, &ColorSetIF::SetCb, value); }

    unsigned short GetY() const { return m_pSettings != nullptr ? m_pSettings->GetY() : 0; }
    unsigned short GetCr() const { return m_pSettings != nullptr ? m_pSettings->GetCr() : 0; }
    unsigned short GetCb() const { return m_pSettings != nullptr ? m_pSettings->GetCb() : 0; }

    // The owner's batch edges; the colour's own StartChunk and EndChunk stay the interface's.
    int CtrlStartChunk() { return 0; }
    int CtrlFinishChunk();

    // A test pattern's colour, or a silent one, keeps no batch mark: it never reports.
    void SignalChange() override;

private:
    ColorSettings* m_pSettings;
    [[maybe_unused]] ColorStatus* m_pStatus;
    eColorClassCaller m_eCaller;
    int m_iA;
    int m_iB;
    int m_iC;
};

// One of the frame's eleven colour buckets; the bucket collection closes its batch.
class ColorBucket : public ColorSetIF, public ColorCmdIF, public ColorSetStatusIF, public Debug, public LiveEntity {
public:
    static constexpr eFrameListenerEvent kEventColorBucket = 359;

    ColorBucket(ColorSettings& settings, ColorStatus& status, unsigned char bucket);

    int SetType(eColorType value) override { return StoreAndMark(m_pSettings, &ColorSetIF::SetType, value); }
    int SetY(unsigned short value) override { return StoreAndMark(m_pSettings, &ColorSetIF::SetY, value); }
    int SetCr(unsigned short value) override { return StoreAndMark(m_pSettings, &ColorSetIF::SetCr, value); }
    int SetCb(unsigned short value) override { return StoreAndMark(m_pSettings, &ColorSetIF::SetCb, value); }

    int CtrlStartChunk() { return 0; }
    int CtrlEndChunk();

    unsigned char GetBucket() const { return m_ucBucket; }

private:
    ColorSettings* m_pSettings;
    [[maybe_unused]] ColorStatus* m_pStatus;
    unsigned char m_ucBucket;
};
