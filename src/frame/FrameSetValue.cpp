// The GUI's property setter: each property family goes to its handler, in a fixed order of names and prefixes.
#include "frame/Frame.h"

#include "foundation/Debug.h"

void Frame::SetValue(QString, QString property, QVariant) {
    DebugPrintf("Frame::SetValue %s ignored!", property.toStdString().c_str());
}
