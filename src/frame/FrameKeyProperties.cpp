#include "frame/Frame.h"

void Frame::HandleKeySetValues(QString, QString, QVariant) {}

