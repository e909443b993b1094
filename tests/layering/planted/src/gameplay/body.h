#pragma once

#include <bullet/btBulletDynamicsCommon.h>
