// The save and load-game dialogs on the generated art, with the save folder a
// temporary one: a game saved from the in-game menu as its three files with the picture
// of when the dialog opened, whole or not at all; a saved game chosen, asked about first
// from the in-game menu, and handed to the load; damaged and hostile slots shown empty
// with the others intact.
#include "engine/core/GameFile.h"
#include "engine/core/GameLog.h"
#include "engine/graphics/Sprite.h"
#include "frontend/menus/LoadGameMenu.h"
#include "frontend/persist/BmpImage.h"
#include "frontend/screens/InGameMenuHost.h"
#include "game/manager/GameManager.h"
#include "tests/frontend/menu/MenuFixture.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TempDir.h"

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
using testsupport::TempDir;

// Key codes in the form CMenu::ForwardKeyDown and ForwardKeyUp take them; the tests reach the
// menus' actions through these keys.
constexpr int kEscape = 1;
constexpr int kReturn = 28;
constexpr int kDown = 208;
constexpr int kLeft = 203;

// Tests fill the folder with WriteSlot, drive the menus by key presses, then judge the outcome by
// Files(), the recorded loads, the game's settings and the log.
class SaveLoadMenusTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        // The log lies beside the save folder, not in it, so that Files() lists saves alone and an
        // added log line cannot upset a before-and-after comparison.
        gameLog = std::make_unique<CGameLog>(dir.File("GameLog.txt").c_str());
        std::filesystem::create_directory(folder);
        game.m_font.Load();
        // The graphics layer gets a bare pointer into game, which is why TearDown sets it back to
        // null before the font's sprite is released.
        g_pGraphicsLayer->m_pFont = &game.m_font;
        host.m_menu.SetGame(&game);
        // -1 is the count that a save leaves at -1, so tests that don't set a number of their own
        // can save without running out.
        game.m_playerSettings.m_savesLeft = -1;
        host.m_menu.SetSaveFolderSource([this] { return CGameString(folder.c_str()); });
        // The action records its arguments instead of starting a level, which lets a test check
        // what would have been loaded.
        host.m_menu.SetLoadAction(
            [this](int32_t slot, const CPlayerSettings& player, const CGameString& gameFile) {
                loads.push_back({slot, player, gameFile.Get()});
            });
    }
    void TearDown() override
    {
        // The host leaves first, while the font and the graphics of the base fixture still exist.
        // The log is closed last, so it outlives everything torn down here.
        host.Leave();
        g_pGraphicsLayer->m_pFont = nullptr;
        game.m_font.GetSprite()->Release();
        MenuFixture::TearDown();
        gameLog.reset();
    }
    std::string LogText() const { return TempDir::ReadAll(dir.File("GameLog.txt")); }

    // A key pressed and released, then the frames of any switch.
    void Press(int key)
    {
        CMenu::ForwardKeyDown(key);
        CMenu::ForwardKeyUp(key);
        // Twenty frames of 20.0 give a menu switch 400.0 of frame time to finish, so that the next
        // key goes to the new menu and not to the old one.
        for (int i = 0; i < 20; ++i)
            Frame(20.0);
    }
    // The entry is counted from the current selection, not from the top: Choose(3) is three Downs
    // and a Return, which hits entry 3 when entry 0 was selected. Tests that come back to a menu
    // therefore set m_selected to 0 first.
    void Choose(int32_t entry)
    {
        for (int32_t i = 0; i < entry; ++i)
            Press(kDown);
        Press(kReturn);
    }
    // The screen shows one colour (the recording device's front buffer).
    void Show(uint32_t colour)
    {
        g_pGraphicsLayer->Clear(true, false, colour, 1.0f);
        g_pGraphicsLayer->Present();
    }
    // File names with their whole contents. Comparing two such maps finds an added, missing or
    // changed file in one check, and the map's sorting makes the order of the directory listing
    // irrelevant.
    std::map<std::string, std::string> Files() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            files[entry.path().filename().string()] = TempDir::ReadAll(entry.path().string());
        return files;
    }
    // Slot i full as the save dialog writes it, with a game file and a picture.
    void WriteSlot(int32_t i, const CPlayerSettings& player) const
    {
        CSaveSlot slot;
        slot.m_empty = false;
        slot.m_gameFile = CSaveGameManager::GameFileName(i);
        // 25 characters with the line feed, 26 bytes with the closing zero. The weapon count case
        // further down works out its offset from this length, so a longer or shorter date would
        // make it damage another field.
        slot.m_date = "Sat Mar  2 10:00:00 2024\n";
        slot.m_playerSettings = player;
        const std::string stem = folder + "/";
        CGameFile slotFile((stem + "slot" + std::to_string(i) + ".dat").c_str(), "wb");
        // A fatal assertion leaves just this function, not the calling test, which goes on with a
        // slot that is incomplete.
        ASSERT_TRUE(slot.Write(slotFile));
        // The contents don't matter, as no test here loads the level; the file has to exist, since
        // a slot without its game file is shown empty.
        TempDir::WriteAll(stem + "game" + std::to_string(i) + ".dat", "a level");
        CBmpImage picture;
        picture.m_width = 80;
        picture.m_height = 60;
        // The pixel count has to agree with the width and height set above: 80 * 60 = 4800.
        picture.m_pixels.assign(80 * 60, 0x102030u);
        CGameFile pictureFile((stem + "screenshot" + std::to_string(i) + ".dat").c_str(), "wb");
        ASSERT_TRUE(picture.Write(pictureFile));
    }
    // The score tells the slots apart. Level index 1 and difficulty 2 are values the slot reader
    // accepts, whereas the damage cases show 40 and 9 being refused.
    static CPlayerSettings Player(int32_t score)
    {
        CPlayerSettings player;
        player.m_totalScore = score;
        player.m_levelIndex = 1;
        player.m_difficulty = 2;
        player.m_savesLeft = 1;
        return player;
    }

    struct Load
    {
        // Copies of what the load action was given, so they can be checked after the callback has
        // returned and the menus are unloaded.
        int32_t slot;
        CPlayerSettings player;
        std::string gameFile;
    };

    // The order of the members matters: folder is built from dir, so dir must come first, and host
    // is destroyed before the game it was given a pointer to. The folder is just a name here;
    // SetUp creates it.
    TempDir dir;
    std::unique_ptr<CGameLog> gameLog;
    std::string folder = dir.File("SaveGames");
    CGameManager game;
    CInGameMenuHost host;
    std::vector<Load> loads;
};

TEST_F(SaveLoadMenusTest, TheSaveDialogsSlotsCaptionsAndLayout)
{
    // Slots count from 0 and captions from 1, so the full slot 2 appears as "3" below.
    WriteSlot(2, Player(5));
    host.Enter();
    Choose(CInGameMenu::kSave);
    const CSaveMenu& menu = host.m_menu.m_saveMenu;
    ASSERT_EQ(CMenu::GetActiveMenu(), &menu);
    EXPECT_STREQ(menu.m_title.Get(), "Save Game");
    EXPECT_EQ(menu.m_left, 150);
    EXPECT_EQ(menu.m_top, 175);
    EXPECT_EQ(menu.m_right, 150 + 520);
    EXPECT_EQ(menu.m_bottom, 175 + 320);
    // Seven slots and Cancel. Index 7, which is the automatic save in the load dialog, is no slot
    // to save into here.
    ASSERT_EQ(menu.m_itemCount, 8);
    for (int32_t i = 0; i < 7; ++i)
    {
        EXPECT_STREQ(menu.m_pItems[i].m_caption.Get(), i == 2 ? "3" : "Empty Slot") << i;
        EXPECT_EQ(menu.m_pItems[i].m_x, 170);
        // Rows start 20 below the dialog's top of 175 and are 30 apart, so the last slot, index 6,
        // is at 195 + 180 = 375.
        EXPECT_EQ(menu.m_pItems[i].m_y, 195 + 30 * i);
    }
    EXPECT_STREQ(menu.m_pItems[7].m_caption.Get(), "Cancel");
    EXPECT_EQ(menu.m_pItems[7].m_x, 150 + 331);
    EXPECT_EQ(menu.m_pItems[7].m_y, 175 + 267);

    // Escape is Cancel: back in the in-game menu, nothing saved, no save used.
    game.m_playerSettings.m_savesLeft = 2;
    const auto before = Files();
    Press(kEscape);
    EXPECT_EQ(CMenu::GetActiveMenu(), &host.m_menu);
    // Still undecided means that leaving the save dialog did not also close the in-game menu or
    // resume the game.
    EXPECT_EQ(host.m_menu.m_result, CInGameMenu::kResultUndecided);
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(game.m_playerSettings.m_savesLeft, 2);
}

TEST_F(SaveLoadMenusTest, ASaveWritesTheThreeFilesWithThePictureOfWhenTheDialogWasOpenedAndResumes)
{
    // A count of -1 is not used up by saving, while 2 drops to 1.
    const struct
    {
        int32_t savesLeft;
        int32_t after;
    } cases[] = {{-1, -1}, {2, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.savesLeft);
        // Starting from an empty folder makes slot 3 a new slot in the second round too; otherwise
        // the files of the first round would hide a save that wrote nothing.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
        WriteSlot(1, Player(1));
        WriteSlot(5, Player(5));
        const auto others = Files();
        game.m_playerSettings = Player(4321);
        game.m_playerSettings.m_savesLeft = c.savesLeft;

        // Red is on the screen as the host is entered and blue before Save is chosen. The red
        // pixel found in the file below shows that the picture dates from the entry and not from
        // the moment of writing.
        Show(0xFFFF0000u);
        host.Enter();
        Show(0xFF0000FFu);
        // Choose counts from the current selection, and the second round would otherwise begin
        // where the first one left it. The save dialog's selection is reset below for the same
        // reason.
        host.m_menu.m_selected = 0;
        Choose(CInGameMenu::kSave);
        ASSERT_EQ(CMenu::GetActiveMenu(), &host.m_menu.m_saveMenu);
        host.m_menu.m_saveMenu.m_selected = 0;
        Choose(3);

        EXPECT_EQ(host.m_menu.m_result, 0) << "the game resumes";
        EXPECT_EQ(game.m_playerSettings.m_savesLeft, c.after);
        const auto files = Files();
        std::set<std::string> names;
        for (const auto& [name, bytes] : files)
            names.insert(name);
        // The names are compared as an exact set, so a leftover temporary file fails the test just
        // as a missing file does.
        EXPECT_EQ(names, (std::set<std::string>{"slot1.dat", "game1.dat", "screenshot1.dat", "slot5.dat",
                                                "game5.dat", "screenshot5.dat", "slot3.dat", "game3.dat",
                                                "screenshot3.dat"}));
        for (const auto& [name, bytes] : others)
            EXPECT_EQ(files.at(name), bytes) << name;

        CGameFile slotFile((folder + "/slot3.dat").c_str(), "rb");
        CSaveSlot slot;
        ASSERT_TRUE(slot.Read(slotFile));
        EXPECT_STREQ(slot.m_gameFile.Get(), "game3.dat");
        // The comparison is with the settings after the save was counted: starting from 2, both
        // the game and the file must hold 1, so loading this slot does not give the used save
        // back.
        EXPECT_EQ(slot.m_playerSettings, game.m_playerSettings);
        // The date must have the form WriteSlot uses, 24 characters followed by a line feed.
        ASSERT_GE(std::strlen(slot.m_date.Get()), 24u);
        EXPECT_EQ(slot.m_date.Get()[std::strlen(slot.m_date.Get()) - 1], '\n');
        CGameFile pictureFile((folder + "/screenshot3.dat").c_str(), "rb");
        CBmpImage picture;
        ASSERT_TRUE(picture.Read(pictureFile));
        EXPECT_EQ(picture.m_width, 800);
        EXPECT_EQ(picture.m_height, 600);
        // The colour shown was 0xFFFF0000; the picture's pixels come back without the alpha byte.
        EXPECT_EQ(picture.m_pixels.front(), 0xFF0000u) << "the screen as the dialog opened";
        host.Leave();
    }
}

TEST_F(SaveLoadMenusTest, ASaveThatFailsLeavesTheOldSaveUsesNoSaveAndResumes)
{
    // Slot 3 is full before the failing save into it, so the comparison below covers both the old
    // files staying whole and no partial new ones being left behind.
    WriteSlot(3, Player(3));
    const auto before = Files();
    game.m_playerSettings = Player(9);
    game.m_playerSettings.m_savesLeft = 2;
    host.Enter();
    Choose(CInGameMenu::kSave);
    {
        // The picture of the screen does not fit on the disk.
        testsupport::ScopedFileSizeLimit limit(100000);
        // A picture of 800 by 600 has 480000 pixels, beyond 100000 bytes even at one byte each.
        // The block ends the limit before the checks and the teardown.
        Choose(3);
    }
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(game.m_playerSettings.m_savesLeft, 2);
    EXPECT_EQ(host.m_menu.m_result, 0);
    // The log gives the index from 0, so this is the slot captioned "4" in the dialog.
    EXPECT_NE(LogText().find("Game Not Saved In Slot 3"), std::string::npos);
}

// A root menu that owns a load-game dialog, as the main and in-game menus do.
class RootMenu : public LoggingMenu
{
public:
    explicit RootMenu(std::vector<std::string>& log) : LoggingMenu("root", log) { m_load.SetParent(this); }
    void Load() override
    {
        LoggingMenu::Load();
        m_load.Load();
    }
    // The flag is set last, so a load action that sees it true knows that both the root and its
    // dialog have been unloaded.
    void Unload() override
    {
        LoggingMenu::Unload();
        m_load.Unload();
        unloaded = true;
    }
    CLoadGameMenu m_load;
    bool unloaded = false;
};

TEST_F(SaveLoadMenusTest, AFullSlotIsLoadedAfterTheMenusAreUnloadedAndFromPlayOnlyWhenConfirmed)
{
    // kNone stands for cases in which no question is expected, so the test answers nothing.
    enum Answer
    {
        kNone,
        kOk,
        kCancel
    };
    // The question depends on both the setting and the slot: an empty slot chosen from play must
    // bring up no message box, hence kNone together with confirmFirst.
    const struct
    {
        const char* what;
        bool confirmFirst;
        int32_t slot;
        Answer answer;
        bool loaded;
    } cases[] = {
        {"a player save from the main menu", false, 2, kNone, true},
        {"the automatic save from the main menu", false, 7, kNone, true},
        {"an empty slot from the main menu", false, 4, kNone, false},
        {"a player save from play, confirmed", true, 2, kOk, true},
        {"the automatic save from play, confirmed", true, 7, kOk, true},
        {"a player save from play, cancelled", true, 2, kCancel, false},
        {"an empty slot from play", true, 4, kNone, false},
    };
    WriteSlot(2, Player(2000));
    WriteSlot(7, Player(7000));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Declared before root, which keeps a reference to it and so must be destroyed first.
        std::vector<std::string> log;
        RootMenu root(log);
        root.m_load.SetSaveFolderSource([this] { return CGameString(folder.c_str()); });
        root.m_load.SetConfirmFirst(c.confirmFirst);
        root.m_load.SetLoadAction(
            [&](int32_t slot, const CPlayerSettings& player, const CGameString& gameFile)
            {
                // These checks run inside the action, as the order can be seen only at that
                // moment: afterwards the menus would be unloaded whether that came before or after
                // the load.
                EXPECT_TRUE(root.unloaded) << "the menus are gone first";
                EXPECT_EQ(CMenu::GetActiveMenu(), nullptr);
                loads.push_back({slot, player, gameFile.Get()});
            });
        loads.clear();
        root.Load();
        CMenu::SwitchTo(&root.m_load, false);
        ASSERT_STREQ(root.m_load.m_pItems[7].m_caption.Get(), "AutoSave");
        // The automatic save has a gap of 15 above it: 175 + 20 + 210 + 15 = 420, where an
        // ordinary eighth row would be at 405.
        EXPECT_EQ(root.m_load.m_pItems[7].m_y, 175 + 20 + 30 * 7 + 15);
        EXPECT_STREQ(root.m_load.m_pItems[c.slot].m_caption.Get(), c.slot == 7   ? "AutoSave"
                                                                   : c.slot == 4 ? "Empty Slot"
                                                                                 : "3");
        Choose(c.slot);
        if (c.answer != kNone)
        {
            ASSERT_EQ(CMenu::GetActiveMenu(), &root.m_load.m_messageBox) << "asked first";
            EXPECT_STREQ(root.m_load.m_messageBox.m_message.Get(), CLoadGameMenu::kConfirmText);
            if (c.answer == kOk)
            {
                // Left moves the selection to OK before Return confirms it.
                Press(kLeft);
                Press(kReturn);
            }
            else
            {
                Press(kEscape); // CANCEL
                EXPECT_EQ(CMenu::GetActiveMenu(), &root.m_load);
            }
        }
        else if (!c.loaded)
        {
            EXPECT_EQ(CMenu::GetActiveMenu(), &root.m_load) << "nothing happens";
        }
        // The exact count also catches an action that is called twice.
        ASSERT_EQ(loads.size(), c.loaded ? 1u : 0u);
        if (c.loaded)
        {
            EXPECT_EQ(loads[0].slot, c.slot);
            EXPECT_EQ(loads[0].player, Player(c.slot * 1000));
            // The dialog joins folder and file name with a backslash, unlike the test's own paths,
            // and the action receives this full path, not the bare name stored in the slot.
            EXPECT_EQ(loads[0].gameFile, folder + "\\game" + std::to_string(c.slot) + ".dat");
        }
        else
        {
            EXPECT_FALSE(root.unloaded);
        }
        // After a successful load this is the second Unload of the same menus, so unloading has to
        // bear being repeated.
        root.Unload();
        // Resets the framework's shared state while root still exists, so the next case does not
        // begin with an active menu from this one.
        CMenu::ResetFramework();
    }
}

TEST_F(SaveLoadMenusTest, DamagedAndHostileSlotsShowEmptyAndTheOthersLoad)
{
    // Each case damages slot 3 alone, through its bytes or its companion files. Counting from the
    // end, the level index is at -12 and the difficulty at -8. Replacements holding zero bytes
    // pass their length of 4, as the literal would otherwise end at its first zero; the huge
    // counts are 0x7FFFFFFF with the low byte first.
    const struct
    {
        const char* what;
        std::function<void(std::string& slotBytes, const std::string& where)> damage;
        bool shownEmpty;
    } cases[] = {
        {"a truncated slot file",
         [](std::string& bytes, const std::string&) { bytes.resize(bytes.size() - 7); }, true},
        {"a huge string count",
         [](std::string& bytes, const std::string&) { bytes.replace(0, 4, "\xff\xff\xff\x7f"); }, true},
        {"a huge weapon count",
         [](std::string& bytes, const std::string&)
         {
             // After the two strings (4 + 10 and 4 + 26 bytes) and four words: the count of
             // primary weapons.
             bytes.replace(4 + 10 + 4 + 26 + 16, 4, "\xff\xff\xff\x7f");
         },
         true},
        {"difficulty 9",
         [](std::string& bytes, const std::string&) { bytes.replace(bytes.size() - 8, 4, "\x09\0\0\0", 4); },
         true},
        {"level index 40",
         [](std::string& bytes, const std::string&) { bytes.replace(bytes.size() - 12, 4, "\x28\0\0\0", 4); },
         true},
        {"its game file missing",
         [](std::string&, const std::string& where) { std::filesystem::remove(where + "/game3.dat"); }, true},
        {"a thumbnail of the wrong size",
         [](std::string&, const std::string& where)
         {
             // The picture itself is well formed, 3 * 1000 = 3000 pixels, and only its shape is
             // unusual. A screenshot is not needed for loading, so the slot stays usable.
             CBmpImage picture;
             picture.m_width = 3;
             picture.m_height = 1000;
             picture.m_pixels.assign(3000, 0xFFFFFFu);
             CGameFile file((where + "/screenshot3.dat").c_str(), "wb");
             EXPECT_TRUE(picture.Write(file));
         },
         false},
        {"a screenshot that is no picture",
         [](std::string&, const std::string& where)
         { TempDir::WriteAll(where + "/screenshot3.dat", "BM\x10\0\0\0 not a bitmap at all"); },
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
        for (int32_t i = 0; i < CSaveGameManager::kSlotCount; ++i)
            WriteSlot(i, Player(i * 1000));
        // The name "game3.dat" and the date are stored with their zeros.
        std::string bytes = TempDir::ReadAll(folder + "/slot3.dat");
        // 0x0A is 10, the nine characters of "game3.dat" and its zero. This guards the offsets
        // used by the damage cases, which would hit other fields if the layout changed.
        ASSERT_EQ(bytes.substr(0, 4), std::string("\x0a\0\0\0", 4));
        c.damage(bytes, folder);
        // Written back after every case, even where the damage touched another file and left these
        // bytes as they were.
        TempDir::WriteAll(folder + "/slot3.dat", bytes);

        std::vector<std::string> log;
        RootMenu root(log);
        root.m_load.SetSaveFolderSource([this] { return CGameString(folder.c_str()); });
        root.m_load.SetLoadAction(
            [&](int32_t slot, const CPlayerSettings& player, const CGameString&) {
                loads.push_back({slot, player, ""});
            });
        loads.clear();
        root.Load();
        CMenu::SwitchTo(&root.m_load, false);
        for (int32_t i = 0; i < CSaveGameManager::kSlotCount; ++i)
        {
            // Slot 3 is the one that may be empty; a damaged neighbour must not change any other
            // slot.
            const bool empty = i == 3 && c.shownEmpty;
            const std::string caption = i == 7 ? "AutoSave" : empty ? "Empty Slot" : std::to_string(i + 1);
            EXPECT_STREQ(root.m_load.m_pItems[i].m_caption.Get(), caption.c_str()) << i;
            const CSaveSlot& slot = root.m_load.m_saves.m_slots[i];
            EXPECT_EQ(slot.m_empty, empty) << i;
            ASSERT_NE(slot.m_thumbnail.m_pFirstFrame, nullptr) << i;
            // Every slot has a thumbnail to draw, but the placeholder sprite is for empty slots.
            // Slot 3 with a bad screenshot must therefore show something else, at the usual
            // thumbnail width.
            EXPECT_EQ(slot.m_thumbnail.m_name.Equals(CSaveGameManager::kEmptySaveSprite), empty) << i;
            EXPECT_EQ(slot.m_thumbnail.m_pFirstFrame->GetWidth(), CSaveGameManager::kThumbnailWidth);
            if (!empty)
            {
                EXPECT_EQ(slot.m_playerSettings, Player(i * 1000)) << i;
            }
        }
        // Drawn with every slot selected in turn, nothing breaks.
        for (int32_t i = 0; i < CSaveGameManager::kSlotCount; ++i)
        {
            root.m_load.m_selected = i;
            Frame(20.0);
        }
        // The drawing loop left the last slot selected, and Choose(3) has to start from 0 to reach
        // the damaged one.
        root.m_load.m_selected = 0;
        Choose(3);
        // No confirmation was asked for in this test, so Return alone loads a full slot, and on an
        // empty one it does nothing.
        EXPECT_EQ(loads.size(), c.shownEmpty ? 0u : 1u);
        root.Unload();
        CMenu::ResetFramework();
    }
}
} // namespace
