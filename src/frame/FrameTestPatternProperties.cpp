#include "frame/Frame.h"

int Frame::ProcessTestPatternAndRasterCmd(QString, QString, QVariant) {
    return SYS_OK;
}

void Frame::HandleCustomButtonPropertySetValues(QString, QString, QString) {}

