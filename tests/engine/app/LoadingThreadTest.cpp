/*
 * Checks the loading thread from the side of the main thread: StartLoadingThread takes a mode, a
 * callback and a raw argument, the callback works through that pointer on the worker, and the main
 * thread polls IsLoadingThreadFinished. The same poll is where an error of the callback comes out,
 * as a QTRGameException. Each test creates its own CLoadingThread, which the free functions act on
 * without being given it. What the worker writes without atomics is read only after the poll has
 * reported the end.
 */
#include "engine/app/LoadingThread.h"
#include "engine/app/ApplicationManager.h"
#include "engine/core/GameException.h"
#include "platform/window/ScriptedWindow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

// Waits for the finished flag as the callers' loading loops do, 1 ms at a time.
void WaitForLoad()
{
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (!IsLoadingThreadFinished())
    {
        // A fatal assertion leaves only this helper, so after a timeout the calling test carries
        // on with its next statement.
        ASSERT_LT(Clock::now(), deadline) << "the load never finished";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST(LoadingThread, AOnceLoadRunsTheCallbackOnTheWorkerAndRaisesFinished)
{
    struct Load
    {
        std::thread::id ranOn;
        int calls = 0;
    } load;
    CLoadingThread thread;
    EXPECT_FALSE(IsLoadingThreadFinished());
    ::testing::internal::CaptureStderr();
    // The callback captures nothing; what it needs travels through the void pointer, which must
    // stay valid until the load has finished.
    StartLoadingThread(
        kLoadingOnce,
        [](void* argument)
        {
            auto* l = static_cast<Load*>(argument);
            l->ranOn = std::this_thread::get_id();
            ++l->calls;
        },
        &load);
    WaitForLoad();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(load.calls, 1);
    EXPECT_NE(load.ranOn, std::this_thread::get_id());
    std::smatch match;
    // The pattern has to match the whole log, so one further line or a different order fails the
    // test.
    ASSERT_TRUE(std::regex_match(log, match,
                                 std::regex("Loading Thread Started\\((\\d+)\\)\n"
                                            "Loading Thread Finished\\((\\d+)\\)\n")))
        << log;
    EXPECT_EQ(match[1], match[2]);
    // gettid gives the id of the calling main thread, so the logged number must differ from it.
    EXPECT_NE(match[1], std::to_string(gettid())) << "the worker's own thread id";
}

TEST(LoadingThread, StartingALoadLowersTheFinishedFlagBeforeTheWorkerRuns)
{
    CLoadingThread thread;
    ::testing::internal::CaptureStderr();
    // This empty load is there to leave the finished flag up, so that the next start has something
    // to lower.
    StartLoadingThread(
        kLoadingOnce, [](void*) {}, nullptr);
    WaitForLoad();
    EXPECT_TRUE(IsLoadingThreadFinished());

    std::atomic<bool> release{false};
    StartLoadingThread(
        kLoadingOnce,
        [](void* argument)
        {
            // Holds the worker inside the callback, so the flag cannot rise by a real finish
            // before the check below.
            while (!static_cast<std::atomic<bool>*>(argument)->load())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        },
        &release);
    EXPECT_FALSE(IsLoadingThreadFinished()) << "the previous load's flag is never seen";
    release = true;
    WaitForLoad();
    ::testing::internal::GetCapturedStderr();
}

TEST(LoadingThread, ARepeatingLoadRunsEvery25MsUntilStopped)
{
    struct Rounds
    {
        std::vector<Clock::time_point> at;
        // Polled by the main thread while rounds are running, hence atomic; the time points are
        // read only after the worker has finished.
        std::atomic<int> count{0};
    } rounds;
    CLoadingThread thread;
    StartLoadingThread(
        kLoadingRepeat,
        [](void* argument)
        {
            auto* r = static_cast<Rounds*>(argument);
            r->at.push_back(Clock::now());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            ++r->count;
        },
        &rounds);
    while (rounds.count.load() < 4)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(IsLoadingThreadFinished());
    StopLoadingThread();
    WaitForLoad();
    // Taken after the finished flag and not right after the stop, because a round may still be
    // running at that moment. The following 60 ms would hold more than one pause of 25 ms, so a
    // worker still repeating would show up.
    const int after = rounds.count.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(rounds.count.load(), after) << "no round after the stop flag is seen";
    ASSERT_GE(rounds.at.size(), 4u);
    // Start to start a round takes at least its own 5 ms plus the 25 ms pause. There is no upper
    // limit, so a slow machine does not fail the test.
    for (size_t i = 1; i < rounds.at.size(); ++i)
        EXPECT_GE(rounds.at[i] - rounds.at[i - 1], std::chrono::milliseconds(30)) << "25 ms plus the round";
}

TEST(LoadingThread, AResetStopsARepeatingWorkerAndWaitsForIt)
{
    std::atomic<int> count{0};
    CLoadingThread thread;
    StartLoadingThread(
        kLoadingRepeat, [](void* argument) { ++*static_cast<std::atomic<int>*>(argument); }, &count);
    while (count.load() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Returns only when the worker is gone, so the counter can be read at once. WaitForLoad would
    // not do here, since the flag stays down after a reset.
    ResetLoadingThread();
    const int after = count.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(count.load(), after);
    EXPECT_FALSE(IsLoadingThreadFinished()) << "reset: no load, nothing finished";
}

// An application object whose release step is counted, with the thread it ran on.
class ReleaseCountingApp final : public CApplicationManager
{
public:
    ReleaseCountingApp() : CApplicationManager(nullptr, false)
    {
        // Setup then opens a scripted window through this factory, and no real display is needed.
        SetPlatformWindowFactory([] { return std::make_unique<platform::ScriptedWindow>(); });
    }
    void OnRelease() override
    {
        ++releases;
        releasedOn = std::this_thread::get_id();
    }

    std::atomic<int> releases{0};
    std::thread::id releasedOn;
};

TEST(LoadingThread, AFatalErrorInTheCallbackIsRaisedOnTheMainThreadAfterOneRelease)
{
    ReleaseCountingApp app;
    // Gives the application a window, so that its release can be seen by m_pWindow turning null.
    app.Setup(800, 600, 32, "loading", false);
    ::testing::internal::CaptureStderr();
    CLoadingThread thread;
    StartLoadingThread(
        kLoadingOnce, [](void*) { GAME_FATAL("GameManager", 321, "Could not open Level File!"); }, nullptr);
    try
    {
        WaitForLoad();
        // Reached only if the wait ends without an exception.
        ADD_FAILURE() << "the failure was not raised";
    }
    catch (const QTRGameException& exception)
    {
        EXPECT_EQ(exception.GetFile(), "GameManager");
        EXPECT_EQ(exception.GetLine(), 321);
        EXPECT_EQ(exception.GetDescription(), "Could not open Level File!");
    }
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(app.releases.load(), 1);
    // The release runs inside the polling call on the main thread, not on the worker where the
    // error occurred.
    EXPECT_EQ(app.releasedOn, std::this_thread::get_id());
    EXPECT_EQ(app.m_pWindow, nullptr) << "released";
    EXPECT_TRUE(IsLoadingThreadFinished()) << "raised once; the flag stays up";
}

TEST(LoadingThread, OtherErrorsOfTheCallbackBecomeTheGameException)
{
    CLoadingThread thread;
    ::testing::internal::CaptureStderr();
    // The mode is the repeating one, and nobody calls stop: the exception alone must end the
    // rounds, or the wait would run into its time limit.
    StartLoadingThread(
        kLoadingRepeat, [](void*) { throw std::runtime_error("out of memory"); }, nullptr);
    try
    {
        WaitForLoad();
        ADD_FAILURE() << "the failure was not raised";
    }
    catch (const QTRGameException& exception)
    {
        EXPECT_EQ(exception.GetFile(), "LoadingThread");
        EXPECT_EQ(exception.GetDescription(), "out of memory");
    }
    ::testing::internal::GetCapturedStderr();
}
} // namespace
