#pragma once

#include <QString>

// The device text of one of the M/E card's two external DSK inputs (module 0, slot 8, connector 1): input 1, the
// cut input, when `cut` is true, else input 2, the fill input. The external DSK set-up page and the window's
// connect-time pull address the inputs with it.
QString getDSKDeviceString(bool cut);
