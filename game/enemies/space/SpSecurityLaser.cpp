/*
 * Sets up the shared sweeper as a slow, long-range beam turret, through one constant look passed
 * to the base class.
 */
#include "game/enemies/space/SpSecurityLaser.h"

#include "game/objects/WorldObjectTypes.h"

namespace
{
constexpr const char* kSprites[] = {"Sp_SecurityLaser"};
constexpr const char* kSounds[] = {"MECH1SEL.WAV"};
// The zero cool-down makes Init leave the gun's own cycle alone. One pass between the limits takes
// about 2.09438 / 0.000166667 = 12566 ms.
constexpr SSweeperLook kLook{
    &CSpSecurityLaser::Resources,
    CSpSecurityLaser::kRadius,
    CSpSecurityLaser::kLaserBeamGunId,
    2.0f,
    30.0f,
    0.0f,
    CSpSecurityLaser::kPower,
    CSpSecurityLaser::kTriggerRangeSquared,
    CSpSecurityLaser::kSweepPerMs,
    {25, 5, 42, 26},
    15,
    -8,
    {0, 44, 64, 64},
    -32,
    -20,
};
} // namespace

CSpSecurityLaser::CSpSecurityLaser() : CSpSweeper(kLook) {}

int32_t CSpSecurityLaser::GetType()
{
    return kTypeSpSecurityLaser;
}

CClassResources& CSpSecurityLaser::Resources()
{
    static CClassResources resources(kSprites, kSounds);
    return resources;
}
