/*
 * Demultiplexes an Ogg file and decodes its Theora video. ReadHeaders must come first: it finds
 * the streams and collects their headers. StartDecoding then sets up the decoders and prints what
 * was found. After that ReadAhead feeds pages into the streams while DecodeNextFrame takes packets
 * out and GetPicture hands over the latest picture. All reading passes through one sync buffer,
 * and the header counts decide which streams receive pages.
 */
#include "player/core/TheoraMovie.h"

#include <cstring>
#include <string>

namespace
{
const char kTheoraHeaderError[] = "Error parsing Theora stream headers; corrupt stream?\n";
const char kVorbisHeaderError[] = "Error parsing Vorbis stream headers; corrupt stream?\n";
} // namespace

CTheoraMovie::CTheoraMovie(IMovieInput& input, std::FILE* out, std::FILE* err)
    : m_input(input), m_out(out), m_err(err)
{
    ogg_sync_init(&m_sync);
    vorbis_info_init(&m_vorbisInfo);
    vorbis_comment_init(&m_vorbisComment);
    theora_comment_init(&m_theoraComment);
    theora_info_init(&m_theoraInfo);
}

// Frees only what was set up, as recorded by the header counts and flags. Each decoder goes before
// the info it was initialised with, and the Vorbis block before the DSP state it belongs to.
CTheoraMovie::~CTheoraMovie()
{
    if (m_vorbisHeaders != 0)
        ogg_stream_clear(&m_vorbisStream);
    if (m_vorbisDecoding)
    {
        vorbis_block_clear(&m_vorbisBlock);
        vorbis_dsp_clear(&m_vorbisDsp);
    }
    if (m_vorbisHeaderState)
    {
        vorbis_comment_clear(&m_vorbisComment);
        vorbis_info_clear(&m_vorbisInfo);
    }
    if (m_theoraHeaders != 0)
        ogg_stream_clear(&m_theoraStream);
    if (m_theoraDecoding)
        theora_clear(&m_theoraDecoder);
    if (m_theoraHeaderState)
    {
        theora_comment_clear(&m_theoraComment);
        theora_info_clear(&m_theoraInfo);
    }
    ogg_sync_clear(&m_sync);
}

size_t CTheoraMovie::ReadChunk()
{
    // The buffer belongs to the sync state, which learns how many bytes are valid only from
    // ogg_sync_wrote. Without a buffer the result is 0, which the header search takes for the end
    // of the input.
    char* buffer = ogg_sync_buffer(&m_sync, static_cast<long>(kChunkBytes));
    if (buffer == nullptr)
        return 0;
    const size_t bytes = m_input.Read(buffer, kChunkBytes);
    ogg_sync_wrote(&m_sync, static_cast<long>(bytes));
    return bytes;
}

// A page is offered to both streams and the results are ignored, because a refusal by the stream
// it does not belong to is the normal case. The stream copies the data, so the page can be reused
// at once.
void CTheoraMovie::RoutePage(ogg_page& page)
{
    // Each stream state takes only the pages of its own serial number.
    if (m_theoraHeaders != 0)
        ogg_stream_pagein(&m_theoraStream, &page);
    if (m_vorbisHeaders != 0)
        ogg_stream_pagein(&m_vorbisStream, &page);
}

bool CTheoraMovie::ReadHeaders()
{
    if (!ReadBeginningPages() || !ReadRemainingHeaders())
        return false;
    // Pages read with the headers but not needed for them go to their streams now: when
    // the search read the file to its end, the playback loop would otherwise end at once
    // and never see them.
    while (ogg_sync_pageout(&m_sync, &m_page) > 0)
        RoutePage(m_page);
    return true;
}

// Identifies streams by trying each beginning page as Theora, then as Vorbis; the first of each
// kind wins. Reaching the end of the input is no failure here: a stream that was not found simply
// keeps its count at 0.
bool CTheoraMovie::ReadBeginningPages()
{
    for (;;)
    {
        if (ReadChunk() == 0)
            return true;
        while (ogg_sync_pageout(&m_sync, &m_page) > 0)
        {
            if (ogg_page_bos(&m_page) == 0)
            {
                // The first page after the beginning-of-stream pages ends the search.
                RoutePage(m_page);
                return true;
            }
            ogg_stream_state test;
            ogg_stream_init(&test, ogg_page_serialno(&m_page));
            ogg_stream_pagein(&test, &m_page);
            // A page without a whole packet identifies nothing.
            const bool hasPacket = ogg_stream_packetout(&test, &m_packet) > 0;
            if (hasPacket && m_theoraHeaders == 0 &&
                theora_decode_header(&m_theoraInfo, &m_theoraComment, &m_packet) >= 0)
            {
                // This shallow copy hands the buffers of test over to the member, so test must not
                // be cleared on this path. Its first packet is already taken out, so the header
                // search goes on with the second.
                std::memcpy(&m_theoraStream, &test, sizeof(test));
                m_theoraHeaders = 1;
            }
            else if (hasPacket && m_vorbisHeaders == 0 &&
                     vorbis_synthesis_headerin(&m_vorbisInfo, &m_vorbisComment, &m_packet) >= 0)
            {
                std::memcpy(&m_vorbisStream, &test, sizeof(test));
                m_vorbisHeaders = 1;
            }
            else
            {
                // No member took this stream over, so its buffers are freed here.
                ogg_stream_clear(&test);
            }
        }
    }
}

bool CTheoraMovie::ReadRemainingHeaders()
{
    // Each codec has three header packets. A count of 0 means there is no such stream and 3 means
    // its headers are complete; only 1 and 2 need more.
    auto pending = [](int count) { return count == 1 || count == 2; };
    while (pending(m_theoraHeaders) || pending(m_vorbisHeaders))
    {
        int result;
        // The count is tested before a packet is taken, so after the third header the first data
        // packet stays queued for decoding. A result of 0 means that more pages are needed, a
        // negative one that data is missing.
        while (pending(m_theoraHeaders) && (result = ogg_stream_packetout(&m_theoraStream, &m_packet)) != 0)
        {
            if (result < 0)
            {
                std::fputs(kTheoraHeaderError, m_err);
                return false;
            }
            if (theora_decode_header(&m_theoraInfo, &m_theoraComment, &m_packet) < 0)
            {
                std::fputs(kTheoraHeaderError, m_out);
                return false;
            }
            ++m_theoraHeaders;
        }
        while (pending(m_vorbisHeaders) && (result = ogg_stream_packetout(&m_vorbisStream, &m_packet)) != 0)
        {
            if (result < 0 || vorbis_synthesis_headerin(&m_vorbisInfo, &m_vorbisComment, &m_packet) < 0)
            {
                std::fputs(kVorbisHeaderError, m_err);
                return false;
            }
            ++m_vorbisHeaders;
        }
        // Pages already buffered are used up before the file is read again.
        if (ogg_sync_pageout(&m_sync, &m_page) > 0)
        {
            RoutePage(m_page);
        }
        else if (ReadChunk() == 0)
        {
            std::fputs("End of file while searching for codec headers.\n", m_err);
            return false;
        }
    }
    return true;
}

// Needs the headers from ReadHeaders. For a codec that is absent, the info and comment structures
// are released at once and the state flag is dropped, so that the destructor does not clear them
// twice.
bool CTheoraMovie::StartDecoding()
{
    if (HasTheora())
    {
        // A decoder that cannot start (a frame too large to allocate) is a stream whose
        // headers cannot be used.
        if (theora_decode_init(&m_theoraDecoder, &m_theoraInfo) != 0)
        {
            std::fputs(kTheoraHeaderError, m_err);
            return false;
        }
        // Set only after a successful start, since the destructor clears the decoder on this flag.
        m_theoraDecoding = true;
        DescribeTheora();
    }
    else
    {
        theora_info_clear(&m_theoraInfo);
        theora_comment_clear(&m_theoraComment);
        m_theoraHeaderState = false;
    }

    if (HasVorbis())
    {
        vorbis_synthesis_init(&m_vorbisDsp, &m_vorbisInfo);
        // The block is tied to the DSP state, which therefore has to be initialised first.
        vorbis_block_init(&m_vorbisDsp, &m_vorbisBlock);
        m_vorbisDecoding = true;
        DescribeVorbis();
    }
    else
    {
        vorbis_info_clear(&m_vorbisInfo);
        vorbis_comment_clear(&m_vorbisComment);
        m_vorbisHeaderState = false;
    }
    return true;
}

void CTheoraMovie::DescribeTheora()
{
    const theora_info& ti = m_theoraInfo;
    // The rate is a fraction, so it is divided as doubles: 30000/1001 prints as 29.97.
    std::fprintf(m_out, "Ogg logical stream %x is Theora %dx%d %.02f fps",
                 static_cast<unsigned>(m_theoraStream.serialno), static_cast<int>(ti.width),
                 static_cast<int>(ti.height),
                 static_cast<double>(ti.fps_numerator) / static_cast<double>(ti.fps_denominator));
    switch (ti.pixelformat)
    {
    case OC_PF_420:
        std::fputs(" 4:2:0 video\n", m_out);
        break;
    case OC_PF_422:
        std::fputs(" 4:2:2 video\n", m_out);
        break;
    case OC_PF_444:
        std::fputs(" 4:4:4 video\n", m_out);
        break;
    case OC_PF_RSVD:
    default:
        std::fputs(" video\n  (UNKNOWN Chroma sampling!)\n", m_out);
        break;
    }
    // Theora codes whole 16-pixel blocks, so a 320x180 picture is coded as 320x192 and gets this
    // extra line with its visible size.
    if (ti.width != ti.frame_width || ti.height != ti.frame_height)
        std::fprintf(m_out, "  Frame content is %dx%d with offset (%d,%d).\n",
                     static_cast<int>(ti.frame_width), static_cast<int>(ti.frame_height),
                     static_cast<int>(ti.offset_x), static_cast<int>(ti.offset_y));
    PrintColourSpace();
    PrintStreamComments();
}

void CTheoraMovie::PrintColourSpace()
{
    switch (m_theoraInfo.colorspace)
    {
    case OC_CS_UNSPECIFIED:
        break;
    case OC_CS_ITU_REC_470M:
        std::fputs("  encoder specified ITU Rec 470M (NTSC) color.\n", m_err);
        break;
    case OC_CS_ITU_REC_470BG:
        std::fputs("  encoder specified ITU Rec 470BG (PAL) color.\n", m_err);
        break;
    case OC_CS_NSPACES:
    default:
        // An unknown colour space only warns; playback continues.
        std::fprintf(m_err, "warning: encoder specified unknown colorspace (%d).\n",
                     static_cast<int>(m_theoraInfo.colorspace));
        break;
    }
}

void CTheoraMovie::PrintStreamComments()
{
    const theora_comment& tc = m_theoraComment;
    std::fprintf(m_out, "Encoded by %s\n", tc.vendor != nullptr ? tc.vendor : "");
    if (tc.comments <= 0)
        return;
    std::fputs("theora comment header:\n", m_out);
    for (int i = 0; i < tc.comments; ++i)
    {
        if (tc.user_comments[i] == nullptr)
            continue;
        // Entries are counted, not terminated.
        const std::string entry(tc.user_comments[i], static_cast<size_t>(tc.comment_lengths[i]));
        std::fprintf(m_out, "\t%s\n", entry.c_str());
    }
}

void CTheoraMovie::DescribeVorbis()
{
    std::fprintf(m_err, "Ogg logical stream %x is Vorbis %d channel %d Hz audio.\n",
                 static_cast<unsigned>(m_vorbisStream.serialno), m_vorbisInfo.channels,
                 static_cast<int>(m_vorbisInfo.rate));
}

// Takes one packet from the Theora stream. With none waiting, or at a gap in the data, it returns
// false and leaves frame unchanged. A packet that fails to decode still returns true, with the
// position the decoder then holds.
bool CTheoraMovie::DecodeNextFrame(SDecodedFrame& frame)
{
    if (!m_theoraDecoding || ogg_stream_packetout(&m_theoraStream, &m_packet) <= 0)
        return false;
    // Until a packet has really decoded a picture the decoder has none to give out (its
    // answer would point at no buffer), so a damaged or empty first packet counts as none.
    if (theora_decode_packetin(&m_theoraDecoder, &m_packet) == 0 && m_packet.bytes > 0)
        m_hasPicture = true;
    // Read after the packet went in, so that the position reflects it; the time in seconds is
    // derived from that position.
    frame.granulePos = m_theoraDecoder.granulepos;
    frame.time = theora_granule_time(&m_theoraDecoder, frame.granulePos);
    return true;
}

void CTheoraMovie::ReadAhead()
{
    ReadChunk();
    // One chunk may complete several pages or none, so all finished ones are passed on and a
    // partial page waits in the sync buffer for the next read.
    while (ogg_sync_pageout(&m_sync, &m_page) > 0)
        RoutePage(m_page);
}

bool CTheoraMovie::GetPicture(yuv_buffer& picture)
{
    // Cleared first, so that a caller without a picture sees null planes. On success the planes
    // point into the decoder's own memory and should be used before the next packet is decoded.
    picture = yuv_buffer{};
    return m_theoraDecoding && m_hasPicture && theora_decode_YUVout(&m_theoraDecoder, &picture) == 0;
}
