#pragma once

// The plain-text log. One instance is the process-wide log (the game builds it on
// "GameLog.txt" in the working folder, rewritten at every start); Write reaches it
// from any thread. Each text is written byte for byte, with no formatting and nothing
// added, and flushed at once, so every line is on disk as soon as it is written.
// Without an open log, writes do nothing.
class CGameLog
{
public:
    explicit CGameLog(const char* path);
    CGameLog(const CGameLog&) = delete;
    CGameLog& operator=(const CGameLog&) = delete;
    virtual ~CGameLog();

    static void Write(const char* text);

private:
    void* m_pStream = nullptr; // FILE*, kept opaque to spare every includer <cstdio>
};

// A log line of the system: the same finished text to the debugger output and to the
// log. Texts carry their own line ends.
void LogLine(const char* text);
// LogLine of a formatted text; the format is always one of our literals, never outside text.
void LogLinef(const char* format, ...) __attribute__((format(printf, 1, 2)));
