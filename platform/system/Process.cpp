#include "platform/system/Process.h"

#include "platform/system/QuitSignals.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <initializer_list>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform
{
namespace
{
bool Ended(pid_t child)
{
    int status = 0;
    pid_t done = 0;
    do
        done = waitpid(child, &status, WNOHANG);
    while (done < 0 && errno == EINTR);
    return done != 0;
}

// Waits for the child to end. A close request that arrives meanwhile is passed on to
// the child, and the wait goes on until it has ended (outright after about five
// seconds), so that it never outlives us. The three signals are held back outside the
// sleep, so that one arriving just before it still ends it; the sleep's time limit
// covers one taken by another thread.
void WaitEndingOnQuit(pid_t child)
{
    sigset_t quitSignals;
    sigset_t previous;
    sigemptyset(&quitSignals);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&quitSignals, signal);
    pthread_sigmask(SIG_BLOCK, &quitSignals, &previous);
    sigset_t whileAsleep = previous;
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigdelset(&whileAsleep, signal);

    const int handle = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    // Sleeps since the close request was passed on; a child that has not ended after
    // kGraceSleeps is ended outright.
    constexpr int kGraceSleeps = 25;
    int sleepsSincePassedOn = -1;
    while (!Ended(child))
    {
        if (QuitSignalled() && sleepsSincePassedOn < 0)
        {
            kill(child, SIGTERM);
            sleepsSincePassedOn = 0;
        }
        else if (sleepsSincePassedOn >= 0 && ++sleepsSincePassedOn == kGraceSleeps)
        {
            kill(child, SIGKILL);
        }
        pollfd ready{handle, POLLIN, 0};
        const timespec limit{0, 200 * 1000 * 1000};
        ppoll(&ready, handle >= 0 ? 1 : 0, &limit, &whileAsleep);
    }
    if (handle >= 0)
        close(handle);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}
} // namespace

std::string ExecutableFolder()
{
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return "./";
    std::string folder(path, static_cast<size_t>(length));
    size_t slash = folder.rfind('/');
    return slash == std::string::npos ? "./" : folder.substr(0, slash + 1);
}

bool EnterExecutableFolder()
{
    const std::string folder = ExecutableFolder();
    return folder != "./" && chdir(folder.c_str()) == 0;
}

bool RunProgramAndWait(const std::string& path, const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return false;
    // Nothing of ours is inherited: the open log above all, which the child must never write.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t child = 0;
    int result = posix_spawn(&child, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0)
        return false;

    WaitEndingOnQuit(child);
    return true;
}

void EndWithParent()
{
    prctl(PR_SET_PDEATHSIG, SIGTERM);
}
} // namespace platform
