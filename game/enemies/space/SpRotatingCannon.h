#pragma once

#include "game/enemies/space/SpSweeper.h"
#include "game/objects/ClassResources.h"

#include <cstdint>

// Type 23: a fast sweeper (a radian a second) whose laser turret fires a bolt every
// 150 ms while the ship is within 400 pixels.
class CSpRotatingCannon : public CSpSweeper
{
public:
    static constexpr int32_t kRadius = 36;
    static constexpr int32_t kLaserTurretId = 3;
    static constexpr float kCoolDown = 150.0f;
    static constexpr int32_t kPower = 33;
    static constexpr float kTriggerRangeSquared = 160000.0f;
    static constexpr double kSweepPerMs = 0.001;

    CSpRotatingCannon();
    int32_t GetType() override;

    // "Sp_RotatCannon" and its own "MECH1SEL.WAV".
    static CClassResources& Resources();
};
