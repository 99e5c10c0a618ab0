#include "game/enemies/walkers/GridPathTracer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

// A grid drawn as rows: '#' blocked, anything else free; 'S' marks the start and 'G'
// the goal when a case does not place them itself, 'X' a goal in a blocked cell.
struct SDrawnGrid
{
    std::vector<uint8_t> bytes;
    int32_t width = 0;
    int32_t height = 0;
    SGridCell start;
    SGridCell goal;

    bool IsFree(const SGridCell& c) const
    {
        return c.x >= 0 && c.y >= 0 && c.x < width && c.y < height &&
               bytes[static_cast<size_t>(c.y * width + c.x)] == 0;
    }
};

SDrawnGrid Draw(const std::vector<std::string>& rows)
{
    SDrawnGrid grid;
    grid.height = static_cast<int32_t>(rows.size());
    grid.width = static_cast<int32_t>(rows.front().size());
    for (int32_t y = 0; y < grid.height; ++y)
    {
        for (int32_t x = 0; x < grid.width; ++x)
        {
            const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
            grid.bytes.push_back(c == '#' || c == 'X' ? 1 : 0);
            if (c == 'S')
                grid.start = {x, y};
            if (c == 'G' || c == 'X')
                grid.goal = {x, y};
        }
    }
    return grid;
}

std::unique_ptr<CGridPathTracer> Trace(const SDrawnGrid& grid, SGridCell start, SGridCell goal)
{
    auto tracer = std::make_unique<CGridPathTracer>();
    tracer->Init(grid.bytes, grid.width, grid.height);
    tracer->m_start = start;
    tracer->m_goal = goal;
    tracer->FindPath();
    return tracer;
}

std::vector<SGridCell> RouteOf(const CGridPathTracer& tracer)
{
    return {tracer.m_cells, tracer.m_cells + tracer.m_count};
}

bool Reached(const CGridPathTracer& tracer)
{
    return tracer.m_count > 0 && tracer.m_cells[tracer.m_count - 1] == tracer.m_goal;
}

// What a flyer relies on: each step goes to one of the eight neighbours of the cell
// before it (the start before the first), onto a free cell, and never squeezes
// diagonally past a blocked corner.
void ExpectFlyable(const SDrawnGrid& grid, const CGridPathTracer& tracer)
{
    ASSERT_LE(tracer.m_count, CGridPathTracer::kMaxCells);
    SGridCell from = tracer.m_start;
    for (int32_t i = 0; i < tracer.m_count; ++i)
    {
        const SGridCell to = tracer.m_cells[i];
        EXPECT_TRUE(grid.IsFree(to)) << "cell " << i << " (" << to.x << ", " << to.y << ")";
        const int32_t dx = to.x - from.x;
        const int32_t dy = to.y - from.y;
        EXPECT_TRUE(std::abs(dx) <= 1 && std::abs(dy) <= 1 && (dx != 0 || dy != 0)) << "cell " << i;
        if (dx != 0 && dy != 0)
        {
            EXPECT_TRUE(grid.IsFree({from.x + dx, from.y}) && grid.IsFree({from.x, from.y + dy}))
                << "cell " << i << " cuts a corner";
        }
        from = to;
    }
}

class GridPathTracerTest : public testing::Test
{
protected:
    void SetUp() override { CGridPathTracer::ResetLastRetracedLength(); }
    void TearDown() override { CGridPathTracer::ResetLastRetracedLength(); }
};

TEST_F(GridPathTracerTest, OpenFieldWalkIsGreedyNotStraightAndSurvivesTidying)
{
    const SDrawnGrid grid = Draw({"S.....", "......", ".....G"});
    const auto tracer = Trace(grid, grid.start, grid.goal);

    const std::vector<SGridCell> expected = {{1, 1}, {2, 2}, {3, 2}, {4, 2}, {5, 2}};
    EXPECT_EQ(RouteOf(*tracer), expected);
    // The route's length is what every tracer now compares its own with.
    EXPECT_EQ(CGridPathTracer::LastRetracedLength(), 5);
}

TEST_F(GridPathTracerTest, ARouteAsLongAsTheLastRetracedOneSkipsTheRetrace)
{
    const SDrawnGrid grid = Draw({"......#", ".G#....", "##....#", ".#.....", "...S.##", "...#..#"});
    // The walk as stepped by hand: round the wall at (2, 1) and over the top. Its cell
    // (2, 2) touches the goal seven cells later, which is what the re-trace cuts.
    const std::vector<SGridCell> walk = {{2, 3}, {2, 2}, {3, 2}, {3, 1}, {3, 0}, {2, 0}, {1, 0}, {1, 1}};

    const auto retraced = Trace(grid, grid.start, grid.goal);
    EXPECT_TRUE(Reached(*retraced));
    EXPECT_NE(RouteOf(*retraced), walk);
    ExpectFlyable(grid, *retraced);

    // Any tracer's route of the walk's length (a straight run of eight cells here)
    // makes the next search keep its walk as it is.
    const SDrawnGrid strip = Draw({"S........", ".........", "........G"});
    EXPECT_EQ(Trace(strip, {0, 1}, {8, 1})->m_count, 8);
    EXPECT_EQ(CGridPathTracer::LastRetracedLength(), 8);
    EXPECT_EQ(RouteOf(*Trace(grid, grid.start, grid.goal)), walk);
}

TEST_F(GridPathTracerTest, DiagonalsNeverCutBetweenBlockedCells)
{
    struct SCase
    {
        const char* name;
        std::vector<std::string> rows;
        std::vector<SGridCell> expected;
    };
    const SCase cases[] = {
        {"one side blocked slides along the open side", {"S#", ".G"}, {{0, 1}, {1, 1}}},
        {"the other side blocked slides the other way", {"S.", "#G"}, {{1, 0}, {1, 1}}},
        {"both sides blocked is never taken", {"S#", "#G"}, {}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const SDrawnGrid grid = Draw(c.rows);
        const auto tracer = Trace(grid, grid.start, grid.goal);
        EXPECT_EQ(RouteOf(*tracer), c.expected);
    }
}

TEST_F(GridPathTracerTest, SmallGridsGiveFlyableRoutes)
{
    struct SCase
    {
        const char* name;
        std::vector<std::string> rows;
        bool reached;
    };
    const SCase cases[] = {
        {"a wall with a gap", {"S..#....", "...#...G", "........"}, true},
        {"a pocket facing the start is backed out of",
         {"............", "......###...", ".S......#.G.", "......###...", "............"},
         true},
        {"an island is flown round", {".........", ".S.###.G.", "...###...", "........."}, true},
        {"along the grid's edge", {"S..#...G", "...#....", "........"}, true},
        {"corner to corner", {"S.......", "........", "..##....", ".......G"}, true},
        {"a goal walled in is never reached", {"S.....", "...###", "...#G#", "...###"}, false},
        {"a goal in a blocked cell is never reached", {"S.....", "......", ".....X"}, false},
        {"a start boxed in goes nowhere", {".#....", "#S#...", ".#...G"}, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const SDrawnGrid grid = Draw(c.rows);
        const auto tracer = Trace(grid, grid.start, grid.goal);
        EXPECT_EQ(Reached(*tracer), c.reached);
        ExpectFlyable(grid, *tracer);
    }
}

TEST_F(GridPathTracerTest, StartEqualToGoalRunsOutItsStepsWithoutReachingIt)
{
    const SDrawnGrid grid = Draw({"....", ".S..", "...."});
    const auto tracer = Trace(grid, grid.start, grid.start);
    EXPECT_LE(tracer->m_count, CGridPathTracer::kMaxCells);
    for (const SGridCell& cell : RouteOf(*tracer))
        EXPECT_NE(cell, grid.start);
    ExpectFlyable(grid, *tracer);
}

TEST_F(GridPathTracerTest, BestCandidateAtExactlyTheUnavailableCostTurnsInstead)
{
    // From (5, 5) the diagonal (6, 6) lies at 142^2 + 213^2 = 65533 from (148, 219): the
    // walk turns twice and steps east. One cell farther the diagonal is taken. An
    // unavailable neighbour costs as much, so a walk this far out steps only where all
    // three candidates are open.
    std::vector<uint8_t> open(300 * 300, 0);
    struct SCase
    {
        SGridCell goal;
        SGridCell firstStep;
    };
    const SCase cases[] = {{{148, 219}, {6, 5}}, {{149, 219}, {6, 6}}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.goal.x);
        CGridPathTracer tracer;
        tracer.Init(open, 300, 300);
        tracer.m_start = {5, 5};
        tracer.m_goal = c.goal;
        tracer.FindPath();
        ASSERT_GT(tracer.m_count, 0);
        EXPECT_EQ(tracer.m_cells[0], c.firstStep);
        EXPECT_TRUE(Reached(tracer));
    }
}

TEST_F(GridPathTracerTest, RoutesLongerThanTheLimitStopAtItsLength)
{
    // An open strip: the walk steps east until the route is full.
    std::vector<uint8_t> strip(1201 * 3, 0);
    CGridPathTracer straight;
    straight.Init(strip, 1201, 3);
    straight.m_start = {0, 1};
    straight.m_goal = {1200, 1};
    straight.FindPath();
    ASSERT_EQ(straight.m_count, CGridPathTracer::kMaxCells);
    EXPECT_EQ(straight.m_cells[0], (SGridCell{1, 1}));
    EXPECT_EQ(straight.m_cells[999], (SGridCell{1000, 1}));

    // A serpentine whose only way is over 1200 cells long: the search gives up in time.
    std::vector<std::string> rows;
    for (int32_t row = 0; row < 41; ++row)
    {
        std::string line(60, '.');
        if (row % 2 == 1)
        {
            line.assign(60, '#');
            line[row % 4 == 1 ? 59 : 0] = '.';
        }
        rows.push_back(line);
    }
    const SDrawnGrid serpentine = Draw(rows);
    const auto tracer = Trace(serpentine, {0, 0}, {0, 40});
    EXPECT_FALSE(Reached(*tracer));
    EXPECT_LE(tracer->m_count, CGridPathTracer::kMaxCells);
    ExpectFlyable(serpentine, *tracer);
}

TEST_F(GridPathTracerTest, StartsOutsideTheGridNeverMarkOutsideIt)
{
    const SDrawnGrid grid = Draw({"....", "....", "...G"});
    struct SCase
    {
        const char* name;
        SGridCell start;
        SGridCell goal;
        bool reached;
    };
    const SCase cases[] = {
        {"just off the left edge", {-1, 0}, {3, 2}, true},
        {"just below the bottom edge", {2, 3}, {3, 0}, true},
        {"far off, every neighbour outside", {-5, -5}, {3, 2}, false},
        {"at the ends of the int range", {INT32_MIN, INT32_MAX}, {INT32_MAX, INT32_MIN}, false},
        {"a goal at the ends of the int range", {0, 0}, {INT32_MAX, INT32_MAX}, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto tracer = Trace(grid, c.start, c.goal);
        EXPECT_EQ(Reached(*tracer), c.reached);
        ExpectFlyable(grid, *tracer);
        EXPECT_EQ(tracer->m_visited.size(), grid.bytes.size());
        EXPECT_EQ(tracer->m_grid, grid.bytes);
    }
}

TEST_F(GridPathTracerTest, SizesThatDoNotFitTheBytesLeaveAnEmptyGrid)
{
    const std::vector<uint8_t> bytes(16, 0);
    struct SCase
    {
        const char* name;
        int32_t width;
        int32_t height;
    };
    const SCase cases[] = {
        {"zero width", 0, 4},
        {"zero height", 4, 0},
        {"negative width", -4, -4},
        {"more cells than bytes", 5, 4},
        {"a product past 32 bits", INT32_MAX, INT32_MAX},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGridPathTracer tracer;
        tracer.Init(bytes, c.width, c.height);
        EXPECT_EQ(tracer.m_width, 0);
        EXPECT_EQ(tracer.m_height, 0);
        EXPECT_TRUE(tracer.m_visited.empty());
        tracer.m_start = {1, 1};
        tracer.m_goal = {3, 3};
        tracer.FindPath();
        EXPECT_EQ(tracer.m_count, 0);
    }
}

// Seeded grids of scattered walls: whatever the walk and its tidying do, the route
// stays inside the limit and on free cells, and a reached goal is reached by steps a
// flyer can take.
TEST_F(GridPathTracerTest, ScatteredWallsGiveBoundedFlyableRoutes)
{
    uint32_t state = 12345;
    auto next = [&state]()
    {
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0x7fff;
    };
    for (int32_t round = 0; round < 300; ++round)
    {
        SCOPED_TRACE(round);
        SDrawnGrid grid;
        grid.width = 4 + static_cast<int32_t>(next() % 60);
        grid.height = 4 + static_cast<int32_t>(next() % 40);
        const uint32_t density = 10 + next() % 30;
        for (int32_t i = 0; i < grid.width * grid.height; ++i)
            grid.bytes.push_back(next() % 100 < density ? 1 : 0);
        const SGridCell start{static_cast<int32_t>(next() % grid.width),
                              static_cast<int32_t>(next() % grid.height)};
        const SGridCell goal{static_cast<int32_t>(next() % grid.width),
                             static_cast<int32_t>(next() % grid.height)};
        grid.bytes[static_cast<size_t>(start.y * grid.width + start.x)] = 0;
        const auto tracer = Trace(grid, start, goal);
        ASSERT_LE(tracer->m_count, CGridPathTracer::kMaxCells);
        for (const SGridCell& cell : RouteOf(*tracer))
            EXPECT_TRUE(grid.IsFree(cell));
        if (Reached(*tracer))
            ExpectFlyable(grid, *tracer);
    }
}

} // namespace
