/*
 * Keeps the animated explosions' names in a constant array, so the returned span stays valid
 * throughout.
 */
#include "game/objects/EffectNames.h"

namespace effectnames
{
namespace
{
constexpr const char* kAnimations[] = {kSmallExplosionSprite, kMediumExplosionSprite, kHeavyExplosionSprite};
} // namespace

std::span<const char* const> ExplosionAnimationNames()
{
    return kAnimations;
}
} // namespace effectnames
