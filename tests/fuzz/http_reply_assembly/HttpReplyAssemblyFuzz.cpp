// Fuzz target for how a reply is put together from what the transfer hands over. The
// first byte says how the transfer ended, the next two the body's bound (little-endian);
// the rest is the reply: header lines up to the first empty line, then the body, handed
// over in pieces of changing sizes. The body kept is the start of what came, within the
// bound, zero bytes and all, and reads back whole in small pieces; a broken-off reply or
// one without a final header block is never received.
#include "platform/http/HttpReply.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    using Ending = platform::HttpReply::Ending;
    const Ending ending = data[0] % 3 == 0   ? Ending::Complete
                          : data[0] % 3 == 1 ? Ending::Stopped
                                             : Ending::BrokenOff;
    const size_t bodyLimit = static_cast<size_t>(data[1]) | static_cast<size_t>(data[2]) << 8;
    const std::string_view input(reinterpret_cast<const char*>(data) + 3, size - 3);

    platform::HttpReply reply(512, bodyLimit);
    size_t at = 0;
    while (at < input.size())
    {
        size_t end = input.find('\n', at);
        end = end == std::string_view::npos ? input.size() : end + 1;
        const std::string_view line = input.substr(at, end - at);
        reply.AddHeaderLine(line);
        at = end;
        if (line == "\r\n" || line == "\n")
            break;
    }

    const std::string_view body = input.substr(at);
    constexpr size_t kPieces[] = {1, 7, 64, 1000};
    bool goingOn = true;
    for (size_t offset = 0, piece = 0; offset < body.size() && goingOn; ++piece)
    {
        const size_t n = std::min(kPieces[piece % 4], body.size() - offset);
        goingOn = reply.AddBody(body.data() + offset, n);
        offset += n;
    }
    const std::string& kept = reply.Body();
    Check(kept.size() <= bodyLimit);
    Check(body.substr(0, kept.size()) == kept);
    Check(reply.BodyCut() == !goingOn);
    Check(reply.BodyCut() == (body.size() > bodyLimit));
    if (!reply.BodyCut())
        Check(kept.size() == body.size());

    const bool received = reply.Received(ending);
    Check(!received || reply.Headers().Complete());
    Check(received == (reply.Headers().Complete() &&
                       (ending == Ending::Complete || (ending == Ending::Stopped && reply.BodyCut()))));

    std::string readBack;
    char chunk[3];
    for (size_t n = reply.Read(chunk, sizeof chunk); n != 0; n = reply.Read(chunk, sizeof chunk))
        readBack.append(chunk, n);
    Check(readBack == kept);
    return 0;
}
