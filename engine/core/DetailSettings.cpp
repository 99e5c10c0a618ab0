#include "engine/core/DetailSettings.h"

// The values before any settings record exists: the highest details, both layers
// drawn, no gravity.
int32_t g_particleDetail = 3;
int32_t g_spriteDetail = 2;
int32_t g_graphicsDetail = 2;
bool g_drawMiddleLayer = true;
bool g_drawBackground = true;
bool g_gravity = false;
