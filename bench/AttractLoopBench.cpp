// The attract loop soaked: the whole game headless on the recording device and the
// generated data set, its passes driven on a fast frame clock (100 ms a pass), cycling
// from the idle main menu into the demo, through ten seconds of the replay, a key, the
// fade and back to the main menu. Reports the resident memory after the warm-up cycles
// and its growth over the measured ones, which stays flat when nothing leaks.
//
//   build/release/bench/attract_loop_bench [--benchmark_min_time=...]
#include "BenchSupport.h"
#include "engine/core/FrameClock.h"
#include "frontend/app/TarnixApplicationManager.h"
#include "platform/render/RecordingRenderDevice.h"
#include "platform/window/ScriptedWindow.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace
{
constexpr double kFrameMs = 100.0;

class AttractLoop
{
public:
    explicit AttractLoop(std::shared_ptr<platform::RenderRecording> recording)
        : m_recording(std::move(recording))
    {
        app = std::make_unique<CTarnixApplicationManager>(nullptr);
        app->SetPlatformWindowFactory([] { return std::make_unique<platform::ScriptedWindow>(); });
        app->Setup(800, 600, 32, "Morvane Studios: Z-Korvath Demo", false);
    }

    // Menu, demo, menu; false when a state did not come.
    bool Cycle()
    {
        if (!PassUntil(AttractDemo, 700))
            return false;
        for (int i = 0; i < 100; ++i)
            Pass();
        app->OnKeyDown(57);
        return PassUntil(MainMenu, 100);
    }

    std::unique_ptr<CTarnixApplicationManager> app;

private:
    bool PassUntil(int32_t state, int limit)
    {
        for (int i = 0; i < limit && app->GetState() != state; ++i)
            Pass();
        return app->GetState() == state;
    }
    void Pass()
    {
        FrameClock().SetFrameTimeMs(kFrameMs);
        app->OnFrame();
        m_recording->operations.clear();
        m_recording->quads.clear();
        m_recording->texts.clear();
    }

    std::shared_ptr<platform::RenderRecording> m_recording;
};

void BM_AttractLoop(benchmark::State& state)
{
    bench::BenchFolder folder(
        "/tmp/tarnix-attract-XXXXXX",
        {"Data/2DArtd.mvt", "Data/Z-KorvathSFXd.mvk", "Data/Levels/Level0.MVL", "Data/Demo/DemoFile.dat"});
    if (!folder.Ready())
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    auto recording = std::make_shared<platform::RenderRecording>();
    platform::SetRenderSystemFactory(platform::RecordingRenderSystem::Factory(recording));
    {
        AttractLoop loop(recording);
        if (loop.app->GetState() != MainMenu)
        {
            state.SkipWithError("the game did not reach the main menu");
            return;
        }
        // Warm up: every class-wide picture and sound made once, the allocator settled.
        for (int i = 0; i < 3; ++i)
            if (!loop.Cycle())
            {
                state.SkipWithError("the attract loop stopped");
                return;
            }
        const double before = bench::StatusMegabytes("VmRSS:");
        for (auto _ : state)
            if (!loop.Cycle())
            {
                state.SkipWithError("the attract loop stopped");
                break;
            }
        state.counters["rss_MB"] = bench::StatusMegabytes("VmRSS:");
        state.counters["rss_growth_MB"] = bench::StatusMegabytes("VmRSS:") - before;
    }
    platform::SetRenderSystemFactory({});
}
// Each cycle is about 72 s of the game's time.
BENCHMARK(BM_AttractLoop)->Iterations(50)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("TARNIX_MESSAGEBOX", "stderr", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
