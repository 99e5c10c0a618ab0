#pragma once

#include "engine/core/GameString.h"
#include "engine/graphics/Texture.h"
#include "platform/render/RenderTypes.h"

#include <cstdint>

class CGameFile;

// A whole transform and colour handed to a frame in one call (CSprite::DrawWithParams).
// The keyframe tracks keep their key time in the first word; the draw does not read it.
struct CSpriteDrawParams
{
    int32_t time = 0;
    float dx = 0.0f; // added to the position, pixels
    float dy = 0.0f;
    float sx = 1.0f; // scale factors
    float sy = 1.0f;
    float rotation = 0.0f; // radians
    uint8_t red = 255;
    uint8_t green = 255;
    uint8_t blue = 255;
    uint8_t alpha = 255;
};

// One drawable frame: a texture with the offset of its picture from the sprite's
// reference point and the link to the next frame of its animation. The frame list is
// owned by its CMVSprite or CMVHugeSprite; a frame never frees its next frame.
//
// Drawing: main thread only, through the shared sprite batch. Positions and centres
// are whole pixels; angles are radians, a positive angle turning the picture
// counter-clockwise on the screen (so a heading a faces (sin a, cos a)); colours are
// 0xAARRGGBB and multiply the texels; rectangles are texture pixels, right and bottom
// exclusive. A frame whose draw fails writes a trace line and is not drawn; nothing is
// raised. Reading may run on the loading thread, never while the same frame is drawn.
class CSprite : public CTexture
{
public:
    CSprite();
    ~CSprite();
    CSprite(const CSprite&) = delete;
    CSprite& operator=(const CSprite&) = delete;

    // Frees the texture and empties the frame (offset 0, words 0, 5, 7, no next frame);
    // the next frame itself is not touched.
    void Release();
    // Becomes a frame showing other's texture (not owned: other must outlive this
    // frame) with other's offset, texts and words; the next frame stays null.
    void ShareFrom(const CSprite& other);
    // Reads one frame record. With share set the picture is skipped (the caller then
    // shares an earlier frame's texture); otherwise it is read, and with create set its
    // texture is made. With create set and a target size (neither -1) the offset is
    // rescaled to that size, which becomes the frame's size. False on a failed field.
    bool Read(CGameFile& file, bool create, bool share, int32_t targetWidth, int32_t targetHeight);
    // A frame of one colour (0x00RRGGBB), offset 0: the fade quad and plain rectangles.
    void CreateBlank(int32_t width, int32_t height, uint32_t colour);

    // The basic draws: the source rectangle's top-left corner goes to (x, y) before the
    // rotation; a centre is relative to (x, y); scaling happens first.
    void Draw(int32_t x, int32_t y);
    void DrawTinted(int32_t x, int32_t y, uint32_t colour);
    void DrawRect(int32_t x, int32_t y, const platform::RectI& rect);
    void DrawRectTinted(int32_t x, int32_t y, const platform::RectI& rect, uint32_t colour);
    void DrawRotatedRect(int32_t x, int32_t y, int32_t cx, int32_t cy, float angle,
                         const platform::RectI& rect);
    void DrawTransformedRect(int32_t x, int32_t y, int32_t cx, int32_t cy, float angle, float sx, float sy,
                             const platform::RectI& rect);
    void DrawRotated(int32_t x, int32_t y, int32_t cx, int32_t cy, float angle, uint32_t colour);
    void DrawTransformed(int32_t x, int32_t y, int32_t cx, int32_t cy, float angle, float sx, float sy,
                         uint32_t colour);
    void DrawTransformedRectTinted(int32_t x, int32_t y, int32_t cx, int32_t cy, float angle, float sx,
                                   float sy, uint32_t colour, const platform::RectI& rect);

    // The offset draws: the frame placed by its own offset from the reference point
    // (x, y), turned and scaled about that point; products truncated towards zero.
    void DrawOffset(int32_t x, int32_t y, uint32_t colour);
    void DrawOffsetRotated(int32_t x, int32_t y, float angle, uint32_t colour);
    void DrawOffsetScaled(int32_t x, int32_t y, float sx, float sy, uint32_t colour);
    void DrawOffsetTransformed(int32_t x, int32_t y, float angle, float sx, float sy, uint32_t colour);
    void DrawWithParams(int32_t x, int32_t y, const CSpriteDrawParams& params);

    // Where the top-left corner of the picture lies from the reference point, pixels.
    int32_t m_offsetX = 0;
    int32_t m_offsetY = 0;
    CGameString m_firstText;
    CGameString m_secondText;
    // Three words of the frame record, kept as read (0, 5, 7 in a frame made in memory).
    uint32_t m_words[3] = {0, 5, 7};
    CSprite* m_pNext = nullptr;

private:
    // One call into the batch; createLine and drawLine are the trace lines of a failed
    // batch creation and a failed draw; namedFailure puts the texture's name in the latter.
    void Submit(int createLine, int drawLine, bool namedFailure, const platform::RectI* source,
                const platform::Vec2* scaling, const platform::Vec2* centre, float angle, int32_t x,
                int32_t y, uint32_t colour);

    // Whether the last draw failed: a failure is traced when it starts, not on every
    // frame it lasts.
    bool m_blitFailing = false;
};
