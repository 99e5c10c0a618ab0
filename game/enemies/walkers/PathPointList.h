#pragma once

#include <cstdint>

class CGameFile;

// One point of a route, in level pixels, and the point after it.
struct SPathPoint
{
    float x = 0.0f;
    float y = 0.0f;
    SPathPoint* next = nullptr;
};

// A route of points in order, singly linked; the list owns its points, which keep their
// addresses until they are cleared, so that a flyer can hold the point it flies to.
// Its record is u32 count, then count x (f32 x, f32 y), little-endian. Main thread only
// (a level file may load it on the loading thread before play).
class CPathPointList
{
public:
    // Bytes of one point in the record.
    static constexpr int64_t kPointBytes = 8;

    CPathPointList() = default;
    ~CPathPointList();
    CPathPointList(const CPathPointList&) = delete;
    CPathPointList& operator=(const CPathPointList&) = delete;

    // A new point at (0, 0), for the caller to fill: right after after when it is given
    // and not the last point, else at the end.
    SPathPoint* Append(SPathPoint* after = nullptr);
    // Deletes every point.
    void Clear();
    int32_t Count() const;
    bool IsEmpty() const { return m_pFirst == nullptr; }
    SPathPoint* First() const { return m_pFirst; }
    SPathPoint* Last() const { return m_pLast; }

    // The record; false at the first failed write.
    bool Save(CGameFile* file) const;
    // Clears, then reads the record. False, with a line in the log, at the first failed
    // read, a count larger than the bytes left in the file, or a point that is not a
    // finite number; the points read so far stay.
    bool Load(CGameFile* file);

private:
    SPathPoint* m_pFirst = nullptr;
    SPathPoint* m_pLast = nullptr;
};
