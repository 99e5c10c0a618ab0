#include "player/display/MovieDisplay.h"

#include "player/core/PictureCopy.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace
{
// SDL 1.2's drivers that draw the picture as characters on the terminal.
bool IsTextModeDriver(const char* name)
{
    return strcasecmp(name, "aalib") == 0 || strcasecmp(name, "caca") == 0;
}

// The drivers that show the picture on a real display, in SDL's own order. Left to
// itself SDL goes on past them to the terminal drivers and its headless one.
constexpr const char* kDisplayDrivers[] = {"x11", "dga", "fbcon", "directfb", "svgalib", "ggi"};
} // namespace

bool CMovieDisplay::StartVideo()
{
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked != nullptr && *asked != '\0')
    {
        // A driver asked for by name is taken, the headless one too, but never one that
        // would fill the terminal the game was started from.
        if (IsTextModeDriver(asked))
        {
            std::fprintf(m_err, "Unable to init SDL: the '%s' driver draws on the terminal, not a display\n",
                         asked);
            return false;
        }
        if (SDL_Init(SDL_INIT_VIDEO) < 0)
        {
            std::fprintf(m_err, "Unable to init SDL: %s\n", SDL_GetError());
            return false;
        }
        m_started = true;
        return true;
    }
    if (SDL_Init(0) < 0)
    {
        std::fprintf(m_err, "Unable to init SDL: %s\n", SDL_GetError());
        return false;
    }
    m_started = true;
    for (const char* driver : kDisplayDrivers)
    {
        if (SDL_VideoInit(driver, 0) == 0)
            return true;
    }
    std::fputs("Unable to init SDL: No available video device\n", m_err);
    return false;
}

CMovieDisplay::~CMovieDisplay()
{
    Close();
}

bool CMovieDisplay::Open(bool fullScreen, int width, int height, int pictureWidth, int pictureHeight)
{
    if (width == 0)
        width = pictureWidth;
    if (height == 0)
        height = pictureHeight;

    if (!StartVideo())
        return false;

    // Depth 0 takes the desktop's. A YUV overlay cannot be shown on a palette display,
    // so on one (only SDL's headless driver reports such a display now) a 32-bit mode is
    // asked for, which SDL converts to the display.
    int depth = 0;
    const SDL_VideoInfo* desktop = SDL_GetVideoInfo();
    if (desktop != nullptr && desktop->vfmt != nullptr && desktop->vfmt->BitsPerPixel < 16)
        depth = 32;
    Uint32 flags = SDL_HWSURFACE | SDL_DOUBLEBUF;
    if (fullScreen)
        flags |= SDL_FULLSCREEN;
    m_screen = SDL_SetVideoMode(width, height, depth, flags);
    if (m_screen == nullptr)
    {
        std::fprintf(m_err, "Unable to set %dx%d video: %s\n", width, height, SDL_GetError());
        return false;
    }
    SDL_WM_SetCaption("Morvane Studios", nullptr);

    m_overlay = SDL_CreateYUVOverlay(pictureWidth, pictureHeight, SDL_YV12_OVERLAY, m_screen);
    if (m_overlay == nullptr)
    {
        std::fprintf(m_err, "SDL: Couldn't create SDL_yuv_overlay: %s\n", SDL_GetError());
        return false;
    }

    // A new overlay holds whatever memory it got: black it before it is first shown.
    if (SDL_LockYUVOverlay(m_overlay) == 0)
    {
        std::memset(m_overlay->pixels[0], 16, static_cast<size_t>(m_overlay->pitches[0]) * m_overlay->h);
        for (int p = 1; p < m_overlay->planes && p < 3; ++p)
            std::memset(m_overlay->pixels[p], 128,
                        static_cast<size_t>(m_overlay->pitches[p]) * (m_overlay->h / 2));
        SDL_UnlockYUVOverlay(m_overlay);
    }

    m_destX = static_cast<int16_t>(width / 2 - pictureWidth / 2);
    m_destY = static_cast<int16_t>(height / 2 - pictureHeight / 2);
    m_destW = static_cast<uint16_t>(m_overlay->w);
    m_destH = static_cast<uint16_t>(m_overlay->h);
    SDL_Rect rect{m_destX, m_destY, m_destW, m_destH};
    SDL_DisplayYUVOverlay(m_overlay, &rect);
    return true;
}

void CMovieDisplay::ClearToBlack()
{
    if (m_screen == nullptr)
        return;
    SDL_FillRect(m_screen, nullptr, 0);
    SDL_Flip(m_screen);
}

void CMovieDisplay::ShowFrame(const yuv_buffer& frame, int offsetX, int offsetY)
{
    if (m_overlay == nullptr)
        return;
    const bool lockScreen = SDL_MUSTLOCK(m_screen);
    if (lockScreen && SDL_LockSurface(m_screen) < 0)
        return;
    if (SDL_LockYUVOverlay(m_overlay) < 0)
    {
        if (lockScreen)
            SDL_UnlockSurface(m_screen);
        return;
    }
    SYV12Planes planes;
    for (int p = 0; p < 3 && p < m_overlay->planes; ++p)
    {
        planes.planes[p] = m_overlay->pixels[p];
        planes.pitches[p] = m_overlay->pitches[p];
    }
    planes.width = m_overlay->w;
    planes.height = m_overlay->h;
    const bool copied = CopyPictureToYV12(frame, offsetX, offsetY, planes);
    if (lockScreen)
        SDL_UnlockSurface(m_screen);
    SDL_UnlockYUVOverlay(m_overlay);
    if (!copied)
        return;
    SDL_Rect rect{m_destX, m_destY, m_destW, m_destH};
    SDL_DisplayYUVOverlay(m_overlay, &rect);
}

void CMovieDisplay::Close()
{
    if (m_overlay != nullptr)
        SDL_FreeYUVOverlay(m_overlay);
    m_overlay = nullptr;
    m_screen = nullptr;
    if (m_started)
        SDL_Quit();
    m_started = false;
}

bool CMovieDisplay::EscapeKeyPressed()
{
    bool escape = false;
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE)
            escape = true;
    }
    return escape;
}

void CMovieDisplay::HideCursor()
{
    SDL_ShowCursor(0);
}

void CMovieDisplay::GetDestination(int& x, int& y, int& w, int& h) const
{
    x = m_destX;
    y = m_destY;
    w = m_destW;
    h = m_destH;
}
