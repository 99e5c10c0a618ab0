/*
 * Holds what the ground walkers share: the reset, the saved record, the attack range test, the
 * timers and the drawing of the current frame. The state and timers kept here are what Save writes
 * and Load reads back and checks.
 */
#include "game/enemies/walkers/Walker.h"

#include "engine/core/GameFile.h"
#include "engine/graphics/Sprite.h"
#include "game/objects/EffectDrawing.h"
#include "game/objects/ObjectLevel.h"

#include <cmath>

CWalker::CWalker()
{
    m_radius = kRadius;
    // Kept in step with m_radius; a change to one needs the other.
    m_radiusSquared = kRadius * kRadius;
}

Vec2 CWalker::GetPosition()
{
    return Vec2{m_x + std::sin(m_angle) * kAhead, m_y + std::cos(m_angle) * kAhead};
}

void CWalker::Reset()
{
    CWorldObject::Reset();
    // The full health is set after the base reset, so that it is the value that stays.
    m_health = GetMaxHealth();
    m_state = kWalkerPatrolling;
    m_facingRight = 1;
    m_stateTimer = 0.0f;
    m_reload = 0.0f;
    m_patrolTimer = 0.0f;
}

bool CWalker::Save(CGameFile* file)
{
    // The order and sizes here are the record's format, and Load must read the same sequence. The
    // first failed write stops the rest.
    return CWorldObject::Save(file) && file->WriteI32(m_state) && file->WriteF32(m_reload) &&
           file->WriteF32(m_stateTimer) && file->Write(&m_facingRight, 1) && file->WriteF32(m_patrolTimer) &&
           file->WriteF32(m_dx) && file->WriteF32(m_dy);
}

bool CWalker::Load(CGameFile* file)
{
    if (!(CWorldObject::Load(file) && file->ReadI32(m_state) && file->ReadF32(m_reload) &&
          file->ReadF32(m_stateTimer) && file->Read(&m_facingRight, 1) && file->ReadF32(m_patrolTimer) &&
          file->ReadF32(m_dx) && file->ReadF32(m_dy)))
        return false;
    // A walker stepped by a value that is no number would leave the level for ever.
    const bool finite = std::isfinite(m_x) && std::isfinite(m_y) && std::isfinite(m_angle) &&
                        std::isfinite(m_reload) && std::isfinite(m_stateTimer) &&
                        std::isfinite(m_patrolTimer) && std::isfinite(m_dx) && std::isfinite(m_dy);
    // By now the members hold the values read, even when the result is false, so a walker that
    // failed to load must not be used.
    return finite && m_state >= kWalkerPatrolling && m_state <= kWalkerFalling;
}

bool CWalker::ShipInAttackRange() const
{
    if (m_pLevel == nullptr || m_pLevel->GetPlayerShip() == nullptr)
        return false;
    // Squared distances spare a square root; at exactly 300 pixels (90000) the ship is still out
    // of range. The reload is not looked at here.
    return m_pLevel->DistanceSquaredToPlayer(this) < m_attackRangeSquared;
}

void CWalker::Tick(double dt)
{
    if (m_reload > 0.0f)
        m_reload = static_cast<float>(m_reload - dt);
    m_stateTimer = static_cast<float>(m_stateTimer + dt);
}

void CWalker::DrawFrame(float angle, float scaleX, float scaleY)
{
    CSprite* frame = m_animation.GetFrame();
    if (frame == nullptr || m_pLevel == nullptr)
        return;
    frame->DrawOffsetTransformed(effects::ToScreen(m_x, m_pLevel->GetCameraX()),
                                 effects::ToScreen(m_y, m_pLevel->GetCameraY()), angle, scaleX, scaleY,
                                 HitFlashColor());
}
