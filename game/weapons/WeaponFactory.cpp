#include "game/weapons/WeaponFactory.h"

#include "game/objects/ClassResources.h"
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
    CClassResources& (*resources)();
};

template <typename T> constexpr WeaponClass ClassOf()
{
    return {T::kId, []() -> CWeapon* { return new T(); }, &T::Resources};
}

// One line a weapon class, in id order; ids without a line make no weapon.
// clang-format off
constexpr WeaponClass kClasses[] = {
    ClassOf<CBasicGun>(),
    ClassOf<CPlasmaCannon>(),
    ClassOf<CLaserTurret>(),
    ClassOf<CProtonCannon>(),
    ClassOf<CSonicPulser>(),
};
// clang-format on

void AddOnce(std::vector<const char*>& all, std::span<const char* const> names)
{
    for (const char* name : names)
        if (std::find_if(all.begin(), all.end(),
                         [name](const char* n) { return std::strcmp(n, name) == 0; }) == all.end())
            all.push_back(name);
}

// The names of every class, each once, in class order; a class's names follow those of
// the resources it uses.
std::vector<const char*> CollectNames(std::span<const char* const> (CClassResources::*names)() const)
{
    std::vector<const char*> all;
    for (const WeaponClass& c : kClasses)
    {
        const CClassResources& resources = c.resources();
        if (const CClassResources* used = resources.Uses())
            AddOnce(all, (used->*names)());
        AddOnce(all, (resources.*names)());
    }
    return all;
}
} // namespace

CWeapon* CreateWeapon(int32_t id)
{
    if (id < kFirstWeaponId || id > kLastWeaponId)
        return nullptr;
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
    static const std::vector<const char*> names = CollectNames(&CClassResources::SpriteNames);
    return names;
}

std::span<const char* const> WeaponSoundNames()
{
    static const std::vector<const char*> names = CollectNames(&CClassResources::SoundNames);
    return names;
}
