#pragma once

#include "game/level/Level.h"
#include "game/objects/Explosions.h"
#include "game/objects/LevelLeftovers.h"
#include "game/objects/WorldObject.h"
#include "game/objects/WorldObjectTypes.h"
#include "game/weapons/Weapon.h"
#include "tests/game/level/LevelTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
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

// A small enemy of the level carrying one weapon at mount (0, mountV): it runs the weapon
// and asks it to fire every frame while firing is set, draws it, and hands it to the
// level's leftovers holder when it is destroyed, as the game's armed enemies do.
class ArmedEnemy : public CWorldObject
{
public:
    ArmedEnemy(CWeapon* weapon, int32_t team, float x, float y, float angle, float mountV = 20.0f)
        : m_team(team), m_pWeapon(weapon)
    {
        m_x = x;
        m_y = y;
        m_angle = angle;
        m_radius = 20;
        m_health = 100;
        m_pWeapon->Attach(this, 0.0f, mountV);
    }
    int32_t GetType() override { return 7; }
    int32_t GetList() override { return 0; }
    int32_t GetTeam() override { return m_team; }
    int32_t GetMaxHealth() override { return 100; }
    const char* GetName() override { return "ArmedEnemy"; }
    void Update() override
    {
        m_pWeapon->Update();
        if (m_firing)
            m_pWeapon->Fire();
    }
    void Draw() override { m_pWeapon->Draw(); }
    void OnDestroyed() override
    {
        CWorldObject::OnDestroyed();
        m_pLevel->GetLeftovers().AdoptWeapon(m_pWeapon.release());
    }
    // The weapon while the enemy still has it, else null.
    CWeapon* Weapon() const { return m_pWeapon.get(); }

    int32_t m_team;
    bool m_firing = true;

private:
    std::unique_ptr<CWeapon> m_pWeapon;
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
