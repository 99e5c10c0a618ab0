#pragma once

#include "platform/http/HttpHeaderBlock.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace platform
{
// One reply as the transfer hands it over: header lines, then body bytes in pieces of
// any size, kept up to a bound. The body is bytes, not text: a zero byte is kept like
// any other. Whether the reply counts as received is decided from how the transfer
// ended: a reply broken off (a time limit, an early close, a length not reached) is a
// failure, and so is one without a final header block; a body that passed the bound
// was stopped on purpose and counts, cut to the bound.
class HttpReply
{
public:
    // How the transfer of the reply ended.
    enum class Ending
    {
        Complete,  // the transfer library reported the whole reply
        Stopped,   // this side stopped it: AddBody returned false
        BrokenOff, // anything else
    };

    HttpReply(size_t headerLimit, size_t bodyLimit);

    void AddHeaderLine(std::string_view line);
    // Keeps what fits under the bound; false once bytes beyond it arrived (the transfer
    // can stop: the rest would be thrown away).
    bool AddBody(const char* data, size_t n);
    bool Received(Ending ending) const;

    const HttpHeaderBlock& Headers() const { return m_headers; }
    const std::string& Body() const { return m_body; }
    bool BodyCut() const { return m_bodyCut; }

    // Takes up to n bytes of the body, in order; 0 at its end.
    size_t Read(void* buffer, size_t n);

private:
    size_t m_bodyLimit;
    HttpHeaderBlock m_headers;
    std::string m_body;
    size_t m_readAt = 0;
    bool m_bodyCut = false;
};
} // namespace platform
