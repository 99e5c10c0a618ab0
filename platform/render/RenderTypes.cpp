/*
 * Maps a colour format to its pixel size, giving 0 for depth formats and unknown values alike.
 */
#include "platform/render/RenderTypes.h"

namespace platform
{
uint32_t BytesPerPixel(PixelFormat format)
{
    switch (format)
    {
    case PixelFormat::A8R8G8B8:
    case PixelFormat::X8R8G8B8:
        return 4;
    case PixelFormat::R8G8B8:
        return 3;
    case PixelFormat::R5G6B5:
    case PixelFormat::A4R4G4B4:
        return 2;
    default:
        return 0;
    }
}
} // namespace platform
