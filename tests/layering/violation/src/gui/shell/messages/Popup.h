#pragma once
#include "gui/kit/Button.h"
