#include <epoxy/gl.h>
#include "../gameplay/body.h"
