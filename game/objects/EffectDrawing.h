#pragma once

#include <cstdint>

// Small helpers the effects share for their draws and their clocks. Main thread only.
namespace effects
{
// Sets the device's source and destination blend factors (platform::blend values);
// nothing without a graphics layer or device.
void SetBlend(uint32_t source, uint32_t destination);
// Additive blending: source alpha, destination one.
void SetAdditiveBlend();
// Normal alpha blending (source alpha, inverse source alpha), restored after every
// draw that changed the blend.
void RestoreNormalBlend();

// The application's frame time in milliseconds; 0 without an application object.
double FrameTimeMs();
// A millisecond age advanced by dt, kept within 0 to UINT32_MAX whatever dt is.
uint32_t AddMs(uint32_t ms, double dt);
// The screen coordinate of a level coordinate seen from camera, truncated towards zero.
int32_t ToScreen(float level, int32_t camera);
} // namespace effects
