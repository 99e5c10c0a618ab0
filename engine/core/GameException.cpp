/*
 * Raises, formats and reports fatal errors. GameFatal first runs the registered release hook, if
 * the calling thread is the one that registered it, and then throws; the catcher can call Report
 * to send the text to the debugger, the log and a message box.
 */
#include "engine/core/GameException.h"

#include "engine/core/FormatCut.h"
#include "engine/core/GameLog.h"
#include "platform/system/DebugOutput.h"
#include "platform/system/MessageBox.h"

#include <mutex>
#include <thread>

namespace
{
// Guards the hook and its thread id as a pair.
std::mutex g_releaseMutex;
FatalReleaseHook g_releaseHook = nullptr;
std::thread::id g_releaseThread;
} // namespace

// Null pointers are replaced because building a std::string from null is undefined.
QTRGameException::QTRGameException(const char* file, int line, const char* text)
    : m_file(file != nullptr ? file : ""), m_line(line),
      m_description(text != nullptr ? text : "Unspecified Error!")
{
}

void QTRGameException::GetText(char* buffer) const
{
    FormatCut(buffer, "'\n", "Exception Occured!\nFile: %s\nLine: %d\nDescription: '%s'\n", m_file.c_str(),
              m_line, m_description.c_str());
}

void QTRGameException::Report(int boxType) const
{
    (void)boxType; // an OK box is the only kind there is
    char text[kFormatBufferSize];
    GetText(text);
    platform::DebugOutput(text);
    platform::DebugOutput("\r\n");
    CGameLog::Write(text);
    platform::ShowMessageBox("Game Exception", text);
}

void SetFatalReleaseHook(FatalReleaseHook hook)
{
    std::lock_guard lock(g_releaseMutex);
    g_releaseHook = hook;
    g_releaseThread = std::this_thread::get_id();
}

void GameFatal(const char* file, int line, const char* text)
{
    // The hook is copied under the lock and called after it is let go, so a hook that calls
    // SetFatalReleaseHook does not deadlock.
    FatalReleaseHook hook = nullptr;
    {
        std::lock_guard lock(g_releaseMutex);
        if (g_releaseThread == std::this_thread::get_id())
            hook = g_releaseHook;
    }
    if (hook != nullptr)
        hook();
    throw QTRGameException(file, line, text);
}

void GameFatal(const char* file, int line, const std::string& text)
{
    // The exception copies the characters before the throw unwinds the caller's string.
    GameFatal(file, line, text.c_str());
}
