/*
 * Sends one HTTP request through curl and keeps the reply in memory. Open checks the method,
 * AddHeaders collects header lines, and Send builds a new curl handle, runs the transfer and
 * blocks until it ends. During the transfer curl calls OnHeader and OnBody, which feed m_reply;
 * Send then maps curl's result to an ending and lets the reply judge whether it was received. Read
 * and QueryRawHeaders work on what the latest Send stored.
 */
#include "platform/http/HttpRequest.h"

#include <algorithm>
#include <cstring>
#include <curl/curl.h>

namespace platform
{
namespace
{
// The raw header block is kept up to this size; the client keeps less.
constexpr size_t kMaxHeaderBytes = 256 * 1024;

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The header's name, lower case ("content-type" of "Content-Type: text/plain").
std::string HeaderName(const std::string& line)
{
    // Without a colon the whole line would be taken as the name; AddHeaders skips such lines
    // before asking.
    std::string name = line.substr(0, line.find(':'));
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
        name.pop_back();
    std::transform(name.begin(), name.end(), name.begin(), Lower);
    return name;
}

// The transfer library calls this while a transfer runs, also while it only waits;
// non-zero ends the transfer.
int EndWhenCancelled(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<const std::atomic<bool>*>(cancel)->load() ? 1 : 0;
}

// Frees the handle on every return path of Send. Creation can fail and leave it null, so it is
// tested before use.
struct CurlEasy
{
    CURL* handle = curl_easy_init();
    ~CurlEasy()
    {
        if (handle != nullptr)
            curl_easy_cleanup(handle);
    }
};

struct CurlUrl
{
    CURLU* handle = curl_url();
    ~CurlUrl()
    {
        if (handle != nullptr)
            curl_url_cleanup(handle);
    }
};

struct CurlHeaderList
{
    curl_slist* list = nullptr;
    ~CurlHeaderList() { curl_slist_free_all(list); }
    bool Add(const std::string& line)
    {
        // On failure curl_slist_append returns null and leaves the old list as it was. The result
        // goes into a second variable so that the old list is still there to be freed.
        curl_slist* grown = curl_slist_append(list, line.c_str());
        if (grown == nullptr)
            return false;
        list = grown;
        return true;
    }
};
} // namespace

HttpRequest::HttpRequest(const HttpConnection& connection, std::string method, std::string path)
    : m_connection(connection), m_method(std::move(method)), m_path(std::move(path)),
      m_reply(kMaxHeaderBytes, 0)
{
    // A path given as "status" is sent as "/status".
    if (m_path.empty() || m_path[0] != '/')
        m_path = "/" + m_path;
}

HttpRequest::~HttpRequest() = default;

std::unique_ptr<HttpRequest> HttpRequest::Open(const HttpConnection& connection, const std::string& method,
                                               const std::string& path, uint32_t& error)
{
    // The comparison is case-sensitive, so "get" is refused. On success error is left untouched.
    if (method != "GET" && method != "POST")
    {
        error = kHttpErrorNoTransfer;
        return nullptr;
    }
    return std::unique_ptr<HttpRequest>(new HttpRequest(connection, method, path));
}

void HttpRequest::AddHeaders(const std::string& lines, HeaderMode mode)
{
    size_t start = 0;
    while (start < lines.size())
    {
        size_t end = lines.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = lines.size();
        const std::string line = lines.substr(start, end - start);
        // Skips a whole run of CR and LF characters, so empty lines vanish: "A: 1", two line ends
        // and "B: 2" give two headers.
        start = lines.find_first_not_of("\r\n", end);
        if (start == std::string::npos)
            start = lines.size();
        if (line.find(':') == std::string::npos)
            continue;
        const std::string name = HeaderName(line);
        // Names are compared in lower case, so "content-type" matches "Content-Type". Since this
        // is the only place that adds lines, the list holds at most one line per name, and a
        // replaced line keeps its position.
        auto same = std::find_if(m_headers.begin(), m_headers.end(),
                                 [&](const std::string& have) { return HeaderName(have) == name; });
        if (same == m_headers.end())
            m_headers.push_back(line);
        else if (mode == HeaderMode::AddReplace)
            *same = line;
    }
}

// Static because curl takes a plain function pointer; self is the request set as
// CURLOPT_WRITEDATA. A short return makes the transfer end with CURLE_WRITE_ERROR, which Send
// reads as a stop from this side.
size_t HttpRequest::OnBody(char* data, size_t size, size_t count, void* self)
{
    auto* request = static_cast<HttpRequest*>(self);
    const size_t n = size * count;
    // Anything but n stops the transfer.
    return request->m_reply.AddBody(data, n) ? n : 0;
}

size_t HttpRequest::OnHeader(char* data, size_t size, size_t count, void* self)
{
    auto* request = static_cast<HttpRequest*>(self);
    // curl passes a length and no terminating zero, so the view is built from both. The full size
    // is returned even when the header block is cut, because reaching that bound must not end the
    // transfer.
    request->m_reply.AddHeaderLine(std::string_view(data, size * count));
    return size * count;
}

bool HttpRequest::Send(const std::string& body, uint32_t& error)
{
    // A new reply drops the headers, body and read position of an earlier Send and takes the body
    // limit as it is now, so SetBodyLimit must be called before Send to have an effect on it.
    m_reply = HttpReply(kMaxHeaderBytes, m_bodyLimit);

    CurlEasy easy;
    CurlUrl url;
    if (easy.handle == nullptr || url.handle == nullptr)
    {
        error = kHttpErrorNoTransfer;
        return false;
    }
    // The address from its parts, so that no host or path text can change the scheme or
    // add a user name; the path goes out as given (no dot segments resolved).
    const std::string port = std::to_string(m_connection.Port());
    if (curl_url_set(url.handle, CURLUPART_SCHEME, "http", 0) != CURLUE_OK ||
        curl_url_set(url.handle, CURLUPART_HOST, m_connection.Host().c_str(), 0) != CURLUE_OK ||
        curl_url_set(url.handle, CURLUPART_PORT, port.c_str(), 0) != CURLUE_OK ||
        curl_url_set(url.handle, CURLUPART_PATH, m_path.c_str(), 0) != CURLUE_OK)
    {
        error = kHttpErrorBadAddress;
        return false;
    }

    CurlHeaderList headers;
    // After one failed append the remaining ones are skipped and the test below reports it, so no
    // request goes out with some of its headers lacking.
    bool listMade = true;
    for (const std::string& line : m_headers)
        listMade = listMade && headers.Add(line);
    // HTTP/1.0 has no "100 Continue": the body follows the headers at once.
    listMade = listMade && headers.Add("Expect:");
    if (!listMade)
    {
        error = kHttpErrorNoTransfer;
        return false;
    }

    const HttpSession& session = m_connection.Session();
    CURL* h = easy.handle;
    // curl uses the URL handle and the header list in place without copying them, so both must
    // live until curl_easy_perform returns.
    curl_easy_setopt(h, CURLOPT_CURLU, url.handle);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(h, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L); // requests run on worker threads
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_USERAGENT, session.Agent().c_str());
    // curl_easy_setopt is variadic and reads a long for these options, so the casts are needed:
    // the compiler would not convert the uint32_t values by itself.
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(session.Timeouts().connectMs));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(session.Timeouts().totalMs));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.list);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &HttpRequest::OnBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &HttpRequest::OnHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, this);
    if (m_method == "POST")
    {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        // The explicit size lets a body with zero bytes go out whole instead of ending at the
        // first one. curl does not copy the body either; the caller's string outlives the blocking
        // call.
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.data());
    }
    else
    {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    }

    const std::atomic<bool>* cancel = session.CancelFlag();
    if (cancel != nullptr)
    {
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &EndWhenCancelled);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, cancel);
        // curl calls the progress function only when NOPROGRESS is off.
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    }

    const CURLcode result = curl_easy_perform(h);
    // Tested before the result, so a transfer that finished just as the flag was raised is still
    // reported as cancelled.
    if (cancel != nullptr && cancel->load())
    {
        // What arrived before the end is not a reply to rely on.
        error = kHttpErrorCancelled;
        return false;
    }
    // A write error alone does not make success: Received also requires that the body was cut and
    // the final header block was complete.
    const HttpReply::Ending ending = result == CURLE_OK            ? HttpReply::Ending::Complete
                                     : result == CURLE_WRITE_ERROR ? HttpReply::Ending::Stopped
                                                                   : HttpReply::Ending::BrokenOff;
    if (m_reply.Received(ending))
        return true;
    // curl's own code is passed on when it has one. A transfer that curl calls successful but that
    // brought no complete final header block gives kHttpErrorNoHeaders.
    error = result != CURLE_OK ? static_cast<uint32_t>(result) : kHttpErrorNoHeaders;
    return false;
}

bool HttpRequest::QueryRawHeaders(std::string& headers, size_t maxBytes, uint32_t& error) const
{
    if (!m_reply.Headers().HasStatusLine())
    {
        error = kHttpErrorNoHeaders;
        return false;
    }
    // The cut counts bytes, not lines, so a small maxBytes can end the text in the middle of a
    // header.
    headers = m_reply.Headers().Text().substr(0, maxBytes);
    return true;
}
} // namespace platform
