#include "game/weapons/ShipGlow.h"

#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/MVSprite.h"

namespace
{
CMVSprite& Glow()
{
    static CMVSprite sprite;
    return sprite;
}
} // namespace

void CShipGlow::Load()
{
    if (Glow().m_pFirstFrame == nullptr)
        Glow().Load(kSpriteName, -1, -1);
}

void CShipGlow::Release()
{
    Glow().Release();
}

CSprite* CShipGlow::Frame()
{
    return g_pGraphicsLayer != nullptr ? Glow().GetFrame(0) : nullptr;
}
