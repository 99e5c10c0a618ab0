// One frame of play on the first sample level: the level's and the HUD's update and the
// whole frame's draw submitted to the recording device (no GPU), with the ship thrusting,
// turning and firing every frame in the level's upper halls, among the pick-ups and its
// own shots. Needs the generated data set of the build (TARNIX_RUN_DIR).
#include "engine/core/FrameClock.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/MVNISpritePack.h"
#include "game/manager/GameManager.h"
#include "game/player/PlayerShip.h"
#include "platform/render/RecordingRenderDevice.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace
{
constexpr double kFrameMs = 1000.0 / 60.0;

void OneFrameOfPlay(benchmark::State& state)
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
        int64_t frames = 0;
        for (auto _ : state)
        {
            if (ship != nullptr)
            {
                ship->Thrust();
                if (frames % 90 < 30)
                    ship->TurnRight();
                ship->Fire();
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
BENCHMARK(OneFrameOfPlay)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
} // namespace

BENCHMARK_MAIN();
