// The application manager's use of the sound layer: created at set-up, updated every
// pass of the main loop, faded on focus changes, deleted by the release step, and
// the game window minimised by the layer's fatal OpenAL check.
#include "SoundTestSupport.h"

#include "engine/app/ApplicationManager.h"
#include "engine/app/GameWindow.h"
#include "engine/sound/SoundLayer.h"
#include "platform/window/ScriptedWindow.h"

#include <AL/al.h>

namespace
{
class SoundApp final : public CApplicationManager
{
public:
    SoundApp() : CApplicationManager(nullptr, false)
    {
        SetPlatformWindowFactory(
            [this]
            {
                auto window = std::make_unique<platform::ScriptedWindow>();
                native = window.get();
                return window;
            });
    }
    ~SoundApp() override { Release(); }
    void OnFrame() override { m_quit = ++passes == 3; }
    // The release step deletes the window: what it was told is noted before that.
    void OnRelease() override
    {
        if (m_pWindow != nullptr)
            minimizedAtRelease = native->minimized;
    }

    platform::ScriptedWindow* native = nullptr;
    int passes = 0;
    bool minimizedAtRelease = false;
};

TEST(ApplicationSound, SetUpCreatesTheLayerAndReleaseDeletesIt)
{
    SoundApp app;
    app.Setup(800, 600, 32, "sound", false);
    ASSERT_NE(app.m_pSound, nullptr);
    EXPECT_EQ(g_pSoundLayer, app.m_pSound);
    EXPECT_TRUE(app.m_pSound->IsAvailable());
    app.Release();
    EXPECT_EQ(app.m_pSound, nullptr);
    EXPECT_EQ(g_pSoundLayer, nullptr);
    app.Release();
}

TEST(ApplicationSound, FocusChangesFadeAndTheMainLoopAdvancesTheFade)
{
    SoundApp app;
    app.Setup(800, 600, 32, "sound", false);
    CSoundLayer& sound = *app.m_pSound;

    app.native->QueueEvent(platform::WindowEventKind::FocusLost);
    app.ProcessMessages();
    EXPECT_TRUE(sound.IsFading());
    app.Run(); // three passes of at least 1 ms each
    EXPECT_EQ(app.passes, 3);
    EXPECT_LT(sound.GetFadeFactor(), 1.0f) << "the loop updated the layer with its frame time";
    EXPECT_GT(sound.GetFadeFactor(), 0.5f) << "a 1000 ms fade";

    sound.Update(2000.0);
    EXPECT_EQ(sound.GetFadeFactor(), 0.0f);
    app.native->QueueEvent(platform::WindowEventKind::FocusGained);
    app.ProcessMessages();
    EXPECT_TRUE(sound.IsFading());
    sound.Update(500.0);
    EXPECT_FLOAT_EQ(sound.GetFadeFactor(), 0.5f);
}

TEST(ApplicationSound, AnOpenALErrorMinimisesTheWindowAndReleases)
{
    SoundApp app;
    app.Setup(800, 600, 32, "sound", false);
    alSourcePlay(0xDEAD); // no such source
    EXPECT_EQ(soundtest::FatalOf([&] { app.m_pSound->CheckError(); }),
              "SoundLayer:13:CMVNOggStream:: OpenAL error was raised.");
    EXPECT_TRUE(app.minimizedAtRelease);
    EXPECT_EQ(app.m_pSound, nullptr) << "the release step ran";
}
} // namespace
