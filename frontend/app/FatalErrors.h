#pragma once

#include <functional>

// Runs one stage of the program. A fatal error that leaves it (the game's own exception,
// out of memory, or any other standard exception) first runs release, when one is
// given, so that the display and the devices are let go and the settings saved, and is
// then reported as the game's own exception is: log, debugger output and message box.
// Never lets an exception through. True when the stage ended normally.
bool RunReportingFatalErrors(const std::function<void()>& stage, const std::function<void()>& release = {});
