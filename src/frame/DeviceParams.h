#pragma once

#include "foundation/DataLabels.h"
#include "foundation/FrameEnums.h"
#include "foundation/XPTTranslation.h"

#include <QString>
#include <string>

class FrameSettings;
class FrameXMLData;

// The numeric device texts the GUI sends with a property, read with "%d" conversions:
//   input device   "module slot input connector" (input 1-based; connector 1 BNC, 2 HD15, 3 DVI)
//   output device  "module slot output"
//   DVE device     "module slot channel [keyFrame]" (1-based; key frame 1 when absent)

// Module type, slot, index and connector of an input device; -8999 for fewer than three numbers, which leaves the
// module type and connector unwritten (slot and index hold what was read). A missing connector is BNC.
int ConvertDeviceToParams(const QString& device, ModuleType* module, int* slot, int* index,
                          tag_eConnectorType* connector);
// Module type, slot and index of an output device; -8999 as above.
int ConvertOutputDeviceToParams(const QString& device, ModuleType* module, int* slot, int* index);
// The crosspoint input of an input device and the data label of its connector record (SDIConn, HD15Conn, DVIConn).
// An unknown connector gives HD15Conn and crosspoint -1, and with testConnector -9994. A slot without inputs leaves
// -1. meCardSource is cleared, then set for the M/E card's external key inputs. -9989 without a frame; -8999,
// logged and with nothing written, for fewer than three numbers.
int ConvertDeviceToXPT(const QString& device, bool testConnector, int* crosspoint, bool* meCardSource,
                       eDataLabel* connectorLabel);
// Universal input card index (slot - 3), 0-based input and connector label of an input device; -9994 for an
// unknown connector; -8999, logged and with nothing written, for fewer than three numbers.
int ConvertDeviceToUICNumber(const QString& device, int* card, int* input, eDataLabel* connectorLabel);
// Output card index (slot - 11) and 0-based channel of an output device. -8999, logged and with nothing written,
// for fewer than three numbers.
int ConvertDeviceToUOCIndex(const QString& device, int* card, int* channel);
// DVE card index (slot - 9), 0-based channel and 0-based key frame of a DVE device (key frame 0 when absent).
// -8999, logged and with nothing written, for fewer than three numbers.
int ConvertDeviceToDVEIndex(const QString& device, int* card, int* channel, int* keyFrame);

// The tally bus bit of a tally output device "slot output": slot 0 (aux outputs) gives output + 5, slot 8 (the M/E
// card) outputs 0, 1, 3, 4, 6, 7 give 0, 3, 1, 4, 2, 5. Anything else is reported and gives -9994.
int ConvertDeviceToTallyIndex(const QString& device, int* bit);

// Copies one DVE channel's effect and key frames onto another inside the settings (channels 0-1 of cards 0-1), with
// the motion threshold and deinterlacer; the target's name, sharpness, flicker filter and crosspoint output stay.
// Every field of the target effect is flagged.
void CopyDVESettings(int sourceCard, int sourceChannel, int targetCard, int targetChannel, FrameSettings* settings);
// Writes into the document the recall that copies M/E 1's transition and keyer settings onto M/E 2, for the M/E lock
// mode; M/E 2's keyers keep their own sources. The recall's status; -9989 without settings, frame or document.
int SyncME1ToME2Settings(FrameSettings* settings, FrameXMLData* document);
