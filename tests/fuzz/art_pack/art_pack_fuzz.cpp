// The art-pack reader and the texture record reader on outside bytes: the input is read
// as a pack, and every entry's sprite record is read by the sprite classes, each
// texture first without a device texture and unpacked, then (when its pictures are
// small) made on the recording device, whole and rescaled, at both texture depths, and
// cut from the unpacked pixels.
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/MVNISpritePack.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "tests/support/FuzzArtPack.h"

#include <cstdint>

namespace
{
void Touch(const uint8_t* bytes, size_t size)
{
    volatile uint8_t sum = 0;
    for (size_t i = 0; i < size; ++i)
        sum = static_cast<uint8_t>(sum + bytes[i]);
    (void)sum;
}

void ReadEntry(MVNISpritePack& pack, int32_t index)
{
    pack.Find(pack.GetEntry(index).name);
    CMVSprite stored;
    if (!pack.SeekToEntry(index))
        return;
    stored.Read(pack, false, -1, -1);
    for (const CSprite* frame = stored.m_pFirstFrame; frame != nullptr; frame = frame->m_pNext)
    {
        Touch(frame->GetData(), frame->GetDataSize());
        Touch(frame->GetAlpha(), frame->GetAlphaSize());
    }
    if (!testsupport::HasFewSmallFrames(stored))
        return;
    CGraphicsLayer& layer = testsupport::FuzzGraphicsLayer();
    for (const int32_t depth : {32, 16})
    {
        layer.m_textureColorDepth = depth;
        CMVSprite made;
        pack.SeekToEntry(index);
        made.Read(pack, true, -1, -1);
        pack.SeekToEntry(index);
        made.Read(pack, true, 7, 3);
        for (CSprite* frame = stored.m_pFirstFrame; frame != nullptr; frame = frame->m_pNext)
        {
            CTexturePixels decoded = frame->DecodeJpeg();
            Touch(decoded.Get(), decoded.Size());
            CTexture tile;
            tile.CreateSurfaceFromRect(*frame, 0, 0, frame->GetWidth(), frame->GetHeight(), decoded.Get());
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    testsupport::ReadFuzzArtPack("art_pack_fuzz.mvt", data, size, ReadEntry);
    return 0;
}
