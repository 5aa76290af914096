#include "frame/Frame.h"

void Frame::HandleWideScreenPropertySetValues(QString, QString, QVariant) {}

