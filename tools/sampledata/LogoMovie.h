#pragma once

#include "tools/sampledata/SoundLook.h"
#include "tools/sampledata/TypeFaces.h"

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace tools
{
// The studio's intro movie: a ring of light draws itself, the studio's emblem rises in
// it and its name fades in below; the last frame shows the whole logo (the player holds
// it a few seconds). Ogg Theora, with the logo sound as the movie's own Vorbis track
// (which the player describes but never plays: its sound comes from the pack).
struct LogoMovieFormat
{
    int width = 640;
    int height = 480;
    int framesPerSecond = 25;
    int frames = 80;
};

// Draws the movie's picture at time t seconds onto an opaque context of the size.
void PaintLogoFrame(cairo_t* cr, int width, int height, double t, double length, const TypeFaces& faces);

// The whole movie file; empty when the encoder refuses.
std::vector<uint8_t> MakeLogoMovie(const LogoMovieFormat& format, const SoundEntry& sound,
                                   const TypeFaces& faces);
} // namespace tools
