/*
 * Defines three ships that differ only in data: each constructor hands its own look to
 * CRotatingFlyer, which supplies the behaviour. A look names its resource function by address, so
 * nothing is built until that function is first called. Each set is then shared by all ships of
 * its class and uses the base class's SheetDetail.
 */
#include "game/enemies/egyptian/EgFlyers.h"

#include "game/objects/WorldObjectTypes.h"
#include "game/weapons/LaserTurret.h"
#include "game/weapons/PlasmaCannon.h"

namespace
{
constexpr const char* kScannerSprites[] = {"EG_Scanner"};
constexpr const char* kOrbiterSprites[] = {"EG_Orbiter"};
constexpr const char* kFighterSprites[] = {"Eg_Fighter"};

// 270 degrees in radians (3 pi / 2).
constexpr float kSheetTurn = 4.712389f;
// 72 pictures over a full turn: 72 / (2 pi) = 11.459, or one picture for every 5 degrees. A
// quarter turn, 1.5708, spans 18 pictures. A sheet with another number of headings needs another
// value here.
constexpr float kPicturesPerRadian = 11.459156f;
// 72 degrees in radians, a fifth of a full turn.
constexpr float kCone = 1.2566370f;

// clang-format off
constexpr SFlyerLook kScanner{
    &CEgScanner::Resources, 0, 24,
    300, 100000, 150, kCone, 280, 180, 2, 3000, 1000, 0.5f, 2.2f,
    CPlasmaCannon::kId, 0.0f, 42.0f, 0, 1500.0f, 7,
    {{24.0f, 38.0f}, {8.0f, 38.0f}}, 0xFFFFFFu, 0xFFFFFFu,
    kSheetTurn, kPicturesPerRadian};
constexpr SFlyerLook kOrbiter{
    &CEgOrbiter::Resources, 0, 21,
    300, 100000, 300, kCone, 300, 220, 3, 1500, 500, 0.2f, 1.1f,
    CPlasmaCannon::kId, 0.0f, 14.0f, 1, 1300.0f, 10,
    {{22.0f, 40.0f}, {10.0f, 40.0f}}, 0xF7FE32u, 0xFFFFFFu,
    kSheetTurn, kPicturesPerRadian};
constexpr SFlyerLook kFighter{
    &CEgFighter::Resources, 0, 24,
    400, 100000, 150, kCone, 280, 200, 11, 3000, 1000, 0.3f, 1.0f,
    CLaserTurret::kId, 0.0f, 42.0f, 0, 1500.0f, 15,
    {{19.0f, 30.0f}, {13.0f, 30.0f}}, 0x15FF09u, 0x15FF09u,
    kSheetTurn, kPicturesPerRadian};
// clang-format on
} // namespace

CEgScanner::CEgScanner() : CRotatingFlyer(kScanner) {}

int32_t CEgScanner::GetType()
{
    return kTypeEgScanner;
}

CClassResources& CEgScanner::Resources()
{
    static CClassResources resources(kScannerSprites, {}, nullptr, nullptr, &CRotatingFlyer::SheetDetail);
    return resources;
}

CEgOrbiter::CEgOrbiter() : CRotatingFlyer(kOrbiter) {}

int32_t CEgOrbiter::GetType()
{
    return kTypeEgOrbiter;
}

CClassResources& CEgOrbiter::Resources()
{
    static CClassResources resources(kOrbiterSprites, {}, nullptr, nullptr, &CRotatingFlyer::SheetDetail);
    return resources;
}

CEgFighter::CEgFighter() : CRotatingFlyer(kFighter) {}

int32_t CEgFighter::GetType()
{
    return kTypeEgFighter;
}

CClassResources& CEgFighter::Resources()
{
    static CClassResources resources(kFighterSprites, {}, nullptr, nullptr, &CRotatingFlyer::SheetDetail);
    return resources;
}
