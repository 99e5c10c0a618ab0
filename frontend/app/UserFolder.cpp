#include "frontend/app/UserFolder.h"

#include "platform/system/Paths.h"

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
