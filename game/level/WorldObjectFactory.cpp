/*
 * One compile-time table ties each world-object type id to a function that creates the object and
 * to an accessor for the resources its class shares. Creation goes through an index by id built
 * from that table, while loading, unloading and name gathering walk the rows in order. A second
 * list holds classes that have resources but no type id, and weapons are handled ahead of both by
 * the weapon factory's functions. A new class therefore needs its header and one row; the index
 * and all the walks pick it up from there.
 */
#include "game/level/WorldObjectFactory.h"

#include "game/enemies/egyptian/EgFlamer.h"
#include "game/enemies/egyptian/EgFlyers.h"
#include "game/enemies/egyptian/EgGate.h"
#include "game/enemies/egyptian/EgHummer.h"
#include "game/enemies/egyptian/EgJumper.h"
#include "game/enemies/egyptian/EgMonster.h"
#include "game/enemies/egyptian/EgPhotonTurret.h"
#include "game/enemies/egyptian/EgRocketLauncher.h"
#include "game/enemies/egyptian/EgSwinger.h"
#include "game/enemies/mines/ExploderMine.h"
#include "game/enemies/mines/FollowerMine.h"
#include "game/enemies/mines/PersonalMine.h"
#include "game/enemies/mines/PersonalMinesLayer.h"
#include "game/enemies/mines/StaticMine.h"
#include "game/enemies/space/SpFlameThrower.h"
#include "game/enemies/space/SpFlyers.h"
#include "game/enemies/space/SpGate.h"
#include "game/enemies/space/SpHummer.h"
#include "game/enemies/space/SpMonster.h"
#include "game/enemies/space/SpRocketLauncher.h"
#include "game/enemies/space/SpRotatingCannon.h"
#include "game/enemies/space/SpSecurityLaser.h"
#include "game/enemies/space/SpSwinger.h"
#include "game/enemies/underground/UnFighter.h"
#include "game/enemies/underground/UnFireballThrower.h"
#include "game/enemies/underground/UnFlameThrower.h"
#include "game/enemies/underground/UnGate.h"
#include "game/enemies/underground/UnHummer.h"
#include "game/enemies/underground/UnMonster.h"
#include "game/enemies/underground/UnOrbiter.h"
#include "game/enemies/underground/UnRocketLauncher.h"
#include "game/enemies/underground/UnRotatingCannon.h"
#include "game/enemies/underground/UnScanner.h"
#include "game/enemies/underground/UnSwinger.h"
#include "game/enemies/walkers/Archanoid.h"
#include "game/enemies/walkers/Goliath.h"
#include "game/objects/ClassResources.h"
#include "game/objects/Debris.h"
#include "game/objects/Explosions.h"
#include "game/objects/InfoBarTriggerObject.h"
#include "game/objects/Item.h"
#include "game/objects/NukeExplosion.h"
#include "game/objects/ScoreEarnedObject.h"
#include "game/objects/ShipDamageFx.h"
#include "game/objects/SmokeTrailEffect.h"
#include "game/objects/VortexHatch.h"
#include "game/objects/VortexHole.h"
#include "game/objects/WorldObject.h"
#include "game/objects/WorldObjectTypes.h"
#include "game/player/PlayerShip.h"
#include "game/weapons/ReleasedPacks.h"
#include "game/weapons/Rockets.h"
#include "game/weapons/WeaponFactory.h"

#include <array>
#include <vector>

namespace
{
using Resources = CClassResources& (*)();

// One world-object class: its type id, how to make one, and its class-wide resources
// (null when it has none of its own).
struct ObjectClass
{
    int32_t type;
    CWorldObject* (*create)();
    // A function instead of an object, so that the table can be a compile-time constant and the
    // resources are reached only when a walk calls it. Every use of a row has to test for null
    // first.
    Resources resources;
};

// Gives every class a creator of the same plain function type, which is what lets one table hold
// them all. T needs a default constructor and must derive from CWorldObject.
template <class T> CWorldObject* Create()
{
    return new T();
}

// Takes the class once as T and derives its creator from it. Leaving out the second argument, as
// the row of CSpGateButton does, stores null, and the resource walks then pass over that row while
// creation still works.
template <class T> constexpr ObjectClass Row(int32_t type, Resources resources = nullptr)
{
    return {type, &Create<T>, resources};
}

// One row per class, in type-id order (its header included above). The type table's
// world column of the id decides which levels load the class's resources.
// clang-format off
constexpr ObjectClass kClasses[] = {
    Row<CPlayerShip>(kTypePlayerShip, &CPlayerShip::Resources),
    Row<CEgPhotonTurret>(kTypeEgPhotonTurret, &CEgPhotonTurret::Resources),
    Row<CEgGate>(kTypeEgGate, &CEgGate::Resources),
    Row<CEgGateButton>(kTypeEgGateButton, &CEgGateButton::Resources),
    Row<CEgHummer>(kTypeEgHummer, &CEgHummer::Resources),
    Row<CItem>(kTypeItem, &CItem::Resources),
    Row<CEgSwinger>(kTypeEgSwinger, &CEgSwinger::Resources),
    Row<CEgRocketLauncher>(kTypeEgRocketLauncher, &CEgRocketLauncher::Resources),
    Row<CEgFlamer>(kTypeEgFlamer, &CEgFlamer::Resources),
    Row<CStaticMine>(kTypeStaticMine, &CStaticMine::Resources),
    Row<CFollowerMine>(kTypeFollowerMine, &CFollowerMine::Resources),
    Row<CExploderMine>(kTypeExploderMine, &CExploderMine::Resources),
    Row<CEgScanner>(kTypeEgScanner, &CEgScanner::Resources),
    Row<CEgOrbiter>(kTypeEgOrbiter, &CEgOrbiter::Resources),
    Row<CInfoBarTriggerObject>(kTypeInfoBarTriggerObject),
    Row<CEgFighter>(kTypeEgFighter, &CEgFighter::Resources),
    Row<CEgJumper>(kTypeEgJumper, &CEgJumper::Resources),
    Row<CGoliath>(kTypeGoliath, &CGoliath::Resources),
    Row<CArchanoid>(kTypeArchanoid, &CArchanoid::Resources),
    Row<CVortexHole>(kTypeVortexHole, &CVortexHole::Resources),
    Row<CVortexHatch>(kTypeVortexHatch, &CVortexHatch::Resources),
    Row<CEgMonster>(kTypeEgMonster, &CEgMonster::Resources),
    Row<CEgMonsterNet>(kTypeEgMonsterNet, &CEgMonsterNet::Resources),
    Row<CSpRotatingCannon>(kTypeSpRotatingCannon, &CSpRotatingCannon::Resources),
    Row<CSpRocketLauncher>(kTypeSpRocketLauncher, &CSpRocketLauncher::Resources),
    Row<CSpFlameThrower>(kTypeSpFlameThrower, &CSpFlameThrower::Resources),
    Row<CSpHummer>(kTypeSpHummer, &CSpHummer::Resources),
    Row<CSpGate>(kTypeSpGate, &CSpGate::Resources),
    Row<CSpGateButton>(kTypeSpGateButton),
    Row<CSpSwinger>(kTypeSpSwinger, &CSpSwinger::Resources),
    Row<CSpFighter>(kTypeSpFighter, &CSpFighter::Resources),
    Row<CSpScanner>(kTypeSpScanner, &CSpScanner::Resources),
    Row<CSpOrbiter>(kTypeSpOrbiter, &CSpOrbiter::Resources),
    Row<CSpMinesShip>(kTypeSpMinesShip, &CSpMinesShip::Resources),
    Row<CSpSecurityLaser>(kTypeSpSecurityLaser, &CSpSecurityLaser::Resources),
    Row<CUnHummer>(kTypeUnHummer, &CUnHummer::Resources),
    Row<CUnSwinger>(kTypeUnSwinger, &CUnSwinger::Resources),
    Row<CUnGate>(kTypeUnGate, &CUnGate::Resources),
    Row<CUnGateButton>(kTypeUnGateButton),
    Row<CUnFlameThrower>(kTypeUnFlameThrower, &CUnFlameThrower::Resources),
    Row<CUnRocketLauncher>(kTypeUnRocketLauncher, &CUnRocketLauncher::Resources),
    Row<CUnFighter>(kTypeUnFighter, &CUnFighter::Resources),
    Row<CUnRotatingCannon>(kTypeUnRotatingCannon, &CUnRotatingCannon::Resources),
    Row<CUnFireballThrower>(kTypeUnFireballThrower, &CUnFireballThrower::Resources),
    Row<CUnOrbiter>(kTypeUnOrbiter, &CUnOrbiter::Resources),
    Row<CUnScanner>(kTypeUnScanner, &CUnScanner::Resources),
    Row<CUnMonster>(kTypeUnMonster, &CUnMonster::Resources),
    Row<CSpMonster>(kTypeSpMonster, &CSpMonster::Resources),
    Row<CRocket>(kTypeRocket, &CRocket::Resources),
    Row<CHeatSeekingRocket>(kTypeHeatSeekingRocket, &CHeatSeekingRocket::Resources),
    Row<CLaserGuidedRocket>(kTypeLaserGuidedRocket, &CLaserGuidedRocket::Resources),
    Row<CHeatSeekingNukes>(kTypeHeatSeekingNukes, &CHeatSeekingNukes::Resources),
    Row<CSmallExplosion>(kTypeSmallExplosion, &CSmallExplosion::Resources),
    Row<CMediumExplosion>(kTypeMediumExplosion, &CMediumExplosion::Resources),
    Row<CHeavyExplosion>(kTypeHeavyExplosion, &CHeavyExplosion::Resources),
    Row<CNukeExplosion>(kTypeNukeExplosion, &CNukeExplosion::Resources),
    Row<CDebris>(kTypeDebris, &CDebris::Resources),
    Row<CScoreEarnedObject>(kTypeScoreEarnedObject),
    Row<CItemRocketPack>(kTypeItemRocketPack, &CItemRocketPack::Resources),
    Row<CItemNukeBomb>(kTypeItemNukeBomb, &CItemNukeBomb::Resources),
    Row<CItemMinesPack>(kTypeItemMinesPack, &CItemMinesPack::Resources),
    Row<CPersonalMine>(kTypePersonalMine, &CPersonalMine::Resources),
};
// clang-format on

// The classes that are no world objects but have class-wide resources every level loads.
constexpr Resources kOtherClasses[] = {
    &CSmokeTrail::Resources,
    &CShipDamageFx::Resources,
    &CPersonalMinesLayer::Resources,
};

// Evaluated by the static_assert below, so a misplaced, repeated or out-of-range row stops the
// build instead of creating the wrong object at run time.
constexpr bool RowsAreInIdOrderAndCreatable()
{
    // One below the lowest valid id, so that a first row with id 0 passes the comparison and a
    // negative id fails it.
    int32_t previous = -1;
    for (const ObjectClass& c : kClasses)
    {
        // The comparison is strict, which catches duplicates as well as wrong order: ids 4, 5, 5
        // fail at the second 5, because 5 <= 5. Each id is also kept below kWorldObjectTypeCount,
        // the size of the array that it indexes later.
        if (c.type <= previous || c.type >= kWorldObjectTypeCount || c.type == kTypeLevelLeftovers)
            return false;
        previous = c.type;
    }
    return true;
}
static_assert(RowsAreInIdOrderAndCreatable(), "one row per id, ascending, never the leftovers holder's");

// Index from id to row, so that creation needs no search. The pointers refer into kClasses, which
// lives as long as the program. Ids without a row keep the null that the empty braces give every
// slot.
constexpr std::array<const ObjectClass*, kWorldObjectTypeCount> kById = []
{
    std::array<const ObjectClass*, kWorldObjectTypeCount> byId{};
    for (const ObjectClass& c : kClasses)
        byId[static_cast<size_t>(c.type)] = &c;
    return byId;
}();

// The lookup result is used without a null test, so every id in kClasses needs an entry in the
// type table too.
int32_t WorldOf(const ObjectClass& c)
{
    return FindWorldObjectType(c.type)->world;
}

// step on the resources of every class a level of world uses, in the order of the header.
void ForClassesOf(int32_t world, void (CClassResources::*step)())
{
    // Classes shared by all levels go first, in a pass of their own, because their rows are
    // scattered among those of the single worlds.
    for (const ObjectClass& c : kClasses)
        if (c.resources != nullptr && WorldOf(c) == kEveryWorld)
            (c.resources().*step)();
    // Without this test, a call with kEveryWorld would match the same rows as the first pass and
    // run the step on them twice.
    if (world != kEveryWorld)
        for (const ObjectClass& c : kClasses)
            if (c.resources != nullptr && WorldOf(c) == world)
                (c.resources().*step)();
    // These have no type id and so no world to filter by; the step runs on them whatever world was
    // asked for.
    for (Resources resources : kOtherClasses)
        (resources().*step)();
}

// Gathers names in the order weapons, table rows, other classes, without a world filter, so the
// result covers what any level may load. collect receives the vector with everything gathered so
// far and adds to it.
std::vector<const char*> CollectNames(std::span<const char* const> weaponNames,
                                      void (*collect)(const CClassResources&, std::vector<const char*>&))
{
    std::vector<const char*> names(weaponNames.begin(), weaponNames.end());
    for (const ObjectClass& c : kClasses)
        if (c.resources != nullptr)
            collect(c.resources(), names);
    for (Resources resources : kOtherClasses)
        collect(resources(), names);
    return names;
}
} // namespace

CWorldObject* CreateWorldObject(int32_t type)
{
    // The range test must come before the cast: -1 turned into size_t would become a huge index
    // far outside kById.
    if (type < 0 || type >= kWorldObjectTypeCount)
        return nullptr;
    const ObjectClass* c = kById[static_cast<size_t>(type)];
    // An id can be in range and still have no row. The leftovers holder's id is such a case, since
    // the compile-time check refuses a row for it.
    if (c == nullptr)
        return nullptr;
    CWorldObject* object = c->create();
    object->Reset();
    return object;
}

// Differs from the sound version only in the weapon call and in the member function handed to
// ForClassesOf, so both kinds load in the same class order.
void LoadClassSprites(int32_t world)
{
    LoadWeaponSprites();
    ForClassesOf(world, &CClassResources::LoadSprites);
}

void LoadClassSounds(int32_t world)
{
    LoadWeaponSounds();
    ForClassesOf(world, &CClassResources::LoadSounds);
}

// Takes no world and keeps no record of what was loaded. UnloadResources is therefore also called
// on classes of worlds that were never loaded, and each class must cope with having nothing to
// release.
void UnloadClassResources()
{
    UnloadWeaponResources();
    for (const ObjectClass& c : kClasses)
        if (c.resources != nullptr)
            c.resources().UnloadResources();
    for (Resources resources : kOtherClasses)
        resources().UnloadResources();
}

std::span<const char* const> ClassSpriteNames()
{
    // Built on the first call and kept until the program ends, so the returned span stays valid.
    // The vector is const and never grows, which would move its elements. It holds pointers, not
    // copies, so the strings themselves must live as long.
    static const std::vector<const char*> names = CollectNames(WeaponSpriteNames(), &CollectSpriteNames);
    return names;
}

std::span<const char* const> ClassSoundNames()
{
    // A separate static from the sprite list; asking for one kind of name does not build the
    // other.
    static const std::vector<const char*> names = CollectNames(WeaponSoundNames(), &CollectSoundNames);
    return names;
}
