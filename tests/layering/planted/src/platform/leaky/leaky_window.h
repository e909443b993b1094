// Reaches SDL through a header of ours.
#pragma once

#include "platform/fine/fine.h"
#include <SDL.h>
