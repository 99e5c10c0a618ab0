#include "platform/music/WavParser.h"
#include "tools/WavWriter.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using platform::music::ParseWav;
using platform::music::WavPcm;

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

std::vector<uint8_t> Tone()
{
    return tools::MakeWav16(std::vector<int16_t>(100, 1234), 1, 11025);
}

TEST(WavParser, RefusesDamagedAndForeignFilesWithoutReadingPastThem)
{
    struct Case
    {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    } cases[] = {
        {"no RIFF tag", [](std::vector<uint8_t>& b) { b[0] = 'X'; }},
        {"no WAVE tag", [](std::vector<uint8_t>& b) { b[8] = 'X'; }},
        {"cut inside the header", [](std::vector<uint8_t>& b) { b.resize(30); }},
        {"cut inside the data", [](std::vector<uint8_t>& b) { b.resize(100); }},
        {"data size past the end", [](std::vector<uint8_t>& b) { Put32(b, 40, 0xFFFFFFF0u); }},
        {"fmt size past the end", [](std::vector<uint8_t>& b) { Put32(b, 16, 0x7FFFFFFFu); }},
        {"fmt too short", [](std::vector<uint8_t>& b) { Put32(b, 16, 8); }},
        {"not PCM", [](std::vector<uint8_t>& b) { b[20] = 3; }},
        {"three channels", [](std::vector<uint8_t>& b) { b[22] = 3; }},
        {"24-bit", [](std::vector<uint8_t>& b) { b[34] = 24; }},
        {"block align lies", [](std::vector<uint8_t>& b) { b[32] = 4; }},
        {"rate 0", [](std::vector<uint8_t>& b) { Put32(b, 24, 0); }},
        {"data before fmt",
         [](std::vector<uint8_t>& b) { b[12] = 'd', b[13] = 'a', b[14] = 't', b[15] = 'a'; }},
        {"no data chunk", [](std::vector<uint8_t>& b) { b[36] = 'L'; }},
        {"only the RIFF header", [](std::vector<uint8_t>& b) { b.resize(12); }},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> wav = Tone();
        c.damage(wav);
        // An exact-size copy, so that the sanitizer sees any read past the image.
        std::vector<uint8_t> exact(wav.begin(), wav.end());
        WavPcm pcm;
        EXPECT_FALSE(ParseWav(exact.data(), exact.size(), pcm)) << c.what;
    }
    WavPcm pcm;
    EXPECT_FALSE(ParseWav(nullptr, 0, pcm));
}

TEST(WavParser, SkipsOtherChunksAndDropsAPartFrame)
{
    std::vector<uint8_t> wav = tools::MakeWav16(std::vector<int16_t>(10, 7), 2, 44100);
    // A LIST chunk of odd size (with its pad byte) between fmt and data.
    const uint8_t list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    wav.insert(wav.begin() + 36, std::begin(list), std::end(list));
    Put32(wav, 36 + sizeof list + 4, 19); // data claims 19 bytes: four whole frames and a part
    wav.resize(36 + sizeof list + 8 + 19);
    WavPcm pcm;
    ASSERT_TRUE(ParseWav(wav.data(), wav.size(), pcm));
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_EQ(pcm.dataBytes, 16u);
    EXPECT_EQ(pcm.data, wav.data() + 36 + sizeof list + 8);
}

TEST(WavParser, ReadsTheExtensibleFormatWithPcmInside)
{
    std::vector<uint8_t> wav = Tone();
    std::vector<uint8_t> ext(wav.begin(), wav.begin() + 36);
    Put32(ext, 16, 40);
    ext[20] = 0xFE, ext[21] = 0xFF;
    const uint8_t tail[24] = {22, 0, 16,   0, 4,    0, 0, 0,    1, 0,    0,    0,
                              0,  0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    ext.insert(ext.end(), std::begin(tail), std::end(tail));
    ext.insert(ext.end(), wav.begin() + 36, wav.end());
    WavPcm pcm;
    ASSERT_TRUE(ParseWav(ext.data(), ext.size(), pcm));
    EXPECT_EQ(pcm.dataBytes, 200u);
    ext[44] = 3; // IEEE float inside
    EXPECT_FALSE(ParseWav(ext.data(), ext.size(), pcm));
}
} // namespace
