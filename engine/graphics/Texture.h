#pragma once

#include "engine/core/GameString.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RenderTypes.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

class CGameFile;

// Raised by each texture builder for its whole run (creation, lock, conversion,
// unlock); the main thread's loading loop neither clears, begins a scene nor draws
// while it is raised. Any thread.
extern std::atomic<uint8_t> g_textureCreationFlag;

// The pixels a builder converts: a texture's own pixel data, or a decoded JPEG picture
// that this object owns and frees. Both are rows top to bottom of (bits per pixel / 8)
// bytes a pixel, blue, green, red first.
class CTexturePixels
{
public:
    CTexturePixels() = default;
    CTexturePixels(const uint8_t* borrowed, size_t size) : m_pView(borrowed), m_size(size) {}
    CTexturePixels(std::unique_ptr<uint8_t[]> owned, size_t size)
        : m_pOwned(std::move(owned)), m_pView(m_pOwned.get()), m_size(size)
    {
    }

    const uint8_t* Get() const { return m_pView; }
    size_t Size() const { return m_size; }
    explicit operator bool() const { return m_pView != nullptr; }

private:
    std::unique_ptr<uint8_t[]> m_pOwned;
    const uint8_t* m_pView = nullptr;
    size_t m_size = 0;
};

// One picture of the art pack: its record header, its pixel data (raw 24-bit or JPEG)
// with an optional alpha map (one byte a pixel, 255 opaque), and the device texture
// made from them in A8R8G8B8, or A4R4G4B4 when the graphics layer's texture colour
// depth is 16. Every device texture's bytes are added to and taken from the tracked
// video memory. A shared texture uses another texture's device texture, which it
// neither releases nor counts; the owner must outlive its sharers.
//
// Records whose sizes do not fit (pixel data other than width x height x bits per
// pixel / 8 for raw records, bits per pixel other than 24 or 32, an alpha map other
// than one byte a pixel, pictures over 16384 pixels a side, sizes past the end of the
// file) fail to read without reading past them.
//
// Textures are made on the loading thread as well as the main thread; on another
// thread than the main thread, creation waits while the main thread is inside a scene.
class CTexture
{
public:
    static constexpr uint32_t kFormatRaw = 0;
    static constexpr uint32_t kFormatJpeg = 1;
    static constexpr int32_t kMaxSide = 16384;

    CTexture();
    ~CTexture();
    CTexture(const CTexture&) = delete;
    CTexture& operator=(const CTexture&) = delete;
    CTexture(CTexture&& other) noexcept;
    CTexture& operator=(CTexture&& other) noexcept;

    // Zeroes the header, clears the name, releases the device texture (unless shared,
    // taking its bytes from the tracked video memory) and frees both buffers.
    void Release();
    // Release, then the other's name, header, device texture (shared, not owned) and
    // copies of its pixel data and alpha map.
    void ShareFrom(const CTexture& other);
    // Reads a texture record. With create set the device texture is made (rescaled
    // when both target numbers differ from -1) and the pixels are freed; the header
    // keeps the stored size. False on a failed or refused field (buffers read so far
    // stay).
    bool Read(CGameFile& file, bool create, int32_t targetWidth, int32_t targetHeight);
    // Release, reads the name and header and skips the pixels and alpha map.
    bool Skip(CGameFile& file);
    // The pixels to convert: the own data for raw records, a decoded picture for JPEG
    // ones (a refused stream is fatal), none for other formats.
    CTexturePixels DecodeJpeg();
    // (Re)creates the device texture; failure is fatal.
    void Create(int32_t width, int32_t height, platform::PixelFormat format);
    // Release, then a black device texture of width x height in format (one level,
    // managed pool, counted in the tracked video memory), the header showing that size
    // at 32 bits a pixel. False, with nothing made, when the device refuses it: the
    // caller reports the failure in its own words. The caller fills it by locking it.
    bool CreateEmpty(int32_t width, int32_t height, platform::PixelFormat format);
    void CreateSurface();
    // This texture as the rectangle [left, right) x [top, bottom) of source, whose
    // pixels (as DecodeJpeg gave them) are sourcePixels. A rectangle outside the
    // source makes nothing and returns false.
    bool CreateSurfaceFromRect(const CTexture& source, int32_t left, int32_t top, int32_t right,
                               int32_t bottom, const uint8_t* sourcePixels);
    // A device texture of width x height bilinearly resampled from the pixels; the
    // header keeps the stored size.
    void CreateSurfaceScaled(int32_t width, int32_t height);
    // A raw 24-bit texture of one colour (the bytes colour >> 16, colour >> 8, colour),
    // created at once; its pixels are freed afterwards.
    void CreateBlank(int32_t width, int32_t height, uint32_t colour);

    const CGameString& GetName() const { return m_name; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    int32_t GetBitsPerPixel() const { return m_bitsPerPixel; }
    uint32_t GetFlags() const { return m_flags; }
    uint32_t GetDataSize() const { return m_dataSize; }
    uint32_t GetAlphaSize() const { return m_alphaSize; }
    uint32_t GetPixelFormat() const { return m_pixelFormat; }
    platform::IRenderTexture* GetDeviceTexture() const { return m_pTexture; }
    bool IsShared() const { return m_shared != 0; }
    const uint8_t* GetData() const { return m_pData.get(); }
    const uint8_t* GetAlpha() const { return m_pAlpha.get(); }

    // The format textures are made in: A4R4G4B4 at texture colour depth 16, else
    // A8R8G8B8.
    static platform::PixelFormat ChosenFormat();

protected:
    CGameString m_name;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_bitsPerPixel = 0;
    uint32_t m_flags = 0;
    uint32_t m_dataSize = 0;
    uint32_t m_alphaSize = 0;
    uint32_t m_pixelFormat = 0;
    platform::IRenderTexture* m_pTexture = nullptr;
    uint8_t m_shared = 0;
    std::unique_ptr<uint8_t[]> m_pData;
    std::unique_ptr<uint8_t[]> m_pAlpha;

private:
    // Frees this texture's own device texture and makes a new one; the result of the
    // device's creation (nothing is made on failure).
    platform::RenderResult MakeDeviceTexture(int32_t width, int32_t height, platform::PixelFormat format);
    bool ReadHeader(CGameFile& file);
    void FreePixels();
    // Writes every pixel of pixels (row length sourceWidth) from (left, top) into the
    // locked level.
    void Convert(const platform::LockedRect& locked, platform::PixelFormat format, const uint8_t* pixels,
                 const uint8_t* alpha, int32_t sourceWidth, int32_t bitsPerPixel, int32_t left, int32_t top,
                 int32_t width, int32_t height) const;
};
