#pragma once

#include <QString>

// The DVE key frame or output channel that a property's device text names, as the device parsers read it. A text the
// parser refuses (too few numbers) names nothing: the property does nothing, and reports nothing of its own, rather
// than address whatever indexes such a text would leave behind.
struct DVEKeyFrameAddress {
    int card = 0;
    int channel = 0;
    int keyFrame = 0;
};
struct OutputChannelAddress {
    int card = 0;
    int channel = 0;
};

bool ReadDVEDevice(const QString& device, DVEKeyFrameAddress* address);
bool ReadOutputDevice(const QString& device, OutputChannelAddress* address);
