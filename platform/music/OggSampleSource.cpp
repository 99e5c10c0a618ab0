#include "platform/music/MemoryFile.h"
#include "platform/music/SampleSource.h"

#include <vorbis/vorbisfile.h>

namespace platform::music
{
namespace
{
// The decoder's own view of the file, so that the position of the caller's file is not
// disturbed, with a note of a seek it refused: the callbacks run inside vorbisfile,
// which tells its caller only that opening failed.
struct OggReader
{
    MemoryFile view;
    bool refusedSeek = false;
};

size_t ReadCallback(void* buffer, size_t size, size_t count, void* reader)
{
    return static_cast<OggReader*>(reader)->view.Read(buffer, size, count);
}

int SeekCallback(void* reader, ogg_int64_t offset, int origin)
{
    OggReader* ogg = static_cast<OggReader*>(reader);
    const int result = ogg->view.Seek(offset, origin);
    if (result != 0)
        ogg->refusedSeek = true;
    return result;
}

int CloseCallback(void*)
{
    return 0;
}

long TellCallback(void* reader)
{
    return static_cast<long>(static_cast<OggReader*>(reader)->view.Tell());
}

// Ogg Vorbis decoded a piece at a time by vorbisfile reading the memory file.
class OggSampleSource final : public SampleSource
{
public:
    explicit OggSampleSource(std::shared_ptr<MemoryFile> file)
        : m_file(std::move(file)), m_reader{MemoryFile(m_file->Data(), m_file->Size())}
    {
    }

    ~OggSampleSource() override
    {
        if (m_open)
            ov_clear(&m_vf);
    }

    OpenFailure Open()
    {
        const ov_callbacks callbacks = {ReadCallback, SeekCallback, CloseCallback, TellCallback};
        if (ov_open_callbacks(&m_reader, &m_vf, nullptr, 0, callbacks) != 0)
            return m_reader.refusedSeek ? OpenFailure::UnknownSeek : OpenFailure::NotThatFormat;
        m_open = true;
        const vorbis_info* info = ov_info(&m_vf, -1);
        if (info == nullptr || info->channels < 1 || info->channels > 2 || info->rate <= 0)
            return OpenFailure::UnsupportedLayout;
        m_channels = info->channels;
        m_rate = static_cast<int>(info->rate);
        return OpenFailure::None;
    }

    int Channels() const override { return m_channels; }
    int SampleRate() const override { return m_rate; }

    size_t Read(int16_t* out, size_t frames) override
    {
        char* bytes = reinterpret_cast<char*>(out);
        const size_t frameBytes = 2 * static_cast<size_t>(m_channels);
        size_t want = frames * frameBytes;
        size_t got = 0;
        while (got < want)
        {
            int section = 0;
            const size_t ask = want - got > 0x10000 ? 0x10000 : want - got;
            const long n = ov_read(&m_vf, bytes + got, static_cast<int>(ask), 0, 2, 1, &section);
            if (n < 0)
                m_damaged = true; // a decoding error ends the sound here
            if (n <= 0)
                break;
            const vorbis_info* info = ov_info(&m_vf, section);
            if (info == nullptr || info->channels != m_channels)
                break; // a chained stream with another layout cannot share the buffers
            got += static_cast<size_t>(n);
        }
        return got / frameBytes;
    }

    bool Reset() override
    {
        if (ov_pcm_seek(&m_vf, 0) != 0)
            return false;
        m_damaged = false;
        return true;
    }

    bool IsDamaged() const override { return m_damaged; }

private:
    std::shared_ptr<MemoryFile> m_file;
    OggReader m_reader;
    OggVorbis_File m_vf{};
    bool m_open = false;
    bool m_damaged = false;
    int m_channels = 0;
    int m_rate = 0;
};
} // namespace

std::unique_ptr<SampleSource> OpenOggSampleSource(std::shared_ptr<MemoryFile> file, OpenFailure* failure)
{
    auto source = std::make_unique<OggSampleSource>(std::move(file));
    const OpenFailure why = source->Open();
    if (failure != nullptr)
        *failure = why;
    if (why != OpenFailure::None)
        return nullptr;
    return source;
}
} // namespace platform::music
