#pragma once

#include "platform/render/RenderTexture.h"
#include "platform/render/VideoMemoryAccount.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace platform
{
// A texture whose one level lives in main memory, the common part of the devices'
// textures. Creation reserves the level's bytes in the account (unless the pool is
// SystemMem) and destruction returns them. Lock and unlock may happen on any thread;
// readers on other threads take a consistent copy of the pixels as last unlocked. The
// level starts all zero and takes main memory only from its first lock or write until
// an unlock leaves it all zero again.
class CpuTexture : public IRenderTexture
{
public:
    // Use Create: it checks the format and the budget.
    CpuTexture(uint32_t width, uint32_t height, PixelFormat format, Pool pool,
               std::shared_ptr<VideoMemoryAccount> account);
    ~CpuTexture() override;
    CpuTexture(const CpuTexture&) = delete;
    CpuTexture& operator=(const CpuTexture&) = delete;

    // InvalidCall for a size of 0, a size past maxSize, a level count other than 0 or
    // 1, or a format textures cannot have; OutOfVideoMemory when the budget is spent.
    static RenderResult Validate(uint32_t width, uint32_t height, uint32_t levels, PixelFormat format,
                                 uint32_t maxSize);
    static uint64_t LevelBytes(uint32_t width, uint32_t height, PixelFormat format);
    // Reserves the bytes of a texture of that size in the account (SystemMem textures
    // take none); false when they do not fit.
    static bool ReserveBytes(VideoMemoryAccount& account, uint32_t width, uint32_t height, PixelFormat format,
                             Pool pool);

    RenderResult GetLevelDesc(uint32_t level, SurfaceDesc& desc) const override;
    RenderResult LockRect(uint32_t level, LockedRect& locked, uint32_t flags) override;
    RenderResult UnlockRect(uint32_t level) override;

    uint32_t Width() const { return m_width; }
    uint32_t Height() const { return m_height; }
    PixelFormat Format() const { return m_format; }
    // The main memory the pixels take now, in bytes: 0 while they are all zero.
    uint64_t ResidentBytes() const;
    // Counts unlocks: a change of value means new pixels.
    uint64_t Revision() const;
    // The pixels as 0xAARRGGBB words, top row first (formats without alpha read as
    // opaque; 4- and 5-bit channels are widened by repeating their bits). False while
    // locked, leaving out unchanged.
    bool ReadArgb(std::vector<uint32_t>& out, uint64_t* revision = nullptr) const;
    // Writes 0xAARRGGBB words of a width x height picture into the top-left of the
    // level, converting to its format. False while locked or when it does not fit.
    bool WriteArgb(const uint32_t* argb, uint32_t width, uint32_t height);

private:
    // Gives the level its storage, all zero, when it has none. Under the lock.
    void Materialise();

    const uint32_t m_width;
    const uint32_t m_height;
    const PixelFormat m_format;
    const Pool m_pool;
    const std::shared_ptr<VideoMemoryAccount> m_account;
    mutable std::mutex m_mutex;
    std::vector<uint8_t> m_bytes; // empty while the pixels are all zero
    bool m_locked = false;
    uint64_t m_revision = 0;
};
} // namespace platform
