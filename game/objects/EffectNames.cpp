#include "game/objects/EffectNames.h"

namespace effectnames
{
namespace
{
constexpr const char* kSprites[] = {
    kSmallExplosionSprite, kMediumExplosionSprite, kHeavyExplosionSprite, kNukeGlowSprite, kNukeWaveSprite,
    kDebrisSprites[0],     kDebrisSprites[1],      kTrailSprite,          kSplinterSprite, kCloudSprite};
constexpr const char* kSounds[] = {kSmallExplosionSound, kMediumExplosionSounds[0], kMediumExplosionSounds[1],
                                   kHeavyExplosionSound, kNukeExplosionSound,       kTearSound};
constexpr const char* kAnimations[] = {kSmallExplosionSprite, kMediumExplosionSprite, kHeavyExplosionSprite};
} // namespace

std::span<const char* const> SpriteNames()
{
    return kSprites;
}

std::span<const char* const> SoundNames()
{
    return kSounds;
}

std::span<const char* const> ExplosionAnimationNames()
{
    return kAnimations;
}
} // namespace effectnames
