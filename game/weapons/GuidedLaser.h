#pragma once

#include "game/objects/ClassResources.h"
#include "game/weapons/LaserWeapon.h"

#include <cstddef>
#include <cstdint>

struct CGuidedBeam : CLaserBeam
{
    // Whether the beam was aimed at a target, and where that target stood when the beam
    // was fired. The target itself is not kept: it may be destroyed while the beam fades.
    bool locked = false;
    float targetX = 0.0f;
    float targetY = 0.0f;
    float u = 0.0f; // the beam's point of the owner's frame
    float v = 0.0f;
};

// Weapon 7: green beams whose narrow ones aim themselves at the nearest opponent on
// screen within 300 pixels of their start. An aimed beam stays drawn from the owner's
// current muzzle towards where its target stood.
class CGuidedLaser : public CLaserWeapon, public CClassResourceLoaders<CGuidedLaser>
{
public:
    static constexpr int32_t kId = 7;
    static constexpr size_t kBeams = 10;
    static constexpr float kNarrow = 1.0f;     // aimed; the wide beams are 3
    static constexpr float kAimRange = 300.0f; // px
    static constexpr uint32_t kTint = 0xFF26DA48;

    CGuidedLaser() = default;

    int32_t GetId() override { return kId; }
    bool IsSpent() override;
    void Update() override;
    void Draw() override;
    void Shoot() override;

    static CClassResources& Resources();

    CGuidedBeam m_beams[kBeams];

private:
    void FireBeam(float u, float v, float turn, float width);
};
