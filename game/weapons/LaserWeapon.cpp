#include "game/weapons/LaserWeapon.h"

#include "engine/core/FloatToInt.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObject.h"

#include <cmath>

CLaserWeapon::CLaserWeapon()
{
    m_power = 20;
    m_coolDown = 500.0f;
    m_preShotDelay = 100.0f;
    m_ammunition = kUnlimited;
}

void CLaserWeapon::Upgrade()
{
    CWeapon::Upgrade();
    if (m_level == kMaxLevel)
    {
        SetCoolDown(250.0f);
        m_preShotDelay = 50.0f;
        m_delayCountdown = 50.0f;
    }
}

void CLaserWeapon::Downgrade()
{
    CWeapon::Downgrade();
    if (m_level < kMaxLevel)
    {
        SetCoolDown(500.0f);
        m_preShotDelay = 100.0f;
        m_delayCountdown = 100.0f;
    }
}

int32_t CLaserWeapon::BeamDamage() const
{
    if (m_level < 2)
        return m_power;
    return TruncateToInt(static_cast<float>(m_power) / (static_cast<float>(m_level) * 0.5f));
}

CLaserWeapon::Trace CLaserWeapon::TraceBeam(Vec2 start, float angle, bool narrow, uint32_t tint)
{
    Trace trace{start, 0.0f};
    IObjectLevel* level = GetLevel();
    if (level == nullptr)
        return trace;
    const float stepX = std::sin(angle) * kStep;
    const float stepY = std::cos(angle) * kStep;
    const int32_t team = OwnersOpposingTeam();
    const int32_t damage = BeamDamage();
    Vec2& p = trace.end;
    // The last object damaged: a wide beam passes it on the samples that still find it.
    const CWorldObject* last = nullptr;
    while (!level->IsWallAt(TruncateToInt(p.x), TruncateToInt(p.y)))
    {
        CWorldObject* object = level->FindObjectAt(team, p.x, p.y, GetOwner());
        if (object != nullptr && object != last)
        {
            Vec2 at = p;
            object->Damage(damage, &at, 0.5f);
            if (narrow)
                break;
            last = object;
        }
        p.x += stepX;
        p.y += stepY;
        trace.length += kStep;
        if (trace.length >= kRange)
            break;
    }
    level->SpawnSmallExplosion(p.x, p.y, tint);
    return trace;
}
