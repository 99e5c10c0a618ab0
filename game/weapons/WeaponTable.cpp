/*
 * Answers what a weapon id is from a constant table and gives the order of the primary weapons by
 * strength. Lookup indexes the table directly, so the rows must stay in id order without gaps from
 * kFirstWeaponId to kLastWeaponId. Both functions hand out views of static constant data, which
 * callers may keep and must not free.
 */
#include "game/weapons/WeaponTable.h"

namespace
{
constexpr CWeaponInfo kWeapons[] = {
    {1, "CBasicGun", "Basic Gun", WeaponKind::Primary, -1},
    {2, "CPlasmaCannon", "Plasma Cannon", WeaponKind::Primary, -1},
    {3, "CLaserTurret", "Laser Turrets", WeaponKind::Primary, -1},
    {4, "CProtonCannon", "Proton Cannon", WeaponKind::Primary, -1},
    {5, "CSonicPulser", "Sonic Pulser", WeaponKind::Primary, -1},
    {6, "CLaserCannon", "Laser Cannon", WeaponKind::Primary, -1},
    {7, "CGuidedLaser", "Guided Lasers", WeaponKind::Primary, -1},
    {8, "CMissilePods", "Missiles", WeaponKind::Secondary, 25},
    {9, "CHeatSeekingMissilePods", "HeatSeeking Missiles", WeaponKind::Secondary, 25},
    {10, "CLaserGuidedMissiles", "Laser-Guided Missiles", WeaponKind::Secondary, 25},
    {11, "CHeatSeekingNukesPods", "HeatSeeking Nukes", WeaponKind::Secondary, 25},
    {12, "CTeslaCoil", "Tesla Coil", WeaponKind::Secondary, 25},
    {13, "CFireBalls", "Fire-Balls", WeaponKind::Secondary, 25},
    {14, "CMissilesPackLauncher", "Missiles Pack", WeaponKind::Item, 10},
    {15, "CMinesPackLauncher", "Mines Pack", WeaponKind::Item, 10},
    {16, "CNukeBombLauncher", "NukeBombs", WeaponKind::Item, 10},
    {17, "CTeslaBalls", "TeslaBalls", WeaponKind::Item, 10},
    {18, "CArmageddonDevice", "Armageddon Device", WeaponKind::Item, 10},
    {19, "CPhotonGun", nullptr, WeaponKind::EnemyOnly, 0},
    {20, "CPersonalMinesLayer", nullptr, WeaponKind::EnemyOnly, 0},
    {21, "CLaserBeamGun", nullptr, WeaponKind::EnemyOnly, 0},
    {22, "CFireWorksGun", nullptr, WeaponKind::EnemyOnly, 0},
};

// Holds weapon ids, not key numbers: the fourth entry is 6, so key 4 chooses the Laser Cannon and
// key 5 the Proton Cannon (id 4).
constexpr int32_t kStrengthOrder[] = {1, 2, 3, 6, 4, 5, 7};
} // namespace

const CWeaponInfo* FindWeaponInfo(int32_t id)
{
    if (id < kFirstWeaponId || id > kLastWeaponId)
        return nullptr;
    // Id 1 gives row 0 and id 22 gives row 21, the last one.
    return &kWeapons[id - kFirstWeaponId];
}

std::span<const int32_t> PrimaryStrengthOrder()
{
    return kStrengthOrder;
}
