/*
 * Turns picture records from a game file into device textures and keeps the tracked video memory
 * in step with them. A record passes through ReadHeader into the pixel and alpha buffers,
 * DecodeJpeg presents the pixels as blue-green-red rows, and Convert or the resampling loop writes
 * them into a locked device level. MakeDeviceTexture does the creating and counting for all
 * builders, and Release undoes both. A builder needs the buffers still in place when it runs,
 * because Read frees them once it has made the texture itself.
 */
#include "engine/graphics/Texture.h"

#include "engine/core/GameException.h"
#include "engine/core/GameFile.h"
#include "engine/core/GameLog.h"
#include "engine/core/VideoMemory.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/JpegDecoder.h"
#include "platform/render/RenderDevice.h"
#include "platform/system/Clock.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

std::atomic<uint8_t> g_textureCreationFlag{0};

namespace
{
// Raises the texture-creation flag for the life of a builder.
class CreationFlagRaised
{
public:
    // The flag is 0 or 1 and not a count, so a builder must not call another builder while it
    // holds one: the inner end would lower the flag too early. CreateBlank therefore leaves the
    // raising to CreateSurface.
    CreationFlagRaised() { g_textureCreationFlag.store(1); }
    ~CreationFlagRaised() { g_textureCreationFlag.store(0); }
    CreationFlagRaised(const CreationFlagRaised&) = delete;
    CreationFlagRaised& operator=(const CreationFlagRaised&) = delete;
};

// Bytes of level 0, the one level MakeDeviceTexture asks for. The same measure is used for adding
// and removing, so the tracked total balances. A null texture or a failed query counts as 0.
uint32_t LevelSize(const platform::IRenderTexture* texture)
{
    platform::SurfaceDesc desc;
    if (texture == nullptr || platform::RenderFailed(texture->GetLevelDesc(0, desc)))
        return 0;
    return desc.size;
}

// Null while there is no graphics layer; MakeDeviceTexture then reports a failed creation instead
// of calling through a null pointer.
platform::IRenderDevice* Device()
{
    return g_pGraphicsLayer != nullptr ? g_pGraphicsLayer->GetDevice() : nullptr;
}

// Stores one texel at column x of a locked row, in the texture's format.
void WriteTexel(uint8_t* row, int32_t x, platform::PixelFormat format, uint32_t a, uint32_t r, uint32_t g,
                uint32_t b)
{
    if (format == platform::PixelFormat::A4R4G4B4)
    {
        // Keeps the high four bits of each channel, alpha topmost. For a = 255, r = 128, g = 64, b
        // = 16 the nibbles are 15, 8, 4 and 1, giving 0xF841.
        const uint16_t word =
            static_cast<uint16_t>((a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | (b >> 4));
        std::memcpy(row + static_cast<ptrdiff_t>(x) * 2, &word, 2);
    }
    else
    {
        const uint32_t word = a << 24 | r << 16 | g << 8 | b;
        std::memcpy(row + static_cast<ptrdiff_t>(x) * 4, &word, 4);
    }
}

// Null in gives null out, so a missing alpha map stays missing in the copy and still reads as
// opaque. The size is that of the source buffer in bytes.
std::unique_ptr<uint8_t[]> Copy(const uint8_t* bytes, uint32_t size)
{
    if (bytes == nullptr)
        return nullptr;
    std::unique_ptr<uint8_t[]> copy(new uint8_t[size > 0 ? size : 1]);
    std::memcpy(copy.get(), bytes, size);
    return copy;
}
} // namespace

CTexture::CTexture() = default;

CTexture::~CTexture()
{
    Release();
}

// The members already hold their defaults here, so the Release inside the assignment finds no
// device texture to free.
CTexture::CTexture(CTexture&& other) noexcept
{
    *this = std::move(other);
}

CTexture& CTexture::operator=(CTexture&& other) noexcept
{
    if (this != &other)
    {
        // Frees this object's own device texture before its pointer is overwritten; otherwise the
        // texture would leak and its bytes would stay in the tracked total.
        Release();
        m_name = std::move(other.m_name);
        m_width = std::exchange(other.m_width, 0);
        m_height = std::exchange(other.m_height, 0);
        m_bitsPerPixel = std::exchange(other.m_bitsPerPixel, 0);
        m_flags = std::exchange(other.m_flags, 0u);
        m_dataSize = std::exchange(other.m_dataSize, 0u);
        m_alphaSize = std::exchange(other.m_alphaSize, 0u);
        m_pixelFormat = std::exchange(other.m_pixelFormat, 0u);
        // Ownership moves with the pointer and the shared mark together. The source is left with
        // null, so its destructor neither deletes the texture nor takes its bytes off a second
        // time.
        m_pTexture = std::exchange(other.m_pTexture, nullptr);
        m_shared = std::exchange(other.m_shared, uint8_t{0});
        m_pData = std::move(other.m_pData);
        m_pAlpha = std::move(other.m_pAlpha);
    }
    return *this;
}

void CTexture::FreePixels()
{
    m_pData.reset();
    m_pAlpha.reset();
}

void CTexture::Release()
{
    m_width = 0;
    m_height = 0;
    m_bitsPerPixel = 0;
    m_flags = 0;
    m_dataSize = 0;
    m_alphaSize = 0;
    m_pixelFormat = 0;
    m_name.Clear();
    // Only an owner deletes. The size has to be asked for before the delete, and m_shared may be
    // cleared only after this test, or a sharer would destroy the owner's texture.
    if (m_shared == 0 && m_pTexture != nullptr)
    {
        VideoMemoryRemove(LevelSize(m_pTexture));
        delete m_pTexture;
    }
    m_pTexture = nullptr;
    FreePixels();
    m_shared = 0;
}

// The other texture must be a different object, since Release clears this one before anything is
// copied. The buffers are deep copies, so either side can free its own; only the device texture is
// common to both.
void CTexture::ShareFrom(const CTexture& other)
{
    Release();
    m_name.Assign(other.m_name);
    m_pTexture = other.m_pTexture;
    m_width = other.m_width;
    m_height = other.m_height;
    m_bitsPerPixel = other.m_bitsPerPixel;
    m_flags = other.m_flags;
    m_dataSize = other.m_dataSize;
    m_alphaSize = other.m_alphaSize;
    m_pixelFormat = other.m_pixelFormat;
    m_pData = Copy(other.m_pData.get(), other.m_dataSize);
    m_pAlpha = Copy(other.m_pAlpha.get(), other.m_alphaSize);
    m_shared = 1;
}

// Takes the name and then seven little-endian 32-bit words: width, height, bits per pixel, flags,
// data size, alpha size, pixel format. Nothing but the name is stored until all checks have
// passed, so a refused record leaves the numbers as Release zeroed them.
bool CTexture::ReadHeader(CGameFile& file)
{
    if (!m_name.Read(file))
        return false;
    uint8_t block[28];
    if (!file.Read(block, sizeof block))
        return false;
    uint32_t words[7];
    for (int i = 0; i < 7; ++i)
        words[i] = static_cast<uint32_t>(block[i * 4]) | static_cast<uint32_t>(block[i * 4 + 1]) << 8 |
                   static_cast<uint32_t>(block[i * 4 + 2]) << 16 |
                   static_cast<uint32_t>(block[i * 4 + 3]) << 24;
    // Sizes that do not fit the picture, or the file, refuse the record before
    // anything is allocated.
    if (words[0] > static_cast<uint32_t>(kMaxSide) || words[1] > static_cast<uint32_t>(kMaxSide))
        return false;
    // Formed in 64 bits so that the products below cannot wrap. At the largest side, 16384 x 16384
    // x 4 bytes is 1,073,741,824, which also fits the 32-bit size fields.
    const uint64_t pixels = static_cast<uint64_t>(words[0]) * words[1];
    const uint32_t bitsPerPixel = words[2];
    const uint32_t format = words[6];
    if (format == kFormatRaw)
    {
        // Convert trusts width, height and depth to index the buffer, so the raw size must match
        // exactly: 4 x 2 pixels at 24 bits need 24 bytes, at 32 bits 32 bytes.
        if ((bitsPerPixel != 24 && bitsPerPixel != 32) || words[4] != pixels * (bitsPerPixel / 8))
            return false;
    }
    else if (format == kFormatJpeg)
    {
        // A compressed stream's length cannot be derived from the picture's size, so only the
        // file's remaining length bounds it, further down.
        if (bitsPerPixel != 24)
            return false;
    }
    // Zero means no alpha map. Any other size must cover each pixel once, because the map is read
    // with the same index as the pixels.
    if (words[5] != 0 && words[5] != pixels)
        return false;
    const uint64_t left = static_cast<uint64_t>(file.BytesLeft());
    // The first test guards the second: the unsigned subtraction is reached only when the data
    // fits. With 100 bytes left and 80 of data, an alpha map of up to 20 passes.
    if (words[4] > left || words[5] > left - words[4])
        return false;
    m_width = static_cast<int32_t>(words[0]);
    m_height = static_cast<int32_t>(words[1]);
    m_bitsPerPixel = static_cast<int32_t>(bitsPerPixel);
    m_flags = words[3];
    m_dataSize = words[4];
    m_alphaSize = words[5];
    m_pixelFormat = format;
    return true;
}

bool CTexture::Read(CGameFile& file, bool create, int32_t targetWidth, int32_t targetHeight)
{
    Release();
    if (!ReadHeader(file))
        return false;
    // At least one byte is allocated, so the pointer is non-null even for an empty record;
    // DecodeJpeg uses that pointer to tell present pixels from freed ones.
    m_pData.reset(new uint8_t[m_dataSize > 0 ? m_dataSize : 1]);
    if (m_dataSize > 0 && !file.Read(m_pData.get(), m_dataSize))
        return false;
    if (m_alphaSize != 0)
    {
        m_pAlpha.reset(new uint8_t[m_alphaSize]);
        if (!file.Read(m_pAlpha.get(), m_alphaSize))
            return false;
    }
    if (!create)
        return true;
    // A single -1 is enough to select the stored size.
    if (targetWidth != -1 && targetHeight != -1)
        CreateSurfaceScaled(targetWidth, targetHeight);
    else
        CreateSurface();
    // From here on GetData and GetAlpha return null, while the header still shows the sizes of the
    // record. Pass create as false when the pixels are needed later, for instance as the source of
    // CreateSurfaceFromRect.
    FreePixels();
    return true;
}

bool CTexture::Skip(CGameFile& file)
{
    Release();
    if (!ReadHeader(file))
        return false;
    // Pixel data and alpha map lie back to back, so one seek over their sum reaches the end of the
    // record. ReadHeader has already checked that the sum fits the file.
    return file.Skip(static_cast<long>(m_dataSize) + static_cast<long>(m_alphaSize)) == 0;
}

CTexturePixels CTexture::DecodeJpeg()
{
    // Raw pixels are lent, not copied. The result is valid only until this texture's buffers are
    // freed, so finish converting before FreePixels or Release.
    if (m_pixelFormat == kFormatRaw)
        return CTexturePixels(m_pData.get(), m_pData ? m_dataSize : 0);
    if (m_pixelFormat != kFormatJpeg || !m_pData)
        return CTexturePixels();

    CJpegDecoder decoder;
    int32_t width = 0;
    int32_t height = 0;
    size_t headerLength = 0;
    // A picture of another size than the record's would be copied out of bounds, so
    // it is refused like a stream the decoder does not support.
    if (!decoder.ReadHeader(m_pData.get(), m_dataSize, width, height, headerLength) || width != m_width ||
        height != m_height || m_bitsPerPixel != 24)
        GAME_FATAL("Texture", 481, " This type of JPEG format is not supported!");
    std::vector<uint8_t> bitmap(decoder.BitmapSize());
    decoder.Decode(m_pData.get() + headerLength, bitmap.data(), bitmap.size());
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    const size_t stride = CJpegDecoder::BitmapStride(width);
    const size_t size = rowBytes * static_cast<size_t>(height);
    std::unique_ptr<uint8_t[]> pixels(new uint8_t[size]);
    // The decoder's bitmap runs bottom to top with rows stride bytes apart, while Convert expects
    // top to bottom without gaps. In a picture of height 4, row 0 is taken from bitmap row 3 and
    // row 3 from bitmap row 0.
    for (int32_t r = 0; r < height; ++r)
        std::memcpy(pixels.get() + static_cast<size_t>(r) * rowBytes,
                    bitmap.data() + static_cast<size_t>(height - 1 - r) * stride, rowBytes);
    return CTexturePixels(std::move(pixels), size);
}

// A builder asks once and passes the answer to both the creation and the texel writing. The two
// must agree, as WriteTexel steps 2 bytes per texel for A4R4G4B4 and 4 otherwise.
platform::PixelFormat CTexture::ChosenFormat()
{
    if (g_pGraphicsLayer != nullptr && g_pGraphicsLayer->m_textureColorDepth == 16)
        return platform::PixelFormat::A4R4G4B4;
    return platform::PixelFormat::A8R8G8B8;
}

platform::RenderResult CTexture::MakeDeviceTexture(int32_t width, int32_t height,
                                                   platform::PixelFormat format)
{
    // Another thread keeps off the device while the main thread draws a scene. The
    // main thread itself never waits: only it lowers the flag.
    while (g_pGraphicsLayer != nullptr && !g_pGraphicsLayer->IsMainThread() && g_pGraphicsLayer->IsInScene())
        platform::SleepMs(25);

    // The old texture goes before the new one is requested, so a failure leaves this object with
    // none. A shared texture is merely let go, and whatever is made next belongs to this object.
    if (m_pTexture != nullptr && m_shared == 0)
    {
        VideoMemoryRemove(LevelSize(m_pTexture));
        delete m_pTexture;
    }
    m_pTexture = nullptr;
    m_shared = 0;

    platform::IRenderDevice* device = Device();
    std::unique_ptr<platform::IRenderTexture> made;
    platform::RenderResult result = platform::render_result::InvalidCall;
    if (device != nullptr && width > 0 && height > 0)
        result = device->CreateTexture(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1, 0,
                                       format, platform::Pool::Managed, made);
    // Success without a texture is turned into InvalidCall, so callers can rely on the result
    // alone. A missing device or a side of zero or less ends here too, through the initial value
    // of result.
    if (platform::RenderFailed(result) || made == nullptr)
        return platform::RenderFailed(result) ? result : platform::render_result::InvalidCall;
    // Ownership passes to the raw member pointer; Release, or the next call here, deletes it.
    m_pTexture = made.release();
    VideoMemoryAdd(LevelSize(m_pTexture));
    const uint32_t tracked = VideoMemoryUsed();
    LogLinef("Texture Created: Tracked Memory %d MB (%d Bytes), Available Video Memory = (%d Bytes)\n",
             static_cast<int>(tracked / 1000000u), static_cast<int>(tracked),
             static_cast<int>(device->GetAvailableTextureMem()));
    return platform::render_result::Ok;
}

void CTexture::Create(int32_t width, int32_t height, platform::PixelFormat format)
{
    const platform::RenderResult result = MakeDeviceTexture(width, height, format);
    if (platform::RenderFailed(result))
    {
        char text[256];
        std::snprintf(
            text, sizeof text,
            "Unable to create Static Texture! (Width: %d, Height: %d , Format: %d) Error Code: %X\n", m_width,
            m_height, static_cast<int>(format), result);
        GAME_FATAL("Texture", 444, text);
    }
}

bool CTexture::CreateEmpty(int32_t width, int32_t height, platform::PixelFormat format)
{
    Release();
    CreationFlagRaised raised;
    if (platform::RenderFailed(MakeDeviceTexture(width, height, format)))
        return false;
    // The header is filled in only after the device has agreed, so a refusal leaves the texture as
    // empty as Release made it.
    m_width = width;
    m_height = height;
    m_bitsPerPixel = 32;
    m_pixelFormat = kFormatRaw;
    platform::LockedRect locked;
    if (!platform::RenderFailed(m_pTexture->LockRect(0, locked, 0)))
    {
        // Rows are cleared one at a time because they lie pitch bytes apart, which may be more
        // than the texels take up. Zero bytes make each texel black with alpha 0.
        const size_t rowBytes = static_cast<size_t>(width) * platform::BytesPerPixel(format);
        for (int32_t y = 0; y < height; ++y)
            std::memset(static_cast<uint8_t*>(locked.bits) + static_cast<ptrdiff_t>(y) * locked.pitch, 0,
                        rowBytes);
        m_pTexture->UnlockRect(0);
    }
    return true;
}

void CTexture::Convert(const platform::LockedRect& locked, platform::PixelFormat format,
                       const uint8_t* pixels, const uint8_t* alpha, int32_t sourceWidth, int32_t bitsPerPixel,
                       int32_t left, int32_t top, int32_t width, int32_t height) const
{
    // Bytes per source pixel, 3 or 4. The fourth byte of a 32-bit pixel is not used: opacity comes
    // from the alpha map alone, and is 255 without one.
    const size_t step = static_cast<size_t>(bitsPerPixel / 8);
    for (int32_t y = 0; y < height; ++y)
    {
        uint8_t* row = static_cast<uint8_t*>(locked.bits) + static_cast<ptrdiff_t>(y) * locked.pitch;
        for (int32_t x = 0; x < width; ++x)
        {
            // Counts pixels, not bytes, so it serves the alpha map directly and the pixel data
            // after multiplying by step. With left 2, top 1 and a source 8 wide, the first texel
            // has index 10, which is byte 30 at 24 bits.
            const size_t index = static_cast<size_t>(top + y) * static_cast<size_t>(sourceWidth) +
                                 static_cast<size_t>(left + x);
            const uint8_t* p = pixels + index * step;
            const uint32_t b = p[0], g = p[1], r = p[2];
            const uint32_t a = alpha != nullptr ? alpha[index] : 255u;
            WriteTexel(row, x, format, a, r, g, b);
        }
    }
}

void CTexture::CreateSurface()
{
    CreationFlagRaised raised;
    const platform::PixelFormat format = ChosenFormat();
    Create(m_width, m_height, format);
    CTexturePixels pixels = DecodeJpeg();
    // Freed buffers or an unknown pixel format end here, leaving the device texture in place but
    // unwritten.
    if (!pixels)
        return;
    platform::LockedRect locked;
    if (platform::RenderFailed(m_pTexture->LockRect(0, locked, 0)))
        return;
    Convert(locked, format, pixels.Get(), m_pAlpha.get(), m_width, m_bitsPerPixel, 0, 0, m_width, m_height);
    m_pTexture->UnlockRect(0);
}

bool CTexture::CreateSurfaceFromRect(const CTexture& source, int32_t left, int32_t top, int32_t right,
                                     int32_t bottom, const uint8_t* sourcePixels)
{
    // All checks come before any change, so a refused rectangle leaves this texture as it was. The
    // right and bottom edges are exclusive, so they may equal the source's width and height.
    if (sourcePixels == nullptr || left < 0 || top < 0 || right <= left || bottom <= top ||
        right > source.m_width || bottom > source.m_height ||
        (source.m_bitsPerPixel != 24 && source.m_bitsPerPixel != 32))
        return false;
    CreationFlagRaised raised;
    m_width = right - left;
    m_height = bottom - top;
    m_bitsPerPixel = source.m_bitsPerPixel;
    // Only the low byte of the flags is carried over: 0x1234 becomes 0x34.
    m_flags = source.m_flags & 0xFFu;
    const platform::PixelFormat format = ChosenFormat();
    Create(m_width, m_height, format);
    platform::LockedRect locked;
    if (platform::RenderFailed(m_pTexture->LockRect(0, locked, platform::lock_flags::NoSysLock)))
        return true;
    // The alpha map is read from the source itself, so its buffer must still be held there along
    // with the pixels passed in; once freed, the result is fully opaque.
    Convert(locked, format, sourcePixels, source.m_pAlpha.get(), source.m_width, source.m_bitsPerPixel, left,
            top, m_width, m_height);
    m_pTexture->UnlockRect(0);
    return true;
}

void CTexture::CreateSurfaceScaled(int32_t width, int32_t height)
{
    CreationFlagRaised raised;
    const platform::PixelFormat format = ChosenFormat();
    Create(width, height, format);
    CTexturePixels pixels = DecodeJpeg();
    platform::LockedRect locked;
    if (platform::RenderFailed(m_pTexture->LockRect(0, locked, platform::lock_flags::NoSysLock)))
        GAME_FATAL("Texture", 708, "CTexture::CreateSurfaceScaled: Unable To Lock Texture");
    if (pixels && m_width > 0 && m_height > 0)
    {
        // Source pixels per target pixel. Shrinking 8 columns to 4 gives 2.0, stretching 4 to 8
        // gives 0.5.
        const float sx = static_cast<float>(m_width) / static_cast<float>(width);
        const float sy = static_cast<float>(m_height) / static_cast<float>(height);
        const size_t step = static_cast<size_t>(m_bitsPerPixel / 8);
        const uint8_t* data = pixels.Get();
        const uint8_t* alpha = m_pAlpha.get();
        const int32_t lastX = m_width - 1;
        const int32_t lastY = m_height - 1;
        for (int32_t y = 0; y < height; ++y)
        {
            const float fy = static_cast<float>(y) * sy;
            const int32_t y0 = static_cast<int32_t>(fy);
            const int32_t y1 = y0 + 1;
            // The fraction past y0 weighs the lower row and the remainder the upper one, so the
            // two add up to 1. At fy = 1.25, row 1 counts 0.75 and row 2 counts 0.25.
            const float wy1 = fy - static_cast<float>(y0);
            const float wy0 = static_cast<float>(y1) - fy;
            // Neighbours beyond the picture read its last row or column.
            const size_t row0 = static_cast<size_t>(std::min(y0, lastY)) * static_cast<size_t>(m_width);
            const size_t row1 = static_cast<size_t>(std::min(y1, lastY)) * static_cast<size_t>(m_width);
            uint8_t* out = static_cast<uint8_t*>(locked.bits) + static_cast<ptrdiff_t>(y) * locked.pitch;
            for (int32_t x = 0; x < width; ++x)
            {
                const float fx = static_cast<float>(x) * sx;
                const int32_t x0 = static_cast<int32_t>(fx);
                const int32_t x1 = x0 + 1;
                const float wx1 = fx - static_cast<float>(x0);
                const float wx0 = static_cast<float>(x1) - fx;
                // In a row 4 wide stretched to 8, target column 7 lies at 3.5. Its right neighbour
                // would be column 4, so both reads are held at column 3 and the edge colour is
                // kept.
                const size_t i00 = row0 + static_cast<size_t>(std::min(x0, lastX));
                const size_t i10 = row0 + static_cast<size_t>(std::min(x1, lastX));
                const size_t i01 = row1 + static_cast<size_t>(std::min(x0, lastX));
                const size_t i11 = row1 + static_cast<size_t>(std::min(x1, lastX));
                // Blends horizontally within each of the two rows, then vertically between them.
                // Stride and offset let the same code serve one channel of the pixel data or the
                // one-byte alpha map.
                auto sample = [&](const uint8_t* base, size_t stride, size_t offset)
                {
                    const float value = (static_cast<float>(base[i11 * stride + offset]) * wx1 +
                                         static_cast<float>(base[i01 * stride + offset]) * wx0) *
                                            wy1 +
                                        (static_cast<float>(base[i10 * stride + offset]) * wx1 +
                                         static_cast<float>(base[i00 * stride + offset]) * wx0) *
                                            wy0;
                    // The fraction is cut off, not rounded. The cap keeps a channel within its
                    // byte, since WriteTexel shifts the values together without masking them.
                    return std::min<uint32_t>(static_cast<uint32_t>(value), 255u);
                };
                const uint32_t b = sample(data, step, 0);
                const uint32_t g = sample(data, step, 1);
                const uint32_t r = sample(data, step, 2);
                const uint32_t a = alpha != nullptr ? sample(alpha, 1, 0) : 255u;
                WriteTexel(out, x, format, a, r, g, b);
            }
        }
    }
    m_pTexture->UnlockRect(0);
}

void CTexture::CreateBlank(int32_t width, int32_t height, uint32_t colour)
{
    Release();
    m_width = width;
    m_height = height;
    m_bitsPerPixel = 24;
    m_flags = 0;
    m_alphaSize = 0;
    m_pixelFormat = kFormatRaw;
    // The limit keeps the byte count within m_dataSize: 16384 x 16384 x 3 is 805,306,368. Outside
    // it no pixels are made, though CreateSurface is still called; a side of zero or less then
    // fails in Create, which is fatal.
    if (width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide)
    {
        const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
        m_dataSize = static_cast<uint32_t>(count * 3);
        m_pData.reset(new uint8_t[count * 3]);
        for (size_t i = 0; i < count; ++i)
        {
            m_pData[i * 3 + 0] = static_cast<uint8_t>(colour >> 16);
            m_pData[i * 3 + 1] = static_cast<uint8_t>(colour >> 8);
            m_pData[i * 3 + 2] = static_cast<uint8_t>(colour);
        }
    }
    CreateSurface();
    // Only the pixels go; m_dataSize keeps their former size.
    m_pData.reset();
}
