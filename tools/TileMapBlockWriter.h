#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tools
{
// One tile set of a tile-map block: the art-pack name of its 64 x 64 picture, the word
// carried with it, and its solidity in 2 x 2-pixel cells (column-major: byte
// (x / 2) x 32 + y / 2 for tile pixel (x, y); 0 free).
struct TileSetBlock
{
    static constexpr size_t kNameBytes = 255;
    static constexpr size_t kMaskBytes = 1024;

    std::string name; // at most 255 bytes; zero-padded, so a 255-byte name has no zero
    uint32_t word = 0;
    std::array<uint8_t, kMaskBytes> mask{};

    // A mask with every cell solid (1).
    static std::array<uint8_t, kMaskBytes> SolidMask();
};

// The tile-map block of a level file, as the level author lays it out. Cells hold a
// tile-set index or 255 (empty); grids are row-major from the top.
struct TileMapBlock
{
    std::vector<TileSetBlock> tileSets;
    uint32_t width = 0; // tiles
    uint32_t height = 0;
    std::vector<uint8_t> grid;
    int32_t cameraX = 0;
    int32_t cameraY = 0;
    uint32_t middleWidth = 0;
    uint32_t middleHeight = 0;
    std::vector<uint8_t> middleGrid;
    std::string background; // art-pack name; empty: none
    // Whether the background's count includes its zero byte (a string set from text
    // writes it, one read from a file does not); an empty name is the count 0.
    bool backgroundCountsZero = true;
};

// Appends the block: u32 tile-set count, per tile set the 255-byte name, the u32 word
// and the 1024-byte mask, u32 width and height, the grid, i32 camera x and y, u32
// middle width and height, the middle grid, then the background name in the string
// class's file form (i32 count, the bytes). Little-endian. False, appending nothing,
// when a name is longer than its field or a grid does not hold width x height cells.
bool AppendTileMapBlock(std::vector<uint8_t>& out, const TileMapBlock& block);
} // namespace tools
