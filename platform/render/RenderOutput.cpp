#include "platform/render/RenderOutput.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform
{
void RenderDiagnostic(const char* text)
{
    std::fputs(text, stderr);
}

bool AssumeForeground()
{
    const char* value = std::getenv("TARNIX_ASSUME_FOREGROUND");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

bool DefaultPacing()
{
    const char* value = std::getenv("TARNIX_RENDER_PACING");
    return value == nullptr || std::strcmp(value, "0") != 0;
}
} // namespace platform
