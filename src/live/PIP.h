#pragma once

#include "foundation/Debug.h"
#include "foundation/FrameEnums.h"
#include "live/DUZMask.h"
#include "live/LiveEntity.h"
#include "live/Rect.h"
#include "model/PIP.h"

// Who owns a picture-in-picture window; it chooses the window's event and post-check flag.
enum PIPSelParent : int {
    PIP_SEL_PARENT_UNIVERSAL_INPUT = 1,
    PIP_SEL_PARENT_KEYFRAME = 2,
    PIP_SEL_PARENT_UO_CHANNEL = 4,
};

// The live picture-in-picture window over a settings record it does not own. Its windows and mask store as they
// come; the whole geometry is reported once per batch, when the parent closes it. Every setter answers SYS_OK.
class PIP : public PIPSetIF, public PIPCmdIF, public PIPSetStatusIF, public Debug, public LiveEntity {
public:
    // Text: 1, panel + 1, first + 1, connector, then OWIN, IWIN and uncropped OWIN (hpos vpos hsize vsize each),
    // the mask's top bottom left right, the aspect-ratio type and the custom ratio. The key frame's and the output
    // channel's events carry second + 1 after the connector.
    static constexpr eFrameListenerEvent kEventUniversalInput = 116;
    static constexpr eFrameListenerEvent kEventKeyFrame = 117;
    static constexpr eFrameListenerEvent kEventUOChannel = 118;

    PIP(int panel, PIPSelParent parent, unsigned char first, unsigned char second, tag_eConnectorType connector,
        PIPSettings* settings, bool notify);
    PIP(const PIP&) = delete;
    PIP& operator=(const PIP&) = delete;

    int SetAspectRatioType(eAspectRatio value) override {
        return StoreAndMark(m_pSettings, &PIPSetIF::SetAspectRatioType, value, m_bAspectTypeChanged);
    }
    int SetCustomAspectRatio(float value) override {
        return StoreAndMark(m_pSettings, &PIPSetIF::SetCustomAspectRatio, value, m_bCustomRatioChanged);
    }

    RectSetIF* GetIWINRectSetIF() override { return &m_IWIN; }
    RectSetIF* GetOWINRectSetIF() override { return &m_OWIN; }
    RectSetIF* GetUncroppedOWINRectSetIF() override { return &m_UncroppedOWIN; }
    MaskSetIF* GetMaskSetIF() override { return &m_Mask; }
    RectCmdIF* GetIWINRectCmdIF() override { return &m_IWIN; }
    RectCmdIF* GetOWINRectCmdIF() override { return &m_OWIN; }
    RectCmdIF* GetUncroppedOWINRectCmdIF() override { return &m_UncroppedOWIN; }
    MaskCmdIF* GetMaskCmdIF() override { return &m_Mask; }
    RectSetStatusIF* GetIWINRectSetStatusIF() override { return &m_IWIN; }
    RectSetStatusIF* GetOWINRectSetStatusIF() override { return &m_OWIN; }
    RectSetStatusIF* GetUncroppedOWINRectSetStatusIF() override { return &m_UncroppedOWIN; }
    MaskSetStatusIF* GetMaskSetStatusIF() override { return &m_Mask; }

    // Called by the parent around its batch: the start clears the windows' and mask's flags, the finish reports
    // what the batch changed. Both answer SYS_OK.
    int StartChunk();
    int FinishChunk();

private:
    bool ChildrenChanged() const;

    PIPSelParent m_eParent;
    PIPSettings* m_pSettings;
    bool m_bAspectTypeChanged = false;
    bool m_bCustomRatioChanged = false;
    Rect m_IWIN;
    Rect m_OWIN;
    Rect m_UncroppedOWIN;
    DUZMask m_Mask;
};
