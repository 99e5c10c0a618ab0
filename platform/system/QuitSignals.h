#pragma once

namespace platform
{
// SIGINT, SIGTERM and SIGHUP as a close request: the signal only sets a flag, which the
// window's message pump turns into a close request and which the wait for a started
// program reads (it ends that program first). Installed once from the main thread at the
// start, before SDL starts, which then keeps these handlers instead of its own. The
// flag, set from a signal handler, is the process's one piece of signal state.
void InstallQuitSignals();

// True once one of the three signals arrived.
bool QuitSignalled();

// For tests: forgets the signals that arrived.
void ClearQuitSignal();
} // namespace platform
