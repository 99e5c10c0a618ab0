#include "engine/core/GameLog.h"

#include "platform/system/DebugOutput.h"
#include "platform/system/RegularFile.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
std::atomic<CGameLog*> g_pLog{nullptr};
std::atomic<FILE*> g_pLogStream{nullptr};
} // namespace

CGameLog::CGameLog(const char* path)
{
    // "e": the game's log must not leak into the movie player it starts. A FIFO in its
    // place would hold up the start for ever: the log is then only the debugger output.
    m_pStream = path != nullptr ? platform::OpenRegularFile(path, "we") : nullptr;
    g_pLogStream.store(static_cast<FILE*>(m_pStream));
    g_pLog.store(this);
}

CGameLog::~CGameLog()
{
    CGameLog* self = this;
    if (g_pLog.compare_exchange_strong(self, nullptr))
        g_pLogStream.store(nullptr);
    if (m_pStream != nullptr)
        std::fclose(static_cast<FILE*>(m_pStream));
}

void CGameLog::Write(const char* text)
{
    FILE* stream = g_pLogStream.load();
    if (stream == nullptr || text == nullptr)
        return;
    std::fwrite(text, 1, std::strlen(text), stream);
    std::fflush(stream);
}

void LogLine(const char* text)
{
    platform::DebugOutput(text);
    CGameLog::Write(text);
}

void LogLinef(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length >= 0)
    {
        std::string text(static_cast<size_t>(length), '\0');
        std::vsnprintf(text.data(), text.size() + 1, format, args);
        LogLine(text.c_str());
    }
    va_end(args);
}
