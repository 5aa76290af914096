#include "live/UniversalInput.h"

UniversalInput::UniversalInput(int card, InputSel selector, unsigned char channel, tag_eConnectorType connector,
                               UniversalInputSettings& settings, UniversalInputStatus& status, bool notify)
    : m_iCard(card), m_eSelector(selector), m_ucChannel(channel), m_eConnector(connector), m_bNotify(notify),
      m_rSettings(settings), m_input(card, INPUT_SEL_UNIVERSAL, channel, connector, settings.GetInputSettings(),
                                     status.GetInputStatus(), notify),
      m_pip(card, PIP_SEL_PARENT_UNIVERSAL_INPUT, channel, 0, connector, settings.GetPIPSettings(), notify) {
    m_videoFormat.Init(settings.GetVideoFormatSettings(), FORMAT_IMPL_UNIVERSAL_INPUT, MODULE_UNIVERSAL_INPUT,
                       static_cast<unsigned int>(card), channel, connector, notify);
}

template <class T, class A>
int UniversalInput::Store(int (UniversalInputSetIF::*setter)(T), A value, eFrameListenerEvent event) {
    const int result = (static_cast<UniversalInputSetIF&>(m_rSettings).*setter)(value);
    if (result != SYS_OK)
        return result;
    // Reported on every store, whether or not the value changed.
    if (m_bNotify)
        UpdateObserversF(event, "%d %d %d %d %d", static_cast<int>(m_eSelector), m_iCard + 1, m_ucChannel + 1,
                         static_cast<int>(m_eConnector), static_cast<int>(value));
    return SYS_OK;
}

int UniversalInput::SetAutoAcquireMode(Mode value) {
    return Store(&UniversalInputSetIF::SetAutoAcquireMode, value, kEventAutoAcquireMode);
}

int UniversalInput::SetSharpness(short value) {
    return Store(&UniversalInputSetIF::SetSharpness, value, kEventSharpness);
}

int UniversalInput::SetFlickerFilter(short value) {
    return Store(&UniversalInputSetIF::SetFlickerFilter, value, kEventFlickerFilter);
}

int UniversalInput::SetPullDownDetection(Mode value) {
    return Store(&UniversalInputSetIF::SetPullDownDetection, value, kEventPullDownDetection);
}

int UniversalInput::SetMotionThreshold(short value) {
    return Store(&UniversalInputSetIF::SetMotionThreshold, value, kEventMotionThreshold);
}

int UniversalInput::SetDeinterlacerType(eDeinterlacerType value) {
    return Store(&UniversalInputSetIF::SetDeinterlacerType, value, kEventDeinterlacerType);
}

int UniversalInput::StartChunk() {
    m_pip.StartChunk();
    return SYS_OK;
}

int UniversalInput::FinishChunk() {
    m_pip.FinishChunk();
    return SYS_OK;
}
