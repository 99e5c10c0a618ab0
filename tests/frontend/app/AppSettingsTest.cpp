// The game application's settings: the per-user paths, the reads at start-up and set-up
// with the measurement of the video memory, the values applied to the layers, and the
// safe save at release. On scripted windows with the recording graphics device.
#include "engine/core/GameFile.h"
#include "engine/core/GameLog.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/sound/SoundLayer.h"
#include "frontend/app/TarnixApplicationManager.h"
#include "frontend/app/UserFolder.h"
#include "platform/render/RecordingRenderDevice.h"
#include "platform/window/ScriptedWindow.h"
#include "tests/support/FileFaults.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>

namespace
{
using testsupport::ScopedEnv;
using testsupport::TempDir;

// The members build on one another in the order they are declared: the folder first, then the
// environment that points into it, the paths, and the log on its path. Reordering them would use a
// member before it exists. All of them stand before SetUp runs.
class AppSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Render systems made during the test write their calls to m_recording, where the test can
        // count them.
        platform::SetRenderSystemFactory(platform::RecordingRenderSystem::Factory(m_recording));
    }
    void TearDown() override
    {
        // The factory stays replaced by a recording one, but with a fresh recording, so later
        // calls do not land in this test's.
        platform::SetRenderSystemFactory(
            platform::RecordingRenderSystem::Factory(std::make_shared<platform::RenderRecording>()));
    }

    static std::unique_ptr<CTarnixApplicationManager> MakeApp()
    {
        auto app = std::make_unique<CTarnixApplicationManager>(nullptr);
        app->SetPlatformWindowFactory([] { return std::make_unique<platform::ScriptedWindow>(); });
        return app;
    }

    // An overload told apart by its argument. The test framework calls only the one without
    // parameters.
    static void SetUp(CTarnixApplicationManager& app)
    {
        app.Setup(800, 600, 32, "Morvane Studios: Z-Korvath Demo", false);
    }

    // The file is read again at each call, so a text kept from earlier does not grow with the log.
    std::string Log() const { return TempDir::ReadAll(m_logPath); }

    std::string SettingsFile() const { return TempDir::ReadAll(m_folder + "GameSettings.dat"); }

    TempDir m_dir;
    // Sends the per-user folder into the temporary one, so the tests leave the real user's
    // settings alone.
    ScopedEnv m_userData{"XDG_DATA_HOME", m_dir.Path().c_str()};
    // 30,000,000 bytes hold 28 textures of 1 MiB in each pool.
    ScopedEnv m_videoMemory{"TARNIX_VIDEO_MEMORY_MB", "30"};
    // The path ends in a slash, so a file name can be appended directly.
    std::string m_folder = m_dir.Path() + "/Morvane Studios ZKorvath Demo/";
    std::string m_logPath = m_dir.File("GameLog.txt");
    CGameLog m_log{m_logPath.c_str()};
    std::shared_ptr<platform::RenderRecording> m_recording = std::make_shared<platform::RenderRecording>();
};

TEST_F(AppSettingsTest, ThePerUserPaths)
{
    EXPECT_STREQ(GetUserGameFolder().Get(), m_folder.c_str());
    EXPECT_STREQ(GetSettingsFilePath().Get(), (m_folder + "GameSettings.dat").c_str());
    // Nothing in the test makes this folder, so asking for the paths must have created it.
    EXPECT_TRUE(std::filesystem::is_directory(m_folder));
}

TEST_F(AppSettingsTest, AFirstStartMeasuresTheVideoMemoryAtSetupAndAppliesTheRecommendations)
{
    {
        auto app = MakeApp();
        // Before set-up there is no graphics layer: without a file the defaults stand.
        app->LoadSettings();
        // Zero means that nothing has been measured yet, which is why set-up measures below.
        EXPECT_EQ(app->m_settings.m_usableVideoMemory, 0u);
        EXPECT_TRUE(app->m_settings.m_fullScreen);
        EXPECT_EQ(Log().find("Settings File"), std::string::npos);

        SetUp(*app);
        // 28 * 1048576 = 29360128. One texture more would need 30408704 bytes, over the 30,000,000
        // there are.
        EXPECT_EQ(app->m_settings.m_usableVideoMemory, 28u * 1048576);
        const std::string log = Log();
        // The log counts in millions of bytes, rounded down, so 29360128 is 29 MB. The first
        // report carries a pair of figures from the measurement, the second only the stored value.
        EXPECT_NE(log.find("\nUsable AGP Mem Size:\n--------------------\n"
                           "- Usable AGP Video Memory: 29 MB (29360128 Bytes) (29,29)\n\n"
                           "\nUsable AGP Mem Size:\n--------------------\n"
                           "- Usable AGP Video Memory: 29 MB (29360128 Bytes)\n\n"),
                  std::string::npos)
            << log;
        EXPECT_EQ(log.find("Loading Settings File!"), std::string::npos);

        // 29 MB: full details in 16-bit colour.
        EXPECT_EQ(app->m_settings.m_graphicsDetail, 2);
        EXPECT_EQ(app->m_settings.m_colourDepth, 1);
        ASSERT_NE(app->m_pGraphics, nullptr);
        // The stored colour depth is a choice and not a number of bits: 1 becomes 16-bit textures
        // here, and 2 becomes 32-bit ones in the next test.
        EXPECT_EQ(app->m_pGraphics->m_textureColorDepth, 16u);
        EXPECT_EQ(app->m_pGraphics->GetGammaLevel(), 128u);
        EXPECT_FALSE(app->m_pGraphics->m_vsync);
        EXPECT_TRUE(app->m_fullScreen);
        ASSERT_NE(app->m_pSound, nullptr);
        EXPECT_FLOAT_EQ(app->m_pSound->GetSoundVolume(), 0.69f);
        EXPECT_FLOAT_EQ(app->m_pSound->GetMusicVolume(), 0.81f);
        // Set-up replaces the distances a new sound layer starts with, 100 and the largest float.
        EXPECT_EQ(app->m_pSound->m_referenceDistance, 0.0f);
        EXPECT_EQ(app->m_pSound->m_maxDistance, 500.0f);
        // The measurement: 28 textures and a refused one in the default pool, then 28 in
        // the managed pool.
        EXPECT_EQ(m_recording->Count("CreateTexture 512 512 21 0"), 29u);
        EXPECT_EQ(m_recording->Count("CreateTexture 512 512 21 1"), 28u);
    }
    // The release saved what was found.
    CGameSettings saved;
    // The application was destroyed at the end of the block above, so the file it saved on release
    // can be read now.
    CGameFile file((m_folder + "GameSettings.dat").c_str(), "rb");
    ASSERT_TRUE(saved.Read(file));
    EXPECT_EQ(saved.m_usableVideoMemory, 28u * 1048576);
    EXPECT_EQ(saved.m_recommendedColourDepth, 1);
    EXPECT_NE(Log().find("Saving Settings File!\n"), std::string::npos);
}

TEST_F(AppSettingsTest, SavedSettingsAreReadTwiceAndAppliedAtTheNextStart)
{
    {
        auto app = MakeApp();
        app->m_settings.m_gamma = 200;
        app->m_settings.m_vsync = true;
        app->m_settings.m_fullScreen = false;
        app->m_settings.m_musicVolume = 10;
        app->m_settings.m_effectsVolume = 100;
        app->m_settings.SetColourDepth(2);
        app->m_settings.m_usableVideoMemory = 123456789;
        // Release saves the settings even though this application was never set up.
        app->Release();
    }
    // The size is the same in the other tests with other values, so it does not depend on what is
    // saved.
    ASSERT_EQ(SettingsFile().size(), 821u);

    auto app = MakeApp();
    app->LoadSettings();
    // Checked before set-up, so this value can only come from the first of the two reads.
    EXPECT_FALSE(app->m_settings.m_fullScreen);
    SetUp(*app);
    const std::string log = Log();
    size_t loads = 0;
    // Each search starts one character past the last hit, so no line is counted twice.
    for (size_t at = log.find("Loading Settings File!\n"); at != std::string::npos;
         at = log.find("Loading Settings File!\n", at + 1))
        ++loads;
    EXPECT_EQ(loads, 2u);
    // Nothing measured: the file's figure is the one reported.
    EXPECT_NE(log.find("- Usable AGP Video Memory: 123 MB (123456789 Bytes)\n\n"), std::string::npos);
    // That bracket follows the byte count only in the report of a measurement. Its absence shows
    // that the figure from the file was used instead.
    EXPECT_EQ(log.find("Bytes) ("), std::string::npos);
    EXPECT_EQ(app->m_pGraphics->GetGammaLevel(), 200u);
    EXPECT_TRUE(app->m_pGraphics->m_vsync);
    EXPECT_EQ(app->m_pGraphics->m_textureColorDepth, 32u);
    EXPECT_FALSE(app->m_fullScreen);
    // Volumes are stored in percent: 100 gives 1.0 and 10 gives 0.1.
    EXPECT_FLOAT_EQ(app->m_pSound->GetSoundVolume(), 1.0f);
    EXPECT_FLOAT_EQ(app->m_pSound->GetMusicVolume(), 0.1f);
}

TEST_F(AppSettingsTest, ASaveThatFailsOnTheDiskLeavesThePreviousFileByteForByte)
{
    auto app = MakeApp();
    app->m_settings.m_gamma = 77;
    // A good save first, so there is a previous file that the failing one could damage.
    ASSERT_TRUE(app->SaveSettings());
    const std::string before = SettingsFile();
    ASSERT_EQ(before.size(), 821u);

    app->m_settings.m_gamma = 5;
    {
        // Far less than the 821 bytes of a whole file, so the write breaks off partway. The limit
        // ends with this block.
        testsupport::ScopedFileSizeLimit limit(100);
        // Remembers where the log ends, so only the lines of the failing save are compared.
        const size_t logged = Log().size();
        EXPECT_FALSE(app->SaveSettings());
        // Logged as what it is, not as saved.
        EXPECT_EQ(Log().substr(logged),
                  "Settings File Not Saved: it could not be written whole (a full disk?)!\n");
    }
    EXPECT_EQ(SettingsFile(), before);
    // The settings file must be the only entry: a failed save leaves no partial file beside it.
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_folder))
        ++entries;
    EXPECT_EQ(entries, 1u);

    // The next save that can write replaces it.
    EXPECT_TRUE(app->SaveSettings());
    // The file now holds gamma 5 in place of 77.
    EXPECT_NE(SettingsFile(), before);
}

TEST_F(AppSettingsTest, ASettingsFileThatCannotBeMadeIsSkipped)
{
    // A folder where the file should be.
    std::filesystem::create_directories(m_folder + "GameSettings.dat/in the way");
    auto app = MakeApp();
    // The folder is not empty, so a file cannot be renamed over it, and the save reports failure
    // without throwing.
    EXPECT_FALSE(app->SaveSettings());
    app->LoadSettings();
    EXPECT_TRUE(std::filesystem::is_directory(m_folder + "GameSettings.dat/in the way"));
    // The whole log is compared: one line for the save and one for the load, each with its own
    // reason.
    EXPECT_EQ(Log(), "Settings File Not Saved: the old file could not be replaced!\n"
                     "Settings File Not Read: Not a regular File " +
                         m_folder + "GameSettings.dat!\n");
}

TEST_F(AppSettingsTest, AFifoInPlaceOfTheSettingsFileIsRefusedAtOnceAndReplacedByTheNextSave)
{
    std::filesystem::create_directories(m_folder);
    // A named pipe under the settings file's name. It exists and has a path like any file, so only
    // a look at its type tells it apart.
    ASSERT_EQ(mkfifo((m_folder + "GameSettings.dat").c_str(), 0600), 0);
    auto app = MakeApp();
    // Opened the plain way, this would wait for a writer for ever.
    app->LoadSettings();
    EXPECT_EQ(Log(), "Settings File Not Read: Not a regular File " + m_folder + "GameSettings.dat!\n");
    // The save puts a real file in its place.
    EXPECT_TRUE(app->SaveSettings());
    EXPECT_EQ(SettingsFile().size(), 821u);
}
} // namespace
