// The loading screen's protocol with the loading thread, headless on the recording
// device: no scene is drawn while the worker builds a texture, the spinner turns while
// it loads, and a failing load raises its error on the main thread after one release.
#include "game/manager/LoadingScreen.h"
#include "engine/core/GameException.h"
#include "engine/graphics/Texture.h"
#include "tests/engine/graphics/GraphicsFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
using std::chrono::milliseconds;

// What a loader does around each texture it builds, as the texture builders do: the
// flag raised for the whole build, which waits until the main thread is out of its
// scene. While it holds the flag, it watches for a scene.
struct FakeLoad
{
    CGraphicsLayer* layer = nullptr;
    int builds = 4;
    milliseconds buildTime{60};
    milliseconds between{60};
    std::atomic<int> scenesDuringBuilds{0};
    std::atomic<int> buildsDone{0};
    std::thread::id ranOn;
};

void BuildTextures(void* argument)
{
    auto* load = static_cast<FakeLoad*>(argument);
    load->ranOn = std::this_thread::get_id();
    for (int i = 0; i < load->builds; ++i)
    {
        std::this_thread::sleep_for(load->between);
        g_textureCreationFlag.store(1);
        while (load->layer->IsInScene())
            std::this_thread::sleep_for(milliseconds(1));
        const auto end = std::chrono::steady_clock::now() + load->buildTime;
        while (std::chrono::steady_clock::now() < end)
        {
            if (load->layer->IsInScene())
                ++load->scenesDuringBuilds;
            std::this_thread::sleep_for(milliseconds(1));
        }
        g_textureCreationFlag.store(0);
        ++load->buildsDone;
    }
}

int g_releases = 0;
void CountRelease()
{
    ++g_releases;
}

void FailToLoad(void*)
{
    throw QTRGameException("GameManager", 58, "Game was unable to load level!");
}

class LoadingScreenTest : public GraphicsFixture
{
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        MakeLayer();
    }

    int Count(const std::string& operation)
    {
        std::lock_guard lock(recording->mutex);
        int n = 0;
        for (const std::string& op : recording->operations)
            n += op == operation ? 1 : 0;
        return n;
    }
};

TEST_F(LoadingScreenTest, NoSceneIsDrawnWhileTheWorkerBuildsATextureAndTheSpinnerTurnsMeanwhile)
{
    FakeLoad load;
    load.layer = layer.get();
    const float before = CLoadingScreen::SpinnerAngle();
    CLoadingScreen::Run(&BuildTextures, &load, {}, false);

    EXPECT_EQ(load.buildsDone.load(), load.builds) << "the screen waited for the whole load";
    EXPECT_NE(load.ranOn, std::this_thread::get_id());
    EXPECT_EQ(load.scenesDuringBuilds.load(), 0);
    EXPECT_FALSE(layer->IsInScene());
    // About 480 ms of load at 25 ms a pass; the passes between the builds drew.
    EXPECT_GE(Count("BeginScene"), 4);
    EXPECT_EQ(Count("BeginScene"), Count("EndScene"));
    const float turned = CLoadingScreen::SpinnerAngle() - before;
    EXPECT_GE(turned, 0.25f * 4.0f) << "a quarter radian a pass";
}

TEST_F(LoadingScreenTest, AFailedLoadRaisesOnTheMainThreadAfterOneRelease)
{
    g_releases = 0;
    SetFatalReleaseHook(&CountRelease);
    bool raised = false;
    try
    {
        CLoadingScreen::Run(&FailToLoad, nullptr, {}, true);
    }
    catch (const QTRGameException& e)
    {
        raised = true;
        EXPECT_EQ(e.GetFile(), "GameManager");
        EXPECT_EQ(e.GetLine(), 58);
        EXPECT_EQ(e.GetDescription(), "Game was unable to load level!");
    }
    SetFatalReleaseHook(nullptr);
    EXPECT_TRUE(raised);
    EXPECT_EQ(g_releases, 1) << "the release step ran once, here, not on the worker";
    EXPECT_EQ(g_textureCreationFlag.load(), 0);
}
} // namespace
