/*
 * Stores a route as a singly linked list and saves it as a count followed by coordinate pairs.
 * Append keeps both end pointers right, and Load relies on it after Clear, so a saved route comes
 * back in the same order.
 */
#include "game/enemies/walkers/PathPointList.h"

#include "engine/core/GameFile.h"
#include "engine/core/GameLog.h"

#include <cmath>

CPathPointList::~CPathPointList()
{
    Clear();
}

SPathPoint* CPathPointList::Append(SPathPoint* after)
{
    auto* point = new SPathPoint();
    if (m_pFirst == nullptr)
    {
        m_pFirst = point;
        m_pLast = point;
    }
    else if (after != nullptr && after != m_pLast)
    {
        // The last pointer needs no change, because after is known not to be the last point. It
        // must belong to this list; an empty list ignores it.
        point->next = after->next;
        after->next = point;
    }
    else
    {
        m_pLast->next = point;
        m_pLast = point;
    }
    return point;
}

void CPathPointList::Clear()
{
    // Iteratively: a long route must not deepen the stack.
    while (m_pFirst != nullptr)
    {
        // The link has to be read before its point is deleted.
        SPathPoint* next = m_pFirst->next;
        delete m_pFirst;
        m_pFirst = next;
    }
    m_pLast = nullptr;
}

int32_t CPathPointList::Count() const
{
    int32_t count = 0;
    for (const SPathPoint* point = m_pFirst; point != nullptr; point = point->next)
        ++count;
    return count;
}

bool CPathPointList::Save(CGameFile* file) const
{
    if (!file->WriteU32(static_cast<uint32_t>(Count())))
        return false;
    for (const SPathPoint* point = m_pFirst; point != nullptr; point = point->next)
        if (!file->WriteF32(point->x) || !file->WriteF32(point->y))
            return false;
    return true;
}

bool CPathPointList::Load(CGameFile* file)
{
    Clear();
    uint32_t count = 0;
    if (!file->ReadU32(count))
    {
        LogLine("Path points: the point count is missing\n");
        return false;
    }
    // Checked before anything is allocated, so a damaged count cannot exhaust memory. The product
    // needs 64 bits: 536870912 points take 4294967296 bytes, which would wrap to 0 in 32.
    if (static_cast<int64_t>(count) * kPointBytes > file->BytesLeft())
    {
        LogLinef("Path points: %u points do not fit in the rest of the file\n", count);
        return false;
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        float x = 0.0f;
        float y = 0.0f;
        if (!file->ReadF32(x) || !file->ReadF32(y))
        {
            LogLinef("Path points: point %u of %u cannot be read\n", i, count);
            return false;
        }
        // A point that is no number could never be reached nor planned towards.
        if (!std::isfinite(x) || !std::isfinite(y))
        {
            LogLinef("Path points: point %u of %u is not a finite position\n", i, count);
            return false;
        }
        // Appended only once both coordinates are read and finite, so a failed load leaves no
        // half-filled point.
        SPathPoint* point = Append();
        point->x = x;
        point->y = y;
    }
    return true;
}
