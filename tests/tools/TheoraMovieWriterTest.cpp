/*
 * Feeds generated pictures and sound to the Theora movie writer and checks the Ogg pages it
 * returns, the input it turns down and the conversion from RGB. Write runs the whole sequence of
 * opening, adding frames and finishing; the pages it returns are then judged by stream serial,
 * flags and granule position.
 */
#include "tools/TheoraMovieWriter.h"
#include "tools/ToneSynth.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Theora codes whole 16 x 16 blocks, so a 36 x 20 picture sits in a 48 x 32 frame with room to
// spare on both axes.
tools::TheoraMovieOptions SmallMovie()
{
    tools::TheoraMovieOptions options;
    options.pictureWidth = 36;
    options.pictureHeight = 20;
    return options;
}

// Frames of a moving pattern, so that they take several pages.
std::vector<tools::OggPageData> Write(const tools::TheoraMovieOptions& options, int frames)
{
    tools::TheoraMovieWriter writer(options);
    EXPECT_TRUE(writer.IsOpen());
    for (int i = 0; i < frames; ++i)
    {
        tools::YuvPicture picture = tools::YuvPicture::Solid(options.pictureWidth, options.pictureHeight, 0,
                                                             128, 128, options.format);
        // Bits 24 to 31 of the product become the luma byte, so frame 0 starts with 0 and 83. The
        // frame number goes into the product too, which changes the pattern from frame to frame.
        for (size_t at = 0; at < picture.y.size(); ++at)
            picture.y[at] = static_cast<uint8_t>((at * 7 + static_cast<size_t>(i) * 13) * 2654435761u >> 24);
        EXPECT_TRUE(writer.AddFrame(picture));
    }
    return writer.FinishPages();
}

TEST(TheoraMovieWriter, PutsTheBeginningPagesFirstAndInterleavesTheStreamsByTime)
{
    tools::TheoraMovieOptions options;
    options.pictureWidth = 160;
    options.pictureHeight = 120;
    options.vorbis = tools::VorbisTrack{tools::SineWave(440.0, 22050, 22050 * 4, 8000.0), 1, 22050, 0.3f};
    const std::vector<tools::OggPageData> pages = Write(options, 40);
    ASSERT_GE(pages.size(), 6u);
    EXPECT_TRUE(pages[0].beginOfStream);
    EXPECT_EQ(pages[0].serial, options.theoraSerial);
    EXPECT_TRUE(pages[1].beginOfStream);
    EXPECT_EQ(pages[1].serial, options.vorbisSerial);
    int theoraPages = 0, vorbisPages = 0;
    // Ogg wants the beginning pages of all streams before any other page, so none may follow the
    // first two.
    for (size_t i = 2; i < pages.size(); ++i)
    {
        EXPECT_FALSE(pages[i].beginOfStream) << i;
        (pages[i].serial == options.theoraSerial ? theoraPages : vorbisPages)++;
        // The page header's capture pattern, and its end-of-stream flag on each stream's last page.
        ASSERT_GE(pages[i].bytes.size(), 27u);
        EXPECT_EQ(std::string(pages[i].bytes.begin(), pages[i].bytes.begin() + 4), "OggS");
    }
    EXPECT_GE(theoraPages, 2);
    EXPECT_GE(vorbisPages, 2);
    // Byte 5 of an Ogg page header holds the flags; 0x04 marks the end of a stream.
    EXPECT_NE(pages.back().bytes[5] & 0x04, 0) << "the last page ends its stream";
    // Four seconds of sound beside four seconds of video: sound pages come between video pages.
    size_t firstVorbisData = 0, lastTheora = 0;
    for (size_t i = 2; i < pages.size(); ++i)
    {
        // Header pages have granule position 0, so this finds the first page with sound. Index 0
        // can stand for "none yet" because the search starts at 2.
        if (firstVorbisData == 0 && pages[i].serial == options.vorbisSerial && pages[i].granulePos > 0)
            firstVorbisData = i;
        if (pages[i].serial == options.theoraSerial)
            lastTheora = i;
    }
    EXPECT_GT(firstVorbisData, 0u);
    EXPECT_LT(firstVorbisData, lastTheora);

    // The same input gives the same bytes.
    EXPECT_EQ(tools::JoinPages(Write(options, 40)), tools::JoinPages(pages));
}

TEST(TheoraMovieWriter, RefusesWhatTheEncoderCannotTake)
{
    tools::TheoraMovieOptions options = SmallMovie();
    options.pictureX = 13; // 36 + 13 does not fit the 48-wide frame
    EXPECT_FALSE(tools::TheoraMovieWriter(options).IsOpen());
    options = SmallMovie();
    options.fpsDenominator = 0;
    EXPECT_FALSE(tools::TheoraMovieWriter(options).IsOpen());

    tools::TheoraMovieWriter writer(SmallMovie());
    ASSERT_TRUE(writer.IsOpen());
    EXPECT_FALSE(writer.AddFrame(tools::YuvPicture::Solid(35, 20, 0, 0, 0))) << "wrong size";
    EXPECT_FALSE(writer.AddFrame(tools::YuvPicture::Solid(36, 20, 0, 0, 0, tools::ChromaFormat::k444)))
        << "wrong chroma format";
    // The two refusals leave the writer usable: a fitting picture is still taken.
    EXPECT_TRUE(writer.AddFrame(tools::YuvPicture::Solid(36, 20, 0, 0, 0)));
    EXPECT_FALSE(writer.FinishPages().empty());
    EXPECT_FALSE(writer.AddFrame(tools::YuvPicture::Solid(36, 20, 0, 0, 0))) << "finished";
}

TEST(YuvPicture, ConvertsRgbWithTheStudioRangeMatrix)
{
    // White and black above two reds; a row is 2 x 3 = 6 bytes.
    const uint8_t rgb[2 * 2 * 3] = {255, 255, 255, 0, 0, 0, 255, 0, 0, 255, 0, 0};
    const tools::YuvPicture p = tools::YuvPicture::FromRgb(2, 2, rgb, 6);
    EXPECT_EQ(p.y, (std::vector<uint8_t>{235, 16, 81, 81}));
    ASSERT_EQ(p.cb.size(), 1u);
    // The average of white, black and two reds.
    EXPECT_NEAR(p.cb[0], 128 + (-37.797 * 2 * 255 / 255.0) / 4, 1.0);
    // White and black have neutral chroma, so only the reds count: 112 x 2 / 4 = 56 gives about
    // 184 here, and -37.797 gives about 109 for cb.
    EXPECT_NEAR(p.cr[0], 128 + (112.0 * 2 * 255 / 255.0) / 4, 1.0);
    const tools::YuvPicture full = tools::YuvPicture::FromRgb(2, 2, rgb, 6, tools::ChromaFormat::k444);
    // Without subsampling each pixel keeps its own value; the first red one has 128 + 112 = 240.
    EXPECT_EQ(full.cr[2], 240);
}
} // namespace
