#include "game/objects/WorldObjectTypes.h"

namespace
{
// Indexed by id. Display names are exact (three classes share "Egyptian Scout Fighter").
const CWorldObjectTypeInfo kTypes[kWorldObjectTypeCount] = {
    {0, "CPlayerShip", "Player", kEveryWorld, 0, 0, 250, 0},
    {1, "CEgPhotonTurret", "Egyptian Photon Turret", 0, 0, 1, 49, 150},
    {2, "CEgGate", "EgyptianGate", 0, 0, 2, -1, 0},
    {3, "CEgGateButton", "EgyptianGateButton", 0, 0, 1, -1, 0},
    {4, "CEgHummer", "EgyptianHummer", 0, 0, 2, -1, 0},
    {5, "CItem", "Item Object", kEveryWorld, 0, 2, -1, 0},
    {6, "CEgSwinger", "EgyptianSwinger", 0, 0, 2, -1, 0},
    {7, "CEgRocketLauncher", "Egyptian RocketLauncher", 0, 0, 1, 49, 300},
    {8, "CEgFlamer", "Egyptian Flamer", 0, 0, 1, 49, 200},
    {9, "CStaticMine", "Static Mine", kEveryWorld, 0, 1, 30, 50},
    {10, "CFollowerMine", "Follower Mine", kEveryWorld, 0, 1, 30, 100},
    {11, "CExploderMine", "Exploder Mine", kEveryWorld, 0, 1, 30, 75},
    {12, "CEgScanner", "Egyptian Scout Fighter", 0, 0, 1, 10, 150},
    {13, "CEgOrbiter", "E_Orbiter", 0, 0, 1, 15, 300},
    {14, "CInfoBarTriggerObject", "InfoBarTriggerObject", kEveryWorld, 2, 2, -1, 0},
    {15, "CEgFighter", "Egyptian Scout Fighter", 0, 0, 1, 22, 400},
    {16, "CEgJumper", "Egyptian Jumper", 0, 0, 1, 33, 350},
    {17, "CGoliath", "Goliath", kEveryWorld, 0, 1, 30, 500},
    {18, "CArchanoid", "Archanoid", kEveryWorld, 0, 1, 22, 200},
    {19, "CVortexHole", "VortexHole", kEveryWorld, 0, 2, -1, 0},
    {20, "CVortexHatch", "VortexHatch", kEveryWorld, 0, 2, -1, 0},
    {21, "CEgMonster", "Egyptian Monster", 0, 0, 1, 1500, 3500},
    {22, "CEgMonsterNet", "EgyptianMonsterNet", 0, 0, 2, -1, 0},
    {23, "CSpRotatingCannon", "Space Rotating Cannon", 1, 0, 1, 100, 400},
    {24, "CSpRocketLauncher", "Space RocketLauncher", 1, 0, 1, 100, 300},
    {25, "CSpFlameThrower", "Space Flamer", 1, 0, 1, 100, 400},
    {26, "CSpHummer", "SpaceHummer", 1, 0, 2, -1, 0},
    {27, "CSpGate", "SpaceGate", 1, 0, 2, -1, 0},
    {28, "CSpGateButton", "SpaceGateButton", 1, 0, 1, -1, 0},
    {29, "CSpSwinger", "SpaceSwinger", 1, 0, 2, -1, 0},
    {30, "CSpFighter", "Egyptian Scout Fighter", 1, 0, 1, 50, 450},
    {31, "CSpScanner", "S_Scanner", 1, 0, 1, 40, 600},
    {32, "CSpOrbiter", "S_Orbiter", 1, 0, 1, 60, 500},
    {33, "CSpMinesShip", "S_MinesShip", 1, 0, 1, 104, 500},
    {34, "CSpSecurityLaser", "Space Rotating Security Laser", 1, 0, 1, 70, 350},
    {35, "CUnHummer", "UndergroundHummer", 2, 0, 2, -1, 0},
    {36, "CUnSwinger", "UndergroundSwinger", 2, 0, 2, -1, 0},
    {37, "CUnGate", "UndergroundGate", 2, 0, 2, -1, 0},
    {38, "CUnGateButton", "UndergroundGateButton", 2, 0, 1, -1, 0},
    {39, "CUnFlameThrower", "Underground Flamer", 2, 0, 1, 109, 350},
    {40, "CUnRocketLauncher", "Underground RocketLauncher", 2, 0, 1, 109, 500},
    {41, "CUnFighter", "Un_Fighter", 2, 0, 1, 33, 200},
    {42, "CUnRotatingCannon", "Underground Rotating Cannon", 2, 0, 1, 109, 450},
    {43, "CUnFireballThrower", "Underground FireBall thrower", 2, 0, 1, 49, 400},
    {44, "CUnOrbiter", "Un_Orbiter", 2, 0, 1, 73, 450},
    {45, "CUnScanner", "Un_Scanner", 2, 0, 1, 22, 300},
    {46, "CUnMonster", "Underground Monster", 2, 0, 1, 2000, 4000},
    {47, "CSpMonster", "Space Monster", 1, 0, 1, 3000, 5000},
    {48, "CRocket", "Rocket", kEveryWorld, 0, kOwnersTeam, -1, 0},
    {49, "CHeatSeekingRocket", "HeatSeekingRocket", kEveryWorld, 0, kOwnersTeam, -1, 0},
    {50, "CLaserGuidedRocket", "LaserGuidedRocket", kEveryWorld, 0, kOwnersTeam, -1, 0},
    {51, "CHeatSeekingNukes", "HeatSeekingNukes", kEveryWorld, 0, kOwnersTeam, -1, 0},
    {52, "CSmallExplosion", "Small Explosion", kEveryWorld, 2, 2, -1, 0},
    {53, "CMediumExplosion", "Medium Explosion", kEveryWorld, 2, 2, -1, 0},
    {54, "CHeavyExplosion", "Heavy Explosion", kEveryWorld, 2, 2, -1, 0},
    {55, "CNukeExplosion", "Nuke Explosion", kEveryWorld, 2, 2, -1, 0},
    {56, "CDebris", "Debris", kEveryWorld, 2, 2, -1, 0},
    {57, "CLevelLeftovers", nullptr, kEveryWorld, 2, 2, 0, 0},
    {58, "CScoreEarnedObject", "ScoreEarnedObject", kEveryWorld, 2, 2, -1, 0},
    {59, "CItemRocketPack", "ItemRocketPack", kEveryWorld, 0, kOwnersTeam, -1, 0},
    {60, "CItemNukeBomb", "ItemNukeBomb", kEveryWorld, 0, kOwnersTeam, -1, 0},
    {61, "CItemMinesPack", "ItemMinesPack", kEveryWorld, 0, kOwnersTeam, -1, 0},
    {62, "CPersonalMine", "PersonalMines", kEveryWorld, 0, kOwnersTeam, -1, 0},
};
} // namespace

const CWorldObjectTypeInfo* FindWorldObjectType(int32_t id)
{
    if (id < 0 || id >= kWorldObjectTypeCount)
        return nullptr;
    return &kTypes[id];
}
