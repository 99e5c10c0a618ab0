// One frame of play on the first sample level: the level's and the HUD's update and the
// whole frame's draw submitted to the recording device (no GPU), with the ship thrusting,
// turning and firing every frame in the level's upper halls, among the pick-ups and its
// own shots. The busiest weapon scene adds every player weapon at level 4 on the ship and
// the four enemy guns on an enemy beside it, all firing whenever they can. Needs the
// generated data set of the build (TARNIX_RUN_DIR).
#include "engine/core/FrameClock.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/MVNISpritePack.h"
#include "game/enemies/mines/EnemyWeapons.h"
#include "game/manager/GameManager.h"
#include "game/objects/WorldObjectTypes.h"
#include "game/player/PlayerShip.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponFactory.h"
#include "game/weapons/WeaponTable.h"
#include "platform/render/RecordingRenderDevice.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr double kFrameMs = 1000.0 / 60.0;

// Runs weapons on an owner every frame, asks each to fire whenever it can and keeps it at
// the top level with rounds to spare, so that every one of them stays as busy as it can
// be. It never takes damage, so the owner it lends is there for the whole run.
class WeaponRack : public CWorldObject
{
public:
    WeaponRack(CWorldObject* owner, int32_t team, float x, float y) : m_pOwner(owner), m_team(team)
    {
        m_x = x;
        m_y = y;
        m_radius = 20;
        m_health = 1000;
    }
    void Add(CWeapon* weapon, float mountV)
    {
        weapon->Attach(m_pOwner != nullptr ? m_pOwner : this, 0.0f, mountV);
        for (uint32_t level = 0; level < CWeapon::kMaxLevel; ++level)
            weapon->Upgrade();
        m_weapons.emplace_back(weapon);
    }
    int32_t GetType() override { return kTypeEgPhotonTurret; }
    int32_t GetTeam() override { return m_team; }
    bool Damage(int32_t, Vec2*, float) override { return false; }
    void Update() override
    {
        for (const std::unique_ptr<CWeapon>& weapon : m_weapons)
        {
            weapon->m_upgradeTimer = 30000.0f;
            if (weapon->m_ammunition != CWeapon::kUnlimited)
                weapon->m_ammunition = 25;
            weapon->Update();
            weapon->Fire();
        }
    }
    void Draw() override
    {
        for (const std::unique_ptr<CWeapon>& weapon : m_weapons)
            weapon->Draw();
    }

private:
    CWorldObject* m_pOwner; // null: the rack itself
    int32_t m_team;
    std::vector<std::unique_ptr<CWeapon>> m_weapons;
};

// Plays Level0 frame after frame; arm, when given, adds to the level once it has begun.
void PlayFrames(benchmark::State& state, const std::function<void(CLevel&, CPlayerShip&)>& arm)
{
    auto recording = std::make_shared<platform::RenderRecording>();
    platform::SetRenderSystemFactory(platform::RecordingRenderSystem::Factory(recording));
    auto layer = std::make_unique<CGraphicsLayer>(nullptr);
    layer->InitWindowed(0, 0, 800, 600);
    MVNISpritePack pack(true);
    const std::string run = TARNIX_RUN_DIR;
    if (!pack.Open((run + "/Data/2DArtd.mvt").c_str(), "rb"))
    {
        state.SkipWithError("no generated data set");
        return;
    }
    SetCurrentArtPack(&pack);
    {
        auto game = std::make_unique<CGameManager>();
        game->m_levelPath.Assign((run + "/Data/Levels/Level0.MVL").c_str());
        CGameManager::LoadingThreadProc(game.get());
        game->SetRandomSeed(1u);
        game->BeginLevel();
        FrameClock().SetFrameTimeMs(kFrameMs);
        auto* ship = static_cast<CPlayerShip*>(game->m_level.GetPlayerShip());
        if (arm && ship != nullptr)
            arm(game->m_level, *ship);
        int64_t frames = 0;
        for (auto _ : state)
        {
            if (ship != nullptr)
            {
                ship->Thrust();
                if (frames % 90 < 30)
                    ship->TurnRight();
                ship->Fire();
                if (arm)
                    ship->m_invulnerability = 1000; // the enemy guns aim at it
            }
            game->Update();
            game->Draw();
            // The recording keeps every call; empty it now and then so that it stays small.
            if (++frames % 256 == 0)
            {
                recording->operations.clear();
                recording->quads.clear();
                recording->texts.clear();
            }
        }
        state.counters["objects"] =
            static_cast<double>(game->m_level.CountList(0) + game->m_level.CountList(2));
        game->Shutdown();
    }
    SetCurrentArtPack(nullptr);
    layer.reset();
    platform::SetRenderSystemFactory({});
}

void OneFrameOfPlay(benchmark::State& state)
{
    PlayFrames(state, nullptr);
}

void OneFrameOfEveryWeaponFiring(benchmark::State& state)
{
    PlayFrames(state,
               [](CLevel& level, CPlayerShip& ship)
               {
                   auto* mine = new WeaponRack(&ship, 0, ship.m_x, ship.m_y);
                   for (int32_t id = kFirstWeaponId; id <= kLastWeaponId; ++id)
                       if (FindWeaponInfo(id)->kind != WeaponKind::EnemyOnly)
                           mine->Add(CreateWeapon(id), 42.0f);
                   auto* theirs = new WeaponRack(nullptr, 1, ship.m_x + 150.0f, ship.m_y);
                   for (int32_t id = kFirstWeaponId; id <= kLastWeaponId; ++id)
                       if (FindWeaponInfo(id)->kind == WeaponKind::EnemyOnly)
                           theirs->Add(CreateEnemyWeapon(id), 20.0f);
                   level.AddObject(mine, false);
                   level.AddObject(theirs, false);
               });
}
BENCHMARK(OneFrameOfPlay)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(OneFrameOfEveryWeaponFiring)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
} // namespace

BENCHMARK_MAIN();
