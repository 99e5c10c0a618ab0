#pragma once

#include <span>

// The art and sound names the smoke trails and ship damage effects
// load (lookups in the packs ignore case), and the lists of them all for the sample
// data's check.
namespace effectnames
{
inline constexpr const char* kTrailSprite = "smoke";
inline constexpr const char* kSplinterSprite = "Splinter";
inline constexpr const char* kCloudSprite = "Smoke";

inline constexpr const char* kTearSound = "Tear.wav";

// Every sprite name above, then every sound name (repeats included).
std::span<const char* const> SpriteNames();
std::span<const char* const> SoundNames();
} // namespace effectnames
