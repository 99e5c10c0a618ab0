#include "platform/window/SdlMessageBox.h"

#include "platform/system/DebugOutput.h"
#include "platform/system/MessageBox.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace platform
{
namespace
{
void ShowSdlMessageBox(const char* title, const char* text)
{
    const char* mode = std::getenv("TARNIX_MESSAGEBOX");
    if (mode != nullptr && std::strcmp(mode, "stderr") == 0)
    {
        WriteMessageToStderr(title, text);
        return;
    }
    // Works before SDL is started and without a window; fails without a display.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, text, nullptr) != 0)
    {
        DebugOutputFailure("Message box: SDL could not show it; the text follows", SDL_GetError());
        WriteMessageToStderr(title, text);
    }
}
} // namespace

void InstallSdlMessageBox()
{
    SetMessageBoxHandler(&ShowSdlMessageBox);
}
} // namespace platform
