#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tools
{
// How the chroma planes of a picture are subsampled.
enum class ChromaFormat
{
    k420, // half width, half height
    k422, // half width, full height
    k444  // full size
};

// A picture of 8-bit Y'CbCr planes, rows top to bottom without padding. The chroma
// planes are (width + 1) / 2 wide for 4:2:0 and 4:2:2, (height + 1) / 2 high for 4:2:0.
struct YuvPicture
{
    int width = 0;
    int height = 0;
    ChromaFormat format = ChromaFormat::k420;
    std::vector<uint8_t> y;
    std::vector<uint8_t> cb;
    std::vector<uint8_t> cr;

    int ChromaWidth() const;
    int ChromaHeight() const;

    // A picture of one colour.
    static YuvPicture Solid(int width, int height, uint8_t y, uint8_t cb, uint8_t cr,
                            ChromaFormat format = ChromaFormat::k420);
    // Converted from 8-bit RGB (3 bytes a pixel, rows stride bytes apart) with the ITU-R
    // BT.601 studio-range matrix; chroma is the average of the pixels it covers.
    static YuvPicture FromRgb(int width, int height, const uint8_t* rgb, size_t stride,
                              ChromaFormat format = ChromaFormat::k420);
};

// A sound track muxed beside the video as a Vorbis stream: interleaved 16-bit samples.
struct VorbisTrack
{
    std::vector<int16_t> samples;
    int channels = 1;
    int sampleRate = 22050;
    float quality = 0.3f; // -0.1 to 1.0
};

struct TheoraMovieOptions
{
    int pictureWidth = 100;
    int pictureHeight = 60;
    // The picture's place in the encoded frame (whose sides are the picture's rounded up
    // to multiples of 16); -1 centres it on even coordinates.
    int pictureX = -1;
    int pictureY = -1;
    uint32_t fpsNumerator = 10;
    uint32_t fpsDenominator = 1;
    ChromaFormat format = ChromaFormat::k420;
    int colorSpace = 0; // 0 unspecified, 1 ITU Rec. 470M, 2 ITU Rec. 470BG
    int quality = 48;   // 0-63
    int keyframeInterval = 64;
    int theoraSerial = 0x1234;
    int vorbisSerial = 0x5678;
    // "TAG=value" entries of the Theora comment header.
    std::vector<std::string> comments;
    std::optional<VorbisTrack> vorbis;
    // Sees each Theora header packet (index 0 identification, 1 comments, 2 setup)
    // before it is paged, so that a fixture can damage one with valid page checksums.
    std::function<void(int index, std::vector<uint8_t>& packet)> editTheoraHeader;
};

// One finished Ogg page of the movie.
struct OggPageData
{
    int serial = 0;
    bool beginOfStream = false;
    int64_t granulePos = -1;
    std::vector<uint8_t> bytes;
};

// Writes an Ogg Theora movie in memory with libtheoraenc, optionally with a Vorbis
// track: the beginning-of-stream pages first (Theora, then Vorbis), each alone on its
// page; then the remaining headers of each stream, flushed onto pages of their own;
// then the data pages of both streams in the order of their end times. Frames are
// given in display order; each frame has its own presentation slot of 1 / fps s.
// Not thread-safe; one movie per writer.
class TheoraMovieWriter
{
public:
    explicit TheoraMovieWriter(TheoraMovieOptions options);
    ~TheoraMovieWriter();
    TheoraMovieWriter(const TheoraMovieWriter&) = delete;
    TheoraMovieWriter& operator=(const TheoraMovieWriter&) = delete;

    // False when the encoder refused the options (or the Vorbis track); nothing else works then.
    bool IsOpen() const;
    // Adds the next frame. The picture must have the options' size and chroma format;
    // false (and nothing added) otherwise.
    bool AddFrame(const YuvPicture& picture);
    // Ends both streams and returns the pages; the writer takes no more frames.
    std::vector<OggPageData> FinishPages();
    // FinishPages() joined into the file's bytes.
    std::vector<uint8_t> Finish();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The pages joined into the file's bytes.
std::vector<uint8_t> JoinPages(const std::vector<OggPageData>& pages);
} // namespace tools
