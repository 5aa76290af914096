/*
 * Turns a property's device text into card, channel and key-frame indexes through the device
 * parsers, taking a negative result as refusal.
 */
#include "frame/PropertyDevices.h"

#include "frame/DeviceParams.h"

bool ReadDVEDevice(const QString& device, DVEKeyFrameAddress* address) {
    return ConvertDeviceToDVEIndex(device, &address->card, &address->channel, &address->keyFrame) >= 0;
}

bool ReadOutputDevice(const QString& device, OutputChannelAddress* address) {
    return ConvertDeviceToUOCIndex(device, &address->card, &address->channel) >= 0;
}
