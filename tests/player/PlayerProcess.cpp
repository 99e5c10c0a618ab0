#include "tests/player/PlayerProcess.h"

#include "tests/support/TempDir.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

namespace playertest
{
namespace
{
// The start of the player's status line, written from the first frame on.
constexpr const char* kStatusLine = "   Playing: ";
} // namespace

PlayerRun RunPlayer(const std::string& folder, const std::vector<std::string>& args,
                    const std::vector<std::pair<std::string, std::string>>& env, int interruptAfterMs,
                    double timeoutSeconds, int interruptSignal)
{
    const std::string outPath = folder + "/player-out.txt";
    const std::string errPath = folder + "/player-err.txt";
    std::vector<std::string> argv = {"MVNPlayer"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> argp;
    for (std::string& a : argv)
        argp.push_back(a.data());
    argp.push_back(nullptr);

    // The player works in its own folder, so it runs from the folder of the files it is
    // given: a link to the built program is placed there (a copy where links fail).
    const std::string program = folder + "/MVNPlayer";
    std::error_code error;
    if (!std::filesystem::exists(program, error))
    {
        std::filesystem::create_hard_link(MVNPLAYER_PATH, program, error);
        if (error)
            std::filesystem::copy_file(MVNPLAYER_PATH, program, error);
    }

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0)
    {
        if (chdir(folder.c_str()) != 0)
            _exit(127);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
        for (const auto& [name, value] : env)
        {
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        const int out = open(outPath.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
        const int err = open(errPath.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            _exit(127);
        execv(program.c_str(), argp.data());
        _exit(127);
    }

    PlayerRun run;
    if (pid < 0)
        return run;
    const auto now = [&]
    { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    // When the error stream was seen to grow first and last (-1: not yet).
    off_t errSize = 0;
    double firstError = -1.0;
    double lastError = -1.0;
    const auto watchErrors = [&](double elapsed)
    {
        struct stat st;
        if (stat(errPath.c_str(), &st) != 0 || st.st_size == errSize)
            return false;
        errSize = st.st_size;
        if (firstError < 0.0)
            firstError = elapsed;
        lastError = elapsed;
        return true;
    };
    bool playing = false;
    bool interrupted = false;
    int status = 0;
    for (;;)
    {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        const double elapsed = now();
        if (watchErrors(elapsed) && !playing &&
            testsupport::TempDir::ReadAll(errPath).find(kStatusLine) != std::string::npos)
        {
            // The playback loop never sleeps: it yields to the other tests running beside it.
            // (The process id names the main thread, the one that runs the loop.)
            setpriority(PRIO_PROCESS, static_cast<id_t>(pid), 10);
            playing = true;
        }
        if (playing && !interrupted && interruptAfterMs >= 0 && elapsed * 1000.0 >= interruptAfterMs)
        {
            kill(pid, interruptSignal);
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
    run.seconds = now();
    watchErrors(run.seconds);
    run.afterFirstError = run.seconds - std::max(firstError, 0.0);
    run.afterLastError = run.seconds - std::max(lastError, 0.0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = testsupport::TempDir::ReadAll(outPath);
    run.err = testsupport::TempDir::ReadAll(errPath);
    return run;
}
} // namespace playertest
