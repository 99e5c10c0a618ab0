#pragma once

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
    double seconds = 0.0;
};

// Runs the movie player in folder with the arguments after its name, SDL 1.2's headless
// video driver and OpenAL's null output (overridable through env), capturing both
// output streams. With interruptAfterMs >= 0 the interrupt signal is sent that long
// after the start. A player still running after timeoutSeconds is killed. The player
// runs at a lower priority, since its playback loop keeps a processor busy.
PlayerRun RunPlayer(const std::string& folder, const std::vector<std::string>& args,
                    const std::vector<std::pair<std::string, std::string>>& env = {},
                    int interruptAfterMs = -1, double timeoutSeconds = 30.0);
} // namespace playertest
