#include "engine/core/GameException.h"

#include "engine/core/FormatCut.h"
#include "engine/core/GameLog.h"
#include "platform/system/DebugOutput.h"
#include "platform/system/MessageBox.h"

#include <atomic>

namespace
{
std::atomic<FatalReleaseHook> g_releaseHook{nullptr};
} // namespace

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
    g_releaseHook.store(hook);
}

void GameFatal(const char* file, int line, const char* text)
{
    if (FatalReleaseHook hook = g_releaseHook.load())
        hook();
    throw QTRGameException(file, line, text);
}

void GameFatal(const char* file, int line, const std::string& text)
{
    GameFatal(file, line, text.c_str());
}
