#include "platform/leaky/leaky_window.h"
