/*
 * Pins down the table of world object types and checks the factory against it. The first test
 * walks every id for rules common to all rows, then compares chosen rows with literal values. The
 * second proves that the hand-kept id list and the leftovers holder together cover the id range
 * exactly once. The third builds an object for each listed id and compares its answers with the
 * row of that id, so a wrong value in an unsampled row shows up only if the class disagrees with
 * it.
 */
#include "game/level/WorldObjectFactory.h"

#include "game/objects/WorldObject.h"
#include "game/objects/WorldObjectTypes.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <iterator>
#include <memory>
#include <set>
#include <string>

namespace
{
TEST(WorldObjectTypesTest, TableCoversEveryIdOnceWithItsFixedRows)
{
    EXPECT_EQ(FindWorldObjectType(-1), nullptr);
    // Valid ids run from 0 to 62, so -1 and 63 are the nearest misses on either side.
    EXPECT_EQ(FindWorldObjectType(63), nullptr);
    std::set<std::string> classes;
    for (int32_t id = 0; id < kWorldObjectTypeCount; ++id)
    {
        const CWorldObjectTypeInfo* info = FindWorldObjectType(id);
        // Stops the test here, since the lines below dereference the row.
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->id, id);
        // The second member of insert's result is false for a name already in the set, so two ids
        // sharing a class name fail at the later one.
        EXPECT_TRUE(classes.insert(info->className).second) << info->className;
        EXPECT_TRUE(info->list == 0 || info->list == 2) << id;
        EXPECT_TRUE(info->world >= kEveryWorld && info->world <= 2) << id;
    }
    struct Row
    {
        int32_t id;
        const char* name;
        int32_t world, list, team, health, score;
    };
    // Display names may repeat: ids 12 and 30 share one but differ in world, health (10 against
    // 50) and score. That is why uniqueness is checked on class names above.
    for (const Row& r :
         {Row{0, "Player", kEveryWorld, 0, 0, 250, 0}, Row{12, "Egyptian Scout Fighter", 0, 0, 1, 10, 150},
          Row{14, "InfoBarTriggerObject", kEveryWorld, 2, 2, -1, 0},
          Row{30, "Egyptian Scout Fighter", 1, 0, 1, 50, 450},
          Row{43, "Underground FireBall thrower", 2, 0, 1, 49, 400},
          Row{47, "Space Monster", 1, 0, 1, 3000, 5000},
          Row{51, "HeatSeekingNukes", kEveryWorld, 0, kOwnersTeam, -1, 0},
          Row{62, "PersonalMines", kEveryWorld, 0, kOwnersTeam, -1, 0}})
    {
        const CWorldObjectTypeInfo& info = *FindWorldObjectType(r.id);
        EXPECT_STREQ(info.displayName, r.name);
        EXPECT_EQ(info.world, r.world) << r.id;
        EXPECT_EQ(info.list, r.list) << r.id;
        EXPECT_EQ(info.team, r.team) << r.id;
        EXPECT_EQ(info.maxHealth, r.health) << r.id;
        EXPECT_EQ(info.scoreValue, r.score) << r.id;
    }
    const CWorldObjectTypeInfo& holder = *FindWorldObjectType(kTypeLevelLeftovers);
    EXPECT_STREQ(holder.className, "CLevelLeftovers");
    EXPECT_EQ(holder.displayName, nullptr);
}

// The ids whose class exists: the factory must make every one of them.
// clang-format off
constexpr int32_t kBuiltTypes[] = {
    kTypePlayerShip,
    kTypeEgPhotonTurret,
    kTypeEgGate,
    kTypeEgGateButton,
    kTypeEgHummer,
    kTypeItem,
    kTypeEgSwinger,
    kTypeEgRocketLauncher,
    kTypeEgFlamer,
    kTypeStaticMine,
    kTypeFollowerMine,
    kTypeExploderMine,
    kTypeEgScanner,
    kTypeEgOrbiter,
    kTypeInfoBarTriggerObject,
    kTypeEgFighter,
    kTypeEgJumper,
    kTypeGoliath,
    kTypeArchanoid,
    kTypeVortexHole,
    kTypeVortexHatch,
    kTypeEgMonster,
    kTypeEgMonsterNet,
    kTypeSpRotatingCannon,
    kTypeSpRocketLauncher,
    kTypeSpFlameThrower,
    kTypeSpHummer,
    kTypeSpGate,
    kTypeSpGateButton,
    kTypeSpSwinger,
    kTypeSpFighter,
    kTypeSpScanner,
    kTypeSpOrbiter,
    kTypeSpMinesShip,
    kTypeSpSecurityLaser,
    kTypeUnHummer,
    kTypeUnSwinger,
    kTypeUnGate,
    kTypeUnGateButton,
    kTypeUnFlameThrower,
    kTypeUnRocketLauncher,
    kTypeUnFighter,
    kTypeUnRotatingCannon,
    kTypeUnFireballThrower,
    kTypeUnOrbiter,
    kTypeUnScanner,
    kTypeUnMonster,
    kTypeSpMonster,
    kTypeRocket,
    kTypeHeatSeekingRocket,
    kTypeLaserGuidedRocket,
    kTypeHeatSeekingNukes,
    kTypeSmallExplosion,
    kTypeMediumExplosion,
    kTypeHeavyExplosion,
    kTypeNukeExplosion,
    kTypeDebris,
    kTypeScoreEarnedObject,
    kTypeItemRocketPack,
    kTypeItemNukeBomb,
    kTypeItemMinesPack,
    kTypePersonalMine,
};
// clang-format on

TEST(WorldObjectFactoryTest, EveryIdIsBuiltButTheLeftoversHolder)
{
    // A multiset keeps repeats, so an id listed twice counts 2 and a forgotten one 0; a plain set
    // would hide the repeat.
    std::multiset<int32_t> ids(std::begin(kBuiltTypes), std::end(kBuiltTypes));
    ids.insert(kTypeLevelLeftovers);
    for (int32_t id = 0; id < kWorldObjectTypeCount; ++id)
        EXPECT_EQ(ids.count(id), 1u) << id;
    // Catches what the loop cannot, an entry outside the id range: 62 built types and the holder
    // make 63.
    EXPECT_EQ(ids.size(), static_cast<size_t>(kWorldObjectTypeCount));
}

// Every class the factory must build answers with its own id and its table row; the
// holder's id and ids outside the table make nothing.
TEST(WorldObjectFactoryTest, BuiltIdsMatchTheTableAndTheRestMakeNothing)
{
    for (int32_t id : {kTypeLevelLeftovers, 63, -1, 1000, INT32_MIN})
        EXPECT_EQ(CreateWorldObject(id), nullptr) << id;
    for (int32_t id : kBuiltTypes)
    {
        // The test owns each object it makes, and the pointer frees it at the end of the pass,
        // also when an assertion leaves early.
        std::unique_ptr<CWorldObject> object(CreateWorldObject(id));
        ASSERT_NE(object, nullptr) << id;
        const CWorldObjectTypeInfo& info = *FindWorldObjectType(id);
        EXPECT_EQ(object->GetType(), id);
        EXPECT_STREQ(object->GetName(), info.displayName) << id;
        EXPECT_EQ(object->GetList(), info.list) << id;
        // Rows marked kOwnersTeam, such as 51 and 62, name no fixed team, so there is nothing to
        // compare.
        if (info.team != kOwnersTeam)
        {
            EXPECT_EQ(object->GetTeam(), info.team) << id;
        }
        EXPECT_EQ(object->GetMaxHealth(), info.maxHealth) << id;
        EXPECT_EQ(object->GetScoreValue(), info.scoreValue) << id;
        // A newly made object belongs to no level and has no successor in a list; adding it to a
        // level is a separate step.
        EXPECT_EQ(object->m_pLevel, nullptr) << id;
        EXPECT_EQ(object->m_pNext, nullptr) << id;
    }
}
} // namespace
