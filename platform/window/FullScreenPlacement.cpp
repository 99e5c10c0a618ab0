/*
 * Makes an SDL window cover its display through direct Xlib calls when no window manager announces
 * itself. Both public functions first get the X11 display and window from SDL through X11Window,
 * and stop there for a null window or another video driver. The window manager check follows a
 * property from the root window to a child and then from that child to itself; the move and resize
 * go ahead only when this fails.
 */
#include "platform/window/FullScreenPlacement.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace platform
{
namespace
{
bool X11Window(void* nativeWindow, Display*& display, ::Window& window)
{
    auto* sdlWindow = static_cast<SDL_Window*>(nativeWindow);
    if (sdlWindow == nullptr)
        return false;
    SDL_SysWMinfo info;
    // SDL reads the version to learn which layout of the structure the caller was built with, so
    // it must be set before the call.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(sdlWindow, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return false;
    display = info.info.x11.display;
    window = info.info.x11.window;
    return display != nullptr;
}

// The window named by a window property of the root (or of that window), or None.
::Window WindowProperty(Display* display, ::Window of, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    ::Window found = None;
    // Xlib hands out format 32 items as longs, which is why the data can be read as a ::Window
    // even where a long has 64 bits.
    if (XGetWindowProperty(display, of, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                           &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data != nullptr)
        found = *reinterpret_cast<::Window*>(data);
    if (data != nullptr)
        XFree(data);
    return found;
}
} // namespace

bool WindowManagerRunning(void* nativeWindow)
{
    Display* display = nullptr;
    ::Window window = None;
    if (!X11Window(nativeWindow, display, window))
        return false;
    // The EWMH check: the root names a child window that names itself.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const ::Window child = WindowProperty(display, DefaultRootWindow(display), check);
    return child != None && WindowProperty(display, child, check) == child;
}

void CoverDisplayWithoutWindowManager(void* nativeWindow)
{
    Display* display = nullptr;
    ::Window window = None;
    if (!X11Window(nativeWindow, display, window) || WindowManagerRunning(nativeWindow))
        return;
    auto* sdlWindow = static_cast<SDL_Window*>(nativeWindow);
    SDL_Rect bounds;
    const int index = SDL_GetWindowDisplayIndex(sdlWindow);
    if (index < 0 || SDL_GetDisplayBounds(index, &bounds) != 0)
        return;
    // The bounds are in desktop coordinates: a display to the right of a 1920 wide one starts at x
    // = 1920.
    XMoveResizeWindow(display, window, bounds.x, bounds.y, static_cast<unsigned>(bounds.w),
                      static_cast<unsigned>(bounds.h));
    XRaiseWindow(display, window);
    // Waits until the server has handled the requests; False keeps the queued events for SDL to
    // read.
    XSync(display, False);
}
} // namespace platform
