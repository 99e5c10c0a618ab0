/*
 * Turns platform window events into window-procedure messages and applies them to the application
 * object and its input and sound layers. ProcessMessages drains the event source, dispatches
 * focus, close and cursor events at once, and queues paint and quit, of which one call takes at
 * most one. Closing therefore takes two steps: the procedure queues Quit, and the call that later
 * takes it off the queue returns false. The application is reached through g_pApplication, and
 * both it and its layers are tested for null, so messages can arrive before they exist.
 */
#include "engine/app/GameWindow.h"

#include "engine/app/ApplicationManager.h"
#include "engine/core/GameException.h"
#include "engine/input/InputLayer.h"
#include "engine/sound/SoundLayer.h"

#include <algorithm>

long GameWindowProc(CGameWindow& window, WindowMessage message)
{
    CApplicationManager* app = g_pApplication;
    platform::IWindow* native = window.GetPlatformWindow();
    switch (message)
    {
    case WindowMessage::Create:
        return 0;
    case WindowMessage::Destroy:
        if (app != nullptr)
            app->m_quit = true;
        // This only appends to the queue, so a Paint already waiting goes first: with Paint
        // queued, a close leaves Paint, Quit; this ProcessMessages call paints and returns true,
        // and the next one returns false.
        window.PostQuitMessage();
        return 0;
    case WindowMessage::SetFocus:
        // Input: clear the key state and acquire the devices.
        if (app != nullptr && app->m_pInput != nullptr)
            app->m_pInput->AcquireAll();
        // Sound: fade in over 1000 ms.
        if (app != nullptr && app->m_pSound != nullptr)
            app->m_pSound->StartFade(true, CSoundLayer::kFocusFadeMs);
        // The game hears of the change after its input and sound layers have been switched. The
        // argument means "lost", hence false on gaining focus.
        if (app != nullptr)
            app->OnFocusChange(false);
        return 0;
    case WindowMessage::KillFocus:
        // Input: clear the key state and release the devices.
        if (app != nullptr && app->m_pInput != nullptr)
            app->m_pInput->UnacquireAll();
        // Sound: fade out over 1000 ms.
        if (app != nullptr && app->m_pSound != nullptr)
            app->m_pSound->StartFade(false, CSoundLayer::kFocusFadeMs);
        if (app != nullptr)
            app->OnFocusChange(true);
        return 0;
    case WindowMessage::Paint:
        // Nothing draws the client area while another window is in front, so it is
        // kept black; in front, the next frame covers it anyway.
        if (native != nullptr && !window.IsForeground())
            native->FillBlack();
        return 0;
    case WindowMessage::EraseBackground:
        return 0;
    case WindowMessage::SetCursor:
        if (app != nullptr && app->m_fullScreen)
        {
            if (native != nullptr)
                native->ShowCursor(false);
            // A result other than kDefaultHandling marks the cursor as dealt with. Dispatch drops
            // the result, so it matters only to direct callers of the procedure.
            return 1;
        }
        if (native != nullptr)
            native->ShowCursor(true);
        return CGameWindow::kDefaultHandling;
    case WindowMessage::KeyDown:
    case WindowMessage::SysKeyDown:
        // Keys reach the game through the input devices only; system key
        // combinations do nothing here.
        return 0;
    case WindowMessage::Quit:
        return 0;
    }
    return CGameWindow::kDefaultHandling;
}

CGameWindow::CGameWindow(ModuleInstance instance, std::unique_ptr<platform::IWindow> native)
    : m_instance(instance)
{
    // The handle belongs to the CWindow base, so it is assigned here and cannot stand in the
    // initializer list.
    m_pHandle = native != nullptr ? std::move(native) : platform::CreateSdlWindow();
}

CGameWindow::~CGameWindow()
{
    // A window that was never created has nothing to hide. The cursor is turned back on because
    // full screen hides it; the handle itself is destroyed afterwards by the base class.
    if (m_pHandle != nullptr && m_pHandle->IsCreated())
    {
        m_pHandle->Hide();
        m_pHandle->ShowCursor(true);
    }
}

void CGameWindow::RegisterWindowClass()
{
    if (!m_pHandle->InitSystem())
        GAME_FATAL("GameWindow", 361, "Registering window class failed!");
}

bool CGameWindow::Create(const char* title, int clientWidth, int clientHeight)
{
    m_clientWidth = clientWidth;
    m_clientHeight = clientHeight;
    RegisterWindowClass();
    // One zero replaces both dimensions: 800 by 0 takes the desktop's width as well as its height.
    // The desktop is asked only after RegisterWindowClass has started the windowing system.
    if (m_clientWidth == 0 || m_clientHeight == 0)
    {
        platform::Size desktop = m_pHandle->DesktopSize();
        m_clientWidth = desktop.width;
        m_clientHeight = desktop.height;
    }
    m_title = title != nullptr ? title : "";
    // kTitleSize counts the terminating null, so a title of 300 characters keeps its first 255.
    if (m_title.size() >= kTitleSize)
        m_title.resize(kTitleSize - 1);
    if (!m_pHandle->Create(m_title.c_str(), m_clientWidth, m_clientHeight))
        GAME_FATAL("GameWindow", 325, "Creating window failed!");
    Dispatch(WindowMessage::Create);
    return true;
}

void CGameWindow::SetFullScreen(bool fullScreen)
{
    // Returning to windowed mode uses the client size kept by Create; for full screen only the
    // cursor changes here.
    if (!fullScreen)
        m_pHandle->PlaceWindowed(m_clientWidth, m_clientHeight);
    m_pHandle->ShowCursor(!fullScreen);
}

bool CGameWindow::IsForeground() const
{
    return m_pHandle != nullptr && m_pHandle->IsForeground();
}

void CGameWindow::PostQuitMessage()
{
    m_posted.push_back(WindowMessage::Quit);
}

void CGameWindow::Dispatch(WindowMessage message)
{
    GameWindowProc(*this, message);
}

bool CGameWindow::ProcessMessages()
{
    platform::IWindowEventSource& events = m_pHandle->Events();
    events.Pump();
    platform::WindowEvent event{};
    while (events.Next(event))
    {
        switch (event.kind)
        {
        case platform::WindowEventKind::FocusGained:
            Dispatch(WindowMessage::SetFocus);
            break;
        case platform::WindowEventKind::FocusLost:
            Dispatch(WindowMessage::KillFocus);
            break;
        case platform::WindowEventKind::CloseRequested:
            Dispatch(WindowMessage::Destroy);
            break;
        case platform::WindowEventKind::PointerEntered:
            Dispatch(WindowMessage::SetCursor);
            break;
        case platform::WindowEventKind::Exposed:
            // One repaint stands for any number of exposures, as on Windows.
            if (std::find(m_posted.begin(), m_posted.end(), WindowMessage::Paint) == m_posted.end())
                m_posted.push_back(WindowMessage::Paint);
            break;
        }
    }

    if (m_posted.empty())
        return true;
    WindowMessage message = m_posted.front();
    // Removed before it is dispatched, so whatever the handler posts joins the queue behind the
    // messages still waiting.
    m_posted.pop_front();
    if (message == WindowMessage::Quit)
        return false;
    Dispatch(message);
    return true;
}
