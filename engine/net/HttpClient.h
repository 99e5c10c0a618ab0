#pragma once

#include "platform/http/HttpRequest.h"
#include "platform/http/HttpSession.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One entry of the client's form: a text field, or a file field whose value is the path
// of the file to send.
struct CHttpFormField
{
    std::string name;
    std::string value;
    uint32_t type = 1; // CHttpClient::kTextField or kFileField
};

// Makes one synchronous HTTP/1.0 request at a time: a GET, a url-encoded form POST or a
// multipart form-data POST built from its list of form fields, reading the whole reply
// body and the raw reply headers into two fixed buffers. Each request opens and closes
// its own session, connection and request; nothing is open between requests. Failures
// return false and leave the reason in the last error; nothing is logged or thrown. A
// client is used by one thread at a time (it blocks that thread for up to the total time
// limit); it is about 200 KB, so it lives on a worker thread's stack or the heap.
class CHttpClient
{
public:
    static constexpr size_t kBufferSize = 100000;
    static constexpr uint32_t kTextField = 1;
    static constexpr uint32_t kFileField = 2;
    static constexpr int kMethodGet = 1;
    static constexpr int kMethodPostUrlEncoded = 2;
    static constexpr int kMethodPostMultipart = 3;

    struct CUrlParts
    {
        std::string scheme;
        std::string host;
        int port = 80;
        std::string path;
    };

    CHttpClient();
    CHttpClient(const CHttpClient&) = delete;
    CHttpClient& operator=(const CHttpClient&) = delete;
    virtual ~CHttpClient();

    // Appends a file field when isFile is non-zero, else a text field; name and value are
    // copied whole.
    void AddField(const char* name, const char* value, int isFile);
    // Requests never clear the fields: a caller making several requests clears them first.
    void ClearFields();

    // The whole exchange with the server of url: method kMethodPostUrlEncoded (2),
    // kMethodPostMultipart (3) or any other value for a GET; agent is the user agent
    // text. True when the server was reached, the request sent and a non-empty body read
    // back; the status code is not judged (an error page is a reply like any other).
    bool Request(const char* url, int method, const char* agent);

    // The last reply's body and raw headers, zero-terminated (at most kBufferSize - 1 bytes
    // each; a longer reply is cut).
    const char* GetResponse() const { return m_body; }
    // The bytes of the last reply's body: a body may hold zero bytes of its own, so its
    // end is not where the first zero is. 0 after a request that failed.
    size_t GetResponseSize() const { return m_bodySize; }
    const char* GetHeaders() const { return m_headers; }
    uint32_t GetLastError() const { return m_lastError; }

    // Closes the request, connection and session that are open, in that order.
    void Close();

    // Time limits of the following requests (defaults: connect 30 s, total 120 s).
    void SetTimeouts(const platform::HttpTimeouts& timeouts) { m_timeouts = timeouts; }
    // A flag another thread raises to end the request under way within about a second
    // (it fails) and to fail the following ones; not owned, null for none.
    void SetCancelFlag(const std::atomic<bool>* cancel) { m_pCancel = cancel; }

    // The steps of Request, each setting the last error and returning false on failure.
    bool SplitUrl(const char* url, CUrlParts& parts);
    bool Connect(const char* host, const char* agent, int port, const char* user, const char* password);
    bool SendRequest(const char* path, int method);
    bool SendGet(const char* path);
    bool SendPostUrlEncoded(const char* path);
    bool SendPostMultipart(const char* path);
    // Also sets the size GetResponseSize reports to the bytes read into body.
    bool ReadResponse(char* headers, size_t headerSize, char* body, size_t bodySize);
    size_t ReadChunk(void* buffer, size_t size);

    // Every field in list order as name=value joined by "&"; nothing is escaped.
    std::string BuildUrlEncodedBody() const;
    // The multipart body with delimiter lines "--" + boundary; it ends with "--" boundary
    // "--" and a carriage return (no line feed).
    std::string BuildMultipartBody(const char* boundary) const;

    // The content type of a file name by its extension ("application/octet-stream" when
    // unknown). The text lives in a buffer of the calling thread, overwritten by its next
    // call.
    static const char* GetContentType(const char* fileName);

private:
    bool OpenRequest(const char* method, const char* path);

    std::vector<CHttpFormField> m_fields;
    char m_body[kBufferSize];
    size_t m_bodySize = 0;
    char m_headers[kBufferSize];
    std::unique_ptr<platform::HttpSession> m_session;
    std::unique_ptr<platform::HttpConnection> m_connection;
    std::unique_ptr<platform::HttpRequest> m_request;
    uint32_t m_lastError = 0;
    platform::HttpTimeouts m_timeouts;
    const std::atomic<bool>* m_pCancel = nullptr;
};
