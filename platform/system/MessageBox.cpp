/*
 * Passes a message to the handler held in one atomic pointer, or to stderr while none is set.
 */
#include "platform/system/MessageBox.h"

#include <atomic>
#include <cstdio>

namespace platform
{
namespace
{
std::atomic<MessageBoxHandler> g_handler{nullptr};
} // namespace

void WriteMessageToStderr(const char* title, const char* text)
{
    std::fprintf(stderr, "%s: %s\n", title != nullptr ? title : "", text != nullptr ? text : "");
    std::fflush(stderr);
}

void SetMessageBoxHandler(MessageBoxHandler handler)
{
    g_handler.store(handler);
}

void ShowMessageBox(const char* title, const char* text)
{
    // Loaded once, so a concurrent SetMessageBoxHandler(nullptr) cannot clear the pointer between
    // the test and the call.
    MessageBoxHandler handler = g_handler.load();
    if (handler != nullptr)
        handler(title, text);
    else
        WriteMessageToStderr(title, text);
}
} // namespace platform
