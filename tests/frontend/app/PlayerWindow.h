#pragma once

#include "platform/window/Window.h"

#include <functional>
#include <utility>

namespace testsupport
{
// A window without a display whose every pump of messages runs the test's hook: the
// main loop and the loading screen's own loop both pump once a pass, so the hook plays
// the player's part on the main thread wherever the game is.
class PlayerWindow final : public platform::IWindow, private platform::IWindowEventSource
{
public:
    explicit PlayerWindow(std::function<void()> onPump) : m_onPump(std::move(onPump)) {}

    bool InitSystem() override { return true; }
    bool Create(const char*, int width, int height) override
    {
        m_created = true;
        m_size = {width, height};
        return true;
    }
    bool IsCreated() const override { return m_created; }
    platform::Size DesktopSize() const override { return {1920, 1080}; }
    void PlaceWindowed(int width, int height) override { m_size = {width, height}; }
    void Hide() override {}
    void Minimize() override {}
    void ShowCursor(bool) override {}
    platform::Point CursorPosition() const override { return {0, 0}; }
    platform::Size ClientSize() const override { return m_size; }
    bool IsForeground() const override { return true; }
    void FillBlack() override {}
    platform::IWindowEventSource& Events() override { return *this; }
    void* NativeHandle() const override { return nullptr; }

private:
    void Pump() override { m_onPump(); }
    bool Next(platform::WindowEvent&) override { return false; }

    std::function<void()> m_onPump;
    bool m_created = false;
    platform::Size m_size{0, 0};
};
} // namespace testsupport
