/*
 * Gives shared access to one resource set holding the glow sprite, built on the first call, and to
 * that sprite's first frame.
 */
#include "game/weapons/ShipGlow.h"

#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/MVSprite.h"
#include "game/objects/ClassResources.h"

namespace
{
constexpr const char* kSpriteNames[] = {CShipGlow::kSpriteName};
} // namespace

CClassResources& CShipGlow::Resources()
{
    static CClassResources resources(kSpriteNames);
    return resources;
}

CSprite* CShipGlow::Frame()
{
    return g_pGraphicsLayer != nullptr ? Resources().Sprite(0).GetFrame(0) : nullptr;
}
