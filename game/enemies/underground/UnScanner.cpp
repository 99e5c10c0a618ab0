/*
 * Tunes and dresses a path follower: the constructor sets its ranges, timings and accelerations,
 * Init arms it and binds the body picture, and Update lets the base act before the body animation
 * advances. Draw puts the weapon down first, so the body covers the part of it that overlaps.
 */
#include "game/enemies/underground/UnScanner.h"

#include "engine/graphics/Sprite.h"
#include "game/objects/EffectDrawing.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObjectTypes.h"
#include "game/weapons/Weapon.h"

namespace
{
constexpr const char* kSprites[] = {"Un_Scanner"};
constexpr int32_t kMissilePods = 8;
constexpr float kQuarterTurn = 1.57079f;
} // namespace

CUnScanner::CUnScanner()
{
    m_radius = 21;
    // This is m_radius squared (21 x 21), so the two must be changed together.
    m_radiusSquared = 441;
    m_sightRange = 300;
    m_pursuitRange = 100000;
    m_nearRange = 300;
    m_frontCone = 1.2566370f;
    m_firingRange = 300;
    m_attackRange = 60;
    m_damageTolerance = 5;
    m_dodgeSpan = 1500;
    m_dodgeBase = 500;
    m_patrolAcceleration = 0.2f;
    m_engagedAcceleration = 0.3f;
}

int32_t CUnScanner::GetType()
{
    return kTypeUnScanner;
}

CClassResources& CUnScanner::Resources()
{
    static CClassResources resources(kSprites);
    return resources;
}

void CUnScanner::Init()
{
    CPathFollower::Init();
    // Arm may yield no weapon; the scanner then still gets its body and simply goes unarmed.
    if (CWeapon* pods = Arm(kMissilePods, kMountX, kMountY))
    {
        pods->m_ammunition = CWeapon::kUnlimited;
        pods->SetPower(kPower);
    }
    m_body.SetSprite(&Resources().Sprite(0));
}

void CUnScanner::Reset()
{
    CPathFollower::Reset();
    m_health = GetMaxHealth();
}

void CUnScanner::Update()
{
    CPathFollower::Update();
    m_body.Update();
}

void CUnScanner::Draw()
{
    if (CWeapon* weapon = GetWeapon())
        weapon->Draw();
    if (m_pLevel == nullptr)
        return;
    // The picture is turned a quarter turn back from the heading, so a heading of 1.57079 draws it
    // unrotated.
    if (CSprite* frame = m_body.GetFrame())
        frame->DrawOffsetRotated(effects::ToScreen(m_x, m_pLevel->GetCameraX()),
                                 effects::ToScreen(m_y, m_pLevel->GetCameraY()), m_angle - kQuarterTurn,
                                 HitFlashColor());
    DrawDamageFx();
}
