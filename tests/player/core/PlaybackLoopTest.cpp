#include "player/core/PlaybackLoop.h"
#include "tests/player/CapturedStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace
{
using playertest::CapturedStream;

// Milliseconds that the test moves by hand.
class FakeClock final : public platform::IClock
{
public:
    int64_t Counter() override { return nowMs * 1'000'000; }
    int64_t Frequency() override { return 1'000'000'000; }
    void Sleep(uint32_t ms) override { nowMs += ms; }
    int64_t nowMs = 5'000'000;
};

// Frames at 10 fps (times 0.1, 0.2, ...) that arrive one per read, as pages do.
class FakeMovie final : public IMovieFrames
{
public:
    FakeMovie(FakeClock& clock, int frames, bool video = true)
        : m_clock(clock), m_frames(frames), m_video(video)
    {
    }

    bool HasVideo() const override { return m_video; }
    bool DecodeNextFrame(SDecodedFrame& frame) override
    {
        if (m_decoded >= m_arrived)
            return false;
        frame.granulePos = m_decoded;
        frame.time = 0.1 * static_cast<double>(m_decoded + 1);
        ++m_decoded;
        m_clock.nowMs += decodeCostMs(m_decoded - 1);
        return true;
    }
    bool AtEndOfFile() const override { return m_reads > m_frames; }
    void ReadAhead() override
    {
        ++m_reads;
        if (m_video && m_arrived < m_frames)
            ++m_arrived;
    }
    int Decoded() const { return m_decoded; }
    int LastDecoded() const { return m_decoded - 1; }

    // How long decoding frame i takes, in milliseconds.
    std::function<int64_t(int)> decodeCostMs = [](int) { return 0; };

private:
    FakeClock& m_clock;
    int m_frames;
    bool m_video;
    int m_arrived = 1; // the header search read the first page already
    int m_decoded = 0;
    int m_reads = 0;
};

// Records which frame was shown at which movie time; each poll takes roundMs.
class FakeHost final : public IPlaybackHost
{
public:
    FakeHost(FakeClock& clock, FakeMovie& movie) : m_clock(clock), m_movie(movie) {}

    bool EscapeKeyPressed() override
    {
        ++polls;
        m_clock.nowMs += roundMs;
        if (onPoll)
            onPoll(polls);
        return escapeAtPoll == polls;
    }
    void ShowFrame() override { shown.push_back(m_movie.LastDecoded()); }
    bool StopRequested() override { return stopAtPoll != 0 && polls >= stopAtPoll; }
    int64_t CalendarSeconds() override { return m_clock.nowMs / 1000; }
    void Sleep(uint32_t ms) override
    {
        m_clock.nowMs += ms;
        sleptMs += ms;
    }

    int64_t roundMs = 5;
    int escapeAtPoll = -1;
    int stopAtPoll = 0;
    int polls = 0;
    int64_t sleptMs = 0;
    std::function<void(int)> onPoll;
    std::vector<int> shown;

private:
    FakeClock& m_clock;
    FakeMovie& m_movie;
};

struct Rig
{
    explicit Rig(int frames, bool video = true) : movie(clock, frames, video), host(clock, movie) {}
    SPlaybackResult Run()
    {
        CPlaybackClock playbackClock(clock, status.File());
        return RunPlaybackLoop(movie, host, playbackClock);
    }
    FakeClock clock;
    FakeMovie movie;
    FakeHost host;
    CapturedStream status;
};

std::vector<int> Range(int from, int to)
{
    std::vector<int> out;
    for (int i = from; i < to; ++i)
        out.push_back(i);
    return out;
}

TEST(PlaybackLoop, ShowsEveryFrameOnceAtItsTimeAndEndsAtTheEndOfTheFile)
{
    Rig rig(10);
    std::vector<int64_t> shownAtMs;
    const int64_t startMs =
        rig.clock.nowMs + rig.host.roundMs; // the first poll comes before the clock starts
    rig.host.onPoll = [&](int)
    {
        if (shownAtMs.size() < rig.host.shown.size())
            shownAtMs.push_back(rig.clock.nowMs - rig.host.roundMs - startMs);
    };
    const SPlaybackResult result = rig.Run();
    EXPECT_EQ(result.end, EPlaybackEnd::EndOfMovie);
    EXPECT_FALSE(result.escapeSeen);
    EXPECT_EQ(rig.host.shown, Range(0, 10));
    ASSERT_EQ(shownAtMs.size(), 10u);
    for (size_t i = 0; i < shownAtMs.size(); ++i)
    {
        // Shown in the first round at or after its time, not before.
        EXPECT_GE(shownAtMs[i], 100 * static_cast<int64_t>(i + 1)) << i;
        EXPECT_LT(shownAtMs[i], 100 * static_cast<int64_t>(i + 1) + 2 * rig.host.roundMs) << i;
    }
    // The status line, written at the first reading and then about every 200 ms.
    const std::string status = rig.status.Text();
    EXPECT_EQ(status.rfind("   Playing: 0:00:00.00                       \r", 0), 0u) << status;
    EXPECT_NE(status.find("\r   Playing: 0:00:00.20                       \r"), std::string::npos) << status;
    // Later lines follow each other by just over 200 ms to the end, whether the rounds
    // between them polled or slept.
    std::vector<int> hundredths;
    for (size_t at = status.find("Playing: "); at != std::string::npos; at = status.find("Playing: ", at + 1))
    {
        int h = 0, m = 0, sec = 0, cs = 0;
        ASSERT_EQ(std::sscanf(status.c_str() + at, "Playing: %d:%d:%d.%d", &h, &m, &sec, &cs), 4);
        hundredths.push_back(((h * 60 + m) * 60 + sec) * 100 + cs);
    }
    ASSERT_GE(hundredths.size(), 5u) << status;
    for (size_t i = 2; i < hundredths.size(); ++i)
    {
        EXPECT_GE(hundredths[i] - hundredths[i - 1], 20) << status;
        EXPECT_LE(hundredths[i] - hundredths[i - 1], 22) << status;
    }
    EXPECT_GE(hundredths.back(), 80) << status;
}

TEST(PlaybackLoop, SleepsTowardsTheNextFrameInShortWaits)
{
    // Ten frames 100 ms apart: most of the second is spent asleep, never more than
    // 10 ms at once, and every frame is still shown in time.
    Rig rig(10);
    rig.host.roundMs = 1;
    std::vector<int64_t> sleeps;
    int64_t slept = 0;
    rig.host.onPoll = [&](int)
    {
        if (rig.host.sleptMs != slept)
            sleeps.push_back(rig.host.sleptMs - slept);
        slept = rig.host.sleptMs;
    };
    rig.Run();
    EXPECT_EQ(rig.host.shown, Range(0, 10));
    EXPECT_GT(rig.host.sleptMs, 800);
    EXPECT_LT(rig.host.polls, 200) << "a round a millisecond would be a busy wait";
    ASSERT_FALSE(sleeps.empty());
    EXPECT_LE(*std::max_element(sleeps.begin(), sleeps.end()), 10);
}

TEST(PlaybackLoop, TheFirstFrameWaitsForTheNextRound)
{
    // A frame ready in the first round is not shown there, even when its time has come.
    Rig rig(2);
    rig.host.roundMs = 500;
    std::vector<size_t> shownBeforePoll;
    rig.host.onPoll = [&](int) { shownBeforePoll.push_back(rig.host.shown.size()); };
    rig.Run();
    ASSERT_GE(shownBeforePoll.size(), 3u);
    EXPECT_EQ(shownBeforePoll[0], 0u);
    EXPECT_EQ(shownBeforePoll[1], 0u) << "round 1 made frame 0 ready but did not show it";
    EXPECT_EQ(shownBeforePoll[2], 1u);
}

TEST(PlaybackLoop, LateFramesAreDecodedButNeverShown)
{
    Rig rig(10);
    // Frame 3 takes 350 ms to decode: frames 3 to 5 are late by the time they are decoded.
    rig.movie.decodeCostMs = [](int i) { return i == 3 ? 350 : 0; };
    rig.Run();
    EXPECT_EQ(rig.movie.Decoded(), 10);
    EXPECT_EQ(rig.host.shown, (std::vector<int>{0, 1, 2, 6, 7, 8, 9}));
}

TEST(PlaybackLoop, AStallOfTheProcessDoesNotSkipFrames)
{
    Rig rig(10);
    // After frame 4 the process is held for three seconds.
    bool stalled = false;
    rig.host.onPoll = [&](int)
    {
        if (!stalled && rig.host.shown.size() == 5)
        {
            rig.clock.nowMs += 3000;
            stalled = true;
        }
    };
    rig.Run();
    EXPECT_TRUE(stalled);
    EXPECT_EQ(rig.host.shown, Range(0, 10)) << "playback goes on from the frame where it stopped";
}

TEST(PlaybackLoop, EscapeEndsTheLoopOneRoundLaterAndStopEndsItTheSameRound)
{
    Rig escape(10);
    // Escape at the first poll 0.2 s in.
    const int64_t escapeAtMs = escape.clock.nowMs + 200;
    escape.host.onPoll = [&](int poll)
    {
        if (escape.host.escapeAtPoll == -1 && escape.clock.nowMs >= escapeAtMs)
            escape.host.escapeAtPoll = poll;
    };
    SPlaybackResult result = escape.Run();
    EXPECT_EQ(result.end, EPlaybackEnd::Escape);
    EXPECT_TRUE(result.escapeSeen);
    EXPECT_EQ(escape.host.polls, escape.host.escapeAtPoll)
        << "the round after the poll that saw Escape ends the loop";
    EXPECT_LT(escape.host.shown.size(), 3u);

    Rig stop(10);
    stop.host.stopAtPoll = 40;
    result = stop.Run();
    EXPECT_EQ(result.end, EPlaybackEnd::Stopped);
    EXPECT_FALSE(result.escapeSeen);
    EXPECT_EQ(stop.host.polls, 40);

    // A stop flag set before the loop starts plays nothing.
    Rig early(10);
    early.host.stopAtPoll = -1;
    early.host.polls = 0;
    result = early.Run();
    EXPECT_EQ(result.end, EPlaybackEnd::Stopped);
    EXPECT_EQ(early.host.polls, 0);

    // Escape in the round that reaches the end of the file still skips the end hold.
    Rig last(3);
    last.host.onPoll = [&](int)
    {
        if (last.movie.Decoded() == 3)
            last.host.escapeAtPoll = last.host.polls;
    };
    result = last.Run();
    EXPECT_TRUE(result.escapeSeen);
}

TEST(PlaybackLoop, WithoutVideoTheFileIsReadToItsEnd)
{
    Rig rig(5, false);
    const SPlaybackResult result = rig.Run();
    EXPECT_EQ(result.end, EPlaybackEnd::EndOfMovie);
    EXPECT_TRUE(rig.host.shown.empty());
    EXPECT_EQ(rig.status.Text(), "") << "the clock never started";
}

TEST(HoldScreen, WaitsUntilTheCalendarSecondsHaveAdvancedOrEscape)
{
    FakeClock clock;
    FakeMovie movie(clock, 0);
    FakeHost host(clock, movie);
    host.roundMs = 0;
    clock.nowMs = 7'000'400; // 0.4 s into a calendar second
    EXPECT_FALSE(HoldScreen(host, 3));
    EXPECT_EQ(clock.nowMs, 7'003'000);
    EXPECT_EQ(host.sleptMs, 2600) << "100 ms between polls, until three seconds have turned";

    host.escapeAtPoll = host.polls + 5;
    host.sleptMs = 0;
    EXPECT_TRUE(HoldScreen(host, 2));
    EXPECT_EQ(host.sleptMs, 400);
}

TEST(PlaybackClock, StartsAtZeroAndSkipsStallsOfMoreThanASecond)
{
    FakeClock clock;
    CapturedStream status;
    CPlaybackClock playback(clock, status.File());
    EXPECT_EQ(playback.Read(), 0.0);
    clock.nowMs += 1000;
    EXPECT_DOUBLE_EQ(playback.Read(), 1.0) << "a second exactly is no stall";
    clock.nowMs += 1001;
    EXPECT_DOUBLE_EQ(playback.Read(), 1.0) << "a longer gap does not advance the movie";
    const std::string beforeHour = status.Text();
    EXPECT_EQ(beforeHour, "   Playing: 0:00:00.00                       \r"
                          "   Playing: 0:00:01.00                       \r"
                          "   Playing: 0:00:01.00                       \r");
    // An hour of readings a second apart, then 456 ms more.
    for (int i = 0; i < 3723; ++i)
    {
        clock.nowMs += 1000;
        playback.Read();
    }
    clock.nowMs += 456;
    EXPECT_NEAR(playback.Read(), 3724.456, 1e-9);
    const std::string text = status.Text();
    const std::string last = "   Playing: 1:02:04.45                       \r";
    ASSERT_GE(text.size(), last.size());
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
    // Readings closer than 200 ms to the last status line write none.
    clock.nowMs += 200;
    playback.Read();
    EXPECT_EQ(status.Text(), text);
}
} // namespace
