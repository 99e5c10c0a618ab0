#pragma once

#include <cstdint>
#include <vector>

namespace tools
{
// One packet of a logical Ogg stream, owning its bytes, with the fields libogg pages it by.
struct OggPacketData
{
    std::vector<uint8_t> bytes;
    int64_t granulePos = 0;
    int64_t packetNo = 0;
    bool beginOfStream = false;
    bool endOfStream = false;
};

// The packets of a Vorbis stream: the three headers (identification, comments,
// codebooks) and the audio packets with their granule positions in samples.
struct VorbisPackets
{
    std::vector<OggPacketData> headers;
    std::vector<OggPacketData> audio;
    int sampleRate = 0;
};

// Encodes interleaved 16-bit samples (channels 1 or 2) with libvorbisenc's variable bit
// rate at quality (-0.1 to 1.0); the last audio packet ends the stream. False, with
// nothing produced, when the encoder refuses the parameters. The same input always
// gives the same packets.
bool EncodeVorbisPackets(const std::vector<int16_t>& samples, int channels, int sampleRate, float quality,
                         VorbisPackets& out);
} // namespace tools
