/*
 * A weapon whose shot is a level object instead of a projectile of its own. Shoot runs the base
 * class's shot first, spawns a mine at the owner's position, then copies the weapon's team, owner
 * and power into it.
 */
#include "game/enemies/mines/PersonalMinesLayer.h"

#include "engine/sound/MVNAudioBuffer.h"
#include "game/enemies/mines/PersonalMine.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObjectTypes.h"

namespace
{
constexpr const char* kSoundNames[] = {"ZR2072.WAV"};
} // namespace

CPersonalMinesLayer::CPersonalMinesLayer()
{
    m_power = CPersonalMine::kDamage;
    m_coolDown = 500.0f;
    m_preShotDelay = 0.0f;
    m_ammunition = kUnlimited;
}

void CPersonalMinesLayer::Shoot()
{
    CWeapon::Shoot();
    if (IObjectLevel* level = GetLevel())
    {
        CWorldObject* object = level->SpawnObject(kTypePersonalMine, OwnerX(), OwnerY());
        if (auto* mine = dynamic_cast<CPersonalMine*>(object))
        {
            // Replaces the mine's defaults of team 1, no owner and damage 52; without the owner
            // set, the mine would not spare its layer.
            mine->m_team = m_team;
            mine->m_pOwner = GetOwner();
            mine->m_damage = m_power;
        }
    }
    PlayShotSound(Resources().Sound(0));
}

CClassResources& CPersonalMinesLayer::Resources()
{
    static CClassResources resources({}, kSoundNames);
    return resources;
}
