/*
 * Checks a JPEG decoder against a reference library by encoding synthetic pictures, decoding them
 * with both and comparing the bytes exactly. Most tests follow one path: Options and Encode make a
 * stream, DecodeOurs runs ReadHeader and then Decode on it, and CompareWithOracle returns an empty
 * string or a description of the first mismatch. A small marker walker finds segments and the
 * start of the scan, so tests can patch header bytes, insert segments or count restart markers.
 * ReadHeader must succeed on the same decoder object before Decode writes anything, and Decode
 * takes a pointer to the scan, not to the stream. The later tests feed refused, truncated and
 * randomly damaged streams, where the concern is a clean refusal or staying inside the buffers.
 */
#include "engine/graphics/JpegDecoder.h"

#include "tests/support/JpegOracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
using testsupport::EncodeJpeg;
using testsupport::JpegEncodeOptions;
using testsupport::MakePicture;
using testsupport::PictureKind;
using Bytes = std::vector<uint8_t>;

// Labels a picture kind for failure messages. HardEdged prints as "art", so search for that word
// when a hard-edged case fails.
const char* KindName(PictureKind kind)
{
    switch (kind)
    {
    case PictureKind::Smooth:
        return "smooth";
    case PictureKind::HardEdged:
        return "art";
    case PictureKind::Noise:
        return "noise";
    case PictureKind::Flat:
        return "flat";
    }
    return "?";
}

// One decoding run with everything the tests compare. After a refused header the bitmap stays
// empty, while the message is filled in either way.
struct Decoded
{
    bool accepted = false;
    int32_t width = 0;
    int32_t height = 0;
    // Counted from the first byte of the stream, so adding it to the input pointer gives the
    // address that Decode expects.
    size_t headerLength = 0;
    Bytes bitmap;
    std::string message;
};

// Chooses the decoder's code path. Both paths must produce identical bytes, so the oracle tests
// run each stream through both, and the damage test compares them with each other.
enum class Code
{
    Default, // the vector code where the processor has it
    Scalar
};

// The largest size_t; DecodeOurs clips it to the length of the stream, so it stands for "no
// truncation".
constexpr size_t kWhole = static_cast<size_t>(-1);

// Decodes the first `size` bytes from a heap block of exactly that size, into a bitmap block of exactly
// BitmapSize() bytes, so that the sanitizer build catches any read or write outside either.
Decoded DecodeOurs(const Bytes& jpeg, size_t size = kWhole, Code code = Code::Default)
{
    // Clipping comes first because the copy below reads this many bytes from the vector. A size of
    // 0 is allowed and still gets a block of one byte, since the truncation test starts there.
    size = std::min(size, jpeg.size());
    std::unique_ptr<uint8_t[]> input(new uint8_t[std::max<size_t>(size, 1)]);
    std::memcpy(input.get(), jpeg.data(), size);

    Decoded result;
    CJpegDecoder decoder;
    // The code path is chosen before ReadHeader, so the header and the scan are both handled under
    // the same setting.
    if (code == Code::Scalar)
        decoder.UseScalarCode();
    result.accepted = decoder.ReadHeader(input.get(), size, result.width, result.height, result.headerLength);
    // Read for accepted streams too, because the text also reports unusual sampling and restart
    // intervals, not just refusals.
    result.message = decoder.GetMessageText();
    if (result.accepted)
    {
        const size_t bytes = decoder.BitmapSize();
        std::unique_ptr<uint8_t[]> bitmap(new uint8_t[bytes]);
        // A recognisable fill: pixels or padding bytes that the decoder leaves unwritten keep 0xA5
        // and show up in the comparison, where fresh memory might happen to hold zeros.
        std::memset(bitmap.get(), 0xA5, bytes);
        // Decode is told the size of the bitmap but not how much input is left, so it has to rely
        // on what the preceding ReadHeader was given.
        decoder.Decode(input.get() + result.headerLength, bitmap.get(), bytes);
        result.bitmap.assign(bitmap.get(), bitmap.get() + bytes);
    }
    return result;
}

// Compares our bottom-up bitmap with the oracle's top-down rows. Empty when they are identical, otherwise
// the first differing pixel and the number of differing bytes.
std::string CompareWithOracle(const Decoded& ours, const Bytes& jpeg)
{
    int width = 0;
    int height = 0;
    const Bytes expected = testsupport::ReferenceDecode(jpeg.data(), jpeg.size(), width, height);
    // The checks run from general to specific, since each later one depends on the earlier: the
    // sizes must agree before rows can be addressed, and the bitmap must have the full length
    // before it is indexed.
    if (expected.empty())
        return "the reference library refused the stream";
    if (!ours.accepted)
        return "our decoder refused the stream: " + ours.message;
    if (ours.width != width || ours.height != height)
        return "size " + std::to_string(ours.width) + "x" + std::to_string(ours.height) + ", expected " +
               std::to_string(width) + "x" + std::to_string(height);
    // The two layouts differ in row length. A picture 5 pixels wide has 15 colour bytes per row on
    // both sides, but our rows are 16 bytes apart and the reference rows 15.
    const size_t stride = CJpegDecoder::BitmapStride(width);
    if (ours.bitmap.size() != stride * static_cast<size_t>(height))
        return "bitmap of " + std::to_string(ours.bitmap.size()) + " bytes";
    size_t differing = 0;
    std::string first;
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    for (int y = 0; y < height; ++y)
    {
        // Flips the row order: with height 3, image row 0 is bitmap row 2 and image row 2 is
        // bitmap row 0.
        const uint8_t* mine = &ours.bitmap[static_cast<size_t>(height - 1 - y) * stride];
        const uint8_t* theirs = &expected[static_cast<size_t>(y) * rowBytes];
        for (size_t i = 0; i < rowBytes; ++i)
        {
            if (mine[i] == theirs[i])
                continue;
            // Only the first mismatch is described; the rest are just counted. Byte index 7 in a
            // row, for instance, is pixel 2, byte 1.
            if (differing++ == 0)
                first = "pixel (" + std::to_string(i / 3) + ", " + std::to_string(y) + ") byte " +
                        std::to_string(i % 3) + ": " + std::to_string(mine[i]) + " instead of " +
                        std::to_string(theirs[i]);
        }
        // Padding has no counterpart in the reference output, so it is checked against zero. A bad
        // padding byte returns at once, even when pixel differences were already counted in this
        // or an earlier row.
        for (size_t i = rowBytes; i < stride; ++i)
            if (mine[i] != 0)
                return "padding byte not zero in image row " + std::to_string(y);
    }
    if (differing == 0)
        return "";
    return first + " (" + std::to_string(differing) + " bytes differ)";
}

// Header segments: marker code and the offset of its 0xFF, up to and including the start of scan.
struct Segment
{
    uint8_t code;
    size_t offset;
    size_t length; // the segment's length field (0 for SOI)
};

// Walks the markers from the start of the stream by their length fields and stops after the start
// of scan, because entropy-coded data follows it and has no lengths to step by. It also stops when
// fewer than four bytes remain or a byte that should begin a marker is not 0xFF, so a damaged
// header gives a short or empty list.
std::vector<Segment> HeaderSegments(const Bytes& jpeg)
{
    std::vector<Segment> segments;
    size_t pos = 0;
    while (pos + 4 <= jpeg.size() && jpeg[pos] == 0xFF)
    {
        const uint8_t code = jpeg[pos + 1];
        // The start-of-image marker has no length field; reading one here would take the next
        // marker's bytes for a length.
        if (code == 0xD8)
        {
            segments.push_back({code, pos, 0});
            pos += 2;
            continue;
        }
        // The length is big-endian and counts its own two bytes but not the marker. Bytes 0x00
        // 0x43 mean 67, so the next marker is 69 bytes after this one.
        const size_t length = static_cast<size_t>(jpeg[pos + 2]) << 8 | jpeg[pos + 3];
        segments.push_back({code, pos, length});
        pos += 2 + length;
        if (code == 0xDA)
            break;
    }
    return segments;
}

// Returns the offset of the first segment with this code, which matters for codes that may occur
// several times, such as 0xC4 and 0xDB. When there is none it records a test failure and returns
// 0, so the caller carries on at the start of the stream.
size_t FindSegment(const Bytes& jpeg, uint8_t code)
{
    for (const Segment& segment : HeaderSegments(jpeg))
        if (segment.code == code)
            return segment.offset;
    ADD_FAILURE() << "no marker " << std::hex << int(code);
    return 0;
}

// Gives the offset of the first entropy-coded byte. The walk ends at the start of scan, so the
// last segment is that one; the stream must therefore have an intact header, and an empty segment
// list must not reach back().
size_t ScanStart(const Bytes& jpeg)
{
    const Segment sos = HeaderSegments(jpeg).back();
    return sos.offset + 2 + sos.length;
}

// What the entropy-coded data holds: stuffed bytes and the restart markers in order.
struct ScanFacts
{
    int stuffedBytes = 0;
    std::vector<uint8_t> restartMarkers;
};

ScanFacts ExamineScan(const Bytes& jpeg)
{
    ScanFacts facts;
    // Looks at pairs, so the loop stops one byte early. After a 0xFF the second byte is skipped as
    // well, so it is not taken as the start of another pair. The end marker 0xFF 0xD9 fits neither
    // case and is not counted.
    for (size_t i = ScanStart(jpeg); i + 1 < jpeg.size(); ++i)
    {
        if (jpeg[i] != 0xFF)
            continue;
        if (jpeg[i + 1] == 0x00)
            ++facts.stuffedBytes;
        else if (jpeg[i + 1] >= 0xD0 && jpeg[i + 1] <= 0xD7)
            facts.restartMarkers.push_back(jpeg[i + 1]);
        ++i;
    }
    return facts;
}

// The fixed default seed makes a fixture the same on each run. For Flat pictures the seed carries
// the grey level, which the flat grey test relies on. A failed compression is recorded but does
// not stop the test, so callers may receive an empty stream.
Bytes Encode(PictureKind kind, int width, int height, const JpegEncodeOptions& options, uint32_t seed = 7)
{
    Bytes jpeg = EncodeJpeg(MakePicture(kind, width, height, seed), width, height, options);
    EXPECT_FALSE(jpeg.empty()) << "the reference compressor failed";
    return jpeg;
}

// Sets the four options that vary between tests and leaves the others at their defaults. A restart
// interval of 0 means no restart markers.
JpegEncodeOptions Options(int quality, bool subsampled, int restart = 0, bool optimized = false)
{
    JpegEncodeOptions options;
    options.quality = quality;
    options.subsampled = subsampled;
    options.restartInterval = restart;
    options.optimizeHuffman = optimized;
    return options;
}

// Names a case so that it can be rebuilt from the failure text, for example "noise 17x9 2x2 q90
// restart 8 optimised". The seed is not part of it.
std::string Describe(PictureKind kind, int width, int height, const JpegEncodeOptions& o)
{
    return std::string(KindName(kind)) + " " + std::to_string(width) + "x" + std::to_string(height) +
           (o.subsampled ? " 2x2" : " 1x1") + " q" + std::to_string(o.quality) + " restart " +
           std::to_string(o.restartInterval) + (o.optimizeHuffman ? " optimised" : " standard");
}

// ---------------------------------------------------------------------------------------------------------
// The oracle: every fixture decodes to exactly the reference library's pixels.

struct Size
{
    int width;
    int height;
};

TEST(JpegDecoderOracle, SmallPicturesInEveryCombinationMatchTheReference)
{
    const Size sizes[] = {{1, 1}, {5, 3}, {8, 8}, {16, 16}, {17, 9}, {33, 47}, {64, 48}};
    const PictureKind kinds[] = {PictureKind::Smooth, PictureKind::HardEdged, PictureKind::Noise};
    int cases = 0;
    int withStuffing = 0;
    int withRestarts = 0;
    uint32_t seed = 1;
    // The sizes mix whole units with partly covered ones: 16x16 fills a 2x2-sampled unit exactly,
    // while 17x9 spills one pixel column into a second unit. The product is 7 * 3 * 2 * 4 * 3 * 2
    // = 1008 streams, each decoded twice.
    for (const Size size : sizes)
        for (const PictureKind kind : kinds)
            for (const bool subsampled : {true, false})
                for (const int quality : {50, 75, 90, 100})
                    for (const int restart : {0, 1, 8})
                        for (const bool optimized : {false, true})
                        {
                            const JpegEncodeOptions options =
                                Options(quality, subsampled, restart, optimized);
                            // Advancing the seed for each case gives each one its own picture, so
                            // the combinations do not all repeat the same coefficients.
                            const Bytes jpeg = Encode(kind, size.width, size.height, options, seed++);
                            const ScanFacts facts = ExamineScan(jpeg);
                            withStuffing += facts.stuffedBytes > 0;
                            // Counted from the stream, not from the option, because a restart
                            // interval does not guarantee a marker: a 1x1 picture has a single
                            // unit, and markers stand only between intervals.
                            withRestarts += !facts.restartMarkers.empty();
                            for (const Code code : {Code::Default, Code::Scalar})
                                EXPECT_EQ(CompareWithOracle(DecodeOurs(jpeg, kWhole, code), jpeg), "")
                                    << Describe(kind, size.width, size.height, options)
                                    << (code == Code::Scalar ? " scalar" : "");
                            ++cases;
                        }
    EXPECT_EQ(cases, 1008);
    // The table must exercise the stuffed 0xFF 0x00 pair and restart markers, or it proves nothing on them.
    EXPECT_GT(withStuffing, 50);
    EXPECT_GT(withRestarts, 100);
}

TEST(JpegDecoderOracle, LargePicturesMatchTheReference)
{
    const Size sizes[] = {{256, 192}, {512, 512}, {1024, 768}, {1023, 767}};
    struct Setting
    {
        int quality;
        int restart;
        bool optimized;
    };
    const Setting settings[] = {{90, 0, false}, {100, 8, true}, {50, 1, false}};
    uint32_t seed = 100;
    for (const Size size : sizes)
        for (const PictureKind kind : {PictureKind::Smooth, PictureKind::HardEdged, PictureKind::Noise})
            for (const bool subsampled : {true, false})
            {
                // Cycles through the settings instead of multiplying the cases. Seed 100 starts at
                // index 1, and the six cases per size then use 1, 2, 0, 1, 2, 0. Sampling
                // alternates at the same time, so each setting meets both samplings within each
                // size. The increment comes first, so the picture is made with the next seed.
                const Setting& s = settings[seed++ % 3];
                const JpegEncodeOptions options = Options(s.quality, subsampled, s.restart, s.optimized);
                const Bytes jpeg = Encode(kind, size.width, size.height, options, seed);
                for (const Code code : {Code::Default, Code::Scalar})
                    EXPECT_EQ(CompareWithOracle(DecodeOurs(jpeg, kWhole, code), jpeg), "")
                        << Describe(kind, size.width, size.height, options)
                        << (code == Code::Scalar ? " scalar" : "");
            }
}

// ---------------------------------------------------------------------------------------------------------
// Layout of the bitmap.

TEST(JpegDecoder, SixteenBySixteenFillsSixteenRowsOfFortyEightBytesFirstRowLast)
{
    // Each image row its own colour, so a flipped or shifted row shows.
    Bytes rgb(16 * 16 * 3);
    // Red rises from 0 to 240 down the picture while green falls from 255 to 15, so the first and
    // last rows are far apart in both channels and cannot be confused.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            uint8_t* p = &rgb[(y * 16 + x) * 3];
            p[0] = static_cast<uint8_t>(y * 16);
            p[1] = static_cast<uint8_t>(255 - y * 16);
            p[2] = 128;
        }
    const Bytes jpeg = EncodeJpeg(rgb, 16, 16, Options(100, true));
    const Decoded ours = DecodeOurs(jpeg);
    ASSERT_TRUE(ours.accepted);
    EXPECT_EQ(ours.width, 16);
    EXPECT_EQ(ours.height, 16);
    // The reported header length must agree with the marker walk done here, because it is what
    // callers add to their pointer before Decode.
    EXPECT_EQ(ours.headerLength, ScanStart(jpeg));
    EXPECT_EQ(CJpegDecoder::BitmapStride(16), 48u);
    ASSERT_EQ(ours.bitmap.size(), 16u * 48u);
    // The first image row is dark red in the last bitmap row (blue, green, red bytes).
    const uint8_t* lastRow = &ours.bitmap[15 * 48];
    // The encoding is lossy even at quality 100, and chrominance is halved here, so the absolute
    // colours get a tolerance of 6. The exact check is the comparison with the oracle at the end.
    EXPECT_NEAR(lastRow[2], 0, 6);
    EXPECT_NEAR(lastRow[1], 255, 6);
    const uint8_t* firstRow = &ours.bitmap[0];
    EXPECT_NEAR(firstRow[2], 240, 6);
    EXPECT_NEAR(firstRow[1], 15, 6);
    EXPECT_EQ(CompareWithOracle(ours, jpeg), "");
}

TEST(JpegDecoder, RowsArePaddedToAMultipleOfFourBytesWithZeros)
{
    // Three bytes per pixel, rounded up to a multiple of four: 1 pixel takes 3 and becomes 4, 4
    // pixels take 12 and stay, 5 take 15 and become 16, 17 take 51 and become 52.
    EXPECT_EQ(CJpegDecoder::BitmapStride(1), 4u);
    EXPECT_EQ(CJpegDecoder::BitmapStride(4), 12u);
    EXPECT_EQ(CJpegDecoder::BitmapStride(5), 16u);
    EXPECT_EQ(CJpegDecoder::BitmapStride(17), 52u);
    const Bytes jpeg = Encode(PictureKind::HardEdged, 5, 3, Options(90, false));
    const Decoded ours = DecodeOurs(jpeg); // into a bitmap filled with 0xA5 first
    ASSERT_EQ(ours.bitmap.size(), 3u * 16u);
    EXPECT_EQ(CompareWithOracle(ours, jpeg), ""); // includes the zero padding
}

TEST(JpegDecoder, ClippedEdgeUnitsWriteOnlyInsideTheImage)
{
    for (const bool subsampled : {true, false})
    {
        SCOPED_TRACE(subsampled ? "2x2" : "1x1");
        // 17x9 is covered by two 16x16 units (32x16 pixels) or by six 8x8 units (24x16 pixels), so
        // in both samplings units reach past the right and bottom edges and must be clipped.
        const Bytes jpeg = Encode(PictureKind::Noise, 17, 9, Options(90, subsampled));
        CJpegDecoder decoder;
        int32_t width = 0;
        int32_t height = 0;
        size_t headerLength = 0;
        ASSERT_TRUE(decoder.ReadHeader(jpeg.data(), jpeg.size(), width, height, headerLength));
        EXPECT_EQ(width, 17);
        EXPECT_EQ(height, 9);
        const size_t bytes = decoder.BitmapSize();
        EXPECT_EQ(bytes, 52u * 9u);
        // The 256 extra bytes lie behind the size that Decode is told, so a write past the end
        // shows as a changed 0xCD even in a build without the sanitizer.
        Bytes bitmap(bytes + 256, 0xCD);
        decoder.Decode(jpeg.data() + headerLength, bitmap.data(), bytes);
        EXPECT_TRUE(std::all_of(bitmap.begin() + static_cast<std::ptrdiff_t>(bytes), bitmap.end(),
                                [](uint8_t b) { return b == 0xCD; }));
        // Filled by hand because this test needs its own guarded buffer instead of DecodeOurs; the
        // fields set here are the ones that CompareWithOracle reads for an accepted picture.
        Decoded ours;
        ours.accepted = true;
        ours.width = width;
        ours.height = height;
        ours.bitmap.assign(bitmap.begin(), bitmap.begin() + static_cast<std::ptrdiff_t>(bytes));
        EXPECT_EQ(CompareWithOracle(ours, jpeg), "");
    }
}

// ---------------------------------------------------------------------------------------------------------
// The bit reader and the restart intervals.

TEST(JpegDecoder, RestartMarkersAreConsumedInTurnAndResetThePredictors)
{
    for (const bool subsampled : {true, false})
    {
        SCOPED_TRACE(subsampled ? "2x2" : "1x1");
        // 12 or 48 units, so the marker numbers wrap round at least once.
        const Bytes jpeg = Encode(PictureKind::Smooth, 64, 48, Options(75, subsampled, 1));
        const ScanFacts facts = ExamineScan(jpeg);
        // 64x48 is 4 x 3 units of 16x16 or 8 x 6 units of 8x8. With an interval of 1 a marker
        // stands between neighbouring units and none after the last, which gives 11 or 47.
        const size_t units = subsampled ? 12 : 48;
        ASSERT_EQ(facts.restartMarkers.size(), units - 1);
        for (size_t i = 0; i < facts.restartMarkers.size(); ++i)
            EXPECT_EQ(facts.restartMarkers[i], 0xD0 + i % 8);
        EXPECT_EQ(CompareWithOracle(DecodeOurs(jpeg), jpeg), "");
    }
}

TEST(JpegDecoder, RestartIntervalLongerThanTheImageIsHarmless)
{
    // 40x24 has 3 x 2 = 6 units, so an interval of 1000 is announced in the header but never
    // completed, and the decoder must not expect a marker.
    const Bytes jpeg = Encode(PictureKind::HardEdged, 40, 24, Options(90, true, 1000));
    EXPECT_TRUE(ExamineScan(jpeg).restartMarkers.empty());
    EXPECT_EQ(CompareWithOracle(DecodeOurs(jpeg), jpeg), "");
}

TEST(JpegDecoder, StuffedZeroAfterFFReadsAsTheDataByteFF)
{
    // Noise at full quality has long codes and many 0xFF data bytes.
    const Bytes jpeg = Encode(PictureKind::Noise, 48, 32, Options(100, true));
    // Guards the fixture: without enough stuffed pairs the comparison below would pass without
    // touching this case.
    ASSERT_GT(ExamineScan(jpeg).stuffedBytes, 10);
    EXPECT_EQ(CompareWithOracle(DecodeOurs(jpeg), jpeg), "");
}

TEST(JpegDecoder, FillBytesBeforeTheEndMarkerAreSkipped)
{
    Bytes jpeg = Encode(PictureKind::Smooth, 32, 32, Options(90, true));
    // The insertion below counts two bytes back from the end, so the end marker has to be exactly
    // there.
    ASSERT_EQ(jpeg[jpeg.size() - 2], 0xFF);
    ASSERT_EQ(jpeg[jpeg.size() - 1], 0xD9);
    const Bytes plain = DecodeOurs(jpeg).bitmap;
    // The stream now ends in 0xFF 0xFF 0xFF 0xFF 0xD9. The same kind of fill byte in front of a
    // header segment is refused, as the table of refusals further down shows.
    jpeg.insert(jpeg.end() - 2, {0xFF, 0xFF, 0xFF});
    EXPECT_EQ(DecodeOurs(jpeg).bitmap, plain);
}

TEST(JpegDecoder, FlatGreyGivesEqualBlueGreenAndRed)
{
    // Includes both ends of the range and their neighbours, where a rounding error in the colour
    // conversion would have to be clamped and not wrap round.
    for (const int grey : {0, 1, 77, 128, 200, 254, 255})
        for (const bool subsampled : {true, false})
        {
            SCOPED_TRACE("grey " + std::to_string(grey) + (subsampled ? " 2x2" : " 1x1"));
            const Bytes jpeg =
                Encode(PictureKind::Flat, 24, 20, Options(100, subsampled), static_cast<uint32_t>(grey));
            const Decoded ours = DecodeOurs(jpeg);
            ASSERT_TRUE(ours.accepted);
            const size_t stride = CJpegDecoder::BitmapStride(24);
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 24; ++x)
                {
                    // No row flip is needed, since all rows of a flat picture are alike. The
                    // comparison is exact: grey has neutral chrominance, so the conversion must
                    // add nothing to the luminance in any channel.
                    const uint8_t* p = &ours.bitmap[y * stride + x * 3];
                    ASSERT_EQ(p[0], grey) << x << "," << y;
                    ASSERT_EQ(p[1], grey) << x << "," << y;
                    ASSERT_EQ(p[2], grey) << x << "," << y;
                }
            EXPECT_EQ(CompareWithOracle(ours, jpeg), "");
        }
}

// ---------------------------------------------------------------------------------------------------------
// The contract of the calls.

TEST(JpegDecoder, DecodeDoesNothingWithoutItsInputs)
{
    const Bytes jpeg = Encode(PictureKind::Smooth, 16, 16, Options(90, true));
    CJpegDecoder decoder;
    int32_t width = 0;
    int32_t height = 0;
    size_t headerLength = 0;
    // 16 rows of 48 bytes is exactly the size this picture needs, so when a call below is ignored,
    // the size is not the reason except where it is passed one byte short.
    Bytes bitmap(16 * 48, 0x5A);
    const Bytes untouched = bitmap;

    decoder.Decode(jpeg.data() + ScanStart(jpeg), bitmap.data(), bitmap.size()); // no header read yet
    EXPECT_EQ(bitmap, untouched);
    EXPECT_EQ(decoder.BitmapSize(), 0u);

    ASSERT_TRUE(decoder.ReadHeader(jpeg.data(), jpeg.size(), width, height, headerLength));
    // After a good header each of these four calls has exactly one thing wrong: no input, no
    // bitmap, a bitmap one byte short, or a pointer to the start of the stream instead of the
    // scan. One comparison afterwards covers them together.
    decoder.Decode(nullptr, bitmap.data(), bitmap.size());
    decoder.Decode(jpeg.data() + headerLength, nullptr, bitmap.size());
    decoder.Decode(jpeg.data() + headerLength, bitmap.data(), bitmap.size() - 1);
    decoder.Decode(jpeg.data(), bitmap.data(), bitmap.size()); // not where the scan starts
    EXPECT_EQ(bitmap, untouched);

    // A refused header leaves nothing to decode either.
    Bytes broken = jpeg;
    broken[0] = 0x00;
    EXPECT_FALSE(decoder.ReadHeader(broken.data(), broken.size(), width, height, headerLength));
    // The earlier successful call left 16, 16 and a header length in these variables, so the zeros
    // show that a refusal clears the outputs.
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    EXPECT_EQ(headerLength, 0u);
    EXPECT_EQ(decoder.BitmapSize(), 0u);
    // The offset comes from the intact stream, because the marker walk finds no segment in one
    // whose first byte is not 0xFF.
    decoder.Decode(broken.data() + ScanStart(jpeg), bitmap.data(), bitmap.size());
    EXPECT_EQ(bitmap, untouched);
    EXPECT_FALSE(decoder.ReadHeader(nullptr, 100, width, height, headerLength));
}

TEST(JpegDecoder, DecodingAgainGivesTheSamePicture)
{
    // An interval of 2 over 3 x 2 units puts restarts inside the picture. The second pass gets no
    // new ReadHeader, so predictors, bit position or restart count left over from the first would
    // change its output.
    const Bytes jpeg = Encode(PictureKind::HardEdged, 40, 30, Options(90, true, 2));
    CJpegDecoder decoder;
    int32_t width = 0;
    int32_t height = 0;
    size_t headerLength = 0;
    ASSERT_TRUE(decoder.ReadHeader(jpeg.data(), jpeg.size(), width, height, headerLength));
    Bytes first(decoder.BitmapSize());
    Bytes second(decoder.BitmapSize());
    decoder.Decode(jpeg.data() + headerLength, first.data(), first.size());
    decoder.Decode(jpeg.data() + headerLength, second.data(), second.size());
    EXPECT_EQ(first, second);
}

TEST(JpegDecoder, MessageTextNamesSamplingRestartsAndRefusal)
{
    EXPECT_EQ(DecodeOurs(Encode(PictureKind::Smooth, 16, 16, Options(90, true))).message, "");
    // The sampling byte appears in decimal: 17 is 0x11, one by one. The 2x2 case above, 0x22, is
    // the usual one and gives no text.
    EXPECT_EQ(DecodeOurs(Encode(PictureKind::Smooth, 16, 16, Options(90, false))).message,
              "comp 0 samp_factor = 17");
    // One 16x16 unit never reaches a marker, so this text comes from the interval in the header
    // and not from the scan.
    EXPECT_EQ(DecodeOurs(Encode(PictureKind::Smooth, 16, 16, Options(90, true, 8))).message,
              "restart_interval=8");
    EXPECT_EQ(DecodeOurs(Bytes{0xFF, 0xD8, 0xFF, 0xD9}).message, "Can not read the file header");
}

// ---------------------------------------------------------------------------------------------------------
// Refused headers, each made from a valid stream.

Bytes Base(bool subsampled = true)
{
    return Encode(PictureKind::HardEdged, 32, 16, Options(75, subsampled));
}

Bytes WithSegmentAfterStart(Bytes jpeg, const Bytes& segment)
{
    // Offset 2 is directly behind the start-of-image marker, ahead of all tables and the frame.
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
    return jpeg;
}

Bytes WithSegmentBeforeScan(Bytes jpeg, const Bytes& segment)
{
    // Places the segment behind the encoder's own tables and the frame, directly before the start
    // of scan. The offset is found before the insertion shifts anything.
    jpeg.insert(jpeg.begin() + static_cast<std::ptrdiff_t>(FindSegment(jpeg, 0xDA)), segment.begin(),
                segment.end());
    return jpeg;
}

Bytes Patched(Bytes jpeg, uint8_t code, size_t offsetInSegment, uint8_t value)
{
    // Changes one byte in a copy of the stream, in the first segment with that code. Offset 1 is
    // the marker code itself and offsets 2 and 3 are the length, so a patch can also turn one
    // segment into another or make its length wrong.
    jpeg[FindSegment(jpeg, code) + offsetInSegment] = value;
    return jpeg;
}

// A DHT segment holding one table with the given class and identifier, counts and symbols.
Bytes HuffmanSegment(uint8_t classAndId, const std::vector<uint8_t>& counts, const Bytes& symbols)
{
    // Two length bytes, one for class and identifier, sixteen counts, then the symbols. Three
    // symbols give 22; 257 symbols give 276, stored as 0x01 0x14. In classAndId the high half is
    // the class (0 for DC, 1 for AC) and the low half the table number.
    const size_t length = 2 + 1 + 16 + symbols.size();
    Bytes segment = {0xFF, 0xC4, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length), classAndId};
    // Callers list counts from code length 1 upwards and may stop early; the remaining lengths get
    // 0.
    for (int i = 0; i < 16; ++i)
        segment.push_back(i < static_cast<int>(counts.size()) ? counts[i] : 0);
    segment.insert(segment.end(), symbols.begin(), symbols.end());
    return segment;
}

// Reads the header alone and allocates no bitmap, which matters for the largest sizes: 8192x8192
// would need about 201 million bytes.
bool AcceptsHeader(const Bytes& jpeg)
{
    CJpegDecoder decoder;
    int32_t width = 0;
    int32_t height = 0;
    size_t headerLength = 0;
    return decoder.ReadHeader(jpeg.data(), jpeg.size(), width, height, headerLength);
}

Bytes WithSize(int width, int height)
{
    Bytes jpeg = Base();
    // Overwrites height and width in the frame header, high byte first: 8193 becomes 0x20 0x01.
    // The scan still belongs to the 32x16 picture, so such a stream is fit for header checks only.
    const size_t sof = FindSegment(jpeg, 0xC0);
    jpeg[sof + 5] = static_cast<uint8_t>(height >> 8);
    jpeg[sof + 6] = static_cast<uint8_t>(height);
    jpeg[sof + 7] = static_cast<uint8_t>(width >> 8);
    jpeg[sof + 8] = static_cast<uint8_t>(width);
    return jpeg;
}

TEST(JpegDecoder, ImpossibleOrUnsupportedHeadersAreRefused)
{
    // Offsets inside a segment count from its 0xFF: +4 is the first byte after the length.
    // SOF0: +4 precision, +5/+6 height, +7/+8 width, +9 count, then per component id, sampling, table.
    // SOS: +4 count, then per component id and table selectors.
    struct Refusal
    {
        const char* name;
        // A function and not a finished stream, so that each stream is built inside the loop under
        // its own trace name and a failure in a helper is reported with the right case.
        std::function<Bytes()> make;
    };
    auto encoded = [](auto change)
    {
        // Captured by copy, because the returned function runs long after the parameter is gone.
        // These cases are really encoded with the feature switched on, unlike the patched ones,
        // which alter single bytes.
        return [change]()
        {
            JpegEncodeOptions options = Options(75, true);
            change(options);
            return Encode(PictureKind::HardEdged, 32, 16, options);
        };
    };
    // In the SOF0 rows, 4 skips marker and length, 6 skips precision, size and count, and the last
    // number indexes the three-byte component entries: 4 + 6 + 4 = 14 is the second component's
    // sampling, 4 + 6 + 8 = 18 the third one's table. In the SOS rows, entries have two bytes
    // after the count, so 4 + 3 is the second component's identifier and 4 + 6 the third one's
    // selectors.
    const Refusal refusals[] = {
        {"progressive", encoded([](JpegEncodeOptions& o) { o.progressive = true; })},
        {"arithmetic coding", encoded([](JpegEncodeOptions& o) { o.arithmetic = true; })},
        {"one component", encoded([](JpegEncodeOptions& o) { o.components = 1; })},
        {"four components", encoded([](JpegEncodeOptions& o) { o.components = 4; })},
        {"luminance 2x1", encoded(
                              [](JpegEncodeOptions& o)
                              {
                                  o.lumaHorizontal = 2;
                                  o.lumaVertical = 1;
                              })},
        {"luminance 1x2", encoded(
                              [](JpegEncodeOptions& o)
                              {
                                  o.lumaHorizontal = 1;
                                  o.lumaVertical = 2;
                              })},
        {"chrominance 2x2", [] { return Patched(Base(), 0xC0, 4 + 6 + 4, 0x22); }},
        {"first byte not 0xFF", [] { return Patched(Base(), 0xD8, 0, 0xFE); }},
        {"fill byte before a segment",
         []
         {
             Bytes jpeg = Base();
             jpeg.insert(jpeg.begin() + static_cast<std::ptrdiff_t>(FindSegment(jpeg, 0xDB)), 0xFF);
             return jpeg;
         }},
        {"SOF2 code", [] { return Patched(Base(), 0xC0, 1, 0xC2); }},
        {"SOF3 code", [] { return Patched(Base(), 0xC0, 1, 0xC3); }},
        {"SOF5 code", [] { return Patched(Base(), 0xC0, 1, 0xC5); }},
        {"SOF7 code", [] { return Patched(Base(), 0xC0, 1, 0xC7); }},
        {"SOF9 code", [] { return Patched(Base(), 0xC0, 1, 0xC9); }},
        {"SOF10 code", [] { return Patched(Base(), 0xC0, 1, 0xCA); }},
        {"restart marker in the header",
         [] {
             return WithSegmentAfterStart(Base(), {0xFF, 0xD0});
         }},
        {"end of image in the header",
         [] {
             return WithSegmentAfterStart(Base(), {0xFF, 0xD9});
         }},
        {"DNL",
         [] {
             // The height given here, 0x0010, is the 16 rows the picture already has, so the
             // segment contradicts nothing and the marker code alone is the reason for refusal.
             return WithSegmentAfterStart(Base(), {0xFF, 0xDC, 0x00, 0x04, 0x00, 0x10});
         }},
        {"code below 0xC0",
         [] {
             // A length of 2 makes a well-formed empty segment that could be stepped over, which
             // leaves the code as the only thing wrong.
             return WithSegmentAfterStart(Base(), {0xFF, 0xBF, 0x00, 0x02});
         }},
        {"no start of scan",
         [] {
             return Bytes{0xFF, 0xD8, 0xFF, 0xD9};
         }},
        {"no frame before the scan",
         []
         {
             Bytes jpeg = Base();
             // Copied out of the walk because the list of segments is temporary. The frame is cut
             // out whole, marker included, so the remaining segments still follow one another
             // without a gap.
             Segment sof{};
             for (const Segment& segment : HeaderSegments(jpeg))
                 if (segment.code == 0xC0)
                     sof = segment;
             jpeg.erase(jpeg.begin() + static_cast<std::ptrdiff_t>(sof.offset),
                        jpeg.begin() + static_cast<std::ptrdiff_t>(sof.offset + 2 + sof.length));
             return jpeg;
         }},
        {"width 0", [] { return WithSize(0, 16); }},
        {"height 0", [] { return WithSize(32, 0); }},
        {"65535 x 65535", [] { return WithSize(65535, 65535); }},
        {"wider than the largest side", [] { return WithSize(CJpegDecoder::kMaxDimension + 1, 8); }},
        {"more pixels than the largest picture", [] { return WithSize(8192, 8193); }},
        {"precision 12", [] { return Patched(Base(), 0xC0, 4, 12); }},
        {"frame length too long", [] { return Patched(Base(), 0xC0, 3, 18); }},
        {"luminance quantisation selector 1", [] { return Patched(Base(), 0xC0, 4 + 6 + 2, 1); }},
        {"chrominance sharing quantisation table 0", [] { return Patched(Base(), 0xC0, 4 + 6 + 5, 0); }},
        {"quantisation selector 4", [] { return Patched(Base(), 0xC0, 4 + 6 + 8, 4); }},
        {"quantisation table identifier 2", [] { return Patched(Base(), 0xDB, 4, 0x02); }},
        {"16-bit quantisation table", [] { return Patched(Base(), 0xDB, 4, 0x10); }},
        {"quantisation table past its segment", [] { return Patched(Base(), 0xDB, 3, 64); }},
        {"Huffman table class 2", [] { return Patched(Base(), 0xC4, 4, 0x20); }},
        {"Huffman table identifier 2", [] { return Patched(Base(), 0xC4, 4, 0x02); }},
        {"Huffman counts summing to 257",
         []
         {
             // 255 codes of 8 bits leave one 8-bit prefix, which holds exactly two codes of 9
             // bits. The codes therefore fit their lengths, and what is wrong is the total of 257,
             // more than a byte can distinguish.
             return WithSegmentAfterStart(Base(),
                                          HuffmanSegment(0x10, {0, 0, 0, 0, 0, 0, 0, 255, 2}, Bytes(257, 1)));
         }},
        {"Huffman codes more than their length holds",
         [] {
             // One bit can tell two codes apart, and this table claims three of that length.
             return WithSegmentBeforeScan(Base(), HuffmanSegment(0x10, {3}, {1, 2, 3}));
         }},
        {"DC symbol above 15", [] { return WithSegmentBeforeScan(Base(), HuffmanSegment(0x00, {1}, {16})); }},
        {"Huffman table past its segment", [] { return Patched(Base(), 0xC4, 3, 20); }},
        {"luminance Huffman selector 1", [] { return Patched(Base(), 0xDA, 4 + 2, 0x11); }},
        {"chrominance Huffman selectors 0", [] { return Patched(Base(), 0xDA, 4 + 4, 0x00); }},
        {"Huffman selector 2", [] { return Patched(Base(), 0xDA, 4 + 6, 0x22); }},
        {"scan of one component", [] { return Patched(Base(), 0xDA, 4, 1); }},
        {"scan component not the frame's", [] { return Patched(Base(), 0xDA, 4 + 3, 9); }},
        {"restart interval segment of 6 bytes",
         [] {
             // The length matches the bytes that follow, so stepping over the segment would work;
             // it is refused because a restart interval segment has a fixed length of 4.
             return WithSegmentAfterStart(Base(), {0xFF, 0xDD, 0x00, 0x06, 0x00, 0x01, 0x00, 0x00});
         }},
        {"segment length past the end", [] { return Patched(Base(), 0xE0, 2, 0xFF); }},
        {"segment length 1",
         []
         {
             // A length of 1 is less than the two bytes of the length field itself. The high byte
             // is cleared first and then the low byte set; the segment is still found in between,
             // since the walk reaches it before using its length.
             Bytes jpeg = Patched(Base(), 0xE0, 2, 0x00);
             jpeg[FindSegment(jpeg, 0xE0) + 3] = 0x01;
             return jpeg;
         }},
    };

    for (const Refusal& refusal : refusals)
    {
        SCOPED_TRACE(refusal.name);
        const Bytes jpeg = refusal.make();
        // An empty stream would be refused as well, so a failed encoding could otherwise pass for
        // a successful refusal.
        ASSERT_FALSE(jpeg.empty());
        const Decoded ours = DecodeOurs(jpeg);
        EXPECT_FALSE(ours.accepted);
        EXPECT_EQ(ours.message, "Can not read the file header");
    }

    // The unpatched streams are accepted, so each refusal above is caused by its patch.
    EXPECT_TRUE(DecodeOurs(Base(true)).accepted);
    EXPECT_TRUE(DecodeOurs(Base(false)).accepted);
    // Together with the refusals above, these two pin the limits from both sides: 8192 x 8192
    // passes and 8192 x 8193 does not, the largest side passes and one more does not.
    EXPECT_TRUE(AcceptsHeader(WithSize(8192, 8192)));
    EXPECT_TRUE(AcceptsHeader(WithSize(CJpegDecoder::kMaxDimension, 8)));
}

TEST(JpegDecoder, EveryTruncatedHeaderIsRefused)
{
    // Optimised tables and a restart interval put more kinds of segment in the header, so the cuts
    // fall inside each of them as well as between them.
    const Bytes jpeg = Encode(PictureKind::Smooth, 24, 24, Options(90, true, 2, true));
    const size_t header = ScanStart(jpeg);
    // Refusal has to hold up to the last byte before the scan. With exactly the header and not one
    // byte of scan the stream is accepted, and DecodeOurs then decodes from an empty input.
    for (size_t size = 0; size < header; ++size)
        EXPECT_FALSE(DecodeOurs(jpeg, size).accepted) << size;
    EXPECT_TRUE(DecodeOurs(jpeg, header).accepted);
}

// ---------------------------------------------------------------------------------------------------------
// Damaged scans: wrong pixels at worst, never a read or write outside the blocks (the sanitizer build
// checks).

TEST(JpegDecoderRobustness, TruncatedScansDecodeSafely)
{
    for (const bool subsampled : {true, false})
    {
        // 33x47 leaves partly covered units on both edges, and an interval of 3 makes the cuts
        // fall before, inside and after restart markers.
        const Bytes jpeg = Encode(PictureKind::Noise, 33, 47, Options(75, subsampled, 3));
        const size_t header = ScanStart(jpeg);
        const Decoded whole = DecodeOurs(jpeg);
        // Starts with no scan data at all and adds one byte at a time. Just acceptance and bitmap
        // size are checked, as the pixels behind a cut have no defined value here.
        for (size_t size = header; size < jpeg.size(); ++size)
        {
            const Decoded part = DecodeOurs(jpeg, size);
            ASSERT_TRUE(part.accepted) << size;
            ASSERT_EQ(part.bitmap.size(), whole.bitmap.size());
        }
        // Without its end marker the picture is still whole.
        EXPECT_EQ(DecodeOurs(jpeg, jpeg.size() - 2).bitmap, whole.bitmap);
    }
}

TEST(JpegDecoderRobustness, RandomDamageDecodesSafely)
{
    const Bytes fixtures[] = {
        Encode(PictureKind::HardEdged, 40, 24, Options(90, true, 1)),
        Encode(PictureKind::Noise, 24, 17, Options(100, false, 0, true)),
        Encode(PictureKind::Smooth, 48, 48, Options(50, true, 5)),
    };
    // A fixed seed, and a generator whose sequence the standard defines, make the round number in
    // a failure enough to reproduce it.
    std::mt19937 random(2024);
    int accepted = 0;
    for (int round = 0; round < 600; ++round)
    {
        Bytes jpeg = fixtures[round % 3];
        // Found before the damage, since the marker walk may no longer get through the header
        // afterwards.
        const size_t header = ScanStart(jpeg);
        const int changes = 1 + static_cast<int>(random() % 8);
        for (int c = 0; c < changes; ++c)
        {
            // Mostly the scan, sometimes the header.
            const size_t from = random() % 4 == 0 ? 0 : header;
            // When from is 0 the position is drawn from the whole stream, so even that quarter of
            // the changes can land in the scan.
            const size_t at = from + random() % (jpeg.size() - from);
            // A third of the changes write 0xFF, which plain random bytes would rarely do, so
            // false markers and broken stuffing turn up often.
            jpeg[at] = random() % 3 == 0 ? 0xFF : static_cast<uint8_t>(random());
        }
        // Named for the vector code, but this is the default path, which falls back to the scalar
        // code where the processor lacks it. When the header is refused both bitmaps are empty and
        // compare equal.
        const Decoded vector = DecodeOurs(jpeg);
        const Decoded scalar = DecodeOurs(jpeg, kWhole, Code::Scalar);
        // Both forms of the code give the same bytes even when the arithmetic runs out of range.
        ASSERT_EQ(vector.bitmap, scalar.bitmap) << round;
        accepted += vector.accepted;
    }
    // More than half of the 600 rounds must get past the header, or the test would mostly repeat
    // refusals and hardly reach the scan.
    EXPECT_GT(accepted, 300);
}
} // namespace
