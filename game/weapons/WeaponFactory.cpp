#include "game/weapons/WeaponFactory.h"

#include "game/weapons/BasicGun.h"
#include "game/weapons/LaserTurret.h"
#include "game/weapons/PlasmaCannon.h"
#include "game/weapons/ProtonCannon.h"
#include "game/weapons/SonicPulser.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponTable.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// One weapon class: how to make one and its class-wide resources.
struct WeaponClass
{
    int32_t id;
    CWeapon* (*create)();
    void (*loadSprites)();
    void (*loadSounds)();
    void (*releaseResources)();
    std::span<const char* const> (*spriteNames)();
    std::span<const char* const> (*soundNames)();
};

template <typename T> constexpr WeaponClass ClassOf()
{
    return {T::kId,
            []() -> CWeapon* { return new T(); },
            &T::LoadSprites,
            &T::LoadSounds,
            &T::ReleaseResources,
            &T::SpriteNames,
            &T::SoundNames};
}

// One line a weapon class, in id order; ids without a line make no weapon.
const std::vector<WeaponClass>& Classes()
{
    // clang-format off
    static const std::vector<WeaponClass> classes = {
        ClassOf<CBasicGun>(),
        ClassOf<CPlasmaCannon>(),
        ClassOf<CLaserTurret>(),
        ClassOf<CProtonCannon>(),
        ClassOf<CSonicPulser>(),
    };
    // clang-format on
    return classes;
}

// The names of every class, each once, in class order.
std::vector<const char*> CollectNames(std::span<const char* const> (*WeaponClass::*names)())
{
    std::vector<const char*> all;
    for (const WeaponClass& c : Classes())
        for (const char* name : (c.*names)())
            if (std::find_if(all.begin(), all.end(),
                             [name](const char* n) { return std::strcmp(n, name) == 0; }) == all.end())
                all.push_back(name);
    return all;
}
} // namespace

CWeapon* CreateWeapon(int32_t id)
{
    if (id < kFirstWeaponId || id > kLastWeaponId)
        return nullptr;
    for (const WeaponClass& c : Classes())
        if (c.id == id)
            return c.create();
    return nullptr;
}

void LoadWeaponSprites()
{
    for (const WeaponClass& c : Classes())
        c.loadSprites();
}

void LoadWeaponSounds()
{
    for (const WeaponClass& c : Classes())
        c.loadSounds();
}

void UnloadWeaponResources()
{
    for (const WeaponClass& c : Classes())
        c.releaseResources();
}

std::span<const char* const> WeaponSpriteNames()
{
    static const std::vector<const char*> names = CollectNames(&WeaponClass::spriteNames);
    return names;
}

std::span<const char* const> WeaponSoundNames()
{
    static const std::vector<const char*> names = CollectNames(&WeaponClass::soundNames);
    return names;
}
