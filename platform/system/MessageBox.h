#pragma once

namespace platform
{
// Shows a message with an OK button and returns when it is dismissed. The default
// handler writes "title: text" to the standard error stream; a program with a display
// installs a graphical one (platform/window). Never blocks an unattended run: the
// graphical handler falls back to the standard error stream without a display or when
// the environment variable TARNIX_MESSAGEBOX is "stderr".
void ShowMessageBox(const char* title, const char* text);

using MessageBoxHandler = void (*)(const char* title, const char* text);
// Installs the handler; nullptr restores the default.
void SetMessageBoxHandler(MessageBoxHandler handler);

// The default handler, for handlers that fall back to it.
void WriteMessageToStderr(const char* title, const char* text);
} // namespace platform
