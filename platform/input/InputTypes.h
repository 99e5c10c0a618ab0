#pragma once

#include <array>
#include <cstdint>

// The device records the input layer reads, in DirectInput's numbering and layouts, so
// that key codes, button numbers and axis values mean what the game's settings, key
// bindings and menus expect.
namespace platform
{
// Bit 7 of a key or button byte: down.
inline constexpr uint8_t kInputDown = 0x80;

// Keyboard state: one byte per DirectInput scan code (PC set 1; extended keys at
// 0x80 + code).
inline constexpr int kKeyCount = 256;
using KeyboardState = std::array<uint8_t, kKeyCount>;

// Mouse state: relative motion since the previous read (counts; the wheel in 120ths of
// a notch), then four buttons: 0 left, 1 right, 2 middle, 3 first extra button.
struct MouseState
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    uint8_t buttons[4] = {};
};
static_assert(sizeof(MouseState) == 16);

// Joystick state in the extended DirectInput layout: axes scaled to the range the
// device was given, point-of-view hats in hundredths of a degree clockwise from up
// (0xFFFFFFFF centred), 128 button bytes; velocities, accelerations and forces are
// never reported and stay 0.
struct JoystickState
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    int32_t rx = 0;
    int32_t ry = 0;
    int32_t rz = 0;
    int32_t sliders[2] = {};
    uint32_t pov[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    uint8_t buttons[128] = {};
    int32_t velocity[8] = {};
    int32_t acceleration[8] = {};
    int32_t force[8] = {};
};
static_assert(sizeof(JoystickState) == 272);

// Cooperative-level flags, DirectInput's values. A level needs exactly one of
// exclusive / non-exclusive and one of foreground / background.
inline constexpr uint32_t kCoopExclusive = 0x01;
inline constexpr uint32_t kCoopNonExclusive = 0x02;
inline constexpr uint32_t kCoopForeground = 0x04;
inline constexpr uint32_t kCoopBackground = 0x08;
inline constexpr uint32_t kCoopNoWinKey = 0x10;

// True for a flag set that names exactly one of exclusive / non-exclusive and exactly
// one of foreground / background, and nothing unknown.
bool IsValidCooperativeLevel(uint32_t flags);
} // namespace platform
