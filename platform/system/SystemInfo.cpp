/*
 * Reads the kernel release, distribution name and memory figures of a Linux machine.
 * LinuxSystemInfo does the system calls and file reading and hands the text to ParseOsReleaseName
 * and ParseMemInfo, which open nothing themselves and so work on any text. A file that cannot be
 * opened becomes an empty string, in which the parsers find no entry, so the failure reaches the
 * caller as an empty name or false.
 */
#include "platform/system/SystemInfo.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <sys/utsname.h>

namespace platform
{
namespace
{
std::string ReadWholeFile(const char* path, size_t limit)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::string text;
    char buffer[4096];
    // The last block is usually short: read() then fails, but gcount() still tells how many bytes
    // came, so they are kept and the next round ends the loop. Files under /proc report no useful
    // size, hence reading until nothing comes.
    while (text.size() < limit && in.read(buffer, sizeof buffer).gcount() > 0)
        text.append(buffer, static_cast<size_t>(in.gcount()));
    // Whole blocks are appended, so the text can overshoot a limit that is no multiple of 4096.
    if (text.size() > limit)
        text.resize(limit);
    return text;
}

uint64_t SaturatingAdd(uint64_t a, uint64_t b)
{
    // Compares before adding, because the unsigned sum itself would wrap round to a small number.
    return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max() : a + b;
}

// The number after "Key:" on a line of /proc/meminfo, in bytes (the file counts kB).
bool MemInfoValue(const std::string& text, const char* key, uint64_t& bytes)
{
    const std::string wanted = std::string(key) + ":";
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        // The key must stand at the start of the line and be followed by its colon, so a longer
        // key with the same beginning does not match. The first matching line decides.
        if (text.compare(start, wanted.size(), wanted) == 0)
        {
            size_t i = start + wanted.size();
            while (i < end && (text[i] == ' ' || text[i] == '\t'))
                ++i;
            if (i == end || text[i] < '0' || text[i] > '9')
                return false;
            uint64_t kilobytes = 0;
            // The largest kB count whose byte value still fits in 64 bits, so the multiplication
            // below cannot wrap. A number that would pass it sticks there however many digits
            // follow; an ordinary 16384 becomes 16777216 bytes.
            constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max() / 1024;
            for (; i < end && text[i] >= '0' && text[i] <= '9'; ++i)
            {
                const uint64_t digit = static_cast<uint64_t>(text[i] - '0');
                kilobytes = kilobytes > (kMax - digit) / 10 ? kMax : kilobytes * 10 + digit;
            }
            bytes = kilobytes * 1024;
            return true;
        }
        start = end + 1;
    }
    return false;
}

// An os-release value: quoted with " or ' (a backslash in double quotes takes the next
// character as it is), or bare.
std::string Unquote(const std::string& value)
{
    if (value.empty() || (value[0] != '"' && value[0] != '\''))
        return value;
    const char quote = value[0];
    std::string text;
    for (size_t i = 1; i < value.size() && value[i] != quote; ++i)
    {
        // Stepping over the backslash here hides an escaped quote from the loop's end test: "a\"b"
        // gives a"b. A backslash that is the very last character is kept.
        if (quote == '"' && value[i] == '\\' && i + 1 < value.size())
            ++i;
        text.push_back(value[i]);
    }
    return text;
}

class LinuxSystemInfo final : public ISystemInfo
{
public:
    std::string KernelRelease() const override
    {
        utsname names{};
        if (uname(&names) != 0)
            return {};
        return names.release;
    }

    std::string DistributionName() const override
    {
        std::string text = ReadWholeFile("/etc/os-release", kOsReleaseLimit);
        if (text.empty())
            text = ReadWholeFile("/usr/lib/os-release", kOsReleaseLimit);
        return ParseOsReleaseName(text);
    }

    bool ReadMemoryStatus(MemoryStatus& status) const override
    {
        return ParseMemInfo(ReadWholeFile("/proc/meminfo", kMemInfoLimit), status);
    }

private:
    static constexpr size_t kOsReleaseLimit = 64 * 1024;
    static constexpr size_t kMemInfoLimit = 64 * 1024;
};
} // namespace

const ISystemInfo& LocalSystemInfo()
{
    static const LinuxSystemInfo info;
    return info;
}

bool ParseMemInfo(const std::string& text, MemoryStatus& status)
{
    uint64_t total = 0;
    if (!MemInfoValue(text, "MemTotal", total))
        return false;
    uint64_t available = 0;
    if (!MemInfoValue(text, "MemAvailable", available))
        MemInfoValue(text, "MemFree", available);
    // Swap entries that are missing leave zeros, which makes the virtual figures equal the
    // physical ones.
    uint64_t swapTotal = 0;
    uint64_t swapFree = 0;
    MemInfoValue(text, "SwapTotal", swapTotal);
    MemInfoValue(text, "SwapFree", swapFree);
    status.totalPhysical = total;
    status.freePhysical = available;
    status.totalVirtual = SaturatingAdd(total, swapTotal);
    status.freeVirtual = SaturatingAdd(available, swapFree);
    return true;
}

std::string ParseOsReleaseName(const std::string& text)
{
    std::string pretty;
    std::string name;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        // rfind from position 0 matches only at the start of the line, and 12 and 5 are the prefix
        // lengths. When a key is repeated, its last line wins.
        if (line.rfind("PRETTY_NAME=", 0) == 0)
            pretty = Unquote(line.substr(12));
        else if (line.rfind("NAME=", 0) == 0)
            name = Unquote(line.substr(5));
        start = end + 1;
    }
    return pretty.empty() ? name : pretty;
}
} // namespace platform
