#pragma once

#include "game/objects/ClassResources.h"
#include "game/weapons/LaserWeapon.h"

#include <cstddef>
#include <cstdint>

struct CLaserBeam
{
    float startX = 0.0f;
    float startY = 0.0f;
    float endX = 0.0f;
    float endY = 0.0f;
    float angle = 0.0f;
    // ms; kept in fractions of a millisecond, so that a beam fades out in its 500 ms
    // whatever the frame time.
    float age = 0.0f;
    bool alive = false;
    float width = 2.0f; // 2 narrow, 4 wide
    float length = 0.0f;
};

// Weapon 6: red beams straight along the ship's heading, narrow and wide, one to three a
// shot by level; at level 4 the patterns alternate from shot to shot. A beam stays where
// it was fired while it fades.
class CLaserCannon : public CLaserWeapon, public CClassResourceLoaders<CLaserCannon>
{
public:
    static constexpr int32_t kId = 6;
    static constexpr size_t kBeams = 5;
    static constexpr float kNarrow = 2.0f;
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
