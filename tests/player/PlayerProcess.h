#pragma once

#include <csignal>
#include <string>
#include <utility>
#include <vector>

namespace playertest
{
struct PlayerRun
{
    int exitCode = -1; // -1 when the player was killed
    std::string out;
    std::string err;
    double seconds = 0.0; // from the start of the process to its end
    // From the first and from the last growth of the error stream to the end (from the
    // start when it stays empty): the player's own time apart from a process start-up,
    // which a busy machine can stretch by seconds. The error stream is unbuffered; the
    // output stream is a file, written out at the end.
    double afterFirstError = 0.0;
    double afterLastError = 0.0;
};

// Runs the movie player in folder with the arguments after its name, SDL 1.2's headless
// video driver and OpenAL's null output (overridable through env, where an empty value
// removes the variable), capturing both
// output streams. With interruptAfterMs >= 0 interruptSignal (SIGINT by default) is sent once playback
// has begun (the first status line is out: the player takes the signal from then on),
// and no sooner than interruptAfterMs after the start. A player still running after
// timeoutSeconds is killed. Once its playback loop, which keeps a processor busy, has
// begun, the player's main thread runs at a lower priority; its start-up does not, so
// that a busy machine does not stretch it by seconds.
PlayerRun RunPlayer(const std::string& folder, const std::vector<std::string>& args,
                    const std::vector<std::pair<std::string, std::string>>& env = {},
                    int interruptAfterMs = -1, double timeoutSeconds = 30.0, int interruptSignal = SIGINT);
} // namespace playertest
