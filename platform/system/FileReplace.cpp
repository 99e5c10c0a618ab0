#include "platform/system/FileReplace.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace platform
{
std::string TempPathBeside(const std::string& path)
{
    static std::atomic<unsigned> count{0};
    return path + "." + std::to_string(static_cast<long>(getpid())) + "." + std::to_string(++count) + ".tmp";
}

namespace
{
// The process id of a temporary name "<pid>.<count>.tmp" (what follows the target's
// name and its dot); 0 when the name is not one.
long TempOwner(const std::string& rest)
{
    size_t at = 0;
    const auto digits = [&]
    {
        const size_t start = at;
        while (at < rest.size() && rest[at] >= '0' && rest[at] <= '9' && at - start < 12)
            ++at;
        return at > start;
    };
    if (!digits())
        return 0;
    const long pid = std::stol(rest.substr(0, at));
    if (at >= rest.size() || rest[at] != '.')
        return 0;
    ++at;
    if (!digits() || rest.compare(at, std::string::npos, ".tmp") != 0)
        return 0;
    return pid;
}

bool ProcessRuns(long pid)
{
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}
} // namespace

void RemoveStaleTempFiles(const std::string& path)
{
    const std::string::size_type slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".";
    DIR* listing = opendir(folder.c_str());
    if (listing == nullptr)
        return;
    while (const dirent* entry = readdir(listing))
    {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const long owner = TempOwner(name.substr(prefix.size()));
        if (owner > 0 && owner != static_cast<long>(getpid()) && !ProcessRuns(owner))
            unlink((folder + "/" + name).c_str());
    }
    closedir(listing);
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
