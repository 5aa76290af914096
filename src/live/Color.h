#pragma once

#include "foundation/Debug.h"
#include "foundation/FrameSubject.h"
#include "model/Color.h"

// The colour of a parent entity (wipe edge, DVE border and shadow, multiviewer parts, test pattern). It stores into
// records it does not own and reports one event per batch, when its parent closes the batch.
class Color : public ColorSetIF, public ColorCmdIF, public ColorSetStatusIF, public FrameSubjectInterface {
public:
    static constexpr eFrameListenerEvent kEventColor = 358;

    Color(eColorParent parent, ColorSettings* settings, ColorStatus* status, eColorClassCaller caller, int a, int b,
          int c, bool notify);

    int SetType(eColorType value) override;
    int SetY(unsigned short value) override;
    int SetCr(unsigned short value) override;
    int SetCb(unsigned short value) override;

    unsigned short GetY() const { return m_pSettings != nullptr ? m_pSettings->GetY() : 0; }
    unsigned short GetCr() const { return m_pSettings != nullptr ? m_pSettings->GetCr() : 0; }
    unsigned short GetCb() const { return m_pSettings != nullptr ? m_pSettings->GetCb() : 0; }

    // The owner's batch edges; the colour's own StartChunk and EndChunk stay the interface's.
    int CtrlStartChunk() { return 0; }
    int CtrlFinishChunk();

    bool IsChanged() const { return m_bChanged; }
    void ClearChanged() { m_bChanged = false; }

private:
    template <class T> int Forward(int (ColorSetIF::*setter)(T), T value);
    void SignalChange();

    ColorSettings* m_pSettings;
    ColorStatus* m_pStatus;
    eColorParent m_eParent;
    eColorClassCaller m_eCaller;
    int m_iA;
    int m_iB;
    int m_iC;
    bool m_bNotify;
    bool m_bChanged = false;
};

// One of the frame's eleven colour buckets; the bucket collection closes its batch.
class ColorBucket : public ColorSetIF,
                    public ColorCmdIF,
                    public ColorSetStatusIF,
                    public Debug,
                    public FrameSubjectInterface {
public:
    static constexpr eFrameListenerEvent kEventColorBucket = 359;

    ColorBucket(ColorSettings& settings, ColorStatus& status, unsigned char bucket);

    int SetType(eColorType value) override;
    int SetY(unsigned short value) override;
    int SetCr(unsigned short value) override;
    int SetCb(unsigned short value) override;

    int CtrlStartChunk() { return 0; }
    int CtrlEndChunk();

    unsigned char GetBucket() const { return m_ucBucket; }
    bool IsChanged() const { return m_bChanged; }

private:
    template <class T> int Forward(int (ColorSetIF::*setter)(T), T value);
    void SignalChange();

    ColorSettings* m_pSettings;
    ColorStatus* m_pStatus;
    unsigned char m_ucBucket;
    bool m_bChanged = false;
};
