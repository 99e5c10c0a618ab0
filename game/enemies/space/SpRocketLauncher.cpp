/*
 * Supplies the sprite, barrel turns, glow points and projectile type that set this launcher apart,
 * handing them to the CSalvoLauncher constructor as one constant look.
 */
#include "game/enemies/space/SpRocketLauncher.h"

#include "game/objects/WorldObjectTypes.h"

namespace
{
constexpr const char* kSprites[] = {"Sp_RocketLauncher"};
// A quarter turn to each side; the nukes keep their own warheads.
constexpr float kTurns[] = {-1.57079f, 1.57079f};
constexpr SGlowPoint kGlowPoints[] = {{39.0f, 31.0f}, {39.0f, -22.0f}};
constexpr SLauncherLook kLook{&CSpRocketLauncher::Resources, kTypeHeatSeekingNukes, kTurns, -1, kGlowPoints};
} // namespace

CSpRocketLauncher::CSpRocketLauncher() : CSalvoLauncher(kLook, 45) {}

int32_t CSpRocketLauncher::GetType()
{
    return kTypeSpRocketLauncher;
}

CClassResources& CSpRocketLauncher::Resources()
{
    // Built on the first call, so kLook can hold the function's address before the set exists.
    static CClassResources resources(kSprites);
    return resources;
}
