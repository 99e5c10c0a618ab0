// The game program's entry point. The command line is ignored.
#include "engine/core/GameLog.h"
#include "engine/diagnostics/DiagnosticsAndSystemInfo.h"
#include "frontend/app/FatalErrors.h"
#include "frontend/app/IntroMovie.h"
#include "frontend/app/TarnixApplicationManager.h"
#include "platform/system/Process.h"
#include "platform/system/QuitSignals.h"
#include "platform/window/SdlMessageBox.h"

#include <memory>

namespace
{
// The game works in its own folder, as a Windows shortcut starts it there, so that its
// data, log and movie are found wherever it was launched from. The log is the first
// file it opens, before main, so the folder is entered on the way to opening it.
const char* InOwnFolder(const char* fileName)
{
    platform::EnterExecutableFolder();
    return fileName;
}

// The one log of the game, open from before main until after it returns. The movie
// player never opens this file: the game holds it open while the player runs.
CGameLog g_gameLog(InOwnFolder("GameLog.txt"));

constexpr const char* kTitle = "Morvane Studios: Z-Korvath Demo";

void WriteBanner()
{
    for (const char* text :
         {"Z-Korvath Started!\n", "==================\n", kTitle, "\n", "v1.2 demo", "\n\n"})
        LogLine(text);
}
} // namespace

int main()
{
    // First of all, so that SDL keeps these handlers instead of installing its own.
    platform::InstallQuitSignals();
    platform::InstallSdlMessageBox();
    WriteBanner();
    // The application object is large (every screen is a member): it lives on the heap
    // for the whole run instead of the main thread's stack.
    std::unique_ptr<CTarnixApplicationManager> app;
    bool succeeded = RunReportingFatalErrors(
        [&]
        {
            LogSystemInfo();
            app = std::make_unique<CTarnixApplicationManager>(nullptr);
            // No graphics layer exists yet: without a settings file the defaults stand.
            app->LoadSettings();
            // The movie plays before the game's window exists.
            if (!platform::QuitSignalled())
                LaunchIntroMovie(app->m_settings.m_fullScreen);
        });
    // A close request during the movie ends the game before its window opens.
    if (succeeded && !platform::QuitSignalled())
    {
        succeeded = RunReportingFatalErrors(
            [&]
            {
                app->Setup(800, 600, 32, kTitle, false);
                app->Run();
            },
            [&] { app->Release(); });
    }
    // Taking the application object down can fail too; it is reported the same way.
    succeeded = RunReportingFatalErrors([&] { app.reset(); }) && succeeded;
    return succeeded ? 0 : 1;
}
