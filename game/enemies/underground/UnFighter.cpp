/*
 * Sets up the rotating flyer with a constant look and its own type; flight, firing and drawing
 * stay in the base class, which reaches the sprites through the look's resource function.
 */
#include "game/enemies/underground/UnFighter.h"

#include "game/objects/WorldObjectTypes.h"
#include "game/weapons/LaserCannon.h"

namespace
{
constexpr const char* kSprites[] = {"Un_Fighter"};
// The laser cannon keeps its own power.
constexpr int32_t kLaserPower = 20;

// clang-format off
constexpr SFlyerLook kLook{
    &CUnFighter::Resources, 0, 21,
    300, 100000, 300, 1.2566370f, 300, 220, 8, 1500, 500, 0.2f, 1.1f,
    CLaserCannon::kId, 0.0f, 14.0f, 0, 1300.0f, kLaserPower,
    {{22.0f, 40.0f}, {10.0f, 40.0f}}, 0xF7FE32u, 0xFFFFFFu,
    4.71239f, 11.4592f};
// clang-format on
} // namespace

CUnFighter::CUnFighter() : CRotatingFlyer(kLook) {}

int32_t CUnFighter::GetType()
{
    return kTypeUnFighter;
}

CClassResources& CUnFighter::Resources()
{
    // The empty second argument leaves this class without sounds of its own, and the last hands
    // over the base class's sheet detail function.
    static CClassResources resources(kSprites, {}, nullptr, nullptr, &CRotatingFlyer::SheetDetail);
    return resources;
}
