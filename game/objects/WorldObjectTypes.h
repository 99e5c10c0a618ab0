#pragma once

#include <cstdint>

// The world-object type ids (the first word of every object record in a level file and
// the value of GetType) and what each class is: its display name, the world whose levels
// load its sprites and sounds, its list, team, maximum health and score value.

inline constexpr int32_t kWorldObjectTypeCount = 63; // ids 0-62

// Type ids the object model itself names.
inline constexpr int32_t kTypePlayerShip = 0;
inline constexpr int32_t kTypeItem = 5;
inline constexpr int32_t kTypeInfoBarTrigger = 14;
inline constexpr int32_t kTypeSmallExplosion = 52;
inline constexpr int32_t kTypeMediumExplosion = 53;
inline constexpr int32_t kTypeDebris = 56;
inline constexpr int32_t kTypeLevelLeftovers = 57; // embedded in the level; never created by the factory
inline constexpr int32_t kTypeScorePopUp = 58;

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
