#pragma once

#include <cstdint>

// The settings record's detail, layer and gravity choices, mirrored process-wide for
// the code that draws and moves: the record's setters write them, everything else
// only reads them. Set on the main thread; the loading thread reads them while a level
// loads, when no setter runs.

// Particle effects: 0 off, 1 low, 2 medium, 3 high.
extern int32_t g_particleDetail;
// Frame sharing of animations when a sprite is read: 0 low, 1 medium, 2 high. Some
// game classes set it for the duration of one load and put it back.
extern int32_t g_spriteDetail;
// Rotation frames, backgrounds and explosion sizes: 0, 1 or 2.
extern int32_t g_graphicsDetail;
// Whether a level draws its middle background layer and its far background.
extern bool g_drawMiddleLayer;
extern bool g_drawBackground;
// Whether gravity pulls the player's ship.
extern bool g_gravity;
