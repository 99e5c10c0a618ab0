#pragma once

#include "game/objects/ClassResources.h"
#include "game/weapons/ProjectileGun.h"

#include <cstdint>

// Weapon 20, an enemy's: every shot drops a homing personal mine (type 62) where its
// owner is, on the weapon's team, sparing the owner and dealing the weapon's power. The
// mines are level objects of their own, so the layer has nothing in flight: it is spent
// at once when its owner is gone.
class CPersonalMinesLayer : public CProjectileGun, public CClassResourceLoaders<CPersonalMinesLayer>
{
public:
    static constexpr int32_t kId = 20;

    CPersonalMinesLayer();

    int32_t GetId() override { return kId; }
    bool IsSpent() override { return true; }
    void Shoot() override;

    static CClassResources& Resources();
};
