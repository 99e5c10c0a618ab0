#include "platform/system/FileReplace.h"

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace platform
{
std::string TempPathBeside(const std::string& path)
{
    static std::atomic<unsigned> count{0};
    return path + "." + std::to_string(static_cast<long>(getpid())) + "." + std::to_string(++count) + ".tmp";
}

bool FlushToDisk(std::FILE* stream)
{
    if (stream == nullptr)
        return false;
    if (std::fflush(stream) != 0 || std::ferror(stream) != 0)
        return false;
    return fsync(fileno(stream)) == 0;
}

bool ReplaceFile(const std::string& from, const std::string& to)
{
    if (std::rename(from.c_str(), to.c_str()) != 0)
        return false;
    // The new name is on disk only once the folder's entry is: sync the folder. A
    // folder that cannot be opened or synced (some file systems refuse) leaves the
    // rename done all the same.
    const std::string::size_type slash = to.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : to.substr(0, slash);
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0)
    {
        fsync(descriptor);
        close(descriptor);
    }
    return true;
}

void RemoveFile(const std::string& path)
{
    unlink(path.c_str());
}
} // namespace platform
