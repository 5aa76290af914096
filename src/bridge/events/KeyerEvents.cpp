// Observer handlers: keyer settings (events 321-324, 327, 330-343, 347, 348).
#include "bridge/events/EventHelpers.h"

#include "foundation/PropertyNames.h"
#include "frame/Frame.h"
#include "frame/FrameSettings.h"
#include "link/ControllerGlobals.h"
#include "link/FrameComm.h"
#include "model/DSK.h"
#include "model/FME.h"
#include "model/HME.h"
#include "model/Key.h"
#include "model/MECard.h"

namespace {

// Every keyer text begins with panel type, M/E index and key index.
enum KeyerField { kKeyerPanel, kKeyerME, kKeyerKey, kKeyerValue };

std::optional<QString> KeyerDevice(int panel, int me, int key) {
    return KeyDeviceString(panel, me, key);
}

// A keyer value the GUI takes as an integer.
template <const char* Property> int SendKeyerInt(EventContext& context) {
    const auto fields = ReadIntFields<4>(context.rawText);
    if (!fields.Complete())
        return 0;
    if (const auto device = KeyerDevice(fields[kKeyerPanel], fields[kKeyerME], fields[kKeyerKey]))
        SendChange(context, *device, Property, fields[kKeyerValue]);
    return 0;
}

// A fractional keyer value: the GUI shows it with two decimals whatever precision the sender used.
template <const char* Property> int SendKeyerDecimal(EventContext& context) {
    const auto fields = ReadFloatFields<4>(context.rawText);
    if (!fields.Complete())
        return 0;
    const auto device = KeyerDevice(static_cast<int>(fields[kKeyerPanel]), static_cast<int>(fields[kKeyerME]),
                                    static_cast<int>(fields[kKeyerKey]));
    if (device)
        SendChange(context, *device, Property, TwoDecimalText(fields[kKeyerValue]));
    return 0;
}

int SendChromaColor(EventContext& context) {
    const auto fields = ReadIntFields<6>(context.rawText);
    if (!fields.Complete())
        return 0;
    if (const auto device = KeyerDevice(fields[kKeyerPanel], fields[kKeyerME], fields[kKeyerKey]))
        SendChange(context, *device, prop::KY_ChromaColor,
                   ColorLevelsText(fields[3], fields[4], fields[5]));
    return 0;
}

// The settings of the keyer a text names: the DSK's key for the half M/E, else key (0 or 1) of M/E (0 or 1).
KeyGetIF* KeyerSettings(FrameSettings* settings, int panel, int me, int key) {
    if (settings == nullptr)
        return nullptr;
    MECardGetIF* card = settings->GetMECardGetIF();
    if (panel == HALF_MIXER_PANEL)
        return card->GetHMEGetIF()->GetDSKGetIF()->GetKeyGetIF();
    if (me < 0 || me > 1 || key < 0 || key > 1)
        return nullptr;
    return card->GetFMEGetIF(static_cast<unsigned char>(me))->GetKeyGetIF(key);
}

// Auto hue left on from before a connection would fight the operator's chroma key, so until the first full-state
// query is done a reported "on" is answered by switching it off, and the GUI hears nothing of it.
int SendChromaAutoHueMode(EventContext& context) {
    const auto fields = ReadIntFields<4>(context.rawText);
    if (!fields.Complete())
        return 0;
    const int panel = fields[kKeyerPanel];
    const auto device = KeyerDevice(panel, fields[kKeyerME], fields[kKeyerKey]);
    if (!device)
        return 0;
    const int mode = fields[kKeyerValue];
    if (mode == 1 && !IsInitialQueryStateDone()) {
        if (FrameComm* link = GetFrameComm()) {
            const bool dsk = panel == HALF_MIXER_PANEL;
            link->SetKeyChromaAutoHueMode(static_cast<ePanelType>(panel), dsk ? 0 : fields[kKeyerME],
                                          dsk ? 0 : fields[kKeyerKey], 0);
        }
        return 0;
    }
    SendChange(context, *device, prop::KY_ChromaAutoHueMode, mode);
    if (KeyGetIF* key = KeyerSettings(context.settings, panel, fields[kKeyerME], fields[kKeyerKey])) {
        int xMin = 0;
        int xMax = 0;
        int yMin = 0;
        int yMax = 0;
        // The frame knows its DVE windows and output format; without it the keyer's default picture is taken.
        if (context.frame != nullptr)
            GetCursorMinMax(key, context.frame->GetKeyCursorFrame(), xMin, xMax, yMin, yMax);
        else
            GetCursorMinMax(key, xMin, xMax, yMin, yMax);
        SendChange(context, *device, prop::KY_ChromaCursorMinMax,
                   QString::asprintf("%d %d %d %d", xMin, xMax, yMin, yMax));
    }
    return 0;
}

constexpr EventRow kKeyerRows[] = {
    {321, SendKeyerDecimal<prop::KY_Clip>},
    {322, SendKeyerDecimal<prop::KY_Gain>},
    {323, SendKeyerDecimal<prop::KY_Opacity>},
    {324, SendKeyerInt<prop::KY_Type>},
    {327, SendKeyerInt<prop::KY_PVWPGM_LED>},
    {330, SendChromaAutoHueMode},
    {331, SendKeyerInt<prop::KY_ChromaHue>},
    {332, SendKeyerInt<prop::KY_ChromaRamp>},
    {333, SendKeyerInt<prop::KY_ChromaClip>},
    {334, SendKeyerDecimal<prop::KY_ChromaOpacity>},
    {335, SendKeyerInt<prop::KY_SatGain>},
    {336, SendKeyerDecimal<prop::KY_SatClip>},
    {337, SendKeyerDecimal<prop::KY_SpillSuppression>},
    {338, SendKeyerDecimal<prop::KY_ShadowSuppression>},
    {339, SendKeyerDecimal<prop::KY_HighlightSuppression>},
    {340, SendKeyerDecimal<prop::KY_ChromaLuma>},
    {341, SendChromaColor},
    {342, SendKeyerInt<prop::KY_ChromaCursorX>},
    {343, SendKeyerInt<prop::KY_ChromaCursorY>},
    {347, SendKeyerInt<prop::KY_BusType>},
    {348, SendKeyerInt<prop::KY_FillType>},
};

} // namespace

std::span<const EventRow> KeyerEvents() {
    return kKeyerRows;
}
