#include "live/PIP.h"

namespace {
// The selectors the rectangles report under; the mask always reports as a picture-in-picture part.
constexpr RectSel kSelIWIN = static_cast<RectSel>(1);
constexpr RectSel kSelOWIN = static_cast<RectSel>(2);
constexpr RectSel kSelUncroppedOWIN = static_cast<RectSel>(3);

template <class Child> Child* ChildOf(PIPSettings* settings, Child* (PIPSettings::*accessor)()) {
    return settings == nullptr ? nullptr : (settings->*accessor)();
}
} // namespace

PIP::PIP(int panel, PIPSelParent parent, unsigned char first, unsigned char second, tag_eConnectorType connector,
         PIPSettings* settings, bool notify)
    : m_iPanel(panel), m_eParent(parent), m_ucFirst(first), m_ucSecond(second), m_eConnector(connector),
      m_pSettings(settings), m_bNotify(notify),
      m_IWIN(panel, kSelIWIN, first, connector, ChildOf(settings, &PIPSettings::GetIWINRectSettings), notify),
      m_OWIN(panel, kSelOWIN, first, connector, ChildOf(settings, &PIPSettings::GetOWINRectSettings), notify),
      m_UncroppedOWIN(panel, kSelUncroppedOWIN, first, connector,
                      ChildOf(settings, &PIPSettings::GetUncroppedOWINRectSettings), notify),
      m_Mask(panel, RECT_SEL_PIP, first, connector, ChildOf(settings, &PIPSettings::GetMaskSettings), notify) {
    // A key frame's geometry is DVE state: every part of it raises the DVE post-check.
    if (parent == PIP_SEL_PARENT_KEYFRAME) {
        m_IWIN.SetSelector(RECT_SEL_PIP);
        m_OWIN.SetSelector(RECT_SEL_PIP);
        m_UncroppedOWIN.SetSelector(RECT_SEL_PIP);
    }
}

int PIP::SetAspectRatioType(eAspectRatio value) {
    if (m_pSettings != nullptr && m_pSettings->SetAspectRatioType(value) == SYS_OK) {
        SignalChange();
        m_bAspectTypeChanged = true;
    }
    return SYS_OK;
}

int PIP::SetCustomAspectRatio(float value) {
    if (m_pSettings != nullptr && m_pSettings->SetCustomAspectRatio(value) == SYS_OK) {
        SignalChange();
        m_bCustomRatioChanged = true;
    }
    return SYS_OK;
}

void PIP::SignalChange() {
    if (m_bNotify)
        SetPostCheck(true, m_eParent == PIP_SEL_PARENT_KEYFRAME ? eChunkDVE : eChunkGeneral);
}

int PIP::StartChunk() {
    m_IWIN.StartChunk();
    m_OWIN.StartChunk();
    m_UncroppedOWIN.StartChunk();
    m_Mask.StartChunk();
    return SYS_OK;
}

bool PIP::ChildrenChanged() const {
    return m_pSettings->GetIWINRectSettings()->AnythingSet() || m_pSettings->GetOWINRectSettings()->AnythingSet() ||
           m_pSettings->GetUncroppedOWINRectSettings()->AnythingSet() || m_pSettings->GetMaskSettings()->AnythingSet();
}

int PIP::FinishChunk() {
    if (m_pSettings == nullptr)
        return SYS_OK;
    if (!ChildrenChanged() && !m_bAspectTypeChanged && !m_bCustomRatioChanged)
        return SYS_OK;
    m_pSettings->GetIWINRectSettings()->UnSetAll();
    m_pSettings->GetOWINRectSettings()->UnSetAll();
    m_pSettings->GetUncroppedOWINRectSettings()->UnSetAll();
    m_pSettings->GetMaskSettings()->UnSetAll();
    m_bAspectTypeChanged = false;
    m_bCustomRatioChanged = false;
    if (!m_bNotify)
        return SYS_OK;

    const RectGetIF& owin = *m_pSettings->GetOWINRectGetIF();
    const RectGetIF& iwin = *m_pSettings->GetIWINRectGetIF();
    const RectGetIF& uncropped = *m_pSettings->GetUncroppedOWINRectGetIF();
    const MaskGetIF& mask = *m_pSettings->GetMaskGetIF();
    const int owinHSize = static_cast<int>(owin.GetHSize());
    const int owinVSize = static_cast<int>(owin.GetVSize());
    const int iwinHSize = static_cast<int>(iwin.GetHSize());
    const int iwinVSize = static_cast<int>(iwin.GetVSize());
    const int uncroppedHSize = static_cast<int>(uncropped.GetHSize());
    const int uncroppedVSize = static_cast<int>(uncropped.GetVSize());
    const double top = mask.GetTop();
    const double bottom = mask.GetBottom();
    const double left = mask.GetLeft();
    const double right = mask.GetRight();
    const int type = m_pSettings->GetAspectRatioType();
    const double custom = m_pSettings->GetCustomAspectRatio();

    switch (m_eParent) {
    case PIP_SEL_PARENT_UNIVERSAL_INPUT:
        UpdateObserversF(kEventUniversalInput, "%d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %f %f %f %f %d %f", 1,
                         m_iPanel + 1, m_ucFirst + 1, static_cast<int>(m_eConnector), owin.GetHPos(), owin.GetVPos(),
                         owinHSize, owinVSize, iwin.GetHPos(), iwin.GetVPos(), iwinHSize, iwinVSize,
                         uncropped.GetHPos(), uncropped.GetVPos(), uncroppedHSize, uncroppedVSize, top, bottom, left,
                         right, type, custom);
        break;
    case PIP_SEL_PARENT_KEYFRAME:
    case PIP_SEL_PARENT_UO_CHANNEL:
        UpdateObserversF(m_eParent == PIP_SEL_PARENT_KEYFRAME ? kEventKeyFrame : kEventUOChannel,
                         "%d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %f %f %f %f %d %f", 1, m_iPanel + 1,
                         m_ucFirst + 1, static_cast<int>(m_eConnector), m_ucSecond + 1, owin.GetHPos(), owin.GetVPos(),
                         owinHSize, owinVSize, iwin.GetHPos(), iwin.GetVPos(), iwinHSize, iwinVSize,
                         uncropped.GetHPos(), uncropped.GetVPos(), uncroppedHSize, uncroppedVSize, top, bottom, left,
                         right, type, custom);
        break;
    }
    return SYS_OK;
}
