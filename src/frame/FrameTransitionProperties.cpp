#include "frame/Frame.h"

void Frame::HandleTransitionSetValues(QString, QString, QVariant) {}

void Frame::HandleWipeSetValues(QString, QString, QVariant) {}

