#pragma once

#include "gui/controls/CMaskWrapperScaled.h"
#include "gui/controls/CardInputInfo.h"

#include <QStringList>

// Window texts applied to the mask wrappers of the input, DVE and output-card caches. A window text holds at least
// 18 fields: output, input and uncropped output window (position and size each), the four mask edges, the output
// window's aspect ratio in thousandths (0 custom) and as a number. A native input's text holds exactly four.

// A universal connector's window. False for a short text, and when the wrapper is not yet initialised and the
// connector's format gives no default window: such a format is not usable, so the text is not taken.
bool SetInputWindow(CardConnectorInfoUIC* connector, QStringList& fields, VideoFormatContainer& outputFormat,
                    tag_eConnectorType connectorType);
// A native connector's window: exactly four fields; the first initialises the wrapper at the output active size.
bool SetInputWindow(CardConnectorInfoNIC* connector, QStringList& fields, VideoFormatContainer& outputFormat,
                    tag_eConnectorType connectorType);
// Re-derives a universal connector's input active area after its format changed. Always true.
bool SetInputActive(CardConnectorInfoUIC* connector, VideoFormatContainer& outputFormat);
// Applies a window text to a working wrapper and its copy. Clears `changed` when nothing is to be passed on.
bool UpdateWindowProperty(QStringList& fields, CMaskWrapperScaled& working, CMaskWrapperScaled& copy,
                          VideoFormatContainer& inputFormat, VideoFormatContainer& outputFormat, bool& changed);
// The aspect code of a window text: field 16, or field 17 x 1000 rounded when field 16 is 0.
unsigned int WindowTextAspectCode(const QStringList& fields);
