#pragma once

#include "platform/window/Window.h"

#include <memory>

// The base of the game's window: it owns the platform window (the handle, empty until
// created) and pumps nothing.
class CWindow
{
public:
    CWindow() = default;
    CWindow(const CWindow&) = delete;
    CWindow& operator=(const CWindow&) = delete;
    virtual ~CWindow() = default;

    virtual bool ProcessMessages() { return true; }

    platform::IWindow* GetPlatformWindow() const { return m_pHandle.get(); }

protected:
    std::unique_ptr<platform::IWindow> m_pHandle;
};
