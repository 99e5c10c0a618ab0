#pragma once

#include "platform/window/Window.h"

#include <deque>
#include <string>

namespace platform
{
// The test backend of the window: no display; events are queued by the test and
// everything the game asks of the window is recorded.
class ScriptedWindow final : public IWindow, private IWindowEventSource
{
public:
    // Script
    void QueueEvent(WindowEventKind kind) { m_script.push_back({kind}); }
    bool failInitSystem = false;
    bool failCreate = false;
    bool foreground = true;
    Size desktop{1920, 1080};
    Point cursor{0, 0}; // relative to the client area, may lie outside it

    // Record
    int* destructionCount = nullptr; // counted up when the window object goes
    bool created = false;
    bool hidden = false;
    bool minimized = false;
    bool cursorVisible = false;
    std::string title;
    int clientWidth = 0;
    int clientHeight = 0;
    int fillBlackCount = 0;
    int placeWindowedCount = 0;
    int pumpCount = 0;

    ~ScriptedWindow() override
    {
        if (destructionCount != nullptr)
            ++*destructionCount;
    }

    bool InitSystem() override { return !failInitSystem; }
    bool Create(const char* caption, int width, int height) override;
    bool IsCreated() const override { return created; }
    Size DesktopSize() const override { return desktop; }
    void PlaceWindowed(int width, int height) override;
    void Hide() override { hidden = true; }
    void Minimize() override { minimized = true; }
    void ShowCursor(bool visible) override { cursorVisible = visible; }
    Point CursorPosition() const override { return cursor; }
    Size ClientSize() const override { return {clientWidth, clientHeight}; }
    bool IsForeground() const override { return foreground; }
    void FillBlack() override { ++fillBlackCount; }
    IWindowEventSource& Events() override { return *this; }
    void* NativeHandle() const override { return nullptr; }

private:
    void Pump() override;
    bool Next(WindowEvent& event) override;

    std::deque<WindowEvent> m_script;
    std::deque<WindowEvent> m_pending;
};
} // namespace platform
