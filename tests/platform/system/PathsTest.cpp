/*
 * Checks how game paths are turned into POSIX ones and where the user's data folder is placed. The
 * folder cases run as a table, each under its own values of XDG_DATA_HOME and HOME inside a
 * temporary folder.
 */
#include "platform/system/Paths.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
using testsupport::ScopedEnv;
using testsupport::TempDir;

TEST(Paths, BackslashesBecomeSlashes)
{
    EXPECT_EQ(platform::MapPath("Data\\Levels\\Level0.MVL"), "Data/Levels/Level0.MVL");
    EXPECT_EQ(platform::MapPath(".\\GameSettings.dat"), "./GameSettings.dat");
    EXPECT_EQ(platform::MapPath("already/posix"), "already/posix");
    // A null path gives an empty string.
    EXPECT_EQ(platform::MapPath(nullptr), "");
}

TEST(Paths, UserDataFolder)
{
    TempDir dir;
    // These strings must outlive the table, whose rows keep pointers into them.
    const std::string xdg = dir.File("xdg");
    const std::string home = dir.File("home");
    struct Case
    {
        const char* name;
        const char* xdgValue;
        const char* homeValue;
        std::string expected;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME wins", xdg.c_str(), home.c_str(), xdg + "/Morvane Studios ZKorvath Demo/"},
        {"else the home's .local/share", nullptr, home.c_str(),
         home + "/.local/share/Morvane Studios ZKorvath Demo/"},
        {"a relative XDG_DATA_HOME is ignored", "relative", home.c_str(),
         home + "/.local/share/Morvane Studios ZKorvath Demo/"},
        {"no home: the working folder", nullptr, nullptr, "./"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both variables are replaced for one pass of the loop; null stands for a variable that is
        // not set.
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgValue);
        ScopedEnv homeEnv("HOME", c.homeValue);
        const std::string folder = platform::UserDataFolder("Morvane Studios ZKorvath Demo");
        EXPECT_EQ(folder, c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(folder)) << "created with its parents";
    }
}
} // namespace
