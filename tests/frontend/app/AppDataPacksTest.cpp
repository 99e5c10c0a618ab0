// The game's two packs at set-up: both opened from the working folder's "Data" folder,
// the sound-effects pack handed to the sound layer, and either one missing fatal.
#include "engine/core/GameException.h"
#include "engine/sound/SoundLayer.h"
#include "frontend/app/TarnixApplicationManager.h"
#include "platform/window/ScriptedWindow.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace
{
// The factory is set before Setup runs, so the application gets a scripted window and needs no
// real display.
std::unique_ptr<CTarnixApplicationManager> MakeApp()
{
    auto app = std::make_unique<CTarnixApplicationManager>(nullptr);
    app->SetPlatformWindowFactory([] { return std::make_unique<platform::ScriptedWindow>(); });
    return app;
}

TEST(AppDataPacks, SetupOpensBothPacksAndGivesTheSoundLayerTheEffectsPack)
{
    auto app = MakeApp();
    app->Setup(800, 600, 32, "Morvane Studios: Z-Korvath Demo", false);
    EXPECT_TRUE(app->m_artPack.IsOpen());
    // Read on demand: the pack stays open for the records asked for later.
    EXPECT_TRUE(app->m_soundEffects.IsOpen());
    ASSERT_NE(app->m_pSound, nullptr);
    // The layer holds a pointer to the application's own pack and not a copy, so the pack has to
    // outlive the layer's use of it.
    EXPECT_EQ(app->m_pSound->m_pAudioLibrary, &app->m_soundEffects);
    EXPECT_EQ(app->GetState(), MainMenu);
}

TEST(AppDataPacks, AMissingPackIsFatalAfterTheReleaseStep)
{
    // Both numbers and texts are compared exactly with what the exception carries, so a change to
    // where or how Setup raises it shows up here.
    const struct
    {
        const char* file;
        int line;
        const char* text;
    } cases[] = {{"Data/2DArtd.mvt", 77, "File 2DArtd.mvt Not Found!"},
                 {"Data/Z-KorvathSFXd.mvk", 79, "File Z-KorvathSFXd.mvk Not Found!"}};
    for (const auto& c : cases)
    {
        // The pack is moved aside within the working folder and put back before the final checks,
        // so the next case finds both packs again.
        const std::string away = std::string(c.file) + ".away";
        std::filesystem::rename(c.file, away);
        auto app = MakeApp();
        // The checks in the handler run only if something is thrown. This flag makes a Setup that
        // succeeds fail the test.
        bool raised = false;
        try
        {
            app->Setup(800, 600, 32, "Morvane Studios: Z-Korvath Demo", false);
        }
        catch (const QTRGameException& e)
        {
            raised = true;
            EXPECT_EQ(e.GetFile(), "TarnixApplicationManager");
            EXPECT_EQ(e.GetLine(), c.line);
            EXPECT_EQ(e.GetDescription(), c.text);
        }
        std::filesystem::rename(away, c.file);
        EXPECT_TRUE(raised) << c.file;
        // The release step ran before the exception left: the layers are gone.
        EXPECT_EQ(app->m_pSound, nullptr) << c.file;
        EXPECT_EQ(app->m_pGraphics, nullptr) << c.file;
        // Setup did not get as far as the main menu, the state a successful one ends in.
        EXPECT_NE(app->GetState(), MainMenu) << c.file;
    }
}
TEST(AppDataPacks, ASoundPackThatIsThereButCannotBeReadSaysWhatFailed)
{
    const std::string pack = "Data/Z-KorvathSFXd.mvk";
    const std::string away = pack + ".away";
    struct Case
    {
        const char* what;
        std::function<void()> make;
        const char* text;
    };
    // The lambdas capture the two paths by reference and run only after the real pack was moved to
    // away, which is where the first one reads its bytes.
    const Case cases[] = {
        {"cut off in its directory",
         [&]
         {
             std::ifstream in(away, std::ios::binary);
             // Only the first 300 bytes of the real pack are kept, so the file begins correctly
             // but ends inside its directory.
             std::string bytes(300, '\0');
             in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
             std::ofstream(pack, std::ios::binary) << bytes;
         },
         "File Z-KorvathSFXd.mvk Could Not Be Read: its directory is damaged!"},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(pack.c_str(), 0600), 0); },
         "File Z-KorvathSFXd.mvk Could Not Be Read: it is not a regular file!"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::rename(pack, away);
        c.make();
        auto app = MakeApp();
        // Stays empty if Setup throws nothing, and the comparison at the end then fails.
        std::string description;
        try
        {
            app->Setup(800, 600, 32, "Morvane Studios: Z-Korvath Demo", false);
        }
        catch (const QTRGameException& e)
        {
            description = e.GetDescription();
            // The same line as for a missing sound pack: only the description tells the two
            // failures apart.
            EXPECT_EQ(e.GetLine(), 79);
        }
        std::filesystem::remove(pack);
        std::filesystem::rename(away, pack);
        EXPECT_EQ(description, c.text);
    }
}
} // namespace
