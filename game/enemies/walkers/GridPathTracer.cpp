#include "game/enemies/walkers/GridPathTracer.h"

#include <algorithm>
#include <memory>

namespace
{

int32_t g_lastRetracedLength = 0;

// The cost of a neighbour that may not be entered. The walk compares the best cost
// with it for equality, so a neighbour whose squared distance to the goal is exactly
// this value counts as unavailable too, and one farther away does not.
constexpr double kUnavailable = 65533.0;

// Directions 0..7 counter-clockwise from east; odd ones are the diagonals.
constexpr int32_t kStepX[8] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int32_t kStepY[8] = {0, -1, -1, -1, 0, 1, 1, 1};

int32_t Wrap(int32_t dir)
{
    return ((dir % 8) + 8) % 8;
}

bool IsDiagonal(int32_t dir)
{
    return Wrap(dir) % 2 == 1;
}

// 8 for equal cells, which the step tables read as 0.
template <typename A, typename B> int32_t DirectionTo(const A& from, const B& to)
{
    if (from.x < to.x)
        return from.y < to.y ? 7 : from.y > to.y ? 1 : 0;
    if (from.x > to.x)
        return from.y < to.y ? 5 : from.y > to.y ? 3 : 4;
    return from.y < to.y ? 6 : from.y > to.y ? 2 : 8;
}

bool IsOrthogonalNeighbour(const SGridCell& a, const SGridCell& b)
{
    const int64_t dx = static_cast<int64_t>(a.x) - b.x;
    const int64_t dy = static_cast<int64_t>(a.y) - b.y;
    return (dx == 0 && (dy == 1 || dy == -1)) || (dy == 0 && (dx == 1 || dx == -1));
}

} // namespace

CGridPathTracer::CGridPathTracer() = default;

int32_t CGridPathTracer::LastRetracedLength()
{
    return g_lastRetracedLength;
}

void CGridPathTracer::ResetLastRetracedLength()
{
    g_lastRetracedLength = 0;
}

void CGridPathTracer::Init(std::span<const uint8_t> grid, int32_t width, int32_t height)
{
    const bool fits = width > 0 && height > 0 &&
                      static_cast<uint64_t>(width) * static_cast<uint64_t>(height) <= grid.size();
    m_width = fits ? width : 0;
    m_height = fits ? height : 0;
    const size_t size = static_cast<size_t>(m_width) * static_cast<size_t>(m_height);
    m_grid.assign(grid.begin(), grid.begin() + static_cast<std::ptrdiff_t>(size));
    m_visited.assign(size, 0);
    m_allocated = 1;
}

bool CGridPathTracer::IsInGrid(const SWideCell& cell) const
{
    return cell.x >= 0 && cell.y >= 0 && cell.x < m_width && cell.y < m_height;
}

bool CGridPathTracer::IsBlocked(const SWideCell& cell) const
{
    return !IsInGrid(cell) || m_grid[static_cast<size_t>(cell.y * m_width + cell.x)] != 0;
}

int32_t CGridPathTracer::IndexInPath(const SWideCell& cell) const
{
    for (int32_t i = 0; i < m_count; ++i)
        if (m_cells[i].x == cell.x && m_cells[i].y == cell.y)
            return i;
    return -1;
}

bool CGridPathTracer::IsTaken(const SWideCell& cell) const
{
    return !IsInGrid(cell) || (cell.x == m_start.x && cell.y == m_start.y) || IndexInPath(cell) >= 0;
}

bool CGridPathTracer::IsClosed(const SWideCell& cell) const
{
    return IsTaken(cell) || m_visited[static_cast<size_t>(cell.y * m_width + cell.x)] != 0 ||
           m_grid[static_cast<size_t>(cell.y * m_width + cell.x)] != 0;
}

void CGridPathTracer::FindPath()
{
    std::fill(m_visited.begin(), m_visited.end(), 0);
    m_count = 0;
    Walk();
    if (m_retraceEnabled && m_count != g_lastRetracedLength)
    {
        Retrace();
        g_lastRetracedLength = m_count;
    }
    if (m_tidyLevel >= 1)
        RemoveLoops();
    if (m_tidyLevel >= 2)
        TakeShortcuts();
}

void CGridPathTracer::Walk()
{
    auto step = [](const SWideCell& from, int32_t dir) {
        return SWideCell{from.x + kStepX[Wrap(dir)], from.y + kStepY[Wrap(dir)]};
    };

    SWideCell current{m_start.x, m_start.y};
    int32_t dir = DirectionTo(m_start, m_goal);
    int32_t blockedCount = 0;
    bool backedUp = false;
    for (int32_t repetition = 0; repetition < kMaxCells && m_count < kMaxCells; ++repetition)
    {
        if (dir > 7)
            dir -= 8;
        else if (dir < 0)
            dir += 8;

        double bestCost = kUnavailable;
        int32_t bestDir = dir;
        bool first = true;
        for (int32_t d = dir - 1; d <= dir + 1; ++d)
        {
            const SWideCell n = step(current, d);
            double cost = kUnavailable;
            const bool cornerShut = IsDiagonal(d) && IsBlockedOrTaken(step(current, d + 1)) &&
                                    IsBlockedOrTaken(step(current, d - 1));
            if (!IsClosed(n) && !cornerShut)
            {
                const double dx = static_cast<double>(m_goal.x) - static_cast<double>(n.x);
                const double dy = static_cast<double>(m_goal.y) - static_cast<double>(n.y);
                cost = dx * dx + dy * dy;
            }
            if (first || cost < bestCost)
            {
                bestCost = cost;
                bestDir = d;
                first = false;
            }
        }

        if (bestCost != kUnavailable)
        {
            dir = bestDir;
            int32_t stepDir = dir;
            if (IsDiagonal(dir))
            {
                // A diagonal with one side shut slides along the open side instead.
                if (IsBlockedOrTaken(step(current, dir + 1)))
                    stepDir = dir - 1;
                else if (IsBlockedOrTaken(step(current, dir - 1)))
                    stepDir = dir + 1;
            }
            const SWideCell next = step(current, stepDir);
            // Every cell stepped to is inside the grid: a closed one is never chosen,
            // and the side a diagonal slides to is the one that is not shut.
            m_cells[m_count++] = SGridCell{static_cast<int32_t>(next.x), static_cast<int32_t>(next.y)};
            if (m_count >= kMaxCells || (next.x == m_goal.x && next.y == m_goal.y))
                return;
            current = next;
            backedUp = false;
            continue;
        }

        if (blockedCount < 8)
        {
            if (blockedCount == 4)
            {
                dir += 2;
                blockedCount = 6;
            }
            else
            {
                dir += 1;
                blockedCount += 1;
            }
            continue;
        }

        blockedCount = 0;
        // The start may lie outside the grid; it has no mark to set there.
        if (IsInGrid(current))
            m_visited[static_cast<size_t>(current.y * m_width + current.x)] = 1;
        if (m_count > 0)
            --m_count;
        current = m_count > 0 ? SWideCell{m_cells[m_count - 1].x, m_cells[m_count - 1].y}
                              : SWideCell{m_start.x, m_start.y};
        if (m_count == 0)
            dir += 1;
        else if (backedUp)
            dir = DirectionTo(current, m_goal);
        backedUp = true;
    }
}

void CGridPathTracer::Retrace()
{
    auto touchesFarCell = [this](int32_t i)
    {
        for (int32_t dir = 0; dir < 8; ++dir)
        {
            const SWideCell n{static_cast<int64_t>(m_cells[i].x) + kStepX[dir],
                              static_cast<int64_t>(m_cells[i].y) + kStepY[dir]};
            const int32_t j = IndexInPath(n);
            if (j >= 0 && (j > i + 2 || j < i - 2))
                return true;
        }
        return false;
    };

    int32_t first = -1;
    for (int32_t i = 0; i < m_count && first < 0; ++i)
        if (touchesFarCell(i))
            first = i;
    if (first < 0)
        return;
    int32_t last = -1;
    for (int32_t k = m_count - 1; k >= first && last < 0; --k)
        if (touchesFarCell(k))
            last = k;
    // The walk's cells are all different, so the partner of the first such cell lies
    // more than two steps later and qualifies itself: last is at least first + 3.
    if (last - first - 2 < 1)
        return;

    Erase(first + 1, last - first - 2);
    auto fresh = std::make_unique<CGridPathTracer>();
    fresh->Init(m_grid, m_width, m_height);
    fresh->m_retraceEnabled = 0;
    fresh->m_start = m_cells[first];
    fresh->m_goal = m_cells[first + 1];
    fresh->FindPath();

    // The detour ends at the goal it was given, which is already the next cell. A detour
    // that would make the route longer than it can be cuts the route's end off.
    const int32_t head = first + 1;
    const int32_t detour = std::max(fresh->m_count - 1, 0);
    const int32_t inserted = std::min(detour, kMaxCells - head);
    const int32_t kept = std::min(m_count - head, kMaxCells - head - inserted);
    std::copy_backward(m_cells + head, m_cells + head + kept, m_cells + head + inserted + kept);
    std::copy(fresh->m_cells, fresh->m_cells + inserted, m_cells + head);
    m_count = head + inserted + kept;
}

void CGridPathTracer::RemoveLoops()
{
    for (int32_t i = 0; i < m_count; ++i)
    {
        for (int32_t j = i + 1; j < m_count; ++j)
        {
            if (m_cells[j] == m_cells[i])
            {
                Erase(i, j - i);
                j = i;
            }
        }
    }
    // A route that comes back through its start cell begins there again: what led up
    // to it is a loop, and the start itself is never part of a route.
    for (int32_t i = m_count - 1; i >= 0; --i)
    {
        if (m_cells[i] == m_start)
        {
            Erase(0, i + 1);
            break;
        }
    }
}

void CGridPathTracer::TakeShortcuts()
{
    for (int32_t k = m_count - 1; k >= 0; --k)
    {
        if (IsOrthogonalNeighbour(m_cells[k], m_start))
        {
            Erase(0, k);
            break;
        }
    }
    for (int32_t i = 0; i < m_count; ++i)
    {
        for (int32_t j = m_count - 1; j >= i + 2; --j)
        {
            if (IsOrthogonalNeighbour(m_cells[j], m_cells[i]))
            {
                Erase(i + 1, j - i - 1);
                --i; // the shortened route is examined again from the same cell
                break;
            }
        }
    }
}

void CGridPathTracer::Erase(int32_t first, int32_t count)
{
    if (count <= 0)
        return;
    std::copy(m_cells + first + count, m_cells + m_count, m_cells + first);
    m_count -= count;
}
