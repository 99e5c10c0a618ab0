/*
 * Reads frames from a file and draws them through the shared sprite batch. The public draws differ
 * only in the arguments they prepare: the basic ones go straight to Submit, while the offset ones
 * first turn the reference point and the frame's offset into a corner and a centre and then call a
 * basic draw. Submit is the single place that fetches the batch, draws and reports failure.
 * Reading starts from Release, so a frame can be read again without keeping old state.
 */
#include "engine/graphics/Sprite.h"

#include "engine/core/FloatToInt.h"
#include "engine/core/FormatCut.h"
#include "engine/core/GameFile.h"
#include "engine/core/GameTrace.h"
#include "engine/graphics/SharedSpriteBatch.h"
#include "platform/render/SpriteBatch.h"

#include <algorithm>
#include <cstdint>

namespace
{
// A reference point moved by a frame's offset, kept within the 32-bit range: a point far
// outside the view (an object read from a damaged record) is still no overflow.
int32_t OffsetBy(int32_t point, int32_t offset)
{
    // The sum is formed in 64 bits, where two 32-bit values can't overflow: 2147483647 plus 10
    // becomes 2147483657 and is clamped back to 2147483647.
    const int64_t moved = static_cast<int64_t>(point) + offset;
    return static_cast<int32_t>(std::clamp<int64_t>(moved, INT32_MIN, INT32_MAX));
}

constexpr const char* kSourceFile = "MVSprite";

// Trace lines of a failed batch creation and of a failed draw, per operation.
struct TraceLines
{
    int create;
    int draw;
};
// These numbers are handed to the trace as they stand, so they don't follow the position of the
// code in this file.
constexpr TraceLines kDrawLines{110, 127};
constexpr TraceLines kDrawTintedLines{135, 152};
constexpr TraceLines kDrawRectLines{160, 173};
constexpr TraceLines kDrawRectTintedLines{182, 195};
constexpr TraceLines kDrawRotatedRectLines{205, 217};
constexpr TraceLines kDrawTransformedRectLines{226, 240};
constexpr TraceLines kDrawRotatedLines{249, 268};
constexpr TraceLines kDrawTransformedLines{276, 297};
constexpr TraceLines kDrawTransformedRectTintedLines{305, 319};

// All four channels are full, so multiplying by this colour leaves the texels unchanged.
constexpr uint32_t kWhite = 0xFFFFFFFF;

platform::Vec2 Point(int32_t x, int32_t y)
{
    return platform::Vec2{static_cast<float>(x), static_cast<float>(y)};
}
} // namespace

CSprite::CSprite() = default;

CSprite::~CSprite()
{
    Release();
}

void CSprite::Release()
{
    // The call must stay qualified: a plain Release() would name this method and recurse without
    // end.
    CTexture::Release();
    m_firstText.Clear();
    m_secondText.Clear();
    m_offsetX = 0;
    m_offsetY = 0;
    m_words[0] = 0;
    m_words[1] = 5;
    m_words[2] = 7;
    // Clearing the link means that reading a frame again cuts off the rest of its list.
    // CMVSprite::Read therefore sets a frame's link only after that frame itself has been read.
    m_pNext = nullptr;
}

void CSprite::ShareFrom(const CSprite& other)
{
    // The old content goes first, so other must not be this same frame: its offset, texts and
    // words would be emptied before they are copied.
    Release();
    CTexture::ShareFrom(other);
    m_offsetX = other.m_offsetX;
    m_offsetY = other.m_offsetY;
    m_firstText = other.m_firstText;
    m_secondText = other.m_secondText;
    for (int i = 0; i < 3; ++i)
        m_words[i] = other.m_words[i];
}

bool CSprite::Read(CGameFile& file, bool create, bool share, int32_t targetWidth, int32_t targetHeight)
{
    Release();
    // Either branch has to leave the file just behind the picture, because the texts, offsets and
    // words that follow are read from the current position.
    if (share ? !Skip(file) : !CTexture::Read(file, create, targetWidth, targetHeight))
        return false;
    if (!m_firstText.Read(file) || !m_secondText.Read(file) || !file.ReadI32(m_offsetX) ||
        !file.ReadI32(m_offsetY))
        return false;
    for (uint32_t& word : m_words)
    {
        if (!file.ReadU32(word))
            return false;
    }
    // The texture is made at the target size only when both numbers are given; the
    // frame follows the same rule so that its size is always its texture's.
    if (create && targetWidth != -1 && targetHeight != -1)
    {
        // The offsets are scaled before the size is replaced; in the other order the ratio would
        // always be 1. With a stored width of 200, a target of 100 and an offset of -31, the
        // result is -15.5, truncated to -15.
        m_offsetX = TruncateToInt(static_cast<double>(targetWidth) / m_width * m_offsetX);
        m_offsetY = TruncateToInt(static_cast<double>(targetHeight) / m_height * m_offsetY);
        m_width = targetWidth;
        m_height = targetHeight;
    }
    return true;
}

void CSprite::CreateBlank(int32_t width, int32_t height, uint32_t colour)
{
    Release();
    CTexture::CreateBlank(width, height, colour);
    m_offsetX = 0;
    m_offsetY = 0;
}

void CSprite::Submit(int createLine, int drawLine, bool namedFailure, const platform::RectI* source,
                     const platform::Vec2* scaling, const platform::Vec2* centre, float angle, int32_t x,
                     int32_t y, uint32_t colour)
{
    // The batch is fetched anew for each draw instead of being kept in the frame, since a device
    // reset frees it. Without a batch the draw is dropped and m_blitFailing keeps its value.
    platform::ISpriteBatch* batch = AcquireSharedSpriteBatch(createLine);
    if (batch == nullptr)
        return;
    // A null source stands for the whole picture at the frame's current size, whereas null scaling
    // and centre are passed on to the batch as null.
    const platform::RectI whole{0, 0, m_width, m_height};
    const platform::Vec2 translation = Point(x, y);
    const platform::RenderResult result = batch->Draw(m_pTexture, source != nullptr ? source : &whole,
                                                      scaling, centre, angle, &translation, colour);
    const bool wasFailing = m_blitFailing;
    m_blitFailing = platform::RenderFailed(result);
    // Only the change from working to failing is traced: for the results fail, fail, success,
    // fail, the first and the fourth write a line.
    if (!m_blitFailing || wasFailing)
        return;
    if (namedFailure)
    {
        char text[kFormatBufferSize];
        FormatCut(text, "]!", "Failed To Blit surface[%s]!", m_name.Get() != nullptr ? m_name.Get() : "");
        GAME_TRACE(kSourceFile, drawLine, text);
    }
    else
    {
        GAME_TRACE(kSourceFile, drawLine, "Failed To Blit surface!");
    }
}

void CSprite::Draw(int32_t x, int32_t y)
{
    Submit(kDrawLines.create, kDrawLines.draw, false, nullptr, nullptr, nullptr, 0.0f, x, y, kWhite);
}

void CSprite::DrawTinted(int32_t x, int32_t y, uint32_t colour)
{
    Submit(kDrawTintedLines.create, kDrawTintedLines.draw, false, nullptr, nullptr, nullptr, 0.0f, x, y,
           colour);
}

void CSprite::DrawRect(int32_t x, int32_t y, const platform::RectI& rect)
{
    Submit(kDrawRectLines.create, kDrawRectLines.draw, true, &rect, nullptr, nullptr, 0.0f, x, y, kWhite);
}

void CSprite::DrawRectTinted(int32_t x, int32_t y, const platform::RectI& rect, uint32_t colour)
{
    Submit(kDrawRectTintedLines.create, kDrawRectTintedLines.draw, true, &rect, nullptr, nullptr, 0.0f, x, y,
           colour);
}

void CSprite::DrawRotatedRect(int32_t x, int32_t y, int32_t cx, int32_t cy, float angle,
                              const platform::RectI& rect)
{
    const platform::Vec2 centre = Point(cx, cy);
    Submit(kDrawRotatedRectLines.create, kDrawRotatedRectLines.draw, false, &rect, nullptr, &centre, angle, x,
           y, kWhite);
}

void CSprite::DrawTransformedRect(int32_t x, int32_t y, int32_t cx, int32_t cy, float angle, float sx,
                                  float sy, const platform::RectI& rect)
{
    const platform::Vec2 centre = Point(cx, cy);
    const platform::Vec2 scaling{sx, sy};
    Submit(kDrawTransformedRectLines.create, kDrawTransformedRectLines.draw, false, &rect, &scaling, &centre,
           angle, x, y, kWhite);
}

void CSprite::DrawRotated(int32_t x, int32_t y, int32_t cx, int32_t cy, float angle, uint32_t colour)
{
    const platform::Vec2 centre = Point(cx, cy);
    Submit(kDrawRotatedLines.create, kDrawRotatedLines.draw, false, nullptr, nullptr, &centre, angle, x, y,
           colour);
}

void CSprite::DrawTransformed(int32_t x, int32_t y, int32_t cx, int32_t cy, float angle, float sx, float sy,
                              uint32_t colour)
{
    const platform::Vec2 centre = Point(cx, cy);
    const platform::Vec2 scaling{sx, sy};
    Submit(kDrawTransformedLines.create, kDrawTransformedLines.draw, false, nullptr, &scaling, &centre, angle,
           x, y, colour);
}

void CSprite::DrawTransformedRectTinted(int32_t x, int32_t y, int32_t cx, int32_t cy, float angle, float sx,
                                        float sy, uint32_t colour, const platform::RectI& rect)
{
    const platform::Vec2 centre = Point(cx, cy);
    const platform::Vec2 scaling{sx, sy};
    Submit(kDrawTransformedRectTintedLines.create, kDrawTransformedRectTintedLines.draw, false, &rect,
           &scaling, &centre, angle, x, y, colour);
}

void CSprite::DrawOffset(int32_t x, int32_t y, uint32_t colour)
{
    // With an offset of (-20, -30), a reference point of (100, 100) puts the top-left corner at
    // (80, 70).
    DrawTinted(OffsetBy(x, m_offsetX), OffsetBy(y, m_offsetY), colour);
}

void CSprite::DrawOffsetRotated(int32_t x, int32_t y, float angle, uint32_t colour)
{
    // The centre is relative to the corner, so the negated offset leads back to the reference
    // point: x 100 with offset -20 gives corner 80 and centre 20, and the picture turns about 100.
    DrawRotated(OffsetBy(x, m_offsetX), OffsetBy(y, m_offsetY), -m_offsetX, -m_offsetY, angle, colour);
}

void CSprite::DrawOffsetScaled(int32_t x, int32_t y, float sx, float sy, uint32_t colour)
{
    DrawOffsetTransformed(x, y, 0.0f, sx, sy, colour);
}

void CSprite::DrawOffsetTransformed(int32_t x, int32_t y, float angle, float sx, float sy, uint32_t colour)
{
    const float ox = static_cast<float>(m_offsetX);
    const float oy = static_cast<float>(m_offsetY);
    // Scaling moves the corner away from the reference point as well, so the offset is multiplied
    // too. Corner and centre are truncated separately and may miss the point by a pixel: x 100,
    // offset -15 and scale 1.5 give corner 77 (from 77.5) and centre 22 (from 22.5), which add up
    // to 99.
    DrawTransformed(TruncateToInt(ox * sx + static_cast<float>(x)),
                    TruncateToInt(oy * sy + static_cast<float>(y)), TruncateToInt(-ox * sx),
                    TruncateToInt(-oy * sy), angle, sx, sy, colour);
}

void CSprite::DrawWithParams(int32_t x, int32_t y, const CSpriteDrawParams& params)
{
    const float ox = static_cast<float>(m_offsetX);
    const float oy = static_cast<float>(m_offsetY);
    // Each channel is widened before its shift, because a promoted signed int could not hold an
    // alpha of 128 or more shifted by 24. Alpha 128, red 255, green 0 and blue 16 give 0x80FF0010.
    const uint32_t colour = static_cast<uint32_t>(params.alpha) << 24 |
                            static_cast<uint32_t>(params.red) << 16 |
                            static_cast<uint32_t>(params.green) << 8 | params.blue;
    // dx and dy are added unscaled and to the position only, so the point the picture turns about
    // moves along with them.
    DrawTransformed(TruncateToInt(ox * params.sx + params.dx + static_cast<float>(x)),
                    TruncateToInt(oy * params.sy + params.dy + static_cast<float>(y)),
                    TruncateToInt(-ox * params.sx), TruncateToInt(-oy * params.sy), params.rotation,
                    params.sx, params.sy, colour);
}
