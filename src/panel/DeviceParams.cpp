#include "panel/DeviceParams.h"
