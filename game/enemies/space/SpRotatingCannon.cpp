/*
 * Sets up the shared sweeper as a quick-firing turret, through one constant look that the base
 * class reads for its gun, timing, range and drawing.
 */
#include "game/enemies/space/SpRotatingCannon.h"

#include "game/objects/WorldObjectTypes.h"

namespace
{
constexpr const char* kSprites[] = {"Sp_RotatCannon"};
constexpr const char* kSounds[] = {"MECH1SEL.WAV"};
// Values follow the field order of SSweeperLook. The positive cool-down replaces the gun's own,
// and its first countdown too.
constexpr SSweeperLook kLook{
    &CSpRotatingCannon::Resources,
    CSpRotatingCannon::kRadius,
    CSpRotatingCannon::kLaserTurretId,
    0.0f,
    80.0f,
    CSpRotatingCannon::kCoolDown,
    CSpRotatingCannon::kPower,
    CSpRotatingCannon::kTriggerRangeSquared,
    CSpRotatingCannon::kSweepPerMs,
    {1, 6, 56, 23},
    27,
    -8,
    {0, 25, 64, 64},
    -32,
    -38,
};
} // namespace

CSpRotatingCannon::CSpRotatingCannon() : CSpSweeper(kLook) {}

int32_t CSpRotatingCannon::GetType()
{
    return kTypeSpRotatingCannon;
}

CClassResources& CSpRotatingCannon::Resources()
{
    static CClassResources resources(kSprites, kSounds);
    return resources;
}
