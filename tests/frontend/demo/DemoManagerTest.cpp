// The attract mode's replay on the recording device: the generated demo file flown to
// its end and started again, the ship kept on its recorded track, the fade out after a
// key or a button, damaged demo files refused with a reason in the log, and the hostile
// recordings of the recorder's fuzz corpus inside an otherwise good block.
#include "frontend/demo/DemoManager.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameFile.h"
#include "engine/graphics/MVNISpritePack.h"
#include "engine/input/Keyboard.h"
#include "frontend/demo/DemoHost.h"
#include "game/hud/HUD.h"
#include "game/player/PlayerShip.h"
#include "tests/engine/graphics/GraphicsFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace
{
const std::string kRunDir = TARNIX_RUN_DIR;
const std::string kDemoPath = kRunDir + "/Data/Demo/DemoFile.dat";

class Host final : public IDemoHost
{
public:
    int32_t GetKeyBinding(int32_t index) const override { return keys[static_cast<size_t>(index)]; }
    bool IsBackgroundShown() const override { return false; }
    // Counts instead of setting a flag, so a replay that reports its end twice fails the tests
    // that expect exactly 1.
    void OnDemoEnded() override { ++ended; }

    // Left, Right, Forward, Backward, Fire, Drop Item, Drop Hatch, Next Item.
    std::array<int32_t, kBindingCount> keys{203, 205, 200, 208, 29, 57, 42, 15};
    int ended = 0;
};

// Writes the lowest byte first on any machine: 3000 is 0x0BB8 and becomes B8 0B 00 00.
void AppendU32(std::string& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>(value >> (8 * i)));
}

// A recording of duration ms with one sample every 50 ms, the ship held at (x, y).
std::string Recording(uint32_t duration, float x, float y)
{
    // The layout is a 12-byte head (duration, key event count, sample count) followed by 16 bytes
    // a sample: time, x, y and a last word left at 0. A recording of 3000 ms has 60 samples and 12
    // + 60 * 16 = 972 bytes. Tests that cut or patch a recording rely on these offsets.
    std::string bytes;
    AppendU32(bytes, duration);
    AppendU32(bytes, 0); // no key events
    const uint32_t samples = duration / 50;
    AppendU32(bytes, samples);
    // Starts at 1 so that the first sample is at 50 ms and the last one at the duration itself,
    // when that is a multiple of 50.
    for (uint32_t i = 1; i <= samples; ++i)
    {
        AppendU32(bytes, i * 50);
        AppendU32(bytes, std::bit_cast<uint32_t>(x));
        AppendU32(bytes, std::bit_cast<uint32_t>(y));
        AppendU32(bytes, 0);
    }
    return bytes;
}

class DemoFixture : public GraphicsFixture
{
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        MakeLayer();
        CKeyboard::InitKeyTables();
        FrameClock().SetFrameTimeMs(kFrameMs);
        ASSERT_TRUE(pack.Open((kRunDir + "/Data/2DArtd.mvt").c_str(), "rb"));
        SetCurrentArtPack(&pack);
        demo.SetHost(&host);
        demo.SetHud(&hud);
        // The raw level bytes are the first part of a demo block. Tests build a file by joining
        // level, settings and a recording, in that order.
        level = testsupport::TempDir::ReadAll(kRunDir + "/Data/Levels/Level0.MVL");
        ASSERT_FALSE(level.empty());
        CPlayerSettings start;
        // Default player settings written by the game's own code, so the bytes keep to the record
        // format without the test spelling it out.
        settings = Written([&start](CGameFile& file) { return start.Write(&file); });
    }
    void TearDown() override
    {
        // The demo lets go of its level and font while the art pack and the graphics fixture are
        // still there.
        demo.Release();
        SetCurrentArtPack(nullptr);
        GraphicsFixture::TearDown();
    }

    // Returns the bytes that a writer puts into a game file. The file is closed before it is read
    // back, so nothing is left in a buffer, and each call overwrites the same scratch file.
    template <typename Writer> std::string Written(Writer write)
    {
        const std::string path = dir.File("part.bin");
        CGameFile file;
        EXPECT_TRUE(file.Open(path.c_str(), "wb"));
        EXPECT_TRUE(write(file));
        file.Close();
        return testsupport::TempDir::ReadAll(path);
    }

    // Each call replaces the same file, so a test has one demo file at a time, under the name the
    // log is searched for.
    std::string DemoFileOf(const std::string& bytes)
    {
        const std::string path = dir.File("DemoFile.dat");
        testsupport::TempDir::WriteAll(path, bytes);
        return path;
    }

    // One pass of the main loop in the attract state.
    void Pass()
    {
        demo.Update();
        demo.Draw();
        recording->operations.clear();
        recording->quads.clear();
        recording->texts.clear();
    }

    // The cast holds because the level's player ship is a CPlayerShip. A null result stays null,
    // so callers can test it.
    CPlayerShip* Ship() { return static_cast<CPlayerShip*>(demo.m_level.GetPlayerShip()); }

    static constexpr double kFrameMs = 20.0;
    MVNISpritePack pack{true};
    Host host;
    CHUD hud;
    CDemoManager demo;
    std::string level;
    std::string settings;
};

TEST_F(DemoFixture, TheGeneratedDemoIsFlownOnItsRecordedTrackToItsEndAndThenStartsAgain)
{
    // Drift: how far the ship flown by the replayed controls is from the next sample when
    // it is reached. At the recording's own frame time nothing drifts and the level is won
    // as it was; at another the frames fall between the samples, the samples pull the
    // ship back each time, and what they do not steer (the towed hatch) may go its own
    // way.
    struct Case
    {
        const char* name;
        double frameMs;
        std::array<int32_t, IDemoHost::kBindingCount> keys;
        float tolerance; // level pixels
        bool won;
    };
    const Case cases[] = {
        {"the recording's frame time, 60 frames a second",
         1000.0 / 60.0,
         {203, 205, 200, 208, 29, 57, 42, 15},
         0.0f,
         true},
        {"controls bound to other keys", 1000.0 / 60.0, {30, 32, 17, 31, 57, 28, 42, 16}, 0.0f, true},
        {"50 frames a second", 20.0, {203, 205, 200, 208, 29, 57, 42, 15}, 24.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Bindings are set before the demo opens. The second case uses other keys throughout and
        // still expects zero drift, so a replay must follow the controls and not fixed key codes.
        host.keys = c.keys;
        FrameClock().SetFrameTimeMs(c.frameMs);
        ASSERT_TRUE(demo.Open(kDemoPath.c_str()));
        demo.Start();
        ASSERT_NE(Ship(), nullptr);
        const CInputRecorder& recorder = demo.m_recorder;
        const size_t samples = recorder.m_samples.size();
        ASSERT_GT(samples, 1000u) << "a minute of play";
        const float startX = Ship()->m_x;
        const float startY = Ship()->m_y;

        size_t reached = 0;
        float drift = 0.0f;
        bool won = false;
        bool fired = false;
        int passes = 0;
        for (; passes < 10000; ++passes)
        {
            CPlayerShip* ship = Ship();
            ASSERT_NE(ship, nullptr) << "pass " << passes;
            // The next sample and the clock are read before the pass, because the pass moves both
            // on.
            const uint32_t next = recorder.m_nextSample;
            const float clock = recorder.m_clock;
            // True when the coming pass reaches at least one sample. With the clock at 40 and a
            // frame of 20 ms, a sample at 50 is reached, since 50 <= 60, and one at 70 waits for
            // the next pass.
            if (next < samples && static_cast<float>(recorder.m_samples[next].time) <= clock + c.frameMs)
            {
                // The last sample the coming pass reaches is the one it puts the ship at.
                size_t last = next;
                while (last + 1 < samples &&
                       static_cast<float>(recorder.m_samples[last + 1].time) <= clock + c.frameMs)
                    ++last;
                const CInputRecorder::Sample& sample = recorder.m_samples[last];
                // Measured before Pass(), since afterwards the ship already stands at the sample
                // and the distance would say nothing. The largest distance of the whole flight is
                // kept.
                drift = std::max(drift, std::hypot(sample.a - ship->m_x, sample.b - ship->m_y));
                reached = last + 1;
            }
            // Asks by control index, not key code, so it also holds for the case with other keys.
            fired = fired || recorder.IsKeyDown(4) != 0; // Fire
            Pass();
            // Remembered from pass to pass, because the level is read again when the block repeats
            // and its completed mark is then gone.
            won = won || demo.m_level.m_completed;
            // The clock only runs forward within a block, so a smaller value after the pass means
            // the recording started over.
            if (recorder.m_clock < clock)
                break; // the block began again
        }
        EXPECT_LT(passes, 10000);
        EXPECT_EQ(reached, samples) << "every sample to the recording's end";
        EXPECT_LE(drift, c.tolerance);
        // A false entry means that the win is not checked, not that it must fail to happen: at 50
        // frames a second the hatch may take another way.
        if (c.won)
        {
            EXPECT_TRUE(won) << "the recorded flight closes the hole";
        }
        EXPECT_TRUE(fired);
        EXPECT_EQ(host.ended, 0) << "the blocks repeat until a key";
        ASSERT_NE(Ship(), nullptr);
        // Compared exactly, since the level is read again from the same bytes and has to put the
        // ship back where it first stood.
        EXPECT_EQ(Ship()->m_x, startX);
        EXPECT_EQ(Ship()->m_y, startY);
        EXPECT_FALSE(demo.m_level.m_completed) << "the level read again";
        demo.Release();
    }
}

TEST_F(DemoFixture, AKeyOrAButtonEvenInTheFirstFrameFadesOutForTwoSecondsAndEndsTheReplay)
{
    for (const bool key : {true, false})
    {
        SCOPED_TRACE(key ? "key" : "mouse button");
        host.ended = 0;
        ASSERT_TRUE(demo.Open(kDemoPath.c_str()));
        demo.Start();
        // No pass runs between Start and the input, so this is the earliest moment a player could
        // end the replay.
        if (key)
            demo.OnKeyDown(57);
        else
            demo.OnMouseButtonDown(1);
        int passes = 0;
        while (host.ended == 0 && passes < 1000)
        {
            Pass();
            ++passes;
        }
        EXPECT_EQ(host.ended, 1);
        EXPECT_GE(passes * kFrameMs, CDemoManager::kFadeMs);
        // Three frames of slack cover the passes around the fade. A fade of two seconds at 20 ms a
        // frame gives 100 to 103 passes.
        EXPECT_LE(passes * kFrameMs, CDemoManager::kFadeMs + 3 * kFrameMs);
        EXPECT_EQ(demo.m_level.GetPlayerShip(), nullptr) << "the level is released";
        EXPECT_FALSE(demo.m_file.IsOpen());
        EXPECT_EQ(layer->m_pFont, nullptr) << "the demo's font is released";
    }
}

TEST_F(DemoFixture, DamagedDemoFilesAreRefusedWithTheirReasonInTheLog)
{
    CPlayerSettings foreignWeapon;
    // Both records are well formed in size and differ from the defaults in one value each, so only
    // a check of the values can refuse them.
    foreignWeapon.m_primaryWeapons[0].id = 99;
    CPlayerSettings currentOutside;
    currentOutside.m_currentPrimary = 5;
    std::string wrongVersion = level;
    // The first byte of a level belongs to its version, so this alone makes the level one of
    // another version.
    wrongVersion[0] = 6;
    std::string nanRecording = Recording(3000, 224.0f, 288.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Skips the 12-byte head, ten whole samples and the time of the eleventh: 12 + 160 + 4 = 176,
    // the x of the sample at 550 ms. The samples before it are good, so the whole recording has to
    // be checked.
    std::memcpy(&nanRecording[12 + 16 * 10 + 4], &nan, 4);

    struct Case
    {
        const char* name;
        std::string bytes;
        const char* logged;
    };
    const std::string good = Recording(3000, 224.0f, 288.0f);
    // Each file is good up to its damaged part, so the logged reason must name that part. Cut to
    // 40 bytes, the recording still promises 60 samples but holds one and 12 bytes of the second.
    // The one without samples keeps its 3000 ms duration and a sample count of 0, so a long
    // duration alone is not enough.
    const Case cases[] = {
        {"empty", "", "its level cannot be read"},
        {"level cut short", level.substr(0, level.size() / 2), "its level cannot be read"},
        {"another level version", wrongVersion + settings + good, "its level is refused"},
        {"a weapon that does not exist",
         level + Written([&](CGameFile& f) { return foreignWeapon.Write(&f); }) + good,
         "its player record cannot be read"},
        {"a current weapon outside the list",
         level + Written([&](CGameFile& f) { return currentOutside.Write(&f); }) + good,
         "its player record cannot be read"},
        {"no player record", level, "its player record cannot be read"},
        {"recording cut short", level + settings + good.substr(0, 40), "its recording cannot be read"},
        {"recording without samples",
         level + settings + Recording(3000, 0, 0).substr(0, 8) + std::string(4, '\0'), "too short"},
        {"recording of a second", level + settings + Recording(1000, 224.0f, 288.0f), "too short"},
        {"a sample that is not a number", level + settings + nanRecording, "puts the ship nowhere"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(demo.Open(DemoFileOf(c.bytes).c_str()));
        // A refusal may come after the level was read, so Open has to release the level and close
        // the file again before it returns false.
        EXPECT_EQ(demo.m_level.GetPlayerShip(), nullptr);
        EXPECT_FALSE(demo.m_file.IsOpen());
        const std::string text = LogText();
        EXPECT_NE(text.find(std::string("Demo File Damaged: ") + dir.File("DemoFile.dat") + ": " + ""),
                  std::string::npos);
        EXPECT_NE(text.find(c.logged), std::string::npos)
            << text.substr(text.size() > 400 ? text.size() - 400 : 0);
    }
    // A file that is not there gets its own message, apart from the one for damage.
    EXPECT_FALSE(demo.Open(dir.File("NoSuchFile.dat").c_str()));
    EXPECT_NE(LogText().find("Demo File Not Opened: Could not open File"), std::string::npos);
    // The host is told only of replays that ran, never of a refused Open.
    EXPECT_EQ(host.ended, 0);
}

TEST_F(DemoFixture, ABrokenBlockAfterAGoodOneEndsTheReplayWithoutAKey)
{
    const std::string path =
        DemoFileOf(level + settings + Recording(3000, 224.0f, 288.0f) + level.substr(0, 100));
    // Open succeeds because it reads only the first block. The 100 bytes of a second level are met
    // when the first recording runs out.
    ASSERT_TRUE(demo.Open(path.c_str()));
    demo.Start();
    int passes = 0;
    while (host.ended == 0 && passes < 1000)
    {
        Pass();
        ++passes;
    }
    EXPECT_EQ(host.ended, 1);
    // The first block lasts 3000 / 20 = 150 passes, and two more are allowed for noticing its end.
    EXPECT_LE(passes * kFrameMs, 3000.0 + 2 * kFrameMs) << "at the first block's end";
    EXPECT_EQ(demo.m_level.GetPlayerShip(), nullptr);
    EXPECT_NE(LogText().find("its level cannot be read"), std::string::npos);
}

TEST_F(DemoFixture, HostileRecordingsInAGoodBlockAreRefusedOrReplayedUntilAKey)
{
    int refused = 0;
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TARNIX_RECORDER_CORPUS))
    {
        SCOPED_TRACE(entry.path().filename().string());
        host.ended = 0;
        const std::string path =
            DemoFileOf(level + settings + testsupport::TempDir::ReadAll(entry.path().string()));
        // Refusing a recording is as good an outcome as replaying it. What counts is that an
        // accepted one can still be ended and leaves no level behind.
        if (!demo.Open(path.c_str()))
        {
            ++refused;
            continue;
        }
        ++replayed;
        demo.Start();
        // Up to three seconds of replay without input. It stops early if the replay ends by
        // itself.
        for (int i = 0; i < 150 && host.ended == 0; ++i)
            Pass();
        // Sent even when the replay has already ended, in which case the count must stay at 1.
        demo.OnKeyDown(1);
        for (int i = 0; i < 1000 && host.ended == 0; ++i)
            Pass();
        EXPECT_EQ(host.ended, 1);
        EXPECT_EQ(demo.m_level.GetPlayerShip(), nullptr);
    }
    // Guards against a test that passes without testing: the corpus must hold more than ten files,
    // and at least one of them must be refused.
    EXPECT_GT(refused, 0);
    EXPECT_GT(refused + replayed, 10);
}
} // namespace
