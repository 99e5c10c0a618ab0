/*
 * Builds a tile map block for one of three worlds: a walled room of 24 x 16 tiles with two
 * pillars, a sparser middle layer and the name of a background picture. The scenery table supplies
 * only picture names, so the three maps share one layout. A caller may replace the grids
 * afterwards, as the first sample level does.
 */
#include "tools/sampledata/SampleTileMaps.h"

namespace tools
{
namespace
{
constexpr uint8_t kEmpty = 255;
// Positions in block.tileSets, so they must keep the order in which SampleTileMap lists the wall,
// decoration and far sets.
constexpr uint8_t kWall = 0; // tile-set indices of every sample map
constexpr uint8_t kDecoration = 1;
constexpr uint8_t kFar = 2;

struct WorldScenery
{
    const char* wall;
    const char* decoration;
    const char* far;
    const char* background;
};

constexpr WorldScenery kScenery[] = {
    {"EgyptWall", "EgyptGlyphs", "EgyptFar", "EgyptSky"},
    {"SpaceHull", "SpacePanel", "SpaceFar", "SpaceNebula"},
    {"CaveRock", "CaveMoss", "CaveFar", "CaveDepths"},
};

// A set that is not solid keeps the mask a new TileSetBlock starts with.
TileSetBlock Tile(const char* name, bool solid)
{
    TileSetBlock tileSet;
    tileSet.name = name;
    if (solid)
        tileSet.mask = TileSetBlock::SolidMask();
    return tileSet;
}
} // namespace

TileMapBlock SampleTileMap(int world)
{
    const WorldScenery& scenery = kScenery[world >= 0 && world <= 2 ? world : 0];
    TileMapBlock block;
    block.tileSets = {Tile(scenery.wall, true), Tile(scenery.decoration, false), Tile(scenery.far, false)};
    block.width = 24;
    block.height = 16;
    for (uint32_t row = 0; row < block.height; ++row)
    {
        for (uint32_t column = 0; column < block.width; ++column)
        {
            const bool border =
                row == 0 || column == 0 || row == block.height - 1 || column == block.width - 1;
            // Two pillars to fly round, and decoration along the floor.
            const bool pillar = (column == 8 || column == 16) && row >= 5 && row <= 10;
            uint8_t cell = kEmpty;
            if (border || pillar)
                cell = kWall;
            else if (row == block.height - 2 && column % 3 == 1)
                cell = kDecoration;
            // Cells go in row by row, so a cell lies at row * 24 + column.
            block.grid.push_back(cell);
        }
    }
    // Behind it, a smaller field of far scenery in a loose checkerboard.
    block.middleWidth = 16;
    block.middleHeight = 12;
    for (uint32_t row = 0; row < block.middleHeight; ++row)
        for (uint32_t column = 0; column < block.middleWidth; ++column)
            block.middleGrid.push_back((row + column) % 3 == 0 ? kFar : kEmpty);
    block.background = scenery.background;
    return block;
}
} // namespace tools
