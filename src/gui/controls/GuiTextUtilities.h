#pragma once

#include <QString>

// Text helpers of the GUI utilities that the controls need before those utilities exist here; the calls move to
// them when they land.
namespace GuiTextUtilities {
// The text broken into lines of at most eight characters, for button captions.
QString createWrappedTextFromEightCharString(const QString& text);
} // namespace GuiTextUtilities
