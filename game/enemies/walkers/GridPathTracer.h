#pragma once

#include <cstdint>
#include <span>
#include <vector>

// A cell of the level's grid of 64 x 64-pixel cells: x to the right, y downwards.
struct SGridCell
{
    int32_t x = 0;
    int32_t y = 0;

    bool operator==(const SGridCell&) const = default;
};

// The route finder of the path-following enemies over the level's blocked-cell grid.
// It is deliberately not a shortest-path search: it walks greedily towards the goal
// over the eight neighbours of a cell, turns along obstacles, backs out of dead ends
// and then tidies the walk (a detour re-traced, loops cut, shortcuts taken), so that
// the enemies fly the routes the game's levels were tuned for.
//
// Use: Init once with the level's grid, then for each route set m_start and m_goal and
// call FindPath; the route is m_cells[0 .. m_count), first step first, without the
// start cell. Any start or goal is accepted, inside the grid or not: cells outside the
// grid are never entered and never marked. Main thread only (see LastRetracedLength).
class CGridPathTracer
{
public:
    static constexpr int32_t kMaxCells = 1000;

    CGridPathTracer();
    virtual ~CGridPathTracer() = default;

    // Copies the grid (non-zero = blocked; the byte of (x, y) at y x width + x). A size
    // that is not positive, or larger than the bytes given, leaves the tracer with an
    // empty grid, on which every cell is outside and no search takes a step.
    void Init(std::span<const uint8_t> grid, int32_t width, int32_t height);
    // Replaces m_cells / m_count with a route from m_start towards m_goal; at most
    // kMaxCells cells, which end at the goal only when it was reached.
    void FindPath();

    // The length of the last route whose detour was re-traced, shared by every tracer:
    // a route of the same length as the previous one skips the re-trace, so one
    // enemy's search changes how the next one's is tidied.
    static int32_t LastRetracedLength();
    // Back to the program's starting value (0), for tests that need a known state.
    static void ResetLastRetracedLength();

    std::vector<uint8_t> m_grid;
    // Dead-end marks of the current search: 1 = do not enter.
    std::vector<uint8_t> m_visited;
    int32_t m_width = 0;
    int32_t m_height = 0;
    uint8_t m_allocated = 0;
    // Off in the tracer that re-traces a detour, so that re-tracing never nests.
    uint8_t m_retraceEnabled = 1;
    // 1 or more removes loops, 2 or more also takes shortcuts.
    int32_t m_tidyLevel = 2;
    SGridCell m_cells[kMaxCells] = {};
    int32_t m_count = 0;
    SGridCell m_start;
    SGridCell m_goal;

private:
    // Neighbours are worked out in 64 bits so that a start far outside the grid (a
    // follower knocked off the map) has neighbours without overflowing.
    struct SWideCell
    {
        int64_t x = 0;
        int64_t y = 0;
    };

    bool IsInGrid(const SWideCell& cell) const;
    bool IsBlocked(const SWideCell& cell) const;
    bool IsTaken(const SWideCell& cell) const;
    bool IsClosed(const SWideCell& cell) const;
    bool IsBlockedOrTaken(const SWideCell& cell) const { return IsBlocked(cell) || IsTaken(cell); }
    int32_t IndexInPath(const SWideCell& cell) const;

    void Walk();
    void Retrace();
    void RemoveLoops();
    void TakeShortcuts();
    void Erase(int32_t first, int32_t count);
};
