/*
 * Keeps a texture's pixels in a byte vector in the texture's own format and converts to and from
 * 32-bit ARGB words. An empty vector stands for an all-zero level, so the paths that hand out or
 * write pixels allocate first, and unlocking may free the storage again. A mutex guards the bytes,
 * the locked flag and the revision; the flag stays set between lock and unlock, and keeps readers
 * and writers out after the mutex itself is released.
 */
#include "platform/render/CpuTexture.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform
{
namespace
{
uint32_t Widen4(uint32_t nibble)
{
    // 17 is 0x11, so the nibble repeats: 0xA becomes 0xAA and 15 becomes 255.
    return nibble * 17u;
}

uint32_t Widen5(uint32_t v)
{
    // The top bits refill the low ones so that full scale stays full: 31 gives 248 | 7 = 255, and
    // 16 gives 128 | 4 = 132.
    return (v << 3) | (v >> 2);
}

uint32_t Widen6(uint32_t v)
{
    // 63 gives 252 | 3 = 255, and 32 gives 128 | 2 = 130.
    return (v << 2) | (v >> 4);
}

bool IsTextureFormat(PixelFormat format)
{
    return format == PixelFormat::A8R8G8B8 || format == PixelFormat::X8R8G8B8 ||
           format == PixelFormat::A4R4G4B4 || format == PixelFormat::R5G6B5;
}
} // namespace

CpuTexture::CpuTexture(uint32_t width, uint32_t height, PixelFormat format, Pool pool,
                       std::shared_ptr<VideoMemoryAccount> account)
    : m_width(width), m_height(height), m_format(format), m_pool(pool), m_account(std::move(account))
{
}

CpuTexture::~CpuTexture()
{
    // The constructor reserves nothing, so whoever makes a texture with an account must have had
    // ReserveBytes succeed for the same size, format and pool, or this returns bytes that were not
    // taken.
    if (m_account && m_pool != Pool::SystemMem)
        m_account->Return(LevelBytes(m_width, m_height, m_format));
}

RenderResult CpuTexture::Validate(uint32_t width, uint32_t height, uint32_t levels, PixelFormat format,
                                  uint32_t maxSize)
{
    if (width == 0 || height == 0 || width > maxSize || height > maxSize || levels > 1 ||
        !IsTextureFormat(format))
        return render_result::InvalidCall;
    return render_result::Ok;
}

uint64_t CpuTexture::LevelBytes(uint32_t width, uint32_t height, PixelFormat format)
{
    // Widening the first factor makes the whole product 64-bit: 65536 x 65536 would wrap to 0 in
    // 32 bits.
    return static_cast<uint64_t>(width) * height * BytesPerPixel(format);
}

bool CpuTexture::ReserveBytes(VideoMemoryAccount& account, uint32_t width, uint32_t height,
                              PixelFormat format, Pool pool)
{
    if (pool == Pool::SystemMem)
        return true;
    return account.Reserve(LevelBytes(width, height, format));
}

RenderResult CpuTexture::GetLevelDesc(uint32_t level, SurfaceDesc& desc) const
{
    if (level != 0)
        return render_result::InvalidCall;
    desc.format = m_format;
    desc.pool = m_pool;
    desc.size = static_cast<uint32_t>(LevelBytes(m_width, m_height, m_format));
    desc.width = m_width;
    desc.height = m_height;
    return render_result::Ok;
}

RenderResult CpuTexture::LockRect(uint32_t level, LockedRect& locked, uint32_t /*flags*/)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (level != 0 || m_locked)
        return render_result::InvalidCall;
    m_locked = true;
    Materialise();
    // The pointer outlives the hold on the mutex; it stays valid until UnlockRect, as WriteArgb
    // refuses and nothing else resizes m_bytes while m_locked is set.
    locked.bits = m_bytes.data();
    locked.pitch = static_cast<int32_t>(m_width * BytesPerPixel(m_format));
    return render_result::Ok;
}

RenderResult CpuTexture::UnlockRect(uint32_t level)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (level != 0 || !m_locked)
        return render_result::InvalidCall;
    m_locked = false;
    ++m_revision;
    // All-zero pixels need no storage: a texture only made and cleared (as the
    // usable-memory measurement makes hundreds) then costs no memory.
    if (std::all_of(m_bytes.begin(), m_bytes.end(), [](uint8_t b) { return b == 0; }))
        std::vector<uint8_t>().swap(m_bytes);
    return render_result::Ok;
}

uint64_t CpuTexture::ResidentBytes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bytes.size();
}

uint64_t CpuTexture::Revision() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_revision;
}

bool CpuTexture::ReadArgb(std::vector<uint32_t>& out, uint64_t* revision) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_locked)
        return false;
    const size_t count = static_cast<size_t>(m_width) * m_height;
    out.resize(count);
    if (m_bytes.empty())
    {
        // No storage means all-zero pixels: transparent black with alpha, opaque black without.
        const bool alpha = m_format == PixelFormat::A8R8G8B8 || m_format == PixelFormat::A4R4G4B4;
        std::fill(out.begin(), out.end(), alpha ? 0u : 0xFF000000u);
        // Read under the same lock as the pixels, so the number belongs to this copy.
        if (revision != nullptr)
            *revision = m_revision;
        return true;
    }
    const uint8_t* bytes = m_bytes.data();
    for (size_t i = 0; i < count; ++i)
    {
        uint32_t value = 0;
        switch (m_format)
        {
        case PixelFormat::A8R8G8B8:
            std::memcpy(&value, bytes + i * 4, 4);
            break;
        case PixelFormat::X8R8G8B8:
            std::memcpy(&value, bytes + i * 4, 4);
            value |= 0xFF000000u;
            break;
        case PixelFormat::A4R4G4B4:
        {
            uint16_t v = 0;
            std::memcpy(&v, bytes + i * 2, 2);
            // 0xF80A gives alpha 0xFF, red 0x88, green 0x00 and blue 0xAA: 0xFF8800AA.
            value = Widen4((v >> 12) & 15u) << 24 | Widen4((v >> 8) & 15u) << 16 |
                    Widen4((v >> 4) & 15u) << 8 | Widen4(v & 15u);
            break;
        }
        case PixelFormat::R5G6B5:
        {
            uint16_t v = 0;
            std::memcpy(&v, bytes + i * 2, 2);
            value =
                0xFF000000u | Widen5((v >> 11) & 31u) << 16 | Widen6((v >> 5) & 63u) << 8 | Widen5(v & 31u);
            break;
        }
        default:
            break;
        }
        out[i] = value;
    }
    if (revision != nullptr)
        *revision = m_revision;
    return true;
}

bool CpuTexture::WriteArgb(const uint32_t* argb, uint32_t width, uint32_t height)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_locked || width > m_width || height > m_height)
        return false;
    const uint32_t bpp = BytesPerPixel(m_format);
    Materialise();
    for (uint32_t y = 0; y < height; ++y)
    {
        // Rows here are m_width pixels apart, while the source is packed at its own width, so a
        // smaller picture leaves the rest of each row untouched.
        uint8_t* row = m_bytes.data() + static_cast<size_t>(y) * m_width * bpp;
        for (uint32_t x = 0; x < width; ++x)
        {
            const uint32_t v = argb[static_cast<size_t>(y) * width + x];
            const uint32_t a = v >> 24, r = (v >> 16) & 255u, g = (v >> 8) & 255u, b = v & 255u;
            switch (m_format)
            {
            case PixelFormat::A8R8G8B8:
            case PixelFormat::X8R8G8B8:
                std::memcpy(row + x * 4, &v, 4);
                break;
            case PixelFormat::A4R4G4B4:
            {
                const uint16_t w =
                    static_cast<uint16_t>((a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | (b >> 4));
                std::memcpy(row + x * 2, &w, 2);
                break;
            }
            case PixelFormat::R5G6B5:
            {
                // The low bits are dropped: 0x80FF8040 has red 31, green 32 and blue 8, stored as
                // 0xFC08, and alpha is lost.
                const uint16_t w = static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
                std::memcpy(row + x * 2, &w, 2);
                break;
            }
            default:
                break;
            }
        }
    }
    ++m_revision;
    return true;
}

void CpuTexture::Materialise()
{
    if (m_bytes.empty())
        m_bytes.assign(static_cast<size_t>(LevelBytes(m_width, m_height, m_format)), 0);
}
} // namespace platform
