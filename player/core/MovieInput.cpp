#include "player/core/MovieInput.h"

#include <algorithm>
#include <cstring>

CMovieFileInput::~CMovieFileInput()
{
    Close();
}

bool CMovieFileInput::Open(const char* path)
{
    Close();
    m_file = std::fopen(path, "rbe");
    return m_file != nullptr;
}

void CMovieFileInput::Close()
{
    if (m_file != nullptr)
        std::fclose(m_file);
    m_file = nullptr;
}

size_t CMovieFileInput::Read(void* buffer, size_t size)
{
    if (m_file == nullptr)
        return 0;
    return std::fread(buffer, 1, size, m_file);
}

bool CMovieFileInput::AtEnd() const
{
    // A read error counts as the end too: nothing more will come (a folder opens as a file here).
    return m_file == nullptr || std::feof(m_file) != 0 || std::ferror(m_file) != 0;
}

size_t CMovieMemoryInput::Read(void* buffer, size_t size)
{
    const size_t n = std::min(size, m_size - m_position);
    if (n > 0)
        std::memcpy(buffer, m_data + m_position, n);
    m_position += n;
    if (n < size)
        m_atEnd = true;
    return n;
}
