/*
 * Serialises a tile-map block by appending its fields in a fixed order to a byte vector. The size
 * checks all come before the first append, so a refused block leaves the output as it was. Both
 * grids go through one helper that puts their dimensions ahead of the cells.
 */
#include "tools/TileMapBlockWriter.h"

#include "tools/LevelFileWriter.h"

namespace tools
{
namespace
{
void AppendGrid(std::vector<uint8_t>& out, uint32_t width, uint32_t height, const std::vector<uint8_t>& grid)
{
    AppendU32(out, width);
    AppendU32(out, height);
    out.insert(out.end(), grid.begin(), grid.end());
}
} // namespace

std::array<uint8_t, TileSetBlock::kMaskBytes> TileSetBlock::SolidMask()
{
    std::array<uint8_t, kMaskBytes> mask;
    mask.fill(1);
    return mask;
}

bool AppendTileMapBlock(std::vector<uint8_t>& out, const TileMapBlock& block)
{
    for (const TileSetBlock& tileSet : block.tileSets)
        if (tileSet.name.size() > TileSetBlock::kNameBytes)
            return false;
    // Multiplied in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and let an empty grid pass.
    if (block.grid.size() != static_cast<uint64_t>(block.width) * block.height ||
        block.middleGrid.size() != static_cast<uint64_t>(block.middleWidth) * block.middleHeight)
        return false;

    AppendU32(out, static_cast<uint32_t>(block.tileSets.size()));
    for (const TileSetBlock& tileSet : block.tileSets)
    {
        out.insert(out.end(), tileSet.name.begin(), tileSet.name.end());
        // A 5-byte name gets 250 zeros, so the word stays at offset 255 of its entry.
        out.insert(out.end(), TileSetBlock::kNameBytes - tileSet.name.size(), 0);
        AppendU32(out, tileSet.word);
        out.insert(out.end(), tileSet.mask.begin(), tileSet.mask.end());
    }
    AppendGrid(out, block.width, block.height, block.grid);
    AppendU32(out, static_cast<uint32_t>(block.cameraX));
    AppendU32(out, static_cast<uint32_t>(block.cameraY));
    AppendGrid(out, block.middleWidth, block.middleHeight, block.middleGrid);
    AppendGameString(out, block.background, block.backgroundCountsZero);
    return true;
}
} // namespace tools
