#pragma once

#include "engine/core/GameString.h"
#include "engine/graphics/MVHugeSprite.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/SpriteAnimation.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CGameFile;
class MVNISpritePack;

// One tile image of a map: its animation, its art-pack name, a word carried through the
// level file unchanged, and the solidity of its 64 x 64 pixels in 2 x 2-pixel cells.
// Owns its sprite.
struct CTileSet
{
    static constexpr size_t kNameBytes = 255;
    static constexpr size_t kMaskBytes = 1024;
    // Bytes of one tile set in the level file: name, word, mask.
    static constexpr size_t kFileBytes = kNameBytes + 4 + kMaskBytes;

    // Mask byte of the tile pixel (x, y), both 0 to 63: the mask is column-major.
    static size_t MaskIndex(int32_t x, int32_t y) { return static_cast<size_t>((x / 2) * 32 + y / 2); }

    // Animation zeroed, name zeroed, word 0, sprite deleted, mask zeroed.
    void Reset();
    // Whether any mask byte is solid.
    bool HasSolidMask() const;

    CSpriteAnimation m_animation;
    char m_name[kNameBytes] = {}; // zero-terminated within the field, zero-padded
    uint32_t m_word = 0;
    std::unique_ptr<CMVSprite> m_pSprite;
    uint8_t m_mask[kMaskBytes] = {}; // 0 free, any other value solid
};

// The static scenery of a level: tile sets, the foreground grid of 64 x 64-pixel tiles
// that objects collide with, the middle-layer grid drawn behind it with parallax, an
// optional background picture and the camera (the level pixel at the top-left corner of
// the view). Everything outside the foreground grid counts as solid.
//
// Grid cells hold the index of a tile set, or kEmptyCell. The map reads and writes its
// block of the level file; a damaged or hostile block (counts larger than the file, a
// size whose pixel extent overflows, a cell naming no tile set) fails the read before
// anything is sized by it, and the map never holds a cell that names no tile set.
//
// Loading may run on the loading thread; everything else on the main thread.
class CTileMap
{
public:
    static constexpr int32_t kTileSize = 64; // pixels
    static constexpr uint8_t kEmptyCell = 255;
    // The background picture's sizes at low and medium graphics detail, and the tile
    // size it is cut into at high detail.
    static constexpr int32_t kLowBackgroundSize = 256;
    static constexpr int32_t kMediumBackgroundSize = 512;
    static constexpr int32_t kHugeBackgroundTile = 128;

    CTileMap() = default;
    virtual ~CTileMap();
    CTileMap(const CTileMap&) = delete;
    CTileMap& operator=(const CTileMap&) = delete;

    // Clears the map, then reads the tile-map block at the file's position, loading each
    // tile image from pack by name at its own size and, when the background switch is
    // on, the background picture at the graphics detail's size. False at the first
    // failed read, a damaged count or cell, or a tile image the pack does not have (the
    // map may then be partly filled; Clear empties it). A background missing from the
    // pack is fatal, as for any sprite loaded by name.
    bool Load(CGameFile* file, MVNISpritePack* pack);
    // Writes the block; false at the first failed write.
    bool Save(CGameFile* file);
    // Frees the grids, the tile sets and the background; camera (0, 0), no name.
    void Clear();

    // The solidity of level pixel (x, y): non-zero when solid. Outside the map: 1; an
    // empty cell: 0; else the cell's mask byte for that pixel.
    uint8_t IsSolid(int32_t x, int32_t y) const;

    // Once per level update: keeps the view inside the map (on a map smaller than the
    // view the camera ends negative) and advances the animated tiles by the frame time.
    void ClampCamera();

    // The three drawing passes, inside the shared sprite batch, back to front:
    // the background (not scrolling; only with the background switch on), the middle
    // layer (scrolling so that its far edges meet the foreground's) and the foreground.
    void DrawBackground();
    void DrawMiddleLayer();
    void DrawTiles();

    int32_t GetTileSetCount() const { return static_cast<int32_t>(m_tileSets.size()); }
    CTileSet* GetTileSet(int32_t index) const;
    // The foreground cell (column, row), kEmptyCell outside the grid.
    uint8_t GetCell(int32_t column, int32_t row) const;
    uint8_t GetMiddleCell(int32_t column, int32_t row) const;
    // One byte a foreground cell, row-major, width x height: 1 where the cell holds a
    // tile with any solid mask byte. The grid path tracer copies it.
    const std::vector<uint8_t>& GetBlockedCells() const { return m_blocked; }
    // Whether a background picture is loaded and will be drawn (the level screen needs
    // clearing otherwise).
    bool HasBackgroundImage() const;

    // Foreground and middle-layer sizes in tiles (the level is width x 64 by height x 64
    // pixels); read-only, since they size the grids.
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    int32_t GetMiddleWidth() const { return m_middleWidth; }
    int32_t GetMiddleHeight() const { return m_middleHeight; }

    // Fields the level and its objects read and write directly.
    int32_t m_cameraX = 0; // level pixels
    int32_t m_cameraY = 0;
    CGameString m_backgroundName;

private:
    bool LoadTileSets(CGameFile& file, MVNISpritePack* pack);
    // Reads a grid of a u32 width and height into grid; every cell must be empty or
    // name a tile set.
    bool ReadGrid(CGameFile& file, int32_t& width, int32_t& height, std::vector<uint8_t>& grid) const;
    bool WriteGrid(CGameFile& file, int32_t width, int32_t height, const std::vector<uint8_t>& grid) const;
    void LoadBackground(MVNISpritePack* pack);
    void BuildBlockedCells();
    // Draws the cells of grid that intersect the view with its top-left corner at
    // level pixel (x, y) of that grid.
    void DrawGrid(const std::vector<uint8_t>& grid, int32_t width, int32_t height, int32_t x, int32_t y);

    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_middleWidth = 0;
    int32_t m_middleHeight = 0;
    // Stable addresses: the animated list points into them.
    std::vector<std::unique_ptr<CTileSet>> m_tileSets;
    std::vector<uint8_t> m_grid;       // row-major, width x height
    std::vector<uint8_t> m_middleGrid; // row-major, middle width x middle height
    std::vector<uint8_t> m_blocked;
    std::vector<CTileSet*> m_animated; // tile sets whose sprite has more than one frame
    CMVHugeSprite m_backgroundHuge;    // high graphics detail
    CMVSprite m_background;            // low and medium graphics detail
};
