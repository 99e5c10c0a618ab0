/*
 * Picks out the mine layer's id and hands every other id to CreateWeapon unchanged.
 */
#include "game/enemies/mines/EnemyWeapons.h"

#include "game/enemies/mines/PersonalMinesLayer.h"
#include "game/weapons/WeaponFactory.h"

CWeapon* CreateEnemyWeapon(int32_t id)
{
    if (id == CPersonalMinesLayer::kId)
        return new CPersonalMinesLayer();
    return CreateWeapon(id);
}
