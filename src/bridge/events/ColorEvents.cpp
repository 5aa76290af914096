// Observer handlers: broadcast colours routed by owner to the wipe, DVE and multiviewer properties, the colour
// buckets, and the custom-panel events that only the remote panels follow (events 344-346, 358, 359).
#include "bridge/events/EventHelpers.h"

#include "foundation/Debug.h"
#include "foundation/PropertyNames.h"
#include "foundation/XPTTranslation.h"

namespace {

// Where a colour owner's change goes. A colour owner is its parent and its caller; device kinds say how the device
// is formed from the colour's three indices.
enum class ColorDevice { Fixed, DVEKeyFrame, MultiviewerWindow };

struct ColorRoute {
    int parent;
    int caller;
    const char* property;
    ColorDevice deviceKind;
    const char* device; // for Fixed
};

constexpr int kWipeParent = 0;
constexpr int kBorderParent = 10;
constexpr int kShadowParent = 11;
constexpr int kMultiviewerParent = 13;

constexpr ColorRoute kColorRoutes[] = {
    {kWipeParent, 1, prop::WP_EdgeColor, ColorDevice::Fixed, "M/E 1"},
    {kWipeParent, 3, prop::WP_EdgeColor, ColorDevice::Fixed, "M/E 2"},
    {kWipeParent, 5, prop::WP_EdgeColor, ColorDevice::Fixed, "PGM"},
    {kBorderParent, 7, prop::DVEB_BorderColor, ColorDevice::DVEKeyFrame, nullptr},
    {kShadowParent, 7, prop::DVEB_ShadowColor, ColorDevice::DVEKeyFrame, nullptr},
    {kMultiviewerParent, 8, prop::MVRC_Background, ColorDevice::Fixed, ""},
    {kMultiviewerParent, 9, prop::MVR_UMDBackground, ColorDevice::MultiviewerWindow, nullptr},
    {kMultiviewerParent, 11, prop::MVRC_BorderColor, ColorDevice::Fixed, ""},
    {kMultiviewerParent, 12, prop::MVRC_ClockBackground, ColorDevice::Fixed, ""},
    {kMultiviewerParent, 13, prop::MVRC_WSMarker, ColorDevice::Fixed, ""},
};

bool IsRoutedParent(int parent) {
    return parent == kWipeParent || parent == kBorderParent || parent == kShadowParent || parent == kMultiviewerParent;
}

// Text: parent, caller, Y, Cb, Cr, three indices, colour type.
int SendBroadcastColor(EventContext& context) {
    const auto fields = ReadIntFields<9>(context.rawText);
    if (!fields.Complete())
        return 0;
    const int parent = fields[0];
    const int caller = fields[1];
    if (!IsRoutedParent(parent)) {
        DebugPrintf("Disable unneeded broadcast Color for %d %d", parent, caller);
        return 0;
    }
    for (const ColorRoute& route : kColorRoutes) {
        if (route.parent != parent || route.caller != caller)
            continue;
        QString device;
        QString value = ColorLevelsText(fields[2], fields[3], fields[4]);
        switch (route.deviceKind) {
        case ColorDevice::Fixed:
            device = QString::fromLatin1(route.device);
            break;
        case ColorDevice::DVEKeyFrame:
            device = TranslateDVECardToString(static_cast<unsigned short>(fields[5]),
                                              static_cast<unsigned short>(fields[6]),
                                              static_cast<unsigned char>(fields[7]));
            break;
        case ColorDevice::MultiviewerWindow:
            // A window's title background is shown by its colour type; windows count from 1.
            device = QString::number(fields[5] + 1);
            value = QString::number(fields[8]);
            break;
        }
        SendChange(context, device, route.property, value);
        return 0;
    }
    return 0;
}

// Text: bucket, Y, Cb, Cr, colour type; the type does not go to the GUI.
int SendColorBucket(EventContext& context) {
    const auto fields = ReadIntFields<4>(context.rawText);
    if (!fields.Complete())
        return 0;
    SendChange(context, QString::number(fields[0]), prop::ColorBucket, ColorLevelsText(fields[1], fields[2], fields[3]));
    return 0;
}

// The custom panel's buttons are followed by the remote panels only; the dispatch hands these on.
int CustomPanelEvent(EventContext&) {
    return 0;
}

constexpr EventRow kColorRows[] = {
    {344, CustomPanelEvent},
    {345, CustomPanelEvent},
    {346, CustomPanelEvent},
    {358, SendBroadcastColor},
    {359, SendColorBucket},
};

} // namespace

std::span<const EventRow> ColorEvents() {
    return kColorRows;
}
