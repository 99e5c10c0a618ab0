#pragma once

#include "game/objects/LevelLeftovers.h"
#include "game/objects/SmokeTrail.h"
#include "game/objects/WorldObject.h"
#include "tests/game/objects/StubLevel.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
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

// A level of one list in memory: walls are the cells put into m_walls (64 x 64 pixels)
// and everything outside 0..m_width x 0..m_height pixels; the queries follow the
// level's rules over the objects in m_objects (not owned).
class FakeLevel : public objecttest::StubLevel
{
public:
    FakeLevel() { m_leftovers.m_pLevel = this; }

    CWorldObject* FindObjectByName(const char*) override { return nullptr; }
    CWorldObject* SpawnObject(int32_t type, float x, float y) override
    {
        m_spawns.push_back({type, x, y});
        return nullptr;
    }
    void AddObject(CWorldObject* object, bool) override { object->m_pLevel = this; }

    bool IsWallAt(int32_t x, int32_t y) override
    {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return true;
        return m_walls.count({x / 64, y / 64}) != 0;
    }
    CWorldObject* FindObjectAt(int32_t team, float x, float y, CWorldObject* excluded) override
    {
        for (CWorldObject* o : m_objects)
        {
            const bool candidate = (o->GetTeam() == team && o != excluded) || o->GetTeam() == 2;
            if (candidate && o->HitTest(x, y, 0, nullptr, nullptr))
                return o;
        }
        return nullptr;
    }
    CWorldObject* FindNearestTarget(int32_t team, const Vec2& from, float range, CWorldObject* excluded,
                                    float* distanceSquared, float minDistanceSquared,
                                    bool onScreenOnly) override
    {
        CWorldObject* best = nullptr;
        float bestD = range * range;
        for (CWorldObject* o : m_objects)
        {
            if (o->m_health == -1 || o == excluded || o->GetTeam() != team)
                continue;
            if (onScreenOnly && !(m_cameraX < o->m_x && o->m_x < m_cameraX + 800 && m_cameraY < o->m_y &&
                                  o->m_y < m_cameraY + 600))
                continue;
            const float dx = o->m_x - from.x;
            const float dy = o->m_y - from.y;
            const float d = dx * dx + dy * dy;
            if (d < bestD && d > minDistanceSquared)
            {
                best = o;
                bestD = d;
            }
        }
        if (best != nullptr && distanceSquared != nullptr)
            *distanceSquared = bestD;
        return best;
    }
    void SpawnSmallExplosion(float x, float y, uint32_t tint) override
    {
        m_explosions.push_back({x, y, tint});
    }
    int32_t GetCameraX() override { return m_cameraX; }
    int32_t GetCameraY() override { return m_cameraY; }
    CWorldObject* GetPlayerShip() override { return m_pPlayer; }

    // Puts object into the level's list (not owned).
    void Add(CWorldObject& object)
    {
        object.m_pLevel = this;
        m_objects.push_back(&object);
    }

    struct Spawn
    {
        int32_t type;
        float x, y;
    };
    struct Explosion
    {
        float x, y;
        uint32_t tint;
    };
    int32_t m_width = 64 * 40;
    int32_t m_height = 64 * 40;
    std::set<std::pair<int32_t, int32_t>> m_walls;
    std::vector<CWorldObject*> m_objects;
    std::vector<Spawn> m_spawns;
    std::vector<Explosion> m_explosions;
    int32_t m_cameraX = 0;
    int32_t m_cameraY = 0;
    CWorldObject* m_pPlayer = nullptr;
};
} // namespace weapontest
