// The level's queries over its objects, at the boundaries a wrong comparison would move:
// the point query by team with neutral and excluded objects, the homing query's range,
// minimum, ties and skips, the on-screen test at the view's edges, the push-apart and
// the distance to the player's ship.
#include "game/level/Level.h"

#include "game/objects/WorldObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

namespace
{
// A world object of a settable team, list and health that records the damage it is
// asked to take.
class Body : public CWorldObject
{
public:
    struct Hit
    {
        int32_t amount;
        Vec2 point;
        float force;
    };

    Body(int32_t type, int32_t team, int32_t list) : m_type(type), m_team(team), m_list(list) {}

    bool Damage(int32_t amount, Vec2* point, float force) override
    {
        // A null point is recorded as (-1, -1), where no object of the push-apart test stands, so
        // it can't pass for a contact point. The call then goes on to the base class, so the
        // object still reacts as that class makes it.
        m_hits.push_back({amount, point != nullptr ? *point : Vec2{-1.0f, -1.0f}, force});
        return CWorldObject::Damage(amount, point, force);
    }
    int32_t GetType() override { return m_type; }
    int32_t GetList() override { return m_list; }
    int32_t GetTeam() override { return m_team; }
    int32_t GetMaxHealth() override { return 100; }
    const char* GetName() override { return "Body"; }
    void Update() override {}

    std::vector<Hit> m_hits;

private:
    int32_t m_type, m_team, m_list;
};

// An object to put into a level: team, position, radius, health and list.
struct Spec
{
    int32_t team;
    float x, y;
    int32_t radius = 0;
    int32_t health = 100;
    int32_t list = 0;
};

// Used both ways: as an excluded index it means that nothing is excluded, as a result that nothing
// was found.
constexpr int kNone = -1;

// A level holding one body per spec, in list order.
class Bodies
{
public:
    // A body's index is that of its spec, so a case can name objects before they exist. Position,
    // radius and health are set before AddObject, so the level does not receive a half-filled
    // body.
    explicit Bodies(const std::vector<Spec>& specs)
    {
        for (const Spec& spec : specs)
        {
            auto* body = new Body(7, spec.team, spec.list);
            body->m_x = spec.x;
            body->m_y = spec.y;
            body->m_radius = spec.radius;
            body->m_health = spec.health;
            level.AddObject(body, false);
            bodies.push_back(body);
        }
    }

    CWorldObject* At(int index) const
    {
        return index == kNone ? nullptr : bodies[static_cast<size_t>(index)];
    }
    // The index of object among the bodies; kNone for null, -2 for anything else.
    int IndexOf(const CWorldObject* object) const
    {
        if (object == nullptr)
            return kNone;
        for (size_t i = 0; i < bodies.size(); ++i)
            if (bodies[i] == object)
                return static_cast<int>(i);
        // No case expects -2, so an object that isn't among the bodies fails the comparison
        // instead of passing for none.
        return -2;
    }

    CLevel level;
    std::vector<Body*> bodies; // owned by the level
};

// The query takes the first object whose centre is closer than its radius. The bound is strict: at
// (106, 108) the squared distance is 36 + 64 = 100, not below 10 * 10, while (106, 107) gives 85
// and hits. A radius of 0 therefore can't be hit even at the centre. Neutral objects, here team 2,
// are found for another team even when excluded.
TEST(LevelQueriesTest, FindObjectAtTakesTheTeamAndEveryNeutralObjectButNotTheExcludedOne)
{
    const struct
    {
        const char* what;
        std::vector<Spec> objects;
        int32_t team;
        float x, y;
        int excluded;
        int found;
    } cases[] = {
        {"of the team", {{1, 100, 100, 10}}, 1, 100, 100, kNone, 0},
        {"of another team", {{0, 100, 100, 10}}, 1, 100, 100, kNone, kNone},
        {"neutral", {{2, 100, 100, 10}}, 1, 100, 100, kNone, 0},
        {"of the team, excluded", {{1, 100, 100, 10}}, 1, 100, 100, 0, kNone},
        {"neutral, excluded", {{2, 100, 100, 10}}, 1, 100, 100, 0, 0},
        {"of the neutral team itself", {{2, 100, 100, 10}}, 2, 100, 100, kNone, 0},
        {"the first of two in list order", {{1, 100, 100, 10}, {1, 100, 100, 20}}, 1, 100, 100, kNone, 0},
        {"the second when the first is excluded", {{1, 100, 100, 10}, {1, 100, 100, 20}}, 1, 100, 100, 0, 1},
        {"past a miss to a hit", {{1, 300, 300, 10}, {2, 100, 100, 10}}, 1, 100, 100, kNone, 1},
        {"just inside the radius", {{1, 100, 100, 10}}, 1, 109.9f, 100, kNone, 0},
        {"on the radius", {{1, 100, 100, 10}}, 1, 110, 100, kNone, kNone},
        {"on the radius diagonally", {{1, 100, 100, 10}}, 1, 106, 108, kNone, kNone},
        {"inside diagonally", {{1, 100, 100, 10}}, 1, 106, 107, kNone, 0},
        {"in list 2", {{1, 100, 100, 10, 100, 2}}, 1, 100, 100, kNone, kNone},
        {"no radius, at its centre", {{1, 100, 100, 0}}, 1, 100, 100, kNone, kNone},
    };
    for (const auto& c : cases)
    {
        Bodies b(c.objects);
        EXPECT_EQ(b.IndexOf(b.level.FindObjectAt(c.team, c.x, c.y, b.At(c.excluded))), c.found) << c.what;
    }
}

// Asked about team 0 at (100, 100). Neutral objects count as another team, and unlike in
// FindObjectAt the exclusion holds for them too. The radius is again exclusive, so a body at x 110
// with radius 10 is missed.
TEST(LevelQueriesTest, FindObjectNotOfTeamTakesEveryOtherTeamButNotTheExcludedOne)
{
    const struct
    {
        const char* what;
        std::vector<Spec> objects;
        int excluded;
        int found;
    } cases[] = {
        {"another team", {{1, 100, 100, 10}}, kNone, 0},
        {"neutral", {{2, 100, 100, 10}}, kNone, 0},
        {"the same team", {{0, 100, 100, 10}}, kNone, kNone},
        {"neutral, excluded", {{2, 100, 100, 10}}, 0, kNone},
        {"past the same team", {{0, 100, 100, 10}, {1, 100, 100, 10}}, kNone, 1},
        {"on the radius", {{1, 110, 100, 10}}, kNone, kNone},
        {"in list 2", {{1, 100, 100, 10, 100, 2}}, kNone, kNone},
    };
    for (const auto& c : cases)
    {
        Bodies b(c.objects);
        EXPECT_EQ(b.IndexOf(b.level.FindObjectNotOfTeam(0, 100, 100, b.At(c.excluded))), c.found) << c.what;
    }
}

// The two bounds are in different units: the range is a plain distance, the minimum a squared one.
// A target at x 405 is 5 away, so its 25 fails a minimum of 25 and passes 24.9; one at x 410 fails
// a range of 10 and passes 10.01. A target on the point itself, at 0, fails even a minimum of 0.
// Neutral objects don't count here, and health -1 rules an object out while health 0 does not.
TEST(LevelQueriesTest, FindNearestTargetKeepsBothBoundsExclusiveTiesTheEarlierAndSkipsTheUnsuitable)
{
    // From (400, 300) with the camera at (0, 0), so that the view holds x 0-800, y 0-600.
    const struct
    {
        const char* what;
        std::vector<Spec> objects;
        float range;
        float minimum;
        bool onScreenOnly;
        int excluded;
        int found;
        float distanceSquared;
    } cases[] = {
        {"the nearer of two", {{1, 410, 300}, {1, 400, 305}}, 50, 0, false, kNone, 1, 25},
        {"a tie keeps the earlier", {{1, 405, 300}, {1, 395, 300}}, 50, 0, false, kNone, 0, 25},
        {"a later tie does not replace",
         {{1, 410, 300}, {1, 403, 304}, {1, 397, 296}},
         50,
         0,
         false,
         kNone,
         1,
         25},
        {"on the range", {{1, 410, 300}}, 10, 0, false, kNone, kNone, 0},
        {"just inside the range", {{1, 410, 300}}, 10.01f, 0, false, kNone, 0, 100},
        {"on the minimum", {{1, 405, 300}}, 50, 25, false, kNone, kNone, 0},
        {"just past the minimum", {{1, 405, 300}}, 50, 24.9f, false, kNone, 0, 25},
        {"at the point itself", {{1, 400, 300}}, 50, 0, false, kNone, kNone, 0},
        {"past one inside the minimum", {{1, 401, 300}, {1, 410, 300}}, 50, 4, false, kNone, 1, 100},
        {"indestructible", {{1, 405, 300, 0, -1}}, 50, 0, false, kNone, kNone, 0},
        {"destroyed, not yet removed", {{1, 405, 300, 0, 0}}, 50, 0, false, kNone, 0, 25},
        {"of another team", {{0, 405, 300}, {2, 405, 300}}, 50, 0, false, kNone, kNone, 0},
        {"excluded", {{1, 405, 300}, {1, 410, 300}}, 50, 0, false, 0, 1, 100},
        {"in list 2", {{1, 405, 300, 0, 100, 2}}, 50, 0, false, kNone, kNone, 0},
        {"off screen when asked", {{1, 810, 300}}, 500, 0, true, kNone, kNone, 0},
        {"off screen when not asked", {{1, 810, 300}}, 500, 0, false, kNone, 0, 410 * 410},
        {"past one off screen to one on it",
         {{1, 800, 300}, {1, 799, 300}},
         500,
         0,
         true,
         kNone,
         1,
         399 * 399},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Bodies b(c.objects);
        // No squared distance is negative, so a -1 left here shows that the query did not write
        // it.
        float distanceSquared = -1.0f;
        CWorldObject* found = b.level.FindNearestTarget(1, Vec2{400, 300}, c.range, b.At(c.excluded),
                                                        &distanceSquared, c.minimum, c.onScreenOnly);
        EXPECT_EQ(b.IndexOf(found), c.found);
        // Written only when something was found.
        EXPECT_EQ(distanceSquared, c.found == kNone ? -1.0f : c.distanceSquared);
        // The out pointer may be null, and the answer must then be the same object.
        EXPECT_EQ(b.level.FindNearestTarget(1, Vec2{400, 300}, c.range, b.At(c.excluded), nullptr, c.minimum,
                                            c.onScreenOnly),
                  found)
            << "without an out value";
    }
}

// The camera is the view's top left corner and the view is 800 x 600, with its four edges outside.
// With the camera at (-100, 50) it spans x -100 to 700 and y 50 to 650, so (699.9, 649.9) is on
// screen and x 700 is not. The last two rows catch a camera that is ignored: (400, 300) would then
// be on screen.
TEST(LevelQueriesTest, OnScreenIsStrictlyInsideTheViewFromTheCamera)
{
    const struct
    {
        int32_t cameraX, cameraY;
        float x, y;
        bool onScreen;
    } cases[] = {
        {0, 0, 400, 300, true},          {0, 0, 0.5f, 0.5f, true},      {0, 0, 0, 300, false},
        {0, 0, 400, 0, false},           {0, 0, 799.9f, 300, true},     {0, 0, 800, 300, false},
        {0, 0, 400, 599.9f, true},       {0, 0, 400, 600, false},       {0, 0, -1, -1, false},
        {-100, 50, -99.5f, 50.5f, true}, {-100, 50, -100, 300, false},  {-100, 50, 699.9f, 649.9f, true},
        {-100, 50, 700, 300, false},     {-100, 50, 300, 50, false},    {-100, 50, 300, 650, false},
        {1000, 2000, 1400, 2300, true},  {1000, 2000, 400, 300, false},
    };
    for (const auto& c : cases)
    {
        Bodies b({{1, c.x, c.y}});
        b.level.m_cameraX = c.cameraX;
        b.level.m_cameraY = c.cameraY;
        EXPECT_EQ(b.level.IsOnScreen(b.bodies[0]), c.onScreen)
            << "camera " << c.cameraX << ", " << c.cameraY << " object " << c.x << ", " << c.y;
    }
}

// Overlap means that the centres are closer than the two radii together, 20 here. Squared that is
// 400: the offset (-12, 12) gives 288 and nudges, (12, 16) gives exactly 400 and does not. Team
// and indestructibility play no part, but list 2 is left out even with both centres in one place.
TEST(LevelQueriesTest, PushApartNudgesTheObjectOffEveryOtherOverlappingObjectOfListZeroWithoutHarm)
{
    // The pusher at (100, 100) with radius 10; each other object has radius 10, so that
    // they overlap closer than 20.
    const struct
    {
        const char* what;
        Spec spec;
        bool nudged;
    } others[] = {
        {"overlapping enemy", {1, 115, 100, 10}, true},
        {"overlapping own side", {0, 100, 85, 10}, true},
        {"overlapping indestructible", {2, 88, 112, 10, -1}, true},
        {"just touching", {1, 120, 100, 10}, false},
        {"touching diagonally", {1, 112, 116, 10}, false},
        {"far", {1, 400, 400, 10}, false},
        {"overlapping in list 2", {2, 100, 100, 10, 100, 2}, false},
    };
    // The pusher takes index 0, which moves others[i] to bodies[i + 1].
    std::vector<Spec> specs{{1, 100, 100, 10}};
    for (const auto& other : others)
        specs.push_back(other.spec);
    Bodies b(specs);
    b.level.PushApart(b.bodies[0]);
    // One nudge of the pusher per overlapping object, in list order, each from where that
    // object is; the others are left alone.
    const std::vector<Body::Hit>& hits = b.bodies[0]->m_hits;
    // Walks through the recorded hits apart from i, moving on only for an object that should
    // nudge, so the order of the nudges is checked as well.
    size_t next = 0;
    for (size_t i = 0; i < std::size(others); ++i)
    {
        SCOPED_TRACE(others[i].what);
        const Body& body = *b.bodies[i + 1];
        EXPECT_TRUE(body.m_hits.empty());
        EXPECT_EQ(body.m_health, others[i].spec.health);
        if (!others[i].nudged)
            continue;
        // An assert, because a missing nudge would make the reads below run past the end.
        ASSERT_LT(next, hits.size());
        EXPECT_EQ(hits[next].amount, 0);
        EXPECT_FLOAT_EQ(hits[next].force, 0.1f);
        // The contact point is where the nudging object is.
        EXPECT_EQ(hits[next].point.x, others[i].spec.x);
        EXPECT_EQ(hits[next].point.y, others[i].spec.y);
        ++next;
    }
    // Catches surplus nudges, such as the pusher being nudged off itself at distance 0.
    EXPECT_EQ(hits.size(), next);
    EXPECT_EQ(b.bodies[0]->m_health, 100);
}

// Without a ship the answer is 0, the same as for an object on the ship, so a caller can't tell
// the two apart by distance.
TEST(LevelQueriesTest, DistanceToThePlayersShipIsZeroWithoutOne)
{
    const struct
    {
        const char* what;
        bool ship;
        float shipX, shipY;
        float x, y;
        float distanceSquared;
    } cases[] = {
        {"no ship", false, 0, 0, 300, 400, 0},
        {"3-4-5", true, 100, 100, 103, 104, 25},
        {"behind and above", true, 100, 100, 97, 96, 25},
        {"on the ship", true, 100, 100, 100, 100, 0},
        {"far", true, 0, 0, 3000, 4000, 25000000},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Bodies b({{1, c.x, c.y}});
        if (c.ship)
        {
            // This body, with type, team and list 0, stands in the level as the player's ship; the
            // assert below confirms that the level takes it for that.
            auto* ship = new Body(0, 0, 0);
            ship->m_x = c.shipX;
            ship->m_y = c.shipY;
            b.level.AddObject(ship, false);
            ASSERT_EQ(b.level.GetPlayerShip(), ship);
        }
        EXPECT_FLOAT_EQ(b.level.DistanceSquaredToPlayer(b.bodies[0]), c.distanceSquared);
        EXPECT_FLOAT_EQ(b.level.DistanceToPlayer(b.bodies[0]), std::sqrt(c.distanceSquared));
        if (c.ship)
        {
            // The next query has to notice the removal: a remembered ship or distance would give
            // the old value instead of 0.
            b.level.RemoveObject(b.level.GetPlayerShip());
            EXPECT_EQ(b.level.DistanceSquaredToPlayer(b.bodies[0]), 0.0f) << "once the ship has gone";
        }
    }
}
} // namespace
