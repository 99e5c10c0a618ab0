// Records the attract mode's demo file: the first sample level flown headless by the
// autopilot along the level's route, through the game manager's own key handling, with
// the manager's recorder recording, on the recording device at the game's paced frame
// time and with the seed the attract mode replays with. The ship flies down the start
// chamber firing, along the corridors past a pick-up, tows the hatch to the vortex hole
// and closes it; the recording stops a few seconds after the level is won, before the
// game would leave it.
//
//   tarnix_demo_recording FOLDER
//
// FOLDER is the working folder with the data set (Data/2DArtd.mvt,
// Data/Levels/Level0.MVL); Data/Demo/DemoFile.dat is written there: one block of the
// level file as it is, the player's record a new game starts with, and the recording.
// The same inputs give the same bytes. A flight that no longer wins the level (after the
// level has changed) is still written, with a warning: it is what the pilot did.
#include "engine/core/FrameClock.h"
#include "engine/core/GameException.h"
#include "engine/core/GameFile.h"
#include "engine/core/SafeGameFile.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/MVNISpritePack.h"
#include "engine/input/Keyboard.h"
#include "game/manager/GameManager.h"
#include "game/manager/GameManagerHost.h"
#include "platform/render/RecordingRenderDevice.h"
#include "tools/autopilot/Autopilot.h"
#include "tools/sampledata/SampleLevels.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr double kFrameMs = 1000.0 / 60.0; // the main loop's pace
constexpr uint32_t kSeed = 1u;             // the attract mode's (CDemoManager::kRandomSeed)
constexpr int kBindings = IGameManagerHost::kBindingCount;
constexpr int kFramesAfterWin = 240;     // the hole closing and the fade, not the level's end
constexpr int kFrameLimit = 3 * 60 * 60; // a pilot that never gets there

class Host final : public IGameManagerHost
{
public:
    int32_t GetKeyBinding(int32_t index) const override { return keys[static_cast<size_t>(index)]; }
    bool IsBackgroundShown() const override { return false; }
    uint32_t GetGammaLevel() const override { return 128; }
    void OnLevelWon(bool) override {}
    void OnGameFinished(int32_t) override {}

    // Left, Right, Forward, Backward, Fire, Drop Item, Drop Hatch, Next Item: the
    // settings' defaults. The recording keeps controls, not keys.
    std::array<int32_t, kBindings> keys{203, 205, 200, 208, 29, 57, 42, 15};
};

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::vector<uint8_t> bytes;
    CGameFile file;
    if (!file.Open(path.c_str(), "rb"))
        return bytes;
    const int32_t size = file.GetSize();
    if (size > 0)
    {
        bytes.resize(static_cast<size_t>(size));
        if (!file.Read(bytes.data(), bytes.size()))
            bytes.clear();
    }
    return bytes;
}

struct Flight
{
    CPlayerSettings start; // the record the level began with
    bool won = false;
    int frames = 0;
};

// Flies the route through the level at levelPath; the game's recorder holds the
// recording afterwards.
Flight Fly(CGameManager& game, Host& host, const std::string& levelPath, platform::RenderRecording& recording)
{
    Flight flight;
    game.m_levelPath.Assign(levelPath.c_str());
    CGameManager::LoadingThreadProc(&game);
    game.SetHost(&host);
    game.SetRandomSeed(kSeed);
    game.BeginLevel();
    flight.start = game.m_playerSettings;
    game.m_recorder.StartRecording();

    tools::Autopilot pilot(tools::FirstSampleLevelRoute());
    int wasHeld = 0;
    int afterWin = 0;
    while (flight.frames < kFrameLimit && afterWin < kFramesAfterWin &&
           game.m_level.GetPlayerShip() != nullptr)
    {
        tools::PressBindings(game, host.keys, pilot.Decide(game.m_level), wasHeld);
        game.Update();
        game.Draw();
        // Nothing looks at what was drawn; kept, it would only grow.
        recording.operations.clear();
        recording.quads.clear();
        recording.texts.clear();
        ++flight.frames;
        if (game.m_level.m_completed)
        {
            flight.won = true;
            ++afterWin;
        }
    }
    tools::PressBindings(game, host.keys, 0, wasHeld);
    game.m_recorder.StopRecording();
    return flight;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    // The game writes its trace to the standard error stream, a line for every picture
    // it loads; the tool's own messages go to the standard output instead.
    if (std::freopen("/dev/null", "w", stderr) == nullptr)
        std::fprintf(stdout, "%s: the game's trace stays on the standard error stream\n", argv[0]);
    const std::string levelPath = folder + "/Data/Levels/Level0.MVL";
    const std::vector<uint8_t> level = ReadBytes(levelPath);
    if (level.empty())
    {
        std::fprintf(stdout, "%s: cannot read %s\n", argv[0], levelPath.c_str());
        return 1;
    }

    auto recording = std::make_shared<platform::RenderRecording>();
    platform::SetRenderSystemFactory(platform::RecordingRenderSystem::Factory(recording));
    int status = 0;
    try
    {
        auto layer = std::make_unique<CGraphicsLayer>(nullptr);
        layer->InitWindowed(0, 0, 800, 600);
        CKeyboard::InitKeyTables();
        FrameClock().SetFrameTimeMs(kFrameMs);
        MVNISpritePack pack(true);
        if (!pack.Open((folder + "/Data/2DArtd.mvt").c_str(), "rb"))
        {
            std::fprintf(stdout, "%s: cannot open the art pack in %s\n", argv[0], folder.c_str());
            return 1;
        }
        SetCurrentArtPack(&pack);
        {
            auto game = std::make_unique<CGameManager>();
            Host host;
            Flight flight = Fly(*game, host, levelPath, *recording);
            if (!flight.won)
                std::fprintf(stdout, "%s: warning: the flight did not win the level (%d frames)\n", argv[0],
                             flight.frames);

            std::filesystem::create_directories(folder + "/Data/Demo");
            const std::string demoPath = folder + "/Data/Demo/DemoFile.dat";
            CSafeGameFile file;
            bool written = file.Open(demoPath.c_str(), "wb") && file.Write(level.data(), level.size()) &&
                           flight.start.Write(&file) && game->m_recorder.Write(file);
            if (!file.Commit(written))
            {
                std::fprintf(stdout, "%s: cannot write %s: %s\n", argv[0], demoPath.c_str(),
                             file.FailureText().c_str());
                status = 1;
            }
            game->Shutdown();
        }
        SetCurrentArtPack(nullptr);
    }
    catch (const QTRGameException& e)
    {
        std::fprintf(stdout, "%s: %s %d: %s\n", argv[0], e.GetFile().c_str(), e.GetLine(),
                     e.GetDescription().c_str());
        status = 1;
    }
    platform::SetRenderSystemFactory({});
    return status;
}
