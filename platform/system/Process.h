#pragma once

#include <string>
#include <vector>

namespace platform
{
// The folder of the running program's executable, with a trailing slash; "./" when
// it cannot be told.
std::string ExecutableFolder();

// Makes the executable's folder the working folder, as a Windows shortcut starts a
// program in its own folder: data, log and settings beside the program are then found
// from wherever it was launched. False (and the working folder unchanged) when the
// folder cannot be told or entered.
bool EnterExecutableFolder();

// Starts the program at path (no shell, no search of PATH) with the argument vector
// args (args[0] is the program's name for itself), the caller's environment and
// working folder, and none of the caller's descriptors but the standard three; then
// waits for it to end, without a time limit. A close request signal (see QuitSignals.h)
// that arrives during the wait is passed on to the program as SIGTERM, and the wait goes
// on until the program has ended (it is killed when it does not end within about five
// seconds), so that it never runs on alone. False when it could not be started. The exit
// status is not reported: nobody needs it.
bool RunProgramAndWait(const std::string& path, const std::vector<std::string>& args);

// For a program started by another: it is sent SIGTERM when the thread that started it
// ends, whatever ends it (even a signal no handler can take).
void EndWithParent();
} // namespace platform
