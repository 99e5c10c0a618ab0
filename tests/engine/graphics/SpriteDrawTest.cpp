// The sprite draws on the recording device: where each operation puts the corners of
// its picture, with which source rectangle and colour, and what a failed batch or draw
// writes.
#include "engine/graphics/SharedSpriteBatch.h"
#include "engine/graphics/Sprite.h"
#include "tests/engine/graphics/GraphicsFixture.h"

#include <functional>
#include <string>

namespace
{
using platform::RectI;
using platform::Vec2;

// Float values close to pi and half pi, not exact ones, which is one reason why corners are
// compared with a tolerance.
constexpr float kPi = 3.1415925f;
constexpr float kHalfPi = 1.5707963f;

// Draws one frame on a device that records quads instead of showing them. Tests read the quads for
// geometry and the text log for messages.
class SpriteDrawTest : public GraphicsFixture
{
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        MakeLayer();
        // Drops whatever making the layer recorded, so that quad counts start from the test's own
        // draws.
        recording->ClearLog();
    }

    void TearDown() override
    {
        // The frame holds a device texture, so it is released while the device is still there.
        frame.Release();
        GraphicsFixture::TearDown();
    }

    // Counts matches in the whole text log of the test. Clearing the recording does not empty that
    // log, so counts add up over the cases of a loop.
    size_t Count(const std::string& text) const
    {
        const std::string written = LogText();
        size_t n = 0;
        for (size_t at = written.find(text); at != std::string::npos; at = written.find(text, at + 1))
            ++n;
        return n;
    }

    CSprite frame;
};

// One draw call with the quad expected from it. Corners follow the picture, not the screen, so a
// turned or mirrored picture shows up as corners in other places: turned by pi, the top-left
// corner is at the lower right.
struct DrawCase
{
    const char* name;
    int32_t width, height;    // the blank frame drawn
    int32_t offsetX, offsetY; // its offset
    std::function<void(CSprite&)> draw;
    RectI source;
    Vec2 corners[4]; // top-left, top-right, bottom-right, bottom-left of the picture
    uint32_t colour;
};

TEST_F(SpriteDrawTest, EveryDrawPutsItsQuadWhereTheTransformSays)
{
    // Only the shift and colour are set. With offset (-10, -20) and shift (5, -5), a draw at (100,
    // 100) starts at (95, 75), and the four channels pack into 0x80FF0000 with alpha on top.
    CSpriteDrawParams params;
    params.dx = 5.0f;
    params.dy = -5.0f;
    params.red = 255;
    params.green = 0;
    params.blue = 0;
    params.alpha = 128;

    const DrawCase cases[] = {
        {"Draw",
         4,
         2,
         0,
         0,
         [](CSprite& s) { s.Draw(10, 20); },
         {0, 0, 4, 2},
         {{10, 20}, {14, 20}, {14, 22}, {10, 22}},
         0xFFFFFFFF},
        {"DrawTinted",
         4,
         2,
         0,
         0,
         [](CSprite& s) { s.DrawTinted(10, 20, 0x80112233); },
         {0, 0, 4, 2},
         {{10, 20}, {14, 20}, {14, 22}, {10, 22}},
         0x80112233},
        {"DrawRect",
         4,
         2,
         0,
         0,
         [](CSprite& s) {
             // The rectangle chooses the texels and the size, not the place. Columns 1 to 3 give a
             // quad two wide that still starts at x = 10.
             s.DrawRect(10, 20, RectI{1, 0, 3, 2});
         },
         {1, 0, 3, 2},
         {{10, 20}, {12, 20}, {12, 22}, {10, 22}},
         0xFFFFFFFF},
        {"DrawRectTinted",
         4,
         2,
         0,
         0,
         [](CSprite& s) {
             // Rows 1 to 2 leave a single row, so the quad is one high and starts at y = 20, not
             // 21.
             s.DrawRectTinted(10, 20, RectI{0, 1, 4, 2}, 0x40FFFFFF);
         },
         {0, 1, 4, 2},
         {{10, 20}, {14, 20}, {14, 21}, {10, 21}},
         0x40FFFFFF},
        // A quarter turn is counter-clockwise on the screen: the picture's right edge
        // points up, its downward edge points right.
        {"DrawRotatedRect",
         4,
         2,
         0,
         0,
         [](CSprite& s) {
             // With pivot (0, 0) the top-left corner stays put. The corner 4 to the right goes to
             // 4 above, (100, 96), and the corner 2 below goes to 2 to the right, (102, 100).
             s.DrawRotatedRect(100, 100, 0, 0, kHalfPi, RectI{0, 0, 4, 2});
         },
         {0, 0, 4, 2},
         {{100, 100}, {100, 96}, {102, 96}, {102, 100}},
         0xFFFFFFFF},
        {"DrawTransformedRect",
         4,
         2,
         0,
         0,
         [](CSprite& s) {
             // The scales act on the size from the pivot: 4 * 2 = 8 wide and 2 * 3 = 6 high, so
             // the far corner is (18, 26).
             s.DrawTransformedRect(10, 20, 0, 0, 0.0f, 2.0f, 3.0f, RectI{0, 0, 4, 2});
         },
         {0, 0, 4, 2},
         {{10, 20}, {18, 20}, {18, 26}, {10, 26}},
         0xFFFFFFFF},
        {"DrawRotated",
         4,
         2,
         0,
         0,
         [](CSprite& s) { s.DrawRotated(100, 100, 2, 1, kPi, 0xFF00FF00); },
         {0, 0, 4, 2},
         {{104, 102}, {100, 102}, {100, 100}, {104, 100}},
         0xFF00FF00},
        {"DrawTransformed mirrors",
         4,
         2,
         0,
         0,
         [](CSprite& s) { s.DrawTransformed(100, 100, 0, 0, 0.0f, -1.0f, 1.0f, 0xFF0000FF); },
         {0, 0, 4, 2},
         {{100, 100}, {96, 100}, {96, 102}, {100, 102}},
         0xFF0000FF},
        {"DrawTransformedRectTinted",
         4,
         2,
         0,
         0,
         [](CSprite& s) {
             // Scales below and above one mix here: 4 * 0.5 = 2 wide and 2 * 2 = 4 high.
             s.DrawTransformedRectTinted(10, 20, 0, 0, 0.0f, 0.5f, 2.0f, 0x12345678, RectI{0, 0, 4, 2});
         },
         {0, 0, 4, 2},
         {{10, 20}, {12, 20}, {12, 24}, {10, 24}},
         0x12345678},
        {"DrawOffset",
         4,
         2,
         -10,
         -20,
         [](CSprite& s) { s.DrawOffset(100, 100, 0xFFFFFFFF); },
         {0, 0, 4, 2},
         {{90, 80}, {94, 80}, {94, 82}, {90, 82}},
         0xFFFFFFFF},
        // Turned by pi about the reference point (100, 100).
        {"DrawOffsetRotated",
         4,
         2,
         -10,
         -20,
         [](CSprite& s) { s.DrawOffsetRotated(100, 100, kPi, 0xFFFFFFFF); },
         {0, 0, 4, 2},
         {{110, 120}, {106, 120}, {106, 118}, {110, 118}},
         0xFFFFFFFF},
        {"DrawOffsetRotated quarter turn",
         4,
         2,
         -10,
         -20,
         [](CSprite& s) { s.DrawOffsetRotated(100, 100, kHalfPi, 0xFFFFFFFF); },
         {0, 0, 4, 2},
         {{80, 110}, {80, 106}, {82, 106}, {82, 110}},
         0xFFFFFFFF},
        // The fade: the 1 x 1 frame stretched over the whole screen.
        {"DrawOffsetScaled",
         1,
         1,
         0,
         0,
         [](CSprite& s) { s.DrawOffsetScaled(0, 0, 800.0f, 600.0f, 0x80000000); },
         {0, 0, 1, 1},
         {{0, 0}, {800, 0}, {800, 600}, {0, 600}},
         0x80000000},
        // Negative scale: the offset is mirrored about the reference point too.
        {"DrawOffsetTransformed",
         4,
         2,
         -10,
         -20,
         [](CSprite& s) { s.DrawOffsetTransformed(100, 100, 0.0f, 1.5f, -2.0f, 0xFFFFFFFF); },
         {0, 0, 4, 2},
         {{85, 140}, {91, 140}, {91, 136}, {85, 136}},
         0xFFFFFFFF},
        {"DrawWithParams",
         4,
         2,
         -10,
         -20,
         [&params](CSprite& s) { s.DrawWithParams(100, 100, params); },
         {0, 0, 4, 2},
         {{95, 75}, {99, 75}, {99, 77}, {95, 77}},
         0x80FF0000},
    };

    // The offset goes through the same transform as the picture. For scale (1.5, -2), offset (-10,
    // -20) becomes (-15, 40), so the top-left corner is (85, 140); the width grows to 6 and the
    // height runs 4 upwards, to 136. For a quarter turn the same offset becomes (-20, 10), which
    // gives (80, 110).
    for (const DrawCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // One frame serves all the cases, so size and offset are set for each; an offset left from
        // the previous case would shift the next quad.
        frame.CreateBlank(c.width, c.height, 0xFFFFFF);
        frame.m_offsetX = c.offsetX;
        frame.m_offsetY = c.offsetY;
        recording->ClearLog();
        c.draw(frame);
        // This one is fatal because the checks below read the first quad, and an empty list would
        // be read out of range.
        ASSERT_EQ(recording->quads.size(), 1u);
        const platform::RecordedQuad& quad = recording->quads[0];
        EXPECT_EQ(quad.source.left, c.source.left);
        EXPECT_EQ(quad.source.top, c.source.top);
        EXPECT_EQ(quad.source.right, c.source.right);
        EXPECT_EQ(quad.source.bottom, c.source.bottom);
        for (int i = 0; i < 4; ++i)
        {
            // Turned corners come from float sines and cosines and may miss whole numbers
            // slightly, by far less than a thousandth of a pixel.
            EXPECT_NEAR(quad.corners[i].x, c.corners[i].x, 1e-3) << "corner " << i;
            EXPECT_NEAR(quad.corners[i].y, c.corners[i].y, 1e-3) << "corner " << i;
        }
        EXPECT_EQ(quad.colour, c.colour);
    }
}

TEST_F(SpriteDrawTest, TheFirstDrawAfterAResetMakesTheBatchAgainAndSaysSoOnce)
{
    frame.CreateBlank(2, 2, 0xFFFFFF);
    frame.Draw(0, 0);
    frame.Draw(1, 1);
    EXPECT_EQ(Count("CSprite:: D3DX8Sprite Created!\r\n"), 1u);
    // The reset drops the shared batch, which the null check confirms. The next draw has to make
    // it again, while the one after that finds it ready and writes no second line.
    ASSERT_TRUE(layer->Reset());
    EXPECT_EQ(SharedSpriteBatch(), nullptr);
    frame.Draw(2, 2);
    frame.Draw(3, 3);
    EXPECT_EQ(Count("CSprite:: D3DX8Sprite Created!\r\n"), 2u);
    // The draw that makes the batch also draws, so none of the four is lost on either side of the
    // reset.
    EXPECT_EQ(recording->quads.size(), 4u);
}

// Each basic draw with its two trace lines: a batch that cannot be made, and a draw
// that fails. The operations that draw a given rectangle name the texture.
TEST_F(SpriteDrawTest, FailuresTraceTheirLinesAndDrawNothing)
{
    const RectI rect{0, 0, 2, 2};
    const struct
    {
        const char* name;
        std::function<void(CSprite&)> draw;
        // The trace lines carry these numbers as text, so each operation is recognised by its own
        // pair.
        int createLine;
        int drawLine;
        bool named;
    } cases[] = {
        {"Draw", [](CSprite& s) { s.Draw(0, 0); }, 110, 127, false},
        {"DrawTinted", [](CSprite& s) { s.DrawTinted(0, 0, 1); }, 135, 152, false},
        {"DrawRect", [&](CSprite& s) { s.DrawRect(0, 0, rect); }, 160, 173, true},
        {"DrawRectTinted", [&](CSprite& s) { s.DrawRectTinted(0, 0, rect, 1); }, 182, 195, true},
        {"DrawRotatedRect", [&](CSprite& s) { s.DrawRotatedRect(0, 0, 1, 1, 1.0f, rect); }, 205, 217, false},
        {"DrawTransformedRect",
         [&](CSprite& s) { s.DrawTransformedRect(0, 0, 1, 1, 1.0f, 2.0f, 2.0f, rect); }, 226, 240, false},
        {"DrawRotated", [](CSprite& s) { s.DrawRotated(0, 0, 1, 1, 1.0f, 1); }, 249, 268, false},
        {"DrawTransformed", [](CSprite& s) { s.DrawTransformed(0, 0, 1, 1, 1.0f, 2.0f, 2.0f, 1); }, 276, 297,
         false},
        {"DrawTransformedRectTinted",
         [&](CSprite& s) { s.DrawTransformedRectTinted(0, 0, 1, 1, 1.0f, 2.0f, 2.0f, 1, rect); }, 305, 319,
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A sprite of its own: a failure is traced when it starts for that sprite.
        CSprite sprite;
        sprite.CreateBlank(2, 2, 0xFFFFFF);
        // The batch is shared by all sprites. One left from the previous case would be reused, and
        // the creation failure set up next would not be reached.
        ReleaseSharedSpriteBatch();
        recording->createSpriteBatchResult = platform::render_result::OutOfMemory;
        recording->ClearLog();
        c.draw(sprite);
        EXPECT_TRUE(recording->quads.empty());
        EXPECT_EQ(Count("GAME_TRACE -- FILE:'MVSprite' LINE:" + std::to_string(c.createLine) +
                        " -- Creating Sprite Failed.\n"),
                  1u);

        // Creation works again, and one failing result is queued for the coming draw. No batch
        // exists yet, so this draw makes one first; that gives two creation lines a case, which
        // the total after the loop counts.
        recording->createSpriteBatchResult = platform::render_result::Ok;
        recording->drawResults.push_back(platform::render_result::InvalidCall);
        c.draw(sprite);
        // The named form has room for a texture name between the brackets, which stays empty for a
        // blank frame.
        const std::string blit = c.named ? "Failed To Blit surface[]!" : "Failed To Blit surface!";
        EXPECT_EQ(
            Count("GAME_TRACE -- FILE:'MVSprite' LINE:" + std::to_string(c.drawLine) + " -- " + blit + "\n"),
            1u);
    }
    // The creation line is written even when the creation failed, as the system did.
    EXPECT_EQ(Count("CSprite:: D3DX8Sprite Created!\r\n"), 2 * std::size(cases));
}

TEST_F(SpriteDrawTest, AFailingDrawIsTracedWhenItStartsNotOnEveryFrame)
{
    frame.CreateBlank(2, 2, 0xFFFFFF);
    const std::string line = "GAME_TRACE -- FILE:'MVSprite' LINE:127 -- Failed To Blit surface!\n";
    using platform::render_result::InvalidCall;
    using platform::render_result::Ok;
    // Failing, failing, failing, drawn, failing again.
    recording->drawResults = {InvalidCall, InvalidCall, InvalidCall, Ok, InvalidCall};
    // Totals so far, not new lines per draw. The first failure writes a line and the next two are
    // silent; the successful fourth draw ends the run of failures, so the fifth counts as a new
    // start and brings the total to 2.
    const size_t expected[] = {1, 1, 1, 1, 2};
    for (size_t frameNumber = 0; frameNumber < std::size(expected); ++frameNumber)
    {
        frame.Draw(0, 0);
        EXPECT_EQ(Count(line), expected[frameNumber]) << "frame " << frameNumber;
    }
}

TEST_F(SpriteDrawTest, ShareFromTakesTheOtherTextureAndPlacement)
{
    CSprite owner;
    owner.CreateBlank(4, 2, 0xFF0000);
    owner.m_offsetX = -3;
    owner.m_offsetY = 7;
    // A value unlike the 5 that Release restores, so the checks can tell a copied word from a
    // reset one.
    owner.m_words[1] = 99;
    // Taken once the owner's texture exists, so it must be unchanged after the sharer has come and
    // gone.
    const uint32_t used = VideoMemoryUsed();
    frame.ShareFrom(owner);
    EXPECT_TRUE(frame.IsShared());
    EXPECT_EQ(frame.GetDeviceTexture(), owner.GetDeviceTexture());
    EXPECT_EQ(frame.m_offsetX, -3);
    EXPECT_EQ(frame.m_offsetY, 7);
    EXPECT_EQ(frame.m_words[1], 99u);
    EXPECT_EQ(frame.m_pNext, nullptr);
    // Releasing the sharer lets go of the borrowed texture and sets its words back to 0, 5 and 7,
    // so the 99 taken from the owner does not linger. The owner's texture must survive this.
    frame.Release();
    EXPECT_EQ(VideoMemoryUsed(), used) << "a sharer neither counts nor frees the texture";
    EXPECT_EQ(frame.m_words[0], 0u);
    EXPECT_EQ(frame.m_words[1], 5u);
    EXPECT_EQ(frame.m_words[2], 7u);
    EXPECT_NE(owner.GetDeviceTexture(), nullptr);
}
} // namespace
