#include "live/AuxMixer.h"

AuxMixer::AuxMixer(AuxMixerSettings* settings, AuxMixerStatus* status, ModuleType module, int cardInstance,
                   unsigned char output, Src* program, Src* preview, SrcSettings* programSettings,
                   SrcSettings* previewSettings, SrcStatus* programStatus, SrcStatus* previewStatus)
    : m_eModule(module), m_iCardInstance(cardInstance), m_ucOutput(output), m_pSettings(settings), m_pStatus(status),
      m_pProgram(program), m_pPreview(preview), m_pProgramSettings(programSettings),
      m_pPreviewSettings(previewSettings), m_pProgramStatus(programStatus), m_pPreviewStatus(previewStatus) {}

void AuxMixer::Send(eFrameListenerEvent event, int value) {
    UpdateObserversF(event, "%d %d %d %d", m_eModule, m_iCardInstance, m_ucOutput, value);
}

int AuxMixer::SetMixerType(eAuxMixerType value) {
    if (m_pSettings == nullptr)
        return SYS_MISSING_IF;
    const int result = m_pSettings->SetMixerType(value);
    if (result == SYS_OK)
        Send(kEventMixerType, value);
    return result;
}

int AuxMixer::SetTransTime(unsigned short value) {
    if (m_pSettings == nullptr)
        return SYS_MISSING_IF;
    const int result = m_pSettings->SetTransTime(value);
    if (result == SYS_OK)
        Send(kEventTransTime, value);
    return result;
}

int AuxMixer::SetAutoTransInProgress(unsigned char value) {
    if (m_pStatus != nullptr)
        m_pStatus->SetAutoTransInProgress(value);
    Send(kEventAutoTransInProgress, value);
    return 0;
}
