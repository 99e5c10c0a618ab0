#pragma once

#include "tools/sampledata/SoundLook.h"

#include <vector>

namespace tools
{
// A looping piece in a minor key (tempo, key and chords chosen from the entry's name):
// kick, snare and hats, a bass line, a pad and an echoing arpeggio, a whole number of
// bars as close to the entry's length as the tempo allows. Every note's tail wraps
// round to the start, so the loop has no seam. Interleaved samples, not yet scaled.
std::vector<double> SynthesiseMusic(const SoundEntry& entry, double rate, int channels);

// A swelling chord with bell notes over it that dies away within the entry's length.
std::vector<double> SynthesiseJingle(const SoundEntry& entry, double rate, int channels);
} // namespace tools
