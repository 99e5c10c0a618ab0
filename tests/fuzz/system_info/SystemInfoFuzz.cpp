// Fuzz target for the readers of the system's own description files: the same bytes
// as /proc/meminfo and as os-release.
#include "platform/system/SystemInfo.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    platform::MemoryStatus status;
    if (platform::ParseMemInfo(text, status) && status.totalVirtual < status.totalPhysical)
        std::abort();
    if (platform::ParseOsReleaseName(text).size() > text.size())
        std::abort();
    return 0;
}
