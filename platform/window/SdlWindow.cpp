/*
 * Drives a real window through SDL and turns SDL's events into WindowEvent kinds. Create starts
 * SDL's video through InitSystem when that has not happened yet, and the destructor undoes both
 * steps. Events travel in two stages: Pump empties SDL's queue into m_pending and adds a close
 * request for a quit signal, then Next hands them out one at a time, oldest first. An object from
 * CreateSdlWindow has no window until Create succeeds, so the methods that use the window check
 * m_pWindow first.
 */
#include "platform/window/Window.h"

#include "platform/system/DebugOutput.h"
#include "platform/system/QuitSignals.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <deque>

namespace platform
{
// Only the exact value "1" counts. The environment is read again on each call, so nothing is
// remembered between calls.
bool ForegroundAssumed()
{
    const char* value = std::getenv("TARNIX_ASSUME_FOREGROUND");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

namespace
{
class SdlEventSource final : public IWindowEventSource
{
public:
    void Pump() override
    {
        SDL_Event event;
        // Drain everything: SDL does not coalesce pointer motion, so taking one event a
        // pass would leave focus and close requests far behind a moving mouse.
        while (SDL_PollEvent(&event) != 0)
        {
            if (event.type == SDL_QUIT)
                m_pending.push_back({WindowEventKind::CloseRequested});
            else if (event.type == SDL_WINDOWEVENT)
                Translate(event.window.event);
        }
        // A close request by signal counts once, like the window manager's.
        if (!m_signalTaken && QuitSignalled())
        {
            m_signalTaken = true;
            m_pending.push_back({WindowEventKind::CloseRequested});
        }
    }

    bool Next(WindowEvent& event) override
    {
        if (m_pending.empty())
            return false;
        event = m_pending.front();
        m_pending.pop_front();
        return true;
    }

private:
    void Translate(Uint8 windowEvent)
    {
        switch (windowEvent)
        {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            m_pending.push_back({WindowEventKind::FocusGained});
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            m_pending.push_back({WindowEventKind::FocusLost});
            break;
        case SDL_WINDOWEVENT_CLOSE:
            m_pending.push_back({WindowEventKind::CloseRequested});
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            m_pending.push_back({WindowEventKind::Exposed});
            break;
        case SDL_WINDOWEVENT_ENTER:
            m_pending.push_back({WindowEventKind::PointerEntered});
            break;
        // Other window events, such as moves and size changes, are dropped here.
        default:
            break;
        }
    }

    std::deque<WindowEvent> m_pending;
    // QuitSignalled() stays true until it is cleared, so without this latch each Pump would queue
    // another close request.
    bool m_signalTaken = false;
};

class SdlWindow final : public IWindow
{
public:
    // The window goes first, while the video subsystem it belongs to is still running. SDL counts
    // the starts of a subsystem, so this gives back only the one start made by InitSystem.
    ~SdlWindow() override
    {
        if (m_pWindow != nullptr)
            SDL_DestroyWindow(m_pWindow);
        if (m_videoStarted)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool InitSystem() override
    {
        // Repeated calls take a single start of the video subsystem, matching the single quit in
        // the destructor. After a failure the flag stays false and the next call tries again.
        if (!m_videoStarted)
        {
            m_videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
            if (!m_videoStarted)
                DebugOutputFailure("Window: SDL could not start its video", SDL_GetError());
        }
        return m_videoStarted;
    }

    // Meant to be called once per object, since the destructor destroys just the window held in
    // m_pWindow. The video subsystem stays started when the window cannot be made.
    bool Create(const char* title, int clientWidth, int clientHeight) override
    {
        if (!InitSystem())
            return false;
        // The renderer draws through OpenGL, so the window is made for it from the start.
        m_pWindow = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, 0, clientWidth, clientHeight,
                                     SDL_WINDOW_SHOWN | SDL_WINDOW_OPENGL);
        if (m_pWindow == nullptr)
        {
            DebugOutputFailure("Window: SDL could not create the window", SDL_GetError());
            return false;
        }
        SDL_RaiseWindow(m_pWindow);
        SDL_ShowCursor(SDL_ENABLE);
        return true;
    }

    bool IsCreated() const override { return m_pWindow != nullptr; }

    Size DesktopSize() const override
    {
        SDL_DisplayMode mode;
        // Asks for display 0, whichever display the window is on.
        if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
        {
            DebugOutputFailure("Window: SDL has no desktop size; 800 x 600 is assumed", SDL_GetError());
            return {800, 600};
        }
        return {mode.w, mode.h};
    }

    void PlaceWindowed(int clientWidth, int clientHeight) override
    {
        if (m_pWindow == nullptr)
            return;
        // Sized before it is shown, so that a hidden window appears at its new size.
        SDL_SetWindowSize(m_pWindow, clientWidth, clientHeight);
        SDL_ShowWindow(m_pWindow);
    }

    void Hide() override
    {
        if (m_pWindow != nullptr)
            SDL_HideWindow(m_pWindow);
    }

    void Minimize() override
    {
        if (m_pWindow != nullptr)
            SDL_MinimizeWindow(m_pWindow);
    }

    void ShowCursor(bool visible) override
    {
        // Checks the video and not the window, because SDL's cursor visibility is a setting for
        // the whole program.
        if (m_videoStarted)
            SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }

    Point CursorPosition() const override
    {
        if (m_pWindow == nullptr)
            return {};
        // The desktop position, so that a cursor outside the window is reported too.
        int globalX = 0;
        int globalY = 0;
        SDL_GetGlobalMouseState(&globalX, &globalY);
        int windowX = 0;
        int windowY = 0;
        SDL_GetWindowPosition(m_pWindow, &windowX, &windowY);
        // Both positions are in desktop coordinates, so the difference is relative to the client
        // area and may be negative: a mouse at (500, 300) with the window at (520, 200) gives
        // (-20, 100), left of the window.
        return {globalX - windowX, globalY - windowY};
    }

    Size ClientSize() const override
    {
        if (m_pWindow == nullptr)
            return {};
        Size size;
        SDL_GetWindowSize(m_pWindow, &size.width, &size.height);
        return size;
    }

    bool IsForeground() const override
    {
        // The environment setting wins over the real focus, and even over there being no window.
        if (ForegroundAssumed())
            return true;
        return m_pWindow != nullptr && (SDL_GetWindowFlags(m_pWindow) & SDL_WINDOW_INPUT_FOCUS) != 0;
    }

    void FillBlack() override
    {
        if (m_pWindow == nullptr)
            return;
        // The renderer is looked for first because SDL does not allow a window surface to be
        // combined with a renderer on the same window; the surface path below is only for a window
        // without one.
        if (SDL_Renderer* renderer = SDL_GetRenderer(m_pWindow))
        {
            // The renderer owns the window's pixels: paint through it, on the window
            // itself, and give back the target it was drawing into.
            SDL_Texture* target = SDL_GetRenderTarget(renderer);
            SDL_SetRenderTarget(renderer, nullptr);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
            SDL_SetRenderTarget(renderer, target);
            return;
        }
        if (SDL_Surface* surface = SDL_GetWindowSurface(m_pWindow))
        {
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
            SDL_UpdateWindowSurface(m_pWindow);
        }
    }

    IWindowEventSource& Events() override { return m_events; }
    // An SDL_Window pointer, which is what the full screen placement functions cast it back to;
    // null before Create has succeeded.
    void* NativeHandle() const override { return m_pWindow; }

private:
    SDL_Window* m_pWindow = nullptr;
    bool m_videoStarted = false;
    // Part of the window object, so the reference given out by Events() is valid only as long as
    // the window object lives.
    SdlEventSource m_events;
};
} // namespace

std::unique_ptr<IWindow> CreateSdlWindow()
{
    return std::make_unique<SdlWindow>();
}
} // namespace platform
