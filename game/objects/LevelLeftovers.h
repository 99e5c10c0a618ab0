#pragma once

#include "game/objects/LeftoverWeapon.h"
#include "game/objects/WorldObject.h"

#include <memory>
#include <vector>

// The level's embedded holder of what destroyed objects leave running: their weapons,
// which go on until the shots they fired are gone, and their smoke trails, which stop
// emitting and are deleted once their last puff has faded. Never in a level list and
// never saved. Main thread only.
class CLevelLeftovers : public CWorldObject
{
public:
    CLevelLeftovers() = default;
    ~CLevelLeftovers() override;

    // Takes weapon (owned from now on; null is ignored) and becomes its owner.
    void AdoptWeapon(ILeftoverWeapon* weapon);
    // Takes the trail and stops its emission, so that it only lets its puffs fade.
    void AdoptEmitter(std::unique_ptr<ISmokeTrail> trail);
    size_t GetWeaponCount() const { return m_weapons.size(); }
    size_t GetTrailCount() const { return m_trails.size(); }

    void Init() override;
    int32_t GetType() override;
    // Runs every weapon and deletes the spent ones (last to first), then advances every
    // trail at the holder's position and deletes the empty ones.
    void Update() override;
    // Deletes everything held.
    void Reset() override;
    bool Save(CGameFile* file) override;
    bool Load(CGameFile* file) override;
    void Draw() override;

private:
    std::vector<std::unique_ptr<ILeftoverWeapon>> m_weapons;
    std::vector<std::unique_ptr<ISmokeTrail>> m_trails;
};
