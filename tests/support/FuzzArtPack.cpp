/*
 * Feeds fuzz input through the game's art pack reader against a render device that only records.
 * ReadFuzzArtPack writes the bytes to a file, opens it as a pack and hands entries to the caller's
 * function. The graphics layer and its recording are made once and shared by later inputs, so
 * textures and log are cleared after a pack has been read.
 */
#include "tests/support/FuzzArtPack.h"

#include "engine/core/GameException.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/MVNISpritePack.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "platform/render/RecordingRenderDevice.h"
#include "tests/support/FuzzInputFile.h"

#include <memory>

namespace testsupport
{
namespace
{
constexpr int64_t kSmallPicture = 4096; // pixels
constexpr int kFewFrames = 16;
constexpr int32_t kEntriesRead = 8;
} // namespace

platform::RenderRecording& FuzzRecording()
{
    static const std::shared_ptr<platform::RenderRecording> recording = []
    {
        auto made = std::make_shared<platform::RenderRecording>();
        platform::SetRenderSystemFactory(platform::RecordingRenderSystem::Factory(made));
        return made;
    }();
    return *recording;
}

CGraphicsLayer& FuzzGraphicsLayer()
{
    static CGraphicsLayer* layer = []
    {
        // The recording factory must be installed before the layer is made, or the layer would not
        // draw on it.
        FuzzRecording();
        auto* made = new CGraphicsLayer(nullptr);
        made->InitWindowed(0, 0, 800, 600);
        return made;
    }();
    return *layer;
}

bool HasFewSmallFrames(const CMVSprite& sprite)
{
    int frames = 0;
    for (const CSprite* frame = sprite.m_pFirstFrame; frame != nullptr; frame = frame->m_pNext)
    {
        // Widened before multiplying, so large sizes read from the input cannot overflow.
        const int64_t pixels = static_cast<int64_t>(frame->GetWidth()) * frame->GetHeight();
        if (++frames > kFewFrames || pixels < 0 || pixels > kSmallPicture)
            return false;
    }
    return frames > 0;
}

void ReadFuzzArtPack(const char* fileName, const uint8_t* data, size_t size,
                     const std::function<void(MVNISpritePack& pack, int32_t entry)>& read)
{
    const FuzzInputFile input(fileName, data, size);
    if (!input.Written())
        return;
    CGraphicsLayer& layer = FuzzGraphicsLayer();
    {
        // The block closes the pack before the layer's textures are released.
        MVNISpritePack pack(true);
        if (!pack.Open(input.Path(), "rb"))
            return;
        pack.Lookup("ship");
        for (int32_t i = 0; i < pack.GetEntryCount() && i < kEntriesRead; ++i)
        {
            try
            {
                read(pack, i);
            }
            catch (const QTRGameException&)
            {
                // A refused JPEG stream, a texture the device cannot make or a huge
                // sprite of more than one frame is fatal by design.
            }
        }
    }
    layer.ReleaseTextures();
    FuzzRecording().ClearLog();
}
} // namespace testsupport
