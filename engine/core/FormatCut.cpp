/*
 * Formats text into a fixed-size buffer and, when the text is too long, overwrites its end with
 * the caller's tail.
 */
#include "engine/core/FormatCut.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

void FormatCut(char* buffer, const char* tail, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int length = std::vsnprintf(buffer, kFormatBufferSize, format, args);
    va_end(args);
    if (length < 0)
    {
        buffer[0] = '\0';
        return;
    }
    if (static_cast<size_t>(length) >= kFormatBufferSize)
    {
        // A two-character tail goes to indexes 253 and 254 and its null to 255; a tail of 256 or
        // more characters is not written.
        size_t tailLength = std::strlen(tail);
        if (tailLength < kFormatBufferSize)
            std::memcpy(buffer + kFormatBufferSize - 1 - tailLength, tail, tailLength + 1);
    }
}
