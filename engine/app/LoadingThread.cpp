#include "engine/app/LoadingThread.h"

#include "engine/core/GameException.h"
#include "engine/core/GameLog.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace
{
// The source line of the loading thread's own fatal errors.
constexpr int kFatalLine = 60;
constexpr auto kRepeatPause = std::chrono::milliseconds(25);

struct LoadingState
{
    std::atomic<uint8_t> finished{0};
    std::atomic<uint8_t> stop{0};
    // The worker of the last load, with its own copies of the callback and argument.
    std::thread worker;

    std::mutex failureMutex;
    std::exception_ptr failure;

    ~LoadingState()
    {
        // A load still running when the program ends is left to the end of the process.
        if (worker.joinable())
            worker.detach();
    }
};

LoadingState& State()
{
    static LoadingState state;
    return state;
}

int CurrentThreadId()
{
    return static_cast<int>(gettid());
}

// Runs the callback; false, with the error kept for the main thread, when it threw.
bool RunCallback(LoadingCallback callback, void* argument)
{
    try
    {
        callback(argument);
        return true;
    }
    catch (...)
    {
        LoadingState& state = State();
        std::lock_guard lock(state.failureMutex);
        state.failure = std::current_exception();
        return false;
    }
}

void OnceProcedure(LoadingCallback callback, void* argument)
{
    LogLinef("Loading Thread Started(%d)\n", CurrentThreadId());
    RunCallback(callback, argument);
    State().finished.store(1, std::memory_order_release);
    LogLinef("Loading Thread Finished(%d)\n", CurrentThreadId());
}

void RepeatingProcedure(LoadingCallback callback, void* argument)
{
    LoadingState& state = State();
    while (state.stop.load(std::memory_order_acquire) == 0)
    {
        if (!RunCallback(callback, argument))
            break;
        std::this_thread::sleep_for(kRepeatPause);
    }
    state.finished.store(1, std::memory_order_release);
}

// Waits for the previous worker, stopping it if it repeats.
void EndWorker(LoadingState& state)
{
    if (!state.worker.joinable())
        return;
    state.stop.store(1, std::memory_order_release);
    state.worker.join();
}

// Raises the worker's error on this (the main) thread as the game exception.
[[noreturn]] void RaiseFailure(const std::exception_ptr& failure)
{
    try
    {
        std::rethrow_exception(failure);
    }
    catch (const QTRGameException& exception)
    {
        GameFatal(exception.GetFile().c_str(), exception.GetLine(), exception.GetDescription());
    }
    catch (const std::exception& exception)
    {
        GameFatal("LoadingThread", kFatalLine, exception.what());
    }
    catch (...)
    {
        GameFatal("LoadingThread", kFatalLine, nullptr);
    }
}
} // namespace

void ResetLoadingThread()
{
    LoadingState& state = State();
    EndWorker(state);
    state.finished.store(0);
    state.stop.store(0);
    std::lock_guard lock(state.failureMutex);
    state.failure = nullptr;
}

void StartLoadingThread(uint8_t mode, LoadingCallback callback, void* argument)
{
    LoadingState& state = State();
    EndWorker(state);
    state.finished.store(0, std::memory_order_release);
    state.stop.store(0, std::memory_order_release);
    {
        std::lock_guard lock(state.failureMutex);
        state.failure = nullptr;
    }
    try
    {
        state.worker =
            std::thread(mode == kLoadingRepeat ? &RepeatingProcedure : &OnceProcedure, callback, argument);
    }
    catch (const std::system_error&)
    {
        // Nothing would ever raise the finished flag the caller waits for.
        GAME_FATAL("LoadingThread", kFatalLine, "Could not start the loading thread!");
    }
}

bool IsLoadingThreadFinished()
{
    LoadingState& state = State();
    if (state.finished.load(std::memory_order_acquire) == 0)
        return false;
    // The worker has nothing left to do but end (a once worker writes its last log line).
    if (state.worker.joinable())
        state.worker.join();
    std::exception_ptr failure;
    {
        std::lock_guard lock(state.failureMutex);
        failure.swap(state.failure);
    }
    if (failure)
        RaiseFailure(failure);
    return true;
}

void StopLoadingThread()
{
    State().stop.store(1, std::memory_order_release);
}
