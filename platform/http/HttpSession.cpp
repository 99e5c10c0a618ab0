/*
 * Readies curl once per process and opens sessions and connections through factories that return
 * null with an error code on failure. The start-up result is kept, so after a failed start every
 * later session open reports the same code without trying again.
 */
#include "platform/http/HttpSession.h"

#include <curl/curl.h>
#include <mutex>

namespace platform
{
namespace
{
CURLcode g_initResult = CURLE_OK;
std::once_flag g_initOnce;
} // namespace

void HttpGlobalInit()
{
    // Callers arriving during the first run wait for it to finish, so Open can read g_initResult
    // afterwards without a lock.
    std::call_once(g_initOnce, [] { g_initResult = curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::unique_ptr<HttpSession> HttpSession::Open(const std::string& agent, const HttpTimeouts& timeouts,
                                               uint32_t& error)
{
    HttpGlobalInit();
    if (g_initResult != CURLE_OK)
    {
        error = static_cast<uint32_t>(g_initResult);
        return nullptr;
    }
    return std::unique_ptr<HttpSession>(new HttpSession(agent, timeouts));
}

std::unique_ptr<HttpConnection> HttpConnection::Open(const HttpSession& session, const std::string& host,
                                                     int port, uint32_t& error)
{
    // The host is only tested for being empty; its form is checked when a request builds its URL.
    if (host.empty() || port < 1 || port > 65535)
    {
        error = kHttpErrorBadAddress;
        return nullptr;
    }
    return std::unique_ptr<HttpConnection>(new HttpConnection(session, host, port));
}
} // namespace platform
