#pragma once

#include <cstdint>

// A long load (a level, a block of the attract-mode recording) runs on a worker thread
// while the main thread keeps pumping messages and drawing a loading screen, polling
// IsLoadingThreadFinished. One load at a time; the state is process-wide. Every
// function here is for the main thread; the callback runs on the worker.
//
// A fatal error in the callback does not release anything on the worker: the worker
// keeps the exception, raises its finished flag, and IsLoadingThreadFinished raises the
// same game exception on the main thread (through the application's release step).

// Modes of a load: the callback once, or again every 25 ms until StopLoadingThread.
inline constexpr uint8_t kLoadingOnce = 0;
inline constexpr uint8_t kLoadingRepeat = 1;

using LoadingCallback = void (*)(void* argument);

// No load: mode, finished and stop 0, no callback. Waits for the worker of the previous
// load to end first (a repeating one is stopped).
void ResetLoadingThread();
// Starts the worker on callback(argument) and returns at once; the finished flag is
// lowered before the worker runs. Fatal when the thread cannot be started.
void StartLoadingThread(uint8_t mode, LoadingCallback callback, void* argument);
// The finished flag. Once it is up: if the callback failed, raises its error here.
bool IsLoadingThreadFinished();
// Asks a repeating worker to end after its current round.
void StopLoadingThread();

// The callers' way to reset: an object on their stack before they start a load.
class CLoadingThread
{
public:
    CLoadingThread() { ResetLoadingThread(); }
};
