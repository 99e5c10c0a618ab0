/*
 * Supplies the sprite, rocket type, fan angles and glow points that CSalvoLauncher works from, and
 * adds no behaviour of its own.
 */
#include "game/enemies/underground/UnRocketLauncher.h"

#include "game/objects/WorldObjectTypes.h"

namespace
{
constexpr const char* kSprites[] = {"Un_RocketLauncher"};
constexpr float kTurns[] = {-1.04719f, 0.0f, 1.04719f};
constexpr SGlowPoint kGlowPoints[] = {{39.0f, 31.0f}, {39.0f, -22.0f}, {57.0f, 0.0f}};
constexpr SLauncherLook kLook{&CUnRocketLauncher::Resources, kTypeHeatSeekingRocket, kTurns,
                              CUnRocketLauncher::kRocketPower, kGlowPoints};
} // namespace

CUnRocketLauncher::CUnRocketLauncher() : CSalvoLauncher(kLook, 45) {}

int32_t CUnRocketLauncher::GetType()
{
    return kTypeUnRocketLauncher;
}

CClassResources& CUnRocketLauncher::Resources()
{
    // Built on the first call and shared afterwards; kLook holds only this function's address, so
    // defining it loads nothing.
    static CClassResources resources(kSprites);
    return resources;
}
