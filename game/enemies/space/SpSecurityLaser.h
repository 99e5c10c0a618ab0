#pragma once

#include "game/enemies/space/SpSweeper.h"
#include "game/objects/ClassResources.h"

#include <cstdint>

// Type 34: a slow sweeper (a sixth of a radian a second) whose laser-beam gun keeps a
// beam on while the ship is within 700 pixels.
class CSpSecurityLaser : public CSpSweeper
{
public:
    static constexpr int32_t kRadius = 18;
    static constexpr int32_t kLaserBeamGunId = 21;
    static constexpr int32_t kPower = 10;
    static constexpr float kTriggerRangeSquared = 490000.0f;
    static constexpr double kSweepPerMs = 0.001 * 0.16666667;

    CSpSecurityLaser();
    int32_t GetType() override;

    // "Sp_SecurityLaser" and its own "MECH1SEL.WAV".
    static CClassResources& Resources();
};
