#pragma once
#include "gui/kit/Button.h"
#include "gui/shell/messages/Popup.h"
