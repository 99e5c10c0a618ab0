#pragma once

#include "tools/sampledata/ArtLook.h"
#include "tools/sampledata/LogoMovie.h"
#include "tools/sampledata/SoundLook.h"

#include <span>

// The manifest of the sample data set: every picture and sound name the code loads,
// with what the code depends on (sizes, frame counts, frame rates, loop flags, mono for
// positional sounds) and the look it is drawn or synthesised as. A class that loads a
// new name adds its line here in the same change (see Manifest.cpp).
namespace tools
{
// The files of the data set, relative to the game's working folder, spelled exactly.
inline constexpr const char* kArtPackPath = "Data/2DArtd.mvt";
inline constexpr const char* kEffectsPackPath = "Data/Z-KorvathSFXd.mvk";
inline constexpr const char* kMoviePath = "morvanelogo.ogg";
inline constexpr const char* kMoviePackPath = "MorvaneLogo.mvk";

// The pictures of "Data/2DArtd.mvt".
std::span<const ArtEntry> ArtManifest();
// The sounds and music of "Data/Z-KorvathSFXd.mvk".
std::span<const SoundEntry> EffectsManifest();
// The sound of the intro movie's own pack, "MorvaneLogo.mvk" (its first entry is also
// the movie's own sound track).
std::span<const SoundEntry> MovieSoundManifest();
// The intro movie "morvanelogo.ogg": 3.2 s of 640 x 480 at 25 frames a second.
inline constexpr LogoMovieFormat kLogoMovie{640, 480, 25, 80};

// One entry of every look, for looking at the art and for the tests of the looks;
// none of them goes into a pack.
std::span<const ArtEntry> ArtGallery();
std::span<const SoundEntry> SoundGallery();
} // namespace tools
