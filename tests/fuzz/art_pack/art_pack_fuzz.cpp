// The art-pack reader and the texture record reader on outside bytes: the input is read
// as a pack, and every entry's sprite record is walked the way the sprite classes read
// it, each texture read without a device texture, unpacked, and made on the recording
// device (whole, and rescaled) when its picture is small.
#include "engine/core/GameException.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/MVNISpritePack.h"
#include "engine/graphics/Texture.h"
#include "platform/render/RecordingRenderDevice.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{
const std::string& PackPath()
{
    static const std::string path = "/tmp/tarnix_art_pack_fuzz_" + std::to_string(getpid()) + ".mvt";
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

void Touch(const uint8_t* bytes, size_t size)
{
    volatile uint8_t sum = 0;
    for (size_t i = 0; i < size; ++i)
        sum = static_cast<uint8_t>(sum + bytes[i]);
    (void)sum;
}

void ReadFrames(MVNISpritePack& pack, CGraphicsLayer& layer)
{
    CGameString name, second;
    uint32_t fps = 0, frames = 0;
    uint8_t loop = 0;
    if (!name.Read(pack) || !second.Read(pack) || !pack.ReadU32(fps) || !pack.ReadU32(frames) ||
        !pack.Read(&loop, 1))
        return;
    for (uint32_t f = 0; f < frames && f < 4; ++f)
    {
        CTexture texture;
        const int32_t at = pack.Tell();
        if (!texture.Read(pack, false, -1, -1))
            return;
        Touch(texture.GetData(), texture.GetDataSize());
        Touch(texture.GetAlpha(), texture.GetAlphaSize());
        const int64_t pixels = static_cast<int64_t>(texture.GetWidth()) * texture.GetHeight();
        if (pixels > 0 && pixels <= 4096)
        {
            CTexturePixels decoded = texture.DecodeJpeg();
            Touch(decoded.Get(), decoded.Size());
            layer.m_textureColorDepth = (f & 1) != 0 ? 16 : 32;
            CTexture made;
            pack.Seek(at);
            made.Read(pack, true, -1, -1);
            pack.Seek(at);
            made.Read(pack, true, 7, 3);
            CTexture tile;
            tile.CreateSurfaceFromRect(texture, 0, 0, texture.GetWidth(), texture.GetHeight(), decoded.Get());
        }
        CGameString first, secondText;
        uint32_t words[5];
        if (!first.Read(pack) || !secondText.Read(pack))
            return;
        for (uint32_t& w : words)
            if (!pack.ReadU32(w))
                return;
    }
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
        pack.Find(pack.GetEntry(i).name);
        if (!pack.SeekToEntry(i))
            continue;
        try
        {
            ReadFrames(pack, layer);
        }
        catch (const QTRGameException&)
        {
            // A refused JPEG stream or a texture the device cannot make is fatal by design.
        }
    }
    layer.ReleaseTextures();
    return 0;
}
