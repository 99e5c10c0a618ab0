#pragma once

#include "engine/app/Window.h"

#include <deque>
#include <memory>
#include <string>

using ModuleInstance = void*;

// The messages of the game's window procedure, in the Windows sense: "sent" ones
// (focus, destroy, cursor) are handled the moment they arrive; "posted" ones (quit,
// paint) wait in the window's queue and are handed out one per ProcessMessages call.
enum class WindowMessage
{
    Create,
    Destroy,
    SetFocus,
    KillFocus,
    Paint,
    EraseBackground,
    SetCursor,
    KeyDown,
    SysKeyDown,
    Quit,
};

class CGameWindow;

// The window procedure: what each message does to the application object and its
// layers. The result is the procedure's result; -1 stands for the default handling.
long GameWindowProc(CGameWindow& window, WindowMessage message);

// The game's one top-level window: fixed client size, caption also its class name.
// Main thread only: the procedure runs inside ProcessMessages.
class CGameWindow final : public CWindow
{
public:
    static constexpr long kDefaultHandling = -1;
    static constexpr size_t kTitleSize = 256;

    // native: the platform window to use; null for the real (SDL) window.
    explicit CGameWindow(ModuleInstance instance, std::unique_ptr<platform::IWindow> native = nullptr);
    ~CGameWindow() override;

    // Creates and shows the window; a 0 width or height takes the desktop's size.
    // Fatal when the windowing system cannot start or the window cannot be made.
    bool Create(const char* title, int clientWidth, int clientHeight);
    void SetFullScreen(bool fullScreen);
    // Drains the windowing system's events: focus and destroy are handled at once;
    // then at most one posted message is handled. False once the quit message is taken.
    bool ProcessMessages() override;
    bool IsForeground() const;
    // Posts the quit message, handed out by a later ProcessMessages.
    void PostQuitMessage();

    int GetClientWidth() const { return m_clientWidth; }
    int GetClientHeight() const { return m_clientHeight; }
    const char* GetTitle() const { return m_title.c_str(); }

private:
    void RegisterWindowClass();
    void Dispatch(WindowMessage message);

    int m_clientWidth = 0;
    int m_clientHeight = 0;
    ModuleInstance m_instance;
    std::string m_title;
    std::deque<WindowMessage> m_posted;
};
