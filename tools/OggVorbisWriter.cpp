#include "tools/OggVorbisWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace tools
{
namespace
{
void AppendPage(std::vector<uint8_t>& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}
} // namespace

std::vector<uint8_t> EncodeOggVorbis(const std::vector<int16_t>& samples, int channels, int sampleRate,
                                     float quality, int serialNumber)
{
    std::vector<uint8_t> out;
    if (channels < 1 || channels > 2 || sampleRate <= 0)
        return out;

    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, sampleRate, quality) != 0)
    {
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serialNumber);

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    // The headers end on a page of their own, as decoders expect.
    while (ogg_stream_flush(&os, &page) != 0)
        AppendPage(out, page);

    const size_t frames = samples.size() / static_cast<size_t>(channels);
    const size_t kBlock = 4096;
    size_t done = 0;
    bool eos = false;
    bool ended = false;
    while (!eos && !ended)
    {
        const size_t n = std::min(kBlock, frames - done);
        if (n == 0)
        {
            ended = true;
            vorbis_analysis_wrote(&vd, 0); // end of stream
        }
        else
        {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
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
            {
                ogg_stream_packetin(&os, &packet);
                while (!eos && ogg_stream_pageout(&os, &page) != 0)
                {
                    AppendPage(out, page);
                    eos = ogg_page_eos(&page) != 0;
                }
            }
        }
    }

    // Whatever the encoder still holds after the end of stream goes out too.
    while (!eos && ogg_stream_flush(&os, &page) != 0)
    {
        AppendPage(out, page);
        eos = ogg_page_eos(&page) != 0;
    }

    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}
} // namespace tools
