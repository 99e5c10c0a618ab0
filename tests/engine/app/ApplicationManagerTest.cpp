/*
 * Drives the application's main loop on a hand-moved clock and a scripted window, and checks how
 * it times its passes, when it stops and what its release steps do. OnFrame moves the clock by the
 * scripted duration, the loop measures that after the pass, and the result is seen in m_frameTime
 * at the start of the next one. Setup has to come before Run and before the scripted window is
 * touched, because it is what calls the window factory. The release tests keep their counters
 * outside the application, since part of the counting happens in its destructors.
 */
#include "engine/app/ApplicationManager.h"
#include "engine/app/GameWindow.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameException.h"
#include "platform/window/ScriptedWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// One tick is a nanosecond, so kMs is 1,000,000 ticks and durations in the tests stay whole
// numbers, 0.4 ms being 400,000.
constexpr int64_t kFrequency = 1'000'000'000;
constexpr int64_t kMs = kFrequency / 1000;

// A counter that moves only when told to, or when the loop sleeps on it.
class FakeClock final : public platform::IClock
{
public:
    int64_t now = 5'000 * kMs; // an absolute reading, as the real counter gives
    std::vector<uint32_t> sleeps;

    int64_t Counter() override { return now; }
    int64_t Frequency() override { return kFrequency; }
    void Sleep(uint32_t ms) override
    {
        sleeps.push_back(ms);
        // Sleeping takes exactly the time asked for, which makes the length of a stretched pass
        // predictable.
        now += static_cast<int64_t>(ms) * kMs;
    }
};

// An application whose frame takes the time the script says and that records the
// frame time it sees at the start of each pass.
class LoopApp final : public CApplicationManager
{
public:
    LoopApp() : CApplicationManager(nullptr, false)
    {
        SetClock(&clock);
        SetPlatformWindowFactory(
            [this]
            {
                auto window = std::make_unique<platform::ScriptedWindow>();
                // A borrowed pointer: the application gets the window itself. It is null until the
                // factory has run.
                native = window.get();
                return window;
            });
    }

    void OnFrame() override
    {
        // Recorded before the clock moves, so entry n holds the length of pass n - 1 and entry 0
        // is 0.0.
        seenFrameTimes.push_back(m_frameTime);
        seenFps.push_back(m_fps);
        const size_t pass = seenFrameTimes.size() - 1;
        // Past the end of the list its last duration repeats: with {16 ms, 25 ms}, pass 2 takes 25
        // ms as well. An empty list gives 10 ms a pass.
        clock.now +=
            passDurations.empty() ? 10 * kMs : passDurations[std::min(pass, passDurations.size() - 1)];
        // Called with the pass's scripted time already spent, so whatever the callback adds to the
        // clock lengthens this same pass.
        if (onPass)
            onPass(pass);
        if (seenFrameTimes.size() >= passes)
            m_quit = true;
    }

    FakeClock clock;
    platform::ScriptedWindow* native = nullptr;
    std::vector<int64_t> passDurations;
    std::function<void(size_t)> onPass;
    size_t passes = 1;
    std::vector<double> seenFrameTimes;
    std::vector<int32_t> seenFps;
};

TEST(MainLoop, FrameTimeOfEachPass)
{
    struct Case
    {
        const char* name;
        int64_t duration;
        double expected;
    };
    // Above 100 ms a pass is replaced by 10 ms, not cut to 100. Below 1 ms the loop sleeps a whole
    // millisecond on top of the time spent, which is why 0.4 ms gives 1.4 and not 1.0.
    const Case cases[] = {
        {"a long pass counts as 10 ms", 250 * kMs, 10.0},
        {"exactly 100 ms stays", 100 * kMs, 100.0},
        {"just above 100 ms counts as 10 ms", 100 * kMs + 1, 10.0},
        {"an ordinary pass", 16 * kMs, 16.0},
        {"a pass of 0 ms is stretched to 1 ms", 0, 1.0},
        {"a pass of 0.4 ms is stretched to 1.4 ms", 4 * kMs / 10, 1.4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoopApp app;
        app.Setup(800, 600, 32, "loop", false);
        app.passDurations = {c.duration};
        app.passes = 2;
        app.Run();
        ASSERT_EQ(app.seenFrameTimes.size(), 2u);
        EXPECT_EQ(app.seenFrameTimes[0], 0.0);
        EXPECT_NEAR(app.seenFrameTimes[1], c.expected, 1e-9);
        // The second pass repeats the duration and is measured before Run returns, so the member
        // ends at the same value.
        EXPECT_NEAR(app.m_frameTime, c.expected, 1e-9);
    }
}

TEST(MainLoop, EachPassPublishesItsFrameTimeToTheFrameClock)
{
    LoopApp app;
    app.Setup(800, 600, 32, "loop", false);
    app.passDurations = {16 * kMs, 25 * kMs};
    std::vector<double> clockSeen;
    app.onPass = [&](size_t) { clockSeen.push_back(FrameClock().FrameTimeMs()); };
    app.passes = 3;
    app.Run();
    EXPECT_EQ(clockSeen, (std::vector<double>{0.0, 16.0, 25.0}));
    EXPECT_EQ(FrameClock().FrameTimeMs(), 25.0);
}

TEST(MainLoop, ALongStepLeftOutDuringAPassIsNotCounted)
{
    // Pass 1 spends 60 ms, then loads (the load asks for its time to be left out), then
    // spends 7 ms more: the next frame time is the 7 ms after the load only.
    LoopApp app;
    app.Setup(800, 600, 32, "loop", false);
    app.passDurations = {10 * kMs, 60 * kMs, 10 * kMs};
    app.onPass = [&](size_t pass)
    {
        if (pass == 1)
        {
            // At this point the 60 ms are already on the clock; the mark drops them, and pass 1
            // counts as 7 ms instead of 67.
            FrameClock().LeaveOutElapsed();
            app.clock.now += 7 * kMs;
        }
    };
    app.passes = 4;
    app.Run();
    ASSERT_EQ(app.seenFrameTimes.size(), 4u);
    EXPECT_NEAR(app.seenFrameTimes[1], 10.0, 1e-9);
    EXPECT_NEAR(app.seenFrameTimes[2], 7.0, 1e-9);
    EXPECT_NEAR(app.seenFrameTimes[3], 10.0, 1e-9) << "the request is taken once";
}

TEST(MainLoop, ALeftOutStepMarkedAfterThePassWasMeasuredNeverGivesANegativeTime)
{
    // The loading thread may mark the end of its load with a counter later than the one
    // the main loop read for the pass: the pass then counts from its own reading.
    LoopApp app;
    app.Setup(800, 600, 32, "loop", false);
    app.onPass = [&](size_t pass)
    {
        if (pass == 0)
        {
            app.clock.now += 50 * kMs;
            FrameClock().LeaveOutElapsed();
            // The mark now lies 60 ms after the start of the pass while the loop will read 10 ms.
            // Counting from the mark would give -50 ms; counting from the loop's own reading gives
            // 0, which a 1 ms sleep stretches.
            app.clock.now -= 50 * kMs;
        }
    };
    app.passes = 2;
    app.Run();
    ASSERT_EQ(app.seenFrameTimes.size(), 2u);
    EXPECT_NEAR(app.seenFrameTimes[1], 1.0, 1e-9) << "a pass of no time is stretched to the minimum";
}

TEST(MainLoop, FramesPerSecondIsSetOnlyAfterMoreThanASecond)
{
    LoopApp app;
    app.Setup(800, 600, 32, "loop", false);
    app.passes = 150; // 10 ms each
    app.Run();
    // The first rate window starts at the end of the first pass; the rate needs more
    // than a second of passes after it: the end of pass 101 (0-based), 1.01 s later.
    for (size_t i = 0; i <= 101; ++i)
        EXPECT_EQ(app.seenFps[i], 0) << "pass " << i;
    // Passes 1 to 101 make 1,010 ms, and 101 / 1.01 is 100. After pass 100 exactly 1,000 ms have
    // gone by, which is not yet enough. The rate set at the end of pass 101 is first seen by pass
    // 102.
    EXPECT_EQ(app.seenFps[102], 100) << "101 passes in 1.01 s";
    EXPECT_TRUE(app.clock.sleeps.empty()) << "10 ms passes need no stretching";
}

TEST(MainLoop, QuitBeforeRunChecksOneMessageAndRunsNoPass)
{
    LoopApp app;
    app.Setup(800, 600, 32, "loop", false);
    app.m_quit = true;
    app.Run();
    EXPECT_TRUE(app.seenFrameTimes.empty());
    // The loop pumps the window before it looks at m_quit, and Run does not clear a quit set
    // beforehand.
    EXPECT_EQ(app.native->pumpCount, 1);
}

TEST(MainLoop, ACloseRequestEndsTheLoopAfterItsPass)
{
    LoopApp app;
    app.Setup(800, 600, 32, "loop", false);
    // Far above the passes expected, so that the close request and not the pass limit ends the
    // loop.
    app.passes = 100;
    app.onPass = [&app](size_t pass)
    {
        // Queued during the third pass and taken by the pump that follows it, so that pass still
        // completes.
        if (pass == 2)
            app.native->QueueEvent(platform::WindowEventKind::CloseRequested);
    };
    app.Run();
    EXPECT_EQ(app.seenFrameTimes.size(), 3u);
    EXPECT_TRUE(app.m_quit);
}

TEST(MainLoop, ACloseBeforeTheFirstPassEndsRunAtOnce)
{
    LoopApp app;
    app.Setup(800, 600, 32, "loop", false);
    app.passes = 100;
    app.native->QueueEvent(platform::WindowEventKind::CloseRequested);
    app.Run();
    EXPECT_TRUE(app.seenFrameTimes.empty());
}

// The game's side of the release counts: its hook, and a destructor that releases.
class ReleasingGame final : public CApplicationManager
{
public:
    ReleasingGame(int* windowsDestroyed, int* gameReleases)
        : CApplicationManager(nullptr, true), m_gameReleases(gameReleases)
    {
        SetPlatformWindowFactory(
            [this, windowsDestroyed]
            {
                auto window = std::make_unique<platform::ScriptedWindow>();
                window->destructionCount = windowsDestroyed;
                // Read when the factory runs, so a test can set failCreate after construction as
                // long as it does so before Setup.
                window->failCreate = failCreate;
                return window;
            });
    }
    // Releasing here, while the object is still a ReleasingGame, lets the call reach the OnRelease
    // below; by the time the base destructor releases, that override is out of reach.
    ~ReleasingGame() override { Release(); }
    void OnRelease() override { ++*m_gameReleases; }

    bool failCreate = false;

private:
    int* m_gameReleases;
};

size_t Count(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

TEST(Release, AfterAFatalErrorItRunsFourTimesAndDeletesEachLayerOnce)
{
    int windowsDestroyed = 0;
    int gameReleases = 0;
    ::testing::internal::CaptureStderr();
    {
        ReleasingGame game(&windowsDestroyed, &gameReleases);
        game.failCreate = true;
        try
        {
            game.Setup(800, 600, 32, "fatal", false); // 1: GAME_FATAL releases
            // Unlike FAIL, this does not return from the test, so the captured stderr is still
            // taken back below.
            ADD_FAILURE() << "window creation should have been fatal";
        }
        catch (const QTRGameException& exception)
        {
            EXPECT_EQ(exception.GetLine(), 325);
            game.Release(); // 2: the entry point's handler
        }
        EXPECT_EQ(game.m_pWindow, nullptr);
    } // 3: the game's destructor, 4: the base destructor
    // Taken after the scope has closed, so the lines written by both destructors are in it. A
    // release writes its line even when nothing is left to delete, hence four lines for one
    // destroyed window.
    const std::string output = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(output, "\n-Maximum VideoMemory Usage 0 MB (0 Bytes)\n\n"), 4u);
    EXPECT_EQ(gameReleases, 3) << "the base destructor's release reaches the empty base hook";
    EXPECT_EQ(windowsDestroyed, 1);
    EXPECT_EQ(g_pApplication, nullptr);
}

TEST(Release, ANormalEndRunsItTwice)
{
    int windowsDestroyed = 0;
    int gameReleases = 0;
    ::testing::internal::CaptureStderr();
    {
        ReleasingGame game(&windowsDestroyed, &gameReleases);
        game.Setup(800, 600, 32, "normal", false);
        EXPECT_NE(game.m_pWindow, nullptr);
    }
    const std::string output = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(output, "-Maximum VideoMemory Usage"), 2u);
    // The game's destructor reaches the hook and the base destructor's release does not: two usage
    // lines, one hook call.
    EXPECT_EQ(gameReleases, 1);
    EXPECT_EQ(windowsDestroyed, 1);
}

TEST(ApplicationManager, ObsoleteFullScreenInitialisationIsFatal)
{
    // No Setup is needed, as the call throws without a window.
    LoopApp app;
    try
    {
        app.InitializeFullScreen();
        FAIL();
    }
    catch (const QTRGameException& exception)
    {
        EXPECT_EQ(exception.GetFile(), "ApplicationManager");
        EXPECT_EQ(exception.GetLine(), 65);
        EXPECT_EQ(exception.GetDescription(), "Calling an obsolete Function: (InitializeFullScreen)");
    }
}

TEST(ApplicationManager, SetFullScreenSwitchesTheWindowOnlyOnAChange)
{
    LoopApp app;
    app.Setup(800, 600, 32, "fs", false);
    // The application is already windowed, so the window must not be placed again; the one
    // placement counted below comes from the return out of full screen.
    app.SetFullScreen(false);
    EXPECT_EQ(app.native->placeWindowedCount, 0);
    app.SetFullScreen(true);
    EXPECT_TRUE(app.m_fullScreen);
    EXPECT_FALSE(app.native->cursorVisible);
    app.SetFullScreen(false);
    EXPECT_EQ(app.native->placeWindowedCount, 1);
    EXPECT_TRUE(app.native->cursorVisible);
    EXPECT_EQ(app.native->clientWidth, 800);
}
} // namespace
