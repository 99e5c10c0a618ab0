// The tile map on blocks made by the tile-map block writer and tile images from an art
// pack on the recording device: solidity at tile and mask resolution, the block read
// back byte for byte, hostile blocks refused, the camera clamp, and which cells the
// drawing passes draw where.
#include "game/level/TileMap.h"
#include "engine/app/ApplicationManager.h"
#include "engine/core/DetailSettings.h"
#include "engine/core/FormatCut.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameException.h"
#include "engine/core/GameFile.h"
#include "engine/graphics/MVNISpritePack.h"
#include "engine/graphics/Sprite.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tools/ArtPackWriter.h"
#include "tools/TileMapBlockWriter.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
using tools::TileMapBlock;
using tools::TileSetBlock;

constexpr uint8_t E = CTileMap::kEmptyCell;
const std::string kLongName(254, 'L');

tools::ArtSprite Picture(const std::string& name, uint32_t w, uint32_t h, int frames = 1)
{
    tools::ArtSprite sprite;
    sprite.entryName = "Art\\Tiles\\" + name;
    sprite.spriteName = name;
    for (int i = 0; i < frames; ++i)
    {
        tools::ArtFrame frame;
        frame.texture.name = name + std::to_string(i);
        frame.texture.width = w;
        frame.texture.height = h;
        frame.texture.argb.assign(static_cast<size_t>(w) * h, 0xFF000000u | static_cast<uint32_t>(i) * 40u);
        sprite.frames.push_back(std::move(frame));
    }
    return sprite;
}

TileSetBlock TileSet(const std::string& name, std::array<uint8_t, TileSetBlock::kMaskBytes> mask = {},
                     uint32_t word = 0)
{
    TileSetBlock tileSet;
    tileSet.name = name;
    tileSet.mask = mask;
    tileSet.word = word;
    return tileSet;
}

// Solid only in mask bytes 32 and 33: tile pixels x 2-3 with y 0-3.
std::array<uint8_t, TileSetBlock::kMaskBytes> TwoCellMask()
{
    std::array<uint8_t, TileSetBlock::kMaskBytes> mask{};
    mask[32] = 7;
    mask[33] = 1;
    return mask;
}

// Three tile sets (a solid wall, two cells, a decoration) on a 3 x 2 grid:
//   wall  empty  cells
//   deco  wall   empty
TileMapBlock SmallBlock()
{
    TileMapBlock block;
    block.tileSets = {TileSet("Wall", TileSetBlock::SolidMask(), 0xDEADBEEF),
                      TileSet("Cells", TwoCellMask(), 7), TileSet(std::string("Deco\0kept", 9))};
    block.width = 3;
    block.height = 2;
    block.grid = {0, E, 1, 2, 0, E};
    block.cameraX = -77;
    block.cameraY = 12345;
    block.middleWidth = 2;
    block.middleHeight = 1;
    block.middleGrid = {2, E};
    block.background = "Sky";
    block.backgroundCountsZero = false; // the form the map itself writes
    return block;
}

std::vector<uint8_t> Bytes(const TileMapBlock& block)
{
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(tools::AppendTileMapBlock(bytes, block));
    return bytes;
}

class TileMapTest : public GraphicsFixture
{
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        MakeLayer();
        savedBackground = g_drawBackground;
        savedDetail = g_graphicsDetail;
        g_drawBackground = false;
        tools::ArtPackWriter writer;
        for (const tools::ArtSprite& sprite :
             {Picture("Wall", 64, 64), Picture("Cells", 64, 64), Picture("Deco", 64, 64),
              Picture("Glow", 64, 64, 3), Picture(kLongName, 64, 64), Picture("Sky", 256, 256)})
            ASSERT_TRUE(writer.Add(sprite));
        ASSERT_TRUE(writer.Write(dir.File("art.mvt")));
        ASSERT_TRUE(pack.Open(dir.File("art.mvt").c_str(), "rb"));
    }

    void TearDown() override
    {
        map.Clear();
        pack.Close();
        g_drawBackground = savedBackground;
        g_graphicsDetail = savedDetail;
        GraphicsFixture::TearDown();
    }

    bool LoadBytes(const std::vector<uint8_t>& bytes)
    {
        const std::string path = dir.File("block" + std::to_string(files++) + ".bin");
        testsupport::TempDir::WriteAll(path, std::string(bytes.begin(), bytes.end()));
        CGameFile file;
        EXPECT_TRUE(file.Open(path.c_str(), "rb"));
        map.Clear();
        firstTexture = recording->texturesCreated + 1;
        return map.Load(&file, &pack);
    }

    std::vector<uint8_t> SavedBytes()
    {
        const std::string path = dir.File("saved" + std::to_string(files++) + ".bin");
        {
            CGameFile file;
            EXPECT_TRUE(file.Open(path.c_str(), "wb"));
            EXPECT_TRUE(map.Save(&file));
        }
        const std::string text = testsupport::TempDir::ReadAll(path);
        return std::vector<uint8_t>(text.begin(), text.end());
    }

    // The top-left corners of the quads drawn by one pass, with their textures.
    std::vector<std::pair<std::pair<int, int>, uint32_t>> Drawn(const std::function<void()>& pass)
    {
        recording->ClearLog();
        pass();
        std::vector<std::pair<std::pair<int, int>, uint32_t>> drawn;
        for (const platform::RecordedQuad& quad : recording->quads)
            drawn.push_back(
                {{static_cast<int>(quad.corners[0].x), static_cast<int>(quad.corners[0].y)}, quad.textureId});
        return drawn;
    }

    // The report of the game exception that loading bytes raises; empty when none is raised.
    std::string FatalTextOfLoading(const std::vector<uint8_t>& bytes)
    {
        try
        {
            LoadBytes(bytes);
        }
        catch (const QTRGameException& e)
        {
            char text[kFormatBufferSize * 2];
            std::memset(text, 'x', sizeof text);
            e.GetText(text);
            return text;
        }
        return {};
    }

    // The recording device's number of the texture of a single-frame tile set of the
    // last block loaded (textures are numbered in the order they are made).
    uint32_t TextureOf(int32_t tileSet) const { return firstTexture + static_cast<uint32_t>(tileSet); }

    MVNISpritePack pack{true};
    CTileMap map;
    int files = 0;
    uint32_t firstTexture = 0;
    bool savedBackground = true;
    int32_t savedDetail = 2;
};

TEST_F(TileMapTest, SolidityAtTileAndMaskResolutionAndOutsideTheMap)
{
    ASSERT_TRUE(LoadBytes(Bytes(SmallBlock())));
    const struct
    {
        int32_t x, y;
        bool solid;
    } cases[] = {
        {-1, 0, true},
        {0, -1, true},
        {192, 0, true},
        {0, 128, true},
        {191, 127, false},
        {0, 0, true},
        {63, 63, true},
        {100, 100, true},
        {64, 0, false},
        {127, 63, false},
        {10, 70, false}, // decoration: no solid cell
        {130, 2, true},
        {131, 3, true},
        {130, 0, true},
        {131, 1, true}, // mask bytes 33 and 32
        {130, 4, false},
        {132, 2, false},
        {128, 2, false},
        {129, 0, false}, // column-major, not
                         // row-major
        {INT32_MIN, 5, true},
        {INT32_MAX, 5, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(map.IsSolid(c.x, c.y) != 0, c.solid) << c.x << ", " << c.y;
    EXPECT_EQ(map.IsSolid(130, 0), 7) << "the mask byte itself";
    EXPECT_EQ(map.GetBlockedCells(), (std::vector<uint8_t>{1, 0, 1, 0, 1, 0}));
}

TEST_F(TileMapTest, BlockReadsBackByteForByteAndKeepsWhatItDoesNotInterpret)
{
    const std::vector<uint8_t> bytes = Bytes(SmallBlock());
    ASSERT_EQ(bytes.size(), 4 + 3 * 1283 + 8 + 6 + 8 + 8 + 2 + 4 + 3u);
    ASSERT_TRUE(LoadBytes(bytes));
    EXPECT_EQ(map.GetTileSetCount(), 3);
    EXPECT_EQ(map.GetWidth(), 3);
    EXPECT_EQ(map.GetHeight(), 2);
    EXPECT_EQ(map.GetMiddleWidth(), 2);
    EXPECT_EQ(map.GetMiddleHeight(), 1);
    EXPECT_EQ(map.m_cameraX, -77);
    EXPECT_EQ(map.m_cameraY, 12345);
    EXPECT_STREQ(map.m_backgroundName.Get(), "Sky");
    EXPECT_EQ(map.GetCell(2, 0), 1);
    EXPECT_EQ(map.GetMiddleCell(0, 0), 2);
    EXPECT_EQ(map.GetTileSet(0)->m_word, 0xDEADBEEFu);
    EXPECT_STREQ(map.GetTileSet(2)->m_name, "Deco");
    EXPECT_EQ(SavedBytes(), bytes);

    // The string class writes a name read from a file without its zero: only that differs.
    TileMapBlock withZero = SmallBlock();
    withZero.backgroundCountsZero = true;
    ASSERT_TRUE(LoadBytes(Bytes(withZero)));
    EXPECT_EQ(SavedBytes(), bytes);

    // Nothing is drawn from a cleared map, and it saves as the empty block.
    map.Clear();
    EXPECT_EQ(map.GetTileSetCount(), 0);
    EXPECT_EQ(map.m_cameraX, 0);
    EXPECT_EQ(map.IsSolid(0, 0), 1);
    EXPECT_TRUE(Drawn([&] { map.DrawTiles(); }).empty());
    EXPECT_EQ(SavedBytes(), Bytes(TileMapBlock{}));
}

TEST_F(TileMapTest, HostileBlocksFailTheReadCleanly)
{
    const std::vector<uint8_t> good = Bytes(SmallBlock());
    const size_t gridAt = 4 + 3 * 1283;           // width, height, then the grid
    const size_t cameraAt = gridAt + 8 + 6;       // camera x, y
    const size_t middleAt = cameraAt + 8;         // middle width, height, then its grid
    const size_t backgroundAt = middleAt + 8 + 2; // the background's count
    auto putU32 = [](std::vector<uint8_t>& bytes, size_t at, uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
    };
    const struct
    {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    } cases[] = {
        {"tile-set count past the end", [&](auto& b) { putU32(b, 0, 4); }},
        {"tile-set count of 2^32 - 1", [&](auto& b) { putU32(b, 0, 0xFFFFFFFFu); }},
        {"grid past the end", [&](auto& b) { putU32(b, gridAt + 4, 3); }},
        {"grid size wrapping 32 bits",
         [&](auto& b)
         {
             putU32(b, gridAt, 0x10000);
             putU32(b, gridAt + 4, 0x10000);
         }},
        {"width beyond the pixel range",
         [&](auto& b)
         {
             putU32(b, gridAt, 0x80000000u);
             putU32(b, gridAt + 4, 0);
         }},
        {"height beyond the pixel range",
         [&](auto& b)
         {
             putU32(b, gridAt, 0);
             putU32(b, gridAt + 4, 0x2000000);
         }},
        {"cell naming no tile set", [&](auto& b) { b[gridAt + 8 + 1] = 3; }},
        {"cell 254 with three tile sets", [&](auto& b) { b[gridAt + 8 + 5] = 254; }},
        {"middle grid past the end", [&](auto& b) { putU32(b, middleAt, 200); }},
        {"middle cell naming no tile set", [&](auto& b) { b[middleAt + 8 + 1] = 3; }},
        {"background count past the end", [&](auto& b) { putU32(b, backgroundAt, 4); }},
        {"tile image missing from the pack", [&](auto& b) { b[4] = 'X'; }},
        {"cut in the tile sets", [&](auto& b) { b.resize(4 + 1283 + 300); }},
        {"cut in the grid", [&](auto& b) { b.resize(gridAt + 10); }},
        {"cut before the camera", [&](auto& b) { b.resize(cameraAt + 6); }},
        {"cut in the middle grid", [&](auto& b) { b.resize(middleAt + 9); }},
        {"cut in the background", [&](auto& b) { b.resize(good.size() - 1); }},
        {"empty", [&](auto& b) { b.clear(); }},
    };
    for (const auto& c : cases)
    {
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        EXPECT_FALSE(LoadBytes(bytes)) << c.what;
        // What a failed read leaves is consistent: every query and pass stays in bounds.
        EXPECT_EQ(map.GetBlockedCells().size(), static_cast<size_t>(map.GetWidth()) * map.GetHeight())
            << c.what;
        for (int32_t y = -64; y < 200; y += 13)
            for (int32_t x = -64; x < 260; x += 13)
                map.IsSolid(x, y);
        map.ClampCamera();
        map.DrawMiddleLayer();
        map.DrawTiles();
        map.Clear();
    }
    ASSERT_TRUE(LoadBytes(good)) << "the undamaged block";
}

TEST_F(TileMapTest, ANameFillingItsWholeFieldEndsAtTheFieldsEnd)
{
    TileMapBlock block;
    block.tileSets = {TileSet(kLongName + "Z")}; // 255 bytes, no zero
    block.width = block.height = 1;
    block.grid = {0};
    ASSERT_TRUE(LoadBytes(Bytes(block)));
    EXPECT_EQ(std::string(map.GetTileSet(0)->m_name), kLongName);
    block.tileSets[0].name = kLongName;
    EXPECT_EQ(SavedBytes(), Bytes(block));
}

TEST_F(TileMapTest, CameraStaysInsideTheMapAndANarrowMapCentresNegative)
{
    TileMapBlock block;
    block.tileSets = {TileSet("Wall")};
    block.width = 20; // 1280 x 960 pixels
    block.height = 15;
    block.grid.assign(300, 0);
    ASSERT_TRUE(LoadBytes(Bytes(block)));
    const struct
    {
        int32_t x, y, clampedX, clampedY;
    } cases[] = {{-5, -5, 0, 0}, {100, 70, 100, 70}, {481, 361, 480, 360}, {INT32_MAX, INT32_MIN, 480, 0}};
    for (const auto& c : cases)
    {
        map.m_cameraX = c.x;
        map.m_cameraY = c.y;
        map.ClampCamera();
        EXPECT_EQ(map.m_cameraX, c.clampedX) << c.x;
        EXPECT_EQ(map.m_cameraY, c.clampedY) << c.y;
    }

    block.width = 10; // 640 pixels wide
    block.grid.assign(150, 0);
    ASSERT_TRUE(LoadBytes(Bytes(block)));
    for (const int32_t x : {-1000, 0, 300, 5000})
    {
        map.m_cameraX = x;
        map.ClampCamera();
        EXPECT_EQ(map.m_cameraX, -160);
    }
}

TEST_F(TileMapTest, ForegroundDrawsTheCellsInTheViewAtTheirScreenPositions)
{
    // A checkerboard of two tile sets on 30 x 20 cells, one cell empty.
    TileMapBlock block;
    block.tileSets = {TileSet("Wall"), TileSet("Deco")};
    block.width = 30;
    block.height = 20;
    for (uint32_t r = 0; r < block.height; ++r)
        for (uint32_t c = 0; c < block.width; ++c)
            block.grid.push_back(static_cast<uint8_t>((c + r) % 2));
    block.grid[2 * 30 + 3] = E;
    ASSERT_TRUE(LoadBytes(Bytes(block)));
    const uint32_t wall = TextureOf(0), deco = TextureOf(1);

    map.m_cameraX = 100;
    map.m_cameraY = 70;
    auto drawn = Drawn([&] { map.DrawTiles(); });
    ASSERT_EQ(drawn.size(), 14u * 11u - 1u);
    std::set<std::pair<int, int>> corners;
    for (const auto& [corner, texture] : drawn)
    {
        corners.insert(corner);
        // Screen (64i - 36, 64j - 6) shows cell (1 + i, 1 + j).
        const int column = 1 + (corner.first + 36) / 64, row = 1 + (corner.second + 6) / 64;
        EXPECT_EQ(texture, (column + row) % 2 == 0 ? wall : deco) << corner.first << ", " << corner.second;
    }
    EXPECT_TRUE(corners.count({-36, -6}));
    EXPECT_TRUE(corners.count({796, 634}));
    EXPECT_FALSE(corners.count({92, 58})) << "the empty cell (3, 2)";

    // A map narrower than the screen, its camera clamped negative: the map sits in the
    // middle of the view.
    block.width = 10;
    block.grid.assign(200, 0);
    ASSERT_TRUE(LoadBytes(Bytes(block)));
    map.m_cameraX = 0;
    map.ClampCamera();
    drawn = Drawn([&] { map.DrawTiles(); });
    ASSERT_EQ(drawn.size(), 10u * 11u);
    const auto [left, right] = std::minmax_element(drawn.begin(), drawn.end());
    EXPECT_EQ(left->first, std::make_pair(160, 0));
    EXPECT_EQ(right->first.first, 160 + 9 * 64);
}

TEST_F(TileMapTest, MiddleLayerScrollsSoThatItsEdgesMeetTheForegroundsEdges)
{
    TileMapBlock block;
    block.tileSets = {TileSet("Wall"), TileSet("Deco")};
    block.width = 20; // 1280 x 960
    block.height = 15;
    block.grid.assign(300, E);
    block.middleWidth = 10; // 640 x 640: narrower, but taller than the screen
    block.middleHeight = 10;
    block.middleGrid.assign(100, 1);
    ASSERT_TRUE(LoadBytes(Bytes(block)));
    EXPECT_TRUE(Drawn([&] { map.DrawTiles(); }).empty());

    const struct
    {
        int32_t cameraX, cameraY;
        std::pair<int, int> topLeft; // where middle cell (0, 0) lands
    } cases[] = {
        {0, 0, {0, 0}},         // both layers at their top-left corners
        {240, 180, {80, -20}},  // middle (-80, 20): 240 x -160 / 480 and 180 x 40 / 360
        {480, 360, {160, -40}}, // the far edges: x 160 + 640 = 800, y -40 + 640 = 600
    };
    for (const auto& c : cases)
    {
        map.m_cameraX = c.cameraX;
        map.m_cameraY = c.cameraY;
        const auto drawn = Drawn([&] { map.DrawMiddleLayer(); });
        ASSERT_FALSE(drawn.empty());
        const auto [first, last] = std::minmax_element(drawn.begin(), drawn.end());
        EXPECT_EQ(first->first, c.topLeft) << c.cameraX;
        EXPECT_EQ(first->second, TextureOf(1));
        // Every cell of the middle grid that intersects the view, and only those.
        const int columns = std::min(10, (800 - c.topLeft.first + 63) / 64);
        const int rows = std::min(10, (600 - c.topLeft.second + 63) / 64);
        EXPECT_EQ(drawn.size(), static_cast<size_t>(columns * rows)) << c.cameraX;
        EXPECT_EQ(last->first.first, c.topLeft.first + (columns - 1) * 64) << c.cameraX;
    }
}

TEST_F(TileMapTest, AnimatedTilesAdvanceOnceAPassWithTheCameraClamp)
{
    const int32_t savedSpriteDetail = g_spriteDetail;
    g_spriteDetail = 2; // every frame its own texture
    TileMapBlock block;
    block.tileSets = {TileSet("Wall"), TileSet("Glow")}; // Glow: 3 frames at 10 a second
    block.width = 20;
    block.height = 15;
    block.grid.assign(300, E);
    block.grid[0] = 0;
    block.grid[1] = 1;
    ASSERT_TRUE(LoadBytes(Bytes(block)));
    CApplicationManager app(nullptr, false);
    FrameClock().SetFrameTimeMs(100.0);
    // Wall's texture, then Glow's three frames.
    auto shown = [&]
    {
        std::vector<uint32_t> textures;
        for (const auto& [corner, texture] : Drawn([&] { map.DrawTiles(); }))
            textures.push_back(texture);
        return textures;
    };
    const uint32_t wall = TextureOf(0), glow = TextureOf(1);
    EXPECT_EQ(shown(), (std::vector<uint32_t>{wall, glow}));
    EXPECT_EQ(shown(), (std::vector<uint32_t>{wall, glow})) << "drawing alone does not advance";
    for (const uint32_t frame : {glow + 1, glow + 2, glow})
    {
        map.ClampCamera();
        EXPECT_EQ(shown(), (std::vector<uint32_t>{wall, frame}));
    }
    g_spriteDetail = savedSpriteDetail;
}

TEST_F(TileMapTest, BackgroundLoadsAndDrawsByGraphicsDetailOnlyWithTheSwitchOn)
{
    const std::vector<uint8_t> bytes = Bytes(SmallBlock());
    // Switch off: nothing loaded, nothing drawn.
    const uint32_t before = recording->texturesCreated;
    ASSERT_TRUE(LoadBytes(bytes));
    EXPECT_EQ(recording->texturesCreated, before + 3) << "the three tile images only";
    EXPECT_FALSE(map.HasBackgroundImage());
    EXPECT_TRUE(Drawn([&] { map.DrawBackground(); }).empty());

    g_drawBackground = true;
    const struct
    {
        int32_t detail;
        std::vector<std::pair<int, int>> corners; // of the quads, with the bottom-right of the first
        std::pair<int, int> farCorner;
    } cases[] = {
        {0, {{0, 0}}, {800, 600}},                                 // 256 x 256 stretched over the screen
        {1, {{0, 0}}, {800, 600}},                                 // 512 x 512 likewise
        {2, {{0, 0}, {128, 0}, {0, 128}, {128, 128}}, {128, 128}}, // cut into 128 x 128, unscaled
    };
    for (const auto& c : cases)
    {
        g_graphicsDetail = c.detail;
        ASSERT_TRUE(LoadBytes(bytes));
        EXPECT_TRUE(map.HasBackgroundImage()) << c.detail;
        recording->ClearLog();
        map.DrawBackground();
        std::vector<std::pair<int, int>> corners;
        for (const platform::RecordedQuad& quad : recording->quads)
            corners.push_back({static_cast<int>(quad.corners[0].x), static_cast<int>(quad.corners[0].y)});
        std::sort(corners.begin(), corners.end());
        auto expected = c.corners;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(corners, expected) << c.detail;
        ASSERT_FALSE(recording->quads.empty());
        const platform::Vec2 far = recording->quads[0].corners[2];
        EXPECT_EQ(std::make_pair(static_cast<int>(far.x + 0.5f), static_cast<int>(far.y + 0.5f)), c.farCorner)
            << c.detail;
        EXPECT_EQ(recording->quads[0].colour, 0xFFFFFFFFu);
    }

    // A background the pack does not have is fatal, as for any sprite loaded by name.
    TileMapBlock missing = SmallBlock();
    missing.background = "NoSuchSky";
    g_graphicsDetail = 0;
    EXPECT_EQ(FatalTextOfLoading(Bytes(missing)),
              "Exception Occured!\nFile: MVSprite\nLine: 454\n"
              "Description: 'CMVSprite:: Unable to find Sprite: 'NoSuchSky''\n");
    // A name longer than the report is cut in it, never overflowing it.
    missing.background = std::string(600, 'N');
    g_graphicsDetail = 2;
    const std::string text = FatalTextOfLoading(Bytes(missing));
    EXPECT_LT(text.size(), 256u);
    EXPECT_THAT(text, ::testing::StartsWith("Exception Occured!\nFile: MVSprite\nLine: 498\n"
                                            "Description: 'CMVHugeSprite:: Unable to find Sprite: 'NNN"));
}
} // namespace
