#pragma once

namespace platform
{
// Makes ShowMessageBox use SDL's message box. Without a display, or when the
// environment variable TARNIX_MESSAGEBOX is "stderr", the text goes to the standard
// error stream instead, so an unattended run never waits for a click.
void InstallSdlMessageBox();
} // namespace platform
