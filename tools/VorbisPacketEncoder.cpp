/*
 * Feeds PCM to libvorbis in blocks and collects the packets it yields. The headers are taken
 * first, then writing and draining alternate until the end of input is signalled and the last
 * packets are out. Packets are copied into the result, which outlives the encoder state cleared at
 * the end.
 */
#include "tools/VorbisPacketEncoder.h"

#include "tools/OggPaging.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace tools
{
bool EncodeVorbisPackets(const std::vector<int16_t>& samples, int channels, int sampleRate, float quality,
                         VorbisPackets& out)
{
    out = VorbisPackets{};
    if (channels < 1 || channels > 2 || sampleRate <= 0)
        return false;

    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, sampleRate, quality) != 0)
    {
        vorbis_info_clear(&vi);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    out.headers = {CopyPacket(header), CopyPacket(comments), CopyPacket(codebooks)};
    out.sampleRate = sampleRate;

    // A trailing partial frame is dropped: 5 stereo samples make 2 frames.
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    const size_t kBlock = 4096;
    size_t done = 0;
    bool ended = false;
    while (!ended)
    {
        const size_t n = std::min(kBlock, frames - done);
        if (n == 0)
        {
            // The drain below still runs after this, collecting the packets held back until the
            // end was known.
            ended = true;
            vorbis_analysis_wrote(&vd, 0); // end of stream
        }
        else
        {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            // One float array per channel, scaled so that -32768 becomes -1.0 and 16384 becomes
            // 0.5.
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] =
                        samples[(done + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)] /
                        32768.0f;
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            done += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1)
        {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) == 1)
                out.audio.push_back(CopyPacket(packet));
        }
    }

    // Torn down in reverse order of set-up, as vb refers to vd and vd to vi.
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return true;
}
} // namespace tools
