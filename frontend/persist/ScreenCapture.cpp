/*
 * Copies the screen into a plain image in memory. Capture drops the old picture first, lets the
 * device copy its front buffer into a temporary texture, and fills m_image from that once the lock
 * has succeeded. A failed device call therefore leaves the width at 0, which is what IsCaptured
 * tests.
 */
#include "frontend/persist/ScreenCapture.h"

#include "engine/graphics/GraphicsLayer.h"
#include "platform/render/RenderDevice.h"

#include <memory>

bool CScreenCapture::Capture()
{
    Release();
    platform::IRenderDevice* device = g_pGraphicsLayer != nullptr ? g_pGraphicsLayer->GetDevice() : nullptr;
    if (device == nullptr)
        return false;
    const uint32_t width = g_pGraphicsLayer->m_presentParameters.backBufferWidth;
    const uint32_t height = g_pGraphicsLayer->m_presentParameters.backBufferHeight;
    // System memory: the copy takes none of the video-memory budget.
    std::unique_ptr<platform::IRenderTexture> texture;
    if (width == 0 || height == 0 ||
        platform::RenderFailed(device->CreateTexture(width, height, 1, 0, platform::PixelFormat::A8R8G8B8,
                                                     platform::Pool::SystemMem, texture)) ||
        texture == nullptr || platform::RenderFailed(device->GetFrontBuffer(*texture)))
        return false;
    platform::LockedRect locked;
    if (platform::RenderFailed(texture->LockRect(0, locked, 0)))
        return false;
    m_image.m_width = static_cast<int32_t>(width);
    m_image.m_height = static_cast<int32_t>(height);
    m_image.m_pixels.resize(static_cast<size_t>(width) * height);
    for (uint32_t y = 0; y < height; ++y)
    {
        // The source steps by the pitch in bytes, while m_pixels is packed at exactly width pixels
        // a row.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.bits) +
                                                            static_cast<ptrdiff_t>(y) * locked.pitch);
        // The mask clears the top byte, so 0xFF102030 is stored as 0x00102030.
        for (uint32_t x = 0; x < width; ++x)
            m_image.m_pixels[static_cast<size_t>(y) * width + x] = row[x] & 0x00FFFFFFu;
    }
    texture->UnlockRect(0);
    return true;
}
