/*
 * Steps one shared state by multiply and add; the unsigned wrap-around at 32 bits is part of the
 * sequence.
 */
#include "game/objects/GameRandom.h"

namespace
{
uint32_t g_randState = 1;
} // namespace

int32_t GameRand()
{
    g_randState = g_randState * 214013u + 2531011u;
    return static_cast<int32_t>((g_randState >> 16) & 0x7FFFu);
}

void SeedGameRand(uint32_t seed)
{
    g_randState = seed;
}

double GameRandUnit()
{
    return (GameRand() % 1001) * 0.001;
}
