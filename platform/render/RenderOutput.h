#pragma once

namespace platform
{
// Writes a line of the render devices' own diagnostics to the debugger output.
void RenderDiagnostic(const char* text);
// The same for a failure, with the reason the system gave for it (DebugOutputFailure):
// one line, the line feed added.
void RenderFailure(const char* text, const char* reason);
// True when the environment says the window counts as having the input focus
// (TARNIX_ASSUME_FOREGROUND=1), as in automated runs without a window manager.
bool AssumeForeground();
// Pacing of presents unless TARNIX_RENDER_PACING is "0".
bool DefaultPacing();
} // namespace platform
