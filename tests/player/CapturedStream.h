/*
 * Wraps a temporary file that code under test can write to through File() and whose whole content
 * Text() returns.
 */
#pragma once

#include <cstdio>
#include <string>

namespace playertest
{
// A FILE* whose bytes can be read back, for the texts the player writes.
class CapturedStream
{
public:
    CapturedStream() : m_file(std::tmpfile()) {}
    ~CapturedStream()
    {
        if (m_file != nullptr)
            std::fclose(m_file);
    }
    // A copy would close the same FILE a second time.
    CapturedStream(const CapturedStream&) = delete;
    CapturedStream& operator=(const CapturedStream&) = delete;

    std::FILE* File() const { return m_file; }
    std::string Text() const
    {
        std::fflush(m_file);
        const long end = std::ftell(m_file);
        std::string text(static_cast<size_t>(end > 0 ? end : 0), '\0');
        std::rewind(m_file);
        const size_t n = std::fread(text.data(), 1, text.size(), m_file);
        text.resize(n);
        // Back to the end, so that later writes append and the next ftell gives the full size.
        std::fseek(m_file, 0, SEEK_END);
        return text;
    }

private:
    std::FILE* m_file;
};
} // namespace playertest
