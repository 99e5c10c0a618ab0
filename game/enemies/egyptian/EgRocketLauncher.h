#pragma once

#include "game/enemies/walkers/GroundEnemy.h"
#include "game/objects/ClassResources.h"

#include <cstdint>

// Type 7: sends a heat-seeking rocket after the living player's ship every five seconds
// while the ship is within 500 pixels and the launcher is on screen. Its record is the
// common one; the reload starts afresh.
class CEgRocketLauncher : public CGroundEnemy
{
public:
    static constexpr int32_t kRadius = 32;
    static constexpr float kTriggerRangeSquared = 250000.0f;
    static constexpr float kReloadMs = 5000.0f;
    static constexpr float kLaunchAhead = 16.0f;
    static constexpr int32_t kRocketPower = 49;
    static constexpr float kRocketDrag = 4.0f;
    static constexpr float kRocketTurn = 0.001f;

    CEgRocketLauncher();

    int32_t GetType() override;
    void Update() override;
    void Draw() override;

    // "EG_RocketLauncher".
    static CClassResources& Resources();

    float m_reload = 0.0f; // ms until it may launch again

private:
    void Launch();
};
