/*
 * Spawns the explosions and debris through the level, then sets up each object from further random
 * draws. Spawning draws from the same source (the pitch in an explosion's Init, the sprite choice
 * in the debris constructor), so moving a spawn or a draw changes every value after it.
 */
#include "game/objects/DestructionBurst.h"

#include "game/objects/Debris.h"
#include "game/objects/Explosions.h"
#include "game/objects/GameRandom.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObjectTypes.h"

#include <cmath>

namespace
{
// The game's single-precision angle constants.
constexpr float kPi = 3.1415925f;
constexpr float kHalfPi = 1.5707963f;
} // namespace

void SpawnDestructionBurst(IObjectLevel& level, float x, float y)
{
    level.SpawnObject(kTypeMediumExplosion, x, y);
    for (int i = 0; i < 3; ++i)
    {
        const double dy = (GameRandUnit() - 0.5) * 40.0; // the y offset draws first
        const double dx = (GameRandUnit() - 0.5) * 40.0;
        CWorldObject* spawned =
            level.SpawnObject(kTypeSmallExplosion, static_cast<float>(x + dx), static_cast<float>(y + dy));
        // 500 to 1499 ms, drawn before the cast so that the sequence does not depend on its
        // outcome.
        const int32_t delay = 500 + GameRand() % 1000;
        if (auto* explosion = dynamic_cast<CSmallExplosion*>(spawned))
            explosion->SetDelay(delay);
    }
    for (int i = 0; i < 4; ++i)
    {
        CWorldObject* spawned = level.SpawnObject(kTypeDebris, x, y);
        const double spin = (GameRandUnit() - 0.5) * 0.5;
        // Within an eighth of a turn of pi, where the cosine is -1 to about -0.71: upwards on
        // screen.
        const double angle = (GameRandUnit() - 0.5) * kHalfPi + kPi;
        const double speed = (GameRandUnit() + 1.0) * 2.0 / 3.0;
        if (auto* debris = dynamic_cast<CDebris*>(spawned))
        {
            debris->m_spin = static_cast<float>(spin);
            debris->m_velocityX = static_cast<float>(std::sin(angle) * speed);
            debris->m_velocityY = static_cast<float>(std::cos(angle) * speed);
        }
    }
}
