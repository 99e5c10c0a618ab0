#pragma once

#include "engine/app/ApplicationManager.h"
#include "engine/core/FrameClock.h"
#include "game/objects/LevelLeftovers.h"
#include "game/objects/WorldObjectTypes.h"
#include "game/weapons/Weapon.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tests/game/weapons/WeaponTestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace weapontest
{
// Weapons tried in a target level on a graphics layer (for the pictures of the walls)
// at the normal difficulty, the level's player ship a target of radius 25 at the
// position the test's fixture gives.
class WeaponFixture : public GraphicsFixture
{
protected:
    WeaponFixture(float shipX, float shipY) : ship(level.Add(0, shipX, shipY, 25, kTypePlayerShip)) {}

    void SetUp() override
    {
        GraphicsFixture::SetUp();
        MakeLayer();
        ASSERT_EQ(level.GetPlayerShip(), &ship);
        g_levelDifficulty = 1;
    }
    void TearDown() override
    {
        level.Clear();
        GraphicsFixture::TearDown();
    }

    // One update of weapon alone, at a frame time of dt.
    static void Step(CWeapon& weapon, double dt)
    {
        FrameClock().SetFrameTimeMs(dt);
        weapon.Update();
    }
    template <typename T, size_t N> static int AliveIn(const T (&pool)[N])
    {
        int n = 0;
        for (const T& element : pool)
            n += element.alive ? 1 : 0;
        return n;
    }

    CApplicationManager app{nullptr, false};
    TargetLevel level;
    Target& ship;
};
} // namespace weapontest
