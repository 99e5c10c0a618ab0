#pragma once

#include "platform/render/RenderTypes.h"

namespace platform
{
// A texture of one level. Its pixels live in main memory and are what Lock gives out;
// the device copies them to the graphics card itself, on the main thread, before the
// texture is next drawn after an unlock. So a texture may be created, locked, filled,
// unlocked and destroyed on any thread, and survives a device reset.
// One thread at a time may use a texture object; drawing it while another thread has
// it locked draws its previous pixels.
class IRenderTexture
{
public:
    virtual ~IRenderTexture() = default;

    // Format, pool, size in bytes, width and height of the level. Only level 0 exists.
    virtual RenderResult GetLevelDesc(uint32_t level, SurfaceDesc& desc) const = 0;
    // The whole level. InvalidCall when already locked or the level does not exist.
    virtual RenderResult LockRect(uint32_t level, LockedRect& locked, uint32_t flags) = 0;
    virtual RenderResult UnlockRect(uint32_t level) = 0;
};

// A surface of the device the engine holds on to (the back buffer).
class IRenderSurface
{
public:
    virtual ~IRenderSurface() = default;
    virtual SurfaceDesc GetDesc() const = 0;
};
} // namespace platform
