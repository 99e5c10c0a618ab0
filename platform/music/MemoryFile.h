#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::music
{
// A read-only file over bytes held by someone else (an audio-pack record): the bytes
// are not copied and must outlive the file and everything reading from it. One
// thread reads a file at a time.
class MemoryFile
{
public:
    MemoryFile(const void* data, size_t size) : m_data(static_cast<const uint8_t*>(data)), m_size(size) {}

    // Copies min(size x count, bytes left) bytes and advances; returns the bytes copied.
    size_t Read(void* buffer, size_t size, size_t count);
    // origin is SEEK_SET (to min(offset, size), never before 0), SEEK_CUR (by offset,
    // kept within 0..size) or SEEK_END (to the size, whatever the offset). Returns 0,
    // or -1 for any other origin, which leaves the position alone.
    int Seek(int64_t offset, int origin);
    int64_t Tell() const { return static_cast<int64_t>(m_position); }

    const uint8_t* Data() const { return m_data; }
    size_t Size() const { return m_size; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_position = 0;
};
} // namespace platform::music
