/*
 * Turns a weapon id into a new weapon object and runs class-wide resource work over the same set
 * of classes. A constant table holds, for each class, its id, a creating function and the accessor
 * of its shared resources. Creation searches that table, while loading, unloading and name
 * collection walk it from front to back. A class added to the table therefore reaches creation,
 * loading, release and both name lists at once.
 */
#include "game/weapons/WeaponFactory.h"

#include "game/objects/ClassResources.h"
#include "game/weapons/ArmageddonDevice.h"
#include "game/weapons/BasicGun.h"
#include "game/weapons/FireBalls.h"
#include "game/weapons/FireWorksGun.h"
#include "game/weapons/GuidedLaser.h"
#include "game/weapons/LaserBeamGun.h"
#include "game/weapons/LaserCannon.h"
#include "game/weapons/LaserTurret.h"
#include "game/weapons/MissileLaunchers.h"
#include "game/weapons/PhotonGun.h"
#include "game/weapons/PlasmaCannon.h"
#include "game/weapons/ProtonCannon.h"
#include "game/weapons/SonicPulser.h"
#include "game/weapons/TeslaBalls.h"
#include "game/weapons/TeslaCoil.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponTable.h"

#include <vector>

namespace
{
// One weapon class: how to make one and its class-wide resources.
struct WeaponClass
{
    int32_t id;
    CWeapon* (*create)();
    CClassResources& (*resources)();
};

// T must supply kId, a default constructor and a static Resources() returning exactly
// CClassResources&, or the row does not compile. The lambda captures nothing, so it converts to a
// plain function pointer and the table can stay constexpr.
template <typename T> constexpr WeaponClass ClassOf()
{
    return {T::kId, []() -> CWeapon* { return new T(); }, &T::Resources};
}

// One line a weapon class, in id order; ids without a line make no weapon here. The mine
// layer (20) sits with the mines it lays, above this folder: the enemies' factory makes it.
// clang-format off
constexpr WeaponClass kClasses[] = {
    ClassOf<CBasicGun>(),
    ClassOf<CPlasmaCannon>(),
    ClassOf<CLaserTurret>(),
    ClassOf<CProtonCannon>(),
    ClassOf<CSonicPulser>(),
    ClassOf<CLaserCannon>(),
    ClassOf<CGuidedLaser>(),
    ClassOf<CMissilePods>(),
    ClassOf<CHeatSeekingMissilePods>(),
    ClassOf<CLaserGuidedMissiles>(),
    ClassOf<CHeatSeekingNukesPods>(),
    ClassOf<CTeslaCoil>(),
    ClassOf<CFireBalls>(),
    ClassOf<CMissilesPackLauncher>(),
    ClassOf<CMinesPackLauncher>(),
    ClassOf<CNukeBombLauncher>(),
    ClassOf<CTeslaBalls>(),
    ClassOf<CArmageddonDevice>(),
    ClassOf<CPhotonGun>(),
    ClassOf<CLaserBeamGun>(),
    ClassOf<CFireWorksGun>(),
};
// clang-format on
} // namespace

CWeapon* CreateWeapon(int32_t id)
{
    if (id < kFirstWeaponId || id > kLastWeaponId)
        return nullptr;
    // Searches by id instead of indexing because the table has a gap: id 20 passes the range test,
    // matches no row and ends in null, while 21 sits at index 19.
    for (const WeaponClass& c : kClasses)
        if (c.id == id)
            return c.create();
    return nullptr;
}

void LoadWeaponSprites()
{
    for (const WeaponClass& c : kClasses)
        c.resources().LoadSprites();
}

void LoadWeaponSounds()
{
    for (const WeaponClass& c : kClasses)
        c.resources().LoadSounds();
}

void UnloadWeaponResources()
{
    for (const WeaponClass& c : kClasses)
        c.resources().UnloadResources();
}

std::span<const char* const> WeaponSpriteNames()
{
    // Built on the first call and kept until the process ends, so the returned span, which owns
    // nothing, stays valid for callers.
    static const std::vector<const char*> names = []
    {
        std::vector<const char*> all;
        for (const WeaponClass& c : kClasses)
            CollectSpriteNames(c.resources(), all);
        return all;
    }();
    return names;
}

std::span<const char* const> WeaponSoundNames()
{
    static const std::vector<const char*> names = []
    {
        std::vector<const char*> all;
        for (const WeaponClass& c : kClasses)
            CollectSoundNames(c.resources(), all);
        return all;
    }();
    return names;
}
