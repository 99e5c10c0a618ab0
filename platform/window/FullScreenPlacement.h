#pragma once

namespace platform
{
// Full screen on an X server is the window manager's job: SDL asks it to cover the
// display and then takes the display's size as the window's. Without a window manager
// nobody answers, and the window keeps its place and size while SDL draws for the
// larger one. For the window of nativeWindow (an SDL window) that SDL has just made
// full screen, this checks for a window manager and, where there is none, moves and
// sizes the window over its display itself. Nothing on other video drivers. Main
// thread only.
void CoverDisplayWithoutWindowManager(void* nativeWindow);

// Whether an X server has a window manager running (one that announces itself on the
// root window, as every current one does). False on other video drivers.
bool WindowManagerRunning(void* nativeWindow);
} // namespace platform
