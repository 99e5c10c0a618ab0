/*
 * Serves reads and seeks from a block of memory, keeping the position within 0..size; Read relies
 * on that when it subtracts to find the bytes left.
 */
#include "platform/music/MemoryFile.h"

#include <cstdio>
#include <cstring>

namespace platform::music
{
size_t MemoryFile::Read(void* buffer, size_t size, size_t count)
{
    // Dividing keeps a huge count from overflowing the product. With 10 bytes left, 3 items of 4
    // exceed 10 / 4 = 2, so all 10 bytes are copied, a part item included.
    const size_t left = m_size - m_position;
    size_t wanted = left;
    if (size != 0 && count <= left / size)
        wanted = size * count;
    if (wanted > 0)
        std::memcpy(buffer, m_data + m_position, wanted);
    m_position += wanted;
    return wanted;
}

int MemoryFile::Seek(int64_t offset, int origin)
{
    switch (origin)
    {
    case SEEK_SET:
        if (offset <= 0)
            m_position = 0;
        else
            m_position = static_cast<uint64_t>(offset) > m_size ? m_size : static_cast<size_t>(offset);
        return 0;
    case SEEK_CUR:
        if (offset < 0)
        {
            const uint64_t back =
                static_cast<uint64_t>(-(offset + 1)) + 1; // safe for the most negative value
            m_position = back >= m_position ? 0 : m_position - static_cast<size_t>(back);
        }
        else
        {
            const uint64_t ahead = static_cast<uint64_t>(offset);
            // Compared with the bytes left, not added first, so the sum cannot wrap.
            m_position = ahead >= m_size - m_position ? m_size : m_position + static_cast<size_t>(ahead);
        }
        return 0;
    case SEEK_END:
        m_position = m_size;
        return 0;
    default:
        return -1;
    }
}
} // namespace platform::music
