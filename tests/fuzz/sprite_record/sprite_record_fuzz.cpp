// The animation and huge-sprite record readers on outside bytes: the input is read as
// an art pack, and every entry's record is read by the sprite classes themselves:
// without textures, then (when its pictures are small) with textures at each sprite
// detail, at its stored size and at a target size, drawn on the recording device, and
// cut into tiles as a huge sprite.
#include "engine/core/DetailSettings.h"
#include "engine/core/GameException.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/MVHugeSprite.h"
#include "engine/graphics/MVNISpritePack.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "platform/render/RecordingRenderDevice.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{
constexpr int64_t kSmallPicture = 4096; // pixels
constexpr int kFewFrames = 16;

const std::string& PackPath()
{
    static const std::string path = "/tmp/tarnix_sprite_record_fuzz_" + std::to_string(getpid()) + ".mvt";
    return path;
}

CGraphicsLayer& Layer()
{
    static CGraphicsLayer* layer = []
    {
        platform::SetRenderSystemFactory(
            platform::RecordingRenderSystem::Factory(std::make_shared<platform::RenderRecording>()));
        auto* made = new CGraphicsLayer(nullptr);
        made->InitWindowed(0, 0, 800, 600);
        return made;
    }();
    return *layer;
}

// Whether every frame read is small enough to be made into textures quickly.
bool SmallFrames(const CMVSprite& sprite)
{
    int frames = 0;
    for (const CSprite* frame = sprite.m_pFirstFrame; frame != nullptr; frame = frame->m_pNext)
    {
        const int64_t pixels = static_cast<int64_t>(frame->GetWidth()) * frame->GetHeight();
        if (++frames > kFewFrames || pixels < 0 || pixels > kSmallPicture)
            return false;
    }
    return frames > 0;
}

void ReadEntry(MVNISpritePack& pack, int32_t index)
{
    CMVSprite plain;
    if (!pack.SeekToEntry(index))
        return;
    plain.Read(pack, false, -1, -1);
    if (!SmallFrames(plain))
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
    FILE* file = std::fopen(PackPath().c_str(), "wb");
    if (file == nullptr)
        return 0;
    if (size > 0)
        std::fwrite(data, 1, size, file);
    std::fclose(file);

    CGraphicsLayer& layer = Layer();
    MVNISpritePack pack(true);
    if (!pack.Open(PackPath().c_str(), "rb"))
        return 0;
    pack.Lookup("ship");
    for (int32_t i = 0; i < pack.GetEntryCount() && i < 8; ++i)
    {
        try
        {
            ReadEntry(pack, i);
        }
        catch (const QTRGameException&)
        {
            // A huge sprite of more than one frame, a refused JPEG stream or a texture the
            // device cannot make is fatal by design.
        }
    }
    layer.ReleaseTextures();
    return 0;
}
