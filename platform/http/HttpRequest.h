#pragma once

#include "platform/http/HttpReply.h"
#include "platform/http/HttpSession.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform
{
// One HTTP/1.0 request on a connection, sent synchronously: the request line, Host,
// User-Agent (the session's agent), the headers added here and the body exactly as
// given, byte for byte. Redirects are not followed (a 3xx reply is the reply), the
// status code is not judged, and the proxy of the http_proxy / no_proxy environment is
// used as the transfer library does. The connection (and its session) must outlive the
// request. One thread uses a request at a time; different requests may run on
// different threads at once.
class HttpRequest
{
public:
    enum class HeaderMode
    {
        AddReplace, // replaces a header of the same name already added
        AddIfNew    // added only when no header of the same name is there yet
    };

    // method is "GET" or "POST"; an empty path is sent as "/". Touches no network.
    static std::unique_ptr<HttpRequest> Open(const HttpConnection& connection, const std::string& method,
                                             const std::string& path, uint32_t& error);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Adds header lines ("Name: value", CR LF line ends allowed; several lines at once
    // are taken one by one).
    void AddHeaders(const std::string& lines, HeaderMode mode);

    // The most body bytes kept; the rest of a longer reply is not read (the reply counts
    // as received, cut). Default: no more than 1 MB.
    void SetBodyLimit(size_t bytes) { m_bodyLimit = bytes; }

    // Connects, sends the request (a POST sends body, a GET sends none) and receives the
    // reply within the session's time limits. True when the whole reply arrived (or its
    // body passed the limit and was cut there); false with error set when the server
    // cannot be reached, refuses, does not answer in time, answers with no HTTP reply or
    // breaks the reply off (a time limit, an early close): what came of a broken reply is
    // not handed out as if it were whole.
    bool Send(const std::string& body, uint32_t& error);

    // Takes up to n bytes of the received body, in order; 0 at its end. Zero bytes are
    // body bytes like any other.
    size_t Read(void* buffer, size_t n) { return m_reply.Read(buffer, n); }

    // The raw headers of the reply (status line and header lines, each ended with CR LF,
    // then an empty line), at most maxBytes. False before a reply has arrived.
    bool QueryRawHeaders(std::string& headers, size_t maxBytes, uint32_t& error) const;

private:
    HttpRequest(const HttpConnection& connection, std::string method, std::string path);

    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);

    const HttpConnection& m_connection;
    std::string m_method;
    std::string m_path;
    std::vector<std::string> m_headers;
    size_t m_bodyLimit = 1024 * 1024;
    HttpReply m_reply;
};
} // namespace platform
