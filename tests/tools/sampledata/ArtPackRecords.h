#pragma once

#include "engine/graphics/MVNISpritePack.h"
#include "engine/graphics/Texture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sampledatatest
{
// A sprite record read back from an art pack with the game's own reader, string and
// texture classes, its pictures kept in memory (no device textures).
struct ReadFrame
{
    CTexture texture;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
};

struct ReadSprite
{
    std::string name;
    uint32_t framesPerSecond = 0;
    uint32_t frameCount = 0;
    bool loop = false;
    std::vector<ReadFrame> frames;
};

// Finds the name and reads its record; false when the name is missing or a field fails.
bool ReadSpriteRecord(MVNISpritePack& pack, const char* name, ReadSprite& sprite);

// The alpha of every pixel of a frame (255 where the record has no alpha map).
std::vector<uint8_t> AlphaOf(const CTexture& texture);
} // namespace sampledatatest
