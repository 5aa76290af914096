#include "bridge/XPTTranslation.h"
