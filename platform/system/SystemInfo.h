#pragma once

#include <cstdint>
#include <string>

namespace platform
{
// The machine's memory in bytes. Virtual memory is what the system can back with its
// main memory and its swap space together: a 64-bit process's own address space is
// no useful figure.
struct MemoryStatus
{
    uint64_t totalPhysical = 0;
    uint64_t freePhysical = 0; // available to programs without swapping
    uint64_t totalVirtual = 0;
    uint64_t freeVirtual = 0;
};

// What the start-up report tells about the machine. Any thread.
class ISystemInfo
{
public:
    virtual ~ISystemInfo() = default;

    // The kernel's release ("6.1.0-18-amd64"); empty when it cannot be told.
    virtual std::string KernelRelease() const = 0;
    // The distribution's own name ("Debian GNU/Linux 12 (bookworm)"); empty when the
    // system does not say.
    virtual std::string DistributionName() const = 0;
    // False, leaving status alone, when the figures cannot be read.
    virtual bool ReadMemoryStatus(MemoryStatus& status) const = 0;
};

// The running machine: uname, /etc/os-release (else /usr/lib/os-release) and
// /proc/meminfo.
const ISystemInfo& LocalSystemInfo();

// The figures of a /proc/meminfo text; false when it has no MemTotal. Free memory is
// MemAvailable (MemFree on kernels without it); a value that does not fit is cut to
// the largest one.
bool ParseMemInfo(const std::string& text, MemoryStatus& status);
// PRETTY_NAME of an os-release text, unquoted (NAME when there is none; empty when
// there is neither).
std::string ParseOsReleaseName(const std::string& text);
} // namespace platform
