/*
 * Reads one sprite record in the order its fields are stored, each read leaving the pack at the
 * next field, and turns a texture's alpha into one byte per pixel.
 */
#include "ArtPackRecords.h"

#include "engine/core/GameString.h"

namespace sampledatatest
{
bool ReadSpriteRecord(MVNISpritePack& pack, const char* name, ReadSprite& sprite)
{
    const int32_t index = pack.Lookup(CGameString(name));
    if (index < 0 || !pack.SeekToEntry(index))
        return false;
    CGameString spriteName;
    CGameString secondText;
    uint8_t loop = 0;
    // The chain stops at the first failed read. secondText is read just to move past it.
    if (!spriteName.Read(pack) || !secondText.Read(pack) || !pack.ReadU32(sprite.framesPerSecond) ||
        !pack.ReadU32(sprite.frameCount) || !pack.Read(&loop, 1))
        return false;
    // Building a std::string from a null pointer is undefined, so a null name becomes an empty
    // one.
    sprite.name = spriteName.Get() != nullptr ? spriteName.Get() : "";
    sprite.loop = loop != 0;
    for (uint32_t i = 0; i < sprite.frameCount; ++i)
    {
        ReadFrame frame;
        CGameString first;
        CGameString second;
        uint32_t words[3];
        // After a failure the frames already read stay in sprite, so callers go by the return
        // value.
        if (!frame.texture.Read(pack, false, -1, -1) || !first.Read(pack) || !second.Read(pack) ||
            !pack.ReadI32(frame.offsetX) || !pack.ReadI32(frame.offsetY) || !pack.ReadU32(words[0]) ||
            !pack.ReadU32(words[1]) || !pack.ReadU32(words[2]))
            return false;
        sprite.frames.push_back(std::move(frame));
    }
    return true;
}

std::vector<uint8_t> AlphaOf(const CTexture& texture)
{
    const size_t pixels = static_cast<size_t>(texture.GetWidth()) * static_cast<size_t>(texture.GetHeight());
    if (texture.GetAlpha() == nullptr || texture.GetAlphaSize() != pixels)
        return std::vector<uint8_t>(pixels, 255);
    return std::vector<uint8_t>(texture.GetAlpha(), texture.GetAlpha() + pixels);
}
} // namespace sampledatatest
