#pragma once

#include <cstdint>

namespace platform
{
// A hidden window of its own for drawing without the game's window: pixel tests and
// tools that render off screen. NativeHandle() is what device creation takes. Main
// thread only.
class HiddenWindow
{
public:
    HiddenWindow(uint32_t width, uint32_t height);
    ~HiddenWindow();
    HiddenWindow(const HiddenWindow&) = delete;
    HiddenWindow& operator=(const HiddenWindow&) = delete;

    // Null when no window could be made (no video driver).
    void* NativeHandle() const { return m_window; }

    // Keeps one hidden OpenGL window, and so the OpenGL driver, until the process ends.
    // For test programs under the leak checker: the driver keeps allocations for the
    // whole process, which can only be told apart from ours while it is still loaded.
    static void KeepDriverLoaded();

private:
    void* m_window = nullptr;
};
} // namespace platform
