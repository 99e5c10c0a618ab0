#include "ArtPackRecords.h"

#include "engine/sound/AudioLibrary.h"
#include "player/TheoraMovie.h"
#include "tests/support/TempDir.h"
#include "tools/sampledata/FontArt.h"
#include "tools/sampledata/Manifest.h"
#include "tools/sampledata/SampleDataGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

namespace
{
using sampledatatest::ReadSprite;
using testsupport::TempDir;

std::string OtherCase(std::string name)
{
    for (char& c : name)
        c = static_cast<char>(std::isupper(static_cast<unsigned char>(c)) ? std::tolower(c)
                                                                          : std::toupper(c));
    return name;
}

void ExpectArtPackHolds(const std::string& path, std::span<const tools::ArtEntry> entries)
{
    MVNISpritePack pack(false);
    ASSERT_TRUE(pack.Open(path.c_str(), "rb")) << path;
    ASSERT_TRUE(pack.ReadDirectory());
    EXPECT_EQ(pack.GetEntryCount(), static_cast<int32_t>(entries.size()));
    for (const tools::ArtEntry& entry : entries)
    {
        const tools::LookTraits traits = tools::TraitsOf(entry.look);
        // The game asks by the bare name, in whatever case its code spells it.
        ReadSprite sprite;
        ASSERT_TRUE(sampledatatest::ReadSpriteRecord(pack, OtherCase(entry.name).c_str(), sprite))
            << entry.name;
        EXPECT_EQ(sprite.name, entry.name);
        EXPECT_EQ(sprite.framesPerSecond, static_cast<uint32_t>(entry.framesPerSecond)) << entry.name;
        EXPECT_EQ(sprite.loop, entry.loop) << entry.name;
        ASSERT_EQ(sprite.frameCount, static_cast<uint32_t>(entry.frames)) << entry.name;
        for (sampledatatest::ReadFrame& frame : sprite.frames)
        {
            EXPECT_EQ(frame.texture.GetWidth(), entry.width) << entry.name;
            EXPECT_EQ(frame.texture.GetHeight(), entry.height) << entry.name;
            EXPECT_EQ(frame.texture.GetPixelFormat(),
                      traits.jpeg ? CTexture::kFormatJpeg : CTexture::kFormatRaw)
                << entry.name;
            EXPECT_EQ(frame.texture.GetAlphaSize(),
                      traits.jpeg ? 0u : static_cast<uint32_t>(entry.width * entry.height))
                << entry.name;
            EXPECT_TRUE(frame.texture.DecodeJpeg()) << entry.name << ": the game cannot unpack the picture";
            const int expected = traits.anchor == tools::Anchor::Centre ? -(entry.width / 2) : 0;
            EXPECT_EQ(frame.offsetX, expected) << entry.name;
        }
    }
}

// Every glyph of every font reading the image holds ink (the blank none), and nothing
// lies outside the glyph rectangles.
void ExpectGlyphsInkedAndGapsClear(const tools::ArtEntry& entry, const std::vector<uint8_t>& alpha)
{
    const int width = entry.width;
    std::vector<bool> inside(alpha.size(), false);
    for (const BitmapGlyph* table : tools::FontTablesOf(entry.look))
    {
        for (int code = 0; code < CBitmapFont::kGlyphCount; ++code)
        {
            const BitmapGlyph& g = table[code];
            if (!g.Present())
                continue;
            uint8_t ink = 0;
            for (int y = g.y0; y < g.y1; ++y)
            {
                for (int x = g.x0; x < g.x1; ++x)
                {
                    inside[static_cast<size_t>(y * width + x)] = true;
                    ink = std::max(ink, alpha[static_cast<size_t>(y * width + x)]);
                }
            }
            if (code == ' ')
                EXPECT_EQ(ink, 0) << entry.name << ": the blank holds ink";
            else
                EXPECT_GT(ink, 128) << entry.name << ": glyph '" << static_cast<char>(code) << "' is empty";
        }
    }
    size_t stray = 0;
    for (size_t i = 0; i < inside.size(); ++i)
        stray += (!inside[i] && alpha[i] != 0) ? 1 : 0;
    EXPECT_EQ(stray, 0u) << entry.name << ": ink outside the glyph rectangles";
}

void ExpectPackHolds(const std::string& path, std::span<const tools::SoundEntry> entries)
{
    CAudioLibrary library(true);
    ASSERT_TRUE(library.Open(path.c_str())) << path;
    EXPECT_EQ(library.GetEntryCount(), entries.size()) << path;
    for (const tools::SoundEntry& entry : entries)
    {
        SAudioRecord* record = library.GetRecord(entry.name);
        ASSERT_NE(record, nullptr) << path << ": " << entry.name;
        EXPECT_EQ(record->m_type,
                  tools::IsOggName(entry.name) ? SAudioRecord::kTypeOggVorbis : SAudioRecord::kTypeWav)
            << entry.name;
        EXPECT_GT(record->m_size, 44u) << entry.name;
    }
}

// The movie as the movie player reads it: both streams, the picture, every frame.
void ExpectMoviePlays(const std::string& path)
{
    CMovieFileInput input;
    ASSERT_TRUE(input.Open(path.c_str())) << path;
    std::FILE* sink = std::tmpfile();
    ASSERT_NE(sink, nullptr);
    {
        CTheoraMovie movie(input, sink, sink);
        ASSERT_TRUE(movie.ReadHeaders());
        ASSERT_TRUE(movie.StartDecoding());
        ASSERT_TRUE(movie.HasTheora());
        EXPECT_TRUE(movie.HasVorbis());
        const theora_info& info = movie.TheoraInfo();
        EXPECT_EQ(info.frame_width, static_cast<uint32_t>(tools::kLogoMovie.width));
        EXPECT_EQ(info.frame_height, static_cast<uint32_t>(tools::kLogoMovie.height));
        EXPECT_EQ(info.fps_numerator / info.fps_denominator,
                  static_cast<uint32_t>(tools::kLogoMovie.framesPerSecond));
        int frames = 0;
        for (;;)
        {
            SDecodedFrame frame;
            if (movie.DecodeNextFrame(frame))
                ++frames;
            else if (movie.AtEndOfFile())
                break;
            else
                movie.ReadAhead();
        }
        EXPECT_EQ(frames, tools::kLogoMovie.frames);
    }
    std::fclose(sink);
}

TEST(DataSet, WritesEveryFileAndThePacksOpenWithTheGamesReaders)
{
    TempDir folder;
    tools::SampleDataGenerator generator(TARNIX_DEJAVU_DIR);
    ASSERT_TRUE(generator.WriteDataSet(folder.Path())) << generator.Error();
    for (const std::string& file : tools::SampleDataGenerator::DataSetFiles())
    {
        EXPECT_TRUE(std::filesystem::is_regular_file(folder.File(file))) << file;
        EXPECT_FALSE(std::filesystem::exists(folder.File(file + ".part"))) << file;
    }
    ExpectArtPackHolds(folder.File(tools::kArtPackPath), tools::ArtManifest());
    ExpectPackHolds(folder.File(tools::kEffectsPackPath), tools::EffectsManifest());
    ExpectPackHolds(folder.File(tools::kMoviePackPath), tools::MovieSoundManifest());
    ExpectMoviePlays(folder.File(tools::kMoviePath));
}

TEST(DataSet, TheFontImagesInThePackHoldEveryGlyphWhereTheTablesSay)
{
    TempDir folder;
    tools::SampleDataGenerator generator(TARNIX_DEJAVU_DIR);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(generator.BuildArtPack(tools::ArtManifest(), bytes)) << generator.Error();
    TempDir::WriteAll(folder.File("art.mvt"), std::string(bytes.begin(), bytes.end()));
    MVNISpritePack pack(false);
    ASSERT_TRUE(pack.Open(folder.File("art.mvt").c_str(), "rb"));
    int fonts = 0;
    for (const tools::ArtEntry& entry : tools::ArtManifest())
    {
        if (tools::FontTablesOf(entry.look).empty())
            continue;
        ++fonts;
        ReadSprite sprite;
        ASSERT_TRUE(sampledatatest::ReadSpriteRecord(pack, entry.name, sprite)) << entry.name;
        ASSERT_EQ(sprite.frames.size(), 1u);
        ExpectGlyphsInkedAndGapsClear(entry, sampledatatest::AlphaOf(sprite.frames[0].texture));
    }
    EXPECT_EQ(fonts, 3);
}

TEST(DataSet, EveryLookPacksAndReadsBackWithTheGamesReaders)
{
    // The gallery holds one entry of every look, the opaque JPEG ones among them.
    TempDir folder;
    tools::SampleDataGenerator generator(TARNIX_DEJAVU_DIR);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(generator.BuildArtPack(tools::ArtGallery(), bytes)) << generator.Error();
    TempDir::WriteAll(folder.File("gallery.mvt"), std::string(bytes.begin(), bytes.end()));
    ExpectArtPackHolds(folder.File("gallery.mvt"), tools::ArtGallery());

    // A JPEG picture unpacks close to what was painted.
    MVNISpritePack pack(false);
    ASSERT_TRUE(pack.Open(folder.File("gallery.mvt").c_str(), "rb"));
    for (const tools::ArtEntry& entry : tools::ArtGallery())
    {
        if (!tools::TraitsOf(entry.look).jpeg)
            continue;
        ReadSprite sprite;
        ASSERT_TRUE(sampledatatest::ReadSpriteRecord(pack, entry.name, sprite));
        const CTexturePixels pixels = sprite.frames.at(0).texture.DecodeJpeg();
        ASSERT_TRUE(pixels);
        const std::vector<uint32_t> painted = generator.Paint(entry).at(0).argb;
        double difference = 0.0;
        for (size_t i = 0; i < painted.size(); ++i)
        {
            for (int c = 0; c < 3; ++c)
                difference += std::abs(static_cast<int>(pixels.Get()[3 * i + static_cast<size_t>(c)]) -
                                       static_cast<int>((painted[i] >> (8 * c)) & 0xFF));
        }
        EXPECT_LT(difference / static_cast<double>(painted.size() * 3), 4.0) << entry.name;
    }
}

TEST(DataSet, TwoRunsGiveTheSameBytes)
{
    TempDir first;
    TempDir second;
    {
        tools::SampleDataGenerator generator(TARNIX_DEJAVU_DIR);
        ASSERT_TRUE(generator.WriteDataSet(first.Path())) << generator.Error();
    }
    {
        tools::SampleDataGenerator generator(TARNIX_DEJAVU_DIR);
        ASSERT_TRUE(generator.WriteDataSet(second.Path())) << generator.Error();
    }
    for (const std::string& file : tools::SampleDataGenerator::DataSetFiles())
    {
        const std::string a = TempDir::ReadAll(first.File(file));
        EXPECT_FALSE(a.empty()) << file;
        EXPECT_TRUE(a == TempDir::ReadAll(second.File(file))) << file << " differs between two runs";
    }
}

TEST(DataSet, AFolderThatCannotBeWrittenFails)
{
    TempDir folder;
    // A file where the data folder should be.
    TempDir::WriteAll(folder.File("Data"), "x");
    tools::SampleDataGenerator generator(TARNIX_DEJAVU_DIR);
    EXPECT_FALSE(generator.WriteDataSet(folder.Path()));
    EXPECT_FALSE(generator.Error().empty());
}
} // namespace
