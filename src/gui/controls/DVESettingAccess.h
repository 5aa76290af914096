#pragma once

#include "foundation/FrameEnums.h"

#include <QString>
#include <QVariant>

class CardDVEChannelInfo;

// The DVE menu's knobs read a DVE key frame's or channel's setting from the GUI cache by property name and send a
// new value, absolute or as a step from the cached one, kept inside a range. Channels and key frames count from 1.

// The cached value, typed as the cache holds it; an invalid variant without a record or for a name not handled.
QVariant GetDVEGenericKFSetting(SlotNumber slot, unsigned short channel, unsigned char keyFrame,
                                const QString& property);
QVariant GetDVEColorSetting(SlotNumber slot, unsigned short channel, unsigned char keyFrame, const QString& property);

// Sends (DVE device, property, value) through the GUI bridge. A relative step needs the cached value: without it
// the step is refused and logged rather than sent as if it were the value.
void SendDVEGenericKFSetting(SlotNumber slot, unsigned short channel, unsigned char keyFrame, const QString& property,
                             const QVariant& value, const QVariant& minimum, const QVariant& maximum, bool relative);
void SendDVEColorSetting(SlotNumber slot, unsigned short channel, unsigned char keyFrame, const QString& property,
                         const QVariant& value, const QVariant& minimum, const QVariant& maximum, bool relative);

// Whether the channel's settings may be adjusted now: not while it is armed to follow an M/E transition whose
// position it does not ignore.
bool AllowDVEAdjustment(const CardDVEChannelInfo* channel);
