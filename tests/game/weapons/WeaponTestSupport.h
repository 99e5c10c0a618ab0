#pragma once

#include "game/level/Level.h"
#include "game/objects/Explosions.h"
#include "game/objects/WorldObject.h"
#include "game/objects/WorldObjectTypes.h"
#include "tests/game/level/LevelTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace weapontest
{
// A world object with a settable type and team that records the damage it takes.
class Target : public CWorldObject
{
public:
    struct Hit
    {
        int32_t amount;
        Vec2 point;
        float force;
    };

    Target(int32_t team, float x, float y, int32_t radius = 10, int32_t type = 7) : m_team(team), m_type(type)
    {
        m_x = x;
        m_y = y;
        m_radius = radius;
        m_health = 1000;
    }
    bool Damage(int32_t amount, Vec2* point, float force) override
    {
        m_hits.push_back({amount, point != nullptr ? *point : Vec2{}, force});
        return true;
    }
    int32_t GetType() override { return m_type; }
    int32_t GetList() override { return 0; }
    int32_t GetTeam() override { return m_team; }
    int32_t GetMaxHealth() override { return 1000; }
    const char* GetName() override { return "Target"; }
    void Update() override {}

    int32_t m_team;
    int32_t m_type;
    std::vector<Hit> m_hits;
};

// A small explosion the level holds, as a shot left it.
struct Explosion
{
    float x, y;
    uint32_t tint;
};

// A real level on an open map of 40 x 40 tiles (everything outside it is solid) whose
// objects are the targets Add makes; SetWalls puts walls into the map.
class TargetLevel : public CLevel
{
public:
    static constexpr int32_t kTiles = 40;

    TargetLevel() { EXPECT_TRUE(SetWalls({})); }

    // Reloads the map with solid 64 x 64 cells at (column, row); objects and camera stay.
    // Walls need a graphics layer for their pictures.
    bool SetWalls(const std::set<std::pair<int32_t, int32_t>>& cells)
    {
        return leveltest::LoadTileMap(*this, m_dir, kTiles, kTiles,
                                      [&cells](int32_t column, int32_t row) {
                                          return cells.count({column, row}) != 0
                                                     ? tools::TileSetBlock::SolidMask()
                                                     : leveltest::TileMask{};
                                      });
    }

    // A target owned by the level at the end of list 0 (a type-0 one becomes the
    // level's player ship).
    Target& Add(int32_t team, float x, float y, int32_t radius = 10, int32_t type = 7)
    {
        auto* target = new Target(team, x, y, radius, type);
        AddObject(target, false);
        return *target;
    }

    // The small explosions of list 2, in the order they were spawned.
    std::vector<Explosion> SmallExplosions() const
    {
        std::vector<Explosion> explosions;
        for (CWorldObject* object : leveltest::ListObjects(*this, 2))
            if (object->GetType() == kTypeSmallExplosion)
                if (auto* explosion = dynamic_cast<CSmallExplosion*>(object))
                    explosions.push_back({explosion->m_x, explosion->m_y, explosion->m_tint});
        std::reverse(explosions.begin(), explosions.end());
        return explosions;
    }

private:
    testsupport::TempDir m_dir;
};
} // namespace weapontest
