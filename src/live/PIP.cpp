/*
 * Gathers the changes made to a window's rectangles, mask and aspect ratio during a batch and
 * sends them as one event. The change flags of the rectangles and mask sit in the settings record,
 * those of the aspect type and custom ratio in this object. FinishChunk tests both groups, clears
 * them and sends the whole geometry, changed or not. The parent kind given at construction decides
 * the address layout, the post-check and the event.
 */
#include "live/PIP.h"

namespace {
// The selectors the rectangles report under; the mask always reports as a picture-in-picture part.
constexpr RectSel kSelIWIN = static_cast<RectSel>(1);
constexpr RectSel kSelOWIN = static_cast<RectSel>(2);
constexpr RectSel kSelUncroppedOWIN = static_cast<RectSel>(3);

// Lets the constructor's initialisers ask for a child's record when the settings are null; the
// child is then built over null.
template <class Child> Child* ChildOf(PIPSettings* settings, Child* (PIPSettings::*accessor)()) {
    return settings == nullptr ? nullptr : (settings->*accessor)();
}

// The key frame's and the output channel's windows carry their second number after the connector.
EventAddress PIPAddress(int panel, PIPSelParent parent, unsigned char first, unsigned char second,
                        tag_eConnectorType connector) {
    // With panel 0, first 2 and second 1, a key frame gets 1, 1, 3, connector, 2, and a universal
    // input 1, 1, 3, connector.
    if (parent == PIP_SEL_PARENT_KEYFRAME || parent == PIP_SEL_PARENT_UO_CHANNEL)
        return {1, panel + 1, first + 1, connector, second + 1};
    return {1, panel + 1, first + 1, connector};
}
} // namespace

PIP::PIP(int panel, PIPSelParent parent, unsigned char first, unsigned char second, tag_eConnectorType connector,
         PIPSettings* settings, bool notify)
    : LiveEntity(PIPAddress(panel, parent, first, second, connector),
                 LiveRules()
                     .PostCheck(parent == PIP_SEL_PARENT_KEYFRAME ? eChunkDVE : eChunkGeneral)
                     .Notify(notify)
                     .AnswerOk()),
      m_eParent(parent), m_pSettings(settings),
      m_IWIN(panel, kSelIWIN, first, connector, ChildOf(settings, &PIPSettings::GetIWINRectSettings), notify),
      m_OWIN(panel, kSelOWIN, first, connector, ChildOf(settings, &PIPSettings::GetOWINRectSettings), notify),
      m_UncroppedOWIN(panel, kSelUncroppedOWIN, first, connector,
                      ChildOf(settings, &PIPSettings::GetUncroppedOWINRectSettings), notify),
      m_Mask(panel, RECT_SEL_PIP, first, connector, ChildOf(settings, &PIPSettings::GetMaskSettings), notify) {
    // A key frame's geometry is DVE state: every part of it raises the DVE post-check.
    if (parent == PIP_SEL_PARENT_KEYFRAME) {
        // The mask was built with this selector, so only the three rectangles need switching.
        m_IWIN.SetSelector(RECT_SEL_PIP);
        m_OWIN.SetSelector(RECT_SEL_PIP);
        m_UncroppedOWIN.SetSelector(RECT_SEL_PIP);
    }
}

// The two aspect flags are left alone here, so an aspect change marked before the batch opened is
// still reported at its finish.
int PIP::StartChunk() {
    m_IWIN.StartChunk();
    m_OWIN.StartChunk();
    m_UncroppedOWIN.StartChunk();
    m_Mask.StartChunk();
    return SYS_OK;
}

// Reads through the settings pointer untested; FinishChunk rules out null before calling.
bool PIP::ChildrenChanged() const {
    return m_pSettings->GetIWINRectSettings()->AnythingSet() || m_pSettings->GetOWINRectSettings()->AnythingSet() ||
           m_pSettings->GetUncroppedOWINRectSettings()->AnythingSet() || m_pSettings->GetMaskSettings()->AnythingSet();
}

int PIP::FinishChunk() {
    if (m_pSettings == nullptr)
        return SYS_OK;
    if (!ChildrenChanged() && !m_bAspectTypeChanged && !m_bCustomRatioChanged)
        return SYS_OK;
    // Cleared before the event is chosen, so a parent kind without an event also ends its batch
    // with no flags set, and a second finish with no new change sends nothing.
    m_pSettings->GetIWINRectSettings()->UnSetAll();
    m_pSettings->GetOWINRectSettings()->UnSetAll();
    m_pSettings->GetUncroppedOWINRectSettings()->UnSetAll();
    m_pSettings->GetMaskSettings()->UnSetAll();
    m_bAspectTypeChanged = false;
    m_bCustomRatioChanged = false;

    eFrameListenerEvent event = 0;
    switch (m_eParent) {
    case PIP_SEL_PARENT_UNIVERSAL_INPUT:
        event = kEventUniversalInput;
        break;
    case PIP_SEL_PARENT_KEYFRAME:
        event = kEventKeyFrame;
        break;
    case PIP_SEL_PARENT_UO_CHANNEL:
        event = kEventUOChannel;
        break;
    default:
        return SYS_OK;
    }
    // Read at the finish, so a value set several times in one batch is sent once, as it last
    // stood.
    const RectGetIF& owin = *m_pSettings->GetOWINRectGetIF();
    const RectGetIF& iwin = *m_pSettings->GetIWINRectGetIF();
    const RectGetIF& uncropped = *m_pSettings->GetUncroppedOWINRectGetIF();
    const MaskGetIF& mask = *m_pSettings->GetMaskGetIF();
    // The argument order is the text layout described at the event constants, with OWIN ahead of
    // IWIN; moving one changes the message of all three events.
    Notify(event, owin.GetHPos(), owin.GetVPos(), owin.GetHSize(), owin.GetVSize(), iwin.GetHPos(), iwin.GetVPos(),
           iwin.GetHSize(), iwin.GetVSize(), uncropped.GetHPos(), uncropped.GetVPos(), uncropped.GetHSize(),
           uncropped.GetVSize(), mask.GetTop(), mask.GetBottom(), mask.GetLeft(), mask.GetRight(),
           m_pSettings->GetAspectRatioType(), m_pSettings->GetCustomAspectRatio());
    return SYS_OK;
}
