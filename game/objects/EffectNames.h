#pragma once

#include <span>

// The art and sound names the explosions, debris, smoke trails and ship damage effects
// load (lookups in the packs ignore case).
namespace effectnames
{
inline constexpr const char* kSmallExplosionSprite = "Exp1S";
inline constexpr const char* kMediumExplosionSprite = "Exp1B";
inline constexpr const char* kHeavyExplosionSprite = "ExpHeavy";
inline constexpr const char* kNukeGlowSprite = "NukeGlow";
inline constexpr const char* kNukeWaveSprite = "ArmageddonWave";
inline constexpr const char* kDebrisSprites[2] = {"Debris1", "Debris2"};
inline constexpr const char* kTrailSprite = "smoke";
inline constexpr const char* kSplinterSprite = "Splinter";
inline constexpr const char* kCloudSprite = "Smoke";

inline constexpr const char* kSmallExplosionSound = "EXPLO4.WAV";
inline constexpr const char* kMediumExplosionSounds[2] = {"explosion3.ogg", "SMALLEXP.WAV"};
inline constexpr const char* kHeavyExplosionSound = "MEDEXPL.WAV";
inline constexpr const char* kNukeExplosionSound = "MEDEXPL.WAV";
inline constexpr const char* kTearSound = "Tear.wav";

// The animated explosions' sprites: they must have two or more frames and must not
// loop, or the explosion would never end.
std::span<const char* const> ExplosionAnimationNames();
} // namespace effectnames
