#include "tests/player/PlayerProcess.h"

#include "tests/support/TempDir.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace playertest
{
PlayerRun RunPlayer(const std::string& folder, const std::vector<std::string>& args,
                    const std::vector<std::pair<std::string, std::string>>& env, int interruptAfterMs,
                    double timeoutSeconds)
{
    const std::string outPath = folder + "/player-out.txt";
    const std::string errPath = folder + "/player-err.txt";
    std::vector<std::string> argv = {"MVNPlayer"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> argp;
    for (std::string& a : argv)
        argp.push_back(a.data());
    argp.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0)
    {
        if (chdir(folder.c_str()) != 0)
            _exit(127);
        // The playback loop never sleeps: it yields to the other tests running beside it.
        if (nice(10) == -1)
            _exit(127);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
        for (const auto& [name, value] : env)
            setenv(name.c_str(), value.c_str(), 1);
        const int out = open(outPath.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
        const int err = open(errPath.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            _exit(127);
        execv(MVNPLAYER_PATH, argp.data());
        _exit(127);
    }

    PlayerRun run;
    if (pid < 0)
        return run;
    bool interrupted = false;
    int status = 0;
    for (;;)
    {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!interrupted && interruptAfterMs >= 0 && elapsed * 1000.0 >= interruptAfterMs)
        {
            kill(pid, SIGINT);
            interrupted = true;
        }
        if (elapsed > timeoutSeconds)
        {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = testsupport::TempDir::ReadAll(outPath);
    run.err = testsupport::TempDir::ReadAll(errPath);
    return run;
}
} // namespace playertest
