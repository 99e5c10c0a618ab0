// The display on SDL 1.2's headless "dummy" video driver, whose screen lives in memory,
// so what the overlay put on the screen can be read back.
#include "player/display/MovieDisplay.h"
#include "tests/player/CapturedStream.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using playertest::CapturedStream;

// A decoded frame of one colour, with the picture at (8, 8) in a frame 16 pixels larger.
struct FlatFrame
{
    // For a 640 x 480 picture this makes a 656 x 496 luma plane with a stride of 688 and a 328 x
    // 248 chroma plane with a stride of 344. Width and stride differ, so code that steps rows by
    // the width shows a skewed picture.
    FlatFrame(int pictureWidth, int pictureHeight, uint8_t y, uint8_t u, uint8_t v)
    {
        buffer.y_width = pictureWidth + 16;
        buffer.y_height = pictureHeight + 16;
        buffer.y_stride = buffer.y_width + 32;
        buffer.uv_width = buffer.y_width / 2;
        buffer.uv_height = buffer.y_height / 2;
        buffer.uv_stride = buffer.uv_width + 16;
        // Start with luma 16 and neutral chroma 128 everywhere, the border and the stride padding
        // included, so a read at the wrong offset lands on dark pixels.
        luma.assign(static_cast<size_t>(buffer.y_stride * buffer.y_height), 16);
        cb.assign(static_cast<size_t>(buffer.uv_stride * buffer.uv_height), 128);
        cr = cb;
        for (int row = 8; row < 8 + pictureHeight; ++row)
            for (int x = 8; x < 8 + pictureWidth; ++x)
                luma[static_cast<size_t>(row * buffer.y_stride + x)] = y;
        // Chroma has half the resolution both ways, so the picture's offset of 8 becomes 4 here.
        for (int row = 4; row < 4 + pictureHeight / 2; ++row)
            for (int x = 4; x < 4 + pictureWidth / 2; ++x)
            {
                cb[static_cast<size_t>(row * buffer.uv_stride + x)] = u;
                cr[static_cast<size_t>(row * buffer.uv_stride + x)] = v;
            }
        // The pointers refer to this object's own vectors: the buffer is usable while the
        // FlatFrame lives, and a copy would still point at the original's planes.
        buffer.y = luma.data();
        buffer.u = cb.data();
        buffer.v = cr.data();
    }
    yuv_buffer buffer{};
    std::vector<uint8_t> luma, cb, cr;
};

class MovieDisplayTest : public ::testing::Test
{
protected:
    // SDL reads the variable when its video part starts, so it has to be set before a test calls
    // Open.
    void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }

    // Finds the pixel by pitch, since rows may be padded, and lets SDL turn the raw value into
    // colour by the screen's format. There is no bounds check: x and y must lie on the screen.
    static SDL_Color PixelAt(SDL_Surface* screen, int x, int y)
    {
        SDL_LockSurface(screen);
        const uint8_t* row = static_cast<const uint8_t*>(screen->pixels) + y * screen->pitch;
        Uint32 pixel = 0;
        std::memcpy(&pixel, row + x * screen->format->BytesPerPixel, screen->format->BytesPerPixel);
        SDL_UnlockSurface(screen);
        SDL_Color colour{};
        SDL_GetRGB(pixel, screen->format, &colour.r, &colour.g, &colour.b);
        return colour;
    }
    // The limit lies below the frame border's luma of 16, so a border pixel drawn on the screen
    // does not pass for black.
    static bool IsBlack(SDL_Color c) { return c.r < 8 && c.g < 8 && c.b < 8; }
    // SDL's own conversion takes luma as it is: 235, the top of the studio range, stays 235.
    static bool IsWhite(SDL_Color c) { return c.r > 225 && c.g > 225 && c.b > 225; }
};

TEST_F(MovieDisplayTest, CentresThePictureUnscaledWithBlackAround)
{
    // Declared before the display, so it is destroyed after it and the stream outlives its user.
    CapturedStream err;
    CMovieDisplay display(err.File());
    ASSERT_TRUE(display.Open(false, 800, 600, 640, 480)) << err.Text();
    int x, y, w, h;
    display.GetDestination(x, y, w, h);
    // Half of what is left over on each axis: (800 - 640) / 2 = 80 and (600 - 480) / 2 = 60.
    EXPECT_EQ(x, 80);
    EXPECT_EQ(y, 60);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    SDL_Surface* screen = display.Screen();
    ASSERT_EQ(screen->w, 800);
    ASSERT_EQ(screen->h, 600);
    char* title = nullptr;
    SDL_WM_GetCaption(&title, nullptr);
    EXPECT_STREQ(title, "Morvane Studios");

    display.ClearToBlack();
    FlatFrame white(640, 480, 235, 128, 128);
    display.ShowFrame(white.buffer, 8, 8);
    // The centre and two opposite corners of the picture, whose last pixel is (80 + 640 - 1, 60 +
    // 480 - 1) = (719, 539). The black probes that follow lie one pixel beyond each of the four
    // edges.
    EXPECT_TRUE(IsWhite(PixelAt(screen, 400, 300)));
    EXPECT_TRUE(IsWhite(PixelAt(screen, 80, 60)));
    EXPECT_TRUE(IsWhite(PixelAt(screen, 719, 539)));
    EXPECT_TRUE(IsBlack(PixelAt(screen, 79, 60)));
    EXPECT_TRUE(IsBlack(PixelAt(screen, 80, 59)));
    EXPECT_TRUE(IsBlack(PixelAt(screen, 720, 300)));
    EXPECT_TRUE(IsBlack(PixelAt(screen, 400, 540)));
    EXPECT_EQ(err.Text(), "");
}

TEST_F(MovieDisplayTest, TakesThePicturesSizeForZeroAndKeepsVBeforeU)
{
    CapturedStream err;
    CMovieDisplay display(err.File());
    ASSERT_TRUE(display.Open(false, 0, 0, 100, 60)) << err.Text();
    EXPECT_EQ(display.Screen()->w, 100);
    EXPECT_EQ(display.Screen()->h, 60);
    int x, y, w, h;
    display.GetDestination(x, y, w, h);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // Red in BT.601: high Cr (V), low Cb (U). Swapped planes would give blue.
    FlatFrame red(100, 60, 81, 90, 240);
    display.ShowFrame(red.buffer, 8, 8);
    const SDL_Color c = PixelAt(display.Screen(), 50, 30);
    // With luma taken as it is, red is about 81 + 1.4 * 112 = 238, while green and blue both come
    // to about 14.
    EXPECT_GT(c.r, 200);
    EXPECT_LT(c.b, 60);
    EXPECT_LT(c.g, 60);
}

TEST_F(MovieDisplayTest, APictureLargerThanTheScreenIsCutAtTheEdges)
{
    CapturedStream err;
    CMovieDisplay display(err.File());
    ASSERT_TRUE(display.Open(true, 320, 240, 640, 480)) << err.Text();
    int x, y, w, h;
    display.GetDestination(x, y, w, h);
    // The centring rule goes negative here: (320 - 640) / 2 = -160 and (240 - 480) / 2 = -120.
    // Screen pixel (0, 0) then shows picture pixel (160, 120).
    EXPECT_EQ(x, -160);
    EXPECT_EQ(y, -120);
    FlatFrame white(640, 480, 235, 128, 128);
    display.ShowFrame(white.buffer, 8, 8);
    EXPECT_TRUE(IsWhite(PixelAt(display.Screen(), 0, 0)));
    EXPECT_TRUE(IsWhite(PixelAt(display.Screen(), 319, 239)));
}

TEST_F(MovieDisplayTest, AFrameWhosePictureIsOutsideItsPlanesIsNotShown)
{
    CapturedStream err;
    CMovieDisplay display(err.File());
    ASSERT_TRUE(display.Open(false, 0, 0, 64, 48));
    display.ClearToBlack();
    // These planes are 48 x 40, while a 64 x 48 picture at (8, 8) would need 72 x 56.
    FlatFrame small(32, 24, 235, 128, 128); // planes too small for a 64 x 48 picture
    display.ShowFrame(small.buffer, 8, 8);
    // Had the frame been drawn, this pixel would come from (40, 32) in the planes, just past the
    // white area, where luma 16 fails IsBlack.
    EXPECT_TRUE(IsBlack(PixelAt(display.Screen(), 32, 24)));
}

TEST_F(MovieDisplayTest, AVideoModeThatCannotBeSetIsReported)
{
    CapturedStream err;
    CMovieDisplay display(err.File());
    EXPECT_FALSE(display.Open(false, -5, 0, 100, 60));
    // The height of 0 was replaced by the picture's 60 before the mode was tried, but the negative
    // width was passed on as given.
    EXPECT_EQ(err.Text(), "Unable to set -5x60 video: Invalid width or height\n");
    EXPECT_FALSE(display.IsOpen());
}

TEST_F(MovieDisplayTest, EscapeIsTheOnlyEventThatCounts)
{
    CapturedStream err;
    CMovieDisplay display(err.File());
    // SDL's event queue runs once video has started, so the display is opened before events are
    // pushed.
    ASSERT_TRUE(display.Open(false, 0, 0, 32, 32));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    ASSERT_EQ(SDL_PushEvent(&quit), 0);
    ASSERT_EQ(SDL_PushEvent(&key), 0);
    EXPECT_FALSE(CMovieDisplay::EscapeKeyPressed()) << "the close request does nothing";
    SDL_Event up{};
    up.type = SDL_KEYUP;
    up.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&up);
    EXPECT_FALSE(CMovieDisplay::EscapeKeyPressed()) << "only a key-down counts";
    // SDL_PushEvent copies the event, so the same variable can be altered and pushed again.
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    SDL_PushEvent(&quit);
    // The key press is found with a close request queued behind it, and it is reported once.
    EXPECT_TRUE(CMovieDisplay::EscapeKeyPressed());
    EXPECT_FALSE(CMovieDisplay::EscapeKeyPressed()) << "the queue was emptied";
}
} // namespace
