/*
 * Builds the input, window and video format of one connector around a single notify flag and
 * passes batch calls to the window.
 */
#include "live/UniversalInput.h"

// The address counts card and channel from one, while the children get them from zero: card 0,
// channel 1 is reported as 1 and 2 here but reaches the window as 0 and 1.
UniversalInput::UniversalInput(int card, InputSel selector, unsigned char channel, tag_eConnectorType connector,
                               UniversalInputSettings& settings, UniversalInputStatus& status, bool notify)
    : LiveEntity({selector, card + 1, channel + 1, connector}, LiveRules().Notify(notify)), m_rSettings(settings),
      m_input(card, INPUT_SEL_UNIVERSAL, channel, connector, settings.GetInputSettings(), status.GetInputStatus(),
              notify),
      m_pip(card, PIP_SEL_PARENT_UNIVERSAL_INPUT, channel, 0, connector, settings.GetPIPSettings(), notify) {
    m_videoFormat.Init(settings.GetVideoFormatSettings(), FORMAT_IMPL_UNIVERSAL_INPUT, MODULE_UNIVERSAL_INPUT,
                       static_cast<unsigned int>(card), channel, connector, notify);
}

int UniversalInput::StartChunk() {
    m_pip.StartChunk();
    return SYS_OK;
}

int UniversalInput::FinishChunk() {
    m_pip.FinishChunk();
    return SYS_OK;
}
