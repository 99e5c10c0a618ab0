#pragma once

#include "engine/core/GameString.h"

#include <cstdint>

class CGameFile;
class CSprite;

// One large single-frame picture of the art pack (a background, a menu screen) cut at
// load into a grid of tiles of a given size, each a frame placed by its offset, drawn
// together. Tiles on the right and bottom edges are narrower or lower when the picture
// is not a multiple of the tile size. Owns its tiles.
class CMVHugeSprite
{
public:
    CMVHugeSprite() = default;
    ~CMVHugeSprite();
    CMVHugeSprite(const CMVHugeSprite&) = delete;
    CMVHugeSprite& operator=(const CMVHugeSprite&) = delete;

    // Reads the art-pack record of that name cut into tiles of tileWidth x tileHeight
    // pixels. A missing name and a record of more than one frame are fatal. Always true
    // otherwise.
    bool Load(const char* name, int32_t tileWidth, int32_t tileHeight);
    // Reads the record at the file's position and cuts it into tiles of the stored tile
    // size, decoding a packed picture once for all tiles. False on a failed field or a
    // tile size below 1.
    bool Read(CGameFile& file);
    // Deletes every tile and writes the release line; nothing when there are none.
    void Release();

    // Every tile at its offset from (x, y), in white or the colour (0xAARRGGBB).
    void Draw(int32_t x, int32_t y);
    void DrawTinted(int32_t x, int32_t y, uint32_t colour);

    CGameString m_secondText;
    CGameString m_name;
    CSprite* m_pFirstTile = nullptr; // row by row, left to right
    int32_t m_rows = 0;
    int32_t m_columns = 0;
    int32_t m_tileWidth = 0;
    int32_t m_tileHeight = 0;
};
