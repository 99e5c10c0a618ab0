/*
 * Generates sample data in temporary folders and reads it back with the game's own pack, sprite,
 * font, sound, movie and tile map classes. The helpers compare a written file with the manifest or
 * gallery it was built from, and the largest test then looks up the names that the game's classes
 * supply, so a name the data lacks fails here. Two tests build just an art pack in memory and
 * write it to a file, because the pack reader opens by path. The remaining ones compare two
 * complete runs byte for byte and block the output folder.
 */
#include "engine/core/DetailSettings.h"
#include "engine/core/GameFile.h"
#include "engine/graphics/MVNISpritePack.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "engine/sound/AudioLibrary.h"
#include "frontend/app/IntroMovie.h"
#include "frontend/menu/MenuCheckBox.h"
#include "frontend/menu/MenuDialog.h"
#include "frontend/menu/MenuQuestionBar.h"
#include "frontend/menus/HelpMenu.h"
#include "frontend/menus/MainMenu.h"
#include "frontend/menus/SettingsMenu.h"
#include "frontend/persist/SaveGameManager.h"
#include "frontend/screens/MainMenuScreen.h"
#include "frontend/screens/MenuScreen.h"
#include "game/hud/GameFonts.h"
#include "game/hud/HUD.h"
#include "game/level/TileMap.h"
#include "game/level/WorldObjectFactory.h"
#include "game/objects/EffectNames.h"
#include "player/core/TheoraMovie.h"
#include "tests/support/TempDir.h"
#include "tools/sampledata/Manifest.h"
#include "tools/sampledata/SampleDataGenerator.h"
#include "tools/sampledata/SampleTileMaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>

namespace
{
using testsupport::TempDir;

// Swaps the case of the letters, so "HUDMain" becomes "hudmAIN". A lookup with the result succeeds
// only if the pack ignores case.
std::string OtherCase(std::string name)
{
    for (char& c : name)
        c = static_cast<char>(std::isupper(static_cast<unsigned char>(c)) ? std::tolower(c)
                                                                          : std::toupper(c));
    return name;
}

// A sprite of the art pack as the game reads it, its pictures kept in memory.
struct LoadedSprite
{
    CMVSprite sprite;
    bool found = false;
};

// Fills loaded in place and records the outcome in found, so callers test found before they touch
// the sprite.
void LoadFromPack(MVNISpritePack& pack, const std::string& name, LoadedSprite& loaded)
{
    loaded.found = pack.LoadSprite(loaded.sprite, CGameString(name.c_str()), -1, -1);
}

std::vector<uint8_t> AlphaOf(const CTexture& texture)
{
    const size_t pixels = static_cast<size_t>(texture.GetWidth()) * static_cast<size_t>(texture.GetHeight());
    // A missing alpha map, or one whose size is not one byte per pixel, is treated as fully
    // opaque. The result therefore has width * height bytes in both cases and can be indexed like
    // the picture.
    if (texture.GetAlpha() == nullptr || texture.GetAlphaSize() != pixels)
        return std::vector<uint8_t>(pixels, 255);
    return std::vector<uint8_t>(texture.GetAlpha(), texture.GetAlpha() + pixels);
}

void ExpectArtPackHolds(const std::string& path, std::span<const tools::ArtEntry> entries)
{
    MVNISpritePack pack(false);
    ASSERT_TRUE(pack.Open(path.c_str(), "rb")) << path;
    ASSERT_TRUE(pack.ReadDirectory());
    // Together with the lookups below, equal counts rule out surplus entries, as long as the names
    // in the list are unique.
    EXPECT_EQ(pack.GetEntryCount(), static_cast<int32_t>(entries.size()));
    for (const tools::ArtEntry& entry : entries)
    {
        const tools::LookTraits traits = tools::TraitsOf(entry.look);
        // The game asks by the bare name, in whatever case its code spells it.
        LoadedSprite loaded;
        LoadFromPack(pack, OtherCase(entry.name), loaded);
        ASSERT_TRUE(loaded.found) << entry.name;
        const CMVSprite& sprite = loaded.sprite;
        // The lookup used swapped case, but the sprite must come back with the spelling of the
        // manifest.
        EXPECT_STREQ(sprite.m_name.Get(), entry.name);
        EXPECT_EQ(sprite.m_framesPerSecond, entry.framesPerSecond) << entry.name;
        EXPECT_EQ(sprite.m_loop != 0, entry.loop) << entry.name;
        // This has to stop the helper on a mismatch, because the loop below runs over the sprite's
        // own frame count.
        ASSERT_EQ(sprite.m_frameCount, entry.frames) << entry.name;
        for (int32_t i = 0; i < sprite.m_frameCount; ++i)
        {
            CSprite* frame = sprite.GetFrame(i);
            ASSERT_NE(frame, nullptr) << entry.name << " frame " << i;
            EXPECT_EQ(frame->GetWidth(), entry.width) << entry.name;
            EXPECT_EQ(frame->GetHeight(), entry.height) << entry.name;
            EXPECT_EQ(frame->GetPixelFormat(), traits.jpeg ? CTexture::kFormatJpeg : CTexture::kFormatRaw)
                << entry.name;
            // A JPEG picture carries no alpha map, while a raw one has a byte per pixel: 64 x 48
            // gives 3072.
            EXPECT_EQ(frame->GetAlphaSize(),
                      traits.jpeg ? 0u : static_cast<uint32_t>(entry.width * entry.height))
                << entry.name;
            // Called on raw frames as well as JPEG ones, and expected to succeed for both.
            EXPECT_TRUE(frame->DecodeJpeg()) << entry.name << ": the game cannot unpack the picture";
            // For a 64 x 48 picture the expected offsets are (-32, -24) for Centre, (-32, -48) for
            // BottomMiddle, (-32, 0) for TopMiddle and (0, 0) for other anchors.
            const bool centred = traits.anchor == tools::Anchor::Centre;
            const bool bottom = traits.anchor == tools::Anchor::BottomMiddle;
            const bool middle = centred || bottom || traits.anchor == tools::Anchor::TopMiddle;
            EXPECT_EQ(frame->m_offsetX, middle ? -(entry.width / 2) : 0) << entry.name;
            EXPECT_EQ(frame->m_offsetY, centred  ? -(entry.height / 2)
                                        : bottom ? -entry.height
                                                 : 0)
                << entry.name;
        }
    }
}

void ExpectPackHolds(const std::string& path, std::span<const tools::SoundEntry> entries)
{
    CAudioLibrary library(true);
    ASSERT_TRUE(library.Open(path.c_str())) << path;
    EXPECT_EQ(library.GetEntryCount(), entries.size()) << path;
    for (const tools::SoundEntry& entry : entries)
    {
        SAudioRecord* record = library.GetRecord(entry.name);
        // The checks below read through the pointer, so a missing record must end the helper here.
        ASSERT_NE(record, nullptr) << path << ": " << entry.name;
        // The type stored in the record has to agree with what the entry's name says, since the
        // name is what IsOggName judges by.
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
    // The movie is given one temporary file for both of its output arguments. The system removes a
    // tmpfile when it is closed, so nothing is left in the folder.
    std::FILE* sink = std::tmpfile();
    ASSERT_NE(sink, nullptr);
    {
        // The inner block ends the movie's life before the sink it was given is closed.
        CTheoraMovie movie(input, sink, sink);
        // The order matters: the headers are read first, then decoding starts, and the Theora
        // details are used only once HasTheora has confirmed the stream.
        ASSERT_TRUE(movie.ReadHeaders());
        ASSERT_TRUE(movie.StartDecoding());
        ASSERT_TRUE(movie.HasTheora());
        EXPECT_TRUE(movie.HasVorbis());
        const theora_info& info = movie.TheoraInfo();
        EXPECT_EQ(info.frame_width, static_cast<uint32_t>(tools::kLogoMovie.width));
        EXPECT_EQ(info.frame_height, static_cast<uint32_t>(tools::kLogoMovie.height));
        // Theora stores the rate as a fraction, and integer division drops the rest: 30000 / 1001
        // would compare as 29.
        EXPECT_EQ(info.fps_numerator / info.fps_denominator,
                  static_cast<uint32_t>(tools::kLogoMovie.framesPerSecond));
        int frames = 0;
        for (;;)
        {
            SDecodedFrame frame;
            // Decoding is tried before the end of the file is tested, so frames still buffered
            // when the input runs out are counted too. More input is read only when no frame is
            // ready and the file has not ended.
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

// The game's fonts, each as the class the game uses.
std::vector<std::unique_ptr<CBitmapFont>> GameFonts()
{
    std::vector<std::unique_ptr<CBitmapFont>> fonts;
    fonts.push_back(std::make_unique<CFontImpact>(false));
    // The same class is built with both values of its flag, because both variants must find their
    // image and glyphs. The five fonts share three images.
    fonts.push_back(std::make_unique<CFontImpact>(true));
    fonts.push_back(std::make_unique<CFontImpactHud>());
    fonts.push_back(std::make_unique<CFontSmallBlueScreen>());
    fonts.push_back(std::make_unique<CFontFullInfo>());
    return fonts;
}

std::string SpriteNameOf(CBitmapFont& font)
{
    // The font writes its name into a buffer of the caller. Starting from zeros means the
    // conversion to std::string finds an end even if only the characters are written.
    char name[CBitmapFont::kSpriteNameSize] = {};
    font.GetSpriteName(name);
    return name;
}

// The sample levels' scenery of one world loads through the tile map from the pack, with
// its background at low and medium graphics detail (the high-detail cut makes device
// textures, which this test has no device for), and every tile is a 64 x 64 picture.
void ExpectSceneryLoads(const TempDir& folder, MVNISpritePack& pack, int world)
{
    std::vector<uint8_t> bytes;
    // The block is built in memory and then written out, because the tile map loads from an open
    // CGameFile.
    ASSERT_TRUE(tools::AppendTileMapBlock(bytes, tools::SampleTileMap(world)));
    // The world number in the name keeps calls that share a folder from overwriting each other's
    // file.
    const std::string path = folder.File("scenery" + std::to_string(world) + ".bin");
    TempDir::WriteAll(path, std::string(bytes.begin(), bytes.end()));
    // These two settings are globals that the tile map's background depends on. They are saved
    // here and put back after the loop, so that later tests start from the old values.
    const bool savedSwitch = g_drawBackground;
    const int32_t savedDetail = g_graphicsDetail;
    g_drawBackground = true;
    for (const int32_t detail : {0, 1})
    {
        g_graphicsDetail = detail;
        // Each detail level gets a newly opened file and a new map, so the second load starts at
        // the beginning of the block and cannot pass on what the first one left.
        CGameFile file;
        ASSERT_TRUE(file.Open(path.c_str(), "rb"));
        CTileMap map;
        EXPECT_TRUE(map.Load(&file, &pack)) << "world " << world;
        EXPECT_TRUE(map.HasBackgroundImage()) << "world " << world << " detail " << detail;
        EXPECT_EQ(map.GetTileSetCount(), 3) << "world " << world;
        for (int32_t i = 0; i < map.GetTileSetCount(); ++i)
        {
            // One frame per tile set is enough here, since the sprite's first frame gives the tile
            // size.
            const CSprite* frame = map.GetTileSet(i)->m_pSprite->m_pFirstFrame;
            ASSERT_NE(frame, nullptr) << map.GetTileSet(i)->m_name;
            EXPECT_EQ(frame->GetWidth(), CTileMap::kTileSize) << map.GetTileSet(i)->m_name;
            EXPECT_EQ(frame->GetHeight(), CTileMap::kTileSize) << map.GetTileSet(i)->m_name;
        }
    }
    g_drawBackground = savedSwitch;
    g_graphicsDetail = savedDetail;
}

TEST(DataSet, WritesEveryFileAndThePacksOpenWithTheGamesReaders)
{
    TempDir folder;
    tools::SampleDataGenerator generator(TARNIX_DEJAVU_DIR);
    // Everything below reads this one data set, so the test stops here with the generator's
    // message if writing fails.
    ASSERT_TRUE(generator.WriteDataSet(folder.Path())) << generator.Error();
    for (const std::string& file : tools::SampleDataGenerator::DataSetFiles())
    {
        EXPECT_TRUE(std::filesystem::is_regular_file(folder.File(file))) << file;
        EXPECT_FALSE(std::filesystem::exists(folder.File(file + ".part"))) << file;
    }
    // An ASSERT inside these helpers leaves only the helper. The test itself goes on, so one
    // broken pack does not hide problems in the others.
    ExpectArtPackHolds(folder.File(tools::kArtPackPath), tools::ArtManifest());
    ExpectPackHolds(folder.File(tools::kEffectsPackPath), tools::EffectsManifest());
    ExpectPackHolds(folder.File(tools::kMoviePackPath), tools::MovieSoundManifest());
    ExpectMoviePlays(folder.File(tools::kMoviePath));

    // Every name the code loads: the fonts' images, the menus' parts, the sample levels'
    // scenery, the effects' and the weapons' art and sounds, and the intro movie's files.
    MVNISpritePack pack(false);
    ASSERT_TRUE(pack.Open(folder.File(tools::kArtPackPath).c_str(), "rb"));
    // Lookup returns an index, and 0 is a valid one, hence the comparison with >= 0 in these
    // checks; a missing name gives a negative number.
    for (const std::unique_ptr<CBitmapFont>& font : GameFonts())
        EXPECT_GE(pack.Lookup(CGameString(SpriteNameOf(*font).c_str())), 0) << SpriteNameOf(*font);
    // The menus: the dialog frame, the question bars, the check box, the picture of an
    // empty save slot and the two menu sounds.
    for (const char* name :
         {CMenuDialog::kFrameSpriteName, CMenuQuestionBar::kBackgroundName, CMenuQuestionBar::kButtonName,
          CMenuQuestionBar::kButtonLitName, CMenuCheckBox::kSpriteName, CSaveGameManager::kEmptySaveSprite,
          CSettingsMenu::kKnobName, CSettingsMenu::kTrackName})
        EXPECT_GE(pack.Lookup(CGameString(name)), 0) << name;
    // The main-menu screen and every entry picture of the main menu.
    for (const char* name : {kMenuPointerName, CMainMenuScreen::kBackgroundName, CMainMenu::kBackgroundName})
        EXPECT_GE(pack.Lookup(CGameString(name)), 0) << name;
    CMainMenu mainMenu;
    // The item count bounds both name arrays: entry i has a normal picture and a highlighted one
    // at the same index.
    for (int32_t i = 0; i < mainMenu.GetItemCount(); ++i)
    {
        EXPECT_GE(pack.Lookup(CGameString(mainMenu.GetSpriteNames()[i])), 0) << mainMenu.GetSpriteNames()[i];
        EXPECT_GE(pack.Lookup(CGameString(mainMenu.GetHighlightSpriteNames()[i])), 0)
            << mainMenu.GetHighlightSpriteNames()[i];
    }
    // The help pages' arrows, pictures and item icons.
    for (const char* name : CHelpMenu::kArrowNames)
        EXPECT_GE(pack.Lookup(CGameString(name)), 0) << name;
    for (const char* name : CHelpMenu::kPictureNames)
        EXPECT_GE(pack.Lookup(CGameString(name)), 0) << name;
    for (const char* name : CHelpMenu::kItemSpriteNames)
        EXPECT_GE(pack.Lookup(CGameString(name)), 0) << name;
    // The HUD's panels, info bar, arrow, pointer and weapon icons.
    for (const std::span<const char* const> names : {CHUD::SpriteNames(), CHUD::IconNames()})
        for (const char* name : names)
            EXPECT_GE(pack.Lookup(CGameString(name)), 0) << name;
    CAudioLibrary effects(true);
    // The sound library answers with a record pointer, so its checks look for null where the art
    // checks look for a negative index.
    ASSERT_TRUE(effects.Open(folder.File(tools::kEffectsPackPath).c_str()));
    for (const char* name :
         {CMenu::kActivationSoundName, CMenu::kSelectionSoundName, kMenuMusicName, CHUD::SoundName()})
        EXPECT_NE(effects.GetRecord(name), nullptr) << name;
    // The class-wide sprites and sounds of every class a level loads: the weapons, the
    // world objects, smoke trails and ship damage effects.
    for (const char* name : ClassSpriteNames())
        EXPECT_GE(pack.Lookup(CGameString(name)), 0) << name;
    for (const char* name : ClassSoundNames())
        EXPECT_NE(effects.GetRecord(name), nullptr) << name;
    // The sample levels' scenery, loaded as the tile map loads it.
    for (int world = 0; world < 3; ++world)
        ExpectSceneryLoads(folder, pack, world);
    // The explosions' animations.
    for (const char* name : effectnames::ExplosionAnimationNames())
    {
        // The names are compared as std::string because comparing the char pointers would compare
        // addresses. Unlike a pack lookup, this match is case-sensitive.
        const auto entry =
            std::find_if(tools::ArtManifest().begin(), tools::ArtManifest().end(),
                         [&](const tools::ArtEntry& art) { return std::string(art.name) == name; });
        // Both iterators come from separate calls of ArtManifest(), so comparing them relies on
        // each call giving a view of the same array.
        ASSERT_NE(entry, tools::ArtManifest().end()) << name;
        // An explosion needs at least two frames to be an animation, and it must not loop.
        EXPECT_GE(entry->frames, 2) << name;
        EXPECT_FALSE(entry->loop) << name;
    }
    for (const bool fullScreen : {true, false})
    {
        const std::vector<std::string> words = IntroMovieCommandLine(fullScreen);
        // The count is asserted before the words are indexed. Word 1 is the movie file, word 5 the
        // sound pack and word 6 the record inside that pack; the positions must be the same with
        // and without full screen.
        ASSERT_EQ(words.size(), 7u);
        EXPECT_TRUE(std::filesystem::is_regular_file(folder.File(words[1]))) << words[1];
        CAudioLibrary moviePack(true);
        ASSERT_TRUE(moviePack.Open(folder.File(words[5]).c_str())) << words[5];
        EXPECT_NE(moviePack.GetRecord(words[6].c_str()), nullptr) << words[6];
    }
}

TEST(DataSet, TheFontImagesHoldEveryGlyphWhereTheFontsLookAndNothingBetween)
{
    TempDir folder;
    tools::SampleDataGenerator generator(TARNIX_DEJAVU_DIR);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(generator.BuildArtPack(tools::ArtManifest(), bytes)) << generator.Error();
    TempDir::WriteAll(folder.File("art.mvt"), std::string(bytes.begin(), bytes.end()));
    MVNISpritePack pack(false);
    ASSERT_TRUE(pack.Open(folder.File("art.mvt").c_str(), "rb"));

    // Per image: its alpha and which pixels some font's glyph covers.
    struct Image
    {
        LoadedSprite loaded;
        std::vector<uint8_t> alpha;
        // Shared by the fonts that use the same image, so a pixel counts as covered if one of them
        // has a glyph there.
        std::vector<bool> covered;
    };
    std::map<std::string, Image> images;
    for (const std::unique_ptr<CBitmapFont>& font : GameFonts())
    {
        const std::string name = SpriteNameOf(*font);
        // The first font to ask for a name creates an empty Image whose found is false, which
        // triggers the load below. A later font with the same name skips the load and adds to the
        // marks already made.
        Image& image = images[name];
        if (!image.loaded.found)
        {
            LoadFromPack(pack, name, image.loaded);
            ASSERT_TRUE(image.loaded.found) << name;
            image.alpha = AlphaOf(*image.loaded.sprite.GetFrame(0));
            // One mark per pixel, all unset; the stray ink check at the end relies on both vectors
            // having the same length.
            image.covered.assign(image.alpha.size(), false);
        }
        const int32_t width = image.loaded.sprite.GetFrame(0)->GetWidth();
        for (int code = 0; code < 255; ++code)
        {
            const BitmapGlyph& g = font->GetGlyph(static_cast<uint8_t>(code));
            if (!g.Present())
                continue;
            uint8_t ink = 0;
            // x1 and y1 are exclusive: a glyph with x0 = 10 and x1 = 18 covers the eight columns
            // 10 to 17.
            for (int32_t y = g.y0; y < g.y1; ++y)
            {
                for (int32_t x = g.x0; x < g.x1; ++x)
                {
                    const size_t at = static_cast<size_t>(y * width + x);
                    // Checked before the index is used, so a rectangle reaching below the image
                    // stops the test instead of reading past the vector. A rectangle past the
                    // right edge would land in the next row; the manifest's glyph table test
                    // covers that case.
                    ASSERT_LT(at, image.alpha.size()) << name << " is too small for glyph " << code;
                    image.covered[at] = true;
                    ink = std::max(ink, image.alpha[at]);
                }
            }
            // The space may have a rectangle but no ink in it. Other present glyphs need at least
            // one pixel of alpha above 128, so a faint trace is not enough.
            if (code == ' ')
                EXPECT_EQ(ink, 0) << name << ": the blank holds ink";
            else
                EXPECT_GT(ink, 128) << name << ": glyph '" << static_cast<char>(code) << "' is empty";
        }
    }
    // Five fonts but three images: a different count means that a font has changed the image it
    // asks for.
    EXPECT_EQ(images.size(), 3u);

    // Every glyph stands on its font's baseline: the last row of full ink of a full stop,
    // a colon and the digits is that of the capitals without descenders, counted from
    // the top of each one's rectangle (all of a font's rectangles are as high).
    for (const std::unique_ptr<CBitmapFont>& font : GameFonts())
    {
        const std::string name = SpriteNameOf(*font);
        const Image& image = images[name];
        const int32_t width = image.loaded.sprite.GetFrame(0)->GetWidth();
        // Gives the last row with alpha above 200, counted from the top of the glyph's rectangle,
        // or -1 if there is none. With y0 = 100 and strong ink down to row 130 the result is 30.
        // Rows are visited downwards, so the last assignment wins.
        const auto baselineOf = [&](char c)
        {
            const BitmapGlyph& g = font->GetGlyph(static_cast<uint8_t>(c));
            int32_t last = -1;
            for (int32_t y = g.y0; y < g.y1; ++y)
                for (int32_t x = g.x0; x < g.x1; ++x)
                    if (image.alpha[static_cast<size_t>(y * width + x)] > 200)
                        last = y - g.y0;
            return last;
        };
        const int32_t capitals = baselineOf('H');
        // Rules out the -1 of a glyph without strong ink, which would make the comparisons below
        // meaningless.
        ASSERT_GT(capitals, 0) << name;
        EXPECT_NEAR(baselineOf('E'), capitals, 1) << name;
        for (const char c : {'.', ':', '0', '1', '7', '!'})
        {
            const BitmapGlyph& g = font->GetGlyph(static_cast<uint8_t>(c));
            const BitmapGlyph& h = font->GetGlyph('H');
            // Offsets from the top can be compared only between rectangles of equal height, so a
            // glyph of another height is left out, as is one the font does not have.
            if (!g.Present() || g.y1 - g.y0 != h.y1 - h.y0)
                continue;
            // One row of difference is allowed either way, since soft edges can move the last
            // strong row.
            EXPECT_NEAR(baselineOf(c), capitals, 1) << name << ": '" << c << "' is off the baseline";
        }
    }

    for (const auto& [name, image] : images)
    {
        size_t stray = 0;
        // Runs after the loop over the fonts, because covered is complete only when every font has
        // added its glyphs. Even an alpha of 1 outside the rectangles counts.
        for (size_t i = 0; i < image.alpha.size(); ++i)
            stray += (!image.covered[i] && image.alpha[i] != 0) ? 1 : 0;
        EXPECT_EQ(stray, 0u) << name << ": ink outside the glyph rectangles";
    }
}

TEST(DataSet, EveryLookPacksAndReadsBackWithTheGamesReaders)
{
    // The gallery holds one entry of every look, the opaque JPEG ones among them.
    TempDir folder;
    tools::SampleDataGenerator generator(TARNIX_DEJAVU_DIR);
    std::vector<uint8_t> bytes;
    // The generator takes the list to pack as an argument, so the gallery goes through the same
    // code as the manifest.
    ASSERT_TRUE(generator.BuildArtPack(tools::ArtGallery(), bytes)) << generator.Error();
    TempDir::WriteAll(folder.File("gallery.mvt"), std::string(bytes.begin(), bytes.end()));
    ExpectArtPackHolds(folder.File("gallery.mvt"), tools::ArtGallery());

    // A JPEG picture unpacks close to what was painted.
    MVNISpritePack pack(false);
    ASSERT_TRUE(pack.Open(folder.File("gallery.mvt").c_str(), "rb"));
    for (const tools::ArtEntry& entry : tools::ArtGallery())
    {
        // Raw pictures are left out because this comparison is about the loss from JPEG
        // compression.
        if (!tools::TraitsOf(entry.look).jpeg)
            continue;
        LoadedSprite loaded;
        LoadFromPack(pack, entry.name, loaded);
        ASSERT_TRUE(loaded.found) << entry.name;
        const CTexturePixels pixels = loaded.sprite.GetFrame(0)->DecodeJpeg();
        ASSERT_TRUE(pixels);
        // The vector is copied out of the temporary frames, so it outlives them. The first frame
        // stands for the entry.
        const std::vector<uint32_t> painted = generator.Paint(entry).at(0).argb;
        double difference = 0.0;
        for (size_t i = 0; i < painted.size(); ++i)
        {
            // Channel c of the decoded pixel is compared with byte c of the painted one, counted
            // from the lowest. For 0xFF102030 the decoded bytes should be near 0x30, 0x20, 0x10;
            // alpha takes no part.
            for (int c = 0; c < 3; ++c)
                difference += std::abs(static_cast<int>(pixels.Get()[3 * i + static_cast<size_t>(c)]) -
                                       static_cast<int>((painted[i] >> (8 * c)) & 0xFF));
        }
        // The limit is a mean over all channel values, as JPEG does not keep exact ones. A 64 x 64
        // picture has 12288 values, so its differences must add up to less than 49152.
        EXPECT_LT(difference / static_cast<double>(painted.size() * 3), 4.0) << entry.name;
    }
}

TEST(DataSet, TwoRunsGiveTheSameBytes)
{
    TempDir first;
    TempDir second;
    {
        // Each run has its own generator in its own block, so the second cannot reuse anything the
        // first object held.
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
        // Without this check two empty files would count as equal.
        EXPECT_FALSE(a.empty()) << file;
        // Comparing inside EXPECT_TRUE keeps a failure from printing both binary files, as
        // EXPECT_EQ would.
        EXPECT_TRUE(a == TempDir::ReadAll(second.File(file))) << file << " differs between two runs";
    }
}

TEST(DataSet, AFolderThatCannotBeWrittenFails)
{
    TempDir folder;
    // A file where the data folder should be.
    TempDir::WriteAll(folder.File("Data"), "x");
    tools::SampleDataGenerator generator(TARNIX_DEJAVU_DIR);
    // The art and effects packs belong under Data/, which cannot become a folder while a file has
    // that name. The failure must come back as false together with a message.
    EXPECT_FALSE(generator.WriteDataSet(folder.Path()));
    EXPECT_FALSE(generator.Error().empty());
}
} // namespace
