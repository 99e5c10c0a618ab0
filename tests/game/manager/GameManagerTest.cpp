// The game manager's play frame and controls in a real level on the recording device:
// the input state machine as scripts of events (the menu, pause and resume with held
// keys, the input latch, the mouse while paused), the menu's answers, the cheat codes
// typed as key releases, the frame while the menu is open, the level's end and a load
// that fails.
#include "game/manager/GameManager.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameException.h"
#include "engine/input/Keyboard.h"
#include "game/manager/GameManagerHost.h"
#include "game/manager/InGameMenuHost.h"
#include "game/player/PlayerShip.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponFactory.h"
#include "tests/engine/graphics/GraphicsFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Key codes as OnKeyDown and OnKeyUp take them. Escape, P and Pause act without a binding; Left,
// Right and Up steer only because FakeHost's table binds them, and kA is left out of that table so
// it can stand for an unbound key.
constexpr int kEscape = 1;
constexpr int kP = 0x19;
constexpr int kPause = 0xC5;
constexpr int kLeft = 203;
constexpr int kRight = 205;
constexpr int kUp = 200;
constexpr int kA = 0x1E;

// Each callback appends to a vector, so a test can check how often the manager called as well as
// what it passed; an empty vector means no call.
class FakeHost final : public IGameManagerHost
{
public:
    // The index is not checked and must lie in 0 to kBindingCount - 1.
    int32_t GetKeyBinding(int32_t index) const override { return keys[static_cast<size_t>(index)]; }
    bool IsBackgroundShown() const override { return false; }
    // The won-level test looks for this 140 on the layer once the level has ended, so the two
    // values must change together.
    uint32_t GetGammaLevel() const override { return 140; }
    void OnLevelWon(bool lastLevel) override { wins.push_back(lastLevel); }
    void OnGameFinished(int32_t finalTotal) override { totals.push_back(finalTotal); }

    // Left, Right, Forward, Backward, Fire, Drop Item, Drop Hatch, Next Item.
    std::array<int32_t, kBindingCount> keys{kLeft, kRight, kUp, 208, 29, 57, 42, 15};
    std::vector<bool> wins;
    std::vector<int32_t> totals;
};

// Counts the calls the manager makes and answers with whatever result the test has stored. The
// answer is not reset after it is read, so it holds for later frames until the test changes it.
class FakeMenu final : public IInGameMenuHost
{
public:
    void Enter() override { ++enters; }
    void Leave() override { ++leaves; }
    void Update() override
    {
        ++updates;
        if (onUpdate)
            onUpdate();
    }
    void Draw() override { ++draws; }
    int32_t GetMenuResult() const override { return result; }
    // All five input handlers share one counter, so a test sees that input arrived but not of
    // which kind.
    void OnKeyDown(int) override { ++inputs; }
    void OnKeyUp(int) override { ++inputs; }
    void OnMouseMove(int, int) override { ++inputs; }
    void OnMouseButtonDown(int) override { ++inputs; }
    void OnMouseButtonUp(int) override { ++inputs; }

    int enters = 0;
    int leaves = 0;
    int updates = 0;
    int draws = 0;
    int inputs = 0;
    // Undecided keeps an opened menu open from frame to frame until a test stores another answer.
    int32_t result = kResultUndecided;
    std::function<void()> onUpdate;
};

class GameManagerTest : public GraphicsFixture
{
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        MakeLayer();
        CKeyboard::InitKeyTables();
        // A fixed frame time keeps the tests independent of how fast they really run.
        FrameClock().SetFrameTimeMs(20.0);
        game.SetHost(&host);
        game.SetMenuHost(&menu);
        game.m_level.SetHud(&game.m_hud);
        // The level takes the ship over and no test deletes it. The pointer kept here is good only
        // until the level is cleared, so tests that end the level set it to null.
        ship = new CPlayerShip();
        game.m_level.AddObject(ship, false);
        ship->m_health = 250;
    }
    void TearDown() override
    {
        // The fixture's members are destroyed only after TearDown returns, so the level is emptied
        // by hand here, before the base fixture takes its own part down.
        game.m_level.Clear();
        GraphicsFixture::TearDown();
    }

    // Whether the ship was steered: its turn or thrust moved from rest.
    bool Steered() const { return ship->m_angularSpeed != 0.0f || ship->m_thrustSpeed != 0.0f; }
    void Rest()
    {
        ship->m_angularSpeed = 0.0f;
        ship->m_thrustSpeed = 0.0f;
    }

    // The host and the menu are declared before the game, which holds pointers to both; members
    // are destroyed in reverse order, so they outlive it.
    FakeHost host;
    FakeMenu menu;
    CGameManager game;
    CPlayerShip* ship = nullptr;
};

enum class Event
{
    KeyDown,
    KeyUp,
    MouseDown,
    MouseUp,
    Answer,  // the menu's result becomes the code, then a frame is updated
    InfoBar, // the HUD's info bar slides in
};

// One event and the state expected right after it. The meaning of code follows the event: a key, a
// mouse button or a menu result; InfoBar ignores it.
struct Step
{
    Event event;
    int code;
    // What holds afterwards.
    bool menuOpen;
    // The level's own pause flag, which is also set while the menu is open: after Escape both
    // menuOpen and paused are true, after P only paused is.
    bool paused;
    bool steered; // the step turned or thrust the ship
};

struct Script
{
    const char* name;
    std::vector<Step> steps;
};

TEST_F(GameManagerTest, InputScripts)
{
    using E = Event;
    // The input latch shows as a steering key that does nothing. In the first script Left after
    // Resume leaves the ship at rest, its release ends the latch, and the next Left steers. In the
    // info bar script the release of the unbound kA is enough. A plain pause ended with P sets no
    // latch, so Up acts at once.
    const Script scripts[] = {
        {"Escape opens the menu, which takes the keys; Resume latches play until a release",
         {{E::KeyDown, kEscape, true, true, false},
          {E::KeyDown, kLeft, true, true, false},
          {E::MouseDown, 1, true, true, false},
          {E::Answer, IInGameMenuHost::kResultUndecided, true, true, false},
          {E::Answer, IInGameMenuHost::kResultResume, false, false, false},
          {E::KeyDown, kLeft, false, false, false},
          {E::MouseDown, 1, false, false, false},
          {E::KeyUp, kLeft, false, false, false},
          {E::KeyDown, kLeft, false, false, true}}},
        {"Escape held after Resume opens the menu only once pressed again",
         {{E::KeyDown, kEscape, true, true, false},
          {E::Answer, IInGameMenuHost::kResultResume, false, false, false},
          {E::KeyDown, kEscape, false, false, false},
          {E::KeyDown, kEscape, false, false, false},
          {E::KeyUp, kEscape, false, false, false},
          {E::KeyDown, kEscape, true, true, false}}},
        {"P pauses; held it stays paused; pressed again it resumes and the keys act at once",
         {{E::KeyDown, kP, false, true, false},
          {E::KeyDown, kLeft, false, true, false},
          {E::KeyDown, kP, false, true, false},
          {E::KeyUp, kP, false, true, false},
          {E::KeyDown, kP, false, false, false},
          {E::KeyDown, kUp, false, false, true}}},
        {"The Pause key pauses like P, and the mouse buttons still reach the ship while paused",
         {{E::KeyDown, kPause, false, true, false},
          {E::MouseDown, 1, false, true, true},
          {E::MouseUp, 1, false, true, false},
          {E::KeyUp, kPause, false, true, false},
          {E::KeyDown, kPause, false, false, false}}},
        {"Escape ends a pause without opening the menu; held, it opens nothing",
         {{E::KeyDown, kP, false, true, false},
          {E::KeyUp, kP, false, true, false},
          {E::KeyDown, kEscape, false, false, false},
          {E::KeyDown, kEscape, false, false, false},
          {E::KeyUp, kEscape, false, false, false},
          {E::KeyDown, kEscape, true, true, false}}},
        {"A pause ended while the info bar shows slides it out and latches play",
         {{E::InfoBar, 0, false, false, false},
          {E::KeyDown, kP, false, true, false},
          {E::KeyUp, kP, false, true, false},
          {E::KeyDown, kP, false, false, false},
          {E::KeyDown, kLeft, false, false, false},
          {E::KeyUp, kA, false, false, false},
          {E::KeyDown, kLeft, false, false, true}}},
        {"Steering keys act on every poll, and only those bound",
         {{E::KeyDown, kRight, false, false, true},
          {E::KeyDown, kRight, false, false, true},
          {E::KeyDown, kA, false, false, false},
          {E::KeyUp, kRight, false, false, false}}},
    };
    for (const Script& script : scripts)
    {
        // A new manager for each script, so that a latch or a key still held at the end of one
        // cannot change the outcome of the next.
        CGameManager fresh;
        fresh.SetHost(&host);
        FakeMenu freshMenu;
        fresh.SetMenuHost(&freshMenu);
        auto* freshShip = new CPlayerShip();
        fresh.m_level.AddObject(freshShip, false);
        freshShip->m_health = 250;
        int index = 0;
        for (const Step& step : script.steps)
        {
            // Both speeds go back to rest before each step, so a non-zero value below comes from
            // this step and not from an earlier one.
            freshShip->m_angularSpeed = 0.0f;
            freshShip->m_thrustSpeed = 0.0f;
            switch (step.event)
            {
            case E::KeyDown:
                fresh.OnKeyDown(step.code);
                break;
            case E::KeyUp:
                fresh.OnKeyUp(step.code);
                break;
            case E::MouseDown:
                fresh.OnMouseButtonDown(step.code);
                break;
            case E::MouseUp:
                fresh.OnMouseButtonUp(step.code);
                break;
            case E::Answer:
                // The manager reads the answer during a frame, so storing it does nothing until
                // Update runs.
                freshMenu.result = step.code;
                fresh.Update();
                break;
            case E::InfoBar:
                fresh.m_hud.ShowInfoBar("Bar");
                break;
            }
            const bool steered = freshShip->m_angularSpeed != 0.0f || freshShip->m_thrustSpeed != 0.0f;
            EXPECT_EQ(fresh.m_menuOpen != 0, step.menuOpen) << script.name << ", step " << index;
            EXPECT_EQ(fresh.m_level.m_paused, step.paused) << script.name << ", step " << index;
            EXPECT_EQ(steered, step.steered) << script.name << ", step " << index;
            ++index;
        }
        fresh.m_level.Clear();
    }
}

TEST_F(GameManagerTest, WhileRecordingTheBoundKeysGoToTheRecorderByBindingAndTheShipIsSampledEveryFrame)
{
    // Left is also bound as Fire: each binding of a key is recorded.
    host.keys[CGameManager::kBindFire] = kLeft;
    game.m_recorder.StartRecording();
    game.OnKeyDown(kLeft);
    game.OnKeyDown(kA); // bound to nothing
    game.OnKeyUp(kLeft);
    std::vector<std::pair<int, bool>> events;
    // The recorder keeps binding indices, not key codes. Left sits in two bindings, so its press
    // gives two events and its release two more, in binding order, while kA adds none: four events
    // from three calls.
    for (const CInputRecorder::KeyEvent& e : game.m_recorder.m_keyEvents)
        events.emplace_back(e.key, e.down != 0);
    EXPECT_EQ(events, (std::vector<std::pair<int, bool>>{{CGameManager::kBindLeft, true},
                                                         {CGameManager::kBindFire, true},
                                                         {CGameManager::kBindLeft, false},
                                                         {CGameManager::kBindFire, false}}));
    // The menu open, the level still: the recorder's clock runs and the ship is sampled.
    game.OnKeyDown(kEscape);
    // With the menu open the level does not move the ship, so 123 is still its position when the
    // sample is taken.
    ship->m_x = 123.0f;
    for (int i = 0; i < 4; ++i)
        game.Update();
    // Stops here if there is no sample, because back() on an empty vector is undefined. Only the
    // last sample is compared, so the test does not depend on how many the four frames yield.
    ASSERT_FALSE(game.m_recorder.m_samples.empty());
    EXPECT_EQ(game.m_recorder.m_samples.back().a, 123.0f);

    // Not recording: nothing is kept.
    CGameManager idle;
    // The idle manager gets the same host, so Left is bound here too, and the empty list can only
    // come from not recording.
    idle.SetHost(&host);
    idle.OnKeyDown(kLeft);
    EXPECT_TRUE(idle.m_recorder.m_keyEvents.empty());
}

TEST_F(GameManagerTest, TheMenuIsEnteredOnceLeftOnResumeAndGivenItsInputOnlyWhileOpen)
{
    game.OnKeyDown(kEscape);
    EXPECT_EQ(menu.enters, 1);
    EXPECT_EQ(menu.inputs, 1) << "the Escape that opened it goes to the menu too, which ignores it";
    game.OnKeyUp(kEscape);
    game.OnMouseMove(3, 4);
    // Three inputs so far: the Escape press, its release and the mouse move. The count must still
    // be 3 after the menu is left, although Left is pressed and released again.
    EXPECT_EQ(menu.inputs, 3);
    menu.result = IInGameMenuHost::kResultResume;
    game.Update();
    EXPECT_EQ(menu.leaves, 1);
    game.OnKeyDown(kLeft);
    game.OnKeyUp(kLeft);
    EXPECT_EQ(menu.inputs, 3);
}

TEST_F(GameManagerTest, WhileTheMenuIsOpenNeitherTheLevelNorTheHudMoveButTheLevelIsDrawnShaded)
{
    game.OnKeyDown(kEscape);
    const float elapsed = game.m_level.m_elapsedMs;
    const float clock = game.m_hud.m_clock;
    game.Update();
    game.Update();
    // Two menu updates prove that the frames did run, so the unchanged clocks below are not merely
    // the result of nothing happening.
    EXPECT_EQ(menu.updates, 2);
    EXPECT_EQ(game.m_level.m_elapsedMs, elapsed);
    EXPECT_EQ(game.m_hud.m_clock, clock);

    // Quads recorded earlier are dropped, so the shade found below must come from this Draw.
    recording->quads.clear();
    game.Draw();
    EXPECT_EQ(menu.draws, 1);
    bool shaded = false;
    for (const platform::RecordedQuad& quad : recording->quads)
        shaded = shaded || quad.colour == 0x7F000000u;
    EXPECT_TRUE(shaded) << "the pause shade at alpha 127";
}

TEST_F(GameManagerTest, AbortFinishesTheGameWithTheBonusAndEndsTheLevel)
{
    game.m_playerSettings.m_totalScore = 1000;
    // Set away from the default of 3, so that the check at the end can see the reset.
    game.m_playerSettings.m_lives = 1;
    game.m_level.m_levelScore = 200;
    // 1440 s is where the efficiency reaches 0. With no enemies there is no kill share either, so
    // the bonus is the level score of 200 times the default difficulty's 1.5, which is 300.
    game.m_level.m_elapsedMs = 1440000.0f; // no efficiency left
    game.OnKeyDown(kEscape);
    menu.result = IInGameMenuHost::kResultAbort;
    game.Update();
    ship = nullptr;
    EXPECT_EQ(host.totals, (std::vector<int32_t>{1000 + 300})) << "(0 x 30 + 200) x 1.5";
    EXPECT_EQ(game.m_level.GetPlayerShip(), nullptr);
    EXPECT_EQ(game.m_playerSettings.m_lives, 3) << "the record back to its defaults";
    EXPECT_EQ(menu.leaves, 1);
}

TEST_F(GameManagerTest, AFinishingShipEndsTheGameAtTheNextUpdate)
{
    // The flag alone ends the game; the menu is never opened, hence its zero updates.
    game.m_finishing = true;
    game.Update();
    ship = nullptr;
    EXPECT_EQ(host.totals.size(), 1u);
    EXPECT_EQ(menu.updates, 0);
}

TEST_F(GameManagerTest, AWonLevelEndsWhenItsFadeIsOverAndTheLastLevelAddsItsBonus)
{
    const struct
    {
        int32_t levelIndex;
        bool lastLevel;
        int32_t total;
    } cases[] = {{0, false, 500}, {2, true, 500 + 300}};
    // Index 0 is not the last level, so the total stays at 500. Index 2 is, and adds (0 x 30 +
    // 200) x 1.5 = 300.
    for (const auto& c : cases)
    {
        CGameManager fresh;
        FakeHost freshHost;
        fresh.SetHost(&freshHost);
        fresh.m_level.SetHud(&fresh.m_hud);
        fresh.m_level.AddObject(new CPlayerShip(), false);
        fresh.m_playerSettings.m_levelIndex = c.levelIndex;
        fresh.m_playerSettings.m_totalScore = 500;
        fresh.m_level.m_levelScore = 200;
        fresh.m_level.m_elapsedMs = 1440000.0f;
        // Pausing also keeps the elapsed time at 1440 s, and with it the efficiency at 0.
        fresh.m_level.m_paused = true; // no level frame runs in this test
        fresh.m_level.SetCompleted();
        fresh.Update();
        EXPECT_TRUE(freshHost.wins.empty()) << "the fade is still running";
        // The fade is ended by hand instead of running frames until it is over. The layer is
        // shared by both cases, so the second SetCompleted has to start the fade again.
        layer->m_fadeRunning = false;
        fresh.Update();
        // Comparing with a one-element vector also checks that the win was reported just once.
        EXPECT_EQ(freshHost.wins, std::vector<bool>{c.lastLevel});
        EXPECT_EQ(fresh.m_playerSettings.m_totalScore, c.total);
        EXPECT_EQ(fresh.m_level.GetPlayerShip(), nullptr) << "cleared after the host's state change";
        EXPECT_EQ(layer->GetGammaLevel(), 140u);
    }
}

TEST_F(GameManagerTest, CheatCodesActAtTheirLastKeyReleaseAndAnnounceThemselves)
{
    // Q Z A R M O U R, released one after the other.
    for (int key : {0x10, 0x2C, 0x1E, 0x13, 0x32, 0x18, 0x16, 0x13})
        game.OnKeyUp(key);
    EXPECT_EQ(ship->m_shield, 250);
    EXPECT_EQ(std::string(game.m_hud.m_infoLineText.Get()), " Cheat Code Activated ");

    // Paused too: P pauses on its key-down, so the codes with a P in them are typed
    // into a paused level, and they must still act.
    ship->m_health = 100;
    // Both halves of each key are sent, because the pause acts on the press and the code on the
    // release. The press of P therefore pauses the level just before its release completes the
    // code.
    for (int key : {0x10, 0x2C, 0x32, 0x12, 0x31, 0x20, 0x16, 0x19}) // Q Z M E N D U P
    {
        game.OnKeyDown(key);
        game.OnKeyUp(key);
    }
    EXPECT_TRUE(game.m_level.m_paused) << "the P of the code paused the level";
    EXPECT_EQ(ship->m_health, 250);
    // This P also enters the cheat ring, which does no harm: a code matches whatever was typed
    // before it.
    game.OnKeyDown(0x19); // P again resumes
    game.OnKeyUp(0x19);
    ASSERT_FALSE(game.m_level.m_paused);
    // The sixth key is P again, so the level pauses in the middle of this code and the stage is
    // completed while paused.
    for (int key : {0x10, 0x2C, 0x1F, 0x25, 0x17, 0x19, 0x1F, 0x14, 0x1E, 0x22, 0x12}) // QZSKIPSTAGE
    {
        game.OnKeyDown(key);
        game.OnKeyUp(key);
    }
    EXPECT_TRUE(game.m_level.m_completed);
}

TEST_F(GameManagerTest, EveryGunsGivesEachMissingPrimaryAndEverySecondaryWithFiveRounds)
{
    for (int key : {0x10, 0x2C, 0x12, 0x2F, 0x12, 0x13, 0x15, 0x22, 0x16, 0x31, 0x1F}) // QZEVERYGUNS
        game.OnKeyUp(key);
    EXPECT_EQ(std::string(game.m_hud.m_infoLineText.Get()), " Cheat Code Activated ");
    // Every id the factory makes is there, once; the last secondary is the current one.
    for (int32_t id = 1; id <= 13; ++id)
    {
        // The factory's result belongs to the caller, and the unique_ptr deletes this probe at the
        // end of each pass.
        const std::unique_ptr<CWeapon> made(CreateWeapon(id));
        if (made == nullptr)
            continue; // its class is still to come (the weapon table's test names it)
        // Ids 1 to 7 are primaries and 8 to 13 secondaries; only the secondaries are checked for
        // rounds.
        const auto& list = id <= 7 ? ship->GetPrimaryWeapons() : ship->GetSecondaryWeapons();
        int count = 0;
        for (const auto& weapon : list)
            if (weapon->GetId() == id)
            {
                ++count;
                if (id > 7)
                {
                    EXPECT_EQ(weapon->m_ammunition, 5) << id;
                }
            }
        // Exactly one, so a primary the ship already carried must not be added a second time.
        EXPECT_EQ(count, 1) << id;
    }
    ASSERT_NE(ship->GetCurrentSecondary(), nullptr);
    EXPECT_EQ(ship->GetCurrentSecondary()->GetId(), 13);
    EXPECT_EQ(ship->GetSecondaryWeapons().back().get(), ship->GetCurrentSecondary());
}

TEST_F(GameManagerTest, BeginLevelLeavesTheLoadOutOfTheFirstFrameAndEmptiesTheCheatRing)
{
    for (int key : {0x10, 0x2C, 0x1E, 0x13, 0x32}) // Q Z A R M
        game.OnKeyUp(key);
    int64_t counter = 0;
    // Takes whatever an earlier load may have left pending and ignores it, so that the true result
    // after BeginLevel can only come from BeginLevel.
    FrameClock().TakeLeftOutCounter(counter);
    game.SetRandomSeed(7u);
    game.BeginLevel();
    EXPECT_TRUE(FrameClock().TakeLeftOutCounter(counter));
    EXPECT_EQ(std::string(game.m_hud.m_bigMessageText.Get()), " LEVEL 1 ");
    // Completing the code would raise the shield to 250, so starting from 0 makes a match across
    // the level start visible.
    ship->m_shield = 0;
    for (int key : {0x18, 0x16, 0x13}) // O U R
        game.OnKeyUp(key);
    EXPECT_EQ(ship->m_shield, 0) << "a code typed across the level start does not match";
}

TEST_F(GameManagerTest, TheLoadingThreadsWorkRaisesWhenTheLevelFileCannotBeOpenedOrRead)
{
    const std::string damaged = dir.File("Damaged.MVL");
    {
        // The version, the world, then nothing of the tile map.
        const uint8_t bytes[] = {5, 0, 0, 0, 0, 0, 0, 0, 1};
        std::FILE* file = std::fopen(damaged.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes, 1, sizeof bytes, file);
        // Closing writes out the buffered bytes before the loader opens the file.
        std::fclose(file);
    }
    // The file name and description are the same for both failures, so the line alone tells them
    // apart: 56 when the level cannot be opened, 58 when it cannot be read.
    const struct
    {
        std::string path;
        int line;
    } cases[] = {{dir.File("NoSuchLevel.MVL"), 56}, {damaged, 58}};
    for (const auto& c : cases)
    {
        game.m_levelPath.Assign(c.path.c_str());
        // Without this flag a load that returned normally would skip the checks in the handler and
        // pass.
        bool raised = false;
        try
        {
            // The thread's procedure is called directly on the test's own thread, so its exception
            // reaches the handler below.
            CGameManager::LoadingThreadProc(&game);
        }
        catch (const QTRGameException& e)
        {
            raised = true;
            EXPECT_EQ(e.GetFile(), "GameManager");
            EXPECT_EQ(e.GetLine(), c.line);
            EXPECT_EQ(e.GetDescription(), "Game was unable to load level!");
        }
        EXPECT_TRUE(raised) << c.path;
    }
    ship = nullptr; // the load cleared the level
}
} // namespace
