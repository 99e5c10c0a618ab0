/*
 * Gathers a reply's headers and bounded body in memory, judges whether it counts as received and
 * hands the body out in order.
 */
#include "platform/http/HttpReply.h"

#include <algorithm>
#include <cstring>

namespace platform
{
HttpReply::HttpReply(size_t headerLimit, size_t bodyLimit) : m_bodyLimit(bodyLimit), m_headers(headerLimit) {}

void HttpReply::AddHeaderLine(std::string_view line)
{
    m_headers.AddLine(line);
}

bool HttpReply::AddBody(const char* data, size_t n)
{
    // With a limit of 10 and 8 bytes kept, room is 2: a piece of 5 adds 2 and returns false, while
    // a piece of exactly 2 still returns true.
    const size_t room = m_bodyLimit - std::min(m_bodyLimit, m_body.size());
    m_body.append(data, std::min(n, room));
    if (n > room)
        m_bodyCut = true;
    return !m_bodyCut;
}

bool HttpReply::Received(Ending ending) const
{
    if (!m_headers.Complete())
        return false;
    return ending == Ending::Complete || (ending == Ending::Stopped && m_bodyCut);
}

size_t HttpReply::Read(void* buffer, size_t n)
{
    const size_t count = std::min(n, m_body.size() - m_readAt);
    if (count > 0)
        std::memcpy(buffer, m_body.data() + m_readAt, count);
    m_readAt += count;
    return count;
}
} // namespace platform
