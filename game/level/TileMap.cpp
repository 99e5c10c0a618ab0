/*
 * Reads, queries, draws and writes back the static scenery of a level. Loading goes from tile sets
 * to grids to background, because each grid cell is a one-byte index checked against the tile sets
 * already read; later code then indexes them without checking. From the foreground grid and the
 * tile masks it derives a per-cell blocked table, which is rebuilt at each load and not saved. The
 * camera is shared state: objects of the level move it, ClampCamera bounds it and steps the tile
 * animations, and the drawing passes turn it into cell and pixel offsets.
 */
#include "game/level/TileMap.h"

#include "engine/core/DetailSettings.h"
#include "engine/core/FloatToInt.h"
#include "engine/core/FormatCut.h"
#include "engine/core/GameException.h"
#include "engine/core/GameFile.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/MVNISpritePack.h"
#include "engine/graphics/Sprite.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{
// The view the camera is kept inside of, pixels.
constexpr int32_t kViewWidth = 800;
constexpr int32_t kViewHeight = 600;
// A grid side whose pixel extent (side x 64) still fits the camera's 32-bit range.
constexpr uint32_t kMaxSideTiles =
    static_cast<uint32_t>(std::numeric_limits<int32_t>::max() / CTileMap::kTileSize);

// Multiplying by white leaves the picture's own colours unchanged.
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// The screen the passes draw on: the graphics layer's back buffer.
void ScreenSize(int32_t& width, int32_t& height)
{
    // The fixed view size stands in while there is no graphics layer or either of its sides is
    // still 0, so callers never compute with an empty screen.
    width = kViewWidth;
    height = kViewHeight;
    if (g_pGraphicsLayer != nullptr && g_pGraphicsLayer->m_width != 0 && g_pGraphicsLayer->m_height != 0)
    {
        width = static_cast<int32_t>(g_pGraphicsLayer->m_width);
        height = static_cast<int32_t>(g_pGraphicsLayer->m_height);
    }
}

bool HasName(const CGameString& name)
{
    // The null test comes first because Get may return null.
    return name.Get() != nullptr && name.Get()[0] != '\0';
}

// The graphics detail as the background uses it: 0 low, 1 medium, anything higher high.
int32_t BackgroundDetail()
{
    // Out-of-range settings are folded in, for instance -1 to 0 and 7 to 2, so callers need only
    // tell three cases apart.
    return std::clamp(g_graphicsDetail, 0, 2);
}
} // namespace

void CTileSet::Reset()
{
    // The animation holds a plain pointer to the sprite, so it is emptied before the sprite is
    // deleted.
    m_animation = CSpriteAnimation{};
    std::memset(m_name, 0, sizeof m_name);
    m_word = 0;
    m_pSprite.reset();
    std::memset(m_mask, 0, sizeof m_mask);
}

bool CTileSet::HasSolidMask() const
{
    return std::any_of(std::begin(m_mask), std::end(m_mask), [](uint8_t cell) { return cell != 0; });
}

CTileMap::~CTileMap()
{
    Clear();
}

void CTileMap::Clear()
{
    m_grid = {};
    m_middleGrid = {};
    m_blocked = {};
    m_width = m_height = 0;
    m_middleWidth = m_middleHeight = 0;
    // These are plain pointers into m_tileSets and must go before the tile sets they point to.
    m_animated.clear();
    for (const std::unique_ptr<CTileSet>& tileSet : m_tileSets)
        tileSet->Reset();
    m_tileSets.clear();
    m_tileSets.shrink_to_fit();
    m_cameraX = m_cameraY = 0;
    m_background.Release();
    m_backgroundHuge.Release();
    m_backgroundName.Clear();
}

bool CTileMap::Load(CGameFile* file, MVNISpritePack* pack)
{
    // Starting empty matters: LoadTileSets appends to the lists, and ReadGrid checks cells against
    // the number of tile sets held.
    Clear();
    if (file == nullptr || !LoadTileSets(*file, pack))
        return false;

    int32_t width = 0, height = 0;
    std::vector<uint8_t> grid;
    if (!ReadGrid(*file, width, height, grid))
        return false;
    // Size and cells are stored together and only after the whole grid was read, so a failed read
    // never leaves a size that disagrees with its grid.
    m_width = width;
    m_height = height;
    m_grid = std::move(grid);
    // Keeps the blocked table as long as the grid even if a later read fails; the real values come
    // from BuildBlockedCells at the end.
    m_blocked.assign(m_grid.size(), 0);

    if (!file->ReadI32(m_cameraX) || !file->ReadI32(m_cameraY))
        return false;

    // Reuses the locals, including the vector moved from above; ReadGrid refills it with assign
    // before reading it.
    if (!ReadGrid(*file, width, height, grid))
        return false;
    m_middleWidth = width;
    m_middleHeight = height;
    m_middleGrid = std::move(grid);

    if (!m_backgroundName.Read(*file))
        return false;
    // With the switch off only the picture is skipped. The name stays, so Save still writes it.
    if (HasName(m_backgroundName) && g_drawBackground)
        LoadBackground(pack);

    BuildBlockedCells();
    return true;
}

bool CTileMap::LoadTileSets(CGameFile& file, MVNISpritePack* pack)
{
    uint32_t count = 0;
    if (!file.ReadU32(count))
        return false;
    // Every tile set takes its bytes of the file: a count beyond them is damage.
    if (static_cast<uint64_t>(count) * CTileSet::kFileBytes > static_cast<uint64_t>(file.BytesLeft()))
        return false;
    for (uint32_t i = 0; i < count; ++i)
    {
        auto tileSet = std::make_unique<CTileSet>();
        if (!file.Read(tileSet->m_name, CTileSet::kNameBytes) || !file.ReadU32(tileSet->m_word) ||
            !file.Read(tileSet->m_mask, CTileSet::kMaskBytes))
            return false;
        // A name filling the whole field ends at its last byte; the bytes after an
        // earlier zero are kept as they are, so the field is written back whole.
        if (std::memchr(tileSet->m_name, 0, CTileSet::kNameBytes) == nullptr)
            tileSet->m_name[CTileSet::kNameBytes - 1] = '\0';

        tileSet->m_pSprite = std::make_unique<CMVSprite>();
        // A tile set joins the list only once its image is loaded, so those in m_tileSets have a
        // sprite.
        if (pack == nullptr || !pack->LoadSprite(*tileSet->m_pSprite, CGameString(tileSet->m_name), -1, -1))
            return false;
        // The sprite lives on the heap, so this pointer stays valid when the tile set itself is
        // moved into the list.
        tileSet->m_animation.SetSprite(tileSet->m_pSprite.get());
        m_tileSets.push_back(std::move(tileSet));
        // Single-frame tiles are left out, which spares ClampCamera stepping animations that
        // cannot change.
        if (m_tileSets.back()->m_pSprite->m_frameCount > 1)
            m_animated.push_back(m_tileSets.back().get());
    }
    return true;
}

bool CTileMap::ReadGrid(CGameFile& file, int32_t& width, int32_t& height, std::vector<uint8_t>& grid) const
{
    uint32_t w = 0, h = 0;
    if (!file.ReadU32(w) || !file.ReadU32(h))
        return false;
    if (w > kMaxSideTiles || h > kMaxSideTiles)
        return false;
    // Widened to 64 bits before multiplying, since two sides within the limit can still overflow
    // 32 bits. A zero side gives 0 cells and a valid empty grid.
    const uint64_t cells = static_cast<uint64_t>(w) * h;
    if (cells > static_cast<uint64_t>(file.BytesLeft()))
        return false;
    grid.assign(static_cast<size_t>(cells), kEmptyCell);
    if (cells != 0 && !file.Read(grid.data(), grid.size()))
        return false;
    // Every cell is empty or names a tile set: the cells index the tile sets unchecked.
    const size_t tileSets = m_tileSets.size();
    if (std::any_of(grid.begin(), grid.end(),
                    [tileSets](uint8_t cell) { return cell != kEmptyCell && cell >= tileSets; }))
        return false;
    width = static_cast<int32_t>(w);
    height = static_cast<int32_t>(h);
    return true;
}

void CTileMap::LoadBackground(MVNISpritePack* pack)
{
    // Only one of the two background sprites is filled, chosen by the detail at load time: the
    // tiled one at high detail, the single square one otherwise.
    const int32_t detail = BackgroundDetail();
    char text[kFormatBufferSize];
    if (detail == 2)
    {
        m_backgroundHuge.m_tileWidth = kHugeBackgroundTile;
        m_backgroundHuge.m_tileHeight = kHugeBackgroundTile;
        if (pack == nullptr || !pack->LoadHugeSprite(m_backgroundHuge, m_backgroundName))
        {
            FormatCut(text, "'", "CMVHugeSprite:: Unable to find Sprite: '%s'", m_backgroundName.Get());
            GAME_FATAL("MVSprite", 498, text);
        }
        return;
    }
    const int32_t size = detail == 0 ? kLowBackgroundSize : kMediumBackgroundSize;
    if (pack == nullptr || !pack->LoadSprite(m_background, m_backgroundName, size, size))
    {
        FormatCut(text, "'", "CMVSprite:: Unable to find Sprite: '%s'", m_backgroundName.Get());
        GAME_FATAL("MVSprite", 454, text);
    }
}

// Works per whole tile: one solid mask byte blocks the entire cell, while IsSolid still answers
// per pixel. Each mask is scanned once per tile set, not once per cell using it.
void CTileMap::BuildBlockedCells()
{
    std::vector<uint8_t> solid(m_tileSets.size());
    for (size_t i = 0; i < m_tileSets.size(); ++i)
        solid[i] = m_tileSets[i]->HasSolidMask() ? 1 : 0;
    m_blocked.assign(m_grid.size(), 0);
    for (size_t i = 0; i < m_grid.size(); ++i)
        if (m_grid[i] != kEmptyCell)
            m_blocked[i] = solid[m_grid[i]];
}

bool CTileMap::Save(CGameFile* file)
{
    if (file == nullptr || !file->WriteU32(static_cast<uint32_t>(m_tileSets.size())))
        return false;
    for (const std::unique_ptr<CTileSet>& tileSet : m_tileSets)
        if (!file->Write(tileSet->m_name, CTileSet::kNameBytes) || !file->WriteU32(tileSet->m_word) ||
            !file->Write(tileSet->m_mask, CTileSet::kMaskBytes))
            return false;
    // The order mirrors Load: foreground, camera, middle layer, background name.
    return WriteGrid(*file, m_width, m_height, m_grid) && file->WriteI32(m_cameraX) &&
           file->WriteI32(m_cameraY) && WriteGrid(*file, m_middleWidth, m_middleHeight, m_middleGrid) &&
           m_backgroundName.Write(*file);
}

bool CTileMap::WriteGrid(CGameFile& file, int32_t width, int32_t height,
                         const std::vector<uint8_t>& grid) const
{
    if (!file.WriteU32(static_cast<uint32_t>(width)) || !file.WriteU32(static_cast<uint32_t>(height)))
        return false;
    return grid.empty() || file.Write(grid.data(), grid.size());
}

uint8_t CTileMap::IsSolid(int32_t x, int32_t y) const
{
    // Tested before dividing, because division truncates toward zero and -1 / 64 would land in
    // column 0.
    if (x < 0 || y < 0)
        return 1;
    const int32_t column = x / kTileSize;
    const int32_t row = y / kTileSize;
    if (column >= m_width || row >= m_height)
        return 1;
    const uint8_t cell =
        m_grid[static_cast<size_t>(row) * static_cast<size_t>(m_width) + static_cast<size_t>(column)];
    if (cell == kEmptyCell)
        return 0;
    // Pixel (130, 70) is in column 2, row 1, at (2, 6) inside the tile, so mask byte 1 * 32 + 3 =
    // 35 answers.
    return m_tileSets[cell]->m_mask[CTileSet::MaskIndex(x % kTileSize, y % kTileSize)];
}

void CTileMap::ClampCamera()
{
    if (m_cameraX < 0)
        m_cameraX = 0;
    if (m_cameraY < 0)
        m_cameraY = 0;
    // Second, so that a map smaller than the view leaves the camera negative.
    const int32_t right = m_width * kTileSize - kViewWidth;
    // A map 20 tiles wide gives a right limit of 1280 - 800 = 480; one 10 tiles wide gives -160,
    // which centres nothing but puts the map's right edge at the view's right edge.
    const int32_t bottom = m_height * kTileSize - kViewHeight;
    if (m_cameraX > right)
        m_cameraX = right;
    if (m_cameraY > bottom)
        m_cameraY = bottom;
    // Stepped here and not while drawing, so a tile appearing many times on screen advances once
    // per call.
    for (CTileSet* tileSet : m_animated)
        tileSet->m_animation.Update();
}

CTileSet* CTileMap::GetTileSet(int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_tileSets.size())
        return nullptr;
    return m_tileSets[static_cast<size_t>(index)].get();
}

namespace
{
// Outside the grid counts as empty here, so drawing skips it, whereas IsSolid treats the same area
// as solid.
uint8_t CellOf(const std::vector<uint8_t>& grid, int32_t width, int32_t height, int32_t column, int32_t row)
{
    if (column < 0 || row < 0 || column >= width || row >= height)
        return CTileMap::kEmptyCell;
    return grid[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)];
}
} // namespace

uint8_t CTileMap::GetCell(int32_t column, int32_t row) const
{
    return CellOf(m_grid, m_width, m_height, column, row);
}

uint8_t CTileMap::GetMiddleCell(int32_t column, int32_t row) const
{
    return CellOf(m_middleGrid, m_middleWidth, m_middleHeight, column, row);
}

bool CTileMap::HasBackgroundImage() const
{
    if (!g_drawBackground)
        return false;
    // Asks the sprite that DrawBackground would use at the current detail, not whichever one was
    // loaded.
    if (BackgroundDetail() == 2)
        return m_backgroundHuge.m_pFirstTile != nullptr;
    return m_background.GetFrame(0) != nullptr;
}

void CTileMap::DrawBackground()
{
    // The switch is read on every call, so a picture already loaded can be hidden without
    // reloading the map.
    if (!g_drawBackground)
        return;
    const int32_t detail = BackgroundDetail();
    if (detail == 2)
    {
        m_backgroundHuge.Draw(0, 0);
        return;
    }
    CSprite* frame = m_background.GetFrame(0);
    if (frame == nullptr)
        return;
    // Both stretch the square picture over the whole 800 x 600 screen.
    if (detail == 0)
        frame->DrawTransformed(0, 0, 0, 0, 0.0f, 3.125f, 2.34375f, kWhite);
    else
        frame->DrawTransformed(0, 0, 0, 0, 0.0f, 1.5625f, 1.171875f, kWhite);
}

// Scales the camera by the ratio of the two layers' scroll ranges. At 800 pixels, a foreground 40
// tiles wide can scroll 1760 and a middle layer 20 tiles wide 480, so camera x 880 draws the
// middle layer from 240.
void CTileMap::DrawMiddleLayer()
{
    int32_t screenWidth = 0, screenHeight = 0;
    ScreenSize(screenWidth, screenHeight);
    // The ratio that makes the middle layer's far edges meet the foreground's. With
    // 64-pixel tiles neither denominator is 0 at 800 x 600; on a map smaller than the
    // screen it is negative and the same formula applies.
    const float spanX = static_cast<float>(m_width * kTileSize - screenWidth);
    // A screen whose side is a multiple of 64 can match the map exactly and make a span 0; the
    // tests below then use offset 0 instead of dividing.
    const float spanY = static_cast<float>(m_height * kTileSize - screenHeight);
    const float middleX = spanX != 0.0f
                              ? static_cast<float>(m_cameraX) *
                                    static_cast<float>(m_middleWidth * kTileSize - screenWidth) / spanX
                              : 0.0f;
    const float middleY = spanY != 0.0f
                              ? static_cast<float>(m_cameraY) *
                                    static_cast<float>(m_middleHeight * kTileSize - screenHeight) / spanY
                              : 0.0f;
    DrawGrid(m_middleGrid, m_middleWidth, m_middleHeight, TruncateToInt(middleX), TruncateToInt(middleY));
}

void CTileMap::DrawTiles()
{
    DrawGrid(m_grid, m_width, m_height, m_cameraX, m_cameraY);
}

void CTileMap::DrawGrid(const std::vector<uint8_t>& grid, int32_t width, int32_t height, int32_t x, int32_t y)
{
    int32_t screenWidth = 0, screenHeight = 0;
    ScreenSize(screenWidth, screenHeight);
    // Truncating division and remainder: on a camera left of or above the map the first
    // cells lie outside the grid and are skipped.
    const int32_t firstColumn = x / kTileSize;
    const int32_t firstRow = y / kTileSize;
    const int32_t offsetX = x % kTileSize;
    const int32_t offsetY = y % kTileSize;
    // The bounds are inclusive to cover a partly scrolled tile at both edges. At 800 pixels, i
    // runs 0 to 13: with offset 63, column 12 ends at 769, so column 13 is needed.
    for (int32_t j = 0; j <= screenHeight / kTileSize + 1; ++j)
    {
        for (int32_t i = 0; i <= screenWidth / kTileSize + 1; ++i)
        {
            const uint8_t cell = CellOf(grid, width, height, firstColumn + i, firstRow + j);
            if (cell == kEmptyCell)
                continue;
            // Cells naming the same tile set share its animation and therefore show the same
            // frame.
            CSprite* frame = m_tileSets[cell]->m_animation.GetFrame();
            if (frame != nullptr)
                frame->Draw(kTileSize * i - offsetX, kTileSize * j - offsetY);
        }
    }
}
