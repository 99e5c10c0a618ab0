#include "platform/system/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{
namespace
{
// The open flags of an fopen mode; -1 for a mode fopen would refuse too.
int OpenFlags(const char* mode)
{
    int flags = 0;
    switch (mode[0])
    {
    case 'r':
        flags = O_RDONLY;
        break;
    case 'w':
        flags = O_WRONLY | O_CREAT | O_TRUNC;
        break;
    case 'a':
        flags = O_WRONLY | O_CREAT | O_APPEND;
        break;
    default:
        return -1;
    }
    if (std::strchr(mode, '+') != nullptr)
        flags = (flags & ~O_WRONLY) | O_RDWR;
    if (std::strchr(mode, 'x') != nullptr)
        flags |= O_EXCL;
    return flags;
}

// The mode for fdopen: the same without the letters that only open itself knows.
std::string StreamMode(const char* mode)
{
    std::string result;
    for (const char* c = mode; *c != '\0'; ++c)
    {
        if (*c != 'x' && *c != 'e')
            result += *c;
    }
    return result;
}
} // namespace

std::FILE* OpenRegularFile(const std::string& path, const char* mode, bool* notRegular)
{
    if (notRegular != nullptr)
        *notRegular = false;
    const int flags = mode != nullptr ? OpenFlags(mode) : -1;
    if (flags < 0)
    {
        errno = EINVAL;
        return nullptr;
    }
    // Not blocking, so that a FIFO answers at once; the stream is made blocking again.
    const int descriptor = open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (descriptor < 0)
    {
        // A folder cannot be opened for writing, and a FIFO without a reader refuses one.
        if (notRegular != nullptr && (errno == EISDIR || errno == ENXIO))
            *notRegular = true;
        return nullptr;
    }
    struct stat info;
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode))
    {
        if (notRegular != nullptr)
            *notRegular = true;
        close(descriptor);
        errno = EINVAL;
        return nullptr;
    }
    const int statusFlags = fcntl(descriptor, F_GETFL);
    if (statusFlags < 0 || fcntl(descriptor, F_SETFL, statusFlags & ~O_NONBLOCK) != 0)
    {
        close(descriptor);
        return nullptr;
    }
    std::FILE* stream = fdopen(descriptor, StreamMode(mode).c_str());
    if (stream == nullptr)
        close(descriptor);
    return stream;
}
} // namespace platform
