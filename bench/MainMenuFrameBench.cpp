// What the idle main menu costs: the game set up headless on the real device (SDL's
// offscreen video, Mesa's software OpenGL) on the generated data set, drawing the main
// menu's frame with pacing off. Reports the CPU of the whole process (the renderer's
// own threads included) per frame, what that is at 60 frames a second, the fill the
// device was asked for per frame, and the memory peak (VmHWM) of the process.
//
// Run from anywhere; it works in a temporary copy of the build's data set. Setting
// LP_NUM_THREADS holds llvmpipe's rasteriser to that many threads.
#include "BenchSupport.h"
#include "engine/core/FrameClock.h"
#include "engine/graphics/GraphicsLayer.h"
#include "frontend/app/TarnixApplicationManager.h"
#include "platform/render/HiddenWindow.h"
#include "platform/render/RenderDevice.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <time.h>

namespace
{
// CPU time of the whole process, every thread, in milliseconds.
double ProcessCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

void BM_MainMenuFrame(benchmark::State& state)
{
    bench::BenchFolder folder("/tmp/tarnix-bench-XXXXXX", {"Data/2DArtd.mvt", "Data/Z-KorvathSFXd.mvk"});
    if (!folder.Ready())
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    platform::HiddenWindow::KeepDriverLoaded();
    auto app = std::make_unique<CTarnixApplicationManager>(nullptr);
    app->Setup(800, 600, 32, "Morvane Studios: Z-Korvath Demo", false);
    if (app->GetState() != MainMenu || app->m_pGraphics == nullptr)
    {
        state.SkipWithError("the game did not reach the main menu");
        return;
    }
    // 0: in a window, 1: full screen (the picture scaled to the display, letterboxed).
    app->SetFullScreen(state.range(0) != 0);
    state.SetLabel(state.range(0) != 0 ? "full screen" : "window");
    app->m_pGraphics->SetPacing(false);
    // Warm up: every picture uploaded, the menu's fade done.
    for (int i = 0; i < 120; ++i)
    {
        FrameClock().SetFrameTimeMs(16.0);
        app->OnFrame();
    }
    const double cpuBefore = ProcessCpuMs();
    for (auto _ : state)
    {
        FrameClock().SetFrameTimeMs(16.0);
        app->OnFrame();
    }
    const double cpuPerFrame = (ProcessCpuMs() - cpuBefore) / static_cast<double>(state.iterations());
    const platform::FillStats fill = app->m_pGraphics->GetDevice()->LastFrameFill();
    state.counters["cpu_ms_per_frame"] = cpuPerFrame;
    // What the idle menu costs at the display's 60 presents a second.
    state.counters["core_pct_at_60Hz"] = cpuPerFrame * 60.0 / 1000.0 * 100.0;
    state.counters["quads"] = static_cast<double>(fill.quads);
    state.counters["blended_px"] = static_cast<double>(fill.blendedPixels);
    state.counters["opaque_px"] = static_cast<double>(fill.opaquePixels);
    state.counters["copied_px"] = static_cast<double>(fill.copiedPixels);
    state.counters["cleared_px"] = static_cast<double>(fill.clearedPixels);
    state.counters["VmHWM_MB"] = bench::StatusMegabytes("VmHWM:");
    app.reset();
}
// Process CPU time, so that the rasteriser's threads count; a fixed number of frames,
// about two seconds of the menu at 60 Hz.
BENCHMARK(BM_MainMenuFrame)
    ->Arg(0)
    ->Arg(1)
    ->MeasureProcessCPUTime()
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("TARNIX_MESSAGEBOX", "stderr", 0);
    setenv("TARNIX_ASSUME_FOREGROUND", "1", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
