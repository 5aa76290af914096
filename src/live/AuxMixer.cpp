/*
 * Sets up the live mixer of an aux output from pointers that it stores but does not own.
 */
#include "live/AuxMixer.h"

// Nothing is dereferenced here, so null records are accepted, as AUX passes them when it has none
// itself. The pointers must stay valid for as long as the mixer hands them out.
AuxMixer::AuxMixer(AuxMixerSettings* settings, AuxMixerStatus* status, ModuleType module, int cardInstance,
                   unsigned char output, Src* program, Src* preview, SrcSettings* programSettings,
                   SrcSettings* previewSettings, SrcStatus* programStatus, SrcStatus* previewStatus)
    : LiveEntity({module, cardInstance, output}), m_eModule(module), m_iCardInstance(cardInstance), m_ucOutput(output),
      m_pSettings(settings), m_pStatus(status), m_pProgram(program), m_pPreview(preview),
      m_pProgramSettings(programSettings), m_pPreviewSettings(previewSettings), m_pProgramStatus(programStatus),
      m_pPreviewStatus(previewStatus) {}
