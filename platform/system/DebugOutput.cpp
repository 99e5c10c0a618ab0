#include "platform/system/DebugOutput.h"

#include <cstdio>
#include <cstring>

namespace platform
{
void DebugOutput(const char* text)
{
    if (text == nullptr)
        return;
    std::fwrite(text, 1, std::strlen(text), stderr);
    std::fflush(stderr);
}
} // namespace platform
