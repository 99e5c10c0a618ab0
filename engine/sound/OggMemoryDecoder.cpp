#include "engine/sound/OggMemoryDecoder.h"

#include "platform/music/MemoryFile.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>

namespace
{
// The memory file with a note of a seek that it refused: vorbisfile's callbacks run
// inside C code, so the refusal is reported after vorbisfile returns.
struct VorbisMemory
{
    platform::music::MemoryFile file;
    bool unknownSeek = false;
};

size_t VorbisRead(void* buffer, size_t size, size_t count, void* source)
{
    return static_cast<VorbisMemory*>(source)->file.Read(buffer, size, count);
}

int VorbisSeek(void* source, ogg_int64_t offset, int origin)
{
    VorbisMemory* memory = static_cast<VorbisMemory*>(source);
    if (origin != SEEK_SET && origin != SEEK_CUR && origin != SEEK_END)
    {
        memory->unknownSeek = true;
        return -1;
    }
    return memory->file.Seek(offset, origin);
}

int VorbisClose(void*)
{
    return 0;
}

long VorbisTell(void* source)
{
    return static_cast<long>(static_cast<VorbisMemory*>(source)->file.Tell());
}
} // namespace

COggMemoryDecoder::Result COggMemoryDecoder::Decode(const uint8_t* data, size_t size)
{
    Free();
    VorbisMemory memory{platform::music::MemoryFile(data, size)};
    const ov_callbacks callbacks = {VorbisRead, VorbisSeek, VorbisClose, VorbisTell};
    OggVorbis_File vf;
    if (ov_open_callbacks(&memory, &vf, nullptr, 0, callbacks) != 0)
        return memory.unknownSeek ? Result::UnknownSeek : Result::NotOgg;

    Result result = Result::Decoded;
    const vorbis_info* info = ov_info(&vf, -1);
    (void)ov_comment(&vf, -1);
    if (info == nullptr || info->channels > 2)
    {
        ov_clear(&vf);
        return Result::TooManyChannels;
    }
    m_channels = info->channels;
    m_rate = static_cast<int>(info->rate);

    bool ended = false;
    while (!ended && result == Result::Decoded)
    {
        if (m_samples.size() + kChunkBytes > kMaxDecodedBytes)
        {
            result = Result::TooLong;
            break;
        }
        // Decode into a new chunk until it is full or the stream ends.
        const size_t chunkStart = m_samples.size();
        m_samples.resize(chunkStart + kChunkBytes);
        size_t filled = 0;
        while (filled < kChunkBytes)
        {
            int section = 0;
            const long n = ov_read(&vf, reinterpret_cast<char*>(m_samples.data() + chunkStart + filled),
                                   static_cast<int>(kChunkBytes - filled), 0, 2, 1, &section);
            if (n == 0)
            {
                ended = true;
                break;
            }
            if (n < 0)
            {
                result = Result::DecodingError;
                break;
            }
            filled += static_cast<size_t>(n);
        }
        m_bytes += filled;
    }
    if (memory.unknownSeek)
        result = Result::UnknownSeek;
    ov_clear(&vf);
    if (result != Result::Decoded)
        Free();
    return result;
}

void COggMemoryDecoder::Free()
{
    std::vector<uint8_t>().swap(m_samples);
    m_bytes = 0;
}
