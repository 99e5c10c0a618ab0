// The effects' whole-record Ogg Vorbis decode, set against vorbisfile read straight
// from a file: the decoder must hand over every frame, in order, in its own layout.
#include "engine/sound/OggMemoryDecoder.h"
#include "tests/support/TempDir.h"
#include "tools/OggVorbisWriter.h"
#include "tools/ToneSynth.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// What vorbisfile itself decodes from the bytes (16-bit signed little-endian).
std::vector<uint8_t> VorbisfileDecode(const std::vector<uint8_t>& ogg)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("reference.ogg");
    testsupport::TempDir::WriteAll(path, std::string(ogg.begin(), ogg.end()));
    OggVorbis_File vf;
    std::vector<uint8_t> pcm;
    if (ov_fopen(path.c_str(), &vf) != 0)
        return pcm;
    char piece[4096];
    int section = 0;
    while (true)
    {
        const long n = ov_read(&vf, piece, sizeof piece, 0, 2, 1, &section);
        if (n <= 0)
            break;
        pcm.insert(pcm.end(), piece, piece + n);
    }
    ov_clear(&vf);
    return pcm;
}

// The start of the index-th Ogg page of the bytes, or the size when there are fewer.
size_t PageStart(const std::vector<uint8_t>& ogg, int index)
{
    int seen = -1;
    for (size_t i = 0; i + 4 <= ogg.size(); ++i)
    {
        if (std::memcmp(&ogg[i], "OggS", 4) == 0 && ++seen == index)
            return i;
    }
    return ogg.size();
}

TEST(OggMemoryDecoder, GivesEveryFrameThatVorbisfileDecodes)
{
    struct Case
    {
        const char* what;
        int channels;
        int rate;
        size_t frames;
    } cases[] = {
        {"mono over two chunks", 1, 22050, 500000},
        {"stereo within one chunk", 2, 44100, 2205},
        {"stereo filling exactly one chunk", 2, 32000, COggMemoryDecoder::kChunkBytes / 4},
    };
    for (const Case& c : cases)
    {
        const std::vector<uint8_t> ogg = tools::EncodeOggVorbis(
            tools::SineWave(440, c.rate, c.frames, 8000, c.channels), c.channels, c.rate);
        const std::vector<uint8_t> reference = VorbisfileDecode(ogg);
        ASSERT_EQ(reference.size(), c.frames * 2 * static_cast<size_t>(c.channels)) << c.what;

        COggMemoryDecoder decoder;
        ASSERT_EQ(decoder.Decode(ogg.data(), ogg.size()), COggMemoryDecoder::Result::Decoded) << c.what;
        EXPECT_EQ(decoder.Channels(), c.channels) << c.what;
        EXPECT_EQ(decoder.SampleRate(), c.rate) << c.what;
        ASSERT_EQ(decoder.SampleBytes(), reference.size()) << c.what;
        EXPECT_EQ(std::memcmp(decoder.Samples(), reference.data(), reference.size()), 0) << c.what;
    }
}

TEST(OggMemoryDecoder, RefusesBytesItCannotOpenAndDropsADamagedStream)
{
    const std::vector<uint8_t> good =
        tools::EncodeOggVorbis(tools::SineWave(440, 22050, 500000, 8000), 1, 22050);
    std::vector<uint8_t> lostPage = good;
    // A byte of a page in the middle of the sound: the page fails its checksum and is
    // skipped, which leaves a hole in the packets.
    ASSERT_LT(PageStart(good, 2), good.size() / 2) << "the middle is past the headers";
    lostPage[lostPage.size() / 2] ^= 0xFF;

    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        COggMemoryDecoder::Result result;
    } cases[] = {
        {"not Ogg", std::vector<uint8_t>(300, 0x4F), COggMemoryDecoder::Result::NotOgg},
        {"no bytes", {}, COggMemoryDecoder::Result::NotOgg},
        {"cut inside the headers", std::vector<uint8_t>(good.begin(), good.begin() + PageStart(good, 1) + 10),
         COggMemoryDecoder::Result::NotOgg},
        {"a page lost in the sound", lostPage, COggMemoryDecoder::Result::DecodingError},
    };
    for (const Case& c : cases)
    {
        COggMemoryDecoder decoder;
        EXPECT_EQ(decoder.Decode(c.bytes.data(), c.bytes.size()), c.result) << c.what;
        EXPECT_EQ(decoder.SampleBytes(), 0u) << c.what;
        EXPECT_EQ(decoder.Chunks(), 0u) << c.what << ": nothing is kept";
    }
}
} // namespace
