#include "panel/SlotTranslation.h"
