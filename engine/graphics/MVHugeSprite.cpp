/*
 * Cuts one large picture into a grid of tile sprites and draws them as one. Load stores the tile
 * size and asks the current art pack for the record; Read takes the fields, decodes the picture
 * once and links one CSprite per grid cell through m_pNext. Drawing and releasing both walk that
 * list from m_pFirstTile, so an object without tiles draws nothing.
 */
#include "engine/graphics/MVHugeSprite.h"

#include "engine/core/FormatCut.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameException.h"
#include "engine/core/GameFile.h"
#include "engine/core/GameLog.h"
#include "engine/core/VideoMemory.h"
#include "engine/graphics/MVNISpritePack.h"
#include "engine/graphics/Sprite.h"

#include <algorithm>
#include <vector>

namespace
{
const char* TextOf(const CGameString& text)
{
    return text.Get() != nullptr ? text.Get() : "";
}

// Tiles needed to cover length pixels with tiles of size pixels (size > 0).
int32_t TilesFor(int32_t length, int32_t size)
{
    // Rounds up so that a partial tile covers the remainder: 1030 pixels with tiles of 256 give
    // (1030 + 255) / 256 = 5.
    return length <= 0 ? 0 : (length + size - 1) / size;
}
} // namespace

CMVHugeSprite::~CMVHugeSprite()
{
    Release();
}

bool CMVHugeSprite::Load(const char* name, int32_t tileWidth, int32_t tileHeight)
{
    // Read takes the tile size from these members, so they must be set before the record is read.
    m_tileWidth = tileWidth;
    m_tileHeight = tileHeight;
    MVNISpritePack* pack = CurrentArtPack();
    if (pack == nullptr || !pack->LoadHugeSprite(*this, name))
    {
        char text[kFormatBufferSize];
        FormatCut(text, "'", "CMVHugeSprite:: Unable to find Sprite: '%s'", name != nullptr ? name : "");
        GAME_FATAL("MVSprite", 498, text);
    }
    FrameClock().LeaveOutElapsed();
    return true;
}

bool CMVHugeSprite::Read(CGameFile& file)
{
    // Must come before m_name is read again, because the release line prints the name of the
    // picture being dropped.
    Release();
    uint32_t framesPerSecond = 0;
    uint32_t frameCount = 0;
    uint8_t loop = 0;
    if (!m_name.Read(file) || !m_secondText.Read(file) || !file.ReadU32(framesPerSecond) ||
        !file.ReadU32(frameCount) || !file.Read(&loop, 1))
        return false;
    if (frameCount != 1)
        GAME_FATAL("MVSprite", 519,
                   "CMVHugeSprite::Read Trying to load a HugeSprite with more than 1 frame!");
    // A tile size below 1 cuts nothing (and would divide by zero).
    if (m_tileWidth < 1 || m_tileHeight < 1)
        return false;

    CSprite picture;
    if (!picture.Read(file, false, false, -1, -1))
        return false;
    const int32_t width = picture.GetWidth();
    const int32_t height = picture.GetHeight();
    m_columns = TilesFor(width, m_tileWidth);
    m_rows = TilesFor(height, m_tileHeight);

    CTexturePixels pixels = picture.DecodeJpeg();
    // No tile has been linked yet, so clearing the grid counts leaves them in step with the empty
    // list.
    if (pixels.Get() == nullptr)
    {
        m_rows = 0;
        m_columns = 0;
        return false;
    }
    CSprite* last = nullptr;
    for (int32_t r = 0; r < m_rows; ++r)
    {
        for (int32_t c = 0; c < m_columns; ++c)
        {
            // Linked before its texture is made, so that the list owns it even when
            // the creation raises.
            auto* tile = new CSprite;
            if (last == nullptr)
                m_pFirstTile = tile;
            else
                last->m_pNext = tile;
            last = tile;
            const int32_t left = m_tileWidth * c;
            const int32_t top = m_tileHeight * r;
            // The last column and row stop at the picture's edge: at width 1030 with tiles of 256,
            // column 4 runs from 1024 to 1030, not 1280.
            const int32_t right = std::min(m_tileWidth * (c + 1), width);
            const int32_t bottom = std::min(m_tileHeight * (r + 1), height);
            tile->m_offsetX = left;
            tile->m_offsetY = top;
            tile->CreateSurfaceFromRect(picture, left, top, right, bottom, pixels.Get());
        }
    }
    return true;
}

void CMVHugeSprite::Release()
{
    if (m_pFirstTile == nullptr)
        return;
    // The pointers are gathered first because the list is singly linked and the tiles are deleted
    // last to first.
    std::vector<CSprite*> tiles;
    for (CSprite* tile = m_pFirstTile; tile != nullptr; tile = tile->m_pNext)
        tiles.push_back(tile);
    for (auto it = tiles.rbegin(); it != tiles.rend(); ++it)
        delete *it;
    m_pFirstTile = nullptr;
    // Read after the deletions, so that the logged figure is what remains in use.
    const uint32_t used = VideoMemoryUsed();
    LogLinef("CMVHugeSprite:: Released MVHugeSprite '%s'. Tracked VideoMemory %d MB (%d Bytes)\n",
             TextOf(m_name), static_cast<int>(used / 1000000), static_cast<int>(used));
}

void CMVHugeSprite::Draw(int32_t x, int32_t y)
{
    DrawTinted(x, y, 0xFFFFFFFF);
}

void CMVHugeSprite::DrawTinted(int32_t x, int32_t y, uint32_t colour)
{
    for (CSprite* tile = m_pFirstTile; tile != nullptr; tile = tile->m_pNext)
        tile->DrawOffset(x, y, colour);
}
