#include "tools/OggVorbisWriter.h"

#include "tools/OggPaging.h"
#include "tools/VorbisPacketEncoder.h"

namespace tools
{
std::vector<uint8_t> EncodeOggVorbis(const std::vector<int16_t>& samples, int channels, int sampleRate,
                                     float quality, int serialNumber)
{
    std::vector<uint8_t> out;
    VorbisPackets packets;
    if (!EncodeVorbisPackets(samples, channels, sampleRate, quality, packets))
        return out;

    ogg_stream_state os;
    ogg_stream_init(&os, serialNumber);
    ogg_page page;
    for (OggPacketData& header : packets.headers)
    {
        ogg_packet view = PacketView(header);
        ogg_stream_packetin(&os, &view);
    }
    // The headers end on a page of their own, as decoders expect.
    while (ogg_stream_flush(&os, &page) != 0)
        AppendPage(out, page);

    for (OggPacketData& audio : packets.audio)
    {
        ogg_packet view = PacketView(audio);
        ogg_stream_packetin(&os, &view);
        while (ogg_stream_pageout(&os, &page) != 0)
            AppendPage(out, page);
    }
    // Whatever the stream still holds after the end of stream goes out too.
    while (ogg_stream_flush(&os, &page) != 0)
        AppendPage(out, page);

    ogg_stream_clear(&os);
    return out;
}
} // namespace tools
