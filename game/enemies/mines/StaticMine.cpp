/*
 * A drifting mine that sets off others of its class in a chain. OnDestroyed lights the fuse of
 * each unlit neighbour in reach, and the neighbour's own Update then counts the fuse up and sets
 * its health to 0. The blasts therefore follow one another over several updates instead of
 * recursing through OnDestroyed.
 */
#include "game/enemies/mines/StaticMine.h"

#include "engine/core/FrameClock.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObjectTypes.h"

namespace
{
constexpr const char* kSprites[] = {"StaticMine"};
// A fuse is lit at this many ms, so that 0 can mean unlit.
constexpr float kLitFuse = 1.0f;
} // namespace

void CStaticMine::Init()
{
    StartMine(Resources().Sprite(0));
}

int32_t CStaticMine::GetType()
{
    return kTypeStaticMine;
}

void CStaticMine::Reset()
{
    CLevelMine::Reset();
    m_fuse = 0.0f;
}

void CStaticMine::Update()
{
    const double dt = FrameClock().FrameTimeMs();
    UpdateHitFlash();
    m_animation.Update();
    Drift(dt);
    // Counts upwards from 1, with 0 kept for unlit.
    if (m_fuse != 0.0f)
    {
        m_fuse = static_cast<float>(m_fuse + dt);
        if (m_fuse > kFuseMs)
            m_health = 0;
    }
}

void CStaticMine::OnDestroyed()
{
    CLevelMine::OnDestroyed();
    LightNeighbours();
}

void CStaticMine::LightNeighbours()
{
    if (m_pLevel == nullptr)
        return;
    // The factor scales the squared radius, 484 for a radius of 22, to match the squared distance
    // below; the reach in pixels thus grows with its square root.
    const float reach = static_cast<float>(kChainReach * m_radiusSquared);
    for (CWorldObject* object = m_pLevel->GetListHead(0); object != nullptr; object = object->m_pNext)
    {
        auto* mine = dynamic_cast<CStaticMine*>(object);
        // Mines already burning are skipped, so a second blast nearby doesn't restart their fuse.
        if (mine == nullptr || mine == this || mine->m_fuse != 0.0f)
            continue;
        const float dx = mine->m_x - m_x;
        const float dy = mine->m_y - m_y;
        if (dx * dx + dy * dy < reach)
            mine->m_fuse = kLitFuse;
    }
}

void CStaticMine::OnTouchedByShip(CWorldObject& ship)
{
    Vec2 at{m_x, m_y};
    ship.Damage(kTouchDamage, &at, kTouchForce);
    m_health = 0;
}

void CStaticMine::Draw()
{
    DrawFrame(HitFlashColor());
}

CClassResources& CStaticMine::Resources()
{
    static CClassResources resources(kSprites);
    return resources;
}
