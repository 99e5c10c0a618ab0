#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace platform
{
// Error codes the HTTP layer reports. Below 1000 they are the transfer library's own
// codes (connection refused, timed out, ...); the ones here are this layer's.
inline constexpr uint32_t kHttpErrorNone = 0;
inline constexpr uint32_t kHttpErrorBadAddress = 1001; // host or port not usable
inline constexpr uint32_t kHttpErrorNoRequest = 1002;  // no request handle open
inline constexpr uint32_t kHttpErrorNoHeaders = 1003;  // no response headers received
inline constexpr uint32_t kHttpErrorEmptyBody = 1004;  // the response had no body
inline constexpr uint32_t kHttpErrorNoTransfer = 1005; // the transfer library could not start
inline constexpr uint32_t kHttpErrorCancelled = 1006;  // the cancel flag was raised

// Time limits of one request, in milliseconds. A dead or silent server ends the request
// after the total time, so no thread waits on it for ever.
struct HttpTimeouts
{
    uint32_t connectMs = 30000;
    uint32_t totalMs = 120000;
};

// Readies the transfer library once for the process. Call it on the main thread before
// other threads start requests; opening a session calls it as well.
void HttpGlobalInit();

// A session: the user agent every request sends and the time limits. Opening it touches
// no network. Owned by its creator; the connections opened from it must go first.
class HttpSession
{
public:
    // Null (and error set) when the transfer library cannot be readied.
    static std::unique_ptr<HttpSession> Open(const std::string& agent, const HttpTimeouts& timeouts,
                                             uint32_t& error);

    const std::string& Agent() const { return m_agent; }
    const HttpTimeouts& Timeouts() const { return m_timeouts; }

    // A flag another thread may raise to end the requests of this session early: a
    // request under way stops within about a second and fails with kHttpErrorCancelled.
    // Not owned; it must outlive the session. Null (the default): no early end.
    void SetCancelFlag(const std::atomic<bool>* cancel) { m_pCancel = cancel; }
    const std::atomic<bool>* CancelFlag() const { return m_pCancel; }

private:
    HttpSession(std::string agent, const HttpTimeouts& timeouts)
        : m_agent(std::move(agent)), m_timeouts(timeouts)
    {
    }

    std::string m_agent;
    HttpTimeouts m_timeouts;
    const std::atomic<bool>* m_pCancel = nullptr;
};

// A connection: the plain-HTTP server (host name or address, port 1-65535) requests go
// to. Opening it touches no network either: name look-up and connect happen when a
// request is sent, and their failures are reported there. It refers to its session,
// which must outlive it.
class HttpConnection
{
public:
    // Null (error kHttpErrorBadAddress) for an empty host or a port outside 1-65535.
    static std::unique_ptr<HttpConnection> Open(const HttpSession& session, const std::string& host, int port,
                                                uint32_t& error);

    const HttpSession& Session() const { return m_session; }
    const std::string& Host() const { return m_host; }
    int Port() const { return m_port; }

private:
    HttpConnection(const HttpSession& session, std::string host, int port)
        : m_session(session), m_host(std::move(host)), m_port(port)
    {
    }

    const HttpSession& m_session;
    std::string m_host;
    int m_port;
};
} // namespace platform
