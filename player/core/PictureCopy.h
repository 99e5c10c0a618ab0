#pragma once

#include <theora/theora.h>

#include <cstdint>

// The three planes of a YV12 overlay (Y, then V, then U at half width and height),
// each with its pitch in bytes; width and height are the overlay's in pixels.
struct SYV12Planes
{
    uint8_t* planes[3] = {nullptr, nullptr, nullptr};
    int pitches[3] = {0, 0, 0};
    int width = 0;
    int height = 0;
};

// Copies the picture of a decoded frame into the overlay, row by row and unscaled: the
// overlay-sized picture at (offsetX, offsetY) of the luma plane, and the chroma planes
// at half the offsets, half width and half height, V into plane 1 and U into plane 2.
// False, with nothing copied, when the picture does not lie inside the decoded planes
// or does not fit the overlay's rows.
bool CopyPictureToYV12(const yuv_buffer& frame, int offsetX, int offsetY, const SYV12Planes& overlay);
