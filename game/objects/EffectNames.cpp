#include "game/objects/EffectNames.h"

namespace effectnames
{
namespace
{
constexpr const char* kSprites[] = {kTrailSprite, kSplinterSprite, kCloudSprite};
constexpr const char* kSounds[] = {kTearSound};
} // namespace

std::span<const char* const> SpriteNames()
{
    return kSprites;
}

std::span<const char* const> SoundNames()
{
    return kSounds;
}
} // namespace effectnames
