/*
 * Checks the lists that the sample data is built from, without painting or writing anything. One
 * group of tests looks at the entries themselves, such as their names and sizes; another compares
 * picture sizes with what the HUD, the obstacles and the font glyph tables need. The minimum sizes
 * are written out in the tests, so they have to change together with the code that cuts the
 * pictures.
 */
#include "tools/sampledata/Manifest.h"
#include "tools/sampledata/FontArt.h"
#include "tools/sampledata/SampleDataGenerator.h"

#include "tools/AudioPackWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace
{
std::string Lower(std::string text)
{
    // The lambda takes an unsigned char because tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

TEST(Manifest, ArtNamesAreUniqueAndFitThePack)
{
    for (const auto& list : {tools::ArtManifest(), tools::ArtGallery()})
    {
        // A set per list: the same name may appear in both the manifest and the gallery, which go
        // into separate packs.
        std::set<std::string> names;
        for (const tools::ArtEntry& entry : list)
        {
            // Lookups compare file-name parts ignoring case, so these must differ.
            EXPECT_TRUE(names.insert(Lower(entry.name)).second) << entry.name;
            const std::string stored = tools::SampleDataGenerator::PackEntryName(entry);
            // The limit applies to the whole stored name including its folders, so 275 characters
            // is the longest that passes.
            EXPECT_LT(stored.size(), 276u) << stored;
            // The part after the last backslash must be the bare name. Without a backslash rfind
            // gives npos, and npos + 1 wraps to 0, so the whole string is compared.
            EXPECT_EQ(stored.substr(stored.rfind('\\') + 1), entry.name);
            EXPECT_GT(entry.width, 0) << entry.name;
            EXPECT_GT(entry.height, 0) << entry.name;
            EXPECT_GE(entry.frames, 1) << entry.name;
            EXPECT_GT(entry.framesPerSecond, 0) << entry.name;
        }
    }
}

TEST(Manifest, SoundNamesAreUniqueAndSayTheirRecordType)
{
    for (const auto& list : {tools::EffectsManifest(), tools::MovieSoundManifest(), tools::SoundGallery()})
    {
        std::set<std::string> names;
        for (const tools::SoundEntry& entry : list)
        {
            const std::string name = entry.name;
            EXPECT_TRUE(names.insert(Lower(name)).second) << name;
            // The longest name that passes is one character shorter than the field.
            EXPECT_LT(name.size(), tools::AudioPackWriter::kNameBytes) << name;
            // Takes the last four characters in lower case, so "Boom.OGG" gives ".ogg". For a
            // shorter name the start is 0, because the unsigned subtraction would wrap around.
            const std::string extension = Lower(name.substr(name.size() >= 4 ? name.size() - 4 : 0));
            EXPECT_TRUE(extension == ".wav" || extension == ".ogg") << name;
            EXPECT_TRUE(entry.channels == 1 || entry.channels == 2) << name;
            EXPECT_GT(entry.seconds, 0.0) << name;
        }
    }
}

TEST(Manifest, TheHudsPicturesHoldWhatItCutsFromThem)
{
    // These are lower bounds, so a larger picture passes: HUDMain needs at least 3 + 256 = 259
    // columns and 230 rows.
    const struct
    {
        const char* name;
        int width, height; // the least the HUD needs
    } needs[] = {
        {"HUDMain", 3 + 256, 230}, // the shield bar at twice the full shield
        {"HUDScore", 156, 37},     {"HUDWeapons", 180, 190}, {"HUDInfo1", 128, 128},
        {"HUDInfo2", 128, 128},    {"HUDInfo3", 128, 128},   {"HUDInfoBarArrow", 30, 19},
    };
    for (const auto& need : needs)
    {
        const auto entry =
            std::find_if(tools::ArtManifest().begin(), tools::ArtManifest().end(),
                         [&](const tools::ArtEntry& art) { return std::string(art.name) == need.name; });
        ASSERT_NE(entry, tools::ArtManifest().end()) << need.name;
        EXPECT_GE(entry->width, need.width) << need.name;
        EXPECT_GE(entry->height, need.height) << need.name;
    }
}

TEST(Manifest, TheObstacleSheetsHoldWhatTheGameCutsFromThem)
{
    // The search below compares exact spelling, so the mixed prefixes, as in "Eg_Hummer" and
    // "sp_Hummer", must match the manifest letter by letter.
    const struct
    {
        const char* name;
        int width, height; // the least the cut rectangles need
    } needs[] = {
        {"EG_GateButton", 242, 243}, {"Sp_GateButton", 242, 243}, {"Un_GateButton", 242, 243},
        {"EG_Swinger", 253, 87},     {"Sp_Swinger", 255, 106},    {"Un_Swinger", 253, 87},
        {"Eg_Hummer", 80, 256},      {"sp_Hummer", 80, 256},      {"Un_Hummer", 80, 256},
    };
    for (const auto& need : needs)
    {
        const auto entry =
            std::find_if(tools::ArtManifest().begin(), tools::ArtManifest().end(),
                         [&](const tools::ArtEntry& art) { return std::string(art.name) == need.name; });
        ASSERT_NE(entry, tools::ArtManifest().end()) << need.name;
        EXPECT_GE(entry->width, need.width) << need.name;
        EXPECT_GE(entry->height, need.height) << need.name;
    }
}

TEST(Manifest, HoldsTheFontImagesLargeEnoughForTheirGlyphTables)
{
    const struct
    {
        const char* name;
        tools::ArtLook look;
    } fonts[] = {{kFontImpactSpriteName, tools::ArtLook::FontImpact},
                 {kSmallBlueScreenSpriteName, tools::ArtLook::FontSmallBlueScreen},
                 {kFullInfoFontSpriteName, tools::ArtLook::FontFullInfo}};
    for (const auto& font : fonts)
    {
        // Kept in a variable so that the search and the end test use iterators of the same view.
        const auto art = tools::ArtManifest();
        const auto found =
            std::find_if(art.begin(), art.end(),
                         [&](const tools::ArtEntry& e) { return std::string(e.name) == font.name; });
        ASSERT_NE(found, art.end()) << font.name;
        EXPECT_EQ(found->look, font.look) << font.name;
        EXPECT_EQ(found->frames, 1) << font.name;
        int glyphs = 0;
        // One image can serve several glyph tables, and the glyphs of each must fit inside it.
        for (const BitmapGlyph* table : tools::FontTablesOf(font.look))
        {
            for (int code = 0; code < CBitmapFont::kGlyphCount; ++code)
            {
                const BitmapGlyph& g = table[code];
                if (!g.Present())
                    continue;
                ++glyphs;
                // x1 and y1 are exclusive, so they may equal the width and height of the image.
                EXPECT_TRUE(g.x0 >= 0 && g.y0 >= 0 && g.x1 <= found->width && g.y1 <= found->height)
                    << font.name << " glyph " << code;
            }
        }
        // The count runs over all tables of the look, so a character present in two tables counts
        // twice.
        EXPECT_GT(glyphs, 90) << font.name;
    }
}

TEST(Manifest, TheMovieSoundIsTheOneTheIntroCommandLineNames)
{
    const auto sounds = tools::MovieSoundManifest();
    // Stops the test before sounds[0] is read from an empty list.
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_STREQ(sounds[0].name, "MorvaneLogos.ogg");
    // The paths are spelled out as literals, so a changed constant fails here even if the writer
    // and the readers that share it still agree.
    EXPECT_STREQ(tools::kMoviePackPath, "MorvaneLogo.mvk");
    EXPECT_STREQ(tools::kMoviePath, "morvanelogo.ogg");
    EXPECT_STREQ(tools::kArtPackPath, "Data/2DArtd.mvt");
    EXPECT_STREQ(tools::kEffectsPackPath, "Data/Z-KorvathSFXd.mvk");
}
} // namespace
