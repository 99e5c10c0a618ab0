#pragma once

#include "tools/TheoraMovieWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace playertest
{
// The picture of frame i of the fixtures: flat luma 16 + 20 i (for i below 10) with a distinct Cb and Cr
// (so that a swap of the chroma planes shows), and a bright square in the top-left
// quarter (so that an offset shows).
tools::YuvPicture FixturePicture(int width, int height, int index, tools::ChromaFormat format);

// The default fixture: 100 x 60 pictures in a 112 x 64 frame at offset (6, 2), 10 fps.
tools::TheoraMovieOptions FixtureOptions();

// A movie of frames fixture pictures; empty when the writer refused the options.
std::vector<uint8_t> MakeMovie(int frames, const tools::TheoraMovieOptions& options = FixtureOptions());
std::vector<tools::OggPageData> MakeMoviePages(int frames,
                                               const tools::TheoraMovieOptions& options = FixtureOptions());
// A second of a 440 Hz tone as a Vorbis track.
tools::VorbisTrack FixtureTone();

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
} // namespace playertest
