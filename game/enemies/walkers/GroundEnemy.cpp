/*
 * Gives ground enemies a shared heading, weapon slot and way of drawing. A heading is (sin, cos)
 * of the angle, so angle 0 faces down the screen; GetPosition aims along it, while DrawTurned adds
 * half a turn to match the pictures.
 */
#include "game/enemies/walkers/GroundEnemy.h"

#include "engine/core/GameLog.h"
#include "engine/graphics/Sprite.h"
#include "game/objects/EffectDrawing.h"
#include "game/objects/LevelLeftovers.h"
#include "game/objects/ObjectLevel.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponFactory.h"

#include <cmath>

CGroundEnemy::CGroundEnemy(int32_t radius)
{
    m_radius = radius;
    m_radiusSquared = radius * radius;
}

// Defined here because destroying m_pWeapon needs the full CWeapon type, which the header only
// declares.
CGroundEnemy::~CGroundEnemy() = default;

Vec2 CGroundEnemy::GetPosition()
{
    return Vec2{m_x + std::sin(m_angle) * kAimAhead, m_y + std::cos(m_angle) * kAimAhead};
}

void CGroundEnemy::Reset()
{
    CWorldObject::Reset();
    m_health = GetMaxHealth();
}

void CGroundEnemy::OnDestroyed()
{
    CWorldObject::OnDestroyed();
    // Ownership passes to the leftovers holder and m_pWeapon becomes null; with no level the
    // weapon stays and is deleted with the enemy.
    if (m_pLevel != nullptr && m_pWeapon)
        m_pLevel->GetLeftovers().AdoptWeapon(m_pWeapon.release());
}

bool CGroundEnemy::Load(CGameFile* file)
{
    if (!CWorldObject::Load(file))
        return false;
    if (!std::isfinite(m_angle))
    {
        LogLinef("CGroundEnemy::Load: \"%s\" has an angle that is no number; it faces down\n",
                 m_name.Get() != nullptr ? m_name.Get() : "");
        m_angle = 0.0f;
    }
    return true;
}

CWeapon* CGroundEnemy::Arm(int32_t weaponId, float mountX, float mountY)
{
    SetWeapon(CreateWeapon(weaponId), mountX, mountY);
    return m_pWeapon.get();
}

void CGroundEnemy::SetWeapon(CWeapon* weapon, float mountX, float mountY)
{
    // Deletes the previous weapon at once, without the leftovers hand-over, so the current weapon
    // must not be passed in again.
    m_pWeapon.reset(weapon);
    if (m_pWeapon)
        m_pWeapon->Attach(this, mountX, mountY);
}

int32_t CGroundEnemy::ScreenX() const
{
    return effects::ToScreen(m_x, m_pLevel != nullptr ? m_pLevel->GetCameraX() : 0);
}

int32_t CGroundEnemy::ScreenY() const
{
    return effects::ToScreen(m_y, m_pLevel != nullptr ? m_pLevel->GetCameraY() : 0);
}

void CGroundEnemy::DrawTurned(CSprite* frame)
{
    if (frame != nullptr)
        frame->DrawOffsetRotated(ScreenX(), ScreenY(), m_angle + kHalfTurn, HitFlashColor());
}
