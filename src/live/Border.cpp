/*
 * Sets up a DVE border and its colour under one shared address.
 */
#include "live/Border.h"

// Card 0, channel 1, key frame 2 is reported as 1, 2, 3, by border and colour alike. The status
// record only supplies the colour's part.
Border::Border(BorderSettings& settings, BorderStatus& status, unsigned char card, unsigned char channel,
               unsigned char keyFrame)
    : LiveEntity({card + 1, channel + 1, keyFrame + 1}), m_rSettings(settings),
      m_Color(COLOR_PARENT_DVE_BORDER, settings.GetBorderColorSettings(), status.GetBorderColorStatus(),
              COLOR_CALLER_DVE, card + 1, channel + 1, keyFrame + 1, true) {}
