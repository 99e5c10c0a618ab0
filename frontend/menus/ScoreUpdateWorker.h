#pragma once

#include "frontend/menus/ScoreExchange.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// Runs one score exchange at a time on a thread of its own. The thread works on copies
// of what it was given and only computes; its result waits here until the main thread
// takes it, so the menus and the settings record are only ever changed on the main
// thread. Stopping (also the destructor) raises the exchange's cancel flag and joins the
// thread, which ends within about a second.
class CScoreUpdateWorker
{
public:
    CScoreUpdateWorker() = default;
    ~CScoreUpdateWorker();
    CScoreUpdateWorker(const CScoreUpdateWorker&) = delete;
    CScoreUpdateWorker& operator=(const CScoreUpdateWorker&) = delete;

    // Starts an update of local against the server of settings; false (nothing started)
    // while one runs or its result has not been taken.
    bool Start(const CHighScoreTable& local, const CNetSettings& settings, const std::string& today);
    // Started and its result not yet taken.
    bool IsRunning() const { return m_thread.joinable(); }
    // The result once the thread has finished (it is joined here); nothing before.
    std::optional<CScoreUpdateResult> TakeResult();
    // Ends the update under way and drops its result; nothing when none runs.
    void Stop();

private:
    std::atomic<bool> m_cancel{false};
    std::mutex m_mutex;
    std::optional<CScoreUpdateResult> m_result; // guarded by m_mutex
    std::thread m_thread;
};
