#pragma once

namespace platform
{
// The debugger output of the system: the bytes of text go to the standard error
// stream exactly as given, with nothing added and no formatting applied. Any thread.
void DebugOutput(const char* text);
} // namespace platform
