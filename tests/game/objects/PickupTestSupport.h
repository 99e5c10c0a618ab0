#pragma once

// A real level on an open map for the hatch, the vortex hole and the items, with a ship
// that keeps its loadout as plain lists so that tests can set it up and read it back.
#include "engine/core/FrameClock.h"
#include "game/level/Level.h"
#include "game/objects/PlayerShipLink.h"
#include "game/objects/WorldObject.h"
#include "game/objects/WorldObjectTypes.h"
#include "tests/game/level/LevelTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace pickuptest
{
// One weapon of the ship's lists.
struct Weapon
{
    int32_t id = 0;
    int32_t level = 0;
    int32_t ammunition = -1;

    bool operator==(const Weapon&) const = default;
};

// The player's ship as the link describes it: type 0, team 0, radius 25; weapons as
// records. Its contact test is the base circle, refused while its health is -1.
class Ship : public CWorldObject, public IPlayerShipLink
{
public:
    using List = std::vector<Weapon>;

    Ship(float x, float y)
    {
        m_x = x;
        m_y = y;
        m_health = 250;
        m_radius = 25;
    }

    int32_t GetType() override { return kTypePlayerShip; }
    void Update() override {}
    bool HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other) override
    {
        return m_health != -1 && CWorldObject::HitTest(x, y, r, out, other);
    }

    CVortexHatch* GetCarriedHatch() override { return m_pCarried; }
    void SetCarriedHatch(CVortexHatch* hatch) override { m_pCarried = hatch; }
    void AddVelocity(float x, float y) override
    {
        m_velocityX += x;
        m_velocityY += y;
    }
    Vec2 GetVelocity() override { return Vec2{m_velocityX, m_velocityY}; }
    int32_t FindWeapon(WeaponList list, int32_t id) override
    {
        const List& weapons = Of(list);
        for (size_t i = 0; i < weapons.size(); ++i)
            if (weapons[i].id == id)
                return static_cast<int32_t>(i);
        return -1;
    }
    int32_t WeaponIdAt(WeaponList list, int32_t index) override
    {
        return Inside(list, index) ? Of(list)[static_cast<size_t>(index)].id : 0;
    }
    int32_t GetCurrentWeapon(WeaponList list) override { return m_current[Index(list)]; }
    void SetCurrentWeapon(WeaponList list, int32_t index) override
    {
        ASSERT_TRUE(Inside(list, index));
        m_current[Index(list)] = index;
    }
    int32_t AddWeapon(WeaponList list, int32_t id) override
    {
        Of(list).push_back({id, 0, list == WeaponList::Primary ? -1 : 0});
        if (m_current[Index(list)] < 0)
            m_current[Index(list)] = 0;
        return static_cast<int32_t>(Of(list).size()) - 1;
    }
    void UpgradeWeapon(WeaponList list, int32_t index) override
    {
        ASSERT_TRUE(Inside(list, index));
        int32_t& level = Of(list)[static_cast<size_t>(index)].level;
        level = std::min(level + 1, 4);
    }
    int32_t GetAmmunition(WeaponList list, int32_t index) override
    {
        return Inside(list, index) ? Of(list)[static_cast<size_t>(index)].ammunition : 0;
    }
    void SetAmmunition(WeaponList list, int32_t index, int32_t rounds) override
    {
        ASSERT_TRUE(Inside(list, index));
        Of(list)[static_cast<size_t>(index)].ammunition = rounds;
    }
    int32_t GetShield() override { return m_shield; }
    void SetShield(int32_t points) override { m_shield = points; }
    float GetInvulnerability() override { return m_invulnerability; }
    void SetInvulnerability(float ms) override { m_invulnerability = ms; }
    void AddLives(int32_t lives) override { m_lives += lives; }
    void AddTotalScore(int32_t points) override { m_totalScore += points; }

    List& Of(WeaponList list) { return m_lists[Index(list)]; }
    // Replaces a list and its current index.
    void Set(WeaponList list, List weapons, int32_t current)
    {
        Of(list) = std::move(weapons);
        m_current[Index(list)] = current;
    }

    CVortexHatch* m_pCarried = nullptr;
    float m_velocityX = 0.0f;
    float m_velocityY = 0.0f;
    int32_t m_shield = 0;
    float m_invulnerability = 0.0f;
    int32_t m_lives = 3;
    int32_t m_totalScore = 0;
    std::array<int32_t, 3> m_current{-1, -1, -1};

private:
    static size_t Index(WeaponList list) { return static_cast<size_t>(list); }
    bool Inside(WeaponList list, int32_t index)
    {
        return index >= 0 && static_cast<size_t>(index) < Of(list).size();
    }

    std::array<List, 3> m_lists;
};

// A neutral, indestructible block of list 0 whose point test is a box: something the
// hatch rests on or bounces off.
class Block : public CWorldObject
{
public:
    Block(float left, float top, float right, float bottom) : m_box{left, top, right, bottom} {}

    int32_t GetType() override { return kTypeEgGate; }
    void Update() override {}
    bool HitTest(float x, float y, int32_t /*r*/, Vec2* /*out*/, CWorldObject* /*other*/) override
    {
        return m_box[0] <= x && x <= m_box[2] && m_box[1] <= y && y <= m_box[3];
    }

private:
    std::array<float, 4> m_box;
};

// A test ship at (x, y), added to the end of level's list 0.
inline Ship& AddShip(CLevel& level, float x, float y)
{
    auto* ship = new Ship(x, y);
    level.AddObject(ship, false);
    return *ship;
}

// A real level on an open map of 16 x 16 tiles (1024 x 1024 pixels; everything outside
// is solid), the frame clock at 20 ms a frame.
class PickupLevel : public ::testing::Test
{
protected:
    static constexpr double kFrameMs = 20.0;
    static constexpr int32_t kTiles = 16;

    void SetUp() override
    {
        ASSERT_TRUE(
            leveltest::LoadMap(m_level, m_dir, kTiles, kTiles, [](int32_t, int32_t) { return false; }));
        FrameClock().SetFrameTimeMs(kFrameMs);
    }
    void TearDown() override { FrameClock().SetFrameTimeMs(0.0); }

    template <class T> T& Place(int32_t type, float x, float y)
    {
        return leveltest::PlaceObject<T>(m_level, type, x, y);
    }
    Ship& AddShip(float x, float y) { return pickuptest::AddShip(m_level, x, y); }
    void Frames(int count) { leveltest::RunFrames(m_level, count, kFrameMs); }
    int32_t Count(int32_t type) const
    {
        return static_cast<int32_t>(leveltest::ObjectsOfType(m_level, type).size());
    }

    testsupport::TempDir m_dir;
    CLevel m_level;
};
} // namespace pickuptest
