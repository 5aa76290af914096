#pragma once
#include "gui/shell/messages/Popup.h"
