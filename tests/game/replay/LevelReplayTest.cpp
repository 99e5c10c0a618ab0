// Level0 flown from its start by a recording, as the attract mode replays one: the
// autopilot flies the level's route through the game manager's own key handling into
// the recorder's file, which is then read back and played through the same key
// handling with a fixed frame time and a seeded random source. The ship reaches the
// hatch, tows it to the vortex hole and closes it; the level completes and the state
// moves on.
//
// The ship's positions at fixed frames, the bonus and the final score are compared with
// FirstLevelFlight.txt beside this file. After a deliberate change to play, regenerate it
// by running this test with TARNIX_WRITE_REPLAY_TRACE=1 in the environment, e.g.
//   TARNIX_WRITE_REPLAY_TRACE=1 build/release/tests/game/replay/game_replay_test
// and review the difference before committing it.
#include "engine/core/FrameClock.h"
#include "engine/core/GameFile.h"
#include "engine/graphics/MVNISpritePack.h"
#include "engine/input/Keyboard.h"
#include "game/manager/GameManager.h"
#include "game/manager/GameManagerHost.h"
#include "game/player/PlayerShip.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tools/autopilot/Autopilot.h"
#include "tools/sampledata/SampleLevels.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr double kFrameMs = 20.0;
constexpr uint32_t kSeed = 1u;
constexpr int kTraceEvery = 100;   // frames between trace lines
constexpr int kFrameLimit = 15000; // five minutes of play: a replay that never ends
constexpr int kBindings = IGameManagerHost::kBindingCount;

class Host final : public IGameManagerHost
{
public:
    int32_t GetKeyBinding(int32_t index) const override { return keys[static_cast<size_t>(index)]; }
    bool IsBackgroundShown() const override { return false; }
    uint32_t GetGammaLevel() const override { return 128; }
    void OnLevelWon(bool lastLevel) override { wins.push_back(lastLevel); }
    void OnGameFinished(int32_t) override { ++finished; }

    // Left, Right, Forward, Backward, Fire, Drop Item, Drop Hatch, Next Item.
    std::array<int32_t, kBindings> keys{203, 205, 200, 208, 29, 57, 42, 15};
    std::vector<bool> wins;
    int finished = 0;
};

struct Outcome
{
    bool completed = false;
    int32_t bonus = 0;
    int32_t score = 0;
    int frames = 0;
    int samples = 0;    // samples reached in playback
    int samplesOff = 0; // of them, where the ship was not where it had been recorded
    std::string trace;

    // What the stored expectation holds.
    std::string Expectation() const
    {
        std::ostringstream out;
        out << "completed " << completed << "\nbonus " << bonus << "\nscore " << score << "\n" << trace;
        return out.str();
    }
};

class LevelReplayTest : public GraphicsFixture
{
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        MakeLayer();
        CKeyboard::InitKeyTables();
        FrameClock().SetFrameTimeMs(kFrameMs);
        ASSERT_TRUE(pack.Open((std::string(TARNIX_RUN_DIR) + "/Data/2DArtd.mvt").c_str(), "rb"));
        SetCurrentArtPack(&pack);
    }
    void TearDown() override
    {
        SetCurrentArtPack(nullptr);
        GraphicsFixture::TearDown();
    }

    static void StartLevel(CGameManager& game, Host& host)
    {
        game.m_levelPath.Assign((std::string(TARNIX_RUN_DIR) + "/Data/Levels/Level0.MVL").c_str());
        CGameManager::LoadingThreadProc(&game);
        game.SetHost(&host);
        game.SetRandomSeed(kSeed);
        game.BeginLevel();
    }

    // The keyboard's part of a pass of the main loop.
    static void Keys(CGameManager& game, const Host& host, int held, int& wasHeld)
    {
        tools::PressBindings(game, host.keys, held, wasHeld);
    }

    // The frame's part: updated and drawn.
    void Frame(CGameManager& game)
    {
        game.Update();
        game.Draw();
        recording->quads.clear(); // nothing looks at them; the run would only grow
    }

    // Lets the autopilot fly the level's route with the recorder recording, until the
    // level has been won and left, and writes the recording to path.
    void RecordFlight(const std::string& path)
    {
        CGameManager game;
        Host host;
        StartLevel(game, host);
        game.m_recorder.StartRecording();
        tools::Autopilot pilot(tools::FirstSampleLevelRoute());
        int wasHeld = 0;
        for (int frame = 0; frame < kFrameLimit && host.wins.empty(); ++frame)
        {
            Keys(game, host, pilot.Decide(game.m_level), wasHeld);
            Frame(game);
        }
        Keys(game, host, 0, wasHeld);
        game.m_recorder.StopRecording();
        EXPECT_TRUE(pilot.IsDone() || !host.wins.empty()) << "the pilot stopped at leg " << pilot.Leg();
        CGameFile file;
        ASSERT_TRUE(file.Open(path.c_str(), "wb"));
        ASSERT_TRUE(game.m_recorder.Write(file));
        file.Close();
        game.Shutdown();
    }

    // Plays the recording at path back through the manager's key handling until the
    // level has been won and left.
    Outcome Replay(const std::string& path)
    {
        CGameManager game;
        Host host;
        StartLevel(game, host);
        CGameFile file;
        EXPECT_TRUE(file.Open(path.c_str(), "rb"));
        EXPECT_TRUE(game.m_recorder.Read(file));
        file.Close();
        CInputRecorder& recorder = game.m_recorder;
        recorder.StartPlayback();
        // The keys pressed in the recording's first frame are stamped 0: due before any update.
        recorder.UpdatePlayback(0.0);

        Outcome outcome;
        int wasHeld = 0;
        char line[64];
        for (; outcome.frames < kFrameLimit && host.wins.empty(); ++outcome.frames)
        {
            auto* ship = static_cast<CPlayerShip*>(game.m_level.GetPlayerShip());
            if (ship == nullptr)
            {
                ADD_FAILURE() << "no ship at frame " << outcome.frames;
                break;
            }
            if (outcome.frames % kTraceEvery == 0)
            {
                std::snprintf(line, sizeof line, "%d %.1f %.1f\n", outcome.frames, ship->m_x, ship->m_y);
                outcome.trace += line;
            }
            int held = 0;
            for (int b = 0; b < kBindings; ++b)
                if (recorder.IsKeyDown(static_cast<uint8_t>(b)) != 0)
                    held |= 1 << b;
            Keys(game, host, held, wasHeld);
            // A sample the coming update reaches puts the ship where it was recorded, as
            // the attract mode does; in step with the recording that moves nothing.
            if (recorder.m_nextSample < recorder.m_samples.size() &&
                static_cast<float>(recorder.m_samples[recorder.m_nextSample].time) <=
                    recorder.m_clock + static_cast<float>(kFrameMs))
            {
                const CInputRecorder::Sample& sample = recorder.m_samples[recorder.m_nextSample];
                ++outcome.samples;
                if (sample.a != ship->m_x || sample.b != ship->m_y || sample.c != ship->m_angle)
                    ++outcome.samplesOff;
                ship->m_x = sample.a;
                ship->m_y = sample.b;
                ship->m_angle = sample.c;
            }
            Frame(game);
            if (game.m_level.m_completed && !outcome.completed)
            {
                outcome.completed = true;
                outcome.bonus = game.ComputeLevelBonus();
            }
        }
        outcome.score = game.m_playerSettings.m_totalScore;
        EXPECT_EQ(host.wins, std::vector<bool>{false}) << "the first level is won, not the last";
        EXPECT_EQ(host.finished, 0);
        EXPECT_EQ(game.m_level.GetPlayerShip(), nullptr) << "the level was left";
        game.Shutdown();
        return outcome;
    }

    MVNISpritePack pack{true};
};

TEST_F(LevelReplayTest, ARecordedFlightHooksTheHatchClosesTheHoleAndEndsTheLevelTheSameWayEveryTime)
{
    const std::string path = dir.File("Flight.rec");
    RecordFlight(path);
    const Outcome first = Replay(path);

    EXPECT_TRUE(first.completed);
    EXPECT_LT(first.frames, kFrameLimit);
    EXPECT_GT(first.bonus, 0);
    EXPECT_GT(first.samples, 100);
    EXPECT_EQ(first.samplesOff, 0) << "the replay left its recording";

    const Outcome second = Replay(path);
    EXPECT_EQ(second.Expectation(), first.Expectation()) << "the same run twice";
    EXPECT_EQ(second.frames, first.frames);

    const std::string expectationPath = std::string(TARNIX_REPLAY_DIR) + "/FirstLevelFlight.txt";
    if (std::getenv("TARNIX_WRITE_REPLAY_TRACE") != nullptr)
    {
        std::ofstream(expectationPath) << first.Expectation();
        GTEST_SKIP() << "wrote " << expectationPath;
    }
    std::ifstream stored(expectationPath);
    ASSERT_TRUE(stored.good()) << expectationPath;
    std::ostringstream expected;
    expected << stored.rdbuf();
    EXPECT_EQ(first.Expectation(), expected.str());
}
} // namespace
