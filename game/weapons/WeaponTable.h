#pragma once

#include <cstdint>
#include <span>

// The weapon ids and what each is: which list of the player's ship a pick-up puts it
// in, the name its pick-up shows and the pick-up's ammunition cap.
inline constexpr int32_t kFirstWeaponId = 1;
inline constexpr int32_t kLastWeaponId = 22;

enum class WeaponKind
{
    Primary, // unlimited ammunition
    Secondary,
    Item,
    EnemyOnly, // comes from no pick-up
};

struct CWeaponInfo
{
    int32_t id;
    const char* className;
    const char* pickUpName; // null for enemy-only weapons
    WeaponKind kind;
    int32_t ammunitionCap; // -1 unlimited; 0 for enemy-only weapons
};

// The entry of id, or null outside 1-22.
const CWeaponInfo* FindWeaponInfo(int32_t id);
// The primary weapons from weakest to strongest; number keys 1-7 choose them in this order.
std::span<const int32_t> PrimaryStrengthOrder();
