/*
 * Converts a recording between its file layout and two lists, and drives both recording and
 * playback from one millisecond clock. StartRecording or StartPlayback resets the clock, the key
 * states and the list positions; after that UpdatePlayback advances the clock once per frame.
 * While recording, the Record methods stamp what they are given with that clock and append it; in
 * play, UpdatePlayback walks the lists forward from where the previous frame stopped. The key
 * states serve both sides: playback writes them for readers, recording uses them to drop repeats.
 */
#include "engine/input/InputRecorder.h"

#include "engine/core/GameFile.h"

#include <bit>
#include <cstring>

namespace
{
// Size in the file, 6 bytes of data and 2 of padding, independent of how the compiler lays out
// KeyEvent.
constexpr size_t kKeyEventSize = 8;
constexpr size_t kSampleSize = 16;

// Puts the value together lowest byte first, so the host's byte order and the alignment of p do
// not matter: 10 27 00 00 in hex gives 0x2710, or 10000.
uint32_t LoadU32(const uint8_t* p)
{
    // The casts come before the shifts because a bare uint8_t is promoted to signed int, where a
    // top byte of 0x80 or more would run into the sign bit.
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void StoreU32(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

// Reads a count and then its block of count x recordSize bytes, refusing a count whose
// block is not in the rest of the file before anything is allocated. A count of 0
// reads no block.
bool ReadBlock(CGameFile& file, size_t recordSize, uint32_t& count, std::vector<uint8_t>& block)
{
    if (!file.ReadU32(count))
        return false;
    if (count == 0)
        return true;
    // Multiplied in 64 bits: in 32 bits a count of 0x20000000 times 8 would wrap to 0 and pass the
    // check below.
    const uint64_t bytes = static_cast<uint64_t>(count) * recordSize;
    const int64_t left = file.BytesLeft();
    // A negative remainder is refused first, since the cast would turn it into a huge size that
    // fits every block.
    if (left < 0 || bytes > static_cast<uint64_t>(left))
        return false;
    block.resize(static_cast<size_t>(bytes));
    return file.Read(block.data(), block.size());
}
} // namespace

CInputRecorder::CInputRecorder() = default;

bool CInputRecorder::Read(CGameFile& file)
{
    Clear();
    if (ReadLists(file))
        return true;
    // A recording that is cut short or does not add up is never played, not even in part.
    Clear();
    // ReadLists may have stored the duration before it failed, and Clear does not touch it.
    m_duration = 0;
    return false;
}

bool CInputRecorder::ReadLists(CGameFile& file)
{
    if (!file.ReadU32(m_duration))
        return false;

    std::vector<uint8_t> block;
    uint32_t n = 0;
    if (!ReadBlock(file, kKeyEventSize, n, block))
        return false;
    m_keyEvents.resize(n);
    for (uint32_t i = 0; i < n; ++i)
    {
        const uint8_t* p = block.data() + static_cast<size_t>(i) * kKeyEventSize;
        m_keyEvents[i] = KeyEvent{LoadU32(p), p[4], p[5]};
    }

    uint32_t m = 0;
    if (!ReadBlock(file, kSampleSize, m, block))
        return false;
    m_samples.resize(m);
    for (uint32_t i = 0; i < m; ++i)
    {
        const uint8_t* p = block.data() + static_cast<size_t>(i) * kSampleSize;
        // The bits are carried over without numeric conversion, mirroring the casts in Write.
        m_samples[i] = Sample{LoadU32(p), std::bit_cast<float>(LoadU32(p + 4)),
                              std::bit_cast<float>(LoadU32(p + 8)), std::bit_cast<float>(LoadU32(p + 12))};
    }
    return true;
}

bool CInputRecorder::Write(CGameFile& file) const
{
    if (!file.WriteU32(m_duration) || !file.WriteU32(static_cast<uint32_t>(m_keyEvents.size())))
        return false;
    if (!m_keyEvents.empty())
    {
        // The zero fill matters: bytes 6 and 7 of each record are not assigned below and reach the
        // file as 0.
        std::vector<uint8_t> block(m_keyEvents.size() * kKeyEventSize, 0);
        for (size_t i = 0; i < m_keyEvents.size(); ++i)
        {
            uint8_t* p = block.data() + i * kKeyEventSize;
            StoreU32(p, m_keyEvents[i].time);
            p[4] = m_keyEvents[i].key;
            p[5] = m_keyEvents[i].down;
        }
        if (!file.Write(block.data(), block.size()))
            return false;
    }
    if (!file.WriteU32(static_cast<uint32_t>(m_samples.size())))
        return false;
    if (!m_samples.empty())
    {
        std::vector<uint8_t> block(m_samples.size() * kSampleSize);
        for (size_t i = 0; i < m_samples.size(); ++i)
        {
            uint8_t* p = block.data() + i * kSampleSize;
            StoreU32(p, m_samples[i].time);
            StoreU32(p + 4, std::bit_cast<uint32_t>(m_samples[i].a));
            StoreU32(p + 8, std::bit_cast<uint32_t>(m_samples[i].b));
            StoreU32(p + 12, std::bit_cast<uint32_t>(m_samples[i].c));
        }
        if (!file.Write(block.data(), block.size()))
            return false;
    }
    return true;
}

void CInputRecorder::StartPlayback()
{
    // The lists and the duration stay as they are, so the same recording can be started again.
    m_state = kPlay;
    std::memset(m_keyStates, 0, sizeof m_keyStates);
    m_clock = 0.0f;
    m_nextKeyEvent = 0;
    m_nextSample = 0;
    m_lastSampleTime = 0;
}

void CInputRecorder::StartRecording()
{
    Clear();
    // Borrowed for its reset only; it leaves the state at kPlay, so kRecord has to be set after
    // it.
    StartPlayback();
    m_state = kRecord;
}

void CInputRecorder::StopRecording()
{
    m_duration = ClockMs();
    m_state = kIdle;
}

void CInputRecorder::UpdatePlayback(double frameTimeMs)
{
    // Advances in every state, because recording takes its time stamps from this clock too.
    m_clock = static_cast<float>(m_clock + frameTimeMs);
    if (m_state != kPlay)
        return;

    // Relies on ascending times, which recording produces by appending as the clock grows. All
    // events due are applied in order: with a press at 100 and a release at 110, a frame that
    // moves the clock from 95 to 112 leaves the key up.
    while (m_nextKeyEvent < m_keyEvents.size() &&
           static_cast<float>(m_keyEvents[m_nextKeyEvent].time) <= m_clock)
    {
        const KeyEvent& event = m_keyEvents[m_nextKeyEvent];
        m_keyStates[event.key] = event.down;
        ++m_nextKeyEvent;
    }

    // Only the newest due sample is kept: with samples at 100, 151 and 202, a step from 90 to 160
    // hands out the one at 151 and leaves the index on 202.
    m_samplePending = false;
    while (m_nextSample < m_samples.size() && static_cast<float>(m_samples[m_nextSample].time) <= m_clock)
    {
        m_samplePending = true;
        m_currentSample = m_samples[m_nextSample];
        ++m_nextSample;
    }

    // Tested last, so that events and samples due in the final frame are still applied.
    if (IsPlaybackFinished())
        m_state = kIdle;
}

bool CInputRecorder::IsPlaybackFinished() const
{
    return m_clock > static_cast<float>(m_duration);
}

float CInputRecorder::GetRemainingTime() const
{
    if (m_samples.empty())
        return 0.0f;
    return static_cast<float>(m_samples.back().time) - m_clock;
}

void CInputRecorder::Clear()
{
    // Swapping with a temporary gives the memory back, which clear() would not promise.
    std::vector<KeyEvent>().swap(m_keyEvents);
    std::vector<Sample>().swap(m_samples);
}

void CInputRecorder::RecordKeyDown(uint8_t key)
{
    // Repeated calls while the key is held yield a single event.
    if (m_keyStates[key] != 0)
        return;
    m_keyStates[key] = 1;
    m_keyEvents.push_back(KeyEvent{ClockMs(), key, 1});
}

void CInputRecorder::RecordKeyUp(uint8_t key)
{
    if (m_keyStates[key] == 0)
        return;
    m_keyStates[key] = 0;
    m_keyEvents.push_back(KeyEvent{ClockMs(), key, 0});
}

void CInputRecorder::RecordSample(float a, float b, float c)
{
    if (m_state != kRecord)
        return;
    // The comparison is strict: with an interval of 50 and the last sample at 100, a clock of
    // 150.0 stores nothing, while 150.5 stores a sample stamped 150.
    if (m_clock - static_cast<float>(m_lastSampleTime) > static_cast<float>(m_sampleInterval))
    {
        const uint32_t now = ClockMs();
        m_samples.push_back(Sample{now, a, b, c});
        m_lastSampleTime = now;
    }
}

uint32_t CInputRecorder::ClockMs() const
{
    // The clock only grows from 0; the bounds keep the conversion defined whatever it holds.
    if (!(m_clock > 0.0f))
        return 0;
    // 2^32 is exact as a float, whereas 4294967295 would be rounded up to it. NaN has already left
    // through the negated test above.
    if (m_clock >= 4294967296.0f)
        return 0xFFFFFFFFu;
    return static_cast<uint32_t>(m_clock);
}
