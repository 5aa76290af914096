/*
 * Defines the two program-wide atomic flags, which both start out false.
 */
#include "foundation/CSystemUtil.h"

std::atomic<bool> CSystemUtil::s_bAllInitDone{false};
std::atomic<bool> CSystemUtil::s_bSystemShuttingDown{false};
