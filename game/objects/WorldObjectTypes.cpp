/*
 * Holds the fixed facts of each world-object class in one constant table and hands out a row by
 * type id. The row of id n stands at index n, so the lookup is a plain index after a range check,
 * and a new class must go in at the place its id gives. The table is read-only, so the returned
 * pointers stay valid for the life of the program. A value of -1 means something different in each
 * column: every world, the owner's team, or indestructible health.
 */
#include "game/objects/WorldObjectTypes.h"

namespace
{
// Indexed by id. Display names are exact (three classes share "Egyptian Scout Fighter").
const CWorldObjectTypeInfo kTypes[kWorldObjectTypeCount] = {
    {kTypePlayerShip, "CPlayerShip", "Player", kEveryWorld, 0, 0, 250, 0},
    {kTypeEgPhotonTurret, "CEgPhotonTurret", "Egyptian Photon Turret", 0, 0, 1, 49, 150},
    {kTypeEgGate, "CEgGate", "EgyptianGate", 0, 0, 2, -1, 0},
    {kTypeEgGateButton, "CEgGateButton", "EgyptianGateButton", 0, 0, 1, -1, 0},
    {kTypeEgHummer, "CEgHummer", "EgyptianHummer", 0, 0, 2, -1, 0},
    {kTypeItem, "CItem", "Item Object", kEveryWorld, 0, 2, -1, 0},
    {kTypeEgSwinger, "CEgSwinger", "EgyptianSwinger", 0, 0, 2, -1, 0},
    {kTypeEgRocketLauncher, "CEgRocketLauncher", "Egyptian RocketLauncher", 0, 0, 1, 49, 300},
    {kTypeEgFlamer, "CEgFlamer", "Egyptian Flamer", 0, 0, 1, 49, 200},
    {kTypeStaticMine, "CStaticMine", "Static Mine", kEveryWorld, 0, 1, 30, 50},
    {kTypeFollowerMine, "CFollowerMine", "Follower Mine", kEveryWorld, 0, 1, 30, 100},
    {kTypeExploderMine, "CExploderMine", "Exploder Mine", kEveryWorld, 0, 1, 30, 75},
    {kTypeEgScanner, "CEgScanner", "Egyptian Scout Fighter", 0, 0, 1, 10, 150},
    {kTypeEgOrbiter, "CEgOrbiter", "E_Orbiter", 0, 0, 1, 15, 300},
    {kTypeInfoBarTriggerObject, "CInfoBarTriggerObject", "InfoBarTriggerObject", kEveryWorld, 2, 2, -1, 0},
    {kTypeEgFighter, "CEgFighter", "Egyptian Scout Fighter", 0, 0, 1, 22, 400},
    {kTypeEgJumper, "CEgJumper", "Egyptian Jumper", 0, 0, 1, 33, 350},
    {kTypeGoliath, "CGoliath", "Goliath", kEveryWorld, 0, 1, 30, 500},
    {kTypeArchanoid, "CArchanoid", "Archanoid", kEveryWorld, 0, 1, 22, 200},
    {kTypeVortexHole, "CVortexHole", "VortexHole", kEveryWorld, 0, 2, -1, 0},
    {kTypeVortexHatch, "CVortexHatch", "VortexHatch", kEveryWorld, 0, 2, -1, 0},
    {kTypeEgMonster, "CEgMonster", "Egyptian Monster", 0, 0, 1, 1500, 3500},
    {kTypeEgMonsterNet, "CEgMonsterNet", "EgyptianMonsterNet", 0, 0, 2, -1, 0},
    {kTypeSpRotatingCannon, "CSpRotatingCannon", "Space Rotating Cannon", 1, 0, 1, 100, 400},
    {kTypeSpRocketLauncher, "CSpRocketLauncher", "Space RocketLauncher", 1, 0, 1, 100, 300},
    {kTypeSpFlameThrower, "CSpFlameThrower", "Space Flamer", 1, 0, 1, 100, 400},
    {kTypeSpHummer, "CSpHummer", "SpaceHummer", 1, 0, 2, -1, 0},
    {kTypeSpGate, "CSpGate", "SpaceGate", 1, 0, 2, -1, 0},
    {kTypeSpGateButton, "CSpGateButton", "SpaceGateButton", 1, 0, 1, -1, 0},
    {kTypeSpSwinger, "CSpSwinger", "SpaceSwinger", 1, 0, 2, -1, 0},
    {kTypeSpFighter, "CSpFighter", "Egyptian Scout Fighter", 1, 0, 1, 50, 450},
    {kTypeSpScanner, "CSpScanner", "S_Scanner", 1, 0, 1, 40, 600},
    {kTypeSpOrbiter, "CSpOrbiter", "S_Orbiter", 1, 0, 1, 60, 500},
    {kTypeSpMinesShip, "CSpMinesShip", "S_MinesShip", 1, 0, 1, 104, 500},
    {kTypeSpSecurityLaser, "CSpSecurityLaser", "Space Rotating Security Laser", 1, 0, 1, 70, 350},
    {kTypeUnHummer, "CUnHummer", "UndergroundHummer", 2, 0, 2, -1, 0},
    {kTypeUnSwinger, "CUnSwinger", "UndergroundSwinger", 2, 0, 2, -1, 0},
    {kTypeUnGate, "CUnGate", "UndergroundGate", 2, 0, 2, -1, 0},
    {kTypeUnGateButton, "CUnGateButton", "UndergroundGateButton", 2, 0, 1, -1, 0},
    {kTypeUnFlameThrower, "CUnFlameThrower", "Underground Flamer", 2, 0, 1, 109, 350},
    {kTypeUnRocketLauncher, "CUnRocketLauncher", "Underground RocketLauncher", 2, 0, 1, 109, 500},
    {kTypeUnFighter, "CUnFighter", "Un_Fighter", 2, 0, 1, 33, 200},
    {kTypeUnRotatingCannon, "CUnRotatingCannon", "Underground Rotating Cannon", 2, 0, 1, 109, 450},
    {kTypeUnFireballThrower, "CUnFireballThrower", "Underground FireBall thrower", 2, 0, 1, 49, 400},
    {kTypeUnOrbiter, "CUnOrbiter", "Un_Orbiter", 2, 0, 1, 73, 450},
    {kTypeUnScanner, "CUnScanner", "Un_Scanner", 2, 0, 1, 22, 300},
    {kTypeUnMonster, "CUnMonster", "Underground Monster", 2, 0, 1, 2000, 4000},
    {kTypeSpMonster, "CSpMonster", "Space Monster", 1, 0, 1, 3000, 5000},
    {kTypeRocket, "CRocket", "Rocket", kEveryWorld, 0, kOwnersTeam, -1, 0},
    {kTypeHeatSeekingRocket, "CHeatSeekingRocket", "HeatSeekingRocket", kEveryWorld, 0, kOwnersTeam, -1, 0},
    {kTypeLaserGuidedRocket, "CLaserGuidedRocket", "LaserGuidedRocket", kEveryWorld, 0, kOwnersTeam, -1, 0},
    {kTypeHeatSeekingNukes, "CHeatSeekingNukes", "HeatSeekingNukes", kEveryWorld, 0, kOwnersTeam, -1, 0},
    {kTypeSmallExplosion, "CSmallExplosion", "Small Explosion", kEveryWorld, 2, 2, -1, 0},
    {kTypeMediumExplosion, "CMediumExplosion", "Medium Explosion", kEveryWorld, 2, 2, -1, 0},
    {kTypeHeavyExplosion, "CHeavyExplosion", "Heavy Explosion", kEveryWorld, 2, 2, -1, 0},
    {kTypeNukeExplosion, "CNukeExplosion", "Nuke Explosion", kEveryWorld, 2, 2, -1, 0},
    {kTypeDebris, "CDebris", "Debris", kEveryWorld, 2, 2, -1, 0},
    {kTypeLevelLeftovers, "CLevelLeftovers", nullptr, kEveryWorld, 2, 2, 0, 0},
    {kTypeScoreEarnedObject, "CScoreEarnedObject", "ScoreEarnedObject", kEveryWorld, 2, 2, -1, 0},
    {kTypeItemRocketPack, "CItemRocketPack", "ItemRocketPack", kEveryWorld, 0, kOwnersTeam, -1, 0},
    {kTypeItemNukeBomb, "CItemNukeBomb", "ItemNukeBomb", kEveryWorld, 0, kOwnersTeam, -1, 0},
    {kTypeItemMinesPack, "CItemMinesPack", "ItemMinesPack", kEveryWorld, 0, kOwnersTeam, -1, 0},
    {kTypePersonalMine, "CPersonalMine", "PersonalMines", kEveryWorld, 0, kOwnersTeam, -1, 0},
};
} // namespace

// Takes constant time and allocates nothing. Id 17 gives the Goliath row: every world, list 0,
// team 1, 30 hit points and 500 points of score. Id 62 is the last one with a row, so 63 and -1
// both give null, and a caller with an unchecked id has to test for that before it reads a field.
const CWorldObjectTypeInfo* FindWorldObjectType(int32_t id)
{
    // A type id can come straight from the first word of an object record in a level file, so both
    // ends are tested before the index is formed. The upper end is the declared count, not the
    // number of rows typed in, and the two must agree: with fewer rows the table would still
    // compile, and the ids at its end would get zero-filled rows with null names.
    if (id < 0 || id >= kWorldObjectTypeCount)
        return nullptr;
    // The row is found by position alone; its id field is not compared. If two rows changed
    // places, each of the two classes would silently get the other's health, team and score. The
    // pointer is to the table's own row, so the caller must not delete it.
    return &kTypes[id];
}
