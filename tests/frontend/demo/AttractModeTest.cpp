// The whole application headless on the generated data set, its passes driven on a fake
// frame clock: a minute without input on the main menu starts the attract mode, which
// replays the demo file until a key or a button, and the main menu comes back. Without
// a demo file the main menu stays and the log says why, once.
#include "engine/core/FrameClock.h"
#include "engine/core/GameLog.h"
#include "frontend/app/TarnixApplicationManager.h"
#include "frontend/menu/Menu.h"
#include "platform/render/RecordingRenderDevice.h"
#include "platform/window/ScriptedWindow.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
constexpr double kFrameMs = 20.0;
constexpr int kIdlePasses = 3000; // exactly 60 s

class AttractMode : public ::testing::Test
{
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        m_previous = fs::current_path();
        fs::create_directories(folder.File("Data/Levels"));
        fs::create_directories(folder.File("Data/Demo"));
        // Copies rather than uses the generated data set in place, so a test can delete the demo
        // file without harming other tests.
        for (const char* file : {"Data/2DArtd.mvt", "Data/Z-KorvathSFXd.mvk", "Data/Levels/Level0.MVL",
                                 "Data/Demo/DemoFile.dat"})
            fs::copy_file(fs::path(TARNIX_RUN_DIR) / file, folder.File(file));
        // The packs are opened relative to the working folder, so this has to come before Setup.
        // The earlier folder is kept for TearDown.
        fs::current_path(folder.Path());
        setenv("XDG_DATA_HOME", folder.File("user").c_str(), 1);
        // The render system factory and the log are in place before the application exists, so its
        // set-up already draws to the recording and writes to this log.
        platform::SetRenderSystemFactory(platform::RecordingRenderSystem::Factory(recording));
        log = std::make_unique<CGameLog>(folder.File("GameLog.txt").c_str());
        app = std::make_unique<CTarnixApplicationManager>(nullptr);
        app->SetPlatformWindowFactory([] { return std::make_unique<platform::ScriptedWindow>(); });
        app->Setup(800, 600, 32, "Morvane Studios: Z-Korvath Demo", false);
        ASSERT_EQ(app->GetState(), MainMenu);
    }
    void TearDown() override
    {
        // The application goes first, while the log, the render factory and the user folder still
        // stand, because it saves its settings on release. The working folder is left before the
        // temporary folder is destroyed with the fixture.
        app.reset();
        log.reset();
        platform::SetRenderSystemFactory({});
        unsetenv("XDG_DATA_HOME");
        std::filesystem::current_path(m_previous);
    }

    void Passes(int count)
    {
        for (int i = 0; i < count; ++i)
            Pass();
    }
    void Pass()
    {
        // Each pass counts as 20 ms whatever the real time. What it drew is then thrown away, so
        // thousands of passes do not pile up in the recording.
        FrameClock().SetFrameTimeMs(kFrameMs);
        app->OnFrame();
        recording->operations.clear();
        recording->quads.clear();
        recording->texts.clear();
    }
    // Null while no replay is loaded, which is how the tests see that a level was read or
    // released.
    CWorldObject* DemoShip() { return app->m_demoManager.m_level.GetPlayerShip(); }
    std::string Log() const { return testsupport::TempDir::ReadAll(folder.File("GameLog.txt")); }

    testsupport::TempDir folder;
    std::shared_ptr<platform::RenderRecording> recording = std::make_shared<platform::RenderRecording>();
    std::unique_ptr<CGameLog> log;
    std::unique_ptr<CTarnixApplicationManager> app;

private:
    std::filesystem::path m_previous;
};

TEST_F(AttractMode, AMinuteWithoutInputStartsTheDemoAKeyOrButtonEndsItAndTheMainMenuReturns)
{
    struct Ending
    {
        const char* name;
        bool key;
    };
    // Both endings run on the same application, so the second round also checks that the idle time
    // starts from zero after a replay.
    for (const Ending ending : {Ending{"a key", true}, Ending{"a mouse button", false}})
    {
        SCOPED_TRACE(ending.name);
        // 3000 passes of 20 ms make 60000 ms, which is still the main menu. The next pass reaches
        // 60020 ms and starts the demo.
        Passes(kIdlePasses);
        EXPECT_EQ(app->GetState(), MainMenu) << "exactly 60 s are not yet idle enough";
        Pass();
        ASSERT_EQ(app->GetState(), AttractDemo);
        ASSERT_NE(DemoShip(), nullptr);
        const float x = DemoShip()->m_x;
        const float y = DemoShip()->m_y;
        Passes(250); // five seconds of the flight
        ASSERT_NE(DemoShip(), nullptr);
        // Adds the horizontal and vertical distance from the start, so flight in either direction
        // counts.
        EXPECT_GT(std::abs(DemoShip()->m_x - x) + std::abs(DemoShip()->m_y - y), 50.0f) << "the ship flies";

        if (ending.key)
            app->OnKeyDown(57);
        else
            app->OnMouseButtonDown(0);
        int passes = 0;
        // The limit of 500 passes, ten seconds of frame time, turns a fade that never ends into a
        // failure instead of a hang.
        while (app->GetState() == AttractDemo && passes < 500)
        {
            Pass();
            ++passes;
        }
        EXPECT_EQ(app->GetState(), MainMenu);
        EXPECT_GE(passes * kFrameMs, CDemoManager::kFadeMs) << "it faded out first";
        EXPECT_EQ(CMenu::GetActiveMenu(), &app->m_mainMenuScreen.m_mainMenu);
        EXPECT_EQ(DemoShip(), nullptr) << "the replay was released";
    }
    EXPECT_EQ(Log().find("Demo File"), std::string::npos);
}

TEST_F(AttractMode, WithoutADemoFileTheMainMenuStaysAndTheLogSaysWhyOnce)
{
    // Deleted after Setup has run, yet the log must report it missing: the demo file is opened
    // when the idle minute ends, not at set-up.
    std::filesystem::remove(folder.File("Data/Demo/DemoFile.dat"));
    // The second idle minute is there to catch a retry, which would write the message again.
    for (int minute = 0; minute < 2; ++minute)
    {
        Passes(kIdlePasses + 1);
        EXPECT_EQ(app->GetState(), MainMenu);
        EXPECT_EQ(CMenu::GetActiveMenu(), &app->m_mainMenuScreen.m_mainMenu);
    }
    const std::string text = Log();
    const size_t at = text.find("Demo File Not Opened: Could not open File Data\\Demo\\DemoFile.dat");
    ASSERT_NE(at, std::string::npos) << text.substr(text.size() > 600 ? text.size() - 600 : 0);
    // Searching from one character past the first message finds only a second one.
    EXPECT_EQ(text.find("Demo File Not Opened", at + 1), std::string::npos) << "tried once";
    EXPECT_NE(text.find("Attract Mode Off"), std::string::npos);
}
} // namespace
