#pragma once

#include <cstdint>

// The world-object type ids (the first word of every object record in a level file and
// the value of GetType) and what each class is: its display name, the world whose levels
// load its sprites and sounds, its list, team, maximum health and score value.

inline constexpr int32_t kWorldObjectTypeCount = 63; // ids 0-62

// The type id of each class, named after the class (without its C).
inline constexpr int32_t kTypePlayerShip = 0;
inline constexpr int32_t kTypeEgPhotonTurret = 1;
inline constexpr int32_t kTypeEgGate = 2;
inline constexpr int32_t kTypeEgGateButton = 3;
inline constexpr int32_t kTypeEgHummer = 4;
inline constexpr int32_t kTypeItem = 5;
inline constexpr int32_t kTypeEgSwinger = 6;
inline constexpr int32_t kTypeEgRocketLauncher = 7;
inline constexpr int32_t kTypeEgFlamer = 8;
inline constexpr int32_t kTypeStaticMine = 9;
inline constexpr int32_t kTypeFollowerMine = 10;
inline constexpr int32_t kTypeExploderMine = 11;
inline constexpr int32_t kTypeEgScanner = 12;
inline constexpr int32_t kTypeEgOrbiter = 13;
inline constexpr int32_t kTypeInfoBarTriggerObject = 14;
inline constexpr int32_t kTypeEgFighter = 15;
inline constexpr int32_t kTypeEgJumper = 16;
inline constexpr int32_t kTypeGoliath = 17;
inline constexpr int32_t kTypeArchanoid = 18;
inline constexpr int32_t kTypeVortexHole = 19;
inline constexpr int32_t kTypeVortexHatch = 20;
inline constexpr int32_t kTypeEgMonster = 21;
inline constexpr int32_t kTypeEgMonsterNet = 22;
inline constexpr int32_t kTypeSpRotatingCannon = 23;
inline constexpr int32_t kTypeSpRocketLauncher = 24;
inline constexpr int32_t kTypeSpFlameThrower = 25;
inline constexpr int32_t kTypeSpHummer = 26;
inline constexpr int32_t kTypeSpGate = 27;
inline constexpr int32_t kTypeSpGateButton = 28;
inline constexpr int32_t kTypeSpSwinger = 29;
inline constexpr int32_t kTypeSpFighter = 30;
inline constexpr int32_t kTypeSpScanner = 31;
inline constexpr int32_t kTypeSpOrbiter = 32;
inline constexpr int32_t kTypeSpMinesShip = 33;
inline constexpr int32_t kTypeSpSecurityLaser = 34;
inline constexpr int32_t kTypeUnHummer = 35;
inline constexpr int32_t kTypeUnSwinger = 36;
inline constexpr int32_t kTypeUnGate = 37;
inline constexpr int32_t kTypeUnGateButton = 38;
inline constexpr int32_t kTypeUnFlameThrower = 39;
inline constexpr int32_t kTypeUnRocketLauncher = 40;
inline constexpr int32_t kTypeUnFighter = 41;
inline constexpr int32_t kTypeUnRotatingCannon = 42;
inline constexpr int32_t kTypeUnFireballThrower = 43;
inline constexpr int32_t kTypeUnOrbiter = 44;
inline constexpr int32_t kTypeUnScanner = 45;
inline constexpr int32_t kTypeUnMonster = 46;
inline constexpr int32_t kTypeSpMonster = 47;
inline constexpr int32_t kTypeRocket = 48;
inline constexpr int32_t kTypeHeatSeekingRocket = 49;
inline constexpr int32_t kTypeLaserGuidedRocket = 50;
inline constexpr int32_t kTypeHeatSeekingNukes = 51;
inline constexpr int32_t kTypeSmallExplosion = 52;
inline constexpr int32_t kTypeMediumExplosion = 53;
inline constexpr int32_t kTypeHeavyExplosion = 54;
inline constexpr int32_t kTypeNukeExplosion = 55;
inline constexpr int32_t kTypeDebris = 56;
inline constexpr int32_t kTypeLevelLeftovers = 57; // embedded in the level; never created by the factory
inline constexpr int32_t kTypeScoreEarnedObject = 58;
inline constexpr int32_t kTypeItemRocketPack = 59;
inline constexpr int32_t kTypeItemNukeBomb = 60;
inline constexpr int32_t kTypeItemMinesPack = 61;
inline constexpr int32_t kTypePersonalMine = 62;

// World column: 0 Egyptian, 1 Space, 2 Underground, or every level.
inline constexpr int32_t kEveryWorld = -1;
// Team column of projectiles, packs and personal mines: set by the object that fires them.
inline constexpr int32_t kOwnersTeam = -1;

struct CWorldObjectTypeInfo
{
    int32_t id;
    const char* className;
    const char* displayName; // null for the leftovers holder
    int32_t world;
    int32_t list;
    int32_t team;
    int32_t maxHealth; // -1 indestructible
    int32_t scoreValue;
};

// The row of id, or null outside 0-62.
const CWorldObjectTypeInfo* FindWorldObjectType(int32_t id);
