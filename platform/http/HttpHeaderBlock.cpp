/*
 * Parses HTTP status lines and collects the header lines of a reply into one bounded text. Each
 * line goes through AddLine, which uses the stored status and the ended flag to decide whether it
 * starts a block, belongs to the current one or is dropped; Append then stores it if it fits.
 */
#include "platform/http/HttpHeaderBlock.h"

namespace platform
{
namespace
{
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view WithoutLineEnd(std::string_view line)
{
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}
} // namespace

bool ParseHttpStatusLine(std::string_view line, int& code)
{
    line = WithoutLineEnd(line);
    if (line.substr(0, 5) != "HTTP/")
        return false;
    size_t at = 5;
    // The version: digits, optionally "." and digits ("1.0", "1.1", "2").
    const size_t majorStart = at;
    while (at < line.size() && IsDigit(line[at]))
        ++at;
    if (at == majorStart)
        return false;
    if (at < line.size() && line[at] == '.')
    {
        const size_t minorStart = ++at;
        while (at < line.size() && IsDigit(line[at]))
            ++at;
        if (at == minorStart)
            return false;
    }
    if (at >= line.size() || line[at] != ' ')
        return false;
    while (at < line.size() && line[at] == ' ')
        ++at;
    if (line.size() - at < 3 || !IsDigit(line[at]) || !IsDigit(line[at + 1]) || !IsDigit(line[at + 2]))
        return false;
    // The code is exactly three digits, then a space or the end: "200" and "200 OK" pass, "2000"
    // does not.
    if (line.size() - at > 3 && line[at + 3] != ' ')
        return false;
    const int value = (line[at] - '0') * 100 + (line[at + 1] - '0') * 10 + (line[at + 2] - '0');
    if (value < 100)
        return false;
    code = value;
    return true;
}

void HttpHeaderBlock::Append(std::string_view line)
{
    // The 2 counts the CR LF added below. Once one line is left out, shorter later lines stay out
    // too, so the text has no gap in the middle.
    if (m_cut || m_text.size() + line.size() + 2 > m_maxBytes)
    {
        m_cut = true;
        return;
    }
    m_text.append(line);
    m_text.append("\r\n");
}

void HttpHeaderBlock::AddLine(std::string_view line)
{
    line = WithoutLineEnd(line);
    int code = 0;
    if ((m_status == 0 || m_ended) && ParseHttpStatusLine(line, code))
    {
        // Only an interim block may be replaced: after 100 and its empty line, a 200 line restarts
        // the text.
        if (m_status != 0 && !(m_status >= 100 && m_status < 200))
            return; // a status line after the final block: not ours to keep
        m_text.clear();
        m_cut = false;
        m_ended = false;
        m_status = code;
        Append(line);
        return;
    }
    if (m_status == 0 || m_ended)
        return;
    // Set apart from Append, so the block counts as ended even when the empty line no longer fits.
    if (line.empty())
        m_ended = true;
    Append(line);
}
} // namespace platform
