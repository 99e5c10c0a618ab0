/*
 * Carries out one HTTP exchange per Request: the URL is split, a session, a connection and a
 * request are opened in that order, a GET or a form post is sent, and the answer is collected in
 * fixed member buffers. Each handle is opened from the one before it, and Close drops them in
 * reverse. The steps share m_lastError for the failure code. Form fields are added beforehand and
 * stay for later requests until ClearFields.
 */
#include "engine/net/HttpClient.h"

#include "engine/core/GameFile.h"
#include "platform/http/MimeTypes.h"

#include <algorithm>
#include <cstring>

namespace
{
// The leading dashes belong to the boundary itself: the header names it as it stands, and each
// delimiter in the body puts two more in front.
const char kBoundary[] = "--MULTI-PARTS-FORM-DATA-BOUNDARY";
constexpr size_t kChunkSize = 1024;
constexpr size_t kContentTypeSize = 1024;
} // namespace

CHttpClient::CHttpClient()
{
    // Both buffers read as empty text before the first response.
    m_body[0] = '\0';
    m_headers[0] = '\0';
}

CHttpClient::~CHttpClient()
{
    Close();
}

void CHttpClient::AddField(const char* name, const char* value, int isFile)
{
    // For a file, value is its path. The file is opened only when the body is built, so it has to
    // be there when the request is made, not when the field is added.
    m_fields.push_back(CHttpFormField{name, value, isFile != 0 ? kFileField : kTextField});
}

void CHttpClient::ClearFields()
{
    m_fields.clear();
}

bool CHttpClient::Request(const char* url, int method, const char* agent)
{
    // Reset before anything can fail, so an early return does not leave the size of the previous
    // response.
    m_bodySize = 0;
    CUrlParts parts;
    if (!SplitUrl(url, parts))
        return false;
    if (!Connect(parts.host.c_str(), agent, parts.port, nullptr, nullptr))
        return false;
    const bool sent = SendRequest(parts.path.c_str(), method);
    const bool read = sent && ReadResponse(m_headers, kBufferSize, m_body, kBufferSize);
    // ReadResponse sets the size before it checks the headers, so a failure after that point has
    // to take it back.
    if (!read)
        m_bodySize = 0;
    // Runs on success and failure alike; the response stays readable because it lies in the
    // client's own buffers.
    Close();
    return sent && read;
}

void CHttpClient::Close()
{
    // The request was opened on the connection and the connection on the session, so they go in
    // that order.
    m_request.reset();
    m_connection.reset();
    m_session.reset();
}

bool CHttpClient::SplitUrl(const char* url, CUrlParts& parts)
{
    const std::string text = url != nullptr ? url : "";
    size_t hostStart = 0;
    parts.scheme = "http";
    const size_t colon = text.find(':');
    // A colon marks a scheme only when a '/' follows it. In "host:8443/a?b=1" an '8' follows, so
    // the scheme stays http, hostStart stays 0, and the text splits into host "host", port 8443
    // and path "/a?b=1".
    if (colon != std::string::npos && colon + 1 < text.size() && text[colon + 1] == '/')
    {
        parts.scheme = text.substr(0, colon);
        // Past "://"; a shorter "x:/" leaves no host rather than running off the end.
        hostStart = std::min(colon + 3, text.size());
    }
    const size_t slash = text.find('/', hostStart);
    const size_t hostEnd = slash == std::string::npos ? text.size() : slash;
    std::string host = text.substr(hostStart, hostEnd - hostStart);
    const size_t portColon = host.find(':');
    if (portColon != std::string::npos)
    {
        // The decimal digits after the ':'; a number too large for a port stays out of range.
        long port = 0;
        // Capping at every step keeps the product from overflowing: "99999999" stops at 100000. A
        // ':' without digits leaves 0, which Connect turns into 80.
        for (size_t i = portColon + 1; i < host.size() && host[i] >= '0' && host[i] <= '9'; ++i)
            port = std::min(port * 10 + (host[i] - '0'), 100000L);
        parts.port = static_cast<int>(port);
        host.resize(portColon);
    }
    else
    {
        parts.port = parts.scheme == "https" ? 443 : 80;
    }
    parts.host = host;
    // The substring runs to the end of the text, so the query travels with the path.
    parts.path = slash == std::string::npos ? std::string() : text.substr(slash);
    return true;
}

bool CHttpClient::Connect(const char* host, const char* agent, int port, const char* /*user*/,
                          const char* /*password*/)
{
    m_session = platform::HttpSession::Open(agent != nullptr ? agent : "", m_timeouts, m_lastError);
    if (m_session == nullptr)
        return false;
    m_session->SetCancelFlag(m_pCancel);
    // A cancel raised before this point ends the attempt with its own error code and before any
    // connection is opened.
    if (m_pCancel != nullptr && m_pCancel->load())
    {
        m_lastError = platform::kHttpErrorCancelled;
        m_session.reset();
        return false;
    }
    // Port 0 asks for the service's default port, as the Windows call does.
    m_connection = platform::HttpConnection::Open(*m_session, host != nullptr ? host : "",
                                                  port == 0 ? 80 : port, m_lastError);
    if (m_connection == nullptr)
    {
        // A failed Connect leaves no session behind.
        m_session.reset();
        return false;
    }
    // There is no dial-up connection to attempt: the system's network is either up or
    // the request fails when it is sent.
    return true;
}

bool CHttpClient::SendRequest(const char* path, int method)
{
    // Any value other than the two post methods is sent as a GET.
    switch (method)
    {
    case kMethodPostUrlEncoded:
        return SendPostUrlEncoded(path);
    case kMethodPostMultipart:
        return SendPostMultipart(path);
    default:
        return SendGet(path);
    }
}

bool CHttpClient::OpenRequest(const char* method, const char* path)
{
    // Connect has to have succeeded first, as the request is opened on its connection.
    if (m_connection == nullptr)
    {
        m_lastError = platform::kHttpErrorNoRequest;
        return false;
    }
    m_request = platform::HttpRequest::Open(*m_connection, method, path != nullptr ? path : "", m_lastError);
    if (m_request == nullptr)
        return false;
    // One byte of the body buffer stays for the terminating zero.
    m_request->SetBodyLimit(kBufferSize - 1);
    m_request->AddHeaders("Accept: */*\r\n", platform::HttpRequest::HeaderMode::AddReplace);
    return true;
}

bool CHttpClient::SendGet(const char* path)
{
    // The short circuit keeps Send from being reached when no request was opened.
    return OpenRequest("GET", path) && m_request->Send(std::string(), m_lastError);
}

bool CHttpClient::SendPostUrlEncoded(const char* path)
{
    const std::string body = BuildUrlEncodedBody();
    if (!OpenRequest("POST", path))
        return false;
    m_request->AddHeaders("Content-Type: application/x-www-form-urlencoded\r\n",
                          platform::HttpRequest::HeaderMode::AddReplace);
    return m_request->Send(body, m_lastError);
}

bool CHttpClient::SendPostMultipart(const char* path)
{
    // The complete body, file contents included, is held in memory before the request is opened.
    const std::string body = BuildMultipartBody(kBoundary);
    if (!OpenRequest("POST", path))
        return false;
    m_request->AddHeaders(std::string("Content-Type: multipart/form-data; boundary=") + kBoundary + "\r\n",
                          platform::HttpRequest::HeaderMode::AddIfNew);
    // Counts the finished body, with delimiters and part headers as well as the field data.
    m_request->AddHeaders("Content-Length: " + std::to_string(body.size()) + "\r\n",
                          platform::HttpRequest::HeaderMode::AddIfNew);
    return m_request->Send(body, m_lastError);
}

size_t CHttpClient::ReadChunk(void* buffer, size_t size)
{
    // A result of 0 means the end of the body or no request at all; the loop in ReadResponse stops
    // on either.
    return m_request != nullptr ? m_request->Read(buffer, size) : 0;
}

bool CHttpClient::ReadResponse(char* headers, size_t headerSize, char* body, size_t bodySize)
{
    m_bodySize = 0;
    // Sizes of 0 are refused because the code below subtracts 1 from them, which would wrap to a
    // huge size_t.
    if (m_request == nullptr || headerSize == 0 || bodySize == 0)
    {
        m_lastError = platform::kHttpErrorNoRequest;
        return false;
    }
    // The zero fill provides the terminator wherever the text ends.
    std::memset(body, 0, bodySize);
    size_t total = 0;
    char chunk[kChunkSize];
    // Stops at the end of the data or when only the terminator's byte is left. With bodySize 1500
    // and two chunks of 1024, 1024 and then 475 bytes are kept; the rest is dropped without an
    // error.
    for (size_t count = ReadChunk(chunk, sizeof chunk); count != 0 && total < bodySize - 1;
         count = ReadChunk(chunk, sizeof chunk))
    {
        const size_t keep = std::min(count, bodySize - 1 - total);
        std::memcpy(body + total, chunk, keep);
        total += keep;
    }
    m_bodySize = total;

    std::memset(headers, 0, headerSize);
    std::string raw;
    // The limit leaves room for the terminator; the copy below has no bound of its own and depends
    // on raw staying within it.
    if (!m_request->QueryRawHeaders(raw, headerSize - 1, m_lastError))
        return false;
    std::memcpy(headers, raw.data(), raw.size());
    // An answer without a body counts as a failure, although its headers have been stored by now
    // and can be read.
    if (total == 0)
    {
        m_lastError = platform::kHttpErrorEmptyBody;
        return false;
    }
    return true;
}

std::string CHttpClient::BuildUrlEncodedBody() const
{
    std::string body;
    for (const CHttpFormField& field : m_fields)
    {
        // After the first field the body holds at least its '=', so the separator goes between
        // pairs only, as in a=1&b=2.
        if (!body.empty())
            body += '&';
        body += field.name;
        body += '=';
        body += field.value;
    }
    return body;
}

std::string CHttpClient::BuildMultipartBody(const char* boundary) const
{
    const std::string b = boundary;
    std::string body;
    for (const CHttpFormField& field : m_fields)
    {
        if (field.type == kTextField)
        {
            body += "--" + b + "\r\nContent-Disposition: form-data; name=\"" + field.name + "\"\r\n\r\n" +
                    field.value + "\r\n";
        }
        else if (field.type == kFileField)
        {
            body += "--" + b + "\r\nContent-Disposition: form-data; name=\"" + field.name +
                    "\"; filename=\"" + field.value +
                    "\"\r\nContent-Type: " + GetContentType(field.value.c_str()) + "\r\n\r\n";
            CGameFile file;
            // When the file cannot be opened, its part keeps its headers and has empty content.
            if (file.Open(field.value.c_str(), "rb"))
            {
                char chunk[kChunkSize];
                // The remainder is asked for again each round: 2500 bytes are read as 1024, 1024
                // and 452, and a negative answer ends the loop too.
                for (int64_t left = file.BytesLeft(); left > 0; left = file.BytesLeft())
                {
                    const size_t n = static_cast<size_t>(std::min<int64_t>(left, kChunkSize));
                    if (!file.Read(chunk, n))
                        break;
                    // Appended by length, so zero bytes in a binary file are kept.
                    body.append(chunk, n);
                }
            }
            body += "\r\n";
        }
    }
    body += "--" + b + "--\r";
    return body;
}

// The result is overwritten by the next call on the same thread, so it has to be copied before
// then, as BuildMultipartBody does by appending it at once.
const char* CHttpClient::GetContentType(const char* fileName)
{
    // One buffer per thread: two threads building bodies at once do not share it.
    thread_local char contentType[kContentTypeSize];
    const std::string name = fileName != nullptr ? fileName : "";
    // The last dot counts, so "a.tar.gz" is looked up as "gz"; a name without a dot is looked up
    // whole.
    const size_t dot = name.rfind('.');
    const std::string extension = dot == std::string::npos ? name : name.substr(dot + 1);
    std::string type = platform::LookUpMimeType(extension);
    if (type.empty())
        type = "application/octet-stream";
    // A type longer than 1023 characters is cut to leave room for the terminator.
    const size_t n = std::min(type.size(), kContentTypeSize - 1);
    std::memcpy(contentType, type.data(), n);
    contentType[n] = '\0';
    return contentType;
}
