#pragma once

#include <cstdint>

// How the next draws mix with the back buffer.
enum class BlendMode
{
    // Source alpha over the picture: (source alpha, inverse source alpha).
    Normal,
    // Light added to the picture: (source alpha, one).
    Additive,
};

// Sets the graphics layer's device's source and destination blend factors; nothing
// without a graphics layer or device. Every draw that changes the blend sets Normal
// again when it is done. Main thread only.
void SetBlendMode(BlendMode mode);
// The same for any factor pair (platform::blend values).
void SetBlendFactors(uint32_t source, uint32_t destination);
