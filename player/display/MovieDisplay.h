#pragma once

#include <theora/theora.h>

#include <cstdint>
#include <cstdio>

struct SDL_Surface;
struct SDL_Overlay;

// The movie player's screen over SDL 1.2: a window or full-screen mode at the requested
// size (0 taking the picture's), captioned "Morvane Studios", with a YV12 overlay of the
// picture's size shown centred and unscaled (a picture larger than the screen is cut at
// the edges). Errors are written to the error stream with SDL's text. SDL is shut down
// when the display is closed or destroyed, on every path, so that a full-screen mode
// never outlives the player. Main thread only.
class CMovieDisplay
{
public:
    explicit CMovieDisplay(std::FILE* err) : m_err(err) {}
    ~CMovieDisplay();
    CMovieDisplay(const CMovieDisplay&) = delete;
    CMovieDisplay& operator=(const CMovieDisplay&) = delete;

    // Opens SDL, the video mode, the caption and the overlay, and shows the overlay once.
    // False after a failure, its message written.
    bool Open(bool fullScreen, int width, int height, int pictureWidth, int pictureHeight);
    bool IsOpen() const { return m_overlay != nullptr; }
    // Fills the whole screen with black and flips it.
    void ClearToBlack();
    // Copies the decoder's picture at the picture offset of the encoded frame into the
    // overlay and shows it; a lock that fails, or a picture that does not lie inside
    // the decoded planes, skips the frame.
    void ShowFrame(const yuv_buffer& frame, int offsetX, int offsetY);
    // Shuts SDL down (harmless when it never started).
    void Close();

    // Empties SDL's event queue; true when one of the events was a key-down of Escape.
    // Every other event is dropped, the window's close request among them.
    static bool EscapeKeyPressed();
    static void HideCursor();

    // The overlay's place on the screen, for the tests: x, y, width, height.
    void GetDestination(int& x, int& y, int& w, int& h) const;
    SDL_Surface* Screen() const { return m_screen; }

private:
    // Starts SDL's video on a real display: the driver named by SDL_VIDEODRIVER, unless
    // it draws on the terminal, else the first display driver that opens. False after a
    // failure, its message written.
    bool StartVideo();

    std::FILE* m_err;
    SDL_Surface* m_screen = nullptr;
    SDL_Overlay* m_overlay = nullptr;
    int16_t m_destX = 0;
    int16_t m_destY = 0;
    uint16_t m_destW = 0;
    uint16_t m_destH = 0;
    bool m_started = false;
};
