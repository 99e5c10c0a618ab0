#pragma once

#include "tools/LevelFileWriter.h"
#include "tools/sampledata/FlightRoute.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tools
{
// The path of the first level in the game's working folder.
inline constexpr const char* kFirstLevelPath = "Data/Levels/Level0.MVL";

// The first level, "Data/Levels/Level0.MVL": a tomb of the Egyptian scenery (113 x 16
// tiles) that a new pilot meets first. Its halls, one after the other, bring in the
// Egyptian enemies a few at a time (a scanner, a mine and a distant turret; a gate with
// its button; a blade and a hammer; the three kinds of mine; fighters, an orbiter and
// the guns on the walls; the jumper and the walkers), with the new guns lying where
// they help and the info-bar triggers telling what is new, up to the guardian's arena,
// where destroying the monster or sealing the vortex hole with the hatch from the hall
// before ends the level. Every object is built by the game's factory and saved as the
// game saves it.
LevelFile FirstSampleLevel();
// The level's file bytes; empty when the writer refuses it.
std::vector<uint8_t> FirstSampleLevelFile();
// The way through it that the recorded flights take, from the ship's start through
// every hall, fetching the hatch on the way, past the monster to the hole.
std::span<const FlightStep> FirstSampleLevelRoute();
} // namespace tools
