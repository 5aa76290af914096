// The GUI's property getter: a value by the same (device, property) pair the GUI sets it with, or a push of a group
// of values to the GUI.
#include "frame/Frame.h"

#include "foundation/Debug.h"

void Frame::GetValue(QString device, QString property, QVariant*) {
    DebugPrintf("Frame::GetValue %s | %s ignored!", property.toStdString().c_str(), device.toStdString().c_str());
}
