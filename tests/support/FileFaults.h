#pragma once

#include <cstdint>

namespace testsupport
{
// Real write failures for tests of savers. While it lives, no file of this process can
// grow past maxBytes: a write beyond fails as on a full disk (the signal the system
// would send is ignored, so the failure arrives as an error). The old limit and signal
// action come back when it goes. One at a time.
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit(uint64_t maxBytes);
    ~ScopedFileSizeLimit();
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    uint64_t m_oldSoftLimit = 0;
    void* m_oldAction = nullptr; // struct sigaction
};

// True when the process runs with the rights of the super-user, for whom missing
// write permission stops nothing.
bool RunningAsRoot();
} // namespace testsupport
