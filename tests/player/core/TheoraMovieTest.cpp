/*
 * Builds Ogg movies in memory, runs them through CTheoraMovie and checks the decoded frames, the
 * copied pictures and the text written to two captured streams. ReadMovie joins the bytes, the
 * input, the captured streams and the movie, so each test sets up one object. The calls follow a
 * fixed order: ReadHeaders, then StartDecoding, then rounds of DecodeNextFrame and ReadAhead until
 * AtEndOfFile. Stream descriptions and errors are compared as exact text, so a change of wording
 * in the reader fails here too.
 */
#include "player/core/TheoraMovie.h"
#include "player/core/PictureCopy.h"
#include "tests/player/CapturedStream.h"
#include "tests/player/MovieFixtures.h"
#include "tools/OggVorbisWriter.h"
#include "tools/ToneSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using playertest::CapturedStream;
using playertest::FixtureOptions;
using playertest::MakeMovie;
using playertest::MakeMoviePages;

// A movie read through the player's reader, with what it writes captured.
struct ReadMovie
{
    explicit ReadMovie(std::vector<uint8_t> data)
        : bytes(std::move(data)), input(bytes.data(), bytes.size()), movie(input, out.File(), err.File())
    {
    }

    // Every frame the movie holds, as the playback loop would decode them.
    std::vector<SDecodedFrame> DecodeAll(std::vector<std::vector<uint8_t>>* lumaCentres = nullptr)
    {
        // Returns the frames in decoding order. When lumaCentres is given, it receives one whole
        // copied image, not just luma, for each frame that has a picture.
        std::vector<SDecodedFrame> frames;
        for (;;)
        {
            SDecodedFrame frame;
            // Drain the frames before testing for the end of the file: a short movie is read
            // completely along with its headers, so AtEndOfFile can already be true while all its
            // frames still wait to be decoded.
            while (movie.DecodeNextFrame(frame))
            {
                frames.push_back(frame);
                yuv_buffer picture;
                // Copy the picture now, before the next DecodeNextFrame moves the movie on. A
                // refused picture adds no entry, which is why callers compare the number of
                // pictures with the number of frames.
                if (lumaCentres != nullptr && movie.GetPicture(picture))
                    lumaCentres->push_back(Picture(picture));
            }
            if (movie.AtEndOfFile())
                return frames;
            movie.ReadAhead();
        }
    }

    // The picture region of the decoded frame copied out as a 100 x 60 YV12 image.
    std::vector<uint8_t> Picture(const yuv_buffer& frame)
    {
        const theora_info& info = movie.TheoraInfo();
        const int w = static_cast<int>(info.frame_width);
        const int h = static_cast<int>(info.frame_height);
        // One full-size luma plane and two chroma planes halved both ways: 6000 + 1500 + 1500 =
        // 9000 bytes for 100 x 60. The halves are integer divisions, so the sizes are expected to
        // be even.
        std::vector<uint8_t> image(static_cast<size_t>(w * h + 2 * (w / 2) * (h / 2)));
        SYV12Planes planes;
        planes.planes[0] = image.data();
        planes.planes[1] = image.data() + w * h;
        planes.planes[2] = planes.planes[1] + (w / 2) * (h / 2);
        // Rows are packed without padding, so a test finds the luma of column x in row y at y *
        // 100 + x.
        planes.pitches[0] = w;
        planes.pitches[1] = planes.pitches[2] = w / 2;
        planes.width = w;
        planes.height = h;
        // EXPECT rather than ASSERT, because the fatal form returns without a value and does not
        // compile in a function that returns a vector.
        EXPECT_TRUE(CopyPictureToYV12(frame, static_cast<int>(info.offset_x), static_cast<int>(info.offset_y),
                                      planes));
        return image;
    }

    // The declaration order matters, since members are built in this order: input points into
    // bytes, and movie takes input and both streams. They are destroyed in reverse, so movie goes
    // before what it uses.
    std::vector<uint8_t> bytes;
    CapturedStream out;
    CapturedStream err;
    CMovieMemoryInput input;
    CTheoraMovie movie;
};

TEST(TheoraMovie, DescribesTheStreamAndDecodesEveryFrameAtItsTime)
{
    ReadMovie m(MakeMovie(10));
    ASSERT_FALSE(m.bytes.empty());
    ASSERT_TRUE(m.movie.ReadHeaders());
    ASSERT_TRUE(m.movie.HasTheora());
    EXPECT_FALSE(m.movie.HasVorbis());
    ASSERT_TRUE(m.movie.StartDecoding());

    const std::string out = m.out.Text();
    // rfind with position 0 matches only at the start of the text. The expected part stops before
    // the library's version, which may differ between builds.
    EXPECT_EQ(out.rfind("Ogg logical stream 1234 is Theora 112x64 10.00 fps 4:2:0 video\n"
                        "  Frame content is 100x60 with offset (6,2).\n"
                        "Encoded by Xiph.Org libtheora ",
                        0),
              0u)
        << out;
    EXPECT_NE(out.find("\ntheora comment header:\n\tTITLE=test movie\n"), std::string::npos) << out;
    EXPECT_EQ(m.err.Text(), "") << "no colour space, no Vorbis stream";
    yuv_buffer none;
    EXPECT_FALSE(m.movie.GetPicture(none)) << "no packet has decoded a picture yet";

    // The whole movie was read with the headers: its pages must reach the stream anyway.
    EXPECT_TRUE(m.movie.AtEndOfFile());
    std::vector<std::vector<uint8_t>> pictures;
    const std::vector<SDecodedFrame> frames = m.DecodeAll(&pictures);
    ASSERT_EQ(frames.size(), 10u);
    ASSERT_EQ(pictures.size(), 10u);
    for (size_t i = 0; i < frames.size(); ++i)
    {
        SCOPED_TRACE(i);
        // A frame's time is the end of its display slot.
        EXPECT_NEAR(frames[i].time, 0.1 * static_cast<double>(i + 1), 1e-9);
        const std::vector<uint8_t>& p = pictures[i];
        // Luma climbs by 20 a frame, from 16 to 196 in frame 9. The tolerance of 4 is well below
        // that step, so a picture from a neighbouring frame fails.
        const int expectedLuma = 16 + 20 * static_cast<int>(i);
        EXPECT_NEAR(p[30 * 100 + 60], expectedLuma, 4) << "flat part of the picture";
        EXPECT_NEAR(p[5 * 100 + 5], 235, 4) << "the bright square sits at the picture's top left";
        EXPECT_NEAR(p[20 * 100 + 30], expectedLuma, 4) << "just outside the square";
        // Chroma row 15, column 25 covers the luma around row 30, column 50. V is at 6000 + 750 +
        // 25 = 6775, and U lies one chroma plane of 1500 bytes further on, at 8275.
        const size_t v = 100 * 60 + 15 * 50 + 25;
        const size_t u = 100 * 60 + 50 * 30 + 15 * 50 + 25;
        EXPECT_NEAR(p[v], 170, 4) << "plane 1 holds V (Cr)";
        EXPECT_NEAR(p[u], 90, 4) << "plane 2 holds U (Cb)";
    }
}

TEST(TheoraMovie, AVorbisTrackIsDescribedAndChangesNothingOfTheVideo)
{
    tools::TheoraMovieOptions options = FixtureOptions();
    options.vorbis = playertest::FixtureTone();
    options.colorSpace = 2;
    ReadMovie m(MakeMovie(10, options));
    ASSERT_TRUE(m.movie.ReadHeaders());
    ASSERT_TRUE(m.movie.HasTheora());
    ASSERT_TRUE(m.movie.HasVorbis());
    ASSERT_TRUE(m.movie.StartDecoding());
    // The exact comparison also fixes the order: the colour line comes before the Vorbis line, and
    // both go to err while the Theora description goes to out.
    EXPECT_EQ(m.err.Text(), "  encoder specified ITU Rec 470BG (PAL) color.\n"
                            "Ogg logical stream 5678 is Vorbis 1 channel 22050 Hz audio.\n");
    const std::vector<SDecodedFrame> frames = m.DecodeAll();
    ASSERT_EQ(frames.size(), 10u);
    // Ten frames at 10 fps end at 1.0 s, as they do without sound.
    EXPECT_NEAR(frames.back().time, 1.0, 1e-9);
}

TEST(TheoraMovie, DescribesEachChromaFormatAndColourSpace)
{
    // A colorSpace of 0 writes no colour line, hence its empty errText.
    struct Case
    {
        tools::ChromaFormat format;
        int colorSpace;
        const char* formatText;
        const char* errText;
    };
    const Case cases[] = {
        {tools::ChromaFormat::k422, 1, " 4:2:2 video\n", "  encoder specified ITU Rec 470M (NTSC) color.\n"},
        {tools::ChromaFormat::k444, 0, " 4:4:4 video\n", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.formatText);
        tools::TheoraMovieOptions options = FixtureOptions();
        options.format = c.format;
        options.colorSpace = c.colorSpace;
        ReadMovie m(MakeMovie(3, options));
        ASSERT_TRUE(m.movie.ReadHeaders());
        ASSERT_TRUE(m.movie.StartDecoding());
        EXPECT_NE(m.out.Text().find(std::string("10.00 fps") + c.formatText), std::string::npos)
            << m.out.Text();
        EXPECT_EQ(m.err.Text(), c.errText);
        // The copy takes the chroma at half size from the larger planes, inside them.
        std::vector<std::vector<uint8_t>> pictures;
        EXPECT_EQ(m.DecodeAll(&pictures).size(), 3u);
        ASSERT_EQ(pictures.size(), 3u);
        // Frame 2 has luma 16 + 20 * 2 = 56, whatever the chroma format.
        EXPECT_NEAR(pictures[2][30 * 100 + 60], 56, 4);
    }
}

TEST(TheoraMovie, OnlyTheFirstStreamOfAKindCounts)
{
    // Two Theora movies in one file (beginning pages first), and an Ogg Vorbis stream.
    tools::TheoraMovieOptions second = FixtureOptions();
    // The serial number is printed in hexadecimal, so 0x777 appears as 777. The other size and
    // length show which of the two movies was taken.
    second.theoraSerial = 0x777;
    second.pictureWidth = 64;
    second.pictureHeight = 48;
    std::vector<tools::OggPageData> a = MakeMoviePages(4);
    std::vector<tools::OggPageData> b = MakeMoviePages(7, second);
    ASSERT_TRUE(a.front().beginOfStream && b.front().beginOfStream);
    // Ogg wants the beginning pages of all streams ahead of any other page. Putting b's page first
    // makes it the stream that counts.
    std::vector<tools::OggPageData> pages = {b.front(), a.front()};
    pages.insert(pages.end(), b.begin() + 1, b.end());
    pages.insert(pages.end(), a.begin() + 1, a.end());
    ReadMovie m(tools::JoinPages(pages));
    ASSERT_TRUE(m.movie.ReadHeaders());
    ASSERT_TRUE(m.movie.StartDecoding());
    EXPECT_EQ(m.out.Text().rfind("Ogg logical stream 777 is Theora 64x48", 0), 0u) << m.out.Text();
    // Seven frames are b's alone: a's would give 4, and both together 11.
    EXPECT_EQ(m.DecodeAll().size(), 7u);

    // A file of Vorbis alone has no video and still reads to its end.
    ReadMovie sound(tools::EncodeOggVorbis(tools::SineWave(440.0, 22050, 22050, 8000.0), 1, 22050));
    ASSERT_TRUE(sound.movie.ReadHeaders());
    EXPECT_FALSE(sound.movie.HasTheora());
    EXPECT_TRUE(sound.movie.HasVorbis());
    ASSERT_TRUE(sound.movie.StartDecoding());
    EXPECT_EQ(sound.out.Text(), "");
    EXPECT_EQ(sound.err.Text(), "Ogg logical stream 1 is Vorbis 1 channel 22050 Hz audio.\n");
    // DecodeAll returns only at the end of the file, so coming back empty also shows that the
    // sound pages do not stop the reading.
    EXPECT_TRUE(sound.DecodeAll().empty());
}

TEST(TheoraMovie, AFileThatIsNoOggFileHasNoStreams)
{
    std::vector<uint8_t> text(10000);
    // The text has 12 characters, so the remainder keeps the index off the terminating zero.
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<uint8_t>("not a movie "[i % 12]);
    // The empty vector tests an input of size 0, whose data pointer may be null. In both cases
    // ReadHeaders succeeds, and only the Has methods tell that nothing was found.
    for (std::vector<uint8_t> data : {text, std::vector<uint8_t>{}})
    {
        ReadMovie m(data);
        ASSERT_TRUE(m.movie.ReadHeaders());
        EXPECT_FALSE(m.movie.HasTheora());
        EXPECT_FALSE(m.movie.HasVorbis());
        ASSERT_TRUE(m.movie.StartDecoding());
        EXPECT_EQ(m.out.Text() + m.err.Text(), "");
        EXPECT_TRUE(m.movie.AtEndOfFile());
    }
}

TEST(TheoraMovie, BrokenHeadersEndWithTheirMessage)
{
    const std::string theoraError = "Error parsing Theora stream headers; corrupt stream?\n";
    const std::string vorbisError = "Error parsing Vorbis stream headers; corrupt stream?\n";
    tools::TheoraMovieOptions withSound = FixtureOptions();
    withSound.vorbis = playertest::FixtureTone();
    const std::vector<tools::OggPageData> pages = MakeMoviePages(5, withSound);
    // The cases below use pages[0] and pages[1] directly, so a short page list must stop the test
    // here.
    ASSERT_GE(pages.size(), 5u);
    // The first page after the beginning pages of one serial number.
    auto secondPageOf = [&](int serial)
    {
        // Returns pages.size() when no page matches. That value is no valid index for without, so
        // the serial must be one of the fixture's two.
        for (size_t i = 0; i < pages.size(); ++i)
            if (pages[i].serial == serial && !pages[i].beginOfStream)
                return i;
        return pages.size();
    };
    auto without = [&](size_t dropped)
    {
        // Works on a copy, so each case drops one page from the complete movie.
        std::vector<tools::OggPageData> kept = pages;
        kept.erase(kept.begin() + static_cast<long>(dropped));
        return tools::JoinPages(kept);
    };

    tools::TheoraMovieOptions badComment = FixtureOptions();
    // Index 1 is the second header packet. Only packet[1] changes, which leaves the type byte in
    // packet[0] intact.
    badComment.editTheoraHeader = [](int index, std::vector<uint8_t>& packet)
    {
        if (index == 1)
            packet[1] = 'x'; // "theora" signature of the comment header
    };

    // Both streams are checked because the same Theora message goes to out when the decoder
    // refuses a header, but to err when a header page is missing.
    struct Case
    {
        const char* name;
        std::vector<uint8_t> data;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        {"cut after the beginning pages", tools::JoinPages({pages[0], pages[1]}), "",
         "End of file while searching for codec headers.\n"},
        {"comment header refused by the decoder", MakeMovie(3, badComment), theoraError, ""},
        {"Theora header page missing", without(secondPageOf(0x1234)), "", theoraError},
        {"Vorbis header page missing", without(secondPageOf(0x5678)), "", vorbisError},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ReadMovie m(c.data);
        // A plain EXPECT lets the texts be compared even if ReadHeaders wrongly succeeds.
        EXPECT_FALSE(m.movie.ReadHeaders());
        EXPECT_EQ(m.out.Text(), c.out);
        EXPECT_EQ(m.err.Text(), c.err);
    }
}
} // namespace
