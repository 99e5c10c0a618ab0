#pragma once

// A real level with the player's ship in it, driven frame by frame.
#include "engine/core/FrameClock.h"
#include "game/level/Level.h"
#include "game/player/PlayerSettings.h"
#include "game/player/PlayerShip.h"
#include "tests/game/level/LevelTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace shiptest
{
constexpr double kDt = 10.0; // ms a frame: k = 2 in the motion

// A level of 40 x 40 open tiles holding one ship at (x, y), initialised from record.
struct ShipLevel
{
    explicit ShipLevel(float x = 1280.0f, float y = 1280.0f, const leveltest::SolidRule& solid = nullptr)
    {
        EXPECT_TRUE(leveltest::LoadMap(level, dir, 40, 40,
                                       [&solid](int32_t px, int32_t py) { return solid && solid(px, py); }));
        level.m_pPlayerSettings = &record;
        ship = new CPlayerShip();
        ship->Reset();
        ship->m_x = x;
        ship->m_y = y;
        level.AddObject(ship, false);
        FrameClock().SetFrameTimeMs(kDt);
    }
    ~ShipLevel() { level.Clear(); }

    void Init()
    {
        ship->Init();
        ship->m_invulnerability = 0;
    }
    // frames passes of the level, each after the controls of one input poll.
    void Run(int frames, const std::function<void()>& controls = nullptr)
    {
        for (int i = 0; i < frames; ++i)
        {
            if (controls)
                controls();
            level.Update(kDt);
        }
    }

    testsupport::TempDir dir;
    CPlayerSettings record;
    CLevel level;
    CPlayerShip* ship = nullptr; // owned by the level
};

} // namespace shiptest
