#pragma once

class IObjectLevel;

// What a destroyed thing leaves at (x, y): a medium explosion at the centre, three small
// ones scattered within 20 pixels that start a little later, and four pieces of debris
// thrown upwards over a quarter turn. Draws from the game's random source in a fixed
// order (per small explosion: y offset, x offset, delay; per piece: spin, direction,
// speed), so a replay sees the same burst.
void SpawnDestructionBurst(IObjectLevel& level, float x, float y);
