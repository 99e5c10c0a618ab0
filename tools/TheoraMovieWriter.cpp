/*
 * Encodes pictures to Theora, with an optional Vorbis track, and interleaves both as the pages of
 * one Ogg file. The constructor sets up the encoder, encodes the whole sound track and prepares
 * the header pages; IsOpen tells whether that worked. AddFrame encodes one frame behind its
 * caller, so that FinishPages can mark the last frame as the end of the stream. FinishPages then
 * puts the sound into pages, merges the two page lists by end time behind the headers and closes
 * the writer to further frames. The pages stay in memory until then.
 */
#include "tools/TheoraMovieWriter.h"

#include "tools/OggPaging.h"
#include "tools/VorbisPacketEncoder.h"

#include <theora/theoraenc.h>

#include <algorithm>
#include <cmath>

namespace tools
{
namespace
{
bool HalfWidth(ChromaFormat format)
{
    return format != ChromaFormat::k444;
}

bool HalfHeight(ChromaFormat format)
{
    // Only 4:2:0 halves the rows as well as the columns; 4:2:2 keeps the full height.
    return format == ChromaFormat::k420;
}

uint8_t ToByte(double value)
{
    // Clamped before the cast, which would otherwise wrap: -3.2 gives 0 and not 253.
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

th_pixel_fmt PixelFormat(ChromaFormat format)
{
    switch (format)
    {
    case ChromaFormat::k422:
        return TH_PF_422;
    case ChromaFormat::k444:
        return TH_PF_444;
    case ChromaFormat::k420:
        break;
    }
    return TH_PF_420;
}

// A page with the time its last packet ends at, for the interleaving of the two streams.
struct TimedPage
{
    OggPageData page;
    double endTime = 0.0;
};

OggPageData CopyPage(const ogg_page& page)
{
    OggPageData copy;
    copy.serial = ogg_page_serialno(&page);
    copy.beginOfStream = ogg_page_bos(&page) != 0;
    copy.granulePos = ogg_page_granulepos(&page);
    // The page points into the stream's own buffers, which later libogg calls reuse, so the bytes
    // are copied now.
    AppendPage(copy.bytes, page);
    return copy;
}

// Every page the stream can give, flushing when asked (header pages end on their own page).
template <typename TimeOf>
void TakePages(ogg_stream_state& stream, bool flush, std::vector<TimedPage>& out, TimeOf timeOf)
{
    ogg_page page;
    // pageout gives a page only once enough data has gathered; flush also gives a part-filled one,
    // so that the next packet starts a new page.
    while ((flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) != 0)
    {
        // A page on which no packet ends has the granule position -1. It keeps the time of the
        // page before it, or 0 at the start, so the end times in the list have no gap for the
        // merge.
        TimedPage timed{CopyPage(page), out.empty() ? 0.0 : out.back().endTime};
        if (timed.page.granulePos >= 0)
            timed.endTime = timeOf(timed.page.granulePos);
        out.push_back(std::move(timed));
    }
}
} // namespace

int YuvPicture::ChromaWidth() const
{
    // Rounded up, so that an odd last column keeps a chroma sample: a width of 5 gives 3.
    return HalfWidth(format) ? (width + 1) / 2 : width;
}

int YuvPicture::ChromaHeight() const
{
    return HalfHeight(format) ? (height + 1) / 2 : height;
}

YuvPicture YuvPicture::Solid(int width, int height, uint8_t y, uint8_t cb, uint8_t cr, ChromaFormat format)
{
    YuvPicture picture;
    picture.width = width;
    picture.height = height;
    picture.format = format;
    // Asked for only after the size and format are set, since both methods compute from those
    // fields.
    const size_t chroma =
        static_cast<size_t>(picture.ChromaWidth()) * static_cast<size_t>(picture.ChromaHeight());
    picture.y.assign(static_cast<size_t>(width) * static_cast<size_t>(height), y);
    picture.cb.assign(chroma, cb);
    picture.cr.assign(chroma, cr);
    return picture;
}

YuvPicture YuvPicture::FromRgb(int width, int height, const uint8_t* rgb, size_t stride, ChromaFormat format)
{
    // Solid is used here to size the three planes; the loops below overwrite each sample.
    YuvPicture picture = Solid(width, height, 0, 0, 0, format);
    // Chroma is kept at full resolution and unrounded until it is averaged, so that each value is
    // rounded only once.
    std::vector<double> cb(static_cast<size_t>(width) * static_cast<size_t>(height));
    std::vector<double> cr(cb.size());
    for (int row = 0; row < height; ++row)
    {
        for (int x = 0; x < width; ++x)
        {
            // stride counts bytes from row to row and may exceed width * 3 when rows are padded.
            const uint8_t* p = rgb + static_cast<size_t>(row) * stride + static_cast<size_t>(x) * 3;
            const double r = p[0], g = p[1], b = p[2];
            const size_t at = static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(x);
            // BT.601 video range: the weights add up to 219, so black gives 16 and white 235.
            picture.y[at] = ToByte(16.0 + (65.481 * r + 128.553 * g + 24.966 * b) / 255.0);
            // The weights of each chroma line add up to 0, so grey of any brightness gives 128;
            // pure blue gives a Cb of 240.
            cb[at] = 128.0 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255.0;
            cr[at] = 128.0 + (112.0 * r - 93.786 * g - 18.214 * b) / 255.0;
        }
    }
    const int sx = HalfWidth(format) ? 2 : 1;
    const int sy = HalfHeight(format) ? 2 : 1;
    const int cw = picture.ChromaWidth();
    for (int row = 0; row < picture.ChromaHeight(); ++row)
    {
        for (int x = 0; x < cw; ++x)
        {
            double sumB = 0.0, sumR = 0.0;
            int count = 0;
            // Blocks are cut off at an odd right or bottom edge, and count holds the pixels really
            // there. In 4:2:0 with a width of 5, the third chroma column averages 2 pixels instead
            // of 4. Because the chroma size is rounded up from the picture size, each block has at
            // least one.
            for (int dy = 0; dy < sy && row * sy + dy < height; ++dy)
                for (int dx = 0; dx < sx && x * sx + dx < width; ++dx)
                {
                    const size_t at = static_cast<size_t>(row * sy + dy) * static_cast<size_t>(width) +
                                      static_cast<size_t>(x * sx + dx);
                    sumB += cb[at];
                    sumR += cr[at];
                    ++count;
                }
            const size_t at = static_cast<size_t>(row) * static_cast<size_t>(cw) + static_cast<size_t>(x);
            picture.cb[at] = ToByte(sumB / count);
            picture.cr[at] = ToByte(sumR / count);
        }
    }
    return picture;
}

struct TheoraMovieWriter::Impl
{
    TheoraMovieOptions options;
    th_info info{};
    th_comment comment{};
    th_enc_ctx* encoder = nullptr;
    ogg_stream_state theoraStream{};
    ogg_stream_state vorbisStream{};
    // Set once both Ogg streams are initialised; the destructor clears them only then.
    bool streamsReady = false;
    VorbisPackets vorbis;
    std::vector<OggPageData> headerPages;
    std::vector<TimedPage> theoraPages;
    // The newest picture accepted, not yet encoded.
    std::optional<YuvPicture> pending;
    // Set when Open fails or the pages have been handed out; from then on no frame is taken and no
    // page given.
    bool finished = false;

    bool Open();
    bool EncodeFrame(const YuvPicture& picture, bool last);
    double TheoraTime(int64_t granulePos) const { return th_granule_time(encoder, granulePos); }
    ~Impl();
};

// Stops at the first refusal and leaves whatever was already made to the destructor. The header
// packets have to be drawn from the encoder before the first frame goes in.
bool TheoraMovieWriter::Impl::Open()
{
    const TheoraMovieOptions& o = options;
    if (o.pictureWidth <= 0 || o.pictureHeight <= 0 || o.fpsNumerator == 0 || o.fpsDenominator == 0)
        return false;
    th_info_init(&info);
    // Theora codes whole blocks of 16 x 16 pixels, so the frame is rounded up: a picture of 320 x
    // 180 gets a frame of 320 x 192.
    info.frame_width = (static_cast<uint32_t>(o.pictureWidth) + 15) & ~15u;
    info.frame_height = (static_cast<uint32_t>(o.pictureHeight) + 15) & ~15u;
    info.pic_width = static_cast<uint32_t>(o.pictureWidth);
    info.pic_height = static_cast<uint32_t>(o.pictureHeight);
    // A negative option centres the picture. Clearing the lowest bit keeps the offset even, so
    // that it halves exactly for subsampled chroma: a width of 310 in a frame of 320 gives 5, made
    // 4.
    info.pic_x =
        o.pictureX >= 0 ? static_cast<uint32_t>(o.pictureX) : ((info.frame_width - info.pic_width) / 2) & ~1u;
    info.pic_y = o.pictureY >= 0 ? static_cast<uint32_t>(o.pictureY)
                                 : ((info.frame_height - info.pic_height) / 2) & ~1u;
    // An offset from the options can push the picture out of the frame; a width of 320 fills its
    // frame, so only offset 0 passes.
    if (info.pic_x + info.pic_width > info.frame_width || info.pic_y + info.pic_height > info.frame_height)
        return false;
    info.fps_numerator = o.fpsNumerator;
    info.fps_denominator = o.fpsDenominator;
    info.aspect_numerator = 1;
    info.aspect_denominator = 1;
    info.colorspace = static_cast<th_colorspace>(o.colorSpace);
    info.pixel_fmt = PixelFormat(o.format);
    // Without a target bitrate the encoder works to the quality value, which runs from 0 to 63.
    info.target_bitrate = 0;
    info.quality = std::clamp(o.quality, 0, 63);
    encoder = th_encode_alloc(&info);
    if (encoder == nullptr)
        return false;
    ogg_uint32_t interval = static_cast<ogg_uint32_t>(std::max(1, o.keyframeInterval));
    th_encode_ctl(encoder, TH_ENCCTL_SET_KEYFRAME_FREQUENCY_FORCE, &interval, sizeof(interval));

    th_comment_init(&comment);
    for (const std::string& entry : o.comments)
    {
        std::vector<char> text(entry.begin(), entry.end());
        text.push_back('\0');
        th_comment_add(&comment, text.data());
    }
    std::vector<OggPacketData> headers;
    ogg_packet packet;
    int result;
    // Positive while a header packet came out, 0 when there are no more, negative on an error. A
    // Theora stream has exactly three: identification, comment and setup.
    while ((result = th_encode_flushheader(encoder, &comment, &packet)) > 0)
        headers.push_back(CopyPacket(packet));
    if (result < 0 || headers.size() != 3)
        return false;
    // The caller may change the header bytes before they are put on pages; the encoder has already
    // made them and does not notice.
    if (o.editTheoraHeader)
        for (size_t i = 0; i < headers.size(); ++i)
            o.editTheoraHeader(static_cast<int>(i), headers[i].bytes);

    // The sound is encoded in full here, so parameters the encoder refuses keep the writer from
    // opening instead of spoiling the end.
    if (o.vorbis && !EncodeVorbisPackets(o.vorbis->samples, o.vorbis->channels, o.vorbis->sampleRate,
                                         o.vorbis->quality, vorbis))
        return false;

    // Both streams are initialised even without sound, so that one flag covers the clearing of
    // both. The serial numbers tell the streams apart in the file, so a movie with sound needs two
    // different ones.
    ogg_stream_init(&theoraStream, o.theoraSerial);
    ogg_stream_init(&vorbisStream, o.vorbisSerial);
    streamsReady = true;

    // Beginning-of-stream pages first, each alone on its page; then the other headers.
    std::vector<TimedPage> pages;
    auto noTime = [](int64_t) { return 0.0; };
    ogg_packet view = PacketView(headers[0]);
    ogg_stream_packetin(&theoraStream, &view);
    TakePages(theoraStream, true, pages, noTime);
    if (o.vorbis)
    {
        view = PacketView(vorbis.headers[0]);
        ogg_stream_packetin(&vorbisStream, &view);
        TakePages(vorbisStream, true, pages, noTime);
    }
    for (size_t i = 1; i < headers.size(); ++i)
    {
        view = PacketView(headers[i]);
        ogg_stream_packetin(&theoraStream, &view);
    }
    // Flushed so that the first frame's packet starts on a fresh page, as the Ogg mapping of
    // Theora demands; the Vorbis headers below are treated the same way.
    TakePages(theoraStream, true, pages, noTime);
    if (o.vorbis)
    {
        for (size_t i = 1; i < vorbis.headers.size(); ++i)
        {
            view = PacketView(vorbis.headers[i]);
            ogg_stream_packetin(&vorbisStream, &view);
        }
        TakePages(vorbisStream, true, pages, noTime);
    }
    for (TimedPage& page : pages)
        headerPages.push_back(std::move(page.page));
    return true;
}

bool TheoraMovieWriter::Impl::EncodeFrame(const YuvPicture& picture, bool last)
{
    // The encoder takes whole frames; the picture goes at its offset and its edges are
    // repeated into the margin.
    th_ycbcr_buffer buffer;
    // buffer only points into these planes, so they have to live until th_encode_ycbcr_in has
    // returned.
    std::vector<uint8_t> planes[3];
    // Used as shift counts: a frame of 320 x 192 in 4:2:0 has chroma planes of 160 x 96.
    const int sx = HalfWidth(picture.format) ? 1 : 0;
    const int sy = HalfHeight(picture.format) ? 1 : 0;
    for (int p = 0; p < 3; ++p)
    {
        const int fw = static_cast<int>(info.frame_width) >> (p == 0 ? 0 : sx);
        const int fh = static_cast<int>(info.frame_height) >> (p == 0 ? 0 : sy);
        const int ox = static_cast<int>(info.pic_x) >> (p == 0 ? 0 : sx);
        const int oy = static_cast<int>(info.pic_y) >> (p == 0 ? 0 : sy);
        const int pw = p == 0 ? picture.width : picture.ChromaWidth();
        const int ph = p == 0 ? picture.height : picture.ChromaHeight();
        const std::vector<uint8_t>& source = p == 0 ? picture.y : (p == 1 ? picture.cb : picture.cr);
        planes[p].resize(static_cast<size_t>(fw) * static_cast<size_t>(fh));
        for (int row = 0; row < fh; ++row)
        {
            // Clamping repeats the edge rows. With an offset of 6 and 180 picture rows, frame rows
            // 0 to 5 read row 0 and rows 186 to 191 read row 179.
            const int srcRow = std::clamp(row - oy, 0, ph - 1);
            for (int x = 0; x < fw; ++x)
            {
                const int srcX = std::clamp(x - ox, 0, pw - 1);
                planes[p][static_cast<size_t>(row) * static_cast<size_t>(fw) + static_cast<size_t>(x)] =
                    source[static_cast<size_t>(srcRow) * static_cast<size_t>(pw) + static_cast<size_t>(srcX)];
            }
        }
        buffer[p].width = fw;
        buffer[p].height = fh;
        buffer[p].stride = fw;
        buffer[p].data = planes[p].data();
    }
    if (th_encode_ycbcr_in(encoder, buffer) != 0)
        return false;
    ogg_packet packet;
    // Passing 1 tells the encoder that no frame follows, which puts the end-of-stream flag on the
    // last packet.
    while (th_encode_packetout(encoder, last ? 1 : 0, &packet) > 0)
    {
        // libogg copies the packet's bytes, so the encoder may reuse them in the next round.
        ogg_stream_packetin(&theoraStream, &packet);
        TakePages(theoraStream, false, theoraPages, [this](int64_t g) { return TheoraTime(g); });
    }
    return true;
}

TheoraMovieWriter::Impl::~Impl()
{
    // Also runs after a failed Open, so each group is released only if it was set up.
    if (streamsReady)
    {
        ogg_stream_clear(&theoraStream);
        ogg_stream_clear(&vorbisStream);
    }
    if (encoder != nullptr)
    {
        th_encode_free(encoder);
        th_comment_clear(&comment);
        th_info_clear(&info);
    }
}

TheoraMovieWriter::TheoraMovieWriter(TheoraMovieOptions options) : m_impl(std::make_unique<Impl>())
{
    m_impl->options = std::move(options);
    // A failure is not reported from here: callers have to ask IsOpen, while AddFrame returns
    // false and FinishPages an empty list.
    if (!m_impl->Open())
        m_impl->finished = true;
}

TheoraMovieWriter::~TheoraMovieWriter() = default;

bool TheoraMovieWriter::IsOpen() const
{
    // Stays true after FinishPages; it is finished that refuses further frames.
    return m_impl->encoder != nullptr && m_impl->streamsReady;
}

bool TheoraMovieWriter::AddFrame(const YuvPicture& picture)
{
    const TheoraMovieOptions& o = m_impl->options;
    if (!IsOpen() || m_impl->finished || picture.width != o.pictureWidth ||
        picture.height != o.pictureHeight || picture.format != o.format)
        return false;
    const size_t luma = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
    const size_t chroma =
        static_cast<size_t>(picture.ChromaWidth()) * static_cast<size_t>(picture.ChromaHeight());
    // EncodeFrame indexes the planes by the picture's size alone, so each has to hold exactly that
    // many samples.
    if (picture.y.size() != luma || picture.cb.size() != chroma || picture.cr.size() != chroma)
        return false;
    // One frame is held back so that the last one can end the stream.
    if (m_impl->pending && !m_impl->EncodeFrame(*m_impl->pending, false))
        return false;
    // Copied, so the caller may reuse its picture for the next frame.
    m_impl->pending = picture;
    return true;
}

std::vector<OggPageData> TheoraMovieWriter::FinishPages()
{
    std::vector<OggPageData> out;
    if (!IsOpen() || m_impl->finished)
        return out;
    // A second call therefore gives an empty list and not the pages again.
    m_impl->finished = true;
    Impl& impl = *m_impl;
    if (impl.pending)
        impl.EncodeFrame(*impl.pending, true);
    impl.pending.reset();
    // The last page is seldom full, so the rest has to be flushed out.
    TakePages(impl.theoraStream, true, impl.theoraPages, [&impl](int64_t g) { return impl.TheoraTime(g); });

    std::vector<TimedPage> vorbisPages;
    // Keeps the divisor above 0 when there is no sound track.
    const double rate = impl.vorbis.sampleRate > 0 ? impl.vorbis.sampleRate : 1.0;
    // A Vorbis granule position counts samples per channel from the start: 22050 at 44100 Hz is
    // 0.5 seconds.
    auto vorbisTime = [rate](int64_t g) { return static_cast<double>(g) / rate; };
    for (OggPacketData& audio : impl.vorbis.audio)
    {
        ogg_packet view = PacketView(audio);
        ogg_stream_packetin(&impl.vorbisStream, &view);
        TakePages(impl.vorbisStream, false, vorbisPages, vorbisTime);
    }
    TakePages(impl.vorbisStream, true, vorbisPages, vorbisTime);

    out = impl.headerPages;
    size_t v = 0;
    // Sound that ends earlier goes ahead of the video page; on a tie the video goes first. Video
    // pages ending at 1.0 and 2.0 with sound pages at 0.8, 1.5 and 2.0 give sound 0.8, video 1.0,
    // sound 1.5, video 2.0, sound 2.0.
    for (TimedPage& video : impl.theoraPages)
    {
        while (v < vorbisPages.size() && vorbisPages[v].endTime < video.endTime)
            out.push_back(std::move(vorbisPages[v++].page));
        out.push_back(std::move(video.page));
    }
    // Sound pages that end with the last video page or after it, or all of them when there is no
    // video page.
    for (; v < vorbisPages.size(); ++v)
        out.push_back(std::move(vorbisPages[v].page));
    return out;
}

std::vector<uint8_t> TheoraMovieWriter::Finish()
{
    return JoinPages(FinishPages());
}

std::vector<uint8_t> JoinPages(const std::vector<OggPageData>& pages)
{
    std::vector<uint8_t> out;
    // An Ogg file is simply its pages end to end, so nothing goes between them and their order
    // here is the order in the file.
    for (const OggPageData& page : pages)
        out.insert(out.end(), page.bytes.begin(), page.bytes.end());
    return out;
}
} // namespace tools
