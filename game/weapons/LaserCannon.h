#pragma once

#include "game/objects/ClassResources.h"
#include "game/weapons/LaserWeapon.h"

#include <cstddef>
#include <cstdint>

// Weapon 6: red beams straight along the ship's heading, narrow and wide, one to three a
// shot by level; at level 4 the patterns alternate from shot to shot. A beam stays where
// it was fired while it fades.
class CLaserCannon : public CLaserWeapon, public CClassResourceLoaders<CLaserCannon>
{
public:
    static constexpr int32_t kId = 6;
    static constexpr size_t kBeams = 5;
    static constexpr float kNarrow = 2.0f; // the wide beams are 4
    static constexpr uint32_t kTint = 0xFFD40C02;

    CLaserCannon() = default;

    int32_t GetId() override { return kId; }
    bool IsSpent() override;
    void Update() override;
    void Draw() override;
    void Shoot() override;

    static CClassResources& Resources();

    CLaserBeam m_beams[kBeams];

private:
    void FireBeam(float u, float v, float turn, float width);
};
