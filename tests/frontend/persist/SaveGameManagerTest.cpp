/*
 * Saves and loads slots through real files in a temporary folder and checks the files, the slots
 * in memory, the thumbnails and the log. Most tests fill slots with Fill, write them with SaveAll
 * or SaveSlot, and read them back with LoadAll, often in a second manager so that nothing can come
 * from memory. ExpectFilled and ExpectEmpty then judge each slot. The fixture must first have the
 * art pack open in the application and the save folder made, because empty slots take their
 * picture from the one and files go into the other. The last two tests need neither and run
 * without the fixture.
 */
#include "frontend/persist/SaveGameManager.h"

#include "engine/app/ApplicationManager.h"
#include "engine/core/GameException.h"
#include "engine/core/VideoMemory.h"
#include "engine/graphics/Sprite.h"
#include "frontend/persist/BmpImage.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TempDir.h"
#include "tools/ArtPackWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

namespace
{
using testsupport::TempDir;

class SaveGameManagerTest : public GraphicsFixture
{
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        MakeLayer();
        // An "EmptySave" of 4 x 4 pixels, told apart from the 256 x 192 thumbnails.
        tools::ArtSprite empty;
        empty.entryName = "Menu\\EmptySave";
        empty.spriteName = "EmptySave";
        tools::ArtFrame frame;
        frame.texture.name = "EmptySave";
        frame.texture.width = 4;
        frame.texture.height = 4;
        // One value for each of the 4 x 4 = 16 texels; the count must follow the width and height
        // above.
        frame.texture.argb.assign(16, 0xFF203040u);
        empty.frames.push_back(frame);
        tools::ArtPackWriter writer;
        ASSERT_TRUE(writer.Add(empty));
        // The pack has to be on disk before the application opens it below.
        ASSERT_TRUE(writer.Write(dir.File("art.mvt")));
        app = std::make_unique<CApplicationManager>(nullptr, true);
        ASSERT_TRUE(app->m_artPack.Open(dir.File("art.mvt").c_str(), "rb"));
        // The manager does not make its folder: with a missing one SaveAll throws, as
        // SaveGameManagerFatal expects.
        std::filesystem::create_directory(saves);
    }

    void TearDown() override
    {
        // The application goes before the graphics under it, the reverse of the order in SetUp.
        app.reset();
        GraphicsFixture::TearDown();
    }

    void UseFolder(CSaveGameManager& manager) const { manager.m_folder = saves.c_str(); }

    // Slot i full: "game<i>.dat", a date naming the slot, a total score of 1000 i.
    static void Fill(CSaveGameManager& manager, int32_t i)
    {
        CSaveSlot& slot = manager.m_slots[i];
        slot.m_empty = false;
        slot.m_gameFile = CSaveGameManager::GameFileName(i);
        // With a one-digit i the text has 25 characters, 26 with its zero. The file size checked
        // in SavesOnlyFullSlotsAndLoadsThemBack depends on that length.
        slot.m_date = ("Sat Mar  2 10:00:0" + std::to_string(i) + " 2024\n").c_str();
        slot.m_playerSettings.m_totalScore = 1000 * i;
        // Two items of three words each are 24 of the record's 84 bytes, so another item here
        // changes the expected file size by 12.
        slot.m_playerSettings.m_itemWeapons = {{14, 3, 0}, {16, 1, 0}};
        slot.m_playerSettings.m_currentItem = 1;
    }

    static void ExpectFilled(CSaveSlot& slot, int32_t i)
    {
        EXPECT_FALSE(slot.m_empty);
        EXPECT_STREQ(slot.m_gameFile.Get(), ("game" + std::to_string(i) + ".dat").c_str());
        EXPECT_STREQ(slot.m_date.Get(), ("Sat Mar  2 10:00:0" + std::to_string(i) + " 2024\n").c_str());
        EXPECT_EQ(slot.m_playerSettings.m_totalScore, 1000 * i);
        EXPECT_EQ(slot.m_playerSettings.m_currentItem, 1);
        // An ASSERT leaves only this helper, not the calling test. It keeps the two size checks
        // below from going through a null frame.
        ASSERT_NE(slot.m_thumbnail.m_pFirstFrame, nullptr);
        EXPECT_EQ(slot.m_thumbnail.m_pFirstFrame->GetWidth(), CSaveGameManager::kThumbnailWidth);
        EXPECT_EQ(slot.m_thumbnail.m_pFirstFrame->GetHeight(), CSaveGameManager::kThumbnailHeight);
    }

    static void ExpectEmpty(CSaveSlot& slot)
    {
        EXPECT_TRUE(slot.m_empty);
        EXPECT_EQ(slot.m_gameFile.Get(), nullptr);
        EXPECT_EQ(slot.m_date.Get(), nullptr);
        // Compares the settings as a whole, so one value left over from an earlier game is enough
        // to fail.
        EXPECT_EQ(slot.m_playerSettings, CPlayerSettings());
        EXPECT_TRUE(slot.m_thumbnail.m_name.Equals("EmptySave"));
        ASSERT_NE(slot.m_thumbnail.m_pFirstFrame, nullptr);
        EXPECT_EQ(slot.m_thumbnail.m_pFirstFrame->GetWidth(), 4);
    }

    // Returns bare names in a set, so comparisons do not depend on the order in which the
    // directory is listed. A leftover temporary file would show up as an extra name.
    std::set<std::string> FolderFiles() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(saves))
            names.insert(entry.path().filename().string());
        return names;
    }

    // The initialiser can use dir because the base class is constructed before the members of this
    // one.
    std::string saves = dir.File("SaveGames");
    std::unique_ptr<CApplicationManager> app;
};

TEST_F(SaveGameManagerTest, AnEmptyFolderGivesEightEmptySlotsWithTheEmptySavePicture)
{
    CSaveGameManager manager;
    UseFolder(manager);
    // A slot without a file counts as empty, not as a failure, so the result is still true.
    EXPECT_TRUE(manager.LoadAll());
    for (CSaveSlot& slot : manager.m_slots)
        ExpectEmpty(slot);
}

TEST_F(SaveGameManagerTest, SavesOnlyFullSlotsAndLoadsThemBack)
{
    CSaveGameManager manager;
    UseFolder(manager);
    Fill(manager, 2);
    Fill(manager, 5);
    ASSERT_TRUE(manager.SaveAll());
    EXPECT_EQ(FolderFiles(), (std::set<std::string>{"slot2.dat", "slot5.dat"}));
    // 4 + 10 name and 4 + 26 date bytes (their zeros included), 84 record bytes.
    EXPECT_EQ(TempDir::ReadAll(saves + "/slot2.dat").size(), 128u);

    // A second manager starts without the filled slots, so what it holds after LoadAll was read
    // from the files.
    CSaveGameManager loaded;
    UseFolder(loaded);
    EXPECT_TRUE(loaded.LoadAll());
    for (int32_t i = 0; i < CSaveGameManager::kSlotCount; ++i)
    {
        SCOPED_TRACE(i);
        if (i == 2 || i == 5)
            ExpectFilled(loaded.m_slots[i], i);
        else
            ExpectEmpty(loaded.m_slots[i]);
    }
    // Without a screenshot the picture is black.
    EXPECT_EQ(Texel(*loaded.m_slots[2].m_thumbnail.m_pFirstFrame, 0) & 0xFFFFFFu, 0u);
}

TEST_F(SaveGameManagerTest, ADamagedSlotIsEmptyAndTheOthersLoad)
{
    {
        CSaveGameManager manager;
        UseFolder(manager);
        for (int32_t i = 0; i < CSaveGameManager::kSlotCount; ++i)
            Fill(manager, i);
        ASSERT_TRUE(manager.SaveAll());
    }
    const std::string damaged = saves + "/slot3.dat";
    // The first 30 bytes hold the whole name (4 + 10), the date's count (4) and 12 of the date's
    // 26 bytes, so the file ends inside the date.
    TempDir::WriteAll(damaged, TempDir::ReadAll(damaged).substr(0, 30));

    CSaveGameManager manager;
    UseFolder(manager);
    Fill(manager, 3); // what a slot held before does not survive a damaged file
    // One damaged file makes the result false but does not stop the loading: the slots on both
    // sides of 3 must still come back full.
    EXPECT_FALSE(manager.LoadAll());
    for (int32_t i = 0; i < CSaveGameManager::kSlotCount; ++i)
    {
        SCOPED_TRACE(i);
        if (i == 3)
            ExpectEmpty(manager.m_slots[i]);
        else
            ExpectFilled(manager.m_slots[i], i);
    }
}

TEST_F(SaveGameManagerTest, AFailedSaveKeepsTheOldSlotFileByteForByteAndWritesTheOthers)
{
    CSaveGameManager manager;
    UseFolder(manager);
    Fill(manager, 1);
    ASSERT_TRUE(manager.SaveAll());
    const std::string before = TempDir::ReadAll(saves + "/slot1.dat");

    // With its zero this date takes 5001 bytes, which puts slot 1 far over the limit of 1000
    // below. Slot 6 needs only 128 bytes and still fits.
    manager.m_slots[1].m_date = std::string(5000, 'x').c_str();
    Fill(manager, 6);
    // Remembers where the log ends now, so that only text added by the failing save is searched.
    const size_t logged = TempDir::ReadAll(logPath).size();
    {
        testsupport::ScopedFileSizeLimit limit(1000);
        EXPECT_FALSE(manager.SaveAll());
    }
    // The failure is logged with what failed, once.
    const std::string line = "Slot 1 Not Saved: it could not be written whole (a full disk?)!\n";
    const std::string text = TempDir::ReadAll(logPath).substr(logged);
    // The first and last match are equal when the line occurs once, but also when it is absent and
    // both are npos. The next check rules out the second case.
    EXPECT_EQ(text.find(line), text.rfind(line));
    EXPECT_NE(text.find(line), std::string::npos) << text;
    EXPECT_EQ(TempDir::ReadAll(saves + "/slot1.dat"), before);
    // Slot 6 is written although slot 1 failed before it, and the failed attempt leaves no file of
    // its own behind.
    EXPECT_EQ(FolderFiles(), (std::set<std::string>{"slot1.dat", "slot6.dat"}));
}

// A picture of width x height in one colour.
CBmpImage Picture(int32_t width, int32_t height, uint32_t colour)
{
    CBmpImage image;
    image.m_width = width;
    image.m_height = height;
    // Both sides are widened before they are multiplied, so the product is formed in size_t.
    // Neither may be negative, as the cast would turn it into a huge count.
    image.m_pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), colour);
    return image;
}

TEST_F(SaveGameManagerTest, ASlotIsSavedWithItsGameAndScreenshotAndOnlyItsOwnFiles)
{
    CSaveGameManager manager;
    UseFolder(manager);
    Fill(manager, 1);
    Fill(manager, 3);
    ASSERT_TRUE(manager.SaveAll());
    const std::string otherSlot = TempDir::ReadAll(saves + "/slot1.dat");

    Fill(manager, 3);
    // If SaveSlot(3) wrote the other slots too, this score would reach slot1.dat and the
    // comparison with otherSlot would fail.
    manager.m_slots[1].m_playerSettings.m_totalScore = 77; // changed in memory only
    // SaveSlot hands the open game file to this callback, and the returned bool tells it whether
    // the contents were written.
    auto writeGame = [](CGameFile& file) { return file.WriteU32(0xC0FFEEu); };
    ASSERT_TRUE(manager.SaveSlot(3, writeGame, Picture(8, 6, 0x336699u)));
    EXPECT_EQ(FolderFiles(),
              (std::set<std::string>{"slot1.dat", "slot3.dat", "game3.dat", "screenshot3.dat"}));
    EXPECT_EQ(TempDir::ReadAll(saves + "/slot1.dat"), otherSlot);
    // The low byte comes first: 0x00C0FFEE is stored as EE FF C0 00. The length 4 is given because
    // a plain C string would end before the last zero byte.
    EXPECT_EQ(TempDir::ReadAll(saves + "/game3.dat"), std::string("\xEE\xFF\xC0\x00", 4));
    CBmpImage screenshot;
    CGameFile file(manager.ScreenshotPath(3).Get(), "rb");
    ASSERT_TRUE(screenshot.Read(file));
    EXPECT_EQ(screenshot.m_width, 8);
    EXPECT_EQ(screenshot.m_pixels, Picture(8, 6, 0x336699u).m_pixels);

    // Without a game writer (the automatic save) no game file is made.
    Fill(manager, 7);
    ASSERT_TRUE(manager.SaveSlot(7, nullptr, Picture(4, 4, 0)));
    EXPECT_EQ(FolderFiles().count("game7.dat"), 0u);
    EXPECT_EQ(FolderFiles().count("screenshot7.dat"), 1u);

    CSaveGameManager loaded;
    UseFolder(loaded);
    ASSERT_TRUE(loaded.LoadAll());
    ExpectFilled(loaded.m_slots[3], 3);
    ExpectFilled(loaded.m_slots[7], 7);
    // The 8 x 6 picture has one colour, so it keeps that colour when scaled up to the thumbnail.
    // The mask leaves out the top byte, which is not part of the colour.
    EXPECT_EQ(Texel(*loaded.m_slots[3].m_thumbnail.m_pFirstFrame, 0) & 0xFFFFFFu, 0x336699u);
}

TEST_F(SaveGameManagerTest, ASaveThatFailsAnywhereLeavesAllTheOldFilesOfTheSlotByteForByte)
{
    // Each row makes one of the slot's three files fail while the inputs for the others are good.
    // In the last row the 4 x 4 picture fits under the limit, so the 30000 date characters are
    // what goes over 20000 bytes. The logged text shows which file stopped the save.
    const struct
    {
        const char* what;
        bool gameWritten;
        int32_t pictureSide; // 0: no picture
        size_t dateBytes;
        uint64_t sizeLimit; // 0: none
        const char* logged;
    } cases[] = {
        {"the game cannot be written", false, 4, 10, 0, "the game file: "},
        {"there is no picture", true, 0, 10, 0, "the screenshot: "},
        {"the picture does not fit on the disk", true, 400, 10, 20000, "the screenshot: "},
        {"the slot file does not fit on the disk", true, 4, 30000, 20000, "the slot file: "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Every case starts with an empty folder, so files from the case before cannot enter the
        // comparison.
        std::filesystem::remove_all(saves);
        std::filesystem::create_directory(saves);
        CSaveGameManager manager;
        UseFolder(manager);
        Fill(manager, 2);
        Fill(manager, 5);
        ASSERT_TRUE(manager.SaveSlot(
            2, [](CGameFile& file) { return file.WriteU32(1); }, Picture(4, 4, 0xFF)));
        ASSERT_TRUE(manager.SaveSlot(
            5, [](CGameFile& file) { return file.WriteU32(5); }, Picture(4, 4, 0xFF)));
        // Maps names to contents. Comparing two such maps finds a changed file, a lost one and a
        // leftover one at once, for slot 2 as well as for its neighbour slot 5.
        std::map<std::string, std::string> before;
        for (const std::string& name : FolderFiles())
            before[name] = TempDir::ReadAll(saves + "/" + name);

        // The new score and date make slot 2 differ from its file, so a slot file replaced by
        // mistake would be noticed.
        manager.m_slots[2].m_playerSettings.m_totalScore = 123456;
        manager.m_slots[2].m_date = std::string(c.dateBytes, 'd').c_str();
        const size_t logged = TempDir::ReadAll(logPath).size();
        {
            // Held by pointer because only some cases have a limit; the block ends it before the
            // files are read again.
            std::unique_ptr<testsupport::ScopedFileSizeLimit> limit;
            if (c.sizeLimit != 0)
                limit = std::make_unique<testsupport::ScopedFileSizeLimit>(c.sizeLimit);
            const bool written = c.gameWritten;
            // The callback writes its bytes even when it then reports failure. The value 2 differs
            // from the 1 saved earlier, so a half-finished game file put in place of the old one
            // would show.
            EXPECT_FALSE(manager.SaveSlot(
                2, [written](CGameFile& file) { return file.WriteU32(2) && written; },
                c.pictureSide == 0 ? CBmpImage() : Picture(c.pictureSide, c.pictureSide, 0xFF00)));
        }
        std::map<std::string, std::string> after;
        for (const std::string& name : FolderFiles())
            after[name] = TempDir::ReadAll(saves + "/" + name);
        EXPECT_EQ(after, before);
        const std::string text = TempDir::ReadAll(logPath).substr(logged);
        EXPECT_NE(text.find(std::string("Game Not Saved In Slot 2: ") + c.logged), std::string::npos) << text;
    }
}

TEST_F(SaveGameManagerTest, TheThumbnailIsTheScreenshotScaledToTheSlotPicture)
{
    // Quadrants red, green / blue, white.
    auto quadrants = [](int32_t width, int32_t height)
    {
        CBmpImage image;
        image.m_width = width;
        image.m_height = height;
        // Pixels are added row by row from y = 0, which is the top row: the red and green half
        // must appear at the thumbnail's first texels.
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                image.m_pixels.push_back(y < height / 2 ? (x < width / 2 ? 0xFF0000u : 0x00FF00u)
                                                        : (x < width / 2 ? 0x0000FFu : 0xFFFFFFu));
        return image;
    };
    CSaveGameManager manager;
    UseFolder(manager);
    Fill(manager, 0);
    Fill(manager, 4);
    ASSERT_TRUE(manager.SaveAll());
    // SaveAll writes no screenshots, so they are put in place here. 512 x 384 is exactly twice the
    // thumbnail's 256 x 192, while 800 x 600 is 3.125 times as large, a scale that is not whole.
    for (const auto& [slot, width, height] : {std::tuple{0, 512, 384}, std::tuple{4, 800, 600}})
    {
        CGameFile file(manager.ScreenshotPath(slot).Get(), "wb");
        ASSERT_TRUE(quadrants(width, height).Write(file));
    }

    VideoMemoryReset();
    CSaveGameManager loaded;
    UseFolder(loaded);
    ASSERT_TRUE(loaded.LoadAll());
    const uint32_t kThumbnailBytes = 256 * 192 * 4;
    // A lower bound of 2 x 196608 = 393216 bytes, since the empty slots load pictures as well.
    EXPECT_GE(VideoMemoryUsed(), 2 * kThumbnailBytes);
    for (int32_t slot : {0, 4})
    {
        SCOPED_TRACE(slot);
        const CSprite& frame = *loaded.m_slots[slot].m_thumbnail.m_pFirstFrame;
        platform::SurfaceDesc desc;
        ASSERT_EQ(frame.GetDeviceTexture()->GetLevelDesc(0, desc), platform::render_result::Ok);
        EXPECT_EQ(desc.format, platform::PixelFormat::X8R8G8B8);
        EXPECT_EQ(desc.size, kThumbnailBytes);
        // A texel's index is y * 256 + x, so the four checks read the corners: 0 and 255 in the
        // top row, 48896 and 49151 in the bottom row. Each corner lies in a different quadrant.
        EXPECT_EQ(Texel(frame, 0) & 0xFFFFFFu, 0xFF0000u);
        EXPECT_EQ(Texel(frame, 255) & 0xFFFFFFu, 0x00FF00u);
        EXPECT_EQ(Texel(frame, 191 * 256) & 0xFFFFFFu, 0x0000FFu);
        EXPECT_EQ(Texel(frame, 191 * 256 + 255) & 0xFFFFFFu, 0xFFFFFFu);
    }

    // Drawn in place of the screenshot, the whole picture at once.
    recording->ClearLog();
    ASSERT_TRUE(layer->BeginScene());
    loaded.m_slots[0].m_thumbnail.m_pFirstFrame->DrawTinted(380, 209, 0xFFFFFFFF);
    layer->EndScene();
    ASSERT_EQ(recording->quads.size(), 1u);
    EXPECT_EQ(recording->quads[0].source.right, 256);
    EXPECT_EQ(recording->quads[0].source.bottom, 192);

    // Releasing a thumbnail gives its memory back.
    const uint32_t used = VideoMemoryUsed();
    // The memory must fall by exactly one thumbnail, 196608 bytes, while slot 4 keeps its own.
    loaded.m_slots[0].m_thumbnail.Release();
    EXPECT_EQ(VideoMemoryUsed(), used - kThumbnailBytes);
}

TEST(SaveGameManagerFatal, AFolderWhereNoSlotFileCanBeMadeIsFatal)
{
    TempDir dir;
    CSaveGameManager manager;
    manager.m_folder = dir.File("missing").c_str();
    // SaveAll passes over empty slots, so without a full one it would open no file and throw
    // nothing.
    manager.m_slots[0].m_empty = false;
    try
    {
        manager.SaveAll();
        FAIL() << "no exception";
    }
    catch (const QTRGameException& exception)
    {
        // Zeroed first, so the searches below always have a terminated string.
        char text[1024] = {};
        exception.GetText(text);
        EXPECT_NE(std::strstr(text, "Unable to open slot to save!"), nullptr) << text;
        EXPECT_NE(std::strstr(text, "SaveGameManager"), nullptr) << text;
    }
    // The failed save must not have made the folder on its way.
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
}

TEST(SaveGameManagerPaths, NamesTheFilesOfASlotInTheFolder)
{
    CSaveGameManager manager;
    manager.m_folder = "/home/u/SaveGames";
    // A backslash joins folder and name even when the folder itself uses forward slashes. Tests
    // that look at the files directly build their paths with a forward slash instead.
    EXPECT_STREQ(manager.SlotFilePath(3).Get(), "/home/u/SaveGames\\slot3.dat");
    EXPECT_STREQ(manager.ScreenshotPath(7).Get(), "/home/u/SaveGames\\screenshot7.dat");
    EXPECT_STREQ(manager.GameFilePath(0).Get(), "/home/u/SaveGames\\game0.dat");
    // Gives the bare name, the form a slot stores in m_gameFile; GameFilePath puts the folder
    // before it.
    EXPECT_STREQ(CSaveGameManager::GameFileName(6).Get(), "game6.dat");
}
} // namespace
