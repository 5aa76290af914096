#include "live/MVOutput.h"

// Builds the output's two children, which take panel and index in different argument orders; the
// index is narrowed to unsigned char, so 256 would reach them as 0.
MVOutput::MVOutput(unsigned short index, MVOutputSettings& settings, MVOutputStatus& status)
    : m_usIndex(index), m_pSettings(&settings), m_pStatus(&status),
      m_testPattern(settings.GetTestPatternSettings(), status.GetTestPatternStatus(), MVR_PANEL, 0,
                    static_cast<unsigned char>(index), TP_SEL_PARENT_MV_OUTPUT),
      m_rasterBox(settings.GetRasterBoxSettings(), status.GetRasterBoxStatus(), 0, static_cast<unsigned char>(index),
                  MVR_PANEL, TP_SEL_PARENT_MV_OUTPUT) {}
