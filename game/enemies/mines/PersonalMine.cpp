/*
 * A homing mine that ends in one of two ways. Update seeks the nearest opponent, steps towards it
 * and, on contact or at the end of its life, calls Explode, which removes it from the level.
 * HitTest covers the player's ship running into it: it deals the damage and sets the health to 0
 * without removing anything. The owner is excluded on both paths by comparing pointers.
 */
#include "game/enemies/mines/PersonalMine.h"

#include "engine/core/FrameClock.h"
#include "engine/graphics/BlendMode.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "game/objects/EffectDrawing.h"
#include "game/objects/Explosions.h"
#include "game/objects/GameRandom.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObjectTypes.h"

#include <cmath>

namespace
{
constexpr const char* kSprites[] = {"spacemine"};
constexpr double kTwoPi = 6.2831855;
constexpr double kSpinPerMs = 0.001 * 5.0;
constexpr double kHomingPerMs = 0.001 * 0.6666666666666666;
} // namespace

CPersonalMine::CPersonalMine()
{
    m_radius = kRadius;
    m_radiusSquared = kRadius * kRadius;
}

void CPersonalMine::Init()
{
    CWorldObject::Init();
    m_health = kHealth;
    // The random start is at most about 6.3 ms, which hardly shortens the 9000 ms life.
    m_age = static_cast<float>(GameRandUnit() * kTwoPi);
}

int32_t CPersonalMine::GetType()
{
    return kTypePersonalMine;
}

int32_t CPersonalMine::GetTeam()
{
    return m_team;
}

void CPersonalMine::Update()
{
    const double dt = FrameClock().FrameTimeMs();
    m_angle = static_cast<float>(m_angle - dt * kSpinPerMs);
    m_age = static_cast<float>(m_age + dt);
    if (m_pLevel == nullptr)
        return;

    float distanceSquared = 0.0f;
    CWorldObject* target = m_pLevel->FindNearestTarget(OpposingTeam(), Vec2{m_x, m_y}, kRange, this,
                                                       &distanceSquared, -1.0f, false);
    if (target != nullptr)
    {
        const float distance = std::sqrt(distanceSquared);
        // Right on top of the target there is no direction to compute, so the previous heading
        // serves.
        if (distance > 0.0f)
            m_heading = Vec2{(target->m_x - m_x) / distance, (target->m_y - m_y) / distance};
        // The pull strengthens with nearness: a 16 ms frame moves the mine 0.8 pixels at distance
        // 75, and almost nothing at the edge of the range.
        const double step = dt * kHomingPerMs * (kRange - distance);
        m_x = static_cast<float>(m_x + m_heading.x * step);
        m_y = static_cast<float>(m_y + m_heading.y * step);
        // Contact is tested at the new position and may find a different opponent from the one
        // being chased.
        CWorldObject* hit = m_pLevel->FindObjectAt(OpposingTeam(), m_x, m_y, this);
        if (hit != nullptr && hit != m_pOwner)
        {
            Vec2 at{m_x, m_y};
            hit->Damage(m_damage, &at, kHitForce);
            Explode();
            // Explode has already taken the mine out of the level; going on to the age test could
            // explode it a second time.
            return;
        }
    }
    if (m_age > kLifetimeMs)
        Explode();
}

void CPersonalMine::SpawnExplosion(int32_t delay)
{
    // A failed spawn or an object of another class gives null here, and the mine then goes without
    // a tinted explosion.
    auto* explosion = dynamic_cast<CSmallExplosion*>(m_pLevel->SpawnObject(kTypeMediumExplosion, m_x, m_y));
    if (explosion == nullptr)
        return;
    explosion->m_tint = kExplosionTint;
    if (delay > 0)
        explosion->SetDelay(delay);
}

void CPersonalMine::Explode()
{
    SpawnExplosion(0);
    // Must stay the last statement, since the mine may not be used once it is removed. Explode and
    // SpawnExplosion both need a level, which their callers check.
    m_pLevel->RemoveObject(this);
}

bool CPersonalMine::HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other)
{
    // Tested before the base class, so the layer can overlap its own mine without damage or a hit.
    if (other != nullptr && other == m_pOwner)
        return false;
    const bool hit = CWorldObject::HitTest(x, y, r, out, other);
    if (hit && other != nullptr && m_pLevel != nullptr && other == m_pLevel->GetPlayerShip())
    {
        // The mine is only marked dead, not removed, so it still exists when the result goes back
        // to the caller.
        m_health = 0;
        Vec2 at{m_x, m_y};
        other->Damage(m_damage, &at, kTouchForce);
        SpawnExplosion(kTouchExplosionDelay);
    }
    return hit;
}

void CPersonalMine::Draw()
{
    CSprite* frame = Resources().Sprite(0).GetFrame(0);
    if (frame == nullptr || m_pLevel == nullptr)
        return;
    // The blend mode outlasts this call, so it is set back to normal after the mine is drawn.
    SetBlendMode(BlendMode::Additive);
    frame->DrawOffsetRotated(effects::ToScreen(m_x, m_pLevel->GetCameraX()),
                             effects::ToScreen(m_y, m_pLevel->GetCameraY()), m_angle, 0xFFFFFFFFu);
    SetBlendMode(BlendMode::Normal);
}

CClassResources& CPersonalMine::Resources()
{
    static CClassResources resources(kSprites);
    return resources;
}
