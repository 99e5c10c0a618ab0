/*
 * Writes text to stderr and flushes at once; a failure is first joined into one string, so its
 * line goes out in a single fwrite.
 */
#include "platform/system/DebugOutput.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace platform
{
void DebugOutput(const char* text)
{
    if (text == nullptr)
        return;
    std::fwrite(text, 1, std::strlen(text), stderr);
    std::fflush(stderr);
}

void DebugOutputFailure(const char* text, const char* reason)
{
    std::string line = text != nullptr ? text : "";
    if (reason != nullptr && reason[0] != '\0')
        line.append(": ").append(reason);
    line += '\n';
    DebugOutput(line.c_str());
}
} // namespace platform
