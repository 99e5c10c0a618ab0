// The audio-pack reader and the WAV loader on outside bytes. The first byte chooses:
// 'W' runs the rest through the WAV loader, anything else reads the whole input as a
// pack (both ways of reading it) and every WAV record in it through the WAV loader.
#include "engine/sound/AudioLibrary.h"
#include "platform/music/WavParser.h"
#include "tests/support/FuzzInputFile.h"

#include <cstdint>
#include <string>

namespace
{
void LoadWav(const uint8_t* data, size_t size)
{
    platform::music::WavPcm pcm;
    if (platform::music::ParseWav(data, size, pcm))
    {
        // Touch every byte the loader hands out, so a bad bound shows under the sanitizer.
        volatile uint8_t sum = 0;
        for (size_t i = 0; i < pcm.dataBytes; ++i)
            sum = static_cast<uint8_t>(sum + pcm.data[i]);
        (void)sum;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0 && data[0] == 'W')
    {
        LoadWav(data + 1, size - 1);
        return 0;
    }
    const testsupport::FuzzInputFile input("audio_pack_fuzz.mvk", data, size);
    if (!input.Written())
        return 0;
    CAudioLibrary whole(false);
    whole.Open(input.Path());
    CAudioLibrary onDemand(true);
    if (onDemand.Open(input.Path()))
    {
        for (size_t i = 0; i < onDemand.GetEntryCount(); ++i)
        {
            const std::string name = onDemand.GetEntry(i).m_name;
            SAudioRecord* record = onDemand.GetRecord(name.c_str());
            if (record != nullptr && record->m_type == SAudioRecord::kTypeWav)
                LoadWav(record->m_data.get(), record->m_size);
        }
    }
    return 0;
}
