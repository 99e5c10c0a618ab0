/*
 * Makes an SDL window that is created hidden and holds one count of SDL's video subsystem while it
 * exists.
 */
#include "platform/render/HiddenWindow.h"

#include <SDL.h>

namespace platform
{
HiddenWindow::HiddenWindow(uint32_t width, uint32_t height)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return;
    m_window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, static_cast<int>(width),
                                static_cast<int>(height), SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    // Without a window the destructor returns early, so the count taken above is given back here.
    if (m_window == nullptr)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void HiddenWindow::KeepDriverLoaded()
{
    static HiddenWindow* kept = new HiddenWindow(16, 16);
    (void)kept;
}

HiddenWindow::~HiddenWindow()
{
    if (m_window == nullptr)
        return;
    SDL_DestroyWindow(static_cast<SDL_Window*>(m_window));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
} // namespace platform
