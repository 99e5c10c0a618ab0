#pragma once

#include "platform/render/RenderTexture.h"
#include "platform/render/RenderTypes.h"

namespace platform
{
// Draws textured quads into the back buffer with the device's current blend pair
// (SrcBlend, DestBlend), always blending. Main thread only; the batch must be
// destroyed before its device.
class ISpriteBatch
{
public:
    virtual ~ISpriteBatch() = default;

    virtual RenderResult Begin() = 0;
    // One picture: the source rectangle of the texture (the whole texture when null)
    // is scaled about its top-left corner (no scaling when null), turned by rotation
    // radians about the centre (relative to the translation; the origin when null) and
    // moved by translation (none when null). A positive rotation turns the picture
    // counter-clockwise on screen; negative scales mirror. colour (0xAARRGGBB)
    // multiplies the texels.
    virtual RenderResult Draw(const IRenderTexture* texture, const RectI* source, const Vec2* scaling,
                              const Vec2* rotationCentre, float rotation, const Vec2* translation,
                              uint32_t colour) = 0;
    virtual RenderResult End() = 0;
};

// Where a sprite draw puts the corners of its source rectangle, in back-buffer pixels:
// top-left, top-right, bottom-right, bottom-left of the picture as stored.
struct SpriteQuad
{
    RectI source;
    Vec2 corners[4];
};

// The transform of ISpriteBatch::Draw for a texture of textureWidth x textureHeight:
// p' = R(rotation) (S p - c) + c + t, with R turning counter-clockwise on a screen
// whose y axis points down.
SpriteQuad ComputeSpriteQuad(uint32_t textureWidth, uint32_t textureHeight, const RectI* source,
                             const Vec2* scaling, const Vec2* rotationCentre, float rotation,
                             const Vec2* translation);
} // namespace platform
