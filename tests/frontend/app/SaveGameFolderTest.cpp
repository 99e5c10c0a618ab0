/*
 * Points the user data folder at a temporary home, checks that asking for the save folder creates
 * it, then saves one filled slot through the manager and asks again to show that its file
 * survives.
 */
#include "frontend/app/UserFolder.h"
#include "frontend/persist/SaveGameManager.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
TEST(SaveGameFolder, IsMadeUnderTheUserFolderWhenMissingAndTakesTheSlotFiles)
{
    testsupport::TempDir home;
    // Set before the first GetSaveGameFolder call, because that call already makes the folder it
    // names.
    testsupport::ScopedEnv xdg("XDG_DATA_HOME", home.Path().c_str());
    const std::string expected = home.Path() + "/Morvane Studios ZKorvath Demo/SaveGames";
    ASSERT_FALSE(std::filesystem::exists(expected));

    CSaveGameManager manager;
    manager.m_folder = GetSaveGameFolder();
    EXPECT_STREQ(manager.m_folder.Get(), expected.c_str());
    EXPECT_TRUE(std::filesystem::is_directory(expected));
    manager.m_slots[4].m_empty = false;
    manager.m_slots[4].m_gameFile = CSaveGameManager::GameFileName(4);
    ASSERT_TRUE(manager.SaveAll());
    EXPECT_TRUE(std::filesystem::is_regular_file(expected + "/slot4.dat"));
    // An existing folder is kept as it is.
    EXPECT_STREQ(GetSaveGameFolder().Get(), expected.c_str());
    EXPECT_TRUE(std::filesystem::is_regular_file(expected + "/slot4.dat"));
}
} // namespace
