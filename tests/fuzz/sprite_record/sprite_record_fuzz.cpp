// The animation and huge-sprite record readers on outside bytes: the input is read as
// an art pack, and every entry's record is read by the sprite classes themselves:
// without textures, then (when its pictures are small) with textures at each sprite
// detail, at its stored size and at a target size, drawn on the recording device, and
// cut into tiles as a huge sprite.
#include "engine/core/DetailSettings.h"
#include "engine/graphics/MVHugeSprite.h"
#include "engine/graphics/MVNISpritePack.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "tests/support/FuzzArtPack.h"

#include <cstdint>

namespace
{
void ReadEntry(MVNISpritePack& pack, int32_t index)
{
    CMVSprite plain;
    if (!pack.SeekToEntry(index))
        return;
    plain.Read(pack, false, -1, -1);
    if (!testsupport::HasFewSmallFrames(plain))
        return;
    for (int32_t detail = 0; detail <= 2; ++detail)
    {
        g_spriteDetail = detail;
        CMVSprite made;
        pack.SeekToEntry(index);
        made.Read(pack, true, detail == 1 ? 7 : -1, detail == 1 ? 3 : -1);
        for (CSprite* frame = made.m_pFirstFrame; frame != nullptr; frame = frame->m_pNext)
            frame->DrawOffsetTransformed(400, 300, 1.0f, -1.5f, 2.0f, 0xFFFFFFFF);
    }
    g_spriteDetail = 2;
    CMVHugeSprite huge;
    huge.m_tileWidth = 3;
    huge.m_tileHeight = 5;
    pack.SeekToEntry(index);
    huge.Read(pack);
    huge.Draw(-1, -2);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    testsupport::ReadFuzzArtPack("sprite_record_fuzz.mvt", data, size, ReadEntry);
    return 0;
}
