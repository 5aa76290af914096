/*
 * Picks the format by input: true gives "0 8 1 1", false "0 8 2 1".
 */
#include "gui/shell/DSKDeviceString.h"

QString getDSKDeviceString(bool cut) {
    constexpr int kMEModule = 0;
    constexpr int kMESlot = 8;
    constexpr int kConnector = 1;
    return QString::asprintf(cut ? "%d %d 1 %d" : "%d %d 2 %d", kMEModule, kMESlot, kConnector);
}
