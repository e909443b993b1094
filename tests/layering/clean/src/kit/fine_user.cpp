#include "platform/fine/fine.h"
#include <vector>
