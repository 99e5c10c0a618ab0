#pragma once

namespace platform
{
// The debugger output of the system: the bytes of text go to the standard error
// stream exactly as given, with nothing added and no formatting applied. Any thread.
void DebugOutput(const char* text);
// A failure as one line of debugger output, "text: reason" and a line feed, with the
// reason the system gave for it; the text alone when it gave none (null or empty).
void DebugOutputFailure(const char* text, const char* reason);
} // namespace platform
