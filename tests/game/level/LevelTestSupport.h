#pragma once

// Helpers for tests that run things inside a real level: a tile map made from a
// solidity rule, and the level's lists as plain vectors.
#include "engine/core/GameFile.h"
#include "engine/graphics/MVNISpritePack.h"
#include "game/level/Level.h"
#include "game/objects/WorldObject.h"
#include "tests/support/TempDir.h"
#include "tools/ArtPackWriter.h"
#include "tools/TileMapBlockWriter.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace leveltest
{
// The solidity of one 64 x 64 tile of a test map, in the tile sets' mask layout.
using TileMask = std::array<uint8_t, tools::TileSetBlock::kMaskBytes>;
// The mask of the tile at (column, row) of a test map.
using TileRule = std::function<TileMask(int32_t column, int32_t row)>;
// Whether level pixel (x, y) of a test map is solid.
using SolidRule = std::function<bool(int32_t x, int32_t y)>;

// Loads into level's tile map a map of width x height tiles whose masks tileMask gives;
// everything outside the map is solid, as in every level. The level's objects and camera
// stay. Each distinct mask with a solid cell becomes a tile set with a plain 64 x 64
// picture written into an art pack in dir, so a map with any solid pixel needs a graphics
// layer for the textures. False when the map does not load.
inline bool LoadTileMap(CLevel& level, const testsupport::TempDir& dir, int32_t width, int32_t height,
                        const TileRule& tileMask)
{
    constexpr int32_t kTile = CTileMap::kTileSize;
    tools::TileMapBlock block;
    block.width = static_cast<uint32_t>(width);
    block.height = static_cast<uint32_t>(height);
    block.grid.assign(static_cast<size_t>(width * height), CTileMap::kEmptyCell);
    block.cameraX = level.m_cameraX;
    block.cameraY = level.m_cameraY;
    block.backgroundCountsZero = false;
    for (int32_t row = 0; row < height; ++row)
        for (int32_t column = 0; column < width; ++column)
        {
            const TileMask mask = tileMask(column, row);
            if (mask == TileMask{})
                continue;
            size_t index = 0;
            while (index < block.tileSets.size() && block.tileSets[index].mask != mask)
                ++index;
            if (index == block.tileSets.size())
            {
                if (index == CTileMap::kEmptyCell)
                    return false;
                tools::TileSetBlock tileSet;
                tileSet.name = "TestTile" + std::to_string(index);
                tileSet.mask = mask;
                block.tileSets.push_back(tileSet);
            }
            block.grid[static_cast<size_t>(row * width + column)] = static_cast<uint8_t>(index);
        }

    static int s_maps = 0;
    const std::string stem = dir.File("map" + std::to_string(s_maps++));
    MVNISpritePack pack(true);
    if (!block.tileSets.empty())
    {
        tools::ArtPackWriter writer;
        for (const tools::TileSetBlock& tileSet : block.tileSets)
        {
            tools::ArtSprite sprite;
            sprite.entryName = "Art\\Tiles\\" + tileSet.name;
            sprite.spriteName = tileSet.name;
            tools::ArtFrame frame;
            frame.texture.name = tileSet.name;
            frame.texture.width = kTile;
            frame.texture.height = kTile;
            frame.texture.argb.assign(kTile * kTile, 0xFF808080u);
            sprite.frames.push_back(frame);
            if (!writer.Add(sprite))
                return false;
        }
        if (!writer.Write(stem + ".mvt") || !pack.Open((stem + ".mvt").c_str(), "rb"))
            return false;
    }
    std::vector<uint8_t> bytes;
    if (!tools::AppendTileMapBlock(bytes, block))
        return false;
    testsupport::TempDir::WriteAll(stem + ".map", std::string(bytes.begin(), bytes.end()));
    CGameFile file;
    return file.Open((stem + ".map").c_str(), "rb") && level.CTileMap::Load(&file, &pack);
}

// As LoadTileMap, with the solid pixels those solid names, sampled at the top-left pixel
// of every 2 x 2 mask cell.
inline bool LoadMap(CLevel& level, const testsupport::TempDir& dir, int32_t width, int32_t height,
                    const SolidRule& solid)
{
    return LoadTileMap(level, dir, width, height,
                       [&solid](int32_t column, int32_t row)
                       {
                           TileMask mask{};
                           for (int32_t x = 0; x < CTileMap::kTileSize; x += 2)
                               for (int32_t y = 0; y < CTileMap::kTileSize; y += 2)
                                   if (solid(column * CTileMap::kTileSize + x, row * CTileMap::kTileSize + y))
                                       mask[CTileSet::MaskIndex(x, y)] = 1;
                           return mask;
                       });
}

// The objects of one of level's lists, from its head.
inline std::vector<CWorldObject*> ListObjects(const CLevel& level, int32_t list)
{
    std::vector<CWorldObject*> objects;
    for (CWorldObject* object = level.GetListHead(list); object != nullptr; object = object->m_pNext)
        objects.push_back(object);
    return objects;
}

// Deletes every object of level as the level removes one; the map, the class-wide
// resources and the leftovers stay.
inline void RemoveAllObjects(CLevel& level)
{
    for (int32_t list = 0; list < CLevel::kListCount; ++list)
        while (CWorldObject* head = level.GetListHead(list))
            level.CLevel::RemoveObject(head);
}

// An object of type from level's factory at (x, y), heading angle when one is given,
// added at the end of list 0 and initialised, as the level starts it.
template <class T>
T& PlaceObject(CLevel& level, int32_t type, float x, float y, std::optional<float> angle = std::nullopt)
{
    CWorldObject* object = level.CreateObject(type);
    EXPECT_NE(object, nullptr);
    object->m_x = x;
    object->m_y = y;
    if (angle.has_value())
        object->m_angle = *angle;
    level.AddObject(object, false);
    object->Init();
    return *dynamic_cast<T*>(object);
}

// count frames of level, frameMs each.
inline void RunFrames(CLevel& level, int count, double frameMs)
{
    for (int i = 0; i < count; ++i)
        level.Update(frameMs);
}

// The objects of type in all of level's lists, list by list.
inline std::vector<CWorldObject*> ObjectsOfType(const CLevel& level, int32_t type)
{
    std::vector<CWorldObject*> found;
    for (int32_t list = 0; list < CLevel::kListCount; ++list)
        for (CWorldObject* object : ListObjects(level, list))
            if (object->GetType() == type)
                found.push_back(object);
    return found;
}
} // namespace leveltest
