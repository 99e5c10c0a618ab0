/*
 * Keeps one lazily created batch in a function-local static. Batch() returns a reference to the
 * owning pointer itself, so creation and release act on the same object.
 */
#include "engine/graphics/SharedSpriteBatch.h"

#include "engine/core/GameLog.h"
#include "engine/core/GameTrace.h"
#include "engine/graphics/GraphicsLayer.h"
#include "platform/render/RenderDevice.h"

#include <memory>

namespace
{
std::unique_ptr<platform::ISpriteBatch>& Batch()
{
    static std::unique_ptr<platform::ISpriteBatch> batch;
    return batch;
}
} // namespace

platform::ISpriteBatch* SharedSpriteBatch()
{
    return Batch().get();
}

platform::ISpriteBatch* AcquireSharedSpriteBatch(int creationTraceLine)
{
    std::unique_ptr<platform::ISpriteBatch>& batch = Batch();
    if (batch)
        return batch.get();
    platform::IRenderDevice* device = g_pGraphicsLayer != nullptr ? g_pGraphicsLayer->GetDevice() : nullptr;
    if (device == nullptr || platform::RenderFailed(device->CreateSpriteBatch(batch)))
    {
        // Drops whatever a failed creation left behind, so the return below gives null and the
        // next call tries again.
        batch.reset();
        GAME_TRACE("MVSprite", creationTraceLine, "Creating Sprite Failed.");
    }
    LogLine("CSprite:: D3DX8Sprite Created!\r\n");
    return batch.get();
}

void ReleaseSharedSpriteBatch()
{
    Batch().reset();
}
