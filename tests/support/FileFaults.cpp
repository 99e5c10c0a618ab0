/*
 * Makes file writes fail for real by lowering the process's own size limit for the life of an
 * object, and tells whether the process is root.
 */
#include "tests/support/FileFaults.h"

#include <csignal>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>

namespace testsupport
{
ScopedFileSizeLimit::ScopedFileSizeLimit(uint64_t maxBytes)
{
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
        throw std::runtime_error("getrlimit failed");
    m_oldSoftLimit = limit.rlim_cur;
    auto* old = new struct sigaction();
    struct sigaction ignore
    {
    };
    // Ignored before the limit drops, since SIGXFSZ ends the process by default.
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, old);
    m_oldAction = old;
    // The hard limit stays, so the destructor may raise the soft one again.
    limit.rlim_cur = static_cast<rlim_t>(maxBytes);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        throw std::runtime_error("setrlimit failed");
}

ScopedFileSizeLimit::~ScopedFileSizeLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(m_oldSoftLimit);
    setrlimit(RLIMIT_FSIZE, &limit);
    auto* old = static_cast<struct sigaction*>(m_oldAction);
    sigaction(SIGXFSZ, old, nullptr);
    delete old;
}

bool RunningAsRoot()
{
    return geteuid() == 0;
}
} // namespace testsupport
