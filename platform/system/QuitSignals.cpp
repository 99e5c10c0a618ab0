#include "platform/system/QuitSignals.h"

#include <csignal>
#include <initializer_list>
#include <signal.h>

namespace platform
{
namespace
{
volatile std::sig_atomic_t g_quitSignalled = 0;

void OnQuitSignal(int)
{
    g_quitSignalled = 1;
}
} // namespace

void InstallQuitSignals()
{
    struct sigaction action = {};
    action.sa_handler = &OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted reads and writes go on as if nothing happened; the waits that must see
    // the flag at once (poll) end early all the same.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

bool QuitSignalled()
{
    return g_quitSignalled != 0;
}

void ClearQuitSignal()
{
    g_quitSignalled = 0;
}
} // namespace platform
