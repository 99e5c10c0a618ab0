/*
 * Turns backslash paths into POSIX ones and picks a per-user data folder from the environment,
 * falling back to the working folder when no usable base is set or the folder cannot be made.
 */
#include "platform/system/Paths.h"

#include <cstdlib>
#include <filesystem>

namespace platform
{
std::string MapPath(const char* path)
{
    std::string mapped = path != nullptr ? path : "";
    for (char& c : mapped)
        if (c == '\\')
            c = '/';
    return mapped;
}

std::string UserDataFolder(const char* appFolder)
{
    std::string base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // An XDG_DATA_HOME that is not absolute is to be ignored.
    if (xdg != nullptr && xdg[0] == '/')
        base = xdg;
    else if (home != nullptr && home[0] == '/')
        base = std::string(home) + "/.local/share";
    else
        return "./";

    std::string folder = base + "/" + (appFolder != nullptr ? appFolder : "");
    std::error_code error;
    // The error_code overload reports failure in error instead of throwing; a folder that already
    // exists is no error.
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder))
        return "./";
    return folder + "/";
}
} // namespace platform
