#pragma once

#include <cstdint>

// Small helpers the effects share for their draws and their clocks. Main thread only.
namespace effects
{
// The frame time in milliseconds (the frame clock's).
double FrameTimeMs();
// A millisecond age advanced by dt, kept within 0 to UINT32_MAX whatever dt is.
uint32_t AddMs(uint32_t ms, double dt);
// The screen coordinate of a level coordinate seen from camera, truncated towards zero.
int32_t ToScreen(float level, int32_t camera);
} // namespace effects
