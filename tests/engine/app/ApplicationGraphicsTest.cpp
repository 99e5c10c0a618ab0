// The application manager's use of the graphics layer, on the recording device.
#include "engine/app/ApplicationManager.h"
#include "engine/graphics/GraphicsLayer.h"
#include "platform/render/RecordingRenderDevice.h"
#include "platform/window/ScriptedWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
namespace rr = platform::render_result;

// Successive readings differ by at least 5 ms, so a pass comes out longer than the main loop's 1
// ms minimum and needs no stretching sleep. What lands in sleeps is then the wait for a lost
// device.
class StepClock final : public platform::IClock
{
public:
    int64_t now = 1'000'000'000;
    std::vector<uint32_t> sleeps;
    int64_t Counter() override { return now += 5'000'000; } // every reading 5 ms later
    int64_t Frequency() override { return 1'000'000'000; }
    void Sleep(uint32_t ms) override
    {
        sleeps.push_back(ms);
        now += static_cast<int64_t>(ms) * 1'000'000;
    }
};

// Runs the base frame a given number of passes.
class GraphicsApp final : public CApplicationManager
{
public:
    GraphicsApp() : CApplicationManager(nullptr, true)
    {
        SetClock(&clock);
        SetPlatformWindowFactory([] { return std::make_unique<platform::ScriptedWindow>(); });
    }
    void OnFrame() override
    {
        CApplicationManager::OnFrame();
        if (++passes >= maxPasses)
            m_quit = true;
    }
    StepClock clock;
    int passes = 0;
    int maxPasses = 1;
};

class ApplicationGraphicsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::SetRenderSystemFactory(platform::RecordingRenderSystem::Factory(recording));
    }
    void TearDown() override
    {
        // Later tests in the same program would otherwise go on writing to this test's recording.
        platform::SetRenderSystemFactory(
            platform::RecordingRenderSystem::Factory(std::make_shared<platform::RenderRecording>()));
    }
    // Held by the fixture, so it outlives an application local to the test body and can be read
    // after that application is gone.
    std::shared_ptr<platform::RenderRecording> recording = std::make_shared<platform::RenderRecording>();
};

TEST_F(ApplicationGraphicsTest, SetUpMakesTheLayerWindowedAndReleaseDeletesIt)
{
    {
        GraphicsApp app;
        EXPECT_TRUE(app.m_artPack.GetCreateTextures());
        app.Setup(800, 600, 32, "graphics", true);
        ASSERT_NE(app.m_pGraphics, nullptr);
        EXPECT_EQ(g_pGraphicsLayer, app.m_pGraphics);
        EXPECT_EQ(recording->parameters.windowed, 1u);
        EXPECT_EQ(recording->parameters.autoDepthStencilFormat, platform::PixelFormat::D16);
        EXPECT_TRUE(recording->lightsOn[0]);
        EXPECT_EQ(recording->lights[0].range, 1000.0f);

        app.SetFullScreen(true);
        // The second call asks for the mode already set and must not reset the device again.
        app.SetFullScreen(true);
        EXPECT_EQ(recording->Count("Reset"), 1u);
        EXPECT_EQ(recording->parameters.windowed, 0u);
        app.Release();
        EXPECT_EQ(app.m_pGraphics, nullptr);
        EXPECT_EQ(g_pGraphicsLayer, nullptr);
        EXPECT_FALSE(recording->deviceAlive);
    }
    // Leaving the scope runs the application's destructor, which releases once more after the
    // explicit Release; the device must not be released twice.
    EXPECT_EQ(recording->Count("ReleaseDevice"), 1u);
}

TEST_F(ApplicationGraphicsTest, TheBaseFrameDrawsTheFrameRateAndALostDeviceCostsASleepAPass)
{
    GraphicsApp app;
    app.Setup(800, 600, 32, "graphics", false);
    // Set by hand: one short pass is far from the second of running the loop needs before it works
    // out a rate, so the 7 is still there to be drawn.
    app.m_fps = 7;
    app.maxPasses = 1;
    app.Run();
    ASSERT_EQ(recording->texts.size(), 1u);
    EXPECT_EQ(recording->texts[0].text, "  7 F/s");
    EXPECT_EQ(recording->texts[0].colour, 0xFF00FF00u);
    EXPECT_EQ(recording->Count("Clear 3 00000000 1 0"), 1u);
    EXPECT_EQ(recording->Count("Present"), 1u);
    EXPECT_TRUE(app.clock.sleeps.empty());

    // Lost at the next present, for two more scene begins.
    recording->presentResults = {rr::DeviceLost};
    recording->cooperativeLevelResults = {rr::DeviceLost, rr::DeviceLost};
    // The pass count and m_quit carry over from the first Run: a count left at 1 would cost a
    // pass, and m_quit left true would allow none.
    app.passes = 0;
    app.maxPasses = 4;
    app.m_quit = false;
    app.Run();
    // Pass 1 presents and loses the device; passes 2 and 3 find it lost; pass 4 draws.
    EXPECT_EQ(app.clock.sleeps, (std::vector<uint32_t>{100, 100, 100}));
    // One present from the first Run, then those of passes 1 and 4; passes 2 and 3 sleep instead
    // of drawing.
    EXPECT_EQ(recording->Count("Present"), 3u);
    EXPECT_FALSE(app.m_pGraphics->m_deviceLost);
}
} // namespace
