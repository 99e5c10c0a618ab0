// The path follower in a real level on small drawn maps: its states over a whole
// encounter, what makes it notice the ship and fire, routes planned around walls and
// re-planned on time, wall bounces, knock-backs, its weapon outliving it, and its
// patrol-route records, round trip and hostile.
#include "game/enemies/walkers/PathFollower.h"
#include "engine/core/DetailSettings.h"
#include "engine/core/GameFile.h"
#include "game/objects/GameRandom.h"
#include "game/objects/LevelLeftovers.h"
#include "game/weapons/Weapon.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tests/game/objects/PickupTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace
{
using pickuptest::Ship;

// Both the shared frame clock and CLevel::Update get this value, so the two must stay equal. Frame
// counts expected further down are worked out from it: a quarter second is 12.5 frames of 20 ms,
// so a 250 ms timer crosses zero on the 13th frame, at -10.
constexpr double kFrameMs = 20.0;
constexpr int32_t kTile = CTileMap::kTileSize;
constexpr float kTwoPi = 6.2831855f;

// A weapon that counts the fire requests it gets.
class CountingGun : public CWeapon
{
public:
    int32_t GetId() override { return 19; }
    bool Fire() override
    {
        // Counted before the base class decides anything, so a request counts even when
        // CWeapon::Fire produces no shot. The tests can therefore expect exact numbers of requests
        // whatever the weapon's own firing rate is.
        ++m_requests;
        return CWeapon::Fire();
    }
    // As if a shot were still in flight, until told otherwise.
    bool IsSpent() override { return m_spent; }

    int32_t m_requests = 0;
    bool m_spent = false;
};

// The smallest world ship: the scanner's type row, the base's tuning and a gun that
// counts, and health enough to take every blow a test deals.
class Fighter : public CPathFollower
{
public:
    static constexpr int32_t kHealth = 1000;

    int32_t GetType() override { return kTypeEgScanner; }
    void Init() override
    {
        // The base's Init runs first and the gun is mounted after it, so the counting gun is the
        // one in place whatever the base sets up. Gun() depends on this having run.
        CPathFollower::Init();
        SetWeapon(new CountingGun(), 0.0f, 42.0f);
    }
    void Reset() override
    {
        CPathFollower::Reset();
        // Set after the base's Reset, so that nothing written there replaces it. A test wanting
        // other health must assign it after Reset, as the death and the round trip tests do.
        m_health = kHealth;
    }

    // The cast is unchecked: it holds for a fighter whose Init has mounted the CountingGun, not
    // for one armed through Arm, nor before Init.
    CountingGun& Gun() const { return *static_cast<CountingGun*>(GetWeapon()); }
};

struct Point
{
    float x, y;
};

// Copies the coordinates out by walking the next links until null; an empty list gives an empty
// vector. The copy stays readable after the follower plans again or loads another route, when
// pointers into the old list could no longer be relied on.
std::vector<Point> RouteOf(const CPathPointList& list)
{
    std::vector<Point> points;
    for (const SPathPoint* p = list.First(); p != nullptr; p = p->next)
        points.push_back({p->x, p->y});
    return points;
}

// Compares addresses, not coordinates, so a patrol point lying at the same spot as a planned one
// does not count. This tells whether the current point belongs to the planned route or to the
// patrol path; null gives false.
bool IsOnPlannedRoute(const CPathFollower& f, const SPathPoint* point)
{
    for (const SPathPoint* p = f.GetPlannedRoute().First(); p != nullptr; p = p->next)
        if (p == point)
            return true;
    return false;
}

float DistanceBetween(float ax, float ay, float bx, float by)
{
    return std::hypot(ax - bx, ay - by);
}

class PathFollowerTest : public GraphicsFixture
{
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        MakeLayer();
        FrameClock().SetFrameTimeMs(kFrameMs);
        // The dodge time is drawn from the game's random numbers, so a fixed seed makes each run
        // of a test draw the same one.
        SeedGameRand(1);
        // The last retraced length is shared by every tracer. Left over from an earlier test, it
        // could make a search here skip its re-trace and give a different route.
        CGridPathTracer::ResetLastRetracedLength();
    }
    void TearDown() override
    {
        // The level goes first, in the reverse of the set-up order. m_level itself is destroyed
        // only with the fixture object, after TearDown, so without this call its objects would
        // outlive what the base tears down. The frame time returns to zero because the clock is
        // shared with other tests.
        m_level.Clear();
        FrameClock().SetFrameTimeMs(0.0);
        GraphicsFixture::TearDown();
    }

    // A map of one character a tile, rows from the top: '#' solid, anything else open.
    void Map(const std::vector<std::string>& rows)
    {
        // Kept so that IsSolidTile answers from the same drawing the level was loaded from. There
        // must be at least one row, and all rows must be as long as the first, which sets the
        // width. A failed ASSERT here leaves only this helper, not the calling test.
        m_rows = rows;
        const auto width = static_cast<int32_t>(rows.front().size());
        const auto height = static_cast<int32_t>(rows.size());
        ASSERT_TRUE(leveltest::LoadTileMap(
            m_level, m_dir, width, height,
            [&rows](int32_t column, int32_t row)
            {
                return rows[static_cast<size_t>(row)][static_cast<size_t>(column)] == '#'
                           ? tools::TileSetBlock::SolidMask()
                           : leveltest::TileMask{};
            }));
    }
    void OpenMap(int32_t width, int32_t height)
    {
        Map(std::vector<std::string>(static_cast<size_t>(height),
                                     std::string(static_cast<size_t>(width), '.')));
    }
    bool IsSolidTile(float x, float y) const
    {
        // Floor rather than a plain cast, which rounds towards zero: x = -10 gives -0.16 tiles,
        // which a cast would put in column 0 and floor puts in column -1, off the map.
        const int32_t column = static_cast<int32_t>(std::floor(x / kTile));
        const int32_t row = static_cast<int32_t>(std::floor(y / kTile));
        // Anything off the map counts as solid, so a check that the fighter stays out of walls
        // also fails if it leaves the map. The row test comes before m_rows[0] is read, which
        // keeps the function usable while no map is drawn.
        if (row < 0 || column < 0 || row >= static_cast<int32_t>(m_rows.size()) ||
            column >= static_cast<int32_t>(m_rows[0].size()))
            return true;
        return m_rows[static_cast<size_t>(row)][static_cast<size_t>(column)] == '#';
    }

    // Builds a fighter in the order the others rely on: Reset to defaults, then position, heading
    // and route, then into the level, and Init last, when all of that is in place. The level owns
    // it from AddObject on, so the returned reference is good only until the fighter dies or the
    // level's objects are removed.
    Fighter& AddFighter(float x, float y, float angle, const std::vector<Point>& route)
    {
        auto* fighter = new Fighter();
        fighter->Reset();
        fighter->m_x = x;
        fighter->m_y = y;
        fighter->m_angle = angle;
        for (const Point& p : route)
        {
            SPathPoint* point = fighter->GetPath()->Append();
            point->x = p.x;
            point->y = p.y;
        }
        m_level.AddObject(fighter, false);
        fighter->Init();
        return *fighter;
    }
    // Adds the ship and remembers it in m_pShip for the helpers, but leaves the camera alone. A
    // test that needs the ship in view follows up with PlaceShip or MoveShip, or sets the camera
    // itself.
    Ship& AddShip(float x, float y)
    {
        auto* ship = new Ship(x, y);
        m_level.AddObject(ship, false);
        m_pShip = ship;
        return *ship;
    }
    // The ship distance pixels from the fighter, bearing radians off its heading, with the
    // camera on the ship as the level puts it.
    void PlaceShip(const Fighter& fighter, float distance, float bearing)
    {
        // Angles are measured from the downward y axis towards positive x, hence sine for x and
        // cosine for y. A fighter at (700, 300) with heading 0 and a ship 500 away at bearing 0
        // puts the ship at (700, 800); a bearing of a quarter turn would put it to the right.
        const float a = fighter.m_angle + bearing;
        MoveShip(fighter.m_x + distance * std::sin(a), fighter.m_y + distance * std::cos(a));
    }
    void MoveShip(float x, float y)
    {
        m_pShip->m_x = x;
        m_pShip->m_y = y;
        // The camera is the view's top left corner, so half a view is taken off to centre the
        // ship. Clamping then keeps the view on the map, which leaves the ship off centre near an
        // edge.
        m_level.m_cameraX = static_cast<int32_t>(x) - CLevel::kViewWidth / 2;
        m_level.m_cameraY = static_cast<int32_t>(y) - CLevel::kViewHeight / 2;
        m_level.ClampCamera();
    }
    // The view moved off the ship for the next frame (the level puts it back on the ship
    // after its objects have moved).
    void HideShip()
    {
        // The view starts two of its widths to the right of the ship, so the ship cannot be inside
        // it. The camera is deliberately left unclamped here: clamping would pull the view back to
        // the map's edge, where the ship might show.
        m_level.m_cameraX = static_cast<int32_t>(m_pShip->m_x) + 2 * CLevel::kViewWidth;
        m_level.m_cameraY = static_cast<int32_t>(m_pShip->m_y);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_level.Update(kFrameMs);
    }
    // Frames until done says so, at most limit; the number run, or -1 at the limit.
    int FramesUntil(int limit, const std::function<bool()>& done, const std::function<void()>& before = {})
    {
        // The condition is tested after each frame, so at least one frame runs even if it already
        // held, and the smallest successful result is 1. The before hook runs ahead of every frame
        // and may be empty; a limit of 0 gives -1 at once.
        for (int frame = 1; frame <= limit; ++frame)
        {
            if (before)
                before();
            Frames(1);
            if (done())
                return frame;
        }
        return -1;
    }

    testsupport::TempDir m_dir;
    CLevel m_level;
    std::vector<std::string> m_rows;
    // Borrowed from the level, which owns the ship. Removing the level's objects does not clear
    // it, so the loops that read it set it to null themselves at the end of each case.
    Ship* m_pShip = nullptr;
};

TEST_F(PathFollowerTest, AnEncounterRunsPatrolChaseAttackDodgeReturnAndPatrolAgain)
{
    // The map is 1536 by 1024 pixels, with its middle at (768, 512). The steps form one continuous
    // story: each starts from the state, position and timers the one before left behind, so they
    // can be neither reordered nor run alone.
    OpenMap(24, 16);
    Fighter& f = AddFighter(400.0f, 300.0f, 0.0f, {{400.0f, 300.0f}, {400.0f, 700.0f}});
    AddShip(1400.0f, 950.0f);
    const SPathPoint* home = f.GetPath()->First();
    int32_t dodgeCountdown = 0;

    // The ship 250 pixels off the map's middle, towards it, so that a dodging fighter
    // keeps it in view.
    auto shipTowardsMiddle = [&]
    {
        const float dx = 768.0f - f.m_x;
        const float dy = 512.0f - f.m_y;
        // The floor of 1 prevents a division by zero when the fighter sits exactly on the middle.
        // Otherwise the direction is scaled to length 250: from (468, 112) the difference is (300,
        // 400), its length 500, and the ship lands (150, 200) away.
        const float length = std::max(std::hypot(dx, dy), 1.0f);
        MoveShip(f.m_x + dx / length * 250.0f, f.m_y + dy / length * 250.0f);
    };
    struct Step
    {
        const char* what;
        std::function<void()> before; // once, before the frames
        std::function<void()> each;   // before every frame
        int frames;                   // run exactly this many, or until the state is reached
        bool exact;
        int32_t state;
        std::function<void()> check;
    } steps[] = {
        {"the ship far away: it patrols",
         [] {},
         {},
         30,
         true,
         kPathPatrol,
         [&]
         {
             EXPECT_EQ(f.GetCurrentPoint(), home->next);
             EXPECT_GT(f.m_y, 300.0f);
         }},
        {"the ship 250 ahead: it chases at once, plans a route and fires",
         [&] { PlaceShip(f, 250.0f, 0.0f); },
         {},
         1,
         true,
         kPathChase,
         [&]
         {
             EXPECT_FALSE(f.GetPlannedRoute().IsEmpty());
             // The timer still holds its full value after the first chase frame, so the plan was
             // made in this frame and the countdown starts with the next.
             EXPECT_FLOAT_EQ(f.m_routeTimer, CPathFollower::kReplanMs);
             EXPECT_EQ(f.Gun().m_requests, 1);
         }},
        {"the ship 150 ahead: it attacks",
         [&] { PlaceShip(f, 150.0f, 0.0f); },
         {},
         1,
         true,
         kPathAttack,
         [&] { EXPECT_EQ(f.Gun().m_requests, 2); }},
        {"hit for more than it tolerates: it dodges",
         [&]
         {
             Vec2 at{m_pShip->m_x, m_pShip->m_y};
             f.Damage(11, &at, 0.0f);
         },
         {},
         1,
         true,
         kPathDodge,
         [&]
         {
             EXPECT_EQ(f.m_damageTaken, 0u);
             // rand() % 3000 + 1000, less the frame it started in.
             dodgeCountdown = f.m_dodgeCountdown + static_cast<int32_t>(kFrameMs);
             // The draw covers 1000 to 3999. The frame time is added back because the countdown
             // has already lost one frame when it is read; the full value is kept for checking how
             // long the dodge lasts.
             EXPECT_GE(dodgeCountdown, 1000);
             EXPECT_LT(dodgeCountdown, 4000);
         }},
        {"the dodge time over: it chases again", [] {}, shipTowardsMiddle, 400, false, kPathChase, {}},
        {"the ship scrolled out of view: it returns",
         [&] { HideShip(); },
         {},
         1,
         true,
         kPathReturn,
         [&]
         {
             EXPECT_EQ(f.m_damageTaken, 0u);
             // Planned towards the first patrol point's cell.
             ASSERT_FALSE(f.GetPlannedRoute().IsEmpty());
             // The first patrol point (400, 300) lies in column 6 and row 4 of 64 pixel tiles. The
             // route ends at that cell's centre, (416, 288), not at the point itself, since
             // planning works on cells.
             EXPECT_FLOAT_EQ(f.GetPlannedRoute().Last()->x, (6 + 0.5f) * kTile);
             EXPECT_FLOAT_EQ(f.GetPlannedRoute().Last()->y, (4 + 0.5f) * kTile);
         }},
        {"the ship gone: it flies home and patrols",
         [&] { m_level.RemoveObject(m_pShip); },
         {},
         3000,
         false,
         kPathPatrol,
         [&]
         {
             // The frames stop as soon as the state turns to patrol, so this sees the very moment
             // of coming home: within reach of the first point, which is still the current one.
             EXPECT_LT(DistanceBetween(f.m_x, f.m_y, home->x, home->y), CPathFollower::kHomeReach);
             EXPECT_EQ(f.GetCurrentPoint(), home);
         }},
    };
    // The running frame number at which the dodge was first seen, with 0 for none pending. The
    // steps before the dodge take 30 + 1 + 1 frames, so a real start is 33 and cannot be mistaken
    // for 0; the first chase step finds 0 and skips the duration check.
    int dodgeStartedAt = 0;
    int frame = 0;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        // Called without a check, so every step must supply it, if only as an empty lambda:
        // calling an empty std::function throws. The each and check members are tested first and
        // may be left empty.
        step.before();
        int run = 0;
        if (step.exact)
        {
            for (; run < step.frames; ++run)
            {
                if (step.each)
                    step.each();
                Frames(1);
            }
        }
        else
        {
            run = FramesUntil(
                step.frames, [&] { return f.m_state == step.state; }, step.each);
            ASSERT_GT(run, 0) << "state " << f.m_state;
        }
        frame += run;
        ASSERT_EQ(f.m_state, step.state);
        if (step.check)
            step.check();
        if (step.state == kPathDodge)
            dodgeStartedAt = frame;
        if (step.state == kPathChase && dodgeStartedAt != 0)
        {
            // The dodge lasts its countdown, counted down by the frame time.
            EXPECT_EQ(frame - dodgeStartedAt, static_cast<int>(std::ceil(dodgeCountdown / kFrameMs)));
            dodgeStartedAt = 0;
        }
        EXPECT_TRUE(std::isfinite(f.m_x) && std::isfinite(f.m_y));
    }
}

TEST_F(PathFollowerTest, ItNoticesTheShipAheadInItsConeCloseByOrWhenHit)
{
    OpenMap(24, 16);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Most rows pair up around a limit: 290 and 310 for sight ahead, bearings 1.2 and 1.3 for the
    // cone, 140 and 160 for the near range behind. The fighter's heading is 0.3 rather than 0, so
    // a bearing wrongly measured from the axis instead of the heading would show.
    const struct
    {
        const char* what;
        float distance;
        float bearing; // NaN: no ship in the level
        bool inView;
        int32_t hit;
        int32_t state;
    } cases[] = {
        {"ahead within sight", 290.0f, 0.0f, true, 0, kPathChase},
        {"ahead beyond sight", 310.0f, 0.0f, true, 0, kPathPatrol},
        {"inside the front cone", 250.0f, 1.2f, true, 0, kPathChase},
        {"just outside the front cone", 250.0f, 1.3f, true, 0, kPathPatrol},
        {"behind and near: close enough to attack", 140.0f, 3.1f, true, 0, kPathAttack},
        {"behind, beyond the near range", 160.0f, 3.1f, true, 0, kPathPatrol},
        {"ahead within sight but out of view", 250.0f, 0.0f, false, 0, kPathPatrol},
        // Nothing to chase after the hit: it turns for home at once.
        {"hit from out of view", 250.0f, 0.0f, false, 3, kPathReturn},
        {"hit with no ship at all", 0.0f, nan, false, 3, kPathReturn},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        leveltest::RemoveAllObjects(m_level);
        Fighter& f = AddFighter(700.0f, 500.0f, 0.3f, {{700.0f, 900.0f}});
        if (!std::isnan(c.bearing))
        {
            AddShip(0.0f, 0.0f);
            PlaceShip(f, c.distance, c.bearing);
        }
        // The row without a ship is also marked out of view, so the null test is needed. It works
        // only because the end of each pass clears m_pShip; otherwise it would still point at the
        // previous row's removed ship.
        if (!c.inView && m_pShip != nullptr)
            HideShip();
        if (c.hit > 0)
        {
            Vec2 at{f.m_x + 10.0f, f.m_y};
            f.Damage(c.hit, &at, 0.0f);
        }
        const int32_t requests = f.Gun().m_requests;
        Frames(1);
        EXPECT_EQ(f.m_state, c.state);
        if (c.state == kPathReturn)
        {
            // The hit has been used up by the change of state, and the current point now lies on
            // the planned route, not on the patrol path it was following.
            EXPECT_EQ(f.m_damageTaken, 0u);
            EXPECT_TRUE(IsOnPlannedRoute(f, f.GetCurrentPoint()));
        }
        EXPECT_EQ(f.Gun().m_requests - requests, c.state == kPathChase || c.state == kPathAttack ? 1 : 0);
        m_pShip = nullptr;
    }
}

TEST_F(PathFollowerTest, ItFiresWhenAttackingAndWhenChasingWithinFiringRange)
{
    OpenMap(24, 16);
    const struct
    {
        int32_t state;
        float distance;
        int32_t stateAfter;
        bool fires;
    } cases[] = {
        {kPathChase, 500.0f, kPathChase, false}, {kPathChase, 299.0f, kPathChase, true},
        {kPathChase, 301.0f, kPathChase, false}, {kPathAttack, 200.0f, kPathAttack, true},
        {kPathAttack, 230.0f, kPathChase, true}, // back to chasing, but within firing range
        {kPathDodge, 200.0f, kPathDodge, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.state << " at " << c.distance);
        leveltest::RemoveAllObjects(m_level);
        Fighter& f = AddFighter(700.0f, 300.0f, 0.0f, {{700.0f, 300.0f}});
        AddShip(0.0f, 0.0f);
        PlaceShip(f, c.distance, 0.0f);
        // The state is forced after the ship is placed, so the rows test firing alone, without the
        // fighter first having to notice anything. The countdown of 1000 keeps the dodging row
        // from running out within its single frame.
        f.m_state = c.state;
        f.m_dodgeCountdown = 1000;
        Frames(1);
        EXPECT_EQ(f.m_state, c.stateAfter);
        EXPECT_EQ(f.Gun().m_requests, c.fires ? 1 : 0);
        m_pShip = nullptr;
    }
}

TEST_F(PathFollowerTest, AChasePlansAroundAWallEveryQuarterSecondAndFliesIt)
{
    Map({
        "................",
        "................",
        "......#.........",
        "......#.........",
        "......#.........",
        "......#.........",
        "......#.........",
        "................",
        "................",
        "................",
    });
    Fighter& f = AddFighter(3.5f * kTile, 4.5f * kTile, 0.0f, {{3.5f * kTile, 4.5f * kTile}});
    AddShip(10.5f * kTile, 4.5f * kTile);
    // The ship was added without MoveShip, so the view is set by hand to the map's top left
    // corner.
    m_level.m_cameraX = 0;
    m_level.m_cameraY = 0;
    f.m_state = kPathChase;
    Frames(1);
    ASSERT_EQ(f.m_state, kPathChase);

    // Cell centres, each next to the one before, none in the wall, ending at the ship.
    const std::vector<Point> route = RouteOf(f.GetPlannedRoute());
    ASSERT_FALSE(route.empty());
    // The walk starts from the centre of the fighter's own cell, (224, 288), so the first planned
    // point is held to the same neighbour rule as the rest.
    float fromX = 3.5f * kTile;
    float fromY = 4.5f * kTile;
    for (const Point& p : route)
    {
        EXPECT_FALSE(IsSolidTile(p.x, p.y)) << p.x << ", " << p.y;
        EXPECT_FLOAT_EQ(std::fmod(p.x, static_cast<float>(kTile)), kTile / 2.0f);
        // The larger of the two axis differences may be at most one tile. That allows diagonal
        // steps, where both are 64, and rejects any jump over a cell.
        EXPECT_LE(std::max(std::fabs(p.x - fromX), std::fabs(p.y - fromY)), static_cast<float>(kTile));
        fromX = p.x;
        fromY = p.y;
    }
    EXPECT_FLOAT_EQ(route.back().x, 10.5f * kTile);
    EXPECT_FLOAT_EQ(route.back().y, 4.5f * kTile);
    EXPECT_TRUE(IsOnPlannedRoute(f, f.GetCurrentPoint()));

    // The ship moves a cell down: the route stays while the quarter second counts down
    // (13 frames take it to -10 ms), and the next frame plans again.
    m_pShip->m_y = 5.5f * kTile;
    // The last point shows which cell the ship was in when the route was planned, so its y changes
    // from 288 to 352 only when a new plan has been made.
    const int replannedAfter = FramesUntil(30, [&] { return f.GetPlannedRoute().Last()->y == 5.5f * kTile; });
    EXPECT_EQ(replannedAfter, 14);

    // The ship up beyond the wall's top end: flown, the routes take the fighter round the
    // wall to within attacking range, never into it.
    m_pShip->m_x = 10.5f * kTile;
    m_pShip->m_y = 1.5f * kTile;
    f.m_x = 3.5f * kTile;
    f.m_y = 5.5f * kTile;
    bool hitWall = false;
    const int reached = FramesUntil(
        3000, [&] { return f.m_state == kPathAttack; },
        [&] { hitWall = hitWall || IsSolidTile(f.m_x, f.m_y); });
    // Being within attacking range is not enough, as distance ignores walls. The wall covers x
    // from 384 to 447, so an x beyond 448 shows that the fighter really got round to the ship's
    // side.
    EXPECT_GT(reached, 0);
    EXPECT_FALSE(hitWall);
    EXPECT_GT(f.m_x, 7.0f * kTile);
}

TEST_F(PathFollowerTest, WallsThrowTheShipBackTwiceAsHardWhenItCreepsIntoThem)
{
    // One solid tile at (5, 5): pixels 320 to 383 both ways.
    Map({
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        ".....#....",
        "..........",
        "..........",
        "..........",
        "..........",
    });
    // Each start puts the centre 22.1 pixels from the tile's near edge, less than the ship's
    // radius of 24: 406.1 - 384 on the right, 320 - 297.9 on the left. The ship thus touches the
    // wall from the first frame, and only its speed and direction differ between rows.
    const struct
    {
        const char* what;
        float x, y, velocityX, velocityY;
        bool horizontal;
        float factor;
    } cases[] = {
        {"creeping left into its right side", 406.1f, 352.0f, -0.1f, 0.0f, true, 2.0f},
        {"flying left into its right side", 406.1f, 352.0f, -1.0f, 0.0f, true, 1.0f},
        {"creeping right into its left side", 297.9f, 352.0f, 0.1f, 0.0f, true, 2.0f},
        {"creeping up into its bottom", 352.0f, 406.1f, 0.0f, -0.1f, false, 2.0f},
        {"sinking onto its top", 352.0f, 297.9f, 0.0f, 0.1f, false, 2.0f},
        {"falling onto its top", 352.0f, 297.9f, 0.0f, 1.0f, false, 1.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The same flight in the open, without a wall, for the velocity it would have had.
        leveltest::RemoveAllObjects(m_level);
        Fighter& open = AddFighter(c.x + 3.0f * kTile, c.y + 3.0f * kTile, 0.0f, {});
        open.m_velocityX = c.velocityX;
        open.m_velocityY = c.velocityY;
        Frames(1);
        // Read before the next removal destroys the open fighter. Comparing with this free flight,
        // not with the starting velocity, leaves out whatever else a frame does to the speed.
        const float freeX = open.m_velocityX;
        const float freeY = open.m_velocityY;

        leveltest::RemoveAllObjects(m_level);
        Fighter& f = AddFighter(c.x, c.y, 0.0f, {});
        f.m_velocityX = c.velocityX;
        f.m_velocityY = c.velocityY;
        Frames(1);
        // Only the axis that hit the wall is reversed and scaled; the other keeps its free flight
        // value. If free flight left -0.1 on x, a factor of 2 would give 0.2.
        EXPECT_FLOAT_EQ(f.m_velocityX, c.horizontal ? -c.factor * freeX : freeX);
        EXPECT_FLOAT_EQ(f.m_velocityY, c.horizontal ? freeY : -c.factor * freeY);
        int clouds = 0;
        // The alive flags are summed to count the clouds: one bounce puts out exactly one.
        for (int i = 0; i < CShipDamageFx::kCloudCount; ++i)
            clouds += f.GetDamageFx().GetClouds()[i].alive;
        EXPECT_EQ(clouds, 1);
        EXPECT_FALSE(IsSolidTile(f.m_x, f.m_y));
    }
}

TEST_F(PathFollowerTest, HitsAndOverlapsKnockTheShipAwayFromThePointOfImpact)
{
    OpenMap(16, 16);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The push has the length of the force and points away from the impact. For the point (3, 4)
    // at distance 5, force 5 gives (-3, -4). A speed towards the point is reversed first: 1
    // becomes -1, then -2 is added, giving -3, while y keeps 0.5. With no usable direction the
    // velocity stays as it was.
    const struct
    {
        const char* what;
        float velocityX, velocityY;
        float pointX, pointY; // from the ship; NaN x: no point
        int32_t amount;
        float force;
        float afterX, afterY;
    } cases[] = {
        {"from the left", 0.0f, 0.0f, -10.0f, 0.0f, 0, 2.0f, 2.0f, 0.0f},
        {"from below, with harm", 0.0f, 0.0f, 0.0f, 30.0f, 4, 1.0f, 0.0f, -1.0f},
        {"flying at the point: turned round first", 1.0f, 0.5f, 10.0f, 0.0f, 0, 2.0f, -3.0f, 0.5f},
        {"flying away from it: only sped up", -1.0f, 0.0f, 10.0f, 0.0f, 0, 2.0f, -3.0f, 0.0f},
        {"diagonal", 0.0f, 0.0f, 3.0f, 4.0f, 0, 5.0f, -3.0f, -4.0f},
        {"at its own position", 1.0f, 1.0f, 0.0f, 0.0f, 0, 2.0f, 1.0f, 1.0f},
        {"without a point", 1.0f, 1.0f, nan, 0.0f, 2, 2.0f, 1.0f, 1.0f},
        {"from infinitely far", 1.0f, 1.0f, -std::numeric_limits<float>::infinity(), 0.0f, 0, 2.0f, 1.0f,
         1.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        leveltest::RemoveAllObjects(m_level);
        Fighter& f = AddFighter(500.0f, 500.0f, 0.0f, {});
        f.m_velocityX = c.velocityX;
        f.m_velocityY = c.velocityY;
        Vec2 at{f.m_x + c.pointX, f.m_y + c.pointY};
        f.Damage(c.amount, std::isnan(c.pointX) ? nullptr : &at, c.force);
        EXPECT_FLOAT_EQ(f.m_velocityX, c.afterX);
        EXPECT_FLOAT_EQ(f.m_velocityY, c.afterY);
        EXPECT_EQ(f.m_damageTaken, static_cast<uint32_t>(c.amount));
        EXPECT_EQ(f.m_health, Fighter::kHealth - c.amount);
    }

    // Two ships on top of each other push each other apart, unharmed.
    leveltest::RemoveAllObjects(m_level);
    // The centres are 20 pixels apart and the radii add up to 48, so the two overlap from the
    // start.
    Fighter& left = AddFighter(500.0f, 500.0f, 0.0f, {});
    Fighter& right = AddFighter(520.0f, 500.0f, 0.0f, {});
    Frames(1);
    EXPECT_LT(left.m_velocityX, 0.0f);
    EXPECT_GT(right.m_velocityX, 0.0f);
    EXPECT_LT(left.m_x, 500.0f);
    EXPECT_GT(right.m_x, 520.0f);
    EXPECT_EQ(left.m_damageTaken + right.m_damageTaken, 0u);
    EXPECT_EQ(left.m_health, Fighter::kHealth);
    EXPECT_EQ(left.m_state, kPathPatrol);
}

TEST_F(PathFollowerTest, PatrolRoutesLoopAndOddRoutesStayHarmless)
{
    OpenMap(16, 16);
    // Round a square: the current point cycles through all four and back to the first.
    {
        const std::vector<Point> square = {{300, 300}, {600, 300}, {600, 600}, {300, 600}};
        // It starts 20 pixels from the first corner, which counts as reached straight away, so the
        // first entry recorded is already the second corner. Comparing only with the latest entry
        // records a corner again on the next lap, which is how the fourth entry can show the loop
        // closing.
        Fighter& f = AddFighter(300.0f, 320.0f, 0.0f, square);
        std::vector<const SPathPoint*> visited;
        for (int frame = 0; frame < 6000 && visited.size() < 6; ++frame)
        {
            Frames(1);
            if (visited.empty() || visited.back() != f.GetCurrentPoint())
                visited.push_back(f.GetCurrentPoint());
        }
        const SPathPoint* first = f.GetPath()->First();
        ASSERT_EQ(visited.size(), 6u);
        EXPECT_EQ(visited[0], first->next);
        EXPECT_EQ(visited[2], first->next->next->next);
        EXPECT_EQ(visited[3], first);
        EXPECT_EQ(visited[4], first->next);
        EXPECT_EQ(f.m_state, kPathPatrol);
    }
    // One point: reached again and again, it stays the current one.
    {
        leveltest::RemoveAllObjects(m_level);
        Fighter& f = AddFighter(500.0f, 700.0f, 3.1f, {{500.0f, 500.0f}});
        int reachedAt = -1;
        for (int frame = 0; frame < 2000; ++frame)
        {
            Frames(1);
            ASSERT_EQ(f.GetCurrentPoint(), f.GetPath()->First());
            if (reachedAt < 0 && DistanceBetween(f.m_x, f.m_y, 500.0f, 500.0f) <= CPathFollower::kPointReach)
                reachedAt = frame;
        }
        EXPECT_GE(reachedAt, 0);
        // Long after reaching its only point, the fighter must still be nearby: it keeps coming
        // back rather than flying off.
        EXPECT_LT(DistanceBetween(f.m_x, f.m_y, 500.0f, 500.0f), 250.0f);
    }
    // No points: hit, it has no home to return to and waits in Return.
    {
        leveltest::RemoveAllObjects(m_level);
        Fighter& f = AddFighter(500.0f, 500.0f, 0.0f, {});
        Vec2 at{510.0f, 500.0f};
        f.Damage(2, &at, 0.0f);
        Frames(200);
        EXPECT_EQ(f.m_state, kPathReturn);
        EXPECT_EQ(f.GetCurrentPoint(), nullptr);
        EXPECT_TRUE(f.GetPlannedRoute().IsEmpty());
        EXPECT_TRUE(std::isfinite(f.m_x) && std::isfinite(f.m_y));
    }
}

TEST_F(PathFollowerTest, AnglesComeIntoOneTurnAndTheDetailPicksTheRotationStep)
{
    OpenMap(16, 16);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // std::fmod keeps the sign of its first argument, so a negative angle needs one more turn
    // added: -100 leaves about -5.752 and ends at about 0.531. Values that are not finite have no
    // remainder to use and become 0.
    const struct
    {
        float angle, expected;
    } angles[] = {
        {0.0f, 0.0f},
        {-0.5f, kTwoPi - 0.5f},
        {7.0f, 7.0f - kTwoPi},
        {-100.0f, std::fmod(-100.0f, kTwoPi) + kTwoPi},
        {1.0e30f, std::fmod(1.0e30f, kTwoPi)},
        {nan, 0.0f},
        {std::numeric_limits<float>::infinity(), 0.0f},
    };
    for (const auto& c : angles)
    {
        SCOPED_TRACE(c.angle);
        leveltest::RemoveAllObjects(m_level);
        Fighter& f = AddFighter(500.0f, 500.0f, c.angle, {});
        Frames(1);
        EXPECT_GE(f.m_angle, 0.0f);
        EXPECT_LT(f.m_angle, kTwoPi);
        EXPECT_NEAR(f.m_angle, c.expected, 1e-4);
    }

    const int32_t saved = g_graphicsDetail;
    const struct
    {
        int32_t detail;
        float step;
    } steps[] = {{0, 0.3490658f}, {1, 0.1745329f}, {2, 0.0872665f}, {3, 0.0872665f}};
    for (const auto& c : steps)
    {
        // Set before the fighter is constructed, because the step is already there right after
        // construction, without Reset or Init. The steps are 20, 10 and 5 degrees, and a detail
        // above 2 keeps the finest. The setting is global, so it is put back after the loop.
        g_graphicsDetail = c.detail;
        Fighter f;
        EXPECT_FLOAT_EQ(f.m_rotationStep, c.step) << c.detail;
        EXPECT_EQ(f.m_radius, 24);
        EXPECT_EQ(f.m_radiusSquared, 576);
    }
    g_graphicsDetail = saved;
}

TEST_F(PathFollowerTest, ItsWeaponOutlivesItInTheLeftoversHolder)
{
    OpenMap(16, 16);
    Fighter& f = AddFighter(500.0f, 500.0f, 0.0f, {{500.0f, 500.0f}});
    // The pointer is taken while the fighter lives, since f must not be used once the frame with
    // zero health has run. The gun stays valid in the holder until it reports itself spent; after
    // the following frame it may not be touched either.
    CWeapon* gun = f.GetWeapon();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->m_team, 1);
    f.m_health = 0;
    Frames(1);
    EXPECT_EQ(m_level.GetLeftovers().GetWeaponCount(), 1u);
    EXPECT_EQ(gun->GetOwner(), &m_level.GetLeftovers());
    static_cast<CountingGun*>(gun)->m_spent = true;
    Frames(1);
    EXPECT_EQ(m_level.GetLeftovers().GetWeaponCount(), 0u);

    // Armed from the factory: a weapon this build has, or none.
    Fighter unarmed;
    EXPECT_EQ(unarmed.Arm(0, 0.0f, 0.0f), nullptr);
    // With no weapon mounted, a call to Fire must simply do nothing.
    unarmed.Fire();
    CWeapon* basic = unarmed.Arm(1, 0.0f, 42.0f);
    ASSERT_NE(basic, nullptr);
    EXPECT_EQ(basic->GetOwner(), &unarmed);
    EXPECT_FLOAT_EQ(basic->m_mountY, 42.0f);
}

// The record of a level file or a saved game, for a fighter's Load.
class PathRecordTest : public PathFollowerTest
{
protected:
    // The bytes f saves, without the type id.
    std::string RecordOf(Fighter& f)
    {
        const std::string path = m_dir.File("record" + std::to_string(m_files++));
        {
            // The inner block ends the file object's life before the bytes are read back, so that
            // everything written has reached the file. The four bytes cut off are the type id,
            // which Load does not expect.
            CGameFile out;
            EXPECT_TRUE(out.Open(path.c_str(), "wb"));
            EXPECT_TRUE(f.Save(&out));
        }
        return testsupport::TempDir::ReadAll(path).substr(4);
    }
    bool LoadRecord(Fighter& f, const std::string& bytes, bool* allRead = nullptr)
    {
        const std::string path = m_dir.File("record" + std::to_string(m_files++));
        testsupport::TempDir::WriteAll(path, bytes);
        CGameFile in;
        EXPECT_TRUE(in.Open(path.c_str(), "rb"));
        const bool loaded = f.Load(&in);
        // Tells whether Load consumed the whole record, which a true result alone would not show:
        // bytes left over would be misread as the start of whatever follows in a real file.
        if (allRead != nullptr)
            *allRead = in.BytesLeft() == 0;
        return loaded;
    }
    // Raw bytes in the machine's own order. The explicit length of 4 keeps zero bytes, which would
    // otherwise end the string, and copying the bits lets F32 carry NaN and infinity unchanged.
    static std::string U32(uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
    static std::string F32(float v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

    int m_files = 0;
};

TEST_F(PathRecordTest, APatrolRouteRoundTripsAfterTheCommonRecord)
{
    OpenMap(16, 16);
    Fighter source;
    source.Reset();
    source.m_x = 123.5f;
    source.m_y = 456.25f;
    source.m_angle = 1.5f;
    source.m_health = 7;
    const std::vector<Point> route = {{100.0f, 200.0f}, {300.5f, 400.0f}, {-0.0f, 1000.0f}};
    for (const Point& p : route)
    {
        SPathPoint* point = source.GetPath()->Append();
        point->x = p.x;
        point->y = p.y;
    }
    const std::string record = RecordOf(source);
    Fighter empty;
    empty.Reset();
    // The record of an empty route measures the common part: everything up to its last four bytes,
    // which are the count. In the full record the count therefore sits at common.size() - 4 and
    // the points, 8 bytes each, follow it.
    const std::string common = RecordOf(empty);
    // The common record, the count where an empty route has its 0, the points.
    EXPECT_EQ(record.size(), common.size() + 3 * 8);
    EXPECT_EQ(record.substr(0, common.size() - 4), RecordOf(source).substr(0, common.size() - 4));
    EXPECT_EQ(common.substr(common.size() - 4), U32(0));
    EXPECT_EQ(record.substr(common.size() - 4, 4), U32(3));
    EXPECT_EQ(record.substr(common.size(), 8), F32(100.0f) + F32(200.0f));

    Fighter copy;
    bool allRead = false;
    ASSERT_TRUE(LoadRecord(copy, record, &allRead));
    EXPECT_TRUE(allRead);
    EXPECT_EQ(copy.m_x, 123.5f);
    EXPECT_EQ(copy.m_y, 456.25f);
    EXPECT_EQ(copy.m_angle, 1.5f);
    EXPECT_EQ(copy.m_health, 7);
    const std::vector<Point> loaded = RouteOf(*copy.GetPath());
    ASSERT_EQ(loaded.size(), route.size());
    for (size_t i = 0; i < route.size(); ++i)
    {
        EXPECT_EQ(loaded[i].x, route[i].x);
        EXPECT_EQ(loaded[i].y, route[i].y);
    }
    // Loading again replaces the route, never adds to it.
    ASSERT_TRUE(LoadRecord(copy, record));
    EXPECT_EQ(copy.GetPath()->Count(), 3);
}

TEST_F(PathRecordTest, HostileRoutesFailTheLoadOrAreBroughtInsideTheMap)
{
    OpenMap(16, 16); // 1024 x 1024 pixels
    Fighter empty;
    empty.Reset();
    empty.m_x = 500.0f;
    empty.m_y = 500.0f;
    std::string common = RecordOf(empty);
    common.resize(common.size() - 4); // without its count
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // A route fails to load when its count promises more than the bytes hold, as with 3 points but
    // only 16 of 24 bytes, or when a coordinate is not finite. Finite points off the map do load
    // and are then clamped to 0 to 1024 on each axis: (1e30, -1e30) becomes (1024, 0).
    const struct
    {
        const char* what;
        std::string tail;
        bool loads;
        std::vector<Point> afterInit;
    } cases[] = {
        {"no count", "", false, {}},
        {"a count cut short", U32(1).substr(0, 2), false, {}},
        {"the largest count", U32(0xFFFFFFFFu), false, {}},
        {"one point more than the file holds", U32(3) + F32(1) + F32(2) + F32(3) + F32(4), false, {}},
        {"a point cut short", U32(1) + F32(1) + F32(2).substr(0, 3), false, {}},
        {"a NaN x", U32(2) + F32(100) + F32(100) + F32(nan) + F32(5), false, {}},
        {"an infinite y", U32(1) + F32(100) + F32(-inf), false, {}},
        {"no points", U32(0), true, {}},
        {"points far off the map",
         U32(3) + F32(1.0e30f) + F32(-1.0e30f) + F32(-5.0f) + F32(99999.0f) + F32(3.0e38f) + F32(512.0f),
         true,
         {{1024.0f, 0.0f}, {0.0f, 1024.0f}, {1024.0f, 512.0f}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        leveltest::RemoveAllObjects(m_level);
        AddShip(900.0f, 900.0f);
        auto* f = new Fighter();
        const bool loaded = LoadRecord(*f, common + c.tail);
        EXPECT_EQ(loaded, c.loads);
        // A fighter that failed to load was never given to the level, so the test deletes it. One
        // that loaded is handed over by AddObject and must not be deleted here.
        if (!loaded)
        {
            delete f;
            continue;
        }
        m_level.AddObject(f, false);
        f->Init();
        const std::vector<Point> route = RouteOf(*f->GetPath());
        ASSERT_EQ(route.size(), c.afterInit.size());
        for (size_t i = 0; i < route.size(); ++i)
        {
            EXPECT_EQ(route[i].x, c.afterInit[i].x) << i;
            EXPECT_EQ(route[i].y, c.afterInit[i].y) << i;
        }
        // Played for a while, hit so that it plans home: nothing leaves the numbers.
        Vec2 at{f->m_x - 5.0f, f->m_y};
        f->Damage(3, &at, 1.0f);
        Frames(100);
        EXPECT_TRUE(std::isfinite(f->m_x) && std::isfinite(f->m_y));
    }
}

// The x values give each point's expected place, not the order of creation: the points are made as
// 1, 3, 2, 4 and must read back as 1, 2, 3, 4.
TEST(PathPointListTest, AppendInsertsAfterAGivenPointOrAtTheEnd)
{
    CPathPointList list;
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.Count(), 0);
    SPathPoint* a = list.Append();
    a->x = 1;
    EXPECT_EQ(list.First(), a);
    EXPECT_EQ(list.Last(), a);
    SPathPoint* c = list.Append(a); // after the last: at the end
    c->x = 3;
    SPathPoint* b = list.Append(a); // after a point inside: right after it
    b->x = 2;
    SPathPoint* d = list.Append(); // no point: at the end
    d->x = 4;
    std::vector<float> xs;
    for (const SPathPoint* p = list.First(); p != nullptr; p = p->next)
        xs.push_back(p->x);
    EXPECT_EQ(xs, (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(list.Last(), d);
    EXPECT_EQ(b->y, 0.0f);
    EXPECT_EQ(list.Count(), 4);
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.Last(), nullptr);
    // Clear must forget the old last point as well, so that the next point starts a new list with
    // nothing after it.
    EXPECT_EQ(list.Append()->next, nullptr);
}
} // namespace
