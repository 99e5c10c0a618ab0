/*
 * Builds the movies and the tone that the player tests feed in. MakeMovie joins the pages of
 * MakeMoviePages, which encodes one FixturePicture for each frame.
 */
#include "tests/player/MovieFixtures.h"

#include "tools/ToneSynth.h"

#include <fstream>

namespace playertest
{
tools::YuvPicture FixturePicture(int width, int height, int index, tools::ChromaFormat format)
{
    // The remainder keeps luma between 16 and 196: index 9 gives 196 and index 10 starts again at
    // 16.
    tools::YuvPicture picture =
        tools::YuvPicture::Solid(width, height, static_cast<uint8_t>(16 + (20 * index) % 200),
                                 static_cast<uint8_t>(90), static_cast<uint8_t>(170), format);
    // For 100 x 60 the square is 25 x 15 pixels. Its luma of 235 is above every background value,
    // so it stands out in each frame.
    for (int y = 0; y < height / 4; ++y)
        for (int x = 0; x < width / 4; ++x)
            picture.y[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = 235;
    return picture;
}

tools::TheoraMovieOptions FixtureOptions()
{
    tools::TheoraMovieOptions options;
    options.pictureWidth = 100;
    options.pictureHeight = 60;
    options.quality = 63;
    options.comments = {"TITLE=test movie"};
    return options;
}

std::vector<tools::OggPageData> MakeMoviePages(int frames, const tools::TheoraMovieOptions& options)
{
    tools::TheoraMovieWriter writer(options);
    if (!writer.IsOpen())
        return {};
    // One refused frame drops the whole movie, so callers get all the frames or nothing.
    for (int i = 0; i < frames; ++i)
        if (!writer.AddFrame(FixturePicture(options.pictureWidth, options.pictureHeight, i, options.format)))
            return {};
    return writer.FinishPages();
}

std::vector<uint8_t> MakeMovie(int frames, const tools::TheoraMovieOptions& options)
{
    return tools::JoinPages(MakeMoviePages(frames, options));
}

tools::VorbisTrack FixtureTone()
{
    tools::VorbisTrack track;
    track.sampleRate = 22050;
    track.channels = 1;
    // As many samples as the rate, 22050, make one second.
    track.samples = tools::SineWave(440.0, track.sampleRate, static_cast<size_t>(track.sampleRate), 8000.0);
    return track;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
} // namespace playertest
