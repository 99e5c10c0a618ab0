// Any bytes as a recording: the read either fails with nothing to play, or gives lists
// that play back, write out in as many bytes as were read, and read back the same.
#include "engine/core/GameFile.h"
#include "engine/input/InputRecorder.h"
#include "tests/support/FuzzInputFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const testsupport::FuzzInputFile in("input_recorder_fuzz.in", data, size);
    // Written empty here; the recording is written over it below and it goes with the object.
    const testsupport::FuzzInputFile out("input_recorder_fuzz.out", nullptr, 0);
    if (!in.Written() || !out.Written())
        return 0;

    CInputRecorder recorder;
    bool ok;
    int32_t used;
    {
        CGameFile file(in.Path(), "rb");
        ok = recorder.Read(file);
        used = file.Tell();
    }
    if (!ok)
    {
        if (!recorder.m_keyEvents.empty() || !recorder.m_samples.empty())
            std::abort();
        return 0;
    }

    recorder.StartPlayback();
    for (int frame = 0; frame < 64 && recorder.m_state == CInputRecorder::kPlay; ++frame)
    {
        recorder.UpdatePlayback(static_cast<double>(frame) * 37.5);
        (void)recorder.GetRemainingTime();
    }

    {
        CGameFile file(out.Path(), "wb");
        if (!recorder.Write(file))
            std::abort();
    }
    CInputRecorder again;
    {
        CGameFile file(out.Path(), "rb");
        if (!again.Read(file) || file.Tell() != used || file.BytesLeft() != 0)
            std::abort();
    }
    const auto sameEvents = [](const CInputRecorder::KeyEvent& x, const CInputRecorder::KeyEvent& y)
    { return x.time == y.time && x.key == y.key && x.down == y.down; };
    const auto sameSamples = [](const CInputRecorder::Sample& x, const CInputRecorder::Sample& y)
    { return std::memcmp(&x, &y, sizeof x) == 0; };
    if (again.m_duration != recorder.m_duration ||
        !std::equal(again.m_keyEvents.begin(), again.m_keyEvents.end(), recorder.m_keyEvents.begin(),
                    recorder.m_keyEvents.end(), sameEvents) ||
        !std::equal(again.m_samples.begin(), again.m_samples.end(), recorder.m_samples.begin(),
                    recorder.m_samples.end(), sameSamples))
        std::abort();
    return 0;
}
