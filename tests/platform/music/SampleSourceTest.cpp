#include "platform/music/SampleSource.h"
#include "platform/music/MemoryFile.h"
#include "tools/OggVorbisWriter.h"
#include "tools/ToneSynth.h"
#include "tools/WavWriter.h"

#include <gtest/gtest.h>

namespace
{
using platform::music::FileFormat;
using platform::music::MemoryFile;
using platform::music::OpenFailure;
using platform::music::OpenOggSampleSource;
using platform::music::OpenSampleSource;

std::vector<int16_t> ReadAll(platform::music::SampleSource& source)
{
    std::vector<int16_t> all;
    std::vector<int16_t> buffer(1000 * static_cast<size_t>(source.Channels()));
    while (size_t n = source.Read(buffer.data(), 1000))
        all.insert(all.end(), buffer.begin(),
                   buffer.begin() + static_cast<std::ptrdiff_t>(n * source.Channels()));
    return all;
}

TEST(SampleSource, WavGivesItsSamplesAndStartsAgainAfterReset)
{
    const std::vector<int16_t> tone = tools::SineWave(440.0, 8000, 2500, 10000.0, 2);
    const std::vector<uint8_t> wav = tools::MakeWav16(tone, 2, 8000);
    auto source = OpenSampleSource(std::make_shared<MemoryFile>(wav.data(), wav.size()), FileFormat::Wav);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Channels(), 2);
    EXPECT_EQ(ReadAll(*source), tone);
    ASSERT_TRUE(source->Reset());
    EXPECT_EQ(ReadAll(*source), tone);

    const std::vector<uint8_t> wav8 = tools::MakeWav8({0, 128, 255}, 1, 8000);
    source = OpenSampleSource(std::make_shared<MemoryFile>(wav8.data(), wav8.size()), FileFormat::Wav);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(ReadAll(*source), (std::vector<int16_t>{-32768, 0, 32512}));
}

TEST(SampleSource, OggDecodesEveryFrameAndResets)
{
    const std::vector<int16_t> tone = tools::SineWave(440.0, 22050, 30000, 10000.0, 2);
    const std::vector<uint8_t> ogg = tools::EncodeOggVorbis(tone, 2, 22050);
    auto source =
        OpenSampleSource(std::make_shared<MemoryFile>(ogg.data(), ogg.size()), FileFormat::OggVorbis);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Channels(), 2);
    EXPECT_EQ(source->SampleRate(), 22050);
    const std::vector<int16_t> first = ReadAll(*source);
    EXPECT_EQ(first.size(), tone.size());
    ASSERT_TRUE(source->Reset());
    EXPECT_EQ(ReadAll(*source), first);
}

TEST(SampleSource, RefusesFilesOfAnotherKind)
{
    const std::vector<uint8_t> wav = tools::MakeWav16({1, 2, 3}, 1, 8000);
    const std::vector<uint8_t> ogg = tools::EncodeOggVorbis(std::vector<int16_t>(100, 5), 1, 8000);
    const std::vector<uint8_t> junk(64, 0x5A);
    EXPECT_EQ(OpenSampleSource(std::make_shared<MemoryFile>(wav.data(), wav.size()), FileFormat::OggVorbis),
              nullptr);
    EXPECT_EQ(OpenSampleSource(std::make_shared<MemoryFile>(ogg.data(), ogg.size()), FileFormat::Wav),
              nullptr);
    EXPECT_EQ(OpenSampleSource(std::make_shared<MemoryFile>(junk.data(), junk.size()), FileFormat::OggVorbis),
              nullptr);
    EXPECT_EQ(
        OpenSampleSource(std::make_shared<MemoryFile>(ogg.data(), ogg.size() / 2), FileFormat::OggVorbis),
        nullptr)
        << "a stream cut before its headers end";
    EXPECT_EQ(
        OpenSampleSource(std::make_shared<MemoryFile>(wav.data(), wav.size()), static_cast<FileFormat>(7)),
        nullptr);
    EXPECT_EQ(OpenSampleSource(nullptr, FileFormat::Wav), nullptr);
}

TEST(SampleSource, OggSaysWhyItRefusesAFileAndWhetherDamageEndedTheSound)
{
    const std::vector<uint8_t> good =
        tools::EncodeOggVorbis(tools::SineWave(440.0, 22050, 500000, 8000.0), 1, 22050);
    std::vector<uint8_t> damaged = good;
    damaged[damaged.size() / 2] ^= 0xFF; // a page in the middle fails its checksum: a hole
    const std::vector<uint8_t> junk(300, 0x4F);
    const std::vector<uint8_t> cut(good.begin(), good.begin() + 100);
    struct Case
    {
        const char* what;
        const std::vector<uint8_t>& bytes;
        OpenFailure failure;
        bool damaged;
    } cases[] = {
        {"whole", good, OpenFailure::None, false},
        {"damaged", damaged, OpenFailure::None, true},
        {"not Ogg", junk, OpenFailure::NotThatFormat, false},
        {"cut in its headers", cut, OpenFailure::NotThatFormat, false},
    };
    for (const Case& c : cases)
    {
        OpenFailure failure = OpenFailure::UnknownSeek;
        auto source =
            OpenOggSampleSource(std::make_shared<MemoryFile>(c.bytes.data(), c.bytes.size()), &failure);
        EXPECT_EQ(failure, c.failure) << c.what;
        ASSERT_EQ(source != nullptr, c.failure == OpenFailure::None) << c.what;
        if (!source)
            continue;
        EXPECT_FALSE(source->IsDamaged()) << c.what << ": nothing read yet";
        const size_t samples = ReadAll(*source).size();
        EXPECT_EQ(source->IsDamaged(), c.damaged) << c.what;
        EXPECT_EQ(samples < 500000u, c.damaged) << c.what << ": damage ends the sound early";
        ASSERT_TRUE(source->Reset()) << c.what;
        EXPECT_FALSE(source->IsDamaged()) << c.what << ": a reset starts afresh";
    }
}
} // namespace
