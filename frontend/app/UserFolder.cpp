#include "frontend/app/UserFolder.h"

#include "platform/system/Paths.h"

#include <filesystem>
#include <string>

namespace
{
constexpr const char* kGameFolder = "Morvane Studios ZKorvath Demo";
}

CGameString GetUserGameFolder()
{
    return CGameString(platform::UserDataFolder(kGameFolder).c_str());
}

CGameString GetSettingsFilePath()
{
    return CGameString((platform::UserDataFolder(kGameFolder) + "GameSettings.dat").c_str());
}

CGameString GetSaveGameFolder()
{
    const std::string folder = platform::UserDataFolder(kGameFolder) + "SaveGames";
    // A folder that cannot be made shows later, as slot files that cannot be written.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return CGameString(folder.c_str());
}
