#pragma once

#include <memory>

namespace platform
{
// What the windowing system tells the game's window. Input is not among them: the
// input devices read device state instead.
enum class WindowEventKind
{
    FocusGained,
    FocusLost,
    CloseRequested, // the close box, the window manager's close, or a termination signal
    Exposed,        // part of the window must be painted again
    PointerEntered, // the pointer moved over the window: the time to choose the cursor
};

struct WindowEvent
{
    WindowEventKind kind;
};

// Hands out the pending events of the windowing system, oldest first.
class IWindowEventSource
{
public:
    virtual ~IWindowEventSource() = default;
    // Fetches everything the system has queued (one call per message pump), so that
    // Next can drain it.
    virtual void Pump() = 0;
    // False when no event is left.
    virtual bool Next(WindowEvent& event) = 0;
};

struct Size
{
    int width = 0;
    int height = 0;
};

struct Point
{
    int x = 0;
    int y = 0;
};

// One top-level window with a fixed client size (not resizable). Main thread only.
class IWindow
{
public:
    virtual ~IWindow() = default;
    // Brings up the windowing system; false when it cannot start (no display).
    virtual bool InitSystem() = 0;
    // Creates the window with the caption and client size in pixels, shows it and
    // raises it so that it gets the input focus. False on failure.
    virtual bool Create(const char* title, int clientWidth, int clientHeight) = 0;
    virtual bool IsCreated() const = 0;
    // The size of the desktop of the first display.
    virtual Size DesktopSize() const = 0;
    // Gives the window its windowed client size again where it stands, and shows it.
    virtual void PlaceWindowed(int clientWidth, int clientHeight) = 0;
    virtual void Hide() = 0;
    virtual void Minimize() = 0;
    virtual void ShowCursor(bool visible) = 0;
    // The system cursor's position from the client area's top-left corner, in pixels;
    // outside the window it is negative or beyond the client size. (0, 0) before the
    // window exists.
    virtual Point CursorPosition() const = 0;
    // The client area's size now; (0, 0) before the window exists.
    virtual Size ClientSize() const = 0;
    // The foreground window is the one with the input focus. The environment variable
    // TARNIX_ASSUME_FOREGROUND=1 declares it foreground (automated runs may get no focus).
    virtual bool IsForeground() const = 0;
    // Paints the client area black (shown while another window is in front).
    virtual void FillBlack() = 0;
    virtual IWindowEventSource& Events() = 0;
    // The windowing system's own handle, for the other platform stand-ins only.
    virtual void* NativeHandle() const = 0;
};

// The SDL2 window.
std::unique_ptr<IWindow> CreateSdlWindow();

// True when TARNIX_ASSUME_FOREGROUND is set to 1.
bool ForegroundAssumed();
} // namespace platform
