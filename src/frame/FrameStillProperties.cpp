#include "frame/Frame.h"

void Frame::HandleStillSetValues(QString, QString, QVariant) {}

