/*
 * Checks the recorder from three sides: the byte layout it reads and writes, playback that applies
 * whatever its millisecond clock has reached, and recording that stamps key changes and samples
 * from that same clock. Recordings are mostly built by hand as strings, passed through a file in a
 * temporary directory and judged by the recorder's members. UpdatePlayback moves the clock while
 * recording as well as while playing, so the tests step it with chosen frame lengths and look at
 * the state in between. One test joins both halves: it records, writes, reads back and replays.
 */
#include "engine/input/InputRecorder.h"
#include "engine/core/GameFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>

namespace
{
using testsupport::TempDir;

// Puts the low byte first whatever the byte order of the host, so 10000 (0x2710) becomes the bytes
// 10 27 00 00 in hex.
std::string U32(uint32_t v)
{
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
}

// A recording written out by hand: 10 s; Forward (2) down at 0 and up at 500, Fire (4)
// down at 40; samples at 0 and 50 ms.
const std::string kFixture = U32(10000) + U32(3) +                                          //
                             U32(0) + std::string("\x02\x01\0\0", 4) +                      //
                             U32(40) + std::string("\x04\x01\0\0", 4) +                     //
                             U32(500) + std::string("\x02\x00\0\0", 4) +                    //
                             U32(2) +                                                       //
                             U32(0) + U32(0x43480000) + U32(0x42C80000) + U32(0) +          // 200, 100, 0
                             U32(50) + U32(0x43490000) + U32(0x42CA0000) + U32(0x3F800000); // 201, 101, 1

class Recorder : public ::testing::Test
{
protected:
    // Hands back the recorder's own verdict, so a test can expect failure too. Each call reads
    // into the same m_recorder, which lets a test read over earlier contents.
    bool ReadBytes(const std::string& bytes)
    {
        TempDir::WriteAll(m_path, bytes);
        CGameFile file(m_path.c_str(), "rb");
        return m_recorder.Read(file);
    }

    std::string WriteBytes(const CInputRecorder& recorder)
    {
        {
            // The inner block ends the file object's life before the bytes are read back, so
            // output still held in a buffer is not missed.
            CGameFile file(m_path.c_str(), "wb");
            EXPECT_TRUE(recorder.Write(file));
        }
        return TempDir::ReadAll(m_path);
    }

    // A recording of only samples at the given times (0 key events).
    static std::string SamplesAt(uint32_t duration, std::initializer_list<uint32_t> times)
    {
        std::string bytes = U32(duration) + U32(0) + U32(static_cast<uint32_t>(times.size()));
        // A sample is its time and three floats. The first float repeats the time, so a test can
        // tell from the member a which sample it has: the one at 100 ms carries 100.0f.
        for (uint32_t t : times)
            bytes += U32(t) + U32(std::bit_cast<uint32_t>(static_cast<float>(t))) + U32(0) + U32(0);
        return bytes;
    }

    TempDir m_dir;
    // Must stay below m_dir, whose File call gives it its value: members are built in the order of
    // their declaration.
    std::string m_path = m_dir.File("recording.dat");
    CInputRecorder m_recorder;
};

// The members are checked as well as the round trip, because a reader and a writer that swapped
// the same two fields would still give back equal bytes.
TEST_F(Recorder, ReadsAndWritesTheLayoutByteForByte)
{
    ASSERT_TRUE(ReadBytes(kFixture));
    EXPECT_EQ(m_recorder.m_duration, 10000u);
    ASSERT_EQ(m_recorder.m_keyEvents.size(), 3u);
    EXPECT_EQ(m_recorder.m_keyEvents[1].time, 40u);
    EXPECT_EQ(m_recorder.m_keyEvents[1].key, 4);
    EXPECT_EQ(m_recorder.m_keyEvents[2].down, 0);
    ASSERT_EQ(m_recorder.m_samples.size(), 2u);
    EXPECT_EQ(m_recorder.m_samples[1].time, 50u);
    EXPECT_EQ(m_recorder.m_samples[1].a, 201.0f);
    EXPECT_EQ(m_recorder.m_samples[1].b, 101.0f);
    EXPECT_EQ(m_recorder.m_samples[1].c, 1.0f);
    EXPECT_EQ(WriteBytes(m_recorder), kFixture);
    EXPECT_EQ(m_recorder.m_state, CInputRecorder::kIdle) << "a read does not start anything";

    CInputRecorder empty;
    EXPECT_EQ(WriteBytes(empty), U32(0) + U32(0) + U32(0));
}

TEST_F(Recorder, ShortOrInconsistentRecordingsFailAndLeaveNothingToPlay)
{
    // Cut at every byte: fails, except where a whole recording happens to end.
    for (size_t cut = 0; cut < kFixture.size(); ++cut)
    {
        // The whole fixture is 68 bytes, so the cuts run from 0 to 67. At 32 all three events are
        // complete and only the sample count is missing, yet the events must be gone too.
        EXPECT_FALSE(ReadBytes(kFixture.substr(0, cut))) << cut;
        EXPECT_TRUE(m_recorder.m_keyEvents.empty() && m_recorder.m_samples.empty()) << cut;
    }
    // Counts past the end of the file, however large, fail before anything is allocated.
    for (uint32_t n : {4u, 0x1FFFFFFFu, 0x20000000u, 0xFFFFFFFFu})
        EXPECT_FALSE(ReadBytes(U32(100) + U32(n) + std::string(24, '\0') + U32(0))) << n;
    // A sample takes 16 bytes, so the 8 bytes given do not hold even one. In 32-bit arithmetic
    // 0x10000000 * 16 wraps to 0 and would seem to fit; 0x20000000 events of 8 bytes above wrap in
    // the same way.
    for (uint32_t m : {1u, 0x10000000u, 0xFFFFFFFFu})
        EXPECT_FALSE(ReadBytes(U32(100) + U32(0) + U32(m) + std::string(8, '\0'))) << m;
    // A good read after a bad one starts clean.
    ASSERT_TRUE(ReadBytes(kFixture));
    EXPECT_EQ(m_recorder.m_keyEvents.size(), 3u);
    // Nothing recorded at all is a valid recording.
    EXPECT_TRUE(ReadBytes(U32(300) + U32(0) + U32(0)));
    EXPECT_EQ(m_recorder.GetRemainingTime(), 0.0f) << "no samples";
}

TEST_F(Recorder, PlaybackAppliesKeyEventsAsTheClockReachesThem)
{
    ASSERT_TRUE(ReadBytes(kFixture));
    m_recorder.StartPlayback();
    // A step of zero length leaves the clock at 0, which must be enough for the event stamped 0.
    m_recorder.UpdatePlayback(0.0);
    EXPECT_EQ(m_recorder.IsKeyDown(2), 1) << "an event at 0 ms is applied by the first update";
    EXPECT_EQ(m_recorder.IsKeyDown(4), 0);
    m_recorder.UpdatePlayback(40.0);
    EXPECT_EQ(m_recorder.IsKeyDown(4), 1);
    m_recorder.UpdatePlayback(459.5);
    EXPECT_EQ(m_recorder.IsKeyDown(2), 1) << "499.5 ms";
    m_recorder.UpdatePlayback(0.5);
    EXPECT_EQ(m_recorder.IsKeyDown(2), 0) << "500 ms";

    // The duration: exactly 10000 ms is not finished; the next update is.
    m_recorder.UpdatePlayback(9500.0);
    // The steps 0, 40, 459.5, 0.5 and 9500 and their sums are exact in a float, so a plain
    // comparison is right here.
    EXPECT_EQ(m_recorder.m_clock, 10000.0f);
    EXPECT_FALSE(m_recorder.IsPlaybackFinished());
    EXPECT_EQ(m_recorder.m_state, CInputRecorder::kPlay);
    m_recorder.UpdatePlayback(16.0);
    EXPECT_TRUE(m_recorder.IsPlaybackFinished());
    EXPECT_EQ(m_recorder.m_state, CInputRecorder::kIdle);
    EXPECT_EQ(m_recorder.IsKeyDown(4), 1) << "keys keep their last values";
    m_recorder.UpdatePlayback(16.0);
    EXPECT_FLOAT_EQ(m_recorder.m_clock, 10032.0f) << "the clock runs in every state";
}

TEST_F(Recorder, PressAndReleaseDueInOneFrameLeaveTheLaterOne)
{
    ASSERT_TRUE(ReadBytes(U32(1000) + U32(2) + U32(10) + std::string("\x07\x01\0\0", 4) + U32(20) +
                          std::string("\x07\x00\0\0", 4) + U32(0)));
    m_recorder.StartPlayback();
    // One step takes the clock from 0 to 25, past the press at 10 and the release at 20. Both are
    // applied in order, so a caller that looks after the update does not see the press.
    m_recorder.UpdatePlayback(25.0);
    EXPECT_EQ(m_recorder.IsKeyDown(7), 0);
}

// Due samples do not queue up: an update passes over them and keeps the last as the current one.
// The pending flag tells whether this very update brought a new one.
TEST_F(Recorder, SamplesDueTogetherGiveTheLastAndAnEmptyUpdateClearsPending)
{
    ASSERT_TRUE(ReadBytes(SamplesAt(1000, {0, 50, 100, 300})));
    m_recorder.StartPlayback();
    m_recorder.UpdatePlayback(20.0);
    EXPECT_TRUE(m_recorder.m_samplePending);
    EXPECT_EQ(m_recorder.m_currentSample.time, 0u);
    m_recorder.UpdatePlayback(100.0); // 20 -> 120
    EXPECT_TRUE(m_recorder.m_samplePending);
    EXPECT_EQ(m_recorder.m_currentSample.time, 100u);
    EXPECT_EQ(m_recorder.m_currentSample.a, 100.0f);
    // The clock goes from 120 to 130 with no sample in between, so the flag drops while the
    // current sample stays.
    m_recorder.UpdatePlayback(10.0);
    EXPECT_FALSE(m_recorder.m_samplePending);
    EXPECT_EQ(m_recorder.m_currentSample.time, 100u);
    // Counted to the last sample, not to the duration of 1000: 300 - 130 = 170. At clock 330 below
    // it goes on to -30 instead of stopping at 0.
    EXPECT_FLOAT_EQ(m_recorder.GetRemainingTime(), 170.0f);
    m_recorder.UpdatePlayback(200.0);
    EXPECT_FLOAT_EQ(m_recorder.GetRemainingTime(), -30.0f);
}

// With nothing to play, the duration alone decides: 60 is within 100, 120 is past it.
TEST_F(Recorder, EmptyRecordingEndsAfterItsDuration)
{
    ASSERT_TRUE(ReadBytes(U32(100) + U32(0) + U32(0)));
    m_recorder.StartPlayback();
    m_recorder.UpdatePlayback(60.0);
    EXPECT_EQ(m_recorder.m_state, CInputRecorder::kPlay);
    m_recorder.UpdatePlayback(60.0);
    EXPECT_EQ(m_recorder.m_state, CInputRecorder::kIdle);
    EXPECT_FALSE(m_recorder.m_samplePending);
}

TEST_F(Recorder, RecordingTakesKeyChangesAndASampleEveryInterval)
{
    m_recorder.RecordSample(1.0f, 2.0f, 3.0f);
    EXPECT_TRUE(m_recorder.m_samples.empty()) << "samples only in the record state";

    m_recorder.StartRecording();
    std::vector<uint32_t> sampleTimes;
    for (int frame = 0; frame <= 12; ++frame)
    {
        // Frame 0 makes no update, so frame n stands at 16 * n ms.
        if (frame > 0)
            m_recorder.UpdatePlayback(16.0);
        if (frame == 2)
        {
            // At 32 ms. The second call finds the key already down and adds no event, so a key
            // held over many frames costs one entry.
            m_recorder.RecordKeyDown(4);
            m_recorder.RecordKeyDown(4);
        }
        if (frame == 5)
        {
            // At 80 ms. The repeated release and the release of key 3, which was not down, change
            // nothing and are not recorded.
            m_recorder.RecordKeyUp(4);
            m_recorder.RecordKeyUp(4);
            m_recorder.RecordKeyUp(3);
        }
        m_recorder.RecordSample(static_cast<float>(frame), 0.5f, -1.0f);
    }
    // 48 ms is too early, so the first sample falls at 64. 112 is again only 48 ms later, so the
    // next waits for 128.
    for (const auto& s : m_recorder.m_samples)
        sampleTimes.push_back(s.time);
    // Clock 0, 16, ..., 192: the first sample once more than 50 ms have passed, then
    // each time more than 50 ms have passed since the previous one.
    EXPECT_EQ(sampleTimes, (std::vector<uint32_t>{64, 128, 192}));
    ASSERT_EQ(m_recorder.m_keyEvents.size(), 2u);
    EXPECT_EQ(m_recorder.m_keyEvents[0].time, 32u);
    EXPECT_EQ(m_recorder.m_keyEvents[0].down, 1);
    EXPECT_EQ(m_recorder.m_keyEvents[1].time, 80u);
    EXPECT_EQ(m_recorder.m_keyEvents[1].down, 0);
}

TEST_F(Recorder, ARecordingWrittenAndReadBackReplaysItsKeys)
{
    CInputRecorder recorder;
    recorder.StartRecording();
    const struct
    {
        double frame;
        int key;
        bool down;
    } kScript[] = {{10.0, 0, true}, {25.0, 2, true}, {40.0, 0, false}, {15.0, 1, true}, {30.0, 2, false}};
    for (const auto& step : kScript)
    {
        // The clock moves before the key call, so events are stamped 10, 35, 75, 90 and 120.
        // Playback with the same steps then meets each event on the step that recorded it.
        recorder.UpdatePlayback(step.frame);
        if (step.down)
            recorder.RecordKeyDown(static_cast<uint8_t>(step.key));
        else
            recorder.RecordKeyUp(static_cast<uint8_t>(step.key));
        recorder.RecordSample(1.0f, 2.0f, 3.0f);
    }
    // Puts the end at 140, apart from the last event at 120, so a duration taken from that event
    // would show.
    recorder.UpdatePlayback(20.0);
    recorder.StopRecording();
    EXPECT_EQ(recorder.m_duration, 140u);
    const std::string bytes = WriteBytes(recorder);

    ASSERT_TRUE(ReadBytes(bytes));
    m_recorder.StartPlayback();
    std::string seen;
    for (const auto& step : kScript)
    {
        m_recorder.UpdatePlayback(step.frame);
        // One digit for each of the keys 0 to 2 after every step: at 35 ms keys 0 and 2 are down,
        // which gives 101.
        for (uint8_t key = 0; key < 3; ++key)
            seen += m_recorder.IsKeyDown(key) != 0 ? '1' : '0';
        seen += ' ';
    }
    EXPECT_EQ(seen, "100 101 001 011 010 ");
    EXPECT_EQ(m_recorder.m_samples.size(), recorder.m_samples.size());
    // Brings the clock to 140, equal to the duration and so not yet finished; the half millisecond
    // after it is.
    m_recorder.UpdatePlayback(20.0);
    EXPECT_FALSE(m_recorder.IsPlaybackFinished());
    m_recorder.UpdatePlayback(0.5);
    EXPECT_TRUE(m_recorder.IsPlaybackFinished());
}
} // namespace
