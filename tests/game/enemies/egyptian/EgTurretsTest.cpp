// The Egyptian photon turret and flamer in a real level: the turret opening for a living
// ship in range, firing when open and closing only with an idle gun; the flamer's cycle
// as a timeline, the reach of its growing flame at several headings, its harmless last
// frames, and how both are drawn.
#include "game/enemies/egyptian/EgRocketLauncher.h"
#include "game/level/WorldObjectFactory.h"
#include "game/objects/WorldObjectTypes.h"
#include "platform/render/RenderTypes.h"
#include "tests/game/enemies/egyptian/EgyptTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace
{
using egypttest::EgyptLevelTest;
using egypttest::HeldGun;

constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;

class EgTurretsTest : public EgyptLevelTest
{
protected:
    CEgPhotonTurret& Turret(float x, float y)
    {
        auto& turret = Place<CEgPhotonTurret>(kTypeEgPhotonTurret, x, y);
        gun = new HeldGun();
        turret.SetWeapon(gun, 0.0f, 34.0f);
        return turret;
    }

    HeldGun* gun = nullptr;
};

TEST_F(EgTurretsTest, APhotonTurretOpensOnlyForALivingShipWithinThreeHundredPixels)
{
    const struct
    {
        float distance;
        int32_t shipHealth;
        bool opens;
    } cases[] = {
        {200.0f, 1000, true},
        {299.0f, 1000, true},
        {301.0f, 1000, false},
        {200.0f, -1, false},
    };
    for (const auto& c : cases)
    {
        auto& turret = Turret(1000.0f, 1000.0f);
        ship.m_x = 1000.0f + c.distance;
        ship.m_y = 1000.0f;
        ship.m_health = c.shipHealth;
        Frames(1);
        EXPECT_EQ(turret.m_opening > 0.0f, c.opens) << c.distance << " " << c.shipHealth;
        EXPECT_EQ(turret.HasPlayedSound(), c.opens) << c.distance;
        level.RemoveObject(&turret);
    }
}

TEST_F(EgTurretsTest, APhotonTurretFiresOnceFullyOpenAndClosesOnlyWithAnIdleGun)
{
    auto& turret = Turret(1000.0f, 1000.0f);
    ship.m_x = 1200.0f;
    ship.m_y = 1000.0f;
    // 0.3 of a frame of the opening per 10 ms: open (29) in the 97th update.
    Frames(96);
    EXPECT_NEAR(turret.m_opening, 28.8f, 1e-3);
    EXPECT_EQ(gun->m_requests, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(turret.m_opening, 29.0f);
    EXPECT_EQ(gun->m_requests, 1);
    Frames(10);
    EXPECT_EQ(gun->m_requests, 11); // it asks on every update while open

    // The ship leaves while a shot cycle runs: the turret stays open until it is over.
    ship.m_x = 2000.0f;
    Frames(50);
    EXPECT_FLOAT_EQ(turret.m_opening, 29.0f);
    EXPECT_EQ(gun->m_requests, 11);
    gun->m_fireState = CWeapon::kReady;
    Frames(1);
    EXPECT_NEAR(turret.m_opening, 28.7f, 1e-3);
    Frames(96);
    EXPECT_FLOAT_EQ(turret.m_opening, 0.0f);
    EXPECT_TRUE(turret.HasPlayedSound());
    // Closed, the sound is armed again for the next opening.
    Frames(1);
    EXPECT_FALSE(turret.HasPlayedSound());

    // A ship that dies in range lets it close too.
    ship.m_x = 1200.0f;
    Frames(120);
    ASSERT_FLOAT_EQ(turret.m_opening, 29.0f);
    gun->m_fireState = CWeapon::kReady;
    ship.m_health = -1;
    Frames(120);
    EXPECT_FLOAT_EQ(turret.m_opening, 0.0f);
}

TEST_F(EgTurretsTest, APhotonTurretIsDrawnByItsOpeningTurnedHalfATurnFromItsHeading)
{
    auto& turret = Turret(300.0f, 200.0f);
    level.m_cameraX = 100;
    level.m_cameraY = 50;
    turret.m_opening = 12.7f;
    recording->ClearLog();
    ASSERT_TRUE(layer->BeginScene());
    turret.Draw();
    layer->EndScene();
    ASSERT_EQ(recording->quads.size(), 1u);
    const platform::RecordedQuad& q = recording->quads[0];
    // Frame 12 is 32 pixels wide; turned by pi about the screen point (200, 150), the
    // picture's top-left corner lands at its bottom right.
    const float width = std::hypot(q.corners[1].x - q.corners[0].x, q.corners[1].y - q.corners[0].y);
    EXPECT_NEAR(width, 32.0f, 1e-3);
    EXPECT_NEAR(q.corners[0].x, 200.0f, 1e-3);
    EXPECT_NEAR(q.corners[0].y, 150.0f, 1e-3);
    EXPECT_NEAR(q.corners[2].x, 200.0f - 32.0f, 1e-3);
    EXPECT_NEAR(q.corners[2].y, 150.0f - 40.0f, 1e-3);
    EXPECT_EQ(q.colour, 0xFFFFFFFFu);
    // Others aim at the gun, 20 pixels ahead.
    turret.m_angle = kHalfPi;
    const Vec2 aim = turret.GetPosition();
    EXPECT_NEAR(aim.x, 320.0f, 1e-4);
    EXPECT_NEAR(aim.y, 200.0f, 1e-4);
}

// Stands in for the heat-seeking rocket, so that a test sees where each one starts.
class LaunchedRocket : public CWorldObject
{
public:
    int32_t GetType() override { return kTypeHeatSeekingRocket; }
    int32_t GetList() override { return 2; }
    void Update() override {}
};

CWorldObject* FactoryWithRockets(int32_t type)
{
    if (type == kTypeHeatSeekingRocket)
        return new LaunchedRocket();
    return CreateWorldObject(type);
}

std::vector<LaunchedRocket*> Rockets(const CLevel& level)
{
    std::vector<LaunchedRocket*> rockets;
    for (CWorldObject* object : leveltest::ListObjects(level, 2))
        if (auto* rocket = dynamic_cast<LaunchedRocket*>(object))
            rockets.push_back(rocket);
    return rockets;
}

TEST_F(EgTurretsTest, ARocketLauncherOnScreenSendsARocketAtTheLivingShipEveryFiveSeconds)
{
    level.SetObjectFactory(&FactoryWithRockets);
    const struct
    {
        const char* what;
        float distance;
        int32_t shipHealth;
        bool onScreen;
        size_t rockets; // over 12 seconds
    } cases[] = {
        {"in range", 450.0f, 1000, true, 3},
        {"out of range", 520.0f, 1000, true, 0},
        {"off screen", 300.0f, 1000, false, 0},
        {"ship dead", 300.0f, -1, true, 0},
    };
    for (const auto& c : cases)
    {
        leveltest::RemoveAllObjects(level);
        weapontest::Target& target = level.Add(0, 0.0f, 0.0f, 25, kTypePlayerShip);
        auto& launcher = Place<CEgRocketLauncher>(kTypeEgRocketLauncher, 1000.0f, 1000.0f, 0.5f);
        target.m_x = 1000.0f;
        target.m_y = 1000.0f - c.distance;
        target.m_health = c.shipHealth;
        std::vector<double> launches;
        for (double t = 10.0; t <= 12000.0; t += 10.0)
        {
            // The camera is kept on the launcher, or well away from it.
            level.m_cameraX = c.onScreen ? 600 : 1500;
            level.m_cameraY = 700;
            const size_t before = Rockets(level).size();
            Frames(1);
            if (Rockets(level).size() > before)
                launches.push_back(t);
        }
        ASSERT_EQ(launches.size(), c.rockets) << c.what;
        for (size_t i = 1; i < launches.size(); ++i)
            EXPECT_NEAR(launches[i] - launches[i - 1], 5000.0, 10.0) << c.what;
        if (c.rockets == 0)
            continue;
        EXPECT_DOUBLE_EQ(launches[0], 10.0) << c.what;
        // From 16 pixels ahead of the launcher, given the launcher's heading turned back.
        const LaunchedRocket& rocket = *Rockets(level).back();
        EXPECT_NEAR(rocket.m_x, 1000.0f + std::sin(0.5f) * 16.0f, 1e-3);
        EXPECT_NEAR(rocket.m_y, 1000.0f + std::cos(0.5f) * 16.0f, 1e-3);
        EXPECT_NEAR(rocket.m_angle, 0.5f + 3.1415925f, 1e-5);
        EXPECT_GT(launcher.m_reload, 0.0f);
    }
}

// The times at which a flamer enters each state over two cycles, 10 ms a frame.
std::vector<std::pair<int32_t, double>> Timeline(CEgFlamer& flamer, const std::function<void()>& frame,
                                                 double untilMs)
{
    std::vector<std::pair<int32_t, double>> changes;
    int32_t state = flamer.m_state;
    for (double t = 10.0; t <= untilMs; t += 10.0)
    {
        frame();
        if (flamer.m_state != state)
        {
            state = flamer.m_state;
            changes.emplace_back(state, t);
        }
    }
    return changes;
}

TEST_F(EgTurretsTest, AFlamerCyclesIgnitingBurningFadingAndRestingAfterItsStartDelay)
{
    const struct
    {
        float startDelay;
    } cases[] = {{0.0f}, {1000.0f}};
    for (const auto& c : cases)
    {
        auto& flamer = Place<CEgFlamer>(kTypeEgFlamer, 1500.0f, 1500.0f);
        flamer.m_startDelay = c.startDelay;
        const auto changes = Timeline(
            flamer, [&] { Frames(1); }, 12000.0);
        // Each step waits one update for the next state once its measure is full, so every
        // change comes a little after its nominal time, the lag adding up.
        const struct
        {
            int32_t state;
            double at;
        } expected[] = {
            {kFlamerBurning, 500.0},   {kFlamerFading, 2366.0},  {kFlamerResting, 2866.0},
            {kFlamerIgniting, 5366.0}, {kFlamerBurning, 5866.0}, {kFlamerFading, 7732.0},
        };
        ASSERT_GE(changes.size(), std::size(expected)) << c.startDelay;
        for (size_t i = 0; i < std::size(expected); ++i)
        {
            EXPECT_EQ(changes[i].first, expected[i].state) << c.startDelay << " " << i;
            const double nominal = c.startDelay + expected[i].at;
            EXPECT_GE(changes[i].second, nominal) << c.startDelay << " " << i;
            EXPECT_LE(changes[i].second, nominal + 20.0 * static_cast<double>(i + 1) + 10.0)
                << c.startDelay << " " << i;
        }
        EXPECT_TRUE(ship.m_hits.empty());
        level.RemoveObject(&flamer);
    }
}

TEST_F(EgTurretsTest, AFlamesReachGrowsOverItsFirstSixteenFramesAndHarmsUntilFrameTwentyFive)
{
    // The ship (radius 25) placed ahead along the flamer's heading and across it; the flame
    // reaches 194 x frame / 16 pixels (truncated) ahead, 25 either side.
    const struct
    {
        float angle;
        float ahead;
        float across;
        int firstFrame; // -1: never burnt
    } cases[] = {
        {0.0f, 60.0f, 0.0f, 3},    {0.0f, 120.0f, 0.0f, 8},      {0.0f, 215.0f, 0.0f, 16},
        {0.0f, 225.0f, 0.0f, -1},  {0.0f, 100.0f, 40.0f, 9},     {0.0f, 100.0f, 60.0f, -1},
        {0.0f, -100.0f, 0.0f, -1}, {kHalfPi, 120.0f, 0.0f, 8},   {kHalfPi, 60.0f, -30.0f, 5},
        {kPi, 120.0f, 0.0f, 8},    {-kHalfPi, 215.0f, 0.0f, 16},
    };
    // An enemy in the flame of another flamer, far from the ship, is spared.
    weapontest::Target& ally = level.Add(1, 2000.0f, 600.0f, 25);
    Place<CEgFlamer>(kTypeEgFlamer, 2000.0f, 500.0f);
    for (const auto& c : cases)
    {
        auto& flamer = Place<CEgFlamer>(kTypeEgFlamer, 1200.0f, 1200.0f, c.angle);
        const float s = std::sin(c.angle);
        const float co = std::cos(c.angle);
        ship.m_x = 1200.0f + s * c.ahead + co * c.across;
        ship.m_y = 1200.0f + co * c.ahead - s * c.across;
        ship.m_hits.clear();
        int first = -1;
        int last = -1;
        while (flamer.m_state != kFlamerFading)
        {
            const size_t before = ship.m_hits.size();
            Frames(1);
            if (ship.m_hits.size() > before)
            {
                if (first < 0)
                    first = flamer.FlameFrame();
                last = flamer.FlameFrame();
            }
        }
        EXPECT_EQ(first, c.firstFrame) << c.angle << " " << c.ahead << " " << c.across;
        if (c.firstFrame >= 0)
        {
            EXPECT_EQ(last, 24) << c.angle << " " << c.ahead;
            // A blow as large as the ship's whole health, pushing lightly.
            EXPECT_EQ(ship.m_hits.front().amount, 1000);
            EXPECT_FLOAT_EQ(ship.m_hits.front().force, 0.1f);
        }
        EXPECT_TRUE(ally.m_hits.empty());
        level.RemoveObject(&flamer);
    }
}

TEST_F(EgTurretsTest, AFlamerDrawsItsFlameAddedTwiceAheadOfItThenItsBodyBySize)
{
    auto& flamer = Place<CEgFlamer>(kTypeEgFlamer, 300.0f, 200.0f, kHalfPi);
    level.m_cameraX = 100;
    level.m_cameraY = 50;
    const struct
    {
        int32_t state;
        float size;
        size_t quads;
        float bodyWidth;
    } cases[] = {
        {kFlamerIgniting, 2.5f, 1, 42.0f},
        {kFlamerFading, 4.9f, 1, 44.0f},
    };
    for (const auto& c : cases)
    {
        flamer.m_state = c.state;
        flamer.m_size = c.size;
        recording->ClearLog();
        ASSERT_TRUE(layer->BeginScene());
        flamer.Draw();
        layer->EndScene();
        ASSERT_EQ(recording->quads.size(), c.quads) << c.state;
        const platform::RecordedQuad& body = recording->quads.back();
        EXPECT_NEAR(std::hypot(body.corners[1].x - body.corners[0].x, body.corners[1].y - body.corners[0].y),
                    c.bodyWidth, 1e-3)
            << c.state;
        EXPECT_EQ(body.destBlend, platform::blend::InvSrcAlpha);
    }

    // Burning: run it into its flame.
    flamer.m_state = kFlamerIgniting;
    flamer.m_size = 0.0f;
    while (flamer.m_state != kFlamerBurning)
        Frames(1);
    Frames(20);
    // The level's camera follows the ship as it runs.
    level.m_cameraX = 100;
    level.m_cameraY = 50;
    recording->ClearLog();
    ASSERT_TRUE(layer->BeginScene());
    flamer.Draw();
    layer->EndScene();
    ASSERT_EQ(recording->quads.size(), 3u);
    for (size_t i = 0; i < 2; ++i)
    {
        const platform::RecordedQuad& flame = recording->quads[i];
        EXPECT_EQ(flame.srcBlend, platform::blend::SrcAlpha);
        EXPECT_EQ(flame.destBlend, platform::blend::One);
        EXPECT_EQ(flame.colour, 0xFFFFFFFFu);
        // 1.5 times across, 3 times along the flame.
        const int frameWidth = 32 + flamer.FlameFrame();
        EXPECT_NEAR(
            std::hypot(flame.corners[1].x - flame.corners[0].x, flame.corners[1].y - flame.corners[0].y),
            frameWidth * 1.5f, 1e-2);
        EXPECT_NEAR(
            std::hypot(flame.corners[3].x - flame.corners[0].x, flame.corners[3].y - flame.corners[0].y),
            64.0f * 3.0f, 1e-2);
    }
    // The flame's reference point sits 24 pixels ahead of the flamer on screen.
    EXPECT_NEAR(recording->quads[0].corners[0].x, 224.0f, 1e-2);
    EXPECT_NEAR(recording->quads[0].corners[0].y, 150.0f, 1e-2);
    EXPECT_EQ(recording->quads[2].destBlend, platform::blend::InvSrcAlpha);
    EXPECT_EQ(recording->renderStates[static_cast<uint32_t>(platform::RenderState::DestBlend)],
              platform::blend::InvSrcAlpha);
}
} // namespace
