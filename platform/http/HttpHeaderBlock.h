#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform
{
// Reads the status code from an HTTP status line ("HTTP/1.1 404 Not Found", with or
// without its line end). False when the line is not one.
bool ParseHttpStatusLine(std::string_view line, int& code);

// The raw header block of the final response, built from header lines as they arrive:
// the status line and every header line, each ended with CR LF whatever line end the
// server used, then the empty line that closes the block. An interim (1xx) block is
// dropped when the next status line comes; lines before the first status line and after
// the final block (trailers) are ignored. The text is kept within maxBytes: a line that
// would not fit and every line after it are left out.
class HttpHeaderBlock
{
public:
    explicit HttpHeaderBlock(size_t maxBytes) : m_maxBytes(maxBytes) {}

    // One line as received, with or without its line end.
    void AddLine(std::string_view line);

    bool HasStatusLine() const { return m_status != 0; }
    // True once the empty line ending a final (status 200 and up, or below 100) block arrived.
    bool Complete() const { return m_ended && (m_status >= 200 || m_status < 100); }
    int StatusCode() const { return m_status; }
    bool WasCut() const { return m_cut; }
    const std::string& Text() const { return m_text; }

private:
    void Append(std::string_view line);

    size_t m_maxBytes;
    std::string m_text;
    int m_status = 0;
    bool m_ended = false;
    bool m_cut = false;
};
} // namespace platform
