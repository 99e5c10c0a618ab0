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

// The first level, "Data/Levels/Level0.MVL": a tomb of the Egyptian scenery (40 x 24
// tiles) whose chambers and corridors lead from the ship's start past the pick-ups to
// the vortex hatch in the lower chamber and on to the vortex hole on its ledge; the
// info-bar triggers along the way tell a new pilot what to do.
LevelFile FirstSampleLevel();
// The level's file bytes; empty when the writer refuses it.
std::vector<uint8_t> FirstSampleLevelFile();
// The way through it that the recorded flights take, from the ship's start to the
// level's end, firing down the first chamber and along the corridors.
std::span<const FlightStep> FirstSampleLevelRoute();
} // namespace tools
