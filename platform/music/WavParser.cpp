/*
 * Walks the chunks of a RIFF/WAVE image from byte 12, filling the format from "fmt " and stopping
 * at the first "data" chunk, so the format must come first. The result points into the image and
 * copies no samples. Fields may already be set when the parse fails, so out has meaning only after
 * true.
 */
#include "platform/music/WavParser.h"

#include <cstring>

namespace platform::music
{
namespace
{
uint32_t Le32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t Le16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
} // namespace

bool ParseWav(const void* image, size_t size, WavPcm& out)
{
    out = WavPcm{};
    const uint8_t* bytes = static_cast<const uint8_t*>(image);
    if (bytes == nullptr || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 ||
        std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return false;

    bool haveFormat = false;
    uint16_t blockAlign = 0;
    size_t at = 12;
    // at never passes size, so the subtraction cannot wrap; fewer than 8 bytes cannot hold a chunk
    // header.
    while (size - at >= 8)
    {
        const uint8_t* chunk = bytes + at;
        const uint32_t chunkSize = Le32(chunk + 4);
        const size_t body = at + 8;
        const size_t left = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0)
        {
            if (chunkSize < 16 || chunkSize > left)
                return false;
            const uint8_t* f = bytes + body;
            uint16_t format = Le16(f);
            if (format == kFormatExtensible)
            {
                // The sub-format GUID's first two bytes carry the plain format code.
                if (chunkSize < 40)
                    return false;
                format = Le16(f + 24);
            }
            out.channels = Le16(f + 2);
            // A rate of 2^31 or more turns negative here and is refused by the check below.
            out.sampleRate = static_cast<int>(Le32(f + 4));
            blockAlign = Le16(f + 12);
            out.bitsPerSample = Le16(f + 14);
            // Passing this leaves blockAlign at 1, 2 or 4, never 0, which the remainder taken for
            // the data chunk relies on.
            if (format != kFormatPcm || (out.channels != 1 && out.channels != 2) ||
                (out.bitsPerSample != 8 && out.bitsPerSample != 16) || out.sampleRate <= 0 ||
                blockAlign != out.channels * out.bitsPerSample / 8)
                return false;
            haveFormat = true;
        }
        else if (std::memcmp(chunk, "data", 4) == 0)
        {
            if (!haveFormat || chunkSize > left)
                return false;
            out.data = bytes + body;
            // With 16-bit stereo blockAlign is 4, so 1003 bytes become 1003 - 3 = 1000.
            out.dataBytes = chunkSize - chunkSize % blockAlign;
            return true;
        }
        if (chunkSize > left)
            return false;
        // Chunks are padded to an even length; a pad byte missing at the very end is harmless.
        const size_t next = static_cast<size_t>(chunkSize) + (chunkSize & 1u);
        if (next >= left)
            break;
        at = body + next;
    }
    return false;
}
} // namespace platform::music
