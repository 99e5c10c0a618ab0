// Fuzz target for the tile-map block reader: any bytes as a block, read against a small
// art pack that holds the tile images "A" and "B" (B animated) and the background
// "Sky". A block that reads holds only cells that name a tile set and writes back the
// bytes it was read from; every query and drawing pass on what was read, and on what a
// failed read left, stays in bounds.
#include "engine/core/DetailSettings.h"
#include "engine/core/GameException.h"
#include "engine/core/GameFile.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/MVNISpritePack.h"
#include "game/level/TileMap.h"
#include "platform/render/RecordingRenderDevice.h"
#include "tests/support/FuzzArtPack.h"
#include "tests/support/FuzzInputFile.h"
#include "tools/ArtPackWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

tools::ArtSprite Picture(const char* name, uint32_t side, int frames)
{
    tools::ArtSprite sprite;
    sprite.entryName = std::string("Art\\") + name;
    sprite.spriteName = name;
    for (int i = 0; i < frames; ++i)
    {
        tools::ArtFrame frame;
        frame.texture.name = name;
        frame.texture.width = frame.texture.height = side;
        frame.texture.argb.assign(static_cast<size_t>(side) * side, 0xFF808080u);
        sprite.frames.push_back(frame);
    }
    return sprite;
}

// The pack, written once for the whole process and kept open.
MVNISpritePack& Pack()
{
    static MVNISpritePack* pack = []
    {
        tools::ArtPackWriter writer;
        writer.Add(Picture("A", 4, 1));
        writer.Add(Picture("B", 4, 3));
        writer.Add(Picture("Sky", 8, 1));
        const std::vector<uint8_t> bytes = writer.Build();
        static const testsupport::FuzzInputFile file("tile_map_fuzz.mvt", bytes.data(), bytes.size());
        auto* opened = new MVNISpritePack(true);
        Check(file.Written() && opened->Open(file.Path(), "rb"));
        return opened;
    }();
    return *pack;
}

void Exercise(CTileMap& map)
{
    Check(map.GetBlockedCells().size() ==
          static_cast<size_t>(map.GetWidth()) * static_cast<size_t>(map.GetHeight()));
    const int32_t right = std::min<int64_t>(static_cast<int64_t>(map.GetWidth()) * 64 + 64, 4096);
    const int32_t bottom = std::min<int64_t>(static_cast<int64_t>(map.GetHeight()) * 64 + 64, 4096);
    for (int32_t y = -3; y < bottom; y += 7)
        for (int32_t x = -3; x < right; x += 5)
            map.IsSolid(x, y);
    map.DrawTiles();
    map.DrawMiddleLayer();
    map.ClampCamera();
    map.DrawTiles();
    map.DrawMiddleLayer();
    map.DrawBackground();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CGraphicsLayer& layer = testsupport::FuzzGraphicsLayer();
    testsupport::FuzzRecording().ClearLog();
    MVNISpritePack& pack = Pack();
    const testsupport::FuzzInputFile input("tile_map_fuzz.bin", data, size);
    const testsupport::FuzzInputFile output("tile_map_fuzz.out", nullptr, 0);
    if (!input.Written() || !output.Written())
        return 0;
    // The switches and detail from the input's size, so every background path is reached.
    g_drawBackground = size % 2 == 0;
    g_graphicsDetail = static_cast<int32_t>(size / 2 % 3);

    CTileMap map;
    bool read = false;
    int32_t consumed = 0;
    try
    {
        CGameFile file(input.Path(), "rb");
        read = map.Load(&file, &pack);
        consumed = file.Tell();
    }
    catch (const QTRGameException&)
    {
        // A background the pack does not have is fatal by design.
    }
    if (read)
    {
        for (int32_t row = 0; row < map.GetHeight(); ++row)
            for (int32_t column = 0; column < map.GetWidth(); ++column)
            {
                const uint8_t cell = map.GetCell(column, row);
                Check(cell == CTileMap::kEmptyCell || cell < map.GetTileSetCount());
            }
        for (int32_t row = 0; row < map.GetMiddleHeight(); ++row)
            for (int32_t column = 0; column < map.GetMiddleWidth(); ++column)
            {
                const uint8_t cell = map.GetMiddleCell(column, row);
                Check(cell == CTileMap::kEmptyCell || cell < map.GetTileSetCount());
            }
        {
            CGameFile file(output.Path(), "wb");
            Check(map.Save(&file));
        }
        // Everything up to the background name comes back as it was read.
        FILE* written = std::fopen(output.Path(), "rb");
        Check(written != nullptr);
        std::vector<uint8_t> bytes(static_cast<size_t>(consumed) + 1);
        const size_t n = std::fread(bytes.data(), 1, bytes.size(), written);
        std::fclose(written);
        const size_t name = 4 + static_cast<size_t>(std::max(map.m_backgroundName.Length(), 0));
        Check(n >= name && n - name <= static_cast<size_t>(consumed));
        Check(std::memcmp(bytes.data(), data, n - name) == 0);
    }
    Exercise(map);
    map.Clear();
    layer.ReleaseTextures();
    return 0;
}
