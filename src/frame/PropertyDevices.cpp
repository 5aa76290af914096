#include "frame/PropertyDevices.h"

#include "foundation/Debug.h"
#include "frame/DeviceParams.h"

bool ReadDVEDevice(const QString& property, const QString& device, DVEKeyFrameAddress* address) {
    if (ConvertDeviceToDVEIndex(device, &address->card, &address->channel, &address->keyFrame) >= 0)
        return true;
    ErrorPrintf("Frame::SetValue %s: device '%s' names no DVE key frame", property.toStdString().c_str(),
                device.toStdString().c_str());
    return false;
}

bool ReadOutputDevice(const QString& property, const QString& device, OutputChannelAddress* address) {
    if (ConvertDeviceToUOCIndex(device, &address->card, &address->channel) >= 0)
        return true;
    ErrorPrintf("Frame::SetValue %s: device '%s' names no output channel", property.toStdString().c_str(),
                device.toStdString().c_str());
    return false;
}
