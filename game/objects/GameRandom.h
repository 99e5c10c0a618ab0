#pragma once

#include <cstdint>

// The game's source of random numbers in place of the C library's rand(): the same
// linear congruential sequence on every platform (the Microsoft runtime's constants,
// values 0 to kGameRandMax), so that a seed replays a game exactly and tests can fix
// the values a routine draws. Game code draws only through it, in the order each
// routine documents; nothing else touches it. Main thread only.
inline constexpr int32_t kGameRandMax = 32767;

// The next value, 0 to kGameRandMax.
int32_t GameRand();
// Restarts the sequence; the program starts as if seeded with 1.
void SeedGameRand(uint32_t seed);
// The game's usual draw: GameRand() % 1001 x 0.001, from 0.000 to 1.000.
double GameRandUnit();
