#pragma once

#include "foundation/FrameEnums.h"

#include <string>

class FrameSettings;
class FrameXMLData;

// The crosspoint input behind an M/E's clean-feed or program output and the M/E's label; 71 where there is none.
void TranslateMEToXPT(eME me, eCLNOut output, XPTInput* crosspoint, std::string* label);
// Copies one DVE channel's effect and key frames onto another inside the settings (channels 0-1 of cards 0-1).
void CopyDVESettings(int sourceCard, int sourceChannel, int targetCard, int targetChannel, FrameSettings* settings);
// Writes into the document the recall that copies M/E 1's transition and keyer settings onto M/E 2.
int SyncME1ToME2Settings(FrameSettings* settings, FrameXMLData* document);
