#pragma once

#include <string>

// The one exception of the system: every fatal error is thrown as this, by value,
// through GAME_FATAL, and reported by the entry point.
class QTRGameException
{
public:
    // file: source name without extension ("GraphicsLayer"); a null text gives
    // "Unspecified Error!".
    QTRGameException(const char* file, int line, const char* text);

    // Formats "Exception Occured!\nFile: %s\nLine: %d\nDescription: '%s'\n" into a
    // buffer of kFormatBufferSize (256) characters, cut if it does not fit.
    void GetText(char* buffer) const;
    // The text to the debugger output (followed by "\r\n") and to the log, then a
    // message box titled "Game Exception". boxType is the kind of box (only OK exists).
    void Report(int boxType) const;

    const std::string& GetFile() const { return m_file; }
    int GetLine() const { return m_line; }
    const std::string& GetDescription() const { return m_description; }

private:
    std::string m_file;
    int m_line;
    std::string m_description;
};

// The box type Report takes: a plain box with an OK button.
inline constexpr int kMessageBoxOk = 0;

// Raises a fatal error: runs the release step registered by the application object
// (so that the display and the devices are let go before anything is shown), then
// throws QTRGameException. Programs without an application object register none. The
// release step runs only on the thread that registered it (the main thread): another
// thread that fails hands its exception to the main thread, which raises it again.
[[noreturn]] void GameFatal(const char* file, int line, const char* text);
[[noreturn]] void GameFatal(const char* file, int line, const std::string& text);

using FatalReleaseHook = void (*)();
// The application object registers its release step here while it exists, from the
// main thread.
void SetFatalReleaseHook(FatalReleaseHook hook);

#define GAME_FATAL(file, line, text) ::GameFatal((file), (line), (text))
