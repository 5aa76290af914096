#pragma once

// Whether an output format can be used on an output converter card: on which connector, within the card's pixel
// clock, genlocked to the frame's native format; the connector states of a card drawing; a format's code in the
// output-format table; whether a format's timing was changed from its standard. The formats are named by their
// standard names; a name that is no standard format is usable nowhere. The GUI's cache (GetDUZData) gives the native
// format, the card types and each output's format.
#include "foundation/FrameEnums.h"

#include <QString>

class VideoFormatSettings;
class VideoFormatContainer;

// A card drawing's connectors (0 to 5) as these functions mark them; the GUI's card drawing implements it.
class FrameCardConnectorsIF {
public:
    enum ConnectorState : int {
        CONNECTOR_STATE_USABLE = 3, // the output's format is usable on the connector, or the output is not known
        CONNECTOR_STATE_UNUSABLE = 4,
    };
    virtual ~FrameCardConnectorsIF() = default;
    virtual void setConnectorState(int connector, ConnectorState state) = 0;
};

// One slot of the GUI's frame view: its slot number, whether its card is shown as available, and its card drawing
// (null when it has none).
class FrameSlotIF {
public:
    virtual ~FrameSlotIF() = default;
    virtual SlotNumber slotNumber() const = 0;
    virtual bool isCardAvailable() const = 0;
    virtual FrameCardConnectorsIF* cardDrawing() = 0;
};

// The output formats the frame offers, by name, with their frame output format codes (eFrameFormat); the row of code
// 34 ends the table. refClass: 0 standard definition, 1 the 23.98 and 24 Hz rows, 2 the others.
struct tag_sOutputFormatData {
    const char* name;
    int format;
    int refClass;
};
extern const tag_sOutputFormatData m_sOutputFormatData[];
constexpr int kOutputFormatTableEnd = 34;

// True when the format's number belongs to the frame-rate family of the native format number.
bool isFormatFrameRateAMultipleofNative(const VideoFormatSettings* format, eVidFNumber native);
bool isFormatCompatibleWithPixelClock(const VideoFormatSettings* format, float limitMHz);
// A standard format within the output converter's 165 MHz pixel clock.
bool isOutputFormatCompatibleWithUOC(const QString& name);
bool isOutputFormatGenlockabletoNative(const QString& name);
bool isUOCFormatValidForDVI(const QString& name);
bool isUOCFormatValidForSDI(const QString& name);
// The same, and the current timing is the standard timing of the name.
bool isUOCFormatValidForSDI(const QString& name, const VideoFormatContainer& current);
// SD progressive and computer formats always; others with a sync type above 2, or with their standard timing.
bool isUOCFormatValidForHD15(const QString& name, eHD15SyncType sync, const VideoFormatContainer& current);

// The state of one connector of output 1 or 2 of the output converter in a slot.
FrameCardConnectorsIF::ConnectorState GetUOCDviConnectorStateForFormat(SlotNumber slot, int output);
FrameCardConnectorsIF::ConnectorState GetUOCSdiConnectorStateForFormat(SlotNumber slot, int output);
FrameCardConnectorsIF::ConnectorState GetUOCHd15ConnectorStateForFormat(SlotNumber slot, int output);
// Marks the six connectors of an output converter's drawing: output 1 on connectors 0 (HD-15), 1 (DVI), 2 (SDI),
// output 2 on 5 (HD-15), 4 (DVI), 3 (SDI).
void SetUOCCardConnectorStatesForFormat(FrameSlotIF* slot);

bool isVideoFormatChanged(const VideoFormatSettings* format);
// The code of the output-format table row of that name (case-sensitive); 34 for none.
int getOutputFormatEnum(const QString& name);
