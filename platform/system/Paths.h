#pragma once

#include <string>

namespace platform
{
// The system writes its paths the Windows way ("Data\Levels\Level0.MVL"); this is the
// one place where they become POSIX paths: every backslash turns into a slash.
std::string MapPath(const char* path);

// The per-user folder for appFolder, with a trailing slash:
// $XDG_DATA_HOME/appFolder/, else $HOME/.local/share/appFolder/, created with its
// parents when missing. Without a usable home it is the working folder ("./").
std::string UserDataFolder(const char* appFolder);
} // namespace platform
