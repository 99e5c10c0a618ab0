/*
 * Passes render diagnostics on to the debugger output and answers two yes-or-no settings.
 */
#include "platform/render/RenderOutput.h"

#include "platform/system/DebugOutput.h"
#include "platform/window/Window.h"

#include <cstdlib>
#include <cstring>

namespace platform
{
void RenderDiagnostic(const char* text)
{
    DebugOutput(text);
}

void RenderFailure(const char* text, const char* reason)
{
    DebugOutputFailure(text, reason);
}

bool AssumeForeground()
{
    return ForegroundAssumed();
}

bool DefaultPacing()
{
    // Only the exact text "0" turns pacing off; unset, empty or "00" leaves it on.
    const char* value = std::getenv("TARNIX_RENDER_PACING");
    return value == nullptr || std::strcmp(value, "0") != 0;
}
} // namespace platform
