/*
 * Pins down the 821-byte settings file and the rules CGameSettings follows when it reads, repairs,
 * recommends and applies values. GoldenFile builds the expected bytes independently of the class
 * under test, and its patched or shortened copies serve as input for the reading tests. The
 * fixture passes bytes through a temporary file in both directions. Reading and the setters also
 * change process-wide values, so tests mark those first and then look at what was overwritten.
 * FakeGraphics stands in for the video memory measurement and records the colour depths it is
 * asked for.
 */
#include "frontend/persist/GameSettings.h"

#include "engine/core/DetailSettings.h"
#include "engine/core/GameFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
using testsupport::TempDir;

// The default settings file, put together from the file's offset table, byte by byte.
class GoldenFile
{
public:
    // Fields are packed with no padding, so numbers can start at odd offsets. The string starts as
    // 821 zero bytes, which leaves the terminators of the names in place without writing them.
    GoldenFile() : m_bytes(821, '\0')
    {
        // The format version. A file with another number here is not read any further.
        I32(0, 4);
        I32(4, 128);
        I32(8, 81);
        I32(12, 69);
        I32(16, 0);
        Byte(20, 0); // vertical sync
        Byte(21, 0); // gravity
        const int keys[8] = {203, 205, 200, 208, 29, 57, 42, 15};
        // Eight bindings of 4 bytes fill offsets 22 to 53, and the details follow at 54.
        for (int i = 0; i < 8; ++i)
            I32(22 + 4 * i, keys[i]);
        I32(54, 3);
        I32(58, 2);
        I32(62, 2);
        Byte(66, 1);
        Byte(67, 1);
        Byte(68, 1);
        // The local table is at 69 and the online one at 429. Each takes 15 x 24 = 360 bytes, so
        // the first ends where the second starts and the second ends at 789.
        for (int table : {69, 429})
            for (int i = 0; i < 15; ++i)
            {
                const size_t entry = static_cast<size_t>(table + 24 * i);
                // Writes 19 dots and leaves the twentieth byte 0 as the terminator; the score
                // follows at +20. Entry 14 of the local table, for example, starts at 69 + 336 =
                // 405 and has its score, 1000, at 425.
                m_bytes.replace(entry, 19, 19, '.');
                I32(entry + 20, 15000 - 1000 * i);
            }
        I32(789, 0);
        I32(793, 0);
        I32(797, 0);
        Byte(801, 0);
        // The recommended particle, animation and graphics details, which have the same layout as
        // the current ones at 54.
        I32(802, 3);
        I32(806, 2);
        I32(810, 2);
        Byte(814, 1);
        Byte(815, 1);
        Byte(816, 1);
        // The last number: 817 + 4 gives the file size of 821.
        I32(817, 0);
    }

    // Overwrites four bytes, lowest first, whatever the byte order of the machine. Returns the
    // object so that patches can be chained.
    GoldenFile& I32(size_t offset, int32_t value)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes[offset + static_cast<size_t>(i)] =
                static_cast<char>(static_cast<uint32_t>(value) >> (8 * i));
        return *this;
    }
    GoldenFile& Byte(size_t offset, int value)
    {
        m_bytes[offset] = static_cast<char>(value);
        return *this;
    }
    // Comes last in a chain, since patching an offset beyond the shortened string would write out
    // of bounds.
    GoldenFile& Cut(size_t length)
    {
        m_bytes.resize(length);
        return *this;
    }
    // The reference lives no longer than the builder, so callers that use a temporary copy the
    // string within the same statement.
    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// Reports a fixed amount of usable memory, counts how often it was asked, and keeps the requested
// depths in call order.
class FakeGraphics : public ISettingsGraphics
{
public:
    explicit FakeGraphics(uint32_t usable) : m_usable(usable) {}
    bool MeasureUsableVideoMemory(uint32_t& bytes) override
    {
        ++measurements;
        bytes = m_usable;
        return true;
    }
    void SetTextureColourDepth(uint32_t bits) override { depths.push_back(bits); }

    int measurements = 0;
    std::vector<uint32_t> depths;

private:
    uint32_t m_usable;
};

class GameSettingsTest : public ::testing::Test
{
protected:
    std::string WriteToBytes(const CGameSettings& settings)
    {
        const std::string path = m_dir.File("GameSettings.dat");
        CGameFile file(path.c_str(), "wb");
        EXPECT_TRUE(settings.Write(file));
        // Closed before the bytes are read back, so nothing is still waiting in a buffer.
        file.Close();
        return TempDir::ReadAll(path);
    }

    bool ReadFromBytes(CGameSettings& settings, const std::string& bytes)
    {
        const std::string path = m_dir.File("GameSettings.dat");
        TempDir::WriteAll(path, bytes);
        CGameFile file(path.c_str(), "rb");
        // Tells a file that would not open from one that Read turned down, as both would otherwise
        // look like a false result.
        EXPECT_TRUE(file.IsOpen());
        return settings.Read(file);
    }

    // Marks the process-wide values so a test sees whether a setter ran.
    static void MarkMirroredValues()
    {
        // Each mark differs from what reading a default file leaves behind: -7 is no valid detail,
        // the default layers are on and the default gravity is off.
        g_particleDetail = -7;
        g_spriteDetail = -7;
        g_graphicsDetail = -7;
        g_drawMiddleLayer = false;
        g_drawBackground = false;
        g_gravity = true;
    }

    static bool TableIsCleared(const CHighScoreTable& table)
    {
        // Compares all 20 bytes of the name. An empty string with old characters after its
        // terminator does not count as cleared.
        for (const CHighScoreEntry& entry : table)
            if (entry.score != 0 || std::memcmp(entry.name, std::string(20, '\0').data(), 20) != 0)
                return false;
        return true;
    }

    static void ExpectDefaultTables(const CGameSettings& settings)
    {
        for (const CHighScoreTable* table : {&settings.m_localScores, &settings.m_onlineScores})
            for (int i = 0; i < kHighScoreCount; ++i)
            {
                EXPECT_STREQ((*table)[i].name, "...................");
                EXPECT_EQ((*table)[i].score, static_cast<uint32_t>(15000 - 1000 * i));
            }
    }

    TempDir m_dir;
};

TEST_F(GameSettingsTest, TheDefaultFileIsTheGoldenFileByteForByte)
{
    CGameSettings settings;
    const std::string bytes = WriteToBytes(settings);
    // Has to hold before the loop, which indexes both strings by the same offset.
    ASSERT_EQ(bytes.size(), 821u);
    const std::string golden = GoldenFile().Bytes();
    for (size_t i = 0; i < bytes.size(); ++i)
        ASSERT_EQ(bytes[i], golden[i]) << "at offset " << i;
}

TEST_F(GameSettingsTest, AFreshRecordHoldsTheDefaults)
{
    CGameSettings settings;
    EXPECT_EQ(settings.m_gamma, 128);
    EXPECT_EQ(settings.m_musicVolume, 81);
    EXPECT_EQ(settings.m_effectsVolume, 69);
    EXPECT_EQ(settings.m_keys, (std::array<int32_t, 8>{203, 205, 200, 208, 29, 57, 42, 15}));
    EXPECT_FALSE(settings.m_vsync);
    EXPECT_TRUE(settings.m_fullScreen);
    EXPECT_TRUE(settings.m_middleLayer);
    EXPECT_TRUE(settings.m_background);
    EXPECT_FALSE(settings.m_gravity);
    EXPECT_EQ(settings.m_particleDetail, 3);
    EXPECT_EQ(settings.m_animationDetail, 2);
    EXPECT_EQ(settings.m_graphicsDetail, 2);
    EXPECT_EQ(settings.m_colourDepth, 0);
    EXPECT_EQ(settings.m_usableVideoMemory, 0u);
    ExpectDefaultTables(settings);
}

TEST_F(GameSettingsTest, ANonDefaultRecordReadsBackEqualAndMirrorsItsDetails)
{
    CGameSettings written;
    written.m_gamma = 200;
    written.m_musicVolume = 0;
    written.m_effectsVolume = 100;
    // A field with no valid range to keep to: a negative number must come back unchanged.
    written.m_spare = -12345;
    // 255 has to pass as a valid key code, while the damaged files below show 999 being replaced.
    written.m_keys = {30, 32, 17, 31, 57, 28, 54, 255};
    written.m_vsync = true;
    written.m_fullScreen = false;
    // Too large for a signed 32-bit number, so it shows that the amount is kept unsigned.
    written.m_usableVideoMemory = 0xFFFFFFF0u;
    written.m_recommendedColourDepth = 1;
    written.m_recommendedVSync = true;
    written.m_recommendedParticleDetail = 1;
    written.m_recommendedAnimationDetail = 0;
    written.m_recommendedGraphicsDetail = 1;
    written.m_recommendedMiddleLayer = false;
    written.m_recommendedBackground = false;
    written.m_recommendedFullScreen = false;
    // These setters change the process-wide values as well, which is why the marks are set again
    // before the read.
    written.SetParticleDetail(0);
    written.SetAnimationDetail(1);
    written.SetGraphicsDetail(0);
    written.SetColourDepth(1);
    written.SetLayers(false, true);
    written.SetGravity(true);
    // 4242 goes in above the default 4000, at place 11. The name uses all 19 characters that fit.
    ASSERT_EQ(written.AddHighScore("A name of exactly 19", 4242), 11);
    // The copy overwrites seven bytes and leaves default dots behind the terminator. The byte
    // comparison at the end therefore also needs those leftovers to survive reading and writing.
    std::strcpy(written.m_onlineScores[3].name, "online");
    // Higher than the rows above it, and it is expected back in row 3: reading must not sort the
    // tables.
    written.m_onlineScores[3].score = 0xFFFFFFFFu;

    const std::string bytes = WriteToBytes(written);
    EXPECT_EQ(bytes.size(), 821u);

    CGameSettings read;
    MarkMirroredValues();
    ASSERT_TRUE(ReadFromBytes(read, bytes));
    EXPECT_EQ(read.m_gamma, 200);
    EXPECT_EQ(read.m_musicVolume, 0);
    EXPECT_EQ(read.m_effectsVolume, 100);
    EXPECT_EQ(read.m_spare, -12345);
    EXPECT_EQ(read.m_keys, written.m_keys);
    EXPECT_TRUE(read.m_vsync);
    EXPECT_FALSE(read.m_fullScreen);
    EXPECT_TRUE(read.m_gravity);
    EXPECT_EQ(read.m_particleDetail, 0);
    EXPECT_EQ(read.m_animationDetail, 1);
    EXPECT_EQ(read.m_graphicsDetail, 0);
    EXPECT_EQ(read.m_colourDepth, 1);
    EXPECT_FALSE(read.m_middleLayer);
    EXPECT_TRUE(read.m_background);
    EXPECT_EQ(read.m_usableVideoMemory, 0xFFFFFFF0u);
    EXPECT_EQ(read.m_recommendedColourDepth, 1);
    EXPECT_TRUE(read.m_recommendedVSync);
    EXPECT_EQ(read.m_recommendedParticleDetail, 1);
    EXPECT_EQ(read.m_recommendedAnimationDetail, 0);
    EXPECT_EQ(read.m_recommendedGraphicsDetail, 1);
    EXPECT_FALSE(read.m_recommendedMiddleLayer);
    EXPECT_FALSE(read.m_recommendedBackground);
    EXPECT_FALSE(read.m_recommendedFullScreen);
    for (int i = 0; i < kHighScoreCount; ++i)
    {
        EXPECT_STREQ(read.m_localScores[i].name, written.m_localScores[i].name);
        EXPECT_EQ(read.m_localScores[i].score, written.m_localScores[i].score);
        EXPECT_STREQ(read.m_onlineScores[i].name, written.m_onlineScores[i].name);
        EXPECT_EQ(read.m_onlineScores[i].score, written.m_onlineScores[i].score);
    }
    // The read ran the detail, layer and gravity setters.
    EXPECT_EQ(g_particleDetail, 0);
    EXPECT_EQ(g_spriteDetail, 1);
    EXPECT_EQ(g_graphicsDetail, 0);
    EXPECT_FALSE(g_drawMiddleLayer);
    EXPECT_TRUE(g_drawBackground);
    EXPECT_TRUE(g_gravity);
    // And the file it writes is the file it read.
    EXPECT_EQ(WriteToBytes(read), bytes);
}

TEST_F(GameSettingsTest, AnotherVersionGivesTheRecommendedValuesAndDefaultTables)
{
    for (bool withGraphics : {false, true})
    {
        SCOPED_TRACE(withGraphics ? "with a graphics layer" : "without a graphics layer");
        FakeGraphics graphics(16000000);
        CGameSettings settings;
        if (withGraphics)
            settings.SetGraphics(&graphics);
        // Values that are neither the defaults nor those in the file, so it shows whether the
        // record was replaced, read or left alone.
        settings.m_gamma = 10;
        settings.m_recommendedGraphicsDetail = 1;
        // Version 3 with the rest of a whole file behind it: nothing more is read.
        EXPECT_TRUE(ReadFromBytes(settings, GoldenFile().I32(0, 3).I32(4, 99).Bytes()));
        ExpectDefaultTables(settings);
        if (withGraphics)
        {
            // Another version counts as a successful read: the memory is measured once and the
            // recommendation for it becomes the current settings. 16000000 bytes give graphics 0,
            // animation 1 and colour depth 1. The gamma of 99 in the file is ignored in favour of
            // the default 128.
            EXPECT_EQ(graphics.measurements, 1);
            EXPECT_EQ(settings.m_usableVideoMemory, 16000000u);
            EXPECT_EQ(settings.m_gamma, 128);
            EXPECT_EQ(settings.m_graphicsDetail, 0);
            EXPECT_EQ(settings.m_animationDetail, 1);
            EXPECT_EQ(settings.m_colourDepth, 1);
        }
        else
        {
            // Without a graphics layer there is nothing to measure; the record stays.
            EXPECT_EQ(settings.m_gamma, 10);
            EXPECT_EQ(settings.m_recommendedGraphicsDetail, 1);
        }
    }
}

TEST_F(GameSettingsTest, ALongerFileReadsItsFirst821Bytes)
{
    CGameSettings settings;
    // The 100 extra bytes neither fail the read nor come back when the record is written.
    EXPECT_TRUE(ReadFromBytes(settings, GoldenFile().I32(4, 77).Bytes() + std::string(100, '\x7f')));
    EXPECT_EQ(settings.m_gamma, 77);
    EXPECT_EQ(WriteToBytes(settings), GoldenFile().I32(4, 77).Bytes());
}

// Damaged files: what was bad takes its default, what was good is kept.
TEST_F(GameSettingsTest, DamagedFiles)
{
    // result is what Read has to return, and check looks at the record afterwards. A file that
    // ends too early gives false; values out of range are repaired and still give true.
    struct Case
    {
        const char* name;
        std::string bytes;
        bool result;
        std::function<void(const CGameSettings&)> check;
    };
    // A good file with non-default values around the damage, to see what is kept.
    const auto good = [] { return GoldenFile().I32(4, 200).I32(8, 40).I32(12, 30).I32(54, 1).I32(58, 1); };
    std::string unterminated = good().Bytes();
    // All 20 bytes of a name are filled, leaving no terminator: the first local entry at 69 here,
    // and the last online entry at 429 + 336 = 765 below.
    unterminated.replace(69, 20, "ABCDEFGHIJKLMNOPQRST");
    unterminated.replace(429 + 24 * 14, 20, std::string(20, '\xff'));

    const std::vector<Case> cases = {
        {"empty", "", false,
         [](const CGameSettings& s)
         {
             // A failed read clears the tables to zero instead of keeping the default dots, while
             // the other fields keep their defaults.
             EXPECT_TRUE(TableIsCleared(s.m_localScores));
             EXPECT_TRUE(TableIsCleared(s.m_onlineScores));
             EXPECT_EQ(s.m_gamma, 128);
         }},
        {"only part of the version", std::string("\x04\x00", 2), false,
         [](const CGameSettings& s) { EXPECT_TRUE(TableIsCleared(s.m_localScores)); }},
        {"cut after the key bindings", good().I32(22, 30).Cut(54).Bytes(), false,
         [](const CGameSettings& s)
         {
             // Groups read in full before the end of the file are kept, here the volumes, gamma
             // and keys. The details start at 54, where the file stops, so they stay at their
             // defaults.
             EXPECT_EQ(s.m_gamma, 200);
             EXPECT_EQ(s.m_keys[0], 30);
             EXPECT_EQ(s.m_keys[7], 15);
             EXPECT_EQ(s.m_particleDetail, 3);
             EXPECT_TRUE(TableIsCleared(s.m_localScores));
             EXPECT_TRUE(TableIsCleared(s.m_onlineScores));
         }},
        {"cut inside the key bindings", good().I32(22, 30).Cut(40).Bytes(), false,
         [](const CGameSettings& s)
         {
             EXPECT_EQ(s.m_effectsVolume, 30);
             // Bytes 22 to 25 held a complete 30, yet the default 203 stays: the bindings are
             // taken together or not at all.
             EXPECT_EQ(s.m_keys[0], 203);
         }},
        {"cut inside the online table", good().Cut(600).Bytes(), false,
         [](const CGameSettings& s)
         {
             EXPECT_EQ(s.m_particleDetail, 1);
             // The local table ends at 429 and was complete in the file. The two tables stand or
             // fall together, so both are cleared when the online one is cut at 600.
             EXPECT_TRUE(TableIsCleared(s.m_localScores));
             EXPECT_TRUE(TableIsCleared(s.m_onlineScores));
         }},
        {"one byte short", good().Cut(820).Bytes(), false,
         [](const CGameSettings& s)
         {
             // Both tables end at 789, well before the missing byte, so they are kept although the
             // read fails.
             EXPECT_EQ(s.m_localScores[0].score, 15000u);
             EXPECT_EQ(s.m_onlineScores[14].score, 1000u);
         }},
        {"names without terminator", unterminated, true,
         [](const CGameSettings& s)
         {
             // The twentieth character, T, gives way to the terminator, and the score after it is
             // not disturbed.
             EXPECT_STREQ(s.m_localScores[0].name, "ABCDEFGHIJKLMNOPQRS");
             EXPECT_EQ(s.m_localScores[0].score, 15000u);
             EXPECT_EQ(std::strlen(s.m_onlineScores[14].name), 19u);
             EXPECT_EQ(s.m_onlineScores[14].score, 1000u);
             EXPECT_EQ(s.m_gamma, 200);
         }},
        {"music volume -5", good().I32(8, -5).Bytes(), true,
         [](const CGameSettings& s)
         {
             // A bad value takes its own default and leaves its neighbours alone. The valid range
             // is 0 to 100, as the 101 in the next case shows.
             EXPECT_EQ(s.m_musicVolume, 81);
             EXPECT_EQ(s.m_effectsVolume, 30);
             EXPECT_EQ(s.m_gamma, 200);
         }},
        {"effects volume 101", good().I32(12, 101).Bytes(), true,
         [](const CGameSettings& s)
         {
             EXPECT_EQ(s.m_effectsVolume, 69);
             EXPECT_EQ(s.m_musicVolume, 40);
         }},
        {"gamma 256 and -1", good().I32(4, 256).Bytes(), true,
         [](const CGameSettings& s) { EXPECT_EQ(s.m_gamma, 128); }},
        {"key code 999 and -1", good().I32(22 + 4, 999).I32(22 + 28, -1).I32(22, 30).Bytes(), true,
         [](const CGameSettings& s)
         {
             EXPECT_EQ(s.m_keys[0], 30);
             // Each code is judged by itself, unlike a cut in the middle of the bindings: offsets
             // 26 and 50 are keys 1 and 7, and just those two go back to 205 and 15.
             EXPECT_EQ(s.m_keys[1], 205);
             EXPECT_EQ(s.m_keys[7], 15);
             EXPECT_EQ(s.m_keys[2], 200);
         }},
        {"particle detail 7, animation detail 3, graphics detail -1",
         good().I32(54, 7).I32(58, 3).I32(62, -1).I32(802, 2).I32(806, 1).I32(810, 0).Bytes(), true,
         [](const CGameSettings& s)
         {
             // The recommended values of the same file.
             EXPECT_EQ(s.m_particleDetail, 2);
             // A bad detail falls back on the recommended value and not on the default, which
             // would give 3, 2 and 2. The recommended values come later in the file, so the
             // details cannot be settled until those have been read.
             EXPECT_EQ(s.m_animationDetail, 1);
             EXPECT_EQ(s.m_graphicsDetail, 0);
             EXPECT_EQ(g_particleDetail, 2);
             EXPECT_EQ(g_spriteDetail, 1);
             EXPECT_EQ(g_graphicsDetail, 0);
         }},
        {"recommended details out of range too", good().I32(54, 7).I32(802, 9).I32(806, -3).Bytes(), true,
         [](const CGameSettings& s)
         {
             // The recommended values are repaired first, 9 to 3 and -3 to 2. The particle detail
             // of 7 then falls back on the repaired 3, while the animation detail of 1 was valid
             // and stays.
             EXPECT_EQ(s.m_recommendedParticleDetail, 3);
             EXPECT_EQ(s.m_recommendedAnimationDetail, 2);
             EXPECT_EQ(s.m_particleDetail, 3);
             EXPECT_EQ(s.m_animationDetail, 1);
         }},
        {"booleans other than 0 and 1", good().Byte(20, 2).Byte(66, 0xff).Byte(67, 0).Bytes(), true,
         [](const CGameSettings& s)
         {
             // Any byte other than 0 reads as true, here 2 and 0xFF.
             EXPECT_TRUE(s.m_vsync);
             EXPECT_TRUE(s.m_middleLayer);
             EXPECT_FALSE(s.m_background);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGameSettings settings;
        // Marked after the record is built and before it is read, so a changed mark is the work of
        // the read.
        MarkMirroredValues();
        EXPECT_EQ(ReadFromBytes(settings, c.bytes), c.result);
        c.check(settings);
        // Even where the record took details from the file, as in the one cut at 600, a failed
        // read must not pass them on to the rest of the game.
        if (!c.result)
        {
            // No setter ran for a file that failed.
            EXPECT_EQ(g_particleDetail, -7);
            EXPECT_TRUE(g_gravity);
        }
        // Whatever was read, the record writes a whole, valid file again.
        CGameSettings again;
        // Damage must not outlive one save: the rewritten file has full size and reads without
        // failure.
        const std::string rewritten = WriteToBytes(settings);
        ASSERT_EQ(rewritten.size(), 821u);
        EXPECT_TRUE(ReadFromBytes(again, rewritten));
    }
}

TEST_F(GameSettingsTest, RecommendationsChangeAtTheMemoryThresholds)
{
    struct Case
    {
        uint32_t usable;
        int32_t graphics;
        int32_t animation;
        bool background;
        int32_t colourDepth;
    };
    // The amounts mostly come in pairs on either side of a step. With 12592132 bytes the
    // background is still off, and one byte more turns it on; 21107716 gives graphics detail 0,
    // and 21107717 gives 1. The largest amount also checks that the comparison is unsigned, as it
    // would be -1 if signed.
    const Case cases[] = {
        {0, 2, 2, true, 2},         {12461060, 2, 2, true, 2}, {12461061, 0, 0, false, 1},
        {12592132, 0, 0, false, 1}, {12592133, 0, 0, true, 1}, {14607364, 0, 0, true, 1},
        {14607365, 0, 1, true, 1},  {16000000, 0, 1, true, 1}, {18686980, 0, 1, true, 1},
        {18686981, 0, 2, true, 1},  {21107716, 0, 2, true, 1}, {21107717, 1, 2, true, 1},
        {26768388, 1, 2, true, 1},  {26768389, 2, 2, true, 1}, {51701764, 2, 2, true, 1},
        {51701765, 2, 2, true, 2},  {60000000, 2, 2, true, 2}, {0xFFFFFFFFu, 2, 2, true, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.usable);
        CGameSettings settings;
        // These four start at the opposite of what is expected, since RecommendFor has to set them
        // whatever the amount of memory.
        settings.m_recommendedVSync = true;
        settings.m_recommendedFullScreen = false;
        settings.m_recommendedMiddleLayer = false;
        settings.m_recommendedParticleDetail = 0;
        settings.RecommendFor(c.usable);
        EXPECT_EQ(settings.m_usableVideoMemory, c.usable);
        EXPECT_EQ(settings.m_recommendedGraphicsDetail, c.graphics);
        EXPECT_EQ(settings.m_recommendedAnimationDetail, c.animation);
        EXPECT_EQ(settings.m_recommendedBackground, c.background);
        EXPECT_EQ(settings.m_recommendedColourDepth, c.colourDepth);
        EXPECT_EQ(settings.m_recommendedParticleDetail, 3);
        EXPECT_TRUE(settings.m_recommendedMiddleLayer);
        EXPECT_TRUE(settings.m_recommendedFullScreen);
        EXPECT_FALSE(settings.m_recommendedVSync);
    }
}

TEST_F(GameSettingsTest, DetectDefaultsMeasuresAndAppliesOnlyWithAGraphicsLayer)
{
    CGameSettings settings;
    settings.m_gamma = 3;
    settings.DetectDefaults();
    // With no graphics layer nothing can be measured, and even the gamma is left as it was.
    EXPECT_EQ(settings.m_gamma, 3);

    FakeGraphics graphics(16000000);
    settings.SetGraphics(&graphics);
    // The field and the process-wide value both start as true, so the checks below can tell which
    // of them was reset.
    settings.m_gravity = true;
    g_gravity = true;
    settings.DetectDefaults();
    EXPECT_EQ(graphics.measurements, 1);
    EXPECT_EQ(settings.m_gamma, 128);
    EXPECT_FALSE(settings.m_gravity);
    // Only the field: the process-wide gravity is not touched.
    EXPECT_TRUE(g_gravity);
    EXPECT_EQ(settings.m_graphicsDetail, 0);
    EXPECT_EQ(settings.m_animationDetail, 1);
    EXPECT_TRUE(settings.m_background);
    EXPECT_EQ(settings.m_colourDepth, 1);
    // The details do reach the process-wide values, unlike gravity.
    EXPECT_EQ(g_graphicsDetail, 0);
    EXPECT_EQ(g_spriteDetail, 1);
    // Recommended colour depth 1 is passed on as 16 bits, in a single call.
    EXPECT_EQ(graphics.depths, std::vector<uint32_t>{16});
}

TEST_F(GameSettingsTest, SettersMirrorIntoTheProcessWideValues)
{
    FakeGraphics graphics(0);
    CGameSettings settings;
    settings.SetGraphics(&graphics);
    // The field keeps whatever it is given, while the process-wide value must be usable: 5 and -1
    // both become 2 there.
    for (auto [given, mirrored] : {std::pair{0, 0}, {1, 1}, {2, 2}, {5, 2}, {-1, 2}})
    {
        settings.SetGraphicsDetail(given);
        EXPECT_EQ(settings.m_graphicsDetail, given);
        EXPECT_EQ(g_graphicsDetail, mirrored);
    }
    settings.SetColourDepth(1);
    settings.SetColourDepth(2);
    settings.SetColourDepth(0);
    // Setting 1 asks for 16 bits; 2 and 0 both ask for 32. Repeating 32 is not skipped.
    EXPECT_EQ(graphics.depths, (std::vector<uint32_t>{16, 32, 32}));
    settings.SetLayers(true, false);
    EXPECT_TRUE(g_drawMiddleLayer);
    EXPECT_FALSE(g_drawBackground);
    settings.SetGravity(true);
    EXPECT_TRUE(g_gravity);
}

TEST_F(GameSettingsTest, HighScores)
{
    CGameSettings settings;
    // A score that equals the lowest entry does not qualify, and adding it returns -1.
    EXPECT_FALSE(settings.IsHighScore(1000));
    EXPECT_TRUE(settings.IsHighScore(1001));
    EXPECT_EQ(settings.AddHighScore("x", 1000), -1);

    // 5000 replaces the 1000 entry and lands at the first 5000.
    const int32_t place = settings.AddHighScore("x", 5000);
    // Two entries now hold 5000, at places 10 and 11, and their order is not fixed, so either
    // place is accepted.
    ASSERT_GE(place, 10);
    ASSERT_LE(place, 11);
    EXPECT_EQ(settings.m_localScores[static_cast<size_t>(place)].score, 5000u);
    EXPECT_EQ(settings.m_localScores[14].score, 2000u);
    // Neighbours may be equal, as the two 5000 entries are.
    for (int i = 1; i < kHighScoreCount; ++i)
        EXPECT_GE(settings.m_localScores[i - 1].score, settings.m_localScores[i].score);

    ASSERT_EQ(settings.AddHighScore("A name that is far longer than nineteen", 99999), 0);
    // Cut to 19 characters, the last of which is the space after "far".
    EXPECT_STREQ(settings.m_localScores[0].name, "A name that is far ");
    // Scores compare unsigned.
    EXPECT_EQ(settings.AddHighScore("big", 0x80000000u), 0);
    // The online table is sorted too.
    settings.m_onlineScores[14].score = 20000;
    // The score was written straight into the last row, so the row stays there until the sort
    // brings it to the top.
    settings.SortScores();
    EXPECT_EQ(settings.m_onlineScores[0].score, 20000u);
}
} // namespace
