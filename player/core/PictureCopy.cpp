/*
 * Copies a cropped 4:2:0 picture plane by plane into a YV12 overlay, after checking all bounds so
 * that a refusal leaves the overlay untouched.
 */
#include "player/core/PictureCopy.h"

#include <cstring>

namespace
{
bool Fits(int offset, int size, int limit)
{
    // Subtracting instead of adding offset and size avoids overflow: offset 8 and size 312 just
    // fit a limit of 320.
    return offset >= 0 && size >= 0 && offset <= limit && size <= limit - offset;
}
} // namespace

bool CopyPictureToYV12(const yuv_buffer& frame, int offsetX, int offsetY, const SYV12Planes& overlay)
{
    const int w = overlay.width;
    const int h = overlay.height;
    if (!Fits(offsetX, w, frame.y_width) || !Fits(offsetY, h, frame.y_height) ||
        !Fits(offsetX / 2, w / 2, frame.uv_width) || !Fits(offsetY / 2, h / 2, frame.uv_height) ||
        overlay.pitches[0] < w || overlay.pitches[1] < w / 2 || overlay.pitches[2] < w / 2)
        return false;

    for (int i = 0; i < h; ++i)
        std::memcpy(overlay.planes[0] + overlay.pitches[0] * i,
                    frame.y + offsetX + frame.y_stride * offsetY + frame.y_stride * i,
                    static_cast<size_t>(w));
    // Chroma has half the resolution, and odd values round down: offset 5 starts at chroma column
    // 2.
    const int chromaAt = offsetX / 2 + frame.uv_stride * (offsetY / 2);
    for (int i = 0; i < h / 2; ++i)
    {
        // YV12 stores V before U, hence the crossed plane order.
        std::memcpy(overlay.planes[1] + overlay.pitches[1] * i, frame.v + chromaAt + frame.uv_stride * i,
                    static_cast<size_t>(w / 2));
        std::memcpy(overlay.planes[2] + overlay.pitches[2] * i, frame.u + chromaAt + frame.uv_stride * i,
                    static_cast<size_t>(w / 2));
    }
    return true;
}
