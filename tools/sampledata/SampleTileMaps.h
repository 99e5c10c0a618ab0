#pragma once

#include "tools/TileMapBlockWriter.h"

namespace tools
{
// The scenery of the sample levels, one per world (0 Egyptian, 1 Space, 2 Underground):
// a walled playfield of the world's tiles (24 x 16 tiles, so the view scrolls both
// ways), a middle layer behind it and the world's background. The tile and background
// names are pictures of the art manifest (64 x 64 tiles; 800 x 600 backgrounds).
// Solid tiles have an all-solid mask, decoration tiles an all-free one. A world outside
// 0-2 gives the Egyptian scenery.
TileMapBlock SampleTileMap(int world);
} // namespace tools
