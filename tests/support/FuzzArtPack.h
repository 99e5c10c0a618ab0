#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

class CGraphicsLayer;
class CMVSprite;
class MVNISpritePack;
namespace platform
{
struct RenderRecording;
}

namespace testsupport
{
// The graphics layer of a fuzz target: windowed 800 x 600 on the recording device,
// made on first use and kept for the whole process.
CGraphicsLayer& FuzzGraphicsLayer();
// The recording that layer draws on; a target empties its log after every input, so that
// a long fuzzing run does not keep every operation and quad ever recorded.
platform::RenderRecording& FuzzRecording();

// Whether the sprite read has at least one frame, at most 16, each of at most 4096
// pixels: small enough to make textures of quickly for every input.
bool HasFewSmallFrames(const CMVSprite& sprite);

// One fuzz input as an art pack: written to a file of this process's own (fileName,
// e.g. "art_pack_fuzz.mvt") and opened as the game opens its pack, a name looked up,
// then read is called for each of the first eight entries, a fatal error raised in it
// ending that entry only. The layer's textures are released afterwards and the
// recording's log is emptied.
void ReadFuzzArtPack(const char* fileName, const uint8_t* data, size_t size,
                     const std::function<void(MVNISpritePack& pack, int32_t entry)>& read);
} // namespace testsupport
