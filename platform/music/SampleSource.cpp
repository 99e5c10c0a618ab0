/*
 * Picks the decoder for a file by the caller's stated format, without looking at the bytes itself.
 */
#include "platform/music/SampleSource.h"

namespace platform::music
{
std::unique_ptr<SampleSource> OpenSampleSource(std::shared_ptr<MemoryFile> file, FileFormat format)
{
    if (!file)
        return nullptr;
    switch (format)
    {
    case FileFormat::Wav:
        return OpenWavSampleSource(std::move(file));
    case FileFormat::OggVorbis:
        return OpenOggSampleSource(std::move(file));
    }
    // Reached for a number outside the enum.
    return nullptr;
}
} // namespace platform::music
