// The first sample level as the generator writes it, loaded as the game loads it: every
// object is one the factory makes, the level holds one ship, one hatch and one open
// hole, every Egyptian piece a new player meets and a whole guardian, nothing lies
// inside a wall, and the ship can fly from its start to the hatch and on to the hole.
#include "engine/graphics/MVNISpritePack.h"
#include "game/enemies/egyptian/EgMonster.h"
#include "game/enemies/walkers/PathPointList.h"
#include "game/manager/GameManager.h"
#include "game/manager/GameManagerHost.h"
#include "game/manager/InGameMenuHost.h"
#include "game/objects/WorldObject.h"
#include "game/objects/WorldObjectTypes.h"
#include "tests/engine/graphics/GraphicsFixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr int32_t kTile = CTileMap::kTileSize;

class FirstLevelTest : public GraphicsFixture
{
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        MakeLayer();
        const std::string run = TARNIX_RUN_DIR;
        ASSERT_TRUE(pack.Open((run + "/Data/2DArtd.mvt").c_str(), "rb"));
        SetCurrentArtPack(&pack);
        game.m_levelPath.Assign((run + "/Data/Levels/Level0.MVL").c_str());
        CGameManager::LoadingThreadProc(&game);
    }
    void TearDown() override
    {
        game.Shutdown();
        SetCurrentArtPack(nullptr);
        GraphicsFixture::TearDown();
    }

    std::vector<CWorldObject*> Objects(int32_t list) const
    {
        std::vector<CWorldObject*> objects;
        for (CWorldObject* o = game.m_level.GetListHead(list); o != nullptr; o = o->m_pNext)
            objects.push_back(o);
        return objects;
    }

    // Whether the tile's centre is free: the halls and doorways are at least two tiles
    // wide, so a path of free tiles is one the ship fits along.
    bool Free(int32_t column, int32_t row)
    {
        return !game.m_level.IsWallAt(column * kTile + 32, row * kTile + 32);
    }

    // Whether a path of free tiles leads from one point to another.
    bool Reachable(float fromX, float fromY, float toX, float toY)
    {
        const int32_t width = game.m_level.GetWidth();
        const int32_t height = game.m_level.GetHeight();
        std::vector<bool> seen(static_cast<size_t>(width * height), false);
        std::deque<std::pair<int32_t, int32_t>> open{
            {static_cast<int32_t>(fromX) / kTile, static_cast<int32_t>(fromY) / kTile}};
        const std::pair<int32_t, int32_t> goal{static_cast<int32_t>(toX) / kTile,
                                               static_cast<int32_t>(toY) / kTile};
        while (!open.empty())
        {
            const auto [column, row] = open.front();
            open.pop_front();
            if (column < 0 || row < 0 || column >= width || row >= height || !Free(column, row))
                continue;
            const size_t at = static_cast<size_t>(row * width + column);
            if (seen[at])
                continue;
            seen[at] = true;
            if (std::make_pair(column, row) == goal)
                return true;
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                open.emplace_back(column + dx, row + dy);
        }
        return false;
    }

    MVNISpritePack pack{true};
    CGameManager game;
};

// A menu whose update loads a saved game, as the load-game dialog does from the
// in-game menu, while its answer still reads Abort.
class LoadingMenu final : public IInGameMenuHost
{
public:
    void Update() override
    {
        if (onUpdate)
            onUpdate();
    }
    int32_t GetMenuResult() const override { return kResultAbort; }
    std::function<void()> onUpdate;
};

class CountingHost final : public IGameManagerHost
{
public:
    int32_t GetKeyBinding(int32_t) const override { return 0; }
    bool IsBackgroundShown() const override { return false; }
    uint32_t GetGammaLevel() const override { return 128; }
    void OnLevelWon(bool) override {}
    void OnGameFinished(int32_t) override { ++finished; }
    int finished = 0;
};

TEST_F(FirstLevelTest, HoldsOneShipOneHatchAndAnOpenHoleWithPickupsAndGuidesOnTheEgyptianScenery)
{
    EXPECT_EQ(game.m_level.m_world, 0);
    EXPECT_EQ(std::string(game.m_level.m_musicName.Get()), "Z-Korvath EgyptianTheme.ogg");
    std::map<int32_t, int> counts;
    for (int32_t list = 0; list < CLevel::kListCount; ++list)
        for (CWorldObject* object : Objects(list))
            ++counts[object->GetType()];
    EXPECT_EQ(counts[kTypePlayerShip], 1);
    EXPECT_EQ(counts[kTypeVortexHatch], 1);
    EXPECT_EQ(counts[kTypeVortexHole], 1);
    EXPECT_GE(counts[kTypeItem], 5);
    EXPECT_GE(counts[kTypeInfoBarTriggerObject], 3);
    EXPECT_EQ(game.m_level.CountEnemies(), game.m_level.m_enemiesAtStart);
    ASSERT_NE(game.m_level.GetPlayerShip(), nullptr);
    ASSERT_NE(game.m_level.GetHatch(), nullptr);
}

TEST_F(FirstLevelTest, BringsInEveryEgyptianPieceAndAWholeGuardianWithItsGateBoundToItsButton)
{
    std::map<int32_t, std::vector<CWorldObject*>> byType;
    for (int32_t list = 0; list < CLevel::kListCount; ++list)
        for (CWorldObject* object : Objects(list))
            byType[object->GetType()].push_back(object);
    const int32_t taught[] = {
        kTypeEgScanner,        kTypeStaticMine, kTypeEgPhotonTurret, kTypeEgGate,       kTypeEgGateButton,
        kTypeEgSwinger,        kTypeEgHummer,   kTypeFollowerMine,   kTypeExploderMine, kTypeEgFighter,
        kTypeEgOrbiter,        kTypeEgFlamer,   kTypeEgJumper,       kTypeGoliath,      kTypeArchanoid,
        kTypeEgRocketLauncher, kTypeEgMonster,  kTypeEgMonsterNet,
    };
    for (const int32_t type : taught)
        EXPECT_FALSE(byType[type].empty()) << "type " << type;
    ASSERT_EQ(byType[kTypeEgMonster].size(), 1u);
    auto* monster = static_cast<CEgMonster*>(byType[kTypeEgMonster].front());
    EXPECT_EQ(monster->GetHead().m_health, CEgMonster::kHeadHealth);
    for (int32_t i = 0; i < CEgMonster::kLegCount; ++i)
        EXPECT_EQ(monster->GetLeg(i).m_health, CEgMonster::kLimbHealth) << "leg " << i;
    for (int32_t i = 0; i < CEgMonster::kPodCount; ++i)
        EXPECT_EQ(monster->GetPod(i).m_health, CEgMonster::kLimbHealth) << "pod " << i;
    // Every button names a gate of the level, and every flyer has a patrol to fly.
    for (CWorldObject* button : byType[kTypeEgGateButton])
    {
        bool bound = false;
        for (CWorldObject* gate : byType[kTypeEgGate])
            bound = bound || gate->m_name.Equals(button->m_actionTargetName.Get());
        EXPECT_TRUE(bound) << button->m_actionTargetName.Get();
    }
    for (const int32_t flyer : {kTypeEgScanner, kTypeEgFighter, kTypeEgOrbiter})
        for (CWorldObject* object : byType[flyer])
            EXPECT_FALSE(object->GetPath()->IsEmpty()) << "type " << flyer;
}

TEST_F(FirstLevelTest, NothingLiesInAWallAndTheShipCanReachTheHatchAndTheHole)
{
    CWorldObject* hole = nullptr;
    for (int32_t list = 0; list < CLevel::kListCount; ++list)
        for (CWorldObject* object : Objects(list))
        {
            EXPECT_FALSE(
                game.m_level.IsWallAt(static_cast<int32_t>(object->m_x), static_cast<int32_t>(object->m_y)))
                << object->GetType() << " at " << object->m_x << ", " << object->m_y;
            if (object->GetType() == kTypeVortexHole)
                hole = object;
        }
    ASSERT_NE(hole, nullptr);
    // The hole stands on solid ground.
    EXPECT_TRUE(game.m_level.IsWallAt(static_cast<int32_t>(hole->m_x), static_cast<int32_t>(hole->m_y) + 30));
    CWorldObject* ship = game.m_level.GetPlayerShip();
    CWorldObject* hatch = game.m_level.GetHatch();
    EXPECT_TRUE(Reachable(ship->m_x, ship->m_y, hatch->m_x, hatch->m_y));
    EXPECT_TRUE(Reachable(hatch->m_x, hatch->m_y, hole->m_x, hole->m_y - 10.0f));
}

TEST_F(FirstLevelTest, ALoadFromInsideTheMenusUpdateEndsThatFrameWithTheNewLevelRunning)
{
    CountingHost host;
    LoadingMenu menu;
    game.SetHost(&host);
    game.SetMenuHost(&menu);
    game.SetRandomSeed(3u);
    game.BeginLevel();
    game.m_playerSettings.m_levelIndex = 2; // no key wait on the loading screen
    const std::string path = game.m_levelPath.Get();
    CWorldObject* before = game.m_level.GetPlayerShip();
    bool loaded = false;
    menu.onUpdate = [&]
    {
        if (loaded)
            return;
        loaded = true;
        game.LoadLevel(path.c_str());
        game.BeginLevel();
    };
    game.OnKeyDown(1); // Escape: the menu opens
    ASSERT_EQ(game.m_menuOpen, 1);
    game.Update();
    EXPECT_EQ(host.finished, 0) << "the stale answer of the replaced level is not acted on";
    EXPECT_EQ(game.m_menuOpen, 0);
    EXPECT_FALSE(game.m_level.m_paused);
    EXPECT_NE(game.m_level.GetPlayerShip(), nullptr);
    EXPECT_NE(game.m_level.GetPlayerShip(), before) << "the level was loaded again";
    game.SetMenuHost(nullptr);
    game.SetHost(nullptr);
}
} // namespace
